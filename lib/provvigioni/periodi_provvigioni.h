#pragma once
// The consolidated periods of the agents (AGETOT, one record per agent and
// month, order 1 by agent, year and month): the continuity check before an
// agent's month is paid, the consolidation of paid months and the deletion
// of a month with every later one.
//
// Writes: AGETOT is locked whole (and only it), read again under the lock
// and written in one posting bracket, so a second workstation consolidating
// the same month overwrites the same record and never appends a second
// one, and a writer killed at any point leaves the old figures or the new
// ones whole.

#include "lib/provvigioni/calcolo_provvigioni.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

// What AGETOT holds around the chosen month of an agent.
struct Periodi_agente
{
    uint32_t scelto = 0;                // record of the chosen month, 0 when not consolidated
    int anno_prima = 0, mese_prima = 0; // the nearest earlier period (0: none)
    int anno_dopo = 0, mese_dopo = 0;   // the nearest later period (0: none)
};
Periodi_agente Leggi_periodi_agente(Tabella &agetot, int agente, int anno, int mese);

struct Verifica_pagamento
{
    enum class Esito { Seleziona, Domanda, Rifiuto };
    Esito esito = Esito::Seleziona;
    QString testo{}; // the question or the refusal
};
// The check of the payment of an agent's month (questions Q1-Q3, refusals
// R1-R3 of the table below).
//   chosen consolidated | earlier          | later   | outcome
//   no                  | none/consecutive | none    | select
//   no                  | not consecutive  | none    | Q1
//   yes                 | none             | none    | Q2
//   yes                 | present          | none    | Q3
//   yes                 | none             | present | R1
//   yes                 | present          | present | R2
//   no                  | any              | present | R3
Verifica_pagamento Verifica_periodo_pagamento(const Periodi_agente &p, int anno, int mese);

// Consolidates each period (agent, year, month and its figures): the record
// of that agent and month is found again under AGETOT's lock and
// overwritten, or appended. Returns the periods written (all or none);
// -1 when the lock was given up or the write failed (errore says why).
int Consolida_periodi(Tabella &agetot, const std::vector<Periodo_provvigioni> &periodi, QString &errore);

// Deletes the agent's period (anno, mese) and every later one. Returns the
// records deleted, -1 on failure (errore).
int Elimina_periodi(Tabella &agetot, int agente, int anno, int mese, QString &errore);

// The period as "marzo 2024".
QString Testo_periodo(int anno, int mese);

} // namespace vorn
