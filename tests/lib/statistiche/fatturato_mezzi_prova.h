/*
 * Fills the tables of a test working area with a small set of vehicle sales and hands back the
 * record numbers of the three frames. Master data goes in first, then the documents, each written
 * as one FATTURE header and its FATMOV lines. Header and lines are tied only by equal NUMERO, DATA
 * and CODCAUSA, while vehicles, customers and suppliers are tied by their codes. The function
 * opens the tables itself, so the area has to exist before the call.
 */
#pragma once
// The vehicle sales of the turnover tests (working year 2025):
//  - invoice 1 of 10.03.2025 to ROSSI (101/1, status A): PANDA frame F1
//    (cost 1200, supplier 401/1, job sheet of 50 labour in 150) at 1100,
//    PANDA frame F2 (no cost, price 9000) at 9000, then one discount line
//    of -100 after the second frame;
//  - credit note 2 of 01.04.2025: UNO frame F3 (used, cost 800) at 500;
//  - invoice 3 of 01.05.2025, no customer: F2 again at 8000.

#include "lib/tabelle_prova.h"

#include <QDate>

namespace vorn::test {

// Record numbers in MEZZITEL as aggiungi returns them; 0 stands until the frame has been added.
struct Telai_prova
{
    uint32_t f1 = 0, f2 = 0, f3 = 0;
};

inline Telai_prova Prepara_fatturato_mezzi()
{
    Telai_prova r;
    Tabella ditta, mezzi, telai, fatture, righe, officina, clienti, fornitori, gruppi, tab_con;
    apriTabella(ditta, QStringLiteral("DITTA"));
    ditta.GoTop();
    const Valori periodo{{"DI_ANNOLAV", 2025},
                         {"DI_DATAILA", QDate(2025, 1, 1)},
                         {"DI_DATAFLA", QDate(2025, 12, 31)},
                         {"DI_RAGIONE", "ROSSI SRL"}};
    // The company table may already hold its record: that one is then changed in place, so that no
    // second record carries another working period.
    if (ditta.Eof())
        aggiungi(ditta, periodo);
    else
        modifica(ditta, ditta.RecNo(), periodo);
    ditta.Unlock(0);
    apriTabella(tab_con, QStringLiteral("TAB_CON"));
    aggiungi(tab_con, {{"CODICESCOM", "SCONTO"}});
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", "UTIL"}, {"DESC", "Utilitarie"}});
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}, {"GRUPPO", "UTIL"}});
    aggiungi(mezzi, {{"CODICE", "UNO"}, {"DESC", "Fiat Uno"}});
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    aggiungi(fornitori, {{"MMCC", 401}, {"SSSS", 1}, {"RAG_SOC", "AUTO SPA"}});
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    aggiungi(clienti, {{"MMCC", 101}, {"SSSS", 1}, {"RAG_SOC", "ROSSI MARIO"}, {"STATUS", "A"}});
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    r.f1 = aggiungi(telai, {{"CODICE", "PANDA"},
                            {"TELAIO", "F1"},
                            {"DESC", "Panda rossa"},
                            {"COSTO", 1200},
                            {"COSTOALT", 300},
                            {"MMCC_FOR", 401},
                            {"SSSS_FOR", 1}});
    r.f2 = aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "F2"}, {"DESC", "Panda blu"}, {"PREZZO", 9000}});
    r.f3 = aggiungi(telai, {{"CODICE", "UNO"}, {"TELAIO", "F3"}, {"DESC", "Uno grigia"}, {"COSTO", 800}, {"USATO", 1}});
    apriTabella(officina, QStringLiteral("OFFICINA"));
    // The job sheet finds its vehicle by the frame text in TELAIOINT, not by the record number
    // kept in r.
    aggiungi(officina, {{"NUMERO", 1}, {"DATA", QDate(2025, 2, 1)}, {"TELAIOINT", "F1"}, {"TMD", 50}, {"TIMP", 150}});
    apriTabella(fatture, QStringLiteral("FATTURE"));
    apriTabella(righe, QStringLiteral("FATMOV"));
    // CODCAUSA is 1 for the credit note too: what tells it from an invoice is the "N" in
    // TIPO_CAUSA of the header, and its line keeps a positive price.
    const auto documento = [&](int numero, QDate data, const char *tipo) {
        aggiungi(fatture, {{"NUMERO", numero}, {"DATA", data}, {"CODCAUSA", 1}, {"TIPO_CAUSA", tipo}});
    };
    // Takes v by value because the three linking fields are appended to it before the line is
    // written.
    const auto riga = [&](int numero, QDate data, Valori v) {
        v.push_back({"NUMERO", numero});
        v.push_back({"DATA", data});
        v.push_back({"CODCAUSA", 1});
        aggiungi(righe, v);
    };
    const QDate d1(2025, 3, 10), d2(2025, 4, 1), d3(2025, 5, 1);
    documento(1, d1, "F");
    riga(1, d1,
         {{"TIPO", "M"},
          {"ARTICOLO", "PANDA"},
          {"TELAIO", "F1"},
          {"QTA", 1},
          {"PREZZO", 1100},
          {"MMCC", 101},
          {"SSSS", 1},
          {"IVA", "22"}});
    riga(1, d1,
         {{"TIPO", "M"},
          {"ARTICOLO", "PANDA"},
          {"TELAIO", "F2"},
          {"QTA", 1},
          {"PREZZO", 9000},
          {"MMCC", 101},
          {"SSSS", 1},
          {"IVA", "22"}});
    // The discount names no frame: only its place right after the F2 line relates it to that
    // vehicle, so the order of these calls matters.
    riga(1, d1, {{"TIPO", "V"}, {"ARTICOLO", "SCONTO"}, {"QTA", 1}, {"IMPORTO", -100}, {"MMCC", 101}, {"SSSS", 1}});
    documento(2, d2, "N");
    riga(2, d2, {{"TIPO", "M"}, {"ARTICOLO", "UNO"}, {"TELAIO", "F3"}, {"QTA", 1}, {"PREZZO", 500}, {"IVA", "22"}});
    documento(3, d3, "F");
    riga(3, d3, {{"TIPO", "M"}, {"ARTICOLO", "PANDA"}, {"TELAIO", "F2"}, {"QTA", 1}, {"PREZZO", 8000}, {"IVA", "22"}});
    return r;
}

} // namespace vorn::test
