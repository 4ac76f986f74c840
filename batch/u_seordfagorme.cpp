/*
 * Vehicle-model counterpart of the article form: Ripristino_totali_base does the work, and the
 * total handed to it here is Ordinato_mezzi().
 */
#include "batch/u_seordfagorme.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

// Null until a form is assigned; the constructor below does not set it.
TFM_SEORDFAGORME *FM_SEORDFAGORME = nullptr;

TFM_SEORDFAGORME::TFM_SEORDFAGORME(QWidget *owner)
    : Ripristino_totali_base(owner, {.nome = QStringLiteral("FM_SEORDFAGORME"),
                                     .titolo = QStringLiteral(" Ordini Fornitori - Ripristino Ordinato Mezzi"),
                                     .cosa = QStringLiteral("Ordinato Mezzi"),
                                     .titolo_domanda = QStringLiteral(" Ordinato Ordini "),
                                     .sigla = QStringLiteral("Ordinato"),
                                     .totale = Ordinato_mezzi()})
{
}

} // namespace vorn
