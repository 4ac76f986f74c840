#pragma once
// TFM_LISTAASSEGNI (" Lista Assegni"): the plain document list of the
// cheques of one section ("C" customers, "F" suppliers). Every order of
// ASSEGNI begins with TIPO: the list keeps the section's scope on the order
// of each seek, puts the section before every seek key, and limits the text
// search to the section; the partner column names customers or suppliers.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTAASSEGNI : public Lista_documenti_base
{
public:
    TFM_LISTAASSEGNI(QWidget *owner, QChar tipo);
    QChar Tipo() const { return m_tipo; }

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QString Ordine_ricerca(int ordine) const override;
    bool Cerca_digitato(const ui::SeekRequest &richiesta, QString *errore) override;

private:
    bool Cerca_partner(const QString &testo);
    QChar m_tipo;
};

extern TFM_LISTAASSEGNI *FM_LISTAASSEGNI;
int Mostra_lista_assegni(Parametri_lista_documenti &parametri);

} // namespace vorn
