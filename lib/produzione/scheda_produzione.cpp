/*
 * Runs a production sheet: takes a composed article, explodes its bill of materials into costed
 * lines, and stores the sheet with the warehouse load of the product and the unload of its
 * components. Apri opens the tables and reads the causals, Scegli_prodotto and Esplodi or Carica
 * fill the sheet, and Conferma or Elimina write through Esegui_registrazione. The methods share
 * the table cursors in Impl, so a search moves the record that a later read sees. Impl also holds
 * the loaded record and quantita_esplosa, which ties the lines to the quantity they were computed
 * for.
 */
#include "lib/produzione/scheda_produzione.h"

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

// Marks how the stock s covers the need r with a minimum m: "*" when the stock is short, empty
// when at least m is left over, "S" when the need is met but eats into the minimum. With s 10 and
// m 3, r 11 gives "*", r 7 gives the empty text and r 8 gives "S". The shortage is tested first,
// since a negative m could otherwise hide it.
QString Segno_giacenza(double s, double m, double r)
{
    if (s < r)
        return QStringLiteral("*");
    if (r <= s - m)
        return QString();
    return QStringLiteral("S");
}

// Picks the line's cost column for the sheet's price basis; a value with no case of its own falls
// to costo_ult. The columns must be filled before: datiArticolo sets the article's ones, while
// costocom comes from the bill of materials.
double Costo_di_base(const Riga_scheda_produzione &r, int base)
{
    switch (base) {
    case Costo_medio:
        return r.cos_med_po;
    case Costo_vecchio:
        return r.costo_old;
    case Costo_ordinato:
        return r.costo_ord;
    case Costo_distinta:
        return r.costocom;
    default:
        return r.costo_ult;
    }
}

