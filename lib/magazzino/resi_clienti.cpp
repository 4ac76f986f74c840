/*
 * Checks, numbers, stores, reloads and deletes customer goods returns, along with the stock
 * movements and the replacement order that a return can generate. The lines live in a work buffer:
 * Carica_record or Aggiungi_riga fills it, Ok_Documento validates it and derives the generation
 * flags, Ok_LockF10 turns those flags into locks, and Salva writes everything inside one
 * Registrazione that can be undone. Elimina goes the other way, starting from the document numbers
 * kept in the return's header. Cerca_documenti gathers the invoices and delivery notes that may
 * have sold the current line's article, and Applica_documento copies the chosen one onto that
 * line. Apri has to succeed first, and the methods share the current positions of the open tables,
 * so a call that moves a table affects the reads that follow it.
 */
#include "lib/magazzino/resi_clienti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <tuple>
#include <vector>

namespace vorn {

namespace {

// An invalid date becomes a blank mask of the same ten characters as a written date. Ok_Documento
// passes that text to its date check when nothing was typed.
QString testoDataReso(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

// The index file lies in the same folder as the table.
bool indiceAccantoAlFile(const QString &indice, const QString &tabella, const QString &cartella)
{
    // The empty test matters: if neither file were found, both searches would give an empty path
    // and compare as equal.
    const QString c = Cerca_file_percorso(tabella, cartella);
    return !c.isEmpty() && Cerca_file_percorso(indice, cartella) == c;
}

// Indexed by the tipo of Causale_valida: 0 load, 1 unload, 2 order. The messages and the causal
// pointers in Apri follow the same order, so the three lists have to change together.
const QString Filtri_causali[3] = {QStringLiteral("(UPPER(TIPO)=\"C\") .AND. EMPTY(CLI_FOR)"),
                                   QStringLiteral("(UPPER(TIPO)=\"S\") .AND. EMPTY(CLI_FOR)"),
                                   QStringLiteral("UPPER(TIPO)=\"O\"")};

// The line buffer: the stored line's fields, the display fields, PUNTA and
// ELIMINATO last. CODVET is as wide as the carriers' record numbers, RECART
// and PUNTA take a seven-digit record number, VETTORE the whole carrier
// name (VETTORI NOMINATIVO C 40): narrower fields would cut them.
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_reso = {
    {"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},     {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
    {"QTA", 'N', 13, 3},      {"NUMFAT", 'N', 6, 0},   {"DATFAT", 'D', 8, 0},    {"CAUFAT", 'N', 3, 0},
    {"CODVET", 'N', 4, 0},    {"TIPODIF", 'C', 5, 0},  {"TIPOCAU", 'C', 5, 0},   {"NOTE", 'C', 90, 0},
    {"RECART", 'N', 7, 0},    {"RECGRU", 'N', 6, 0},   {"GRUPPO", 'C', 10, 0},   {"DESCDIF", 'C', 90, 0},
    {"DESCCAU", 'C', 90, 0},  {"VETTORE", 'C', 40, 0}, {"GENORD", 'N', 1, 0},    {"GENCAR", 'N', 1, 0},
    {"GENSCA", 'N', 1, 0},    {"UM", 'C', 2, 0},       {"IVA", 'C', 4, 0},       {"MMCC", 'N', 4, 0},
    {"SSSS", 'N', 4, 0},      {"SIGLA", 'C', 3, 0},    {"TIPODOC", 'C', 1, 0},   {"PUNTA", 'N', 7, 0},
    {"ELIMINATO", 'N', 1, 0},
};
// One row for each document line found by Cerca_documenti. Fields named as in the document lines
// are filled by Copia_record, the others one by one. PUNTA is a record number in the table of the
// year the row came from, so it means nothing without that table.
constexpr std::initializer_list<Campo_lavoro> Campi_ricerca = {
    {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0},   {"QTA", 'N', 13, 3},  {"CODVET", 'N', 4, 0},
    {"PUNTA", 'N', 7, 0},  {"CAUFAT", 'N', 3, 0}, {"SIGLA", 'C', 3, 0}, {"TIPODOC", 'C', 1, 0},
};

} // namespace

// The tables and lookups behind the public class. The base class supplies buffer, catalogo and
// aperto, which are used here without being declared. The lookups leave their table on the record
// found, and several callers read further fields from it straight away.
struct Reso_cliente::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_RESIMOV")) {}

    Tabella ditta{QStringLiteral("DITTA")}, tab_mag{QStringLiteral("TAB_MAG")}, articoli{QStringLiteral("ARTICOLI")},
        clienti{QStringLiteral("CLIENTI")}, clidesti{QStringLiteral("CLIDESTI")}, condpag{QStringLiteral("CONDPAG")},
        vettori{QStringLiteral("VETTORI")}, causamag{QStringLiteral("CAUSAMAG")}, depositi{QStringLiteral("DEPOSITI")},
        areedit{QStringLiteral("AREEDIT")}, resi{QStringLiteral("RESI")}, resimov{QStringLiteral("RESIMOV")},
        residif{QStringLiteral("RESIDIF")}, resicau{QStringLiteral("RESICAU")}, movmag{QStringLiteral("MOVMAG")},
        movdet{QStringLiteral("MOVDET")}, ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")},
        ordnotc{QStringLiteral("ORDNOTC")};
    Tabella fatres{QStringLiteral("_FATRES")};
    Blocchi_documento blocchi;

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&fatres}; }

    // The permanent archives. The work table fatres is listed apart in altre_tabelle_lavoro,
    // because Apri creates it from a field list. An archive added as a member has to be added here
    // as well.
    std::vector<Tabella *> tabelle() override
    {
        return {&ditta, &tab_mag, &articoli, &clienti, &clidesti, &condpag, &vettori, &causamag, &depositi, &areedit,
                &resi,  &resimov, &residif,  &resicau, &movmag,   &movdet,  &ordcli,  &ordmovc,  &ordnotc};
    }

    // Stands TAB_MAG on its first record, where the settings and the number counters are. The
    // refresh comes first so that counters moved on by other workstations are seen. False means
    // the table is empty.
    bool primo_tab_mag()
    {
        tab_mag.Refresh();
        tab_mag.GoTop();
        return !tab_mag.Eof();
    }

    // A carrier's code is its record number in VETTORI, so no key search is needed. A number that
    // is not a valid record gives an empty name.
    QString nomeVettore(int codice)
    {
        return Record_valido(vettori, codice) ? vettori.GetTrimString("NOMINATIVO") : QString();
    }

