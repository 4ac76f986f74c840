#include "finance/colonne_finanza.h"

#include "platform/ui/work_grid.h"

namespace vorn {

ui::WorkGrid *Griglia_finanza(QWidget *pagina, const char *nome)
{
    auto *g = new ui::WorkGrid(pagina, QString::fromLatin1(nome));
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    return g;
}

ui::GridColumn Colonna_finanza(const char *griglia, const char *campo, const QString &titolo, int banda, char tipo,
                               int larghezza, std::function<QString(double)> testo, bool sola_lettura)
{
    ui::GridColumn c;
    c.name = QLatin1String(griglia) + QLatin1String(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = titolo;
    c.band = banda;
    c.type = tipo;
    c.width = larghezza;
    c.readOnly = sola_lettura;
    if (testo) {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.getText = [testo = std::move(testo)](const QVariant &v) { return testo(v.toDouble()); };
    }
    return c;
}

} // namespace vorn
