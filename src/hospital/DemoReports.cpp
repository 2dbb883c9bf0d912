// The demo installation's report data: films, turnaround targets and assessments the management
// reports read, and the log-in history.

#include "DemoWriter.h"

namespace hospital::demodata {

// What the management reports read beyond the requests: the films more X-ray exams of the
// month used, beside those the film windows show (a cancelled exam's film was wasted), a
// turnaround target the skull exam met (the chest target of two hours is missed by a result
// verified after two and a half), and a paid and an unpaid cashier's assessment of two
// out-patients' X-ray and CT exams.
void DemoWriter::reportData()
{
    const struct {
        const char *requestNum, *column;
        int films;
    } films[] = {{"0000001", "Film3", 1},
                 {"0000002", "Film2", 2},
                 {"0000006", "Film2", 1},
                 {"0000007", "Film3", 1}};
    for (const auto& f : films)
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET %1 = ? "
                                      "WHERE RevenueID = 'XR' AND RequestNum = ?")
                           .arg(QLatin1String(f.column)),
                       {f.films, f.requestNum});
    m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET CancelReason = "
                                  "'Patient moved, film retaken' "
                                  "WHERE RevenueID = 'XR' AND RequestNum = '0000006'"));
    add("DEDUVUROZ..tbBuildTAT", {{"revenueid", "XR"},
                                  {"itemid", "XR003"},
                                  {"InHours", 6},
                                  {"InMinutes", 0},
                                  {"OutHours", 3},
                                  {"OutMinutes", 0},
                                  {"Active", "1"},
                                  {"EmployeeID", demo::AdminCode}});
    const struct {
        const char *assessId, *name, *hospNum, *idNum, *revenueId, *item, *status, *orNumber;
        double amount;
    } assessments[] = {
        {"A-100202", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "XR", "XR003", "1", "OR-100202",
         450},
        {"A-100203", "O`BRIEN, PATRICIA LEE", "H000006", "OP000204B", "XR", "XR001", "", "", 350},
        {"A-100204", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "CT", "CT001", "1", "OR-100203",
         3500},
        {"A-100205", "O`BRIEN, PATRICIA LEE", "H000006", "OP000204B", "CT", "CT001", "", "", 3500},
    };
    for (const auto& a : assessments)
        add("BILLING..tbCashAssessment", {{"AssessID", a.assessId},
                                          {"refnum", a.assessId},
                                          {"Name", a.name},
                                          {"HospNum", a.hospNum},
                                          {"IDNum", a.idNum},
                                          {"ItemID", a.item},
                                          {"RevenueID", a.revenueId},
                                          {"DepartmentID", a.revenueId},
                                          {"Quantity", 1},
                                          {"Amount", a.amount},
                                          {"RecordStatus", a.status},
                                          {"TransDate", at(0, 8, 10)},
                                          {"ORNumber", a.orNumber},
                                          {"UserID", "CSH001"},
                                          {"Posted", *a.status ? "1" : ""}});
}

// The staff's job titles, and earlier log-ins with what each user did, for the user logs.
void DemoWriter::positionsAndLogIns()
{
    const struct {
        const char* code;
        const char* position;
    } positions[] = {{demo::AdminCode, "System Administrator"},
                     {demo::RadiologistCode, "Radiologist"},
                     {demo::ResidentCode, "Resident Physician"},
                     {demo::TechnologistCode, "Radiologic Technologist"},
                     {demo::ClerkCode, "Billing Clerk"}};
    for (const auto& p : positions)
        m_conn.execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET Position = ? "
                                      "WHERE EmployeeID = ?"),
                       {p.position, p.code});
    const struct {
        const char* code;
        int daysAgo;
        int hour;
        int hours; // how long the user stayed logged in
        const char* remarks;
        const char* module;
    } logIns[] = {
        {demo::AdminCode, 6, 8, 1,
         "LogIn:Open User Rights Form; Click Save and Exit User Rights Form; "
         "Exit User Rights Form; ",
         ""},
        {demo::ClerkCode, 5, 7, 8, "LogIn:Open Access Settings Form; Exit Access Settings Form; ",
         ""},
        {demo::RadiologistCode, 4, 9, 6, "LogIn:", ""},
        {demo::TechnologistCode, 3, 6, 9, "LogIn:", ""},
        {demo::AdminCode, 2, 13, 2, "LogIn:Open User Logs; Click print User Logs; Cancel; ", ""},
        {demo::ClerkCode, 1, 7, 9, "LogIn:", ""},
        {demo::ResidentCode, 1, 8, 4, "LogIn:", ""},
        {demo::ClerkCode, 1, 10, 1, "Communication log-in", "COMMU_MOD"},
        {demo::RadiologistCode, 0, 7, 2, "LogIn:", ""},
    };
    for (const auto& l : logIns)
        add("DEDUVUROZ..tbDeduvuroz_UserLogin", {{"EmployeeID", l.code},
                                                 {"LogInDate", at(l.daysAgo, l.hour)},
                                                 {"Remarks", l.remarks},
                                                 {"LogOutDate", at(l.daysAgo, l.hour + l.hours)},
                                                 {"Module", l.module}});
}

} // namespace hospital::demodata