    // Finds a defect or cause by its code, padded to the five characters of the key: "AB" is
    // sought as "AB" and three blanks. The code found is compared again before its text is used. A
    // blank or unknown code gives an empty text.
    QString descrizioneCodice(Tabella &t, const QString &codice, const char *campo)
    {
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty())
            return {};
        t.SetOrder(1);
        if (!t.Seek(c.leftJustified(5, u' ')) || t.GetTrimString("CODICE").toUpper() != c)
            return {};
        return t.GetTrimString(campo);
    }

    // Record number of an article code, 0 when the code is blank or unknown. On success ARTICOLI
    // stays on the record, and Carica_record relies on that to read the article's group.
    uint32_t articolo(const QString &codice)
    {
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty())
            return 0;
        articoli.SetOrder(1);
        if (!articoli.Seek(c.leftJustified(20, u' ')) || articoli.GetTrimString("CODICE").toUpper() != c)
            return 0;
        return articoli.RecNo();
    }

    // First number from `da` up that no record of t (order 1 keyed by the
    // number in 6) holds in its field.
    static int64_t numeroLibero(Tabella &t, const char *campo, int64_t da)
    {
        t.Refresh();
        t.SetOrder(1);
        // With soft seek a missing key lands on the next higher one, so landing on anything but n
        // proves that n is free. With 101, 102 and 104 stored and da = 101, the loop passes 101
        // and 102, then the search for 103 lands on 104 and 103 is returned. Soft seek is switched
        // off on both ways out, since later exact searches on the same table depend on it.
        t.SetSoftSeek(true);
        for (int64_t n = da; n < 1000000; ++n) {
            t.Seek(Numero_con_spazi(n, 6));
            if (t.Eof() || t.GetLong(campo) != n) {
                t.SetSoftSeek(false);
                return n;
            }
        }
        t.SetSoftSeek(false);
        // One more than six digits can hold, which tells the caller that no number is left.
        // Callers test for n > 999999 before using the result. A starting number already past the
        // limit skips the loop and ends here too.
        return 1000000;
    }

    // The stock movement of a return link; 0 when gone.
    uint32_t movimento(int numero, const QDate &data)
    {
        movmag.Refresh();
        movmag.SetOrder(1);
        // A number of zero or less means the return has no such link, and it is refused before the
        // search. After the search both number and date are compared, since the same number can
        // occur with another date.
        if (numero <= 0 || !movmag.Seek(Chiave_numero_data(numero, data)) || movmag.GetLong("N_REGISTRA") != numero ||
            movmag.GetDate("DATA_REG") != data)
            return 0;
        return movmag.RecNo();
    }
    // The customer order of a return link, looked up as movimento does. Elimina skips the whole
    // order part on 0, whether the return never had an order or the order has since gone.
    uint32_t ordine(int numero, const QDate &data)
    {
        ordcli.Refresh();
        ordcli.SetOrder(1);
        if (numero <= 0 || !ordcli.Seek(Chiave_numero_data(numero, data)) || ordcli.GetLong("NUMERO") != numero ||
            ordcli.GetDate("DATA") != data)
            return 0;
        return ordcli.RecNo();
    }
    // Records of a table (order 1 keyed by number and date) of one document.
    static std::vector<uint32_t> righe(Tabella &t, const char *numero, const char *data, int n, const QDate &d)
    {
        std::vector<uint32_t> r;
        t.Refresh();
        t.SetOrder(1);
        // Soft seek places the table on the document's first line, or on whatever follows when
        // there is none; the loop condition then ends at once and the list is empty. Record
        // numbers are collected beforehand so that callers can move the table or delete lines
        // while going through them.
        t.SetSoftSeek(true);
        t.Seek(Chiave_numero_data(n, d));
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetLong(numero) == n && t.GetDate(data) == d; t.Skip())
            r.push_back(t.RecNo());
        return r;
    }

    // Posts a quantity to the article's stock figures, or takes it back when applica is false.
    // Salva and Elimina both come through here, so that a deletion reverses what the save did with
    // the same causal and deposits. de and du are the receiving and issuing deposit, 0 for none. A
    // reversal passes an empty date.
    bool posta(bool applica, int causale, uint32_t recart, double qta, int de, int du, const QDate &data)
    {
        Riga_magazzino r;
        r.quantita = qta;
        r.record_articolo = recart;
        r.data = applica ? data : QDate();
        r.depositi = depositi_attivi;
        r.deposito_entrata = de;
        r.deposito_uscita = du;
        r.tabella_depositi = &depositi;
        // The causal's code is its record number. CAUSAMAG has to stand on it before the call,
        // because the table itself is handed over.
        causamag.Go(uint32_t(causale));
        return Aggiorna_progressivi(applica, causamag, articoli, r);
    }

    // Copy of the outer object's depositi, made in Apri because posta cannot reach the outer
    // object. If one changes, the other has to follow.
    bool depositi_attivi = false;
};

Reso_cliente::Reso_cliente() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

// Closes while the Impl still exists: locks and tables are given up in the order Chiudi sets,
// before the members are destroyed.
Reso_cliente::~Reso_cliente()
{
    Chiudi();
}

// The result table of Cerca_documenti. The row it stands on is the one Applica_documento takes, so
// moving through this table is how a document is chosen.
Tabella &Reso_cliente::Ricerca()
{
    return d->fatres;
}

