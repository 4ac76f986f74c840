/*
 * Loads, saves and deletes one trip held in four tables tied together by NUMERO: the header, the
 * expense lines, the products and the notes. Leggi_testata fills m_dati, m_spese and m_prodotti
 * from the header's current record, and Dimentica_testata empties them. Salva writes nothing
 * directly: it describes checks, locks, numbering and writing as functions and hands them to
 * Registra_testata, while Elimina does the same through Elimina_testata. A non-zero m_record marks
 * a loaded trip, whose number and date then stay as they were read.
 */
#include "lib/ordini/trasferte.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>

namespace vorn {

namespace {

// Flags reach the tables only as 1 or 0: a 2 read from an old record becomes 0 at the next save.
double sino(int v)
{
    return v == 1 ? 1 : 0;
}

} // namespace

// Each amount is rounded before it is added, exactly as Salva rounds it for TRU_COST, so the total
// matches the stored lines. Two lines of 10.004 give 10.00 + 10.00 = 20.00, while rounding only
// the sum 20.008 would give 20.01. The running total is rounded as well, to keep binary fractions
// from piling up. No lines give 0.
double Totale_spese_trasferta(const std::vector<Spesa_trasferta> &spese)
{
    double totale = 0;
    for (const Spesa_trasferta &s : spese)
        if (!s.eliminato)
            totale = Arrotonda(2, totale + Arrotonda(2, s.importo));
    return totale;
}

struct Trasferta::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_TRUCOST")) {}

    Tabella tru_tras{QStringLiteral("TRU_TRAS")}, tru_cost{QStringLiteral("TRU_COST")},
        tru_arve{QStringLiteral("TRU_ARVE")}, tru_note{QStringLiteral("TRU_NOTE")}, tab_mag{QStringLiteral("TAB_MAG")};

    // The base class can reach the tables declared above only through this list, so a table added
    // there has to be added here too.
    std::vector<Tabella *> tabelle() override { return {&tab_mag, &tru_arve, &tru_cost, &tru_note, &tru_tras}; }
};

namespace {

// Each entry is a field's name, type, width and decimals. IMPORTO keeps two decimals, the same
// precision Salva gives the amounts of TRU_COST.
constexpr std::initializer_list<Campo_lavoro> Campi_trucost = {
    {"NUMERO", 'N', 6, 0}, {"TIPO", 'C', 50, 0}, {"IMPORTO", 'N', 12, 2},
    {"DATA", 'D', 8, 0},   {"PUNTA", 'N', 6, 0}, {"ELIMINATO", 'N', 1, 0},
};

} // namespace

Trasferta::Trasferta() : d(std::make_unique<Impl>())
{
    // The counter field named here has to stay the same as the one Salva passes to
    // Scrivi_contatore, otherwise a number would be drawn from one field and recorded in another.
    Usa_testata(*d, d->tru_tras, d->tab_mag,
                {.file = QStringLiteral("_TRUCOST.DBF"),
                 .campi = Campi_trucost,
                 .contatore = "N_TRAS",
                 .bloccata = QStringLiteral(" Trasferta bloccata da altro utente"),
                 .eliminata = QStringLiteral("ATTENZIONE ! Trasferta eliminata da un'altra postazione."),
                 .campo = QStringLiteral("ED_NOTEAGE")});
}

Trasferta::~Trasferta()
{
    // Closing happens in this destructor because the tables and this class's overrides still exist
    // here; by the time the base destructor runs, d is gone and virtual calls no longer reach this
    // class.
    Chiudi();
}

// Empties the memory copy only and touches no table. The header goes back to its defaults, number
// 0 and state "A" included.
void Trasferta::Dimentica_testata()
{
    m_dati = {};
    m_spese.clear();
    m_prodotti.clear();
}

