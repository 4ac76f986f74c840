/*
 * Lists vehicle frames for a movement and lets one be taken only after a check against the
 * document's rules. Mostra_lista_telai_disponibili creates the form, passes the parameters through
 * Imposta_parametri, runs the list and frees it. The parameters fill the search filter and
 * m_regole, so they must be in place before the run. Accetta_record decides on a choice through
 * VerificaTelaio, which applies m_regole to the table's record. Both grids show the deposit
 * through Deposito, which adds the name to the number.
 */
#include "lists/u_listatelaidis.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QKeyEvent>
#include <QTimer>

namespace vorn {

TFM_LISTATELAIDIS *FM_LISTATELAIDIS = nullptr;

const QString TFM_LISTATELAIDIS::Testo_stato_telai =
    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona - [CTRL+S] Filtro su campi carattere");

namespace {

// Only the value 1 shows "Si"; 0, null and other numbers leave the cell blank.
QString Flag(const QVariant &v)
{
    return v.toInt() == 1 ? QStringLiteral("Si") : QString();
}
} // namespace

TFM_LISTATELAIDIS::TFM_LISTATELAIDIS(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTATELAIDIS"), QStringLiteral(" Telai Disponibili"),
                         QStringLiteral("_DBTELDISP.INI"), QString(), Testo_stato_telai})
{
    TB_BARRE->hide();
    resize(800, 600);
    Comandi_con_scelta_colonne = true;
    Stato_risultato(*this, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    if (QAction *a = Voce_menu(QStringLiteral("MENU_FILAUT")))
        a->setText(QStringLiteral("Automatico  (CTRL+S)"));
    DBG_LIS->installEventFilter(this);
}

// The two tables are held by pointer and not owned here, so the caller has to keep them alive
// until the list has finished.
void TFM_LISTATELAIDIS::Imposta_parametri(const Parametri_telai_disponibili &p)
{
    Tabella_iva = p.tab_iva;
    Tabella_depositi = p.tab_dep;
    Codice_mezzo = p.codice_mezzo;
    Filtro_sql = p.filtro_sql;
    Parametri_filtro_sql = p.parametri_sql;
    Filtro_sql_avanzato = true;
    m_regole.tab_iva = p.tab_iva;
    m_regole.segno = p.segno;
    m_regole.documento_margine = p.documento_margine;
    m_regole.lato_acquisto = p.lato_acquisto;
    m_regole.margine_ammesso = p.margine_ammesso;
    m_regole.iva_margine_vendita = p.iva_margine_vendita;
    m_regole.iva_margine_acquisto = p.iva_margine_acquisto;
}

std::vector<ui::GridColumn> TFM_LISTATELAIDIS::Colonne() const
{
    const QString prezzo = QStringLiteral("@ZE 999.999.999.999,99");
    const QString numero = QStringLiteral("@ZE 9999");
    auto flag = [](ui::GridColumn c) {
        c.getText = Flag;
        return c;
    };
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista("TELAIO", "Telaio", 180));
    c.push_back(Colonna_lista("TARGA", "Targa", 70));
    c.push_back(Colonna_lista("DESC", "Descrizione", 200));
    // The positions count on TELAIO and DESC being first and third at this point; a column
    // inserted before them would lock the wrong one in view.
    c[0].canHide = c[2].canHide = false;
    c.push_back(Colonna_lista("MARCA", "Marca", 90));
    c.push_back(flag(Colonna_lista("USATO", "Usato", 36)));
    c.push_back(flag(Colonna_lista("KMZERO", "Km Zero", 49)));
    c.push_back(flag(Colonna_lista("CESPO", "C/Espos.", 51)));
    c.push_back(flag(Colonna_lista("CVEND", "C/Vend.", 47)));
    c.push_back(Colonna_picture(Colonna_lista("PREZZOLOR", "Prezzo Ivato", 90), prezzo, 2, false));
    c.push_back(Colonna_picture(Colonna_lista("PREZZO", "Prezzo", 90), prezzo, 2, false));
    c.push_back(Colonna_lista("MODELLO", "Modello", 100));
    c.push_back(Colonna_lista("COLORE", "Colore", 100));
    c.push_back(Colonna_picture(Colonna_lista("ANNO", "Anno", 40), numero, 0, false));
    c.push_back(Colonna_picture(Colonna_lista("CILINDRATA", "Cilindrata", 52), numero, 0, false));
    c.push_back(Colonna_lista("NOTE", "Note", 300));
    c.push_back(Colonna_lista("MOTORE", "Motore", 150));
    c.push_back(Colonna_picture(Colonna_lista("KM", "KM", 60), QStringLiteral("@ZE 999999"), 0, false));
    // The deposit comes as its name (Valore_cella): no picture here.
    c.push_back(Colonna_lista("DEPOSITO", "Deposito", 150));
    c.push_back(Colonna_lista("ALIQUOTA", "Codice IVA", 62));
    return c;
}

