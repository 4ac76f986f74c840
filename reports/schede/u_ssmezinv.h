#pragma once
// " Mezzi - Inventario": per vehicle model and frame, the stock and its
// value (the frame's cost, with its other costs and its workshop job sheets
// by the basis), the commitment to a contract or a customer order, the
// opening, in and out figures: as the frames hold them now, or replayed from
// the lines for a period; one row per frame or per model; the print and
// Excel.

#include "reports/schede/lista_inventario.h"

#include <memory>

namespace vorn {

class TFM_SSMEZINV : public Lista_inventario
{
public:
    explicit TFM_SSMEZINV(QWidget *owner = nullptr);
    ~TFM_SSMEZINV() override;

    bool formShow() override;
    void Azzera_variabili() override;

    Selezione_articoli &Mezzi() { return *m_mezzi; }
    QLineEdit *ED_MARCA = nullptr;
    ui::ComboBox *CB_GIACENZATEL = nullptr, *CB_TIPOLISTA = nullptr, *CB_USATO = nullptr, *CB_CVEND = nullptr,
                 *CB_CESPO = nullptr, *CB_KMZERO = nullptr;
    bool Periodo() const { return m_periodo; }

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Dopo_risultato() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_articoli> m_mezzi;
    bool m_periodo = false;
};

extern TFM_SSMEZINV *FM_SSMEZINV;

} // namespace vorn
