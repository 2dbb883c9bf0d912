/*
 * Tests prepareHandOver, which takes one row of a department's pending list and the settings, and
 * returns an outcome together with the gathered values. The fixture builds the RequestRow as the
 * list shows it: it reads pendingRequests, finds the row by request number and item, and turns
 * each cell into text. settings() gives a department and group type with price validation on and
 * the cash-basis check off. Tests change demo rows with SQL, or edit the RequestRow, to reach each
 * road: the in-patient or out-patient window, the reason check, the cash-basis check,
 * send-for-payment and price validation.
 */
#include <ward/HandOver.h>

#include <db/Connection.h>
#include <shared/RecordsetTable.h>
#include <support/program/ProgramFixture.h>

#include <functional>

using namespace ward;

namespace {

// The checks and the gathered values of a hand-over, from rows of the demo's pending lists as
// the list shows them.
class HandOverTest : public shared::tests::ProgramFixture {
protected:
    // The row of the department's list with that request number and item, its cells as texts.
    RequestRow row(const QString& revenueId, const QString& requestNum,
                   const QString& itemId = QString())
    {
        db::Recordset rs = pendingRequests(conn(), revenueId, "");
        for (; !rs.Eof(); rs.MoveNext()) {
            // The column constants count from 1 and the recordset from 0, hence the -1. An empty
            // itemId takes the first row with the request number.
            if (rs.text(colRequestNum - 1) != requestNum ||
                (!itemId.isEmpty() && rs.text(colItemID - 1) != itemId))
                continue;
            return RequestRow::fromColumns(
                [&](int col) { return shared::cellText(rs.value(col - 1)); });
        }
        // A missing row fails the test but still returns an empty row, so the calling test carries
        // on.
        ADD_FAILURE() << "no pending row " << requestNum.toStdString();
        return {};
    }
    HandOverSettings settings(const QString& revenueId = "XR", const QString& gtype = "2")
    {
        HandOverSettings s;
        s.currentRevenueId = revenueId;
        s.currentGtype = gtype;
        // "0" for ignoreRequestPrice keeps price validation on, and "0" for cashBasisCheck keeps
        // that check off; every other setting keeps its default.
        s.ignoreRequestPrice = "0";
        s.cashBasisCheck = "0";
        return s;
    }
    void setReason(const QString& requestNum, const QVariant& reason)
    {
        // Changes the reason on every ward line with that request number.
        conn().execute("UPDATE STATION..tbNurseCommunicationFile SET Reason = ? "
                       "WHERE RequestNum = ?",
                       {reason, requestNum});
    }
};

TEST_F(HandOverTest, AnAdmittedPatientGoesToTheInPatientWindowWithHisRoomClass)
{
    // XR000101 is an admission, so it goes to the in-patient window with the admission's data and
    // room class.
    const PreparedHandOver p = prepareHandOver(conn(), row("XR", "XR000101"), settings());
    ASSERT_EQ(p.outcome, PreparedHandOver::Ready);
    const HandOver& h = p.handOver;
    EXPECT_EQ(h.window, RequestWindow::InPatient);
    EXPECT_EQ(h.HandoverRevenueID, "XR");
    EXPECT_EQ(h.Reason, "Follow-up chest film");
    EXPECT_EQ(h.IdNum, "2026000101");
    EXPECT_EQ(h.ItemID, "XR002");
    EXPECT_EQ(h.RequestingNurse, "NUR001");
    EXPECT_EQ(h.NursingRemarks, "Portable");
    EXPECT_EQ(h.RoomClassID, "A");
    EXPECT_EQ(h.txtHospNo, "H000001");
    EXPECT_EQ(h.txtAdmNo, "2026000101");
    EXPECT_EQ(h.txtSname, "Dela Cruz");
    EXPECT_EQ(h.txtFname, "Juan");
    EXPECT_EQ(h.txtMname, "Perez");
    EXPECT_EQ(h.txtRoomNo, "101");
    // The admission date is checked only for its form: ten characters with a slash as the third.
    EXPECT_EQ(h.txtAdmDate.size(), 10);
    EXPECT_EQ(h.txtAdmDate.mid(2, 1), "/");
    EXPECT_EQ(h.txtBirth, "03/14/1958");
    EXPECT_EQ(h.txtHouse, "12 Mabini Street");
    EXPECT_EQ(h.txtBarangay, "San Roque");
    EXPECT_EQ(h.txtTown, "Demo City");
    EXPECT_EQ(h.txtCivil, "Married");
    EXPECT_EQ(h.optSex, 0);
    EXPECT_EQ(h.txtGender, "Male");
    EXPECT_EQ(h.txtAccountName, "C-0001 - DEMO TRADING CORPORATION");
    EXPECT_EQ(h.txtPhilhealth, "");
    EXPECT_EQ(h.lblItemID, "XR002");
    EXPECT_EQ(h.txtPReason, "Portable");
    // With hmoSendPayment off, the value stays unset.
    EXPECT_EQ(h.sendPaymentVisible, std::nullopt);
    EXPECT_TRUE(h.validateExam);
    EXPECT_EQ(h.validationItemID, "XR002");
    // What the out-patient window alone takes stays empty.
    EXPECT_EQ(h.HospNum, "");
    EXPECT_EQ(h.txtDoctorID, "");
    EXPECT_EQ(h.txtAddress, "");
}

TEST_F(HandOverTest, AnOutPatientGoesToTheOutPatientWindowWithTheAttendingDoctorWhenNoneIsNamed)
{
    const PreparedHandOver p = prepareHandOver(conn(), row("XR", "XR000104"), settings());
    ASSERT_EQ(p.outcome, PreparedHandOver::Ready);
    const HandOver& h = p.handOver;
    // The out-patient window takes HospNum from the hospital number. With no account, the account
    // name is that number followed by " - ".
    EXPECT_EQ(h.window, RequestWindow::OutPatient);
    EXPECT_EQ(h.IdNum, "OP000201B");
    EXPECT_EQ(h.HospNum, "H000003");
    EXPECT_EQ(h.Account, "");
    EXPECT_FALSE(h.CashRequest);
    EXPECT_EQ(h.txtAdmNo, "OP000201B");
    EXPECT_EQ(h.txtRoomNo, "OPD");
    EXPECT_EQ(h.txtAdmDate, "");
    EXPECT_EQ(h.txtBirth, "11/23/1990");
    EXPECT_EQ(h.txtCivil, "Single");
    EXPECT_EQ(h.txtAccountNum, "H000003");
    EXPECT_EQ(h.txtAccountName, "H000003 - ");
    // The request names no doctor, so the visit's attending doctor D003 is used.
    EXPECT_EQ(h.txtDoctorID, "D003");
    EXPECT_EQ(h.txtDoctor, "Ramon Tan Mendoza");
    // The age and the gender are joined with a slash.
    EXPECT_EQ(h.txtAgeSex, h.txtAge + "/Male");
    EXPECT_EQ(h.txtAddress, "12 Mabini Street San Roque Demo City");
    EXPECT_EQ(h.txtPReason, "Headache after a fall");
    EXPECT_EQ(h.RoomClassID, "");
    EXPECT_EQ(h.lblItemID, "");

    // A named requesting doctor is kept; a visit without an attending doctor keeps the name.
    RequestRow named = row("XR", "XR000103");
    EXPECT_EQ(prepareHandOver(conn(), named, settings()).handOver.txtDoctorID, "D004");
    // Blanking the ID and removing the visit's attending doctor leaves no doctor ID, but the name
    // written on the request is kept.
    named.RequestDoctorID = "  ";
    named.RequestDoctorName = "Dr. Somebody";
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET DoctorID1 = NULL "
                   "WHERE IDNum = 'OP000202B'");
    const HandOver none = prepareHandOver(conn(), named, settings()).handOver;
    EXPECT_EQ(none.txtDoctorID, "");
    EXPECT_EQ(none.txtDoctor, "Dr. Somebody");
}

