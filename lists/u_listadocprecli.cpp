/*
 * Sets up the customer quote list, with PREVEMOV as its detail table and its own set of state
 * letters in place of the common order states. The base class takes this definition and calls the
 * overrides for the main columns, the detail layout and the detail values. Bands and detail
 * columns meet through zero-based positions, and the line amount is the one value calculated apart
 * from the base handling.
 */
#include "lists/u_listadocprecli.h"

#include "lib/archivi/archivi.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCPRECLI *FM_LISTADOCPRECLI = nullptr;

// Each state pairs the stored letter with its wording: "C" is shown as "confermato", "S" as
// "sospeso" and "A" as "aperto". A new state letter needs its pair here.
TFM_LISTADOCPRECLI::TFM_LISTADOCPRECLI(QWidget *owner)
    : Lista_documenti_base(owner, {.lista = Definizione_documenti(
                                       "TFM_LISTADOCPRECLI", QStringLiteral(" Preventivi Clienti"), "_DBPRECLI.INI"),
                                   .tabelle_dettaglio = {QStringLiteral("PREVEMOV")},
                                   .stati = {{QStringLiteral("C"), QStringLiteral("confermato")},
                                             {QStringLiteral("S"), QStringLiteral("sospeso")},
                                             {QStringLiteral("A"), QStringLiteral("aperto")}},
                                   .ordini = {1, 2, 3, 4, 5}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCPRECLI::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(3)};
    for (ui::GridColumn &x : Colonne_conto(2, "CLIENTI", "cliente", 282))
        c.push_back(x);
    // The state column gets an explicit seek key here, with the typed letter put through UPPER,
    // instead of relying on the helper's default.
    Aggiungi_stato(c, "04+UPPER(\"\u00B0\")");
    c.push_back(Colonna_maiuscola("SIGLA", "sigla", 40));
    Aggiungi_commessa(c);
    Aggiungi_agente(c, true);
    Aggiungi_totali(c);
    c.push_back(Colonna_picture_lista("NUMORD", "n\u00B0 ordine", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATORD", "data ordine", 100));
    c.push_back(Colonna_lista("NOTE", "note", 350));
    c.push_back(Colonna_lista("CORTESE", "alla cortese attenzione di", 250));
    c.push_back(Colonna_lista("VSRIF", "vs riferimento", 300));
    return c;
}

std::vector<ui::GridBand> TFM_LISTADOCPRECLI::Bande_dettaglio() const
{
    // The two bands without a title still have to be present, because they hold positions 2 and 3.
    // Without them the discounts, which ask for 4 and 5, would move under other headings.
    return {{QStringLiteral("codice"), true},
            {QStringLiteral("dettaglio")},
            {QString()},
            {QString()},
            {QStringLiteral("% sconti")},
            {QStringLiteral("%")},
            {QStringLiteral("lotto")},
            {QStringLiteral("note")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCPRECLI::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_quantita("QTA", "qt\u00E0", 2));
    Aggiungi_prezzo_importo(c, 3);
    Aggiungi_sconti(c, 4, 5);
    // The caption "numero" makes sense through its band: position 6 is "lotto", so the two
    // together read as the lot number.
    c.push_back(Colonna_dettaglio("NLOTTO", "numero", 100, 6));
    return c;
}

QVariant TFM_LISTADOCPRECLI::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    // The amount is intercepted here; any other field goes to the base unchanged.
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, false, true);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_preventivi_clienti(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCPRECLI, p);
}

} // namespace vorn
