#pragma once
// The mechanics' days: attendance (MECPRE, hours 0..23 and minutes 0..59)
// and leave (PERMESSI, hours,minutes as a number with two decimals), one
// record per mechanic and day, the mechanic named by his MECCANI record
// number. Both tables are keyed on the code right-aligned in four
// characters followed by the day as "yyyymmdd", so codes of 100 and more
// keep keys of their own.
//
// The writers go through the open posting bracket: a record changed or
// deleted gets its before-image, an appended one is announced, so an
// interrupted write leaves the stored day as it was.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Registrazione;
class Tabella;

// Width of the mechanic's code in the keys of MECPRE and PERMESSI.
inline constexpr int kLarghezza_codice_meccanico = 4;

// The hours rule: a value written hours,minutes (7,30 = seven hours and
// thirty minutes), not below 0, not above 12 nor above limite, with
// minutes below 60. A refusal is shown as intestazione, the label and a
// blank line when a label is given, then the reason.
bool OreOK(const QString &etichetta, double limite, double valore,
           const QString &intestazione = QStringLiteral("ATTENZIONE !\n"));

// The order-1 key of a mechanic's day.
QString Chiave_giorno_meccanico(int codice, const QDate &giorno);
// The record of a mechanic's day (order 1 sought, code and date checked),
// 0 when there is none.
uint32_t Trova_presenza(Tabella &mecpre, int codice, const QDate &giorno);
uint32_t Trova_permesso(Tabella &permessi, int codice, const QDate &giorno);

// Writes one mechanic's attendance of a day: over record when it is live
// and this mechanic's, else into an appended record; hours and minutes
// both 0 delete that record instead. Returns the record written, 0 when
// none is left. TableError passes to the caller, whose bracket undoes what
// was written.
uint32_t Scrivi_presenza(Registrazione &reg, Tabella &mecpre, uint32_t record, int codice, const QDate &giorno, int ore,
                         int minuti);
// The same for the leave of a day; 0 deletes.
uint32_t Scrivi_permesso(Registrazione &reg, Tabella &permessi, uint32_t record, int codice, const QDate &giorno,
                         double ore);

// A mechanic's day as both tables keep it.
struct Giorno_meccanico
{
    int codice = 0;
    QDate giorno;
    int ore = 0, minuti = 0; // attendance
    double permesso = 0;     // leave, hours,minutes
    uint32_t record_presenza = 0, record_permesso = 0;
};

// Writes both halves of the day, each record found again by its key (so
// the caller holds both tables' locks); the record numbers left in g.
void Scrivi_giorno_meccanico(Registrazione &reg, Tabella &mecpre, Tabella &permessi, Giorno_meccanico &g);

} // namespace vorn
