#include "statistics/analisi_costi.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/importi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi_acquisti_vendite.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

Analisi_costi::Analisi_costi(QWidget *owner, Configurazione_analisi configurazione, QString lista)
    : Analisi_base(owner, std::move(configurazione)), m_lista(std::move(lista))
{
    QVBoxLayout *p = Pagina("dxTS_COSTI", QStringLiteral(" Articoli/Mezzi  senza costo"));
    dxTS_COSTI = p->parentWidget();
    DBG_MOD = new ui::WorkGrid(dxTS_COSTI, QStringLiteral("DBG_MOD"));
    const auto colonna = [](const char *nome, const char *campo, const char *titolo, int larghezza, bool modifica,
                            char tipo = 'C', int decimali = 0) {
        ui::GridColumn c;
        c.name = QString::fromLatin1(nome);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.readOnly = !modifica;
        c.type = tipo;
        c.decimals = decimali;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.fieldWidth = 15;
        }
        return c;
    };
    ui::GridColumn costo = colonna("DBG_MODCOSTO", "COSTO", "Costo", 90, true, 'N', 4);
    costo.getText = [](const QVariant &v) {
        return Importo_testo(v.toDouble(), QStringLiteral("@ZE 999.999.999,9999")).trimmed();
    };
    DBG_MOD->setColumns({colonna("DBG_MODTIPO", "TIPO", "T", 20, false),
                         colonna("DBG_MODCODICE", "CODICE", "Codice", 150, false),
                         colonna("DBG_MODDESC", "DESC", "Descrizione", 260, false), costo,
                         colonna("DBG_MODPREZZO", "PREZZO", "Prezzo", 90, false, 'N', 4)});
    DBG_MOD->removable = false;
    DBG_MOD->appendRows = false;
    DBG_MOD->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_MOD, tasto); };
    DBG_MOD->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        if (campo != u"COSTO")
            return true;
        Tabella &lista = Lavoro(m_lista);
        lista.Go(recno);
        return Scrivi_costo_mancante(lista, Archivio(QStringLiteral("ARTICOLI")), Archivio(QStringLiteral("MEZZITEL")),
                                     Stringa_in_numero(testo));
    };
    // No line is added by hand; Enter walks down the cost column.
    DBG_MOD->onKeyDown = [](QKeyEvent *e) { return e->key() == Qt::Key_Insert; };
    DBG_MOD->startColumn = [] { return 3; };
    DBG_MOD->nextColumn = [](uint32_t, int) { return 0; };
    p->addWidget(DBG_MOD);
}

Analisi_costi::~Analisi_costi() = default;

void Analisi_costi::Azzera_variabili()
{
    DBG_MOD->cancelEditor();
    DBG_MOD->attachTable(nullptr);
    Analisi_base::Azzera_variabili();
}

bool Analisi_costi::Offri_costi_mancanti()
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAlcuni Articoli o Mezzi/Telai sono stati caricati senza la "
                                       "specifica del Costo.\n\nPer una corretta elaborazione dei dati è necessario "
                                       "che tale valore sia\npresente.\n\nSi vuole inputare il costo nei codici "
                                       "analizzati prima di rielaborare il periodo ?"),
                        QStringLiteral(" Inserimento Costi "), 292) != Si)
        return false;
    Tabella &lista = Lavoro(m_lista);
    lista.SetOrder(1);
    lista.GoTop();
    DBG_MOD->attachTable(&lista);
    Mostra_risultato(dxTS_COSTI);
    SB_INFO->setSimpleText(QStringLiteral(" [F10] Rielabora il periodo   [F4] Uscita"));
    DBG_MOD->setFocus();
    DBG_MOD->goToRow(0, 3);
    return true;
}

// In the missing-cost grid F10 runs the period again with the costs typed.
bool Analisi_costi::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool griglia = DBG_MOD->isVisible() && (w == DBG_MOD || DBG_MOD->isAncestorOf(w));
    if (griglia && e->key() == Qt::Key_F10) {
        DBG_MOD->attachTable(nullptr);
        Esegui();
        return true;
    }
    return Analisi_base::inputKeyDown(w, e);
}

} // namespace vorn
