#pragma once
// TFM_CASSA: payment dialog of receipts and counter sales (kind of payment,
// amount tendered and change, receipts-lottery code).

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

class QLabel;

namespace vorn {

struct Dati_pagamento_cassa;

class TFM_CASSA : public QDialog
{
public:
    explicit TFM_CASSA(QWidget *parent = nullptr);

    // Fills the controls from the values handed in.
    void Prepara(const Dati_pagamento_cassa &dati);
    // The operator's choices after the dialog closed.
    void Leggi(Dati_pagamento_cassa &dati) const;

    ui::CheckBox *CY_CONTANTI, *CY_CARTA, *CY_ASSEGNO, *CY_TICKET;
    ui::AlignEdit *AE_CASH;
    ui::DescLabel *LB_D_TOTGEN, *LB_D_RESTO;
    QLabel *LB_TIPOIMP;
    QWidget *PN_LOTTERIA;
    ui::CodeEdit *ED_CODLOT;

    // The buttons: issue the receipt, confirm without it, cancel.
    void EmettiClick();
    void SenzaClick();
    void AnnullaClick();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Tipo_cambiato(int tipo);
    void mostraResto();
    bool conImporto() const;

    int m_tipo = 1;
    double m_totale = 0;
    double m_importo = 0; // stored at each emit with cash or ticket
    bool m_rigenerazione = false, m_lotteria = false;
    bool m_emetti = false, m_annullato = true;
};

extern TFM_CASSA *FM_CASSA;

// The hook behind Dialogo_pagamento_cassa: shows the dialog modally on the
// values and leaves the operator's choices in them.
void Mostra_dialogo_cassa(Dati_pagamento_cassa &dati);

} // namespace vorn
