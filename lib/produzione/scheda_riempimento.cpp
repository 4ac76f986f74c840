/*
 * Manages a filling sheet, which turns finished productions into packed articles: the user picks a
 * product, selects up to three of its open productions, fills five lines, and the total kilos are
 * spread over the selected productions. Conferma writes the sheet together with its load, unload
 * and packaging movements and raises the used quantity of each production; Elimina undoes the same
 * steps. Apri must succeed first, and Nuova, Carica and a successful save or delete bring the
 * object back to a known state. Records stay locked while they are on screen, so the selections
 * and the sheet record also tell which locks have to be released.
 */
#include "lib/produzione/scheda_riempimento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/testata_numerata.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/produzione/schede_comuni.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vorn {

// Spreads kg over the selected productions in selection order, 1 to 3, filling each one before
// passing to the next. With 100 kg and selections of 60, 70 and 50 available, the shares are 60,
// 40 and 0. The result is the quantity really placed: 200 kg over 60 and 70 gives 130, and the
// missing 70 is not assigned to anyone.
double Ripartisci_quantita(std::vector<Produzione_disponibile> &righe, double kg)
{
    double resto = kg, ripartito = 0;
    // Unselected rows must end with no share, so all are cleared before the spread; a share left
    // by an earlier call would otherwise survive a deselection.
    for (Produzione_disponibile &r : righe)
        r.qtarip = 0;
    for (int k = 1; k <= 3; ++k)
        for (Produzione_disponibile &r : righe) {
            if (r.selezione != k)
                continue;
            if (r.qtadis <= resto) {
                r.qtarip = r.qtadis;
                // Rounding to three decimals at each step keeps binary residues out of the
                // remainder, which would otherwise show up as a tiny share on the next production.
                resto = Arrotonda(3, resto - r.qtadis);
            } else {
                // The last production reached takes what is left. The floor at zero keeps a
                // negative total from becoming a negative share.
                r.qtarip = std::max(resto, 0.0);
                resto = 0;
            }
            ripartito = Arrotonda(3, ripartito + r.qtarip);
        }
    return ripartito;
}

// Average cost per kilo, weighted by the share each production received and not by what it has
// available. With 60 kg at 1.20 and 40 kg at 1.50 it gives (72 + 60) / 100 = 1.32. It depends on
// the shares set by Ripartisci_quantita, and gives 0 when nothing was spread.
double Costo_kg_ponderato(const std::vector<Produzione_disponibile> &righe)
{
    double kg = 0, valore = 0;
    for (const Produzione_disponibile &r : righe)
        if (r.selezione > 0 && r.qtarip > 0) {
            kg += r.qtarip;
            valore += r.qtarip * r.cosuni;
        }
    return kg > 0 ? Arrotonda(4, valore / kg) : 0;
}

namespace {

constexpr int kSiRiempimento = 6; // IDYES
constexpr int kSiNoRiempimento = 292;

std::string campoN(const char *nome, int n)
{
    return nome + std::to_string(n);
}

} // namespace

// Keeps the tables and the data of the stored sheet out of the header. The tables are shared by
// all the methods, so a search made by one moves the cursor that another may be reading.
struct Scheda_riempimento::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella riempime{QStringLiteral("RIEMPIME")}, produzio{QStringLiteral("PRODUZIO")},
        articoli{QStringLiteral("ARTICOLI")}, causamag{QStringLiteral("CAUSAMAG")}, tab_mag{QStringLiteral("TAB_MAG")},
        movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, depositi{QStringLiteral("DEPOSITI")},
        tab_iva{QStringLiteral("TAB_IVA")}, ditta{QStringLiteral("DITTA")}, artcom{QStringLiteral("ARTCOM")};
    // True once the tables are open; the destructor relies on it to know whether there are locks
    // and tables to give back.
    bool aperte = false;
    // Record number of the loaded sheet, held locked, or 0 while a new sheet is being entered.
    uint32_t record = 0;
    // Registration numbers and causals of the load, unload and packaging movements, as the loaded
    // sheet stored them. Elimina reverses the movements by these and not by the causals now set in
    // the warehouse table, which may have changed since.
    int64_t nregcar = 0, nregsca = 0, nregimb = 0;
    int causacar = 0, causasca = 0, causaimb = 0;

    // One list serves both opening and closing, so a table added here is handled at both ends. The
    // catalogue is passed to Apri_archivi separately and is not part of it.
    std::vector<Tabella *> tabelle()
    {
        return {&riempime, &produzio, &articoli, &causamag, &tab_mag, &movmag,
                &movdet,   &depositi, &tab_iva,  &ditta,    &artcom};
    }
    Tabelle_movimento_generato movimento() { return {movmag, movdet, causamag, articoli, depositi, tab_mag}; }

    // Looks up an article and copies what the sheet needs from it. The target is emptied first, so
    // after a blank or unknown code it holds no data of the previous article. The copy stays
    // usable when the articles cursor moves on, and its record number is kept for the later locks.
    bool articolo(const QString &codice, Articolo_riempimento &a)
    {
        a = Articolo_riempimento();
        const int r = codice.trimmed().isEmpty() ? 0 : Trova_articolo(codice.trimmed(), articoli);
        if (r <= 0)
            return false;
        a.codice = articoli.GetTrimString("CODICE");
        a.descrizione = articoli.GetTrimString("DESC");
        a.um = articoli.GetTrimString("UNITA_MISU").toUpper();
        a.iva = articoli.GetTrimString("ALIQUOTA").toUpper();
        a.gruppo = articoli.GetTrimString("GRUPPO").toUpper();
        a.classe = articoli.GetTrimString("CLASSE").toUpper();
        a.qtaxconf = articoli.GetDouble("QTAXCONF");
        a.costo = articoli.GetDouble("COSTO_ULT");
        a.record = uint32_t(r);
        return true;
    }

    // Locks every production sheet row released.
    void rilasciaProduzioni(std::vector<Produzione_disponibile> &righe)
    {
        for (Produzione_disponibile &p : righe)
            if (p.selezione > 0)
                produzio.Unlock(p.record);
    }

    // Tells whether a live sheet already has this number, whatever its date. The key is the number
    // padded to six places without the date, so the search lands on the first sheet with that
    // number and the loop walks past deleted rows.
    bool numeroUsato(int n)
    {
        Cerca_da_scheda(riempime, 1, Numero_con_spazi(n, 6));
        for (; !riempime.Eof() && riempime.GetLong("NUMERO") == n; riempime.Skip(1))
            if (!riempime.IsDeleted())
                return true;
        return false;
    }
};

