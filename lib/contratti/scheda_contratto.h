#pragma once
// What a vehicle sale contract hands to a new workshop job sheet for
// putting its vehicle on the road, and the plate a contract gives to the
// job sheets of its frame. Widget-free.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vorn {

class Tabella;

struct Scheda_da_contratto
{
    uint32_t record_cliente = 0; // the contract's customer in CLIENTI
    QString telaio;
    bool veicolo = false; // the frame found in MEZZITEL: the fields below
    QString marca, modello, colore, motore, targa;
    int anno = 0;
    QString consegna; // "Estremi per la Consegna - Data ..." (blank without a delivery date)
    // "code / description" of the article lines and of the ".2" lines, in
    // order, at most eight (each cut to 60 characters).
    QStringList accessori;
};

// The contract at that CONTRATT record (its own tables opened and closed
// here); false when the record, its customer (MMCC, SSSS above 0, found in
// CLIENTI) or the tables are missing.
bool Leggi_scheda_da_contratto(uint32_t record_contratto, Scheda_da_contratto &s);

// The plate copied into every job sheet of the frame (OFFICINA order 7)
// that has none; a sheet held by another workstation keeps its blank plate
// (one attempt at its lock, no wait). Each sheet is written in a posting
// bracket of its own. The number of sheets written.
int Copia_targa_schede(const QString &telaio, const QString &targa);

} // namespace vorn
