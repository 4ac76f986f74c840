/*
 * Runs an article analysis as one SQL chain and keeps its rows in the row set that the grid and
 * the workbook read. A derived form makes its grid once with Griglia_riordino, then hands
 * Esegui_catena a function that fills the chain. The urgency filter does not query again: it moves
 * the full rows into m_tutte and puts a reduced set in their place, so m_filtro and m_tutte must
 * change together. Each new run and each reset clears both and drops the connection.
 */
#include "statistics/analisi/riordino_base.h"
#include "statistics/comune/file_excel.h"
#include "statistics/comune/righe_catena.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"
#include "platform/xlsx/workbook.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>

#include <algorithm>

namespace vorn {

namespace {

// These two forms call their print button TB_STAMPA.
Lista_stampa::Impostazioni_lista Lista_riordino_tb_stampa(Lista_stampa::Impostazioni_lista l)
{
    // Changed on a by-value copy, because the base class takes its settings at construction and
    // the constructor body would be too late.
    l.nome_stampa = QStringLiteral("TB_STAMPA");
    return l;
}

} // namespace

Riordino_base::Riordino_base(QWidget *owner, const Impostazioni &form, Impostazioni_lista lista,
                             Impostazioni_riordino riordino)
    : Lista_stampa(owner, form, Lista_riordino_tb_stampa(std::move(lista))),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))), m_rio(std::move(riordino)),
      m_sql(std::make_unique<SqlConnection>()), m_tutte(std::make_unique<SqlRowSet>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    TB_FILTRO = Comando("TB_FILTRO", QStringLiteral(" Seleziona/Diseleziona solo urgenze "),
                        QStringLiteral("Seleziona/Diseleziona solo urgenze"));
    QObject::connect(TB_FILTRO, &QToolButton::clicked, this, [this] { TB_FILTROClick(); });
    // The panel places its fields through this callback, so they become rows of this form like
    // those made by Riga directly. The tables passed in are still closed here; formShow opens
    // them.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori, Selezione_articoli::Impostazioni{.mezzi = false, .ordini = 2},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
}

// Defined here because the header just forward declares some of the types held by unique_ptr.
Riordino_base::~Riordino_base() = default;

QColor Riordino_base::Colore_urgente()
{
    return QColor(255, 255, 0);
}

// The choice goes by the start of the field name, so ORDINATO takes the whole-number picture along
// with ORD6 or ORD200. A SCARTO of 12.5 is formatted with two decimals, loses the trailing zero
// and reads 12,5%. PREZZO_1 without prezzo falls to the three-decimal case.
QString Riordino_base::Testo_cella(const QString &campo, double valore, bool prezzo)
{
    if (valore == 0)
        return {};
    Formato_picture f;
    if (campo.startsWith(QLatin1String("ORD"))) {
        f.picture = QStringLiteral("@ZE 9999999");
        f.decimali = 0;
    } else if (campo.startsWith(QLatin1String("SCA"))) {
        f.picture = QStringLiteral("@ZE 999,99");
        f.decimali = 2;
        f.strip = true;
        f.suffisso = QStringLiteral("%");
    } else if (prezzo && campo == u"PREZZO_1") {
        f.picture = QStringLiteral("@ZE 999.999.999,9999");
        f.decimali = 4;
        f.strip = true;
    } else {
        f.picture = QStringLiteral("@ZE 999.999.999,999");
        f.decimali = 3;
        f.strip = true;
    }
    return Formatta_picture(valore, f).trimmed();
}

ui::GridColumn Riordino_base::Colonna(const char *campo, const QString &titolo, int banda, int larghezza, bool testo,
                                      std::function<bool(const ui::GridRow &)> giallo)
{
    ui::GridColumn c = Colonna_lista(QStringLiteral("DBG_LIS"), campo, titolo, banda, testo ? 'C' : 'N', larghezza);
    c.headerAlignment = Qt::AlignCenter;
    if (!testo) {
        // Copied into the lambda, since campo is a bare pointer and the column outlives this call.
        const QString nome = QString::fromLatin1(campo);
        c.getText = [nome](const QVariant &v) { return Testo_cella(nome, v.toDouble(), true); };
    }
    if (giallo)
        c.rowColor = [giallo = std::move(giallo)](const ui::GridRow &r) {
            // An invalid QColor means no special colour, so rows that are not urgent are not
            // painted white.
            return giallo(r) ? Colore_urgente() : QColor();
        };
    return c;
}

