#pragma once
// Readers of the accounting program's due items (SCADENZE, only read): the
// balance of one partita, whether an item with status S still counts, the
// partita of a document, the open balance of an account and the overdue
// amount of a customer used by the credit check.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vorn {

class Avanzamento;
class Tabella;

// Debit and credit of the open items read, and their difference.
struct Saldi_scadenze
{
    double saldo = 0, dare = 0, avere = 0;
};

// One partita of a subject ("C" customer, "F" supplier) in SCADENZE.
struct Richiesta_saldo_partita
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0, partita = 0;
    QString soggetto{};
};

// Debit minus credit of the partita's open items (0 within 0.02).
Saldi_scadenze Saldo_partita(const Richiesta_saldo_partita &r);

// A due item with status S, as the two checks below read it; the table
// stands on its row and is left there.
struct Richiesta_scadenza
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0, partita = 0;
    int tipo_pagamento = 0;
    QString data_scadenza{};
    QString soggetto{};
    QString stato{};
    QString insoluta{}; // bills only
    QString pagato{};   // paid items only
    // Bills only: a customer's bill counts in any case, or when due by the
    // reference date ("dd.mm.yyyy").
    bool forza = false;
    QString data_riferimento{};
};

// A bill (payment kind 3 or 4) with status S that still counts.
bool Controllo_scadenza_effetto(const Richiesta_scadenza &r);
// A paid item (not a bill) with status S that still counts.
bool Controllo_scadenza_pagata(const Richiesta_scadenza &r);

struct Richiesta_partita_documento
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0, partita = 0;
    int numero = 0;
    QDate data{};
    QString soggetto{};
};

// The partita holds the document's own row (number and date).
bool Partita_documento(const Richiesta_partita_documento &r);
// Partita_documento and Saldo_partita in one walk of the partita: the
// balance when the partita holds the document's own row, else nothing
// (the table then stands after the partita, on its first index order).
std::optional<Saldi_scadenze> Saldo_partita_documento(const Richiesta_partita_documento &r);
// Partita of the document, 0 when none; lettere empty = the usual statuses.
int Partita_documento_numero(int mmcc, int ssss, int numero, const QDate &data, const QString &soggetto,
                             Tabella &scadenze, const QString &lettere = {});

struct Richiesta_stato_partita
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0, partita = 0;
    uint32_t record = 0; // the item itself
    QString data_scadenza{};
    QString soggetto{};
};

// No other row of the partita's due date holds a status that settles it.
bool Controllo_stato_partita(const Richiesta_stato_partita &r);
bool Partita_saldata(Tabella &scadenze, int mmcc, int ssss, int partita, uint32_t record, const QString &soggetto);

struct Richiesta_importo_aperto
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0, partita = 0;
    uint32_t primo_record = 0; // the partita's first row
    double importo = 0;        // the item's own amount
    QString data_scadenza{};
    QString soggetto{};
    bool tutte_le_scadenze = false; // every due date of the partita, not only the item's
};

struct Importo_aperto
{
    double importo = 0, dare = 0, avere = 0;
};

// usati: "rrrrrr|" per record already counted (in and out).
Importo_aperto Importo_aperto_partita(const Richiesta_importo_aperto &r, QString &usati);

struct Richiesta_saldo_conto
{
    Tabella *scadenze = nullptr;
    int mmcc = 0, ssss = 0;
    QString soggetto{}; // "C" or "F"; anything else reads as "C"
    QString nome{};     // the account's name, for progresso 2
    Avanzamento *avanzamento = nullptr;
    int progresso = 0; // 1 generic text, 2 the account and its name, else none
    bool forza = false;
    QString data_riferimento{};
};

// The open balance of the account; an abandoned run keeps what was summed.
Saldi_scadenze Saldo_scadenze_conto(const Richiesta_saldo_conto &r);

struct Richiesta_scaduto
{
    int mmcc = 0, ssss = 0;
    int giorni_tolleranza = 0; // added to a bill's due date
    int massimo_aperte = 0;    // open invoices allowed, 0 no limit
    QString data{};            // the reference date "dd.mm.yyyy"
    QString modo{};            // "T" takes the whole open balance
    Avanzamento *avanzamento = nullptr;
};

// Overdue amount of a customer at the reference date; 0 when abandoned.
// None when the tables are missing.
std::optional<double> Calcola_scaduto_cliente(const Richiesta_scaduto &r);

} // namespace vorn
