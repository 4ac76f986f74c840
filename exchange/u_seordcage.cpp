/*
 * Runs the import of agents' orders over three stacked pages: the run's parameters, the list of
 * transfer packages, and the orders of the one package that is open. TB_ELABORAClick checks the
 * parameters and fills the package list, DTL_FILEDblClick unpacks a package and puts its W_ORDCLI
 * table in the grid, and TB_CONFAUTClick hands that table to the import. Impl carries what the
 * steps share: the open archives, the package vector that mirrors the tree row by row, and the
 * open package. Azzera_variabili leads back to the first page and Torna_ai_pacchetti to the
 * second, both closing the package through Chiudi_pacchetto.
 */
#include "exchange/u_seordcage.h"

#include "exchange/barra_ordini.h"
#include "exchange/osservatore_scambi.h"
#include "exchange/stampa_scambi.h"
#include "exchange/tasti_scambi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/liste.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

namespace vorn {

TFM_SEORDCAGE *FM_SEORDCAGE = nullptr;

namespace {

// Background of the order rows whose ERRORE is above zero; rowColor in Crea_griglia applies it.
const QColor kErrata = ui::bgrColor(13293051);
// Shared by TB_ELABORAClick and Torna_ai_pacchetti, so the package page shows the same prompt
// whether it is reached forwards or on the way back.
const QString kSelezionaPacchetto = QStringLiteral(" Selezionare il Trasferimento Ordini da Importare");

// The run's status text, gauge and Esc questions under their captions.
class Osservatore_ordini_agenti : public Osservatore_scambi
{
public:
    // Reads f.SB_INFO at once and keeps a reference to the form, so it may be built only after the
    // form's widgets exist and must not outlive the form. Its users create it on the stack for the
    // length of one method.
    explicit Osservatore_ordini_agenti(TFM_SEORDCAGE &f) : Osservatore_scambi(f.SB_INFO), m_f(f) {}
    // The File text goes to a label inside the LMDGB_TOTALE box, which is visible only during the
    // site transfer and the unpacking. During the import that box stays hidden, so what the user
    // sees then is the text sent to the status bar.
    void testo(Testo dove, const QString &t) override
    {
        if (dove == File)
            m_f.LB_D_FILE->setText(t);
        else
            m_f.SB_INFO->setSimpleText(t);
    }
    // The 100 agrees with the 0 to 100 range that Azzera_variabili gives gOverall; change the two
    // together.
    void misura(int64_t fatto, int64_t totale) override { Misura_su(m_f.gOverall, fatto, totale, 100); }

private:
    TFM_SEORDCAGE &m_f;
};

} // namespace

// State that has to survive from one click to the next. Azzera_variabili clears the parts that
// belong to a run and leaves the archive tables open.
struct TFM_SEORDCAGE::Impl
{
    // These three have names of their own because the form passes them on itself: agenti to
    // Elenco_ritorni_agenti, clienti and ordcli to Apri_ritorno_agente. CAUSAMAG is opened beside
    // them but lives in m_causali.
    Tabella agenti{QStringLiteral("AGENTI")}, clienti{QStringLiteral("CLIENTI")}, ordcli{QStringLiteral("ORDCLI")};
    // The order list of the open package, closed at other times. The grid reads straight from it,
    // so DBG_LIS must be detached before it is closed or handed to the import.
    Tabella w_ordcli;
    // The other tables the import reads and writes, held open while the form is.
    std::vector<std::unique_ptr<Tabella>> altre;
    // Element i describes top-level row i of DTL_FILE. Whatever removes one must remove the other
    // at the same index, or a double click would open a different package from the one shown.
    std::vector<Pacchetto_ritorno> pacchetti;
    // Set once a package has been unpacked. A value here is what tells Chiudi_pacchetto that there
    // are extracted files to delete.
    std::optional<Pacchetto_ritorno> aperto;
    QStackedWidget *pile = nullptr;
    // The order date accepted by TB_ELABORAClick, kept for the import that runs two pages later,
    // so a later change to the edit has no effect on it.
    QDate data;
    // True only around Preleva_ritorni_agenti; canClose refuses to close the form meanwhile.
    bool trasferimento = false;
};

// Builds widgets and connections only; the archives are opened later by formShow. The gauge box
// and the status bar are placed below the stack, not inside a page, so they can be shown whichever
// page is current.
TFM_SEORDCAGE::TFM_SEORDCAGE(QWidget *owner)
    : Form_ordini(owner, QStringLiteral("FM_SEORDCAGE"), "UPPER(TIPO) $ 'O'", false), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" Importazione Ordini da Agenti"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(
        Barra_comandi_ordini(this, QStringLiteral(" Importazione Automatica \r\ndi tutti gli Ordini selezionati")));

    m->pile = new QStackedWidget(this);
    v->addWidget(m->pile, 1);

    LMDGB_INIZIALE = new QGroupBox(QString(), m->pile);
    LMDGB_INIZIALE->setObjectName(QStringLiteral("LMDGB_INIZIALE"));
    auto *fi = new QFormLayout(LMDGB_INIZIALE);
    ME_DATAORD = new ui::DateEdit(LMDGB_INIZIALE, QStringLiteral("ME_DATAORD"));
    fi->addRow(QStringLiteral("DATA ORDINI"), ME_DATAORD);
    AE_CODCAUSA = new ui::AlignEdit(LMDGB_INIZIALE, QStringLiteral("AE_CODCAUSA"));
    // The code is a record number of the causals table, since TB_ELABORAClick goes straight to
    // that record. Three characters and no minus sign limit the choice to records up to 999.
    AE_CODCAUSA->setMaxLength(3);
    AE_CODCAUSA->setNegativo(false);
    auto *cerca = new ui::LookupButton(LMDGB_INIZIALE, QStringLiteral("BTR_CAUSALE"));
    cerca->setToolTip(QStringLiteral("Ricerca la causale"));
    // Without focus of its own the button can be clicked while the cursor stays in the edit it
    // belongs to.
    cerca->setFocusPolicy(Qt::NoFocus);
    connect(cerca, &QToolButton::clicked, this, [this] { Lista_causali(); });
    LB_D_CAUSALE = new ui::DescLabel(LMDGB_INIZIALE, QStringLiteral("LB_D_CAUSALE"));
    LB_D_CAUSALE->setMinimumWidth(300);
    auto *hc = new QHBoxLayout();
    hc->addWidget(AE_CODCAUSA);
    hc->addWidget(cerca);
    hc->addWidget(LB_D_CAUSALE);
    hc->addStretch();
    fi->addRow(QStringLiteral("Causale"), hc);
    ED_SIGLA = new ui::CodeEdit(LMDGB_INIZIALE, QStringLiteral("ED_SIGLA"), 3);
    fi->addRow(QStringLiteral("Sigla"), ED_SIGLA);
    CB_LISTINO = new ui::ComboBox(LMDGB_INIZIALE, QStringLiteral("CB_LISTINO"));
    CB_LISTINO->addItem(QStringLiteral("Listino da ordine agente"));
    // The index of each entry equals its price list number: entry 0 keeps the agent's list, entry
    // 7 is list 7. TB_CONFAUTClick passes currentIndex() on as it is, so an entry inserted before
    // these would shift the lists.
    for (int n = 1; n <= 30; ++n)
        CB_LISTINO->addItem(QString::number(n));
    fi->addRow(QStringLiteral("Ricalcolo Listino\r\n% Sconti e % Provvigione"), CB_LISTINO);
    m->pile->addWidget(LMDGB_INIZIALE);

