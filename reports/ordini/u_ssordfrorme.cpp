#include "reports/ordini/u_ssordfrorme.h"

namespace vorn {

TFM_SSORDFRORME *FM_SSORDFRORME = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRORME::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = true, .titolo = QStringLiteral("ORDINI FORNITORI - RIEPILOGO ORDINATO MEZZI")};
    return r;
}

TFM_SSORDFRORME::TFM_SSORDFRORME(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDFRORME"),
                         .titolo = QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo Ordinato Mezzi"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Fornitori - Riepilogo Ordinato Mezzi.RTM"),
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

TFM_SSORDFRORME::~TFM_SSORDFRORME() = default;

} // namespace vorn
