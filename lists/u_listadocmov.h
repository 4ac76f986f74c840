#pragma once
// TFM_LISTADOCMOV (" Movimenti di Magazzino"): the document list of the
// stock movements MOVMAG, with the lines MOVDET in the detail. A
// movement's party is a customer or a supplier as its causal says; a typed
// date is completed and checked before it is sought.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCMOV : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCMOV(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Ordine_ricerca(int ordine) const override;
    QStringList Tabelle_colonna(const ui::GridColumn &colonna) const override;
    QString Tabella_nome(const ui::GridColumn &colonna) const override;
    bool Cerca_digitato(const ui::SeekRequest &richiesta, QString *errore) override;
    std::vector<ui::GridColumn> Colonne_dettaglio() const override;
    std::vector<ui::GridBand> Bande_dettaglio() const override;
    QString Chiave_dettaglio(const Campo_riga &documento) const override;
    QVariant Valore_dettaglio(const QString &campo, Tabella &righe) const override;
};

extern TFM_LISTADOCMOV *FM_LISTADOCMOV;
int Mostra_lista_movimenti(Parametri_lista_documenti &parametri);

} // namespace vorn
