#pragma once
// A stock movement while it is entered, changed or deleted: the header
// values, the line buffer _MOVDET (every MOVDET field plus the display and
// bookkeeping fields, PUNTA and ELIMINATO), the running totals, and the one
// contract every save and deletion follows:
//
//   validate -> lock -> number -> post -> release
//
//   1. Validation checks the header and walks the buffer (line values
//      TIPOMOV, DATACOS, COSTONET, IMPORTONET; VAT and revenue summaries;
//      totals) and asks its questions before any lock is taken.
//   2. The save locks are taken in the global order of Blocchi_documento:
//      whole tables (MOVDET, a new movement's MOVMAG, FORNALT, a new
//      TOTFAT, CLIDEPAR, ARTLOT), then records (the header, TAB_MAG record
//      1, the TOTFAT record, the card records, every article and vehicle
//      record of the stored and the new lines).
//   3. Under the locks the facts another workstation may have changed are
//      read again: the TOTFAT status ("posted to accounting"), the counters
//      of TAB_MAG record 1 (movement and receipt numbers), the card.
//   4. Posting runs inside one Registrazione bracket: each stored line is
//      reversed from its stored values (MOVDET record PUNTA, the ...PRE
//      fields), then the new line is written and applied; the header, the
//      TOTFAT record and the card follow. A workstation that dies anywhere
//      in here leaves a journal that the next start undoes.
//   5. The locks are released; a failure at any step releases them too and
//      undoes what the bracket wrote.
// Deletion runs the reverse half of step 4 for every stored line.
//
// The routines show their messages through the message services (the
// texts are the movement form's) and return false; campo_errore names the
// control the form should focus.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;

struct Testata_movimento
{
    int numero = 0; // 0: assigned at the save
    QDate data;
    int causale = 0;
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    int dep_entra = 0, dep_esce = 0;
    int listino = 1;
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int n_document = 0;
    QDate data_doc;
    int numfat = 0;
    QDate datfat;
    int commessa = 0, codper = 0, n_lavoffic = 0;
    int ncard = 0;
    uint32_t record_carta = 0;
    uint32_t record_scheda = 0; // the job sheet (OFFICINA) a workshop causal unloads
    QString cfidelity, sco_n, tipopagcas;
    QDate sco_d;
};

struct Totali_movimento
{
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
    // Six VAT slots.
    QString iva[6];
    double imponibile[6] = {}, imposta[6] = {};
    // Revenue accounts: key MMCC+SSSS (4+4, right-aligned) and amount.
    QStringList conti;
    std::vector<double> ricavi;
};

// Causal data the movement needs (CAUSAMAG, code = record number).
struct Dati_causale_movimento
{
    int codice = 0;
    QString tipo, cli_for, officina;
    bool agg_tf = false, costo_ult = false, card = false, scontrino = false;
    int cs_contab = 0;
    bool valorizzata = false; // CAR_VALORE or SCA_VALORE set
};

// A line added by a program (demo, tests, imports): the code is looked up
// in ARTICOLI, MEZZI or ARTVAR by kind.
struct Nuova_riga_movimento
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva, telaio, lotto;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0;
    int colore = 0, taglia = 0;
    bool garanzia = false;
};

class Movimento_magazzino
{
public:
    Movimento_magazzino();
    ~Movimento_magazzino();
    Movimento_magazzino(const Movimento_magazzino &) = delete;
    Movimento_magazzino &operator=(const Movimento_magazzino &) = delete;

    // Opens the tables through the catalogue (all or nothing) and creates
    // the line buffer in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    bool Aperto() const;

    // A new movement: buffer emptied, header cleared, locks released.
    void Nuovo();

    Testata_movimento testata;
    Totali_movimento totali;
    Dati_causale_movimento causale;
    QString campo_errore; // control to focus after a refusal

    // Reads the causal into `causale`; false (with message) when it is
    // missing, deleted or of a kind the form does not enter.
    bool Applica_causale(int codice, bool messaggio = true);

    // The buffer and the tables (open while Aperto()).
    Tabella &Buffer();
    Tabella &Tabella_di(const QString &nome);

    // Appends a line to the buffer; false with a message when the code is
    // unknown.
    bool Aggiungi_riga(const Nuova_riga_movimento &riga);
    // Looks up the code of the current buffer line and fills its data
    // (RECART, description, unit, VAT, price by partner kind).
    bool Dati_articolo_riga(bool messaggio = true);
    // Recomputes the current buffer line's IMPORTO from its values.
    void Calcola_importo_riga();
    // Running totals: the current buffer line taken out ('-') or put back
    // ('+'); deleted lines count nothing.
    void Importo_dettaglio(char segno);
    // Totals and VAT/revenue summaries from every live buffer line.
    void Calcola_totali();

    bool Caricato() const { return m_record_testata != 0; }
    uint32_t Record_testata() const { return m_record_testata; }
    bool Contabilizzato() const { return m_contabilizzato; }
    // Loads a stored movement by number and date (6-digit key + yyyymmdd)
    // or by header record; false when not found (message when asked).
    bool Carica(int numero, const QDate &data, bool messaggio = true);
    bool Carica_record(uint32_t record);
    // Previous (-1) or next (+1) stored movement of a kind entered here.
    bool Scorri(int verso);
    // True when a movement with that number exists (any date); data gets its date.
    bool Numero_usato(int numero, QDate *data = nullptr);
    int Prossimo_numero();

    // F10: validation, locks, numbers, posting, release. False: nothing
    // posted (message shown unless the user gave up a lock).
    bool Salva();
    // F3 after the confirmation: reverses and deletes the loaded movement.
    bool Elimina();

    // Lines the last validation refused (for tests and the form).
    int Righe_vive();

    // Retail sales accept one article on several lines without asking
    // (option _CODICIUGUALI).
    bool codici_uguali = false;

    struct Impl;

private:
    // The checks of one buffer line at the save; false: refused (shown).
    bool Controlla_riga(uint32_t riga, bool vendita, const QString &sco_merce, bool &chiedi_prezzo,
                        bool &chiedi_ripetuti, QStringList &articoli_visti, QStringList &telai_visti);

    std::unique_ptr<Impl> d;
    uint32_t m_record_testata = 0;
    bool m_contabilizzato = false;
};

// Documents that need the accounting hand-over record TOTFAT.
bool Movimento_con_totfat(const Dati_causale_movimento &causale, int numero_documento, const QDate &data_documento);

// Fits value into the numeric field of t (width and decimals)? Otherwise
// errore names field and value.
bool Valore_nel_campo(const Tabella &t, const char *campo, double valore, QString &errore);

} // namespace vorn
