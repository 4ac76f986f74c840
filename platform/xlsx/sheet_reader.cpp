#include "platform/xlsx/sheet_reader.h"

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip_package.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>
#include <libxml/xmlreader.h>

#include <cmath>
#include <set>

namespace vorn::xlsx {

namespace {
const Value &emptyValue()
{
    static const Value v;
    return v;
}

QString numberText(double x)
{
    if (x == std::floor(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    QString t = QString::number(x, 'g', 15);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

void put(SheetBlock &b, std::vector<std::tuple<int, int, Value>> &cells)
{
    b.rows = b.cols = 0;
    for (const auto &[r, c, v] : cells) {
        b.rows = std::max(b.rows, r);
        b.cols = std::max(b.cols, c);
    }
    b.cells.assign(size_t(b.rows) * size_t(b.cols), Value());
    for (auto &[r, c, v] : cells)
        b.cells[size_t(r - 1) * size_t(b.cols) + size_t(c - 1)] = std::move(v);
}

// Attribute of the reader's current element.
QString attr(xmlTextReaderPtr r, const char *name)
{
    xmlChar *v = xmlTextReaderGetAttribute(r, reinterpret_cast<const xmlChar *>(name));
    if (!v)
        return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

bool nameIs(xmlTextReaderPtr r, const char *n)
{
    const xmlChar *local = xmlTextReaderConstLocalName(r);
    return local && std::strcmp(reinterpret_cast<const char *>(local), n) == 0;
}

xmlTextReaderPtr reader(const QByteArray &xml)
{
    return xmlReaderForMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOENT * 0 | XML_PARSE_HUGE);
}

// Text of the element the reader stands on (its descendants' text nodes).
QString elementText(xmlTextReaderPtr r)
{
    if (xmlTextReaderIsEmptyElement(r))
        return {};
    QString s;
    const int depth = xmlTextReaderDepth(r);
    while (xmlTextReaderRead(r) == 1) {
        const int t = xmlTextReaderNodeType(r);
        if (t == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(r) == depth)
            break;
        if (t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || t == XML_READER_TYPE_CDATA) {
            // Phonetic runs (<rPh>) are not part of the value.
            s += QString::fromUtf8(reinterpret_cast<const char *>(xmlTextReaderConstValue(r)));
        } else if (t == XML_READER_TYPE_ELEMENT && nameIs(r, "rPh") && !xmlTextReaderIsEmptyElement(r)) {
            const int d = xmlTextReaderDepth(r);
            while (xmlTextReaderRead(r) == 1)
                if (xmlTextReaderNodeType(r) == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(r) == d)
                    break;
        }
    }
    return s;
}

bool cellRef(const QString &ref, int &row, int &col)
{
    row = col = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    while (i < ref.size() && ref[i].isDigit())
        row = row * 10 + (ref[i++].unicode() - '0');
    return row > 0 && col > 0 && i == ref.size();
}

bool wantedPart(const QString &n)
{
    return n == QLatin1String("xl/workbook.xml") || n == QLatin1String("xl/_rels/workbook.xml.rels") ||
           n == QLatin1String("xl/sharedStrings.xml") || n == QLatin1String("xl/styles.xml") ||
           n.startsWith(QLatin1String("xl/worksheets/sheet"));
}
} // namespace

QString Value::asText() const
{
    switch (type) {
    case Number:
        return text.isEmpty() ? numberText(number) : text;
    case Date:
        return text.isEmpty() ? serialDate(number).toString(QStringLiteral("dd.MM.yyyy")) : text;
    case Bool:
        return number != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    default:
        return text;
    }
}

double Value::asNumber() const
{
    if (type == Number || type == Date || type == Bool)
        return number;
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

const Value &SheetBlock::at(int row, int col) const
{
    if (row < 1 || col < 1 || row > rows || col > cols)
        return emptyValue();
    return cells[size_t(row - 1) * size_t(cols) + size_t(col - 1)];
}

bool readSheet(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("xls"))
        return readXls(path, out, error, sheet);
    if (ext == QLatin1String("csv") || ext == QLatin1String("txt"))
        return readCsv(path, out, error);
    return readXlsx(path, out, error, sheet);
}

bool readXlsx(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    out = SheetBlock();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Il file %1 non esiste.").arg(path);
        return false;
    }
    std::map<QString, QByteArray> parts;
    if (!detail::readParts(path, parts, error, wantedPart))
        return false;
    auto corrupt = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Il file %1 è danneggiato (%2).").arg(path, why);
        return false;
    };
    if (!parts.count(QStringLiteral("xl/workbook.xml")))
        return corrupt(QStringLiteral("manca xl/workbook.xml"));

    // Sheets and the part of the one asked for.
    QString sheetPart;
    {
        xmlTextReaderPtr r = reader(parts[QStringLiteral("xl/workbook.xml")]);
        while (r && xmlTextReaderRead(r) == 1) {
            if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT || !nameIs(r, "sheet"))
                continue;
            const QString name = attr(r, "name");
            out.sheetNames << name;
            if (sheetPart.isEmpty() && (sheet.isEmpty() || name.compare(sheet, Qt::CaseInsensitive) == 0)) {
                out.sheetName = name;
                sheetPart = detail::relationTarget(parts[QStringLiteral("xl/_rels/workbook.xml.rels")], attr(r, "r:id"),
                                                   QStringLiteral("xl/"));
            }
        }
        xmlFreeTextReader(r);
    }
    if (sheetPart.isEmpty() || !parts.count(sheetPart)) {
        if (!sheet.isEmpty() && !out.sheetNames.contains(sheet, Qt::CaseInsensitive)) {
            if (error)
                *error = QStringLiteral("Il foglio %1 non esiste nel file %2.").arg(sheet, path);
            return false;
        }
        return corrupt(QStringLiteral("foglio mancante"));
    }

