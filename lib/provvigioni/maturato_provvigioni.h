#pragma once
// The agents' accrued commissions per document instalment (MATURATO): the
// selection into the work tables _AGEDET (one row per instalment) and
// _AGERAP (one row per agent), and the payment of the chosen accrued
// instalments.
//
// Kind of an instalment: PAGATA "S" paid ("PAGATE"), else STAMPARE "*" not
// yet accrued ("DA MATURARE"), else accrued ("MATURATE"); its commission
// share goes into IMPPAG, IMPDMA or IMPMAT by it, and its date of relevance
// DATAORD is DATA, SCADENZA or INCASSO. An agent's TFAT and TPRO count each
// document once, its PESOPRO is the plain average of its documents'
// percentages.

#include "lib/liste/selezione_agenti.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

struct Richiesta_maturato
{
    Valori_selezione_agenti agenti{};
    QDate dal{}, al{};                   // document dates
    QDate scadenza_dal{}, scadenza_al{}; // due dates
    QDate pagata_dal{}, pagata_al{};     // payment dates (list kind 4)
    int tipo_lista = 0;                  // 0 all, 1 accrued, 2 not accrued, 3 both, 4 paid
    int tipo_scadenze = 0;               // 0 all, 1..10 TIPOSCAD, 11 unpaid by the customer
    int ordine = 0;                      // 0 kind + date of relevance, 1 date and number
    bool pagamento = false;              // payment mode: the agents' accrued totals start at 0
};

struct Lavori_maturato
{
    Tabella *dettaglio = nullptr; // _AGEDET
    Tabella *agenti = nullptr;    // _AGERAP
};

// Creates and opens the two work tables (maturato open); false: shown.
bool Apri_lavori_maturato(const Tabella &maturato, Lavori_maturato l, int ordine);

// The selection into the emptied work tables: the instalments listed, or -1
// with the message to show (errore).
int Seleziona_maturato(const Richiesta_maturato &r, Lavori_maturato l, QString &errore);

// The key of an agent's instalments in _AGEDET (name padded to 30, code).
QString Chiave_agente_maturato(const QString &nominativo, int agente);

struct Rata_da_pagare
{
    uint32_t record = 0; // in MATURATO
    int agente = 0, numero = 0, n_rata = 0;
    QDate data{};
};
struct Esito_pagamento_maturato
{
    int pagate = 0;
    QStringList saltate{}; // instalments already paid, changed or locked
};
// Marks each instalment paid on the date, each under its own record lock
// and posting bracket, read again under the lock: one paid meanwhile by
// another workstation, or whose record no longer holds it, is skipped and
// named.
Esito_pagamento_maturato Paga_maturato(Tabella &maturato, const std::vector<Rata_da_pagare> &rate, const QDate &data);

} // namespace vorn
