/*
 * Runs the form for mechanics together with two grids of absences and attendances. The grids never
 * edit the shared tables PERMESSI and MECPRE: a load copies the mechanic's days into two work
 * tables, and each copied row keeps in PUNTA the number of the record it came from. A save locks
 * both shared tables, has the mechanic written, then writes the work rows back through the journal
 * and releases the locks. Deletion takes the same locks and removes the days as well. Fields are
 * checked on exit only after Enter, so the save checks the weekday hours again.
 */
#include "masterdata/codici/u_gesmec.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/officina/meccanici.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <utility>

namespace vorn {

TFM_GESMEC *FM_GESMEC = nullptr;

namespace {

// The window's code field holds two digits: the 100th mechanic cannot be
// added here.
constexpr uint32_t kMassimo_meccanici = 99;

// The code is the record number, so Record_corrente serves below as the mechanic's key in both day
// tables.
Descrizione_scheda Descrizione_meccanici()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nominativo");
    d.nome_ricerca = QStringLiteral("BTR_MECCANICO");
    d.nome_form = QStringLiteral("FM_GESMEC");
    d.titolo = QStringLiteral(" Gestione Meccanici");
    d.tabella = QStringLiteral("MECCANI");
    d.altre_tabelle = {QStringLiteral("MECPRE"), QStringLiteral("PERMESSI")};
    d.tipo = Tipo_codice::Numero_record;
    d.opzioni = QStringLiteral("DEF");
    d.bloccato = QStringLiteral(" Meccanico bloccato da altro utente");
    d.caricamento = QStringLiteral(" Caricamento dati in corso ...");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Meccanici vuoto.");
    d.elimina = QStringLiteral("ATTENZIONE ! Eliminazione Meccanico. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Meccanici ");
    d.titolo_lista = QStringLiteral("Meccanici");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 500, 1, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

// Monday first, in step with m_giorni: the save passes the name at an index to OreOK with the
// hours at the same index.
const char *const kGiorni[] = {"LUNEDI", "MARTEDI", "MERCOLEDI", "GIOVEDI", "VENERDI", "SABATO"};

// A date emptied under the mask leaves just its dots: ".." becomes an empty text and is no date.
// Anything else is left to Controllo_data.
bool dataValidaMeccanici(const QString &testo)
{
    return !testo.trimmed().remove(QLatin1Char('.')).isEmpty() && Controllo_data(testo, false, true);
}

} // namespace

TFM_GESMEC::TFM_GESMEC(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_meccanici()), m_per(std::make_shared<Tabella>(QStringLiteral("_PERMES"))),
      m_pre(std::make_shared<Tabella>(QStringLiteral("_MECPRE")))
{
    QLineEdit *nome = Testo(QStringLiteral("NOMINATIVO"), 30);
    Campo(QStringLiteral("NOMINATIVO"))->taglia = true;
    // Two digits, the reason for the limit in kMassimo_meccanici: widening one without the other
    // has no effect.
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 2);
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Meccanico"), {nome, BTR_CODICE});
    Riga(QStringLiteral("Codice"), {codice});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 30)});
    Riga(QStringLiteral("Cap"), {Testo(QStringLiteral("CAP"), 5)});
    Riga(QStringLiteral("Località"), {Testo(QStringLiteral("LOCALITA"), 30)});
    Riga(QStringLiteral("Provincia"), {Testo(QStringLiteral("PROVINCIA"), 2)});
    Riga(QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO"), 15)});
    // Three parallel arrays: one index is one day in the table field, the object name and the
    // caption. Monday must stay at index 0, because Limite_giorno turns a weekday into an index of
    // m_giorni.
    const char *campi[] = {"ORELUN", "OREMAR", "OREMER", "OREGIO", "OREVEN", "ORESAB"};
    const char *nomi[] = {"LUN", "MAR", "MER", "GIO", "VEN", "SAB"};
    const char *etichette[] = {"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"};
    std::vector<Riga_gruppo> ore;
    for (int i = 0; i < 6; ++i) {
        ui::AlignEdit *e = Numero(QString::fromLatin1(campi[i]), 2, 5);
        e->setObjectName(QStringLiteral("AE_") + QString::fromLatin1(nomi[i]));
        m_giorni.push_back(e);
        ore.push_back({QString::fromLatin1(etichette[i]), {e}});
    }
    Gruppo(QStringLiteral("ore presenza"), {}, ore);
    Gruppo(QStringLiteral("date rapporto"), {},
           {{QStringLiteral("Inizio"), {Data(QStringLiteral("DATAINI"))}},
            {QStringLiteral("Fine"), {Data(QStringLiteral("DATAFIN"))}}});
    Gruppo(QStringLiteral("codici import/export"), {},
           {{QStringLiteral("Commessa"), {Intero(QStringLiteral("CEXPCOM"), 4)}},
            {QStringLiteral("Presenze"), {Intero(QStringLiteral("CEXPPRE"), 4)}}});

    DBG_PER = new ui::WorkGrid(this, QStringLiteral("DBG_PER"));
    DBG_ORE = new ui::WorkGrid(this, QStringLiteral("DBG_ORE"));
    auto colonna = [](const char *nome, const char *campo, const char *titolo, int larghezza, char tipo) {
        ui::GridColumn c;
        c.name = QString::fromLatin1(nome);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.type = tipo;
        if (tipo == 'N')
            c.getText = [](const QVariant &v) { return Decimale_o_vuoto(v.toDouble()); };
        return c;
    };
    // The day typed through the date mask; the absences' one centred.
    ui::GridColumn giorno_per = colonna("DBG_PERDATAPER", "DATAPER", "data", 80, 'C'),
                   giorno_ore = colonna("DBG_OREDATA", "DATA", "data", 80, 'C');
    // In a Qt mask a 0 is an optional digit and the character after the semicolon stands for a
    // blank. A date can therefore be typed in part, and the validator completes it.
    giorno_per.inputMask = giorno_ore.inputMask = QStringLiteral("00.00.0000; ");
    giorno_per.alignment = Qt::AlignCenter;
    DBG_PER->setColumns({giorno_per, colonna("DBG_PERORE", "ORE", "ore", 60, 'N')});
    DBG_PER->setBands({{QStringLiteral("Assenze"), false, true}});
    DBG_ORE->setColumns({giorno_ore, colonna("DBG_OREORE", "ORE", "ore", 60, 'N'),
                         colonna("DBG_OREMINUTI", "MINUTI", "minuti", 60, 'N')});
    DBG_ORE->setBands({{QStringLiteral("Presenze"), false, true}});
    for (ui::WorkGrid *g : {DBG_PER, DBG_ORE}) {
        // Tab passes the grids by; they are entered with the mouse or with the keys shown as their
        // captions, which Tasto handles.
        g->setFocusPolicy(Qt::ClickFocus);
        g->currentCellColor = QApplication::palette().color(QPalette::ToolTipBase);
        Riga(g == DBG_PER ? QStringLiteral("F9") : QStringLiteral("F8"), {g});
        // A cell other than the date is edited only once the row has a date.
        g->canEdit = [g](uint32_t recno, const QString &campo) {
            // The date cell stays open in each row, otherwise a blank row could never be started.
            if (campo == QLatin1String("DATAPER") || campo == QLatin1String("DATA"))
                return true;
            // No table is attached until formShow has created the work copies.
            Table *t = g->table();
            if (!t)
                return false;
            // The date has to be read from the row being asked about, so the table is moved there
            // first.
            t->Go(recno);
            // One function serves both grids: the presence of a DATAPER field tells the absences
            // from the attendances, whose date is DATA.
            return dataValidaMeccanici(t->GetDateString(t->FieldNum("DATAPER") > 0 ? "DATAPER" : "DATA"));
        };
    }
    // Date check shared by the two grids; azzera lists the fields to zero when the date is
    // emptied. Those are written and committed at once, so a row without a date keeps no hours,
    // and the save later treats it as a removed day.
    auto data = [](QString &testo, Table *t, uint32_t recno, std::initializer_list<const char *> azzera) {
        if (testo.trimmed().remove(QLatin1Char('.')).isEmpty()) {
            testo = ui::DateEdit::kEmpty;
            t->Go(recno);
            for (const char *f : azzera)
                t->Replace(f, R_DOUBLE, 0.0);
            t->Commit();
            return true;
        }
        // Completed before the check, so that the message quotes the full date. The text is a
        // reference, and the completed form is what the grid gets back.
        testo = Completa_data(testo);
        if (!Controllo_data(testo, false, true)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + testo + QStringLiteral(" non è una data valida"));
            return false;
        }
        return true;
    };
    DBG_PER->validate = [this, data](uint32_t recno, const QString &campo, QString &testo) {
        if (campo == QLatin1String("DATAPER"))
            return data(testo, m_per.get(), recno, {"ORE"});
        // The row's own date decides the limit, so the copy is placed on that row before the hours
        // are judged.
        m_per->Go(recno);
        return OreOK({}, Limite_giorno(m_per->GetDateString("DATAPER")), Stringa_in_numero(testo));
    };
    DBG_ORE->validate = [this, data](uint32_t recno, const QString &campo, QString &testo) {
        if (campo == QLatin1String("DATA"))
            return data(testo, m_pre.get(), recno, {"ORE", "MINUTI"});
        // Hours and minutes are judged as whole numbers: 0 passes in both, 23 and 59 are the last
        // values accepted, 24 and 60 are refused.
        const int v = Stringa_in_intero(testo);
        if (v < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
            return false;
        }
        if (campo == QLatin1String("ORE") && v > 23) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ore possibili da 1 a 23."));
            return false;
        }
        if (campo == QLatin1String("MINUTI") && v > 59) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Minuti possibili da 1 a 59."));
            return false;
        }
        return true;
    };
    // The signal reports focus changes of the whole application, so Fuoco filters out other
    // windows. With this window as context the connection ends when it is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) { Fuoco(ora); });
    // The handler holds its own shared pointers instead of the window, so both tables still exist
    // when it runs, whatever has become of the members.
    onClose([per = m_per, pre = m_pre] {
        per->Close();
        pre->Close();
    });
}

