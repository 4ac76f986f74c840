#include "reports/ordini/u_ssordfresra.h"

namespace vorn {

TFM_SSORDFRESRA *FM_SSORDFRESRA = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRESRA::Riepilogo()
{
    static const Impostazioni_riepilogo r{.cliente = false,
                                          .mezzi = false,
                                          .titolo = QStringLiteral("ORDINI FORNITORI - RESIDUO ARTICOLI"),
                                          .residuo = true};
    return r;
}

TFM_SSORDFRESRA::TFM_SSORDFRESRA(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDFRESRA"),
                         .titolo = QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo per Articoli"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Fornitori - Residuo Riepilogo Articoli.RTM"),
                         .personale = false,
                         .excel = false,
                         .stampa = QStringLiteral(" F9 - Stampa"),
                         .attesa = QStringLiteral(" Selezione Articoli in corso ..."),
                         .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
                         .errore_esclusivo = true,
                         .margini = true,
                         .interno = [] { return Layout(Riepilogo()); }},
                        Riepilogo())
{
}

TFM_SSORDFRESRA::~TFM_SSORDFRESRA() = default;

} // namespace vorn
