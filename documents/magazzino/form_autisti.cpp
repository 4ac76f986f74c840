/*
 * Runs the header and the line grid of a form that ties documents to a driver, leaving the
 * driver's storage and the extra keys to virtual methods. Prepara_griglia has to come first: it
 * stores the grid, the work copy and the field names that the row methods use, and hooks the
 * editor and the page change. From then on the editor hook drives m_finita, and Tasto_righe reads
 * it to decide whether a grid command may act. Each grid key passes through Tasto_righe, which
 * either consumes it with true or lets it go on with false.
 */
#include "documents/magazzino/form_autisti.h"

#include "documents/magazzino/documenti_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_base.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vorn {

namespace {

const QColor Blu_marina(0, 0, 128);

} // namespace

Form_autisti::Form_autisti(QWidget *owner, const QString &nome, const QString &titolo, const QString &ripristino)
    : DocumentForm(owner, nome, titolo), m_ripristino(ripristino)
{
}

// Empty until Prepara_griglia has set the work copy.
QString Form_autisti::Chiavi() const
{
    return m_righe ? Chiavi_documenti_autista(*m_righe, m_numero, m_data) : QString();
}

// The pointers are kept, not the contents: documento, its buffer and the numero and data strings
// must all outlive the form's use of them, which string literals do.
void Form_autisti::Prepara_griglia(ui::WorkGrid *griglia, Documento_base &documento, const char *numero,
                                   const char *data)
{
    m_griglia = griglia;
    m_documento = &documento;
    m_righe = &documento.Buffer();
    m_numero = numero;
    m_data = data;
    griglia->markField = QStringLiteral("ELIMINATO");
    griglia->currentRowColor = QColor(ui::kColorMoneyGreen);
    griglia->setBandStyle(QColor(ui::kColorMoneyGreen), Qt::black, false);
    griglia->onEditorKey = [griglia](QChar &tasto) { return Filtro_tasti_decimali(griglia, tasto); };
    // Opening an editor clears the flag and closing it sets the flag again, whether or not the
    // cell changed.
    griglia->onEditorState = [this](bool aperto) { m_finita = !aperto; };
    // The handler already installed is captured by value and runs first. A second call of
    // Prepara_griglia would chain the hook again and run Pagina_cambiata twice for each change.
    PC_DOCUMENTO->onChanged = [this, prima = PC_DOCUMENTO->onChanged](QWidget *p) {
        if (prima)
            prima(p);
        Pagina_cambiata(p == TS_CORPO);
    };
}

// A name equal to the driver in hand ends here without touching AUTISTI. An empty name goes
// directly to the list.
bool Form_autisti::Cerca_autista()
{
    const QString nome = ED_NOME_AUTIS->text().trimmed().toUpper();
    if (!nome.isEmpty() && Autista_tenuto(nome))
        return false;
    Tabella &a = m_documento->Tabella_di(QStringLiteral("AUTISTI"));
    a.Refresh();
    a.SetOrder(1);
    // The key is padded or cut to 30 characters for the search, then the record's name is compared
    // with the whole typed name. A deleted record or one without SIGLA_AUTI counts as not found,
    // and the list opens.
    if (!nome.isEmpty() && a.Seek(nome.leftJustified(30, u' ', true)) && !a.IsDeleted() &&
        a.GetTrimString("NOME_AUTIS").toUpper() == nome && !a.GetTrimString("SIGLA_AUTI").isEmpty())
        Scegli_autista(a.RecNo());
    else
        BTR_AUTISTAClick();
    return true;
}

void Form_autisti::Uscita_campo(QWidget *w)
{
    if (w == ED_NOME_AUTIS)
        Cerca_autista();
    else if (w == ME_DATA)
        Data_completata(ME_DATA);
}

bool Form_autisti::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier)
        for (QWidget *campo : m_ritorno)
            if (Salta_campo(w, campo, ED_NOME_AUTIS, nullptr))
                return true;
    return DocumentForm::inputKeyDown(w, e);
}

bool Form_autisti::Puo_entrare_corpo()
{
    // The text of the field is compared, not just the presence of a driver, so a name changed but
    // not yet looked up also keeps the lines page closed.
    if (!Autista_tenuto(ED_NOME_AUTIS->text().trimmed().toUpper())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare prima l'Autista"));
        ED_NOME_AUTIS->setFocus();
        return false;
    }
    return true;
}

// Rows marked in ELIMINATO are still records and count as present.
bool Form_autisti::Righe_presenti()
{
    return m_documento && m_documento->Aperto() && m_righe->RecCount() > 0;
}

// A wrong date leaves the row untouched, while an empty text writes a null date. A row number
// outside 1..RecCount writes nothing but still answers true.
bool Form_autisti::Data_cella(uint32_t riga, QString &testo)
{
    QDate data;
    if (!Data_documento_digitata(testo, data))
        return false;
    Tabella &b = *m_righe;
    if (riga >= 1 && riga <= b.RecCount()) {
        b.Go(riga);
        b.ReplaceDate(m_data, data);
        b.Commit();
    }
    return true;
}

