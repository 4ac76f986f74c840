/*
 * Runs the entry form for customer quotes: it builds the header pages and the line grid, checks
 * what is typed, and hands pricing, saving and deletion to the Preventivo_cliente it owns in
 * m_pre. Header data goes from the fields to m_pre->testata through Leggi_testata and comes back
 * through Mostra_testata, while the grid edits the lines directly in m_pre->Buffer(). Caricato
 * tells a stored quote from a new one and decides which fields may overwrite testata and the other
 * way round. Long operations detach the grid from the buffer first, and saving, deleting and
 * reprinting all end in Azzera_variabili, which leaves an empty new quote.
 */
#include "documents/u_gespre.h"

#include "documents/dati_cliente_documento.h"
#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/articoli_terminale.h"
#include "lib/documenti/fido.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/lavagna.h"
#include "lib/documenti/lavagna_documenti.h"
#include "lib/documenti/preventivi_cliente.h"
#include "lib/documenti/prezzi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_preventivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

TFM_GESPRE *FM_GESPRE = nullptr;

namespace {

// The answer of Chiedi_conferma that counts as consent. The callers compare with != Si, so
// whatever else comes back, such as a closed dialog, is taken as a refusal.
constexpr int Si = 6;

// Shared by the running totals under the grid and by the total box, so that an amount looks the
// same in both. Quantities do not pass here: Aggiorna_totali gives them a picture with three
// decimals.
QString importo(double v)
{
    return Formatta_picture(true, v, QStringLiteral("@ZE 999.999.999.999,99"), 2, true, false);
}

// Runs parallel to Lettere_stato: the position in the combo is the position of the stored letter.
// Index 1 shows "Confermato" and is stored as "C". Adding or moving an entry in one of the two
// requires the same change in the other, or stored quotes would show a different state.
const QStringList Stati{QStringLiteral("Aperta"), QStringLiteral("Confermato"), QStringLiteral("Sospesa")};
const QString Lettere_stato = QStringLiteral("ACS");

} // namespace

