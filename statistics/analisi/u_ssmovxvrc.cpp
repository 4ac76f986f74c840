/*
 * Produces the retail cash closing of one day: a query picks the movements of the chosen date and
 * ticked causals, Calcola_chiusura_cassa turns them into rows of a work table, and the grid and
 * the report both read that table. formShow opens the archives and creates the work tables;
 * Cauxmov and Movxvrc reach them by position in m_lavoro, so neither may be used before it has
 * succeeded. Interroga leaves the captions of the seven VAT columns in m_colonne, from where they
 * go to the grid headings and to the printed labels. m_raggruppata is the other shared state: it
 * decides the grid's grouping, the index used for printing and the report's tag, so the three
 * agree.
 */
#include "statistics/analisi/u_ssmovxvrc.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/causali_selezione.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSMOVXVRC *FM_SSMOVXVRC = nullptr;

namespace {

// The grid's columns: DPAG groups the list, TIV1 .. TIV7 take the run's codes.
constexpr int kDpag = 5, kPrimaIva = 10;

} // namespace

// Builds the widgets and the column list only; no table is opened here. The seven Tabella objects
// are created by name and stay unused until formShow passes them to Apri_archivi.
TFM_SSMOVXVRC::TFM_SSMOVXVRC(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSMOVXVRC"),
                    .titolo = QStringLiteral(" Riepilogo Chiusura di Cassa per le Vendite al Dettaglio"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .data_elaborazione = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Movimenti - Riepilogo Vendite al Dettaglio.rtm"),
                    .personale = false,
                    .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
                    // Tables held elsewhere say so (Testo_errore_lista); any
                    // other failure is the statement's, with the engine's words.
                    .titolo_excel = QStringLiteral("Riepilogo Vendite e Scontrini"),
                    .interno = &TFM_SSMOVXVRC::Layout_interno,
                    .designer_interno = true,
                    .caricamento = Caricamento_modello::Una_volta}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_artvar(std::make_unique<Tabella>(QStringLiteral("ARTVAR"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_movdet(std::make_unique<Tabella>(QStringLiteral("MOVDET"))),
      m_movmag(std::make_unique<Tabella>(QStringLiteral("MOVMAG"))),
      m_tab_iva(std::make_unique<Tabella>(QStringLiteral("TAB_IVA"))),
      m_tab_tpa(std::make_unique<Tabella>(QStringLiteral("TAB_TPA")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il riepilogo"));
    TB_PRINT->setText(QStringLiteral(" Esegue la lista"));
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    TB_PAG = Comando("TB_PAG", QStringLiteral(" ordina per Tipo Pagamento"),
                     QStringLiteral("Raggruppa la lista per Tipo di Pagamento"));
    // The handler is connected here and the button stays hidden until a run has filled the list,
    // because Azzera_variabili hides it and Carica_griglia shows it.
    QObject::connect(TB_PAG, &QToolButton::clicked, this, [this] { TB_PAGClick(); });
    ME_DATA = Data("ME_DATA");
    Riga(QStringLiteral("Data Riepilogo"), {ME_DATA, Image4});
    ProgressBar = Riga_progresso();
    causali = std::make_unique<Griglia_causali>(
        dxTS_DATI, Griglia_causali::Didascalie{.banda = QStringLiteral("Selezione Causali da Considerare"),
                                               .seleziona = QStringLiteral("Sel."),
                                               .numero = QStringLiteral("N°"),
                                               .descrizione = QStringLiteral("Descrizione")});
    Riga(QString(), {causali->DBG_CAU});

    const QString g = QStringLiteral("DBG_LIS");
    const QString importo = QStringLiteral("@ZE 9.999.999.999,99");
    // The position of each column matters, since other methods address columns by index. These six
    // take 0 to 5, which puts TPAG at 4 and DPAG at 5 (kDpag); a column inserted here means
    // changing kDpag and kPrimaIva too.
    std::vector<ui::GridColumn> c{
        Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "DATA", QStringLiteral("data"), 0, 'D', 80),
        Colonna_lista(g, "CAUSALE", QStringLiteral("cod."), 1, 'N', 40, QStringLiteral("@ZE 999")),
        Colonna_lista(g, "DESCCAU", QStringLiteral("descrizione"), 1, 'C', 200),
        Colonna_lista(g, "TPAG", QStringLiteral("cod."), 2, 'C', 40),
        Colonna_lista(g, "DPAG", QStringLiteral("descrizione"), 2, 'C', 160)};
    c[1].alignment = Qt::AlignCenter;
    // Adds indexes 6 to 9, so the VAT columns that follow start at 10, the value of kPrimaIva.
    for (const auto &[campo, titolo, banda] : {std::tuple{"TIMP", "imponibile", 3}, std::tuple{"TIVA", "IVA", 3},
                                               std::tuple{"TGEN", "generale", 3}, std::tuple{"TXIVA", "TOTALE", 4}}) {
        c.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), banda, 'N', 100, importo));
        // Piede_somma has to run before the colour and bold overrides below, which reset part of
        // the footer style for TIMP and TIVA.
        Piede_somma(c.back());
        // The grand totals bold on money green, the others plain.
        if (QString::fromLatin1(campo) != u"TGEN" && QString::fromLatin1(campo) != u"TXIVA") {
            c.back().footerColor = c.back().groupColor = QColor();
            c.back().footerBold = c.back().groupBold = false;
        }
    }
    // TIV1 to TIV7 land on indexes 10 to 16. Their captions stay empty here because the VAT codes
    // are known only after a run.
    for (int i = 1; i <= 7; ++i) {
        // The pointer from constData() belongs to a temporary that lives until the end of this
        // statement, so it is valid during the Colonna_lista call and must not be kept beyond it.
        c.push_back(
            Colonna_lista(g, QStringLiteral("TIV%1").arg(i).toLatin1().constData(), QString(), 4, 'N', 90, importo));
        Piede_somma(c.back());
        c.back().footerColor = ui::bgrColor(0x00DCEAFA);
    }
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The bands are matched by position with the band number given to each column: 0 is the
    // untitled one, 1 Causale, 2 Pagamento, 3 TOTALE, 4 the split by VAT code. TXIVA sits in band
    // 4 with the seven columns it precedes.
    m_lista =
        std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c),
                                          std::vector<ui::GridBand>{{QString()},
                                                                    {QStringLiteral("Causale")},
                                                                    {QStringLiteral("Pagamento")},
                                                                    {QStringLiteral("TOTALE")},
                                                                    {QStringLiteral("SUDDIVISIONE PER CODICI IVA")}});
    p->addWidget(m_lista->griglia);
    Imposta_griglia(m_lista.get(), p->parentWidget());
    resize(560, 460);
}

