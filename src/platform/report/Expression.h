#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace platform::report {

// What a name in an expression stands for, decided once per run by a Binder.
struct Slot {
    enum Kind { Unbound, Column, Parameter, Formula, Lookup };
    Kind kind = Unbound;
    int index = -1;  // column, parameter or formula number; the query number for Lookup
    int column = -1; // the column of a Lookup query
};

enum class Aggregate { Sum, Count, Average, Min, Max };

// Scope of an aggregate: -1 = the scope of the section it is printed in, 0 = the whole report,
// n = the current group of level n.
constexpr int SectionScope = -1;

class ExpressionNode;

// The values an expression reads while it is evaluated: the current row, the parameters, the
// page being drawn. Implemented by the layout.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant slotValue(const Slot& slot) const = 0;
    // Evaluates arg over the rows of the scope and folds them with fn.
    virtual QVariant aggregate(Aggregate fn, const ExpressionNode& arg, int scope) const = 0;
    virtual int pageNumber() const = 0;
    virtual int pageCount() const = 0;
    virtual QDateTime printTime() const = 0;
};

// Resolves names to slots before a run; returns Slot::Unbound for a name it does not know.
class Binder {
public:
    virtual ~Binder() = default;
    virtual Slot resolveName(const QString& name) const = 0;      // column, formula, Query.Column
    virtual Slot resolveParameter(const QString& name) const = 0; // with or without "@"
};

// A parsed expression of the templates' small language: numbers, 'texts' or "texts", names of
// columns, formulas and @parameters, + - * / mod, & (text joining), = <> < > <= >=, and or not,
// if ... then ... else ..., and the functions listed in docs/report-templates.md.
// parse() throws platform::Error naming the position of a syntax error.
class Expression {
public:
    static Expression parse(const QString& text);

    // Attaches every name to its slot; throws platform::Error for an unknown name.
    void bind(const Binder& binder) const;
    // Throws platform::Error for run-time faults (division by zero, a formula that uses itself).
    QVariant evaluate(const ExpressionContext& context) const;

    const QString& text() const { return m_text; }
    // True when the expression uses the page number or page count (such fields are drawn at
    // paint time, after pagination).
    bool usesPages() const;
    bool hasAggregate() const;

private:
    QString m_text;
    std::shared_ptr<ExpressionNode> m_root;
};

// Evaluates one node; the context's aggregate() uses it for its argument.
QVariant evaluateNode(const ExpressionNode& node, const ExpressionContext& context);

// Conversions shared by the expression language, the parameters and the output.
QString displayText(const QVariant& value);
QString formatValue(const QVariant& value, const QString& pattern);
double toNumber(const QVariant& value);
bool toBoolean(const QVariant& value);
bool isNumberValue(const QVariant& value);
bool isDateValue(const QVariant& value);
// Compares two values: numbers as numbers, dates as dates, texts without regard to case;
// null sorts first. Returns <0, 0 or >0.
int compareValues(const QVariant& a, const QVariant& b);

} // namespace platform::report
