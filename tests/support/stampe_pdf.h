#pragma once
// Every print of a report goes to a PDF file in a folder; its text is read
// back with pdftotext (poppler-utils), one entry per print. Modello_stampa
// writes the print model nome.ini of AREA COMUNE 2 on a shipped template;
// Modelli_prova gives a test a models area of its own.

#include "lib/archivi/sessione.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "support/parole_pdf.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A template of models/ against the built-in layout it ships: "" when the
// two read the same, else what is wrong.
inline QString Differenza_modello(const QString &file, const QByteArray &interno)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("manca ") + file;
    vorn::report::ReportTemplate spedito, atteso;
    QString errore;
    if (!vorn::report::fromXml(f.readAll(), spedito, &errore) || !vorn::report::fromXml(interno, atteso, &errore))
        return errore;
    return spedito == atteso ? QString() : file + QStringLiteral(" differisce dal layout interno");
}

// The same; when they differ the built-in layout is written beside the
// tests, to be taken as the new template, and the message says where.
inline QString Differenza_modello_scritta(const QString &file, const QByteArray &interno)
{
    QString differenza = Differenza_modello(file, interno);
    if (!differenza.isEmpty()) {
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + file);
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        differenza += QStringLiteral("; the layout is in ") + nuovo.fileName();
    }
    return differenza;
}

// The text of a PDF file, laid out as printed.
inline QString Testo_pdf(const QString &file)
{
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdf.waitForFinished(-1);
    return QString::fromUtf8(pdf.readAllStandardOutput());
}

struct Stampe_pdf
{
    QString cartella;
    QStringList testi;
    vorn::report::Report::DeviceHook vecchio;
    explicit Stampe_pdf(const QString &c) : cartella(c)
    {
        vecchio = vorn::report::Report::setDeviceHook(
            [this](vorn::report::Report &, const vorn::report::PageList &p, const QString &) {
                const QString file = this->file(int(testi.size()));
                {
                    QPdfWriter w(file);
                    QString errore;
                    if (!vorn::report::renderPages(p, w, &errore))
                        return false;
                }
                testi << Testo_pdf(file);
                return true;
            });
    }
    ~Stampe_pdf() { vorn::report::Report::setDeviceHook(vecchio); }
    // The file of print i (0 the first).
    QString file(int i) const { return QDir(cartella).filePath(QStringLiteral("stampa%1.pdf").arg(i)); }
    Stampe_pdf(const Stampe_pdf &) = delete;
    Stampe_pdf &operator=(const Stampe_pdf &) = delete;
};

// The layout each print ran with (its tags, margins, labels), in order;
// made after a Stampe_pdf, whose hook it passes the pages on to.
struct Layout_stampe
{
    std::vector<vorn::report::ReportTemplate> layout;
    vorn::report::Report::DeviceHook vecchio;
    Layout_stampe()
    {
        vecchio = vorn::report::Report::setDeviceHook(
            [this](vorn::report::Report &r, const vorn::report::PageList &p, const QString &d) {
                layout.push_back(r.layout());
                return vecchio ? vecchio(r, p, d) : true;
            });
    }
    ~Layout_stampe() { vorn::report::Report::setDeviceHook(vecchio); }
    Layout_stampe(const Layout_stampe &) = delete;
    Layout_stampe &operator=(const Layout_stampe &) = delete;
    // The tag of a pipeline's declaration in print i (-1 without one).
    int tag(size_t i, const QString &pipeline) const
    {
        for (const vorn::report::PipelineDecl &d : layout.at(i).pipelines)
            if (d.name.compare(pipeline, Qt::CaseInsensitive) == 0)
                return d.tag;
        return -1;
    }
};

inline bool Modello_stampa(const QString &nome, const QString &file)
{
    QFile ini(QDir(vorn::Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(("[Modello]\r\nModulo=" + QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(file) +
               "\r\nDevice=0\r\nDialogo=1\r\n")
                  .toUtf8());
    return true;
}

// Area_modelli on a folder of the test's own while it lives, holding copies
// of the shipped templates named; copiati is false when one could not be
// copied.
struct Modelli_prova
{
    QTemporaryDir cartella;
    QString prima = vorn::Sessione_corrente().Area_modelli;
    bool copiati = true;
    explicit Modelli_prova(const QStringList &nomi = {})
    {
        vorn::Sessione_corrente().Area_modelli = cartella.path();
        for (const QString &n : nomi)
            copiati = copia(n) && copiati;
    }
    ~Modelli_prova() { vorn::Sessione_corrente().Area_modelli = prima; }
    Modelli_prova(const Modelli_prova &) = delete;
    Modelli_prova &operator=(const Modelli_prova &) = delete;
    bool copia(const QString &nome) const
    {
        QFile::remove(file(nome));
        return QFile::copy(QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(nome), file(nome));
    }
    QString file(const QString &nome) const { return QDir(cartella.path()).filePath(nome); }
    // The shipped template and beside it its personal "PER_" copy, where the
    // text da (which must be there) reads a.
    bool copia_personale(const QString &nome, const QByteArray &da, const QByteArray &a) const
    {
        QFile f(QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(nome));
        QFile c(file(QStringLiteral("PER_") + nome));
        if (!copia(nome) || !f.open(QIODevice::ReadOnly) || !c.open(QIODevice::WriteOnly))
            return false;
        QByteArray t = f.readAll();
        if (!t.contains(da))
            return false;
        t.replace(da, a);
        return c.write(t) == t.size();
    }
    // A copy whose label etichetta prints the xBase expression given (the
    // report's and pipelines' tags, for one).
    bool copia_con(const QString &nome, const QString &etichetta, const QString &espressione) const
    {
        QFile f(QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(nome));
        QFile c(file(nome));
        if (!f.open(QIODevice::ReadOnly) || !c.open(QIODevice::WriteOnly))
            return false;
        QByteArray t = f.readAll();
        QString assegna = QStringLiteral("<assign target=\"%1.TEXT\" expression=\"%2\"/>\n <band ")
                              .arg(etichetta, espressione.toHtmlEscaped());
        t.replace("<band ", assegna.toUtf8());
        return c.write(t) == t.size();
    }
};
