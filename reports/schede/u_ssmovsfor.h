#pragma once
// " Movimenti - Schede Fornitori": the stock-movement lines that load a
// supplier's goods, supplier by supplier (grouped by the supplier's code,
// its name shown), line by line or one total per article, signed by each
// line's causal; the print and Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class TFM_SSMOVSFOR : public Lista_stampa
{
public:
    explicit TFM_SSMOVSFOR(QWidget *owner = nullptr);
    ~TFM_SSMOVSFOR() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void CB_TIPOORDChange();
    // A supplier end's list (fine: the last one).
    void BTR_MCSSClick(bool fine);

    ui::ComboBox *CB_TIPOORD = nullptr, *CB_TIPOLISTA = nullptr, *CB_RIEPILOGA = nullptr, *CB_DEPOSITO = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr,
                  *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_DOCUMENTO = nullptr, *AE_CODCAUSA = nullptr,
                  *AE_COMMESSA = nullptr;
    QLineEdit *ED_DAFORNITORE = nullptr, *ED_AFORNITORE = nullptr, *ED_CODISO = nullptr, *ED_STATUS = nullptr,
              *ED_ARTICOLO = nullptr, *ED_MEZZO = nullptr, *ED_TELAIO = nullptr;
    ui::DescLabel *LB_D_CODISO = nullptr, *LB_D_STATUS = nullptr, *LB_D_CAUSALE = nullptr, *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr, *BTR_CODISO = nullptr, *BTR_STATUS = nullptr,
                     *BTR_CAUSALE = nullptr, *BTR_COMMESSA = nullptr, *BTR_ARTICOLO = nullptr, *BTR_MEZZO = nullptr,
                     *BTR_TELAIO = nullptr;
    ui::ToolButton *TB_ESPAND = nullptr, *TB_COLLAP = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;

    static QByteArray Layout_interno();

protected:
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    void Carica_griglia() override;
    void Dopo_risultato() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    void Cerca_codice(QWidget *w, bool lista);
    void Cerca_mezzo_telaio(QLineEdit *e, bool lista);
    QString Descrizione_articolo(const QString &tipo, const QString &codice) const;

    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSMOVSFOR *FM_SSMOVSFOR;

} // namespace vorn
