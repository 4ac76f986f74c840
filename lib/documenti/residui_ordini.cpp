/*
 * Removes the undelivered remainder of an order according to a work table of lines, then brings
 * the rest of the order into line with it. Each work row flagged for elimination shrinks or
 * deletes its order line and moves the open quantity held on the article. The lines left are then
 * totalled again into the header, which is deleted along with them when no goods remain. The
 * public entry takes locks first, opens a registration if none is current, runs the change, closes
 * or cancels the registration, and only then releases the locks. A separate helper appends an
 * article's notes as descriptive lines.
 */
#include "lib/documenti/residui_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"

#include <QDate>

#include <cmath>
#include <string>

namespace vorn {

namespace {

bool uguali3(double a, double b)
{
    return std::fabs(Arrotonda(3, a) - Arrotonda(3, b)) < 0.0005;
}

bool rigaSpecialeResidui(const QString &articolo)
{
    const QString s = Codice_riga_speciale(articolo);
    return s == u".1" || s == u".3" || s == u".5";
}

// Units whose line has a net amount of zero or is left out of the discount calculation. "IM"
// counts only on customer orders; callers pass the unit upper-cased and cut or padded to two
// characters.
bool unitaOmaggioResidui(const QString &um, bool cliente)
{
    return um == u"SM" || um == u"OM" || (cliente && um == u"IM");
}

// Works on one order through references to the caller's tables, whose record pointers it moves
// freely. The locks must already be held, because nothing in here takes any.
class Residui
{
public:
    Residui(Tabella &testate, Tabella &lavoro, Tabella &righe, Tabella *note, Tabella &articoli, Tabella &artvar,
            Tabella &tab_iva, int numero, const QString &data, bool cliente)
        : testate(testate), lavoro(lavoro), righe(righe), note(note), articoli(articoli), artvar(artvar),
          tab_iva(tab_iva), numero(numero), data(data), chiaveData(Data_in_aaaammgg(data)), cliente(cliente)
    {
    }

    bool Esegui(uint32_t record_testata, QString esenzione);

private:
    // Before the first change of a record (locked here): a dead
    // workstation's write left in doubt on it is settled from the record as
    // it still is, then its before-image is journalled.
    void prima(Tabella &t)
    {
        // Settling comes before journalling, so the before-image is taken from a record whose
        // state is certain. With no current registration, only the settling happens.
        Verifica_riga_sospesa(t, t.RecNo(), Sessione_corrente().Area_1);
        if (Registrazione *r = Registrazione_corrente())
            r->Prima_di_modificare(t);
    }
    void scrivi(Tabella &t)
    {
        t.Commit();
        if (Sessione_corrente().Modo_scrittura_ditta == 1)
            t.Go(t.RecNo());
    }
    void cancella(Tabella &t)
    {
        prima(t);
        t.Delete();
        scrivi(t);
    }
    // Serves header, lines and notes alike, since all three carry NUMERO and DATA. The date is
    // compared in its key form, against the one computed once in the constructor.
    bool dellOrdine(Table &t) const
    {
        return t.GetInteger("NUMERO") == numero && Data_chiave(t.GetDate("DATA")) == chiaveData;
    }
    // Common key prefix of the order: the number at width 6, then the date as yyyymmdd. Notes add
    // the line's detail number at width 4.
    QString chiave() const { return Numero_con_spazi(numero, 6) + chiaveData; }
    // A record pointer left stale (a pack since the lines were taken) must
    // not move another article's quantity.
    bool articoloDellaRiga(uint32_t recart)
    {
        articoli.Go(recart);
        if (articoli.Eof() || articoli.IsDeleted())
            return false;
        const QString codice = lavoro.GetTrimString("ARTICOLO").toUpper();
        // A work row without an article code accepts whatever live record the pointer reaches;
        // otherwise the codes must match regardless of case.
        return codice.isEmpty() || articoli.GetTrimString("CODICE").toUpper() == codice;
    }
    void cancellaNota(int dettaglio);
    void residuo();
    void totali(uint32_t record_testata, const QString &esenzione);

