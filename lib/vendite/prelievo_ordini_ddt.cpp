// The transport document as the target of an order pick-up.

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/ddt_documento.h"

namespace vorn {

namespace {

// Adapts a transport document to the interface of the order pick-up: most calls go straight to the
// document, while the causal, the VAT code and the packages and weight are worked out here. The
// document is held by reference and must outlive this object; the pick-up state is copied, so
// later changes to the caller's state are not seen.
class Prelievo_in_ddt final : public Documento_prelievo_ordini
{
public:
    // The customer's split payment flag and VAT code are read once, from the header's account as
    // it is now; a customer changed afterwards needs a new object. With a causal not for
    // customers, or no matching record, they stay 0 and empty.
    Prelievo_in_ddt(Documento_trasporto &d, const Stato_prelievo &s) : d(d), s(s)
    {
        if (d.causale.cli_for != u"C")
            return;
        Tabella &cli = d.Tabella_di(QStringLiteral("CLIENTI"));
        cli.Refresh();
        cli.SetOrder(1);
        if (cli.Seek(Numero_con_spazi(d.testata.mmcc, 4) + Numero_con_spazi(d.testata.ssss, 4))) {
            // Only the value 1 turns split payment on; a stored 2, for instance, becomes 0.
            split = cli.GetInteger("SPLITPAY") == 1 ? 1 : 0;
            iva_cliente = cli.GetTrimString("IVA_AGE").toUpper();
        }
    }
    Tabella &Buffer() override { return d.Buffer(); }
    Tabella &Tabella_di(const QString &nome) override { return d.Tabella_di(nome); }
    bool Dati_articolo_riga(bool messaggio) override { return d.Dati_articolo_riga(messaggio); }
    void Calcola_importo_riga() override { d.Calcola_importo_riga(); }
    void Importo_dettaglio(char segno) override { d.Importo_dettaglio(segno); }
    bool Proposta_ricevuta() override { return d.causale.cli_for != u"C"; }
    bool Righe_merce() const override { return true; }
    bool Azzera_non_disponibile() const override { return false; }
    Causale_prelievo Causale() override
    {
        Causale_prelievo c;
        c.segno = d.causale.giacenza;
        c.tipo = d.causale.tipo;
        c.cli_for = d.causale.cli_for;
        c.usato = d.causale.usato;
        Tabella &t = d.Tabella_di(QStringLiteral("CAUSAMAG"));
        // The causal's code is itself the record number in CAUSAMAG. Code 0 or one past the last
        // record leaves the line types at their default, and the table is not moved.
        if (d.causale.codice > 0 && uint32_t(d.causale.codice) <= t.RecCount()) {
            t.Go(uint32_t(d.causale.codice));
            c.tipi = Tipi_righe_causale(t.GetString("SELARTICO"));
        }
        return c;
    }
    QString Iva_riga(const QString &iva) override
    {
        // Codice_iva_riga works on its last argument in place, hence the copy of the const
        // parameter.
        QString codice = iva;
        Codice_iva_riga(d.Tabella_di(QStringLiteral("TAB_IVA")), split, iva_cliente, codice);
        return codice;
    }
    void Completa_riga(Tabella &ordini, const QString &tipo, double importo, const QString &iva) override
    {
        (void)importo, (void)iva;
        if (tipo != u"A")
            return;
        d.Buffer().ReplaceDouble("PROVV", ordini.GetDouble("PROVV"));
        // Only the availability warning, and only with the stock check on;
        // a quote's import has given its warnings already.
        const bool preventivo = ordini.Nome().compare(QStringLiteral("PREVEMOV"), Qt::CaseInsensitive) == 0;
        // The call is made even with the warnings off, because it also fills COLLI and PESO: a
        // line from PREVEMOV with the stock check on passes false, yet still gets both.
        Colli_peso(s.controllo_giacenza && !preventivo, false);
    }
    // Packages and weight of the current article line's quantity (with the
    // check's warnings when messaggi, the packs' among them when
    // confezioni); the verdict does not stop the line.
    void Colli_peso(bool messaggi = false, bool confezioni = true)
    {
        Tabella &b = d.Buffer();
        Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
        const uint32_t rec = uint32_t(b.GetInteger("RECART"));
        // This structure carries values both ways: the quantity, date and warehouse go in, the
        // packages and weight are read back after the check. An invalid date goes in as an empty
        // string.
        Parametri_disponibilita p{.record_articolo = rec,
                                  .segno = d.causale.giacenza,
                                  .tipo_documento = d.causale.tipo,
                                  .quantita = b.GetDouble("QTA"),
                                  .data = s.data.isValid() ? Data_testo(s.data) : QString(),
                                  .controllo = s.controllo_giacenza,
                                  .messaggi = messaggi,
                                  .messaggi_confezioni = confezioni,
                                  .tieni_confezioni = true,
                                  .deposito = s.deposito,
                                  .depositi = &d.Tabella_di(QStringLiteral("DEPOSITI"))};
        Controllo_disponibilita(articoli, d.Tabella_di(QStringLiteral("TAB_MAG")), p);
        // Leaves ARTICOLI on the line's article, wherever the check ended; a RECART of 0 or past
        // the last record moves nothing.
        if (rec > 0 && rec <= articoli.RecCount())
            articoli.Go(rec);
        b.ReplaceDouble("COLLI", p.confezioni);
        b.ReplaceDouble("PESO", p.peso);
    }
    int Split() const { return split; }
    const QString &Iva_cliente() const { return iva_cliente; }

private:
    Documento_trasporto &d;
    Stato_prelievo s;
    int split = 0;
    QString iva_cliente;
};

} // namespace

// The caller owns the result, which must not be used after d is gone.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_ddt(Documento_trasporto &d, const Stato_prelievo &s)
{
    return std::make_unique<Prelievo_in_ddt>(d, s);
}

// Imports the board's lines through callbacks on the document, with p supplying the customer's VAT
// data and the packages. The callbacks refer to p and d, so they are valid only during this call.
int Importa_lavagna_ddt(Documento_trasporto &d, const Stato_prelievo &s)
{
    Prelievo_in_ddt p(d, s);
    Documento_lavagna l{d.Buffer(), d.Tabella_di(QStringLiteral("ARTICOLI")), d.Tabella_di(QStringLiteral("ARTVAR")),
                        d.Tabella_di(QStringLiteral("TAB_IVA")), d.Tabella_di(QStringLiteral("TAB_MAG"))};
    l.split_payment = p.Split();
    l.iva_cliente = p.Iva_cliente();
    l.novalori = s.novalori;
    l.dati_articolo = [&d] { return d.Dati_articolo_riga(false); };
    l.importo_dettaglio = [&d](char segno) { d.Importo_dettaglio(segno); };
    // The availability check gives the packs and its warnings; the board's
    // quantity stays whatever it says.
    l.confezioni = false;
    // Unlike an order line, a board line asks for the pack warnings too, and the stock check
    // setting reaches the check only through its own parameter.
    l.completa_articolo = [&p] { p.Colli_peso(true); };
    l.completa_spesa = [&d](const QString &speciale) {
        Tabella &b = d.Buffer();
        // Both halves of the goods account come from one lookup and are written together, so the
        // line never mixes two accounts.
        const auto [mmcc, ssss] =
            Conto_merci_spesa(d.Tabella_di(QStringLiteral("TAB_MAG")), d.causale.cli_for, speciale);
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
    };
    return Importa_lavagna_documento(l);
}

} // namespace vorn
