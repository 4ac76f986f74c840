/*
 * Lays out and fills the workbook of the reorder and urgency analyses. A plan, built by one of two
 * functions, carries the title, the bands over the columns, and for each column its heading,
 * source field and type. The filler draws the heading once on a template sheet, copies that sheet
 * for each page, writes the rows and then formats the page. Band limits, headings and cell values
 * are tied together only by column position, so a column added or moved in a plan shifts the bands
 * after it.
 */
#include "lib/statistiche/analisi/cartella_riordino.h"

#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"
#include "platform/xlsx/workbook.h"

#include <QVariant>

namespace vorn {

namespace {

// Rows 1 to 5 hold the title, bands, a thin spacer, the column headings and another spacer. The
// rows repeated in print end at 5, so the two numbers must move together.
constexpr int kPrimaRigaCartella = 6;
constexpr int32_t kGrigioCartella = 0x808080;
// Italian notation, dot for thousands and comma for decimals, passed through xlsx::italianFormat
// before use. The third section, a lone #, shows a zero as an empty cell.
const QString kF2Cartella = QStringLiteral("#.##0,00;-#.##0,00;#");
// The empty third section hides zeros here too.
const QString kF0Cartella = QStringLiteral("0;-0;");

using Tipo = Colonna_cartella_analisi::Tipo;

Colonna_cartella_analisi testo_cr(const char *t, const char *c)
{
    return {QString::fromUtf8(t), QString::fromLatin1(c), Tipo::Testo};
}
Colonna_cartella_analisi numero_cr(const char *t, const char *c)
{
    return {QString::fromUtf8(t), QString::fromLatin1(c), Tipo::Numero};
}
// The heading is the field name without its first three characters: ORD6 is headed 6, ORD200 is
// headed 200. A field with a prefix of another length would get a wrong heading.
Colonna_cartella_analisi intero_cr(const char *c)
{
    return {QString::fromLatin1(c).mid(3), QString::fromLatin1(c), Tipo::Intero};
}

// Six columns, which both plans place at positions 11 to 16 under a band of exactly that width; a
// class added here means moving the later bands in both plans.
std::vector<Colonna_cartella_analisi> classi_cr()
{
    std::vector<Colonna_cartella_analisi> v;
    for (const char *c : {"ORD6", "ORD12", "ORD24", "ORD50", "ORD100", "ORD200"})
        v.push_back(intero_cr(c));
    return v;
}

QString anno_dati_cr(int anno)
{
    return QStringLiteral("DATI ") + QString::number(anno);
}

// Changes only the border, so it can be laid before or after the fonts and fills of the same
// cells.
void griglia_grigia_cr(xlsx::Sheet &s, int r1, int c1, int r2, int c2)
{
    s.style(r1, c1, r2, c2, [](xlsx::Style &st) {
        st.border = true;
        st.borderColor = kGrigioCartella;
    });
}

void testata_cr(const Piano_cartella_analisi &p, xlsx::Sheet &s)
{
    const int n = int(p.colonne.size());
    s.merge(1, 1, 1, n);
    griglia_grigia_cr(s, 1, 1, 1, n);
    s.style(1, 1, 1, n, [](xlsx::Style &st) {
        st.bold = true;
        st.fontName = QStringLiteral("Verdana");
        st.fontSize = 10;
        st.fontColor = 0;
        st.hAlign = xlsx::Style::Center;
    });
    s.setText(1, 1, p.titolo);
    // Band limits are 1-based and inclusive. A band over a single column, such as 19 to 19 in the
    // urgency plan, is framed and titled without a merge.
    for (const Banda_cartella_analisi &b : p.bande) {
        if (b.a > b.da)
            s.merge(2, b.da, 2, b.a);
        griglia_grigia_cr(s, 2, b.da, 2, b.a);
        s.setText(2, b.da, b.titolo);
    }
    s.style(2, 1, 2, n, [](xlsx::Style &st) {
        st.bold = true;
        st.fontName = QStringLiteral("Verdana");
        st.fontSize = 10;
        st.fontColor = 0;
        st.hAlign = xlsx::Style::Center;
    });
    s.setRowHeight(3, 6);
    griglia_grigia_cr(s, 4, 1, 4, n);
    s.style(4, 1, 4, n, [](xlsx::Style &st) {
        st.fill = xlsx::paletteColor(19);
        st.bold = true;
        st.fontName = QStringLiteral("Verdana");
        st.fontColor = 0;
        st.fontSize = 8;
        st.hAlign = xlsx::Style::Center;
    });
    // Starting widths only: closing a page fits the columns to their content.
    s.setColumnWidth(1, p.colonne_larghe, 50);
    if (n > p.colonne_larghe)
        s.setColumnWidth(p.colonne_larghe + 1, n, 15);
    for (int c = 0; c < n; ++c)
        s.setText(4, c + 1, p.colonne[size_t(c)].titolo);
    s.setRowHeight(5, 6);
    xlsx::PageSetup &ps = s.pageSetup();
    // Margins are in inches, written as points over 72.
    ps.marginLeft = 15.0 / 72;
    ps.marginRight = 15.0 / 72;
    ps.marginHeader = 15.0 / 72;
    ps.marginTop = 18.0 / 72;
    ps.marginFooter = 15.0 / 72;
    ps.marginBottom = 28.0 / 72;
    ps.centerHorizontally = true;
    ps.paper = 9;
    ps.landscape = true;
    // One page wide and as many tall as needed: zero leaves the height free.
    ps.fitWide = 1;
    ps.fitTall = 0;
    ps.zoom = 0;
    // Excel's own page-count code.
    ps.footer = QStringLiteral("&CPagina &P di &N");
    ps.repeatFirstRow = 1;
    ps.repeatLastRow = 5;
}

// The page's data rows framed and formatted, row 3 blank, columns fitted.
void chiudi_pagina_cr(const Piano_cartella_analisi &p, xlsx::Sheet &s, int ultima)
{
    // A page opened but never filled arrives with the last row at 5: the guard then skips frame
    // and formats, and only row 3 and the widths are done. Column fitting comes last, once the
    // data and fonts are in place.
    const int n = int(p.colonne.size());
    if (ultima >= kPrimaRigaCartella) {
        griglia_grigia_cr(s, kPrimaRigaCartella, 1, ultima, n);
        for (int c = 0; c < n; ++c) {
            const Tipo t = p.colonne[size_t(c)].tipo;
            if (t == Tipo::Testo)
                continue;
            const QString f = xlsx::italianFormat(t == Tipo::Intero ? kF0Cartella : kF2Cartella);
            s.style(kPrimaRigaCartella, c + 1, ultima, c + 1, [&f](xlsx::Style &st) { st.numFormat = f; });
        }
        s.style(kPrimaRigaCartella, 1, ultima, n, [](xlsx::Style &st) {
            st.fontName = QStringLiteral("Verdana");
            st.fontSize = 8;
        });
    }
    for (int c = 1; c <= n; ++c)
        s.setText(3, c, QStringLiteral(" "));
    s.autoFitColumns(1, n);
}

} // namespace

// Yields 23 columns: ten fixed, the six classes, then seven more. With anno 2024 the bands read
// DATI 2024 over 8 to 10, DATI 2023 over 17 to 18 and DATI 2022 over 22 to 23; fields without a
// suffix belong to anno, suffix 1 to the year before, suffix 2 to two years before.
Piano_cartella_analisi Piano_cartella_riordino(int anno, const QString &data_elaborazione, const QString &causa1,
                                               const QString &causa2)
{
    Piano_cartella_analisi p;
    p.titolo = QStringLiteral("Articoli - Analisi Riordino al ") + data_elaborazione;
    p.bande = {{1, 2, QStringLiteral("ARTICOLO")}, {3, 7, QStringLiteral("DATI ARTICOLO")},
               {8, 10, anno_dati_cr(anno)},        {11, 16, QStringLiteral("Ordini con N° Pezzi")},
               {17, 18, anno_dati_cr(anno - 1)},   {19, 21, QStringLiteral("% DI SCARTO")},
               {22, 23, anno_dati_cr(anno - 2)}};
    p.colonne = {testo_cr("Codice", "CODICE"),        testo_cr("Descrizione", "DESC"),
                 testo_cr("Fornitore", "DESCFOR"),    numero_cr("Giacenza", "GIACENZA"),
                 numero_cr("Impegnato", "IMPEGNATO"), numero_cr("Ordinato", "ORDINATO"),
                 numero_cr("Prezzo", "PREZZO_1"),     numero_cr("Ordinato", "TOTORD"),
                 numero_cr("Riordino", "PERRIO"),     numero_cr("Urgenze", "URGENZE")};
    for (const auto &c : classi_cr())
        p.colonne.push_back(c);
    p.colonne.push_back(numero_cr("Ordinato", "TOTORD1"));
    p.colonne.push_back(numero_cr("Riordino", "PERRIO1"));
    p.colonne.push_back(numero_cr("Totale", "SCARTO"));
    // Built by hand because the heading is made at run time, while numero_cr takes literals. A
    // blank cause leaves just the word Difetto.
    p.colonne.push_back({QStringLiteral("Difetto ") + causa1.trimmed(), QStringLiteral("SCARTODIF1"), Tipo::Numero});
    p.colonne.push_back({QStringLiteral("Difetto ") + causa2.trimmed(), QStringLiteral("SCARTODIF2"), Tipo::Numero});
    p.colonne.push_back(numero_cr("Ordinato", "TOTORD2"));
    p.colonne.push_back(numero_cr("Riordino", "PERRIO2"));
    p.colonne_larghe = 5;
    return p;
}

// Yields 19 columns. The suffixes are shifted from the reorder plan: here TOTORD1 stands under
// anno and TOTORD2 under the year before, while URGENZE stands under anno + 1.
Piano_cartella_analisi Piano_cartella_urgenze(int anno, const QString &data_elaborazione)
{
    Piano_cartella_analisi p;
    p.titolo = QStringLiteral("Articoli - Analisi Urgenze al ") + data_elaborazione;
    p.bande = {{1, 2, QStringLiteral("ARTICOLO")}, {3, 7, QStringLiteral("DATI ARTICOLO")},
               {8, 10, anno_dati_cr(anno)},        {11, 16, QStringLiteral("Ordini con N° Pezzi")},
               {17, 18, anno_dati_cr(anno - 1)},   {19, 19, anno_dati_cr(anno + 1)}};
    p.colonne = {testo_cr("Codice", "CODICE"),        testo_cr("Descrizione", "DESC"),
                 testo_cr("Fornitore", "DESCFOR"),    numero_cr("Giacenza", "GIACENZA"),
                 numero_cr("Impegnato", "IMPEGNATO"), numero_cr("Ordinato", "ORDINATO"),
                 numero_cr("Arrivi", "LOTTO_ECON"),   numero_cr("Ordinato", "TOTORD1"),
                 numero_cr("Urgenza", "URGENZA1"),    numero_cr("Ordinato dopo Urgenza", "DIFFERENZA")};
    for (const auto &c : classi_cr())
        p.colonne.push_back(c);
    p.colonne.push_back(numero_cr("Ordinato", "TOTORD2"));
    p.colonne.push_back(numero_cr("Urgenza", "URGENZA2"));
    p.colonne.push_back(numero_cr("Urgenza", "URGENZE"));
    p.colonne_larghe = 3;
    return p;
}

// Returns false when the user abandons, leaving in the workbook the pages written so far, the
// current one not yet formatted. With no rows it returns true and the workbook gains only the
// template sheet.
bool Compila_cartella_analisi(const Piano_cartella_analisi &piano, SqlRowSet &righe, xlsx::Workbook &libro,
                              Avanzamento *avanzamento)
{
    // Pages are copied from sheet index 0, so the workbook must be empty on entry for this
    // template to be the one copied.
    xlsx::Sheet &inizio = libro.addSheet(QStringLiteral("Inizio1"));
    testata_cr(piano, inizio);
    const int n = int(piano.colonne.size());
    std::vector<int> campi;
    // Field positions are looked up once, in plan order, so campi and piano.colonne share the same
    // index in the row loop.
    for (const auto &c : piano.colonne)
        campi.push_back(righe.columnIndex(c.campo.toStdString()));
    Operazione_lunga op(avanzamento, QStringLiteral(" Export Dati "));
    Passo_operazione passo;
    const int totale = righe.recordCount();
    xlsx::Sheet *foglio = nullptr;
    int pagine = 0, riga = 0;
    const auto nuova_pagina = [&] {
        ++pagine;
        foglio = &libro.copySheetToEnd(0, QStringLiteral("Pagina %1").arg(pagine));
        // One above the first data row, since the loop advances before writing.
        riga = kPrimaRigaCartella - 1;
    };
    for (int i = 0; i < totale; ++i) {
        if (passo.abbandonato(
                op, [&] { return QStringLiteral(" Riga %1 di %2").arg(i + 1).arg(totale); }, 1))
            return false;
        if (!foglio)
            nuova_pagina();
        ++riga;
        std::vector<QVariant> valori;
        valori.reserve(size_t(n));
        for (int c = 0; c < n; ++c) {
            const SqlValue &v = righe.valueAt(i, campi[size_t(c)]);
            switch (piano.colonne[size_t(c)].tipo) {
            case Tipo::Testo:
                // A non-breaking space precedes each text, so cells differ from the field's value
                // by one character and an empty field still gives a non-empty cell.
                valori.emplace_back(QChar(0xA0) + SqlRowSet::textOf(v));
                break;
            case Tipo::Numero:
                valori.emplace_back(v.toDouble());
                break;
            case Tipo::Intero:
                // Cuts the fraction toward zero: 7.9 is written as 7.
                valori.emplace_back(int(v.toDouble()));
                break;
            }
        }
        foglio->setRow(riga, 1, valori);
        // A full page is finished at once and the next one opened, even
        // when no row follows.
        if (riga >= piano.righe_pagina + kPrimaRigaCartella - 1) {
            // Must precede nuova_pagina, which replaces both foglio and riga. With 40 rows a page,
            // the page closes at row 45; 80 records thus give two full pages and a third with
            // headings only.
            chiudi_pagina_cr(piano, *foglio, riga);
            nuova_pagina();
        }
    }
    // Closes the last page, whether partly filled or just opened.
    if (foglio)
        chiudi_pagina_cr(piano, *foglio, riga);
    return true;
}

} // namespace vorn
