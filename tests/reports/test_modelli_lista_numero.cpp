// The templates the lists by number ship in models/ are their built-in
// layouts, byte for byte (a changed layout is written beside the build for
// copying into models/).
#include "reports/per_numero/u_ssddtxnum.h"
#include "reports/per_numero/u_ssfatxnum.h"
#include "reports/per_numero/u_ssmovxnum.h"
#include "reports/per_numero/u_ssricxnum.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vorn;

TEST(ModelliListaNumero, TheShippedTemplatesAreTheBuiltInLayouts)
{
    const struct
    {
        const char *file;
        QByteArray interno;
    } casi[] = {{"Documenti - Lista per numero.RTM", TFM_SSFATXNUM::Layout_interno()},
                {"DDT - Lista per numero.RTM", TFM_SSDDTXNUM::Layout_interno()},
                {"Movimenti - Lista per numero.RTM", TFM_SSMOVXNUM::Layout_interno()},
                {"Ricevute - Lista per numero.RTM", TFM_SSRICXNUM::Layout_interno()}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromUtf8(c.file));
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != c.interno) {
            QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + QString::fromUtf8(c.file));
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(c.interno);
            ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                          << nuovo.fileName().toStdString();
        }
    }
}
