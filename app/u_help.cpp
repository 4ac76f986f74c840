/*
 * Keeps one free-text note per window in HELP.DBF and edits it in a form that stays on top.
 * Apri_note_aiuto turns a window into a key and a heading and shows the form; formShow opens the
 * table, creating it first when no folder has it, and Carica_nota then finds the record and fills
 * the memo. Salva writes the memo back, appending a record when none was found. Loading and saving
 * share m_record, m_caricata and m_sola_lettura, so a note has to be loaded before it is saved.
 */
#include "app/u_help.h"

#include "app/u_menu.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/side_bar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vorn {

TFM_HELP *FM_HELP = nullptr;

namespace {
// Width of the NOME field, which Crea_help declares with the same 30 characters; the two have to
// agree, because lookups pad to this width.
constexpr int kLungNomeHelp = 30;

// Pads a name with spaces to the full width of the indexed field and cuts anything longer.
// FM_MENU_VORN has 12 characters and gets 18 spaces.
QString Chiave_nome(const QString &nome)
{
    return nome.leftJustified(kLungNomeHelp, QLatin1Char(' '), true);
}

std::filesystem::path In_cartella(const QString &cartella, const char *file)
{
    return std::filesystem::path(QDir(cartella).filePath(QLatin1String(file)).toStdString());
}

// Builds an empty table only; the index is left to formShow, which makes it once the new table is
// open.
bool Crea_help(const QString &cartella)
{
    try {
        Table t;
        t.CreateNew(In_cartella(cartella, "HELP.DBF"));
        t.CreateField(QStringLiteral("NOME"), 'C', 30);
        t.CreateField(QStringLiteral("INFO"), 'C', 100);
        t.CreateField(QStringLiteral("NOTE"), 'M', 10);
        t.CreateExec();
    } catch (const TableError &e) {
        // These kinds get no message of their own here, since formShow reports every failed
        // creation in general terms; other kinds are shown in detail first.
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        return false;
    }
    return true;
}
} // namespace

