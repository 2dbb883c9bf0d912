// The demo installation's requests and results: the requests in every worklist status, the
// counter's supplies, earlier results and their versions, templates and notices.

#include "DemoWriter.h"

namespace hospital::demodata {

namespace {

// A complete RTF document for the earlier chest X-ray that earlierResults() stores. Like every
// constant here, it carries its own header and font table, so it goes into Interpretation as it
// stands. The template bodies further down are instead wrapped at run time.
const char* const kRtfChestFollowUp =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "right apex. No active infiltrate. The heart is not enlarged.\\par IMPRESSION: Old healed "
    "infection, right apex; compare with later studies.\\par}";

// The earlier ultrasound's result text. Its PlainText in earlierResults() repeats the impression
// line, so the RTF and plain columns hold the same finding.
const char* const kRtfNormalAbdomen =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 WHOLE ABDOMEN ULTRASOUND:\\par The "
    "liver, gallbladder, pancreas, spleen and both kidneys are normal in size and echo pattern."
    "\\par IMPRESSION: Normal ultrasound of the whole abdomen.\\par}";

// Two earlier readings of a chest X-ray, kept as versions of its result.
const char* const kRtfChestFirstReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "left apex.\\par IMPRESSION: Patient`s old healed infection, left apex.\\par}";

// The second reading names the right apex, as the later follow-up text does, while the first
// reading names the left. Version 1's reason text in earlierResults() goes with this change of
// side.
const char* const kRtfChestSecondReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "right apex.\\par IMPRESSION: Patient`s old healed infection, right apex.\\par}";

// Used for version 1 of the CT history table. The versions table only carries chest readings, so
// the CT rows swap in this text by version number.
const char* const kRtfBrainFirstReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "Small old infarct in the right frontal lobe.\\par IMPRESSION: Patient`s old right frontal "
    "infarct.\\par}";

// Used for every CT history version other than 1; with the two versions written, that means
// version 2.
const char* const kRtfBrainSecondReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "Small old infarct in the left frontal lobe.\\par IMPRESSION: Patient`s old left frontal "
    "infarct.\\par}";

} // namespace

// What the out-patient counter finds: the supplies a chest X-ray in two views uses up and
// the chief complaint of a visit.
void DemoWriter::requestEntry()
{
    // Supplies rows are matched to an exam by RevenueID and ExamCode together. This one belongs to
    // exam XR002 and counts two pads, with the same Location 117 that the department revenue rows
    // carry as LocationID.
    add("DEDUVUROZ..tbRadioBuildSupplies", {{"RevenueID", "XR"},
                                            {"ExamCode", "XR002"},
                                            {"Department", "CS"},
                                            {"ItemID", "10001"},
                                            {"Itemdesc", "GAUZE PAD 4X4 STERILE"},
                                            {"Quantity", 2},
                                            {"Location", "117"},
                                            {"InventoryCode", "CS"}});
    // The chief complaint is keyed by the visit's idnum alone. OP000201B is also the visit of the
    // skull X-ray ward request written by notices().
    add("PATIENT_DATA..tboutpatienthistory",
        {{"idnum", "OP000201B"}, {"ChiefComplaints", "Cough and fever for one week"}});
    // The supplies a plain brain CT uses, shown in the result window's supplies panel.
    add("DEDUVUROZ..tbRadioBuildSupplies", {{"RevenueID", "CT"},
                                            {"ExamCode", "CT001"},
                                            {"Department", "CS"},
                                            {"ItemID", "10002"},
                                            {"Itemdesc", "IV CANNULA G22"},
                                            {"Quantity", 1},
                                            {"Location", "117"},
                                            {"InventoryCode", "CS"}});
}

// A few coded interpretations per department, and the departments' result form formats
// and nuclear reference values.
void DemoWriter::interpretationTemplates()
{
    // Each template pairs a department and exam with a coded interpretation. Normal is kept as
    // text: 1 on three templates and 0 on the pneumonia one. Gender is N on all four.
    const struct {
        const char* revenueId;
        const char* code;
        const char* description;
        const char* section;
        const char* exam;
        const char* normal;
        const char* gender;
        // body is only the inside of an RTF document: escaped paragraph and bold groups, with no
        // header and no closing brace. The loop below supplies both.
        const char* body;
    } templates[] = {
        {"XR", "X2", "PNEUMONIA, RIGHT LOWER LOBE", "2", "XR002", "0", "N",
         "There are patchy airspace opacities in the right lower lobe.\\par The heart is not "
         "enlarged.\\par {\\b IMPRESSION:} Pneumonia, right lower lobe."},
        {"XR", "X3", "SKULL, NO FRACTURE", "2", "XR003", "1", "N",
         "The calvarium is intact. No fracture line is seen.\\par {\\b IMPRESSION:} "
         "Normal skull series."},
        {"RI", "M1", "MRI BRAIN, NORMAL", "4", "MR001", "1", "N",
         "Normal signal of the brain parenchyma.\\par {\\b IMPRESSION:} Normal MRI of the "
         "brain."},
        {"NU", "T1", "THYROID SCAN, NORMAL", "7", "NU001", "1", "N",
         "Homogeneous tracer uptake in both lobes.\\par {\\b IMPRESSION:} Normal thyroid "
         "scan."},
    };
    // Each body is wrapped in the same RTF header and closing paragraph that the constants at the
    // top carry, so stored templates and stored results share one form. RadCode and Equipment are
    // written as empty strings, not left null.
    for (const auto& t : templates)
        add("DEDUVUROZ..tbRadInterpretations",
            {{"RevenueID", t.revenueId},
             {"Code", t.code},
             {"Description", t.description},
             {"SectionID", t.section},
             {"Interpretation",
              QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") +
                  QString::fromLatin1(t.body) + QStringLiteral("\\par}")},
             {"Normal", t.normal},
             {"ExamCode", t.exam},
             {"RadCode", ""},
             {"Gender", t.gender},
             {"Equipment", ""}});
    // One result form format per department ID, each written active.
    const struct {
        const char* code;
        const char* description;
        const char* revenueId;
    } formats[] = {
        {"CTB", "CT BRAIN STRUCTURED REPORT", "CT"},
        {"XRC", "CHEST X-RAY CHECKLIST", "XR"},
        {"USA", "ABDOMINAL ULTRASOUND MEASUREMENTS", "US"},
    };
    for (const auto& f : formats)
        add("DEDUVUROZ..tbRadioFormFormats", {{"FormType", f.code},
                                              {"FormDescription", f.description},
                                              {"Active", "1"},
                                              {"DepartmentID", f.revenueId}});
    // The reference range for NU001, the exam of the NU template and of the NU pending request.
    // NormalValue repeats MinValue and MaxValue as display text, so a change to one range must be
    // made in both places.
    add("DEDUVUROZ..tbNucBuild", {{"ItemID", "NU001"},
                                  {"MinValue", "0.4"},
                                  {"MaxValue", "4.0"},
                                  {"NormalValue", "0.4 - 4.0"},
                                  {"Units", "mIU/L"},
                                  {"Gender", ""},
                                  {"Guide", "TSH"}});
}

// For each entry of the table below, writes one request line, plus a result row once it is
// resulted and a procedure-start row while the exam is under way. It then moves each department's
// counters past the slips used. Request numbers repeat across departments (PendingRequest appears
// in eight), so rows are told apart by RevenueID together with RequestNum.
void DemoWriter::requests()
{
    // One request in each worklist status of the X-ray and CT sections (the CT section is
    // the first department of the demo's users; its further requests are out-patients'),
    // made today so that the worklist's opening search shows them (but the X-ray section's
    // cancelled one), and a pending one in every other department.
    const RequestLine lines[] = {
        {demo::PendingRequest, "XR", "XR001", demo::DelaCruzHospNum, demo::DelaCruzVisit, "101", 0,
         "X", "", "", false, ""},
        {demo::ExamUnderWayRequest, "XR", "XR002", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X",
         "", "", true, ""},
        {demo::DraftedRequest, "XR", "XR001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
         "Y", "", "", false, ""},
        {demo::VerifiedRequest, "XR", "XR003", demo::CastroHospNum, demo::CastroVisit, "OPD", 0,
         "V", "", "", false, ""},
        {demo::ReleasedRequest, "XR", "XR001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
         "V", "", "1", false, ""},
        {demo::CancelledRequest, "XR", "XR002", demo::RamosHospNum, demo::RamosVisit, "ICU1", 1,
         "X", "C", "", false, ""},
        {demo::OpenDraftRequest, "XR", "XR001", demo::RamosHospNum, demo::RamosVisit, "ICU1", 0,
         "Y", "", "", false, demo::RadiologistCode},
        {demo::PendingRequest, "CT", "CT001", demo::DelaCruzHospNum, demo::DelaCruzVisit, "101", 0,
         "X", "", "", false, ""},
        {demo::ExamUnderWayRequest, "CT", "CT001", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X",
         "", "", true, ""},
        {demo::DraftedRequest, "CT", "CT001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
         "Y", "", "", false, ""},
        {demo::VerifiedRequest, "CT", "CT001", demo::CastroHospNum, demo::CastroVisit, "OPD", 0,
         "V", "", "", false, ""},
        {demo::ReleasedRequest, "CT", "CT001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
         "V", "", "1", false, ""},
        {demo::CancelledRequest, "CT", "CT001", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X",
         "C", "", false, ""},
        {demo::PendingRequest, "US", "US001", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X", "",
         "", false, ""},
        {demo::PendingRequest, "RI", "MR001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
         "X", "", "", false, ""},
        {demo::PendingRequest, "MM", "MM001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0, "X",
         "", "", false, ""},
        {demo::PendingRequest, "WH", "OB001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0, "X",
         "", "", false, ""},
        {demo::PendingRequest, "NU", "NU001", demo::RamosHospNum, demo::RamosVisit, "ICU1", 0, "X",
         "", "", false, ""},
        {demo::PendingRequest, "P4", "PT001", demo::CastroHospNum, demo::CastroVisit, "OPD", 0, "X",
         "", "", false, ""},
    };
    // Counts lines per revenue ID as the loop goes. The running count is each line's slip number,
    // and the final count is the last slip used.
    QHash<QString, int> slipByDepartment;
    for (const RequestLine& l : lines) {
        const QString revenue = QString::fromLatin1(l.revenueId);
        const int slip = ++slipByDepartment[revenue];
        // Both lookups take the last match, and dept and exam are dereferenced below without a
        // check. So each line's revenue ID must be listed in kDepartments and its item ID in
        // kExams.
        const Department* dept = nullptr;
        for (const Department& d : kDepartments) {
            if (revenue == QLatin1String(d.revenueId))
                dept = &d;
        }
        const Exam* exam = nullptr;
        for (const Exam& e : kExams) {
            if (QLatin1String(e.code) == QLatin1String(l.itemId))
                exam = &e;
        }
        // Spreads the lines over the day by slip: the hour argument is 8 + slip % 8, so slip 1
        // gives 9, slip 7 gives 15, and a slip of 8 would wrap back to 8. The exam-start, result
        // and verify times below are offsets from this moment.
        const QDateTime trans = at(l.daysAgo, 8 + slip % 8, 15);
        const QString status = QString::fromLatin1(l.status);
        // Any status other than X counts as resulted, so both the Y lines and the V lines get a
        // result row and a ResultDate.
        const bool resulted = status != QLatin1String("X");
        // RefNum joins C, the slip number and the department's suffix; for example, the third
        // X-ray line gets C3 followed by the X-ray suffix. swfin takes the line's own mark when it
        // has one (only the two cancelled lines, with C), otherwise Y once resulted and X before.
        // ExamStart is 30 minutes after the transaction, ResultDate 2 hours after and VerifyDate
        // 2.5 hours after. studyuid ends in the department's gtype and the request number.
        insertRequestLine(
            m_conn, QString::fromLatin1(l.hospNum),
            {{"RequestNum", l.requestNum},
             {"RevenueID", l.revenueId},
             {"ItemID", l.itemId},
             {"Description", exam->name},
             {"RefNum", QStringLiteral("C%1%2").arg(slip).arg(QLatin1String(dept->suffix))},
             {"TransDate", trans},
             {"IdNum", l.idNum},
             {"RoomID", l.room},
             {"RequestDoctorCode", "D003"},
             {"Quantity", 1},
             {"Amount", exam->rate},
             {"Status", l.status},
             // The section's mark: cancelled, resulted or processed.
             {"swfin", *l.swfin   ? QString::fromLatin1(l.swfin)
                       : resulted ? QStringLiteral("Y")
                                  : QStringLiteral("X")},
             {"EnteredBy", demo::ClerkCode},
             {"ExamStart", l.examUnderWay ? QVariant(trans.addSecs(1800)) : QVariant()},
             {"ResultDate", resulted ? QVariant(trans.addSecs(7200)) : QVariant()},
             {"VerifyDate",
              status == QLatin1String("V") ? QVariant(trans.addSecs(9000)) : QVariant()},
             {"isReleased", l.released},
             {"isResultOngoing", l.ongoingBy},
             {"RadCode", resulted ? "D001" : ""},
             {"isStat", "0"},
             {"issupply", "0"},
             {"MSSClassification", "P"},
             {"studyuid",
              QStringLiteral("1.2.826.0.1.3680043.2.%1.%2").arg(dept->gtype).arg(l.requestNum)}});
        // Only X-ray and CT lines have a status other than X, so only those two sections get
        // result rows. The CT rows take the brain text and the X-ray rows the chest text.
        // VerifyByID and verifydate are filled only for V, and EditCount starts at 0.
        if (resulted)
            add("DEDUVUROZ..tbDeduvurozResults",
                {{"RequestNum", l.requestNum},
                 {"RevenueID", l.revenueId},
                 {"HospNum", l.hospNum},
                 {"Idnum", l.idNum},
                 {"ItemCode", l.itemId},
                 {"Interpretation",
                  revenue == QLatin1String("CT") ? kRtfNormalBrain : kRtfNormalChest},
                 {"PlainText", revenue == QLatin1String("CT") ? "No intracranial haemorrhage."
                                                              : "The lungs are clear."},
                 {"interpretationcode", "N1"},
                 {"EditCount", 0},
                 {"ResultDate", trans.addSecs(7200)},
                 {"ExamDate", trans},
                 {"verifydate",
                  status == QLatin1String("V") ? QVariant(trans.addSecs(9000)) : QVariant()},
                 {"VerifyByID", status == QLatin1String("V") ? QVariant("D001") : QVariant()},
                 {"RadTech", demo::TechnologistCode},
                 {"TranscribedbyID", demo::ResidentCode},
                 {"RadCode", "D001"},
                 {"RadCode2", "D002"},
                 {"isReleased", l.released}});
        // A line with its exam under way also gets a procedure-start row. It is dated like the
        // request's ExamStart, 30 minutes after the transaction, and its DeptID is the
        // department's gtype as text.
        if (l.examUnderWay)
            add("DEDUVUROZ..tbRadioDateofProcedureDone", {{"RequestNum", l.requestNum},
                                                          {"DeptID", QString::number(dept->gtype)},
                                                          {"HospNum", l.hospNum},
                                                          {"StartDate", trans.addSecs(1800)},
                                                          {"StartedBy", demo::TechnologistCode}});
    }
    // The charge-slip counters stand at the next number of each department.
    for (auto it = slipByDepartment.cbegin(); it != slipByDepartment.cend(); ++it)
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum = ? "
                                      "WHERE RevenueID = ?"),
                       {it.value() + 1, it.key()});
    // So do the section counters, so the first save of a section never draws a demo slip.
    const struct {
        // Each section keeps its counter in its own table and column, so the whole statement is
        // stored per section. P4 has no entry here and keeps only the revenue counter set above.
        const char* revenueId;
        const char* update;
    } sections[] = {
        {"CT", "UPDATE DEDUVUROZ..tbCTOpd SET CSlip = ?"},
        {"XR", "UPDATE DEDUVUROZ..tbXROpd SET CSlip = ?"},
        {"US", "UPDATE DEDUVUROZ..tbULOpd SET CSlip = ?"},
        {"RI", "UPDATE DEDUVUROZ..tbmriopd SET CSlip = ?"},
        {"MM", "UPDATE DEDUVUROZ..tbMammoSlip SET RefNum = ?"},
        {"WH", "UPDATE DEDUVUROZ..tbOBULOPD SET CSlip = ?"},
        {"NU", "UPDATE DEDUVUROZ..tbNucSlip SET ChargeSlip = ?"},
    };
    // value() yields 0 for a revenue with no lines, which would start that section at 1. Every
    // section listed here has lines, giving 8 for X-ray, 7 for CT and 2 for the rest. These
    // UPDATEs change nothing unless departments() has written the counter rows first.
    for (const auto& s : sections)
        m_conn.execute(QString::fromLatin1(s.update),
                       {slipByDepartment.value(QString::fromLatin1(s.revenueId)) + 1});
}

