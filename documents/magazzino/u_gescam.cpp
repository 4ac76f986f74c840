/*
 * Edits one sales campaign at a time: a header page with number, dates, customer and notes, and a
 * grid of article lines over the campaign's work buffer. Azzera_variabili starts an empty
 * campaign, Carica_campagna clears the form the same way and then fills it from a stored one, and
 * a successful save or deletion ends in the same clearing. Header values live in the widgets until
 * TB_CONFClick reads them, while lines live in the buffer, addressed by record numbers from 1. The
 * grid is detached before the buffer is filled in bulk, saved or indexed, and attached again
 * afterwards. Many methods move the buffer's current record, so a reader positions it first with
 * Go.
 */
#include "documents/magazzino/u_gescam.h"

#include "documents/comune/tasti_righe.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/magazzino/campagne.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace vorn {

TFM_GESCAM *FM_GESCAM = nullptr;

namespace {

// Each text names the page F9 leads to, so the header page shows Pannello_dettaglio and the lines
// page shows Pannello_dati.
const QString Pannello_dettaglio = QStringLiteral(" Premere F9 per pagina DETTAGLIO");
const QString Pannello_dati = QStringLiteral(" Premere F9 per pagina DATI");

// Both pictures keep three decimals; the long one has room for twelve integer digits instead of
// nine, because the total over all lines can outgrow a single quantity.
QString quantitaTesto(double q, bool lunga = false)
{
    return Formatta_picture(
        q, {.picture = lunga ? QStringLiteral("@ZE 999.999.999.999,999") : QStringLiteral("@ZE 999.999.999,999"),
            .decimali = 3,
            .strip = true});
}

// Zero stands for "not set" and becomes an empty field: 0 gives an empty text, 12 gives "12".
QString numeroCampo(int v)
{
    return v == 0 ? QString() : QString::number(v);
}

// The line grid's columns; the code column's caption by the code kind.
std::vector<ui::GridColumn> colonneCampagna(const QString &codice)
{
    const QString n = QStringLiteral("DBG_CAM");
    // The column name is the grid name followed by the field, so QTA becomes DBG_CAMQTA. The
    // cc.back() lines further down adjust the column just pushed, so each group must stay right
    // after its push_back.
    const auto colonna = [&n](const char *campo, const QString &titolo, int larghezza, char tipo) {
        ui::GridColumn c;
        c.name = n + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = titolo;
        c.width = larghezza;
        c.type = tipo;
        return c;
    };
    std::vector<ui::GridColumn> cc;
    // Positions matter: code is column 0, description 1 and quantity 2, and these numbers are
    // written out in nextColumn, in the goToRow calls, in Tasto_righe and in DBG_CAMColumnClick. A
    // column inserted among them means changing all those places.
    cc.push_back(colonna("ARTICOLO", codice, 170, 'C'));
    cc.back().upperCase = true;
    cc.back().maxLength = 20;
    cc.push_back(colonna("DESC", QStringLiteral("descrizione"), 400, 'C'));
    cc.back().maxLength = 90;
    cc.back().band = 1;
    cc.push_back(colonna("QTA", QStringLiteral("quantità"), 120, 'N'));
    cc.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
    cc.back().decimals = 3;
    cc.back().fieldWidth = 13;
    cc.back().maxLength = 13;
    cc.back().band = 2;
    cc.back().getText = [](const QVariant &v) { return quantitaTesto(v.toDouble()); };
    // Service fields, kept after the visible columns so that indexes 0 to 2 do not shift. PUNTA is
    // the record of the stored line (0 for a new one), ELIMINATO marks a line to be dropped,
    // SELEZIONA a line picked by the user.
    for (const char *nascosta : {"PUNTA", "ELIMINATO", "SELEZIONA"}) {
        cc.push_back(colonna(nascosta, QString::fromLatin1(nascosta), 10, 'N'));
        cc.back().visible = false;
    }
    return cc;
}

} // namespace

// The state that survives between events. Fields showing the customer can hold half-typed text, so
// the customer is taken from here, not from the widgets, wherever an accepted one is needed.
struct TFM_GESCAM::Stato
{
    Campagna_vendita campagna;
    // The free number shown when the form was last cleared. It is an announcement and not a
    // reservation: TB_CONFClick compares it with the number really assigned and tells the user
    // when they differ.
    int numero_annunciato = 0;
    // The customer chosen.
    int mmcc = 0, ssss = 0;
    // Record in CLIENTI of the accepted customer, 0 when there is none. Dati_Cliente sets it
    // together with mmcc and ssss, and Dimentica_cliente clears them together.
    uint32_t record_cliente = 0;
    // The accepted name, trimmed and in upper case, against which the typed name can be compared
    // when ED_CLIENTE is left.
    QString nome_cliente;
    double totale = 0;
    // Which kind of code the user types in the code column, 1 to 4: 2 is the supplier's article
    // code, 3 the EAN code. It goes to the article list as the key kind and also chooses the
    // column caption.
    int tipo_codice = 1;
    // Options read from TAB_MAG by Leggi_opzioni: ask before closing, refuse fractional
    // quantities, offer the components of a composite article.
    bool conferma_uscita = false, quantita_intere = false, componenti = false;
    // The status bar text for the current mode (new or editing), kept so it can be put back after
    // a progress message has replaced it.
    QString modo;
};

