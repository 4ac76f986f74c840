#pragma once
// Discount classes (TAB_CLS): six purchase discounts and three sales
// discounts for each of the thirty price lists, with their equivalents.

#include "masterdata/comune/anagrafica_base.h"

#include <array>

namespace vorn {

class TFM_GESCLASCO : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESCLASCO(QWidget *owner = nullptr);

    // Shows every equivalent discount from the edits.
    void scontitotali();
    // F9 saves and keeps the discounts for the next class; F11 saves and
    // keeps the class shown.
    enum class Dopo { Nuova, Lascia, Continua };
    bool Salva(Dopo dopo);
    ui::ToolButton *TB_LASCIA = nullptr, *TB_CONTINUA = nullptr;

protected:
    void Scrivi_altri_campi(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    void Uscita_campo(QWidget *w) override;
    void Dopo_salvataggio() override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;

private:
    std::vector<QLineEdit *> m_acquisto;
    QLineEdit *m_medio = nullptr;
    std::vector<std::array<QLineEdit *, 4>> m_listini;
    Dopo m_dopo = Dopo::Nuova;
};

extern TFM_GESCLASCO *FM_GESCLASCO;

} // namespace vorn
