// The list templates shipped in models/ that their forms cannot print
// without: each loads, prints a few rows to PDF and its text shows the
// title, the headings, a detail value and the totals.

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using namespace vorn;
using namespace vorn::report;

namespace {

const QString kModelli = QStringLiteral(VORN_SOURCE_DIR "/models");

XValue t(const char *s)
{
    return XValue::text(QString::fromUtf8(s));
}
XValue n(double v)
{
    return XValue::number(v);
}
XValue d(int y, int m, int g)
{
    return XValue::date(QDate(y, m, g));
}

using Pipelines = std::vector<std::unique_ptr<MemoryPipeline>>;

MemoryPipeline &nuova(Pipelines &p, const char *nome, const QStringList &campi)
{
    p.push_back(std::make_unique<MemoryPipeline>(QString::fromLatin1(nome), campi));
    return *p.back();
}

void ditta(Pipelines &p)
{
    nuova(p, "PP_DITTA", {"DI_RAGIONE", "DI_INDIRIZ", "DI_CAPCITT", "DI_PARTITA"})
        .addRow({t("Rossi Imballaggi S.r.l."), t("Via Emilia 12"), t("40100 Bologna BO"), t("01234567890")});
}

// Packaging movements: three movements, the second with two lines.
void movimenti_imballi(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"ROWID", "TIPO_M", "NUMERO", "DATA", "CAUSALE", "TIPO", "MMCC", "SSSS", "NUMDOC", "DATDOC", "NOTE",
                     "DESCTIPO", "RAG_SOC"});
    m.addRow({n(1), t("M"), n(101), d(2024, 3, 4), n(0), t("E"), n(1), n(7), n(0), XValue::date(QDate()), t(""),
              t("Carico Cliente"), t("BIANCHI MARIO")});
    m.addRow({n(2), t("M"), n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), n(345), d(2024, 3, 9), t("urgente"),
              t("DDT"), t("VERDI E FIGLI SNC")});
    m.addRow({n(3), t("M"), n(103), d(2024, 4, 2), n(0), t("U"), n(1), n(7), n(0), XValue::date(QDate()), t(""),
              t("Scarico Cliente"), t("BIANCHI MARIO")});
    auto &r = nuova(p, "PP_IMBDET", {"NUMERO", "DATA", "CAUSALE", "TIPO", "MMCC", "SSSS", "IMBALLO", "DESCIMB", "QTA"});
    r.addRow({n(101), d(2024, 3, 4), n(0), t("E"), n(1), n(7), t("PAL"), t("Pallet EPAL 80x120"), n(12)});
    r.addRow({n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), t("PAL"), t("Pallet EPAL 80x120"), n(30)});
    r.addRow({n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), t("CAS"), t("Cassa in plastica"), n(1250)});
    r.addRow({n(103), d(2024, 4, 2), n(0), t("U"), n(1), n(7), t("CAS"), t("Cassa in plastica"), n(5)});
}

struct Caso
{
    const char *modello;
    std::function<void(Pipelines &)> dati;
    int tag;
    QStringList attesi;
    QStringList assenti;
};

std::vector<Caso> casi()
{
    return {
        {"Imballi Movimenti - Lista.RTM",
         movimenti_imballi,
         1,
         {"Rossi Imballaggi S.r.l.", "P.IVA 01234567890", "LISTA MOVIMENTI IMBALLI", "ragione sociale", "DOCUMENTO",
          "VERDI E FIGLI SNC", "09.03.2024", "Scarico Cliente", "Cassa in plastica", "1.250",
          "re:Totale movimento +1\\.280\\n", "re:Totale movimenti +3\\n", "Pag. 1 di 1"},
         {" . ."}},
        {"Imballi Movimenti - Lista.RTM",
         movimenti_imballi,
         0,
         {"LISTA MOVIMENTI IMBALLI", "VERDI E FIGLI SNC", "Totale movimenti"},
         {"Cassa in plastica", "Totale movimento "}},
    };
}

QString testo_pdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ModelliListeA, OgniModelloStampaTitoloIntestazioniRigheETotali)
{
    QTemporaryDir dir;
    int i = 0;
    for (const Caso &c : casi()) {
        SCOPED_TRACE(std::string(c.modello) + " tag " + std::to_string(c.tag));
        Pipelines p;
        c.dati(p);
        Report r;
        QString err;
        ASSERT_TRUE(r.loadFromFile(kModelli + QLatin1Char('/') + QString::fromUtf8(c.modello), &err))
            << err.toStdString();
        for (auto &pp : p)
            r.attach(pp.get());
        r.layout().tag = c.tag;
        const QString pdf = dir.filePath(QStringLiteral("m%1.pdf").arg(i++));
        ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
        const QString testo = testo_pdf(pdf);
        if (qEnvironmentVariableIsSet("TPLA_DUMP"))
            printf("%s\n", qPrintable(testo));
        // "re:" marks a pattern: a total on the line of its label.
        for (const QString &s : c.attesi) {
            const bool ok =
                s.startsWith(QLatin1String("re:")) ? testo.contains(QRegularExpression(s.mid(3))) : testo.contains(s);
            EXPECT_TRUE(ok) << s.toStdString() << "\n" << testo.toStdString();
        }
        for (const QString &s : c.assenti)
            EXPECT_FALSE(testo.contains(s)) << s.toStdString();
    }
}