    Tabella &testate, &lavoro, &righe;
    // Null for supplier orders, so every use goes through the checks in cancellaNota.
    Tabella *note;
    Tabella &articoli, &artvar, &tab_iva;
    const int numero;
    const QString data, chiaveData;
    const bool cliente;
    // Header values read by Esegui before the first line is touched; both the line amounts and the
    // totals depend on them. The agent's two stay zero on supplier orders.
    double sconto1 = 0, sconto2 = 0, sconto_pag = 0, provv_agente = 0;
    int agente = 0;
};

void Residui::cancellaNota(int dettaglio)
{
    if (!cliente || !note || !note->IsOpen())
        return;
    note->SetOrder(1);
    // The record found is checked again against order and detail before deletion, so a seek that
    // stops on a neighbouring key deletes nothing.
    if (note->Seek(chiave() + Numero_con_spazi(dettaglio, 4)) && dellOrdine(*note) &&
        note->GetInteger("DETTAGLIO") == dettaglio)
        cancella(*note);
}

// Returns false, with nothing changed, when the header is gone or belongs to another order.
// Otherwise all work rows are applied before the totals, which must read the lines in their final
// state. The exemption is taken by value because a supplier order replaces it with the header's
// own.
bool Residui::Esegui(uint32_t record_testata, QString esenzione)
{
    testate.Go(record_testata);
    if (testate.Eof() || testate.IsDeleted() || !dellOrdine(testate))
        return false;
    // Supplier order headers have no discounts of their own.
    sconto1 = testate.FieldNum("SCONTO1") ? testate.GetDouble("SCONTO1") : 0;
    sconto2 = testate.FieldNum("SCONTO2") ? testate.GetDouble("SCONTO2") : 0;
    sconto_pag = testate.GetDouble("SCONTOPAG");
    if (cliente) {
        provv_agente = testate.GetDouble("PROVAGE");
        agente = testate.GetInteger("CODAGE");
    } else {
        esenzione = testate.GetTrimString("ESENZIONE");
    }

    // The work table's order and record are put back after the loop. For the order lines only the
    // index order is restored, so the caller must not count on their current record.
    const int ordineLavoro = lavoro.IndexOrd();
    const uint32_t recordLavoro = lavoro.RecNo();
    const int ordineRighe = righe.IndexOrd();
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        residuo();
    lavoro.SetOrder(ordineLavoro);
    lavoro.Go(recordLavoro);

    totali(record_testata, esenzione);
    righe.SetOrder(ordineRighe);
    return true;
}

// Applies one work row. QTA is the quantity to leave open, except that a value equal to the whole
// open quantity closes it, subject to the tests below. With 10 ordered and 4 delivered, QTA 2
// makes the order 6, while QTA 6 on an unselected row makes it 4.
void Residui::residuo()
{
    if (lavoro.GetInteger("ELIMINATO") != 1)
        return;
    const int punta = lavoro.GetInteger("PUNTA");
    double t = lavoro.GetDouble("QTA");
    if (punta <= 0 || t <= 0)
        return;
    righe.Go(uint32_t(punta));
    // A pointer to a line of another order (or to no line) changes nothing.
    if (righe.Eof() || righe.IsDeleted() || !dellOrdine(righe))
        return;
    // Both old quantities are kept in locals because QTAORD is overwritten or the line deleted
    // below, and the article's adjustment still needs the former open quantity o - c.
    const double o = righe.GetDouble("QTAORD");
    const double c = righe.GetDouble("QTACONS");
    prima(righe);
    if (c == 0 && uguali3(t, o)) {
        // The detail number is read before the delete, as it is the only link to the note that
        // goes with the line.
        const int dettaglio = righe.GetInteger("DETTAGLIO");
        righe.Delete();
        scrivi(righe);
        cancellaNota(dettaglio);
        // From here on t means the quantity still open, and zero makes the adjustment below take
        // away everything that was open.
        t = 0;
    } else {
        double n;
        // Nothing stays open: the ordered quantity drops to what was delivered. A row with
        // SELEZIONE set takes the other branch, where c + t equals o and the line keeps its
        // quantity.
        if (!lavoro.GetLogical("SELEZIONE") && c > 0 && uguali3(c + t, o)) {
            n = c;
            t = 0;
        } else {
            n = Arrotonda(3, c + t);
        }
        const QString articolo = righe.GetTrimString("ARTICOLO");
        const double prezzo = righe.GetDouble("PREZZO");
        const double s1 = righe.GetDouble("SCONTO1"), s2 = righe.GetDouble("SCONTO2"),
                     sl = righe.GetDouble("SCONTOLIST");
        const double importo = Importo_riga(
            {.articolo = articolo, .quantita = n, .prezzo = prezzo, .sconto1 = s1, .sconto2 = s2, .sconto3 = sl});
        righe.ReplaceDouble("QTAORD", n);
        righe.ReplaceDouble("IMPORTO", importo);
        if (cliente) {
            const QString um = righe.GetString("UM").leftJustified(2, u' ', true).toUpper();
            double netto;
            // The gift units win over the other cases. Special codes and rows with TIPOCODICE 1
            // keep the plain amount, so the header discounts do not reach them; the rest are
            // priced again with all six discounts.
            if (unitaOmaggioResidui(um, true))
                netto = 0;
            else if (rigaSpecialeResidui(articolo) || lavoro.GetInteger("TIPOCODICE") == 1)
                netto = importo;
            else
                netto = Importo_riga({.modo = 2,
                                      .articolo = articolo,
                                      .quantita = n,
                                      .prezzo = prezzo,
                                      .sconto1 = s1,
                                      .sconto2 = s2,
                                      .sconto3 = sl,
                                      .sconto_doc1 = sconto1,
                                      .sconto_doc2 = sconto2,
                                      .sconto_doc3 = sconto_pag});
            righe.ReplaceDouble("IMPNETTO", netto);
        }
        scrivi(righe);
    }
    // A negative RECART is raised to zero before the cast, which would otherwise turn it into a
    // huge record number.
    const uint32_t recart = uint32_t(std::max(0, lavoro.GetInteger("RECART")));
    if (lavoro.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && articoloDellaRiga(recart)) {
        Riga_progressivi r;
        if (r.Apri(articoli, recart)) {
            // Adds new open quantity minus old. With 10 ordered, 4 delivered and 2 left open this
            // is 2 - 6 = -4; for a deleted line of 10 it is 0 - 10 = -10. Customer orders move
            // IMPEGNATO, supplier orders ORDINATO.
            r.Somma(cliente ? "IMPEGNATO" : "ORDINATO", t - (o - c), 3);
            r.Chiudi();
        }
    }
}

// Rebuilds the header from the lines that remain rather than subtracting what was removed. It
// needs index order 1, which Esegui swaps back afterwards.
void Residui::totali(uint32_t record_testata, const QString &esenzione)
{
    righe.SetOrder(1);
    double ordinato = 0, consegnato = 0, tmera = 0, tprov = 0;
    int linee = 0, merci = 0;
    Riepilogo_iva riepilogo;
    QStringList sconti;
    for (double s : {sconto1, sconto2, sconto_pag})
        sconti << Decimale_o_vuoto(s);
    const QString testoSconti = sconti.join(u' ').trimmed();
    std::vector<uint32_t> rimaste;

    // The walk starts at the order's key and stops at the first line of another order. Record
    // numbers are gathered on the way, so the later deletion does not depend on moving through the
    // index while removing lines.
    for (righe.Seek(chiave()); !righe.Eof() && dellOrdine(righe); righe.Skip(1)) {
        ++linee;
        rimaste.push_back(righe.RecNo());
        const double qta = righe.GetDouble("QTAORD");
        ordinato = Arrotonda(3, ordinato + qta);
        consegnato = Arrotonda(3, consegnato + righe.GetDouble("QTACONS"));
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString articolo = righe.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(articolo);
        // Counts the lines that keep an order alive. An order left with only other line types,
        // blank articles or ".3" lines ends up deleted.
        if ((tipo == u"A" || tipo == u"M" || tipo == u"V") && !articolo.isEmpty() && articolo != u".3")
            ++merci;
        int tipoCodice = 0;
        // For type V the code type comes from the article lookup; when the lookup fails it stays 0
        // and the line is treated as ordinary goods.
        if (tipo == u"V") {
            Articolo_vario_cercato vario{.codice = articolo, .artvar = &artvar};
            if (Cerca_articolo_vario(vario))
                tipoCodice = artvar.GetInteger("TIPOCODICE");
        }
        const QString um = righe.GetString("UM").leftJustified(2, u' ', true).toUpper();
        const double importo = righe.GetDouble("IMPORTO");
        const bool spesa = rigaSpecialeResidui(articolo) || tipoCodice == 1;
        const bool calcolato = !unitaOmaggioResidui(um, cliente) && !spesa;
        // Lines outside the discount calculation enter with the same amount before and after, so
        // they contribute no discount to the VAT summary.
        const double netto =
            calcolato ? Importo_riga_record(righe, 2, articolo, qta, {sconto1, sconto2, sconto_pag}) : importo;
        if (cliente && tipo == u"A" && calcolato) {
            // Sums are rounded at every addition, so they stay on whole cents and do not gather
            // binary error. The order of the lines therefore has no hidden remainder to carry.
            tmera = Arrotonda(2, tmera + netto);
            const double provv = righe.GetDouble("PROVV");
            if (agente > 0 && provv > 0)
                tprov = Arrotonda(2, tprov + Calcola_percentuale(2, netto, provv));
        }
        // Lines with ".3" or unit "SM" stay out of the VAT summary altogether, although their
        // quantities have already been added to the ordered and delivered sums.
        if (speciale != u".3" && um != u"SM") {
            Parametri_ripartizione_iva p{.codice_riga = righe.GetString("IVA").left(4).toUpper(),
                                         .codice_sostitutivo = esenzione,
                                         .marcatore = um,
                                         .testo_sconti = testoSconti,
                                         .data_documento = data,
                                         .importo_prima = importo,
                                         .importo_dopo = netto,
                                         .escluso_da_sconti = spesa,
                                         .messaggi = false};
            Ripartizione_iva_riga(tab_iva, riepilogo, p);
        }
    }
    // The header's commission rate is a fallback, used only when no line produced a commission of
    // its own. With 200.00 of type A goods and a rate of 5, it gives 10.00.
    if (tprov == 0 && provv_agente > 0 && agente > 0)
        tprov = Calcola_percentuale(2, tmera, provv_agente);

    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0;
    for (int i = 0; i < riepilogo.usate; ++i) {
        const Riga_riepilogo_iva &r = riepilogo.righe[i];
        tmer = Arrotonda(2, tmer + r.merce);
        tsco = Arrotonda(2, tsco + r.sconto);
        tspe = Arrotonda(2, tspe + r.esclusi);
        tnet = Arrotonda(2, tnet + r.merce_netta);
        timp = Arrotonda(2, timp + r.imponibile);
        tiva = Arrotonda(2, tiva + Arrotonda(2, r.iva + r.iva_omaggi + r.iva_omaggi_costo));
    }

    testate.Go(record_testata);
    if (linee > 0 && merci > 0) {
        prima(testate);
        // "I" when nothing is delivered, "P" when the delivered sum differs from the ordered one,
        // "E" when they match. An order of 10 with 4 delivered goes from "P" to "E" once its
        // remainder of 6 is removed.
        const char *stato = consegnato == 0 ? "I" : !uguali3(consegnato, ordinato) ? "P" : "E";
        testate.ReplaceString("STATO", QString::fromLatin1(stato));
        testate.ReplaceDouble("TMER", tmer);
        testate.ReplaceDouble("TSCO", tsco);
        testate.ReplaceDouble("TSPE", tspe);
        testate.ReplaceDouble("TNET", tnet);
        testate.ReplaceDouble("TIMP", timp);
        testate.ReplaceDouble("TIVA", tiva);
        testate.ReplaceDouble("TGEN", Arrotonda(2, timp + tiva));
        if (cliente) {
            testate.ReplaceDouble("TPROV", tprov);
            testate.ReplaceDouble("TMERA", tmera);
        }
        scrivi(testate);
        return;
    }
    // No goods are left, so the header goes, and with it the remaining lines and their notes. If
    // every line was already deleted, the list is empty and only the header is removed.
    cancella(testate);
    if (merci > 0)
        return;
    for (uint32_t r : rimaste) {
        righe.Go(r);
        if (righe.Eof() || righe.IsDeleted())
            continue;
        const int dettaglio = righe.GetInteger("DETTAGLIO");
        cancella(righe);
        cancellaNota(dettaglio);
    }
}

} // namespace

// Takes or releases the locks, recording in presi just those obtained here. Tables or articles the
// caller had already locked are not recorded, and so stay locked after the release.
bool Blocca_tabelle_residui(bool blocca, Blocchi_residui &presi, Tabella &lavoro, Tabella &righe, Tabella *note,
                            Tabella &articoli)
{
    if (!blocca) {
        if (presi.righe)
            righe.Unlock(0);
        if (presi.note && note)
            note->Unlock(0);
        for (uint32_t r : presi.articoli)
            articoli.Unlock(r);
        // Clearing the record makes a second release harmless: it finds nothing to unlock.
        presi = Blocchi_residui();
        return true;
    }
    // A failure part way gives back whatever was obtained so far, so the caller gets either all
    // the locks or none of the new ones.
    auto abbandona = [&] {
        Blocca_tabelle_residui(false, presi, lavoro, righe, note, articoli);
        return false;
    };
    if (!righe.FileLocked()) {
        if (!Blocca_tabella(righe))
            return abbandona();
        presi.righe = true;
    }
    if (note && note->IsOpen() && !note->FileLocked()) {
        if (!Blocca_tabella(*note))
            return abbandona();
        presi.note = true;
    }
    const uint32_t recordLavoro = lavoro.RecNo();
    bool ok = true;
    for (lavoro.GoTop(); ok && !lavoro.Eof(); lavoro.Skip(1)) {
        const int recart = lavoro.GetInteger("RECART");
        // Same flag, type and pointer tests as the later article update. Rows that residuo will
        // skip for PUNTA or QTA are locked too, so this set covers every article it can change.
        if (lavoro.GetInteger("ELIMINATO") != 1 || recart <= 0 || lavoro.GetTrimString("TIPO").toUpper() != u"A")
            continue;
        // Also handles an article that appears on several rows: once locked for the first, it is
        // not recorded again.
        if (articoli.Locked(uint32_t(recart)))
            continue;
        if (Blocca_record(articoli, uint32_t(recart)))
            presi.articoli.push_back(uint32_t(recart));
        else
            ok = false;
    }
    lavoro.Go(recordLavoro);
    return ok ? true : abbandona();
}

// Returns true only if the order was processed. The table pointers in the request must be valid;
// note may be null, and is ignored for supplier orders.
bool Elimina_residui_ordini(const Richiesta_residui_ordini &r)
{
    const uint32_t record_testata = r.record_testata;
    const int numero = r.numero;
    const QString &data = r.data;
    const bool cliente = r.cliente;
    if (record_testata == 0 || numero <= 0)
        return false;
    Tabella &testate = *r.testate, &lavoro = *r.lavoro, &righe = *r.righe, &articoli = *r.articoli;
    Clessidra cursore;
    // Panels 0 and 1 only, put back at the end; a simple bar shows nothing.
    Stato_barra stato(r.avanzamento);
    stato.mostra(QStringLiteral(" Eliminazione Residui in corso"), QStringLiteral(" Attendere ..."), QString());
    Tabella *tabNote = cliente ? r.note : nullptr;
    if (tabNote) {
        tabNote->Close();
        if (!Apri_archivi(false, {tabNote}, {}, *r.tabm2, true))
            return false;
    }
    Registrazione propria;
    // When a registration is already current, the work joins it, and ending or cancelling it is
    // left to whoever opened it. The notes table is then left open too.
    const bool bracketProprio = Registrazione_corrente() == nullptr;
    auto chiudiNote = [&] {
        if (tabNote && bracketProprio)
            tabNote->Close();
    };

    Blocchi_residui presi;
    if (!Blocca_tabelle_residui(true, presi, lavoro, righe, tabNote, articoli)) {
        chiudiNote();
        return false;
    }
    // The header too: its in-doubt state is settled and it is rewritten
    // under its own lock, as every writer of a row another bracket moves.
    const bool testataPresa = !testate.Locked(record_testata);
    // The lock is attempted directly first, and Blocca_record is called only if that fails. On
    // failure the other locks are returned before leaving.
    if (testataPresa && !testate.Rlock(record_testata) && !Blocca_record(testate, record_testata)) {
        Blocca_tabelle_residui(false, presi, lavoro, righe, tabNote, articoli);
        chiudiNote();
        return false;
    }
    const QString documento =
        (cliente ? QStringLiteral("Ordine Cliente n° ") : QStringLiteral("Ordine Fornitore n° ")) +
        QString::number(numero) + QStringLiteral(" del ") + data;
    bool fatto = false;
    // If the own registration cannot start, no record is touched and control falls through to the
    // common release with fatto still false.
    if (!bracketProprio || propria.Inizia(documento, Sessione_corrente().Area_1)) {
        try {
            Residui residui(testate, lavoro, righe, tabNote, articoli, *r.artvar, *r.tab_iva, numero, data, cliente);
            fatto = residui.Esegui(record_testata, r.esenzione);
            // Ended even when Esegui returns false, and before any lock is released, so other
            // stations cannot change these records while it is open.
            if (bracketProprio)
                propria.Termina();
        } catch (const TableError &e) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore sul file ") + QString::fromStdString(e.file()) +
                             QStringLiteral(" :\n\n") + QString::fromUtf8(e.what()) +
                             QStringLiteral("\n\nResidui dell'") + documento + QStringLiteral(" non eliminati."));
            if (bracketProprio)
                propria.Annulla(false);
            // The error stops here instead of travelling on: a caller with its own registration
            // has to act on the false result.
            fatto = false;
        }
    }
    if (testataPresa)
        testate.Unlock(record_testata);
    Blocca_tabelle_residui(false, presi, lavoro, righe, tabNote, articoli);
    chiudiNote();
    return fatto;
}

