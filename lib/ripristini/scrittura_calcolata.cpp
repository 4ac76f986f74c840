/*
 * Collects computed changes in memory and later applies them to the tables in one posting bracket.
 * A job takes its tables with Prendi_tabelle_intere, may walk a statement with Scorri_righe, and
 * queues changes through Confronta, Cambia, Accoda or Elimina; these fill m_cambi and touch no
 * record. Scrivi then works through that queue in order and undoes the bracket if it is stopped or
 * a write fails. The tables are borrowed pointers, so they must stay open until Scrivi returns.
 */
#include "lib/ripristini/scrittura_calcolata.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <cmath>

namespace vorn {

// Esc is tested before a row is handed over, so a row is either processed whole or not at all. An
// empty result returns true, as a finished walk.
bool Scorri_righe(SqlRowSet &righe, Operazione_lunga &op, const std::function<void()> &riga)
{
    const int totale = righe.recordCount();
    int n = 0;
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        if (op.abbandonato())
            return false;
        op.progresso(++n, totale);
        riga();
    }
    return true;
}

// Opens first and locks after, so a table that fails to open leaves no lock requested. With apri
// {A, B} and intere {A}, both are opened and only A is held whole. The locks belong to the
// caller's blocco, which must outlive the write.
Tabelle_prese Prendi_tabelle_intere(Tabella &catalogo, const std::vector<Tabella *> &apri, Blocchi_documento &blocco,
                                    const std::vector<Tabella *> &intere)
{
    if (!Apri_archivi(false, apri, {}, catalogo, true))
        return Tabelle_prese::Non_aperte;
    for (Tabella *t : intere.empty() ? apri : intere)
        blocco.Tabella_intera(*t);
    return blocco.Prendi() ? Tabelle_prese::Prese : Tabelle_prese::Bloccate;
}

Scrittura_calcolata::Scrittura_calcolata(std::vector<Tabella_calcolata> tabelle) : m_tabelle(std::move(tabelle)) {}

// Reads the record the table stands on, so the caller must position it first. An index q out of
// range throws.
Figure Scrittura_calcolata::Leggi(size_t q) const
{
    const Tabella_calcolata &c = m_tabelle.at(q);
    Figure f;
    for (const std::string &n : c.numeri)
        f.numeri.push_back(c.tabella->GetDouble(n));
    for (const std::string &d : c.date)
        f.date.push_back(c.tabella->GetDate(d));
    return f;
}

// Numbers count as equal within 1e-9, so 0.1+0.2 against 0.3 is no change; dates are compared
// exactly. Both sides must follow the same field list, as a shorter b throws.
bool Figure_diverse(const Figure &a, const Figure &b)
{
    for (size_t i = 0; i < a.numeri.size(); ++i)
        if (std::fabs(a.numeri[i] - b.numeri.at(i)) > 1e-9)
            return true;
    return a.date != b.date;
}

bool Scrittura_calcolata::Confronta(size_t q, const std::map<uint32_t, Figure> &nuovi, Operazione_lunga &op, int &passo,
                                    int passi, const std::function<Figure(const Figure &)> &vuoto)
{
    const Tabella_calcolata &c = m_tabelle.at(q);
    Tabella &t = *c.tabella;
    const Figure zero{std::vector<double>(c.numeri.size(), 0.0), std::vector<QDate>(c.date.size())};
    t.Refresh();
    // Natural order visits the records by rising number, so the changes are queued in that order
    // too; Scrivi relies on it to move by single skips.
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        // The changes queued so far stay in m_cambi, so after false the caller must give up and
        // not call Scrivi.
        if (op.abbandonato())
            return false;
        op.progresso(++passo, passi);
        const Figure vecchie = Leggi(q);
        const auto it = nuovi.find(t.RecNo());
        const Figure nuove = it != nuovi.end() ? it->second : vuoto ? vuoto(vecchie) : zero;
        if (Figure_diverse(nuove, vecchie))
            Cambia(q, t.RecNo(), nuove);
    }
    return true;
}

// The record must not be 0: Scrivi takes that number as a row to append.
void Scrittura_calcolata::Cambia(size_t q, uint32_t record, Figure nuove)
{
    m_cambi.push_back({q, record, std::move(nuove), {}});
}

void Scrittura_calcolata::Elimina(size_t q, uint32_t record)
{
    // The figures stay empty because Scrivi handles a deletion before it reads any of them.
    m_cambi.push_back({q, record, {}, {}, true});
}

void Scrittura_calcolata::Accoda(size_t q, Riga_nuova riga, Figure nuove)
{
    m_cambi.push_back({q, 0, std::move(nuove), std::move(riga)});
}

