/*
 * Runs the entry form for customer orders: a header page, a grid of lines and a running total, all
 * kept on one Ordine_cliente owned by the form. Header widgets are copied into its testata by
 * Leggi_testata and back by Mostra_testata, while the grid edits the order's Buffer directly
 * through hooks set in the constructor. Azzera_variabili starts a blank order and Carica_dati
 * turns the form to a stored one, with Caricato telling the two apart. The grid is detached before
 * the buffer is rebuilt, saved or deleted, and attached again if saving or deleting fails.
 */
#include "documents/u_gesorc.h"

#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/fido.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/prezzi.h"
#include "lib/documenti/righe_documento.h"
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

// The destructor resets this pointer, but only while it still refers to the form being destroyed.
TFM_GESORC *FM_GESORC = nullptr;

namespace {

// The confirmations go ahead only when Chiedi_conferma returns this value; any other answer
// cancels the action.
constexpr int Si = 6;

// Amounts with two decimals. The labels under the grid and the rows of the totals window both use
// it, so the same figure reads alike in both places.
QString importo(double v)
{
    return Formatta_picture(true, v, QStringLiteral("@ZE 999.999.999.999,99"), 2, true, false);
}

// The order matters: Mostra_stato uses the position of the state letter in "IPE" as an index into
// this list, so P, at position 1, shows "Parzialmente Evaso".
const QStringList Stati{QStringLiteral("Inserito"), QStringLiteral("Parzialmente Evaso"), QStringLiteral("Evaso")};

} // namespace

