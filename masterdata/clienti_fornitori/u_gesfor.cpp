/*
 * Runs the supplier card: a header, tabbed pages and a grid of notes, on top of the form class
 * shared by account records. Loading copies the supplier's FORNOTE rows into a work table, and the
 * grid edits that copy, so FORNOTE changes when the card is saved. A save passes the checks, then
 * writes the supplier, its chart-of-accounts row and its notes inside one posting bracket, which
 * is undone if it was not closed. A deletion works in a bracket of its own. The cost account last
 * accepted is kept beside its two fields, so that leaving them unchanged does not repeat the
 * search.
 */
#include "masterdata/clienti_fornitori/u_gesfor.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/uso_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/righe_lavoro.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vorn {

TFM_GESFOR *FM_GESFOR = nullptr;

namespace {

const QString kBloccatoFornitore = QStringLiteral(" Fornitore bloccato da altro utente");

// Purchase VAT codes only.
const QString kFiltro_iva_fornitori = QStringLiteral(
    "(UPPER(ACC4)$\" A\").AND.!EMPTY(CODICE).AND.(!EMPTY(ESENZIONE).OR.!EMPTY(ALIQUOTA)).AND.EMPTY(ACC5).AND."
    "UPPER(RIGA1)<>\"RIT.\".AND.EMPTY(VENTILA)");
// The same condition as the xBase filter above, for SQL: a field that is empty there is NULL here.
// The two texts are passed together to each VAT search, so a change to one must be made in the
// other.
const QString kFiltro_iva_sql_fornitori = QStringLiteral(
    "(UPPER(ACC4)='A' OR (ACC4 IS NULL)) AND ((VENTILA IS NULL)) AND (CODICE IS NOT NULL) AND UPPER(RIGA1)<>'RIT.' "
    "AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND ((ACC5 IS NULL))");

// Starts from the description common to account forms and replaces what is specific to suppliers.
// The side tables that this form requests through Tabella_laterale are in this list; a new one has
// to be added here as well.
Descrizione_scheda Descrizione_fornitori()
{
    Descrizione_scheda d = TFM_ANAGRAFICA_CONTO::Descrizione_conto();
    d.nome_form = QStringLiteral("FM_GESFOR");
    d.titolo = QStringLiteral(" Gestione Fornitori");
    d.tabella = QStringLiteral("FORNITOR");
    d.altre_tabelle = {QStringLiteral("TAB_AUT"), QStringLiteral("PIACON"),  QStringLiteral("FORNOTE"),
                       QStringLiteral("PIAPRO"),  QStringLiteral("CONDPAG"), QStringLiteral("TAB_ISO"),
                       QStringLiteral("TAB_IVA"), QStringLiteral("TAB_NAZ"), QStringLiteral("TIPOSTAT"),
                       QStringLiteral("DITTA")};
    d.bloccato = kBloccatoFornitore;
    d.vuoto = QStringLiteral("ATTENZIONE ! Archivio Fornitori vuoto.");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione Fornitore. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Fornitori ");
    return d;
}

} // namespace

