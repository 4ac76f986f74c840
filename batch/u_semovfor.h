#pragma once
// "Fornitori - Verifica documenti tra Vorn e Qel": supplier by supplier,
// the stock loads beside the accounting program's purchase VAT
// registrations (MOVIV), paired by position (lib/ripristini/
// documenti_fornitori.h), in a grid grouped by supplier or printed at once.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_partner;

class TFM_SEMOVFOR : public Lista_stampa
{
public:
    explicit TFM_SEMOVFOR(QWidget *owner = nullptr);
    ~TFM_SEMOVFOR() override;

    bool formShow() override;
    void Azzera_variabili() override;

    Selezione_partner &Fornitori() { return *m_partner; }
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATAINIC = nullptr, *ME_DATAFINC = nullptr;
    ui::ComboBox *CB_SELEZIONE = nullptr, *CB_DOCUMENTI = nullptr, *CB_SELQEL = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_partner> m_partner;
    QString m_moviv; // the folder holding MOVIV.DBF
};

extern TFM_SEMOVFOR *FM_SEMOVFOR;

} // namespace vorn
