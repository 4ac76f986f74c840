#pragma once
// " Ordini Fornitori - Analisi Scadenze": when the supplier orders fall due.
// Each selected order's total less its paid down payment is spread over
// the instalments of its payment terms, dated from the order date, into
// the work table _SCADANA; the rows due in the chosen window are listed by
// month of the due date (and by job or by supplier), printed and exported.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <QDate>

#include <memory>

namespace vorn {

// One instalment row of the analysis.
struct Rata_scadenza
{
    QString causale; // the instalment type's name, or "Generico"
    QDate scadenza;
    double importo = 0;
};

// The instalments of an order's residual (its total less a paid down
// payment): by the terms of condpag's current record when it has
// instalments, else one "Generico" row due on the order date. None when
// nothing is left to pay; an instalment of 0 gives no row.
std::vector<Rata_scadenza> Rate_ordine_fornitore(Tabella *condpag, Tabella &tab_agg, const QDate &data, double totale,
                                                 double iva, double acconto_pagato);

class TFM_SSORDFSCA : public Lista_stampa
{
public:
    explicit TFM_SSORDFSCA(QWidget *owner = nullptr);
    ~TFM_SSORDFSCA() override;

    bool formShow() override;
    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_COMMESSA = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_STATO = nullptr, *CB_ORDINAMENTO = nullptr, *CB_SALTOPAGINA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr;

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    // The rows' Tag: the page break between periods (CB_SALTOPAGINA).
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // The generic list "Fornitori".
    int Lista_clienti(Tabella &t) override;

private:
    bool Genera_scadenze();
    void ss_ecgene(const QString &causale, const QDate &scadenza, int commessa, int pagamento, int ssss, int mmcc,
                   int numero, double importo, const QString &fornitore, const QDate &data);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSORDFSCA *FM_SSORDFSCA;

} // namespace vorn
