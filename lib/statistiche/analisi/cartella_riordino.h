#pragma once
// The workbooks of the reorder and urgency analyses: a header sheet
// "Inizio1" (title, band captions, a thin spacer, column headers, a thin
// spacer, the print set-up repeating rows 1-5), page sheets "Pagina 1",
// "Pagina 2"... copied from it with at most 59,996 list rows each (rows 6
// to 60,001), the header sheet removed before saving. Texts carry a
// leading non-breaking space so that codes of digits stay text; zeros show
// as empty cells. Widget-free.

#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class SqlRowSet;

namespace xlsx {
class Workbook;
}

struct Colonna_cartella_analisi
{
    enum Tipo { Testo, Numero, Intero };
    QString titolo, campo;
    Tipo tipo = Numero;
};

struct Banda_cartella_analisi
{
    int da, a; // columns, 1-based
    QString titolo;
};

struct Piano_cartella_analisi
{
    QString titolo;
    std::vector<Banda_cartella_analisi> bande;
    std::vector<Colonna_cartella_analisi> colonne;
    int colonne_larghe = 5; // width 50 on columns 1..n, 15 on the rest
    int righe_pagina = 59996;
};

// Y the analysis year; the two return causes as typed.
Piano_cartella_analisi Piano_cartella_riordino(int anno, const QString &data_elaborazione, const QString &causa1,
                                               const QString &causa2);
// N the analysed year.
Piano_cartella_analisi Piano_cartella_urgenze(int anno, const QString &data_elaborazione);

// Builds the workbook from every row of righe (walked from the first).
// False when abandoned with Esc through the progress (null: none).
bool Compila_cartella_analisi(const Piano_cartella_analisi &piano, SqlRowSet &righe, xlsx::Workbook &libro,
                              Avanzamento *avanzamento);

} // namespace vorn
