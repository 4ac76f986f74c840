// Menu handlers of the vehicle sale contracts.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "contracts/u_gescom.h"
#include "contracts/u_gescon.h"
#include "documents/vendite/u_gesfat.h"

namespace vorn {

void Registra_form_contratti(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gescon"), [&m] {
        TFM_GESCON *f = Apertura_comune(FM_GESCON, QStringLiteral("gescon"));
        // The saved contract handed to the invoice form through the menu.
        if (f && !f->Apri_fattura)
            f->Apri_fattura = [&m](uint32_t record, int causale, const QString &filtro, const QString &filtro_sql) {
                m.Richieste.Rec_contratto_fattura = int(record);
                m.Richieste.Causale_contratto_fattura = causale;
                m.Richieste.Filtro_causali_contratto = filtro;
                m.Richieste.Filtro_causali_contratto_sql = filtro_sql;
                m.Clic_voce(QStringLiteral("gesfat"));
                return FM_GESFAT != nullptr;
            };
        // The road-setting job sheet of a saved contract.
        if (f && !f->Apri_scheda_officina)
            f->Apri_scheda_officina = [&m](uint32_t record) {
                m.Richieste.Num_contratto_officina = int(record);
                m.Clic_voce(QStringLiteral("gesoff"));
            };
    });
    // Loan-for-use contracts.
    m.Registra_gestore(QStringLiteral("GESCOM"), [] { Apertura_comune(FM_GESCOM, QStringLiteral("GESCOM")); });
}

} // namespace vorn
