#pragma once
// The commission statement of a range of agents over a period, from the
// invoice headers (FATTURE: TPROV the commission, TMERA the net goods) of
// the working year and, in accrual mode, of up to four earlier years (one
// branch of the union per year folder of AREEDIT holding FATTURE.DBF):
//   phase 1: every selected invoice with its customer and agent texts and,
//            with supplement bands, its supplement (scaglioni.h); with the
//            bands the turnover runs from the start of the year, and only
//            the documents of the period are kept afterwards;
//   phase 2: the totals of each agent;
//   phase 3 (consolidation): the consolidated months of the working year
//            from AGETOT, and the residual of the last period before the
//            chosen month carried as "4. periodo precedente";
//   phase 4 (overdue, scaduto_provvigioni.h) runs on the result.
// Widget-free: the caller shows the messages the result carries. Typed
// values go into the statement as bound parameters only.

#include "lib/liste/selezione_agenti.h"
#include "lib/provvigioni/opzioni_provvigioni.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

// "Selezione documenti" of accrual mode, in the combo's order.
enum class Stato_maturato { Tutti = 0, Da_maturare, Da_pagare, Pagata, Maturata };

struct Richiesta_provvigioni
{
    Opzioni_provvigioni opzioni{};
    Valori_selezione_agenti agenti{};
    int anno_lavoro = 0;
    QDate elaborazione{};
    QDate dal{}, al{};     // period (a chosen month fills both)
    int mese = 0;          // 1..12, 0 none
    bool estratto = false; // "estratto conto" (else "lista provvigioni")
    Stato_maturato stato = Stato_maturato::Tutti;
    QDate pagamento{}; // "DATA PAGAMENTO"
    QString sigla{};
};

// One invoice of the statement (a row of __AGESOK).
struct Documento_provvigione
{
    QString nominativo{}; // agent: name upper case, " - ", code
    int codice = 0;
    double tgen = 0, tnet = 0, tprov = 0, perprov = 0; // negated for credit notes
    int numero = 0;
    QDate data{};
    int listino = 1;
    QString dlistino{};
    int mmcc = 0, ssss = 0, codcausa = 0;
    QString rag_soc{}, tipo_causa{};
    uint32_t record = 0; // in its year's FATTURE
    QDate datapag{};
    int annofat = 1; // 1 the working year, 2.. the earlier years in order
    double fatpro = 0, fatcal = 0, procal = 0, percal = 0;
    int oksca = 0, ntotnc = 0, ntotft = 0;
    double proxnc = 0, proxft = 0, proxtot = 0;
    // The agent's totals, on its first row only.
    double t_trpr = 0, t_tgen = 0, t_tsca = 0, t_tssp = 0, t_tg_prn = 0, t_tpag = 0, t_tres = 0;
};

// The AGETOT figures of an agent and period.
struct Periodo_provvigioni
{
    int agente = 0, anno = 0, mese = 0, ndoc = 0;
    double tdoc = 0, tnet = 0, tpro = 0, tprm = 0, tprs = 0, tnes = 0, tpms = 0, tg_pro = 0, tg_pme = 0, trpr = 0,
           tgen = 0, tsca = 0, tssp = 0, tg_prn = 0, tpag = 0, tres = 0;
};

// One agent of the statement (a row of _TOTAGE).
struct Agente_provvigioni : Periodo_provvigioni
{
    QString nominativo{}, nomecodi{}, email{};
    int primo_documento = -1; // index of its first row in documenti
};

// A consolidated month of the working year (rows of _TOTAME and _TOTRIE).
struct Mese_consolidato : Periodo_provvigioni
{
    QString nominativo{}; // name text, as the agent's rows
    uint32_t record = 0;  // in AGETOT
};

struct Totali_provvigioni
{
    int documenti = 0;
    double tdoc = 0, tnet = 0, tpro = 0, tprs = 0, tnes = 0, generale = 0, lordo = 0, precedente = 0, scaduto = 0,
           da_stornare = 0, pagato = 0;
};

struct Tabelle_provvigioni
{
    Tabella *agenti = nullptr, *clienti = nullptr, *causamag = nullptr, *agetot = nullptr;
    Tabella *s_suppro = nullptr; // with supplement bands
};

struct Risultato_provvigioni
{
    enum class Esito { Fatto, Errore, Abbandonato };
    Esito esito = Esito::Fatto;
    QString messaggio{};                          // what the caller shows (errors, no data)
    QString campo{};                              // control the focus goes to after the message
    std::vector<Documento_provvigione> documenti; // in name, price list, date, number order
    std::vector<Agente_provvigioni> agenti;       // in name order
    std::vector<Mese_consolidato> mesi;           // in AGETOT order
    Totali_provvigioni totali{};
    bool estratto_mensile = false;
    QDate riferimento{}; // "Data finale", else the processing date
    int gruppi = 0;      // agent and price-list groups of phase 1
};

// The average rate: amount × 100 / base, on the base's absolute value; 0
// when either is 0. Not rounded.
double Percentuale_media(double importo, double base);

// The first day and the last of a month of the working year.
QDate Inizio_mese(int anno, int mese);
QDate Fine_mese(int anno, int mese);

// A progress step over rows; true to stop (the caller asks).
using Avanzamento_provvigioni = std::function<bool(const QString &stato, int fatti, int totale)>;

Risultato_provvigioni Calcola_provvigioni(const Richiesta_provvigioni &r, const Tabelle_provvigioni &t,
                                          const Avanzamento_provvigioni &avanzamento = {});

} // namespace vorn
