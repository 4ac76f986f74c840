#include "platform/xlsx/sheet_reader.h"

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip_package.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <new>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Present only in a build with sanitizers.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
extern "C" void __sanitizer_set_report_fd(void *fd) __attribute__((weak));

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

bool cellBefore(const SheetBlock::Cell &a, int row, int col)
{
    return a.row < row || (a.row == row && a.col < col);
}

// The cells of a sheet as a reader finds them (1-based, in any order; the
// last of a position wins), kept in pieces: the block is then allocated
// once at its final size, where a growing vector would hold up to three
// times it while it moves. A piece is of a size the allocator always maps
// on its own: only the part written costs memory, and all of it goes back
// to the system when the piece is freed.
class CellPieces
{
public:
    void add(int row, int col, Value &&v)
    {
        Q_ASSERT(row >= 1 && col >= 1);
        if (m_pieces.empty() || m_pieces.back().size() == kPiece) {
            m_pieces.emplace_back();
            m_pieces.back().reserve(kPiece);
        }
        m_ordered = m_ordered && (row > m_row || (row == m_row && col > m_col));
        m_row = row;
        m_col = col;
        m_rows = std::max(m_rows, row);
        m_cols = std::max(m_cols, col);
        m_pieces.back().push_back({row, col, std::move(v)});
        ++m_count;
    }
    // Moves the cells into the block, by row then column; each piece is
    // freed as soon as it is moved.
    void into(SheetBlock &b)
    {
        b.rows = m_rows;
        b.cols = m_cols;
        b.cells.clear();
        b.cells.reserve(m_count);
        for (std::vector<SheetBlock::Cell> &p : m_pieces) {
            std::move(p.begin(), p.end(), std::back_inserter(b.cells));
            std::vector<SheetBlock::Cell>().swap(p);
        }
        m_pieces.clear();
        if (m_ordered)
            return;
        std::stable_sort(b.cells.begin(), b.cells.end(), [](const SheetBlock::Cell &x, const SheetBlock::Cell &y) {
            return cellBefore(x, y.row, y.col);
        });
        // Keep the last of equal positions.
        auto out = b.cells.begin();
        for (auto it = b.cells.begin(); it != b.cells.end(); ++it) {
            auto next = std::next(it);
            if (next != b.cells.end() && next->row == it->row && next->col == it->col)
                continue;
            if (out != it)
                *out = std::move(*it);
            ++out;
        }
        b.cells.erase(out, b.cells.end());
    }

private:
    // Just above 32 MB, the largest block the C library's allocator ever
    // takes from its heap (its highest threshold for mapping a block apart).
    static constexpr size_t kPiece = (size_t(32) << 20) / sizeof(SheetBlock::Cell) + 1;
    std::vector<std::vector<SheetBlock::Cell>> m_pieces;
    size_t m_count = 0;
    bool m_ordered = true;
    int m_row = 0, m_col = 0, m_rows = 0, m_cols = 0;
};

QString outOfMemory(const QString &path)
{
    return QStringLiteral("Memoria insufficiente per leggere il file %1.").arg(path);
}

struct ReaderFree
{
    void operator()(xmlTextReader *r) const { xmlFreeTextReader(r); }
};
using Reader = std::unique_ptr<xmlTextReader, ReaderFree>;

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

int readPiece(void *stream, char *buffer, int size)
{
    return static_cast<detail::PartStream *>(stream)->read(buffer, size);
}

int closePiece(void *)
{
    return 0;
}

// An XML part parsed as it is inflated, a piece at a time: nothing holds
// the part whole. The stream outlives its reader.
struct XmlPart
{
    std::unique_ptr<detail::PartStream> stream;
    Reader reader;
};

