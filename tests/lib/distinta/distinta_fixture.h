/*
 * Prepares the data that the bill-of-materials tests share. Constructing an Ambiente_distinta
 * opens the tables and fills them, keeping the record numbers of the causals and articles for
 * later use. Tests can add articles and components with the same helpers the constructor uses, run
 * the code under test, then read the result back with valore or vivi, which refresh the table
 * first.
 */
#pragma once
// A fresh area with a small bill of materials:
//   P (product) = 2 S + 3 R1;  S (semi-finished) = 4 R2 + 1 R3
// last costs R1 1.50, R2 0.25, R3 2.00, S 99.00, P 50.00; stock R1 10,
// R2 100, R3 0, S 1; VAT 22 on all but R3 (10). Warehouse counter 8 with
// movement 8 stored; causals for the unload, the load and a
// transfer.

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "tests/lib/area_fixture.h"
#include "tests/lib/tabelle_prova.h"

namespace vorn::test {

struct Ambiente_distinta
{
    // Declared before the tables: members are destroyed in reverse order, so the tables go before
    // the area they were opened in.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli, artcom, artdbase, gruppi, causali, tab_mag, tab_iva, movmag, movdet, depositi, tab_dep;
    uint32_t scarico = 0, carico = 0, trasferimento = 0;
    uint32_t p = 0, s = 0, r1 = 0, r2 = 0, r3 = 0;

    Ambiente_distinta()
    {
        // Every table must be open before the first aggiungi below.
        for (auto [t, nome] : {std::pair{&articoli, "ARTICOLI"},
                               {&artcom, "ARTCOM"},
                               {&artdbase, "ARTDBASE"},
                               {&gruppi, "GRUPPI"},
                               {&causali, "CAUSAMAG"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&movmag, "MOVMAG"},
                               {&movdet, "MOVDET"},
                               {&depositi, "DEPOSITI"},
                               {&tab_dep, "TAB_DEP"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // The signs say how a line changes the article: an unload of 6 adds 6 to the unloaded
        // quantity and takes 6 from the stock.
        scarico = aggiungi(causali, {{"DESC", QStringLiteral("SCARICO PRODUZIONE")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")},
                                     {"SCA_VALORE", QStringLiteral("+")}});
        carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO PRODUZIONE")},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"GIACENZA", QStringLiteral("+")},
                                    {"CAR_VALORE", QStringLiteral("+")}});
        // Has no stock sign, so a transfer leaves the articles' GIACENZA alone.
        trasferimento =
            aggiungi(causali, {{"DESC", QStringLiteral("TRASFERIMENTO DEPOSITI")}, {"TIPO", QStringLiteral("M")}});
        // N_REGISTRA is the last number used, so the next movement is 9. It has to agree with the
        // header stored in MOVMAG below.
        aggiungi(tab_mag, {{"N_REGISTRA", 8},
                           {"DEPOSITI", QStringLiteral("N")},
                           {"CAUSASCAR", double(scarico)},
                           {"CAUSACARP", double(carico)}});
        aggiungi(tab_dep, {{"DESC1", QStringLiteral("SEDE")}, {"DESC2", QStringLiteral("MAGAZZINO ESTERNO")}});
        aggiungi(movmag, {{"N_REGISTRA", 8}, {"DATA_REG", QDate(2025, 1, 5)}, {"CAUSALE", 1}});
        // The last costs of P and S differ from what their components make: S = 4 x 0.25 + 2.00 =
        // 3.00 and P = 2 x 3.00 + 3 x 1.50 = 10.50. A total built on 99 or 50 is therefore easy to
        // spot.
        p = articolo("P", "CREMA MANI 500", 50, 0);
        s = articolo("S", "BASE EMULSIONE", 99, 1);
        r1 = articolo("R1", "GLICERINA", 1.5, 10);
        r2 = articolo("R2", "ACQUA DEMINERALIZZATA", 0.25, 100);
        r3 = articolo("R3", "PROFUMO", 2, 0, "10");
        componente("P", "S", 2);
        componente("P", "R1", 3);
        componente("S", "R2", 4);
        componente("S", "R3", 1);
    }

    uint32_t articolo(const char *codice, const char *desc, double costo, double giacenza, const char *iva = "22")
    {
        return aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                   {"DESC", QString::fromLatin1(desc)},
                                   {"ALIQUOTA", QString::fromLatin1(iva)},
                                   {"UNITA_MISU", QStringLiteral("KG")},
                                   {"COSTO_ULT", costo},
                                   {"GIACENZA", giacenza}});
    }
    uint32_t componente(const char *prodotto, const char *comp, double qta, double costo_distinta = 0)
    {
        return aggiungi(artcom, {{"CODICEPRO", QString::fromLatin1(prodotto)},
                                 {"CODICECOM", QString::fromLatin1(comp)},
                                 {"QTACOM", qta},
                                 {"COSTOCOM", costo_distinta}});
    }
    // Leaves the table positioned on rec, so a caller in the middle of a scan of the same table
    // loses its place.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    // Live records of a table.
    static int vivi(Tabella &t)
    {
        t.Refresh();
        int n = 0;
        // Record numbers start at 1, and RecCount still includes deleted records, hence the test
        // on each one.
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            n += t.IsDeleted() ? 0 : 1;
        }
        return n;
    }
};

} // namespace vorn::test
