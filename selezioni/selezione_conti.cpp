#include "selezioni/selezione_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/filtro_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <QLabel>
#include <QLineEdit>

namespace vorn {

const Filtri_conti::Filtro *Filtri_conti::Cerca_filtro(const QString &campo)
{
    static const Filtro filtri[] = {{"ED_CODISO", "BTR_CODISO", "Ricerca il codice iso"},
                                    {"AE_COD_AGE", "BTR_AGENTE", "Ricerca l'agente"},
                                    {"ED_STATUS", "BTR_STATUS", "Ricerca lo status"},
                                    {"AE_COD_ZON", "BTR_ZONA", "Ricerca la zona"},
                                    {"ED_CATEGORIA", "BTR_CATEGORIA", "Ricerca la categoria"},
                                    {"AE_COD_REG", "BTR_REGIONE", "Ricerca la regione"},
                                    {"ED_PROV", "BTR_PROV", "Ricerca la provincia"},
                                    // The replacement codes: no description.
                                    {"ED_S_STATUS", "BTR_S_STATUS", "Ricerca lo status"},
                                    {"ED_S_CATEGORIA", "BTR_S_CATEGORIA", "Ricerca la categoria"},
                                    {"AE_S_ZONA", "BTR_S_ZONA", "Ricerca la zona"}};
    for (const Filtro &f : filtri)
        if (campo == QLatin1String(f.campo))
            return &f;
    return nullptr;
}

bool Filtri_conti::Uscita(QLineEdit *e, bool cambiato)
{
    const QString n = e->objectName();
    if (!Cerca_filtro(n))
        return false;
    // Agent, zone and region count as changed every time.
    if (!cambiato && !n.startsWith(u"AE_"))
        return true;
    const QString v = e->text().trimmed();
    const bool vuoto = v.isEmpty() || (!m_proprie && n.startsWith(u"AE_") && Stringa_in_intero(v) == 0);
    if (vuoto) {
        e->clear();
        if (auto *d = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + n.mid(3)))
            d->clear();
    } else if (!Cerca(n, false)) {
        Lista(n);
    }
    return true;
}

bool Filtri_conti::Cerca(const QString &campo, bool lista)
{
    QLineEdit *e = m_form->findChild<QLineEdit *>(campo);
    if (!e)
        return false;
    Filtro_conto_cercato f{.campo = campo, .valore = e->text(), .lista = lista};
    if (m_proprie && campo == u"ED_STATUS")
        f.titolo = QStringLiteral("Status");
    else if (m_proprie && campo == u"ED_CATEGORIA")
        f.titolo = QStringLiteral("Categoria");
    else if (m_proprie && campo == u"ED_PROV")
        f.titolo = QStringLiteral("Provincia");
    const bool trovato = Cerca_filtro_conto(f);
    if (trovato)
        e->setText(f.codice);
    else if (lista)
        e->clear(); // the list left without a choice
    if (auto *desc = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3)))
        desc->setText(trovato ? f.descrizione.trimmed() : QString());
    return trovato;
}

void Filtri_conti::Lista(const QString &campo)
{
    Cerca(campo, true);
    if (QLineEdit *e = m_form->findChild<QLineEdit *>(campo))
        e->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn
