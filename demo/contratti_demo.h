#pragma once
// Demo settings of the vehicle sale contracts: the miscellaneous codes of
// the contract's charges, the used-vehicle contract causal, the contract
// settings, two scooter models with their frames loaded into stock from the
// dealer, entered through the windows' and the stock movement's own save
// routines, and five sale contracts through the contract's own save.

#include "lib/schema/installation.h"

#include <QString>

#include <QDate>
#include <QHash>
#include <QVariant>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace vorn {
class Contratto_vendita;
}

namespace vorn::demo {

// The contract settings record (its counter kept) and the one-sum payment
// term of the contracts, made through the payment-terms window when
// missing, in the year area the session points at; the term's record.
bool Prepara_contratti_anno(int *pagamento, QString *error);

// A sale contract as the form fills it from the customer, the frame and its
// model (list price and VAT), with the accessory lines (article
// description and quantity), the charge lines (description and amount at
// 22 %) and further fields by name; saved through the contract's own save
// on the contract c opened by the caller.
struct Contratto_demo_dati
{
    QDate data;
    int causale = 0;
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    QString telaio;
    bool usato = false;
    QString sigla = QStringLiteral("VN");
    std::vector<std::pair<QString, double>> accessori, spese;
    QHash<QString, QVariant> altri;
};
bool Salva_contratto_demo(Contratto_vendita &c, const Contratto_demo_dati &x, uint32_t *record, QString *error);

// Needs a QApplication; runs after the suppliers and the movement causals.
// Points the folders of the session in use at the demo year for the call.
bool Riempi_contratti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error);

} // namespace vorn::demo
