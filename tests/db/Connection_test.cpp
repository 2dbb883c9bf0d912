/*
 * Tests the database layer's Connection, Recordset and Statement on each backend that BackendTest
 * provides, plus the helpers for stored text and dates. Each TEST_P starts from an open connection
 * with a tbPatient table and checks one behaviour: how values bind and read back, how Null reads,
 * bulk rows, case-blind text, column names, questions to the catalogue, the cursor, error
 * reporting, reused statements and the clock. Checks that only hold on the PostgreSQL server are
 * gated by kind(). The two plain TESTs at the end need no connection.
 */
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/SqlText.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

namespace {

using db::tests::BackendTest;

class ConnectionTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // If the base SetUp failed fatally there is no usable connection, so the table is not
        // created and gtest skips the test body.
        if (HasFatalFailure())
            return;
        // HospNum and LastName compare without regard to case; Remarks is plain TEXT, which the
        // last check of TextComparesWithoutRegardToCase reaches through an expression.
        conn.executeScript(QStringLiteral(
            "CREATE TABLE DEDUVUROZ..tbPatient (HospNum TEXT NOCASE, LastName TEXT NOCASE, "
            "Age INTEGER, Amount MONEY, Rate REAL, Born DATETIME, Photo BLOB, Remarks TEXT)"));
    }
};

TEST_P(ConnectionTest, BoundTextIsStoredAsTextWhateverItHolds)
{
    // Quotes, an injected statement, placeholder signs and a table name must all come back as
    // literal text; the last entry is a null QString.
    const QStringList values = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); DELETE FROM DEDUVUROZ..tbPatient; --"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("?1 :name @x"),
        QStringLiteral("DEDUVUROZ..tbPatient"),
        QStringLiteral("Peña Ñ 日本"),
        QString(),
    };
    for (int i = 0; i < values.size(); ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, LastName) VALUES (?, ?)",
                     {QString::number(i), values[i]});
    // The database part is written in another case and still reaches the table. Age is Null in
    // every row, so the order falls to HospNum, whose single digits 0 to 6 keep the rows in the
    // order of values.
    const db::Recordset rs =
        conn.query("SELECT HospNum, LastName FROM Deduvuroz..tbPatient ORDER BY Age, HospNum");
    ASSERT_EQ(rs.RecordCount(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        // A null QString binds as empty text rather than SQL Null, so its cell reads empty and the
        // next check finds it not Null.
        EXPECT_EQ(rs.at(i, 1).toString(), values[i].isNull() ? QString() : values[i]);
        EXPECT_FALSE(rs.at(i, 1).isNull());
    }
}

TEST_P(ConnectionTest, NullReadsAsEmptyTextOrZero)
{
    // Only HospNum is given, so every other column is Null; each typed getter must then give its
    // empty value rather than throw.
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES (?)", {QStringLiteral("1")});
    const db::Recordset rs =
        conn.query("SELECT LastName, Age, Amount, Born, Photo FROM DEDUVUROZ..tbPatient");
    ASSERT_FALSE(rs.Eof());
    for (const char* column : {"LastName", "Age", "Amount", "Born", "Photo"}) {
        SCOPED_TRACE(column);
        const QString name = QString::fromLatin1(column);
        EXPECT_TRUE(rs.isNull(name));
        EXPECT_EQ(rs.text(name), QString());
        EXPECT_EQ(rs.number(name), 0);
        EXPECT_EQ(rs.integer(name), 0);
        EXPECT_FALSE(rs.dateTime(name).isValid());
        EXPECT_TRUE(rs.bytes(name).isEmpty());
    }
}

