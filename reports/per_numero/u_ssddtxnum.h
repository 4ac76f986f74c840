#pragma once
// " DDT - Lista per Numero": the transport documents of one year, the
// customers' or the suppliers' side, by number, date, abbreviation, state,
// account, status, category, agent, carrier, job and causal, with their
// lines; the other years by the year buttons, the document handed to the
// transport-document form, the printout and Excel.

#include "reports/per_numero/lista_numero.h"

#include <memory>

namespace vorn {

class TFM_SSDDTXNUM : public Lista_numero
{
public:
    explicit TFM_SSDDTXNUM(QWidget *owner = nullptr);
    ~TFM_SSDDTXNUM() override;

    bool formShow() override;
    // The side: the account label and the lookups of the pair follow it.
    void CB_SELEZIONEChange();
    bool Fornitori() const;

    ui::ComboBox *CB_SELEZIONE = nullptr;

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;

private:
    void Dettaglio_lato();
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSDDTXNUM *FM_SSDDTXNUM;

} // namespace vorn
