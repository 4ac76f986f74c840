#pragma once
// The vehicle, miscellaneous and group cards on the movement card frame:
// the selections they share (dates, numbers, customer, supplier, document
// number, deposit, job, list kind, the causal grid) after each card's own
// items; and, for the miscellaneous codes and the groups, a range of codes
// in code or description order with its lookups (CB_TIPOORD, ED_CODICEINI,
// ED_CODICEFIN, BTR_CODICEINI, BTR_CODICEFIN) and the status.

#include "platform/ui/widgets_fwd.h"
#include "reports/schede/scheda_movimenti.h"

namespace vorn {

class Scheda_voci : public Scheda_movimenti
{
public:
    Scheda_voci(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_scheda scheda);

    bool formShow() override;

    // The code range of the miscellaneous and group cards.
    QComboBox *CB_TIPOORD = nullptr;
    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr, *ED_STATUS = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr, *BTR_STATUS = nullptr;
    ui::DescLabel *LB_D_STATUS = nullptr;

protected:
    // The shared rows after the card's own; the tab order from first on;
    // a further row of the card before the list kind.
    void Campi_comuni(QWidget *primo, const QString &titolo_ultimo = {}, QWidget *ultimo = nullptr);
    // The code range rows on the card's item table (CODICE, DESC): the
    // order items (the first by code, the others by description) and the
    // edits' length in each order.
    void Campi_intervallo(const QString &titolo_lista, const QStringList &ordini, int lunghezza_codice,
                          int lunghezza_descrizione);
    void Azzera_intervallo();
    void BTR_CODICEClick(bool fine);
    // Whether the start code's lookup left without a choice empties the end
    // code too.
    void Svuota_fine(bool svuota) { m_svuota_fine = svuota; }
    // The status: its description, or its list when it is not found.
    void Cerca_status(bool lista);
    // The shared part of the run's selection; the range when the card has it.
    void Selezione_comune(Richiesta_scheda &r) const;
    QString Selezioni_stampa_2() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    void Dopo_scelta_anno() override;

private:
    int Ordine_intervallo() const;
    void Lunghezza_intervallo();
    QString m_titolo_lista;
    int m_lunghezza_codice = 20, m_lunghezza_descrizione = 90;
    bool m_svuota_fine = true;
};

} // namespace vorn
