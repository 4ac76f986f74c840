#pragma once
// The used vehicle a customer trades in with an invoice, loaded into stock
// by the invoice's save: the customer becomes a supplier (FORNITOR with its
// PIACON account, numbered from TAB_AUT AU_MCF1/AU_PROMCF1), the frame is
// written (MEZZITEL), a load movement of its own (MOVMAG/MOVDET numbered
// FATTURE N_REGUSA) moves the model's progressives and last cost, and an
// outright margin purchase is handed over to accounting (a TOTFAT "CF"
// record). A changed invoice reverses its stored load first and rewrites
// the same records; the deletion reverses and deletes them. Everything is
// written inside the open posting bracket, under the save locks.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Registrazione;
class Tabella;

// The trade-in page of the invoice.
struct Permuta_fattura
{
    bool presente = false;
    uint32_t record_mezzo = 0;  // MEZZI model
    uint32_t record_telaio = 0; // MEZZITEL frame, 0: a new frame
    QString codice, telaio, desc, modello, colore, marca, targa;
    int cilindrata = 0, anno = 0, km = 0;
    double prezzo_lordo = 0, prezzo = 0, costo = 0;
    QString iva_vendita, iva_acquisto, iva_margine;
    double aliquota_acquisto = 0;
    int deposito = 0;           // 1..32
    bool conto_vendita = false; // "C/Vendita" Si
    int numero_documento = 0;   // the customer's purchase document
    QDate data_documento;
    // As typed on the page: code and frame beginning with a blank, and
    // the purchase document asked (its number editable).
    bool codice_con_spazi = false, telaio_con_spazi = false;
    bool documento_acquisto = false;
};

// The tables the load writes, opened by the caller.
struct Tabelle_permuta
{
    Tabella &clienti, &fornitor, &piacon, &tab_aut, &mezzi, &mezzitel, &movmag, &movdet, &causamag, &totfat, &depositi;
};

// What the invoice gives the load.
struct Carico_permuta
{
    int numero_movimento = 0; // N_REGUSA
    QDate data;               // the invoice date
    uint32_t record_cliente = 0;
    int causale_usato = 0, causale_conto_vendita = 0; // USATO_CAR, USATO_CARN
    int causale_acquisto = 0;                         // CS_ACQ of the invoice causal
    bool consegna_contabile = false;                  // the invoice causal hands over (AGG_TF "S")
    int commessa = 0;
    bool depositi = false; // deposits managed
    // A new invoice from a vehicle-sale contract (CONTRATT record): a frame
    // made by the load takes the contract's previous owner.
    Tabella *contratti = nullptr;
    uint32_t record_contratto = 0;
};

// The stored load of an invoice (records 0 when missing): the movement and
// its first line by number and invoice date, the model and frame of the
// line, the supplier account (the movement's, else the line's) and the
// purchase handed over (TOTFAT of the purchase document's date and number,
// causal 0, that account). No line: the invoice has no load.
struct Permuta_salvata
{
    uint32_t movimento = 0, riga = 0, mezzo = 0, telaio = 0, totfat = 0;
    int mmcc = 0, ssss = 0;
};
Permuta_salvata Trova_permuta_salvata(Tabella &movmag, Tabella &movdet, Tabella &mezzi, Tabella &mezzitel,
                                      Tabella &totfat, int numero_movimento, const QDate &data);
Permuta_salvata Trova_permuta_salvata(Tabelle_permuta &t, int numero_movimento, const QDate &data);

// The records the load locks (besides FORNITOR, PIACON, MOVMAG and MOVDET
// whole and TAB_AUT record 1).
std::vector<std::pair<Tabella *, uint32_t>> Record_permuta(Tabelle_permuta &t, const Permuta_fattura &p,
                                                           const Permuta_salvata &s);

// The supplier reached the 9999 sub-accounts: shown, nothing loaded, true.
// False only when a progressive could not be written (undo the bracket).
// modello_stampa: the purchase document to print, cleared for a consignment.
bool Carica_permuta(Registrazione &reg, Tabelle_permuta &t, const Permuta_fattura &p, const Carico_permuta &c,
                    const Permuta_salvata &s, QString *modello_stampa = nullptr);
// The deletion: the stored load reversed and its records deleted.
bool Elimina_permuta(Registrazione &reg, Tabelle_permuta &t, const Permuta_salvata &s, const Carico_permuta &c);

} // namespace vorn