// Builds the widgets and wires the grid to the order. The hooks capture this and dereference m_ord
// each time they run, so they work on whatever order is current rather than on the one present at
// construction.
TFM_GESORC::TFM_GESORC(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESORC"), QStringLiteral(" Gestione Ordini Clienti")),
      m_ord(std::make_unique<Ordine_cliente>())
{
    resize(920, 698);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_TOTALE->setText(QStringLiteral(" F8 Totali"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    Pulsante_email([this] { TB_CONFClick(true); });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita modifica"), QStringLiteral("TB_ABILITA"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa ordine"), QStringLiteral("TB_RISTAMPA"));
    QObject::connect(TB_EMAIL, &QAbstractButton::clicked, this, [this] {
        if (TB_CONF->isEnabled() && TB_CONF->isVisible())
            TB_CONFClick(true);
    });
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });

    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "N° Ordine");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "Data");
    AE_CODCAUSA = Riga_numero(modulo, TS_DATI, "AE_CODCAUSA", "Causale");
    PN_D_CAUSALE = Riga_etichetta(modulo, TS_DATI, "PN_D_CAUSALE");
    ED_SIGLA_ORD = Riga_testo(modulo, TS_DATI, "ED_SIGLA_ORD", "Sigla", 3);
    CB_STATO = new ui::ComboBox(TS_DATI, QStringLiteral("CB_STATO"));
    CB_STATO->addItems(Stati);
    // The state is display only: Mostra_stato sets it from testata.stato and Leggi_testata does
    // not read it back.
    CB_STATO->setEnabled(false);
    modulo->addRow(QStringLiteral("Stato"), CB_STATO);
    PN_D_STATO = Riga_etichetta(modulo, TS_DATI, "PN_D_STATO");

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

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    CB_LISTINO = new ui::ComboBox(dati, QStringLiteral("CB_LISTINO"));
    // Price lists are numbered from 1 and combo indexes from 0, so list n sits at index n - 1. The
    // conversions throughout the form depend on these entries staying contiguous.
    for (int i = 1; i <= 30; ++i)
        CB_LISTINO->addItem(QString::number(i));
    fd->addRow(QStringLiteral("Listino"), CB_LISTINO);
    AE_SCONTO1 = Riga_numero(fd, dati, "AE_SCONTO1", "% Sconto n° 1", 2);
    AE_SCONTO2 = Riga_numero(fd, dati, "AE_SCONTO2", "% Sconto n° 2", 2);
    AE_NUMRFOR = Riga_numero(fd, dati, "AE_NUMRFOR", "Ordine Fornitore");
    ME_DATRFOR = Riga_data(fd, dati, "ME_DATRFOR", "del");
    ME_DATACON = Riga_data(fd, dati, "ME_DATACON", "Prevista");
    ME_DATAULT = Riga_data(fd, dati, "ME_DATAULT", "Ultima");
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Pagamento");
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    AE_SCONTOPAG = Riga_numero(fd, dati, "AE_SCONTOPAG", "% Sconto pagamento", 2);
    AE_CODAGE = Riga_numero(fd, dati, "AE_CODAGE", "Agente");
    LB_D_AGENTE = Riga_etichetta(fd, dati, "LB_D_AGENTE");
    AE_PROVAGE = Riga_numero(fd, dati, "AE_PROVAGE", "% Provvigione", 2);
    AE_COMMESSA = Riga_numero(fd, dati, "AE_COMMESSA", "Commessa");
    AE_NUMTRA = Riga_numero(fd, dati, "AE_NUMTRA", "Riferimento Trasferta");
    AE_OFFNUM = Riga_numero(fd, dati, "AE_OFFNUM", "Preventivo");
    ME_OFFDAT = Riga_data(fd, dati, "ME_OFFDAT", "del");
    // The quotation number and date are shown by Mostra_testata but not read back by
    // Leggi_testata, hence the disabled fields.
    AE_OFFNUM->setEnabled(false);
    ME_OFFDAT->setEnabled(false);
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 50);
    auto [dest, fdest] = Pagina_interna("dxTE_DEST", " destinatario ");
    ED_DESTI_CONS = Riga_testo(fdest, dest, "ED_DESTI_CONS", "Destinatario", 60);
    ED_INDIR_CONS = Riga_testo(fdest, dest, "ED_INDIR_CONS", "Indirizzo", 60);
    ED_CAPLO_CONS = Riga_testo(fdest, dest, "ED_CAPLO_CONS", "Località", 60);
    ED_REFERENTE = Riga_testo(fdest, dest, "ED_REFERENTE", "Referente", 80);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
    // A change of list reprices the order at once through Cambia_listino. Code that only wants to
    // show a list raises m_in_listino around setCurrentIndex, otherwise displaying a stored order
    // would change its prices.
    QObject::connect(CB_LISTINO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_in_listino || !m_ord->Aperto())
            return;
        m_ord->Cambia_listino(i + 1);
        Aggiorna_totali();
    });

    // Lines.
    DBG_ORD = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_ORD"));
    // Shorthand that forwards to Colonna of this grid; width, type and decimals can be left out
    // where the defaults serve.
    const auto colonna = [g = DBG_ORD](auto... a) { return g->Colonna(a...); };
    auto importo_col = colonna("IMPORTO", "importo", 90, 'N', 2);
    importo_col.color = QColor(255, 255, 210);
    auto consegnata = colonna("QTACONS", "consegnata", 70, 'N', 3);
    // The delivered quantity is shown for comparison with the ordered one; Controlla_cella uses it
    // as the lower limit for QTAORD.
    consegnata.readOnly = true;
    DBG_ORD->setColumns({colonna("TIPO", "T", 25), colonna("ARTICOLO", "articolo", 120),
                         colonna("DESC", "descrizione", 220), colonna("UM", "UM", 30),
                         colonna("QTAORD", "ordinata", 70, 'N', 3), consegnata, colonna("PREZZO", "prezzo", 80, 'N', 4),
                         colonna("SCONTO1", "sc.1", 45, 'N', 2), colonna("SCONTO2", "sc.2", 45, 'N', 2),
                         colonna("SCONTOLIST", "sc.L", 45, 'N', 2), importo_col, colonna("IVA", "IVA", 35),
                         colonna("PROVV", "provv.", 45, 'N', 2), colonna("TELAIO", "telaio", 120),
                         colonna("NLOTTO", "lotto", 70), colonna("ARRIVATO", "arr.", 30)});
    Pagina_corpo()->addWidget(DBG_ORD, 1);
    auto *totali = new QHBoxLayout;
    // The loop goes over the addresses of the members, so each new label is stored in its own
    // field and not in a temporary copy.
    for (QLabel **l : {&LB_D_TOTMERCE, &LB_D_TOTSPESE, &LB_D_TOTQTA}) {
        *l = new QLabel(TS_CORPO);
        totali->addWidget(*l);
    }
    LB_D_TOTMERCE->setObjectName(QStringLiteral("LB_D_TOTMERCE"));
    LB_D_TOTSPESE->setObjectName(QStringLiteral("LB_D_TOTSPESE"));
    LB_D_TOTQTA->setObjectName(QStringLiteral("LB_D_TOTQTA"));
    Pagina_corpo()->addLayout(totali);

    // A new line starts with the default line type of the current causale, the same value
    // Controlla_cella puts back when the type cell is emptied.
    DBG_ORD->newRow = [this](Table &t) { t.ReplaceString("TIPO", m_ord->causale.tipo_predefinito); };
    // Togli subtracts a row from the running totals and Rimetti adds it back, so an edit made
    // between the two is counted once. With a line going from 100 to 120, 100 comes off and 120
    // goes on, without rescanning the other lines. Importo_dettaglio receives no row number, so
    // the buffer must be moved to r first.
    DBG_ORD->Togli = [this](uint32_t r) {
        m_ord->Buffer().Go(r);
        m_ord->Importo_dettaglio('-');
    };
    DBG_ORD->Rimetti = [this](uint32_t r) {
        m_ord->Buffer().Go(r);
        m_ord->Importo_dettaglio('+');
        // The labels are refreshed here and not in Togli, since in between the totals lack the
        // row.
        Aggiorna_totali();
    };
    DBG_ORD->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        return Controlla_cella(r, campo, valore);
    };
    // Follow-up work once a cell has been written: a new article brings in its data, and a new
    // frame number is resolved to a record.
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_ord->Buffer();
        b.Go(r);
        if (campo == u"ARTICOLO")
            m_ord->Dati_articolo(false, true);
        if (campo == u"TELAIO") {
            // The frame of a vehicle line.
            Tabella &t = m_ord->Tabella_di(QStringLiteral("MEZZITEL"));
            // Seek searches the active index, and the table object is shared through Tabella_di,
            // so the order is set just before the search.
            t.SetOrder(1);
            const QString telaio = b.GetTrimString("TELAIO").toUpper();
            // The key is the article cut or padded to exactly 20 characters followed by the frame:
            // a code of 8 characters gets 12 spaces. RECTEL receives the record found, or 0 when
            // the frame is blank or unknown, so an old link does not survive a changed frame.
            b.ReplaceDouble("RECTEL",
                            !telaio.isEmpty() &&
                                    t.Seek(b.GetTrimString("ARTICOLO").toUpper().leftJustified(20, u' ', true) + telaio)
                                ? t.RecNo()
                                : 0);
            b.Commit();
        }
    };
    // A delivered line (QTACONPRE) changes only in quantity, lot and arrival.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_ord->Buffer();
        b.Go(r);
        // The decision depends on the row, not just on the column, which is why the buffer is
        // moved to r before reading.
        if (b.GetDouble("QTACONPRE") != 0)
            return campo == u"QTAORD" || campo == u"NLOTTO" || campo == u"ARRIVATO";
        return true;
    };
}

