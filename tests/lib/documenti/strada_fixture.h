#pragma once
// The shop's main road over one fresh area, through the library routines
// the forms call: a supplier load, a customer order, a transport document
// delivering it, a deferred invoice of that transport document and a
// credit note for part of it. The invoice fixture brings the company, the
// customer 1/7 with its e-invoice data, the VAT codes, the payment terms
// and the invoice counters; the road adds its causals, the supplier and
// the counters of orders and transport documents.
//
// Each step takes `uccidi`: when above 0 the process kills itself at that
// write of the save or deletion (forked children only).

#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/table/fields.h"
#include "tests/platform/table/crash_files.h"

#include "fattura_fixture.h"
#include "ordini_fixture.h"

#include <map>
#include <string>

namespace vorn::test {

struct Strada_libreria : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    Tabella fornitor, ordcli, ordmovc, bolle, bolmov, bolalt, movmag, movdet, clidepar;
    uint32_t carico = 0, ordine = 0, vendita = 0, differita = 0;
    static constexpr uint32_t cliente = 1; // MARIO BIANCHI, 1/7
    static constexpr uint32_t a1 = 1, a2 = 2;

    Strada_libreria() : Dati_conferma(dati)
    {
        for (auto [t, nome] : {std::pair{&fornitor, "FORNITOR"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&bolle, "BOLLE"},
                               {&bolmov, "BOLMOV"},
                               {&bolalt, "BOLALT"},
                               {&movmag, "MOVMAG"},
                               {&movdet, "MOVDET"},
                               {&clidepar, "CLIDEPAR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // Order counter at 40, transport documents of counter 1 at 41.
        modifica(e.tab_mag, 1, {{"N_ORDCLI", 40}, {"CONTA1", 41}});
        e.tab_mag.Unlock(0);
        // The articles start empty: the supplier load brings the stock.
        for (uint32_t a : {a1, a2})
            modifica(e.articoli, a, {{"GIACENZA", 0}});
        e.articoli.Unlock(0);
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")}});
        carico = aggiungi(e.causali, {{"DESC", QStringLiteral("CARICO DA FORNITORE")},
                                      {"TIPO", QStringLiteral("C")},
                                      {"CLI_FOR", QStringLiteral("F")},
                                      {"CAR_QTA", QStringLiteral("+")},
                                      {"GIACENZA", QStringLiteral("+")},
                                      {"CAR_VALORE", QStringLiteral("+")},
                                      {"CAR_QTA_CO", QStringLiteral("+")},
                                      {"COSTO_MED", QStringLiteral("S")},
                                      {"COSTO_ULT", QStringLiteral("S")},
                                      {"DATA_CAR", QStringLiteral("S")}});
        ordine = aggiungi(e.causali, {{"DESC", QStringLiteral("ORDINE CLIENTE")},
                                      {"TIPO", QStringLiteral("O")},
                                      {"CLI_FOR", QStringLiteral("C")},
                                      {"SELARTICO", QStringLiteral("E")},
                                      {"MODULO", QStringLiteral("ORDINE")}});
        vendita = aggiungi(e.causali, {{"DESC", QStringLiteral("DDT VENDITA")},
                                       {"TIPO", QStringLiteral("B")},
                                       {"CLI_FOR", QStringLiteral("C")},
                                       {"SCA_QTA", QStringLiteral("+")},
                                       {"GIACENZA", QStringLiteral("-")},
                                       {"SCA_VALORE", QStringLiteral("+")},
                                       {"IMPEGNATO", QStringLiteral("-")},
                                       {"CONTA_BL", 1},
                                       {"BOLLA_DAFT", QStringLiteral("E")},
                                       {"MODULO", QStringLiteral("DDT")},
                                       {"DEPOSITO", 1}});
        // The transport document moved the goods and released the order's
        // commitment: the invoice of it moves neither.
        differita = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                         {"TIPO", QStringLiteral("R")},
                                         {"CLI_FOR", QStringLiteral("C")},
                                         {"CONTA_DC", 1},
                                         {"MODULO", QStringLiteral("FATTURA")},
                                         {"AGG_TF", QStringLiteral("S")},
                                         {"FATTURATO1", QStringLiteral("S")}});
        // The credit note's goods come back into deposit 1.
        modifica(e.causali, e.nota, {{"DEPOSITO", 1}});
        e.causali.Unlock(0);
    }

    // Supplier load of 3 March: A1 q1 at 4.50 less 10 % (4.05 net), A2 q2
    // at 12.00, into deposit 1.
    bool carica(double q1, double q2, long uccidi = -1)
    {
        Movimento_magazzino m;
        if (!m.Apri())
            return false;
        m.Nuovo();
        if (!m.Applica_causale(int(carico)))
            return false;
        m.testata.data = QDate(2025, 3, 3);
        m.testata.mmcc = 40;
        m.testata.ssss = 3;
        m.testata.dep_entra = 1;
        m.testata.n_document = 88;
        m.testata.data_doc = QDate(2025, 3, 1);
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A1");
        r.qta = q1;
        r.prezzo = 4.5;
        r.sconto1 = 10;
        if (!m.Aggiungi_riga(r))
            return false;
        r = {};
        r.articolo = QStringLiteral("A2");
        r.qta = q2;
        r.prezzo = 12;
        if (!m.Aggiungi_riga(r))
            return false;
        return salva(uccidi, [&] { return m.Salva(); });
    }

    // Order of 1/7 dated 5 March: A1 q1 at 9.50, A2 q2 at 20.00, no
    // discounts. Returns its number (0: refused).
    int ordina(double q1, double q2, long uccidi = -1)
    {
        Ordine_cliente o;
        if (!o.Apri())
            return 0;
        o.Nuovo();
        if (!o.Applica_causale(int(ordine)))
            return 0;
        o.testata.data = QDate(2025, 3, 5);
        if (!o.Applica_cliente(cliente, true))
            return 0;
        o.testata.sconto1 = o.testata.sconto2 = o.testata.scontopag = 0;
        for (auto [codice, q, p] : {std::tuple{"A1", q1, 9.5}, {"A2", q2, 20.0}})
            if (!o.Aggiungi_riga(Dati_ordini::riga(codice, q, p)))
                return 0;
        if (!salva(uccidi, [&] { return o.Salva(); }))
            return 0;
        return o.testata.numero;
    }

    // The ORDMOVC record of line dettaglio of order numero.
    uint32_t riga_ordine(int numero, int dettaglio)
    {
        ordmovc.Refresh();
        for (uint32_t r = 1; r <= ordmovc.RecCount(); ++r) {
            ordmovc.Go(r);
            if (!ordmovc.IsDeleted() && ordmovc.GetLong("NUMERO") == numero &&
                ordmovc.GetInteger("DETTAGLIO") == dettaglio)
                return r;
        }
        return 0;
    }

    // Transport document of 10 March delivering q1 of A1 and q2 of A2 from
    // order numero, from deposit 1. Returns its number (0: refused).
    int consegna(int numero_ordine, double q1, double q2, long uccidi = -1)
    {
        Documento_trasporto d;
        if (!d.Apri())
            return 0;
        d.Nuovo();
        if (!d.Applica_causale(int(vendita)))
            return 0;
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 10);
        t.mmcc = 1;
        t.ssss = 7;
        t.pagamento = int(e.ricevute);
        t.depuscita = 1;
        if (d.Prendi_ordine(numero_ordine, QDate(2025, 3, 5)) == 0)
            return 0;
        int dettaglio = 0;
        for (auto [codice, q, p] : {std::tuple{"A1", q1, 9.5}, {"A2", q2, 20.0}}) {
            ++dettaglio;
            if (q <= 0)
                continue;
            Nuova_riga_ddt r;
            r.articolo = QString::fromLatin1(codice);
            r.qta = q;
            r.prezzo = p;
            r.prezzo_dato = true;
            r.riga_ordine = riga_ordine(numero_ordine, dettaglio);
            if (r.riga_ordine == 0 || !d.Aggiungi_riga(r))
                return 0;
        }
        if (!salva(uccidi, [&] { return d.Salva(); }))
            return 0;
        return d.testata.numero;
    }

