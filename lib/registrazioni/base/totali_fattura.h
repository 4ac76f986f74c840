#pragma once
// The accounting hand-over record (TOTFAT): its one writer, and the VAT
// slots and instalments of a stored invoice as the e-invoice and
// EDI writers need them: the accounting hand-over record (TOTFAT) when the
// causal wrote one, otherwise derived from the header, the stored lines
// and the payment terms exactly as the save computed them (charge lines
// are stored, so they count as they are; the ".8" instalment stamps are
// left out of the instalment base and come back as each instalment's
// stamp charge).

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

class Registrazione;

// One accounting hand-over record (TOTFAT) as the invoice, the receipt and
// the stock movement write it. A field left unset (optional empty) is not
// written: an appended record keeps it blank, a rewritten one as it was.
struct Totali_contabili
{
    struct Iva
    {
        QString codice;
        double imponibile = 0, iva = 0;
    };
    struct Ricavo
    {
        int mmcc = 0, ssss = 0;
        double importo = 0;
    };
    struct Rata
    {
        int tipo = 0;
        QDate scadenza;
        double importo = 0;
    };
    // The invoice's own fields.
    struct Fattura
    {
        double bolli = 0, acconto = 0, iva_split = 0, costo_iva = 0, ritenuta = 0;
        int rif_fattura = 0, mmcc_split = 0, ssss_split = 0;
        QString bene_usato;
        QDate data_rif_iva;
        std::vector<Rata> rate; // at most 8, packed; the other slots emptied
    };

    QString tipo; // "IC", "FC", "VE", ...
    QDate data;
    int numero = 0, causale_magazzino = 0, causale_contabile = 0, mmcc = 0, ssss = 0, commessa = 0;
    std::optional<int> stato;     // STATUS
    std::optional<int> pagamento; // PAGAMENTO
    QString tipo_pagamento_cassa;
    double totale = 0, iva = 0;
    std::vector<Iva> righe_iva; // at most 6; the other slots emptied
    std::vector<Ricavo> ricavi; // at most 12; the other slots zero
    std::optional<Fattura> fattura;
};

// Writes t into totfat inside reg: over record (> 0, saved first for the
// undo) or appended. Committed and read again; the record's number back.
uint32_t Scrivi_totali_contabili(Registrazione &reg, Tabella &totfat, uint32_t record, const Totali_contabili &t);

} // namespace vorn