namespace {

constexpr int kSi = 6; // IDYES
constexpr int kSiNo = 292;

// "+" of the line: its costs again from its quantity.
void costiRiga(Riga_scheda_produzione &r)
{
    const double q = r.qtaocc;
    // Each total is rounded by itself before it is summed: with qtaocc 3 and costo 0.333 totcos is
    // 1.00, so the sheet's total adds 1.00 and not 0.999. The other five show what the same
    // quantity would cost on each basis.
    r.totcos = Arrotonda(2, q * r.costo);
    r.tcult = Arrotonda(2, q * r.costo_ult);
    r.tcmed = Arrotonda(2, q * r.cos_med_po);
    r.tcord = Arrotonda(2, q * r.costo_ord);
    r.tcold = Arrotonda(2, q * r.costo_old);
    r.tccom = Arrotonda(2, q * r.costocom);
}

// The article's figures into a line (codes upper case).
void datiArticolo(Riga_scheda_produzione &r, Tabella &a)
{
    // Reads the record the article table stands on, so the caller moves there first. The
    // quantities needed, costo, costocom and punta are left alone, which lets Carica and
    // Articolo_riga refresh the article's figures in a line that already holds its own.
    r.codice = a.GetTrimString("CODICE");
    r.descrizione = a.GetTrimString("DESC");
    r.qtadis = a.GetDouble("GIACENZA");
    r.scorta = a.GetDouble("SCORTA_MIN");
    r.gruppo = a.GetTrimString("GRUPPO").toUpper();
    r.aliquota = a.GetTrimString("ALIQUOTA").toUpper();
    r.classe = a.GetTrimString("CLASSE").toUpper();
    r.um = a.GetTrimString("UNITA_MISU");
    r.costo_ult = a.GetDouble("COSTO_ULT");
    r.cos_med_po = a.GetDouble("COS_MED_PO");
    r.costo_ord = a.GetDouble("COSTO_ORD");
    r.costo_old = a.GetDouble("COSTO_OLD");
    r.recart = a.RecNo();
}

// A text that is not a dd.MM.yyyy date gives an invalid QDate, which Conferma takes as no limit on
// that side of the working period.
QDate dataSessione(const QString &testo)
{
    return QDate::fromString(testo, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// State kept between calls. A record above 0 means that a stored sheet is loaded and its PRODUZIO
// record was locked by Carica; numero_caricato and data_caricata keep the key it was loaded under,
// whatever the public numero and data become later.
struct Scheda_produzione::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella produzio{QStringLiteral("PRODUZIO")}, produmov{QStringLiteral("PRODUMOV")},
        articoli{QStringLiteral("ARTICOLI")}, artcom{QStringLiteral("ARTCOM")}, artalt{QStringLiteral("ARTALT")},
        artdbase{QStringLiteral("ARTDBASE")}, causamag{QStringLiteral("CAUSAMAG")}, tab_mag{QStringLiteral("TAB_MAG")},
        movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, depositi{QStringLiteral("DEPOSITI")},
        tab_iva{QStringLiteral("TAB_IVA")};
    bool aperte = false;

    // The loaded sheet.
    uint32_t record = 0;
    // True while the whole sheet may be rewritten. Carica sets it to false, and Conferma then
    // writes only a few header fields until Abilita is called.
    bool abilitata = true;
    int numero_caricato = 0;
    QDate data_caricata;
    // Numbers of the stored load and unload movements, 0 when the sheet has none. Together with
    // the sheet's date they make the key under which the movement is found.
    int64_t nregcar = 0, nregsca = 0;
    int causacar = 0, causasca = 0; // stored; 0 when found unfit
    // Set by verificaMovimento when a movement exists but its causal does not match or fit.
    // Elimina refuses such a sheet; Conferma goes on without reversing that movement, because its
    // stored causal has become 0.
    bool carico_irreversibile = false, scarico_irreversibile = false;
    double quantita_esplosa = 0; // the quantity the lines were computed for

    // The list that Apri opens and the destructor closes: a table added to Impl must be put in
    // here too, or it is used unopened. The catalogue is handed to Apri_archivi apart.
    std::vector<Tabella *> tabelle()
    {
        return {&produzio, &produmov, &articoli, &artcom, &artalt,   &artdbase,
                &causamag, &tab_mag,  &movmag,   &movdet, &depositi, &tab_iva};
    }

    Tabelle_movimento_generato movimento() { return {movmag, movdet, causamag, articoli, depositi, tab_mag}; }

    void rilascia()
    {
        // Leaves record as it is, so a caller that goes on using the object must set it to 0
        // itself, after this call and not before.
        if (record > 0)
            produzio.Unlock(record);
    }

    // The articles of the stored unload and load.
    // The save's and deletion's locks with what the lock window says of
    // each (the first text given for a lock is the one shown).
    void blocchiScheda(Blocchi_documento &b, const std::set<uint32_t> &articoli_bloccati, bool con_depositi)
    {
        const Tabelle_movimento_generato t = movimento();
        b.Tabella_intera(produmov, QStringLiteral("Tabella Dettagli Schede Produzione"));
        b.Record(t.tab_mag, 1, QStringLiteral("Tabella Magazzino"));
        b.Tabella_intera(t.movmag, QStringLiteral("Tabella Movimenti"));
        b.Tabella_intera(t.movdet, QStringLiteral("Tabella Movimenti Dettaglio"));
        if (con_depositi)
            b.Tabella_intera(t.depositi, QStringLiteral("Tabella Depositi"));
        // The std::set gives rising record numbers without doubles, so an article used on several
        // lines is asked for once and every sheet asks in the same order. The Go is there to read
        // the code for the lock's text.
        for (const uint32_t a : articoli_bloccati) {
            t.articoli.Go(a);
            b.Record(t.articoli, a, QStringLiteral("Codice Articolo : ") + t.articoli.GetTrimString("CODICE"));
        }
        Blocchi_movimenti_scheda(b, t, {articoli_bloccati.begin(), articoli_bloccati.end()}, con_depositi);
    }

    // Gathers the articles whose stock a reversal will touch. They can differ from the articles of
    // the present lines, so the save and the deletion both need this set for their locks.
    void articoliMemorizzati(const QDate &data, std::set<uint32_t> &out)
    {
        articoliMovimento(nregsca, data, out);
        articoliMovimento(nregcar, data, out);
    }
    // Articles of a stored movement's lines.
    void articoliMovimento(int64_t n, const QDate &data, std::set<uint32_t> &out)
    {
        if (n <= 0)
            return;
        std::vector<QString> codici;
        // The key is the number padded to 6 places followed by the date. Records with the same key
        // stand together in the index, so the loop stops at the first one with another number or
        // date.
        Cerca_da_scheda(movdet, 1, Numero_con_spazi(n, 6) + Data_chiave(data));
        // A code that begins with "." is a descriptive line, such as the ".3" of Riga_descrittiva,
        // and has no article behind it. Deleted records can still turn up in the walk and are
        // stepped over.
        for (; !movdet.Eof() && movdet.GetLong("N_REGISTRA") == n && movdet.GetDate("DATA_REG") == data; movdet.Skip(1))
            if (!movdet.IsDeleted() && !movdet.GetTrimString("ARTICOLO").startsWith(QLatin1Char('.')))
                codici.push_back(movdet.GetTrimString("ARTICOLO"));
        for (const QString &c : codici)
            if (const int a = Trova_articolo(c, articoli); a > 0)
                out.insert(uint32_t(a));
    }

    // A sheet with number n on any date.
    bool numeroUsato(int n)
    {
        // The key holds only the number, which is the first part of the number and date key used
        // by trovaScheda, so the search lands on the first sheet with that number whatever its
        // date.
        Cerca_da_scheda(produzio, 1, Numero_con_spazi(n, 6));
        for (; !produzio.Eof() && produzio.GetLong("NUMERO") == n; produzio.Skip(1))
            if (!produzio.IsDeleted())
                return true;
        return false;
    }

    // Gives the record of the first live sheet with this number and date, 0 when there is none. A
    // deleted sheet with the same key does not end the search, so a number can be used again after
    // a deletion.
    uint32_t trovaScheda(int n, const QDate &data)
    {
        Cerca_da_scheda(produzio, 1, Numero_con_spazi(n, 6) + Data_chiave(data));
        for (; !produzio.Eof() && produzio.GetLong("NUMERO") == n && produzio.GetDate("DATA") == data; produzio.Skip(1))
            if (!produzio.IsDeleted())
                return produzio.RecNo();
        return 0;
    }

    // The record numbers are gathered before the caller uses them: Carica then moves the same
    // table, and Conferma and Elimina delete from it, which would upset a walk still under way.
    std::vector<uint32_t> righeMemorizzate(int n, const QDate &data)
    {
        std::vector<uint32_t> out;
        Cerca_da_scheda(produmov, 1, Numero_con_spazi(n, 6) + Data_chiave(data));
        for (; !produmov.Eof() && produmov.GetLong("NUMERO") == n && produmov.GetDate("DATA") == data; produmov.Skip(1))
            if (!produmov.IsDeleted())
                out.push_back(produmov.RecNo());
        return out;
    }

    // A stored movement checked against the sheet's causal: its header
    // there and the causal still the sheet's and still fit; the messages
    // of a load say so.
    bool verificaMovimento(int64_t n, const QDate &data, int &causale, const char *tipo, bool &irreversibile,
                           bool carico)
    {
        // Three outcomes. With no live header causale becomes 0 and the result is true, as there
        // is nothing to reverse. With the same causal, still accepted by Causale_scheda, nothing
        // changes. With a different or unfit one causale becomes 0 and irreversibile true, and the
        // user is told that the quantities will not be restored.
        irreversibile = false;
        if (n <= 0)
            return true;
        const QString cosa =
            carico ? QStringLiteral("Movimento di Carico n° ") : QStringLiteral("Movimento di Scarico n° ");
        const QString coda = carico ? QStringLiteral("Nell'eventuale eliminazione o modifica della Scheda, la qtà "
                                                     "prodotta\nper l'articolo selezionato non verra ripristinata.")
                                    : QStringLiteral("Nell'eventuale eliminazione o modifica della Scheda, le qtà da "
                                                     "scaricare\nper i componenti selezionati non verra ripristinata.");
        const uint32_t h = Testata_movimento_vivo(movmag, n, data);
        if (!h) {
            // Nothing left to reverse.
            causale = 0;
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + cosa + QString::number(n) + QStringLiteral(" del ") +
                             Data_testo(data) +
                             QStringLiteral("\n\nIl movimento specificato nella Scheda Produzione non è presente\nin "
                                            "tabella Movimenti di Magazzino.\n\n") +
                             coda);
            return true;
        }
        movmag.Go(h);
        const int stored = movmag.GetInteger("CAUSALE");
        QString testo;
        // A sheet that holds causal 12 while its movement holds 15 goes to the else branch, whose
        // message names both numbers. With 12 in both places only the fitness of 12 is still to be
        // checked.
        if (stored == causale) {
            if (Causale_scheda(causamag, stored, tipo))
                return true;
            testo = QStringLiteral("ATTENZIONE !\n\n") + cosa + QString::number(n) + QStringLiteral(" del ") +
                    Data_testo(data) + QStringLiteral("\nCausale del Movimento n° ") + QString::number(stored) +
                    QStringLiteral("\n\nLa causale del Movimento è errata o incongruente.\n\n") + coda;
        } else {
            testo = QStringLiteral("ATTENZIONE !\n\n") + cosa + QString::number(n) + QStringLiteral(" del ") +
                    Data_testo(data) + QStringLiteral("\nCausale del Movimento n° ") + QString::number(stored) +
                    QStringLiteral("\n\nCausale in Produzione n° ") + QString::number(causale) +
                    QStringLiteral("\n\nEsiste una inconguità tra la causale del Movimento e quella "
                                   "specificata\nnella Scheda Produzione.\n\n") +
                    coda;
        }
        causale = 0;
        irreversibile = true;
        Mostra_messaggio(testo);
        return false;
    }
};

Scheda_produzione::Scheda_produzione() : d(std::make_unique<Impl>()) {}

// When Apri did not succeed there is no lock and no table to give back. The unlock comes before
// the closing because it works on the open PRODUZIO table.
Scheda_produzione::~Scheda_produzione()
{
    if (d->aperte) {
        d->rilascia();
        for (Tabella *t : d->tabelle())
            t->Close();
    }
}

// Must succeed before a sheet can be chosen, loaded or saved, as these all read the tables opened
// here. With messaggi false only the warnings are left out: the causals are checked the same way
// and the result is the same.
bool Scheda_produzione::Apri(bool messaggi)
{
    Impl &x = *d;
    if (!Apri_archivi(false, x.tabelle(), {}, x.catalogo, true))
        return false;
    x.aperte = true;
    x.tab_mag.Refresh();
    x.tab_mag.Go(1);
    condisfor = x.tab_mag.GetTrimString("CONDISFOR").toUpper() == u"S";
    depositi = x.tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    // Causale_scheda gives 0 for a causal that is missing or unfit. Each side then works alone:
    // with causale_scarico 0 Esplodi asks for no unload deposit and Conferma writes no unload,
    // while the load still goes.
    causale_scarico = Causale_scheda(x.causamag, x.tab_mag.GetInteger("CS_PRO_SC"), "S");
    causale_carico = Causale_scheda(x.causamag, x.tab_mag.GetInteger("CS_PRO_CA"), "C");
    if (messaggi) {
        if (!causale_scarico && !causale_carico)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLe Causali per il Carico/Scarico della Produzione sono "
                                            "errate\no non definite in Tabella di Magazzino.\n\nI movimenti di "
                                            "magazzino non verranno generati."));
        else if (!causale_scarico)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Causale per lo Scarico dei Componenti della "
                                            "Produzione è errata\no non definita in Tabella di Magazzino.\n\nIl "
                                            "movimento di magazzino relativo allo scarico dei componenti non verrà "
                                            "generato."));
        else if (!causale_carico)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Causale per il Carico del Prodotto della Produzione "
                                            "è errata\no non definita in Tabella di Magazzino.\n\nIl movimento di "
                                            "magazzino relativo al carico del prodotto finito non verrà generato."));
    }
    Nuova();
    return true;
}

