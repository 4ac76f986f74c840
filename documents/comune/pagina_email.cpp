/*
 * Builds the Email page of a document form, fills it from a registry record and checks it before
 * the document is sent. Crea makes the widgets and must come first; Crea_pulsanti then puts
 * buttons beside them and creates the address menu. A click on a field's button stores the field's
 * number in m_campo and opens the menu, and the chosen address comes back through the entry's tool
 * tip into that field. Controlla decides which of the two mailings, ordinary and PEC, go out. The
 * menu functions take menu and record as arguments, so they do not depend on the page.
 */
#include "documents/comune/pagina_email.h"

#include "lib/anagrafiche/email_anagrafica.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace vorn {

namespace {
const QColor Spuntato = ui::bgrColor(12386169), Vuoto = ui::bgrColor(15398896);

// Used on push buttons and on a label, which take their background from different palette roles,
// so both are set. Without autoFillBackground the label would not paint its own.
void colora(QWidget *w, bool acceso)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Button, acceso ? Spuntato : Vuoto);
    p.setColor(QPalette::Window, acceso ? Spuntato : Vuoto);
    w->setPalette(p);
}
} // namespace

// Gives the field that follows where the order differs from the layout: fifth address, PEC,
// contact, then the first address again. A null result means the widget has no special successor.
QLineEdit *Pagina_email::Dopo_invio(const QWidget *w) const
{
    if (!w)
        return nullptr;
    if (w == ED_EMAIL[4])
        return ED_EMAIL_PEC;
    if (w == ED_EMAIL_PEC)
        return ED_CORATT;
    if (w == ED_CORATT)
        return ED_EMAIL[0];
    return nullptr;
}

void Pagina_email::Crea(ui::PageControl *pagine)
{
    TS_EMAIL = new QWidget;
    TS_EMAIL->setObjectName(QStringLiteral("dxTS_EMAIL"));
    pagine->addPage(TS_EMAIL, QStringLiteral("Email"));
    auto *f = new QFormLayout(TS_EMAIL);
    PN_TITOLO = new QLabel(TS_EMAIL);
    PN_TITOLO->setObjectName(QStringLiteral("PN_TITOLO"));
    PN_TITOLO->setAlignment(Qt::AlignCenter);
    PN_TITOLO->setVisible(false);
    f->addRow(PN_TITOLO);
    auto testo = [&](const QString &nome, const QString &etichetta, bool indirizzo) {
        auto *e = new QLineEdit(TS_EMAIL);
        e->setObjectName(nome);
        e->setMaxLength(100);
        // Only addresses are forced to lower case; the contact's name keeps its capitals.
        if (indirizzo)
            ui::lowerCaseTyping(e);
        f->addRow(etichetta, e);
        return e;
    };
    CY_EMA_1 = new QCheckBox(QStringLiteral("Invia Email"), TS_EMAIL);
    CY_EMA_1->setObjectName(QStringLiteral("CY_EMA_1"));
    f->addRow(CY_EMA_1);
    for (int k = 0; k < 5; ++k)
        ED_EMAIL[k] = testo(QStringLiteral("ED_EMAIL_") + QString::number(k + 1),
                            k == 0 ? QStringLiteral("Email") : QString(), true);
    ED_CORATT = testo(QStringLiteral("ED_CORATT"), QString(), false);
    // A row added with an empty label text gets no label widget, so one is made and placed in the
    // label cell of the same row. It is kept as a member because Colori paints it.
    PN_CORTESE = qobject_cast<QLabel *>(f->labelForField(ED_CORATT));
    if (!PN_CORTESE) {
        PN_CORTESE = new QLabel(TS_EMAIL);
        int riga = -1;
        QFormLayout::ItemRole ruolo = QFormLayout::FieldRole;
        f->getWidgetPosition(ED_CORATT, &riga, &ruolo);
        f->setWidget(riga, QFormLayout::LabelRole, PN_CORTESE);
    }
    PN_CORTESE->setObjectName(QStringLiteral("PN_CORTESE"));
    PN_CORTESE->setText(QStringLiteral("alla cortese attenzione di"));
    CY_EMA_2 = new QCheckBox(QStringLiteral("Invia Email PEC"), TS_EMAIL);
    CY_EMA_2->setObjectName(QStringLiteral("CY_EMA_2"));
    f->addRow(CY_EMA_2);
    ED_EMAIL_PEC = testo(QStringLiteral("ED_EMAIL_PEC"), QStringLiteral("Email PEC"), true);
}

