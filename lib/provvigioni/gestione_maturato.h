#pragma once
// The office's corrections of the agents' instalments (MATURATO): a
// selection walked from the index that fits it into the work table _MATURA
// (one row per instalment, PUNTA its MATURATO record, MODIFICA 1 once
// changed, the six editable values as read kept in the O_ fields), the
// marks toggled on the work rows, and the save of the changed rows.
//
// Save: each changed row's MATURATO record is locked and read again; a
// record that no longer holds the instalment, or whose editable values
// another workstation changed since the selection, is left as it is and
// named; otherwise the fields that differ are written in one posting
// bracket.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

// "Tipo prelevamento" in the combo's order.
enum class Tipo_gestione_maturato { Tutte = 0, Da_maturare, Maturate, Maturate_e_da_maturare, Pagate };

struct Richiesta_gestione_maturato
{
    int numero_da = 1, numero_a = 999999;
    QString dal{}, al = QStringLiteral("20991231");                   // document dates, yyyymmdd ("" no lower limit)
    QString scadenza_dal{}, scadenza_al = QStringLiteral("20991231"); // due dates
    int agente = 0, mmcc = 0, ssss = 0;
    Tipo_gestione_maturato tipo = Tipo_gestione_maturato::Tutte;
};

// Creates and opens _MATURA with its three orders (1 due date, 2 number,
// 3 customer). False: shown.
bool Apri_lavoro_gestione_maturato(Tabella &lavoro);

// The step of the walk (the record read); true stops it.
using Passo_gestione_maturato = std::function<bool(int numero, const QDate &data)>;

// Fills the emptied work table (left in order 1 on its first row): the rows
// taken, or -1 when the walk was stopped.
int Seleziona_gestione_maturato(const Richiesta_gestione_maturato &r, Tabella &maturato, Tabella &agenti,
                                Tabella &clienti, Tabella &lavoro, const Passo_gestione_maturato &passo = {});

// Enter on a mark of the current work row: "PAGATA" (only on an accrued
// row; clearing it empties DATAPAG), "STAMPARE" (not on a paid row),
// "INSOLUTO" (only on a bank receipt, with its description). False when the
// row is left as it is; messaggio then holds what to show, if anything.
bool Cambia_segno_maturato(Tabella &lavoro, const QString &campo, QString &messaggio);

struct Esito_gestione_maturato
{
    int scritte = 0;
    QStringList saltate{}; // changed elsewhere, no longer there, or locked
};
Esito_gestione_maturato Salva_gestione_maturato(Tabella &maturato, Tabella &lavoro);

} // namespace vorn
