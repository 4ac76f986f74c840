/*
 * Lists vehicles with the supplier's name beside them and paints deactivated ones in their own
 * colour, both in the main grid and in the search result grid. The supplier table is either the
 * caller's or one owned by the form, and it is opened when the supplier column is visible. If it
 * cannot be opened, the column is hidden again. The main list finds deactivated rows through its
 * ATTIVO column, while for the search result the record numbers are collected as its values are
 * read. A chosen vehicle passes a check unless the caller has turned checks off.
 */
#include "lists/u_listamezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <set>

namespace vorn {

TFM_LISTAMEZZI *FM_LISTAMEZZI = nullptr;

const QString TFM_LISTAMEZZI::Testo_stato_mezzi =
    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata");

namespace {
const QColor kDisattivato(255, 225, 225);
const QString kFornitore = QStringLiteral("DBG_LISRAG_SOC");
} // namespace

// Holds the form's own tables and the painting marks. Const methods can add to the set because
// they reach it through the pointer s.
struct TFM_LISTAMEZZI::Stato
{
    Tabella fornitor{QStringLiteral("FORNITOR")};
    Tabella tabm2{QStringLiteral("TABM2")};
    std::set<uint32_t> disattivi_sql; // deactivated records of the SQL result
};

TFM_LISTAMEZZI::TFM_LISTAMEZZI(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTAMEZZI"), QStringLiteral(" Mezzi"), QStringLiteral("_DBMEZ.INI"),
                         QString(), Testo_stato_mezzi}),
      s(new Stato)
{
    TB_BARRE->hide();
    resize(800, 600);
    Comandi_con_scelta_colonne = true;
    Stato_risultato(*this, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    // Both grids use the same rule, and the lambda captures its grid because Disattivato reads the
    // state differently for each.
    for (ui::DataGrid *g : {DBG_LIS, DBG_SQL})
        g->setItemDelegate(new Delegato_righe(
            g, [this, g](const QModelIndex &i) { return Disattivato(g, i); }, kDisattivato));
}

TFM_LISTAMEZZI::~TFM_LISTAMEZZI()
{
    s->fornitor.Close();
    s->tabm2.Close();
}

std::vector<ui::GridColumn> TFM_LISTAMEZZI::Colonne() const
{
    const QString quantita = QStringLiteral("@ZE 999.999.999,999");
    const QString prezzo = QStringLiteral("@ZE 999.999.999.999,99");
    const QString sconto = QStringLiteral("@ZE 99,99");
    const QString numero = QStringLiteral("@ZE 9999");
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista("MARCA", "Marca", 100));
    c.push_back(Colonna_lista("CODICE", "Codice", 175, 1, "01+UPPER(\"°\")"));
    c.push_back(Colonna_lista("DESC", "Descrizione", 280, 1, "02+UPPER(\"°\")"));
    // Code and description cannot be hidden, so a row can still be recognised whatever columns the
    // user picks.
    c[1].canHide = c[2].canHide = false;
    c.push_back(Colonna_picture(Colonna_lista("GIACENZA", "Giacenza", 60, 3), quantita, 3, true));
    c.push_back(Colonna_picture(Colonna_lista("PREZZOLOR", "Prezzo Ivato", 90), prezzo, 2, false));
    c.push_back(Colonna_picture(Colonna_lista("PREZZO", "Prezzo", 90), prezzo, 2, false));
    c.push_back(Colonna_picture(Colonna_lista("IMPEGNATO", "Impegnato", 60, 3), quantita, 3, true));
    c.push_back(Colonna_picture(Colonna_lista("ORDINATO", "Ordinato", 60, 3), quantita, 3, true));
    c.push_back(Colonna_picture(Colonna_lista("MMCC_FORAB", "MMCC", 40), numero, 0, false));
    c.push_back(Colonna_picture(Colonna_lista("SSSS_FORAB", "SSSS", 40), numero, 0, false));
    c.push_back(Colonna_lista("RAG_SOC", "Fornitore", 150));
    c.back().sourceTable = QStringLiteral("FORNITOR");
    // Hides the last three columns added so far: MMCC_FORAB, SSSS_FORAB and RAG_SOC. The indexes
    // count from the end, so this has to stay directly after the supplier column and before the
    // discounts.
    c[c.size() - 3].visible = c[c.size() - 2].visible = c.back().visible = false;
    c.push_back(Colonna_picture(Colonna_lista("SCONTO_1", "% Sconto 1", 65, 4), sconto, 2, true));
    c.push_back(Colonna_picture(Colonna_lista("SCONTO_2", "% Sconto 2", 65, 4), sconto, 2, true));
    c.push_back(Colonna_lista("MODELLO", "Modello", 100));
    c.push_back(Colonna_lista("COLORE", "Colore", 100));
    c.push_back(Colonna_picture(Colonna_lista("ANNO", "Anno", 40), numero, 0, false));
    c.push_back(Colonna_picture(Colonna_lista("CILINDRATA", "Cilindrata", 52), numero, 0, false));
    ui::GridColumn attivo = Colonna_lista("ATTIVO", "Attivo", 40);
    attivo.visible = false;
    // The field works the other way round from its caption: 1 means deactivated and is shown as
    // "No", while 0 or an empty value is shown as "Si".
    attivo.getText = [](const QVariant &v) { return v.toInt() == 1 ? QStringLiteral("No") : QStringLiteral("Si"); };
    c.push_back(attivo);
    return c;
}