TFM_GESORC::~TFM_GESORC()
{
    // Closing is completed here, while m_ord and the other members still exist; by the time the
    // base destructor runs they are gone.
    finishClose();
    if (FM_GESORC == this)
        FM_GESORC = nullptr;
}

Ordine_cliente &TFM_GESORC::Ordine()
{
    return *m_ord;
}

// Reads the settings from the first TAB_MAG record and from the ini file. The results feed later
// steps: the default list and the user limits go to Azzera_variabili, the rest to the order
// object.
void TFM_GESORC::Leggi_opzioni()
{
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Domanda_uscita_attiva = Domanda_uscita(mag, u'U');

    const QString nuovo = File_opzioni("M_GESORC.ini", "Ordini_Clienti.ini", true);
    IniFile ini;
    // With no file, or one that fails to load, a fresh IniFile takes its place, so nothing half
    // read is used and the reads below find no entries.
    if (nuovo.isEmpty() || !ini.load(nuovo.toStdString()))
        ini = IniFile();
    const QString attiva = QStringLiteral("ATTIVA");
    const QString lisdef = ini.readString(attiva, QStringLiteral("LISDEF")).trimmed();
    const int l = Stringa_in_intero(lisdef);
    // A blank LISDEF means list 1, a number from 1 to 30 is taken as it is, and anything else
    // gives list 2. The result therefore always matches an entry of CB_LISTINO: "7" gives 7, while
    // "45" gives 2.
    m_listino_predefinito = lisdef.isEmpty() ? 1 : (l >= 1 && l <= 30 ? l : 2);
    m_utesig = ini.readInteger(attiva, QStringLiteral("UTESIG")) == 1;
    m_ord->fonte_saldo = ini.readInteger(attiva, QStringLiteral("SALDOEC"));
    m_ord->cond_art = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_ART")).trimmed();
    m_ord->cond_cli = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_CLI")).trimmed();
    // The user code is also the name of an ini section. Without a user code neither restriction
    // applies, and the section is not looked up.
    const QString utente = Codice_utente.trimmed();
    m_novalori = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOVALORI")) == 1;
    m_nolistino = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("NOLISTINO")) == 1;
}

bool TFM_GESORC::Apri_tabelle()
{
    return Apri_documento(DBG_ORD, *m_ord);
}

// Prepares the form for a new order. With completo the header fields are cleared and focus goes to
// the causale; without it the typed text is left alone, apart from what is set again below. Also
// used after a save, after a deletion and on both sides of a failed load.
void TFM_GESORC::Azzera_variabili(bool completo)
{
    // The grid must let go of the buffer before Nuovo starts the order afresh, or it could still
    // be showing rows that are being replaced.
    DBG_ORD->attachTable(nullptr);
    m_ord->Nuovo();
    if (completo)
        Pulisci_campi(ME_DATA, false, true);
    // The default list is only displayed here, so the handler is silenced and testata.listino is
    // set by hand below. With a default of 3, the index is 2 and the header holds 3.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(m_listino_predefinito - 1);
    m_in_listino = false;
    m_ord->testata.listino = m_listino_predefinito;
    CB_STATO->setCurrentIndex(0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, AE_CODCAUSA, PN_CLIENTE, AE_PAGAMENTO, AE_CODAGE})
        w->setEnabled(true);
    // Rights are applied again for each new order, because Carica_dati may have disabled these
    // fields for a blocked one.
    CB_LISTINO->setEnabled(!m_nolistino);
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE})
        w->setEnabled(!m_novalori);
    // The user code is cut to three characters, the width given to the sigla field.
    if (m_utesig)
        ED_SIGLA_ORD->setText(Codice_utente.left(3).trimmed());
    TB_ABILITA->setVisible(false);
    Testo_documento =
        QStringLiteral(" Inserimento. N° Ordine disponibile : ") + QString::number(m_ord->Numero_disponibile());
    Stato_nuovo(DBG_ORD, m_ord->Buffer(), Testo_documento);
    Mostra_stato();
    Aggiorna_totali();
    if (completo)
        AE_CODCAUSA->setFocus();
}

// The open check comes first, so the buffer is not asked for its rows while no order is open.
bool TFM_GESORC::Righe_presenti()
{
    return m_ord->Aperto() && m_ord->Buffer().RecCount() > 0;
}

QString TFM_GESORC::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?");
}

QString TFM_GESORC::Titolo_uscita() const
{
    return QStringLiteral(" Uscita ");
}

ui::WorkGrid *TFM_GESORC::Griglia() const
{
    return DBG_ORD;
}

// Maps the state letter to its position in "IPE". An empty or unknown letter falls back to index
// 0, "Inserito".
void TFM_GESORC::Mostra_stato()
{
    const qsizetype i = QStringLiteral("IPE").indexOf(m_ord->testata.stato);
    CB_STATO->setCurrentIndex(i >= 0 && !m_ord->testata.stato.isEmpty() ? int(i) : 0);
    PN_D_STATO->setText(QStringLiteral("* ") + CB_STATO->currentText() + QStringLiteral(" *"));
}

