#pragma once
// Order lines taken into a document (F5 " Ordini" of the stock movement and
// of the transport document): the open order's lines are copied into a
// pick-up buffer of Area_comune_2 (_ORDMAG, _ORDBOL), where the user
// selects rows and quantities and marks residuals for elimination; the
// selected rows then become document lines carrying their order references
// (ORDINE, SIGLAORD, DATAORD, DETTAGLIO, RECOCF, QTAPRE), which the posting
// uses to deliver the order lines (ordini_movimento.h).
//
// Buffer: NUMERO N6, SIGLA C3, DATA D, ARTICOLO C20, DESC C90, UM C2,
// IVA C4, QTAORD N13.3, PREZZO N15.4, SCONTO1 N5.2, SCONTO2 N5.2, PROVV N5.2,
// QTACONS N13.3, DETTAGLIO N4, SCONTOLIST N5.2, COLORE N2, TAGLIA N2,
// IMPORTO N15.2, RECART N6, RECTEL N6, TELAIO C20, TIPO C1, PUNTA N6,
// SELEZIONE L, QTA N13.3, PUNORD N6, TIPOCODICE N1, TIPOINP N1, GRUPPO C10,
// NOTE C20, NLOTTO C10, ELIMINATO N1. Row 1 of a filled buffer is the
// heading row ("Ordine N. ..."); then the order lines in line order.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QDate;

namespace vorn {

class Documento_fattura;
class Documento_trasporto;
class Movimento_magazzino;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;

// The causal of the document that takes the lines.
struct Causale_prelievo
{
    QString segno, tipi, tipo, cli_for;
    bool usato = false;
};

// The document the rows are taken into: its line buffer and tables, and the
// line routines of its form.
class Documento_prelievo_ordini
{
public:
    virtual ~Documento_prelievo_ordini() = default;
    virtual Tabella &Buffer() = 0;
    virtual Tabella &Tabella_di(const QString &nome) = 0;
    virtual bool Dati_articolo_riga(bool messaggio) = 0;
    virtual void Calcola_importo_riga() = 0;
    virtual void Importo_dettaglio(char segno) = 0;
    virtual Causale_prelievo Causale() = 0;
    // A supplier transport document proposes the received quantity
    // (QTACONS) instead of the residual.
    virtual bool Proposta_ricevuta() { return false; }
    // The VAT code of a taken line, from the order's once the used-goods
    // codes of an article or miscellaneous line are cleared.
    virtual QString Iva_riga(const QString &iva) = 0;
    // The document's own fields of the line just taken (the buffer on the
    // line, the pick-up buffer on its row).
    virtual void Completa_riga(Tabella &ordini, const QString &tipo, double importo, const QString &iva)
    {
        (void)ordini, (void)tipo, (void)importo, (void)iva;
    }
    // ".2" goods lines are taken too.
    virtual bool Righe_merce() const { return false; }
    // A quote's article line whose quantity the availability check refuses
    // comes in with quantity 0, and "Seleziona tutti" leaves such a row out
    // (false: it keeps its quantity and is selected, the warning shown).
    virtual bool Azzera_non_disponibile() const { return true; }
    // The stock movement's rows: only an unload checks stock and frames
    // for the proposed selection, and the unit "IM" is taken as blank.
    virtual bool Regole_movimento() const { return false; }
};

std::unique_ptr<Documento_prelievo_ordini> Prelievo_movimento(Movimento_magazzino &m);
// The transport document: VAT codes chosen for the customer (split
// payment, the customer's own code), packages and weight of article lines.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_ddt(Documento_trasporto &d, const Stato_prelievo &s);
// The invoice: VAT codes for the customer, packages, weight and eco
// contribution of article lines; an article line stays whatever its data
// lookup said.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_fattura(Documento_fattura &f, const Stato_prelievo &s);
// The chosen rows of _LAVDET (board, clipboard, terminal) as lines of the
// transport document, with the same VAT codes, packages and weight, and the
// charge lines' accounts. The number of lines added.
int Importa_lavagna_ddt(Documento_trasporto &d, const Stato_prelievo &s);

// Creates the pick-up buffer (file nome + ".DBF" in Area_comune_2, opened
// exclusively) with its index nome + ".NTX" on "TIPO+ARTICOLO", left in
// natural order. The documents' buffer ends GRUPPO, ELIMINATO, NLOTTO; the
// movement's (con_note) carries the line's NOTE too: GRUPPO, NOTE, NLOTTO,
// ELIMINATO.
bool Crea_buffer_ordini(Tabella &buffer, const QString &nome, bool con_note = false);

struct Esito_riempimento
{
    double residuo = 0;        // amount of the residuals (page footer)
    int dettaglio_massimo = 0; // highest order line number met
    int righe = 0;             // order lines that entered
};

// Empties the buffer and fills it from the order whose header record is
// given. The causal's stock sign and allowed kinds decide which rows start
// selectable.
Esito_riempimento Riempi_buffer_ordine(Documento_prelievo_ordini &d, Tabelle_ordine &t, Tabella &ordini,
                                       uint32_t record_testata, const Stato_prelievo &s);
Esito_riempimento Riempi_buffer_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &ordini,
                                       uint32_t record_testata, const Stato_prelievo &s);

