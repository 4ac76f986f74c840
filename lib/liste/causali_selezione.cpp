/*
 * Builds the rows of a causal grid, from the causal archive or from a work table, and turns the
 * ticked rows into text, codes and source flags. Rows carry no link to their work table record
 * except their position, so a vector read by Causali_tabella must keep its order and length until
 * Segna_causali_tabella writes the ticks back.
 */
#include "lib/liste/causali_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

std::vector<Causale_griglia> Causali_per_griglia(Tabella &causamag, const QString &tipi,
                                                 const std::function<bool(Tabella &)> &ammessa)
{
    std::vector<Causale_griglia> righe;
    causamag.Refresh();
    causamag.SetOrder(0); // no index: record order, which is the code order
    for (causamag.GoTop(); !causamag.Eof(); causamag.Skip()) {
        const QString tipo = causamag.GetTrimString("TIPO").toUpper();
        // The length test must stay: contains() is true for an empty string, so a causal with a
        // blank kind would otherwise pass.
        if (tipo.size() != 1 || !tipi.contains(tipo) || (ammessa && !ammessa(causamag)))
            continue;
        righe.push_back({int(causamag.RecNo()), causamag.GetTrimString("DESC"), true, tipo});
    }
    return righe;
}

std::vector<Causale_griglia> Causali_tabella(Tabella &t)
{
    std::vector<Causale_griglia> righe;
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip())
        righe.push_back({t.GetInteger("CODICE"), t.GetTrimString("DESCCAU"), t.GetLogical("SELEZIONA"),
                         t.GetTrimString("TIPO").toUpper()});
    t.GoTop();
    return righe;
}

void Segna_causali_tabella(Tabella &t, const std::vector<Causale_griglia> &righe)
{
    for (size_t i = 0; i < righe.size() && i < t.RecCount(); ++i) {
        // Records count from 1 and rows from 0: row 0 belongs to record 1.
        const auto record = uint32_t(i + 1);
        t.Go(record);
        if (t.Eof() || t.GetLogical("SELEZIONA") == righe[i].seleziona)
            continue;
        t.ReplaceLogical("SELEZIONA", righe[i].seleziona);
        t.Commit();
    }
    t.GoTop();
}

QString Causali_selezionate(const std::vector<Causale_griglia> &righe)
{
    QString testo;
    for (const Causale_griglia &r : righe)
        if (r.seleziona && r.codice > 0)
            testo += QLatin1Char('|') + Numero_con_spazi(r.codice, 3);
    return testo;
}

std::vector<int64_t> Codici_causali_selezionate(const std::vector<Causale_griglia> &righe)
{
    std::vector<int64_t> codici;
    for (const Causale_griglia &r : righe)
        if (r.seleziona && r.codice > 0)
            codici.push_back(r.codice);
    return codici;
}

Fonti_causali Fonti_delle_causali(const std::vector<Causale_griglia> &righe, bool con_destinazione)
{
    Fonti_causali f;
    for (const Causale_griglia &r : righe) {
        if (!r.seleziona || r.tipo.size() != 1)
            continue;
        const QChar k = r.tipo.at(0);
        // A destination only keeps this flag from being set: ticked kinds M and A give movimenti
        // and fatture without one, fatture alone with one.
        if (QStringLiteral("MCSVJ").contains(k))
            f.movimenti = f.movimenti || !con_destinazione;
        else if (QStringLiteral("AFNDHKRXZW").contains(k))
            f.fatture = true;
        else if (QStringLiteral("BY").contains(k))
            f.ddt = true;
        else if (k == u'I')
            f.ricevute = f.ricevute || !con_destinazione;
    }
    return f;
}

} // namespace vorn
