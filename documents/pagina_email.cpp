#include "documents/pagina_email.h"

#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table.h"
#include "platform/ui/page_control.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include <utility>

namespace vorn {

void Pagina_email::Crea(ui::PageControl *pagine)
{
    TS_EMAIL = new QWidget;
    TS_EMAIL->setObjectName(QStringLiteral("TS_EMAIL"));
    pagine->addPage(TS_EMAIL, QStringLiteral("Email"));
    auto *f = new QFormLayout(TS_EMAIL);
    auto testo = [&](const QString &nome, const QString &etichetta) {
        auto *e = new QLineEdit(TS_EMAIL);
        e->setObjectName(nome);
        e->setMaxLength(80);
        f->addRow(etichetta, e);
        return e;
    };
    CY_EMA_1 = new QCheckBox(QStringLiteral("Invia Email"), TS_EMAIL);
    CY_EMA_1->setObjectName(QStringLiteral("CY_EMA_1"));
    f->addRow(CY_EMA_1);
    for (int k = 0; k < 5; ++k)
        ED_EMAIL[k] =
            testo(QStringLiteral("ED_EMAIL_") + QString::number(k + 1), k == 0 ? QStringLiteral("Email") : QString());
    ED_CORATT = testo(QStringLiteral("ED_CORATT"), QStringLiteral("Alla cortese attenzione"));
    CY_EMA_2 = new QCheckBox(QStringLiteral("Invia Email PEC"), TS_EMAIL);
    CY_EMA_2->setObjectName(QStringLiteral("CY_EMA_2"));
    f->addRow(CY_EMA_2);
    ED_EMAIL_PEC = testo(QStringLiteral("ED_EMAIL_PEC"), QStringLiteral("Email PEC"));
}

void Pagina_email::Azzera()
{
    CY_EMA_1->setChecked(false);
    CY_EMA_2->setChecked(false);
    for (QLineEdit *e : ED_EMAIL)
        e->clear();
    ED_CORATT->clear();
    ED_EMAIL_PEC->clear();
}

void Pagina_email::Indirizzi(const Table &t, bool cliente)
{
    for (QLineEdit *e : ED_EMAIL)
        e->clear();
    ED_CORATT->clear();
    ED_EMAIL_PEC->clear();
    auto campo = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString(); };
    if (!cliente) {
        ED_EMAIL[0]->setText(campo("EMAIL"));
        return;
    }
    for (auto [email, cortese] : {std::pair{"EMAILFT", "CORTESEFT"}, std::pair{"EMAIL", ""},
                                  std::pair{"EMAILEC", "CORTESEEC"}, std::pair{"EMAILPR", "CORTESEPR"}})
        if (!campo(email).isEmpty()) {
            ED_EMAIL[0]->setText(campo(email));
            ED_CORATT->setText(*cortese ? campo(cortese) : QString());
            break;
        }
    ED_EMAIL_PEC->setText(campo("EMAILPEC"));
}

bool Pagina_email::Controlla(ui::PageControl *pagine, bool &invia, bool &invia_pec)
{
    invia = invia_pec = false;
    bool vuoti = true;
    for (QLineEdit *e : ED_EMAIL)
        vuoti = vuoti && e->text().trimmed().isEmpty();
    if (CY_EMA_1->isChecked() && vuoti)
        CY_EMA_1->setChecked(false);
    auto ferma = [&](const QString &testo, QWidget *w) {
        Mostra_messaggio(testo);
        pagine->setCurrentPage(TS_EMAIL);
        w->setFocus();
        return false;
    };
    if (CY_EMA_1->isChecked()) {
        for (int k = 0; k < 5; ++k) {
            const QString a = ED_EMAIL[k]->text().trimmed();
            if (!a.isEmpty() && !Controllo_email(a))
                return ferma(QStringLiteral("ATTENZIONE !\n\nEmail n° ") + QString::number(k + 1) +
                                 QStringLiteral(" errata."),
                             ED_EMAIL[k]);
        }
        invia = true;
    }
    if (CY_EMA_2->isChecked()) {
        const QString pec = ED_EMAIL_PEC->text().trimmed();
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
