/*
 * Writes a grid to an Excel workbook and opens it. Esporta_griglia_excel settles the file name,
 * then either hands a very wide or deeply grouped grid to a plain text export or drives an
 * Esportazione through intestazione, righe and chiusura, in that order. These share the number of
 * the last row written, and each adds its rows below it. Groups become indented rows whose totals
 * follow their contents. The workbook lives in memory until the final save, so an abandoned or
 * failed export writes no file.
 */
#include "lib/interfaccia/esporta_excel.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>

#include <functional>
#include <stdexcept>

namespace vorn {

namespace {

using xlsx::rgb;
using xlsx::Style;

// Path of the last workbook saved: emptied when an export starts and set only after a successful
// save, even if no program then opens the file.
QString g_ultimo;

// riga fills a group's heading and its totals row; totale marks the cells in that row that hold a
// sum.
struct Colori
{
    int32_t riga, totale;
};
// One pair per group level, 0 to 5. Indexing goes through std::min(L, 5), so a deeper level would
// reuse the last pair.
const Colori kLivelli[6] = {{rgb(243, 253, 195), rgb(231, 251, 129)}, {rgb(251, 235, 223), rgb(244, 202, 170)},
                            {rgb(248, 212, 252), rgb(242, 177, 249)}, {rgb(230, 234, 230), rgb(184, 196, 184)},
                            {rgb(226, 218, 204), rgb(194, 178, 148)}, {rgb(215, 255, 243), rgb(168, 234, 250)}};
const int32_t kBanda = rgb(192, 220, 192), kIntestazione_excel = rgb(240, 240, 240), kSeparatore = rgb(220, 220, 220),
              kPiede = rgb(192, 220, 192), kPiedeTotale = rgb(159, 201, 159), kBordo = rgb(128, 128, 128);

struct Errore : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The caller must check that the grid has a model, which the constructor dereferences, and must
// set G, colonne and LastCol before the first call. Grid and sheet are held by reference and have
// to outlive the object.
class Esportazione
{
public:
    Esportazione(ui::DataGrid &g, xlsx::Sheet &s) : griglia(g), foglio(s), modello(*g.gridModel()) {}

    void intestazione();
    bool righe(Operazione_lunga &op, Stato_barra &barra); // false = abandoned
    void chiusura();

