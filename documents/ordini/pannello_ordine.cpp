// OrderDocumentForm: the row panel under the line grid of the customer
// order and quote forms, the stock side views of its figures, the cell
// texts of the numeric columns and the column-header clicks (find a line,
// the description language).
#include "documents/comune/lingua_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/ordini/documento_ordine_form.h"
#include "documents/ordini/righe_ordine.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/documento_cliente.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

// A stock figure of the panel: a click opens its side view.
class Cifra_cliccabile : public QLabel
{
public:
    // One class serves both a figure and its caption, so a click on either does the same thing.
    // The callback is stored by value, so whatever it captures must outlive the label; the panel's
    // callbacks capture the form.
    Cifra_cliccabile(QWidget *parent, const QString &nome, std::function<void()> clic)
        : QLabel(parent), m_clic(std::move(clic))
    {
        setObjectName(nome);
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setMinimumWidth(70);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The callback runs last, after QLabel has handled the event, and only for the left
        // button. An empty callback is tolerated and the click then does nothing.
        if (e->button() == Qt::LeftButton && m_clic)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

} // namespace

// Wires the grid first and then lays out the panel: rows 0 to 3 hold caption and value pairs, rows
// 4 and 5 the stock figures under their captions. TS_CORPO and DBG_ORD must already exist, since
// the labels are made as children of the one and the callbacks are set on the other.
void OrderDocumentForm::Crea_pannello_riga()
{
    // The unit goes along with the value because the text of an IMPORTO cell can depend on it.
    DBG_ORD->cellText = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        return Testo_cella_riga_ordine(campo, valore(campo), valore(QStringLiteral("UM")).toString());
    };
    // The record number is ignored because Pannello_riga asks the grid for the current record
    // itself. From here on the callback can fire before the labels below exist, which is why
    // Pannello_riga tests LB_D_RIGA.
    DBG_ORD->onRecordChanged = [this](uint32_t) { Pannello_riga(); };
    DBG_ORD->header()->setSectionsClickable(true);
    QObject::connect(DBG_ORD->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_ORDColumnClick(c); });

    auto *pannello = new QGridLayout;
    // The caption takes column col and the value col + 1, so pairs start at columns 0, 2 and 4.
    // Without a caption the value still goes to col + 1: LB_D_ELIMINATO, asked for at 4, lands in
    // column 5, just after the description that spans columns 1 to 4.
    auto etichetta = [&](const char *nome, const char *didascalia, int riga, int col, int colonne = 1) {
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        if (didascalia)
            pannello->addWidget(new QLabel(QString::fromUtf8(didascalia), TS_CORPO), riga, col);
        pannello->addWidget(l, riga, col + 1, 1, colonne);
        return l;
    };
    // The description over the room of the captions under it (its row has
    // none), the deleted mark at the end.
    LB_D_DESCRIZIONE = etichetta("LB_D_DESCRIZIONE", "DESCRIZIONE :", 0, 0, 4);
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO", nullptr, 0, 4);
    LB_D_CLASCONTI = etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 0);
    LB_D_SCONTOMEDIO = etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 1, 2);
    LB_D_SCONTI = etichetta("LB_D_SCONTI", nullptr, 1, 4);
    LB_D_PROVV = etichetta("LB_D_PROVV", "% Provv.  :", 2, 0);
    LB_D_NLOTTO = etichetta("LB_D_NLOTTO", "LOTTO :", 2, 2);
    LB_D_RIGA = etichetta("LB_D_RIGA", "N° riga", 2, 4);
    LB_D_NOTEART = etichetta("LB_D_NOTEART", "Note Articolo :", 3, 0);
    // Makes a caption in row 4 and its figure in row 5, both calling the same member function, and
    // returns only the figure, whose text changes with the line.
    auto cifra = [&](const char *nome, const char *didascalia, int col, void (OrderDocumentForm::*clic)()) {
        auto *t = new Cifra_cliccabile(TS_CORPO, QString(), [this, clic] { (this->*clic)(); });
        t->setText(QString::fromUtf8(didascalia));
        // The caption's object name comes from the figure's, so LB_D_GIACENZA gives LB_T_GIACENZA
        // and the two stay distinct when looked up by name.
        t->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_")));
        auto *l = new Cifra_cliccabile(TS_CORPO, QString::fromLatin1(nome), [this, clic] { (this->*clic)(); });
        pannello->addWidget(t, 4, col);
        pannello->addWidget(l, 5, col);
        return l;
    };
    LB_D_IMPEGNATO = cifra("LB_D_IMPEGNATO", "Impegnato", 0, &OrderDocumentForm::IMPARTClick);
    LB_D_ORDINATO = cifra("LB_D_ORDINATO", "Ordinato", 1, &OrderDocumentForm::ORDARTClick);
    LB_D_GIACENZA = cifra("LB_D_GIACENZA", "Giacenza", 2, &OrderDocumentForm::ARTSTAMOVClick);
    LB_D_QTACAM = cifra("LB_D_QTACAM", "Campagne", 3, &OrderDocumentForm::CAMARTClick);
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    // Lets the box paint its own palette background; a plain child widget would show its parent's
    // through it.
    PN_QTADIS->setAutoFillBackground(true);
    auto *disp = new QVBoxLayout(PN_QTADIS);
    disp->setContentsMargins(2, 0, 2, 0);
    auto *titolo = new Cifra_cliccabile(PN_QTADIS, QStringLiteral("LB_T_QTADIS"), [this] { CLIARTSTAMOV(); });
    titolo->setText(QStringLiteral("Disponibilità"));
    disp->addWidget(titolo);
    LB_D_QTADIS = new Cifra_cliccabile(PN_QTADIS, QStringLiteral("LB_D_QTADIS"), [this] { CLIARTSTAMOV(); });
    disp->addWidget(LB_D_QTADIS);
    // The box spans rows 4 and 5 in column 4, level with the four figures in columns 0 to 3.
    pannello->addWidget(PN_QTADIS, 4, 4, 2, 1);
    Pagina_corpo()->addLayout(pannello);
}

