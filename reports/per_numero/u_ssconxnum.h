#pragma once
// " Contratti - Lista per Numero": the vehicle sale contracts by number,
// date, series, state, customer, job, vehicle model and frame, with their
// price parts, trade-in, financing and insurance; the accessory lines of a
// contract brought in front by a double click; printed full, detailed or
// reduced, each print closing with the invoiced and the still to invoice
// contracts. The grid's sums leave the cancelled contracts out.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_griglie.h"

#include <memory>

namespace vorn {

class Selezione_documenti;

class TFM_SSCONXNUM : public Lista_griglie
{
public:
    explicit TFM_SSCONXNUM(QWidget *owner);
    ~TFM_SSCONXNUM() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    static QByteArray Layout_ridotto();

    Selezione_documenti &Documenti() { return *m_documenti; }
    ui::CodeEdit *ED_SIGLA = nullptr, *ED_MEZZO = nullptr, *ED_TELAIO = nullptr;
    QComboBox *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;
    ui::AlignEdit *AE_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr, *BTR_MEZZO = nullptr, *BTR_TELAIO = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr, *LB_D_MEZZO = nullptr, *LB_D_TELAIO = nullptr;

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    bool Dettaglio_aperto() const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;

private:
    void Cerca_mezzo(bool lista);
    void Cerca_telaio(bool lista);
    void Scegli_modello();

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SSCONXNUM *FM_SSCONXNUM;

} // namespace vorn
