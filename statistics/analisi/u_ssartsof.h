#pragma once
// " Articoli - Analisi qtà fatturata ultimi 2 anni": for the selected
// articles that are not products of a bill of materials, the quantity that
// left the firm over the current and the previous working year together,
// sold directly and as a component of the products sold, beside stock,
// committed and ordered quantities and the last load and order dates.

#include "selezioni/lista_stampa.h"

#include <memory>
#include <vector>

namespace vorn {

class Selezione_articoli;

class TFM_SSARTSOF : public Lista_stampa
{
public:
    explicit TFM_SSARTSOF(QWidget *owner);
    ~TFM_SSARTSOF() override;

    void Azzera_variabili() override;
    // The layout printed when the models area has no template.
    static QByteArray Layout_interno();

    std::unique_ptr<Selezione_articoli> Pannello;
    QProgressBar *ProgressBar = nullptr; // over the articles
    // Whether the previous year's tables were found and opened at show.
    bool Esercizio_precedente_aperto() const { return m_precedente_aperto; }

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_areedit, m_artcom, m_articoli, m_causamag, m_fatmov, m_fornitori, m_movdet,
        m_ricmov;
    // The previous year: DITTA, FATMOV, RICMOV, MOVDET and its own CAUSAMAG.
    std::unique_ptr<Tabella> m_ditta_pre, m_fat_pre, m_ric_pre, m_mov_pre;
    std::vector<std::unique_ptr<Tabella>> m_lavoro;
    bool m_precedente_aperto = false;
};

extern TFM_SSARTSOF *FM_SSARTSOF;

} // namespace vorn
