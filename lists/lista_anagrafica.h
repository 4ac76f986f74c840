#pragma once
// Lista_anagrafica: what the customers and suppliers lists share over the
// skeleton: their columns, the name shown with its continuation lines, the
// account code and price list through their pictures, the name search on
// the name as shown, and the result order by the table's index order.

#include "lists/lista_base.h"

namespace vorn {

class Lista_anagrafica : public Lista_base
{
public:
    Lista_anagrafica(QWidget *owner, const Definizione &definizione, bool clienti);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    void Prepara_ricerca(const ui::GridColumn &colonna, Ricerca &ricerca) const override;

    // The name as the list shows it: name, a blank, the continuation lines.
    QString Nome_esteso(const QString &rag_soc, const QString &de_agg1, const QString &de_agg2) const;

    const bool m_clienti;
};

} // namespace vorn
