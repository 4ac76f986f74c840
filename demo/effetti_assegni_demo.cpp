/*
 * Enters eight cheques, collects part of them and then presents bank receipts in one file. The
 * cheques go through the window in two batches, customers before suppliers, and are read back from
 * ASSEGNI for collection, so entry has to come first. The receipts go through a work table: the
 * selection fills it, the loop ticks its records, and the generation object prepares and writes
 * from it. Each failure passes through one lambda, which adds the prompts raised so far to its
 * text.
 */
#include "demo/effetti_assegni_demo.h"
#include "demo/giorni_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/assegni/assegni.h"
#include "lib/effetti/effetti.h"
#include "lib/effetti/riba.h"
#include "masterdata/clienti_fornitori/u_gescliass.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QDir>

namespace vorn::demo {

namespace {

// The first n live accounts of a party table, in record order.
std::vector<std::pair<int, int>> contiDemo(const QString &nome, int n)
{
    // A table that does not open gives an empty list and a short table a short one; the caller
    // checks the sizes.
    std::vector<std::pair<int, int>> r;
    Tabella t(nome);
    if (!Apri_tabella(t, false))
        return r;
    for (t.GoTop(); !t.Eof() && int(r.size()) < n; t.Skip(1))
        if (!t.IsDeleted() && t.GetInteger("MMCC") > 0 && t.GetInteger("SSSS") > 0)
            r.emplace_back(t.GetInteger("MMCC"), t.GetInteger("SSSS"));
    t.Close();
    return r;
}

Valori assegnoDemo(const std::pair<int, int> &conto, const QString &numero, const QDate &data, const QString &importo)
{
    // Values are given as text: the date as day.month.year and the amount with a decimal comma,
    // such as "1280,50".
    return {{"AE_MMCC", QString::number(conto.first)},
            {">AE_MMCC", {}},
            {"AE_SSSS", QString::number(conto.second)},
            {">AE_SSSS", {}},
            {"AE_IMPORTO", importo},
            {"ME_SCADENZA", data.toString(QStringLiteral("dd.MM.yyyy"))},
            {"ED_NUMERO", numero},
            {">ED_NUMERO", {}}};
}

} // namespace

bool Riempi_effetti_assegni_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &cartella, int anno, QString *error)
{
    ui::ScriptedServices servizi;
    Imposta_aree_demo(areas, company, cartella);
    // Returns false itself, so that a caller can report and leave in one statement.
    auto fallito = [&](const QString &testo) {
        if (error)
            *error = testo + QStringLiteral(": ") + servizi.prompts.texts().join(QStringLiteral(" | "));
        return false;
    };

    // Cheques: six from customers, two given to suppliers.
    const auto clienti = contiDemo(QStringLiteral("CLIENTI"), 6);
    const auto fornitori = contiDemo(QStringLiteral("FORNITOR"), 2);
    if (clienti.size() < 6 || fornitori.size() < 2)
        return fallito(QStringLiteral("Assegni: clienti o fornitori mancanti"));
    static const char *const kImporti[] = {"450", "1280,50", "215,30", "980", "3150", "612,75"};
    std::vector<Valori> righe;
    // The index drives both number and date: i = 0 gives 4000123 on 10 January, i = 5 gives
    // 4000208 on 10 November. A seventh customer would ask for month 13 and for an amount the
    // table does not have.
    for (size_t i = 0; i < clienti.size(); ++i)
        righe.push_back(assegnoDemo(clienti[i], QStringLiteral("%1").arg(4000123 + int(i) * 17),
                                    QDate(anno, int(i) * 2 + 1, 10), QString::fromLatin1(kImporti[i])));
    QString e;
    // The section is set before the window is used, and again before the suppliers' batch.
    TFM_GESCLIASS::Sezione_iniziale(QLatin1Char('C'));
    if (!Inserisci(FM_GESCLIASS, righe, servizi, &e))
        return fallito(e);
    // Emptied so that the customers' cheques are not entered a second time.
    righe.clear();
    righe.push_back(assegnoDemo(fornitori[0], QStringLiteral("AB7001"), QDate(anno, 2, 28), QStringLiteral("2400")));
    righe.push_back(assegnoDemo(fornitori[1], QStringLiteral("AB7002"), QDate(anno, 4, 30), QStringLiteral("865,20")));
    TFM_GESCLIASS::Sezione_iniziale(QLatin1Char('F'));
    if (!Inserisci(FM_GESCLIASS, righe, servizi, &e))
        return fallito(e);

    // The cheques of the first half-year due by today collected (paid), on
    // their own date.
    for (const char *sezione : {"C", "F"}) {
        Tabella assegni(QStringLiteral("ASSEGNI")),
            conti(QString::fromLatin1(*sezione == 'C' ? "CLIENTI" : "FORNITOR"));
        if (!Apri_tabella(assegni, false) || !Apri_tabella(conti, false))
            return fallito(QStringLiteral("Assegni"));
        std::vector<Incasso_assegno> incassi;
        // Of the cheques entered above, the customers' of January, March and May and the
        // suppliers' of February and April pass the month test, once their date has come.
        for (const Assegno &a :
             Lista_assegni(assegni, conti, {.sezione = QString::fromLatin1(sezione), .incassati = 1}))
            if (a.scadenza.isValid() && a.scadenza.month() <= 6 && a.scadenza <= Oggi())
                incassi.push_back({a, a.scadenza});
        QStringList rifiutati;
        // The count returned must equal the count asked for. With nothing to collect, 0 equals 0
        // and the run goes on.
        if (Registra_incassi_assegni(assegni, incassi, rifiutati) != int(incassi.size()))
            return fallito(QStringLiteral("Incasso assegni"));
    }

    // One presentation: the bank receipts due in the first quarter, to the
    // company's first account, the file in the common area.
    Archivi_effetti a;
    Tabella lavoro, riba;
    if (!a.Apri() || !Apri_lavoro_effetti(lavoro) || !Apri_riba(riba))
        return fallito(QStringLiteral("Effetti"));
    // A negative result is a failure; zero is not, and ends in the early return after the loop.
    const int n =
        Seleziona_effetti(a, lavoro, {.da_scadenza = QDate(anno, 1, 1), .a_scadenza = QDate(anno, 3, 31)}, nullptr);
    if (n < 0)
        return fallito(QStringLiteral("Selezione effetti"));
    int spuntati = 0;
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        // Records with a bank error are written as not ticked rather than skipped, so that each
        // record has a definite value.
        const bool ok = lavoro.GetInteger("ERRBAN") == 0;
        lavoro.ReplaceLogical("SELEZIONA", ok);
        lavoro.Commit();
        spuntati += ok ? 1 : 0;
    }
    // The year's first days may have no bill yet.
    if (spuntati == 0)
        return true;
    // The account is the first record in order 0; if its data are incomplete the run stops before
    // anything is prepared.
    a.banche.Refresh();
    a.banche.SetOrder(0);
    a.banche.GoTop();
    const Conto_banca conto = Leggi_conto_banca(a.banche, a.banche.RecNo());
    if (!conto.Completo())
        return fallito(QStringLiteral("Effetti: conto della banca incompleto"));
    Generazione_effetti g(a, lavoro, riba);
    const Dati_riba dati =
        Dati_file_riba(a.ditta, conto, QStringLiteral("A1B2C"),
                       Giorno_lavoro_demo(QDate(anno, 1, 5)).toString(QStringLiteral("dd.MM.yyyy")), false);
    if (!g.Prepara(dati, nullptr))
        return fallito(QStringLiteral("Preparazione effetti"));
    // The file name comes from the account, and the file is written only after Prepara has
    // succeeded.
    const QString file = QDir(QString::fromStdString(areas.common2.string())).filePath(Nome_file_riba(conto.conto));
    if (!g.Scrivi(file, true, nullptr))
        return fallito(QStringLiteral("Generazione effetti"));
    return true;
}

} // namespace vorn::demo
