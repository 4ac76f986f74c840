#pragma once
// Company banks (BANCHE): one record per current account, typed by its
// number, with the bank's account in the chart of accounts and its conditions.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESBAN : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESBAN(QWidget *owner = nullptr);

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    QWidget *Fuoco_caricamento() const override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;

private:
    bool Operazione(QLineEdit *codice, ui::DescLabel *etichetta, bool apri_lista);
    void Conto_banca(bool lista);
    QLineEdit *m_mmcc = nullptr, *m_ssss = nullptr, *m_mmcc_cas = nullptr, *m_ssss_cas = nullptr, *m_banca = nullptr;
    ui::DescLabel *m_conto = nullptr, *m_conto_cas = nullptr;
    std::vector<std::pair<QLineEdit *, ui::DescLabel *>> m_operazioni;
};

extern TFM_GESBAN *FM_GESBAN;

} // namespace vorn
