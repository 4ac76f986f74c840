/*
 * Lets the operator select customer orders and shows them in a grid, with the article lines and
 * down payments of the order in focus, and prints the same selection. The constructor builds
 * fields, grids and pages over Ordini_numero; Esegui then runs the query composed by Istruzione
 * from those fields. Focusing an order calls Righe_dettaglio, which reads its lines, stars those
 * with a note and loads the down payments through Carica_acconti. In print, Pipeline_stampa moves
 * the down payments along with the orders. Screen and print share the tables in m_t, so a scope
 * set on ORDACCC has to be cleared before anything else reads it.
 */
#include "reports/per_numero/u_ssordcnum.h"

#include "reports/comune/conferma_arrivato.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSORDCNUM *FM_SSORDCNUM = nullptr;

namespace {

// The same condition in two syntaxes, both handed to Cerca_causale. The SQL one needs single
// quotes, because in standard SQL double quotes enclose an identifier and not a string. A change
// to one must be made to the other too.
const char *const kCausali_ordine = "UPPER(TIPO)=\"O\"";
const char *const kCausali_ordine_sql = "UPPER(TIPO)='O'";
// An arrived line still to deliver.
const QColor kColore_arrivato(0xDF, 0xDD, 0xF9);

} // namespace

// The tables belong to the form and live as long as it does. Methods of the base class receive
// pointers or references to them, so none may be replaced while the form exists.
struct TFM_SSORDCNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, clienti{QStringLiteral("CLIENTI")},
        condpag{QStringLiteral("CONDPAG")}, ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")},
        ordnotc{QStringLiteral("ORDNOTC")}, ordaccc{QStringLiteral("ORDACCC")}, causamag{QStringLiteral("CAUSAMAG")},
        agenti{QStringLiteral("AGENTI")}, trasferte{QStringLiteral("TRU_TRAS")};
};