    // Shared strings.
    std::vector<QString> shared;
    if (parts.count(QStringLiteral("xl/sharedStrings.xml"))) {
        xmlTextReaderPtr r = reader(parts[QStringLiteral("xl/sharedStrings.xml")]);
        while (r && xmlTextReaderRead(r) == 1)
            if (xmlTextReaderNodeType(r) == XML_READER_TYPE_ELEMENT && nameIs(r, "si"))
                shared.push_back(elementText(r));
        xmlFreeTextReader(r);
    }
    // Which cell styles show dates.
    std::vector<bool> dateXf;
    if (parts.count(QStringLiteral("xl/styles.xml"))) {
        std::map<int, QString> custom;
        bool inXfs = false;
        xmlTextReaderPtr r = reader(parts[QStringLiteral("xl/styles.xml")]);
        while (r && xmlTextReaderRead(r) == 1) {
            const int t = xmlTextReaderNodeType(r);
            if (t == XML_READER_TYPE_ELEMENT && nameIs(r, "numFmt"))
                custom[attr(r, "numFmtId").toInt()] = attr(r, "formatCode");
            else if (nameIs(r, "cellXfs"))
                inXfs = t == XML_READER_TYPE_ELEMENT && !xmlTextReaderIsEmptyElement(r);
            else if (inXfs && t == XML_READER_TYPE_ELEMENT && nameIs(r, "xf")) {
                const int id = attr(r, "numFmtId").toInt();
                const bool builtin = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
                dateXf.push_back(builtin || (custom.count(id) && isDateFormat(custom[id])));
            }
        }
        xmlFreeTextReader(r);
    }

    std::vector<std::tuple<int, int, Value>> cells;
    xmlTextReaderPtr r = reader(parts[sheetPart]);
    if (!r)
        return corrupt(sheetPart);
    int row = 0, col = 0;
    int rc;
    while ((rc = xmlTextReaderRead(r)) == 1) {
        if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT)
            continue;
        if (nameIs(r, "row")) {
            const QString rr = attr(r, "r");
            row = rr.isEmpty() ? row + 1 : rr.toInt();
            col = 0;
            continue;
        }
        if (!nameIs(r, "c"))
            continue;
        const QString ref = attr(r, "r");
        int rr = row, cc = col + 1;
        if (!ref.isEmpty() && !cellRef(ref, rr, cc)) {
            xmlFreeTextReader(r);
            return corrupt(QStringLiteral("riferimento %1").arg(ref));
        }
        row = rr;
        col = cc;
        const QString t = attr(r, "t");
        const int s = attr(r, "s").toInt();
        if (xmlTextReaderIsEmptyElement(r))
            continue;
        QString v, inl;
        bool hasV = false;
        const int depth = xmlTextReaderDepth(r);
        while (xmlTextReaderRead(r) == 1) {
            const int nt = xmlTextReaderNodeType(r);
            if (nt == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(r) == depth)
                break;
            if (nt != XML_READER_TYPE_ELEMENT)
                continue;
            if (nameIs(r, "v")) {
                v = elementText(r);
                hasV = true;
            } else if (nameIs(r, "is")) {
                inl = elementText(r);
            }
        }
        Value val;
        if (t == QLatin1String("s")) {
            const int i = v.toInt();
            if (!hasV || i < 0 || size_t(i) >= shared.size()) {
                xmlFreeTextReader(r);
                return corrupt(QStringLiteral("testo condiviso %1").arg(v));
            }
            val.type = Value::Text;
            val.text = shared[size_t(i)];
        } else if (t == QLatin1String("inlineStr")) {
            val.type = Value::Text;
            val.text = inl;
        } else if (t == QLatin1String("str") || t == QLatin1String("e")) {
            val.type = Value::Text;
            val.text = v;
        } else if (t == QLatin1String("b")) {
            val.type = Value::Bool;
            val.number = v.trimmed() == QLatin1String("1") ? 1 : 0;
        } else if (hasV && !v.trimmed().isEmpty()) { // a formula never computed has an empty value
            bool ok = false;
            val.number = v.toDouble(&ok);
            if (!ok) {
                xmlFreeTextReader(r);
                return corrupt(QStringLiteral("numero %1 in %2").arg(v, ref));
            }
            val.type = s >= 0 && size_t(s) < dateXf.size() && dateXf[size_t(s)] ? Value::Date : Value::Number;
        }
        if (val.type != Value::Empty && !(val.type == Value::Text && val.text.isEmpty()))
            cells.emplace_back(row, col, std::move(val));
    }
    xmlFreeTextReader(r);
    if (rc < 0)
        return corrupt(QStringLiteral("XML non valido in %1").arg(sheetPart));
    put(out, cells);
    return true;
}

