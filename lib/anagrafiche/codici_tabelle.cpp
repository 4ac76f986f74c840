/*
 * Finds a code in one of the archive's small tables, either directly or through a selection list,
 * and returns the record number, 0 when nothing was accepted. Tables with a key field go through
 * cerca, which reads a fixed description of the table and a request with the options of the call.
 * Tables whose code is the record number go through cercaNumero, where hooks set and remove
 * filters around the search. Towns, ISO codes, delivery addresses and agents have searches of
 * their own. A caller's open table may be used, so the code takes care to put back filters, scopes
 * and soft seek and to leave the table on the accepted record. Table errors stop here and are
 * shown, except locks, which count as nothing found.
 */
#include "lib/anagrafiche/codici_tabelle.h"

#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

namespace vorn {

namespace {

// Key expression for list columns sorted on text: the degree sign is the place of the sought
// value, quoted here, while numeric columns use STR(°,n) with the width of their key.
const QString kSeekTesto = QStringLiteral("UPPER(\"°\")");

// How one code table is looked up.
struct Membro
{
    const char *tabella;
    QString titolo;
    std::vector<Colonna_lista_generica> colonne;
    // Per order (index 0: order 1, 1: any other): key width and code field.
    int larghezza[2];
    // Field compared with the request under that order; the first one is also the field the found
    // code is read from, whichever order was used.
    const char *campo[2];
    const char *descrizione;
    // Makes the search use the request's numero and integer comparison instead of codice.
    bool numerico = false;
};

// The request of one call.
struct Richiesta
{
    QString codice; // text members (trimmed, upper case)
    int numero = 0; // numeric members
    bool lista = false;
    Tabella *tabella = nullptr;
    // Order 1 takes the first width and field of the member, another value the second, but
    // SetOrder receives the number itself.
    int ordine = 1;
    bool prepara = true; // Refresh and SetOrder before the search
    QString filtro_xbase, filtro_sql;
    bool filtro_motore = false; // the xBase filter also set as the engine filter
    bool filtro_vuoto = false;  // with filtro_motore, an empty one set too (clearing the engine's)
    // Fills the description with a "not existing" text when a direct search fails.
    bool segna_mancante = false;
    // A list request first tries the typed code and skips the list when that code is found and
    // accepted.
    bool controlla_prima = false;
    bool lista_dal_primo = false;          // the list opens on the first record, not on the code
    bool lista_esatta = false;             // the list opens on the code only when it is found exactly
    bool spazi_iniziali = false;           // the record's code keeps its leading blanks
    std::function<bool(Tabella &)> regola; // the member's own acceptance rule
    QString titolo{};                      // the list's caption ("" the member's)
    const std::vector<Colonna_lista_generica> *colonne = nullptr; // the list's columns (none: the member's)
};

// Outcome of one search. The code fields come from the record, not from the request, and only the
// one that suits the member (text or number) is filled; record 0 means nothing was accepted.
struct Esito
{
    int record = 0;
    QString descrizione, codice;
    int numero = 0;
};

// Evaluates an xBase filter on the current record. A blank filter accepts everything, while one
// that cannot be evaluated refuses the record; bad expressions, invalid states and locks do so
// silently, other errors are shown first.
bool rispetta(Tabella &t, const QString &filtro)
{
    if (filtro.trimmed().isEmpty())
        return true;
    try {
        return t.EvalLogical(filtro);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::BadExpression, TableError::Kind::Invalid, TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return false;
    }
}

// Opens the selection list with the call's caption and columns, or the member's where the call
// gives none. The filter goes along in both its xBase and SQL forms, so a caller must keep the two
// equivalent.
bool listaScelta(Tabella &t, const Membro &m, const QString &filtro_xbase, const QString &filtro_sql,
                 const QString &titolo = {}, const std::vector<Colonna_lista_generica> *colonne = nullptr)
{
    return Apri_lista(t, {.titolo = titolo.isEmpty() ? m.titolo : titolo,
                          .colonne = colonne ? *colonne : m.colonne,
                          .filtro_seek = filtro_xbase,
                          .filtro_sql = filtro_sql});
}

// Pads a text key with blanks to the width of the index key: "AB" with width 5 becomes "AB" and
// three blanks. A longer code is not cut, so it does not turn into a different, shorter code.
QString chiaveTesto(const QString &codice, int larghezza)
{
    return codice.size() >= larghezza ? codice : codice.leftJustified(larghezza, u' ');
}

// Runs a keyed search in fixed steps: prepare the table, set the engine filter, find or list, read
// the result, remove the filter. The request is taken by value, and accetta has the last word on
// the record in both the direct and the list path.
Esito cerca(const Membro &m, Richiesta r)
{
    Esito e;
    // Without a list, an empty code or a zero number ends here before a table is opened, and the
    // description stays empty even with segna_mancante. A list may start with no code at all.
    if (!r.lista && (m.numerico ? r.numero == 0 : r.codice.isEmpty()))
        return e;
    Tabella_richiesta tr(r.tabella, QString::fromLatin1(m.tabella));
    if (!tr)
        return e;
    Tabella &t = *tr.tabella();
    const int i = r.ordine == 1 ? 0 : 1;
    const char *campo = m.campo[i];
    const int larghezza = m.larghezza[i];
    // An empty filter reaches the engine only with filtro_vuoto, where setting it serves to clear
    // one the table already carries.
    const bool conFiltro = r.filtro_motore && (r.filtro_vuoto || !r.filtro_xbase.trimmed().isEmpty());
    const auto letto = [&](const char *f) {
        return r.spazi_iniziali ? t.GetTrimString(f).toUpper() : t.GetTrimString(f).trimmed().toUpper();
    };
    auto codiceRecord = [&]() { return letto(campo); };
    // Decides whether the current record is the answer. After a direct search its code must equal
    // the request; after a list it need only be present (above zero for numbers), since the user
    // may have picked another code than the one typed.
    auto accetta = [&](bool daLista) {
        if (t.Eof() || t.RecNo() < 1)
            return false;
        if (m.numerico) {
            if (daLista ? t.GetInteger(campo) <= 0 : t.GetInteger(campo) != r.numero)
                return false;
        } else if (daLista ? codiceRecord().isEmpty() : codiceRecord() != r.codice) {
            return false;
        }
        // The filter is evaluated on the record itself too, so it holds even when it was not set
        // on the engine.
        if (!rispetta(t, r.filtro_xbase))
            return false;
        // The member's rule comes last, so a rule that shows messages or notes a value runs only
        // on a record that already passed code and filter.
        return !r.regola || r.regola(t);
    };
    // Soft seek is switched off first, so that a missing code is not answered with the next key.
    // Numbers are right-aligned to the key width, 42 with width 7 becoming five blanks and 42.
    auto seekEsatto = [&]() {
        t.SetSoftSeek(false);
        return m.numerico ? t.Seek(Numero_con_spazi(r.numero, larghezza)) : t.Seek(chiaveTesto(r.codice, larghezza));
    };

    bool accettato = false;
    try {
        // A table opened here is prepared in any case. A caller's table with prepara false keeps
        // its state, so the caller must already have set the order that r.ordine names, because
        // key width and compared field follow from it.
        if (r.prepara || tr.propria()) {
            t.Refresh();
            t.SetOrder(r.ordine);
        }
        if (conFiltro) {
            t.Query(r.filtro_xbase);
            t.GoTop();
        }
        if (r.lista && r.controlla_prima && !r.codice.isEmpty() && seekEsatto() && accetta(false)) {
            accettato = true;
        } else if (r.lista) {
            if (r.lista_dal_primo) {
                t.GoTop();
            } else if (r.lista_esatta) {
                // When the code is missing or refused, the list starts at the top instead of at a
                // neighbouring code.
                if (!seekEsatto() || !accetta(false))
                    t.GoTop();
            } else {
                // Soft seek lets the list open near an incomplete code, which is why text is not
                // padded here as it is in seekEsatto. It is switched off again at once, before the
                // list can use the table.
                t.SetSoftSeek(true);
                const bool ok = m.numerico ? t.Seek(Numero_con_spazi(r.numero, larghezza)) : t.Seek(r.codice);
                t.SetSoftSeek(false);
                if (!ok)
                    t.GoTop();
            }
            // A choice confirmed in the list is still tested: an empty position, a record without
            // a code or one the rule refuses counts as no choice.
            accettato = listaScelta(t, m, r.filtro_xbase, r.filtro_sql, r.titolo, r.colonne) && accetta(true);
        } else {
            accettato = seekEsatto() && t.Found() && accetta(false);
        }
        // The number is noted now because removing the filter below moves the record pointer.
        const uint32_t rec = accettato ? t.RecNo() : 0;
        if (accettato) {
            e.record = int(rec);
            e.descrizione = t.GetTrimString(m.descrizione);
            // The code is read from the first order's field. A group searched by description under
            // order 2 therefore still returns its CODICE.
            if (m.numerico)
                e.numero = t.GetInteger(campo);
            else
                e.codice = letto(m.campo[0]);
        }
        // Takes the filter off and goes back to the accepted record, so a caller can go on reading
        // its fields. With no accepted record the table is left on its first one.
        if (conFiltro) {
            t.Query(QString());
            t.GoTop();
            if (rec > 0)
                t.Go(rec);
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // The error may have struck while soft seek was on; left on, it would change the caller's
        // next exact searches. The empty result also drops values read before the error.
        t.SetSoftSeek(false);
        return {};
    }
    // The text replaces only the description; the record stays 0, so callers must judge success by
    // the record and not by a filled description.
    if (!accettato && r.segna_mancante && !r.lista)
        e.descrizione = QStringLiteral("*** inesistente ***");
    return e;
}

// Hands a text result to the caller's variables. They are overwritten on failure as well, so no
// description or code of an earlier search survives.
int risultato(const Esito &e, QString &descrizione, QString &codice)
{
    descrizione = e.descrizione;
    codice = e.codice;
    return e.record;
}

// The same for numeric codes, where nothing found gives number 0.
int risultato(const Esito &e, QString &descrizione, int &numero)
{
    descrizione = e.descrizione;
    numero = e.numero;
    return e.record;
}

// Starts a text request. The code is trimmed and put in upper case because cerca compares it with
// the record's code in upper case.
Richiesta richiesta(const QString &codice, bool lista, Tabella *tabella)
{
    Richiesta r;
    r.codice = codice.trimmed().toUpper();
    r.lista = lista;
    r.tabella = tabella;
    return r;
}

// Captions are read as UTF-8 since some hold accents, such as "Città"; table field names go
// through Latin-1.
Colonna_lista_generica col(const char *didascalia, const char *campo, int larghezza, int ordine = 0,
                           const QString &chiave = {})
{
    return {QString::fromLatin1(campo), QString::fromUtf8(didascalia), larghezza, ordine, chiave};
}

// A member with one order: code field and description.
Membro semplice(const char *tabella, const char *titolo, int w, const char *codice, const char *descrizione,
                std::vector<Colonna_lista_generica> colonne)
{
    // Both order slots get the same width and field, so the compared field does not depend on the
    // order. numerico keeps its default, false.
    return {tabella, QString::fromUtf8(titolo), std::move(colonne), {w, w}, {codice, codice}, descrizione};
}

} // namespace

// The member is static and built on the first call; the caller's title and columns therefore
// travel in the request and leave the shared description unchanged.
int Cerca_status_clifor(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        Tabella *tabella, const QString &titolo, const std::vector<Colonna_lista_generica> *colonne)
{
    static const Membro m = semplice("TIPOSTAT", "Status/Categoria", 2, "CODICE", "DESC",
                                     {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Descrizione", "DESC", 400)});
    Richiesta r = richiesta(codice, lista, tabella);
    r.titolo = titolo;
    r.colonne = colonne;
    return risultato(cerca(m, r), descrizione, codice_trovato);
}

// VAT codes, with a second set of columns over the same table for exemptions. Both share the key
// and the acceptance rule.
int Cerca_codice_iva(Codice_cercato &c)
{
    static const Membro m =
        semplice("TAB_IVA", " Codice Iva ", 4, "CODICE", "DESCRIZION",
                 {col("Codice", "CODICE", 70), col("Descrizione", "DESCRIZION", 300), col("Natura", "NATNEW", 70)});
    static const Membro esenzioni = semplice("TAB_IVA", "Esenzione Iva", 4, "CODICE", "DESCRIZION",
                                             {col("Codice", "CODICE", 50), col("Esenzione", "ESENZIONE", 150)});
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.filtro_xbase = c.filtro_xbase;
    r.filtro_sql = c.filtro_sql;
    // Only a list puts the filter on the engine; a direct search leaves the table's own filter
    // alone and relies on the test of the record found.
    r.filtro_motore = c.lista;
    r.filtro_vuoto = true; // the list drops an engine filter the table carries
    r.controlla_prima = c.controlla_prima;
    // The normal list opens on its first record, the exemption list near the typed code.
    r.lista_dal_primo = !c.esenzione;
    r.segna_mancante = c.segna_mancante;
    r.titolo = c.titolo;
    r.colonne = c.colonne;
    // A record with a negative rate is refused even when picked from the list; a rate of 0 is
    // accepted.
    r.regola = [](Tabella &t) { return t.GetDouble("ALIQUOTA") >= 0; };
    return risultato(cerca(c.esenzione ? esenzioni : m, r), c.descrizione, c.codice_trovato);
}

// Searches with Locate on the field, so it depends on no index order. Both outputs are emptied
// first, and every return of 0 leaves them so.
int Cerca_codice_iso(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella)
{
    descrizione.clear();
    codice_trovato.clear();
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() && !lista)
        return 0;
    static const Membro m = semplice("TAB_ISO", "Codici ISO", 2, "CODICE", "PAESE",
                                     {col("Codice", "CODICE", 60), col("Paese", "PAESE", 400)});
    Tabella_richiesta tr(tabella, QStringLiteral("TAB_ISO"));
    if (!tr)
        return 0;
    Tabella &t = *tr.tabella();
    try {
        t.Refresh();
        t.GoTop();
        bool ok = false;
        // The direct branch pads the code to the field's 2 characters and then compares the whole
        // code again; the list branch only asks for a record that has one.
        if (lista)
            ok = listaScelta(t, m, {}, {}) && !t.Eof() && !t.GetTrimString("CODICE").trimmed().isEmpty();
        else
            ok = t.Locate("CODICE", c.leftJustified(2, u' ')) && t.GetTrimString("CODICE").trimmed().toUpper() == c;
        if (!ok)
            return 0;
        codice_trovato = t.GetTrimString("CODICE").trimmed().toUpper();
        descrizione = t.GetTrimString("PAESE");
        return int(t.RecNo());
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return 0;
    }
}

// Finds a town by name, alone or with its province. Two towns may share a name: if CASTRO is
// stored under both BG and LE, CASTRO with LE finds the second record, while CASTRO alone finds
// nothing, because the choice would be arbitrary.
int Cerca_comune(Comune_cercato &r)
{
    const bool lista = r.lista;
    r.comune_trovato.clear();
    r.provincia_trovata.clear();
    r.codice_comune.clear();
    const QString c = r.comune.trimmed().toUpper();
    const QString p = r.provincia.trimmed().toUpper();
    if (c.isEmpty() && !lista)
        return 0;
    static const Membro m = semplice("COMUNI", "Comuni", 25, "COMUNE", "COMUNE",
                                     {col("Comune", "COMUNE", 400, 1, kSeekTesto), col("Prov.", "PROV", 40)});
    Tabella_richiesta tr(r.tabella, QStringLiteral("COMUNI"));
    if (!tr)
        return 0;
    Tabella &t = *tr.tabella();
    auto nome = [&]() { return t.GetTrimString("COMUNE").trimmed().toUpper(); };
    bool ok = false;
    try {
        t.Refresh();
        t.SetOrder(1);
        if (lista) {
            // The list opens near the typed name, or at the top when the seek fails. Soft seek is
            // reset before the result is used.
            t.SetSoftSeek(true);
            const bool trovato = t.Seek(c);
            t.SetSoftSeek(false);
            if (!trovato)
                t.GoTop();
            ok = listaScelta(t, m, {}, {}, r.titolo, r.colonne) && !t.Eof() && !nome().isEmpty() &&
                 !t.GetTrimString("PROV").isEmpty();
        } else if (!p.isEmpty()) {
            // Equal names lie next to each other under order 1, so the walk starts at the first
            // and ends when the name changes or the province matches.
            if (t.Seek(chiaveTesto(c, 25)))
                for (; !t.Eof() && nome() == c; t.Skip(1))
                    if (t.GetTrimString("PROV").trimmed().toUpper() == p) {
                        ok = true;
                        break;
                    }
        } else {
            t.SetSoftSeek(true);
            t.Seek(chiaveTesto(c, 25));
            t.SetSoftSeek(false);
            if (!t.Eof() && nome() == c) {
                // Looks one record ahead to learn whether the name is unique, then returns to the
                // match, since the output fields below are read from the current record.
                const uint32_t raggiunto = t.RecNo();
                t.Skip(1);
                ok = t.Eof() || nome() != c;
                t.Go(raggiunto);
            }
        }
        if (!ok)
            return 0;
        r.comune_trovato = nome();
        r.provincia_trovata = t.GetTrimString("PROV");
        r.codice_comune = t.GetTrimString("CODCOM").toUpper();
        return int(t.RecNo());
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        t.SetSoftSeek(false);
        return 0;
    }
}

// Province search that also returns the region, a field cerca does not carry in its result.
int Cerca_provincia(Codice_cercato &c)
{
    static const Membro m =
        semplice("TAB_PRV", "Provincie", 2, "PROV", "CITTA",
                 {col("Prov.", "PROV", 60, 1, kSeekTesto), col("Città", "CITTA", 250), col("Regione", "REGIONE", 250)});
    c.regione.clear();
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.prepara = c.rileggi;
    r.titolo = c.titolo;
    QString reg;
    // The rule accepts every record and serves to copy the region while the record is current; a
    // table opened by cerca itself is out of reach after the call. The captured string must
    // outlive that call.
    r.regola = [&reg](Tabella &t) {
        reg = t.GetTrimString("REGIONE");
        return true;
    };
    const int rec = risultato(cerca(m, r), c.descrizione, c.codice_trovato);
    // The region is passed on only with an accepted record, otherwise it stays empty as cleared
    // above.
    if (rec > 0)
        c.regione = reg;
    return rec;
}

// Order 1 searches on the code with a 10-character key, another order on the description with 30.
// In the second case the typed text must be the whole description, and the code returned is still
// the group's.
int Cerca_gruppo(Codice_cercato &c)
{
    static const Membro m = {
        "GRUPPI",
        QStringLiteral("Gruppi"),
        {col("Codice", "CODICE", 150, 1, kSeekTesto), col("Descrizione", "DESC", 400, 2, kSeekTesto)},
        {10, 30},
        {"CODICE", "DESC"},
        "DESC"};
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.ordine = c.ordine;
    r.titolo = c.titolo;
    r.colonne = c.colonne;
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

// Wraps the structure form and copies both outputs back, also when nothing was found.
int Cerca_gruppo(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella,
                 int ordine)
{
    Codice_cercato c{.codice = codice, .lista = lista, .tabella = tabella, .ordine = ordine};
    const int r = Cerca_gruppo(c);
    descrizione = c.descrizione;
    codice_trovato = c.codice_trovato;
    return r;
}

namespace {

// Numeric counterpart of richiesta plus cerca: fills in the request and runs it with the default
// order 1, no filter and no extra rule.
Esito cercaNumero(const Membro &m, int codice, bool lista, Tabella *tabella, bool lista_esatta = false,
                  const std::vector<Colonna_lista_generica> *colonne = nullptr)
{
    Richiesta r;
    r.numero = codice;
    r.lista = lista;
    r.tabella = tabella;
    r.lista_esatta = lista_esatta;
    r.colonne = colonne;
    return cerca(m, r);
}

} // namespace

// The key is the number right-aligned in 7 places, and the list column's STR(°,7) has to keep that
// same width. Number 0 without a list finds nothing.
int Cerca_commessa(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella,
                   const std::vector<Colonna_lista_generica> *colonne)
{
    static Membro m = {
        "DESCCOM",
        QStringLiteral("Descrizioni Commesse"),
        {col("Numero", "COMMESSA", 80, 1, QStringLiteral("STR(°,7)")), col("Descrizione", "DESCRIZION", 400)},
        {7, 7},
        {"COMMESSA", "COMMESSA"},
        "DESCRIZION",
        true};
    return risultato(cercaNumero(m, codice, lista, tabella, false, colonne), descrizione, codice_trovato);
}

int Cerca_personale(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella)
{
    static Membro m = {
        "PERSONA",
        QStringLiteral("Personale"),
        {col("Codice", "CODICE", 70, 1, QStringLiteral("STR(°,6)")), col("Nome", "NOME", 300, 2, kSeekTesto)},
        {6, 6},
        {"CODICE", "CODICE"},
        "NOME",
        true};
    // Negative numbers are stopped here as well, where cerca alone would stop only 0. The outputs
    // are cleared by hand because this return does not pass through risultato.
    if (!lista && codice <= 0) {
        descrizione.clear();
        codice_trovato = 0;
        return 0;
    }
    // The staff list opens on the code only when it exists exactly.
    return risultato(cercaNumero(m, codice, lista, tabella, true), descrizione, codice_trovato);
}

// Works like the job search with a key of 4 places: 12 is sought as two blanks and 12.
int Cerca_sottocommessa(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella)
{
    static Membro m = {"SSSSCOM",
                       QStringLiteral("SottoCommesse"),
                       {col("Codice", "SSSS", 80, 1, QStringLiteral("STR(°,4)")), col("Descrizione", "DESC", 400)},
                       {4, 4},
                       {"SSSS", "SSSS"},
                       "DESC",
                       true};
    return risultato(cercaNumero(m, codice, lista, tabella), descrizione, codice_trovato);
}

int Cerca_classe(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella)
{
    static const Membro m = semplice("CLASSI", "Classi", 10, "CODICE", "DESC",
                                     {col("Codice", "CODICE", 150, 1, kSeekTesto), col("Descrizione", "DESC", 400)});
    return risultato(cerca(m, richiesta(codice, lista, tabella)), descrizione, codice_trovato);
}

// Searches article statuses, optionally limited to one kind. Records with no kind belong to every
// kind, so they pass the filter as well.
int Cerca_status_articolo(Codice_cercato &c)
{
    static const Membro m = semplice(
        "TIPOSTMA", " Status e Categorie ", 5, "CODICE", "DESC",
        {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Descrizione", "DESC", 400), col("Tipo", "TIPO", 40)});
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.segna_mancante = c.segna_mancante;
    r.titolo = c.titolo;
    r.colonne = c.colonne;
    const QString k = c.tipo.trimmed();
    if (!k.isEmpty()) {
        // The kind is a letter of the calling program; it goes in as a literal
        // only when it cannot close one.
        QString sicuro = k;
        sicuro.remove(u'"').remove(u'\'');
        // For kind A the xBase form reads TIPO="A" .OR. EMPTY(TIPO). The SQL form below must
        // express the same choice, since the list receives both.
        r.filtro_xbase = QStringLiteral("TIPO=\"") + sicuro + QStringLiteral("\" .OR. EMPTY(TIPO)");
        r.filtro_sql = QStringLiteral("TIPO='") + sicuro + QStringLiteral("' OR TIPO IS NULL");
        // The filter goes on the engine for direct searches too and is removed afterwards. With a
        // blank kind this is skipped, and a filter already on the table remains.
        r.filtro_motore = true;
    }
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

int Cerca_tipo_prodotto(Codice_cercato &c)
{
    static const Membro m = semplice("TIPOPROD", "Tipo Prodotti", 5, "CODICE", "DESC",
                                     {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Descrizione", "DESC", 400)});
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.segna_mancante = c.segna_mancante;
    r.titolo = c.titolo;
    r.colonne = c.colonne;
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

// Positional form of the search above; segna_mancante passes through, so descrizione may hold the
// "not existing" text while the result is 0.
int Cerca_tipo_prodotto(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        Tabella *tabella, bool segna_mancante)
{
    Codice_cercato c{.codice = codice, .lista = lista, .tabella = tabella, .segna_mancante = segna_mancante};
    const int r = Cerca_tipo_prodotto(c);
    descrizione = c.descrizione;
    codice_trovato = c.codice_trovato;
    return r;
}

// The supplier's name takes the place of the description and the abbreviation that of the code.
int Cerca_sigla_fornitore(const QString &codice, QString &fornitore, QString &sigla, bool lista, Tabella *tabella,
                          const QString &titolo)
{
    static const Membro m = semplice("ARTCASF", "Sigla Fornitori", 5, "ZFORN", "FORNITORE",
                                     {col("Sigla", "ZFORN", 80, 1, kSeekTesto), col("Fornitore", "FORNITORE", 400)});
    Richiesta r = richiesta(codice, lista, tabella);
    r.titolo = titolo;
    return risultato(cerca(m, r), fornitore, sigla);
}

int Cerca_classe_sconto(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        bool solo_attive, Tabella *tabella)
{
    static const Membro m =
        semplice("TAB_CLS", "Classe di Sconto", 5, "CODICE", "NOTE1",
                 {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Note", "NOTE1", 300), col("Note", "NOTE2", 300)});
    Richiesta r = richiesta(codice, lista, tabella);
    // With solo_attive a class counts only if ATTIVA holds S, in either case. No filter goes to
    // the list, so it can still show inactive classes, but choosing one gives 0.
    if (solo_attive)
        r.regola = [](Tabella &t) { return t.GetTrimString("ATTIVA").trimmed().toUpper() == u"S"; };
    return risultato(cerca(m, r), descrizione, codice_trovato);
}

// An order other than 1 searches on the country's name, with a 40-character key; the code returned
// is CODICE in both cases.
int Cerca_nazione(const QString &codice, QString &descrizione, QString &codice_trovato, int ordine, bool lista,
                  Tabella *tabella)
{
    static const Membro m = {"TAB_NAZ",
                             QStringLiteral("Nazioni"),
                             {col("Codice", "CODICE", 50, 1, kSeekTesto), col("Nazione", "STATO", 400, 2, kSeekTesto)},
                             {3, 40},
                             {"CODICE", "STATO"},
                             "STATO"};
    Richiesta r = richiesta(codice, lista, tabella);
    r.ordine = ordine;
    return risultato(cerca(m, r), descrizione, codice_trovato);
}

int Cerca_tipo_pagamento_cassa(Codice_cercato &c)
{
    static const Membro m = semplice("TAB_TPA", "Tipo Pagamento per Cassa", 2, "CODICE", "DESC",
                                     {col("Codice", "CODICE", 70, 1, kSeekTesto), col("Descrizione", "DESC", 400)});
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.filtro_xbase = c.filtro_xbase;
    r.filtro_sql = c.filtro_sql;
    // With both flags set, even an empty filter is applied, so direct searches and lists alike
    // start free of a filter the caller's table carried, and the table comes back without one.
    r.filtro_motore = true;
    r.filtro_vuoto = true;
    r.titolo = c.titolo;
    r.colonne = c.colonne;
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

int Cerca_lingua(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella)
{
    static const Membro m = semplice("TAB_TRA", " Lingua per Traduzioni ", 2, "CODICE", "LINGUA",
                                     {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Lingua", "LINGUA", 300)});
    return risultato(cerca(m, richiesta(codice, lista, tabella)), descrizione, codice_trovato);
}

int Cerca_truccatore(Codice_cercato &c)
{
    static const Membro m = {"TRU_NOMI",
                             QStringLiteral("Truccatori"),
                             {col("Codice", "CODICE", 60, 1, kSeekTesto), col("Nominativo", "NOME", 200, 2, kSeekTesto),
                              col("Telefono", "TELEFONO", 150), col("Cellulare", "CELLULARE", 150)},
                             {4, 30},
                             {"CODICE", "NOME"},
                             "NOME"};
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    // An order other than 2 becomes 1, so SetOrder receives only the two orders the member
    // describes.
    r.ordine = c.ordine == 2 ? 2 : 1;
    r.prepara = c.rileggi;
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

// Searches packaging by code with a 3-character key, or by description with 50 under order 2;
// other order values fall back to the code.
int Cerca_imballo(Codice_cercato &c)
{
    static const Membro m = {
        "IMBALLI",
        QStringLiteral("Imballi"),
        {col("Codice", "CODICE", 60, 1, kSeekTesto), col("Descrizione", "IMBALLO", 400, 2, kSeekTesto)},
        {3, 50},
        {"CODICE", "IMBALLO"},
        "IMBALLO"};
    Richiesta r = richiesta(c.codice, c.lista, c.tabella);
    r.ordine = c.ordine == 2 ? 2 : 1;
    r.prepara = c.rileggi;
    // The code found goes back with the leading blanks the record has.
    r.spazi_iniziali = true;
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

int Cerca_lavagna(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella)
{
    static const Membro m =
        semplice("LAVAGNA", "Lavagna", 5, "CODICE", "DESCRIZION",
                 {col("Codice", "CODICE", 80, 1, kSeekTesto), col("Descrizione", "DESCRIZION", 450)});
    return risultato(cerca(m, richiesta(codice, lista, tabella)), descrizione, codice_trovato);
}

// Searches the sundry articles and, on request, refuses blocked or disabled ones. Without
// controlla_stato such a record is returned like the others.
int Cerca_articolo_vario(Articolo_vario_cercato &c)
{
    static const Membro m = {
        "ARTVAR",
        QStringLiteral("Articoli Vari"),
        {col("Codice", "CODICE", 150, 1, kSeekTesto), col("Descrizione", "DESC", 500, 2, kSeekTesto)},
        {20, 90},
        {"CODICE", "DESC"},
        "DESC"};
    Richiesta r = richiesta(c.codice, c.lista, c.artvar);
    r.ordine = c.ordine == 2 ? 2 : 1;
    r.prepara = c.rileggi;
    // The rule runs only on a record that already matches, so a message always concerns the
    // article asked for or picked. It holds c by reference, which is valid because cerca finishes
    // within this call.
    if (c.controlla_stato)
        r.regola = [&c](Tabella &t) {
            bool ok = true;
            if (t.GetTrimString("STATUS").toUpper() == u"BL") {
                if (c.messaggi)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non selezionabile"));
                ok = false;
            }
            // Tested even after a blocked status, so an article that is both blocked and disabled
            // gives two messages.
            if (t.GetInteger("ATTIVO") == 1) {
                if (c.messaggi)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice disattivato"));
                ok = false;
            }
            return ok;
        };
    return risultato(cerca(m, r), c.descrizione, c.codice_trovato);
}

// Finds a delivery address of one account, by its text or its number, or lets the user choose
// among that account's addresses. It works on the table directly because the index key gives only
// the account; the address itself is compared record by record.
int Cerca_destinazione(const Destinazione_cercata &d)
{
    const int mmcc = d.mmcc, ssss = d.ssss, numero = d.numero;
    const bool lista = d.lista;
    const QString ind = d.indirizzo.trimmed().toUpper();
    // A direct search needs both parts of the account above zero and at least one of address and
    // number.
    if (!lista && ((ind.isEmpty() && numero == 0) || mmcc <= 0 || ssss <= 0))
        return 0;
    static const Membro m = semplice("CLIDESTI", "Destinazioni diverse", 8, "INDIR_CONS", "DESTI_CONS",
                                     {col("Destinatario", "DESTI_CONS", 230), col("Indirizzo", "INDIR_CONS", 230),
                                      col("Località", "CAPLO_CONS", 230)});
    Tabella_richiesta tr(d.tabella, QStringLiteral("CLIDESTI"));
    if (!tr)
        return 0;
    Tabella &t = *tr.tabella();
    const QString chiave = Chiave_conto(mmcc, ssss);
    try {
        if (lista) {
            t.Refresh();
            t.SetOrder(1);
            // The scope confines the list to records whose key is this account; the SQL text below
            // states the same limit for the list.
            t.SetScope(chiave, chiave);
            t.GoTop();
            const bool scelto = listaScelta(t, m, {},
                                            QStringLiteral("MMCC=") + QString::number(mmcc) +
                                                QStringLiteral(" AND SSSS=") + QString::number(ssss));
            const bool ok = scelto && !t.Eof() && t.RecNo() > 0 && t.GetInteger("MMCC") > 0 &&
                            t.GetInteger("SSSS") > 0 && !t.GetTrimString("INDIR_CONS").trimmed().isEmpty();
            // The record number is saved before the scope is cleared, and the table is positioned
            // on it again afterwards.
            const uint32_t rec = ok ? t.RecNo() : 0;
            t.ClearScope();
            if (!ok)
                return 0;
            t.Go(rec);
            return int(rec);
        }
        if (d.rileggi || tr.propria()) {
            t.Refresh();
            t.SetOrder(1);
        }
        // Places the table at the account's first address; the loop then ends as soon as either
        // part of the account changes, so a soft landing on another account yields nothing.
        t.SetSoftSeek(true);
        t.Seek(chiave);
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss; t.Skip(1)) {
            // Lets pending window events be handled while a long account is read.
            QCoreApplication::processEvents();
            // Either match is enough and the first record wins. If record 10 has the address and
            // record 12 the number, the result is 10. A number of 0 or less is not compared, so
            // records numbered 0 do not match by accident.
            if ((!ind.isEmpty() && t.GetTrimString("INDIR_CONS").trimmed().toUpper() == ind) ||
                (numero > 0 && t.GetInteger("ID_NUM") == numero))
                return int(t.RecNo());
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // Soft seek and scope may both be on when the error strikes; a scope left behind would
        // hide the other accounts from the caller.
        t.SetSoftSeek(false);
        t.ClearScope();
    }
    return 0;
}

// Record-number codes -------------------------------------------------------

bool Record_valido(Tabella &t, int n)
{
    // Values below 1 are refused before the cast, where -1 would turn into a very large record
    // number. The upper limit keeps Go inside the table.
    if (n < 1 || uint32_t(n) > t.RecCount())
        return false;
    t.Go(uint32_t(n));
    // The pointer must really stand on the requested record, and a deleted one does not count. A
    // successful test leaves the table on that record, which callers rely on.
    return !t.Eof() && t.RecNo() == uint32_t(n) && !t.IsDeleted();
}

namespace {

// One record-number table.
struct Tabella_numeri
{
    const char *tabella;
    const char *catalogo;
    QString titolo;
    std::vector<Colonna_lista_generica> colonne;
    const char *descrizione;
};

// First column of the lists whose code is the record number itself; only the width varies.
Colonna_lista_generica colRecord(int larghezza)
{
    return col("Codice", "RECORD", larghezza, -1);
}

// Request for a table numbered by record. The hooks run in this order: prepara, then for a list
// partenza, then regola on the candidate, and uscita at the end, which receives 0 when no record
// was accepted.
struct Richiesta_numero
{
    int numero = 0;
    bool lista = false;
    Tabella *tabella = nullptr;
    std::function<void(Tabella &)> prepara;          // before Go
    std::function<bool(Tabella &, bool)> regola;     // acceptance (from the list or not)
    std::function<bool(Tabella &)> partenza;         // start of the list on the number
    std::function<void(Tabella &, uint32_t)> uscita; // cleanup, with the accepted record
    QString filtro_xbase, filtro_sql;
};

// Searches by record number, directly or through the list. The number needs no index: a valid
// record that passes the rule is the answer. Both outputs are reset first, and numero_trovato may
// be null.
int cercaNumero(const Tabella_numeri &m, Richiesta_numero r, QString &descrizione, int *numero_trovato)
{
    descrizione.clear();
    if (numero_trovato)
        *numero_trovato = 0;
    if (r.numero <= 0 && !r.lista)
        return 0;
    Tabella_richiesta tr(r.tabella, QString::fromLatin1(m.tabella), QString::fromLatin1(m.catalogo));
    if (!tr)
        return 0;
    Tabella &t = *tr.tabella();
    uint32_t rec = 0;
    try {
        if (r.prepara)
            r.prepara(t);
        if (r.lista) {
            // The list opens on the given number only if that record exists and partenza accepts
            // it; otherwise it starts at the top. Number 0 takes the second way.
            if (!Record_valido(t, r.numero) || (r.partenza && !r.partenza(t)))
                t.GoTop();
            // A temporary member just to reuse listaScelta, which reads only title and columns;
            // widths and key fields can therefore stay empty.
            Membro mm{m.tabella, m.titolo, m.colonne, {0, 0}, {"", ""}, m.descrizione};
            if (listaScelta(t, mm, r.filtro_xbase, r.filtro_sql) && !t.Eof() && t.RecNo() > 0 &&
                (!r.regola || r.regola(t, true)))
                rec = t.RecNo();
        } else if (Record_valido(t, r.numero) && (!r.regola || r.regola(t, false))) {
            rec = t.RecNo();
        }
        // Read before uscita runs, because that hook may remove a filter and move the pointer.
        if (rec > 0)
            descrizione = t.GetTrimString(m.descrizione);
        if (r.uscita)
            r.uscita(t, rec);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // The error may come from uscita, after the description was already read, so it is emptied
        // to agree with the 0 returned.
        descrizione.clear();
        return 0;
    }
    if (numero_trovato)
        *numero_trovato = int(rec);
    return int(rec);
}

Richiesta_numero richiestaNumero(int numero, bool lista, Tabella *tabella)
{
    Richiesta_numero r;
    r.numero = numero;
    r.lista = lista;
    r.tabella = tabella;
    return r;
}

// Rereads the table and goes to its first record; its signature lets it serve directly as a
// prepara hook.
void rileggiInizio(Tabella &t)
{
    t.Refresh();
    t.GoTop();
}

} // namespace

// Payment terms, with an optional filter that stays on the table only during the search. The hooks
// hold c and filtro by reference and are used before this method returns.
int Cerca_pagamento(Numero_cercato &c)
{
    static const Tabella_numeri m{"CONDPAG",
                                  "TABM2",
                                  QStringLiteral("Tipo pagamento"),
                                  {colRecord(70), col("Descrizione", "PAGAMENTO", 500)},
                                  "PAGAMENTO"};
    const bool filtro = !c.filtro_xbase.trimmed().isEmpty();
    Richiesta_numero r = richiestaNumero(c.numero, c.lista, c.tabella);
    r.filtro_xbase = c.filtro_xbase;
    r.filtro_sql = c.filtro_sql;
    r.prepara = [&](Tabella &t) {
        if (c.rileggi)
            t.Refresh();
        if (filtro)
            t.Query(c.filtro_xbase.trimmed());
        if (c.rileggi)
            t.GoTop();
    };
    // Undoes only what prepara set: without a filter the table is left as it is, otherwise the
    // filter goes and the table returns to the accepted record.
    r.uscita = [&](Tabella &t, uint32_t rec) {
        if (!filtro)
            return;
        t.Query(QString());
        if (rec > 0)
            t.Go(rec);
    };
    // The shared description is static, so the caller's columns go into a copy and do not carry
    // over to later calls.
    if (c.colonne) {
        Tabella_numeri proprie = m;
        proprie.colonne = *c.colonne;
        return cercaNumero(proprie, r, c.descrizione, &c.numero_trovato);
    }
    return cercaNumero(m, r, c.descrizione, &c.numero_trovato);
}

int Cerca_zona(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella)
{
    static const Tabella_numeri m{
        "ZONE", "TABM2", QStringLiteral("Zone"), {colRecord(70), col("Descrizione", "DESCRIZ", 300)}, "DESCRIZ"};
    Richiesta_numero r = richiestaNumero(numero, lista, tabella);
    r.prepara = rileggiInizio;
    return cercaNumero(m, r, descrizione, &numero_trovato);
}

int Cerca_regione(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella)
{
    static const Tabella_numeri m{
        "TAB_REG", "TABM2", QStringLiteral("Regioni"), {colRecord(70), col("Descrizione", "REGIONE", 300)}, "REGIONE"};
    Richiesta_numero r = richiestaNumero(numero, lista, tabella);
    r.prepara = rileggiInizio;
    return cercaNumero(m, r, descrizione, &numero_trovato);
}

int Cerca_vettore(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella, bool rileggi)
{
    static const Tabella_numeri m{"VETTORI",
                                  "TABM2",
                                  QStringLiteral("Vettori"),
                                  {colRecord(90), col("Vettore", "NOMINATIVO", 450, 1, kSeekTesto)},
                                  "NOMINATIVO"};
    Richiesta_numero r = richiestaNumero(numero, lista, tabella);
    // With rileggi false no hook is set, and the caller's table is neither reread nor moved to its
    // top beforehand.
    if (rileggi)
        r.prepara = rileggiInizio;
    return cercaNumero(m, r, descrizione, &numero_trovato);
}

// Stock movement reasons by record number. The filter is put on the table only for a list; a
// direct search leaves the table's filter alone and tests the one record through the rule.
int Cerca_causale(int numero, QString &descrizione, bool lista, Tabella *tabella, const QString &filtro_xbase,
                  const QString &filtro_sql, int larghezza)
{
    static const Tabella_numeri proprio{
        "CAUSAMAG", "TABM2", QStringLiteral("Causali"), {colRecord(70), col("Descrizione", "DESC", 400)}, "DESC"};
    // Works on a copy because the width of the last column, the description, may change for this
    // call alone.
    Tabella_numeri m = proprio;
    if (larghezza > 0)
        m.colonne.back().larghezza = larghezza;
    const QString filtro = filtro_xbase.trimmed();
    Richiesta_numero r = richiestaNumero(numero, lista, tabella);
    r.filtro_xbase = filtro_xbase;
    r.filtro_sql = filtro_sql;
    r.prepara = [&](Tabella &t) {
        rileggiInizio(t);
        if (lista && !filtro.isEmpty())
            t.Query(filtro);
    };
    // Keeps the list from opening on a record that its own filter excludes.
    r.partenza = [&](Tabella &t) { return rispetta(t, filtro); };
    r.regola = [&](Tabella &t, bool daLista) {
        // The result is a record number, so a listed reason counts only if its stored CODICE
        // equals its position: code 7 in record 9 is refused. A direct search does not make this
        // comparison.
        if (daLista && t.GetInteger("CODICE") != int(t.RecNo()))
            return false;
        return rispetta(t, filtro);
    };
    r.uscita = [&](Tabella &t, uint32_t rec) {
        if (!lista)
            return;
        // Notes where the list left the table before the filter goes. With nothing accepted the
        // table returns there, so leaving the list on record 15 keeps it on 15; an accepted record
        // takes precedence.
        const uint32_t dove = t.Eof() ? 0 : t.RecNo();
        if (!filtro.isEmpty()) {
            t.Query(QString());
            rileggiInizio(t);
        }
        if (rec > 0 || dove > 0)
            t.Go(rec > 0 ? rec : dove);
    };
    return cercaNumero(m, r, descrizione, nullptr);
}

int Cerca_causale_contabile(Numero_cercato &c)
{
    static const Tabella_numeri m{"CAUSALI",
                                  "TAB2",
                                  QStringLiteral("Causali"),
                                  {colRecord(70), col("Descrizione", "CA_DESCRIZ", 450)},
                                  "CA_DESCRIZ"};
    const QString filtro = c.filtro_xbase.trimmed();
    Richiesta_numero r = richiestaNumero(c.numero, c.lista, c.tabella);
    r.filtro_xbase = c.filtro_xbase;
    r.filtro_sql = c.filtro_sql;
    r.prepara = [&](Tabella &t) {
        // The filter is set even when empty, which clears one the table carried. A direct search
        // without rileggi skips this step and depends on the rule alone.
        if (c.lista || c.rileggi) {
            t.Refresh();
            t.Query(filtro);
        }
    };
    r.regola = [&](Tabella &t, bool) { return rispetta(t, filtro); };
    // Runs for direct searches too, so the table always ends without a filter, on the accepted
    // record or else on the first.
    r.uscita = [&](Tabella &t, uint32_t rec) {
        t.Query(QString());
        t.GoTop();
        if (rec > 0)
            t.Go(rec);
    };
    return cercaNumero(m, r, c.descrizione, &c.numero_trovato);
}

// Finds an agent by record number or by name, with or without a list, and can leave out inactive
// agents. nome is input and output in a name search but output only in a number search.
int Cerca_agente(Agente_cercato &c)
{
    const int numero = c.numero;
    QString &nome = c.nome;
    const bool lista = c.lista, per_nome = c.per_nome, rileggi = c.rileggi, solo_attivi = c.solo_attivi;
    if (!per_nome)
        nome.clear();
    const QString cercato = nome.trimmed();
    // Goes on only with a name for a name search, a number above 0 for a number search, or a list,
    // which needs neither.
    if (!((per_nome && !cercato.isEmpty()) || (!per_nome && numero > 0) || lista))
        return 0;
    Tabella_richiesta tr(c.tabella, QStringLiteral("AGENTI"));
    if (!tr)
        return 0;
    Tabella &t = *tr.tabella();
    // This condition reads the same in xBase and SQL, so one text serves the engine and both
    // filters of the list.
    const QString filtro = solo_attivi ? QStringLiteral("ATTIVO<>1") : QString();
    auto attivo = [&]() { return t.GetInteger("ATTIVO"); };
    uint32_t rec = 0;
    try {
        if (rileggi)
            rileggiInizio(t);
        if (solo_attivi) {
            t.Refresh();
            t.Query(filtro);
            t.GoTop();
        }
        if (lista) {
            Membro m{"AGENTI", QStringLiteral("Agenti"), {}, {0, 0}, {"", ""}, "NOMINATIVO"};
            // The search mode decides where the list opens and which column comes first: the name
            // under order 1, or the record number.
            if (per_nome) {
                t.SetOrder(1);
                if (!cercato.isEmpty()) {
                    t.SetSoftSeek(true);
                    t.Seek(nome);
                    t.SetSoftSeek(false);
                } else {
                    t.GoTop();
                }
                m.colonne = {col("Agente", "NOMINATIVO", 400, 1, kSeekTesto), colRecord(80)};
            } else {
                if (!Record_valido(t, numero) || (solo_attivi && attivo() != 0))
                    t.GoTop();
                m.colonne = {colRecord(80), col("Agente", "NOMINATIVO", 400, 1, kSeekTesto)};
            }
            // An agent marked inactive is refused again after the choice, so the result does not
            // rest on the list's filter alone.
            if (listaScelta(t, m, filtro, filtro) && !t.Eof() && t.RecNo() > 0 && !(solo_attivi && attivo() == 1))
                rec = t.RecNo();
        } else if (per_nome) {
            // Without rileggi the table must already be on order 1, since the seek below uses a
            // name key of 30 characters.
            if (rileggi)
                t.SetOrder(1);
            const QString n = cercato.toUpper();
            // The whole name is compared after the seek, so a longer name that merely begins with
            // the typed text does not pass.
            if (t.Seek(chiaveTesto(n, 30)) && t.Found() && t.GetTrimString("NOMINATIVO").toUpper() == n &&
                !t.IsDeleted() && !(solo_attivi && attivo() == 1))
                rec = t.RecNo();
        } else if (Record_valido(t, numero) && !(solo_attivi && attivo() == 1)) {
            rec = t.RecNo();
        }
        if (solo_attivi) {
            // Back on the candidate, accepted or not, once the filter is gone.
            const uint32_t candidato = t.Eof() ? 0 : t.RecNo();
            t.Refresh();
            t.Query(QString());
            if (candidato > 0)
                t.Go(candidato);
            else
                t.GoTop();
        }
        // After a failed name search nome keeps the typed text; after a failed number search it is
        // empty.
        if (rec == 0)
            return 0;
        nome = t.GetTrimString("NOMINATIVO");
        // Can only appear when solo_attivi is false, because otherwise an agent with ATTIVO 1 was
        // already refused. The agent is returned all the same.
        if (c.avvisa && attivo() == 1)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAgente non attivo."));
        return int(rec);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        t.SetSoftSeek(false);
        return 0;
    }
}

} // namespace vorn
