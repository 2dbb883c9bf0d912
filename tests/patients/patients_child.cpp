// A second workstation for the walk-in tests (support/workstation/WorkstationMain.h):
//   test_patients_child <where> <schema prefix or -> <count>
// registers <count> walk-ins on the hospital database, each named after this process, and
// prints each walk-in number drawn.
#include <patients/WalkIns.h>
#include <support/workstation/WorkstationMain.h>

using namespace hospital::tests;

int main(int argc, char** argv)
{
    return workstationMain(argc, argv, 0, [](Workstation& w) -> WorkstationSave {
        patients::WalkInEntry entry;
        entry.lastName = QStringLiteral("WORKSTATION");
        entry.firstName = w.name;
        entry.birthDate = QStringLiteral("01/02/1990");
        entry.civilStatus = QStringLiteral("1");
        entry.sex = QStringLiteral("M");
        return [&conn = w.conn, entry] {
            return patients::registerWalkIn(conn, entry, QStringLiteral("EMP"),
                                            QStringLiteral("XRAY"));
        };
    });
}
