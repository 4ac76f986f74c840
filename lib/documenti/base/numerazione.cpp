/*
 * Decides whether a document's number and date agree with the documents already stored in the same
 * series and year. Invoices and receipts share the same routines, steered by a Serie constant that
 * gives the table and the index order. The check jumps to the last document of the series and
 * walks back until it has both neighbours, then compares dates. A table that cannot be opened, or
 * a series without documents, lets the number through. The public functions just pick the
 * constant, except the overload that runs the same walk on the caller's table and then restores
 * it.
 */
#include "lib/documenti/base/numerazione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

namespace {

struct Serie
{
    const char *tabella;
    int ordine; // year(4) + series(2) + number
    // A document stored under the number checked: the next one only
    // (invoices), or both neighbours until the one below it (receipts).
    bool uguale_precedente;
};
constexpr Serie kFatture{"FATTURE", 5, false};
constexpr Serie kRicevute{"RICEVUTE", 4, true};

// The table open on its series order, or false.
bool apri(const Serie &s, Tabella &t)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t}, {QString::fromLatin1(s.tabella)}, catalogo, true))
        return false;
    // A table with fewer indexes than this lacks the series order, and is treated like one that
    // did not open.
    if (t.IndexCount() < s.ordine)
        return false;
    t.SetOrder(s.ordine);
    return true;
}

bool nellaSerie(const Tabella &t, int anno, int serie)
{
    // The end tests come first, because off the records the fields describe no document. They also
    // stop the backward walk at the start of the table.
    return !t.Eof() && !t.Bof() && t.GetDate("DATA").year() == anno && t.GetInteger("CONTADOC") == serie;
}

// Positions on the last document of the series in the year; false when the
// series has none.
bool ultimo(Tabella &t, int anno, int serie)
{
    // Both parts are padded with blanks on the left: 2024 and series 3 give "2024 3", series 12
    // gives "202412".
    const QString prefisso = QStringLiteral("%1%2").arg(anno, 4).arg(serie, 2);
    t.SetScope(prefisso, prefisso);
    t.GoBottom();
    const uint32_t rec = t.Eof() ? 0 : t.RecNo();
    // The scope is lifted before the final positioning, so the record number is kept in rec. Later
    // steps back may then leave the series, and nellaSerie is what notices it.
    t.ClearScope();
    if (rec == 0)
        return false;
    t.Go(rec);
    return nellaSerie(t, anno, serie);
}

int annoDi(const QString &data)
{
    // Takes the year from a date written day first: "15/03/2024" gives 2024. A text too short to
    // hold a year gives 0.
    return data.mid(6, 4).toInt();
}

bool controlloIn(Tabella &t, const Serie &s, int numero, int serie, const QString &data);

bool controllo(const Serie &s, int numero, int serie, const QString &data)
{
    Tabella t;
    if (!apri(s, t))
        return true;
    return controlloIn(t, s, numero, serie, data);
}

