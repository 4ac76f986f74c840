/*
 * Turns a document's line buffer into totals per product group and into a picking list, printed or
 * opened in the report designer. The group totals walk the buffer by record number. For the list,
 * the public function loads the model, narrows the buffer with an index or a query, and hands it
 * to a local helper that binds the three tables to the report; afterwards it undoes the narrowing
 * whether or not the print went through. Print and designer use the same pipeline names, so a
 * layout drawn in one finds its data in the other.
 */
#include "lib/documenti/riepilogo_righe.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>

namespace vorn {

// A group is appended when its first line is met and later lines only add to it, so record order
// decides the order of the result. An empty buffer gives an empty vector.
std::vector<Riga_gruppo> Riepilogo_gruppi_righe(Tabella &b, Tabella &gruppi, const char *campo_qta)
{
    std::vector<Riga_gruppo> righe;
    // The table reads straight through to the file: a refresh stands for
    // closing and reopening it.
    gruppi.Refresh();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // the status shows meanwhile
        // The record is selected after the events have run, so a handler that moves the buffer
        // cannot make the fields below come from another line.
        b.Go(i);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || (tipo != u"A" && tipo != u"M"))
            continue;
        const QString gruppo = b.GetTrimString("GRUPPO").toUpper();
        QString descrizione, trovato;
        // This default stands unless the lookup succeeds, so empty and unknown codes end in one
        // "***" row instead of dropping out of the sums.
        Riga_gruppo g{QStringLiteral("***"), QStringLiteral(" *** INESISTENTE ***")};
        if (!gruppo.isEmpty() && Cerca_gruppo(gruppo, descrizione, trovato, false, &gruppi, 1) > 0) {
            g.codice = trovato.trimmed().isEmpty() ? gruppo : trovato.trimmed();
            g.descrizione = descrizione;
        }
        // Matching is on the code the lookup settled on, not on the line's own text, so lines that
        // resolve to one group share a row.
        auto it = std::find_if(righe.begin(), righe.end(), [&](const Riga_gruppo &r) { return r.codice == g.codice; });
        if (it == righe.end())
            it = righe.insert(righe.end(), g);
        it->qta += b.GetDouble(campo_qta);
        // Rounding at each step keeps binary residue from building up: 0.10 + 0.20 is held as 0.30
        // before the next line is added. The quantity is summed unrounded.
        it->importo = Arrotonda(2, it->importo + b.GetDouble("IMPORTO"));
    }
    return righe;
}

void Disegna_lista_prelievo(Tabella &b, Tabella &articoli, Tabella &ditta, const QString &modello)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, modello, false) || rep.templateFileName.isEmpty())
        return;
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), b);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
        rep.attach(p);
    rep.showDesigner();
    // The pipelines are declared after rep and so destroyed before it; detaching them first keeps
    // rep from holding pointers to freed objects.
    for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
        rep.detach(p);
}

namespace {

// The sorted buffer on its first line: the list printed, or the message
// when no line qualifies.
bool Stampa_righe_prelievo(report::Report &rep, Tabella &b, Tabella &articoli, Tabella &ditta,
                           const Documento_lista_prelievo &d, const Lista_prelievo &l, bool ordinata)
{
    b.GoTop();
    // The callback runs before the test for an empty list, so it must not count on a current line.
    if (l.ordinata)
        l.ordinata();
    bool stampata = false;
    if (b.Eof()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
    } else {
        ditta.Refresh();
        ditta.GoTop();
        auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), b);
        auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
        auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        // The article table follows the buffer through this hook. A line whose RECART is 0 or
        // negative switches the article pipeline off, because the table would otherwise still
        // stand on an earlier line's article.
        pp_stampa->traversal = [&](report::Pipeline &) {
            const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
            pp_articoli->enabled = rec > 0;
            if (rec > 0)
                articoli.Go(rec);
        };
        for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
            rep.attach(p);
        // The guard also detaches when the print throws, and it runs ahead of the pipelines'
        // destruction because it is declared after them.
        const auto stacca = qScopeGuard([&] {
            for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
                rep.detach(p);
        });
        QString indirizzo = l.indirizzo;
        // Consignee and address must both be filled. "Deposito", "Via Po 1" and "Torino" append "
        // - Destinatario : Deposito - Via Po 1 - Torino - "; an empty third part still adds its
        // dash.
        if (!l.desti_cons.trimmed().isEmpty() && !l.indir_cons.trimmed().isEmpty()) {
            indirizzo += QStringLiteral(" - Destinatario : ");
            for (const QString &parte : {l.desti_cons, l.indir_cons, l.caplo_cons})
                indirizzo += parte.trimmed() + QStringLiteral(" - ");
        }
        Imposta_etichetta(rep, QStringLiteral("LBS_P_INTETIPO"), l.cliente);
        Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"),
                          Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
        Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), l.descrizione_commessa);
        Imposta_etichetta(rep, QStringLiteral("LBS_P_INDIRIZZO"), indirizzo);
        Imposta_etichetta(rep, QStringLiteral("LBS_P_LISTA"),
                          QStringLiteral("LISTA PRELIEVO - ") + d.documento + QStringLiteral(" del ") +
                              Data_testo(d.data));
        Imposta_etichetta(rep, QStringLiteral("LBS_P_ORDINAMENTO"),
                          !ordinata ? QString()
                                    : QStringLiteral("in ordine di ") + (l.per_codice
                                                                             ? QStringLiteral("Codice Articolo")
                                                                             : QStringLiteral("Ubicazione Articolo")));
        rep.layout().tag = d.tag;
        QString errore;
        stampata = rep.print(&errore);
    }
    return stampata;
}

} // namespace

bool Stampa_lista_prelievo(Tabella &b, Tabella &articoli, Tabella &ditta, const Documento_lista_prelievo &d,
                           const Lista_prelievo &l)
{
    report::Report rep;
    // The model is checked before the buffer is touched, so this early return has nothing to
    // restore.
    if (!Prepara_stampa_documento(rep, d.modello, false))
        return false;
    const bool ordinata = !d.indice.isEmpty();
    const QString indice = ordinata ? QDir(Sessione_corrente().Area_comune_2).filePath(d.indice) : QString();
    bool stampata = false;
    // A failure while sorting or printing is not reported: the buffer goes
    // back to record order without index either way.
    try {
        b.CloseIndexes();
        if (ordinata)
            b.Index(indice.toStdString(),
                    l.per_codice ? QStringLiteral("ARTICOLO") : QStringLiteral("UBICAZIONE+ARTICOLO"), d.condizione);
        // When the query returns false nothing is printed and the result stays false.
        if (ordinata || b.Query(d.condizione))
            stampata = Stampa_righe_prelievo(rep, b, articoli, ditta, d, l, ordinata);
    } catch (const std::exception &e) {
        qWarning("Lista prelievo non stampata: %s", e.what());
    }
    // Restoring has its own try, so it is attempted after a failed print too, and a failure here
    // does not change the result of the print.
    try {
        if (ordinata) {
            // The index is closed before its file is removed, since an open file may refuse
            // deletion.
            b.CloseIndexes();
            QFile::remove(indice);
        } else {
            b.Query(QString());
        }
        b.SetOrder(0);
        b.GoTop();
    } catch (const std::exception &e) {
        qWarning("Lista prelievo: righe non ripristinate: %s", e.what());
    }
    return stampata;
}

} // namespace vorn
