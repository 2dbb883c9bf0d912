#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The result form formats (DEDUVUROZ..tbRadioFormFormats) and the format each exam carries as
// its result code. A format code is unique across all departments.
namespace results::templates {

// The department's formats whose code starts with `code`, active or not, through
// spRadio_SearchFormFormats: DepartmentID, FormType, FormDescription, a narrow column, Active.
db::Recordset listFormFormats(db::Connection& conn, const QString& revenueId, const QString& code);
// The formats a picker offers: the department's active ones matching `search`.
db::Recordset searchFormFormats(db::Connection& conn, const QString& revenueId,
                                const QString& search);
// The films of the department's form code matching `search`: GType, Code, Description.
db::Recordset searchFilms(db::Connection& conn, const QString& revenueForm, const QString& search);

// Whether a format of the code exists, in any department.
bool FormatExists(db::Connection& conn, const QString& code);
// Adds a format to the department; false when the code is taken (nothing is written).
// Whether the code names an active format of the department.
bool isDepartmentFormat(db::Connection& conn, const QString& revenueId, const QString& code);

bool addFormFormat(db::Connection& conn, const QString& code, const QString& description,
                   const QString& revenueId, bool active);
// Changes the description and active flag of the format; false when there is no such format.
[[nodiscard]] bool updateFormFormat(db::Connection& conn, const QString& code,
                                    const QString& description, bool active);

struct ExamFormat {
    QString FormType;
    QString FormDescription;
};
// The format of the department's exam; nullopt when the exam has none.
std::optional<ExamFormat> readExamFormat(db::Connection& conn, const QString& examCode,
                                         const QString& revenueId);
// Gives the department's exam the format; false when the department has no such exam.
[[nodiscard]] bool saveExamFormat(db::Connection& conn, const QString& revenueId,
                                  const QString& examCode, const QString& formatCode);

} // namespace results::templates
