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
    Operazione_lunga op(avanzamento, r.titolo, false);
    op.domanda(r.domanda);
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
    const int totale = int(r.righe.size());
    int n = 0;
    for (const Riga_ean &riga : r.righe) {
        op.progresso(++n, 2 * totale);
        if (op.abbandonato())
            return abbandona();
        const bool automatico = riga.automatico && automatici;
        if (riga.punta == 0 || riga.punta > articoli.RecCount() || (!automatico && riga.codicebar.isEmpty()))
            continue;
        articoli.Go(riga.punta);
        if (articoli.IsDeleted())
            continue;
        // Given a code by another workstation since the list was made.
        const QString vecchio = articoli.GetTrimString("CODICEBAR");
        if (!vecchio.isEmpty()) {
            esito.gia_codificati << articoli.GetTrimString("CODICE");
            continue;
        }
        QString codice = riga.codicebar;
        if (automatico) {
            const auto g = Genera_codice_barre(num.prefisso, num.lunghezza, contatore, [&](const QString &c) {
                return dati.contains(c.toUpper()) || Codice_usato(articoli, c);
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
    const Esito_scrittura w = Scrivi_registrato(r.titolo, passi, op, [&](Registrazione &reg, int i) {
        op.progresso(totale + i + 1, 2 * totale);
        if (size_t(i) == nuovi.size()) {
            if (!Scrivi_contatore(*r.tab_mag, 1, "BARRE_CON", double(contatore)))
                throw TableError(TableError::Kind::Locked, "TAB_MAG", "BARRE_CON");
            return;
        }
        const Codice_nuovo &c = nuovi[size_t(i)];
        articoli.Go(c.record);
        reg.Prima_di_modificare(articoli);
        articoli.ReplaceString("CODICEBAR", c.nuovo);
        articoli.Commit();
        if (r.log) {
            reg.Accoda(*r.log);
            r.log->ReplaceString("CODICE", c.codice);
            r.log->ReplaceString("DESC", c.descrizione);
            r.log->ReplaceString("EANOLD", c.vecchio);
            r.log->ReplaceString("EANNEW", c.nuovo);
            r.log->ReplaceDate("DATA", oggi);
            r.log->Commit();
        }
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