    // The package list under its band.
    auto *pagina_file = new QWidget(m->pile);
    auto *pf = new QVBoxLayout(pagina_file);
    pf->setContentsMargins(0, 0, 0, 0);
    pf->setSpacing(0);
    auto *banda = new QLabel(
        QStringLiteral(" Lista Trasferimenti Ordini  - [ENTER] o doppio Click del Mouse per selezionare"), pagina_file);
    banda->setObjectName(QStringLiteral("LB_BANDA_FILE"));
    banda->setFrameShape(QFrame::StyledPanel);
    banda->setAlignment(Qt::AlignCenter);
    pf->addWidget(banda);
    DTL_FILE = new QTreeWidget(pagina_file);
    pf->addWidget(DTL_FILE, 1);
    DTL_FILE->setObjectName(QStringLiteral("DTL_FILE"));
    DTL_FILE->setRootIsDecorated(false);
    // Columns 0, 4 and 5 are hidden; 4 and 5 carry the file name and the agent's number. The
    // methods of the form take both from m->pacchetti and use the tree only for the row index.
    DTL_FILE->setColumnCount(6);
    DTL_FILE->setHeaderLabels(
        {QString(), QStringLiteral("Agente"), QStringLiteral("Data"), QStringLiteral("Ora"), QString(), QString()});
    DTL_FILE->setColumnHidden(0, true);
    DTL_FILE->setColumnHidden(4, true);
    DTL_FILE->setColumnHidden(5, true);
    DTL_FILE->setColumnWidth(1, 320);
    DTL_FILE->setColumnWidth(2, 200);
    connect(DTL_FILE, &QTreeWidget::itemDoubleClicked, this, [this] { DTL_FILEDblClick(); });
    m->pile->addWidget(pagina_file);

    auto *pagina_ordini = new QWidget(m->pile);
    auto *po = new QVBoxLayout(pagina_ordini);
    po->setContentsMargins(0, 0, 0, 0);
    DBG_LIS = new ui::WorkGrid(pagina_ordini, QStringLiteral("DBG_LIS"));
    po->addWidget(DBG_LIS, 1);
    LMDGB_INFO = new QGroupBox(QString(), pagina_ordini);
    LMDGB_INFO->setObjectName(QStringLiteral("LMDGB_INFO"));
    auto *fn = new QFormLayout(LMDGB_INFO);
    auto etichetta = [this](const char *nome) {
        auto *l = new QLabel(LMDGB_INFO);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LB_D_CLIENTE = etichetta("LB_D_CLIENTE");
    LB_D_NOTE = etichetta("LB_D_NOTE");
    LB_D_NOTEFOR = etichetta("LB_D_NOTEFOR");
    // QLabel has no double click signal, hence the event hook. The gesture starts the check print
    // of all the orders with the disegno flag set.
    ui::onEvent(LB_D_NOTEFOR, QEvent::MouseButtonDblClick, [this] { Disegna(); });
    fn->addRow(QStringLiteral("Verifica CLIENTE :"), LB_D_CLIENTE);
    fn->addRow(QStringLiteral("NOTE :"), LB_D_NOTE);
    fn->addRow(QStringLiteral("NOTE :"), LB_D_NOTEFOR);
    po->addWidget(LMDGB_INFO);
    m->pile->addWidget(pagina_ordini);

    LMDGB_TOTALE = new QGroupBox(QStringLiteral(" Prelevamento in corso "), this);
    LMDGB_TOTALE->setObjectName(QStringLiteral("LMDGB_TOTALE"));
    auto *pt = new QVBoxLayout(LMDGB_TOTALE);
    LB_D_FILE = new QLabel(LMDGB_TOTALE);
    LB_D_FILE->setObjectName(QStringLiteral("LB_D_FILE"));
    gOverall = new QProgressBar(LMDGB_TOTALE);
    gOverall->setObjectName(QStringLiteral("gOverall"));
    pt->addWidget(LB_D_FILE);
    pt->addWidget(gOverall);
    v->addWidget(LMDGB_TOTALE);
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);
    // Needs DBG_LIS, created above, because it sets the grid's columns and connects its header and
    // selection model.
    Crea_griglia();
    resize(1000, 640);
    // The package goes first: Chiudi_pacchetto detaches the grid, closes the work table and
    // removes the extracted files. The archives opened by formShow follow, both the named ones and
    // those in altre.
    onClose([this] {
        Chiudi_pacchetto();
        for (Tabella *t : {&m->agenti, &m_causali, &m->clienti, &m->ordcli})
            t->Close();
        for (const std::unique_ptr<Tabella> &t : m->altre)
            t->Close();
    });
}

TFM_SEORDCAGE::~TFM_SEORDCAGE()
{
    // While this body runs, m and its tables still exist, and the handler given to onClose uses
    // both. By the time a base class destructor runs they are gone.
    finishClose();
}

// The reference stays valid as long as the form does, but the table behind it is open only while a
// package is, so callers have to test IsOpen() first.
Tabella &TFM_SEORDCAGE::Ordini_agente()
{
    return m->w_ordcli;
}

