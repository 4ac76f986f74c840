/*
 * Lists, for each selected customer, the articles held on deposit with opening, incoming, outgoing
 * and final quantities over a period. Controlli validates the dates and then does the heavy work,
 * walking the customers and writing their rows into the work table _DEPXCLI. Istruzione supplies
 * the query that reads this table back, so it gives meaningful rows once Controlli has succeeded.
 * The text field GRUPPO ties the parts together: it is the grouping key of the query, the grid and
 * the printed report. Etichette and Prepara_stampa then adapt the printout to the choices made on
 * the form.
 */
#include "reports/riepiloghi/u_ssclidepart.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/pannello_clienti.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QVBoxLayout>

namespace vorn {

TFM_SSCLIDEPART *FM_SSCLIDEPART = nullptr;

namespace {

// Three decimals, like the N 13,3 quantity fields of the work table.
const QString kQuantita = QStringLiteral("@ZE 999.999.999,999");
// SQL conditions indexed by the position in CB_GIACENZA, so both lists must keep the same order.
// Entry 3, "Giacenza > Zero", gives GIACENZA>0; entry 0, "Tutti", has no condition.
const char *const kGiacenze[] = {"",           "GIACENZA<>0", "GIACENZA=0", "GIACENZA>0", "GIACENZA>=0",
                                 "GIACENZA<0", "GIACENZA<=0"};

} // namespace

// Builds the selection page first and the result grid after it. Group column 0 in the options
// refers to GRUPPO, the first column defined below, so no column may be put in front of it.
TFM_SSCLIDEPART::TFM_SSCLIDEPART(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSCLIDEPART"),
                    .titolo = QStringLiteral(" Clienti - Lista Deposito Articoli"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .una_pagina = true},
                   {.modello = QStringLiteral("Clienti - Deposito Articoli.RTM"),
                    .attesa = QStringLiteral(" Riepilogo Finale in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                    .errore_esclusivo = true,
                    .titolo_excel = QStringLiteral("Clienti Deposito Articoli"),
                    .interno = &TFM_SSCLIDEPART::Layout_interno,
                    .gruppi = {0}}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2")))
{
    for (auto [t, n] : {std::pair{&m_clienti, "CLIENTI"},
                        {&m_articoli, "ARTICOLI"},
                        {&m_causamag, "CAUSAMAG"},
                        {&m_movdet, "MOVDET"},
                        {&m_fatmov, "FATMOV"},
                        {&m_bolmov, "BOLMOV"},
                        {&m_clidepar, "CLIDEPAR"},
                        {&m_tab_mag, "TAB_MAG"}})
        *t = std::make_unique<Tabella>(QString::fromLatin1(n));
    // The name must be the one in the FROM clause of Istruzione. The file itself is created by
    // Controlli at each run, which is why this table is not among the archives passed to
    // Archivi_mostra.
    m_lavoro = std::make_unique<Tabella>(QStringLiteral("_DEPXCLI"));
    // The customer panel adds its fields through this form's own Riga, so they are laid out like
    // the rows added below.
    m_pannello = Pannello_clienti(
        dxTS_DATI, this, [this](const QString &titolo, std::initializer_list<QWidget *> c) { Riga(titolo, c); });
    Righe_date(QStringLiteral("Data"), ME_DADATA, "ME_DADATA", ME_ADATA, "ME_ADATA");
    CB_GIACENZA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_GIACENZA"));
    CB_GIACENZA->addItems({QStringLiteral("Tutti"), QStringLiteral("Giacenza <> Zero"),
                           QStringLiteral("Giacenza = Zero"), QStringLiteral("Giacenza > Zero"),
                           QStringLiteral("Giacenza >= Zero"), QStringLiteral("Giacenza < Zero"),
                           QStringLiteral("Giacenza <= Zero")});
    Riga(QStringLiteral("Giacenza"), {CB_GIACENZA});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // Makes this choice the report's tag: 0 for the normal list, 1 for one customer per page. The
    // layout rule and Prepara_stampa both test for 1, so the order of the two entries matters.
    Tag_da(CB_TIPOLISTA);
    CB_TIPOLISTA->addItems({QStringLiteral("Normale"), QStringLiteral("Un cliente per pagina")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA, Image4});

    const QString g = QStringLiteral("DBG_LIS");
    std::vector<ui::GridColumn> c{Colonna_lista(g, "GRUPPO", QStringLiteral("Cliente"), 0, 'C', 200),
                                  Colonna_lista(g, "CODICE", QStringLiteral("Codice"), 0, 'C', 130),
                                  Colonna_lista(g, "DESCART", QStringLiteral("Descrizione"), 0, 'C', 260)};
    // Hidden as a column because its text already heads each group of rows.
    c[0].visible = false;
    // The number after the title is the index of the band over the column: 0 ARTICOLI, 1
    // QUANTITA', 2 DATA ULTIMA, as listed when the grid is created.
    for (auto [campo, titolo] :
         {std::pair{"QTAINI", "Iniziale"}, {"QTACAR", "Entrata"}, {"QTASCA", "Uscita"}, {"GIACENZA", "Finale"}})
        c.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), 1, 'N', 110, kQuantita));
    // At this point the last column is GIACENZA, so the rule must be set before the date columns
    // are added. A negative final quantity turns yellow; the default QColor is invalid and stands
    // for no special colour.
    c.back().rowColor = [](const ui::GridRow &r) {
        return r.value(QStringLiteral("GIACENZA")).toDouble() < 0 ? QColor(Qt::yellow) : QColor();
    };
    c.push_back(Colonna_lista(g, "DATA_U_CAR", QStringLiteral("Entrata"), 2, 'D', 90));
    c.push_back(Colonna_lista(g, "DATA_U_SCA", QStringLiteral("Uscita"), 2, 'D', 90));
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(c),
                                                   std::vector<ui::GridBand>{{QStringLiteral("ARTICOLI"), true},
                                                                             {QStringLiteral("QUANTITA'")},
                                                                             {QStringLiteral("DATA ULTIMA")}});
    // The grid has to go into the layout before the next statement, which moves the list away and
    // leaves this pointer null.
    v->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), v->parentWidget());
    TB_RAGGRUPPA = Comando("TB_RAGGRUPPA", QStringLiteral(" Raggruppa i dati"), QStringLiteral("Raggruppa i dati"));
    TB_ESPANDE = Comando("TB_ESPANDE", QStringLiteral(" Espande i dati"), QStringLiteral("Espande i dati"));
    if (TB_EXCEL)
        TB_EXCEL->setText(QStringLiteral(" Esporta i dati in Excel"));
    connect(TB_RAGGRUPPA, &QToolButton::clicked, this, [this] { Raggruppa(false); });
    connect(TB_ESPANDE, &QToolButton::clicked, this, [this] { Raggruppa(true); });
    Primo_campo_da(m_pannello->CB_TIPOORD);
    Archivi_mostra({&Ditta(), m_clienti.get(), m_articoli.get(), m_causamag.get(), m_movdet.get(), m_fatmov.get(),
                    m_bolmov.get(), m_clidepar.get(), m_tab_mag.get()},
                   *m_catalogo);
}

