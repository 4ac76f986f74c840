/*
 * Works out an item's last and previous cost, and a supplier's latest figures, by reading the
 * history lines from newest to oldest, and stores them in the item's and the supplier's rows. The
 * search starts in the current year's lines and goes on into up to five earlier years while
 * something is still missing. One entry point locks the item's row itself; the other writes into a
 * row the caller already holds and hands the supplier's figures back. The cost on order is rebuilt
 * in a similar way from the order lines. The tables searched are put back on the record and order
 * they had.
 */
#include "lib/documenti/costi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace vorn {

namespace {

// The leading part of the index keys: the kind, then the code padded or cut to 20 characters. With
// a one-letter kind it is 21 characters long, and the cost search adds a "C".
QString prefisso(const QString &tipo, const QString &codice)
{
    return tipo + codice.leftJustified(20, QLatin1Char(' '), true);
}

struct Riga_fornitore
{
    // Also set in advance when there is no supplier to look for, so that the search does not wait
    // for one; mmcc and ssss then stay 0.
    bool trovata = false;
    QDate data;
    double prezzo = 0, costo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
    int mmcc = 0, ssss = 0;
};

// Filled step by step across the current year and the earlier ones. What a newer line has set is
// never overwritten by an older one. The mmcc and ssss at the end are the supplier sought, while
// those inside fornitore are set only when a line was found.
struct Ricerca_costi
{
    bool ultimo = false, precedente = false;
    double costo_ultimo = 0, costo_precedente = 0;
    QDate data_ultimo, data_precedente;
    Riga_fornitore fornitore;
    int mmcc = 0, ssss = 0;

    // True once nothing older can change the result, which ends both the walk over the lines and
    // the one over the years.
    bool completa() const { return ultimo && precedente && fornitore.trovata; }
};

// Fields read line after line, found once per open.
struct Campi_costi_movdet
{
    FieldRef causale{"CAUSALE"};
    FieldRef costonet{"COSTONET"};
    FieldRef datacos{"DATACOS"};
    FieldRef mmcc{"MMCC"};
    FieldRef ssss{"SSSS"};
    FieldRef prezzo{"PREZZO"};
    FieldRef sconto1{"SCONTO1"};
    FieldRef sconto2{"SCONTO2"};
    FieldRef scontolist{"SCONTOLIST"};
};
const Campi_costi_movdet campi_costi_movdet;

// Fields read line after line, found once per open.
struct Campi_costi_causale
{
    FieldRef costo_ult{"COSTO_ULT"};
    FieldRef cli_for{"CLI_FOR"};
    FieldRef tipo{"TIPO"};
};
const Campi_costi_causale campi_costi_causale;

// Fields read line after line, found once per open.
struct Campi_costi_articoli
{
    FieldRef codice{"CODICE"};
};
const Campi_costi_articoli campi_costi_articoli;

// Reason of a history line counts when it exists, is not deleted, is of
// kind C or M and updates the last cost. Each code is read once per search;
// the reason current on entry (valida_corrente) is not read again.
struct Causali_costo
{
    Tabella &causale;
    uint32_t corrente = 0;
    bool valida_corrente = false;
    // Tells the caller that the table has left its record and must be put back.
    bool spostata = false;
    // Codes already judged, with the refused ones among them, so a code met on many lines costs
    // one read.
    std::vector<std::pair<int, bool>> viste{};

    bool valida(int codice)
    {
        // The reason's code is its record number in the table, which is why it can be compared
        // with corrente and passed to Go.
        if (codice > 0 && uint32_t(codice) == corrente)
            return valida_corrente;
        for (const auto &[c, v] : viste)
            if (c == codice)
                return v;
        const bool v = leggi(codice);
        viste.emplace_back(codice, v);
        return v;
    }