// The base is built before m_t exists, so its constructor gets only names and options. The tables
// are handed over in the body, starting with Tabelle_lista.
TFM_SSORDCNUM::TFM_SSORDCNUM(QWidget *owner)
    : Ordini_numero(owner, {.nome = QStringLiteral("FM_SSORDCNUM"),
                            .soggetti = QStringLiteral("Clienti"),
                            .lettera = QLatin1Char('C'),
                            .pagina = QStringLiteral("F5 - Lista Ordini"),
                            .file_anno = {QStringLiteral("ORDCLI.DBF"), QStringLiteral("ORDMOVC.DBF"),
                                          QStringLiteral("ORDACCC.DBF"), QStringLiteral("ORDNOTC.DBF"),
                                          QStringLiteral("CLIENTI.DBF"), QStringLiteral("CONDPAG.DBF"),
                                          QStringLiteral("CAUSAMAG.DBF"), QStringLiteral("ARTICOLI.DBF")},
                            .documento = Lista_documenti::OrdiniClienti,
                            .interno = &TFM_SSORDCNUM::Layout_interno,
                            .invito = QStringLiteral("Trascina le colonne con la freccia per raggruppare gli ordini"),
                            .anno = false,
                            .causali = false}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle_lista(m_t->ordcli, m_t->causamag, &m_t->condpag);
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuova"));
    Controlli_dopo_invio();
    Campi_sigla_stato({QStringLiteral("Tutti"), QStringLiteral("Inserito"), QStringLiteral("Parzialmente evaso"),
                       QStringLiteral("Inserito e parzialmente evaso"), QStringLiteral("Evaso")});
    Campi_date(ME_DATACONINI, ME_DATACONFIN, "ME_DATACONINI", "ME_DATACONFIN", QStringLiteral("Data consegna iniziale"),
               QStringLiteral("Data consegna finale"));
    Campi_cliente(&m_t->clienti);
    Campi_agente(&m_t->agenti, false, QStringLiteral("Agente ordine"));
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    BTR_CAUSALE = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    // The button stays out of the focus chain, so a click leaves the focus in the code field and
    // does not by itself set off the exit check, which could open the same search a first time.
    BTR_CAUSALE->setFocusPolicy(Qt::NoFocus);
    LB_D_CAUSA = Descrizione("LB_D_CAUSA");
    QObject::connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSA});
    Campo_commessa();
    BTR_COMMESSA->setToolTip(QStringLiteral("Ricerca la commessa"));
    AE_NUMTRA = Numero("AE_NUMTRA", 6);
    BTR_NUMTRA = Pulsante_ricerca("BTR_NUMTRA", QStringLiteral("Ricerca le trasferte"), [this] { BTR_NUMTRAClick(); });
    Riga(QStringLiteral("Numero trasferta"), {AE_NUMTRA, BTR_NUMTRA});
    Campi_lista_ordini(QStringLiteral("Cliente"), {QStringLiteral("Data Consegna")});
    // Replaces the entries already in the combo. Their position is the print type returned by Tag:
    // 0 summary, 1 articles, 2 down payments, 3 both. Dettaglio_aperto and Prepara_stampa test
    // these numbers, so a new entry goes at the end or those tests change with it.
    CB_TIPOLISTA->clear();
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettaglio articoli"),
                            QStringLiteral("Dettaglio acconti"), QStringLiteral("Dettaglio articoli e acconti")});

    const QString g = QStringLiteral("DBG_LIS");
    // The banda argument is a position in the bande vector below, counted from 0: 3 puts a column
    // under TOTALE, 10 under the last band. A band inserted in the middle shifts the columns of
    // those after it. Titles go through fromUtf8 because some hold accents or the degree sign.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    const char *const totale = "@ZE 9.999.999.999,99";
    std::vector<ui::GridColumn> lis = Colonne_testa(g);
    for (ui::GridColumn c : {col("CODCAUSA", "codice", 1, 'N', 45, "@ZE 999"),
                             col("CAUSALE", "descrizione", 1, 'C', 180), col("MMCC", "mc", 2, 'N', 40, "@ZE 9999"),
                             col("SSSS", "ss", 2, 'N', 40, "@ZE 9999"), col("RAG_SOC", "ragione sociale", 2, 'C', 220)})
        lis.push_back(std::move(c));
    // The columns are appended in sequence, so the general totals come between the customer and
    // the commission, all of them in band 3.
    Colonne_totali(lis, g, 3);
    for (ui::GridColumn c :
         {col("TPROV", "provvigione", 3, 'N', 90, totale),
          col("TACC", "normali", 4, 'N', 90, totale),
          col("TACCFAT", "fatturati", 4, 'N', 90, totale),
          col("TACCUTI", "fatturati e scalati", 4, 'N', 110, totale),
          col("TACCDIF", "fatturati da scalare", 4, 'N', 110, totale),
          col("PAGAMENTO", "codice", 5, 'N', 45, "@ZE 999"),
          col("DESCCOND", "descrizione", 5, 'C', 180),
          Colonna_senza_zeri(g, "SCONTO1", QStringLiteral("1"), 6, 45, QStringLiteral("@ZE 99,99")),
          Colonna_senza_zeri(g, "SCONTO2", QStringLiteral("2"), 6, 45, QStringLiteral("@ZE 99,99")),
          Colonna_senza_zeri(g, "SCONTOPAG", QStringLiteral("pagam."), 6, 50, QStringLiteral("@ZE 99,99")),
          col("CODAGE", "codice", 7, 'N', 45, "@ZE 9999"),
          col("NOMINATIVO", "nominativo", 7, 'C', 160),
          Colonna_senza_zeri(g, "PROVAGE", QStringLiteral("% provv."), 7, 55, QStringLiteral("@ZE 99,99")),
          col("DESTI_CONS", "nominativo", 8, 'C', 160),
          col("INDIR_CONS", "indirizzo", 8, 'C', 160),
          col("CAPLO_CONS", "cap, località e provincia", 8, 'C', 180),
          col("DATACON", "prevista", 9, 'D', 80),
          col("DATAULT", "ultima", 9, 'D', 80),
          col("NUMTRA", "n° trasferta", 10, 'N', 70, "@ZE 999999"),
          col("NOTE", "Note", 10, 'C', 160),
          col("COMMESSA", "commessa", 10, 'N', 70, "@ZE 9999999"),
          col("SELARTICO", "selartico", 10, 'C', 10),
          col("LISTINO", "listino", 10, 'N', 10),
          col("NUMRFOR", "numrfor", 10, 'N', 10),
          col("DATRFOR", "datrfor", 10, 'D', 10),
          col("ROWID", "rowid", 10, 'C', 10)})
        lis.push_back(std::move(c));
    // SELARTICO is of little use to the operator, but Righe_dettaglio looks it up through its
    // column to decide on the frame number, so it has to stay in the list.
    Piedi_e_gruppi(lis,
                   {QStringLiteral("TGEN"), QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TMER"),
                    QStringLiteral("TSCO"), QStringLiteral("TSPE"), QStringLiteral("TNET"), QStringLiteral("TPROV"),
                    QStringLiteral("TACC"), QStringLiteral("TACCFAT"), QStringLiteral("TACCUTI"),
                    QStringLiteral("TACCDIF")},
                   {QStringLiteral("DATA"), QStringLiteral("STATOORDINE"), QStringLiteral("CODCAUSA"),
                    QStringLiteral("RAG_SOC"), QStringLiteral("DESCCOND"), QStringLiteral("NOMINATIVO"),
                    QStringLiteral("DATACON"), QStringLiteral("COMMESSA")},
                   {QStringLiteral("SELARTICO"), QStringLiteral("LISTINO"), QStringLiteral("NUMRFOR"),
                    QStringLiteral("DATRFOR"), QStringLiteral("ROWID")});
    std::vector<ui::GridBand> bande{
        {QStringLiteral(" Lista ORDINI")}, {QStringLiteral("CAUSALE")},  {QStringLiteral("CLIENTE")},
        {QStringLiteral("TOTALE")},        {QStringLiteral("ACCONTI")},  {QStringLiteral("PAGAMENTO")},
        {QStringLiteral("% SCONTO")},      {QStringLiteral("AGENTE")},   {QStringLiteral("DESTINATARIO")},
        {QStringLiteral("DATA CONSEGNA")}, {QStringLiteral("ATRI DATI")}};

    const QString d = QStringLiteral("DBG_ORD");
    auto riga = [&d](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                     const char *picture = "") {
        return Colonna_lista(d, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    // The three extra columns are blank or marked according to the line: TELAIO is shown or hidden
    // order by order, ARRIVATO is changed with a click or Enter, and NOTA gets its star in
    // Righe_dettaglio.
    std::vector<ui::GridColumn> det = Colonne_righe(
        d, {riga("TELAIO", "Telaio", 1, 'C', 140), riga("ARRIVATO", "A", 1, 'C', 24), riga("NOTA", "Note", 1, 'C', 36)},
        QStringLiteral("Listino"), 50);
    det.push_back(Colonna_senza_zeri(d, "PROVV", QStringLiteral("Provvigione"), 7, 70, QStringLiteral("@ZE 99,99")));
    det.push_back(riga("NLOTTO", "N° Lotto", 8, 'C', 80));
    det.push_back(riga("LOTTO", "Lotto ordine", 8, 'N', 75, "@ZE 999999"));
    // The line number within the order, kept out of sight. Together with the order's number and
    // date it is the key of the note, and it also goes into the request that changes the arrived
    // mark. The next statement hides the last column pushed, so nothing may come between the two.
    det.push_back(riga("DETTAGLIO", "dettaglio", 8, 'N', 10));
    det.back().visible = false;
    // These columns are picked by position and not by name: if Colonne_righe changes the order of
    // its columns, the centring falls on others.
    det[0].alignment = det[4].alignment = det[5].alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (ui::GridColumn &c : det) {
        // The rule is set on every column, so the whole row takes the colour. With mark S, 10
        // ordered and 4 delivered the line is coloured; at 10 delivered the comparison fails and
        // the empty QColor leaves the row as it is.
        c.rowColor = [](const ui::GridRow &r) {
            return r.value(QStringLiteral("ARRIVATO")).toString().trimmed().toUpper() == u"S" &&
                           r.value(QStringLiteral("QTAORD")).toDouble() > r.value(QStringLiteral("QTACONS")).toDouble()
                       ? kColore_arrivato
                       : QColor();
        };
    }
    // The column and band vectors are moved into the two lists and are not to be used afterwards.
    // The connections below go through Lista() and Dettaglio(), so they have to follow this call.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(
                        Pagina_griglie(), d, std::move(det),
                        Bande_righe(QStringLiteral("Codici di magazzino"), {{QStringLiteral("%")}, {QString()}})));
    ui::DataGrid *ord = Dettaglio()->griglia;
    // A click on the mark column asks to change it. Any other click goes to Mostra_nota, which
    // itself ignores every column but NOTA.
    QObject::connect(ord, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == Dettaglio()->Colonna(QStringLiteral("ARRIVATO")))
            Cambia_arrivato(i);
        else
            Mostra_nota(i);
    });

    // The down payments of the order in focus.
    QVBoxLayout *v = Pagina("dxTS_ACCONTI", QStringLiteral("F7 - Acconti"));
    // Pagina returns the layout; the page is the widget the layout is installed on. It is kept
    // because the tab handler and Mostra_acconti recognise the page by this pointer.
    dxTS_ACCONTI = v->parentWidget();
    auto *testa = new QHBoxLayout;
    testa->addWidget(new QLabel(QStringLiteral("ORDINE N°"), dxTS_ACCONTI));
    LB_D_NUMERO_1 = new QLabel(dxTS_ACCONTI);
    LB_D_NUMERO_1->setObjectName(QStringLiteral("LB_D_NUMERO_1"));
    testa->addWidget(LB_D_NUMERO_1, 1);
    v->addLayout(testa);
    const QString a = QStringLiteral("DBG_ACC");
    const QString importo = QStringLiteral("@ZE 999.999.999.999,99");
    auto acc = [&a, &importo](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(a, campo, QString::fromUtf8(titolo), banda, tipo, larghezza,
                             tipo == 'N' ? importo : QString());
    };
    // The order matters: Carica_acconti fills the values by position, and the code below uses
    // fixed indexes for the number format, the footers and the hidden columns. A column added in
    // the middle means updating all of them.
    std::vector<ui::GridColumn> colonne_acc{acc("NOTE", "Note", 0, 'C', 220),
                                            acc("DATAINC", "Data incasso", 0, 'D', 85),
                                            acc("IMPORTO", "Importo", 0, 'N', 100),
                                            acc("CONTABILIZ", "Contabilizzato", 0, 'N', 100),
                                            acc("FATTURATO", "Fatturato", 0, 'N', 100),
                                            acc("IMPUTI", "Utilizzato", 0, 'N', 100),
                                            acc("RIMANENZA", "Rimanenza", 0, 'N', 100),
                                            acc("NUMREG", "numero", 1, 'N', 60),
                                            acc("DATAREG", "data", 1, 'D', 85),
                                            acc("T_NORMALE", "normali", 1, 'N', 10),
                                            acc("T_CONTAB", "contabilizzati", 1, 'N', 10),
                                            acc("T_FATTURATO", "fatturati", 1, 'N', 10),
                                            acc("T_SCALATO", "scalati", 1, 'N', 10)};
    // Column 7 is NUMREG. As a numeric column it took the picture for amounts, which would show
    // 125 as 125,00; this text function shows it as a whole number, and zero as an empty cell.
    colonne_acc[7].getText = [](const QVariant &x) {
        return Formatta_picture(x.toDouble(), {.picture = QStringLiteral("@ZE 999999")}).trimmed();
    };
    // The footers: the totals of the kinds (hidden columns), each row
    // counted once, by its first kind of invoiced, posted, normal.
    const struct
    {
        // Position of the visible column in colonne_acc that carries the footer.
        int colonna;
        // Hidden columns the footer is computed from: one gives its sum, two give the first sum
        // less the second.
        QStringList campi;
        // Chooses between the two footer colours: true for the sum colour, false for the ratio
        // colour.
        bool verde;
    } piedi[] = {{2, {QStringLiteral("T_NORMALE")}, true},
                 {3, {QStringLiteral("T_CONTAB")}, true},
                 {4, {QStringLiteral("T_FATTURATO")}, false},
                 {5, {QStringLiteral("T_SCALATO")}, false},
                 {6, {QStringLiteral("T_FATTURATO"), QStringLiteral("T_SCALATO")}, false}};
    for (const auto &p : piedi) {
        ui::GridColumn &c = colonne_acc[size_t(p.colonna)];
        c.footerSummary = ui::Summary::Computed;
        c.summaryFields = p.campi;
        // The footer adds up the hidden columns and not the one it stands under. With invoiced
        // payments of 1000 and 400, of which 300 and 100 used, the sums are 1400 and 400, and the
        // footer of the remainder shows 1000. An amount used on a payment not invoiced appears in
        // its cell but stays out of the total.
        c.summaryFromFieldSums = [](const std::vector<double> &s) {
            return QVariant(s.size() == 2 ? Arrotonda(2, s[0] - s[1]) : Arrotonda(2, s[0]));
        };
        c.summaryText = [](double x) { return Testo_somma(x); };
        c.footerColor = p.verde ? Colore_piede_somma() : Colore_piede_rapporto();
        c.footerBold = true;
    }
    // From position 9 on there are just the T_ columns that feed the footers, so they must remain
    // the last ones.
    for (size_t i = 9; i < colonne_acc.size(); ++i)
        colonne_acc[i].visible = false;
    m_acconti = std::make_unique<Lista_selezione>(
        dxTS_ACCONTI, a, std::move(colonne_acc),
        std::vector<ui::GridBand>{{QStringLiteral("  Dettaglio Acconti     -  F5 per ritornare alla lista ordini")},
                                  {QStringLiteral("Registrazione")}});
    m_acconti->griglia->setGroupPanelVisible(false);
    v->addWidget(m_acconti->griglia, 1);
    // The down payments of an order are loaded by Righe_dettaglio. When the focus lands where
    // there is no order, such as a group heading, they are emptied here; otherwise those of the
    // previous order would stay on the page.
    QObject::connect(Lista()->griglia->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (Risultato() && !Riga_focalizzata())
            Carica_acconti(nullptr);
    });
    // Moving between pages also moves the focus to the grid shown, because inputKeyDown decides
    // what F5, F7 and Enter do from the grid that receives them. Print and Excel are hidden while
    // the down payments are in front. Without a result there is nothing to switch.
    QObject::connect(DX_DOCUMENTO, &QTabWidget::currentChanged, this, [this](int) {
        if (!Risultato())
            return;
        const bool acconti = DX_DOCUMENTO->currentWidget() == dxTS_ACCONTI;
        Mostra_comando(TB_PRINT, !acconti);
        Mostra_comando(TB_EXCEL, !acconti);
        if (acconti)
            m_acconti->griglia->setFocus();
        else if (Lista()->griglia->isEnabled())
            Lista()->griglia->setFocus();
    });

    Costruisci_statistica();
    Stampa_righe_ordine(m_t->ordmovc, QStringLiteral("ORDMOVC"), m_t->clienti, QStringLiteral("CLIENTI"),
                        m_t->articoli);
    resize(1000, 700);
}