// Gives up the loaded sheet's lock while record still names it, then goes back to an empty sheet
// dated today. Carica starts here and Conferma and Elimina end here, so a load that finds nothing
// leaves an empty sheet and not the earlier one.
void Scheda_produzione::Nuova()
{
    Impl &x = *d;
    x.rilascia();
    x.record = 0;
    x.abilitata = true;
    x.numero_caricato = 0;
    x.data_caricata = QDate();
    x.nregcar = x.nregsca = 0;
    x.causacar = x.causasca = 0;
    x.carico_irreversibile = x.scarico_irreversibile = false;
    x.quantita_esplosa = 0;
    numero = 0;
    data = Oggi();
    sigla.clear();
    quantita = 0;
    base = Costo_ultimo;
    qtauti = 0;
    mezzi = {};
    note = {};
    addcon.clear();
    addpro.clear();
    chiusa = false;
    deposito_carico = deposito_scarico = 0;
    commessa = 0;
    // Record 0 is refused on purpose: the call only clears the product, its lines and its totals.
    Scegli_prodotto(0);
}

bool Scheda_produzione::Caricata() const
{
    return d->record > 0;
}

bool Scheda_produzione::Abilitata() const
{
    return d->abilitata;
}

void Scheda_produzione::Abilita()
{
    d->abilitata = true;
}

// Copies the article into the product fields and nothing else. Carica uses it in place of
// Scegli_prodotto, which would ask for a bill of materials and clear the mezzi just read from the
// stored sheet.
void Scheda_produzione::Leggi_prodotto(uint32_t record)
{
    Tabella &a = d->articoli;
    a.Go(record);
    prodotto = a.GetTrimString("CODICE");
    descrizione_prodotto = a.GetTrimString("DESC");
    gruppo_prodotto = a.GetTrimString("GRUPPO").toUpper();
    aliquota_prodotto = a.GetTrimString("ALIQUOTA").toUpper();
    um_prodotto = a.GetTrimString("UNITA_MISU");
    classe_prodotto = a.GetTrimString("CLASSE").toUpper();
    record_prodotto = record;
}

// The old product and its lines are cleared before the checks, so a refused article leaves the
// sheet without a product. Lines are not made here: Esplodi does that once the quantity is known.
bool Scheda_produzione::Scegli_prodotto(uint32_t record)
{
    Impl &x = *d;
    righe.clear();
    totale_costo = totale_quantita = 0;
    fattore = 0;
    mezzi = {};
    prodotto.clear();
    descrizione_prodotto.clear();
    gruppo_prodotto.clear();
    aliquota_prodotto.clear();
    um_prodotto.clear();
    classe_prodotto.clear();
    record_prodotto = 0;
    x.quantita_esplosa = 0;
    if (record == 0 || record > x.articoli.RecCount())
        return false;
    x.articoli.Go(record);
    const QString codice = x.articoli.GetTrimString("CODICE").toUpper();
    x.artcom.Refresh();
    x.artcom.SetOrder(1);
    // An article is composed when ARTCOM has a row with it as CODICEPRO. The code is compared
    // again after the Seek, so that a record of another product never counts as a find.
    if (!x.artcom.Seek(codice.leftJustified(20, QLatin1Char(' '))) ||
        x.artcom.GetTrimString("CODICEPRO").toUpper() != codice) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nL'articolo selezionato non è un codice composto."));
        return false;
    }
    Leggi_prodotto(record);
    x.artdbase.Refresh();
    x.artdbase.SetOrder(1);
    // A row in ARTDBASE is optional. Without one fattore stays 0, which Esplodi reads as component
    // quantities given for a single product.
    if (x.artdbase.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
        x.artdbase.GetTrimString("CODICE").toUpper() == codice) {
        fattore = x.artdbase.GetDouble("FATTORE");
        // The fields count from 1 and the array from 0: mezzi[0] comes from MEZZO1 and mezzi[11]
        // from MEZZO12.
        for (int i = 0; i < 12; ++i)
            mezzi[size_t(i)] = x.artdbase.GetTrimString(("MEZZO" + std::to_string(i + 1)).c_str());
    }
    return true;
}