    bool leggi(int codice)
    {
        // A code outside the table is refused before the move, so a line with code 0 or with a
        // reason past the last record does not count.
        if (codice <= 0 || uint32_t(codice) > causale.RecCount())
            return false;
        spostata = true;
        causale.Go(uint32_t(codice));
        if (causale.Eof() || causale.IsDeleted())
            return false;
        const QString tipo = causale.GetTrimString(campi_costi_causale.tipo).toUpper();
        return (tipo == u"C" || tipo == u"M") && causale.GetTrimString(campi_costi_causale.costo_ult).toUpper() == u"S";
    }
};

// Newest to oldest over the kind + code + "C" lines of a MOVDET on its cost
// order; salta = the record to leave out (0 none).
void cerca(Tabella &movdet, const QString &chiave, uint32_t salta, Causali_costo &causali, Ricerca_costi &r)
{
    const Table::ScopeState scope = movdet.SavedScope();
    // Equal bounds keep the walk on the lines of this one key; starting from the bottom and
    // skipping back gives the newest first.
    movdet.SetScope(chiave, chiave);
    movdet.GoBottom();
    for (; !movdet.Eof() && !movdet.Bof() && !r.completa(); movdet.Skip(-1)) {
        Togli_messaggio_in_coda();
        // The skip back is in the loop's header, so continue still moves on to the next older
        // line.
        if (salta && movdet.RecNo() == salta)
            continue;
        if (!causali.valida(movdet.GetInteger(campi_costi_movdet.causale)))
            continue;
        const double costo = movdet.GetDouble(campi_costi_movdet.costonet);
        const QDate data = movdet.GetDate(campi_costi_movdet.datacos);
        // A line without cost or date says nothing about the cost and does not take the place of
        // an older one: 12, 0, 10 from the newest gives last 12 and previous 10.
        if (costo == 0 || !data.isValid())
            continue;
        // Must stand before the test for the last cost. The other way round, the newest line would
        // fill both, and the previous cost would always equal the last.
        if (r.ultimo && !r.precedente) {
            r.precedente = true;
            r.costo_precedente = costo;
            r.data_precedente = data;
        }
        if (!r.ultimo) {
            r.ultimo = true;
            r.costo_ultimo = costo;
            r.data_ultimo = data;
        }
        // Independent of the two costs above: the supplier's newest line may be far older than
        // both, and the walk goes on until it turns up or the lines end.
        if (!r.fornitore.trovata && movdet.GetInteger(campi_costi_movdet.mmcc) == r.mmcc &&
            movdet.GetInteger(campi_costi_movdet.ssss) == r.ssss) {
            Riga_fornitore &f = r.fornitore;
            f.trovata = true;
            f.data = data;
            f.prezzo = movdet.GetDouble(campi_costi_movdet.prezzo);
            f.costo = costo;
            f.sconto1 = movdet.GetDouble(campi_costi_movdet.sconto1);
            f.sconto2 = movdet.GetDouble(campi_costi_movdet.sconto2);
            f.sconto_listino = movdet.GetDouble(campi_costi_movdet.scontolist);
            f.mmcc = r.mmcc;
            f.ssss = r.ssss;
        }
    }
    // Only the scope is put back here; the record and the order are the caller's concern.
    movdet.RestoreScope(scope);
}

// The MOVDET folders of the five years before the working one that have
// MOVDCOS, newest first.
std::vector<QString> cartelleAnniCosto(Tabella &ditta, Tabella *areedit)
{
    // The company table is moved to its first record and left there. A working year of 2024 tries
    // 2023 down to 2019, and an empty table gives year 0 and so no folder.
    std::vector<QString> cartelle;
    ditta.GoTop();
    const int anno = ditta.Eof() ? 0 : ditta.GetInteger("DI_ANNOLAV");
    for (int a = anno - 1; a >= anno - 5 && a > 0; --a) {
        QString cartella;
        if (!Area_anno(a, cartella, areedit, false) || cartella.isEmpty())
            continue;
        const QString dove = Cerca_file_percorso(QStringLiteral("MOVDET.DBF"), cartella);
        // A year without the cost index is left out, since its lines could not be read in cost
        // order.
        if (!dove.isEmpty() && QFileInfo::exists(dove + QStringLiteral("/MOVDCOS.NTX")))
            cartelle.push_back(dove);
    }
    return cartelle;
}

// coda ends the sentence and holds accented letters, hence the conversion from UTF-8.
void avviso(const QString &codice, const char *coda)
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPer il Codice Articolo \"") + codice +
                     QStringLiteral("\" non è stato possibile ripristinare") + QStringLiteral("\n") +
                     QString::fromUtf8(coda));
}

} // namespace

