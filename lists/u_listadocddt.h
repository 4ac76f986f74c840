#pragma once
// TFM_LISTADOCDDT (" Documenti di Trasporto"): the document list of the
// transport documents BOLLE, with the lines BOLMOV in the detail. A
// document's party is a customer or a supplier as its causal says.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCDDT : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCDDT(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QStringList Tabelle_colonna(const ui::GridColumn &colonna) const override;
    QString Tabella_nome(const ui::GridColumn &colonna) const override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QString Chiave_dettaglio(const Campo_riga &documento) const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCDDT *FM_LISTADOCDDT;
int Mostra_lista_ddt(Parametri_lista_documenti &parametri);

} // namespace vorn
