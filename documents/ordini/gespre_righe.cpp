// The quote's line grid: where Enter goes, the popup menu and its Ctrl
// keys (the order grid's commands, the board rows of kind "P").
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/righe_preventivo.h"
#include "documents/ordini/u_gespre.h"
#include "lib/archivi/archivi.h"
#include "lib/ordini/preventivi_cliente.h"
#include "platform/ui/controls.h"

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

// Ctrl + a letter at rest: the commands the order grid has.
bool TFM_GESPRE::Tasto_righe(QKeyEvent *e)
{
    return m_pre->Aperto() && Tasto_ctrl_documento(e);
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