void Form_autisti::Maiuscole(QLineEdit *e)
{
    // textEdited comes from the user's typing and not from setText, so the change made here does
    // not call the handler again. setText sends the caret to the end, hence the position saved and
    // put back.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int c = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(c);
        }
    });
}

bool Form_autisti::Data_completata(ui::DateEdit *data)
{
    // An empty field also answers false, but without a message and without taking the focus back.
    if (data->isEmptyDate())
        return false;
    const QString testo = Completa_data(data->dateText());
    if (!Controllo_data(testo, true, false)) {
        data->setDate({});
        data->setFocus();
        return false;
    }
    data->setDateText(testo);
    return true;
}

void Form_autisti::Azzera_griglia()
{
    m_finita = true;
    // The form can be cleared before Prepara_griglia has given it a grid.
    if (m_griglia)
        m_griglia->setBandStyle(QColor(ui::kColorMoneyGreen), Qt::black, false);
}

void Form_autisti::Pagina_cambiata(bool corpo)
{
    if (corpo)
        m_griglia->setBandStyle(Blu_marina, Qt::white, true);
    else
        m_griglia->setBandStyle(QColor(ui::kColorMoneyGreen), Qt::black, false);
}

bool Form_autisti::Comando_dopo_modifica(int tasto, Qt::KeyboardModifiers mod) const
{
    return mod == Qt::NoModifier && (tasto == Qt::Key_Space || tasto == Qt::Key_F9);
}

// The tests go from the most general to the most specific: Esc, commands that wait for the flag,
// Insert, Del, Enter on an empty cell, then the derived form's keys and the common ones.
bool Form_autisti::Tasto_righe(QKeyEvent *e)
{
    // The keypad bit is dropped here, so Del on the keypad counts as plain Del. The Ctrl+0 test
    // below needs that bit and reads the event's own modifiers.
    const Qt::KeyboardModifiers mod =
        e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    const int tasto = e->key();
    ui::WorkGrid *g = m_griglia;
    if (!g || !m_righe)
        return false;
    // With an editor open Esc is passed on, so that the editor can still receive it; otherwise it
    // is consumed here.
    if (tasto == Qt::Key_Escape) {
        m_finita = true;
        return !g->editorOpen();
    }
    if (Comando_dopo_modifica(tasto, mod) && !m_finita)
        return true;
    const bool inserisci = mod == Qt::ControlModifier &&
                           (tasto == Qt::Key_Insert || (tasto == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier)));
    if (tasto == Qt::Key_Insert && !inserisci)
        return true;
    if (inserisci && !Inserisce_righe())
        return true;
    if (tasto == Qt::Key_Delete && !g->editorOpen()) {
        Tabella &b = *m_righe;
        const uint32_t r = g->rowCount() > 0 ? g->currentRecNo() : 0;
        // No row, or a row not yet in the work copy, consumes Del without effect, as does a
        // refusal by Puo_marcare.
        if (r == 0 || r > b.RecCount() || !Puo_marcare(r, mod))
            return true;
        b.Go(r);
        // A marked row whose document was typed again elsewhere stays marked.
        const QString tipo = Tipo_documento_autista(b.GetTrimString("TIPODOC"));
        // Plain Del on a marked row would restore it. If invoice 120 is marked and then typed
        // again in another row, Chiavi already holds its key and the restore is refused. The
        // marked row cannot match itself, since Chiavi leaves marked rows out. Kind L and rows
        // without a number have no key to compare.
        if (mod == Qt::NoModifier && b.GetLong("ELIMINATO") == 1 && tipo != u"L" && b.GetLong(m_numero) > 0 &&
            Chiavi().contains(Chiave_documento_autista(tipo, int(b.GetLong(m_numero)), b.GetDate(m_data),
                                                       int(b.GetLong("CODCAUSA"))))) {
            Mostra_messaggio(m_ripristino);
            return true;
        }
        // The marking itself is left to the grid.
        return false;
    }
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && mod == Qt::NoModifier && !g->editorOpen() &&
        g->rowCount() > 0) {
        // An empty kind, or no number on a row that is not a free entry: the
        // cell's check runs at once (the kind F, the document's list), then
        // Enter moves on.
        Tabella &b = *m_righe;
        const uint32_t r = g->currentRecNo();
        const int colonna = g->currentIndex().column();
        if (r >= 1 && r <= b.RecCount()) {
            b.Go(r);
            const QString tipo = b.GetTrimString("TIPODOC").toUpper();
            // The grid names its columns as its own object name followed by the field, so the same
            // test serves both forms.
            const bool vuota =
                (colonna == g->columnByName(g->objectName() + QStringLiteral("TIPODOC")) && tipo.isEmpty()) ||
                (colonna == g->columnByName(g->objectName() + QString::fromLatin1(m_numero)) &&
                 b.GetLong(m_numero) < 1 && tipo != u"L");
            if (vuota) {
                // A failed check keeps the cell where it is; Enter is consumed in both cases.
                if (g->checkEmptyCell())
                    g->advance();
                return true;
            }
        }
    }
    if (Tasto_griglia(e))
        return true;
    return Tasti_fine_righe(e);
}

} // namespace vorn
