// TFM_GESFTR: the print menu of the page "Stampa / Email" (which of the
// run's invoices are printed) and the colours of the customers' addresses.

#include "documents/vendite/gesftr_interno.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/vendite/differite_stampe.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QColor>
#include <QMenu>
#include <QProgressBar>

#include <algorithm>

namespace vorn {

namespace {

// Fills the print menu, colours the e-mail cells of the customer grid and runs a print in two
// passes: the first marks the invoices of the work table for the chosen entry, the second prints
// them. The entry's number, 1 to 5, travels from the menu action to both passes. Nothing is
// printed before the generation has ended. The customer grid is detached while the invoices are
// being marked, and Mostra_clienti_stampa runs before the printing starts.
const QColor kColore_inviata_gesftr(192, 220, 192);
const QColor kColore_errata_gesftr(251, 213, 202);

} // namespace

void TFM_GESFTR::Prepara_menu_stampa()
{
    TB_STATUT->setToolTip(QStringLiteral("Esegue la stampa delle Fatture Differite generate"));
    MENU_STAMPA = new QMenu(TB_STATUT);
    MENU_STAMPA->setObjectName(QStringLiteral("MENU_STAMPA"));
    const char *const voci[] = {
        " Stampa tutte le fatture generate",
        " Stampa le fatture generate dei Clienti ai quali non è stata inviata l'email",
        " Stampa le fatture generate dei Clienti ai quali è stata inviata l'email",
        " Stampa le fatture generate dei Clienti selezionati",
        " Stampa le fatture generate dei Clienti non selezionati",
    };
    // Tags count from 1 and the array from 0, so tag 4 takes voci[3]. Each action captures its own
    // copy of the tag, because the loop variable is gone by the time the action fires.
    for (int tag = 1; tag <= 5; ++tag) {
        QAction *a = MENU_STAMPA->addAction(QString::fromUtf8(voci[tag - 1]));
        a->setObjectName(QStringLiteral("MS_STAMPA%1").arg(tag));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { MS_STAMPAClick(tag); });
    }
    TB_STATUT->setPopupMode(QToolButton::InstantPopup);
    TB_STATUT->setMenu(MENU_STAMPA);

    // An address already used is green; one wrong or missing, light red.
    DBG_STA->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        const bool normale = campo == u"EMAIL_1";
        if (!normale && campo != u"EMAIL_PEC")
            return QColor();
        // The sent flag is tested before the error flag: a row with both INVIATAEMA and ERREMA set
        // shows green.
        if (valore(normale ? QStringLiteral("INVIATAEMA") : QStringLiteral("INVIATAPEC")).toBool())
            return kColore_inviata_gesftr;
        if (valore(normale ? QStringLiteral("ERREMA") : QStringLiteral("ERRPEC")).toBool())
            return kColore_errata_gesftr;
        return QColor();
    };
}

void TFM_GESFTR::MS_STAMPAClick(int tag)
{
    if (!m->generazione_finita || tag < Stampa_tutte || tag > Stampa_non_selezionati)
        return;
    Tabelle_differite &l = m->lavoro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione di stampa in corso ..."));
    DBG_STA->attachTable(nullptr);
    bool segnate = true;
    try {
        // The upper end is at least 1, since a QProgressBar with the range 0 to 0 turns into a
        // busy indicator.
        ProgressBar1->setRange(0, std::max(1, int(l.fatture->RecCount())));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        Segna_stampa_differite(*l.fatture, *l.clisel, tag, [this](int record) { ProgressBar1->setValue(record); });
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        segnate = false;
    }
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    Mostra_clienti_stampa();
    // The preview and the printer dialog get the ordinary cursor back.
    QApplication::restoreOverrideCursor();
    // When the marking failed, the printing is skipped, since it would rest on incomplete marks.
    if (segnate) {
        try {
            Stampa_fatture_differite(
                *l.fatture, {.voce = tag, .modello = Causale.modulo, .riepilogo_giacenze = Riepilogo_giacenze});
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Clienti per Email"));
}

} // namespace vorn
