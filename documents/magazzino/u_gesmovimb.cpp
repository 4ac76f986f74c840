/*
 * Runs the entry form for packaging movements: it moves values between the header fields, the line
 * grid and the movement object, and leaves the final checks and the writing to that object. Form
 * and movement share the header through m_mov->testata and the lines through Buffer(). Leaving the
 * number or date loads a stored movement when one matches; leaving the customer code validates the
 * customer and stores it in the header. A cell passes Controlla_cella before it is written and
 * Dopo_scrittura after, with m_imballo_scelto carrying the chosen record across. The grid is
 * detached before the movement resets, loads, generates, saves or deletes.
 */
#include "documents/magazzino/u_gesmovimb.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace vorn {

TFM_GESMOVIMB *FM_GESMOVIMB = nullptr;

namespace {
// A letter's position is the index of its kind in CB_TIPO, so the two lists must keep the same
// order. Saving takes the letter by index and loading finds the index by letter: U is 1, "Scarico
// Cliente", and F is 4, "Fattura".
const QString Lettere = QStringLiteral("EUVIFNB");

// 5 March 2024 gives "05.03.2024"; an invalid date gives an empty text, so the status line simply
// ends after "del".
QString testoDataImballi(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace

TFM_GESMOVIMB::TFM_GESMOVIMB(QWidget *owner)
    : DocumentoSemplice(owner, QStringLiteral("FM_GESMOVIMB"), QStringLiteral(" Gestione Movimenti Imballi"),
                        QStringLiteral("F10 - Conferma"), QStringLiteral("F3 - Elimina il movimento"),
                        QStringLiteral("F4 - Nuovo")),
      m_mov(std::make_shared<Movimento_imballi>())
{
    // One page: the header and the lines on the same window.
    PC_DOCUMENTO->setPageVisible(TS_CORPO, false);
    QFormLayout *modulo = Modulo();
    AE_NUMERO = Campo_numero("AE_NUMERO", "Numero", 6);
    BTR_NUMERO = Pulsante_ricerca("BTR_NUMERO", "Ricerca i movimenti");
    ME_DATA = Campo_data("ME_DATA", "Data");
    CB_TIPO = new ui::ComboBox(TS_DATI, QStringLiteral("CB_TIPO"));
    CB_TIPO->addItems({QStringLiteral("Carico Cliente"), QStringLiteral("Scarico Cliente"), QStringLiteral("Vendita"),
                       QStringLiteral("Iniziale"), QStringLiteral("Fattura"), QStringLiteral("Nota Credito"),
                       QStringLiteral("DDT")});
    modulo->addRow(QStringLiteral("Tipo"), CB_TIPO);
    // The kinds from index 4 on can be shown for a loaded movement but not picked by hand. Setting
    // index 0 fires this handler a second time, which ends there because 0 is below 4.
    QObject::connect(CB_TIPO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 4) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTipo movimento non selezionabile."));
            CB_TIPO->setCurrentIndex(0);
        }
    });
    AE_NUMDOC = Campo_numero("AE_NUMDOC", "N° Documento", 6);
    ME_DATDOC = Campo_data("ME_DATDOC", "Data documento");
    AE_MMCC = Campo_numero("AE_MMCC", "Cliente", 4);
    AE_SSSS = Campo_numero("AE_SSSS", "", 4);
    BTR_CLIENTE = Pulsante_ricerca("BTR_CLIENTE", "Ricerca il cliente");
    DATI_CLI = new ui::Memo(TS_DATI, QStringLiteral("DATI_CLI"));
    DATI_CLI->setReadOnly(true);
    DATI_CLI->setFocusPolicy(Qt::NoFocus);
    DATI_CLI->setMaximumHeight(60);
    modulo->addRow(QString(), DATI_CLI);
    ED_NOTE = new QLineEdit(TS_DATI);
    ED_NOTE->setObjectName(QStringLiteral("ED_NOTE"));
    ED_NOTE->setMaxLength(100);
    modulo->addRow(QStringLiteral("Note"), ED_NOTE);
    QObject::connect(BTR_NUMERO, &QToolButton::clicked, this, [this] { BTR_NUMEROClick(); });
    QObject::connect(BTR_CLIENTE, &QToolButton::clicked, this, [this] { BTR_CLIENTEClick(); });
    Giro_campi(ED_NOTE, AE_MMCC);

    DBG_MOV = new DocumentLineGrid(TS_DATI, QStringLiteral("DBG_MOV"));
    auto colonna = [g = DBG_MOV](const char *campo, const char *titolo, int larghezza, char tipo = 'C') {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza, tipo);
        if (tipo == 'N') {
            c.fieldWidth = 9; // "@ZE 999999999"
            // A zero quantity, or a text that is not a whole number, shows as an empty cell; the
            // buffer keeps its value.
            c.getText = [](const QVariant &v) {
                const int x = v.toString().trimmed().toInt();
                return x == 0 ? QString() : QString::number(x);
            };
        }
        return c;
    };
    DBG_MOV->setColumns(
        {colonna("IMBALLO", "codice", 60), colonna("DESCIMB", "descrizione", 300), colonna("QTA", "qtà", 90, 'N')});
    DBG_MOV->removable = false;
    DBG_MOV->currentRowColor = QColor(192, 220, 192);
    DBG_MOV->markedRowColor = QColor(251, 212, 202);
    DBG_MOV->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_MOV, tasto); };
    Pagina_dati()->addWidget(DBG_MOV, 1);

    // Runs before a cell opens. A record past the end is the line about to be added, so it is open
    // to typing. A deleted line is closed, the quantity waits for a code or a description, and the
    // description of a coded line is closed because it comes with the code.
    DBG_MOV->canEdit = [this](uint32_t r, const QString &campo) {
        if (!m_mov->Modificabile())
            return false;
        Tabella &b = m_mov->Buffer();
        b.Go(r);
        if (b.Eof())
            return true;
        if (b.GetInteger("ELIMINATO") == 1)
            return false;
        const bool codice = !b.GetTrimString("IMBALLO").isEmpty();
        if (campo == u"QTA" && !codice && b.GetTrimString("DESCIMB").isEmpty())
            return false;
        if (campo == u"DESCIMB" && codice)
            return false;
        return true;
    };
    // The buffer is handed over as a function, so it is fetched from the movement at each use and
    // not held from construction time.
    Invio_dal_codice(
        DBG_MOV, [this]() -> Tabella & { return m_mov->Buffer(); }, "IMBALLO", "QTA");
    DBG_MOV->Controlla = [this](uint32_t r, const QString &campo, QString &testo) {
        return Controlla_cella(r, campo, testo);
    };
    // The packaging data go in after the cell is written, when the line exists in the buffer even
    // if it was a new one. Resetting the choice to 0 keeps it from being applied again to the next
    // line edited.
    DBG_MOV->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        if ((campo == u"IMBALLO" || campo == u"DESCIMB") && m_imballo_scelto) {
            m_mov->Buffer().Go(r);
            m_mov->Dati_imballo(m_imballo_scelto);
            m_imballo_scelto = 0;
        }
    };
    MENU_RIGHE->clear();
    m_mov->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
}

