/*
 * Collects sales per grouping key, then spreads them over the defects and causes found among the
 * returns. Vendite_resi only adds to rows that exist, so the returns must have built the rows and
 * filled Liste_difetti before Distribuisci runs.
 */
#include "lib/statistiche/analisi/distribuzione_resi.h"

namespace vorn {

QString Segnaposto_difetto()
{
    return QString(Larghezza_livello, QLatin1Char('('));
}

QString Segnaposto_causa()
{
    return QString(Larghezza_livello, QLatin1Char(')'));
}

void Liste_difetti::Aggiungi(std::vector<Voce_difetto> &lista, const QString &codice, const QString &chiave)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() || int(lista.size()) >= kMassimo)
        return;
    // The first key text stored for a code stays; a later one is ignored.
    for (const Voce_difetto &v : lista)
        if (v.codice == c)
            return;
    lista.push_back({c, chiave});
}

void Vendite_resi::Aggiungi(const QString &chiave, double quantita, double importo)
{
    Somma &s = m_somme[chiave];
    s.quantita += quantita;
    s.importo += importo;
}

void Vendite_resi::Distribuisci(const Liste_difetti &liste, Livelli_raggruppamento &righe, int qta, int imp)
{
    const QString difetto = Segnaposto_difetto(), causa = Segnaposto_causa();
    for (auto it = m_somme.cbegin(); it != m_somme.cend(); ++it) {
        const Somma s = it.value();
        const auto aggiungi = [&](const QString &k) {
            if (k.trimmed().isEmpty())
                return;
            // Trova is used so that sales without matching returns create no row.
            if (Riga_livelli *r = righe.Trova(k)) {
                r->somme[size_t(qta)] += s.quantita;
                r->somme[size_t(imp)] += s.importo;
            }
        };
        const auto per_cause = [&](const QString &k) {
            for (const Voce_difetto &c : liste.Cause())
                aggiungi(QString(k).replace(causa, c.chiave));
        };
        const QString &k = it.key();
        if (k.contains(difetto)) {
            // The sum is repeated in full, not divided: with two defects and three causes, a key
            // holding both placeholders reaches up to six rows, each with the whole amount.
            for (const Voce_difetto &d : liste.Difetti()) {
                const QString k1 = QString(k).replace(difetto, d.chiave);
                if (k1.contains(causa))
                    per_cause(k1);
                else
                    aggiungi(k1);
            }
        } else if (k.contains(causa)) {
            per_cause(k);
        } else {
            aggiungi(k);
        }
    }
    // Without this the next call would add the same sales again.
    m_somme.clear();
}

} // namespace vorn
