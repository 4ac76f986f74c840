#include "reports/ordini/u_ssordcresrm.h"

namespace vorn {

TFM_SSORDCRESRM *FM_SSORDCRESRM = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRESRM::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = true, .titolo = QStringLiteral("ORDINI CLIENTI - RESIDUO MEZZI"), .residuo = true};
    return r;
}

TFM_SSORDCRESRM::TFM_SSORDCRESRM(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDCRESRM"),
                         .titolo = QStringLiteral(" Ordini Clienti - Residuo - Riepilogo per Mezzi"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Clienti - Residuo Riepilogo Mezzi.RTM"),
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

TFM_SSORDCRESRM::~TFM_SSORDCRESRM() = default;

} // namespace vorn
