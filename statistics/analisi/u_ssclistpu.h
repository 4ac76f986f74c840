#pragma once
// " Clienti - Statistiche Punti": the points and amounts of the invoices'
// article lines of a period, on one to four nested levels of customer and
// article attributes, beside those of a previous period read from the
// folder of another working year of the company.

#include "statistics/analisi/analisi_clienti_articoli.h"

#include "lib/statistiche/fatturati/punti_clienti.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <array>
#include <memory>

class QLineEdit;
class QToolButton;

namespace vorn {

class TFM_SSCLISTPU : public Analisi_clienti_articoli
{
public:
    explicit TFM_SSCLISTPU(QWidget *owner);
    ~TFM_SSCLISTPU() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    void TD_AREAPClick();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_DATEPERIODO = nullptr;
    QLineEdit *TD_AREAP = nullptr;
    QToolButton *BT_AREAP = nullptr;

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_anno_precedente; }
    // The deepest level's choice (1 to 20).
    int Tag_ditta() const override { return m_richiesta.scelte[size_t(std::max(m_livelli, 1) - 1)]; }
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    // Opens the previous year's tables in the folder typed; false (its
    // message shown) runs on the current year only.
    bool Apri_precedente(const QString &cartella);
    void Chiudi_precedente();
    QString Righe_selezione(int riga) const;

    Richiesta_punti m_richiesta;
    QDate m_da, m_a, m_da_pre, m_a_pre;
    QString m_periodo, m_periodo_pre, m_intestazione;
    int m_livelli = 1, m_anno_precedente = 0;
    std::vector<std::unique_ptr<Tabella>> m_precedenti;
};

extern TFM_SSCLISTPU *FM_SSCLISTPU;

} // namespace vorn
