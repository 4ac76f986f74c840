/*
 * Links the address fields of the page to a popup filled afresh at each button press. BTR_EMAClick
 * remembers the field in m_campo and loads the addresses into five reusable menu items;
 * EMAIL_MENUClick then reads the chosen item's tooltip back and writes to that field. The tooltip
 * is thus the data store between the two calls, not just a hint. The check boxes hold the send
 * state, and the header buttons just toggle and colour them.
 */
#include "documents/email_pagina.h"

#include "lib/anagrafiche/email_anagrafica.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace vorn {

namespace {
// 0xBBGGRR 12386169 and 15398896.
const QColor Spuntato(0x79, 0xFF, 0xBC), Vuoto(0xF0, 0xF8, 0xEA);

// A flat button does not paint its background by itself; autofill makes the palette colour show.
void colora(QWidget *w, bool acceso)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Button, acceso ? Spuntato : Vuoto);
    p.setColor(QPalette::Window, acceso ? Spuntato : Vuoto);
    w->setPalette(p);
}
} // namespace

// The five address fields and both check boxes are used here unchecked and must exist already.
Email_pagina_documento::Email_pagina_documento(QWidget *pagina, const Campi &campi,
                                               std::function<Tabella *()> anagrafica, std::function<bool()> cliente)
    : QObject(pagina), m_campi(campi), m_anagrafica(std::move(anagrafica)), m_cliente(std::move(cliente))
{
    auto *modulo = qobject_cast<QFormLayout *>(pagina->layout());
    // Each address field gets its button beside it.
    for (int k = 0; k < 5; ++k) {
        QLineEdit *e = campi.email[k];
        e->setMaxLength(100);
        BTR_EMA[k] = new QPushButton(QStringLiteral("..."), pagina);
        BTR_EMA[k]->setObjectName(k == 0 ? QStringLiteral("BTR_EMA_1") : QStringLiteral("BTR_EMA_%1").arg(k + 1));
        BTR_EMA[k]->setToolTip(QStringLiteral("Email Cliente"));
        BTR_EMA[k]->setFocusPolicy(Qt::NoFocus);
        QObject::connect(BTR_EMA[k], &QPushButton::clicked, this, [this, k] { BTR_EMAClick(k + 1); });
        // Stays -1 when the page has no form layout or the field is not in it; the field is then
        // left where it is.
        int riga = -1;
        QFormLayout::ItemRole ruolo = QFormLayout::FieldRole;
        if (modulo)
            modulo->getWidgetPosition(e, &riga, &ruolo);
        if (riga < 0)
            continue;
        auto *contenitore = new QWidget(pagina);
        auto *h = new QHBoxLayout(contenitore);
        h->setContentsMargins(0, 0, 0, 0);
        // The cell must be emptied before the container holding field and button can take it.
        modulo->removeWidget(e);
        h->addWidget(e, 1);
        h->addWidget(BTR_EMA[k]);
        modulo->setWidget(riga, ruolo, contenitore);
    }
    auto intestazione = [&](QPushButton *&b, const char *nome, const char *testo, QCheckBox *casella) {
        b = new QPushButton(QString::fromLatin1(testo), pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, casella, [casella] { casella->toggle(); });
        // Reacts to the box, not the button, so a change made by code recolours the header too.
        // The focus moves only to a visible field.
        QObject::connect(casella, &QCheckBox::toggled, this, [this, casella](bool) {
            Colori();
            QLineEdit *e = casella == m_campi.invia ? m_campi.email[0] : m_campi.pec;
            if (e && e->isVisible())
                e->setFocus();
        });
        if (modulo)
            modulo->insertRow(0, b);
    };
    // Both go in at row 0, so the one inserted last, "EMAIL", ends up on top.
    intestazione(PN_EMAILPEC, "PN_EMAILPEC", "EMAIL PEC", campi.invia_pec);
    intestazione(PN_EMAIL, "PN_EMAIL", "EMAIL", campi.invia);
    MENUEMAIL = new QMenu(pagina);
    MENUEMAIL->setObjectName(QStringLiteral("MENUEMAIL"));
    for (int i = 0; i < 5; ++i) {
        QAction *a = MENUEMAIL->addAction(QString());
        a->setObjectName(QStringLiteral("EMAIL_0%1").arg(i + 1));
        a->setVisible(false);
        QObject::connect(a, &QAction::triggered, this, [this, i] { EMAIL_MENUClick(i); });
    }
    Colori();
}

void Email_pagina_documento::Colori()
{
    colora(PN_EMAIL, m_campi.invia->isChecked());
    colora(PN_EMAILPEC, m_campi.invia_pec->isChecked());
}

void Email_pagina_documento::BTR_EMAClick(int n)
{
    Tabella *t = m_anagrafica ? m_anagrafica() : nullptr;
    if (!t || n < 1 || n > 5)
        return;
    m_campo = n;
    const std::vector<Email_anagrafica> elenco = Email_di_anagrafica(*t, m_cliente());
    const QList<QAction *> voci = MENUEMAIL->actions();
    // Items beyond the list are hidden and blanked, so nothing remains of an earlier party; a
    // sixth address has no item.
    for (int i = 0; i < voci.size(); ++i) {
        const bool c = i < int(elenco.size());
        voci[i]->setVisible(c);
        voci[i]->setText(c ? elenco[size_t(i)].Testo() : QString());
        // The hint: the address padded to 100, then the contact.
        voci[i]->setToolTip(c ? elenco[size_t(i)].indirizzo.leftJustified(100, u' ', true) + elenco[size_t(i)].contatto
                              : QString());
    }
    if (elenco.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in Anagrafica."));
        m_campi.email[0]->setFocus();
        return;
    }
    MENUEMAIL->setActiveAction(voci.first());
    MENUEMAIL->popup(QCursor::pos());
}

void Email_pagina_documento::EMAIL_MENUClick(int i)
{
    const QList<QAction *> voci = MENUEMAIL->actions();
    if (i < 0 || i >= voci.size() || !voci[i]->isVisible())
        return;
    const QString suggerimento = voci[i]->toolTip();
    // Undoes the fixed layout set in BTR_EMAClick: characters 0 to 99 are the address, the contact
    // starts at 100. The two widths must change together.
    const QString indirizzo = suggerimento.left(100).trimmed();
    if (!Controllo_email(indirizzo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
        return;
    }
    QLineEdit *e = m_campi.email[m_campo - 1];
    e->setText(indirizzo.toLower());
    // The contact goes with the first address; choosing for fields 2 to 5 leaves it alone.
    if (m_campo == 1)
        m_campi.cortese->setText(suggerimento.mid(100).trimmed());
    e->setFocus();
}

} // namespace vorn
