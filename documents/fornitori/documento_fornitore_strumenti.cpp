// The tools of a supplier document's lines page: the terminal of the file
// import, " Riordino" of a new order, the grid's headings (find a line,
// description language) and the line's quantities opening their summaries
// and the article card.

#include "documents/fornitori/documento_fornitore_form.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/fornitori/riordino_righe.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/ordini/documento_fornitore.h"
#include "lib/ordini/riordino_fornitori.h"
#include "lib/ordini/strumenti_fornitori.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn {

namespace {

// Runs its action on a left click of the watched widget, or on its show.
class Azione_evento : public QObject
{
public:
    // The watched widget becomes the parent, so Qt deletes the filter together with it. This is
    // why callers can create one with new and keep no pointer.
    Azione_evento(QObject *su, QEvent::Type tipo, std::function<void()> azione)
        : QObject(su), m_tipo(tipo), m_azione(std::move(azione))
    {
        su->installEventFilter(this);
    }
    // Returns false so the widget still handles the event itself after the action. The button is
    // read only when the awaited type is a mouse press, because only then is the cast to
    // QMouseEvent valid; a filter waiting for Show stops at the type test.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == m_tipo &&
            (m_tipo != QEvent::MouseButtonPress || static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton))
            m_azione();
        return false;
    }

private:
    QEvent::Type m_tipo;
    std::function<void()> m_azione;
};

