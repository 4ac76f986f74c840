// Menu handlers of the collection forms.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"
#include "finance/u_ssagesol.h"
#include "finance/u_ssfatest.h"
#include "finance/u_ssfatids.h"
#include "finance/u_ssfatinc.h"
#include "finance/u_ssfatminc.h"

namespace vorn {

void Registra_form_finanza(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("SEFATINC"), [] { Apertura_comune(FM_SEFATINC, QStringLiteral("SEFATINC")); });
    m.Registra_gestore(QStringLiteral("SEFATINRE"), [] { Apertura_comune(FM_SEFATINRE, QStringLiteral("SEFATINRE")); });
    m.Registra_gestore(QStringLiteral("SERIPFATEST"),
                       [] { Apertura_comune(FM_SERIPFATEST, QStringLiteral("SERIPFATEST")); });
    // Statements of account (also on a customer from the document forms) and
    // payment reminders.
    m.Registra_gestore(QStringLiteral("SSFATEST"), [] {
        const int mmcc = Scheda_mmcc_cliente, ssss = Scheda_ssss_cliente;
        Scheda_mmcc_cliente = Scheda_ssss_cliente = 0;
        TFM_SSFATEST *f = Apertura_comune(FM_SSFATEST, QStringLiteral("SSFATEST"));
        if (f && mmcc > 0 && ssss > 0)
            f->Apri_cliente(mmcc, ssss);
    });
    m.Registra_gestore(QStringLiteral("SSAGESOL"), [] { Apertura_comune(FM_SSAGESOL, QStringLiteral("SSAGESOL")); });
    // The collection lists.
    m.Registra_gestore(QStringLiteral("SSFATINC"), [] { Apertura_comune(FM_SSFATINC, QStringLiteral("SSFATINC")); });
    m.Registra_gestore(QStringLiteral("SSFATMINC"), [] { Apertura_comune(FM_SSFATMINC, QStringLiteral("SSFATMINC")); });
    m.Registra_gestore(QStringLiteral("SSFATIDS"), [] { Apertura_comune(FM_SSFATIDS, QStringLiteral("SSFATIDS")); });
}

} // namespace vorn
