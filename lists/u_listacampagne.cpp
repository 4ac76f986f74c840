/*
 * Runs the campaigns list over the caller's table and fills one column from a second table, the
 * customers. Table cells and search result rows both end in Nome_cliente, which reads the caller's
 * customers table when it is open and the list's own otherwise. The own table is opened while the
 * customer column is visible, either on show or after a choice of columns, and the column is
 * hidden when the opening fails. The opening function creates the form, sets its public fields,
 * runs it and frees it, in that order.
 */
#include "lists/u_listacampagne.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste_documenti.h"
#include "lists/colonne_liste.h"
#include "lists/conto_lista.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QDir>
#include <QKeyEvent>

namespace vorn {

TFM_LISTACAMPAGNE *FM_LISTACAMPAGNE = nullptr;

namespace {

// Visibility is looked up by this grid name; a lookup that finds no column counts as hidden, and
// then no customer name is read.
const QString kColonnaCliente = QStringLiteral("DBG_LISRAG_SOC");

} // namespace

struct TFM_LISTACAMPAGNE::Stato
{
    Tabella clienti{QStringLiteral("CLIENTI")};
};

TFM_LISTACAMPAGNE::TFM_LISTACAMPAGNE(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTACAMPAGNE"), QStringLiteral(" Campagne"),
                         QStringLiteral("_DBCAMPAGNE.INI"), QStringLiteral("Seleziona la campagna ed esce"),
                         QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")}),
      s(std::make_unique<Stato>())
{
    Colora_riga_corrente();
    Stato_risultato(*this, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
}

TFM_LISTACAMPAGNE::~TFM_LISTACAMPAGNE()
{
    s->clienti.Close();
}

std::vector<ui::GridColumn> TFM_LISTACAMPAGNE::Colonne() const
{
    std::vector<ui::GridColumn> c;
    ui::GridColumn numero = Colonna_lista("NUMERO", "numero", 70, 1, "01+STR(°,6)");
    numero.alignment = Qt::AlignRight | Qt::AlignVCenter;
    numero.canHide = false;
    c.push_back(numero);
    for (const char *d : {"DATAINI", "DATAFIN"}) {
        // The fifth character tells the two dates apart: DATAINI has 'I' there and gets "data
        // inizio", DATAFIN has 'F' and gets "data fine".
        c.push_back(Colonna_lista(d, d[4] == 'I' ? "data inizio" : "data fine", 100));
        c.back().alignment = Qt::AlignCenter;
    }
    const QString codice = QStringLiteral("@ZE 9999");
    c.push_back(Colonna_picture(Colonna_lista("MMCC", "", 50, 1, "02+STR(°,4)"), codice, 0, false));
    c.push_back(
        Colonna_picture(Colonna_lista("SSSS", "", 50, 1, "02+STR([DBG_LISMMCC],4)+STR(°,4)"), codice, 0, false));
    ui::GridColumn cliente = Colonna_lista("RAG_SOC", "cliente", 300, 2, "02+UPPER(\"°\")");
    // This mark is what Prepara_ricerca tests to add the join; without it a search on the column
    // would stay on the campaigns alone.
    cliente.sourceTable = QStringLiteral("CLIENTI");
    c.push_back(cliente);
    for (const char *n : {"NOTE1", "NOTE2", "NOTE3"})
        c.push_back(Colonna_lista(n, "note", 400));
    return c;
}

bool TFM_LISTACAMPAGNE::Colonna_cliente_visibile() const
{
    const int c = DBG_LIS->columnByName(kColonnaCliente);
    return c >= 0 && DBG_LIS->columnVisible(c);
}

bool TFM_LISTACAMPAGNE::Prepara_clienti()
{
    // Either open table is enough, so a caller's open table keeps the list from opening a second
    // one.
    if ((Clienti && Clienti->IsOpen()) || s->clienti.IsOpen())
        return true;
    Tabella tabm2(QStringLiteral("TABM2"));
    const bool ok = Apri_archivi(false, {&s->clienti}, {}, tabm2, true);
    // A failed opening must leave the table closed, because IsOpen is the test by which
    // Nome_cliente picks its source.
    if (!ok)
        s->clienti.Close();
    return ok;
}

void TFM_LISTACAMPAGNE::Mostra_form()
{
    if (Colonna_cliente_visibile() && !Prepara_clienti())
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(kColonnaCliente), false);
}

void TFM_LISTACAMPAGNE::Dopo_scelta_colonne()
{
    // The user may have just shown the customer column, so the check made on show is repeated
    // here.
    if (Colonna_cliente_visibile() && !Prepara_clienti())
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(kColonnaCliente), false);
}

void TFM_LISTACAMPAGNE::Chiudi_form()
{
    // The caller's table stays as it was; the list closes just its own.
    s->clienti.Close();
}

QString TFM_LISTACAMPAGNE::Nome_cliente(int mmcc, int ssss) const
{
    Tabella *t = Clienti && Clienti->IsOpen() ? Clienti : s->clienti.IsOpen() ? &s->clienti : nullptr;
    // With no open table or a hidden column the name is empty and no customer is looked up.
    if (!t || !Colonna_cliente_visibile())
        return {};
    return Testo_conto_lista(*t, mmcc, ssss, [](const Tabella &c) {
        return c.GetTrimString("RAG_SOC").trimmed() + u' ' + Prima_riga_aggiuntiva(c) + c.GetTrimString("DE_AGG2");
    });
}

QVariant TFM_LISTACAMPAGNE::Valore_cella(const QString &campo) const
{
    if (campo != QLatin1String("RAG_SOC"))
        return Lista_base::Valore_cella(campo);
    return Nome_cliente(Valore_tabella(QStringLiteral("MMCC")).toInt(), Valore_tabella(QStringLiteral("SSSS")).toInt());
}

QVariant TFM_LISTACAMPAGNE::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    if (campo != QLatin1String("RAG_SOC"))
        return Lista_base::Valore_risultato(campo, riga);
    // The codes come from the result row, since the campaigns table need not stand on that record.
    return Nome_cliente(int(riga.getInteger("MMCC")), int(riga.getInteger("SSSS")));
}