bool TFM_SEORDCAGE::formShow()
{
    // Every table of the import, in the catalogue's order of names: one
    // that cannot be opened closes the form at once.
    std::vector<Tabella *> tabelle;
    for (const char *nome : {"AGENTI",  "ARTICOLI", "ARTVAR",  "CAUSAMAG", "CLIDESTI", "CLIENTI", "CLSTOFAT", "CONDGRU",
                             "CONDPAG", "CONDVEND", "DITTA",   "FASCEOR",  "FASCEPR",  "GRUPPI",  "LISTINI",  "ORDCLI",
                             "ORDMOVC", "PIACON",   "TAB_AUT", "TAB_CLS",  "TAB_IVA",  "TAB_MAG"}) {
        const QString n = QString::fromLatin1(nome);
        // Four names map to members and the other 18 get a new table in altre. Holding them by
        // unique_ptr matters here: altre grows during the loop and its elements move, yet the raw
        // pointers collected in tabelle still point at the same tables.
        Tabella *t = n == u"AGENTI"     ? &m->agenti
                     : n == u"CAUSAMAG" ? &m_causali
                     : n == u"CLIENTI"  ? &m->clienti
                     : n == u"ORDCLI"   ? &m->ordcli
                                        : m->altre.emplace_back(std::make_unique<Tabella>(n)).get();
        tabelle.push_back(t);
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    // On failure the method leaves before Azzera_variabili, which would otherwise scan the causals
    // table without its being open.
    if (!Apri_archivi(false, tabelle, {}, catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

// Closing during the site transfer would take away the widgets that the observer is still writing
// to.
bool TFM_SEORDCAGE::canClose()
{
    return !m->trasferimento;
}

void TFM_SEORDCAGE::Pagina(QWidget *w)
{
    m->pile->setCurrentWidget(w);
}

// Detaches, closes, then deletes, in that order: the grid must not read a closed table, and the
// files must not be removed while w_ordcli has one of them open. Calling it again with no package
// open is harmless, because aperto is empty and the deletion is skipped.
void TFM_SEORDCAGE::Chiudi_pacchetto()
{
    DBG_LIS->attachTable(nullptr);
    m->w_ordcli.Close();
    if (m->aperto) {
        Elimina_file_ritorno(Cartella_dati_ritorni(Sessione_corrente().Area_ordini));
        m->aperto.reset();
    }
}

// Brings the form back to its opening state from any page. It serves formShow, the clear key, each
// abandoned or empty search, and the moment the last package leaves the list.
void TFM_SEORDCAGE::Azzera_variabili()
{
    // Takes off the hourglass that TB_ELABORAClick may have left on. Qt ignores the call when no
    // override cursor is set, so the other callers need no test.
    QApplication::restoreOverrideCursor();
    Chiudi_pacchetto();
    Pagina(LMDGB_INIZIALE);
    LMDGB_TOTALE->hide();
    LMDGB_INFO->hide();
    DTL_FILE->clear();
    m->pacchetti.clear();
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);
    CB_LISTINO->setCurrentIndex(0);
    SB_INFO->setSimpleText(QString());
    TB_CONF->show();
    TB_PULIZIA->show();
    for (ui::ToolButton *b : {TB_STAORD, TB_STATOT, TB_CONFAUT})
        b->hide();
    gOverall->setRange(0, 100);
    gOverall->setValue(0);
    // Zero means no causal chosen; TB_ELABORAClick accepts only values above it. Prendi_causale is
    // called further down, so this reset has to come first.
    m_causale = 0;
    m->data = {};
    m->trasferimento = false;
    // Exactly one causal of kind "O": preselected.
    int unica = 0, quante = 0;
    try {
        Tabella &c = m_causali;
        c.Refresh();
        // The table's own setting for deleted records is remembered and put back after the scan,
        // as m_causali is also used elsewhere in the form. During the scan they are hidden, so a
        // deleted causal cannot count.
        const bool cancellati = c.DeletedHidden();
        c.SetDeleted(true);
        c.SetOrder(0);
        for (c.GoTop(); !c.Eof(); c.Skip())
            if (c.GetTrimString("TIPO").toUpper() == u"O") {
                // Holds the last match, so it means something only when quante ends at 1. With
                // kind "O" at records 4 and 9, unica is 9 and quante 2, and nothing is
                // preselected.
                unica = int(c.RecNo());
                ++quante;
            }
        c.SetDeleted(cancellati);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (quante == 1)
        Prendi_causale(unica);
    ME_DATAORD->setFocus();
}

// Sends keys by the widget that has them. The grid is left out because its own onKeyDown, set in
// Crea_griglia, deals with them; the package list gets open, delete and restart actions; the
// remaining widgets get restart and run.
bool TFM_SEORDCAGE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_LIS)
        return false;
    if (w == DTL_FILE)
        return Tasti_lista_scambi(
            e, [this] { DTL_FILEDblClick(); }, [this] { Elimina_pacchetto(); }, {}, [this] { Azzera_variabili(); });
    return Tasti_form_scambi(
        e, [this] { Azzera_variabili(); }, [this] { TB_ELABORAClick(); });
}

// Checks the date, then the causal, stopping at the first failure with the focus on the field
// concerned. Only then does it touch the lists, fetch from the site if wanted, and show the
// packages found. True means the package page is up; false leaves the user on the first page.
bool TFM_SEORDCAGE::TB_ELABORAClick()
{
    const QString testo = ME_DATAORD->dateText();
    // The text has to be a complete date already: if Completa_data would turn it into something
    // else, it is refused instead of being silently changed. An empty date skips this test and the
    // next one.
    if (!ME_DATAORD->isEmptyDate() && Completa_data(testo) != testo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data ordini selezionata è errata."));
        ME_DATAORD->setFocus();
        return false;
    }
    if (!ME_DATAORD->isEmptyDate() && !Controllo_data(testo, true, false)) {
        ME_DATAORD->setFocus();
        return false;
    }
    const QDate data = ME_DATAORD->date();
    // The last day of the working period is still allowed. With an end of 31.12.2024 that same day
    // passes and 01.01.2025 is refused. If the session's text does not parse as dd.MM.yyyy, fine
    // is invalid and the limit does not apply.
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (data.isValid() && fine.isValid() && data > fine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Ordini superiore al periodo di lavoro"));
        ME_DATAORD->setFocus();
        return false;
    }
    // The number in the edit must still be the one that was taken as m_causale. If causal 12 was
    // chosen and the edit now reads 15, the run stops, so an import cannot use a causal other than
    // the one on screen.
    bool causale_ok = m_causale > 0 && int(Stringa_in_numero(AE_CODCAUSA->text())) == m_causale;
    if (causale_ok) {
        m_causali.Go(uint32_t(m_causale));
        // A causal with a blank MODULO is refused with the same message as a wrong code. The table
        // is positioned by record number, which is why the check on m_causale has to come before.
        causale_ok = !m_causali.GetTrimString("MODULO").isEmpty();
    }
    if (!causale_ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione Causale errata"));
        AE_CODCAUSA->setFocus();
        return false;
    }
    m->data = data;
    DTL_FILE->clear();
    m->pacchetti.clear();
    // Both buttons disappear so that the run cannot be restarted or cleared from them during the
    // search. TB_PULIZIA returns with the package list, TB_CONF only through Azzera_variabili.
    TB_CONF->hide();
    TB_PULIZIA->hide();
    // The hourglass while the site and the area are looked through; every
    // way back to the start (Azzera_variabili) takes it off.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString area = Sessione_corrente().Area_ordini;
    Osservatore_ordini_agenti oss(*this);
    const Impostazioni_trasporto_agenti imp = Leggi_impostazioni_trasporto_agenti();
    // The site is offered only when account, password, host and area are all filled in, blanks not
    // counting. Without them, or if the user declines, the run goes on with the packages already
    // in the local area.
    if (!imp.account.trimmed().isEmpty() && !imp.password.trimmed().isEmpty() && !imp.host.trimmed().isEmpty() &&
        !imp.area.trimmed().isEmpty() &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole verificare se nel Sito Web esistono file ordini "
                                       "agenti\nda importare nel magazzino ?"),
                        QStringLiteral(" Prelevamento Ordini "), 292) == Si) {
        LMDGB_TOTALE->show();
        // Raised just for this call and lowered straight after it, before any of the exits below;
        // a flag left up would keep the form from closing.
        m->trasferimento = true;
        const Esito_prelievo_ritorni e = Preleva_ritorni_agenti(imp, area, &oss);
        m->trasferimento = false;
        LMDGB_TOTALE->hide();
        // A failed connection or an abandoned transfer ends the run here, without listing the
        // packages already in the local area.
        if (!e.collegato || e.abbandonato) {
            Azzera_variabili();
            return false;
        }
    }
    bool abbandonato = false;
    // The abbandonato flag separates a stopped search from one that found nothing. Only the second
    // case gets the message about missing files.
    m->pacchetti = Elenco_ritorni_agenti(area, m->agenti, abbandonato, &oss);
    if (abbandonato) {
        Azzera_variabili();
        return false;
    }
    if (m->pacchetti.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Ordini Agenti da prelevare inesistenti."));
        Azzera_variabili();
        return false;
    }
    // Rows are added in the order of the vector, which gives the two their common index. Passing
    // the tree as parent inserts the item and makes the tree its owner.
    for (const Pacchetto_ritorno &p : m->pacchetti)
        new QTreeWidgetItem(DTL_FILE, {QString(), p.agente_testo, p.giorno, p.ora, p.file, QString::number(p.agente)});
    // The successful path does not go through Azzera_variabili, so it has to remove the hourglass
    // itself.
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(kSelezionaPacchetto);
    TB_PULIZIA->show();
    Pagina(DTL_FILE->parentWidget());
    // Row 0 exists, since an empty list has already returned above.
    DTL_FILE->setCurrentItem(DTL_FILE->topLevelItem(0));
    DTL_FILE->setFocus();
    return true;
}

