#pragma once
// The tool bar of the two order-import forms (agents' packages and web
// orders): exit, clear, check, the two prints and the import, in one row.

class QString;
class QWidget;

namespace vorn {

namespace ui {
class ToolButton;
}

struct Barra_ordini
{
    QWidget *barra = nullptr;
    ui::ToolButton *esci = nullptr, *pulizia = nullptr, *conferma = nullptr, *stampa_ordine = nullptr,
                   *stampa_totale = nullptr, *importa = nullptr;
};
// suggerimento_importa: the hint of " Importa", as each form words it.
Barra_ordini Crea_barra_ordini(QWidget *form, const QString &suggerimento_importa);

} // namespace vorn
