// .xlsx output of the workbook model through libxlsxwriter.

#include "platform/xlsx/template_book.h"
#include "platform/xlsx/workbook.h"

#include <QFile>
#include <QImageReader>

#include <xlsxwriter.h>

#include <algorithm>
#include <unordered_map>

namespace vorn::xlsx {

namespace {

// Builds one library format from a Style, setting only what the style states; the rest keeps the
// library's defaults. Negative colours, a font size of zero or less and empty strings all mean
// "not set". The format belongs to wb and is freed with it, so it must not be used after
// workbook_close().
lxw_format *makeFormat(lxw_workbook *wb, const Style &s)
{
    lxw_format *f = workbook_add_format(wb);
    // The UTF-8 bytes are a temporary that dies at the end of the statement. That is enough,
    // because the library copies the name into the format.
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (s.fontColor >= 0)
        format_set_font_color(f, lxw_color_t(s.fontColor));
    if (s.fill >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(s.fill));
    }
    // The border colour counts only together with a border: a style with border off and a
    // borderColor set gets neither.
    if (s.border) {
        format_set_border(f, LXW_BORDER_THIN);
        if (s.borderColor >= 0)
            format_set_border_color(f, lxw_color_t(s.borderColor));
    }
    switch (s.hAlign) {
    case Style::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case Style::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case Style::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    default:
        break;
    }
    // One library call serves both directions and stores horizontal and vertical alignment apart,
    // so this does not undo the choice made above.
    if (s.vAlign == Style::VCenter)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    else if (s.vAlign == Style::Top)
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (s.wrap)
        format_set_text_wrap(f);
    if (!s.numFormat.isEmpty())
        format_set_num_format(f, s.numFormat.toUtf8().constData());
    return f;
}

// Why the library refused, in Italian.
QString libraryError(lxw_error e)
{
    // Codes that ask the user for the same remedy share one sentence. A code with no case of its
    // own is shown as its number, so that it can still be looked up in the library's header.
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memoria insufficiente");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("impossibile creare il file (cartella inesistente, permessi o file aperto da un altro "
                              "programma)");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("impossibile usare un file temporaneo (spazio su disco esaurito?)");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("errore nella compressione del file (spazio su disco esaurito?)");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("nome di foglio non valido");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("testo troppo lungo per Excel");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("riga o colonna oltre i limiti del foglio");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("collegamento non valido o troppi collegamenti");
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return QStringLiteral("immagine non leggibile");
    default:
        return QStringLiteral("valore non accettato dalla libreria di scrittura (codice %1)").arg(int(e));
    }
}

} // namespace