// The panel of the current line.
void OrderDocumentForm::Pannello_riga()
{
    // Does nothing while Trova_riga holds the panel still, or before the labels are made.
    if (!Visualizza_riga || !LB_D_RIGA)
        return;
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    Documento_cliente &doc = Documento();
    if (!doc.Aperto()) {
        Pulisci_pannello_riga(e);
        return;
    }
    Riga_pannello r;
    r.buffer = &doc.Buffer();
    // An empty grid passes record 0 rather than asking for a current record it does not have.
    r.record = DBG_ORD->rowCount() > 0 ? DBG_ORD->currentRecNo() : 0;
    r.articoli = &doc.Tabella_di(QStringLiteral("ARTICOLI"));
    // A null table tells the shared panel code that this form shows no vehicle data.
    r.mezzi = Mezzi_nel_pannello() ? &doc.Tabella_di(QStringLiteral("MEZZI")) : nullptr;
    r.note = &doc.Tabella_di(QStringLiteral("ARTNOTE"));
    r.campagna = Qta_campagna;
    r.data = ME_DATA->text();
    Mostra_pannello_riga(e, r);
    Aggiorna_totali();
}

// Side views of the stock figures: a posted line, no editor open.
void OrderDocumentForm::Vista_impegnato(int genere)
{
    // The tests run in order, so the line is checked only once no cell is being edited. The view
    // opener may be unset, and the click is then ignored.
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_riepilogo)
        return;
    Tabella &b = Documento().Buffer();
    // Only kind 3, the campaign figure, is bound to the document date; kinds 1 and 2 pass an empty
    // one.
    const QString data = genere == 3 ? ME_DATA->text() : QString();
    Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(), data, genere);
}

void OrderDocumentForm::IMPARTClick()
{
    Vista_impegnato(1);
}

void OrderDocumentForm::ORDARTClick()
{
    Vista_impegnato(2);
}