TFM_GESCAM::TFM_GESCAM(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESCAM"), QStringLiteral(" Gestione Campagne")),
      m(std::make_unique<Stato>())
{
    // Closing asks by its own rule (ATTESCMOV), whatever the form holds.
    Usa_testi_form({.uscita = QStringLiteral(" Uscita"),
                    .pulizia = QStringLiteral(" F4 - Pulizia"),
                    .salva = QStringLiteral(" F10 Salva"),
                    .salva_nota = QStringLiteral("F10 - Conferma l'ordine"),
                    .elimina = QStringLiteral(" Elimina"),
                    .elimina_nota = QStringLiteral("F3 - Elimina l'ordine"),
                    .pagina_corpo = QStringLiteral("Dettaglio ")});
    PC_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    TS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    TS_CORPO->setObjectName(QStringLiteral("dxTS_CORPO"));
    Costruisci();
}

TFM_GESCAM::~TFM_GESCAM()
{
    Chiudi_istanza(FM_GESCAM);
}

// The reference points into this form's own state, so it must not be kept beyond the life of the
// form.
Campagna_vendita &TFM_GESCAM::Campagna()
{
    return m->campagna;
}

// Gives the sum left by the last Ricalcola_totale without counting again, so after changing the
// buffer from code Mostra_riga has to run before this value is current.
double TFM_GESCAM::Totale_quantita() const
{
    return m->totale;
}

QString TFM_GESCAM::Testo_modo() const
{
    return m->modo;
}

void TFM_GESCAM::Costruisci()
{
    QWidget *pagina = TS_DATI;
    auto *f = new QFormLayout;
    Pagina_dati()->addLayout(f);
    ME_DATAINI = Riga_data(f, pagina, "ME_DATAINI", "Data inizio");
    ME_DATAFIN = Riga_data(f, pagina, "ME_DATAFIN", "Data fine");
    AE_NUMERO = Riga_numero(f, pagina, "AE_NUMERO", "N° Campagna");
    AE_NUMERO->setMaxLength(6);
    AE_NUMERO->setNegativo(false);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le Campagne", [this] { BTR_NUMEROClick(); });
    AE_MMCC = Riga_numero(f, pagina, "AE_MMCC", "Cliente");
    AE_MMCC->setMaxLength(4);
    AE_MMCC->setNegativo(false);
    // AE_SSSS gets no form row of its own: the two halves of the customer number share one row
    // through placeBeside.
    AE_SSSS = new ui::AlignEdit(pagina, QStringLiteral("AE_SSSS"));
    AE_SSSS->setMaxLength(4);
    AE_SSSS->setNegativo(false);
    ui::placeBeside(AE_MMCC, AE_SSSS);
    ED_CLIENTE = Riga_testo(f, pagina, "ED_CLIENTE", "Ragione sociale", 30);
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente", [this] { BTR_CLIENTEClick(); });
    // One handler serves both the new and the edit button; its flag is true for a new customer.
    const Pulsanti_cliente pc = Crea_pulsanti_cliente_testata(
        BTR_CLIENTE, f, [this] { BTR_INFOCLIClick(); }, [this](bool nuovo) { BTR_NEWMODCLIClick(nuovo); });
    BTR_INFOCLI = pc.info;
    BTR_NEWCLI = pc.nuovo;
    BTR_MODCLI = pc.modifica;
    LB_D_TELEFONI = Riga_etichetta(f, pagina, "LB_D_TELEFONI", "Telefoni");
    LB_D_TELEFONI->setMinimumWidth(ui::widthForChars(ED_CLIENTE, 60));
    ED_NOTE1 = Riga_testo(f, pagina, "ED_NOTE1", "Note", 100);
    ED_NOTE2 = Riga_testo(f, pagina, "ED_NOTE2", "", 100);
    ED_NOTE3 = Riga_testo(f, pagina, "ED_NOTE3", "", 100);
    for (QLineEdit *e : {ED_NOTE1, ED_NOTE2, ED_NOTE3})
        e->setMinimumWidth(ui::widthForChars(e, 100));
    Pagina_dati()->addStretch(1);
    Costruisci_griglia();
}

// Creates the grid and wires its callbacks once. The callbacks fetch Buffer() at each call and
// hold no reference to it, and the grid itself gets its table later, when a campaign is cleared or
// loaded.
void TFM_GESCAM::Costruisci_griglia()
{
    QWidget *pagina = TS_CORPO;
    DBG_CAM = new ui::WorkGrid(pagina, QStringLiteral("DBG_CAM"));
    // A provisional caption: Leggi_opzioni sets the columns again once the configured code kind is
    // known.
    DBG_CAM->setColumns(colonneCampagna(QStringLiteral("articolo")));
    DBG_CAM->setBands({{QStringLiteral("Codice"), true}, {QStringLiteral("Articolo")}, {QStringLiteral("Qtà")}});
    DBG_CAM->onBandClick = [this](int banda) { DBG_CAMBandClick(banda); };
    // A marked line stays in the buffer with ELIMINATO at 1, so that the save can still find its
    // PUNTA and drop the stored line.
    DBG_CAM->markField = QStringLiteral("ELIMINATO");
    DBG_CAM->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_CAM, tasto); };
    DBG_CAM->currentRowColor = QColor(ui::kColorMoneyGreen);
    // Tints the lines picked with CTRL+S or CTRL+T. An invalid QColor stands for no colour of the
    // line's own.
    DBG_CAM->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("SELEZIONA")).toInt() == 1 ? QColor(227, 240, 227) : QColor();
    };
    // A row with no record behind it yet is open to typing, and a line marked as eliminated is
    // locked. The quantity opens only after a code or a description is there, so a quantity cannot
    // be typed on an empty line.
    DBG_CAM->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m->campagna.Buffer();
        if (r == 0 || r > b.RecCount())
            return true;
        b.Go(r);
        if (b.GetInteger("ELIMINATO") == 1)
            return false;
        // A line without its article takes only the code or the description.
        return campo == u"ARTICOLO" || campo == u"DESC" || !b.GetTrimString("ARTICOLO").isEmpty() ||
               !b.GetTrimString("DESC").isEmpty();
    };
    // False refuses the cell. The handlers may also rewrite testo, so the cell can end up with the
    // archive's code or a quantity with three decimals instead of the typed text.
    DBG_CAM->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo == u"ARTICOLO")
            return Articolo_cella(r, testo, false);
        if (campo == u"DESC")
            return Articolo_cella(r, testo, true);
        if (campo == u"QTA")
            return Quantita_cella(r, testo);
        return true;
    };
    // Fills the fields the user never types. PUNTA at 0 is what tells a new line from a stored
    // one, and TB_CONFClick relies on it to leave out blank new lines.
    DBG_CAM->newRow = [](Table &t) {
        t.ReplaceString("TIPO", QStringLiteral("A"));
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
        t.Replace("SELEZIONA", R_INTEGER, 0.0);
    };
    // Enter: code -> quantity, description -> quantity, quantity -> next line.
    DBG_CAM->nextColumn = [](uint32_t, int colonna) { return colonna == 2 ? 0 : 2; };
    // The insertion works directly on the buffer, so TIPO is set here and not through newRow, and
    // the grid must reload because the records below have shifted.
    DBG_CAM->insertRow = [this] {
        Tabella &b = m->campagna.Buffer();
        if (Inserisci_riga_prima(b, DBG_CAM->currentRecNo(), 0)) {
            b.ReplaceString("TIPO", QStringLiteral("A"));
            b.Commit();
        }
        DBG_CAM->reload();
    };
    DBG_CAM->onRecordChanged = [this](uint32_t) { Mostra_riga(); };
    QObject::connect(DBG_CAM->header(), &QHeaderView::sectionClicked, this,
                     [this](int colonna) { DBG_CAMColumnClick(colonna); });
    Pagina_corpo()->addWidget(DBG_CAM, 1);

    auto *info = new QGroupBox(pagina);
    info->setObjectName(QStringLiteral("LMDGB_INFO"));
    auto *g = new QGridLayout(info);
    const auto etichetta = [info](const char *nome) {
        auto *l = new QLabel(info);
        l->setObjectName(QString::fromLatin1(nome));
        // Reserves the width of the longest text in advance, with 8 pixels to spare, so the panel
        // does not move as the figures change from line to line.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,999")) + 8);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("N° riga :"), info), 0, 0);
    LB_D_RIGA = etichetta("LB_D_RIGA");
    g->addWidget(LB_D_RIGA, 0, 1);
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO");
    LB_D_ELIMINATO->setAlignment(Qt::AlignCenter);
    LB_D_ELIMINATO->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(LB_D_ELIMINATO, 1, 0, 1, 2);
    // Adds a title on row 0 and its value label on row 1 of the same column. The label pointer is
    // passed by reference so the form's member is set here.
    const auto pannello = [&](const char *titolo, QLabel *&valore, const char *nome, int colonna) {
        g->addWidget(new QLabel(QString::fromUtf8(titolo), info), 0, colonna);
        valore = etichetta(nome);
        g->addWidget(valore, 1, colonna);
    };
    pannello("Impegnato", LB_D_IMPEGNATO, "LB_D_IMPEGNATO", 2);
    pannello("Ordinato", LB_D_ORDINATO, "LB_D_ORDINATO", 3);
    pannello("Giacenza", LB_D_GIACENZA, "LB_D_GIACENZA", 4);
    g->addWidget(new QLabel(QStringLiteral("Disponibilità"), info), 0, 5);
    PN_QTADIS = new QWidget(info);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    // Mostra_riga colours this widget through its Window palette role; without the automatic
    // background fill that colour would not be painted.
    PN_QTADIS->setAutoFillBackground(true);
    auto *dis = new QHBoxLayout(PN_QTADIS);
    dis->setContentsMargins(2, 0, 2, 0);
    LB_D_QTADIS = etichetta("LB_D_QTADIS");
    dis->addWidget(LB_D_QTADIS);
    g->addWidget(PN_QTADIS, 1, 5);
    pannello("Totale qtà", LB_D_VTOTQTA, "LB_D_VTOTQTA", 6);
    PN_TERMINALE = new ui::ToolButton(Didascalia_terminale(1), info, QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    // A click here must not take the focus, otherwise it would leave the grid while the user is
    // working on the lines.
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QAbstractButton::clicked, this, [this] { PN_TERMINALEClick(); });
    g->addWidget(PN_TERMINALE, 1, 7);
    // A QLabel has no click signal, so eventFilter turns mouse releases on these four into
    // lookups. The total is left out because no lookup belongs to it.
    for (QWidget *w : std::initializer_list<QWidget *>{LB_D_IMPEGNATO, LB_D_ORDINATO, LB_D_GIACENZA, LB_D_QTADIS}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    Pagina_corpo()->addWidget(info);

    Voci_elimina_riga(true, true);
    Voce_menu(QStringLiteral("MENU_21"), QStringLiteral("CTRL+S - Seleziona riga"), Qt::Key_S, Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_22"), QStringLiteral("CTRL+T - Seleziona/Diseleziona tutte le righe"), Qt::Key_T,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_20"), QStringLiteral("CTRL+E - Esporta in Lavagna (solo selezionati)"), Qt::Key_E,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_24"), QStringLiteral("CTRL+I - Importa dalla Lavagna (solo selezionati)"), Qt::Key_I,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_80"), QStringLiteral("CTRL+W - Importa dalla ClipBoard"), Qt::Key_W,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_81"), QStringLiteral("CTRL+Q - Esporta in ClipBoard (solo selezionati)"), Qt::Key_Q,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_95"), QStringLiteral("CTRL+F - Importa da file esterno"), Qt::Key_F,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_96"), QStringLiteral("CTRL+X - Esporta in excel"), Qt::Key_X, Qt::ControlModifier);
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));

    // onChanged holds a single handler. The previous one is captured before the assignment
    // replaces it and is called first, so the page change already wired there keeps working.
    PC_DOCUMENTO->onChanged = [this, prima = PC_DOCUMENTO->onChanged](QWidget *p) {
        if (prima)
            prima(p);
        Pannelli_pagina(p == TS_CORPO);
    };
}

