/*
 * Fills trees and combos from folders and tables. The tree of work areas is built by scanning two
 * folder levels, reading company and year from each DITTA.DBF through one table object that is
 * opened and closed folder by folder, and is then written as tab-separated text that
 * Leggi_elenco_ditte can turn back into the same tree without a scan. The combo functions rely on
 * position: an item's index stands for its number, so names are added and items hidden without
 * moving any.
 */
#include "lib/interfaccia/elenchi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace vorn {

namespace {

// Width of each text part in the DITTE_ORDINE keys. Equal widths make the parts line up when keys
// are compared as text, so a short company name sorts before a longer one whatever follows it. A
// longer text is not cut.
const int kLarghezzaChiave = 70;

bool contiene(const QString &cartella, const char *file)
{
    // With an error code, a path that cannot be examined counts as not there instead of raising an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(resolvePath((cartella + u'/' + QLatin1String(file)).toStdString()), ec);
}

QStringList sottocartelle(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Company name (lower case) and working year (4 digits) of a work area;
// false when the folder is not one or its DITTA.DBF cannot be read.
bool leggiArea(Tabella &ditta, const QString &cartella, QString &nome, QString &anno)
{
    if (!Area_di_lavoro(cartella))
        return false;
    // Set only after both fields are read; nome and anno mean something to the caller only when
    // this is returned true.
    bool letta = false;
    try {
        if (Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), {}, cartella, true)) {
            nome = ditta.GetTrimString("DI_RAGIONE").trimmed().toLower();
            // The year is padded with zeros to four digits, 97 becoming "0097", so that it sorts
            // as text.
            anno = QString::number(ditta.GetLong("DI_ANNOLAV")).rightJustified(4, u'0');
            letta = true;
        }
    } catch (const TableError &e) {
        // A folder without a readable company is skipped; anything else is shown.
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                   TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
            Mostra_errore_tabella(e);
    }
    // Runs after a failed read too, because the caller uses the same table for the next folder. An
    // error here does not undo a successful read.
    try {
        ditta.Close();
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    return letta;
}

// The node returned belongs to no tree yet: the caller must add it to the tree or to a parent,
// which then owns it.
QTreeWidgetItem *nodoDitta(const QString &ordine, const QString &ditta, const QString &anno, const QString &etichetta,
                           const QString &percorso)
{
    auto *n = new QTreeWidgetItem;
    n->setText(DITTE_ORDINE, ordine);
    n->setText(DITTE_DITTA, ditta);
    n->setText(DITTE_ANNO, anno);
    n->setText(DITTE_AREA, etichetta + QStringLiteral(" -"));
    n->setText(DITTE_PERCORSO, percorso);
    return n;
}

QString pad(const QString &testo)
{
    return testo.leftJustified(kLarghezzaChiave, u' ');
}

QString fileElencoDitte()
{
    return QDir(Sessione_corrente().Area_comune_2.trimmed()).filePath(QStringLiteral("DITTE.MAG"));
}

// The year folders of one company folder: a node per company name, in
// passes (each pass takes the areas carrying the name of its first one).
// True when some year folder was taken.
bool caricaAnni(QTreeWidget *albero, Tabella &ditta, const QString &cartella, const QString &societa)
{
    struct Anno
    {
        QString relativo, nome, anno;
        bool preso = false;
    };
    std::vector<Anno> anni;
    for (const QString &voce : sottocartelle(cartella)) {
        Anno a;
        if (!leggiArea(ditta, QDir(cartella).filePath(voce), a.nome, a.anno))
            continue;
        // Folder "2024" under "rossi" gives "ROSSI\2024"; the label keeps this form, while key and
        // path use lower case.
        a.relativo = societa + u'\\' + voce.trimmed().toUpper();
        anni.push_back(std::move(a));
    }
    bool presi = false;
    // Each pass opens a node for the first area not yet taken and gathers the others of the same
    // name. With names a, b, a the first pass takes the first and third, the second pass takes b,
    // and the third finds nothing and returns. Every pass but the last takes at least one area, so
    // the loop ends.
    for (;;) {
        QTreeWidgetItem *padre = nullptr;
        QString nome;
        for (Anno &a : anni) {
            if (a.preso || (padre && a.nome != nome))
                continue;
            if (!padre) {
                nome = a.nome;
                // The company node has no year and no path; only the year nodes below it carry
                // them.
                padre = nodoDitta(pad(nome) + pad(societa.toLower()), nome, {}, societa, {});
                padre->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                albero->addTopLevelItem(padre);
            }
            padre->addChild(nodoDitta(pad(nome) + a.anno + pad(a.relativo.toLower()), {}, a.anno, a.relativo,
                                      a.relativo.toLower()));
            a.preso = presi = true;
        }
        if (!padre)
            return presi;
    }
}

// One line per node, the level first and then the columns, a parent before its children.
// Leggi_elenco_ditte depends on this order to find each parent.
void salvaNodo(QTextStream &s, const QTreeWidgetItem *n, int livello, int colonne)
{
    s << livello;
    for (int c = 0; c < colonne; ++c)
        s << '\t' << n->text(c);
    s << '\n';
    for (int i = 0; i < n->childCount(); ++i)
        salvaNodo(s, n->child(i), livello + 1, colonne);
}

} // namespace

