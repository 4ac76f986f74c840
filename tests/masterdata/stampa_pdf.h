#pragma once
// Catches the preview of a report, writes its pages to a PDF file and reads
// the file back as text with pdftotext.

#include "platform/report/page_list.h"
#include "platform/report/report.h"

#include <QPdfWriter>
#include <QProcess>
#include <QString>

namespace vorn::test {

class StampaPdf
{
public:
    explicit StampaPdf(QString file) : m_file(std::move(file))
    {
        m_vecchio =
            report::Report::setDeviceHook([this](report::Report &, const report::PageList &pagine, const QString &) {
                ++anteprime;
                QPdfWriter w(m_file);
                QString errore;
                return report::renderPages(pagine, w, &errore);
            });
    }
    ~StampaPdf() { report::Report::setDeviceHook(m_vecchio); }
    StampaPdf(const StampaPdf &) = delete;
    StampaPdf &operator=(const StampaPdf &) = delete;

    QString testo() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_file, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    int anteprime = 0;

private:
    QString m_file;
    report::Report::DeviceHook m_vecchio;
};

} // namespace vorn::test
