#pragma once
// The agents' web orders: the web order files WEBORD (lines), WEBNOT
// (notes) and WEBCLI (the agents' new customers) that the order-taking
// application writes into the folder named by AREAORDINIAGENTI.ini, their
// housekeeping and verification into the work list _WEBSEL, and the import
// of the selected orders as customer orders.
//
// Invariants:
//   1. The web files come from outside and are trusted by shape only: the
//      folder is the configuration's, the file names are fixed, the fields
//      are read by name and only when present, texts are cut to the
//      widths of the tables they go into.
//   2. The web files are opened exclusively for the whole verification and
//      import: one workstation at a time works on them (a second is told
//      the files cannot be opened, and changes nothing).
//   3. Every order goes through the customer order's own writer
//      (Ordine_cliente::Salva: checks, locks, number from N_ORDCLI, one
//      posting bracket with the commitments), always priced from the
//      firm's list and conditions; a new customer is made once per VAT
//      number (looked for again before it is made) in a bracket of its own.
//   4. Under the exclusive hold, each order is looked for again in ORDCLI by
//      its customer reference before it is written: an order saved before a
//      crash is marked "Ordine già presente in Vorn" and never written twice.
//
//   5. In the spreadsheet and CSV modes (EXCEL 1 and 2) the chosen file is
//      read whole, bounded in size and rows, and every row converted before
//      anything is written: a malformed file is refused with its row named
//      and WEBORD/WEBCLI stay as they were. The file then becomes WEBORD
//      (and WEBCLI) and follows the same verification and import.

#include <QDate>
#include <QString>

#include <QHash>

#include <functional>
#include <memory>

namespace vorn {

class Osservatore_pacchetto;
class Tabella;

struct Impostazioni_web_agenti
{
    QString area; // "AREA WEBDBF", trimmed
    int excel = 0;
    int riga = 1;                // first row holding data
    QHash<QString, int> colonne; // "COL_CODICE" -> column (1 = A); missing = 0

    int colonna(const char *chiave) const { return colonne.value(QString::fromLatin1(chiave), 0); }
};
// AREAORDINIAGENTI.ini in the year folder; defaults when missing.
Impostazioni_web_agenti Leggi_impostazioni_web_agenti();

// Largest spreadsheet or CSV file and number of rows taken: beyond them the
// file is refused before it is read into memory.
constexpr qint64 kMassimo_file_foglio = 32 * 1024 * 1024;
constexpr int kMassimo_righe_foglio = 100000;

// The spreadsheet or CSV file asked for and rewritten into WEBORD (and
// WEBCLI in mode 2); false after its message (configuration, no file, a
// file that cannot be read, an empty sheet, a malformed row, abandon).
bool Importa_foglio_ordini(const Impostazioni_web_agenti &imp, Tabella &webord, Tabella *webcli, Tabella &articoli,
                           Osservatore_pacchetto &oss);

struct Scelte_ordini_web
{
    QString data_testo; // "DATA ORDINI" as typed; the blank mask for none
    int causale = 0;    // CAUSAMAG record of kind "O"
    QString sigla;      // SIGLA_ORD of the orders
    int listino = 0;    // 0 the customer's, 1..30
    int pagamento = 0;  // CONDPAG record for new customers, 0 none
    bool escludi_importati = false;
    // The codes as typed in the form; -1: as chosen.
    int causale_digitata = -1, pagamento_digitato = -1;
};

struct Esito_ordini_web
{
    int selezionati = 0, importati = 0;
    bool chiudi = false; // the warehouse settings could not be opened: the form closes
};

class Ordini_web
{
public:
    explicit Ordini_web(const Impostazioni_web_agenti &imp);
    ~Ordini_web();
    Ordini_web(const Ordini_web &) = delete;
    Ordini_web &operator=(const Ordini_web &) = delete;

    // The master tables and a new _WEBSEL in the workstation's folder.
    bool Apri();
    // The web files closed, _WEBSEL emptied.
    void Azzera();
    // The checks, the housekeeping and the list; false after a message.
    bool Verifica(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore = nullptr);
    // The selected rows imported (question, messages); the list updated.
    // stampa: the import report, when some order was imported, before the
    // closing message.
    Esito_ordini_web Importa(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore = nullptr,
                             const std::function<void()> &stampa = {});
    // A row's selection inverted, or the reason it cannot be (shown).
    void Seleziona(uint32_t riga);
    // Del on a row: dropped (after the question) or restored.
    void Escludi(uint32_t riga);

    Tabella &Selezione(); // _WEBSEL
    Tabella &Righe();     // WEBORD while open

    // After a refused Verifica: the field to correct ("ME_DATAORD",
    // "AE_CODCAUSA", "AE_PAGAMENTO", "ED_SIGLA"), empty for none.
    QString campo_errore;
    // After a refused Verifica: the run was ended past the checks (files,
    // housekeeping, scan): the form is cleared.
    bool da_azzerare = false;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn
