#pragma once
// The price fields of a vehicle sale contract as they are typed: the list
// price's discount (as a percentage, an amount with VAT, or the applied
// price) against the model's maximum discount, and the charge and credit
// rows (a miscellaneous code with its amounts and VAT code). Widget-free:
// each rule changes the values given and says what to show and where the
// focus goes; nothing is written to a table.

#include <QString>

namespace vorn {

class Tabella;

struct Prezzo_contratto
{
    double netto = 0, lordo = 0; // list price without / with VAT
    double applicato = 0;        // applied price with VAT
    double sconto_lordo = 0, sconto_netto = 0;
    double percentuale = 0;
    double sconto_massimo = 0; // the model's, 0 = no limit
    QString iva_listino{}, iva_sconto{};
};

// What a rule answers: a refusal's message and the control to focus, or a
// lookup to open (a code not found).
struct Esito_campo_contratto
{
    bool ok = true;
    QString messaggio{};
    QString campo{};
    bool apri_ricerca = false;
};

// Empties the discount, the applied price included.
void Azzera_sconto(Prezzo_contratto &p);

// The applied price with VAT typed (AE_PREZZOAPP), when it changed.
Esito_campo_contratto Prezzo_applicato_digitato(Tabella &tab_iva, Prezzo_contratto &p, double applicato);
// The discount percentage typed (AE_SCONTO), when it changed.
Esito_campo_contratto Percentuale_sconto_digitata(Tabella &tab_iva, Prezzo_contratto &p, double percentuale);
// The discount with VAT typed (AE_IMPSCOLOR), when it changed.
Esito_campo_contratto Sconto_ivato_digitato(Tabella &tab_iva, Prezzo_contratto &p, double importo);
// The discount's VAT code left (ED_ALQSCO).
Esito_campo_contratto Iva_sconto_digitata(Tabella &tab_iva, Prezzo_contratto &p);

// One charge or credit row. esente: the exempt part of registration, plate
// or transfer (one amount, without VAT).
struct Voce_contratto
{
    QString codice{}, iva{};
    double lordo = 0, netto = 0;
    bool esente = false;
    QString campo_codice{}, campo_iva{}; // the row's controls, for the focus
};

// The row's code left: its amounts and VAT code from the miscellaneous code
// (ARTVAR by order 1). iva_agevolata: the customer's concessional code,
// taking a taxed code's place. tab_mag: its SCORPORO says the codes' prices
// include VAT.
Esito_campo_contratto Codice_voce_digitato(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, Voce_contratto &v,
                                           const QString &iva_agevolata);
// A row filled from a code of the contract settings (registration or
// booklet on taking the model, plate and transfer by their check boxes):
// the code as stored in TAB_CON, its price as stored. A code ARTVAR does not
// hold gives "ATTENZIONE ! Codice \"<code><mancante>"; a VAT code that does not
// fit the part gives iva_errata; either leaves the row as it was.
Esito_campo_contratto Voce_predefinita(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, Voce_contratto &v,
                                       const QString &codice, const QString &iva_agevolata, const QString &mancante,
                                       const QString &iva_errata);
// The row's amount typed: with VAT for a taxed part (its amount without VAT
// extracted), as it stands for an exempt one.
Esito_campo_contratto Importo_voce_digitato(Tabella &tab_iva, Voce_contratto &v, double importo);

// A code of TAB_IVA's current record a sale may carry: a sales code (not a
// withholding, not outside ventilation, no deductibility); an exempt part
// takes only codes without rate and with an exemption.
bool Codice_iva_vendita(const Tabella &tab_iva, bool esente);

// The list price's VAT code typed: known, a sales code, and for a
// used-vehicle sale the margin-scheme code (no rate), for a new one any code
// with a rate but that one. False: the lookup opens.
bool Iva_listino_ammessa(Tabella &tab_iva, const QString &codice, bool vendita_usato, const QString &iva_margine);

} // namespace vorn
