/*
 * Lets an administrator choose which menu entries are switched off for each user of UTENTIMA.
 * Azzera_variabili builds a tree from the program's menu table and locks it until Seleziona_utente
 * loads a user's four stored lists as ticks. A ticked row means the entry is in those lists, so
 * enabling everything clears the ticks. Salva turns the ticks back into lists, writes them to the
 * current record, can repeat them on a second user, and then resets the form. The table stays open
 * from formShow to the close handler, and its current record is the user being edited.
 */
#include "app/u_utenti.h"

#include "app/avvio.h"
#include "app/menu_voci.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_UTENTI *FM_UTENTI = nullptr;

namespace {
// C_OGGETTO is the hidden column with the upper-case entry name. That name, not the caption on
// view, is what gets stored and searched.
enum { C_ABILITA, C_NOME, C_OGGETTO };
// The position in this array ties a field to its list: liste[i] is written to kCampi[i].
const char *const kCampi[4] = {"ATTIVA", "ATTIVAA", "ATTIVAB", "ATTIVAC"};
} // namespace

// Packs the names into four strings of at most 1000 characters, each name going into the first
// list with room. Names A1 and B2 give "|A1|B2|" in the first list and "|" in the others. The bars
// on both sides let a search for "|B2|" match whole names only.
void Distribuisci_voci(const QStringList &nomi, QString (&liste)[4])
{
    for (QString &l : liste)
        l = QStringLiteral("|");
    for (const QString &n : nomi)
        for (QString &l : liste)
            if (l.size() + n.size() + 1 <= 1000) {
                // The test counts the closing bar. With 990 characters used, a name of 9 fits
                // exactly (990 + 9 + 1 = 1000); with 991 it goes to the next list. A shorter name
                // may still land in the earlier one afterwards.
                l += n + QLatin1Char('|');
                break;
            }
}

TFM_UTENTI::TFM_UTENTI(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_UTENTI"))
{
    m_utenti = new Tabella(QStringLiteral("UTENTIMA"));
    setWindowTitle(QStringLiteral("Gestione Utenti"));
    setStayOnTop(true);
    auto *l = new QVBoxLayout(this);
    auto *tb = new QWidget(this);
    auto *tbl = new QHBoxLayout(tb);
    tbl->setContentsMargins(0, 0, 0, 0);
    struct B
    {
        const char *nome, *cap;
    };
    // The first string is the object name by which the buttons are looked up later with findChild.
    // Renaming one here means changing those lookups too, or they return null.
    const B bottoni[] = {{"TB_EXIT", " Uscita"},
                         {"TB_CONF", " Salva"},
                         {"TB_ABILITA", " Abilitazione completa"},
                         {"TB_DISABILITA", " Disabilitazione completa"},
                         {"TB_UTENTE", " Seleziona utente"},
                         {"TB_COPIA", " Copia impostazioni utente"}};
    for (const B &b : bottoni)
        tbl->addWidget(new ui::ToolButton(QString::fromUtf8(b.cap), tb, QLatin1String(b.nome)));
    tbl->addStretch();
    l->addWidget(tb);
    auto *banda = new QLabel(QStringLiteral("Attiva - Disattiva Menu"), this);
    banda->setObjectName(QStringLiteral("TV_MENUBanda"));
    banda->setAlignment(Qt::AlignCenter);
    banda->setFrameShape(QFrame::StyledPanel);
    l->addWidget(banda);
    TV_MENU = new QTreeWidget(this);
    TV_MENU->setObjectName(QStringLiteral("TV_MENU"));
    TV_MENU->setHeaderLabels({QStringLiteral("Abilita"), QStringLiteral("Utente"), QString()});
    TV_MENU->setColumnHidden(C_OGGETTO, true);
    TV_MENU->setColumnWidth(C_ABILITA, 70);
    l->addWidget(TV_MENU, 1);
    l->addWidget(new ui::StatusBar(this));
    auto btn = [this](const char *n) { return findChild<QToolButton *>(QLatin1String(n)); };
    btn("TB_CONF")->setToolTip(QStringLiteral("Conferma dati"));
    connect(btn("TB_EXIT"), &QToolButton::clicked, this, &QWidget::close);
    connect(btn("TB_CONF"), &QToolButton::clicked, this, [this] { Salva(false); });
    connect(btn("TB_COPIA"), &QToolButton::clicked, this, [this] { Salva(true); });
    // The argument of Abilita_tutto is whether to tick the rows, and a tick switches an entry off;
    // hence false for the enabling button.
    connect(btn("TB_ABILITA"), &QToolButton::clicked, this, [this] { Abilita_tutto(false); });
    connect(btn("TB_DISABILITA"), &QToolButton::clicked, this, [this] { Abilita_tutto(true); });
    connect(btn("TB_UTENTE"), &QToolButton::clicked, this, [this] { Seleziona_utente(); });
    // The error is caught here so that a failed close of the table is shown to the user and does
    // not escape into the event loop.
    onClose([this] {
        try {
            Chiudi_tabella_utenti(*m_utenti);
        } catch (const TableError &e) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
        }
    });
    resize(560, 620);
}

