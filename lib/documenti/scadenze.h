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

// Amounts, labels and collection charges of the instalments; result: the
// total of the charges. The arrays come in cleared.
double Calcola_rate(int numero_rate, double (&importi)[8], double imponibile, double gia_pagato, double iva,
                    double (&spese)[8], QString (&etichette)[8], Tabella &condpag, Tabella &tab_agg);

} // namespace vorn
