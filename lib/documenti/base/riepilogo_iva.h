#pragma once
// VAT summary of a document: up to six slots (ten for an opening movement),
// one per VAT code in order of first appearance, filled line by line by
// Ripartizione_iva_riga.

#include "lib/documenti/base/codici_iva_noti.h"

#include <QString>

namespace vorn {

class Tabella;

struct Riga_riepilogo_iva
{
    QString codice; // 4 characters, upper case
    double aliquota = 0;
    int scissione = 0;        // IVANO of the code
    QString etichetta;        // "22,00%" or the exemption text
    QString sconti;           // "10+5+2" while the goods amount is not 0
    double merce = 0;         // goods before document discounts
    double sconto = 0;        // document discount
    double merce_netta = 0;   // merce - sconto
    double esclusi = 0;       // lines not subject to document discounts
    double spese_marcate = 0; // such lines marked "++"
    double imponibile = 0;
    double iva = 0;
    double base_bollo_virtuale = 0;
    double omaggi = 0;           // "OM" and "IM" lines
    double omaggi_costo = 0;     // "IM" lines
    double iva_omaggi = 0;       // VAT of "OM" lines
    double iva_omaggi_costo = 0; // VAT of "IM" lines
};

struct Riepilogo_iva
{
    static constexpr int kMassimo = 6;   // a document's
    static constexpr int kCapienza = 10; // an opening movement's
    Riga_riepilogo_iva righe[kCapienza];
    int usate = 0;
    int limite = kMassimo; // slots this summary may use
    // The codes met, for the next lines of the same codes.
    Codici_iva_noti record_codici;
    void Azzera()
    {
        const int l = limite;
        *this = Riepilogo_iva();
        limite = l;
    }
};

// One totals walk over a riepilogo: each VAT record read once in it.
class Giro_iva
{
public:
    explicit Giro_iva(Riepilogo_iva &r) : m_noti(r.record_codici)
    {
        m_noti.in_giro = true;
        m_noti.letti_nel_giro.clear();
    }
    ~Giro_iva()
    {
        m_noti.in_giro = false;
        m_noti.letti_nel_giro.clear();
    }
    Giro_iva(const Giro_iva &) = delete;
    Giro_iva &operator=(const Giro_iva &) = delete;

private:
    Codici_iva_noti &m_noti;
};

// Status values of Ripartizione_iva_riga.
enum : int { IVA_AGGIUNTA = 0, IVA_TROPPI_CODICI = -1, IVA_CODICE_INESISTENTE = -2, IVA_NATURA_INCONGRUENTE = -3 };

// The e-invoice layout of 01.10.2020 applies to a document of that date
// ("dd.mm.yyyy"): a year after 2020, or from the change-over date on.
bool Nuovo_tracciato_xml(const QString &data_documento);
// Rate and nature the e-invoice refuses together (under the new layout the
// natures N2, N3 and N6 need their sub-code).
bool Natura_iva_incongruente(double aliquota, const QString &natura, bool nuove_nature);

struct Parametri_ripartizione_iva
{
    QString codice_riga{};
    QString codice_sostitutivo{}; // replaces a taxed code (the document's exemption)
    QString marcatore{};          // the line's unit: "OM"/"IM" gifts, "++" marked charges
    QString testo_sconti{};       // the document discounts, "10 5"
    QString data_documento{};     // "dd.mm.yyyy": picks the e-invoice natures
    int tracciato_nuovo = -1;     // Nuovo_tracciato_xml(data_documento) known: 0/1; -1 worked out
    double importo_prima = 0;     // before document discounts
    double importo_dopo = 0;      // after them
    bool escluso_da_sconti = false;
    bool messaggi = true;
    bool accumula = true;
    bool controlla_natura = false;
    // The supplier confirmation's summary: the discount text joined by
    // "/", a charge line never "++", a gift adds only the VAT of an "OM"
    // line, the rate text "22,00" (no stamp duty base); its own messages.
    bool fornitore = false;
    int stato = IVA_AGGIUNTA; // filled here
};
// Checks the line's VAT code and, with accumula, adds the line to the
// summary. Result: the VAT of this line; the slot's VAT is always its rate
// on the slot's whole taxable, which may differ from the sum of its lines'.
double Ripartizione_iva_riga(Tabella &tab_iva, Riepilogo_iva &riepilogo, Parametri_ripartizione_iva &p);

} // namespace vorn

namespace vorn {

// The document totals of a summary: each slot added in turn, every sum
// rounded to 2 decimals; a slot's VAT becomes its VAT plus the VAT of its
// gifts. split_payment / iva_normale: a slot with VAT under art. 17-ter /
// any other slot with VAT.
struct Somme_riepilogo_iva
{
    double merce = 0, sconto = 0, netto = 0, spese = 0, imponibile = 0, iva = 0;
    // spese apart: the charges alone and the amounts marked "++".
    double esclusi = 0, spese_marcate = 0;
    double omaggi = 0, iva_non_detraibile = 0, base_bollo = 0;
    bool split_payment = false, iva_normale = false;
};
Somme_riepilogo_iva Somma_riepilogo_iva(Riepilogo_iva &riepilogo);

// What a document with VAT under art. 17-ter refuses beside it, checked in
// this order: other VAT, a down payment, goods at discount, gifts at cost.
enum class Rifiuto_split { nessuno, iva_normale, acconto, sconto_merce, omaggi };
Rifiuto_split Controllo_split_payment(bool split_payment, bool iva_normale, double acconto, double sconto_merce,
                                      double iva_non_detraibile, QString &testo);
// The question when the document's VAT (split: under art. 17-ter) is not
// the customer's; true when the document is confirmed.
bool Conferma_iva_diversa_cliente(bool split);

} // namespace vorn
