/*
 * Sets up the supplier order list: the base class gets the order states and the single detail
 * table ORDMOVF, and asks the overrides for columns, bands and detail values. The detail columns
 * and bands form a pair tied together by band positions, so they have to be changed together. Only
 * the amount is calculated here; the other detail values, notes included, come from the base.
 */
#include "lists/u_listadocordfor.h"

#include "lib/archivi/archivi.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCORDFOR *FM_LISTADOCORDFOR = nullptr;

TFM_LISTADOCORDFOR::TFM_LISTADOCORDFOR(QWidget *owner)
    : Lista_documenti_base(owner, {.lista = Definizione_documenti("TFM_LISTADOCORDFOR",
                                                                  QStringLiteral(" Ordini Fornitori"), "_DBORDFOR.INI"),
                                   .tabelle_dettaglio = {QStringLiteral("ORDMOVF")},
                                   .stati = Stati_ordine(),
                                   .ordini = {1, 2, 3, 0, 0}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCORDFOR::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(3)};
    // The helper yields a group of columns read against FORNITOR; appending them here places them
    // between the date and the state.
    for (ui::GridColumn &x : Colonne_conto(2, "FORNITOR", "fornitore", 282))
        c.push_back(x);
    Aggiungi_stato(c);
    c.push_back(Colonna_maiuscola("SIGLA_ORD", "sigla", 40));
    c.push_back(Colonna_lista("NOTE", "note", 350));
    Aggiungi_totali(c);
    c.push_back(Colonna_lista("CORTESE", "alla cortese attenzione", 200));
    c.push_back(Colonna_lista("NSRIF", "ns riferimento / porto", 200));
    c.push_back(Colonna_lista("VSRIF", "vs riferimento / corriere", 200));
    c.push_back(Colonna_picture_lista("OFFNUM", "n\u00B0 preventivo", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("OFFDAT", "data preventivo", 100));
    Aggiungi_commessa(c);
    return c;
}

std::vector<ui::GridBand> TFM_LISTADOCORDFOR::Bande_dettaglio() const
{
    // Positions count from zero and are what the detail columns refer to: CONSEGNA gives 5 for
    // "consegna" and NOTE gives 6 for "note". Removing an earlier band would shift both under the
    // wrong heading.
    return {
        {QStringLiteral("codice"), true}, {QStringLiteral("dettaglio")}, {QStringLiteral("quantit\u00E0")}, {QString()},
        {QStringLiteral("% sconti")},     {QStringLiteral("consegna")},  {QStringLiteral("note")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCORDFOR::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_quantita("QTAORD", "ordinata", 2));
    c.push_back(Colonna_quantita("QTACONS", "consegnata", 2));
    Aggiungi_prezzo_importo(c, 3);
    // The index counts back from the end, so it finds the price only while the amount is the last
    // column. Adding a column between the previous call and this line would give the button to
    // another one.
    c[c.size() - 2].onButton = [] {}; // the price is a button column without an action
    // The -1 stands where a second band position could go; this list has no "%" band, and position
    // 5 belongs to the delivery date.
    Aggiungi_sconti(c, 4, -1);
    c.push_back(Colonna_dettaglio("CONSEGNA", "prevista per il", 100, 5));
    // This centres the delivery date just added, so it must stay ahead of the next push_back.
    c.back().alignment = Qt::AlignCenter;
    c.push_back(Colonna_dettaglio("NOTE", "descrizione", 350, 6));
    return c;
}

QVariant TFM_LISTADOCORDFOR::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    // IMPORTO is calculated from the current line, so the test comes before the base gets the
    // field name.
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, false, false);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_ordini_fornitori(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCORDFOR, p);
}

} // namespace vorn