TEST_P(ConnectionTest, ValuesRoundTripWithTheirTypes)
{
    const QDateTime born(QDate(1990, 12, 31), QTime(23, 59, 58, 125));
    const QByteArray photo("\x00\x01\xff'\"\\x", 8);
    // The named placeholders are filled in the order they appear, and a Boolean goes into the text
    // column Remarks.
    conn.execute(
        "INSERT INTO DEDUVUROZ..tbPatient (HospNum, Age, Amount, Rate, Born, Photo, Remarks) "
        "VALUES (:h, :age, :amount, :rate, :born, :photo, :remarks)",
        {QStringLiteral("H1"), 42, 1234.5, 0.125, born, photo, true});
    const db::Recordset rs =
        conn.query("SELECT * FROM DEDUVUROZ..tbPatient WHERE HospNum = ?", {QStringLiteral("h1")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.integer(u"age"), 42);
    EXPECT_EQ(rs.text(u"AGE"), "42");
    EXPECT_DOUBLE_EQ(rs.number(u"Amount"), 1234.5);
    EXPECT_EQ(rs.text(u"Amount"), "1234.5");
    EXPECT_DOUBLE_EQ(rs.number(u"Rate"), 0.125);
    EXPECT_EQ(rs.value(u"Born").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs.dateTime(u"Born"), born);
    // A date read as text uses the stored form with milliseconds.
    EXPECT_EQ(rs.text(u"Born"), "1990-12-31 23:59:58.125");
    EXPECT_EQ(rs.bytes(u"Photo"), photo);
    EXPECT_EQ(rs.text(u"Remarks"), "1"); // a Boolean is stored as 1
}

// Rows added in bulk (a COPY on the server) read back as the same rows added one by one would:
// text with the characters COPY's text form escapes, Null, numbers, dates and bytes.
TEST_P(ConnectionTest, RowsAddedInBulkReadBackAsWritten)
{
    const QDateTime born(QDate(1990, 12, 31), QTime(23, 59, 58, 125));
    const QByteArray photo("\x00\x01\xff'\"\\\t\n", 8);
    // Each text holds something the bulk form must escape or could misread: a tab, line ends, a
    // backslash, backslash-N (COPY's Null marker), backslash-dot (its end-of-data line), the empty
    // text, and a lone N that must stay text.
    const QStringList texts = {
        "tab\there", "line\nbreak\r\n", "back\\slash \\N", "\\.", "Peña Ñ 日本", "O'Brien", "",
        "N"};
    QList<QVariantList> rows;
    // Even rows leave Remarks Null and odd rows store true, so the check below expects Null at
    // exactly the even positions.
    for (int i = 0; i < texts.size(); ++i)
        rows << QVariantList{QString::number(i),
                             texts[i],
                             i,
                             1234.5 + i,
                             0.125,
                             born.addDays(i),
                             photo,
                             i % 2 == 0 ? QVariant() : QVariant(true)};
    // The last row is Null in every column but HospNum; its Null Age keeps it out of the ordered
    // read, and it is checked on its own afterwards.
    rows << QVariantList{"null",     QVariant(), QVariant(), QVariant(),
                         QVariant(), QVariant(), QVariant(), QVariant()};
    conn.insertRows("DEDUVUROZ..tbPatient",
                    {"HospNum", "LastName", "Age", "Amount", "Rate", "Born", "Photo", "Remarks"},
                    rows);

    const db::Recordset rs = conn.query("SELECT HospNum, LastName, Age, Amount, Rate, Born, "
                                        "Photo, Remarks FROM DEDUVUROZ..tbPatient "
                                        "WHERE Age IS NOT NULL ORDER BY Age");
    ASSERT_EQ(rs.RecordCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(rs.at(i, 1).toString(), texts[i]);
        EXPECT_EQ(rs.at(i, 2).toLongLong(), i);
        EXPECT_DOUBLE_EQ(rs.at(i, 3).toDouble(), 1234.5 + i);
        EXPECT_DOUBLE_EQ(rs.at(i, 4).toDouble(), 0.125);
        // The date cell is converted with toDateTime before comparing, so the check does not
        // depend on the form the backend returns it in.
        EXPECT_EQ(db::Recordset::toDateTime(rs.at(i, 5)), born.addDays(i));
        EXPECT_EQ(rs.at(i, 6).toByteArray(), photo);
        EXPECT_EQ(rs.isNullAt(i, 7), i % 2 == 0);
    }
    const db::Recordset empty =
        conn.query("SELECT * FROM DEDUVUROZ..tbPatient WHERE HospNum = 'null'");
    ASSERT_EQ(empty.RecordCount(), 1);
    for (const char* column : {"LastName", "Age", "Amount", "Rate", "Born", "Photo", "Remarks"})
        EXPECT_TRUE(empty.isNull(QString::fromLatin1(column))) << column;
}

// A bulk of rows that fails (a value the column cannot hold) adds none of its rows and fails
// the transaction it runs in, as a failed statement does; the connection goes on working.
TEST_P(ConnectionTest, ABulkOfRowsThatFailsAddsNothing)
{
    // The primary key makes the second B in the bulk a duplicate.
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbKeyed (Code TEXT NOCASE NOT NULL PRIMARY KEY)");
    {
        db::Transaction tx(conn);
        conn.execute("INSERT INTO DEDUVUROZ..tbKeyed (Code) VALUES ('A')");
        // The bulk fails at its third row; B and C must not remain, and A, added earlier in the
        // same transaction, is lost with them once the commit fails.
        EXPECT_THROW(conn.insertRows("DEDUVUROZ..tbKeyed", {"Code"}, {{"B"}, {"C"}, {"B"}}),
                     platform::Error);
        EXPECT_FALSE(conn.Errors().isEmpty());
        // A transaction that held a failed bulk cannot commit, just as with a failed statement.
        EXPECT_THROW(tx.commit(), platform::Error);
    }
    // The count is zero: neither A nor any bulk row survived.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbKeyed").integer(0), 0);
    // The same connection accepts a new bulk once the failed transaction is over.
    conn.insertRows("DEDUVUROZ..tbKeyed", {"Code"}, {{"D"}, {"E"}});
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbKeyed").integer(0), 2);
}

TEST_P(ConnectionTest, DatesCompareAsDates)
{
    const QDate day(2024, 1, 31);
    // Three times on one day, the last of them 10 ms before midnight, plus one row at the next
    // midnight; HospNum holds each time as text.
    for (const QTime& t : {QTime(0, 0), QTime(8, 30), QTime(23, 59, 59, 990)})
        conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, Born) VALUES (?, ?)",
                     {t.toString(), QDateTime(day, t)});
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, Born) VALUES ('next', ?)",
                 {QDateTime(day.addDays(1), QTime(0, 0))});
    const auto count = [&](const QString& where, const QVariantList& params) {
        return conn.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbPatient WHERE " + where, params)
            .integer(0);
    };
    // Worked counts: BETWEEN ending at 23:59:59.999 takes the three rows of the day but not the
    // next midnight; a bare QDate acts as that day's midnight, so >= day and < next day also gives
    // 3; only 08:30 equals 08:30; after 23:59:59.989 come 23:59:59.990 and the next midnight,
    // giving 2, which needs the milliseconds kept.
    EXPECT_EQ(count("Born BETWEEN ? AND ?", {day, QDateTime(day, QTime(23, 59, 59, 999))}), 3);
    EXPECT_EQ(count("Born >= ? AND Born < ?", {day, day.addDays(1)}), 3);
    EXPECT_EQ(count("Born = ?", {QDateTime(day, QTime(8, 30))}), 1);
    EXPECT_EQ(count("Born > ?", {QDateTime(day, QTime(23, 59, 59, 989))}), 2);
    // MAX over the column must read back as a date, the next day's midnight.
    const db::Recordset latest = conn.query("SELECT MAX(Born) AS Last FROM DEDUVUROZ..tbPatient");
    EXPECT_EQ(latest.dateTime(u"Last"), QDateTime(day.addDays(1), QTime(0, 0)));
}

