#include <ward/WardItems.h>

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>
#include <support/program/ProgramBackendTest.h>

using namespace ward;

namespace {

// The ward item request's data routines on each backend, against the demo's admitted Andres
// Bautista (2026000104, attended by D003) and out-patient visit OP000201B (D003).
class WardItemsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    static WardItemRequest request()
    {
        WardItemRequest r;
        r.kind = WardItemKind::Pharmacy;
        r.patient = {u'I', "H000101", "2026000104", "Bautista, Andres Cruz", "B", "D003"};
        r.employee = "CLK001";
        r.requestingRevenue = "XR";
        r.rows = {{"20003", "PARACETAMOL 500 MG TABLET", "TID", "3", "8.25", "after meals", "0"},
                  {"20001", "LIDOCAINE 2% 5 ML", "OD", "1", "71.50", "patient's own", "0"}};
        return r;
    }
    int logBookRows() { return count("STATION..tbNurseLogBook", "Revenueid IN ('PH', 'CS')"); }
};

TEST_P(WardItemsOnBothBackends, EveryRowIsFiledWithOneDateTheDoctorAndTheEmployee)
{
    const QDateTime saved = saveWardItems(conn(), request());
    const db::Recordset rows = conn().query(
        "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Frequency, Revenueid, "
        "RequestDate, DoctorID, UserID, Remarks, Description, RequestingRevenueID, StatFlag, "
        "ItemFlag, RecordStatus FROM STATION..tbNurseLogBook WHERE Revenueid = 'PH' "
        "ORDER BY ItemID DESC");
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.text(u"HospNum"), "H000101");
    EXPECT_EQ(rows.text(u"IDNum"), "2026000104");
    EXPECT_EQ(rows.text(u"PatientType"), "I");
    EXPECT_EQ(rows.text(u"ItemID"), "20003");
    EXPECT_DOUBLE_EQ(rows.number(u"Amount"), 8.25);
    EXPECT_DOUBLE_EQ(rows.number(u"Quantity"), 3);
    EXPECT_EQ(rows.text(u"Frequency"), "TID");
    EXPECT_EQ(rows.text(u"DoctorID"), "D003");
    EXPECT_EQ(rows.text(u"UserID"), "CLK001");
    EXPECT_EQ(rows.text(u"RequestingRevenueID"), "XR");
    EXPECT_EQ(rows.text(u"StatFlag"), "N");
    EXPECT_EQ(rows.text(u"ItemFlag"), "0");
    EXPECT_EQ(rows.text(u"RecordStatus"), "");
    EXPECT_EQ(db::Recordset::toDateTime(rows.value(u"RequestDate")).toString(Qt::ISODate),
              saved.toString(Qt::ISODate));
    // An apostrophe typed in the remarks is stored as the other hospital programs store it.
    const db::Recordset lidocaine = conn().query(
        "SELECT Remarks, RequestDate FROM STATION..tbNurseLogBook WHERE ItemID = '20001' "
        "AND Revenueid = 'PH'");
    EXPECT_EQ(lidocaine.text(u"Remarks"), "patient`s own");
    EXPECT_EQ(db::Recordset::toDateTime(lidocaine.value(u"RequestDate")).toString(Qt::ISODate),
              saved.toString(Qt::ISODate));
}

TEST_P(WardItemsOnBothBackends, ARowThatFailsLeavesNothingOfTheSave)
{
    WardItemRequest r = request();
    r.rows[1].quantity = "1/2";
    bool inside = false;
    try {
        saveWardItems(conn(), r, [&] { inside = true; });
        FAIL() << "a quantity that is no number was filed";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains("1/2")) << e.Description().toStdString();
    }
    EXPECT_FALSE(inside);
    EXPECT_EQ(logBookRows(), 0);
}

TEST_P(WardItemsOnBothBackends, ClosedCashBasisAndRevokedAccountsAreRefused)
{
    const QDate today = conn().serverDate();
    const struct {
        const char* name;
        const char* setUp;
        QChar type;
        const char* idNum;
        const char* billingDate;
        const char* message; // empty: not refused
        const char* title;
    } cases[] = {
        {"open admission", "", u'I', "2026000104", "", "", ""},
        {"admission billed", "", u'I', "2026000104", "01/02/2026",
         "Cannot post charges because the patient's account has already been closed. \r\n"
         "Please contact BILLING DEPARTMENT for further instructions.",
         "Closed Bill"},
        {"admission under cash basis",
         "UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = 1, OkeyPH = 0 WHERE IDNum = "
         "'2026000104'",
         u'I', "2026000104", "", "Patient's account has been placed under cash basis.", "Message"},
        {"admission closed for the pharmacy",
         "UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IDNum = '2026000104'", u'I',
         "2026000104", "", "Patient's account has already been closed.", "Message"},
        {"admission with empty flags",
         "UPDATE PATIENT_DATA..tbPatient2 SET Askcashbasis = NULL, OkeyPH = NULL WHERE IDNum = "
         "'2026000104'",
         u'I', "2026000104", "", "", ""},
        {"open visit", "", u'O', "OP000201B", "", "", ""},
        {"visit under cash basis",
         "INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, Askcashbasis) VALUES ('OP000201B', 1)", u'O',
         "OP000201B", "",
         "Cannot post charges because the patient's account has been made under cash basis. ",
         "Message"},
        {"visit revoked",
         "UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'R' WHERE IDNum = "
         "'OP000201B'",
         u'O', "OP000201B", "", "Patient's Registration is Revoked.", "Message"},
        {"visit without a status",
         "UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = NULL WHERE IDNum = 'OP000201B'", u'O',
         "OP000201B", "", "", ""},
        {"visit not registered", "", u'O', "OP999999B", "", "Patient's Registration is Revoked.",
         "Message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction scratch(conn());
        if (*c.setUp)
            conn().execute(QString::fromLatin1(c.setUp));
        const std::optional<PatientRefusal> refusal =
            refuseWardItemPatient(conn(), c.type, QString::fromLatin1(c.idNum),
                                  QString::fromLatin1(c.billingDate), today);
        scratch.rollback();
        if (!*c.message) {
            EXPECT_FALSE(refusal) << refusal->message.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title));
    }
}

TEST_P(WardItemsOnBothBackends, TheAttendingDoctorIsThatOfTheLoadedAdmissionOrVisit)
{
    EXPECT_EQ(attendingDoctorOf(conn(), u'I', "2026000104"), "D003");
    EXPECT_EQ(attendingDoctorOf(conn(), u'I', "2026000105"), "D004");
    EXPECT_EQ(attendingDoctorOf(conn(), u'O', "OP000202B"), "D004");
    EXPECT_EQ(attendingDoctorOf(conn(), u'O', "2026000104"), "");
}

RIS_DB_INSTANTIATE_BACKENDS(WardItemsOnBothBackends);

} // namespace
