/*
 * Asks how a receipt is paid and whether to issue it, and returns the answer in the same
 * Dati_pagamento_cassa that carried the request. Mostra_dialogo_cassa builds a new dialog for each
 * request; Prepara loads the request into members and widgets before it is shown, and Leggi copies
 * the outcome back once exec has returned. m_tipo steers the rest: it decides whether an amount
 * can be typed, whether the lottery panel shows and which checks EmettiClick makes. Nothing is
 * printed or stored here; the outcome is only the fields Leggi fills.
 */
#include "documents/banco/u_cassa.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorn {

// Mostra_dialogo_cassa creates and deletes this dialog, and leaves the pointer null once it has
// closed.
TFM_CASSA *FM_CASSA = nullptr;

namespace {

QString euro(double valore, const char *picture)
{
    return QStringLiteral("€. ") + Formatta_picture(valore, {.picture = QString::fromLatin1(picture), .decimali = 2});
}

QPushButton *pulsante(const QString &testo, const char *nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // Buttons in a QDialog are auto-default, so Enter in an edit would press one of them. With
    // this off, Enter in the amount or the code does not confirm or cancel the sale.
    b->setAutoDefault(false);
    b->setMinimumHeight(48);
    return b;
}

// Caption of the amount edit for the kind of payment.
QString didascaliaImporto(int tipo)
{
    return tipo == PAGAMENTO_TICKET ? QStringLiteral("IMPORTO TICKET") : QStringLiteral("CONTANTI");
}

} // namespace