void Riordino_base::Griglia_riordino(std::vector<ui::GridColumn> colonne, std::vector<ui::GridBand> bande)
{
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_LIS"),
                                                   std::move(colonne), std::move(bande));
    // The widget is placed and coloured while lista still owns the object; after the move below
    // the pointer is null.
    pagina->addWidget(lista->griglia);
    lista->griglia->setCurrentRowColors(QColor(192, 220, 192), QColor());
    Imposta_griglia(std::move(lista), pagina->parentWidget());
}

QString Riordino_base::Sql_tabella_corrente(const QString &nome)
{
    const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".DBF"));
    // An empty text tells the caller that the table has no folder, so it must be tested before it
    // goes into a statement.
    return cartella.isEmpty() ? QString() : Percorso_tabella_sql(cartella, nome);
}

void Riordino_base::Avvisa_anni_esclusi(const Anni_precedenti &anni)
{
    Messaggi_anni_esclusi(anni.Anni_esclusi(), m_areedit.get());
}

bool Riordino_base::formShow()
{
    if (!Apri_archivi(false, {m_areedit.get(), &Ditta(), m_articoli.get(), m_fornitori.get()}, {}, *m_catalogo, true))
        return false;
    if (!Apri_altre(*m_catalogo))
        return false;
    // The reset comes last because it touches the article panel just when the article table is
    // open.
    Azzera_variabili();
    return true;
}

QWidget *Riordino_base::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void Riordino_base::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

