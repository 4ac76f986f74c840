#include "reports/ordini/u_ssordfresrm.h"

namespace vorn {

TFM_SSORDFRESRM *FM_SSORDFRESRM = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRESRM::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = true, .titolo = QStringLiteral("ORDINI FORNITORI - RESIDUO MEZZI"), .residuo = true};
    return r;
}

TFM_SSORDFRESRM::TFM_SSORDFRESRM(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDFRESRM"),
                         .titolo = QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo per Mezzi"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Fornitori - Residuo Riepilogo Mezzi.RTM"),
                         .personale = false,
                         .excel = false,
                         .stampa = QStringLiteral(" F9 - Stampa"),
                         .attesa = QStringLiteral(" Selezione Mezzi in corso ..."),
                         .vuoto = QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."),
                         .errore_esclusivo = true,
                         .margini = true,
                         .interno = [] { return Layout(Riepilogo()); }},
                        Riepilogo())
{
}

TFM_SSORDFRESRM::~TFM_SSORDFRESRM() = default;

} // namespace vorn
