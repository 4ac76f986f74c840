/*
 * Shows the work areas as a tree and makes the chosen one the current area of the session. On
 * opening, the tree is filled from the saved list, or by a search when none can be read, then
 * sorted and placed on the area in use. Scegli checks the chosen folder and opens its DITTA table
 * before touching the session, then loads the company data, records the choice and runs the
 * recoveries. The hidden DITTE_AREA column carries the folder of a node, and both the placing and
 * the choice read it.
 */
#include "app/u_selezionaditta.h"

#include "app/avvio.h"
#include "app/u_menu.h"
#include "einvoice/file_fattura.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SELEZIONADITTA *FM_SELEZIONADITTA = nullptr;

namespace {

// Folder part of a node: the text before the first space. "ALFA\2024 x" gives "ALFA\2024"; a text
// with no space gives an empty string, and a top-level node like that is passed over when the
// current area is looked for.
QString parteArea(const QTreeWidgetItem *n)
{
    const QString t = n->text(DITTE_AREA).trimmed();
    const int b = t.indexOf(QLatin1Char(' '));
    return b < 0 ? QString() : t.left(b);
}

} // namespace

TFM_SELEZIONADITTA::TFM_SELEZIONADITTA(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_SELEZIONADITTA"))
{
    setWindowTitle(QStringLiteral(" Selezione Area di Lavoro"));
    auto *l = new QVBoxLayout(this);
    auto *tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("TB_TASTI"));
    auto *riseleziona =
        new ui::ToolButton(QStringLiteral(" Riseleziona le Aree di Lavoro"), tb, QStringLiteral("TB_DITTE"));
    auto *uscita = new ui::ToolButton(QStringLiteral(" Uscita"), tb, QStringLiteral("TB_EXIT"));
    tb->addWidget(riseleziona);
    tb->addWidget(uscita);
    l->addWidget(tb);
    auto *banda =
        new QLabel(QStringLiteral(" Lista Aree di Lavoro  - [ENTER] o doppio Click del Mouse per confermare"), this);
    banda->setStyleSheet(QStringLiteral("background:#1F4E79;color:white;padding:4px;font-weight:bold;"));
    l->addWidget(banda);
    DTL_DITTE = new QTreeWidget(this);
    DTL_DITTE->setObjectName(QStringLiteral("DTL_DITTE"));
    DTL_DITTE->setHeaderLabels({QStringLiteral("Ordine"), QStringLiteral("ditta"), QStringLiteral("anno"),
                                QStringLiteral("Area"), QStringLiteral("area ")});
    // Hidden, but it is the column the tree is sorted by.
    DTL_DITTE->setColumnHidden(DITTE_ORDINE, true);
    // The expand markers go with the company column: the tree's first column is hidden.
    DTL_DITTE->setTreePosition(DITTE_DITTA);
    DTL_DITTE->setColumnHidden(DITTE_AREA, true);
    DTL_DITTE->setColumnWidth(DITTE_DITTA, 320);
    DTL_DITTE->setStyleSheet(QStringLiteral("QTreeWidget::item:selected{background:#E9E9D8;color:black;"
                                            "font-weight:bold;}"));
    // The tree holds the focus, so Enter and Ctrl+Del are caught by filtering its events.
    DTL_DITTE->installEventFilter(this);
    l->addWidget(DTL_DITTE, 1);
    auto *sb = new ui::StatusBar(this);
    l->addWidget(sb);
    connect(DTL_DITTE, &QTreeWidget::itemDoubleClicked, this, [this] { Scegli(); });
    connect(riseleziona, &QToolButton::clicked, this, [this] { Riseleziona(); });
    connect(uscita, &QToolButton::clicked, this, &QWidget::close);
    resize(640, 480);
}

bool TFM_SELEZIONADITTA::formShow()
{
    Azzera_variabili();
    return true;
}

void TFM_SELEZIONADITTA::Azzera_variabili()
{
    ui::StatusBar *sb = statusBar();
    const QString area_dati = QStringLiteral(" area dati : ") + Sessione_corrente().Area_dati;
    // The search runs only when no saved list could be read. The inner braces end the busy cursor
    // before the status bar goes back to the data folder.
    if (!Leggi_elenco_ditte(DTL_DITTE)) {
        {
            ui::BusyCursor clessidra;
            sb->setSimpleText(QStringLiteral(" Selezione aree in corso ..."));
            Carica_elenco_ditte(DTL_DITTE);
        }
        sb->setSimpleText(area_dati);
    }
    {
        ui::BusyCursor clessidra;
        sb->setSimpleText(QStringLiteral(" Ordinamento in corso ..."));
        DTL_DITTE->sortItems(DITTE_ORDINE, Qt::AscendingOrder);
    }
    sb->setSimpleText(area_dati);
    const QString a1 = Sessione_corrente().Area_1.toUpper(), a2 = Sessione_corrente().Area_2.toUpper(),
                  dati = Sessione_corrente().Area_dati.toUpper();
    const QString sep = QStringLiteral("\\");
    // Compares paths with slashes unified and cleaned, so a doubled or trailing separator makes no
    // difference: "C:\DATI\\ALFA" equals "C:/DATI/ALFA/".
    auto uguale = [](const QString &a, const QString &b) {
        return QDir::cleanPath(QString(a).replace(QLatin1Char('\\'), QLatin1Char('/'))) ==
               QDir::cleanPath(QString(b).replace(QLatin1Char('\\'), QLatin1Char('/')));
    };
    // A node is the current area when its folder makes Area_1 and its part
    // up to the first backslash makes Area_2.
    auto corrente = [&](const QString &parte) {
        // With "C:\DATI" as data folder, the part "ALFA\2024" is current when Area_1 is
        // "C:\DATI\ALFA\2024" and Area_2 is "C:\DATI\ALFA". For a part without a backslash both
        // must be the same folder.
        return uguale(dati + sep + parte, a1) && uguale(dati + sep + parte.section(QLatin1Char('\\'), 0, 0), a2);
    };
    QTreeWidgetItem *trovato = nullptr;
    for (int i = 0; i < DTL_DITTE->topLevelItemCount() && !trovato; ++i) {
        QTreeWidgetItem *n = DTL_DITTE->topLevelItem(i);
        const QString parte = parteArea(n);
        if (parte.isEmpty())
            continue;
        // A node with children is searched only when its own folder is Area_2. It is expanded to
        // make the match visible and closed again if no child matches.
        if (n->childCount() > 0) {
            if (!uguale(dati + sep + parte, a2))
                continue;
            n->setExpanded(true);
            for (int j = 0; j < n->childCount(); ++j) {
                if (corrente(parteArea(n->child(j)))) {
                    trovato = n->child(j);
                    break;
                }
            }
            if (!trovato)
                n->setExpanded(false);
        } else if (corrente(parte)) {
            trovato = n;
        }
    }
    // With no current area in the list the first row is offered. An empty tree gives null here,
    // hence the test that follows.
    if (!trovato) {
        DTL_DITTE->collapseAll();
        trovato = DTL_DITTE->topLevelItem(0);
    }
    if (trovato)
        DTL_DITTE->setCurrentItem(trovato);
    // With the focus on the tree, Enter confirms at once through eventFilter.
    DTL_DITTE->setFocus();
}

