/*
 * Sets up the shared totals form for the quantity committed by the workshop: the constructor only
 * passes texts and the total from Impegnato_officina, and the base class does the work.
 */
#include "batch/u_seoffagimar.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

TFM_SEOFFAGIMAR *FM_SEOFFAGIMAR = nullptr;

TFM_SEOFFAGIMAR::TFM_SEOFFAGIMAR(QWidget *owner)
    : Ripristino_totali_base(
          owner, {.nome = QStringLiteral("FM_SEOFFAGIMAR"),
                  .titolo = QStringLiteral(" Schede - Ripristino Impegnato Articoli - Officina e Tagliandi"),
                  .cosa = QStringLiteral("Impegnato Articoli"),
                  .titolo_domanda = QStringLiteral(" Impegnato Officina "),
                  .sigla = QStringLiteral("Impegnato"),
                  .totale = Impegnato_officina()})
{
}

} // namespace vorn
