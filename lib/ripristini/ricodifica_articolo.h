#pragma once
// One article code rewritten wherever the company-year stores it, the
// caller holding every table of the mode whole: the article itself and the
// tables that belong to it (mode Variazione), and the document lines and
// the tables that use an article as a part or a product (both modes). Every
// place is found first, from the records as they are under the locks; in
// Variazione a new code that is already an article, or that already has
// rows in a table of the article (price lists, deposits, lots ...), stops
// the job before anything is written. Then all the fields are written in
// one posting bracket, so Esc, a failed write or a killed process leaves
// every table with the old code or every one with the new.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

enum class Modo_ricodifica { Variazione = 0, Sostituzione = 1 };

// A place that holds the code: the table, the field, whether only article
// lines (TIPO "A") count, whether mode Sostituzione rewrites it too, and
// whether the field is compared trimmed and in upper case (the scans of
// ARTNOTE and RIEMPIME) rather than as stored.
struct Posto_codice
{
    const char *tabella;
    const char *campo;
    bool solo_articoli;
    bool entrambi;
    bool maiuscolo;
};
// Every place, in the order they are rewritten.
const std::vector<Posto_codice> &Posti_codice_articolo();
// The tables a mode locks, without repeats.
QStringList Tabelle_ricodifica(Modo_ricodifica modo);

struct Esito_ricodifica
{
    bool abbandonato = false; // Esc and Yes: nothing changed
    bool errore = false;      // the journal or a write failed: nothing changed
    QString testo_errore;
    bool articolo_presente = false; // Variazione: the new code is an article
    QStringList occupate;           // Variazione: tables with rows of the new code
    int righe = 0;                  // records rewritten
    int campi = 0;                  // fields rewritten
};

struct Richiesta_ricodifica
{
    Modo_ricodifica modo = Modo_ricodifica::Variazione;
    QString vecchio, nuovo; // trimmed, upper case
    // The open table of a name (every one of Tabelle_ricodifica).
    std::function<Tabella *(const QString &)> tabella;
    QString titolo, stato_calcolo, stato_scrittura, domanda;
};

Esito_ricodifica Ricodifica_articolo(const Richiesta_ricodifica &r, Avanzamento *avanzamento);

} // namespace vorn
