#pragma once
// Supplement commission by turnover bands: an agent's running net turnover
// laid over up to five bands of one band row (S_SUPPRO, one row per price
// list 1..30), each band with its own percentage.
//
// A document covers the turnover from L to H (its running turnover before
// and after it, the lower first). The first band in use whose end is not
// below L is its start band; the part below the start band earns nothing;
// after the start band the rest goes on the following bands by their widths
// as if they touched; what lies past band 5 earns nothing. A credit note
// gets the same parts, negated.

#include <QString>

#include <array>

namespace vorn {

class Tabella;

struct Riga_scaglioni
{
    std::array<double, 5> inizio{}, fine{}, percentuale{};
    QString nome{};
};

struct Supplemento_documento
{
    std::array<double, 5> parti{};
    double fatcal = 0; // part of the document in bands (signed like it)
    double procal = 0; // supplement (signed like it)
    double percal = 0; // supplement percentage, unrounded
};

// The split of one document of net value t lying from l to h.
Supplemento_documento Dividi_scaglioni(const Riga_scaglioni &r, double l, double h, double t);

// The running turnover of one group (an agent with one price list) and its
// band marks: the document with which the turnover enters a band gets
// OKSCA 1 (invoice) or 2 (credit note), once per entry.
class Progressivo_scaglioni
{
public:
    void Inizia();
    struct Esito
    {
        Supplemento_documento supplemento;
        double progressivo = 0; // FATPRO
        int oksca = 0;
    };
    Esito Documento(const Riga_scaglioni &r, double t);
    double Fatturato() const { return m_fatturato; }

private:
    double m_fatturato = 0;
    std::array<bool, 5> m_segni{true, true, true, true, true};
};

Riga_scaglioni Leggi_riga_scaglioni(const Tabella &s_suppro);

// S_SUPPRO in Area_agenti, created when missing, opened shared, with every
// number 1..30 present: missing numbers are appended under the table's
// lock, rows already there keep their bands. False: shown.
bool Apri_scaglioni(Tabella &s_suppro, const QString &area_agenti);
// The record of the band row of a price list, 0 when missing.
uint32_t Record_scaglioni(Tabella &s_suppro, int listino);

// One field of the band row of price list numero (record) written at once,
// under the row's lock and in one posting bracket, the row read again under
// the lock; a number field takes valore as a number, NOME as text. False
// with errore when the row is locked elsewhere, no longer that price list's
// or the write failed.
bool Scrivi_scaglione(Tabella &s_suppro, uint32_t record, int numero, const QString &campo, const QString &valore,
                      QString &errore);

} // namespace vorn
