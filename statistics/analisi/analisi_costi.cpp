/*
 * Wires the grid of missing costs into a costed analysis run. Esito_costi turns the result of a
 * run into an outcome; if costs are missing it may put the question, and a Yes brings up the page
 * built in the constructor. From there F10 in the grid calls Esegui again. The work table is
 * looked up by name at the moment it is needed, so the form holds no reference to it between runs.
 */
#include "statistics/analisi/analisi_costi.h"

#include "statistics/comune/costi_mancanti.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

Analisi_costi::Analisi_costi(QWidget *owner, Configurazione_analisi configurazione, QString lista)
    : Analisi_base(owner, std::move(configurazione)), m_lista(std::move(lista))
{
    // Pagina returns the page's layout, so the page widget itself is its parent. Both are needed
    // before the grid object is made.
    QVBoxLayout *p = Pagina("dxTS_COSTI", QStringLiteral(" Articoli/Mezzi  senza costo"));
    dxTS_COSTI = p->parentWidget();
    m_costi = std::make_unique<Costi_mancanti>(
        dxTS_COSTI, p,
        Costi_mancanti::Impostazioni{.tipo = true,
                                     .prezzo_formattato = false,
                                     .scrivi =
                                         [this](Tabella &lista, double costo) {
                                             return Scrivi_costo_mancante(lista, Archivio(QStringLiteral("ARTICOLI")),
                                                                          Archivio(QStringLiteral("MEZZITEL")), costo);
                                         },
                                     .lista = [this]() -> Tabella & { return Lavoro(m_lista); },
                                     .banda = QStringLiteral(" Articoli/Mezzi  senza costo")});
    // The same grid under the form's own name; it can be taken over once m_costi exists.
    DBG_MOD = m_costi->DBG_MOD;
}

// Defined here because unique_ptr needs the full Costi_mancanti, which the header just forward
// declares.
Analisi_costi::~Analisi_costi() = default;

void Analisi_costi::Azzera_variabili()
{
    m_costi->Stacca();
    Analisi_base::Azzera_variabili();
}

bool Analisi_costi::Offri_costi_mancanti()
{
    // On No nothing has been touched yet, so the caller can go on to the normal result.
    if (!Costi_mancanti::Domanda(QStringLiteral("ATTENZIONE !\n\nAlcuni Articoli o Mezzi/Telai sono stati caricati "
                                                "senza la specifica del Costo.\n\nPer una corretta elaborazione dei "
                                                "dati è necessario che tale valore sia\npresente.\n\nSi vuole "
                                                "inputare il costo nei codici analizzati prima di rielaborare il "
                                                "periodo ?")))
        return false;
    Mostra_risultato(dxTS_COSTI);
    SB_INFO->setSimpleText(QStringLiteral(" [F10] Rielabora il periodo   [F4] Uscita"));
    m_costi->Mostra();
    return true;
}

// In the missing-cost grid F10 runs the period again with the costs typed.
bool Analisi_costi::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // A key the grid claims stops here: the base does not see it, and false leaves it unconsumed.
    if (m_costi->Tasto_della_griglia(w, e))
        return false;
    if (m_costi->Nella_griglia(w) && e->key() == Qt::Key_F10) {
        // The grid lets go of its table first, because the new run may rewrite the list it is
        // showing.
        DBG_MOD->attachTable(nullptr);
        Esegui();
        return true;
    }
    return Analisi_base::inputKeyDown(w, e);
}

void Analisi_costi::Campi_periodo_costo()
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN, Image4});
    CB_COSTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_COSTO"));
    CB_COSTO->addItems({QStringLiteral("Ultimo o Medio"), QStringLiteral("Medio o Ultimo"), QStringLiteral("Ultimo"),
                        QStringLiteral("Medio")});
    Riga(QStringLiteral("Selezione costo"), {CB_COSTO});
}

Analisi_base::Esito Analisi_costi::Esito_costi(const Esito_analisi &e)
{
    if (e.abbandonato)
        return Esito::Abbandonato;
    if (!e.trovati)
        return Esito::Vuoto;
    // The question comes after the abandoned and empty cases. With 3 missing costs, Yes gives
    // Mostrato and No falls through to Dati; with 0 it is not asked.
    if (e.costi_mancanti > 0 && Offri_costi_mancanti())
        return Esito::Mostrato;
    return Esito::Dati;
}

void Analisi_costi::Mostra_sottoreport(report::Report &r, const char *nome, bool si)
{
    for (report::Element *e : r.elements(QString::fromLatin1(nome), report::ElementKind::Subreport))
        e->visible = si;
}

} // namespace vorn
