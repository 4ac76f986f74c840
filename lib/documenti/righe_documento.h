#pragma once
// What every document posting does with its lines, written once: the key and
// text forms of a date, the re-read after a commit in write mode 1, the
// causal's fields read defensively, the line buffer of a form (the line
// table's fields, the form's work fields, PUNTA and ELIMINATO), a line's item
// data from its code, the stored line a buffer line replaces, the stock
// effects of one article or vehicle line (progressives, deposits, colour and
// size, consignment stock at the customer, the lot), and a posted header's
// record and totals.

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

class Copia_riga_documento;
class FieldRef;
class Registrazione;
class Riga_progressivi;
class Table;
class Tabella;
struct Movimento_riga;
struct Nuova_tabella_lavoro;

// Running totals of the lines (kept by the forms' Importo_dettaglio).
struct Progressivi_righe
{
    double merce = 0, spese = 0, punti = 0, quantita = 0, metri_cubi = 0, peso_colli = 0, provvigionabile = 0,
           provvigioni = 0;
};
// What one line of the buffer adds to them: a the amount to write, n the
// net goods amount, t the typed (charge) amount, q the quantity, b the
// commission base, c the commission, l the list-price amount, p the points,
// mc and pc the volume and weight of the packages (article lines, when
// accompagnatoria). Fields the buffer lacks count as 0.
struct Contributo_riga
{
    double a = 0, n = 0, t = 0, q = 0, b = 0, c = 0, l = 0, p = 0, mc = 0, pc = 0;
};
Contributo_riga Contributo_riga_documento(const Table &riga, bool accompagnatoria);
// '+' adds k to p, '-' takes it away; money rounded to the cent, points to 4.
void Applica_contributo(Progressivi_righe &p, char segno, const Contributo_riga &k);
// The agent's commission of the lines: their commissions, else the header
// commission % of the commissionable amount, both less the header and
// payment discounts in cascade; 0 without an agent.
double Provvigione_progressivi(const Progressivi_righe &p, int agente, double sconto1, double sconto2,
                               double sconto_pagamento, double provvigione_agente);

QString Data_chiave(const QDate &data); // "yyyymmdd", eight blanks when empty
// The eight digits "yyyymmdd" of a valid date (year 1 to 9999) into cifre;
// false, cifre untouched, for any other date.
bool Cifre_data(const QDate &data, char cifre[8]);
// Appends the shortest text that reads back as x, as std::to_chars writes
// it; short decimals without the general conversion.
void Aggiungi_numero_breve(std::string &out, double x);
// A document's key by number and date: the number in six places, the date.
QString Chiave_numero_data(int numero, const QDate &data);
QString Data_testo(const QDate &data); // "dd.mm.yyyy", "" when empty
void Rileggi_dopo_commit(Tabella &tabella);
// The buffer on row riga; false when it is past the end, deleted or struck
// out (ELIMINATO).
bool Riga_buffer_attiva(Tabella &buffer, uint32_t riga);
// What is wrong with the number typed for a new document (nome: "Reso",
// "Movimento"...): already stored, or past the counter's last; "" when
// nothing.
QString Errore_numero_digitato(bool presente, int numero, int ultimo, const QString &nome);
// The typed fields of a line appended to a buffer.
struct Campi_riga_digitata
{
    QString tipo, codice, desc, um, iva;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0, importo = 0;
};
// Them in the current record of the buffer b (TIPO, ARTICOLO, DESC, UM,
// IVA, PREZZO, SCONTO1, SCONTO2, SCONTOLIST, IMPORTO), not committed.
void Scrivi_riga_digitata(Tabella &b, const Campi_riga_digitata &c);
QString Campo_maiuscolo(const Table &tabella, const char *campo); // trimmed, "" when the field is missing
// A descriptive line (".3", kind "V") holding testo appended to righe and
// committed; tied to the order line orddet where the table has ORDDET.
void Accoda_riga_descrittiva(Table &righe, const QString &testo, const QString &orddet = {});
// SCADUTO of TAB_MAG (overdue and credit checks), upper case, when it is
// contained in the letters the document admits ("SMTXF" invoices): one
// letter or a run of them ("MT"); any other text, "".
QString Modo_scaduto(const Table &tab_mag, const QString &ammessi);
// A causal's SELARTICO as the documents read it: a part of "AME" ("A", "M",
// "E", "AM", "ME", "AME"), any other value, blank included, "A".
QString Selezione_articoli_causale(const QString &selartico);
int Campo_intero(const Table &tabella, const char *campo); // 0 when the field is missing
// A field that older structures lack (one the data upgrade adds): read as 0
// or "" when the table has no such field, and a write to it skipped.
double Campo_numero_facoltativo(const Table &tabella, const FieldRef &campo);
void Scrivi_campo_facoltativo(Table &tabella, const FieldRef &campo, double valore);
QString Campo_testo_facoltativo(const Table &tabella, const FieldRef &campo);
void Scrivi_campo_facoltativo(Table &tabella, const FieldRef &campo, const QString &valore);
QDate Campo_data_facoltativo(const Table &tabella, const FieldRef &campo);
void Scrivi_campo_facoltativo(Table &tabella, const FieldRef &campo, const QDate &valore);
int Deposito_valido(int deposito); // 1..32, else 0
// Pick-list items of the colours ("DESCOL") or sizes ("DESTAG") of the
// first TAB_DEP record: "n name" for n = 0..32.
QStringList Voci_colori_taglie(Table &tab_dep, const char *prefisso);

