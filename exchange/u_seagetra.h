#pragma once
// " Agenti - Trasferimento Dati per Gestione Ordini": the order-entry
// options, the article filters and the price lists with their gift rules
// of the agents' packages; F10 checks the channels and lists the agents of
// a range by name, whose passwords and addresses are completed in the grid;
// the two send buttons make and send each selected agent's package.
//
// The agents' passwords stay in memory: the work table _INVIOAI shows a
// mask, and a password typed in the grid goes to AGENTI in protected form.

#include "exchange/tasti_scambi.h"
#include "platform/ui/widgets_fwd.h"

#include <QHash>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QWidget;

namespace vorn {

class Pacchetto_agenti;
class Tabella;

class TFM_SEAGETRA : public Form_campi_scambi
{
public:
    explicit TFM_SEAGETRA(QWidget *owner);
    ~TFM_SEAGETRA() override;

    void Azzera_variabili();
    // F10: channels checked, options remembered, the agents listed.
    bool TB_CONFClick();
    // The send run by FTP or by mail.
    void TB_INVIOClick(bool ftp);
    // The "S" column toggled on the current agent row.
    void Seleziona_agente();
    // The select-all / deselect-all question of the "S" header.
    void Seleziona_tutti();

    Tabella &Lavoro(); // _INVIOAI
    Tabella &Omaggi(); // S_OMAGGI
    Tabella &Agenti(); // AGENTI
    // The clear password of a listed row (by AGENTI record).
    QString Password_riga(uint32_t punta) const;

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_PAGAMENFIS = nullptr;
    ui::DescLabel *LB_D_PAGAMENTO = nullptr, *LB_D_PAGAMENFIS = nullptr;
    QComboBox *CB_MODPRE = nullptr, *CB_LISTINOFIS = nullptr, *CB_GRUPPI = nullptr, *CB_ATTSELART = nullptr,
              *CB_PEZZI = nullptr, *CB_DECIMALI = nullptr;
    ui::CodeEdit *ED_CATEGORIA = nullptr, *ED_TIPO_PROD = nullptr, *ED_STATUS = nullptr, *ED_STATUSA = nullptr,
                 *ED_STATUSB = nullptr, *ED_STATUSC = nullptr, *ED_STATUSD = nullptr, *ED_GRUPPO = nullptr;
    ui::DescLabel *LB_D_CATEGORIA = nullptr, *LB_D_TIPO_PROD = nullptr, *LB_D_STATUS = nullptr, *LB_D_STATUSA = nullptr,
                  *LB_D_STATUSB = nullptr, *LB_D_STATUSC = nullptr, *LB_D_STATUSD = nullptr, *LB_D_GRUPPO = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr, *DBG_AGE = nullptr;
    QWidget *PN_SELEZIONE = nullptr, *PN_INVIO = nullptr;
    QLabel *LB_D_AGEINV = nullptr, *LB_D_INVIO = nullptr, *LB_D_FILE = nullptr;
    QProgressBar *gOverall = nullptr, *gFile = nullptr;
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr, *TB_INVIOFTP = nullptr,
                   *TB_INVIOEMA = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override;

private:
    struct Impl;
    void Crea_griglie();
    void Uscita_campo(QWidget *w, bool silenzioso);
    void Lista_campo(QWidget *w);
    void Scrivi_opzioni();
    void Leggi_opzioni();

    std::unique_ptr<Impl> m;
};

extern TFM_SEAGETRA *FM_SEAGETRA;

} // namespace vorn
