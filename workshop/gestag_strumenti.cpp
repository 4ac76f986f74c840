// The coupon's line tools: the import of _LAVDET rows, the price-list
// change, the terminal choice, the article panels, the grid's popup menu
// and its column headers.

#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/righe_documento.h"
#include "lib/officina/tagliando.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "workshop/strumenti_officina.h"
#include "workshop/u_gestag.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <string_view>

namespace vorn {

void TFM_GESTAG::Prepara_lavagna(Documento_lavagna &d)
{
    // The shared settings come first, since the lines below overwrite some of them.
    WorkshopDocumentForm::Prepara_lavagna(d);
    // The row's VAT code is checked without the customer's.
    d.iva_cliente.clear();
    d.split_payment = 0;
    // Translation is asked for only while a language is chosen, which DBG_ORDColumnClick does from
    // the description header.
    d.traduzione = !m_lingua.isEmpty();
}

void TFM_GESTAG::Cambia_listino_righe(int listino)
{
    // The F9 hint shows only after a recalculation: with no lines, or with the price list already
    // in the header, the call returns before writing to the status bar.
    Cambia_listino_officina(SB_INFO, Coupon(), listino,
                            {.domanda = QStringLiteral("SI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO ?"),
                             .dopo = QStringLiteral(" Premere F9 per passare alla pagina del dettaglio")});
}

void TFM_GESTAG::Crea_strumenti_righe()
{
    // Filled by Crea_pulsante_terminale with the row that holds its button; the label grid and the
    // four panels are placed relative to that row, so the button must be made first.
    QBoxLayout *riga = nullptr;
    PN_TERMINALE = Crea_pulsante_terminale(TS_CORPO, Pagina_corpo(), &riga);
    // The current line: description, deleted mark, discount class,
    // discounts and their equivalent, the row; stock, committed (the
    // workshop's included), ordered and availability, each a panel that
    // opens its view (committed and ordered to their summary, stock and
    // availability to the article card). No locations, deposits or
    // campaigns on the coupon.
    auto *griglia = new QGridLayout;
    // A caption goes in column c and its value in c + 1, hence the steps of two: "Sconti :" at 2
    // has its figure at 3. LB_D_ELIMINATO has no caption and leaves column 2 empty.
    auto etichetta = [&](const char *nome, const char *didascalia, int r, int c) {
        return Etichetta_pannello(griglia, nome, didascalia, r, c);
    };
    etichetta("LB_D_DESCRIZIONE", "DESCRIZIONE :", 0, 0);
    etichetta("LB_D_ELIMINATO", nullptr, 0, 2);
    etichetta("LB_D_RIGA", "N° riga", 0, 4);
    etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 0);
    etichetta("LB_D_SCONTI", "Sconti :", 1, 2);
    etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 1, 4);
    // Inserting at the row's own index puts the labels just above it.
    Pagina_corpo()->insertLayout(Pagina_corpo()->indexOf(riga), griglia);
    // Counts up from 0, so the panels take places 0 to 3 in the order of the calls, ahead of the
    // row's stretch, which keeps the terminal button at the right end.
    int posizione = 0;
    auto pannello = [&](const char *nome, const char *testo, const char *cifra, std::function<void()> azione) {
        auto *p = new QFrame(TS_CORPO);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::StyledPanel);
        p->setCursor(Qt::PointingHandCursor);
        auto *fuori = new QVBoxLayout(p);
        fuori->setContentsMargins(1, 1, 1, 1);
        // The availability's figure on PN_QTADIS, which takes its colour.
        QWidget *dentro = p;
        // The string_view compares the characters; comparing the two const char pointers would
        // test addresses instead.
        if (std::string_view(cifra) == "LB_D_QTADIS") {
            dentro = new QWidget(p);
            dentro->setObjectName(QStringLiteral("PN_QTADIS"));
            dentro->setAutoFillBackground(true);
            fuori->addWidget(dentro);
        }
        // A widget holds one layout only, so without the inner widget the frame's own layout is
        // reused and its margins of 1 become 4 and 1. For the availability the frame keeps its
        // margins of 1 around PN_QTADIS.
        auto *v = dentro == p ? fuori : new QVBoxLayout(dentro);
        v->setContentsMargins(4, 1, 4, 1);
        v->addWidget(new QLabel(QString::fromUtf8(testo), dentro));
        auto *l = new QLabel(dentro);
        l->setObjectName(QString::fromLatin1(cifra));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->addWidget(l);
        Al_clic(p, std::move(azione));
        riga->insertWidget(posizione++, p);
    };
    pannello("IMPART", "Impegnato", "LB_D_IMPEGNATO", [this] { IMPARTClick(); });
    pannello("ORDART", "Ordinato", "LB_D_ORDINATO", [this] { ORDARTClick(); });
    pannello("ARTSTAMOV", "Giacenza", "LB_D_GIACENZA", [this] { ARTSTAMOVClick(); });
    pannello("CLIARTSTAMOV", "Disponibilità", "LB_D_QTADIS", [this] { CLIARTSTAMOVClick(); });
    QObject::connect(DBG_ORD->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_ORDColumnClick(c); });
    // Each move to another record redraws the panel through Mostra_riga_corrente, unless
    // Visualizza_riga is off.
    DBG_ORD->onRecordChanged = [this](uint32_t) { Mostra_riga_corrente(); };
}