// The model column of a field in the line grid, -1 when it has none.
int colonnaFornitore(ui::WorkGrid *g, const QString &campo)
{
    // A null grid or a grid without a model ends in -1, which can never equal a clicked section.
    // Names are compared without regard to case and the first match wins.
    const ui::GridModel *m = g ? g->gridModel() : nullptr;
    if (!m)
        return -1;
    for (size_t c = 0; c < m->columns().size(); ++c)
        if (m->columns()[c].field.compare(campo, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

} // namespace

// Reads TS_CORPO, DBG_ORD and the LB_D_ widgets, so it has to run after those have been created.
// TB_RIORDINA exists for orders only, and whatever touches it must stay behind the same test.
void SupplierDocumentForm::Crea_strumenti_righe()
{
    auto *riga = new QHBoxLayout;
    if (Regole().ordine) {
        TB_RIORDINA = new ui::ToolButton(QStringLiteral(" Riordino"), TS_CORPO, QStringLiteral("TB_RIORDINA"));
        TB_RIORDINA->setToolTip(QStringLiteral("Riordina articoli"));
        QObject::connect(TB_RIORDINA, &QAbstractButton::clicked, this, [this] { TB_RIORDINAClick(); });
        riga->addWidget(TB_RIORDINA);
        // For a new order only.
        new Azione_evento(TS_CORPO, QEvent::Show, [this] { TB_RIORDINA->setVisible(!Documento_caricato()); });
    }
    PN_TERMINALE = new QPushButton(Didascalia_terminale(), TS_CORPO);
    PN_TERMINALE->setObjectName(QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QPushButton::clicked, this, [this] { PN_TERMINALEClick(); });
    riga->addStretch(1);
    riga->addWidget(PN_TERMINALE);
    Pagina_corpo()->addLayout(riga);

    // The handler already on the page control is kept in prima and runs first; assigning the new
    // one alone would drop it.
    if (Regole().ordine && dxTE_DOCUMENTO) {
        auto prima = dxTE_DOCUMENTO->onChanged;
        dxTE_DOCUMENTO->onChanged = [this, prima](QWidget *pagina) {
            if (prima)
                prima(pagina);
            dxTE_DOCUMENTOChange(pagina);
        };
    }

    QObject::connect(DBG_ORD->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_ORDColumnClick(c); });

    // Pairs each quantity with the method its click runs. A null widget marks a value that this
    // document does not have, as LB_D_QTACAM outside orders, and the loop skips it.
    const std::pair<QWidget *, void (SupplierDocumentForm::*)()> quantita[] = {
        {LB_D_IMPEGNATO, &SupplierDocumentForm::IMPARTClick},
        {LB_D_ORDINATO, &SupplierDocumentForm::ORDARTClick},
        {LB_D_GIACENZA, &SupplierDocumentForm::ARTSTAMOVClick},
        {LB_D_QTADIS, &SupplierDocumentForm::FORARTSTAMOV},
        {LB_D_VSPESE, &SupplierDocumentForm::FORARTSTAMOV},
        {Regole().ordine ? LB_D_QTACAM : nullptr, &SupplierDocumentForm::CAMARTClick}};
    // Each value and its caption (the label whose buddy it is).
    const QList<QLabel *> didascalie = TS_CORPO->findChildren<QLabel *>();
    for (const auto &[w, azione] : quantita) {
        if (!w)
            continue;
        // A value and its captions act as one click area. Each widget in it needs its own filter,
        // and the member pointer is copied into the lambda because the array is gone once this
        // method returns.
        std::vector<QWidget *> zona{w};
        for (QLabel *d : didascalie)
            if (d->buddy() == w)
                zona.push_back(d);
        for (QWidget *x : zona) {
            x->setCursor(Qt::PointingHandCursor);
            new Azione_evento(x, QEvent::MouseButtonPress, [this, azione] { (this->*azione)(); });
        }
    }
}

// Puts the cursor in the first useful field of the page just opened, chosen by object name. A null
// page gives an empty name, so like any page other than the two listed it leaves the focus alone.
void SupplierDocumentForm::dxTE_DOCUMENTOChange(QWidget *pagina)
{
    const QString nome = pagina ? pagina->objectName() : QString();
    QWidget *campo = nome == u"dxTE_DATI"   ? static_cast<QWidget *>(AE_PAGAMENTO)
                     : nome == u"dxTE_CONT" ? findChild<QWidget *>(QStringLiteral("AE_ACCONTO"))
                                            : nullptr;
    if (campo && campo->isEnabled() && !campo->hasFocus())
        campo->setFocus();
}

void SupplierDocumentForm::PN_TERMINALEClick()
{
    // The caption becomes whatever the choice returns, so the button keeps showing the terminal in
    // use.
    PN_TERMINALE->setText(Scegli_terminale_import());
}

void SupplierDocumentForm::TB_RIORDINAClick()
{
    Documento_fornitore &d = Documento();
    // Repeated here because the button's visibility is refreshed only when TS_CORPO is shown,
    // while the document can be loaded or closed at another time.
    if (!Regole().ordine || Documento_caricato() || !d.Aperto())
        return;
    // startColumn is a callback that may be unset, and a negative result is raised to 0: unset
    // gives 0, -1 gives 0, 3 stays 3.
    const int inizio = std::max(0, DBG_ORD->startColumn ? DBG_ORD->startColumn() : 0);
    // Declared ahead of prezzi, in the same scope, so that it outlives the object built from the
    // tables it was passed for.
    Tabella chiusa;
    Prezzi_ordine prezzi(d.Tabelle_acquisto(chiusa));
    // Lowered while the lines are being filled and raised again before Mostra_riga_corrente, which
    // then shows the final row once. A return added in between would leave it down.
    Visualizza_riga = false;
    const Esito_riordino e =
        Riordino_in_griglia({.griglia = DBG_ORD, .stato = SB_INFO, .testo_modo = Testo_documento, .colonna = inizio},
                            prezzi, d.Tabella_di(QStringLiteral("ARTICOLI")), d.Buffer(),
                            {.mmcc = int(AE_MMCC->value()),
                             .ssss = int(AE_SSSS->value()),
                             .costo_da_fornitore = m_imp.costo_da_fornitore,
                             .quantita_intere = m_imp.qta_intere,
                             .fornalt = &d.Tabella_di(QStringLiteral("FORNALT"))});
    Visualizza_riga = true;
    // The running totals are replaced, not increased: correnti is emptied, then takes the two sums
    // of the reorder. When nothing was carried out the previous totals stay.
    if (e.eseguito) {
        d.correnti = {};
        d.correnti.merce = e.totale_merce;
        d.correnti.quantita = e.totale_quantita;
        Aggiorna_totali();
    }
    Mostra_riga_corrente();
}

// Only the ARTICOLO and DESC headings do something; another column leaves campo empty and falls
// through both branches. An open cell editor blocks the click, since both branches move through or
// rewrite the lines.
void SupplierDocumentForm::DBG_ORDColumnClick(int colonna)
{
    Documento_fornitore &d = Documento();
    if (!d.Aperto() || Editor_aperto())
        return;
    const QString campo = colonnaFornitore(DBG_ORD, QStringLiteral("ARTICOLO")) == colonna ? QStringLiteral("ARTICOLO")
                          : colonnaFornitore(DBG_ORD, QStringLiteral("DESC")) == colonna   ? QStringLiteral("DESC")
                                                                                           : QString();
    Tabella &b = d.Buffer();
    const int inizio = std::max(0, DBG_ORD->startColumn ? DBG_ORD->startColumn() : 0);
    if (campo == u"ARTICOLO") {
        Visualizza_riga = false;
        Trova_riga_dettaglio(*DBG_ORD, b, Prefisso_ricerca_righe_fornitore(!Regole().ordine), colonna, SB_INFO);
        Visualizza_riga = true;
        // The search is handed the status bar too, so the document's own text is put back
        // afterwards.
        SB_INFO->setPanelText(0, Testo_documento);
        Mostra_riga_corrente();
    } else if (campo == u"DESC") {
        // Leaves before the flag is lowered and the grid detached, so a refused choice has nothing
        // to restore.
        if (!Scegli_lingua_righe(DBG_ORD, colonna, DBG_ORD->rowCount() > 0, Lingua_descrizioni, Nome_lingua))
            return;
        Visualizza_riga = false;
        // The grid lets go of the buffer while the descriptions are rewritten and takes it back
        // afterwards, so it does not follow the table through every line.
        DBG_ORD->attachTable(nullptr);
        {
            // The inner block ends the busy cursor as soon as the descriptions are done, before
            // the grid is attached again.
            ui::BusyCursor clessidra;
            Ripristina_descrizioni_righe(b, d.Tabella_di(QStringLiteral("ARTICOLI")),
                                         d.Tabella_di(QStringLiteral("ARTTRA")), Lingua_descrizioni);
        }
        DBG_ORD->attachTable(&b);
        Visualizza_riga = true;
        DBG_ORD->goToRow(0, inizio);
        Mostra_riga_corrente();
    }
}

// Shared by the three summary clicks, with genere 1 for IMPARTClick, 2 for ORDARTClick and 3 for
// CAMARTClick. Only 3 passes the document date; the others send an empty text. A line without an
// article code opens nothing.
void SupplierDocumentForm::Vista_impegnato(int genere)
{
    if (Editor_aperto() || !Riga_valida(true) || !Apri_riepilogo)
        return;
    Tabella &b = Documento().Buffer();
    if (b.GetTrimString("ARTICOLO").isEmpty())
        return;
    Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(),
                   genere == 3 ? ME_DATA->text() : QString(), genere);
}

