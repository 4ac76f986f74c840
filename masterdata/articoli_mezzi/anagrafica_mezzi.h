#pragma once
// What the two vehicle cards (models and frames) share: the price pair with
// and without VAT on the sales VAT code, the supplier and the revenue
// account with their lookups, and F9 saving while keeping part of the data.

#include "lib/documenti/base/coppia_prezzi.h"
#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

// The sales VAT codes offered on the model (and article) forms.
extern const char *const kFiltro_iva_vendite;
extern const char *const kFiltro_iva_vendite_sql;
// The VAT codes offered on the frame form: sales or blank kind, deductible.
extern const char *const kFiltro_iva_telai;
extern const char *const kFiltro_iva_telai_sql;

class Anagrafica_mezzi : public TFM_ANAGRAFICA
{
public:
    // esenzione: the VAT lookup shows the exemption column too; the filters:
    // the VAT codes offered and accepted.
    Anagrafica_mezzi(QWidget *owner, Descrizione_scheda descrizione, bool esenzione, const char *filtro_iva,
                     const char *filtro_iva_sql);
    ~Anagrafica_mezzi() override;

    // Price pair: 1 net changed, 2 gross changed, 3 VAT code changed.
    void calcoloprezzo(int tipo);
    // F9: saves and keeps part of the data for the next card.
    virtual bool TB_CONARTClick() = 0;
    // The icons beside the code and the description: the cost panels
    // enabled, the cost fields shown.
    void IMG_CODICEClick();
    virtual void IMG_DESCClick();

    QLineEdit *ED_ALIQUOTA = nullptr, *AE_PREZZO = nullptr, *AE_PREZZOLOR = nullptr;
    double Aliquota = 0;

protected:
    // The rows "Codice Ricavi" and "Codice IVA".
    void Campo_ricavi();
    void Campo_iva();
    // Leaving a price, the VAT code, the supplier or the revenue account;
    // false for any other field.
    bool Uscita_prezzi(QWidget *w);
    // F9 without modifiers runs TB_CONARTClick; false for any other key.
    bool Tasto_salva_e_lascia(QKeyEvent *e);
    void Codice_iva(bool apri_lista);
    // Rate of the VAT code shown (0 when none), its description set.
    double Aliquota_codice();
    // TAB_MAG.DEPOSITI "S"; the 32 deposit names DESC1..DESC32 of TAB_DEP.
    bool Depositi_attivi();
    QStringList Nomi_depositi();

    // TAB_MAG.ATINPTOT: without "S" the controls of the cost panels are
    // disabled and the cost fields hidden (names set by the member); false
    // when the settings cannot be read.
    bool Leggi_visibilita_costi();
    void Applica_costi();
    QStringList m_pannelli_nomi, m_costi_nomi;
    bool m_pannelli_costi = true, m_campi_costi = true;

    Coppia_prezzi m_prezzi;
    QLineEdit *m_mmcc_for = nullptr, *m_ssss_for = nullptr, *m_mmcc_ric = nullptr, *m_ssss_ric = nullptr;
    ui::DescLabel *m_d_for = nullptr, *m_d_ric = nullptr, *m_d_iva = nullptr;

private:
    bool m_esenzione;
    const char *m_filtro_iva, *m_filtro_iva_sql;
};

} // namespace vorn
