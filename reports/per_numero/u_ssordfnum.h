#pragma once
// " Ordini Fornitori - Lista per Numero": the supplier orders of one year by
// number, date, expected and actual delivery date, abbreviation, state,
// supplier and job; under the list the lines of the order in focus, on
// their own page a view of its header; the other years by the year
// buttons, the printout summary or detailed and Excel.

#include "reports/per_numero/ordini_numero.h"

#include <memory>

class QLabel;

namespace vorn {

class TFM_SSORDFNUM : public Ordini_numero
{
public:
    explicit TFM_SSORDFNUM(QWidget *owner = nullptr);
    ~TFM_SSORDFNUM() override;

    bool formShow() override;
    // The header of the order in focus on the page "Dati Ordine".
    void visualizzaordine();

    ui::DateEdit *ME_DATAEFFINI = nullptr, *ME_DATAEFFFIN = nullptr;
    QWidget *dxTS_DETTAGLIO = nullptr;
    ui::AlignEdit *AE_NUMERO = nullptr;
    QLabel *LB_D_STATO = nullptr, *LB_D_PAGAMENTO = nullptr;
    QComboBox *CB_PAGATO = nullptr;
    // The view's field of a name ("ED_NOTE", "ME_DATACON" ...); null when none.
    QLineEdit *Campo_vista(const QString &nome) const;

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    bool Controlli_ulteriori() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    int Lista_clienti(Tabella &t) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::vector<QLineEdit *> m_vista;
};

extern TFM_SSORDFNUM *FM_SSORDFNUM;

} // namespace vorn
