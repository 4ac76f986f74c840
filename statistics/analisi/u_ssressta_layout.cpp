// The built-in layout of the returns statistic: A4 portrait with 3 mm
// margins, the company heading with the title, the levels and the two
// selection lines; returned and invoiced quantity and amount with the share
// of the invoiced that came back; a header per upper-level group with the
// group's subtotals (switched by PP_STAMPA.TAG = levels - 1), the deepest
// rows as detail lines, the returned totals against all invoiced lines.

#include "statistics/analisi/u_ssressta.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace layout_resi {

using namespace layout_analisi;

const QString kStampaResi = QStringLiteral("PP_STAMPA");
constexpr double kLarghezzaResi = 204;
const QString kQuota = QStringLiteral("#0.0%");

struct Cifra_resi
{
    const char *nome, *campo; // campo empty: the share of the two before it
    double x, w;
    const char *formato;
};
const Cifra_resi kCifreResi[] = {{"QTAFATRES", "QTAFATRES", 88, 20, ""},  {"QTAFAT", "QTAFAT", 108, 20, ""},
                                 {"QUOTAQTA", "", 128, 14, "#0.0%"},      {"IMPFATRES", "IMPFATRES", 142, 24, "#,0.00"},
                                 {"IMPFAT", "IMPFAT", 166, 24, "#,0.00"}, {"QUOTAIMP", "", 190, 14, "#0.0%"}};

// r over f: r <= f gives r/f*100, more gives -(f/r*100); 0 unless both
// are above 0.
QString Quota_resi(const QString &r, const QString &f)
{
    return QStringLiteral("IIF(%1>0 .AND. %2>0,IIF(%1<=%2,%1/%2*100,-(%2/%1*100)),0)").arg(r, f);
}

// The six figures of the current row.
void Cifre_resi(Band &b, const QString &prefisso, bool grassetto)
{
    for (const Cifra_resi &c : kCifreResi) {
        const QString campo = QString::fromLatin1(c.campo);
        Element e = Campo(prefisso + QString::fromLatin1(c.nome), c.x, 0.5, c.w, kStampaResi, campo,
                          QString::fromLatin1(c.formato), true, Align::Right);
        if (campo.isEmpty()) {
            const bool qta = QByteArray(c.nome) == "QUOTAQTA";
            e.pipeline.clear();
            e.expression = qta ? Quota_resi(QStringLiteral("PP_STAMPA.QTAFATRES"), QStringLiteral("PP_STAMPA.QTAFAT"))
                               : Quota_resi(QStringLiteral("PP_STAMPA.IMPFATRES"), QStringLiteral("PP_STAMPA.IMPFAT"));
        }
        e.font.bold = grassetto;
        b.elements.push_back(e);
    }
}

Band Gruppo_resi(int n)
{
    Band b = Testata_livello(n, 86);
    Cifre_resi(b, QStringLiteral("G%1_").arg(n), true);
    return b;
}

} // namespace layout_resi

