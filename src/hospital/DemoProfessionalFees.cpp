// What the credit memo, the charge slip verification and the professional-fee windows find: an
// official receipt under which Miguel Castro paid two X-ray exams three days ago, and two X-ray
// slips of the last days that carry a radiologist's fee, one of them paid by a manual bill. The
// exams are done: their results were verified and released.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

namespace {

struct PatientNames {
    const char *hospNum, *idNum, *last, *first, *middle;
};

const PatientNames kCastro{"H000005", "OP000203B", "Castro", "Miguel", "Ong"};
const PatientNames kLim{"H000003", "OP000201B", "Lim", "Kevin", "Sy"};
const PatientNames kNavarro{"H000004", "OP000202B", "Navarro", "Grace", "Uy"};

} // namespace

void writeDemoCreditMemoAndFees(db::Connection& conn)
{
    const QDate today = conn.serverDate();
    const auto at = [&](int daysAgo, int hour) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, 0));
    };

    // Request lines of the X-ray section; a fee line follows the exam it belongs to and is charged
    // on its own row (revenue MD).
    const struct {
        const char* requestNum;
        const PatientNames& patient;
        const char *itemId, *description, *refNum;
        double amount;
        int daysAgo;
        bool fee;
    } lines[] = {
        {"0000921", kCastro, "XR001", "CHEST PA", "OR-100310", 350, 3, false},
        {"0000922", kCastro, "XR003", "SKULL APL", "OR-100310", 450, 3, false},
        {"0000923", kLim, "XR001", "CHEST PA", "XR000190", 350, 2, false},
        {"0000924", kLim, "D001", "PROFESSIONAL FEE", "XR000190", 500, 2, true},
        {"0000925", kNavarro, "XR003", "SKULL APL", "XR000191", 450, 1, false},
        {"0000926", kNavarro, "D003", "PROFESSIONAL FEE", "XR000191", 300, 1, true},
    };
    for (const auto& l : lines) {
        const QDateTime trans = at(l.daysAgo, 10);
        insertRequestLine(conn, QString::fromLatin1(l.patient.hospNum),
                          {{"RequestNum", l.requestNum},
                           {"RevenueID", "XR"},
                           {"ItemID", l.itemId},
                           {"Description", l.description},
                           {"RefNum", l.refNum},
                           {"TransDate", trans},
                           {"IdNum", l.patient.idNum},
                           {"RoomID", "OPD"},
                           {"RequestDoctorCode", "D003"},
                           {"Quantity", 1},
                           {"Amount", l.amount},
                           {"Status", "V"},
                           {"swfin", "X"},
                           {"EnteredBy", demo::ClerkCode},
                           {"ResultDate", trans.addSecs(3600)},
                           {"VerifyDate", trans.addSecs(5400)},
                           {"isReleased", "1"},
                           {"RadCode", "D001"},
                           {"isStat", "0"},
                           {"issupply", "0"}});
        // A verified request has its verified result.
        const QString reading = QStringLiteral("%1: no abnormality seen.").arg(l.description);
        insertRow(conn, QStringLiteral("DEDUVUROZ..tbDeduvurozResults"),
                  {{"RequestNum", l.requestNum},
                   {"RevenueID", "XR"},
                   {"HospNum", l.patient.hospNum},
                   {"Idnum", l.patient.idNum},
                   {"ItemCode", l.itemId},
                   {"Interpretation", QStringLiteral("{\\rtf1\\ansi %1\\par }").arg(reading)},
                   {"PlainText", reading},
                   {"EditCount", 0},
                   {"ResultDate", trans.addSecs(3600)},
                   {"ExamDate", trans},
                   {"verifydate", trans.addSecs(5400)},
                   {"VerifyByID", "D001"},
                   {"RadCode", "D001"},
                   {"isReleased", "1"}});
        if (!l.fee)
            continue;
        insertRow(conn, QStringLiteral("BILLING..tbBillOPDailyOut"),
                  {{"IDNum", l.patient.idNum},
                   {"RefNum", l.refNum},
                   {"HospNum", l.patient.hospNum},
                   {"RevenueID", "MD"},
                   {"ItemID", l.itemId},
                   {"Quantity", 1},
                   {"Amount", l.amount},
                   {"TransDate", trans},
                   {"UserID", demo::ClerkCode}});
    }

    // The cashier's paid lines of the receipt under which Castro's two exams were charged.
    const struct {
        const char* item;
        double amount;
    } paid[] = {{"XR001", 350}, {"XR003", 450}};
    for (const auto& p : paid)
        insertRow(conn, QStringLiteral("BILLING..tbCashAssessment"),
                  {{"AssessID", "A-100310"},
                   {"refnum", "A-100310"},
                   {"Name", "CASTRO, MIGUEL ONG"},
                   {"HospNum", kCastro.hospNum},
                   {"IDNum", kCastro.idNum},
                   {"ItemID", p.item},
                   {"RevenueID", "XR"},
                   {"DepartmentID", "XR"},
                   {"Quantity", 1},
                   {"Amount", p.amount},
                   {"RecordStatus", "1"},
                   {"TransDate", at(3, 9)},
                   {"ORNumber", "OR-100310"},
                   {"UserID", "CSH001"},
                   {"Posted", "1"}});

    // Lim's fee was paid yesterday under its own receipt.
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbRadManualBill"),
              {{"IDNum", kLim.idNum},
               {"RefNum", "OR-100320"},
               {"DoctorCode", "D001"},
               {"ORNum", "OR-100320"},
               {"Amount", 500},
               {"TransDate", at(2, 10)},
               {"DateSettled", at(1, 15)},
               {"EncoderID", demo::AdminCode},
               {"SequenceNum", "1"}});
}

} // namespace hospital
