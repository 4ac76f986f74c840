#pragma once
// Supplier list prints: complete and reduced record, addresses, envelope
// labels and the VAT summary of the year.

#include "lists/stampa_conti.h"

namespace vorn {

class TFM_FO_SSFOAN : public TFM_STAMPA_CONTI
{
public:
    explicit TFM_FO_SSFOAN(QWidget *owner = nullptr);
};

extern TFM_FO_SSFOAN *FM_FO_SSFOAN;

} // namespace vorn
