/*
 * Sets up the supplier quote list and adds a grand total that the quote does not store. The total
 * exists as a column named TGEN in Colonne and as a sum in Testo_colonna, and the two must agree
 * on that name. The detail side is shorter than a customer quote's: five bands, with no lot and no
 * second discount heading. The calculated line amount is again taken out before the base handles
 * the remaining fields.
 */
#include "lists/u_listadocprefor.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCPREFOR *FM_LISTADOCPREFOR = nullptr;

// The wording of the states belongs to this list: "S" reads "sospesa", and "D" marks a quote still
// to be confirmed.
TFM_LISTADOCPREFOR::TFM_LISTADOCPREFOR(QWidget *owner)
    : Lista_documenti_base(owner, {.lista = Definizione_documenti(
                                       "TFM_LISTADOCPREFOR", QStringLiteral(" Preventivi Fornitori"), "_DBPREFOR.INI"),
                                   .tabelle_dettaglio = {QStringLiteral("OFFFMOV")},
                                   .stati = {{QStringLiteral("C"), QStringLiteral("confermato")},
                                             {QStringLiteral("S"), QStringLiteral("sospesa")},
                                             {QStringLiteral("D"), QStringLiteral("da confermare")}},
                                   .ordini = {1, 2, 0, 3, 0}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCPREFOR::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(0)};
    for (ui::GridColumn &x : Colonne_conto(2, "FORNITOR", "fornitore", 282))
        c.push_back(x);
    Aggiungi_stato(c, "03+UPPER(\"\u00B0\")");
    c.push_back(Colonna_maiuscola("SIGLA", "sigla", 40));
    c.push_back(Colonna_lista("NOTE", "alla cortese attenzione di", 350));
    // The grand total is not a field of the quote: the two totals added.
    c.push_back(Colonna_lista("TGEN", "totale generale", 100));
    // TGEN is made with the plain text helper, so its right alignment is set by hand to line up as
    // a figure. It must be done while TGEN is still the last column.
    c.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.push_back(Colonna_totale("TOTIMPO", "totale imponibile", 110));
    c.push_back(Colonna_totale("TOTIVA", "totale IVA", 100));
    c.push_back(Colonna_lista("NSRIF", "ns riferimento / porto", 250));
    c.push_back(Colonna_lista("VSRIF", "vs riferimento / corriere", 250));
    c.push_back(Colonna_picture_lista("NUMORD", "n\u00B0 ordine", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATORD", "data ordine", 100));
    Aggiungi_commessa(c);
    return c;
}

QVariant TFM_LISTADOCPREFOR::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    // Both totals are read from the same row and added: 1000.00 and 220.00 give 1220.00, formatted
    // with two decimals. A value that cannot be read as a number counts as zero, so a quote
    // without VAT shows its taxable total.
    if (campo == QLatin1String("TGEN"))
        return Formatta_picture(riga(QStringLiteral("TOTIMPO")).toDouble() + riga(QStringLiteral("TOTIVA")).toDouble(),
                                {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
    return Lista_documenti_base::Testo_colonna(campo, riga);
}

std::vector<ui::GridBand> TFM_LISTADOCPREFOR::Bande_dettaglio() const
{
    // The positions run from 0 to 4. QTA uses 2, which has no title, so its own caption has to say
    // what it is.
    return {{QStringLiteral("codice"), true},
            {QStringLiteral("dettaglio")},
            {QString()},
            {QString()},
            {QStringLiteral("% sconti")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCPREFOR::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga(false);
    c.push_back(Colonna_quantita("QTA", "qt\u00E0", 2));
    Aggiungi_prezzo_importo(c, 3);
    // The discounts go to position 4, the last band; the -1 takes the place of a second position,
    // as there is none to name.
    Aggiungi_sconti(c, 4, -1);
    return c;
}

QVariant TFM_LISTADOCPREFOR::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, false, false);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_preventivi_fornitori(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCPREFOR, p);
}

} // namespace vorn
