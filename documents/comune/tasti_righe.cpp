// The line grids' shared Ctrl keys.
#include "documents/comune/tasti_righe.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace vorn {

namespace {

// Tells whether the buffer's current record can be marked: not deleted, not flagged ELIMINATO, and
// of type A or V in either case. The caller must position the buffer first.
bool Selezionabile(Tabella &b)
{
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    return !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1 && (tipo == u"A" || tipo == u"V");
}

// The callback is optional; callers pair a false before long work with a true after it.
void Pannello(const Tasti_righe_documento &t, bool attivo)
{
    if (t.pannello)
        t.pannello(attivo);
}

} // namespace

// Gives all selectable lines the same mark, the opposite of the first one's, then returns the
// buffer to the grid's record and reloads the grid.
void Seleziona_tutte_righe(const Tasti_righe_documento &t)
{
    Tabella &b = *t.buffer;
    const uint32_t corrente = t.griglia->currentRecNo();
    Pannello(t, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // -1 means not decided yet. The first selectable line decides for all: marks 1, 0, 1 become 0,
    // 0, 0, while 0, 1 become 1, 1.
    int segno = -1;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        // Lets the window repaint during a long loop, but holds back keys and clicks so that no
        // other command can start on the half-marked buffer.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        b.Go(r);
        if (!Selezionabile(b))
            continue;
        if (segno < 0)
            segno = b.GetInteger("SELEZIONA") == 0 ? 1 : 0;
        b.ReplaceDouble("SELEZIONA", segno);
        b.Commit();
    }
    // The loop has moved the buffer; a grid without a current record gives 0, which must not reach
    // Go.
    if (corrente > 0 && corrente <= b.RecCount())
        b.Go(corrente);
    t.griglia->reload();
    QApplication::restoreOverrideCursor();
    Pannello(t, true);
}

// Returns true for each key it knows, even when there is nothing to do, so the caller can treat it
// as used; false leaves the key to the caller.
bool Tasto_ctrl_righe(int tasto, const Tasti_righe_documento &t)
{
    Tabella &b = *t.buffer;
    ui::WorkGrid &g = *t.griglia;
    const bool righe = g.rowCount() > 0;
    const uint32_t r = g.currentRecNo();
    // The grid's record number is checked against the buffer before any Go; S, N and Y need it,
    // while T and E only need some row.
    const bool corrente = righe && r >= 1 && r <= b.RecCount();
    switch (tasto) {
    case Qt::Key_S:
        if (corrente) {
            b.Go(r);
            if (Selezionabile(b)) {
                b.ReplaceDouble("SELEZIONA", b.GetInteger("SELEZIONA") == 0 ? 1 : 0);
                b.Commit();
                g.reload();
            }
        }
        return true;
    case Qt::Key_T:
        if (righe)
            Seleziona_tutte_righe(t);
        return true;
    case Qt::Key_E:
        if (righe) {
            Pannello(t, false);
            Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET"));
            // The export reads the grid's own buffer, so the grid is detached until it ends.
            g.attachTable(nullptr);
            Avanzamento_barra avanzamento(t.stato);
            Esporta_lavagna({.catalogo = &catalogo,
                             .lavadet = &lavadet,
                             .righe = &b,
                             .tipo = t.tipo_lavagna,
                             .nota = t.riferimento,
                             .avanzamento = &avanzamento});
            g.attachTable(&b);
            Pannello(t, true);
        }
        return true;
    case Qt::Key_Q:
        Pannello(t, false);
        Copia_righe_negli_appunti(b);
        g.reload();
        Pannello(t, true);
        return true;
    case Qt::Key_X:
        Esporta_griglia_excel_semplice(g, t.stato);
        return true;
    case Qt::Key_N:
    case Qt::Key_Y: {
        if (!corrente)
            return true;
        b.Go(r);
        const QString codice = b.GetTrimString("ARTICOLO");
        // Notes and picture exist only for type A lines with a code; on others the key is used up
        // without effect.
        if (b.GetTrimString("TIPO").toUpper() != u"A" || codice.isEmpty())
            return true;
        if (tasto == Qt::Key_N)
            Mostra_note_articolo(codice, t.note);
        else
            Mostra_immagine_articolo(codice, b.GetTrimString("DESC"));
        return true;
    }
    default:
        return false;
    }
}