// Defined here and not in the class, because destroying m_t requires the complete Tabelle type.
// The global pointer is cleared only if it still refers to this form, so that a newer instance
// registered there is left alone.
TFM_SSORDCNUM::~TFM_SSORDCNUM()
{
    if (FM_SSORDCNUM == this)
        FM_SSORDCNUM = nullptr;
}

// TRU_TRAS is not in this list: formShow passes it to Apri_ordini separately. The pointers refer
// to members of m_t and are valid while the form exists.
std::vector<Tabella *> TFM_SSORDCNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.clienti, &t.condpag, &t.ordcli, &t.ordmovc, &t.ordnotc, &t.ordaccc, &t.causamag, &t.agenti};
}

// If the tables can't be opened, it returns false before touching the fields. The statistics
// options are read before Azzera_variabili, which shows or hides the statistics button by
// m_statistica_attiva.
bool TFM_SSORDCNUM::formShow()
{
    if (!Apri_ordini(m_t->trasferte))
        return false;
    Leggi_opzioni_statistica();
    Azzera_variabili();
    return true;
}

// m_causale has to be zeroed together with the fields: Istruzione filters on it and not on the
// text, so an old value would go on limiting the list with the field empty. The checks on the
// pointers allow a call when the down payments grid or the statistics have not been created.
void TFM_SSORDCNUM::Azzera_variabili()
{
    m_causale = 0;
    if (m_acconti)
        Carica_acconti(nullptr);
    if (m_statistica)
        m_statistica->Svuota();
    Ordini_numero::Azzera_variabili();
    Mostra_comando(TB_STATISTICA, m_statistica_attiva);
}

