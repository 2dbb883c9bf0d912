/*
 * Settles on a doctor from BUILD_FILE..tbCoDoctor through a code lookup. The record step matches
 * the code exactly, and the pick list matches a prefix of the code or of "Last, First".
 */
#include "DoctorPicker.h"

#include "CodeLookup.h"

#include <db/Connection.h>
#include <shared/Program.h>

namespace department {

bool chooseDoctor(const QString& text, DoctorRecord& record)
{
    CodeLookup lookup;
    // The code is trimmed here as well, so a padded code still finds its row.
    lookup.record = [](db::Connection& conn, const QString& code) {
        return conn
            .cached(DB_HERE, QStringLiteral("SELECT DoctorID, LastName, FirstName, "
                                            "Middlename AS MiddleName "
                                            "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"))
            .bind(1, code.trimmed())
            .query();
    };
    lookup.caption = QStringLiteral("Doctors");
    // COALESCE keeps a missing name part from turning the whole concatenated name to null, so the
    // row can still be matched and shown.
    lookup.list = PickListQuery::statement(
        QStringLiteral("SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' "
                       "|| COALESCE(Middlename, '') AS Name, DoctorID AS Code "
                       "FROM BUILD_FILE..tbCoDoctor "
                       "WHERE DoctorID LIKE ## || '%' OR COALESCE(LastName, '') || ', ' || "
                       "COALESCE(FirstName, '') LIKE ## || '%' "
                       "ORDER BY LastName, FirstName, DoctorID"));
    const LookupResult found = lookUpCode(shared::prog().db(), lookup, text.trimmed());
    // The record is written only after a doctor is found.
    if (!found.found())
        return false;
    record.ResultCode = found.record.text(u"DoctorID");
    record.LastName = found.record.text(u"LastName");
    record.FirstName = found.record.text(u"FirstName");
    record.MiddleName = found.record.text(u"MiddleName");
    return true;
}

} // namespace department
