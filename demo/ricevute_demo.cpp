/*
 * Writes a fixed plan of fiscal receipts into each year it is given. Riempi_ricevute_demo hands
 * the years to Riempi_anni_demo, which calls back into annoRicevute. That first has
 * preparaRicevute find or create the records a receipt depends on, then takes one Ricevuta_fiscale
 * through new, causal, customer, payment, lines and save for each planned entry. Failures travel
 * back as a false result with a text in the caller's string.
 */
#include "demo/ricevute_demo.h"
#include "demo/documenti_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/orologio.h"
#include "lib/vendite/ricevuta_fiscale.h"

#include <QDate>

namespace vorn::demo {

namespace {

// The receipt causal (counter 5, series "R", stock out, handed over to
// accounting) and the cash payment of the receipts, made once per year;
// the code of the causal, 0 when the year cannot take one.
int preparaRicevute(QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), tpa(QStringLiteral("TAB_TPA")), piacon(QStringLiteral("PIACON"));
    if (!Apri_archivi(false, {&cau, &tpa, &piacon}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle delle ricevute non apribili");
        return 0;
    }
    int causale = 0;
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"I")
            causale = int(cau.RecNo());
    if (causale == 0) {
        cau.AppendBlank();
        Scrivi_codice_record(cau);
        cau.ReplaceString("DESC", QStringLiteral("RICEVUTA FISCALE"));
        cau.ReplaceString("TIPO", QStringLiteral("I"));
        cau.ReplaceString("GIACENZA", QStringLiteral("-"));
        cau.ReplaceString("SCA_QTA", QStringLiteral("+"));
        cau.ReplaceString("SCA_VALORE", QStringLiteral("+"));
        cau.ReplaceDouble("CONTA_DC", 5);
        cau.ReplaceString("SEZIONALE", QStringLiteral("R"));
        cau.ReplaceString("AGG_TF", QStringLiteral("S"));
        cau.ReplaceString("MODULO", QStringLiteral("RICEVUTA"));
        cau.Commit();
        causale = int(cau.RecNo());
    }
    bool contanti = false;
    for (tpa.SetOrder(0), tpa.GoTop(); !tpa.Eof() && !contanti; tpa.Skip(1))
        contanti = !tpa.IsDeleted() && tpa.GetTrimString("CODICE").toUpper() == u"CO";
    if (!contanti) {
        tpa.AppendBlank();
        tpa.ReplaceString("CODICE", QStringLiteral("CO"));
        tpa.ReplaceString("DESC", QStringLiteral("CONTANTI"));
        tpa.ReplaceString("TIPO", QStringLiteral("+"));
        tpa.ReplaceString("GESTOK", QStringLiteral("IV"));
        tpa.ReplaceDouble("MMCC", 20);
        tpa.ReplaceDouble("SSSS", 1);
        tpa.Commit();
    }
    piacon.SetOrder(1);
    // The key is the two account numbers right-aligned in four characters each, 20 and then 1. It
    // must name the same account as the MMCC and SSSS given to a new CO payment above.
    if (!piacon.Seek(QStringLiteral("  20   1"))) {
        piacon.AppendBlank();
        piacon.ReplaceDouble("PC_MMCC", 20);
        piacon.ReplaceDouble("PC_SSSS", 1);
        piacon.ReplaceString("PC_DESCRIZ", QStringLiteral("CASSA CONTANTI"));
        piacon.Commit();
    }
    for (Tabella *t : {&cau, &tpa, &piacon})
        t->Unlock(0);
    return causale;
}

// One planned receipt. Positions in righe count from 0 in the article list, and cliente false
// means a sale without a customer code.
struct Ricevuta_demo
{
    int mese, giorno;
    bool cliente;
    std::vector<std::pair<int, double>> righe; // article position, quantity
};

bool annoRicevute(int anno, QString *errore)
{
    const int causale = preparaRicevute(errore);
    if (causale == 0)
        return errore->isEmpty();
    Ricevuta_fiscale r;
    if (!r.Apri()) {
        *errore = QStringLiteral("ricevute fiscali non apribili");
        return false;
    }
    // At most three customers, in the sequence of order 1. Records lacking either account number,
    // with SPLITPAY 1 or with NOTE2 starting with ** are passed over.
    std::vector<std::pair<int, int>> clienti;
    Tabella &cli = r.Tabella_di(QStringLiteral("CLIENTI"));
    cli.SetOrder(1);
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 3; cli.Skip(1))
        if (cli.GetInteger("MMCC") > 0 && cli.GetInteger("SSSS") > 0 && cli.GetInteger("SPLITPAY") != 1 &&
            !cli.GetString("NOTE2").startsWith(u"**"))
            clienti.emplace_back(cli.GetInteger("MMCC"), cli.GetInteger("SSSS"));
    const std::vector<QString> articoli =
        Articoli_documenti_demo(r.Tabella_di(QStringLiteral("ARTICOLI")), r.Tabella_di(QStringLiteral("TAB_IVA")), 6);
    // The plan uses positions 0 to 2, so it needs at least three articles; a year with fewer
    // succeeds without receipts.
    if (articoli.size() < 3)
        return true;
    const Ricevuta_demo ricevute[] = {
        {1, 14, false, {{0, 2}, {1, 1}}}, {2, 9, true, {{2, 4}}},           {3, 21, false, {{1, 3}, {0, 1}}},
        {4, 18, true, {{0, 1}, {2, 2}}},  {6, 5, false, {{2, 1}}},          {9, 12, true, {{1, 2}, {2, 1}, {0, 1}}},
        {10, 3, false, {{0, 5}}},         {11, 27, true, {{2, 2}, {1, 1}}},
    };
    const QDate oggi = vorn::Oggi();
    uint32_t da_annullare = 0;
    int k = 0;
    for (const Ricevuta_demo &d : ricevute) {
        const QDate data(anno, d.mese, d.giorno);
        // The plan is in date order, so the first future date can end the loop. Run on 30 April of
        // the same year, it saves the receipts of January to April and stops at 5 June.
        if (data > oggi)
            break;
        r.Nuovo();
        r.testata.data = data;
        r.testata.sigla = QStringLiteral("DEM");
        if (!r.Applica_causale(causale)) {
            // A year without counters keeps no receipts.
            return true;
        }
        // k grows only for receipts with a customer, so three customers take turns: 9 February
        // gets the first, 18 April the second, 12 September the third and 27 November the first
        // again. The pair 0, 0 stands for no customer.
        const std::pair<int, int> c =
            d.cliente && !clienti.empty() ? clienti[size_t(k++) % clienti.size()] : std::pair<int, int>{0, 0};
        if (!r.Applica_cliente(c.first, c.second) || !r.Applica_pagamento(QStringLiteral("CO"))) {
            *errore = QStringLiteral("cliente o pagamento delle ricevute non utilizzabile");
            return false;
        }
        for (const auto &[i, qta] : d.righe) {
            Nuova_riga_ricevuta l;
            l.articolo = articoli[size_t(i) % articoli.size()];
            l.qta = qta;
            if (!r.Aggiungi_riga(l)) {
                *errore = QStringLiteral("articolo %1 non utilizzabile nelle ricevute").arg(l.articolo);
                return false;
            }
        }
        if (!r.Salva()) {
            *errore = QStringLiteral("ricevuta del %1 non registrata").arg(data.toString(u"dd.MM.yyyy"));
            return false;
        }
        // Noted before the next receipt goes through the same object. If the loop ends before 21
        // March the number stays 0 and nothing is cancelled.
        if (d.mese == 3)
            da_annullare = r.record_salvato;
    }
    // A receipt of March written by mistake: cancelled.
    if (da_annullare > 0 && (!r.Carica_record(da_annullare) || !r.Elimina(true))) {
        *errore = QStringLiteral("ricevuta da annullare non annullata");
        return false;
    }
    r.Chiudi();
    return true;
}

} // namespace

bool Riempi_ricevute_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                          QString *error)
{
    return Riempi_anni_demo(areas, company, cartelle, anni, error,
                            [](const std::filesystem::path &, int anno, QString *e) { return annoRicevute(anno, e); });
}

} // namespace vorn::demo
