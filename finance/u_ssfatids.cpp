/*
 * Runs a criteria page, a result grid and a print-out for collections by due item, on top of
 * Lista_incassi. formShow opens the archives and fills the tick list, Esegui turns the fields into
 * criteria and loads the rows it gets back into m_lista, and TB_LISTAClick prints from that same
 * list. The grid columns, the values pushed by Esegui and the field names of the built-in template
 * are tied together and must change together. One tick list serves both the status and the
 * category field, with d->destinazione telling which of them is being filled.
 */
#include "finance/u_ssfatids.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/incassi/incassi_scadenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SSFATIDS *FM_SSFATIDS = nullptr;

namespace {

const QString kModello_scadenze = QStringLiteral("Documenti - Incasso Fatture da scedenze.rtm");

// Describes the built-in template as data and lets Layout_stampa_xml turn it into XML; the
// constructor hands over its address as the internal layout. The field names here are those of the
// grid columns, because the report is fed from the grid's list.
QByteArray layoutScadenze()
{
    // The three sections are for positive, negative and zero values. The last one is a blank, so a
    // zero amount leaves its cell empty.
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    Layout_stampa l;
    l.titolo = QStringLiteral(" Documenti - Incasso Fatture da scedenze");
    l.orizzontale = true;
    // TB_LISTAClick fills these labels by name, so a rename here must be repeated there.
    l.etichette = {QStringLiteral("LBS_PERIODO"), QStringLiteral("LBS_DATAELAB"), QStringLiteral("LBS_INTE1")};
    l.colonne = {{QStringLiteral("data"), QStringLiteral("DATA"), 20},
                 {QStringLiteral("numero"), QStringLiteral("NUMERO"), 14, {}, true, true},
                 {QStringLiteral("mc"), QStringLiteral("MMCC"), 9, {}, true, true},
                 {QStringLiteral("ss"), QStringLiteral("SSSS"), 9, {}, true, true},
                 {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 90},
                 {QStringLiteral("documento"), QStringLiteral("TGEN"), 28, importo, true},
                 {QStringLiteral("netto"), QStringLiteral("TNET"), 28, importo, true},
                 {QStringLiteral("incassato"), QStringLiteral("SALDO"), 28, importo, true},
                 {QStringLiteral("maturato"), QStringLiteral("TMAT"), 28, importo, true}};
    // The numbers are column spans and must add up to the nine columns above: 2 (date, number), 3
    // (customer codes and name) and 4 (amounts).
    l.bande = {{QStringLiteral("Documento"), 2}, {QStringLiteral("Cliente"), 3}, {QStringLiteral("Totale"), 4}};
    l.gruppo_esterno = QStringLiteral("PP_STAMPA.ANNO");
    l.testa_esterno = QStringLiteral("\"ANNO \" + STR(PP_STAMPA.ANNO,4)");
    l.piede_esterno = QStringLiteral("\"TOTALI ANNO \" + STR(PP_STAMPA.ANNO,4)");
    // The group breaks on the whole MESEDESC text, but its heading starts at the sixth character.
    // SUBSTR counts from 1, so 6,20 takes the same piece as mid(5, 20) in the grid column.
    l.gruppo = QStringLiteral("PP_STAMPA.MESEDESC");
    l.testa_gruppo = QStringLiteral("SUBSTR(PP_STAMPA.MESEDESC,6,20)");
    l.somme_colonne = {QStringLiteral("TGEN"), QStringLiteral("TNET"), QStringLiteral("SALDO"), QStringLiteral("TMAT")};
    l.titolo_somme_gruppo = QStringLiteral("Totali Mese");
    l.titolo_somme = QStringLiteral("TOTALI GENERALI");
    return Layout_stampa_xml(l);
}

} // namespace

// Tables that live as long as the form: formShow opens them and the onClose handler closes them.
struct TFM_SSFATIDS::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, tipostat{QStringLiteral("TIPOSTAT")};
    Tabella areedit{QStringLiteral("AREEDIT")}, agenti{QStringLiteral("AGENTI")}, catalogo{QStringLiteral("TABM2")};
    // The field the tick list is filling, or null while the list is closed. Chiudi_scelta relies
    // on the null to do nothing.
    ui::CodeEdit *destinazione = nullptr;
};

