#pragma once
// " Importazione Ordini da Agenti": the settings (order date, causal of
// kind "O", sigla, price list), F10 fetches the agents' return packages
// from the site and lists those of the orders area, Enter on a package
// unpacks it into the orders grid, where the orders are selected, checked
// in print and imported as customer orders.

#include "exchange/form_ordini.h"

#include <memory>

class QGroupBox;
class QProgressBar;
class QTreeWidget;

namespace vorn {

class TFM_SEORDCAGE : public Form_ordini
{
public:
    explicit TFM_SEORDCAGE(QWidget *owner);
    ~TFM_SEORDCAGE() override;

    void Azzera_variabili();
    // F10: the settings checked, the packages fetched and listed.
    bool TB_ELABORAClick();
    // Enter on a package: unpacked, its orders listed.
    bool DTL_FILEDblClick();
    // Del on a package: moved into IMPORT after the question.
    void Elimina_pacchetto();
    // Enter on an order row: selection inverted, or the reason it cannot be.
    void DBG_LISDblClick();
    // The "Sel." header: every importable row as the inverse of the first.
    void DBG_LISColumnClick();
    // " Importa".
    void TB_CONFAUTClick();
    // The two prints: the current order or every order of the list.
    void TB_STAORDClick(bool tutti);
    // The designer on the verification template, with every order of the
    // list and its sources attached (a double click on LB_D_NOTEFOR).
    void Disegna();
    // The verification print without a template: each order's heading with
    // its customer, delivery and the agent's totals, then its lines.
    static QByteArray Layout_interno();
    // Esc on the orders grid: back to the package list.
    void Torna_ai_pacchetti();

    Tabella &Ordini_agente(); // W_ORDCLI of the open package

    QGroupBox *LMDGB_INIZIALE = nullptr, *LMDGB_INFO = nullptr, *LMDGB_TOTALE = nullptr;
    QTreeWidget *DTL_FILE = nullptr;
    QLabel *LB_D_CLIENTE = nullptr, *LB_D_NOTE = nullptr, *LB_D_NOTEFOR = nullptr, *LB_D_FILE = nullptr;
    QProgressBar *gOverall = nullptr;

protected:
    bool formShow() override;
    bool canClose() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    void Crea_griglia();
    void Mostra_riga();
    void Chiudi_pacchetto();
    void Pagina(QWidget *w);
    // The log of the imported orders (Z_ORDCLI) printed.
    void Stampa_importazione();
    // The verification of the current order or of all: printed, or the
    // designer on its template.
    void Verifica_ordini(bool tutti, bool disegno);

    std::unique_ptr<Impl> m;
};

extern TFM_SEORDCAGE *FM_SEORDCAGE;

} // namespace vorn
