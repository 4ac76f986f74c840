#pragma once
// The invoice lines of one deferred invoice, built in _FATMOV from the
// ticked transport documents of its group, and the check made before a
// run writes anything: every number it will take is free and in order.
//
// Lines of a group: per document, unless the invoice is a summary (mode
// 1), a reference line ".3" "DDT N. 125 DEL 03.02.2024"; then the
// document's lines but the deleted ones and the charge and stamp lines
// (".4", ".6"-".9", which the invoice makes itself). In a summary invoice
// equal article lines (kind, code, unit, VAT, price, discounts, commission,
// revenue account, batch) are merged, and the documents' numbers close the
// lines in ".3" lines of at most 89 characters ("RIFERIMENTI N. DDT :").

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;
struct Tabelle_differite;

// The groups of _BOLFTR in its key order: the records of consecutive rows
// with the same customer label (upper case) and invoice number.
std::vector<std::vector<uint32_t>> Gruppi_fatture_differite(Tabella &bolftr);

// Values of the article at the base price list (TAB_MAG.STA_CON1 in 1..30,
// else 1) for the article ARTICOLI stands on; zeros for a list 8..30 row
// that is not there.
struct Listino_base
{
    double prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
};
Listino_base Calcola_listino_base(Tabella &articoli, Tabella &listini, int listino);

struct Righe_differite
{
    Tabelle_differite &lavoro;
    Tabella &bolle, &articoli, &mezzi, &listini;
    QString descrizione_ddt = QStringLiteral("DDT N.");
    bool riporto_sigla = false; // the reference names the document's series
    int listino_base = 1;
};

// Empties _FATMOV and fills it with the group's lines (left in natural
// order); the BOLLE records of the group's ticked documents, lines or not,
// go to da_segnare. True when the invoice has lines. Throws TableError.
bool Righe_fattura_differita(const Righe_differite &r, const std::vector<uint32_t> &gruppo,
                             std::vector<uint32_t> &da_segnare);

// The numbers a run will give, checked before anything is written: one per
// group with a ticked document, from primo + 1 on, each at most 999,999,
// free in the year for the causal and its series (FATTURE, CAUSAMAG) and
// in date order in the series. A stop is shown; nessuno tells that no
// group had a ticked document (shown too). abbandona is polled at every
// row: true stops the check without a message.
struct Numeri_differite
{
    Tabella &bolftr, &fatture, &causamag;
    int causale = 0, contatore = 0; // the invoice causal and its series 1..30
    QDate data{};
    int primo = 0; // the number before the first to give
    std::function<bool()> abbandona{};
};
bool Verifica_numeri_differite(const Numeri_differite &n, const std::vector<std::vector<uint32_t>> &gruppi,
                               bool &nessuno);

// The reference lines of a summary invoice: "12-15-..." cut at the last
// "-" within 90 characters, numbers whole.
std::vector<QString> Righe_riferimenti_ddt(const QString &numeri);

} // namespace vorn