// The statistics page is taken away only when the run gives a result; otherwise the tabs stay as
// they were.
void TFM_SSORDCNUM::Esegui()
{
    Ordini_numero::Esegui();
    if (Risultato())
        Togli_pagina(dxTS_STATISTICA);
}

void TFM_SSORDCNUM::Togli_pagina(QWidget *pagina)
{
    // removeTab takes the page off the tabs without destroying it, so it can be put back later. A
    // page not among the tabs gives -1 and is merely hidden, so calling this twice does no harm.
    if (const int i = DX_DOCUMENTO->indexOf(pagina); i >= 0)
        DX_DOCUMENTO->removeTab(i);
    pagina->hide();
}

void TFM_SSORDCNUM::Uscita_campo(QWidget *w, bool cambiato)
{
    // These two fields ignore cambiato: the causal compares its code with m_causale, while the
    // transfer number is looked up at every exit.
    if (w == AE_CODCAUSA)
        Uscita_causale();
    else if (w == AE_NUMTRA)
        Uscita_trasferta();
    else
        Ordini_numero::Uscita_campo(w, cambiato);
}

// m_causale holds the last code accepted. If 12 was accepted, leaving the field with 12 still in
// it searches nothing; typing an unknown 15 sets m_causale to 0 and opens the list. A value below
// 1 removes the filter, the text and the description together.
void TFM_SSORDCNUM::Uscita_causale()
{
    const int codice = Stringa_in_intero(AE_CODCAUSA->text());
    if (codice < 1) {
        AE_CODCAUSA->clear();
        LB_D_CAUSA->clear();
        m_causale = 0;
        return;
    }
    if (codice == m_causale)
        return;
    QString descrizione;
    const int r = Cerca_causale(codice, descrizione, false, &m_t->causamag, QString::fromLatin1(kCausali_ordine),
                                QString::fromLatin1(kCausali_ordine_sql));
    m_causale = r > 0 ? codice : 0;
    // A causal that exists but has a blank description also opens the list, and the choice made
    // there replaces the value just set.
    if (r > 0 && !descrizione.trimmed().isEmpty())
        LB_D_CAUSA->setText(descrizione.trimmed());
    else
        BTR_CAUSALEClick();
}

void TFM_SSORDCNUM::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r = Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true, &m_t->causamag,
                                QString::fromLatin1(kCausali_ordine), QString::fromLatin1(kCausali_ordine_sql));
    // Here the result is the code chosen, whereas Uscita_causale only looks at its sign. With no
    // choice the code, the description and m_causale are all emptied, so the screen never shows a
    // causal the query would not use.
    m_causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(r > 0 ? QString::number(r) : QString());
    LB_D_CAUSA->setText(r > 0 ? descrizione.trimmed() : QString());
    AE_CODCAUSA->setFocus();
}

int TFM_SSORDCNUM::Lista_clienti(Tabella &t)
{
    return Apri_lista_clienti(t, QString(), 0, 2, 0);
}

// Zero or an empty field means no filter and needs no check. A number that isn't found opens the
// list. The customer codes filled in by the search are not used.
void TFM_SSORDCNUM::Uscita_trasferta()
{
    const int numero = Stringa_in_intero(AE_NUMTRA->text());
    if (numero <= 0)
        return;
    int mmcc = 0, ssss = 0;
    if (Trova_numero_clifor(numero, mmcc, ssss, m_t->trasferte, true) <= 0)
        BTR_NUMTRAClick();
}

void TFM_SSORDCNUM::BTR_NUMTRAClick()
{
    Tabella &t = m_t->trasferte;
    const int r = Apri_lista_trasferte(t, &m_t->clienti, 1, true, QString(), QString());
    // The list returns a record number and not a transfer number: the table is moved to that
    // record and NUMERO is read from it. Without a choice the field is emptied, so a number that
    // was not found does not remain as a filter.
    if (r > 0) {
        t.Go(uint32_t(r));
        AE_NUMTRA->setText(QString::number(t.GetInteger("NUMERO")));
    } else {
        AE_NUMTRA->clear();
    }
    AE_NUMTRA->setFocus();
}

