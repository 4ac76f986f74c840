#pragma once
// " Articoli in ordine": the residuals of every open order of the
// document's party, article by article, in a work table of Area_comune_2
// (component _ARTXORD), where the user types the quantity to deliver on
// each order line; the chosen quantities then become document lines, each
// order after its heading line. The stock movement, the transport document
// and the invoice share it through their Documento_prelievo_ordini.
//
// Work table (file given by the caller: _ARTXOR2 movement, _ARTXORD
// transport document, _ARTXOR1 invoice): CODICE C20, DESCART C92,
// NUMERO N6, DATA D, PUNTA N6, GIACENZA, IMPEGNATO, ORDINATO, IMPE_PROD,
// QD1..QD7, QTAORD, RESIDUO, GIADEP N13.3, PUNTAART N6, PUNTAORD N6,
// TIPO C1, TIPOCODICE N1, TIPOINP N1, NLOTTO C10; index (same name, .NTX)
// on CODICE+DTOS(DATA)+STR(NUMERO,6). Rows in the order of the query (date,
// number, code) by record number.

#include <QString>

#include <functional>

namespace vorn {

class Documento_prelievo_ordini;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;

// Where the list comes from: the party, the orders already in the
// document (entries of the taken-orders list), the deposits table (null
// when the document has none) and the work table's file name.
struct Parametri_articoli_in_ordine
{
    int mmcc = 0, ssss = 0;
    QString ordini_presi{};
    Tabella *depositi = nullptr;
    QString file = QStringLiteral("_ARTXORD");
    // Progress: the query's row count, then each row; a true answer from
    // passo (Esc and Yes) stops the list where it is.
    std::function<void(int)> avvio{};
    std::function<bool()> passo{};
    // The caller's list of the orders held, cleared first and kept up to
    // date while the rows come ("nnnnnn|" each).
    QString &bloccati;
    int righe = 0; // filled here
};

// Builds the work table (opened exclusively on artxor) from the order
// lines with a residual of the party's orders not yet in the document; the
// party is bound to the statement. Each order listed is locked (Rlock on
// t.testate, no wait) and joins bloccati; an order held elsewhere is left
// out with a message. False when the work table cannot be made; an SQL
// failure shows its message and ends as a list without rows. The number of
// rows in righe (0 once stopped by passo).
bool Elenca_articoli_in_ordine(Documento_prelievo_ordini &d, Tabelle_ordine &t, Tabella &artxor,
                               const Stato_prelievo &s, Parametri_articoli_in_ordine &o);

// F9: rows with a quantity become document lines; the orders used join
// ordini_presi and stay locked, the others are released. passo runs once
// per row of the list (progress). The number of lines written.
int Preleva_articoli_in_ordine(Documento_prelievo_ordini &d, Tabelle_ordine &t, Tabella &artxor, QString &ordini_presi,
                               QString &bloccati, bool lotto_da_ordine, const std::function<void()> &passo = {});

// Releases the orders still locked by the selection (abandoning).
void Rilascia_ordini_bloccati(Tabelle_ordine &t, QString &bloccati);

} // namespace vorn
