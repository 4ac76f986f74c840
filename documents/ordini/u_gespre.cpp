/*
 * Puts customer quotes on a document form: header fields, customer, inner pages and a line grid,
 * all working on one Preventivo_cliente held in m_pre. The constructor builds the widgets and
 * hooks callbacks into both the quote and the grid. Leaving a field or cell leads into
 * Uscita_campo or Controlla_cella, which look up codes and refuse bad values. A stored quote comes
 * in through Carica_dati, keyed by number and date. Saving runs Leggi_testata to copy the screen
 * into the quote, then the check, the save and the outputs. Azzera_variabili closes each
 * successful save, reprint or deletion by returning to an empty quote, so it must come after
 * everything that still reads m_pre.
 */
#include "documents/ordini/u_gespre.h"

#include "documents/comune/colonne_valori.h"
#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/righe_ordine.h"
#include "documents/ordini/righe_preventivo.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ordini/preventivi_cliente.h"
#include "lib/ordini/stampa_preventivi.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

// Null at start; the destructor passes it to Chiudi_istanza.
TFM_GESPRE *FM_GESPRE = nullptr;

namespace {

// Tied by position to Lettere_stato: entry 1, "Confermato", is letter C, and entry 2, "Sospesa",
// is S. Reordering or inserting in one list alone would give stored quotes a different state on
// screen and write the wrong letter at the next save.
const QStringList kStatiPreventivo{QStringLiteral("Aperta"), QStringLiteral("Confermato"), QStringLiteral("Sospesa")};
const QString Lettere_stato = QStringLiteral("ACS");

} // namespace