// The kind and code of the buffer's current line (trimmed, upper case) and
// the record of its item, looked up by cerca(kind, code): a special code
// makes it a sundry line with no article, committed (speciale, record 0); a
// code not found has record 0 after "ATTENZIONE ! Codice inesistente : "
// (shown when asked).
struct Codice_buffer
{
    QString tipo{}, codice{};
    bool speciale = false;
    uint32_t record = 0;
};
Codice_buffer Codice_riga_buffer(Tabella &buffer,
                                 const std::function<uint32_t(const QString &, const QString &)> &cerca,
                                 bool messaggio);
// The same over a document's tables: its buffer and cercaCodice.
template <class Archivi> Codice_buffer Codice_riga_buffer(Archivi &x, bool messaggio)
{
    return Codice_riga_buffer(
        x.buffer, [&x](const QString &tipo, const QString &codice) { return x.cercaCodice(tipo, codice); }, messaggio);
}
// The price and discounts a line is added with: each written when given,
// all three when the price is given whole (the list discount cleared then).
void Scrivi_prezzo_dato(Tabella &buffer, double prezzo, double sconto1, double sconto2, bool prezzo_dato);

// The table of the list with that name (case-insensitive); null for none.
Tabella *Tabella_per_nome(const std::vector<Tabella *> &tabelle, const QString &nome);

// The buffer's current line written into the lines table inside the open
// bracket: over the stored record punta when riscrivi, else appended; the
// buffer's PUNTA gets the record written, which is returned. An appended
// line is copied by piano (a plan for a blank record), made here when not
// given: a caller writing many lines makes it once.
uint32_t Scrivi_riga_documento(Registrazione &reg, Tabella &righe, Tabella &buffer, uint32_t punta, bool riscrivi,
                               const Copia_riga_documento *piano = nullptr);
// A new header appended inside the open bracket with its number and date;
// the record written.
uint32_t Accoda_testata_documento(Registrazione &reg, Tabella &testate, int numero, const QDate &data);
// A record of a document table deleted inside the open bracket.
void Elimina_record_documento(Registrazione &reg, Tabella &tabella, uint32_t record);
// The stored records of a document (propri) that none of its rows names any
// more (each row holds its record in .record), deleted inside the bracket.
template <class Riga>
void Elimina_record_tolti(Registrazione &reg, Tabella &tabella, const std::vector<uint32_t> &propri,
                          const std::vector<Riga> &righe)
{
    for (const uint32_t r : propri)
        if (std::none_of(righe.begin(), righe.end(), [r](const Riga &x) { return x.record == r; }))
            Elimina_record_documento(reg, tabella, r);
}

// A work field of a line buffer.
struct Campo_lavoro
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};
// A work table of Area_comune_2 with the fields listed one by one, and
// more fields added to one.
Nuova_tabella_lavoro Tabella_lavoro_campi(const QString &file, std::initializer_list<Campo_lavoro> campi);
void Aggiungi_campi_lavoro(Nuova_tabella_lavoro &n, std::initializer_list<Campo_lavoro> campi);
// Creates (in Area_comune_2) and opens exclusively the buffer file of the
// line table with the work fields after its own. False: shown.
bool Apri_buffer_righe(const Table &righe, Tabella &buffer, const QString &file,
                       std::initializer_list<Campo_lavoro> campi);
// The same with the work fields of two lists, comuni's first.
bool Apri_buffer_righe(const Table &righe, Tabella &buffer, const QString &file,
                       std::initializer_list<Campo_lavoro> comuni, std::initializer_list<Campo_lavoro> propri);
// The same with PUNTA and ELIMINATO right after campi and coda after them.
bool Apri_buffer_righe_coda(const Table &righe, Tabella &buffer, const QString &file,
                            std::initializer_list<Campo_lavoro> campi, std::initializer_list<Campo_lavoro> coda);
