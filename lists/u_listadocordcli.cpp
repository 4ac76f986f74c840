#include "lists/u_listadocordcli.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"

namespace vorn {

TFM_LISTADOCORDCLI *FM_LISTADOCORDCLI = nullptr;

TFM_LISTADOCORDCLI::TFM_LISTADOCORDCLI(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCORDCLI"), QStringLiteral(" Ordini Clienti"),
                                    QStringLiteral("_DBORDCLI.INI"),
                                    QStringLiteral("Seleziona il codice o i codici multipli evidenziati ed esce"),
                                    QStringLiteral(" Selezionare il documento e premere INVIO")},
                                   true,
                                   {QStringLiteral("ORDMOVC"), QStringLiteral("ORDNOTC")}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCORDCLI::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(65), Colonna_data(3)};
    for (ui::GridColumn &x : Colonne_conto(2, "CLIENTI", "cliente", 282))
        c.push_back(x);
    c.push_back(Colonna_maiuscola("STATO", "stato", 35, 0, "", true));
    c.push_back(Colonna_lista("DESCSTATO", "descrizione stato", 120, 3));
    c.push_back(Colonna_maiuscola("SIGLA_ORD", "sigla", 40));
    c.push_back(Colonna_picture_lista("COMMESSA", "commessa", 70, "@ZE 9999999"));
    c.push_back(Colonna_lista("DESCCOM", "descrizione commessa", 150));
    c.back().sourceTable = QStringLiteral("DESCCOM");
    c.push_back(Colonna_picture_lista("CODAGE", "agente", 50, "@ZE 9999"));
    c.back().tag = 1;
    c.back().seekKey = QStringLiteral("05+STR(\u00B0,4)");
    c.push_back(Colonna_lista("NOMINATIVO", "ragione sociale agente", 200, 2, "05+UPPER(\"\u00B0\")"));
    c.back().sourceTable = QStringLiteral("AGENTI");
    c.push_back(Colonna_totale("TGEN", "totale generale", 100));
    c.push_back(Colonna_totale("TIMP", "totale imponibile", 110));
    c.push_back(Colonna_totale("TIVA", "totale IVA", 100));
    c.push_back(Colonna_picture_lista("OFFNUM", "n\u00B0 preventivo", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("OFFDAT", "data preventivo", 100));
    c.push_back(Colonna_picture_lista("NUMRFOR", "n\u00B0 ordine fornitore", 112, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATRFOR", "data ordine fornitore", 130));
    c.push_back(Colonna_lista("NOTE", "note", 350));
    return c;
}

QString TFM_LISTADOCORDCLI::Descrizione_stato(const QString &stato) const
{
    if (stato == QLatin1String("P"))
        return QStringLiteral("evaso parziale");
    if (stato == QLatin1String("E"))
        return QStringLiteral("evaso");
    if (stato == QLatin1String("I"))
        return QStringLiteral("inserito");
    return {};
}

QString TFM_LISTADOCORDCLI::Ordine_ricerca(int ordine) const
{
    return Ordine_comune(ordine, 1, 2, 3, 0, 5);
}

std::vector<ui::GridBand> TFM_LISTADOCORDCLI::Bande_dettaglio() const
{
    return {{QStringLiteral("codice"), true},  {QStringLiteral("dettaglio")},
            {QStringLiteral("quantit\u00E0")}, {QString()},
            {QStringLiteral("% sconti")},      {QStringLiteral("%")},
            {QStringLiteral("lotto")},         {QStringLiteral("note")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCORDCLI::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga();
    c.push_back(Colonna_dettaglio("QTAORD", "ordinata", 77, 2, QStringLiteral("@ZE 99.999.999,999"), 3));
    c.push_back(Colonna_dettaglio("QTACONS", "consegnata", 77, 2, QStringLiteral("@ZE 99.999.999,999"), 3));
    c.push_back(Colonna_dettaglio("PREZZO", "prezzo", 90, 3, QStringLiteral("@ZE 99.999.999,9999"), 4));
    c.push_back(Colonna_dettaglio("IMPORTO", "importo", 90, 3));
    c.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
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
    if (!note || numero <= 0 || dettaglio <= 0)
        return QString();
    try {
        const QDate data = righe.GetDate("DATA");
        note->SetOrder(1);
        const QString chiave =
            Numero_con_spazi(numero, 6) +
            (data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '))) +
            Numero_con_spazi(dettaglio, 4);
        if (!note->Seek(chiave) || note->GetInteger("NUMERO") != numero || note->GetDate("DATA") != data ||
            note->GetInteger("DETTAGLIO") != dettaglio)
            return QString();
        return note->GetMemo("NOTE")
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    } catch (const TableError &e) {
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
