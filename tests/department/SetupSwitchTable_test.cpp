/*
 * Checks the setupFlags() table, which ties each set-up switch to a column, a saving-procedure
 * argument and a SetupSwitches member. The first test requires column names that are unique
 * ignoring case, positive arguments that are unique, and setupFlagOf to find each entry by column
 * and return nullptr for an unknown one. The second test runs on each backend. It saves each saved
 * switch alone, checks its stored column, and reads the record back to check which switches come
 * on.
 */
#include <department/RadioSetup.h>
#include <department/RadioSetupSave.h>
#include <department/SetupSwitchTable.h>
#include <platform/runtime/Conversion.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

#include <QSet>

#include <string_view>

using namespace department;

namespace {

class SetupSwitchesOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST(SetupSwitchTable, EachColumnAndArgumentIsOneSwitchs)
{
    QSet<QString> columns;
    QSet<int> arguments;
    for (const SetupFlag& f : setupFlags()) {
        SCOPED_TRACE(f.column);
        EXPECT_FALSE(columns.contains(QString::fromLatin1(f.column).toLower()));
        columns.insert(QString::fromLatin1(f.column).toLower());
        if (f.argument > 0) {
            EXPECT_FALSE(arguments.contains(f.argument));
            arguments.insert(f.argument);
        }
        // The lookup must give the table entry itself, compared by address, not a copy.
        EXPECT_EQ(setupFlagOf(f.column), &f);
    }
    EXPECT_EQ(setupFlagOf("NoSuchColumn"), nullptr);
}

// Each switch saved on alone is stored in its own column, read back on by the loaders when they
// copy it, and no other switch comes back on.
TEST_P(SetupSwitchesOnBothBackends, EverySwitchRoundTrips)
{
    for (const SetupFlag& f : setupFlags()) {
        // A switch counts as saved when it has an argument; AllowZeroOnHand is saved without one.
        const bool saved = f.argument > 0 || std::string_view(f.column) == "AllowZeroOnHand";
        if (!saved)
            continue;
        SCOPED_TRACE(f.column);
        SetupSwitches s;
        // The member pointer turns on just this switch, and every other switch keeps its default.
        s.*f.member = true;
        saveRadioSetup(conn(), "XR", "ADMIN", s, SetupRecordTexts{});

        db::Recordset row = conn().query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadioSetup "
                                                        "WHERE Department = 'XR'")
                                             .arg(QString::fromLatin1(f.column)));
        ASSERT_FALSE(row.Eof());
        EXPECT_TRUE(platform::runtime::CBool(row.value(0)));

        const SetupSwitches back = readDepartmentSetup(conn(), "XR");
        for (const SetupFlag& other : setupFlags()) {
            // Switches the loaders don't copy are skipped.
            if (!other.loaded)
                continue;
            SCOPED_TRACE(other.column);
            // Only the saved switch may read back on, and only when the loaders copy it.
            EXPECT_EQ(back.*other.member, other.member == f.member && f.loaded);
        }
    }
}

RIS_DB_INSTANTIATE_BACKENDS(SetupSwitchesOnBothBackends);

} // namespace