// The quote object is created after the base form and before this body runs, so code in the base
// constructor cannot use it. The body then goes from buttons to header fields, to search buttons,
// to the grid, because each step uses widgets made by the earlier ones.
TFM_GESPRE::TFM_GESPRE(QWidget *owner)
    : OrderDocumentForm(owner, QStringLiteral("FM_GESPRE"), QStringLiteral(" Gestione Preventivi Clienti")),
      m_pre(std::make_unique<Preventivo_cliente>())
{
    Righe_da_tastiera = true;
    m_pre->avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    m_pre->avanzamento_righe = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
    // The firm's own checks; a reprint only shows them.
    m_pre->controlli_form = [this] {
        // The call stands on the left of the || so that it runs in a reprint too; with the
        // operands swapped, reprint mode would skip it altogether. Its false result counts only
        // when modo_ristampa is off.
        return Controlli_personalizzati(this, QStringLiteral("M_GESPRE"), QStringLiteral("CONTROLLI")) ||
               m_pre->modo_ristampa;
    };
    resize(920, 698);
    PC_DOCUMENTO->setFlatTabsOnLeft();
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_ABILITA"),
                     QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_RISTAMPA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_TOTALE->setText(QStringLiteral(" F8 - Totali"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    // The e-mail button follows the same path as F10, saving included; only the flag differs.
    Pulsante_email([this] { TB_CONFClick(true); }, true);
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita modifiche"), QStringLiteral("TB_ABILITA"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa documento"), QStringLiteral("TB_RISTAMPA"));
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });
    TB_RISTAMPA->setToolTip(QStringLiteral(
        "Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni effettuate"));
    QObject::connect(TB_RISTAMPA, &QAbstractButton::clicked, this, [this] { TB_RISTAMPAClick(); });
    Crea_pulsante_costi(QStringLiteral(" Calcolo costo"));
    Crea_pulsante_terminale();

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "sigla", 3);
    CB_STATO = Riga_scelta(modulo, TS_DATI, "CB_STATO", "stato", kStatiPreventivo);
    {
        auto [g, f] = Cornice_campi(modulo, TS_DATI, nullptr, "COMMESSA");
        AE_COMMESSA = Riga_numero(f, g, "AE_COMMESSA", "numero");
        // Seven characters, the same width the job list uses for its COMMESSA column.
        AE_COMMESSA->setMaxLength(7);
    }
    {
        // The order's number and date are plain labels: Mostra_testata fills them from the loaded
        // quote and Leggi_testata does not read them back.
        auto [g, f] = Cornice_campi(modulo, TS_DATI, nullptr, "RIFERIMENTO ORDINE");
        PN_D_NUMORD = Riga_etichetta(f, g, "PN_D_NUMORD", "numero");
        PN_D_DATORD = Riga_etichetta(f, g, "PN_D_DATORD", "data");
    }

    Crea_pannello_cliente();
    Crea_carta_fedelta();

    // The page name given here is the one Carica_dati and the Enter jumps in inputKeyDown pass on
    // to reach this page, so a rename must be made in those places too.
    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    Crea_listino(dati, fd);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "Sconto n° 1 e 2", 2);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "", 2);
    Righe_pagamento_agente(fd, dati);
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 50);
    ED_VSRIF = Riga_testo(fd, dati, "ED_VSRIF", "Vs. riferimento", 30);
    ED_CORTESE = Riga_testo(fd, dati, "ED_CORTESE", "Alla cortese att.", 30);
    ED_NOTET1 = Riga_testo(fd, dati, "ED_NOTET1", "Descrizioni di testa", 100);
    ED_NOTET2 = Riga_testo(fd, dati, "ED_NOTET2", "", 100);
    ED_NOTET3 = Riga_testo(fd, dati, "ED_NOTET3", "", 100);
    ED_NOTEC1 = Riga_testo(fd, dati, "ED_NOTEC1", "Descrizioni di coda", 100);
    ED_NOTEC2 = Riga_testo(fd, dati, "ED_NOTEC2", "", 100);
    ED_NOTEC3 = Riga_testo(fd, dati, "ED_NOTEC3", "", 100);
    Crea_destinatario();
    Crea_uscite();
    Email.Titolo(QStringLiteral("per l'invio del Preventivo"));
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    Crea_modelli(false);
    // Each search button is given the field it serves, so these calls have to follow the creation
    // of the fields. A customer picked from the list goes through Dati_Cliente with completo true,
    // which means defaults and checks are applied.
    BTR_CLIENTE = Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente",
                                   [this] { Lista_clienti([this](uint32_t r) { Dati_Cliente(r, true); }); });
    BTR_PAGAMENTO =
        Pulsante_ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", [this] { Lista_pagamenti(); });
    BTR_COMMESSA = Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", [this] { Lista_commesse(); });
    BTR_AGENTE = Pulsante_ricerca(AE_CODAGE, "BTR_AGENTE", "Ricerca l'agente", [this] { Lista_agenti(); });
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", [this] { BTR_NUMEROClick(); });
    BTR_DESTI = Pulsante_ricerca(ED_DESTI_CONS, "BTR_DESTI", "Ricerca il destinatario", [this] { BTR_DESTIClick(); });
    // This letter goes with the customer's record to Avvisi_cliente. It is separate from the V
    // under which Leggi_opzioni reads the options.
    Lettera_cliente = u'P';
    // Static because the form keeps only the addresses of these two lists (Colonne_commesse,
    // Colonne_pagamenti) and uses them when a list is opened, long after the constructor has
    // ended. Plain locals would leave those pointers dangling.
    static const std::vector<Colonna_lista_generica> commesse = {
        {QStringLiteral("COMMESSA"), QStringLiteral("Numero"), 70, 1, QStringLiteral("STR(°,7)")},
        {QStringLiteral("DESCRIZION"), QStringLiteral("Descrizione"), 200}};
    static const std::vector<Colonna_lista_generica> pagamenti = {
        {QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1},
        {QStringLiteral("PAGAMENTO"), QStringLiteral("Descrizione"), 300}};
    Colonne_commesse = &commesse;
    Colonne_pagamenti = &pagamenti;
    Crea_pulsanti_cliente();
    const Pulsanti_note pn = Crea_pulsanti_note({ED_NOTET1, ED_NOTET2, ED_NOTET3}, {ED_NOTEC1, ED_NOTEC2, ED_NOTEC3});
    BTR_CODTES = pn.testa;
    BTR_CODTESSAL = pn.salva_testa;
    BTR_CODPIE = pn.coda;
    BTR_CODPIESAL = pn.salva_coda;

    // Lines: the order grid's columns without frame, delivered, note, lot
    // order and arrival.
    Crea_righe([this] {
        // The number after the width is the band, counted from zero in the setBands list below:
        // TIPO has 0 and falls under "Codici di magazzino", SCONTO1 has 2 and falls under "%
        // Sconti". Adding or moving a band means renumbering the columns.
        const auto colonna = [this](auto... a) { return DBG_ORD->Colonna_banda(a...); };
        auto importo_col = colonna("IMPORTO", "importo", 90, 1, 'N', 2);
        importo_col.color = QColor(255, 255, 210);
        auto qta = colonna("QTA", "quantità", 70, 1, 'N', 3);
        qta.maxLength = 13;
        auto sconto = [&](const char *campo, const char *titolo) {
            auto c = colonna(campo, titolo, 45, 2, 'N', 2);
            c.maxLength = 5;
            return c;
        };
        DBG_ORD->setColumns({colonna("TIPO", "T", 25, 0), colonna("ARTICOLO", "articolo", 119, 0),
                             colonna("DESC", "descrizione", 220, 1), colonna("UM", "um", 30, 1),
                             colonna("IVA", "% iva", 35, 1), qta, colonna("PREZZO", "prezzo ", 80, 1, 'N', 4),
                             importo_col, sconto("SCONTO1", "1"), sconto("SCONTO2", "2"),
                             sconto("SCONTOLIST", "listino"), colonna("PROVV", "provvigione", 45, 3, 'N', 2),
                             colonna("NLOTTO", "n° lotto", 70, 4), colonna("COLORE", "colore", 40, 4, 'N'),
                             colonna("TAGLIA", "taglia", 40, 4, 'N'), DBG_ORD->Colonna_nascosta("PUNTA", 4),
                             DBG_ORD->Colonna_nascosta("ELIMINATO", 4), DBG_ORD->Colonna_nascosta("TIPOCODICE", 4),
                             DBG_ORD->Colonna_nascosta("SELEZIONA", 4)});
        DBG_ORD->setBands(
            {{QStringLiteral("Codici di magazzino"), true, true},
             {QStringLiteral(" Dettaglio Documento - Premere il tasto F9 per ritornare nella pagina iniziale"), false,
              true},
             {QStringLiteral("% Sconti"), false, true},
             {QStringLiteral("%"), false, true},
             {QString(), false, true}});
        // The order grid's row colours; a quote has no arrival or
        // delivered-quantity field, so only their rules drop out.
        DBG_ORD->currentRowColor = ui::bgrColor(0xC0DCC0);
        DBG_ORD->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
            return Colore_riga_ordine([&](const char *campo) { return valore(QString::fromLatin1(campo)); }, false);
        };
        Crea_pannello_riga();
    });

    // A new line starts as an article, the same letter Controlla_cella falls back to for the kind.
    DBG_ORD->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    DBG_ORD->onBandClick = [this](int banda) { Banda_codici_articolo(banda); };
    // Ctrl+Insert: a blank line before the current one.
    Inserimento_righe_griglia(*DBG_ORD, m_pre->Buffer(), 2);
    Collega_righe();
    Imposta_righe();
    // dati_articolo takes no line number and works on the buffer's current record, so the buffer
    // is moved to the written line first. Only a new article code triggers it; other cells leave
    // the line's article data alone.
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        m_pre->Buffer().Go(r);
        if (campo == u"ARTICOLO")
            m_pre->dati_articolo(false, true);
    };
    // Which cells a line kind opens.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_pre->Buffer();
        // Record numbers start at 1, so 0 and anything past RecCount() are no stored line and open
        // no cell.
        if (r == 0 || r > b.RecCount())
            return false;
        // Stato_colonna_riga reads the buffer's current record, so the move must come first or the
        // answer would be about another line.
        b.Go(r);
        Stato_riga_ordine s = Stato_colonna_riga(b);
        s.eliminato = b.GetInteger("ELIMINATO") == 1;
        s.desc = b.GetTrimString("DESC");
        s.novalori = m_novalori;
        Tabella &mag = m_pre->Tabella_di(QStringLiteral("TAB_MAG"));
        // The price lock is read from the first record of TAB_MAG. With an empty table, or any
        // value other than N in MODPREZZI, prices stay open.
        mag.GoTop();
        s.prezzi_bloccati = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N";
        // Grid columns are named with the grid's name in front of the field, so QTA is looked up
        // as DBG_ORDQTA.
        return Cella_riga_preventivo_modificabile(s, DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + campo));
    };
}