Scrittura_calcolata::Esito Scrittura_calcolata::Scrivi(const QString &documento, Operazione_lunga &op, QString *errore,
                                                       const std::function<bool()> &ultimo)
{
    // With no changes there is nothing to bracket, but ultimo still needs one for its own records.
    if (m_cambi.empty() && !ultimo)
        return Esito::Scritto;
    Registrazione reg;
    if (!reg.Inizia(documento, Sessione_corrente().Area_1))
        return Esito::Errore;
    // Tables held whole since before this check have no dead window on
    // their rows; their rows are read in natural order, each once.
    const bool senza_sospese = reg.Nessuna_riga_sospesa();
    // The callers' orders come back at the end.
    struct Ordini
    {
        std::vector<std::pair<Tabella *, int>> ordini;
        // Runs on each way out, errors included. An exception leaving a destructor would end the
        // program, so a failure to restore an order is swallowed.
        ~Ordini()
        {
            for (auto [t, o] : ordini)
                try {
                    if (t->IsOpen() && t->IndexOrd() != o)
                        t->SetOrder(o);
                } catch (const TableError &) {
                }
        }
    } ordini;
    for (const Tabella_calcolata &tc : m_tabelle)
        if (tc.tabella)
            ordini.ordini.emplace_back(tc.tabella, tc.tabella->IndexOrd());
    try {
        int n = 0;
        for (const Cambio &c : m_cambi) {
            // Stopping before the 50th change undoes the 49 already made, since they share the
            // bracket.
            if (op.abbandonato()) {
                reg.Annulla(false);
                return Esito::Abbandonato;
            }
            op.progresso(++n, int(m_cambi.size()));
            const Tabella_calcolata &tc = m_tabelle[c.tabella];
            Tabella &t = *tc.tabella;
            if (c.elimina) {
                t.Go(c.record);
                // A record past the end or already deleted needs no work. Otherwise its
                // before-image must be taken ahead of Delete, or there would be nothing to
                // restore.
                if (!t.Eof() && !t.IsDeleted()) {
                    reg.Prima_di_modificare(t);
                    t.Delete();
                    t.Commit();
                }
                continue;
            }
            Riga_progressivi riga;
            uint32_t record = c.record;
            if (record == 0 && t.FileLocked()) {
                // Held whole: nobody appends meanwhile, and the new row is
                // a journaled append, whole or gone after a kill.
                t.SetOrder(1);
                // The key may match a different row, so uguale decides. A row that already exists
                // is not appended again: its number goes on to the update below.
                if (t.Seek(c.riga.chiave) && c.riga.uguale()) {
                    record = t.RecNo();
                } else {
                    reg.Accoda(t);
                    c.riga.riempi();
                    for (size_t i = 0; i < tc.numeri.size(); ++i) {
                        // A missing entry in decimali becomes -1, meaning the value is written
                        // unrounded.
                        const int decimali = i < tc.decimali.size() ? tc.decimali[i] : -1;
                        const double v = c.nuove.numeri.at(i);
                        t.ReplaceDouble(tc.numeri[i], decimali >= 0 ? Arrotonda(decimali, v) : v);
                    }
                    for (size_t i = 0; i < tc.date.size(); ++i)
                        t.ReplaceDate(tc.date[i], c.nuove.date.at(i));
                    t.Commit();
                    // The new row already holds its final figures, so the difference step below
                    // must not run on it.
                    continue;
                }
            } else if (record == 0) {
                record = Trova_o_accoda_riga(t, c.riga.chiave, c.riga.uguale, c.riga.riempi, &riga);
            } else if (t.FileLocked()) {
                // Read under the table lock: the next row by a skip, served
                // from the read-ahead the lock keeps.
                if (t.IndexOrd() != 0)
                    t.SetOrder(0);
                const bool corrente = t.RecNo() == record && t.State() == TableState::AtRecord;
                // After record 12, record 13 is reached by a skip, while record 20 needs a Go. The
                // test that follows also catches a skip that landed elsewhere.
                if (!corrente && t.State() == TableState::AtRecord && t.RecNo() + 1 == record)
                    t.Skip(1);
                if (t.RecNo() != record || t.State() != TableState::AtRecord)
                    t.Go(record);
                riga.Letta_sotto_blocco(t, record, senza_sospese);
            }
            // One row that can't be found or opened undoes the whole bracket, so figures are never
            // left partly new.
            if (record == 0 || !riga.Apri(t, record)) {
                reg.Annulla(false);
                return Esito::Bloccato;
            }
            // A field that keeps its value is neither written nor journaled.
            for (size_t i = 0; i < tc.numeri.size(); ++i) {
                const int decimali = i < tc.decimali.size() ? tc.decimali[i] : -1;
                const double prima = riga.Leggi(tc.numeri[i]), nuovo = c.nuove.numeri.at(i);
                // A stored 2.5 that must become 4 is passed on as +1.5. An equal value is skipped
                // only if it already fits its decimals: 1.23456 with 3 decimals still goes to
                // Somma, with difference 0.
                if (nuovo == prima && (decimali < 0 || Arrotonda(decimali, prima) == prima))
                    continue;
                riga.Somma(tc.numeri[i], nuovo - prima, decimali);
            }
            for (size_t i = 0; i < tc.date.size(); ++i)
                if (t.GetDate(tc.date[i]) != c.nuove.date.at(i))
                    riga.Scrivi_data(tc.date[i], c.nuove.date.at(i));
            riga.Chiudi();
        }
        // Runs before the bracket closes and inside the try, so a false result or a TableError
        // from it undoes the figures too.
        if (ultimo && !ultimo()) {
            reg.Annulla(false);
            return Esito::Bloccato;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        if (errore)
            *errore = QString::fromStdString(e.what());
        return Esito::Errore;
    }
    // The writes count as done only if the bracket closes; a failure here gives Errore without a
    // text.
    return reg.Termina() ? Esito::Scritto : Esito::Errore;
}

} // namespace vorn
