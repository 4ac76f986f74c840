#pragma once
// " Carico e Scarico - Riepilogo per Commessa": the loaded and unloaded
// quantities and values of the stock movements by job, in one of eleven
// orderings (sub-job, article, description, supplier), over the current
// year and up to two earlier years of the company (chosen among its years,
// never typed), with the print and the Excel export of the grid.

#include "selezioni/lista_stampa.h"

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class TFM_SSMOVXCOM : public Lista_stampa
{
public:
    explicit TFM_SSMOVXCOM(QWidget *owner = nullptr);
    ~TFM_SSMOVXCOM() override;

    bool formShow() override;
    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_COMMESSAINI = nullptr, *AE_COMMESSAFIN = nullptr, *AE_SOTTOCOM = nullptr;
    QLineEdit *ED_ARTICOLO = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_COMMESSAINI = nullptr, *LB_D_COMMESSAFIN = nullptr,
                  *LB_D_SOTTOCOM = nullptr, *LB_D_ARTICOLO = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_COMMESSAINI = nullptr, *BTR_COMMESSAFIN = nullptr,
                     *BTR_SOTTOCOM = nullptr, *BTR_ARTICOLO = nullptr;
    ui::ComboBox *CB_COSTO = nullptr, *CB_DATA = nullptr, *CB_ORDINAMENTO = nullptr, *CB_SELEZIONE = nullptr,
                 *TD_AREAP = nullptr, *TD_AREAP2 = nullptr;

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    // The date detail (1) or not (0) in PP_STAMPA's tag.
    std::vector<std::pair<QString, int>> Tag_pipeline() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Tabelle;
    void Cerca_codice(QWidget *w, bool lista);
    // The folder of an earlier year chosen (empty: none or refused).
    QString Area_precedente(ui::ComboBox *c, int numero, const QString &altra);

    std::unique_ptr<Tabelle> m_t;
    std::vector<QString> m_precedenti;
    bool m_area1 = false, m_area2 = false;
    int m_ordinamento = 0;
    int m_anno_esercizio = 0; // DITTA's working year, read at every clearing
    bool m_evidenzia = false; // the balance is shown: a positive one stands out
};

extern TFM_SSMOVXCOM *FM_SSMOVXCOM;

} // namespace vorn
