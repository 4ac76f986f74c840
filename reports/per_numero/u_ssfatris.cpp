/*
 * Reprints stored customer documents through the reprint frame. The form gives Form_ristampa its
 * texts and causal filters, then lends it one Documento_fattura working on the _FATMRS buffer. The
 * three overrides pass the frame's open, close and print steps on to that same object.
 */
#include "reports/per_numero/u_ssfatris.h"

#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/ristampa_documenti.h"

namespace vorn {

TFM_SSFATRIS *FM_SSFATRIS = nullptr;

TFM_SSFATRIS::TFM_SSFATRIS(QWidget *owner)
    : Form_ristampa(owner, {.nome = QStringLiteral("FM_SSFATRIS"),
                            .titolo = QStringLiteral(" Documenti - Ristampa"),
                            .pulizia = QStringLiteral(" F4 - Pulizia video"),
                            .testate = QStringLiteral("FATTURE"),
                            .ordine_data = 3,
                            .agente = true,
                            .selezione = false,
                            // Only customer causals of the invoice kinds with a counter and a model.
                            .filtro_causali = QStringLiteral(
                                "UPPER(TIPO) $ \"FARDHKNL\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 "
                                ".AND. CONTA_DC<=30 .AND. !EMPTY(MODULO)"),
                            .filtro_causali_sql = QStringLiteral(
                                "(UPPER(TIPO) IN ('F','A','R','D','H','N','L','K')) AND UPPER(CLI_FOR)='C' AND "
                                "CONTA_DC>=1 AND CONTA_DC<=30  AND (MODULO IS NOT NULL)")}),
      m_fattura(std::make_unique<Documento_fattura>(QStringLiteral("_FATMRS")))
{
    // m_fattura is built after the base class, so the constructor body is the first place where it
    // can be handed over.
    Usa_documento(*m_fattura);
}

TFM_SSFATRIS::~TFM_SSFATRIS()
{
    // Called while m_fattura and the overrides still exist; from the base destructor a virtual
    // call would no longer reach this class.
    finishClose();
    if (FM_SSFATRIS == this)
        FM_SSFATRIS = nullptr;
}

bool TFM_SSFATRIS::Apri_documento()
{
    return m_fattura->Apri();
}

void TFM_SSFATRIS::Chiudi_documento()
{
    m_fattura->Chiudi();
}

Genere_ristampa TFM_SSFATRIS::Genere(const Selezione_ristampa &s)
{
    return Genere_fatture(*m_fattura, s);
}

} // namespace vorn