// Shared by the two grid commands: true opens all the customer groups, false closes them. Without
// a result it does nothing.
void TFM_SSCLIDEPART::Raggruppa(bool espandi)
{
    if (!Risultato())
        return;
    if (espandi)
        Lista()->griglia->expandAll();
    else
        Lista()->griglia->collapseAll();
    // Opening or closing groups shifts the rows, so the view restarts from the top; the focus
    // returns from the button to the grid for keyboard use.
    Lista()->griglia->scrollToTop();
    Lista()->griglia->setFocus();
}

TFM_SSCLIDEPART::~TFM_SSCLIDEPART() = default;

// Describes the built-in report, with the same grouping field as the grid. In the
// one-customer-per-page mode the group heading is suppressed and the name goes into the page
// heading instead, so that it isn't printed twice.
QByteArray TFM_SSCLIDEPART::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("CLIENTI - DEPOSITO ARTICOLI");
    l.gruppo = QStringLiteral("PP_STAMPA.GRUPPO");
    l.colonne_gruppo = {{QStringLiteral("Cliente"), QStringLiteral("GRUPPO"), 120}};
    // "Un cliente per pagina" (tag 1): the customer in the page heading.
    l.regola_testa_gruppo = QStringLiteral("REPORT.TAG <> 1");
    l.gruppo_in_pagina = QStringLiteral("TRIM(PP_STAMPA.GRUPPO)");
    const QString q = QStringLiteral("#,0.000;-#,0.000; ");
    // The titles "entrata" and "uscita" occur twice, for quantities and for dates, and are told
    // apart by the bands set below.
    l.colonne = {{QStringLiteral("CODICE"), QStringLiteral("CODICE"), 22},
                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCART"), 34},
                 {QStringLiteral("iniziale"), QStringLiteral("QTAINI"), 20, q, true, true},
                 {QStringLiteral("entrata"), QStringLiteral("QTACAR"), 20, q, true, true},
                 {QStringLiteral("uscita"), QStringLiteral("QTASCA"), 20, q, true, true},
                 {QStringLiteral("finale"), QStringLiteral("GIACENZA"), 22, q, true, true},
                 {QStringLiteral("entrata"), QStringLiteral("DATA_U_CAR"), 21, {}, false, true},
                 {QStringLiteral("uscita"), QStringLiteral("DATA_U_SCA"), 21, {}, false, true}};
    // Each number is how many columns the band spans, from the left: 2 + 3 + 1 + 2 = 8, the number
    // of columns above. Adding or removing a column means adjusting its band.
    l.bande = {{QString(), 2},
               {QStringLiteral("Quantità"), 3},
               {QStringLiteral("Giacenza"), 1},
               {QStringLiteral("Data Ultima"), 2}};
    return Layout_stampa_xml(l);
}

