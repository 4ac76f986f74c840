#include "reports/ordini/u_ssordcrimp.h"

namespace vorn {

TFM_SSORDCRIMP *FM_SSORDCRIMP = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRIMP::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = false, .titolo = QStringLiteral("ORDINI CLIENTI - RIEPILOGO IMPEGNATO ARTICOLI")};
    return r;
}

TFM_SSORDCRIMP::TFM_SSORDCRIMP(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDCRIMP"),
                         .titolo = QStringLiteral(" Ordini Clienti - Residuo - Riepilogo Impegnato Articoli"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Clienti - Residuo Riepilogo Impegnato Articoli.RTM"),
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

TFM_SSORDCRIMP::~TFM_SSORDCRIMP() = default;

} // namespace vorn
