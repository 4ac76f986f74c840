#pragma once
// EAN codes given to articles that have none, the caller holding record 1
// of TAB_MAG, ARTICOLI whole and, when the change log is kept, _EANMOD
// whole: the settings and the counter are read again under the locks and
// every code is worked out first (the automatic ones from the counter,
// skipping codes an article has or this run gives); an article that got a
// code meanwhile from another workstation is left alone and named. Then
// the codes, the log rows and the counter are written in one posting
// bracket, so Esc, a failed write or a killed process leaves all of them
// as they were or all written.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The automatic numbering of TAB_MAG (its first record).
struct Numerazione_ean
{
    QString prefisso;        // BARRE_PRE, upper case
    int lunghezza = 0;       // BARRE_LUN; 0 = no length check
    bool automatica = false; // BARRE_AUT "S" and counter digits above 0
    int64_t contatore = 0;   // BARRE_CON, the last number given
    // Digits of the counter: the length less the prefix.
    int Cifre() const { return lunghezza - int(prefisso.size()); }
};
Numerazione_ean Leggi_numerazione_ean(Tabella &tab_mag);

// One listed article: a typed code, or the automatic mark.
struct Riga_ean
{
    QString codice, descrizione;
    QString codicebar; // typed, trimmed; empty when none
    uint32_t punta = 0;
    bool automatico = false;
};

struct Esito_ean
{
    bool abbandonato = false;
    bool errore = false;
    QString testo_errore;
    int scritti = 0;
    bool esaurita = false;      // the automatic numbers ran out
    QStringList gia_codificati; // articles that had a code by now
};

struct Richiesta_ean
{
    Tabella *articoli = nullptr, *tab_mag = nullptr;
    Tabella *log = nullptr; // _EANMOD, null when this run keeps no log
    std::vector<Riga_ean> righe;
    QString titolo, stato, domanda;
};

Esito_ean Assegna_codici_ean(const Richiesta_ean &r, Avanzamento *avanzamento);

} // namespace vorn