    ui::DataGrid &griglia;
    xlsx::Sheet &foglio;
    ui::GridModel &modello;
    std::vector<int> colonne; // model columns exported, in grid order
    // G is the number of group levels and of the narrow columns at the left that indent them;
    // LastCol is the last sheet column used. riga is the last row written, so each writer
    // increments it before use. Sheet rows and columns count from 1: exported position k is column
    // G + k + 1.
    int G = 0, LastCol = 0, riga = 0;
    std::vector<int> colonne_totali;         // exported positions (0-based) with a group summary
    // Holds the sums of the group currently open at each level, kept until its rows are finished.
    std::vector<std::vector<double>> totali; // [level][exported position]

private:
    void bordoRiempimento(int r, int c1, int c2, int32_t fill)
    {
        foglio.style(r, c1, r, c2, [fill](Style &s) {
            s.border = true;
            s.borderColor = kBordo;
            // A negative colour draws the border and leaves the fill as it was.
            if (fill >= 0)
                s.fill = fill;
        });
    }
    void unisci(int r, int c1, int c2)
    {
        // A range of one column or none is left alone, so callers need not test for it.
        if (c2 > c1)
            foglio.merge(r, c1, r, c2);
    }
    void Scrivi_totali_gruppi(int da, int a);
    void rigaGruppo(const QModelIndex &idx, int level);
    void rigaDati(const QModelIndex &parent, int r);
    // True until the first data row is written; the date and text formats are set on whole columns
    // during that row alone.
    bool primaRiga = true;
    // Level of the latest group row, -1 before the first: it tells which groups are still open.
    int livelloPrecedente = -1;
};

QFont fontColonna(const ui::GridColumn &c, const QFont &base)
{
    return c.font.value_or(base);
}

// The font's name, size and colour; its weight and slant stay the sheet's.
void applicaFont(Style &s, const QFont &f, const QColor &colore)
{
    s.fontName = f.family();
    // Qt gives a size of -1 for a font set in pixels; 11 points is used then.
    s.fontSize = f.pointSizeF() > 0 ? f.pointSizeF() : 11;
    if (colore.isValid())
        s.fontColor = rgb(colore.red(), colore.green(), colore.blue());
}

void Esportazione::intestazione()
{
    foglio.setAllRowsHeight(15);
    const QColor finestra = griglia.palette().color(QPalette::Base);
    for (size_t k = 0; k < colonne.size(); ++k) {
        const QColor c = modello.columns()[size_t(colonne[k])].color;
        // A column in the grid's own background or in white gets no fill, so the sheet's normal
        // cells show.
        if (c.isValid() && c != finestra && c != QColor(Qt::white)) {
            const int32_t fill = rgb(c.red(), c.green(), c.blue());
            foglio.columnStyle(G + int(k) + 1, G + int(k) + 1, [fill](Style &s) { s.fill = fill; });
        }
    }
    const auto &bands = griglia.bands();
    if (!bands.empty()) {
        ++riga;
        int col = G + 1;
        size_t k = 0;
        // Joins neighbouring columns of the same band under one caption. With two group levels and
        // bands 0, 0, 1 the first caption spans columns 3 and 4 and the next starts at column 5.
        while (k < colonne.size()) {
            const int band = modello.columns()[size_t(colonne[k])].band;
            size_t n = 0;
            while (k + n < colonne.size() && modello.columns()[size_t(colonne[k + n])].band == band)
                ++n;
            // Columns outside any band get no caption.
            const bool visible = band >= 0 && size_t(band) < bands.size() && bands[size_t(band)].visible;
            if (visible) {
                foglio.setText(riga, col, bands[size_t(band)].caption);
                unisci(riga, col, col + int(n) - 1);
                const QFont f = griglia.bandFont();
                const QColor colore = griglia.bandTextColor();
                foglio.style(riga, col, riga, col + int(n) - 1, [&f, &colore](Style &s) {
                    applicaFont(s, f, colore);
                    s.border = true;
                    s.borderColor = kBordo;
                    s.fill = kBanda;
                    s.hAlign = Style::Center;
                });
            }
            // Advances past the run even when nothing was written, to keep later captions above
            // their own columns.
            col += int(n);
            k += n;
        }
        // Merges the indent cells of the row into one; with a single group column there is nothing
        // to merge.
        if (G > 1)
            unisci(riga, 1, G);
    }
    ++riga;
    for (size_t k = 0; k < colonne.size(); ++k) {
        const ui::GridColumn &c = modello.columns()[size_t(colonne[k])];
        const int sc = G + int(k) + 1;
        foglio.setText(riga, sc, c.caption);
        const QFont f = fontColonna(c, griglia.font());
        foglio.style(riga, sc, riga, sc, [&](Style &s) {
            applicaFont(s, f, c.fontColor);
            s.border = true;
            s.borderColor = kBordo;
            s.fill = kIntestazione_excel;
            s.hAlign = Style::Center;
        });
    }
    if (G > 1)
        unisci(riga, 1, G);
}

// Closes groups from the innermost level da out to a. Each level takes four rows: a thin line, the
// totals, another thin line and a blank gap. It reads totali, so it must run before the next group
// of that level overwrites its sums.
void Esportazione::Scrivi_totali_gruppi(int da, int a)
{
    for (int L = da; L >= a; --L) {
        const Colori &col = kLivelli[std::min(L, 5)];
        // Captures riga through the object, so each call moves on by one row.
        auto separatore = [&]() {
            ++riga;
            unisci(riga, L + 1, LastCol);
            bordoRiempimento(riga, L + 1, LastCol, kSeparatore);
            foglio.setRowHeight(riga, 2);
            if (L > 1)
                unisci(riga, 1, L);
        };
        separatore();
        ++riga;
        foglio.style(riga, L + 1, riga, LastCol, [&](Style &s) { s.fill = col.riga; });
        if (L > 1)
            unisci(riga, 1, L);
        // k is an exported position, not a model column: with G = 2, position 3 goes to sheet
        // column 6.
        for (int k : colonne_totali) {
            const int sc = G + k + 1;
            foglio.setNumber(riga, sc, totali[size_t(L)][size_t(k)]);
            foglio.style(riga, sc, riga, sc, [&](Style &s) { s.fill = col.totale; });
        }
        separatore();
        ++riga;
        unisci(riga, 1, LastCol);
        foglio.setRowHeight(riga, 5);
    }
}

void Esportazione::rigaGruppo(const QModelIndex &idx, int L)
{
    auto *gm = dynamic_cast<ui::GroupModel *>(&modello);
    // A new group ends the open ones at its own level and deeper. After a level 2 heading, a new
    // level 0 group writes the totals of 2, 1 and 0; a deeper heading ends none. This has to come
    // before livelloPrecedente and totali change.
    if (L <= livelloPrecedente && !colonne_totali.empty())
        Scrivi_totali_gruppi(livelloPrecedente, L);
    livelloPrecedente = L;
    ++riga;
    // The heading starts one column further right for each level, but never beyond the last
    // column.
    const int S = std::min(L + 1, LastCol);
    // The caption plain and the value in bold; a form's own group text is
    // all value.
    const ui::GroupModel::GroupTextParts testo =
        gm ? gm->groupTextParts(idx) : ui::GroupModel::GroupTextParts{QString(), idx.data().toString()};
    unisci(riga, S, LastCol);
    foglio.setRichText(riga, S, {{testo.caption, false}, {testo.value, true}});
    bordoRiempimento(riga, S, LastCol, kLivelli[std::min(L, 5)].riga);
    if (L > 1)
        unisci(riga, 1, L);
    // The sums are taken from the model when the heading is written and kept until the group
    // closes, since by then idx is no longer at hand.
    if (!colonne_totali.empty()) {
        if (totali.size() <= size_t(L))
            totali.resize(size_t(L) + 1, std::vector<double>(colonne.size(), 0));
        // Clears the sums of the previous group at this level; they stay 0 if the model is not a
        // GroupModel.
        std::fill(totali[size_t(L)].begin(), totali[size_t(L)].end(), 0.0);
        for (int k : colonne_totali)
            if (gm)
                totali[size_t(L)][size_t(k)] = gm->groupSummary(idx, colonne[size_t(k)]).toDouble();
    }
}

// Builds the whole row in valori, writes it with one setRow call, then corrects the cells that
// need other treatment. An entry left as an empty QVariant stands for a blank cell.
void Esportazione::rigaDati(const QModelIndex &parent, int r)
{
    ++riga;
    std::vector<QVariant> valori(colonne.size());
    for (size_t k = 0; k < colonne.size(); ++k) {
        const ui::GridColumn &c = modello.columns()[size_t(colonne[k])];
        const QModelIndex i = modello.index(r, colonne[k], parent);
        const QVariant v = i.data(ui::ValueRole);
        const int sc = G + int(k) + 1;
        // Check columns are settled before the type switch, so a stored 0 or 1 shows as blank or
        // "X" and not as a number.
        if (c.checkColumn) {
            valori[k] = ui::isChecked(c, v) ? QVariant(QStringLiteral("X")) : QVariant();
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Double:
        case QMetaType::Float:
            // Zeros are left blank.
            if (v.toDouble() != 0)
                valori[k] = v.toDouble();
            break;
        case QMetaType::QDate:
            if (v.toDate().isValid())
                valori[k] = v;
            // Set on the whole column and once only; the format is applied even when this first
            // date is empty.
            if (primaRiga) {
                const QString f = xlsx::italianFormat(QStringLiteral("GG/MM/AAAA"));
                foglio.columnStyle(sc, sc, [&f](Style &s) { s.numFormat = f; });
            }
            break;
        case QMetaType::QString: {
            // Text stays text (a code "00123" keeps its zeros), never a
            // formula; the blanks that fill a field's width are dropped.
            QString s = v.toString();
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            if (primaRiga)
                foglio.columnStyle(sc, sc, [](Style &st) { st.numFormat = QStringLiteral("@"); });
            // The apostrophe keeps setRow from being given a text that begins with "=". "=A1"
            // travels as "'=A1", and the loop after setRow puts "=A1" back through setText.
            if (!s.isEmpty())
                valori[k] = s.startsWith(QLatin1Char('=')) ? QVariant(QLatin1Char('\'') + s) : QVariant(s);
            break;
        }
        default:
            valori[k] = v;
        }
    }
    foglio.setRow(riga, G + 1, valori);
    for (size_t k = 0; k < colonne.size(); ++k) {
        const xlsx::Cell *cl = foglio.cell(riga, G + int(k) + 1);
        if (cl && cl->text.startsWith(QLatin1String("'=")))
            foglio.setText(riga, G + int(k) + 1, cl->text.mid(1));
        // Only text cells become links; a blank or a number in such a column stays as it is.
        if (modello.columns()[size_t(colonne[k])].tag == 1000 && cl && cl->type == xlsx::Cell::Text)
            foglio.setHyperlink(riga, G + int(k) + 1, cl->text);
    }
    if (G > 1)
        unisci(riga, 1, G);
    primaRiga = false;
}

bool Esportazione::righe(Operazione_lunga &op, Stato_barra &barra)
{
    for (size_t k = 0; k < colonne.size(); ++k)
        if (modello.columns()[size_t(colonne[k])].groupSummary != ui::Summary::None)
            colonne_totali.push_back(int(k));
    // At least one level is allocated, so totali is not empty even for an ungrouped grid.
    totali.assign(size_t(std::max(G, 1)), std::vector<double>(colonne.size(), 0));
    // Node list: parents before their children.
    while (modello.canFetchMore({}))
        modello.fetchMore({});
    // A row to write, named by its parent and its number below it. The indexes are plain
    // QModelIndex values, so the model must not change between collecting and writing.
    struct Nodo
    {
        QModelIndex padre;
        int riga, livello;
        bool gruppo;
    };
    std::vector<Nodo> nodi;
    // Walks the tree depth first; level 0 is the top, and it grows by one inside each group. The
    // row's kind is read from its column 0.
    std::function<void(const QModelIndex &, int)> raccogli = [&](const QModelIndex &parent, int level) {
        const int n = modello.rowCount(parent);
        for (int r = 0; r < n; ++r) {
            const QModelIndex first = modello.index(r, 0, parent);
            // A group's totals are written after its rows (group footers too).
            if (first.data(ui::GroupFooterRole).toBool())
                continue;
            const bool group = first.data(ui::GroupRowRole).toBool();
            nodi.push_back({parent, r, level, group});
            if (group)
                raccogli(first, level + 1);
        }
    };
    raccogli({}, 0);
    // Index of the last node, so three nodes count from "0 di 2" to "2 di 2". With no nodes it is
    // -1 and the loop does not run.
    const int n = int(nodi.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        const QString progresso = QString::number(i) + QStringLiteral(" di ") + QString::number(n);
        if (!barra.a_pannelli())
            op.mostra(QStringLiteral(" Generazione file Excel in corso ... ") + progresso);
        else
            barra.mostra(QString(), QStringLiteral(" ") + progresso, QString());
        // Tested before each row. The sheet is then left half filled, and the caller must drop it
        // unsaved.
        if (op.abbandonato())
            return false;
        const Nodo &nd = nodi[size_t(i)];
        if (nd.gruppo)
            rigaGruppo(modello.index(nd.riga, 0, nd.padre), nd.livello);
        else
            rigaDati(nd.padre, nd.riga);
    }
    // No further heading comes to close the last groups, so they are closed here. If the last
    // heading was at level 1, the totals of levels 1 and 0 follow.
    if (livelloPrecedente >= 0 && !colonne_totali.empty())
        Scrivi_totali_gruppi(livelloPrecedente, 0);
    return true;
}

void Esportazione::chiusura()
{
    // A grid that shows no footer gets neither the separator nor the totals row.
    if (griglia.footerVisible()) {
        ++riga;
        unisci(riga, G + 1, LastCol);
        bordoRiempimento(riga, G + 1, LastCol, kSeparatore);
        foglio.setRowHeight(riga, 5);
        if (G > 1)
            unisci(riga, 1, G);
        ++riga;
        foglio.style(riga, G + 1, riga, LastCol, [](Style &s) { s.fill = kPiede; });
        for (size_t k = 0; k < colonne.size(); ++k) {
            // Columns without a footer summary keep the plain footer colour and no number.
            if (modello.columns()[size_t(colonne[k])].footerSummary == ui::Summary::None)
                continue;
            const int sc = G + int(k) + 1;
            foglio.setNumber(riga, sc, modello.footerValue(colonne[k]).toDouble());
            foglio.style(riga, sc, riga, sc, [](Style &s) { s.fill = kPiedeTotale; });
        }
        if (G > 1)
            unisci(riga, 1, G);
    }
    foglio.setColumnWidth(G + 1, LastCol, 200);
    if (G > 0)
        foglio.setColumnWidth(1, G, 1.5);
    foglio.columnStyle(1, LastCol, [](Style &s) { s.vAlign = Style::VCenter; });
    // Fits only the data columns, which leaves the narrow width of the indent columns untouched.
    foglio.autoFitColumns(G + 1, LastCol);
    // The grid's tooltip acts as a switch here. Rows are fitted last, when riga is the final row
    // of the sheet.
    if (griglia.toolTip() == QLatin1String("AUTOFIT"))
        foglio.autoFitRows(1, riga);
}

// The grid's columns as the user sees them: shown, and in a band shown.
bool Nella_banda_visibile(const ui::DataGrid &g, int banda)
{
    const auto &bande = g.bands();
    // A column without a band, or with a band number the grid does not have, counts as visible.
    return banda < 0 || size_t(banda) >= bande.size() || bande[size_t(banda)].visible;
}

// Returns model column indexes in the order shown on screen; their positions in this list are what
// the export counts by.
std::vector<int> Colonne_esportate(const ui::DataGrid &g)
{
    std::vector<int> out;
    for (int c : g.visibleColumnsInOrder())
        if (Nella_banda_visibile(g, g.gridModel()->columns()[size_t(c)].band))
            out.push_back(c);
    return out;
}

// Beyond the 97-2003 format's rows or columns a workbook goes out as .xlsx.
bool supera_xls(const xlsx::Workbook &wb)
{
    for (int i = 0; i < wb.sheetCount(); ++i)
        if (wb.sheet(i).lastRow() > 65536 || wb.sheet(i).lastCol() > 256)
            return true;
    return false;
}

QString come_xlsx(const QString &file)
{
    // Only the last suffix is replaced: "C:/docs/list.2024.xls" becomes "C:/docs/list.2024.xlsx".
    return QFileInfo(file).path() + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".xlsx");
}

// The user chose .xls: says where the rows went when they did not fit it.
void Avvisa_formato_xlsx(const QString &percorso)
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLe righe superano quelle del formato Excel 97-2003 (65.536 righe, "
                                    "256 colonne).\nIl file è stato salvato in formato Excel (.xlsx):\n") +
                     percorso);
}

