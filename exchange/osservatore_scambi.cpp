/*
 * Keeps one long operation open for the Esc question and scales 64-bit counts to a gauge's int
 * range.
 */
#include "exchange/osservatore_scambi.h"

#include <QProgressBar>

#include <algorithm>

namespace vorn {

Osservatore_scambi::Osservatore_scambi(ui::StatusBar *barra, bool per_titolo) : m_barra(barra), m_per_titolo(per_titolo)
{
}

bool Osservatore_scambi::abbandona(const QString &domanda, const QString &titolo)
{
    // With m_per_titolo, captions A, A, B open two operations; without it the first caption's
    // operation serves them all.
    if (!m_op || (m_per_titolo && m_titolo != titolo)) {
        m_op.reset();
        m_op.emplace(&m_barra, titolo, false);
        m_titolo = titolo;
    }
    m_op->domanda(domanda);
    return m_op->abbandonato();
}

void Osservatore_scambi::Misura_su(QProgressBar *g, int64_t fatto, int64_t totale, int vuoto)
{
    g->setRange(0, totale > 0 ? int(std::min<int64_t>(totale, INT32_MAX)) : vuoto);
    g->setValue(int(std::min<int64_t>(fatto, INT32_MAX)));
}

} // namespace vorn