// The joins are all LEFT, so an order whose customer, agent, causal or payment is missing from its
// table is still listed, with those columns empty. TACCDIF is what is left to deduct: 1000
// invoiced and 400 used give 600.
void TFM_SSORDCNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    sql = QStringLiteral("SELECT O.*,O.ROWID AS ROWID,(O.TACCFAT-O.TACCUTI) AS TACCDIF,"
                         "CM.[DESC] AS CAUSALE,CM.SELARTICO AS SELARTICO,UPPER(K.RAG_SOC) AS RAG_SOC,"
                         "AG.NOMINATIVO AS NOMINATIVO,") +
          Stato_ordine_sql(QStringLiteral("O")) + QStringLiteral(",CP.PAGAMENTO AS DESCCOND FROM ") +
          Tabella_sql(QStringLiteral("ORDCLI")) + QStringLiteral(" O LEFT JOIN ") +
          // Any causal of the order's, whatever its kind.
          Tabella_sql(QStringLiteral("CAUSAMAG")) + QStringLiteral(" CM ON O.CODCAUSA=CM.CODICE LEFT JOIN ") +
          Tabella_sql(QStringLiteral("CLIENTI")) + QStringLiteral(" K ON O.MMCC=K.MMCC AND O.SSSS=K.SSSS LEFT JOIN ") +
          Tabella_sql(QStringLiteral("AGENTI")) + QStringLiteral(" AG ON O.CODAGE=AG.CODICE LEFT JOIN ") +
          Pagamenti_sql() + QStringLiteral(" CP ON O.PAGAMENTO=CP.CODICE ");
    // The conditions add their values to p as they are written, so p.Valori() is read at the end,
    // once all of them are in. The order clause has to follow the WHERE.
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("O.NUMERO IS NOT NULL"));
    Condizioni_ordini(c, QStringLiteral("O"), QStringLiteral("%1='I' OR %1='P'"));
    // The code checked by Uscita_causale or picked from the list, not the text in the field.
    // Etichette makes the same test, so the printed heading names a causal only when the query
    // filters on it.
    if (m_causale > 0)
        c.Uguale_intero(QStringLiteral("O.CODCAUSA"), m_causale);
    if (Agente() > 0)
        c.Uguale_intero(QStringLiteral("O.CODAGE"), Agente());
    if (const int t = Stringa_in_intero(AE_NUMTRA->text()); t > 0)
        c.Uguale_intero(QStringLiteral("O.NUMTRA"), t);
    sql += c.Where();
    sql += Ordinamento_ordini(false);
    valori = p.Valori();
}

// Returns the lines of one order for the lower grid and brings the down payments into step with
// it. An error on the notes is shown, but the lines are still returned, with stars only on those
// reached before it.
std::vector<ui::RowsetModel::Row> TFM_SSORDCNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    // The frame column only for the causals that admit vehicles.
    const QString selartico =
        riga.values[size_t(Lista()->Colonna(QStringLiteral("SELARTICO")))].toString().trimmed().toUpper();
    const bool telaio = selartico == u"E" || selartico == u"M" || selartico == u"EM";
    // Visibility belongs to the grid and not to the row, so it is set again for every order, in
    // both directions. An order without a causal has an empty SELARTICO and hides the column.
    Dettaglio()->Modifica_colonna(Dettaglio()->Colonna(QStringLiteral("TELAIO")),
                                  [telaio](ui::GridColumn &c) { c.visible = telaio; });
    std::vector<ui::RowsetModel::Row> righe = Righe_ordine(m_t->ordmovc, riga);
    const int numero = Numero_riga(riga);
    const QDate data = Data_riga(riga);
    Metti_residui(righe);
    const size_t nota = size_t(Dettaglio()->Colonna(QStringLiteral("NOTA"))),
                 dettaglio = size_t(Dettaglio()->Colonna(QStringLiteral("DETTAGLIO")));
    Tabella &note = m_t->ordnotc;
    try {
        note.Refresh();
        note.SetOrder(1);
        for (ui::RowsetModel::Row &r : righe) {
            const int det = r.values[dettaglio].toInt();
            // The key is that of the order followed by the line number padded with spaces to 4
            // places. Number, date and line are then compared with the record found, so that a
            // record reached on a near key does not put a star on the wrong line.
            const bool con_nota = note.Seek(Chiave_ordine(numero, data) + Numero_con_spazi(det, 4)) &&
                                  note.GetLong("NUMERO") == numero && note.GetDate("DATA") == data &&
                                  note.GetLong("DETTAGLIO") == det;
            r.values[nota] = con_nota ? QStringLiteral("*") : QString();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Outside the try block, so the down payments follow the order even if reading the notes
    // failed.
    Carica_acconti(&riga);
    return righe;
}

// Fills the down payments page for one order, or empties it along with its heading when riga is
// null. After a read error the rows collected up to then are still shown.
void TFM_SSORDCNUM::Carica_acconti(const ui::RowsetModel::Row *riga)
{
    if (!riga) {
        m_acconti->Svuota();
        LB_D_NUMERO_1->clear();
        return;
    }
    const int numero = Numero_riga(*riga);
    const QDate data = Data_riga(*riga);
    LB_D_NUMERO_1->setText(QString::number(numero) + QStringLiteral(" del ") + Data_testo(data));
    std::vector<ui::RowsetModel::Row> righe;
    Tabella &t = m_t->ordaccc;
    try {
        t.Refresh();
        t.SetOrder(1);
        const QString chiave = Chiave_ordine(numero, data);
        // The same key at both ends limits the table to the records of this order, so the loop
        // needs no comparison of its own. It works on order 1, set just before.
        t.SetScope(chiave, chiave);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            const double importo = t.GetDouble("IMPORTO"), imputi = t.GetDouble("IMPUTI");
            const bool contabile = t.GetLong("STATUS") == 1, fatturato = t.GetLong("FATTURATO") == 1;
            const QVariant nulla;
            // A null value leaves the cell empty instead of showing zero. A payment of 500 both
            // posted and invoiced, with 200 used, shows 500 under both headings and a remainder of
            // 300, but the last four values count it only as 500 invoiced and 200 deducted, so the
            // footers don't take it twice.
            righe.push_back(
                {.recno = t.RecNo(),
                 .values = {t.GetTrimString("NOTE"), t.GetDate("DATAINC"),
                            contabile || fatturato ? nulla : QVariant(importo),
                            contabile ? QVariant(Arrotonda(2, importo)) : nulla,
                            fatturato ? QVariant(Arrotonda(2, importo)) : nulla, imputi,
                            fatturato ? QVariant(Arrotonda(2, importo - imputi)) : nulla, double(t.GetLong("NUMREG")),
                            t.GetDate("DATAREG"),
                            // The kinds the footers add up, invoiced first.
                            !fatturato && !contabile ? Arrotonda(2, importo) : 0.0,
                            !fatturato && contabile ? Arrotonda(2, importo) : 0.0,
                            fatturato ? Arrotonda(2, importo) : 0.0, fatturato ? Arrotonda(2, imputi) : 0.0}});
        }
        t.ClearScope();
    } catch (const TableError &e) {
        // The scope is removed on the error path too, and before the message: left in place, it
        // would hide the other orders' payments from the next reading.
        t.ClearScope();
        Mostra_errore_tabella(e);
    }
    m_acconti->Carica(std::move(righe));
}

