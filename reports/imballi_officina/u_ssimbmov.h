#pragma once
// " Imballi - Lista Movimenti": the returnable-packaging movements of a
// year, one row per movement with its customer and source document, the
// packaging lines of the movement under the cursor below; the other years
// by the year buttons with the same selections; the plain or detailed
// print and Excel. Three statements into work tables of Area_comune_2 (the
// first through Istruzione_imballi); a movement's lines are an index range
// of the lines' work table, on screen and in the print.

#include "reports/imballi_officina/tipi_imballo.h"
#include "reports/per_numero/lista_numero.h"

#include <memory>

namespace vorn {

class TFM_SSIMBMOV : public Lista_numero
{
public:
    explicit TFM_SSIMBMOV(QWidget *owner = nullptr);
    ~TFM_SSIMBMOV() override;

    bool formShow() override;
    void Azzera_variabili() override;

    ui::AlignEdit *AE_DOCUMENTO = nullptr;
    Caselle_tipi_imballo Selezione_tipo;

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    Tabella &Causamag() override;
    Tabella &Testate() override;
    void Dopo_scelta_anno() override {}
    bool Controlli_selezione() override { return true; }
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    // No movement is handed to its form from this list.
    void Comandi_lista() override { Mostra_comando(TB_MODIFICA, false); }

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSIMBMOV *FM_SSIMBMOV;

} // namespace vorn
