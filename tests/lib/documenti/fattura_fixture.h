/*
 * Prepares the data for invoice tests in two layers. Dati_fattura opens the tables and adds what
 * entering an invoice needs, keeping the record numbers that serve as keys, and salva_fattura can
 * store a finished invoice directly, without going through a document. Dati_conferma is then built
 * over an existing Dati_fattura: it opens further tables and changes records the first layer
 * wrote, finding some of them by fixed record number, so the order in which the first layer adds
 * them matters. Ambiente_fattura joins the area, the services and the first layer in the order
 * they must be created.
 */
#pragma once
// A fresh area with what invoices need: the year 2025 initialised in
// TAB_AUV (counter 1 at 120), deposits on, VAT codes 22, 10 and 22 under
// split payment, causals of every kind, payment terms (two bank receipts,
// cash), customers (ordinary in region 5, split payment, blocked), an
// agent, three articles and the transport-cost bands of region 5.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

namespace vorn::test {

// The records for entering invoices, over the current area, which must exist before this is built.
struct Dati_fattura
{
    // The constructor opens each of these by name. The tables of invoices, lines, extra data and
    // totals start with no records from it; salva_fattura fills the first three.
    Tabella causali, articoli, tab_mag, tab_iva, tab_auv, clienti, condpag, agenti, tab_cost, fatture, fatmov, fatalt,
        totfat;
    // Record numbers in CAUSAMAG, which also serve as the causal's code: nuova passes them to
    // Applica_causale, and salva_fattura stores them in CODCAUSA.
    uint32_t fattura = 0, accompagnatoria = 0, nota = 0, autofattura = 0, ritenuta = 0, proforma = 0,
             senza_contatore = 0, ddt = 0, usato = 0;
    uint32_t ricevute = 0, contanti = 0, agente = 0;

