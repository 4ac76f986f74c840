#pragma once
// The totals summary of a document (the totals key of the document forms):
// one entry per line, in display order. Codes: "+" and "-" the line's sign,
// "=" a result, "T" a main total, "C" a section title, "" a plain line, "ZF"
// a cost line hidden until the administrator unlocks it, "Z" followed by
// another letter a cost line shown. A blank label with amount 0 is an empty
// separator line.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

struct Riepilogo_totali
{
    // The third band's caption; empty, the second amounts are not shown.
    QString didascalia_terza;
    QStringList etichette;
    std::vector<double> importi;
    QStringList codici;
    std::vector<double> importi2;

    Riepilogo_totali &riga(const QString &etichetta, double importo, const QString &codice, double importo2 = 0);
    Riepilogo_totali &vuota() { return riga({}, 0, {}); }
    Riepilogo_totali &operator<<(const Riepilogo_totali &altre);
    qsizetype size() const { return etichette.size(); }
};

// One line as the window writes it: the amounts "@E 999.999.999.999,99"
// trimmed (none on a title "C" or a blank label with amount 0; the second
// only with a third band), the code with "ZF" become "|" and "Z?" empty;
// costo when the code was a cost line's.
struct Riga_riepilogo_mostrata
{
    QString importo, importo2, codice;
    bool costo = false;
};
Riga_riepilogo_mostrata Riga_mostrata(const QString &etichetta, double importo, const QString &codice, double importo2,
                                      bool terza);

// Shows the summary in the totals window (modal); where the window is not
// linked, as an information list of Righe_riepilogo_totali.
void Apri_riepilogo_totali(const Riepilogo_totali &riepilogo);

// The lines as the window writes them: label, amount and code apart by
// tabs; amounts "@E 999.999.999.999,99" trimmed, none on titles and empty
// lines; a hidden cost line's amount left out and its code "|".
QStringList Righe_riepilogo_totali(const Riepilogo_totali &riepilogo);

} // namespace vorn
