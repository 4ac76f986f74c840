#pragma once
// The discount or commission percentage of up to seven price lists of the
// chosen articles changed at once: lists 1-7 in ARTICOLI (SCONTOL_n or
// PROV_n), 8-30 in the article's LISTINI row (made when a row needs it).
// Each row sets a new percentage, or takes a list's percentage and adds
// points or varies it by a percentage (the result kept within 0-99.99),
// then rounds it; rows run in order, so a row reads what an earlier one
// set. Every article is computed first from the records read under the
// whole-table locks of ARTICOLI and LISTINI (the caller's), then all are
// written in one posting bracket: Esc, a failed write or a killed process
// leaves every article as it was.

#include "lib/documenti/base/variazione_prezzi.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Operazione_lunga;
class Tabella;

inline constexpr int kRighe_sconti = 7;

// "SCONTOL_" or "PROV_".
enum class Percentuale_listino { Sconto, Provvigione };

struct Riga_sconto_listino
{
    int bersaglio = 0;     // 1-30; 0: the row is not used
    double nuovo = 0;      // the new percentage; 0: none
    int origine = 0;       // 1-30; 0: none
    double valore = 0;     // points added to the source's percentage
    double variazione = 0; // percentage of the source's percentage
    int decimali = 2;
    Arrotondamento arrotonda = Arrotondamento::Matematico;
};

// The field of list n: "SCONTOL_8", "PROV_12".
QString Campo_percentuale(Percentuale_listino tipo, int n);

// The rows checked before the selection: the first refusal's message and
// the control taking the focus (campo: 0 target, 1 new %, 2 source list, 3
// value of variation) of its row (from 0).
struct Controllo_sconti
{
    QString messaggio;
    int riga = 0, campo = 0;
};
// testi: the targets as shown.
Controllo_sconti Controlla_righe_sconti(const std::vector<Riga_sconto_listino> &righe, const QStringList &testi);

// The value of one row from the source's percentage (0 without a source).
double Percentuale_variata(const Riga_sconto_listino &r, double origine);

struct Esito_sconti
{
    bool abbandonato = false; // Esc and Yes: nothing changed
    bool errore = false;      // the journal or a write failed: nothing changed
    QString testo_errore;
    int variati = 0;
};
Esito_sconti Varia_sconti_listini(Tabella &articoli, Tabella &listini, const std::vector<uint32_t> &record,
                                  const std::vector<Riga_sconto_listino> &righe, Percentuale_listino tipo,
                                  Operazione_lunga &op);

} // namespace vorn
