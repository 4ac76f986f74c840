// List templates shipped in models/ for the forms that refuse to print
// without them: each loads, prints a few rows to PDF and its text is read
// back.
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"
#include "tests/support/stampe_pdf.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using namespace vorn;
using namespace vorn::report;

namespace {

const QString kModelli = QStringLiteral(VORN_SOURCE_DIR "/models");

XValue T(const char *s)
{
    return XValue::text(QString::fromUtf8(s));
}
XValue N(double n)
{
    return XValue::number(n);
}
XValue D(int y, int m, int d)
{
    return XValue::date(QDate(y, m, d));
}
XValue D0()
{
    return XValue::date(QDate());
}

// The pipelines of one print and the settings the form gives the report.
struct Dati
{
    std::vector<std::unique_ptr<MemoryPipeline>> pipeline;
    int tag_report = 0;
    int salta_etichette = 0;
    MemoryPipeline &aggiungi(const char *nome, QStringList colonne)
    {
        pipeline.push_back(std::make_unique<MemoryPipeline>(QString::fromLatin1(nome), std::move(colonne)));
        return *pipeline.back();
    }
};

void Ditta(Dati &d)
{
    d.aggiungi("PP_DITTA", {"DI_RAGIONE", "DI_INDIRIZ", "DI_CAPCITT", "DI_PARTITA"})
        .addRow({T("Rossi Forniture S.r.l."), T("Via Roma 1"), T("20100 Milano MI"), T("01234567890")});
}

void Situazione_riepilogo(Dati &d)
{
    Ditta(d);
    auto &p = d.aggiungi("PP_LISTA", {"MMCC", "SSSS", "RAG_SOC", "DE_AGG1", "DE_AGG2", "SALDOCLI", "IMPORD", "IMPACD",
                                      "IMPACS", "IMPORDNET", "IMPDDT", "IMPFAT", "IMPTOT"});
    p.addRow({N(102), N(34), T("BIANCHI MARIO"), T("Ferramenta"), T(""), N(250), N(732), N(100), N(0), N(632),
              N(1500.50), N(0), N(2382.50)});
    p.addRow({N(7), N(1), T("VERDI SRL"), T(""), T(""), N(-80), N(0), N(0), N(0), N(0), N(0), N(1220), N(1140)});
}

void Situazione(Dati &d)
{
    Ditta(d);
    auto &p = d.aggiungi("PP_LISTA", {"TIPO",    "NUMERO",  "DATA",      "TOTALE",    "RESIDUO",    "MMCC",
                                      "SSSS",    "RAG_SOC", "DATAINC",   "NOTE",      "IMPACCCON",  "IMPACCDAC",
                                      "GRUPPO",  "NUMFAT",  "DATAFAT",   "TOTALEFAT", "RESIDUOFAT", "CAUSALE",
                                      "STADDT",  "IMPFACC", "IMPUACC",   "IMPDACC",   "SALDOCLI",   "IMPFATSTO",
                                      "DE_AGG1", "DE_AGG2", "INDIRIZZO", "CAP",       "LOCALITA",   "PROV"});
    const auto cliente = [](std::vector<XValue> r, bool bianchi) {
        const std::vector<XValue> c = bianchi
                                          ? std::vector<XValue>{N(250),        N(48000),   T("Ferramenta"), T(""),
                                                                T("Via Po 3"), T("10100"), T("Torino"),     T("TO")}
                                          : std::vector<XValue>{N(-80),           N(1200),    T(""),        T(""),
                                                                T("Via Dante 8"), T("40100"), T("Bologna"), T("BO")};
        r.insert(r.end(), c.begin(), c.end());
        return r;
    };
    // Order of 900.00 with 732.00 still to deliver and a down payment of 100.00 to post.
    p.addRow(cliente({T("1"),
                      N(15),
                      D(2026, 2, 10),
                      N(900),
                      N(732),
                      N(102),
                      N(34),
                      T("BIANCHI MARIO 0102-0034"),
                      D(2026, 2, 12),
                      T("Acconto bonifico"),
                      N(0),
                      N(100),
                      T("20260210000015"),
                      N(0),
                      D0(),
                      N(0),
                      N(0),
                      T(""),
                      T(""),
                      N(0),
                      N(0),
                      N(0)},
                     true));
    // DDT to invoice with a deferred invoice still to post beside it.
    p.addRow(cliente({T("2"),
                      N(40),
                      D(2026, 3, 1),
                      N(1500.50),
                      N(1500.50),
                      N(102),
                      N(34),
                      T("BIANCHI MARIO 0102-0034"),
                      D0(),
                      T(""),
                      N(0),
                      N(0),
                      T("20260301000040"),
                      N(88),
                      D(2026, 3, 5),
                      N(610),
                      N(610),
                      T("Fattura differita"),
                      T("E"),
                      N(0),
                      N(0),
                      N(0)},
                     true));
    // A credit note alone.
    p.addRow(cliente(
        {T("2"), N(0), D0(),      N(0),  N(0),          N(7),    N(1),    T("VERDI SRL 0007-0001"), D0(),  T(""),
         N(0),   N(0), T("ZZZZ"), N(90), D(2026, 3, 7), N(-200), N(-200), T("Nota di credito"),     T(""), N(0),
         N(0),   N(0)},
        false));
}

struct Caso
{
    const char *modello;
    std::function<void(Dati &)> prepara;
    QStringList attesi;
};

QString Stampa(const Caso &c, const QString &cartella, QString *errore)
{
    Report r;
    if (!r.loadFromFile(kModelli + QLatin1Char('/') + QString::fromUtf8(c.modello), errore))
        return {};
    Dati d;
    c.prepara(d);
    for (auto &p : d.pipeline)
        r.attach(p.get());
    r.layout().tag = d.tag_report;
    r.layout().skipLabels = d.salta_etichette;
    for (Element *e : r.elements(QStringLiteral("LBS_DATAELAB"), ElementKind::Label))
        e->text = QStringLiteral("15.03.2026");
    const QString pdf = QDir(cartella).filePath(QStringLiteral("stampa.pdf"));
    if (!r.writePdf(pdf, errore))
        return {};
    return Testo_pdf(pdf);
}

} // namespace