TFM_SSMOVXVRC::~TFM_SSMOVXVRC() = default;

// The || stops at the first failure, so the work tables are created only once the archives are
// open, and on false nothing below touches m_lavoro. The steps after it need those tables: the
// causals are filled in before the grid is bound to them, and the reset comes last because it puts
// the focus in the date field.
bool TFM_SSMOVXVRC::formShow()
{
    if (!Apri_archivi(false,
                      {m_artvar.get(), m_causamag.get(), &Ditta(), m_movdet.get(), m_movmag.get(), m_tab_iva.get(),
                       m_tab_tpa.get()},
                      {}, *m_catalogo, true) ||
        !Crea_tabelle_analisi(Tabelle_chiusura_cassa(), Sessione_corrente().Area_comune_2, m_lavoro, {m_movdet.get()}))
        return false;
    Movxvrc().SetOrder(0);
    Riempi_causali_chiusura(*m_causamag, Cauxmov());
    causali->Collega(&Cauxmov());
    Carica_modello(false);
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSMOVXVRC::Primo_campo() const
{
    return ME_DATA;
}

// Brings the form back to its state before a run: list emptied, result rows removed, grouping off,
// captions blank, button hidden.
void TFM_SSMOVXVRC::Azzera_variabili()
{
    // The causal marks stay as the user left them.
    m_lista->Svuota();
    Lista_stampa::Azzera_variabili();
    // The work tables exist only after formShow has created them; with an empty m_lavoro this
    // block is skipped, so the reset can also run earlier. The loop starts at 1 because index 0 is
    // Cauxmov, which holds the user's ticks.
    if (m_lavoro.size() == 3) {
        for (size_t i = 1; i < m_lavoro.size(); ++i)
            if (m_lavoro[i]->RecCount() > 0)
                m_lavoro[i]->Zap();
        Movxvrc().SetOrder(0);
        causali->Collega(&Cauxmov());
    }
    m_raggruppata = false;
    m_colonne = {};
    Mostra_comando(TB_PAG, false);
    Ditta().Refresh();
    Ditta().GoTop();
    ME_DATA->setFocus();
}

// Returns false after telling the user what is lacking, first for the date and then for the
// causals. Istruzione relies on both: it binds the date as it stands and builds its IN list from
// the ticked rows.
bool TFM_SSMOVXVRC::Controlli()
{
    if (!Controllo_data(ME_DATA->text(), false, false)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la data del riepilogo"));
        ME_DATA->setFocus();
        return false;
    }
    const std::vector<Causale_griglia> r = Causali_tabella(Cauxmov());
    if (std::none_of(r.begin(), r.end(), [](const Causale_griglia &c) { return c.seleziona && c.codice > 0; })) {
        causali->Collega(&Cauxmov());
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
        return false;
    }
    return true;
}

// Builds the statement and its values side by side, and the order of valori has to follow the
// question marks: the date first, then the codes. With causals 12 and 15 ticked, the text ends in
// CAUSALE IN (?,?) and valori holds the date, 12 and 15.
void TFM_SSMOVXVRC::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    sql = QStringLiteral("SELECT DISTINCT ROWID, N_REGISTRA FROM MOVMAG WHERE (DATA_REG=?) AND (CAUSALE IN (");
    valori = {SqlValue::date(ME_DATA->date())};
    QStringList segni;
    // A ticked causal enters the query only with a positive code and type V or J, and each one
    // adds a placeholder and its value together, so the two counts cannot drift apart.
    for (const Causale_griglia &c : Causali_tabella(Cauxmov()))
        if (c.seleziona && c.codice > 0 && (c.tipo == u"V" || c.tipo == u"J")) {
            segni << QStringLiteral("?");
            valori.push_back(SqlValue::integer(c.codice));
        }
    sql += segni.join(u',') + QStringLiteral(")) ORDER BY N_REGISTRA");
}

