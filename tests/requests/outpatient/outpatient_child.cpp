// A second workstation for the out-patient save tests:
//   test_requests_outpatient_child <where> <schema prefix or -> <count>
// saves <count> out-patient requests of one chest X-ray in the X-ray department of the demo
// hospital and prints the charge slip each was saved under.
#include <requests/outpatient/OutPatientSave.h>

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
        outpatient::OutPatientRequest request;
        request.opdNo = QStringLiteral("OP000203B");
        request.hospNo = QStringLiteral("H000005");
        request.roomNo = QStringLiteral("OPD");
        request.doctorId = QStringLiteral("D003");
        request.doctorName = QStringLiteral("Mendoza, Ramon");
        outpatient::ChargeRow exam;
        exam.gridRow = 1;
        exam.department = QStringLiteral("XR");
        exam.code = QStringLiteral("XR001");
        exam.quantity = QStringLiteral("1");
        exam.amount = QStringLiteral("350.00");
        exam.requestType = QStringLiteral("Routine");
        request.rows << exam;
        outpatient::SaveContext context;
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
        for (int i = 0; i < count; ++i) {
            const outpatient::SaveCheck check = outpatient::CheckOutCharges(conn, request, context);
            const outpatient::SavedRequest saved =
                outpatient::SaveOutCharges(conn, request, context, check, nullptr);
            std::printf("%s\n", saved.first.toUtf8().constData());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