// m_pre is created in the initializer list, before the widgets, because the grid hooks and the
// combo handler set up below reach it through this.
TFM_GESPRE::TFM_GESPRE(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESPRE"), QStringLiteral(" Gestione Preventivi Clienti")),
      m_pre(std::make_unique<Preventivo_cliente>())
{
    resize(920, 698);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_TOTALE->setText(QStringLiteral(" F8 - Totali"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    Pulsante_email([this] { TB_CONFClick(true); });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita modifiche"), QStringLiteral("TB_ABILITA"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa documento"), QStringLiteral("TB_RISTAMPA"));
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });
    TB_RISTAMPA->setToolTip(QStringLiteral(
        "Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni effettuate"));
    QObject::connect(TB_RISTAMPA, &QAbstractButton::clicked, this, [this] { TB_RISTAMPAClick(); });

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "numero");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "data");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "sigla", 3);
    CB_STATO = Riga_scelta(modulo, TS_DATI, "CB_STATO", "stato", Stati);
    AE_COMMESSA = Riga_numero(modulo, TS_DATI, "AE_COMMESSA", "commessa");
    PN_D_NUMORD = Riga_etichetta(modulo, TS_DATI, "PN_D_NUMORD", "RIFERIMENTO ORDINE numero");
    PN_D_DATORD = Riga_etichetta(modulo, TS_DATI, "PN_D_DATORD", "data");

    PN_CLIENTE = new QWidget(TS_DATI);
    PN_CLIENTE->setObjectName(QStringLiteral("PN_CLIENTE"));
    auto *cliente = new QFormLayout(PN_CLIENTE);
    AE_MMCC = Riga_numero(cliente, PN_CLIENTE, "AE_MMCC", "Mastro");
    AE_SSSS = Riga_numero(cliente, PN_CLIENTE, "AE_SSSS", "Conto");
    ED_CLIENTE = Riga_testo(cliente, PN_CLIENTE, "ED_CLIENTE", "Cliente", 60);
    LB_D_RAGIONE = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_RAGIONE");
    LB_D_INDIRIZZO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_INDIRIZZO");
    LB_D_TELEFONI = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_TELEFONI");
    LB_D_SCADUTO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_SCADUTO");
    LB_D_OLDFATDAINC = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_OLDFATDAINC");
    Pagina_dati()->addWidget(PN_CLIENTE);

    // The names given to the two inner pages are also the keys that Carica_dati and inputKeyDown
    // pass to setCurrentPage, so a renamed page must be renamed there too.
    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    // Price lists count from 1 and combo indexes from 0, so list 5 sits at index 4. Code that
    // reads the combo adds 1 and code that sets it subtracts 1. The range 1 to 30 is the same one
    // Leggi_opzioni accepts for the default list.
    QStringList listini;
    for (int i = 1; i <= 30; ++i)
        listini << QString::number(i);
    CB_LISTINO = Riga_scelta(fd, dati, "CB_LISTINO", "Listino", listini);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "% Sconto n° 1", 2);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "% Sconto n° 2", 2);
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Pagamento");
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    AE_SCONTOPAG = Riga_numero(fd, dati, "AE_SCONTOPAG", "% Sconto pagamento", 2);
    AE_CODAGE = Riga_numero(fd, dati, "AE_CODAGE", "Agente");
    LB_D_AGENTE = Riga_etichetta(fd, dati, "LB_D_AGENTE");
    AE_PROVAGE = Riga_numero(fd, dati, "AE_PROVAGE", "% Provvigione", 2);
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 50);
    ED_VSRIF = Riga_testo(fd, dati, "ED_VSRIF", "Vs. riferimento", 30);
    ED_CORTESE = Riga_testo(fd, dati, "ED_CORTESE", "Alla cortese att.", 30);
    ED_NOTET1 = Riga_testo(fd, dati, "ED_NOTET1", "Descrizioni di testa", 100);
    ED_NOTET2 = Riga_testo(fd, dati, "ED_NOTET2", "", 100);
    ED_NOTET3 = Riga_testo(fd, dati, "ED_NOTET3", "", 100);
    ED_NOTEC1 = Riga_testo(fd, dati, "ED_NOTEC1", "Descrizioni di coda", 100);
    ED_NOTEC2 = Riga_testo(fd, dati, "ED_NOTEC2", "", 100);
    ED_NOTEC3 = Riga_testo(fd, dati, "ED_NOTEC3", "", 100);
    auto [dest, fdest] = Pagina_interna("dxTE_DEST", " destinatario ");
    ED_DESTI_CONS = Riga_testo(fdest, dest, "ED_DESTI_CONS", "Destinatario", 60);
    ED_INDIR_CONS = Riga_testo(fdest, dest, "ED_INDIR_CONS", "Indirizzo", 60);
    ED_CAPLO_CONS = Riga_testo(fdest, dest, "ED_CAPLO_CONS", "Località", 60);
    // Connected after the combo has been filled, so filling it changes no quote. m_in_listino
    // marks a selection made by Azzera_variabili or Mostra_testata, which must only show the list.
    // A selection made by the user, or by Dati_Cliente for a new customer, passes and reaches
    // Cambia_listino with the list number: index 2 becomes list 3.
    QObject::connect(CB_LISTINO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_in_listino || !m_pre->Aperto())
            return;
        m_pre->Cambia_listino(i + 1);
        Aggiorna_totali();
    });

    // Lines: the order grid's columns without frame, delivered, note, lot
    // order and arrival.
    DBG_ORD = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_ORD"));
    // Builds one column from a buffer field name; the same name is what canEdit, Controlla and
    // Dopo_scrittura receive as campo. The caption is read as UTF-8 because titles such as
    // "quantità" hold accented letters, which Latin-1 decoding would garble. Type 'C' columns are
    // upper case, type 'N' columns are aligned right.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_ORD") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.decimals = dec;
        c.upperCase = tipo == 'C';
        if (tipo == 'N')
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    auto importo_col = colonna("IMPORTO", "importo", 90, 'N', 2);
    importo_col.color = QColor(255, 255, 210);
    DBG_ORD->setColumns({colonna("TIPO", "T", 25), colonna("ARTICOLO", "articolo", 120),
                         colonna("DESC", "descrizione", 220), colonna("UM", "um", 30), colonna("IVA", "% iva", 35),
                         colonna("QTA", "quantità", 70, 'N', 3), colonna("PREZZO", "prezzo ", 80, 'N', 4), importo_col,
                         colonna("SCONTO1", "1", 45, 'N', 2), colonna("SCONTO2", "2", 45, 'N', 2),
                         colonna("SCONTOLIST", "listino", 45, 'N', 2), colonna("PROVV", "provvigione", 45, 'N', 2),
                         colonna("NLOTTO", "n° lotto", 70), colonna("COLORE", "colore", 40, 'N'),
                         colonna("TAGLIA", "taglia", 40, 'N')});
    Pagina_corpo()->addWidget(DBG_ORD, 1);
    auto *totali = new QHBoxLayout;
    // The loop takes the addresses of the three members because the labels do not exist yet:
    // looping over the pointers themselves would fill copies and leave the members null for
    // Aggiorna_totali.
    for (QLabel **l : {&LB_D_TOTMERCE, &LB_D_TOTSPESE, &LB_D_TOTQTA}) {
        *l = new QLabel(TS_CORPO);
        totali->addWidget(*l);
    }
    LB_D_TOTMERCE->setObjectName(QStringLiteral("LB_D_TOTMERCE"));
    LB_D_TOTSPESE->setObjectName(QStringLiteral("LB_D_TOTSPESE"));
    LB_D_TOTQTA->setObjectName(QStringLiteral("LB_D_TOTQTA"));
    Pagina_corpo()->addLayout(totali);

    DBG_ORD->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    // Togli and Rimetti are a pair: one takes the amount of a line out of the running totals, the
    // other puts it back in. Importo_dettaglio receives just a sign, so the buffer must stand on
    // the line before the call. A '-' without its '+' would leave the totals short by that line.
    // The labels are refreshed in Rimetti alone, so the state in between is not shown.
    DBG_ORD->Togli = [this](uint32_t r) {
        m_pre->Buffer().Go(r);
        m_pre->Importo_dettaglio('-');
    };
    DBG_ORD->Rimetti = [this](uint32_t r) {
        m_pre->Buffer().Go(r);
        m_pre->Importo_dettaglio('+');
        Aggiorna_totali();
    };
    DBG_ORD->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        return Controlla_cella(r, campo, valore);
    };
    // Only a written article code pulls in the article's data; a change in another column leaves
    // the rest of the line as it is. The buffer is moved to the row first because Dati_articolo is
    // told no row.
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        m_pre->Buffer().Go(r);
        if (campo == u"ARTICOLO")
            m_pre->Dati_articolo(false, true);
    };
    // Which cells a line kind opens.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_pre->Buffer();
        b.Go(r);
        if (b.GetInteger("ELIMINATO") == 1)
            return false;
        // Kind, code and description are tested before the line is classified, so they stay open
        // on lines of every kind that are not marked ELIMINATO. Otherwise a line with a special
        // code could not be turned back into an ordinary one.
        if (campo == u"TIPO" || campo == u"ARTICOLO" || campo == u"DESC")
            return true;
        // Empty for an ordinary code, otherwise the code that marks a special line, such as ".1"
        // or ".3".
        const QString s = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        static const QStringList dopo_importo{
            QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTOLIST"), QStringLiteral("PROVV"),
            QStringLiteral("NLOTTO"),  QStringLiteral("COLORE"),  QStringLiteral("TAGLIA")};
        if (s == u".3")
            return false;
        // These lines take their amount by hand: beside the three columns above, just the VAT code
        // and IMPORTO are open, while quantity, price and discounts are closed.
        if (s == u".1" || s == u".5" ||
            (tipo == u"V" && b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1))
            return campo == u"IVA" || campo == u"IMPORTO";
        if (s == u".2")
            return campo != u"IMPORTO" && campo != u"PROVV" && campo != u"NLOTTO" && campo != u"COLORE" &&
                   campo != u"TAGLIA";
        // Special codes other than the four handled above open all columns.
        if (!s.isEmpty())
            return true;
        // Lines of this kind with TIPOINP 1 have already returned above, so what arrives here is
        // entered by quantity and price. UM, IVA, QTA and PREZZO are open; the amount and
        // everything after it are closed.
        if (tipo == u"V" && b.GetInteger("TIPOCODICE") == 1)
            return campo != u"IMPORTO" && !dopo_importo.contains(campo);
        if (tipo == u"V")
            return campo != u"IMPORTO" && campo != u"PROVV" && campo != u"NLOTTO" && campo != u"COLORE" &&
                   campo != u"TAGLIA";
        // From here on the line is an ordinary article. Its amount cannot be typed.
        if (campo == u"IMPORTO")
            return false;
        // Applies to ordinary article lines, since the other kinds have returned by now. A user
        // with NOVALORI can still enter quantity, lot, colour and size.
        if (m_novalori && (campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" ||
                           campo == u"UM" || campo == u"IVA" || campo == u"PROVV"))
            return false;
        // MODPREZZI set to "N" closes the price of an article line. The value "C" leaves it open
        // here and makes Controlla_cella ask for confirmation. With an empty TAB_MAG the price
        // stays open.
        Tabella &mag = m_pre->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        return !(campo == u"PREZZO" && !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N");
    };
}