TEST(Modelli_liste_b, OgniModelloStampaTitoloIntestazioniRigheETotali)
{
    // Totals worked out by hand from the rows of each case.
    const Caso casi[] = {
        {"Clienti - Situazione Riepilogo.RTM",
         Situazione_riepilogo,
         {"Rossi Forniture S.r.l.",
          "P.IVA 01234567890",
          "SITUAZIONE CLIENTI",
          "riepilogativa",
          "15.03.2026",
          "Pag. 1 di 1",
          "ragione sociale",
          "PREVISIONE",
          "da scalare",
          "BIANCHI MARIO",
          "Ferramenta",
          "2.382,50",
          "1.140,00",
          "-80,00",
          "Totale",
          "3.522,50",
          "1.500,50",
          "1.220,00",
          "170,00",
          "632,00"}},
        {"Clienti - Situazione.RTM",
         Situazione,
         {"SITUAZIONE CLIENTI", "dettagliata", "ORDINE", "FATTURA", "da fatturare", "BIANCHI MARIO 0102-0034",
          "Via Po 3 10100 Torino (TO)", "Acconto bonifico", "Fattura differita", "Nota di credito", "Totale cliente",
          "2.992,50", "-280,00", "Totale generale", "410,00", "732,00", "Pag. 1 di 1"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modello);
        QTemporaryDir dir;
        QString errore;
        const QString testo = Stampa(c, dir.path(), &errore);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        if (qEnvironmentVariableIsSet("VORN_MOSTRA_PDF"))
            std::printf("%s\n", qPrintable(testo));
        const QString semplice = testo.simplified();
        for (const QString &atteso : c.attesi)
            EXPECT_TRUE(semplice.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
    }
}