// Opens the work tables and archives, reads the settings and ends with an empty return. On a
// failed opening it closes whatever was already open and returns false. avvisi controls the
// warnings about unusable causals and has no effect on which causals are accepted.
bool Reso_cliente::Apri(bool avvisi)
{
    Chiudi();
    if (!Apri_tabella_lavoro(d->buffer, QStringLiteral("_RESIMOV.DBF"), Campi_buffer_reso) ||
        !Apri_tabella_lavoro(d->fatres, QStringLiteral("_FATRES.DBF"), Campi_ricerca) || !d->Apri_archivi_documento()) {
        Chiudi();
        return false;
    }
    try {
        const auto ntx = std::filesystem::path(
            QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_FATRES.NTX")).toStdString());
        // DTOS writes the date as year, month, day and STR pads the number on the left, so the
        // text order is also the order of date and number: on one day, document 99 comes before
        // 100.
        d->fatres.Index(ntx, QStringLiteral("DTOS(DATA)+STR(NUMERO,6)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Chiudi();
        return false;
    }
    // Has to be set before Nuovo is called at the end, because Nuovo leaves the work tables alone
    // while this is false.
    d->aperto = true;
    if (d->primo_tab_mag()) {
        const int m = d->tab_mag.GetInteger("CAR_CODI");
        // Search modes run from 1 to 4; a setting outside them, such as 0 or 7, falls back to 1.
        modo_ricerca = m >= 1 && m <= 4 ? m : 1;
        depositi = d->tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        causale_carico = d->tab_mag.GetInteger("CAUSARIC");
        // The unload causal and the order causal are read from MMCC_RICAM and SSSS_RICAM. The
        // field names suggest account parts, but here they hold causal numbers.
        causale_scarico = d->tab_mag.GetInteger("MMCC_RICAM");
        causale_ordine = d->tab_mag.GetInteger("SSSS_RICAM");
    }
    d->depositi_attivi = depositi;
    static const QString avviso[3] = {
        QStringLiteral("ATTENZIONE !\n\nLa Causale per il Carico della Merce Resa è errata\no non definita in Tabella "
                       "di Magazzino.\n\nNon sarà possibile generare Movimenti di Carico della Merce resa."),
        QStringLiteral("ATTENZIONE !\n\nLa Causale per lo Scarico della Merce Resa è errata\no non definita in Tabella "
                       "di Magazzino.\n\nNon sarà possibile generare Movimenti di Scarico della Merce resa."),
        QStringLiteral("ATTENZIONE !\n\nLa Causale per l' Ordine della Merce Resa è errata\no non definita in Tabella "
                       "di Magazzino.\n\nNon sarà possibile generare Ordini Clienti della Merce resa.")};
    // An unusable causal is set to 0, also when no warning is shown. Ok_LockF10 and Salva read 0
    // as "do not generate this document", so the return itself can still be saved.
    int *causali[3] = {&causale_carico, &causale_scarico, &causale_ordine};
    for (int k = 0; k < 3; ++k) {
        if (!Causale_valida(*causali[k], k)) {
            *causali[k] = 0;
            if (avvisi)
                Mostra_messaggio(avviso[k]);
        }
    }
    Nuovo();
    return true;
}

// Gives up the locks while the tables they belong to are still open, then closes the tables. Apri
// also calls it first, which makes a second opening start from a closed state.
void Reso_cliente::Chiudi()
{
    d->blocchi.Rilascia();
    d->Chiudi_tabelle();
}

// Starts an empty return dated today. On an object that is not open, just the members are reset.
// With m_record at 0 the return counts as not loaded, which is what lets Salva accept it.
void Reso_cliente::Nuovo()
{
    testata = {};
    testata.data = Oggi();
    campo_errore.clear();
    cliente_confermato = true;
    genera_ordine = genera_carico = genera_scarico = false;
    m_record = 0;
    if (!d->aperto)
        return;
    Ok_LockF10(false);
    // The order header's lock is not part of the set that Ok_LockF10 manages: Salva gets it while
    // appending the order. It therefore needs its own release.
    d->ordcli.Unlock(0);
    // Order 0 is plain record order, so the lines stay in the sequence in which they were added.
    d->buffer.SetOrder(0);
    d->buffer.Zap();
    d->fatres.Zap();
    // Read again for each new return, so a change of the whole-quantities setting takes effect
    // without reopening.
    if (d->primo_tab_mag())
        qta_intere = d->tab_mag.GetTrimString("MOD_CON2").toUpper() == u"N";
}

// Tells whether a causal exists and is of the kind wanted. The code is a record number, and the
// filter is evaluated on the record CAUSAMAG stands on, so the record check has to come first. A
// tipo outside 0 to 2 takes the nearest filter, so 5 tests as an order causal. A filter that fails
// to evaluate counts as not valid.
bool Reso_cliente::Causale_valida(int codice, int tipo)
{
    Tabella &c = d->causamag;
    if (!Record_valido(c, codice))
        return false;
    try {
        return c.EvalLogical(Filtri_causali[std::clamp(tipo, 0, 2)]);
    } catch (const TableError &) {
        return false;
    }
}

// A proposal that reserves nothing. With the counter at 41 it gives 42, but Salva looks for a free
// number under its locks and uses 43 if 42 has been stored meanwhile.
int Reso_cliente::Prossimo_numero()
{
    return d->primo_tab_mag() ? d->tab_mag.GetInteger("N_RESI") + 1 : 1;
}

// Record of a stored return, 0 when there is none. Number and date together identify a return. The
// refresh lets Salva repeat this search under its locks and see what others have stored since the
// first check.
uint32_t Reso_cliente::Trova(int numero, const QDate &data)
{
    if (numero <= 0 || !data.isValid())
        return 0;
    Tabella &r = d->resi;
    r.Refresh();
    r.SetOrder(1);
    if (!r.Seek(Chiave_numero_data(numero, data)) || r.GetLong("NUMERO") != numero || r.GetDate("DATA") != data)
        return 0;
    return r.RecNo();
}

// Loads a stored return into the header and the buffer. A missing or deleted record is refused
// before anything is cleared, so the return on screen survives a failed load.
bool Reso_cliente::Carica_record(uint32_t record)
{
    Impl &x = *d;
    Tabella &r = x.resi;
    r.Go(record);
    if (r.Eof() || r.IsDeleted())
        return false;
    Nuovo();
    // Set after Nuovo, which resets it to 0. From here on the return counts as loaded: Salva
    // refuses it and Elimina accepts it.
    m_record = record;
    Testata_reso &t = testata;
    t.numero = r.GetInteger("NUMERO");
    t.data = r.GetDate("DATA");
    t.sigla = r.GetTrimString("SIGLA");
    t.mmcc = r.GetInteger("MMCC");
    t.ssss = r.GetInteger("SSSS");
    t.note = r.GetTrimString("NOTE");
    t.pagamento = r.GetInteger("PAGAMENTO");
    t.desti_cons = r.GetTrimString("DESTI_CONS");
    t.indir_cons = r.GetTrimString("INDIR_CONS");
    t.caplo_cons = r.GetTrimString("CAPLO_CONS");
    t.numreg = r.GetInteger("NUMREG");
    t.caureg = r.GetInteger("CAUREG");
    t.numsca = r.GetInteger("NUMSCA");
    t.causca = r.GetInteger("CAUSCA");
    t.numord = r.GetInteger("NUMORD");
    t.cauord = r.GetInteger("CAUORD");
    // Just a warning at this point: the return is loaded all the same, so it can still be viewed
    // or deleted.
    if (!Record_valido(x.condpag, t.pagamento))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    // Elimina follows a link when both its number and its causal are above 0. Clearing the causal
    // in memory therefore makes the deletion leave this movement alone, as the message announces.
    // The stored header is not changed.
    if (t.numreg > 0 && t.caureg > 0 && !Causale_valida(t.caureg, 0)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale di Carico Reso Merce ") + QString::number(t.caureg) +
                         QStringLiteral(" errata.") + QStringLiteral("\n") +
                         QStringLiteral("Non sarà possibile eliminare in automatico il Movimento n° ") +
                         QString::number(t.numreg) + QStringLiteral(" del ") + testoDataReso(t.data));
        t.caureg = 0;
    }
    // The same rule for the unload movement, tested with the unload filter.
    if (t.numsca > 0 && t.causca > 0 && !Causale_valida(t.causca, 1)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale di Scarico Reso Merce ") + QString::number(t.causca) +
                         QStringLiteral(" errata.") + QStringLiteral("\n") +
                         QStringLiteral("Non sarà possibile eliminare in automatico il Movimento n° ") +
                         QString::number(t.numsca) + QStringLiteral(" del ") + testoDataReso(t.data));
        t.causca = 0;
    }
    Tabella &b = x.buffer;
    for (uint32_t riga : Impl::righe(x.resimov, "NUMERO", "DATA", t.numero, t.data)) {
        x.resimov.Go(riga);
        b.AppendBlank();
        Copia_record(b, x.resimov);
        // The record number is looked up from the article code on each load, and replaces whatever
        // the copy brought along. An article that no longer exists leaves 0 and an empty group,
        // and the line is kept.
        const uint32_t recart = x.articolo(b.GetTrimString("ARTICOLO"));
        b.ReplaceDouble("RECART", recart);
        b.ReplaceString("GRUPPO", recart ? x.articoli.GetTrimString("GRUPPO") : QString());
        b.ReplaceString("DESCDIF", x.descrizioneCodice(x.residif, b.GetTrimString("TIPODIF"), "DIFETTO"));
        b.ReplaceString("DESCCAU", x.descrizioneCodice(x.resicau, b.GetTrimString("TIPOCAU"), "CAUSA"));
        b.ReplaceString("VETTORE", x.nomeVettore(b.GetInteger("CODVET")));
        // Ties the buffer line to its RESIMOV record. Elimina deletes through this number; lines
        // added by hand do not get one.
        b.ReplaceDouble("PUNTA", riga);
        b.ReplaceDouble("ELIMINATO", 0);
        b.Commit();
    }
    b.GoTop();
    return true;
}

// Copies the article's code, description, unit, VAT code, group and record number onto the
// buffer's current line. A record past the end of ARTICOLI leaves the line as it was. With azzera
// the line is blanked first, so that nothing of the previous article remains.
void Reso_cliente::dati_articolo(uint32_t recart, bool azzera)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    x.articoli.Go(recart);
    if (x.articoli.Eof())
        return;
    // The range is worked out from the field count and stops before the table's end, which is why
    // the bookkeeping fields have to stay last in Campi_buffer_reso.
    if (azzera)
        Azzera_record(b, b.RecNo(), 0, b.FieldCount() - 2);
    b.ReplaceString("ARTICOLO", x.articoli.GetTrimString("CODICE").toUpper());
    b.ReplaceString("DESC", x.articoli.GetTrimString("DESC"));
    b.ReplaceString("UM", x.articoli.GetTrimString("UNITA_MISU").toUpper());
    b.ReplaceString("IVA", x.articoli.GetTrimString("ALIQUOTA").toUpper());
    b.ReplaceString("GRUPPO", x.articoli.GetTrimString("GRUPPO").toUpper());
    b.ReplaceDouble("RECART", recart);
    b.Commit();
}

// Appends a line from values entered elsewhere. The article is checked before the append, so an
// unknown code leaves no empty line behind. Quantity, defect, cause and document data are not
// judged here; Ok_Documento does that when the return is saved.
bool Reso_cliente::Aggiungi_riga(const Nuova_riga_reso &r)
{
    Impl &x = *d;
    const uint32_t recart = x.articolo(r.articolo);
    if (!recart) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + r.articolo.trimmed().toUpper());
        return false;
    }
    Tabella &b = x.buffer;
    b.AppendBlank();
    dati_articolo(recart, false);
    b.ReplaceDouble("QTA", r.qta);
    b.ReplaceString("TIPODIF", r.tipodif.trimmed().toUpper());
    b.ReplaceString("DESCDIF", x.descrizioneCodice(x.residif, r.tipodif, "DIFETTO"));
    b.ReplaceString("TIPOCAU", r.tipocau.trimmed().toUpper());
    b.ReplaceString("DESCCAU", x.descrizioneCodice(x.resicau, r.tipocau, "CAUSA"));
    b.ReplaceDouble("NUMFAT", r.numfat);
    b.ReplaceDate("DATFAT", r.datfat);
    b.ReplaceString("TIPODOC", r.tipodoc.trimmed().toUpper());
    b.ReplaceString("SIGLA", r.sigla.trimmed().toUpper());
    b.ReplaceString("NOTE", r.note.trimmed());
    b.ReplaceDouble("CODVET", r.codvet);
    b.ReplaceString("VETTORE", x.nomeVettore(r.codvet));
    // Stored as 1 or 0. Ok_Documento combines these flags over all lines, and Salva tests them
    // line by line to decide which lines go into which document.
    b.ReplaceDouble("GENORD", r.ordine ? 1 : 0);
    b.ReplaceDouble("GENCAR", r.carico ? 1 : 0);
    b.ReplaceDouble("GENSCA", r.scarico ? 1 : 0);
    b.Commit();
    return true;
}