// Expects TRU_TRAS to be already on the trip's record, since it never moves that table. Both lists
// must be empty on entry, because the lines are appended to them. Codes are upper-cased and text
// is trimmed while reading, the same form Salva writes back.
void Trasferta::Leggi_testata()
{
    Tabella &t = d->tru_tras;
    Dati_trasferta &v = m_dati;
    v.numero = t.GetLong("NUMERO");
    v.data = t.GetDate("DATA");
    v.stato = t.GetTrimString("STATO").toUpper();
    v.dataini = t.GetDate("DATAINI");
    v.datafin = t.GetDate("DATAFIN");
    v.mmcc = t.GetLong("MMCC");
    v.ssss = t.GetLong("SSSS");
    v.codage = t.GetLong("CODAGE");
    v.noteage = t.GetTrimString("NOTEAGE");
    v.mkdage = int(t.GetLong("MKDAGE"));
    v.codtru = t.GetTrimString("CODTRU").toUpper();
    v.motivo = t.GetTrimString("MOTIVO");
    v.mkdtru = int(t.GetLong("MKDTRU"));
    v.tipotra = t.GetTrimString("TIPOTRA").toUpper();
    v.notetra = t.GetTrimString("NOTETRA");
    v.costotra = t.GetDouble("COSTOTRA");
    v.prenotatra = int(t.GetLong("PRENOTATRA"));
    v.rictra = int(t.GetLong("RICTRA"));
    v.albergo = t.GetTrimString("ALBERGO").toUpper();
    v.notealb = t.GetTrimString("NOTEALB");
    v.notti = t.GetLong("NOTTI");
    v.costoalb = t.GetDouble("COSTOALB");
    v.prenotaalb = int(t.GetLong("PRENOTAALB"));
    v.ricalb = int(t.GetLong("RICALB"));
    v.imptra = t.GetDouble("IMPTRA");
    v.sepagato = int(t.GetLong("SEPAGATO"));
    v.articolo = t.GetTrimString("ARTICOLO").toUpper();
    v.impdafat = t.GetDouble("IMPDAFAT");
    v.artoma = t.GetTrimString("ARTOMA").toUpper();
    v.impnofat = t.GetDouble("IMPNOFAT");
    v.pagamento = t.GetLong("PAGAMENTO");
    v.nfat = t.GetLong("NFAT");
    v.dfat = t.GetDate("DFAT");
    // Record 0 means that no notes record was found; the note then keeps the value it had, which
    // is empty after Dimentica_testata.
    if (const uint32_t n = Record_di_numero(d->tru_note, v.numero)) {
        d->tru_note.Go(n);
        v.note = d->tru_note.GetMemo("NOTE");
    }
    Tabella &c = d->tru_cost;
    // The record number r travels with each line, so that a later save can tie the line to the
    // record it came from.
    for (const uint32_t r : Record_numero(c, v.numero)) {
        c.Go(r);
        m_spese.push_back({c.GetTrimString("TIPO"), c.GetDouble("IMPORTO"), c.GetDate("DATA"), r, false});
    }
    Tabella &a = d->tru_arve;
    for (const uint32_t r : Record_numero(a, v.numero)) {
        a.Go(r);
        m_prodotti.push_back(
            {a.GetTrimString("CODICE").toUpper(), a.GetDouble("PREZZO"), a.GetDouble("QTA"), r, false});
    }
}

