#pragma once
// The customer filters of the customer lists, read from the form's fields
// by name. The filter lines of the prints, read from the form's
// fields by name: LBS_INTE1 (status, category, ISO code, province, group)
// and LBS_INTE2 (zone, region, agent, post-code range, the cost chosen and
// the documents), each filter with its code and description.

#include <QString>

#include <utility>

class QWidget;

namespace vorn {

// brevi: the ISO code and the province as "Cod.Iso : " and "Prov. : ".
std::pair<QString, QString> Filtri_stampa_clienti(const QWidget &form, bool brevi = false);

// The customer filters emptied with their descriptions.
void Pulisci_filtri_clienti(QWidget &form);

} // namespace vorn