TFM_CASSA::TFM_CASSA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_CASSA"));
    setWindowTitle(QStringLiteral(" Operazione di Cassa - Genera Scontrino"));
    resize(483, 621);
    // Money green to the button face, corner to corner.
    setStyleSheet(QStringLiteral("QDialog#TFM_CASSA { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                 "stop:0 #C0DCC0, stop:1 palette(button)); }"));
    auto *layout = new QVBoxLayout(this);

    auto *tipi = new QHBoxLayout;
    CY_CONTANTI = new ui::CheckBox(QStringLiteral("CONTANTI"), this, QStringLiteral("CY_CONTANTI"));
    CY_CARTA = new ui::CheckBox(QStringLiteral("BANCOMAT - CARTA"), this, QStringLiteral("CY_CARTA"));
    CY_ASSEGNO = new ui::CheckBox(QStringLiteral("ASSEGNO"), this, QStringLiteral("CY_ASSEGNO"));
    CY_TICKET = new ui::CheckBox(QStringLiteral("TICKET"), this, QStringLiteral("CY_TICKET"));
    const std::pair<ui::CheckBox *, int> caselle[] = {{CY_CONTANTI, PAGAMENTO_CONTANTI},
                                                      {CY_CARTA, PAGAMENTO_CARTA},
                                                      {CY_ASSEGNO, PAGAMENTO_ASSEGNO},
                                                      {CY_TICKET, PAGAMENTO_TICKET}};
    for (const auto &voce : caselle) {
        // Box and kind are copied into locals because the lambda captures them by value and runs
        // long after the loop has ended.
        ui::CheckBox *casella = voce.first;
        const int tipo = voce.second;
        tipi->addWidget(casella);
        // Exactly one box stays ticked: a click on the ticked one ticks it
        // again and chooses its kind afresh.
        connect(casella, &QCheckBox::clicked, this, [this, casella, tipo] {
            // QCheckBox::clicked comes from the user and not from setChecked, so ticking and
            // unticking here does not start this handler again.
            casella->setChecked(true);
            for (ui::CheckBox *c : {CY_CONTANTI, CY_CARTA, CY_ASSEGNO, CY_TICKET})
                if (c != casella)
                    c->setChecked(false);
            Tipo_cambiato(tipo);
        });
    }
    layout->addLayout(tipi);

    auto *importi = new QGridLayout;
    auto *totale = new QLabel(QStringLiteral("Totale Scontrino"), this);
    totale->setObjectName(QStringLiteral("Label1"));
    importi->addWidget(totale, 0, 0);
    LB_D_TOTGEN = new ui::DescLabel(this, QStringLiteral("LB_D_TOTGEN"));
    importi->addWidget(LB_D_TOTGEN, 0, 1);
    LB_TIPOIMP = new QLabel(QStringLiteral("CONTANTI"), this);
    LB_TIPOIMP->setObjectName(QStringLiteral("LB_TIPOIMP"));
    importi->addWidget(LB_TIPOIMP, 1, 0);
    AE_CASH = new ui::AlignEdit(this, QStringLiteral("AE_CASH"));
    AE_CASH->setNumDec(2);
    AE_CASH->setNegativo(false);
    AE_CASH->setTextass(false);
    AE_CASH->setMaxLength(15);
    importi->addWidget(AE_CASH, 1, 1);
    auto *resto = new QLabel(QStringLiteral("RESTO"), this);
    resto->setObjectName(QStringLiteral("Label2"));
    importi->addWidget(resto, 2, 0);
    LB_D_RESTO = new ui::DescLabel(this, QStringLiteral("LB_D_RESTO"));
    importi->addWidget(LB_D_RESTO, 2, 1);
    layout->addLayout(importi);
    // textEdited fires on typing but not on setText, so the amount proposed by Prepara or
    // Tipo_cambiato leaves the change blank until the cashier edits it.
    connect(AE_CASH, &QLineEdit::textEdited, this, [this] { mostraResto(); });

    PN_LOTTERIA = new QWidget(this);
    PN_LOTTERIA->setObjectName(QStringLiteral("PN_LOTTERIA"));
    auto *lotteria = new QGridLayout(PN_LOTTERIA);
    lotteria->setContentsMargins(0, 0, 0, 0);
    lotteria->addWidget(new QLabel(QStringLiteral("LOTTERIA DEGLI SCONTRINI"), PN_LOTTERIA), 0, 0, 1, 2,
                        Qt::AlignHCenter);
    lotteria->addWidget(new QLabel(QStringLiteral("CODICE LOTTERIA"), PN_LOTTERIA), 1, 0);
    ED_CODLOT = new ui::CodeEdit(PN_LOTTERIA, QStringLiteral("ED_CODLOT"), 8);
    // Letters and digits only: the code goes into the register's file.
    ED_CODLOT->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), ED_CODLOT));
    lotteria->addWidget(ED_CODLOT, 1, 1);
    // Typing the code: no amount, no change.
    connect(ED_CODLOT, &QLineEdit::textEdited, this, [this] {
        AE_CASH->clear();
        LB_D_RESTO->setText(euro(0, "@E 999.999.999.999,99"));
    });
    // Only these two edits go through eventFilter; the boxes and buttons keep their usual keys.
    for (QWidget *w : {static_cast<QWidget *>(AE_CASH), static_cast<QWidget *>(ED_CODLOT)})
        w->installEventFilter(this);
    layout->addWidget(PN_LOTTERIA);

    auto *pulsanti = new QHBoxLayout;
    QPushButton *emetti = pulsante(QStringLiteral("CONFERMA ED\nEMETTI LO SCONTRINO"), "PN_EMETTI", this);
    QPushButton *senza = pulsante(QStringLiteral("CONFERMA SENZA\nEMETTERE LO SCONTRINO"), "PN_SENZA", this);
    QPushButton *annulla = pulsante(QStringLiteral("ANNULLA"), "PN_ANNULLA", this);
    pulsanti->addWidget(emetti);
    pulsanti->addWidget(senza);
    pulsanti->addWidget(annulla);
    layout->addLayout(pulsanti);
    connect(emetti, &QPushButton::clicked, this, [this] { EmettiClick(); });
    connect(senza, &QPushButton::clicked, this, [this] { SenzaClick(); });
    connect(annulla, &QPushButton::clicked, this, [this] { AnnullaClick(); });
}

