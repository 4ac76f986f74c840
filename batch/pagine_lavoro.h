#pragma once
// The two pages of a batch form that lists what its selection found: the
// selection page, its fields in rows of a form layout, and the list page
// with an upper and a lower grid over the job's work tables. The list page
// replaces the selection page once the list is built, until the reset.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <initializer_list>

class QFormLayout;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace vorn {

class Pagine_lavoro
{
public:
    // corpo: the form's column under the tool bar; the pages' and grids'
    // object names.
    Pagine_lavoro(QVBoxLayout *corpo, QWidget *form, const QString &selezione, const QString &sopra,
                  const QString &sotto);

    QWidget *Selezione() const { return m_selezione; }
    // A row of the selection page: its caption, then the controls side by side.
    void Riga(const QString &titolo, std::initializer_list<QWidget *> controlli);
    bool Lista_in_vista() const;
    void Mostra_lista(bool lista);

    ui::WorkGrid *Sopra = nullptr, *Sotto = nullptr;

private:
    QStackedWidget *m_pagine = nullptr;
    QWidget *m_selezione = nullptr;
    QFormLayout *m_campi = nullptr;
};

} // namespace vorn
