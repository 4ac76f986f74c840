/*
 * Sets up the document list of business trips on top of Lista_documenti_base. The base class asks
 * the overrides for the columns, the wording of a state and the text of a cell. The make-up
 * artist's and the hotel's names are not read from the trip row: Testo_colonna takes the code from
 * the row and searches the matching lookup table, while other fields go back to the base class.
 * Table errors met on the way either leave the cell blank or are also shown, depending on their
 * kind.
 */
#include "lists/u_listadoctrasfe.h"

#include "lib/anagrafiche/alberghi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"

#include <QHash>

namespace vorn {

TFM_LISTADOCTRASFE *FM_LISTADOCTRASFE = nullptr;

TFM_LISTADOCTRASFE::TFM_LISTADOCTRASFE(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCTRASFE"), QStringLiteral(" Trasferte"),
                                    QStringLiteral("_DBTRASFE.INI"), QStringLiteral("Seleziona la trasferta ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCTRASFE::Colonne() const
{
    // The customer columns are only copied, and not side by side: the third goes before the agent,
    // the first two after the hotel.
    const std::vector<ui::GridColumn> conto = Colonne_conto(7, "CLIENTI", "cliente", 300);
    ui::GridColumn inizio = Colonna_data_lista("DATAINI", "data iniziale", 100);
    inizio.tag = 1;
    inizio.seekKey = QStringLiteral("02+DTOS(CTOD(\"\u00B0\"))");
    ui::GridColumn agente = Colonna_picture_lista("CODAGE", "agente", 50, "@ZE 9999");
    agente.tag = 1;
    agente.seekKey = QStringLiteral("04+STR(\u00B0,4)");
    // NOMINATIVO is declared as coming from AGENTI, but Testo_colonna below does not handle it, so
    // its text is left to the base class.
    ui::GridColumn nome_agente = Colonna_lista("NOMINATIVO", "ragione sociale agente", 300, 2, "04+UPPER(\"\u00B0\")");
    nome_agente.sourceTable = QStringLiteral("AGENTI");
    // Artist and hotel names are both NOME of their tables: each column
    // has a field name of its own.
    ui::GridColumn truccatore = Colonna_lista("NOMETRU", "nome truccatore", 200, 2, "05+UPPER(\"\u00B0\")");
    truccatore.sourceTable = QStringLiteral("TRU_NOMI");
    ui::GridColumn albergo = Colonna_lista("NOMEALB", "descrizione albergo", 200);
    albergo.sourceTable = QStringLiteral("TRU_ALBE");
    ui::GridColumn tipo = Colonna_lista("TIPOTRA", "tipo trasferta", 100);
    // The letter is trimmed and upper-cased before the lookup, so " t" is shown as "treno". A
    // letter outside the table gives an empty text.
    tipo.getText = [](const QVariant &v) {
        static const QHash<QString, QString> k{
            {QStringLiteral("A"), QStringLiteral("auto")},          {QStringLiteral("B"), QStringLiteral("aereo")},
            {QStringLiteral("T"), QStringLiteral("treno")},         {QStringLiteral("N"), QStringLiteral("nave")},
            {QStringLiteral("M"), QStringLiteral("mezzo privato")}, {QStringLiteral("Z"), QStringLiteral("altro")}};
        return k.value(v.toString().trimmed().toUpper());
    };
    ui::GridColumn numero = Colonna_numero(70);
    // This font is given to the number column alone; its size is in pixels, so it does not scale
    // with the screen's DPI as a point size would.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    numero.font = arial;
    return {numero,
            inizio,
            Colonna_data_lista("DATAFIN", "data finale", 100),
            Colonna_lista("DESCSTATO", "descrizione stato", 180, 3),
            conto[2],
            agente,
            nome_agente,
            Colonna_lista("CODTRU", "truccatore", 80, 1, "05+UPPER(\"\u00B0\")"),
            truccatore,
            Colonna_lista("ALBERGO", "albergo", 80),
            albergo,
            conto[0],
            conto[1],
            tipo,
            Colonna_totale("IMPTRA", "conpenso netto", 100),
            Colonna_totale("IMPRIC", "totale nota spese", 110),
            Colonna_picture_lista("NORD", "n\u00B0 ordine", 80, "@ZE 999999"),
            Colonna_data_lista("DORD", "data ordine", 100),
            Colonna_picture_lista("NFAT", "n\u00B0 fattura", 100, "@ZE 999999"),
            Colonna_data_lista("DFAT", "data fattura", 100),
            Colonna_data(0, 100),
            Colonna_maiuscola("STATO", "stato", 40, 0, "", true)};
}

QString TFM_LISTADOCTRASFE::Descrizione_stato(const QString &stato) const
{
    // The letter is compared as it comes, without trimming or change of case, unlike the trip type
    // above. An unknown state gives an empty text.
    if (stato == QLatin1String("A"))
        return QStringLiteral("in fase di assegnazione");
    if (stato == QLatin1String("C"))
        return QStringLiteral("confermata");
    if (stato == QLatin1String("S"))
        return QStringLiteral("sospesa");
    if (stato == QLatin1String("X"))
        return QStringLiteral("annullata");
    return {};
}

QVariant TFM_LISTADOCTRASFE::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    // One flag picks the table, the code field and the search function below, so the two computed
    // names share the same checks and error handling.
    const bool truccatore = campo == QLatin1String("NOMETRU");
    if (!truccatore && campo != QLatin1String("NOMEALB"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    Tabella *t = Tabella_lookup(truccatore ? QStringLiteral("TRU_NOMI") : QStringLiteral("TRU_ALBE"));
    // The name stays empty while conversions are suspended, without a lookup table or when the
    // column is hidden, which spares a table search for a text that is not seen. The column is
    // checked by its grid name, for example DBG_LISNOMETRU for the field NOMETRU.
    if (Conversioni_sospese() || !t || !Colonna_visibile(QStringLiteral("DBG_LIS") + campo))
        return QString();
    QString nome, codice;
    try {
        // By code, without a list.
        const QString testo = riga(truccatore ? QStringLiteral("CODTRU") : QStringLiteral("ALBERGO")).toString();
        // The two searches hand back the name in different ways, one in cercato.descrizione and
        // the other in nome. Both must return more than 0 for it to be used; otherwise control
        // falls through to the empty text at the end.
        if (truccatore) {
            Codice_cercato cercato{.codice = testo, .tabella = t};
            if (Cerca_truccatore(cercato) > 0)
                return cercato.descrizione.trimmed();
        } else if (Trova_albergo(testo, nome, codice, 1, t, true) > 0) {
            return nome.trimmed();
        }
    } catch (const TableError &e) {
        // Locked, corrupt or unreadable tables just leave the cell blank, as a message for a cell
        // text could come up again for row after row. Other errors are shown, and the cell is
        // still empty.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return QString();
}

int Mostra_lista_trasferte(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCTRASFE, p);
}

} // namespace vorn
