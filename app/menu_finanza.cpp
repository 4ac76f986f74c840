// Menu handlers of the collection forms.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "finance/u_efripr.h"
#include "finance/u_efxdkt.h"
#include "finance/u_efxsca.h"
#include "finance/u_sefatinc.h"
#include "finance/u_seripfatest.h"
#include "finance/u_ssagesol.h"
#include "finance/u_sscliass.h"
#include "finance/u_ssfatest.h"
#include "finance/u_ssfatids.h"
#include "finance/u_ssfatinc.h"
#include "finance/u_ssfatminc.h"
#include "lib/incassi/incassi.h"

namespace vorn {

void Registra_form_finanza(TFM_MENU &m)
{
    // One of the two collection forms, as the option GENQEL says: the other
    // item is greyed.
    m.Registra_gestore(
        QStringLiteral("SEFATINC"), [] { Apertura_comune(FM_SEFATINC, QStringLiteral("SEFATINC")); },
        [] { return Leggi_opzioni_incassi().genqel != 1; });
    m.Registra_gestore(
        QStringLiteral("SEFATINRE"), [] { Apertura_comune(FM_SEFATINRE, QStringLiteral("SEFATINRE")); },
        [] { return Leggi_opzioni_incassi().genqel == 1; });
    m.Registra_gestore(QStringLiteral("SERIPFATEST"),
                       [] { Apertura_comune(FM_SERIPFATEST, QStringLiteral("SERIPFATEST")); });
    // Statements of account (also on a customer from the document forms) and
    // payment reminders.
    // The customer asked for is taken once, whether the form opens or not.
    m.Registra_gestore(QStringLiteral("SSFATEST"), [] {
        const int mmcc = Scheda_mmcc_cliente, ssss = Scheda_ssss_cliente;
        Scheda_mmcc_cliente = Scheda_ssss_cliente = 0;
        bool aperta = false;
        TFM_SSFATEST *f = Apertura_comune(FM_SSFATEST, QStringLiteral("SSFATEST"), true, &aperta);
        if (aperta && f && mmcc > 0 && ssss > 0)
            f->Apri_cliente(mmcc, ssss);
    });
    m.Registra_gestore(QStringLiteral("SSAGESOL"), [] { Apertura_comune(FM_SSAGESOL, QStringLiteral("SSAGESOL")); });
    // The collection lists.
    m.Registra_gestore(QStringLiteral("SSFATINC"), [] { Apertura_comune(FM_SSFATINC, QStringLiteral("SSFATINC")); });
    m.Registra_gestore(QStringLiteral("SSFATMINC"), [] { Apertura_comune(FM_SSFATMINC, QStringLiteral("SSFATMINC")); });
    m.Registra_gestore(QStringLiteral("SSFATIDS"), [] { Apertura_comune(FM_SSFATIDS, QStringLiteral("SSFATIDS")); });
    // Bills of exchange: the bank file and the restore.
    m.Registra_gestore(QStringLiteral("EF_XDKT"), [] { Apertura_comune(FM_EFXDKT, QStringLiteral("EF_XDKT")); });
    m.Registra_gestore(QStringLiteral("EF_RIP"), [] { Apertura_comune(FM_EFRIPR, QStringLiteral("EF_RIP")); });
    m.Registra_gestore(QStringLiteral("EF_XSCA"), [] { Apertura_comune(FM_EFXSCA, QStringLiteral("EF_XSCA")); });
    m.Registra_gestore(QStringLiteral("EF_PRE"), [] { Apertura_comune(FM_EFPRES, QStringLiteral("EF_PRE")); });
    m.Registra_gestore(QStringLiteral("EF_XCLI"), [] { Apertura_comune(FM_EFXCLI, QStringLiteral("EF_XCLI")); });
    // Cheques: one form for the customers' and the suppliers' section.
    for (const char *sezione : {"C", "F"}) {
        const QString voce = QString::fromLatin1(*sezione == 'C' ? "SSCLIASS" : "SSFORASS");
        m.Registra_gestore(voce, [voce, s = QString::fromLatin1(sezione)] {
            if (FM_SSCLIASS && FM_SSCLIASS->Sezione_clifor() != s) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa \"Lista e Incasso Assegni\" è già aperta per la "
                                                "sezione ") +
                                 (s == u"C" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")) +
                                 QStringLiteral(".\n\nOperazione non consentita in simultanea."));
                return;
            }
            TFM_SSCLIASS::Imposta_sezione(s);
            Apertura_comune(FM_SSCLIASS, voce);
        });
    }
}

} // namespace vorn
