/*
 * Drives the vehicle invoicing analysis form: the constructor builds a selection page, a result
 * page with grid and totals, and a page for frames sold without a cost. A run goes through
 * Controlli, Scansione and Interroga, and then ends either in the grid (Esegui) or in the report
 * (Esegui_stampa). Scansione fills the two work tables in m_lavoro: the first feeds the result
 * rows, the second the missing-cost grid. formShow has to create those tables and open the
 * archives before a run. Azzera_variabili brings the form back to its starting state, and
 * m_costi_in_corso tells whether the missing-cost page has interrupted a run.
 */
#include "statistics/analisi/u_ssmezafa.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"
#include "statistics/comune/costi_mancanti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_SSMEZAFA *FM_SSMEZAFA = nullptr;

namespace {

// Archives that formShow opens and that Archivio() finds by name. TIPOSTAT serves the customer
// status and category lists, while TIPOSTMA goes to the scan; the two names are easy to swap.
const char *const kArchivi_mezafa[] = {"CLIENTI",  "FATMOV",   "FATMOVB", "FATTURE",  "FORNITOR", "GRUPPI",  "MEZZI",
                                       "MEZZITEL", "OFFICINA", "TAB_CON", "TIPOPROD", "TIPOSTAT", "TIPOSTMA"};

// The number through an xBase picture, trimmed.
QString Testo_mezafa(double v, const char *picture, int decimali)
{
    return Formatta_picture(v, {.picture = QString::fromLatin1(picture), .decimali = decimali}).trimmed();
}

// Builds the result grid's columns from one table. CODICE and DESC have to stay the first two
// entries, because Riga_corrente reads columns 0 and 1 as code and description.
std::vector<ui::GridColumn> Colonne_mezafa()
{
    const QString g = QStringLiteral("DBG_ART");
    struct C
    {
        const char *nome, *campo, *titolo;
        // Index into the list of bands the constructor passes along with these columns: 0
        // analysis, 1 summary, 2 invoices, 3 credit notes.
        int banda;
        char tipo;
        int larghezza;
        // Null for text columns, which then get no formatter and keep their default alignment.
        const char *picture;
        int decimali;
        bool somma;
    };
    const char *soldi = "@ZE 9.999.999.999,99";
    const C cc[] = {{"DBG_ARTCODICE", "CODICE", "Codice", 0, 'C', 150, nullptr, 0, false},
                    {"DBG_ARTDESC", "DESC", "Descrizione", 0, 'C', 260, nullptr, 0, false},
                    {"DBG_ARTGRUPPO", "GRUPPO", "Riepilogo per", 0, 'C', 200, nullptr, 0, false},
                    {"DBG_ARTTELAIO", "TELAIO", "Telaio", 0, 'C', 150, nullptr, 0, false},
                    {"DBG_ARTDESCTEL", "DESCTEL", "Descrizione", 0, 'C', 220, nullptr, 0, false},
                    {"DBG_ARTCLIENTE", "CLIENTE", "Cliente", 0, 'C', 200, nullptr, 0, false},
                    {"DBG_ARTTOTQTA", "TOTQTA", "Qtà", 1, 'N', 60, "@ZE 999999999", 0, true},
                    {"DBG_ARTTOTNET", "TOTNET", "Ricavo nettto", 1, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTOTCOS", "TOTCOS", "Costo", 1, 'N', 110, soldi, 2, true},
                    {"DBG_ARTMARGINE", "MARGINE", "% di Margine", 1, 'N', 80, "@ZE 9999,99", 2, false},
                    {"DBG_ARTSENZACOSTO", "SENZACOSTO", "Qtà senza costo", 1, 'N', 80, "@ZE 9999999", 0, true},
                    {"DBG_ARTTFQTA", "TFQTA", "Qta'", 2, 'N', 60, "@ZE 999999999", 0, true},
                    {"DBG_ARTTFIMP", "TFIMP", "Ricavo", 2, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTFSCO", "TFSCO", "Sconti", 2, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTFNET", "TFNET", "Netto", 2, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTNQTA", "TNQTA", "Qtà", 3, 'N', 60, "@ZE 999999999", 0, true},
                    {"DBG_ARTTNIMP", "TNIMP", "Importo", 3, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTNSCO", "TNSCO", "Sconti", 3, 'N', 110, soldi, 2, true},
                    {"DBG_ARTTNNET", "TNNET", "Netto", 3, 'N', 110, soldi, 2, true}};
    std::vector<ui::GridColumn> v;
    for (const C &c : cc) {
        ui::GridColumn x = Colonna_lista(g, c.campo, QString::fromUtf8(c.titolo), c.banda, c.tipo, c.larghezza);
        x.name = QString::fromLatin1(c.nome);
        if (c.picture) {
            // The lambda outlives this function, so it copies the picture pointer and the
            // decimals. The pointer stays good because it refers to a string literal; a reference
            // to c would be left dangling.
            x.getText = [p = c.picture, d = c.decimali](const QVariant &val) {
                return Testo_mezafa(val.toDouble(), p, d);
            };
            x.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        // MARGINE is left out of the footer sums, since percentages of single rows do not add up.
        // Calcola_totali works out the overall margin from the summed amounts instead.
        if (c.somma)
            Piede_somma(x);
        if (QByteArray(c.campo) == "CODICE") {
            x.footerSummary = ui::Summary::Count;
            // Goes through an integer because QString::number on a double switches to exponent
            // form: 1234567 would appear as 1.23457e+06.
            x.summaryText = [](double n) { return QString::number(qint64(n)); };
        }
        v.push_back(std::move(x));
    }
    return v;
}

} // namespace

// Hands the fixed texts and print options to the base class, then creates the controls in screen
// order. No archive is opened and no work table exists yet at this stage; formShow takes care of
// both.
TFM_SSMEZAFA::TFM_SSMEZAFA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSMEZAFA"),
                    .titolo = QStringLiteral(" Mezzi - Analisi Fatturato"),
                    .esegui = QStringLiteral(" F10 - Conferma la visualizzazione"),
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QStringLiteral("Mezzi - Analisi Fatturato.RTM"),
                    .personale = false,
                    .griglia = true,
                    .stampa = QStringLiteral(" F9 - Conferma la stampa"),
                    .attesa = QStringLiteral(" Selezione Mezzi in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."),
                    .errore_sql = QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. "
                                                 "Impossibile proseguire\n\n"),
                    .errore_esclusivo = true,
                    .titolo_excel = QStringLiteral("LISTA ANALISI FATTURATO MEZZI TELAI"),
                    .margini = true,
                    .interno = &TFM_SSMEZAFA::Layout_interno,
                    .designer_aperto = true,
                    .designer_azzera = false,
                    .caricamento = Caricamento_modello::Una_volta}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2")))
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    // Has to come before the selection panel below, which takes MEZZI and FORNITOR through
    // Archivio(); that function needs a filled m_archivi.
    for (const char *n : kArchivi_mezafa)
        m_archivi.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, Archivio("MEZZI"), Archivio("FORNITOR"),
        Selezione_articoli::Impostazioni{.mezzi = true,
                                         .ordini = 2,
                                         .fornitore_forab = true,
                                         .intervallo_memorizzato = false,
                                         .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
                                         .lista_mezzi_generica = true,
                                         .liste_codice_descrizione = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) {
            // Rows of the panel are added through this form's own Riga, and the supplier row is
            // retitled on the way, as here it is the supplier of the frame.
            Riga(titolo == u"Fornitore" ? QStringLiteral("Fornitore Telaio") : titolo, controlli);
        });
    Accanto(Pannello->CB_TIPOORD, Image4);
    ME_DADATA = Data("ME_DADATA");
    ME_ADATA = Data("ME_ADATA");
    Riga(QStringLiteral("Da data"), {ME_DADATA, new QLabel(QStringLiteral("A data"), dxTS_DATI), ME_ADATA});
    // Makes an edit with its lookup button: the edit is returned, the button comes back through b.
    // The click handler copies e and stato, since both are gone once the lambda returns.
    const auto lista = [this](const char *nome, const char *bottone, ui::LookupButton *&b, bool stato) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 100);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(bottone));
        // A click on the button leaves the keyboard focus where it was; BTR_LISTACLIClick puts it
        // on the edit at the end.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, e, stato] { BTR_LISTACLIClick(e, stato); });
        return e;
    };
    ED_STACLIU = lista("ED_STACLIU", "BTR_STATUSCLIU", BTR_STATUSCLIU, true);
    ED_STACLID = lista("ED_STACLID", "BTR_STATUSCLID", BTR_STATUSCLID, true);
    ED_CATCLIU = lista("ED_CATCLIU", "BTR_CATCLIU", BTR_CATCLIU, false);
    ED_CATCLID = lista("ED_CATCLID", "BTR_CATCLID", BTR_CATCLID, false);
    Riga(QStringLiteral("Status Cliente uguale a"), {ED_STACLIU, BTR_STATUSCLIU});
    Riga(QStringLiteral("Status Cliente diverso da"), {ED_STACLID, BTR_STATUSCLID});
    Riga(QStringLiteral("Categoria Cliente uguale a"), {ED_CATCLIU, BTR_CATCLIU});
    Riga(QStringLiteral("Categoria Cliente diverso da"), {ED_CATCLID, BTR_CATCLID});
    // The order of the items is part of the logic, because the rest of the form works with the
    // index and not the text. Choosing "Telaio + officina" in CB_COSTO, for example, passes 2 to
    // the calculation. Item 0 is also the value that Azzera_variabili restores.
    const auto combo = [this](const char *nome, std::initializer_list<const char *> voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        for (const char *v : voci)
            c->addItem(QString::fromUtf8(v));
        return c;
    };
    const auto riga2 = [this](const char *t1, QWidget *c1, const char *t2, QWidget *c2) {
        Riga(QString::fromUtf8(t1), {c1, new QLabel(QString::fromUtf8(t2), dxTS_DATI), c2});
    };
    CB_NOTECREDITO = combo("CB_NOTECREDITO", {"No", "Si"});
    CB_SELEZIONE = combo("CB_SELEZIONE", {"Solo movimentati", "Tutti"});
    riga2("Considera le note di credito", CB_NOTECREDITO, "Selezione", CB_SELEZIONE);
    CB_COSTO = combo("CB_COSTO", {"Telaio", "Telaio + altro", "Telaio + officina", "Telaio + altro + officina"});
    CB_TELAI = combo("CB_TELAI", {"No", "Si"});
    riga2("Costo del fatturato", CB_COSTO, "Dettaglio telai", CB_TELAI);
    CB_TIPOORDINE = combo("CB_TIPOORDINE", {"Raggruppamento", "Fatturato discendente", "Fatturato ascendente",
                                            "% Margine discendente", "% Margine acendente"});
    CB_RAGGRUPPA = combo("CB_RAGGRUPPA", {"Mezzo", "Gruppo", "Fornitore", "Tipo prodotto", "Status", "Status A",
                                          "Status B", "Status C", "Status D", "Iva e Tipologia"});
    riga2("Ordina per", CB_TIPOORDINE, "Raggruppa per", CB_RAGGRUPPA);
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {"Dettagliata", "Riepilogativa"});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_USATO = combo("CB_USATO", {"Tutti", "No", "Si"});
    CB_KMZERO = combo("CB_KMZERO", {"Tutti", "No", "Si"});
    riga2("Usato", CB_USATO, "Km zero", CB_KMZERO);
    CB_CESPO = combo("CB_CESPO", {"Tutti", "No", "Si"});
    CB_CVEND = combo("CB_CVEND", {"Tutti", "No", "Si"});
    riga2("C/Esposizione", CB_CESPO, "C/Vendita", CB_CVEND);
    // QComboBox emits activated only on a choice by the user, so the setCurrentIndex calls in
    // Azzera_variabili do not run these two handlers.
    QObject::connect(CB_TELAI, &QComboBox::activated, this, [this] { CB_TELAIChange(); });
    QObject::connect(CB_RAGGRUPPA, &QComboBox::activated, this, [this] { CB_RAGGRUPPAChange(); });
    std::tie(TB_RAGGRUPPA, TB_ESPANDE) = Comandi_gruppi("TB_RAGGRUPPA", "TB_ESPANDE");
    TB_RAGGRUPPA->setToolTip(QStringLiteral("Raggruppa i dati"));
    TB_ESPANDE->setToolTip(QStringLiteral("Espande i dati"));

    // The result: the grid and the totals panel under it.
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The position of a band is the banda number used in Colonne_mezafa. The caption of the first
    // one is rewritten with the row count after a run.
    std::vector<ui::GridBand> bande{{QStringLiteral(" Analisi Fatturato")},
                                    {QStringLiteral("RIEPILOGO")},
                                    {QStringLiteral("FATTURE")},
                                    {QStringLiteral("NOTE DI CREDITO")}};
    auto griglia = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_ART"),
                                                     Colonne_mezafa(), std::move(bande));
    pagina->addWidget(griglia->griglia, 1);
    auto *pannello = new QWidget(pagina->parentWidget());
    pannello->setObjectName(QStringLiteral("PN_INFO"));
    auto *gl = new QGridLayout(pannello);
    gl->setContentsMargins(2, 2, 2, 2);
    // The figures 110 wide; under them the code and the description, the
    // description across the remaining columns (the panel stays within the
    // screen's width).
    const auto totale = [&](const char *titolo, const char *nome, int riga, int colonna) {
        auto *l = new ui::DescLabel(pannello, QString::fromLatin1(nome));
        const bool descrizione = riga == 1 && colonna == 1;
        l->setMinimumWidth(riga == 0 ? 110 : descrizione ? 320 : 160);
        // A title and its figure take two layout columns. The description, at row 1 and position
        // 1, has its title in column 2 and its text in columns 3 to 9, ending under the last
        // figure of row 0, whose position 4 gives columns 8 and 9.
        gl->addWidget(new QLabel(QString::fromUtf8(titolo), pannello), riga, colonna * 2);
        gl->addWidget(l, riga, colonna * 2 + 1, 1, descrizione ? 7 : 1);
        return l;
    };
    LB_D_TFAT = totale("Ricavo Netto", "LB_D_TFAT", 0, 0);
    LB_D_TCOS = totale("Costo", "LB_D_TCOS", 0, 1);
    LB_D_TMAR = totale("% di Mar.", "LB_D_TMAR", 0, 2);
    LB_D_TQTA = totale("Qtà", "LB_D_TQTA", 0, 3);
    LB_D_TSCO = totale("Qtà senza costo", "LB_D_TSCO", 0, 4);
    LB_D_CODICE = totale("Codice :", "LB_D_CODICE", 1, 0);
    LB_D_DESC = totale("Descrizione :", "LB_D_DESC", 1, 1);
    pagina->addWidget(pannello);
    Imposta_griglia(std::move(griglia), pagina->parentWidget());
    // The local griglia is empty after the move above, hence the access through Lista(). The
    // connection is tied to the selection model the grid has now; if the grid were given another
    // one, the code and description labels would stop following the current row.
    QObject::connect(Lista()->griglia->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { Riga_corrente(); });

    // The frames sold without a cost.
    QVBoxLayout *costi = Pagina("dxTS_COSTI", QStringLiteral("Telai  senza costo"));
    dxTS_COSTI = costi->parentWidget();
    // The work table is supplied through a callback and not as a reference, because m_lavoro is
    // still empty here and is filled in formShow. A cost that is entered goes to the COSTO field
    // of MEZZITEL, with TELAIO as the key field.
    m_costi = std::make_unique<Costi_mancanti>(
        dxTS_COSTI, costi,
        Costi_mancanti::Impostazioni{.tipo = false,
                                     .scrivi =
                                         [this](Tabella &l, double costo) {
                                             return Scrivi_costo_record(l, &Archivio("MEZZITEL"), "TELAIO", "COSTO",
                                                                        costo);
                                         },
                                     .lista = [this]() -> Tabella & { return *m_lavoro[1]; },
                                     .banda = QStringLiteral("Telai  senza costo")});
    DBG_MOD = m_costi->DBG_MOD;
    resize(1040, 700);
}

