#pragma once
// " Importazione Ordini Agenti WEB": the choices of the run (order date,
// causal of kind "O", sigla, price list, payment of new customers,
// exclusion of orders already imported), F10 verifies the web order files
// into the list of orders by agent with the current order's lines below,
// where orders are selected, given a payment or a list, dropped and
// restored, printed and imported as customer orders.

#include "exchange/form_ordini.h"

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;

namespace vorn {

class Ordini_web;
struct Scelte_ordini_web;

class TFM_SEORDWAGE : public Form_ordini
{
public:
    explicit TFM_SEORDWAGE(QWidget *owner);
    ~TFM_SEORDWAGE() override;

    void Azzera_variabili();
    // F10: the verification run.
    bool TB_ELABORAClick();
    // " Importa".
    void TB_CONFAUTClick();
    // The prints: the current order, or all (or only the selected) orders.
    void TB_STAORDClick(bool tutti);
    // Enter or a click on a column of the current row.
    void DBG_LISDblClick(const QString &campo);
    // Del on the current row: dropped or restored.
    void Elimina_riga();

    Tabella &Lista(); // _WEBSEL

    ui::AlignEdit *AE_PAGAMENTO = nullptr;
    ui::DescLabel *LB_D_PAGAMENTO = nullptr;
    QComboBox *CB_ESCLUDI = nullptr;
    QGroupBox *PN_INPUT = nullptr;
    QProgressBar *PB_AVANZAMENTO = nullptr; // the verification's progress
    QLabel *IM_DISEGNO = nullptr;           // beside the date: the verification print's designer
    // The current order's lines, under bands "Codici di magazzino",
    // "Ordinato" and "% Sconti".
    ui::DataGrid *DBG_DET = nullptr;

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    void Crea_griglia();
    void Mostra_righe();
    // Each WEBORD line of the order of a list row, in index order.
    void Righe_ordine(uint32_t riga, const std::function<void(Tabella &)> &fai);
    void Prendi_pagamento(int codice);
    void Lista_pagamenti(uint32_t riga);
    // disegno: the designer on the template instead of the print.
    void Stampa_righe_lista(const QString &filtro, bool importazione, bool disegno = false);
    // The run's choices on screen (all but the exclusion of imported orders).
    Scelte_ordini_web Scelte() const;

    std::unique_ptr<Impl> m;
};

extern TFM_SEORDWAGE *FM_SEORDWAGE;

} // namespace vorn