// Turns the selected rows into document lines and appends the order to the
// list of taken orders. dettaglio_massimo: vehicle lines without a frame
// number number their new order lines from it. The number of lines written.
int Preleva_righe_ordine(Documento_prelievo_ordini &d, Tabella &ordini, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine);
int Preleva_righe_ordine(Movimento_magazzino &m, Tabella &ordini, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine);

// Ctrl+O on the current buffer line: after the question, every line of its
// order (ORDINE and DATAORD) leaves the running totals and is marked
// eliminated (elimina: deleted), so that the save reverses the stored ones;
// the order leaves ordini_presi and, on a new document (caricato false), the
// lock on its header. False when the line has no order or the answer is No.
bool Togli_righe_ordine(Documento_prelievo_ordini &d, QString &ordini_presi, bool caricato, bool elimina);

// The frame of Ctrl+O on the buffer's current line: after the question on
// its order (ORDINE and DATAORD), togli(i) for every live line of that
// order (the buffer on record i); then every entry of the order leaves
// ordini_presi, lascia called with the header record it named, and the
// buffer goes back to its top. False when the line has no order or the
// answer is No.
bool Togli_ordine_buffer(Tabella &b, QString &ordini_presi, const std::function<void(uint32_t i)> &togli,
                         const std::function<void(uint32_t testata)> &lascia);

// What the buffer holds for F9: rows to take (selected, not the heading,
// not a description) and rows whose residual is marked for elimination.
struct Contenuto_prelievo
{
    bool da_prendere = false, da_eliminare = false;
};
Contenuto_prelievo Esamina_buffer_ordini(Tabella &ordini);

// The order has down payments (ORDACCC, number and date); false when the
// table cannot be opened.
bool Ordine_con_acconti(int numero, const QDate &data);

// Del on a row: marks or unmarks its residual for elimination. Nothing
// (false, no message) for the heading, an order with down payments, a row
// with nothing ordered or a vehicle row; a selected row taking its whole
// residual is refused with its message.
bool Segna_residuo_ordine(Tabella &ordini, uint32_t riga, bool con_acconti);

// F8: 0 natural order, 1 by kind and code, 2 by kind and description (the
// index file nome + ".NTX" of Area_comune_2 rebuilt); natural order when
// the index cannot be built.
void Ordina_buffer_ordini(Tabella &ordini, const QString &nome, int ordinamento);

// The residuals marked in the buffer leave the order (Elimina_residui_ordini
// with the document side's tables). esenzione: the document's VAT
// exemption (customer orders).
bool Elimina_residui_buffer(Documento_prelievo_ordini &d, Tabelle_ordine &t, Tabella &ordini, const QString &esenzione);

} // namespace vorn
