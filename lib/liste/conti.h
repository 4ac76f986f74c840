#pragma once
// Account codes MMCC+SSSS shared by customers, suppliers and the chart of
// accounts PIACON: the silent check of a typed code, the ledger accounts
// configured for customers and suppliers in TAB_AUT, and the account type of
// an MMCC.
//
// Kinds: "C" customers, "F" suppliers, "P" chart; any other text lets the
// configured ledger accounts decide (a text of two or more characters names
// customers when it holds "C" and suppliers when it holds "F").

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

// "4101|4201|" style lists: each configured MMCC right-aligned in 4, then "|".
// Both empty when TAB_AUT cannot be opened (tab_aut null: opened here).
void Mastri_clienti_fornitori(Tabella *tab_aut, QString &clienti, QString &fornitori);
// True when the MMCC is one entry of such a list.
bool Mastro_in_lista(int mmcc, const QString &lista);

// An account sought by its code, and its name.
struct Conto_cercato
{
    // Tables not given are opened through the catalogue for the call; a
    // given table is left where the seek ended.
    Tabella *piacon = nullptr, *clienti = nullptr, *fornitor = nullptr, *tab_aut = nullptr;
    int mmcc = 0, ssss = 0;
    bool solo_completi = false; // a code without both numbers finds nothing
    QString tipo{};             // the kind, as above
    bool rileggi = true;        // refresh and set order 1 first (else the table must stand on order 1)
    QString nome{};             // result, cleared on entry
};

// Record number of the account in CLIENTI, FORNITOR or PIACON (chosen by the
// kind and the ledger accounts), 0 when missing. Shows nothing.
int Trova_conto(Conto_cercato &conto);

// An account of the general table TAB_AGG (read on its first record): both
// numbers 0 unless the chart of accounts holds it (kind "P").
struct Conto_aggancio
{
    int mmcc = 0, ssss = 0;
};
Conto_aggancio Conto_tabella_aggancio(Tabella &tab_agg, const char *mastro, const char *conto,
                                      Tabella *piacon = nullptr);

// PC_TIPOCON of the chart row MMCC/0, -1 when missing; the table keeps its
// order and record.
int Tipo_conto(Tabella &piacon, int mmcc);

// Whether a kind names customers / suppliers (two or more characters).
bool Tipo_nomina_clienti(const QString &tipo);
bool Tipo_nomina_fornitori(const QString &tipo);

// Key of an account code in CLIENTI, FORNITOR, PIACON: both numbers
// right-aligned in 4.
QString Chiave_conto(int mmcc, int ssss);

// Accounts selection list ---------------------------------------------------

// Selection modes: 0 sub-accounts only, 1 any code, 2 accounts or
// sub-accounts, -1 any code within the two conditions.
// The refusal of a code in a mode ("" = it can be chosen).
QString Rifiuto_codice_contabile(int mmcc, int ssss, int modo);

// What the opener hands to the accounts list (hook lista_codici_contabili of lib/ganci.h).
struct Parametri_lista_codici
{
    Tabella *corrente = nullptr; // the table shown; the list leaves here the one shown last
    Tabella *clienti = nullptr;
    Tabella *fornitori = nullptr;
    Tabella *piacon = nullptr;
    uint32_t record_iniziale = 0;
    QString titolo;
    bool pulsante_clienti = true, pulsante_fornitori = true, pulsante_piano = true;
    int modo = 0;                             // of the chart; customers and suppliers always 0
    QString condizione_xbase, condizione_sql; // mode -1
};
// The list chooses a record of the table it leaves in corrente (on it), or 0.

// A choice in the accounts list: what it starts from and what it gives back.
struct Codice_contabile_scelto
{
    // Tables not given are opened for the call; every table given is back
    // on the record it had.
    Tabella *piacon = nullptr, *clienti = nullptr, *fornitor = nullptr;
    QString ricerca{};      // the name sought with ordine 2
    int mmcc = 0, ssss = 0; // the account sought with ordine 1; the one chosen
    QString nome{};         // result
    int ordine = 1;         // 1 code, 2 name, 3 VAT number
    QString tipo{};         // the kind, as for Trova_conto
    QString titolo{};       // empty: " Selezione Codice Contabile"
    // On customers or suppliers, the order to fall back to when the exact
    // seek fails (below 1: soft seek).
    int ordine_mancato = 1;
    // The selection mode of the chart (modes 1 and -1 only with a kind
    // holding "P") and the conditions of mode -1.
    int modo = 0;
    QString condizione_xbase{}, condizione_sql{};
};

// Lets the user choose a customer, supplier or chart account. Result: the
// record chosen, with mmcc, ssss and nome set from it; else 0 with mmcc,
// ssss 0 and nome empty.
int Apri_lista_codici_contabili(Codice_contabile_scelto &scelta);

// The chart of accounts' list on piacon, from the account mmcc/ssss (soft
// seek); with solo_sottoconti a group is refused with its message (rifiuto,
// or the usual one) and the list opens again. True with piacon on the
// account chosen.
bool Scegli_conto_piano(Tabella &piacon, int mmcc, int ssss, const QString &titolo, bool solo_sottoconti,
                        const QString &rifiuto = {});

} // namespace vorn
