/*
 * Gives Ripristino_totali_base its texts and the total to work on, Ordinato_articoli(), which is
 * what sets this form apart; it adds no logic of its own.
 */
#include "batch/u_seordfagorar.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

TFM_SEORDFAGORAR *FM_SEORDFAGORAR = nullptr;

// The descriptor is a temporary, built in full before the base constructor runs.
TFM_SEORDFAGORAR::TFM_SEORDFAGORAR(QWidget *owner)
    : Ripristino_totali_base(owner, {.nome = QStringLiteral("FM_SEORDFAGORAR"),
                                     .titolo = QStringLiteral(" Ordini Fornitori - Ripristino Ordinato Articoli"),
                                     .cosa = QStringLiteral("Ordinato Articoli"),
                                     .titolo_domanda = QStringLiteral(" Ordinato Ordini "),
                                     .sigla = QStringLiteral("Ordinato"),
                                     .totale = Ordinato_articoli()})
{
}

} // namespace vorn
