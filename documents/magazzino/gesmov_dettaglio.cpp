// The movement form's data-page list of the first lines, the quick entry
// of _ACAPO and the choice of the customer's card.

#include "documents/magazzino/u_gesmov.h"

#include "documents/comune/griglia_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace vorn {

namespace {

// Entering the list opens the lines page.
class Entrata_dettaglio : public QObject
{
public:
    // The form is the parent, so the filter is destroyed with it and the reference lasts as long
    // as it is needed.
    explicit Entrata_dettaglio(TFM_GESMOV &form) : QObject(&form), m_form(form) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The page change waits for the event loop, so focus does not move again while this focus
        // event is still being delivered. With the form as context, the call is dropped if the
        // form is gone by then.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, &m_form, [f = &m_form] { f->Vai_al_corpo(true); });
        return false;
    }

private:
    TFM_GESMOV &m_form;
};

QString cifreDettaglio(double valore, int decimali, const char *picture)
{
    return Formatta_picture(valore, {.picture = QString::fromLatin1(picture), .decimali = decimali}).trimmed();
}

} // namespace

void TFM_GESMOV::Crea_dettaglio(QFormLayout &modulo)
{
    DTL_DETTAGLIO = new QTreeWidget(TS_DATI);
    DTL_DETTAGLIO->setObjectName(QStringLiteral("DTL_DETTAGLIO"));
    DTL_DETTAGLIO->setRootIsDecorated(false);
    // Focus by click only: moving through the fields with Tab must not enter the list, since its
    // focus opens the lines page.
    DTL_DETTAGLIO->setFocusPolicy(Qt::ClickFocus);
    DTL_DETTAGLIO->setHeaderLabels({QStringLiteral("T"), QStringLiteral("articolo"), QStringLiteral("descrizione"),
                                    QStringLiteral("telaio"), QStringLiteral("um"), QStringLiteral("iva"),
                                    QStringLiteral("qtà"), QStringLiteral("Prezzo"), QStringLiteral("Importo")});
    // The chassis column starts hidden; Aggiorna_dettaglio decides on it from the causal.
    DTL_DETTAGLIO->setColumnHidden(3, true);
    DTL_DETTAGLIO->installEventFilter(new Entrata_dettaglio(*this));
    modulo.addRow(DTL_DETTAGLIO);
    // Back on the data page the list shows the lines as they are now, and
    // the staff member's field has the focus.
    auto prima = PC_DOCUMENTO->onChanged;
    // The earlier handler is kept and runs first, otherwise setting this one would drop it.
    PC_DOCUMENTO->onChanged = [this, prima](QWidget *pagina) {
        if (prima)
            prima(pagina);
        // The lines page has no commands of the tool bar; the data page
        // shows them again, the stored movement's own with them.
        if (pagina == TS_CORPO) {
            for (QWidget *b : std::initializer_list<QWidget *>{TB_CONF, TB_ELIMINA, TB_PULIZIA, TB_PRELIEVO, TB_TOTALE,
                                                               TB_ATTIVASTAMPA, TB_ATTIVASTAMPAMOV, TB_PREV, TB_NEXT})
                if (b)
                    b->setVisible(false);
        } else if (pagina == TS_DATI) {
            for (QWidget *b : std::initializer_list<QWidget *>{TB_CONF, TB_TOTALE, TB_PULIZIA})
                b->setVisible(true);
            // The print buttons hidden on the lines page are left to this call instead of being
            // shown outright.
            Mostra_pulsanti_stampa();
            // Deleting and stepping to the previous or next movement are offered only with a
            // stored movement loaded.
            for (QWidget *b : std::initializer_list<QWidget *>{TB_ELIMINA, TB_PREV, TB_NEXT})
                b->setVisible(Caricato);
            SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
            Aggiorna_dettaglio();
            AE_CODPER->setFocus();
        }
    };
}

