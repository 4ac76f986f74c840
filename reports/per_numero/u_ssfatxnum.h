#pragma once
// " Documenti - Lista per Numero": the invoices and credit notes of one
// year by number, date, send date, abbreviation, accounting state,
// customer, status, category, agent, carrier, job, shipped goods and
// causal, with their lines; the shipped-goods mark switched from the list
// (the working year only), the other years by the year buttons, the
// document handed to the invoice form, the printout and Excel.

#include "reports/per_numero/lista_numero.h"

#include <memory>

namespace vorn {

class TFM_SSFATXNUM : public Lista_numero
{
public:
    explicit TFM_SSFATXNUM(QWidget *owner = nullptr);
    ~TFM_SSFATXNUM() override;

    bool formShow() override;
    void Azzera_variabili() override;
    // Enter or a click on the "spedita" column of a document row.
    void Cambia_merce_spedita();
    // The month's dates of the year listed into the date range.
    void CB_MESEChange();
    // The TEMRA invoice file of the listed documents (filtemra.ini, a customer chosen).
    void TB_TEMRAClick();
    // The GORLAT sell-out and stock files of the month (CONTROLLI/GORLAT.ini).
    void TB_GORLATClick();

    ui::ToolButton *TB_TEMRA = nullptr, *TB_GORLAT = nullptr;

    ui::ComboBox *CB_MESE = nullptr, *CB_MERCE = nullptr;
    ui::DateEdit *ME_DATAINVINI = nullptr, *ME_DATAINVFIN = nullptr;

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Comandi_lista() override;

private:
    bool Colonna_spedita() const;

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    bool m_temra_ini = false, m_gorlat_ini = false;
};

extern TFM_SSFATXNUM *FM_SSFATXNUM;

} // namespace vorn