void TFM_LISTACAMPAGNE::Prepara_ricerca(const ui::GridColumn &c, Ricerca &r) const
{
    // The base runs first, so the customer values assigned below are the ones that stand.
    Lista_base::Prepara_ricerca(c, r);
    if (c.sourceTable != QLatin1String("CLIENTI"))
        return;
    // The customers joined under their own name, so an opener's condition
    // may name CLIENTI fields; the name as shown, sorted by RAG_SOC.
    const QString cartella = Cerca_cartella_file(QStringLiteral("CLIENTI.DBF"));
    // The outer join itself keeps campaigns whose code matches no customer; A is the campaigns
    // table.
    r.unione = QStringLiteral("LEFT OUTER JOIN [") + QDir(cartella).filePath(QStringLiteral("CLIENTI.DBF")) +
               QStringLiteral("] CLIENTI ON (A.MMCC=CLIENTI.MMCC) AND (A.SSSS=CLIENTI.SSSS) ");
    r.colonna = QStringLiteral("CLIENTI.RAG_SOC");
    r.espressione = QStringLiteral("TRIM(CLIENTI.RAG_SOC)||' '||TRIM(CLIENTI.DE_AGG1)||' '||CLIENTI.DE_AGG2");
    r.ordine = QStringLiteral("ORDER BY UPPER(CLIENTI.RAG_SOC)");
}

bool TFM_LISTACAMPAGNE::Tasto_form(ui::DataGrid *griglia, QKeyEvent *e)
{
    if (Ricerca_abilitata || griglia != DBG_LIS)
        return false;
    // Without search only Enter, Esc and the moves work.
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
        return true;
    const QString t = e->text();
    // Typed letters, digits and spaces are swallowed: "a" gives true. Enter, Esc and the arrows
    // give false and go on, as do combinations with Alt.
    return !t.isEmpty() && (t.at(0).isLetterOrNumber() || t.at(0) == u' ') &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

int Mostra_lista_campagne(Parametri_lista_documenti &p)
{
    if (!p.testate)
        return 0;
    Crea_lista(FM_LISTACAMPAGNE);
    // These fields must be set before Esegui_lista: the constructor doesn't receive them, and a
    // new form starts with search enabled and no customers table.
    FM_LISTACAMPAGNE->Clienti = p.clienti;
    FM_LISTACAMPAGNE->Ricerca_abilitata = p.ricerca;
    FM_LISTACAMPAGNE->Filtro_seek = p.condizione_xbase;
    FM_LISTACAMPAGNE->Filtro_sql = p.condizione_sql;
    p.testate->Go(p.record_iniziale);
    const int scelto = Esegui_lista(*FM_LISTACAMPAGNE, *p.testate);
    // The chosen record is already in a local variable, so the form can go before the return.
    ui::freeForm(FM_LISTACAMPAGNE);
    return scelto;
}

} // namespace vorn