TFM_GESPRE::~TFM_GESPRE()
{
    // Called in this body because m_pre and the widgets still exist here and virtual calls still
    // reach this class; in the base destructor neither would hold.
    finishClose();
    // Clears the global pointer only if it refers to this form, so destroying one instance does
    // not hide another that has taken its place.
    if (FM_GESPRE == this)
        FM_GESPRE = nullptr;
}

Preventivo_cliente &TFM_GESPRE::Preventivo()
{
    return *m_pre;
}

void TFM_GESPRE::Leggi_opzioni()
{
    Tabella &mag = m_pre->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // "V" is the letter of customer quotes.
    Domanda_uscita_attiva = !mag.Eof() && Domanda_uscita(mag, u'V');
    const QString file = File_opzioni("M_GESPRE.ini", "GESPREC.ini", true);
    IniFile ini;
    // A missing or unreadable file is replaced by an empty IniFile. Nothing half read remains, and
    // every option below falls back to its default.
    if (file.isEmpty() || !ini.load(file.toStdString()))
        ini = IniFile();
    const QString attiva = QStringLiteral("ATTIVA");
    const QString lisdef = ini.readString(attiva, QStringLiteral("LISDEF")).trimmed();
    const int l = Stringa_in_intero(lisdef);
    // The default list always ends up between 1 and 30, as Azzera_variabili turns it into a combo
    // index without checking. No entry gives 1, "7" gives 7, and a number out of range such as
    // "45" gives 2.
    m_listino_predefinito = lisdef.isEmpty() ? 1 : (l >= 1 && l <= 30 ? l : 2);
    m_pre->fonte_saldo = ini.readInteger(attiva, QStringLiteral("SALDOEC"));
    m_genera_pdf = ini.readInteger(attiva, QStringLiteral("GENERAPDF")) == 1;
    m_firma = ini.readInteger(attiva, QStringLiteral("FIRMA")) == 1;
    m_pre->modo_sconti_gruppo = ini.readString(attiva, QStringLiteral("SCOGRU"));
    m_pre->cond_art = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_ART")).trimmed();
    m_pre->cond_cli = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_CLI")).trimmed();
    // The section of these two flags is named after the user code. Without a user code nothing is
    // looked up and both restrictions stay off.
    const QString utente = Codice_utente.trimmed();
    m_novalori = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOVALORI")) == 1;
    m_nolistino = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOLISTINO")) == 1;
}

bool TFM_GESPRE::Apri_tabelle()
{
    return Apri_documento(DBG_ORD, *m_pre);
}

void TFM_GESPRE::Azzera_variabili(bool completo)
{
    // The grid lets go of the buffer before Nuovo resets the quote, so it cannot paint or edit
    // lines that are being replaced. Stato_nuovo receives grid and buffer again further down.
    DBG_ORD->attachTable(nullptr);
    // The group discount mode comes from the ini file and not from the quote, so it is carried
    // over the reset. Without this the value read by Leggi_opzioni would depend on what Nuovo does
    // with it.
    const QString scogru = m_pre->modo_sconti_gruppo;
    m_pre->Nuovo();
    m_pre->modo_sconti_gruppo = scogru;
    if (completo)
        Pulisci_campi(ME_DATA, false, true);
    // The flag keeps the combo handler from calling Cambia_listino while the form is being
    // emptied. As the handler is skipped, testata.listino is set by hand just after, and combo and
    // header agree.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(m_listino_predefinito - 1);
    m_in_listino = false;
    m_pre->testata.listino = m_listino_predefinito;
    CB_STATO->setCurrentIndex(0);
    // Undoes the locks of a loaded quote: Carica_dati disables number and date, and Blocca_cliente
    // makes the customer and payment fields read-only.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, PN_CLIENTE, AE_PAGAMENTO, AE_CODAGE})
        w->setEnabled(true);
    Blocca_cliente(false);
    CB_LISTINO->setEnabled(!m_nolistino);
    // A user with NOVALORI may see the discounts and the commission but not change them. NOLISTINO
    // does the same for the price list.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE})
        w->setEnabled(!m_novalori);
    Pdf_generato.clear();
    TB_ABILITA->setVisible(false);
    // Kept in a member because the status bar is used for progress messages: a failed save, a
    // failed deletion and the total calculation all put this text back afterwards.
    Testo_documento =
        QStringLiteral(" Inserimento. N° Preventivo disponibile : ") + QString::number(m_pre->Numero_disponibile());
    Stato_nuovo(DBG_ORD, m_pre->Buffer(), Testo_documento);
    Aggiorna_totali();
    if (completo)
        ED_SIGLA->setFocus();
}