TFM_GESMEC::~TFM_GESMEC() = default;

// The inherited step has to succeed first, since the side tables are dereferenced right after it.
// The grids are attached only once both work copies have been created and opened; any failure
// returns false before that.
bool TFM_GESMEC::formShow()
{
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    Tabella *per = Tabella_laterale(QStringLiteral("PERMESSI"));
    Tabella *pre = Tabella_laterale(QStringLiteral("MECPRE"));
    if (!Crea_tabella_lavoro_punta(
            *per, *m_per, {.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_PERMES.DBF")}) ||
        !Crea_tabella_lavoro_punta(
            *pre, *m_pre, {.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_MECPRE.DBF")}) ||
        !Apri_tabella(*m_per, true, QStringLiteral("_PERMES")) ||
        !Apri_tabella(*m_pre, true, QStringLiteral("_MECPRE")))
        return false;
    DBG_PER->attachTable(m_per.get());
    DBG_ORE->attachTable(m_pre.get());
    // PUNTA and ELIMINATO close both copies: PUNTA stays with the row place.
    Inserimento_righe_griglia(*DBG_PER, *m_per, 2);
    Inserimento_righe_griglia(*DBG_ORE, *m_pre, 2);
    Azzera_variabili();
    return true;
}

QString TFM_GESMEC::Testo_stato(const QString &stato) const
{
    return stato + QStringLiteral("  --  [F8] Presenze - [F9] Permessi");
}

// Highest number of absence hours for a day. A Tuesday has dayOfWeek 2 and reads index 1: with 8
// there the limit is 8, with 0 or blank it is 12. Sundays, which have no field, and unreadable
// dates also give 12.
double TFM_GESMEC::Limite_giorno(const QString &data) const
{
    const QDate d = QDate::fromString(data, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid() || d.dayOfWeek() == 7)
        return 12;
    const double ore = Stringa_in_numero(m_giorni[size_t(d.dayOfWeek() - 1)]->text());
    return ore == 0 ? 12 : ore;
}

// Brings the form back to empty: the Enter gate is closed, the work copies are emptied and the
// locks on the shared tables released. Each table has its own try, so an error on one is reported
// and the others are still handled.
void TFM_GESMEC::Dopo_azzeramento()
{
    m_con_invio = false;
    for (Tabella *copia : {m_per.get(), m_pre.get()})
        try {
            // A copy that is not open yet is skipped, so the reset can also run before formShow
            // has opened it.
            if (copia->IsOpen())
                copia->Zap();
        } catch (const TableError &e) {
            Errore_tabella(*copia, e);
        }
    for (const char *n : {"PERMESSI", "MECPRE"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)); t && t->IsOpen())
            try {
                t->Unlock(0);
                t->Refresh();
            } catch (const TableError &e) {
                Errore_tabella(*t, e);
            }
    DBG_PER->reload();
    DBG_ORE->reload();
}

// Copies one mechanic's days from a shared table to its work copy. Order 1 must group records by
// mechanic, because the loop stops at the first record of another one; campo is the field holding
// the code, which differs between the tables.
void TFM_GESMEC::Riempi(Tabella &reale, Tabella &lavoro, const char *campo)
{
    reale.Refresh();
    reale.SetOrder(1);
    // The soft seek may land on another mechanic's record if this one has no days. The loop test
    // then fails at once and nothing is copied.
    reale.SetSoftSeek(true);
    reale.Seek(Numero_con_spazi(Record_corrente, kLarghezza_codice_meccanico));
    reale.SetSoftSeek(false);
    while (!reale.Eof() && uint32_t(reale.GetLong(campo)) == Record_corrente) {
        lavoro.AppendBlank();
        Copia_record(lavoro, reale);
        // Set after the copy of the fields, with the number of the shared record. Scrivi_copia
        // needs it to write over that record instead of adding a second one for the same day.
        lavoro.Replace("PUNTA", R_LONG, double(reale.RecNo()));
        lavoro.Commit();
        reale.Skip(1);
    }
}

void TFM_GESMEC::Dopo_caricamento()
{
    try {
        // Both copies are emptied before either is filled, or the days of the mechanic shown
        // before would be mixed with these and saved under the new code.
        m_per->Zap();
        m_pre->Zap();
        Riempi(*Tabella_laterale(QStringLiteral("PERMESSI")), *m_per, "MECCANICO");
        Riempi(*Tabella_laterale(QStringLiteral("MECPRE")), *m_pre, "CODICE");
    } catch (const TableError &e) {
        Errore_tabella(*m_per, e);
    }
    DBG_PER->reload();
    DBG_ORE->reload();
}

// A field is checked only when left with Enter (the key opens the gate, the
// exit closes it): the code's jump and the weekday hours. The dates are
// saved as typed.
void TFM_GESMEC::exitEdit(QWidget *w)
{
    // The exchange reads the gate and closes it in one step, and stands first so that it also runs
    // for a date. One Enter thus covers one exit and cannot carry over to the next field.
    if (!std::exchange(m_con_invio, false) || dynamic_cast<ui::DateEdit *>(w)) {
        Colora_campo(w, true);
        return;
    }
    TFM_ANAGRAFICA::exitEdit(w);
}

// Hours that OreOK refuses are cleared and the cursor is put back in the same field. Here the
// limit is a flat 12, unlike the absences, which are measured against the hours of their weekday.
void TFM_GESMEC::Uscita_campo(QWidget *w)
{
    for (size_t i = 0; i < m_giorni.size(); ++i)
        if (w == m_giorni[i] && !OreOK({}, 12, Stringa_in_numero(m_giorni[i]->text()))) {
            m_giorni[i]->clear();
            m_giorni[i]->setFocus(Qt::OtherFocusReason);
        }
}

// While a grid has the focus the navigation, save and delete buttons are
// hidden and the status tells how to leave it.
void TFM_GESMEC::Fuoco(QWidget *ora)
{
    // No focus at all, or focus in another window such as a message, leaves buttons and status as
    // they are.
    if (!ora || ora->window() != this)
        return;
    ui::WorkGrid *g = nullptr;
    // An open cell editor is a child of the grid, so it counts as the grid having the focus.
    for (ui::WorkGrid *x : {DBG_PER, DBG_ORE})
        if (ora == x || x->isAncestorOf(ora))
            g = x;
    // Only a crossing between fields and grids goes further; moving from field to field would
    // otherwise rewrite the status each time.
    if (bool(g) == m_in_griglia)
        return;
    m_in_griglia = bool(g);
    if (g) {
        const QString stato = g == DBG_PER ? QStringLiteral(" F9 per Uscire dai Permessi")
                                           : QStringLiteral(" F9 per Uscire dalle Presenze");
        SB_INFO->setSimpleText(stato);
        for (QWidget *b : {static_cast<QWidget *>(TB_NEXT), static_cast<QWidget *>(TB_PREV),
                           static_cast<QWidget *>(TB_CONF), static_cast<QWidget *>(TB_DEL)})
            b->setVisible(false);
        return;
    }
    // A loaded record that cannot be saved gets the locked message back, not the text for editing.
    if (Record_caricato && !Abilita_salvataggio)
        Mostra_stato(Descrizione().bloccato);
    else
        Mostra_stato(Testo_stato(Record_caricato ? QStringLiteral(" Modifica") : QStringLiteral(" Inserimento")));
    Mostra_pulsante(TB_NEXT, true);
    Mostra_pulsante(TB_PREV, true);
    // The buttons return according to the record's state, not all together: a new mechanic has no
    // delete button, and a locked one no save button.
    Mostra_pulsante(TB_CONF, Abilita_salvataggio);
    Mostra_pulsante(TB_DEL, Record_caricato && Abilita_eliminazione);
}

bool TFM_GESMEC::Tasto(QWidget *w, QKeyEvent *e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    // Inside a grid the function keys listed are swallowed, so the form's own actions cannot start
    // from there; the other keys go on to the grid.
    if (w == DBG_PER || w == DBG_ORE) {
        switch (e->key()) {
        case Qt::Key_F9:
            // With a cell editor open the key is still consumed but the focus stays, so a value
            // half typed is not abandoned.
            if (!static_cast<ui::WorkGrid *>(w)->editorOpen())
                Primo_campo()->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_F3:
        case Qt::Key_F4:
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_F8:
        case Qt::Key_F10:
            return true;
        default:
            return false;
        }
    }
    // Opens the gate read by exitEdit, without consuming the key. F8 and F9 do not open it, so a
    // field left through them is not checked on exit.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == 0)
        m_con_invio = true;
    if (e->key() == Qt::Key_F8) {
        DBG_ORE->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (e->key() == Qt::Key_F9) {
        DBG_PER->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool TFM_GESMEC::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    // Needed although Uscita_campo makes the same test, because a field left with the mouse, Tab
    // or a function key was not checked. Here the day's name is passed as well and the value is
    // kept for correction.
    for (size_t i = 0; i < m_giorni.size(); ++i)
        if (!OreOK(QString::fromLatin1(kGiorni[i]), 12, Stringa_in_numero(m_giorni[i]->text()))) {
            m_giorni[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    if (nuovo) {
        // Refreshed first so that mechanics added from other stations are counted. With 98 records
        // the 99th is accepted, with 99 a new one is refused; changes to existing mechanics are
        // not limited.
        Archivio().Refresh();
        if (Archivio().RecCount() >= kMassimo_meccanici) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRaggiunto il numero massimo di 99 meccanici.\n\n"
                                            "Impossibile inserire un nuovo meccanico."));
            return false;
        }
    }
    return true;
}

// Takes both locks before anything is written, since the days follow the mechanic's record in the
// same save. A false result gives the save up and puts the cursor on the first field.
bool TFM_GESMEC::Prima_della_scrittura(bool)
{
    Mostra_stato(QStringLiteral(" Verifica Lock in corso. Attendere ..."));
    // MECPRE before PERMESSI, the order of every writer of both tables.
    if (!Blocca_tabella(*Tabella_laterale(QStringLiteral("MECPRE"))) ||
        !Blocca_tabella(*Tabella_laterale(QStringLiteral("PERMESSI")))) {
        Primo_campo()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Mostra_stato(QStringLiteral(" Aggiornamento in corso. Attendere ..."));
    return true;
}

// One work copy written back day by day, the removed rows included: a row
// marked, removed, without a valid date or without hours deletes its stored
// day (a stored mechanic's only); any other writes its day over its stored
// record or into a new one.
bool TFM_GESMEC::Scrivi_copia(Tabella &lavoro, bool presenze, bool nuovo)
{
    // Dereferenced below without a test: the caller, Dopo_la_scrittura, has already made sure that
    // the journal exists.
    Registrazione *reg = Registrazione_scheda();
    Tabella &reale = *Tabella_laterale(presenze ? QStringLiteral("MECPRE") : QStringLiteral("PERMESSI"));
    const int codice = int(Record_corrente);
    // The grid's setting for deleted rows is remembered and put back at the end and in the catch,
    // otherwise removed days would show up again.
    const bool nascosti = lavoro.DeletedHidden();
    try {
        lavoro.Commit();
        // Deleted rows must be visible to the loop: they are the ones that tell which stored days
        // to remove.
        lavoro.SetDeleted(false);
        const int ordine = lavoro.IndexOrd();
        // Rows are visited by record number, from 1 to the count, with no index active, so writing
        // PUNTA cannot change which row comes next.
        lavoro.SetOrder(0);
        const uint32_t righe = lavoro.RecCount();
        for (uint32_t n = 1; n <= righe; ++n) {
            lavoro.Go(n);
            // A new mechanic starts from 0 even if a row carries a number, so it cannot write over
            // another mechanic's stored day. The max comes before the cast because -1 as unsigned
            // would be 4294967295, a record number.
            const uint32_t punta = nuovo ? 0 : uint32_t(std::max(0, lavoro.GetInteger("PUNTA")));
            const bool via = lavoro.IsDeleted() || lavoro.GetInteger("ELIMINATO") == 1 ||
                             !dataValidaMeccanici(lavoro.GetDateString(presenze ? "DATA" : "DATAPER"));
            const QDate giorno = lavoro.GetDate(presenze ? "DATA" : "DATAPER");
            // A row to be removed is passed with zero hours and minutes, which is how the write
            // functions are told to delete. With PUNTA 57 that concerns record 57; with PUNTA 0
            // there is no stored day to remove.
            const uint32_t scritto =
                presenze ? Scrivi_presenza(*reg, reale, punta, codice, giorno, via ? 0 : lavoro.GetInteger("ORE"),
                                           via ? 0 : lavoro.GetInteger("MINUTI"))
                         : Scrivi_permesso(*reg, reale, punta, codice, giorno, via ? 0 : lavoro.GetDouble("ORE"));
            // A different, non-zero number means the day went into a new record. Keeping it in
            // PUNTA makes a second save write over that record instead of adding the day again.
            if (scritto != 0 && scritto != punta) {
                lavoro.Go(n);
                lavoro.Replace("PUNTA", R_LONG, double(scritto));
                lavoro.Commit();
            }
        }
        lavoro.SetOrder(ordine);
        lavoro.SetDeleted(nascosti);
    } catch (const TableError &e) {
        lavoro.SetDeleted(nascosti);
        // The engine's words, before the skeleton's "Riprovare".
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di scrittura nella tabella ") +
                         (presenze ? QStringLiteral("MECPRE") : QStringLiteral("PERMESSI")) + QStringLiteral(".\n\n") +
                         QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Journalled in the save's bracket: the mechanic and its rows go together
// or not at all.
bool TFM_GESMEC::Dopo_la_scrittura(bool nuovo)
{
    // Without the journal no day is written, and the false result reports the save as failed.
    if (!Registrazione_scheda())
        return false;
    Mostra_stato(QStringLiteral(" Aggiornamento Permessi in corso. Attendere ..."));
    // A failure on the absences skips the attendances, and the false result is passed up.
    if (!Scrivi_copia(*m_per, false, nuovo))
        return false;
    Mostra_stato(QStringLiteral(" Aggiornamento Presenze in corso. Attendere ..."));
    return Scrivi_copia(*m_pre, true, nuovo);
}

// Releases both shared tables. Eliminazione_ammessa also calls it when it obtains only part of its
// locks.
void TFM_GESMEC::Fine_scrittura()
{
    for (const char *n : {"PERMESSI", "MECPRE"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)))
            t->Unlock(0);
}

// The locks are taken at the moment of permission, so no other station can add days between this
// check and the removal in Dopo_eliminazione.
bool TFM_GESMEC::Eliminazione_ammessa()
{
    Mostra_stato(QStringLiteral(" Verifica Lock in corso. Attendere ..."));
    // MECPRE before PERMESSI, the order of every writer of both tables.
    if (!Blocca_tabella(*Tabella_laterale(QStringLiteral("MECPRE"))) ||
        !Blocca_tabella(*Tabella_laterale(QStringLiteral("PERMESSI")))) {
        // MECPRE may already be locked when PERMESSI is refused, so both are released before
        // giving up.
        Fine_scrittura();
        Primo_campo()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Mostra_stato(QStringLiteral(" Eliminazione in corso ..."));
    return true;
}

// Removes the mechanic's days from both tables, found with the same seek and loop as in Riempi. An
// error on the first table is reported and the second is still tried, but the result stays false.
bool TFM_GESMEC::Dopo_eliminazione()
{
    bool ok = true;
    auto cancella = [this, &ok](Tabella &t, const char *campo) {
        try {
            t.Refresh();
            t.SetOrder(1);
            t.SetSoftSeek(true);
            t.Seek(Numero_con_spazi(Record_corrente, kLarghezza_codice_meccanico));
            t.SetSoftSeek(false);
            while (!t.Eof() && uint32_t(t.GetLong(campo)) == Record_corrente) {
                // The journal has to see the record before Delete changes it, or it could not keep
                // the earlier state.
                if (Registrazione *reg = Registrazione_scheda())
                    reg->Prima_di_modificare(t);
                t.Delete();
                t.Commit();
                t.Skip(1);
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            ok = false;
        }
    };
    Mostra_stato(QStringLiteral(" Eliminazione Permessi in corso ..."));
    cancella(*Tabella_laterale(QStringLiteral("PERMESSI")), "MECCANICO");
    Mostra_stato(QStringLiteral(" Eliminazione Presenze in corso ..."));
    cancella(*Tabella_laterale(QStringLiteral("MECPRE")), "CODICE");
    return ok;
}

} // namespace vorn
