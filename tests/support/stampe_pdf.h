#pragma once
// Every print of a report goes to a PDF file in a folder; its text is read
// back with pdftotext (poppler-utils), one entry per print. Modello_stampa
// writes the print model nome.ini of AREA COMUNE 2 on a shipped template;
// Modelli_prova gives a test a models area of its own.

#include "lib/archivi/sessione.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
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

// The text of a PDF file, laid out as printed.
inline QString Testo_pdf(const QString &file)
{
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdf.waitForFinished(-1);
    return QString::fromUtf8(pdf.readAllStandardOutput());
}

// The words of a PDF file's pages with their boxes in millimetres
// (pdftotext -bbox), page by page.
struct Parola_pdf
{
    int pagina = 0;
    QString testo;
    QRectF r;
};
inline std::vector<Parola_pdf> Parole_pdf(const QString &file)
{
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    pdf.waitForFinished(-1);
    const QString html = QString::fromUtf8(pdf.readAllStandardOutput());
    static const QRegularExpression parola(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const double mm = 25.4 / 72;
    std::vector<Parola_pdf> out;
    int pagina = 0;
    for (auto m = parola.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        if (w.captured(1).isEmpty()) {
            ++pagina;
            continue;
        }
        out.push_back({pagina, w.captured(5),
                       QRectF(QPointF(w.captured(1).toDouble() * mm, w.captured(2).toDouble() * mm),
                              QPointF(w.captured(3).toDouble() * mm, w.captured(4).toDouble() * mm))});
    }
    return out;
}

// The words of a PDF file printed over one another: "a / b" for each pair.
inline QStringList Parole_sovrapposte(const QString &file)
{
    const std::vector<Parola_pdf> p = Parole_pdf(file);
    QStringList out;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j) {
            const QRectF both = p[i].r.intersected(p[j].r);
            if (p[i].pagina == p[j].pagina && both.width() > 0.2 && both.height() > 0.2)
                out << p[i].testo + QStringLiteral(" / ") + p[j].testo;
        }
    return out;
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
};