TFM_SSMEZAFA::~TFM_SSMEZAFA()
{
    // The global pointer is cleared only if it refers to this form, so destroying one instance
    // does not drop another that has been registered since.
    if (FM_SSMEZAFA == this)
        FM_SSMEZAFA = nullptr;
}

// Linear search by table name. A name that is not in kArchivi_mezafa gives the first archive,
// CLIENTI, and no error, so callers must pass listed names.
Tabella &TFM_SSMEZAFA::Archivio(const char *nome)
{
    for (const auto &t : m_archivi)
        if (t->Nome() == QLatin1String(nome))
            return *t;
    return *m_archivi.front();
}

// The work tables come first, then the archives; either failing stops the form from showing. The
// reset comes last because it empties the work tables and reads default values from the opened
// archives.
bool TFM_SSMEZAFA::formShow()
{
    if (!Crea_tabelle_analisi(Tabelle_fatturato_mezzi(), Sessione_corrente().Area_comune_2, m_lavoro))
        return false;
    // t and nomi run in parallel: Ditta() with an empty name first, then one entry in both for
    // each archive, 14 in total. Adding to one list without the other would shift the names onto
    // the wrong tables.
    std::vector<Tabella *> t{&Ditta()};
    QStringList nomi{QString()};
    for (const auto &x : m_archivi) {
        t.push_back(x.get());
        // A second cursor on the invoice lines.
        nomi.push_back(x->Nome() == u"FATMOVB" ? QStringLiteral("FATMOV") : QString());
    }
    if (!Apri_archivi(false, t, nomi, *m_catalogo, true))
        return false;
    Carica_modello(false);
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSMEZAFA::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSMEZAFA::Azzera_variabili()
{
    // The missing-cost grid shows the second work table, so it is detached before
    // Svuota_tabelle_analisi empties that table.
    m_costi->Stacca();
    m_costi_in_corso = false;
    Lista_stampa::Azzera_variabili();
    Svuota_tabelle_analisi(m_lavoro);
    for (ui::DescLabel *l : {LB_D_TFAT, LB_D_TCOS, LB_D_TMAR, LB_D_TQTA, LB_D_TSCO, LB_D_CODICE, LB_D_DESC})
        l->clear();
    for (QLineEdit *e : {ED_STACLIU, ED_STACLID, ED_CATCLIU, ED_CATCLID})
        e->clear();
    for (QComboBox *c : {CB_NOTECREDITO, CB_SELEZIONE, CB_COSTO, CB_TELAI, CB_TIPOORDINE, CB_RAGGRUPPA, CB_TIPOLISTA,
                         CB_USATO, CB_KMZERO, CB_CESPO, CB_CVEND})
        c->setCurrentIndex(0);
    // Set by hand because the index changes above do not call the combo handlers. With grouping
    // back on "Mezzo" there is no summary to choose, so the list type is locked.
    CB_TIPOLISTA->setEnabled(false);
    CB_TIPOORDINE->setEnabled(true);
    m_totali = {};
    // The selection panel and the period take their starting values from tables, so without open
    // archives the reset ends here.
    if (!Archivio("MEZZI").IsOpen())
        return;
    Pannello->Azzera();
    Periodo_ditta(ME_DADATA, ME_ADATA);
    Pannello->CB_TIPOORD->setFocus();
}

// Proposes the period held in the first record of Ditta(), reread so that recent changes count.
// Eof straight after GoTop means an empty table, and both dates are then set to an invalid QDate.
void TFM_SSMEZAFA::Periodo_ditta(ui::DateEdit *da, ui::DateEdit *a)
{
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    da->setDate(d.Eof() ? QDate() : d.GetDate("DI_DATAILA"));
    a->setDate(d.Eof() ? QDate() : d.GetDate("DI_DATAFLA"));
}

void TFM_SSMEZAFA::CB_TELAIChange()
{
    // Back to "Dettagliata" before the control is locked; otherwise a "Riepilogativa" chosen
    // earlier would stay in force in a run with frame detail, where the user could not change it.
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_TIPOLISTA->setEnabled(CB_TELAI->currentIndex() == 0);
    CB_TIPOORDINE->setCurrentIndex(0);
    CB_TIPOORDINE->setEnabled(false);
}

void TFM_SSMEZAFA::CB_RAGGRUPPAChange()
{
    CB_TIPOLISTA->setCurrentIndex(0);
    // The summary list needs a grouping other than "Mezzo" and no frame detail. "Gruppo" with
    // frames on "No" unlocks it, "Mezzo" locks it again.
    CB_TIPOLISTA->setEnabled(CB_RAGGRUPPA->currentIndex() > 0 && CB_TELAI->currentIndex() == 0);
}

// Toggles the code picked from the list in the edit's text. Picking A and then B gives "|A|+|B|+",
// and picking A again leaves "|B|+". Status and category both read TIPOSTAT; stato changes just
// the title of the list.
void TFM_SSMEZAFA::BTR_LISTACLIClick(QLineEdit *edit, bool stato)
{
    Tabella &t = Archivio("TIPOSTAT");
    t.Refresh();
    t.SetOrder(1);
    t.GoTop();
    Parametri_lista p;
    p.titolo = stato ? QStringLiteral("Status") : QStringLiteral("Categorie");
    p.colonne = {{.campo = QStringLiteral("CODICE"),
                  .didascalia = QStringLiteral("Codice"),
                  .larghezza = 60,
                  .ordine = 1,
                  .chiave = QStringLiteral("UPPER(\"°\")")},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 230}};
    if (Apri_lista(t, p)) {
        // The pipes on both sides keep codes apart: "|1|+" is not found inside "|11|+", so
        // removing code 1 leaves code 11 alone. Upper case matches what Selezione() passes on.
        const QString elemento = u'|' + t.GetTrimString("CODICE").toUpper() + QStringLiteral("|+");
        QString testo = edit->text();
        if (testo.contains(elemento))
            testo.remove(elemento);
        else
            testo += elemento;
        edit->setText(testo);
    }
    edit->setFocus();
}

