/*
 * Gives the company a single shop, number 2, assembled from records other tables already hold: the
 * customer of the last transport document, the first supplier and the first causal that fits a
 * supplier load. Documents and suppliers must therefore be in place first; without either it
 * returns success and writes nothing. Its transfer folder is made before the record. A TableError
 * thrown on the way comes back as false with its text in error.
 */
#include "demo/negozi_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/table/table_error.h"

#include <QDir>

namespace vorn::demo {

bool Riempi_negozi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error)
{
    try {
        Imposta_aree_demo(areas, company, anno);
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella negozi(QStringLiteral("NEGOZI")), bolle(QStringLiteral("BOLLE")), fornitor(QStringLiteral("FORNITOR")),
            causali(QStringLiteral("CAUSAMAG"));
        if (!Apri_archivi(false, {&negozi, &bolle, &fornitor, &causali}, {}, catalogo, true)) {
            *error = QStringLiteral("tabelle dei negozi non apribili");
            return false;
        }
        // Shops already present end the run here, so a repeated call adds no second record.
        if (negozi.RecCount() > 0)
            return true;
        // The customer of the year's last transport document is the shop.
        bolle.SetOrder(0);
        bolle.GoBottom();
        fornitor.SetOrder(0);
        fornitor.GoTop();
        if (bolle.Eof() || fornitor.Eof())
            return true;
        int carico = 0;
        // A causal is known by its record number. The first load causal tied to suppliers wins;
        // with none carico stays 0 and is stored as such.
        for (causali.SetOrder(0), causali.GoTop(); !causali.Eof() && carico == 0; causali.Skip())
            if (causali.GetTrimString("TIPO").toUpper() == u"C" && causali.GetTrimString("CLI_FOR").toUpper() == u"F")
                carico = int(causali.RecNo());
        const QString cartella =
            QDir(QString::fromStdString(areas.data.string())).filePath(QStringLiteral("NEGOZI/02"));
        // mkpath also succeeds on an existing folder. Failing here, before AppendBlank, leaves no
        // shop record without its folder.
        if (!QDir().mkpath(cartella)) {
            *error = QStringLiteral("cartella del negozio non creata: ") + cartella;
            return false;
        }
        negozi.AppendBlank();
        negozi.ReplaceDouble("NUMERO", 2);
        negozi.ReplaceString("DESC", QStringLiteral("NEGOZIO DEL CENTRO"));
        negozi.ReplaceDouble("MMCC_CLI", bolle.GetInteger("MMCC"));
        negozi.ReplaceDouble("SSSS_CLI", bolle.GetInteger("SSSS"));
        negozi.ReplaceDouble("MMCC_FOR", fornitor.GetInteger("MMCC"));
        negozi.ReplaceDouble("SSSS_FOR", fornitor.GetInteger("SSSS"));
        negozi.ReplaceString("NEDISCOARC", QStringLiteral("C"));
        negozi.ReplaceString("NEAREAARC", cartella);
        negozi.ReplaceDouble("CAUSACARIC", carico);
        negozi.Commit();
        negozi.Unlock(0);
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn::demo
