/*
 * Builds and runs the small modal window that lists a document's total lines.
 * Apri_riepilogo_totali creates the dialog, Carica turns the parallel lists into tree rows, and
 * Disegna colours the rows from the code kept in the last column. The check state of JCB_PCOSTI is
 * the shared lock: while it is unchecked, the amounts of rows coded "|" are painted white. Carica
 * sets that state from the cost lines and JCB_PCOSTIClick changes it after the password; Disegna
 * must follow either change, because the colours are stored in the items.
 */
#include "lists/u_riepilogototali.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lists/albero_informazioni.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_RIEPILOGOTOTALI *FM_RIEPILOGOTOTALI = nullptr;

namespace {

// The values are the tree's column numbers, so their order must agree with the header labels, the
// widths array and the texts of each row in Carica. CTO_SEGNO is more than display: Disegna reads
// the line's code back from it.
enum Colonna_totali { CTO_VUOTA, CTO_TIPO, CTO_IMPORTO, CTO_IMPORTOV, CTO_SEGNO, CTO_NUM };

const QColor kVerdeSoldiTotali(192, 220, 192);
const QColor kRosaSegno(251, 213, 202);
const QColor kGiallo(255, 255, 0);

} // namespace

TFM_RIEPILOGOTOTALI::TFM_RIEPILOGOTOTALI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_RIEPILOGOTOTALI"));
    setWindowTitle(QStringLiteral(" RIEPILOGO TOTALI"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    JCB_PCOSTI = new QToolButton(this);
    JCB_PCOSTI->setObjectName(QStringLiteral("JCB_PCOSTI"));
    JCB_PCOSTI->setText(QStringLiteral("Calcolo Costo"));
    JCB_PCOSTI->setCheckable(true);
    // A click toggles a checkable button before this handler runs. Without the reset,
    // JCB_PCOSTIClick would find the button checked and return before asking for the password.
    // setChecked does not emit clicked, so the reset cannot call the handler again.
    connect(JCB_PCOSTI, &QToolButton::clicked, this, [this] {
        // The button's own toggling is undone: only the password presses it.
        JCB_PCOSTI->setChecked(false);
        JCB_PCOSTIClick();
    });
    layout->addWidget(JCB_PCOSTI, 0, Qt::AlignRight);
    DTL_TOTALI = new Albero_informazioni(this, QStringLiteral("DTL_TOTALI"), true);
    DTL_TOTALI->setColumnCount(CTO_NUM);
    DTL_TOTALI->setHeaderLabels({QString(), QStringLiteral("Click del Mouse, ENTER o ESC per uscire"),
                                 QStringLiteral("€"), QString(), QString()});
    DTL_TOTALI->headerItem()->setBackground(CTO_IMPORTO, kVerdeSoldiTotali);
    DTL_TOTALI->headerItem()->setBackground(CTO_IMPORTOV, kGiallo);
    DTL_TOTALI->header()->setMinimumSectionSize(1);
    const int larghezze[CTO_NUM] = {8, 130, 90, 90, 20};
    for (int c = 0; c < CTO_NUM; ++c)
        DTL_TOTALI->setColumnWidth(c, larghezze[c]);
    DTL_TOTALI->header()->setStretchLastSection(false);
    layout->addWidget(DTL_TOTALI);
    setFixedSize(494, 561);
}

void TFM_RIEPILOGOTOTALI::Carica(const QString &didascalia_terza, const QStringList &etichette,
                                 const std::vector<double> &importi, const QStringList &codici,
                                 const std::vector<double> &importi2)
{
    DTL_TOTALI->clear();
    JCB_PCOSTI->setChecked(false);
    JCB_PCOSTI->setVisible(false);
    DTL_TOTALI->headerItem()->setText(CTO_IMPORTOV, didascalia_terza);
    const bool terza = !didascalia_terza.trimmed().isEmpty();
    // The lists are parallel and the shortest one decides: 5 labels, 4 amounts and 5 codes give 4
    // rows. importi2 is left out of the minimum; a line past its end passes 0 and is flagged as
    // having no second amount.
    const qsizetype n = std::min({etichette.size(), qsizetype(importi.size()), codici.size()});
    for (qsizetype i = 0; i < n; ++i) {
        const Riga_riepilogo_mostrata m =
            Riga_mostrata(etichette[i], importi[size_t(i)], codici[i],
                          size_t(i) < importi2.size() ? importi2[size_t(i)] : 0, terza && size_t(i) < importi2.size());
        // A cost line that comes back with an empty code needs no unlocking: the button is checked
        // and hidden. With a code still present it is unchecked and offered. The visibility is
        // derived from the state set just before, so the two calls cannot be swapped. With several
        // cost lines the last one decides.
        if (m.costo) {
            JCB_PCOSTI->setChecked(m.codice.isEmpty());
            JCB_PCOSTI->setVisible(!JCB_PCOSTI->isChecked());
        }
        auto *riga = new QTreeWidgetItem(DTL_TOTALI, {QString(), etichette[i], m.importo, m.importo2, m.codice});
        riga->setTextAlignment(CTO_IMPORTO, Qt::AlignRight | Qt::AlignVCenter);
        riga->setTextAlignment(CTO_IMPORTOV, Qt::AlignRight | Qt::AlignVCenter);
        riga->setTextAlignment(CTO_SEGNO, Qt::AlignCenter);
    }
    DTL_TOTALI->setColumnHidden(CTO_IMPORTOV, !terza);
    Disegna();
}

void TFM_RIEPILOGOTOTALI::JCB_PCOSTIClick()
{
    if (JCB_PCOSTI->isChecked())
        return;
    if (!Richiesta_password_amministratore(
            QString(), QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo all'Amministratore di Sistema"),
            PSW_AMMINISTRATORE, QString()))
        return;
    JCB_PCOSTI->setChecked(true);
    JCB_PCOSTI->setVisible(false);
    Disegna();
}

void TFM_RIEPILOGOTOTALI::Disegna()
{
    // Font, text colour and background are worked out from scratch for each cell, so a second call
    // after unlocking gives the "|" amounts their normal colour with nothing to undo. The tests
    // run in sequence and a later one overrides an earlier one. The code cell of a "|" line stays
    // white even when unlocked.
    const bool bloccati = !JCB_PCOSTI->isChecked();
    const QColor bianco(Qt::white);
    for (int r = 0; r < DTL_TOTALI->topLevelItemCount(); ++r) {
        QTreeWidgetItem *riga = DTL_TOTALI->topLevelItem(r);
        const QString codice = riga->text(CTO_SEGNO).trimmed();
        for (int c = 0; c < CTO_NUM; ++c) {
            QFont f = DTL_TOTALI->font();
            f.setBold(codice == u"=" || codice == u"C" || codice == u"T");
            riga->setFont(c, f);
            QColor testo = DTL_TOTALI->palette().color(QPalette::Text);
            QBrush fondo;
            const bool importo = c == CTO_IMPORTO || c == CTO_IMPORTOV;
            if (codice == u"-" && c == CTO_SEGNO)
                fondo = kRosaSegno;
            if (codice == u"-" && importo)
                testo = Qt::red;
            if (codice == u"C" && c == CTO_SEGNO)
                testo = bianco;
            if (codice == u"T")
                fondo = kVerdeSoldiTotali;
            if (bloccati && codice == u"|" && importo)
                testo = bianco;
            if (codice == u"|" && c == CTO_SEGNO)
                testo = bianco;
            riga->setForeground(c, testo);
            riga->setBackground(c, fondo);
        }
    }
    DTL_TOTALI->viewport()->update();
}

void Apri_riepilogo_totali(const QString &didascalia_terza, const QStringList &etichette,
                           const std::vector<double> &importi, const QStringList &codici,
                           const std::vector<double> &importi2)
{
    delete FM_RIEPILOGOTOTALI;
    FM_RIEPILOGOTOTALI = nullptr;
    // The document form that asked is its parent and gets the focus back.
    const QPointer<QWidget> modulo = QApplication::activeWindow();
    {
        // The busy cursor lasts for this block only; it must be gone before exec() hands the
        // window to the user.
        ui::BusyCursor cursore;
        FM_RIEPILOGOTOTALI = new TFM_RIEPILOGOTOTALI(modulo ? modulo.data() : ui::uiOptions().mainWindow);
        FM_RIEPILOGOTOTALI->Carica(didascalia_terza, etichette, importi, codici, importi2);
        ui::prepareDialog(FM_RIEPILOGOTOTALI, ui::uiOptions().setPosWin);
    }
    FM_RIEPILOGOTOTALI->DTL_TOTALI->setFocus();
    FM_RIEPILOGOTOTALI->exec();
    delete FM_RIEPILOGOTOTALI;
    FM_RIEPILOGOTOTALI = nullptr;
    // The QPointer turns null if the form was destroyed while the dialog ran, so a dead window is
    // never activated.
    if (modulo)
        modulo->activateWindow();
}

} // namespace vorn