TFM_GESPRE::~TFM_GESPRE()
{
    Chiudi_istanza(FM_GESPRE);
}

Preventivo_cliente &TFM_GESPRE::Preventivo()
{
    return *m_pre;
}

Documento_cliente &TFM_GESPRE::Documento() const
{
    return *m_pre;
}

void TFM_GESPRE::Leggi_opzioni()
{
    // "V" is the letter of customer quotes.
    IniFile ini;
    // Must come first: it receives ini by reference, and the reads below take their values from
    // that object.
    Leggi_opzioni_comuni(u'V', "M_GESPRE.ini", "GESPREC.ini", ini);
    Codici_articolo_da_magazzino();
    const QString attiva = QStringLiteral("ATTIVA");
    // These switches are on only for the value 1; any other number counts as off.
    m_genera_pdf = ini.readInteger(attiva, QStringLiteral("GENERAPDF")) == 1;
    m_firma = ini.readInteger(attiva, QStringLiteral("FIRMA")) == 1;
    Qta_campagna = ini.readInteger(attiva, QStringLiteral("QTACAMPAGNA")) == 1;
    m_pre->modo_sconti_gruppo = ini.readString(attiva, QStringLiteral("SCOGRU"));
}

bool TFM_GESPRE::Apri_tabelle()
{
    return Apri_documento(DBG_ORD, *m_pre);
}

