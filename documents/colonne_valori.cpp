// The shared checks of the lines' value columns.
#include "documents/colonne_valori.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"

#include <QString>

#include <cmath>

namespace vorn {

namespace {

constexpr int Si = 6; // Windows id of "Yes"

// The constant false lets a check show its message and refuse in one return statement.
bool Rifiuta(const QString &testo)
{
    Mostra_messaggio(testo);
    return false;
}

// Only an answer equal to Si lets the value through; whatever else the question returns counts as
// a refusal.
bool Verifica(const QString &testo, const QString &titolo)
{
    return Chiedi_conferma(testo, titolo, 292) == Si;
}

// A stored value other than 0 changed needs a Yes.
bool Variazione(bool chiedi, double vecchio, double nuovo, int decimali, const QString &testo, const QString &prima,
                const QString &dopo, const QString &titolo)
{
    // The tests run left to right and the question comes last, so it is asked only when every
    // silent way through has failed. With chiedi on, 0 changed to 10 passes unasked, 10 retyped as
    // 10 passes too, and 10 changed to 12 shows both values. The decimals shape the text of the
    // question only; the comparison uses the full numbers.
    return !chiedi || vecchio == 0 || nuovo == vecchio ||
           Verifica(testo + prima + Arrotonda_testo(decimali, vecchio).trimmed() + QStringLiteral("\n") + dopo +
                        Arrotonda_testo(decimali, nuovo).trimmed(),
                    titolo);
}

} // namespace

// b is only read here, and the caller stores the value after a true result. The stored fields must
// still hold the old values at the call, or a changed price or discount could not be noticed.
bool Controlla_colonna_valori(Tabella &b, const QString &campo, double v, const Regole_colonne_valori &regole)
{
    if (campo == u"QTA") {
        // Exactly 100000 raises no question. A Yes does not end the checks: the order quantity and
        // the decimals can still refuse the same number.
        if (v > 100000 && !Verifica(QStringLiteral("ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del "
                                                   "valore inserito ?"),
                                    QStringLiteral(" Verifica ")))
            return false;
        // A QTAPRE of zero or less sets no limit. With QTAPRE 10, a typed 10 passes and 10.5 is
        // refused.
        if (b.GetDouble("QTAPRE") > 0 && b.GetDouble("QTAPRE") < v)
            return Rifiuta(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
        // Truncation leaves a whole number unchanged, so 3 passes and 2.5 is refused.
        if (regole.quantita_intere && v != std::trunc(v))
            return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return true;
    }
    if (campo == u"PREZZO") {
        if (v > 100000 && !Verifica(QStringLiteral("ATTENZIONE !\n\nPrezzo superiore a 100.000 euro.\n\nSi è sicuri "
                                                   "del valore inserito ?"),
                                    QStringLiteral(" Verifica ")))
            return false;
        return Variazione(regole.modifica_prezzi, b.GetDouble("PREZZO"), v, 4,
                          QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\n"),
                          QStringLiteral("Prezzo precedente : "), QStringLiteral("Prezzo impostato : "),
                          QStringLiteral(" Variazione Prezzo "));
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        if (v < 0)
            return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
        // One branch serves the three discounts, so the stored value is read through the column's
        // own name.
        return Variazione(regole.modifica_prezzi, b.GetDouble(campo.toLatin1().constData()), v, 2,
                          QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n"),
                          QStringLiteral("% Sconto precedente : "), QStringLiteral("% Sconto impostato : "),
                          QStringLiteral(" Variazione % di Sconto "));
    }
    if (campo == u"IMPORTO")
        return v <= 100000 || Verifica(QStringLiteral("ATTENZIONE !\n\nImporto superiore a 100.000 euro.\n\nSi è "
                                                      "sicuri del valore inserito ?"),
                                       QStringLiteral(" Verifica "));
    if (campo == u"COLLI" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un numero colli minore di zero"));
    if (campo == u"PESO" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un peso minore di zero"));
    if ((campo == u"PACCO" || campo == u"QTAIMBVUO1" || campo == u"QTAIMBVUO2") && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
    // Both ends belong to the range: 0 and 32 pass, 33 and -1 are refused.
    if ((campo == u"COLORE" || campo == u"TAGLIA") && (v < 0 || v > 32))
        return Rifiuta(campo == u"COLORE" ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                          : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
    if (campo == u"PROVV" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
    // Columns with a single limit, such as COLLI or PESO, also arrive here once their value is
    // within it.
    return true;
}

} // namespace vorn
