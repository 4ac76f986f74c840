#include "einvoice/sigle_fatture.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/ui/controls.h"

#include <QDate>

namespace vorn {

bool Azzera_sigla_xml(Tabella &fatture, uint32_t record)
{
    if (!Blocca_record(fatture, record)) {
        fatture.Unlock(0);
        return false;
    }
    fatture.Refresh();
    fatture.Go(record);
    fatture.ReplaceString("FILE_PA", QString());
    fatture.ReplaceString("INVIATA", QStringLiteral("0"));
    fatture.ReplaceString("SIGLAZIP", QString());
    fatture.ReplaceBlank("DATAINV");
    fatture.Commit();
    fatture.Unlock(0);
    return true;
}

bool Ripristina_sezionali(Tabella &fatture, Tabella &causamag, Tabella &totfat, ui::StatusBar *barra,
                          Esito_sezionali &esito)
{
    esito = {};
    if (!Blocca_tabella(fatture))
        return false;
    causamag.Refresh();
    fatture.Refresh();
    const int ordine = fatture.IndexOrd();
    fatture.SetOrder(0);
    const uint32_t totale = fatture.RecCount();
    uint32_t i = 0;
    for (fatture.GoTop(); !fatture.Eof(); fatture.Skip()) {
        ++i;
        if (barra) {
            barra->setPanelText(0, QStringLiteral(" Aggiornamento record n° ") + QString::number(i) +
                                       QStringLiteral(" di ") + QString::number(totale));
            barra->setPanelText(1, QStringLiteral(" Attendere ..."));
        }
        const int causale = fatture.GetInteger("CODCAUSA");
        if (causale <= 0 || uint32_t(causale) > causamag.RecCount())
            continue;
        bool contabilizzata = false;
        const bool inviata = fatture.GetTrimString("INVIATA") == QLatin1String("1");
        const bool incassata = fatture.GetDouble("INCASSO") != 0;
        Trova_totali_fattura(fatture.GetInteger("NUMERO"), causale,
                             fatture.GetDate("DATA").toString(QStringLiteral("dd.MM.yyyy")), contabilizzata, &totfat);
        causamag.Go(uint32_t(causale));
        const QString sezionale = causamag.GetTrimString("SEZIONALE").toUpper();
        if (sezionale == fatture.GetTrimString("SEZIONALE").toUpper())
            continue;
        if (inviata || contabilizzata || incassata) {
            ++esito.saltate;
            continue;
        }
        fatture.ReplaceString("SEZIONALE", sezionale);
        fatture.Commit();
        ++esito.aggiornate;
    }
    fatture.SetOrder(ordine);
    fatture.Unlock(0);
    return true;
}

} // namespace vorn