// With completo true this is the F4 reset, which also empties the fields and the e-mail data and
// puts the cursor on ED_SIGLA. With false those typed values are left as they are, while the quote
// object is still replaced by a new one.
void TFM_GESPRE::Azzera_variabili(bool completo)
{
    // The grid lets go of the lines before Nuovo resets the quote that owns them. Carica_dati
    // attaches the buffer again once a quote has been read.
    DBG_ORD->attachTable(nullptr);
    // The group discount mode is an option read by Leggi_opzioni, not part of a quote, so it is
    // carried across Nuovo by hand. An option added to m_pre later needs the same care if Nuovo
    // resets it.
    const QString scogru = m_pre->modo_sconti_gruppo;
    m_pre->Nuovo();
    m_pre->modo_sconti_gruppo = scogru;
    if (completo) {
        Pulisci_campi(ME_DATA, false, true);
        Email.Azzera();
    }
    Email.CY_EMA_1->setChecked(true); // as on the order form
    CB_STATO->setCurrentIndex(0);
    Blocca_cliente(false);
    BTR_NEWCLI->setEnabled(true);
    if (BTR_NUMERO)
        BTR_NUMERO->setVisible(true);
    Azzera_comuni(QStringLiteral(" Inserimento. N° Preventivo disponibile : "));
    if (completo)
        ED_SIGLA->setFocus();
}

// Customer and payment of a confirmed or suspended quote stay as stored.
void TFM_GESPRE::Blocca_cliente(bool bloccato)
{
    // Read-only rather than disabled: Carica_dati puts the focus on AE_PAGAMENTO right after a
    // quote is shown, and a disabled field could not take it. The buttons are locked along with
    // the fields, since a list would otherwise still change the customer or the payment.
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{AE_MMCC, AE_SSSS, ED_CLIENTE, static_cast<QLineEdit *>(AE_PAGAMENTO)})
        e->setReadOnly(bloccato);
    BTR_CLIENTE->setEnabled(!bloccato);
    BTR_MODCLI->setEnabled(!bloccato);
    BTR_PAGAMENTO->setVisible(!bloccato);
    ED_CFIDELITY->setEnabled(!bloccato);
}

