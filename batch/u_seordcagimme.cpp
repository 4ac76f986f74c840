/*
 * Sets up the shared totals form for vehicles committed by customer orders; it differs from the
 * article form in its name, its texts and the total, which here comes from Impegnato_mezzi.
 */
#include "batch/u_seordcagimme.h"

#include "lib/ripristini/ripristino_totali.h"

namespace vorn {

TFM_SEORDCAGIMME *FM_SEORDCAGIMME = nullptr;

TFM_SEORDCAGIMME::TFM_SEORDCAGIMME(QWidget *owner)
    : Ripristino_totali_base(owner, {.nome = QStringLiteral("FM_SEORDCAGIMME"),
                                     .titolo = QStringLiteral(" Ordini Clienti - Ripristino Impegnato Mezzi"),
                                     .cosa = QStringLiteral("Impegnato Mezzi"),
                                     .titolo_domanda = QStringLiteral(" Impegnato Ordini "),
                                     .sigla = QStringLiteral("Impegnato"),
                                     .totale = Impegnato_mezzi()})
{
}

} // namespace vorn