// Adds the sheets one by one to a libxlsxwriter workbook, each in the order columns, rows, merges,
// cells, pictures, page setup, and lets workbook_close() write the file. The first failing cell or
// sheet name sets ok and problem and ends the export. The model counts rows and columns from 1 in
// merges, pictures and page setup, but columns(), rowHeights() and rows() are indexed from 0 like
// the library.
bool Workbook::saveXlsx(const QString &path, QString *error)
{
    // Comes before any cell is written, since a formula cell is stored together with its result
    // from cl.number.
    computeFormulas();
    const QByteArray file = QFile::encodeName(path);
    // The library only notes the name here and creates the file in workbook_close(), so a missing
    // folder or a locked file is reported there.
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("Impossibile creare il file %1.").arg(path);
        return false;
    }
    // Formats by style id, made on first use, so that cells of one style share one format and
    // unused styles add nothing to the file. Each cell, row and column style id must be below
    // m_styles.size().
    std::vector<lxw_format *> formats(m_styles.size(), nullptr);
    auto fmt = [&](uint16_t id) -> lxw_format * {
        // Style 0 is the workbook default: a null format tells the library to use its own.
        if (id == 0)
            return nullptr;
        if (!formats[id])
            formats[id] = makeFormat(wb, m_styles[id]);
        return formats[id];
    };
    bool ok = true;
    QString problem;
    std::unordered_map<uint32_t, lxw_format *> runCache; // rich-text runs by style and weight
    for (const auto &sp : m_sheets) {
        const Sheet &sh = *sp;
        // Excel allows 31 characters in a sheet name. The library gives null for a name with
        // characters such as a square bracket, or for one already used without regard to case,
        // which includes two long names that are equal after the cut.
        lxw_worksheet *ws = workbook_add_worksheet(wb, sh.name().left(31).toUtf8().constData());
        if (!ws) {
            ok = false;
            problem = QStringLiteral("nome di foglio non valido: %1").arg(sh.name());
            break;
        }
        if (sh.defaultRowHeight() > 0)
            worksheet_set_default_row(ws, sh.defaultRowHeight(), LXW_FALSE);
        const auto &cols = sh.columns();
        for (size_t c = 0; c < cols.size(); ++c) {
            const Sheet::ColumnInfo &ci = cols[c];
            // Columns that differ in nothing from the default are skipped. A hidden or styled
            // column without a width still needs its entry and gets the library's default width.
            if (ci.width <= 0 && !ci.hidden && ci.style == 0)
                continue;
            lxw_row_col_options opt{};
            opt.hidden = ci.hidden;
            worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), ci.width > 0 ? ci.width : LXW_DEF_COL_WIDTH,
                                     fmt(ci.style), &opt);
        }
        const auto &heights = sh.rowHeights();
        // Heights of zero or less leave the row at the sheet's default height set above.
        for (size_t r = 0; r < heights.size(); ++r)
            if (heights[r] > 0)
                worksheet_set_row(ws, lxw_row_t(r), heights[r], nullptr);
        // Merges first: libxlsxwriter fills them with blanks, the cells below
        // then overwrite their first cell with its real value.
        for (const Merge &m : sh.merges()) {
            // The merged area takes the style of its top left cell, or none when that cell does
            // not exist. The model counts from 1 and the library from 0: A1:C2, held as 1, 1, 2,
            // 3, is passed as 0, 0, 1, 2.
            const Cell *first = sh.cell(m.row1, m.col1);
            worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                  lxw_col_t(m.col2 - 1), "", first ? fmt(first->style) : nullptr);
        }
        const auto &rows = sh.rows();
        QByteArray buf;
        // The break after an error leaves only the loop over the columns; the test of ok here is
        // what ends the rows.
        for (size_t r = 0; r < rows.size() && ok; ++r) {
            const std::vector<Cell> &row = rows[r];
            for (size_t c = 0; c < row.size(); ++c) {
                const Cell &cl = row[c];
                const lxw_row_t rr = lxw_row_t(r);
                const lxw_col_t cc = lxw_col_t(c);
                lxw_format *f = fmt(cl.style);
                lxw_error e = LXW_NO_ERROR;
                switch (cl.type) {
                // An empty cell is written only to carry a style. Without one nothing is stored,
                // which also leaves the blanks of a merge as they are.
                case Cell::Empty:
                    if (f)
                        e = worksheet_write_blank(ws, rr, cc, f);
                    break;
                case Cell::Number:
                // A date is a plain serial number in the file; it is the style's number format
                // that makes Excel show it as a date.
                case Cell::Date:
                    e = worksheet_write_number(ws, rr, cc, cl.number, f);
                    break;
                case Cell::Bool:
                    e = worksheet_write_boolean(ws, rr, cc, cl.number != 0, f);
                    break;
                case Cell::Formula:
                    buf = cl.text.toUtf8();
                    // The result is stored beside the formula, so that programs that do not
                    // recalculate on opening still show a value.
                    e = worksheet_write_formula_num(ws, rr, cc, buf.constData(), f, cl.number);
                    break;
                case Cell::Text:
                    // The library takes a rich string only from two fragments up, so a cell with a
                    // single run is written as plain text.
                    if (cl.rich && cl.rich->size() > 1) {
                        std::vector<QByteArray> texts;
                        std::vector<lxw_format *> runFormats;
                        std::vector<lxw_rich_string_tuple> tuples;
                        std::vector<lxw_rich_string_tuple *> ptrs;
                        for (const RichRun &run : *cl.rich) {
                            // The library refuses a rich string with an empty fragment.
                            if (run.text.isEmpty())
                                continue;
                            texts.push_back(run.text.toUtf8());
                            // A run takes its font from the cell's style and only its weight from
                            // itself. Fill, border and alignment belong to the whole cell and come
                            // with f.
                            Style s = m_styles[cl.style];
                            s.bold = run.bold;
                            s.fill = -1;
                            s.border = false;
                            // The key is the style id shifted by one bit, with the weight in the
                            // lowest bit: style 5 gives 10 for a regular run and 11 for a bold
                            // one. The reference points into the map, so filling rf also stores it
                            // for later cells.
                            lxw_format *&rf = runCache[uint32_t(cl.style) << 1 | (run.bold ? 1 : 0)];
                            if (!rf) {
                                rf = workbook_add_format(wb);
                                if (!s.fontName.isEmpty())
                                    format_set_font_name(rf, s.fontName.toUtf8().constData());
                                if (s.fontSize > 0)
                                    format_set_font_size(rf, s.fontSize);
                                if (s.bold)
                                    format_set_bold(rf);
                                if (s.fontColor >= 0)
                                    format_set_font_color(rf, lxw_color_t(s.fontColor));
                            }
                            runFormats.push_back(rf);
                        }
                        // tuples gets its final size before addresses of its elements are taken,
                        // as a later growth would move them and leave ptrs dangling. The tuples
                        // point into texts, which must stay unchanged until the write below.
                        tuples.resize(texts.size());
                        for (size_t i = 0; i < texts.size(); ++i) {
                            tuples[i].format = runFormats[i];
                            tuples[i].string = const_cast<char *>(texts[i].constData());
                            ptrs.push_back(&tuples[i]);
                        }
                        // The library finds the end of the list by this null pointer.
                        ptrs.push_back(nullptr);
                        e = worksheet_write_rich_string(ws, rr, cc, ptrs.data(), f);
                    } else if (!cl.hyperlink.isEmpty()) {
                        break; // written below with its link
                    } else {
                        buf = cl.text.toUtf8();
                        e = worksheet_write_string(ws, rr, cc, buf.constData(), f);
                    }
                    break;
                }
                // Applies to a cell of any type: the link replaces what the switch wrote, with
                // cl.text as the visible text, and its outcome replaces e.
                if (!cl.hyperlink.isEmpty()) {
                    const QByteArray url = cl.hyperlink.toUtf8();
                    const QByteArray shown = cl.text.toUtf8();
                    e = worksheet_write_url_opt(ws, rr, cc, url.constData(), f, shown.constData(), nullptr);
                    // Any refusal of the link leads here, for instance an address over the
                    // library's length limit. The save fails only if the plain text is refused
                    // too.
                    if (e != LXW_NO_ERROR) // not a valid address: keep the text
                        e = worksheet_write_string(ws, rr, cc, shown.constData(), f);
                }
                if (e != LXW_NO_ERROR) {
                    ok = false;
                    // cellRef is given positions counted from 1: r 4 and c 2 are passed as row 5,
                    // column 3.
                    problem = QStringLiteral("%1 (foglio %2, cella %3)")
                                  .arg(libraryError(e), sh.name(), TemplateBook::cellRef(int(r) + 1, int(c) + 1));
                    break;
                }
            }
        }
        for (const Picture &p : sh.pictures()) {
            lxw_image_options io{};
            // Offsets are held in points, 72 to the inch, and the library wants pixels, 96 to the
            // inch: 36 points become 48 pixels.
            io.x_offset = int32_t(p.xOffset * 96 / 72);
            io.y_offset = int32_t(p.yOffset * 96 / 72);
            const QSize natural = QImageReader(p.file).size();
            // The scale is the wanted size in pixels over the image's own: 144 points are 192
            // pixels, which for an image 96 pixels wide gives 2. Without a wanted size, or when
            // the image's size cannot be read, the scale stays 0, which the library takes as 1.
            if (p.width > 0 && natural.width() > 0)
                io.x_scale = p.width * 96 / 72 / natural.width();
            if (p.height > 0 && natural.height() > 0)
                io.y_scale = p.height * 96 / 72 / natural.height();
            const QByteArray pf = QFile::encodeName(p.file);
            worksheet_insert_image_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1), pf.constData(), &io);
        }
        const PageSetup &pg = sh.pageSetup();
        if (pg.landscape)
            worksheet_set_landscape(ws);
        worksheet_set_paper(ws, uint8_t(pg.paper));
        worksheet_set_margins(ws, pg.marginLeft, pg.marginRight, pg.marginTop, pg.marginBottom);
        // A zoom of zero or less selects fitting to pages, where the library takes a count of 0 as
        // "as many as needed". The two modes exclude each other. A fixed zoom is held to Excel's
        // range: 5 becomes 10, 500 becomes 400.
        if (pg.zoom <= 0)
            worksheet_fit_to_pages(ws, uint16_t(pg.fitWide), uint16_t(pg.fitTall));
        else
            worksheet_set_print_scale(ws, uint16_t(std::clamp(pg.zoom, 10, 400)));
        if (pg.centerHorizontally)
            worksheet_center_horizontally(ws);
        if (!pg.header.isEmpty())
            worksheet_set_header(ws, pg.header.toUtf8().constData());
        if (!pg.footer.isEmpty())
            worksheet_set_footer(ws, pg.footer.toUtf8().constData());
        // Set after the texts: the library has no call for the margins alone.
        ws->margin_header = pg.marginHeader;
        ws->margin_footer = pg.marginFooter;
        // Rows count from 1 and 0 means no repeated rows. A last row before the first one is
        // raised to it: first 1 and last 0 repeat just row 0 of the library.
        if (pg.repeatFirstRow > 0)
            worksheet_repeat_rows(ws, lxw_row_t(pg.repeatFirstRow - 1),
                                  lxw_row_t(std::max(pg.repeatFirstRow, pg.repeatLastRow) - 1));
        if (!pg.pageBreaks.empty()) {
            std::vector<lxw_row_t> br;
            // The library wants the number of rows above the break: b = 21 becomes 20, a break
            // between rows 20 and 21.
            for (int b : pg.pageBreaks)
                br.push_back(lxw_row_t(b - 1));
            // The list ends with a 0, so a break given as row 1 would become 0 and cut off those
            // after it.
            br.push_back(0);
            worksheet_set_h_pagebreaks(ws, br.data());
        }
        if (!ok)
            break;
    }
    // Called after a failure too, since it is also what frees the workbook and its formats. Its
    // own error counts only when nothing failed earlier, so that the first cause is the one
    // reported.
    const lxw_error e = workbook_close(wb);
    if (ok && e != LXW_NO_ERROR) {
        ok = false;
        problem = libraryError(e);
    }
    if (!ok) {
        // After a failed cell or sheet the close has still written the sheets added so far, so
        // that partial workbook is removed.
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("Errore nella scrittura del file %1: %2").arg(path, problem);
    }
    return ok;
}

} // namespace vorn::xlsx
