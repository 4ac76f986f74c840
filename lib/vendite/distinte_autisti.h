#pragma once
// The drivers' documents without widgets: the day lists (GIORDIST headers,
// GIODIMOV lines, counter TAB_MAG NUM_ULT_DG), the assignment of documents
// to drivers (AUTFATTU) that can make a day list on its save, the route
// (what to load, per driver, article and unit) and the readings of the
// accounting program's tables (SCADENZE balances and open items, CAUSALI
// collection causals), which are never written here.
//
// Invariants:
//   1. One bracket (Esegui_registrazione) holds every write of a save or a
//      deletion, the counter included (Scrivi_contatore); killed anywhere,
//      it is undone whole at the next start.
//   2. Locks are taken by Blocchi_documento in the one global order, so the
//      assignment (AUTFATTU, GIODIMOV, GIORDIST, TAB_MAG) and the day list
//      (GIODIMOV, GIORDIST or its header, TAB_MAG) never wait on each other.
//   3. Under the locks the number is chosen again (the counter read afresh,
//      numbers in use skipped), a typed number is checked again, and every
//      document the assignment puts on a new day list is checked again: on
//      another list or assigned to another driver meanwhile, it is refused.
//   4. A loaded day list holds its header record (one attempt, no wait);
//      held elsewhere it is read only and cannot be saved or deleted.
//   5. The key of a document is TIPODOC + NUMERO (6) + DATA "dd.mm.yyyy" +
//      CODCAUSA (3) + "|"; an empty kind is read as "F".

#include "lib/documenti/documento_base.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The kind as stored, upper case, blank read as "F".
QString Tipo_documento_autista(const QString &tipo);
QString Chiave_documento_autista(const QString &tipo, int numero, const QDate &data, int codcausa);
// The key list of a work copy (_AUTFAT or _GIODIMO, by its number and date
// fields): the rows of a kind other than L with a number, neither marked
// removed nor deleted.
QString Chiavi_documenti_autista(Tabella &righe, const char *campo_numero, const char *campo_data);

// A document as the two forms carry it.
struct Documento_autista
{
    QString tipo{}; // F invoice, N credit note, D transport document, O customer order, L free entry
    int numero = 0;
    QDate data{};
    int codcausa = 0;
    int mmcc = 0, ssss = 0;
    QString cliente{}, sigla{};
    double tgen = 0;   // as the assignment carries it (0 for N, D, O)
    double totale = 0; // the document's stored total
};

// The tables a typed document is looked up in.
struct Archivi_documenti_autista
{
    Tabella *fatture = nullptr, *bolle = nullptr, *ordcli = nullptr, *causamag = nullptr, *clienti = nullptr,
            *fornitor = nullptr;
};

// The table a kind is looked up in (null for L and unknown kinds).
Tabella *Tabella_documenti_autista(const Archivi_documenti_autista &a, const QString &tipo);
// The first document of that kind and number (order 1): for F the first
// invoice whose TIPO_CAUSA has no "N", for N the first that has one; for D
// and O the record of that number. False when none.
bool Trova_documento_autista(const Archivi_documenti_autista &a, const QString &tipo, int numero, Documento_autista &d);
// The document the kind's table stands on (after a choice from its list);
// an invoice becomes N by its TIPO_CAUSA. The total as stored (0 for N, D, O).
void Documento_da_record(const Archivi_documenti_autista &a, const QString &tipo, Documento_autista &d);
// The customer's (or, by the causal's CLI_FOR, the supplier's) name.
QString Nome_conto_documento(const Archivi_documenti_autista &a, int codcausa, int mmcc, int ssss);

// The first day list holding the document with the same kind (GIODIMOV
// order 2); numero 0 when none. escluso: a list (number and date) not to
// count (the one being saved).
struct Distinta_riferimento
{
    int numero = 0;
    QDate data{};
};
Distinta_riferimento Distinta_del_documento(Tabella &giodimov, const QString &tipo, int numero, const QDate &data,
                                            int codcausa, const Distinta_riferimento &escluso = {});
