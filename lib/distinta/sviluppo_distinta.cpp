/*
 * Expands a product into a flat list of rows, each pointing to its parent by index, and rolls
 * costs back up that list. The walk appends to the list it is reading, so a parent comes before
 * its components; the position keys then give the depth-first order the roll-up follows backwards.
 * Lookups move the record and change the order of the caller's tables, which are not restored. A
 * stop is reported as an outcome in the result, which the message functions turn into text.
 */
#include "lib/distinta/sviluppo_distinta.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

#include <algorithm>
#include <cassert>

namespace vorn {

namespace {

// The ordinal has two digits in the position key. A third would break both the depth taken from
// the key's length and the text order, where "100" sorts before "11".
constexpr int kMassimo_componenti = 99;
constexpr int kMassimo_livelli = 50;

// A code as the 20-character key of the article tables.
QString chiaveArticolo(const QString &codice)
{
    // The key is padded to the field's width and cut when longer. A longer code is therefore
    // sought by its first 20 characters, and the comparison with the full code after the seek
    // rejects it.
    return codice.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
}

// On success the table stays on the article, and callers read its fields from there. The code must
// arrive trimmed and in upper case, since it is compared as it is.
bool cercaArticolo(Tabella &articoli, const QString &codice)
{
    if (codice.isEmpty())
        return false;
    articoli.SetOrder(1);
    return articoli.Seek(chiaveArticolo(codice)) && articoli.GetTrimString("CODICE").toUpper() == codice;
}

double costoArticolo(const Tabella &articoli, Base_costo base)
{
    switch (base) {
    case Base_costo::Ultimo:
    // The root has no row bringing it, so this basis uses its last cost; Sviluppa_distinta takes
    // the components' costs from their rows instead.
    case Base_costo::Distinta:
        return articoli.GetDouble("COSTO_ULT");
    case Base_costo::Medio:
        return articoli.GetDouble("COS_MED_PO");
    case Base_costo::Vecchio:
        return articoli.GetDouble("COSTO_OLD");
    case Base_costo::Ordinato:
        return articoli.GetDouble("COSTO_ORD");
    }
    return 0;
}

// Reads what every row takes of its article (the table is on it).
void datiArticolo(Riga_sviluppo &riga, Tabella &articoli, Tabella *gruppi)
{
    riga.codice = articoli.GetTrimString("CODICE").toUpper();
    riga.descrizione = articoli.GetTrimString("DESC");
    riga.giacenza = articoli.GetDouble("GIACENZA");
    riga.record_articolo = articoli.RecNo();
    riga.gruppo = articoli.GetTrimString("GRUPPO").toUpper();
    riga.aliquota = articoli.GetTrimString("ALIQUOTA").toUpper();
    riga.um = articoli.GetTrimString("UNITA_MISU");
    riga.classe = articoli.GetTrimString("CLASSE").toUpper();
    riga.record_gruppo = 0;
    // With a group table, a group not found there is cleared. Without one, the code is kept as
    // read and its record stays 0.
    if (gruppi && !riga.gruppo.isEmpty()) {
        gruppi->SetOrder(1);
        if (gruppi->Seek(riga.gruppo.leftJustified(10, QLatin1Char(' '), true)) &&
            gruppi->GetTrimString("CODICE").toUpper() == riga.gruppo)
            riga.record_gruppo = gruppi->RecNo();
        else
            riga.gruppo.clear();
    }
}

// Divides the component quantities of the composite: 5 with a factor of 2 becomes 2.5 per unit. No
// record or a stored 0 gives 1, so the division never meets a zero.
double fattoreResa(Tabella &artdbase, const QString &codice)
{
    artdbase.SetOrder(1);
    if (!artdbase.Seek(chiaveArticolo(codice)) || artdbase.GetTrimString("CODICE").toUpper() != codice)
        return 1;
    const double f = artdbase.GetDouble("FATTORE");
    return f == 0 ? 1 : f;
}

// Starts from the row itself, so a component equal to its own parent is found too, and ends past
// the root, whose parent is -1.
bool antenato(const std::vector<Riga_sviluppo> &righe, int da, const QString &codice)
{
    for (int i = da; i >= 0; i = righe[size_t(i)].padre)
        if (righe[size_t(i)].codice == codice)
            return true;
    return false;
}

} // namespace

const std::vector<QString> &Voci_base_costo()
{
    static const std::vector<QString> voci{QStringLiteral("Costo ultimo"), QStringLiteral("Costo medio"),
                                           QStringLiteral("Costo vecchio"), QStringLiteral("Costo ordinato"),
                                           QStringLiteral("Costo distinta")};
    return voci;
}

// The checks on each component run in a fixed order: missing article, cycle, quantity, number of
// components, levels. When several apply, the first decides the outcome.
Sviluppo_distinta Sviluppa_distinta(const Richiesta_sviluppo &r)
{
    Sviluppo_distinta s;
    const QString prodotto = r.prodotto.trimmed().toUpper();
    if (!cercaArticolo(r.articoli, prodotto)) {
        s.esito = Esito_sviluppo::Prodotto_mancante;
        s.componente = prodotto;
        return s;
    }
    const bool fabbisogno = r.uso == Uso_sviluppo::Fabbisogno;
    Riga_sviluppo radice;
    datiArticolo(radice, r.articoli, r.gruppi);
    radice.qta_unitaria = radice.qta_totale = r.quantita;
    // This cost lasts only if the root has no components; the first one found clears it.
    radice.costo = Arrotonda(4, costoArticolo(r.articoli, r.base));
    radice.totale = fabbisogno ? Arrotonda(2, radice.costo * r.quantita) : 0;
    s.righe.push_back(radice);

    int numero = 0;
    // Rows appended while walking are visited in turn: level by level.
    for (size_t v = 0; v < s.righe.size(); ++v) {
        // Values are copied because appending rows can move the vector's storage and would leave a
        // reference dangling.
        const QString codice = s.righe[v].codice;
        const QString posizione = s.righe[v].posizione;
        const double totale_padre = s.righe[v].qta_totale;
        const int livello = s.righe[v].livello();
        // The root is level 0, so a limit of 1 expands only the root. Rows at the limit stay as
        // leaves with their own article cost.
        if (r.livelli > 0 && livello > r.livelli - 1)
            continue;
        const double fattore = fattoreResa(r.artdbase, codice);
        // The component rows first: the article lookups move the tables.
        struct Voce
        {
            QString componente;
            double qta, costo_distinta;
        };
        std::vector<Voce> voci;
        r.artcom.SetOrder(1);
        // The soft seek stops at the first key not below the one sought. A product without
        // components then lands on another code or the end, and the loop takes nothing.
        r.artcom.SetSoftSeek(true);
        r.artcom.Seek(chiaveArticolo(codice));
        r.artcom.SetSoftSeek(false);
        for (; !r.artcom.Eof() && r.artcom.GetTrimString("CODICEPRO").toUpper() == codice; r.artcom.Skip())
            voci.push_back({r.artcom.GetTrimString("CODICECOM").toUpper(), r.artcom.GetDouble("QTACOM"),
                            r.artcom.GetDouble("COSTOCOM")});
        int ordinale = 0;
        for (const Voce &voce : voci) {
            const QString &k = voce.componente;
            if (!cercaArticolo(r.articoli, k)) {
                s.esito = Esito_sviluppo::Componente_mancante;
                s.componente = k;
                return s;
            }
            Riga_sviluppo riga;
            datiArticolo(riga, r.articoli, r.gruppi);
            riga.costo = r.base == Base_costo::Distinta ? voce.costo_distinta : costoArticolo(r.articoli, r.base);
            riga.costo = Arrotonda(4, riga.costo); // PREZZO of _CALCOLO, COSTO of _CALCCP
            // The first component makes the parent composite and clears its cost, so that the
            // roll-up starts from zero instead of adding to the article's own cost.
            if (ordinale == 0) {
                Riga_sviluppo &padre = s.righe[v];
                padre.composto = true;
                padre.costo = 0;
                padre.totale = 0;
            }
            // If A contains B and B contains A, walking B finds A among its ancestors. The same
            // article in two separate branches passes.
            if (antenato(s.righe, int(v), k)) {
                s.esito = Esito_sviluppo::Ciclo;
                s.componente = k;
                s.descrizione_componente = riga.descrizione;
                return s;
            }
            // QTAOCCO of _CALCCP holds six decimals.
            const double u = fabbisogno ? voce.qta / fattore : Arrotonda(6, voce.qta / fattore);
            // Only the requirement stops here; the recalculation keeps rows with a quantity of
            // zero or less.
            if (fabbisogno && u <= 0) {
                s.esito = Esito_sviluppo::Quantita_non_positiva;
                s.componente = k;
                s.descrizione_componente = riga.descrizione;
                return s;
            }
            if (ordinale + 1 > kMassimo_componenti) {
                s.esito = Esito_sviluppo::Troppi_componenti;
                s.composto = codice;
                return s;
            }
            if (livello + 1 > kMassimo_livelli) {
                s.esito = Esito_sviluppo::Troppi_livelli;
                s.composto = codice;
                return s;
            }
            ++ordinale;
            // The second component of "0103" becomes "010302".
            riga.posizione = posizione + QStringLiteral("%1").arg(ordinale, 2, 10, QLatin1Char('0'));
            riga.padre = int(v);
            riga.qta_unitaria = u;
            if (fabbisogno) {
                // QTATOT as _CALCOLO holds it: three decimals.
                riga.qta_totale = Arrotonda(3, u * totale_padre);
                riga.totale = Arrotonda(2, riga.costo * riga.qta_totale);
            } else {
                // The recalculation works per unit of the parent and leaves the components' total
                // quantity at 0.
                riga.totale = Arrotonda(4, riga.costo * u);
                if (v == 0)
                    riga.numero = ++numero;
            }
            s.righe.push_back(riga);
        }
    }
    return s;
}

std::vector<int> Ordine_posizioni(const Sviluppo_distinta &s)
{
    std::vector<int> ordine(s.righe.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = int(i);
    // A parent's key is the beginning of its components' keys, so it sorts before them: "01",
    // "0101", "0102", "02".
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&s](int a, int b) { return s.righe[size_t(a)].posizione < s.righe[size_t(b)].posizione; });
    return ordine;
}

