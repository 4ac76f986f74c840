/*
 * Builds the customer card's monthly statement by wrapping the sources' branches as subquery F and
 * handing it to Istruzione_somme_mensili with the join on #CLISEL. The options come by value, so
 * the grouping set here stays out of the caller's copy.
 */
#include "lib/statistiche/piattaforma/schede_mensili.h"

#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"

namespace vorn {

std::vector<QString> Istruzione_schede_mensili(Opzioni_fatturato o, const Anni_precedenti &anni, Fonti_fatturato &fonti,
                                               Parametri_sql &par)
{
    // Summed while read, a branch's rows are its months already; the
    // branches leave out the documents of amount 0.
    o.raggruppa = o.somme_in_lettura ? Raggruppa_fonti::Mese : Raggruppa_fonti::No;
    QStringList unione = fonti.Testate(o, anni, par);
    if (unione.isEmpty()) {
        // Without sources these rows stand in for the branches, so F still has a body and the
        // outer statement keeps its form.
        for (const QString &l : Righe_senza_fonti(Fonti_fatturato::Tipi_testate()))
            unione << l;
    } else {
        // Inside the brackets of F the order is useless; a non-empty list must therefore end with
        // that line.
        unione.removeLast(); // its ORDER BY
    }
    QStringList resto{QStringLiteral("INNER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) ")};
    if (!o.somme_in_lettura)
        resto << QStringLiteral("WHERE (F.TNET<>0) ");
    return Istruzione_somme_mensili({QStringLiteral("C.RAG_SOC"), QStringLiteral("F.SSSS AS SSSS"),
                                     QStringLiteral("F.MMCC AS MMCC"), QStringLiteral("C.ROWID AS ROWID")},
                                    QStringLiteral("F.DATA"), QStringLiteral("F.TNET"),
                                    QStringLiteral("(") + unione.join(u' ') + QStringLiteral(") F"), resto);
}

} // namespace vorn