// Must run before the dialog is shown: it sets every member that the click handlers and Leggi rely
// on.
void TFM_CASSA::Prepara(const Dati_pagamento_cassa &d)
{
    // A kind outside 1 to 5, such as 0 when none was chosen, falls back to cash.
    const int k = d.tipo_pagamento >= 1 && d.tipo_pagamento <= 5 ? d.tipo_pagamento : PAGAMENTO_CONTANTI;
    m_tipo = k;
    m_totale = d.totale;
    m_rigenerazione = d.rigenerazione;
    m_lotteria = d.lotteria;
    m_importo = 0;
    m_emetti = false;
    m_annullato = true; // closing the window is a cancel
    for (ui::CheckBox *c : {CY_CONTANTI, CY_CARTA, CY_ASSEGNO, CY_TICKET})
        c->setChecked(false);
    ui::CheckBox *spuntata = k == PAGAMENTO_CARTA     ? CY_CARTA
                             : k == PAGAMENTO_ASSEGNO ? CY_ASSEGNO
                             : k == PAGAMENTO_TICKET  ? CY_TICKET
                                                      : CY_CONTANTI;
    spuntata->setChecked(true);
    LB_TIPOIMP->setText(didascaliaImporto(k));
    {
        const QSignalBlocker blocco(AE_CASH);
        // The total is proposed as the amount paid, so an exact payment needs no typing. Kinds
        // without an amount get an empty, disabled field.
        AE_CASH->setText(conImporto() ? Decimale_o_vuoto(d.totale) : QString());
    }
    AE_CASH->setEnabled(conImporto());
    LB_D_TOTGEN->setText(euro(d.totale, "@ZE 999.999.999.999,99"));
    LB_D_RESTO->clear();
    PN_LOTTERIA->setVisible(k == PAGAMENTO_CARTA && d.lotteria);
    ED_CODLOT->clear();
    // With the kind locked only the ticked box stays enabled. Nothing here enables the others
    // again, which works because each request gets a new dialog.
    if (d.blocca_tipo)
        for (ui::CheckBox *c : {CY_CONTANTI, CY_CARTA, CY_ASSEGNO, CY_TICKET})
            c->setEnabled(c == spuntata);
}

// Fills the outcome fields after a cancel too, so annullato has to be looked at before the others.
void TFM_CASSA::Leggi(Dati_pagamento_cassa &d) const
{
    d.tipo_pagamento = m_tipo;
    d.contante = m_importo;
    // By now exec has returned and the dialog is hidden, so isVisible would be false for the
    // panel. isVisibleTo tells whether the panel would show with its dialog, which is what decides
    // if the code counts.
    d.codice_lotteria = PN_LOTTERIA->isVisibleTo(this) ? ED_CODLOT->text().trimmed() : QString();
    d.emetti_scontrino = m_emetti;
    d.annullato = m_annullato;
}

// Cash and ticket take a typed amount, which may exceed the total; the other kinds take none. It
// reads m_tipo, so that must be set before calling it.
bool TFM_CASSA::conImporto() const
{
    return m_tipo == PAGAMENTO_CONTANTI || m_tipo == PAGAMENTO_TICKET;
}

void TFM_CASSA::Tipo_cambiato(int tipo)
{
    // Set first, because conImporto below answers for the current kind.
    m_tipo = tipo;
    LB_TIPOIMP->setText(didascaliaImporto(tipo));
    const bool importo = conImporto();
    AE_CASH->setText(importo ? Decimale_o_vuoto(m_totale) : QString());
    AE_CASH->setEnabled(importo);
    // The panel needs both card payment and a request that allows the lottery.
    const bool lotteria = tipo == PAGAMENTO_CARTA && m_lotteria;
    PN_LOTTERIA->setVisible(lotteria);
    LB_D_RESTO->clear();
    // A code typed under the earlier choice is dropped, even when the same box is clicked again.
    ED_CODLOT->clear();
    if (importo && isActiveWindow())
        AE_CASH->setFocus();
    else if (lotteria)
        ED_CODLOT->setFocus();
}

void TFM_CASSA::mostraResto()
{
    // With a total of 12.30, typing 20 gives 7.70 and typing 10 gives -2.30; a short amount is
    // refused only in EmettiClick. Rounding to two decimals removes the residue of the binary
    // subtraction.
    LB_D_RESTO->setText(euro(Arrotonda(2, Stringa_in_numero(AE_CASH->text()) - m_totale), "@E 999.999.999.999,99"));
}

