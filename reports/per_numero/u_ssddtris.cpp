/*
 * Ties the reprint frame to the stored transport documents. The constructor hands the base its
 * texts, the BOLLE table and the causal filter, and the overrides pass opening and closing on to
 * m_ddt. Genere derives the kind of reprint from that same document and the chosen side.
 */
#include "reports/per_numero/u_ssddtris.h"

#include "lib/vendite/ddt_documento.h"
#include "lib/vendite/ristampa_documenti.h"

namespace vorn {

TFM_SSDDTRIS *FM_SSDDTRIS = nullptr;

// The causal filter is written twice, in xBase and in SQL; a change must go into both so that they
// pick the same causals.
TFM_SSDDTRIS::TFM_SSDDTRIS(QWidget *owner)
    : Form_ristampa(
          owner,
          {.nome = QStringLiteral("FM_SSDDTRIS"),
           .titolo = QStringLiteral(" DDT - Ristampa"),
           .pulizia = QStringLiteral(" F4 - Pulizia"),
           .testate = QStringLiteral("BOLLE"),
           .ordine_data = 5,
           .agente = false,
           .selezione = true,
           // Transport-document causals of customers or suppliers with a counter and a model.
           .filtro_causali = QStringLiteral("UPPER(TIPO)=\"B\" .AND. UPPER(CLI_FOR) $ \"CF\" .AND. CONTA_BL>=1 .AND. "
                                            "CONTA_BL<=5 .AND. CONTA_DC<=30 .AND. !EMPTY(MODULO)"),
           .filtro_causali_sql = QStringLiteral("(UPPER(TIPO)='B') AND (UPPER(CLI_FOR) IN ('C','F')) AND CONTA_BL>=1 "
                                                "AND CONTA_BL<=5 AND CONTA_DC<=30 AND (MODULO IS NOT NULL)")}),
      m_ddt(std::make_unique<Documento_trasporto>(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB")))
{
    Usa_documento(*m_ddt);
}

TFM_SSDDTRIS::~TFM_SSDDTRIS()
{
    // Run here, while m_ddt and this class's overrides still exist; in the base destructor both
    // would be gone.
    finishClose();
    if (FM_SSDDTRIS == this)
        FM_SSDDTRIS = nullptr;
}

bool TFM_SSDDTRIS::Apri_documento()
{
    return m_ddt->Apri();
}

void TFM_SSDDTRIS::Chiudi_documento()
{
    m_ddt->Chiudi();
}

Genere_ristampa TFM_SSDDTRIS::Genere(const Selezione_ristampa &s)
{
    (void)s;
    return Genere_ddt(*m_ddt, Fornitori());
}

} // namespace vorn