TFM_SSFATIDS::TFM_SSFATIDS(QWidget *owner)
    : Lista_incassi(owner,
                    {.nome = QStringLiteral("FM_SSFATIDS"),
                     .titolo = QStringLiteral(" Documenti - Incasso Fatture da scedenze"),
                     .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = kModello_scadenze,
                     .interno = &layoutScadenze,
                     .excel = QStringLiteral("Documenti - Incasso Fatture da scedenze")}),
      d(std::make_unique<Impl>())
{
    Date_incasso(QStringLiteral("Data incasso inizale"), QStringLiteral("Data incasso finale"));
    Campi_cliente(&d->clienti);
    Campi_agente(&d->agenti, true);
    // Each tuple carries the address of the member pointers, so the loop builds both field and
    // button pairs and stores them in the form through campo and pulsante.
    for (auto [nome, bottone, titolo, campo, pulsante] :
         {std::tuple{"ED_CLISTA", "BTR_CLISTA", "Status cliente", &ED_CLISTA, &BTR_CLISTA},
          std::tuple{"ED_CLICAT", "BTR_CLICAT", "Categoria cliente", &ED_CLICAT, &BTR_CLICAT}}) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 200);
        // Typing is blocked because the text has a fixed shape, five-character codes each followed
        // by a bar, that Apri_scelta searches to restore the ticks.
        e->setReadOnly(true);
        e->setMinimumWidth(300);
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(bottone));
        b->setFocusPolicy(Qt::NoFocus);
        *campo = e;
        *pulsante = b;
        Riga(QString::fromLatin1(titolo), {e, b});
    }
    QObject::connect(BTR_CLISTA, &QToolButton::clicked, this, [this] { Apri_scelta(false); });
    QObject::connect(BTR_CLICAT, &QToolButton::clicked, this, [this] { Apri_scelta(true); });
    dxTL_STA = new QTreeWidget(dxTS_DATI);
    dxTL_STA->setObjectName(QStringLiteral("dxTL_STA"));
    dxTL_STA->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    dxTL_STA->setRootIsDecorated(false);
    dxTL_STA->setMinimumHeight(140);
    // Enter, Esc and the loss of focus on the tree are handled in eventFilter.
    dxTL_STA->installEventFilter(this);
    QObject::connect(dxTL_STA, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem *i, int) { Spunta(dxTL_STA->indexOfTopLevelItem(i)); });
    // The chooser under its band caption, shown and hidden together.
    auto *scelta = new QWidget(dxTS_DATI);
    scelta->setObjectName(QStringLiteral("PN_SCELTA_STA"));
    auto *v = new QVBoxLayout(scelta);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    LB_BANDA_STA = new QLabel(scelta);
    LB_BANDA_STA->setObjectName(QStringLiteral("LB_BANDA_STA"));
    v->addWidget(LB_BANDA_STA);
    // From here on parentWidget() is the panel. The methods that show or hide the chooser go
    // through it, so the caption and the tree move together.
    dxTL_STA->setParent(scelta);
    v->addWidget(dxTL_STA);
    scelta->hide();
    Riga(QString(), {scelta});
    Pulsante_modello_incassi();

    Comandi_incassi(QStringLiteral(" Stampa"));
    TB_RAGGRUPPA = Comando("TB_RAGGRUPPA", QStringLiteral(" Raggruppa"), QStringLiteral("Raggruppa"));
    TB_ESPANDE = Comando("TB_ESPANDE", QStringLiteral(" Espande"), QStringLiteral("Espande"));
    QObject::connect(TB_RAGGRUPPA, &QToolButton::clicked, this, [this] { Raggruppa(false); });
    QObject::connect(TB_ESPANDE, &QToolButton::clicked, this, [this] { Raggruppa(true); });

    QVBoxLayout *pagina = Pagina_incassi();
    const QString g = QStringLiteral("DBG_CLI");
    const QString importo = QStringLiteral("@ZE 999.999.999.999,99");
    std::vector<ui::GridColumn> c;
    // The order of the columns from here to TMAT is the order of the values in each row built by
    // Esegui. Year, month and month text are hidden as columns; ANNO and MESEDESC still serve for
    // grouping.
    c.push_back(Colonna_lista(g, "ANNO", QStringLiteral("Anno"), 0, 'N', 50, QStringLiteral("@ZE 9999")));
    c.back().visible = false;
    c.push_back(Colonna_lista(g, "MESE", QString(), 0, 'N', 30));
    c.back().visible = false;
    c.push_back(Colonna_lista(g, "MESEDESC", QStringLiteral("Mese"), 0, 'C', 120));
    c.back().visible = false;
    // Drops the five leading characters for display, while the stored value keeps them for
    // grouping.
    c.back().getText = [](const QVariant &v) { return v.toString().mid(5, 20).trimmed(); };
    c.push_back(Colonna_lista(g, "DATA", QStringLiteral("Data"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "NUMERO", QStringLiteral("Numero"), 0, 'N', 60));
    c.push_back(Colonna_lista(g, "MMCC", QStringLiteral("MC"), 0, 'N', 45, QStringLiteral("@ZE 9999")));
    c.push_back(Colonna_lista(g, "SSSS", QStringLiteral("SS"), 0, 'N', 45, QStringLiteral("@ZE 9999")));
    c.push_back(Colonna_lista(g, "RAG_SOC", QStringLiteral("Cliente"), 0, 'C', 240));
    for (const auto &[campo, titolo] : {std::pair{"TGEN", "Documento"}, std::pair{"TNET", "Netto"},
                                        std::pair{"SALDO", "Incassato"}, std::pair{"TMAT", "Maturato"}}) {
        c.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), 1, 'N', 110, importo));
        Piede_somma_con_zero(c.back());
    }
    Imposta_lista(std::make_unique<Lista_selezione>(
                      dxTS_LISTA, g, std::move(c),
                      std::vector<ui::GridBand>{{QStringLiteral("LISTA INCASSI")}, {QStringLiteral("TOTALI")}}),
                  pagina);
    // Closes just the tables that are open, since formShow may have stopped before opening them
    // all.
    onClose([this] {
        m_lista->Svuota();
        for (Tabella *t : {&d->clienti, m_ditta.get(), &d->tipostat, &d->areedit, &d->agenti, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SSFATIDS::~TFM_SSFATIDS()
{
    // Called in the destructor body because d is destroyed right after it, and the close handler
    // uses the tables in d.
    finishClose();
}

bool TFM_SSFATIDS::formShow()
{
    if (!Apri_archivi(false, {&d->agenti, &d->areedit, &d->clienti, m_ditta.get(), &d->tipostat}, {}, d->catalogo,
                      true))
        return false;
    // Emptied first, so that showing the form again does not list the codes twice.
    dxTL_STA->clear();
    auto riga = [this](const QString &codice, const QString &descrizione, bool spuntata) {
        auto *i = new QTreeWidgetItem(dxTL_STA, {QString(), codice, descrizione});
        i->setCheckState(0, spuntata ? Qt::Checked : Qt::Unchecked);
    };
    // This must stay row 0: Apri_scelta ticks it for an empty field and Chiudi_scelta leaves it
    // out of the text. The codes of the real choices start at row 1.
    riga(QStringLiteral("TUTTI"), QStringLiteral("Considera tutti i Clienti"), true);
    riga(QStringLiteral("NULLO"), QStringLiteral("Clienti senza status"), false);
    Tabella &t = d->tipostat;
    t.SetOrder(0);
    // Deleted records and blank codes are left out; a blank code would give a slot of five spaces
    // that stands for nothing.
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        if (!t.IsDeleted() && !t.GetTrimString("CODICE").isEmpty())
            riga(t.GetTrimString("CODICE").toUpper(), t.GetTrimString("DESC").toUpper(), false);
    Carica_modello();
    Azzera_variabili();
    return true;
}

void TFM_SSFATIDS::Azzera_variabili()
{
    m_lista->Svuota();
    dxTL_STA->parentWidget()->hide();
    // With no target, a later call of Chiudi_scelta cannot write old ticks into a field that has
    // been reset.
    d->destinazione = nullptr;
    Form_selezione::Azzera_variabili();
}

void TFM_SSFATIDS::Apri_scelta(bool categoria)
{
    d->destinazione = categoria ? ED_CLICAT : ED_CLISTA;
    const QString testo = d->destinazione->text();
    for (int i = 0; i < dxTL_STA->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = dxTL_STA->topLevelItem(i);
        // Codes are compared with their padding and bar, so "1" is sought as "1" plus four spaces
        // and a bar and is not found inside the slot of "A1", which has three spaces after the 1.
        // An empty field ticks row 0 alone.
        const bool spunta = i == 0 ? testo.isEmpty() : testo.contains(it->text(1).leftJustified(5, u' ') + u'|');
        it->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
    }
    // The confirm command is away while codes are being ticked; Chiudi_scelta brings it back.
    Mostra_comando(TB_CONF, false);
    dxTL_STA->headerItem()->setText(1, categoria ? QStringLiteral("Categoria") : QStringLiteral("Status"));
    LB_BANDA_STA->setText(categoria ? QStringLiteral("Selezionare le categorie da elaborare.  [ESC per uscire]")
                                    : QStringLiteral("Selezionare gli status da elaborare.  [ESC per uscire]"));
    // The panel is shown before the focus is set, because Qt does not give the focus to a widget
    // that is still hidden.
    dxTL_STA->parentWidget()->show();
    dxTL_STA->setCurrentItem(dxTL_STA->topLevelItem(0));
    dxTL_STA->setFocus();
}

void TFM_SSFATIDS::Spunta(int riga)
{
    Spunta_tutti_o_codici(dxTL_STA, riga);
}

// Writes the ticks to the target field and closes the chooser. With no code ticked the text is
// empty, which Apri_scelta reads back as "TUTTI".
void TFM_SSFATIDS::Chiudi_scelta()
{
    // The method can be reached twice for one closing, by Esc and then by the loss of focus; the
    // second call stops here.
    if (!d->destinazione)
        return;
    QString testo;
    // Ticks on NULLO and on a code "A1" give "NULLO|A1   |". leftJustified pads but does not cut,
    // so a code over five characters would take a longer slot.
    for (int i = 1; i < dxTL_STA->topLevelItemCount(); ++i)
        if (dxTL_STA->topLevelItem(i)->checkState(0) == Qt::Checked)
            testo += dxTL_STA->topLevelItem(i)->text(1).leftJustified(5, u' ') + u'|';
    d->destinazione->setText(testo);
    // Cleared before the panel is hidden, since hiding the tree can move the focus and call this
    // method again.
    d->destinazione = nullptr;
    Mostra_comando(TB_CONF, true);
    dxTL_STA->parentWidget()->hide();
}

bool TFM_SSFATIDS::eventFilter(QObject *o, QEvent *e)
{
    if (o == dxTL_STA) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (Tasto_ignorato_griglia(k->key()))
                return true;
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Spunta(dxTL_STA->indexOfTopLevelItem(dxTL_STA->currentItem()));
                return true;
            case Qt::Key_Escape: {
                // Kept aside because Chiudi_scelta sets d->destinazione to null, and the focus has
                // to go back to that field afterwards.
                ui::CodeEdit *t = d->destinazione;
                Chiudi_scelta();
                if (t)
                    t->setFocus();
                return true;
            }
            default:
                break;
            }
        } else if (e->type() == QEvent::FocusOut && dxTL_STA->isVisible()) {
            // Moving elsewhere confirms the ticks just as Esc does; there is no way out that
            // discards them here.
            Chiudi_scelta();
        }
    }
    return Form_selezione::eventFilter(o, e);
}

// Collects the criteria, runs the selection and loads the grid. Abandoning, an error and an empty
// result each reset the form and return before the result page is shown.
void TFM_SSFATIDS::Esegui()
{
    Criteri_incassi_scadenze c;
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    // The question is put only when there is no valid first date; otherwise senza_data keeps its
    // initial value.
    if (!c.dal.isValid())
        c.senza_data =
            Chiedi_conferma(
                QStringLiteral("ATTENZIONE !\n\nSi vogliono considerare gli incassi senza la data di pagamento ?"),
                QStringLiteral(" Selezione "), 292) == Si;
    // A customer is identified by two codes together, so one without the other sets no customer
    // filter.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.mmcc = Mmcc();
        c.ssss = Ssss();
    }
    c.agente = Agente() > 0 ? Agente() : 0;
    c.stati = ED_CLISTA->text();
    c.categorie = ED_CLICAT->text();
    std::vector<Riga_incasso_scadenze> righe;
    const Esito_incassi_scadenze e = Seleziona_incassi_scadenze(c, Sessione_corrente().Anno_lavoro, righe, Barra());
    // Giving up is the user's own choice, so it resets the form with no message; the other
    // outcomes below show theirs.
    if (e.stato == Esito_incassi_scadenze::Abbandonato) {
        Azzera_variabili();
        return;
    }
    if (e.stato != Esito_incassi_scadenze::Fatto) {
        Mostra_messaggio(e.messaggio);
        Azzera_variabili();
        return;
    }
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    std::vector<ui::RowsetModel::Row> r;
    r.reserve(righe.size());
    // Values follow the column order set in the constructor. An invalid date is passed as a null
    // QVariant, which leaves the cell with no value.
    for (const Riga_incasso_scadenze &x : righe)
        r.push_back({0,
                     {x.anno, x.mese, x.mese_testo, x.data.isValid() ? QVariant(x.data) : QVariant(), x.numero, x.mmcc,
                      x.ssss, x.rag_soc, x.tgen, x.tnet, x.saldo, x.maturato}});
    Mostra_risultato(dxTS_LISTA);
    // The year is the outer group and the month the inner one, as in the printed layout.
    m_lista->Carica(std::move(r),
                    {m_lista->Colonna(QStringLiteral("ANNO")), m_lista->Colonna(QStringLiteral("MESEDESC"))});
    m_lista->griglia->setFocus();
}

