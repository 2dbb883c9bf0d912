#pragma once

#include "ExamMasterReads.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace masters::exams {

// An exam of the exam master window as it stands when saved: the texts of its boxes.
struct ExamEntry {
    QString RevenueID;      // the current department
    QString RevenueForm;    // its form: chooses the section's exam table
    bool ShortForm = false; // site QIRO: the exam procedure takes rates A to H only
    QString Code;           // "NEW" for a new exam
    QString Name;
    QString SectionID;
    QStringList Rates; // the fourteen boxes A to N, as typed
    bool Active = true;
    QString ClassLetter; // the build type of the amounts: "A", "B", "C" or "D"
    QString FormatCode;
    QString FilmCode;
    bool OpenQuantity = false;
    QString MaxQuantity; // as typed
    bool SupplyTag = false;
    QString SuppliesRevenue; // the default film's revenue, inventory code and location
    QString InventoryCode;
    QString LocationID;
    QList<DefaultSupply> Supplies;
};

// What stops a save, in the order the window checks: the field it concerns (for the focus),
// the box's index for a rate (0 = A) or a supply row (0 = the first), and the message.
struct ExamEntryProblem {
    enum Field { Code, Section, Name, MaxQuantity, Rate, Supply } field;
    int index = 0;
    QString message;
    bool exclamation = false; // the message's icon: exclamation, else information
};

inline constexpr char SelectExamText[] = "Please select an exam first.";
inline constexpr char SelectSectionText[] = "Please select Section.";
inline constexpr char ExamNameText[] = "Please enter the exam's name.";
inline constexpr char MaxQuantityNumericText[] = "Maximum Quantity should be of type NUMERIC.";
inline constexpr char MaxQuantityRangeText[] =
    "Maximum Quantity should be a whole number from 0 to 2147483647.";

// Every check of the entry, before anything is written: the first problem, nullopt when it may
// be saved. The rates sent (A to N, A to H in the short form) must be amounts written with
// digits and at most one decimal point ("1,250", letters and empty boxes are refused); the
// maximum quantity a whole number; each supply saved a quantity that fits 32 bits.
std::optional<ExamEntryProblem> checkExamEntry(const ExamEntry& entry);

// Whether a supply row is written: it has an item code and a stock location.
bool suppliesRowSaved(const DefaultSupply& supply);

// Saves the exam in one transaction: the exam with the build type's amounts
// (DEDUVUROZ..spRadio_SaveExamBuild), its default supplies, its open-quantity, maximum-quantity
// and supply flags, its default film and the audit row of `employee` (module RevenueForm,
// action "SAVE/ADD/EDIT EXAM"). A new exam is written everywhere under the code the exam
// procedure gave it. Returns that code. Anything that fails rolls it all back and throws.
// Call checkExamEntry first: an entry it refuses makes the save throw.
QString saveExam(db::Connection& conn, const ExamEntry& entry, const QString& employee);

} // namespace masters::exams
