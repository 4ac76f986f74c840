#pragma once
// Per-year general data (TAB_AUV): the VAT settlement figures and the 30
// document counters, each shown with the causals that number documents
// with it.

#include "masterdata/comune/anagrafica_base.h"

#include <array>

class QLabel;

namespace vorn {

class TFM_SEGESTGE : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESTGE(QWidget *owner = nullptr);
    int Anno_validato() const { return m_validato; }
    // Caption and hint (the causals, one per line) of counter n (1..30).
    QString Didascalia_contatore(int n) const;
    QString Suggerimento_contatore(int n) const;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    int Ricerca_codice(bool con_lista) override;

private:
    void Etichette_contatori();
    void Mostra_etichette();
    int Numero_contatore(QWidget *w) const;
    int m_validato = 0;
    std::array<QString, 31> m_didascalie, m_suggerimenti;
    std::array<int32_t, 31> m_memorizzati{};
    std::array<QLabel *, 31> m_etichette{};
};

extern TFM_SEGESTGE *FM_SEGESTGE;

} // namespace vorn
