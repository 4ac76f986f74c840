/*
 * Supplies the columns, the composed name and the search rules that turn the general list into a
 * list of customers or suppliers, according to one flag fixed at construction. The base asks for
 * the columns when a table is set, for cell values while either grid is drawn, and for the search
 * pieces when the user looks for a text. Live rows and result rows build the name through the same
 * function, so both grids show it alike when the continuation fields are at hand.
 */
#include "lists/lista_anagrafica.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lists/colonne_liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/grid.h"

#include <QHeaderView>

namespace vorn {

// m_clienti is set only after the base constructor returns, so that constructor must not ask for
// the columns, which depend on it. They are first requested by Imposta_tabella.
Lista_anagrafica::Lista_anagrafica(QWidget *owner, const Definizione &d, bool clienti)
    : Lista_base(owner, d), m_clienti(clienti)
{
    // Calibri: 15 pixels in the cells, 13 in the headings.
    QFont celle(QStringLiteral("Calibri"));
    celle.setPixelSize(15);
    // Copied from the cell font so that the headings keep the family and differ in size alone.
    QFont intestazioni = celle;
    intestazioni.setPixelSize(13);
    for (ui::DataGrid *g : {DBG_LIS, DBG_SQL}) {
        g->setFont(celle);
        g->header()->setFont(intestazioni);
    }
}

// The two digits that open a search key are an index order: Esegui compares them with IndexOrd()
// to place the focus. With the table in order 2, the key "02+..." puts it on the name. Where two
// columns share an order, as MMCC and SSSS do with 01, the one further left on screen wins.
std::vector<ui::GridColumn> Lista_anagrafica::Colonne() const
{
    const QString codice = QStringLiteral("@ZE 9999");
    std::vector<ui::GridColumn> c;
    ui::GridColumn nome = Colonna_lista("RAG_SOC", "ragione sociale", 300, 1, "02+UPPER(\"°\")");
    nome.canHide = false;
    nome.upperCase = true;
    c.push_back(nome);
    c.push_back(Colonna_picture(Colonna_lista("MMCC", "MMCC", 50, 1, "01+STR(°,4)"), codice, 0, false));
    c.push_back(
        Colonna_picture(Colonna_lista("SSSS", "SSSS", 50, 1, "01+STR([DBG_LISMMCC],4)+STR(°,4)"), codice, 0, false));
    c.push_back(Colonna_lista("COD_PARTIV", "partita iva", 120, 1, "03+UPPER(\"°\")"));
    // 180, not 140: a tax code of capitals needs about 175 px in the list's font.
    c.push_back(Colonna_lista("COD_FISCAL", "codice fiscale", 180, 1, "03+UPPER(\"°\")"));
    // c[3] is COD_PARTIV by position (0 name, 1 MMCC, 2 SSSS), so a column inserted before it
    // would shift this setting to another one.
    c.back().upperCase = c[3].upperCase = true;
    c.push_back(Colonna_lista("LOCALITA", "località", 250));
    c.push_back(Colonna_lista("INDIRIZZO", "indirizzo", 250));
    if (m_clienti) {
        c.push_back(Colonna_lista("RESPONSABI", "responsabile", 200));
        c.push_back(Colonna_lista("TELUFF", "telefono ufficio", 150));
        c.push_back(Colonna_lista("CELLULARE", "cellulare", 150));
        c.push_back(Colonna_lista("TELEFAX", "fax", 150));
        c.push_back(Colonna_lista("TELEFONO", "telefono casa", 150));
        c.push_back(Colonna_lista("EMAIL", "email", 250));
        c.push_back(Colonna_picture(Colonna_lista("LISTINO", "listino", 60), QStringLiteral("@ZE 99"), 0, false));
        c.push_back(Colonna_lista("NOTE1", "note 1", 500));
        c.push_back(Colonna_lista("NOTE2", "note 2", 500));
        // Customers' notes live in a side table. The source name makes the search write
        // CLINOTE.NOTE1 instead of A.NOTE1, and keeps these columns out of the choice of the first
        // focus. Suppliers' notes carry no source and count as fields of the list's own table.
        c[c.size() - 1].sourceTable = c[c.size() - 2].sourceTable = QStringLiteral("CLINOTE");
    } else {
        c.push_back(Colonna_lista("TELEFONO", "telefono", 150));
        c.push_back(Colonna_lista("CELLULARE", "cellulare", 150));
        c.push_back(Colonna_lista("TELEFAX", "fax", 150));
        c.push_back(Colonna_lista("EMAIL", "email", 250));
        c.push_back(Colonna_lista("RESPONSABI", "responsabile", 250));
        c.push_back(Colonna_lista("TELRES", "telefono responsabile", 200));
        c.push_back(Colonna_lista("RAP_NOM", "rappresentante", 250));
        c.push_back(Colonna_lista("RAP_TEL", "telefono rappresentante", 250));
        c.push_back(Colonna_lista("RAP_EMA", "email rappresentante", 250));
        c.push_back(Colonna_lista("NOTE1", "note 1", 500));
        c.push_back(Colonna_lista("NOTE2", "note 2", 500));
    }
    // Done after both branches, so that it covers the columns of either kind.
    for (ui::GridColumn &x : c)
        x.headerAlignment = Qt::AlignCenter;
    return c;
}

// For a customer, "ROSSI", "" and "FILIALE" give "ROSSI FILIALE": an empty first continuation adds
// no second blank. For a supplier de_agg2 is ignored. Three empty parts give an empty string,
// since the trailing blank is removed at the end.
QString Lista_anagrafica::Nome_esteso(const QString &rag_soc, const QString &de_agg1, const QString &de_agg2) const
{
    QString nome = rag_soc.trimmed() + QLatin1Char(' ');
    const QString agg1 = de_agg1.trimmed();
    if (m_clienti) {
        if (!agg1.isEmpty())
            nome += agg1 + QLatin1Char(' ');
        nome += de_agg2.trimmed();
    } else {
        nome += agg1;
    }
    while (nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    return nome;
}

// The parts are read with Valore_tabella, which goes straight to the table; asking Valore_cella
// for RAG_SOC here would call this function again without end.
QVariant Lista_anagrafica::Valore_cella(const QString &campo) const
{
    if (campo != QLatin1String("RAG_SOC"))
        return Lista_base::Valore_cella(campo);
    return Nome_esteso(Valore_tabella(QStringLiteral("RAG_SOC")).toString(),
                       Valore_tabella(QStringLiteral("DE_AGG1")).toString(),
                       m_clienti ? Valore_tabella(QStringLiteral("DE_AGG2")).toString() : QString());
}

// The name can be composed only if the query carried the continuation fields. The text search on
// the name adds them through r.extra; a result without them shows the plain name.
QVariant Lista_anagrafica::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    if (campo != QLatin1String("RAG_SOC") || riga.columnIndex("DE_AGG1") < 0 ||
        (m_clienti && riga.columnIndex("DE_AGG2") < 0))
        return Lista_base::Valore_risultato(campo, riga);
    return Nome_esteso(riga.getString("RAG_SOC"), riga.getString("DE_AGG1"),
                       m_clienti ? riga.getString("DE_AGG2") : QString());
}

void Lista_anagrafica::Prepara_ricerca(const ui::GridColumn &colonna, Ricerca &r) const
{
    // The base goes first because it fills in the expression and the order, which the lines below
    // replace only in some cases.
    Lista_base::Prepara_ricerca(colonna, r);
    if (colonna.field == QLatin1String("RAG_SOC")) {
        // The name as shown, continuation lines included.
        r.extra = m_clienti ? QStringLiteral(",A.DE_AGG1,A.DE_AGG2 ") : QStringLiteral(",A.DE_AGG1 ");
        // Searching the joined text finds words that straddle two fields: "ROSSI SNC" matches a
        // name "ROSSI" continued by "SNC".
        r.espressione = QStringLiteral("TRIM(A.RAG_SOC)||' '||TRIM(A.DE_AGG1)");
        if (m_clienti)
            r.espressione += QStringLiteral("||' '||A.DE_AGG2");
    }
    // Results follow the order the table has at this moment, not the column searched: with order
    // 3, a search on the town still comes out by tax codes. Any other order keeps the base's
    // sorting on the searched column.
    switch (Tabella_lista->IndexOrd()) {
    case 1:
        r.ordine = QStringLiteral("ORDER BY A.MMCC,A.SSSS ");
        break;
    case 2:
        r.ordine = m_clienti ? QStringLiteral("ORDER BY UPPER(A.RAG_SOC),UPPER(A.DE_AGG1),UPPER(A.DE_AGG2) ")
                             : QStringLiteral("ORDER BY UPPER(A.RAG_SOC),UPPER(A.DE_AGG1) ");
        break;
    case 3:
        r.ordine = QStringLiteral("ORDER BY UPPER(A.COD_PARTIV),UPPER(A.COD_FISCAL) ");
        break;
    default:
        break;
    }
}

} // namespace vorn
