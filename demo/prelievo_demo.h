#pragma once
// An open customer order taken into a transport document or an invoice as
// the operator does with F5: the order's rows in the pick-up buffer, every
// row selected with its residual, F9.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {
class Documento_prelievo_ordini;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;
} // namespace vorn

namespace vorn::demo {

struct Cliente_demo;

// A pick-up on the date out of the central deposit, the stock check off
// (the demo's stock is loaded as it goes).
Stato_prelievo Stato_prelievo_demo(const QDate &data);

// The first open order (state "I") of a customer in clienti dated from dal
// to al (both included), 0 when none; testate is left on it.
uint32_t Ordine_aperto_demo(Tabella &testate, const std::vector<Cliente_demo> &clienti, const QDate &dal,
                            const QDate &al);

// Takes the order whose header record is testata into the document (buffer
// work table nome); parziale leaves one piece of the last row to deliver.
// presi receives the taken-orders entry. The number of lines taken.
int Preleva_ordine_demo(Documento_prelievo_ordini &documento, Tabelle_ordine &t, const QString &nome, uint32_t testata,
                        const Stato_prelievo &s, QString &presi, bool parziale);

} // namespace vorn::demo
