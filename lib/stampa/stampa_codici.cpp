/*
 * Prints a list as a layout built in code: a page header with company data, titles and column
 * headings, and a detail band with one field per column. The data comes from rows held in memory
 * or, when there are none, from an open table; the two ways share the layout and differ in the
 * pipeline that feeds it. A third form, with cell names given beside the rows, writes the cells as
 * labels in the header band and drops the detail band. A running y in millimetres places each
 * header line below the one before, so the order of the blocks is the order on paper.
 */
#include "lib/stampa/stampa_codici.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/elementi_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace vorn {

namespace {

using report::Align;
using report::BandKind;
using report::Element;
using report::ElementKind;

Element Etichetta(const QString &nome, const QString &testo, double x, double y, double w, bool grassetto = false,
                  double punti = 9)
{
    Element e = Elemento_report(ElementKind::Label, nome, x, y, w, 4.5, grassetto, punti);
    e.text = testo;
    return e;
}

} // namespace

void Margini_programma(Richiesta_lista_codici &r)
{
    // All four margins are overwritten, blank settings included, whereas Margini_postazione skips
    // the blank ones. A caller with margins of its own must set them after this call.
    r.margine_alto = Stringa_in_numero(Sessione_corrente().Margine_alto);
    r.margine_basso = Stringa_in_numero(Sessione_corrente().Margine_basso);
    r.margine_sinistro = Stringa_in_numero(Sessione_corrente().Margine_sinistro);
    r.margine_destro = Stringa_in_numero(Sessione_corrente().Margine_destro);
}

