#pragma once
// The invoice fixture with what the confirmation needs, and the lines of a
// new invoice entered as the form enters them.

#include "lib/registrazioni/base/fattura_documento.h"

#include "fattura_fixture.h"

#include <vector>

namespace vorn::test {

// The entry fixture with what the confirmation needs.
struct Conferma_prova : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    Conferma_prova() : Dati_conferma(dati) {}

    double valore(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    }
    double giacenza(uint32_t articolo) { return valore(e.articoli, articolo, "GIACENZA"); }

    // Live records of a table whose NUMERO is n.
    std::vector<uint32_t> di(Tabella &t, int n)
    {
        std::vector<uint32_t> v;
        t.Refresh();
        const int ord = t.IndexOrd();
        t.SetOrder(0);
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted() && t.GetLong("NUMERO") == n)
                v.push_back(r);
        }
        t.SetOrder(ord);
        return v;
    }
    uint32_t testata(int n)
    {
        const auto v = di(e.fatture, n);
        return v.size() == 1 ? v.front() : 0;
    }
    // The stored line of code in invoice n.
    uint32_t riga(int n, const char *codice)
    {
        for (uint32_t r : di(e.fatmov, n)) {
            e.fatmov.Go(r);
            if (e.fatmov.GetTrimString("ARTICOLO") == QLatin1String(codice))
                return r;
        }
        return 0;
    }
};

inline void nuova(Documento_fattura &d, uint32_t causale, int mmcc = 1, int ssss = 7)
{
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(causale), false));
    d.testata.causale = int(causale);
    ASSERT_TRUE(d.Applica_cliente(mmcc, ssss));
    d.testata.eseiva = d.cliente.esenzione;
    // The causal's deposit, as the form proposes it, else the first.
    d.testata.deposito = d.causale.deposito > 0 ? d.causale.deposito : 1;
}

inline void riga(Documento_fattura &d, const char *codice, double qta, double prezzo, double s1 = 0)
{
    Nuova_riga_fattura r;
    r.articolo = QString::fromLatin1(codice);
    r.qta = qta;
    r.prezzo = prezzo;
    r.prezzo_dato = true;
    r.sconto1 = s1;
    ASSERT_TRUE(d.Aggiungi_riga(r));
}

// The buffer line of code made current.
inline void vaiRiga(Documento_fattura &d, const char *codice)
{
    Tabella &b = d.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (!b.IsDeleted() && b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

// A line value changed as the grid does it: out of the totals and back.
inline void cambiaRiga(Documento_fattura &d, const char *codice, const char *campo, double valore)
{
    vaiRiga(d, codice);
    d.Importo_dettaglio('-', false);
    d.Buffer().ReplaceDouble(campo, valore);
    d.Buffer().Commit();
    d.Importo_dettaglio('+', false);
}

} // namespace vorn::test
