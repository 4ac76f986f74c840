#pragma once
// Rules of a template: xBase expressions over the report's context. Names
// written PIPE.FIELD, REPORT.TAG, PIPE.TAG, NAME.TEXT, NAME.VALUE,
// SECTION.NAME / SECTION.TITLE / SECTION.TAG and the bare PAGE, PAGES, LINE
// are bound as parameters at evaluation, so the expression compiles once
// and text never becomes code.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vorn {
class Expr;
struct XValue;
} // namespace vorn

namespace vorn::report {

// Answers a reference ("PP_DOC.NUMERO", "PAGE") with a value.
using Resolver = std::function<XValue(const QString &ref)>;

class Rule
{
public:
    Rule();
    ~Rule();
    Rule(Rule &&) noexcept;
    Rule &operator=(Rule &&) noexcept;

    // False with the Italian message of the expression engine.
    bool compile(const QString &text, QString *error);
    bool empty() const { return !expr_; }
    const QString &text() const { return text_; }
    const std::vector<QString> &references() const { return refs_; }
    // Throws TableError (BadExpression) on a type error.
    XValue eval(const Resolver &resolve) const;

private:
    QString text_;
    std::shared_ptr<const Expr> expr_;
    std::vector<QString> refs_; // upper-case, ?1 = refs_[0]
};

// Text of a value for printing: numbers through an xBase picture ("@...",
// "999...") or a display format ("#,0.00;-#,0.00; "), dates as dd.mm.yyyy;
// blankWhenZero leaves 0 and an empty date blank.
QString formatValue(const XValue &v, const QString &format, bool blankWhenZero);
// Delphi-style display format with Italian separators.
QString formatDisplay(double v, const QString &format);
QString valueText(const XValue &v); // CP850 text decoded, numbers plain
double valueNumber(const XValue &v);

} // namespace vorn::report