bool TFM_GESCAM::Apri_tabelle()
{
    return Apri_documento(DBG_CAM, m->campagna);
}

// Options come from the first record of TAB_MAG, refreshed first so that changes saved elsewhere
// are seen.
void TFM_GESCAM::Leggi_opzioni()
{
    Tabella &mag = m->campagna.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const int tipo = mag.GetInteger("CAR_CODI");
    // A value outside 1 to 4 falls back to the plain article code: 0 or 7 gives 1, 3 stays 3.
    m->tipo_codice = tipo >= 1 && tipo <= 4 ? tipo : 1;
    // ATTESCMOV is searched as a set of letters in either case: an X or a U anywhere in it turns
    // on the question at closing, so "au" does and "A" does not.
    const QString attesa = mag.GetTrimString("ATTESCMOV").toUpper();
    m->conferma_uscita = attesa.contains(u'X') || attesa.contains(u'U');
    m->quantita_intere = mag.GetTrimString("MOD_CON2").toUpper() == u"N";
    m->componenti = mag.GetTrimString("AREASTADO").toUpper() == u"S";
    // Kinds 1 and 4 share the caption "articolo"; only 2 and 3 have their own.
    DBG_CAM->setColumns(colonneCampagna(m->tipo_codice == 2   ? QStringLiteral("articolo fornitore")
                                        : m->tipo_codice == 3 ? QStringLiteral("codice ean")
                                                              : QStringLiteral("articolo")));
    PN_TERMINALE->setText(Didascalia_terminale());
}

ui::WorkGrid *TFM_GESCAM::Griglia() const
{
    return DBG_CAM;
}

// Aperto comes first so the buffer is not touched before the campaign's tables are open. The count
// is of records, so marked and still blank lines are included.
bool TFM_GESCAM::Righe_presenti()
{
    return m->campagna.Aperto() && m->campagna.Buffer().RecCount() > 0;
}

// Returns the form to a new, empty campaign. The argument is ignored: the clearing is the same for
// every caller.
void TFM_GESCAM::Azzera_variabili(bool)
{
    Stato &s = *m;
    // An open cell editor is dropped and the grid detached before the campaign object is renewed,
    // so nothing typed is written into, or drawn from, a buffer that is being replaced.
    DBG_CAM->cancelEditor();
    DBG_CAM->attachTable(nullptr);
    s.campagna.Nuovo();
    Pulisci_campi(ME_DATAINI, true, true);
    ME_DATAINI->setDate({});
    // Carica_campagna locks the number, hides the search button and disables the new-customer
    // button; this method undoes all three.
    AE_NUMERO->setReadOnly(false);
    Dimentica_cliente();
    s.totale = 0;
    s.numero_annunciato = s.campagna.Numero_disponibile();
    s.modo = QStringLiteral(" Inserimento. N° Campagna disponibile : ") + QString::number(s.numero_annunciato);
    Stato_nuovo(DBG_CAM, s.campagna.Buffer(), s.modo);
    SB_INFO->setPanelText(1, Pannello_dettaglio);
    TB_PULIZIA->setVisible(true);
    BTR_NUMERO->setVisible(true);
    BTR_NEWCLI->setEnabled(true);
    Mostra_riga();
    ME_DATAINI->setFocus();
}

// Forgets the accepted customer but leaves the customer fields alone, because some callers clear
// them and others must keep what is being typed.
void TFM_GESCAM::Dimentica_cliente()
{
    Stato &s = *m;
    s.mmcc = s.ssss = 0;
    s.record_cliente = 0;
    s.nome_cliente.clear();
    LB_D_TELEFONI->clear();
}

// Saving, deleting and clearing belong to the header page: their buttons are hidden on the lines
// page, and TB_CONFClick and TB_ELIMINAClick refuse to run while their button is hidden.
void TFM_GESCAM::Pannelli_pagina(bool corpo)
{
    if (corpo) {
        for (QWidget *b : {TB_CONF, TB_ELIMINA, TB_PULIZIA})
            b->setVisible(false);
        SB_INFO->setPanelText(1, Pannello_dati);
        // Entering the page puts the cursor on the code of the last line. Grid rows count from 0,
        // records from 1.
        if (DBG_CAM->rowCount() > 0)
            DBG_CAM->goToRow(DBG_CAM->rowCount() - 1, 0);
        Mostra_riga();
        return;
    }
    TB_CONF->setVisible(true);
    TB_PULIZIA->setVisible(true);
    // Deletion is offered only for a campaign that was loaded from the archive.
    TB_ELIMINA->setVisible(Caricato);
    SB_INFO->setPanelText(0, m->modo);
    SB_INFO->setPanelText(1, Pannello_dettaglio);
    ME_DATAINI->setFocus();
}

// Sums QTA over the lines neither deleted nor marked. It leaves the buffer on its last record, so
// the caller has to position it again.
void TFM_GESCAM::Ricalcola_totale()
{
    Tabella &b = m->campagna.Buffer();
    double totale = 0;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        // Rounding at each step keeps binary remainders from piling up: 0.1 plus 0.2 is brought
        // back to 0.3 before the next line is added.
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
            totale = Arrotonda(3, totale + b.GetDouble("QTA"));
    }
    m->totale = totale;
}