// Applies a causale to the order and shows it. On refusal the code and description are cleared and
// focus returns to the field, so callers that must not lose focus, such as Carica_dati, check for
// a positive code first.
bool TFM_GESORC::Dati_causale(int codice)
{
    if (!m_ord->Applica_causale(codice)) {
        AE_CODCAUSA->clear();
        PN_D_CAUSALE->clear();
        AE_CODCAUSA->setFocus();
        return false;
    }
    AE_CODCAUSA->setValue(codice);
    PN_D_CAUSALE->setText(m_ord->causale.descrizione);
    // Grid columns are looked up by grid name plus field name. The frame column is useful only
    // when the causale admits lines of type M, the ones looked up in MEZZI.
    DBG_ORD->setColumnVisible(DBG_ORD->columnByName(QStringLiteral("DBG_ORDTELAIO")),
                              m_ord->causale.tipi_riga.contains(u'M'));
    // A new order takes over the commessa held in the header after the causale is applied. For a
    // stored order the saved value is left for Mostra_testata to show.
    if (!Caricato && m_ord->testata.commessa > 0)
        AE_COMMESSA->setValue(m_ord->testata.commessa);
    return true;
}

// Fills the customer fields from the record in m_ord->cliente, so the customer must have been
// applied or loaded beforehand. It shows data only: warnings and the credit check belong to
// Dati_Cliente.
void TFM_GESORC::Mostra_cliente()
{
    Tabella &c = m_ord->Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(m_ord->cliente.record);
    // Joins the non-blank parts, so a missing one leaves no doubled separator: a street, an empty
    // CAP and a town give "street - town".
    auto unisci = [](const QStringList &parti, const QString &sep) {
        QStringList v;
        for (const QString &p : parti)
            if (!p.trimmed().isEmpty())
                v << p.trimmed();
        return v.join(sep);
    };
    AE_MMCC->setValue(m_ord->testata.mmcc);
    AE_SSSS->setValue(m_ord->testata.ssss);
    ED_CLIENTE->setText(m_ord->cliente.nome);
    LB_D_RAGIONE->setText(unisci({c.GetTrimString("RAG_SOC"), c.GetTrimString("DE_AGG1"), c.GetTrimString("DE_AGG2")},
                                 QStringLiteral(" ")));
    LB_D_INDIRIZZO->setText(unisci({c.GetTrimString("INDIRIZZO"), c.GetTrimString("CAP"), c.GetTrimString("LOCALITA"),
                                    c.GetTrimString("PROVINCIA")},
                                   QStringLiteral(" - ")));
    QStringList tel;
    if (!c.GetTrimString("TELUFF").isEmpty())
        tel << QStringLiteral("Tel. ") + c.GetTrimString("TELUFF");
    if (!c.GetTrimString("TELEFONO").isEmpty())
        tel << QStringLiteral("Tel. ") + c.GetTrimString("TELEFONO");
    if (!c.GetTrimString("CELLULARE").isEmpty())
        tel << QStringLiteral("Cell. ") + c.GetTrimString("CELLULARE");
    if (!c.GetTrimString("TELEFAX").isEmpty())
        tel << QStringLiteral("Fax ") + c.GetTrimString("TELEFAX");
    LB_D_TELEFONI->setText(tel.join(QStringLiteral(" - ")));
}