void Riordino_base::Azzera_variabili()
{
    m_sql->disconnect(); // the run's "#" tables go with it
    m_filtro = false;
    // Flag and saved rows go together: a flag left on with m_tutte empty would make the next
    // filter click restore nothing.
    m_tutte->clear();
    Lista_stampa::Azzera_variabili();
    // A reset can arrive with the tables closed; then the panel and the focus are left alone.
    if (!m_articoli->IsOpen())
        return;
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

bool Riordino_base::Esegui_catena(const std::function<bool(Catena_sql &)> &riempi)
{
    SqlRowSet &righe = Righe_esecuzione();
    // Old rows, saved rows and filter go before the chain is built, so a run that riempi gives up
    // leaves no earlier result behind.
    righe.clear();
    m_tutte->clear();
    m_filtro = false;
    // The old connection is closed before the path is set, which also removes the temporary tables
    // of the previous run.
    m_sql->disconnect();
    m_sql->setConnectPath(m_rio.percorso_sql.toStdString());
    Prepara_connessione_archivi(*m_sql);
    Catena_sql k(*m_sql);
    // Leaves before the hourglass is set, so there is no cursor to restore.
    if (!riempi(k))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    k.Su_stato([this](const QString &s) {
        if (SB_INFO->panelCount() > 0) {
            SB_INFO->setPanelText(0, s);
            SB_INFO->setPanelText(1, QString());
        }
        // Lets the window repaint during the blocking run but holds back clicks and keys, which
        // could otherwise start a second run or a reset inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    k.Su_avanzamento([](int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    const Catena_sql::Esito e = k.Connetti_ed_esegui(righe);
    QApplication::restoreOverrideCursor();
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    return Righe_catena(e, k.Messaggio(), righe, Impostazioni_stampa().vuoto);
}

void Riordino_base::Dopo_risultato()
{
    // "Codice", "Descrizione" and "Fornitore" as wide as their widest value.
    ui::DataGrid *g = Lista()->griglia;
    const QAbstractItemModel *m = g->model();
    for (const char *campo : {"CODICE", "DESC", "DESCFOR"}) {
        const int c = Lista()->Colonna(QString::fromLatin1(campo));
        if (c < 0)
            continue;
        int largo = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            largo = std::max(largo, g->cellTextWidth(c, m->index(r, c).data().toString()));
        // Columns are widened but not narrowed. If the widest text needs 180 and the cell has room
        // for 150, the column grows by 30, from 160 to 190 for example; working with the
        // difference keeps the cell's own margins.
        const int manca = largo - g->cellTextRoom(c);
        if (manca > 0)
            g->setColumnWidth(c, g->columnWidth(c) + manca);
    }
}

void Riordino_base::TB_FILTROClick()
{
    if (!Risultato())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Filtro dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SqlRowSet &righe = Righe_esecuzione();
    // With 500 rows of which 40 have the filter field above 0, the first click parks the 500 in
    // m_tutte and leaves 40 in the run's set; the second moves the 500 back unchanged.
    if (!m_filtro) {
        *m_tutte = std::move(righe);
        // A moved-from set has no dependable content, so a fresh one takes the columns before rows
        // are added.
        righe = SqlRowSet();
        righe.setColumns(m_tutte->columns());
        const int c = m_tutte->columnIndex(m_rio.campo_filtro.toStdString());
        for (int i = 0; i < m_tutte->recordCount(); ++i)
            if (m_tutte->valueAt(i, c).toDouble() > 0)
                righe.appendRow(m_tutte->rows()[size_t(i)]);
    } else {
        righe = std::move(*m_tutte);
        *m_tutte = SqlRowSet();
    }
    m_filtro = !m_filtro;
    // Back to the first row before the grid is loaded from the new set.
    righe.first();
    Carica_griglia();
    Lista()->griglia->setFocus();
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
}

void Riordino_base::Image4DblClick()
{
    Lista_stampa::Image4DblClick();
    Azzera_variabili();
}

QString Riordino_base::Testo_selezione_articoli() const
{
    QString t = Pannello->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD"),
                                        QStringLiteral("ED_STATUS"), QStringLiteral("ED_STATUSA"),
                                        QStringLiteral("ED_STATUSB"), QStringLiteral("ED_STATUSC"),
                                        QStringLiteral("ED_STATUSD"), QStringLiteral("ED_GRUPPO")});
    const Valori_selezione_articoli v = Pannello->Valori();
    // The supplier is named when both parts of its code are set: with mmcc 5 and ssss 0 the line
    // is left out. The name comes from the panel's label, not from a new lookup.
    if (v.mmcc > 0 && v.ssss > 0)
        t += QStringLiteral("Fornitore : ") + Pannello->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    return t;
}

void Riordino_base::TB_EXCELClick()
{
    if (!Risultato())
        return;
    // The file is chosen before any work, so cancelling costs nothing.
    const QString file = Scegli_file_excel(m_rio.file_excel);
    if (file.isEmpty())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione file Excel in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // The hourglass until the end, its messages included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on each way out, the abandoned export included.
    const auto fine = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    xlsx::Workbook libro;
    SqlRowSet &righe = Righe_esecuzione();
    const bool fatto = Compila_cartella_analisi(Piano_cartella(), righe, libro, Barra());
    // The rows are shared with the grid, so their position is put back after the export has used
    // them.
    righe.first();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // The fourth column, then the first: the grid back at its left edge.
    ui::DataGrid *g = Lista()->griglia;
    // Positions are counted over the visible columns in screen order, because the user's view can
    // differ from the model's order.
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    const QModelIndex corrente = g->currentIndex().isValid() ? g->currentIndex() : g->model()->index(0, 0);
    for (const size_t c : {size_t(3), size_t(0)})
        if (c < colonne.size() && corrente.isValid())
            g->setCurrentIndex(corrente.siblingAtColumn(colonne[c]));
    g->setFocus();
    if (!fatto)
        return; // abandoned: no file, no message
    QString errore;
    // The first sheet is removed before saving, so there must be at least one more: three sheets
    // are saved as two. With a single sheet nothing is written and errore stays empty, so the
    // message gives no further reason.
    bool salvato = libro.sheetCount() > 1;
    if (salvato) {
        libro.deleteSheet(0);
        salvato = libro.save(file, &errore);
    }
    // The writer's own reason follows the message: it tells why the file failed.
    if (!salvato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato.") +
                         (errore.isEmpty() ? QString() : QStringLiteral("\n\n") + errore));
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
}

} // namespace vorn
