#pragma once
// A loan-for-use contract without widgets: the COMODATO record, its
// interventions (COMOINTE), the save and the deletion, and the documents of
// its customer with their cost and margin.
//
// Invariants:
//   1. A loaded contract keeps its COMODATO record locked (one attempt, no
//      wait) until the next contract, Nuovo() or the close. A contract held
//      elsewhere loads read-only: it is neither saved nor deleted here.
//   2. One bracket (Esegui_registrazione) holds every write of a save or a
//      deletion: TAB_MAG N_GARANZIE (Scrivi_contatore), the COMODATO record
//      first, then the COMOINTE records. A save killed anywhere is undone
//      whole at the next start, counter included.
//   3. Under the locks a typed number is looked for again and checked
//      against the counter; a loaded contract must still be live.
//   4. Locks, all before the bracket, in the one global order (table name,
//      whole table before records): the COMODATO record of a loaded
//      contract, COMOINTE whole, TAB_MAG record 1 for a new contract (it
//      serialises the numbering and the typed-number check). COMODATO is
//      not locked whole: every loaded contract holds its record, so a
//      contract shown on another workstation never stops a new one.

#include "lib/documenti/testata_numerata.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

struct Dati_comodato
{
    int numero = 0; // 0: the next number of N_GARANZIE
    QDate data{};
    int mmcc = 0, ssss = 0;
    double costo_bene = 0, costo_installazione = 0;
    QString durata{};
    int giorni_ordini = 0;
    QString penali{}, note{}, contratto{};
};

struct Intervento_comodato
{
    QDate data{};
    QString note{};
    double costo = 0;
    uint32_t record = 0; // COMOINTE record it was loaded from, 0 for a new one
    bool eliminato = false;
};

using Esito_comodato = Esito_testata;

// One document of the customer with its cost and margin.
struct Documento_margine
{
    int numero = 0;
    QDate data{};
    double totale = 0, imponibile = 0, iva = 0, costo = 0, margine = 0;
    bool senza_costo = false; // a priced line had no cost
};

class Contratto_comodato final : public Testata_numerata
{
public:
    Contratto_comodato();
    ~Contratto_comodato() override;

    // Loads the contract of that number and date; false when none has it.
    bool Carica(int numero, const QDate &data);
    // The previous (-1) or next (+1) contract in number order from the
    // loaded one, round the ends. False: the message was shown (empty
    // archive) and the contract is cleared.
    bool Scorri(int direzione);

    const Dati_comodato &Dati() const { return m_dati; }
    const std::vector<Intervento_comodato> &Interventi() const { return m_interventi; }
    // "ATTENZIONE ! Cliente inesistente" when the customer is missing.
    const QString &Avviso() const { return m_avviso; }

    // The checks, the locks, the number and the writes in one bracket. The
    // loaded contract (when there is one) is rewritten, else a new one is
    // appended. aggiornamento: told the number once it is known, before the
    // writes. False: shown, esito names the control to focus.
    bool Salva(const Dati_comodato &dati, const std::vector<Intervento_comodato> &interventi, Esito_comodato &esito,
               const std::function<void(int numero)> &aggiornamento = {});
    // The loaded contract with its interventions, after the user's Yes.
    bool Elimina(Esito_comodato &esito);

    // The customer's documents in the working year's invoices.
    std::vector<Documento_margine> Documenti_cliente(int mmcc, int ssss, const std::function<bool()> &abbandona = {});

    struct Impl;

private:
    void Leggi_testata() override;
    void Dimentica_testata() override;

    std::unique_ptr<Impl> d;
    Dati_comodato m_dati;
    std::vector<Intervento_comodato> m_interventi;
    QString m_avviso;
};

class Tabella;

// The cost and margin of each document of the account in FATTURE (order 2),
// from its FATMOV lines: an article costs COSTO_ULT + COSTO_LAV, or with an
// active discount class its PREZZO_1 (net of VAT with SCORPORO "S") less the
// class's discounts; a vehicle COSTO + COSTOALT of its frame. abbandona,
// asked on every line, stops the scan (the document being read is dropped).
struct Tabelle_margine
{
    Tabella &fatture, &fatmov, &articoli, &mezzitel, &tab_cls, &tab_iva, &tab_mag;
};
std::vector<Documento_margine> Margini_documenti_cliente(const Tabelle_margine &t, int mmcc, int ssss,
                                                         const std::function<bool()> &abbandona = {});

// The key of COMODATO and COMOINTE order 1.
QString Chiave_comodato(int numero, const QDate &data);

} // namespace vorn
