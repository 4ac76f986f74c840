// TFM_GESART: the tools of page "componenti": copy of another product's
// formula, recalculation of the totals and the stock popup of a component.

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "platform/table/table_error.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace vorn {

// Copies the formula of an article picked from the list into the work copy of the component grid;
// the source table is only read. Live rows are overwritten in order, further lines are appended
// and rows left over are deleted. With 5 live rows and 3 copied lines, rows 1 to 3 are overwritten
// and 4 and 5 deleted; with 2 live rows, the third line is appended.
void TFM_GESART::TB_FORMULAClick()
{
    // An open cell editor would belong to a row that the copy below overwrites or deletes.
    if (!Griglia_chiusa()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return;
    }
    Tabella &a = m_archivi->articoli();
    int r = 0;
    QString scelto;
    try {
        r = Apri_lista_articoli(a, {.listini = &m_archivi->listini(), .fornitor = &m_archivi->fornitor()});
        // Read at once, while the article table still stands on the chosen record; the loop below
        // moves it with its own seeks.
        if (r > 0)
            scelto = a.GetTrimString("CODICE").toUpper();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // A cancelled list and a list that failed both end here with r at 0. The list works on the
    // card's own article table, so Riposiziona_articolo is called on every way out from here on.
    if (r <= 0) {
        Riposiziona_articolo();
        return;
    }
    if (scelto == m_codice->text().trimmed().toUpper()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare l'articolo principale"));
        Riposiziona_articolo();
        return;
    }
    ui::WorkGrid *g = Griglia(Griglia_articolo::Componenti);
    Tabella &b = m_archivi->buffer(Griglia_articolo::Componenti);
    Tabella &com = m_archivi->laterale(Griglia_articolo::Componenti);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without its table the grid does not follow the record pointer while the loops move it. It is
    // attached again after the try block, so the empty and the failed case pass there too.
    g->attachTable(nullptr);
    try {
        // Lines flagged for deletion go first.
        for (uint32_t n = 1; n <= b.RecCount(); ++n) {
            // RecCount includes rows already deleted, so both passes go by record number and test
            // IsDeleted.
            b.Go(n);
            if (!b.IsDeleted() && b.GetInteger("ELIMINATO") == 1)
                b.Delete();
        }
        // The live lines in order; each copied line overwrites one.
        std::vector<uint32_t> righe;
        for (uint32_t n = 1; n <= b.RecCount(); ++n) {
            b.Go(n);
            if (!b.IsDeleted())
                righe.push_back(n);
        }
        com.Refresh();
        com.SetOrder(1);
        // Soft seek stops at the next higher key when there is no exact one, so the loop itself
        // must check that CODICEPRO is still the chosen product. It is switched off again at once
        // so that later seeks on this table are exact.
        com.SetSoftSeek(true);
        com.Seek(scelto.leftJustified(20, QLatin1Char(' '), true));
        com.SetSoftSeek(false);
        size_t copiate = 0;
        // Relies on order 1 keeping a product's lines together: the first line of another product
        // ends the copy.
        for (; !com.Eof() && com.GetTrimString("CODICEPRO").toUpper() == scelto; com.Skip(1), ++copiate) {
            if (copiate < righe.size()) {
                b.Go(righe[copiate]);
                // Copia_record would bring the source line's PUNTA along, so the row's own value
                // is kept aside and written back. An appended row has none of its own and gets 0.
                const int64_t punta = b.GetLong("PUNTA");
                Copia_record(b, com);
                b.ReplaceLong("PUNTA", punta);
            } else {
                b.AppendBlank();
                Copia_record(b, com);
                b.ReplaceLong("PUNTA", 0);
            }
            // The level starts afresh only once a first line has really been copied, so an empty
            // formula leaves the old value alone. Levels 5, 10 and 15 give 15, and the next
            // component added through Articolo_cella gets 20.
            if (copiate == 0)
                m_livello_formula = 0;
            m_livello_formula = std::max(m_livello_formula, com.GetInteger("LIVELLOCOM"));
            // The copied record still names the source product and carries its deletion flag; both
            // must be reset for the row to belong to this card.
            b.ReplaceString("CODICEPRO", m_codice->text().trimmed().toUpper());
            b.ReplaceLong("ELIMINATO", 0);
            const QString componente = com.GetTrimString("CODICECOM");
            a.Refresh();
            a.SetOrder(1);
            // The search key is cut at 20 characters, so the full code is compared again after the
            // seek. A component that is not found gets an empty description, not the one of the
            // source line.
            b.ReplaceString("DESC", a.Seek(componente.toUpper().leftJustified(20, QLatin1Char(' '), true)) &&
                                            a.GetTrimString("CODICE").toUpper() == componente.toUpper()
                                        ? a.GetTrimString("DESC")
                                        : QString());
            b.Commit();
        }
        // The live rows stay as they were, though those flagged ELIMINATO are already gone.
        // Override cursors are stacked, so the one removed for the message is put back for the
        // final restore to match.
        if (copiate == 0) {
            QApplication::restoreOverrideCursor();
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo senza componenti."));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            for (size_t i = copiate; i < righe.size(); ++i) {
                b.Go(righe[i]);
                b.Delete();
            }
        }
    } catch (const TableError &e) {
        // Rows committed before the error stay in the work copy, and the code below still shows
        // them and adds them up. The cursor is put back for the same reason as above.
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    g->attachTable(&b);
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    g->goToRow(0, colonne.empty() ? 0 : colonne.front());
    Totali_componenti();
    Riposiziona_articolo();
    QApplication::restoreOverrideCursor();
}

// Recalculates only when the factor typed differs from the one in use: with 1000 in use, 1000
// again does nothing, while 500 is stored and the totals follow. It must be stored first because
// the totals work with m_fattore_in_uso.
void TFM_GESART::TB_RICALCOLAFORClick()
{
    const double fattore = Numero_campo(QStringLiteral("FATTORE"));
    if (fattore == m_fattore_in_uso)
        return;
    m_fattore_in_uso = fattore;
    Totali_componenti();
}

// Builds the popup's lines for the current component: total stock, an empty entry as separator,
// then one line for each deposit whose quantity is not zero, negative ones included. The list is
// empty when there is no current row, no code or no such article, and TB_VERGIAClick then opens no
// menu.
QStringList TFM_GESART::Voci_giacenza_componente()
{
    QStringList voci;
    ui::WorkGrid *g = Griglia(Griglia_articolo::Componenti);
    Tabella &b = m_archivi->buffer(Griglia_articolo::Componenti);
    if (!g->table() || g->currentRecNo() == 0)
        return voci;
    try {
        b.Go(g->currentRecNo());
        const QString componente = b.GetTrimString("CODICECOM").toUpper();
        if (componente.isEmpty())
            return voci;
        Tabella &a = m_archivi->articoli();
        a.Refresh();
        a.SetOrder(1);
        if (!a.Seek(componente.leftJustified(20, QLatin1Char(' '), true)) ||
            a.GetTrimString("CODICE").toUpper() != componente) {
            Riposiziona_articolo();
            return voci;
        }
        voci << Quantita_q3(a.GetDouble("GIACENZA")) + QStringLiteral("  - Giacenza Totale") << QString();
        const Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
        Tabella &d = m_archivi->depositi();
        bool trovato = false;
        // When the settings use neither deposits, colours nor sizes, the deposit table is not
        // read; trovato stays false, all 32 quantities count as 0 and only the total is listed.
        if (m.depositi || m.colori || m.taglie) {
            d.Refresh();
            d.SetOrder(1);
            trovato = d.Seek(QStringLiteral("A") + componente.leftJustified(20, QLatin1Char(' '), true)) &&
                      d.GetTrimString("CODICE").toUpper() == componente;
        }
        for (int n = 1; n <= 32; ++n) {
            const double q = trovato ? d.GetDouble("QTA" + std::to_string(n)) : 0.0;
            if (q == 0)
                continue;
            // Fields count from 1 and the names from 0: QTA3 goes with m_nomi_depositi[2]. A
            // deposit without a name shows as three asterisks.
            const QString nome = m_nomi_depositi[size_t(n - 1)].trimmed();
            voci << Quantita_q3(q) + QStringLiteral("  - ") + (nome.isEmpty() ? QStringLiteral("***") : nome);
        }
    } catch (const TableError &e) {
        // The lines gathered before the error are still returned.
        Mostra_errore_tabella(e);
    }
    Riposiziona_articolo();
    return voci;
}

// The entries have no action behind them; choosing one just closes the menu.
void TFM_GESART::TB_VERGIAClick()
{
    const QStringList voci = Voci_giacenza_componente();
    if (voci.isEmpty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MENU_GIACENZE"));
    for (const QString &v : voci)
        if (v.isEmpty())
            menu.addSeparator();
        else
            menu.addAction(v);
    menu.exec(QCursor::pos());
}

// Opens the article list at the typed code, writes the chosen article's data into the given row
// and hands its code back through testo; the code field itself is not written here. False, for no
// choice or an error, refuses the cell. DESC is filled for each kind of code, the other fields
// only for alternatives and components.
bool TFM_GESART::Articolo_cella(Griglia_articolo g, uint32_t record, const QString &campo, QString &testo)
{
    Tabella &a = m_archivi->articoli();
    const bool componente = campo == QLatin1String("CODICECOM");
    const Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
    int r = 0;
    try {
        r = Apri_lista_articoli(a, {.codice = testo.trimmed().toUpper(),
                                    .listini = &m_archivi->listini(),
                                    .fornitor = &m_archivi->fornitor(),
                                    .listino = componente ? m.listinop : 1});
        if (r > 0) {
            Table *b = Griglia(g)->table();
            const QString codice = a.GetTrimString("CODICE").trimmed().toUpper();
            b->Go(record);
            b->ReplaceString("DESC", a.GetTrimString("DESC"));
            if (campo == QLatin1String("CODICEALT")) {
                b->ReplaceDouble("GIACENZA", a.GetDouble("GIACENZA"));
                b->ReplaceDouble("PREZZO", a.GetDouble("PREZZO_1"));
                b->ReplaceDouble("COSTO", a.GetDouble("COSTO_ULT"));
            } else if (componente) {
                // A component is valued with the price list from the stock settings, the same one
                // the list was opened with. Its quantity restarts at 0, and the cost field depends
                // on tipocosto: COS_MED_PO for 2, otherwise COSTO_ULT.
                Parametri_valore_listino prezzo{.listino = m.listinop, .codice = codice};
                Valore_listino_articolo(&a, &m_archivi->listini(), prezzo);
                b->ReplaceDouble("QTACOM", 0);
                b->ReplaceDouble("PREZZOCOM", prezzo.valore);
                b->ReplaceDouble("COSTOCOM", a.GetDouble(m.tipocosto == 2 ? "COS_MED_PO" : "COSTO_ULT"));
                // The next level: 5 above the highest the card has met.
                if (b->GetInteger("LIVELLOCOM") == 0) {
                    // A row that already has a level keeps it when its code changes. With 10 as
                    // the highest so far, a new row gets 15 and the one after it 20.
                    m_livello_formula += 5;
                    b->ReplaceLong("LIVELLOCOM", m_livello_formula);
                }
            }
            b->Commit();
            testo = codice;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // The error may come after an article was chosen; clearing r makes the cell refuse the
        // value and skips the totals.
        r = 0;
    }
    Riposiziona_articolo();
    // Queued so that the totals run after this call has returned and the caller has dealt with the
    // new code. With the card as context, the call is dropped if the card is destroyed first.
    if (r > 0 && componente)
        QTimer::singleShot(0, this, [this] { Totali_componenti(); });
    return r > 0;
}

// Checks a cell's new value by field name and may replace it through testo. Article codes go to
// Articolo_cella, languages and accounts are handled here, and a field without a rule is accepted.
bool TFM_GESART::Controllo_cella(Griglia_articolo g, uint32_t record, const QString &campo, QString &testo)
{
    const bool fornitori = g == Griglia_articolo::Fornitori;
    if (campo == QLatin1String("CODICEALT") || campo == QLatin1String("CODICECON") ||
        campo == QLatin1String("CODICECOM"))
        return Articolo_cella(g, record, campo, testo);
    if (campo == QLatin1String("CODLIN")) {
        QString descrizione, trovato;
        int r = Cerca_lingua(testo.trimmed(), descrizione, trovato, false, nullptr);
        // The lookup is repeated with its flag set only when the first try finds nothing. If no
        // code comes back after that, the value is refused.
        if (r <= 0)
            r = Cerca_lingua(testo.trimmed(), descrizione, trovato, true, nullptr);
        if (r <= 0 || trovato.isEmpty())
            return false;
        testo = trovato;
        return true;
    }
    if ((fornitori || g == Griglia_articolo::Clienti) &&
        (campo == QLatin1String("MMCC") || campo == QLatin1String("SSSS"))) {
        Table *b = Griglia(g)->table();
        if (!b)
            return true;
        try {
            b->Go(record);
            // A master code is accepted without a lookup, because the pair is checked when SSSS is
            // entered. On a row with 40 and 12, typing 41 sets SSSS to 0 and empties the name;
            // typing 40 again leaves both alone.
            if (campo == QLatin1String("MMCC")) {
                // Another master code drops the sub-account already chosen.
                if (Stringa_in_intero(testo) != b->GetInteger("MMCC") && b->GetInteger("SSSS") > 0) {
                    b->ReplaceLong("SSSS", 0);
                    b->ReplaceString("DESC", QString());
                    b->Commit();
                }
                return true;
            }
            const int mmcc = b->GetInteger("MMCC");
            const int ssss = Stringa_in_intero(testo);
            Tabella &t = fornitori ? m_archivi->fornitor() : m_archivi->clienti();
            QString nome;
            int r = 0;
            if (fornitori) {
                r = Fornitore_della_coppia(mmcc, ssss, nome);
            } else {
                Conto_cercato cliente{
                    .clienti = &t, .mmcc = mmcc, .ssss = ssss, .solo_completi = true, .tipo = QStringLiteral("C")};
                r = Trova_conto(cliente);
                nome = cliente.nome;
            }
            int nuovo_mmcc = mmcc, nuovo_ssss = ssss;
            // A pair that is not found opens the list. Leaving it without a choice sets both codes
            // to 0 and empties the name, yet the cell is accepted, so callers must look at the
            // value and not just at the result.
            if (r <= 0) {
                r = fornitori ? Apri_lista_fornitori(t, {}, mmcc, 1, ssss) : Apri_lista_clienti(t, {}, mmcc, 1, ssss);
                nuovo_mmcc = r > 0 ? t.GetInteger("MMCC") : 0;
                nuovo_ssss = r > 0 ? t.GetInteger("SSSS") : 0;
                nome = r > 0 ? t.GetTrimString("RAG_SOC") : QString();
            }
            b->Go(record);
            // The account picked may have another master code than the row, so MMCC is written
            // here; SSSS travels back through testo.
            b->ReplaceLong("MMCC", nuovo_mmcc);
            b->ReplaceString("DESC", nome);
            b->Commit();
            testo = QString::number(nuovo_ssss);
            // No account was chosen, so the focus returns to the first visible column to start
            // again. This waits for the event loop, so that the cell in progress is finished
            // first.
            if (nuovo_ssss < 1)
                QTimer::singleShot(0, this, [grid = Griglia(g)] {
                    const std::vector<int> visibili = grid->visibleColumnsInOrder();
                    if (!visibili.empty() && grid->currentIndex().isValid())
                        grid->goToRow(grid->currentIndex().row(), visibili.front());
                });
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
        return true;
    }
    return true;
}

// Gives the numeric columns listed here their decimals, right alignment and display text. A column
// whose field is not in the table is left untouched.
void TFM_GESART::Formato_cella(ui::GridColumn &c)
{
    static const std::pair<const char *, int> campi[] = {
        {"GIACENZA", 3},   {"QTACOM", 3},     {"QTARIF", 3},   {"PESO", 3},    {"GIAATT", 3},    {"GIAINI", 3},
        {"QTACAR", 3},     {"QTASCA", 3},     {"PREZZO", 4},   {"COSTO", 4},   {"PREZZOCOM", 4}, {"COSTOCOM", 4},
        {"COSTOLORDO", 4}, {"PREZZOP", 4},    {"PREZZOR", 4},  {"SCONTO1", 2}, {"SCONTO2", 2},   {"SCONTO3", 2},
        {"PROVVI", 2},     {"LIVELLOCOM", 0}, {"DEPOSITO", 0}, {"VARPERC", 2}, {"VARIMP", 4}};
    for (const auto &[campo, decimali] : campi) {
        if (c.field != QLatin1String(campo))
            continue;
        QString picture = decimali == 3   ? QStringLiteral("@ZE 999.999.999,999")
                          : decimali == 4 ? QStringLiteral("@ZE 999.999.999,9999")
                          : decimali == 2 ? QStringLiteral("@ZE 99,99")
                                          : QStringLiteral("@ZE 9999");
        // These two keep their decimals from the table but need another picture: DEPOSITO has two
        // digits, and VARPERC can go far beyond the two whole digits of a discount.
        if (c.field == QLatin1String("DEPOSITO"))
            picture = QStringLiteral("@ZE 99");
        else if (c.field == QLatin1String("VARPERC"))
            picture = QStringLiteral("@ZE 999.999,99");
        c.decimals = decimali;
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Blank for zero; trailing decimal zeros go, and a comma left alone.
        c.getText = [picture, decimali](const QVariant &v) {
            return Numero_picture(v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), picture,
                                  decimali);
        };
        return;
    }
}

// Returns the column Enter should go to, or -1 when this grid has no rule of its own for the
// column.
int TFM_GESART::Colonna_seguente(const ui::WorkGrid &grid, Griglia_articolo g, int colonna)
{
    const auto &colonne = grid.gridModel()->columns();
    if (colonna < 0 || size_t(colonna) >= colonne.size())
        return -1;
    const QString campo = colonne[size_t(colonna)].field;
    const QString nome = grid.objectName();
    switch (g) {
    case Griglia_articolo::Alternativi:
    case Griglia_articolo::Aggiuntivi: {
        // One row per Enter.
        const std::vector<int> visibili = grid.visibleColumnsInOrder();
        return visibili.empty() ? -1 : visibili.front();
    }
    case Griglia_articolo::Fornitori:
        // Columns are named after the grid followed by the field, so the name searched is the
        // grid's object name plus COSTO.
        return campo == QLatin1String("SSSS") ? grid.columnByName(nome + QStringLiteral("COSTO")) : -1;
    case Griglia_articolo::Clienti:
        return campo == QLatin1String("SSSS") ? grid.columnByName(nome + QStringLiteral("PREZZO")) : -1;
    case Griglia_articolo::Confezioni:
        return campo == QLatin1String("CODICECON") ? grid.columnByName(nome + QStringLiteral("BASE")) : -1;
    default:
        return -1;
    }
}

// Scheda_bloccata must be true for editing, whatever its name suggests. Scheda_modificabile counts
// only once a record is loaded, so a new card can be filled in. The supplier grid also follows the
// AE_COSTO_ULT field: if that is disabled or absent, the grid is read only.
bool TFM_GESART::Griglia_modificabile(Griglia_articolo g) const
{
    if (!Scheda_bloccata || (Record_caricato && !Scheda_modificabile))
        return false;
    if (g != Griglia_articolo::Fornitori)
        return true;
    auto *costo = Figlio<QWidget *>(QStringLiteral("AE_COSTO_ULT"));
    return costo && costo->isEnabled();
}

// The order of the tests matters: an open editor gets its keys first, then view mode swallows the
// keys that would change something, and only after that do the editing keys apply.
bool TFM_GESART::Tasto_griglia(Griglia_articolo g, QKeyEvent *e)
{
    ui::WorkGrid *grid = Griglia(g);
    const int tasto = e->key();
    // The keypad flag is removed so that the keypad's Enter and Down count as plain keys.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    const bool invio = (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && mod == Qt::NoModifier;
    if (grid->editorOpen())
        return false;
    if (tasto == Qt::Key_Up && grid->rowCount() == 0)
        return false;
    // View mode: the grid only browses.
    if (!Griglia_modificabile(g))
        return tasto == Qt::Key_Space || tasto == Qt::Key_Delete || tasto == Qt::Key_Insert ||
               tasto == Qt::Key_Escape || tasto == Qt::Key_Return || tasto == Qt::Key_Enter ||
               (tasto == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier));
    if (tasto == Qt::Key_Escape)
        return true;
    // Down on the last row, or in an empty grid, adds a row and enters its first visible column.
    // With 3 rows this happens at row index 2; from 0 or 1 the key just moves down.
    if (tasto == Qt::Key_Down && mod == Qt::NoModifier &&
        (grid->rowCount() == 0 || grid->currentIndex().row() == grid->rowCount() - 1)) {
        grid->appendRow();
        const std::vector<int> visibili = grid->visibleColumnsInOrder();
        if (!visibili.empty())
            grid->goToRow(grid->rowCount() - 1, visibili.front());
        return true;
    }
    // The key is not consumed, so the grid handles the deletion after this returns; the queued
    // totals then see the result.
    if (tasto == Qt::Key_Delete && g == Griglia_articolo::Componenti)
        QTimer::singleShot(0, this, [this] { Totali_componenti(); });
    if (!invio)
        return false;
    const QModelIndex i = grid->currentIndex();
    const int c = grid->focusedColumn();
    if (!i.isValid() || c < 0)
        return false;
    const QString campo = grid->gridModel()->columns()[size_t(c)].field;
    const QString testo = i.data(Qt::DisplayRole).toString().trimmed();
    // An empty looked-up key: its lookup, nothing else.
    // Nothing chosen: the editor stays open on the empty code.
    if (testo.isEmpty() && (campo == QLatin1String("CODICEALT") || campo == QLatin1String("CODICECOM") ||
                            campo == QLatin1String("CODICECON") || campo == QLatin1String("CODLIN"))) {
        if (!grid->checkEmptyCell())
            grid->edit(grid->currentIndex());
        return true;
    }
    // A sub-account below 1: the account's lookup, then on to the price
    // (an account not chosen goes back to the first column).
    if ((g == Griglia_articolo::Fornitori || g == Griglia_articolo::Clienti) && campo == QLatin1String("SSSS") &&
        Stringa_in_intero(testo) < 1) {
        // Controllo_cella accepts an account of 0 when nothing was chosen, so the cell is read
        // again and the focus moves on only with a real sub-account.
        if (grid->checkEmptyCell() && Stringa_in_intero(grid->currentIndex().data(Qt::DisplayRole).toString()) > 0)
            grid->advance();
        return true;
    }
    return false;
}

// Filters a typed character by the width and decimals of the table field, together with the
// editor's text and caret. The key is passed by reference, so the filter can change it. Columns
// that are not numeric table fields let every key through.
bool TFM_GESART::Tasto_numerico(Griglia_articolo g, QChar &tasto)
{
    ui::WorkGrid *grid = Griglia(g);
    Table *b = grid->table();
    const int c = grid->focusedColumn();
    if (!b || c < 0)
        return true;
    const int n = b->FieldNum(grid->gridModel()->columns()[size_t(c)].field.toStdString());
    if (n <= 0 || b->FieldType(n) != 'N')
        return true;
    return Filtro_tasti_decimali('N', b->FieldWidth(n), b->FieldDecimals(n), grid->editorText(), grid->editorCaret(),
                                 tasto);
}

void TFM_GESART::Didascalie_griglie()
{
    auto segna = [this](QWidget *w, bool righe) {
        // An invalid QColor gives the tab back its default text colour. Bold is set together with
        // the colour, so comparing the colour alone tells whether the tab needs a change.
        const QColor colore = righe ? QColor(Qt::red) : QColor();
        auto *pagine = static_cast<ui::BoldTabWidget *>(PC_PAGINE);
        for (int i = 0; w && i < pagine->count(); ++i)
            if (pagine->widget(i)->isAncestorOf(w) && pagine->tabBar()->tabTextColor(i) != colore) {
                pagine->tabBar()->setTabTextColor(i, colore);
                pagine->setTabBold(i, righe);
            }
    };
    for (int i = 0; i < kGriglie_articolo; ++i) {
        ui::WorkGrid *g = m_griglie[i];
        // Flagged and removed rows count too.
        segna(g, g && g->table() && g->table()->IsOpen() && g->table()->RecCount() > 0);
    }
    // The formula and lot grids are not among m_griglie and are checked on their own, by the rows
    // they show.
    if (auto *f = dynamic_cast<ui::DataGrid *>(Figlio<QTreeView *>(QStringLiteral("DBG_FORMULA"))))
        segna(f, f->model()->rowCount() > 0);
    if (DBG_LOTTI)
        segna(DBG_LOTTI, DBG_LOTTI->rowCount() > 0);
}

// Reloads the grid only when the calculation reports a change.
void TFM_GESART::Aggiorna_variazioni()
{
    ui::WorkGrid *g = Griglia(Griglia_articolo::Clienti);
    if (g && g->table() && Calcola_variazioni())
        g->reload();
}

bool TFM_GESART::Calcola_variazioni(bool dopo_il_caricamento)
{
    // The price list number picks the fields: with 2, the reference price is PREZZO_2 reduced by
    // SCONTOL_2, SCONTO_1 and SCONTO_2, worked out with 4 decimals.
    const int n = m_opzioni->convendlis;
    const auto v = [this](const QString &c) { return Numero_campo(c); };
    const double riferimento =
        Applica_percentuali(QStringLiteral("-"), 4, v(QStringLiteral("PREZZO_") + QString::number(n)),
                            v(QStringLiteral("SCONTOL_") + QString::number(n)), v(QStringLiteral("SCONTO_1")),
                            v(QStringLiteral("SCONTO_2")));
    // Starts as true so that an error, which may leave some rows already written, still makes
    // Aggiorna_variazioni reload the grid.
    bool scritto = true;
    try {
        // The price lists kept from the load are passed only right after it; later calls pass
        // null.
        scritto = Variazioni_condizioni(m_archivi->buffer(Griglia_articolo::Clienti), &m_archivi->clienti(),
                                        riferimento, dopo_il_caricamento ? &m_archivi->Listini_caricati() : nullptr);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    return scritto;
}

void TFM_GESART::TB_EXCCVAClick()
{
    Esporta_griglia_excel(QStringLiteral("ARTICOLI - Clienti Condizioni di Vendita"),
                          *Griglia(Griglia_articolo::Clienti), SB_INFO);
}

} // namespace vorn