void TFM_SSFATIDS::Raggruppa(bool espandi)
{
    if (!Risultato())
        return;
    Clessidra clessidra;
    SB_INFO->setPanelText(0, QStringLiteral(" Ripristino Griglia in corso ..."));
    if (espandi)
        m_lista->griglia->expandAll();
    else
        m_lista->griglia->collapseAll();
    m_lista->griglia->scrollToTop();
    m_lista->griglia->setFocus();
    SB_INFO->setPanelText(0, QString());
}

bool TFM_SSFATIDS::TB_LISTAClick()
{
    if (!Risultato())
        return false;
    // Each part ends with " - " so that the two can be joined: customer 12-345 and agent 7 give
    // "Cliente : 12-345 / name - Agente : 7 / name - ". With neither, the label is printed empty.
    QString inte1;
    if (Mmcc() > 0 && Ssss() > 0)
        inte1 = QStringLiteral("Cliente : ") + QString::number(Mmcc()) + u'-' + QString::number(Ssss()) +
                QStringLiteral(" / ") + LB_D_CLIENTE->text() + QStringLiteral(" - ");
    if (Agente() > 0)
        inte1 += QStringLiteral("Agente : ") + QString::number(Agente()) + QStringLiteral(" / ") +
                 LB_D_COD_AGE->text() + QStringLiteral(" - ");
    // The pipeline name is the prefix used by the template's expressions, such as PP_STAMPA.ANNO.
    auto righe = m_lista->Pipeline(QStringLiteral("PP_STAMPA"));
    const bool ok =
        Stampa_lista(*m_stampa, *righe, *m_ditta,
                     {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()},
                      {QStringLiteral("LBS_PERIODO"), Testo_periodo(ME_DATAINI->date(), ME_DATAFIN->date())},
                      {QStringLiteral("LBS_INTE1"), inte1}},
                     true);
    // The grid is left with its groups expanded whatever the outcome of the print, which is kept
    // in ok.
    Raggruppa(true);
    return ok;
}

} // namespace vorn