// Applies a customer to the order. A refusal clears the customer fields and returns false. With
// completo false it stops after showing the customer; otherwise it goes on to the commercial
// terms, the warnings and the credit display.
bool TFM_GESORC::Dati_Cliente(uint32_t record, bool completo)
{
    Ordine_cliente &o = *m_ord;
    if (!o.Applica_cliente(record, completo)) {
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
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    // The customer's own terms are proposed for a new order only; a loaded order keeps the
    // discounts, payment, agent and destination it was saved with.
    if (!Caricato) {
        const Testata_ordine &t = o.testata;
        AE_OFFNUM->clear();
        ME_OFFDAT->clear();
        AE_SCONTO1->setValue(t.sconto1);
        AE_SCONTO2->setValue(t.sconto2);
        AE_PAGAMENTO->setValue(t.pagamento);
        Tabella &cp = o.Tabella_di(QStringLiteral("CONDPAG"));
        // The payment code doubles as a record number. The comma expression moves the table first
        // and then reads the description; code 0 has no record, so the label is blanked without
        // touching the table.
        LB_D_PAGAMENTO->setText(t.pagamento > 0 ? (cp.Go(uint32_t(t.pagamento)), cp.GetTrimString("PAGAMENTO"))
                                                : QString());
        AE_SCONTOPAG->setValue(t.scontopag);
        AE_CODAGE->setValue(t.codage);
        Tabella &ag = o.Tabella_di(QStringLiteral("AGENTI"));
        LB_D_AGENTE->setText(t.codage > 0 ? (ag.Go(uint32_t(t.codage)), ag.GetTrimString("NOMINATIVO")) : QString());
        AE_PROVAGE->setValue(t.provage);
        ED_DESTI_CONS->setText(t.desti_cons);
        ED_INDIR_CONS->setText(t.indir_cons);
        ED_CAPLO_CONS->setText(t.caplo_cons);
        // The customer's list, with the re-pricing of the lines entered.
        const int listino = t.listino;
        // Here t refers to the same header, so the customer's list is copied out before this line
        // puts back the one on screen. The combo change then fires the handler as if the user had
        // made it. With list 1 shown and a customer on list 3, the header returns to 1 and
        // Cambia_listino(3) runs. Equal lists need no repricing.
        o.testata.listino = CB_LISTINO->currentIndex() + 1;
        if (listino != o.testata.listino)
            CB_LISTINO->setCurrentIndex(listino - 1);
    }
    // This warning and the privacy one below inform without stopping: the customer stays applied.
    if (c.GetTrimString("COD_PARTIV").isEmpty() && c.GetTrimString("COD_FISCAL").isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (!mag.Eof() && mag.GetInteger("SMORZAMEN") == 1 && c.GetTrimString("DATITRATTA").toUpper() != u"S")
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente con Trattamento Dati per la Privacy non specificato."));
    // Credit display.
    QString testo;
    int giorni = 0;
    // CLIENTI is a shared table object and the steps above may have moved it, so it is put back on
    // this customer before the credit check reads it.
    c.Go(record);
    Controllo_fido_cliente(c, &o.Tabella_di(QStringLiteral("CLSTOFAT")), &o.Tabella_di(QStringLiteral("FATEST")),
                           int(record), 0, Anno_lavoro, o.impostazioni.giorni_riba, o.impostazioni.fatture_aperte,
                           ME_DATA->text(), nullptr, o.impostazioni.scaduto, LB_D_SCADUTO, false, o.fonte_saldo, testo,
                           giorni, true);
    LB_D_OLDFATDAINC->setText(testo);
    ED_CLIENTE->setFocus();
    return true;
}

// Reacts when the user leaves a header field: the value typed is looked up, applied to the order
// and its description shown. Fields not named here wait for Leggi_testata.
void TFM_GESORC::Uscita_campo(QWidget *w)
{
    Ordine_cliente &o = *m_ord;
    if (w == AE_CODCAUSA) {
        // A causale already applied is not applied again. Zero goes through even if the order has
        // none yet, so leaving the field empty is handled by Dati_causale too.
        const int c = int(AE_CODCAUSA->value());
        if (c == 0 || c != o.causale.codice)
            Dati_causale(c);
        return;
    }
    // Needs both number and date, and works only while no stored order is loaded. If no order
    // matches, nothing changes and the values stay as those of the new order.
    if ((w == AE_NUMERO || w == ME_DATA) && !Caricato && AE_NUMERO->value() > 0 && ME_DATA->date().isValid()) {
        // The number and date of a stored order load it.
        Tabella &t = o.Tabella_di(QStringLiteral("ORDCLI"));
        t.Refresh();
        t.SetOrder(1);
        // The index key is the number over six characters followed by the date as yyyyMMdd,
        // fourteen characters in all; both parts must keep their width for the search to match.
        if (t.Seek(Numero_con_spazi(int(AE_NUMERO->value()), 6) + ME_DATA->date().toString(QStringLiteral("yyyyMMdd"))))
            Carica_dati(t.RecNo());
        return;
    }
    if (w == AE_MMCC || w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // Waits until both halves of the account are filled. An unchanged account already applied
        // is skipped, because applying it again would overwrite discounts, payment and destination
        // the user may have edited since.
        if (mmcc <= 0 || ssss <= 0 || (mmcc == o.testata.mmcc && ssss == o.testata.ssss && o.cliente.record > 0))
            return;
        Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
        c.Refresh();
        c.SetOrder(1);
        if (!c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
            // Silent when leaving the first half, since the second may still be about to change.
            // The previous customer stays in the order, and Puo_entrare_corpo catches the mismatch
            // with what is typed.
            if (w == AE_SSSS)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
            return;
        }
        Dati_Cliente(c.RecNo(), true);
        return;
    }
    if (w == AE_PAGAMENTO) {
        // The CONDPAG fields below are read without a Go, so this code relies on Applica_pagamento
        // leaving that table on the accepted record. A result of 0 clears description and
        // discount.
        const int p = o.Applica_pagamento(int(AE_PAGAMENTO->value()));
        o.testata.pagamento = p;
        Tabella &cp = o.Tabella_di(QStringLiteral("CONDPAG"));
        LB_D_PAGAMENTO->setText(p > 0 ? cp.GetTrimString("PAGAMENTO") : QString());
        if (p > 0)
            AE_SCONTOPAG->setValue(cp.GetDouble("SCONTO"));
        else
            AE_SCONTOPAG->clear();
        return;
    }
    if (w == AE_CODAGE) {
        const int a = int(AE_CODAGE->value());
        Tabella &ag = o.Tabella_di(QStringLiteral("AGENTI"));
        ag.Refresh();
        // The agent code is a record number: the range is tested before moving, and the comma
        // expression moves before testing for deletion. The left-to-right order of && keeps an
        // out-of-range code from reaching Go.
        const bool ok = a > 0 && uint32_t(a) <= ag.RecCount() && (ag.Go(uint32_t(a)), !ag.IsDeleted());
        o.testata.codage = ok ? a : 0;
        LB_D_AGENTE->setText(ok ? ag.GetTrimString("NOMINATIVO") : QString());
    }
}

// Copies the header widgets into testata. State and quotation are not among them, being display
// only. It also overwrites the list from the combo, which Puo_entrare_corpo has to allow for.
void TFM_GESORC::Leggi_testata()
{
    Testata_ordine &t = m_ord->testata;
    // Number and date identify a stored order and their fields are disabled after loading, so they
    // are taken from the screen only for a new one.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
    }
    t.causale = int(AE_CODCAUSA->value());
    t.sigla = ED_SIGLA_ORD->text().trimmed().toUpper();
    // Zeroing the account marks the mismatch for TB_CONFClick, which then drops the applied
    // customer. With 15/120 applied and 15/121 typed, both halves become 0.
    if (int(AE_MMCC->value()) != t.mmcc || int(AE_SSSS->value()) != t.ssss)
        t.mmcc = t.ssss = 0; // typed but not applied
    t.pagamento = int(AE_PAGAMENTO->value());
    t.listino = CB_LISTINO->currentIndex() + 1;
    t.datacon = ME_DATACON->date();
    t.datault = ME_DATAULT->date();
    t.note = ED_NOTE->text().trimmed();
    t.numrfor = int(AE_NUMRFOR->value());
    t.datrfor = ME_DATRFOR->date();
    t.desti_cons = ED_DESTI_CONS->text().trimmed();
    t.indir_cons = ED_INDIR_CONS->text().trimmed();
    t.caplo_cons = ED_CAPLO_CONS->text().trimmed();
    t.referente = ED_REFERENTE->text().trimmed();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.codage = int(AE_CODAGE->value());
    t.provage = AE_PROVAGE->value();
    t.commessa = int(AE_COMMESSA->value());
    t.numtra = int(AE_NUMTRA->value());
}

// The reverse of Leggi_testata, used after loading. Descriptions for payment and agent are looked
// up again, as the header holds just their codes.
void TFM_GESORC::Mostra_testata()
{
    const Testata_ordine &t = m_ord->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    if (t.causale > 0)
        AE_CODCAUSA->setValue(t.causale);
    PN_D_CAUSALE->setText(m_ord->causale.descrizione);
    ED_SIGLA_ORD->setText(t.sigla);
    // Showing the stored list must not trigger Cambia_listino, which would reprice the lines just
    // loaded.
    m_in_listino = true;
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    m_in_listino = false;
    ME_DATACON->setDate(t.datacon);
    ME_DATAULT->setDate(t.datault);
    ED_NOTE->setText(t.note);
    ED_DESTI_CONS->setText(t.desti_cons);
    ED_INDIR_CONS->setText(t.indir_cons);
    ED_CAPLO_CONS->setText(t.caplo_cons);
    AE_NUMRFOR->setValue(t.numrfor);
    ME_DATRFOR->setDate(t.datrfor);
    AE_SCONTO1->setValue(t.sconto1);
    AE_SCONTO2->setValue(t.sconto2);
    AE_SCONTOPAG->setValue(t.scontopag);
    AE_PAGAMENTO->setValue(t.pagamento);
    AE_CODAGE->setValue(t.codage);
    AE_PROVAGE->setValue(t.provage);
    AE_COMMESSA->setValue(t.commessa);
    AE_OFFNUM->setValue(t.offnum);
    ME_OFFDAT->setDate(t.offdat);
    ED_REFERENTE->setText(t.referente);
    AE_NUMTRA->setValue(t.numtra);
    Tabella &cp = m_ord->Tabella_di(QStringLiteral("CONDPAG"));
    LB_D_PAGAMENTO->setText(t.pagamento > 0 ? (cp.Go(uint32_t(t.pagamento)), cp.GetTrimString("PAGAMENTO"))
                                            : QString());
    Tabella &ag = m_ord->Tabella_di(QStringLiteral("AGENTI"));
    LB_D_AGENTE->setText(t.codage > 0 ? (ag.Go(uint32_t(t.codage)), ag.GetTrimString("NOMINATIVO")) : QString());
    Mostra_stato();
}

// Loads a stored order into the form and returns false, leaving a blank new order, if the record
// cannot be loaded. Header fields are then enabled or disabled according to Modifica_bloccata and
// the user's limits.
bool TFM_GESORC::Carica_dati(uint32_t record)
{
    Azzera_variabili(true);
    // Azzera_variabili has just passed grid and buffer to Stato_nuovo, so the grid is detached
    // once more before Carica_record fills the buffer.
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    if (!m_ord->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Ordine_cliente &o = *m_ord;
    // Must precede Dati_causale, which would otherwise treat the order as new and write the
    // commessa field.
    Caricato = true;
    // Without this test a code of 0 would reach Dati_causale, whose refusal path clears the field
    // and moves the focus.
    if (o.causale.codice > 0)
        Dati_causale(o.causale.codice);
    Mostra_testata();
    // Mostra_cliente is enough here: going through Dati_Cliente would apply the customer again and
    // repeat its warnings.
    if (o.cliente.record > 0)
        Mostra_cliente();
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    AE_CODCAUSA->setEnabled(false);
    const bool bloccata = o.Modifica_bloccata();
    PN_CLIENTE->setEnabled(!bloccata);
    for (QWidget *w :
         std::initializer_list<QWidget *>{AE_PAGAMENTO, AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE, AE_CODAGE})
        w->setEnabled(!bloccata && (!m_novalori || w == AE_PAGAMENTO || w == AE_CODAGE));
    TB_ABILITA->setVisible(bloccata);
    TB_ELIMINA->setVisible(true);
    TB_RISTAMPA->setVisible(true);
    DBG_ORD->attachTable(&o.Buffer());
    Testo_documento = QStringLiteral(" Modifica Ordine n° ") + QString::number(o.testata.numero) +
                      QStringLiteral(" del ") + o.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    Stato_documento(Testo_documento);
    Aggiorna_totali();
    AE_PAGAMENTO->setFocus();
    return true;
}

// Lifts the block on a loaded order after the administrator password. It frees discounts,
// commission and agent; the customer panel is not in the list and stays disabled.
void TFM_GESORC::TB_ABILITAClick()
{
    if (!Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer attivare la possibilità di modificare alcuni dati\nbisogna inputare la "
                           "password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    m_ord->Sblocca_modifica();
    TB_ABILITA->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG, AE_PROVAGE, AE_CODAGE})
        w->setEnabled(true);
}

// Shows the running totals that Importo_dettaglio keeps up to date line by line. Nothing is
// recalculated here, so it is cheap enough to call after every row; the full calculation is in
// Totale_documento.
void TFM_GESORC::Aggiorna_totali()
{
    const Totali_correnti &t = m_ord->correnti;
    LB_D_TOTMERCE->setText(QStringLiteral("Merce : ") + importo(t.merce));
    LB_D_TOTSPESE->setText(QStringLiteral("Spese : ") + importo(t.spese));
    LB_D_TOTQTA->setText(QStringLiteral("Quantità : ") +
                         Formatta_picture(true, t.quantita, QStringLiteral("@ZE 999.999.999,999"), 3, true, true));
}

// Decides whether the lines page may be opened, since lines need a causale, a customer and, where
// the settings ask for it, a sigla. Each refusal moves the focus to the field at fault.
bool TFM_GESORC::Puo_entrare_corpo()
{
    Ordine_cliente &o = *m_ord;
    if (!Causale_applicata(o.causale.codice, AE_CODCAUSA))
        return false;
    // Having a customer applied is not enough: the account on screen must be the same one, or
    // lines would be entered for one customer while another is displayed.
    if (o.cliente.record == 0 || int(AE_MMCC->value()) != o.testata.mmcc || int(AE_SSSS->value()) != o.testata.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Cliente prima di accedere al dettaglio del "
                                        "documento"));
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (!mag.Eof() && mag.GetTrimString("SIGLAORDIN").toUpper().contains(u'S') &&
        ED_SIGLA_ORD->text().trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del documento"));
        Focus(QStringLiteral("ED_SIGLA_ORD"));
        return false;
    }
    // The header prices the new lines.
    const int listino = o.testata.listino;
    Leggi_testata();
    o.testata.listino = listino;
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

// Checks a cell before it is written; false rejects the value. The text comes in by reference, so
// the checks also normalise it, for example to trimmed upper case. Checks that depend on TAB_MAG
// settings are skipped when that table is empty, where Eof is tested.
bool TFM_GESORC::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    b.Go(r);
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    if (campo == u"TIPO") {
        valore = valore.trimmed().toUpper();
        if (valore.isEmpty())
            valore = o.causale.tipo_predefinito;
        // The length test is needed because contains looks for a substring: with allowed types
        // "AVM", the text "AV" would otherwise pass.
        if (valore.size() != 1 || !o.causale.tipi_riga.contains(valore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato (") + o.causale.tipi_riga +
                             QStringLiteral(")"));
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
        // On a line with earlier deliveries a different article needs the administrator password;
        // retyping the same code does not ask for it.
        if (b.GetDouble("QTACONPRE") != 0 && valore != b.GetTrimString("ARTICOLO").toUpper() &&
            !Richiesta_password_amministratore(
                QString(),
                QStringLiteral("ATTENZIONE !\n\nRiga consegnata: per cambiare il codice bisogna inputare la "
                               "password."),
                PSW_AMMINISTRATORE, QString()))
            return false;
        // Special line codes are accepted without a lookup, as they are not searched for in the
        // article tables.
        if (!Codice_riga_speciale(valore).isEmpty())
            return true;
        QString tipo = b.GetTrimString("TIPO").toUpper();
        if (tipo.isEmpty())
            tipo = o.causale.tipo_predefinito;
        // The line type picks the table to search: MEZZI for M, ARTVAR for V, ARTICOLI for the
        // rest. A blank type counts as the causale's default, so the type should be settled before
        // the article.
        Tabella &t = o.Tabella_di(tipo == u"M"   ? QStringLiteral("MEZZI")
                                  : tipo == u"V" ? QStringLiteral("ARTVAR")
                                                 : QStringLiteral("ARTICOLI"));
        t.Refresh();
        t.SetOrder(1);
        if (!t.Seek(valore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + valore);
            return false;
        }
        return true;
    }
    if (campo == u"QTAORD") {
        const double q = Stringa_in_numero(valore);
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Quantità minore di zero"));
            return false;
        }
        // With MOD_CON2 set to N only whole quantities pass: 2 is accepted and 2.5 refused.
        if (!mag.Eof() && mag.GetTrimString("MOD_CON2").toUpper() == u"N" && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        // The order cannot fall below what has been delivered. With 4 delivered, 4 is still
        // accepted and 3 is refused.
        if (q < b.GetDouble("QTACONS")) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordinata minore della Qtà Consegnata"));
            return false;
        }
        return true;
    }
    if (campo == u"UM") {
        valore = valore.trimmed().toUpper();
        // The unit SM marks goods given as a discount, which need the VAT code in SCO_MERCE; the
        // unit is refused until that code is set.
        if (valore == u"SM" && Campo_maiuscolo(mag, "SCO_MERCE").isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella "
                                            "Magazzino."));
            return false;
        }
        return true;
    }
    if (campo == u"IVA") {
        valore = valore.trimmed().toUpper();
        // A negative rate is the sign of an unknown code, so a rate of 0 is valid. A blank cell is
        // accepted without a lookup.
        if (!valore.isEmpty() && Aliquota_iva(o.Tabella_di(QStringLiteral("TAB_IVA")), valore) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva inesistente"));
            return false;
        }
        return true;
    }
    // Price limits concern lines of type A. Mode N forbids typing a price; mode C asks for
    // confirmation, but only when an existing non-zero price really changes, so the first price
    // goes in without a question. Any other mode accepts the value.
    if (campo == u"PREZZO" && b.GetTrimString("TIPO").toUpper() == u"A" && !mag.Eof()) {
        const QString modo = mag.GetTrimString("MODPREZZI").toUpper();
        if (modo == u"N") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Prezzo non modificabile"));
            return false;
        }
        if (modo == u"C" && b.GetDouble("PREZZO") != 0 && Stringa_in_numero(valore) != b.GetDouble("PREZZO") &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?"),
                            QStringLiteral(" Prezzo "), 292) != Si)
            return false;
        return true;
    }
    // Both ends are allowed: 0 and 100 pass, -1 and 100,5 do not.
    if ((campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" || campo == u"PROVV") &&
        (Stringa_in_numero(valore) < 0 || Stringa_in_numero(valore) > 100)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Percentuale errata"));
        return false;
    }
    return true;
}

