#pragma once
// Boards (LAVAGNA) and their lines (LAVADET): boards are created and renamed
// here; their lines, put there by the documents, are shown and deleted.

#include "masterdata/comune/anagrafica_base.h"
#include "platform/ui/widgets_fwd.h"

class QMenu;

namespace vorn {

class TFM_SEGESLAV : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESLAV(QWidget *owner = nullptr);
    ~TFM_SEGESLAV() override;
    ui::WorkGrid *DBG_LAV = nullptr;
    QMenu *MENU_LAV = nullptr; // the grid's pop-up menu
    // Grid commands: toggle the current row's mark, set every mark to the
    // opposite of the first row's, delete the marked lines.
    void Seleziona_riga();
    void Seleziona_tutte();
    bool Elimina_selezionate();

protected:
    bool formShow() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    // A board goes with its lines, all or nothing.
    bool Eliminazione_con_righe() const override { return true; }
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Fine_scrittura() override;

private:
    std::shared_ptr<Tabella> m_lav;
};

extern TFM_SEGESLAV *FM_SEGESLAV;

} // namespace vorn
