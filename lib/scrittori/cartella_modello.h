#pragma once
// Workbooks from a template: a template workbook of the models folder (its
// "PER_" copy first) copied and filled by a column plan, so the template's
// styles, merges, pictures and print settings stay as its author made them.
// The rows go from the template's sample row down, with rows inserted so
// that whatever stood under the sample (totals, notes) moves below them.

#include <QString>
#include <QVariant>

#include <vector>

namespace vorn {

struct Colonna_cartella
{
    enum class Tipo { Testo, Numero, Data, Formula };
    int colonna = 1; // from 1 (A)
    Tipo tipo = Tipo::Testo;
    // Formula: the text with "{r}" for the row's number ("B{r}*C{r}"); the
    // row's value is not used.
    QString formula{};
    // The template's totals row gets SUM over the written rows of this column.
    bool somma = false;
};

struct Cella_cartella
{
    int riga = 1, colonna = 1;
    QVariant valore{}; // text, number or date
};

struct Piano_cartella
{
    QString foglio{};     // the sheet's name ("" the first sheet)
    int riga_modello = 2; // the template's sample row: the first data row
    int riga_totali = 0;  // the template's totals row under the sample, 0 = none
    std::vector<Colonna_cartella> colonne{};
    std::vector<Cella_cartella> celle{}; // heading cells (title, period, company)
};

// The template nome of cartella, "PER_" + nome first; "" when neither exists.
QString File_modello_cartella(const QString &cartella, const QString &nome);

// Fills a copy of the template and saves it as file, whole or not at all
// (a temporary name renamed when complete). False with an Italian message.
bool Scrivi_cartella_da_modello(const QString &modello, const QString &file, const Piano_cartella &piano,
                                const std::vector<QVariantList> &righe, QString &errore);

// The day number a workbook keeps for a date (1900 date system).
double Numero_data_cartella(const QDate &data);

} // namespace vorn