TFM_GESMOVIMB::~TFM_GESMOVIMB()
{
    // The global may already point to another form, so it is cleared only when it still refers to
    // this one.
    if (FM_GESMOVIMB == this)
        FM_GESMOVIMB = nullptr;
}

Movimento_imballi &TFM_GESMOVIMB::Movimento()
{
    return *m_mov;
}

bool TFM_GESMOVIMB::formShow()
{
    if (!DocumentForm::formShow())
        return false;
    // Returning true means the key is consumed here, false leaves it to the grid. F9 goes back to
    // the notes field unless a cell is being edited, and F10 and Insert are swallowed so that they
    // do nothing from the lines.
    DBG_MOV->onKeyDown = [this](QKeyEvent *e) {
        if (e->modifiers() != Qt::NoModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_F9:
            if (!DBG_MOV->editorOpen()) {
                Griglia_attiva(false);
                ED_NOTE->setFocus();
            }
            return true;
        case Qt::Key_F4:
            Azzera_variabili(true);
            return true;
        case Qt::Key_F10:
        case Qt::Key_Insert:
            return true;
        case Qt::Key_Period: {
            // "." marks the line deleted, or restores it, as Delete does.
            if (DBG_MOV->editorOpen())
                return false;
            // A movement that cannot be changed consumes the key without touching the line.
            // Otherwise a Delete key press is sent to the grid, so both keys go through the same
            // marking code.
            if (m_mov->Modificabile()) {
                QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                QApplication::sendEvent(DBG_MOV, &canc);
            }
            return true;
        }
        default:
            return false;
        }
    };
    return true;
}

bool TFM_GESMOVIMB::Apri_tabelle()
{
    return Apri_documento(DBG_MOV, m_mov);
}