// Opens the current package: asks, closes the previous one, unpacks, opens W_ORDCLI and shows it.
// Each refusal or failure after the row check leaves through pulizia and returns false.
bool TFM_SEORDCAGE::DTL_FILEDblClick()
{
    // Gives -1 when no row is current, which the next test turns away.
    const int i = DTL_FILE->indexOfTopLevelItem(DTL_FILE->currentItem());
    if (i < 0 || size_t(i) >= m->pacchetti.size())
        return false;
    const Pacchetto_ritorno p = m->pacchetti[size_t(i)];
    // Common exit for a refusal or failure. It returns false itself, so the callers can write
    // return pulizia(), and it closes whatever had been opened by then.
    auto pulizia = [this] {
        Torna_ai_pacchetti();
        QApplication::restoreOverrideCursor();
        return false;
    };
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAgente : ") + p.agente_testo.toUpper() +
                            QStringLiteral("\n\n") + p.descrizione() +
                            QStringLiteral("\n\nConfermi l'elaborazione degli Ordini ?"),
                        QStringLiteral(" Elaborazione Ordini "), 292) != Si)
        return pulizia();
    // Packages are unpacked into the same folder, Cartella_dati_ritorni(area), so the previous one
    // has to be closed and its files removed before the next arrives.
    Chiudi_pacchetto();
    const QString area = Sessione_corrente().Area_ordini;
    Osservatore_ordini_agenti oss(*this);
    LMDGB_TOTALE->setTitle(QStringLiteral(" Decompressione in corso "));
    LMDGB_TOTALE->show();
    const bool ok = Apri_ritorno_agente(area, p, m->clienti, m->ordcli, &oss);
    LMDGB_TOTALE->hide();
    LMDGB_TOTALE->setTitle(QStringLiteral(" Prelevamento in corso "));
    if (!ok)
        return pulizia();
    // Recorded before the table is opened: if that opening fails, pulizia reaches Chiudi_pacchetto
    // with aperto set and the files just extracted are deleted.
    m->aperto = p;
    if (!Apri_file_tabella(m->w_ordcli, true, QStringLiteral("W_ORDCLI.DBF"), QString(), Cartella_dati_ritorni(area),
                           true))
        return pulizia();
    SB_INFO->setSimpleText(QString());
    m->w_ordcli.GoTop();
    DBG_LIS->attachTable(&m->w_ordcli);
    // These three act on the open package, so they are visible only on this page;
    // Torna_ai_pacchetti and Azzera_variabili hide them again.
    for (ui::ToolButton *b : {TB_STAORD, TB_STATOT, TB_CONFAUT})
        b->show();
    LMDGB_INFO->show();
    Pagina(DBG_LIS->parentWidget());
    DBG_LIS->setFocus();
    DBG_LIS->goToRow(0, 0);
    // Called directly because the selection signal that normally triggers it is not sent if the
    // current row does not change.
    Mostra_riga();
    return true;
}

// Takes the current package out of the area after a confirmation. The list changes only once
// Archivia_ritorno_agente has succeeded, so a package that could not be moved stays visible.
void TFM_SEORDCAGE::Elimina_pacchetto()
{
    const int i = DTL_FILE->indexOfTopLevelItem(DTL_FILE->currentItem());
    if (i < 0 || size_t(i) >= m->pacchetti.size())
        return;
    const Pacchetto_ritorno p = m->pacchetti[size_t(i)];
    const QString area = Sessione_corrente().Area_ordini;
    if (!QFileInfo::exists(area + QLatin1Char('/') + p.file))
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAgente : ") + p.agente_testo.toUpper() +
                            QStringLiteral("\n\n") + p.descrizione() +
                            QStringLiteral("\n\nConfermi l'eliminazione del file ?"),
                        QStringLiteral(" Importazione Ordini "), 292) != Si)
        return;
    if (!Archivia_ritorno_agente(area, p.file))
        return;
    // The same index is removed from the vector and from the tree. takeTopLevelItem hands the item
    // over to the caller, hence the delete.
    m->pacchetti.erase(m->pacchetti.begin() + i);
    delete DTL_FILE->takeTopLevelItem(i);
    if (m->pacchetti.empty())
        Azzera_variabili();
}

// Goes back from the orders to the package list without searching again: the vector and the tree
// are kept as they are. Used by the grid's keys, by failed openings and after an import that
// leaves other packages.
void TFM_SEORDCAGE::Torna_ai_pacchetti()
{
    Chiudi_pacchetto();
    for (ui::ToolButton *b : {TB_STAORD, TB_STATOT, TB_CONFAUT})
        b->hide();
    LMDGB_INFO->hide();
    SB_INFO->setSimpleText(kSelezionaPacchetto);
    Pagina(DTL_FILE->parentWidget());
    DTL_FILE->setFocus();
}

// Fills the labels under the grid for the current row. It also runs on selection changes caused by
// detaching the table, so a closed table or a record number outside 1 to RecCount() just clears
// them.
void TFM_SEORDCAGE::Mostra_riga()
{
    Tabella &w = m->w_ordcli;
    const uint32_t r = DBG_LIS->currentRecNo();
    if (!w.IsOpen() || r == 0 || r > w.RecCount()) {
        LB_D_CLIENTE->clear();
        LB_D_NOTE->clear();
        LB_D_NOTEFOR->clear();
        return;
    }
    w.Go(r);
    // Either code above zero means the customer was matched in the archive. NEWMMCC 12, NEWSSSS 3
    // and NEWCLIENTE "ALFA" show as "12/3 ALFA"; with both at zero the customer is announced as
    // new and the row's own NOTE is shown.
    if (w.GetInteger("NEWMMCC") > 0 || w.GetInteger("NEWSSSS") > 0) {
        LB_D_CLIENTE->setText(QString::number(w.GetInteger("NEWMMCC")) + QLatin1Char('/') +
                              QString::number(w.GetInteger("NEWSSSS")) + QLatin1Char(' ') +
                              w.GetTrimString("NEWCLIENTE"));
        LB_D_NOTE->setText(QStringLiteral("CLIENTE PRESENTE IN ARCHIVIO"));
    } else {
        LB_D_CLIENTE->setText(QStringLiteral("*** NUOVO CLIENTE ***"));
        LB_D_NOTE->setText(w.GetTrimString("NOTE"));
    }
    // NUMFOR above zero is the number of the firm's order this one was already imported as;
    // otherwise the label is emptied so that the previous row's warning does not remain.
    LB_D_NOTEFOR->setText(w.GetInteger("NUMFOR") > 0
                              ? QStringLiteral("ATTENZIONE ! Ordine già importato. Controllare al n° ") +
                                    QString::number(w.GetInteger("NUMFOR")) + QStringLiteral(" del ") +
                                    w.GetDate("DATFOR").toString(QStringLiteral("dd.MM.yyyy"))
                              : QString());
}

