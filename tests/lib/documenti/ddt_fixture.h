/*
 * Fills a fresh working area with the records a transport document starts from, and enters sample
 * sales into a Documento_trasporto. The constructor of Dati_ddt opens the tables, adds the records
 * and keeps their record numbers, which the helpers later use as keys. The entry helpers fill the
 * document's header and lines and stop there, so confirming it is left to the caller. The sale
 * from an order needs prepara_ordine_imballi to have run first, because it reads the order line's
 * record number. A test then reads a stored figure back with valore.
 */
#pragma once
// A fresh area with what transport documents need: the warehouse settings
// (deposits and lots on, counter 1 at 41), VAT codes 22, 10 and 22 under
// split payment, a customer sale causal (counter 1, state "E"), a supplier
// return causal (counter 2), a causal whose documents are only inserted,
// payment terms of two bank receipts, a customer and a supplier, three
// articles and the customer's card.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "magazzino_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {

// The records, over the current area.
struct Dati_ddt
{
    // The constructor's list opens each of these, so a table added here needs an entry there too.
    Tabella causali, articoli, tab_mag, tab_iva, clicard, depositi, artlot, bolle, bolmov, bolalt, clienti, fornitor,
        condpag, clidepar, ditta, ordcli, ordmovc, imballi, imbcli, imbmov, imbdet;
    // Record numbers returned by aggiungi. The causals carry no code field of their own: the
    // record number is what Applica_causale receives, and ricevute is what COD_PAG holds in the
    // customers.
    uint32_t vendita = 0, reso = 0, inserito = 0, ricevute = 0;
    // Record numbers, not article codes: valore and modifica take these, while a document line is
    // entered by its code, such as "A1".
    uint32_t a1 = 0, a2 = 0, a3 = 0, carta = 0;