TEST_F(HandOverTest, ThePatientTypeAndTheSexFollowTheirOneRule)
{
    // An empty IDNum goes to the out-patient window. For sex, only an upper-case "M" gives option
    // 0 and "Male"; a lower-case "m", "F" and an empty value each give option 1 and "Female".
    const struct {
        const char *idNum, *sex;
        RequestWindow window;
        int option;
        const char* gender;
    } cases[] = {
        {"2026000101", "M", RequestWindow::InPatient, 0, "Male"},
        {"OP000201B", "M", RequestWindow::OutPatient, 0, "Male"},
        {"", "M", RequestWindow::OutPatient, 0, "Male"},
        {"2026000101", "m", RequestWindow::InPatient, 1, "Female"},
        {"2026000101", "F", RequestWindow::InPatient, 1, "Female"},
        {"2026000101", "", RequestWindow::InPatient, 1, "Female"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.sex);
        // Only the ID and the sex are changed; the other cells of the demo row stay as they are.
        RequestRow r = row("XR", "XR000101");
        r.IDNum = c.idNum;
        r.Sex = c.sex;
        // The reason is looked up for the row's visit: the check is off here.
        const HandOver h = prepareHandOver(conn(), r, settings()).handOver;
        EXPECT_EQ(h.window, c.window);
        EXPECT_EQ(h.optSex, c.option);
        EXPECT_EQ(h.txtGender, c.gender);
    }
}

