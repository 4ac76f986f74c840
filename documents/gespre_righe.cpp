// The quote's line grid: where Enter goes, the popup menu and the Ctrl
// commands of its own.
#include "documents/griglia_righe.h"
#include "documents/righe_preventivo.h"
#include "documents/u_gespre.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/lavagna.h"
#include "lib/documenti/preventivi_cliente.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace vorn {

// Fills the nextColumn hook of DBG_ORD and rebuilds the popup menu. The hook copies the fields
// that steer the caret out of row r and leaves the choice of column to
// Colonna_successiva_riga_preventivo.
void TFM_GESPRE::Imposta_righe()
{
    DBG_ORD->nextColumn = [this](uint32_t r, int c) {
        Tabella &b = m_pre->Buffer();
        // Rows count from 1, so 0 or a number past RecCount answers -1 before Go can move the
        // buffer.
        if (r == 0 || r > b.RecCount())
            return -1;
        b.Go(r);
        Stato_riga_ordine s;
        s.tipo = b.GetTrimString("TIPO").toUpper();
        s.articolo = b.GetTrimString("ARTICOLO").toUpper();
        s.iva = b.GetTrimString("IVA");
        s.tipocodice = b.GetInteger("TIPOCODICE");
        s.tipoinp = b.GetInteger("TIPOINP");
        const int n = Colonna_successiva_riga_preventivo(s, c);
        // An index from COL_PRE_FINE upwards is past the last column of the line, and the hook
        // then answers 0.
        return n >= COL_PRE_FINE ? 0 : n;
    };
    // Emptied first, so a second call does not double the entries.
    MENU_RIGHE->clear();
    auto voce = [this](const char *nome, const char *testo, int tasto, Qt::KeyboardModifiers mod = {}) {
        Voce_menu(QString::fromLatin1(nome), QString::fromUtf8(testo), tasto, mod);
    };
    voce("MENU_01", "CTRL+INS - Inserimento Riga", Qt::Key_Insert, Qt::ControlModifier);
    voce("MENU_02", "DEL/CANCEL - Elimina Riga", Qt::Key_Delete);
    // Same key as MENU_02; only the Ctrl modifier tells the physical removal from the plain one.
    voce("MENU_03", "CTRL+DEL/CANCEL - Elimina fisicamente la Riga", Qt::Key_Delete, Qt::ControlModifier);
    MENU_RIGHE->addSeparator();
    voce("MENU_04", "F9 - Ritorna nella Pagina Principale", Qt::Key_F9);
    MENU_RIGHE->addSeparator();
    voce("MENU_20", "CTRL+E - Esporta in Lavagna (solo selezionati)", Qt::Key_E, Qt::ControlModifier);
    voce("MENU_24", "CTRL+I - Importa dalla Lavagna (solo selezionati)", Qt::Key_I, Qt::ControlModifier);
    voce("MENU_80", "CTRL+W - Importa dalla ClipBoard", Qt::Key_W, Qt::ControlModifier);
    voce("MENU_95", "CTRL+F - Importa da file esterno", Qt::Key_F, Qt::ControlModifier);
    MENU_RIGHE->addSeparator();
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));
}

// Ctrl+E: the marked lines onto a board, labelled with the customer.
void TFM_GESPRE::Esporta_in_lavagna()
{
    Tabella &b = m_pre->Buffer();
    if (DBG_ORD->rowCount() == 0)
        return;
    Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET"));
    // The export works on the same buffer the grid shows, so the grid is detached meanwhile and
    // attached again after it. The return for an empty grid comes before this, so no path leaves
    // DBG_ORD without its table.
    DBG_ORD->attachTable(nullptr);
    Esporta_lavagna(catalogo, lavadet, b, QStringLiteral("P"), nullptr, SB_INFO,
                    QString::number(m_pre->testata.ssss) + QStringLiteral(" ") + ED_CLIENTE->text().trimmed(), false);
    DBG_ORD->attachTable(&b);
}

// On the lines page this opens the costs through TB_COSTIClick, and does nothing while a cell
// editor is open. Elsewhere it runs Totale_documento.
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