Scheda_riempimento::Scheda_riempimento() : d(std::make_unique<Impl>()) {}

Scheda_riempimento::~Scheda_riempimento()
{
    // If the opening failed or was never asked for, there is nothing to release. The locks go
    // before the tables are closed, since unlocking needs the table open.
    if (d->aperte) {
        d->rilasciaProduzioni(produzioni);
        if (d->record)
            d->riempime.Unlock(d->record);
        for (Tabella *t : d->tabelle())
            t->Close();
    }
}

bool Scheda_riempimento::Apri(bool messaggi)
{
    Impl &x = *d;
    if (!Apri_archivi(false, x.tabelle(), {}, x.catalogo, true))
        return false;
    // Set before Nuova, which already reads the warehouse table and the causals. The flag and the
    // first reset therefore both depend on the opening having succeeded.
    x.aperte = true;
    Nuova();
    if (messaggi)
        Avvisa_causali();
    return true;
}

// Warns about causals that Nuova could not accept. Without the load or the unload one no movement
// at all is generated; when just the packaging one is missing, the other two movements are still
// written.
void Scheda_riempimento::Avvisa_causali() const
{
    if (!causale_carico || !causale_scarico)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLe Causali per il Carico/Scarico/Imballi del "
                                        "riempimento sono errate\no non definite in Tabella di Magazzino.\n\nI "
                                        "movimenti di magazzino non verranno generati."));
    else if (!causale_imballi)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Causale per lo Scarico Imballi del riempimento è "
                                        "errata\no non definita in Tabella di Magazzino.\n\nI movimenti di "
                                        "magazzino per lo Scarico Imballi non verranno generati."));
}

void Scheda_riempimento::Nuova()
{
    Impl &x = *d;
    // The locks must be released before the list and the record number are cleared, because those
    // are the only trace of which records are held.
    x.rilasciaProduzioni(produzioni);
    if (x.record)
        x.riempime.Unlock(x.record);
    x.record = 0;
    // A null string means that nothing was typed apart from the chosen article, while an empty one
    // means that the field was blanked. Conferma treats the two differently, so the reset has to
    // give null strings.
    prodotto_digitato = QString();
    codici_digitati = {};
    x.nregcar = x.nregsca = x.nregimb = 0;
    x.causacar = x.causasca = x.causaimb = 0;
    numero = 0;
    data = Oggi();
    sigla.clear();
    prodotto = Articolo_riempimento();
    righe = {};
    mezzi = {};
    note = {};
    addcon.clear();
    addpro.clear();
    addsic.clear();
    produzioni.clear();
    totale_confezioni = totale_kg = totale_selezionato = 0;
    // The warehouse settings are read again for each new sheet, so a change made by another user
    // in the meantime applies from the next sheet on.
    x.tab_mag.Refresh();
    x.tab_mag.Go(1);
    depositi = x.tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    causale_scarico = Causale_scheda(x.causamag, x.tab_mag.GetInteger("CS_RIE_SC"), "S");
    causale_carico = Causale_scheda(x.causamag, x.tab_mag.GetInteger("CS_RIE_CA"), "C");
    causale_imballi = Causale_scheda(x.causamag, x.tab_mag.GetInteger("CS_SCA_IM"), "S");
    // Load and unload go together: writing one without the other would leave the stock unbalanced.
    // If either is missing all three are set to zero, and Conferma then saves the sheet without
    // movements.
    if (!causale_carico || !causale_scarico)
        causale_carico = causale_scarico = causale_imballi = 0;
}

bool Scheda_riempimento::Caricata() const
{
    // Carica sets the record only after taking its lock, so a loaded sheet is also a held one.
    return d->record > 0;
}

// Chooses the product and lists its open productions, dropping the previous list with its locks
// and total. It fails, leaving the product empty, when the code is unknown, when it has no
// composition rows or when no production has quantity left.
bool Scheda_riempimento::Scegli_prodotto(const QString &codice)
{
    Impl &x = *d;
    x.rilasciaProduzioni(produzioni);
    produzioni.clear();
    totale_selezionato = 0;
    Articolo_riempimento a;
    if (!x.articolo(codice, a)) {
        prodotto = Articolo_riempimento();
        return false;
    }
    const QString chiave = a.codice.toUpper();
    // The product must have at least one row in the composition table. The key is padded to 20
    // places to match the index, and the row found is compared again because the search may stop
    // on a following code.
    Cerca_da_scheda(x.artcom, 1, chiave.leftJustified(20, QLatin1Char(' ')));
    if (x.artcom.Eof() || x.artcom.GetTrimString("CODICEPRO").toUpper() != chiave) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! L'articolo selezionato non è un codice composto"));
        prodotto = Articolo_riempimento();
        return false;
    }
    Cerca_da_scheda(x.produzio, 2, chiave.leftJustified(20, QLatin1Char(' ')));
    // Rows of the same product are contiguous in this order, so the loop ends at the first
    // different code.
    for (; !x.produzio.Eof() && x.produzio.GetTrimString("PRODOTTO").toUpper() == chiave; x.produzio.Skip(1)) {
        if (x.produzio.IsDeleted())
            continue;
        Produzione_disponibile p;
        p.record = x.produzio.RecNo();
        p.numero = x.produzio.GetInteger("NUMERO");
        p.data = x.produzio.GetDate("DATA");
        p.qta = x.produzio.GetDouble("QTA");
        p.qtauti = x.produzio.GetDouble("QTAUTI");
        // What is still free is the quantity produced less the quantity already used: 500 produced
        // and 379.5 used leave 120.5.
        p.qtadis = Arrotonda(2, p.qta - p.qtauti);
        p.totcos = x.produzio.GetDouble("TOTALE");
        // Used up productions are left out. The test on the quantity also protects the division
        // that gives the unit cost just below.
        if (!(p.qta > 0) || !(p.qtadis > 0))
            continue;
        p.cosuni = Arrotonda(4, p.totcos / p.qta);
        produzioni.push_back(p);
    }
    if (produzioni.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPer l'articolo selezionato non esistono Produzioni aperte."));
        prodotto = Articolo_riempimento();
        return false;
    }
    // Oldest production first, and by number within the same day. The sort comes before any
    // selection is made, so the positions the caller passes to Seleziona refer to this order.
    std::sort(produzioni.begin(), produzioni.end(), [](const auto &a1, const auto &a2) {
        return a1.data != a2.data ? a1.data < a2.data : a1.numero < a2.numero;
    });
    prodotto = a;
    return true;
}

