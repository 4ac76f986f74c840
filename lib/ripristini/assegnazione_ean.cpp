#include "lib/ripristini/assegnazione_ean.h"

#include "lib/anagrafiche/codici_barre.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QSet>

namespace vorn {

Numerazione_ean Leggi_numerazione_ean(Tabella &tab_mag)
{
    Numerazione_ean n;
    tab_mag.Refresh();
    tab_mag.GoTop();
    if (tab_mag.Eof())
        return n;
    n.prefisso = tab_mag.GetTrimString("BARRE_PRE").toUpper();
    n.lunghezza = int(tab_mag.GetDouble("BARRE_LUN"));
    n.contatore = int64_t(tab_mag.GetDouble("BARRE_CON"));
    n.automatica = tab_mag.GetTrimString("BARRE_AUT").toUpper() == QLatin1String("S") && n.Cifre() > 0;
    return n;
}

namespace {

// The article carrying exactly this bar code (order 6), else 0.
bool Codice_usato(Tabella &articoli, const QString &codice)
{
    articoli.SetOrder(ART_CODICEBAR);
    return articoli.Seek(codice.toUpper().leftJustified(20)) &&
           articoli.GetTrimString("CODICEBAR").toUpper() == codice.toUpper();
}

// The articles read once, in natural order under the caller's locks, when
// the run names at least as many of them as the table holds: each record's
// bar code and deleted mark, and every bar code in use (a code missing from
// them is given to nobody, so it needs no seek).
struct Articoli_letti
{
    bool letti = false;
    std::vector<QString> codicebar;
    std::vector<char> cancellato;
    QSet<QString> usati;

    Articoli_letti(Tabella &a, size_t righe)
    {
        const uint32_t n = a.RecCount();
        if (n > righe)
            return;
        codicebar.resize(size_t(n) + 1);
        cancellato.assign(size_t(n) + 1, 1);
        const int ordine = a.IndexOrd();
        const bool nascosti = a.DeletedHidden();
        a.SetOrder(0);
        a.SetDeleted(false);
        for (a.GoTop(); !a.Eof(); a.Skip(1)) {
            const uint32_t r = a.RecNo();
            if (r > n)
                break;
            codicebar[r] = a.GetTrimString("CODICEBAR");
            cancellato[r] = a.IsDeleted() ? 1 : 0;
            usati.insert(codicebar[r].toUpper());
        }
        a.SetDeleted(nascosti);
        a.SetOrder(ordine);
        letti = true;
    }
};

struct Codice_nuovo
{
    uint32_t record;
    QString codice, descrizione, vecchio, nuovo;
};

} // namespace

Esito_ean Assegna_codici_ean(const Richiesta_ean &r, Avanzamento *avanzamento)
{
    Esito_ean esito;
    Tabella &articoli = *r.articoli;
    // Once confirmed the assignment runs to the last row: Esc asks nothing.
    Operazione_lunga op(avanzamento, r.titolo, false);
    op.senza_abbandono();
    op.mostra(r.stato);
    auto abbandona = [] {
        Esito_ean e;
        e.abbandonato = true;
        return e;
    };

    // Worked out first, under the locks.
    const Numerazione_ean num = Leggi_numerazione_ean(*r.tab_mag);
    int64_t contatore = num.contatore;
    bool automatici = num.automatica, contatore_mosso = false;
    QSet<QString> dati;
    std::vector<Codice_nuovo> nuovi;
    articoli.Refresh();
    const Articoli_letti letti(articoli, r.righe.size());
    const int totale = int(r.righe.size());
    int n = 0;
    for (const Riga_ean &riga : r.righe) {
        op.progresso(++n, 2 * totale);
        if (op.abbandonato())
            return abbandona();
        const bool automatico = riga.automatico && automatici;
        if (riga.punta == 0 || riga.punta > articoli.RecCount() || (!automatico && riga.codicebar.isEmpty()))
            continue;
        // The record as read under the locks, from the walk when it made one.
        const bool dal_giro = letti.letti && riga.punta < letti.cancellato.size();
        if (!dal_giro)
            articoli.Go(riga.punta);
        if (dal_giro ? letti.cancellato[riga.punta] != 0 : articoli.IsDeleted())
            continue;
        // Given a code by another workstation since the list was made.
        const QString vecchio = dal_giro ? letti.codicebar[riga.punta] : articoli.GetTrimString("CODICEBAR");
        if (!vecchio.isEmpty()) {
            if (dal_giro)
                articoli.Go(riga.punta);
            esito.gia_codificati << articoli.GetTrimString("CODICE");
            continue;
        }
        QString codice = riga.codicebar;
        if (automatico) {
            const auto g = Genera_codice_barre(num.prefisso, num.lunghezza, contatore, [&](const QString &c) {
                const QString maiuscolo = c.toUpper();
                return dati.contains(maiuscolo) ||
                       ((!letti.letti || letti.usati.contains(maiuscolo)) && Codice_usato(articoli, c));
            });
            if (!g) {
                esito.esaurita = true;
                automatici = false;
                continue;
            }
            codice = g->codice;
            contatore = g->numero;
            contatore_mosso = true;
        }
        dati.insert(codice.toUpper());
        nuovi.push_back({riga.punta, riga.codice, riga.descrizione, vecchio, codice});
    }
    if (nuovi.empty())
        return esito;

    // The codes, their log rows, then the counter.
    const int passi = int(nuovi.size()) + (contatore_mosso ? 1 : 0);
    const QDate oggi = Oggi();
    if (articoli.IndexOrd() != 0)
        articoli.SetOrder(0);
    const Esito_scrittura w = Scrivi_registrato(r.titolo, passi, op, [&](Registrazione &reg, int i) {
        // The before-image of each article goes out with its log row's
        // append, in one journal line, before either is written.
        if (i == 0)
            reg.Trattieni_giornale(true);
        op.progresso(totale + i + 1, 2 * totale);
        if (size_t(i) == nuovi.size()) {
            if (!Scrivi_contatore(*r.tab_mag, 1, "BARRE_CON", double(contatore)))
                throw TableError(TableError::Kind::Locked, "TAB_MAG", "BARRE_CON");
            return;
        }
        const Codice_nuovo &c = nuovi[size_t(i)];
        // The next record by a skip, served from the read-ahead of the
        // table held whole.
        if (articoli.State() == TableState::AtRecord && articoli.RecNo() + 1 == c.record)
            articoli.Skip(1);
        if (articoli.RecNo() != c.record || articoli.State() != TableState::AtRecord)
            articoli.Go(c.record);
        reg.Prima_di_modificare(articoli);
        articoli.ReplaceString("CODICEBAR", c.nuovo);
        if (r.log) {
            reg.Accoda(*r.log);
            r.log->ReplaceString("CODICE", c.codice);
            r.log->ReplaceString("DESC", c.descrizione);
            r.log->ReplaceString("EANOLD", c.vecchio);
            r.log->ReplaceString("EANNEW", c.nuovo);
            r.log->ReplaceDate("DATA", oggi);
        }
        reg.Scrivi_giornale();
        articoli.Commit();
        if (r.log)
            r.log->Commit();
        ++esito.scritti;
    });
    if (w.abbandonato)
        return abbandona();
    if (w.errore) {
        const bool esaurita = esito.esaurita;
        esito = {};
        esito.errore = true;
        esito.testo_errore = w.testo_errore;
        esito.esaurita = esaurita;
    }
    return esito;
}

} // namespace vorn
