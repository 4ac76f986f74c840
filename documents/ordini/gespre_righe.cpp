// The quote's line grid: where Enter goes, the popup menu and its Ctrl
// keys (the order grid's commands, the board rows of kind "P").
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/righe_preventivo.h"
#include "documents/ordini/u_gespre.h"
#include "lib/archivi/archivi.h"
#include "lib/ordini/preventivi_cliente.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace vorn {

void TFM_GESPRE::Imposta_righe()
{
    DBG_ORD->nextColumn = [this](uint32_t r, int c) {
        Tabella &b = m_pre->Buffer();
        if (r == 0 || r > b.RecCount())
            return -1;
        b.Go(r);
        const int n = Colonna_successiva_riga_preventivo(Stato_colonna_riga(b), c);
        return n >= COL_PRE_FINE ? 0 : n;
    };
    // The order grid's menu without the group summary and the unlocking.
    Crea_menu_righe(false);
}

QString TFM_GESPRE::Sigla_documento() const
{
    return ED_SIGLA->text().trimmed().toUpper();
}

// Ctrl + a letter at rest: the commands the order grid has. At rest F9
// goes back to the header's payment, F5, F6, F7 and F12 do nothing; Esc
// reaches the grid.
bool TFM_GESPRE::Tasto_righe(QKeyEvent *e)
{
    if (!m_pre->Aperto())
        return false;
    if (Tasto_ctrl_documento(e))
        return true;
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool riposo = Griglia_non_in_modifica();
    switch (e->key()) {
    case Qt::Key_F9:
        if (!riposo || !Vai_al_corpo(false))
            return false;
        dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
        AE_PAGAMENTO->setFocus();
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F12:
        return riposo;
    default:
        return false;
    }
}

void TFM_GESPRE::Totale()
{
    if (Nel_corpo()) {
        if (!DBG_ORD->editorOpen())
            TB_COSTIClick();
        return;
    }
    Totale_documento(true);
}

} // namespace vorn