TEST_P(ConnectionTest, TextComparesWithoutRegardToCase)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, LastName, Remarks) VALUES (?, ?, ?)",
                 {QStringLiteral("a1"), QStringLiteral("Dela Cruz"), QStringLiteral("Exact")});
    EXPECT_EQ(conn.query("SELECT HospNum FROM DEDUVUROZ..tbPatient WHERE LastName = ?",
                         {QStringLiteral("DELA CRUZ")})
                  .RecordCount(),
              1);
    // The IN list matches a1 through A1.
    EXPECT_EQ(conn.query("SELECT HospNum FROM DEDUVUROZ..tbPatient WHERE HospNum IN ('A1', 'B2')")
                  .RecordCount(),
              1);
    EXPECT_EQ(conn.query("SELECT HospNum FROM DEDUVUROZ..tbPatient WHERE LastName LIKE ?",
                         {QStringLiteral("dela%")})
                  .RecordCount(),
              1);
    // Remarks lacks NOCASE, yet the LIKE on the concatenated expression still matches Exact with
    // %XAC%, so LIKE ignores case here too.
    EXPECT_EQ(conn.query("SELECT HospNum FROM DEDUVUROZ..tbPatient WHERE Remarks || '' LIKE ?",
                         {QStringLiteral("%XAC%")})
                  .RecordCount(),
              1);
}

TEST_P(ConnectionTest, ColumnsKeepTheirWrittenNamesAndOrder)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, LastName) VALUES ('1', 'A')");
    // An alias in brackets keeps its space, and HospNum appears twice in the result, once under
    // another name.
    const db::Recordset rs = conn.query("SELECT LastName, HospNum AS [Hosp #], Age AS PatientAge, "
                                        "HospNum FROM DEDUVUROZ..tbPatient");
    EXPECT_EQ(rs.columnNames(), QStringList({"LastName", "Hosp #", "PatientAge", "HospNum"}));
    // Lookups by name ignore case and give a zero-based index; an unknown name gives -1 rather
    // than throwing.
    EXPECT_EQ(rs.columnIndex(u"hosp #"), 1);
    EXPECT_EQ(rs.columnIndex(u"PATIENTAGE"), 2);
    EXPECT_EQ(rs.text(3), "1");
    EXPECT_EQ(rs.columnIndex(u"missing"), -1);
}

