#pragma once
// The picking check of one document: the seven kinds of document it reads
// (their header and line tables, key and quantity fields), the article
// lines of a document, the hand-out of a scanned quantity over the lines
// of one code in document order, and the name of the file a check is saved
// to. Quantities keep their three decimals.

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Tabella;

struct Tipo_check
{
    int tipo;         // 1..7, the menu item's Tag
    const char *voce; // "Ordine Cliente"
    const char *testate, *righe;
    const char *numero, *data; // key fields of header and lines
    const char *quantita;
    bool causale; // CODCAUSA in the key (invoices, DDT)
    bool lotto;   // NLOTTO read
    const char *titolo;
};
// The kind, or null outside 1..7.
const Tipo_check *Tipo_documento_check(int tipo);
// The kinds in their menu order.
std::vector<int> Ordine_menu_check();

// "Fattura / Nota Credito n° 12 del 05.03.2025".
QString Titolo_check(const Tipo_check &t, int numero, const QDate &data);

// A line's quantity as the check counts it: three decimals, a negative
// quantity none; a large one is kept as it is (not dropped to none, which
// would show the whole line as missing).
double Quantita_check(double quantita);

struct Riga_check
{
    QString codice, descrizione, lotto; // code upper case, lot upper case
    double quantita = 0;
    QString tipo; // TIPO upper case
};
// The lines of the document (line table open, order 1), in document order.
std::vector<Riga_check> Righe_documento_check(Tabella &righe, const Tipo_check &t, int numero, const QDate &data,
                                              int causale);

// Hands quantita out to the lines of one code in order, each up to what it
// still needs (qta - preparata); the units given are added to preparata.
// Result: what is left (0 when all went).
double Assegna_quantita(double quantita, const std::vector<double> &qta, std::vector<double> &preparata);

// The check file of a document: kind (2 digits), "B_", number (6 digits),
// "_", date as yyyymmdd and, for the kinds keyed by causal, "_" and the
// causal (3 digits), ".DBF"; made safe as a file name.
QString Nome_file_check(const Tipo_check &t, int numero, const QDate &data, int causale);

} // namespace vorn
