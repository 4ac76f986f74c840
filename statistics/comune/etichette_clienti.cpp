/*
 * Turns the customer filters typed on a form into two lines of text for a print, and empties those
 * filters again. Widgets are found by object name at each call, so forms with different sets of
 * fields can share the code: a field that is absent counts as empty and is skipped when clearing.
 */
#include "statistics/comune/etichette_clienti.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace vorn {

std::pair<QString, QString> Filtri_stampa_clienti(const QWidget &form, bool brevi)
{
    auto testo = [&form](const char *nome) {
        const auto *e = form.findChild<QLineEdit *>(QLatin1String(nome));
        return e ? e->text().trimmed() : QString();
    };
    auto descrizione = [&form](const char *nome) {
        const auto *l = form.findChild<QLabel *>(QLatin1String(nome));
        return l ? l->text() : QString();
    };
    // One filter as title, code, slash, description and spacing, or nothing when the code is
    // empty. With MI in ED_PROV and Milano in its label, the piece reads "Provincia : MI/Milano"
    // and two spaces. With numero set, a code that converts to 0 also counts as not filled in.
    auto voce = [&](const char *nome, const QString &titolo, const char *etichetta, bool numero, const QString &spazi) {
        const QString v = testo(nome);
        if (v.isEmpty() || (numero && Stringa_in_intero(v) == 0))
            return QString();
        return titolo + v + u'/' + descrizione(etichetta) + spazi;
    };
    const QString due = QStringLiteral("  "), tre = QStringLiteral("   ");
    QString inte1 =
        voce("ED_STATUS", QStringLiteral("Status : "), "LB_D_STATUS", false, due) +
        voce("ED_CATEGORIA", QStringLiteral("Categoria : "), "LB_D_CATEGORIA", false, due) +
        voce("ED_CODISO", brevi ? QStringLiteral("Cod.Iso : ") : QStringLiteral("Codice Iso : "), "LB_D_CODISO", false,
             tre) +
        voce("ED_PROV", brevi ? QStringLiteral("Prov. : ") : QStringLiteral("Provincia : "), "LB_D_PROV", false, due);
    // The group is printed by its code alone, without a description.
    if (const QString g = testo("ED_GRUPPO"); !g.isEmpty())
        inte1 += QStringLiteral("Gruppo : ") + g + tre;
    QString inte2 = voce("AE_COD_ZON", QStringLiteral("Zona : "), "LB_D_COD_ZON", true, tre) +
                    voce("AE_COD_REG", QStringLiteral("Regione : "), "LB_D_COD_REG", true, tre) +
                    voce("AE_COD_AGE", QStringLiteral("Agente : "), "LB_D_COD_AGE", true, tre);
    // The range needs both ends: 20100 and 20199 give "C.a.p. : 20100/20199", while one end alone
    // prints nothing.
    const QString da = testo("ED_DACAP"), a = testo("ED_ACAP");
    if (!da.isEmpty() && !a.isEmpty())
        inte2 += QStringLiteral("C.a.p. : ") + da + u'/' + a + due;
    // Index 0 and no selection (-1) both leave the cost out; the document choice below is printed
    // at any index.
    if (const auto *c = form.findChild<QComboBox *>(QStringLiteral("CB_COSTO")); c && c->currentIndex() > 0)
        inte2 += QStringLiteral("Costo del fatturato : ") + c->currentText() + due;
    if (const auto *c = form.findChild<QComboBox *>(QStringLiteral("CB_DOC")))
        inte2 += QStringLiteral("Sel.Doc. : ") + c->currentText();
    return {inte1, inte2};
}

// The combo boxes CB_COSTO and CB_DOC are not touched and keep their choice.
void Pulisci_filtri_clienti(QWidget &form)
{
    for (const char *nome :
         {"LB_D_CODISO", "LB_D_STATUS", "LB_D_CATEGORIA", "LB_D_COD_REG", "LB_D_COD_ZON", "LB_D_PROV", "LB_D_COD_AGE"})
        if (auto *l = form.findChild<QLabel *>(QLatin1String(nome)))
            l->clear();
    for (const char *nome : {"ED_CODISO", "ED_STATUS", "ED_CATEGORIA", "AE_COD_AGE", "AE_COD_REG", "AE_COD_ZON",
                             "ED_PROV", "ED_DACAP", "ED_ACAP", "ED_GRUPPO"})
        if (auto *e = form.findChild<QLineEdit *>(QLatin1String(nome)))
            e->clear();
}

} // namespace vorn