TEST_P(ConnectionTest, AllColumnsKeepTheSchemaSpelling)
{
    const QString schema = QStringLiteral("CREATE TABLE DEDUVUROZ..tbSpelt (ReqNum TEXT NOCASE, "
                                          "[Patient Name] TEXT, isReleased INTEGER)");
    const QStringList written = {"ReqNum", "Patient Name", "isReleased"};
    // Both connections open the same shared database; the creator runs the script, while the
    // reader only ever sees the script's text.
    const db::ConnectionInfo shared = database().sharedInfo();
    db::Connection creator, reader;
    creator.setCatalog(db::tests::catalog());
    reader.setCatalog(db::tests::catalog());
    creator.Open(shared);
    creator.executeScript(schema);
    EXPECT_EQ(creator.query("SELECT * FROM DEDUVUROZ..tbSpelt").columnNames(), written);
    // Another workstation, whose database already exists, learns the schema's spelling.
    reader.Open(shared);
    // The reader never ran the script; learnSpellings is given the same text so that its SELECT *
    // reports the names as written.
    reader.learnSpellings(schema);
    EXPECT_EQ(reader.query("SELECT * FROM DEDUVUROZ..tbSpelt").columnNames(), written);
}

// Whether an object or column exists is asked of the database's own catalogue, through the
// names statements use; a name the catalogue cannot place, or a closed connection, is an error
// and never the answer "missing".
TEST_P(ConnectionTest, ObjectsAndColumnsAreAskedOfTheCatalogue)
{
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbHas (HospNum TEXT NOCASE, [Patient Name] TEXT);"
                       "CREATE VIEW DEDUVUROZ..vwHas AS SELECT HospNum FROM DEDUVUROZ..tbHas");
    // BILLING..tbHasToo becomes another name for DEDUVUROZ..tbHas, so questions about it are
    // answered from the real table.
    conn.addObjectAlias("BILLING", "tbHasToo", "DEDUVUROZ", "tbHas");
    // The names differ in case, alias or database part; a bracketed column is found, a column the
    // view does not select is missing, and a column of a missing table is simply missing.
    const struct {
        const char* name;
        const char* column; // empty: ask for the object
        bool exists;
    } cases[] = {
        {"DEDUVUROZ..tbHas", "", true},
        {"deduvuroz..TBHAS", "", true},
        {"Radiology.dbo.tbHas", "", true},
        {"DEDUVUROZ..vwHas", "", true},
        {"BILLING..tbHasToo", "", true},
        {"PATIENT_DATA..tbHas", "", false},
        {"DEDUVUROZ..tbMissing", "", false},
        {"DEDUVUROZ..tbHas", "hospnum", true},
        {"DEDUVUROZ..tbHas", "[Patient Name]", true},
        {"DEDUVUROZ..tbHas", "Age", false},
        {"DEDUVUROZ..vwHas", "HospNum", true},
        {"DEDUVUROZ..vwHas", "Patient Name", false},
        {"DEDUVUROZ..tbMissing", "HospNum", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.column);
        const QString column = QString::fromUtf8(c.column);
        EXPECT_EQ(column.isEmpty() ? conn.hasObject(c.name) : conn.hasColumn(c.name, column),
                  c.exists);
    }
    // Names the catalogue cannot place throw rather than answer false: one in master and one with
    // no database part.
    for (const char* name : {"master..tbHas", "tbHas"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(conn.hasObject(name), platform::Error);
    }
    conn.Close();
    EXPECT_THROW(conn.hasObject("DEDUVUROZ..tbHas"), platform::Error);
}

