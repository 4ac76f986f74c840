#pragma once
// Checks the document forms run on a line before accepting it: stock
// availability (deposit, campaigns, packs, weight), whether a vehicle frame
// may be chosen, whether a referenced customer-order line still exists, and
// the quantity of an article committed by sales campaigns on a date.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Parametri_disponibilita
{
    uint32_t record_articolo = 0;
    QString segno{};          // the causal's stock sign: "-" takes stock, "+" gives it
    QString tipo_documento{}; // packs are counted for "A", "B", "O" and "P"
    double quantita = 0;
    QString data{};         // "dd.mm.yyyy", for the campaigns
    bool controllo = false; // a quantity above the stock refuses the line (with CHEKGIACEN)
    bool messaggi = true;
    bool messaggi_confezioni = true; // with messaggi: the packs' "Qtà errata" too
    Tabella *campadet = nullptr;     // null: no campaigns
    bool rigido = false;             // a warning refuses the line too
    bool quantita_minima = false;    // tells when below one pack
    bool tieni_confezioni = false;
    int deposito = 0; // 1..32 with depositi: the deposit's stock instead of the article's
    Tabella *depositi = nullptr;
    // Filled here: the packs (with tieni_confezioni) and the gross weight.
    double confezioni = 0;
    double peso = 0;
};
// False when the line must not be accepted.
bool Controllo_disponibilita(Tabella &articoli, Tabella &tab_mag, Parametri_disponibilita &p);

struct Parametri_telaio_selezionabile
{
    uint32_t record_telaio = 0;
    QString segno{};                // "-": in stock and not committed; "+": not in stock
    QString iva_predefinita{};      // for a frame without a VAT code of its own
    QString iva_margine{};          // the margin-scheme code
    bool documento_margine = false; // only used frames without VAT
    bool messaggi = true;
    bool ignora_impegno_ordine = false;
};
bool Controllo_telaio_selezionabile(Tabella &mezzitel, Tabella &tab_iva, const Parametri_telaio_selezionabile &p);

// The order line a document line refers to.
struct Parametri_riferimento_ordine
{
    int numero = 0, dettaglio = 0;
    QString data{}; // of the order, "dd.mm.yyyy"
    QString tipo{}, articolo{};
    bool messaggi = true;
};
// Record of the order line, 0 when missing or not checkable.
uint32_t Controllo_riferimento_ordine(Tabella &ordmovc, const Parametri_riferimento_ordine &r);

void Quantita_in_campagna(QString articolo, const QString &data, double &quantita, Tabella *campadet, bool rileggi);

} // namespace vorn