namespace {

// Checks, search and result of one last-cost update; the item's row is
// read again unless letto (read under its lock just now). False when the
// line or its reason updates no cost.
bool cercaUltimoCosto(Tabella &movdet, Tabella &causale, Tabella &articoli, const Parametri_ultimo_costo &p, bool letto,
                      Ricerca_costi &r, QString &codice, bool &documento_fornitore)
{
    Tabella *areedit = p.areedit, *precedente = p.precedente, *ditta = p.ditta;
    const QString tipo = p.tipo.trimmed().toUpper();
    // movdet must stand on the line being handled and causale on its reason; both are read as
    // found. Kinds other than A and M have no cost to update.
    if (movdet.Eof() || movdet.RecNo() == 0 || p.record_articolo == 0 || (tipo != u"A" && tipo != u"M"))
        return false;
    if (causale.Eof() || causale.GetTrimString(campi_costi_causale.costo_ult).toUpper() != u"S")
        return false;
    const uint32_t record_causale = causale.RecNo();
    documento_fornitore = causale.GetTrimString(campi_costi_causale.cli_for).toUpper() == u"F";

    // Even with letto the row is read again when the table stands on another record.
    if (!letto || articoli.RecNo() != p.record_articolo || articoli.Eof())
        articoli.Go(p.record_articolo);
    if (articoli.Eof())
        return false;
    codice = articoli.GetTrimString(campi_costi_articoli.codice).toUpper();
    const QString chiave = prefisso(tipo, codice) + QLatin1Char('C');

    r.mmcc = p.mmcc;
    r.ssss = p.ssss;
    // Without a supplier the search counts that part as done, or it would read every earlier year
    // in vain.
    r.fornitore.trovata = p.mmcc < 1 || p.ssss < 1;

    Causali_costo causali{.causale = causale, .corrente = record_causale};
    {
        const QString tipo_causale = causale.GetTrimString(campi_costi_causale.tipo).toUpper();
        // COSTO_ULT was tested above, so only deletion and kind are left to check for the current
        // reason.
        causali.valida_corrente = !causale.IsDeleted() && (tipo_causale == u"C" || tipo_causale == u"M");
    }
    const uint32_t corrente = movdet.RecNo();
    const int ordine = movdet.IndexOrd();
    movdet.SetOrder(4);
    // When the line is going away its own record is left out, so the costs fall back to what the
    // remaining lines say.
    cerca(movdet, chiave, p.mantieni ? 0 : corrente, causali, r);
    movdet.SetOrder(ordine);
    // Put back before the earlier years are opened, so the caller finds its line current whatever
    // happens there.
    movdet.Go(corrente);

    // Earlier years are searched only when a figure is missing and the caller gave all three
    // tables needed for it.
    if (!r.completa() && ditta && areedit && precedente) {
        Anni_ultimo_costo propri;
        // The folders are looked up once. A caller updating many lines passes its own
        // Anni_ultimo_costo to reuse them; otherwise the list lasts for this call.
        Anni_ultimo_costo &anni = p.anni ? *p.anni : propri;
        if (!anni.letti) {
            anni.cartelle = cartelleAnniCosto(*ditta, areedit);
            anni.letti = true;
        }
        const std::vector<QString> &cartelle = anni.cartelle;
        for (size_t i = 0; i < cartelle.size() && !r.completa(); ++i) {
            try {
                // Opened with the cost index alone, which is therefore order 1 here, while the
                // current year's table has it as order 4.
                precedente->Apri_in(cartelle[i], QStringLiteral("MOVDET.DBF"), {QStringLiteral("MOVDCOS.NTX")}, false,
                                    false);
                precedente->SetOrder(1);
                // Nothing is left out: the record number to skip belongs to the current year's
                // file and would hit an unrelated line here.
                cerca(*precedente, chiave, 0, causali, r);
            } catch (const TableError &e) {
                // An unreadable earlier year is simply not searched.
                if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                           TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                    Mostra_errore_tabella(e);
            }
            // Reached after an error as well, so the same table object can be opened on the next
            // folder. Costs found before the error are kept.
            precedente->Close();
        }
    }
    if (causali.spostata)
        causale.Go(record_causale);
    return true;
}

void scriviUltimoCosto(Riga_progressivi &riga, const QString &tipo, const Ricerca_costi &r)
{
    // Kind A keeps its last cost in COSTO_ULT and kind M in COSTO; the other three fields have the
    // same names in both. A cost not found is written as 0 with an empty date, which clears the
    // figure of a line that no longer exists.
    riga.Scrivi(tipo == u"A" ? "COSTO_ULT" : "COSTO", r.ultimo ? r.costo_ultimo : 0.0);
    riga.Scrivi_data("DATA_U_COS", r.ultimo ? r.data_ultimo : QDate());
    riga.Scrivi("COSTO_OLD", r.precedente ? r.costo_precedente : 0.0);
    riga.Scrivi_data("DATA_C_OLD", r.precedente ? r.data_precedente : QDate());
}

Costo_fornitore costoFornitore(const Ricerca_costi &r, const QString &tipo, const QString &codice,
                               bool documento_fornitore)
{
    const Riga_fornitore &f = r.fornitore;
    Costo_fornitore c;
    // The test on mmcc and ssss rules out a trovata that was set only because no supplier was
    // sought. Supplier prices are kept for articles alone, and only when the document's reason is
    // a supplier's.
    c.scrivi = f.trovata && f.mmcc > 0 && f.ssss > 0 && tipo == u"A" && documento_fornitore;
    if (!c.scrivi)
        return c;
    c.codice = codice;
    c.data = f.data;
    c.costo = f.costo;
    c.prezzo = f.prezzo;
    c.sconto1 = f.sconto1;
    c.sconto2 = f.sconto2;
    c.sconto_listino = f.sconto_listino;
    c.mmcc = f.mmcc;
    c.ssss = f.ssss;
    return c;
}

} // namespace