// Builds the lines anew from the bill of materials, so lines added or changed by hand are lost.
// The checks stand before the clearing: a refused call keeps the lines as they were and leaves in
// campo_errore the field to go back to.
bool Scheda_produzione::Esplodi()
{
    Impl &x = *d;
    campo_errore.clear();
    if (prodotto.isEmpty() || record_prodotto == 0) {
        campo_errore = QStringLiteral("ED_CODICE");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il prodotto"));
        return false;
    }
    // Written as a negated comparison so that a quantity that is not a number is refused along
    // with zero and negative ones.
    if (!(quantita > 0)) {
        campo_errore = QStringLiteral("AE_QTA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la quantità di produzione"));
        return false;
    }
    // A deposit is asked for only when deposits are in use and the movement on that side will
    // really be written.
    if (depositi && causale_carico && Deposito_valido(deposito_carico) == 0) {
        campo_errore = QStringLiteral("CB_DEPENTRATA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il deposito di carico"));
        return false;
    }
    if (depositi && causale_scarico && Deposito_valido(deposito_scarico) == 0) {
        campo_errore = QStringLiteral("CB_DEPUSCITA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il deposito di scarico"));
        return false;
    }
    righe.clear();
    totale_costo = totale_quantita = 0;
    const QString codice = prodotto.toUpper();
    struct Componente
    {
        QString codice;
        double qta, costocom;
    };
    std::vector<Componente> componenti;
    Cerca_da_scheda(x.artcom, 1, codice.leftJustified(20, QLatin1Char(' ')));
    for (; !x.artcom.Eof() && x.artcom.GetTrimString("CODICEPRO").toUpper() == codice; x.artcom.Skip(1))
        if (!x.artcom.IsDeleted())
            componenti.push_back({x.artcom.GetTrimString("CODICECOM").toUpper(), x.artcom.GetDouble("QTACOM"),
                                  x.artcom.GetDouble("COSTOCOM")});
    for (const Componente &c : componenti) {
        // With a fattore above 0 the bill's quantities are for that many products. QTACOM 50 and
        // FATTORE 100 give 0.5 for one product, so a quantita of 20 needs 10; with fattore 0 the
        // same 50 would be for one product and the need 1000.
        const double effettiva = fattore > 0 ? c.qta / fattore : c.qta;
        const double r = effettiva * quantita;
        const int a = c.codice.isEmpty() ? 0 : Trova_articolo(c.codice, x.articoli);
        // A component that is not in the article archive is left out with a message, and the
        // explosion goes on with the others. The result is still true.
        if (a <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl componente \"") + c.codice +
                             QStringLiteral("\" è inesistente in archivio articoli.\nComponente non considerato."));
            continue;
        }
        uint32_t scelto = uint32_t(a);
        x.articoli.Go(scelto);
        // Alternatives are looked for only when the stock is below the need; a stock equal to it
        // is enough.
        if (x.articoli.GetDouble("GIACENZA") < r) {
            std::vector<QString> alternative;
            Cerca_da_scheda(x.artalt, 1, c.codice.leftJustified(20, QLatin1Char(' ')));
            for (; !x.artalt.Eof() && x.artalt.GetTrimString("ARTICOLO").toUpper() == c.codice; x.artalt.Skip(1))
                if (!x.artalt.IsDeleted())
                    alternative.push_back(x.artalt.GetTrimString("CODICEALT"));
            // Offered in the order of the table, and only when the alternative's own stock covers
            // the whole need. A No goes on to the next one; when none is accepted scelto stays on
            // the original component, which goes in although short.
            for (const QString &alt : alternative) {
                const int b = Trova_articolo(alt, x.articoli);
                if (b <= 0 || x.articoli.GetDouble("GIACENZA") < r)
                    continue;
                const QString nome = x.articoli.GetTrimString("CODICE");
                if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nArticolo Componente ** ") + c.codice +
                                        QStringLiteral(" ** sottogiacenza.\nArticolo Alternativo ** ") + nome +
                                        QStringLiteral(" ** con giacenza disponibile.\n\nSi vuole utilizzare il "
                                                       "codice alternativo ?"),
                                    QStringLiteral(" Scheda Produzione "), kSiNo) == kSi) {
                    scelto = uint32_t(b);
                    break;
                }
            }
        }
        // The search for alternatives may have left the table on an article the user refused, so
        // it is moved back to the chosen one before its figures are read.
        x.articoli.Go(scelto);
        Riga_scheda_produzione l;
        datiArticolo(l, x.articoli);
        // Quantity and bill cost come from the component's row even when an alternative was taken,
        // so the basis Costo_distinta prices the alternative like the component it replaces.
        l.costocom = c.costocom;
        l.qta = c.qta;
        l.qtaocc = r;
        // Only the shortage, never a negative number: a need of 10 with a stock of 4 gives 6, with
        // a stock of 15 gives 0.
        l.qtadif = r > l.qtadis ? r - l.qtadis : 0;
        l.check = Segno_giacenza(l.qtadis, l.scorta, r);
        l.costo = Costo_di_base(l, base);
        righe.push_back(l);
    }
    // Marks the quantity these lines stand for. Conferma refuses the sheet when quantita has moved
    // away from it.
    x.quantita_esplosa = quantita;
    Ricalcola_totali();
    return true;
}

// Computes the costs of the active lines again and sums them; the others add nothing and keep
// their old totals. To be called after a change to a line's quantity, cost or state, because the
// saved total and the movements use these figures.
void Scheda_produzione::Ricalcola_totali()
{
    totale_costo = totale_quantita = 0;
    for (Riga_scheda_produzione &r : righe) {
        if (!r.Attiva())
            continue;
        costiRiga(r);
        totale_costo = Arrotonda(2, totale_costo + r.totcos);
        totale_quantita += r.qtaocc;
    }
    // Last, since each weight is a share of the finished totals.
    Calcola_pesi();
}

void Scheda_produzione::Ricalcola_quantita(double nuova)
{
    // The same quantity to three decimals changes nothing, so quantities adjusted by hand in the
    // lines survive when the field is merely confirmed again. An empty sheet goes on, so that
    // quantita is still taken over.
    if (Arrotonda(3, nuova) == Arrotonda(3, d->quantita_esplosa) && !righe.empty())
        return;
    quantita = nuova;
    // Each need is computed from qta, the bill's figure, and not from the earlier qtaocc, so
    // repeated changes do not pile up rounding. With qta 50 and fattore 100, a change to 30 gives
    // 15.
    for (Riga_scheda_produzione &r : righe)
        if (r.Attiva())
            r.qtaocc = (fattore > 0 ? r.qta / fattore : r.qta) * quantita;
    d->quantita_esplosa = quantita;
    Ricalcola_totali();
}

// The opposite way to Ricalcola_quantita: the sheet takes its quantity from the lines, which stay
// untouched. quantita_esplosa moves along, else Conferma would refuse the sheet for a quantity
// that differs from the lines.
void Scheda_produzione::Quantita_da_righe(double totale)
{
    quantita = totale;
    d->quantita_esplosa = totale;
}

// Overwrites the cost of every active line, one typed by hand included. A basis outside the known
// range is brought to its nearest end and not refused.
void Scheda_produzione::Applica_base(int nuova)
{
    base = std::clamp(nuova, int(Costo_ultimo), int(Costo_distinta));
    for (Riga_scheda_produzione &r : righe)
        if (r.Attiva())
            r.costo = Costo_di_base(r, base);
    Ricalcola_totali();
}

// Gives each active line its percentage, of the cost when condisfor is set and of the quantity
// otherwise. Two lines with totcos 30 and 90 get 25 and 75. A total of 0 gives weight 0 in place
// of a division by zero. The totals must be up to date before the call.
void Scheda_produzione::Calcola_pesi()
{
    for (Riga_scheda_produzione &r : righe) {
        if (!r.Attiva())
            r.peso = 0;
        else if (condisfor)
            r.peso = totale_costo > 0 ? r.totcos / totale_costo * 100 : 0;
        else
            r.peso = totale_quantita > 0 ? r.qtaocc / totale_quantita * 100 : 0;
    }
}

// An index beyond the end adds the line at the end. The new line is empty, so the totals are not
// computed again.
void Scheda_produzione::Inserisci_riga(size_t i)
{
    righe.insert(righe.begin() + std::ptrdiff_t(std::min(i, righe.size())), Riga_scheda_produzione{});
}

// Takes the line out of memory only. The stored record of a loaded sheet goes at the save, when
// Conferma deletes the PRODUMOV records that no line has written.
void Scheda_produzione::Rimuovi_riga(size_t i)
{
    if (i >= righe.size())
        return;
    righe.erase(righe.begin() + std::ptrdiff_t(i));
    Ricalcola_totali();
}

