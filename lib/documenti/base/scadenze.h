#pragma once
// Payment terms of a document: due dates of the instalments, the split of
// the total over them with their labels, and the collection charges they
// bear. The CONDPAG table stands on the terms' record.

#include <QString>

namespace vorn {

class Tabella;

// Instalments of kind 3 or 4 (bank receipts, bills); of any kind with tutte.
int Conta_rate_effetti(Tabella &condpag, bool tutte);
// solo_contanti off: cash mixed with another kind; on: cash and nothing else.
bool Rate_contanti(Tabella &condpag, bool solo_contanti);
bool Senza_rate(Tabella &condpag);

// 15-character name of an instalment kind 1..10, "" otherwise.
QString Nome_tipo_rata(int tipo);

// Due dates "dd.mm.yyyy" of the instalments, packed from index 0. False
// (dates untouched) when the start date is not a valid date.
bool Calcola_scadenze(const QString &data_inizio, QString (&date)[8], Tabella &condpag);

struct Parametri_rate
{
    int numero_rate = 0; // Conta_rate_effetti(condpag, true)
    double imponibile = 0;
    double gia_pagato = 0; // the down payment, taken off the instalments
    double iva = 0;
    // Filled here, per instalment; they come in cleared.
    double (&importi)[8];
    double (&spese)[8];
    QString (&etichette)[8];
};
// Amounts, labels and collection charges of the instalments of condpag's
// current record; result: the total of the charges.
double Calcola_rate(Tabella &condpag, Tabella &tab_agg, const Parametri_rate &p);

} // namespace vorn