TEST_F(HandOverTest, WithTheReasonRequiredALineWithoutAUsableReasonIsNotHandedOver)
{
    HandOverSettings s = settings();
    s.requireChiefComplaint = true;
    const struct {
        const char* name;
        std::function<void()> prepare;
        PreparedHandOver::Outcome outcome;
    } cases[] = {
        {"a stated reason", [] {}, PreparedHandOver::Ready},
        {"two characters", [this] { setReason("XR000101", "Rx"); }, PreparedHandOver::Ready},
        {"one character", [this] { setReason("XR000101", "x"); }, PreparedHandOver::NoReason},
        {"blanks", [this] { setReason("XR000101", "   "); }, PreparedHandOver::NoReason},
        {"Null", [this] { setReason("XR000101", QVariant()); }, PreparedHandOver::NoReason},
        {"a refused line",
         [this] {
             conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' "
                            "WHERE RequestNum = 'XR000101'");
         },
         PreparedHandOver::NoReason},
    };
    // The row is read once. The reason is looked up in the database at every call, which is why
    // the updates in the cases reach it.
    const RequestRow r = row("XR", "XR000101");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(prepareHandOver(conn(), r, s).outcome, c.outcome);
    }
    // Another department's line of the patient is no reason for this one's.
    setReason("XR000101", "Follow-up chest film");
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = '' "
                   "WHERE RequestNum = 'XR000101'");
    // With CT selected and the check off, the outcome is Ready. With the check on, it is NoReason,
    // because the only line with a reason is the X-ray one.
    EXPECT_EQ(prepareHandOver(conn(), r, settings("CT", "1")).outcome, PreparedHandOver::Ready);
    HandOverSettings ct = settings("CT", "1");
    ct.requireChiefComplaint = true;
    EXPECT_EQ(prepareHandOver(conn(), r, ct).outcome, PreparedHandOver::NoReason);
    // An apostrophe in the reason is counted in its stored form.
    setReason("XR000101", "O'");
    // The reason comes back with the apostrophe as a backquote, and the length rule counts that
    // stored form.
    EXPECT_EQ(prepareHandOver(conn(), r, s).handOver.Reason, "O`");
}

TEST_F(HandOverTest, TheCashBasisCheckRefusesARestrictedItemOfAnAdmissionOnly)
{
    // Closing the X-ray section for every patient and restricting every exam leaves the setting
    // alone to decide. Each opening below then lets the item through.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0");
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '0'");
    HandOverSettings s = settings();
    s.cashBasisCheck = "1";
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000101"), s).outcome,
              PreparedHandOver::CashBasis);
    // The out-patient road makes no such check.
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000103"), s).outcome, PreparedHandOver::Ready);
    // With the check off, or the item unrestricted, or the section open, it is handed over.
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000101"), settings()).outcome,
              PreparedHandOver::Ready);
    // Unrestricting the requested item XR002 alone is enough.
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '1' "
                   "WHERE XrayExamID = 'XR002'");
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000101"), s).outcome, PreparedHandOver::Ready);
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '0'");
    // With every item restricted again, opening the section also lets it through.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 1");
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000101"), s).outcome, PreparedHandOver::Ready);
}

TEST_F(HandOverTest, SendForPaymentIsShownUnlessThePatientsClassIsP)
{
    HandOverSettings s = settings();
    s.hmoSendPayment = true;
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000101"), s).handOver.sendPaymentVisible, true);
    // Both the admission and the out-patient visit show the button when the setting is on.
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000104"), s).handOver.sendPaymentVisible, true);
    // The ICU patient is an HMO's ("P").
    RequestRow icu = row("XR", "XR000101");
    // Pointing the row at the ICU patient, whose class is P, hides the button.
    icu.IDNum = "2026000102";
    icu.Hospnum = "H000002";
    EXPECT_EQ(prepareHandOver(conn(), icu, s).handOver.sendPaymentVisible, false);
    // Off, the button keeps whatever the window set.
    EXPECT_EQ(prepareHandOver(conn(), icu, settings()).handOver.sendPaymentVisible, std::nullopt);
}

TEST_F(HandOverTest, TheInPatientPriceIsValidatedUnlessTheSwitchSaysOtherwise)
{
    const struct {
        const char* ignore;
        bool validate;
        const char* item;
    } cases[] = {{"0", true, "XR002"}, {"", true, "XR002"}, {"1", false, ""}, {"2", true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        HandOverSettings s = settings();
        s.ignoreRequestPrice = c.ignore;
        const HandOver h = prepareHandOver(conn(), row("XR", "XR000101"), s).handOver;
        EXPECT_EQ(h.validateExam, c.validate);
        EXPECT_EQ(h.validationItemID, c.item);
    }
}

TEST_F(HandOverTest, TheDepartmentOfTheRequestIsItsNumbersFirstTwoCharacters)
{
    const RequestRow ct = row("CT", "CT000101");
    HandOverSettings s = settings("CT", "1");
    // The department comes from "CT000101", its first two characters.
    EXPECT_EQ(prepareHandOver(conn(), ct, s).handOver.HandoverRevenueID, "CT");
    // An item of a request of the credit memo kind is handed over like any other.
    EXPECT_EQ(prepareHandOver(conn(), row("XR", "XR000102"), settings()).outcome,
              PreparedHandOver::Ready);
}

} // namespace