void TFM_GESTAG::Mostra_riga_corrente()
{
    // The empty date goes with the coupon showing no campaign figures.
    if (Visualizza_riga)
        Mostra_pannello_officina(QString());
}

// Back from the customers form: a customer saved there taken as new.
uint32_t TFM_GESTAG::Cliente_dopo_scheda(bool, uint32_t, int salvato)
{
    if (salvato <= 0)
        return 0;
    // The customer codes in the header are zeroed only when a record was saved; closing the
    // customers form without saving returns 0 above and leaves the header alone.
    m_tag->testata.mmcc = m_tag->testata.ssss = 0;
    return uint32_t(salvato);
}

void TFM_GESTAG::Adatta_menu_righe()
{
    // Deleting a QAction also takes it out of the menu, and deleting a null result does nothing,
    // so a missing entry is harmless. MENU_61 must go before its replacement is made under the
    // same name, or a lookup by name could find the old one.
    for (const char *nome : {"MENU_61", "MENU_62", "MENU_63", "MENU_65"})
        delete MENU_RIGHE->findChild<QAction *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly);
    auto *a = new QAction(QStringLiteral("CTRL+A - Ricerca gli Articoli Alternativi"), MENU_RIGHE);
    a->setObjectName(QStringLiteral("MENU_61"));
    QObject::connect(a, &QAction::triggered, this, [this] {
        // The menu entry replays Ctrl+A on the grid, so menu and keyboard share one path.
        // sendEvent delivers at once, which is why the event can live on the stack.
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(DBG_ORD, &giu);
    });
    // In the place of the catalogue item's neighbour.
    const QList<QAction *> voci = MENU_RIGHE->actions();
    // Stays null when MENU_10 is absent or last, and insertAction then appends at the end. With
    // MENU_10 at index 3 the new entry goes before index 4, right under it.
    QAction *dopo = nullptr;
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i]->objectName() == u"MENU_10" && i + 1 < voci.size())
            dopo = voci[i + 1];
    MENU_RIGHE->insertAction(dopo, a);
}

// Only two headers react, and only with a coupon open: the article column starts a search among
// the lines, the description column changes the language of the descriptions.
void TFM_GESTAG::DBG_ORDColumnClick(int colonna)
{
    Tagliando &o = Coupon();
    if (!o.Aperto())
        return;
    const int articolo = DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    const int descrizione = DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC"));
    if (colonna == articolo && articolo >= 0) {
        if (!Griglia_non_in_modifica())
            return;
        // Switched off so that the records passed during the search do not redraw the line panel;
        // it must be switched on again afterwards, or the panel would stop following the current
        // line.
        Visualizza_riga = false;
        Trova_riga_dettaglio(*DBG_ORD, o.Buffer(), QStringLiteral("_TAGLIDET"), articolo, SB_INFO);
        Visualizza_riga = true;
        SB_INFO->setPanelText(0, Testo_documento);
        return;
    }
    if (colonna != descrizione || descrizione < 0)
        return;
    // When the choice answers false, the lines and their descriptions stay untouched.
    if (!Scegli_lingua_righe(DBG_ORD, descrizione, DBG_ORD->rowCount() > 0, m_lingua, m_nome_lingua))
        return;
    Tabella &b = o.Buffer();
    Tabella arttra(QStringLiteral("ARTTRA")), catalogo(QStringLiteral("TABM2"));
    // The grid is detached while the descriptions are rewritten, so it does not follow the
    // buffer's movements. It is attached again below even when ARTTRA could not be opened.
    DBG_ORD->attachTable(nullptr);
    {
        ui::BusyCursor attesa;
        if (Apri_archivi(false, {&arttra}, {}, catalogo, true)) {
            Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
            articoli.Refresh();
            Ripristina_descrizioni_righe(b, articoli, arttra, m_lingua);
            arttra.Close();
        }
    }
    DBG_ORD->attachTable(&b);
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Back on the first row, the cursor goes to the article column if DISCOTRA is "S"; with any
    // other value, or an empty TAB_MAG, it goes to DBG_ORDTIPO.
    const bool codice = !mag.Eof() && Campo_maiuscolo(mag, "DISCOTRA") == u"S";
    DBG_ORD->goToRow(0, codice ? articolo : DBG_ORD->columnByName(QStringLiteral("DBG_ORDTIPO")));
}

} // namespace vorn
