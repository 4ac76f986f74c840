#pragma once
// The link of a document to the workshop job sheet (OFFICINA, lines
// OFFMOV) or service coupon (TAGLIAND, lines TAGLIDET) it was made from:
// taking it marks the sheet invoiced ("F") or the coupon collected ("R")
// with the document's number, date and kind, and takes the parts out of
// the articles' workshop commitment; giving it back reopens the sheet
// ("A") or returns the coupon to worked ("L") and commits the parts again.
// Both write inside the open posting bracket. The commitment always follows
// the state the record really holds (Stato_impegna_officina): it moves only
// when the old and the new state differ in committing, so no part is ever
// released or committed twice.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Registrazione;
class Tabella;

struct Scheda_officina
{
    Tabella &testate;  // OFFICINA, or TAGLIAND for a coupon
    Tabella &righe;    // OFFMOV, or TAGLIDET
    Tabella &articoli; // ARTICOLI
    bool tagliando = false;
    uint32_t record = 0;
    bool senza_8 = false; // the ".8" lines left out of the parts (an invoice)
};

// Whether a state commits the parts to the workshop: a job sheet unless
// closed or cancelled ("S") or invoiced ("F"), a blank or unknown state
// counting as open ("A"); a coupon in "I", "P", "T" and "L".
bool Stato_impegna_officina(const QString &stato, bool tagliando);

// The document that takes a sheet or coupon.
struct Parametri_presa_scheda
{
    int numero = 0;
    QDate data{};
    QString tipo{};         // the kind letter written into a coupon's TDOC
    int mmcc = 0, ssss = 0; // the customer a coupon is collected for (0: unchanged)
};
// False when a part's commitment could not be moved (the bracket must be
// undone).
bool Prendi_scheda_officina(Registrazione &reg, const Scheda_officina &s, const Parametri_presa_scheda &p);
bool Rendi_scheda_officina(Registrazione &reg, const Scheda_officina &s);
// The article records the commitment moves (for the save locks).
std::vector<uint32_t> Articoli_scheda_officina(const Scheda_officina &s);
// A sheet or coupon already taken by a document (state "F" or "R").
bool Scheda_officina_presa(const Scheda_officina &s);

// The sheet (number of a job sheet) or coupon of a document: the record
// numbered numero that the document numero_doc/data_doc took, else the
// first one still free; 0 when none.
uint32_t Trova_scheda_officina(Tabella &testate, bool tagliando, int numero, int numero_doc, const QDate &data_doc);

} // namespace vorn