// With completo false it stops after showing the customer and his e-mail addresses. With true it
// goes on to defaults, VAT number, warnings and credit, and a refusal at the overdue check returns
// false although Applica_cliente has already succeeded. False therefore does not mean that the
// record was not found.
bool TFM_GESPRE::Dati_Cliente(uint32_t record, bool completo)
{
    Preventivo_cliente &p = *m_pre;
    if (!p.Applica_cliente(record, completo)) {
        Cliente_rifiutato();
        return false;
    }
    Mostra_cliente();
    Email.Indirizzi(p.Tabella_di(QStringLiteral("CLIENTI")));
    if (!completo)
        return true;
    Tabella &c = p.Tabella_di(QStringLiteral("CLIENTI"));
    // A loaded quote takes the new customer's defaults too.
    Mostra_predefiniti_cliente();
    // Makes the chosen customer current again for the checks that follow, whatever record the
    // calls above left the table on.
    c.Go(record);
    Controllo_partita_iva();
    Avvisi_cliente(record, Lettera_cliente);
    QString testo;
    int giorni = 0;
    Mostra_fido(record, giorni, testo);
    if (!Controllo_scaduto(giorni, testo))
        return false;
    Listino_del_cliente();
    ED_CLIENTE->setFocus();
    return true;
}

void TFM_GESPRE::Uscita_campo(QWidget *w)
{
    Preventivo_cliente &p = *m_pre;
    // Leaving either half of the key tries the load, and Carica_dati simply returns false while
    // the other half is missing. Once a quote is loaded this is skipped, so it cannot be read
    // again over the user's changes.
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato) {
        Carica_dati();
        return;
    }
    // AE_MMCC alone changes nothing: AE_SSSS looks the pair up.
    if (Cerca_cliente_digitato(w, true))
        return;
    if (w == AE_PAGAMENTO) {
        // An unchanged code returns before AE_SCONTOPAG is written, so a payment discount typed by
        // hand survives passing through the field. With payment 5 on the quote, leaving the field
        // at 5 does nothing, while 7 is looked up and brings its own discount. Zero always goes on
        // to the lookup, and a result of 0 opens the list.
        const int codice = int(AE_PAGAMENTO->value());
        if (codice != 0 && codice == p.testata.pagamento)
            return;
        const int c = p.Applica_pagamento(codice);
        p.testata.pagamento = c;
        Tabella &cp = p.Tabella_di(QStringLiteral("CONDPAG"));
        if (c == 0) {
            Lista_pagamenti();
            return;
        }
        LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
        AE_SCONTOPAG->setValue(cp.GetDouble("SCONTO"));
        return;
    }
    if (w == AE_COMMESSA) {
        // Looked up every time; a number of no job opens the list.
        const int codice = int(AE_COMMESSA->value());
        QString descrizione;
        int trovata = 0;
        // Zero stands for no job: the && then skips the lookup and no list opens. The description
        // and the number found are needed only for the call and are dropped here.
        if (codice != 0 && Cerca_commessa(codice, descrizione, trovata, false, nullptr) <= 0)
            Lista_commesse();
        return;
    }
    if (w == AE_CODAGE)
        Uscita_agente_digitato();
    if (w == ED_CFIDELITY)
        Uscita_cfidelity();
}

bool TFM_GESPRE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The focus may be on a cell editor inside the grid rather than on the grid itself, so
    // descendants count as the grid too.
    const bool griglia = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
    if (!griglia && e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The header's own jumps; the others follow the tab order.
        const auto salta = [&](QWidget *da, QWidget *a, const char *pagina) { return Salta_campo(w, da, a, pagina); };
        // The || chain stops at the first jump that applies. The last three close a ring: fifth
        // address, PEC address, ED_CORATT and back to the first address.
        if (salta(ED_SIGLA, AE_COMMESSA, nullptr) || salta(AE_COMMESSA, AE_MMCC, nullptr) ||
            salta(ED_NOTEC3, ED_DESTI_CONS, "dxTE_DEST") || salta(ED_CAPLO_CONS, AE_PAGAMENTO, "dxTE_DATI") ||
            salta(Email.ED_EMAIL[4], Email.ED_EMAIL_PEC, nullptr) ||
            salta(Email.ED_EMAIL_PEC, Email.ED_CORATT, nullptr) || salta(Email.ED_CORATT, Email.ED_EMAIL[0], nullptr))
            return true;
        // The exit handling runs here, ahead of any focus change, because the test below needs the
        // customer it may apply. Without a customer record the cursor stays on the name; the key
        // is consumed in both cases.
        if (w == ED_CLIENTE) {
            Salta_uscita = false;
            Uscita_gestita = false;
            exitEdit(w);
            if (m_pre->cliente.record > 0) {
                dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
                AE_PAGAMENTO->setFocus();
            }
            return true;
        }
    }
    // F4 in the lines: a new quote at once, asking nothing.
    if (griglia && e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F4) {
        Azzera_variabili(true);
        return true;
    }
    if (!griglia && PC_DOCUMENTO->currentWidget() == TS_DATI && Tasto_carta(e, ED_CFIDELITY))
        return true;
    return DocumentForm::inputKeyDown(w, e);
}

