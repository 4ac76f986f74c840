/*
 * Fills a report from a template file or a built-in layout, attaches the company, the rows and the
 * further sources, then prints it or opens the designer. Labels are set after loading, since
 * loading brings the elements they are looked up among. The pipelines are attached for this one
 * call and detached before it returns.
 */
#include "exchange/stampa_scambi.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <memory>

namespace vorn {

bool Stampa_lavoro_scambi(const Stampa_scambi &s)
{
    report::Report rep;
    const QString file = File_modello_stampa(s.modello, false);
    if (s.disegno && file.isEmpty())
        return false;
    QString errore;
    // A template that exists but fails to load also falls back to the built-in layout;
    // templateFileName is set just for a loaded file.
    if (file.isEmpty() || !rep.loadFromFile(file, &errore))
        rep.loadFromXml(s.proprio.isEmpty() ? Layout_stampa_xml(s.layout) : s.proprio, &errore);
    else
        rep.templateFileName = file;
    for (report::Element *e : rep.elements(QStringLiteral("LBS_INTESTAZIONE"), report::ElementKind::Label))
        e->text = s.intestazione;
    for (const auto &[nome, testo] : s.etichette)
        for (report::Element *e : rep.elements(nome, report::ElementKind::Label))
            e->text = testo;
    Tabella propria(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    std::unique_ptr<report::Pipeline> azienda;
    Tabella *ditta = s.ditta;
    if (!ditta && Apri_archivi(false, {&propria}, {}, catalogo, false))
        ditta = &propria;
    if (ditta) {
        ditta->GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), *ditta, true);
        rep.attach(azienda.get());
    }
    Margini_postazione(rep);
    s.righe.GoTop();
    auto righe = report::tablePipeline(s.layout.pipeline, s.righe);
    if (s.per_riga)
        righe->traversal = [&s](report::Pipeline &) { s.per_riga(); };
    rep.attach(righe.get());
    for (report::Pipeline *p : s.altre)
        rep.attach(p);
    rep.documentName = s.documento;
    bool ok = true;
    if (s.disegno) {
        rep.parentWidget = s.finestra;
        rep.showDesigner(true);
    } else {
        ok = rep.print(&errore);
    }
    for (report::Pipeline *p : s.altre)
        rep.detach(p);
    // righe and azienda are declared after rep and so destroyed before it; detaching first keeps
    // rep from pointing at them.
    rep.detach(righe.get());
    if (azienda)
        rep.detach(azienda.get());
    // ok stays true after the designer, so a load error left in errore is not shown then.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + errore);
    return ok;
}

} // namespace vorn
