#pragma once
// " Documenti - Incassi": the plain collection form. F10 lists into _FATINC
// the documents with something to collect ("da incassare") or to take back
// ("da stornare") over the current and up to seven earlier years; in the
// grid the amount is typed or the balance taken with a double click;
// " Conferma" posts (Registra_incassi) and " Lista" prints the list.
// Opens only while GENQEL is not 1.

#include "finance/form_selezione.h"
#include "lib/incassi/incassi.h"

#include <memory>

class QComboBox;

namespace vorn {

class Tabella;

namespace ui {
class CodeEdit;
class WorkGrid;
} // namespace ui

class TFM_SEFATINC : public Form_selezione
{
public:
    explicit TFM_SEFATINC(QWidget *owner);
    ~TFM_SEFATINC() override;

    void Azzera_variabili() override;
    // F10: the selection.
    void Esegui() override;
    // " Conferma": the posting; true when written.
    bool TB_CONFERMAClick();
    // " Lista": the print (dopo_registrazione: only the rows with an
    // amount, no question). False when nothing printed.
    bool TB_PRINTClick(bool dopo_registrazione = false);

    // The amount of a row as a double click sets it.
    void Doppio_clic(uint32_t record);
    Tabella &Lavoro();
    const Opzioni_incassi &Opzioni() const { return m_opzioni; }
    double Totale_importo() const { return m_totali.importo; }

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMINI = nullptr, *AE_NUMFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;
    ui::ToolButton *TB_CONFERMA = nullptr, *TB_PRINT = nullptr;
    ui::WorkGrid *DBG_FAT = nullptr;
    QWidget *dxTS_LISTA = nullptr;

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;

private:
    bool Valida_cella(uint32_t record, const QString &campo, QString &testo);
    void Imposta_importo(uint32_t record, double importo, bool da_doppio_clic);
    Criteri_incassi Criteri() const;

    struct Impl;
    std::unique_ptr<Impl> d;
    Opzioni_incassi m_opzioni;
    Totali_incassi m_totali;
    Tipo_incassi m_tipo = Tipo_incassi::Da_incassare;
};

extern TFM_SEFATINC *FM_SEFATINC;

} // namespace vorn
