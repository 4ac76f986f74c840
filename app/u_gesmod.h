#pragma once
// Print models: the table MODELLI (name and description) and one settings
// file per model (<name>.ini in AREA COMUNE 2, section [Modello]) that the
// document prints read: templates, copies, printer, device and dialog.

#include "platform/ui/form.h"

#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;

namespace vorn {

class Tabella;

class TFM_GESMOD : public ui::FunctionForm
{
public:
    explicit TFM_GESMOD(QWidget *owner = nullptr);
    ~TFM_GESMOD() override;

    QLineEdit *ED_NOME, *ED_DESC, *DD_MODULO, *DD_MODULOALT, *AE_COPIE;
    QComboBox *CX_STAMPANTE, *CB_DEVICE, *CB_DIALOGO;

    void Azzera_variabili();
    void Carica_variabili();
    void TB_CONFClick(bool continua = false); // F10; F11 keeps the model on screen
    void TB_DELClick();
    void TB_PREVClick();
    void TB_NEXTClick();
    void BTR_NOMEClick();

    bool Caricato() const { return m_caricato; }
    uint32_t Record() const { return m_record; }

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Scegli_modulo(QLineEdit *campo);
    void Mostra_pulsanti(bool cancella, bool salva);
    void Sposta(int verso);

    std::unique_ptr<Tabella> TABM2, MODELLI;
    bool m_caricato = false, m_puo_cancellare = false, m_puo_salvare = false;
    uint32_t m_record = 0;
};

extern TFM_GESMOD *FM_GESMOD;

} // namespace vorn
