/*
 * Seeds the database tables the drivers' tests work on and keeps them open as members of one
 * fixture struct. Filling opens the tables and appends linked master and document records; tests
 * then add due items as they need them, and closing releases the whole set. The rows refer to each
 * other by literal codes and by record position, so the order of the appends is part of the data.
 * Filling has to come first, since the due-item helper writes to a table opened there.
 */
#pragma once
// The documents the drivers' tests share: the working year 2025; the
// accounting's catalogue, its collection causal 1 and its due items open;
// causals 1 sale and 2 credit note; customer 3/12 "Ferramenta Lodi";
// VITE10 and DADO8; invoice 45 of 10.06.2025 (1,220.00, 4 VITE10 and
// 2 DADO8, PZ) and credit note 45 of 12.06.2025 (244.00, 1 VITE10); drivers
// MARIO ROSSI (MR, record 1) and LUCA BIANCHI (LB, record 2).

#include "lib/archivi/archivi.h"
#include "support/contabilita_prova.h"

#include "lib/tabelle_prova.h"

#include <gtest/gtest.h>

#include <QDate>

#include <tuple>

namespace vorn::test {

// The tables are held by value, and the lists in the fill and close methods point at these
// members. A table added here needs an entry in the close list and a way of being opened.
struct Tabelle_autisti
{
    Tabella fatture, fatmov, bolle, bolmov, ordcli, ordmovc, causamag, clienti, fornitor, autisti, autfattu, giordist,
        giodimov, tab_mag, articoli, ditta;
    // These two carry their names from construction because they are not opened by the
    // name-and-table loop that serves the others.
    Tabella causali{QStringLiteral("CAUSALI")}, scadenze{QStringLiteral("SCADENZE")};

    // anno: the folder of the working year (Area_1).
    void Riempi_autisti(const QString &anno)
    {
        // Only the first entry spells out std::pair: it fixes the element type, and the plain
        // braced entries after it convert to that type.
        for (auto [t, n] : {std::pair{&fatture, "FATTURE"},
                            {&fatmov, "FATMOV"},
                            {&bolle, "BOLLE"},
                            {&bolmov, "BOLMOV"},
                            {&ordcli, "ORDCLI"},
                            {&ordmovc, "ORDMOVC"},
                            {&causamag, "CAUSAMAG"},
                            {&clienti, "CLIENTI"},
                            {&fornitor, "FORNITOR"},
                            {&autisti, "AUTISTI"},
                            {&autfattu, "AUTFATTU"},
                            {&giordist, "GIORDIST"},
                            {&giodimov, "GIODIMOV"},
                            {&tab_mag, "TAB_MAG"},
                            {&articoli, "ARTICOLI"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // Has to precede the opening of SCADENZE below, which goes through TAB2. An existing
        // TAB2.DBF is kept.
        Crea_catalogo_contabilita();
        Crea_causali_contabili(causali, anno);
        // The record number is the causal code, so this must stay the first append to get code 1.
        aggiungi(causali, {{"CA_DESCRIZ", "Incasso contanti"}, {"CA_DAREAVE", 1}, {"CA_MCDARE", 20}, {"CA_SSDARE", 1}});
        Tabella tab2(QStringLiteral("TAB2"));
        EXPECT_TRUE(Apri_archivi(false, {&scadenze}, {}, tab2, true));
        // Guarantees that record 1 exists for the update below; a row already there is reused, and
        // its name is overwritten either way.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", "Ditta"}});
        ditta.Go(1);
        EXPECT_TRUE(ditta.Rlock(1));
        ditta.ReplaceString("DI_RAGIONE", QStringLiteral("Magazzini Riuniti"));
        ditta.ReplaceDate("DI_DATAILA", QDate(2025, 1, 1));
        ditta.ReplaceDate("DI_DATAFLA", QDate(2025, 12, 31));
        // Committed while the record lock is still held, then unlocked.
        ditta.Commit();
        ditta.Unlock(0);
        // The invoices below cite these two rows as CODCAUSA 1 and 2, in this order.
        aggiungi(causamag, {{"DESC", "Vendita"}, {"CLI_FOR", "C"}});
        aggiungi(causamag, {{"DESC", "Nota di credito"}, {"CLI_FOR", "C"}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", "Ferramenta Lodi"}});
        aggiungi(articoli, {{"CODICE", "VITE10"}, {"DESC", "Vite 10 mm"}});
        aggiungi(articoli, {{"CODICE", "DADO8"}, {"DESC", "Dado 8 mm"}});
        aggiungi(fatture, {{"NUMERO", 45},
                           {"DATA", QDate(2025, 6, 10)},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", "F"},
                           {"MMCC", 3},
                           {"SSSS", 12},
                           {"SIGLA", "A"},
                           {"TGEN", 1220}});
        // Shares number 45 with the invoice above, so only the date and the causal tell the two
        // documents apart.
        aggiungi(fatture, {{"NUMERO", 45},
                           {"DATA", QDate(2025, 6, 12)},
                           {"CODCAUSA", 2},
                           {"TIPO_CAUSA", "N"},
                           {"MMCC", 3},
                           {"SSSS", 12},
                           {"SIGLA", "A"},
                           {"TGEN", 244}});
        // Rows join their document by number, date and causal: the first two belong to the
        // invoice, the third to the credit note. Quantities are written as 4.0, not 4, because all
        // the tuples must have one type.
        for (auto [d, c, a, q] :
             {std::tuple{QDate(2025, 6, 10), 1, "VITE10", 4.0}, std::tuple{QDate(2025, 6, 10), 1, "DADO8", 2.0},
              std::tuple{QDate(2025, 6, 12), 2, "VITE10", 1.0}})
            aggiungi(fatmov, {{"NUMERO", 45},
                              {"DATA", d},
                              {"CODCAUSA", c},
                              {"TIPO", "A"},
                              {"ARTICOLO", a},
                              {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(a)},
                              {"UM", "PZ"},
                              {"QTA", q}});
        aggiungi(autisti, {{"NOME_AUTIS", "MARIO ROSSI"}, {"SIGLA_AUTI", "MR"}});
        aggiungi(autisti, {{"NOME_AUTIS", "LUCA BIANCHI"}, {"SIGLA_AUTI", "LB"}});
    }
    // Before the area goes.
    void Chiudi_autisti()
    {
        for (Tabella *t : {&fatture, &fatmov, &bolle, &bolmov, &ordcli, &ordmovc, &causamag, &clienti, &fornitor,
                           &autisti, &autfattu, &giordist, &giodimov, &tab_mag, &articoli, &ditta, &causali, &scadenze})
            t->Close();
    }
    // A due item of customer 3/12.
    void Scadenza_autisti(int partita, const char *stato, int da, double importo, int numero, QDate doc,
                          const char *pagato = "")
    {
        // Each call appends a new row without looking for an existing one, so repeating a partita
        // gives two due items.
        aggiungi(scadenze, {{"SOGGETTO", "C"},
                            {"MMCC", 3},
                            {"SSSS", 12},
                            {"PARTITA", partita},
                            {"NUM_DOC", numero},
                            {"DATA_DOC", doc},
                            {"IMPORTO", importo},
                            {"D_A", da},
                            {"STATUS", stato},
                            {"TIPO_SCAD", 1},
                            {"PAGATO", pagato}});
    }
};

} // namespace vorn::test
