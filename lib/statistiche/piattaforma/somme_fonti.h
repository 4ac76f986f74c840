#pragma once
// The turnover union summed while its records are read: the table
// functions FATTURATO_TESTATE and FATTURATO_RIGHE scan each branch's table
// once in record order (the engine's read-ahead), join the year's causals
// and the headers from hashes built in one pass, keep the branch's rules
// and date windows, and sum its rows per month or year and the branch's
// other columns, as the grouped SQL branch would (one group per value set,
// the sums in record order, the group's first date as DATA). SQLite then
// gets only the grouped rows, branch after branch. Widget-free.
//
// FATTURATO_ANNI sums the lines of every branch at once per calendar year
// (IMPFAT1 .. 6, QTAFAT1 .. 6: the plan's year and the five before) on the
// key columns the plan keeps (the others blank or 0), its rows sorted by
// MMCC, SSSS, ARTICOLO, TIPO, DESC, SIGLA, CODAGE, DESTINATAR: a GROUP BY
// or ORDER BY on a prefix of them sorts nothing again. With prezzo_ultimo
// also NRIGHE1 .. 6 (the lines counted) and the latest line's DATAULT and
// PREULT (NULL without it). With tutti_codici the lines of every code
// kind (not only articles and free codes; never the ".3" ones), TELAIO in
// the key (after the others), TLORFAT1 .. 6, NRIGHE1 .. 6 and the latest
// line's DATAULT; a receipt line counts only with its header.
//
// With testate_zero FATTURATO_TESTATE keeps the headers of no amount too:
// a customer whose invoices net nothing still has its row.
//
// The plan travels as the call's first argument (a JSON text); the second
// and third are the least and greatest customer code (MMCC * 10000 + SSSS)
// of the code-range cut.

#include "platform/sql/sql_connection.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vorn {

// The key columns of FATTURATO_ANNI, bits of Piano_somme_fonti::chiavi.
enum Chiave_anni_somme : int {
    Anni_somme_mmcc = 1,
    Anni_somme_ssss = 2,
    Anni_somme_articolo = 4,
    Anni_somme_tipo = 8,
    Anni_somme_desc = 16,
    Anni_somme_sigla = 32,
    Anni_somme_codage = 64,
    Anni_somme_destinatar = 128,
    Anni_somme_tutte = 255
};

enum class Fonte_somme { Fatture, Vendite_dettaglio, Ricevute };

struct Ramo_somme_fonti
{
    Fonte_somme fonte = Fonte_somme::Fatture;
    QString tabella; // the branch's DBF
    QString testate; // lines: the header DBF joined (invoices with document fields, receipts); "" none
    QString causali; // the year's CAUSAMAG
};

struct Piano_somme_fonti
{
    bool righe = false;
    std::vector<Ramo_somme_fonti> rami;          // in the union's order
    std::vector<std::pair<int, int>> finestre{}; // yyyymmdd, both ends in
    bool mese = false;                           // groups per month, else per year
    bool timp = false;                           // headers: TIMP for TNET
    int mmcc = 0, ssss = 0;                      // one customer when both are above 0
    int agente = 0;
    bool intervallo_clienti = false;
    // Lines.
    bool clienti = true, escludi_zero = false, tlor = false, quantita_merce = false, testata = false;
    // Lines per calendar year across the branches (FATTURATO_ANNI): the
    // first year of the sums, 0 for the branches' own groups.
    int anno_somme = 0;
    int chiavi = Anni_somme_tutte;
    // Lines only on causals with a turnover flag (not the retail kinds).
    bool causale_fatturato = false;
    // The yearly sums with each key's counted lines (NRIGHE1 .. 6) and its
    // latest line: DATAULT and the PREULT key of Chiave_prezzo_ultimo.
    bool prezzo_ultimo = false;
    // The yearly sums of one period: every line in the windows (of any
    // year) into IMPFAT1 and QTAFAT1; with the one window 0 .. 99999999
    // the lines without a date too.
    bool periodo_unico = false;
    // The yearly sums of the customer lists: every code kind, TELAIO in the
    // key, the gross amounts (TLORFAT1 .. 6), each key's counted lines and
    // latest date.
    bool tutti_codici = false;
    // Headers: those of no amount kept too (their group sums 0).
    bool testate_zero = false;

    QString Testo() const;
    static bool Da_testo(const QString &testo, Piano_somme_fonti &piano);
};

// The functions known to every SQL connection (idempotent).
void Registra_somme_fonti();

// The rows of FATTURATO_TESTATE / FATTURATO_RIGHE for the plan, read by
// the caller itself (call: its arguments after the plan, its rules).
std::unique_ptr<SqlTableRows> Apri_somme_fonti(Piano_somme_fonti piano, const SqlTableCall &call);

} // namespace vorn