void TFM_SSCLIDEPART::Azzera_variabili()
{
    {
        // Keeps the sort order field from signalling while the base class resets the fields, when
        // the form is only partly cleared. The block ends with the inner scope, before the panel
        // resets itself.
        const QSignalBlocker b(m_pannello->CB_TIPOORD);
        Lista_stampa::Azzera_variabili();
    }
    // The default is "Giacenza > Zero", so articles with a zero or negative final quantity don't
    // appear until another entry is chosen.
    CB_GIACENZA->setCurrentIndex(3);
    CB_TIPOLISTA->setCurrentIndex(0);
    // The panel is reset once the customer archive is open; a reset before that leaves it alone.
    if (m_clienti->IsOpen())
        m_pannello->Azzera();
    m_pannello->CB_TIPOORD->setFocus();
}

void TFM_SSCLIDEPART::Uscita_campo(QWidget *w, bool cambiato)
{
    m_pannello->Uscita(w, cambiato);
}

// Goes beyond checking: after the validations it also computes the deposits and fills the work
// table. False means there is nothing to query, because a check failed, the table could not be
// created or the user gave up.
bool TFM_SSCLIDEPART::Controlli()
{
    // Read afresh at each run, so that a change to the deposit settings made in the meantime
    // counts.
    m_tab_mag->Refresh();
    const Gestione_depositi g = Leggi_gestione_depositi(*m_tab_mag);
    if (!g.attiva) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Depositi Articoli Clienti non è "
                                        "attivata.\n\nImpossibile proseguire."));
        return false;
    }
    Ditta().Refresh();
    Ditta().GoTop();
    const QDate inizio = Ditta().GetDate("DI_DATAILA"), fine = Ditta().GetDate("DI_DATAFLA");
    // A blank date falls back to the matching end of the working period. With a period from 1
    // January to 31 December, a blank start and an end of 31 March give 1 January to 31 March.
    const QDate dal = ME_DADATA->date().isValid() ? ME_DADATA->date() : inizio;
    const QDate al = ME_ADATA->date().isValid() ? ME_ADATA->date() : fine;
    if (dal.isValid() && al.isValid() && dal > al) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DADATA->setFocus();
        return false;
    }
    // The bounds themselves are accepted. A bound missing from the company record is not tested.
    if ((inizio.isValid() && dal.isValid() && dal < inizio) || (fine.isValid() && al.isValid() && al > fine)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro"));
        ME_DADATA->setFocus();
        return false;
    }
    // A previous run may have left the table open, so it is closed before being created again.
    m_lavoro->Close();
    // The 50 characters of GRUPPO hold the longest key built below: a name of 30, two spaces, and
    // two codes of 4 digits with a slash make 41.
    if (!Apri_tabella_lavoro(*m_lavoro, QStringLiteral("_DEPXCLI.DBF"),
                             {{"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"RAG_SOC", 'C', 30, 0},
                              {"CODICE", 'C', 20, 0},
                              {"DESCART", 'C', 90, 0},
                              {"DATA_U_CAR", 'D', 8, 0},
                              {"DATA_U_SCA", 'D', 8, 0},
                              {"QTACAR", 'N', 13, 3},
                              {"QTASCA", 'N', 13, 3},
                              {"GIACENZA", 'N', 13, 3},
                              {"QTAINI", 'N', 13, 3},
                              {"GRUPPO", 'C', 50, 0}}))
        return false;
    for (Tabella *t : {m_clienti.get(), m_articoli.get(), m_causamag.get(), m_movdet.get(), m_fatmov.get(),
                       m_bolmov.get(), m_clidepar.get()})
        t->Refresh();
    Tabelle_depositi t{.movdet = m_movdet.get(),
                       .fatmov = m_fatmov.get(),
                       .bolmov = m_bolmov.get(),
                       .causamag = m_causamag.get(),
                       .articoli = m_articoli.get()};
    Tabella &cli = *m_clienti;
    Tabella &w = *m_lavoro;
    // Set from both callbacks below and read after the walk, to tell an interrupted run from a
    // finished one.
    bool abbandonato = false;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Lista Deposito Articoli "));
        // The callback's result drives the walk: true goes on to the next customer, false stops
        // it.
        Per_ogni_cliente_deposito(cli, Selezione_deposito(*m_pannello), [&] {
            const int mmcc = cli.GetInteger("MMCC"), ssss = cli.GetInteger("SSSS");
            const QString nome = cli.GetTrimString("RAG_SOC");
            op.mostra(QStringLiteral(" Cliente : ") + nome, 0);
            op.mostra({}, 1);
            std::vector<Riga_lista_deposito> righe;
            const bool completo = Lista_deposito_cliente(
                t, *m_clidepar, g.diretto, mmcc, ssss, dal, al, righe,
                [&](Fonte_deposito f, int numero, const QDate &data) {
                    const QString cosa = f == Fonte_deposito::Movimento ? QStringLiteral("N° Registrazione ")
                                         : f == Fonte_deposito::Fattura ? QStringLiteral("N° Documento ")
                                                                        : QStringLiteral("N° DDT ");
                    op.mostra(cosa + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data), 1);
                    // The assignment inside the negation is intended: it records the user's
                    // request and, in the same step, returns false to stop the reading of this
                    // customer's documents.
                    return !(abbandonato = op.abbandonato());
                });
            // A customer whose reading was cut short leaves no rows, since the partial quantities
            // would be wrong.
            if (!completo)
                return false;
            // The codes after the name keep two customers with the same name in separate groups,
            // for example "ALFA  12/345" and "ALFA  12/346". Capitals make the sort by this field
            // independent of how the name was typed.
            const QString gruppo =
                nome.toUpper() + QStringLiteral("  ") + QString::number(mmcc) + u'/' + QString::number(ssss);
            for (const Riga_lista_deposito &r : righe) {
                w.AppendBlank();
                w.ReplaceLong("MMCC", mmcc);
                w.ReplaceLong("SSSS", ssss);
                w.ReplaceString("RAG_SOC", nome);
                w.ReplaceString("CODICE", r.articolo);
                w.ReplaceString("DESCART", r.descrizione);
                w.ReplaceDate("DATA_U_CAR", r.ultimo_carico);
                w.ReplaceDate("DATA_U_SCA", r.ultimo_scarico);
                w.ReplaceDouble("QTACAR", r.carico);
                w.ReplaceDouble("QTASCA", r.scarico);
                w.ReplaceDouble("QTAINI", r.iniziale);
                w.ReplaceDouble("GIACENZA", r.giacenza());
                w.ReplaceString("GRUPPO", gruppo);
                w.Commit();
            }
            // Keeps a request already recorded and otherwise asks once more, so that the user can
            // also stop between customers.
            return !(abbandonato = abbandonato || op.abbandonato());
        });
    }
    // Closed on both outcomes, before the query reads the same file by name.
    m_lavoro->Close();
    // The rows written so far cover part of the customers, so the form is reset and false is
    // returned instead of showing an incomplete list.
    if (abbandonato) {
        Azzera_variabili();
        return false;
    }
    return true;
}

