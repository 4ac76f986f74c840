#pragma once
// A new invoice filled from another document: a workshop job sheet
// (OFFICINA, lines OFFMOV), a service coupon (TAGLIAND, lines TAGLIDET), a
// vehicle-sale contract (CONTRATT, accessory lines CONTRAAC) or the
// packaging items the customer's packaging card hands over. The routines
// append the lines to the invoice's buffer (each into the running totals)
// and give back what the header shows; the form applies the causal first
// and resets itself after a refusal. Nothing is written to the source
// documents here: the confirmation takes them under its locks.

#include "lib/archivi/archivi.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vorn {

class Documento_fattura;

// The source tables, opened through the catalogue by the form.
struct Archivi_fonti
{
    Tabella officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")},
        contratt{QStringLiteral("CONTRATT")}, contraac{QStringLiteral("CONTRAAC")}, tab_con{QStringLiteral("TAB_CON")},
        piacon{QStringLiteral("PIACON")}, ricevute{QStringLiteral("RICEVUTE")}, depositi{QStringLiteral("DEPOSITI")};
    bool Apri();
    void Chiudi();
};

// A job sheet or coupon being loaded.
struct Fonte_scheda
{
    bool tagliando = false;
    uint32_t record = 0;
    bool controllo_giacenza = true; // the stock check of the form
    int deposito = 0;               // the exit deposit of the header (0: none)
    bool campagne = false;          // option QTACAMPAGNA: campaign quantities held back
};

// The header a job sheet or coupon gives (a coupon: number, date,
// customer, price list and subject only).
struct Testata_scheda
{
    int numero = 0;
    QDate data;
    int causale = 0;
    QString sigla, note;
    int mmcc = 0, ssss = 0, pagamento = 0;
    int listino = 1; // 1..30
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int deposito = 0;
};
Testata_scheda Leggi_testata_scheda(Archivi_fonti &a, const Fonte_scheda &s);

// The lines of the sheet or coupon after a heading line. The number of
// lines loaded; -1 when a coupon's part is not in stock (shown: the
// invoice must be reset). A sheet's part not available is shown and loaded
// with a list amount of 0.
int Righe_scheda(Documento_fattura &m, Archivi_fonti &a, const Fonte_scheda &s, const Testata_scheda &t);

// The trade-in of a contract, for the invoice's trade-in page.
struct Permuta_contratto
{
    bool presente = false;
    QString codice, telaio, desc, iva, marca, modello, targa, colore;
    int cilindrata = 0, km = 0, anno = 0;
    double importo = 0, importo_ivato = 0; // IMPORTO_P, TIMPPER
    uint32_t record_mezzo = 0, record_telaio = 0;
};

// What a loaded contract gives the header.
struct Contratto_fattura
{
    uint32_t record = 0;
    int numero = 0;
    QDate data;
    QString sigla;
    int mmcc = 0, ssss = 0, pagamento = 0;
    int listino = 0;       // 0..30 as stored
    int conto_vendita = 0; // CVEND
    bool stato_fatturato = false;
    bool resto_usato = false; // a used-vehicle invoice leaves fees or accessories to invoice
    Permuta_contratto permuta;
};

// Whether the current causal may invoice the contract, every code the load
// needs checked; chiedi allows the administrator's password for a contract
// not fully paid (without it such a contract passes). False: shown.
bool Verifica_contratto(Documento_fattura &m, Archivi_fonti &a, uint32_t record, bool chiedi);

// Fills a new invoice (causal applied) from the contract: heading, vehicle,
// fees, promotions, accessories and rounding by the causal's kind. False:
// shown; the caller resets the invoice (lines may have been appended).
// controllo_giacenza: the form's stock check (CHEKGIACEN "C").
bool Carica_contratto(Documento_fattura &m, Archivi_fonti &a, uint32_t record, bool controllo_giacenza,
                      Contratto_fattura &c);

// TAB_MAG's CAUCONACC (first record) when it names a causal the remainder
// of a used-vehicle contract can be invoiced with: present, not deleted,
// SELARTICO "E", TIPO "F", CLI_FOR "C", OFFICINA not "S", USATO empty and
// CONTA_DC 1..30. Otherwise 0.
int Causale_resto_contratto(Tabella &tab_mag, Tabella &causamag);

// The packaging items of the packaging card (80 characters each: code 3,
// description 50, unit 2, VAT code 4, quantity 9, price 12) after the
// comment lines, as ".2" lines on the revenue account mmcc/ssss (TAB_MAG's
// ".2" account when that is not in the chart). The number of items.
int Righe_imballi(Documento_fattura &m, Archivi_fonti &a, const QString &testo, const QStringList &commenti, int mmcc,
                  int ssss);

} // namespace vorn
