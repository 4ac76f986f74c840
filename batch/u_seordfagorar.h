#pragma once
// " Ordini Fornitori - Ripristino Ordinato Articoli": the quantity of the
// articles ordered from suppliers, with the date of the latest order line,
// rebuilt from the supplier-order lines or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SEORDFAGORAR : public Ripristino_totali_base
{
public:
    explicit TFM_SEORDFAGORAR(QWidget *owner);
};

extern TFM_SEORDFAGORAR *FM_SEORDFAGORAR;

} // namespace vorn