TFM_UTENTI::~TFM_UTENTI()
{
    // The close handler set in the constructor uses m_utenti, so the table may be deleted only
    // after finishClose.
    finishClose();
    delete m_utenti;
}

bool TFM_UTENTI::formShow()
{
    // The password has to be set before the file is opened. If opening fails, the method returns
    // false without building the tree.
    m_utenti->Imposta_password(Password_tabella_utenti());
    if (!Apri_file_tabella(*m_utenti, true, QStringLiteral("UTENTIMA.DBF"), {}, Sessione_corrente().Cartella_programma,
                           true))
        return false;
    Azzera_variabili();
    return true;
}

// Returns the form to the state with no user chosen: editing buttons hidden, tree rebuilt with no
// ticks and disabled. It serves the first showing, a cancelled choice and the end of a save.
void TFM_UTENTI::Azzera_variabili()
{
    statusBar()->setSimpleText(QStringLiteral(" Selezionare l'utente"));
    for (const char *n : {"TB_CONF", "TB_COPIA", "TB_ABILITA", "TB_DISABILITA"})
        findChild<QToolButton *>(QLatin1String(n))->hide();
    findChild<QToolButton *>(QStringLiteral("TB_UTENTE"))->show();
    m_selezionato = false;
    TV_MENU->clear();
    // Holds the open menus from the top level down to the current one, so its last element is the
    // parent of the next row.
    std::vector<QTreeWidgetItem *> pila;
    bool escluso = false;
    QFont grassetto = TV_MENU->font();
    grassetto.setBold(true);
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        const QString nome = QString::fromUtf16(v.nome).toUpper();
        // Decided on top-level rows only and kept until the next one, so all entries beneath an
        // excluded menu are skipped with it.
        if (v.livello == 0)
            escluso =
                nome == QLatin1String("VARIE") || nome == QLatin1String("ADMIN") || nome == QLatin1String("CIRCA");
        if (escluso)
            continue;
        // Separators are rows too ("-"); menus are painted in upper case.
        QString cap = QString::fromUtf16(v.caption);
        if (const auto e = cap.indexOf(QLatin1Char('&')); v.livello == 0 && e >= 0)
            cap.remove(e, 1);
        if (v.tipo == Voce_menu::Menu)
            cap = cap.toUpper();
        // Cutting the stack to the row's level drops menus that have ended. After a top menu and a
        // submenu it holds two items; a following row of level 1 cuts it to one and hangs under
        // the top menu, and a row of level 0 empties it. This relies on the table listing each
        // menu before its own entries.
        pila.resize(size_t(v.livello));
        auto *n = v.livello == 0 ? new QTreeWidgetItem(TV_MENU) : new QTreeWidgetItem(pila.back());
        n->setCheckState(C_ABILITA, Qt::Unchecked);
        n->setText(C_NOME, cap);
        n->setText(C_OGGETTO, nome);
        if (v.tipo == Voce_menu::Menu) {
            n->setFont(C_NOME, grassetto);
            n->setForeground(C_NOME, v.livello == 0 ? QColor(Qt::blue) : QColor(Qt::red));
            pila.push_back(n);
        }
    }
    // This row stands for no entry of the menu table. Its C_OGGETTO text is left empty, so when
    // ticked it is stored as an empty name between two bars.
    auto *inutile = new QTreeWidgetItem(TV_MENU);
    inutile->setCheckState(C_ABILITA, Qt::Unchecked);
    // A top row like the others: blue, bold, upper case.
    inutile->setText(C_NOME, QStringLiteral("Inutilizzato").toUpper());
    inutile->setFont(C_NOME, grassetto);
    inutile->setForeground(C_NOME, QColor(Qt::blue));
    TV_MENU->setEnabled(false);
}