bool TFM_SELEZIONADITTA::Scegli()
{
    Sessione &s = Sessione_corrente();
    QTreeWidgetItem *n = DTL_DITTE->currentItem();
    // A node with children is only a heading, so it is refused without a message.
    if (!n || n->childCount() > 0)
        return false;
    const QString testo = n->text(DITTE_AREA).trimmed();
    // Unlike parteArea, section returns the whole text when there is no space, so such a node can
    // still be chosen.
    const QString parte = testo.section(QLatin1Char(' '), 0, 0);
    if (testo.isEmpty() || s.Area_dati.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCartella nulla o aree principali non inizializzate.\n\n"
                                        "Effettuare la riselezione delle aree."));
        return false;
    }
    const QString rel = QString(parte).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Folders are found whatever their case on disk.
    auto trova = [](const QString &base, const QString &relativa) {
        QString cur = base;
        for (const QString &p : relativa.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QString scelto = p;
            for (const QString &e : QDir(cur).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (e.compare(p, Qt::CaseInsensitive) == 0) {
                    scelto = e;
                    break;
                }
            cur = QDir(cur).filePath(scelto);
        }
        return cur;
    };
    const QString a1 = trova(s.Area_dati, rel);
    const QString a2 = trova(s.Area_dati, rel.section(QLatin1Char('/'), 0, 0));
    if (!Area_di_lavoro(a1)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTabelle principali inesistenti.\n\n"
                                        "Effettuare la riselezione delle aree."));
        return false;
    }
    Tabella ditta(QStringLiteral("DITTA"));
    // Opened before the session is changed, so each failure up to this point leaves the previous
    // area current.
    if (!Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), {}, a1, true)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare l'area"));
        return false;
    }
    s.Area_1 = a1;
    s.Area_2 = a2;
    // A table error while the company data is loaded does not undo the choice. A lock is passed
    // over in silence, other kinds are shown, and in both cases the table is closed and the work
    // goes on.
    try {
        ditta.Refresh();
        ditta.GoTop();
        if (FM_MENU)
            FM_MENU->Applica_dati_ditta(ditta);
        else
            Carica_dati_ditta(ditta);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    ditta.Close();
    Scrivi_area_corrente(s.Area_1, s.Area_2);
    if (FM_MENU)
        FM_MENU->CaricaImpostazioniMenu();
    // Set before the comparison, so that the message shows the version of the new area. Only the
    // first four characters of each version are shown, and it is just a warning: the area stays
    // selected.
    s.Revisione_archivi = Leggi_revisione(a1);
    if (Revisione_diversa())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nN° VERSIONE TABELLE\n\nAREA SELEZIONATA : ") +
                         s.Revisione_archivi.left(4) + QStringLiteral("\nVERSIONE PROGRAMMA : ") +
                         s.Revisione_programma.left(4) +
                         QStringLiteral("\n\nEffettuare l'adattamento delle tabelle alla versione del\n"
                                        "programma prima  di iniziare  a lavorare con l'area selezionata."));
    Recupera_registrazioni_interrotte(s.Area_1);
    Recupera_file_xml_mancanti();
    close();
    return true;
}

// Searches the folders even when a saved list exists, then uses Azzera_variabili to sort the tree
// and find the current area again.
void TFM_SELEZIONADITTA::Riseleziona()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->setSimpleText(QStringLiteral(" Selezione aree in corso ..."));
    Carica_elenco_ditte(DTL_DITTE);
    QApplication::restoreOverrideCursor();
    Azzera_variabili();
}

bool TFM_SELEZIONADITTA::eventFilter(QObject *o, QEvent *e)
{
    if (o == DTL_DITTE && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The key is consumed whether or not an area was chosen, so the tree does not act on
            // it as well.
            Scegli();
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            // Deleting the item also deletes its children. The shortened list is saved at once
            // without a question, and only the list changes here, not the folders. With no current
            // row the delete does nothing.
            delete DTL_DITTE->currentItem();
            Salva_elenco_ditte(DTL_DITTE);
            return true;
        }
    }
    return ui::FunctionForm::eventFilter(o, e);
}

} // namespace vorn
