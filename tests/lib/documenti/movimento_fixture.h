/*
 * Builds the tables a stock movement works on and reads them back around the movement under test.
 * The constructor opens the tables, appends the rows and keeps the returned record numbers in
 * members, which tests and helpers pass on as causal codes or records to read. The static helpers
 * start a Movimento_magazzino and fill it but never call Salva, so a test can take stato() before
 * saving and compare it afterwards. Tests open the movement before handing it to a helper, because
 * the helpers begin at Nuovo.
 */
#pragma once
// A fresh area with what stock movements need: the warehouse settings
// (deposits and lots on), a VAT code, causals for a supplier load, a
// customer unload, a transfer and a retail sale with card, three articles
// and a customer card; plus snapshots of the tables a movement moves.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "magazzino_fixture.h"

#include <gtest/gtest.h>

namespace vorn::test {

struct Ambiente_movimenti
{
    // Stays the first member: members are built in this order and destroyed in reverse, so the
    // area exists before the tables are opened and outlives them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella causali, articoli, tab_mag, tab_iva, clicard, depositi, artlot, fornalt, totfat, movmag, movdet, clidepar;
    uint32_t carico = 0, scarico = 0, trasferimento = 0, vendita = 0;
    uint32_t a1 = 0, a2 = 0, a3 = 0, carta = 0;

    Ambiente_movimenti()
    {
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        apriTabella(clicard, QStringLiteral("CLICARD"));
        apriTabella(depositi, QStringLiteral("DEPOSITI"));
        apriTabella(artlot, QStringLiteral("ARTLOT"));
        apriTabella(fornalt, QStringLiteral("FORNALT"));
        apriTabella(totfat, QStringLiteral("TOTFAT"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(clidepar, QStringLiteral("CLIDEPAR"));
        // N_REGISTRA and N_SCONTRI start far apart, at 0 and 500, so a number taken from one can't
        // pass for a number taken from the other.
        aggiungi(tab_mag, {{"N_REGISTRA", 0},
                           {"N_SCONTRI", 500},
                           {"DEPOSITI", QStringLiteral("S")},
                           {"GES_LOTTI", QStringLiteral("S")},
                           {"CLIDEP", QStringLiteral("S")}});
        // CODICE is text and ALIQUOTA a number here, while in ARTICOLI the field ALIQUOTA is text
        // holding one of these codes. Articles added below with "22" or "10" need the matching
        // row.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // The plus signs make this causal add: loading 10 pieces raises the article's stock by 10.
        // The unload causal below carries "-" in GIACENZA and lowers it.
        carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO DA FORNITORE")},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CLI_FOR", QStringLiteral("F")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"GIACENZA", QStringLiteral("+")},
                                    {"CAR_VALORE", QStringLiteral("+")},
                                    {"CAR_QTA_CO", QStringLiteral("+")},
                                    {"COSTO_MED", QStringLiteral("S")},
                                    {"COSTO_ULT", QStringLiteral("S")},
                                    {"DATA_CAR", QStringLiteral("S")},
                                    {"AGG_TF", QStringLiteral("S")},
                                    {"CS_CONTAB", 7}});
        scarico = aggiungi(causali, {{"DESC", QStringLiteral("SCARICO A CLIENTE")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"CLI_FOR", QStringLiteral("C")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")},
                                     {"SCA_VALORE", QStringLiteral("+")},
                                     {"AGG_PRE3", QStringLiteral("+")}});
        // The one causal here without sign fields: it has only a description and a type, so no
        // direction for GIACENZA can be read from it.
        trasferimento = aggiungi(causali, {{"DESC", QStringLiteral("TRASFERIMENTO")}, {"TIPO", QStringLiteral("M")}});
        vendita = aggiungi(causali, {{"DESC", QStringLiteral("VENDITA AL BANCO")},
                                     {"TIPO", QStringLiteral("V")},
                                     {"CLI_FOR", QStringLiteral("C")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")},
                                     {"SCA_VALORE", QStringLiteral("+")},
                                     {"AGG_TF", QStringLiteral("S")},
                                     {"CARD", 1}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"PREZZO_1", 9.5},
                                 {"MMCC_RICAV", 70},
                                 {"SSSS_RICAV", 1}});
        // A2 starts with 5 in stock, while A1 is given no GIACENZA. A load of 3 must end at 8,
        // which tells adding to the stock apart from overwriting it.
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"ALIQUOTA", QStringLiteral("10")},
                                 {"PREZZO_1", 20},
                                 {"MMCC_RICAV", 70},
                                 {"SSSS_RICAV", 2},
                                 {"GIACENZA", 5}});
        // The only article with ATTMAGCLI set. It has no description or price, so a row for it has
        // to bring its own price.
        a3 = aggiungi(articoli,
                      {{"CODICE", QStringLiteral("A3")}, {"ALIQUOTA", QStringLiteral("22")}, {"ATTMAGCLI", 1}});
        // Both totals start above zero, so adding and overwriting give different results: 5 added
        // to TOTCAR is 105, not 5.
        carta = aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 1}, {"TOTCAR", 100}, {"TOTUTI", 10}});
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        // Refresh comes before Go because a movement may have written the record through another
        // handle of the same table. The call leaves t positioned on rec.
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }

    // Every number of the tables a movement moves (counters left out:
    // a number taken stays taken).
    std::map<std::string, double> stato()
    {
        // fotografia() doesn't refresh, so it is done here; otherwise the snapshot could hold
        // figures read before the save. Changes to CAUSAMAG, TAB_MAG, TAB_IVA or FORNALT don't
        // show in the result.
        for (Tabella *t : {&articoli, &depositi, &artlot, &totfat, &movmag, &movdet, &clicard, &clidepar})
            t->Refresh();
        return Magazzino::fotografia({&articoli, &depositi, &artlot, &totfat, &movmag, &movdet, &clicard, &clidepar});
    }

    // The header of a supplier load into deposit 1, document n_document.
    static void testataCarico(Movimento_magazzino &m, const Ambiente_movimenti &e, int n_document)
    {
        // ASSERT_TRUE needs a function returning void and leaves only that function: if the causal
        // is refused, the fields below stay unset and control goes back to the caller.
        m.Nuovo();
        ASSERT_TRUE(m.Applica_causale(int(e.carico)));
        m.testata.data = QDate(2025, 3, 10);
        m.testata.mmcc = 40;
        m.testata.ssss = 3;
        m.testata.dep_entra = 1;
        m.testata.n_document = n_document;
        m.testata.data_doc = QDate(2025, 3, 8);
    }

    // A supplier load of A1 and A2 into deposit 1.
    static void caricoFornitore(Movimento_magazzino &m, const Ambiente_movimenti &e, double qta1 = 10)
    {
        // With the default quantity, A1 is worth 10 x 4.05 = 40.50 (4.50 less 10 %) and A2 3 x 12
        // = 36.00, so the load comes to 76.50.
        testataCarico(m, e, 88);
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A1");
        r.qta = qta1;
        r.prezzo = 4.5;
        r.sconto1 = 10;
        r.lotto = QStringLiteral("L1");
        ASSERT_TRUE(m.Aggiungi_riga(r));
        // The same row object is used again, so discount and lot must be reset below, or A2 would
        // inherit the 10 % and lot L1. The code is in lower case while the record holds A2, and
        // the row is still expected to be accepted.
        r.articolo = QStringLiteral("a2");
        r.qta = 3;
        r.prezzo = 12;
        r.sconto1 = 0;
        r.lotto.clear();
        ASSERT_TRUE(m.Aggiungi_riga(r));
    }
};

} // namespace vorn::test
