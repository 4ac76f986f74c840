/*
 * Shows the transport documents with their lines and returns the choice through the shared
 * document list. The party of a document is not fixed: for each row the causal decides whether the
 * account is looked up among customers or suppliers, and the name column's seek asks the user
 * which of the two is meant. The detail side works by a key built from the selected document, the
 * columns and bands that lay the lines out, and one computed amount.
 */
#include "lists/u_listadocddt.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"

namespace vorn {

TFM_LISTADOCDDT *FM_LISTADOCDDT = nullptr;

// The states are paired letter by letter with their wording; a letter outside I, E and F falls
// under altro_stato. Designated initialisers have to keep the order in which the fields are
// declared.
TFM_LISTADOCDDT::TFM_LISTADOCDDT(QWidget *owner)
    : Lista_documenti_base(owner, {.lista = Definizione_documenti(
                                       "TFM_LISTADOCDDT", QStringLiteral(" Documenti di Trasporto"), "_DBDDT.INI"),
                                   .tabelle_dettaglio = {QStringLiteral("BOLMOV")},
                                   .stati = {{QStringLiteral("I"), QStringLiteral("inserito")},
                                             {QStringLiteral("E"), QStringLiteral("emesso")},
                                             {QStringLiteral("F"), QStringLiteral("fatturato")}},
                                   .altro_stato = QStringLiteral("da non fatturare"),
                                   .ordini = {1, 4, 5, 2, 0}})
{
    // Only the text search says " Selezione in corso"; headings in the grid's own colour.
    Avviso_ricerca = false;
    DBG_LIS->setHeaderColor(QColor());
}

std::vector<ui::GridColumn> TFM_LISTADOCDDT::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(5)};
    c.push_back(Colonna_picture_lista("CODCAUSA", "cs.", 40, "@ZE 999"));
    c.push_back(Colonna_lista("DCAUSALE", "descrizione causale", 150));
    c.back().sourceTable = QStringLiteral("CAUSAMAG");
    // The account codes have no caption of their own: they show the field.
    for (ui::GridColumn &x : Colonne_conto(4, "CLIENTI", "cliente", 250, true))
        c.push_back(x);
    Aggiungi_stato(c, "02+UPPER(\"\u00B0\")");
    c.push_back(Colonna_maiuscola("SIGLA", "sigla", 40));
    Aggiungi_commessa(c);
    Aggiungi_agente(c, false);
    Aggiungi_totali(c);
    c.push_back(Colonna_picture_lista("NUMFAT", "n\u00B0 fattura", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATAFAT", "data fattura", 90));
    return c;
}

// The name column is built with CLIENTI alone, but its rows may need either archive, so both are
// listed here.
QStringList TFM_LISTADOCDDT::Tabelle_colonna(const ui::GridColumn &c) const
{
    if (c.field == QLatin1String("RAG_SOC"))
        return {QStringLiteral("CLIENTI"), QStringLiteral("FORNITOR")};
    return Lista_documenti_base::Tabelle_colonna(c);
}

// The name's seek and search ask which archive to look in.
QString TFM_LISTADOCDDT::Tabella_nome(const ui::GridColumn &c) const
{
    if (c.field != QLatin1String("RAG_SOC"))
        return Lista_documenti_base::Tabella_nome(c);
    return Chiedi_clienti_fornitori();
}

QVariant TFM_LISTADOCDDT::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    if (campo != QLatin1String("RAG_SOC"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    // Returns before the causal and the account are read, so a hidden column or suspended
    // conversions cost no lookups.
    if (Conversioni_sospese() || !Colonna_visibile(QStringLiteral("DBG_LISRAG_SOC")))
        return QString();
    // The party's kind from the causal; without a readable causal a customer.
    QString tipo;
    // The fallback covers only a causal that cannot be read. One that is read but says neither "C"
    // nor "F" reaches the end and leaves the name empty.
    if (!Parte_causale(riga(QStringLiteral("CODCAUSA")).toInt(), tipo))
        tipo = QStringLiteral("C");
    const int mmcc = riga(QStringLiteral("MMCC")).toInt();
    const int ssss = riga(QStringLiteral("SSSS")).toInt();
    if (tipo == QLatin1String("C"))
        return Nome_cliente(QStringLiteral("CLIENTI"), mmcc, ssss);
    if (tipo == QLatin1String("F"))
        return Nome_cliente(QStringLiteral("FORNITOR"), mmcc, ssss);
    return QString();
}

// The position in this list is the band number used in Colonne_dettaglio: 1 is "dettaglio", 4 is
// "lotto". Inserting or removing a band shifts those numbers.
std::vector<ui::GridBand> TFM_LISTADOCDDT::Bande_dettaglio() const
{
    return {{QStringLiteral("codice"), true},
            {QStringLiteral("dettaglio")},
            {QStringLiteral("% sconti")},
            {QStringLiteral("%")},
            {QStringLiteral("lotto")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCDDT::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_quantita("QTA", "qt\u00E0", 1));
    Aggiungi_prezzo_importo(c, 1);
    // The discounts go to band 2, "% sconti", and band 3, "%".
    Aggiungi_sconti(c, 2, 3);
    c.push_back(Colonna_dettaglio("NLOTTO", "numero", 100, 4));
    c.push_back(Colonna_dettaglio("GARANZIA", "garanzia", 60, 4));
    // The warranty column starts hidden; both settings act on the last column added, so nothing
    // may be pushed between.
    c.back().visible = false;
    c.back().alignment = Qt::AlignCenter;
    return c;
}

// The causal's code, in three places, is added to the base key, so the lines are sought by
// document and causal together. The order and width of the parts must match the index of BOLMOV.
QString TFM_LISTADOCDDT::Chiave_dettaglio(const Campo_riga &doc) const
{
    return Lista_documenti_base::Chiave_dettaglio(doc) + Numero_con_spazi(doc(QStringLiteral("CODCAUSA")).toInt(), 3);
}

// The amount is computed from the current line. The first flag is false here, while the invoice
// and stock movement lists pass true, so the three calls are not interchangeable.
QVariant TFM_LISTADOCDDT::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, false, true);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_ddt(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCDDT, p);
}

} // namespace vorn
