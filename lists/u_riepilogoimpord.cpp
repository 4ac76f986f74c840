/*
 * Computes the order or campaign rows for an article, shows them in a modal tree and returns the
 * total. Apri_riepilogo_impegnato_ordinato checks its arguments, has Calcola_impegnato_ordinato
 * fill the rows, then hands them to Carica and runs the dialog. The value of genere steers the
 * calculation, the title and the messages alike: 1 for IMPEGNATO, 2 for ORDINATO, other values for
 * CAMPAGNE. The total comes from the calculation, so nothing done in the dialog changes it.
 */
#include "lists/u_riepilogoimpord.h"

#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/magazzino/riepilogo_impegnato.h"
#include "lists/albero_informazioni.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_RIEPILOGOIMPORD *FM_RIEPILOGOIMPORD = nullptr;

namespace {

enum Colonna_impegnato { CIM_CLIENTE, CIM_NUMERO, CIM_DATA, CIM_QTA, CIM_NOTE, CIM_CONSEGNA, CIM_TIPO, CIM_NUM };

// The focused cell money green; every other cell keeps its row's colours.
class Cella_impegnato : public QStyledItemDelegate
{
public:
    // The tree is made the parent so that it destroys the delegate; setItemDelegate does not take
    // ownership.
    explicit Cella_impegnato(QTreeWidget *albero) : QStyledItemDelegate(albero), m_albero(albero) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Done after the base class has filled the option: with these flags left on, the style
        // could draw its selection and focus over the row colours set by Carica.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // The current index names one cell, so row and column must both match; the rest of the row
        // keeps its own background.
        if (index == m_albero->currentIndex())
            option->backgroundBrush = QBrush(QColor(192, 220, 192));
    }

private:
    QTreeWidget *m_albero;
};

} // namespace

TFM_RIEPILOGOIMPORD::TFM_RIEPILOGOIMPORD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_RIEPILOGOIMPORD"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *banda = new QLabel(this);
    banda->setObjectName(QStringLiteral("PN_BANDA"));
    layout->addWidget(banda);
    DTL_IMPEGNATO = new Albero_informazioni(this, QStringLiteral("DTL_IMPEGNATO"), false);
    DTL_IMPEGNATO->setColumnCount(CIM_NUM);
    DTL_IMPEGNATO->setHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Numero"), QStringLiteral("Data"),
                                    QStringLiteral("Qtà"), QStringLiteral("Note"), QStringLiteral("Consegna"),
                                    QStringLiteral("Tipo")});
    // One width for each column before CIM_TIPO, which is hidden. A new visible column has to be
    // placed before it and given a width here.
    const int larghezze[CIM_TIPO] = {250, 60, 80, 90, 150, 80};
    for (int c = 0; c < CIM_TIPO; ++c)
        DTL_IMPEGNATO->setColumnWidth(c, larghezze[c]);
    DTL_IMPEGNATO->setColumnHidden(CIM_TIPO, true);
    DTL_IMPEGNATO->setItemDelegate(new Cella_impegnato(DTL_IMPEGNATO));
    layout->addWidget(DTL_IMPEGNATO);
    resize(800, 600);
}