// Validates the header and then the lines, stopping at the first problem. campo_errore names the
// field or grid to return to. As a side effect it sets the three generation flags that Ok_LockF10
// and Salva depend on, so it has to run before them.
bool Reso_cliente::Ok_Documento()
{
    Impl &x = *d;
    campo_errore.clear();
    genera_ordine = genera_carico = genera_scarico = false;
    // Returns false in every case, so that a check can show its message, set the field and leave
    // in one statement.
    auto rifiuta = [&](const QString &testo, const QString &campo) {
        Mostra_messaggio(testo);
        campo_errore = campo;
        return false;
    };
    try {
        // Closing and opening TAB_MAG again gives a fresh view of the settings and counters. The
        // exception can be ignored here because the next test looks at whether the table is open.
        x.tab_mag.Close();
        Apri_archivi(false, {&x.tab_mag}, {}, x.catalogo, true);
    } catch (const TableError &) {
    }
    if (!x.tab_mag.IsOpen() || !x.primo_tab_mag()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
        // Not the name of an entry field: it goes with the message that work cannot continue, and
        // the caller can tell it apart from an ordinary refusal.
        campo_errore = QStringLiteral("FINE");
        return false;
    }
    Testata_reso &t = testata;
    // Text typed by the user takes precedence over the date in the header. The header date is
    // replaced further down, once the text has passed the checks.
    const QString typed = t.data_testo.isEmpty() ? testoDataReso(t.data) : t.data_testo;
    if (!Controllo_data(typed, false, true))
        return rifiuta(QStringLiteral("ATTENZIONE ! Inserire la data del reso"), QStringLiteral("ME_DATA"));
    // A text that completion would alter is not yet a full date and is refused. The conversion
    // below needs the complete dd.MM.yyyy form.
    if (Completa_data(typed) != typed)
        return rifiuta(QStringLiteral("ATTENZIONE ! La data del reso è errata."), QStringLiteral("ME_DATA"));
    t.data = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
    // If the end of the working year cannot be read as a date, no upper limit is applied.
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (fine.isValid() && t.data > fine)
        return rifiuta(QStringLiteral("ATTENZIONE ! Data Reso superiore al periodo di lavoro"),
                       QStringLiteral("ME_DATA"));
    if (t.mmcc == 0 || t.ssss == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), QStringLiteral("AE_MMCC"));
    x.clienti.SetOrder(1);
    if (!cliente_confermato || !x.clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        return rifiuta(QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
    if (!Record_valido(x.condpag, t.pagamento))
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), QStringLiteral("AE_PAGAMENTO"));
    // Concerns a number typed for a new return. Zero means that Salva will assign one, and a
    // loaded return already owns its number.
    if (!Caricato() && t.numero > 0) {
        const QString errore = Errore_numero_digitato(Trova(t.numero, t.data) != 0, t.numero,
                                                      x.tab_mag.GetInteger("N_RESI"), QStringLiteral("Reso"));
        if (!errore.isEmpty())
            return rifiuta(errore, QStringLiteral("AE_NUMERO"));
    }
    Tabella &b = x.buffer;
    int valide = 0;
    // Goes by record number, so that inactive lines can be passed over. The reads after
    // Riga_buffer_attiva rely on the buffer standing on line i. Lines without an article are
    // passed over too, so an empty last row of the grid is no obstacle.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        if (!Riga_buffer_attiva(b, i))
            continue;
        const QString art = b.GetTrimString("ARTICOLO");
        if (art.isEmpty())
            continue;
        const QString pre = QStringLiteral("ATTENZIONE ! Articolo ") + art;
        // Written as "not greater than zero", which refuses zero and negative quantities alike.
        if (!(b.GetDouble("QTA") > 0))
            return rifiuta(pre + QStringLiteral(" con qtà non specificata."), QStringLiteral("DBG_RES"));
        if (b.GetTrimString("TIPODIF").isEmpty())
            return rifiuta(pre + QStringLiteral(" con Codice Difetto non specificato."), QStringLiteral("DBG_RES"));
        if (b.GetTrimString("TIPOCAU").isEmpty())
            return rifiuta(pre + QStringLiteral(" con Codice Causa Difetto non specificato."),
                           QStringLiteral("DBG_RES"));
        // The document number is the one line field the user may leave out, after a question. Its
        // date and type are still demanded, even when the missing number is accepted.
        if (b.GetInteger("NUMFAT") == 0 &&
            Chiedi_conferma(pre + QStringLiteral(" con N° Documento non specificato. Accetti lo stesso ?"),
                            QStringLiteral("Riga n° ") + QString::number(i), 292) != Si) {
            campo_errore = QStringLiteral("DBG_RES");
            return false;
        }
        // A question may have been shown in between, so the line is made current again before its
        // remaining fields are read.
        b.Go(i);
        if (!b.GetDate("DATFAT").isValid())
            return rifiuta(pre + QStringLiteral(" con Data Documento non specificata."), QStringLiteral("DBG_RES"));
        if (b.GetTrimString("TIPODOC").isEmpty())
            return rifiuta(pre + QStringLiteral(" con Tipo Documento non specificato."), QStringLiteral("DBG_RES"));
        ++valide;
        // One marked line is enough to request a document. With three lines of which just the
        // second has GENCAR at 1, genera_carico ends up true.
        genera_ordine |= b.GetInteger("GENORD") == 1;
        genera_carico |= b.GetInteger("GENCAR") == 1;
        genera_scarico |= b.GetInteger("GENSCA") == 1;
    }
    if (valide == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Reso senza dettagli"), QStringLiteral("DBG_RES"));
    // A return that generates nothing is allowed once confirmed. Answering no leaves campo_errore
    // empty, because no field is at fault.
    if (!genera_ordine && !genera_carico && !genera_scarico &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nNessun Articolo selezionato per la Generazione Automatica "
                                       "dell' Ordine\no del Carico/Scarico di Magazzino. Si è sicuri di confermare il "
                                       "Reso ?"),
                        QStringLiteral("Conferma Reso"), 292) != Si)
        return false;
    return true;
}

// Collects what the save will write and asks for all the locks in one go; the result tells whether
// they were obtained. Earlier locks are given up first, so calling it again starts afresh. With
// blocca false it just releases and returns true.
bool Reso_cliente::Ok_LockF10(bool blocca)
{
    Impl &x = *d;
    x.blocchi.Rilascia();
    if (!blocca)
        return true;
    x.blocchi.Tabella_intera(x.resi);
    x.blocchi.Tabella_intera(x.resimov);
    // The counters are on this record. Holding it keeps other workstations from taking the same
    // numbers between the reading and the writing.
    x.tab_mag.GoTop();
    x.blocchi.Record(x.tab_mag, x.tab_mag.RecNo());
    // A document needs both a marked line and a usable causal. Salva applies the same two
    // conditions, so the locked tables match those it writes. If one place changes, the other has
    // to change too.
    const bool movimenti = (genera_carico && causale_carico) || (genera_scarico && causale_scarico);
    const bool ordine = genera_ordine && causale_ordine;
    if (movimenti) {
        x.blocchi.Tabella_intera(x.movmag);
        x.blocchi.Tabella_intera(x.movdet);
        if (depositi)
            x.blocchi.Tabella_intera(x.depositi);
    }
    if (ordine) {
        // ORDCLI is left out of the set. Salva finds out that it is locked when appending the
        // order header, and can then offer to go on without an order.
        x.blocchi.Tabella_intera(x.ordmovc);
        x.blocchi.Tabella_intera(x.ordnotc);
    }
    Tabella &b = x.buffer;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.GetTrimString("ARTICOLO").isEmpty() || b.GetInteger("ELIMINATO") != 0)
            continue;
        // Just the articles whose stock or commitment figures may change are locked. The lower
        // bound of 0 keeps a negative number from turning into a huge unsigned record number.
        if (b.GetInteger("GENCAR") == 1 || b.GetInteger("GENSCA") == 1 || b.GetInteger("GENORD") == 1)
            x.blocchi.Record(x.articoli, uint32_t(std::max(0, b.GetInteger("RECART"))));
    }
    return x.blocchi.Prendi();
}

