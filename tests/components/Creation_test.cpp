/*
 * Checks the connection steps of five database-backed components against a full hospital database,
 * a closed connection, an in-memory database given no schema, and a database lacking one table, by
 * walking the shared kSteps table. Each entry pairs a step with the table it needs, so every test
 * runs the same list. The registry tests check that each component class is created from its class
 * identifier, case-insensitively, and that an unregistered factory or one of the wrong class
 * raises platform::Error. They also check that library names differ. A parameterized suite repeats
 * the steps on each backend and checks the second log-in.
 */
#include <components/DiagnosisCodeComponent.h>
#include <components/ExternalResultWindow.h>
#include <components/InventoryComponent.h>
#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <components/PatientIndexComponent.h>
#include <components/Registry.h>
#include <components/SecondLoginComponent.h>
#include <components/StockCardComponent.h>
#include <components/SupplyListComponent.h>
#include <components/UserComponent.h>
#include <components/VantorComponent.h>
#include <hospital/Catalog.h>
#include <support/hospital/HospitalBackendTest.h>
#include <support/hospital/HospitalFixture.h>

#include <gtest/gtest.h>

#include <functional>

using namespace components;

namespace {

// What each component's connection step answers on a connection.
struct ConnectionStep {
    const char* name;
    std::function<bool(db::Connection&)> connects;
    // The lacking-table test drops this name, so only this step should fail there.
    QString table; // one table the step needs
};

// Turns a thrown platform::Error into false, so steps that refuse by throwing can be compared with
// steps that return a bool. Any other exception still leaves the lambda.
bool throwsNot(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

// The supply list, stock card and patient index steps report through their own bool. The look-up
// and picker steps refuse by throwing, so their lambdas convert through throwsNot and also check
// that the stored connection is set exactly when no throw happened.
const ConnectionStep kSteps[] = {
    {"supply list", [](db::Connection& c) { return SupplyListComponent().InitConnection(c); },
     "INVENTORY..tbinvent"},
    {"stock card", [](db::Connection& c) { return StockCardComponent().InitConnect(c); },
     "INVENTORY..tbInvStockCard"},
    {"patient index",
     [](db::Connection& c) { return PatientIndexComponent().InitConnection(c, ""); },
     "PATIENT_DATA..tbPatient"},
    {"look-up",
     [](db::Connection& c) {
         LookupComponent lookup;
         // Must come before setInitConnection; LookupAndPickerNeedTheirClassesFirst shows that the
         // call throws without it.
         lookup.Initialize_Classes();
         const bool connected = throwsNot([&] { lookup.setInitConnection(c); });
         EXPECT_EQ(lookup.InitConnection() != nullptr, connected);
         return connected;
     },
     "DEDUVUROZ..tbRadInterpretations"},
    {"code picker",
     [](db::Connection& c) {
         MasterFilePicker picker;
         // Same order rule as the look-up: classes first, then the connection.
         picker.Initialize_Classes();
         const bool connected = throwsNot([&] { picker.setConnection(c); });
         EXPECT_EQ(picker.Connection() != nullptr, connected);
         return connected;
     },
     "BUILD_FILE..tbCoCTExam"},
};

class ComponentConnectionTest : public hospital::tests::SchemaFixture {};

TEST_F(ComponentConnectionTest, EachConnectsToAHospitalDatabase)
{
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.connects(conn));
    }
}

TEST_F(ComponentConnectionTest, EachRefusesAClosedConnection)
{
    // The fixture's own connection is closed once, so every step sees the same closed handle.
    conn.Close();
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_FALSE(step.connects(conn));
    }
}

TEST_F(ComponentConnectionTest, EachRefusesADatabaseWithoutItsTables)
{
    db::Connection empty;
    // Registered with the hospital catalog but never given the schema, so none of the steps'
    // tables exist.
    hospital::registerCatalog(empty);
    empty.Open(db::ConnectionInfo::memory());
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_FALSE(step.connects(empty));
    }
}

TEST_F(ComponentConnectionTest, EachRefusesADatabaseThatLacksOneOfItsTables)
{
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        // A fresh database on each pass, so only the current step's table is missing and earlier
        // drops do not carry over.
        db::Connection partial;
        hospital::tests::openHospitalDatabase(partial);
        partial.execute("DROP TABLE " + step.table);
        EXPECT_FALSE(step.connects(partial));
    }
}

TEST_F(ComponentConnectionTest, LookupAndPickerNeedTheirClassesFirst)
{
    LookupComponent lookup;
    EXPECT_THROW(lookup.setInitConnection(conn), platform::Error);
    MasterFilePicker picker;
    EXPECT_THROW(picker.setConnection(conn), platform::Error);
}

