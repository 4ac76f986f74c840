#pragma once
// " Contratti di Comodato - Lista per Numero": the loan-for-use contracts by
// number, date and customer, walked by date into the work table _XCOMO; the
// grid shows their costs, duration, notes and penalties (opened on a
// click), the contract document (opened only when safe) and, on a double
// click or Enter, the contract's interventions in front; printed with or
// without the interventions.

#include "selezioni/lista_griglie.h"

#include <memory>

namespace vorn {

class Selezione_documenti;

class TFM_SSCOMNUM : public Lista_griglie
{
public:
    explicit TFM_SSCOMNUM(QWidget *owner);
    ~TFM_SSCOMNUM() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Selezione_documenti &Documenti() { return *m_documenti; }
    QComboBox *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;
    // A click on a cell of the list: the notes, the penalties, the document.
    // True when the column is one of the three.
    bool DBG_LISClick();
    // A click on the interventions' note.
    bool DBG_INTClick();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    bool Dettaglio_aperto() const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    QString Stato_dettaglio(const ui::RowsetModel::Row &riga) const override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SSCOMNUM *FM_SSCOMNUM;

} // namespace vorn