// Entering also moves the focus to the first cell; leaving changes only the buttons, and the
// caller places the focus. Hiding TB_CONF matters beyond its look, because Salva refuses to run
// while that button is not visible.
void TFM_GESMOVIMB::Griglia_attiva(bool on)
{
    // Inside the grid F10, Elimina and F4 are hidden; back in the header
    // F10 and Elimina are as the movement allows (an unchangeable one is
    // only looked at, its lines too).
    const bool modificabile = m_mov->Modificabile();
    TB_CONF->setVisible(!on && modificabile);
    TB_PULIZIA->setVisible(!on);
    TB_ELIMINA->setVisible(!on && m_mov->Caricato() && modificabile);
    if (on) {
        DBG_MOV->setFocus();
        DBG_MOV->goToRow(0, 0);
    }
}

// Brings the form back to an empty new movement; it also serves as the recovery after a failed
// load and as the last step of a save or deletion. The grid lets go of the buffer before Nuovo
// works on it.
void TFM_GESMOVIMB::Azzera_variabili(bool)
{
    DBG_MOV->attachTable(nullptr);
    m_mov->Nuovo();
    Pulisci_testata();
    DATI_CLI->clear();
    CB_TIPO->blockSignals(true);
    CB_TIPO->setCurrentIndex(0);
    CB_TIPO->blockSignals(false);
    Azzera_stato();
    AE_NUMERO->setEnabled(true);
    ME_DATA->setEnabled(true);
    // Kept so that Salva can tell whether the number finally assigned differs from the one
    // announced in the status line.
    m_numero_proposto = m_mov->Prossimo_numero();
    Nuovo_documento(QStringLiteral(" Inserimento. N° Movimento disponibile : ") + QString::number(m_numero_proposto),
                    QStringLiteral(" F9 Pagina Dettagli o Iniziale"), ME_DATA, DBG_MOV, m_mov->Buffer());
    TB_PULIZIA->setVisible(true);
    CB_TIPO->setFocus();
}

bool TFM_GESMOVIMB::Righe_presenti()
{
    // Aperto() is tested first so that the buffer is not asked for its record count before the
    // movement is open.
    return m_mov->Aperto() && m_mov->Buffer().RecCount() > 0;
}

ui::WorkGrid *TFM_GESMOVIMB::Griglia() const
{
    return DBG_MOV;
}

// The name is a widget's object name, as Salva receives it in campo_errore. A name that matches no
// child leaves the focus where it is.
void TFM_GESMOVIMB::Focus(const QString &nome)
{
    if (QWidget *w = findChild<QWidget *>(nome))
        w->setFocus();
}

bool TFM_GESMOVIMB::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Keys typed in the grid or in its cell editor are left to the grid's own handler, where F9
    // has the opposite meaning.
    if (w == DBG_MOV || DBG_MOV->isAncestorOf(w))
        return false;
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        // Salva disables TB_TASTI while it works, so F9 pressed in that time is consumed without
        // entering the grid.
        if (TB_TASTI->isEnabled())
            Griglia_attiva(true);
        return true;
    }
    return DocumentoSemplice::inputKeyDown(w, e);
}

void TFM_GESMOVIMB::Dati_Cliente(uint32_t rec, bool caricamento)
{
    Movimento_imballi &m = *m_mov;
    DATI_CLI->clear();
    // The header's customer is dropped first and set again only after the checks, so a missing
    // record or a refused customer leaves 0/0 and not the previous customer.
    m.testata.mmcc = m.testata.ssss = 0;
    if (rec == 0)
        return;
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(rec);
    if (c.Eof())
        return;
    const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
    // A customer read with a stored movement is accepted without this check; one typed or chosen
    // from the list must pass it.
    if (!caricamento && !m.Cliente_abilitato(mmcc, ssss, true)) {
        AE_MMCC->setFocus();
        return;
    }
    m.testata.mmcc = mmcc;
    m.testata.ssss = ssss;
    AE_MMCC->setValue(mmcc);
    AE_SSSS->setValue(ssss);
    QStringList righe;
    // Three address texts are read, for types 1 to 3, and each starts on its own line of the memo.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        QString testo;
        Indirizzo_cliente_testo(int(rec), tipo, true, false, c, testo);
        righe << testo;
    }
    DATI_CLI->setPlainText(righe.join(QLatin1Char('\n')));
}

void TFM_GESMOVIMB::Uscita_sottoconto()
{
    Uscita_campo(AE_SSSS);
}

