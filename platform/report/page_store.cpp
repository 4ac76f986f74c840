/*
 * Keeps the pages of a preview in a temporary file and reads them back on demand. append writes
 * the new images of a page and then its record; offsets_ remembers where each record starts and
 * end_ where the good data stops. Fonts, words and chart pointers stay in tables in memory and the
 * file holds only their indices, so it can be read only through the store that wrote it. page and
 * find read records back, with short lists of recently used pages and images in front of the file.
 */
#include "platform/report/page_store.h"

#include <QDir>
#include <QRgba64>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn::report {

namespace {

constexpr uint32_t kStoreImageTag = 'I', kStorePageTag = 'P';
// Bytes of an item before its text, 84 in all, in the order append writes them. It serves only to
// reserve room, but should follow any change of the record.
constexpr size_t kItemFixed = 4 + 4 * 8 + 4 * 2 + 2 * 8 + 8 + 8 + 4 + 4;

// One folder for all stores. It is read when a store creates its file, at the first append, so a
// later change does not move files already open.
QString &storeTempFolder()
{
    static QString folder;
    return folder;
}

// Copies the value as it lies in memory, in the machine's own byte order. The type given here
// decides the size, so the reader must ask for the same types in the same order.
template <class T> void storePut(QByteArray &b, T v)
{
    b.append(reinterpret_cast<const char *>(&v), sizeof v);
}

// Reads the record bytes in order; ok turns false past the end.
struct StoreReader
{
    const char *p, *end;
    bool ok = true;
    template <class T> T get()
    {
        T v{};
        // A failed read returns zero and does not move p. ok is not set back to true here, so a
        // caller may read several fields and test once, before it relies on them.
        if (size_t(end - p) < sizeof v) {
            ok = false;
            return v;
        }
        // Fields follow each other without padding, so p may be unaligned for T; memcpy copes with
        // that where a cast would not.
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
};

bool storeLatin1Only(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

} // namespace

PageStore::PageStore(double widthMm, double heightMm) : width_(widthMm), height_(heightMm) {}

PageStore::~PageStore()
{
    // Without a successful open there is nothing to delete, and a file that already had the chosen
    // name must be left alone.
    if (opened_) {
        file_.close();
        file_.remove();
    }
}

void PageStore::setTempFolder(const QString &folder)
{
    storeTempFolder() = folder;
}

// Returns false in every case, so that callers can report and leave in one statement. error may be
// null.
bool PageStore::fail(QString *error, const QString &what) const
{
    if (error)
        *error = QStringLiteral("%1 %2: %3").arg(what, file_.fileName(), file_.errorString());
    return false;
}

bool PageStore::openFile(QString *error)
{
    const QString folder = storeTempFolder().isEmpty() ? QDir::tempPath() : storeTempFolder();
    file_.setFileName(QDir(folder).filePath(
        QStringLiteral("vorn_anteprima_%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128).left(16))));
    // NewOnly refuses a name that exists, so a store cannot overwrite another one's file.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return fail(error, QStringLiteral("Impossibile creare il file temporaneo"));
    opened_ = true;
    return true;
}

// The index goes into the file, so entries must keep their place once added. append checks the
// room beforehand, which keeps the cast to 16 bits from cutting anything off.
uint16_t PageStore::fontIndex(const FontSpec &f)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == f)
            return uint16_t(i);
    fonts_.push_back(f);
    return uint16_t(fonts_.size() - 1);
}

uint16_t PageStore::wordIndex(const QString &w)
{
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i] == w)
            return uint16_t(i);
    words_.push_back(w);
    return uint16_t(words_.size() - 1);
}

bool PageStore::append(const Page &page, QString *error)
{
    if (!opened_ && !openFile(error))
        return false;
    // Reading pages moves the file position. Going back to end_ also overwrites what an earlier
    // failed write may have left behind.
    if (file_.pos() != end_ && !file_.seek(end_))
        return fail(error, QStringLiteral("Errore di scrittura del file"));
    // Images first, each once.
    for (const PageItem &it : page.items) {
        // Copies of one QImage share their cacheKey, so a logo repeated on each page is written
        // once and later pages refer to its offset.
        if (it.kind != PageItem::Image || it.image.isNull() || imageOffsets_.count(it.image.cacheKey()))
            continue;
        const QImage &im = it.image;
        buffer_.clear();
        storePut<uint32_t>(buffer_, kStoreImageTag);
        storePut<uint32_t>(buffer_, uint32_t(im.width()));
        storePut<uint32_t>(buffer_, uint32_t(im.height()));
        storePut<uint32_t>(buffer_, uint32_t(im.format()));
        storePut<uint32_t>(buffer_, uint32_t(im.bytesPerLine()));
        const QList<QRgb> table = im.colorTable();
        storePut<uint32_t>(buffer_, uint32_t(table.size()));
        for (QRgb c : table)
            storePut<uint32_t>(buffer_, c);
        const int64_t at = file_.pos();
        if (file_.write(buffer_) != buffer_.size() ||
            file_.write(reinterpret_cast<const char *>(im.constBits()), im.sizeInBytes()) != im.sizeInBytes())
            return fail(error, QStringLiteral("Errore di scrittura del file"));
        imageOffsets_[im.cacheKey()] = at;
        end_ = file_.pos();
    }
    // The tables are indexed by 16 bits (a template has a few dozen of each).
    if (fonts_.size() + page.items.size() >= 0xffff || words_.size() + 2 * page.items.size() >= 0xffff) {
        // The count assumes the worst, a new font and two new words for each item, so that it can
        // be made before the tables are touched. Starting from empty tables, 32768 items are
        // refused even if they share one font.
        if (error)
            *error = QStringLiteral("Troppi caratteri o elementi diversi nelle pagine dell'anteprima");
        return false;
    }
    buffer_.clear();
    storePut<uint32_t>(buffer_, kStorePageTag);
    storePut<uint32_t>(buffer_, uint32_t(page.items.size()));
    for (const PageItem &it : page.items) {
        const bool latin1 = storeLatin1Only(it.text);
        // Bits: 1 wrapped, 2 colour valid, 4 background valid, 8 text in Latin-1, 16 clipped.
        // Wrapped Latin text with a colour and no background gives 1 + 2 + 8 = 11. The validity
        // bits are needed because an invalid colour is stored as 0, which is also a possible
        // colour value.
        const uint8_t flags = (it.wordWrap ? 1 : 0) | (it.colour.isValid() ? 2 : 0) |
                              (it.background.isValid() ? 4 : 0) | (latin1 ? 8 : 0) | (it.clip ? 16 : 0);
        buffer_.reserve(buffer_.size() + qsizetype(kItemFixed) + it.text.size() * 2);
        storePut<uint8_t>(buffer_, uint8_t(it.kind));
        storePut<uint8_t>(buffer_, uint8_t(it.align));
        storePut<uint8_t>(buffer_, flags);
        storePut<uint8_t>(buffer_, 0);
        storePut<double>(buffer_, it.r.left());
        storePut<double>(buffer_, it.r.top());
        storePut<double>(buffer_, it.r.width());
        storePut<double>(buffer_, it.r.height());
        storePut<uint16_t>(buffer_, fontIndex(it.font));
        storePut<uint16_t>(buffer_, wordIndex(it.shape));
        storePut<uint16_t>(buffer_, wordIndex(it.name));
        storePut<uint16_t>(buffer_, 0);
        storePut<uint64_t>(buffer_, it.colour.isValid() ? uint64_t(it.colour.rgba64()) : 0);
        storePut<uint64_t>(buffer_, it.background.isValid() ? uint64_t(it.background.rgba64()) : 0);
        storePut<double>(buffer_, it.penWidth);
        int64_t image = -1;
        // The loop above has entered each image that passes this test, so at() finds it.
        if (it.kind == PageItem::Image && !it.image.isNull())
            image = imageOffsets_.at(it.image.cacheKey());
        storePut<int64_t>(buffer_, image);
        // Charts count from 1, and 0 means none. Only the pointer is kept, so the element must
        // live as long as pages are read from this store.
        uint32_t chart = 0;
        if (it.chart) {
            auto at = std::find(charts_.begin(), charts_.end(), it.chart);
            if (at == charts_.end())
                at = charts_.insert(charts_.end(), it.chart);
            chart = uint32_t(at - charts_.begin()) + 1;
        }
        storePut<uint32_t>(buffer_, chart);
        storePut<uint32_t>(buffer_, uint32_t(it.text.size()));
        if (latin1)
            buffer_.append(it.text.toLatin1());
        else
            buffer_.append(reinterpret_cast<const char *>(it.text.utf16()), it.text.size() * 2);
    }
    const int64_t at = file_.pos();
    if (file_.write(buffer_) != buffer_.size())
        return fail(error, QStringLiteral("Errore di scrittura del file"));
    // Only a record written in full gets an offset; after a failure the page count is unchanged
    // and end_ still marks the place to go on from.
    offsets_.push_back(at);
    end_ = at + buffer_.size();
    checkInvariants();
    return true;
}

// Does nothing unless VORN_CHECKS is defined. It compares just the last two offsets, so its cost
// does not grow with the number of pages.
void PageStore::checkInvariants() const
{
#ifdef VORN_CHECKS
    const size_t n = offsets_.size();
    const bool ok = (n < 2 || offsets_[n - 1] > offsets_[n - 2]) && (n == 0 || end_ > offsets_[n - 1]) &&
                    cache_.size() <= size_t(kCachedPages) && images_.size() <= size_t(kCachedPages);
    if (!ok) {
        std::fprintf(stderr, "Vorn: archivio delle pagine %s incoerente\n", qPrintable(file_.fileName()));
        std::abort();
    }
#endif
}

// The function holds this, so the store must outlive it. The page number passed in is ignored:
// pages are numbered by the order they arrive in.
PageSink PageStore::sink()
{
    return [this](Page &page, int, QString *error) { return append(page, error); };
}

// Looks among the recent images by file offset first and moves a hit to the front; the one at the
// back is dropped when the list is full. The six header fields are tag, width, height, format,
// bytes per line and colour count, as append wrote them.
bool PageStore::readImage(int64_t offset, QImage &out) const
{
    for (auto it = images_.begin(); it != images_.end(); ++it)
        if (it->first == offset) {
            out = it->second;
            images_.splice(images_.begin(), images_, it);
            return true;
        }
    uint32_t head[6];
    if (!file_.seek(offset) || file_.read(reinterpret_cast<char *>(head), sizeof head) != qint64(sizeof head) ||
        head[0] != kStoreImageTag)
        return false;
    QList<QRgb> table(head[5]);
    if (head[5] && file_.read(reinterpret_cast<char *>(table.data()), qint64(head[5]) * 4) != qint64(head[5]) * 4)
        return false;
    QImage im{int(head[1]), int(head[2]), QImage::Format(head[3])};
    // The stored rows may be longer than those of the new image but not shorter, or the copy below
    // would read past the end of a row.
    if (im.isNull() || im.bytesPerLine() > qsizetype(head[4]))
        return false;
    const qint64 line = head[4];
    const QByteArray pixels = file_.read(line * im.height());
    if (pixels.size() != line * im.height())
        return false;
    // Row by row because the lengths may differ: with 16 stored bytes and rows of 12, the first 12
    // of each 16 are taken.
    for (int y = 0; y < im.height(); ++y)
        std::memcpy(im.scanLine(y), pixels.constData() + line * y, size_t(im.bytesPerLine()));
    if (!table.isEmpty())
        im.setColorTable(table);
    out = im;
    images_.emplace_front(offset, im);
    if (images_.size() > size_t(kCachedPages))
        images_.pop_back();
    return true;
}

// The index must be valid; page and find see to that. On failure out may hold some of the items,
// so it must be thrown away.
bool PageStore::readPage(int i, Page &out, QString *error) const
{
    const int64_t from = offsets_[size_t(i)];
    const int64_t to = size_t(i) + 1 < offsets_.size() ? offsets_[size_t(i) + 1] : end_;
    if (!file_.seek(from))
        return fail(error, QStringLiteral("Errore di lettura del file"));
    // The whole range is read before any item is decoded, since readImage moves the file position.
    // The range can also take in images stored ahead of the next page; the item count ends the
    // decoding before them.
    QByteArray bytes = file_.read(to - from);
    if (bytes.size() != to - from)
        return fail(error, QStringLiteral("Errore di lettura del file"));
    StoreReader r{bytes.constData(), bytes.constData() + bytes.size()};
    if (r.get<uint32_t>() != kStorePageTag)
        return fail(error, QStringLiteral("File temporaneo danneggiato"));
    const uint32_t n = r.get<uint32_t>();
    out.items.clear();
    out.items.reserve(n);
    for (uint32_t k = 0; k < n && r.ok; ++k) {
        PageItem it;
        it.kind = PageItem::Kind(r.get<uint8_t>());
        it.align = Align(r.get<uint8_t>());
        const uint8_t flags = r.get<uint8_t>();
        r.get<uint8_t>();
        // Separate initialisers run from left to right. As arguments of a function call, these
        // reads would have no fixed order.
        const double x = r.get<double>(), y = r.get<double>(), w = r.get<double>(), h = r.get<double>();
        it.r = QRectF(x, y, w, h);
        const uint16_t font = r.get<uint16_t>(), shape = r.get<uint16_t>(), name = r.get<uint16_t>();
        r.get<uint16_t>();
        if (font >= fonts_.size() || shape >= words_.size() || name >= words_.size()) {
            r.ok = false;
            break;
        }
        it.font = fonts_[font];
        it.shape = words_[shape];
        it.name = words_[name];
        it.wordWrap = flags & 1;
        it.clip = flags & 16;
        const uint64_t colour = r.get<uint64_t>(), background = r.get<uint64_t>();
        it.colour = flags & 2 ? QColor::fromRgba64(QRgba64::fromRgba64(colour)) : QColor();
        it.background = flags & 4 ? QColor::fromRgba64(QRgba64::fromRgba64(background)) : QColor();
        it.penWidth = r.get<double>();
        const int64_t image = r.get<int64_t>();
        const uint32_t chart = r.get<uint32_t>();
        if (chart > charts_.size()) {
            r.ok = false;
            break;
        }
        it.chart = chart ? charts_[chart - 1] : nullptr;
        const uint32_t len = r.get<uint32_t>();
        const size_t bytesLen = size_t(len) * (flags & 8 ? 1 : 2);
        // The length is compared with the bytes left before the text is touched. This also catches
        // any field above that ran past the end and came back as zero.
        if (!r.ok || size_t(r.end - r.p) < bytesLen) {
            r.ok = false;
            break;
        }
        if (flags & 8)
            it.text = QString::fromLatin1(r.p, qsizetype(len));
        else
            it.text = QString(reinterpret_cast<const QChar *>(r.p), qsizetype(len));
        r.p += bytesLen;
        out.items.push_back(std::move(it));
        // The item has been moved into the page by now, so the image is read straight into its
        // place there.
        if (image >= 0 && !readImage(image, out.items.back().image))
            return fail(error, QStringLiteral("File temporaneo danneggiato"));
    }
    if (!r.ok)
        return fail(error, QStringLiteral("File temporaneo danneggiato"));
    return true;
}

// Recently used pages come first in cache_, and the last one is dropped when there are too many. A
// dropped page stays alive for whoever still holds the pointer. Although const, this reorders the
// cache and moves the file position, so two threads must not call it on one store at once.
std::shared_ptr<const Page> PageStore::page(int i, QString *error) const
{
    if (i < 0 || i >= count()) {
        if (error)
            *error = QStringLiteral("Pagina %1 inesistente").arg(i + 1);
        return nullptr;
    }
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->first == i) {
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().second;
        }
    auto p = std::make_shared<Page>();
    if (!readPage(i, *p, error))
        return nullptr;
    cache_.emplace_front(i, p);
    if (cache_.size() > size_t(kCachedPages))
        cache_.pop_back();
    return p;
}

// Goes once round all pages from the given one: with 5 pages and from = 3 the order is 3, 4, 0, 1,
// 2. The result -1 stands for no match, an empty text, no pages or a search ended by stop, which
// is asked before each page. Pages that cannot be read are passed over without an error.
int PageStore::find(const QString &text, int from, const std::function<bool(int page)> &stop) const
{
    const int n = count();
    if (text.isEmpty() || n == 0)
        return -1;
    from = std::clamp(from, 0, n - 1);
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        if (stop && stop(i))
            return -1;
        // Read aside, so a search through the file leaves the cache as it was.
        Page pg;
        const std::shared_ptr<const Page> cached = [&]() -> std::shared_ptr<const Page> {
            for (const auto &c : cache_)
                if (c.first == i)
                    return c.second;
            return nullptr;
        }();
        if (!cached && !readPage(i, pg, nullptr))
            continue;
        const Page &p = cached ? *cached : pg;
        for (const PageItem &it : p.items)
            if ((it.kind == PageItem::Text || it.kind == PageItem::Barcode) &&
                it.text.contains(text, Qt::CaseInsensitive))
                return i;
    }
    return -1;
}

} // namespace vorn::report