bool TFM_GESPRE::Righe_presenti()
{
    // Aperto is tested first so that the buffer is not touched while the tables are closed.
    return m_pre->Aperto() && m_pre->Buffer().RecCount() > 0;
}

QString TFM_GESPRE::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?");
}

QString TFM_GESPRE::Titolo_uscita() const
{
    return QStringLiteral(" Uscita ");
}

ui::WorkGrid *TFM_GESPRE::Griglia() const
{
    return DBG_ORD;
}

// Customer and payment of a confirmed or suspended quote stay as stored.
void TFM_GESPRE::Blocca_cliente(bool bloccato)
{
    // Read-only and not disabled, because a disabled field cannot take the focus and Carica_dati
    // ends by focusing AE_PAGAMENTO.
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{AE_MMCC, AE_SSSS, ED_CLIENTE, static_cast<QLineEdit *>(AE_PAGAMENTO)})
        e->setReadOnly(bloccato);
}

// Expects m_pre->cliente.record to be a real record: Dati_Cliente calls it after Applica_cliente
// has succeeded, and Carica_dati tests the record first. CLIENTI is moved to that record and left
// there.
void TFM_GESPRE::Mostra_cliente()
{
    Tabella &c = m_pre->Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(m_pre->cliente.record);
    AE_MMCC->setValue(m_pre->testata.mmcc);
    AE_SSSS->setValue(m_pre->testata.ssss);
    ED_CLIENTE->setText(m_pre->cliente.nome);
    const Righe_cliente r = Righe_dati_cliente(c);
    LB_D_RAGIONE->setText(r.ragione);
    LB_D_INDIRIZZO->setText(r.indirizzo);
    LB_D_TELEFONI->setText(r.telefoni);
}

// Applies a customer to the quote and then shows it. With completo false it stops after the name
// and address lines; with true it also copies the customer's terms into a new quote, warns about
// missing tax codes and checks the credit. If Applica_cliente refuses the customer, the panel is
// emptied, so no data of the previous customer stays on screen.
bool TFM_GESPRE::Dati_Cliente(uint32_t record, bool completo)
{
    Preventivo_cliente &p = *m_pre;
    if (!p.Applica_cliente(record, completo)) {
        for (QLineEdit *e : {static_cast<QLineEdit *>(AE_MMCC), static_cast<QLineEdit *>(AE_SSSS), ED_CLIENTE})
            e->clear();
        for (QLabel *l : {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO, LB_D_OLDFATDAINC})
            l->clear();
        AE_MMCC->setFocus();
        return false;
    }
    Mostra_cliente();
    if (!completo)
        return true;
    Tabella &c = p.Tabella_di(QStringLiteral("CLIENTI"));
    // A new quote takes discounts, payment, agent and delivery address from what Applica_cliente
    // has put in testata. On a loaded quote these fields are left alone and keep the stored terms.
    if (!Caricato) {
        const Testata_preventivo &t = p.testata;
        AE_SCONTO1->setValue(t.sconto1);
        AE_SCONTO2->setValue(t.sconto2);
        AE_PAGAMENTO->setValue(t.pagamento);
        AE_SCONTOPAG->setValue(t.scontopag);
        AE_CODAGE->setValue(t.codage);
        AE_PROVAGE->setValue(t.provage);
        ED_DESTI_CONS->setText(t.desti_cons);
        ED_INDIR_CONS->setText(t.indir_cons);
        ED_CAPLO_CONS->setText(t.caplo_cons);
        // As Caricato is false here, this call fills just the payment and agent descriptions; the
        // fields themselves have been set above.
        Mostra_testata();
        // The number is copied before testata is changed, because t refers to the same structure.
        // With list 1 in the combo and list 3 for the customer, testata goes back to 1 and the
        // combo moves to index 2. The handler then calls Cambia_listino(3), which finds the old
        // list still in the header. If both lists are equal, nothing is called.
        const int listino = t.listino;
        p.testata.listino = CB_LISTINO->currentIndex() + 1;
        if (listino != p.testata.listino)
            CB_LISTINO->setCurrentIndex(listino - 1);
    }
    // One of the two codes is enough; the warning comes when both are empty, and it does not stop
    // the entry.
    if (c.GetTrimString("COD_PARTIV").isEmpty() && c.GetTrimString("COD_FISCAL").isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
    QString testo;
    int giorni = 0;
    // Puts CLIENTI back on the customer before the credit check, as the steps above may have moved
    // the table. The check receives LB_D_SCADUTO itself, while the other label is filled from
    // testo.
    c.Go(record);
    Controllo_fido_cliente(c, &p.Tabella_di(QStringLiteral("CLSTOFAT")), &p.Tabella_di(QStringLiteral("FATEST")),
                           int(record), 0, Anno_lavoro, p.impostazioni.giorni_riba, p.impostazioni.fatture_aperte,
                           ME_DATA->text(), nullptr, p.impostazioni.scaduto, LB_D_SCADUTO, false, p.fonte_saldo, testo,
                           giorni, true);
    LB_D_OLDFATDAINC->setText(testo);
    ED_CLIENTE->setFocus();
    return true;
}

// Runs the check that belongs to the field being left. Fields not named here have none and are
// read later by Leggi_testata.
void TFM_GESPRE::Uscita_campo(QWidget *w)
{
    Preventivo_cliente &p = *m_pre;
    // Leaving number or date tries to open a stored quote. If none matches, Carica_dati returns
    // without a message and what was typed stays as the key of a new quote.
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato) {
        Carica_dati();
        return;
    }
    if (w == AE_SSSS || w == ED_CLIENTE) {
        // AE_MMCC alone changes nothing: AE_SSSS looks the pair up.
        Tabella &c = p.Tabella_di(QStringLiteral("CLIENTI"));
        c.Refresh();
        bool trovato = false;
        if (w == AE_SSSS) {
            const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
            // An empty pair means nothing was typed. A pair equal to the applied customer is
            // skipped too, otherwise passing through the field would reload that customer's terms
            // over changes made by hand.
            if (mmcc == 0 && ssss == 0)
                return;
            if (mmcc == p.testata.mmcc && ssss == p.testata.ssss && p.cliente.record > 0)
                return;
            c.SetOrder(1);
            // Order 1 is sought with the two numbers, each padded to four characters and joined,
            // so the padding must match how the index key is built.
            trovato = c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        } else {
            const QString nome = ED_CLIENTE->text().trimmed().toUpper();
            if (!nome.isEmpty() && nome == p.cliente.nome.toUpper())
                return;
            c.SetOrder(2);
            // The name is padded or cut to exactly 30 characters although the field takes 60.
            // "CASA" becomes four letters and 26 spaces, so it does not match a longer name that
            // merely begins with it. An empty name is not sought and ends in the message below.
            trovato = !nome.isEmpty() && c.Seek(nome.leftJustified(30, u' ', true));
        }
        if (trovato)
            Dati_Cliente(c.RecNo(), true);
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
        return;
    }
    if (w == AE_PAGAMENTO) {
        const int codice = int(AE_PAGAMENTO->value());
        // An unchanged code returns early, so a payment discount altered by hand is not
        // overwritten with the one from CONDPAG. Zero is not skipped: it goes on to the test
        // below.
        if (codice != 0 && codice == p.testata.pagamento)
            return;
        // Returns zero for a code it does not accept. Otherwise CONDPAG is expected to stand on
        // the payment found, because description and discount are read from it below without
        // another search.
        const int c = p.Applica_pagamento(codice);
        p.testata.pagamento = c;
        Tabella &cp = p.Tabella_di(QStringLiteral("CONDPAG"));
        if (c == 0) {
            // The list is not here yet: the code is refused.
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
            LB_D_PAGAMENTO->clear();
            AE_PAGAMENTO->setFocus();
            return;
        }
        LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
        AE_SCONTOPAG->setValue(cp.GetDouble("SCONTO"));
        return;
    }
    if (w == AE_CODAGE) {
        const int a = int(AE_CODAGE->value());
        Tabella &ag = p.Tabella_di(QStringLiteral("AGENTI"));
        ag.Refresh();
        // The agent code is the record number in AGENTI, so the range is tested before Go: with 12
        // agents, code 13 is refused without moving the table. The comma expression moves to the
        // record first and then tests whether it is deleted. A refused code sets testata.codage to
        // 0 and empties the name.
        const bool ok = a > 0 && uint32_t(a) <= ag.RecCount() && (ag.Go(uint32_t(a)), !ag.IsDeleted());
        p.testata.codage = ok ? a : 0;
        LB_D_AGENTE->setText(ok ? ag.GetTrimString("NOMINATIVO") : QString());
    }
}

