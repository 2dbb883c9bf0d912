/*
 * Runs db::translateSql over the same source SQL with a SQLite dialect and a PostgreSQL dialect,
 * and compares each output text, the parameter names and the result-column spellings it returns.
 * The helpers resolve names against db::tests::catalog(), so the expected texts depend on the
 * databases and aliases that catalog registers. The cases cover qualified names, parameter
 * numbering, row locks, LIKE, schema DDL, triggers, functions and identifier checking. The last
 * test builds its own db::Catalog to show how registration and aliases feed the translation.
 */
#include <db/SqlText.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

using db::BackendKind;

namespace {

// SQLite dialect with no prefix: a qualified DB..obj becomes one flat identifier, DATABASE__obj,
// using the catalog's upper-case spelling of the database.
const db::Dialect kSqlite{BackendKind::Sqlite, {}};
// The PostgreSQL prefix goes before the lowercased database name to form a schema, so
// DEDUVUROZ..tbFoo becomes t1_deduvuroz.tbFoo, while the object name keeps its case.
const db::Dialect kPostgres{BackendKind::Postgres, QStringLiteral("t1_")};

// Keeps only the translated text. The default mode is a single statement, and the DDL, trigger and
// function tests pass SqlMode::Script instead.
QString onSqlite(const QString& sql, db::SqlMode mode = db::SqlMode::Statement)
{
    return db::translateSql(sql, db::tests::catalog(), kSqlite, mode).sql;
}

// Same as onSqlite but against kPostgres, whose output numbers parameters $n instead of ?n.
QString onPostgres(const QString& sql, db::SqlMode mode = db::SqlMode::Statement)
{
    return db::translateSql(sql, db::tests::catalog(), kPostgres, mode).sql;
}

TEST(SqlText, ResolvesDatabaseObjectNames)
{
    // db..obj and db.dbo.obj are resolved alike, with the database part in any case. An alias such
    // as radiology maps to DEDUVUROZ, and an object alias can also rename the object. A name with
    // an unknown database (Foo..Bar), a table alias or a single dot is copied as written.
    const struct {
        const char* in;
        const char* sqlite;
        const char* postgres;
    } cases[] = {
        {"SELECT * FROM DEDUVUROZ..tbFoo", "SELECT * FROM DEDUVUROZ__tbFoo",
         "SELECT * FROM t1_deduvuroz.tbFoo"},
        {"select * from Deduvuroz.dbo.tbFoo a", "select * from DEDUVUROZ__tbFoo a",
         "select * from t1_deduvuroz.tbFoo a"},
        {"select * from DEDUVUROZ.DBO.tbFoo", "select * from DEDUVUROZ__tbFoo",
         "select * from t1_deduvuroz.tbFoo"},
        {"select x from radiology..tbRisSettings", "select x from DEDUVUROZ__tbRisSettings",
         "select x from t1_deduvuroz.tbRisSettings"},
        {"SELECT * FROM patient_data..tbpatient P JOIN Build_File..tbCoRoom R ON 1=1",
         "SELECT * FROM PATIENT_DATA__tbpatient P JOIN BUILD_FILE__tbCoRoom R ON 1=1",
         "SELECT * FROM t1_patient_data.tbpatient P JOIN t1_build_file.tbCoRoom R ON 1=1"},
        // Object aliases, in any case and under either database name.
        {"select * from radiology..tbradiologyrevenues",
         "select * from DEDUVUROZ__tbDeduvurozRevenues",
         "select * from t1_deduvuroz.tbDeduvurozRevenues"},
        {"select * from Deduvuroz..TBRADIOLOGYREVENUES",
         "select * from DEDUVUROZ__tbDeduvurozRevenues",
         "select * from t1_deduvuroz.tbDeduvurozRevenues"},
        {"select * from Nuclear..tbNucLogBook", "select * from DEDUVUROZ__tbNucLogBook",
         "select * from t1_deduvuroz.tbNucLogBook"},
        // A bracketed object name.
        {"select * from DEDUVUROZ..[tbFoo]", "select * from DEDUVUROZ__tbFoo",
         "select * from t1_deduvuroz.tbFoo"},
        // Functions called in a select list.
        {"Select Deduvuroz.dbo.fn_GetDoctorsName(?) DocName",
         "Select DEDUVUROZ__fn_GetDoctorsName(?1) DocName",
         "Select t1_deduvuroz.fn_GetDoctorsName($1) DocName"},
        // Not names of a database: table aliases, unknown prefixes, a single dot.
        {"select A.HospNum, B.x from Foo..Bar A, Billing.col",
         "select A.HospNum, B.x from Foo..Bar A, Billing.col",
         "select A.HospNum, B.x from Foo..Bar A, Billing.col"},
        // Literals, comments and quoted names are left alone.
        {"select 'DEDUVUROZ..tbFoo' -- DEDUVUROZ..tbFoo\n from DEDUVUROZ..tbFoo /* BILLING..x */",
         "select 'DEDUVUROZ..tbFoo' -- DEDUVUROZ..tbFoo\n from DEDUVUROZ__tbFoo /* BILLING..x */",
         "select 'DEDUVUROZ..tbFoo' -- DEDUVUROZ..tbFoo\n from t1_deduvuroz.tbFoo /* BILLING..x "
         "*/"},
        {"select 'it''s DEDUVUROZ..a' from STATION..tbNurseLogbook",
         "select 'it''s DEDUVUROZ..a' from STATION__tbNurseLogbook",
         "select 'it''s DEDUVUROZ..a' from t1_station.tbNurseLogbook"},
        {"select [Patient Name], \"Hosp #\" from BILLING..tbX",
         "select \"Patient Name\", \"Hosp #\" from BILLING__tbX",
         "select \"patient name\", \"hosp #\" from t1_billing.tbX"},
    };
    for (const auto& c : cases) {
        // Tags any failure with the input, so a mismatch names its row; both backends are checked
        // for every row.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(onSqlite(QString::fromUtf8(c.in)), QString::fromUtf8(c.sqlite));
        EXPECT_EQ(onPostgres(QString::fromUtf8(c.in)), QString::fromUtf8(c.postgres));
    }
}

TEST(SqlText, NumbersParametersInOrderOfFirstUse)
{
    // names lists the parameter names in first-use order, with an empty name for a positional ?.
    // :hosp and @Req are numbered by first appearance, and the later :HOSP reuses number 1, so
    // names match regardless of case and keep their first spelling. Explicit ?2 and ?1 keep their
    // numbers. A ? or :x inside quotes is not a parameter, and a :: cast is not a :name.
    const struct {
        const char* in;
        const char* sqlite;
        const char* postgres;
        QStringList names;
    } cases[] = {
        {"a = ? and b = ?", "a = ?1 and b = ?2", "a = $1 and b = $2", {"", ""}},
        {"a = ?2 and b = ?1", "a = ?2 and b = ?1", "a = $2 and b = $1", {"", ""}},
        {"a = :hosp or b = @Req or c = :HOSP",
         "a = ?1 or b = ?2 or c = ?1",
         "a = $1 or b = $2 or c = $1",
         {"hosp", "Req"}},
        {"a = '?' and b = ':x' and c = ?",
         "a = '?' and b = ':x' and c = ?1",
         "a = '?' and b = ':x' and c = $1",
         {""}},
        {"x::text = ?", "x::text = ?1", "x::text = $1", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Called directly rather than through onSqlite because paramNames is needed as well as the
        // text.
        const auto s = db::translateSql(QString::fromUtf8(c.in), db::tests::catalog(), kSqlite);
        EXPECT_EQ(s.sql, QString::fromUtf8(c.sqlite));
        EXPECT_EQ(s.paramNames, c.names);
        EXPECT_EQ(onPostgres(QString::fromUtf8(c.in)), QString::fromUtf8(c.postgres));
    }
}

TEST(SqlText, RowLocksAreLeftOutOnSqlite)
{
    // SQLite's write transaction holds the whole database; the server locks the rows read.
    const QString sql = QStringLiteral("SELECT N FROM DEDUVUROZ..tbC WHERE K = ? for update");
    // On SQLite only the words for update are dropped and the space before them stays; PostgreSQL
    // keeps the clause.
    EXPECT_EQ(onSqlite(sql), "SELECT N FROM DEDUVUROZ__tbC WHERE K = ?1 ");
    EXPECT_EQ(onPostgres(sql), "SELECT N FROM t1_deduvuroz.tbC WHERE K = $1 for update");
    // Only the pair: a trigger's FOR EACH ROW and a column named For stay.
    EXPECT_EQ(onSqlite("CREATE TRIGGER DEDUVUROZ..trX AFTER UPDATE ON DEDUVUROZ..tbC FOR EACH ROW "
                       "BEGIN SELECT 1; END",
                       db::SqlMode::Script),
              "CREATE TRIGGER DEDUVUROZ__trX AFTER UPDATE ON DEDUVUROZ__tbC FOR EACH ROW "
              "BEGIN SELECT 1; END");
    // The bracketed [For] is turned into a double-quoted name and is not taken for the start of a
    // lock clause.
    EXPECT_EQ(onSqlite("SELECT [For] FROM DEDUVUROZ..tbC"), "SELECT \"For\" FROM DEDUVUROZ__tbC");
}

TEST(SqlText, CheckedIdentifierLetsOnlyPlainNamesIntoAStatement)
{
    // Accepted names come back unchanged. Refused names make checkedIdentifier throw
    // platform::Error with InvalidProcedureCall. The refused rows cover the empty name, a leading
    // digit, a space, a semicolon, a comment mark, dots, quotes, a non-ASCII letter and a name of
    // 64 characters.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"tbDeduvurozCTRequest", true},
        {"_tb1", true},
        {"", false},
        {"1tb", false},
        {"tb Requests", false},
        {"tbX; DROP TABLE tbY", false},
        {"tbX--", false},
        {"DEDUVUROZ..tbX", false},
        {"tb\"X\"", false},
        {"tb\u00e9", false}, // letters beyond ASCII are refused as well
        {"t234567890123456789012345678901234567890123456789012345678901234", false}, // 64
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        if (c.plain) {
            EXPECT_EQ(db::checkedIdentifier(name), name);
            continue;
        }
        try {
            db::checkedIdentifier(name);
            // Reached only when no exception escaped checkedIdentifier, which for these rows means
            // a refused name was let through.
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), platform::errnum::InvalidProcedureCall);
        }
    }
}