bool Aggiorna_ultimo_costo(Tabella &movdet, Tabella &causale, Tabella &articoli, const Parametri_ultimo_costo &p)
{
    const QString tipo = p.tipo.trimmed().toUpper();
    Ricerca_costi r;
    QString codice;
    bool documento_fornitore = false;
    // A line that updates no cost is a success; false is kept for a row that could not be opened
    // for writing.
    if (!cercaUltimoCosto(movdet, causale, articoli, p, false, r, codice, documento_fornitore))
        return true;

    // The user is told only when a line is being removed and an article is left without a cost.
    // The messages come before the row is locked, so no lock is held while they are on screen.
    if (!p.mantieni && tipo == u"A") {
        if (!r.ultimo)
            avviso(codice, "l'ultimo costo in quanto non più movimentato.");
        else if (!r.precedente)
            avviso(codice, "il costo precedente all'ultimo costo in quanto non più movimentato.");
    }

    Riga_progressivi riga;
    if (!riga.Apri(articoli, p.record_articolo))
        return false;
    scriviUltimoCosto(riga, tipo, r);
    // The item's row is closed before the supplier's is sought, so this routine does not hold the
    // two together.
    riga.Chiudi();

    const Costo_fornitore f = costoFornitore(r, tipo, codice, documento_fornitore);
    // With nothing to write, or no supplier table given, the update is complete.
    return !f.scrivi || !p.fornalt || Scrivi_costo_fornitore(*p.fornalt, f);
}

void Ultimo_costo_in_riga(Tabella &movdet, Tabella &causale, Tabella &articoli, Riga_progressivi &riga,
                          const Parametri_ultimo_costo &p, Costo_fornitore &fornitore)
{
    // Emptied first, so an early return does not leave the figures of a previous call.
    fornitore = {};
    const QString tipo = p.tipo.trimmed().toUpper();
    Ricerca_costi r;
    QString codice;
    bool documento_fornitore = false;
    // The line must be one that stays: this way in has no warnings for a cost that disappears. The
    // assertion is checked in debug builds only.
    Q_ASSERT(p.mantieni);
    // The caller holds the item's row open, so its data is current and is not read again if the
    // table still stands on it.
    if (!cercaUltimoCosto(movdet, causale, articoli, p, true, r, codice, documento_fornitore))
        return;
    scriviUltimoCosto(riga, tipo, r);
    // Handed back and not written here; the caller passes the figures to Scrivi_costo_fornitore.
    if (p.fornalt)
        fornitore = costoFornitore(r, tipo, codice, documento_fornitore);
}

namespace {

// Fields read line after line, found once per open.
struct Campi_costo_fornitore
{
    FieldRef articolo{"ARTICOLO"};
    FieldRef mmcc{"MMCC"};
    FieldRef ssss{"SSSS"};
    FieldRef costo{"COSTO"};
    FieldRef costolordo{"COSTOLORDO"};
    FieldRef sconto1{"SCONTO1"};
    FieldRef sconto2{"SCONTO2"};
    FieldRef sconto3{"SCONTO3"};
    FieldRef data_u_cos{"DATA_U_COS"};
};
const Campi_costo_fornitore campi_costo_fornitore;

} // namespace

