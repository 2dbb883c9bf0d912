// Stand-ins of the exam master's procedures: one exam of a department read back, the exam list,
// the exam's quantity, format and film details, the save of an exam with one set of its rates,
// its default supplies and default film, and the turnaround-time targets.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

#include <QRegularExpression>

#include <cmath>

// Named apart from the other groups' helpers, with which a batch of the build compiles them.
namespace hospital::standin::exammaster {
namespace {

// The exam master of a department form: the section's own table, or the other-revenue items
// kept per department.
struct SectionMaster {
    QString table;
    QString key;
    QString name;
    bool other = false;
};

SectionMaster sectionMaster(const QString& form)
{
    if (form.compare(u"XRAY", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("BUILD_FILE..tbCoXrayExam"), QStringLiteral("XrayExamID"),
                QStringLiteral("Description")};
    if (form.compare(u"CTSCAN", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("BUILD_FILE..tbCoCTExam"), QStringLiteral("CTExamID"),
                QStringLiteral("Description")};
    if (form.compare(u"ULTRA", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("BUILD_FILE..tbCoUltraExam"), QStringLiteral("UltraExamID"),
                QStringLiteral("Description")};
    if (form.compare(u"NUCLEAR", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("BUILD_FILE..tbCoNucExam"), QStringLiteral("NucExamID"),
                QStringLiteral("Description")};
    return {QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"),
            QStringLiteral("OtherRevenue"), true};
}

// The condition that finds one exam in the master: ?1 the exam code and, for the
// other-revenue items, ?2 the department.
QString masterCondition(const SectionMaster& m)
{
    return m.other ? QStringLiteral("OtherRevenueID = ?1 AND OtherSectionID = ?2")
                   : m.key + QStringLiteral(" = ?1");
}

// How many parameters the condition takes.
int masterKeys(const SectionMaster& m)
{
    return m.other ? 2 : 1;
}

void bindMasterKey(db::Statement& statement, const SectionMaster& m, const QString& code,
                   const QString& revenueId)
{
    statement.bind(1, code);
    if (m.other)
        statement.bind(2, revenueId);
}

QString formOf(db::Connection& c, const QString& revenueId)
{
    const db::Recordset rs =
        c.cached(DB_HERE, "SELECT Form FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?")
            .bind(1, revenueId)
            .query();
    if (rs.Eof())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("There is no department %1.").arg(revenueId));
    return rs.text(0);
}

// The exam's row of the master; possibly none.
db::Recordset masterRow(db::Connection& c, const SectionMaster& m, const QString& code,
                        const QString& revenueId)
{
    db::Statement& select = c.cached(
        DB_HERE, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m.table, masterCondition(m)));
    bindMasterKey(select, m, code, revenueId);
    return select.query();
}

// An amount as the server converts a text to money: blanks around it allowed, empty is 0,
// anything else that is not a plain number fails the call.
QVariant money(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("Error converting data type varchar to money."));
    return value;
}

// A whole number sent as text: empty is Null, anything but digits fails the call.
QVariant wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok)
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("Error converting data type varchar to int."));
    return value;
}

// The price-list columns that hold one build type's fourteen amounts.
QString ratePrefix(const QString& classLetter)
{
    if (classLetter == QLatin1String("A"))
        return QStringLiteral("Rate");
    if (classLetter == QLatin1String("B"))
        return QStringLiteral("ReaderFee");
    if (classLetter == QLatin1String("C"))
        return QStringLiteral("HMORate");
    if (classLetter == QLatin1String("D"))
        return QStringLiteral("HMOReaderFee");
    throw platform::Error(
        platform::errnum::InvalidProcedureCall,
        QStringLiteral("spRadio_SaveExamBuild has no build type '%1'.").arg(classLetter));
}

// One exam as spRadio_SaveExamBuild receives it; `rates` holds the letters sent (A to N, or A to
// H in the short form).
struct ExamBuild {
    QString revenueId, code, name, section, status, classLetter, format, film;
    QList<std::pair<QChar, QVariant>> rates;
};