bool TFM_LISTAMEZZI::Fornitore_visibile() const
{
    const int c = DBG_LIS->columnByName(kFornitore);
    return c >= 0 && DBG_LIS->columnVisible(c);
}

// An open table, such as the caller's, is used as it is. Otherwise the form's own FORNITOR is
// opened, and tabm2 serves just for that call and is closed at once. After a failure the pointer
// still refers to the form's closed table, for which Nome_fornitore gives an empty name.
bool TFM_LISTAMEZZI::Apri_fornitori()
{
    if (Tabella_fornitori && Tabella_fornitori->IsOpen())
        return true;
    const bool ok = Apri_archivi(false, {&s->fornitor}, {}, s->tabm2, true);
    if (!ok)
        s->fornitor.Close();
    s->tabm2.Close();
    Tabella_fornitori = &s->fornitor;
    return ok;
}

void TFM_LISTAMEZZI::Mostra_form()
{
    if (!Tabella_fornitori && Fornitore_visibile() && !Apri_fornitori())
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(kFornitore), false);
    // With the column hidden the table is not opened, but the pointer is set, so later code finds
    // a closed table and not null.
    if (!Tabella_fornitori)
        Tabella_fornitori = &s->fornitor;
}

void TFM_LISTAMEZZI::Dopo_scelta_colonne()
{
    // The user may have just made the supplier column visible, so the table is opened now if it
    // was not needed before.
    if (Fornitore_visibile() && !Apri_fornitori())
        DBG_LIS->setColumnVisible(DBG_LIS->columnByName(kFornitore), false);
}

void TFM_LISTAMEZZI::Chiudi_form()
{
    s->tabm2.Close();
    s->fornitor.Close();
}