void TFM_GESMOVIMB::BTR_CLIENTEClick()
{
    Tabella &c = m_mov->Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_clienti(c, QString(), int(AE_MMCC->value()), 1, int(AE_SSSS->value()));
    if (r > 0)
        Dati_Cliente(uint32_t(r), false);
    AE_SSSS->setFocus();
}

void TFM_GESMOVIMB::BTR_NUMEROClick()
{
    // Once a movement is loaded its number and date are locked, so another one is opened only
    // after the form has been cleared.
    if (m_mov->Caricato())
        return;
    Tabella &t = m_mov->Tabella_di(QStringLiteral("IMBMOV"));
    if (Apri_lista_movimenti_imballi(t, &m_mov->Tabella_di(QStringLiteral("CLIENTI")), 1, true, {}, {}) > 0)
        Carica_movimento(t.RecNo());
}

void TFM_GESMOVIMB::Uscita_campo(QWidget *w)
{
    Movimento_imballi &m = *m_mov;
    if (!Data_lasciata(w))
        return;
    // Number and date together identify a stored movement. A match replaces what the form holds;
    // without one the entry goes on as a new movement.
    if ((w == AE_NUMERO || w == ME_DATA) && !m.Caricato()) {
        if (const uint32_t r = m.Trova(int(AE_NUMERO->value()), ME_DATA->date()))
            Carica_movimento(r);
        return;
    }
    // A different first part makes the second part meaningless: both the typed value and the
    // customer held in the header are cleared until AE_SSSS is left again.
    if (w == AE_MMCC && int(AE_MMCC->value()) != m.testata.mmcc) {
        AE_SSSS->clear();
        Dati_Cliente(0, false);
        return;
    }
    if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // The pair already held needs no new search. If the header holds 12/34 and the fields
        // still say 12/34, leaving the field changes nothing; 12/35 is looked up, and a miss opens
        // the customer list.
        if (mmcc > 0 && ssss > 0 && mmcc == m.testata.mmcc && ssss == m.testata.ssss)
            return;
        Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
        c.SetOrder(1);
        if (mmcc > 0 && ssss > 0 && c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            Dati_Cliente(c.RecNo(), false);
        else
            BTR_CLIENTEClick();
    }
}

