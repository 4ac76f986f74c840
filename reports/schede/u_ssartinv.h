#pragma once
// " Articoli - Inventario": each article's stock rebuilt to a date from the
// year's movements and documents, valued at a chosen basis with the other
// bases beside it, kept by a stock condition, grouped by group, supplier,
// product type, supplier abbreviation or location; the print and Excel.

#include "reports/schede/lista_inventario.h"

#include <memory>

namespace vorn {

class TFM_SSARTINV : public Lista_inventario
{
public:
    explicit TFM_SSARTINV(QWidget *owner = nullptr);
    ~TFM_SSARTINV() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void CB_GIACENZAChange();

    Selezione_articoli &Articoli() { return *m_articoli; }
    QLineEdit *ED_ZFORN = nullptr;
    ui::DescLabel *LB_D_ZFORN = nullptr;
    ui::LookupButton *BTR_ZFORN = nullptr;
    ui::ComboBox *CB_GIACENZA = nullptr, *CB_RAGGRUPPA = nullptr;
    ui::AlignEdit *AE_VALOREINI = nullptr, *AE_VALOREFIN = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    void Carica_griglia() override;
    void Dopo_risultato() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    void Cerca_sigla(bool lista);

    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_articoli> m_articoli;
    QDate m_da, m_a;
};

extern TFM_SSARTINV *FM_SSARTINV;

} // namespace vorn
