#pragma once
// " Preventivi Fornitori - Lista per Numero" (OFFFOR, OFFFMOV) and
// " Preventivi Clienti - Lista per Numero" (PREVENTI, PREVEMOV, with the
// agent).

#include "reports/per_numero/lista_preventivi.h"

namespace vorn {

class TFM_SSPRENUM : public Lista_preventivi
{
public:
    explicit TFM_SSPRENUM(QWidget *owner);
};

class TFM_SSPRECLINUM : public Lista_preventivi
{
public:
    explicit TFM_SSPRECLINUM(QWidget *owner);
};

extern TFM_SSPRENUM *FM_SSPRENUM;
extern TFM_SSPRECLINUM *FM_SSPRECLINUM;

} // namespace vorn
