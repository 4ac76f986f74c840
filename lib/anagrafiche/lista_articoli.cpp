/*
 * Finds articles by code, from a list or in the supplier catalogue, and answers with record
 * numbers, 0 meaning that nothing was chosen. Apri_lista_articoli is the main path: it searches by
 * key, falls back to other keys and tables, applies the selection rules, opens the list if needed
 * and checks the final record again. The lists of articles, substitutes and alternatives are forms
 * registered as hooks in Ganci_lib(), so without a hook the answer is that of a user who chose
 * nothing. Searches move the order and record of the table passed in, so the functions either put
 * these back or leave the table on the record found.
 */
#include "lib/anagrafiche/lista_articoli.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/appunti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDebug>

namespace vorn {

namespace {

// Code keys are fixed in width and filled with blanks. "AB" padded to 20 matches the code AB but
// not ABC. A text longer than the width is not cut.
QString Pad(const QString &testo, int larghezza)
{
    return testo.leftJustified(larghezza, QLatin1Char(' '));
}

// The form in which codes are compared. After a Seek the field is often read again through this
// function, to confirm that the record really carries the code.
QString Su(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).trimmed().toUpper();
}

// Meant for putting a position back: a Locked error is ignored, other table errors are shown, and
// neither reaches the caller.
void Vai(Tabella &t, uint32_t record)
{
    try {
        t.Go(record);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
}

// The caller's table back on the order (when one) and record it had.
void Ripristina(Tabella &t, int ordine, uint32_t record)
{
    try {
        t.Refresh();
        if (ordine > 0)
            t.SetOrder(ordine);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    // Tried even when the order could not be restored, since the record number does not depend on
    // it.
    Vai(t, record);
}

// The opener's messages: code, description and the rule.
bool Controlla_regole(Tabella &t, bool stato, const QString &modo)
{
    const std::vector<int> violate = Regole_violate(t, stato, modo);
    // Each broken rule shows its own message, so an article can give more than one. Only
    // ART_DISATTIVATO has its own text, and the other rules share the second.
    for (int r : violate)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + t.GetString("CODICE") + QStringLiteral("\n") +
                         t.GetString("DESC") + QStringLiteral("\n\n") +
                         (r == ART_DISATTIVATO ? QStringLiteral("ARTICOLO DISATTIVATO.")
                                               : QStringLiteral("ARTICOLO NON SELEZIONABILE.")));
    return violate.empty();
}

// One step of the fallback chain: order, top, seek of the code padded to 20.
bool Passo(Tabella &t, int ordine, const QString &codice)
{
    // Tables differ in how many indexes they have, so a missing order counts as not found.
    if (ordine > t.IndexCount())
        return false;
    // The order tried stays selected, hit or miss, and the caller has to set its own again.
    t.SetOrder(ordine);
    t.GoTop();
    return t.Seek(Pad(codice, 20));
}

// The substitute-code order and the catalogue told apart by name.
bool E_catalogo(const Tabella &t)
{
    return t.Nome().compare(QLatin1String("ARTCATA"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Collects every broken rule instead of stopping at the first. With stato false, the blocked and
// deactivated checks are left out and only the mode rule remains.
std::vector<int> Regole_violate(const Tabella &t, bool stato, const QString &modo)
{
    std::vector<int> r;
    if (stato) {
        if (Su(t, "STATUSD") == QLatin1String("BL"))
            r.push_back(ART_BLOCCATO);
        if (t.GetInteger("ATTIVO") == 1)
            r.push_back(ART_DISATTIVATO);
    }
    // Mode "C" admits only codes that begin with "OF ", and mode "S" only articles whose ZFORN is
    // "..". Other modes add no rule.
    const QString m = modo.trimmed().toUpper();
    if ((m == QLatin1String("C") && !t.GetString("CODICE").startsWith(QLatin1String("OF "))) ||
        (m == QLatin1String("S") && t.GetTrimString("ZFORN").trimmed() != QLatin1String("..")))
        r.push_back(ART_FUORI_MODO);
    return r;
}

QString Righe_scelta_multipla(const QString &codici, const QString &record, uint32_t scelto)
{
    QString testo;
    // Both texts are fixed-width lists read in step: 20 characters plus 2 for a code, 6 plus 2 for
    // its record number. The third article is thus at 44 in codici and at 16 in record. The last
    // entry may lack its 2 trailing characters.
    for (qsizetype i = 0, j = 0; i + 20 <= codici.size() && j + 6 <= record.size(); i += 22, j += 8) {
        const QString codice = codici.mid(i, 20);
        // The record in scelto is left out because the caller gets it as the function result.
        // Blank codes are skipped as well.
        if (codice.trimmed().isEmpty() || record.mid(j, 6).toUInt() == scelto)
            continue;
        testo += codice + QStringLiteral("\t0,000\r\n");
    }
    return testo;
}

// A positive result is the chosen record. A negative one is the same record with its sign changed,
// telling that further articles were put on the clipboard. 0 means no choice, with the table put
// back as it was.
int Apri_lista_articoli(Tabella &t, Parametri_lista_articoli p)
{
    // 0 stands for a table that was at its end on entry.
    const uint32_t rec_ingresso = t.Eof() ? 0 : t.RecNo();
    const int ord_ingresso = t.IndexOrd();
    // A price list outside 1..30 becomes 1, while a warehouse outside 1..32 becomes 0: 33 gives 0,
    // not 32.
    if (p.listino < 1 || p.listino > 30)
        p.listino = 1;
    if (p.deposito < 1 || p.deposito > 32)
        p.deposito = 0;
    p.codici_scelti.clear();
    p.record_scelti.clear();
    QString codice = p.codice;
    int ordine = p.ordine;
    bool trovato = false;
    uint32_t rec_noto = 0;
    int scelto = 0;
    try {
        // 1. Search.
        if (p.record > 0) {
            // A given record number replaces the whole key search, fallbacks included. The rules
            // below still apply to it.
            t.Refresh();
            t.Go(uint32_t(p.record));
            trovato = !t.Eof();
        } else {
            // A search by description keeps its order whatever the key type. Otherwise type 2
            // selects the supplier code and type 3 the bar code.
            if (ordine != ART_DESC) {
                if (p.tipo_chiave == 2)
                    ordine = ART_COD_FORNITORE;
                else if (p.tipo_chiave == 3)
                    ordine = ART_CODICEBAR;
            }
            if (ordine == ART_CODICE && !p.caratteri.isEmpty()) {
                QString pulito;
                Pulisci_codice_articolo(codice, p.caratteri, t, pulito);
                codice = pulito;
                // A cleaned code that starts with "+" is a supplier code: "+123" is searched as
                // "123" in the supplier order.
                if (codice.startsWith(QLatin1Char('+'))) {
                    ordine = ART_COD_FORNITORE;
                    codice = codice.mid(1, 19);
                }
            }
            t.Refresh();
            // The requested order is limited to the indexes the table has.
            t.SetOrder(std::min(ordine, t.IndexCount()));
            t.GoTop();
            // Description keys are 90 wide and the others 20. An empty code is not sought at all,
            // so it leads to the list.
            if (!codice.isEmpty())
                trovato = t.Seek(Pad(codice, ordine == ART_DESC ? 90 : 20));
            // Key type 4 also tries the other two kinds of code. A search by article code, for
            // instance, goes on to the bar code and then to the supplier code.
            if (!trovato && p.tipo_chiave == 4 && !codice.isEmpty()) {
                uint32_t rec = 0;
                const bool sei = t.IndexCount() >= 6;
                auto catena = [&](int a, int b) {
                    // The first hit ends the chain. Its record number is taken before the order is
                    // set back, and the table returns to it below, so a list opened later still
                    // runs in the requested order.
                    if (Passo(t, a, codice) || Passo(t, b, codice))
                        rec = t.RecNo();
                    t.SetOrder(ordine);
                };
                if (ordine == ART_CODICE && sei)
                    catena(ART_CODICEBAR, ART_COD_FORNITORE);
                else if (ordine == ART_CODICEBAR)
                    catena(ART_CODICE, ART_COD_FORNITORE);
                else if (ordine == ART_COD_FORNITORE && sei)
                    catena(ART_CODICE, ART_CODICEBAR);
                if (rec > 0) {
                    t.Go(rec);
                    trovato = true;
                }
            }
            // The next fallback uses artagg to turn the text into an article code, which must then
            // match an article exactly.
            if (!trovato && p.artagg && p.artagg->IsOpen()) {
                QString agg = codice;
                const int r = Trova_articolo_per_campo(*p.artagg, t, agg, true, 2, QString());
                if (r > 0 && !agg.isEmpty()) {
                    t.Refresh();
                    t.SetOrder(ART_CODICE);
                    if (t.Seek(Pad(agg, 20)) && Su(t, "CODICE") == agg) {
                        // The number is kept because the entry order is selected again before the
                        // table goes to the record.
                        const uint32_t rec = t.RecNo();
                        t.SetOrder(ord_ingresso);
                        t.Go(rec);
                        trovato = true;
                    }
                }
            }
            // The last fallback is the supplier catalogue, for searches by article code only. It
            // may offer to import the entry, so this search can add a record to t.
            if (!trovato && p.artcata && ordine == ART_CODICE && !codice.trimmed().isEmpty())
                trovato = Cerca_articolo_catalogo(
                              t, {.artcata = p.artcata, .artagg = p.artagg, .codice_dato = true, .codice = codice}) > 0;
        }

        // 2. Rules before the list.
        if (trovato) {
            // Kept even when the rules reject the article, so that the list opens on it and not on
            // the place where the code would sort.
            rec_noto = t.RecNo();
            if (!p.senza_controlli && !Controlla_regole(t, true, p.modo_selezione))
                trovato = false;
        }

        // 3. The list.
        if (!trovato || p.mostra_sempre) {
            if (rec_noto > 0) {
                t.Go(rec_noto);
            } else {
                // With soft seek a code that is not present lands on the next higher key, which
                // opens the list near what was typed. The caller's setting is put back right after
                // the search.
                const bool soft = t.SoftSeek();
                t.SetSoftSeek(true);
                // A code that begins no key opens the list on the first record.
                const bool ok = t.Seek(codice.trimmed());
                t.SetSoftSeek(soft);
                if (!ok || t.Eof() || !t.Found())
                    t.GoTop();
            }
            const auto &gancio = Ganci_lib().liste.articoli;
            if (!gancio)
                qWarning("Lista articoli non registrata");
            scelto = gancio ? gancio(t, p) : 0;
            trovato = scelto > 0;
        }

        // 4. After the choice.
        if (trovato) {
            // If the user picks another article of the chain, it takes the place of the one found.
            // With 0 the table stays where it is.
            if (p.sostituti) {
                const int r = Apri_lista_sostituti(t, t.RecNo(), t.IndexOrd());
                if (r > 0)
                    t.Go(uint32_t(r));
            }
            // The list or the substitutes may have led to another record, so the rules are checked
            // on the final one. Here senza_controlli drops only the status checks, and the mode
            // rule still holds.
            if (!Controlla_regole(t, !p.senza_controlli, p.modo_selezione))
                trovato = false;
        }
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        trovato = false;
    }
    if (!trovato) {
        Ripristina(t, ord_ingresso, rec_ingresso);
        return 0;
    }
    const uint32_t rec = t.RecNo();
    // The list marks articles in p, which is this function's own copy, so they reach the caller
    // through the clipboard. With record 1520 chosen and others marked the result is -1520, and
    // with no others it is 1520.
    if (scelto > 0 && p.scelta_multipla) {
        const QString righe = Righe_scelta_multipla(p.codici_scelti, p.record_scelti, rec);
        if (!righe.isEmpty()) {
            Scrivi_appunti(righe);
            return -int(rec);
        }
    }
    return int(rec);
}

// ---------------------------------------------------------------------------
// Substitute chain

std::vector<Riga_sostituto> Catena_sostituti(Tabella &t, uint32_t iniziale, bool catalogo, int &riga_iniziale)
{
    // With A replaced by B and B by C, starting from B: the walk back finds A, then the walk
    // forward lists A as "Prec", B as "SEL" and C, being last, as "-->". riga_iniziale is 1, the
    // row of B.
    std::vector<Riga_sostituto> righe;
    riga_iniziale = -1;
    // The index on CODICESOS has a different number in the catalogue and in the articles.
    const int ordine_sos = catalogo ? 3 : ART_CODICESOS;
    t.Refresh();
    t.SetOrder(ordine_sos);
    t.Go(iniziale);
    // An article that names no substitute gives an empty chain, even when other articles name it
    // as theirs.
    if (t.Eof() || Su(t, "CODICESOS").isEmpty())
        return righe;
    const QString codice_iniziale = Su(t, "CODICE");

    // Back to the oldest predecessor.
    QString corrente = codice_iniziale;
    QStringList incontrati;
    uint32_t piu_vecchio = 0;
    for (;;) {
        Togli_messaggio_in_coda();
        // In this order the key is the substitute code, so a hit on the current code is an article
        // replaced by it, that is, its predecessor.
        if (!t.Seek(Pad(corrente, 20)) || Su(t, "CODICESOS") != corrente)
            break;
        piu_vecchio = t.RecNo();
        corrente = Su(t, "CODICE");
        if (corrente == codice_iniziale)
            return righe; // the chain loops through the start
        // A loop that does not pass through the start ends the walk at the last record reached.
        // Without this test the search would never stop.
        if (incontrati.contains(corrente))
            break;
        incontrati << corrente;
    }

    // Forward to the newest successor.
    t.SetOrder(ART_CODICE);
    // Without a predecessor the start is itself the oldest article.
    t.Go(piu_vecchio ? piu_vecchio : iniziale);
    incontrati.clear();
    incontrati << Su(t, "CODICE");
    bool oltre = false;
    const bool giacenza = !catalogo && t.FieldNum("GIACENZA");
    while (!t.Eof()) {
        Riga_sostituto r;
        r.record = t.RecNo();
        if (r.record == iniziale) {
            r.segno = QStringLiteral("SEL");
            riga_iniziale = int(righe.size());
        } else {
            // Rows before the start get "Prec" and rows after it "*". oltre is set only once the
            // starting row has been added.
            r.segno = oltre ? QStringLiteral("*") : QStringLiteral("Prec");
        }
        r.codice = t.GetTrimString("CODICE");
        r.desc = t.GetTrimString("DESC");
        r.giacenza = giacenza ? t.GetDouble("GIACENZA") : 0;
        r.prezzo = t.GetDouble("PREZZO_1");
        righe.push_back(r);
        if (r.record == iniziale)
            oltre = true;
        const QString prossimo = Su(t, "CODICESOS");
        // The chain ends at an article without a substitute, or at one whose substitute is already
        // listed. The latter keeps circular references from repeating forever.
        if (prossimo.isEmpty() || incontrati.contains(prossimo))
            break;
        // A substitute code that is not on file ends the chain as well.
        if (!t.Seek(Pad(prossimo, 20)) || Su(t, "CODICE") != prossimo)
            break;
        incontrati << prossimo;
    }
    // A single row is no chain. The start may also be missing from the rows, since the walk
    // forward goes by code and not by record number, and then the result is empty too.
    if (righe.size() < 2 || riga_iniziale < 0)
        return {};
    if (oltre && righe.back().record != iniziale)
        righe.back().segno = QStringLiteral("-->");
    return righe;
}

int Apri_lista_sostituti(Tabella &t, uint32_t iniziale, int ordine, int)
{
    Parametri_lista_sostituti p;
    // The stock is shown for articles only, and the same flag tells the chain which index to use.
    p.giacenza = !E_catalogo(t);
    try {
        Clessidra clessidra;
        p.righe = Catena_sostituti(t, iniziale, !p.giacenza, p.riga_iniziale);
        // Building the chain moved both order and record. They are put back before the list opens,
        // so t stays on iniziale and going to the returned record is up to the caller.
        t.SetOrder(ordine);
        t.Go(iniziale);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        Vai(t, iniziale);
        return 0;
    }
    if (p.righe.size() < 2)
        return 0;
    const auto &gancio = Ganci_lib().liste.sostituti;
    // A negative answer from the form becomes 0, so callers need only test for a positive number.
    return gancio ? std::max(0, gancio(p)) : 0;
}

// ---------------------------------------------------------------------------
// Alternatives

int Apri_lista_alternativi(Parametri_lista_alternativi p, QString &codice_io)
{
    if (!p.articoli) {
        codice_io.clear();
        return 0;
    }
    Tabella &articoli = *p.articoli;
    const uint32_t rec_ingresso = articoli.Eof() ? 0 : articoli.RecNo();
    const int ord_ingresso = articoli.IndexOrd();
    // Read before codice_io is emptied. From there on each early return leaves the caller with an
    // empty code.
    const QString codice = codice_io.trimmed().toUpper();
    codice_io.clear();
    if (p.listino < 1 || p.listino > 30)
        p.listino = 1;
    if (codice.isEmpty())
        return 0;
    int risultato = 0;
    Tabella artalt(QStringLiteral("ARTALT"));
    {
        // The catalogue table is needed only to open ARTALT, so it is closed at once, whatever the
        // outcome.
        Tabella tabm2(QStringLiteral("TABM2"));
        const bool ok = Apri_archivi(false, {&artalt}, {}, tabm2, true);
        tabm2.Close();
        if (!ok)
            return 0;
    }
    try {
        artalt.Refresh();
        artalt.SetOrder(1);
        const QString chiave = Pad(codice, 20);
        if (artalt.Seek(chiave) && Su(artalt, "ARTICOLO") == codice) {
            {
                Clessidra clessidra;
                // The scope limits the form to the alternatives of this one article.
                artalt.SetScope(chiave, chiave);
                artalt.GoTop();
            }
            p.artalt = &artalt;
            const auto &gancio = Ganci_lib().liste.alternativi;
            risultato = gancio ? gancio(p) : 0;
            if (risultato > 0) {
                // The result is a record of ARTALT, not of the articles. The alternative's article
                // code goes back through codice_io.
                artalt.Go(uint32_t(risultato));
                codice_io = Su(artalt, "CODICEALT");
            } else {
                risultato = 0;
            }
            artalt.ClearScope();
        }
    } catch (const TableError &e) {
        Errore_tabella(artalt, e);
        risultato = 0;
        codice_io.clear();
    }
    artalt.Close();
    // The article table returns to its entry position even after a choice, so the caller has to
    // look up the new code itself.
    Ripristina(articoli, ord_ingresso, rec_ingresso);
    return risultato;
}

// ---------------------------------------------------------------------------
// Supplier catalogue

namespace {

// A table supplied by the caller is used as it is. Otherwise one is created and owned by propria,
// so a non-null propria marks what has to be closed here.
bool Apri_propria(std::unique_ptr<Tabella> &propria, Tabella *&tabella, const char *nome)
{
    if (tabella)
        return true;
    propria = std::make_unique<Tabella>(QString::fromLatin1(nome));
    Tabella tabm2(QStringLiteral("TABM2"));
    const bool ok = Apri_archivi(false, {propria.get()}, {}, tabm2, true);
    tabm2.Close();
    tabella = propria.get();
    return ok;
}

bool Trova_voce_catalogo(Tabella &cata, const QString &codice)
{
    // The first exact match wins, in this order: the entry's own code, its bar code, its
    // substitute code. The last finds the entry that names the code as its substitute. The
    // catalogue stays on that entry.
    static const std::pair<int, const char *> kChiavi[] = {{1, "CODICE"}, {2, "CODICEBAR"}, {3, "CODICESOS"}};
    for (const auto &[ordine, campo] : kChiavi) {
        if (ordine > cata.IndexCount())
            continue;
        cata.SetOrder(ordine);
        cata.GoTop();
        if (cata.Seek(Pad(codice, 20)) && Su(cata, campo) == codice)
            return true;
    }
    return false;
}

} // namespace

int Cerca_articolo_catalogo(Tabella &articoli, const Richiesta_articolo_catalogo &richiesta)
{
    const bool codice_dato = richiesta.codice_dato;
    // A blank code is refused only when the caller says it gave one. Without codice_dato the code
    // is ignored and the user picks from the list.
    if (codice_dato && richiesta.codice.trimmed().isEmpty())
        return 0;
    const QString codice = richiesta.codice.trimmed().toUpper();
    Tabella *artcata = richiesta.artcata;
    Tabella *tab_mag = richiesta.tab_mag;
    Tabella *const artagg = richiesta.artagg;
    std::unique_ptr<Tabella> propria_cata, propria_mag;
    if (!Apri_propria(propria_cata, artcata, "ARTCATA") || !Apri_propria(propria_mag, tab_mag, "TAB_MAG"))
        return 0;
    Tabella &cata = *artcata;
    Tabella &mag = *tab_mag;
    int risultato = 0;
    try {
        mag.Refresh();
        // TAB_MAG is read as a settings table: the values used below come from its first record.
        mag.GoTop();
        cata.Refresh();
        bool trovato = false;
        if (codice_dato) {
            trovato = Trova_voce_catalogo(cata, codice);
        } else {
            cata.SetOrder(1);
            cata.GoTop();
            const QString maiuscolo = QStringLiteral("UPPER(\"°\")");
            trovato = Apri_lista(
                cata,
                {.titolo = QStringLiteral("Articoli Catalogo"),
                 .colonne = {
                     {.campo = QStringLiteral("CODICE"),
                      .didascalia = QStringLiteral("Articolo fornitore"),
                      .larghezza = 200,
                      .ordine = 1,
                      .chiave = maiuscolo},
                     {.campo = QStringLiteral("ZFORN"),
                      .didascalia = QStringLiteral("For."),
                      .larghezza = 30,
                      .ordine = 4,
                      .chiave = maiuscolo},
                     {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 230},
                     {.campo = QStringLiteral("PREZZO_1"), .didascalia = QStringLiteral("Prezzo"), .larghezza = 80},
                     {.campo = QStringLiteral("CLASCONTI"), .didascalia = QStringLiteral("C.Sc."), .larghezza = 40},
                     {.campo = QStringLiteral("CODICESOS"),
                      .didascalia = QStringLiteral("Codice sostituto"),
                      .larghezza = 120,
                      .ordine = 3,
                      .chiave = maiuscolo},
                     {.campo = QStringLiteral("CODICEBAR"),
                      .didascalia = QStringLiteral("Codice Ean"),
                      .larghezza = 100,
                      .ordine = 2,
                      .chiave = maiuscolo},
                     {.campo = QStringLiteral("CODIMP"),
                      .didascalia = QStringLiteral("Codice import"),
                      .larghezza = 200},
                 }});
        }
        if (trovato && !cata.Eof()) {
            // The value "S" in DECIMALI is what turns on the substitute list at this point.
            if (mag.FieldNum("DECIMALI") && Su(mag, "DECIMALI") == QLatin1String("S")) {
                const int r = Apri_lista_sostituti(cata, cata.RecNo(), cata.IndexOrd());
                if (r > 0)
                    cata.Go(uint32_t(r));
            }
            // Read after the substitute step, so the values belong to the entry finally chosen.
            const QString cod = Su(cata, "CODICE");
            const QString desc = cata.GetTrimString("DESC");
            const QString sos = Su(cata, "CODICESOS");
            QString classe = cata.GetTrimString("CLASCONTI");
            // An entry without a discount class takes the default from TAB_MAG, if that table has
            // the column.
            if (classe.trimmed().isEmpty() && mag.FieldNum("AREATRA"))
                classe = Su(mag, "AREATRA");
            const double prezzo = cata.GetDouble("PREZZO_1");
            const int mmcc = cata.GetInteger("MMCC_FORAB");
            const int ssss = cata.GetInteger("SSSS_FORAB");
            const QString zforn = cata.GetTrimString("ZFORN").toUpper();
            QString unita = cata.GetTrimString("UNITA_MISU");
            if (unita.trimmed().isEmpty())
                unita = QStringLiteral("NR");
            const QString aliquota = cata.GetTrimString("ALIQUOTA").toUpper();
            const QString ean = Su(cata, "CODICEBAR");
            const double costo = cata.GetDouble("COSTO");
            const QString codimp = Su(cata, "CODIMP");

            // The entry may already be among the articles under its import code, its catalogue
            // code or its bar code. They are tried in that order, and the first hit is returned
            // without importing anything.
            for (const QString &c : {codimp, cod, ean}) {
                if (c.isEmpty())
                    continue;
                Articolo_cercato cercato{.testo = c, .articoli = &articoli, .artagg = artagg};
                risultato = Trova_articolo(cercato);
                if (risultato > 0)
                    break;
            }
            if (risultato <= 0) {
                risultato = 0;
                // The import code, when there is one, becomes the article's code, while the
                // catalogue code goes to COD_ART_FO. With import code X1 and catalogue code 77,
                // the new article is X1 with supplier code 77.
                const QString nuovo = codimp.isEmpty() ? cod : codimp;
                const QString domanda = QStringLiteral("ATTENZIONE !\n\nCODICE SELEZIONATO\n\nCODICE : ") + nuovo +
                                        QStringLiteral("\nARTICOLO FORNITORE : ") + cod +
                                        QStringLiteral("\nDESCRIZIONE : ") + desc + QStringLiteral("\nSIGLA FORN. : ") +
                                        zforn + QStringLiteral("\nCODICE EAN : ") + ean +
                                        QStringLiteral("\n\nSi vuole importare il codice ?");
                if (Chiedi_conferma(domanda, QStringLiteral(" Selezione Codice "), 292) == 6) {
                    // Errors in this block concern the article table, while the outer handler
                    // reports against the catalogue.
                    try {
                        articoli.AppendBlank();
                        articoli.ReplaceString("CODICE", nuovo);
                        articoli.ReplaceString("COD_ART_FO", cod);
                        articoli.ReplaceString("DESC", desc);
                        articoli.ReplaceDouble("PREZZO_1", prezzo);
                        articoli.ReplaceString("UNITA_MISU", unita);
                        articoli.ReplaceString("ALIQUOTA", aliquota);
                        articoli.ReplaceLong("MMCC_FORAB", mmcc);
                        articoli.ReplaceLong("SSSS_FORAB", ssss);
                        articoli.ReplaceString("CODICESOS", sos);
                        articoli.ReplaceString("CLASCONTI", classe);
                        articoli.ReplaceString("ZFORN", zforn);
                        articoli.ReplaceString("CODICEBAR", ean);
                        articoli.ReplaceDouble("COSTO_ULT", costo);
                        articoli.Commit();
                        risultato = int(articoli.RecNo());
                    } catch (const TableError &e) {
                        if (e.is({TableError::Kind::Locked}))
                            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArchivio Articoli bloccato da altro "
                                                            "Utente.\nImpossibile importare il codice selezionato."));
                        else
                            Mostra_errore_tabella(e);
                        risultato = 0;
                    }
                    // Run after success and failure alike, so a failed import does not keep a
                    // lock. Its own handler leaves risultato as it was set above.
                    try {
                        articoli.Unlock(0);
                    } catch (const TableError &e) {
                        if (!e.is({TableError::Kind::Locked}))
                            Mostra_errore_tabella(e);
                    }
                }
            }
        }
    } catch (const TableError &e) {
        Errore_tabella(cata, e);
        risultato = 0;
    }
    // Only tables opened here are closed. Those passed in by the caller stay open.
    if (propria_cata)
        propria_cata->Close();
    if (propria_mag)
        propria_mag->Close();
    return risultato;
}

// ---------------------------------------------------------------------------
// Notes

bool Righe_note_articolo(const QString &codice_passato, Tabella &note, QStringList &righe)
{
    // True means that the reading went well, not that there are notes: an empty code or an article
    // without notes gives true with no lines. False is returned only after a table error.
    righe.clear();
    const QString codice = codice_passato.trimmed().toUpper();
    if (codice.isEmpty())
        return true;
    try {
        note.Refresh();
        note.SetOrder(1);
        if (!note.Seek(Pad(codice, 20)) || Su(note, "CODICE") != codice)
            return true;
        // Blank lines are dropped and the others keep the order of the fields. The memo follows as
        // one last entry.
        for (const char *campo : {"NOTE_A", "NOTE_B", "NOTE_C", "NOTE_D", "NOTE_E", "NOTE_F", "NOTE_G"})
            if (const QString r = note.GetTrimString(campo).trimmed(); !r.isEmpty())
                righe << r;
        if (const QString memo = note.GetMemo("NOTE").trimmed(); !memo.isEmpty())
            righe << memo;
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

void Mostra_note_articolo(const QString &codice, Tabella *artnote)
{
    if (codice.trimmed().isEmpty())
        return;
    QStringList righe;
    {
        // The inner block ends the hourglass and closes a table opened here before a window is
        // shown.
        Clessidra clessidra;
        std::unique_ptr<Tabella> propria;
        if (Apri_propria(propria, artnote, "ARTNOTE"))
            Righe_note_articolo(codice, *artnote, righe);
        if (propria)
            propria->Close();
    }
    if (righe.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Note non presenti."));
    else
        Mostra_informazioni(QStringLiteral("Note"), righe);
}

bool Lista_articoli_distinta(Tabella &articoli, bool per_descrizione)
{
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    // Each column carries its own order number, so changing the column sequence below does not
    // change which index it sorts by.
    const Colonna_lista_generica codice{QStringLiteral("CODICE"), QStringLiteral("Codice"), 180, 1, chiave},
        desc{QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 2, chiave},
        ubic{QStringLiteral("UBICAZIONE"), QStringLiteral("Ubicazione"), 130, 4, chiave},
        forn{QStringLiteral("COD_ART_FO"), QStringLiteral("Codice Fornitore"), 130, 3, chiave};
    return Apri_lista(articoli, {.titolo = QStringLiteral("Articoli"),
                                 .colonne = per_descrizione ? std::vector{desc, codice, forn, ubic}
                                                            : std::vector{codice, desc, ubic, forn}});
}

QString Articolo_dalla_lista(Tabella &articoli, const QString &digitato)
{
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    articoli.Refresh();
    articoli.SetOrder(1);
    // Soft seek puts the list on the typed code or on the next one after it. It is switched off
    // again before the list opens.
    articoli.SetSoftSeek(true);
    articoli.Seek(digitato.trimmed().toUpper());
    articoli.SetSoftSeek(false);
    // A text beyond the last code leaves the table at its end, so the list starts from the first
    // article instead.
    if (articoli.Eof())
        articoli.GoTop();
    const Parametri_lista p{.titolo = QStringLiteral("Articoli"),
                            .colonne = {{.campo = QStringLiteral("CODICE"),
                                         .didascalia = QStringLiteral("Codice"),
                                         .larghezza = 180,
                                         .ordine = 1,
                                         .chiave = chiave},
                                        {.campo = QStringLiteral("DESC"),
                                         .didascalia = QStringLiteral("Descrizione"),
                                         .larghezza = 300,
                                         .ordine = 2,
                                         .chiave = chiave}}};
    // Leaving the list gives an empty text. The article table is not put back to its earlier
    // record or order.
    if (!Apri_lista(articoli, p) || articoli.Eof())
        return {};
    return articoli.GetTrimString("CODICE").toUpper();
}

} // namespace vorn
