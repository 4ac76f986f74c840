#pragma once
// Collections of the plain collection form: the options of M_GESFAT.ini,
// the selection of the documents to collect or to take back over the
// current year and up to seven earlier years into the work table _FATINC,
// and the posting of the amounts chosen into FATTURE, FATEST and CLSTOFAT.
//
// Invariants of a posting:
//   1. The documents are compared with the work table before the question,
//      and again once every lock is held; the amounts written are computed
//      from the documents as read under the locks. A difference found under
//      the locks stops the posting with nothing written.
//   2. A reversal takes back what is stored: the counted amount is the
//      stored INCASSO whatever its side, so a reversal ends at 0 and never
//      turns an amount into its opposite.
//   3. Every write is inside one Registrazione bracket: a posting killed at
//      any write is undone whole at the next start.
//   4. Locks, in the one global order of Blocchi_documento: the FATTURE
//      records of the posted documents of every year, FATEST and FATMIN
//      whole; the turnover rows one at a time inside the bracket.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// Section ATTIVA of CONTROLLI/M_GESFAT.ini; a missing file or key is 0 or
// empty.
struct Opzioni_incassi
{
    int genqel = 0;
    bool fatest = false;
    int causaleinc = 0;
    QString tipoinc{};
    QString incpas{}; // as stored: the protected form
};
QString File_opzioni_incassi();
// Reads the options; an INCPAS found in clear is written back in protected
// form first, so the password never stays in clear on disk.
Opzioni_incassi Leggi_opzioni_incassi();
// True when digitata is the operation password kept in incpas.
bool Password_incassi_corrisponde(const QString &incpas, const QString &digitata);

enum class Tipo_incassi { Da_incassare = 0, Da_stornare = 1 };

// The tables of the form: the plain form's slot 0 is the current year
// through the catalogue, slots 1..7 the year Anno_lavoro - n by file; with
// the hand-over (passaggio) slot 1 is the current year and slots 2..10 the
// year Anno_lavoro - n + 1, each read only when its DITTA period meets the
// selection's.
class Archivi_incassi
{
public:
    explicit Archivi_incassi(bool passaggio = false);
    ~Archivi_incassi();
    Archivi_incassi(const Archivi_incassi &) = delete;
    Archivi_incassi &operator=(const Archivi_incassi &) = delete;

    // Opens the tables of slot 0 shared; false shown.
    bool Apri();
    void Chiudi();
    // Opens the earlier years' tables; a year whose files are missing or do
    // not open is left out: told once by the plain form, named in
    // Anni_non_controllati with the hand-over.
    void Apri_anni_precedenti(const QDate &dal = {}, const QDate &al = {}, Avanzamento *avanzamento = nullptr);
    void Chiudi_anni_precedenti();
    const QStringList &Anni_non_controllati() const;
    bool Passaggio() const;
    int Slot_corrente() const;
    int Ultimo_slot() const;
    bool Slot_aperto(int slot) const;
    int Anno_slot(int slot) const;