// The check that several tables are there reads the database's tables once a connection,
// however many tables and checks follow; a table made since by a statement is found all the
// same, a missing one is missing, and a script that may make tables is followed by a new read.
TEST_P(ConnectionTest, TablesAreCheckedTogetherOnceAConnection)
{
    conn.executeScript(
        "CREATE TABLE DEDUVUROZ..tbOne (A TEXT); CREATE TABLE BILLING..tbTwo (B TEXT)");
    // roundTrips counts exchanges with the server from here on, to measure how many the table
    // checks need.
    const quint64 before = conn.roundTrips();
    // The names mix case and databases, and an empty list counts as there; only a name absent from
    // the read makes a check false.
    const struct {
        QStringList names;
        bool there;
    } cases[] = {
        {{"DEDUVUROZ..tbOne", "billing..TBTWO", "DEDUVUROZ..tbPatient"}, true},
        {{"DEDUVUROZ..tbOne"}, true},
        {{}, true},
        {{"DEDUVUROZ..tbOne", "DEDUVUROZ..tbMissing"}, false},
        {{"PATIENT_DATA..tbOne"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(' ').toStdString());
        EXPECT_EQ(conn.hasObjects(c.names), c.there);
    }
    // The read of the tables, and one question for each missing name.
    if (kind() == db::BackendKind::Postgres) {
        // Worked count: one read of the tables, then one question each for tbMissing and
        // PATIENT_DATA..tbOne, the two names the read did not hold, making 3. The other backends
        // are not counted.
        EXPECT_EQ(conn.roundTrips() - before, 3u);
    }

    // A table made by a single statement after the read is still found, and a dropped one is
    // reported missing.
    conn.execute("CREATE TABLE DEDUVUROZ..tbThree (C TEXT)");
    EXPECT_TRUE(conn.hasObjects({"DEDUVUROZ..tbThree", "DEDUVUROZ..tbOne"}));
    conn.execute("DROP TABLE DEDUVUROZ..tbOne");
    EXPECT_FALSE(conn.hasObjects({"DEDUVUROZ..tbOne"}));
    // A script is followed by a new read, so tbThree, dropped here, is missing.
    conn.executeScript("DROP TABLE DEDUVUROZ..tbThree");
    EXPECT_FALSE(conn.hasObjects({"DEDUVUROZ..tbThree"}));
    // A name with no database part throws here as well, and so does any check on a closed
    // connection.
    EXPECT_THROW(conn.hasObjects({"tbThree"}), platform::Error);
    conn.Close();
    EXPECT_THROW(conn.hasObjects({"DEDUVUROZ..tbThree"}), platform::Error);
}

TEST_P(ConnectionTest, CursorMovesOverAWholeResult)
{
    for (int i = 1; i <= 3; ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, Age) VALUES (?, ?)",
                     {QString::number(i), i});
    db::Recordset rs = conn.query("SELECT Age FROM DEDUVUROZ..tbPatient ORDER BY Age");
    EXPECT_EQ(rs.RecordCount(), 3);
    QList<qlonglong> seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen << rs.integer(0);
    EXPECT_EQ(seen, QList<qlonglong>({1, 2, 3}));
    // Past the end the position is -1; MoveLast then gives 3, so positions count from 1.
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    // Three steps back from the third row pass the first row and leave the cursor before it: Bof,
    // not Eof.
    rs.MovePrevious();
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    rs.MoveFirst();
    EXPECT_EQ(rs.integer(0), 1);
    // Position 2 is the second row, Age 2.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.integer(u"AGE"), 2);

    const db::Recordset none = conn.query("SELECT Age FROM DEDUVUROZ..tbPatient WHERE Age > 5");
    EXPECT_TRUE(none.Eof() && none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    // An empty result has no current record, so reading a field throws NoCurrentRecord, while a
    // missing column on a result with rows throws NoSuchField.
    try {
        none.text(0);
        FAIL() << "read a field with no current record";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::NoCurrentRecord);
    }
    try {
        rs.text(u"NoSuchColumn");
        FAIL() << "read a missing field";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::NoSuchField);
    }
}