// Runs the query through the base class, then computes the closing from the record numbers it
// returned. A false result, from the base class or from an abandoned calculation, ends the run
// without touching m_colonne.
bool TFM_SSMOVXVRC::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    // The rows are reduced to MOVMAG record numbers, kept in the N_REGISTRA order of the
    // statement; a row without a positive number is skipped.
    SqlRowSet &righe = Righe_esecuzione();
    std::vector<uint32_t> movimenti;
    for (righe.first(); !righe.eof(); righe.next())
        if (const uint32_t r = righe.recordNumber(); r > 0)
            movimenti.push_back(r);
    // m_lavoro[2] is the third work table, the one for the lines of the movement in hand. It has
    // no accessor like the other two and is used by index here.
    const Esito_chiusura e = Calcola_chiusura_cassa({m_movmag.get(), m_movdet.get(), m_causamag.get(), m_tab_iva.get(),
                                                     m_artvar.get(), m_tab_tpa.get(), &Movxvrc(), m_lavoro[2].get()},
                                                    movimenti, Barra());
    // The bar is put back to zero before the result is looked at, so an abandoned run resets it as
    // well.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    if (e.abbandonato)
        return false;
    m_colonne = e.colonne;
    return true;
}

// Gives the VAT columns the captions found by the run, then shows the list. m_colonne[0] goes to
// grid column 10 and m_colonne[6] to column 16.
void TFM_SSMOVXVRC::Carica_griglia()
{
    for (int i = 0; i < 7; ++i)
        m_lista->Modifica_colonna(kPrimaIva + i, [this, i](ui::GridColumn &c) { c.caption = m_colonne[size_t(i)]; });
    Mostra_comando(TB_PAG, true);
    // Shown in movement order first.
    m_raggruppata = true;
    // The click handler inverts the flag before it loads, so the true set just above becomes false
    // and the first view is ungrouped.
    TB_PAGClick();
}

