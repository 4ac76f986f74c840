#pragma once
// The rules of a customer order's line grid that need no widget: which cell
// opens on which kind of line, where Enter goes, the row colours and the
// display of the numeric cells, and the row panel's figures.

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vorn {

class Tabella;

// Column positions of DBG_ORD, counted over every column.
enum Colonna_ordine : int {
    COL_ORD_TIPO = 0,
    COL_ORD_ARTICOLO,
    COL_ORD_DESC,
    COL_ORD_TELAIO,
    COL_ORD_UM,
    COL_ORD_IVA,
    COL_ORD_QTAORD,
    COL_ORD_PREZZO,
    COL_ORD_IMPORTO,
    COL_ORD_QTACONS,
    COL_ORD_SCONTO1,
    COL_ORD_SCONTO2,
    COL_ORD_SCONTOLIST,
    COL_ORD_PROVV,
    COL_ORD_NOTE,
    COL_ORD_NLOTTO,
    COL_ORD_LOTTO,
    COL_ORD_ARRIVATO,
    COL_ORD_COLORE,
    COL_ORD_TAGLIA,
    COL_ORD_PUNTA // first hidden column
};

// What the rules read of a line.
struct Stato_riga_ordine
{
    bool eliminato = false;
    QString tipo, articolo, desc, telaio, iva;
    bool consegnata = false; // a stored line of a loaded order, delivered in part or whole
    double recart = 0;
    int tipocodice = 0, tipoinp = 0;
    bool novalori = false;        // the user may not change values
    bool prezzi_bloccati = false; // TAB_MAG.MODPREZZI "N"
};

bool Cella_riga_ordine_modificabile(const Stato_riga_ordine &s, int colonna);
// What the next-column rule reads of the buffer's current line: kind,
// article, VAT code and code kinds (the frame, which a quote's buffer has
// not, apart).
Stato_riga_ordine Stato_colonna_riga(Tabella &b);
// The column Enter goes to from colonna; 0 (TIPO) when the line is finished,
// colonna itself when the focus stays.
int Colonna_successiva_riga_ordine(const Stato_riga_ordine &s, int colonna);

// Display of a line cell; no value leaves the column's own.
std::optional<QString> Testo_cella_riga_ordine(const QString &campo, const QVariant &valore, const QString &um);
// Background of a row that is not marked deleted (invalid: the grid's).
QColor Colore_riga_ordine(const std::function<QVariant(const char *campo)> &valore, bool modifica_documento);

} // namespace vorn