void TFM_SSCLIDEPART::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const int g = CB_GIACENZA->currentIndex();
    // GROUP BY counts positions in the select list, so the six descriptive columns must stay first
    // and in front of the aggregates. Sorting by GRUPPO keeps each customer's rows together, as
    // the grid and report groups need.
    sql = QStringLiteral("SELECT MMCC, SSSS, RAG_SOC, GRUPPO, CODICE, DESCART, MAX(DATA_U_CAR) AS DATA_U_CAR, "
                         "MAX(DATA_U_SCA) AS DATA_U_SCA, SUM(QTACAR) AS QTACAR, SUM(QTASCA) AS QTASCA, "
                         "SUM(GIACENZA) AS GIACENZA, SUM(QTAINI) AS QTAINI FROM _DEPXCLI ");
    // Leaves out "Tutti" and also the index -1 of a combo box without a selection, and keeps the
    // access within the seven entries of kGiacenze.
    if (g > 0 && g < 7)
        sql += QStringLiteral("WHERE ") + QString::fromLatin1(kGiacenze[g]) + u' ';
    sql += QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY GRUPPO, CODICE");
    // The conditions are fixed texts, so the statement has no parameters; clearing drops whatever
    // the caller's vector held.
    valori.clear();
}

std::vector<std::pair<QString, QString>> TFM_SSCLIDEPART::Etichette() const
{
    // Built from the dates as typed, not from the defaults used by Controlli: with just the end
    // date filled in, the text has "al" and no "dal". With both blank the label is empty.
    QString periodo;
    if (ME_DADATA->date().isValid() || ME_ADATA->date().isValid()) {
        periodo = QStringLiteral("Periodo elaborato");
        if (ME_DADATA->date().isValid())
            periodo += QStringLiteral(" dal ") + Data_testo(ME_DADATA->date());
        if (ME_ADATA->date().isValid())
            periodo += QStringLiteral(" al ") + Data_testo(ME_ADATA->date());
    }
    // The built-in layout has the numbered heading labels.
    return {{QStringLiteral("LBS_INTEPER"), periodo},
            {QStringLiteral("LBS_INTE1"), periodo},
            {QStringLiteral("LBS_INTE3"),
             QStringLiteral("Giacenza : ") + CB_GIACENZA->currentText() + QStringLiteral("  ")},
            {QStringLiteral("LBS_DATAELAB"), Data_testo(ME_DATAELAB->date())}};
}

void TFM_SSCLIDEPART::Prepara_stampa(report::Report &r)
{
    // "Un cliente per pagina": each customer starts a page numbered 1.
    const bool pagina = Tag() == 1;
    // Both flags are written in either mode, so a normal list also switches off page breaks that
    // the template itself may have set on its groups.
    for (report::Group &g : r.layout().groups) {
        g.newPage = pagina;
        g.resetPageNo = pagina;
    }
}

} // namespace vorn
