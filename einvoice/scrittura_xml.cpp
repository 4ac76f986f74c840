/*
 * Builds XML text by appending to one string, while a stack of open element names drives both the
 * indentation and the closing tags. Apri pushes a name and Chiudi pops it; the element methods
 * write a complete element at the current depth, and Documento closes what is left open and
 * returns the bytes. Texts and attribute values are escaped or wrapped on the way in, but names
 * and instruction data are appended as they come. The conversions of texts, amounts and dates are
 * separate functions that the writer does not call itself.
 */
#include "einvoice/scrittura_xml.h"

#include "lib/controlli/conversioni.h"

#include <QDate>

namespace vorn {

namespace {

// Works in a single pass, so the ampersand of a replacement is not escaped a second time.
QString escape(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Typographic characters of the Windows code pages and their ASCII forms.
QString ascii(QChar c)
{
    switch (c.unicode()) {
    case 0x20AC:
        return QStringLiteral("EUR");
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
        return QStringLiteral("'");
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
        return QStringLiteral("\"");
    case 0x2013:
    case 0x2014:
    case 0x2012:
    case 0x2212:
        return QStringLiteral("-");
    case 0x2026:
        return QStringLiteral("...");
    case 0x2022:
        return QStringLiteral("*");
    default:
        return {};
    }
}

} // namespace

void Scrittura_xml::rientro()
{
    m_testo += QLatin1Char('\n');
    m_testo += QString(m_aperti.size() * 2, QLatin1Char(' '));
}

void Scrittura_xml::Istruzione(const QString &nome, const QString &dati)
{
    m_testo += QStringLiteral("<?") + nome + QLatin1Char(' ') + dati + QStringLiteral("?>");
}

void Scrittura_xml::Apri(const QString &nome, const std::vector<std::pair<QString, QString>> &attributi)
{
    // The indent is written before the name is pushed, and Chiudi pops before it indents, so both
    // tags of an element stand at the same depth.
    rientro();
    m_testo += QLatin1Char('<') + nome;
    for (const auto &[n, v] : attributi)
        m_testo += QLatin1Char(' ') + n + QStringLiteral("=\"") + escape(v) + QLatin1Char('"');
    m_testo += QLatin1Char('>');
    m_aperti << nome;
}

void Scrittura_xml::Chiudi()
{
    // Needs an open element, since takeLast must not be called on an empty list.
    const QString nome = m_aperti.takeLast();
    rientro();
    m_testo += QStringLiteral("</") + nome + QLatin1Char('>');
}

void Scrittura_xml::Elemento(const QString &nome, const QString &testo)
{
    rientro();
    m_testo +=
        QLatin1Char('<') + nome + QLatin1Char('>') + escape(testo) + QStringLiteral("</") + nome + QLatin1Char('>');
}

void Scrittura_xml::Elemento_cdata(const QString &nome, const QString &testo)
{
    QString t = testo;
    t.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    rientro();
    m_testo +=
        QLatin1Char('<') + nome + QStringLiteral("><![CDATA[") + t + QStringLiteral("]]></") + nome + QLatin1Char('>');
}

QByteArray Scrittura_xml::Documento()
{
    while (!m_aperti.isEmpty())
        Chiudi();
    // Trimming drops the newline that the first rientro puts at the start.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + m_testo.trimmed().toUtf8() + '\n';
}

QString Testo_latino(const QString &testo, QStringList *scartati)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        // Tabs and line breaks become a space so that words do not run together.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            if (u == '\t' || u == '\n' || u == '\r')
                r += QLatin1Char(' ');
            continue;
        }
        if (u <= 0xFF) {
            r += c;
            continue;
        }
        const QString a = ascii(c);
        if (!a.isEmpty()) {
            r += a;
            continue;
        }
        if (scartati != nullptr && !scartati->contains(QString(c)))
            *scartati << QString(c);
        r += QLatin1Char('?');
    }
    return r;
}

QString Testo_base(const QString &testo)
{
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark; the ASCII filter below then drops the mark, so "è" gives "e".
    const QString latino = Testo_latino(testo).normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(latino.size());
    for (QChar c : latino)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            r += c;
    return r;
}

QString Numero_xml(double valore, int decimali)
{
    const double v = Arrotonda(decimali, valore);
    // The comparison also catches negative zero, which would otherwise print with a minus sign.
    QString s = QString::number(v == 0 ? 0.0 : v, 'f', decimali);
    return s;
}

QString Data_xml(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace vorn