void TFM_SSMEZAFA::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

bool TFM_SSMEZAFA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // In the missing-cost grid F10 / F9 run the period again, F4 clears.
    const bool costi = m_costi_in_corso && m_costi->Nella_griglia(w);
    // The missing-cost grid gets the key before the form does. When it claims the key, false is
    // returned and none of the shortcuts below run.
    if (m_costi_in_corso && m_costi->Tasto_della_griglia(w, e))
        return false;
    if (costi && (e->key() == Qt::Key_F10 || e->key() == Qt::Key_F9)) {
        // The new run writes to the work table this grid displays, so the grid is detached first.
        // The selections are still in place, and the run starts again with the costs just entered.
        m_costi->Stacca();
        if (e->key() == Qt::Key_F9)
            Esegui_stampa();
        else
            Esegui();
        return true;
    }
    // F9 prints directly as long as no result is showing; after that the key is left to the base
    // class.
    if (!costi && !Risultato() && e->key() == Qt::Key_F9) {
        Esegui_stampa();
        return true;
    }
    // Ctrl+X: the grid to Excel.
    if (Risultato() && Lista() && w == Lista()->griglia && e->key() == Qt::Key_X &&
        e->modifiers() == Qt::ControlModifier) {
        // The comparison with ControlModifier is exact, so Ctrl+Shift+X does not export and goes
        // on to the base class.
        TB_EXCELClick();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Besides validating, this can change the selection: the answer about customers without a code is
// stored in the edit's own text, where Selezione() picks it up afterwards. It therefore has to run
// before Scansione.
bool TFM_SSMEZAFA::Controlli()
{
    const auto rifiuta = [](QWidget *campo, const QString &testo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!Controllo_date_lavoro(ME_DADATA, ME_ADATA))
        return false;
    const struct
    {
        QLineEdit *uguale, *diverso;
        const char *entrambi, *domanda;
    } liste[] = {{ED_STACLIU, ED_STACLID,
                  "ATTENZIONE ! Impossibile selezionare contemporaneamente gli status uguali e diversi del cliente.",
                  "ATTENZIONE !\n\nE' stata effettuata una selezione per gli status del cliente.\n\nSi vogliono "
                  "considerare anche i clienti con lo status non caricato ?"},
                 {ED_CATCLIU, ED_CATCLID,
                  "ATTENZIONE ! Impossibile selezionare contemporaneamente le categorie uguali e diverse del cliente.",
                  "ATTENZIONE !\n\nE' stata effettuata una selezione per le categorie del cliente.\n\nSi vogliono "
                  "considerare anche i clienti con la categoria non caricata ?"}};
    for (const auto &l : liste) {
        // "Uguale" and "diverso" exclude each other within a pair, but a status list and a
        // category list can be combined. A pair left empty raises no question.
        const bool u = !l.uguale->text().trimmed().isEmpty(), dd = !l.diverso->text().trimmed().isEmpty();
        if (u && dd)
            return rifiuta(l.uguale, QString::fromUtf8(l.entrambi));
        if (u || dd) {
            // Any answer other than Si counts as a no.
            const bool si =
                Chiedi_conferma(QString::fromUtf8(l.domanda), QStringLiteral(" Analisi Fatturato "), 292) == Si;
            // The empty element takes (uguale) or leaves out (diverso) the
            // customers without a code.
            QLineEdit *e = u ? l.uguale : l.diverso;
            // With "|A|+" under "uguale", a yes gives "|A|+||", while a no leaves the text alone.
            // Under "diverso" it is the no that adds the empty element.
            if ((u && si) || (dd && !si))
                e->setText(e->text() + QStringLiteral("||"));
        }
    }
    return true;
}

// Copies the controls into a plain structure, so the calculation does not depend on the form. For
// the four Tutti/No/Si filters the index goes through unchanged: 0 no filter, 1 No, 2 Si.
Selezione_fatturato_mezzi TFM_SSMEZAFA::Selezione() const
{
    Selezione_fatturato_mezzi s;
    s.modelli = Pannello->Valori();
    s.mmcc_for = s.modelli.mmcc;
    s.ssss_for = s.modelli.ssss;
    s.da = ME_DADATA->date();
    s.a = ME_ADATA->date();
    // Upper case also covers codes typed by hand, as those picked from the list are already
    // converted.
    s.status_uguale = ED_STACLIU->text().trimmed().toUpper();
    s.status_diverso = ED_STACLID->text().trimmed().toUpper();
    s.categoria_uguale = ED_CATCLIU->text().trimmed().toUpper();
    s.categoria_diversa = ED_CATCLID->text().trimmed().toUpper();
    s.note_credito = CB_NOTECREDITO->currentIndex() == 1;
    s.costo = CB_COSTO->currentIndex();
    s.raggruppa = CB_RAGGRUPPA->currentIndex();
    s.riepilogativa = CB_TIPOLISTA->currentIndex() == 1;
    s.usato = CB_USATO->currentIndex();
    s.kmzero = CB_KMZERO->currentIndex();
    s.cespo = CB_CESPO->currentIndex();
    s.cvend = CB_CVEND->currentIndex();
    return s;
}

// Of the outcomes that return false, an error and an abandoned scan reset the form, whereas the
// missing-cost page keeps the selections so that the period can be run again.
bool TFM_SSMEZAFA::Scansione()
{
    Esito_fatturato_mezzi e;
    try {
        // The archives are passed by position, so their order here must follow the one the
        // calculation expects. Of the work tables, the first receives the rows Interroga reads,
        // the second the frames for the missing-cost grid.
        e = Calcola_fatturato_mezzi({&Archivio("MEZZI"), &Archivio("FATMOV"), &Archivio("FATMOVB"),
                                     &Archivio("FATTURE"), &Archivio("MEZZITEL"), &Archivio("OFFICINA"),
                                     &Archivio("CLIENTI"), &Archivio("FORNITOR"), &Archivio("GRUPPI"),
                                     &Archivio("TIPOPROD"), &Archivio("TIPOSTMA"), &Archivio("TAB_CON")},
                                    Selezione(), *m_lavoro[0], *m_lavoro[1], Barra());
    } catch (const TableError &err) {
        Mostra_errore_tabella(err);
        Azzera_variabili();
        return false;
    }
    for (int p = 0; p < SB_INFO->panelCount(); ++p)
        SB_INFO->setPanelText(p, QString());
    if (e.abbandonato) {
        Azzera_variabili();
        return false;
    }
    // The question appears only if at least one frame lacks a cost. On a no the run continues with
    // those costs missing, and the quantity concerned shows up under "Qtà senza costo".
    if (e.senza_costo > 0 &&
        Costi_mancanti::Domanda(QStringLiteral(
            "ATTENZIONE !\n\nAlcuni Telai sono stati caricati senza la specifica del Costo.\n\nPer una corretta "
            "elaborazione dei dati è necessario che tale valore sia\npresente.\n\nSi vuole inputare il costo nei "
            "telai analizzati prima di elaborare il periodo ?"))) {
        // From here inputKeyDown passes keys to the missing-cost grid first. The next Esegui,
        // Esegui_stampa or reset turns the flag off.
        m_costi_in_corso = true;
        Mostra_risultato(dxTS_COSTI);
        Mostra_comando(TB_PRINT, false);
        Mostra_comando(TB_EXCEL, false);
        Mostra_comando(TB_RAGGRUPPA, false);
        Mostra_comando(TB_ESPANDE, false);
        if (SB_INFO->panelCount() > 0)
            SB_INFO->setPanelText(0, QStringLiteral(" [F10/F9] Rielabora (Visualizza/Stampa) [F4] Uscita"));
        m_costi->Mostra();
        return false;
    }
    return true;
}

bool TFM_SSMEZAFA::Interroga()
{
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione Mezzi in corso ..."));
    const Istruzione_fatturato_mezzi q = Istruzione_fatturato_mezzi_sql(
        CB_TELAI->currentIndex() == 1, CB_SELEZIONE->currentIndex() == 0, CB_TIPOORDINE->currentIndex());
    const bool ok = Righe_da_lavoro(*m_lavoro[0], QStringLiteral("_MEZXFAT"), q.colonne, q.resto, {});
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    // An empty result is reported here and returned as a failure, which makes both callers reset
    // the form. If the statement itself failed, this message is skipped.
    if (ok && Righe_esecuzione().recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    // Done before returning because the grid page and the report both use the totals: Etichette
    // and Pipeline_stampa read m_totali.
    if (ok)
        Calcola_totali();
    return ok;
}

void TFM_SSMEZAFA::Esegui()
{
    m_costi_in_corso = false;
    if (!Controlli())
        return;
    // No reset is needed here: Scansione has either reset the form already or left the
    // missing-cost page open for the user.
    if (!Scansione())
        return;
    if (!Interroga()) {
        Azzera_variabili();
        return;
    }
    Carica_griglia();
    Mostra_risultato(Lista()->griglia->parentWidget());
    // Comes after Mostra_risultato because Riga_corrente, called at its end, does nothing until a
    // result is showing.
    Dopo_risultato();
    Lista()->griglia->setFocus();
}

void TFM_SSMEZAFA::Esegui_stampa()
{
    m_costi_in_corso = false;
    if (!Controlli())
        return;
    // Returns without the reset at the end, which would otherwise close the missing-cost page
    // Scansione may have just opened.
    if (!Scansione())
        return;
    if (Interroga())
        Stampa();
    // Has to follow Stampa, since it clears the totals and the work tables behind the report. It
    // also runs when Interroga found nothing.
    Azzera_variabili();
}

void TFM_SSMEZAFA::Calcola_totali()
{
    SqlRowSet &r = Righe_esecuzione();
    // Paired with restoreOverrideCursor at the end. Qt stacks override cursors, so a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral("Calcolo totali in corso ..."));
    m_totali = {};
    const int sc = r.columnIndex("SENZACOSTO"), qt = r.columnIndex("TOTQTA"), co = r.columnIndex("TOTCOS"),
              fc = r.columnIndex("TOTFATCOS"), ne = r.columnIndex("TOTNET");
    // Goes through text, whatever type the column has; text that is not a number counts as 0.
    const auto num = [&r](int riga, int c) { return SqlRowSet::textOf(r.valueAt(riga, c)).toDouble(); };
    for (int i = 0; i < r.recordCount(); ++i) {
        m_totali.senza_costo += int(num(i, sc));
        m_totali.qta += num(i, qt);
        // Rounding at every step keeps binary errors from building up over many rows: 0.1 + 0.2 is
        // stored as 0.30000000000000004 and goes back to 0.30.
        m_totali.costo = Arrotonda(2, m_totali.costo + num(i, co));
        m_totali.fatcos = Arrotonda(2, m_totali.fatcos + num(i, fc));
        m_totali.netto = Arrotonda(2, m_totali.netto + num(i, ne));
    }
    // Based on the summed TOTFATCOS and not on TOTNET, which is the revenue shown beside it.
    // Averaging the rows' percentages would give small sales the same weight as large ones.
    m_totali.margine = Margine_mezzi(m_totali.fatcos, m_totali.costo);
    r.first();
    LB_D_TSCO->setText(Testo_mezafa(m_totali.senza_costo, "@ZE 999999", 0));
    LB_D_TQTA->setText(Testo_mezafa(Arrotonda(2, m_totali.qta), "@ZE 999999999", 0));
    LB_D_TCOS->setText(Testo_mezafa(m_totali.costo, "@ZE 999.999.999,99", 2));
    LB_D_TFAT->setText(Testo_mezafa(m_totali.netto, "@ZE 999.999.999,99", 2));
    LB_D_TMAR->setText(Testo_mezafa(Arrotonda(3, m_totali.margine), "@ZE 9999,99", 2));
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    QApplication::restoreOverrideCursor();
}

void TFM_SSMEZAFA::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    const bool telai = CB_TELAI->currentIndex() == 1, mezzo = CB_RAGGRUPPA->currentIndex() == 0,
               dettagliata = CB_TIPOLISTA->currentIndex() == 0;
    const auto vedi = [&l](const char *campo, bool si) {
        l.Modifica_colonna(l.Colonna(QString::fromLatin1(campo)), [si](ui::GridColumn &c) { c.visible = si; });
    };
    std::vector<int> gruppi;
    // The outer group is GRUPPO and the inner one CODICE. "Fornitore" with frames gives both
    // levels, "Fornitore" without frames or "Mezzo" with frames gives GRUPPO alone, and "Mezzo"
    // without frames gives a flat list.
    if (dettagliata && (!mezzo || telai))
        gruppi.push_back(l.Colonna(QStringLiteral("GRUPPO")));
    if (telai && !mezzo)
        gruppi.push_back(l.Colonna(QStringLiteral("CODICE")));
    vedi("GRUPPO", false);
    // The code column is hidden in just one case, frames grouped by "Mezzo". With frame detail the
    // frame's own description, DESCTEL, takes the place of DESC.
    vedi("CODICE", !telai || !mezzo);
    vedi("DESC", !telai);
    for (const char *c : {"TELAIO", "DESCTEL", "CLIENTE"})
        vedi(c, telai);
    l.Carica(Righe(), gruppi);
}

void TFM_SSMEZAFA::Dopo_risultato()
{
    // The same test that makes Carica_griglia group by GRUPPO; the two have to change together, or
    // the collapse and expand buttons would show on a flat list.
    const bool gruppi =
        CB_TIPOLISTA->currentIndex() == 0 && (CB_RAGGRUPPA->currentIndex() > 0 || CB_TELAI->currentIndex() == 1);
    Mostra_comando(TB_RAGGRUPPA, gruppi);
    Mostra_comando(TB_ESPANDE, gruppi);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel"));
    std::vector<ui::GridBand> bande = Lista()->griglia->bands();
    if (!bande.empty()) {
        bande[0].caption = QStringLiteral(" Analisi Fatturato per ") + QString::number(Righe().recordCount()) +
                           QStringLiteral(" codici.");
        Lista()->griglia->setBands(std::move(bande));
    }
    // Called directly because row changes during loading may have come before the result was
    // showing, when Riga_corrente returns at once.
    Riga_corrente();
}

void TFM_SSMEZAFA::Riga_corrente()
{
    if (!Risultato() || !Lista() || CB_TIPOLISTA->currentIndex() == 1)
        return;
    const QModelIndex i = Lista()->griglia->currentIndex();
    // Without a current row the siblings are invalid as well and give empty strings, so validity
    // can be tested afterwards.
    const QString codice = i.siblingAtColumn(0).data().toString(), desc = i.siblingAtColumn(1).data().toString();
    // Group heading rows carry no code of their own, so the labels are cleared. The 15 characters
    // compared are exactly the length of "RIEPILOGO PER :".
    if (!i.isValid() || codice.left(15).toUpper() == u"RIEPILOGO PER :") {
        LB_D_CODICE->clear();
        LB_D_DESC->clear();
        return;
    }
    LB_D_CODICE->setText(codice.trimmed());
    LB_D_DESC->setText(desc.trimmed());
}

// Pairs a report label's name with its text. The selections are joined with two trailing spaces
// each, as in "Costo del fatturato a : Telaio  Selezione codici : Tutti  ".
std::vector<std::pair<QString, QString>> TFM_SSMEZAFA::Etichette() const
{
    QString inte3;
    const QString gruppo = Pannello->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    inte3 += gruppo;
    const Valori_selezione_articoli v = Pannello->Valori();
    // The supplier is named only if both parts of its code are set.
    if (v.mmcc > 0 && v.ssss > 0)
        inte3 += QStringLiteral("Fornitore : ") + Pannello->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    inte3 += QStringLiteral("Costo del fatturato a : ") + CB_COSTO->currentText() + QStringLiteral("  ");
    inte3 += QStringLiteral("Selezione codici : ") + CB_SELEZIONE->currentText() + QStringLiteral("  ");
    const std::pair<QComboBox *, const char *> tipi[] = {
        {CB_USATO, "Usati : "}, {CB_CVEND, "C/Vendita : "}, {CB_CESPO, "C/Esposizione : "}, {CB_KMZERO, "Km Zero : "}};
    // Filters left on "Tutti" are not printed; "Si" for used vehicles adds "Usati : Si  ".
    for (const auto &[c, t] : tipi)
        if (c->currentIndex() > 0)
            inte3 += QString::fromLatin1(t) + c->currentText() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTEPER"),
             QStringLiteral("Periodo elaborato dal ") + ME_DADATA->text() + QStringLiteral(" al ") + ME_ADATA->text()},
            {QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + Pannello->ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") +
                                              Pannello->ED_CODICEFIN->text().trimmed()},
            {QStringLiteral("LBS_INTE2"),
             Pannello->Testo_filtri({QStringLiteral("ED_TIPO_PROD"), QStringLiteral("ED_STATUS"),
                                     QStringLiteral("ED_STATUSA"), QStringLiteral("ED_STATUSB"),
                                     QStringLiteral("ED_STATUSC"), QStringLiteral("ED_STATUSD")})},
            {QStringLiteral("LBS_INTE3"), inte3},
            {QStringLiteral("LBS_TOTALEFATTURATO"), Testo_mezafa(m_totali.netto, "@E 999999999,999", 2)}};
}

