// A second workstation for the out-patient save tests (support/workstation/WorkstationMain.h):
//   test_requests_outpatient_child <where> <schema prefix or -> <count>
// saves <count> out-patient requests of one chest X-ray in the X-ray department of the demo
// hospital and prints the charge slip each was saved under.
#include <requests/outpatient/OutPatientSave.h>
#include <support/workstation/WorkstationMain.h>

using namespace hospital::tests;

int main(int argc, char** argv)
{
    return workstationMain(argc, argv, 0, [](Workstation& w) -> WorkstationSave {
        requests::outpatient::OutPatientRequest request;
        request.opdNo = QStringLiteral("OP000203B");
        request.hospNo = QStringLiteral("H000005");
        request.roomNo = QStringLiteral("OPD");
        request.doctorId = QStringLiteral("D003");
        request.doctorName = QStringLiteral("Mendoza, Ramon");
        requests::outpatient::ChargeRow exam;
        exam.gridRow = 1;
        exam.department = QStringLiteral("XR");
        exam.code = QStringLiteral("XR001");
        exam.quantity = QStringLiteral("1");
        exam.amount = QStringLiteral("350.00");
        exam.requestType = QStringLiteral("Routine");
        request.rows << exam;
        requests::outpatient::SaveContext context;
        context.departments =
            department::PostingDepartments({QStringLiteral("XR"),
                                            QStringLiteral("2"),
                                            QStringLiteral("XRAY"),
                                            {QStringLiteral("DEMO"), false, QStringLiteral("XR"),
                                             QStringLiteral("XRAY"), QStringLiteral("X")},
                                            {}});
        context.actingEmployee = QStringLiteral("CLK001");
        context.userCode = QStringLiteral("CLK001");
        context.auditAction = QStringLiteral("SAVE OPD REQUEST; WORKSTATION");
        return [&conn = w.conn, request, context] {
            const requests::outpatient::SaveCheck check =
                requests::outpatient::checkOutCharges(conn, request, context);
            return requests::outpatient::SaveOutCharges(conn, request, context, check, nullptr)
                .first;
        };
    });
}
