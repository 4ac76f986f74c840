/*
 * Saves the simple text and the first two panel texts of a status bar on construction and puts
 * them back through mostra, the routine that also shows progress.
 */
#include "lib/interfaccia/stato_barra.h"

#include "platform/ui/controls.h"

namespace vorn {

Stato_barra::Stato_barra(ui::StatusBar *barra) : m_barra(barra)
{
    if (!m_barra)
        return;
    m_semplice = m_barra->simpleText();
    m_pannello0 = m_barra->panelText(0);
    m_pannello1 = m_barra->panelText(1);
}

Stato_barra::~Stato_barra()
{
    ripristina();
}

bool Stato_barra::a_pannelli() const
{
    return m_barra && !m_barra->simple() && m_barra->panelCount() > 0;
}

void Stato_barra::mostra(const QString &pannello0, const QString &pannello1, const QString &semplice)
{
    if (!m_barra)
        return;
    if (a_pannelli()) {
        if (!pannello0.isNull())
            m_barra->setPanelText(0, pannello0);
        if (!pannello1.isNull())
            m_barra->setPanelText(1, pannello1);
    } else if (!semplice.isNull()) {
        m_barra->setSimpleText(semplice);
    }
    m_barra->repaintNow();
}

void Stato_barra::ripristina()
{
    // The bar's mode at this moment, not the one at construction, decides which saved texts are
    // written.
    mostra(m_pannello0, m_pannello1, m_semplice);
}

} // namespace vorn