// Creates (in Area_comune_2) and opens exclusively a work table of just
// these fields; a name without extension gets ".DBF" (here and for the
// buffers above). False: shown.
bool Apri_tabella_lavoro(Tabella &tabella, const QString &file, std::initializer_list<Campo_lavoro> campi);
// The same with the fields of coda after those of campi.
bool Apri_tabella_lavoro(Tabella &tabella, const QString &file, std::initializer_list<Campo_lavoro> campi,
                         std::initializer_list<Campo_lavoro> coda);

// The tables and switches the stock effects of a document's lines need.
struct Magazzino_documento
{
    Tabella &causali, &articoli, &mezzi, &mezzitel, &depositi, &clidepar, &artlot;
    int causale = 0;
    bool cliente = false; // consignment stock at the customer
    bool depositi_attivi = false, lotti = false;

    // Progressives of an article ("A") or vehicle model ("M") line; applica
    // off undoes them. con_la_riga: more fields of the item's row written in
    // the same commit (see Riga_magazzino). False only when a record lock
    // was given up.
    bool Progressivi(const Movimento_riga &r, std::function<void(Riga_progressivi &)> con_la_riga = {});
    // Consignment stock of the party and the lot of an article line.
    bool Accessori(const Movimento_riga &r);
    // The whole stock effect of a line: its progressives and, for an
    // article, Accessori.
    bool Riga(const Movimento_riga &r);
};

// The revenue account of a customer's special line: ".1" the transport
// charges' and ".5" the packing charges' of TAB_AGG (TA_MCSPEVA/TA_SSSPEVA,
// TA_MCSPALT/TA_SSSPALT), ".2" TAB_MAG's MMCC_VEN2/SSSS_VEN2; 0/0 otherwise.
// The tables are read on their first record.
std::pair<int, int> Conto_riga_speciale(Tabella &tab_agg, Tabella &tab_mag, const QString &speciale);

// Blanks the buffer's current line but its kept trailing twelve fields (the
// stored line's values, PUNTA, ELIMINATO).
void Azzera_riga_buffer(Tabella &b);

// The buffer's current line becomes the special line of codice (kind "V",
// revenue account conto); another code than the line's starts it anew.
void Scrivi_riga_speciale(Tabella &b, const QString &codice, std::pair<int, int> conto);

// The buffer's current line takes the item of its code from t (ARTICOLI,
// MEZZI or ARTVAR by tipo, on record): RECART, the code, description, unit
// and VAT code; a miscellaneous code ("V") also its kind of input and price.
void Dati_codice_riga(Tabella &buffer, const Table &t, const QString &tipo, uint32_t record);

// What a document gives each of its lines' stock postings: applied or
// undone, the deposits, the date (of the version applied) and the party.
struct Magazzino_testata
{
    bool applica = true;
    int deposito_entrata = 0, deposito_uscita = 0;
    QDate data{};
    int mmcc = 0, ssss = 0;
};
// The stock posting of the line record riga (a stored line or the buffer's
// current one) for the item tipo, record_articolo, record_telaio at valore:
// the code, quantity, colour, size, order flag and lot come from riga.
Movimento_riga Movimento_riga_record(const Table &riga, const Magazzino_testata &testata, const QString &tipo,
                                     uint32_t record_articolo, uint32_t record_telaio, double valore);

// What the buffer's current line says of the stored line it replaces: the
// record PUNTA (0: a new line), the kind and records it was loaded with
// (TIPOPRE, RECARTPRE, RECTELPRE, RECOCFPRE), and whether the line goes
// (deleted, or ELIMINATO 1).
struct Riga_precedente
{
    uint32_t punta = 0;
    QString tipo{};
    uint32_t record_articolo = 0, record_telaio = 0, riga_ordine = 0;
    bool cancellata = false;
};
Riga_precedente Riga_precedente_buffer(const Table &buffer);

// A document's header inside the open bracket: the stored record (its image
// journaled) when record is not 0, else one appended; true when appended,
// its key fields left to the caller.
bool Testata_da_scrivere(Registrazione &reg, Tabella &testate, uint32_t record);
// The seven totals of a document's header.
struct Totali_testata
{
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
};
// TMER, TSCO, TSPE, TNET, TIMP, TIVA and TGEN of the current header.
void Scrivi_totali_testata(Tabella &testata, const Totali_testata &t);

// The current line of a loaded document whose order (or order line) is
// gone: it keeps its goods and loses its order reference.
void Togli_ordine_riga(Tabella &b);

} // namespace vorn
