/*
 * Builds one code lookup from the modes of a stored procedure in Deduvuroz, runs it against the
 * program's database, and copies the chosen row into the four texts. Each Validate... supplies
 * only its Search: the procedure, the mode for each step, the pick-list caption and the column
 * that becomes DoctorID.
 */
#include "DoctorLookups.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace department {
namespace {

// One mode of the procedure with the text, sent as it was typed (the procedure decides how it
// matches; the text is a bound value).
std::function<db::Recordset(db::Connection&, const QString&)> modeCall(const QString& procedure,
                                                                       const QString& mode)
{
    // The procedure and mode are captured by value, so the lookup can still call this after
    // modeCall has returned; the typed text is the second parameter.
    return [procedure, mode](db::Connection& conn, const QString& text) {
        return conn.call(hospital::Database::Deduvuroz, procedure, {mode, text});
    };
}

} // namespace

bool DoctorLookupClass::run(const Search& search, const QString& text)
{
    const QString procedure = QString::fromLatin1(search.procedure);
    CodeLookup lookup;
    lookup.record = modeCall(procedure, QString::fromLatin1(search.recordMode));
    lookup.requery = modeCall(procedure, QString::fromLatin1(search.requeryMode));
    // The count step reads RecCount from the count mode's result; it uses the same procedure, with
    // the typed text as the second parameter.
    lookup.count = [procedure, mode = QString::fromLatin1(search.countMode)](db::Connection& conn,
                                                                             const QString& typed) {
        return conn.call(hospital::Database::Deduvuroz, procedure, {mode, typed})
            .integer(u"RecCount");
    };
    lookup.caption = QString::fromLatin1(search.caption);
    // The list passes "##" as its second parameter, the same marker that chooseDoctor's list
    // statement uses where it matches the search text.
    lookup.list =
        PickListQuery::procedure(hospital::Database::Deduvuroz, procedure,
                                 {QString::fromLatin1(search.listMode), QStringLiteral("##")});

    const LookupResult found = lookUpCode(shared::prog().db(), lookup, text);
    // Only NoMatch warns the user; a cancelled pick list returns false without a message.
    if (found.outcome == LookupResult::NoMatch) {
        platform::ui::MsgBox(QString::fromLatin1(DoctorNotFoundText),
                             platform::ui::vbExclamation | platform::ui::vbOKOnly);
        return false;
    }
    if (!found.found())
        return false; // the pick list was cancelled
    // All four columns are read into locals before any member changes, so a throw while reading
    // leaves the members as they were.
    const db::Recordset& row = found.record;
    const QString id = row.text(QString::fromLatin1(search.codeColumn));
    const QString last = row.text(u"LastName");
    const QString first = row.text(u"FirstName");
    const QString middle = row.text(u"MiddleName");
    DoctorID = id;
    LastName = last;
    FirstName = first;
    MiddleName = middle;
    return true;
}

bool clsRadiologist::Validate(const QString& text)
{
    // The Search fields fill in declaration order, so here the record mode is "1", count "2", list
    // "0" and requery "1".
    return run({"spRadio_SearchRadiologists", "1", "2", "0", "1", "Doctors", "DoctorID"}, text);
}

bool clsRadiologist::ValidateResident(const QString& text)
{
    return run({"spRadio_SearchRadiologists", "4", "6", "5", "5", "Resident Doctors", "DoctorID"},
               text);
}

bool clsRadiologist::ValidateCardio(const QString& text)
{
    return run({"spRadio_SearchRadiologists", "8", "9", "7", "8", "Doctors", "DoctorID"}, text);
}

bool clsRadiologist::ValidateVascular(const QString& text)
{
    return run({"spRadio_SearchRadiologists", "11", "12", "10", "11", "Doctors", "DoctorID"}, text);
}

bool clsResidentDoctors::Validate(const QString& text)
{
    return run({"spRadio_SearchResidentDoctor", "1", "2", "0", "1", "Resident Doctors", "DoctorID"},
               text);
}

bool clsSonologist::Validate(const QString& text)
{
    return run({"spRadio_SearchSonologists", "1", "2", "0", "1", "Radiologists", "DoctorID"}, text);
}

bool clsNucmed::Validate(const QString& text)
{
    return run({"spRadio_SearchNucMed", "1", "2", "0", "1", "Doctors", "DoctorID"}, text);
}

bool clsNucmed::ValidateNucTech(const QString& text)
{
    // Here the record and requery modes are both "8", and the code comes from Employeeid rather
    // than DoctorID.
    return run({"spRadio_SearchNucMed", "8", "7", "9", "8", "Doctors", "Employeeid"}, text);
}

} // namespace department