// Sets one of the three articles of a line: parte 1 is the packaging, 2 the other packaging, any
// other value the filled article. Lines count from 0 to 4. The totals are computed again even when
// the code is not found, because the lookup has then emptied the article and its content per pack.
bool Scheda_riempimento::Scegli_articolo(int n, const QString &codice, int parte)
{
    if (n < 0 || n > 4)
        return false;
    Riga_riempimento &r = righe[size_t(n)];
    Articolo_riempimento &a = parte == 1 ? r.imballo : parte == 2 ? r.altro_imballo : r.articolo;
    const bool ok = d->articolo(codice, a);
    Calcola_righe();
    return ok;
}

// Works as a switch: a selected production is released, an unselected one is locked and takes the
// next position. At most three can be selected, the number of production links a sheet record can
// hold. A false result means that the selection has not changed.
bool Scheda_riempimento::Seleziona(size_t indice)
{
    Impl &x = *d;
    if (indice >= produzioni.size())
        return false;
    Produzione_disponibile &p = produzioni[indice];
    if (p.selezione > 0) {
        x.produzio.Unlock(p.record);
        // The position is saved before it is cleared, since the rows after it have to move up by
        // one.
        const int tolta = p.selezione;
        p.selezione = 0;
        p.qtarip = 0;
        totale_selezionato = Arrotonda(3, totale_selezionato - p.qtadis);
        // Closes the gap left behind: taking away 1 from 1, 2, 3 leaves 1, 2. Positions without
        // gaps are what makes the count plus one a free position for the next selection.
        for (Produzione_disponibile &q : produzioni)
            if (q.selezione > tolta)
                --q.selezione;
        Calcola_righe();
        return true;
    }
    const int usate = int(std::count_if(produzioni.begin(), produzioni.end(), [](auto &q) { return q.selezione; }));
    if (usate >= 3)
        return false;
    if (p.record == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Puntatore al Record della Produzione è nullo.\n\n"
                                        "Impossibile selezionare la Produzione."));
        return false;
    }
    if (!Blocca_record(x.produzio, p.record,
                       QStringLiteral("Scheda Produzione n. ") + QString::number(p.numero) + QStringLiteral(" del ") +
                           Data_testo(p.data))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Produzione è bloccata da altro utente.\n\n"
                                        "Impossibile selezionare la Produzione."));
        return false;
    }
    // Read again under the lock: another sheet may have used it since.
    x.produzio.Go(p.record);
    p.qtauti = x.produzio.GetDouble("QTAUTI");
    p.qtadis = Arrotonda(2, p.qta - p.qtauti);
    p.selezione = usate + 1;
    // The total is built from the quantity just read under the lock, and a later deselection takes
    // away that same figure.
    totale_selezionato = Arrotonda(3, totale_selezionato + p.qtadis);
    Calcola_righe();
    return true;
}

// Brings line weights, totals and production shares up to date together. It has to run after any
// change to the lines or the selections, because Conferma works on the shares it leaves.
void Scheda_riempimento::Calcola_righe()
{
    totale_confezioni = totale_kg = 0;
    for (Riga_riempimento &r : righe) {
        if (!r.In_uso())
            continue;
        // The weight follows from the packs when both figures are known: 120 packs of 0.75 kg give
        // 90 kg. Otherwise the kilos already in the line are kept, as for goods entered by weight.
        if (r.totcon > 0 && r.articolo.qtaxconf > 0)
            r.totkg = Arrotonda(3, r.articolo.qtaxconf * r.totcon);
        totale_confezioni += r.totcon;
        totale_kg = Arrotonda(3, totale_kg + r.totkg);
    }
    Ripartisci_quantita(produzioni, totale_kg);
}

