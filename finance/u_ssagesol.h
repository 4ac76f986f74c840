#pragma once
// "Clienti - Lettere di Sollecito Pagamento": the unpaid instalments of
// MATURATO selected by due date, kind and customer into _LETSOL (F10), shown
// in the grid where the rows to remind are ticked, and printed as one
// statement per customer ("Estratto") or one letter per instalment
// ("Lettera per Scadenza singola") whose text fills [DATA], [NUMERO],
// [TFATTURA], [NRATA], [SCADENZA] and [IMPORTO].

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;

namespace vorn {

class TFM_SSAGESOL : public Form_selezione
{
public:
    explicit TFM_SSAGESOL(QWidget *owner);
    ~TFM_SSAGESOL() override;

    void Azzera_variabili() override;
    // F10: the list.
    void Esegui() override;
    // "Esegue la stampa"; false when nothing was printed.
    bool TB_PRINTClick();
    // The designer on the letter's or the statement's template, by the
    // list type.
    void Image4DblClick();
    // A row's "S", and the heading click (every row as the opposite of the
    // first).
    void Commuta_selezione(uint32_t record);
    void Seleziona_tutti();
    Tabella &Lavoro();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    QComboBox *CB_TIPOSCAD = nullptr, *CB_TIPOLISTA = nullptr;
    ui::ToolButton *TB_PRINT = nullptr, *Image4 = nullptr;
    ui::WorkGrid *DBG_LET = nullptr;
    QWidget *dxTS_LISTA = nullptr;

protected:
    int Lista_clienti(Tabella &t) override;
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSAGESOL *FM_SSAGESOL;

} // namespace vorn