// Its reader is null when the package has no such part. Entities are never
// substituted and no DTD is loaded.
XmlPart xmlPart(const detail::Package &package, const QString &name)
{
    XmlPart x;
    x.stream = package.stream(name);
    if (x.stream)
        x.reader.reset(
            xmlReaderForIO(readPiece, closePiece, x.stream.get(), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_HUGE));
    return x;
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

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// "B7" to row 7, column 2; false beyond the sheet's size.
bool cellRef(const QString &ref, int &row, int &col)
{
    row = col = 0;
    qsizetype i = 0;
    while (i < ref.size() && isAsciiLetter(ref[i]))
        ++i;
    col = columnNumber(QStringView(ref).left(i));
    const qsizetype digits = i;
    while (i < ref.size() && ref[i] >= QLatin1Char('0') && ref[i] <= QLatin1Char('9')) {
        row = row * 10 + (ref[i++].unicode() - '0');
        if (row > kMaxSheetRows)
            return false;
    }
    return row > 0 && col > 0 && i > digits && i == ref.size();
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
    const auto it =
        std::lower_bound(cells.begin(), cells.end(), std::pair{row, col},
                         [](const Cell &c, std::pair<int, int> p) { return cellBefore(c, p.first, p.second); });
    if (it == cells.end() || it->row != row || it->col != col)
        return emptyValue();
    return it->value;
}

int columnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        if (!isAsciiLetter(c))
            return 0;
        n = n * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return n <= kMaxSheetCols ? n : 0;
}

namespace {

bool readXlsxFile(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    out = SheetBlock();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Il file %1 non esiste.").arg(path);
        return false;
    }
    // Each part is parsed as it is inflated, and only the parts the sheet
    // needs: what the reading holds is the cells and the shared strings.
    detail::Package package;
    if (!package.open(path, error))
        return false;
    auto corrupt = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Il file %1 è danneggiato (%2).").arg(path, why);
        return false;
    };
    const XmlPart workbook = xmlPart(package, QStringLiteral("xl/workbook.xml"));
    if (!workbook.stream)
        return corrupt(QStringLiteral("manca xl/workbook.xml"));

    // Sheets and the part of the one asked for.
    QString sheetPart;
    {
        QByteArray rels;
        const QString relsName = QStringLiteral("xl/_rels/workbook.xml.rels");
        if (package.contains(relsName) && !package.read(relsName, rels))
            return corrupt(relsName);
        xmlTextReaderPtr r = workbook.reader.get();
        while (r && xmlTextReaderRead(r) == 1) {
            if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT || !nameIs(r, "sheet"))
                continue;
            const QString name = attr(r, "name");
            out.sheetNames << name;
            if (sheetPart.isEmpty() && (sheet.isEmpty() || name.compare(sheet, Qt::CaseInsensitive) == 0)) {
                out.sheetName = name;
                sheetPart = detail::relationTarget(rels, attr(r, "r:id"), QStringLiteral("xl/"));
            }
        }
        if (workbook.stream->failed())
            return corrupt(QStringLiteral("xl/workbook.xml"));
    }
    out.workbookRead = true;
    if (sheetPart.isEmpty() || !package.contains(sheetPart)) {
        if (out.sheetNames.isEmpty()) {
            if (error)
                *error = QStringLiteral("Il file %1 non contiene fogli.").arg(path);
            return false;
        }
        if (!sheet.isEmpty() && !out.sheetNames.contains(sheet, Qt::CaseInsensitive)) {
            if (error)
                *error = QStringLiteral("Il foglio %1 non esiste nel file %2.").arg(sheet, path);
            return false;
        }
        return corrupt(QStringLiteral("foglio mancante"));
    }

    // Shared strings: room made for the count the part announces, as far as
    // its size can hold them (an entry takes at least 12 bytes) and for four
    // million at most (room not written costs no memory); more grow as they
    // come.
    std::vector<QString> shared;
    {
        const QString name = QStringLiteral("xl/sharedStrings.xml");
        const XmlPart part = xmlPart(package, name);
        xmlTextReaderPtr r = part.reader.get();
        while (r && xmlTextReaderRead(r) == 1) {
            if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT)
                continue;
            if (nameIs(r, "sst")) {
                const quint64 announced = attr(r, "uniqueCount").toULongLong();
                shared.reserve(size_t(std::min({announced, package.size(name) / 12, quint64(1) << 22})));
            } else if (nameIs(r, "si")) {
                shared.push_back(elementText(r));
            }
        }
        if (part.stream && part.stream->failed())
            return corrupt(name);
    }
    // Which cell styles show dates.
    std::vector<bool> dateXf;
    {
        std::map<int, QString> custom;
        bool inXfs = false;
        const QString name = QStringLiteral("xl/styles.xml");
        const XmlPart part = xmlPart(package, name);
        xmlTextReaderPtr r = part.reader.get();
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
        if (part.stream && part.stream->failed())
            return corrupt(name);
    }

    CellPieces cells;
    const XmlPart part = xmlPart(package, sheetPart);
    xmlTextReaderPtr r = part.reader.get();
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
            if (row < 1 || row > kMaxSheetRows)
                return corrupt(QStringLiteral("riga %1").arg(rr));
            continue;
        }
        if (!nameIs(r, "c"))
            continue;
        const QString ref = attr(r, "r");
        int rr = row, cc = col + 1;
        if (!ref.isEmpty() && !cellRef(ref, rr, cc)) {
            return corrupt(QStringLiteral("riferimento %1").arg(ref));
        }
        if (rr < 1 || cc > kMaxSheetCols)
            return corrupt(QStringLiteral("cella oltre il foglio"));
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
                return corrupt(QStringLiteral("numero %1 in %2").arg(v, ref));
            }
            val.type = s >= 0 && size_t(s) < dateXf.size() && dateXf[size_t(s)] ? Value::Date : Value::Number;
        }
        if (val.type != Value::Empty && !(val.type == Value::Text && val.text.isEmpty()))
            cells.add(row, col, std::move(val));
    }
    if (rc < 0)
        return corrupt(QStringLiteral("XML non valido in %1").arg(sheetPart));
    cells.into(out);
    return true;
}

