#pragma once
// The prints of the stock-movement form: the retail sale document (the
// causal's print model), the registration print ("Movimenti -
// Registrazione.RTM", with a built-in layout when the template is missing)
// and the picking list (print model "PRELMOV"). They print from the
// movement's tables through the pipelines PP_STAMPA (line buffer),
// PP_MOVMAG, PP_DITTA, PP_CLIENTI, PP_ARTICOLI and PP_GRUPPI; the values the
// form computes reach the template through labels named LBS_/LBSM_.

#include <QString>

#include <functional>
#include <memory>

namespace vorn {

class Movimento_magazzino;
namespace report {
class Report;
}

// What the form shows and the prints repeat.
struct Testi_stampa_movimento
{
    QString cliente, indirizzo, causale, pagamento, desccom;
    QString tipo_pagamento_cassa; // description of the cash payment kind
    QString dep_entra, dep_esce;  // texts of the deposit lists ("1 - ...")
    QString data_registrazione;   // as shown
    QString modulo;               // the causal's print model
    QString descrizione_sconto_merce;
    double sconto_merce = 0;  // goods given as a discount, total
    bool memorizzato = false; // a stored movement: reprints ask first
    // The counter sale's wording: "il Documento" in the reprint question,
    // the goods discount without the euro sign.
    bool banco = false;
};

class Stampe_movimento
{
public:
    explicit Stampe_movimento(Movimento_magazzino &movimento);
    ~Stampe_movimento();
    Stampe_movimento(const Stampe_movimento &) = delete;
    Stampe_movimento &operator=(const Stampe_movimento &) = delete;

    // The two switches of the toolbar, kept while the form is open.
    bool stampa_vendita = true;
    bool stampa_registrazione = false;
    void TB_ATTIVASTAMPAClick();
    void TB_ATTIVASTAMPAMOVClick();

    // Options of M_GESMOV.ini [ATTIVA].
    int lista_prelievo = 0; // "LISTA PRELIEVO": 2 = by article code
    bool qta_depositi = false;

    // What the picking list is doing while it sorts (empty: done); the form
    // shows it in its status bar under the hourglass.
    std::function<void(const QString &)> stato;

    // After a save: the prints the switches ask for.
    void Dopo_salvataggio(const Testi_stampa_movimento &t);
    void Stampa_documento(const Testi_stampa_movimento &t);
    void Stampa_registrazione(const Testi_stampa_movimento &t);
    void TB_PRELIEVOClick(const Testi_stampa_movimento &t);
    // Designer shortcuts on the header icons.
    void Image3DblClick(const Testi_stampa_movimento &t);
    void Image5DblClick();
    void Image11DblClick();

    report::Report &RP_STAMPA();
    report::Report &RP_STAMPAMOV();
    report::Report &RP_STAMPAPRELIEVO();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace vorn