// Changes the arrived mark of one line after asking the operator, then brings the grid into line
// with the table without reading the order again.
void TFM_SSORDCNUM::Cambia_arrivato(const QModelIndex &i)
{
    const ui::RowsetModel::Row *ordine = Riga_focalizzata();
    if (!i.isValid() || !ordine || !Dettaglio()->griglia->isEnabled())
        return;
    // Reads the other cells on the clicked row by column name. ValueRole gives the value itself
    // and not the text formatted for display.
    auto valore = [&](const char *f) {
        return i.siblingAtColumn(Dettaglio()->Colonna(QLatin1String(f))).data(ui::ValueRole);
    };
    const QString tipo = valore("TIPO").toString().trimmed().toUpper();
    const QString articolo = valore("ARTICOLO").toString().trimmed().toUpper();
    const QString arrivato = valore("ARRIVATO").toString().trimmed().toUpper();
    const uint32_t record = Dettaglio()->griglia->gridModel()->recNoAt(i);
    // The mark can be changed only on lines of type A, or of type V with article .2, that still
    // have something to deliver. A line of type A with residue 0 is left alone, and so is a row
    // without a record number.
    if (!(tipo == u"A" || (tipo == u"V" && articolo == u".2")) || valore("RESIDUO").toDouble() <= 0 || record == 0)
        return;
    if (!Conferma_arrivato(arrivato))
        return;
    // Besides the record number, the request carries the order's number and date, the line and the
    // mark the operator was looking at, so the line is identified by more than its position in the
    // table.
    const Richiesta_arrivato r{.record = record,
                               .numero = Numero_riga(*ordine),
                               .dettaglio = int(valore("DETTAGLIO").toDouble()),
                               .data = Data_riga(*ordine),
                               .mostrato = arrivato};
    const Risultato_segno esito = Segna_arrivato(m_t->ordmovc, r);
    // Both accepted outcomes refresh the row, and with the value returned, not the one the
    // operator asked for. After any other outcome the grid stays as it was.
    if (esito.esito != Esito_segno::Scritto && esito.esito != Esito_segno::Cambiato)
        return;
    // The row shows what the line holds now.
    ui::RowsetModel &righe = Dettaglio()->Righe();
    const int col = Dettaglio()->Colonna(QStringLiteral("ARRIVATO"));
    // The index received belongs to the grid's model, whose rows need not match those of the
    // rowset underneath, so the row is found again by record number.
    for (int n = 0; n < righe.rowCount(); ++n)
        if (righe.row(n).recno == record) {
            righe.setData(righe.index(n, col), esito.valore, Qt::EditRole);
            break;
        }
    auto *g = Dettaglio()->griglia->gridModel();
    // Only one cell has changed, but the row colour depends on it in every column, so the whole
    // row is announced as changed.
    emit g->dataChanged(i.siblingAtColumn(0), i.siblingAtColumn(g->columnCount() - 1));
}

