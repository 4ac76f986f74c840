/*
 * Shows invoices and credit notes with their lines and returns the choice through the shared
 * document list. Most cells come from the base class; this class turns the user's number into a
 * code and puts the causal's description in lower case. For the detail it adds the causal to the
 * document's key, lays the lines out in six bands and computes their amount.
 */
#include "lists/u_listadocfatture.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCFATTURE *FM_LISTADOCFATTURE = nullptr;

TFM_LISTADOCFATTURE::TFM_LISTADOCFATTURE(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCFATTURE"), QStringLiteral(" Fatture e Note di Credito"),
                                    QStringLiteral("_DBFATTURE.INI"),
                                    QStringLiteral("Seleziona il codice o i codici multipli evidenziati ed esce"),
                                    QStringLiteral(" Selezionare il documento e premere INVIO")},
                                   true,
                                   {QStringLiteral("FATMOV")}})
{
    Avviso_ricerca = false; // only the text search says " Selezione in corso"
}

std::vector<ui::GridColumn> TFM_LISTADOCFATTURE::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65)};
    c.push_back(Colonna_lista("SEZIONALE", "sez.", 40));
    c.push_back(Colonna_data(3));
    c.push_back(Colonna_picture_lista("CODCAUSA", "cs.", 35, "@ZE 999"));
    // The description is read from CAUSAMAG and not from the invoice, hence the sourceTable on the
    // next line.
    c.push_back(Colonna_lista("DCAUSALE", "descrizione causale", 150));
    c.back().sourceTable = QStringLiteral("CAUSAMAG");
    for (ui::GridColumn &x : Colonne_conto(2, "CLIENTI", "cliente", 300, true))
        c.push_back(x);
    c.push_back(Colonna_lista("FILE_PA", "sigla xml", 130));
    c.push_back(Colonna_data_lista("DATAINV", "inviata il", 80));
    c.push_back(Colonna_maiuscola("SIGLA", "sigla", 40));
    Aggiungi_commessa(c);
    Aggiungi_agente(c, false);
    Aggiungi_totali(c, 120);
    c.push_back(Colonna_picture_lista("N_LAVOFFIC", "n\u00B0 scheda / tagliando", 130, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATARIFIVA", "data IVA", 90));
    c.push_back(Colonna_picture_lista("NCONTRA", "n\u00B0 contratto", 92, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DCONTRA", "data contratto", 90));
    c.push_back(Colonna_lista("N_REGISTRA", "utente", 120));
    return c;
}

// N_REGISTRA holds a user's index here, whereas the stock movement list uses a field of the same
// name as its document number; code for one must not be copied to the other.
QVariant TFM_LISTADOCFATTURE::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    if (campo == QLatin1String("N_REGISTRA")) {
        // The user's code from his index in the users list.
        QString codice;
        // An index of 0 or less skips the lookup and leaves the cell empty.
        if (const int n = riga(campo).toInt(); n > 0)
            Codice_utente_da_indice(n, codice);
        return codice.trimmed();
    }
    // The base class resolves the text first and only the result is lowered: "VENDITA" shows as
    // "vendita".
    const QVariant v = Lista_documenti_base::Testo_colonna(campo, riga);
    if (campo == QLatin1String("DCAUSALE"))
        return v.toString().toLower();
    return v;
}

QString TFM_LISTADOCFATTURE::Ordine_ricerca(int ordine) const
{
    return Ordine_comune(ordine, 1, 2, 3);
}

// Columns refer to these bands by position, from 0. The sixth, number 5, has no caption and
// carries the package and the warranty.
std::vector<ui::GridBand> TFM_LISTADOCFATTURE::Bande_dettaglio() const
{
    return {{QStringLiteral("codice"), true}, {QStringLiteral("dettaglio")},
            {QStringLiteral("% sconti")},     {QStringLiteral("%")},
            {QStringLiteral("lotto")},        {QString()}};
}

std::vector<ui::GridColumn> TFM_LISTADOCFATTURE::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_quantita("QTA", "qt\u00E0", 1));
    Aggiungi_prezzo_importo(c, 1);
    Aggiungi_sconti(c, 2, 3);
    c.push_back(Colonna_dettaglio("NLOTTO", "numero", 100, 4));
    c.push_back(Colonna_dettaglio("PACCO", "pacco", 70, 5, QStringLiteral("@ZE 99999"), 0, false));
    c.push_back(Colonna_dettaglio("GARANZIA", "garanzia", 60, 5));
    // Both settings apply to GARANZIA, the last column pushed. It starts hidden, while PACCO
    // before it is untouched.
    c.back().visible = false;
    c.back().alignment = Qt::AlignCenter;
    return c;
}

// Lines are sought by the base key followed by the causal in three places, so documents that
// differ only in causal keep their lines apart.
QString TFM_LISTADOCFATTURE::Chiave_dettaglio(const Campo_riga &doc) const
{
    return Lista_documenti_base::Chiave_dettaglio(doc) + Numero_con_spazi(doc(QStringLiteral("CODCAUSA")).toInt(), 3);
}

// Only the amount is computed here; the other line fields are left to the base class.
QVariant TFM_LISTADOCFATTURE::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, true, true);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_fatture(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCFATTURE, p);
}

} // namespace vorn
