/*
 * Builds heading text by joining each code of the article selection to the description read from a
 * label on the form. Both text builders skip empty values and end each piece with blanks, so
 * pieces can be joined without separators.
 */
#include "reports/ordini/intestazione_articoli.h"

#include "lib/liste/selezione_articoli.h"

#include <QLabel>

namespace vorn {

QString Descrizione_etichetta(const QWidget &form, const char *nome)
{
    const auto *l = form.findChild<QLabel *>(QLatin1String(nome));
    return l ? l->text().trimmed() : QString();
}

QString Testo_filtri_articoli(const QWidget &form, const Valori_selezione_articoli &v, bool categoria)
{
    // Table order is print order; a new filter needs a row here with its prefix, label name and
    // member.
    static const struct
    {
        const char *prefisso, *etichetta;
        QString Valori_selezione_articoli::*valore;
    } filtri[] = {{"Categoria : ", "LB_D_CATEGORIA", &Valori_selezione_articoli::categoria},
                  {"Tipo Prodotto : ", "LB_D_TIPO_PROD", &Valori_selezione_articoli::tipo_prod},
                  {"St. : ", "LB_D_STATUS", &Valori_selezione_articoli::status},
                  {"St. A : ", "LB_D_STATUSA", &Valori_selezione_articoli::statusa},
                  {"St. B : ", "LB_D_STATUSB", &Valori_selezione_articoli::statusb},
                  {"St. C : ", "LB_D_STATUSC", &Valori_selezione_articoli::statusc},
                  {"St. D : ", "LB_D_STATUSD", &Valori_selezione_articoli::statusd}};
    QString t;
    // Category "A" with label text "Ricambi" adds "Categoria : A/Ricambi" and two blanks; with
    // categoria false that row is skipped, even when filled.
    for (const auto &f : filtri)
        if (!(v.*f.valore).isEmpty() && (categoria || f.valore != &Valori_selezione_articoli::categoria))
            t += QLatin1String(f.prefisso) + v.*f.valore + u'/' + Descrizione_etichetta(form, f.etichetta) +
                 QStringLiteral("  ");
    return t;
}

QString Testo_gruppo_fornitore(const QWidget &form, const Valori_selezione_articoli &v, const QString &fornitore,
                               const QString &sigla)
{
    QString t;
    if (!v.gruppo.isEmpty())
        t += QStringLiteral("Gruppo : ") + v.gruppo + u'/' + Descrizione_etichetta(form, "LB_D_GRUPPO") +
             QStringLiteral("  ");
    // Both parts of the supplier code must be above zero; with one alone, no supplier is printed.
    if (v.mmcc > 0 && v.ssss > 0)
        t += fornitore + Descrizione_etichetta(form, "LB_D_MCSS_FORAB") + QStringLiteral("  ");
    if (!sigla.trimmed().isEmpty())
        t += QStringLiteral("Sigla : ") + sigla.trimmed().toUpper() + QStringLiteral("    ");
    return t;
}

} // namespace vorn
