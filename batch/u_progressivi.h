#pragma once
// The reset and the rebuild of the stock and cost progressives, for the
// articles and for the vehicle models: the batch frame with the selection
// panel; the reset's ticks (CE_ on the articles, RB_ on the vehicle
// models), the rebuild's reminder; both work out everything first and
// write it together (lib/ripristini/progressivi.h).

#include "batch/lavoro_articoli.h"

#include <memory>
#include <vector>

class QCheckBox;

namespace vorn {

class Azzeramento_progressivi : public Lavoro_articoli
{
public:
    Azzeramento_progressivi(QWidget *owner, bool mezzi);
    ~Azzeramento_progressivi() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    // In the order of the kind's ticks (Campi_azzeramento_articoli or _mezzi).
    std::vector<QCheckBox *> spunte;
    QCheckBox *Spunta(const char *campo) const;

protected:
    std::vector<Tabella *> Tabelle() override;

private:
    bool m_mezzi;
    std::unique_ptr<Tabella> m_depositi, m_telai;
};

class Aggiornamento_progressivi : public Lavoro_articoli
{
public:
    Aggiornamento_progressivi(QWidget *owner, bool mezzi);
    ~Aggiornamento_progressivi() override;

    void Lavoro(int tag) override;

protected:
    std::vector<Tabella *> Tabelle() override;

private:
    bool m_mezzi;
    struct Tabelle_job;
    std::unique_ptr<Tabelle_job> m_t;
};

// " Articoli - Azzeramento Progressivi"
class TFM_SEARTAZZPRO : public Azzeramento_progressivi
{
public:
    explicit TFM_SEARTAZZPRO(QWidget *owner) : Azzeramento_progressivi(owner, false) {}
};
// "Mezzi - Azzeramento Progressivi"
class TFM_SEMEZAZZPRO : public Azzeramento_progressivi
{
public:
    explicit TFM_SEMEZAZZPRO(QWidget *owner) : Azzeramento_progressivi(owner, true) {}
};
// " Articoli - Aggiornamento Progressivi"
class TFM_SEARTAGP : public Aggiornamento_progressivi
{
public:
    explicit TFM_SEARTAGP(QWidget *owner) : Aggiornamento_progressivi(owner, false) {}
};
// " Mezzi - Aggiornamento Progressivi"
class TFM_SEMEZAGP : public Aggiornamento_progressivi
{
public:
    explicit TFM_SEMEZAGP(QWidget *owner) : Aggiornamento_progressivi(owner, true) {}
};

extern TFM_SEARTAZZPRO *FM_SEARTAZZPRO;
extern TFM_SEMEZAZZPRO *FM_SEMEZAZZPRO;
extern TFM_SEARTAGP *FM_SEARTAGP;
extern TFM_SEMEZAGP *FM_SEMEZAGP;

} // namespace vorn
