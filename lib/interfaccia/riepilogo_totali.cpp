/*
 * Keeps a totals summary in four parallel lists and turns each line into the texts shown for it.
 * riga appends to all four lists at once, so one index reads a whole line and size() can count the
 * labels alone. Riga_mostrata holds the rules for a single line, Righe_riepilogo_totali applies
 * them to the whole summary, and Apri_riepilogo_totali shows that result as a message when no
 * window is hooked in.
 */
#include "lib/interfaccia/riepilogo_totali.h"

#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

Riepilogo_totali &Riepilogo_totali::riga(const QString &etichetta, double importo, const QString &codice,
                                         double importo2)
{
    etichette << etichetta;
    importi.push_back(importo);
    codici << codice;
    importi2.push_back(importo2);
    return *this;
}

Riepilogo_totali &Riepilogo_totali::operator<<(const Riepilogo_totali &altre)
{
    for (qsizetype i = 0; i < altre.size(); ++i)
        riga(altre.etichette[i], altre.importi[size_t(i)], altre.codici[i], altre.importi2[size_t(i)]);
    return *this;
}

Riga_riepilogo_mostrata Riga_mostrata(const QString &etichetta, double importo, const QString &codice, double importo2,
                                      bool terza)
{
    const auto testo = [](double x) {
        return Formatta_picture(Arrotonda(2, x), {.picture = QStringLiteral("@E 999.999.999.999,99"), .decimali = 2})
            .trimmed();
    };
    Riga_riepilogo_mostrata m;
    m.codice = codice;
    // A title or separator keeps its code but gets no amounts; a labelled line with amount 0 still
    // gets its amount text.
    if (codice.trimmed() == u"C" || (etichetta.trimmed().isEmpty() && importo == 0))
        return m;
    m.importo = testo(importo);
    if (terza)
        m.importo2 = testo(importo2);
    // "ZF" gives "|", while "ZA" gives an empty code; costo is set for both, so the caller can
    // still tell a cost line.
    if (codice.startsWith(u'Z')) {
        m.costo = true;
        m.codice = codice.mid(1, 1) == u"F" ? QStringLiteral("|") : QString();
    }
    return m;
}

QStringList Righe_riepilogo_totali(const Riepilogo_totali &r)
{
    const bool terza = !r.didascalia_terza.trimmed().isEmpty();
    QStringList righe;
    for (qsizetype i = 0; i < r.size(); ++i) {
        Riga_riepilogo_mostrata m =
            Riga_mostrata(r.etichette[i], r.importi[size_t(i)], r.codici[i], r.importi2[size_t(i)], terza);
        // A hidden cost line lists no amount.
        if (m.codice == u"|")
            m.importo.clear(), m.importo2.clear();
        QString riga = r.etichette[i] + u'\t' + m.importo;
        if (terza)
            riga += u'\t' + m.importo2;
        righe << riga + u'\t' + m.codice;
    }
    return righe;
}

void Apri_riepilogo_totali(const Riepilogo_totali &riepilogo)
{
    if (const auto &finestra = Ganci_lib().riepilogo_totali)
        finestra(riepilogo);
    else
        Mostra_informazioni(QStringLiteral(" RIEPILOGO TOTALI"), Righe_riepilogo_totali(riepilogo));
}

} // namespace vorn
