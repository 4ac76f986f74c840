/*
 * Works out one unit cost for an article in two forms that must stay in step: SQL text for a
 * statement, and the same choice made in C++ on values already read. Both try the costs in the
 * order given by costiDellaScelta, take the first above zero, and otherwise fall back on list
 * price 1 less the discounts of the article's class. The record-by-record variant shares that
 * order but has its own fallback, which reads six class discounts instead of one and goes through
 * Prezzo_sconti_classe. A change to a rule in the CASE needs the same change in
 * Costo_articolo_statistica.
 */
#include "lib/statistiche/analisi/costo_articolo.h"

#include "lib/documenti/base/importi.h"
#include "lib/statistiche/piattaforma/percentuali.h"

namespace vorn {

namespace {

QString termineAltroCosto(Altro_costo altro)
{
    switch (altro) {
    case Altro_costo::Lavorazione:
        return QStringLiteral("+A.COSTO_LAV");
    case Altro_costo::Altro:
        return QStringLiteral("+A.COSTO_ALT");
    case Altro_costo::Entrambi:
        return QStringLiteral("+A.COSTO_LAV+A.COSTO_ALT");
    case Altro_costo::Nessuno:
        break;
    }
    return {};
}

double valoreAltroCosto(const Dati_costo_articolo &a, Altro_costo altro)
{
    switch (altro) {
    case Altro_costo::Lavorazione:
        return a.costo_lav;
    case Altro_costo::Altro:
        return a.costo_alt;
    case Altro_costo::Entrambi:
        return a.costo_lav + a.costo_alt;
    case Altro_costo::Nessuno:
        break;
    }
    return 0;
}

// The costs the choice tries, in order: 1 last cost, 2 average cost.
std::vector<int> costiDellaScelta(Scelta_costo scelta)
{
    // The codes 1 and 2 are shared by the three callers, which read anything other than 1 as the
    // average cost.
    switch (scelta) {
    case Scelta_costo::Ultimo_o_medio:
        return {1, 2};
    case Scelta_costo::Medio_o_ultimo:
        return {2, 1};
    case Scelta_costo::Ultimo:
        return {1};
    case Scelta_costo::Medio:
        return {2};
    case Scelta_costo::Nessuno:
        break;
    }
    return {};
}

} // namespace

std::vector<QString> Costo_articolo_sql(Scelta_costo scelta, bool prezzi_ivati, Altro_costo altro)
{
    if (scelta == Scelta_costo::Nessuno)
        return {};
    // The trailing blank keeps the pieces apart when they are joined into one statement; every
    // other piece here ends with one too.
    const QString piu = termineAltroCosto(altro) + QLatin1Char(' ');
    std::vector<QString> l{QStringLiteral("CASE ")};
    for (int c : costiDellaScelta(scelta))
        l.push_back(c == 1 ? QStringLiteral("WHEN A.COSTO_ULT>0 THEN A.COSTO_ULT") + piu
                           : QStringLiteral("WHEN A.COS_MED_PO>0 THEN A.COS_MED_PO") + piu);
    // Adding 0.0050 before cutting to two decimals rounds a positive price to the nearest cent:
    // 9.99 less 15% is 8.4915, then 8.4965, cut to 8.49.
    const QString netto = QStringLiteral("Truncate((A.PREZZO_1-(A.PREZZO_1*T.SCONTOA_M/100))+0.0050,2)");
    if (!prezzi_ivati) {
        l.push_back(QStringLiteral("WHEN (T.SCONTOA_M>0) AND (A.PREZZO_1>0) THEN ") + netto + piu);
    } else {
        // The left join gives a NULL rate when the VAT code is not found, and NULL<=0 is not true
        // in SQL, so the NULL test is needed to keep such articles on the undivided price.
        l.push_back(QStringLiteral(
                        "WHEN (T.SCONTOA_M>0) AND (A.PREZZO_1>0) AND ((I.ALIQUOTA<=0) OR (I.ALIQUOTA IS NULL)) THEN ") +
                    netto + piu);
        l.push_back(QStringLiteral("WHEN (T.SCONTOA_M>0) AND (A.PREZZO_1>0) AND (I.ALIQUOTA>0) THEN "
                                   "Truncate(((A.PREZZO_1/Truncate(1+(I.ALIQUOTA/100),2))-((A.PREZZO_1/"
                                   "Truncate(1+(I.ALIQUOTA/100),2))*T.SCONTOA_M/100))+0.0050,2)") +
                    piu);
    }
    l.push_back(QStringLiteral("ELSE 0 "));
    l.push_back(QStringLiteral("END AS COSTO "));
    return l;
}

std::vector<QString> Join_costo_articolo_sql(bool prezzi_ivati, const QString &tab_cls, const QString &tab_iva)
{
    std::vector<QString> l{QStringLiteral("LEFT OUTER JOIN ") + tab_cls +
                           QStringLiteral(" T ON (A.CLASCONTI=T.CODICE) ")};
    if (prezzi_ivati)
        l.push_back(QStringLiteral("LEFT OUTER JOIN ") + tab_iva + QStringLiteral(" I ON (A.ALIQUOTA=I.CODICE) "));
    return l;
}

std::vector<QString> Costo_mezzo_sql()
{
    return {QStringLiteral("CASE "), QStringLiteral("WHEN (A.CVEND<>1) AND (A.COSTO>0) THEN A.COSTO "),
            QStringLiteral("ELSE 0 "), QStringLiteral("END AS COSTO ")};
}

double Costo_articolo_statistica(const Dati_costo_articolo &a, Scelta_costo scelta, bool prezzi_ivati,
                                 Altro_costo altro)
{
    if (scelta == Scelta_costo::Nessuno)
        return 0;
    const double piu = valoreAltroCosto(a, altro);
    // The extra cost is added only to a cost that was found, so an article with no cost and no
    // discounted price stays at 0.
    for (int c : costiDellaScelta(scelta)) {
        const double v = c == 1 ? a.costo_ult : a.cos_med_po;
        if (v > 0)
            return v + piu;
    }
    if (a.sconto_classe > 0 && a.prezzo_1 > 0) {
        double prezzo = a.prezzo_1;
        // The divisor is cut to two decimals as in the CASE: at 22% a price of 12.20 is divided by
        // 1.22 and gives 10.
        if (prezzi_ivati && a.aliquota > 0)
            prezzo = a.prezzo_1 / Tronca_sql(1 + a.aliquota / 100, 2);
        return Tronca_sql(prezzo - prezzo * a.sconto_classe / 100 + 0.0050, 2) + piu;
    }
    return 0;
}

double Costo_mezzo(int cvend, double costo)
{
    return cvend != 1 && costo > 0 ? costo : 0.0;
}

double Costo_articolo_analisi(const Articolo_costo_analisi &a, Scelta_costo scelta, bool scorporo_listino,
                              bool con_lavorazione)
{
    if (scelta == Scelta_costo::Nessuno)
        return 0;
    double costo = 0;
    const std::vector<int> ordine = costiDellaScelta(scelta);
    for (size_t i = 0; i < ordine.size(); ++i) {
        costo = ordine[i] == 1 ? a.costo_ult : a.cos_med_po;
        if (costo > 0)
            break;
    }
    // This comes before the fallback on purpose of order: a cost taken from the list price gets no
    // working cost, unlike the statistic's cost, which adds the extra there too.
    if (con_lavorazione && costo > 0)
        costo += a.costo_lav;
    if (costo <= 0 && !a.clasconti.trimmed().isEmpty() && a.prezzo_1 > 0) {
        double prezzo = a.prezzo_1;
        if (scorporo_listino && a.aliquota > 0)
            prezzo = Scorporo_iva(4, prezzo, a.aliquota, 0.000049);
        const double scontato = Prezzo_sconti_classe(prezzo, a.classe_trovata, a.classe_attiva, a.sconti_classe);
        if (scontato > 0)
            costo = scontato;
    }
    // When no cost is above zero, the last one tried is still held here and may be negative.
    return costo < 0 ? 0.0 : costo;
}

double Prezzo_sconti_classe(double prezzo, bool classe_trovata, bool classe_attiva, const double (&sconti_classe)[6])
{
    // Discounts above zero are packed to the front, so 10, 0, 5 becomes 10, 5 and the gaps do not
    // count towards the limit of three.
    double sconti[6] = {};
    int n = 0;
    if (classe_trovata && classe_attiva)
        for (double s : sconti_classe)
            if (s > 0)
                sconti[n++] = s;
    if (n == 0)
        return 0;
    if (n > 3) {
        sconti[0] = Sconto_equivalente(sconti[0], sconti[1], sconti[2], sconti[3], sconti[4], sconti[5]);
        sconti[1] = sconti[2] = 0;
    }
    return Importo_riga(
        {.modo = 1, .quantita = 1, .prezzo = prezzo, .sconto1 = sconti[0], .sconto2 = sconti[1], .sconto3 = sconti[2]});
}

} // namespace vorn