// Reads the note from the table at the moment of the click, so it shows the current text even if
// it was edited after the lines were loaded. The star only says that the record exists: if its
// text is blank, no message appears.
void TFM_SSORDCNUM::Mostra_nota(const QModelIndex &i)
{
    const ui::RowsetModel::Row *ordine = Riga_focalizzata();
    if (!i.isValid() || !ordine || i.column() != Dettaglio()->Colonna(QStringLiteral("NOTA")))
        return;
    const int numero = Numero_riga(*ordine);
    const QDate data = Data_riga(*ordine);
    const int det =
        int(i.siblingAtColumn(Dettaglio()->Colonna(QStringLiteral("DETTAGLIO"))).data(ui::ValueRole).toDouble());
    Tabella &n = m_t->ordnotc;
    try {
        n.Refresh();
        n.SetOrder(1);
        if (n.Seek(Chiave_ordine(numero, data) + Numero_con_spazi(det, 4)) && n.GetLong("NUMERO") == numero &&
            n.GetDate("DATA") == data && n.GetLong("DETTAGLIO") == det) {
            const QString testo = n.GetTrimString("NOTE");
            if (!testo.isEmpty())
                Mostra_messaggio(testo);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// Only changes page: hiding the commands and moving the focus are left to the handler of the tab
// change. Without a result it does nothing.
void TFM_SSORDCNUM::Mostra_acconti()
{
    if (Risultato())
        DX_DOCUMENTO->setCurrentWidget(dxTS_ACCONTI);
}

void TFM_SSORDCNUM::Mostra_lista()
{
    if (Risultato())
        DX_DOCUMENTO->setCurrentWidget(Pagina_griglie());
}

// Returning true stops the key here. F7 goes to the down payments from either grid; F5 comes back
// from the lines or the down payments, and Enter does so from the latter. F5 on the order list is
// not handled here and passes to the base class, as does every key before there is a result.
bool TFM_SSORDCNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (Lista() && Risultato()) {
        ui::DataGrid *lis = Lista()->griglia, *ord = Dettaglio()->griglia, *acc = m_acconti->griglia;
        if ((w == lis || w == ord) && e->key() == Qt::Key_F7) {
            Mostra_acconti();
            return true;
        }
        if ((w == ord && e->key() == Qt::Key_F5) || (w == acc && (invio || e->key() == Qt::Key_F5))) {
            Mostra_lista();
            return true;
        }
        // The keyboard counterpart of the click: Enter changes the mark only when the current cell
        // is in that column, otherwise it keeps the meaning given by the base class.
        if (w == ord && invio && ord->currentIndex().column() == Dettaglio()->Colonna(QStringLiteral("ARRIVATO"))) {
            Cambia_arrivato(ord->currentIndex());
            return true;
        }
    }
    return Ordini_numero::inputKeyDown(w, e);
}

// Builds the two heading lines of the print. The first gives all the ranges, even empty ones; the
// second names only the filters in use and closes with state and sort order, which are always
// there.
std::vector<std::pair<QString, QString>> TFM_SSORDCNUM::Etichette() const
{
    const auto testo = [](const QLineEdit *e) { return e->text(); };
    QString uno = QStringLiteral("Da Data : ") + testo(ME_DATAINI) + QStringLiteral(" a Data : ") + testo(ME_DATAFIN) +
                  QStringLiteral("      Da Numero : ") + testo(AE_NUMEROINI) + QStringLiteral(" a Numero : ") +
                  testo(AE_NUMEROFIN) + QStringLiteral("      Da Data Consegna : ") + testo(ME_DATACONINI) +
                  QStringLiteral(" a Data Consegna : ") + testo(ME_DATACONFIN);
    QString due;
    if (!ED_SIGLA->text().trimmed().isEmpty())
        due += QStringLiteral("Sigla : ") + ED_SIGLA->text() + QStringLiteral("    ");
    // A customer is identified by both codes, so it is named only when both are positive.
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (Agente() > 0)
        due += QStringLiteral("Agente : ") + AE_COD_AGE->text() + QLatin1Char('/') + LB_D_COD_AGE->text() +
               QStringLiteral("   ");
    if (m_causale > 0)
        due += QStringLiteral("Causale : ") + AE_CODCAUSA->text() + QLatin1Char('/') + LB_D_CAUSA->text() +
               QStringLiteral("    ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        due += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QLatin1Char('/') + LB_D_COMME->text() +
               QStringLiteral("   ");
    if (Stringa_in_intero(AE_NUMTRA->text()) > 0)
        due += QStringLiteral("N° Trasferta : ") + AE_NUMTRA->text() + QStringLiteral("   ");
    due += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   Tipo ordinamento : ") +
           CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTE1"), uno}, {QStringLiteral("LBS_INTE2"), due}};
}

int TFM_SSORDCNUM::Tag() const
{
    return CB_TIPOLISTA->currentIndex();
}

// Types 1 and 3 print the article lines. Type 2 also has a detail, the down payments, but that one
// is switched on in Prepara_stampa.
bool TFM_SSORDCNUM::Dettaglio_aperto() const
{
    const int t = Tag();
    return t == 1 || t == 3;
}

// Finds the down payments subreport by the name it has in the layout. Both properties are set in
// either case, so types 0 and 1 turn it off even if the layout has it on.
void TFM_SSORDCNUM::Prepara_stampa(report::Report &r)
{
    const int t = Tag();
    for (report::Element *e : r.elements(QStringLiteral("PSR_ORDACCC"), report::ElementKind::Subreport)) {
        e->visible = t == 2 || t == 3;
        e->expanded = e->visible;
    }
}

// Adds the down payments to the pipelines of the base class. The name PP_ORDACCC has to match the
// one used in the layout. The table is put on order 1 because the scope set below uses that key.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSORDCNUM::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p = Ordini_numero::Pipeline_stampa(righe);
    Tabella &acconti = m_t->ordaccc;
    acconti.Refresh();
    acconti.SetOrder(1);
    p.push_back(report::tablePipeline(QStringLiteral("PP_ORDACCC"), acconti));
    // The existing step is copied before being replaced, and the new one calls it first, so what
    // was already attached to each order still happens. Calling righe.traversal from inside the
    // new function would make it call itself.
    auto prima = righe.traversal;
    righe.traversal = [this, prima](report::Pipeline &x) {
        if (prima)
            prima(x);
        // For each order reached by the print, the table is limited to its payments and moved to
        // the first one. Without this the subreport would print payments of other orders. The
        // function holds the form's pointer, so the form must outlive the print.
        const QString k = Chiave_ordine(Righe());
        m_t->ordaccc.SetScope(k, k);
        m_t->ordaccc.GoTop();
    };
    return p;
}

// The last order printed leaves its scope on ORDACCC; it is removed here so that the table is
// whole again. The table may be closed by now, hence the check.
void TFM_SSORDCNUM::Fine_stampa()
{
    Ordini_numero::Fine_stampa();
    if (m_t->ordaccc.IsOpen())
        m_t->ordaccc.ClearScope();
}

// Static because the constructor passes its address to the base class before the form is complete.
// The field names must match the columns and aliases produced by Istruzione, such as DESCCOND and
// TACCDIF, and the PSR_ and PP_ names those used by the print methods.
QByteArray TFM_SSORDCNUM::Layout_interno()
{
    // The expressions repeat on paper the rules of the screen: the arrived mark appears only if
    // more was ordered than delivered, and the plain amount of a payment only if it is neither
    // posted nor invoiced. An invoiced payment of 500 with 200 used prints a remainder of 300; for
    // one not invoiced the value is 0, which the Z in the picture leaves blank. On article lines,
    // units SM, OM and IM print words in place of the amount. The totals at the end add up the
    // order fields, not the rows of the subreports.
    return Layout_ordini(
        QStringLiteral("LISTA ORDINI CLIENTI"),
        QStringLiteral(
            R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA_ORD,STATOORDINE,MMCC,SSSS,RAG_SOC,PAGAMENTO,DESCCOND,SCONTO1,SCONTO2,SCONTOPAG,TIMP,TIVA,TGEN,DATACON,TACC,TACCFAT,TACCDIF"/>
 <pipeline name="PP_ORDMOVC" fields="ARTICOLO,DESC,TELAIO,UM,IVA,QTAORD,QTACONS,NLOTTO,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST,PROVV,ARRIVATO"/>
 <pipeline name="PP_ORDACCC" fields="DATAINC,NOTE,IMPORTO,STATUS,FATTURATO,IMPUTI,NUMREG,DATAREG"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
        QStringLiteral(R"~(  <label name="LBS_SCONTI" x="14" y="5" w="12" h="4.5"><text>Sconti</text></label>
  <field name="DB_SCONTO1" x="27" y="5" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTO1" format="#0.00"/>
  <field name="DB_SCONTO2" x="38" y="5" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTO2" format="#0.00"/>
  <field name="DB_SCONTOPAG" x="49" y="5" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTOPAG" format="#0.00"/>
  <label name="LBS_CONSEGNA" x="64" y="5" w="18" h="4.5"><text>Consegna</text></label>
  <field name="DB_DATACON" x="83" y="5" w="19" h="4.5" pipeline="PP_STAMPA" field="DATACON"/>
  <label name="LBS_ACCONTI" x="145" y="5" w="20" h="4.5"><text>Acconti</text></label>
  <field name="DB_TACC" x="195" y="5" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="TACC" format="#,0.00"/>
  <field name="DB_TACCFAT" x="221" y="5" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TACCFAT" format="#,0.00"/>
  <field name="DB_TACCDIF" x="244" y="5" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="TACCDIF" format="#,0.00"/>
  <subreport name="PSR_ORDMOVC" x="10" y="10" w="260" h="0.5">
   <subreport-template pipeline="PP_ORDMOVC">
    <band kind="detail" height="5" stretch="1">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="32" h="4.5" pipeline="PP_ORDMOVC" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="33" y="0" w="45" h="4.5" pipeline="PP_ORDMOVC" field="DESC"/>
     <memo name="DB_M_TELAIO" x="33" y="4.5" w="70" h="4.5" pipeline="PP_ORDMOVC" field="TELAIO" visibleRule=".NOT. EMPTY(TRIM(PP_ORDMOVC.TELAIO))" textRule="&quot;Telaio : &quot; + TRIM(PP_ORDMOVC.TELAIO)"/>
     <field name="DB_M_NLOTTO" x="79" y="0" w="24" h="4.5" pipeline="PP_ORDMOVC" field="NLOTTO"/>
     <field name="DB_M_UM" x="104" y="0" w="8" h="4.5" pipeline="PP_ORDMOVC" field="UM"/>
     <field name="DB_M_IVA" x="113" y="0" w="8" h="4.5" pipeline="PP_ORDMOVC" field="IVA"/>
     <field name="DB_M_QTAORD" x="122" y="0" w="18" h="4.5" align="right" pipeline="PP_ORDMOVC" field="QTAORD" format="#0.###"/>
     <field name="DB_M_QTACONS" x="141" y="0" w="18" h="4.5" align="right" pipeline="PP_ORDMOVC" field="QTACONS" format="#0.###"/>
     <field name="DB_M_PREZZO" x="160" y="0" w="22" h="4.5" align="right" pipeline="PP_ORDMOVC" field="PREZZO" format="#,0.####"/>
     <field name="DB_M_IMPORTO" x="183" y="0" w="25" h="4.5" align="right" pipeline="PP_ORDMOVC" expression="IIF(UPPER(TRIM(PP_ORDMOVC.UM)) == &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(TRIM(PP_ORDMOVC.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_ORDMOVC.UM)) == &quot;IM&quot;, &quot;Omaggio&quot;, TRANSFORM(PP_ORDMOVC.IMPORTO, &quot;@E 9.999.999.999,99&quot;)))"/>
     <field name="DB_M_SCONTO1" x="209" y="0" w="10" h="4.5" align="right" pipeline="PP_ORDMOVC" field="SCONTO1" format="#0.##"/>
     <field name="DB_M_SCONTO2" x="220" y="0" w="10" h="4.5" align="right" pipeline="PP_ORDMOVC" field="SCONTO2" format="#0.##"/>
     <field name="DB_M_SCONTOLIST" x="231" y="0" w="10" h="4.5" align="right" pipeline="PP_ORDMOVC" field="SCONTOLIST" format="#0.##"/>
     <field name="DB_M_PROVV" x="242" y="0" w="10" h="4.5" align="right" pipeline="PP_ORDMOVC" field="PROVV" format="#0.##"/>
     <field name="DB_M_ARRIVATO" x="253" y="0" w="5" h="4.5" pipeline="PP_ORDMOVC" expression="IIF(PP_ORDMOVC.QTAORD &gt; PP_ORDMOVC.QTACONS, PP_ORDMOVC.ARRIVATO, &quot;&quot;)"/>
    </band>
   </subreport-template>
  </subreport>
  <subreport name="PSR_ORDACCC" x="10" y="10.5" w="260" h="0.5">
   <subreport-template pipeline="PP_ORDACCC">
    <band kind="detail" height="5">
     <field name="DB_A_DATAINC" x="0" y="0" w="19" h="4.5" pipeline="PP_ORDACCC" field="DATAINC"/>
     <field name="DB_A_NOTE" x="20" y="0" w="70" h="4.5" pipeline="PP_ORDACCC" field="NOTE"/>
     <field name="DB_A_IMPORTO" x="91" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDACCC" expression="IIF(PP_ORDACCC.STATUS = 1 .OR. PP_ORDACCC.FATTURATO = 1, &quot;&quot;, TRANSFORM(PP_ORDACCC.IMPORTO, &quot;@E 9.999.999.999,99&quot;))"/>
     <field name="DB_A_CONTAB" x="116" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDACCC" expression="IIF(PP_ORDACCC.STATUS = 0, &quot;&quot;, TRANSFORM(PP_ORDACCC.IMPORTO, &quot;@E 9.999.999.999,99&quot;))"/>
     <field name="DB_A_FATTURATO" x="141" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDACCC" expression="IIF(PP_ORDACCC.FATTURATO = 0, &quot;&quot;, TRANSFORM(PP_ORDACCC.IMPORTO, &quot;@E 9.999.999.999,99&quot;))"/>
     <field name="DB_A_IMPUTI" x="166" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDACCC" field="IMPUTI" format="#,0.00;-#,0.00; "/>
     <field name="DB_A_RIMANENZA" x="191" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDACCC" expression="TRANSFORM(IIF(PP_ORDACCC.FATTURATO = 1, PP_ORDACCC.IMPORTO - PP_ORDACCC.IMPUTI, 0), &quot;@ZE 9.999.999.999,99&quot;)"/>
     <field name="DB_A_NUMREG" x="216" y="0" w="14" h="4.5" align="right" pipeline="PP_ORDACCC" field="NUMREG"/>
     <field name="DB_A_DATAREG" x="231" y="0" w="19" h="4.5" pipeline="PP_ORDACCC" field="DATAREG"/>
    </band>
   </subreport-template>
  </subreport>
)~"),
        QStringLiteral("Totale"),
        QStringLiteral(
            R"(  <calc name="CT_TACC" x="195" y="6" w="25" h="5" align="right" pipeline="PP_STAMPA" field="TACC" calc="sum" format="#,0.00"/>
  <calc name="CT_TACCFAT" x="221" y="6" w="22" h="5" align="right" pipeline="PP_STAMPA" field="TACCFAT" calc="sum" format="#,0.00"/>
  <calc name="CT_TACCDIF" x="244" y="6" w="25" h="5" align="right" pipeline="PP_STAMPA" field="TACCDIF" calc="sum" format="#,0.00"/>
)"));
}

} // namespace vorn
