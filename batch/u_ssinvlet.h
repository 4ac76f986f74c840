#pragma once
// The three letter mailing forms: customers, agents and suppliers, each the
// letter base with its own descriptor.

#include "batch/lettere_base.h"

namespace vorn {

// " Clienti - Invio EMAIL"
class TFM_SSCLIINVLET : public Lettere_base
{
public:
    explicit TFM_SSCLIINVLET(QWidget *owner);
};
// " Agenti - Invio EMAIL"
class TFM_SSAGEINVLET : public Lettere_base
{
public:
    explicit TFM_SSAGEINVLET(QWidget *owner);
};
// " Fornitori - Invio EMAIL"
class TFM_SSFORINVLET : public Lettere_base
{
public:
    explicit TFM_SSFORINVLET(QWidget *owner);
};

extern TFM_SSCLIINVLET *FM_SSCLIINVLET;
extern TFM_SSAGEINVLET *FM_SSAGEINVLET;
extern TFM_SSFORINVLET *FM_SSFORINVLET;

} // namespace vorn