// Refreshes the total and the stock figures of the current line. Every action that changes lines
// ends here, directly or through a deferred call, since nothing else updates the panel.
void TFM_GESCAM::Mostra_riga()
{
    if (!m->campagna.Aperto())
        return;
    Ricalcola_totale();
    LB_D_VTOTQTA->setText(quantitaTesto(m->totale, true));
    Tabella &b = m->campagna.Buffer();
    // Record 0 means there is no current line; it falls to the "Nuovo" branch and the figures stay
    // at zero.
    const uint32_t r = DBG_CAM->rowCount() > 0 ? DBG_CAM->currentRecNo() : 0;
    const bool riga = r >= 1 && r <= b.RecCount();
    double impegnato = 0, ordinato = 0, giacenza = 0, disponibile = 0;
    LB_D_ELIMINATO->clear();
    if (riga) {
        b.Go(r);
        LB_D_ELIMINATO->setText(b.GetInteger("ELIMINATO") == 1 ? QStringLiteral("**** ELIMINATO ****") : QString());
        LB_D_RIGA->setText(QString::number(r).rightJustified(4) + QStringLiteral(" di ") +
                           QString::number(b.RecCount()).rightJustified(4));
        // RECART was stored when the article was chosen, which spares a search at every move
        // between lines. A zero or out-of-range record leaves all figures at zero.
        const uint32_t art = uint32_t(b.GetLong("RECART"));
        Tabella &a = m->campagna.Tabella_di(QStringLiteral("ARTICOLI"));
        if (art > 0 && art <= a.RecCount()) {
            a.Go(art);
            // Committed stock includes production, and availability is ordered plus in stock minus
            // committed. With IMPEGNATO 5, IMPE_PROD 2, ORDINATO 10 and GIACENZA 4, committed is 7
            // and available is 10 + 4 - 7 = 7.
            impegnato = Arrotonda(3, a.GetDouble("IMPEGNATO") + a.GetDouble("IMPE_PROD"));
            ordinato = a.GetDouble("ORDINATO");
            giacenza = a.GetDouble("GIACENZA");
            disponibile = Arrotonda(3, ordinato + giacenza - impegnato);
        }
    } else {
        LB_D_RIGA->setText(QStringLiteral("Nuovo"));
    }
    LB_D_IMPEGNATO->setText(quantitaTesto(impegnato));
    LB_D_ORDINATO->setText(quantitaTesto(ordinato));
    LB_D_GIACENZA->setText(quantitaTesto(giacenza));
    LB_D_QTADIS->setText(quantitaTesto(disponibile));
    QPalette p = PN_QTADIS->palette();
    // Green needs a quantity above zero, so exactly zero shows red, also when no line or no
    // article is selected.
    p.setColor(QPalette::Window, disponibile > 0 ? QColor(223, 238, 223) : QColor(255, 206, 206));
    PN_QTADIS->setPalette(p);
}

// The article typed (code, or description) put on line riga: the list finds
// or lets the user choose it; 0 refuses the cell.
bool TFM_GESCAM::Articolo_cella(uint32_t riga, QString &testo, bool per_descrizione)
{
    Stato &s = *m;
    Tabella &a = s.campagna.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &b = s.campagna.Buffer();
    const QString cercato = per_descrizione ? testo.trimmed().toUpper() : testo.trimmed();
    // An emptied description is accepted and changes nothing else on the line; an empty code is
    // refused.
    if (cercato.isEmpty())
        return per_descrizione;
    Parametri_lista_articoli p;
    p.codice = cercato;
    p.ordine = per_descrizione ? 2 : 1;
    // The configured code kind applies only to a search by code; a search by description passes 0.
    p.tipo_chiave = per_descrizione ? 0 : s.tipo_codice;
    // The sign carries a second answer: the absolute value is the chosen record, and a negative
    // result says that more articles were marked in the list. So -25 means article record 25 plus
    // others to import.
    const int r = Apri_lista_articoli(a, p);
    if (r == 0)
        return false;
    a.Go(uint32_t(std::abs(r)));
    if (riga == 0 || riga > b.RecCount())
        return false;
    const QString codice = a.GetTrimString("CODICE").toUpper();
    if (!Articolo_ammesso(a))
        return false;
    b.Go(riga);
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceString("DESC", a.GetTrimString("DESC"));
    b.ReplaceString("TIPO", QStringLiteral("A"));
    // Keeps the article's record with the line, for the stock figures in Mostra_riga.
    b.ReplaceDouble("RECART", a.RecNo());
    b.Commit();
    // The cell takes the archive's text in place of what was typed to find it.
    testo = per_descrizione ? a.GetTrimString("DESC") : codice;
    // Further articles marked in the list went to the clipboard: they
    // follow as lines, without a question.
    QTimer::singleShot(0, this, [this, altri = r < 0] {
        // This runs from the event loop after the cell has been accepted: the import detaches the
        // grid, which must not happen while the grid is still validating. With this as context,
        // the call is dropped if the form is gone.
        if (altri) {
            Tabella lavdet(QStringLiteral("_LAVDET"));
            Avanzamento_barra avanzamento(SB_INFO);
            // The row is noted now because detaching and attaching the grid loses the position.
            const int corrente = DBG_CAM->currentIndex().row();
            // Source 1 is the clipboard, the same one CTRL+W uses.
            if (Importa_articoli_terminale({.sorgente = 1,
                                            .articoli = &m->campagna.Tabella_di(QStringLiteral("ARTICOLI")),
                                            .lavdet = &lavdet,
                                            .chiedi = false,
                                            .avanzamento = &avanzamento})) {
                // Closed before ImportaLavagna, which opens the same _LAVDET table through an
                // object of its own.
                lavdet.Close();
                ImportaLavagna();
                // currentIndex().row() is -1 when no cell is current, hence the lower bound;
                // column 2 leaves the user on the quantity of the line just chosen.
                DBG_CAM->goToRow(std::max(0, corrente), 2);
            }
        }
        Mostra_riga();
    });
    return true;
}

// Runs before the grid stores the new value, so the buffer still holds the old quantity. The test
// for components further down depends on that.
bool TFM_GESCAM::Quantita_cella(uint32_t riga, QString &testo)
{
    // Rounded before the checks, so they judge the value that will be stored: 2.9996 becomes 3 and
    // passes as a whole number, 2.5 does not.
    const double q = Arrotonda(3, Stringa_in_numero(testo));
    if (q < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Ordinata minore di zero"));
        return false;
    }
    if (m->quantita_intere && q != std::floor(q)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return false;
    }
    testo = QString::number(q, 'f', 3);
    Tabella &b = m->campagna.Buffer();
    bool componenti = false;
    // Components are offered only for the last line, because they are appended at the end and must
    // follow their product, and only when its quantity goes from zero to a positive value.
    // Changing 5 to 8 later does not ask again or add them twice.
    if (m->componenti && riga >= 1 && riga == b.RecCount() && q > 0) {
        b.Go(riga);
        componenti = b.GetDouble("QTA") == 0 && !b.GetTrimString("ARTICOLO").isEmpty();
    }
    // Deferred so that the new quantity is in the buffer when the total is counted. The values are
    // captured by copy because this method has returned by then.
    QTimer::singleShot(0, this, [this, componenti, riga, q] {
        if (componenti)
            Componenti(riga, q);
        Mostra_riga();
    });
    return true;
}

