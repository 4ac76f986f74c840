/*
 * Configures the per-article summary of customer order residuals and adds no behaviour of its own:
 * the constructor hands Riepilogo_residui the texts, the options and one shared settings object.
 * The same object reaches the built-in layout through a callback, so form and printed sheet work
 * from the same settings.
 */
#include "reports/ordini/u_ssordcresra.h"

namespace vorn {

TFM_SSORDCRESRA *FM_SSORDCRESRA = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRESRA::Riepilogo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the base class and for later layout calls.
    static const Impostazioni_riepilogo r{.cliente = true,
                                          .mezzi = false,
                                          .titolo = QStringLiteral("ORDINI CLIENTI - RESIDUO ARTICOLI"),
                                          .residuo = true};
    return r;
}

// Riepilogo is static, so it can be called here before the base object exists, and the interno
// lambda needs no capture: it builds the layout only when it is called. This form spells out the
// full set of options, while the vehicle summary and the two Impegnato summaries pass just name,
// title and model.
TFM_SSORDCRESRA::TFM_SSORDCRESRA(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDCRESRA"),
                         .titolo = QStringLiteral(" Ordini Clienti - Residuo - Riepilogo per Articoli"),
                         .esegui = QStringLiteral(" F10 - Conferma")},
                        {.modello = QStringLiteral("Ordini Clienti - Residuo Riepilogo Articoli.RTM"),
                         .personale = true,
                         .excel = false,
                         .attesa = QStringLiteral(" Selezione Articoli in corso ..."),
                         .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."),
                         .errore_esclusivo = true,
                         .margini = true,
                         .interno = [] { return Layout(Riepilogo()); },
                         // The designer left open, the form as it was.
                         .designer_aperto = true,
                         .designer_azzera = false},
                        Riepilogo())
{
}

TFM_SSORDCRESRA::~TFM_SSORDCRESRA() = default;

} // namespace vorn