TEST(SqlText, LikeIgnoresCaseOnPostgres)
{
    // On PostgreSQL both LIKE and NOT LIKE become ILIKE, so matching ignores case there too;
    // SQLite keeps like unchanged.
    EXPECT_EQ(onPostgres("where LastName like ? and x NOT LIKE 'a%'"),
              "where LastName ILIKE $1 and x NOT ILIKE 'a%'");
    EXPECT_EQ(onSqlite("where LastName like ?"), "where LastName like ?1");
}

TEST(SqlText, TranslatesSchemaTypesAndNames)
{
    // One Script-mode text holds a table, a unique index, an ALTER TABLE and a view, so each
    // statement after a semicolon is translated too.
    const QString ddl = QStringLiteral(
        "CREATE TABLE DEDUVUROZ..tbFoo (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOCASE "
        "NOT NULL, Code TEXT, Date DATETIME, Amount MONEY, Rate REAL, Photo BLOB, Active BIT, "
        "Qty INTEGER DEFAULT 0, Born DATE, Note VARCHAR(20), UNIQUE (Name, Code));\n"
        "CREATE UNIQUE INDEX DEDUVUROZ..ixFoo ON DEDUVUROZ..tbFoo (Code);\n"
        "ALTER TABLE DEDUVUROZ..tbFoo ADD COLUMN Extra TEXT NOCASE;\n"
        "CREATE VIEW DEDUVUROZ..vFoo AS SELECT CAST(Qty AS REAL) AS Real, Date FROM "
        "DEDUVUROZ..tbFoo;");
    // On SQLite, TEXT NOCASE gains COLLATE, MONEY becomes NUMERIC and BIT becomes INTEGER. Other
    // types, the column named Date and the alias Real stay as written.
    EXPECT_EQ(
        onSqlite(ddl, db::SqlMode::Script),
        "CREATE TABLE DEDUVUROZ__tbFoo (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE "
        "NOCASE NOT NULL, Code TEXT, Date DATETIME, Amount NUMERIC, Rate REAL, Photo BLOB, "
        "Active INTEGER, Qty INTEGER DEFAULT 0, Born DATE, Note VARCHAR(20), UNIQUE (Name, "
        "Code));\n"
        "CREATE UNIQUE INDEX DEDUVUROZ__ixFoo ON DEDUVUROZ__tbFoo (Code);\n"
        "ALTER TABLE DEDUVUROZ__tbFoo ADD COLUMN Extra TEXT COLLATE NOCASE;\n"
        "CREATE VIEW DEDUVUROZ__vFoo AS SELECT CAST(Qty AS REAL) AS Real, Date FROM "
        "DEDUVUROZ__tbFoo;");
    // On PostgreSQL an AUTOINCREMENT key becomes a bigint identity, TEXT NOCASE becomes citext,
    // DATETIME becomes timestamp(3), MONEY becomes numeric(19,4), REAL becomes double precision
    // (also inside CAST), BLOB becomes bytea, and INTEGER and BIT become bigint. Types change only
    // where a type stands, so the columns Date and Real keep their names. The index name loses its
    // qualification while the table it indexes keeps its own.
    EXPECT_EQ(onPostgres(ddl, db::SqlMode::Script),
              "CREATE TABLE t1_deduvuroz.tbFoo (ID bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY "
              "KEY, Name citext NOT NULL, Code TEXT, Date timestamp(3), Amount numeric(19,4), Rate "
              "double precision, Photo bytea, Active bigint, Qty bigint DEFAULT 0, Born date, Note "
              "VARCHAR(20), UNIQUE (Name, Code));\n"
              "CREATE UNIQUE INDEX ixFoo ON t1_deduvuroz.tbFoo (Code);\n"
              "ALTER TABLE t1_deduvuroz.tbFoo ADD COLUMN Extra citext;\n"
              "CREATE VIEW t1_deduvuroz.vFoo AS SELECT CAST(Qty AS double precision) AS Real, Date "
              "FROM t1_deduvuroz.tbFoo;");
}

