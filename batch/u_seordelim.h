#pragma once
// " Ordini Clienti - Eliminazione" and " Ordini Fornitori - Eliminazione":
// the orders of a number and date range (and a sigla) in the state chosen
// deleted after a numbered backup copy of the order tables
// (lib/ripristini/eliminazione_ordini.h), the engine's progress on the
// gauge while the tables are reindexed and packed.

#include "batch/ripristino_stato_base.h"

class QComboBox;

namespace vorn {

class Eliminazione_ordini : public Ripristino_stato_base
{
public:
    Eliminazione_ordini(QWidget *owner, bool fornitori);
    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    QComboBox *CB_STATO = nullptr;

private:
    bool m_fornitori;
};

class TFM_SEORDCELIM : public Eliminazione_ordini
{
public:
    explicit TFM_SEORDCELIM(QWidget *owner) : Eliminazione_ordini(owner, false) {}
};
class TFM_SEORDFELIM : public Eliminazione_ordini
{
public:
    explicit TFM_SEORDFELIM(QWidget *owner) : Eliminazione_ordini(owner, true) {}
};

extern TFM_SEORDCELIM *FM_SEORDCELIM;
extern TFM_SEORDFELIM *FM_SEORDFELIM;

} // namespace vorn
