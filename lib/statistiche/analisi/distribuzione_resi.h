#pragma once
// The returns statistic's sales beside the returns: an invoice line has no
// defect or cause, so its keys carry a placeholder in their place and it
// goes to every defect (and cause) met among the returns. The lines are
// summed per key in memory during the walk and spread once, over the lists
// as they stand, at the end of each year: the rows and sums of a seek per
// defect and cause for every line, without the seeks.

#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vorn {

// 45 "(" and 45 ")": the defect and cause values of an invoice line.
QString Segnaposto_difetto();
QString Segnaposto_causa();

// A defect or cause code met among the returns and its key text.
struct Voce_difetto
{
    QString codice, chiave;
};

// At most 50 codes each, in the order of first appearance; a blank code,
// one already listed and any after the fiftieth add nothing.
class Liste_difetti
{
public:
    static constexpr int kMassimo = 50;
    void Aggiungi_difetto(const QString &codice, const QString &chiave) { Aggiungi(m_difetti, codice, chiave); }
    void Aggiungi_causa(const QString &codice, const QString &chiave) { Aggiungi(m_cause, codice, chiave); }
    const std::vector<Voce_difetto> &Difetti() const { return m_difetti; }
    const std::vector<Voce_difetto> &Cause() const { return m_cause; }
    void Svuota()
    {
        m_difetti.clear();
        m_cause.clear();
    }

private:
    static void Aggiungi(std::vector<Voce_difetto> &lista, const QString &codice, const QString &chiave);
    std::vector<Voce_difetto> m_difetti, m_cause;
};

class Vendite_resi
{
public:
    // One line's quantity and amount for one level's key.
    void Aggiungi(const QString &chiave, double quantita, double importo);
    // Adds the sums into the rows the returns made (the quantity into
    // figure qta, the amount into imp): a key without placeholders into its
    // own row, one with the defect placeholder into the row of each listed
    // defect (and, with the cause placeholder too, of each listed cause), one
    // with the cause placeholder alone into the row of each listed cause. A
    // key with no row adds nothing. The sums are emptied.
    void Distribuisci(const Liste_difetti &liste, Livelli_raggruppamento &righe, int qta, int imp);

private:
    struct Somma
    {
        double quantita = 0, importo = 0;
    };
    QHash<QString, Somma> m_somme;
};

} // namespace vorn