bool readXls(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    out = SheetBlock();
    const void *h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        if (error)
            *error = QFileInfo::exists(path)
                         ? QStringLiteral("Il file %1 non è una cartella di lavoro Excel 97-2003 leggibile.").arg(path)
                         : QStringLiteral("Il file %1 non esiste.").arg(path);
        return false;
    }
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    int chosen = -1;
    for (unsigned short i = 0; i < count; ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(h, i, &name);
        const QString n = QString::fromUtf8(name ? name : "");
        out.sheetNames << n;
        if (chosen < 0 && (sheet.isEmpty() || n.compare(sheet, Qt::CaseInsensitive) == 0)) {
            chosen = i;
            out.sheetName = n;
        }
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (chosen < 0 || freexl_select_active_worksheet(h, (unsigned short)chosen) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        freexl_close(h);
        if (error)
            *error = chosen < 0 ? QStringLiteral("Il foglio %1 non esiste nel file %2.").arg(sheet, path)
                                : QStringLiteral("Il file %1 è danneggiato.").arg(path);
        return false;
    }
    std::vector<std::tuple<int, int, Value>> cells;
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cv;
            if (freexl_get_cell_value(h, r, c, &cv) != FREEXL_OK)
                continue;
            Value v;
            switch (cv.type) {
            case FREEXL_CELL_INT:
                v.type = Value::Number;
                v.number = cv.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                v.type = Value::Number;
                v.number = cv.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                v.type = Value::Text;
                v.text = QString::fromUtf8(cv.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                const QDate d = QDate::fromString(QString::fromLatin1(cv.value.text_value).left(10), Qt::ISODate);
                if (d.isValid()) {
                    v.type = Value::Date;
                    v.number = dateSerial(d);
                }
                break;
            }
            case FREEXL_CELL_TIME:
                v.type = Value::Text;
                v.text = QString::fromLatin1(cv.value.text_value);
                break;
            default:
                break;
            }
            if (v.type != Value::Empty && !(v.type == Value::Text && v.text.isEmpty()))
                cells.emplace_back(int(r) + 1, int(c) + 1, std::move(v));
        }
    freexl_close(h);
    put(out, cells);
    return true;
}

void parseCsv(const QString &text, SheetBlock &out)
{
    out = SheetBlock();
    const int firstEnd = int(text.indexOf(QLatin1Char('\n')));
    const QStringView first = QStringView(text).left(firstEnd < 0 ? text.size() : firstEnd);
    QChar sep = QLatin1Char(';');
    if (!first.contains(sep))
        sep = first.contains(QLatin1Char(','))    ? QLatin1Char(',')
              : first.contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                  : sep;
    std::vector<std::tuple<int, int, Value>> cells;
    int row = 1, col = 1;
    QString field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&]() {
        if (!field.isEmpty()) {
            Value v;
            v.text = field;
            v.type = Value::Text;
            // Italian numbers and dates become typed, the raw text stays.
            if (!wasQuoted) {
                QString t = field.trimmed();
                const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()
                                    ? QDate::fromString(t, QStringLiteral("dd/MM/yyyy"))
                                    : QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
                bool ok = false;
                QString n = t;
                if (n.contains(QLatin1Char(',')))
                    n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                const double x = n.toDouble(&ok);
                if (d.isValid()) {
                    v.type = Value::Date;
                    v.number = dateSerial(d);
                } else if (ok && !t.isEmpty()) {
                    v.type = Value::Number;
                    v.number = x;
                }
            }
            cells.emplace_back(row, col, std::move(v));
        }
        field.clear();
        wasQuoted = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"') && field.isEmpty()) {
            quoted = wasQuoted = true;
        } else if (ch == sep) {
            endField();
            ++col;
        } else if (ch == QLatin1Char('\r')) {
            continue;
        } else if (ch == QLatin1Char('\n')) {
            endField();
            ++row;
            col = 1;
        } else {
            field += ch;
        }
    }
    endField();
    put(out, cells);
}

bool readCsv(const QString &path, SheetBlock &out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il file %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray raw = f.readAll();
    // UTF-8 when it decodes cleanly, else Windows-1252 as Italian Excel writes.
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    parseCsv(text, out);
    out.sheetNames << QFileInfo(path).completeBaseName();
    out.sheetName = out.sheetNames.front();
    return true;
}

} // namespace vorn::xlsx
