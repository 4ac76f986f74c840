#pragma once
// " Articoli - Gestione Arrivi": the expected arrivals of goods (ARTARRIV,
// held exclusive while the form is open) edited in a grid over the work
// copy _ARTXARR. " F10 - Conferma i dati" stores the list whole and rebuilds
// LOTTO_ECON of every article from it; " F3 - Elimina tutti i dati e
// ripristina gli Articoli" empties the list and zeroes every lot; both in one
// posting bracket under the whole-table lock of ARTICOLI
// (lib/ripristini/arrivi_articoli.h). F4 drops the unconfirmed edits.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <set>

namespace vorn {

class Tabella;

class TFM_SEARGEAR : public Lavoro_base
{
public:
    explicit TFM_SEARGEAR(QWidget *owner);
    ~TFM_SEARGEAR() override;

    // 0: the confirmation (F10); 1: the deletion of everything (F3).
    void Lavoro(int tag) override;
    void Azzera_variabili() override;
    void carica_dati();
    void TB_PULIZIAClick();
    void TB_ELIMINAClick();

    ui::WorkGrid *DBG_ART = nullptr;
    ui::ToolButton *TB_ELIMINA = nullptr;
    Tabella &Lavoro_arrivi() { return *m_lavoro; }
    bool Modificato() const { return m_modificato; }

protected:
    bool formShow() override;
    bool canClose() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Valida(uint32_t record, const QString &campo, QString &testo);
    bool Puo_modificare(uint32_t record, const QString &campo);
    // The row filled from the article on the table (its record).
    void Riempi_riga(uint32_t record, uint32_t articolo, QString &testo, const QString &campo);
    // Seeks the text on an order, else lets the user choose; 0: nothing.
    uint32_t Cerca_articolo(const QString &testo, int ordine);
    void Segna_modificata(uint32_t record);
    bool In_edit();

    std::unique_ptr<Tabella> m_articoli, m_artarriv, m_lavoro;
    bool m_modificato = false;
    QString m_gruppo; // the last group typed
    // Articles of the stored list: only their lot holds arrivals to propose.
    std::set<uint32_t> m_in_arrivo;
};

extern TFM_SEARGEAR *FM_SEARGEAR;

} // namespace vorn