bool Storico_articolo(bool costi, bool aperti, const QString &codice, const QString &descrizione, ui::StatusBar *stato,
                      int mmcc, int ssss, const QString &nome)
{
    // The password is asked only for costs not already open to the user; a refusal returns before
    // the list opens. True means the list was shown.
    if (costi && !aperti &&
        !Richiesta_password_amministratore(
            QString(), QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo all'Amministratore di Sistema"),
            PSW_AMMINISTRATORE, QString()))
        return false;
    Avanzamento_barra avanzamento(stato);
    Apri_lista_statistica_articolo({.codice = codice,
                                    .descrizione = descrizione,
                                    .anno = Sessione_corrente().Anno_lavoro,
                                    .tipo = costi ? 0 : 1,
                                    .mmcc = mmcc,
                                    .ssss = ssss,
                                    .nominativo = nome,
                                    .avanzamento = &avanzamento});
    return true;
}

// Opens the price lists for the buffer's current line and writes back the choice. It returns true
// only after writing; an unsuitable line, a closed list, applica off or a refusal by accetta leave
// the line's prices as they were.
bool Prezzo_da_listini_riga(const Listini_riga_documento &l)
{
    Tabella &b = *l.buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return false;
    const uint32_t r = b.RecNo();
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString iva = b.GetTrimString("IVA");
    // A type V line qualifies only with a VAT code and a price other than 0; a type A line needs
    // its article record instead.
    const bool libera = tipo == u"V" && !iva.isEmpty() && l.prezzo != 0;
    // Negative values are cut to 0 before the conversion: -1 would become 4294967295 and pass the
    // test for a record.
    const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    if (!libera && !(tipo == u"A" && recart >= 1))
        return false;
    Tabella &mag = l.tabella(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Parametri_listini p;
    p.articoli = &l.tabella(QStringLiteral("ARTICOLI"));
    p.listini = &l.tabella(QStringLiteral("LISTINI"));
    p.classi = &l.tabella(QStringLiteral("TAB_CLS"));
    p.agenti = l.agenti ? &l.tabella(QStringLiteral("AGENTI")) : nullptr;
    p.magazzino = &mag;
    p.iva = &l.tabella(QStringLiteral("TAB_IVA"));
    p.causali = &l.tabella(QStringLiteral("CAUSAMAG"));
    p.record_articolo = libera ? 0 : recart;
    p.record_agente = l.agenti ? l.record_agente : 0;
    p.mmcc = l.mmcc;
    p.ssss = l.ssss;
    p.prezzo_corrente = l.prezzo;
    p.maggiorazione = l.maggiorazione;
    // Costs need both the caller's consent and an "S" in the first TAB_MAG record, which is why
    // that table was refreshed and rewound above.
    p.costi = l.costi && !mag.Eof() && mag.GetTrimString("ATINPTOT") == u"S";
    p.codice_riga = l.codice_riga;
    p.tipo_riga = libera ? QStringLiteral(".2") : QString();
    p.iva_riga = iva;
    p.prezzi_ivati = l.prezzi_ivati;
    // The choice comes back in p. With applica off the lists still open, but only to be looked at.
    if (!Apri_lista_listini(p) || !l.applica)
        return false;
    b.Go(r);
    // A priced free line takes the price only.
    const double s1 = libera ? b.GetDouble("SCONTO1") : p.sconto1;
    const double s2 = libera ? b.GetDouble("SCONTO2") : p.sconto2;
    const double sl = libera ? b.GetDouble("SCONTOLIST") : p.sconto_listino;
    // A negative commission from the list means none to apply: with -1 and a line holding 5,
    // accetta receives 5 and PROVV is not rewritten.
    const bool con_provvigione = l.provvigione && !libera && p.provvigione >= 0;
    const double pv = con_provvigione ? p.provvigione : (l.provvigione ? b.GetDouble("PROVV") : 0.0);
    if (l.accetta && !l.accetta(p.prezzo, s1, s2, sl, pv))
        return false;
    b.Go(r);
    // Called with '-' while the line still holds the old values and with '+' once the new ones are
    // committed, so a running total can swap one amount for the other. Writing the price before
    // this call would take away the wrong amount.
    if (l.importo_dettaglio)
        l.importo_dettaglio('-');
    // Callbacks may move the buffer, so the line is found again before writing.
    b.Go(r);
    if (l.scrivi_prezzo)
        l.scrivi_prezzo(p.prezzo);
    else
        b.ReplaceDouble("PREZZO", p.prezzo);
    if (!libera) {
        b.ReplaceDouble("SCONTO1", s1);
        b.ReplaceDouble("SCONTO2", s2);
        b.ReplaceDouble("SCONTOLIST", sl);
        if (con_provvigione)
            b.ReplaceDouble("PROVV", pv);
    }
    b.Commit();
    if (l.importo_dettaglio)
        l.importo_dettaglio('+');
    // Saves what the '+' callback may have written to the line.
    b.Commit();
    return true;
}

bool Articolo_catalogo_in_riga(const std::function<Tabella &(const QString &)> &tabella, ui::WorkGrid *griglia,
                               const QString &colonna)
{
    Tabella catalogo(QStringLiteral("TABM2")), artcata(QStringLiteral("ARTCATA"));
    if (!Apri_archivi(false, {&artcata}, {QString()}, catalogo, true))
        return false;
    Tabella &mag = tabella(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Tabella &articoli = tabella(QStringLiteral("ARTICOLI"));
    const int r = Cerca_articolo_catalogo(
        articoli, {.artcata = &artcata, .tab_mag = &mag, .artagg = &tabella(QStringLiteral("ARTAGG"))});
    artcata.Close();
    // Focus returns to the grid even when no article was chosen.
    griglia->setFocus();
    if (r <= 0)
        return false;
    articoli.Go(uint32_t(r));
    const QString codice = articoli.GetTrimString("CODICE").toUpper();
    // An empty grid has no cell to edit, so it first gets a row.
    if (griglia->rowCount() == 0)
        griglia->appendRow();
    const QModelIndex i = griglia->currentIndex();
    // Without a current cell the row is -1, which is raised to the first row.
    const QModelIndex cella = griglia->model()->index(std::max(0, i.row()), griglia->columnByName(colonna));
    griglia->setCurrentIndex(cella);
    griglia->edit(cella);
    // The code goes into the open editor and not into the buffer, so it is entered as if typed and
    // the user can still change it.
    if (QLineEdit *le = griglia->findChild<QLineEdit *>(); le && griglia->editorOpen())
        le->setText(codice);
    return true;
}

void Prepara_menu_righe(QMenu *menu, bool articoli, int ordine)
{
    // Without article lines these items stay in the menu and send nothing.
    for (const char *nome : {"MENU_10", "MENU_61", "MENU_62", "MENU_63", "MENU_65"})
        if (auto *a = menu->findChild<QAction *>(QString::fromLatin1(nome)))
            a->setEnabled(articoli);
    auto *voce = menu->findChild<QAction *>(QStringLiteral("MENU_83"));
    if (!voce)
        return;
    // Shown only with an order number: 12 gives "... riferite all'Ordine n° 12", while 0 hides the
    // item and restores its general text.
    voce->setVisible(ordine > 0);
    voce->setText(ordine > 0
                      ? QStringLiteral("CTRL + O - Elimina le righe riferite all'Ordine n° ") + QString::number(ordine)
                      : QStringLiteral("CTRL + O - Elimina le righe di un Ordine"));
}

} // namespace vorn
