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

QStringList Righe_riepilogo_totali(const Riepilogo_totali &r)
{
    const auto testo = [](double x) {
        return Formatta_picture(Arrotonda(2, x), {.picture = QStringLiteral("@E 999.999.999.999,99"), .decimali = 2})
            .trimmed();
    };
    const bool terza = !r.didascalia_terza.trimmed().isEmpty();
    QStringList righe;
    for (qsizetype i = 0; i < r.size(); ++i) {
        QString codice = r.codici[i];
        QString importo, importo2;
        if (codice.trimmed() != u"C" && (!r.etichette[i].trimmed().isEmpty() || r.importi[size_t(i)] != 0)) {
            importo = testo(r.importi[size_t(i)]);
            if (terza)
                importo2 = testo(r.importi2[size_t(i)]);
            if (codice.startsWith(u'Z'))
                codice = codice.mid(1, 1) == u"F" ? QStringLiteral("|") : QString();
            if (codice == u"|")
                importo.clear(), importo2.clear();
        }
        QString riga = r.etichette[i] + u'\t' + importo;
        if (terza)
            riga += u'\t' + importo2;
        righe << riga + u'\t' + codice;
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