// Stores a new return with its movements and order; a loaded one is refused, so stored returns are
// not rewritten here. The order is checks, locks, number, then the writing inside the
// registration. Once that has begun, a failure goes through Annulla, so no half-written return
// remains.
bool Reso_cliente::Salva()
{
    Impl &x = *d;
    if (Caricato())
        return false;
    if (!Ok_Documento())
        return false;
    if (!Ok_LockF10(true)) {
        // The guard that releases the locks does not exist yet at this point, so the release is
        // explicit.
        Ok_LockF10(false);
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // Releases the locks on each way out from here, be it success, refusal or exception. ORDCLI is
    // unlocked separately because its lock does not belong to the common set, and just if the
    // table is still open.
    struct Rilascio
    {
        Reso_cliente &r;
        Tabella &ordcli;
        ~Rilascio()
        {
            r.Ok_LockF10(false);
            if (ordcli.IsOpen())
                ordcli.Unlock(0);
        }
    } rilascio{*this, x.ordcli};

    Testata_reso &t = testata;
    // Numbers: under the lock of TAB_MAG record 1, written in the bracket
    // (an undone save gives a number back while it is the counter's last).
    x.primo_tab_mag();
    // Remembered now, because t.numero is about to be filled in. A number assigned here moves the
    // counter on; a typed one leaves N_RESI as it is.
    const bool numero_nuovo = t.numero <= 0;
    // A typed number again under the locks: another workstation may have
    // stored it since the checks.
    if (!numero_nuovo) {
        const QString errore = Errore_numero_digitato(Trova(t.numero, t.data) != 0, t.numero,
                                                      x.tab_mag.GetInteger("N_RESI"), QStringLiteral("Reso"));
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            campo_errore = QStringLiteral("AE_NUMERO");
            return false;
        }
    }
    if (numero_nuovo) {
        // Starts after the counter and passes over numbers already stored. With the counter at 41
        // and a return 42 present, the new return becomes 43, and 43 is what the counter then
        // receives.
        const int64_t n = Impl::numeroLibero(x.resi, "NUMERO", int64_t(x.tab_mag.GetLong("N_RESI")) + 1);
        if (n > 999999) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                             QStringLiteral(") è inferiore o superiore al massimo consentito.") + QStringLiteral("\n") +
                             QStringLiteral("Impossibile confermare il reso."));
            return false;
        }
        t.numero = int(n);
    }
    Numero_provvisorio provvisorio{t.numero, numero_nuovo};
    if (stato)
        stato(QStringLiteral(" Aggiornamento Reso n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
              testoDataReso(t.data) + QStringLiteral(" in corso..."));
    // From here on the code uses these three values, so a causal cleared in Apri switches off its
    // document even when lines ask for it.
    const bool carico = genera_carico && causale_carico > 0;
    const bool scarico = genera_scarico && causale_scarico > 0;
    const bool ordine = genera_ordine && causale_ordine > 0;

    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Reso n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
                        testoDataReso(t.data),
                    Sessione_corrente().Area_1))
        return false;
    // The counter is written after the registration has begun, so that undoing the save takes back
    // the number as well.
    if (numero_nuovo && (!x.primo_tab_mag() || !Scrivi_contatore(x.tab_mag, x.tab_mag.RecNo(), "N_RESI", t.numero))) {
        reg.Annulla();
        return false;
    }
    Tabella &b = x.buffer;
    // Record numbers of the lines to store, worked out once. The return lines, both movements and
    // the order use the same list, and deleted, struck-out or empty lines drop out of all of them.
    auto vive = [&] {
        std::vector<uint32_t> r;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (!b.Eof() && !b.IsDeleted() && !b.GetTrimString("ARTICOLO").isEmpty() && b.GetInteger("ELIMINATO") == 0)
                r.push_back(i);
        }
        return r;
    }();
    try {
        // Return lines.
        for (uint32_t i : vive) {
            b.Go(i);
            // Number, date and customer are put on the buffer line first, so that the copy carries
            // them into RESIMOV with the other fields.
            b.ReplaceLong("NUMERO", t.numero);
            b.ReplaceDate("DATA", t.data);
            b.ReplaceDouble("MMCC", t.mmcc);
            b.ReplaceDouble("SSSS", t.ssss);
            b.Commit();
            reg.Accoda(x.resimov);
            Copia_record(x.resimov, b);
            Rileggi_dopo_commit(x.resimov);
        }
        // Load and unload movements.
        auto movimento = [&](int causale, const char *flag, bool entra, int &numero_scritto) {
            // Writes one stock movement: its header, then the lines whose flag is set, posting
            // each known article. It returns false without undoing anything; the caller cancels
            // the registration. The buffer field to test is passed by name, so one routine serves
            // load and unload.
            x.primo_tab_mag();
            const int64_t n = Impl::numeroLibero(x.movmag, "N_REGISTRA", int64_t(x.tab_mag.GetLong("N_REGISTRA")) + 1);
            if (n > 999999) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\n\n"
                                                "Impossibile generare il Movimento."));
                return false;
            }
            x.primo_tab_mag();
            if (!Scrivi_contatore(x.tab_mag, x.tab_mag.RecNo(), "N_REGISTRA", double(n)))
                return false;
            x.causamag.Go(uint32_t(causale));
            const QString tipo = x.causamag.GetTrimString("TIPO").toUpper();
            // Deposit 1 receives a load and issues an unload. With deposits in use a load has de =
            // 1 and du = 0, an unload the reverse; without them both are 0.
            const int de = entra && depositi ? 1 : 0, du = !entra && depositi ? 1 : 0;
            reg.Accoda(x.movmag);
            x.movmag.ReplaceLong("N_REGISTRA", n);
            x.movmag.ReplaceDate("DATA_REG", t.data);
            x.movmag.ReplaceDouble("CAUSALE", causale);
            x.movmag.ReplaceString("TIPO", tipo);
            x.movmag.ReplaceLong("N_DOCUMENT", t.numero);
            x.movmag.ReplaceDate("DATA_DOC", t.data);
            // Stored with the movement because Elimina reads the deposits from here when it takes
            // the quantities back, whatever the setting is by then.
            x.movmag.ReplaceDouble("DEP_ESCE", du);
            x.movmag.ReplaceDouble("DEP_ENTRA", de);
            x.movmag.Commit();
            Rileggi_dopo_commit(x.movmag);
            for (uint32_t i : vive) {
                b.Go(i);
                if (b.GetInteger(flag) != 1)
                    continue;
                reg.Accoda(x.movdet);
                x.movdet.ReplaceLong("N_REGISTRA", n);
                x.movdet.ReplaceDate("DATA_REG", t.data);
                x.movdet.ReplaceDouble("CAUSALE", causale);
                for (const char *c : {"ARTICOLO", "DESC", "UM", "IVA", "GRUPPO"})
                    x.movdet.ReplaceString(c, b.GetTrimString(c));
                x.movdet.ReplaceDouble("QTA", b.GetDouble("QTA"));
                x.movdet.ReplaceString("TIPO", QStringLiteral("A"));
                x.movdet.ReplaceString("TIPOMOV", tipo);
                x.movdet.Commit();
                Rileggi_dopo_commit(x.movdet);
                // A line without a known article record is still written to the movement, but has
                // no stock figures to update.
                const int recart = b.GetInteger("RECART");
                if (recart > 0 && !x.posta(true, causale, uint32_t(recart), b.GetDouble("QTA"), de, du, t.data))
                    return false;
            }
            // The caller's number is filled in after all lines are written, so a failed movement
            // does not pass for an existing one.
            numero_scritto = int(n);
            return true;
        };
        if (carico && !movimento(causale_carico, "GENCAR", true, t.numreg)) {
            reg.Annulla();
            t.numreg = 0;
            return false;
        }
        // Number and causal go together: Elimina follows the link when both are above 0.
        if (carico)
            t.caureg = causale_carico;
        // Cancelling also undoes the load movement written just before, so its number and causal
        // are cleared along with the unload's.
        if (scarico && !movimento(causale_scarico, "GENSCA", false, t.numsca)) {
            reg.Annulla();
            t.numreg = t.caureg = t.numsca = 0;
            return false;
        }
        if (scarico)
            t.causca = causale_scarico;

        // Replacement order.
        if (ordine) {
            x.primo_tab_mag();
            const int64_t n = Impl::numeroLibero(x.ordcli, "NUMERO", int64_t(x.tab_mag.GetLong("N_ORDCLI")) + 1);
            bool scritto = false;
            // Running out of order numbers does not stop the save. The message is shown, scritto
            // stays false, and the return is stored without an order.
            if (n < 1 || n > 999999) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero Ordine assegnato (") + QString::number(n) +
                                 QStringLiteral(") è inferiore o superiore al massimo consentito.") +
                                 QStringLiteral("\n") + QStringLiteral("L'Ordine non verrà generato."));
            } else {
                // Repeats the append for as long as another user holds ORDCLI and the answer is to
                // try again, the second button. Any other answer leaves the loop with scritto
                // false, and the return goes on without an order.
                for (;;) {
                    try {
                        reg.Accoda(x.ordcli);
                        scritto = true;
                        break;
                    } catch (const TableError &e) {
                        // Just the lock conflict is handled here. Other table errors go to the
                        // outer handler, which cancels the whole save.
                        if (!e.is({TableError::Kind::Locked}))
                            throw;
                        if (Messaggio_pulsanti(
                                QStringLiteral("ATTENZIONE !\n\nTabella Ordini Clienti bloccata da "
                                               "altro Utente\nImpossibile generare un nuovo "
                                               "ordine\n\nCosa fare ?"),
                                QStringLiteral(" Verifica "),
                                {QStringLiteral("Non generare Ordine"), QStringLiteral("Verifica e riprova")}) != 2)
                            break;
                    }
                }
            }
            if (scritto) {
                Tabella &o = x.ordcli;
                o.ReplaceLong("NUMERO", n);
                o.ReplaceDate("DATA", t.data);
                o.ReplaceString("SIGLA_ORD", QStringLiteral("B"));
                o.ReplaceString("STATO", QStringLiteral("I"));
                o.ReplaceDouble("MMCC", t.mmcc);
                o.ReplaceDouble("SSSS", t.ssss);
                o.ReplaceDouble("PAGAMENTO", t.pagamento);
                o.ReplaceString("NOTE", QStringLiteral("NS. Rif. Reso n. ") + QString::number(t.numero) +
                                            QStringLiteral(" del ") + testoDataReso(t.data));
                o.ReplaceDouble("CODCAUSA", causale_ordine);
                o.ReplaceString("DESTI_CONS", t.desti_cons);
                o.ReplaceString("INDIR_CONS", t.indir_cons);
                o.ReplaceString("CAPLO_CONS", t.caplo_cons);
                o.Commit();
                Rileggi_dopo_commit(o);
                x.primo_tab_mag();
                if (!Scrivi_contatore(x.tab_mag, x.tab_mag.RecNo(), "N_ORDCLI", double(n))) {
                    reg.Annulla();
                    return false;
                }
                // Numbers the order's lines from 1, descriptive ones included. With a note on the
                // return, a first line citing invoice 120 and a second without a document, the
                // order gets 1 the note, 2 the reference, 3 the first article and 4 the second.
                int dettaglio = 0;
                // Appends an order line with the fields common to descriptive and article lines.
                // The commit is left to the caller, because an article line still needs its unit,
                // VAT code and quantity.
                auto riga = [&](const QString &articolo, const QString &desc, const QString &tipo) {
                    Tabella &m = x.ordmovc;
                    reg.Accoda(m);
                    m.ReplaceLong("NUMERO", n);
                    m.ReplaceDate("DATA", t.data);
                    m.ReplaceString("SIGLA_ORD", QStringLiteral("B"));
                    m.ReplaceDouble("DETTAGLIO", ++dettaglio);
                    m.ReplaceDouble("MMCC", t.mmcc);
                    m.ReplaceDouble("SSSS", t.ssss);
                    m.ReplaceString("ARTICOLO", articolo);
                    m.ReplaceString("DESC", desc);
                    m.ReplaceString("TIPO", tipo);
                };
                bool primo = true;
                for (uint32_t i : vive) {
                    b.Go(i);
                    if (b.GetInteger("GENORD") != 1)
                        continue;
                    // The return's note goes in once, ahead of the first line that is actually
                    // ordered. Lines not marked for the order are skipped before this test and do
                    // not use up primo.
                    if (primo && !t.note.trimmed().isEmpty()) {
                        riga(QStringLiteral(".3"), t.note, QStringLiteral("V"));
                        x.ordmovc.Commit();
                        Rileggi_dopo_commit(x.ordmovc);
                    }
                    primo = false;
                    b.Go(i);
                    // A line accepted without a document number gets no reference. Type F is cited
                    // as an invoice, all other types as a delivery note.
                    if (b.GetInteger("NUMFAT") > 0) {
                        const QString rif = b.GetTrimString("TIPODOC").toUpper() == u"F"
                                                ? QStringLiteral("NS. Rif. Fattura N. ")
                                                : QStringLiteral("NS. Rif. DDT N. ");
                        riga(QStringLiteral(".3"),
                             rif + QString::number(b.GetInteger("NUMFAT")) + QStringLiteral(" del ") +
                                 testoDataReso(b.GetDate("DATFAT")),
                             QStringLiteral("V"));
                        x.ordmovc.Commit();
                        Rileggi_dopo_commit(x.ordmovc);
                        b.Go(i);
                    }
                    riga(b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), QStringLiteral("A"));
                    x.ordmovc.ReplaceString("UM", b.GetTrimString("UM"));
                    x.ordmovc.ReplaceString("IVA", b.GetTrimString("IVA"));
                    x.ordmovc.ReplaceDouble("QTAORD", b.GetDouble("QTA"));
                    x.ordmovc.Commit();
                    Rileggi_dopo_commit(x.ordmovc);
                    const int recart = b.GetInteger("RECART");
                    // The ordered quantity is added to the article's committed stock. Elimina
                    // later subtracts the part not yet delivered. If the article cannot be opened
                    // the whole save is undone, movements included, which is why all their links
                    // are cleared.
                    if (recart > 0) {
                        Riga_progressivi r;
                        if (!r.Apri(x.articoli, uint32_t(recart))) {
                            reg.Annulla();
                            t.numreg = t.caureg = t.numsca = t.causca = 0;
                            return false;
                        }
                        r.Somma("IMPEGNATO", b.GetDouble("QTA"), 3);
                        r.Chiudi();
                    }
                }
                // Set at the end of the order branch, so the header written next refers to an
                // order that is complete.
                t.numord = int(n);
                t.cauord = causale_ordine;
            }
        }

        // The header, last.
        Tabella &r = x.resi;
        // The header comes last because it stores the numbers and causals of the documents
        // generated above, which are not known earlier.
        reg.Accoda(r);
        r.ReplaceLong("NUMERO", t.numero);
        r.ReplaceDate("DATA", t.data);
        r.ReplaceString("SIGLA", t.sigla.trimmed().toUpper());
        r.ReplaceDouble("MMCC", t.mmcc);
        r.ReplaceDouble("SSSS", t.ssss);
        r.ReplaceString("NOTE", t.note);
        r.ReplaceDouble("PAGAMENTO", t.pagamento);
        r.ReplaceString("DESTI_CONS", t.desti_cons);
        r.ReplaceString("INDIR_CONS", t.indir_cons);
        r.ReplaceString("CAPLO_CONS", t.caplo_cons);
        r.ReplaceDouble("NUMREG", t.numreg);
        r.ReplaceDouble("CAUREG", t.caureg);
        r.ReplaceDouble("NUMSCA", t.numsca);
        r.ReplaceDouble("CAUSCA", t.causca);
        r.ReplaceDouble("NUMORD", t.numord);
        r.ReplaceDouble("CAUORD", t.cauord);
        r.Commit();
        Rileggi_dopo_commit(r);
        // From here the return counts as loaded. The failure paths below set this back to 0, so
        // that the user can try to save again.
        m_record = r.RecNo();
    } catch (const TableError &e) {
        // After an undo none of the generated documents exist, so all their links are cleared and
        // the next attempt starts without stale numbers.
        Mostra_errore_tabella(e);
        reg.Annulla();
        t.numreg = t.caureg = t.numsca = t.causca = t.numord = t.cauord = 0;
        m_record = 0;
        return false;
    }
    if (!reg.Termina()) {
        reg.Annulla();
        m_record = 0;
        return false;
    }
    // The number is final only now that the registration has ended well. The earlier exits leave
    // provvisorio active.
    provvisorio.attivo = false;
    return true;
}