// Ticks or unticks the current order. Rows with ERRORE 1, 2 or 3 are refused with the reason and
// stay as they were.
void TFM_SEORDCAGE::DBG_LISDblClick()
{
    Tabella &w = m->w_ordcli;
    const uint32_t r = DBG_LIS->currentRecNo();
    if (!w.IsOpen() || r == 0)
        return;
    w.Go(r);
    switch (w.GetInteger("ERRORE")) {
    case 1:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile importare un Ordine con Cliente non specificato."));
        return;
    case 2:
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Impossibile importare un Ordine con Cliente senza P.Iva e/o Cod.Fiscale."));
        return;
    case 3:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile importare un Ordine già presente in archivio."));
        return;
    default:
        break;
    }
    // Written to the table and committed before the reload, because the grid shows what the table
    // holds and keeps no tick of its own.
    w.ReplaceLogical("SELEZIONE", !w.GetLogical("SELEZIONE"));
    w.Commit();
    DBG_LIS->reload();
}

// Ticks or unticks all the importable orders at once. The first eligible row decides: with ticks
// no, yes, no the value becomes yes for all three, and a second click sets all three to no.
void TFM_SEORDCAGE::DBG_LISColumnClick()
{
    Tabella &w = m->w_ordcli;
    if (!w.IsOpen())
        return;
    const QString prima = SB_INFO->simpleText();
    SB_INFO->setSimpleText(QStringLiteral(" Attendere prego ..."));
    std::optional<bool> valore;
    for (uint32_t r = 1; r <= w.RecCount(); ++r) {
        w.Go(r);
        // The loop goes by record number, so deleted records have to be passed over by hand. Rows
        // with an error code are skipped too and cannot set the common value.
        if (w.IsDeleted() || w.GetInteger("ERRORE") != 0)
            continue;
        if (!valore)
            valore = !w.GetLogical("SELEZIONE");
        w.ReplaceLogical("SELEZIONE", *valore);
        w.Commit();
    }
    DBG_LIS->reload();
    DBG_LIS->goToRow(0, 0);
    SB_INFO->setSimpleText(prima);
    // The loop has left the table on its last record; this moves it back to the grid's row and
    // refreshes the labels.
    Mostra_riga();
}