bool Stampa_lista_codici(const Richiesta_lista_codici &r, QString *errore)
{
    // Rows in memory need no table; without them the table must be given and already open, as it
    // is not opened here.
    if (r.righe.empty() && (!r.tabella || !r.tabella->IsOpen())) {
        if (errore)
            *errore = QStringLiteral("ATTENZIONE !\n\nArchivio da stampare non aperto.");
        return false;
    }
    // Company heading from the first record of DITTA.
    QString ragione, indirizzo, citta, partita;
    Tabella ditta_propria(QStringLiteral("DITTA"));
    Tabella *ditta = r.ditta;
    if (!ditta) {
        // DITTA is opened here only when the caller passes none. TABM2 serves the opening call
        // alone and is closed at once, whether that succeeded or not.
        Tabella tabm2(QStringLiteral("TABM2"));
        if (Apri_archivi(false, {&ditta_propria}, {}, tabm2, false))
            ditta = &ditta_propria;
        tabm2.Close();
    }
    // The heading is copied into strings, so the table is not needed once this block ends. Locked,
    // corrupt and I/O errors pass without a message; other kinds are shown, and printing goes on
    // after them too.
    try {
        if (ditta && ditta->IsOpen()) {
            ditta->GoTop();
            if (!ditta->Eof()) {
                ragione = ditta->GetString("DI_RAGIONE").trimmed();
                indirizzo = ditta->GetString("DI_INDIRIZ").trimmed();
                citta = ditta->GetString("DI_CAPCITT").trimmed();
                partita = QStringLiteral("P.IVA ") + ditta->GetString("DI_PARTITA").trimmed();
            }
        }
    } catch (const TableError &e) {
        // The heading stays blank; the list itself still prints.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    ditta_propria.Close();

    report::ReportTemplate t;
    t.title = r.titolo;
    t.marginTop = r.margine_alto;
    t.marginBottom = r.margine_basso;
    t.marginLeft = r.margine_sinistro;
    t.marginRight = r.margine_destro;
    t.landscape = r.orizzontale;
    t.pipeline = r.pipeline;
    // This name ties the parts together: the detail fields carry it, and the pipeline attached
    // before the print is created with it.
    t.pipelines.push_back({r.pipeline, {}, 0});

    // Taken once margins and orientation are in t, because the right-hand elements are placed from
    // it. At a width of 190 the date starts at 148 and ends at 188, 2 mm from the edge.
    const double larghezza = t.printableWidth();
    report::Band testa;
    testa.kind = BandKind::PageHeader;
    double y = 2;
    testa.elements.push_back(Etichetta(QStringLiteral("LBS_DI_RAGIONE"), ragione, 2, y, 120, true, 10));
    Element data = Elemento_report(ElementKind::SysVar, QStringLiteral("LBS_DATA"), larghezza - 42, y, 40, 4.5);
    data.text = QStringLiteral("date");
    data.align = Align::Right;
    testa.elements.push_back(data);
    y += 5;
    testa.elements.push_back(Etichetta(QStringLiteral("LBS_DI_INDIRIZ"), indirizzo, 2, y, 120));
    Element pagina = Elemento_report(ElementKind::SysVar, QStringLiteral("LBS_PAGINA"), larghezza - 42, y, 40, 4.5);
    pagina.text = QStringLiteral("pageofpages");
    pagina.align = Align::Right;
    testa.elements.push_back(pagina);
    y += 4.5;
    testa.elements.push_back(Etichetta(QStringLiteral("LBS_DI_CAPCITT"), citta, 2, y, 120));
    y += 4.5;
    testa.elements.push_back(Etichetta(QStringLiteral("LBS_DI_PARTITA"), partita, 2, y, 120));
    y += 7;
    Element lista = Etichetta(QStringLiteral("LBS_LISTA"), r.titolo, 2, y, larghezza - 4, true, 12);
    lista.align = Align::Center;
    lista.h = 6;
    testa.elements.push_back(lista);
    y += 6.5;
    // Without a subtitle no line is reserved for it: the next block starts at y 29.5 instead of
    // 35.
    if (!r.sottotitolo.isEmpty()) {
        Element sotto = Etichetta(r.nome_sottotitolo, r.sottotitolo, 2, y, larghezza - 4, true, 10);
        sotto.align = Align::Center;
        testa.elements.push_back(sotto);
        y += 5.5;
    }
    // Labels take x 2 to 35 and values start at 37; a width of larghezza - 39 ends them 2 mm
    // before the right edge.
    for (size_t i = 0; i < r.riquadro.size(); ++i) {
        const QString n = QString::number(i + 1);
        testa.elements.push_back(Etichetta(QStringLiteral("LBS_RIQ") + n, r.riquadro[i].first, 2, y, 33, true));
        testa.elements.push_back(
            Etichetta(QStringLiteral("LBS_RIQVAL") + n, r.riquadro[i].second, 37, y, larghezza - 39));
        y += 4.5;
    }
    y += 2;
    report::Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = 5;
    double x = 2;
    int n = 0;
    // Headings of two lines ("Scelta\nCli/For"): the one-line ones stand on
    // the lower line.
    const bool due_righe = std::any_of(r.colonne.begin(), r.colonne.end(),
                                       [](const Colonna_stampa &c) { return c.titolo.contains(u'\n'); });
    // One two-line heading moves the lower line down for all columns, which frees the 4.5 mm where
    // the upper parts go.
    if (due_righe)
        y += 4.5;
    for (const Colonna_stampa &c : r.colonne) {
        ++n;
        const qsizetype a_capo = c.titolo.indexOf(u'\n');
        if (a_capo >= 0) {
            Element sopra = Etichetta(QStringLiteral("LBS_COLS%1").arg(n), c.titolo.left(a_capo), x, y - 4.5,
                                      c.larghezza - 1, true);
            if (c.destra)
                sopra.align = Align::Right;
            testa.elements.push_back(sopra);
        }
        // Without a line break a_capo is -1, so mid(0) takes the whole title. For
        // "Scelta\nCli/For" it is 6: the upper label gets "Scelta" and this one "Cli/For".
        Element titolo =
            Etichetta(QStringLiteral("LBS_COL%1").arg(n), c.titolo.mid(a_capo + 1), x, y, c.larghezza - 1, true);
        // The field shares x and width with its heading, so the two stay aligned; the 1 mm taken
        // off the width keeps neighbouring columns apart.
        Element f = Elemento_report(ElementKind::Field, QStringLiteral("DBT_COL%1").arg(n), x, 0.5, c.larghezza - 1,
                                    4.5, false, c.punti);
        if (c.destra)
            titolo.align = f.align = Align::Right;
        testa.elements.push_back(titolo);
        f.pipeline = r.pipeline;
        // Rows in memory are bound by position, as C1, C2 and so on, matching the column names
        // given to the MemoryPipeline below; campo and espressione count only for a table, where
        // the expression wins.
        if (!r.righe.empty())
            f.field = QStringLiteral("C%1").arg(n);
        else if (c.espressione.isEmpty())
            f.field = c.campo;
        else
            f.expression = c.espressione;
        f.format = c.formato;
        f.blankWhenZero = c.vuoto_se_zero;
        dettaglio.elements.push_back(f);
        x += c.larghezza;
    }
    y += 5;
    Element riga = Elemento_report(ElementKind::Line, QStringLiteral("LN_TESTA"), 2, y, larghezza - 4, 0.3);
    testa.elements.push_back(riga);
    // The sheet form needs both cell names and rows; names without rows fall back to the table
    // list.
    const bool foglio = !r.etichette.isEmpty() && !r.righe.empty();
    if (foglio) {
        y += 1.5;
        for (size_t i = 0; i < r.righe.size(); ++i, y += 5) {
            x = 2;
            for (qsizetype k = 0; k < qsizetype(r.colonne.size()); ++k) {
                const Colonna_stampa &c = r.colonne[size_t(k)];
                // A cell's name is the column's name plus the row number from 1, so "ART" in the
                // second row becomes "ART2". A row shorter than the columns gives empty cells.
                Element cella = Etichetta(r.etichette.value(k) + QString::number(i + 1), r.righe[i].value(k), x, y,
                                          c.larghezza - 1, false, c.punti);
                if (c.destra)
                    cella.align = Align::Right;
                testa.elements.push_back(cella);
                x += c.larghezza;
            }
        }
    }
    // The height follows from what was placed. With no subtitle, box or two-line heading the rule
    // is at 36.5 and the band is 38 high; a sheet of three rows ends at 53 and makes it 54.5.
    testa.height = y + 1.5;
    t.bands = {testa, dettaglio};
    if (foglio)
        t.bands = {testa};

    if (!r.righe.empty()) {
        QStringList colonne;
        for (size_t i = 1; i <= r.colonne.size(); ++i)
            colonne << QStringLiteral("C%1").arg(i);
        report::MemoryPipeline righe(r.pipeline, colonne);
        // In the sheet form the cells are already in the header band, so the pipeline stays empty
        // but is still attached.
        for (const QStringList &riga : foglio ? std::vector<QStringList>{} : r.righe) {
            std::vector<XValue> valori;
            for (int i = 0; i < int(colonne.size()); ++i)
                valori.push_back(XValue::text(riga.value(i)));
            righe.addRow(std::move(valori));
        }
        report::Report RP_STAMPA;
        RP_STAMPA.setLayout(t);
        RP_STAMPA.documentName = r.titolo;
        RP_STAMPA.attach(&righe);
        QString e;
        const bool ok = RP_STAMPA.print(&e);
        RP_STAMPA.detach(&righe);
        if (!ok && errore)
            *errore = QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + e;
        return ok;
    }
    Tabella &tab = *r.tabella;
    // The table belongs to the caller, so its mode is remembered and put back after the print,
    // also when a TableError interrupts it. Its position is not restored: GoTop and the print move
    // it.
    const bool veloce = tab.Modo_veloce();
    tab.Imposta_modo_veloce(false);
    report::Report RP_STAMPA;
    RP_STAMPA.setLayout(t);
    RP_STAMPA.documentName = r.titolo;
    std::unique_ptr<report::Pipeline> pipe = report::tablePipeline(r.pipeline, tab);
    RP_STAMPA.attach(pipe.get());
    QString e;
    bool ok = false;
    // A TableError becomes the text in e with ok still false, so it reaches the same detach, mode
    // reset and message as a print that returns false.
    try {
        tab.Refresh();
        tab.GoTop();
        ok = RP_STAMPA.print(&e);
    } catch (const TableError &err) {
        e = QString::fromUtf8(err.what());
    }
    RP_STAMPA.detach(pipe.get());
    tab.Imposta_modo_veloce(veloce);
    if (!ok && errore)
        *errore = QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + e;
    return ok;
}

} // namespace vorn
