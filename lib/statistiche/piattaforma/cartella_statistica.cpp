/*
 * Turns a row set and a plan into a paged workbook. A first sheet is built as a template and
 * copied for every page; the rows are then read in order, a heading row being opened when an outer
 * level changes and detail rows following below it. Sums gather while the details are written, and
 * a heading gets its figures later, when its group closes. Rows must therefore arrive sorted by
 * the sheet field and then by the levels, since a value that comes back opens a new group. The
 * remaining functions save the workbook and remember the export folder and the file filter.
 */
#include "lib/statistiche/piattaforma/cartella_statistica.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/xlsx/workbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <system_error>

namespace vorn {

namespace {

constexpr int32_t kGrigioCorniceCartella = 0x808080;
// Rows 1 to 5 are the title, the captions, a thin row, the headings and another thin row. A plan
// with a sheet field has one more row on top, so its data start at 7.
constexpr int kPrimaRigaDatiCartella = 6;

// Trims the characters 0 to 32 at both ends.
QString spuntaCartella(const QString &s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s.at(i).unicode() <= 32)
        ++i;
    while (j > i && s.at(j - 1).unicode() <= 32)
        --j;
    return s.mid(i, j - i);
}

// Case changes of the letters a-z and A-Z only.
QString maiuscoleAsciiCartella(QString s)
{
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString minuscoleAsciiCartella(QString s)
{
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

double calcolaColonnaCartella(Calcolo_colonna calcolo, double a, double b)
{
    switch (calcolo) {
    case Calcolo_colonna::Percentuale:
        return Percentuale_differenza_prezzi(2, a, b);
    case Calcolo_colonna::Scostamento_relativo:
        return Scostamento_relativo(a, b);
    case Calcolo_colonna::Quota:
        // The share of a in b: 30 of 120 gives 25. A zero on either side gives 0, which also
        // avoids the division by zero.
        return a == 0 || b == 0 ? 0.0 : a / b * 100;
    case Calcolo_colonna::Nessuno:
        break;
    }
    return 0;
}

class ScrittoreCartella
{
public:
    // Value column i, counted from 0, sits in sheet column m_testi + 1 + i: with 3 text columns
    // and 5 value columns they fill 4 to 8, and m_ultima is 8. m_ultima is computed from m_testi,
    // so it must stay declared after it. Plans of more than four levels are cut to four.
    ScrittoreCartella(const Piano_statistica &piano, xlsx::Workbook &libro)
        : m_piano(piano), m_libro(libro), m_colonne(Colonne_dei_livelli(piano)),
          m_livelli(std::clamp(int(piano.livelli.size()), 1, 4)), m_testi(std::max(1, piano.colonne_testo)),
          m_ultima(m_testi + int(piano.colonne.size()))
    {
        m_prima = piano.campo_foglio.isEmpty() ? kPrimaRigaDatiCartella : kPrimaRigaDatiCartella + 1;
        m_totali_generali.assign(piano.colonne.size(), 0.0);
        for (auto &t : m_totali)
            t.assign(piano.colonne.size(), 0.0);
        for (int k = 0; k < m_livelli; ++k)
            if (k < int(piano.livelli.size()) && piano.livelli[size_t(k)].cliente)
                m_cliente = k + 1;
    }

    bool scrivi(SqlRowSet &righe, Avanzamento *avanzamento);

private:
    void modello();
    void nuovaPagina();
    void cornice(xlsx::Sheet &f, int r1, int c1, int r2, int c2);
    void riempi(xlsx::Sheet &f, int r1, int c1, int r2, int c2, int indice);
    // Frame (and fill, indice >= 0) over c1 .. c2, by the plan's runs when it has them.
    void riquadra(xlsx::Sheet &f, int r1, int c1, int r2, int c2, int indice,
                  const std::vector<std::pair<int, int>> &campate);
    void spaziatore();
    QString testoLivello(const SqlRowSet &righe, int k) const;
    QString bandaColonna(size_t i) const
    {
        return m_piano.colonne[i].banda.isEmpty() ? m_piano.titolo_importi : m_piano.colonne[i].banda;
    }
    // A column holds a value on the rows of level k.
    bool valeA(size_t i, int k) const { return m_piano.colonne[i].da_livello <= k; }
    // The last column of the rows of level k.
    int ultimaA(int k) const
    {
        int u = m_testi;
        for (size_t i = 0; i < m_piano.colonne.size(); ++i)
            if (valeA(i, k))
                u = m_testi + 1 + int(i);
        return u;
    }
    // The level's text (the customer: the name, and the contact block in the next column).
    void testiLivello(const SqlRowSet &righe, int k, std::vector<QVariant> &celle) const;
    void rigaTestata(const SqlRowSet &righe, int k);
    void rigaDettaglio(const SqlRowSet &righe);
    std::vector<double> calcolati(std::vector<double> valori) const;
    // The runs of sheet columns that take a value on the heading rows of
    // level k (0: the totals row).
    std::vector<std::pair<int, int>> campateValori(int k) const;
    void chiudiGruppo(int j);
    // First row of the block below group j's heading (j 1-based; by
    // default the innermost group's) on the current sheet.
    int inizioBlocco(int j = 0) const;
    void cornicieBloccoAperto();
    // One level: the frame of the detail rows at the end of a sheet's run.
    void chiudiBloccoUnico();
    void finisciPagina(bool ultima);
    void righeTotali();

    // Held by reference, so the plan and the workbook must outlive the writer.
    const Piano_statistica &m_piano;
    xlsx::Workbook &m_libro;
    Colonne_livelli m_colonne;
    int m_livelli;
    int m_testi;
    int m_ultima;
    const SqlRowSet *m_righe = nullptr;
    int m_pagine_foglio = 0;              // sheets of the current value of campo_foglio
    int m_cliente = 0;                    // the customer level, 1-based
    int m_prima = kPrimaRigaDatiCartella; // the first row of data, below the header block
    xlsx::Sheet *m_foglio = nullptr;
    int m_riga = 0;
    int m_pagine = 0;
    std::vector<double> m_totali_generali;
    std::vector<QVariant> m_valori_totali; // of the columns read from the rows, on the first row
    // One set of sums per outer level. The innermost level is the detail row itself, so four
    // levels need three.
    std::array<std::vector<double>, 3> m_totali;
    // Where each open group's heading was written, possibly on an earlier sheet than the current
    // one. The pointers are used again after further sheets have been copied, so the workbook must
    // keep its sheets in place in memory.
    std::array<xlsx::Sheet *, 3> m_foglio_testata{};
    std::array<int, 3> m_riga_testata{};
};

void ScrittoreCartella::cornice(xlsx::Sheet &f, int r1, int c1, int r2, int c2)
{
    // An inverted range draws nothing. Callers rely on this when a block has no rows on the
    // current sheet.
    if (r2 < r1 || c2 < c1)
        return;
    f.style(r1, c1, r2, c2, [](xlsx::Style &s) {
        s.border = true;
        s.borderColor = kGrigioCorniceCartella;
    });
}

void ScrittoreCartella::riempi(xlsx::Sheet &f, int r1, int c1, int r2, int c2, int indice)
{
    const int32_t colore = xlsx::paletteColor(indice);
    f.style(r1, c1, r2, c2, [colore](xlsx::Style &s) { s.fill = colore; });
}

// The runs are absolute sheet columns, clipped to c1 .. c2: runs 1-4 and 6-9 over columns 2 to 7
// become 2-4 and 6-7. A run wholly outside turns into an inverted range and disappears. A negative
// indice leaves the fill alone.
void ScrittoreCartella::riquadra(xlsx::Sheet &f, int r1, int c1, int r2, int c2, int indice,
                                 const std::vector<std::pair<int, int>> &campate)
{
    auto una = [&](int da, int a) {
        cornice(f, r1, da, r2, a);
        if (indice >= 0 && a >= da)
            riempi(f, r1, da, r2, a, indice);
    };
    if (campate.empty())
        una(c1, c2);
    for (const auto &[da, a] : campate)
        una(std::max(da, c1), std::min(a, c2));
}

// Builds sheet 0, the template that nuovaPagina copies. Whatever is the same on every page belongs
// here: captions, widths, page setup. It must run before the first copy, and the sheet is deleted
// just before saving.
void ScrittoreCartella::modello()
{
    xlsx::Sheet &f = m_libro.addSheet(QStringLiteral("Inizio1"));
    auto carattere = [](double dimensione) {
        return [dimensione](xlsx::Style &s) {
            s.bold = true;
            s.fontName = QStringLiteral("Verdana");
            s.fontSize = dimensione;
            s.fontColor = 0;
            s.hAlign = xlsx::Style::Center;
        };
    };
    // A workbook of one sheet set per agent has the agent in row 1 and the
    // title over every column in row 2, so its captions come a row lower.
    const bool per_foglio = !m_piano.campo_foglio.isEmpty();
    const int scarto = m_prima - kPrimaRigaDatiCartella;
    const int ultima_riquadro =
        m_piano.ultima_intestazione > 0 ? std::min(m_piano.ultima_intestazione, m_ultima) : m_ultima;
    f.merge(1, 1, 1, ultima_riquadro);
    f.setText(1, 1, per_foglio ? QStringLiteral("agente") : m_piano.titolo);
    cornice(f, 1, 1, 1, ultima_riquadro);
    f.style(1, 1, 1, m_ultima, carattere(10));
    if (per_foglio) {
        f.merge(2, 1, 2, m_ultima);
        f.setText(2, 1, m_piano.titolo);
        cornice(f, 2, 1, 2, m_ultima);
        f.style(2, 1, 2, m_ultima, carattere(10));
    }
    const int rb = 2 + scarto; // the row of the captions over the columns
    f.merge(rb, 1, rb, m_testi);
    cornice(f, rb, 1, rb, m_testi);
    // A band names its first value column, counted from 1, and runs up to the column before the
    // next band; the last one runs to the end of the title's frame. With 3 text columns, bands
    // starting at 1 and 4 cover sheet columns 4-6 and 7 onwards.
    for (size_t k = 0; k < m_piano.bande.size(); ++k) {
        const int da = m_testi + m_piano.bande[k].first;
        const int a = k + 1 < m_piano.bande.size() ? m_testi + m_piano.bande[k + 1].first - 1 : ultima_riquadro;
        if (da > m_ultima || a < da)
            continue;
        if (a > da)
            f.merge(rb, da, rb, a);
        f.setText(rb, da, m_piano.bande[k].second);
        cornice(f, rb, da, rb, a);
    }
    // Without the plan's bands: one merged caption over each run of
    // columns of the same band.
    for (size_t i = 0; m_piano.bande.empty() && i < m_piano.colonne.size();) {
        const QString banda = bandaColonna(i);
        // Widens the run while the caption stays equal: captions A, A, B after two text columns
        // merge columns 3-4 and leave column 5 alone.
        size_t j = i;
        while (j + 1 < m_piano.colonne.size() && bandaColonna(j + 1) == banda)
            ++j;
        const int c1 = m_testi + 1 + int(i), c2 = m_testi + 1 + int(j);
        if (c2 > c1)
            f.merge(rb, c1, rb, c2);
        f.setText(rb, c1, banda);
        cornice(f, rb, c1, rb, c2);
        i = j + 1;
    }
    f.style(rb, 1, rb, m_ultima, carattere(10));
    // These ranges are sheet columns, text columns included. The smaller size has to follow the
    // general style of the row, which would otherwise set it back to 10.
    for (const auto &[da, a] : m_piano.bande_minute)
        f.style(rb, da, rb, a, [](xlsx::Style &s) { s.fontSize = 8; });
    const int rt = rb + 2; // the headings
    f.setRowHeight(rb + 1, 6);
    riquadra(f, rt, 1, rt, m_ultima, m_piano.colore_intestazione, m_piano.campate);
    f.style(rt, 1, rt, m_ultima, carattere(8));
    f.setColumnWidth(1, m_testi, m_piano.larghezza_testi);
    for (int k = 0; k < m_livelli; ++k)
        f.setText(rt, m_colonne.livello[k], m_piano.livelli[size_t(k)].titolo);
    for (size_t i = 0; i < m_piano.colonne.size(); ++i) {
        const int c = m_testi + 1 + int(i);
        f.setText(rt, c, m_piano.colonne[i].titolo);
        f.setColumnWidth(c, c, m_piano.colonne[i].larghezza);
    }
    f.setRowHeight(rt + 1, 6);

    // Margins are points divided by 72, hence inches: 18 points are 0.25. The sheet is fitted to
    // one page in width, with the height left free.
    xlsx::PageSetup &p = f.pageSetup();
    p.marginLeft = p.marginRight = 15.0 / 72;
    p.marginTop = 18.0 / 72;
    p.marginBottom = 28.0 / 72;
    p.marginHeader = p.marginFooter = 15.0 / 72;
    p.centerHorizontally = true;
    p.paper = 9;
    p.landscape = m_piano.orizzontale;
    p.fitWide = 1;
    p.fitTall = 0;
    p.zoom = 0;
    // "&N" is the footer's page count ("&M" is no footer code).
    p.footer = QStringLiteral("&CPagina &P di &N");
    // The whole header block is repeated on every printed page, down to the row above the first
    // data row.
    p.repeatFirstRow = 1;
    p.repeatLastRow = m_prima - 1;
}

// With a sheet field, name and first-row text come from the current row, so the row set must stand
// on a row of the value the page is for. At the end of the rows, or without such a field, the
// plain page name is used and the template's first row stays.
void ScrittoreCartella::nuovaPagina()
{
    ++m_pagine;
    const bool per_foglio = !m_piano.campo_foglio.isEmpty() && m_righe && !m_righe->eof();
    if (per_foglio) {
        ++m_pagine_foglio;
        const QString nome = m_piano.nome_foglio ? m_piano.nome_foglio(*m_righe, m_pagine_foglio)
                                                 : QStringLiteral("Pagina %1").arg(m_pagine);
        m_foglio = &m_libro.copySheetToEnd(0, nome);
        m_foglio->setText(1, 1,
                          m_piano.titolo_foglio ? m_piano.titolo_foglio(*m_righe)
                                                : m_righe->getString(m_piano.campo_foglio.toStdString()));
    } else {
        m_foglio = &m_libro.copySheetToEnd(0, QStringLiteral("Pagina %1").arg(m_pagine));
    }
    // One above the first data row, because the row writers advance before they write.
    // finisciPagina reads this value as a page without rows.
    m_riga = m_prima - 1;
}

// The thin row counts as a row: it advances m_riga and so uses up part of the page's length.
void ScrittoreCartella::spaziatore()
{
    ++m_riga;
    m_foglio->setRowHeight(m_riga, 6);
}

QString ScrittoreCartella::testoLivello(const SqlRowSet &righe, int k) const
{
    const QString v = righe.getString(m_piano.livelli[size_t(k - 1)].campo.toStdString());
    // The blank test uses the trimmed text, but a text that is not blank is returned with its own
    // spaces.
    return spuntaCartella(v).isEmpty() ? QStringLiteral("***") : v;
}

// The customer level ignores its campo here and reads fixed fields, so a plan with such a level
// needs C_RAG and the address and telephone fields in its row set. Column numbers start at 1 and
// the cell vector at 0, hence the - 1.
void ScrittoreCartella::testiLivello(const SqlRowSet &righe, int k, std::vector<QVariant> &celle) const
{
    if (m_cliente == k) {
        const auto campo = [&](const char *nome) { return spuntaCartella(righe.getString(nome)); };
        celle[size_t(m_colonne.livello[k - 1] - 1)] = maiuscoleAsciiCartella(campo("C_RAG"));
        const Contatti_cliente c{minuscoleAsciiCartella(campo("C_IND")), minuscoleAsciiCartella(campo("C_CAP")),
                                 minuscoleAsciiCartella(campo("C_LOC")), minuscoleAsciiCartella(campo("C_PRO")),
                                 minuscoleAsciiCartella(campo("C_TEL")), minuscoleAsciiCartella(campo("C_UFF")),
                                 minuscoleAsciiCartella(campo("C_FAX")), minuscoleAsciiCartella(campo("C_CEL"))};
        celle[size_t(m_colonne.contatti - 1)] = Blocco_contatti(c);
    } else {
        celle[size_t(m_colonne.livello[k - 1] - 1)] = testoLivello(righe, k);
    }
}

// The sums are not known yet, so only the texts and the columns with a valore function are
// written. Sheet and row are kept for chiudiGruppo, which comes back to fill in the figures. The
// page length is not tested here but after a detail row.
void ScrittoreCartella::rigaTestata(const SqlRowSet &righe, int k)
{
    if (!m_foglio)
        nuovaPagina();
    ++m_riga;
    std::vector<QVariant> celle(static_cast<size_t>(m_testi));
    testiLivello(righe, k, celle);
    for (size_t i = 0; i < m_piano.colonne.size(); ++i)
        if (m_piano.colonne[i].valore && valeA(i, k)) {
            celle.resize(std::max(celle.size(), size_t(m_testi) + i + 1));
            celle[size_t(m_testi) + i] = m_piano.colonne[i].valore(righe, k);
        }
    m_foglio->setRow(m_riga, 1, celle);
    m_foglio_testata[size_t(k - 1)] = m_foglio;
    m_riga_testata[size_t(k - 1)] = m_riga;
    spaziatore();
}

// Derived columns are worked out again from whatever values come in, so a percentage on a heading
// or totals row comes from the sums and is not itself a sum. The columns are taken left to right
// and changed in place: one that refers to an earlier derived column sees its result, one that
// refers to a later one sees the value before calculation. A column number out of range reads as
// 0.
std::vector<double> ScrittoreCartella::calcolati(std::vector<double> valori) const
{
    for (size_t i = 0; i < m_piano.colonne.size(); ++i) {
        const Colonna_statistica &c = m_piano.colonne[i];
        if (c.calcolo == Calcolo_colonna::Nessuno)
            continue;
        auto valore = [&](int n) { return n >= 1 && n <= int(valori.size()) ? valori[size_t(n - 1)] : 0.0; };
        valori[i] = calcolaColonnaCartella(c.calcolo, valore(c.colonna_a), valore(c.colonna_b));
    }
    return valori;
}

void ScrittoreCartella::rigaDettaglio(const SqlRowSet &righe)
{
    if (!m_foglio)
        nuovaPagina();
    ++m_riga;
    std::vector<QVariant> celle(static_cast<size_t>(ultimaA(m_livelli)));
    testiLivello(righe, m_livelli, celle);
    std::vector<double> valori(m_piano.colonne.size(), 0.0);
    for (size_t i = 0; i < m_piano.colonne.size(); ++i)
        if (!m_piano.colonne[i].campo.isEmpty() && !m_piano.colonne[i].testo)
            valori[i] = righe.getDouble(m_piano.colonne[i].campo.toStdString());
    // Kept because calcolati overwrites derived columns. Those that have a field get their read
    // value back below, after other columns may already have used the calculated one.
    const std::vector<double> letti = valori;
    valori = calcolati(std::move(valori));
    // A computed column with a field shows the row's own value.
    for (size_t i = 0; i < valori.size(); ++i)
        if (!m_piano.colonne[i].campo.isEmpty())
            valori[i] = letti[i];
    for (size_t i = 0; i < valori.size(); ++i)
        if (size_t(m_testi) + i < celle.size())
            celle[size_t(m_testi) + i] =
                m_piano.colonne[i].valore ? m_piano.colonne[i].valore(righe, m_livelli) : QVariant(valori[i]);
    for (size_t i = 0; i < m_piano.colonne.size(); ++i) {
        const Colonna_statistica &c = m_piano.colonne[i];
        if (!c.testo)
            continue;
        const std::string campo = c.campo.toStdString();
        const QDate d = righe.getDate(campo);
        if (size_t(m_testi) + i < celle.size())
            celle[size_t(m_testi) + i] =
                d.isValid() ? u' ' + d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  ");
    }
    m_foglio->setRow(m_riga, 1, celle);
    for (size_t i = 0; i < valori.size(); ++i) {
        const Colonna_statistica &c = m_piano.colonne[i];
        // Derived columns and those with a valore function stay out of the sums; the former are
        // calculated from the totals later.
        if (!c.subtotale || c.calcolo != Calcolo_colonna::Nessuno || c.valore)
            continue;
        // Rounded after each addition so that binary remainders do not build up: 0.1 + 0.2 is kept
        // as 0.3 with two decimals. The same value goes to every outer level at once, so closing
        // an inner group passes nothing upwards.
        m_totali_generali[i] = Arrotonda(c.decimali, m_totali_generali[i] + valori[i]);
        for (int j = 0; j < m_livelli - 1; ++j)
            m_totali[size_t(j)][i] = Arrotonda(c.decimali, m_totali[size_t(j)][i] + valori[i]);
    }
}

int ScrittoreCartella::inizioBlocco(int j) const
{
    if (m_livelli == 1)
        return m_prima;
    const size_t i = size_t(j > 0 ? j - 1 : m_livelli - 2);
    // The block starts two rows below its heading, past the thin row: a heading in row 6 gives 8.
    // If the heading is on an earlier sheet the group has continued here, and the block starts at
    // the first data row.
    return m_foglio_testata[i] == m_foglio ? m_riga_testata[i] + 2 : m_prima;
}

std::vector<std::pair<int, int>> ScrittoreCartella::campateValori(int k) const
{
    std::vector<std::pair<int, int>> r;
    for (size_t i = 0; i < m_piano.colonne.size(); ++i) {
        const Colonna_statistica &c = m_piano.colonne[i];
        const bool calcolo = c.subtotale || c.calcolo != Calcolo_colonna::Nessuno;
        // The totals row takes columns marked totale that are summed, derived or read through
        // valore. A heading row takes the summed or derived ones that hold at its level, without
        // the valore ones.
        if (k == 0 ? !c.totale || !(calcolo || c.valore) : !valeA(i, k) || !calcolo || c.valore)
            continue;
        const int col = m_testi + 1 + int(i);
        // Neighbouring columns join the last run: value columns 1, 2 and 4 after two text columns
        // give 3-4 and 6-6.
        if (!r.empty() && r.back().second == col - 1)
            r.back().second = col;
        else
            r.emplace_back(col, col);
    }
    return r;
}

// Completes the heading of level j, which may be on an earlier sheet, while the frame of the rows
// goes on the current one. Groups are closed from the innermost outwards, and each must have been
// opened by rigaTestata, which stores its sheet and row.
void ScrittoreCartella::chiudiGruppo(int j)
{
    const size_t i = size_t(j - 1);
    xlsx::Sheet &f = *m_foglio_testata[i];
    const int r = m_riga_testata[i];
    const std::vector<double> valori = calcolati(m_totali[i]);
    const int ultima = ultimaA(j);
    // Columns without a figure at this level may still take a 0 or a blank text, as the plan asks;
    // the 0 wins when both are set.
    for (size_t c = 0; c < valori.size(); ++c)
        if (valeA(c, j) && !m_piano.colonne[c].valore &&
            (m_piano.colonne[c].subtotale || m_piano.colonne[c].calcolo != Calcolo_colonna::Nessuno))
            f.setNumber(r, m_testi + 1 + int(c), valori[c]);
        else if (m_piano.colonne[c].zero_testata)
            f.setNumber(r, m_testi + 1 + int(c), 0);
        else if (m_piano.colonne[c].spazio_testata)
            f.setText(r, m_testi + 1 + int(c), QStringLiteral(" "));
    auto grassetto = [&f, r](int da, int a) {
        if (a >= da)
            f.style(r, da, r, a, [](xlsx::Style &s) {
                s.bold = true;
                s.fontColor = 0;
            });
    };
    const int colore = m_piano.colori_gruppi[std::min<size_t>(i, 2)];
    if (m_piano.campate_dai_valori) {
        std::vector<std::pair<int, int>> campate = campateValori(j);
        for (const auto &[da, a] : campate)
            grassetto(std::max(da, m_testi + 1), a);
        // Widened after the bold is applied, so that the first frame takes in the level's text
        // without making it bold. riquadra clips it to start at the level's own column.
        if (!campate.empty())
            campate.front().first = 1;
        riquadra(f, r, m_colonne.livello[i], r, ultima, colore, campate);
    } else {
        grassetto(m_testi + 1, ultima);
        riquadra(f, r, m_piano.campate.empty() ? m_colonne.livello[i] : 1, r, ultima, colore, m_piano.campate);
    }
    // The innermost group frames its detail rows; outer groups do so only when the plan wants a
    // frame for every group. Index j is the column of the next level inward, where the rows below
    // this heading begin.
    if (j == m_livelli - 1 || m_piano.cornice_ogni_gruppo) {
        const int fine =
            m_piano.ultima_cornice > 0 ? std::min(m_piano.ultima_cornice, ultimaA(m_livelli)) : ultimaA(m_livelli);
        riquadra(*m_foglio, inizioBlocco(j), m_colonne.livello[size_t(j)], m_riga, fine, -1, m_piano.campate);
        // A group ended by a full page leaves the fresh page as it is.
        if (m_riga >= m_prima || m_piano.spaziatore_pagina_nuova)
            spaziatore();
    }
    // The next group of this level starts from zero.
    m_totali[i].assign(m_piano.colonne.size(), 0.0);
}

// Used at a page break, where the group goes on: frames its rows so far, and chiudiGruppo later
// frames the part on the following sheet.
void ScrittoreCartella::cornicieBloccoAperto()
{
    const int c = m_livelli == 1 ? 1 : m_colonne.livello[m_livelli - 1];
    riquadra(*m_foglio, inizioBlocco(), c, m_riga, ultimaA(m_livelli), -1, m_piano.campate);
}

void ScrittoreCartella::chiudiBloccoUnico()
{
    // With more levels the frame is drawn by chiudiGruppo, so nothing is left to do here.
    if (m_livelli != 1)
        return;
    cornicieBloccoAperto();
    // A sheet of its own per value: its rows end with a spacer, as a group's.
    if (!m_piano.campo_foglio.isEmpty())
        spaziatore();
}

void ScrittoreCartella::righeTotali()
{
    xlsx::Sheet &f = *m_foglio;
    // Leaves one row free: after row 20 the totals stand in row 22. m_riga moves along, so
    // righe_finali is given the totals row.
    m_riga += 2;
    const int r = m_riga;
    f.merge(r, 1, r, m_testi);
    f.style(r, 1, r, 1, [](xlsx::Style &s) { s.hAlign = xlsx::Style::Right; });
    f.setText(r, 1, m_piano.etichetta_totali);
    const std::vector<double> valori = calcolati(m_totali_generali);
    // The font over every value column, the empty ones included.
    f.style(r, m_testi + 1, r, m_ultima, [](xlsx::Style &s) {
        s.fontName = QStringLiteral("Verdana");
        s.fontSize = 8;
    });
    int ultima = m_testi;
    for (size_t c = 0; c < valori.size(); ++c) {
        if (!m_piano.colonne[c].totale) {
            if (m_piano.colonne[c].spazio_totale)
                f.setText(r, m_testi + 1 + int(c), QStringLiteral(" "));
            continue;
        }
        const int col = m_testi + 1 + int(c);
        ultima = col;
        const QString formato = xlsx::italianFormat(m_piano.colonne[c].formato);
        // Bold on the framed runs only, when the plan names them.
        const bool grassetto =
            m_piano.campate_totali.empty() ||
            std::any_of(m_piano.campate_totali.begin(), m_piano.campate_totali.end(),
                        [col](const std::pair<int, int> &k) { return col >= k.first && col <= k.second; });
        f.style(r, col, r, col, [&](xlsx::Style &s) {
            s.numFormat = formato;
            s.bold = grassetto;
            s.fontColor = 0;
        });
        if (m_piano.colonne[c].valore) {
            // These columns show what valore gave for the first row of the set, taken before the
            // loop, not a sum. An invalid value leaves the cell empty.
            if (c < m_valori_totali.size() && m_valori_totali[c].isValid())
                f.setValue(r, col, m_valori_totali[c]);
        } else if (m_piano.colonne[c].subtotale || m_piano.colonne[c].calcolo != Calcolo_colonna::Nessuno) {
            f.setNumber(r, col, valori[c]);
        } else if (m_piano.colonne[c].spazio_totale) {
            f.setText(r, col, QStringLiteral(" "));
        }
    }
    // The frame ends at the last column marked totale, and is left out when there is none.
    if (ultima > m_testi)
        riquadra(f, r, m_testi + 1, r, ultima, m_piano.colore_intestazione,
                 m_piano.campate_dai_valori ? campateValori(0) : m_piano.campate_totali);
}

// Lays formats over a finished sheet. With ultima false the page breaks inside a group, whose rows
// still need a frame; with true the caller has already closed the groups, and the totals follow.
void ScrittoreCartella::finisciPagina(bool ultima)
{
    xlsx::Sheet &f = *m_foglio;
    if (!ultima)
        cornicieBloccoAperto();
    // A fresh page may be closed with no row on it, when the break fell on the last detail row;
    // the ranges below would then be inverted.
    if (m_riga >= m_prima) {
        if (m_cliente > 0)
            f.style(m_prima, m_colonne.livello[m_cliente - 1], m_riga, m_ultima,
                    [](xlsx::Style &s) { s.vAlign = xlsx::Style::VCenter; });
        for (size_t c = 0; c < m_piano.colonne.size(); ++c) {
            const int col = m_testi + 1 + int(c);
            const Colonna_statistica &k = m_piano.colonne[c];
            // A plan may give a column another number format on pages that end in a break; the
            // closing page uses the ordinary one.
            const QString formato =
                xlsx::italianFormat(!ultima && !k.formato_pagine.isEmpty() ? k.formato_pagine : k.formato);
            f.style(m_prima, col, m_riga, col, [&](xlsx::Style &s) {
                s.numFormat = formato;
                if (k.centrata)
                    s.hAlign = xlsx::Style::Center;
            });
        }
        f.style(m_prima, 1, m_riga, m_ultima, [](xlsx::Style &s) {
            s.fontName = QStringLiteral("Verdana");
            s.fontSize = 8;
        });
        if (m_cliente > 0)
            f.style(m_prima, m_colonne.contatti, m_riga, m_colonne.contatti, [](xlsx::Style &s) { s.wrap = true; });
    }
    // After the styling above, so that the data formats stop at the last data row and the totals
    // keep their own.
    if (ultima) {
        if (m_piano.riga_totali)
            righeTotali();
        if (m_piano.righe_finali)
            m_piano.righe_finali(f, m_riga);
    }
    // This is the thin row between captions and headings: row 3, or 4 with a sheet field.
    for (int c = 1; c <= m_ultima; ++c)
        f.setText(m_prima - 3, c, QStringLiteral(" "));
    // Runs once the totals and final rows are in, so that their texts count towards the widths.
    if (m_piano.adatta_larghezze)
        f.autoFitColumns(1, m_ultima);
    // The text columns that no level in use and no customer block fill.
    for (int c = 1; c <= m_testi; ++c)
        if (c != m_colonne.contatti &&
            std::find(m_colonne.livello, m_colonne.livello + m_livelli, c) == m_colonne.livello + m_livelli)
            f.setColumnHidden(c, true);
    for (size_t c = 0; c < m_piano.colonne.size(); ++c)
        if (m_piano.colonne[c].nascosta)
            f.setColumnHidden(m_testi + 1 + int(c), true);
}

// Drives the whole run. For each row it closes the groups that ended, opens the new headings,
// writes the detail and breaks the page if it is full. False means the user gave up; the workbook
// is then half filled and not to be saved.
bool ScrittoreCartella::scrivi(SqlRowSet &righe, Avanzamento *avanzamento)
{
    modello();
    Operazione_lunga operazione(avanzamento, QStringLiteral(" Export Dati "));
    operazione.domanda(QStringLiteral("Si vuole abbandonare ?"));
    operazione.mostra(QStringLiteral(" Generazione file Excel in corso ..."), 0);
    operazione.mostra(QString(), 1);
    const int totale = righe.recordCount();
    std::array<QString, 3> aperti;
    int aperti_n = 0; // open heading levels
    int conta = 0;
    m_righe = &righe;
    QString foglio_aperto;
    m_valori_totali.assign(m_piano.colonne.size(), QVariant());
    // Read before the loop, while the set stands on its first row; an empty set leaves these
    // values invalid.
    if (righe.first() && !righe.eof())
        for (size_t i = 0; i < m_piano.colonne.size(); ++i)
            if (m_piano.colonne[i].valore)
                m_valori_totali[i] = m_piano.colonne[i].valore(righe, 0);
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        // A new value of the sheets' field: the groups and the sheets of the
        // last one closed with their totals.
        if (!m_piano.campo_foglio.isEmpty()) {
            const QString v = righe.getString(m_piano.campo_foglio.toStdString());
            if (!m_foglio || v != foglio_aperto) {
                if (m_foglio) {
                    for (int j = aperti_n; j >= 1; --j)
                        chiudiGruppo(j);
                    aperti_n = 0;
                    chiudiBloccoUnico();
                    finisciPagina(true);
                    m_totali_generali.assign(m_piano.colonne.size(), 0.0);
                    // Makes the next row writer start a new page, by then with the new value's
                    // name and title.
                    m_foglio = nullptr;
                }
                m_pagine_foglio = 0;
                foglio_aperto = v;
            }
        }
        // The first outer level whose value changed.
        int cambia = aperti_n + 1;
        for (int j = 1; j <= aperti_n; ++j)
            if (righe.getString(m_piano.livelli[size_t(j - 1)].campo.toStdString()) != aperti[size_t(j - 1)]) {
                cambia = j;
                break;
            }
        for (int j = aperti_n; j >= cambia; --j)
            chiudiGruppo(j);
        aperti_n = std::min(aperti_n, cambia - 1);
        for (int j = aperti_n + 1; j <= m_livelli - 1; ++j) {
            rigaTestata(righe, j);
            aperti[size_t(j - 1)] = righe.getString(m_piano.livelli[size_t(j - 1)].campo.toStdString());
        }
        aperti_n = m_livelli - 1;
        if (operazione.abbandonato())
            return false;
        rigaDettaglio(righe);
        ++conta;
        operazione.progresso(conta, totale);
        operazione.mostra(QStringLiteral(" Riga %1 di %2").arg(conta).arg(totale), 1);
        // Tested after the detail row, so a sheet runs past righe_pagina before it breaks: with
        // 50, a detail in row 51 is still on the old page. The new page repeats no group heading.
        if (m_riga > m_piano.righe_pagina) {
            finisciPagina(false);
            nuovaPagina();
        }
    }
    for (int j = aperti_n; j >= 1; --j)
        chiudiGruppo(j);
    // An empty row set still yields one page with the header and, if the plan wants it, the totals
    // row.
    if (!m_foglio)
        nuovaPagina();
    chiudiBloccoUnico();
    finisciPagina(true);
    return true;
}

} // namespace

// Gives each level its sheet column. With the customer as second of three levels, the contact
// block takes column 3, the third level moves to 4 and the missing fourth gets 0.
Colonne_livelli Colonne_dei_livelli(const Piano_statistica &piano)
{
    Colonne_livelli r;
    const int n = std::min(int(piano.livelli.size()), 4);
    for (int k = 1; k <= n; ++k)
        if (piano.livelli[size_t(k - 1)].cliente) {
            // The block right after the customer's column; the levels
            // after it one column on.
            r.contatti = k + 1;
            for (int j = k + 1; j <= n; ++j)
                r.livello[j - 1] = j + 1;
            break;
        }
    // A level the plan has not takes no column.
    for (int k = n + 1; k <= 4; ++k)
        r.livello[k - 1] = 0;
    return r;
}

QString Blocco_contatti(const Contatti_cliente &c)
{
    const QChar lf(10);
    QString cap = c.cap + QLatin1Char(' ');
    // Removes the blanks before the postcode, and with an empty postcode also the separator just
    // added, so the line starts with the town.
    while (cap.startsWith(QLatin1Char(' ')))
        cap.remove(0, 1);
    QString blocco = c.indirizzo + lf + cap + c.localita + QLatin1Char(' ') + c.provincia;
    int n = 0;
    auto voce = [&n](const QString &prefisso, const QString &v) {
        if (v.isEmpty())
            return QString();
        ++n;
        return prefisso + v;
    };
    const QString tel = voce(QStringLiteral(" Tel. "), c.telefono);
    const QString uff = voce(QStringLiteral(" Tel.Uff. "), c.ufficio);
    const QString fax = voce(QStringLiteral(" Fax "), c.fax);
    const QString cel = voce(QStringLiteral(" Cell. "), c.cellulare);
    // One or two numbers share a line; three or four are split, telephone and office first, mobile
    // and fax below. Telephone 1 and fax 2 give "Tel. 1 Fax 2" in one line, as the trim removes
    // the first prefix's blank.
    if (n >= 1 && n < 3) {
        blocco = spuntaCartella(blocco) + lf + spuntaCartella(tel + uff + cel + fax);
    } else {
        blocco = spuntaCartella(blocco) + lf + spuntaCartella(tel + uff);
        blocco = spuntaCartella(blocco) + lf + spuntaCartella(cel + fax);
    }
    // The asterisks appear when address and numbers are all blank; the trimmed text serves for the
    // test alone.
    return spuntaCartella(blocco).isEmpty() ? QStringLiteral("***") : blocco;
}

// On return sheet 0 is still the template; a caller that saves the workbook has to delete it, as
// Scrivi_cartella_statistica does.
bool Compila_cartella_statistica(const Piano_statistica &piano, SqlRowSet &righe, xlsx::Workbook &libro,
                                 Avanzamento *avanzamento)
{
    ScrittoreCartella s(piano, libro);
    return s.scrivi(righe, avanzamento);
}

Esito_cartella Scrivi_cartella_statistica(const Piano_statistica &piano, SqlRowSet &righe, const QString &file,
                                          Avanzamento *avanzamento, QString *errore)
{
    xlsx::Workbook libro;
    if (!Compila_cartella_statistica(piano, righe, libro, avanzamento))
        return Esito_cartella::Abbandonata;
    // Deleted after the filling, since every page is copied from it. At least one page exists by
    // now, even for an empty row set.
    libro.deleteSheet(0);
    // Written beside the file and renamed over it when whole: a failed save
    // leaves an earlier file of that name as it was.
    const QFileInfo destinazione(file);
    // In the same folder, so the rename stays within one file system, and with the same suffix:
    // vendite.xlsx is first written as .~vendite.tmp.xlsx.
    const QString provvisorio = destinazione.dir().filePath(QStringLiteral(".~") + destinazione.completeBaseName() +
                                                            QStringLiteral(".tmp.") + destinazione.suffix());
    QString testo;
    if (!libro.save(provvisorio, &testo)) {
        QFile::remove(provvisorio);
        if (errore)
            *errore = testo.replace(provvisorio, file)
                          .replace(QDir::toNativeSeparators(provvisorio), QDir::toNativeSeparators(file));
        return Esito_cartella::Errore;
    }
    std::error_code ec;
    // The overload with an error code reports failure without throwing, so the temporary file can
    // be removed.
    std::filesystem::rename(provvisorio.toStdString(), file.toStdString(), ec);
    if (ec) {
        QFile::remove(provvisorio);
        if (errore)
            *errore = QStringLiteral("Impossibile salvare il file %1: %2")
                          .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(ec.message().c_str()));
        return Esito_cartella::Errore;
    }
    return Esito_cartella::Salvata;
}