// Copies the screen into the quote's header. TB_CONFClick calls it before the check and the save,
// so a header field left out here would never reach the stored quote.
void TFM_GESPRE::Leggi_testata()
{
    Testata_preventivo &t = m_pre->testata;
    Leggi_testata_comune(t);
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    // The list position picks the letter: 1 gives C. With nothing selected the index is -1, which
    // max turns into 0, so the quote is stored as A rather than without a state.
    t.stato = Lettere_stato.mid(std::max(0, CB_STATO->currentIndex()), 1);
    t.cortese = ED_CORTESE->text().trimmed();
    t.vsrif = ED_VSRIF->text().trimmed();
    t.notet = {ED_NOTET1->text().trimmed(), ED_NOTET2->text().trimmed(), ED_NOTET3->text().trimmed()};
    t.notec = {ED_NOTEC1->text().trimmed(), ED_NOTEC2->text().trimmed(), ED_NOTEC3->text().trimmed()};
}

void TFM_GESPRE::Mostra_testata()
{
    const Testata_preventivo &t = m_pre->testata;
    // The header fields are written only for a loaded quote, so Caricato has to be set before the
    // call. Payment and agent are shown in either case.
    if (Caricato) {
        AE_NUMERO->setValue(t.numero);
        ME_DATA->setDate(t.data);
        ED_SIGLA->setText(t.sigla);
        const qsizetype i = Lettere_stato.indexOf(t.stato);
        // S is found at 2 and shows "Sospesa"; an unknown letter gives -1 and shows the first
        // entry, as does an empty one.
        CB_STATO->setCurrentIndex(i >= 0 && !t.stato.isEmpty() ? int(i) : 0);
        Mostra_testata_comune(t);
        ED_CORTESE->setText(t.cortese);
        ED_VSRIF->setText(t.vsrif);
        QLineEdit *testa[] = {ED_NOTET1, ED_NOTET2, ED_NOTET3}, *coda[] = {ED_NOTEC1, ED_NOTEC2, ED_NOTEC3};
        for (size_t i = 0; i < 3; ++i) {
            testa[i]->setText(t.notet[i]);
            coda[i]->setText(t.notec[i]);
        }
        PN_D_NUMORD->setText(t.numord > 0 ? QString::number(t.numord) : QString());
        PN_D_DATORD->setText(Data_testo(t.datord));
    }
    Mostra_pagamento_agente();
}

