#pragma once
// Every print of a report goes to a PDF file in a folder; its text is read
// back with pdftotext (poppler-utils), one entry per print.

#include "platform/report/page_list.h"
#include "platform/report/report.h"

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QStringList>

struct Stampe_pdf
{
    QString cartella;
    QStringList testi;
    vorn::report::Report::DeviceHook vecchio;
    explicit Stampe_pdf(const QString &c) : cartella(c)
    {
        vecchio = vorn::report::Report::setDeviceHook(
            [this](vorn::report::Report &, const vorn::report::PageList &p, const QString &) {
                const QString file = QDir(cartella).filePath(QStringLiteral("stampa%1.pdf").arg(testi.size()));
                {
                    QPdfWriter w(file);
                    QString errore;
                    if (!vorn::report::renderPages(p, w, &errore))
                        return false;
                }
                QProcess pdf;
                pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
                pdf.waitForFinished(-1);
                testi << QString::fromUtf8(pdf.readAllStandardOutput());
                return true;
            });
    }
    ~Stampe_pdf() { vorn::report::Report::setDeviceHook(vecchio); }
    Stampe_pdf(const Stampe_pdf &) = delete;
    Stampe_pdf &operator=(const Stampe_pdf &) = delete;
};
