/*
 * Builds the packing list as a workbook in memory and saves it through a temporary name. The
 * settings file fixes where the heading goes; from there the sheet grows downwards, each parcel's
 * block starting at the row the one before it returned. While the blocks are written they collect
 * the addresses of their net weight, gross weight and volume cells, and the summary at the end
 * turns those lists into formulas. The blocks must therefore come before the summary, and the
 * formulas are computed only when all of them are in place.
 */
#include "lib/scrittori/packing_list.h"

#include "lib/controlli/conversioni.h"
#include "platform/ini/ini_file.h"
#include "platform/table/osfile.h"
#include "platform/xlsx/workbook.h"

#include <QFile>
#include <QFileInfo>

namespace vorn {

namespace {

// Columns A to G. The headings, the values of each line and the caller's seven widths all follow
// this count and must change with it.
constexpr int kColonne = 7;
constexpr int32_t kGrigio = 0x808080;
constexpr double kSpaziatore = 6;
// Three sections: positive, negative, zero. The lone "#" shows nothing for a zero, so 1234.5 reads
// 1.234,500 and 0 leaves the cell looking empty.
const QString kTre = QStringLiteral("#.##0,000;-#.##0,000;#");
const QString kDue = QStringLiteral("#.##0,00;-#.##0,00;#");

int32_t coloreExcel(int c)
{
    // Red is the low byte: 255 gives pure red, 65280 pure green.
    return xlsx::rgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

double punti(double p)
{
    return p / 72.0; // the page set-up keeps inches
}

// One worksheet written the way the list lays it out.
class Foglio
{
public:
    // Keeps only a reference, so the workbook that owns the sheet must outlive this object.
    explicit Foglio(xlsx::Sheet &s) : m_s(s) {}

    void spaziatore(int r) { m_s.setRowHeight(r, kSpaziatore); }
    // Frame, bold, font and colour of a range.
    void cornice(int r1, int c1, int r2, int c2, const QString &font, double dimensione, bool grassetto = true)
    {
        m_s.style(r1, c1, r2, c2, [&](xlsx::Style &st) {
            st.border = true;
            st.borderColor = kGrigio;
            st.fontName = font;
            st.fontSize = dimensione;
            st.bold = grassetto;
            st.fontColor = 0;
        });
    }
    void allinea(int r1, int c1, int r2, int c2, xlsx::Style::HAlign a)
    {
        m_s.style(r1, c1, r2, c2, [a](xlsx::Style &st) { st.hAlign = a; });
    }
    void formato(int r1, int c1, int r2, int c2, const QString &f)
    {
        // The patterns above are in Italian notation and are converted here, once for the whole
        // range.
        const QString ff = xlsx::italianFormat(f);
        m_s.style(r1, c1, r2, c2, [&ff](xlsx::Style &st) { st.numFormat = ff; });
    }
    void riempi(int r, int indice)
    {
        const int32_t c = xlsx::paletteColor(indice);
        m_s.style(r, 1, r, kColonne, [c](xlsx::Style &st) { st.fill = c; });
    }
    // A title over A to G: merged, framed, centred.
    void titolo(int r, const QString &testo, double dimensione, int colore_fondo)
    {
        m_s.merge(r, 1, r, kColonne);
        m_s.setText(r, 1, testo);
        cornice(r, 1, r, kColonne, QStringLiteral("Verdana"), dimensione);
        allinea(r, 1, r, kColonne, xlsx::Style::Center);
        // Zero means no fill; the reference row under the main title uses it.
        if (colore_fondo > 0)
            riempi(r, colore_fondo);
    }
    xlsx::Sheet &s() { return m_s; }

private:
    xlsx::Sheet &m_s;
};

void intestazione(Foglio &f, const Impostazioni_packing &imp, const Documento_packing &doc)
{
    xlsx::Sheet &s = f.s();
    // A logo that is not named or not found is passed over, and the list is made without a
    // picture.
    if (!imp.logo.trimmed().isEmpty() && QFileInfo(imp.logo).isFile())
        s.addPicture({.file = imp.logo,
                      .row = 1,
                      .col = 1,
                      .xOffset = double(imp.sinistra),
                      .yOffset = double(imp.sopra),
                      .width = double(imp.altezza),
                      .height = double(imp.larghezza)});
    for (const Riga_intestazione_packing &r : imp.intestazioni) {
        s.setText(r.riga, r.colonna, r.testo);
        s.style(r.riga, r.colonna, r.riga, r.colonna, [&r](xlsx::Style &st) {
            st.bold = r.grassetto;
            st.fontName = r.font;
            st.fontSize = r.dimensione;
            st.fontColor = coloreExcel(r.colore);
        });
    }
    // The customer's block runs down from here while the title stays at riga_iniziale + 1, so the
    // settings must leave room. "Spett.le" on row 1 and five lines reach row 6; with riga_iniziale
    // 10 the title is on row 11.
    int riga = imp.riga_cliente;
    const int col = imp.colonna_cliente;
    auto arial = [&s, col](int r, bool grassetto) {
        s.style(r, col, r, col, [grassetto](xlsx::Style &st) {
            st.fontName = QStringLiteral("Arial");
            st.fontSize = 10;
            st.bold = grassetto;
        });
    };
    s.setText(riga, col, QStringLiteral("Spett.le"));
    arial(riga, false);
    for (qsizetype i = 0; i < doc.cliente.size(); ++i) {
        s.setText(++riga, col, doc.cliente.at(i));
        // "Spett.le" itself is plain; the count of bold lines starts with the first line of
        // cliente.
        arial(riga, i < doc.righe_grassetto);
    }
    const int R = imp.riga_iniziale;
    f.titolo(R + 1, QStringLiteral("PACKING LIST"), 14, 35);
    f.titolo(R + 2,
             QStringLiteral("Riferimento documento n° ") + QString::number(doc.numero) + QStringLiteral(" del ") +
                 doc.data,
             12, 0);
    for (int c = 0; c < kColonne; ++c)
        s.setColumnWidth(c + 1, c + 1, doc.larghezze[size_t(c)]);
    f.spaziatore(R + 3);
    xlsx::PageSetup &p = s.pageSetup();
    p.marginLeft = punti(15);
    p.marginRight = punti(15);
    p.marginTop = punti(18);
    p.marginBottom = punti(28);
    p.marginHeader = punti(15);
    p.marginFooter = punti(15);
    p.centerHorizontally = true;
    p.paper = 9;
    // One page wide and as many pages tall as the parcels need; zoom stays at 0 so that the fit
    // decides the scale.
    p.fitWide = 1;
    p.fitTall = 0;
    p.zoom = 0;
    p.footer = QStringLiteral("&CPagina &P di &N");
    p.repeatFirstRow = 1;
    // Ends at the spacer under the title, the last heading row; the first parcel's block starts on
    // the row after it.
    p.repeatLastRow = R + 3;
}

// The block of one parcel from row s + 1; its last row (the spacer T + 4).
int blocco(Foglio &f, int s, const std::vector<const Riga_packing *> &righe, QStringList &netti, QStringList &lordi,
           QStringList &volumi)
{
    xlsx::Sheet &sh = f.s();
    f.spaziatore(s + 1);
    f.titolo(s + 2, QStringLiteral("COLLO N° ") + QString::number(righe.front()->pacco), 11, 19);
    const int h = s + 3;
    // A to D and G have one heading over both rows; E and F share "Peso Netto (Kg)" above and
    // split into "unitario" and "totale" below.
    for (int c = 1; c <= 4; ++c)
        sh.merge(h, c, h + 1, c);
    sh.merge(h, 5, h, 6);
    sh.merge(h, 7, h + 1, 7);
    // The empty value stands for F, covered by the merge of E and F, and keeps "Codice Doganale"
    // in G.
    sh.setRow(h, 1,
              {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Q.ta"),
               QStringLiteral("Importo Netto"), QStringLiteral("Peso Netto (Kg)"), QVariant(),
               QStringLiteral("Codice Doganale")});
    sh.setText(h + 1, 5, QStringLiteral("unitario"));
    sh.setText(h + 1, 6, QStringLiteral("totale"));
    f.cornice(h, 1, h + 1, kColonne, QStringLiteral("Verdana"), 10);
    f.allinea(h, 1, h + 1, kColonne, xlsx::Style::Center);
    sh.style(h, 4, h, 4, [](xlsx::Style &st) { st.wrap = true; });
    const int primo = s + 5;
    // Starts one row early because the loop steps before writing; after it r is the last line's
    // row.
    int r = primo - 1;
    for (const Riga_packing *l : righe) {
        ++r;
        // Without an article the unit weight cell stays empty instead of holding a number.
        const QVariant peso = l->con_articolo ? QVariant(l->peso) : QVariant();
        // The values follow the order of the headings. The line's weight is rounded to the three
        // decimals shown, so the total adds the figures as printed: 3 × 0.1234 is kept as 0.370.
        sh.setRow(r, 1,
                  {QString(QChar(0xA0)) + l->articolo, l->descrizione, l->quantita, l->importo, peso,
                   Arrotonda(3, l->quantita * l->peso), l->doganale});
    }
    const int L = r;
    f.formato(primo, 3, L, 3, kTre);
    f.formato(primo, 4, L, 4, kDue);
    f.formato(primo, 5, L, 6, kTre);
    f.cornice(primo, 1, L, kColonne, QStringLiteral("Arial"), 9, false);
    f.allinea(primo, 7, L, 7, xlsx::Style::Center);
    f.spaziatore(L + 1);
    const int T = L + 2;
    sh.merge(T, 1, T, 2);
    sh.setText(T, 1, QStringLiteral("totali "));
    // Quantity, amount and total weight are summed; E holds weights of single units, whose sum
    // would mean nothing.
    for (const char *c : {"C", "D", "F"}) {
        const QString l = QString::fromLatin1(c);
        // The range runs to T - 1, the empty spacer, which adds nothing: lines on 18 and 19 give
        // "=SUM(C18:C20)". A row inserted just above the spacer still falls inside the sum.
        sh.setFormula(T, Numero_colonna(l), QStringLiteral("=SUM(%1%2:%1%3)").arg(l).arg(primo).arg(T - 1));
    }
    f.cornice(T, 1, T, kColonne, QStringLiteral("Arial"), 9);
    f.allinea(T, 1, T, kColonne, xlsx::Style::Right);
    f.formato(T, 3, T, 3, kTre);
    f.formato(T, 4, T, 4, kDue);
    f.formato(T, 6, T, 6, kTre);
    // Addresses for the summary, one from each block: F21 here and G23 and G24 below in the
    // example above.
    netti << QStringLiteral("F%1").arg(T);
    f.spaziatore(T + 1);
    for (int k = 0; k < 2; ++k) {
        const int rr = T + 2 + k;
        sh.merge(rr, 1, rr, 6);
        // Only the label is written, over A to F; G stays empty but formatted, ready for the
        // user's figure, which the summary formula then picks up.
        sh.setText(rr, 1, k == 0 ? QStringLiteral("Peso Lordo Kg.") : QStringLiteral("Volume m³"));
        (k == 0 ? lordi : volumi) << QStringLiteral("G%1").arg(rr);
    }
    f.cornice(T + 2, 1, T + 3, kColonne, QStringLiteral("Arial"), 9);
    f.allinea(T + 2, 1, T + 3, 6, xlsx::Style::Right);
    f.formato(T + 2, 7, T + 3, 7, kTre);
    f.spaziatore(T + 4);
    return T + 4;
}

void riepilogo(Foglio &f, int s, int colli, const QStringList &netti, const QStringList &lordi,
               const QStringList &volumi)
{
    xlsx::Sheet &sh = f.s();
    f.titolo(s + 2, QStringLiteral("RIEPILOGO FINALE"), 14, 34);
    f.spaziatore(s + 3);
    const QStringList etichette{QStringLiteral("Colli N°"), QStringLiteral("Peso netto Kg."),
                                QStringLiteral("Peso lordo Kg."), QStringLiteral("Volume m³")};
    // In step with etichette; the first entry is null because the number of parcels is a plain
    // number, not a formula.
    const QStringList *elenchi[] = {nullptr, &netti, &lordi, &volumi};
    for (int k = 0; k < 4; ++k) {
        const int r = s + 4 + k;
        sh.merge(r, 1, r, 2);
        sh.merge(r, 3, r, kColonne);
        sh.setText(r, 1, etichette.at(k));
        if (k == 0)
            sh.setNumber(r, 3, colli);
        else if (!elenchi[k]->isEmpty())
            sh.setFormula(r, 3, QStringLiteral("=") + elenchi[k]->join(QLatin1Char('+')));
    }
    f.cornice(s + 4, 1, s + 7, kColonne, QStringLiteral("Verdana"), 14);
    f.allinea(s + 4, 1, s + 7, 2, xlsx::Style::Right);
    // The weights sit in the merged C..G cell, whose value the C anchor holds:
    // the format goes on the whole merge (on G alone it would show nothing).
    f.formato(s + 5, 3, s + 7, kColonne, kTre);
    // Last, because only now is the final row known. It sets the vertical alignment alone, so
    // fonts, frames and formats given earlier remain.
    sh.style(1, 1, s + 7, kColonne, [](xlsx::Style &st) { st.vAlign = xlsx::Style::VCenter; });
}

} // namespace

Impostazioni_packing Leggi_impostazioni_packing(const QString &file)
{
    const IniFile ini(file.toStdString());
    Impostazioni_packing p;
    // A key that is missing or holds only blanks gives the default d.
    auto testo = [&ini](const char *s, const char *k, const QString &d = {}) {
        const QString v = ini.readString(QString::fromLatin1(s), QString::fromLatin1(k)).trimmed();
        return v.isEmpty() ? d : v;
    };
    auto intero = [&ini](const QString &s, const char *k, int d) {
        return ini.readInteger(s, QString::fromLatin1(k), d);
    };
    p.area = testo("AREA", "AREA");
    p.logo = testo("LOGO", "FILE");
    p.sinistra = intero(QStringLiteral("LOGO"), "SINISTRA", 0);
    p.sopra = intero(QStringLiteral("LOGO"), "SOPRA", 0);
    p.altezza = intero(QStringLiteral("LOGO"), "ALTEZZA", 100);
    p.larghezza = intero(QStringLiteral("LOGO"), "LARGHEZZA", 100);
    const QString setup = QStringLiteral("SETUP");
    // Rows and columns count from 1 in the sheet, so a 0 or a negative number in the file is
    // raised to 1.
    p.riga_iniziale = std::max(1, intero(setup, "RIGAINIZIALE", 10));
    // Only the upper end is bounded: 25 becomes 10, while 0 or less reads no heading lines.
    const int righe = std::min(10, intero(setup, "INTERIGHE", 10));
    p.riga_cliente = std::max(1, intero(setup, "RIGAINICLI", 1));
    p.colonna_cliente = std::max(1, intero(setup, "COLONNACLI", 1));
    for (int n = 1; n <= righe; ++n) {
        // The sections are numbered from 1: "INTESTAZIONE 1", "INTESTAZIONE 2" and so on.
        const QString s = QStringLiteral("INTESTAZIONE ") + QString::number(n);
        Riga_intestazione_packing r;
        r.testo = ini.readString(s, QStringLiteral("DESC")).trimmed();
        const QString font = ini.readString(s, QStringLiteral("FONT")).trimmed();
        // An empty FONT keeps the default of the structure.
        if (!font.isEmpty())
            r.font = font;
        r.dimensione = intero(s, "SIZE", 10);
        r.colore = intero(s, "COLORE", 0);
        r.riga = std::max(1, intero(s, "RIGA", 1));
        r.colonna = std::max(1, intero(s, "COLONNA", 1));
        r.grassetto = intero(s, "BOLD", 0) == 1;
        p.intestazioni.push_back(r);
    }
    return p;
}

bool Scrivi_area_packing(const QString &file, const QString &cartella, QString &errore)
{
    if (IniFile::write(file.toStdString(), QStringLiteral("AREA"), QStringLiteral("AREA"), cartella, &errore))
        return true;
    errore = QStringLiteral("ATTENZIONE !\n\n") + errore;
    return false;
}

bool Scrivi_packing_list(const Impostazioni_packing &imp, const Documento_packing &doc, const QString &file,
                         QString &errore, const std::function<bool(int, int)> &passo)
{
    // Emptied first, so that after a false an empty errore can only mean that passo abandoned the
    // work.
    errore.clear();
    const int n = int(doc.righe.size());
    // All the calls are made before the workbook exists, so abandoning leaves nothing to undo.
    for (int i = 0; passo && i < n; ++i)
        if (!passo(i + 1, n))
            return false;
    xlsx::Workbook book;
    Foglio f(book.addSheet(QStringLiteral("Pagina 1")));
    intestazione(f, imp, doc);
    // The spacer row that intestazione wrote last.
    int riga = imp.riga_iniziale + 3;
    int colli = 0;
    QStringList netti, lordi, volumi;
    // Each turn takes a run of neighbouring lines with the same pacco, at least one. The lines
    // must arrive grouped by parcel: 1, 1, 2, 1 would give three blocks and count three parcels.
    for (size_t i = 0; i < doc.righe.size();) {
        std::vector<const Riga_packing *> pacco;
        const int n = doc.righe[i].pacco;
        for (; i < doc.righe.size() && doc.righe[i].pacco == n; ++i)
            pacco.push_back(&doc.righe[i]);
        riga = blocco(f, riga, pacco, netti, lordi, volumi);
        ++colli;
    }
    riepilogo(f, riga, colli, netti, lordi, volumi);
    // After riepilogo, whose formulas build on the totals of the blocks.
    book.computeFormulas();

    // Decided from the final name, since the temporary one ends in ".tmp" whatever the format.
    const bool vecchio = QFileInfo(file).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    const QString provvisorio = file + QStringLiteral(".tmp");
    QString dettaglio;
    const bool ok = vecchio ? book.saveXls(provvisorio, &dettaglio) : book.saveXlsx(provvisorio, &dettaglio);
    // A failed save and a failed rename end alike: the temporary file is removed and the user gets
    // one general message, without the text in dettaglio.
    if (!ok || !renameFile(provvisorio.toStdString(), file.toStdString())) {
        QFile::remove(provvisorio);
        errore = QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato.");
        return false;
    }
    return true;
}

} // namespace vorn
