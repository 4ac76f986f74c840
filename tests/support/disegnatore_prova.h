#pragma once
// What the modal report designer that a call is about to show offers: its
// owner, its title, the fields of its sources and the pages of its preview.
// The designer is closed once read.

#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <memory>

struct Disegno_visto
{
    bool aperto = false;
    QWidget *genitore = nullptr;
    QString titolo, errore;
    QStringList campi;
    vorn::report::PageList pagine;
    bool anteprima = false; // the preview ran
};

// Call before the call that opens the designer.
inline std::shared_ptr<Disegno_visto> Guarda_disegnatore()
{
    auto v = std::make_shared<Disegno_visto>();
    vorn::test::driveModal({[v](QWidget *w) {
        if (auto *d = dynamic_cast<vorn::report::DesignerWindow *>(w)) {
            v->aperto = true;
            v->genitore = d->parentWidget();
            v->titolo = d->windowTitle();
            v->campi = d->model().fieldList();
            v->anteprima = d->model().preview(v->pagine, &v->errore);
        }
        w->close();
    }});
    return v;
}

// The designer a click opens: a modal one is noted and closed at once; one
// left open beside the form is the report's open window.
struct Disegnatore_cliccato
{
    bool modale = false;
    QWidget *aperto = nullptr;
    QStringList campi; // the fields the open designer offers
};

template <class Pulsante> Disegnatore_cliccato Clicca_disegnatore(Pulsante *pulsante, vorn::report::Report &report)
{
    const bool modale = vorn::test::closeModalOf([pulsante] { pulsante->click(); });
    vorn::test::pump();
    Disegnatore_cliccato d;
    d.modale = modale;
    d.aperto = report.openDesignerWindow();
    if (auto *w = dynamic_cast<vorn::report::DesignerWindow *>(d.aperto))
        d.campi = w->model().fieldList();
    return d;
}

// The picture clicked with a selection field holding a text: true when the
// designer opened beside the form (not modal) and the field kept its text;
// the designer is closed again.
template <class Pulsante>
bool Disegnatore_aperto_senza_azzerare(Pulsante *pulsante, vorn::report::Report &report, QLineEdit *campo)
{
    campo->setText(QStringLiteral("AB"));
    const Disegnatore_cliccato d = Clicca_disegnatore(pulsante, report);
    const bool ok = !d.modale && d.aperto && campo->text() == QStringLiteral("AB");
    if (d.aperto) {
        d.aperto->close();
        vorn::test::pump();
    }
    return ok;
}