bool Area_di_lavoro(const QString &cartella)
{
    return contiene(cartella, "FATTURE.DBF") && contiene(cartella, "DITTA.DBF");
}

void Carica_elenco_ditte(QTreeWidget *albero)
{
    const QString radice = Sessione_corrente().Area_dati.trimmed();
    if (!albero || radice.isEmpty() || !QDir(radice).exists())
        return;
    // The path is the fifth column, so fewer columns would leave it out of the saved file, which
    // writes columnCount() texts per node.
    if (albero->columnCount() < 5)
        albero->setColumnCount(5);
    albero->clear();
    Tabella ditta(QStringLiteral("DITTA"));
    for (const QString &voce : sottocartelle(radice)) {
        // Lets the window repaint during a long scan, while clicks and keys wait and cannot act on
        // a half-filled tree.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QString cartella = QDir(radice).filePath(voce);
        const QString societa = voce.trimmed().toUpper();
        // Year folders win: once one is found, the company folder itself is not tried as an area.
        if (caricaAnni(albero, ditta, cartella, societa))
            continue;
        QString nome, anno;
        if (leggiArea(ditta, cartella, nome, anno))
            albero->addTopLevelItem(
                nodoDitta(pad(nome) + anno + pad(societa.toLower()), nome, anno, societa, societa.toLower()));
    }
    // The result is not used: the tree on screen stays valid even when its copy cannot be written.
    Salva_elenco_ditte(albero);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Salva_elenco_ditte(const QTreeWidget *albero)
{
    if (!albero || Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return false;
    // QSaveFile replaces the old list only at commit, so a failed write leaves the previous file
    // in place.
    QSaveFile f(fileElencoDitte());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    for (int i = 0; i < albero->topLevelItemCount(); ++i)
        salvaNodo(s, albero->topLevelItem(i), 0, albero->columnCount());
    // The stream has its own buffer, which must reach the file before commit.
    s.flush();
    return f.commit();
}

bool Leggi_elenco_ditte(QTreeWidget *albero)
{
    if (!albero || Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return false;
    QFile f(fileElencoDitte());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Cleared only once the file is open, so an unreadable file leaves the tree alone.
    albero->clear();
    QTextStream s(&f);
    s.setEncoding(QStringConverter::Utf8);
    // padri[k]: the last node read at level k.
    QList<QTreeWidgetItem *> padri;
    while (!s.atEnd()) {
        const QStringList p = s.readLine().split(u'\t');
        bool ok = false;
        const int livello = p.first().toInt(&ok);
        // A level may be at most one deeper than the node before it; a line that skips a level has
        // no parent and is passed over, like one without a number or columns.
        if (!ok || p.size() < 2 || livello < 0 || livello > padri.size())
            continue;
        auto *n = new QTreeWidgetItem;
        for (int c = 1; c < p.size(); ++c)
            n->setText(c - 1, p[c]);
        if (livello == 0)
            albero->addTopLevelItem(n);
        else
            padri[livello - 1]->addChild(n);
        // Forgets the nodes at this level and deeper. For levels 0, 1, 1 the list goes [A], [A,B],
        // [A,C], so a following level 2 hangs under C.
        padri.resize(livello);
        padri.append(n);
    }
    return true;
}

void Carica_combo_listini(QComboBox *combo, int listini, bool vuoto_iniziale, Tabella *desclist)
{
    if (!combo)
        return;
    combo->clear();
    if (vuoto_iniziale)
        combo->addItem(QString());
    // The plain numbers go in first, so each early return below leaves a usable combo.
    for (int k = 1; k <= listini; ++k)
        combo->addItem(QString::number(k));

    std::unique_ptr<Tabella> propria;
    Tabella *t = desclist;
    if (!t) {
        propria = std::make_unique<Tabella>(QStringLiteral("DESCLIST"));
        Tabella catalogo(QStringLiteral("TABM2"));
        try {
            if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
                return;
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                       TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                Mostra_errore_tabella(e);
            return;
        }
        t = propria.get();
    }
    if (!t->IsOpen())
        return;
    t->Refresh();
    // The names come from the first record; a table passed by the caller is left positioned there.
    t->GoTop();
    if (t->Eof())
        return;
    // List 3 is item 3 after a blank item and item 2 without one.
    const int primo = vuoto_iniziale ? 1 : 0;
    // The field names have two digits, hence the stop at 99.
    for (int k = 1; k <= listini && k <= 99; ++k) {
        char campo[16];
        std::snprintf(campo, sizeof campo, "LISTINO_%02d", k);
        if (t->FieldNum(campo) <= 0)
            continue;
        QString nome = t->GetString(campo);
        while (nome.endsWith(u' '))
            nome.chop(1);
        if (!nome.trimmed().isEmpty())
            combo->setItemText(primo + k - 1, QString::number(k) + QStringLiteral(" - ") + nome);
    }
}

void Aggiungi_nodi_figli(QTreeWidgetItem *nodo, QList<QTreeWidgetItem *> &nodi)
{
    if (!nodo)
        return;
    // Appends to what the list already holds; it is not cleared first.
    nodi.append(nodo);
    for (int i = 0; i < nodo->childCount(); ++i)
        Aggiungi_nodi_figli(nodo->child(i), nodi);
}

void Solo_depositi_con_nome(QComboBox *combo, Tabella &tab_dep)
{
    // Stays empty when the table is closed or at its end, which makes the overload below offer
    // every deposit.
    QStringList nomi;
    if (tab_dep.IsOpen() && !tab_dep.Eof())
        for (int n = 1; n <= 32; ++n) {
            const std::string campo = "DESC" + std::to_string(n);
            // A missing field still adds an empty name, so that position n - 1 remains deposit n.
            nomi << (tab_dep.FieldNum(campo) > 0 ? tab_dep.GetTrimString(campo) : QString());
        }
    Solo_depositi_con_nome(combo, nomi);
}

void Solo_depositi_con_nome(QComboBox *combo, const QStringList &nomi)
{
    // A list shorter than 32 is accepted: the deposits beyond its end count as unnamed.
    const auto nominato = [&nomi](int n) { return n <= nomi.size() && !nomi[n - 1].trimmed().isEmpty(); };
    bool qualcuno = false;
    for (int n = 1; n <= 32; ++n)
        qualcuno = qualcuno || nominato(n);
    auto *modello = qobject_cast<QStandardItemModel *>(combo->model());
    auto *vista = qobject_cast<QListView *>(combo->view());
    // Starts at 1 to leave the blank item alone. With names for 1 and 3 only, item 2 is disabled
    // and hidden. Hiding acts on the drop-down list; disabling also keeps the arrow keys of the
    // closed combo from stopping on it.
    for (int n = 1; n < combo->count() && n <= 32; ++n) {
        const bool offerto = !qualcuno || nominato(n);
        if (modello)
            if (QStandardItem *voce = modello->item(n))
                voce->setEnabled(offerto);
        if (vista)
            vista->setRowHidden(n, !offerto);
    }
}

} // namespace vorn
