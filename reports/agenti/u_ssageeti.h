#pragma once
// " Agenti - Etichette": address labels of a range of agents on sheets of
// labels (three to a row), the first printed at the position given so a
// partly used sheet can be finished. F10 prints and clears.

#include "selezioni/form_agenti.h"

#include <memory>

namespace vorn {

class TFM_SSAGEETI : public Form_agenti
{
public:
    explicit TFM_SSAGEETI(QWidget *owner);
    ~TFM_SSAGEETI() override;

    void Azzera_variabili() override;
    // F10: the labels printed; false when nothing was.
    void Esegui() override;
    bool Stampa_etichette();
    void Image4DblClick() override;
    // The built-in sheet: three labels a row, seven rows, A4.
    static QByteArray Layout_interno();

    ui::AlignEdit *AE_INIZIO = nullptr;

protected:
    // The labels' work table made anew, then the tables opened.
    bool formShow() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSAGEETI *FM_SSAGEETI;

} // namespace vorn
