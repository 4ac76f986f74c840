#pragma once
// " Articoli - Analisi qtà venduta per riordino": per selected article the
// quantity sold this year up to a cut-off date against last year up to the
// same day and in the whole of last year, with the projections of this
// year's sales and the days of stock, grouped by an attribute, the lines
// of chosen agents left out.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/analisi/venduto_riordino.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QComboBox;

namespace vorn {

class Albero_codici;
class Selezione_articoli;
class SqlConnection;

class TFM_SSARTSVQ : public Lista_stampa
{
public:
    explicit TFM_SSARTSVQ(QWidget *owner);
    ~TFM_SSARTSVQ() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    void BTR_AGESTAClick();
    void BTR_ZFORNClick();

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::DateEdit *ME_ADATA = nullptr;
    ui::CodeEdit *ED_ZFORN = nullptr;
    ui::LookupButton *BTR_ZFORN = nullptr, *BTR_AGESTA = nullptr;
    ui::DescLabel *LB_D_ZFORN = nullptr;
    QComboBox *CB_RAGGRUPPA = nullptr;
    QLineEdit *ED_AGESTA = nullptr;
    Albero_codici *Albero = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    void Carica_griglia() override;
    void Dopo_risultato() override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_agenti, m_areedit, m_articoli, m_fornitori;
    std::unique_ptr<SqlConnection> m_sql;
    Selezione_venduto m_sel;
    int m_anno = 0;
};

extern TFM_SSARTSVQ *FM_SSARTSVQ;

} // namespace vorn
