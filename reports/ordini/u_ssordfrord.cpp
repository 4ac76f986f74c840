#include "reports/ordini/u_ssordfrord.h"

namespace vorn {

TFM_SSORDFRORD *FM_SSORDFRORD = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRORD::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = false, .titolo = QStringLiteral("ORDINI FORNITORI - RIEPILOGO ORDINATO ARTICOLI")};
    return r;
}

TFM_SSORDFRORD::TFM_SSORDFRORD(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDFRORD"),
                         .titolo = QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo Ordinato Articoli"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Fornitori - Residuo Riepilogo Ordinato Articoli.RTM"),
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

TFM_SSORDFRORD::~TFM_SSORDFRORD() = default;

} // namespace vorn
