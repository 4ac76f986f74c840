#pragma once
// The invoice as the target of the loading tools: the order pick-up (the
// order tables the invoice keeps for it, the order header locked while its
// lines wait in the invoice), the quote, the board rows and the charge rows
// of the articles (transport, recycling tax, lead surcharge). Every row goes
// through the invoice's own article data and running totals, with the
// transport cost following.

#include <QString>

#include <cstdint>
#include <memory>

namespace vorn {

class Documento_fattura;
class Documento_prelievo_ordini;
class Tabella;
struct Stato_prelievo;

// The order tables of an invoice (ORDCLI, ORDMOVC, DEPOSITI), opened through
// the catalogue when first needed; the ORDCLI records of the orders drawn
// into the invoice are locked on this ORDCLI.
class Ordini_fattura
{
public:
    Ordini_fattura();
    ~Ordini_fattura();
    bool Apri();
    void Chiudi();
    Tabella &Testate();
    Tabella &Righe();
    Tabella &Depositi();
    // Every order lock released.
    void Sblocca();
    // The orders of the loaded invoice's lines as the list of taken orders,
    // each order header locked (no wait) unless sola_lettura; a line whose
    // order or order line is gone loses its link. False, with the message,
    // when another workstation holds an order.
    bool Ordini_righe(Tabella &buffer, QString &lista, bool sola_lettura);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// apri: the order tables opened first (false: used only when already open);
// avvisi: the availability check of each article line shows its warning.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_fattura(Documento_fattura &f, Ordini_fattura &o,
                                                            const Stato_prelievo &s, bool apri = true,
                                                            bool avvisi = false);

// The chosen rows of _LAVDET (board, clipboard, terminal) as invoice lines.
int Importa_lavagna_fattura(Documento_fattura &f, Ordini_fattura &o, const Stato_prelievo &s, bool traduzione);

// The charge rows of the invoice's articles (TB_COSTI). The number of rows
// added; every refusal is shown and adds nothing.
int Costi_righe_fattura(Documento_fattura &f);

} // namespace vorn