ExamBuild readExamBuild(const QVariantList& a)
{
    ExamBuild e;
    e.revenueId = text(a, 0).trimmed();
    e.code = text(a, 1).trimmed();
    e.name = text(a, 2);
    e.section = text(a, 3).trimmed();
    if (a.size() == 22) {
        for (int i = 0; i < 14; ++i)
            e.rates.append({QChar(u'A' + i), money(text(a, 4 + i))});
        e.status = text(a, 18).trimmed();
        e.classLetter = text(a, 19).trimmed();
        e.format = text(a, 20).trimmed();
        e.film = text(a, 21).trimmed();
    } else {
        for (int i = 0; i < 5; ++i)
            e.rates.append({QChar(u'A' + i), money(text(a, 4 + i))});
        e.status = text(a, 9).trimmed();
        e.classLetter = text(a, 10).trimmed();
        e.format = text(a, 11).trimmed();
        e.film = text(a, 12).trimmed();
        for (int i = 0; i < 3; ++i)
            e.rates.append({QChar(u'F' + i), money(text(a, 13 + i))});
    }
    return e;
}

bool codeTaken(db::Connection& c, const SectionMaster& m, const QString& code,
               const QString& revenueId)
{
    const bool listed = !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbBillExamListing "
                                           "WHERE RevenueID = ? AND ItemID = ?")
                             .bindAll({revenueId, code})
                             .query()
                             .Eof();
    return listed || !masterRow(c, m, code, revenueId).Eof();
}

// The code of a new exam: the letters the department's codes begin with (the department's own
// code when it has none yet) and the number after the highest one, as wide as the others.
QString newExamCode(db::Connection& c, const SectionMaster& m, const QString& revenueId)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]*)([0-9]+)$"));
    db::Recordset codes = c.cached(DB_HERE, "SELECT ItemID FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE RevenueID = ? ORDER BY ItemID")
                              .bind(1, revenueId)
                              .query();
    QString prefix;
    bool prefixKnown = false;
    qlonglong highest = 0;
    int width = 3;
    for (; !codes.Eof(); codes.MoveNext()) {
        const QRegularExpressionMatch match = pattern.match(codes.text(0).trimmed());
        if (!match.hasMatch())
            continue;
        if (!prefixKnown) {
            prefix = match.captured(1).toUpper();
            prefixKnown = true;
        }
        if (match.captured(1).compare(prefix, Qt::CaseInsensitive) != 0)
            continue;
        highest = std::max(highest, match.captured(2).toLongLong());
        width = std::max(width, int(match.captured(2).size()));
    }
    if (!prefixKnown)
        prefix = revenueId.toUpper();
    for (qlonglong n = highest + 1;; ++n) {
        const QString code = prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        if (!codeTaken(c, m, code, revenueId))
            return code;
    }
}

void saveListing(db::Connection& c, const ExamBuild& e)
{
    const bool listed = !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbBillExamListing "
                                           "WHERE RevenueID = ? AND ItemID = ?")
                             .bindAll({e.revenueId, e.code})
                             .query()
                             .Eof();
    if (!listed)
        c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, "
                          "Classification, OpenQuantity, MaxQuantity, isFreeItem, ChargeCount, "
                          "isEmailCharge) VALUES (?, ?, 'A', '0', 1, '0', 1, '0')")
            .bindAll({e.revenueId, e.code})
            .execute();
    const QString prefix = ratePrefix(e.classLetter);
    QString sets = QStringLiteral("Description = ?1, SectionID = ?2, Status = ?3, FORMTYPE = ?4");
    for (int i = 0; i < e.rates.size(); ++i)
        sets += QStringLiteral(", %1%2 = ?%3").arg(prefix).arg(e.rates[i].first).arg(i + 7);
    db::Statement& update =
        c.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbBillExamListing SET %1 "
                                         "WHERE RevenueID = ?5 AND ItemID = ?6")
                              .arg(sets));
    update.bindAll({e.name, e.section, e.status, e.format, e.revenueId, e.code});
    for (int i = 0; i < e.rates.size(); ++i)
        update.bind(i + 7, e.rates[i].second);
    update.execute();
}

