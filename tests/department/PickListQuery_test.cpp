/*
 * Tests PickListQuery, which rewrites a pick-list SQL text so that each ## marker becomes the
 * single :SearchText parameter, and which can also call a stored procedure with ## among its
 * arguments. The first test checks only the text rewrite: a ## inside a quoted literal is refused
 * with platform::Error, and doubled quotes are treated as part of the literal. The second test
 * runs on each backend. It runs a statement with an extra named parameter and a registered
 * procedure, and checks that the typed text arrives with its apostrophe turned into a backtick.
 */
#include <department/PickListQuery.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using department::PickListQuery;

namespace {

TEST(PickListQueryText, TheSearchTextBecomesOneParameterOutsideQuotedTexts)
{
    const struct {
        const char* sql;
        const char* bound; // empty: refused
    } cases[] = {
        {"SELECT a FROM t WHERE b LIKE ## || '%'",
         "SELECT a FROM t WHERE b LIKE :SearchText || '%'"},
        {"SELECT a FROM t WHERE b = ## OR c = ##",
         "SELECT a FROM t WHERE b = :SearchText OR c = :SearchText"},
        {"SELECT 'it''s' AS a, ## AS b", "SELECT 'it''s' AS a, :SearchText AS b"},
        {"SELECT a FROM t", "SELECT a FROM t"},
        {"SELECT a FROM t WHERE b LIKE '##%'", ""},
        {"SELECT 'x''##' AS a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // A non-empty expected text means the rewrite must succeed and match exactly.
        if (*c.bound)
            EXPECT_EQ(PickListQuery::withSearchParameter(c.sql), QString(c.bound));
        else
            EXPECT_THROW(PickListQuery::withSearchParameter(c.sql), platform::Error);
    }
}

// The list's statements and procedure calls, run once on each backend.
class PickListOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(PickListOnBothBackends, StatementsAndProceduresGetTheStoredSearchText)
{
    // O`Brien is stored with a backtick, so the typed "o'b" below matches only if the search text
    // is converted before binding.
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, "
                   "radiologist) VALUES ('D009', 'O`Brien', 'Sean', 'Y')");
    const auto doctors = PickListQuery::statement(
        "SELECT LastName, DoctorID FROM BUILD_FILE..tbCoDoctor "
        "WHERE LastName LIKE ## || '%' AND radiologist = :Radiologist ORDER BY DoctorID",
        {{"Radiologist", "Y"}});
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {{"o'b", {"D009"}}, {"", {"D001", "D005", "D009"}}, {"v", {"D005"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const db::Recordset rs = doctors.run(conn(), c.typed);
        QStringList codes;
        for (int row = 0; row < rs.rowCount(); ++row)
            codes << rs.textAt(row, 1);
        EXPECT_EQ(codes, c.codes);
    }

    QVariantList received;
    conn().registerProcedure("DEDUVUROZ", "spTest_PickList", 3,
                             [&received](db::Connection&, const QVariantList& arguments) {
                                 received = arguments;
                                 db::Recordset rs(QStringList{"Name", "Code"});
                                 rs.addRow(QVariantList{"ONE", "1"});
                                 return rs;
                             });
    const auto procedure =
        PickListQuery::procedure("DEDUVUROZ", "spTest_PickList", {"CT", "0", "##"});
    EXPECT_EQ(procedure.run(conn(), "o'b").rowCount(), 1);
    EXPECT_EQ(received, QVariantList({"CT", "0", "o`b"}));
}

RIS_DB_INSTANTIATE_BACKENDS(PickListOnBothBackends);

} // namespace
