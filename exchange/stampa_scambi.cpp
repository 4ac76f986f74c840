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

bool Stampa_lavoro_scambi(Tabella &t, const Layout_stampa &l, const QString &modello, const QString &intestazione,
                          const QString &documento, const std::vector<std::pair<QString, QString>> &etichette)
{
    report::Report rep;
    const QString file = File_modello_stampa(modello, false);
    QString errore;
    if (file.isEmpty() || !rep.loadFromFile(file, &errore))
        rep.loadFromXml(Layout_stampa_xml(l), &errore);
    for (report::Element *e : rep.elements(QStringLiteral("LBS_INTESTAZIONE"), report::ElementKind::Label))
        e->text = intestazione;
    for (const auto &[nome, testo] : etichette)
        for (report::Element *e : rep.elements(nome, report::ElementKind::Label))
            e->text = testo;
    Tabella ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    std::unique_ptr<report::Pipeline> azienda;
    if (Apri_archivi(false, {&ditta}, {}, catalogo, false)) {
        ditta.GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        rep.attach(azienda.get());
    }
    Margini_postazione(rep);
    t.GoTop();
    auto righe = report::tablePipeline(l.pipeline, t);
    rep.attach(righe.get());
    rep.documentName = documento;
    const bool ok = rep.print(&errore);
    rep.detach(righe.get());
    if (azienda)
        rep.detach(azienda.get());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + errore);
    return ok;
}

} // namespace vorn
