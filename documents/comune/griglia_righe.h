#pragma once
// DocumentLineGrid: the line grid of the document forms, over the form's
// line buffer (a WorkGrid, so deleted lines stay visible, drawn marked,
// until the save).
//
//  - Every change of a line is bracketed: Togli takes the line out of the
//    running totals before the check, Rimetti puts it back after it (also
//    when the check refused it, so the totals never drift).
//  - Enter on an empty cell runs that cell's check itself: success moves
//    on as Enter would, failure keeps the cursor in the cell.
//  - Controlla may change the text; it writes nothing a refusal would
//    leave behind.
//  - With Tastiera_documento (the document forms): a new line starts on
//    the code cell (ARTICOLO, reached through DESC) when the warehouse
//    setting DISCOTRA is "S" (Inizio_righe), else on the kind cell (TIPO),
//    its kind what newRow writes; Enter on an article line runs code -> quantity -> price ->
//    next line (an empty VAT code before the quantity stops it there
//    first), other kinds and other columns follow nextColumn; Insert
//    appends a line and the free room under the lines says so.

#include "platform/ui/widgets_fwd.h"
#include "platform/ui/work_grid.h"

#include <QStringList>

#include <functional>

namespace vorn {

class Tabella;

class DocumentLineGrid : public ui::WorkGrid
{
public:
    explicit DocumentLineGrid(QWidget *parent = nullptr, const QString &name = {});

    std::function<void(uint32_t recno)> Togli;   // out of the running totals
    std::function<void(uint32_t recno)> Rimetti; // back into them
    // The check of a cell; true accepts (text may be changed).
    std::function<bool(uint32_t recno, const QString &campo, QString &testo)> Controlla;
    // After an accepted value is written (line amount recomputed ...).
    std::function<void(uint32_t recno, const QString &campo)> Dopo_scrittura;
    // Which empty cells Enter turns into their check (unset: every one);
    // the others take Enter's plain move.
    std::function<bool(uint32_t recno, const QString &campo)> Controllo_su_invio;

    // The price field of an article line (unset: PREZZO).
    std::function<QString(uint32_t recno)> Campo_prezzo;

    // The document forms' keyboard way: new lines on the code cell (through
    // DESC), Enter's short way over article lines, Insert appends a line
    // and the room under the lines says so.
    void Tastiera_documento();
    // DISCOTRA of the warehouse settings (mag on its first record; none
    // when at its end): "S", any case, starts new lines on the code.
    void Inizio_righe(const Tabella &mag);
    bool Righe_dal_codice = false;

    // The cell at rest: runs its check on its current (empty) text.
    bool Controlla_cella_vuota();
    // Rows a cell's check added or filled: shown once the check is done,
    // the cursor where it was.
    void Righe_aggiunte_dopo_controllo();

    // Where Enter goes from column of an article line with its code: the
    // model column, the first visible one for the line's end, or
    // kNessuna_colonna when the line is not one (the form's own table).
    static constexpr int kNessuna_colonna = -2;
    int Colonna_articolo(uint32_t recno, int colonna);
    // The model column over a field (-1 none).
    int Colonna_campo(const QString &campo) const;

    // A click on the codes' band: the kind of code an article is searched
    // by (1 code, 2 supplier's code, 3 EAN, 4 all; 0 when the box is
    // closed), the column colonna captioned after it (didascalie: code,
    // supplier's code, EAN).
    int Scegli_codice_ricerca(const QString &colonna, const QStringList &didascalie);
    // The kind of code of the warehouse settings (CAR_CODI; outside 1..4 it
    // counts as 1), the colonna column captioned after it.
    int Codice_ricerca_iniziale(int car_codi, const QString &colonna, const QStringList &didascalie);

    // A code chosen in a list into the editor of the colonna cell of the
    // current line (a line appended when there is none), for the user to
    // confirm with Enter; nothing when that cell may not be typed.
    // via: a column the cursor passes first (its own focus rules run).
    void Codice_in_cella(const QString &colonna, const QString &codice, const QString &via = {});

    // A column over campo, named after the grid: 'C' upper case, 'N' right
    // aligned.
    ui::GridColumn Colonna(const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) const;
    // Colonna on band banda.
    ui::GridColumn Colonna_banda(const char *campo, const char *titolo, int larghezza, int banda, char tipo = 'C',
                                 int dec = 0) const;
    // A numeric column over campo on band banda that only the rules read:
    // hidden, read only, not offered to the column chooser.
    ui::GridColumn Colonna_nascosta(const char *campo, int banda) const;
    // The same column of any grid named griglia ('N' right aligned), with no
    // case rule.
    static ui::GridColumn Colonna_di(const QString &griglia, const char *campo, const char *titolo, int larghezza,
                                     char tipo = 'C', int dec = 0);

    int enterColumn(uint32_t recno, int column) override;

    // Only the focused cell painted in c while the grid has the focus (and
    // the selection in the same colour).
    void Colore_cella_corrente(const QColor &c);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Didascalia_codice_ricerca(const QString &colonna, const QStringList &didascalie, int modo);

    bool m_in_controllo = false;
    bool m_percorso_articolo = false;
};

// Which empty cells of a document line (the buffer t on it) Enter turns into
// their lookup: the kind, the comment or description of a line without code
// or of a special line, the frame of a vehicle, the VAT code of a customer
// line, the sub-account of a revenue group; the others take Enter's move.
bool Ricerca_su_invio_riga(const Table &t, const QString &campo, bool cliente);

// Captions of an article code column by the kind of code: code, supplier's
// code, EAN.
QStringList Didascalie_codice_articolo();

// The VAT codes a sales document's line may take: the xBase filter of the
// lookups and its SQL form.
extern const QString kIvaVenditeCliente;
extern const QString kIvaVenditeClienteSql;

// The VAT code typed on a sales line of kind tipo: a sales code found as
// typed, else chosen in its list; a disagreement on split payment with the
// customer told; the used-goods margin codes kept off articles and
// miscellaneous codes, and on vehicles by the causal (usato) or by the
// document (margine_vietato: the sale code refused). False when refused
// (said); else valore is the code.
struct Iva_riga_vendita
{
    Tabella &tab_iva, &tab_mag;
    QString tipo;
    bool split_cliente = false, usato = false, margine_vietato = false;
    bool margine = true; // the used-goods margin rules (quotes have none)
};
bool Controlla_iva_riga_vendita(const Iva_riga_vendita &r, QString &valore);

// Background of a line of a document's grid that is not marked deleted:
// selected, delivering an order or a job sheet, a charge; invalid: the
// grid's own.
QColor Colore_riga_documento(const std::function<QVariant(const QString &campo)> &valore);

} // namespace vorn
