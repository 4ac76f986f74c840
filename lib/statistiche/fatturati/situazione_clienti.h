#pragma once
// The customer situation: for each customer of a range (by code or by
// name), the residual value of its customer orders with their down
// payments, its DDT still to invoice and its invoices not yet handed to
// the accounting program (optionally the previous year's too), beside its
// accounting balance. One _CLISIT row per order or down payment, and per
// DDT with an invoice laid beside it.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// _CLISIT and _CLISITBF.
std::vector<Tabella_analisi> Tabelle_situazione_clienti();

// The order VAT summary: up to six VAT codes, each with its gross goods,
// discount, taxable, VAT and the VAT of the two kinds of gift lines.
class Vettori_iva_ordine
{
public:
    struct Slot
    {
        QString codice;
        double aliquota = 0, lordo = 0, sconto = 0, imponibile = 0, iva = 0, iva_om = 0, iva_im = 0;
    };
    void Azzera();
    // One order line (Calcolo_iva): the VAT code found in TAB_IVA (the
    // customer's exemption code in place of a taxed code), a seventh code
    // and unknown codes adding nothing.
    void Aggiungi(Tabella &tab_iva, const QString &codice_iva, const QString &esenzione, double lordo, double netto,
                  const QString &um);
    // Taxable plus VAT of the six slots, each sum rounded as it goes.
    double Totale() const;
    int Numero() const { return m_numero; }
    const std::array<Slot, 6> &Slots() const { return m_slot; }

private:
    int m_numero = 0;
    std::array<Slot, 6> m_slot{};
};

struct Tabelle_situazione_clienti_lette
{
    Tabella *clienti, *clstofat, *ordcli, *ordmovc, *ordaccc, *bolle, *fatture, *causamag, *totfat, *tab_iva;
    Tabella *piapro = nullptr, *propre = nullptr; // the balance (propre: the previous year's, when asked)
    // The previous year's documents (all four or none).
    Tabella *bolpre = nullptr, *fatpre = nullptr, *caupre = nullptr, *totpre = nullptr;
};

struct Richiesta_situazione_clienti
{
    bool per_nome = false;
    int da_mmcc = 0, da_ssss = 0, a_mmcc = 0, a_ssss = 0;
    QString da_nome, a_nome;
    bool riepilogo = false; // "riepilogativa": the display name in upper case, padded
    int anno = 0;
    bool ddt_precedenti = false, fatture_precedenti = false;
    bool escludi_ordini_evasi = false, escludi_ddt_fatturati = false, escludi_ddt_non_fatturare = false,
         escludi_fatture_contabilizzate = false;
};

// The residual value of the order the table stands on: TGEN while nothing
// is delivered, 0 once the delivered total reaches the ordered total, else
// taxable plus VAT of what is left (gift and goods-discount lines apart).
double Residuo_ordine(Tabella &ordine, Tabella &righe, Tabella &tab_iva, const QString &esenzione,
                      Vettori_iva_ordine &vettori);

// The walk into _CLISIT; false when the user left it (Esc confirmed).
bool Calcola_situazione_clienti(const Tabelle_situazione_clienti_lette &t, const Richiesta_situazione_clienti &r,
                                Tabella &clisit, Avanzamento *avanzamento);

} // namespace vorn
