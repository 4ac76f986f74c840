/*
 * Writes one field on a list of invoices spread over up to five yearly archives, and reports which
 * ones were written. Two thin entry points, one for the payment date and one for the commission,
 * supply a test and a write to a shared walk. The walk groups the documents by year, opens that
 * year's table, locks and checks each record, then writes the accepted ones in a single posting. A
 * failed posting therefore costs the documents of its own year, while the other years are handled
 * independently.
 */
#include "lib/provvigioni/pagamento_documenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <map>
#include <memory>

namespace vorn {

namespace {

QString nonAggiornata(const Documento_da_segnare &d)
{
    return QStringLiteral("ATTENZIONE ! Fattura n° ") + QString::number(d.numero) + QStringLiteral(" del ") +
           d.data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" non aggiornata.");
}

} // namespace

Esito_segnatura Segna_pagamento_documenti(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro,
                                          const QDate &pagamento)
{
    // The test accepts each record, so an invoice already carrying this date is written again and
    // counted as written.
    return Aggiorna_documenti_provvigioni(
        documenti, anno_lavoro, QStringLiteral("Pagamento provvigioni"),
        [](const Tabella &, const Documento_da_segnare &) { return true; },
        [&pagamento](Tabella &f, const Documento_da_segnare &) { f.ReplaceDate("DCONTRA", pagamento); });
}

Esito_segnatura Correggi_provvigioni_documenti(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro)
{
    // The stored figure is rounded to two decimals before the comparison and tprov is not, so
    // tprov is expected already rounded.
    return Aggiorna_documenti_provvigioni(
        documenti, anno_lavoro, QStringLiteral("Modifica provvigioni"),
        [](const Tabella &f, const Documento_da_segnare &d) { return Arrotonda(2, f.GetDouble("TPROV")) != d.tprov; },
        [](Tabella &f, const Documento_da_segnare &d) { f.ReplaceDouble("TPROV", d.tprov); });
}

Esito_segnatura
Aggiorna_documenti_provvigioni(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro,
                               const QString &descrizione,
                               const std::function<bool(const Tabella &fattura, const Documento_da_segnare &d)> &serve,
                               const std::function<void(Tabella &fattura, const Documento_da_segnare &d)> &scrivi)
{
    Esito_segnatura esito;
    // One flag per input document in input order; a document that is skipped or fails keeps false.
    esito.scritto.assign(documenti.size(), false);
    std::map<int, std::vector<const Documento_da_segnare *>> per_anno;
    for (const Documento_da_segnare &d : documenti) {
        // A document with no record or with a year index outside 1 to 5 is passed over without a
        // message.
        if (d.record == 0 || d.annofat < 1 || d.annofat > 5)
            continue;
        // These pointers refer to the caller's vector, which must stay unchanged until the end,
        // because the result flags are found from them.
        per_anno[d.annofat].push_back(&d);
    }
    const Aree_ditta aree = Leggi_aree_ditta();
    for (const auto &[annofat, docs] : per_anno) {
        // The init capture is needed because docs is a structured binding, which C++17 lambdas
        // can't capture directly.
        auto fallite = [&esito, &docs = docs] {
            for (const Documento_da_segnare *d : docs)
                esito.non_aggiornati << nonAggiornata(*d);
        };
        Tabella fatture(QStringLiteral("FATTURE"));
        // With anno_lavoro 2024, annofat 1 is 2024 and annofat 3 is 2022.
        const int anno = anno_lavoro - annofat + 1;
        bool aperta = false;
        if (annofat == 1) {
            aperta = Apri_tabella(fatture, false, QStringLiteral("FATTURE"));
        } else {
            const QString cartella = Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), aree.Cartella(anno));
            aperta = !cartella.isEmpty() &&
                     Apri_file_tabella(fatture, false, QStringLiteral("FATTURE.DBF"), QString(), cartella, true);
        }
        if (!aperta) {
            fallite();
            continue;
        }
        // Each record locked alone: one busy invoice never stops the rest.
        std::vector<const Documento_da_segnare *> presi;
        // The lock objects of accepted records live here until the year's posting has ended; that
        // of a rejected record is destroyed at its continue.
        std::vector<std::unique_ptr<Blocchi_documento>> blocchi;
        for (const Documento_da_segnare *d : docs) {
            auto b = std::make_unique<Blocchi_documento>();
            b->Record(fatture, d->record);
            fatture.Refresh();
            if (d->record > fatture.RecCount() || !b->Prendi()) {
                esito.non_aggiornati << nonAggiornata(*d);
                continue;
            }
            fatture.Go(d->record);
            // A record number alone may now point to a different invoice, so number and date are
            // compared once the lock is held.
            if (fatture.IsDeleted() || fatture.GetLong("NUMERO") != d->numero || fatture.GetDate("DATA") != d->data) {
                esito.non_aggiornati << nonAggiornata(*d);
                continue;
            }
            if (!serve(fatture, *d))
                continue;
            presi.push_back(d);
            blocchi.push_back(std::move(b));
        }
        // No posting is opened when no record needs the write.
        if (presi.empty())
            continue;
        Registrazione reg;
        if (!reg.Inizia(descrizione, Sessione_corrente().Area_1)) {
            for (const Documento_da_segnare *d : presi)
                esito.non_aggiornati << nonAggiornata(*d);
            continue;
        }
        try {
            for (const Documento_da_segnare *d : presi) {
                fatture.Go(d->record);
                // The posting has to see the record before scrivi changes it, or Annulla would
                // lack the old contents.
                reg.Prima_di_modificare(fatture);
                scrivi(fatture, *d);
                fatture.Commit();
                Rileggi_dopo_commit(fatture);
            }
        } catch (const TableError &) {
            // One table error undoes the whole year's batch, so all the accepted documents are
            // named, including those written before the error.
            reg.Annulla(false);
            for (const Documento_da_segnare *d : presi)
                esito.non_aggiornati << nonAggiornata(*d);
            continue;
        }
        if (!reg.Termina()) {
            for (const Documento_da_segnare *d : presi)
                esito.non_aggiornati << nonAggiornata(*d);
            continue;
        }
        esito.scritti += int(presi.size());
        // The distance from the start of the vector is the document's index: a pointer to the
        // third element gives 2.
        for (const Documento_da_segnare *d : presi)
            esito.scritto[size_t(d - documenti.data())] = true;
    }
    return esito;
}

} // namespace vorn
