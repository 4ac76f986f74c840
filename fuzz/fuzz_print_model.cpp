// Print models: any file reads into a model or gives a message, and a model
// read writes and reads back unchanged.
#include "fuzz/fuzz_target.h"

#include "platform/report/report_model.h"

#include <QByteArray>

VORN_FUZZ_TARGET(print_model)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    vorn::report::ReportTemplate t;
    QString error;
    if (!vorn::report::fromXml(xml, t, &error)) {
        if (error.isEmpty())
            vorn::fuzz::fail("a failure without a message");
        return 0;
    }
    const QString once = vorn::report::toXml(t);
    vorn::report::ReportTemplate again;
    if (!vorn::report::fromXml(once.toUtf8(), again, &error))
        vorn::fuzz::fail("a written model does not read back");
    if (vorn::report::toXml(again) != once)
        vorn::fuzz::fail("a model changes when written and read again");
    return 0;
}