bool TFM_GESPRE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool griglia = DBG_ORD == w || DBG_ORD->isAncestorOf(w);
    if (!griglia && e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The header's own jumps; the others follow the tab order.
        const auto salta = [&](QWidget *da, QWidget *a, const char *pagina) {
            if (w != da)
                return false;
            Salta_uscita = false;
            Uscita_gestita = false;
            exitEdit(w);
            if (pagina)
                dxTE_DOCUMENTO->setCurrentPage(QString::fromLatin1(pagina));
            a->setFocus();
            return true;
        };
        if (salta(ED_SIGLA, AE_COMMESSA, nullptr) || salta(AE_COMMESSA, AE_MMCC, nullptr) ||
            salta(ED_NOTEC3, ED_DESTI_CONS, "dxTE_DEST") || salta(ED_CAPLO_CONS, AE_PAGAMENTO, "dxTE_DATI"))
            return true;
        // Enter on the customer goes on to the payment only if leaving the field has found a
        // customer. Otherwise the focus is not moved, but the key is used up so that the base
        // class does not jump ahead.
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
    return DocumentForm::inputKeyDown(w, e);
}

// Ctrl+I, Ctrl+W and Ctrl+F import lines only while no cell editor is open; during typing the keys
// are left to the editor. False passes the key on.
bool TFM_GESPRE::Tasto_righe(QKeyEvent *e)
{
    if (e->modifiers() == Qt::ControlModifier && !DBG_ORD->editorOpen() &&
        (e->key() == Qt::Key_I || e->key() == Qt::Key_W || e->key() == Qt::Key_F)) {
        Importa_righe(e->key());
        return true;
    }
    return false;
}

void TFM_GESPRE::Importa_righe(int tasto)
{
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    if (Righe_lavagna_pronte(sorgente, m_pre->Tabella_di(QStringLiteral("ARTICOLI")),
                             &m_pre->Tabella_di(QStringLiteral("ARTAGG")), SB_INFO))
        Importa_lavagna();
}

int TFM_GESPRE::Importa_lavagna()
{
    Preventivo_cliente &o = *m_pre;
    // The import works on the quote's own buffer and tables and calls back into Dati_articolo and
    // Importo_dettaglio. Imported lines are therefore priced and added to the running totals by
    // the same code as typed ones.
    Documento_lavagna d{o.Buffer(), o.Tabella_di(QStringLiteral("ARTICOLI")), o.Tabella_di(QStringLiteral("ARTVAR")),
                        o.Tabella_di(QStringLiteral("TAB_IVA")), o.Tabella_di(QStringLiteral("TAB_MAG"))};
    d.campo_qta = "QTA";
    d.split_payment = o.cliente.split_payment;
    d.iva_cliente = o.cliente.iva;
    d.novalori = m_novalori;
    d.dati_articolo = [&o] { return o.Dati_articolo(false, true); };
    d.importo_dettaglio = [&o](char segno) { o.Importo_dettaglio(segno); };
    // The grid is detached while lines are added behind its back, and attached again to show them.
    // The labels are refreshed once at the end and not line by line.
    DBG_ORD->attachTable(nullptr);
    const int n = Importa_lavagna_documento(d);
    DBG_ORD->attachTable(&o.Buffer());
    Aggiorna_totali();
    return n;
}