// Loads a stored sheet by number and date and locks it with its productions. The form is emptied
// first, so a sheet that is not found or is locked elsewhere leaves a blank one. After the lock,
// each refusal goes through rifiuta, which also gives back the locks taken so far.
bool Scheda_riempimento::Carica(int numero_scheda, const QDate &data_scheda)
{
    Impl &x = *d;
    Nuova();
    x.riempime.Refresh();
    x.riempime.SetOrder(1);
    if (!x.riempime.Seek(Numero_con_spazi(numero_scheda, 6) + Data_chiave(data_scheda)) || x.riempime.IsDeleted())
        return false;
    const uint32_t rec = x.riempime.RecNo();
    if (!Blocca_record(x.riempime, rec,
                       QStringLiteral("Scheda Riempimento n. ") + QString::number(numero_scheda) +
                           QStringLiteral(" del ") + Data_testo(data_scheda))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda Riempimento bloccata da altro utente. Impossibile "
                                        "Proseguire."));
        return false;
    }
    // From here on Nuova knows about the lock and can release it if something later in the loading
    // fails.
    x.record = rec;
    // Whatever is missing stops the loading: the caller clears the form.
    const auto rifiuta = [this](const QString &testo) {
        Mostra_messaggio(testo);
        Nuova();
        return false;
    };
    Tabella &t = x.riempime;
    t.Go(rec);
    numero = t.GetInteger("NUMERO");
    data = t.GetDate("DATA");
    sigla = t.GetTrimString("SIGLA");
    const QString codice_prodotto = t.GetTrimString("PRODOTTO");
    Leggi_testi_scheda(t, {mezzi, note, addcon, addpro});
    addsic = t.GetTrimString("ADDSIC");
    x.nregcar = t.GetLong("NREGCAR");
    x.nregsca = t.GetLong("NREGSCA");
    x.nregimb = t.GetLong("NREGIMB");
    x.causacar = t.GetInteger("CAUSACAR");
    x.causasca = t.GetInteger("CAUSASCA");
    x.causaimb = t.GetInteger("CAUSAIMB");
    // The linked production sheets with the stored spreads, locked.
    const char *suffissi[] = {"", "2", "3"};
    struct Legame
    {
        int numero;
        QDate data;
        double qtarip, qtapro, qtauti, qtadis;
    };
    std::vector<Legame> legami;
    for (int k = 0; k < 3; ++k) {
        const std::string s = suffissi[k];
        const int np = t.GetInteger(("NUMPAR" + s).c_str());
        const double rip = t.GetDouble(k == 0 ? "QTARIP" : ("QTARIP" + s).c_str());
        // A link without a number or without a share is an empty slot and is skipped.
        if (np > 0 && rip > 0)
            legami.push_back({np, t.GetDate(("DATAPAR" + s).c_str()), rip, t.GetDouble(("QTAPRO" + s).c_str()),
                              t.GetDouble(("QTAUTI" + s).c_str()), t.GetDouble(("QTADIS" + s).c_str())});
    }
    int k = 0;
    for (const Legame &l : legami) {
        x.produzio.Refresh();
        x.produzio.SetOrder(1);
        // Number and date are compared again after the search, so that a near match on the key is
        // not taken for the linked production.
        if (!x.produzio.Seek(Numero_con_spazi(l.numero, 6) + Data_chiave(l.data)) || x.produzio.IsDeleted() ||
            x.produzio.GetInteger("NUMERO") != l.numero || x.produzio.GetDate("DATA") != l.data)
            return rifiuta(QStringLiteral("ATTENZIONE ! Produzione N° ") + QString::number(l.numero) +
                           QStringLiteral(" del ") + Data_testo(l.data) +
                           QStringLiteral(" inesistente. Impossibile proseguire"));
        const uint32_t rp = x.produzio.RecNo();
        if (!Blocca_record(x.produzio, rp,
                           QStringLiteral("Scheda Produzione n. ") + QString::number(l.numero) +
                               QStringLiteral(" del ") + Data_testo(l.data)))
            return rifiuta(QStringLiteral("ATTENZIONE ! Scheda Produzione n° ") + QString::number(l.numero) +
                           QStringLiteral(" bloccata da altro utente. Impossibile Proseguire."));
        x.produzio.Go(rp);
        Produzione_disponibile p;
        p.record = x.produzio.RecNo();
        p.numero = l.numero;
        p.data = l.data;
        // The quantities as the sheet stored them; the cost as it is now.
        p.qta = l.qtapro;
        p.qtauti = l.qtauti;
        p.qtadis = l.qtadis;
        p.totcos = x.produzio.GetDouble("TOTALE");
        p.cosuni = p.qta > 0 ? Arrotonda(4, p.totcos / p.qta) : 0;
        // Positions are given again from 1 in link order, so they have no gaps even if a slot was
        // skipped.
        p.selezione = ++k;
        p.qtarip = l.qtarip;
        produzioni.push_back(p);
    }
    // The article found must carry the stored code itself, apart from upper and lower case; a
    // match on some other article is refused.
    if (!x.articolo(codice_prodotto, prodotto) || prodotto.codice.toUpper() != codice_prodotto.toUpper())
        return rifiuta(QStringLiteral("ATTENZIONE ! Prodotto ") + codice_prodotto +
                       QStringLiteral(" inesistente in archivio. Impossibile proseguire."));
    // The lines, once the links and the product stand.
    t.Go(rec);
    for (int n = 1; n <= 5; ++n) {
        Riga_riempimento &r = righe[size_t(n - 1)];
        const QString c = t.GetTrimString(campoN("CODICE", n).c_str());
        const QString i1 = t.GetTrimString(campoN("IMBALLO", n).c_str());
        const QString i2 = t.GetTrimString(campoN("IMBALLO", n * 10 + 1).c_str());
        r.totcon = t.GetDouble(campoN("TOTCON", n).c_str());
        r.totkg = t.GetDouble(campoN("TOTKG", n).c_str());
        r.totimb = t.GetInteger(campoN("TOTIMB", n).c_str());
        const double qtaxconf = t.GetDouble(campoN("QTAXCONF", n).c_str());
        if (!c.isEmpty() && !x.articolo(c, r.articolo))
            return rifiuta(QStringLiteral("ATTENZIONE ! Codice ") + c +
                           QStringLiteral(" inesistente. Impossibile proseguire."));
        // The content per pack saved with the sheet replaces the one now in the article.
        // Calcola_righe works the weight out again from it, so a later change to the article does
        // not alter the kilos of an old sheet.
        r.articolo.qtaxconf = qtaxconf;
        for (auto [imballo, codice_imballo] : {std::pair{&r.imballo, i1}, std::pair{&r.altro_imballo, i2}})
            if (!codice_imballo.isEmpty() && !x.articolo(codice_imballo, *imballo))
                return rifiuta(QStringLiteral("ATTENZIONE ! Codice Imballo") + codice_imballo +
                               QStringLiteral(" inesistente. Impossibile proseguire."));
        t.Go(rec);
    }
    Calcola_righe();
    // Nuova has set this total to zero and the links were added without going through Seleziona,
    // so it is summed here.
    for (Produzione_disponibile &p : produzioni)
        totale_selezionato = Arrotonda(3, totale_selezionato + p.qtadis);
    return true;
}