// Loads the campaign at the given record of CAMPAGNE over a freshly cleared form; if the load
// fails, the form is cleared again and stays ready for a new campaign.
void TFM_GESCAM::Carica_campagna(uint32_t record)
{
    Stato &s = *m;
    Azzera_variabili(true);
    // Set after the clearing, which writes its own text in the same panel.
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento dati in corso ..."));
    TB_TASTI->setEnabled(false);
    DBG_CAM->attachTable(nullptr);
    const bool caricata = s.campagna.Carica_record(record);
    TB_TASTI->setEnabled(true);
    if (!caricata) {
        Azzera_variabili(true);
        return;
    }
    const Dati_campagna &d = s.campagna.Dati();
    // Set only once the load has succeeded. From here on the number field no longer loads
    // campaigns, deletion is allowed and the save counts as a change.
    Caricato = true;
    AE_NUMERO->setText(numeroCampo(d.numero));
    ME_DATAINI->setDate(d.dataini);
    ME_DATAFIN->setDate(d.datafin);
    AE_MMCC->setText(numeroCampo(d.mmcc));
    AE_SSSS->setText(numeroCampo(d.ssss));
    ED_NOTE1->setText(d.note1);
    ED_NOTE2->setText(d.note2);
    ED_NOTE3->setText(d.note3);
    // With a warning the customer is not accepted: the numbers are shown, but record_cliente stays
    // 0 and the save is refused until a customer is chosen. The same happens when the search below
    // finds no customer.
    if (!s.campagna.Avviso().isEmpty()) {
        Mostra_messaggio(s.campagna.Avviso());
    } else {
        Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
        c.SetOrder(1);
        // Both halves are formatted at width 4 to make the fixed-length key of index 1. The false
        // skips the blocked-customer check and the information window, so an existing campaign
        // opens even if its customer was blocked later.
        if (c.Seek(Numero_con_spazi(d.mmcc, 4) + Numero_con_spazi(d.ssss, 4)))
            Dati_Cliente(c.RecNo(), false);
    }
    Tabella &b = s.campagna.Buffer();
    Tabella &a = s.campagna.Tabella_di(QStringLiteral("ARTICOLI"));
    // Emptied first, so the record numbers of the work lines start from 1 in the order of Righe().
    b.Zap();
    for (const Riga_campagna &r : s.campagna.Righe()) {
        b.AppendBlank();
        b.ReplaceDouble("NUMERO", d.numero);
        b.ReplaceString("ARTICOLO", r.articolo);
        b.ReplaceDouble("QTA", r.qta);
        b.ReplaceDate("DATAINI", d.dataini);
        b.ReplaceDate("DATAFIN", d.datafin);
        b.ReplaceDouble("MMCC", d.mmcc);
        b.ReplaceDouble("SSSS", d.ssss);
        b.ReplaceString("DESC", r.desc);
        b.ReplaceString("TIPO", QStringLiteral("A"));
        // The stored line has only the code, so the article's record is looked up again for the
        // stock figures.
        b.ReplaceDouble("RECART", Archivi_documento::Record_codice(a, r.articolo));
        // Ties the work line to its stored one; TB_CONFClick hands it back to Salva, which needs
        // it to tell changed lines from new ones.
        b.ReplaceDouble("PUNTA", r.record);
        b.Commit();
    }
    DBG_CAM->attachTable(&b);
    // The number identifies the loaded campaign, so it cannot be retyped until the form is
    // cleared.
    AE_NUMERO->setReadOnly(true);
    TB_ELIMINA->setVisible(true);
    BTR_NUMERO->setVisible(false);
    BTR_NEWCLI->setEnabled(false);
    s.modo = QStringLiteral(" Modifica Campagna n° ") + QString::number(d.numero);
    SB_INFO->setPanelText(0, s.modo);
    SB_INFO->setPanelText(1, Pannello_dettaglio);
    Mostra_riga();
    Salta_uscita = true;
    ME_DATAINI->setFocus();
}