// Gathers the steps of a save and lets Registra_testata run them. The numero and data of the
// caller count only for a new trip. The two line lists must be complete, removed lines included
// with eliminato set, because IMPRIC is recomputed from the expenses passed here.
bool Trasferta::Salva(const Dati_trasferta &v, const std::vector<Spesa_trasferta> &spese,
                      const std::vector<Prodotto_trasferta> &prodotti, Esito_trasferta &e,
                      const std::function<void(const QString &)> &stato)
{
    e = {};
    // stato is empty by default, and calling an empty std::function throws, hence the test.
    const auto mostra = [&stato](const QString &testo) {
        if (stato)
            stato(testo);
    };
    if (!d->aperto)
        return false;
    Tabella &tras = d->tru_tras, &cost = d->tru_cost, &arve = d->tru_arve, &note = d->tru_note, &tab_mag = d->tab_mag;
    const bool caricata = m_record != 0;
    if (!Modificabile(e))
        return false;
    const uint32_t record = m_record;
    // With trip 57 loaded, a v.numero of 60 is ignored and the save still goes to 57.
    int numero = caricata ? m_dati.numero : v.numero;
    const QDate data = caricata ? m_dati.data : v.data;
    bool da_contatore = false;

    // Shared by the early checks and the numbering step. The search is passed as a function, so
    // each call looks in TRU_TRAS again instead of reusing an answer that another station may have
    // made stale.
    const auto numeroTipato = [&] {
        return Numero_tipato(
            e, numero, [&] { return Record_di_numero(tras, numero); },
            QStringLiteral("ATTENZIONE ! Numero Trasferta già presente in archivio"),
            QStringLiteral("ATTENZIONE ! Numero Trasferta maggiore di quello esistente in tabella"));
    };

    // The steps capture locals of Salva by reference, so they must run before Salva returns.
    Passi_registrazione passi;
    passi.controlli = [&] {
        // The checks stop at the first failure, and each refusal carries the message and the name
        // of the input it concerns.
        if (!data.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la Data"), QStringLiteral("ME_DATA"));
        const Sessione &s = Sessione_corrente();
        // Dates are compared as year-month-day text, which sorts like the calendar. With a year
        // from "20240101" to "20241231", the day "20250102" is greater than the end and is
        // refused, while both limits themselves are accepted. A blank limit leaves its side
        // unchecked.
        const QString giorno = Data_chiave(data);
        const QString inizio =
            s.Data_inizio_esercizio.trimmed().isEmpty() ? QString() : Data_in_aaaammgg(s.Data_inizio_esercizio);
        const QString fine =
            s.Data_fine_esercizio.trimmed().isEmpty() ? QString() : Data_in_aaaammgg(s.Data_fine_esercizio);
        if ((!inizio.isEmpty() && giorno < inizio) || (!fine.isEmpty() && giorno > fine))
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! La Data è inferiore o superiore al periodo di lavoro"),
                           QStringLiteral("ME_DATA"));
        if (!v.dataini.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la Data Inizio"), QStringLiteral("ME_DATAINI"));
        // Both dates must be valid before they are compared below. Equal dates pass, so a one-day
        // trip is accepted.
        if (!v.datafin.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la Data Fine"), QStringLiteral("ME_DATAFIN"));
        // A trip that ends before it starts is refused.
        if (v.datafin < v.dataini)
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! La Data Fine è precedente alla Data Inizio."),
                           QStringLiteral("ME_DATAFIN"));
        if (v.codage <= 0)
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Specificare l'Agente."), QStringLiteral("ED_AGENTE"));
        if (v.codtru.trimmed().isEmpty())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Specificare il Truccatore."), QStringLiteral("ED_NOMETRU"));
        return numeroTipato();
    };
    // The counter record is locked for a typed number too, because that number is checked against
    // the counter. A loaded trip keeps its number and needs its own header record instead. Lines
    // and notes may gain new records, which locks on the existing ones would not cover, so those
    // tables are taken whole.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        if (!caricata)
            blocchi.Record(tab_mag, 1);
        blocchi.Tabella_intera(arve);
        blocchi.Tabella_intera(cost);
        blocchi.Tabella_intera(note);
        if (caricata)
            blocchi.Record(tras, record);
    };
    // Three cases: a loaded trip only has to be still live, a typed number is tested again, and 0
    // takes a number from the counter, which changes numero for all the later steps.
    passi.numero = [&] {
        if (caricata)
            return Ancora_viva(e, numero);
        if (numero > 0)
            return numeroTipato();
        mostra(QStringLiteral(" Assegnazione numero in corso ..."));
        if (!Numero_dal_contatore(e, numero, QStringLiteral("la trasferta"), [&](int n) {
                mostra(QStringLiteral(" Assegnazione N° ") + QString::number(n) + QStringLiteral(" in corso ..."));
            }))
            return false;
        // Set only after a number was obtained. It is what makes the write step update N_TRAS; a
        // typed number leaves the counter alone.
        da_contatore = true;
        return true;
    };
    passi.documento = QStringLiteral("Trasferta");
    // This name is a function, not a text, because for a new trip numero may still be 0 until the
    // numbering step has run.
    passi.nome_documento = [&] {
        return QStringLiteral("Trasferta n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    };
    // Stays 0 for a new trip until the write step learns which record was appended.
    uint32_t scritto = record;
    passi.scrivi = [&](Registrazione &reg) {
        mostra(QStringLiteral(" Aggiornamento Trasferta n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data) + QStringLiteral(" in corso..."));
        if (caricata) {
            // The record has to be positioned and registered before the first Replace, since
            // undoing the save needs its former values.
            tras.Go(record);
            reg.Prima_di_modificare(tras);
        } else {
            reg.Accoda(tras);
            // Number and date are written only on a new header, so saving a loaded trip cannot
            // move it to another number or day.
            tras.ReplaceDouble("NUMERO", numero);
            tras.ReplaceDate("DATA", data);
        }
        // Only the first letter is kept, in upper case: " chiusa" is stored as "C". A blank state
        // becomes "A", whereas a blank TIPOTRA below stays blank.
        const QString stato = v.stato.trimmed().toUpper().left(1);
        tras.ReplaceString("STATO", stato.isEmpty() ? QStringLiteral("A") : stato);
        tras.ReplaceDate("DATAINI", v.dataini);
        tras.ReplaceDate("DATAFIN", v.datafin);
        tras.ReplaceDouble("MMCC", v.mmcc);
        tras.ReplaceDouble("SSSS", v.ssss);
        tras.ReplaceDouble("CODAGE", v.codage);
        tras.ReplaceString("NOTEAGE", v.noteage.trimmed());
        tras.ReplaceDouble("MKDAGE", sino(v.mkdage));
        tras.ReplaceString("CODTRU", v.codtru.trimmed().toUpper());
        tras.ReplaceString("MOTIVO", v.motivo.trimmed());
        tras.ReplaceDouble("MKDTRU", sino(v.mkdtru));
        tras.ReplaceString("TIPOTRA", v.tipotra.trimmed().toUpper().left(1));
        tras.ReplaceString("NOTETRA", v.notetra.trimmed());
        tras.ReplaceDouble("COSTOTRA", Arrotonda(2, v.costotra));
        tras.ReplaceDouble("PRENOTATRA", sino(v.prenotatra));
        tras.ReplaceDouble("RICTRA", sino(v.rictra));
        tras.ReplaceString("ALBERGO", v.albergo.trimmed().toUpper());
        tras.ReplaceString("NOTEALB", v.notealb.trimmed());
        tras.ReplaceDouble("NOTTI", v.notti);
        tras.ReplaceDouble("COSTOALB", Arrotonda(2, v.costoalb));
        tras.ReplaceDouble("PRENOTAALB", sino(v.prenotaalb));
        tras.ReplaceDouble("RICALB", sino(v.ricalb));
        tras.ReplaceDouble("IMPTRA", Arrotonda(2, v.imptra));
        // Dati_trasferta has no field for this total, so the caller cannot supply one that
        // disagrees with the lines.
        tras.ReplaceDouble("IMPRIC", Totale_spese_trasferta(spese));
        tras.ReplaceDouble("SEPAGATO", sino(v.sepagato));
        tras.ReplaceString("ARTICOLO", v.articolo.trimmed().toUpper());
        tras.ReplaceDouble("IMPDAFAT", Arrotonda(2, v.impdafat));
        tras.ReplaceString("ARTOMA", v.artoma.trimmed().toUpper());
        tras.ReplaceDouble("IMPNOFAT", Arrotonda(2, v.impnofat));
        tras.ReplaceDouble("PAGAMENTO", v.pagamento);
        tras.ReplaceDouble("NFAT", v.nfat);
        tras.ReplaceDate("DFAT", v.dfat);
        tras.Commit();
        Rileggi_dopo_commit(tras);
        // For a new trip the record number exists only after the append, so it is read here, while
        // the table is still on the header.
        scritto = tras.RecNo();
        // A failed counter update ends the step at once, before the notes and the lines are
        // written.
        if (da_contatore && !Scrivi_contatore(tab_mag, 1, "N_TRAS", numero))
            return false;

        // The notes: the trip's record, or a new one (every trip has one).
        if (const uint32_t n = caricata ? Record_di_numero(note, numero) : 0) {
            // A new trip does not search for notes at all, so a record left under the same number
            // is never taken over. A loaded trip without notes gets a new record below.
            note.Go(n);
            reg.Prima_di_modificare(note);
        } else {
            reg.Accoda(note);
            note.ReplaceDouble("NUMERO", numero);
        }
        // The memo is stored as given, neither trimmed nor skipped when empty.
        note.ReplaceMemo("NOTE", v.note);
        note.Commit();
        Rileggi_dopo_commit(note);

        // Lines: only live records of this trip are rewritten or deleted.
        const std::vector<uint32_t> spese_proprie = caricata ? Record_numero(cost, numero) : std::vector<uint32_t>{};
        // No expense line counts as blank, not even one without a type: Totale_spese_trasferta has
        // already added its amount to IMPRIC, and dropping the line here would break that match.
        Scrivi_righe_testata(
            reg, cost, spese_proprie, spese, [](const Spesa_trasferta &) { return false; },
            [&](Tabella &t, const Spesa_trasferta &s) {
                t.ReplaceDouble("NUMERO", numero);
                t.ReplaceString("TIPO", s.tipo.trimmed());
                t.ReplaceDouble("IMPORTO", Arrotonda(2, s.importo));
                t.ReplaceDate("DATA", s.data);
            });
        // A product line without a code counts as blank, whatever its price or quantity. A new
        // trip owns no records yet, so its list of existing ones is empty.
        const std::vector<uint32_t> prodotti_propri = caricata ? Record_numero(arve, numero) : std::vector<uint32_t>{};
        Scrivi_righe_testata(
            reg, arve, prodotti_propri, prodotti,
            [](const Prodotto_trasferta &p) { return p.codice.trimmed().isEmpty(); },
            [&](Tabella &t, const Prodotto_trasferta &p) {
                // Prices keep four decimals and quantities three: 1.23456 is stored as 1.2346 and
                // 2.0004 as 2.
                t.ReplaceDouble("NUMERO", numero);
                t.ReplaceString("CODICE", p.codice.trimmed().toUpper());
                t.ReplaceDouble("PREZZO", Arrotonda(4, p.prezzo));
                t.ReplaceDouble("QTA", Arrotonda(3, p.qta));
            });
        return true;
    };
    // numero and scritto get their final values while the steps run, the first under the locks and
    // the second after the header is committed.
    return Registra_testata(passi, e, numero, scritto);
}

bool Trasferta::Elimina(Esito_trasferta &e, const std::function<void(const QString &)> &stato)
{
    e = {};
    const auto mostra = [&stato](const QString &testo) {
        if (stato)
            stato(testo);
    };
    Tabella &tras = d->tru_tras, &cost = d->tru_cost, &arve = d->tru_arve, &note = d->tru_note;
    // Number and record are copied first, so the steps below keep them even if the loaded trip is
    // forgotten meanwhile.
    const int numero = m_dati.numero;
    const uint32_t record = m_record;
    return Elimina_testata({.numero = numero,
                            .documento = QStringLiteral("Eliminazione Trasferta n° ") + QString::number(numero),
                            .blocchi =
                                [&](Blocchi_documento &blocchi) {
                                    // The tables are locked in the same order as in Salva, so that
                                    // a save and a deletion on two stations cannot each hold what
                                    // the other waits for. TAB_MAG is absent because a deletion
                                    // leaves the counter as it is.
                                    mostra(QStringLiteral(" Verifica Lock. Attendere ..."));
                                    blocchi.Tabella_intera(arve);
                                    blocchi.Tabella_intera(cost);
                                    blocchi.Tabella_intera(note);
                                    blocchi.Record(tras, record);
                                },
                            .righe =
                                [&](Registrazione &reg) {
                                    // Covers only the records that depend on the header. Each list
                                    // of records is complete before its first deletion, so
                                    // deleting does not disturb the loop.
                                    mostra(QStringLiteral(" Eliminazione Trasferta in corso ..."));
                                    for (Tabella *t : {&arve, &cost, &note})
                                        for (const uint32_t r : Record_numero(*t, numero))
                                            Elimina_record_documento(reg, *t, r);
                                }},
                           e);
}

} // namespace vorn