void Pagina_email::Titolo(const QString &testo)
{
    PN_TITOLO->setText(testo);
    PN_TITOLO->setVisible(!testo.isEmpty());
}

void Pagina_email::Crea_pulsanti(std::function<Tabella *()> anagrafica, std::function<bool()> cliente,
                                 const Testi_email_anagrafica &testi)
{
    // The two functions are kept and called at each click, so the menu shows the record that is
    // current then.
    m_anagrafica = std::move(anagrafica);
    m_cliente = std::move(cliente);
    m_testi = testi;
    QWidget *pagina = TS_EMAIL;
    auto *modulo = qobject_cast<QFormLayout *>(pagina->layout());
    // Each address field gets its button beside it.
    for (int k = 0; k < 5; ++k) {
        QLineEdit *e = ED_EMAIL[k];
        BTR_EMA[k] = new QPushButton(QStringLiteral("..."), pagina);
        BTR_EMA[k]->setObjectName(QStringLiteral("BTR_EMA_%1").arg(k + 1));
        BTR_EMA[k]->setToolTip(m_testi.suggerimento);
        BTR_EMA[k]->setFocusPolicy(Qt::NoFocus);
        // The connection ends with the page widget, but the lambda holds this, so the Pagina_email
        // object must live as long as the page does.
        QObject::connect(BTR_EMA[k], &QPushButton::clicked, pagina, [this, k] { BTR_EMAClick(k + 1); });
        int riga = -1;
        QFormLayout::ItemRole ruolo = QFormLayout::FieldRole;
        if (modulo)
            modulo->getWidgetPosition(e, &riga, &ruolo);
        if (riga < 0)
            continue;
        auto *contenitore = new QWidget(pagina);
        auto *h = new QHBoxLayout(contenitore);
        h->setContentsMargins(0, 0, 0, 0);
        // A form layout cell holds one item, so the field leaves the layout before its container
        // takes the same cell. removeWidget keeps the row, so riga stays right, and the field
        // itself is not deleted.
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
        // The header button only toggles the box; colours and focus follow from the box's own
        // signal, so a click on either has the same effect.
        QObject::connect(b, &QPushButton::clicked, casella, [casella] { casella->toggle(); });
        // Also runs when code changes the box, as Azzera and Controlla do. The focus moves only if
        // the field is visible, so a change made while the page is hidden leaves the cursor alone.
        QObject::connect(casella, &QCheckBox::toggled, pagina, [this, casella](bool) {
            Colori();
            QLineEdit *e = casella == CY_EMA_1 ? ED_EMAIL[0] : ED_EMAIL_PEC;
            if (e->isVisible())
                e->setFocus();
        });
        // The header stands on the line of its box.
        int riga = -1;
        QFormLayout::ItemRole ruolo = QFormLayout::FieldRole;
        if (modulo)
            modulo->getWidgetPosition(casella, &riga, &ruolo);
        if (riga < 0)
            return;
        auto *contenitore = new QWidget(pagina);
        auto *h = new QHBoxLayout(contenitore);
        h->setContentsMargins(0, 0, 0, 0);
        modulo->removeWidget(casella);
        h->addWidget(b);
        h->addWidget(casella, 1);
        // The spanning role gives the header and its box the full width of the row.
        modulo->setWidget(riga, QFormLayout::SpanningRole, contenitore);
    };
    intestazione(PN_EMAILPEC, "PN_EMAILPEC", "EMAIL PEC", CY_EMA_2);
    intestazione(PN_EMAIL, "PN_EMAIL", "EMAIL", CY_EMA_1);
    MENUEMAIL = Menu_email_crea(pagina, [this](int i) { EMAIL_MENUClick(i); });
    Colori();
}

