#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The interpretation templates as the result window reads them.
namespace results::editor {

// What a search of templates is for: the request and what the radiologist typed.
struct TemplateSearch {
    QString section;     // the request's section (RevenueID)
    QString examCode;    // the request's exam
    QString radiologist; // the result's radiologist code
    QString sex;         // the patient's sex, "M" or "F"
    QString text;        // part of the description
};

// The section's normal templates with a code, of this radiologist or of none, for this sex or
// both, whose description holds the text: Description, Code, Interpretation.
db::Recordset normalTemplates(db::Connection& conn, const TemplateSearch& search);

// The templates the server lists for the request (description first, code second).
db::Recordset codedTemplates(db::Connection& conn, const TemplateSearch& search);

// The stored text of the section's template of that code; nothing when there is none.
std::optional<QString> templateText(db::Connection& conn, const QString& code,
                                    const QString& section);

// The stored form of a template for the editor: its code-page escapes written with a grave
// accent ("\`b0") are escapes again, while grave accents of its text stay grave accents.
QString templateRtf(const QString& stored);

} // namespace results::editor
