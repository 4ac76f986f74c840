#pragma once
// What the tests of the lists by number read of a form: a column's cells
// and footer, F10, the last message.

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QFile>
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

// A template of one title line (espressione, xBase, quotes as &quot;)
// and the rows' given field, written as file in cartella.
inline bool Modello_titolo(const QString &cartella, const QString &file, const QString &espressione,
                           const QString &campo)
{
    QFile m(cartella + QLatin1Char('/') + file);
    if (!m.open(QIODevice::WriteOnly))
        return false;
    m.write(QStringLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE"/>
 <pipeline name="PP_STAMPA" fields="%2"/>
 <band kind="title" height="6">
  <field name="DB_TITOLO" x="0" y="0" w="190" h="5" expression="%1"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CAMPO" x="0" y="0" w="100" h="5" pipeline="PP_STAMPA" field="%2"/>
 </band>
</report>
)~")
                .arg(espressione, campo)
                .toUtf8());
    return true;
}

} // namespace vorn::test