// Opens the card only for lines whose TIPO is A in either case and that have an article code.
// Without con_fornitore both supplier codes go out as 0.
void SupplierDocumentForm::Vista_scheda(bool con_fornitore)
{
    if (Editor_aperto() || !Riga_valida(true) || !Apri_scheda_articolo)
        return;
    Tabella &b = Documento().Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A" || b.GetTrimString("ARTICOLO").isEmpty())
        return;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), con_fornitore ? fornitore.mmcc : 0,
                         con_fornitore ? fornitore.ssss : 0);
}

void SupplierDocumentForm::IMPARTClick()
{
    Vista_impegnato(1);
}

void SupplierDocumentForm::ORDARTClick()
{
    Vista_impegnato(2);
}

void SupplierDocumentForm::CAMARTClick()
{
    Vista_impegnato(3);
}

void SupplierDocumentForm::ARTSTAMOVClick()
{
    Vista_scheda(false);
}

void SupplierDocumentForm::FORARTSTAMOV()
{
    Vista_scheda(true);
}

void SupplierDocumentForm::Informazioni_fornitore()
{
    // Record 0 means that no supplier has been chosen yet.
    if (fornitore.record == 0)
        return;
    Informazioni_cliente_fornitore(Documento().Tabella_di(QStringLiteral("FORNITOR")), int(fornitore.record), false,
                                   false);
    ED_FORNITORE->setFocus();
}

void SupplierDocumentForm::Nuovo_fornitore()
{
    Scheda_fornitore(true);
}

void SupplierDocumentForm::Modifica_fornitore()
{
    if (fornitore.record > 0)
        Scheda_fornitore(false);
}

// Apri_fornitore receives -1 for a new card or the record number to edit, and its result counts as
// saved only above 0.
void SupplierDocumentForm::Scheda_fornitore(bool nuovo)
{
    if (!Apri_fornitore || !Documento().Aperto())
        return;
    const int salvato = Apri_fornitore(nuovo ? -1 : int(fornitore.record));
    Tabella &t = Documento().Tabella_di(QStringLiteral("FORNITOR"));
    // Refreshed whether or not something was saved, before the table is positioned again.
    t.Refresh();
    if (salvato > 0) {
        // The old codes are cleared before the saved record is loaded, as it may be a different
        // supplier from the one shown.
        fornitore.mmcc = fornitore.ssss = 0;
        dati_fornitore(uint32_t(salvato), true);
    } else if (fornitore.record > 0) {
        // Nothing was saved, so the table goes back to the supplier still on the form.
        t.Go(fornitore.record);
    }
}

} // namespace vorn
