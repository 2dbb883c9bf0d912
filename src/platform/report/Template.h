#pragma once

#include "Expression.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace platform::report {

// A parsed template (the format is described in docs/report-templates.md). All lengths are twips.

enum class ParameterType { Text, Number, Date, DateTime, Boolean };

struct ParameterField {
    QString name; // as written in the template, for example "@HospNum"
    ParameterType type = ParameterType::Text;
    QString prompt;
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ObjectKind { Text, Field, Line, Box, Picture, RichText, Subreport };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    int line = 0;                    // line of the template it was declared on
    QString name;                    // named texts are set by the caller (hospital name, address)
    QRect rect;                      // a line runs from rect.topLeft() to the point (right, bottom)
    QString text;                    // Text: the literal; Picture: a file; Subreport: its name
    std::optional<Expression> value; // Field, RichText, Picture from a column
    std::optional<Expression> suppress; // hidden when true
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    std::optional<FontSpec> font; // none: the template's font
    bool canGrow = false;
    bool border = false;
    int penWidth = 15;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
};

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Details,
    GroupFooter,
    PageFooter,
    ReportFooter
};

struct Section {
    SectionKind kind = SectionKind::Details;
    int group = 0; // level of a group header or footer, from 1
    int line = 0;
    int height = 0;
    std::optional<Expression> suppress;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QList<ReportObject> objects;
};

struct GroupSpec {
    Expression key;
    bool descending = false;
};

struct SortSpec {
    Expression key;
    bool descending = false;
};

struct QuerySpec {
    QString name; // empty: the report's rows; otherwise a look-up read as Name.Column
    QString sql;
    int line = 0;
};

struct ProcedureSpec {
    QString database; // as written before ".."
    QString name;
    QList<Expression> arguments;
    int line = 0;
};

struct FormulaSpec {
    QString name;
    Expression expression;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int marginLeft = 720;
    int marginTop = 720;
    int marginRight = 720;
    int marginBottom = 720;
};

struct Template {
    QString name;   // the sub-report's name, or the template's title
    QString source; // file it was read from, for messages
    PageSetup page;
    FontSpec font;
    QList<ParameterField> parameters;
    QList<QuerySpec> queries;
    std::optional<ProcedureSpec> procedure;
    QList<FormulaSpec> formulas;
    QList<GroupSpec> groups;
    QList<SortSpec> sorts;
    QList<Section> sections;
    QList<std::shared_ptr<Template>> subreports;

    bool hasMainData() const;
    const Section* section(SectionKind kind, int group = 0) const;
    std::shared_ptr<Template> subreport(const QString& name) const; // exact, then any case
};

// Reads a template text; throws platform::Error whose description names the source and line.
std::shared_ptr<Template> parseTemplate(const QString& text, const QString& source);

} // namespace platform::report