// Makes the given CLIENTI record the accepted customer and shows it. interattiva is true for a
// choice by the user and false while loading; only the first checks for a block, shows information
// and moves the focus.
void TFM_GESCAM::Dati_Cliente(uint32_t record, bool interattiva)
{
    Stato &s = *m;
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    if (record == 0 || record > c.RecCount())
        return;
    c.Go(record);
    // Only a NOTE2 made of exactly two asterisks blocks the customer. The state and all three
    // fields are emptied, so the refused customer cannot reach the save.
    if (interattiva && c.GetTrimString("NOTE2") == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile emettere Campagne per questo Cliente."));
        Dimentica_cliente();
        for (QLineEdit *e : {static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
            e->clear();
        AE_MMCC->setFocus();
        return;
    }
    s.mmcc = c.GetLong("MMCC");
    s.ssss = c.GetLong("SSSS");
    s.record_cliente = record;
    AE_MMCC->setText(QString::number(s.mmcc));
    AE_SSSS->setText(QString::number(s.ssss));
    ED_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
    s.nome_cliente = ED_CLIENTE->text().trimmed().toUpper();
    QString telefoni;
    for (auto [campo, prefisso, dopo] : {std::tuple{"TELUFF", "Tel. ", " - "}, std::tuple{"TELEFONO", "Tel. ", " - "},
                                         std::tuple{"CELLULARE", "Cell. ", " - "}, std::tuple{"TELEFAX", "Fax ", ""}}) {
        // An empty number adds neither prefix nor separator, so only the numbers present appear in
        // the line.
        const QString v = c.GetTrimString(campo);
        if (!v.isEmpty())
            telefoni += QString::fromLatin1(prefisso) + v + QString::fromLatin1(dopo);
    }
    LB_D_TELEFONI->setText(telefoni);
    if (interattiva) {
        Tabella &mag = s.campagna.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        // Read at each choice and not kept in Stato: an O opens the customer's information window
        // automatically.
        if (mag.GetTrimString("NOTECLIFAT").toUpper() == u"O")
            Informazioni_cliente_fornitore(c, int(record), true, true);
        ED_CLIENTE->setFocus();
    }
}

// Checks a header field when the focus leaves it and completes what depends on it.
void TFM_GESCAM::Uscita_campo(QWidget *w)
{
    Stato &s = *m;
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    // Typing the number of an existing campaign loads it, but only while entering a new one. An
    // unknown number does nothing here and is passed to the save as typed.
    if (w == AE_NUMERO && !Caricato) {
        const int numero = Stringa_in_intero(AE_NUMERO->text());
        if (numero > 0)
            if (const int r = Trova_campagna(numero, &s.campagna.Tabella_di(QStringLiteral("CAMPAGNE"))); r > 0)
                Carica_campagna(uint32_t(r));
        return;
    }
    if (w == AE_MMCC) {
        const int mmcc = Stringa_in_intero(AE_MMCC->text());
        // A changed or empty first half makes the accepted customer invalid, so the second half
        // and the name are cleared and must be given again. Leaving the field unchanged keeps the
        // customer.
        if (mmcc == 0 || mmcc != s.mmcc) {
            Dimentica_cliente();
            AE_SSSS->clear();
            ED_CLIENTE->clear();
        }
        return;
    }
    if (w == AE_SSSS) {
        const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
        // Passing through the field without changing the customer must not repeat the checks and
        // the information window.
        if (s.record_cliente != 0 && mmcc == s.mmcc && ssss == s.ssss)
            return;
        // When the two numbers match no customer, the search list opens in place of an error.
        if (const uint32_t r = Cliente_per_conto(c, mmcc, ssss, true))
            Dati_Cliente(r, true);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == ED_CLIENTE) {
        Uscita_nome_cliente(
            c, ED_CLIENTE, s.nome_cliente, s.record_cliente != 0, [this](uint32_t r) { Dati_Cliente(r, true); },
            [this] { BTR_CLIENTEClick(); });
    }
}

void TFM_GESCAM::BTR_CLIENTEClick()
{
    Stato &s = *m;
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    if (const int r = Lista_clienti_testata(c, {AE_MMCC, AE_SSSS, ED_CLIENTE}, {s.nome_cliente, s.mmcc, s.ssss}); r > 0)
        Dati_Cliente(uint32_t(r), true);
}

void TFM_GESCAM::BTR_INFOCLIClick()
{
    if (m->record_cliente != 0)
        Informazioni_cliente_fornitore(m->campagna.Tabella_di(QStringLiteral("CLIENTI")), int(m->record_cliente), true,
                                       false);
    ED_CLIENTE->setFocus();
}

void TFM_GESCAM::BTR_NEWMODCLIClick(bool nuovo)
{
    Stato &s = *m;
    // Apri_cliente is a hook that may not be set. Editing needs an accepted customer, and a new
    // one is refused while its button is disabled, as it is for a loaded campaign.
    if (!Apri_cliente || (!nuovo && s.record_cliente == 0) || (nuovo && !BTR_NEWCLI->isEnabled()))
        return;
    const uint32_t corrente = s.record_cliente;
    // -1 asks for a new customer, otherwise the record to edit is passed. A positive result is the
    // record that was saved.
    const int salvato = Apri_cliente(nuovo ? -1 : int(corrente));
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    // The customer form has written to the archive, so this table must be refreshed before the
    // record count and the fields are read.
    c.Refresh();
    if (salvato > 0 && uint32_t(salvato) <= c.RecCount()) {
        s.record_cliente = 0;
        Dati_Cliente(uint32_t(salvato), true);
    } else if (corrente > 0) {
        // Nothing was saved: the table goes back to the customer in hand.
        c.Go(corrente);
    }
    ED_CLIENTE->setFocus();
}

void TFM_GESCAM::BTR_NUMEROClick()
{
    Stato &s = *m;
    Tabella &t = s.campagna.Tabella_di(QStringLiteral("CAMPAGNE"));
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    t.Refresh();
    t.SetOrder(1);
    // Opens the list at the end of index 1, on the last campaign.
    t.GoBottom();
    const int r = Apri_lista_campagne(t, &c, 1, true, QString(), QString());
    // The list also works on CLIENTI and may have moved it, so the accepted customer's record is
    // put back.
    if (s.record_cliente != 0)
        c.Go(s.record_cliente);
    if (r > 0)
        Carica_campagna(uint32_t(r));
    else
        AE_NUMERO->setFocus();
}

void TFM_GESCAM::PN_TERMINALEClick()
{
    PN_TERMINALE->setText(Scegli_terminale_import());
}

// Appends the selected article rows of the shared _LAVDET table to the campaign and returns how
// many were added. The clipboard and file imports first put their rows in that table, so all
// sources end here.
int TFM_GESCAM::ImportaLavagna()
{
    Stato &s = *m;
    Tabella lav(QStringLiteral("_LAVDET"));
    // No file means there is nothing to import, which is not an error.
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_LAVDET.DBF"));
    if (!QFileInfo::exists(file))
        return 0;
    try {
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return 0;
    }
    const QString prima0 = SB_INFO->panelText(0), prima1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Importazione dati in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    Tabella &b = s.campagna.Buffer();
    Tabella &a = s.campagna.Tabella_di(QStringLiteral("ARTICOLI"));
    DBG_CAM->attachTable(nullptr);
    int aggiunte = 0;
    for (uint32_t r = 1; r <= lav.RecCount(); ++r) {
        lav.Go(r);
        // Only rows picked in the blackboard and of article type are taken.
        if (lav.IsDeleted() || lav.GetInteger("SELEZIONA") != 1 || lav.GetTrimString("TIPO").toUpper() != u"A")
            continue;
        const QString codice = lav.GetTrimString("ARTICOLO").toUpper();
        if (codice.isEmpty())
            continue;
        Articolo_cercato cercato{.testo = codice, .articoli = &a};
        const int trovato = Trova_articolo(cercato);
        // An unknown code is reported and skipped; the remaining rows are still imported.
        if (trovato <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + codice + QStringLiteral(" / ") +
                             QStringLiteral("\n\nCodice inesistente in tabella.\nCodice non importato."));
            continue;
        }
        a.Go(uint32_t(trovato));
        // An article the customer's conditions refuse gets no line.
        if (!Articolo_ammesso(a))
            continue;
        b.AppendBlank();
        b.ReplaceString("ARTICOLO", a.GetTrimString("CODICE").toUpper());
        b.ReplaceString("DESC", a.GetTrimString("DESC"));
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceDouble("RECART", a.RecNo());
        b.ReplaceDouble("QTA", Arrotonda(3, lav.GetDouble("QTA")));
        b.Commit();
        ++aggiunte;
    }
    // The whole table is emptied, including rows that were skipped or not selected, so a second
    // import does not add the same lines again.
    lav.Zap();
    lav.Close();
    DBG_CAM->attachTable(&b);
    SB_INFO->setPanelText(0, prima0);
    SB_INFO->setPanelText(1, prima1);
    Mostra_riga();
    return aggiunte;
}

void TFM_GESCAM::Fuoco_esito(const QString &campo)
{
    Fuoco_rifiuto(campo, QStringLiteral("DBG_CAM"), ME_DATAINI);
}

// Checks the header, gathers the lines and saves. Every refusal restores the form through
// ripristina, so the user can correct and try again; success reopens the archives and clears the
// form.
void TFM_GESCAM::TB_CONFClick()
{
    Stato &s = *m;
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible())
        return;
    Vai_al_corpo(false);
    TB_CONF->setEnabled(false);
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso ..."));
    DBG_CAM->cancelEditor();
    DBG_CAM->attachTable(nullptr);
    // Undoes the preparation above: attaches the grid, restores the mode text, enables the buttons
    // and then moves the focus to the refused field. An exit that keeps the form in use without
    // calling it would leave the toolbar disabled.
    const auto ripristina = [&](const QString &campo) {
        DBG_CAM->attachTable(&s.campagna.Buffer());
        SB_INFO->setPanelText(0, s.modo);
        TB_TASTI->setEnabled(true);
        TB_CONF->setEnabled(true);
        Fuoco_esito(campo);
    };
    // The dates as typed: a text the completion would change is wrong.
    if (const QString errata = Date_digitate({{ME_DATAINI, "ATTENZIONE ! Inserire la Data di Inizio Campagna",
                                               "ATTENZIONE ! La Data di Inizio Campagna è errata."},
                                              {ME_DATAFIN, "ATTENZIONE ! Inserire la Data di Fine Campagna",
                                               "ATTENZIONE ! La Data di Fine Campagna è errata."}});
        !errata.isEmpty())
        return ripristina(errata);
    Dati_campagna d;
    d.numero = Stringa_in_intero(AE_NUMERO->text());
    d.dataini = ME_DATAINI->date();
    d.datafin = ME_DATAFIN->date();
    d.mmcc = Stringa_in_intero(AE_MMCC->text());
    d.ssss = Stringa_in_intero(AE_SSSS->text());
    if (d.mmcc == 0 || d.ssss == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Cliente"));
        return ripristina(QStringLiteral("AE_MMCC"));
    }
    // The typed numbers must be those of the accepted customer. This catches numbers changed
    // without the exit checks of the fields having run.
    if (d.mmcc != s.mmcc || d.ssss != s.ssss || s.record_cliente == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente errato"));
        return ripristina(QStringLiteral("AE_MMCC"));
    }
    d.note1 = ED_NOTE1->text().trimmed();
    d.note2 = ED_NOTE2->text().trimmed();
    d.note3 = ED_NOTE3->text().trimmed();
    // Every row of the work copy in record order; one removed from it at
    // once counts as marked, so its stored line goes.
    std::vector<Riga_campagna> righe;
    Tabella &b = s.campagna.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        // A new line nothing was typed in (Enter past the last one adds it)
        // is no line.
        if (b.GetLong("PUNTA") == 0 && b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty() &&
            b.GetDouble("QTA") == 0)
            continue;
        // The order is article, quantity, stored record, removed flag, description and work
        // record. A stored line with PUNTA 17 and ELIMINATO 1 goes as 17 with true, so it can be
        // deleted; the work record lets a refusal be traced to its line.
        righe.push_back({b.GetTrimString("ARTICOLO"), b.GetDouble("QTA"), uint32_t(b.GetLong("PUNTA")),
                         b.IsDeleted() || b.GetInteger("ELIMINATO") == 1, b.GetTrimString("DESC"), r});
    }
    const bool nuovo = !Caricato;
    Esito_campagna esito;
    bool salvata = false;
    {
        // The block ends the busy cursor before any message or focus change that follows the save.
        ui::BusyCursor attesa;
        salvata = s.campagna.Salva(d, righe, esito, [this](const QString &t) { SB_INFO->setPanelText(0, t); });
    }
    // The outcome can ask for the form to be closed; in that case nothing is restored.
    if (!salvata && esito.chiudi) {
        close();
        return;
    }
    if (!salvata)
        return ripristina(esito.campo);
    // Tells the number only when it is not the announced one: announced 41 and saved as 42 shows
    // 42, announced 41 and saved as 41 shows nothing.
    if (nuovo && esito.numero != s.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Campagna n° ") + QString::number(esito.numero));
    TB_TASTI->setEnabled(true);
    // Without its archives the form cannot start another campaign, so it closes.
    if (!s.campagna.Riapri_archivi()) {
        close();
        return;
    }
    Azzera_variabili(true);
}

