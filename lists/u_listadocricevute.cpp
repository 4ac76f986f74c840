/*
 * Defines the fiscal receipt list through its constructor and its columns alone; texts and
 * selection are left to the base class, with no override for calculated values.
 */
#include "lists/u_listadocricevute.h"

#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCRICEVUTE *FM_LISTADOCRICEVUTE = nullptr;

TFM_LISTADOCRICEVUTE::TFM_LISTADOCRICEVUTE(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCRICEVUTE"), QStringLiteral(" Ricevute Fiscali"),
                                    QStringLiteral("_DBRICEVUTE.INI"), QStringLiteral("Seleziona la ricevuta ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
    // The flag is inherited, so it is set in the body, once the base has been built, and affects
    // this window alone.
    Avviso_ricerca = false;
}

std::vector<ui::GridColumn> TFM_LISTADOCRICEVUTE::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(70), Colonna_lista("SEZIONALE", "sez.", 50), Colonna_data(2)};
    c.push_back(Colonna_picture_lista("CODCAUSA", "cs.", 40, "@ZE 999"));
    c.push_back(Colonna_lista("DCAUSALE", "descrizione causale", 200));
    // The causal's description is tied to CAUSAMAG, while its code in CODCAUSA is a column without
    // a source table set here.
    c.back().sourceTable = QStringLiteral("CAUSAMAG");
    // The account codes have no caption of their own: they show the field.
    for (ui::GridColumn &x : Colonne_conto(3, "CLIENTI", "cliente", 300, true))
        c.push_back(x);
    c.push_back(Colonna_maiuscola("SIGLA", "sigla", 50));
    // The totals get an explicit width of 120 in place of the helper's default.
    Aggiungi_totali(c, 120);
    c.push_back(Colonna_picture_lista("N_LAVOFFIC", "n\u00B0 scheda", 70, "@ZE 999999"));
    return c;
}

int Mostra_lista_ricevute(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCRICEVUTE, p);
}

} // namespace vorn
