/*
 * Fills in the parts of a supplier quote that the shared supplier-document routines leave open:
 * its tables, its checks, and how lines and header are read and written. The constructor registers
 * the tables and the load callback, and Apri, Salva and Elimina pass the rest as lambdas. The
 * record held in m_copia separates a new quote (0) from a loaded one and so selects number check,
 * line handling and deletion target. Lines travel through the work buffer, where PUNTA ties a row
 * to its stored OFFFMOV record.
 */
#include "lib/ordini/preventivi_fornitori.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/documenti_fornitori.h"
#include "lib/ordini/note_preventivi.h"

#include <string>

namespace vorn {

namespace {

// Position i here matches notet[i] and notec[i] both when reading and when writing; changing the
// order in one place would swap stored notes.
const char *const Campi_note_testa[] = {"NOTET1", "NOTET2", "NOTET3"};
const char *const Campi_note_coda[] = {"NOTEC1", "NOTEC2", "NOTEC3"};

// A line of spaces counts as blank, so a single visible character in one of the three lines keeps
// the saved text from replacing them.
bool Note_vuote_preventivo(const std::array<QString, 3> &righe)
{
    for (const QString &r : righe)
        if (!r.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

struct Preventivo_fornitore::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_OFFFMOV")) {}

    Tabella articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")},
        fornitor{QStringLiteral("FORNITOR")}, offfdes{QStringLiteral("OFFFDES")}, offfmov{QStringLiteral("OFFFMOV")},
        offfor{QStringLiteral("OFFFOR")}, tab_mag{QStringLiteral("TAB_MAG")};
    // What the quote form reads beside (payments, VAT, costs, notes,
    // translations, jobs, settings).
    Tabella artagg{QStringLiteral("ARTAGG")}, artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")},
        condpag{QStringLiteral("CONDPAG")}, desccom{QStringLiteral("DESCCOM")}, ditta{QStringLiteral("DITTA")},
        fornalt{QStringLiteral("FORNALT")}, listini{QStringLiteral("LISTINI")}, tab_cls{QStringLiteral("TAB_CLS")},
        tab_iva{QStringLiteral("TAB_IVA")};

    // The save's and deletion's tables and names.
    Archivio_fornitore archivio(uint32_t caricato);

    // Covers each table member declared above, so a new one belongs here too. The pointers are
    // valid only as long as this Impl.
    std::vector<Tabella *> tabelle() override
    {
        return {&artagg,   &articoli, &artnote, &arttra,  &artvar, &condpag, &desccom, &ditta,  &fornalt,
                &fornitor, &listini,  &offfdes, &offfmov, &offfor, &tab_cls, &tab_iva, &tab_mag};
    }

    // Does not validate: anything but "V" falls to ARTICOLI.
    Tabella &tabellaTipo(const QString &tipo) { return tipo == u"V" ? artvar : articoli; }
};

Preventivo_fornitore::Preventivo_fornitore()
    : Documento_fornitore("QTA", QStringLiteral("AV")), d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
    // The callbacks capture this, which holds because the class cannot be copied. The record
    // argument goes unused: Leggi_caricato reads the header from the record on which OFFFOR
    // already stands.
    Usa_caricamento({&d->offfor, &d->offfmov, QStringLiteral("Preventivo Fornitore"), [this] { Nuovo(); },
                     [this](uint32_t, int numero, const QDate &data) { return Leggi_caricato(numero, data); }});
}

Preventivo_fornitore::~Preventivo_fornitore()
{
    Chiudi();
}

bool Preventivo_fornitore::Caricato() const
{
    return m_copia.record > 0;
}

// The state alone is not enough: a new quote whose header says "C" is not confirmed, and Salva
// sets it back to "D".
bool Preventivo_fornitore::Confermato() const
{
    return Caricato() && testata.stato.toUpper() == u"C";
}

bool Preventivo_fornitore::Apri()
{
    return Apri_fornitore(
        *d, d->offfmov, QStringLiteral("_OFFFMOV.DBF"), [this] { Chiudi(); }, [this] { Nuovo(); });
}

void Preventivo_fornitore::Chiudi()
{
    d->Chiudi_tabelle();
    d->aperto = false;
    // Without this Caricato would still answer true after the close, for a record no longer held.
    m_copia.Azzera();
}

void Preventivo_fornitore::Nuovo()
{
    testata = {};
    testata.data = Oggi();
    totali = {};
    campo_errore.clear();
    m_concluso = false;
    m_copia.Azzera();
    numero_proposto = 0;
    // With the tables closed only the header is reset and the proposed number stays 0; the buffer
    // and TAB_MAG can't be used yet.
    if (!d->aperto)
        return;
    d->Ricomincia();
    numero_proposto = Numero_proposto_fornitore(d->tab_mag, "N_OFFFOR");
}

bool Preventivo_fornitore::Aggiungi_riga(const Riga_preventivo_fornitore &r)
{
    return Accoda_riga_fornitore(
        r, [this](const QString &tipo) -> Tabella & { return d->tabellaTipo(tipo); },
        [&r](Tabella &b) { b.ReplaceDouble("QTA", r.qta); });
}

bool Preventivo_fornitore::Leggi_caricato(int numero, const QDate &data)
{
    Impl &x = *d;
    Tabella &o = x.offfor;
    Testata_preventivo_fornitore &t = testata;
    t.numero = numero;
    t.data = data;
    t.sigla = o.GetTrimString("SIGLA");
    t.stato = o.GetTrimString("STATO").toUpper();
    Leggi_testata_comune(o, t);
    t.numord = o.GetLong("NUMORD");
    t.datord = o.GetDate("DATORD");
    for (size_t i = 0; i < 3; ++i) {
        t.notet[i] = o.GetTrimString(Campi_note_testa[i]);
        t.notec[i] = o.GetTrimString(Campi_note_coda[i]);
    }
    t.codtes = o.GetTrimString("CODTES");
    t.codpie = o.GetTrimString("CODPIE");
    // The totals are taken as stored, not worked out again from the lines.
    totali = {o.GetDouble("TOTIMPO"), o.GetDouble("TOTIVA")};
    // Blank notes with a saved code: the saved texts.
    if (!t.codtes.isEmpty() && Note_vuote_preventivo(t.notet))
        Note_salvate_preventivo(x.offfdes, t.codtes, t.notet);
    if (!t.codpie.isEmpty() && Note_vuote_preventivo(t.notec))
        Note_salvate_preventivo(x.offfdes, t.codpie, t.notec);

    Carica_righe_fornitore(
        x.offfmov, x.buffer, numero, data,
        [&x](const QString &tipo, const QString &codice) {
            return Voce_riga_preventivo(x.articoli, x.artvar, tipo, codice);
        },
        true);
    return true;
}

bool Preventivo_fornitore::Controlli()
{
    const Testata_preventivo_fornitore &t = testata;
    // A loaded quote passes 0, as a new one does when no number was typed, so its own stored
    // number is not checked as if newly typed.
    return Controlli_documento_fornitore(Tipo_documento_fornitore::Preventivo, t.data, t.mmcc, t.ssss, t.pagamento,
                                         Caricato() ? 0 : t.numero, d->tab_mag, d->tab_iva, d->offfor, d->buffer,
                                         t.esenzione, campo_errore);
}

// Brings OFFFMOV in line with the buffer, row by row. With PUNTA 57, a kept row rewrites record 57
// and a removed one deletes it; with PUNTA 0, a kept row goes out as a new line and a removed one
// touches only the buffer.
bool Preventivo_fornitore::Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Tabella &b = d->buffer;
    Tabella &m = d->offfmov;
    return Per_riga_buffer(modifica, [&](uint32_t i, bool via, uint32_t punta) {
        // Under the locks the stored lines are the loaded ones (Copia_cambiata_fornitore).
        const bool esiste =
            punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data;
        if (via) {
            if (esiste)
                Elimina_record_documento(reg, m, punta);
            b.Go(i);
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            return true;
        }
        b.Go(i);
        // The final number may be known only now, so it goes into the buffer row before that row
        // is copied to OFFFMOV.
        b.ReplaceLong("NUMERO", numero);
        b.ReplaceDate("DATA", data);
        b.Commit();
        Scrivi_riga_documento(reg, m, b, punta, esiste);
        return true;
    });
}

void Preventivo_fornitore::Scrivi_testata(Registrazione &reg, uint32_t record)
{
    Tabella &o = d->offfor;
    const Testata_preventivo_fornitore &t = testata;
    // Has to come first: the replacements below act on the header record it leaves current.
    Scrivi_testata_comune(reg, o, record, "SIGLA", t);
    o.ReplaceDouble("TOTIMPO", totali.totimpo);
    o.ReplaceDouble("TOTIVA", totali.totiva);
    o.ReplaceLong("NUMORD", t.numord);
    o.ReplaceDate("DATORD", t.datord);
    for (size_t i = 0; i < 3; ++i) {
        o.ReplaceString(Campi_note_testa[i], t.notet[i]);
        o.ReplaceString(Campi_note_coda[i], t.notec[i]);
    }
    o.Commit();
    Rileggi_dopo_commit(o);
}

Documento_fornitore::Archivio_fornitore Preventivo_fornitore::Impl::archivio(uint32_t caricato)
{
    return {Tipo_documento_fornitore::Preventivo, offfor,   offfmov, tab_mag, "ED_SIGLA",
            QStringLiteral("Preventivo"),         caricato, offfor,  0};
}

bool Preventivo_fornitore::Salva()
{
    campo_errore.clear();
    if (m_concluso || !d->aperto || Confermato())
        return false;
    // Only a new quote is forced to "D"; a loaded one keeps its state, for instance "S".
    if (!Caricato())
        testata.stato = QStringLiteral("D");
    return Salva_fornitore(
        d->archivio(m_copia.record), testata.numero, testata.data, [this] { return Controlli(); }, {}, {},
        [this](Registrazione &reg, int numero, const QDate &data, uint32_t record) {
            // Lines go before the header, and a failure here returns before the header is touched.
            if (!Scrivi_righe(reg, numero, data, Caricato()))
                return false;
            Scrivi_testata(reg, record);
            return true;
        });
}

bool Preventivo_fornitore::Elimina()
{
    if (Confermato()) {
        // Clears the control named by an earlier failed check, so the form isn't sent to a field
        // unrelated to this refusal.
        campo_errore.clear();
        return false;
    }
    return Elimina_fornitore(d->archivio(m_copia.record), testata.numero, testata.data, {}, {}, {});
}

} // namespace vorn
