#pragma once
// The heading lines the lists of orders by article print for the articles'
// selection: the codes chosen, each with the description its form shows.

#include <QString>

class QWidget;

namespace vorn {

struct Valori_selezione_articoli;

// The trimmed text of the form's label nome (LB_D_GRUPPO ...), empty when
// the form has none.
QString Descrizione_etichetta(const QWidget &form, const char *nome);

// "Categoria : " (left out when !categoria), "Tipo Prodotto : ", "St. : ",
// "St. A : " .. "St. D : ", each given code "/" description and two blanks.
QString Testo_filtri_articoli(const QWidget &form, const Valori_selezione_articoli &v, bool categoria = true);

// "Gruppo : " as the filters, the supplier chosen (fornitore and the
// description of LB_D_MCSS_FORAB) and "Sigla : " with the sigla typed.
QString Testo_gruppo_fornitore(const QWidget &form, const Valori_selezione_articoli &v, const QString &fornitore,
                               const QString &sigla);

} // namespace vorn