// The .xls library is not safe on hostile files: it only ever sees a file
// whose compound-document header holds together, and it runs in a forked
// child that sends the sheet back through a pipe:
//   u8 status (XlsStatus), u32 sheet count, per sheet u32 length + UTF-8 name,
//   i32 chosen sheet; then per cell i32 row (1-based), i32 column, u8 type,
//   f64 number, u32 length + UTF-8 text; a row of 0 ends the list.
// Integers are in the machine's byte order: both ends are this program.
enum XlsStatus : uint8_t { XlsOk, XlsUnreadable, XlsNoSheet, XlsDamaged };

// The compound-document header: signature, byte order, sector sizes, and
// the sector tables inside the file.
bool compoundHeaderSound(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray h = f.read(512);
    if (h.size() < 512 || size < 1024)
        return false;
    static const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (std::memcmp(h.constData(), magic, 8) != 0)
        return false;
    auto u16 = [&](int at) { return quint16(uchar(h[at]) | uchar(h[at + 1]) << 8); };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    const int major = u16(26), shift = u16(30), miniShift = u16(32);
    if (u16(28) != 0xFFFE || miniShift != 6 || !((major == 3 && shift == 9) || (major == 4 && shift == 12)))
        return false;
    const qint64 sector = qint64(1) << shift;
    const qint64 sectors = (size - 512 + sector - 1) / sector;
    const quint32 fatSectors = u32(44), dirStart = u32(48), miniFatStart = u32(60), miniFatCount = u32(64),
                  difatStart = u32(68), difatCount = u32(72);
    auto inFile = [&](quint32 s) { return qint64(s) < sectors; };
    auto chainEnd = [](quint32 s) { return s == 0xFFFFFFFEu || s == 0xFFFFFFFFu; };
    if (fatSectors == 0 || qint64(fatSectors) > sectors || !inFile(dirStart))
        return false;
    if (!chainEnd(miniFatStart) && !inFile(miniFatStart))
        return false;
    if (qint64(miniFatCount) > sectors || qint64(difatCount) > sectors)
        return false;
    if (!chainEnd(difatStart) && !inFile(difatStart))
        return false;
    // The first 109 FAT sectors are listed in the header.
    for (quint32 i = 0; i < std::min<quint32>(fatSectors, 109); ++i)
        if (!inFile(u32(76 + int(i) * 4)))
            return false;
    return true;
}