// A message and, below it, why (when the writer said).
QString conMotivoEsporta(const QString &testo, const QString &motivo)
{
    return motivo.isEmpty() ? testo : testo + QStringLiteral("\n\n") + motivo;
}

// The grid's rows as plain values, for grids beyond the writer's limits;
// the file written, empty on failure (errore: why).
QString esportazioneRiserva(ui::DataGrid &grid, const QString &file, QString *errore)
{
    const ui::GridExport x = grid.exportSource();
    // Positions in x.columns, used for the cells of each row too, so captions and values stay
    // aligned.
    std::vector<int> scelte;
    for (size_t k = 0; k < x.columns.size(); ++k)
        if (Nella_banda_visibile(grid, x.columns[k].band))
            scelte.push_back(int(k));
    xlsx::Workbook wb;
    xlsx::Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
    int r = 1;
    for (size_t k = 0; k < scelte.size(); ++k)
        sh.setText(r, int(k) + 1, x.columns[size_t(scelte[k])].caption);
    for (const ui::GridExport::Row &row : x.rows) {
        ++r;
        if (row.kind == ui::GridExport::Row::Group) {
            sh.setText(r, 1, row.groupText);
            continue;
        }
        for (size_t k = 0; k < scelte.size(); ++k)
            sh.setText(r, int(k) + 1, row.cells.value(scelte[k]));
    }
    // Decided after filling, because the row count is known only now.
    const QString percorso = supera_xls(wb) ? come_xlsx(file) : file;
    return wb.save(percorso, errore) ? percorso : QString();
}

} // namespace

