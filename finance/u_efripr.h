#pragma once
// " Ripristino effetti": the bank receipts presented to a bank (STATUS 1)
// within the document date, number and due date ranges are set back to
// not presented after a confirmation, under the EFFETTI lock.

#include "selezioni/form_selezione.h"

#include <memory>

namespace vorn {

class TFM_EFRIPR : public Form_selezione
{
public:
    explicit TFM_EFRIPR(QWidget *owner);
    ~TFM_EFRIPR() override;

    void Azzera_variabili() override;
    // F10: the selection, the question and the restore; the bills passed,
    // -1 when nothing ran.
    void Esegui() override;
    int Ripristinati() const { return m_ripristinati; }

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    QProgressBar *ProgressBar = nullptr;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_ripristinati = -1;
};

extern TFM_EFRIPR *FM_EFRIPR;

} // namespace vorn
