#pragma once
// Laid-out pages kept in a temporary file and read back by number, so a
// preview of many thousand pages holds only the pages it shows.
//
// The file (created in the temporary folder, removed with the store) is
// written and read by this process only: numbers in the machine's own byte
// order, no header. It is a sequence of records:
//
//   image record:  u32 tag 'I'  u32 width  u32 height  u32 QImage::Format
//                  u32 bytesPerLine  u32 colours (n)  n x u32 colour-table
//                  entries  height x bytesPerLine bytes of pixels
//   page record:   u32 tag 'P'  u32 items (n)  n x item
//
//   item:          u8 kind  u8 align  u8 flags  u8 unused
//                  flags: 1 word wrap, 2 colour valid, 4 background valid,
//                         8 text in Latin-1 (else UTF-16), 16 clipped to
//                         its frame
//                  4 x f64 rectangle (left, top, width, height; mm)
//                  u16 font (index in the store's font table)
//                  u16 shape, u16 name (indexes in the store's word table)
//                  u16 unused
//                  u64 colour  u64 background (QRgba64; 0 when invalid)
//                  f64 pen width
//                  i64 image (file offset of its image record; -1: none)
//                  u32 chart (index in the store's chart table + 1; 0: none)
//                  u32 text length (characters)  text (1 or 2 bytes each)
//
// An image shared by many pages (a logo) is written once. The store keeps
// in memory the offset of each page record (8 bytes a page), the tables of
// fonts, words and charts (as many as the template has) and a few decoded
// pages.
//
// Invariants:
// 1. offsets_[i] is the offset of the page record of page i; records only
//    grow the file, written at its end.
// 2. Every image offset an item names is that of an image record written
//    before the item's page.
// 3. The cache holds at most kCachedPages pages, each equal to what was
//    appended under its number.
// 4. Font, word and chart indexes fit their fields (a page that would
//    overflow a table is refused).

#include "platform/report/page_list.h"

#include <QFile>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vorn::report {

using PageSink = std::function<bool(Page &page, int index, QString *error)>;

class PageStore
{
public:
    PageStore(double widthMm, double heightMm);
    ~PageStore();
    PageStore(const PageStore &) = delete;
    PageStore &operator=(const PageStore &) = delete;

    // Folder of the temporary files (the system's own when empty).
    static void setTempFolder(const QString &folder);

    double width() const { return width_; }
    double height() const { return height_; }
    int count() const { return int(offsets_.size()); }
    // The file's name; empty until the first page.
    QString fileName() const { return file_.fileName(); }

    // False with an Italian message when the file cannot be written.
    bool append(const Page &page, QString *error = nullptr);
    // Appends each page the layout hands out.
    PageSink sink();
    // Page i (0-based), read back or from the cache; null with a message
    // when the file cannot be read.
    std::shared_ptr<const Page> page(int i, QString *error = nullptr) const;
    // The first page from `from` on, wrapping round to the first, whose
    // texts contain `text` (case-insensitive); -1 when none or when stop,
    // asked before each page, says to stop.
    int find(const QString &text, int from, const std::function<bool(int page)> &stop = {}) const;

    static constexpr int kCachedPages = 16;

private:
    bool openFile(QString *error);
    bool readPage(int i, Page &out, QString *error) const;
    bool readImage(int64_t offset, QImage &out) const;
    uint16_t fontIndex(const FontSpec &f);
    uint16_t wordIndex(const QString &w);
    bool fail(QString *error, const QString &what) const;
    void checkInvariants() const; // checked builds: stops on a broken invariant

    double width_, height_;
    mutable QFile file_;
    bool opened_ = false;
    int64_t end_ = 0; // end of the last record written
    std::vector<int64_t> offsets_;
    std::vector<FontSpec> fonts_;
    std::vector<QString> words_;
    std::vector<const Element *> charts_;
    std::unordered_map<qint64, int64_t> imageOffsets_; // QImage::cacheKey -> record
    QByteArray buffer_;
    mutable std::list<std::pair<int, std::shared_ptr<const Page>>> cache_; // most recent first
    mutable std::list<std::pair<int64_t, QImage>> images_;
};

} // namespace vorn::report