bool Scrivi_costo_fornitore(Tabella &t, const Costo_fornitore &f)
{
    if (!f.scrivi)
        return true;
    const QString &codice = f.codice;
    // The supplier row's key: 20 characters of code, then the two numbers four wide each, 28 in
    // all.
    const QString k =
        codice.leftJustified(20, QLatin1Char(' '), true) + Numero_con_spazi(f.mmcc, 4) + Numero_con_spazi(f.ssss, 4);
    Riga_progressivi rf;
    const uint32_t rec = Trova_o_accoda_riga(
        t, k,
        [&] {
            // Confirms that the row found is really this item and supplier.
            return t.GetTrimString(campi_costo_fornitore.articolo).toUpper() == codice &&
                   t.GetInteger(campi_costo_fornitore.mmcc) == f.mmcc &&
                   t.GetInteger(campi_costo_fornitore.ssss) == f.ssss;
        },
        [&] {
            // An appended row gets its identifying fields here; the figures are written further
            // down, the same way for new and old rows.
            t.ReplaceString(campi_costo_fornitore.articolo, codice);
            t.ReplaceDouble(campi_costo_fornitore.mmcc, f.mmcc);
            t.ReplaceDouble(campi_costo_fornitore.ssss, f.ssss);
        },
        &rf);
    if (rec == 0)
        return false;
    if (!rf.Apri(t, rec))
        return false;
    // Read again under its lock: a row that holds these figures already is
    // not written again.
    if (t.GetDouble(campi_costo_fornitore.costo) == f.costo &&
        t.GetDouble(campi_costo_fornitore.costolordo) == f.prezzo &&
        t.GetDouble(campi_costo_fornitore.sconto1) == f.sconto1 &&
        t.GetDouble(campi_costo_fornitore.sconto2) == f.sconto2 &&
        t.GetDouble(campi_costo_fornitore.sconto3) == f.sconto_listino &&
        t.GetDate(campi_costo_fornitore.data_u_cos) == f.data) {
        rf.Chiudi();
        return true;
    }
    // The net cost goes to COSTO and the price before discounts to COSTOLORDO; the list discount
    // takes the third place, SCONTO3. The comparison above must follow the same pairing, or an
    // unchanged row would be rewritten each time.
    rf.Scrivi("COSTO", f.costo);
    rf.Scrivi("COSTOLORDO", f.prezzo);
    rf.Scrivi("SCONTO1", f.sconto1);
    rf.Scrivi("SCONTO2", f.sconto2);
    rf.Scrivi("SCONTO3", f.sconto_listino);
    rf.Scrivi_data("DATA_U_COS", f.data);
    rf.Chiudi();
    return true;
}

bool Ripristina_costo_ordine(uint32_t record_articolo, const QString &tipo_in, bool mantieni, Tabella &ordmovf,
                             Tabella &articoli)
{
    const QString tipo = tipo_in.trimmed().toUpper();
    // Without a current order line, an item or a known kind there is nothing to restore, which
    // counts as success.
    if (ordmovf.Eof() || ordmovf.RecNo() == 0 || record_articolo == 0 || (tipo != u"A" && tipo != u"M"))
        return true;
    articoli.Go(record_articolo);
    if (articoli.Eof())
        return true;
    const QString codice = articoli.GetTrimString("CODICE").toUpper();
    // The key has no "C" at the end, unlike the one for the history lines.
    const QString chiave = prefisso(tipo, codice);

    const uint32_t corrente = ordmovf.RecNo();
    const int ordine = ordmovf.IndexOrd();
    ordmovf.SetOrder(4);
    const Table::ScopeState scope = ordmovf.SavedScope();
    ordmovf.SetScope(chiave, chiave);
    bool trovato = false;
    double costo = 0;
    QDate data;
    for (ordmovf.GoBottom(); !ordmovf.Eof() && !ordmovf.Bof(); ordmovf.Skip(-1)) {
        // A line about to be removed is passed over, so the cost falls back to the next older
        // order.
        if (!mantieni && ordmovf.RecNo() == corrente)
            continue;
        // The net cost is worked out from the price and its three discounts for each line, and the
        // first usable one from the newest ends the search, as no previous cost is kept for
        // orders.
        const double netto =
            Applica_percentuali(QStringLiteral("-"), 4, ordmovf.GetDouble("PREZZO"), ordmovf.GetDouble("SCONTO1"),
                                ordmovf.GetDouble("SCONTO2"), ordmovf.GetDouble("SCONTOLIST"));
        const QDate d = ordmovf.GetDate("DATA");
        if (netto != 0 && d.isValid()) {
            trovato = true;
            costo = netto;
            data = d;
            break;
        }
    }
    // The scope goes first, then the order, and the record last, so the table ends up on the
    // caller's line.
    ordmovf.RestoreScope(scope);
    ordmovf.SetOrder(ordine);
    ordmovf.Go(corrente);

    if (!trovato && !mantieni && tipo == u"A")
        avviso(codice, "il costo ordinato in quanto non più movimentato.");

    Riga_progressivi riga;
    if (!riga.Apri(articoli, record_articolo))
        return false;
    // With no line found these are still 0 and an empty date, so the old cost on order is cleared.
    riga.Scrivi("COSTO_ORD", costo);
    riga.Scrivi_data("DATA_C_ORD", data);
    riga.Chiudi();
    return true;
}

} // namespace vorn