// Loads the quote whose number and date are in AE_NUMERO and ME_DATA, so a caller such as
// TB_RISTAMPAClick fills those two fields first. Returns true only when the quote is on screen; a
// false from the key test leaves the form untouched, a false from a failed read leaves it reset.
bool TFM_GESPRE::Carica_dati()
{
    const int numero = int(AE_NUMERO->value());
    const QDate data = ME_DATA->date();
    Tabella &p = m_pre->Tabella_di(QStringLiteral("PREVENTI"));
    p.Refresh();
    p.SetOrder(1);
    // A number and date of no quote load nothing and say nothing.
    if (numero <= 0 || !data.isValid() || !p.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
        return false;
    const uint32_t record = p.RecNo();
    Avvia_caricamento();
    // Loading has already begun by now, so a failed read must end in a full reset instead of a
    // half-filled form.
    if (!m_pre->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Preventivo_cliente &o = *m_pre;
    // Set before Mostra_testata, which otherwise skips the header fields.
    Caricato = true;
    Mostra_testata();
    Mostra_cliente_caricato();
    // Number and date are the quote's key and stay fixed while it is loaded; another quote can be
    // called up only after a reset.
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    BTR_NUMERO->setVisible(false);
    BTR_NEWCLI->setEnabled(false);
    // The lock depends on the state letter alone, A leaving the customer open. Whether the quote
    // has been used is a separate matter, tested on the next line.
    Blocca_cliente(o.testata.stato == u"C" || o.testata.stato == u"S");
    TB_ABILITA->setVisible(o.Utilizzato());
    TB_ELIMINA->setVisible(true);
    TB_RISTAMPA->setVisible(true);
    DBG_ORD->attachTable(&o.Buffer());
    Testo_documento = QStringLiteral(" Modifica Preventivo n° ") + QString::number(o.testata.numero) +
                      QStringLiteral(" del ") + Data_testo(o.testata.data);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    Mostra_allegati();
    TB_TASTI->setEnabled(true);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    AE_PAGAMENTO->setFocus();
    return true;
}

// Carica_dati shows this button when Utilizzato() is true, the same test that makes TB_CONFClick
// and Elimina refuse. A refused authorisation leaves the quote and the button as they were.
void TFM_GESPRE::TB_ABILITAClick()
{
    if (!Abilitazione_concessa())
        return;
    m_pre->Sblocca_utilizzo();
    TB_ABILITA->setVisible(false);
}

bool TFM_GESPRE::Puo_entrare_corpo()
{
    return Testata_pronta(ED_SIGLA, QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al "
                                                   "dettaglio del documento"));
}

// Returning false refuses the typed value; valore is passed by reference, so a check can also
// correct it before it reaches the line. Fields without a branch of their own end in
// Controlla_valori_riga.
bool TFM_GESPRE::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Preventivo_cliente &o = *m_pre;
    Tabella &mag = Magazzino_per_riga(r);
    Tabella &b = o.Buffer();
    if (campo == u"TIPO") {
        Controlla_tipo_riga(valore, QStringLiteral("AV"), QStringLiteral("A"));
        b.Go(r);
        // The buffer still holds the old kind, so the two can be compared. Going from A to V
        // clears the line, because its article, quantity and price belong to the old kind;
        // retyping A on an A line clears nothing. The range stops short of the last fields, which
        // keep their values.
        if (valore != b.GetTrimString("TIPO").toUpper()) {
            Azzera_record(b, r, 0, int(b.FieldCount()) - 2);
            b.Commit();
        }
        return true;
    }
    if (campo == u"ARTICOLO") {
        if (!Codice_riga_digitato(valore))
            return false;
        // Special codes are accepted as typed, without being looked up in any archive.
        if (!Codice_riga_speciale(valore).isEmpty())
            return true;
        // A sundry, else an article by the kind of code of the codes band.
        if (b.GetTrimString("TIPO").toUpper() == u"V")
            return Codice_in_archivio(o.Tabella_di(Archivio_tipo_riga(QStringLiteral("V"))), valore, true);
        return Articolo_riga(r, valore, mag);
    }
    if (campo == u"QTA") {
        // The two checks come in order and either can refuse the quantity. The package notice runs
        // only for an accepted quantity and cannot refuse it, since its outcome is not tested.
        const double q = Stringa_in_numero(valore);
        if (!Quantita_confermata(q))
            return false;
        if (!Quantita_riga_ammessa(mag, q))
            return false;
        Avviso_confezione(r, q, QStringLiteral("ATTENZIONE ! Qtà errata. DIGITARE : "));
        return true;
    }
    return Controlla_valori_riga(r, campo, valore, mag);
}