// Going backwards, a row has received all its components before its own cost is passed up. With
// components of 2 at 1.5 and 0.5 at 4, the parent costs 5, and 50 for a quantity of 10. Run it
// once per development: a second run would add the components again to costs already rolled up.
void Ricalcola_costi_fabbisogno(Sviluppo_distinta &s)
{
    const std::vector<int> ordine = Ordine_posizioni(s);
    for (auto it = ordine.rbegin(); it != ordine.rend(); ++it) {
        const Riga_sviluppo &riga = s.righe[size_t(*it)];
        if (riga.padre < 0)
            continue;
        // Holds because a component is appended after its parent.
        assert(riga.padre < *it);
        Riga_sviluppo &padre = s.righe[size_t(riga.padre)];
        // QTAOCCO as _CALCOLO holds it: five decimals.
        padre.costo = Arrotonda(4, padre.costo + Arrotonda(4, Arrotonda(5, riga.qta_unitaria) * riga.costo));
        padre.totale = Arrotonda(2, padre.qta_totale * padre.costo);
    }
}

QString Messaggio_limite_sviluppo(const Sviluppo_distinta &s)
{
    // Other outcomes give an empty text.
    if (s.esito == Esito_sviluppo::Troppi_componenti)
        return QStringLiteral("ATTENZIONE !\n\nL'articolo composto \"") + s.composto +
               QStringLiteral("\" ha più di 99 componenti.\nLa distinta non può essere sviluppata.");
    if (s.esito == Esito_sviluppo::Troppi_livelli)
        return QStringLiteral("ATTENZIONE !\n\nLa distinta supera i 50 livelli di sviluppo (articolo \"") + s.composto +
               QStringLiteral("\").\nLa distinta non può essere sviluppata.");
    return {};
}

