/*
 * Shows price list rows in a modal dialog and returns the index of the row the user picks, or -1.
 * Mostra_listini builds the window, loads it with Carica, runs it and reads Riga_scelta before
 * destroying it. Enter in the tree or a double click leads to DTL_LISTINIScegli, which sets Scelto
 * and accepts. Scelto tells a choice from a mere close, since a row can be current either way. The
 * tree keeps the rows in the caller's order, so its indexes fit the caller's vector.
 */
#include "lists/u_listini.h"

#include "lib/documenti/base/listini_articolo.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTINI *FM_LISTINI = nullptr;

namespace {

// These are logical indexes: the header labels, the widths and the texts in Carica follow this
// order. CLS_TIPO stays last because the loops over the visible columns stop at it. Moving a
// header section changes only the visual order.
enum Colonna_listini {
    CLS_LISTINO,
    CLS_PREZZO,
    CLS_SCONTO1,
    CLS_SCONTO2,
    CLS_SCONTO3,
    CLS_SCONTOM,
    CLS_SCONTOA,
    CLS_PROVV,
    CLS_TIPO,
    CLS_NUM
};

const QColor kVerdeSoldi(192, 220, 192);

// Enter chooses the focused row, Esc leaves; both only with a row focused.
class Albero_listini : public QTreeWidget
{
public:
    explicit Albero_listini(TFM_LISTINI *finestra) : QTreeWidget(finestra), m_finestra(finestra) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (currentItem() != nullptr) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                // Enter is consumed even when the tree lacks the focus; it just chooses nothing
                // then.
                if (hasFocus())
                    m_finestra->DTL_LISTINIScegli();
                return;
            }
            if (e->key() == Qt::Key_Escape) {
                m_finestra->Scelto = false;
                m_finestra->reject();
                return;
            }
        }
        QTreeWidget::keyPressEvent(e);
    }

private:
    TFM_LISTINI *m_finestra;
};

} // namespace

TFM_LISTINI::TFM_LISTINI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_LISTINI"));
    setWindowTitle(QStringLiteral(" Listini - Costi - Ultimi Prezzi"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The bands above the column headers.
    auto *bande = new QWidget(this);
    auto *riga_bande = new QHBoxLayout(bande);
    riga_bande->setContentsMargins(0, 0, 0, 0);
    riga_bande->setSpacing(0);
    const QString testi[3] = {QStringLiteral("[ENTER]/doppio Click del Mouse per selezionare"),
                              QStringLiteral("% Sconti per le Vendite"), QStringLiteral("% Sconto Acquisti")};
    QLabel *banda[3];
    for (int b = 0; b < 3; ++b) {
        banda[b] = new QLabel(testi[b], bande);
        banda[b]->setObjectName(QStringLiteral("BANDA%1").arg(b + 1));
        banda[b]->setAlignment(Qt::AlignCenter);
        banda[b]->setFrameShape(QFrame::Panel);
        riga_bande->addWidget(banda[b]);
    }
    riga_bande->addStretch(1);
    layout->addWidget(bande);

    DTL_LISTINI = new Albero_listini(this);
    DTL_LISTINI->setObjectName(QStringLiteral("DTL_LISTINI"));
    DTL_LISTINI->setRootIsDecorated(false);
    DTL_LISTINI->setIndentation(0);
    DTL_LISTINI->setColumnCount(CLS_NUM);
    DTL_LISTINI->setHeaderLabels({QStringLiteral("Listino"), QStringLiteral("Prezzo"), QStringLiteral("1"),
                                  QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Medio"),
                                  QStringLiteral("Medio"), QStringLiteral("% Provv."), QString()});
    // Holds "1" for rows whose listino_articolo is set and stays empty for the others.
    DTL_LISTINI->setColumnHidden(CLS_TIPO, true);
    const int larghezze[CLS_TIPO] = {130, 120, 55, 55, 55, 60, 70, 65};
    for (int c = 0; c < CLS_TIPO; ++c)
        DTL_LISTINI->setColumnWidth(c, larghezze[c]);
    // The commission belongs to the first band: shown right after the price.
    DTL_LISTINI->header()->moveSection(DTL_LISTINI->header()->visualIndex(CLS_PROVV), CLS_SCONTO1);
    DTL_LISTINI->header()->setStretchLastSection(false);
    DTL_LISTINI->headerItem()->setBackground(CLS_SCONTOM, kVerdeSoldi);
    layout->addWidget(DTL_LISTINI);

    // The bands mirror the columns beneath them: the initial widths give 130+120+65 = 315,
    // 55+55+55+60 = 225 and 70. The lambda outlives the constructor, so it copies the label
    // pointers instead of referring to the local array.
    auto adatta_bande = [this, banda] {
        const int w1 = DTL_LISTINI->columnWidth(CLS_LISTINO) + DTL_LISTINI->columnWidth(CLS_PREZZO) +
                       DTL_LISTINI->columnWidth(CLS_PROVV);
        const int w2 = DTL_LISTINI->columnWidth(CLS_SCONTO1) + DTL_LISTINI->columnWidth(CLS_SCONTO2) +
                       DTL_LISTINI->columnWidth(CLS_SCONTO3) + DTL_LISTINI->columnWidth(CLS_SCONTOM);
        banda[0]->setFixedWidth(w1);
        banda[1]->setFixedWidth(w2);
        banda[2]->setFixedWidth(DTL_LISTINI->columnWidth(CLS_SCONTOA));
    };
    // Needed once by hand, because the widths were set before the signal was connected.
    adatta_bande();
    connect(DTL_LISTINI->header(), &QHeaderView::sectionResized, this, adatta_bande);
    connect(DTL_LISTINI, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        // Riga_scelta reads the current item and not the clicked one, so the two must be the same.
        if (item != nullptr && item == DTL_LISTINI->currentItem())
            DTL_LISTINIScegli();
    });
    resize(640, 420);
}