// "Documento già caricato nella Distinta n° N del dd.mm.yyyy"
QString Testo_distinta_documento(const Distinta_riferimento &d);
// The driver an assignment of the document names (AUTFATTU order 2), "" for
// none; the record escluso is not counted.
QString Autista_del_documento(Tabella &autfattu, const QString &tipo, int numero, const QDate &data, int codcausa,
                              uint32_t escluso = 0);

// ---- The accounting program's tables (read only) ----

// The document's balance in SCADENZE: the partita is the number for a
// document dated up to 31.05.2020, else the year's last two digits and the
// number in six; a partita without the document's own item gives way to
// the one found by number and date. sesca 1: an item found with neither
// debit nor credit open.
struct Saldo_documento_scadenze
{
    double saldo = 0;
    int sesca = 0;
};
int Partita_numero_documento(int numero, const QDate &data);
Saldo_documento_scadenze Saldo_documento_qel(Tabella *scadenze, int numero, int mmcc, int ssss, const QDate &data);
// The collection causals' filter.
inline const char *Filtro_causali_incasso()
{
    return "(CA_DAREAVE=1 .OR. CA_DAREAVE=3) .AND. CA_REGIVA=0 .AND. CA_PAGIVA=0 .AND. CA_MCDARE<>0 .AND. "
           "CA_SSDARE<>0 .AND. (CA_CAUEC=0 .OR. CA_CAUEC=2)";
}
inline const char *Filtro_causali_incasso_sql()
{
    return "(CA_DAREAVE=1 OR CA_DAREAVE=3) AND CA_REGIVA=0 AND CA_PAGIVA=0 AND CA_MCDARE<>0 AND CA_SSDARE<>0 AND "
           "(CA_CAUEC=0 OR CA_CAUEC=2)";
}
// The record codice of CAUSALI exists, is live and passes the filter.
bool Causale_incasso_valida(Tabella &causali, int codice);
// A customer's unpaid invoice and credit-note items, by date then number;
// false when the statement failed (nothing taken).
struct Scadenza_aperta
{
    int numero = 0;
    QDate data{};
    double importo = 0;
    QString tipo{}; // "F" or "N"
};
// The open-items query, one text per line.
std::vector<QString> Istruzione_scadenze_aperte(const QString &cartella, int mmcc, int ssss);
bool Scadenze_aperte(const QString &cartella, int mmcc, int ssss, std::vector<Scadenza_aperta> &righe);

// ---- Day lists ----

struct Dati_distinta
{
    int numero = 0; // 0: the counter's next free number
    QDate data{};
    QString sigla{}, nome{}, note1{}, note2{};
};

struct Riga_distinta
{
    Documento_autista doc{};
    int causale = 0;     // collection causal of the accounts
    double saldo = 0;    // collected
    QString tipo_riga{}; // TIPO, copied
    int contabiliz = 0, num_reg = 0;
    QDate data_reg{};
    double saldoqel = 0;
    int sesca = 0;
    uint32_t record = 0; // GIODIMOV line it was loaded from
    uint32_t riga = 0;   // its record in the work copy, named by the checks
    bool eliminato = false;
};

struct Esito_distinta
{
    QString campo{};
    int numero = 0;
    QDate data{};
    bool da_contatore = false;
};

class Distinta_autisti final : public Documento_base
{
public:
    Distinta_autisti();
    ~Distinta_autisti();
    Distinta_autisti(const Distinta_autisti &) = delete;
    Distinta_autisti &operator=(const Distinta_autisti &) = delete;

    // The tables, the work copy _GIODIMO, _SCAOLD and the accounting's
    // CAUSALI (required: "ATTENZIONE ! Causali contabili inesistenti.
    // Impossibile proseguire") and SCADENZE (optional). False: shown.
    bool Apri();
    void Chiudi();
    void Nuovo();
    int Numero_disponibile();
    int Contatore();
    bool Scadenze_disponibili() const;
    Tabella *Scadenze();
    Tabella &Causali();
    Tabella &Scaold();
    // The folder of SCADENZE.DBF ("" when not available).
    QString Cartella_scadenze() const;

