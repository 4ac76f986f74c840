#include "lib/vendite/prelievo_ordini_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"

namespace vorn {

Causale_prelievo Prelievo_in_fattura_base::Causale()
{
    Causale_prelievo c;
    c.segno = f.causale.giacenza;
    c.tipi = f.causale.tipi_riga;
    c.tipo = f.causale.tipo;
    c.cli_for = QStringLiteral("C");
    c.usato = f.causale.vendita_usato;
    return c;
}

QString Prelievo_in_fattura_base::Iva_riga(const QString &iva)
{
    QString codice = iva;
    Codice_iva_riga(f.Tabella_di(QStringLiteral("TAB_IVA")), f.cliente.split_payment, f.cliente.iva_agevolata, codice);
    return codice;
}

namespace {

class Prelievo_in_fattura final : public Prelievo_in_fattura_base
{
public:
    Prelievo_in_fattura(Documento_fattura &f, const Stato_prelievo &s) : Prelievo_in_fattura_base(f), s(s) {}
    Tabella &Tabella_di(const QString &nome) override { return f.Tabella_di(nome); }
    bool Dati_articolo_riga(bool messaggio) override
    {
        const bool ok = f.Dati_articolo_riga(messaggio);
        return ok || f.Buffer().GetTrimString("TIPO").toUpper() == u"A";
    }
    void Importo_dettaglio(char segno) override { f.Importo_dettaglio(segno, false); }
    void Completa_riga(Tabella &ordini, const QString &tipo, double importo, const QString &iva) override
    {
        (void)importo, (void)iva;
        if (tipo != u"A")
            return;
        Tabella &b = f.Buffer();
        b.ReplaceDouble("PROVV", ordini.GetDouble("PROVV"));
        // The stock check only warns here; it gives packages and weight.
        const double qta = b.GetDouble("QTA");
        double colli = 0, peso = 0;
        f.Disponibilita_riga(qta, s.data.isValid() ? Data_testo(s.data) : QString(), s.controllo_giacenza, s.deposito,
                             colli, peso);
        b.ReplaceDouble("COLLI", colli);
        b.ReplaceDouble("PESO", peso);
        b.ReplaceDouble("IMPOECO", f.Ecocontributo_riga(qta));
    }

private:
    Stato_prelievo s;
};

} // namespace

std::unique_ptr<Documento_prelievo_ordini> Prelievo_fattura(Documento_fattura &f, const Stato_prelievo &s)
{
    return std::make_unique<Prelievo_in_fattura>(f, s);
}

} // namespace vorn
