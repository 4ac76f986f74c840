#include "lib/scambio/blocco_area.h"

#include <filesystem>

namespace vorn {

Blocco_area::Blocco_area(const QString &area, const char *file)
{
    const std::filesystem::path p = std::filesystem::path(area.toStdString()) / file;
    // Opened as it is, so that a run starting never truncates under a run
    // that holds it; made only when missing.
    if (!m_file.open(p, true) && !m_file.create(p))
        return;
    m_preso = m_file.tryLock(0, 1, true);
}

} // namespace vorn
