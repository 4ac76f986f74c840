#pragma once
// " Articoli - Analisi dei Costi": how the purchase cost of the selected
// articles moved over the twelve months of the working year (last or
// average cost, from movements or supplier orders), with the change of
// each month and of the whole period, grouped by one article attribute.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/analisi/costi_periodo.h"

#include <memory>

class QComboBox;

namespace vorn {

class Selezione_articoli;
class SqlConnection;

class TFM_SSARTACA : public Lista_stampa
{
public:
    explicit TFM_SSARTACA(QWidget *owner);
    ~TFM_SSARTACA() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    std::unique_ptr<Selezione_articoli> Pannello;
    QComboBox *CB_RAGGRUPPA = nullptr, *CB_SELEZIONE = nullptr, *CB_COSTO = nullptr;
    // The periods of the last run.
    const Periodi_costi &Periodi() const { return m_periodi; }

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    void Carica_griglia() override;
    void Dopo_risultato() override;

private:
    // The working year's lines before the period: from its area of AREEDIT.
    void Prima_anno_corrente(int anno, Tabelle_costi &t);

    std::unique_ptr<Tabella> m_catalogo, m_areedit, m_articoli, m_fornitori;
    std::unique_ptr<SqlConnection> m_sql;
    Selezione_costi m_sel;
    Periodi_costi m_periodi;
};

extern TFM_SSARTACA *FM_SSARTACA;

} // namespace vorn
