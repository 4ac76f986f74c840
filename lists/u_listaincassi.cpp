/*
 * Sets up the document list of collection movements on top of Lista_documenti_base. Its columns
 * first describe the operation, then the document, the causal, the customer and the document's
 * total. The description of the payment kind is looked up in TAB_TPA from the code held in the
 * row, and other cell texts come from the base class. Sort clauses for the search are written here
 * for four orders.
 */
#include "lists/u_listaincassi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"

namespace vorn {

TFM_LISTAINCASSI *FM_LISTAINCASSI = nullptr;

TFM_LISTAINCASSI::TFM_LISTAINCASSI(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTAINCASSI"), QStringLiteral(" Movimenti di Incasso"),
                                    QStringLiteral("_DBINCASSI.INI"), QStringLiteral("Seleziona il movimento ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
    Avviso_ricerca = false;
    // The search result is painted like the list.
    Aspetto_lista(DBG_SQL, true);
}

std::vector<ui::GridColumn> TFM_LISTAINCASSI::Colonne() const
{
    // The operation's number and date can be hidden; the document's cannot.
    ui::GridColumn operazione = Colonna_lista("NUMOPE", "numero", 70, 1, "04+STR(\u00B0,6)");
    // The number is built as a plain text column, so its right alignment has to be set by hand.
    operazione.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ui::GridColumn registrazione = Colonna_data_lista("DATAREG", "data", 100);
    registrazione.tag = 1;
    // The "03+" and "04+" seek keys of these two columns agree with orders 3 and 4 of
    // Ordine_ricerca, which sort by DATAREG and NUMOPE.
    registrazione.seekKey = QStringLiteral("03+DTOS(CTOD(\"\u00B0\"))");
    ui::GridColumn tipo = Colonna_lista("DESCINC", "desscrizione", 150);
    tipo.sourceTable = QStringLiteral("TAB_TPA");
    ui::GridColumn numero = Colonna_numero(120);
    numero.caption = QStringLiteral("numero documento");
    ui::GridColumn data = Colonna_data(0, 100);
    data.caption = QStringLiteral("data documento");
    std::vector<ui::GridColumn> c{operazione,
                                  registrazione,
                                  Colonna_picture_lista("NUMREG", "n. registrazione", 96, "@ZE 999999"),
                                  Colonna_totale("INCASSO", "incasso", 90),
                                  Colonna_lista("DESCMOV", "descrizione incasso", 250),
                                  Colonna_lista("TIPOINC", "tipo", 40),
                                  tipo,
                                  Colonna_totale("TREG", "totale operazione", 110),
                                  numero,
                                  data,
                                  Colonna_picture_lista("CODCAUSA", "cs.", 40, "@ZE 999"),
                                  Colonna_lista("DCAUSALE", "descrizione causale", 200)};
    // The last column is still DCAUSALE here. This must come before the customer columns are
    // appended, or CAUSAMAG would become the source of another column.
    c.back().sourceTable = QStringLiteral("CAUSAMAG");
    for (ui::GridColumn &x : Colonne_conto(2, "CLIENTI", "cliente", 300))
        c.push_back(x);
    c.push_back(Colonna_totale("TGEN", "totale documento", 110));
    return c;
}

QVariant TFM_LISTAINCASSI::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    // DESCINC is the one text computed here; the causal's and the customer's are left to the base
    // class.
    if (campo != QLatin1String("DESCINC"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    Tabella *t = Tabella_lookup(QStringLiteral("TAB_TPA"));
    const QString tipo = riga(QStringLiteral("TIPOINC")).toString().trimmed();
    // An empty payment kind is not searched for, nor is a hidden column, so the table is not
    // touched for a text that would not be seen.
    if (Conversioni_sospese() || !t || !Colonna_visibile(QStringLiteral("DBG_LISDESCINC")) || tipo.isEmpty())
        return QString();
    try {
        t->Refresh();
        // The order is set again before each search, so the lookup does not depend on the order in
        // use when the cell is asked for.
        t->SetOrder(1);
        // The code is padded to two characters for the search, so "A" is sought as "A ". The
        // record found must also carry that same code, otherwise the cell stays empty and does not
        // show another kind's description.
        if (t->Seek(tipo.leftJustified(2, QLatin1Char(' '))) && t->GetTrimString("CODICE").toUpper() == tipo)
            return t->GetTrimString("DESC");
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return QString();
}

QString TFM_LISTAINCASSI::Ordine_ricerca(int ordine) const
{
    switch (ordine) {
    case 1:
        return QStringLiteral("ORDER BY A.NUMERO,A.DATA,A.CODCAUSA ");
    case 2:
        return QStringLiteral("ORDER BY A.MMCC,A.SSSS,A.NUMOPE ");
    case 3:
        return QStringLiteral("ORDER BY A.DATAREG,A.NUMOPE ");
    case 4:
        return QStringLiteral("ORDER BY A.NUMOPE ");
    // Other orders get an empty clause; there is no fallback to a common order here.
    default:
        return {};
    }
}

int Mostra_lista_incassi(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTAINCASSI, p);
}

} // namespace vorn