// Saves the sheet as a set of steps handed to Esegui_registrazione: controls, locks, number,
// writing. A new sheet goes through all of them; a loaded one can change only its initials and its
// texts, since its quantities are already in stock movements and productions. On failure the form
// stays as it was and campo_errore names the field concerned, if there is one.
bool Scheda_riempimento::Conferma(const std::function<void(int numero)> &aggiornamento,
                                  const std::function<void()> &blocchi)
{
    Impl &x = *d;
    campo_errore.clear();
    movimento_carico = movimento_scarico = movimento_imballi = 0;
    const bool caricata = Caricata();
    // A working copy of the number, which the number step may replace. The form keeps the typed
    // one, so a failed save does not show a number that was never used.
    int n = numero;
    bool dal_contatore = false;
    // Nuova sets the load and unload causals both or neither, and this decides whether stock
    // movements are written at all.
    const bool movimenti = causale_carico && causale_scarico;
    Passi_registrazione passi;
    passi.controlli = [&] {
        if (caricata)
            return true;
        Calcola_righe();
        // The field name is set before each control, so that a refusal leaves it pointing at the
        // right place without setting it in every branch.
        campo_errore = QStringLiteral("ME_DATA");
        if (!data.isValid()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data della scheda"));
            return false;
        }
        // The working period of the company, read again.
        x.ditta.GoTop();
        if (!x.ditta.Eof()) {
            x.ditta.Refresh();
            const QDate inizio = x.ditta.GetDate("DI_DATAILA"), fine = x.ditta.GetDate("DI_DATAFLA");
            // A missing start or end date leaves the period open on that side, and an empty
            // company table skips the control.
            if ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Scheda inferiore o superiore al periodo di lavoro"));
                return false;
            }
        }
        campo_errore = QStringLiteral("ED_PRODOTTO");
        // A null text means the field was not typed in after the choice, so the chosen code is
        // used. A typed text must still match the chosen product, or the sheet would be saved for
        // an article other than the one on screen.
        const QString digitato = prodotto_digitato.isNull() ? prodotto.codice : prodotto_digitato.trimmed();
        if (digitato.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Prodotto."));
            return false;
        }
        if (prodotto.record == 0 || digitato.toUpper() != prodotto.codice.toUpper()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Prodotto non selezionato in modo corretto."));
            return false;
        }
        campo_errore = QStringLiteral("DTL_PRODUZIONI");
        bool una = false;
        for (int k = 1; k <= 3; ++k)
            for (const Produzione_disponibile &p : produzioni) {
                if (p.selezione != k)
                    continue;
                // A selected production can get no share when the earlier ones cover the total.
                // The user is told, but the save goes on and that production is left out of the
                // links.
                if (p.qtarip <= 0)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProduzione n° ") + QString::number(p.numero) +
                                     QStringLiteral(" del ") + Data_testo(p.data) +
                                     QStringLiteral(".\n\nLa Quantità ripartita è uguale a Zero.\n\nLa Produzione "
                                                    "non verrà considerata."));
                una = true;
            }
        if (!una) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno una Produzione."));
            return false;
        }
        // A typed number, before the lines (read again under the locks).
        if (n > 0) {
            x.tab_mag.Refresh();
            x.tab_mag.Go(1);
            campo_errore = QStringLiteral("AE_NUMERO");
            if (!Numero_digitato_valido(
                    x.numeroUsato(n), n, x.tab_mag.GetInteger("N_RIEMPI"),
                    QStringLiteral("ATTENZIONE ! Scheda Riempimento già presente in archivio. Impossibile confermare "
                                   "i dati."),
                    QStringLiteral("ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella")))
                return false;
        }
        bool righe_uso = false;
        // These summaries serve only as a trial. Each code is entered with an amount of 1 because
        // the control is on the codes, not on the values; the real summaries are built again while
        // writing.
        Riepilogo_iva carico, scarico, imballi;
        auto iva = [&](Riepilogo_iva &r, const QString &codice) {
            Parametri_ripartizione_iva p{
                .codice_riga = codice, .importo_prima = 1, .importo_dopo = 1, .messaggi = false};
            Ripartizione_iva_riga(x.tab_iva, r, p);
            if (p.stato == IVA_TROPPI_CODICI) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                                "Impossibile confermare il documento"));
                return false;
            }
            if (p.stato == IVA_CODICE_INESISTENTE) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva ") + codice.leftJustified(4) +
                                 QStringLiteral(" inesistente in TABELLA IVA"));
                return false;
            }
            return true;
        };
        // A code as typed against the article chosen for it.
        const auto come_digitato = [&](size_t i, size_t parte, const Articolo_riempimento &a) {
            const QString &t = codici_digitati[i][parte];
            return t.isNull() ? a.codice : t.trimmed();
        };
        // An empty text agrees only with an empty article. Otherwise the article must have been
        // found in the archive and have the same code, without regard to case.
        const auto scelto = [](const QString &t, const Articolo_riempimento &a) {
            return t.isEmpty() ? a.codice.isEmpty() : a.record > 0 && t.toUpper() == a.codice.toUpper();
        };
        for (int i = 0; i < 5; ++i) {
            const Riga_riempimento &r = righe[size_t(i)];
            const QString codice = come_digitato(size_t(i), 0, r.articolo);
            // A line is skipped only when it has neither code nor quantities. One with quantities
            // and no code goes on and is refused just below.
            if (codice.isEmpty() && !r.In_uso())
                continue;
            const QString k = QString::number(i + 1);
            campo_errore = QStringLiteral("ED_CODICE") + k;
            if (codice.isEmpty() || !scelto(codice, r.articolo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice ") + codice +
                                 QStringLiteral(" non selezionato in modo corretto."));
                return false;
            }
            // Articles measured in KG need a weight, the others a number of packs.
            if (r.articolo.um == u"KG" && r.totkg <= 0) {
                campo_errore = QStringLiteral("AE_TOTKG") + k;
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Totale Kg. per il codice ") +
                                 r.articolo.codice);
                return false;
            }
            if (r.articolo.um != u"KG" && r.totcon <= 0) {
                campo_errore = QStringLiteral("AE_TOTCON") + k;
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il N° Confezioni per il codice ") +
                                 r.articolo.codice);
                return false;
            }
            const QString imballo = come_digitato(size_t(i), 1, r.imballo);
            campo_errore = QStringLiteral("ED_IMBALLO") + k;
            if (!scelto(imballo, r.imballo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Imballo ") + imballo +
                                 QStringLiteral(" non selezionato in modo corretto."));
                return false;
            }
            const QString altro = come_digitato(size_t(i), 2, r.altro_imballo);
            campo_errore = QStringLiteral("ED_IMBALLO") + k + QLatin1Char('1');
            if (!scelto(altro, r.altro_imballo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Imballo ") + altro +
                                 QStringLiteral(" non selezionato in modo corretto."));
                return false;
            }
            // The quantity of the second packaging is typed by hand, while the first one is worked
            // out from the weight, so only the second needs this control.
            if (!r.altro_imballo.codice.isEmpty() && r.totimb < 1) {
                campo_errore = QStringLiteral("AE_TOTIMB") + k;
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la Qtà per l'imballo ") +
                                 r.altro_imballo.codice);
                return false;
            }
            // The seventh VAT code of any movement is refused here, before
            // anything is written.
            if (movimenti && !iva(carico, r.articolo.iva))
                return false;
            for (const Articolo_riempimento *a : {&r.imballo, &r.altro_imballo})
                if (movimenti && causale_imballi && a->record && !iva(imballi, a->iva))
                    return false;
            righe_uso = true;
        }
        if (!righe_uso) {
            campo_errore = QStringLiteral("ED_CODICE1");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un codice articolo per il riempimento."));
            return false;
        }
        if (movimenti && !iva(scarico, prodotto.iva))
            return false;
        campo_errore.clear();
        // The question is asked only when the lines exceed the selected productions. If 150 kg are
        // accepted against 130 available, the lines are loaded for 150 but the product is unloaded
        // for 130.
        if (totale_kg > totale_selezionato &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE ! La qtà selezionata è superiore alla qtà disponibile. Accetti "
                                           "lo stesso ?"),
                            QStringLiteral(" Conferma "), kSiNoRiempimento) != kSiRiempimento)
            return false;
        if (totale_kg <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! La qtà selezionata è uguale o minore di zero."));
            return false;
        }
        return true;
    };
    passi.blocchi = [&](Blocchi_documento &b) {
        if (caricata) {
            b.Record(x.riempime, x.record);
            return;
        }
        if (blocchi)
            blocchi();
        // The whole table is locked for a new sheet: the number is tested for being free and then
        // written, and another user must not take it in between.
        b.Tabella_intera(x.riempime);
        for (const Produzione_disponibile &p : produzioni)
            if (p.selezione > 0)
                b.Record(x.produzio, p.record);
        // Articles need a lock only if movements will change them. The same record may be listed
        // more than once, for example when two lines share a packaging.
        std::vector<uint32_t> arts;
        if (movimenti) {
            arts.push_back(prodotto.record);
            for (const Riga_riempimento &r : righe)
                for (const Articolo_riempimento *a : {&r.articolo, &r.imballo, &r.altro_imballo})
                    if (a->record)
                        arts.push_back(a->record);
        }
        Blocchi_movimenti_scheda(b, x.movimento(), arts, depositi);
    };
    // Last controls with the locks held. A loaded sheet only has to exist still; for a new one the
    // productions are read again and the number is settled.
    passi.numero = [&] {
        if (caricata)
            return Record_vivo(x.riempime, x.record);
        // The production sheets read again under their locks.
        for (Produzione_disponibile &p : produzioni) {
            if (p.selezione == 0)
                continue;
            if (!Record_vivo(x.produzio, p.record)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProduzione n° ") + QString::number(p.numero) +
                                 QStringLiteral(" del ") + Data_testo(p.data) +
                                 QStringLiteral(" eliminata da altro utente."));
                return false;
            }
            // The used quantity is refreshed here because the sheet record stores it next to the
            // share.
            p.qtauti = x.produzio.GetDouble("QTAUTI");
        }
        x.tab_mag.Refresh();
        x.tab_mag.Go(1);
        campo_errore = QStringLiteral("AE_NUMERO");
        const Numero_scheda numero{
            .contatore = x.tab_mag.GetInteger("N_RIEMPI"),
            .presente = [&] { return x.numeroUsato(n); },
            .usato = [&](int k) { return x.numeroUsato(k); },
            .gia_presente = QStringLiteral("ATTENZIONE ! Scheda Riempimento già presente in archivio. "
                                           "Impossibile confermare i dati."),
            .esaurito =
                [] {
                    return QStringLiteral("ATTENZIONE !\n\nE'stato superato il limite di 999999 per il N° Scheda "
                                          "Riempimento.\nImpossibile proseguire.");
                }};
        return Numero_scheda_nuova(numero, n, campo_errore, dal_contatore);
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Scheda Riempimento n° ") + QString::number(n) + QStringLiteral(" del ") +
               Data_testo(data);
    };
    // Declared outside the writing step because they are needed after it. They stay 0 for
    // movements that are not written, and for a loaded sheet.
    int64_t nc = 0, ns = 0, ni = 0;
    passi.scrivi = [&](Registrazione &reg) {
        Tabella &t = x.riempime;
        // The caller receives the number here because only now is it final.
        if (!caricata && aggiornamento)
            aggiornamento(n);
        if (caricata) {
            t.Go(x.record);
            reg.Prima_di_modificare(t);
            t.ReplaceString("SIGLA", sigla);
            Scrivi_testi_scheda(t, {mezzi, note, addcon, addpro});
            t.ReplaceString("ADDSIC", addsic);
            t.Commit();
            Rileggi_dopo_commit(t);
            return true;
        }
        // The counter is updated only when the number was taken from it; a typed number leaves it
        // as it is.
        if (dal_contatore && !Scrivi_contatore(x.tab_mag, 1, "N_RIEMPI", n))
            return false;
        const double costo_kg = Costo_kg_ponderato(produzioni);
        const Tabelle_movimento_generato tm = x.movimento();
        // A load goes into deposit 1, an unload out of it.
        auto scrivi = [&](int causale, bool carico, Riepilogo_iva &r, const std::vector<Riga_movimento_generato> &l,
                          int64_t &numero) {
            const Movimento_scheda m{
                .causale = causale, .carico = carico, .deposito = depositi ? 1 : 0, .n = n, .data = data};
            return Scrivi_movimento_scheda(tm, m, r, l, numero);
        };
        // Builds a movement line from an article, a quantity and a price. Only a load line carries
        // a cost and is marked for the last cost, so unloading does not touch the article's
        // purchase cost.
        auto riga = [](const Articolo_riempimento &a, double q, double prezzo, bool load) {
            Riga_movimento_generato l;
            l.articolo = a.codice;
            l.descrizione = a.descrizione;
            l.um = a.um;
            l.iva = a.iva;
            l.gruppo = a.gruppo;
            l.classe = a.classe;
            l.quantita = q;
            l.prezzo = prezzo;
            l.importo = prezzo * q;
            l.netto = prezzo * q;
            l.costo = load ? prezzo : 0;
            l.record_articolo = a.record;
            l.ultimo_costo = load;
            return l;
        };
        if (movimenti) {
            Riepilogo_iva rc;
            std::vector<Riga_movimento_generato> lc;
            for (const Riga_riempimento &r : righe) {
                if (!r.In_uso())
                    continue;
                // Without packs the line is loaded in kilos at the cost per kilo. With packs the
                // price is that of one pack: at 1.32 per kilo a 0.75 kg pack costs 0.99, and 120
                // packs are worth 118.80.
                const bool a_kg = r.totcon < 1;
                const double q = a_kg ? r.totkg : r.totcon;
                const double prezzo = a_kg ? costo_kg : r.articolo.qtaxconf * costo_kg;
                lc.push_back(riga(r.articolo, q, prezzo, true));
                Iva_riga_scheda(x.tab_iva, rc, r.articolo.iva, prezzo * q);
            }
            if (!scrivi(causale_carico, true, rc, lc, nc))
                return false;
            Riepilogo_iva rs;
            // The product is unloaded for no more than the selected productions had available,
            // even when the user accepted a larger total.
            const double q = std::min(totale_kg, totale_selezionato);
            Iva_riga_scheda(x.tab_iva, rs, prodotto.iva, costo_kg * q);
            if (!scrivi(causale_scarico, false, rs, {riga(prodotto, q, costo_kg, false)}, ns))
                return false;
            if (causale_imballi) {
                Riepilogo_iva ri;
                std::vector<Riga_movimento_generato> li;
                for (const Riga_riempimento &r : righe) {
                    if (!r.imballo.codice.isEmpty() && r.imballo.record) {
                        // Counts the full packages the weight fills, dropping the fraction: 90 kg
                        // in packages of 25 give 3. If the packaging has no content set, the kilos
                        // themselves are used as the quantity.
                        const double qi = r.imballo.qtaxconf > 0 ? std::trunc(r.totkg / r.imballo.qtaxconf) : r.totkg;
                        li.push_back(riga(r.imballo, qi, r.imballo.costo, false));
                        Iva_riga_scheda(x.tab_iva, ri, r.imballo.iva, r.imballo.costo * qi);
                    }
                    if (!r.altro_imballo.codice.isEmpty() && r.altro_imballo.record) {
                        li.push_back(riga(r.altro_imballo, r.totimb, r.altro_imballo.costo, false));
                        Iva_riga_scheda(x.tab_iva, ri, r.altro_imballo.iva, r.altro_imballo.costo * r.totimb);
                    }
                }
                // With no packaging on any line the movement would be empty, so it is not written
                // and its number stays 0.
                if (!li.empty()) {
                    if (!scrivi(causale_imballi, false, ri, li, ni))
                        return false;
                }
            }
        }
        // The sheet is added after the movements because its record stores their registration
        // numbers, which Elimina needs in order to reverse them.
        reg.Accoda(t);
        t.ReplaceLong("NUMERO", n);
        t.ReplaceString("SIGLA", sigla);
        t.ReplaceDate("DATA", data);
        t.ReplaceString("PRODOTTO", prodotto.codice);
        for (int i = 1; i <= 5; ++i) {
            const Riga_riempimento &r = righe[size_t(i - 1)];
            t.ReplaceString(campoN("CODICE", i).c_str(), r.articolo.codice);
            t.ReplaceDouble(campoN("TOTCON", i).c_str(), r.totcon);
            t.ReplaceDouble(campoN("QTAXCONF", i).c_str(), r.articolo.qtaxconf);
            t.ReplaceDouble(campoN("TOTKG", i).c_str(), r.totkg);
            t.ReplaceString(campoN("IMBALLO", i).c_str(), r.imballo.codice);
            t.ReplaceString(campoN("IMBALLO", i * 10 + 1).c_str(), r.altro_imballo.codice);
            t.ReplaceDouble(campoN("TOTIMB", i).c_str(), r.totimb);
        }
        Scrivi_testi_scheda(t, {mezzi, note, addcon, addpro});
        t.ReplaceString("ADDSIC", addsic);
        t.ReplaceDouble("TOTALECONF", totale_confezioni);
        t.ReplaceDouble("TOTALEKG", totale_kg);
        t.ReplaceLong("NREGCAR", int32_t(nc));
        t.ReplaceLong("NREGSCA", int32_t(ns));
        t.ReplaceLong("NREGIMB", int32_t(ni));
        // Saved without movements, the sheet keeps no causal either.
        t.ReplaceDouble("CAUSACAR", movimenti ? causale_carico : 0);
        t.ReplaceDouble("CAUSASCA", movimenti ? causale_scarico : 0);
        t.ReplaceDouble("CAUSAIMB", movimenti ? causale_imballi : 0);
        int k = 0;
        // Links are written in selection order without those that got no share, so the slots stay
        // contiguous: shares of 60, 0 and 30 fill the first and second slots.
        std::vector<const Produzione_disponibile *> ordinate;
        for (int s = 1; s <= 3; ++s)
            for (const Produzione_disponibile &p : produzioni)
                if (p.selezione == s && p.qtarip > 0)
                    ordinate.push_back(&p);
        for (const Produzione_disponibile *p : ordinate) {
            const std::string s = k == 0 ? "" : std::to_string(k + 1);
            t.ReplaceLong(("NUMPAR" + s).c_str(), p->numero);
            t.ReplaceDate(("DATAPAR" + s).c_str(), p->data);
            t.ReplaceDouble(("QTAPRO" + s).c_str(), p->qta);
            t.ReplaceDouble(("QTAUTI" + s).c_str(), p->qtauti);
            t.ReplaceDouble(("QTADIS" + s).c_str(), p->qtadis);
            t.ReplaceDouble(("QTARIP" + s).c_str(), p->qtarip);
            ++k;
        }
        t.Commit();
        Rileggi_dopo_commit(t);
        // Adds each share to the used quantity of its production, so that less is offered to the
        // next sheet: 10 used plus a share of 40 becomes 50. The addition is made on the record in
        // the archive and not from the copy held in memory.
        for (const Produzione_disponibile *p : ordinate) {
            Riga_progressivi r;
            if (!r.Apri(x.produzio, p->record))
                return false;
            r.Somma("QTAUTI", p->qtarip, 3);
            r.Chiudi();
        }
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        riprendiBlocchi();
        return false;
    }
    // The results are copied out before Nuova, which clears the number. Nuova leaves these fields
    // alone, so the caller can still read them after the form is empty.
    numero_salvato = n;
    movimento_carico = nc;
    movimento_scarico = ns;
    movimento_imballi = ni;
    Nuova();
    return true;
}

