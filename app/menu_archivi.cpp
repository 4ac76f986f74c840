// Menu handlers of the archive administration forms.
#include "admin/u_adatta.h"
#include "admin/u_mc_iniarc.h"
#include "admin/u_rigene.h"
#include "app/apertura_form.h"

namespace vorn {

namespace {

// One form serves three items, one mode each; an open form in another mode
// refuses the item.
void Apri_rigene(int modo)
{
    if (FM_RIGENE && FM_RIGENE->Modo_operazione != modo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nChiudere il programma di ") +
                         TFM_RIGENE::Titolo(FM_RIGENE->Modo_operazione) +
                         QStringLiteral("\nprima di eseguire l'operazione"));
        return;
    }
    TFM_RIGENE::Modo_richiesto = modo;
    Apertura_comune(FM_RIGENE);
}

} // namespace

void Registra_form_archivi(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("adatta"), [] { Apertura_comune(FM_ADATTA, QStringLiteral("adatta"), false); });
    m.Registra_gestore(QStringLiteral("rigene"), [] { Apri_rigene(TFM_RIGENE::REVISIONE); });
    m.Registra_gestore(QStringLiteral("azzarc"), [] { Apri_rigene(TFM_RIGENE::AZZERAMENTO); });
    m.Registra_gestore(QStringLiteral("pack"), [] { Apri_rigene(TFM_RIGENE::COMPRESSIONE); });
    m.Registra_gestore(QStringLiteral("CAINIARC"), [] {
        Apertura_modale_esclusiva(
            FM_MC_INIARC, QStringLiteral("ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"));
    });
}

} // namespace vorn
