/*
 * Values the article stock over a period and shows it in a grid, with a print and an Excel export.
 * formShow opens the tables; a run then fixes the period in Controlli, fills the work table
 * _ARTXINV in Interroga, and reads it back with the statement from Istruzione, sorted by group and
 * then by article order. Carica_griglia groups the rows on the same field and places the columns
 * to suit that order. The combos hand over their index and not their text, so the order of their
 * items is bound to the arrays and comparisons that read it.
 */
#include "reports/schede/u_ssartinv.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/inventario.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QLabel>

#include <cmath>
#include <tuple>

namespace vorn {

// Set when the form is shown and cleared by the destructor, so it is null until the first
// formShow.
TFM_SSARTINV *FM_SSARTINV = nullptr;

// The tables are only named here; formShow opens them. The type has to be complete before the
// constructor and the destructor, where the unique_ptr creates and deletes it.
struct TFM_SSARTINV::Tabelle
{
    Tabella artcasf{QStringLiteral("ARTCASF")}, articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")},
        bolmov{QStringLiteral("BOLMOV")}, causamag{QStringLiteral("CAUSAMAG")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, fornitor{QStringLiteral("FORNITOR")}, gruppi{QStringLiteral("GRUPPI")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, ricevute{QStringLiteral("RICEVUTE")},
        ricmov{QStringLiteral("RICMOV")}, tab_cls{QStringLiteral("TAB_CLS")}, tab_dep{QStringLiteral("TAB_DEP")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")}, tipoprod{QStringLiteral("TIPOPROD")},
        inventario{QStringLiteral("_ARTXINV")};
};

TFM_SSARTINV::TFM_SSARTINV(QWidget *owner)
    : Lista_inventario(owner,
                       {.nome = QStringLiteral("FM_SSARTINV"),
                        .titolo = QStringLiteral(" Articoli - Inventario"),
                        .esegui = QStringLiteral(" F10 - Visualizza"),
                        .una_pagina = true},
                       {.modello = QStringLiteral("Articoli - Inventario.RTM"),
                        .attesa = QStringLiteral(" Riepilogo Articoli in corso ..."),
                        .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                        .titolo_excel = QStringLiteral("Inventario Articoli"),
                        .interno = &TFM_SSARTINV::Layout_interno,
                        // The designer stays open beside the form, the selections kept.
                        .designer_aperto = true,
                        .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setText(QStringLiteral(" Esporta Excel"));
    // Both commands concern groups, so Dopo_risultato shows them only for a grouped result.
    std::tie(TB_RAGGRUPPA, TB_ESPANDE) = Comandi_gruppi("TB_RAGGRUPPA", "TB_ESPANDE");
    // The article selection is handed two tables of m_t, so m_t is created first, in the
    // initializer list. The lambda lets it add its rows to this form through Riga.
    m_articoli = std::make_unique<Selezione_articoli>(
        dxTS_DATI, m_t->articoli, m_t->fornitor, Selezione_articoli::Impostazioni{.ordini = 5},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Primo_campo_da(m_articoli->CB_TIPOORD);
    Riga(QString(), {Image4});
    ED_ZFORN = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ZFORN"), 5);
    BTR_ZFORN = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ZFORN"));
    // Without focus on the button, a click leaves the focus in ED_ZFORN.
    BTR_ZFORN->setFocusPolicy(Qt::NoFocus);
    LB_D_ZFORN = Descrizione("LB_D_ZFORN");
    QObject::connect(BTR_ZFORN, &QToolButton::clicked, this, [this] { Cerca_sigla(true); });
    Riga(QStringLiteral("Sigla fornitore"), {ED_ZFORN, BTR_ZFORN, LB_D_ZFORN});
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // The index is the condition passed to the calculation. CB_GIACENZAChange and Etichette also
    // test it: 8 and 9 use one value, 10 uses two, and 3 is the default. A new item belongs at the
    // end, or those numbers must move too.
    CB_GIACENZA = combo("CB_GIACENZA",
                        {QStringLiteral("Tutti"), QStringLiteral("Giacenza <> Zero"), QStringLiteral("Giacenza = Zero"),
                         QStringLiteral("Giacenza > Zero"), QStringLiteral("Giacenza > Zero e senza Costo"),
                         QStringLiteral("Giacenza >= Zero"), QStringLiteral("Giacenza < Zero"),
                         QStringLiteral("Giacenza <= Zero"), QStringLiteral("Giacenza >= Valore"),
                         QStringLiteral("Giacenza <= Valore"), QStringLiteral("Giacenza >= Valore e <= Valore")});
    QObject::connect(CB_GIACENZA, &QComboBox::currentIndexChanged, this, [this] { CB_GIACENZAChange(); });
    Riga(QStringLiteral("Giacenza"), {CB_GIACENZA});
    AE_VALOREINI = Numero("AE_VALOREINI", 13);
    AE_VALOREFIN = Numero("AE_VALOREFIN", 13);
    Riga(QStringLiteral("Valore iniziale"),
         {AE_VALOREINI, new QLabel(QStringLiteral("Valore finale"), dxTS_DATI), AE_VALOREFIN});
    // Left empty here; each Azzera_variabili loads the deposits.
    CB_DEPOSITO = combo("CB_DEPOSITO", {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    QStringList costi{QStringLiteral("Costo Medio"), QStringLiteral("Costo Ultimo"), QStringLiteral("Costo Vecchio"),
                      QStringLiteral("Costo Ordinato")};
    // The index chosen becomes the basis of the valuation: 0 to 3 are the four costs, 4 to 10 the
    // price lists 1 to 7, 11 and 12 the last two costs. "Listino 3" is therefore index 6.
    for (int n = 1; n <= 7; ++n)
        costi << QStringLiteral("Listino %1").arg(n);
    costi << QStringLiteral("Costo Lavorazione") << QStringLiteral("Costo Altro");
    CB_COSTO = combo("CB_COSTO", costi);
    Riga(QStringLiteral("Calcolo valore per"), {CB_COSTO});
    // These six items run parallel to the arrays gruppi in Istruzione and campi in Carica_griglia.
    // Index 3, "Tipo prodotto", is TIPOPROD in both; a change of order here must be made in all
    // three places.
    CB_RAGGRUPPA = combo("CB_RAGGRUPPA", {QStringLiteral("Articolo"), QStringLiteral("Gruppo"),
                                          QStringLiteral("Fornitore"), QStringLiteral("Tipo prodotto"),
                                          QStringLiteral("Sigla fornitore"), QStringLiteral("Ubicazione")});
    Riga(QStringLiteral("Ordina per"), {CB_RAGGRUPPA});
    ME_DADATA = Data("ME_DADATA");
    ME_ADATA = Data("ME_ADATA");
    Riga(QStringLiteral("Selezione periodo"), {});
    Riga(QStringLiteral("Data iniziale"), {ME_DADATA, new QLabel(QStringLiteral("Data finale"), dxTS_DATI), ME_ADATA});

    const QString g = QStringLiteral("DBG_LIS");
    // The title is read as UTF-8 because one of them holds a degree sign; the pictures are plain
    // ASCII. The number after the title is the index of the band in bande below, from 0
    // "INVENTARIO" to 6 "STATUS".
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    const char *q = "@ZE 999.999.999,999", *v = "@ZE 9.999.999.999,99";
    std::vector<ui::GridColumn> c{
        col("CODICE", "codice", 0, 'C', 140),
        col("DESCART", "descrizione", 0, 'C', 240),
        Colonna_senza_zeri(g, "GIAINIZ", QStringLiteral("iniziale"), 1, 85, QString::fromLatin1(q)),
        Colonna_senza_zeri(g, "PRO_CAR_QU", QStringLiteral("entrata"), 1, 85, QString::fromLatin1(q)),
        Colonna_senza_zeri(g, "PRO_SCA_QU", QStringLiteral("uscita"), 1, 85, QString::fromLatin1(q)),
        Colonna_senza_zeri(g, "GIACENZA", QStringLiteral("finale"), 1, 85, QString::fromLatin1(q)),
        col("VALGIA", "giacenza", 2, 'N', 100, v),
        Colonna_senza_zeri(g, "VALSEL", QStringLiteral("unitario"), 2, 95, QStringLiteral("@ZE 999.999.999,9999")),
        col("DATA_U_CAR", "entrata", 3, 'D', 80),
        col("DATA_U_SCA", "uscita", 3, 'D', 80),
        col("PEZZIXCONF", "colli", 4, 'N', 60, "@ZE 99999999"),
        col("GRUPPO", "gruppo", 4, 'C', 150),
        col("TIPOPROD", "tipo prodotto", 4, 'C', 150),
        col("FORNITORE", "fornitore", 4, 'C', 180),
        col("ZFORN", "sigla fornitore", 4, 'C', 150),
        col("UBICAZIONE", "ubicazione", 4, 'C', 100),
        col("COD_ART_FO", "articolo fornitore", 4, 'C', 130),
        col("CODICEBAR", "codice EAN", 4, 'C', 130),
        col("VALCU", "costo ultimo", 5, 'N', 100, v),
        col("VALCM", "costo medio", 5, 'N', 100, v),
        col("VALCO", "costo ordinato", 5, 'N', 100, v),
        col("VALCP", "costo precedente", 5, 'N', 100, v),
        col("VALP1", "listino n° 1", 5, 'N', 100, v),
        col("STATUS", "prim.", 6, 'C', 45),
        col("STATUSA", "A", 6, 'C', 45),
        col("STATUSB", "B", 6, 'C', 45),
        col("STATUSC", "C", 6, 'C', 45),
        col("STATUSD", "D", 6, 'C', 45),
        col("SENZACOSTO", "senza costo", 6, 'N', 10)};
    // Adds the footers and colours by field name. The prefix VALC takes in VALCU, VALCM, VALCO and
    // VALCP; VALSEL does not match it and has its own case.
    for (ui::GridColumn &k : c) {
        if (k.field == u"CODICE") {
            k.footerSummary = ui::Summary::Count;
            k.summaryText = [](double x) { return QStringLiteral("Codici : %1").arg(qint64(x)); };
        }
        if (k.field == u"VALGIA" || k.field.startsWith(u"VALC") || k.field == u"VALP1")
            Piede_somma(k);
        // Hidden, but it must stay among the columns of the query, because the footer of VALSEL
        // sums it.
        if (k.field == u"SENZACOSTO")
            k.visible = false;
        if (k.field == u"VALSEL") {
            // Under the unit value: how many articles have none.
            Piede_somma(k);
            // The sum is redirected from the unit value, whose total would mean nothing, to
            // SENZACOSTO. The total arrives as a double and is rounded before it is shown as a
            // whole number.
            k.summaryField = QStringLiteral("SENZACOSTO");
            k.summaryText = [](double x) { return QStringLiteral("senza costo : %1").arg(qint64(std::llround(x))); };
        }
        // A negative final stock is marked in yellow; zero is not.
        if (k.field == u"GIACENZA")
            k.rowColor = [](const ui::GridRow &r) {
                return r.value(QStringLiteral("GIACENZA")).toDouble() < 0 ? QColor(255, 255, 0) : QColor();
            };
        if (k.field == u"VALGIA" || k.field.startsWith(u"VALC") || k.field == u"VALP1") {
            // The lambda keeps its own copy of the name, since it is called long after k has gone
            // out of scope. Here zero is marked as well as a negative value, unlike the stock
            // above.
            const QString f = k.field;
            k.rowColor = [f](const ui::GridRow &r) {
                return r.value(f).toDouble() <= 0 ? QColor(251, 213, 202) : QColor();
            };
        }
    }
    std::vector<ui::GridBand> bande{{QStringLiteral("INVENTARIO"), true},
                                    {QStringLiteral("QUANTITA'")},
                                    {QStringLiteral("VALORE")},
                                    {QStringLiteral("DATA ULTIMA")},
                                    {QStringLiteral("ALTRO")},
                                    {QStringLiteral("VALORIZZAZIONE")},
                                    {QStringLiteral("STATUS")}};
    Pagina_inventario(g, std::move(c), std::move(bande));
}

// The pointer is cleared only if it still refers to this form; if another instance has been shown
// since, its pointer is kept.
TFM_SSARTINV::~TFM_SSARTINV()
{
    if (FM_SSARTINV == this)
        FM_SSARTINV = nullptr;
}

// Opens everything before the clearing, since Azzera_variabili empties the work table only when it
// is open. Ditta() is passed along with the tables of m_t but does not belong to it. If the
// opening fails, the form stops here with false.
bool TFM_SSARTINV::formShow()
{
    FM_SSARTINV = this;
    Tabelle &t = *m_t;
    if (!Apri_inventario(t.inventario, &Tracciato_inventario, QStringLiteral("_ARTXINV.DBF"),
                         {&t.artcasf, &t.articoli, &t.bolle, &t.bolmov, &t.causamag, &Ditta(), &t.fatmov, &t.fatture,
                          &t.fornitor, &t.gruppi, &t.movdet, &t.movmag, &t.ricevute, &t.ricmov, &t.tab_cls, &t.tab_dep,
                          &t.tab_iva, &t.tab_mag, &t.tipoprod}))
        return false;
    Azzera_variabili();
    return true;
}

// Brings the form back to its starting state and drops the rows of the last run from the work
// table. Besides formShow it can run with the table closed, hence the test on IsOpen.
void TFM_SSARTINV::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Tabelle &t = *m_t;
    if (t.inventario.IsOpen())
        t.inventario.Zap();
    // Keeps whether deposits are managed; Interroga ignores the combo when they are not.
    m_depositi = Carica_depositi(CB_DEPOSITO);
    CB_GIACENZA->setCurrentIndex(3);
    // Called directly because setCurrentIndex sends no signal when the combo already stands on
    // item 3; the two values would otherwise keep their old text.
    CB_GIACENZAChange();
    m_articoli->Azzera();
    m_articoli->CB_TIPOORD->setFocus();
}

// Both values are emptied on every change, so a number typed for one condition never reaches
// another. From item 8 on the first value is open, and only item 10, the range, opens the second:
// with "Giacenza <= Valore" the limit is typed in the first edit.
void TFM_SSARTINV::CB_GIACENZAChange()
{
    const int i = CB_GIACENZA->currentIndex();
    AE_VALOREINI->clear();
    AE_VALOREFIN->clear();
    AE_VALOREINI->setEnabled(i >= 8);
    AE_VALOREFIN->setEnabled(i == 10);
}

// The article selection is asked first and answers true when the field was its own. The supplier
// mark is looked up only after a change, so passing through the field with Tab does nothing.
void TFM_SSARTINV::Uscita_campo(QWidget *w, bool cambiato)
{
    if (m_articoli->Uscita(w, cambiato))
        return;
    if (w == ED_ZFORN && cambiato)
        Cerca_sigla(false);
}

// With lista true, from the button, the list is asked for; with false, on leaving the edit, the
// typed mark is looked up. ARTCASF is the table given to the search.
void TFM_SSARTINV::Cerca_sigla(bool lista)
{
    Cerca_sigla_campo(ED_ZFORN, LB_D_ZFORN, lista, &m_t->artcasf);
}

// Fixes m_da and m_a for the run, so it must come before Interroga. Each empty or invalid date is
// replaced on its own by the company's: with a company period from 1 January to 31 December and
// only 1 March typed as the start, the run covers 1 March to 31 December.
bool TFM_SSARTINV::Controlli()
{
    Tabella &d = Ditta();
    // Read again at each run, so that a period changed meanwhile in the company table is taken up.
    d.Refresh();
    d.GoTop();
    const QDate inizio = d.GetDate("DI_DATAILA"), fine = d.GetDate("DI_DATAFLA");
    m_da = ME_DADATA->date().isValid() ? ME_DADATA->date() : inizio;
    m_a = ME_ADATA->date().isValid() ? ME_ADATA->date() : fine;
    return Controllo_periodo(m_da, m_a, ME_DADATA);
}

// Gathers the form's fields and the open tables into one request, lets Calcola_inventario fill the
// work table, then queries it. The request holds pointers into m_t, so those tables must stay open
// until the calculation returns.
bool TFM_SSARTINV::Interroga()
{
    Tabelle &t = *m_t;
    // Emptied first, so that no row of an earlier run mixes with the new ones.
    t.inventario.Zap();
    Richiesta_inventario r;
    r.anno = {
        .anno = Sessione_corrente().Anno_lavoro, .articoli = &t.articoli, .causali = &t.causamag, .depositi = nullptr};
    // The two arrays go in pairs by position: rows MOVDET with headers MOVMAG, FATMOV with
    // FATTURE, BOLMOV with BOLLE, RICMOV with RICEVUTE. Moving a table in one array only would
    // join rows to the wrong headers.
    Tabella *righe[] = {&t.movdet, &t.fatmov, &t.bolmov, &t.ricmov};
    Tabella *testate[] = {&t.movmag, &t.fatture, &t.bolle, &t.ricevute};
    for (int i = 0; i < 4; ++i) {
        r.anno.righe[i] = righe[i];
        r.anno.testate[i] = testate[i];
    }
    r.selezione = m_articoli->Valori();
    r.zforn = ED_ZFORN->text();
    r.da = m_da;
    r.a = m_a;
    r.gestione_depositi = m_depositi;
    // An empty combo has index -1, which becomes 0; without deposit management the value is 0
    // whatever the combo shows.
    r.deposito = m_depositi ? std::max(0, CB_DEPOSITO->currentIndex()) : 0;
    r.base = CB_COSTO->currentIndex();
    r.condizione = CB_GIACENZA->currentIndex();
    // Edits closed by the condition were emptied in CB_GIACENZAChange, so their values come from
    // an empty text.
    r.valore_da = Stringa_in_numero(AE_VALOREINI->text());
    r.valore_a = Stringa_in_numero(AE_VALOREFIN->text());
    r.tab_iva = &t.tab_iva;
    r.tab_mag = &t.tab_mag;
    r.tab_cls = &t.tab_cls;
    r.tipoprod = &t.tipoprod;
    r.gruppi = &t.gruppi;
    r.fornitor = &t.fornitor;
    r.artcasf = &t.artcasf;
    r.inventario = &t.inventario;
    r.avanzamento = Barra();
    r.avviso = [](const QString &testo) { Mostra_messaggio(testo); };
    // A calculation that did not complete ends the run here, and the partly filled work table is
    // not queried.
    if (!Calcola_inventario(r).completato)
        return false;
    return Interroga_lavoro(t.inventario);
}

// Joins two parts: the group's field with its comma, then the article order. Group 1 with order 1
// gives ORDER BY GRUPPO,UPPER(DESCART), while group 0 adds no field. Sorting by the group first
// brings the rows of one group together for the grid.
void TFM_SSARTINV::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    static const char *const gruppi[] = {"ORDER BY ",          "ORDER BY GRUPPO,", "ORDER BY FORNITORE,",
                                         "ORDER BY TIPOPROD,", "ORDER BY ZFORN,",  "ORDER BY UBICAZIONE,"};
    // The clamp turns the -1 of a combo without a choice into 0, no grouping, and keeps the index
    // inside the array.
    const int g = std::clamp(CB_RAGGRUPPA->currentIndex(), 0, 5);
    const int o = m_articoli->CB_TIPOORD->currentIndex();
    // Grouped by location, order 3 drops to CODICE alone, as UBICAZIONE is already the first key
    // and would be named twice. The orders not listed, 0 and 4, also sort by code.
    const char *ordine = o == 1   ? "UPPER(DESCART) "
                         : o == 2 ? "COD_ART_FO,CODICE "
                         : o == 3 ? (g == 5 ? "CODICE " : "UBICAZIONE,CODICE ")
                                  : "CODICE ";
    sql = QStringLiteral("SELECT * FROM [") + Sessione_corrente().Area_comune_2 + QStringLiteral("/_ARTXINV] ") +
          QLatin1String(gruppi[g]) + QLatin1String(ordine);
}

void TFM_SSARTINV::Carica_griglia()
{
    // Same positions as the array in Istruzione; the first is empty because group 0 passes no
    // column to the grid.
    static const char *const campi[] = {"", "GRUPPO", "FORNITORE", "TIPOPROD", "ZFORN", "UBICAZIONE"};
    const int g = std::clamp(CB_RAGGRUPPA->currentIndex(), 0, 5);
    std::vector<int> gruppi;
    if (g > 0)
        gruppi.push_back(Lista()->Colonna(QString::fromLatin1(campi[g])));
    Lista()->Carica(Righe_esecuzione(), gruppi);
    // "ubicazione" and "articolo fornitore" beside the code when they are
    // the order, else in their band after "sigla fornitore".
    const int o = m_articoli->CB_TIPOORD->currentIndex();
    ui::DataGrid &d = *Lista()->griglia;
    std::vector<ui::GridColumn> &colonne = d.gridModel()->columns();
    auto colonna = [this](const char *campo) { return Lista()->Colonna(QString::fromLatin1(campo)); };
    // Places column c just after the anchor. Coming from the left, its removal shifts the anchor
    // back by one, so the target is the anchor's own position: from 2 with the anchor at 5, it
    // goes to 5 and the anchor ends at 4. Coming from the right, from 8, it goes to 6.
    auto dopo = [&d](int c, int ancora) {
        const int va = d.header()->visualIndex(ancora), vc = d.header()->visualIndex(c);
        d.moveColumn(c, vc > va ? va + 1 : va);
    };
    // The column after which the next one is placed. It advances with each column put back, so
    // without a special order the result is ZFORN, UBICAZIONE, COD_ART_FO, whatever the previous
    // run had left.
    int altro = colonna("ZFORN");
    for (const auto &[campo, ordine] : {std::pair{"UBICAZIONE", 3}, std::pair{"COD_ART_FO", 2}}) {
        const int c = colonna(campo);
        // The band changes with the position: left in band 4, a column moved beside the code would
        // stand under "INVENTARIO" with another band's number.
        colonne[size_t(c)].band = o == ordine ? 0 : 4;
        if (o == ordine) {
            dopo(c, colonna("CODICE"));
        } else {
            dopo(c, altro);
            altro = c;
        }
    }
    // The bands were written straight into the column vector, so the repaint is requested here.
    d.viewport()->update();
}

void TFM_SSARTINV::Dopo_risultato()
{
    const bool gruppi = CB_RAGGRUPPA->currentIndex() > 0;
    Mostra_comando(TB_RAGGRUPPA, gruppi);
    Mostra_comando(TB_ESPANDE, gruppi);
}

// Builds the heading lines of the print from the fields as they stand on the form. The period
// shows only the dates typed: with both empty the line is blank, although the run used the
// company's period, and with the end alone it reads "Periodo elaborato al" and that date.
std::vector<std::pair<QString, QString>> TFM_SSARTINV::Etichette() const
{
    QString periodo;
    if (ME_DADATA->date().isValid() || ME_ADATA->date().isValid()) {
        periodo = QStringLiteral("Periodo elaborato");
        if (ME_DADATA->date().isValid())
            periodo += QStringLiteral(" dal ") + ME_DADATA->text();
        if (ME_ADATA->date().isValid())
            periodo += QStringLiteral(" al ") + ME_ADATA->text();
    }
    const Valori_selezione_articoli v = m_articoli->Valori();
    QString tre = m_articoli->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    // The supplier's name is added only when both parts of its code are set.
    if (v.mmcc > 0 && v.ssss > 0)
        tre += QStringLiteral("Fornitore : ") + m_articoli->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    const int c = CB_GIACENZA->currentIndex();
    // The values follow the condition's text: with 10 typed, item 8 gives "Giacenza : Giacenza >=
    // Valore (10) ", and item 10 with 5 and 20 ends in "(5-20) ". The other items need no value
    // and get two blanks as separator.
    tre += QStringLiteral("Giacenza : ") + CB_GIACENZA->currentText() +
           (c == 8 || c == 9 ? QStringLiteral(" (") + AE_VALOREINI->text().trimmed() + QStringLiteral(") ")
            : c == 10        ? QStringLiteral(" (") + AE_VALOREINI->text().trimmed() + QLatin1Char('-') +
                            AE_VALOREFIN->text().trimmed() + QStringLiteral(") ")
                      : QStringLiteral("  "));
    const QString deposito = Etichetta_deposito();
    return {{QStringLiteral("LBS_INTEPER"), periodo},
            {QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + m_articoli->ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") +
                                              m_articoli->ED_CODICEFIN->text().trimmed()},
            {QStringLiteral("LBS_INTE2"),
             m_articoli->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD"),
                                       QStringLiteral("ED_STATUS"), QStringLiteral("ED_STATUSA"),
                                       QStringLiteral("ED_STATUSB"), QStringLiteral("ED_STATUSC"),
                                       QStringLiteral("ED_STATUSD")})},
            {QStringLiteral("LBS_INTE3"), tre},
            {QStringLiteral("LBS_DEPOSITO"), deposito},
            {QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("Valori a ") + CB_COSTO->currentText()}};
}

int TFM_SSARTINV::Tag() const
{
    return m_articoli->CB_TIPOORD->currentIndex();
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSARTINV::Pipeline_stampa(report::Pipeline &righe)
{
    // The grouping for the template, the order as the report's own Tag.
    righe.tag = CB_RAGGRUPPA->currentIndex();
    // No further pipeline is added; the built-in layout reads its fields from PP_STAMPA alone.
    return {};
}

// The built-in template in two pieces: Testa_layout_inventario receives the pipeline with its
// group and the title, and leaves a band open for the column titles. The text below adds those
// titles, closes that band, and ends with the closing report tag, so the pieces are valid XML only
// together.
QByteArray TFM_SSARTINV::Layout_interno()
{
    // Each title shares x and w with its detail field, so both must be changed together. Columns
    // are one unit apart: the code takes 0 to 35 and the description starts at 36. The date title,
    // 30 wide from 236, covers two fields of 15. A field printed below must also be listed in the
    // pipeline's fields.
    return (Testa_layout_inventario(
                QStringLiteral("Articoli - Inventario"),
                QStringLiteral(
                    R"~( <pipeline name="PP_STAMPA" fields="CODICE,DESCART,GIAINIZ,PRO_CAR_QU,PRO_SCA_QU,GIACENZA,VALSEL,VALGIA,DATA_U_CAR,DATA_U_SCA,PEZZIXCONF,GRUPPO"/>
 <group name="GR_GRUPPO" breakOn="PP_STAMPA.GRUPPO"/>
)~"),
                QStringLiteral("INVENTARIO DI MAGAZZINO")) +
            QStringLiteral(
                R"~(  <label name="LBT_CODICE" x="0" y="33.5" w="35" h="4.5" bold="1"><text>Codice</text></label>
  <label name="LBT_DESCART" x="36" y="33.5" w="75" h="4.5" bold="1"><text>Descrizione</text></label>
  <label name="LBT_GIAINIZ" x="112" y="33.5" w="19" h="4.5" bold="1" align="right"><text>Iniziale</text></label>
  <label name="LBT_CAR" x="132" y="33.5" w="19" h="4.5" bold="1" align="right"><text>Entrata</text></label>
  <label name="LBT_SCA" x="152" y="33.5" w="19" h="4.5" bold="1" align="right"><text>Uscita</text></label>
  <label name="LBT_GIACENZA" x="172" y="33.5" w="19" h="4.5" bold="1" align="right"><text>Finale</text></label>
  <label name="LBT_VALSEL" x="192" y="33.5" w="20" h="4.5" bold="1" align="right"><text>Unitario</text></label>
  <label name="LBT_VALGIA" x="213" y="33.5" w="22" h="4.5" bold="1" align="right"><text>Valore</text></label>
  <label name="LBT_DATE" x="236" y="33.5" w="30" h="4.5" bold="1"><text>Ult. entrata/uscita</text></label>
  <label name="LBT_COLLI" x="267" y="33.5" w="10" h="4.5" bold="1" align="right"><text>Colli</text></label>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_CODICE" x="0" y="0" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESCART" x="36" y="0" w="75" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_GIAINIZ" x="112" y="0" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="GIAINIZ" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_CAR" x="132" y="0" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="PRO_CAR_QU" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_SCA" x="152" y="0" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="PRO_SCA_QU" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="172" y="0" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_VALSEL" x="192" y="0" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="VALSEL" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_VALGIA" x="213" y="0" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="VALGIA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_DATA_U_CAR" x="236" y="0" w="15" h="4.5" size="7" pipeline="PP_STAMPA" field="DATA_U_CAR" blankWhenZero="1"/>
  <field name="DB_DATA_U_SCA" x="251" y="0" w="15" h="4.5" size="7" pipeline="PP_STAMPA" field="DATA_U_SCA" blankWhenZero="1"/>
  <field name="DB_PEZZIXCONF" x="267" y="0" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="PEZZIXCONF" format="0" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_GRUPPO" height="6" visibleRule="REPORT.TAG &lt; 0">
  <label name="LBS_TOTALE" x="150" y="1" w="40" h="4.5" bold="1"><text>Totale</text></label>
  <calc name="CT_VALGIA_G" x="213" y="1" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="VALGIA" calc="sum" format="#,0.00" reset="GR_GRUPPO"/>
 </band>
 <band kind="summary" height="7">
  <label name="LBS_TOTGEN" x="150" y="1" w="40" h="5" bold="1"><text>Totale Generale</text></label>
  <calc name="CT_VALGIA" x="213" y="1" w="22" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALGIA" calc="sum" format="#,0.00" reset="report"/>
 </band>
</report>
)~"))
        .toUtf8();
}

} // namespace vorn