namespace {

std::filesystem::path fileExpExcel(const QString &cartella_programma)
{
    return QDir(cartella_programma).filePath(QStringLiteral("ExpExcel.ini")).toStdString();
}

} // namespace

QString Cartella_export_excel(const QString &cartella_programma)
{
    return IniFile::read(fileExpExcel(cartella_programma), QStringLiteral("AREA"), QStringLiteral("AREA")).trimmed();
}

bool Memorizza_cartella_export_excel(const QString &cartella_programma, const QString &file_scelto, QString *errore)
{
    // Stores the chosen file's folder, not its name, under the section and key that
    // Cartella_export_excel reads.
    const QString cartella = QDir::toNativeSeparators(QFileInfo(file_scelto).absolutePath());
    return IniFile::write(fileExpExcel(cartella_programma), QStringLiteral("AREA"), QStringLiteral("AREA"), cartella,
                          errore);
}

// One value per program folder, starting at 1 and kept in memory until the program ends. The
// caller changes it through the reference, which stays valid as other folders are added because
// map entries do not move. cleanPath makes equivalent spellings share an entry.
int &Filtro_export_excel(const QString &cartella_programma)
{
    static std::map<QString, int> filtri;
    return filtri.try_emplace(QDir::cleanPath(cartella_programma), 1).first->second;
}

QString Filtri_cartella_excel()
{
    return QStringLiteral("Cartella di lavoro Excel (*.xlsx);;Cartella di lavoro Excel 97 . 2003 (*.xls)");
}

// Only the workbook extensions are dropped: a name typed without one keeps
// its other dots.
QString File_cartella_excel(const QString &scelto, bool formato_xls)
{
    QString nome = scelto.trimmed();
    // One extension at most is removed, in any letter case: dati.XLS saved as xlsx becomes
    // dati.xlsx, and report.v2 becomes report.v2.xlsx.
    for (const QLatin1String est : {QLatin1String(".xlsx"), QLatin1String(".xls")})
        if (nome.endsWith(est, Qt::CaseInsensitive)) {
            nome.chop(est.size());
            break;
        }
    return nome + (formato_xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
}

} // namespace vorn