QString TFM_LISTATELAIDIS::Deposito(int n) const
{
    // Limits the field name built below to DESC1 through DESC32. A value that converts to 0 shows
    // nothing at all.
    if (n < 1 || n > 32)
        return {};
    QString testo = QString::number(n);
    if (Tabella_depositi && Tabella_depositi->IsOpen()) {
        try {
            Tabella_depositi->Refresh();
            // Number 3 reads DESC3 and gives "3 / " followed by that text. The number is already
            // in testo, so a failed refresh or read leaves it intact.
            testo += QStringLiteral(" / ") + Tabella_depositi->GetTrimString(("DESC" + std::to_string(n)));
        } catch (const TableError &e) {
            // A text shown in the grid: the number alone; anything else is shown.
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
    }
    return testo;
}

QVariant TFM_LISTATELAIDIS::Valore_cella(const QString &campo) const
{
    if (campo == QLatin1String("DEPOSITO"))
        return Deposito(int(Valore_tabella(campo).toDouble()));
    return Lista_base::Valore_cella(campo);
}

QVariant TFM_LISTATELAIDIS::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    // A search result that lacks the column is left to the base class instead of being read here.
    if (campo == QLatin1String("DEPOSITO") && riga.columnIndex("DEPOSITO") >= 0)
        return Deposito(int(riga.getInteger("DEPOSITO")));
    return Lista_base::Valore_risultato(campo, riga);
}

// The vorn:: prefix is needed because this member hides the free function of the same name.
// Without a table the answer is false.
bool TFM_LISTATELAIDIS::VerificaTelaio(int record)
{
    // Engine errors go up to the choice, which reports them.
    return Tabella_lista && vorn::VerificaTelaio(*Tabella_lista, record, m_regole);
}

bool TFM_LISTATELAIDIS::Accetta_record()
{
    const bool da_sql = Griglia_attiva() == DBG_SQL;
    // The table's current record is tested whichever grid is active, so a row chosen in the search
    // result must already be the current one in the table.
    const bool ok = VerificaTelaio(int(Tabella_lista->RecNo()));
    // A frame refused from the search result brings the user back to the list.
    if (!ok && da_sql)
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop after Accetta_record has returned, so the view does not
            // change in the middle of the choice. The result may have closed meanwhile, hence the
            // second look. With the form as context object, Qt drops the call if the form is
            // destroyed first.
            if (Risultato_visibile())
                TB_ESCClick();
        });
    return ok;
}

bool TFM_LISTATELAIDIS::eventFilter(QObject *o, QEvent *e)
{
    // Enter on an empty list does nothing.
    if (o == DBG_LIS && e->type() == QEvent::KeyPress) {
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested. Returning true consumes the key before the grid sees it.
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Tabella_lista && Tabella_lista->Eof())
            return true;
    }
    return Lista_base::eventFilter(o, e);
}

int Mostra_lista_telai_disponibili(Tabella &mezzitel, Parametri_telai_disponibili &p)
{
    Crea_lista(FM_LISTATELAIDIS);
    FM_LISTATELAIDIS->Imposta_parametri(p);
    const int scelto = Esegui_lista(*FM_LISTATELAIDIS, mezzitel);
    ui::freeForm(FM_LISTATELAIDIS);
    return scelto;
}

} // namespace vorn
