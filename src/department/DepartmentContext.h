#pragma once

#include "RadioSetup.h"

#include <QString>

#include <array>
#include <optional>

namespace department {

// One department (revenue) the logged-in user may work in, as Deduvuroz..tbDeduvurozRevenues
// lists it; every value is the column's text, Null read as empty.
struct RevenueEntry {
    QString ID;          // RevenueID
    QString BaseID;      // RevenueID again: the listed ID, never replaced by a site override
    QString Form;        // XRAY, CTSCAN, ULTRA, MRI, MAMMO, OBULTRA, NUCLEAR or another code
    QString Gtype;       // group type "1" to "7"
    QString SectionName; // with " - [Default Department]" on the fallback entry
    QString RefNumSuffix;
    QString RequestTable; // bare names of the department's objects in DEDUVUROZ
    QString ResultTable;
    QString HistoryTable;
};

// The user's department list and the current department (program-wide state).
struct DepartmentContext {
    static constexpr int MaxRevenues = 20;
    // Positions 1 to 20 (0 is never used); an entry with an empty ID ends the list.
    std::array<RevenueEntry, MaxRevenues + 1> RevenueList;

    // The current department, copied as a whole from one list entry.
    QString CurrentRevenueID;
    QString CurrentGtype;
    QString CurrentRevenueForm;
    QString CurrentSectionName;
    QString BaseRevenueID;
    QString CurrentRefNumSuffix;
    QString CurrentRequestTable;
    QString CurrentResultTable;
    QString CurrentHistoryTable;
    // The department of the worklist row being opened.
    QString RowRevenueID;
    // The list position the last SelectRevenue found (0 before any).
    int CurrentRevenueIndex = 0;
};

DepartmentContext& departmentContext();

// The text that marks the fallback entry of a user without a department of his own.
inline constexpr char DefaultDepartmentMark[] = " - [Default Department]";

// Replaces the list with the logged-in user's departments (only active ones when activeOnly),
// in group-type order; a user without a department gets the first department of all as the
// one fallback entry. Never changes the current department. Database errors go to the caller.
void LoadRevenueList(bool activeOnly);

// The position of the user's department of group type `gtype` (text, compared exactly) in the
// list LoadRevenueList builds with the same flag: the last match, 1 when none. A database error
// is shown and the position found so far returned.
int GetRevenueIndex(const QString& gtype, bool activeOnly);

// The group type of the department `revenueId` (only an active one when activeOnly); 0 when
// there is none. A database error is shown ("There was a problem loading sub. ...") and the
// type found so far returned.
int GetRevenuetype(const QString& revenueId, bool activeOnly);

// The group type of the active department that charges the supplies or medicines revenue
// `revenueId` (BUILD_FILE..tbCoRevenueCode.DepartmentCode); 0 when none, after telling the user
// when the revenue has no department code.
int GetSupplyMedsRevType(const QString& revenueId);

// Copies list entry `index` (1 to 20) into the current department.
void makeCurrent(int index);

// Makes current the user's department of the same group type as `revenueId` (the last such
// entry of the list of all the user's departments; for a supplies revenue, of its owning
// department) and then loads that department's set-up record (LoadRadioSetup). When the user
// has no department of that group type, the current department and its set-up stay as they are
// and the answer is empty; otherwise it is how the set-up load went (the window tells the user
// of a Missing record with noSetupRecordText). Database and set-up errors go to the caller.
std::optional<SetupRecord> SelectRevenue(const QString& revenueId);

// Whether `revenueId` is one of the user's departments (the list, by exact RevenueID).
bool isUserDepartment(const QString& revenueId);

// The department of a request line typed in a request window: one of the user's departments
// becomes current (SelectRevenue); a supply or fee revenue keeps the current department, so the
// order of a request's lines never moves the request to another department. Answers as
// SelectRevenue, nothing when it kept the department.
std::optional<SetupRecord> selectLineDepartment(const QString& revenueId);

// The list entry SelectRevenue makes current for `revenueId` (the last of the user's departments
// of its group type, for a supplies revenue of its owning department's), found without making it
// current, changing the program's list or telling the user anything; nullopt when there is none.
// Database errors go to the caller.
std::optional<RevenueEntry> findUserDepartment(const QString& revenueId);

// The patient's pay/service class ("P", "S") from DEDUVUROZ..spRadio_CheckPatientClass, the ID
// trimmed; empty when the patient has no class row.
QString GetPatientClass(const QString& idNum);

} // namespace department
