#pragma once
// " Riepilogo Chiusura di Cassa per le Vendite al Dettaglio": the retail
// sales and returns of one day under the causals ticked, each recomputed
// from its lines, listed with their VAT by code; the list in movement
// order or grouped by cash payment kind, printed and exported.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/analisi/chiusura_cassa.h"

#include <memory>

class QProgressBar;

namespace vorn {

class Griglia_causali;

class TFM_SSMOVXVRC : public Lista_stampa
{
public:
    explicit TFM_SSMOVXVRC(QWidget *owner);
    ~TFM_SSMOVXVRC() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    // Grouped by payment kind, or back to movement order.
    void TB_PAGClick();
    bool Raggruppata() const { return m_raggruppata; }

    ui::DateEdit *ME_DATA = nullptr;
    QProgressBar *ProgressBar = nullptr; // the movements of the run
    ui::ToolButton *TB_PAG = nullptr;
    std::unique_ptr<Griglia_causali> causali;
    // The work tables: the causals offered, the closing's rows, the lines
    // of the movement in hand.
    Tabella &Cauxmov() const { return *m_lavoro[0]; }
    Tabella &Movxvrc() const { return *m_lavoro[1]; }

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    void Fine_stampa() override;
    QWidget *Primo_campo() const override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_artvar, m_causamag, m_movdet, m_movmag, m_tab_iva, m_tab_tpa;
    std::unique_ptr<Lista_selezione> m_lista;
    std::vector<std::unique_ptr<Tabella>> m_lavoro;
    std::array<QString, 7> m_colonne{};
    bool m_raggruppata = false;
};

extern TFM_SSMOVXVRC *FM_SSMOVXVRC;

} // namespace vorn
