/*
 * Supplies just the form's name, its captions and the Impegnato_telai total to
 * Ripristino_totali_base; the constructor body is empty, so a change to how the job runs belongs
 * in the base class, not here.
 */
#include "batch/u_seconagim.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

TFM_SECONAGIM *FM_SECONAGIM = nullptr;

TFM_SECONAGIM::TFM_SECONAGIM(QWidget *owner)
    : Ripristino_totali_base(owner, {.nome = QStringLiteral("FM_SECONAGIM"),
                                     .titolo = QStringLiteral(" Contratti - Ripristino Impegnato Telai"),
                                     .cosa = QStringLiteral("Impegnato Telai"),
                                     .titolo_domanda = QStringLiteral(" Impegnato Contratti "),
                                     .sigla = QStringLiteral("Impegnato"),
                                     .totale = Impegnato_telai()})
{
}

} // namespace vorn
