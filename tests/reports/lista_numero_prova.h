#pragma once
// What the tests of the lists by number read of a form: a column's cells
// and footer, F10, the last message.

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QStringList>

#include <memory>

namespace vorn::test {

template <class Form> struct Lista_numero_prova
{
    ui::ScriptedServices servizi;
    std::unique_ptr<Form> f;

    int colonna(const char *campo) const { return f->Lista()->Colonna(QString::fromLatin1(campo)); }
    // The cells of a column as the rows hold them (taglia: trimmed).
    QStringList valori(const char *campo, bool taglia = false) const
    {
        QStringList v;
        for (const auto &r : f->Lista()->Righe().rows()) {
            const QString t = r.values[size_t(colonna(campo))].toString();
            v << (taglia ? t.trimmed() : t);
        }
        return v;
    }
    QString piede(const char *campo) const { return f->Lista()->griglia->footerText(colonna(campo)).trimmed(); }
    void apri()
    {
        f = std::make_unique<Form>();
        f->show();
        pump();
    }
    void conferma()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace vorn::test