// Deletes the loaded return and the documents it generated. The linked documents are found first,
// then everything is locked, the return is checked again, and the changes are made in one
// registration. Declining the question about deliveries or failing to get the locks changes
// nothing.
bool Reso_cliente::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    Testata_reso &t = testata;
    // 0 when the return has no load, when the movement has since gone, or when Carica_record
    // cleared the causal. The steps below then leave it out.
    const uint32_t carico = t.numreg > 0 && t.caureg > 0 ? x.movimento(t.numreg, t.data) : 0;
    const uint32_t scarico = t.numsca > 0 && t.causca > 0 ? x.movimento(t.numsca, t.data) : 0;
    const uint32_t ordine = t.numord > 0 && t.cauord > 0 ? x.ordine(t.numord, t.data) : 0;

    // A replacement order already (partly) delivered is deleted only when
    // the user agrees, told the delivered quantity.
    if (ordine) {
        // Adds up what has been delivered over all the order's lines. With 4 and 0 delivered the
        // question quotes 4; with nothing delivered no question is asked.
        double consegnata = 0;
        for (uint32_t r : Impl::righe(x.ordmovc, "NUMERO", "DATA", t.numord, t.data)) {
            x.ordmovc.Go(r);
            consegnata += x.ordmovc.GetDouble("QTACONS");
        }
        if (consegnata > 0 &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nL'Ordine n° ") + QString::number(t.numord) +
                                QStringLiteral(" del ") + testoDataReso(t.data) +
                                QStringLiteral(" generato dal Reso è già stato consegnato per una quantità di ") +
                                Decimale_o_vuoto(consegnata) +
                                QStringLiteral(".\nEliminando il Reso verrà eliminato anche l'Ordine.\n\nConfermi ?"),
                            QStringLiteral(" Elimina "), 292) != Si) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }

    // A lock set of its own, separate from the one Ok_LockF10 fills for a save.
    Blocchi_documento blocchi;
    blocchi.Record(x.resi, m_record);
    blocchi.Tabella_intera(x.resimov);
    blocchi.Tabella_intera(x.ordnotc);
    struct Movimento
    {
        uint32_t testata;
        std::vector<uint32_t> righe;
        int numero, causale;
    };
    std::vector<Movimento> movimenti;
    // Load and unload are treated alike, and a link without a record is skipped. Header, lines and
    // the articles they name are put in the lock set together, because the reversal changes the
    // articles' figures too.
    for (auto [rec, num, cau] : {std::tuple{carico, t.numreg, t.caureg}, std::tuple{scarico, t.numsca, t.causca}}) {
        if (!rec)
            continue;
        Movimento m{rec, Impl::righe(x.movdet, "N_REGISTRA", "DATA_REG", num, t.data), num, cau};
        blocchi.Record(x.movmag, rec);
        if (depositi)
            blocchi.Tabella_intera(x.depositi);
        for (uint32_t r : m.righe) {
            blocchi.Record(x.movdet, r);
            x.movdet.Go(r);
            blocchi.Record(x.articoli, x.articolo(x.movdet.GetTrimString("ARTICOLO")));
        }
        movimenti.push_back(std::move(m));
    }
    std::vector<uint32_t> righe_ordine;
    if (ordine) {
        blocchi.Record(x.ordcli, ordine);
        righe_ordine = Impl::righe(x.ordmovc, "NUMERO", "DATA", t.numord, t.data);
        for (uint32_t r : righe_ordine) {
            blocchi.Record(x.ordmovc, r);
            x.ordmovc.Go(r);
            blocchi.Record(x.articoli, x.articolo(x.ordmovc.GetTrimString("ARTICOLO")));
        }
    }
    // Up to here locks were just being listed. They are taken together, and if that fails the
    // deletion stops before anything is written.
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // Read again under the locks: another workstation may have deleted it
    // since it was loaded.
    x.resi.Refresh();
    x.resi.Go(m_record);
    // The record has to hold the same number and date as the loaded return, besides still being
    // there.
    if (x.resi.Eof() || x.resi.IsDeleted() || x.resi.GetLong("NUMERO") != t.numero ||
        x.resi.GetDate("DATA") != t.data) {
        blocchi.Rilascia();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nReso eliminato da altro utente."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (stato)
        stato(QStringLiteral(" Eliminazione Reso in corso"));

    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Eliminazione Reso n° ") + QString::number(t.numero) + QStringLiteral(" del ") +
                        testoDataReso(t.data),
                    Sessione_corrente().Area_1))
        return false;
    // Deletes one record within the registration. A record already deleted is passed over, so it
    // does not make the operation fail. The registration is told before the change, which allows
    // the record to be restored.
    auto cancella = [&](Tabella &tab, uint32_t rec) {
        tab.Go(rec);
        if (tab.Eof() || tab.IsDeleted())
            return;
        reg.Prima_di_modificare(tab);
        tab.Delete();
        tab.Commit();
        Rileggi_dopo_commit(tab);
    };
    // Returning false from this function abandons the deletion, and Elimina then reports failure
    // with the return still loaded.
    const bool scritto = reg.Scrivi_e_termina([&] {
        Tabella &b = x.buffer;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            // Lines with PUNTA at 0 were never stored. Struck-out lines are not left out here,
            // since their stored records have to go with the return.
            if (!b.Eof() && b.GetInteger("PUNTA") > 0)
                cancella(x.resimov, uint32_t(b.GetInteger("PUNTA")));
        }
        for (const Movimento &m : movimenti) {
            x.movmag.Go(m.testata);
            // Taken from the movement itself, so the quantities go back to the deposits used at
            // the time, even if the deposit setting has changed since.
            const int du = x.movmag.GetInteger("DEP_ESCE"), de = x.movmag.GetInteger("DEP_ENTRA");
            for (uint32_t r : m.righe) {
                x.movdet.Go(r);
                const double qta = x.movdet.GetDouble("QTA");
                // The figures are reversed while the line can still be read, and the line is
                // deleted afterwards. If the article no longer exists there is nothing to reverse
                // and just the line goes.
                if (const uint32_t recart = x.articolo(x.movdet.GetTrimString("ARTICOLO"));
                    recart && !x.posta(false, m.causale, recart, qta, de, du, t.data))
                    return false;
                cancella(x.movdet, r);
            }
            cancella(x.movmag, m.testata);
        }
        if (ordine) {
            for (uint32_t r : righe_ordine) {
                x.ordmovc.Go(r);
                // Deliveries are taken as already out of the commitment, so just the rest is
                // released: 10 ordered and 4 delivered lowers IMPEGNATO by 6. A fully delivered
                // line changes nothing.
                const double residuo = x.ordmovc.GetDouble("QTAORD") - x.ordmovc.GetDouble("QTACONS");
                if (const uint32_t recart = x.articolo(x.ordmovc.GetTrimString("ARTICOLO")); recart && residuo > 0) {
                    Riga_progressivi p;
                    if (!p.Apri(x.articoli, recart))
                        return false;
                    p.Somma("IMPEGNATO", -residuo, 3);
                    p.Chiudi();
                }
                cancella(x.ordmovc, r);
            }
            for (uint32_t r : Impl::righe(x.ordnotc, "NUMERO", "DATA", t.numord, t.data))
                cancella(x.ordnotc, r);
            cancella(x.ordcli, ordine);
        }
        cancella(x.resi, m_record);
        return true;
    });
    if (!scritto)
        return false;
    blocchi.Rilascia();
    // The return no longer counts as stored. Header and buffer keep their contents; Nuovo is what
    // clears them.
    m_record = 0;
    return true;
}

