#pragma once
// " Movimenti - Schede Articoli": for every article of a range, the lines
// of the year that move its stock (stock movements, invoices and credit
// notes, DDTs, receipts), with an opening balance, the earlier years on
// request, by customer, supplier, staff member, deposit, job, batch and
// destination; one article at a time with F5/F6 and the year arrows, or one
// summary row per article; the prints and Excel.

#include "reports/schede/scheda_movimenti.h"

#include <memory>
#include <utility>

namespace vorn {

class Selezione_articoli;

class TFM_SSMOVSART : public Scheda_movimenti
{
public:
    explicit TFM_SSMOVSART(QWidget *owner = nullptr);
    ~TFM_SSMOVSART() override;

    bool formShow() override;
    void Azzera_variabili() override;
    // The hand-over of the menu: an article, a customer (else a supplier),
    // a deposit; the card runs when they stand (the earlier years asked).
    void Preimposta(const QString &articolo, int mmcc, int ssss, int mmcc_for, int ssss_for, int deposito);

    Selezione_articoli &Articoli() { return *m_articoli; }
    QLineEdit *ED_CONS_INDIR = nullptr, *ED_NLOTTO = nullptr;
    ui::LookupButton *BTR_DESTI = nullptr;
    // The designer's second icon, beside the processing date.
    ui::ToolButton *Image2 = nullptr;

protected:
    void Selezione(Richiesta_scheda &r) const override;
    void Dopo_scelta_anno() override;
    QString Selezioni_stampa_1() const override;
    QString Selezioni_stampa_2() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    QString Descrizione_filtro(const char *campo) const;
    void BTR_DESTIClick();
    void Destinazione_attiva(bool attiva);

    std::unique_ptr<Selezione_articoli> m_articoli;
    std::pair<int, int> m_conto_destinazione{0, 0};
};

extern TFM_SSMOVSART *FM_SSMOVSART;

} // namespace vorn
