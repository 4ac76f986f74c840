/*
 * Ties the header fields and the line grid of a stock movement to one Movimento_magazzino, which
 * holds header, causal, line buffer and totals. Leggi_testata copies the fields into it before a
 * save or a total, and Mostra_testata copies them back after a load. A stored movement reaches the
 * screen through Carica_dati, started by a typed number and date, the list or scrolling, while
 * Azzera_variabili returns to the insert state. The grid is detached before the buffer is
 * reloaded, saved or deleted, and each path has to attach it again. Caricato tells a stored
 * movement from a new one and decides which actions apply.
 */
#include "documents/u_gesmov.h"

#include "documents/gesmov_estensioni.h"
#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace vorn {

TFM_GESMOV *FM_GESMOV = nullptr;

namespace {
// The answer Chiedi_conferma must return for a deletion to go ahead; with another value nothing is
// touched.
constexpr int Si = 6;

QString importo(double v)
{
    return Formatta_picture(true, v, QStringLiteral("@ZE 999.999.999.999,99"), 2, true, false);
}
} // namespace

// Builds the widgets and the grid's callbacks without opening a table, so the deposit lists stay
// empty until Apri_tabelle. The callbacks reach the buffer through m_mov when they run, not when
// they are set.
TFM_GESMOV::TFM_GESMOV(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESMOV"), QStringLiteral(" Gestione Movimenti")),
      m_mov(std::make_unique<Movimento_magazzino>())
{
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    auto numero = [&](const char *nome, const char *titolo, int decimali = 0) {
        auto *e = new ui::AlignEdit(TS_DATI, QString::fromLatin1(nome));
        e->setNumDec(decimali);
        modulo->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    auto data = [&](const char *nome, const char *titolo) {
        auto *e = new ui::DateEdit(TS_DATI, QString::fromLatin1(nome));
        modulo->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    auto etichetta = [&](const char *nome) {
        auto *l = new QLabel(TS_DATI);
        l->setObjectName(QString::fromLatin1(nome));
        modulo->addRow(QString(), l);
        return l;
    };
    AE_N_REGISTRA = numero("AE_N_REGISTRA", "N° Movimento");
    BTR_NUMERO = new QPushButton(QStringLiteral("..."), TS_DATI);
    BTR_NUMERO->setObjectName(QStringLiteral("BTR_NUMERO"));
    BTR_NUMERO->setToolTip(QStringLiteral("Ricerca i Movimenti"));
    // Without a focus policy the button leaves the focus where it is when clicked, so the field
    // being edited is not left just because the list is opened.
    BTR_NUMERO->setFocusPolicy(Qt::NoFocus);
    modulo->addRow(QString(), BTR_NUMERO);
    QObject::connect(BTR_NUMERO, &QPushButton::clicked, this, [this] { BTR_NUMEROClick(); });
    ME_DATA_REG = data("ME_DATA_REG", "Data");
    AE_CAUSALE = numero("AE_CAUSALE", "Causale");
    PN_D_CAUSALE = etichetta("PN_D_CAUSALE");
    AE_MMCC = numero("AE_MMCC", "Cliente");
    AE_SSSS = numero("AE_SSSS", "");
    LB_D_CLIFOR = etichetta("LB_D_CLIFOR");
    CB_DEP_ENTRA = new ui::ComboBox(TS_DATI, QStringLiteral("CB_DEP_ENTRA"));
    modulo->addRow(QStringLiteral("Deposito entrata"), CB_DEP_ENTRA);
    CB_DEP_ESCE = new ui::ComboBox(TS_DATI, QStringLiteral("CB_DEP_ESCE"));
    modulo->addRow(QStringLiteral("Deposito uscita"), CB_DEP_ESCE);
    AE_N_DOCUMENT = numero("AE_N_DOCUMENT", "N° Documento");
    ME_DATA_DOC = data("ME_DATA_DOC", "Data documento");
    AE_SCONTO1 = numero("AE_SCONTO1", "% Sconto n° 1", 2);
    AE_SCONTO2 = numero("AE_SCONTO2", "% Sconto n° 2", 2);
    AE_SCONTOPAG = numero("AE_SCONTOPAG", "% Sconto n° 3", 2);
    AE_NCARD = numero("AE_NCARD", "N° Card");
    AE_COMMESSA = numero("AE_COMMESSA", "Commessa");

    DBG_MOV = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_MOV"));
    // The field name passed here is the one the callbacks below compare with, so renaming a column
    // means changing them too. Text columns are forced to upper case and numeric ones are aligned
    // right.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_MOV") + QString::fromLatin1(campo);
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
    auto importo_col = colonna("IMPORTO", "Importo", 90, 'N', 2);
    // The amount is worked out by Calcola_importo_riga after each write that affects it, so it is
    // not open to typing.
    importo_col.readOnly = true;
    importo_col.color = QColor(255, 255, 210);
    DBG_MOV->setColumns({colonna("TIPO", "T", 25), colonna("ARTICOLO", "Codice", 120),
                         colonna("DESC", "Descrizione", 220), colonna("UM", "UM", 30),
                         colonna("QTA", "Quantità", 70, 'N', 3), colonna("PREZZO", "Prezzo", 80, 'N', 4),
                         colonna("SCONTO1", "Sc.1", 45, 'N', 2), colonna("SCONTO2", "Sc.2", 45, 'N', 2), importo_col,
                         colonna("IVA", "IVA", 35), colonna("NLOTTO", "Lotto", 70)});
    Pagina_corpo()->addWidget(DBG_MOV, 1);
    auto *totali = new QHBoxLayout;
    for (QLabel **l : {&LB_TMER, &LB_TNET, &LB_TGEN}) {
        *l = new QLabel(TS_CORPO);
        totali->addWidget(*l);
    }
    LB_TMER->setObjectName(QStringLiteral("LB_TMER"));
    LB_TNET->setObjectName(QStringLiteral("LB_TNET"));
    LB_TGEN->setObjectName(QStringLiteral("LB_TGEN"));
    Pagina_corpo()->addLayout(totali);

    // A new line starts as type "A", so its code is looked up in ARTICOLI unless the type is
    // changed first.
    DBG_MOV->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    // Togli and Rimetti work as a pair around a change: the line is applied with a minus as it
    // was, then with a plus as it is. A line going from 100.00 to 120.00 counts as -100.00 and
    // +120.00. Importo_dettaglio receives only the sign, so the buffer must be placed on row r
    // first. Only Rimetti refreshes the labels.
    DBG_MOV->Togli = [this](uint32_t r) {
        m_mov->Buffer().Go(r);
        m_mov->Importo_dettaglio('-');
    };
    DBG_MOV->Rimetti = [this](uint32_t r) {
        m_mov->Buffer().Go(r);
        m_mov->Importo_dettaglio('+');
        Aggiorna_totali();
    };
    // Checks a cell before it is written. The text arrives by reference, so the trimmed,
    // upper-case form is what goes on to the line; false comes after a message and refuses the
    // entry.
    DBG_MOV->Controlla = [this](uint32_t, const QString &campo, QString &testo) {
        Movimento_magazzino &m = *m_mov;
        if (campo == u"TIPO") {
            testo = testo.trimmed().toUpper();
            if (testo.isEmpty())
                testo = QStringLiteral("A");
            // The length is tested as well because contains accepts any substring: "AM" is found
            // in "AMV", yet it is two characters long and must be refused.
            if (testo.size() != 1 || !QStringLiteral("AMV").contains(testo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato (A - M - V)"));
                return false;
            }
            return true;
        }
        if (campo == u"ARTICOLO") {
            testo = testo.trimmed().toUpper();
            if (testo.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire il codice"));
                return false;
            }
            // Special line codes have no archive record behind them, so they are accepted before
            // the search, which would report them as nonexistent.
            if (!Codice_riga_speciale(testo).isEmpty())
                return true;
            // The type already on the line picks the archive to search, so it has to be settled
            // before the code is typed.
            const QString tipo = m.Buffer().GetTrimString("TIPO").toUpper();
            Tabella &t = m.Tabella_di(tipo == u"M"   ? QStringLiteral("MEZZI")
                                      : tipo == u"V" ? QStringLiteral("ARTVAR")
                                                     : QStringLiteral("ARTICOLI"));
            t.SetOrder(1);
            if (!t.Seek(testo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + testo);
                return false;
            }
            return true;
        }
        // Only zero is refused; a quantity such as -2 passes.
        if (campo == u"QTA" && Stringa_in_numero(testo) == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la quantità"));
            return false;
        }
        return true;
    };
    // Runs once a cell has been written. For a new code the article's data go into the line first,
    // so that the amount is then worked out on them; a change to DESC, UM or IVA leaves the amount
    // alone.
    DBG_MOV->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Movimento_magazzino &m = *m_mov;
        m.Buffer().Go(r);
        if (campo == u"ARTICOLO")
            m.Dati_articolo_riga(false);
        if (campo == u"ARTICOLO" || campo == u"QTA" || campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2")
            m.Calcola_importo_riga();
    };
    // A line with anything in FATTURATA is locked as a whole: the column is not looked at.
    DBG_MOV->canEdit = [this](uint32_t r, const QString &) {
        Tabella &b = m_mov->Buffer();
        b.Go(r);
        return b.GetTrimString("FATTURATA").isEmpty();
    };

    ME_DATA_REG->setToolTip(QStringLiteral("Data del Movimento"));
}

TFM_GESMOV::~TFM_GESMOV()
{
    // The global pointer is cleared only when it refers to this form, so destroying one instance
    // does not lose another that has taken its place.
    if (FM_GESMOV == this)
        FM_GESMOV = nullptr;
}

void TFM_GESMOV::Leggi_opzioni()
{
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.Go(1);
    // If the record or the field is not there the text stays empty, which leaves the exit question
    // off. Otherwise an X or an S anywhere in it, in either case, switches the question on.
    const QString uscita = mag.Eof() || mag.FieldNum("ATTESCMOV") <= 0 ? QString() : mag.GetTrimString("ATTESCMOV");
    Domanda_uscita_attiva = uscita.contains(u'X', Qt::CaseInsensitive) || uscita.contains(u'S', Qt::CaseInsensitive);

    // The options file had an older name: it takes the new one unless that
    // already exists.
    const auto cartella = resolvePath(QDir(Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    auto nuovo = findInFolder(cartella, "M_GESMOV.ini");
    const auto vecchio = findInFolder(cartella, "Movimenti.ini");
    if (!nuovo && vecchio) {
        std::error_code ec;
        // With the error code overload a failed rename does not throw. The folder is searched
        // again afterwards, and if the new name is still not found the old file is read below, so
        // the options survive a folder that cannot be written.
        std::filesystem::rename(*vecchio, cartella / "M_GESMOV.ini", ec);
        nuovo = findInFolder(cartella, "M_GESMOV.ini");
    }
    const auto file = nuovo ? nuovo : findInFolder(cartella, "Movimenti.ini");
    IniFile ini;
    // A missing or unreadable file is replaced by a new, empty IniFile, so nothing half loaded is
    // consulted.
    if (!file || !ini.load(*file))
        ini = IniFile();
    m_mov->codici_uguali = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("_CODICIUGUALI")).trimmed() == u"1";
}

Movimento_magazzino &TFM_GESMOV::Movimento()
{
    return *m_mov;
}

bool TFM_GESMOV::Apri_tabelle()
{
    if (!m_mov->Apri())
        return false;
    // Registered only once the tables are open. The grid lets go of the buffer before Chiudi, or
    // it would still be attached to a table being closed.
    onClose([this] {
        DBG_MOV->attachTable(nullptr);
        m_mov->Chiudi();
    });
    // Deposits by number, named by TAB_DEP.
    Tabella &dep = m_mov->Tabella_di(QStringLiteral("TAB_DEP"));
    dep.GoTop();
    // The empty first entry makes the list index equal to the deposit number: index 7 is deposit 7
    // and index 0 means none. Dati_causale, Leggi_testata and Mostra_testata rely on this, so the
    // entries must not be sorted or filtered.
    for (ui::ComboBox *c : {CB_DEP_ENTRA, CB_DEP_ESCE}) {
        c->clear();
        c->addItem(QString());
        for (int i = 1; i <= 32; ++i) {
            const QString nome = dep.Eof() ? QString() : dep.GetTrimString(("DESC" + std::to_string(i)).c_str());
            c->addItem(Numero_con_zeri(i, 2) + QStringLiteral(" ") + nome);
        }
    }
    return true;
}

// Returns the form to inserting. With completo false the header fields, the page and the focus
// stay as they are, while the movement behind them, the flags, the buttons and the grid are
// renewed.
void TFM_GESMOV::Azzera_variabili(bool completo)
{
    DBG_MOV->attachTable(nullptr);
    m_mov->Nuovo();
    if (completo) {
        for (ui::AlignEdit *e : {AE_N_REGISTRA, AE_CAUSALE, AE_MMCC, AE_SSSS, AE_N_DOCUMENT, AE_SCONTO1, AE_SCONTO2,
                                 AE_SCONTOPAG, AE_NCARD, AE_COMMESSA})
            e->clear();
        ME_DATA_DOC->clear();
        // The movement date starts from today, while the document date is left empty for the user
        // to fill in.
        ME_DATA_REG->setDate(QDate::currentDate());
        PN_D_CAUSALE->clear();
        LB_D_CLIFOR->clear();
        CB_DEP_ENTRA->setCurrentIndex(0);
        CB_DEP_ESCE->setCurrentIndex(0);
        PC_DOCUMENTO->setCurrentPage(TS_DATI);
        // Carica_dati locks number and date, so a full reset has to open them again.
        AE_N_REGISTRA->setEnabled(true);
        ME_DATA_REG->setEnabled(true);
    }
    Caricato = false;
    Corpo_lasciabile = true;
    Salta_uscita = true;
    Uscita_gestita = true;
    TB_ELIMINA->setVisible(false);
    TB_PREV->setVisible(false);
    TB_NEXT->setVisible(false);
    TB_CONF->setEnabled(true);
    TB_TASTI->setEnabled(true);
    DBG_MOV->attachTable(&m_mov->Buffer());
    // The available number is only displayed. It is not written into AE_N_REGISTRA, which a full
    // reset leaves empty.
    SB_INFO->setPanelText(0, QStringLiteral(" Inserimento. N° Movimento disponibile : ") +
                                 QString::number(m_mov->Prossimo_numero()));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Aggiorna_totali();
    if (completo)
        AE_CAUSALE->setFocus();
}

bool TFM_GESMOV::Righe_presenti()
{
    // Aperto is tested first so that the buffer is not asked for its count while the tables are
    // closed.
    return m_mov->Aperto() && m_mov->Buffer().RecCount() > 0;
}

QString TFM_GESMOV::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE !\n\nMovimento con dettagli specificati (o annullati).\n\nSe si decide di "
                          "continuare i dati non verranno confermati.\n\nSi è sicuri di continuare con "
                          "l'operazione richiesta ?");
}

QString TFM_GESMOV::Titolo_uscita() const
{
    return QStringLiteral(" Gestione Movimenti ");
}

// Takes the names used by campo_errore. The page is switched before the field gets the focus, so
// that it is visible by then; a name that matches no widget changes nothing.
void TFM_GESMOV::Focus(const QString &nome)
{
    if (nome == u"DBG_MOV") {
        Vai_al_corpo(true);
        return;
    }
    if (QWidget *w = findChild<QWidget *>(nome)) {
        Vai_al_corpo(false);
        w->setFocus();
    }
}

// Applies a causal and adapts the header to it: which deposits, party and card fields are open. A
// refused code empties the field and keeps the focus there. Pass nuovo only for a causal the user
// has just chosen, since it lets the causal's own deposit replace the one on display.
bool TFM_GESMOV::Dati_causale(int codice, bool nuovo)
{
    Movimento_magazzino &m = *m_mov;
    if (!m.Applica_causale(codice)) {
        AE_CAUSALE->clear();
        PN_D_CAUSALE->clear();
        AE_CAUSALE->setFocus();
        return false;
    }
    Tabella &c = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    // The causal's code doubles as its record number in CAUSAMAG, so no index search is needed.
    c.Go(uint32_t(codice));
    AE_CAUSALE->setValue(codice);
    PN_D_CAUSALE->setText(c.GetTrimString("DESC"));
    const QString giacenza = c.GetTrimString("GIACENZA");
    const bool trasferimento = m.causale.tipo == u"M";
    // A transfer (type "M") opens both deposits; otherwise "+" opens only the entry one and "-"
    // only the exit one. A deposit that gets disabled keeps its selection on display.
    CB_DEP_ENTRA->setEnabled(trasferimento || giacenza == u"+");
    CB_DEP_ESCE->setEnabled(trasferimento || giacenza == u"-");
    const bool partner = !m.causale.cli_for.isEmpty();
    AE_MMCC->setEnabled(partner);
    AE_SSSS->setEnabled(partner);
    AE_NCARD->setEnabled(m.causale.card);
    if (nuovo && c.FieldNum("DEPOSITO") > 0) {
        const int d = c.GetInteger("DEPOSITO");
        // The range matches the 32 deposits in the lists. With DEPOSITO 3 and a "-" causal the
        // entry list is disabled, so index 3 goes to the exit list; in a transfer only the entry
        // list gets it.
        if (d >= 1 && d <= 32) {
            if (CB_DEP_ENTRA->isEnabled())
                CB_DEP_ENTRA->setCurrentIndex(d);
            else if (CB_DEP_ESCE->isEnabled())
                CB_DEP_ESCE->setCurrentIndex(d);
        }
    }
    return true;
}

// Finds the party of the current causal and shows its name. The header's mmcc and ssss are written
// only when the party exists, so a failed search leaves them as they were. Callers with a message
// of their own, or none to show, pass messaggio false.
bool TFM_GESMOV::Dati_clifor(bool messaggio)
{
    Movimento_magazzino &m = *m_mov;
    const bool cliente = m.causale.cli_for == u"C";
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    t.SetOrder(1);
    // The key joins two four-character numbers, eight characters in all. Zero or negative parts
    // are refused before the search.
    if (mmcc <= 0 || ssss <= 0 || !t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        LB_D_CLIFOR->clear();
        if (messaggio)
            Mostra_messaggio(cliente ? QStringLiteral("ATTENZIONE ! Cliente inesistente")
                                     : QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
        return false;
    }
    LB_D_CLIFOR->setText(t.GetTrimString("RAG_SOC"));
    m.testata.mmcc = mmcc;
    m.testata.ssss = ssss;
    return true;
}

void TFM_GESMOV::Uscita_campo(QWidget *w)
{
    Movimento_magazzino &m = *m_mov;
    // While inserting, leaving number or date may call up a stored movement, and both are needed.
    // Number 125 on 3 May 2024 is searched as six characters for the number followed by 20240503.
    // When nothing matches, the typed number simply stays for the new movement.
    if ((w == AE_N_REGISTRA || w == ME_DATA_REG) && !Caricato) {
        const int n = int(AE_N_REGISTRA->value());
        if (n > 0 && ME_DATA_REG->date().isValid()) {
            Tabella &mm = m.Tabella_di(QStringLiteral("MOVMAG"));
            mm.SetOrder(1);
            mm.Refresh();
            if (mm.Seek(Numero_con_spazi(n, 6) + ME_DATA_REG->date().toString(QStringLiteral("yyyyMMdd")))) {
                const QString tipo = mm.GetTrimString("TIPO").toUpper();
                // Movements of other types belong to other procedures and are not opened here; the
                // form goes back to an empty insert. The length test keeps out an empty type,
                // which contains would accept.
                if (tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(tipo)) {
                    Mostra_messaggio(QStringLiteral("Il movimento selezionato è stato generato da altra gestione"));
                    Azzera_variabili(true);
                    return;
                }
                Carica_dati(mm.RecNo());
            }
        }
        return;
    }
    if (w == AE_CAUSALE) {
        const int c = int(AE_CAUSALE->value());
        // Passing through the field without changing the code must not apply the causal again,
        // since that would put its default deposit over the one the user chose. With no causal
        // applied yet the check runs each time.
        if (c != m.causale.codice || m.causale.codice == 0)
            Dati_causale(c, true);
        return;
    }
    // Nothing is checked until the second half of the code is filled, so moving from AE_MMCC to an
    // empty AE_SSSS raises no message.
    if ((w == AE_MMCC || w == AE_SSSS) && !m.causale.cli_for.isEmpty() && AE_SSSS->value() > 0)
        Dati_clifor(true);
}

void TFM_GESMOV::Leggi_testata()
{
    Testata_movimento &t = m_mov->testata;
    // A stored movement keeps the number it was loaded with; the field counts only while
    // inserting.
    if (!Caricato)
        t.numero = int(AE_N_REGISTRA->value());
    t.data = ME_DATA_REG->date();
    t.mmcc = int(AE_MMCC->value());
    t.ssss = int(AE_SSSS->value());
    // A disabled deposit counts as 0 even though it may still show an entry. After changing from a
    // transfer to a "-" causal, an entry deposit 3 left on display is read as 0.
    t.dep_entra = CB_DEP_ENTRA->isEnabled() ? CB_DEP_ENTRA->currentIndex() : 0;
    t.dep_esce = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex() : 0;
    t.n_document = int(AE_N_DOCUMENT->value());
    t.data_doc = ME_DATA_DOC->date();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.commessa = int(AE_COMMESSA->value());
    const int card = int(AE_NCARD->value());
    // The card is searched again only when its number changes or when no record was found before.
    // A record_carta of 0 therefore means no card, a card not found for this party, or a causal
    // that takes none.
    if (card != t.ncard || (card > 0 && t.record_carta == 0)) {
        t.ncard = card;
        t.record_carta = 0;
        if (card > 0 && m_mov->causale.card) {
            Tabella &cc = m_mov->Tabella_di(QStringLiteral("CLICARD"));
            cc.SetOrder(1);
            if (cc.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4) + Numero_con_spazi(card, 3)))
                t.record_carta = cc.RecNo();
        }
    }
}

void TFM_GESMOV::Mostra_testata()
{
    const Testata_movimento &t = m_mov->testata;
    AE_N_REGISTRA->setValue(t.numero);
    ME_DATA_REG->setDate(t.data);
    // The causal comes before the deposits because it decides which fields are open. With nuovo
    // false it proposes no deposit, and the stored ones are set further down.
    Dati_causale(m_mov->causale.codice, false);
    AE_MMCC->setValue(t.mmcc);
    AE_SSSS->setValue(t.ssss);
    // Dati_clifor reads the two party fields, so they must already be filled; it runs here to show
    // the name, without a message.
    if (!m_mov->causale.cli_for.isEmpty())
        Dati_clifor(false);
    CB_DEP_ENTRA->setCurrentIndex(t.dep_entra);
    CB_DEP_ESCE->setCurrentIndex(t.dep_esce);
    AE_N_DOCUMENT->setValue(t.n_document);
    ME_DATA_DOC->setDate(t.data_doc);
    AE_SCONTO1->setValue(t.sconto1);
    AE_SCONTO2->setValue(t.sconto2);
    AE_SCONTOPAG->setValue(t.scontopag);
    AE_NCARD->setValue(t.ncard);
    AE_COMMESSA->setValue(t.commessa);
}

// Opens the movement at the given header record. If it cannot be loaded the form falls back to an
// empty insert and false is returned, so on either outcome the grid ends up attached.
bool TFM_GESMOV::Carica_dati(uint32_t record)
{
    DBG_MOV->attachTable(nullptr);
    if (!m_mov->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Mostra_testata();
    Caricato = true;
    // Number and date are the key a movement is found by, so they cannot be edited on a stored
    // one.
    AE_N_REGISTRA->setEnabled(false);
    ME_DATA_REG->setEnabled(false);
    TB_ELIMINA->setVisible(true);
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    DBG_MOV->attachTable(&m_mov->Buffer());
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica Movimento n° ") + QString::number(m_mov->testata.numero) +
                                 QStringLiteral(" del ") + m_mov->testata.data.toString(QStringLiteral("dd.MM.yyyy")));
    Aggiorna_totali();
    return true;
}

void TFM_GESMOV::BTR_NUMEROClick()
{
    // The list opens only while inserting, so that a movement being edited is not replaced from
    // here.
    if (Caricato || !TB_TASTI->isEnabled())
        return;
    Movimento_magazzino &m = *m_mov;
    Tabella &testate = m.Tabella_di(QStringLiteral("MOVMAG"));
    const int scelto = Apri_lista_movimenti(testate, &m.Tabella_di(QStringLiteral("CLIENTI")),
                                            &m.Tabella_di(QStringLiteral("FORNITOR")), nullptr,
                                            &m.Tabella_di(QStringLiteral("CAUSAMAG")), 1);
    if (scelto > 0) {
        testate.Go(uint32_t(scelto));
        // The chosen record is checked after the move: one past the end of the table, or without a
        // number, is treated as no choice and the focus goes to the causal.
        if (!testate.Eof() && testate.GetLong("N_REGISTRA") > 0) {
            Carica_dati(uint32_t(scelto));
            return;
        }
    }
    AE_CAUSALE->setFocus();
}

// Only shows the totals the movement already holds; it recalculates nothing, so the caller must
// have brought them up to date.
void TFM_GESMOV::Aggiorna_totali()
{
    const Totali_movimento &t = m_mov->totali;
    LB_TMER->setText(QStringLiteral("Merce : ") + importo(t.tmer));
    LB_TNET->setText(QStringLiteral("Netto : ") + importo(t.tnet));
    LB_TGEN->setText(QStringLiteral("Totale : ") + importo(t.tgen));
}

bool TFM_GESMOV::Puo_entrare_corpo()
{
    Movimento_magazzino &m = *m_mov;
    // The applied causal must also match the field. With causal 5 applied and 7 just typed the
    // lines stay closed, since they would otherwise be entered under the wrong causal.
    if (m.causale.codice <= 0 || m.causale.codice != int(AE_CAUSALE->value())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale"));
        Focus(QStringLiteral("AE_CAUSALE"));
        return false;
    }
    // Besides checking the party, this call writes it into the header, so the lines start with the
    // right customer or supplier.
    if (!m.causale.cli_for.isEmpty() && !Dati_clifor(false)) {
        Mostra_messaggio(m.causale.cli_for == u"C" ? QStringLiteral("ATTENZIONE ! Selezionare il Cliente")
                                                   : QStringLiteral("ATTENZIONE ! Selezionare il Fornitore"));
        Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

ui::WorkGrid *TFM_GESMOV::Griglia() const
{
    return DBG_MOV;
}

void TFM_GESMOV::Salva()
{
    // The fields must reach the header before Salva checks it. The confirm button is off during
    // the save so that it cannot be started twice.
    Leggi_testata();
    TB_CONF->setEnabled(false);
    DBG_MOV->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    const bool era_caricato = Caricato;
    const bool ok = m_mov->Salva();
    TB_CONF->setEnabled(true);
    // After a refusal nothing is reset: the lines come back to the grid and the focus goes to the
    // field at fault, if one is named, so the user can correct and confirm again.
    if (!ok) {
        DBG_MOV->attachTable(&m_mov->Buffer());
        if (!m_mov->campo_errore.isEmpty())
            Focus(m_mov->campo_errore);
        return;
    }
    // The follow-up needs the movement just saved and whether it was already stored, so it has to
    // run before the reset, which starts a new one and clears Caricato.
    Dopo_salvataggio_movimento(*this, era_caricato);
    Azzera_variabili(true);
}

void TFM_GESMOV::Elimina()
{
    if (!Caricato)
        return;
    // A posted movement is turned away before the question, so the user is not asked to confirm
    // something that cannot be done.
    if (m_mov->Contabilizzato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento già contabilizzato. Impossibile effettuare modifiche"));
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Movimento. Confermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si)
        return;
    DBG_MOV->attachTable(nullptr);
    if (!m_mov->Elimina()) {
        DBG_MOV->attachTable(&m_mov->Buffer());
        Focus(QStringLiteral("ME_DATA_REG"));
        return;
    }
    Azzera_variabili(true);
}

void TFM_GESMOV::Scorri(int verso)
{
    if (!Caricato)
        return;
    // The starting record is noted because the attempt may move the movement's position. If there
    // is nowhere to go the same record is loaded again, which also attaches the grid once more;
    // changes not saved are replaced by the stored data.
    const uint32_t corrente = m_mov->Record_testata();
    DBG_MOV->attachTable(nullptr);
    if (m_mov->Scorri(verso)) {
        Carica_dati(m_mov->Record_testata());
        return;
    }
    Carica_dati(corrente);
}

void TFM_GESMOV::Totale()
{
    // The header is read first so that the calculation uses what the fields show now, not the
    // values from the last load.
    Leggi_testata();
    m_mov->Calcola_totali();
    const Totali_movimento &t = m_mov->totali;
    QStringList righe{
        QStringLiteral("TOTALE MERCE\t") + importo(t.tmer), QStringLiteral("TOTALE SCONTI\t") + importo(t.tsco),
        QStringLiteral("TOTALE SPESE\t") + importo(t.tspe), QStringLiteral("TOTALE IMPONIBILE\t") + importo(t.timp),
        QStringLiteral("TOTALE IVA\t") + importo(t.tiva),   QStringLiteral("TOTALE DOCUMENTO\t") + importo(t.tgen)};
    // Up to six VAT rows are added, skipping slots without a code. Code 22 with 100.00 taxable and
    // 22.00 tax becomes one row of three parts separated by tabs.
    for (int i = 0; i < 6; ++i)
        if (!t.iva[i].isEmpty())
            righe << QStringLiteral("IVA ") + t.iva[i] + QStringLiteral("\t") + importo(t.imponibile[i]) +
                         QStringLiteral("\t") + importo(t.imposta[i]);
    Mostra_informazioni(QStringLiteral(" Totale documento "), righe);
    Aggiorna_totali();
}

} // namespace vorn
