#pragma once
// The options of the commission statement (CONTROLLI/SSAGEPRO.ini) and the
// rules that switch them off against each other, in this order:
//   1. accrual only from its first year on; paid marking only with accrual;
//   2. accrual with supplement bands: accrual, paid marking and bands off;
//   3. accrual with consolidation: accrual, paid marking and
//      consolidation off;
//   4. consolidation only with an existing report folder.
// The bands' own rule (an existing agents' folder) is Verifica_area_agenti.
// An integer key is on only when it reads exactly 1.

#include <QString>

namespace vorn {

class IniFile;

struct Opzioni_provvigioni
{
    bool maturato = false; // commissions accrue on collection
    bool pagato = false;   // invoices marked and restored as paid to the agent
    int anno_inizio = 0;   // first year read in accrual mode
    double percentuale_scaduto = 0;
    bool supplemento = false; // supplement by turnover bands
    bool solo_uno = false;    // one band row for every invoice
    bool consolida = false;   // monthly periods consolidated into AGETOT
    int modo_scaduto = 0;     // 1, 2: overdue items reduce what is paid
    QString area_report{};    // folder of the statements' PDF files
};

// A relative AREAREPORT is taken inside programma (the program folder).
Opzioni_provvigioni Leggi_opzioni_provvigioni(const IniFile &ini, int anno_lavoro, const QString &programma = {});
// The options file of the program folder; every option off when missing.
Opzioni_provvigioni Leggi_opzioni_provvigioni(int anno_lavoro);
// Rule 5: the bands stay on only with an existing agents' folder.
void Verifica_area_agenti(Opzioni_provvigioni &o, const QString &area_agenti);

} // namespace vorn
