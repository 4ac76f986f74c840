#include "batch/pagine_lavoro.h"

#include "platform/ui/work_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorn {

Pagine_lavoro::Pagine_lavoro(QVBoxLayout *corpo, QWidget *form, const QString &selezione, const QString &sopra,
                             const QString &sotto)
{
    m_pagine = new QStackedWidget(form);
    m_pagine->setObjectName(QStringLiteral("PC_PAGINE"));
    corpo->addWidget(m_pagine, 1);
    m_selezione = new QWidget(m_pagine);
    m_selezione->setObjectName(selezione);
    m_campi = new QFormLayout(m_selezione);
    m_pagine->addWidget(m_selezione);
    auto *lista = new QWidget(m_pagine);
    lista->setObjectName(QStringLiteral("TS_LISTA"));
    auto *v = new QVBoxLayout(lista);
    v->setContentsMargins(0, 0, 0, 0);
    Sopra = new ui::WorkGrid(lista, sopra);
    Sotto = new ui::WorkGrid(lista, sotto);
    v->addWidget(Sopra, 1);
    v->addWidget(Sotto, 1);
    m_pagine->addWidget(lista);
}

void Pagine_lavoro::Riga(const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *w : controlli)
        h->addWidget(w);
    h->addStretch();
    m_campi->addRow(titolo, h);
}

bool Pagine_lavoro::Lista_in_vista() const
{
    return m_pagine->currentIndex() == 1;
}

void Pagine_lavoro::Mostra_lista(bool lista)
{
    m_pagine->setCurrentIndex(lista ? 1 : 0);
}

} // namespace vorn
