/*
 * Rounds label prices and turns a raw label template into printable text. Leggi_modello_etichetta
 * splits the port line from the body, and Compila_etichetta walks that body from left to right,
 * asking the caller's valore for the value of each placeholder. The functions share no state.
 */
#include "reports/comune/etichette_articoli.h"

#include "lib/controlli/conversioni.h"

#include <cmath>

namespace vorn {

double Arrotonda_etichetta(double p, int decimali, Arrotondamento_etichetta modo)
{
    const double scala = std::pow(10.0, decimali);
    const double x = p * scala;
    // The representation error of a value that has the decimals already.
    const double vicino = std::round(x);
    // 1.1 * 100 gives 110.00000000000001 in binary, so without this exit rounding up would turn a
    // price of 1.10 into 1.11.
    if (std::fabs(x - vicino) < 1e-7)
        return vicino / scala;
    switch (modo) {
    case Arrotondamento_etichetta::Per_eccesso:
        return std::ceil(x) / scala;
    case Arrotondamento_etichetta::Per_difetto:
        return std::floor(x) / scala;
    case Arrotondamento_etichetta::Matematico:
        break;
    }
    return Arrotonda(decimali, p);
}

Modello_etichetta Leggi_modello_etichetta(const QStringList &righe)
{
    Modello_etichetta m;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The port can be named on the first line alone; a later line starting with "LPT" is
        // printed as text.
        if (i == 0 && righe.at(0).startsWith(QLatin1String("LPT"))) {
            m.porta = righe.at(0).trimmed();
            continue;
        }
        m.testo += righe.at(i) + QLatin1Char('\n');
    }
    return m;
}

bool Compila_etichetta(const QString &modello, const Valore_etichetta &valore, QString &testo, QString &errore,
                       const std::function<bool()> &abbandona)
{
    testo = modello;
    errore.clear();
    constexpr int kLunghezza = 55;
    // The search goes on after each value: a value holding "[NV]" is never read as a placeholder.
    for (qsizetype da = 0;;) {
        if (abbandona && abbandona())
            return false;
        const qsizetype p = testo.indexOf(QLatin1String("[NV]"), da);
        if (p < 0)
            break;
        // A placeholder cut short by the end of the text is padded with blanks, so the fixed
        // offsets below stay inside the string: field at 4, source at 15, type at 24, width at 26,
        // picture at 32.
        const QString segnaposto = testo.mid(p, kLunghezza).leftJustified(kLunghezza);
        const QString campo = segnaposto.mid(4, 10).remove(QLatin1Char(' '));
        const QString fonte = segnaposto.mid(15, 8).remove(QLatin1Char(' '));
        const QString tipo = segnaposto.mid(24, 1);
        const int larghezza = segnaposto.mid(26, 2).remove(QLatin1Char(' ')).toInt();
        const QString picture = segnaposto.mid(32, 18).trimmed();
        const std::optional<QString> v = valore(fonte, campo);
        if (!v) {
            errore = QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Fonte Dati)");
            return false;
        }
        QString t;
        if (tipo == u"C" || tipo == u"D") {
            // With a width the value is padded or cut to it: width 5 makes "ABCDEFG" into "ABCDE".
            t = larghezza >= 1 ? v->leftJustified(larghezza, QLatin1Char(' '), true) : v->trimmed();
        } else if (tipo == u"N") {
            if (picture.isEmpty()) {
                t = v->trimmed();
            } else {
                // The picture is data of the template: only picture characters.
                for (const QChar c : picture)
                    if (!QStringLiteral("@ZE9,. ").contains(c)) {
                        errore = QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Formato)");
                        return false;
                    }
                const qsizetype virgola = picture.lastIndexOf(QLatin1Char(','));
                // "@ZE 999,99" has its last comma at index 7 of 10 characters, so 10 - 7 - 1 = 2
                // decimals.
                const int decimali = virgola < 0 ? 0 : int(picture.size() - virgola - 1);
                QString numero = v->trimmed();
                numero.replace(QLatin1Char(','), QLatin1Char('.'));
                t = Formatta_picture(numero.toDouble(), {.picture = picture, .decimali = decimali}).trimmed();
            }
        } else {
            errore = QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Tipo Campo)");
            return false;
        }
        testo = testo.left(p) + t + testo.mid(p + kLunghezza);
        da = p + t.size();
    }
    return true;
}

} // namespace vorn
