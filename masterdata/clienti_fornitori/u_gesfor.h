#pragma once
// Suppliers (FORNITOR): the account pair MMCC+SSSS with the next free
// sub-account under a master code of TAB_AUT, the chart-of-accounts row,
// note lines, the import of a customer's data and the hand-over to the
// document forms.

#include "masterdata/clienti_fornitori/anagrafica_conto.h"
#include "platform/ui/widgets_fwd.h"

#include <functional>
#include <memory>

class QWidget;

namespace vorn {

class TFM_GESFOR : public TFM_ANAGRAFICA_CONTO
{
public:
    explicit TFM_GESFOR(QWidget *owner = nullptr);
    ~TFM_GESFOR() override;

    // Called after each table of a save is written ("FORNITOR", "PIACON",
    // "FORNOTE"), inside the save's posting bracket: a table error thrown
    // here undoes the whole save (tests stop a save there).
    std::function<void(const QString &tabella)> Dopo_passo;
    QWidget *Panel_GESFOR = nullptr;

    void Azzera_scheda_fornitore(bool solo_pulizia);
    void TB_INSCLIClick();
    void BTR_FORNITOREClick();

    ui::ToolButton *TB_INSCLI = nullptr;
    ui::LookupButton *BTR_FORNITORE = nullptr;
    ui::WorkGrid *DBG_NOT = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    QWidget *Fuoco_caricamento() const override;

private:
    void Descrizioni();
    void Codice_scelto(QLineEdit *e, ui::DescLabel *l, bool scelto, const QString &codice, const QString &descrizione);
    void Costi_a_video();
    QWidget *Primo_campo_pagina(bool caricamento) const;
    void Carica_note();
    bool Scrivi_note();

    std::shared_ptr<Tabella> m_note; // _MFONOT
    QLineEdit *m_codiso = nullptr, *m_nazione = nullptr, *m_status = nullptr, *m_aliquota = nullptr,
              *m_pagamento = nullptr, *m_mmcc_costi = nullptr, *m_ssss_costi = nullptr;
    ui::DescLabel *m_d_codiso = nullptr, *m_d_nazione = nullptr, *m_d_status = nullptr, *m_d_aliquota = nullptr,
                  *m_d_pagamento = nullptr, *m_d_costi = nullptr;
    ui::ComboBox *m_percipiente = nullptr;
    int m_costi_mmcc = 0, m_costi_ssss = 0; // the cost account last validated
};

extern TFM_GESFOR *FM_GESFOR;

} // namespace vorn
