#pragma once
// The supplier documents set side by side: the stock loads of this program
// and the purchase VAT registrations of the accounting program, paired by
// position within each supplier (both sides sorted by document date and
// number by the caller's statement): the k-th load and the k-th
// registration share a row, surplus ones stand alone. Nothing is matched by
// key and nothing computed.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn {

struct Carico_o_registrazione
{
    bool registrazione = false; // a VAT registration, else a load
    int mmcc = 0, ssss = 0;
    QString rag_soc{};
    int n_registra = 0;
    QDate data_reg{};
    int causale = 0;
    QString desccau{};
    int n_documento = 0;
    QDate data_doc{};
    double timp = 0, tiva = 0, tgen = 0;
    int numfat = 0;
    QDate datfat{};
};

struct Coppia_documenti
{
    int mmcc = 0, ssss = 0;
    QString rag_soc{};
    std::optional<Carico_o_registrazione> carico{}, registrazione{};
};

// righe in the statement's order (supplier, loads before registrations);
// solo_movimentati leaves out a supplier whose first row is a registration
// (no load in the selection).
std::vector<Coppia_documenti> Abbina_documenti_fornitori(const std::vector<Carico_o_registrazione> &righe,
                                                         bool solo_movimentati);

} // namespace vorn