void OrderDocumentForm::CAMARTClick()
{
    Vista_impegnato(3);
}

// Opens the article's stock card, for the document's customer or for everybody. Unlike
// Vista_impegnato, which hands the line type on, it accepts only lines of type A.
void OrderDocumentForm::Vista_scheda(bool cliente)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_scheda_articolo)
        return;
    Documento_cliente &doc = Documento();
    Tabella &b = doc.Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    const Testata_cliente &t = doc.Testata();
    // Zero in both party codes asks for the card without a customer; ARTSTAMOVClick takes this
    // way, CLIARTSTAMOV passes the codes of the header.
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), cliente ? t.mmcc : 0, cliente ? t.ssss : 0);
}

void OrderDocumentForm::ARTSTAMOVClick()
{
    Vista_scheda(false);
}

void OrderDocumentForm::CLIARTSTAMOV()
{
    Vista_scheda(true);
}

void OrderDocumentForm::DBG_ORDColumnClick(int colonna)
{
    // Columns are looked up by name, so the clicks still match if the grid's columns are arranged
    // differently. Other headings do nothing.
    if (colonna == DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")) && Griglia_non_in_modifica())
        Trova_riga();
    else if (colonna == DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")))
        Scegli_lingua();
}

// A click on the article heading: a line found by code or description.
void OrderDocumentForm::Trova_riga()
{
    Documento_cliente &doc = Documento();
    if (!doc.Aperto())
        return;
    // Record changes during the search would refresh the panel and the totals at every step. The
    // flag makes Pannello_riga return at once, so it must be set again before the single refresh
    // at the end.
    Visualizza_riga = false;
    Tabella &b = doc.Buffer();
    Trova_riga_dettaglio(*DBG_ORD, b, b.Nome(), DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")), SB_INFO);
    Visualizza_riga = true;
    // The search was given the status bar for its own messages, so the document's text is put
    // back.
    SB_INFO->setPanelText(0, Testo_documento);
    Pannello_riga();
}

// A click on the description heading: the language of the descriptions.
void OrderDocumentForm::Scegli_lingua()
{
    Documento_cliente &doc = Documento();
    // The third argument says whether there are lines whose descriptions could be rewritten. The
    // result is true when they have to be.
    const bool ripristina =
        Scegli_lingua_righe(DBG_ORD, DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")),
                            doc.Aperto() && DBG_ORD->rowCount() > 0, Lingua_descrizioni, Nome_lingua);
    // The lines typed from now on take it too.
    doc.lingua = Lingua_descrizioni;
    if (!ripristina)
        return;
    Tabella &b = doc.Buffer();
    // The grid is detached while the rewrite walks the buffer, so it does not follow the table's
    // moves or show half-changed lines. It must be attached again before goToRow and the panel
    // refresh, which need its rows.
    DBG_ORD->attachTable(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ripristina_descrizioni();
    QApplication::restoreOverrideCursor();
    DBG_ORD->attachTable(&b);
    // The old position is not kept: the cursor restarts on the first row at the start column.
    DBG_ORD->goToRow(0, DBG_ORD->startColumn());
    Pannello_riga();
}

void OrderDocumentForm::Ripristina_descrizioni()
{
    Documento_cliente &doc = Documento();
    Tabella &b = doc.Buffer();
    QStringList copiati;
    // Collects the names of the last two fields of the buffer, numbered from 1: with 30 fields, 29
    // and 30. The lower bound of 1 keeps a single-field buffer from asking for field 0. The choice
    // goes by position, so fields appended to the buffer change which ones are passed.
    for (int n = std::max(1, b.FieldCount() - 1); n <= b.FieldCount(); ++n)
        copiati << b.FieldName(n);
    Ripristina_descrizioni_righe(b, doc.Tabella_di(QStringLiteral("ARTICOLI")),
                                 doc.Tabella_di(QStringLiteral("ARTTRA")), Lingua_descrizioni, {}, copiati);
}

} // namespace vorn
