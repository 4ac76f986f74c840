/*
 * Makes the seven type boxes in two rows, ticks them all on request and turns the ticks into the
 * string of letters that selects the movements; Crea must run before Spunta_tutte and Tipi, which
 * follow the box pointers without a null test.
 */
#include "reports/imballi_officina/tipi_imballo.h"

#include "platform/ui/controls.h"

namespace vorn {

void Caselle_tipi_imballo::Crea(
    QWidget *pagina, const std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)> &riga)
{
    auto casella = [pagina](const char *nome, const char *testo) {
        return new ui::CheckBox(QString::fromUtf8(testo), pagina, QString::fromLatin1(nome));
    };
    CC_E = casella("CC_E", "Carico Cliente");
    CC_U = casella("CC_U", "Scarico Cliente");
    CC_V = casella("CC_V", "Vendita");
    CC_I = casella("CC_I", "Iniziale");
    riga(QStringLiteral("Selezione tipo"), {CC_E, CC_U, CC_V, CC_I});
    CC_F = casella("CC_F", "Fatture");
    CC_B = casella("CC_B", "DDT");
    CC_N = casella("CC_N", "Note di Credito");
    riga(QString(), {CC_F, CC_B, CC_N});
}

void Caselle_tipi_imballo::Spunta_tutte()
{
    for (QCheckBox *c : {CC_E, CC_U, CC_V, CC_I, CC_F, CC_B, CC_N})
        c->setChecked(true);
}

// The letters follow the order of the table below, not that of the boxes on the page: with
// Iniziale, DDT and Scarico Cliente ticked the result is UBI. With no tick it is empty, which the
// caller must handle before it sends a statement.
QString Caselle_tipi_imballo::Tipi() const
{
    QString t;
    const std::pair<QCheckBox *, char> caselle[] = {{CC_E, 'E'}, {CC_U, 'U'}, {CC_V, 'V'}, {CC_F, 'F'},
                                                    {CC_N, 'N'}, {CC_B, 'B'}, {CC_I, 'I'}};
    for (const auto &[c, l] : caselle)
        if (c->isChecked())
            t += QLatin1Char(l);
    return t;
}

// No statement is sent without a type, so there is no engine text to give:
// the failure's head, then the reason in plain words.
QString Caselle_tipi_imballo::Errore_nessun_tipo()
{
    return QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n") +
           QStringLiteral("Nessun tipo di movimento selezionato.");
}

} // namespace vorn