void TFM_GESPRE::Leggi_testata()
{
    Testata_preventivo &t = m_pre->testata;
    // Number and date are the key of the quote, so they are read from the screen for a new one
    // only; a loaded quote keeps those it was stored with.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
    }
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    // Turns the combo index into its letter: index 2 gives "S". A combo without a selection
    // returns -1, which max raises to 0, so the state is then "A".
    t.stato = Lettere_stato.mid(std::max(0, CB_STATO->currentIndex()), 1);
    // Account numbers on screen that differ from the applied customer are not trusted. Both are
    // set to zero, and TB_CONFClick takes that as the sign to drop the applied customer.
    if (int(AE_MMCC->value()) != t.mmcc || int(AE_SSSS->value()) != t.ssss)
        t.mmcc = t.ssss = 0; // typed but not applied
    t.pagamento = int(AE_PAGAMENTO->value());
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.note = ED_NOTE->text().trimmed();
    t.cortese = ED_CORTESE->text().trimmed();
    t.vsrif = ED_VSRIF->text().trimmed();
    t.notet = {ED_NOTET1->text().trimmed(), ED_NOTET2->text().trimmed(), ED_NOTET3->text().trimmed()};
    t.notec = {ED_NOTEC1->text().trimmed(), ED_NOTEC2->text().trimmed(), ED_NOTEC3->text().trimmed()};
    t.desti_cons = ED_DESTI_CONS->text().trimmed();
    t.indir_cons = ED_INDIR_CONS->text().trimmed();
    t.caplo_cons = ED_CAPLO_CONS->text().trimmed();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.codage = int(AE_CODAGE->value());
    t.provage = AE_PROVAGE->value();
    t.commessa = int(AE_COMMESSA->value());
}

void TFM_GESPRE::Mostra_testata()
{
    const Testata_preventivo &t = m_pre->testata;
    // The fields are filled only for a loaded quote, so Caricato must be set before the call. For
    // a new one just the two descriptions at the end are refreshed.
    if (Caricato) {
        AE_NUMERO->setValue(t.numero);
        ME_DATA->setDate(t.data);
        ED_SIGLA->setText(t.sigla);
        const qsizetype i = Lettere_stato.indexOf(t.stato);
        // The reverse of the step in Leggi_testata: "S" gives index 2. An empty or unknown letter
        // is shown as the first state.
        CB_STATO->setCurrentIndex(i >= 0 && !t.stato.isEmpty() ? int(i) : 0);
        // The selection must not reach Cambia_listino here, because the stored lines keep the
        // prices they were saved with.
        m_in_listino = true;
        CB_LISTINO->setCurrentIndex(t.listino - 1);
        m_in_listino = false;
        ED_NOTE->setText(t.note);
        ED_CORTESE->setText(t.cortese);
        ED_VSRIF->setText(t.vsrif);
        QLineEdit *testa[] = {ED_NOTET1, ED_NOTET2, ED_NOTET3}, *coda[] = {ED_NOTEC1, ED_NOTEC2, ED_NOTEC3};
        for (size_t i = 0; i < 3; ++i) {
            testa[i]->setText(t.notet[i]);
            coda[i]->setText(t.notec[i]);
        }
        ED_DESTI_CONS->setText(t.desti_cons);
        ED_INDIR_CONS->setText(t.indir_cons);
        ED_CAPLO_CONS->setText(t.caplo_cons);
        AE_SCONTO1->setValue(t.sconto1);
        AE_SCONTO2->setValue(t.sconto2);
        AE_SCONTOPAG->setValue(t.scontopag);
        AE_PAGAMENTO->setValue(t.pagamento);
        AE_CODAGE->setValue(t.codage);
        AE_PROVAGE->setValue(t.provage);
        AE_COMMESSA->setValue(t.commessa);
        PN_D_NUMORD->setText(t.numord > 0 ? QString::number(t.numord) : QString());
        PN_D_DATORD->setText(Data_testo(t.datord));
    }
    Tabella &cp = m_pre->Tabella_di(QStringLiteral("CONDPAG"));
    LB_D_PAGAMENTO->setText(m_pre->Applica_pagamento(t.pagamento) > 0 ? cp.GetTrimString("PAGAMENTO") : QString());
    Tabella &ag = m_pre->Tabella_di(QStringLiteral("AGENTI"));
    ag.Refresh();
    // The same range and deletion test as in Uscita_campo: a stored agent who has since been
    // deleted shows an empty name, while the code stays in its field.
    const bool agente =
        t.codage > 0 && uint32_t(t.codage) <= ag.RecCount() && (ag.Go(uint32_t(t.codage)), !ag.IsDeleted());
    LB_D_AGENTE->setText(agente ? ag.GetTrimString("NOMINATIVO") : QString());
}