// The choice "1" takes note A, "2" takes all seven, and anything else is read as a set of letters,
// so "BD" takes B and D.
void Inserisci_note_articolo(const QString &articolo, const QString &scelta, uint32_t record_ritorno, Tabella &artnote,
                             Tabella &righe, const QString &orddet)
{
    if (articolo.trimmed().isEmpty())
        return;
    const QString codice = articolo.leftJustified(20, u' ', true);
    artnote.Refresh();
    artnote.SetOrder(1);
    // The seek uses the upper-cased code, but the record must then match the given code exactly,
    // including case and padding to 20 characters.
    if (!artnote.Seek(codice.toUpper()) || artnote.GetString("CODICE") != codice)
        return;
    auto accoda = [&](const QString &testo) { Accoda_riga_descrittiva(righe, testo, orddet); };
    for (QChar lettera : QStringLiteral("ABCDEFG")) {
        if (!scelta.contains(lettera) && !(scelta == u"1" && lettera == u'A') && scelta != u"2")
            continue;
        const std::string campo = std::string("NOTE_") + char(lettera.unicode());
        QString nota = artnote.GetString(campo).trimmed();
        // Only unaccented A to Z are lowered; accented capitals stay as they are.
        for (QChar &ch : nota)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + ('a' - 'A'));
        if (nota.isEmpty())
            continue;
        // A note gives at most two lines: a text of 95 characters becomes one of 90 and one of 5.
        accoda(nota.left(90).trimmed());
        if (nota.size() > 90)
            accoda(nota.mid(90, 10).trimmed());
    }
    // Appending can move the current line, so the caller's record is restored.
    if (righe.RecNo() != record_ritorno)
        righe.Go(record_ritorno);
}

} // namespace vorn
