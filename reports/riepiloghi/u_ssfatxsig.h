#pragma once
// " Documenti - Rendiconto per sigla": the invoices of a period totalled per
// document sign in the two turnover classes of the causals, each sign's
// share of the classes and its daily averages over the worked days (every
// day of the period but Sundays, both ends counted); a print-only list over
// the work table _FATXSIG.

#include "selezioni/lista_stampa.h"

#include <QDate>

#include <memory>

namespace vorn {

// The days from da to a, both counted, that are not Sundays; at least 1.
int Giorni_lavorati(const QDate &da, const QDate &a);
// part as a percentage of totale, 0 on a zero total, held to the ±999,99 of
// the share fields.
double Quota_sul_totale(double parte, double totale);

class TFM_SSFATXSIG : public Lista_stampa
{
public:
    explicit TFM_SSFATXSIG(QWidget *owner = nullptr);
    ~TFM_SSFATXSIG() override;

    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    int Giorni() const { return m_giorni; }

    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_giorni; }

private:
    std::unique_ptr<Tabella> m_catalogo, m_causamag, m_fatture, m_lavoro;
    int m_giorni = 1;
};

extern TFM_SSFATXSIG *FM_SSFATXSIG;

} // namespace vorn