QString TFM_LISTAMEZZI::Nome_fornitore(int mmcc, int ssss) const
{
    Tabella *f = Tabella_fornitori;
    // Both parts of the supplier's code must be positive: 12 with 0 means no supplier, and no
    // search is made.
    if (!f || !f->IsOpen() || !Fornitore_visibile() || mmcc <= 0 || ssss <= 0)
        return {};
    try {
        f->Refresh();
        f->SetOrder(1);
        // The key joins the two parts, each formatted to 4 places. The record's own MMCC and SSSS
        // are compared as well, so a name is shown just for an exact match.
        if (f->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && f->GetInteger("MMCC") == mmcc &&
            f->GetInteger("SSSS") == ssss)
            return f->GetTrimString("RAG_SOC");
    } catch (const TableError &e) {
        // A text shown in the grid: empty; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return {};
}

QVariant TFM_LISTAMEZZI::Valore_cella(const QString &campo) const
{
    if (campo != QLatin1String("RAG_SOC"))
        return Lista_base::Valore_cella(campo);
    // The supplier's name is not a field of the vehicle, so it is found from the two code fields
    // of the current record.
    return Nome_fornitore(Valore_tabella(QStringLiteral("MMCC_FORAB")).toInt(),
                          Valore_tabella(QStringLiteral("SSSS_FORAB")).toInt());
}

QVariant TFM_LISTAMEZZI::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    // Each row passes here while the result grid is built: its deactivation
    // mark is kept for painting, the "Attivo" column shown or not.
    if (riga.columnIndex("ATTIVO") >= 0 && riga.getInteger("ATTIVO") == 1)
        s->disattivi_sql.insert(riga.recordNumber());
    // The name can be looked up only if the result carries both code fields; otherwise the base
    // class supplies the value.
    if (campo == QLatin1String("RAG_SOC") && riga.columnIndex("MMCC_FORAB") >= 0 && riga.columnIndex("SSSS_FORAB") >= 0)
        return Nome_fornitore(int(riga.getInteger("MMCC_FORAB")), int(riga.getInteger("SSSS_FORAB")));
    return Lista_base::Valore_risultato(campo, riga);
}

bool TFM_LISTAMEZZI::Disattivato(ui::DataGrid *griglia, const QModelIndex &indice) const
{
    const ui::GridModel *m = griglia->gridModel();
    if (!m || !indice.isValid())
        return false;
    const int c = m->columnIndex(QStringLiteral("DBG_LISATTIVO"));
    if (griglia == DBG_SQL) {
        // The advanced filter's result carries "Attivo" only when it is shown.
        const int a = DBG_LIS->columnByName(QStringLiteral("DBG_LISATTIVO"));
        // The exception is for results that do not come from the search: with the "Attivo" column
        // hidden or absent their rows keep the normal colour.
        if (!Risultato_da_ricerca() && (a < 0 || !DBG_LIS->columnVisible(a)))
            return false;
        return s->disattivi_sql.count(m->recNoAt(indice)) > 0;
    }
    // Reads the raw value, 1 for deactivated, and not the "No" that the cell displays. Hiding the
    // column does not matter, as it stays in the model.
    return c >= 0 && m->index(indice.row(), c).data(ui::ValueRole).toInt() == 1;
}

QColor TFM_LISTAMEZZI::Colore_riga(ui::DataGrid *griglia, int riga) const
{
    const ui::GridModel *m = griglia->gridModel();
    if (!m || !Disattivato(griglia, m->index(riga, 0)))
        return {};
    return kDisattivato;
}

bool TFM_LISTAMEZZI::Accetta_record()
{
    // With Senza_controlli set the check is not even called, and any record is accepted.
    return Senza_controlli || Mezzo_selezionabile(*Tabella_lista, false);
}

int Mostra_lista_mezzi(Tabella &mezzi, Parametri_lista_mezzi &p)
{
    Crea_lista(FM_LISTAMEZZI);
    // Both settings go in between creation and Esegui_lista, because opening the form already
    // looks at the supplier table.
    FM_LISTAMEZZI->Senza_controlli = p.senza_controlli;
    FM_LISTAMEZZI->Tabella_fornitori = p.fornitori;
    // The choice is kept in a local variable so that it can be returned after the form has been
    // freed.
    const int scelto = Esegui_lista(*FM_LISTAMEZZI, mezzi);
    ui::freeForm(FM_LISTAMEZZI);
    return scelto;
}

} // namespace vorn