    Tabella &Fatture(int slot);
    Tabella &Clienti(int slot);
    Tabella &Agenti(int slot);
    Tabella &Clstofat(int slot);
    Tabella &Causamag(int slot);
    Tabella &Condpag();
    Tabella &Fatest();
    Tabella &Fatmin();
    Tabella &Ditta();
    Tabella &Tab_tpa();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Creates (in Area_comune_2) and opens the work table _FATINC with its two
// index orders (1 date and number, 2 name, date and number); with the
// hand-over _FATICO, its names 90 wide, and order 3 number and date.
// False: shown.
bool Apri_lavoro_incassi(Tabella &lavoro, bool passaggio = false);
// Creates and opens the hand-over's detail table _FATRCO (Area_comune_2):
// the FATMIN rows of the selected documents, order 1 on number, date and
// causal. False: shown.
bool Apri_dettaglio_incassi(Tabella &dettaglio);

struct Criteri_incassi
{
    QDate dal{}, al{}; // null: no bound
    int numero_da = 0, numero_a = 0;
    QString sigla{};
    int mmcc = 0, ssss = 0;
    Tipo_incassi tipo = Tipo_incassi::Da_incassare;
    bool fatest = false; // PUNTAEST from the balance register
    int operazione = 0;  // hand-over reversal: the operation taken back
};

struct Totali_incassi
{
    int righe = 0;
    double tgen = 0, incasso = 0, acconto = 0, tgiainc = 0, saldo = 0, importo = 0;
};

// "ATTENZIONE ! Selezione date errata." and the like; empty when the
// criteria are acceptable. campo names the failing field.
QString Controllo_criteri_incassi(const Criteri_incassi &c, QString &campo);

// The documents with something to collect (or to take back) into the empty
// work table. Returns the rows written, -1 when the user left with Esc. With
// the hand-over, dettaglio (emptied first) gets the FATMIN rows of each
// document taken: of the chosen operation in a reversal, else all of them.
int Seleziona_incassi(Archivi_incassi &archivi, Tabella &lavoro, const Criteri_incassi &c, Totali_incassi &totali,
                      Avanzamento *avanzamento, Tabella *dettaglio = nullptr);

// The amount counted as collected on a document: the stored INCASSO, 0 when
// it lies on the wrong side (negative on an invoice, positive on a credit
// note).
double Incasso_contato(const QString &tipo_causa, double incasso);
// The new collected amount of a document of kind tipo_causa whose stored
// INCASSO is incasso, when importo (as in the grid) is posted.
double Nuovo_incasso(Tipo_incassi tipo, const QString &tipo_causa, double incasso, double tgiainc, double importo);

// Reason a work row no longer matches its document (current record of
// fatture, PUNTA of the row), empty when it matches.
QString Differenza_documento(Tabella &fatture, const Tabella &riga);

// Hand-over of the collections to the accounting program (GENQEL 1): each
// posted document gets a FATMIN row under an operation number; a reversal
// deletes (delete mark) the rows of one operation.
//   - Operation numbers only grow: the highest NUMOPE of the table, deleted
//     rows included, plus 1, read with FATMIN locked inside the bracket; a
//     reversed highest number is never given again.
//   - The FATMIN rows of each document are summed again under the locks; a
//     difference from the selection stops the posting with nothing written,
//     so an operation is never reversed twice.
enum class Tipo_registrazione { Per_documento = 0, Per_cliente = 1 };
struct Passaggio_contabile
{
    QDate data_registrazione{};
    int causale = 0; // CAUSAMC
    Tipo_registrazione registrazione = Tipo_registrazione::Per_documento;
    double totale_incassato = 0; // the customer's whole payment (Per_cliente)
    int operazione = 0;          // reversal: the operation taken back
};
// The number of a new operation (FATMIN locked by the caller).
int Nuovo_numero_operazione(Tabella &fatmin);
// Sum of the FATMIN rows' INCASSO of a document (live rows), of operation
// operazione only when it is above 0; righe gets their record numbers.
double Incassi_passati(Tabella &fatmin, int numero, const QDate &data, int causale, int operazione = 0,
                       std::vector<uint32_t> *righe = nullptr);

// The live rows of one operation: the customer and the registration of its
// first row, the range of its documents' dates; righe 0 for none.
struct Operazione_incasso
{
    int numero = 0, righe = 0, mmcc = 0, ssss = 0;
    QDate dal{}, al{};
    int numreg = 0; // above 0: registered by the accounting program
    QDate datareg{};
};
Operazione_incasso Leggi_operazione_incasso(Tabella &fatmin, int numero);
// The warning for a registered operation ("Verificare la Registrazione n° "
// or, after a choice in the list, "Verificare alla Registrazione n° ").
QString Avviso_operazione_registrata(const Operazione_incasso &o, bool da_lista);

// Posts the rows of the work table with an amount. conferma asks the
// question and the password (counted rows, total of IMPORTO); false stops.
// With passaggio the posting hands the collection over (FATMIN, NUMOPE of
// the work rows, CODAGE 0 for a loss kind). False when nothing was written
// (message shown).
bool Registra_incassi(Archivi_incassi &archivi, Tabella &lavoro, Tipo_incassi tipo, bool fatest,
                      const std::function<bool(int contati, double totale)> &conferma, Avanzamento *avanzamento,
                      const Passaggio_contabile *passaggio = nullptr);

} // namespace vorn