    // Deferred invoice of 31 March taking the lines of transport document
    // numero (10 March): bank receipts 30/60, no discounts, no agent; each
    // line names the transport document. Returns its number.
    int fattura(int numero_ddt, long uccidi = -1)
    {
        Documento_fattura d;
        if (!d.Apri())
            return 0;
        Conferma_fattura c(d);
        if (!testataFattura(d, differita))
            return 0;
        d.testata.pagamento = int(e.ricevute);
        d.testata.rifbolle =
            QStringLiteral("DDT N. ") + QString::number(numero_ddt) + QStringLiteral(" DEL 10.03.2025");
        const uint32_t r = record_di(bolle, numero_ddt, int(vendita));
        if (r == 0 || !Preleva_ddt_fattura(d, bolle, bolmov, r))
            return 0;
        if (!salva(uccidi, [&] { return c.Salva(); }))
            return 0;
        return c.numero;
    }

    // Credit note of 31 March for q1 of A1 at 9.50 of invoice numero.
    int nota(int numero_fattura, double q1, long uccidi = -1)
    {
        Documento_fattura d;
        if (!d.Apri())
            return 0;
        Conferma_fattura c(d);
        if (!testataFattura(d, e.nota))
            return 0;
        d.testata.numriffat = numero_fattura;
        Nuova_riga_fattura x;
        x.articolo = QStringLiteral("A1");
        x.qta = q1;
        x.prezzo = 9.5;
        x.prezzo_dato = true;
        if (!d.Aggiungi_riga(x))
            return 0;
        if (!salva(uccidi, [&] { return c.Salva(); }))
            return 0;
        return c.numero;
    }

