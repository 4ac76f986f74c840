#pragma once
// " Ordini Clienti - Ripristino Impegnato Mezzi": the quantity committed by open customer-order lines on the vehicle
// models and on the frames they name, rebuilt or zeroed.

#include "batch/ripristino_totali_base.h"

namespace vorn {

class TFM_SEORDCAGIMME : public Ripristino_totali_base
{
public:
    explicit TFM_SEORDCAGIMME(QWidget *owner);
};

extern TFM_SEORDCAGIMME *FM_SEORDCAGIMME;

} // namespace vorn