// Patient H000006's earlier visits and their results (an X-ray two months ago, an ultrasound
// half a year ago), both verified and released, and two saved versions of each of today's released
// X-ray and CT results, which were edited twice.
void DemoWriter::earlierResults()
{
    // Numbered apart from the departments' own series, which start today.
    const struct {
        // refNum is written as given rather than in the C-slip form that requests() builds, so
        // these slips stay outside the departments' numbering.
        const char *requestNum, *revenueId, *itemId, *exam, *idNum, *refNum;
        int daysAgo;
        const char *rtf, *plain;
    } earlier[] = {
        {"0000901", "XR", "XR001", "CHEST PA", "OP000190B", "E1X", 60, kRtfChestFollowUp,
         "Minimal fibrosis in the right apex."},
        {"0000902", "US", "US001", "WHOLE ABDOMEN ULTRASOUND", "OP000150B", "E1U", 200,
         kRtfNormalAbdomen, "Normal ultrasound of the whole abdomen."},
    };
    // For each earlier exam, writes one closed visit, its request line and its verified, released
    // result. All of them are keyed by the visit's idNum and patient H000006.
    for (const auto& e : earlier) {
        // The exam lies 60 or 200 days back, with hour argument 10. The visit opens half an hour
        // before and closes and is billed four hours after, so the result at +2 hours and the
        // verification at +2.5 hours fall inside the visit.
        const QDateTime trans = at(e.daysAgo, 10);
        // Each was requested on a visit of its own, closed the same day.
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", e.idNum},
                                           {"HospNum", "H000006"},
                                           {"DoctorID1", "D003"},
                                           {"Velqora", 0},
                                           {"AdmDate", trans.addSecs(-1800)},
                                           {"DcrDate", trans.addSecs(4 * 3600)},
                                           {"BillingDate", trans.addSecs(4 * 3600)},
                                           {"OPDStatus", "I"},
                                           {"AccountNum", "H000006"}});
        insertRequestLine(m_conn, QStringLiteral("H000006"),
                          {{"RequestNum", e.requestNum},
                           {"RevenueID", e.revenueId},
                           {"ItemID", e.itemId},
                           {"Description", e.exam},
                           {"RefNum", e.refNum},
                           {"TransDate", trans},
                           {"IdNum", e.idNum},
                           {"RoomID", "OPD"},
                           {"RequestDoctorCode", "D003"},
                           {"Quantity", 1},
                           {"Status", "V"},
                           {"EnteredBy", demo::ClerkCode},
                           {"ResultDate", trans.addSecs(7200)},
                           {"VerifyDate", trans.addSecs(9000)},
                           {"isReleased", "1"},
                           {"RadCode", "D001"},
                           {"isStat", "0"},
                           {"issupply", "0"},
                           {"MSSClassification", "P"}});
        add("DEDUVUROZ..tbDeduvurozResults", {{"RequestNum", e.requestNum},
                                              {"RevenueID", e.revenueId},
                                              {"HospNum", "H000006"},
                                              {"Idnum", e.idNum},
                                              {"ItemCode", e.itemId},
                                              {"Interpretation", e.rtf},
                                              {"PlainText", e.plain},
                                              {"EditCount", 0},
                                              {"ResultDate", trans.addSecs(7200)},
                                              {"ExamDate", trans},
                                              {"verifydate", trans.addSecs(9000)},
                                              {"VerifyByID", "D001"},
                                              {"RadTech", demo::TechnologistCode},
                                              {"TranscribedbyID", demo::ResidentCode},
                                              {"RadCode", "D001"},
                                              {"isReleased", "1"}});
    }

    // The moment the version times count back from: version 1 lies 90 minutes before it and
    // version 2 lies 30 minutes before it.
    const QDateTime verified = at(0, 13);
    // Versions shared by both history tables. rtf holds the chest readings, and the CT table swaps
    // in the brain readings by version number. ReasonCategory is a pipe-separated flag text,
    // stored as given.
    const struct {
        int version;
        int minutesBefore;
        const char *rtf, *reason, *category;
    } versions[] = {
        {1, 90, kRtfChestFirstReading, "Wrong side named.", "1|0|0|0"},
        {2, 30, kRtfChestSecondReading, "Compared with the previous chest X-ray.", "0|0|1|0"},
    };
    // The CT section's result of the same patient was edited twice as well.
    const struct {
        const char *table, *revenueId;
        bool brain;
    } edited[] = {{"DEDUVUROZ..tbXrResultHistory", "XR", false},
                  {"DEDUVUROZ..tbCTResultHistory", "CT", true}};
    // Each edited result gets both versions in its own history table, followed by the EditCount
    // update.
    for (const auto& e : edited) {
        for (const auto& v : versions)
            add(e.table, {{"RequestNum", "0000005"},
                          {"Version", v.version},
                          {"VerifyDate", verified.addSecs(-60 * v.minutesBefore)},
                          {"VerifybyID", "D001"},
                          {"Interpretation", e.brain ? (v.version == 1 ? kRtfBrainFirstReading
                                                                       : kRtfBrainSecondReading)
                                                     : v.rtf},
                          {"Remarks", ""},
                          {"RadCode", "D001"},
                          {"RadCode2", "D002"},
                          {"Reason", v.reason},
                          {"ReasonCategory", v.category}});
        // EditCount 2 equals the number of versions just written. The UPDATE matches request
        // 0000005 of this revenue only, and changes nothing if that result row does not exist.
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozResults SET EditCount = 2 "
                                      "WHERE RequestNum = '0000005' AND RevenueID = ?"),
                       {e.revenueId});
    }
}

