/*
 * Fills each year with transport documents, every one saved through Documento_trasporto. The two
 * public functions hand a callback to Riempi_anni_demo, which points the session at a year's
 * folder before running it. For the documents, annoDdt first finds or creates causals and payment
 * terms through its own table handles, collects customers and articles, and closes those tables.
 * It then opens one Documento_trasporto and reuses it for the whole year, calling Nuovo,
 * Applica_causale, the header fields, the lines and Salva in that order. Quantities, days and
 * customers come from one Caso_demo per year, so adding or moving a call to tra changes the draws
 * that follow it.
 */
#include "demo/ddt_demo.h"
#include "demo/demo_testi.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"
#include "demo/prelievo_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>

namespace vorn::demo {

namespace {

// A transport-document causal taking stock out of deposit 1, printed on
// the DDT model, numbered on counter contatore, with its own texts.
int nuovaCausale(Tabella &cau, int contatore, std::initializer_list<std::pair<const char *, const char *>> testi)
{
    // The new record is written without an Rlock, unlike the edits of existing records elsewhere
    // in this unit, and is released by the Unlock after Commit.
    cau.AppendBlank();
    Scrivi_codice_record(cau);
    cau.ReplaceString("TIPO", QStringLiteral("B"));
    cau.ReplaceString("GIACENZA", QStringLiteral("-"));
    cau.ReplaceString("DATA_SCA", QStringLiteral("S"));
    cau.ReplaceString("MODULO", QStringLiteral("DDT"));
    // Runs after the fixed fields, so a pair naming one of them would replace its value.
    for (const auto &[campo, testo] : testi)
        cau.ReplaceString(campo, QString::fromLatin1(testo));
    cau.ReplaceDouble("CONTA_BL", contatore);
    cau.ReplaceDouble("DEPOSITO", 1);
    cau.Commit();
    cau.Unlock(0);
    // The record number is how callers refer to a causal: it goes to cau.Go and to
    // Applica_causale.
    return int(cau.RecNo());
}

// The first articles stay in deposit at the customers: the sale causal
// loads the deposit.
void depositiClienti(Tabella &cau, Tabella &art, Tabella &mag, int causale, const std::vector<QString> &articoli)
{
    // Only the first record of TAB_MAG is looked at. Each edit in this function first tests the
    // stored value, so a second run finds nothing left to write.
    mag.GoTop();
    if (!mag.Eof() && mag.GetTrimString("CLIDEP").isEmpty() && mag.Rlock(mag.RecNo())) {
        mag.ReplaceString("CLIDEP", QStringLiteral("S"));
        mag.Commit();
        mag.Unlock(0);
    }
    cau.Go(uint32_t(causale));
    // A sign already stored is kept, whatever it is; only an empty field becomes "+". The caller
    // must pass a causal that exists, since cau is moved to that record without a check.
    if (cau.GetTrimString("AGG_PRE3").isEmpty() && cau.Rlock(uint32_t(causale))) {
        cau.ReplaceString("AGG_PRE3", QStringLiteral("+"));
        cau.Commit();
        cau.Unlock(0);
    }
    art.SetOrder(1);
    // With fewer than three articles the loop ends at the list's size. ATTMAGCLI is read from the
    // record art stands on, so the search has to come first in the condition.
    for (size_t i = 0; i < std::min<size_t>(3, articoli.size()); ++i)
        if (Trova_articolo(articoli[i], art) > 0 && art.GetInteger("ATTMAGCLI") != 1 && art.Rlock(art.RecNo())) {
            art.ReplaceDouble("ATTMAGCLI", 1);
            art.Commit();
            art.Unlock(0);
        }
}

// The carrier of the month (one of VETTORI in turn) as the form fills it
// from its code: name and address, the pick-up on the document's day, "Vettore"
// as the means of delivery. False when the year has no carrier.
bool vettoreDdt(Documento_trasporto &d, int mese, const QDate &giorno)
{
    // This is the document's own handle on the carriers, so the scan moves the document's cursor;
    // the Go after the scan puts it on the chosen carrier.
    Tabella &v = d.Tabella_di(QStringLiteral("VETTORI"));
    v.Refresh();
    std::vector<uint32_t> vettori;
    // Goes by record number because that number is stored as the carrier's code in codvet. Deleted
    // and unnamed records leave gaps, so the usable numbers are gathered before one is chosen.
    for (uint32_t r = 1; r <= v.RecCount(); ++r) {
        v.Go(r);
        if (!v.IsDeleted() && !v.GetTrimString("NOMINATIVO").isEmpty())
            vettori.push_back(r);
    }
    if (vettori.empty())
        return false;
    // With three usable carriers, month 1 takes index 1, month 2 index 2 and month 3 index 0. No
    // random draw is used, so the number of carriers does not disturb the sequence.
    v.Go(vettori[size_t(mese) % vettori.size()]);
    Testata_ddt &t = d.testata;
    t.codvet = int(v.RecNo());
    t.vettore = v.GetTrimString("NOMINATIVO");
    t.vet_indir = v.GetTrimString("INDIRIZZO");
    t.vet_local = v.GetTrimString("LOCALITA");
    t.vet_provi = v.GetTrimString("PROVINCIA");
    t.vet_cap = v.GetTrimString("CAP");
    t.consegna = QStringLiteral("Vettore");
    t.dataritiro = giorno;
    t.oraritiro = QStringLiteral("9:30");
    return true;
}

// The tables are reached through the session, which must already point at the year; cartella
// serves only the error texts. Causals and payment terms are looked up before being created, so a
// repeated run reuses them, whereas the documents are added again on each run.
bool annoDdt(const std::filesystem::path &cartella, int anno, Caso_demo &caso, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        pag(QStringLiteral("CONDPAG")), iva(QStringLiteral("TAB_IVA")), mag(QStringLiteral("TAB_MAG")),
        fornitor(QStringLiteral("FORNITOR"));
    if (!Apri_archivi(false, {&cau, &art, &cli, &pag, &iva, &mag, &fornitor}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle dei documenti di trasporto non apribili in ") + q(cartella);
        return false;
    }
    // The print model the DDT causals name: the shop's own preview of DDT.rtm.
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDT.ini")));
    // An existing DDT.ini is left as it is, so settings changed there survive another run.
    if (!modello.exists() && modello.open(QIODevice::WriteOnly))
        modello.write("[Modello]\r\nModulo=DDT.rtm\r\nDevice=1\r\nDialogo=1\r\n");
    // The sale causal of transport documents, on counter 1.
    int causale = 0;
    // There is no early stop, so the last matching causal wins. Prepara_depositi_clienti_demo
    // searches the same way, and both must pick the same record for the deposit sign to land on
    // the causal the documents use.
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
        if (cau.GetTrimString("TIPO").toUpper() == u"B" && cau.GetTrimString("CLI_FOR").toUpper() == u"C")
            causale = int(cau.RecNo());
    if (causale == 0) {
        causale = nuovaCausale(cau, 1,
                               {{"DESC", "DOCUMENTO DI TRASPORTO A CLIENTE"},
                                {"CLI_FOR", "C"},
                                {"SCA_QTA", "+"},
                                {"SCA_VALORE", "+"},
                                {"SCA_QTAPER", "+"},
                                {"BOLLA_DAFT", "E"},
                                {"TRASPORTO", "VENDITA"}});
    } else {
        // A causal made before without a print model: its documents print on DDT.
        cau.Go(uint32_t(causale));
        if (cau.GetTrimString("MODULO").isEmpty() && cau.Rlock(uint32_t(causale))) {
            cau.ReplaceString("MODULO", QStringLiteral("DDT"));
            cau.Commit();
            cau.Unlock(0);
        }
    }
    // The returns to suppliers, on counter 2 and never invoiced.
    int reso = 0;
    // Stops at the first match, unlike the sale search. The conditions fit what nuovaCausale
    // writes for returns (type B, "F", "-", a print model), so a causal made by one run is found
    // by the next.
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && reso == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"B" &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"F" && cau.GetTrimString("GIACENZA") == u"-" &&
            !cau.GetTrimString("MODULO").isEmpty())
            reso = int(cau.RecNo());
    if (reso == 0)
        reso = nuovaCausale(
            cau, 2, {{"DESC", "DDT RESO A FORNITORE"}, {"CLI_FOR", "F"}, {"BOLLA_DAFT", "N"}, {"TRASPORTO", "RESO"}});
    std::vector<std::pair<int, int>> fornitori;
    fornitor.SetOrder(1);
    for (fornitor.GoTop(); !fornitor.Eof() && fornitori.size() < 5; fornitor.Skip(1))
        if (!fornitor.IsDeleted() && fornitor.GetInteger("MMCC") > 0 && fornitor.GetInteger("SSSS") > 0)
            fornitori.emplace_back(fornitor.GetInteger("MMCC"), fornitor.GetInteger("SSSS"));
    int pagamento = 0;
    for (pag.SetOrder(0), pag.GoTop(); !pag.Eof() && pagamento == 0; pag.Skip(1))
        if (!pag.IsDeleted())
            pagamento = int(pag.RecNo());
    // Reached only when every payment term is deleted or the table is empty.
    if (pagamento == 0) {
        pag.AppendBlank();
        pag.ReplaceString("PAGAMENTO", QStringLiteral("RIMESSA DIRETTA 30 GG"));
        pag.ReplaceDouble("TIPO1", 2);
        pag.ReplaceDouble("INTERVA1", 30);
        pag.Commit();
        pag.Unlock(0);
        pagamento = int(pag.RecNo());
    }
    // The customers an agent follows pay by bank receipts in instalments,
    // when the terms are there: their commissions accrue on collection.
    int pagamento_agenti = pagamento;
    // The loop goes on while the two terms are equal. If the default term itself qualifies, a
    // later qualifying one is still preferred; if there is none, agents' customers keep the
    // default.
    for (pag.GoTop(); !pag.Eof() && pagamento_agenti == pagamento; pag.Skip(1))
        if (!pag.IsDeleted() && pag.GetInteger("TIPO1") == 3 && pag.GetInteger("INTERVA2") > 0)
            pagamento_agenti = int(pag.RecNo());
    const std::vector<Cliente_demo> clienti = Clienti_documenti_demo(cli, 20);
    const std::vector<QString> articoli = Articoli_documenti_demo(art, iva, 40);
    depositiClienti(cau, art, mag, causale, articoli);
    // The customer and article lists are copies, so they stay valid after the tables close; from
    // here on the work goes through the tables of d.
    for (Tabella *t : {&cau, &art, &cli, &pag, &iva, &mag, &fornitor})
        t->Close();
    // Too little data is no error: the year gets no documents, but the causals, terms and deposit
    // settings written above remain.
    if (clienti.empty() || articoli.size() < 4)
        return true;

    Documento_trasporto d;
    if (!d.Apri()) {
        *errore = QStringLiteral("documenti di trasporto non apribili in ") + q(cartella);
        return false;
    }
    const QDate oggi = vorn::Oggi();
    // These are the document's own order tables, so searching for an order and picking its lines
    // move the same cursors.
    Tabelle_ordine ordini{d.Tabella_di(QStringLiteral("ORDCLI")), d.Tabella_di(QStringLiteral("ORDMOVC")), true};
    for (int mese = 1; mese <= 12; ++mese) {
        for (int k = 0; k < 3; ++k) {
            // The three documents fall on days 3-5, 12-14 and 21-23, valid in every month. Days
            // grow with k, so once one lies in the future the later ones do too, and break loses
            // nothing.
            const QDate previsto(anno, mese, 3 + k * 9 + caso.tra(0, 2));
            // In today's month the first one goes out on the days gone.
            if (previsto > oggi && (k > 0 || !Mese_corrente_demo(anno, mese)))
                break;
            const QDate giorno = Giorno_lavoro_demo(previsto);
            // The first of the month delivers the order taken at its start.
            const uint32_t ordine = k == 0 ? Ordine_aperto_demo(ordini.testate, clienti, QDate(anno, mese, 1),
                                                                std::min(giorno, QDate(anno, mese, 4)))
                                           : 0;
            // With an order, the customer is read from the record testate stands on, so nothing
            // may move that table after Ordine_aperto_demo. The order's customer has to be in
            // clienti, because the result of the search is dereferenced directly. Without an
            // order, a customer is drawn at random.
            const Cliente_demo &c = ordine > 0 ? *Trova_cliente_demo(clienti, ordini.testate.GetInteger("MMCC"),
                                                                     ordini.testate.GetInteger("SSSS"))
                                               : clienti[size_t(caso.tra(0, int(clienti.size()) - 1))];
            d.Nuovo();
            // Comes before the header fields, so the values assigned below have the last word over
            // anything the causal sets.
            if (!d.Applica_causale(causale, false)) {
                *errore = QStringLiteral("causale dei documenti di trasporto non utilizzabile");
                return false;
            }
            Testata_ddt &t = d.testata;
            t.data = giorno;
            t.mmcc = c.mmcc;
            t.ssss = c.ssss;
            t.eseiva = c.esenzione;
            // The customer's agent, as the form takes him with the customer.
            t.codage = c.agente;
            t.provage = c.agente > 0 ? c.provvigione : 0;
            t.pagamento = c.agente > 0 ? pagamento_agenti : pagamento;
            t.depuscita = 1;
            t.causale_trasporto = QStringLiteral("VENDITA");
            t.aspetto = QStringLiteral("Cartone");
            t.porto = QStringLiteral("Franco");
            t.colli = caso.tra(1, 6);
            t.sconto1 = k == 2 ? 5 : 0;
            // The first of each month travels by carrier.
            if (k == 0 && !vettoreDdt(d, mese, giorno)) {
                *errore = QStringLiteral("vettori dei documenti di trasporto assenti");
                return false;
            }
            if (ordine > 0) {
                const Stato_prelievo s = Stato_prelievo_demo(giorno);
                // Every third month one piece stays to deliver.
                QString presi;
                // A result of 0 means nothing was picked and ends the year with an error. The last
                // argument is true in months 1, 4, 7 and 10, the ones that leave a piece to
                // deliver.
                if (Preleva_ordine_demo(*Prelievo_ddt(d, s), ordini, QStringLiteral("_ORDBOL"), ordine, s, presi,
                                        mese % 3 == 1) == 0) {
                    *errore = QStringLiteral("ordine non prelevato nel documento di trasporto del %1")
                                  .arg(giorno.toString(u"dd.MM.yyyy"));
                    return false;
                }
                // presi is filled by the pick, so it can be handed over only after it, and before
                // Salva.
                d.ordini_bloccati = presi;
            } else if (!Righe_a_caso<Nuova_riga_ddt>(d, caso, articoli, caso.tra(2, 5), 1, 6, errore))
                return false;
            if (!d.Salva()) {
                *errore =
                    QStringLiteral("documento di trasporto del %1 non registrato").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
        }
        // Every other month a few pieces go back to a supplier.
        const QDate giorno = Giorno_lavoro_demo(QDate(anno, mese, 20));
        // The break above ends only the month's sales, so this test is still reached and checks
        // the 20th against today by itself.
        if (mese % 2 != 0 || fornitori.empty() || QDate(anno, mese, 20) > oggi)
            continue;
        // Even months give 1 to 6 for mese / 2; with five suppliers the indexes are 1, 2, 3, 4, 0,
        // 1.
        const auto [mmcc, ssss] = fornitori[size_t(mese / 2) % fornitori.size()];
        d.Nuovo();
        if (!d.Applica_causale(reso, false)) {
            *errore = QStringLiteral("causale dei resi a fornitore non utilizzabile");
            return false;
        }
        d.testata.data = giorno;
        d.testata.mmcc = mmcc;
        d.testata.ssss = ssss;
        d.testata.depuscita = 1;
        d.testata.causale_trasporto = QStringLiteral("RESO");
        d.testata.aspetto = QStringLiteral("Cartone");
        d.testata.porto = QStringLiteral("Assegnato");
        d.testata.colli = 1;
        if (!Righe_a_caso<Nuova_riga_ddt>(d, caso, articoli, caso.tra(1, 2), 1, 2, errore))
            return false;
        if (!d.Salva()) {
            *errore = QStringLiteral("reso a fornitore del %1 non registrato").arg(giorno.toString(u"dd.MM.yyyy"));
            return false;
        }
    }
    return true;
}

} // namespace

// Touches only existing causals: a year whose tables do not open, or without a sale causal, is
// passed over as a success. In the latter case annoDdt creates the causal later and calls
// depositiClienti itself.
bool Prepara_depositi_clienti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                   const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                                   QString *error)
{
    return Riempi_anni_demo(areas, company, cartelle, anni, error, [](const std::filesystem::path &, int, QString *) {
        Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")),
            iva(QStringLiteral("TAB_IVA")), mag(QStringLiteral("TAB_MAG"));
        if (!Apri_archivi(false, {&cau, &art, &iva, &mag}, {}, catalogo, true))
            return true; // a year without them keeps no deposits at the customers
        int causale = 0;
        for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
            if (cau.GetTrimString("TIPO").toUpper() == u"B" && cau.GetTrimString("CLI_FOR").toUpper() == u"C")
                causale = int(cau.RecNo());
        // Without a match causale stays 0, which is no record to go to.
        if (causale > 0)
            depositiClienti(cau, art, mag, causale, Articoli_documenti_demo(art, iva, 40));
        return true;
    });
}

// Folders and years are paired by position, and the run stops at the shorter list or at the first
// year that fails. A message that is not an admitted warning also counts as an error, even when
// annoDdt returned true.
bool Riempi_ddt_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni, QString *error)
{
    return Riempi_anni_demo(areas, company, cartelle, anni, error,
                            [&](const std::filesystem::path &cartella, int anno, QString *errore) {
                                Caso_demo caso;
                                // Each year starts a sequence of its own: 2025 gives 20250401 +
                                // 2025 = 20252426. A year's draws therefore do not depend on which
                                // other years are filled in the same call.
                                caso.s += uint64_t(anno);
                                return annoDdt(cartella, anno, caso, errore);
                            });
}

} // namespace vorn::demo