// Imports from the open package and then decides where the user lands: the form closes if the
// import asks for it, the package leaves the list if it was archived, or the same orders are shown
// again.
void TFM_SEORDCAGE::TB_CONFAUTClick()
{
    if (!m->aperto || !m->w_ordcli.IsOpen())
        return;
    const QString area = Sessione_corrente().Area_ordini;
    Impostazioni_import_agenti imp;
    imp.area_ordini = area;
    imp.causale = m_causale;
    imp.data = m->data;
    imp.sigla = ED_SIGLA->text().trimmed().toUpper();
    imp.listino = CB_LISTINO->currentIndex();
    imp.agente = m->aperto->agente;
    // nome_zip receives the readable description, while file_pacchetto carries the actual file
    // name.
    imp.nome_zip = m->aperto->descrizione();
    imp.file_pacchetto = m->aperto->file;
    // The import works on the same table object, so the grid is detached first and does not follow
    // its moves and changes. Of the ways out below, only the last attaches it again.
    DBG_LIS->attachTable(nullptr);
    Osservatore_ordini_agenti oss(*this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Esito_import_agenti e = Importa_ordini_agenti(imp, Cartella_dati_ritorni(area), m->w_ordcli, &oss);
    QApplication::restoreOverrideCursor();
    if (e.chiudi) {
        closeLater();
        return;
    }
    // The report has to come before Chiudi_pacchetto below: it reads Z_ORDCLI.DBF from the
    // package's data folder, which is cleared there.
    if (e.importati > 0)
        Stampa_importazione();
    if (e.archiviato) {
        // Copied because Chiudi_pacchetto resets aperto, and the name is still needed to find the
        // package in the list.
        const QString file = m->aperto->file;
        Chiudi_pacchetto();
        for (size_t i = 0; i < m->pacchetti.size(); ++i)
            if (m->pacchetti[i].file == file) {
                m->pacchetti.erase(m->pacchetti.begin() + long(i));
                delete DTL_FILE->takeTopLevelItem(int(i));
                // Must leave the loop here: after the erase, i already refers to the next package.
                break;
            }
        if (m->pacchetti.empty()) {
            Azzera_variabili();
            return;
        }
        Torna_ai_pacchetti();
        return;
    }
    // The package was not archived, so it stays open and its orders are shown again from the top.
    m->w_ordcli.GoTop();
    DBG_LIS->attachTable(&m->w_ordcli);
    DBG_LIS->goToRow(0, 0);
    DBG_LIS->setFocus();
    Mostra_riga();
}

// With tutti the check print covers all the orders of the package, otherwise just the current row.
void TFM_SEORDCAGE::TB_STAORDClick(bool tutti)
{
    Verifica_ordini(tutti, false);
}

void TFM_SEORDCAGE::Disegna()
{
    Verifica_ordini(true, true);
}

// Prints the agents' orders before they are imported. It copies the lines of the chosen orders
// from A_ORDMOV into Z_ORDMOV, remembers which selection row each came from, and prints them with
// header, customer and selection data looked up line by line.
void TFM_SEORDCAGE::Verifica_ordini(bool tutti, bool disegno)
{
    Tabella &w = m->w_ordcli;
    if (!m->aperto || !w.IsOpen())
        return;
    // Remembered because the copying and the printing both move w; the table is put back on this
    // record at the end.
    const uint32_t corrente = DBG_LIS->currentRecNo();
    if (!tutti && corrente == 0)
        return;
    const QString dati = Cartella_dati_ritorni(Sessione_corrente().Area_ordini);
    SB_INFO->setSimpleText(QStringLiteral(" Preparazione stampa in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tabella mov, righe, testate, clienti;
    // The chain stops at the first table that fails to open, and then nothing is copied or
    // printed.
    bool ok =
        Apri_file_tabella(mov, false, QStringLiteral("A_ORDMOV.DBF"), QStringLiteral("A_ORDMOV.NTX"), dati, true) &&
        Apri_file_tabella(righe, true, QStringLiteral("Z_ORDMOV.DBF"), QString(), dati, true) &&
        Apri_file_tabella(testate, false, QStringLiteral("A_ORDINI.DBF"), QString(), dati, true) &&
        Apri_file_tabella(clienti, false, QStringLiteral("A_CLIENT.DBF"), QString(), dati, true);
    // The selection row of each printed line: its order and customer.
    std::vector<uint32_t> ordine_riga;
    try {
        if (ok) {
            // Empties the work table of the lines left by an earlier print. Row numbers then start
            // from 1, which ordine_riga depends on.
            righe.Zap();
            for (uint32_t r = tutti ? 1 : corrente; r <= (tutti ? w.RecCount() : corrente); ++r) {
                w.Go(r);
                // PUNTAMOV is the record number of the order's first line. Negative values become
                // 0 before the cast, which would otherwise turn them into huge numbers, and 0
                // means an order without lines.
                const uint32_t primo = uint32_t(std::max(0, w.GetInteger("PUNTAMOV")));
                const int numero = w.GetInteger("NUMERO");
                const QDate data = w.GetDate("DATA");
                // An order's lines are expected one after the other, ending where NUMERO or DATA
                // changes. With PUNTAMOV 5 and records 5 to 7 belonging to order 12, three lines
                // are copied and record 8, of order 13, ends the loop.
                for (uint32_t k = primo; primo > 0 && k <= mov.RecCount(); ++k) {
                    mov.Go(k);
                    if (mov.GetInteger("NUMERO") != numero || mov.GetDate("DATA") != data)
                        break;
                    righe.AppendBlank();
                    Copia_record(righe, mov);
                    // Customer codes and sigla are taken from the selection row and replace
                    // whatever Copia_record brought over.
                    righe.ReplaceLong("MMCC", w.GetInteger("MMCC"));
                    righe.ReplaceLong("SSSS", w.GetInteger("SSSS"));
                    righe.ReplaceString("SIGLA_ORD", w.GetTrimString("SIGLA_ORD"));
                    righe.Commit();
                    // One entry for each row appended, so row n of Z_ORDMOV is described by
                    // element n - 1.
                    ordine_riga.push_back(r);
                }
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        ok = false;
    }
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    if (ok) {
        static const Layout_stampa l; // the rows' pipeline; the layout is the form's own
        // The order's header, its customer and its selection row beside
        // each line, from the row's record numbers.
        auto pp_ordine = report::tablePipeline(QStringLiteral("PP_A_ORDINI"), testate, true);
        auto pp_cliente = report::tablePipeline(QStringLiteral("PP_A_CLIENT"), clienti, true);
        auto pp_selezione = report::tablePipeline(QStringLiteral("PP_W_ORDCLI"), w, true);
        // Moves a side table to the given record, or switches its pipeline off when the pointer is
        // zero or past the end, so that a line is not paired with the record of a previous order.
        const auto posiziona = [&](Tabella &t, report::Pipeline &p, int record) {
            p.enabled = record > 0 && uint32_t(record) <= t.RecCount();
            if (p.enabled)
                t.Go(uint32_t(record));
        };
        // Runs for each printed row and brings the three side tables in line with it. If selection
        // row 1 has two lines and row 3 has one, ordine_riga is {1, 1, 3}, and printed row 3 moves
        // w to record 3.
        const auto per_riga = [&] {
            const uint32_t n = righe.RecNo();
            const bool dentro = n >= 1 && n <= ordine_riga.size();
            pp_selezione->enabled = dentro;
            if (!dentro) {
                pp_ordine->enabled = pp_cliente->enabled = false;
                return;
            }
            // Comes first, because PUNTAORD and PUNTACLI are then read from the record w has just
            // reached.
            w.Go(ordine_riga[n - 1]);
            posiziona(testate, *pp_ordine, w.GetInteger("PUNTAORD"));
            posiziona(clienti, *pp_cliente, w.GetInteger("PUNTACLI"));
        };
        // The job gets raw pointers to the pipelines and a callback that captures locals by
        // reference, so all of them have to live until the call returns.
        Stampa_lavoro_scambi({.righe = righe,
                              .layout = l,
                              .modello = QStringLiteral("ORDINI - Verifica Importazione Agenti.RTM"),
                              .intestazione = QStringLiteral("per importazione"),
                              .documento = windowTitle().trimmed(),
                              .altre = {pp_ordine.get(), pp_cliente.get(), pp_selezione.get()},
                              .per_riga = per_riga,
                              .disegno = disegno,
                              .finestra = this,
                              .proprio = Layout_interno()});
    }
    // Closed only after printing, since the pipelines read these tables while the pages are built.
    clienti.Close();
    testate.Close();
    righe.Close();
    mov.Close();
    if (corrente > 0)
        w.Go(corrente);
    DBG_LIS->setFocus();
}

// The form's own layout for the check print. Its pipeline names have to match those created in
// Verifica_ordini. Lines are grouped on order number and date, the same pair that ends an order in
// the copying loop, so 12 of 5 March 2024 gives "    1220240305". IMPORTO is summed twice, once
// per group and once for the whole report. In landscape, 297 less the two margins of 10 leaves the
// 277 used by the full-width rules.
QByteArray TFM_SEORDCAGE::Layout_interno()
{
    // The ~ in the raw string's delimiter is needed: several expressions in the text end in a
    // bracket followed by a quote, which would close a plain raw string early.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="ORDINI - Verifica Importazione Agenti" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA_ORD,MMCC,SSSS,ARTICOLO,DESC,UM,IVA,QTAORD,PREZZO,SCONTO1,SCONTO2,SCONTOLIST,IMPORTO,PROVV,OMAGGI"/>
 <pipeline name="PP_A_ORDINI" fields="NUMERO,DATA,DATACON,NOTE,DESTI_CONS,INDIR_CONS,CAPLO_CONS,SCONTO1,SCONTO2,SCONTOPAG,PROVAGE,TMER,TSCO,TNET,TSPE,TIMP,TIVA,TGEN,TPROV"/>
 <pipeline name="PP_A_CLIENT" fields="RAG_SOC,INDIRIZZO,CAP,LOCALITA,PROVINCIA,COD_PARTIV,COD_FISCAL"/>
 <pipeline name="PP_W_ORDCLI" fields="DESCAGE,NUMFOR,DATFOR,NEWMMCC,NEWSSSS"/>
 <group name="GR_ORDINE" breakOn="STR(PP_STAMPA.NUMERO, 6) + DTOS(PP_STAMPA.DATA)"/>
 <band kind="pageHeader" height="41">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <sysvar name="SV_DATA" x="227" y="0" w="50" h="5" align="right">
   <text>date</text>
  </sysvar>
  <sysvar name="SV_PAGINA" x="227" y="5" w="50" h="5" align="right" format="Pag. %1 di %2">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="21" w="277" h="7" size="12" bold="1" align="center">
   <text>VERIFICA ORDINI AGENTI </text>
  </label>
  <label name="LBS_INTESTAZIONE" x="0" y="28" w="277" h="5" align="center">
   <text></text>
  </label>
  <label name="LBS_ARTICOLO" x="0" y="35" w="30" h="4.5" size="7" bold="1">
   <text>Codice</text>
  </label>
  <label name="LBS_DESC" x="31" y="35" w="78" h="4.5" size="7" bold="1">
   <text>Descrizione</text>
  </label>
  <label name="LBS_UM" x="110" y="35" w="8" h="4.5" size="7" bold="1">
   <text>Um</text>
  </label>
  <label name="LBS_IVA" x="119" y="35" w="9" h="4.5" size="7" bold="1">
   <text>Iva</text>
  </label>
  <label name="LBS_QTAORD" x="129" y="35" w="18" h="4.5" size="7" bold="1" align="right">
   <text>Qta'</text>
  </label>
  <label name="LBS_PREZZO" x="148" y="35" w="20" h="4.5" size="7" bold="1" align="right">
   <text>Prezzo</text>
  </label>
  <label name="LBS_SCONTO1" x="169" y="35" w="12" h="4.5" size="7" bold="1" align="right">
   <text>% Sc.1</text>
  </label>
  <label name="LBS_SCONTO2" x="182" y="35" w="12" h="4.5" size="7" bold="1" align="right">
   <text>% Sc.2</text>
  </label>
  <label name="LBS_SCONTOLIST" x="195" y="35" w="12" h="4.5" size="7" bold="1" align="right">
   <text>% Sc.L</text>
  </label>
  <label name="LBS_IMPORTO" x="208" y="35" w="22" h="4.5" size="7" bold="1" align="right">
   <text>Importo</text>
  </label>
  <label name="LBS_PROVV" x="231" y="35" w="12" h="4.5" size="7" bold="1" align="right">
   <text>% Provv.</text>
  </label>
  <label name="LBS_OMAGGI" x="244" y="35" w="16" h="4.5" size="7" bold="1" align="right">
   <text>Omaggi</text>
  </label>
  <line name="LN_TESTA" x="0" y="40" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_ORDINE" height="39">
  <line name="LN_ORDINE_TESTA" x="0" y="0.5" w="277" h="0.3"/>
  <label name="LBS_ORDINE" x="0" y="1.5" w="32" h="4.5" size="8" bold="1">
   <text>ORDINE AGENTE N°</text>
  </label>
  <field name="DB_NUMERO" x="32" y="1.5" w="14" h="4.5" size="8" bold="1" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <label name="LBS_DEL" x="48" y="1.5" w="8" h="4.5" size="8">
   <text>del</text>
  </label>
  <field name="DB_DATA" x="56" y="1.5" w="22" h="4.5" size="8" bold="1" pipeline="PP_STAMPA" field="DATA"/>
  <label name="LBS_SIGLA" x="80" y="1.5" w="12" h="4.5" size="8">
   <text>Sigla</text>
  </label>
  <field name="DB_SIGLA_ORD" x="92" y="1.5" w="10" h="4.5" size="8" bold="1" pipeline="PP_STAMPA" field="SIGLA_ORD"/>
  <label name="LBS_CLIENTE" x="106" y="1.5" w="16" h="4.5" size="8">
   <text>CLIENTE</text>
  </label>
  <field name="DB_MMCC" x="122" y="1.5" w="10" h="4.5" size="8" bold="1" align="right" pipeline="PP_STAMPA" field="MMCC" format="#0"/>
  <label name="LBS_BARRA" x="132" y="1.5" w="3" h="4.5" size="8" align="center">
   <text>/</text>
  </label>
  <field name="DB_SSSS" x="135" y="1.5" w="10" h="4.5" size="8" bold="1" pipeline="PP_STAMPA" field="SSSS" format="#0"/>
  <label name="LBS_AGENTE" x="148" y="1.5" w="13" h="4.5" size="8">
   <text>Agente</text>
  </label>
  <field name="DB_DESCAGE" x="161" y="1.5" w="52" h="4.5" size="8" bold="1" pipeline="PP_W_ORDCLI" field="DESCAGE"/>
  <field name="DB_NEWMMCC" x="214" y="1.5" w="24" h="4.5" size="7" align="right" pipeline="PP_W_ORDCLI" field="NEWMMCC" format="In archivio #0" blankWhenZero="1"/>
  <field name="DB_NEWSSSS" x="238" y="1.5" w="9" h="4.5" size="7" pipeline="PP_W_ORDCLI" field="NEWSSSS" format="/#0" blankWhenZero="1"/>
  <field name="DB_NUMFOR" x="247" y="1.5" w="30" h="4.5" size="7" bold="1" align="right" pipeline="PP_W_ORDCLI" field="NUMFOR" format="Importato n° #0" blankWhenZero="1"/>
  <field name="DB_RAG_SOC" x="20" y="7" w="112" h="4.5" size="8" bold="1" pipeline="PP_A_CLIENT" field="RAG_SOC"/>
  <field name="DB_INDIRIZZO" x="20" y="11.5" w="112" h="4.5" size="8" pipeline="PP_A_CLIENT" field="INDIRIZZO"/>
  <field name="DB_LOCALITA" x="20" y="16" w="112" h="4.5" size="8" expression="TRIM(TRIM(PP_A_CLIENT.CAP) + &quot; &quot; + TRIM(PP_A_CLIENT.LOCALITA) + IIF(EMPTY(PP_A_CLIENT.PROVINCIA), &quot;&quot;, &quot; (&quot; + TRIM(PP_A_CLIENT.PROVINCIA) + &quot;)&quot;))"/>
  <field name="DB_COD_PARTIV" x="20" y="20.5" w="112" h="4.5" size="8" expression="IIF(EMPTY(PP_A_CLIENT.COD_PARTIV), IIF(EMPTY(PP_A_CLIENT.COD_FISCAL), &quot;&quot;, &quot;C.F. &quot; + TRIM(PP_A_CLIENT.COD_FISCAL)), &quot;P.IVA &quot; + TRIM(PP_A_CLIENT.COD_PARTIV))"/>
  <label name="LBS_DESTINATARIO" x="140" y="7" w="26" h="4.5" size="8">
   <text>DESTINATARIO</text>
  </label>
  <field name="DB_DESTI_CONS" x="166" y="7" w="111" h="4.5" size="8" pipeline="PP_A_ORDINI" field="DESTI_CONS"/>
  <field name="DB_INDIR_CONS" x="166" y="11.5" w="111" h="4.5" size="8" pipeline="PP_A_ORDINI" field="INDIR_CONS"/>
  <field name="DB_CAPLO_CONS" x="166" y="16" w="111" h="4.5" size="8" pipeline="PP_A_ORDINI" field="CAPLO_CONS"/>
  <label name="LBS_DATACON" x="140" y="20.5" w="26" h="4.5" size="8">
   <text>Consegna il</text>
  </label>
  <field name="DB_DATACON" x="166" y="20.5" w="22" h="4.5" size="8" pipeline="PP_A_ORDINI" field="DATACON"/>
  <label name="LBS_SCONTI" x="190" y="20.5" w="18" h="4.5" size="8">
   <text>% Sconti</text>
  </label>
  <field name="DB_SCONTO1T" x="208" y="20.5" w="13" h="4.5" size="8" align="right" pipeline="PP_A_ORDINI" field="SCONTO1" format="#,0.00;-#,0.00;0,00"/>
  <label name="LBS_PIU" x="221" y="20.5" w="4" h="4.5" size="8" align="center">
   <text>+</text>
  </label>
  <field name="DB_SCONTO2T" x="225" y="20.5" w="13" h="4.5" size="8" align="right" pipeline="PP_A_ORDINI" field="SCONTO2" format="#,0.00;-#,0.00;0,00"/>
  <label name="LBS_PROVAGE" x="240" y="20.5" w="16" h="4.5" size="8">
   <text>% Provv.</text>
  </label>
  <field name="DB_PROVAGE" x="256" y="20.5" w="21" h="4.5" size="8" align="right" pipeline="PP_A_ORDINI" field="PROVAGE" format="#,0.00;-#,0.00;0,00"/>
  <label name="LBS_NOTE" x="0" y="25" w="20" h="3.5" size="7">
   <text>NOTE</text>
  </label>
  <field name="DB_NOTE" x="20" y="25" w="112" h="3.5" size="7" pipeline="PP_A_ORDINI" field="NOTE"/>
  <label name="LT_TMER" x="69" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Merce</text>
  </label>
  <field name="DB_TMER" x="69" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TMER" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TSCO" x="95" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Sconti</text>
  </label>
  <field name="DB_TSCO" x="95" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TSCO" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TNET" x="121" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Netto</text>
  </label>
  <field name="DB_TNET" x="121" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TNET" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TSPE" x="147" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Spese</text>
  </label>
  <field name="DB_TSPE" x="147" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TSPE" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TIMP" x="173" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Imponibile</text>
  </label>
  <field name="DB_TIMP" x="173" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TIMP" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TIVA" x="199" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Iva</text>
  </label>
  <field name="DB_TIVA" x="199" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TIVA" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TGEN" x="225" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Ordine</text>
  </label>
  <field name="DB_TGEN" x="225" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TGEN" format="#,0.00;-#,0.00;0,00"/>
  <label name="LT_TPROV" x="251" y="29" w="26" h="4" size="7" align="right">
   <text>Totale Provv.</text>
  </label>
  <field name="DB_TPROV" x="251" y="33" w="26" h="4.5" size="8" bold="1" align="right" pipeline="PP_A_ORDINI" field="TPROV" format="#,0.00;-#,0.00;0,00"/>
 </band>
 <band kind="detail" height="4.8">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="30" h="4.2" size="7" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="31" y="0.3" w="78" h="4.2" size="7" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_UM" x="110" y="0.3" w="8" h="4.2" size="7" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_IVA" x="119" y="0.3" w="9" h="4.2" size="7" pipeline="PP_STAMPA" field="IVA"/>
  <field name="DB_QTAORD" x="129" y="0.3" w="18" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.000;-#,0.000; "/>
  <field name="DB_PREZZO" x="148" y="0.3" w="20" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="PREZZO" format="#,0.0000;-#,0.0000; "/>
  <field name="DB_SCONTO1" x="169" y="0.3" w="12" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="SCONTO1" format="#,0.00;-#,0.00; "/>
  <field name="DB_SCONTO2" x="182" y="0.3" w="12" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="SCONTO2" format="#,0.00;-#,0.00; "/>
  <field name="DB_SCONTOLIST" x="195" y="0.3" w="12" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="SCONTOLIST" format="#,0.00;-#,0.00; "/>
  <field name="DB_IMPORTO" x="208" y="0.3" w="22" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00;-#,0.00; "/>
  <field name="DB_PROVV" x="231" y="0.3" w="12" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="PROVV" format="#,0.00;-#,0.00; "/>
  <field name="DB_OMAGGI" x="244" y="0.3" w="16" h="4.2" size="7" align="right" pipeline="PP_STAMPA" field="OMAGGI" format="#,0.000;-#,0.000; "/>
 </band>
 <band kind="groupFooter" group="GR_ORDINE" height="7">
  <line name="LN_ORDINE" x="208" y="0.5" w="22" h="0.3"/>
  <label name="LBS_TOTORDINE" x="158" y="1.5" w="49" h="4.5" size="8" bold="1" align="right">
   <text>Totale Ordine</text>
  </label>
  <calc name="CL_IMPORTO" x="208" y="1.5" w="22" h="4.5" size="8" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00;-#,0.00;0,00" calc="sum" reset="GR_ORDINE"/>
 </band>
 <band kind="summary" height="9">
  <line name="LN_TOTALE" x="0" y="1" w="277" h="0.3"/>
  <label name="LBS_TOTALE" x="158" y="2.5" w="49" h="4.5" size="8" bold="1" align="right">
   <text>Totale Ordini</text>
  </label>
  <calc name="CL_TOTALE" x="208" y="2.5" w="22" h="4.5" size="8" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00;-#,0.00;0,00" calc="sum" reset="report"/>
 </band>
</report>)~");
}

// Prints the result of an import from Z_ORDCLI.DBF, setting the firm's order and customer beside
// the agent's. Nothing is printed if the table cannot be opened. It depends on the package's data
// folder, so it must run while the package is still open.
void TFM_SEORDCAGE::Stampa_importazione()
{
    Tabella z;
    if (!Apri_file_tabella(z, false, QStringLiteral("Z_ORDCLI.DBF"), QString(),
                           Cartella_dati_ritorni(Sessione_corrente().Area_ordini), true))
        return;
    Layout_stampa l;
    l.titolo = QStringLiteral("IMPORTAZIONE ORDINI AGENTI ");
    l.orizzontale = true;
    // The firm's order and customer, then the agent's.
    l.colonne = {{QStringLiteral("Ordine"), QStringLiteral("NUMFOR"), 16, {}, true},
                 {QStringLiteral("Data"), QStringLiteral("DATFOR"), 20},
                 {QStringLiteral("Sigla"), QStringLiteral("NSIGLA_ORD"), 10},
                 {QString(), QStringLiteral("NEWMMCC"), 10, {}, true},
                 {QString(), QStringLiteral("NEWSSSS"), 10, {}, true},
                 {QStringLiteral("Cliente"), QStringLiteral("NEWCLIENTE"), 55},
                 {QStringLiteral("Ord. Agente"), QStringLiteral("NUMERO"), 20, {}, true},
                 {QStringLiteral("del"), QStringLiteral("DATA"), 20},
                 {QStringLiteral("Sigla"), QStringLiteral("SIGLA_ORD"), 10},
                 {QString(), QStringLiteral("MMCC"), 10, {}, true},
                 {QString(), QStringLiteral("SSSS"), 10, {}, true},
                 {QStringLiteral("Cliente Agente"), QStringLiteral("CLIENTE"), 45}};
    // The heading comes from the first row, its agent and package name standing for the whole
    // report; an empty table gives an empty heading.
    z.GoTop();
    const QString intestazione =
        z.Eof() ? QString() : z.GetTrimString("DESCAGE") + QStringLiteral(" - ") + z.GetTrimString("NOMEZIP");
    Stampa_lavoro_scambi({.righe = z,
                          .layout = l,
                          .modello = QStringLiteral("ORDINI - Importazione Agenti.RTM"),
                          .intestazione = intestazione,
                          .documento = windowTitle().trimmed()});
}

// Sets up the order list as a grid that can be read but not typed in: no rows added or removed and
// no cell editable. Ticks change only through DBG_LISDblClick and DBG_LISColumnClick.
void TFM_SEORDCAGE::Crea_griglia()
{
    ui::WorkGrid *g = DBG_LIS;
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    g->setBands({{QStringLiteral("LISTA ORDINI - [Enter] o [Doppio Click del Mouse] Seleziona/Diseleziona "
                                 "Importazione           [ESC] Ritorna alla Pagina Trasferimenti")}});
    std::vector<ui::GridColumn> c = {
        Colonna_import_ordini("SELEZIONE", "Sel.", 40, 'L'),
        Colonna_import_ordini("NUMERO", "Numero", 70, 'N'),
        Colonna_import_ordini("SIGLA_ORD", "Sigla", 50, 'C'),
        Colonna_import_ordini("DATA", "Data", 90, 'D'),
        Colonna_import_ordini("MMCC", "", 50, 'N'),
        Colonna_import_ordini("SSSS", "", 50, 'N'),
        Colonna_import_ordini("CLIENTE", "Cliente", 300, 'C'),
        Colonna_import_ordini("ERRORE", "", 20, 'N'),
    };
    // ERRORE is the eighth column, hidden but still needed, because rowColor asks for its value by
    // name. A column inserted before it would make this index hide the wrong one.
    c[7].visible = false;
    g->setColumns(c);
    g->canEdit = [](uint32_t, const QString &) { return false; };
    // An invalid QColor stands for no colour of its own, so rows without an error keep the normal
    // background.
    g->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        return v(QStringLiteral("ERRORE")).toInt() > 0 ? kErrata : QColor();
    };
    connect(g, &QAbstractItemView::doubleClicked, this, [this] { DBG_LISDblClick(); });
    connect(g->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        // Section 0 is the SELEZIONE column; clicks on the other headings do nothing here.
        if (sezione == 0)
            DBG_LISColumnClick();
    });
    // Follows the current row however it changes, by keyboard or by mouse, so the labels below the
    // grid keep up with it.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Mostra_riga(); });
    g->onKeyDown = [this](QKeyEvent *e) {
        // Unlike the package list, the grid has no delete action, and it fills the third place
        // with the return to the packages, which the list leaves empty.
        return Tasti_lista_scambi(
            e, [this] { DBG_LISDblClick(); }, {}, [this] { Torna_ai_pacchetti(); }, [this] { Azzera_variabili(); });
    };
}

} // namespace vorn