// Fills the result table with the invoice and delivery note lines that sold the current line's
// article to the header's customer, and returns how many there are. Three years are searched. An
// empty buffer or a line without an article gives 0.
int Reso_cliente::Cerca_documenti(Avanzamento *avanzamento)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Tabella &f = x.fatres;
    f.Zap();
    if (b.Eof())
        return 0;
    const uint32_t riga = b.RecNo();
    const QString articolo = b.GetTrimString("ARTICOLO").toUpper();
    if (articolo.isEmpty())
        return 0;
    const int mmcc = testata.mmcc, ssss = testata.ssss;
    // The year folders: this year first, then the two before.
    QStringList cartelle{QString()};
    for (int k = 1; k <= 2; ++k) {
        QString c;
        // An empty path already stands for the current year in this list, so a past year without a
        // folder is entered as "-" and skipped later.
        Area_anno(Sessione_corrente().Anno_lavoro - k, c, &x.areedit, false);
        cartelle << (c.isEmpty() ? QStringLiteral("-") : c);
    }
    Operazione_lunga op(avanzamento, QStringLiteral(" Verifica Fatture "));
    bool abbandonata = false;
    // First pass for invoices, second for delivery notes. The two share the loop body and differ
    // in file names and in where the customer is tested.
    for (int tipo = 0; tipo < 2 && !abbandonata; ++tipo) {
        const bool fatture = tipo == 0;
        const QString file_righe = fatture ? QStringLiteral("FATMOV.DBF") : QStringLiteral("BOLMOV.DBF");
        const QString file_testate = fatture ? QStringLiteral("FATTURE.DBF") : QStringLiteral("BOLLE.DBF");
        const QString ntx_righe = fatture ? QStringLiteral("FATMOVAR.NTX") : QStringLiteral("BOLMOVAR.NTX");
        const QString ntx_testate = fatture ? QStringLiteral("FATTURE.NTX") : QStringLiteral("BOLLANUM.NTX");
        for (const QString &anno : cartelle) {
            if (abbandonata)
                break;
            if (anno == u"-")
                continue;
            const QString cr = anno.isEmpty() ? Cerca_cartella_file(file_righe) : Cerca_file_percorso(file_righe, anno);
            const QString ct =
                anno.isEmpty() ? Cerca_cartella_file(file_testate) : Cerca_file_percorso(file_testate, anno);
            // A year without its tables or their indexes is left out
            // silently; one that is there but does not open says so.
            if (cr.isEmpty() || ct.isEmpty() || !indiceAccantoAlFile(ntx_righe, file_righe, cr) ||
                !indiceAccantoAlFile(ntx_testate, file_testate, ct))
                continue;
            Tabella righe(QStringLiteral("_FTMPRE")), testate(QStringLiteral("_FTPRE"));
            if (!Apri_file_tabella(righe, false, file_righe, ntx_righe, cr, true) ||
                !Apri_file_tabella(testate, false, file_testate, ntx_testate, ct, true))
                continue;
            try {
                righe.SetOrder(1);
                testate.SetOrder(1);
                righe.SetSoftSeek(true);
                // The index key begins with the line type and the padded article code, so the
                // article's lines lie together and the loop can stop at the first one that
                // differs.
                righe.Seek(QStringLiteral("A") + articolo.leftJustified(20, u' '));
                righe.SetSoftSeek(false);
                for (; !righe.Eof() && righe.GetTrimString("TIPO").toUpper() == u"A" &&
                       righe.GetTrimString("ARTICOLO").toUpper() == articolo;
                     righe.Skip()) {
                    // Leaves all three loops through the flag. The rows found so far stay in the
                    // result table and are counted.
                    if (op.abbandonato()) {
                        abbandonata = true;
                        break;
                    }
                    const int numero = righe.GetInteger("NUMERO");
                    const QDate data = righe.GetDate("DATA");
                    const int causa = righe.GetInteger("CODCAUSA");
                    op.mostra(QStringLiteral(" Documento N° ") + QString::number(numero) + QStringLiteral(" del ") +
                                  testoDataReso(data),
                              1);
                    // For invoices the customer is compared on the line itself, which avoids
                    // looking up the header of other customers' documents. For delivery notes the
                    // comparison uses the header, further down.
                    if (fatture && (righe.GetInteger("MMCC") != mmcc || righe.GetInteger("SSSS") != ssss))
                        continue;
                    // The header is matched by number, date and causal together, since number and
                    // date alone may belong to more than one document. A line without its header
                    // is left out.
                    if (!testate.Seek(Chiave_numero_data(numero, data) + Numero_con_spazi(causa, 3)) ||
                        testate.GetInteger("NUMERO") != numero || testate.GetDate("DATA") != data ||
                        testate.GetInteger("CODCAUSA") != causa)
                        continue;
                    if (fatture && testate.GetTrimString("TIPO_CAUSA").toUpper() == u"N")
                        continue;
                    if (!fatture && (testate.GetInteger("MMCC") != mmcc || testate.GetInteger("SSSS") != ssss))
                        continue;
                    f.AppendBlank();
                    Copia_record(f, righe);
                    // Written by hand because the document line calls this field CODCAUSA, and the
                    // copy works on equal names.
                    f.ReplaceDouble("CAUFAT", causa);
                    f.ReplaceDouble("CODVET", testate.GetInteger("CODVET"));
                    f.ReplaceDouble("PUNTA", righe.RecNo());
                    f.ReplaceString("SIGLA", testate.GetTrimString("SIGLA").toUpper());
                    f.ReplaceString("TIPODOC", fatture ? QStringLiteral("F") : QStringLiteral("D"));
                    f.Commit();
                }
            } catch (const TableError &e) {
                // Caught inside the year loop: a table that fails shows its error and the search
                // goes on with the next year.
                Mostra_errore_tabella(e);
            }
        }
    }
    // Puts the buffer back on the line the search was started for, which is the one
    // Applica_documento will fill.
    b.Go(riga);
    // The index made in Apri, by date and number, so the list starts with the oldest document.
    f.SetOrder(1);
    f.GoTop();
    return int(f.RecCount());
}

