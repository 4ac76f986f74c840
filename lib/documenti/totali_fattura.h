#pragma once
// The VAT slots and instalments of a stored invoice as the e-invoice and
// EDI writers need them: the accounting hand-over record (TOTFAT) when the
// causal wrote one, otherwise derived from the header, the stored lines
// and the payment terms exactly as the save computed them (charge lines
// are stored, so they count as they are; the ".8" instalment stamps are
// left out of the instalment base and come back as each instalment's
// stamp charge).

#include <QDate>
#include <QString>

namespace vorn {

class Tabella;

struct Totali_fattura_salvata
{
    struct Slot
    {
        QString codice;
        double imponibile = 0, iva = 0;
    };
    struct Rata
    {
        int tipo = 0; // 1..10, as SCA_TIPOn
        QDate scadenza;
        double importo = 0;
    };
    Slot iva[6];
    Rata rate[8]; // packed from index 0, like SCA_xxx1..8
    double imponibile = 0, imposta = 0, documento = 0, ritenuta = 0;
    bool da_totfat = false;

    QString Primo_codice_iva() const;
};

struct Archivi_totali_fattura
{
    Tabella *fatture = nullptr; // FATTURE, on the invoice's record
    Tabella *fatmov = nullptr;  // FATMOV
    Tabella *fatalt = nullptr;  // FATALT, or none
    Tabella *totfat = nullptr;  // TOTFAT, or none
    Tabella *condpag = nullptr; // CONDPAG
    Tabella *tab_iva = nullptr; // TAB_IVA
    Tabella *tab_agg = nullptr; // TAB_AGG, or none (no stamp charges then)
    Tabella *artvar = nullptr;  // ARTVAR, or none: a code with TIPOCODICE 1 is a charge
};

// False when the lines cannot be summed (a VAT code missing from TAB_IVA,
// more than six codes); nothing is shown.
bool Leggi_totali_fattura(const Archivi_totali_fattura &a, Totali_fattura_salvata &totali);

} // namespace vorn