TEST_P(ConnectionTest, FailedStatementSaysWhatRanButNotTheValues)
{
    // The unique index makes the second insert of the same HospNum fail.
    conn.execute("CREATE UNIQUE INDEX DEDUVUROZ..ixPatient ON DEDUVUROZ..tbPatient (HospNum)");
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES (?)",
                 {QStringLiteral("s3cret")});
    try {
        conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES (?)",
                     {QStringLiteral("s3cret")});
        FAIL() << "a duplicate key was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Statement);
        // The statement is for the log; the person is told in plain words.
        EXPECT_TRUE(e.Source().contains("INSERT INTO DEDUVUROZ..tbPatient")) << e.what();
        // Source keeps the statement text for the log, the description is one fixed sentence, and
        // the bound value s3cret must not appear anywhere in what().
        EXPECT_EQ(e.Description(), "The database refused the operation.");
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("s3cret")) << e.what();
    }
    // Errors holds the failure of the statement that just ran.
    ASSERT_EQ(conn.Errors().size(), 1);
    EXPECT_EQ(conn.Errors().first().Number(), db::errnum::Statement);

    try {
        conn.query("SELECT Nothing FROM DEDUVUROZ..tbMissing");
        FAIL() << "a missing table was read";
    } catch (const platform::Error& e) {
        // The statement as the caller wrote it, not as the backend runs it.
        EXPECT_TRUE(e.Source().contains("FROM DEDUVUROZ..tbMissing")) << e.what();
    }
    // There is still one error after a second failure, so errors do not pile up across statements;
    // the successful query at the end empties the list.
    EXPECT_EQ(conn.Errors().size(), 1);
    if (kind() == db::BackendKind::Postgres) {
        // The server quotes a value it cannot convert; the layer keeps it out of the message.
        try {
            conn.execute("UPDATE DEDUVUROZ..tbPatient SET Age = ?", {QStringLiteral("s3cret")});
            FAIL() << "a text was stored in a number column";
        } catch (const platform::Error& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("s3cret")) << e.what();
        }
    }
    conn.query("SELECT HospNum FROM DEDUVUROZ..tbPatient");
    EXPECT_TRUE(conn.Errors().isEmpty());
}

TEST_P(ConnectionTest, OneCommandPerStatement)
{
    // Two commands in one execute are refused before either runs, so the count stays 0.
    EXPECT_THROW(conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('1'); "
                              "INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('2')"),
                 platform::Error);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbPatient").integer(0), 0);
    // A closing semicolon or comment is not a second command.
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('1'); -- done");
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbPatient").integer(0), 1);
    // Refused again when asked again: a refused text is never kept for reuse.
    EXPECT_THROW(conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('1'); "
                              "INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('2')"),
                 platform::Error);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbPatient").integer(0), 1);
}

// Statements and their translations are reused by text; what they name may change under them.
TEST_P(ConnectionTest, ReusedTextsFollowAliasesAndChangedTables)
{
    // tbOld and tbNew hold 1 and 2, so the value read shows which table a reused text reached.
    conn.executeScript("CREATE TABLE DEDUVUROZ..tbOld (N INTEGER); "
                       "CREATE TABLE DEDUVUROZ..tbNew (N INTEGER)");
    conn.execute("INSERT INTO DEDUVUROZ..tbOld VALUES (1)");
    conn.execute("INSERT INTO DEDUVUROZ..tbNew VALUES (2)");
    const QString viaAlias = QStringLiteral("SELECT N FROM DEDUVUROZ..tbAlias");
    conn.addObjectAlias("DEDUVUROZ", "tbAlias", "DEDUVUROZ", "tbOld");
    EXPECT_EQ(conn.query(viaAlias).integer(0), 1);
    // After the alias points at tbNew, the same query text must give 2.
    conn.addObjectAlias("DEDUVUROZ", "tbAlias", "DEDUVUROZ", "tbNew");
    EXPECT_EQ(conn.query(viaAlias).integer(0), 2) << "a translation outlived its alias";

    const QString all = QStringLiteral("SELECT * FROM DEDUVUROZ..tbOld");
    EXPECT_EQ(conn.query(all).fieldCount(), 1);
    // tbOld is made again with a second column; the same SELECT * text must now give two columns
    // and the new Name value.
    conn.executeScript("DROP TABLE DEDUVUROZ..tbOld; "
                       "CREATE TABLE DEDUVUROZ..tbOld (N INTEGER, Name TEXT NOCASE)");
    conn.execute("INSERT INTO DEDUVUROZ..tbOld VALUES (3, 'x')");
    const db::Recordset again = conn.query(all);
    ASSERT_EQ(again.fieldCount(), 2) << "a kept statement still gave the old columns";
    EXPECT_EQ(again.text(QStringLiteral("Name")), "x");
}

TEST_P(ConnectionTest, CachedStatementIsPreparedOncePerPlace)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, Age) VALUES ('1', 10), ('2', 20)");
    const auto ageOf = [&](const QString& hospNum) {
        // cached keys the Statement by DB_HERE, the place in the source, so both calls from this
        // one line get the same object, bound again each time.
        db::Statement& s =
            conn.cached(DB_HERE, "SELECT Age FROM DEDUVUROZ..tbPatient WHERE HospNum = ?1");
        s.bind(1, hospNum);
        return std::make_pair(&s, s.query());
    };
    const auto [first, a] = ageOf("1");
    const auto [second, b] = ageOf("2");
    // The object is the same, yet each result keeps the value of its own binding: 10 and 20.
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.integer(0), 10);
    EXPECT_EQ(b.integer(0), 20);
}