bool writeAll(int fd, const std::string &buf)
{
    size_t done = 0;
    while (done < buf.size()) {
        const ssize_t n = ::write(fd, buf.data() + done, buf.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

template <class T> void pack(std::string &buf, T v)
{
    buf.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void packText(std::string &buf, const char *text)
{
    const size_t n = text ? std::strlen(text) : 0;
    pack(buf, quint32(n));
    buf.append(text ? text : "", n);
}

// In the child: reads the workbook and writes it to fd.
void xlsChild(const QByteArray &file, const QByteArray &wanted, int fd)
{
    std::string buf;
    const void *h = nullptr;
    if (freexl_open(file.constData(), &h) != FREEXL_OK) {
        pack(buf, uint8_t(XlsUnreadable));
        writeAll(fd, buf);
        return;
    }
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    count = std::min(count, 65535u);
    std::string names;
    int chosen = -1;
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(h, (unsigned short)i, &name);
        packText(names, name);
        if (chosen < 0 &&
            (wanted.isEmpty() ||
             QString::fromUtf8(name ? name : "").compare(QString::fromUtf8(wanted), Qt::CaseInsensitive) == 0))
            chosen = int(i);
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    uint8_t status = XlsOk;
    if (chosen < 0)
        status = XlsNoSheet;
    else if (freexl_select_active_worksheet(h, (unsigned short)chosen) != FREEXL_OK ||
             freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
        status = XlsDamaged;
    pack(buf, status);
    pack(buf, quint32(count));
    buf += names;
    pack(buf, qint32(chosen));
    if (status != XlsOk) {
        writeAll(fd, buf);
        freexl_close(h);
        return;
    }
    for (unsigned int r = 0; r < rows && r < unsigned(kMaxSheetRows); ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cv;
            if (freexl_get_cell_value(h, r, c, &cv) != FREEXL_OK)
                continue;
            uint8_t type = Value::Empty;
            double number = 0;
            const char *text = nullptr;
            switch (cv.type) {
            case FREEXL_CELL_INT:
                type = Value::Number;
                number = cv.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                type = Value::Number;
                number = cv.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                type = Value::Text;
                text = cv.value.text_value;
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                type = Value::Date;
                text = cv.value.text_value;
                break;
            default:
                continue;
            }
            pack(buf, qint32(r + 1));
            pack(buf, qint32(c + 1));
            pack(buf, type);
            pack(buf, number);
            packText(buf, text);
            if (buf.size() > (1u << 16)) {
                if (!writeAll(fd, buf))
                    return;
                buf.clear();
            }
        }
    pack(buf, qint32(0));
    writeAll(fd, buf);
    freexl_close(h);
}

// Reads what the child wrote.
class XlsReply
{
public:
    explicit XlsReply(const QByteArray &d) : m_d(d) {}
    template <class T> bool take(T &v)
    {
        if (m_at + qsizetype(sizeof v) > m_d.size())
            return false;
        std::memcpy(&v, m_d.constData() + m_at, sizeof v);
        m_at += sizeof v;
        return true;
    }
    bool takeText(QString &s)
    {
        quint32 n = 0;
        if (!take(n) || qsizetype(n) > m_d.size() - m_at)
            return false;
        s = QString::fromUtf8(m_d.constData() + m_at, qsizetype(n));
        m_at += n;
        return true;
    }

private:
    const QByteArray &m_d;
    qsizetype m_at = 0;
};

bool readXlsFile(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    out = SheetBlock();
    auto fail = [&](const QString &text) {
        // What was learnt of the workbook stays: the caller tells a
        // workbook without sheets from a file it cannot read.
        SheetBlock empty;
        empty.workbookRead = out.workbookRead;
        empty.sheetNames = out.sheetNames;
        out = std::move(empty);
        if (error)
            *error = text;
        return false;
    };
    const QString unreadable =
        QStringLiteral("Il file %1 non è una cartella di lavoro Excel 97-2003 leggibile.").arg(path);
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("Il file %1 non esiste.").arg(path));
    if (!compoundHeaderSound(path))
        return fail(unreadable);

    const QByteArray file = QFile::encodeName(path), wanted = sheet.toUtf8();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("Impossibile leggere il file %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return fail(QStringLiteral("Impossibile leggere il file %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (child == 0) {
        // A fault in the library ends the child quietly: the parent turns
        // its death into the message. Handlers inherited from the program
        // (a sanitizer's, a fuzzer's) would report it as the program's own.
        for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
            ::signal(sig, SIG_DFL);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(nullptr);
        // Nor its report: a fault of the library is the file's, told by the parent.
        if (__sanitizer_set_report_fd) {
            const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (quiet >= 0)
                __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<intptr_t>(quiet)));
        }
        ::close(fds[0]);
        xlsChild(file, wanted, fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray data;
    char chunk[1 << 16];
    bool readFailed = false;
    for (;;) {
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readFailed = true;
        if (n <= 0)
            break;
        data.append(chunk, qsizetype(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (readFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail(QStringLiteral("Il file %1 è danneggiato: la lettura si è interrotta.").arg(path));

    XlsReply reply(data);
    uint8_t st = XlsDamaged;
    quint32 count = 0;
    qint32 chosen = -1;
    if (!reply.take(st))
        return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
    if (st == XlsUnreadable)
        return fail(unreadable);
    if (!reply.take(count))
        return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
    for (quint32 i = 0; i < count; ++i) {
        QString n;
        if (!reply.takeText(n))
            return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
        out.sheetNames << n;
    }
    out.workbookRead = true;
    if (!reply.take(chosen) || st == XlsDamaged)
        return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
    if (out.sheetNames.isEmpty())
        return fail(QStringLiteral("Il file %1 non contiene fogli.").arg(path));
    if (st == XlsNoSheet || chosen < 0 || chosen >= out.sheetNames.size())
        return fail(QStringLiteral("Il foglio %1 non esiste nel file %2.").arg(sheet, path));
    out.sheetName = out.sheetNames[chosen];
    CellPieces cells;
    for (;;) {
        qint32 r = 0, c = 0;
        uint8_t type = 0;
        double number = 0;
        QString text;
        if (!reply.take(r))
            return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
        if (r == 0)
            break;
        if (!reply.take(c) || !reply.take(type) || !reply.take(number) || !reply.takeText(text) || r < 0 || c < 1)
            return fail(QStringLiteral("Il file %1 è danneggiato.").arg(path));
        Value v;
        if (type == Value::Number) {
            v.type = Value::Number;
            v.number = number;
        } else if (type == Value::Text) {
            v.type = Value::Text;
            v.text = text;
        } else if (type == Value::Date) {
            const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            if (d.isValid()) {
                v.type = Value::Date;
                v.number = dateSerial(d);
            }
        }
        if (v.type != Value::Empty && !(v.type == Value::Text && v.text.isEmpty()))
            cells.add(r, c, std::move(v));
    }
    cells.into(out);
    return true;
}

} // namespace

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
    // The fields come in row and column order: each cell goes straight into
    // the block. Only what an import can reach is kept: a blank field is no
    // cell, and nothing past the sheet's last column or row (which no column
    // letters name) is stored, so a line of a million separators costs no
    // more than the cells of a sheet.
    int row = 1, col = 1;
    QString field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&]() {
        if (row <= kMaxSheetRows && col <= kMaxSheetCols && !QStringView(field).trimmed().isEmpty()) {
            Value v;
            v.text = field;
            v.type = Value::Text;
            // Italian numbers and dates become typed, the raw text stays.
            if (!wasQuoted) {
                QString t = field.trimmed();
                // Only "dd/mm/yyyy" or "dd.mm.yyyy" can be a date: the others skip the slow parse.
                const bool data = t.size() == 10 && (t[2] == u'/' || t[2] == u'.');
                const QDate d = !data ? QDate()
                                : QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()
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
            out.rows = row;
            out.cols = std::max(out.cols, col);
            out.cells.push_back({row, col, std::move(v)});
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
            if (col <= kMaxSheetCols)
                ++col;
        } else if (ch == QLatin1Char('\r')) {
            continue;
        } else if (ch == QLatin1Char('\n')) {
            endField();
            if (row <= kMaxSheetRows)
                ++row;
            col = 1;
        } else {
            field += ch;
        }
    }
    endField();
    out.cells.shrink_to_fit();
}

namespace {

bool readCsvFile(const QString &path, SheetBlock &out, QString *error)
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

// An allocation that fails on a hostile or huge file becomes a message.
template <class Read> bool guarded(const QString &path, SheetBlock &out, QString *error, Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        out = SheetBlock();
        if (error)
            *error = outOfMemory(path);
        return false;
    }
}

} // namespace

bool readXlsx(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    return guarded(path, out, error, [&] { return readXlsxFile(path, out, error, sheet); });
}

bool readXls(const QString &path, SheetBlock &out, QString *error, const QString &sheet)
{
    return guarded(path, out, error, [&] { return readXlsFile(path, out, error, sheet); });
}

bool readCsv(const QString &path, SheetBlock &out, QString *error)
{
    return guarded(path, out, error, [&] { return readCsvFile(path, out, error); });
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

} // namespace vorn::xlsx