// Fills the ward-side tables that the imaging sections read. Each ward request goes into both the
// nurse communication file and the log book, with the same request number, revenue, item and
// request time. One discharge notice and one ultrasound appointment follow.
void DemoWriter::notices()
{
    // Ward requests waiting for the CT, X-ray and ultrasound sections: admitted and
    // out-patients, STAT and routine, one form already printed, a credit memo, and one
    // without a stated reason. Each is in the ward's log book too.
    const struct {
        // status is empty on every ward request except XR000104, which carries P. reason is empty
        // only on XR000104 as well.
        const char *requestNum, *revenueId, *idNum, *hospNum, *itemId, *description;
        double amount;
        int hour;
        const char *doctor, *stat, *station, *status, *remarks, *reason;
    } wardRequests[] = {
        {"CT000101", "CT", "2026000101", "H000001", "CT002", "CT SCAN WHOLE ABDOMEN", 6500, 6,
         "D003", "Y", "NUR", "", "With contrast if creatinine allows",
         "Abdominal pain, rule out abscess"},
        {"CT000102", "CT", "OP000203B", "H000005", "CT001", "CT SCAN BRAIN PLAIN", 3500, 7, "D003",
         "N", "OPD", "", "", "Recurrent headaches"},
        {"XR000101", "XR", "2026000101", "H000001", "XR002", "CHEST PA-LATERAL", 500, 7, "D003",
         "N", "NUR", "", "Portable", "Follow-up chest film"},
        {"XR000102", "XR", "2026000101", "H000001", "00", "CREDIT MEMO", -350, 8, "D003", "N",
         "NUR", "", "Credit memo: chest PA of 0000001 not done",
         "Exam cancelled by the attending physician"},
        {"XR000103", "XR", "OP000202B", "H000004", "XR001", "CHEST PA", 350, 8, "D004", "Y", "ER",
         "", "Shortness of breath", "Rule out pneumothorax"},
        {"XR000104", "XR", "OP000201B", "H000003", "XR003", "SKULL APL", 450, 9, "", "N", "OPD",
         "P", "Headache after a fall", ""},
        {"US000101", "US", "OP000204B", "H000006", "US002", "KUB ULTRASOUND", 900, 8, "D004", "N",
         "OPD", "", "", "Flank pain"},
    };
    // isPortable is derived, not taken from the table: it is true only where the remarks are
    // exactly Portable, which here is XR000101. The credit memo row has item 00 and a negative
    // amount, -350.
    for (const auto& w : wardRequests) {
        add("STATION..tbNurseCommunicationFile",
            {{"IDNum", w.idNum},
             {"ItemID", w.itemId},
             {"RequestNum", w.requestNum},
             {"HospNum", w.hospNum},
             {"RevenueID", w.revenueId},
             {"Quantity", 1},
             {"Amount", w.amount},
             {"RequestDate", at(0, w.hour, 45)},
             {"RequestDoctorID", w.doctor},
             {"RequestingNurse", "NUR001"},
             {"RecordStatus", w.status},
             {"Stat", w.stat},
             {"StationID", w.station},
             {"Remarks", w.remarks},
             {"Reason", w.reason},
             {"isPortable", QString::fromLatin1(w.remarks) == QLatin1String("Portable")}});
        // The log book row repeats the request number as both ReferenceNum and RequestNum. It is
        // dated with the same at() arguments as the communication row, so the two always agree.
        add("STATION..tbNurseLogBook", {{"HospNum", w.hospNum},
                                        {"IDNum", w.idNum},
                                        {"ItemID", w.itemId},
                                        {"Description", w.description},
                                        {"ReferenceNum", w.requestNum},
                                        {"RecordStatus", w.status},
                                        {"RequestDate", at(0, w.hour, 45)},
                                        {"PackageID", ""},
                                        {"Revenueid", w.revenueId},
                                        {"RequestNum", w.requestNum}});
    }
    // The ICU patient's discharge notice: his X-ray requests are done, so the X-ray section
    // may clear him; the nuclear-medicine section still has his thyroid scan pending.
    add("STATION..tbnursedischargenotice", {{"idnum", "2026000102"},
                                            {"NoticeDate", at(0, 6)},
                                            {"DischargeNurse", "NUR001"},
                                            {"OrderedDate", at(0, 5, 30)},
                                            {"Remarks", "May go home; follow up in two weeks"}});
    // The Time text repeats, in 12-hour form, the hour 14 given to at() for AppDate; the two must
    // be changed together.
    add("DEDUVUROZ..tbUltraAppointment", {{"PatientName", "Lim, Kevin Sy"},
                                          {"Procedure", "KUB ULTRASOUND"},
                                          {"Doctor", "Mendoza, Ramon"},
                                          {"AppDate", at(0, 14)},
                                          {"Time", "02:00 PM"},
                                          {"ContactNo", "0917-555-0100"},
                                          {"Recordedby", demo::ClerkCode},
                                          {"RevenueID", "US"},
                                          {"Status", ""}});
}

} // namespace hospital::demodata