bool TFM_GESPRE::Carica_dati()
{
    // Number and date are taken before anything else, because Azzera_variabili empties the fields
    // they come from. Order 1 of PREVENTI is sought with the number padded to six characters
    // followed by the date key.
    const int numero = int(AE_NUMERO->value());
    const QDate data = ME_DATA->date();
    Tabella &p = m_pre->Tabella_di(QStringLiteral("PREVENTI"));
    p.Refresh();
    p.SetOrder(1);
    // A number and date of no quote load nothing and say nothing.
    if (numero <= 0 || !data.isValid() || !p.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
        return false;
    // The record number is kept in a local, since the reset that follows may move the table.
    const uint32_t record = p.RecNo();
    Azzera_variabili(true);
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    DBG_ORD->attachTable(nullptr);
    if (!m_pre->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Preventivo_cliente &o = *m_pre;
    // Set after the reset and before Mostra_testata, which copies the header to the fields only
    // when it is true.
    Caricato = true;
    Mostra_testata();
    if (o.cliente.record > 0)
        Mostra_cliente();
    // A stored quote cannot change its key, so both fields are closed until Azzera_variabili opens
    // them again.
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    Blocca_cliente(o.testata.stato == u"C" || o.testata.stato == u"S");
    // The unlock button appears just for a quote already used, the case in which TB_CONFClick and
    // Elimina refuse to work.
    TB_ABILITA->setVisible(o.Utilizzato());
    TB_ELIMINA->setVisible(true);
    TB_RISTAMPA->setVisible(true);
    DBG_ORD->attachTable(&o.Buffer());
    Testo_documento = QStringLiteral(" Modifica Preventivo n° ") + QString::number(o.testata.numero) +
                      QStringLiteral(" del ") + Data_testo(o.testata.data);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    TB_TASTI->setEnabled(true);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    AE_PAGAMENTO->setFocus();
    return true;
}

void TFM_GESPRE::TB_ABILITAClick()
{
    // An administrator is not asked. For other users a wrong or cancelled password ends here, with
    // the quote still locked and the button still visible.
    if (!Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare alcuni dati\nbisogna inputare la "
                           "password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    m_pre->Sblocca_utilizzo();
    TB_ABILITA->setVisible(false);
}

void TFM_GESPRE::Aggiorna_totali()
{
    const Totali_correnti &t = m_pre->correnti;
    LB_D_TOTMERCE->setText(QStringLiteral("Merce : ") + importo(t.merce));
    LB_D_TOTSPESE->setText(QStringLiteral("Spese : ") + importo(t.spese));
    LB_D_TOTQTA->setText(QStringLiteral("Quantità : ") +
                         Formatta_picture(true, t.quantita, QStringLiteral("@ZE 999.999.999,999"), 3, true, true));
}

// Decides whether the lines may be opened, and brings testata up to date when they may.
bool TFM_GESPRE::Puo_entrare_corpo()
{
    Preventivo_cliente &o = *m_pre;
    // The numbers on screen must be those of the applied customer. Typing another account over it
    // without leaving the field properly would otherwise price the lines for the previous one.
    if (o.cliente.record == 0 || int(AE_MMCC->value()) != o.testata.mmcc || int(AE_SSSS->value()) != o.testata.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del "
                                        "documento"));
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // The sigla is required only when SIGLAORDIN in TAB_MAG contains an "S"; with an empty table
    // it is optional.
    if (!mag.Eof() && Campo_maiuscolo(mag, "SIGLAORDIN").contains(u'S') && ED_SIGLA->text().trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("ED_SIGLA"));
        return false;
    }
    // The header prices the new lines.
    const int listino = o.testata.listino;
    Leggi_testata();
    o.testata.listino = listino;
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

// Checks a typed cell before it is written. valore is also an output: kind, code, unit and VAT
// code come back trimmed and in upper case. False refuses the value, in most cases after a
// message.
bool TFM_GESPRE::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Preventivo_cliente &o = *m_pre;
    Tabella &b = o.Buffer();
    b.Go(r);
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (campo == u"TIPO") {
        valore = valore.trimmed().toUpper();
        // An empty kind becomes "A", the same default newRow gives to a fresh line.
        if (valore.isEmpty())
            valore = QStringLiteral("A");
        if (valore != u"A" && valore != u"V") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato.\n\nA = Articolo di magazzino\nV = Varie"));
            return false;
        }
        return true;
    }
    if (campo == u"ARTICOLO") {
        valore = valore.trimmed().toUpper();
        if (valore.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire il codice"));
            return false;
        }
        // Special codes are in neither article table, so they are accepted before the search.
        if (!Codice_riga_speciale(valore).isEmpty())
            return true;
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // The kind already stored in the line chooses the table: "V" is sought in ARTVAR,
        // everything else in ARTICOLI. The kind must therefore be right before the code is typed.
        Tabella &t = o.Tabella_di(tipo == u"V" ? QStringLiteral("ARTVAR") : QStringLiteral("ARTICOLI"));
        t.Refresh();
        t.SetOrder(1);
        if (!t.Seek(valore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + valore);
            return false;
        }
        return true;
    }
    if (campo == u"QTA") {
        const double q = Stringa_in_numero(valore);
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // Comparing with floor finds the decimals: with MOD_CON2 set to "N", 2.5 is refused and 3
        // passes. Zero is accepted in either case.
        if (!mag.Eof() && Campo_maiuscolo(mag, "MOD_CON2") == u"N" && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        return true;
    }
    if (campo == u"UM") {
        valore = valore.trimmed().toUpper();
        // The unit "SM" marks a goods discount, which needs the VAT code held in SCO_MERCE.
        // Without it the unit is refused here, before the line can be totalled.
        if (valore == u"SM" && Campo_maiuscolo(mag, "SCO_MERCE").isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella "
                                            "Magazzino."));
            return false;
        }
        return true;
    }
    if (campo == u"IVA") {
        valore = valore.trimmed().toUpper();
        // A negative result means an unknown code, so a code with a rate of 0 is accepted. An
        // empty cell is accepted without a search.
        if (!valore.isEmpty() && Aliquota_iva(o.Tabella_di(QStringLiteral("TAB_IVA")), valore) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva inesistente"));
            return false;
        }
        return true;
    }
    // Asks only when an existing price is really changed: from 0 to 10 passes silently, 10 typed
    // again over 10 passes too, and from 10 to 12 asks. It concerns lines of kind "A" with
    // MODPREZZI set to "C".
    if (campo == u"PREZZO" && b.GetTrimString("TIPO").toUpper() == u"A" && !mag.Eof() &&
        Campo_maiuscolo(mag, "MODPREZZI") == u"C" && b.GetDouble("PREZZO") != 0 &&
        Stringa_in_numero(valore) != b.GetDouble("PREZZO") &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?"),
                        QStringLiteral(" Prezzo "), 292) != Si)
        return false;
    // Both limits are valid: 0 and 100 pass, 100.5 is refused.
    if ((campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" || campo == u"PROVV") &&
        (Stringa_in_numero(valore) < 0 || Stringa_in_numero(valore) > 100)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Percentuale errata"));
        return false;
    }
    return true;
}

