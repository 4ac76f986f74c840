#pragma once
// What customer and supplier orders share on their load, save and deletion:
// the quote an order comes from (locked with the loaded order, marked by its
// save and deletion), the numbering of the lines a save writes, and the
// buffer line a stored line was loaded into, the totals of the header.

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

namespace vorn {

class Registrazione;
class Tabella;

// The quote offnum/offdat of a loaded order, locked (waited for, the lock
// window naming documento + " n. N del D"): record receives it, 0 when the
// order names none or it is missing (mancante shown then, when given).
// False: the wait was given up (a lock taken is left to the caller's
// release).
bool Blocca_preventivo_ordine(Tabella &preventivi, int offnum, const QDate &offdat, const QString &documento,
                              uint32_t &record, const QString &mancante = {});
// The quote at record (when live) given stato and the order's number and
// date, inside the open bracket.
void Segna_preventivo_ordine(Registrazione &reg, Tabella &preventivi, uint32_t record, const QString &stato, int numord,
                             const QDate &datord);

// The lines of an order being saved: their detail numbers follow the
// highest one the order has now (delivering documents may have added lines
// since the load).
class Intestazione_righe_ordine
{
public:
    Intestazione_righe_ordine(Tabella &righe, int numero, const QDate &data, int mmcc, int ssss, const QString &sigla);
    // The buffer's current line given the order's number, date, party and
    // sigla, the delivered quantity qtacons and its detail number (a stored
    // line keeps its own, a new one takes the next free one), which is
    // returned. Not committed.
    int Intesta(Tabella &buffer, bool memorizzata, double qtacons);

private:
    int m_ultimo = 0;
    int m_numero, m_mmcc, m_ssss;
    QDate m_data;
    QString m_sigla;
};

// The buffer row a stored line (record) of kind tipo was loaded into (PUNTA,
// TIPOPRE), the buffer left on it; 0 when none.
uint32_t Riga_buffer_memorizzata(Tabella &buffer, uint32_t record, const QString &tipo);

// The current header's TMER, TSCO, TSPE, TNET, TIMP, TIVA and TGEN, in that
// order; from the totals' fields of those names.
void Scrivi_totali_ordine(Tabella &testate, const std::array<double, 7> &totali);
template <class Totali> void Scrivi_totali_ordine(Tabella &testate, const Totali &t)
{
    Scrivi_totali_ordine(testate, {t.tmer, t.tsco, t.tspe, t.tnet, t.timp, t.tiva, t.tgen});
}

} // namespace vorn
