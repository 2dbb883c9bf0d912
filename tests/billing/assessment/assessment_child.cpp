// A second workstation for the assessment save tests (support/workstation/WorkstationMain.h):
//   test_billing_assessment_child <where> <schema prefix or -> <count>
// saves <count> cash assessments of one CT exam in the CT department of the demo hospital and
// prints the number each was saved under.
#include <billing/assessment/AssessmentSave.h>
#include <support/workstation/WorkstationMain.h>

using namespace hospital::tests;

int main(int argc, char** argv)
{
    return workstationMain(argc, argv, 0, [](Workstation& w) -> WorkstationSave {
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
        return [&conn = w.conn, entry, context] {
            return billing::assessment::SaveAssessment(conn, entry, context);
        };
    });
}