void Scheda_produzione::Riga_descrittiva(size_t i)
{
    if (i >= righe.size())
        return;
    Riga_scheda_produzione &r = righe[i];
    // Turning a line into text keeps its description, its state and punta, so the save rewrites
    // the same stored record. Everything else returns to the defaults, so that no quantity or cost
    // of the former article is left in the totals. A line that is already descriptive is not
    // changed.
    if (!r.Descrittiva()) {
        Riga_scheda_produzione vuota;
        vuota.punta = r.punta;
        vuota.eliminato = r.eliminato;
        vuota.descrizione = r.descrizione;
        r = vuota;
        r.codice = QStringLiteral(".3");
    }
    Ricalcola_totali();
}

bool Scheda_produzione::Articolo_riga(size_t i, uint32_t rec)
{
    Impl &x = *d;
    if (i >= righe.size() || rec == 0 || rec > x.articoli.RecCount())
        return false;
    x.articoli.Go(rec);
    // A product cannot be a component of itself: the same save would load it and unload it.
    if (x.articoli.GetTrimString("CODICE").toUpper() == prodotto.toUpper()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo non selezionabile"));
        return false;
    }
    Riga_scheda_produzione &r = righe[i];
    // Set aside because the line may be emptied below: the new article takes over the quantities
    // and weight of the old one.
    const double qta = r.qta, qtaocc = r.qtaocc, peso = r.peso;
    const QString vecchio = r.codice;
    // A stored line that gets another article is emptied first, so that nothing of the old one,
    // such as its bill cost, stays behind. punta is kept, so the save rewrites the record and does
    // not add a second one.
    if (x.articoli.GetTrimString("CODICE") != vecchio && r.punta > 0) {
        Riga_scheda_produzione vuota;
        vuota.punta = r.punta;
        vuota.eliminato = r.eliminato;
        r = vuota;
    }
    datiArticolo(r, x.articoli);
    r.qta = qta;
    r.qtaocc = qtaocc;
    r.peso = peso;
    r.qtadif = std::max(0.0, r.qtaocc - r.qtadis);
    r.check = Segno_giacenza(r.qtadis, r.scorta, r.qtaocc);
    // A line made by hand has no bill cost: the basis 4 keeps the cost.
    if (base != Costo_distinta)
        r.costo = Costo_di_base(r, base);
    Ricalcola_totali();
    return true;
}

// Only the first live row of ARTALT counts: when its article is not in the archive the result is
// false and no later row is tried. Unlike Esplodi it does not weigh the stock against a need but
// hands it back in alt, which is left alone on a false result.
bool Scheda_produzione::Primo_alternativo(const QString &codice, Alternativo &alt)
{
    Impl &x = *d;
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() || c == u".3" || !x.aperte)
        return false;
    Cerca_da_scheda(x.artalt, 1, c.leftJustified(20, QLatin1Char(' ')));
    for (; !x.artalt.Eof() && x.artalt.GetTrimString("ARTICOLO").toUpper() == c; x.artalt.Skip(1)) {
        if (x.artalt.IsDeleted())
            continue;
        const QString a = x.artalt.GetTrimString("CODICEALT").toUpper();
        if (Trova_articolo(a, x.articoli) <= 0)
            return false;
        alt = {x.articoli.GetTrimString("CODICE"), x.articoli.GetTrimString("DESC"), x.articoli.GetDouble("GIACENZA"),
               x.articoli.GetDouble("SCORTA_MIN")};
        return true;
    }
    return false;
}

// With condisfor the cost is spread over the products made, otherwise over the summed quantity of
// the components. A totale_costo of 100 gives 33.3333 for a quantita of 3 in the first case; a
// divisor of 0 gives 0.
double Scheda_produzione::Costo_unitario() const
{
    const double divisore = condisfor ? quantita : totale_quantita;
    return divisore > 0 ? Arrotonda(4, totale_costo / divisore) : 0;
}

bool Scheda_produzione::Carica(int numero_scheda, const QDate &data_scheda)
{
    Impl &x = *d;
    Nuova();
    const uint32_t rec = x.trovaScheda(numero_scheda, data_scheda);
    if (!rec)
        return false;
    // Held until the sheet is cleared, saved or deleted; a wait given up
    // loads nothing.
    if (!Blocca_record(x.produzio, rec,
                       QStringLiteral("Scheda Produzione n. ") + QString::number(numero_scheda) +
                           QStringLiteral(" del ") + Data_testo(data_scheda)))
        return false;
    // Set only once the lock is held, so that rilascia never unlocks a record that this sheet does
    // not hold. The fields are read after the lock too, and so cannot change between the reading
    // and a later save.
    x.record = rec;
    x.produzio.Go(rec);
    Tabella &p = x.produzio;
    numero = p.GetInteger("NUMERO");
    data = p.GetDate("DATA");
    x.numero_caricato = numero;
    x.data_caricata = data;
    sigla = p.GetTrimString("SIGLA");
    quantita = p.GetDouble("QTA");
    base = std::clamp(p.GetInteger("TIPOVAL"), int(Costo_ultimo), int(Costo_distinta));
    qtauti = p.GetDouble("QTAUTI");
    Leggi_testi_scheda(p, {mezzi, note, addcon, addpro});
    chiusa = p.GetInteger("CHIUSA") == 1;
    x.nregcar = p.GetLong("NREGCAR");
    x.nregsca = p.GetLong("NREGSCA");
    x.causacar = p.GetInteger("CAUSACAR");
    x.causasca = p.GetInteger("CAUSASCA");
    const QString codice = p.GetTrimString("PRODOTTO");
    const double stored_fattore = p.GetDouble("FATTORE");
    // For a product no longer in the archive record_prodotto stays 0, and this is what Conferma
    // tests to refuse the sheet.
    if (const int a = Trova_articolo(codice, x.articoli); a > 0) {
        Leggi_prodotto(uint32_t(a));
    } else {
        // Shown and deletable, never confirmed.
        prodotto = codice;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProdotto ** ") + codice +
                         QStringLiteral(" ** inesistente in archivio.\n\nImpossibile effettuare modifiche."));
    }
    // The factor is the one saved with the sheet and not today's in ARTDBASE, so a change of
    // quantity keeps the proportions the sheet was made with.
    fattore = stored_fattore;
    // The deposits of the stored movements.
    if (const uint32_t h = x.nregcar > 0 ? Testata_movimento_vivo(x.movmag, x.nregcar, data) : 0) {
        x.movmag.Go(h);
        deposito_carico = Deposito_valido(x.movmag.GetInteger("DEP_ENTRA"));
    }
    if (const uint32_t h = x.nregsca > 0 ? Testata_movimento_vivo(x.movmag, x.nregsca, data) : 0) {
        x.movmag.Go(h);
        deposito_scarico = Deposito_valido(x.movmag.GetInteger("DEP_ESCE"));
    }
    // Lines: the stored figures, and the cost columns from the articles as
    // the explosion fills them, so a later basis change prices them.
    std::vector<std::pair<QString, double>> costi_distinta;
    Cerca_da_scheda(x.artcom, 1, prodotto.toUpper().leftJustified(20, QLatin1Char(' ')));
    for (; !x.artcom.Eof() && x.artcom.GetTrimString("CODICEPRO").toUpper() == prodotto.toUpper(); x.artcom.Skip(1))
        if (!x.artcom.IsDeleted())
            costi_distinta.emplace_back(x.artcom.GetTrimString("CODICECOM").toUpper(), x.artcom.GetDouble("COSTOCOM"));
    for (const uint32_t r : x.righeMemorizzate(numero, data)) {
        x.produmov.Go(r);
        Riga_scheda_produzione l;
        l.codice = x.produmov.GetTrimString("PRODOTTO");
        l.descrizione = x.produmov.GetTrimString("DESC");
        l.qta = x.produmov.GetDouble("QTA");
        l.qtaocc = x.produmov.GetDouble("QTAOCC");
        l.costo = x.produmov.GetDouble("COSTO");
        l.totcos = x.produmov.GetDouble("TOTCOS");
        l.peso = x.produmov.GetDouble("PESO");
        l.punta = r;
        if (!l.Descrittiva()) {
            if (const int a = Trova_articolo(l.codice, x.articoli); a > 0) {
                // datiArticolo also overwrites code and description with those of the archive. The
                // stored ones are put back, because a description may have been changed on the
                // sheet.
                const QString descrizione = l.descrizione;
                const QString codice_riga = l.codice;
                datiArticolo(l, x.articoli);
                l.codice = codice_riga;
                l.descrizione = descrizione;
                l.check = Segno_giacenza(l.qtadis, l.scorta, l.qtaocc);
            }
            // The first row of the bill with the line's code gives the bill cost; for a code that
            // the bill does not hold costocom stays at its default.
            for (const auto &[c, costo] : costi_distinta)
                if (c == l.codice.toUpper()) {
                    l.costocom = costo;
                    break;
                }
        }
        righe.push_back(l);
    }
    x.quantita_esplosa = quantita;
    // Totals from the stored costs (COSTO as stored: no basis applied).
    totale_costo = 0;
    totale_quantita = 0;
    for (Riga_scheda_produzione &l : righe) {
        costiRiga(l);
        totale_costo = Arrotonda(2, totale_costo + l.totcos);
        totale_quantita += l.qtaocc;
    }
    Calcola_pesi();
    x.abilitata = false;
    // The stored movements against the sheet's causals.
    x.verificaMovimento(x.nregsca, data, x.causasca, "S", x.scarico_irreversibile, false);
    x.verificaMovimento(x.nregcar, data, x.causacar, "C", x.carico_irreversibile, true);
    // The job is kept on the movements only.
    for (const int64_t n : {x.nregcar, x.nregsca})
        if (const uint32_t m = n > 0 ? Testata_movimento_vivo(x.movmag, n, data) : 0; m > 0) {
            // The load is asked first and the unload only when there is no live load. Conferma
            // writes the same job on both, so one is enough.
            commessa = x.movmag.GetInteger("COMMESSA");
            break;
        }
    return true;
}

