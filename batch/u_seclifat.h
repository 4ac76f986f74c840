#pragma once
// The reset and the rebuild of the customers' turnover, points and latest
// dates (CLSTOFAT): the batch frame with one field, the year (AE_ANNO;
// empty, 0 or not a number: every year), filled with the company's working
// year. Both compute first and write in one bracket
// (lib/ripristini/ripristino_fatturato.h).

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Lavoro_fatturato : public Lavoro_base
{
public:
    Lavoro_fatturato(QWidget *owner, bool ripristino);
    ~Lavoro_fatturato() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    ui::AlignEdit *AE_ANNO = nullptr;

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Azzera(int anno);
    void Ripristina(int anno);

    bool m_ripristino;
    int m_anno_lavoro = 0;
    std::unique_ptr<Tabella> m_areedit; // the rebuild's years, open while shown
};

// " Clienti - Azzeramento Fatturato / Punti / Date"
class TFM_SECLIAZZFAT : public Lavoro_fatturato
{
public:
    explicit TFM_SECLIAZZFAT(QWidget *owner) : Lavoro_fatturato(owner, false) {}
};
// " Clienti - Ripristino Fatturato / Punti / Date"
class TFM_SECLIAGGFAT : public Lavoro_fatturato
{
public:
    explicit TFM_SECLIAGGFAT(QWidget *owner) : Lavoro_fatturato(owner, true) {}
};

extern TFM_SECLIAZZFAT *FM_SECLIAZZFAT;
extern TFM_SECLIAGGFAT *FM_SECLIAGGFAT;

} // namespace vorn