void TFM_GESPRE::TB_CONFClick(bool email)
{
    Preventivo_cliente &o = *m_pre;
    // Only a loaded quote can be refused as used; the test comes before anything is read from the
    // screen or changed.
    if (Caricato && o.Utilizzato()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
        Focus(QStringLiteral("ED_SIGLA"));
        return;
    }
    if (!Vai_al_corpo(false))
        return;
    // Has to precede the next test, which relies on the customer code just read from the screen.
    Leggi_testata();
    if (o.cliente.record > 0 && o.testata.mmcc == 0)
        o.cliente = {}; // a customer typed over the applied one and not confirmed
    Abilita_pulsanti(false);
    bool invia = false, invia_pec = false;
    if (!Avvia_verifica(email, QStringLiteral(" Verifica Preventivo in corso ..."), invia, invia_pec))
        return;
    // Noted while Caricato still tells a new quote from a changed one; the outputs after the save
    // need to know which it was.
    const bool nuovo = !Caricato;
    if (!o.Salva()) {
        Salvataggio_fallito();
        return;
    }
    Registrato(QStringLiteral("Preventivo"), o.testata.numero, o.testata.data);
    if (!Riapri_archivi())
        return;
    // Runs before the reset because Stampa and Modello_documento read the quote from m_pre and the
    // descriptions from the labels.
    Uscite_salvataggio(nuovo, email, invia, invia_pec);
    Azzera_variabili(true);
}

LineDocumentForm::Archivio_copie TFM_GESPRE::Archivio() const
{
    return {QStringLiteral("PREVENTIVI_CLIENTI"), QStringLiteral("preventivo_cliente"), QStringLiteral("P"),
            QStringLiteral("MAILPREVENTIVI"), QStringLiteral("PREVENTIVO CLIENTE EMAIL")};
}

Modello_cliente TFM_GESPRE::Modello_documento()
{
    return Modello_preventivo_cliente(*m_pre);
}

void TFM_GESPRE::Stampa(bool nuovo, bool email)
{
    Stampa_preventivo s;
    s.nuovo = nuovo;
    s.ristampa = m_pre->modo_ristampa;
    s.genera_pdf = m_genera_pdf;
    s.firma = m_firma;
    s.email = email;
    // The payment and agent descriptions come from the labels on screen, not from the quote, so
    // the form must still show this document when it is printed.
    s.pagamento = LB_D_PAGAMENTO->text();
    s.agente = LB_D_AGENTE->text();
    Pdf_generato = Stampa_preventivo_cliente(*m_pre, s);
}

void TFM_GESPRE::TB_RISTAMPAClick()
{
    // TB_TASTI is switched off further down while the reprint runs, so a second click in the
    // meantime does nothing.
    if (!Caricato || !TB_TASTI->isEnabled())
        return;
    // The stored quote, not what the screen shows now.
    const int numero = m_pre->testata.numero;
    const QDate data = m_pre->testata.data;
    Azzera_variabili(true);
    AE_NUMERO->setValue(numero);
    ME_DATA->setDate(data);
    if (!Carica_dati())
        return;
    Preventivo_cliente &o = *m_pre;
    // Set after the reload, so that it applies to the quote just read. It makes the custom checks
    // pass whatever they answer and tells Stampa that this is a reprint.
    o.modo_ristampa = true;
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivo in corso ..."));
    // If the check fails nothing is printed, and the form is emptied all the same.
    if (o.Ok_Documento())
        Stampa(false, false);
    Azzera_variabili(true);
}

void TFM_GESPRE::Elimina()
{
    Preventivo_cliente &o = *m_pre;
    if (!Caricato)
        return;
    if (o.Utilizzato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile eliminarlo."));
        Focus(QStringLiteral("ED_SIGLA"));
        return;
    }
    Vai_al_corpo(false);
    // The deletion is handed over as a function, so it can run after the user's confirmation; a
    // false result leaves the quote on screen and its files in place.
    if (!Conferma_eliminazione(QStringLiteral("Preventivo"), QStringLiteral("ED_SIGLA"), [&o] { return o.Elimina(); }))
        return;
    // Number and date are still read from the quote after its record is gone, which is why the
    // reset waits until the end.
    Elimina_pdf_preventivo(o.testata.numero, o.testata.data);
    Elimina_file_documento();
    // If the archives cannot be reopened, the form is not reset.
    if (Riapri_archivi())
        Azzera_variabili(true);
}

double TFM_GESPRE::Totale_documento(bool mostra)
{
    // The discounts keep their decimals: "10,00+5,00".
    return Mostra_totali(QStringLiteral("Preventivo"), false, {}, mostra);
}

} // namespace vorn