QMenu *Menu_email_crea(QWidget *parent, std::function<void(int)> scelta)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("MENUEMAIL"));
    // The five entries are made once, hidden, and refilled at each opening. scelta receives an
    // index from 0, while the object names count from 1.
    for (int i = 0; i < 5; ++i) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QStringLiteral("EMAIL_0%1").arg(i + 1));
        a->setVisible(false);
        QObject::connect(a, &QAction::triggered, parent, [scelta, i] { scelta(i); });
    }
    return menu;
}

bool Menu_email_apri(QMenu *menu, Tabella &anagrafica, bool cliente, const Testi_email_anagrafica &testi,
                     QLineEdit *primo)
{
    const std::vector<Email_anagrafica> elenco = Email_di_anagrafica(anagrafica, cliente, testi.pec);
    const QList<QAction *> voci = menu->actions();
    // Entries past the end of the list are hidden and emptied, so nothing from an earlier record
    // remains; addresses beyond the number of entries are not offered.
    for (int i = 0; i < voci.size(); ++i) {
        const bool c = i < int(elenco.size());
        voci[i]->setVisible(c);
        voci[i]->setText(c ? elenco[size_t(i)].Testo() : QString());
        // The hint: the address padded to 100, then the contact; a plain
        // address without contact field alone.
        const Email_anagrafica *v = c ? &elenco[size_t(i)] : nullptr;
        // The padding also cuts at 100, so the contact starts at position 100 whatever the address
        // length: 20 characters of address are followed by 80 blanks. Menu_email_scelta relies on
        // this split.
        voci[i]->setToolTip(!v                ? QString()
                            : v->con_contatto ? v->indirizzo.leftJustified(100, u' ', true) + v->contatto
                                              : v->indirizzo);
    }
    if (elenco.empty()) {
        Mostra_messaggio(testi.nessuna);
        primo->setFocus();
        return false;
    }
    menu->setActiveAction(voci.first());
    // popup returns at once and the choice arrives later through the entry's signal; true means
    // only that the menu was opened.
    menu->popup(QCursor::pos());
    return true;
}

QString Menu_email_scelta(QMenu *menu, int i, QString *contatto)
{
    const QList<QAction *> voci = menu ? menu->actions() : QList<QAction *>();
    // A hidden entry is refused like an index out of range; both give an empty result without a
    // message.
    if (i < 0 || i >= voci.size() || !voci[i]->isVisible())
        return {};
    const QString suggerimento = voci[i]->toolTip();
    // Undoes the padding of Menu_email_apri: the first 100 characters trimmed are the address, and
    // a plain address comes out whole.
    const QString indirizzo = suggerimento.left(100).trimmed();
    if (!Controllo_email(indirizzo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
        return {};
    }
    // Written only once the address has passed its check. For a tip of 100 characters or fewer mid
    // gives an empty text, so the contact is then blank.
    if (contatto)
        *contatto = suggerimento.mid(100).trimmed();
    return indirizzo;
}

void Pagina_email::Colori()
{
    // Before Crea_pulsanti there are no headers to paint. PN_EMAIL is made after PN_EMAILPEC, so
    // testing it covers both.
    if (!PN_EMAIL)
        return;
    colora(PN_EMAIL, CY_EMA_1->isChecked());
    colora(PN_CORTESE, CY_EMA_1->isChecked());
    colora(PN_EMAILPEC, CY_EMA_2->isChecked());
}

void Pagina_email::BTR_EMAClick(int n)
{
    Tabella *t = m_anagrafica ? m_anagrafica() : nullptr;
    if (!t || !MENUEMAIL || n < 1 || n > 5)
        return;
    // Stored before the menu opens, because EMAIL_MENUClick learns only which entry was chosen and
    // not which field asked for it.
    m_campo = n;
    Menu_email_apri(MENUEMAIL, *t, m_cliente(), m_testi, ED_EMAIL[0]);
}

void Pagina_email::EMAIL_MENUClick(int i)
{
    QString contatto;
    const QString indirizzo = Menu_email_scelta(MENUEMAIL, i, &contatto);
    if (indirizzo.isEmpty())
        return;
    // m_campo counts from 1 and the array from 0; BTR_EMAClick has let through only 1 to 5.
    QLineEdit *e = ED_EMAIL[m_campo - 1];
    e->setText(indirizzo.toLower());
    // The contact belongs to the first address alone. A choice there replaces it, even with a
    // blank one; choices for the other four leave it as it is.
    if (m_campo == 1)
        ED_CORATT->setText(contatto);
    e->setFocus();
}

void Pagina_email::Azzera()
{
    // Unticking a ticked box fires its toggled signal, so after Crea_pulsanti the headers change
    // colour without a call to Colori.
    CY_EMA_1->setChecked(false);
    CY_EMA_2->setChecked(false);
    Svuota_indirizzi();
}

void Pagina_email::Svuota_indirizzi()
{
    for (QLineEdit *e : ED_EMAIL)
        e->clear();
    ED_CORATT->clear();
    ED_EMAIL_PEC->clear();
}

void Pagina_email::Indirizzi(const Table &t, bool cliente)
{
    // Emptied first so that no address of the previous record survives when the new one has fewer.
    // The two boxes are not touched.
    for (QLineEdit *e : ED_EMAIL)
        e->clear();
    ED_CORATT->clear();
    ED_EMAIL_PEC->clear();
    auto campo = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString(); };
    // A record that is not a customer's supplies just its EMAIL field; contact and PEC stay empty.
    if (!cliente) {
        ED_EMAIL[0]->setText(campo("EMAIL"));
        return;
    }
    // The first pair with an address wins and the rest are not read. With EMAILFT blank and EMAIL
    // filled, EMAIL is taken with an empty contact, even if EMAILEC has both.
    for (auto [email, cortese] : {std::pair{"EMAILFT", "CORTESEFT"}, std::pair{"EMAIL", ""},
                                  std::pair{"EMAILEC", "CORTESEEC"}, std::pair{"EMAILPR", "CORTESEPR"}})
        if (!campo(email).isEmpty()) {
            ED_EMAIL[0]->setText(campo(email));
            ED_CORATT->setText(*cortese ? campo(cortese) : QString());
            break;
        }
    ED_EMAIL_PEC->setText(campo("EMAILPEC"));
}