// Prepares the steps of the save as closures and lets Esegui_registrazione run them. They share
// the local variables by reference: the number settled in passi.numero is the n that the
// document's name and passi.scrivi then use.
bool Scheda_produzione::Conferma(const std::function<void(int numero)> &aggiornamento)
{
    Impl &x = *d;
    campo_errore.clear();
    movimento_carico = movimento_scarico = 0;
    const bool caricata = Caricata();
    // A loaded sheet that was not enabled saves only its initials, texts, qtauti and chiusa.
    // Lines, movements and totals stay as stored, and most of the checks and locks are skipped.
    const bool solo_testata = caricata && !x.abilitata;
    int n = caricata ? x.numero_caricato : numero;
    // A loaded sheet is saved under the key it was loaded with, since its lines and movements are
    // found by it. A changed numero or data has no effect there.
    const QDate giorno = caricata ? x.data_caricata : data;
    bool dal_contatore = false;

    Passi_registrazione passi;
    passi.controlli = [&] {
        if (caricata && record_prodotto == 0) {
            campo_errore = QStringLiteral("ED_SIGLA");
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProdotto ** ") + prodotto +
                             QStringLiteral(" ** inesistente in archivio.\n\nImpossibile effettuare modifiche."));
            return false;
        }
        // The quantity already packed may not exceed the quantity made. Both are compared at three
        // decimals, so 10.0004 against 10 still passes.
        const auto confezionata = [&] {
            if (Arrotonda(3, qtauti) <= Arrotonda(3, quantita))
                return true;
            campo_errore = QStringLiteral("AE_QTA");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Quantità Prodotta minore della Quantità Confezionata."));
            return false;
        };
        if (solo_testata)
            return confezionata();
        // campo_errore is set ahead of each group of checks, so a plain return false already names
        // the right field. It is cleared only when all have passed.
        campo_errore = QStringLiteral("ME_DATA");
        if (!giorno.isValid()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data della scheda."));
            return false;
        }
        const Sessione &s = Sessione_corrente();
        const QDate inizio = dataSessione(s.Data_inizio_esercizio), fine = dataSessione(s.Data_fine_esercizio);
        // The first and the last day of the period are accepted, and a limit that could not be
        // read is not applied.
        if ((inizio.isValid() && giorno < inizio) || (fine.isValid() && giorno > fine)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data scheda inferiore o superiore al periodo di lavoro."));
            return false;
        }
        campo_errore = QStringLiteral("ED_CODICE");
        if (prodotto.isEmpty() || record_prodotto == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il prodotto."));
            return false;
        }
        campo_errore = QStringLiteral("AE_QTA");
        if (!(quantita > 0)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la quantità."));
            return false;
        }
        // Guards against a quantity changed without its lines: with lines made for 10 and quantita
        // now 12, the save would load 12 products and unload components for 10.
        if (Arrotonda(3, quantita) != Arrotonda(3, x.quantita_esplosa)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Quantità errata."));
            return false;
        }
        if (!confezionata())
            return false;
        campo_errore = QStringLiteral("AE_NUMERO");
        // A number of 0 or less is not refused here; passi.numero settles it later.
        if (!caricata && n > 0 && !(n <= 999999)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella"));
            return false;
        }
        campo_errore = QStringLiteral("DBG_RIGHE");
        // Filled only to find a VAT code that does not exist, or one too many, before anything is
        // written. It is then thrown away, and passi.scrivi builds its own.
        Riepilogo_iva riepilogo;
        bool una = false;
        int i = 0;
        for (const Riga_scheda_produzione &r : righe) {
            // Counted before lines are skipped, so the number in a message is the line's position
            // in the sheet.
            ++i;
            if (!r.Attiva() || r.Vuota())
                continue;
            const QString R = QStringLiteral(", alla Riga N° ") + QString::number(i);
            if (r.codice.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non specificato") + R);
                return false;
            }
            // Descriptive lines need no further check, but they do not set una either: a sheet
            // made of text alone is refused as having no details.
            if (r.Descrittiva())
                continue;
            // A missing quantity or cost is a question the user may accept; a missing VAT code,
            // further down, is not.
            if (r.qtaocc <= 0 &&
                Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nCodice \"") + r.codice +
                                    QStringLiteral("\" con qtà totale non specificata o minore di zero") + R +
                                    QStringLiteral("\n\nConfermi lo stesso ?"),
                                QStringLiteral(" Produzione "), kSiNo) != kSi)
                return false;
            if (r.totcos <= 0 && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nCodice \"") + r.codice +
                                                     QStringLiteral("\" con costo non specificato o minore di zero") +
                                                     R + QStringLiteral("\n\nConfermi lo stesso ?"),
                                                 QStringLiteral(" Produzione "), kSiNo) != kSi)
                return false;
            if (r.aliquota.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + r.codice +
                                 QStringLiteral("\" con codice IVA non specificato") + R);
                return false;
            }
            Parametri_ripartizione_iva p{
                .codice_riga = r.aliquota, .importo_prima = r.totcos, .importo_dopo = r.totcos, .messaggi = false};
            Ripartizione_iva_riga(x.tab_iva, riepilogo, p);
            if (p.stato == IVA_TROPPI_CODICI) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione "
                                                "IVA.\n\nImpossibile confermare il Documento"));
                return false;
            }
            if (p.stato == IVA_CODICE_INESISTENTE) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + r.aliquota.leftJustified(4) + R +
                                 QStringLiteral(" inesistente in TABELLA IVA"));
                return false;
            }
            una = true;
        }
        if (!una) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda senza dettagli"));
            return false;
        }
        campo_errore.clear();
        return true;
    };
    passi.blocchi = [&](Blocchi_documento &b) {
        // A lock given up sends the user back to the initials.
        campo_errore = QStringLiteral("ED_SIGLA");
        // A stored sheet needs its own record only. A new one takes the whole table, because its
        // number has to stay free from the check until the record is added.
        if (caricata)
            b.Record(x.produzio, x.record);
        else
            b.Tabella_intera(x.produzio);
        if (solo_testata)
            return;
        std::set<uint32_t> articoli;
        if (causale_carico && record_prodotto)
            articoli.insert(record_prodotto);
        if (causale_scarico)
            for (const Riga_scheda_produzione &r : righe)
                if (r.Attiva() && r.recart > 0)
                    articoli.insert(r.recart);
        // A component taken off the sheet still gets its stock back from the old unload, so the
        // articles of the stored movements are locked along with those of the present lines.
        if (caricata)
            x.articoliMemorizzati(giorno, articoli);
        x.blocchiScheda(b, articoli, depositi);
    };
    passi.numero = [&] {
        campo_errore = QStringLiteral("ED_SIGLA");
        if (caricata) {
            // Checked again at this point: the record must still be live and hold the number and
            // date the sheet was loaded with, else the save would write over something else.
            if (!Record_vivo(x.produzio, x.record) || x.produzio.GetLong("NUMERO") != n ||
                x.produzio.GetDate("DATA") != giorno) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Scheda errato. Impossibile effettuare modifiche."));
                return false;
            }
            campo_errore.clear();
            return true;
        }
        // Read again while blocchiScheda's lock on this record is held; a counter remembered from
        // Apri could give a number that another station has used since.
        x.tab_mag.Refresh();
        x.tab_mag.Go(1);
        // Two different questions: presente looks for n on this very date, usato for a number on
        // any date.
        const Numero_scheda numero{
            .contatore = x.tab_mag.GetInteger("N_PRODUZ"),
            .presente = [&] { return x.trovaScheda(n, giorno) != 0; },
            .usato = [&](int k) { return x.numeroUsato(k); },
            .gia_presente = QStringLiteral("ATTENZIONE ! Scheda già presente in archivio"),
            .esaurito =
                [&] {
                    return QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                           QStringLiteral(") è inferiore o superiore al massimo consentito.\nImpossibile "
                                          "confermare il documento.");
                }};
        return Numero_scheda_nuova(numero, n, campo_errore, dal_contatore);
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Scheda Produzione n° ") + QString::number(n) + QStringLiteral(" del ") +
               Data_testo(giorno);
    };
    // Kept outside passi.scrivi so that the numbers can be handed to the caller after the save. 0
    // means that no movement of that kind was written.
    int64_t nuovo_carico = 0, nuovo_scarico = 0;
    passi.scrivi = [&](Registrazione &reg) {
        Tabella &p = x.produzio;
        uint32_t record = x.record;
        if (!solo_testata && aggiornamento)
            aggiornamento(n);
        if (!solo_testata) {
            // The counter moves on only when the number came from it; one typed by the user leaves
            // it where it was.
            if (dal_contatore && !Scrivi_contatore(x.tab_mag, 1, "N_PRODUZ", n))
                return false;
            if (!caricata) {
                // The header is added first with just its key, to get the record number. The other
                // fields are written at the end, when the movement numbers are known.
                reg.Accoda(p);
                p.ReplaceLong("NUMERO", n);
                p.ReplaceDate("DATA", giorno);
                p.Commit();
                Rileggi_dopo_commit(p);
                record = p.RecNo();
            }
            // Lines: stored ones rewritten in place, new ones appended, the
            // ones no active line writes any more deleted.
            Tabella &m = x.produmov;
            std::set<uint32_t> scritte;
            for (const Riga_scheda_produzione &r : righe) {
                if (!r.Attiva() || r.Vuota())
                    continue;
                uint32_t dove = 0;
                // The old record is used again only if it is live and still belongs to this sheet.
                // Otherwise the line gets a new record, so that another sheet's line is never
                // overwritten.
                if (caricata && r.punta > 0 && Record_vivo(m, r.punta) && m.GetLong("NUMERO") == n &&
                    m.GetDate("DATA") == giorno) {
                    dove = r.punta;
                    m.Go(dove);
                    reg.Prima_di_modificare(m);
                } else {
                    reg.Accoda(m);
                    dove = m.RecNo();
                }
                m.ReplaceLong("NUMERO", n);
                m.ReplaceDate("DATA", giorno);
                m.ReplaceString("PRODOTTO", r.codice);
                m.ReplaceString("DESC", r.descrizione);
                m.ReplaceDouble("QTA", r.qta);
                m.ReplaceDouble("QTAOCC", r.qtaocc);
                m.ReplaceDouble("COSTO", r.costo);
                m.ReplaceDouble("TOTCOS", r.totcos);
                m.ReplaceDouble("PESO", r.peso);
                m.Commit();
                Rileggi_dopo_commit(m);
                scritte.insert(dove);
            }
            if (caricata)
                for (const uint32_t r : x.righeMemorizzate(n, giorno))
                    if (!scritte.count(r))
                        Elimina_record_documento(reg, m, r);
            // The stored movements go back, then the new ones.
            const Tabelle_movimento_generato t = x.movimento();
            // Undoing the old movement first leaves only the new quantities in the stock: a
            // component unloaded for 10 and now needed for 12 gets 10 back and then loses 12. A
            // causal set to 0 by verificaMovimento skips the step.
            if (caricata && x.causasca > 0 && x.nregsca > 0 && !Storna_movimento_generato(t, x.nregsca, giorno))
                return false;
            // The last cost goes back only when no new load sets it again.
            if (caricata && x.causacar > 0 && x.nregcar > 0 &&
                !Storna_movimento_generato(t, x.nregcar, giorno, nullptr, causale_carico == 0))
                return false;
            if (causale_carico) {
                Riepilogo_iva riepilogo;
                Iva_riga_scheda(x.tab_iva, riepilogo, aliquota_prodotto, totale_costo, um_prodotto);
                // The whole cost of the components becomes the cost of the product: totale_costo
                // 10 over quantita 4 gives 2.5, used as price and cost. Unlike Costo_unitario it
                // is not rounded and divides by quantita whatever condisfor says.
                const double unitario = quantita != 0 ? totale_costo / quantita : 0;
                Riga_movimento_generato l{.articolo = prodotto,
                                          .descrizione = descrizione_prodotto,
                                          .um = um_prodotto,
                                          .iva = aliquota_prodotto,
                                          .gruppo = gruppo_prodotto,
                                          .classe = classe_prodotto,
                                          .quantita = quantita,
                                          .prezzo = unitario,
                                          .importo = totale_costo,
                                          .netto = totale_costo,
                                          .costo = unitario,
                                          .record_articolo = record_prodotto,
                                          .ultimo_costo = true};
                const Movimento_scheda m{.causale = causale_carico,
                                         .carico = true,
                                         .deposito = depositi ? Deposito_valido(deposito_carico) : 0,
                                         .commessa = commessa,
                                         .n = n,
                                         .data = giorno};
                if (!Scrivi_movimento_scheda(t, m, riepilogo, {l}, nuovo_carico))
                    return false;
            }
            if (causale_scarico) {
                Riepilogo_iva riepilogo;
                std::vector<Riga_movimento_generato> linee;
                for (const Riga_scheda_produzione &r : righe) {
                    if (!r.Attiva() || r.Vuota())
                        continue;
                    // A descriptive line goes into the unload too, so that its text stands there,
                    // but with article record 0, and it is left out of the VAT summary below.
                    linee.push_back({.articolo = r.codice,
                                     .descrizione = r.descrizione,
                                     .um = r.um,
                                     .iva = r.aliquota,
                                     .gruppo = r.gruppo,
                                     .classe = r.classe,
                                     .quantita = r.qtaocc,
                                     .prezzo = r.costo,
                                     .importo = r.totcos,
                                     .netto = r.totcos,
                                     .record_articolo = r.Descrittiva() ? 0u : r.recart});
                    if (r.Descrittiva())
                        continue;
                    Iva_riga_scheda(x.tab_iva, riepilogo, r.aliquota, r.totcos, r.um);
                }
                const Movimento_scheda m{.causale = causale_scarico,
                                         .deposito = depositi ? Deposito_valido(deposito_scarico) : 0,
                                         .commessa = commessa,
                                         .n = n,
                                         .data = giorno};
                if (!Scrivi_movimento_scheda(t, m, riepilogo, linee, nuovo_scarico))
                    return false;
            }
        }
        // record is the one just added for a new sheet and the loaded one otherwise. These first
        // fields are written in both kinds of save, the block below only in a full one.
        p.Go(record);
        reg.Prima_di_modificare(p);
        p.ReplaceString("SIGLA", sigla.toUpper());
        Scrivi_testi_scheda(p, {mezzi, note, addcon, addpro});
        p.ReplaceDouble("QTAUTI", qtauti);
        p.ReplaceDouble("CHIUSA", chiusa ? 1 : 0);
        if (!solo_testata) {
            p.ReplaceLong("NUMERO", n);
            p.ReplaceDate("DATA", giorno);
            p.ReplaceString("PRODOTTO", prodotto);
            p.ReplaceDouble("QTA", quantita);
            p.ReplaceDouble("TIPOVAL", base);
            p.ReplaceDouble("TOTALE", totale_costo);
            p.ReplaceDouble("FATTORE", fattore);
            p.ReplaceLong("NREGCAR", int32_t(nuovo_carico));
            p.ReplaceLong("NREGSCA", int32_t(nuovo_scarico));
            // The causal is stored only with a movement really written, so number and causal are
            // either both set or both 0, as the checks of the next Carica expect.
            p.ReplaceDouble("CAUSACAR", nuovo_carico ? causale_carico : 0);
            p.ReplaceDouble("CAUSASCA", nuovo_scarico ? causale_scarico : 0);
        }
        p.Commit();
        Rileggi_dopo_commit(p);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        // The save's set released the loaded sheet's lock: held again.
        if (caricata)
            x.produzio.Rlock(x.record);
        return false;
    }
    // Handed over before the sheet is cleared; Nuova does not touch these three, so the caller can
    // still read them afterwards.
    numero_salvato = n;
    movimento_carico = nuovo_carico;
    movimento_scarico = nuovo_scarico;
    Nuova();
    return true;
}