void TFM_LISTINI::Carica(const std::vector<Riga_listino> &righe)
{
    DTL_LISTINI->clear();
    for (const Riga_listino &r : righe) {
        // Passing the tree as parent appends the item, so the first element of righe becomes
        // top-level item 0. Sorting the tree would break the index that Riga_scelta returns.
        auto *i = new QTreeWidgetItem(DTL_LISTINI, {r.listino, r.prezzo, r.sconto1, r.sconto2, r.sconto3,
                                                    r.sconto_medio, r.sconto_acquisti, r.provvigione,
                                                    r.listino_articolo ? QStringLiteral("1") : QString()});
        for (int c = CLS_PREZZO; c < CLS_TIPO; ++c)
            i->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        i->setBackground(CLS_SCONTOM, kVerdeSoldi);
    }
}

int TFM_LISTINI::Riga_scelta() const
{
    // Mostra_listini makes the first row current at the start; without the Scelto test, closing
    // the window at once would return 0 instead of -1.
    if (!Scelto || DTL_LISTINI->currentItem() == nullptr)
        return -1;
    return DTL_LISTINI->indexOfTopLevelItem(DTL_LISTINI->currentItem());
}

void TFM_LISTINI::DTL_LISTINIScegli()
{
    Scelto = true;
    accept();
}

int Mostra_listini(const std::vector<Riga_listino> &righe)
{
    // Removes a window still held from an earlier call; deleting a null pointer does nothing.
    delete FM_LISTINI;
    FM_LISTINI = nullptr;
    {
        // The scope ends before exec, so the busy cursor does not last while the user chooses.
        ui::BusyCursor cursore;
        FM_LISTINI = new TFM_LISTINI(ui::uiOptions().mainWindow);
        FM_LISTINI->Carica(righe);
        ui::prepareDialog(FM_LISTINI, ui::uiOptions().setPosWin);
    }
    // Shown: no choice yet, the first row focused.
    FM_LISTINI->Scelto = false;
    // With no rows nothing becomes current, and the result is -1.
    if (FM_LISTINI->DTL_LISTINI->topLevelItemCount() > 0)
        FM_LISTINI->DTL_LISTINI->setCurrentItem(FM_LISTINI->DTL_LISTINI->topLevelItem(0));
    FM_LISTINI->DTL_LISTINI->setFocus();
    FM_LISTINI->exec();
    // Read before clear, which leaves the tree without a current item and would turn a choice into
    // -1.
    const int scelta = FM_LISTINI->Riga_scelta();
    FM_LISTINI->DTL_LISTINI->clear();
    delete FM_LISTINI;
    FM_LISTINI = nullptr;
    return scelta;
}

} // namespace vorn