TEST_P(ConnectionTest, CachedStatementSeesAChangedTable)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES ('1')");
    const auto read = [&] {
        return conn.cached(DB_HERE, "SELECT * FROM DEDUVUROZ..tbPatient").query();
    };
    // The first read prepares the cached statement; the second reuses it with tbPatient's 8
    // columns.
    read();
    EXPECT_EQ(read().fieldCount(), 8);
    conn.executeScript("ALTER TABLE DEDUVUROZ..tbPatient ADD COLUMN Added TEXT NOCASE");
    const db::Recordset rs = read();
    // After the column is added, the kept statement gives 9 columns, with the new one last at
    // index 8.
    EXPECT_EQ(rs.fieldCount(), 9);
    EXPECT_EQ(rs.columnIndex(u"added"), 8);
}

// On the server a text that runs again is prepared once for the connection, whichever Statement
// runs it, and the connection keeps a bounded number of them.
TEST_P(ConnectionTest, TheServerKeepsATextPreparedOnceAndABoundedNumberOfThem)
{
    if (kind() != db::BackendKind::Postgres)
        GTEST_SKIP() << "the server's prepared statements are asked of the server";
    const QString sql = QStringLiteral("SELECT Age FROM DEDUVUROZ..tbPatient WHERE HospNum = ?");
    // This is the text as the server receives it, which is what pg_prepared_statements records.
    const QString onServer = db::translateSql(sql, conn.catalog(), conn.dialect()).sql;
    const auto prepared = [&](const QString& where, const QVariantList& values) {
        return conn.query("SELECT COUNT(*) FROM pg_prepared_statements WHERE " + where, values)
            .integer(0);
    };
    for (int i = 0; i < 3; ++i)
        conn.query(sql, {QString::number(i)});
    // Three runs with different values leave one prepared statement for the text.
    EXPECT_EQ(prepared("statement = ?", {onServer}), 1);

    // 300 distinct texts, each run twice, would need 300 prepared statements; at most 256 whose
    // names begin with ris may remain on the server.
    for (int n = 0; n < 300; ++n)
        for (int i = 0; i < 2; ++i)
            conn.query(QStringLiteral("SELECT %1 AS N FROM DEDUVUROZ..tbPatient").arg(n));
    EXPECT_LE(prepared("name LIKE 'ris%'", {}), 256);
    // The latest text still runs after older ones have been dropped.
    EXPECT_EQ(conn.query("SELECT 299 AS N FROM DEDUVUROZ..tbPatient").fieldCount(), 1);
}

TEST_P(ConnectionTest, ClosedConnection)
{
    EXPECT_EQ(conn.State(), db::Connection::StateOpen);
    // The statement is prepared while the connection is open and kept past Close; running it
    // afterwards must throw too.
    db::Statement kept = conn.prepare("SELECT HospNum FROM DEDUVUROZ..tbPatient");
    conn.Close();
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
    try {
        conn.query("SELECT 1");
        FAIL() << "a closed connection ran a statement";
    } catch (const platform::Error& e) {
        // Running a statement on a closed connection throws with the Connection number.
        EXPECT_EQ(e.Number(), db::errnum::Connection);
    }
    EXPECT_THROW(kept.query(), platform::Error);
}

TEST_P(ConnectionTest, ClockCanBeFixedOrMoved)
{
    const QDateTime fixed(QDate(2024, 2, 29), QTime(13, 45, 10));
    conn.setClockFixed(fixed);
    // A fixed clock gives exactly the set time and its date.
    EXPECT_EQ(conn.serverNow(), fixed);
    EXPECT_EQ(conn.serverDate(), QDate(2024, 2, 29));

    // With an offset of minus 365 days, the gap between moved and real time must be 365 days
    // within 5 seconds either way, and the real clock must lie within 300 seconds of the local
    // one.
    conn.setClockOffset(-86400 * 365);
    const QDateTime moved = conn.serverNow();
    conn.useRealClock();
    const qint64 gap = moved.secsTo(conn.serverNow());
    EXPECT_GE(gap, 86400 * 365 - 5);
    EXPECT_LE(gap, 86400 * 365 + 5);
    EXPECT_LE(std::abs(conn.serverNow().secsTo(QDateTime::currentDateTime())), 300);
}

