#pragma once
// Statements of account: the amounts of one document at a statement date
// (the one rule the selection, the grid, the prints, the mail and the credit
// check read), the selection of the documents of one customer or of every
// customer over the working year and up to seven earlier years, and the
// work tables _CLIXEST (one row per customer) and _FATXEST (the documents
// of the statements printed or mailed).
//
// Invariants:
//   1. Every amount of a statement comes from Importi_estratto_conto
//      (lib/documenti/fido.h, shared with the credit check).
//   2. Typed values reach the queries as bound parameters, never as text.
//   3. Only the work tables are written; the year tables are read shared.

#include "lib/documenti/base/fido.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Criteri_estratto
{
    QDate data_elaborazione{};
    QDate dal{}, al{}; // null: no bound
    int numero_da = 0, numero_a = 0;
    QString sigla{};
    bool tutte = false; // false: "da incassare"
    int mmcc = 0, ssss = 0;
    QString status{}, categoria{}; // "A |  |": codes padded to 2 and "|"; empty no filter
    int agente = 0;
};

// "ATTENZIONE ! Selezione date errata." or "... numeri errata.", campo
// "ME_DATAINI" or "AE_NUMEROINI"; empty when acceptable.
QString Controllo_criteri_estratto(const Criteri_estratto &c, QString &campo);

// True for an address a statement may go to: not empty, an at sign not in
// front, a full stop, no blank, and nothing a mail header could misread
// (control characters, ",;<>").
bool Email_estratto_valida(const QString &indirizzo);

struct Documento_estratto
{
    int numero = 0;
    QDate data{};
    QString sigla{}, tipo_causa{}, rag_soc{};
    int mmcc = 0, ssss = 0;
    int anno = 0; // year of the folder it was read from
    Importi_estratto importi{};
    bool operator<(const Documento_estratto &o) const;
};

struct Cliente_estratto
{
    int mmcc = 0, ssss = 0;
    QString rag_soc{};
    double tgen = 0, incasso = 0, saldo = 0, ascadere = 0, saldotot = 0;
    int anno_documenti = 0; // newest year among its documents
};

struct Estratto_conto
{
    std::vector<Documento_estratto> documenti; // name, MMCC, SSSS, date, number
    std::vector<Cliente_estratto> clienti;     // name, MMCC, SSSS
    bool singolo = false;
};

struct Totali_estratto
{
    int clienti = 0;
    double tgen = 0, incasso = 0, saldo = 0, ascadere = 0, saldotot = 0;
};

// The tables of the statement: the working year's CLIENTI, FATTURE, DITTA,
// AGENTI, TIPOSTAT through the catalogue; the earlier years taking part.
class Archivi_estratto
{
public:
    Archivi_estratto();
    ~Archivi_estratto();
    Archivi_estratto(const Archivi_estratto &) = delete;
    Archivi_estratto &operator=(const Archivi_estratto &) = delete;

    bool Apri(); // false shown
    void Chiudi();
    void Chiudi_anni_precedenti();
    Tabella &Clienti();
    Tabella &Agenti();
    Tabella &Tipostat();
    Tabella &Ditta();
    // The customer table of a year taking part (the working year included);
    // null when that year does not take part.
    Tabella *Clienti_anno(int anno);

    struct Impl;
    Impl &Dati() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

// Fermato: stopped before reading (a year's files), the selection kept;
// Errore: a query or a table failed, the form is cleared.
enum class Esito_estratto { Pronto, Vuoto, Fermato, Abbandonato, Errore };

// The selection of the statement: one customer by its customer order when
// both codes are above 0, else every customer through one query per year.
// Stops with the form's messages (years missing, queries, nothing found).
Esito_estratto Seleziona_estratto(Archivi_estratto &archivi, const Criteri_estratto &c, Estratto_conto &e,
                                  Avanzamento *avanzamento);

// Creates (in Area_comune_2) and opens _CLIXEST with _CLIXEST.NTX and
// _FATXEST. False shown.
bool Apri_lavoro_estratto(Tabella &clixest, Tabella &fatxest);

// One _CLIXEST row per summary row taken ("tutte", or SALDO above 0), with
// the master data of the newest year holding the customer (the working
// year's first), the statement address and SELEZIONA. Returns the rows
// written, -1 when the user left with Esc.
int Riempi_clienti_estratto(Archivi_estratto &archivi, const Estratto_conto &e, const Criteri_estratto &c, bool email,
                            Tabella &clixest, Totali_estratto &totali, Avanzamento *avanzamento);

// The documents of the statements: the groups of consecutive documents of
// one customer (MMCC, SSSS and name).
struct Gruppo_estratto
{
    size_t primo = 0, fine = 0; // [primo, fine)
};
std::vector<Gruppo_estratto> Gruppi_estratto(const Estratto_conto &e);
// The _CLIXEST row of a group (left current), or 0: found with the same
// codes and name, selected and, for the mail, with an address.
uint32_t Cliente_del_gruppo(Tabella &clixest, const Estratto_conto &e, const Gruppo_estratto &g, bool email);
// Appends the group's documents to _FATXEST with the row's master data.
void Aggiungi_documenti_estratto(Tabella &fatxest, const Estratto_conto &e, const Gruppo_estratto &g,
                                 const Tabella &clixest);

} // namespace vorn