    // The list of that number and date; false when none. A list held on
    // another workstation loads read only.
    bool Carica(int numero, const QDate &data);
    bool Caricata() const { return m_record != 0; }
    bool Sola_lettura() const { return m_sola_lettura; }
    uint32_t Record() const { return m_record; }
    const Dati_distinta &Dati() const { return m_dati; }
    const std::vector<Riga_distinta> &Righe() const { return m_righe; }
    // The balance of a document when the due items are available.
    Saldo_documento_scadenze Saldo(const Documento_autista &d);

    // Checks, locks, number, writes in one bracket. False: shown.
    // stato: the status text of each stage (locks, numbering, writing).
    bool Salva(const Dati_distinta &dati, const std::vector<Riga_distinta> &righe, Esito_distinta &esito,
               const std::function<void(const QString &)> &stato = {});
    bool Elimina(Esito_distinta &esito);

    Archivi_documenti_autista Archivi_ricerca();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
    bool m_sola_lettura = false;
    Dati_distinta m_dati;
    std::vector<Riga_distinta> m_righe;
};

// The checks of a day list's rows before a save (rows marked removed
// skipped): kind, number, date, customer; then at least one row.
bool Controllo_righe_distinta(const std::vector<Riga_distinta> &righe);

// ---- Assignments ----

struct Riga_assegnazione
{
    Documento_autista doc{};
    QString note{};      // the day list it is on, or the outcome of the save
    uint32_t record = 0; // AUTFATTU record it was loaded from
    bool eliminato = false;
    bool cancellata = false; // taken out of the grid (Ctrl+Del), not only marked
};

struct Esito_assegnazione
{
    QString campo{};
    int distinta = 0;                     // number of the day list made, 0 for none
    std::vector<Riga_assegnazione> righe; // with their outcome notes
};

// One line of the route: per driver, article and unit.
struct Riga_giro
{
    QString nome{}, sigla{}, articolo{}, desc{}, um{};
    double qta = 0;
};

class Assegnazione_autisti final : public Documento_base
{
public:
    Assegnazione_autisti();
    ~Assegnazione_autisti();
    Assegnazione_autisti(const Assegnazione_autisti &) = delete;
    Assegnazione_autisti &operator=(const Assegnazione_autisti &) = delete;

    bool Apri();
    void Chiudi();
    // Releases the driver and forgets the rows.
    void Nuovo();

    // Takes the driver (AUTISTI record, one attempt) and reads its
    // assignments with their day-list notes. False: "ATTENZIONE ! Autista
    // utilizzato da altro utente. Impossibile proseguire." shown.
    bool Carica_autista(uint32_t record);
    uint32_t Autista() const { return m_autista; }
    const QString &Nome() const { return m_nome; }
    const QString &Sigla() const { return m_sigla; }
    // Stored assignments of a kind other than L.
    bool Modifica() const;
    const std::vector<Riga_assegnazione> &Righe() const { return m_righe; }

    // The document check: in chiavi (the grid's key list), assigned to a
    // driver, or on a day list: refused with its message. L always passes.
    bool Controllo_documento(const Documento_autista &doc, const QString &chiavi);

    // Writes the rows (AUTFATTU), deletes those removed; with_distinta a new
    // day list of date data holds every row not yet on one. False: shown.
    bool Salva(const std::vector<Riga_assegnazione> &righe, bool con_distinta, const QDate &data,
               Esito_assegnazione &esito);
    // Every assignment of the driver (day lists untouched).
    bool Elimina_tutte(Esito_assegnazione &esito);

    // The route: of the rows given (the driver in hand), or of every stored
    // assignment when righe is null; avvisi collects the article messages.
    // A long walk shows its progress and asks on Esc "Si vuole abbandonare
    // ?"; left, it gives nothing and abbandonato (when given) is set.
    std::vector<Riga_giro> Giro(const std::vector<Riga_assegnazione> *righe, QStringList &avvisi,
                                Avanzamento *avanzamento = nullptr, bool *abbandonato = nullptr);
    // The route's work table "_GIRO.DBF": the rows of the last Giro, emptied
    // by Nuovo.
    Tabella &Giro_lavoro();

    Archivi_documenti_autista Archivi_ricerca();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    uint32_t m_autista = 0;
    QString m_nome, m_sigla;
    std::vector<Riga_assegnazione> m_righe;
};

} // namespace vorn