bool TFM_CASSA::event(QEvent *e)
{
    // On activation the field of the kind takes the focus.
    if (e->type() == QEvent::WindowActivate) {
        if (m_tipo == PAGAMENTO_CONTANTI && AE_CASH->isEnabled())
            AE_CASH->setFocus();
        else if (m_tipo == PAGAMENTO_CARTA && m_lotteria)
            ED_CODLOT->setFocus();
    }
    // The base class still gets the event, so setting the focus adds to the normal activation and
    // does not replace it.
    return QDialog::event(e);
}

bool TFM_CASSA::eventFilter(QObject *o, QEvent *e)
{
    // Tab stands for Enter, which moves nowhere here; F10 and F4 do nothing.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Returning true swallows the key before the edit or the dialog's focus handling sees it.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Each failed check returns with the dialog still open and m_annullato still true from Prepara, so
// closing the window after a refusal counts as a cancel.
void TFM_CASSA::EmettiClick()
{
    if (conImporto())
        m_importo = Stringa_in_numero(AE_CASH->text());
    // Both sides are rounded to cents so that a binary residue cannot refuse an exact payment. For
    // a total of 25.00, 24.99 is short and 25.00 passes.
    const bool sotto = conImporto() && Arrotonda(2, m_importo) < Arrotonda(2, m_totale);
    if (sotto && m_tipo == PAGAMENTO_CONTANTI) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nL'Importo in contanti non può essere inferiore all'importo Scontrino."));
        AE_CASH->setFocus();
        return;
    }
    if (sotto && m_tipo == PAGAMENTO_TICKET) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nL'Importo del ticket non può essere inferiore all'importo Scontrino."));
        AE_CASH->setFocus();
        return;
    }
    const QString codice = ED_CODLOT->text().trimmed();
    // The lottery code is optional: empty passes, but one of, say, 5 characters is cleared and
    // asked for again.
    if (m_tipo == PAGAMENTO_CARTA && PN_LOTTERIA->isVisibleTo(this) && !codice.isEmpty() && codice.size() != 8) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Lotteria deve essere lungo 8 caratteri."));
        ED_CODLOT->clear();
        ED_CODLOT->setFocus();
        return;
    }
    m_annullato = false;
    // A refused password still closes: the sale goes on without the receipt.
    m_emetti = !m_rigenerazione ||
               Richiesta_password_amministratore(
                   QString(),
                   QStringLiteral("ATTENZIONE !\n\nLa Rigenerazione di uno Scontrino Fiscale, da una\nVendita al "
                                  "Dettaglio già effettuata, è consentita\nsolo all'Amministratore di Sistema"),
                   PSW_AMMINISTRATORE, QString());
    accept();
}

// Confirms the sale without a receipt. The amount and the lottery code are not checked here, and
// the amount field is not read.
void TFM_CASSA::SenzaClick()
{
    m_emetti = false;
    m_annullato = false;
    accept();
}

// Leaves the same outcome as closing the window, for which Prepara has already set the flags.
void TFM_CASSA::AnnullaClick()
{
    m_emetti = false;
    m_annullato = true;
    reject();
}

// The argument is both request and answer, and the call blocks until the dialog closes.
void Mostra_dialogo_cassa(Dati_pagamento_cassa &d)
{
    delete FM_CASSA;
    FM_CASSA = nullptr;
    {
        // The busy cursor lasts only for this block, so it is gone before exec waits for the
        // cashier.
        ui::BusyCursor cursore;
        FM_CASSA = new TFM_CASSA(ui::uiOptions().mainWindow);
        FM_CASSA->Prepara(d);
        ui::prepareDialog(FM_CASSA, ui::uiOptions().setPosWin);
    }
    FM_CASSA->exec();
    // Has to come before the delete, since it reads the widgets. The result of exec is not needed
    // because annullato carries it.
    FM_CASSA->Leggi(d);
    delete FM_CASSA;
    FM_CASSA = nullptr;
}

} // namespace vorn