// Copies the chosen document onto the current buffer line: number, date, causal, carrier, series
// and type. The quantity sold is not taken over, so the returned quantity stays as entered.
// Nothing happens when either table is past its end.
void Reso_cliente::Applica_documento()
{
    Impl &x = *d;
    Tabella &f = x.fatres;
    Tabella &b = x.buffer;
    if (f.Eof() || b.Eof())
        return;
    const int vet = f.GetInteger("CODVET");
    b.ReplaceDouble("NUMFAT", f.GetInteger("NUMERO"));
    b.ReplaceDate("DATFAT", f.GetDate("DATA"));
    b.ReplaceDouble("CAUFAT", f.GetInteger("CAUFAT"));
    b.ReplaceDouble("CODVET", vet);
    b.ReplaceString("SIGLA", f.GetTrimString("SIGLA"));
    b.ReplaceString("TIPODOC", f.GetTrimString("TIPODOC"));
    b.ReplaceString("VETTORE", x.nomeVettore(vet));
    b.Commit();
}

// Looks up a defect or a cause by code, or lets the user pick one from a list. codice goes in as
// typed and comes back in upper case. With lista the list opens even for a valid code; without it,
// a blank code just clears the description and returns false.
bool Cerca_difetto_reso(Tabella &t, bool difetto, QString &codice, QString *descrizione, bool lista)
{
    const QString campo = difetto ? QStringLiteral("DIFETTO") : QStringLiteral("CAUSA");
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() && !lista) {
        if (descrizione)
            descrizione->clear();
        return false;
    }
    t.SetOrder(1);
    // A code that exists is accepted without opening the list. An unknown one falls through to the
    // list.
    if (!lista && !c.isEmpty() && t.Seek(c.leftJustified(5, u' ')) && t.GetTrimString("CODICE").toUpper() == c) {
        codice = c;
        if (descrizione)
            *descrizione = t.GetTrimString(campo.toLatin1().constData());
        return true;
    }
    // The list opens on the typed code or the first after it.
    t.SetSoftSeek(true);
    // A code beyond the last one leaves the table past its end, so the list starts from the top
    // instead.
    if (!t.Seek(c) && t.Eof())
        t.GoTop();
    t.SetSoftSeek(false);
    const QString cerca = QStringLiteral("UPPER(\"°\")");
    const bool scelto =
        Apri_lista(t, {.titolo = difetto ? QStringLiteral("Tabella Difetti") : QStringLiteral("Tabella Causa Difetto"),
                       .colonne = {{.campo = QStringLiteral("CODICE"),
                                    .didascalia = QStringLiteral("Codice"),
                                    .larghezza = 80,
                                    .ordine = 1,
                                    .chiave = cerca},
                                   {.campo = campo,
                                    .didascalia = difetto ? QStringLiteral("Difetto") : QStringLiteral("Causa Difetto"),
                                    .larghezza = 230,
                                    .ordine = 2,
                                    .chiave = cerca}}}) &&
        !t.Eof();
    // Leaving the list without a choice blanks both code and description, so an unknown code does
    // not stay on the line.
    codice = scelto ? t.GetTrimString("CODICE").toUpper() : QString();
    if (descrizione)
        *descrizione = scelto ? t.GetTrimString(campo.toLatin1().constData()) : QString();
    return scelto;
}

} // namespace vorn