// On a table already on its series order.
bool controlloIn(Tabella &t, const Serie &s, int numero, int serie, const QString &data)
{
    const int anno = annoDi(data);
    if (!ultimo(t, anno, serie))
        return true;

    bool conPrec = false, conSucc = false;
    int numPrec = 0, numSucc = 0;
    QString dataPrec, dataSucc;
    while (nellaSerie(t, anno, serie)) {
        Togli_messaggio_in_coda();
        const int m = t.GetInteger("NUMERO");
        // Going backwards, a lower successor overwrites a higher one, so the nearest remains. With
        // 10, 12 and 13 stored and 11 checked, 13 and then 12 become the successor, and 10 the
        // predecessor.
        if (m >= numero) {
            conSucc = true;
            numSucc = m;
            dataSucc = t.GetDateString("DATA");
        }
        // If 11 itself is stored, a receipt counts it on both sides until 10 takes over as
        // predecessor; without a lower number it stays as both. An invoice counts it as successor
        // alone.
        if (m < numero || (m == numero && s.uguale_precedente)) {
            conPrec = true;
            numPrec = m;
            dataPrec = t.GetDateString("DATA");
            if (m < numero)
                break;
        }
        t.Skip(-1);
    }
    if (!conPrec && !conSucc)
        return true;
    // Both neighbours are dated in D's year (nellaSerie): an undated
    // document is never met, so it bounds nothing.
    const QString d = Data_in_aaaammgg(data);
    // The dates are compared as year-first text. Equal dates pass on both sides: between
    // neighbours of 05/03/2024 and 08/03/2024, the 5th and the 8th are accepted and the 9th is
    // refused.
    const bool primaDelPrec = conPrec && d < Data_in_aaaammgg(dataPrec);
    const bool dopoIlSucc = conSucc && d > Data_in_aaaammgg(dataSucc);
    if (!primaDelPrec && !dopoIlSucc)
        return true;

    const QString a = QStringLiteral("\n");
    QString testo = QStringLiteral("ATTENZIONE !\n\nNumero Documento Assegnato : ") + QString::number(numero) + a +
                    QStringLiteral("Data Documento : ") + data + a + a +
                    QStringLiteral("Numero e data non sono consecutivi ai documenti già inseriti.") + a + a;
    testo += conPrec ? QStringLiteral("Documento precedente n° ") + QString::number(numPrec) + QStringLiteral(" del ") +
                           dataPrec + a
                     : QStringLiteral("Documento precedente - Nessuno") + a;
    testo += conSucc ? QStringLiteral("Documento successivo n° ") + QString::number(numSucc) + QStringLiteral(" del ") +
                           dataSucc + a + a
                     : QStringLiteral("Documento successivo - Nessuno") + a + a;
    testo += QStringLiteral("Impossibile effettuare la conferma.");
    Mostra_messaggio(testo);
    return false;
}

bool ultimoNumero(const Serie &s, int numero, int serie, const QString &data, int &precedente)
{
    // This is the number before the last of the series, not the one before numero. If the last
    // document is also the first, the step back leaves the series and it stays 0.
    precedente = 0;
    Tabella t;
    int ultimo_numero = 0;
    if (apri(s, t)) {
        const int anno = annoDi(data);
        if (ultimo(t, anno, serie)) {
            ultimo_numero = t.GetInteger("NUMERO");
            t.Skip(-1);
            if (nellaSerie(t, anno, serie))
                precedente = t.GetInteger("NUMERO");
        }
    }
    // Without a table or documents the last number is 0, so a positive numero gives false.
    return numero == ultimo_numero;
}

} // namespace

bool Controllo_numero_data_fattura(int numero, int serie, const QString &data)
{
    return controllo(kFatture, numero, serie, data);
}

bool Controllo_numero_data_fattura(Tabella &fatture, int numero, int serie, const QString &data)
{
    // A caller's table that is closed or lacks the series index is left alone, and the check opens
    // its own.
    if (!fatture.IsOpen() || fatture.IndexCount() < kFatture.ordine)
        return Controllo_numero_data_fattura(numero, serie, data);
    const int ordine = fatture.IndexOrd();
    const uint32_t record = fatture.RecNo();
    fatture.SetOrder(kFatture.ordine);
    const bool ok = controlloIn(fatture, kFatture, numero, serie, data);
    // The order goes back before the record, so the table ends on the caller's record under the
    // caller's order.
    fatture.SetOrder(ordine);
    if (record)
        fatture.Go(record);
    return ok;
}

bool Controllo_numero_data_ricevuta(int numero, int serie, const QString &data)
{
    return controllo(kRicevute, numero, serie, data);
}

bool Ultimo_numero_fattura(int numero, int serie, const QString &data, int &precedente)
{
    return ultimoNumero(kFatture, numero, serie, data, precedente);
}

bool Ultimo_numero_ricevuta(int numero, int serie, const QString &data, int &precedente)
{
    return ultimoNumero(kRicevute, numero, serie, data, precedente);
}

void Data_ultima_fattura(int serie, const QString &data, bool solo_data, QString &testo)
{
    testo.clear();
    Tabella t;
    if (!apri(kFatture, t) || !ultimo(t, annoDi(data), serie))
        return;
    // Gives, for example, "15/03/2024" or "120 del 15/03/2024".
    testo = solo_data ? t.GetDateString("DATA")
                      : QString::number(t.GetInteger("NUMERO")) + QStringLiteral(" del ") + t.GetDateString("DATA");
}

} // namespace vorn
