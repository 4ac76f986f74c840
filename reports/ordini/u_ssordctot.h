#pragma once
// " Ordini Clienti - Riepilogo per Quantità o Valori" and its suppliers' twin.

#include "reports/ordini/riepilogo_ordini.h"

namespace vorn {

class TFM_SSORDCTOT : public Riepilogo_ordini
{
public:
    explicit TFM_SSORDCTOT(QWidget *owner = nullptr);
    ~TFM_SSORDCTOT() override;
};

class TFM_SSORDFTOT : public Riepilogo_ordini
{
public:
    explicit TFM_SSORDFTOT(QWidget *owner = nullptr);
    ~TFM_SSORDFTOT() override;
};

extern TFM_SSORDCTOT *FM_SSORDCTOT;
extern TFM_SSORDFTOT *FM_SSORDFTOT;

} // namespace vorn
