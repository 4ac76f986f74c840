/*
 * Covers a page with a list of codes to tick and returns the choice as text to the edit that
 * opened it. The choices live in m_lista and the tree only mirrors them, redrawn after each
 * change. Imposta fills both, Apri loads the edit's text, clicks and Enter flip rows, and Chiudi
 * writes the text back. A row has the same index in the list and in the tree, so the two must be
 * filled together.
 */
#include "selezioni/albero_codici.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

Albero_codici::Albero_codici(QWidget *pagina, Lista_codici lista) : QWidget(pagina), m_lista(std::move(lista))
{
    setObjectName(QStringLiteral("PN_ALBERO"));
    setAutoFillBackground(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Banda = new QLabel(this);
    Banda->setObjectName(QStringLiteral("dxTL_STABand"));
    Banda->setAlignment(Qt::AlignCenter);
    Banda->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 3px; }"));
    l->addWidget(Banda);
    dxTL_STA = new QTreeWidget(this);
    dxTL_STA->setObjectName(QStringLiteral("dxTL_STA"));
    dxTL_STA->setRootIsDecorated(false);
    dxTL_STA->setColumnCount(3);
    dxTL_STA->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    dxTL_STA->header()->setStretchLastSection(true);
    dxTL_STA->setColumnWidth(0, 50);
    dxTL_STA->setColumnWidth(1, 90);
    // The tree has the focus while the panel is open, so its keys and its loss of focus are caught
    // there.
    dxTL_STA->installEventFilter(this);
    l->addWidget(dxTL_STA);
    QObject::connect(dxTL_STA, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem *it, int) { Inverti(dxTL_STA->indexOfTopLevelItem(it)); });
    hide();
}

void Albero_codici::Imposta(const QString &descrizione_tutti, std::vector<Voce_codice> righe)
{
    m_lista.Imposta(descrizione_tutti, std::move(righe));
    dxTL_STA->clear();
    // The rows are read back from m_lista because the argument has been moved away, and because
    // the tree must follow the list's own indices.
    for (const Voce_codice &v : m_lista.Righe()) {
        auto *it = new QTreeWidgetItem(dxTL_STA);
        // The row flips through Inverti only (the TUTTI rule).
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        it->setText(1, v.codice);
        it->setText(2, v.descrizione);
    }
    Mostra_spunte();
}

// All the marks are redrawn, since flipping one row can change others.
void Albero_codici::Mostra_spunte()
{
    for (int i = 0; i < m_lista.Numero() && i < dxTL_STA->topLevelItemCount(); ++i)
        dxTL_STA->topLevelItem(i)->setCheckState(0, m_lista.Riga(i).scelta ? Qt::Checked : Qt::Unchecked);
}

void Albero_codici::Apri(QLineEdit *edit, const QString &titolo, const QString &colonna)
{
    m_edit = edit;
    m_lista.Apri(edit->text());
    Mostra_spunte();
    Banda->setText(titolo);
    dxTL_STA->headerItem()->setText(1, colonna);
    // The panel takes the page's full rectangle and is raised, so it hides the controls beneath it
    // while open.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
    dxTL_STA->setCurrentItem(dxTL_STA->topLevelItem(0));
    dxTL_STA->setFocus();
}

// Works on the marks of a tree alone, with no Lista_codici behind it. Row 0 excludes the others:
// with rows 1 and 3 ticked, ticking 0 leaves only 0, and ticking 2 afterwards clears 0 but would
// leave other codes alone. Unticking changes just that row, so a tree may end with nothing ticked.
void Spunta_tutti_o_codici(QTreeWidget *albero, int riga)
{
    if (riga < 0 || riga >= albero->topLevelItemCount())
        return;
    QTreeWidgetItem *it = albero->topLevelItem(riga);
    const bool ora = it->checkState(0) != Qt::Checked;
    it->setCheckState(0, ora ? Qt::Checked : Qt::Unchecked);
    if (!ora)
        return;
    for (int k = 0; k < albero->topLevelItemCount(); ++k)
        if ((riga == 0) != (k == 0))
            albero->topLevelItem(k)->setCheckState(0, Qt::Unchecked);
}

void Albero_codici::Inverti(int riga)
{
    // With no current item the tree gives index -1, which is dropped here.
    if (riga < 0 || riga >= m_lista.Numero())
        return;
    m_lista.Inverti(riga);
    Mostra_spunte();
}

void Albero_codici::Chiudi()
{
    if (!isVisible())
        return;
    if (m_edit)
        m_edit->setText(m_lista.Testo());
    hide();
    // The edit is kept in a local and the member cleared before the callback, which thus finds the
    // panel hidden and the text already written. The focus goes back last.
    QLineEdit *e = m_edit;
    m_edit = nullptr;
    if (Su_chiusura)
        Su_chiusura();
    if (e)
        e->setFocus();
}

// Escape closes and keeps the choices, as there is no way to cancel. F10, Insert, F4 and Tab are
// swallowed so that they do not act on the form beneath while the panel is open.
bool Albero_codici::Tasto(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Escape:
        Chiudi();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Inverti(dxTL_STA->indexOfTopLevelItem(dxTL_STA->currentItem()));
        return true;
    case Qt::Key_F10:
    case Qt::Key_Insert:
    case Qt::Key_F4:
    case Qt::Key_Tab:
        return true;
    default:
        return false;
    }
}

bool Albero_codici::eventFilter(QObject *o, QEvent *e)
{
    if (o == dxTL_STA && e->type() == QEvent::KeyPress && Tasto(static_cast<QKeyEvent *>(e)))
        return true;
    if (o == dxTL_STA && e->type() == QEvent::FocusOut && isVisible()) {
        auto *f = static_cast<QFocusEvent *>(e);
        // Only a move by mouse or tab order closes the panel. Losing the focus for another reason,
        // such as switching windows, leaves it open with its choices.
        if (f->reason() == Qt::MouseFocusReason || f->reason() == Qt::TabFocusReason ||
            f->reason() == Qt::BacktabFocusReason)
            Chiudi();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace vorn
