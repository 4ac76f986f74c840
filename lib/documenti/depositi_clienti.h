#pragma once
// The goods kept in deposit at the customers (CLIDEPAR): one rule for how a
// causal moves a deposit, one walk of a customer's document lines that move
// it, and one walk of the customers of a selection. The posting of a
// document, the deposit list and the deposits rebuild stand on them, so the
// three give the same figures.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Table;
class Tabella;

// CLIDEP of TAB_MAG (first record): managed with "S" or "T" inside "ST";
// diretto with exactly "T" (every article, AGG_PRE3 E/R/U/I), else only the
// articles with ATTMAGCLI 1 and AGG_PRE3 "+"/"-".
struct Gestione_depositi
{
    bool attiva = false;
    bool diretto = false;
};
Gestione_depositi Leggi_gestione_depositi(Tabella &tab_mag);
// The same, of the record tab_mag stands on (its first, read already).
Gestione_depositi Gestione_depositi_record(const Table &tab_mag);

// How a causal moves a deposit by quantita: conta false when it does not;
// carico says QTACAR (else QTASCA) and quantita is the signed amount added.
struct Movimento_deposito
{
    bool conta = false;
    bool carico = false;
    double quantita = 0;
};
// ogni_tipo: any causal kind (the list's reading), else only the kinds the
// posting routine takes.
Movimento_deposito Movimento_deposito_causale(const Table &causale, bool diretto, double quantita,
                                              bool ogni_tipo = false);

// Adds the signed amounts to the customer's row of the article, appending
// the row when missing. Inside a posting bracket; false when a lock was
// given up.
bool Somma_deposito_cliente(Tabella &clidepar, int mmcc, int ssss, const QString &articolo, double carico,
                            double scarico, double iniziale = 0);

enum class Fonte_deposito { Movimento, Fattura, Ddt };

// One document line that moves a deposit, as the posting moves it.
struct Riga_deposito
{
    Fonte_deposito fonte = Fonte_deposito::Movimento;
    int numero = 0; // N_REGISTRA or NUMERO
    QDate data{};
    QString articolo{}; // upper case
    uint32_t record_articolo = 0;
    bool carico = false;
    double quantita = 0; // signed, added to QTACAR (carico) or QTASCA
};

// The tables the walk reads; it changes their orders.
struct Tabelle_depositi
{
    Tabella *movdet = nullptr, *fatmov = nullptr, *bolmov = nullptr;
    Tabella *causamag = nullptr, *articoli = nullptr;
};

// Walks the customer's stock movement, invoice and DDT lines (in that
// order) and hands f every line that moves the deposit. prima, when set,
// is told each line read (the status text); f false stops the walk, which
// then returns false. lista: the deposit list's reading, where every
// customer causal kind moves by its AGG_PRE3 and, in the direct mode, an
// article missing from ARTICOLI still counts (record 0); else only what
// the posting routine would post.
bool Righe_deposito_cliente(Tabelle_depositi &t, bool diretto, int mmcc, int ssss,
                            const std::function<bool(const Riga_deposito &)> &f,
                            const std::function<bool(Fonte_deposito, int, const QDate &)> &prima = {},
                            bool lista = false);

// A row of the deposit list: one customer's article over a period.
struct Riga_lista_deposito
{
    QString articolo{};
    QString descrizione{};
    double iniziale = 0; // the opening quantity and what moved before the period
    double carico = 0, scarico = 0;
    QDate ultimo_carico{}, ultimo_scarico{};
    double giacenza() const { return iniziale + carico - scarico; }
};

// The customer's deposit over dal..al, by article in code order: the
// lines of the walk up to al (those before dal go to the opening) and the
// opening quantities of clidepar. False when a callback stopped it.
bool Lista_deposito_cliente(Tabelle_depositi &t, Tabella &clidepar, bool diretto, int mmcc, int ssss, const QDate &dal,
                            const QDate &al, std::vector<Riga_lista_deposito> &righe,
                            const std::function<bool(Fonte_deposito, int, const QDate &)> &prima = {});

// The customers of a deposit job: a range by code or by name and the
// filters (empty texts and 0 numbers filter nothing).
struct Selezione_clienti_deposito
{
    bool per_nome = false;
    int da_mmcc = 0, da_ssss = 0, a_mmcc = 9999, a_ssss = 9999;
    QString da_nome{}, a_nome{};
    QString status{}, gruppo{}, codiso{}, categoria{};
    int agente = 0, zona = 0, regione = 0;
    bool conto_positivo = true; // only customers with MMCC and SSSS above 0
};

// Walks CLIENTI (order 1 by code, 2 by name) through the range and calls f
// on each customer taken (with conto_positivo, MMCC and SSSS above 0),
// CLIENTI on its record.
// f false stops: the walk returns false.
bool Per_ogni_cliente_deposito(Tabella &clienti, const Selezione_clienti_deposito &s, const std::function<bool()> &f);

} // namespace vorn
