#pragma once
// " Distinta Base - Lista Scheda Prodotto": each product's formula with the
// share, unit cost and cost in the formula of its direct components, their
// safety data and the product's protection means, and the variation of the
// computed cost against the product's last cost (MARGINE); detailed or one
// line a product, optionally within a range of variations.

#include "production/report_distinta.h"

namespace vorn {

class TFM_SSDBSCPR : public Report_distinta
{
public:
    explicit TFM_SSDBSCPR(QWidget *owner);
    QComboBox *CB_COSTO = nullptr;     // "Costo ultimo", "Costo ordinato"
    QComboBox *CB_TIPOLISTA = nullptr; // "Dettagliata", "Riepilogativa"
    ui::AlignEdit *AE_VARIAINI = nullptr, *AE_VARIAFIN = nullptr;

    bool Conferma() override;
    // The designer opens on the template of the chosen list kind; then the
    // reset.
    void Disegna() override;

protected:
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    // Its print builds its rows in more steps: the designer gets the company only.
    bool Righe_nel_disegno() const override { return false; }
    QString Coda_intestazione() const override;

private:
    void Scegli_modello();
    int m_tipo_layout = 0; // the list kind of the layout held (the built-in detailed one at first)
};

inline TFM_SSDBSCPR *FM_SSDBSCPR = nullptr;

} // namespace vorn
