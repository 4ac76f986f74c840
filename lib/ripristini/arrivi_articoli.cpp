/*
 * Replaces the stored arrival list and brings the articles' lots into line with it. Rows are first
 * summed into one amount per article record, then both tables are walked without writing to
 * either, and only then does one callback carry out the numbered steps. The old list must be read
 * before its rows are deleted, since they hold the lots to give back. Record numbers gathered in
 * the walks tell the write steps where to go.
 */
#include "lib/ripristini/arrivi_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"

#include <algorithm>
#include <cmath>

namespace vorn {

double Quota_arrivo(int qta, const QString &gruppo, bool prima)
{
    // A group that is negative or not a number counts as 0, so no sign can land behind the comma.
    const QString decimali = prima ? QString::number(std::max(0, Stringa_in_intero(gruppo.left(3)))) : QString();
    return Stringa_in_numero(QString::number(qta) + QLatin1Char(',') + (prima ? decimali : QStringLiteral("000")));
}

std::map<uint32_t, double> Lotti_arrivi(const std::vector<Riga_arrivo> &righe)
{
    std::map<uint32_t, double> lotti;
    for (const Riga_arrivo &r : righe) {
        if (r.eliminato || r.punta == 0)
            continue;
        // The insertion flag is true just once per record, so only the first counted row adds
        // decimals: 10 with group "25", then 5 with group "40", give 10.25 + 5 = 15.25. A skipped
        // row does not use up that first place.
        const auto [it, prima] = lotti.try_emplace(r.punta, 0.0);
        it->second += Quota_arrivo(r.qta, r.gruppo, prima);
    }
    return lotti;
}

Esito_arrivi Scrivi_arrivi(Tabella &articoli, Tabella &artarriv, const std::vector<Riga_arrivo> &righe,
                           Avanzamento *avanzamento, const QString &titolo, const QString &stato,
                           const QString &stato_articoli, const QString &stato_scrittura)
{
    Esito_arrivi esito;
    // The confirmation runs to its end: Esc asks nothing.
    Operazione_lunga op(avanzamento, titolo);
    op.senza_abbandono();
    op.mostra(stato);
    // Worked out first: the lots that change, the rows that go and come.
    const std::map<uint32_t, double> lotti = Lotti_arrivi(righe);
    struct Lotto
    {
        uint32_t record;
        double valore;
    };
    std::vector<Lotto> cambi;
    // LOTTO_ECON carries the arrivals (lists and orders read them there), but
    // the economic lot is never lost and the list is never zapped: the lot
    // each listed article had before its first arrival is kept in the list
    // itself (LOTTO_PRE), an article leaving the list gets it back, one never
    // listed is not touched. A list stored without LOTTO_PRE gives back 0.
    const int f_pre = artarriv.FieldNum("LOTTO_PRE");
    std::map<QString, double> prima_vecchia;
    std::vector<uint32_t> vecchie;
    artarriv.Refresh();
    artarriv.SetOrder(0);
    for (artarriv.GoTop(); !artarriv.Eof(); artarriv.Skip(1)) {
        if (artarriv.IsDeleted())
            continue;
        vecchie.push_back(artarriv.RecNo());
        const QString codice = artarriv.GetTrimString("ARTICOLO").toUpper();
        // With several rows for one article the first row's LOTTO_PRE stands.
        if (!codice.isEmpty())
            prima_vecchia.try_emplace(codice, f_pre > 0 ? artarriv.GetDouble("LOTTO_PRE") : 0.0);
    }
    std::map<uint32_t, double> prima_nuova;
    if (!stato_articoli.isEmpty())
        op.mostra(stato_articoli);
    articoli.Refresh();
    articoli.SetOrder(0);
    for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
        if (articoli.IsDeleted())
            continue;
        const double attuale = articoli.GetDouble("LOTTO_ECON");
        const auto vecchia = prima_vecchia.find(articoli.GetTrimString("CODICE").toUpper());
        const auto it = lotti.find(articoli.RecNo());
        double nuovo;
        if (it != lotti.end()) {
            nuovo = it->second;
            // For an article already listed, LOTTO_ECON holds arrivals, so the kept lot is carried
            // over instead. With a lot of 12 and arrivals of 10.25, a second save must store 12
            // again, or removal would give back 10.25.
            prima_nuova[articoli.RecNo()] = vecchia != prima_vecchia.end() ? vecchia->second : attuale;
        } else if (vecchia != prima_vecchia.end()) {
            nuovo = vecchia->second;
        } else {
            continue;
        }
        // The tolerance keeps a difference of mere floating-point noise from costing a write.
        if (std::fabs(attuale - nuovo) > 1e-9)
            cambi.push_back({articoli.RecNo(), nuovo});
    }
    // Pointers into righe, which must stay unchanged until the bracket ends.
    std::vector<const Riga_arrivo *> nuove;
    for (const Riga_arrivo &r : righe)
        if (!r.eliminato && r.punta > 0 && lotti.count(r.punta))
            nuove.push_back(&r);

    const int n_vecchie = int(vecchie.size()), n_nuove = int(nuove.size());
    const int passi = n_vecchie + n_nuove + int(cambi.size());
    if (passi == 0)
        return esito;
    if (!stato_scrittura.isEmpty())
        op.mostra(stato_scrittura);
    // The step number picks the phase: with 2 old rows, 3 new and 1 lot, steps 0-1 delete, 2-4
    // append and 5 writes the lot.
    const Esito_scrittura w = Scrivi_registrato(titolo, passi, op, [&](Registrazione &reg, int i) {
        op.progresso(i + 1, passi);
        if (i < n_vecchie) {
            artarriv.Go(vecchie[size_t(i)]);
            // Registered before the change, while the record still has its old content.
            reg.Prima_di_modificare(artarriv);
            artarriv.Delete();
            return;
        }
        if (i < n_vecchie + n_nuove) {
            const Riga_arrivo &r = *nuove[size_t(i - n_vecchie)];
            reg.Accoda(artarriv);
            artarriv.ReplaceString("ARTICOLO", r.articolo);
            artarriv.ReplaceString("DESC", r.desc);
            artarriv.ReplaceDouble("QTA", r.qta);
            artarriv.ReplaceString("GRUPPO", r.gruppo);
            artarriv.ReplaceString("NOTE", r.note);
            if (f_pre > 0)
                artarriv.ReplaceDouble("LOTTO_PRE", prima_nuova[r.punta]);
            artarriv.Commit();
            return;
        }
        const Lotto &c = cambi[size_t(i - n_vecchie - n_nuove)];
        articoli.Go(c.record);
        reg.Prima_di_modificare(articoli);
        articoli.ReplaceDouble("LOTTO_ECON", c.valore);
        articoli.Commit();
    });
    // Only the base part is copied; after a failure or an abandoned run both counts stay 0.
    static_cast<Esito_scrittura &>(esito) = w;
    if (!w.errore && !w.abbandonato) {
        esito.righe = n_nuove;
        esito.articoli = int(cambi.size());
    }
    return esito;
}

} // namespace vorn