QString Messaggio_sviluppo_fabbisogno(const Sviluppo_distinta &s)
{
    // Without a default label, compilers can warn when a new outcome has no message.
    switch (s.esito) {
    case Esito_sviluppo::Ok:
        return {};
    case Esito_sviluppo::Prodotto_mancante:
        return QStringLiteral("ATTENZIONE ! Selezionare l'articolo da elaborare");
    case Esito_sviluppo::Componente_mancante:
        return QStringLiteral("ATTENZIONE !\n\nIl componente \"") + s.componente +
               QStringLiteral("\" è inesistente in archivio articoli.\nIMPOSSIBILE PROSEGUIRE.");
    case Esito_sviluppo::Ciclo:
        return QStringLiteral(
            "ATTENZIONE !\n\nNello sviluppo del calcolo fabbisogni è stato riscontrato\nun errore di impostazione "
            "della "
            "distinta. Un articolo composto viene\nrichiamato da un livello inferiore rispetto alla sua posizione "
            "generando\nun ciclo infinito di calcolo. IMPOSSIBILE PROSEGUIRE.");
    case Esito_sviluppo::Quantita_non_positiva:
        return QStringLiteral("ATTENZIONE !\n\nLa Qtà del componente \"") + s.componente + QLatin1Char('/') +
               s.descrizione_componente +
               QStringLiteral("\"\nè minore o uguale a zero.\nFormula errata. IMPOSSIBILE PROSEGUIRE.");
    case Esito_sviluppo::Troppi_componenti:
    case Esito_sviluppo::Troppi_livelli:
        return Messaggio_limite_sviluppo(s) + QStringLiteral(" IMPOSSIBILE PROSEGUIRE.");
    }
    return {};
}

} // namespace vorn
