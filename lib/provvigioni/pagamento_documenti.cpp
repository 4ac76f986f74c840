#include "lib/provvigioni/pagamento_documenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/blocchi_documento.h"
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
    Esito_segnatura esito;
    std::map<int, std::vector<const Documento_da_segnare *>> per_anno;
    for (const Documento_da_segnare &d : documenti) {
        if (d.record == 0 || d.annofat < 1 || d.annofat > 5)
            continue;
        per_anno[d.annofat].push_back(&d);
    }
    const Aree_ditta aree = Leggi_aree_ditta();
    for (const auto &[annofat, docs] : per_anno) {
        auto fallite = [&esito, &docs = docs] {
            for (const Documento_da_segnare *d : docs)
                esito.non_aggiornati << nonAggiornata(*d);
        };
        Tabella fatture(QStringLiteral("FATTURE"));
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
            if (fatture.IsDeleted() || fatture.GetLong("NUMERO") != d->numero || fatture.GetDate("DATA") != d->data) {
                esito.non_aggiornati << nonAggiornata(*d);
                continue;
            }
            presi.push_back(d);
            blocchi.push_back(std::move(b));
        }
        if (presi.empty())
            continue;
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Pagamento provvigioni"), Sessione_corrente().Area_1)) {
            for (const Documento_da_segnare *d : presi)
                esito.non_aggiornati << nonAggiornata(*d);
            continue;
        }
        try {
            for (const Documento_da_segnare *d : presi) {
                fatture.Go(d->record);
                reg.Prima_di_modificare(fatture);
                fatture.ReplaceDate("DCONTRA", pagamento);
                fatture.Commit();
                Rileggi_dopo_commit(fatture);
            }
        } catch (const TableError &) {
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
    }
    return esito;
}

} // namespace vorn
