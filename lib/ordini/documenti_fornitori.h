#pragma once
// What supplier orders and quotes share: the opening of their tables and
// line buffers (_ORDMOVF, _OFFFMOV), the item a line names, the loading of
// the stored lines, the header and line checks of a save, the numbering of
// a new document under the counter's lock, and the check, under the save and
// deletion locks, that the stored document is still the copy that was
// loaded.

#include "lib/documenti/righe_documento.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

namespace vorn {

class Archivi_documento;
class Registrazione;
class Table;
class Tabella;

// The work fields of a supplier line buffer after the line table's own
// (PUNTA and ELIMINATO follow).
inline constexpr std::initializer_list<Campo_lavoro> Campi_buffer_fornitore = {
    {"RECART", 'N', 6, 0},    {"SELEZIONA", 'N', 1, 0}, {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
    {"IMMAGINE", 'C', 30, 0}, {"RECARTPRE", 'N', 6, 0}, {"TIPOPRE", 'C', 1, 0},
};

enum class Tipo_documento_fornitore { Ordine, Preventivo };

// The archives of x and its line buffer (file: righe's fields, then the
// work fields above). False: shown (the caller closes what opened).
bool Apri_tabelle_fornitore(Archivi_documento &x, Tabella &righe, const QString &file);

// A buffer line the grid deleted or the user removed (ELIMINATO 1).
bool Riga_rimossa_fornitore(const Table &buffer);
// A record number held in a numeric field (0 when not above 0).
uint32_t Record_campo_fornitore(const Table &t, const char *campo);
// The current record's bytes (the stale-copy check).
QByteArray Immagine_record_fornitore(const Tabella &t);

// The item a line names: its record (0 for a special code, a blank or an
// unknown code) and, for a miscellaneous code, its TIPOCODICE and TIPOINP.
struct Voce_riga_fornitore
{
    uint32_t recart = 0;
    int tipocodice = 0, tipoinp = 0;
};
// tabella: ARTICOLI for "A", MEZZI for "M", ARTVAR for "V".
Voce_riga_fornitore Cerca_voce_riga_fornitore(Tabella &tabella, const QString &tipo, const QString &codice);
// The item of a quote line: sought for "A" (ARTICOLI) and "V" (ARTVAR)
// only.
Voce_riga_fornitore Voce_riga_preventivo(Tabella &articoli, Tabella &artvar, const QString &tipo,
                                         const QString &codice);

// The stored lines of document numero/data in righe appended to the buffer
// in key order, each with the item voce gives for its kind and code (upper
// case): RECART, TIPOCODICE, TIPOINP. memorizzate: each also as loaded for
// the save (PUNTA, RECARTPRE, TIPOPRE). riga: called on each appended line
// before its commit, righe on the stored line.
using Voce_riga = std::function<Voce_riga_fornitore(const QString &tipo, const QString &codice)>;
void Carica_righe_fornitore(Tabella &righe, Tabella &buffer, int numero, const QDate &data, const Voce_riga &voce,
                            bool memorizzate, const std::function<void()> &riga = {});

// The header checks of a save: date within the working year, supplier
// (fornitore_errato: the codes typed are not the supplier accepted),
// payment. False: shown, campo_errore names the control.
bool Controlli_testata_fornitore(Tipo_documento_fornitore tipo, const QDate &data, int mmcc, int ssss, int pagamento,
                                 QString &campo_errore, bool fornitore_errato = false);
// The checks of the live lines of the buffer, in record order, with the
// " Verifica " questions (zero price, article on two lines), a goods
// discount ("SM") only with its VAT code (iva_sconto_merce, "" when none),
// the VAT split of the lines (the document's exemption esenzione in place
// of a taxed code) within six codes of TAB_IVA, and at least one goods
// line. False: shown (or refused by a question), campo_errore names the
// grid.
bool Controlli_righe_fornitore(Tipo_documento_fornitore tipo, Tabella &buffer, const QString &iva_sconto_merce,
                               Tabella &tab_iva, const QString &esenzione, QString &campo_errore);
// The checks of a save in their order: the header's, the number typed on a
// new document (numero_nuovo, 0 for none; a first look, checked again under
// the locks), the lines'.
bool Controlli_documento_fornitore(Tipo_documento_fornitore tipo, const QDate &data, int mmcc, int ssss, int pagamento,
                                   int numero_nuovo, Tabella &tab_mag, Tabella &tab_iva, Tabella &testate,
                                   Tabella &buffer, const QString &esenzione, QString &campo_errore);

// The number of a new document (N_ORDFOR or N_OFFFOR): a typed one free on
// its date and not above the counter, else the counter + 1 skipping stored
// numbers. Run again under the TAB_MAG record lock. assegnato: taken off
// the counter. False: shown, campo_errore names the control.
bool Numero_documento_fornitore(Tipo_documento_fornitore tipo, Tabella &tab_mag, Tabella &testate, int &numero,
                                const QDate &data, bool &assegnato, QString &campo_errore);

// A new document's header appended inside the open bracket (record
// receives it), after its number is written to the counter when it came off
// it (assegnato). False: the counter could not be written.
bool Accoda_documento_fornitore(Tipo_documento_fornitore tipo, Registrazione &reg, Tabella &tab_mag, Tabella &testate,
                                int numero, const QDate &data, bool assegnato, uint32_t &record);

// The stored header and lines as loaded.
struct Copia_caricata_fornitore
{
    uint32_t record = 0; // the header, 0 for a new document
    QByteArray testata;
    std::map<uint32_t, QByteArray> righe;
    void Azzera() { *this = {}; }
    // The header (current in testate) and the document's stored lines.
    void Leggi(Tabella &testate, Tabella &righe_tabella, int numero, const QDate &data);
};
// Under the save or deletion locks: empty when the stored document is the
// loaded copy, else the refusal to show (deleted, or changed elsewhere).
QString Copia_cambiata_fornitore(Tipo_documento_fornitore tipo, Tabella &testate, Tabella &righe,
                                 const Copia_caricata_fornitore &copia, int numero, const QDate &data);
// The same check with its refusal shown: true when the copy still holds.
bool Copia_invariata_fornitore(Tipo_documento_fornitore tipo, Tabella &testate, Tabella &righe,
                               const Copia_caricata_fornitore &copia, int numero, const QDate &data);

} // namespace vorn