TEST(SqlText, TriggerNamesLiveBesideTheirTable)
{
    const QString trigger = QStringLiteral(
        "CREATE TRIGGER DEDUVUROZ..trXRResult INSTEAD OF UPDATE ON DEDUVUROZ..tbXRResult "
        "BEGIN UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = NEW.isReleased; END");
    // On SQLite the trigger name is flattened like any other object; NEW.isReleased has one dot
    // and stays.
    EXPECT_EQ(onSqlite(trigger, db::SqlMode::Script),
              "CREATE TRIGGER DEDUVUROZ__trXRResult INSTEAD OF UPDATE ON DEDUVUROZ__tbXRResult "
              "BEGIN UPDATE DEDUVUROZ__tbDeduvurozResults SET isReleased = NEW.isReleased; END");
    // On PostgreSQL the trigger name is written without a schema, while the table and the EXECUTE
    // FUNCTION target are qualified.
    EXPECT_EQ(onPostgres("CREATE TRIGGER DEDUVUROZ..trX INSTEAD OF UPDATE ON DEDUVUROZ..vX FOR "
                         "EACH ROW EXECUTE FUNCTION DEDUVUROZ..fnX()",
                         db::SqlMode::Script),
              "CREATE TRIGGER trX INSTEAD OF UPDATE ON t1_deduvuroz.vX FOR EACH ROW EXECUTE "
              "FUNCTION t1_deduvuroz.fnX()");
}

