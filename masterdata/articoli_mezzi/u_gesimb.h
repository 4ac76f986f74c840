#pragma once
// Packaging (IMBALLI) and, for the type shown, the balance of every customer
// (IMBCLI, read only here).

#include "masterdata/comune/anagrafica_base.h"
#include "platform/ui/widgets_fwd.h"

namespace vorn {

class TFM_GESIMB : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESIMB(QWidget *owner = nullptr);
    ~TFM_GESIMB() override;
    ui::WorkGrid *DBG_GIC = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    void Uscita_campo(QWidget *w) override;
    bool Eliminazione_ammessa() override;
    int Ricerca_codice(bool con_lista) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;

private:
    std::shared_ptr<Tabella> m_gic;
    QLineEdit *m_iva = nullptr, *m_giacenza = nullptr, *m_giaini = nullptr;
    ui::DescLabel *m_desc_iva = nullptr;
};

extern TFM_GESIMB *FM_GESIMB;

} // namespace vorn