QByteArray TFM_SSRESSTA::Layout_interno()
{
    using namespace layout_resi;
    ReportTemplate r;
    r.title = QStringLiteral("Resi - Statistiche");
    r.landscape = false;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 3;
    r.pipeline = kStampaResi;
    report::PipelineDecl righe{kStampaResi, {}};
    for (const Campo_analisi &c : Tabella_ressta().campi)
        righe.fields << QString::fromLatin1(c.nome);
    r.pipelines.push_back(righe);
    r.pipelines.push_back(Pipeline_ditta());

    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 42;
    Element ragione = Campo(QStringLiteral("DB_RAGIONE"), 0, 0, 90, QStringLiteral("PP_DITTA"),
                            QStringLiteral("DI_RAGIONE"), {}, false, Align::Left);
    ragione.font.bold = ragione.font.italic = true;
    testata.elements.push_back(ragione);
    Element indirizzo = Campo(QStringLiteral("DB_INDIRIZZO"), 0, 5, 90, {}, {}, {}, false, Align::Left);
    indirizzo.expression = QStringLiteral("TRIM(PP_DITTA.DI_INDIRIZ)+\" \"+LTRIM(PP_DITTA.DI_CAPCITT)");
    testata.elements.push_back(indirizzo);
    Element partita = Campo(QStringLiteral("DB_PARTITA"), 0, 9, 90, {}, {}, {}, false, Align::Left);
    partita.expression = QStringLiteral("\"P.IVA \"+PP_DITTA.DI_PARTITA");
    testata.elements.push_back(partita);
    Element titolo = Etichetta(QStringLiteral("LBS_LISTA"), 92, 0, 112, 6, QStringLiteral("STATISTICHE RESI "), 11,
                               true, Align::Center);
    titolo.font.italic = true;
    testata.elements.push_back(titolo);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 92, 6.5, 112, 5, {}, 9, true, Align::Center));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_INTE1"), 0, 15, kLarghezzaResi, kRiga, {}, 7, false, Align::Left));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_INTE2"), 0, 15 + kRiga, kLarghezzaResi, kRiga, {}, 7, false, Align::Left));
    const double y = 26;
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA1"), y - 0.5, kLarghezzaResi));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_DESCRIZIONE"), 0, y + kRiga, 86, kRiga, {}, kCorpo, true));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_QUANTITA"), 88, y, 54, kRiga, QString::fromUtf8("Quantità"),
                                         kCorpo, true, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_IMPORTO"), 142, y, 62, kRiga, QStringLiteral("Importo"),
                                         kCorpo, true, Align::Center));
    const char *titoli[] = {"resa", "fatturata", "% inc.", "reso", "fatturato", "% inc."};
    for (size_t i = 0; i < 6; ++i) {
        const Cifra_resi &c = kCifreResi[i];
        testata.elements.push_back(Etichetta(QStringLiteral("LB_") + QString::fromLatin1(c.nome), c.x, y + kRiga, c.w,
                                             kRiga, QString::fromLatin1(titoli[i]), kCorpo, true, Align::Right));
    }
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA2"), y + 2 * kRiga + 0.5, kLarghezzaResi));
    r.bands.push_back(testata);

    for (int n = 1; n <= 3; ++n) {
        r.groups.push_back({QStringLiteral("Group%1").arg(n),
                            QStringLiteral("IIF(PP_STAMPA.TAG>=%1,PP_STAMPA.INDICE%1,\"\")").arg(n)});
        r.bands.push_back(Gruppo_resi(n));
    }

    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    dettaglio.visibleRule = QStringLiteral("PP_STAMPA.TIPO<>\"*\"");
    Element livello = Etichetta(QStringLiteral("LIVELLO"), 9, 0.5, 77, kRiga, {});
    livello.kind = ElementKind::Field;
    livello.expression = Testo_livello_dettaglio();
    dettaglio.elements.push_back(livello);
    Cifre_resi(dettaglio, QStringLiteral("DB_"), false);
    r.bands.push_back(dettaglio);
    for (int n = 3; n >= 1; --n)
        r.bands.push_back(Piede_livello(n, kLarghezzaResi));

    Band sommario;
    sommario.kind = BandKind::Summary;
    sommario.height = kRiga + 3;
    sommario.elements.push_back(Linea(QStringLiteral("LN_TOTALI"), 0.5, kLarghezzaResi));
    Element totali = Etichetta(QStringLiteral("LB_TOTALI"), 0, 1.5, 60, kRiga, QStringLiteral("TOTALI"), kCorpo, true);
    sommario.elements.push_back(totali);
    // The returned totals of the deepest rows; the invoiced totals of every
    // counted line (on the last row alone).
    const auto somma = [&](const char *nome, const QString &espressione, double x, double w, const QString &formato) {
        Element e = Campo(QString::fromLatin1(nome), x, 1.5, w, {}, {}, formato, true, Align::Right);
        e.kind = ElementKind::Calc;
        e.pipeline.clear();
        e.field.clear();
        e.expression = espressione;
        e.font.bold = true;
        sommario.elements.push_back(e);
    };
    somma("TOT_QTAFATRES", QStringLiteral("IIF(PP_STAMPA.TIPO=\"*\",0,PP_STAMPA.QTAFATRES)"), 88, 20, {});
    somma("TOT_TOTQTA", QStringLiteral("PP_STAMPA.TOTQTA"), 108, 20, {});
    somma("TOT_IMPFATRES", QStringLiteral("IIF(PP_STAMPA.TIPO=\"*\",0,PP_STAMPA.IMPFATRES)"), 142, 24, kImporto);
    somma("TOT_TOTIMP", QStringLiteral("PP_STAMPA.TOTIMP"), 166, 24, kImporto);
    const auto quota = [&](const char *nome, const char *r_, const char *f, double x) {
        Element e = Campo(QString::fromLatin1(nome), x, 1.5, 14, {}, {}, kQuota, true, Align::Right);
        e.pipeline.clear();
        e.field.clear();
        e.expression = Quota_resi(QString::fromLatin1(r_) + QStringLiteral(".VALUE"),
                                  QString::fromLatin1(f) + QStringLiteral(".VALUE"));
        e.font.bold = true;
        sommario.elements.push_back(e);
    };
    quota("TOT_QUOTAQTA", "TOT_QTAFATRES", "TOT_TOTQTA", 128);
    quota("TOT_QUOTAIMP", "TOT_IMPFATRES", "TOT_TOTIMP", 190);
    r.bands.push_back(sommario);

    Band piede;
    piede.kind = BandKind::PageFooter;
    piede.height = 8;
    piede.elements.push_back(Linea(QStringLiteral("LN_PIEDE"), 0.5, kLarghezzaResi));
    Element periodo = Etichetta(QStringLiteral("LBS_PERIODO"), 0, 1.5, 100, kRiga, {}, kCorpo, true);
    periodo.font.italic = true;
    piede.elements.push_back(periodo);
    piede.elements.push_back(
        Etichetta(QStringLiteral("LBS_DATAELAB"), 104, 1.5, 40, kRiga, {}, kCorpo, false, Align::Left));
    piede.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 154, 1.5, 50));
    r.bands.push_back(piede);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