    // The order of the records matters. Payment terms come before the customers because their
    // record number goes into COD_PAG, and customer 1/7 must be the first one added, since
    // prepara_ordine_imballi changes record 1 of CLIENTI.
    Dati_ddt()
    {
        // The list holds pointers so that the loop opens the members themselves and not copies.
        // Only the first entry names std::pair; the list's type is deduced from it and the braced
        // entries after it convert to that type.
        for (auto [t, nome] : {std::pair{&causali, "CAUSAMAG"},
                               {&articoli, "ARTICOLI"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&clicard, "CLICARD"},
                               {&depositi, "DEPOSITI"},
                               {&artlot, "ARTLOT"},
                               {&bolle, "BOLLE"},
                               {&bolmov, "BOLMOV"},
                               {&bolalt, "BOLALT"},
                               {&clienti, "CLIENTI"},
                               {&fornitor, "FORNITOR"},
                               {&condpag, "CONDPAG"},
                               {&clidepar, "CLIDEPAR"},
                               {&ditta, "DITTA"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&imballi, "IMBALLI"},
                               {&imbcli, "IMBCLI"},
                               {&imbmov, "IMBMOV"},
                               {&imbdet, "IMBDET"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // A company whose e-invoice data are complete.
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
                         {"DI_CATDIT", QStringLiteral("SRL")}});
        // CONTA_BL in a causal picks the counter: the sale and the inserted causal both name 1 and
        // so share the 41, the supplier return names 2 and has the 7. No causal here names counter
        // 6.
        aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("S")},
                           {"GES_LOTTI", QStringLiteral("S")},
                           {"CONTA1", 41},
                           {"CONTA2", 7},
                           {"CONTA6", 3}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // Same rate as code 22; only IVANO sets it apart, so a test that compares rates alone
        // cannot tell the two codes.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22S")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        vendita = aggiungi(causali, {{"DESC", QStringLiteral("DDT VENDITA")},
                                     {"TIPO", QStringLiteral("B")},
                                     {"CLI_FOR", QStringLiteral("C")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")},
                                     {"SCA_VALORE", QStringLiteral("+")},
                                     {"CONTA_BL", 1},
                                     {"BOLLA_DAFT", QStringLiteral("E")},
                                     {"MODULO", QStringLiteral("DDT")},
                                     {"DEPOSITO", 1}});
        // Differs from the sale in the counter, the state and the supplier side (CLI_FOR "F"), and
        // leaves SCA_VALORE unset. Its party is the supplier 40/3 below, not a customer.
        reso = aggiungi(causali, {{"DESC", QStringLiteral("DDT RESO A FORNITORE")},
                                  {"TIPO", QStringLiteral("B")},
                                  {"CLI_FOR", QStringLiteral("F")},
                                  {"SCA_QTA", QStringLiteral("+")},
                                  {"GIACENZA", QStringLiteral("-")},
                                  {"CONTA_BL", 2},
                                  {"BOLLA_DAFT", QStringLiteral("N")},
                                  {"MODULO", QStringLiteral("DDT")},
                                  {"DEPOSITO", 1}});
        // Shares counter 1 with the sale but has state "I" and no MODULO.
        inserito = aggiungi(causali, {{"DESC", QStringLiteral("DDT DA EMETTERE")},
                                      {"TIPO", QStringLiteral("B")},
                                      {"CLI_FOR", QStringLiteral("C")},
                                      {"SCA_QTA", QStringLiteral("+")},
                                      {"GIACENZA", QStringLiteral("-")},
                                      {"CONTA_BL", 1},
                                      {"BOLLA_DAFT", QStringLiteral("I")},
                                      {"DEPOSITO", 1}});
        // Two instalments of the same type 3, at intervals 30 and 60.
        ricevute = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30/60")},
                                      {"TIPO1", 3},
                                      {"INTERVA1", 30},
                                      {"TIPO2", 3},
                                      {"INTERVA2", 60}});
        // Record 1 of CLIENTI. LISTINO 1 goes with the articles' PREZZO_1, which is where the 9.50
        // and 20.00 of the sample sales come from.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                           {"COD_PAG", double(ricevute)},
                           {"LISTINO", 1},
                           {"COD_PARTIV", QStringLiteral("12345678903")},
                           {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"INDICEPA", QStringLiteral("M5UXCR1")}});
        // The split payment customer: SPLITPAY is set and it has a COD_FISCAL but no COD_PARTIV,
        // the reverse of customer 1/7.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 8},
                           {"RAG_SOC", QStringLiteral("COMUNE DI PROVA")},
                           {"COD_PAG", double(ricevute)},
                           {"SPLITPAY", 1},
                           {"COD_FISCAL", QStringLiteral("80012345676")},
                           {"INDIRIZZO", QStringLiteral("PIAZZA MUNICIPIO 1")},
                           {"CAP", QStringLiteral("40100")},
                           {"LOCALITA", QStringLiteral("BOLOGNA")},
                           {"PROVINCIA", QStringLiteral("BO")},
                           {"INDICEPA", QStringLiteral("UFABCD")}});
        // Has nothing beyond key, name and the NOTE2 mark, in particular no payment terms, so a
        // test that gets past the mark must supply them itself.
        aggiungi(
            clienti,
            {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("BLOCCATO SRL")}, {"NOTE2", QStringLiteral("**")}});
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")}});
        // The stock of 20 covers the 3 pieces of the sample sales, as the 5 of A2 cover their 2;
        // neither goes below zero.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"PREZZO_1", 9.5},
                                 {"COSTO_ULT", 4},
                                 {"GIACENZA", 20}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"ALIQUOTA", QStringLiteral("10")},
                                 {"PREZZO_1", 20},
                                 {"GIACENZA", 5}});
        // No description, unit or stock: this article serves for its VAT code 22S and its round
        // price.
        a3 = aggiungi(articoli,
                      {{"CODICE", QStringLiteral("A3")}, {"ALIQUOTA", QStringLiteral("22S")}, {"PREZZO_1", 100}});
        // The card is tied to customer 1/7 by the same MMCC and SSSS, so the sample sales are made
        // to a card holder.
        carta = aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 1}, {"TOTCAR", 100}, {"TOTUTI", 10}});
    }

    // Order 15 of 1 March 2025 for customer 1/7: A1 x5 (line 1) and A2 x2
    // (line 2); returnable crate "C01" for A1, the sale causal and the
    // customer moving packaging.
    uint32_t ordine = 0, riga_a1 = 0, riga_a2 = 0, cassa = 0;
    // Call it once, before vendita_da_ordine: until then the four record numbers above are 0, and
    // a second call would add the same order again.
    void prepara_ordine_imballi()
    {
        ordine = aggiungi(
            ordcli,
            {{"NUMERO", 15}, {"DATA", QDate(2025, 3, 1)}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
        // NUMERO and DATA repeat those of the header, which is what ties the line to its order.
        // Five pieces are ordered and vendita_da_ordine takes three, so two of them are left over.
        riga_a1 = aggiungi(ordmovc, {{"NUMERO", 15},
                                     {"DATA", QDate(2025, 3, 1)},
                                     {"DETTAGLIO", 1},
                                     {"MMCC", 1},
                                     {"SSSS", 7},
                                     {"TIPO", QStringLiteral("A")},
                                     {"ARTICOLO", QStringLiteral("A1")},
                                     {"QTAORD", 5}});
        // A2 is on the order too, but vendita_da_ordine enters it without an order line, so this
        // one has no delivery linked to it.
        riga_a2 = aggiungi(ordmovc, {{"NUMERO", 15},
                                     {"DATA", QDate(2025, 3, 1)},
                                     {"DETTAGLIO", 2},
                                     {"MMCC", 1},
                                     {"SSSS", 7},
                                     {"TIPO", QStringLiteral("A")},
                                     {"ARTICOLO", QStringLiteral("A2")},
                                     {"QTAORD", 2}});
        cassa = aggiungi(imballi, {{"CODICE", QStringLiteral("C01")}, {"IMBALLO", QStringLiteral("CASSA VERDE")}});
        // Packaging is switched on in three places, the causal, customer 1/7 and article A1, whose
        // IMBVUO_1 must equal the CODICE of the crate just added. The document's own
        // opzioni.imballi is the fourth.
        modifica(causali, vendita, {{"IMBALLI", 1}});
        modifica(clienti, 1, {{"GESIMB", 1}});
        modifica(articoli, a1, {{"IMBVUO_1", QStringLiteral("C01")}});
        // The edits above are done, so their records are released before a document works on the
        // same tables.
        for (Tabella *t : {&causali, &clienti, &articoli})
            t->Unlock(0);
    }

    // The sale of vendita_a1_a2 with A1 taken from order line 1 and its
    // three crates.
    static void vendita_da_ordine(Documento_trasporto &d, const Dati_ddt &e)
    {
        // Set before Nuovo, so the document is begun with packaging already on.
        d.opzioni.imballi = true;
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e.vendita)));
        // The header is filled after Applica_causale, so these values stand over anything the
        // causal has put there.
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 10);
        t.mmcc = 1;
        t.ssss = 7;
        t.pagamento = int(e.ricevute);
        t.depuscita = 1;
        t.sconto1 = 5;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 3;
        r.sconto1 = 10;
        r.lotto = QStringLiteral("L1");
        // Links the line to its order by record number. It is 0 unless prepara_ordine_imballi has
        // run on e.
        r.riga_ordine = e.riga_a1;
        r.qta_imballo1 = 3;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        // Clears the discount, lot, order line and crates of A1, which would otherwise carry over
        // to A2.
        r = {};
        r.articolo = QStringLiteral("a2");
        r.qta = 2;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }

    // Leaves the table positioned on rec; a caller that was working on another record must go back
    // to it.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }

    // A customer document in state "E": A1 x3 at 9.50 less 10 %, A2 x2 at
    // 20.00, from deposit 1, 5 % document discount.
    static void vendita_a1_a2(Documento_trasporto &d, const Dati_ddt &e)
    {
        // A failed ASSERT_TRUE returns from this helper only, and the test that called it goes on
        // with a half-entered document unless it checks for fatal failures.
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e.vendita)));
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 10);
        t.mmcc = 1;
        t.ssss = 7;
        // Customer and payment are written straight into the header, so the terms are given by
        // hand; they are the ones stored in the customer's COD_PAG.
        t.pagamento = int(e.ricevute);
        t.depuscita = 1;
        t.sconto1 = 5;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 3;
        // No price is given. At 9.50 the line is 3 x 9.50 = 28.50 less 10 % = 25.65; with A2 at 2
        // x 20.00 = 40.00 the lines make 65.65 before the 5 % document discount.
        r.sconto1 = 10;
        r.lotto = QStringLiteral("L1");
        ASSERT_TRUE(d.Aggiungi_riga(r));
        r = {};
        // Lower case on purpose of the check: the article is stored as "A2", and the assertion
        // below requires the line to be accepted all the same.
        r.articolo = QStringLiteral("a2");
        r.qta = 2;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
};

// A base class of its own so that the area exists before Dati_ddt opens its tables: bases are
// built in the order Ambiente_ddt lists them and destroyed in reverse, so the tables also go
// before the area.
struct Area_e_servizi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
};

// A fresh area (year 2025) with the records.
struct Ambiente_ddt : Area_e_servizi, Dati_ddt
{
};

} // namespace vorn::test