TEST(SqlText, TranslatesFunctionDefinitions)
{
    const QString body =
        QStringLiteral("CREATE FUNCTION DEDUVUROZ..fnX(a text) RETURNS text AS $$ SELECT Name FROM "
                       "DEDUVUROZ..tbFoo WHERE Code = a $$ LANGUAGE sql");
    // The $$-quoted body is still translated, with its table qualified, unlike a single-quoted
    // literal. Lowercase text is written as TEXT in both the parameter and the return type.
    EXPECT_EQ(onPostgres(body, db::SqlMode::Script),
              "CREATE FUNCTION t1_deduvuroz.fnX(a TEXT) RETURNS TEXT AS $$ SELECT Name FROM "
              "t1_deduvuroz.tbFoo WHERE Code = a $$ LANGUAGE sql");
}

TEST(SqlText, FunctionParametersTakeNeutralTypes)
{
    // Parameter and return types follow the column mapping (citext, bigint, timestamp(3)). The
    // BEGIN ATOMIC body keeps max(a, b) and the unqualified x as written.
    EXPECT_EQ(onPostgres("CREATE OR REPLACE FUNCTION DEDUVUROZ..fnY(code TEXT NOCASE, n INTEGER) "
                         "RETURNS DATETIME LANGUAGE sql BEGIN ATOMIC SELECT max(a, b) FROM x; END",
                         db::SqlMode::Script),
              "CREATE OR REPLACE FUNCTION t1_deduvuroz.fnY(code citext, n bigint) RETURNS "
              "timestamp(3) LANGUAGE sql BEGIN ATOMIC SELECT max(a, b) FROM x; END");
}

