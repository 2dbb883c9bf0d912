#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

// The coded interpretation templates of a department: one row of DEDUVUROZ..tbRadInterpretations
// each, named by RevenueID and Code together. The builder window is their one writer; every
// routine here takes the connection and values, shows nothing and lets database failures
// (platform::Error) go to the window.
namespace results::templates {

// One template as the builder holds it. Texts are as shown (apostrophes, not grave accents);
// Interpretation is the body's RTF.
struct InterpretationTemplate {
    QString RevenueID;
    QString Code;
    QString Description;
    QString SectionID;
    QString Interpretation;
    QString Normal = QStringLiteral("0"); // "1" Normal, "0" Complicated
    QString ExamCode;
    QString RadCode;
    QString Gender = QStringLiteral("N"); // "M", "F" or "N" (either)
};

// The body as stored: every apostrophe of the RTF written as a grave accent.
QString encodeBody(const QString& rtf);
// The stored body back for the editor: the pairs of character 236 and a line feed removed,
// every grave accent an apostrophe again.
QString decodeBody(const QString& stored);

// The department's templates whose code or description holds `search`, through
// spRadio_ViewInterpretation; the code is the first column.
db::Recordset ListInterpretations(db::Connection& conn, const QString& revenueId,
                                  const QString& search, const QString& userDoctorId);

// The templates a result may take, through spRadio_ViewInterpretationByRAdio: those whose
// description holds `search` and that suit the exam, the radiologist and the sex letter (any
// of them empty: no condition); Description first, Code second.
db::Recordset searchTemplates(db::Connection& conn, const QString& revenueId, const QString& search,
                              const QString& examCode, const QString& radCode,
                              const QString& gender);

// Whether the department already has a template of `code`.
bool templateCodeTaken(db::Connection& conn, const QString& revenueId, const QString& code);

// What a save did.
enum class SaveOutcome {
    Saved,     // the row was written and the audit row with it
    CodeTaken, // insert: the department already has the code; nothing was written
    NotFound,  // update: the department has no template of the code (deleted meanwhile)
    Unchanged, // update: the template already held these values; nothing was written
};

// Adds a new template and its audit row ("SAVE NEW INTERPRETATION") in one transaction. A code
// the department already has is refused (CodeTaken), never saved over.
SaveOutcome insertTemplate(db::Connection& conn, const InterpretationTemplate& t,
                           const QString& actingEmployee, const QString& revenueForm);
// Rewrites the template of t.RevenueID and t.Code and writes its audit row ("SAVE EDITED
// INTERPRETATION") in one transaction; a template that is gone is not added again (NotFound).
SaveOutcome updateTemplate(db::Connection& conn, const InterpretationTemplate& t,
                           const QString& actingEmployee, const QString& revenueForm);
// Removes the template with its exam links and measurement table; false when there was none.
[[nodiscard]] bool deleteTemplate(db::Connection& conn, const QString& revenueId,
                                  const QString& code);

// Links a further exam to the template (no second row for the same exam, template and
// department), and removes such a link. The texts go in as the window holds them.
void linkExam(db::Connection& conn, const QString& revenueId, const QString& templateCode,
              const QString& examCode, const QString& examName);
void unlinkExam(db::Connection& conn, const QString& revenueId, const QString& templateCode,
                const QString& examCode);

// What the builder reads of a template beside the look-up component's record: the exam's name,
// the sex (Null as "N"), the radiologist's code and name; `found` is false when the department
// has no template of the code.
struct TemplateDetails {
    bool found = false;
    QString ExamName;
    QString Gender;
    QString RadCode;
    QString RadName;
};
TemplateDetails readTemplateDetails(db::Connection& conn, const QString& revenueId,
                                    const QString& code);
// The template's equipment; `found` is false unless the code has exactly one row.
struct TemplateEquipment {
    bool found = false;
    QString Equipment;
};
TemplateEquipment readTemplateEquipment(db::Connection& conn, const QString& revenueId,
                                        const QString& code);

// The stored body of a template (grave accents undone by decodeBody), for the search dialog;
// empty when the department has no such code.
QString readTemplateBody(db::Connection& conn, const QString& revenueId, const QString& code);

} // namespace results::templates
