/*
 * Compiles the rules of a template and turns values into printed text. compile rewrites every
 * bound name outside quotes into a numbered parameter and hands the rewritten text to Expr; eval
 * then asks the resolver for the names kept in refs_, in that same order, so position n of the
 * list must stay parameter ?n. The functions below Rule hold no state: formatValue chooses by the
 * type of the value and the start of the format between an xBase picture, formatDisplay and the
 * plain text of valueText.
 */
#include "platform/report/report_rule.h"

#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <QRegularExpression>

#include <cmath>

namespace vorn::report {

Rule::Rule() = default;
Rule::~Rule() = default;
Rule::Rule(Rule &&) noexcept = default;
Rule &Rule::operator=(Rule &&) noexcept = default;

namespace {

bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Words that are an xBase operator or a logical literal when they stand between two dots. compile
// needs them to tell the operator in "X.AND." from a reference to a field.
bool isLogicalWord(const QString &w)
{
    return w == QLatin1String("AND") || w == QLatin1String("OR") || w == QLatin1String("NOT") ||
           w == QLatin1String("T") || w == QLatin1String("F") || w == QLatin1String("Y") || w == QLatin1String("N");
}

} // namespace

bool Rule::compile(const QString &text, QString *error)
{
    // The old expression and names go first, so a failed compile leaves the rule empty rather than
    // with its former meaning. Blank text is valid and also leaves expr_ null.
    text_ = text;
    expr_.reset();
    refs_.clear();
    if (text.trimmed().isEmpty())
        return true;
    QString out;
    const int n = int(text.size());
    int i = 0;
    // Gives the parameter number of a name, counted from 1. A repeated name shares its number:
    // "A.B + A.B" becomes "?1 + ?1" and is resolved once per eval.
    auto refIndex = [&](const QString &ref) {
        for (size_t k = 0; k < refs_.size(); ++k)
            if (refs_[k] == ref)
                return int(k) + 1;
        refs_.push_back(ref);
        return int(refs_.size());
    };
    while (i < n) {
        const QChar c = text[i];
        // A quoted literal is copied whole, so a dotted name inside it stays text. Without a
        // closing quote the copy runs to the end of the rule.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = int(text.indexOf(c, i + 1));
            const int stop = end < 0 ? n : end + 1;
            out += text.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A name can't start right after a dot or inside another word. This keeps the AND of
        // ".AND." as it is: "A.B .AND. C.D" becomes "?1 .AND. ?2".
        if (identStart(c) && (i == 0 || (text[i - 1] != QLatin1Char('.') && !identChar(text[i - 1])))) {
            int j = i;
            while (j < n && identChar(text[j]))
                ++j;
            const QString first = text.mid(i, j - i).toUpper();
            if (j + 1 < n && text[j] == QLatin1Char('.') && identStart(text[j + 1])) {
                int k = j + 1;
                while (k < n && identChar(text[k]))
                    ++k;
                const QString second = text.mid(j + 1, k - j - 1).toUpper();
                const bool op = k < n && text[k] == QLatin1Char('.') && isLogicalWord(second);
                if (!op) {
                    out += QLatin1Char('?') + QString::number(refIndex(first + QLatin1Char('.') + second));
                    i = k;
                    continue;
                }
            }
            // PAGE, PAGES and LINE are bound only when no parenthesis follows, blanks skipped;
            // "PAGE (" is left to the engine as a function call.
            int p = j;
            while (p < n && text[p].isSpace())
                ++p;
            const bool call = p < n && text[p] == QLatin1Char('(');
            if (!call &&
                (first == QLatin1String("PAGE") || first == QLatin1String("PAGES") || first == QLatin1String("LINE"))) {
                out += QLatin1Char('?') + QString::number(refIndex(first));
                i = j;
                continue;
            }
            out += text.mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    try {
        // Literals in the table engine's code page, as the values it reads.
        expr_ = Expr::compile(toOem(out));
    } catch (const TableError &e) {
        if (error)
            *error = QStringLiteral("Regola \"%1\" non valida: %2").arg(text, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

XValue Rule::eval(const Resolver &resolve) const
{
    if (!expr_)
        return {};
    std::vector<XValue> params;
    params.reserve(refs_.size());
    for (const QString &r : refs_) {
        XValue v = resolve(r);
        // An unknown reference counts as empty text, so the expression always gets a parameter
        // with a type.
        if (v.type == XValue::Undef)
            v = XValue::text(std::string());
        params.push_back(std::move(v));
    }
    return expr_->eval(ExprRecord{}, &params);
}

QString valueText(const XValue &v)
{
    switch (v.type) {
    case XValue::Char:
        return fromOem(v.s);
    case XValue::Num: {
        QString s = QString::number(v.n, 'f', 6);
        // Stops once the point is gone, which spares the zeros of whole numbers: "100.000000" ends
        // as "100" and "12.500000" as "12.5".
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    }
    case XValue::Date:
        return QString::fromLatin1(dtoc(v.d));
    case XValue::Logic:
        return v.l ? QStringLiteral("S") : QStringLiteral("N");
    default:
        return {};
    }
}

double valueNumber(const XValue &v)
{
    switch (v.type) {
    case XValue::Num:
        return v.n;
    case XValue::Char:
        return fromOem(v.s).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    case XValue::Logic:
        return v.l ? 1 : 0;
    default:
        return 0;
    }
}

QString formatDisplay(double v, const QString &format)
{
    // Sections are positive;negative;zero. With "#,0.00", 1234.5 gives the digits "1234.50", is
    // grouped to "1.234" and prints "1.234,50".
    const QStringList sections = format.split(QLatin1Char(';'));
    QString f = sections.value(0);
    bool negSection = false;
    // The negative section brings its own sign as literal text, so no minus is added later.
    if (v < 0 && sections.size() > 1) {
        f = sections[1];
        negSection = true;
    }
    // Find the numeric part: the run from the first # or 0 to the last # or 0.
    int a = -1, b = -1;
    for (int i = 0; i < f.size(); ++i)
        if (f[i] == QLatin1Char('#') || f[i] == QLatin1Char('0')) {
            if (a < 0)
                a = i;
            b = i;
        }
    if (v == 0 && sections.size() > 2)
        return sections[2];
    if (a < 0)
        return f;
    const QString numPart = f.mid(a, b - a + 1);
    const bool thousands = numPart.contains(QLatin1Char(','));
    const int dot = int(numPart.indexOf(QLatin1Char('.')));
    int minDec = 0, maxDec = 0, minInt = 0;
    if (dot >= 0) {
        for (int i = dot + 1; i < numPart.size(); ++i) {
            if (numPart[i] == QLatin1Char('0'))
                ++minDec, ++maxDec;
            else if (numPart[i] == QLatin1Char('#'))
                ++maxDec;
        }
    }
    for (int i = 0; i < (dot >= 0 ? dot : numPart.size()); ++i)
        if (numPart[i] == QLatin1Char('0'))
            ++minInt;
    double x = std::fabs(v);
    QString digits = QString::number(x, 'f', maxDec);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = digits.section(QLatin1Char('.'), 1);
    // Decimals asked for with # go when they are trailing zeros, those asked for with 0 stay: 0.5
    // in "#.##" prints ",5", in "0.00" it prints "0,50".
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    QString body = intPart;
    if (!decPart.isEmpty())
        body += QLatin1Char(',') + decPart;
    if (body.isEmpty())
        body = QStringLiteral("0");
    // The minus appears only if a digit other than zero is left after rounding: -0.001 in "0.00"
    // prints "0,00".
    QString sign = (v < 0 && !negSection && body.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                       ? QStringLiteral("-")
                       : QString();
    return f.left(a) + sign + body + f.mid(b + 1);
}

QString formatValue(const XValue &v, const QString &format, bool blankWhenZero)
{
    switch (v.type) {
    case XValue::Num:
        if (blankWhenZero && v.n == 0)
            return {};
        if (format.isEmpty())
            return valueText(v).replace(QLatin1Char('.'), QLatin1Char(','));
        // A leading @ or 9 marks an xBase picture; other formats go to formatDisplay.
        if (format.startsWith(QLatin1Char('@')) || format.startsWith(QLatin1Char('9')))
            return QString::fromLatin1(xbaseTransform(v.n, format.toLatin1().toStdString()));
        return formatDisplay(v.n, format);
    case XValue::Char: {
        const QString t = valueText(v);
        if (blankWhenZero && t.trimmed() == QLatin1String("0"))
            return {};
        if (format.startsWith(QLatin1String("@!")))
            return t.toUpper();
        return t;
    }
    case XValue::Date:
        if (blankWhenZero && !v.d)
            return {}; // an empty date
        if (!format.isEmpty() && v.d) {
            int y, m, d;
            ymdFromJulian(v.d, y, m, d);
            return QDate(y, m, d).toString(format);
        }
        return valueText(v);
    default:
        return valueText(v);
    }
}

} // namespace vorn::report