TEST(SqlText, RecordsWrittenSpellingsForResultColumns)
{
    const auto t =
        db::translateSql(QStringLiteral("SELECT HospNum, [Patient Name] FROM DEDUVUROZ..tbX"),
                         db::tests::catalog(), kPostgres);
    // spellings maps each result column's lowercased name to its spelling in the query, a
    // bracketed name with a space included, so the written form can be recovered from the
    // lowercased key.
    EXPECT_EQ(t.spellings.value("hospnum"), "HospNum");
    EXPECT_EQ(t.spellings.value("patient name"), "Patient Name");
}

TEST(Catalog, RegistersDatabasesAndAliases)
{
    // A fresh Catalog knows no database and no default.
    db::Catalog c;
    EXPECT_TRUE(c.databases().isEmpty()); // the layer knows no database of its own
    EXPECT_TRUE(c.defaultDatabase().isEmpty());
    c.addDatabase("DEDUVUROZ");
    c.addDatabase("PATIENT_DATA");
    // Registration ignores case, so the later lowercase spelling adds nothing and lookups return
    // PATIENT_DATA.
    c.addDatabase("patient_data"); // known already: kept once, in its first spelling
    c.addDatabaseAlias("radiology", "DEDUVUROZ");
    // The default given in lowercase is stored in the registered spelling, as defaultDatabase
    // shows below.
    c.setDefaultDatabase("deduvuroz");
    EXPECT_EQ(c.databases(), QStringList({"DEDUVUROZ", "PATIENT_DATA"}));
    EXPECT_EQ(c.database(u"Patient_data"), "PATIENT_DATA");
    EXPECT_EQ(c.database(u"RADIOLOGY"), "DEDUVUROZ");
    EXPECT_EQ(c.defaultDatabase(), "DEDUVUROZ");
    // An unregistered name gives a result that tests false, so callers can tell it from a known
    // database.
    EXPECT_FALSE(c.database(u"master"));
    c.addDatabase("ARCHIVE");
    // Maps ARCHIVE..tbOld, in any case, to DEDUVUROZ..tbNew; ARCHIVE..tbKeep has no alias and
    // keeps its own database.
    c.addObjectAlias("ARCHIVE", "tbOld", "DEDUVUROZ", "tbNew");
    EXPECT_EQ(db::translateSql("select * from archive..TBOLD, archive..tbKeep", c, kSqlite).sql,
              "select * from DEDUVUROZ__tbNew, ARCHIVE__tbKeep");
}

} // namespace