    // Payment terms and agent are added before the customers, which store their record numbers in
    // COD_PAG and COD_AGE. Dati_conferma later changes customers 1 and 2 and the TAB_MAG record 1,
    // so those must stay the first ones added.
    Dati_fattura()
    {
        // Pointers, so that the members themselves are opened.
        for (auto [t, nome] : {std::pair{&causali, "CAUSAMAG"},
                               {&articoli, "ARTICOLI"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&tab_auv, "TAB_AUV"},
                               {&clienti, "CLIENTI"},
                               {&condpag, "CONDPAG"},
                               {&agenti, "AGENTI"},
                               {&tab_cost, "TAB_COST"},
                               {&fatture, "FATTURE"},
                               {&fatmov, "FATMOV"},
                               {&fatalt, "FATALT"},
                               {&totfat, "TOTFAT"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("S")}, {"ATTESCMOV", QStringLiteral("XF")}});
        // The year must match the one nuova looks up with RicercaTabella(2025). Counters 1 and 3
        // serve the invoice and credit note causals; the self-billing and proforma causals name 4
        // and 5, for which nothing is set here.
        aggiungi(tab_auv, {{"ANNO", 2025}, {"AU_NUM1", 120}, {"AU_NUM2", 7}, {"AU_NUM3", 3}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22S")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        // Adds a causal with the values most of them share, then writes altro over them, so an
        // entry there wins over a shared one: the credit note passes GIACENZA "+" and replaces the
        // "-". Returns the record number, which is the causal's code.
        auto causale = [&](const char *desc, const char *tipo, int conta, Valori altro = {}) {
            const uint32_t r = aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                                  {"TIPO", QString::fromLatin1(tipo)},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"GIACENZA", QStringLiteral("-")},
                                                  {"CONTA_DC", conta},
                                                  {"MODULO", QStringLiteral("FATTURA")}});
            // A second step rather than a longer first list, because altro may name a field
            // already set above.
            modifica(causali, r, altro);
            causali.Unlock(0);
            return r;
        };
        // The only causal here with a deposit. nuova takes a causal's deposit when it is above 0
        // and otherwise 1, so an invoice entered with this one leaves from deposit 2 and with the
        // others from 1.
        fattura = causale("FATTURA IMMEDIATA", "F", 1, {{"DEPOSITO", 2}, {"SELARTICO", QStringLiteral("E")}});
        accompagnatoria = causale("FATTURA ACCOMPAGNATORIA", "A", 1, {{"TRASPORTO", QStringLiteral("VENDITA")}});
        // Goods come back, so the stock sign is reversed, and the numbers come from counter 3
        // instead of the invoices' counter 1.
        nota = causale("NOTA DI CREDITO", "N", 3, {{"GIACENZA", QStringLiteral("+")}});
        autofattura = causale("AUTOFATTURA", "K", 4, {{"TIPOCAU", QStringLiteral("TD17")}});
        // Same kind and counter as the ordinary invoice, so the two share one run of numbers;
        // RITENUTA is what differs, along with the missing deposit and SELARTICO.
        ritenuta = causale("FATTURA CON RITENUTA", "F", 1, {{"RITENUTA", 1}});
        proforma = causale("PROFORMA", "L", 5, {{"TIPOCAU", QStringLiteral("TD1")}});
        // CONTA_DC is 0, meaning that this causal names no counter.
        senza_contatore = causale("SENZA CONTATORE", "F", 0);
        // Added without the lambda because it is a transport document causal: it has CONTA_BL in
        // place of CONTA_DC, and neither a stock sign nor a form.
        ddt = aggiungi(causali, {{"DESC", QStringLiteral("DDT")},
                                 {"TIPO", QStringLiteral("B")},
                                 {"CLI_FOR", QStringLiteral("C")},
                                 {"CONTA_BL", 1}});
        usato = causale("VENDITA USATO", "F", 1, {{"USATO", QStringLiteral("S")}, {"SELARTICO", QStringLiteral("A")}});
        // Besides the two instalments these terms carry a discount of 2, while the customer below
        // has one of 5, so a test can tell which of the two reached the invoice.
        ricevute = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30/60")},
                                      {"SCONTO", 2},
                                      {"TIPO1", 3},
                                      {"INTERVA1", 30},
                                      {"TIPO2", 3},
                                      {"INTERVA2", 60}});
        contanti = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("CONTANTI")}, {"TIPO1", 1}});
        agente = aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("LUCA VERDI")}, {"CODICE", 1}});
        // Record 1. LISTINO 1 goes with PREZZO_1 of the articles, and COD_REG 5 with the cost
        // bands below. The country is DE here; Dati_conferma changes it to IT.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                           {"COD_PAG", double(ricevute)},
                           {"LISTINO", 1},
                           {"SCONTO_1", 5},
                           {"COD_AGE", double(agente)},
                           {"PROV_AGENT", 3},
                           {"COD_REG", 5},
                           {"CODISO", QStringLiteral("DE")}});
        // Record 2, the split payment customer. It has no price list, discount, agent or region.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 8},
                           {"RAG_SOC", QStringLiteral("COMUNE DI PROVA")},
                           {"COD_PAG", double(ricevute)},
                           {"SPLITPAY", 1},
                           {"INDICEPA", QStringLiteral("UFABCD")}});
        // The blocked customer, told from the others by NOTE2; it has no payment terms.
        aggiungi(
            clienti,
            {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("BLOCCATO SRL")}, {"NOTE2", QStringLiteral("**")}});
        // PROVVI_AGE is 8 here and 99.99 on A2, against 3 in the customer's PROV_AGENT, so the
        // figure on a line shows which source it was taken from.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE 6X40")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"UNITA_MISU", QStringLiteral("PZ")},
                            {"PREZZO_1", 9.5},
                            {"PROVVI_AGE", 8},
                            {"IMPPUNTO", 10},
                            {"MCCOLLO", 0.5},
                            {"PESOCOLLO", 100},
                            {"GIACENZA", 20}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("BULLONE M8")},
                            {"ALIQUOTA", QStringLiteral("10")},
                            {"PREZZO_1", 20},
                            {"PROVVI_AGE", 99.99},
                            {"GIACENZA", 5}});
        // Neither description nor stock; it is the article under split payment VAT.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"ALIQUOTA", QStringLiteral("22S")}, {"PREZZO_1", 100}});
        // Region 5: flat 20.00 up to 300 kg; 12.00 per 100 kg plus 5.00 up to
        // 1,000 kg; at least 1,200 kg plus 50 at 10.00 per 100 kg beyond.
        aggiungi(tab_cost, {{"CODREG", 5}, {"PESOINI", 0}, {"PESOFIN", 300}, {"COSTO", 20}});
        // By the bands above, 200 kg cost the flat 20.00, while 500 kg are five times 12.00 plus
        // 5.00, that is 65.00.
        aggiungi(tab_cost,
                 {{"CODREG", 5}, {"PESOINI", 300}, {"PESOFIN", 1000}, {"OGNIKG", 100}, {"COSTO", 12}, {"FISSO", 5}});
        aggiungi(tab_cost, {{"CODREG", 5},
                            {"PESOINI", 1000},
                            {"PESOFIN", 5000},
                            {"MINIMO", 1200},
                            {"ARRKG", 50},
                            {"OGNIKG", 100},
                            {"COSTO", 10}});
        // Another region over the whole weight range. No customer here belongs to it, so a cost of
        // 99 means that the region was left out of the search.
        aggiungi(tab_cost, {{"CODREG", 6}, {"PESOINI", 0}, {"PESOFIN", 5000}, {"COSTO", 99}});
    }

    // A stored invoice as the confirmation writes it: header, extra data
    // and lines (one per entry: kind, code, quantity, price, discount 1,
    // VAT, unit, amount).
    struct Riga_salvata
    {
        // The fields are filled by position in a braced list, so their order is part of the
        // interface: changing it would silently shift the values of the callers.
        const char *tipo, *articolo;
        double qta, prezzo, sconto1;
        const char *iva, *um;
        // Stored as given, neither computed nor checked against the other fields. For A1, 3 at
        // 9.50 less 10 % the caller passes 25.65.
        double importo;
    };
    // Writes only the header, extra data and lines. The number is the caller's and is not checked
    // for duplicates, TAB_AUV does not advance and the articles' stock is not touched, so a test
    // that needs those must set them itself. Returns the header's record number.
    uint32_t salva_fattura(int numero, const QDate &data, uint32_t causale, const char *tipo, int contatore,
                           std::initializer_list<Riga_salvata> righe, Valori testata = {})
    {
        // Customer 1/7 is the default. DICINT packs two values in one field: the protocol is
        // padded to 25 characters, here 12 plus 13 blanks, and the date follows from the 26th on.
        // A longer protocol would not be cut and would push the date along.
        const uint32_t r = aggiungi(fatture, {{"NUMERO", numero},
                                              {"DATA", data},
                                              {"CODCAUSA", double(causale)},
                                              {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                              {"CONTADOC", contatore},
                                              {"MMCC", 1},
                                              {"SSSS", 7},
                                              {"LISTINO", 0},
                                              {"DICINT", QStringLiteral("PROT 12/2025").leftJustified(25, u' ') +
                                                             QStringLiteral("15.01.2025")}});
        // Applied to the header alone: a number, date or customer changed through testata does not
        // reach the extra data and lines below, which would then no longer match it.
        modifica(fatture, r, testata);
        fatture.Unlock(0);
        // The same order reference and a virtual stamp of 2 for each stored invoice, whatever its
        // causal or lines.
        aggiungi(fatalt, {{"NUMERO", numero},
                          {"DATA", data},
                          {"CODCAUSA", double(causale)},
                          {"ORD_ID", QStringLiteral("OA-7")},
                          {"BOLLO_VIR", 1},
                          {"BOLLO_IMP", 2}});
        // Number, date and causal repeat the header's, which ties the lines to it. They are added
        // in the order given, and an empty list leaves an invoice without lines.
        for (const Riga_salvata &x : righe)
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", data},
                              {"CODCAUSA", double(causale)},
                              {"MMCC", 1},
                              {"SSSS", 7},
                              {"TIPO", QString::fromLatin1(x.tipo)},
                              {"ARTICOLO", QString::fromLatin1(x.articolo)},
                              {"QTA", x.qta},
                              {"PREZZO", x.prezzo},
                              {"SCONTO1", x.sconto1},
                              {"IVA", QString::fromLatin1(x.iva)},
                              {"UM", QString::fromLatin1(x.um)},
                              {"IMPORTO", x.importo}});
        return r;
    }
};

