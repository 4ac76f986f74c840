#pragma once
// What the modal report designer that a call is about to show offers: its
// owner, its title, the fields of its sources and the pages of its preview.
// The designer is closed once read.

#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "support/ui_helpers.h"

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