// Rebuilds the list from the work copy. Headings and the chassis column are set before the test on
// Aperto, so they suit the causal even when there are no lines to show.
void TFM_GESMOV::Aggiorna_dettaglio()
{
    if (!DTL_DETTAGLIO)
        return;
    DTL_DETTAGLIO->clear();
    Movimento_magazzino &m = *m_mov;
    // Decides headings and fields together: PREIVA and IMPIVA with VAT included, PREZZO and
    // IMPORTO otherwise. The two must change together or the figures would stand under the wrong
    // heading.
    const bool ivato = m.Vendita_dettaglio();
    QTreeWidgetItem *intestazione = DTL_DETTAGLIO->headerItem();
    intestazione->setText(7, ivato ? QStringLiteral("Prezzo Ivato") : QStringLiteral("Prezzo"));
    intestazione->setText(8, ivato ? QStringLiteral("Importo Ivato") : QStringLiteral("Importo"));
    DTL_DETTAGLIO->setColumnHidden(3, !m.causale.tipi_riga.contains(u'M') || m.causale.codice == 0);
    if (!m.Aperto())
        return;
    Tabella &b = m.Buffer();
    // The loop moves the buffer's current record, so the position is noted here and put back at
    // the end.
    const uint32_t posizione = b.RecNo();
    // The limit of seven counts lines shown, not records read. With nine rows of which 2 and 4 are
    // removed, the list shows 1, 3, 5, 6, 7, 8 and 9.
    for (uint32_t r = 1; r <= b.RecCount() && DTL_DETTAGLIO->topLevelItemCount() < 7; ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        const QString um = b.GetTrimString("UM").toUpper().leftJustified(2, u' ');
        QString importo;
        // The guarantee is tested first and wins over the unit of measure. In these cases a word
        // takes the place of the amount, while price and quantity keep their figures.
        if (b.GetTrimString("GARANZIA").toUpper() == u"S")
            importo = QStringLiteral("Garanzia");
        else if (um == u"SM")
            importo = QStringLiteral("Sconto merce");
        else if (um == u"OM" || um == u"IM")
            importo = QStringLiteral("Omaggio");
        else
            importo = cifreDettaglio(b.GetDouble(ivato ? "IMPIVA" : "IMPORTO"), 2, "@ZE 999.999.999,99");
        auto *nodo = new QTreeWidgetItem(
            {b.GetTrimString("TIPO"), b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), b.GetTrimString("TELAIO"),
             b.GetTrimString("UM"), b.GetTrimString("IVA"), cifreDettaglio(b.GetDouble("QTA"), 3, "@ZE 999999999,999"),
             cifreDettaglio(b.GetDouble(ivato ? "PREIVA" : "PREZZO"), 4, "@ZE 999.999.999,9999"), importo});
        DTL_DETTAGLIO->addTopLevelItem(nodo);
    }
    // A position of 0 or beyond the last record is not restored.
    if (posizione >= 1 && posizione <= b.RecCount())
        b.Go(posizione);
}

// Picks the next step from what the article line still lacks: no VAT code leads to the UM column,
// a zero price to the quantity, and a line with both gets a new line after the last. Lines of a
// type other than A are left alone.
void TFM_GESMOV::Inserimento_rapido()
{
    Movimento_magazzino &m = *m_mov;
    if (!m.Aperto() || !Nel_corpo())
        return;
    const uint32_t r = Riga_corrente();
    if (r == 0)
        return;
    Tabella &b = m.Buffer();
    b.Go(r);
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    const int riga = DBG_MOV->currentIndex().row();
    if (b.GetTrimString("IVA").isEmpty()) {
        DBG_MOV->goToRow(riga, DBG_MOV->columnByName(QStringLiteral("DBG_MOVUM")));
    } else if (b.GetDouble("PREZZO") == 0) {
        DBG_MOV->goToRow(riga, DBG_MOV->columnByName(QStringLiteral("DBG_MOVQTA")));
    } else {
        // Priced: a new line after the last one.
        DBG_MOV->goToRow(DBG_MOV->rowCount() - 1, DBG_MOV->startColumn ? DBG_MOV->startColumn() : 0);
        // The grid must already stand on the last row, which the goToRow above sees to; without a
        // startColumn hook it uses column 0.
        Giu_ultima_riga();
    }
}

// Leaves cc on the record tested. With messaggio false the same checks run silently.
bool TFM_GESMOV::Carta_selezionabile(Tabella &cc, uint32_t record, bool messaggio)
{
    cc.Go(record);
    const QDate emessa = cc.GetDate("DATAEMI");
    // Compared only when both dates are valid. A card issued on 10.05 is refused for a document of
    // 09.05 and accepted for one of 10.05.
    if (emessa.isValid() && ME_DATA_REG->date().isValid() && ME_DATA_REG->date() < emessa) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nCARD non selezionabile.\n\nData documento inferiore alla data di emissione carta."));
        return false;
    }
    // A card with nothing left is still accepted when it is the one the loaded movement came with,
    // so reopening that movement does not lose its card.
    if (Residuo_carta(cc) <= 0 && !(Caricato && record == m_carta_caricata)) {
        if (messaggio)
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nCARD non selezionabile.\n\nTotale Utilizzato non presente."));
        return false;
    }
    return true;
}

// Leaving the list and choosing a refused card end alike: the header and the field are cleared,
// even if a card was there before. record_carta and ncard are set or zeroed together, so they
// cannot point to different cards.
void TFM_GESMOV::BTR_NCARDClick()
{
    Movimento_magazzino &m = *m_mov;
    Testata_movimento &t = m.testata;
    if (!m.causale.card || !m.Aperto())
        return;
    Tabella &cc = m.Tabella_di(QStringLiteral("CLICARD"));
    const uint32_t record = Seleziona_carta_fedelta(t.mmcc, t.ssss, 0, true, &cc, true);
    if (record > 0 && Carta_selezionabile(cc, record, true)) {
        cc.Go(record);
        t.record_carta = record;
        t.ncard = cc.GetInteger("NUMERO");
        AE_NCARD->setValue(t.ncard);
    } else {
        t.record_carta = 0;
        t.ncard = 0;
        AE_NCARD->clear();
    }
    AE_NCARD->setFocus();
}

} // namespace vorn
