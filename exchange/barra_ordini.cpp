#include "exchange/barra_ordini.h"

#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"

#include <QString>

namespace vorn {

Barra_ordini Crea_barra_ordini(QWidget *form, const QString &suggerimento_importa)
{
    Barra_ordini t;
    t.barra = new QWidget(form);
    t.barra->setObjectName(QStringLiteral("TB_TASTI"));
    auto *riga = new ui::ToolRowLayout(t.barra);
    t.esci = new ui::ToolButton(QStringLiteral(" Uscita"), t.barra, QStringLiteral("TB_EXIT"));
    t.pulizia = new ui::ToolButton(QStringLiteral(" F4 - Nuova"), t.barra, QStringLiteral("TB_PULIZIA"));
    t.pulizia->setToolTip(QStringLiteral("F4 - Pulizia video"));
    t.conferma = new ui::ToolButton(QStringLiteral(" F10 - Conferma"), t.barra, QStringLiteral("TB_CONF"));
    t.conferma->setToolTip(QStringLiteral("F10 - Verifica esistenza Ordini Agenti da Importare"));
    t.stampa_ordine = new ui::ToolButton(QStringLiteral(" Stampa Ordine"), t.barra, QStringLiteral("TB_STAORD"));
    t.stampa_ordine->setToolTip(QStringLiteral("Esegue la stampa dell'Ordine"));
    t.stampa_totale = new ui::ToolButton(QStringLiteral(" Stampa Totale"), t.barra, QStringLiteral("TB_STATOT"));
    t.stampa_totale->setToolTip(QStringLiteral("Esegue la stampa di tutti gli Ordini"));
    t.importa = new ui::ToolButton(QStringLiteral(" Importa"), t.barra, QStringLiteral("TB_CONFAUT"));
    t.importa->setToolTip(suggerimento_importa);
    for (auto *b : {t.esci, t.pulizia, t.conferma, t.stampa_ordine, t.stampa_totale, t.importa}) {
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
    }
    ui::markToolBar(t.barra);
    return t;
}

} // namespace vorn
