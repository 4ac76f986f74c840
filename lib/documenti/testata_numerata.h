#pragma once
// The frame of a numbered header with lines of its own, kept without
// widgets (a sales campaign, an agent's trip, a loan contract): the tables
// opened all or nothing with the form's work copy, the header in hand, the
// refusals of a save, the typed number checked against the counter, the
// lines rewritten inside the bracket and the deletion of the header with its
// lines. A member keeps its fields, its checks and its writes.
//
// Invariants:
//   1. A loaded header keeps its record locked until the next load, Nuovo()
//      or the close: waited for with the lock window, or tried once, a
//      header held elsewhere then loading read-only (neither saved nor
//      deleted here).
//   2. Record() is not 0 only between a load and the next Nuovo(), save,
//      deletion or close; the member's data are forgotten with it.
//   3. Under the locks a loaded header must still be live with its number
//      (and date, where the key has one), or the save or deletion stops.

#include "lib/documenti/documento_base.h"
#include "lib/documenti/righe_documento.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vorn {

// What a save or a deletion answers the form.
struct Esito_testata
{
    QString campo{}; // control to focus on a refusal
    int numero = 0;  // the number saved
    uint32_t record = 0;
};

class Testata_numerata : public Documento_base
{
public:
    // Opens the tables (all or nothing). False: shown.
    bool Apri();
    void Chiudi();
    // A new header: the record lock released, the data forgotten.
    void Nuovo();
    // Loads the header of that record; false when it is gone (or the wait
    // for its lock was given up).
    bool Carica_record(uint32_t record);
    // The header of that number (a key of the number alone); false when
    // none has it.
    bool Carica(int numero);
    // The next number of the counter: its value + 1, numbers in use skipped
    // where the member asks.
    int Numero_disponibile();

    bool Caricato() const { return m_record != 0; }
    uint32_t Record() const { return m_record; }
    bool Sola_lettura() const { return m_sola_lettura; }

protected:
    // How a load takes the header's lock, and the member's own words.
    struct Forma_testata
    {
        QString file{};                              // the work copy of the lines
        std::initializer_list<Campo_lavoro> campi{}; // its fields (a constant's)
        const char *contatore = nullptr;             // the counter of TAB_MAG record 1
        bool salta_usati = true;                     // the next number skips numbers in use
        bool attesa = false;                         // wait with the lock window (else one attempt)
        QString documento{};                         // the lock window's text, followed by the number
        QString bloccata{};                          // a save or deletion of a header held elsewhere
        QString eliminata{};                         // the header gone under the locks
        QString campo{};                             // the control to focus when a save stops
    };

    Testata_numerata() = default;
    virtual ~Testata_numerata() = default;
    // Called once by the member's constructor.
    void Usa_testata(Archivi_documento &archivi, Tabella &testate, Tabella &tab_mag, Forma_testata forma);
    // The member's fields read from the header record (the table stands
    // on it) with its lines, and forgotten again.
    virtual void Leggi_testata() = 0;
    virtual void Dimentica_testata() = 0;
    // The header forgotten and its lock released; no table written.
    void Dimentica();

    // The message shown, campo named: false.
    static bool Rifiuta(Esito_testata &e, const QString &messaggio, const QString &campo);
    // A save or deletion of the loaded header refused when it is held
    // elsewhere. False: shown.
    bool Modificabile(Esito_testata &e);
    // The counter's value, read afresh.
    int Contatore() const;
    // The live record of a number in a table keyed by the number alone.
    static uint32_t Record_di_numero(Tabella &t, int numero);
    // A typed number of a new header, neither in the archive (trovato) nor
    // past the counter. False: shown, AE_NUMERO named.
    bool Numero_tipato(Esito_testata &e, int numero, const std::function<uint32_t()> &trovato, const QString &presente,
                       const QString &maggiore) const;
    // The next free number of the counter, 1 to 999999; false: shown
    // ("Impossibile confermare " + cosa).
    bool Numero_dal_contatore(Esito_testata &e, int &numero, const QString &cosa,
                              const std::function<void(int)> &prova = {}) const;
    // Under the locks: the loaded header still live with that number (and
    // date, when valid). False: shown.
    bool Ancora_viva(Esito_testata &e, int numero, const QDate &data = {});
    // Runs the bracket; on success the number and record go into e and the
    // header is forgotten. numero and record are read after the run.
    bool Registra_testata(const Passi_registrazione &passi, Esito_testata &e, const int &numero,
                          const uint32_t &record);

    // The deletion of the loaded header: the locks, the header's lines
    // deleted by righe, then the header.
    struct Eliminazione_testata
    {
        int numero = 0;
        QDate data{}; // checked under the locks when valid
        QString documento{};
        std::function<void(Blocchi_documento &)> blocchi;
        std::function<void(Registrazione &)> righe;
    };
    bool Elimina_testata(const Eliminazione_testata &x, Esito_testata &e);

    uint32_t m_record = 0;
    bool m_sola_lettura = false;

private:
    Archivi_documento *m_archivi_testata = nullptr;
    Tabella *m_testate = nullptr, *m_tab_mag = nullptr;
    Forma_testata m_forma;
};

// The number of a new document, under the counter's lock. A typed one
// (numero > 0): not in use (presente), not past the counter; false after
// the message. Else the first after the counter not in use, up to 999999;
// false past it (numero tells the one reached).
bool Numero_digitato_valido(bool presente, int numero, int contatore, const QString &gia_presente,
                            const QString &maggiore);
bool Numero_dopo_contatore(int contatore, const std::function<bool(int)> &usato, int &numero);

// One line record inside the bracket: taken over its own stored record
// (propria) or appended; then committed and re-read.
void Prepara_riga_testata(Registrazione &reg, Tabella &t, uint32_t propria);
void Chiudi_riga_testata(Tabella &t);

// The rows of one lines table written inside the bracket: only live records
// of this header (propri) are rewritten or deleted; a row removed, or empty
// by vuota, deletes its own record; a stored line no row names any more goes
// too. scrivi fills the record in hand.
template <class Riga, class Vuota, class Scrivi>
void Scrivi_righe_testata(Registrazione &reg, Tabella &t, const std::vector<uint32_t> &propri,
                          const std::vector<Riga> &righe, Vuota vuota, Scrivi scrivi)
{
    const auto propria = [&](uint32_t r) {
        return r != 0 && std::find(propri.begin(), propri.end(), r) != propri.end();
    };
    for (const Riga &riga : righe) {
        if (riga.eliminato || vuota(riga)) {
            if (propria(riga.record))
                Elimina_record_documento(reg, t, riga.record);
            continue;
        }
        Prepara_riga_testata(reg, t, propria(riga.record) ? riga.record : 0);
        scrivi(t, riga);
        Chiudi_riga_testata(t);
    }
    Elimina_record_tolti(reg, t, propri, righe);
}

} // namespace vorn