QString Ultimo_file_excel()
{
    return g_ultimo;
}

void Esporta_griglia_excel_semplice(ui::DataGrid &griglia, ui::StatusBar *barra)
{
    // The empty title is what selects the fixed temporary file instead of the save dialog.
    Esporta_griglia_excel(QString(), griglia, barra);
}

namespace {
// The workbook is written: when no program opens it, the user hears where it is.
void Apri_file_esportato(const QString &percorso)
{
    if (!ui::desktop().openFile(percorso))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file generato:\n") + percorso +
                         QStringLiteral("\n\nNessun programma associato a questo tipo di file.\n"
                                        "Il file è stato salvato e può essere aperto manualmente."));
}
} // namespace

void Esporta_griglia_excel(const QString &titolo, ui::DataGrid &griglia, ui::StatusBar *barra)
{
    // Emptied before any early return, so a cancelled or failed export does not report an older
    // file.
    g_ultimo.clear();
    if (!griglia.gridModel())
        return;
    const int G = int(griglia.groupColumns().size());
    const int colonne = griglia.gridModel()->columnCount();
    Avanzamento_barra avanzamento(barra);
    Stato_barra stato(&avanzamento);

    QString file;
    // Follows the order of the dialog's filters: 1 is .xlsx, any other value .xls. It stays 1 when
    // no file is asked for.
    int filtro = 1;
    if (!titolo.isEmpty()) {
        const QString scelto = ui::fileDialogs().saveFile(
            QString(), titolo,
            QStringLiteral("Cartella di lavoro Excel (*.xlsx);;Cartella di lavoro Excel 97 . 2003 (*.xls)"), &filtro);
        if (scelto.trimmed().isEmpty())
            return;
        const QFileInfo fi(scelto.trimmed());
        // A typed suffix is dropped because the filter decides the format: "C:/docs/list.xls" with
        // the first filter is saved as "C:/docs/list.xlsx".
        file = fi.suffix().isEmpty() ? fi.filePath() : fi.path() + QLatin1Char('/') + fi.completeBaseName();
    } else {
        // No file asked: a temporary workbook in AREA COMUNE 2 opened for the user.
        const QString area =
            Sessione_corrente().Area_comune_2.isEmpty() ? QDir::tempPath() : Sessione_corrente().Area_comune_2;
        // The name is fixed, so each such export writes over the one before.
        file = QDir(area).filePath(QStringLiteral("ESPORTA_GRIGLIA"));
    }

    Clessidra cursore;
    stato.mostra(QStringLiteral(" Generazione file Excel in corso ..."), QStringLiteral(""),
                 QStringLiteral(" Generazione file Excel in corso ..."));

    // The limit counts all the model's columns, hidden ones included, not just those that would be
    // exported.
    if (G > 6 || colonne > 130) {
        QString errore;
        const QString scritto = esportazioneRiserva(griglia, file + QStringLiteral(".xls"), &errore);
        if (scritto.isEmpty()) {
            Mostra_messaggio(conMotivoEsporta(QStringLiteral("ATTENZIONE ! Errore. File non generato."), errore));
        } else {
            g_ultimo = scritto;
            if (!scritto.endsWith(QLatin1String(".xls")))
                Avvisa_formato_xlsx(scritto);
            Apri_file_esportato(g_ultimo);
        }
        griglia.setFocus();
        return;
    }

    xlsx::Workbook wb;
    xlsx::Sheet &sh = wb.addSheet(QStringLiteral("Lista"));
    Esportazione ex(griglia, sh);
    ex.G = G;
    ex.colonne = Colonne_esportate(griglia);
    // Needs G and colonne already set: two group levels and five columns give 7.
    ex.LastCol = G + int(ex.colonne.size());
    try {
        // Kept in its own try so that the message can say the headings failed, not the rows.
        ex.intestazione();
    } catch (const std::exception &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore in Intestazione Foglio.\nFine Lavoro.\n\n") +
                         QString::fromUtf8(e.what()));
        griglia.setFocus();
        return;
    }
    bool completa = false;
    try {
        Operazione_lunga op(&avanzamento, QStringLiteral(" File Excel "), false);
        completa = ex.righe(op, stato);
        // Runs only after all the rows, since it writes below the last one and fits the widths to
        // the contents.
        if (completa)
            ex.chiusura();
    } catch (const std::exception &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore in Dettagli Foglio.\nFine Lavoro.\n\n") +
                         QString::fromUtf8(e.what()));
        griglia.setFocus();
        return;
    }
    if (!completa) { // abandoned: nothing saved
        griglia.setFocus();
        return;
    }
    // Our writer counts as version 16: the filter chooses the format.
    const bool xls = filtro != 1 && !supera_xls(wb);
    const QString percorso = file + (xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
    QString errore;
    if (!wb.save(percorso, &errore)) {
        Mostra_messaggio(conMotivoEsporta(
            QStringLiteral(
                "ATTENZIONE !\n\nImpossibile salvare il file Excel.\n\nIl file dovrà essere salvato manualmente."),
            errore));
    } else {
        g_ultimo = percorso;
        if (filtro != 1 && !xls)
            Avvisa_formato_xlsx(percorso);
        Apri_file_esportato(percorso);
    }
    griglia.setFocus();
}

} // namespace vorn
