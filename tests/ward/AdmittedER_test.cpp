#include <ward/AdmittedER.h>

#include <db/Connection.h>
#include <db/Transaction.h>

#include <QDateTime>
#include <support/program/ProgramBackendTest.h>

using namespace ward;

namespace {

// The emergency requests of admitted patients on each backend: the demo's Ricardo Flores was
// admitted through the emergency room yesterday (2026000106, ER0003), and a CT was asked for him
// there this morning; Grace Navarro's emergency visit has no admission. The requests of an
// admitted patient's emergency visit count as well.
class AdmittedEROnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(AdmittedEROnBothBackends, TheRequestsOfAdmittedPatientsByNameDaysAndDepartment)
{
    const QDate today = conn().serverDate();
    const QDate yesterday = today.addDays(-1);
    const struct {
        const char* name;
        const char* setUp;
        const char* criteria;
        QDate start, end;
        const char* department;
        int rows;
    } cases[] = {
        {"every department, from yesterday", "", "", yesterday, today, "", 1},
        {"yesterday only", "", "", yesterday, yesterday, "", 0},
        {"the name's beginning, any case", "", "flores, ric", today, today, "CT", 1},
        {"another name", "", "NAVARRO", yesterday, today, "", 0},
        {"another department", "", "", yesterday, today, "XR", 0},
        {"a start after the end", "", "", today, yesterday, "", 0},
        {"an emergency visit of a patient admitted since",
         "UPDATE PATIENT_DATA..tbPatient SET HospNum = 'H000004' WHERE IDNum = '2026000105'",
         "navarro", today, today, "", 3},
        {"a name with an apostrophe",
         "UPDATE PATIENT_DATA..tbmaster SET LastName = 'O`Flores' WHERE HospNum = 'H000103'",
         "O'Flo", yesterday, today, "CT", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction scratch(conn());
        if (*c.setUp)
            conn().execute(QString::fromLatin1(c.setUp));
        db::Recordset rows = admittedERRequests(conn(), QString::fromLatin1(c.criteria), c.start,
                                                c.end, QString::fromLatin1(c.department));
        scratch.rollback();
        ASSERT_EQ(rows.RecordCount(), c.rows);
        if (c.rows != 1)
            continue;
        EXPECT_EQ(rows.text(u"Admission #"), "2026000106");
        EXPECT_EQ(rows.text(u"ERNum"), "ER0003");
        EXPECT_EQ(rows.text(u"Itemdesc"), "CT SCAN BRAIN PLAIN");
        EXPECT_EQ(rows.text(u"RoomID"), "ER");
        EXPECT_DOUBLE_EQ(rows.number(u"Amount"), 3500);
        EXPECT_FALSE(rows.text(u"DRName").isEmpty());
        EXPECT_EQ(db::Recordset::toDateTime(rows.value(u"DateRequest")).date(), today);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(AdmittedEROnBothBackends);

} // namespace
