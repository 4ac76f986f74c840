#pragma once
// " Documenti - Lista Movimenti di Incasso": the collection movements that
// the collections with hand-over wrote into FATMIN, chosen by registration
// date, operation, document, state, customer, payment kind and amount, into
// the workstation's _FNMINC (list page) and _RIMINC (totals per payment
// kind); the list re-sorted by a click on a sortable heading (an index on
// _FNMINC), grouped by dragging headings; either page printed through its
// template and exported. Read only.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;

namespace vorn {

class Lista_selezione;

class TFM_SSFATMINC : public Form_selezione
{
public:
    explicit TFM_SSFATMINC(QWidget *owner);
    ~TFM_SSFATMINC() override;

    void Azzera_variabili() override;
    void Esegui() override;
    // The list sorted by the column of this tag (1 the rows' own order);
    // false when nothing changed.
    bool Ordina(int tag);
    int Ordine() const { return m_ordine; }
    QString Testo_ordine() const { return m_testo_ordine; }
    // Print and export of the page shown (riepilogo: the totals page).
    bool TB_PRINTClick(bool riepilogo);
    void TB_EXCELClick(bool riepilogo);
    // The designer on the list's or the summary's template; the form is
    // cleared after it. False when the template could not be loaded.
    bool Image4DblClick(bool riepilogo);

    ui::DateEdit *ME_DATAREGINI = nullptr, *ME_DATAREGFIN = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMOPEINI = nullptr, *AE_NUMOPEFIN = nullptr, *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::AlignEdit *AE_IMPINI = nullptr, *AE_IMPFIN = nullptr;
    QComboBox *CB_STATO = nullptr;
    ui::CodeEdit *ED_TIPOINC = nullptr;
    ui::DescLabel *LB_D_TIPOINC = nullptr;
    ui::LookupButton *BTR_TIPOINC = nullptr;
    ui::ToolButton *TB_PRINT = nullptr, *TB_EXCEL = nullptr;
    ui::ToolButton *JvImageSquare1 = nullptr, *JvImageSquare4 = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_RIEPILOGO = nullptr;
    Lista_selezione &Lista();
    Lista_selezione &Riepilogo();

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void BTR_TIPOINCClick();
    void Carica_lista();
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_ordine = 1;
    QString m_testo_ordine;
    QString m_tipo_ricordato;
};

extern TFM_SSFATMINC *FM_SSFATMINC;

} // namespace vorn