void TFM_GESCAM::TB_ELIMINAClick()
{
    Stato &s = *m;
    if (!Caricato || !TB_ELIMINA->isVisible())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Campagna. Confermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si)
        return;
    const QString prima0 = SB_INFO->panelText(0), prima1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Campagna in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    TB_TASTI->setEnabled(false);
    DBG_CAM->cancelEditor();
    DBG_CAM->attachTable(nullptr);
    Esito_campagna esito;
    bool eliminata = false;
    {
        ui::BusyCursor attesa;
        eliminata = s.campagna.Elimina(esito);
    }
    TB_TASTI->setEnabled(true);
    if (eliminata) {
        if (s.campagna.Riapri_archivi())
            Azzera_variabili(true);
        else
            close();
        return;
    }
    // The deletion did not go through: the grid gets its buffer back and the panels their texts,
    // and the campaign stays loaded.
    DBG_CAM->attachTable(&s.campagna.Buffer());
    SB_INFO->setPanelText(0, prima0);
    SB_INFO->setPanelText(1, prima1);
    ME_DATAINI->setFocus();
}

bool TFM_GESCAM::canClose()
{
    // No question when the option is off, or when the whole program is closing and the form must
    // not hold it up.
    if (!m->conferma_uscita || Sessione_corrente().Chiusura_programma)
        return true;
    return Conferma_uscita();
}

// Handles the keys of the lines page. True means the key ends here, false lets the grid and the
// form deal with it.
bool TFM_GESCAM::Tasto_righe(QKeyEvent *e)
{
    // Keeps only the real modifiers: Qt also sets a keypad flag, and without the mask Enter on the
    // numeric keypad would not count as unmodified.
    const Qt::KeyboardModifiers mod =
        e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (mod == Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        // These commands work on whole lines in the buffer, so while a cell is being edited the
        // key is taken without doing anything.
        if (DBG_CAM->editorOpen())
            return true;
        Tasti_righe_documento t{.griglia = DBG_CAM,
                                .buffer = &m->campagna.Buffer(),
                                .stato = SB_INFO,
                                .riferimento = QStringLiteral("Campagna ") + AE_NUMERO->text().trimmed(),
                                .tipo_lavagna = QStringLiteral("C"),
                                .pannello = {}};
        switch (e->key()) {
        case Qt::Key_S:
        case Qt::Key_T:
        case Qt::Key_E:
        case Qt::Key_Q:
        case Qt::Key_X:
            Tasto_ctrl_righe(e->key(), t);
            break;
        case Qt::Key_I:
        case Qt::Key_W:
        case Qt::Key_F: {
            // I, W and F give source 0 (blackboard), 1 (clipboard) and 2 (external file). Once the
            // rows are ready in _LAVDET, one import serves all three.
            const int sorgente = e->key() == Qt::Key_I ? 0 : e->key() == Qt::Key_W ? 1 : 2;
            Avanzamento_barra avanzamento(SB_INFO);
            if (Righe_lavagna_pronte(sorgente, m->campagna.Tabella_di(QStringLiteral("ARTICOLI")), nullptr,
                                     &avanzamento))
                ImportaLavagna();
            break;
        }
        default:
            break;
        }
        Mostra_riga();
        return true;
    }
    if (mod != Qt::NoModifier && mod != Qt::ControlModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the description of a line without article: the article
        // list by description, then on to the quantity.
        if (mod == Qt::NoModifier && !DBG_CAM->editorOpen() && DBG_CAM->currentIndex().column() == 1) {
            Tabella &b = m->campagna.Buffer();
            const uint32_t r = DBG_CAM->currentRecNo();
            if (r >= 1 && r <= b.RecCount()) {
                b.Go(r);
                if (b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty()) {
                    Parametri_lista_articoli p;
                    p.ordine = 2;
                    // There is no text to search for, so the list is told to open anyway.
                    p.mostra_sempre = true;
                    Tabella &a = m->campagna.Tabella_di(QStringLiteral("ARTICOLI"));
                    const int scelto = Apri_lista_articoli(a, p);
                    if (scelto != 0) {
                        a.Go(uint32_t(std::abs(scelto)));
                        if (Articolo_ammesso(a)) {
                            // Positioned again because the list and the question let the grid
                            // redraw, and its callbacks move the buffer's current record.
                            b.Go(r);
                            b.ReplaceString("ARTICOLO", a.GetTrimString("CODICE").toUpper());
                            b.ReplaceString("DESC", a.GetTrimString("DESC"));
                            b.ReplaceString("TIPO", QStringLiteral("A"));
                            b.ReplaceDouble("RECART", a.RecNo());
                            b.Commit();
                            const int riga = DBG_CAM->currentIndex().row();
                            DBG_CAM->reload();
                            DBG_CAM->goToRow(riga, 2);
                            Mostra_riga();
                        }
                    }
                    // The key is consumed even when nothing was chosen, so the cursor stays on the
                    // empty description.
                    return true;
                }
            }
        }
        return false;
    case Qt::Key_Delete:
        // The grid marks or removes the line; the total follows.
        QTimer::singleShot(0, this, [this] { Mostra_riga(); });
        return false;
    case Qt::Key_Insert:
        // CTRL+Insert goes on to the grid, which inserts the line, and the panel is refreshed
        // afterwards; Insert with no modifier stops here.
        if (mod == Qt::ControlModifier)
            QTimer::singleShot(0, this, [this] { Mostra_riga(); });
        return mod != Qt::ControlModifier;
    case Qt::Key_Escape:
        // Escape passes only while a cell editor is open, where it is needed to abandon the
        // typing.
        return !DBG_CAM->editorOpen();
    default:
        return Tasti_fine_righe(e);
    }
}

bool TFM_GESCAM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last note goes back to the first field.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab;
    if (invio && e->modifiers() == Qt::NoModifier && Salta_campo(w, ED_NOTE3, ME_DATAINI, nullptr))
        return true;
    return DocumentForm::inputKeyDown(w, e);
}

// Tells whether the article on which a is positioned may go on a line. The limit applies only to
// customers with ARTSOLOCV at 1; with no customer accepted yet, every article passes.
bool TFM_GESCAM::Articolo_ammesso(Tabella &a)
{
    Stato &s = *m;
    if (s.record_cliente == 0)
        return true;
    Tabella &c = s.campagna.Tabella_di(QStringLiteral("CLIENTI"));
    // CLIENTI is shared with the lists and may stand on another record, so it is positioned before
    // the flag is read.
    c.Go(s.record_cliente);
    if (c.GetInteger("ARTSOLOCV") != 1)
        return true;
    const QString codice = a.GetTrimString("CODICE").toUpper();
    Condizioni_lette condizioni;
    if (Trova_condizioni_vendita(s.mmcc, s.ssss, codice, condizioni, &s.campagna.Tabella_di(QStringLiteral("CONDVEND")),
                                 true) > 0)
        return true;
    // Missing from the customer's conditions is not a final refusal: the user can still accept the
    // article.
    return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + codice + QStringLiteral(" - ") +
                               a.GetTrimString("DESC") +
                               QStringLiteral("\n\nIl prodotto non è presente nelle Condizioni di Vendita del "
                                              "Cliente.\n\nSi vuole selezionare lo stesso ?"),
                           QStringLiteral(" Articolo "), 292) == Si;
}