namespace {
// The users list over UTENTIMA from its first record; true with the table
// on the chosen user.
bool Lista_utenti(Tabella &utenti, const QString &titolo)
{
    try {
        utenti.GoTop();
    } catch (const TableError &e) {
        // A locked table only keeps the list from opening, with no message from here; other errors
        // are shown.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return false;
    }
    return Apri_lista(
        utenti,
        {.titolo = titolo,
         .colonne = {{.campo = QStringLiteral("UTENTE"), .didascalia = QStringLiteral("User-ID"), .larghezza = 100},
                     {.campo = QStringLiteral("NOME"), .didascalia = QStringLiteral("Utente"), .larghezza = 250}}});
}
} // namespace

bool TFM_UTENTI::Seleziona_utente()
{
    // Giving up the choice resets the whole form, since the list may have moved the table to
    // another record.
    if (!Lista_utenti(*m_utenti, QStringLiteral("Utenti"))) {
        Azzera_variabili();
        return false;
    }
    statusBar()->setSimpleText(QStringLiteral(" Utente : ") + m_utenti->GetTrimString("UTENTE") +
                               QStringLiteral(" - ") + m_utenti->GetTrimString("NOME"));
    // The four lists are not joined into one string: "|A|" and "|B|" would become "|A||B|", and
    // the "||" at the seam would tick the unused row by mistake.
    QStringList liste;
    for (const char *c : kCampi)
        liste << m_utenti->GetTrimString(c);
    for (const char *n : {"TB_CONF", "TB_COPIA", "TB_ABILITA", "TB_DISABILITA"})
        findChild<QToolButton *>(QLatin1String(n))->show();
    findChild<QToolButton *>(QStringLiteral("TB_UTENTE"))->hide();
    TV_MENU->setEnabled(true);
    m_selezionato = true;
    // Each list on its own: the unused row's empty name is found as "||".
    for (QTreeWidgetItemIterator it(TV_MENU); *it; ++it) {
        // The bars are part of the search, so a name that is merely the beginning of a longer one
        // is not found: "|MENU|" is not in "|MENU2|".
        const QString cerca = QLatin1Char('|') + (*it)->text(C_OGGETTO) + QLatin1Char('|');
        const bool nascosta =
            std::any_of(liste.cbegin(), liste.cend(), [&cerca](const QString &l) { return l.contains(cerca); });
        (*it)->setCheckState(C_ABILITA, nascosta ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}

// Changes the ticks on screen only; nothing reaches the table until Salva.
void TFM_UTENTI::Abilita_tutto(bool nascondi)
{
    for (QTreeWidgetItemIterator it(TV_MENU); *it; ++it)
        (*it)->setCheckState(C_ABILITA, nascondi ? Qt::Checked : Qt::Unchecked);
    TV_MENU->setCurrentItem(TV_MENU->topLevelItem(0));
}

// Stores the ticks for the selected user and, with copia, for a second one as well. It returns
// false only when no user is selected.
bool TFM_UTENTI::Salva(bool copia)
{
    if (!m_selezionato)
        return false;
    QStringList nomi;
    for (QTreeWidgetItemIterator it(TV_MENU); *it; ++it)
        if ((*it)->checkState(C_ABILITA) == Qt::Checked)
            nomi << (*it)->text(C_OGGETTO);
    QString liste[4];
    Distribuisci_voci(nomi, liste);
    try {
        // All four fields are rewritten, also those whose list is just "|". Otherwise a name that
        // moved to another list or was unticked would survive in its old field.
        for (int i = 0; i < 4; ++i)
            m_utenti->ReplaceString(kCampi[i], liste[i]);
        m_utenti->Commit();
        // The current user is saved and committed before the list opens, because choosing there
        // moves the table to another record. The same four lists are then written to that record;
        // if the choice is cancelled, the first save stands.
        if (copia && Lista_utenti(*m_utenti, QStringLiteral("Copia Impostazione su Utente"))) {
            for (int i = 0; i < 4; ++i)
                m_utenti->ReplaceString(kCampi[i], liste[i]);
            m_utenti->Commit();
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
    }
    // Clears m_selezionato as well, so a user must be chosen again before the next save.
    Azzera_variabili();
    return true;
}

} // namespace vorn
