#pragma once
// The supplier and staff movement cards: one statement each over the stock
// movement lines, the quantities and values signed by the line's own
// causal (each year's CAUSAMAG for the staff card), every typed value
// bound. Widget-free.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

struct SqlValue;

struct Istruzione_scheda
{
    QStringList righe;
    std::vector<SqlValue> valori;
};

struct Richiesta_schede_fornitori
{
    QString movdet, movmag, causamag, fornitor; // "[folder/NAME]"
    bool riepilogo = false;                     // totals per supplier and article
    bool per_nome = false;                      // the range by name, else by code
    int mmcc_da = 0, ssss_da = 0, mmcc_a = 9999, ssss_a = 9999;
    QString nome_da{}, nome_a{};
    QString status{}, codiso{};
    QDate data_iniziale{}, data_finale{}; // empty end: 31.12.2099
    int numero_da = 1, numero_a = 999999;
    int documento = 0, deposito = 0, causale = 0, commessa = 0;
    QString articolo{}, mezzo{}, telaio{};
};
Istruzione_scheda Istruzione_schede_fornitori(const Richiesta_schede_fornitori &r);

struct Richiesta_schede_personale
{
    // Each year's tables, newest first.
    struct Anno
    {
        QString movdet, persona, desccom, movmag, causamag;
    };
    std::vector<Anno> anni;
    QDate data_iniziale{}, data_finale{};
    int persona = 0, commessa = 0, deposito = 0;
    int ordinamento = 0; // 0..6
};
Istruzione_scheda Istruzione_schede_personale(const Richiesta_schede_personale &r);

} // namespace vorn