// A result's cells copied one by one into another recordset read back as they were read from
// the first: text, numbers, amounts, bytes and null; a date is copied as its stored text.
TEST_P(ConnectionTest, CopiedCellsReadAsTheOriginals)
{
    const QByteArray photo("\x00\x01\xff", 3);
    // The name is given in stored form with a backtick; Remarks is Null in the first row, and the
    // second row is Null everywhere but HospNum.
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum, LastName, Age, Amount, Rate, Born, "
                 "Photo, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {QStringLiteral("H1"), QStringLiteral("Peña O`Brien"), 42, 12.5, 0.25,
                  QDateTime(QDate(1980, 2, 29), QTime(7, 30)), photo, QVariant()});
    conn.execute("INSERT INTO DEDUVUROZ..tbPatient (HospNum) VALUES (?)", {QStringLiteral("H2")});
    const db::Recordset rs =
        conn.query("SELECT HospNum, LastName, Age, Amount, Rate, Photo, Remarks, Born "
                   "FROM DEDUVUROZ..tbPatient ORDER BY HospNum");
    ASSERT_EQ(rs.RecordCount(), 2);
    // The copy starts empty with the same column names and takes cells in row order, one field at
    // a time.
    db::Recordset copy(rs.columnNames());
    for (int r = 0; r < rs.rowCount(); ++r) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            copy.appendCellOf(rs, r, c);
    }
    ASSERT_EQ(copy.rowCount(), 2);
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Stopping at c + 1 skips the last column, Born, whose copy is its stored text and so is
        // compared only by text below.
        for (int c = 0; c + 1 < rs.fieldCount(); ++c) {
            SCOPED_TRACE(rs.columnName(c).toStdString() + " of row " + std::to_string(r));
            EXPECT_EQ(copy.at(r, c), rs.at(r, c));
            EXPECT_EQ(copy.isNullAt(r, c), rs.isNullAt(r, c));
            EXPECT_EQ(copy.textAt(r, c), rs.textAt(r, c));
        }
    }
    EXPECT_EQ(copy.textAt(0, 7), rs.textAt(0, 7));
    EXPECT_EQ(copy.at(0, 5).toByteArray(), photo);
    // Born of the second row was Null and stays Null in the copy.
    EXPECT_TRUE(copy.isNullAt(1, 7));
}

RIS_DB_INSTANTIATE_BACKENDS(ConnectionTest);

TEST(StoredText, SwapsApostrophesBothWays)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"O'Brien", "O`Brien"}, {"''", "``"}, {"plain", "plain"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // toStored turns each apostrophe into a backtick and fromStored turns it back, so two
        // quotes become two backticks and the empty text stays empty.
        EXPECT_EQ(db::toStored(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
        EXPECT_EQ(db::fromStored(QString::fromUtf8(c.stored)), QString::fromUtf8(c.typed));
    }
}

TEST(StoredDates, ParsesWhatBothBackendsGive)
{
    const struct {
        const char* text;
        QDateTime expected;
        const char* stored; // the stored form results give as text
    } cases[] = {
        {"2024-01-31 14:25:00", QDateTime(QDate(2024, 1, 31), QTime(14, 25)),
         "2024-01-31 14:25:00"},
        {"2024-01-31 14:25:00.5", QDateTime(QDate(2024, 1, 31), QTime(14, 25, 0, 500)),
         "2024-01-31 14:25:00.500"},
        {"2024-01-31 14:25:00.000", QDateTime(QDate(2024, 1, 31), QTime(14, 25)),
         "2024-01-31 14:25:00"},
        {"2024-01-31 14:25:00.123456", QDateTime(QDate(2024, 1, 31), QTime(14, 25, 0, 123)),
         "2024-01-31 14:25:00.123"},
        {"2024-01-31T14:25", QDateTime(QDate(2024, 1, 31), QTime(14, 25)), "2024-01-31 14:25:00"},
        {"2024-01-31", QDateTime(QDate(2024, 1, 31), QTime(0, 0)), "2024-01-31 00:00:00"},
        {"2024-02-30", QDateTime(), ""},
        {"01/31/2024", QDateTime(), ""},
        {"2024-01-31 25:00:00", QDateTime(), ""},
        {"2024-01-31 14:25:00x", QDateTime(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Worked cases: .5 becomes 500 ms, digits past the milliseconds are cut (.123456 gives
        // 123), zero milliseconds are dropped from the stored form, and a T separator or a date
        // alone is read, the date alone as midnight. An impossible date or hour, another date
        // order or trailing text gives an invalid QDateTime and empty stored text.
        EXPECT_EQ(db::parseDateTimeText(QString::fromUtf8(c.text)), c.expected);
        EXPECT_EQ(db::canonicalDateTimeText(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.stored));
    }
}

} // namespace
