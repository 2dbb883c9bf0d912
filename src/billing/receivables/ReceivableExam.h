#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace components {
class MasterFilePicker;
}
namespace db {
class Connection;
}

namespace billing::receivables {

// What the receivable window gives for an exam code typed on its current line.
struct ExamEntryRequest {
    QString lineDepartment; // the line's Department cell
    QString idNo;           // txtAdmNo: the admission or registration number
    QString rateClass;      // the window's RoomClass
    double companyMarkUp = 0;
    double optionMarkUp = 0; // the department's mark-up option
    QString optionOperator;  // its operator
    bool holiday = false;    // the Holiday/Sunday box is ticked
    bool portable = false;   // the Portable box is ticked
};

enum class ExamEntryOutcome {
    Priced,     // the line is filled
    NotFound,   // the picker chose nothing: nothing changes
    Duplicate,  // another line of the department holds the exam found: nothing is written
    ZeroAmount, // the price is 0: the line is filled but refused
};

inline constexpr char ExamSelectedText[] = "Exam already selected.";
QString zeroAmountText(const QString& examName);

// The line as the exam code entry fills it: every cell as the grid shows it.
struct ExamEntry {
    ExamEntryOutcome outcome = ExamEntryOutcome::NotFound;
    QString code, name;
    QString price, regular, portablePrice; // "0.00"
    QString classification;
    QString canEdit;   // "Y" for a fixed-rate exam, else "N"
    QString fixedRate; // "True" or "False"
    bool fixed = false;
    std::optional<QString> currentChargesWarning; // shown titled "WARNING!"
};

// The option mark-up of the department on a price: "+" the value, "*" the price times the
// value, any other operator half the price.
double OptionMarkUp(double price, double value, const QString& op);

// Looks the typed text up through the picker in the search mode of the current department's
// section (the other revenues of the line's department for any other section), prices the exam
// found for the patient, refuses an exam that another line of the same department already holds
// (`selectedElsewhere`, asked with the code found) and a zero price. Database errors, and a rate
// stored as text that is no number, throw platform::Error before anything is decided.
ExamEntry enterReceivableExam(db::Connection& conn, components::MasterFilePicker& picker,
                              QString& searchText, const ExamEntryRequest& request,
                              const std::function<bool(const QString& code)>& selectedElsewhere);

} // namespace billing::receivables