// Deletes the loaded sheet after confirmation, reversing its movements and giving the used
// quantities back to the productions. It returns false if no sheet is loaded, if the user
// declines, if a causal is no longer valid or if the registration fails.
bool Scheda_riempimento::Elimina(const std::function<void()> &confermata)
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricata())
        return false;
    if (Chiedi_conferma(QStringLiteral("Eliminazione Scheda Riempimento. Confermi ?"), QStringLiteral(" Elimina "),
                        kSiNoRiempimento) != kSiRiempimento)
        return false;
    if (confermata)
        confermata();
    // Based on what the sheet stored when saved. A sheet saved without movements has zeros here,
    // and is deleted without touching the stock.
    const bool movimenti = x.causasca > 0 && x.causacar > 0 && x.nregsca > 0 && x.nregcar > 0;
    // Every movement must be reversible, or nothing is deleted.
    if (movimenti) {
        struct Prova
        {
            int causale;
            int64_t numero;
            const char *tipo, *testo;
        };
        const Prova prove[] = {
            {x.causasca, x.nregsca, "S", "ATTENZIONE ! Causale di scarico riempimento "},
            {x.causacar, x.nregcar, "C", "ATTENZIONE ! Causale di carico riempimento "},
            {x.causaimb, x.nregimb, "S", "ATTENZIONE ! Causale di scarico imballi "},
        };
        for (const Prova &p : prove) {
            // The packaging movement is optional, so its missing number or causal is no obstacle.
            if (p.numero <= 0 || p.causale <= 0)
                continue;
            if (!Causale_scheda(x.causamag, p.causale, p.tipo)) {
                Mostra_messaggio(QString::fromUtf8(p.testo) + QString::number(p.causale) +
                                 QStringLiteral(" errata.\nImpossibile eliminare il Movimento n° ") +
                                 QString::number(p.numero) + QStringLiteral(" del ") + Data_testo(data));
                return false;
            }
        }
    }
    // Movements are found by number and date together, so the date of the sheet is kept for the
    // searches and the reversals.
    const QDate giorno = data;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &b) {
        b.Record(x.riempime, x.record);
        for (const Produzione_disponibile &p : produzioni)
            b.Record(x.produzio, p.record);
        // The articles to lock come from the movement rows and not from the sheet lines, since it
        // is those rows that will be reversed. The set keeps one entry for an article found in
        // several rows.
        std::set<uint32_t> arts;
        for (const int64_t nm : {x.nregsca, x.nregcar, x.nregimb}) {
            if (nm <= 0)
                continue;
            Cerca_da_scheda(x.movdet, 1, Numero_con_spazi(nm, 6) + Data_chiave(giorno));
            std::vector<QString> codici;
            for (; !x.movdet.Eof() && x.movdet.GetLong("N_REGISTRA") == nm && x.movdet.GetDate("DATA_REG") == giorno;
                 x.movdet.Skip(1))
                if (!x.movdet.IsDeleted())
                    codici.push_back(x.movdet.GetTrimString("ARTICOLO"));
            for (const QString &c : codici)
                if (const int a = Trova_articolo(c, x.articoli); a > 0)
                    arts.insert(uint32_t(a));
        }
        Blocchi_movimenti_scheda(b, x.movimento(), {arts.begin(), arts.end()}, depositi);
    };
    passi.numero = [&] {
        if (!Record_vivo(x.riempime, x.record)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScheda eliminata da altro utente."));
            return false;
        }
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione Scheda Riempimento n° ") + QString::number(numero) +
                      QStringLiteral(" del ") + Data_testo(giorno);
    passi.scrivi = [&](Registrazione &reg) {
        const Tabelle_movimento_generato tm = x.movimento();
        if (movimenti) {
            // The reversals come before the sheet is deleted, and the first that fails stops the
            // writing step.
            if (!Storna_movimento_generato(tm, x.nregsca, giorno) ||
                !Storna_movimento_generato(tm, x.nregcar, giorno, nullptr, true))
                return false;
            if (x.causaimb > 0 && x.nregimb > 0 && !Storna_movimento_generato(tm, x.nregimb, giorno))
                return false;
        }
        Elimina_record_documento(reg, x.riempime, x.record);
        // Undoes the additions made by Conferma, in reverse order. A production without a share
        // had nothing added, so it is skipped.
        for (auto it = produzioni.rbegin(); it != produzioni.rend(); ++it) {
            if (it->record == 0 || it->qtarip <= 0)
                continue;
            Riga_progressivi r;
            if (!r.Apri(x.produzio, it->record))
                return false;
            r.Somma("QTAUTI", -it->qtarip, 3);
            r.Chiudi();
        }
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        riprendiBlocchi();
        return false;
    }
    Nuova();
    return true;
}

// Takes the locks back after a failed save or deletion. A new sheet has no record of its own yet,
// so only its selected productions are locked again.
void Scheda_riempimento::riprendiBlocchi()
{
    // The save's set released every lock: the sheet and its selections
    // stay held while they are on screen.
    Impl &x = *d;
    if (x.record)
        x.riempime.Rlock(x.record);
    for (const Produzione_disponibile &p : produzioni)
        if (p.selezione > 0)
            x.produzio.Rlock(p.record);
}

} // namespace vorn