// Builds the pages from top to bottom, and each Riga call adds to the page opened last, so the
// order of the calls is the layout. The notes table object exists from here on, but formShow
// creates its file and opens it.
TFM_GESFOR::TFM_GESFOR(QWidget *owner)
    : TFM_ANAGRAFICA_CONTO(owner, Descrizione_fornitori(), Parte_conto::Fornitore),
      m_note(std::make_shared<Tabella>(QStringLiteral("_MFONOT")))
{
    // Header: the account code and the name.
    auto *ssss = Codice_e_ragione();
    BTR_FORNITORE = Pulsante_ricerca(QStringLiteral("BTR_FORNITORE"), QStringLiteral("Ricerca il fornitore"),
                                     [this] { BTR_FORNITOREClick(); });
    TB_INSCLI = new ui::ToolButton(QStringLiteral(" Importa"), this, QStringLiteral("TB_INSCLI"));
    TB_INSCLI->setToolTip(QStringLiteral("Importa i dati dal cliente"));
    QObject::connect(TB_INSCLI, &QToolButton::clicked, this, [this] { TB_INSCLIClick(); });
    Riga(QStringLiteral("Codice"), {CB_MMCC, ssss, TB_INSCLI});
    Riga(QStringLiteral("Ragione sociale"), {m_ragione, BTR_FORNITORE});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("DE_AGG1"), 30)});
    Panel_GESFOR = Pannello_intestazione(QStringLiteral("Panel_GESFOR"));
    TB_DEL->setText(QStringLiteral(" Elimina"));

    // Builds one row of code, search button and description, and stores the first two controls it
    // is asked for through the reference parameters, so the members are set by this call. The
    // button is named "BTR_" plus the field, the name by which Uscita_campo finds it to open the
    // list.
    auto codice = [this](QLineEdit *&e, ui::DescLabel *&l, const char *campo, int larghezza, const char *titolo,
                         std::function<void()> lista) {
        e = Testo(QString::fromLatin1(campo), larghezza, true);
        l = Etichetta(QString::fromLatin1(campo));
        Riga(QString::fromLatin1(titolo),
             {e,
              Pulsante_ricerca(QStringLiteral("BTR_") + QString::fromLatin1(campo),
                               QStringLiteral("Ricerca ") + QString::fromUtf8(titolo), std::move(lista)),
              l});
    };
    Pagina(QStringLiteral("dati"), QStringLiteral("TS_DATI"));
    Riga(QStringLiteral("classificazione"), {});
    // The buttons for ISO code, country and status work alike: the search runs with its list flag
    // on, a result above 0 means that a row was chosen, and Codice_scelto writes the outcome to
    // the field and its label.
    codice(m_codiso, m_d_codiso, "CODISO", 2, "Codice ISO", [this] {
        QString d, c;
        const bool scelto =
            Cerca_codice_iso(m_codiso->text(), d, c, true, Tabella_laterale(QStringLiteral("TAB_ISO"))) > 0;
        Codice_scelto(m_codiso, m_d_codiso, scelto, c, d);
    });
    codice(m_nazione, m_d_nazione, "NAZIONE", 3, "Nazione", [this] {
        QString d, c;
        const bool scelto =
            Cerca_nazione(m_nazione->text(), d, c, 1, true, Tabella_laterale(QStringLiteral("TAB_NAZ"))) > 0;
        Codice_scelto(m_nazione, m_d_nazione, scelto, c, d);
    });
    codice(m_status, m_d_status, "STATUS", 2, "Status", [this] {
        QString d, c;
        const bool scelto =
            Cerca_status_clifor(m_status->text(), d, c, true, Tabella_laterale(QStringLiteral("TIPOSTAT"))) > 0;
        Codice_scelto(m_status, m_d_status, scelto, c, d);
    });
    Riga(QStringLiteral("note"), {Testo(QStringLiteral("NOTE1"), 50)});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("NOTE2"), 50)});
    Riga(QStringLiteral("riferimenti"), {Testo(QStringLiteral("TELEFONO"), 30), Testo(QStringLiteral("TELEFAX"), 30),
                                         Testo(QStringLiteral("CELLULARE"), 30)});
    Riga(QStringLiteral("email"), {Testo(QStringLiteral("EMAIL"), 60, false, true)});
    Riga(QStringLiteral("email PEC"), {Testo(QStringLiteral("EMAILPEC"), 60, false, true)});
    Riga(QStringLiteral("Sede Legale"), {Testo(QStringLiteral("INDIRIZZO"), 40)});
    Riga(QStringLiteral("Cap / Località / Prov."),
         {Testo(QStringLiteral("CAP"), 5), Testo(QStringLiteral("LOCALITA"), 40),
          Testo(QStringLiteral("PROVINCIA"), 2)});
    Riga(QStringLiteral("PARTITA IVA"), {Testo(QStringLiteral("COD_PARTIV"), 11, true)});
    Riga(QStringLiteral("Codice Fiscale - Identificativo Estero"), {Testo(QStringLiteral("COD_FISCAL"), 16, true)});

    Pagina(QStringLiteral("dati contabili"), QStringLiteral("TS_CONTABILI"));
    Elenco_allegati();
    Elenco_persone();
    // The last argument pairs a stored character with each entry: blank for "No" and P for "Si",
    // matching the test in Dopo_caricamento.
    m_percipiente =
        Elenco(QStringLiteral("FORPERC"), {QStringLiteral("No"), QStringLiteral("Si")}, QStringLiteral(" P"));
    Riga(QStringLiteral("Allegati"), {m_allega});
    Riga(QStringLiteral("Tipo persona"), {m_persona});
    Riga(QStringLiteral("se Fornitore Percipiente"), {m_percipiente});
    Riga(QStringLiteral("per le scritture contabili"), {});
    m_mmcc_costi = Intero(QStringLiteral("MMCC_COSTI"), 4);
    m_ssss_costi = Intero(QStringLiteral("SSSS_COSTI"), 4);
    m_d_costi = Etichetta(QStringLiteral("MCSSCOSTI"));
    Riga(QStringLiteral("Codice Costi"),
         {m_mmcc_costi, m_ssss_costi,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSCOSTI"), QStringLiteral("Ricerca Codice Costi"),
                           [this] {
                               // The pair chosen in the list is recorded at once as the accepted
                               // one; otherwise leaving the sub-account field would see a change
                               // and search again.
                               Lista_conti(m_mmcc_costi, m_ssss_costi, m_d_costi, true);
                               Costi_a_video();
                           }),
          m_d_costi});
    m_aliquota = Testo(QStringLiteral("ALIQUOTA"), 4, true);
    m_d_aliquota = Etichetta(QStringLiteral("ALIQUOTA"));
    Riga(QStringLiteral("Codice IVA"),
         {m_aliquota,
          Pulsante_ricerca(QStringLiteral("BTR_ALIQUOTA"), QStringLiteral("Ricerca Codice IVA"),
                           [this] {
                               Codice_iva_laterale(m_aliquota, m_d_aliquota, kFiltro_iva_fornitori,
                                                   kFiltro_iva_sql_fornitori, true);
                               m_aliquota->setFocus(Qt::OtherFocusReason);
                           }),
          m_d_aliquota});
    m_pagamento = Intero(QStringLiteral("PAGAMENTO"), 3);
    m_d_pagamento = Etichetta(QStringLiteral("PAGAMENTO"));
    Riga(QStringLiteral("Tipo Pagamento"),
         {m_pagamento,
          Pulsante_ricerca(QStringLiteral("BTR_PAGAMENTO"), QStringLiteral("Ricerca Tipo Pagamento"),
                           [this] {
                               // The search takes its input and returns the description in the
                               // same structure. Closing the list without a choice gives no
                               // positive number, and the field is emptied.
                               Numero_cercato pagamento{.numero = Stringa_in_intero(m_pagamento->text()),
                                                        .lista = true,
                                                        .tabella = Tabella_laterale(QStringLiteral("CONDPAG"))};
                               const int r = Cerca_pagamento(pagamento);
                               m_pagamento->setText(r > 0 ? QString::number(r) : QString());
                               m_d_pagamento->setText(pagamento.descrizione);
                               m_pagamento->setFocus(Qt::OtherFocusReason);
                           }),
          m_d_pagamento});
    Righe_progressivi();

    Pagina(QStringLiteral("coordinate bancarie"), QStringLiteral("TS_BANCA"));
    Riga(QStringLiteral("Descrizione"), {Testo(QStringLiteral("BANCAAPPO"), 30)});
    Riga(QStringLiteral("Dipendenza"), {Testo(QStringLiteral("DIPENDENZA"), 15)});
    Riga(QStringLiteral("N° c/c"), {Testo(QStringLiteral("NUM_CC"), 15)});
    // CABI and CAB are N 7 without decimals: the integer edit shows the number as stored.
    Riga(QStringLiteral("ABI / CAB / CIN"),
         {Intero(QStringLiteral("CABI"), 7), Intero(QStringLiteral("CAB"), 7), Testo(QStringLiteral("CIN"), 1, true)});
    Riga(QStringLiteral("IBAN"), {Testo(QStringLiteral("IBAN"), 34, true)});
    Riga(QStringLiteral("SWIFT"), {Testo(QStringLiteral("SWIFT"), 11, true)});

    Pagina(QStringLiteral("responsabile e rappresentante"), QStringLiteral("TS_RESPONSABILE"));
    Riga(QStringLiteral("Responsabile / Telefono"),
         {Testo(QStringLiteral("RESPONSABI"), 30), Testo(QStringLiteral("TELRES"), 30)});
    Riga(QStringLiteral("Rappresentante / Telefono"),
         {Testo(QStringLiteral("RAP_NOM"), 30), Testo(QStringLiteral("RAP_TEL"), 30)});
    Riga(QStringLiteral("E-mail rappresentante"), {Testo(QStringLiteral("RAP_EMA"), 60, false, true)});

    Pagina(QStringLiteral("note"), QStringLiteral("TS_NOTE"));
    DBG_NOT = new ui::WorkGrid(this, QStringLiteral("DBG_NOT"));
    ui::GridColumn nota;
    nota.name = QStringLiteral("DBG_NOTNOTE");
    nota.field = QStringLiteral("NOTE");
    nota.caption = QStringLiteral("note");
    nota.width = 420;
    nota.type = 'C';
    DBG_NOT->setColumns({nota});
    DBG_NOT->currentRowColor = QColor::fromRgb(ui::kColorMoneyGreen);
    Inserimento_righe_griglia(*DBG_NOT, *m_note, 2);
    DBG_NOT->onEditorKey = [g = DBG_NOT](QChar &tasto) { return Filtro_tasti_decimali(g, tasto); };
    // A note longer than 60 characters is cut instead of being refused, so this check does not
    // hold the user in the cell.
    DBG_NOT->validate = [](uint32_t, const QString &, QString &testo) {
        testo = testo.left(60);
        return true;
    };
    Riga(QStringLiteral("Note"), {DBG_NOT});
    // Entering the page: the grid on its first line, with the focus.
    QObject::connect(Pagine_widget(), &QTabWidget::currentChanged, this, [this] {
        // The grid's parent is the page it stands on, so the test keeps working if the pages
        // change order.
        if (Pagine_widget()->currentWidget() != DBG_NOT->parentWidget())
            return;
        DBG_NOT->goToRow(0, 0);
        DBG_NOT->setFocus(Qt::OtherFocusReason);
    });

    for (QWidget *w : {static_cast<QWidget *>(m_ragione), static_cast<QWidget *>(m_mmcc_costi),
                       static_cast<QWidget *>(m_ssss_costi), static_cast<QWidget *>(m_pagamento)})
        Sempre_controllato(w);
    // The handler holds its own share of the work table, so the object still exists when the form
    // closes, whatever has become of the member.
    onClose([note = m_note] { note->Close(); });
}

