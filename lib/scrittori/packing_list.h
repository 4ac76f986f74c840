#pragma once
// The packing-list workbook of one document: a heading laid out by the
// settings file Packinglist.ini (logo, up to ten free lines, the customer's
// block, title and reference), then one block per parcel (title, two heading
// rows, the lines, a totals row with SUM formulas, two rows for the gross
// weight and the volume left to the user) and a final summary. One sheet
// "Pagina 1", the heading rows repeated on every printed page, the footer
// "Pagina &P di &N". Widths are the caller's (the two lists differ).

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vorn {

struct Riga_intestazione_packing
{
    QString testo{};
    QString font = QStringLiteral("Arial");
    int dimensione = 10;
    int colore = 0; // Excel's value: red + 256 × green + 65536 × blue
    int riga = 1, colonna = 1;
    bool grassetto = false;
};

struct Impostazioni_packing
{
    QString area{}; // [AREA] AREA: the folder the save dialog opens in
    QString logo{};
    int sinistra = 0, sopra = 0;
    int altezza = 100, larghezza = 100; // given to the picture as width and height, as the file's users tuned them
    int riga_iniziale = 10;             // the title goes on the row after it
    int riga_cliente = 1, colonna_cliente = 1;
    std::vector<Riga_intestazione_packing> intestazioni{};
};

// Packinglist.ini read with its defaults and bounds (rows and columns at
// least 1, at most ten heading lines).
Impostazioni_packing Leggi_impostazioni_packing(const QString &file);
// The folder of the last file saved into [AREA] AREA; false with errore.
bool Scrivi_area_packing(const QString &file, const QString &cartella, QString &errore);

struct Riga_packing
{
    QString articolo{}, descrizione{};
    double quantita = 0, importo = 0;
    bool con_articolo = true; // false: the article is not in ARTICOLI (no weight, no customs code)
    double peso = 0;          // net weight of one unit, kg
    QString doganale{};       // customs code (the article's group)
    int pacco = 0;
};

struct Documento_packing
{
    int numero = 0;
    QString data{};                    // "dd.mm.yyyy"
    QStringList cliente{};             // the lines under "Spett.le": the name (and the two extra lines) bold
    int righe_grassetto = 1;           // how many of the first cliente lines are bold
    std::vector<Riga_packing> righe{}; // by parcel, then article
    std::array<double, 7> larghezze{15, 50, 12, 12, 13, 18, 18};
};

// The workbook saved as file (".xls" the old format, else .xlsx), whole or
// not at all; false with an Italian message. passo (line, lines) is called
// before each line; false abandons with no file and an empty errore.
bool Scrivi_packing_list(const Impostazioni_packing &imp, const Documento_packing &doc, const QString &file,
                         QString &errore, const std::function<bool(int, int)> &passo = {});

} // namespace vorn
