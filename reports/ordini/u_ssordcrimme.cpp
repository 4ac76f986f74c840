#include "reports/ordini/u_ssordcrimme.h"

namespace vorn {

TFM_SSORDCRIMME *FM_SSORDCRIMME = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRIMME::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = true, .titolo = QStringLiteral("ORDINI CLIENTI - RIEPILOGO IMPEGNATO MEZZI")};
    return r;
}

TFM_SSORDCRIMME::TFM_SSORDCRIMME(QWidget *owner)
    : Riepilogo_residui(owner,
                        {.nome = QStringLiteral("FM_SSORDCRIMME"),
                         .titolo = QStringLiteral(" Ordini Clienti - Residuo - Riepilogo Impegnato Mezzi"),
                         .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = QStringLiteral("Ordini Clienti - Riepilogo Impegnato Mezzi.RTM"),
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

TFM_SSORDCRIMME::~TFM_SSORDCRIMME() = default;

} // namespace vorn
