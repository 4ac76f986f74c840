#pragma once
// " Articoli - Verifica Giacenze": the stock of the selected articles
// worked out again from the year's lines beside the card's figures
// (lib/ripristini/verifica_giacenze.h); the articles that disagree in
// salmon, the counted quantity typed in "NUOVA", the counting sheet, Excel,
// and the correction (F10 on the list) with its adjustment movements.
// ARTICOLI stays locked whole from the check to the reset.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

class QLineEdit;
class QProgressBar;

namespace vorn {

class Albero_codici;
class Selezione_articoli;

class TFM_SEARVEGI : public Lista_stampa
{
public:
    explicit TFM_SEARVEGI(QWidget *owner = nullptr);
    ~TFM_SEARVEGI() override;

    bool formShow() override;
    void Azzera_variabili() override;

    Selezione_articoli &Articoli() { return *m_articoli; }
    ui::CodeEdit *ED_ARTICOLO = nullptr, *ED_ZFORN = nullptr;
    ui::LookupButton *BTR_ARTICOLO = nullptr, *BTR_ZFORN = nullptr, *BTR_CAUSALES = nullptr, *BTR_CAUSALEC = nullptr;
    ui::DescLabel *LB_D_ZFORN = nullptr, *LB_D_CAUSALES = nullptr, *LB_D_CAUSALEC = nullptr;
    ui::ComboBox *CB_GIACENZA = nullptr;
    ui::ToolButton *JvImageSquare27 = nullptr; // shows "Fino a data"
    ui::AlignEdit *AE_CODCAUSAS = nullptr, *AE_CODCAUSAC = nullptr;
    ui::DateEdit *ME_DATA = nullptr, *ME_DATAFIN = nullptr;
    ui::ToolButton *TB_MODIFICA = nullptr, *TB_FILTRO = nullptr;
    QProgressBar *ProgressBar = nullptr; // on the list page, during the correction

    // The status list of an edit ("ED_STATUS" .. "ED_STATUSD"), laid over
    // the selection page; F10 is off while it is open.
    void BTR_STATUSClick(const QString &edit);
    Albero_codici *Albero = nullptr;
    void TB_FILTROClick();
    // The correction.
    void TB_MODIFICAClick();
    int Causale_scarico() const { return m_scarico; }
    int Causale_carico() const { return m_carico; }

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    void Carica_griglia() override;
    void Dopo_risultato() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Tabelle;
    void Cerca_sigla(bool lista);
    void Cerca_articolo(bool lista);
    void Cerca_causale_rettifica(bool carico, bool lista);
    bool Tasto_lista(QKeyEvent *e);
    void Invio_lista();

    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_articoli> m_articoli;
    int m_scarico = 0, m_carico = 0;
    QDate m_fino_a;
    bool m_filtro = false;
};

extern TFM_SEARVEGI *FM_SEARVEGI;

} // namespace vorn
