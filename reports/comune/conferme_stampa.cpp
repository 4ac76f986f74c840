/*
 * Gives confirmation prints their shared parts: a form with date and number ranges, the opening of
 * archives and work rows, label texts, and the pipelines that feed a report. Pipeline_conferma
 * positions the header-side tables once, then a traversal on the rows moves the article, vehicle
 * and group tables line by line. It keeps pointers to the report and tables, so those must outlive
 * it, and it must itself live until printing ends.
 */
#include "reports/comune/conferme_stampa.h"

#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

#include <algorithm>

namespace vorn {

Form_conferma::Form_conferma(QWidget *owner, const Impostazioni &impostazioni) : Form_selezione(owner, impostazioni)
{
    m_sel = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &titolo, std::initializer_list<QWidget *> c) { Riga(titolo, c); });
    // These members are shortcuts to controls created by m_sel, not a second set.
    ME_DATAINI = m_sel->ME_DATAINI;
    Primo_campo_da(ME_DATAINI);
    ME_DATAFIN = m_sel->ME_DATAFIN;
    AE_NUMEROINI = m_sel->AE_NUMEROINI;
    AE_NUMEROFIN = m_sel->AE_NUMEROFIN;
}

Form_conferma::~Form_conferma() = default;

void Form_conferma::Azzera_intervalli(Tabella &testate)
{
    m_sel->Azzera(testate);
    m_sel->Date_da_testate(testate, 3);
    // Set last, after two calls that work on the same table, so the form is left on order 1.
    testate.SetOrder(1);
}

bool Apri_tabelle_conferma(const std::vector<Tabella *> &tabelle, Tabella &catalogo, Tabella &righe,
                           const QString &nome, const Campo_tracciato *campi, size_t quanti)
{
    // The chain stops at the first failure: the work table is created only once the archives are
    // open, and opened only if created.
    return Apri_archivi(false, tabelle, {}, catalogo, true) &&
           Crea_tabella_lavoro(righe, Tracciato_lavoro(Sessione_corrente().Area_comune_2, nome + QStringLiteral(".DBF"),
                                                       campi, quanti)) &&
           Apri_tabella(righe, true);
}

QString Testo_iva_sconto_merce(Tabella &tab_mag, Tabella &tab_iva, const char *campo)
{
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString merce = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("SCO_MERCE").toUpper();
    tab_iva.Refresh();
    tab_iva.SetOrder(1);
    // The key is padded to four characters, so "22" is sought as "22" plus two spaces. A blank
    // code or a failed search gives an empty text.
    return !merce.isEmpty() && tab_iva.Seek(merce.leftJustified(4, u' ')) ? tab_iva.GetTrimString(campo) : QString();
}

void Etichette_conferma(report::Report &rep, double sconto_merce, const QString &importo, const QString &iva_merce,
                        const QString &commessa)
{
    // sconto_merce only decides whether the label shows; the printed figure is importo, already
    // formatted by the caller.
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"),
                      sconto_merce != 0
                          ? QStringLiteral("Sconto Incondizionato Merce : € ") + importo + QLatin1Char(' ') + iva_merce
                          : QString());
    const Sessione &s = Sessione_corrente();
    Imposta_elemento_report(rep, QStringLiteral("LBS_AREAIMG"), s.Area_immagini + QStringLiteral("\\"), Elemento_label);
    Imposta_elemento_report(rep, QStringLiteral("LBS_UTENTE"), s.Codice_utente + QStringLiteral(" - ") + s.Nome_utente,
                            Elemento_label);
    Imposta_elemento_report(rep, QStringLiteral("LBS_DESCCOM"), commessa, Elemento_label);
}

Pipeline_conferma::Pipeline_conferma(report::Report &rep, const Fonti_conferma &f) : m_rep(rep)
{
    auto aggiungi = [this](const QString &nome, Table &t, bool record) {
        // The vector holds smart pointers, so the raw pointer returned stays valid when later
        // additions make it grow.
        m_tutte.push_back(report::tablePipeline(nome, t, record));
        return m_tutte.back().get();
    };
    aggiungi(f.pipeline_testata, *f.testata, true);
    f.righe->SetOrder(0);
    righe = aggiungi(QStringLiteral("PP_STAMPA"), *f.righe, false);
    f.conti->Refresh();
    if (f.record_conto > 0 && f.record_conto <= f.conti->RecCount())
        f.conti->Go(f.record_conto);
    aggiungi(f.pipeline_conto, *f.conti, true)->enabled = f.record_conto > 0;
    f.condpag->Refresh();
    // The payment code is used as a record number: with 12 records, 12 is accepted while 0 and 13
    // disable the pipeline. The sign is tested before the unsigned cast.
    const bool termini = f.pagamento > 0 && uint32_t(f.pagamento) <= f.condpag->RecCount();
    if (termini)
        f.condpag->Go(uint32_t(f.pagamento));
    aggiungi(QStringLiteral("PP_CONDPAG"), *f.condpag, true)->enabled = termini;
    f.ditta->GoTop();
    aggiungi(QStringLiteral("PP_DITTA"), *f.ditta, true);
    report::Pipeline *pp_articoli = aggiungi(QStringLiteral("PP_ARTICOLI"), *f.articoli, true);
    report::Pipeline *pp_mezzi = aggiungi(QStringLiteral("PP_MEZZI"), *f.mezzi, true);
    report::Pipeline *pp_gruppi = f.gruppi ? aggiungi(QStringLiteral("PP_GRUPPI"), *f.gruppi, true) : nullptr;
    // Each line puts its article, vehicle and group current; the special
    // lines print without one.
    righe->traversal = [f, pp_articoli, pp_mezzi, pp_gruppi](report::Pipeline &) {
        Tabella &b = *f.righe;
        const QString articolo = b.GetTrimString("ARTICOLO").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const bool codificata = !f.senza_archivio || !f.senza_archivio(articolo);
        // A negative RECART becomes 0 and fails the test below, instead of wrapping to a huge
        // record number.
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        // RECART points into articles or vehicles depending on TIPO: 5 with "A" moves the articles
        // to record 5 and disables the vehicles.
        pp_articoli->enabled = codificata && tipo == u"A" && rec > 0 && rec <= f.articoli->RecCount();
        if (pp_articoli->enabled)
            f.articoli->Go(rec);
        pp_mezzi->enabled = codificata && tipo == u"M" && rec > 0 && rec <= f.mezzi->RecCount();
        if (pp_mezzi->enabled)
            f.mezzi->Go(rec);
        if (pp_gruppi) {
            const uint32_t gru = uint32_t(std::max(0, b.GetInteger("RECGRU")));
            // The group does not depend on TIPO.
            pp_gruppi->enabled = codificata && gru > 0 && gru <= f.gruppi->RecCount();
            if (pp_gruppi->enabled)
                f.gruppi->Go(gru);
        }
    };
    for (const auto &pp : m_tutte)
        m_rep.attach(pp.get());
}

Pipeline_conferma::~Pipeline_conferma()
{
    // Runs before m_tutte is destroyed, so the report keeps no pointer to a deleted pipeline.
    for (const auto &pp : m_tutte)
        m_rep.detach(pp.get());
}

} // namespace vorn
