// A second workstation for the assessment save tests:
//   test_billing_assessment_child <where> <schema prefix or -> <count>
// saves <count> cash assessments of one CT exam in the CT department of the demo hospital and
// prints the number each was saved under.
#include <billing/assessment/AssessmentSave.h>

#include <db/Connection.h>
#include <hospital/StandIns.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    db::ConnectionInfo info;
    info.where = QString::fromUtf8(argv[1]);
    if (std::strcmp(argv[2], "-") != 0)
        info.schemaPrefix = QString::fromUtf8(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(info);
        billing::assessment::AssessmentEntry entry;
        entry.lastName = QStringLiteral("CASTRO");
        entry.firstName = QStringLiteral("MIGUEL");
        entry.idNum = QStringLiteral("OP000203B");
        entry.hospNum = QStringLiteral("H000005");
        entry.doctorId = QStringLiteral("0");
        entry.doctorName = QStringLiteral("DR. OUTSIDE");
        billing::assessment::AssessmentLine exam;
        exam.department = QStringLiteral("CT");
        exam.code = QStringLiteral("CT001");
        exam.particular = QStringLiteral("CT SCAN BRAIN PLAIN");
        exam.quantity = QStringLiteral("1");
        exam.amount = QStringLiteral("3500.00");
        entry.lines << exam;
        billing::assessment::SaveContext context;
        context.departments = department::PostingDepartments(
            {QStringLiteral("CT"), QStringLiteral("1"), QStringLiteral("CTSCAN"), {}, {}});
        context.actingEmployee = QStringLiteral("CLK001");
        for (int i = 0; i < count; ++i) {
            const QString number = billing::assessment::SaveAssessment(conn, entry, context);
            std::printf("%s\n", number.toUtf8().constData());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