// Saves the order, then clears the form for the next one. If saving fails the lines stay in the
// buffer and the user can correct them.
void TFM_GESORC::TB_CONFClick(bool email)
{
    Ordine_cliente &o = *m_ord;
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    // Leggi_testata zeroed the account because the screen no longer matches it. Clearing the
    // customer as well keeps Salva from working with one the user has typed over.
    if (o.cliente.record > 0 && o.testata.mmcc == 0) {
        // A customer typed over the applied one and not confirmed.
        o.cliente = {};
    }
    // The buttons stay disabled while the order is being checked and written, so a second click
    // cannot start another save. The early returns below must call riabilita.
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    TB_EMAIL->setEnabled(false);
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
    // Salva works on the buffer with no grid attached; the failure branch gives the same buffer
    // back to the grid.
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Ordine in corso ..."));
    if (!o.Salva()) {
        DBG_ORD->attachTable(&o.Buffer());
        SB_INFO->setPanelText(0, Testo_documento);
        riabilita();
        // Salva leaves the name of the offending field here, and an empty name means the focus
        // stays where it is.
        if (!o.campo_errore.isEmpty())
            Focus(o.campo_errore);
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" pulizia dati ..."));
    Azzera_variabili(true);
}

// Deletes the loaded order after confirmation; an order not yet stored has nothing to delete, so
// the call ends at once.
void TFM_GESORC::Elimina()
{
    Ordine_cliente &o = *m_ord;
    if (!Caricato)
        return;
    if (o.testata.stato != u"I" && o.Modifica_bloccata() && !Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer eliminare un ordine parzialmente o totalmente\nevaso bisogna inputare "
                           "la password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    Vai_al_corpo(false);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! Eliminazione Ordine. Confermi ?"), QStringLiteral(" Elimina "),
                        292) != Si)
        return;
    TB_TASTI->setEnabled(false);
    // The grid is released before the order's rows go. If deletion fails, buffer, toolbar and
    // status text are restored and the order remains on screen.
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Ordine in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    if (!o.Elimina()) {
        DBG_ORD->attachTable(&o.Buffer());
        TB_TASTI->setEnabled(true);
        SB_INFO->setPanelText(0, Testo_documento);
        Focus(QStringLiteral("ED_SIGLA_ORD"));
        return;
    }
    Azzera_variabili(true);
}

