/*
 * Configures the customer order list and fills its detail grid, where two values need special
 * handling: the amount, which is calculated, and the line note, which lives in a second table. The
 * base class receives the tables, states and columns, then asks Valore_dettaglio for detail values
 * by field name. The note lookup uses the current order line to build a key into ORDNOTC, so it
 * moves the position and the active order of that shared open table.
 */
#include "lists/u_listadocordcli.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"

namespace vorn {

TFM_LISTADOCORDCLI *FM_LISTADOCORDCLI = nullptr;

// The order of the detail tables matters: ORDMOVC holds the lines, and Valore_dettaglio fetches
// ORDNOTC by its index 1.
TFM_LISTADOCORDCLI::TFM_LISTADOCORDCLI(QWidget *owner)
    : Lista_documenti_base(owner, {.lista = Definizione_documenti("TFM_LISTADOCORDCLI",
                                                                  QStringLiteral(" Ordini Clienti"), "_DBORDCLI.INI"),
                                   .tabelle_dettaglio = {QStringLiteral("ORDMOVC"), QStringLiteral("ORDNOTC")},
                                   .stati = Stati_ordine(),
                                   .ordini = {1, 2, 3, 0, 5}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCORDCLI::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(3)};
    for (ui::GridColumn &x : Colonne_conto(2, "CLIENTI", "cliente", 282))
        c.push_back(x);
    Aggiungi_stato(c);
    c.push_back(Colonna_maiuscola("SIGLA_ORD", "sigla", 40));
    Aggiungi_commessa(c);
    Aggiungi_agente(c, true);
    Aggiungi_totali(c);
    c.push_back(Colonna_picture_lista("OFFNUM", "n\u00B0 preventivo", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("OFFDAT", "data preventivo", 100));
    c.push_back(Colonna_picture_lista("NUMRFOR", "n\u00B0 ordine fornitore", 112, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATRFOR", "data ordine fornitore", 130));
    c.push_back(Colonna_lista("NOTE", "note", 350));
    return c;
}

std::vector<ui::GridBand> TFM_LISTADOCORDCLI::Bande_dettaglio() const
{
    // Columns refer to these bands by position, counted from zero: QTAORD and QTACONS give 2 and
    // fall under "quantità", NLOTTO gives 6 for "lotto", NOTEDET gives 7 for "note". Inserting a
    // band means renumbering the columns after it.
    return {{QStringLiteral("codice"), true},  {QStringLiteral("dettaglio")},
            {QStringLiteral("quantit\u00E0")}, {QString()},
            {QStringLiteral("% sconti")},      {QStringLiteral("%")},
            {QStringLiteral("lotto")},         {QStringLiteral("note")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCORDCLI::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_quantita("QTAORD", "ordinata", 2));
    c.push_back(Colonna_quantita("QTACONS", "consegnata", 2));
    Aggiungi_prezzo_importo(c, 3);
    Aggiungi_sconti(c, 4, 5);
    c.push_back(Colonna_dettaglio("NLOTTO", "numero", 100, 6));
    c.push_back(Colonna_dettaglio("NOTEDET", "descrizione", 350, 7));
    return c;
}

QVariant TFM_LISTADOCORDCLI::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, false, true);
    if (campo != QLatin1String("NOTEDET"))
        return Lista_documenti_base::Valore_dettaglio(campo, righe);
    // The line's note from ORDNOTC, on one line.
    Tabella *note = Tabelle_dettaglio_aperte().size() > 1 ? Tabelle_dettaglio_aperte()[1] : nullptr;
    const int numero = righe.GetInteger("NUMERO");
    const int dettaglio = righe.GetInteger("DETTAGLIO");
    // Without an open note table, or with a line that has no positive order and line number, there
    // is no key to seek and the cell stays empty.
    if (!note || numero <= 0 || dettaglio <= 0)
        return QString();
    try {
        const QDate data = righe.GetDate("DATA");
        // The order must be selected before the seek, because the key below is composed for it.
        note->SetOrder(1);
        const QString chiave =
            Numero_con_spazi(numero, 6) +
            (data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '))) +
            Numero_con_spazi(dettaglio, 4);
        // The found record is compared field by field with the line, so a note of another order or
        // line is not shown. The fields are read only after a successful seek.
        if (!note->Seek(chiave) || note->GetInteger("NUMERO") != numero || note->GetDate("DATA") != data ||
            note->GetInteger("DETTAGLIO") != dettaglio)
            return QString();
        // Each CR and each LF becomes its own space, so a CR LF pair leaves two spaces.
        return note->GetMemo("NOTE")
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    } catch (const TableError &e) {
        // Locked, corrupt and I/O errors just leave the cell empty; other table errors are also
        // reported to the user.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return QString();
    }
}

int Mostra_lista_ordini_clienti(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCORDCLI, p);
}

} // namespace vorn
