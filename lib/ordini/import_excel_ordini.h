#pragma once
// An order held in a spreadsheet brought into the order being entered: the
// layout from M_GESORC.ini ([IMPORT] header cells R_n/C_n, one or two line
// blocks [IMPORT 1]/[IMPORT 2]), the sheet read whole from A1 to its last
// used cell, the customer found by VAT number or fiscal code, and the code
// and quantity columns made priced lines (gift quantities folded into one
// discount, composite articles' components when asked).

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Ordine_cliente;
class Tabella;
namespace xlsx {
struct SheetBlock;
}

struct Impostazioni_import_excel
{
    struct Blocco
    {
        int riga_i = 0, riga_f = 0, col_codice = 0, col_qta = 0;
    };
    int colonne = 0;              // 1 or 2 blocks
    QString area_file;            // folder of the file dialog
    bool omaggi = true;           // OMAGGI 0: a gift column right of the quantity
    std::array<int, 22> r{}, c{}; // header cells 1..21
    std::array<Blocco, 2> blocchi;
    bool due_blocchi() const;
};

// Reads the option file; false with the configuration message shown.
bool Leggi_impostazioni_import_excel(const QString &file_ini, Impostazioni_import_excel &imp);

struct Riga_foglio
{
    int riga = 0;
    QString codice;
    double qta = 0, omaggio = 0;
    bool errore_lettura = false; // a cell of the row lay outside the sheet
};
// A code of 1..20 characters and a quantity above 0.
bool Riga_foglio_valida(const Riga_foglio &r);

struct Dati_foglio_ordine
{
    QString cliente;                    // cell 1 as read (trimmed), for the messages
    QString nome, nome_agg1, nome_agg2; // cell 1 in three parts of 30
    QString partita_iva, codice_fiscale;
    QString localita, cap, provincia, note, email, indirizzo, teluff, iban;
    QString desti_cons, indir_cons, caplo_cons, referente;
    int agente = 0;
    QString agente_testo;
    QString intestazione; // cell 14, up to 180 characters
    QString fax, cellulare;
    std::vector<Riga_foglio> righe; // the valid rows and those whose reading failed
};

// The header cells and the line rows of a sheet as the layout places them.
Dati_foglio_ordine Leggi_foglio_ordine(const xlsx::SheetBlock &foglio, const Impostazioni_import_excel &imp);

// The fifteen texts that prefill a new customer in the customer form:
// name and its two additional lines, VAT number, fiscal code, address, post
// code, town, province, office phone, mobile, fax, e-mail, IBAN, agent code.
QStringList Dati_nuovo_cliente_foglio(const Dati_foglio_ordine &d);

// CLIENTI record of the sheet's customer (by VAT number, else fiscal
// code), 0 when none matches.
uint32_t Cerca_cliente_foglio(Tabella &clienti, const Dati_foglio_ordine &d);

// The heading lines and an "A" line per row (codes not found reported and
// skipped); componenti answers the question of a composite article (the
// code and description); false leaves the components out. abbandona, asked
// before each row, true ends the reading (the lines made stay). The lines
// added.
int Importa_righe_foglio(Ordine_cliente &o, const Dati_foglio_ordine &d, bool componenti_attivi,
                         const std::function<bool(const QString &codice, const QString &descrizione)> &componenti,
                         const std::function<bool()> &abbandona = {});

} // namespace vorn
