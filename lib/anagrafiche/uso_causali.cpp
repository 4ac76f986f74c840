/*
 * Finds out whether a causal is still named by a document, by reading header tables record by
 * record. A fixed catalogue gives the tables and fields; Cerca_uso_causale first gathers the
 * tables that exist and sums their record counts, then reads them in catalogue order until a
 * match, a request to stop or an error ends the search. Gathering them all before reading gives
 * the progress callback its full total from the first call.
 */
#include "lib/anagrafiche/uso_causali.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <memory>

namespace vorn {

const std::vector<Archivio_causale> &Archivi_con_causale()
{
    // Cerca_uso_causale keeps pointers to these elements, so the vector has to outlive the call
    // and stay unchanged. The order also decides which documents are named when several use the
    // same causal.
    static const std::vector<Archivio_causale> a{
        {QStringLiteral("MOVMAG"), {QStringLiteral("CAUSALE")}, QStringLiteral("dei Movimenti di Magazzino")},
        {QStringLiteral("FATTURE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Fatture")},
        {QStringLiteral("BOLLE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("dei Ddt")},
        {QStringLiteral("RICEVUTE"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Ricevute Fiscali")},
        {QStringLiteral("ORDCLI"), {QStringLiteral("CODCAUSA")}, QStringLiteral("degli Ordini Clienti")},
        {QStringLiteral("OFFICINA"), {QStringLiteral("CODCAUSA")}, QStringLiteral("delle Schede Officina")},
        {QStringLiteral("CONTRATT"),
         {QStringLiteral("CODCAUSA"), QStringLiteral("CAUFAT")},
         QStringLiteral("dei Contratti")},
        {QStringLiteral("PRODUZIO"),
         {QStringLiteral("CAUSACAR"), QStringLiteral("CAUSASCA")},
         QStringLiteral("delle Schede di Produzione")},
    };
    return a;
}

Uso_causale Cerca_uso_causale(int codice, const Avanzamento_uso &avanzamento, const std::vector<Tabella *> &aperte)
{
    Uso_causale esito;
    // Zero or a negative code gives Libera, with no table opened and no call to the callback.
    if (codice <= 0)
        return esito;
    // Open what exists first, so the progress counts every record to read.
    struct Aperta
    {
        const Archivio_causale *archivio;
        Tabella *tabella;
        std::unique_ptr<Tabella> propria; // opened here
        std::vector<std::string> campi;
    };
    std::vector<Aperta> lette;
    uint64_t totale = 0;
    for (const Archivio_causale &a : Archivi_con_causale()) {
        auto data = std::find_if(aperte.begin(), aperte.end(), [&a](Tabella *t) {
            return t && t->IsOpen() && t->Nome().compare(a.tabella, Qt::CaseInsensitive) == 0;
        });
        Aperta ap{&a, data != aperte.end() ? *data : nullptr, nullptr, {}};
        if (!ap.tabella) {
            if (Cerca_cartella_file(a.tabella + QStringLiteral(".DBF")).isEmpty())
                continue;
            ap.propria = std::make_unique<Tabella>(a.tabella);
            Tabella tabm2(QStringLiteral("TABM2"));
            if (!Apri_archivi(false, {ap.propria.get()}, {}, tabm2, false)) {
                esito.esito = Esito_uso_causale::Errore;
                return esito;
            }
            ap.tabella = ap.propria.get();
        }
        // Fields that this table's structure lacks are dropped here, so the scan asks GetLong only
        // for existing ones.
        for (const QString &c : a.campi)
            if (ap.tabella->FieldNum(c.toStdString()) > 0)
                ap.campi.push_back(c.toStdString());
        try {
            totale += ap.tabella->RecCount();
        } catch (const TableError &e) {
            Errore_tabella(*ap.tabella, e);
            esito.esito = Esito_uso_causale::Errore;
            return esito;
        }
        // The move hands over propria, but the Tabella it owns stays at the same heap address, so
        // the raw pointer in tabella remains valid.
        lette.push_back(std::move(ap));
    }
    uint64_t letti = 0;
    for (Aperta &ap : lette) {
        Tabella &t = *ap.tabella;
        try {
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                // letti is raised before the call: tables of 2 and 1 records give (1, 3), (2, 3),
                // (3, 3). When the callback stops the scan, the current record has not been
                // compared yet.
                if (avanzamento && avanzamento(++letti, totale)) {
                    esito.esito = Esito_uso_causale::Abbandonata;
                    return esito;
                }
                for (const std::string &c : ap.campi)
                    if (t.GetLong(c) == codice) {
                        esito.esito = Esito_uso_causale::Usata;
                        esito.documenti = ap.archivio->documenti;
                        return esito;
                    }
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            esito.esito = Esito_uso_causale::Errore;
            return esito;
        }
    }
    // Reached only when no record matched; the result is ignored because nothing is left to
    // abandon.
    if (avanzamento)
        avanzamento(totale, totale);
    return esito;
}

} // namespace vorn