// The section's master keeps the name, the HMO rates and, of the exam rates, those pricing
// reads there: all of them for the other-revenue items, the VELQORA (F) and emergency (I) rates
// in the sections' own masters. Reader fees stay in the price list.
void saveMaster(db::Connection& c, const SectionMaster& m, const ExamBuild& e)
{
    if (masterRow(c, m, e.code, e.revenueId).Eof()) {
        if (m.other)
            c.cached(DB_HERE, "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, "
                              "OtherRevenueID) VALUES (?, ?)")
                .bindAll({e.revenueId, e.code})
                .execute();
        else
            c.cached(DB_HERE, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m.table, m.key))
                .bind(1, e.code)
                .execute();
    }
    QList<std::pair<QString, QVariant>> columns = {{m.name, e.name}};
    for (const auto& [letter, amount] : e.rates) {
        if (e.classLetter == QLatin1String("C"))
            columns.append({QStringLiteral("HMORate") + letter, amount});
        else if (e.classLetter == QLatin1String("A") &&
                 (m.other || letter == u'F' || letter == u'I'))
            columns.append({QStringLiteral("Rate") + letter, amount});
    }
    const int first = masterKeys(m) + 1;
    QString sets;
    for (int i = 0; i < columns.size(); ++i)
        sets += (i ? QStringLiteral(", ") : QString()) +
                QStringLiteral("%1 = ?%2").arg(columns[i].first).arg(first + i);
    db::Statement& update = c.cached(
        DB_HERE,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m.table, sets, masterCondition(m)));
    bindMasterKey(update, m, e.code, e.revenueId);
    for (int i = 0; i < columns.size(); ++i)
        update.bind(first + i, columns[i].second);
    update.execute();
}

} // namespace
} // namespace hospital::standin::exammaster

