#pragma once
// The returnable packaging a sales document moves: transport documents
// (kind "B"), invoices ("F") and credit notes ("N"). A line carries up to
// two packaging codes (IMBVUO_1/2) with their quantities (QTAIMBVUO1/2),
// the IMBALLI records (PIMB1/2) and the customer's balance rows (CIMB1/2).
//
//   check each line -> number a new movement -> bracket { reverse every
//   stored line, apply and write every new line, header, unused stored
//   lines deleted }
//
// Invariants:
//   1. Every write runs inside the caller's Registrazione bracket, with
//      IMBMOV (the stored header's record, or the whole table when a new
//      movement may be numbered) and IMBDET whole among the save's locks.
//      Stock and balance rows are locked row by row by
//      Aggiorna_imballi_cliente.
//   2. A stored line is reversed with its stored codes, quantities, kind
//      and customer; a written line applied with the new ones.
//   3. The movement's lines are rebuilt by reusing the stored IMBDET records
//      in their index order; those left over are deleted.
//   4. A movement number taken stays taken (TAB_MAG N_MOVIMB).

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Registrazione;
class Table;
class Tabella;
struct Testata_imballi;

// The first packaging-movement number after TAB_MAG N_MOVIMB that IMBMOV
// does not use yet (above 999999 when none is left); nothing written.
int64_t Numero_libero_imballi(Tabella &tab_mag, Tabella &imbmov);

struct Movimento_imballi_documento
{
    Tabella &imballi, &imbcli, &imbmov, &imbdet;
    QString tipo;                 // kind of the lines written: "B", "F" or "N"
    std::vector<uint32_t> &righe; // stored IMBDET lines not reused yet, in index order
    // IMBQTA1/2: the quantities are derived from the line, not typed.
    bool qta_imballo1 = false, qta_imballo2 = false;

    // The IMBALLI record of a code (0: none).
    uint32_t Imballo(const QString &codice);
    // The IMBDET lines of the movement numero of data, in index order, into righe.
    void Carica_righe(int numero, const QDate &data);
    // The next free movement number after TAB_MAG N_MOVIMB, written back
    // through the posting bracket (TAB_MAG record 1 locked by the caller);
    // 0 past 999999 or when the lock was given up (nothing written).
    int Numera(Tabella &tab_mag);

    // The packaging of the line current in b: with IMBQTA1/2 the
    // quantities are derived from QTA (and PEZZIXCONF of the article), codes
    // and quantities must agree and each code must exist; quantities,
    // PIMBn, CIMBn (customer mmcc/ssss) and TIPOMOVIMB are written back.
    // The refusal's text (no line suffix), empty when it passes; presenti
    // is set when the line has a packaging code.
    QString Controlla_riga(Tabella &b, Tabella &articoli, int mmcc, int ssss, bool &presenti);
    // A line without packaging handling: codes, quantities and records cleared.
    static void Togli_da_riga(Tabella &b);

    // Reverses the two packagings of a stored line (current in riga) for
    // the customer it was posted to, with its stored kind; pimb/cimb: the
    // records as loaded, 0 looked up again. False: a row lock given up.
    bool Storna(const Table &riga, const uint32_t pimb[2], const uint32_t cimb[2], const QString &tipo_salvato,
                int mmcc, int ssss);
    // Applies the two packagings of a written line (current in riga) and
    // writes a movement line for each, numero/data of the movement.
    bool Applica(Registrazione &reg, const Table &riga, int mmcc, int ssss, int numero, const QDate &data);
    // The header on record (0: appended) from t (its numero, data, mmcc,
    // ssss, numdoc, datdoc; kind tipo) and the document's causal.
    void Scrivi_testata(Registrazione &reg, uint32_t record, const Testata_imballi &t, int causale);
    // A stored header (0: none) deleted.
    void Elimina_testata(Registrazione &reg, uint32_t record);
    // The stored lines not reused deleted.
    void Elimina_righe(Registrazione &reg);
};

} // namespace vorn