TFM_GESFOR::~TFM_GESFOR() = default;

// The order matters: the side tables must be open before the work table is created from FORNOTE,
// and the work table must be open before the grid is attached. The reset then starts from an empty
// card, and a record asked for by the caller is loaded last. A failure in opening returns false
// before the reset.
bool TFM_GESFOR::formShow()
{
    if (!TFM_ANAGRAFICA::formShow() || !Apri_conto())
        return false;
    Tabella *fornote = Tabella_laterale(QStringLiteral("FORNOTE"));
    if (!Crea_tabella_lavoro_punta(
            *fornote, *m_note,
            {.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_MFONOT.DBF")}) ||
        !Apri_tabella(*m_note, true, QStringLiteral("_MFONOT")))
        return false;
    DBG_NOT->attachTable(m_note.get());
    Azzera_scheda_fornitore(false);
    if (Rec_da_caricare > 0)
        Carica_scheda(uint32_t(Rec_da_caricare));
    return true;
}

// --- reset ---------------------------------------------------------------

void TFM_GESFOR::Dopo_azzeramento()
{
    // Everything that belongs to the previous supplier goes, including the rows of the notes copy
    // and the locks held on FORNOTE.
    Azzera_conto();
    try {
        // A reset may find the work table not yet open; emptying it is then skipped.
        if (m_note->IsOpen())
            m_note->Zap();
        if (Tabella *t = Tabella_laterale(QStringLiteral("FORNOTE")); t && t->IsOpen())
            t->Unlock(0);
    } catch (const TableError &e) {
        Errore_tabella(*m_note, e);
    }
    DBG_NOT->reload();
    // Must follow the clearing of the fields: it records the empty pair as 0/0. With the old
    // master still recorded, typing that master on the new card would count as no change.
    Costi_a_video();
    m_percipiente->setCurrentIndex(0);
    // Importing from a customer is offered on a new card; Dopo_caricamento hides the button once
    // an existing supplier is shown.
    Mostra_pulsante(TB_INSCLI, true);
    Azzera_intestazione(BTR_FORNITORE);
}

// With true the card is just cleared; with false it is also put into the state for entering a new
// supplier.
void TFM_GESFOR::Azzera_scheda_fornitore(bool solo_pulizia)
{
    Azzera_variabili();
    if (!solo_pulizia)
        Stato_inserimento();
}

// --- loading -------------------------------------------------------------

void TFM_GESFOR::Dopo_caricamento()
{
    // Runs with the archive on the loaded record and the plain fields already filled, since
    // Descrizioni reads the codes from the controls and Carica_note takes the account pair from
    // the record.
    Tabella &t = Archivio();
    m_percipiente->setCurrentIndex(t.GetTrimString("FORPERC").toUpper() == u"P" ? 1 : 0);
    Mostra_pulsante(TB_INSCLI, false);
    Carica_intestazione(BTR_FORNITORE);
    Descrizioni();
    Carica_note();
    SB_INFO->setPanelText(1, QStringLiteral(" ") + t.GetTrimString("RAG_SOC"));
}

// Fills the descriptions beside the codes with the list flag off, so loading a supplier opens no
// selection window. For ISO code, country, status and payment, an unknown code stays in its field
// with an empty description.
void TFM_GESFOR::Descrizioni()
{
    QString d, c;
    // The same variable receives the text of several searches, so it is used just when the search
    // it belongs to succeeded; a failed one shows an empty label.
    m_d_codiso->setText(
        m_codiso->text().trimmed().isEmpty() ||
                Cerca_codice_iso(m_codiso->text(), d, c, false, Tabella_laterale(QStringLiteral("TAB_ISO"))) == 0
            ? QString()
            : d);
    m_d_nazione->setText(
        m_nazione->text().trimmed().isEmpty() ||
                Cerca_nazione(m_nazione->text(), d, c, 1, false, Tabella_laterale(QStringLiteral("TAB_NAZ"))) == 0
            ? QString()
            : d);
    m_d_status->setText(
        m_status->text().trimmed().isEmpty() ||
                Cerca_status_clifor(m_status->text(), d, c, false, Tabella_laterale(QStringLiteral("TIPOSTAT"))) == 0
            ? QString()
            : d);
    Numero_cercato pagamento{.numero = Stringa_in_intero(m_pagamento->text()),
                             .tabella = Tabella_laterale(QStringLiteral("CONDPAG"))};
    m_d_pagamento->setText(pagamento.numero > 0 && Cerca_pagamento(pagamento) > 0 ? pagamento.descrizione : QString());
    Conto_laterale(m_mmcc_costi, m_ssss_costi, m_d_costi, false, true);
    // The loaded cost account becomes the accepted pair, so passing through its fields does not
    // start a new search.
    Costi_a_video();
    if (!m_aliquota->text().trimmed().isEmpty())
        Codice_iva_laterale(m_aliquota, m_d_aliquota, kFiltro_iva_fornitori, kFiltro_iva_sql_fornitori, false);
}

// Rebuilds the work copy from nothing, in the order of FORNOTE's first index, for the supplier the
// archive stands on. Edits not yet saved in the grid are lost.
void TFM_GESFOR::Carica_note()
{
    Tabella *fornote = Tabella_laterale(QStringLiteral("FORNOTE"));
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    try {
        m_note->Zap();
        fornote->Refresh();
        fornote->SetOrder(1);
        // The soft seek lands on the next key when the supplier has no notes; the loop then sees
        // another pair, or the end of the table, and copies nothing.
        fornote->SetSoftSeek(true);
        fornote->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        fornote->SetSoftSeek(false);
        for (; !fornote->Eof() && fornote->GetLong("MMCC") == mmcc && fornote->GetLong("SSSS") == ssss;
             fornote->Skip(1)) {
            m_note->AppendBlank();
            Copia_record(*m_note, *fornote);
            // Remembers which FORNOTE row the line came from: a line copied from record 57 gets
            // PUNTA 57. It is set after the copy of the fields, so that the copy cannot overwrite
            // it.
            m_note->Replace("PUNTA", R_LONG, double(fornote->RecNo()));
            m_note->Commit();
        }
    } catch (const TableError &e) {
        Errore_tabella(*fornote, e);
    }
    // Done after an error too, so that the grid shows what the work table really holds.
    DBG_NOT->reload();
}

void TFM_GESFOR::BTR_FORNITOREClick()
{
    BTR_CODICEClick();
}

// --- field exits -----------------------------------------------------------

void TFM_GESFOR::Codice_scelto(QLineEdit *e, ui::DescLabel *l, bool scelto, const QString &codice,
                               const QString &descrizione)
{
    // Without a choice both the code and its description are emptied, so an unknown code does not
    // stay behind. The focus returns to the field in either case.
    e->setText(scelto ? codice : QString());
    l->setText(scelto ? descrizione : QString());
    e->setFocus(Qt::OtherFocusReason);
}

// Takes the two cost fields as the accepted account. It has to follow whatever fills or clears
// them from code: the reset, the load, the list and the search on leaving the sub-account.
void TFM_GESFOR::Costi_a_video()
{
    m_costi_mmcc = Stringa_in_intero(m_mmcc_costi->text());
    m_costi_ssss = Stringa_in_intero(m_ssss_costi->text());
}

void TFM_GESFOR::Uscita_campo(QWidget *w)
{
    // A side code: empty (or 0) clears its description, found shows it, an
    // unknown one opens its list through its button.
    const auto laterale = [this](QLineEdit *e, ui::DescLabel *l, bool numero, const char *pulsante,
                                 const std::function<int(QString &)> &cerca) {
        QString d;
        // For a numeric code 0 or less counts as empty: payment "0" is cleared without a search.
        if (e->text().trimmed().isEmpty() || (numero && Stringa_in_intero(e->text()) <= 0)) {
            e->clear();
            l->clear();
        } else if (cerca(d) > 0) {
            l->setText(d);
        } else {
            // Clicking the button runs the same code as the user's own click, so leaving that list
            // without a choice also empties the field.
            findChild<ui::LookupButton *>(QString::fromLatin1(pulsante))->click();
        }
    };
    QString c;
    if (w == m_codiso) {
        laterale(m_codiso, m_d_codiso, false, "BTR_CODISO", [&](QString &d) {
            return Cerca_codice_iso(m_codiso->text(), d, c, false, Tabella_laterale(QStringLiteral("TAB_ISO")));
        });
    } else if (w == m_nazione) {
        laterale(m_nazione, m_d_nazione, false, "BTR_NAZIONE", [&](QString &d) {
            return Cerca_nazione(m_nazione->text(), d, c, 1, false, Tabella_laterale(QStringLiteral("TAB_NAZ")));
        });
    } else if (w == m_status) {
        laterale(m_status, m_d_status, false, "BTR_STATUS", [&](QString &d) {
            return Cerca_status_clifor(m_status->text(), d, c, false, Tabella_laterale(QStringLiteral("TIPOSTAT")));
        });
    } else if (w == m_aliquota) {
        laterale(m_aliquota, m_d_aliquota, false, "BTR_ALIQUOTA", [this](QString &d) {
            // The VAT search returns its description inside the structure, so it is copied out for
            // the shared helper, which needs just the text and a result above 0.
            Codice_cercato iva{.codice = m_aliquota->text(),
                               .tabella = Tabella_laterale(QStringLiteral("TAB_IVA")),
                               .filtro_xbase = kFiltro_iva_fornitori,
                               .filtro_sql = kFiltro_iva_sql_fornitori,
                               .controlla_prima = true};
            const int r = Cerca_codice_iva(iva);
            d = iva.descrizione;
            return r;
        });
    } else if (w == m_pagamento) {
        laterale(m_pagamento, m_d_pagamento, true, "BTR_PAGAMENTO", [this](QString &d) {
            Numero_cercato pagamento{.numero = Stringa_in_intero(m_pagamento->text()),
                                     .tabella = Tabella_laterale(QStringLiteral("CONDPAG"))};
            const int r = Cerca_pagamento(pagamento);
            d = pagamento.descrizione;
            return r;
        });
    } else if (w == m_mmcc_costi) {
        // The same master again keeps the sub-account.
        const int m = Stringa_in_intero(m_mmcc_costi->text());
        if (m > 0 && m == m_costi_mmcc)
            return;
        // Changing 4001/12 to 4002 records 4002/0 and empties the sub-account. Typing 12 again
        // then differs from 0, and the account is searched under the new master.
        m_costi_mmcc = m;
        m_costi_ssss = 0;
        m_ssss_costi->clear();
        m_d_costi->clear();
    } else if (w == m_ssss_costi) {
        const int m = Stringa_in_intero(m_mmcc_costi->text());
        const int s = Stringa_in_intero(m_ssss_costi->text());
        // An unchanged pair needs no search if it is complete or wholly empty. With a master but
        // no sub-account the test fails on purpose and the search runs.
        if (m == m_costi_mmcc && s == m_costi_ssss && ((m > 0 && s > 0) || (m <= 0 && s <= 0)))
            return;
        Conto_laterale(m_mmcc_costi, m_ssss_costi, m_d_costi, true, true);
        Costi_a_video();
    }
}

// The first field of the page in front; on another page, the name (or,
// for a load, the "dati" page).
QWidget *TFM_GESFOR::Primo_campo_pagina(bool caricamento) const
{
    // Pairs each page with the field that takes the focus. The notes page is not among them, so it
    // falls through to the lines below the loop.
    static const std::pair<const char *, const char *> primi[] = {{"TS_DATI", "ED_INDIRIZZO"},
                                                                  {"TS_BANCA", "ED_BANCAAPPO"},
                                                                  {"TS_CONTABILI", "CB_COD_ALLEGA"},
                                                                  {"TS_RESPONSABILE", "ED_RESPONSABI"}};
    QTabWidget *pagine = Pagine_widget();
    const QString pagina = pagine->currentWidget()->objectName();
    for (const auto &[p, campo] : primi)
        if (pagina == QLatin1String(p))
            return findChild<QWidget *>(QString::fromLatin1(campo));
    if (!caricamento)
        return m_ragione;
    // After a load the focus needs a field the user can see, so the first page is brought forward
    // before its address field is returned.
    pagine->setCurrentIndex(0);
    return findChild<QWidget *>(QStringLiteral("ED_INDIRIZZO"));
}

QWidget *TFM_GESFOR::Fuoco_caricamento() const
{
    return Primo_campo_pagina(true);
}

// Returns true when the key has been dealt with and false to leave it to the normal handling. Keys
// pressed in the notes grid follow the grid's own rules.
bool TFM_GESFOR::Tasto(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_NOT)
        return Tasto_di_griglia(e);
    // Enter counts when no modifier is held; the keypad's Enter carries a modifier flag of its
    // own, which is masked out. Shift+Enter and Ctrl+Enter are left alone.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    // Enter leaves these fields for another than the next of the tab order.
    static const std::pair<const char *, const char *> salti[] = {{"ED_EMAILPEC", "ED_INDIRIZZO"},
                                                                  {"ED_SWIFT", "ED_BANCAAPPO"},
                                                                  {"ED_RAP_EMA", "ED_RESPONSABI"},
                                                                  {"ED_ALIQUOTA", "CB_COD_ALLEGA"}};
    QWidget *a = nullptr;
    // The code field leads to the first field of the page in front. The second name line does so
    // on a loaded supplier alone; on a new one Enter follows the usual order.
    if (w == Codice() || (w->objectName() == QLatin1String("ED_DE_AGG1") && Record_caricato))
        a = Primo_campo_pagina(false);
    for (const auto &[da, verso] : salti)
        if (w->objectName() == QLatin1String(da))
            a = findChild<QWidget *>(QString::fromLatin1(verso));
    if (!a)
        return false;
    a->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- saving ----------------------------------------------------------------

bool TFM_GESFOR::Controlli_salvataggio(bool nuovo)
{
    // The tests go from the account to the fiscal data and then to the ISO code, and the first
    // refusal ends the save before anything is written by this method's callers further on.
    if (!Controlli_conto(nuovo))
        return false;
    // The fifth entry of the person list and those after it stand for non-residents.
    const bool non_residente = m_persona->currentIndex() >= 4;
    Dati_fiscali f;
    f.cliente = false;
    if (!Dati_fiscali_salvataggio(f, nuovo, findChild<QLineEdit *>(QStringLiteral("ED_COD_PARTIV")),
                                  findChild<QLineEdit *>(QStringLiteral("ED_COD_FISCAL"))))
        return false;
    const QString iso = m_codiso->text().trimmed().toUpper();
    // A non-resident needs a foreign ISO code, while a resident may have IT or none. Entry 4 with
    // "IT" or with no code is refused here, and entry 0 with "DE" by the next test; entry 0 with
    // an empty code passes.
    if (non_residente && (iso.isEmpty() || iso == u"IT"))
        return Ferma(QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti non residenti."), 0, m_codiso);
    if (!non_residente && !iso.isEmpty() && iso != u"IT")
        return Ferma(QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti residenti."), 0, m_codiso);
    return true;
}

// Continues the save after the supplier's own record, with the posting bracket still open.
// Returning false leaves the bracket unclosed, and Fine_scrittura then undoes the supplier's
// record too.
bool TFM_GESFOR::Dopo_la_scrittura(bool nuovo)
{
    Tabella &t = Archivio();
    const int mmcc = t.GetLong("MMCC");
    const int ssss = t.GetLong("SSSS");
    // Taken now for the caller's notification at the end, when the other tables have been written.
    const uint32_t record = t.RecNo();
    Tabella *piacon = Tabella_laterale(QStringLiteral("PIACON"));
    // The chart row is kept in a local until the bracket is closed. Stored earlier in the member,
    // it could refer to a row that a failed save had taken back.
    uint32_t riga = m_riga_piacon;
    try {
        // An optional callback, run after each of the three tables with that table's name.
        if (Dopo_passo)
            Dopo_passo(QStringLiteral("FORNITOR"));
        riga = Scrivi_riga_piano_conti(*piacon, mmcc, ssss, m_ragione->text().trimmed(), m_riga_piacon,
                                       m_registrazione.get());
        if (Dopo_passo)
            Dopo_passo(QStringLiteral("PIACON"));
        if (!Scrivi_note())
            return false;
        if (Dopo_passo)
            Dopo_passo(QStringLiteral("FORNOTE"));
    } catch (const TableError &e) {
        Errore_tabella(*piacon, e);
        return false;
    }
    if (!Chiudi_registrazione())
        return false;
    m_riga_piacon = riga;
    (void)nuovo;
    // The form that opened this one is told the record number once the bracket is closed, so it
    // does not learn of a supplier that is later undone.
    if (Rec_da_caricare != 0 && Salvato)
        Salvato(int(record));
    return true;
}

// Hands the work copy and FORNOTE to the common row writer, which calls back for each thing
// specific to this form. The posting bracket must be open: the callbacks use it directly, and they
// end with this method.
bool TFM_GESFOR::Scrivi_note()
{
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    Scrittura_righe s;
    s.lavoro = m_note.get();
    s.reale = Tabella_laterale(QStringLiteral("FORNOTE"));
    s.proprietario_esistente = true; // PUNTA is 0 on every line of a new supplier
    // Gives a written row its owner. A line typed in the grid carries no account pair, and
    // Carica_note would not find it again without one.
    s.timbra = [mmcc, ssss](Table &r) {
        r.Replace("MMCC", R_INTEGER, double(mmcc));
        r.Replace("SSSS", R_INTEGER, double(ssss));
    };
    Registrazione *reg = m_registrazione.get();
    Tabella *fornote = Tabella_laterale(QStringLiteral("FORNOTE"));
    // Changes and additions both go through the bracket, so that an undo covers the notes together
    // with the supplier and its chart row.
    s.prima_di_modificare = [reg, fornote](Table &) { reg->Prima_di_modificare(*fornote); };
    s.accoda = [reg, fornote](Table &) { reg->Accoda(*fornote); };
    QString errore;
    return Scrivi_righe_lavoro(s, &errore);
}

void TFM_GESFOR::Fine_scrittura()
{
    // A save that did not end undoes everything it wrote.
    Annulla_registrazione();
    // The locks go after the undo, which may still have FORNOTE rows to put back.
    if (Tabella *t = Tabella_laterale(QStringLiteral("FORNOTE")))
        t->Unlock(0);
}

// --- deleting --------------------------------------------------------------

bool TFM_GESFOR::Eliminazione_ammessa()
{
    // Deletion is refused both when the account is in use and when the check itself fails, because
    // in that case nothing is known about its use. The search over the years reports the two
    // outcomes apart: its return value tells whether it worked, usato what it found.
    bool usato = false;
    QString dove, errore;
    if (!Conto_usato_negli_anni(Archivio().GetLong("MMCC"), Archivio().GetLong("SSSS"), Usi_fornitore(), usato, dove,
                                errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di verifica Fornitore.\nImpossibile.\n\n") + errore);
        return false;
    }
    if (usato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFornitore presente in ") + dove +
                         QStringLiteral(".\n\nImpossibile eliminarlo."));
        return false;
    }
    // The supplier, its chart row and its notes go together or not at all.
    return Apri_registrazione(true);
}

// Runs inside the bracket that Eliminazione_ammessa opened and names FORNOTE as the table whose
// rows go with the account.
bool TFM_GESFOR::Dopo_eliminazione()
{
    return Elimina_conto_e_righe({"FORNOTE"});
}

// --- import from a customer ------------------------------------------------

void TFM_GESFOR::TB_INSCLIClick()
{
    // The import fills in codes, so the descriptions beside them are looked up afterwards through
    // the callback.
    Importa_nel_nuovo(TB_INSCLI, [this] { Descrizioni(); });
}

} // namespace vorn