// Switches between the two views and reloads the grid from the same work table, with no new query.
// The button's text names the view the next click will give, not the current one.
void TFM_SSMOVXVRC::TB_PAGClick()
{
    m_raggruppata = !m_raggruppata;
    if (m_raggruppata) {
        TB_PAG->setText(QStringLiteral(" ordina per N° Movimento"));
        TB_PAG->setToolTip(QStringLiteral("ordina la lista per N° Movimento"));
    } else {
        TB_PAG->setText(QStringLiteral(" ordina per Tipo Pagamento"));
        TB_PAG->setToolTip(QStringLiteral(" ordina la lista per Tipo Pagamento"));
    }
    // Grouped by payment, the payment band is left out of the rows.
    for (int c : {kDpag - 1, kDpag})
        m_lista->Modifica_colonna(c, [this](ui::GridColumn &g) { g.visible = !m_raggruppata; });
    // The second argument lists the columns to group by: index 5 (DPAG) when grouped, none
    // otherwise.
    m_lista->Carica(Movxvrc(), m_raggruppata ? std::vector<int>{kDpag} : std::vector<int>{});
    // kDpag - 1 is TPAG, so the code and the description of the payment kind are shown or hidden
    // together.
    for (int c : {kDpag - 1, kDpag})
        m_lista->griglia->setColumnVisible(c, !m_raggruppata);
    m_lista->griglia->setFocus();
}

// Pairs label names with their text. The names have to match the elements of the built-in layout,
// where LBS_DATAELAB and LBS_IVA1 to LBS_IVA7 are created empty; m_colonne[0] belongs to LBS_IVA1.
std::vector<std::pair<QString, QString>> TFM_SSMOVXVRC::Etichette() const
{
    std::vector<std::pair<QString, QString>> v{{QStringLiteral("LBS_DATAELAB"), ME_DATA->text()}};
    for (int i = 0; i < 7; ++i)
        v.emplace_back(QStringLiteral("LBS_IVA%1").arg(i + 1), m_colonne[size_t(i)]);
    return v;
}

// The layout tests this value as REPORT.TAG=1 to show the group header and footer, so the 1 must
// stay the grouped case.
int TFM_SSMOVXVRC::Tag() const
{
    return m_raggruppata ? 1 : 0;
}

// Grouped, the rows print in the table's index: payment description, then
// number; else in movement order.
void TFM_SSMOVXVRC::Prepara_stampa(report::Report &)
{
    // The report's group breaks when DPAG changes, so grouped rows must arrive sorted by it; in
    // movement order one payment kind would come out as several groups, each with a partial total.
    Movxvrc().SetOrder(m_raggruppata ? 1 : 0);
}

// Moves to the first row of the order in force, so the index has to be chosen before this call, as
// Prepara_stampa does.
std::unique_ptr<report::Pipeline> TFM_SSMOVXVRC::Pipeline_righe()
{
    Movxvrc().GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), Movxvrc());
}

std::unique_ptr<report::Pipeline> TFM_SSMOVXVRC::Pipeline_designer()
{
    return Pipeline_righe();
}

// Undoes the order chosen by Prepara_stampa, so a grouped print does not leave the work table on
// its payment index.
void TFM_SSMOVXVRC::Fine_stampa()
{
    Movxvrc().SetOrder(0);
    Movxvrc().GoTop();
}

// Returns true for a key that has been dealt with here; the others go on to the base class.
bool TFM_SSMOVXVRC::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter in the date completes it and stays there.
    if (w == ME_DATA && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // An empty date is left alone; otherwise the text typed is replaced by what Completa_data
        // returns. Either way the key is consumed.
        if (!ME_DATA->isEmptyDate())
            ME_DATA->setDateText(Completa_data(ME_DATA->dateText()));
        return true;
    }
    // The focus may be on a child of the causal grid, hence the ancestor test. The grid gets the
    // key first, and if it declines, the base class still sees it.
    if ((w == causali->DBG_CAU || causali->DBG_CAU->isAncestorOf(w)) && causali->DBG_CAUKeyDown(e))
        return true;
    return Lista_stampa::inputKeyDown(w, e);
}

} // namespace vorn
