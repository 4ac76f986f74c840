#pragma once
// The frame of the customer order and quote forms: F10 and F11
// (" Salva+Email") run one save, TB_CONFClick, without or with the mail.

#include "documents/comune/documento_cliente_form.h"

namespace vorn {

class OrderDocumentForm : public CustomerDocumentForm
{
public:
    using CustomerDocumentForm::CustomerDocumentForm;

    // The document checked and saved; then printed and, with email, mailed.
    virtual void TB_CONFClick(bool email) = 0;

    // The terminal whose file Ctrl+F reads ("T" + Terminale_import).
    ui::ToolButton *PN_TERMINALE = nullptr;
    void PN_TERMINALEClick();

protected:
    void Salva() override { TB_CONFClick(false); }
    void Crea_pulsante_terminale();
    // Board rows are looked up by their whole code.
    void Prepara_lavagna(Documento_lavagna &d) override;
};

} // namespace vorn