void TFM_GESPRE::TB_CONFClick(bool email)
{
    Preventivo_cliente &o = *m_pre;
    if (Caricato && o.Utilizzato()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
        Focus(QStringLiteral("ED_SIGLA"));
        return;
    }
    // The switch to the lines can be refused, for instance for lack of a customer; in that case
    // nothing has been changed or disabled yet.
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    if (o.cliente.record > 0 && o.testata.mmcc == 0)
        o.cliente = {}; // a customer typed over the applied one and not confirmed
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    TB_EMAIL->setEnabled(false);
    // Used by the paths that leave the quote on screen. After a successful save Azzera_variabili
    // prepares the form instead.
    auto riabilita = [this] {
        TB_TASTI->setEnabled(true);
        TB_CONF->setEnabled(true);
        TB_EMAIL->setEnabled(true);
    };
    // The e-mail page is not there yet: F11 asks for an address.
    if (email) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non selezionata."));
        riabilita();
        return;
    }
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivo in corso ..."));
    // Tells the print whether this quote was new when the save began.
    const bool nuovo = !Caricato;
    // On failure the form goes back to what it was: lines attached, status text restored, buttons
    // enabled. If the check named a field in campo_errore, the focus goes there.
    if (!o.Salva()) {
        DBG_ORD->attachTable(&o.Buffer());
        SB_INFO->setPanelText(0, Testo_documento);
        riabilita();
        if (!o.campo_errore.isEmpty())
            Focus(o.campo_errore);
        return;
    }
    // Printing comes before the reset because Stampa reads the quote from m_pre and the payment
    // and agent texts from the labels, which Azzera_variabili clears.
    Stampa(nuovo, email);
    Azzera_variabili(true);
}

void TFM_GESPRE::Stampa(bool nuovo, bool email)
{
    Stampa_preventivo s;
    s.nuovo = nuovo;
    s.ristampa = m_pre->modo_ristampa;
    s.genera_pdf = m_genera_pdf;
    s.firma = m_firma;
    s.email = email;
    s.pagamento = LB_D_PAGAMENTO->text();
    s.agente = LB_D_AGENTE->text();
    Pdf_generato = Stampa_preventivo_cliente(*m_pre, s);
}

void TFM_GESPRE::TB_RISTAMPAClick()
{
    // Also returns while the button bar is disabled, that is, while another operation is still
    // running.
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
    // Set after loading, since Carica_dati resets the quote on its way. Stampa passes it on to the
    // print.
    o.modo_ristampa = true;
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivo in corso ..."));
    // Runs the document check alone and not Salva, then prints; the form is emptied whether or not
    // the check passes.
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
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! Eliminazione Preventivo. Confermi ?"), QStringLiteral(" Elimina "),
                        292) != Si)
        return;
    TB_TASTI->setEnabled(false);
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Preventivo in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    // If the deletion fails, the grid gets its lines back and the quote stays open as loaded.
    if (!o.Elimina()) {
        DBG_ORD->attachTable(&o.Buffer());
        TB_TASTI->setEnabled(true);
        SB_INFO->setPanelText(0, Testo_documento);
        Focus(QStringLiteral("ED_SIGLA"));
        return;
    }
    // The PDF is removed only after the quote itself is gone, and before the reset, because number
    // and date are still read from testata.
    Elimina_pdf_preventivo(o.testata.numero, o.testata.data);
    Azzera_variabili(true);
}

// Computes the full totals and returns the document total, or 0 with a message if there are no
// lines. With mostra false the figures are computed without opening the box.
double TFM_GESPRE::Totale_documento(bool mostra)
{
    Preventivo_cliente &o = *m_pre;
    if (!o.Aperto() || o.Buffer().RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Preventivo"));
        return 0;
    }
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    // Discounts and payment just typed in the header must be in testata before Calcola_totali
    // runs, or the totals would follow the old ones.
    Leggi_testata();
    o.Calcola_totali(false);
    const Totali_ordine &t = o.totali;
    // The discounts keep their decimals: "10,00+5,00".
    QStringList sconti;
    // Discounts equal to zero are left out. With 10, 0 and 5 the label reads "Totale Sconto (%
    // 10,00+5,00)"; with all three at zero it has no brackets.
    for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG})
        if (e->value() != 0)
            sconti << e->text().trimmed();
    const QString etichetta = sconti.isEmpty()
                                  ? QStringLiteral("Totale Sconto")
                                  : QStringLiteral("Totale Sconto (% ") + sconti.join(u'+') + QStringLiteral(")");
    // One line of the box: text, amount and sign separated by tabs. The sign shows how the figure
    // enters the sum and "=" marks a result.
    auto riga = [](const QString &testo, double v, const QString &segno) {
        return testo + QStringLiteral("\t") + importo(v) + QStringLiteral("\t") + segno;
    };
    // The net to pay is worked out here and not by Calcola_totali: a total of 1159,00 with 209,00
    // of non-deductible VAT gives 950,00. It is rounded to two decimals so that the subtraction
    // leaves no stray fraction. The empty strings separate the groups.
    const QStringList righe{
        riga(QStringLiteral("Totale Merce"), t.tmer, QStringLiteral("+")),
        riga(etichetta, t.tsco, QStringLiteral("-")),
        riga(QStringLiteral("TOTALE NETTO"), t.tnet, QStringLiteral("=")),
        QString(),
        riga(QStringLiteral("Totale Spese"), t.tspe, QStringLiteral("+")),
        riga(QStringLiteral("Totale Imponibile"), t.timp, QStringLiteral("=")),
        QString(),
        riga(QStringLiteral("Totale IVA"), t.tiva, QStringLiteral("+")),
        riga(QStringLiteral("TOTALE DOCUMENTO"), t.tgen, QStringLiteral("=")),
        QString(),
        riga(QStringLiteral("Iva non Detraibile"), t.iva_non_detraibile, QStringLiteral("-")),
        riga(QStringLiteral("NETTO A PAGARE"), Arrotonda(2, t.tgen - t.iva_non_detraibile), QStringLiteral("=")),
        QString(),
        riga(QStringLiteral("Sconto incondizionato merce"), t.sconto_merce, QString()),
        riga(QStringLiteral("Totale omaggi"), t.omaggi, QString())};
    SB_INFO->setPanelText(0, Testo_documento);
    if (mostra)
        Mostra_informazioni(QStringLiteral(" Totale documento "), righe);
    TB_TASTI->setEnabled(true);
    Aggiorna_totali();
    return t.tgen;
}

} // namespace vorn