bool Pagina_email::Controlla(ui::PageControl *pagine, bool &invia, bool &invia_pec, QString *campo)
{
    invia = invia_pec = false;
    bool vuoti = true;
    for (QLineEdit *e : ED_EMAIL)
        vuoti = vuoti && e->text().trimmed().isEmpty();
    // A ticked box with five blank fields is unticked rather than reported, so a PEC mailing can
    // still go out alone; if PEC is off too, the last test stops the check.
    if (CY_EMA_1->isChecked() && vuoti)
        CY_EMA_1->setChecked(false);
    // Shows the page before giving the field the focus, so the user sees what was refused. It
    // returns false in every case, which lets callers return it directly; campo receives the
    // object name, such as ED_EMAIL_3.
    auto ferma = [&](const QString &testo, QWidget *w) {
        Mostra_messaggio(testo);
        pagine->setCurrentPage(TS_EMAIL);
        w->setFocus();
        if (campo)
            *campo = w->objectName();
        return false;
    };
    if (CY_EMA_1->isChecked()) {
        // Blank fields are skipped, so an address in the third field alone is enough.
        for (int k = 0; k < 5; ++k) {
            const QString a = ED_EMAIL[k]->text().trimmed();
            if (!a.isEmpty() && !Controllo_email(a))
                return ferma(QStringLiteral("ATTENZIONE !\n\nEmail n° ") + QString::number(k + 1) +
                                 QStringLiteral(" errata."),
                             ED_EMAIL[k]);
        }
        // May already be true when the PEC test below refuses, so the two flags count only when
        // the method returns true.
        invia = true;
    }
    if (CY_EMA_2->isChecked()) {
        const QString pec = ED_EMAIL_PEC->text().trimmed();
        // Unlike the ordinary box, a ticked PEC box without an address stops the check instead of
        // being unticked.
        if (pec.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE !\n\nEmail PEC CLIENTE non specificata."), ED_EMAIL_PEC);
        if (!Controllo_email(pec))
            return ferma(QStringLiteral("ATTENZIONE !\n\nEmail PEC CLIENTE errata."), ED_EMAIL_PEC);
        invia_pec = true;
    }
    if (!invia && !invia_pec)
        return ferma(QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non selezionata."), ED_EMAIL[0]);
    return true;
}

} // namespace vorn