    // Deletes the stored invoice or credit note numero of causal causale.
    bool elimina_fattura(int numero, uint32_t causale, long uccidi = -1)
    {
        const uint32_t r = record_di(e.fatture, numero, int(causale));
        Documento_fattura d;
        if (r == 0 || !d.Apri() || !d.Carica_record(r))
            return false;
        Conferma_fattura c(d);
        return salva(uccidi, [&] { return c.Elimina(); });
    }

    // The live record of a document table with NUMERO and CODCAUSA.
    uint32_t record_di(Tabella &t, int numero, int causale)
    {
        t.Refresh();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted() && t.GetLong("NUMERO") == numero && t.GetInteger("CODCAUSA") == causale)
                return r;
        }
        return 0;
    }

private:
    bool testataFattura(Documento_fattura &d, uint32_t causale)
    {
        d.Nuovo();
        d.testata.data = QDate(2025, 3, 31);
        if (!d.RicercaTabella(2025) || !d.Applica_causale(int(causale), false))
            return false;
        d.testata.causale = int(causale);
        if (!d.Applica_cliente(1, 7))
            return false;
        d.testata.eseiva = d.cliente.esenzione;
        d.testata.deposito = d.causale.deposito > 0 ? d.causale.deposito : 1;
        d.testata.sconto1 = d.testata.sconto2 = d.testata.scontopag = 0;
        d.testata.codage = 0;
        d.testata.provage = 0;
        return true;
    }

    template <class F> static bool salva(long uccidi, F &&f)
    {
        if (uccidi > 0)
            crashsim::killAtWrite(uccidi);
        const bool ok = f();
        crashsim::killAtWrite(-1);
        return ok;
    }
};

// Every field of every live record ("TABLE#rec" -> field -> text, numbers
// marked by a leading "#"): the state a killed step must give back.
using Foto_strada = std::map<std::string, std::map<std::string, QString>>;

inline Foto_strada Fotografa(std::initializer_list<Tabella *> tabelle)
{
    Foto_strada f;
    for (Tabella *t : tabelle) {
        t->Refresh();
        const std::string nome = t->TableName().toStdString();
        const int ord = t->IndexOrd();
        t->SetOrder(0);
        for (uint32_t r = 1; r <= t->RecCount(); ++r) {
            t->Go(r);
            if (t->IsDeleted())
                continue;
            auto &riga = f[nome + "#" + std::to_string(r)];
            for (const DbfField &c : t->Fields()) {
                const std::string n = c.name;
                if (c.type == 'N')
                    riga[n] = QStringLiteral("#") + QString::number(t->GetDouble(n), 'f', 6);
                else if (c.type == 'D')
                    riga[n] = t->GetDate(n).toString(QStringLiteral("yyyyMMdd"));
                else if (c.type == 'C')
                    riga[n] = t->GetTrimString(n);
            }
        }
        t->SetOrder(ord);
    }
    return f;
}

// Differences between two photographs; a row found or appended by a
// posting may stay when it holds no figure (another workstation may post
// to it meanwhile).
inline std::vector<std::string> differenze(const Foto_strada &prima, const Foto_strada &dopo)
{
    std::vector<std::string> v;
    for (const auto &[riga, campi] : prima) {
        auto it = dopo.find(riga);
        if (it == dopo.end()) {
            v.push_back(riga + " gone");
            continue;
        }
        for (const auto &[campo, valore] : campi) {
            const QString altro = it->second.count(campo) ? it->second.at(campo) : QString();
            if (altro != valore)
                v.push_back(riga + "." + campo + " " + valore.toStdString() + " -> " + altro.toStdString());
        }
    }
    for (const auto &[riga, campi] : dopo) {
        if (prima.count(riga))
            continue;
        for (const auto &[campo, valore] : campi) {
            if (valore.startsWith(u'#') && valore.mid(1).toDouble() != 0 && campo != "MMCC" && campo != "SSSS" &&
                campo != "ANNO")
                v.push_back(riga + " appeared with " + campo + " " + valore.toStdString());
        }
    }
    return v;
}

} // namespace vorn::test
