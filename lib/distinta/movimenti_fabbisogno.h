#pragma once
// The stock movements of a requirement calculation: an unload of every
// component row and a load of the product and of every composite that was
// developed, or instead a transfer of the components between two deposits.
//
// Invariants:
//  1. Every lock is taken before anything is written, in the global order
//     of registrazione.h (Blocchi_documento): MOVDET and MOVMAG whole,
//     TAB_MAG record 1, DEPOSITI whole when deposits are on, the ARTICOLI
//     record of every row posted. A lock given up writes nothing.
//  2. The VAT summary of each movement is made before the bracket: a
//     seventh VAT code refuses the whole step before any write.
//  3. Every write (counter, lines, postings, last costs, headers) runs in
//     one Registrazione: a step cut anywhere is undone whole at the next
//     start, the counter included.
//  4. Each movement is written by Scrivi_movimento_generato with the
//     counter's next number, not tested for being free.

#include <QDate>
#include <QString>

namespace vorn {

struct Sviluppo_distinta;

struct Richiesta_movimenti_fabbisogno
{
    const Sviluppo_distinta &sviluppo; // rolled up
    QDate data{};
    int causale_scarico = 0, causale_carico = 0, causale_trasferimento = 0;
    // 1..32, 0 = none; used only with deposit management on.
    int deposito_scarico = 0, deposito_carico = 0, deposito_entrata = 0, deposito_uscita = 0;
    int commessa = 0;
};

struct Esito_movimenti_fabbisogno
{
    int primo = 0, ultimo = 0; // registration numbers written, 0 when none
    QString errore;            // a refusal's or failure's text (already shown)
    bool fine_lavoro = false;  // TAB_MAG could not be read: the work ends
};

// The movements of the step (messages shown as they arise); false when
// nothing was written.
bool Genera_movimenti_fabbisogno(const Richiesta_movimenti_fabbisogno &r, Esito_movimenti_fabbisogno &esito);

} // namespace vorn