bool TFM_GESMOVIMB::Carica_movimento(uint32_t record)
{
    Movimento_imballi &m = *m_mov;
    DBG_MOV->attachTable(nullptr);
    if (!m.Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    const Testata_imballi &t = m.testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    AE_NUMDOC->setText(t.numdoc ? QString::number(t.numdoc) : QString());
    ME_DATDOC->setDate(t.datdoc);
    ED_NOTE->setText(t.note);
    CB_TIPO->blockSignals(true);
    // An N gives index 5, "Nota Credito"; an unknown letter gives -1, raised to 0. Signals stay
    // blocked because an index of 4 or more would otherwise show the warning and fall back to 0.
    CB_TIPO->setCurrentIndex(std::max<qsizetype>(0, Lettere.indexOf(t.tipo.left(1))));
    CB_TIPO->blockSignals(false);
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    c.SetOrder(1);
    if (c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Dati_Cliente(c.RecNo(), true);
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    TB_CONF->setVisible(m.Modificabile());
    TB_ELIMINA->setVisible(m.Modificabile());
    DBG_MOV->attachTable(&m.Buffer());
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica Movimento n° ") + QString::number(t.numero) +
                                 QStringLiteral(" del ") + testoDataImballi(t.data));
    ED_NOTE->setFocus();
    return true;
}

bool TFM_GESMOVIMB::Controlla_cella(uint32_t recno, const QString &campo, QString &testo)
{
    Movimento_imballi &m = *m_mov;
    Tabella &b = m.Buffer();
    b.Go(recno);
    testo = testo.trimmed();
    if (campo == u"IMBALLO" || campo == u"DESCIMB") {
        const bool per_codice = campo == u"IMBALLO";
        // On a line that already has a code the description is accepted as typed, with no search.
        if (!per_codice && !b.Eof() && !b.GetTrimString("IMBALLO").isEmpty())
            return true;
        Tabella &imb = m.Tabella_di(QStringLiteral("IMBALLI"));
        // The first search uses what was typed, by code (order 1) or by description (order 2). If
        // it finds nothing, the same request is repeated with the list allowed; no choice there
        // rejects the cell.
        Codice_cercato imballo{
            .codice = testo.toUpper(), .tabella = &imb, .ordine = per_codice ? 1 : 2, .rileggi = false};
        int r = Cerca_imballo(imballo);
        if (r <= 0) {
            imballo.lista = true;
            r = Cerca_imballo(imballo);
        }
        if (r <= 0)
            return false;
        m_imballo_scelto = uint32_t(r);
        imb.Go(uint32_t(r));
        // The typed text is replaced by the one in the chosen record, so the cell receives the
        // stored spelling.
        testo = per_codice ? imb.GetTrimString("CODICE").toUpper() : imb.GetTrimString("IMBALLO");
        return true;
    }
    if (campo == u"QTA") {
        bool ok = false;
        // An empty text counts as 0 and "007" becomes "7". Text that is not a whole number is
        // refused silently, while a negative number is refused with a message.
        const int q = testo.isEmpty() ? 0 : testo.toInt(&ok);
        if (!testo.isEmpty() && !ok)
            return false;
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        testo = QString::number(q);
    }
    return true;
}

void TFM_GESMOVIMB::Genera_Movimento_Imballi(const QString &lista)
{
    Movimento_imballi &m = *m_mov;
    // Lines can be generated only for a customer already in the header, so Dati_Cliente must have
    // accepted one before this call. Otherwise the form goes back to an empty movement.
    if (lista.isEmpty() || m.testata.mmcc <= 0 || m.testata.ssss <= 0) {
        Azzera_variabili(true);
        return;
    }
    DBG_MOV->attachTable(nullptr);
    m.Genera(lista);
    DBG_MOV->attachTable(&m.Buffer());
}

void TFM_GESMOVIMB::Salva()
{
    Movimento_imballi &m = *m_mov;
    // The button's state is the gate for every way of saving: hidden in the grid or on an
    // unchangeable movement, disabled while a save is running.
    if (!TB_CONF->isVisible() || !TB_CONF->isEnabled())
        return;
    Testata_imballi &t = m.testata;
    // A loaded movement keeps the number it was read with; only a new one takes it from the field,
    // where an empty field counts as 0.
    if (!m.Caricato())
        t.numero = int(AE_NUMERO->value());
    t.data = ME_DATA->date();
    m.data_digitata = ME_DATA->dateText();
    t.tipo = Lettere.mid(std::clamp(CB_TIPO->currentIndex(), 0, 3), 1);
    if (m.Caricato() && !m.Modificabile())
        t.tipo = m.testata.tipo;
    t.numdoc = int(AE_NUMDOC->value());
    t.datdoc = ME_DATDOC->date();
    t.note = ED_NOTE->text().trimmed();
    // The typed customer code goes beside the accepted one in testata, so the movement can compare
    // the two.
    m.mmcc_digitato = int(AE_MMCC->value());
    m.ssss_digitato = int(AE_SSSS->value());
    TB_CONF->setEnabled(false);
    TB_TASTI->setEnabled(false);
    DBG_MOV->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Movimento in corso ..."));
    const bool ok = m.Salva();
    TB_TASTI->setEnabled(true);
    TB_CONF->setEnabled(true);
    if (!ok) {
        // A refused save gives the lines back to the grid. campo_errore then decides what follows:
        // FINE closes the form, DBG_MOV enters the grid, another name receives the focus.
        DBG_MOV->attachTable(&m.Buffer());
        if (m.campo_errore == u"FINE") {
            close();
            return;
        }
        if (m.campo_errore == u"DBG_MOV")
            Griglia_attiva(true);
        else if (!m.campo_errore.isEmpty())
            Focus(m.campo_errore);
        return;
    }
    // Told only when the user left the number empty and got another than the one announced: 120
    // proposed and 121 assigned shows the message. It must come before the reset, which starts a
    // new movement.
    if (t.numero != m_numero_proposto && AE_NUMERO->value() == 0)
        Messaggio_info(QStringLiteral("Assegnazione Movimento n° ") + QString::number(t.numero));
    Azzera_variabili(true);
}

void TFM_GESMOVIMB::Elimina()
{
    Movimento_imballi &m = *m_mov;
    if (!m.Caricato())
        return;
    if (!m.Modificabile()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Movimento. Confermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si)
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Movimento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    DBG_MOV->attachTable(nullptr);
    // If the deletion does not go through, the movement stays loaded and its lines return to the
    // grid.
    if (!m.Elimina()) {
        DBG_MOV->attachTable(&m.Buffer());
        return;
    }
    Azzera_variabili(true);
}

} // namespace vorn
