#pragma once
// TFM_LISTADOCFATTURE (" Fatture e Note di Credito"): the document list of
// the invoices and credit notes FATTURE, with the lines FATMOV (of the
// document's causal) in the detail.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCFATTURE : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCFATTURE(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Ordine_ricerca(int ordine) const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QString Chiave_dettaglio(const Campo_riga &documento) const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCFATTURE *FM_LISTADOCFATTURE;
int Mostra_lista_fatture(Parametri_lista_documenti &parametri);

} // namespace vorn