TFM_HELP::TFM_HELP(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_HELP")), HELP(new Tabella(QStringLiteral("HELP")))
{
    setWindowTitle(QStringLiteral(" Help Note"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    auto *hb = new QHBoxLayout(bar);
    auto *testa = new QLabel(bar);
    testa->setObjectName(QStringLiteral("PN_INTESTA"));
    hb->addWidget(testa, 1);
    auto pulsante = [bar, hb](const char *nome, const char *testo) {
        auto *b = new QPushButton(QString::fromUtf8(testo), bar);
        b->setObjectName(QLatin1String(nome));
        hb->addWidget(b);
        return b;
    };
    auto *salva = pulsante("JCB_SALVA", "Salva e continua");
    auto *salvaesce = pulsante("JCB_SALVAESCE", "Salva ed esce");
    auto *esce = pulsante("JCB_ESCE", "Uscita");
    v->addWidget(bar);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MZ_NOTE"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(m_memo, 1);
    connect(salva, &QPushButton::clicked, this, [this] { JCB_SALVAClick(); });
    connect(salvaesce, &QPushButton::clicked, this, [this] { JCB_SALVAESCEClick(); });
    connect(esce, &QPushButton::clicked, this, [this] { close(); });
    // Ritorno is a QPointer, so it reads as null if the window the note was opened from has been
    // destroyed meanwhile.
    onClose([this] {
        HELP->Close();
        if (Ritorno)
            Ritorno->activateWindow();
    });
}

// The close handler uses HELP and Ritorno, members that no longer exist when the base destructor
// runs, so closing is finished here.
TFM_HELP::~TFM_HELP()
{
    finishClose();
}

bool TFM_HELP::formShow()
{
    ui::BusyCursor normale(Qt::ArrowCursor);
    QString cartella = Cerca_cartella_file(QStringLiteral("HELP.DBF"));
    if (cartella.isEmpty()) {
        cartella = Sessione_corrente().Area_dati;
        if (!Crea_help(cartella)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare il fiile HELP. Fine Lavoro."));
            return false;
        }
        // This first open names no index, because HELP.NTX is only built below. The table is then
        // closed, and the open further down serves new and existing tables alike.
        if (!Apri_file_tabella(*HELP, true, QStringLiteral("HELP.DBF"), {}, cartella, true))
            return false;
        try {
            HELP->Index(In_cartella(cartella, "HELP.NTX"), QStringLiteral("NOME"));
        } catch (const TableError &e) {
            Mostra_messaggio(QString::fromUtf8(e.what()));
            HELP->Close();
            return false;
        }
        HELP->Close();
    }
    if (!Apri_file_tabella(*HELP, false, QStringLiteral("HELP.DBF"), QStringLiteral("HELP.NTX"), cartella, true))
        return false;
    if (FM_MENU && parentWidget() == FM_MENU) {
        if (QWidget *lato = FM_MENU->Barra()) {
            // Places the form beside the side bar and above the status bar. With a menu 800 high,
            // a status bar of 20 and a side bar of 600, the top is 800 - 20 - 600 - 8 = 172 and
            // the height 592.
            const int alto =
                FM_MENU->height() - (FM_MENU->statusBar() ? FM_MENU->statusBar()->height() : 0) - lato->height() - 8;
            setGeometry(lato->width() + 20, alto, width(), lato->height() - 8);
        }
    }
    return true;
}

// Resets all state before looking for the record, because the same form can be reloaded for
// another window. Chiave, Intestazione and Ritorno must be set beforehand. A name without a record
// leaves an empty, editable memo with m_caricata false, which tells Salva to append.
void TFM_HELP::Carica_nota()
{
    Chiave = Chiave.trimmed().toUpper();
    m_nome = Chiave.left(kLungNomeHelp).trimmed();
    m_caricata = false;
    m_record = 0;
    m_sola_lettura = false;
    m_caricato.clear();
    m_chiudi = true;
    findChild<QLabel *>(QStringLiteral("PN_INTESTA"))->setText(QLatin1Char(' ') + Intestazione);
    m_memo->clear();
    if (HELP->IsOpen()) {
        try {
            // Releases the lock left from the note shown before, which would otherwise stay held
            // while another one is edited.
            HELP->Unlock(0);
            HELP->Refresh();
            HELP->SetOrder(1);
            if (HELP->Seek(Chiave_nome(m_nome)) && HELP->GetTrimString("NOME") == m_nome) {
                // The loaded text is kept as the baseline that Escape compares the memo with.
                m_caricato = HELP->GetMemo("NOTE");
                m_memo->setPlainText(m_caricato);
                m_record = HELP->RecNo();
                m_caricata = true;
                // The lock is tried only when nobody holds one, and it stays held while the note
                // is on screen. If it can't be had, the note is shown read-only and both save
                // buttons are hidden.
                m_sola_lettura = HELP->LockedByAnyone() || !HELP->Rlock();
            }
        } catch (const TableError &e) {
            Mostra_messaggio(QString::fromUtf8(e.what()));
            m_sola_lettura = true;
        }
    }
    findChild<QWidget *>(QStringLiteral("JCB_SALVA"))->setVisible(!m_sola_lettura);
    findChild<QWidget *>(QStringLiteral("JCB_SALVAESCE"))->setVisible(!m_sola_lettura);
    m_memo->setReadOnly(m_sola_lettura);
}

// Each early return leaves the form open with the typed text still in the memo; only a completed
// write reaches the closing step.
void TFM_HELP::Salva()
{
    if (!HELP->IsOpen() || m_sola_lettura)
        return;
    try {
        HELP->Refresh();
        bool nuova = false;
        if (!m_caricata) {
            HELP->Unlock(0);
            HELP->SetOrder(1);
            // Looks again, since another user may have added a note for this window after
            // Carica_nota found none. The new text is then refused rather than written over
            // theirs.
            if (HELP->Seek(Chiave_nome(m_nome)) && HELP->GetTrimString("NOME") == m_nome) {
                Mostra_messaggio(QString::fromUtf8("ATTENZIONE !\n\nUn'altro Utente ha già inserito note per questo "
                                                   "programma.\n\nNon è possibile confermare le nuove note."));
                return;
            }
            try {
                HELP->AppendBlank();
                HELP->Commit();
                // Remembered so that the write below, and later saves from the same form, go to
                // this record.
                m_record = HELP->RecNo();
            } catch (const TableError &e) {
                if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                    Mostra_errore_tabella(e);
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE !\n\nImpossibile inserire nuove Note.\n\nRiprovare o contattare l'assistenza."));
                HELP->Unlock(0);
                m_record = 0;
                return;
            }
            nuova = true;
        }
        HELP->Go(m_record);
        // The name is written only to a record just appended; an existing one was found by that
        // name.
        if (nuova)
            HELP->ReplaceString("NOME", m_nome);
        HELP->ReplaceString("INFO", Intestazione.left(100).trimmed());
        m_caricato = m_memo->toPlainText();
        HELP->ReplaceMemo("NOTE", m_caricato);
        HELP->Commit();
    } catch (const TableError &e) {
        Mostra_messaggio(QString::fromUtf8(e.what()));
        return;
    }
    if (m_chiudi) {
        HELP->Unlock(0);
        close();
    }
}

// Closing comes from m_chiudi, which is true except while JCB_SALVAClick is running.
void TFM_HELP::JCB_SALVAESCEClick()
{
    Salva();
}

void TFM_HELP::JCB_SALVAClick()
{
    m_chiudi = false;
    Salva();
    m_chiudi = true;
    // Once a record exists, the next save must update it. Without this, Salva would search again,
    // find the user's own note and refuse it as someone else's.
    if (m_record != 0)
        m_caricata = true;
}

bool TFM_HELP::inputKeyDown(QWidget *, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Leading and trailing blanks don't count as a change. With changed text, any answer but 6
        // keeps the form open.
        if (m_memo->toPlainText().trimmed() != m_caricato.trimmed() &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl testo risulta modificato.\n\nSi vuole uscire senza "
                                           "salvare le Note ?"),
                            QStringLiteral(" Note "), 292) != 6)
            return true;
        close();
        return true;
    case Qt::Key_F10:
    // F10 and F4 are reported as handled and do nothing here.
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

void Apri_note_aiuto(QWidget *attiva)
{
    // A window without an object name has no key to file a note under, and the help form gets no
    // note about itself.
    if (!attiva || attiva == FM_HELP || attiva->objectName().isEmpty())
        return;
    QString chiave = attiva->objectName();
    QString testa = attiva->windowTitle();
    // The menu is filed under a fixed key and heading instead of its own object name and caption.
    if (attiva == FM_MENU) {
        chiave = QStringLiteral("FM_MENU_VORN");
        testa = QStringLiteral("Quadra : MENU");
    }
    TFM_HELP *f = ui::openUncounted(FM_HELP, FM_MENU);
    f->show();
    // Showing the form runs code that can end with it gone, so f is used further only while
    // FM_HELP is still set.
    if (!FM_HELP)
        return;
    f->Chiave = chiave;
    f->Intestazione = testa;
    f->Ritorno = attiva;
    f->Carica_nota();
}

} // namespace vorn
