/*
 * Sets up the shared totals form for articles committed by customer orders: only the texts and the
 * total from Impegnato_articoli are chosen here, and the form's behaviour comes entirely from the
 * base class.
 */
#include "batch/u_seordcagimar.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

TFM_SEORDCAGIMAR *FM_SEORDCAGIMAR = nullptr;

TFM_SEORDCAGIMAR::TFM_SEORDCAGIMAR(QWidget *owner)
    : Ripristino_totali_base(owner, {.nome = QStringLiteral("FM_SEORDCAGIMAR"),
                                     .titolo = QStringLiteral(" Ordini Clienti - Ripristino Impegnato Articoli"),
                                     .cosa = QStringLiteral("Impegnato Articoli"),
                                     .titolo_domanda = QStringLiteral(" Impegnato Ordini "),
                                     .sigla = QStringLiteral("Impegnato"),
                                     .totale = Impegnato_articoli()})
{
}

} // namespace vorn