namespace hospital::standin {

void registerExamMasterProcedures(db::Connection& conn)
{
    using namespace exammaster;
    // (department, exam code) -> examid, Exam, SectionID, Section, RateA..RateH, Status,
    // Classification, FixRate, ReportGroupName, ReportGroup: the exam of the department's price
    // list, its section's name and the fixed-rate mark of the section's master.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadExamEntry"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString revenueId = text(a, 0).trimmed();
            db::Recordset rs =
                c.cached(DB_HERE,
                         "SELECT l.ItemID AS examid, l.Description AS Exam, l.SectionID, "
                         "s.RadioSection AS Section, l.RateA, l.RateB, l.RateC, l.RateD, l.RateE, "
                         "l.RateF, l.RateG, l.RateH, l.Status, l.Classification, "
                         "NULL AS FixRate, NULL AS ReportGroupName, NULL AS ReportGroup "
                         "FROM DEDUVUROZ..tbBillExamListing l "
                         "LEFT JOIN DEDUVUROZ..tbRadioSection s ON s.RadioSectionID = l.SectionID "
                         "WHERE l.RevenueID = ? AND l.ItemID = ?")
                    .bindAll({revenueId, text(a, 1)})
                    .query();
            if (rs.Eof())
                return rs;
            const SectionMaster m = sectionMaster(formOf(c, revenueId));
            const db::Recordset master = masterRow(c, m, text(a, 1), revenueId);
            db::Recordset out(rs.columnNames());
            QVariantList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i);
            row[rs.columnIndex(u"FixRate")] = master.Eof() ? QVariant() : master.value(u"Fixrate");
            out.addRow(row);
            return out;
        });

    // (department, status 'A' or 'I', search text) -> Code, Examination, Section, Rate A,
    // HMO Rate A, Reader Fee A, Format, Status: the department's exams of that status whose
    // code or name begins with the text (an exam without a status is active).
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ViewExams"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT ItemID AS Code, Description AS Examination, "
                              "SectionID AS Section, RateA AS \"Rate A\", "
                              "HMORateA AS \"HMO Rate A\", ReaderFeeA AS \"Reader Fee A\", "
                              "FORMTYPE AS Format, COALESCE(Status, 'A') AS Status "
                              "FROM DEDUVUROZ..tbBillExamListing WHERE RevenueID = ?1 "
                              "AND COALESCE(Status, 'A') = ?2 "
                              "AND (ItemID LIKE ?3 || '%' OR Description LIKE ?3 || '%') "
                              "ORDER BY Description, ItemID")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .query();
              });

    // (department form, department, exam code) -> OpenQuantity, MaxQuantity, FORMTYPE,
    // FormDescription, FilmCode, FilmDesc, isSupply: the exam's quantity and supply flags from
    // the section's master, its result format from the price list and its default film. No row
    // for an exam that neither holds.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchExamSub"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  const QString revenueId = text(a, 1).trimmed();
                  const QString code = text(a, 2).trimmed();
                  const db::Recordset master =
                      masterRow(c, sectionMaster(text(a, 0).trimmed()), code, revenueId);
                  const db::Recordset listing =
                      c.cached(DB_HERE, "SELECT l.FORMTYPE, f.FormDescription "
                                        "FROM DEDUVUROZ..tbBillExamListing l "
                                        "LEFT JOIN DEDUVUROZ..tbRadioFormFormats f "
                                        "ON f.FormType = l.FORMTYPE "
                                        "WHERE l.RevenueID = ? AND l.ItemID = ?")
                          .bindAll({revenueId, code})
                          .query();
                  db::Recordset out(QStringList{"OpenQuantity", "MaxQuantity", "FORMTYPE",
                                                "FormDescription", "FilmCode", "FilmDesc",
                                                "isSupply"});
                  if (master.Eof() && listing.Eof())
                      return out;
                  const db::Recordset film =
                      c.cached(DB_HERE,
                               "SELECT d.FilmCode, COALESCE(b.Description, i.ItemName) AS FilmDesc "
                               "FROM DEDUVUROZ..tbInvDefaultFilm d "
                               "LEFT JOIN DEDUVUROZ..tbBuildFilms b ON b.Code = d.FilmCode "
                               "AND b.GType = (SELECT Gtype FROM DEDUVUROZ..tbDeduvurozRevenues "
                               "WHERE RevenueID = d.DepartmentID) "
                               "LEFT JOIN INVENTORY..tbInvMaster i ON i.ItemID = d.FilmCode "
                               "WHERE d.ItemID = ? AND d.DepartmentID = ? ORDER BY d.FilmCode")
                          .bindAll({code, revenueId})
                          .query();
                  out.addRow({master.Eof() ? QVariant() : master.value(u"OpenQuantity"),
                              master.Eof() ? QVariant() : master.value(u"MaxQty"),
                              listing.Eof() ? QVariant() : listing.value(0),
                              listing.Eof() ? QVariant() : listing.value(1),
                              film.Eof() ? QVariant() : film.value(0),
                              film.Eof() ? QVariant() : film.value(1),
                              master.Eof() ? QVariant() : master.value(u"isSupply")});
                  return out;
              });

    // Standard (22 arguments): department, exam code ("NEW" for a new exam), name, section,
    // rates A to N, status, build type, format, default film. Site QIRO (16): department, code,
    // name, section, rates A to E, status, build type, format, film, rates F to H. The build type
    // (A exam rates, B reader fees, C HMO rates, D HMO reader fees) names the price-list columns
    // the amounts fill. A new exam gets the next code of its department and the exam
    // classification "A". -> ExamID: the code the exam is kept under.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveExamBuild"), {22, 16},
        [](db::Connection& c, const QVariantList& a) {
            ExamBuild e = readExamBuild(a);
            ratePrefix(e.classLetter);
            const SectionMaster m = sectionMaster(formOf(c, e.revenueId));
            if (e.code.compare(u"NEW", Qt::CaseInsensitive) == 0)
                e.code = newExamCode(c, m, e.revenueId);
            if (e.code.isEmpty())
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("spRadio_SaveExamBuild needs an exam code."));
            saveListing(c, e);
            saveMaster(c, m, e);
            db::Recordset out(QStringList{QStringLiteral("ExamID")});
            out.addRow({e.code});
            return out;
        });

    // ('0', department, exam) -> RevenueID, ItemID, Itemdesc, Quantity, Location,
    // InventoryCode, ExamCode: the supplies the exam uses up by default. ('2', department,
    // exam): the exam's supplies are removed. ('1', department, exam, supply department, item,
    // name, quantity, location, inventory code): one supply is added.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"), {3, 9},
        [](db::Connection& c, const QVariantList& a) {
            const QString mode = text(a, 0).trimmed();
            if (mode == QLatin1String("0") && a.size() == 3)
                return c
                    .cached(DB_HERE, "SELECT Department AS RevenueID, ItemID, Itemdesc, "
                                     "Quantity, Location, InventoryCode, ExamCode "
                                     "FROM DEDUVUROZ..tbRadioBuildSupplies "
                                     "WHERE RevenueID = ? AND ExamCode = ? ORDER BY ItemID")
                    .bind(1, text(a, 1).trimmed())
                    .bind(2, text(a, 2).trimmed())
                    .query();
            if (mode == QLatin1String("2") && a.size() == 3) {
                c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadioBuildSupplies "
                                  "WHERE RevenueID = ? AND ExamCode = ?")
                    .bindAll({text(a, 1).trimmed(), text(a, 2).trimmed()})
                    .execute();
                return db::Recordset();
            }
            if (mode == QLatin1String("1") && a.size() == 9) {
                c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioBuildSupplies (RevenueID, "
                                  "ExamCode, Department, ItemID, Itemdesc, Quantity, Location, "
                                  "InventoryCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                    .bindAll({text(a, 1).trimmed(), text(a, 2).trimmed(), text(a, 3).trimmed(),
                              text(a, 4).trimmed(), text(a, 5), wholeNumber(text(a, 6)),
                              text(a, 7).trimmed(), text(a, 8).trimmed()})
                    .execute();
                return db::Recordset();
            }
            unknownMode(QStringLiteral("Radio_SaveBuildSupplies"), mode);
        });

    // ('2', film code, exam code, department, supplies revenue, inventory code, location): the
    // exam's default film in the department is replaced; an empty film code leaves it none.
    add(conn, Database::Deduvuroz, QStringLiteral("Deduvuroz_BuildInvDefaultFilm"), {7},
        [](db::Connection& c, const QVariantList& a) {
            if (text(a, 0).trimmed() != QLatin1String("2"))
                unknownMode(QStringLiteral("Deduvuroz_BuildInvDefaultFilm"), text(a, 0));
            const QString film = text(a, 1).trimmed();
            const QString exam = text(a, 2).trimmed();
            const QString revenueId = text(a, 3).trimmed();
            c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbInvDefaultFilm "
                              "WHERE ItemID = ? AND DepartmentID = ?")
                .bindAll({exam, revenueId})
                .execute();
            if (!film.isEmpty())
                c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbInvDefaultFilm (ItemID, DepartmentID, "
                                  "RevenueID, FilmCode, InventoryCode, LocationID) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                    .bindAll({exam, revenueId, text(a, 4).trimmed(), film, text(a, 5).trimmed(),
                              text(a, 6).trimmed()})
                    .execute();
            return db::Recordset();
        });

    // (department, exam code, complicated hours, minutes, uncomplicated hours, minutes, active
    // '1'/'0', employee): the exam's turnaround-time targets, replacing those it had.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_Save_TAT"), {8},
        [](db::Connection& c, const QVariantList& a) {
            const QString revenueId = text(a, 0).trimmed();
            const QString exam = text(a, 1).trimmed();
            const QVariantList values{wholeNumber(text(a, 2)),
                                      wholeNumber(text(a, 3)),
                                      wholeNumber(text(a, 4)),
                                      wholeNumber(text(a, 5)),
                                      text(a, 6).trimmed(),
                                      text(a, 7).trimmed(),
                                      revenueId,
                                      exam};
            const qint64 changed =
                c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbBuildTAT SET InHours = ?, InMinutes = ?, "
                                  "OutHours = ?, OutMinutes = ?, Active = ?, EmployeeID = ? "
                                  "WHERE revenueid = ? AND itemid = ?")
                    .bindAll(values)
                    .execute();
            if (changed == 0)
                c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbBuildTAT (InHours, InMinutes, "
                                  "OutHours, OutMinutes, Active, EmployeeID, revenueid, itemid) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                    .bindAll(values)
                    .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