void TFM_RIEPILOGOIMPORD::Carica(const QString &articolo, int genere, const std::vector<Riga_impegnato> &righe)
{
    setWindowTitle(QStringLiteral(" LISTA ") + (genere == 1   ? QStringLiteral("IMPEGNATO")
                                                : genere == 2 ? QStringLiteral("ORDINATO")
                                                              : QStringLiteral("CAMPAGNE")));
    DTL_IMPEGNATO->clear();
    // The label is found by the object name given in the constructor; changing the name in one
    // place only would leave the banner without text and raise no error.
    if (auto *banda = findChild<QLabel *>(QStringLiteral("PN_BANDA")))
        banda->setText(QStringLiteral("Articolo \" ") + articolo.trimmed().toUpper() +
                       QStringLiteral(" \" - ESC per uscire"));
    DTL_IMPEGNATO->headerItem()->setText(CIM_CLIENTE,
                                         genere == 2 ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    for (const Riga_impegnato &r : righe) {
        auto *i = new QTreeWidgetItem(
            DTL_IMPEGNATO, {r.nome, r.numero, r.data, r.quantita, r.note, r.consegna, QString::number(r.tipo)});
        i->setTextAlignment(CIM_NUMERO, Qt::AlignRight | Qt::AlignVCenter);
        i->setTextAlignment(CIM_DATA, Qt::AlignCenter);
        i->setTextAlignment(CIM_QTA, Qt::AlignRight | Qt::AlignVCenter);
        i->setTextAlignment(CIM_CONSEGNA, Qt::AlignCenter);
        if (r.tipo == 0)
            continue;
        // Type 1 rows get a light salmon background and other non-zero types yellow, both in bold;
        // type 0 has already been skipped and keeps the plain look.
        const QColor fondo = r.tipo == 1 ? QColor(251, 213, 202) : QColor(255, 255, 0);
        for (int c = 0; c < CIM_NUM; ++c) {
            QFont f = DTL_IMPEGNATO->font();
            f.setBold(true);
            i->setFont(c, f);
            i->setBackground(c, fondo);
        }
    }
}

double Apri_riepilogo_impegnato_ordinato(const QString &articolo, const QString &tipo, const QString &data, int genere,
                                         ui::StatusBar *barra)
{
    const QString codice = articolo.trimmed().toUpper();
    const QString t = tipo.trimmed().toUpper();
    // Ends with 0 before any calculation. A type of " a " passes as "A", while "X" or a blank
    // article code does not.
    if (codice.isEmpty() || (t != u"A" && t != u"M"))
        return 0;
    std::vector<Riga_impegnato> righe;
    bool aperte = false;
    double totale = 0;
    {
        ui::BusyCursor cursore;
        Avanzamento_barra avanzamento(barra);
        // Declared after avanzamento, whose address it receives, so it is destroyed first; the
        // busy cursor goes last.
        Stato_barra stato(&avanzamento);
        stato.mostra(QString(), QStringLiteral(" Elaborazione in corso ..."),
                     QStringLiteral(" Elaborazione in corso ..."));
        totale = Calcola_impegnato_ordinato(codice, t, data, genere, righe, aperte);
    }
    // When aperte is still false the result is 0 with no message from here, unlike an empty list
    // below, which is reported and still returns the computed total.
    if (!aperte)
        return 0;
    if (righe.empty()) {
        Mostra_messaggio(genere == 1   ? QStringLiteral("ATTENZIONE ! Articolo Impegnato non presente in Ordini.")
                         : genere == 2 ? QStringLiteral("ATTENZIONE ! Articolo Ordinato non presente in Ordini.")
                                       : QStringLiteral("ATTENZIONE ! Articolo non presente in Campagne."));
        return totale;
    }
    // Clears a dialog still held from an earlier call before the global pointer is reused.
    delete FM_RIEPILOGOIMPORD;
    FM_RIEPILOGOIMPORD = nullptr;
    {
        // Covers building and filling only, so the normal cursor is back when exec starts.
        ui::BusyCursor cursore;
        FM_RIEPILOGOIMPORD = new TFM_RIEPILOGOIMPORD(ui::uiOptions().mainWindow);
        FM_RIEPILOGOIMPORD->Carica(codice, genere, righe);
        ui::prepareDialog(FM_RIEPILOGOIMPORD, ui::uiOptions().setPosWin);
    }
    FM_RIEPILOGOIMPORD->DTL_IMPEGNATO->setFocus();
    FM_RIEPILOGOIMPORD->exec();
    delete FM_RIEPILOGOIMPORD;
    FM_RIEPILOGOIMPORD = nullptr;
    return totale;
}

} // namespace vorn
