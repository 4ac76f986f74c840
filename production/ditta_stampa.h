#pragma once
// The company's first DITTA record attached to a report as PP_DITTA while
// this lives (nothing when the company table does not open); detached
// before its table closes.

#include "lib/archivi/archivi.h"

#include <memory>

namespace vorn {

namespace report {
class Pipeline;
class Report;
} // namespace report

class Ditta_in_stampa
{
public:
    explicit Ditta_in_stampa(report::Report &r);
    ~Ditta_in_stampa();
    Ditta_in_stampa(const Ditta_in_stampa &) = delete;
    Ditta_in_stampa &operator=(const Ditta_in_stampa &) = delete;

private:
    report::Report &m_report;
    Tabella m_ditta{QStringLiteral("DITTA")}, m_catalogo{QStringLiteral("TABM2")};
    std::unique_ptr<report::Pipeline> m_azienda;
};

} // namespace vorn