int TFM_SSMEZAFA::Tag() const
{
    if (CB_RAGGRUPPA->currentIndex() == 0)
        return Pannello->Ordine().ordine;
    // Summaries take 11 to 19 and detailed lists 21 to 29: "Fornitore", index 2, gives 12 or 22.
    // The ranges stay apart as long as the index is below 10; an index of 11 would give 21 for a
    // summary, the same as a detailed "Gruppo".
    return CB_RAGGRUPPA->currentIndex() + (CB_TIPOLISTA->currentIndex() == 1 ? 10 : 20);
}

int TFM_SSMEZAFA::Tag_ditta() const
{
    return CB_TELAI->currentIndex(); // 1 with the frames' detail
}

std::unique_ptr<report::Pipeline> TFM_SSMEZAFA::Pipeline_righe()
{
    std::unique_ptr<report::Pipeline> p = Lista_stampa::Pipeline_righe();
    // Adds the chosen sort order, 0 to 4, to the base class's row pipeline, so that the report can
    // tell how the rows are sorted.
    p->tag = CB_TIPOORDINE->currentIndex();
    return p;
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSMEZAFA::Pipeline_stampa(report::Pipeline &)
{
    // The total the share is taken on and the frames' detail, for the
    // built-in layout's rules (PP_OPZIONI.TAG: 1 with frames).
    std::vector<std::unique_ptr<report::Pipeline>> v;
    auto opzioni = std::make_unique<report::MemoryPipeline>(
        QStringLiteral("PP_OPZIONI"), QStringList{QStringLiteral("TOTALEFAT"), QStringLiteral("TELAI")});
    // The values follow the order of the column names above. The total comes from the last
    // Calcola_totali, so the pipeline has to be built before the form is reset.
    opzioni->addRow({XValue::number(m_totali.netto), XValue::number(CB_TELAI->currentIndex())});
    opzioni->tag = CB_TELAI->currentIndex();
    v.push_back(std::move(opzioni));
    return v;
}

} // namespace vorn
