#pragma once
// The code-list print: a plain A4 list of a code table (title, company
// heading, page number and date, column headings, one line per record of
// the table in its current order from the first record), shown in the
// preview. Shared by the master-data windows' " Lista" and by the
// print-and-close forms of the service lists.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vorn {

class Tabella;

struct Colonna_stampa
{
    Colonna_stampa(QString titolo_, QString campo_, double larghezza_, QString formato_ = {}, bool vuoto_ = false,
                   QString espressione_ = {})
        : titolo(std::move(titolo_)), campo(std::move(campo_)), larghezza(larghezza_), formato(std::move(formato_)),
          vuoto_se_zero(vuoto_), espressione(std::move(espressione_))
    {
    }
    QString titolo;
    QString campo;
    double larghezza = 30; // mm
    QString formato;       // display format ("#0.00") or xBase picture
    bool vuoto_se_zero = false;
    QString espressione; // instead of campo: an xBase expression (fields as PP_STAMPA.NAME)
    double punti = 9;    // font size of the column's lines
    bool destra = false; // lines aligned right (heading too)
};

struct Richiesta_lista_codici
{
    QString titolo;
    QString sottotitolo;
    Tabella *tabella = nullptr;
    // Heading: the first record of DITTA (opened here when null).
    Tabella *ditta = nullptr;
    std::vector<Colonna_stampa> colonne;
    // Caption and value lines under the title (the box of one record).
    std::vector<std::pair<QString, QString>> riquadro;
    // Rows prepared by the caller, one text per column (a list whose records
    // span several lines): printed instead of the table when not empty.
    std::vector<QStringList> righe;
    double margine_alto = 6.35, margine_basso = 11.35, margine_sinistro = 3, margine_destro = 3;
    bool orizzontale = false; // A4 landscape
    // With righe: a fixed sheet instead of a list, the rows printed under the
    // headings as labels named after their column and row number
    // (etichette[n] "LBS_GEN_" -> "LBS_GEN_1" ...).
    QStringList etichette;
    QString nome_sottotitolo = QStringLiteral("LBS_LISTA2");
    // The data pipeline's name, as a template's fields name it.
    QString pipeline = QStringLiteral("PP_STAMPA");
};

// Prints on the report's device (the preview). The table is switched out of
// speed mode while the report reads it and left at its end. False with the
// reason when the report could not be produced.
bool Stampa_lista_codici(const Richiesta_lista_codici &richiesta, QString *errore);

// Margins from the program's settings (Margine_alto ... in millimetres).
void Margini_programma(Richiesta_lista_codici &richiesta);

} // namespace vorn
