/*
 * Prints a coupon's receipt or work sheet, or opens the designer on one of their templates. The
 * entry points share one path: a Report on the stack is prepared for the model, a
 * Pipeline_tagliando positions the coupon's tables and attaches them, and then the report is
 * printed or designed. The pipelines are declared after the report, so they are destroyed first
 * and detach while the report still exists.
 */
#include "lib/officina/stampa_tagliando.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/officina/tagliando.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <memory>
#include <vector>

namespace vorn {

namespace {

// The coupon's pipelines attached to rep while it lives.
struct Pipeline_tagliando
{
    report::Report &rep;
    std::vector<std::unique_ptr<report::Pipeline>> tutte;

    Pipeline_tagliando(report::Report &r, Tagliando &t, bool righe) : rep(r)
    {
        Tabella &tagliand = t.Tabella_di(QStringLiteral("TAGLIAND"));
        Tabella &clienti = t.Tabella_di(QStringLiteral("CLIENTI"));
        tagliand.Refresh();
        const uint32_t record = t.Record_testata();
        // Refresh comes before the move, so the report reads the header as stored now. Record 0
        // means no stored header, and the table is then not moved.
        if (record > 0)
            tagliand.Go(record);
        clienti.Refresh();
        if (t.cliente.record > 0)
            clienti.Go(t.cliente.record);
        tutte.push_back(report::tablePipeline(QStringLiteral("PP_TAGLIAND"), tagliand, true));
        // Without a record the pipeline is attached but disabled, so the name PP_TAGLIAND is
        // present in the report either way. The customer's pipeline follows the same rule.
        tutte.back()->enabled = record > 0;
        tutte.push_back(report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true));
        tutte.back()->enabled = t.cliente.record > 0;
        if (righe) {
            Tabella &b = t.Buffer();
            b.SetOrder(0);
            tutte.push_back(report::tablePipeline(QStringLiteral("PP_STAMPA"), b, false));
        }
        for (const auto &pp : tutte)
            rep.attach(pp.get());
    }
    // The body runs before the member vector is destroyed, so the report lets go of each pipeline
    // before its memory is freed.
    ~Pipeline_tagliando()
    {
        for (const auto &pp : tutte)
            rep.detach(pp.get());
    }
    Pipeline_tagliando(const Pipeline_tagliando &) = delete;
    Pipeline_tagliando &operator=(const Pipeline_tagliando &) = delete;
};

void etichetteOperatore(report::Report &rep, const Stampa_tagliando &s)
{
    for (const char *n : {"LBS_OPERATORE", "LBS_OPERATORE1"})
        Imposta_etichetta(rep, QString::fromLatin1(n), s.operatore);
    for (const char *n : {"LBS_GIORNI", "LBS_GIORNI1"})
        Imposta_etichetta(rep, QString::fromLatin1(n), s.giorni);
}

bool stampa(report::Report &rep, const Stampa_tagliando &s, const QString &domanda)
{
    // Checked before the question, so the user is not asked to confirm a print that has no
    // template.
    if (rep.templateFileName.trimmed().isEmpty())
        return false;
    if (!s.nuovo && Chiedi_conferma(domanda, QStringLiteral(" Stampa "), 292) != Si)
        return false;
    QString errore;
    return rep.print(&errore);
}

} // namespace

bool Stampa_ricevuta_tagliando(Tagliando &t, const Stampa_tagliando &s)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, QStringLiteral("TAGLIANDO"), false))
        return false;
    Pipeline_tagliando pipeline(rep, t, false);
    etichetteOperatore(rep, s);
    return stampa(rep, s, QStringLiteral("Si vuole ristampare il Tagliando ?"));
}

bool Stampa_foglio_lavoro(Tagliando &t, const Stampa_tagliando &s)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, QStringLiteral("TAGLIAFOG"), false))
        return false;
    Pipeline_tagliando pipeline(rep, t, true);
    const Totali_tagliando &k = t.totali_tagliando;
    // The totals are read as t holds them and are not recomputed here. They are the ones last
    // closed by Controlli or Calcola_riepilogo.
    Etichette_totali_documento(rep, {.riepilogo = k.riepilogo,
                                     .tmer = k.tmer,
                                     .tsco = k.tsco,
                                     .tspe = k.tspe,
                                     .tnet = k.tnet,
                                     .timp = k.timp,
                                     .tiva = k.tiva,
                                     .tgen = k.tgen,
                                     .teco = k.teco,
                                     .eco = k.eco,
                                     .con_eco = true});
    etichetteOperatore(rep, s);
    return stampa(rep, s, QStringLiteral("Si vuole ristampare il Foglio di Lavoro ?"));
}

void Disegna_modello_tagliando(Tagliando &t, const QString &modello)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, modello, false))
        return;
    // The line buffer is attached just for the work sheet. The comparison is exact, so the model
    // name has to be passed in capitals.
    Pipeline_tagliando pipeline(rep, t, modello == u"TAGLIAFOG");
    if (!rep.templateFileName.trimmed().isEmpty())
        rep.showDesigner();
}

} // namespace vorn
