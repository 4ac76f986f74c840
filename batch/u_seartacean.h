#pragma once
// " Articoli - Assegnazione Codici Ean": the articles of the selection that
// have no EAN code listed in _ARTAEAN; the user types a code for a row or
// marks it "A" for the automatic numbering of TAB_MAG, then " Conferma
// l'assegnazione" writes them all (lib/ripristini/assegnazione_ean.h), with
// the change log _EANMOD when the article option EANEMAIL is on.

#include "batch/lavoro_articoli.h"

#include "lib/ripristini/assegnazione_ean.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class TFM_SEARTACEAN : public Lavoro_articoli
{
public:
    explicit TFM_SEARTACEAN(QWidget *owner);
    ~TFM_SEARTACEAN() override;

    void Azzera_variabili() override;
    // F10 on the selection page: the list.
    void Lavoro(int tag) override;
    void TB_GENERAClick();
    void DBG_CVABandClick();
    // The "A" of the current row inverted (its typed code cleared).
    void DBG_CVAEANAUTOToggle();
    // The listed articles with the codes typed so far.
    void TB_STAMPAClick();
    // The designer on the template of the models folder, when there is one.
    void Image4DblClick();
    static QByteArray Layout_interno();

    ui::WorkGrid *DBG_CVA = nullptr;
    ui::ToolButton *TB_GENERA = nullptr, *TB_STAMPA = nullptr, *Image4 = nullptr;
    QWidget *Pagina_selezioni = nullptr;
    Tabella &Lavoro_ean() { return *m_lavoro; }
    bool Log_attivo() const { return m_log_attivo; }

protected:
    bool formShow() override;
    std::vector<Tabella *> Tabelle() override;

private:
    bool DBG_CVACODICEBARValidate(uint32_t record, QString &testo);
    void Mostra_lista(bool lista);

    std::unique_ptr<Tabella> m_tab_mag, m_ditta, m_lavoro, m_log;
    Numerazione_ean m_numerazione;
    bool m_log_attivo = false;
};

extern TFM_SEARTACEAN *FM_SEARTACEAN;

} // namespace vorn
