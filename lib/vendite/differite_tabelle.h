#pragma once
// The eight work tables of deferred invoicing, private to one workstation:
// created in Area_comune_2 every time the form is shown, opened exclusively
// with their indexes, emptied at every clearing.
//
//   _BOLFTR   the transport documents found       CHIAVE; MMCC+SSSS+FATTURA
//   _CLIDAFR  deposit balances of one printed invoice
//   _CLISELR  the customers found (_CLISEL)       UPPER(RAG_SOC)
//   _CLIFATR  the invoices to make (_CLIFAT)       MMCC+SSSS
//   _FATTURE  FATTURE + 19 fields: the invoices made in the run
//   _FATDET   FATMOV + 10 fields: their lines
//   _FATFTR   FATMOV + 15 fields (_FATMOV): the lines of one invoice, equal lines together
//   _BOLMOF   BOLMOV + 14 fields (_BOLMOV): the lines of the documents found

#include <memory>

namespace vorn {

class Table;
class Tabella;

struct Tabelle_differite
{
    Tabelle_differite();
    ~Tabelle_differite();
    Tabelle_differite(const Tabelle_differite &) = delete;
    Tabelle_differite &operator=(const Tabelle_differite &) = delete;

    std::unique_ptr<Tabella> bolftr, clidafr, clisel, clifat, fatture, fatdet, fatmov, bolmov;

    // Creates the tables afresh from the field lists and the structures of
    // the data tables, opens them exclusively and builds their indexes
    // (order 1 current). False: shown, the tables closed.
    bool Crea(const Table &fatture_dati, const Table &fatmov_dati, const Table &bolmov_dati);
    // Empties every table, its scopes off and in natural order. False: shown.
    bool Svuota();
    // Every order of every table without its scope, natural order current.
    void Senza_limiti();
    void Chiudi();
};

} // namespace vorn