// What the confirmation needs beyond entry: the company and customer
// e-invoice data, an exempt article A4 (E10, counting for the stamp duty)
// with the stamp's code E15, the stamp settings (2.00 above 77.47), the
// withholding and self-billing accounts, and accounting, commissions and
// turnover series 1 on the invoice, credit note, self-billing and
// withholding causals.
struct Dati_conferma
{
    Tabella ditta, tab_agg, effetti, maturato, clstofat, depositi, piacon_aggancio;
    // Record number of article A4, to be used like those in Dati_fattura.
    uint32_t a4 = 0;

    // Works through the tables of e, which must already be open and filled, and keeps no reference
    // to it. Conferma_prova meets this by having Ambiente_fattura as its first base.
    explicit Dati_conferma(Dati_fattura &e)
    {
        for (auto [t, nome] : {std::pair{&ditta, "DITTA"},
                               {&tab_agg, "TAB_AGG"},
                               {&piacon_aggancio, "PIACON"},
                               {&effetti, "EFFETTI"},
                               {&maturato, "MATURATO"},
                               {&clstofat, "CLSTOFAT"},
                               {&depositi, "DEPOSITI"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // The same company as in Dati_ddt, with DI_INDPA added.
        aggiungi(ditta, {{"DI_DENOMIN", QStringLiteral("FERRAMENTA BELLINI SRL")},
                         {"DI_PARTITA", QStringLiteral("01987654322")},
                         {"DI_CODFITR", QStringLiteral("01987654322")},
                         {"DI_PERSONA", QStringLiteral("N")},
                         {"DI_REGIME", QStringLiteral("RF01")},
                         {"DI_INDSEDE", QStringLiteral("VIA EMILIA 112")},
                         {"DI_CAPSEDE", QStringLiteral("47121")},
                         {"DI_COMSEDE", QStringLiteral("FORLI")},
                         {"DI_PROSEDE", QStringLiteral("FC")},
                         {"DI_ISCRUFF", QStringLiteral("FO")},
                         {"DI_NUMESAT", QStringLiteral("231457")},
                         {"DI_CAPVERS", 50000.0},
                         {"DI_SOCIO", QStringLiteral("SM")},
                         {"DI_LIQUIDA", QStringLiteral("LN")},
                         {"DI_CATDIT", QStringLiteral("SRL")},
                         {"DI_INDPA", QStringLiteral("M5UXCR1")}});
        // Completes customer 1/7, found as record 1, with address and tax data. The country goes
        // from DE to IT, so the same customer is foreign in an entry test and Italian in a
        // confirmation test.
        modifica(e.clienti, 1,
                 {{"CODISO", QStringLiteral("IT")},
                  {"COD_PARTIV", QStringLiteral("12345678903")},
                  {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                  {"CAP", QStringLiteral("20100")},
                  {"LOCALITA", QStringLiteral("MILANO")},
                  {"PROVINCIA", QStringLiteral("MI")},
                  {"INDICEPA", QStringLiteral("M5UXCR1")}});
        // Customer 1/8, record 2. It gets a fiscal code but no VAT number; its INDICEPA is already
        // there.
        modifica(e.clienti, 2,
                 {{"COD_FISCAL", QStringLiteral("80012345676")},
                  {"INDIRIZZO", QStringLiteral("PIAZZA MUNICIPIO 1")},
                  {"CAP", QStringLiteral("40100")},
                  {"LOCALITA", QStringLiteral("BOLOGNA")},
                  {"PROVINCIA", QStringLiteral("BO")}});
        e.clienti.Unlock(0);
        // A German supplier invoiced by self-billing.
        aggiungi(e.clienti, {{"MMCC", 1},
                             {"SSSS", 10},
                             {"RAG_SOC", QStringLiteral("WERKZEUG GMBH")},
                             {"CODISO", QStringLiteral("DE")},
                             {"COD_FISCAL", QStringLiteral("DE123456789")},
                             {"INDIRIZZO", QStringLiteral("HAUPTSTRASSE 5")},
                             {"CAP", QStringLiteral("10115")},
                             {"LOCALITA", QStringLiteral("BERLIN")},
                             {"INDICEPA", QStringLiteral("XXXXXXX")}});
        // Exempt goods that count for the stamp duty, and the stamp's code.
        aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("E10")}, {"XBOLVIR", 1}, {"NATNEW", QStringLiteral("N4")}});
        // No XBOLVIR, unlike E10, so an amount under the stamp's own code is not marked as
        // counting for the stamp duty.
        aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("E15")}, {"NATNEW", QStringLiteral("N1")}});
        // One piece at the list price of 100.00 is already above the limit of 77.47 set below, so
        // a single line is enough to bring in the stamp.
        a4 = aggiungi(e.articoli, {{"CODICE", QStringLiteral("A4")},
                                   {"DESC", QStringLiteral("LIBRO TECNICO")},
                                   {"ALIQUOTA", QStringLiteral("E10")},
                                   {"PREZZO_1", 100},
                                   {"GIACENZA", 3}});
        // Changes the one settings record, keeping the DEPOSITI and ATTESCMOV written at entry.
        // ESENZ_CLI must name a code present in TAB_IVA, here the E15 just added.
        modifica(e.tab_mag, 1,
                 {{"BOLLO_CLI", 2},
                  {"LIMITE_CLI", 77.47},
                  {"DESC_BOLLO", QStringLiteral("BOLLO VIRTUALE")},
                  {"ESENZ_CLI", QStringLiteral("E15")},
                  {"MMCC_BOLLO", 70},
                  {"SSSS_BOLLO", 5}});
        e.tab_mag.Unlock(0);
        // The two pairs are the withholding account 45/1 and the self-billing account 46/2. Each
        // must match a PIACON record below, so a change here has to be made there as well.
        aggiungi(tab_agg, {{"TA_MMCCRA", 45}, {"TA_SSSSRA", 1}, {"TA_MMCCAUF", 46}, {"TA_SSSSAUF", 2}});
        // Both accounts are in the chart (an account outside it counts as none).
        aggiungi(piacon_aggancio,
                 {{"PC_MMCC", 45}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("ERARIO C/RITENUTE")}});
        aggiungi(piacon_aggancio,
                 {{"PC_MMCC", 46}, {"PC_SSSS", 2}, {"PC_DESCRIZ", QStringLiteral("GIRO AUTOFATTURE")}});
        piacon_aggancio.Unlock(0);
        // The ordinary invoice hands over to accounting, accrues commissions
        // and posts turnover series 1; the credit note too.
        for (uint32_t c : {e.fattura, e.nota, e.autofattura, e.ritenuta})
            modifica(e.causali, c,
                     {{"AGG_TF", QStringLiteral("S")},
                      {"AGG_MAT", QStringLiteral("S")},
                      {"FATTURATO1", QStringLiteral("S")}});
        // The four causals in the loop are now complete. The accompanying, proforma, counterless
        // and used goods ones keep these three flags unset, so they can serve for the opposite
        // case.
        e.causali.Unlock(0);
    }
};

// The order of the members is the order of creation: the area comes first because dati opens its
// tables there as soon as it is built. Destruction runs the other way, so the tables go before the
// area.
struct Ambiente_fattura
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_fattura dati;
};

} // namespace vorn::test