// Calculates the whole order and shows the breakdown in a window. It needs at least one line, and
// it does not save anything itself.
void TFM_GESORC::Totale_documento()
{
    Ordine_cliente &o = *m_ord;
    if (!o.Aperto() || o.Buffer().RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Ordine"));
        return;
    }
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    // The header is read first so that discounts and payment terms just typed take part in the
    // calculation.
    Leggi_testata();
    o.Calcola_totali(false);
    const Totali_ordine &t = o.totali;
    QStringList sconti;
    // Collects the non-zero discounts for the label and drops a ",00" ending: 10,00 and 5,00 read
    // "10+5", while 12,50 stays as it is.
    for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG})
        if (e->value() != 0)
            sconti << e->text().trimmed().remove(QStringLiteral(",00"));
    const QString etichetta = sconti.isEmpty()
                                  ? QStringLiteral("Totale Sconto")
                                  : QStringLiteral("Totale Sconto (% ") + sconti.join(u'+') + QStringLiteral(")");
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Cost figures are meant for administrators, or for everyone when ATINPTOT is S. An empty
    // TAB_MAG leaves them to administrators.
    const bool costi = Amministratore || (!mag.Eof() && mag.GetTrimString("ATINPTOT") == u"S");
    const QString incompleto = t.costo_incompleto ? QStringLiteral(" ( incompleto )") : QString();
    // The mark goes in the third column of the three cost rows. Those rows are built with their
    // figures in either case, so hiding them is left to Mostra_informazioni, which receives the
    // mark.
    const QString marca = costi ? QStringLiteral("ZT") : QStringLiteral("ZF");
    // One row is text, amount and sign separated by tabs; the window receives plain strings, so
    // the three parts must keep this order.
    auto riga = [](const QString &testo, double v, const QString &segno) {
        return testo + QStringLiteral("\t") + importo(v) + QStringLiteral("\t") + segno;
    };
    // Empty strings are spacer rows between the blocks. The net to pay is the grand total less the
    // non-deductible VAT: 1220 with 220 not deductible gives 1000, rounded to two decimals.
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
        riga(QStringLiteral("Totale omaggi"), t.omaggi, QString()),
        QString(),
        riga(QStringLiteral("Totale costo merce") + incompleto, t.costo, marca),
        riga(QStringLiteral("% di Ricarico") + incompleto, Percentuale_ricarico(2, t.tnet, t.costo), marca),
        riga(QStringLiteral("% di Margine") + incompleto, Percentuale_differenza_prezzi(2, t.tnet, t.costo), marca)};
    SB_INFO->setPanelText(0, Testo_documento);
    Mostra_informazioni(QStringLiteral(" Totale documento "), righe);
    TB_TASTI->setEnabled(true);
    Aggiorna_totali();
}

} // namespace vorn
