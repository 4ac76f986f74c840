// The built-in layout of the residuals coverable by supplier loads: the
// processing date in the page footer.

#include "reports/ordini/u_ssordcxcar.h"

#include "platform/report/report_model.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(Ssordcxcar, LaDataElaborazioneNelPiedePagina)
{
    report::ReportTemplate t;
    QString errore;
    ASSERT_TRUE(report::fromXml(TFM_SSORDCXCAR::Layout_interno(), t, &errore)) << errore.toStdString();
    QString banda;
    for (const report::Band &b : t.bands)
        for (const report::Element &e : b.elements)
            if (e.name == u"LBS_DATAELAB")
                banda = QString::number(int(b.kind));
    EXPECT_EQ(banda, QString::number(int(report::BandKind::PageFooter)));
}