TEST(ComponentRegistryTest, EveryComponentIsCreatedByItsClassIdentifier)
{
    EXPECT_NE(Registry::create<UserComponent>(), nullptr);
    EXPECT_NE(Registry::create<SecondLoginComponent>(), nullptr);
    EXPECT_NE(Registry::create<SupplyListComponent>(), nullptr);
    EXPECT_NE(Registry::create<StockCardComponent>(), nullptr);
    EXPECT_NE(Registry::create<LookupComponent>(), nullptr);
    EXPECT_NE(Registry::create<DiagnosisCodeComponent>(), nullptr);
    EXPECT_NE(Registry::create<PatientIndexComponent>(), nullptr);
    EXPECT_NE(Registry::create<MasterFilePicker>(), nullptr);
    EXPECT_NE(Registry::create<ExternalResultWindow>(), nullptr);
    EXPECT_NE(Registry::create<InventoryComponent>(), nullptr);
    EXPECT_NE(Registry::create<VantorComponent>(), nullptr);
    // Identifiers compare without regard to case.
    EXPECT_NE(Registry::createObject(StockCardComponent::classId().toUpper()), nullptr);
}

TEST(ComponentRegistryTest, AnUnregisteredComponentFailsWithItsLibraryName)
{
    {
        // The identifier is unregistered only inside this block; the create after the closing
        // brace succeeds again.
        ScopedUnregistration gone(SupplyListComponent::classId());
        EXPECT_FALSE(Registry::has(SupplyListComponent::classId()));
        try {
            Registry::create<SupplyListComponent>();
            ADD_FAILURE() << "created";
        } catch (const platform::Error& e) {
            // The error carries errCannotCreate and names the component's library as its source.
            EXPECT_EQ(e.Number(), errCannotCreate);
            EXPECT_EQ(e.Source(), SupplyListComponent::libraryName());
        }
        // Removing one identifier leaves the other components creatable.
        EXPECT_NE(Registry::create<StockCardComponent>(), nullptr);
    }
    EXPECT_NE(Registry::create<SupplyListComponent>(), nullptr);
}

TEST(ComponentRegistryTest, AFactoryOfTheWrongClassIsRefused)
{
    // Registers a factory under LookupComponent's identifier that yields a DiagnosisCodeComponent.
    // create<LookupComponent> must refuse the mismatched object, and restoreDefaults puts the real
    // factory back for the tests that follow.
    Registry::add(LookupComponent::classId(), "other",
                  [] { return std::unique_ptr<Component>(new DiagnosisCodeComponent); });
    EXPECT_THROW(Registry::create<LookupComponent>(), platform::Error);
    Registry::restoreDefaults();
    EXPECT_NE(Registry::create<LookupComponent>(), nullptr);
}

TEST(ComponentRegistryTest, LibraryNamesAreDistinct)
{
    const QStringList names = {
        UserComponent::libraryName(),         SecondLoginComponent::libraryName(),
        SupplyListComponent::libraryName(),   StockCardComponent::libraryName(),
        LookupComponent::libraryName(),       DiagnosisCodeComponent::libraryName(),
        PatientIndexComponent::libraryName(), MasterFilePicker::libraryName(),
        ExternalResultWindow::libraryName(),  InventoryComponent::libraryName(),
        VantorComponent::libraryName()};
    // The set collapses duplicates, so equal sizes mean all eleven library names are distinct.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

} // namespace

namespace {

class ComponentsOnBothBackends : public hospital::tests::HospitalBackendTest {};

TEST_P(ComponentsOnBothBackends,
       ConnectionStepsAcceptAHospitalDatabaseAndLeaveItUsableAfterARefusal)
{
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.connects(conn));
    }
    conn.execute("DROP VIEW IF EXISTS DEDUVUROZ..vwRadioSupplyIssues"); // it reads the table
    // With the dependent view already gone, dropping only the stock card table makes just that
    // component refuse.
    conn.execute("DROP TABLE INVENTORY..tbInvStockCard");
    EXPECT_FALSE(StockCardComponent().InitConnect(conn));
    // A refused read must not leave the connection in a failed state on the server.
    EXPECT_GT(conn.query("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain").integer(0), 0);
    // A different step on the same connection still succeeds after the refusal.
    EXPECT_TRUE(SupplyListComponent().InitConnection(conn));
}

TEST_P(ComponentsOnBothBackends, SecondLogInChecksCodeAndPassword)
{
    SecondLoginComponent second;
    second.setConnection(conn);
    // nullopt means accepted. The code is stored upper-cased ("tec001" becomes "TEC001"), so the
    // code ignores case, while "TECH" against "tech" is refused: the password's case matters.
    EXPECT_EQ(second.verify("tec001", "tech"), std::nullopt);
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(second.employeecode, "TEC001");
    EXPECT_EQ(second.verify("TEC001", "TECH"), SecondLoginComponent::kRefusal);
}

// Instantiates the suite once for each backend the macro lists.
RIS_DB_INSTANTIATE_BACKENDS(ComponentsOnBothBackends);

} // namespace
