#pragma once
// " Ordini Clienti - Valori disponibili": customer by customer, what of the
// open article lines the stock on hand could deliver today (each customer
// measured against the whole stock of each article, his earlier lines served
// first), beside the whole residual, the balance of account and the
// turnover of the year, of the last three months and of the two years
// before; listed in one of seven orders or printed.

#include "reports/ordini/residui_base.h"

#include "lib/ordini/residui_righe.h"

#include <memory>

namespace vorn {

class TFM_SSORDCVDI : public Residui_base
{
public:
    explicit TFM_SSORDCVDI(QWidget *owner);
    ~TFM_SSORDCVDI() override;

    void Azzera_variabili() override;

    ui::AlignEdit *AE_VALOREDIS = nullptr, *AE_SALDO = nullptr;

    // The layout printed when "Ordini Clienti - Valori disponibili.rtm" is
    // not in the models area.
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    void Campi_propri() override;
    void Costruisci_griglia() override;
    Esito_giro_residui Giro(Richiesta_giro_residui &r) override;
    bool Partner_ok(Tabella &partner) const override;
    bool Ordine_ok(Tabella &testata) const override;
    bool Riga_ok(Tabella &testata, Tabella &riga) const override;
    bool Sigla_ok(const QString &sigla, Tabella &testata) const override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Carica_griglia() override;

private:
    int Anno() const;
    // The customer's row from the ledger of his lines, when it is listed.
    void Scrivi_cliente(Tabella &cliente);

    std::unique_ptr<Tabella> m_catalogo_propri, m_clstofat, m_clienti_stampa;
    Registro_disponibilita m_registro;
    Tabella *m_lavoro_giro = nullptr;
    mutable double m_saldo = 0;
};

extern TFM_SSORDCVDI *FM_SSORDCVDI;

} // namespace vorn
