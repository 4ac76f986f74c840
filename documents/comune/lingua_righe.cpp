/*
 * Lets the user pick the language of the article descriptions, shows it in the column heading and
 * asks whether the lines already entered should be described again.
 */
#include "documents/comune/lingua_righe.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

namespace vorn {

bool Scegli_lingua_righe(ui::WorkGrid *griglia, int colonna, bool righe, QString &codice, QString &nome,
                         const std::function<bool(const QString &codice)> &apri, bool rifilata)
{
    QString scelto;
    Cerca_lingua(QString(), nome, scelto, true, nullptr);
    codice = scelto.trimmed();
    // A language refused by apri counts as none chosen: the name is emptied too, the heading drops
    // its "in ..." and the question offers the standard description.
    if (!codice.isEmpty() && apri && !apri(codice))
        codice.clear();
    nome = codice.isEmpty() ? QString() : nome.trimmed();
    if (ui::GridModel *g = griglia->gridModel()) {
        const QString titolo =
            (QStringLiteral("descrizione ") + (nome.isEmpty() ? QString() : QStringLiteral("in ") + nome)).toLower();
        // Written directly into the model's column, hence the signal after it; colonna is not
        // range checked, so it must be an existing column.
        g->columns()[size_t(colonna)].caption = rifilata ? titolo.trimmed() : titolo;
        emit g->headerDataChanged(Qt::Horizontal, colonna, colonna);
    }
    if (!righe)
        return false;
    constexpr int Si = 6;
    const QString quale = nome.isEmpty() ? QStringLiteral(" standard") : QStringLiteral("in ") + nome;
    return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                          "ripristinare la descrizione ") +
                               quale + QStringLiteral(" ?"),
                           QStringLiteral(" Descrizioni "), 292) == Si;
}

} // namespace vorn
