#pragma once
// The scan of a deferred-invoicing selection: the customers in range and
// their transport documents still to invoice ("E") are read, the documents
// and lines that cannot become invoice lines are refused with their
// message ("DDT non considerato"), the accepted ones are copied into the
// work tables with their grouping key, and each customer's invoices are
// numbered. Reads the shared tables only; writes the work tables.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;
struct Tabelle_differite;

struct Selezione_differite
{
    // The form's shared tables, open.
    Tabella *clienti = nullptr, *bolle = nullptr, *bolmov = nullptr, *bolalt = nullptr, *causamag = nullptr,
            *articoli = nullptr, *mezzi = nullptr, *mezzitel = nullptr, *artvar = nullptr, *condvend = nullptr,
            *clidesti = nullptr, *piacon = nullptr, *tab_iva = nullptr, *condpag = nullptr, *agenti = nullptr,
            *listini = nullptr, *ditta = nullptr;
    Tabelle_differite *lavoro = nullptr;
    Avanzamento *avanzamento = nullptr;

    // The invoice causal.
    QString selartico = QStringLiteral("A"); // normalised
    bool merci = false;                      // an account on every non-article line

    QDate data_fattura;
    double percentuale = 0;  // on the last cost of article lines
    int listino = 0;         // 1..30: prices of that list; else the documents'
    bool un_periodo = false; // one invoice for documents of different months

    // Customers: range by code or by name, and the filters (blank / 0: any).
    bool per_nome = false;
    int da_mmcc = 0, da_ssss = 0, a_mmcc = 9999, a_ssss = 9999;
    QString da_nome{}, a_nome{};
    QString status{}, codiso{}, categoria{}, gruppo{};
    int zona = 0, regione = 0, agente = 0;

    // Documents: series, ranges (end 0 / null: open), picked numbers.
    QString sigla{};
    QDate da_data{}, a_data{};
    int da_numero = 0, a_numero = 0;
    std::vector<int> numeri{};
    bool ignora_agenti = false;

    // Settings: discount-in-goods VAT code, gift-at-cost and split-payment
    // accounts present; e-invoices due at the invoice date.
    QString iva_sconto_merce{};
    bool conto_omaggi = false, conto_split = false;
    bool fattura_elettronica = false;

    // EDI invoice files (the form's switch, for an invoice causal "R"): the
    // customers' sections of DOC_EDI.ini and the company's VAT number.
    bool edi = false;
    QString file_edi{};
    QString partita_iva_ditta{};

    // A fixed customer every document is invoiced to (record 0: none).
    struct Cliente_fisso
    {
        uint32_t record = 0;
        int mmcc = 0, ssss = 0;
        QString caption{}; // as the form shows it
        QString nome{}, email{}, cortese{}, codiso{}, indicepa{}, pec{};
        int raggruppamento = 0;
    } fisso{};

    // Results; the customers whose e-invoice data made every DDT of theirs
    // skipped, with the check's reason (told once, in the run's summary).
    int accettati = 0;
    bool abbandonata = false;
    struct Cliente_escluso
    {
        QString cliente, motivo;
    };
    std::vector<Cliente_escluso> esclusi{};
};

// The lines of a deferred run's summary: the invoices made (numbers and
// date) and the customers left out and why.
QStringList Riepilogo_differite(const std::vector<int> &fatture, const QDate &data,
                                const std::vector<Selezione_differite::Cliente_escluso> &esclusi);

// The customer label (name, a blank, MMCC-SSSS with zeros) and the full name
// (RAG_SOC + DE_AGG1 + DE_AGG2, cut to 90) of the current CLIENTI record.
QString Etichetta_cliente_differite(const Tabella &clienti);
QString Nome_cliente_differite(const Tabella &clienti);

// True when at least one document was accepted and the scan ran to its end;
// false otherwise (after "DDT da fatturare inesistenti..." when nothing
// passed): the caller clears the form then.
bool Seleziona_ddt_differite(Selezione_differite &s);

} // namespace vorn
