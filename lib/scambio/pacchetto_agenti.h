#pragma once
// The agents' data package: the S_ tables the agents' order-taking program
// reads, written into the agents' area (Area_agenti) by one run that puts
// the common part (articles, price lists, code tables, order options) once
// and then, agent by agent, the agent's own record, customers and their
// destinations, notes, conditions and turnover, and sends each agent one
// encrypted archive, with the agent's password in its S_DATIAG.DBF.
//
// Rules:
//   1. One run at a time over an agents' area: the run holds an exclusive
//      lock on "_PACCHETTO.LCK" there, so two workstations never mix their
//      tables into one package (a second run is refused with a message).
//   2. The agent's password is read from its protected form in memory only
//      and goes bit-inverted into the S_DATIAG.DBF of the encrypted archive
//      only (the transport writes it, never into the area); S_AGENTI
//      carries the agent's record with PSWAGE blank.
//   3. An abandon answered yes during one archive stops that archive only.
//   4. Source tables are read shared with no record locks; the package
//      tables are the run's own, opened exclusively.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;

// What the run shows and asks; the form's labels and gauges.
class Osservatore_pacchetto
{
public:
    enum Testo { Stato, Agente, File, Invio };
    virtual ~Osservatore_pacchetto();
    virtual void testo(Testo dove, const QString &testo);
    virtual void misura(int64_t fatto, int64_t totale);
    // The overall gauge (archive and upload).
    virtual void misura_totale(int64_t fatto, int64_t totale);
    // True when Esc was pressed and the user confirmed the question.
    virtual bool abbandona(const QString &domanda, const QString &titolo);
};

struct Filtri_articoli_agenti
{
    QString categoria, tipo_prod, status, statusa, statusb, statusc, statusd, gruppo;
};

// The order-entry options of S_TABMAG set by the form.
struct Opzioni_ordini_agenti
{
    int pagamento_automatico = 0; // CONDPAG record, 0 none
    bool modifica_prezzi = true;
    bool controllo_pezzi = false;
    bool controllo_decimali = false;
    QString sconti_gruppi; // "S", "L" or blank
    bool selezione_multipla = false;
    int listino_fisso = 0;   // 0 or 1..30
    int pagamento_fisso = 0; // CONDPAG record, 0 none
};

struct Agente_pacchetto
{
    int codice = 0; // AGENTI record number
    QString ragione, email;
    QString password; // clear, in memory only
    bool seleziona = false;
    bool inviata = false;
};

// "NNNN-NAME": the code with zeros to 4 digits, then of the first ten
// characters of the name in upper case the letters A-Z, digits and blanks,
// trimmed.
QString Cartella_agente(int codice, const QString &ragione);

// The archive's transport: makes agent folder/NNNN.ZIP of the area's "S_*.*"
// files and the agent's S_DATIAG.DBF and sends it (FTP or mail); true when
// sent. The default is
// Invia_pacchetto_agente (trasporto_agenti.h).
using Trasporto_pacchetto = std::function<bool(const Agente_pacchetto &agente, const QString &cartella_agente)>;

class Pacchetto_agenti
{
public:
    explicit Pacchetto_agenti(const QString &area);
    ~Pacchetto_agenti();
    Pacchetto_agenti(const Pacchetto_agenti &) = delete;
    Pacchetto_agenti &operator=(const Pacchetto_agenti &) = delete;

    // Opens the source tables and makes the package tables (S_DITTA and
    // S_TABMAG anew, S_OMAGGI when missing or not of 30 rows, the copies of
    // structure of the masters). False after a message: the form closes.
    bool Prepara();
    // S_OMAGGI's list selection: lists n (1..30) that go into the package.
    std::array<bool, 31> Listini_selezionati();
    // The run. agenti: the listed agents; sent ones come back inviata and
    // no longer selected. False when it stopped before any agent (a check,
    // the question, a common-part failure) or the area is held by another
    // workstation.
    bool Esegui(std::vector<Agente_pacchetto> &agenti, bool ftp, const Filtri_articoli_agenti &filtri,
                const Opzioni_ordini_agenti &opzioni, const Trasporto_pacchetto &trasporto,
                Osservatore_pacchetto *osservatore = nullptr);

    QString Area() const;
    // The sources, for the form's grids (AGENTI, S_OMAGGI).
    Tabella &Agenti();
    Tabella &Omaggi();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn
