#pragma once
// The words of a PDF file where they are printed (pdftotext -bbox of
// poppler-utils), and the words printed over one another.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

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
