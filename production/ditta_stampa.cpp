/*
 * Opens the company table, puts it on its first row and lends it to the report as a pipeline,
 * which the destructor takes back.
 */
#include "production/ditta_stampa.h"

#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace vorn {

Ditta_in_stampa::Ditta_in_stampa(report::Report &r) : m_report(r)
{
    // When the open fails the constructor stops here with m_azienda still null, the state the
    // destructor tests.
    if (!Apri_archivi(false, {&m_ditta}, {}, m_catalogo, false))
        return;
    m_ditta.GoTop();
    m_azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), m_ditta, true);
    // The report gets a raw pointer while m_azienda keeps ownership, so the report must outlive
    // this object.
    m_report.attach(m_azienda.get());
}

Ditta_in_stampa::~Ditta_in_stampa()
{
    // This body runs before the members are destroyed, and m_azienda, declared last, then goes
    // before the table it was built on.
    if (m_azienda)
        m_report.detach(m_azienda.get());
}

} // namespace vorn