bool Scheda_produzione::Elimina(const std::function<void()> &confermata)
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricata())
        return false;
    const QString utilizzata = QStringLiteral("ATTENZIONE !\n\nScheda utilizzata da una Scheda Riempimento.\n\n"
                                              "Impossibile eliminare la Scheda.");
    // A quantity used elsewhere blocks the deletion. This looks at the value in memory, and
    // passi.numero looks at the stored one again, because another user may have used the sheet in
    // the meantime.
    if (qtauti > 0) {
        Mostra_messaggio(utilizzata);
        return false;
    }
    // Refused before the question is put: deleting the sheet would leave behind movements that
    // nothing could reverse any more.
    if (x.carico_irreversibile || x.scarico_irreversibile) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nI movimenti della Scheda non possono essere "
                                        "stornati.\n\nImpossibile eliminare la Scheda."));
        return false;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! Eliminazione Scheda Produzione. Confermi ?"),
                        QStringLiteral(" Elimina "), kSiNo) != kSi)
        return false;
    // Called after the user's Yes and before anything is locked or written, so it does not mean
    // that the deletion succeeded.
    if (confermata)
        confermata();
    const int n = x.numero_caricato;
    const QDate giorno = x.data_caricata;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &b) {
        b.Record(x.produzio, x.record);
        std::set<uint32_t> articoli;
        // No new movement follows, so only the articles of the stored ones are needed.
        x.articoliMemorizzati(giorno, articoli);
        x.blocchiScheda(b, articoli, depositi);
    };
    passi.numero = [&] {
        campo_errore = QStringLiteral("ED_SIGLA");
        if (!Record_vivo(x.produzio, x.record) || x.produzio.GetLong("NUMERO") != n ||
            x.produzio.GetDate("DATA") != giorno) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScheda eliminata da altro utente."));
            return false;
        }
        if (x.produzio.GetDouble("QTAUTI") > 0) {
            Mostra_messaggio(utilizzata);
            return false;
        }
        campo_errore.clear();
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione Scheda Produzione n° ") + QString::number(n) +
                      QStringLiteral(" del ") + Data_testo(giorno);
    passi.scrivi = [&](Registrazione &reg) {
        const Tabelle_movimento_generato t = x.movimento();
        if (x.causasca > 0 && x.nregsca > 0 && !Storna_movimento_generato(t, x.nregsca, giorno))
            return false;
        // The last argument is true here without a condition: no new load follows to set the last
        // cost, the same case as a Conferma with causale_carico 0.
        if (x.causacar > 0 && x.nregcar > 0 && !Storna_movimento_generato(t, x.nregcar, giorno, nullptr, true))
            return false;
        // The lines are found by number and date and go before the header. After them no live
        // record of the sheet is left, and the same key can be used again.
        for (const uint32_t r : x.righeMemorizzate(n, giorno))
            Elimina_record_documento(reg, x.produmov, r);
        Elimina_record_documento(reg, x.produzio, x.record);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        // The sheet stays loaded after a failed deletion, so its lock is taken again, as Conferma
        // does.
        x.produzio.Rlock(x.record);
        return false;
    }
    Nuova();
    return true;
}

} // namespace vorn