// A composite article's components appended after its line, each with
// the typed quantity times its own.
void TFM_GESCAM::Componenti(uint32_t riga, double quantita)
{
    Stato &s = *m;
    Tabella &b = s.campagna.Buffer();
    Tabella &com = s.campagna.Tabella_di(QStringLiteral("ARTCOM"));
    Tabella &a = s.campagna.Tabella_di(QStringLiteral("ARTICOLI"));
    // Components are appended straight to the buffer without passing through Quantita_cella, so a
    // component that is itself composite is not expanded further.
    if (riga == 0 || riga > b.RecCount())
        return;
    b.Go(riga);
    // Copied now, because the appends below move the buffer away from the product's line.
    const QString prodotto = b.GetTrimString("ARTICOLO").toUpper();
    com.Refresh();
    com.SetOrder(1);
    // A soft seek stops at the first key not lower than the one sought, so the test after it must
    // check that the record really belongs to this product. It is switched off at once to keep
    // later searches exact.
    com.SetSoftSeek(true);
    // The key is padded with spaces, or cut, to 20 characters to match the code field.
    com.Seek(prodotto.leftJustified(20, u' ', true));
    com.SetSoftSeek(false);
    if (com.Eof() || com.GetTrimString("CODICEPRO").toUpper() != prodotto)
        return;
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\nSi vogliono considerare anche i componenti ?"),
            QStringLiteral(" Selezione Componenti "), 36) != Si)
        return;
    const QString prima = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Componenti in corso ..."));
    DBG_CAM->attachTable(nullptr);
    // Index 1 keeps the components of a product next to each other, so the loop ends at the first
    // record of another product.
    for (; !com.Eof() && com.GetTrimString("CODICEPRO").toUpper() == prodotto; com.Skip(1)) {
        if (com.IsDeleted())
            continue;
        Articolo_cercato cercato{.testo = com.GetTrimString("CODICECOM"), .articoli = &a};
        const int r = Trova_articolo(cercato);
        // A component that is not found, or that the user refuses, is left out and the others
        // still go in.
        if (r <= 0)
            continue;
        a.Go(uint32_t(r));
        if (!Articolo_ammesso(a))
            continue;
        // A component quantity of zero counts as one. With 5 typed, QTACOM 2.5 gives 12.5 and
        // QTACOM 0 gives 5.
        const double per_unita = com.GetDouble("QTACOM") == 0 ? 1 : com.GetDouble("QTACOM");
        b.AppendBlank();
        b.ReplaceString("ARTICOLO", a.GetTrimString("CODICE").toUpper());
        b.ReplaceString("DESC", a.GetTrimString("DESC"));
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceDouble("RECART", a.RecNo());
        b.ReplaceDouble("QTA", Arrotonda(3, quantita * per_unita));
        b.Commit();
    }
    DBG_CAM->attachTable(&b);
    // riga is a record number from 1 and the grid counts rows from 0, so record 4 is row 3.
    DBG_CAM->goToRow(int(riga) - 1, 0);
    SB_INFO->setPanelText(0, prima);
    Mostra_riga();
}

// The code of the current line for the lookups under the grid. It is empty while a cell is being
// edited, with no lines, or on a row without a record, and the callers then do nothing.
QString TFM_GESCAM::Articolo_pannello()
{
    Tabella &b = m->campagna.Buffer();
    if (DBG_CAM->editorOpen() || DBG_CAM->rowCount() == 0)
        return {};
    const uint32_t r = DBG_CAM->currentRecNo();
    if (r == 0 || r > b.RecCount())
        return {};
    b.Go(r);
    return b.GetTrimString("ARTICOLO").toUpper();
}

void TFM_GESCAM::IMPARTClick()
{
    // Apri_riepilogo is a hook that may not be set. The second argument chooses the summary: 1 for
    // committed here, 2 for ordered in ORDARTClick.
    if (const QString codice = Articolo_pannello(); !codice.isEmpty() && Apri_riepilogo)
        Apri_riepilogo(codice, 1);
}

void TFM_GESCAM::ORDARTClick()
{
    if (const QString codice = Articolo_pannello(); !codice.isEmpty() && Apri_riepilogo)
        Apri_riepilogo(codice, 2);
}

void TFM_GESCAM::ARTSTAMOVClick()
{
    // Zeros in place of the customer; CLIARTSTAMOV opens the same card with the chosen customer's
    // numbers.
    if (const QString codice = Articolo_pannello(); !codice.isEmpty() && Apri_scheda_articolo)
        Apri_scheda_articolo(codice, 0, 0);
}

void TFM_GESCAM::CLIARTSTAMOV()
{
    if (const QString codice = Articolo_pannello(); !codice.isEmpty() && Apri_scheda_articolo)
        Apri_scheda_articolo(codice, m->mmcc, m->ssss);
}

void TFM_GESCAM::DBG_CAMBandClick(int banda)
{
    // Only the code band reacts, and not during editing, because the columns are rebuilt below.
    if (banda != 0 || DBG_CAM->editorOpen())
        return;
    // The answer is used directly as tipo_codice, so the order of the buttons must follow the
    // kinds 1 to 4.
    const int tipo =
        Messaggio_pulsanti(QStringLiteral("Selezionare il Codice di Ricerca\n"), QStringLiteral("Ricerca Articolo"),
                           {QStringLiteral("Codice Articolo"), QStringLiteral("Codice Articolo Fornitore"),
                            QStringLiteral("Codice Ean"), QStringLiteral("Tutti")});
    m->tipo_codice = tipo;
    DBG_CAM->setColumns(colonneCampagna(tipo == 2   ? QStringLiteral("articolo fornitore")
                                        : tipo == 3 ? QStringLiteral("codice ean")
                                                    : QStringLiteral("articolo")));
    DBG_CAM->attachTable(&m->campagna.Buffer());
}

// The lookup starts on release of any mouse button, and the event still goes on to the base class.
bool TFM_GESCAM::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == LB_D_IMPEGNATO)
            IMPARTClick();
        else if (o == LB_D_ORDINATO)
            ORDARTClick();
        else if (o == LB_D_GIACENZA)
            ARTSTAMOVClick();
        else if (o == LB_D_QTADIS)
            CLIARTSTAMOV();
    }
    return DocumentForm::eventFilter(o, e);
}

// A click on the code heading opens a searchable list of the campaign's lines and moves the grid
// to the one chosen. The buffer is indexed only for the time of the list.
void TFM_GESCAM::DBG_CAMColumnClick(int colonna)
{
    if (colonna != 0 || DBG_CAM->editorOpen() || !m->campagna.Aperto())
        return;
    Tabella &b = m->campagna.Buffer();
    // The record number is kept, not the row, to find the line again after the grid has been
    // detached.
    const uint32_t prima = DBG_CAM->rowCount() > 0 ? DBG_CAM->currentRecNo() : 0;
    DBG_CAM->attachTable(nullptr);
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    const QDir area(Sessione_corrente().Area_comune_2);
    const QString indice1 = area.filePath(QStringLiteral("_CAMDTC1.NTX")),
                  indice2 = area.filePath(QStringLiteral("_CAMDTC2.NTX"));
    uint32_t scelta = 0;
    try {
        b.Index(indice1.toStdString(), QStringLiteral("ARTICOLO"));
        b.Index(indice2.toStdString(), QStringLiteral("UPPER(DESC)"));
        // Closed and attached again in a fixed order so that order 1 is the code and order 2 the
        // description, as the list columns below expect.
        b.CloseIndexes();
        b.AttachIndex(indice1.toStdString());
        b.AttachIndex(indice2.toStdString());
        b.SetOrder(1);
        b.GoTop();
        Parametri_lista p;
        p.titolo = QStringLiteral(" Trova Codice nel Dettaglio del Documento ");
        p.colonne = {{QStringLiteral("ARTICOLO"), QStringLiteral("Codice"), 170, 1, QStringLiteral("UPPER(\"°\")")},
                     {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 400, 2, QStringLiteral("UPPER(\"°\")")}};
        if (Apri_lista(b, p) && !b.Eof())
            scelta = b.RecNo();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Reached after an error too. The indexes are closed before their files are removed, and order
    // 0 restores the record order in which the lines are shown and saved.
    b.CloseIndexes();
    b.SetOrder(0);
    QFile::remove(indice1);
    QFile::remove(indice2);
    SB_INFO->setPanelText(0, stato);
    DBG_CAM->attachTable(&b);
    // With nothing chosen, the grid goes back to the line it was on.
    const uint32_t riga = scelta ? scelta : prima;
    int posto = 0;
    // The grid tells the record number only of its current row, so the rows are walked until the
    // wanted record comes up; if it does not, row 0 is used.
    for (int i = 0; i < DBG_CAM->rowCount(); ++i) {
        DBG_CAM->goToRow(i, 0);
        if (DBG_CAM->currentRecNo() == riga) {
            posto = i;
            break;
        }
    }
    if (DBG_CAM->rowCount() > 0)
        DBG_CAM->goToRow(posto, 0);
    Mostra_riga();
}

} // namespace vorn
