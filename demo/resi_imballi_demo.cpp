/*
 * Enters customer returns and packaging movements for a demo year through Reso_cliente and
 * Movimento_imballi, the classes that register them. Both public entry points first run prepara(),
 * which adds the causals, codes and settings the documents refer to and picks customers and
 * articles. One then writes returns and packaging on fixed days of the year; the other draws its
 * returns from the year's own invoice lines. A flag carries success from step to step, the first
 * failure stops the rest, and Chiudi_corsa_demo makes the final result from that flag and the
 * messages gathered on the way.
 */
#include "demo/resi_imballi_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/magazzino/resi_clienti.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::demo {

namespace {

// Appends one record with the given text and number fields, and returns its record number.
// prepara() stores that number in TAB_MAG as the reference to a causal. With empty lists it adds a
// blank record.
uint32_t accoda(Tabella &t, std::initializer_list<std::pair<const char *, QString>> testi,
                std::initializer_list<std::pair<const char *, double>> numeri = {})
{
    t.AppendBlank();
    // A causal also carries a code of its own in the record, which the other tables here don't
    // need. It is written before the caller's fields.
    if (t.Alias().compare(QLatin1String("CAUSAMAG"), Qt::CaseInsensitive) == 0)
        Scrivi_codice_record(t);
    for (const auto &[f, v] : testi)
        t.ReplaceString(f, v);
    for (const auto &[f, v] : numeri)
        t.ReplaceDouble(f, v);
    t.Commit();
    // Read while the table still stands on the new record, before the lock is let go.
    const uint32_t r = t.RecNo();
    t.Unlock(0);
    return r;
}

// The two-part key of a customer, as CLIENTI and the documents store it; both parts are needed to
// name one.
struct Conto
{
    int mmcc, ssss;
};

// The settings, codes and causals returns (con_resi) and packaging need;
// the customers and articles the demo documents use.
bool prepara(std::vector<Conto> &clienti, QStringList &articoli, bool con_resi, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), mag(QStringLiteral("TAB_MAG")), cli(QStringLiteral("CLIENTI")),
        art(QStringLiteral("ARTICOLI")), imb(QStringLiteral("IMBALLI")), dif(QStringLiteral("RESIDIF")),
        cas(QStringLiteral("RESICAU")), vet(QStringLiteral("VETTORI")), pag(QStringLiteral("CONDPAG"));
    // All nine tables are opened even when only the packaging is wanted, so a year lacking one of
    // them fails here, before anything is written.
    if (!Apri_archivi(false, {&cau, &mag, &cli, &art, &imb, &dif, &cas, &vet, &pag}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle dei resi non apribili");
        return false;
    }
    // Without returns the causals, the TAB_MAG settings and the defect codes are left alone; the
    // packaging types, customers and articles below are needed either way.
    if (con_resi) {
        // Goods coming back are a load that raises the stock, the unload sends them out again, and
        // the order stands for the replacement. These records are appended without looking for
        // earlier ones, unlike the packaging types further down. The results are kept as double
        // because ReplaceDouble takes them.
        const double carico = accoda(cau, {{"DESC", QStringLiteral("CARICO MERCE RESA")},
                                           {"TIPO", QStringLiteral("C")},
                                           {"CAR_QTA", QStringLiteral("+")},
                                           {"GIACENZA", QStringLiteral("+")}});
        const double scarico = accoda(cau, {{"DESC", QStringLiteral("SCARICO MERCE RESA")},
                                            {"TIPO", QStringLiteral("S")},
                                            {"SCA_QTA", QStringLiteral("+")},
                                            {"GIACENZA", QStringLiteral("-")}});
        const double ordine =
            accoda(cau, {{"DESC", QStringLiteral("ORDINE SOSTITUZIONE RESO")}, {"TIPO", QStringLiteral("O")}});
        // The settings live in the first record of TAB_MAG. An empty table gets a blank one first,
        // so that there is something to lock and fill.
        mag.GoTop();
        if (mag.Eof())
            accoda(mag, {});
        mag.GoTop();
        mag.Rlock(mag.RecNo());
        // From here on returns find their causals through these three fields: the load in
        // CAUSARIC, the unload in MMCC_RICAM and the replacement order in SSSS_RICAM.
        mag.ReplaceDouble("CAUSARIC", carico);
        mag.ReplaceDouble("MMCC_RICAM", scarico);
        mag.ReplaceDouble("SSSS_RICAM", ordine);
        mag.Commit();
        mag.Unlock(0);
        // The returns are written with payment 1, so the table must hold at least one term.
        pag.GoTop();
        if (pag.Eof())
            accoda(pag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        mag.GoTop();
        // A payment already chosen is kept; only a missing one becomes 1.
        if (mag.GetInteger("CODPAGAME") <= 0) {
            mag.Rlock(mag.RecNo());
            mag.ReplaceDouble("CODPAGAME", 1);
            mag.Commit();
            mag.Unlock(0);
        }
        // Return lines name carrier 1, hence at least one carrier.
        vet.GoTop();
        if (vet.Eof())
            accoda(vet, {{"NOMINATIVO", QStringLiteral("CORRIERE ESPRESSO NORD")}});
        // The lines built later use exactly these codes, ROT and NFUN for the defect, TRA and FAB
        // for the cause; renaming one here means changing it there too.
        accoda(dif, {{"CODICE", QStringLiteral("ROT")}, {"DIFETTO", QStringLiteral("ARRIVATO ROTTO")}});
        accoda(dif, {{"CODICE", QStringLiteral("NFUN")}, {"DIFETTO", QStringLiteral("NON FUNZIONANTE")}});
        accoda(cas, {{"CODICE", QStringLiteral("TRA")}, {"CAUSA", QStringLiteral("DANNO DA TRASPORTO")}});
        accoda(cas, {{"CODICE", QStringLiteral("FAB")}, {"CAUSA", QStringLiteral("DIFETTO DI FABBRICA")}});
    }
    // The packaging types of the code tables; a year without them gets two.
    imb.SetOrder(1);
    // Looked up by code first, so a type the year already has isn't entered twice.
    for (const auto &[codice, nome] : {std::pair{"CAS", "CASSA IN PLASTICA"}, std::pair{"PAL", "PALLET EPAL"}})
        if (!imb.Seek(QString::fromLatin1(codice)))
            accoda(imb, {{"CODICE", QString::fromLatin1(codice)}, {"IMBALLO", QString::fromLatin1(nome)}});
    cli.SetOrder(1);
    // Takes up to four customers in index order and switches packaging management on for each.
    // Fewer are enough, as the callers wrap around the list.
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 4; cli.Skip(1)) {
        clienti.push_back({cli.GetInteger("MMCC"), cli.GetInteger("SSSS")});
        cli.Rlock(cli.RecNo());
        cli.ReplaceDouble("GESIMB", 1);
        cli.Commit();
        cli.Unlock(0);
    }
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof() && articoli.size() < 6; art.Skip(1))
        articoli << art.GetTrimString("CODICE");
    // An empty list can't go on: the callers take an index modulo its size, which would divide by
    // zero.
    if (clienti.empty() || articoli.isEmpty()) {
        *errore = QStringLiteral("nessun cliente o articolo per i resi");
        return false;
    }
    // Packaging management on.
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESIMB.ini")));
    // Written only when missing, so settings already in the program folder, which all the years
    // share, aren't overwritten.
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[ATTIVA]\r\nIMBALLI=1\r\nIMBCLI=0\r\n");
    return true;
}

// The returns (con_resi) and the packaging movements of one year up to
// today. The company's first year opens with the customers' packaging
// counted by hand (primo); a later one opens from the previous year's
// balances, through the year openings. Every balance stays above zero.
bool resiImballiAnno(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::filesystem::path &cartella, int anno, bool primo, bool con_resi, QString *error)
{
    ui::ScriptedServices servizi; // nothing to ask: a message is an error
    bool ok = true;
    Imposta_aree_demo(areas, company, cartella);
    try {
        std::vector<Conto> clienti;
        QStringList articoli;
        ok = prepara(clienti, articoli, con_resi, error);
        const QDate oggi = Oggi();
        const QDate inizio(anno, 1, 1);
        if (ok && con_resi) {
            Reso_cliente r;
            ok = r.Apri(false);
            // Four returns at most, planned 20, 55, 90 and 125 days after 1 January, that is 21
            // January, 25 February, 1 April and 6 May outside leap years.
            for (int i = 0; ok && i < 4; ++i) {
                const QDate previsto = inizio.addDays(20 + 35 * i);
                // The planned days only grow, so the first one in the future ends the loop.
                if (previsto > oggi)
                    break;
                // With two customers the third return goes to the first again.
                const Conto c = clienti[size_t(i) % clienti.size()];
                r.Nuovo();
                r.testata.data = Giorno_lavoro_demo(previsto);
                r.testata.mmcc = c.mmcc;
                r.testata.ssss = c.ssss;
                r.testata.pagamento = 1;
                r.testata.note = QStringLiteral("RECLAMO N. %1").arg(100 + i);
                Nuova_riga_reso l;
                l.articolo = articoli[i % articoli.size()];
                l.qta = 1 + i % 3;
                l.tipodif = i % 2 ? QStringLiteral("NFUN") : QStringLiteral("ROT");
                l.tipocau = i % 2 ? QStringLiteral("FAB") : QStringLiteral("TRA");
                // Invoice numbers 200 to 203 are simply counted up and not looked up in FATTURE;
                // the returns drawn from real invoices are made by Riempi_resi_venduti_demo.
                l.numfat = 200 + i;
                l.datfat = r.testata.data.addDays(-10);
                l.tipodoc = i % 2 ? QStringLiteral("D") : QStringLiteral("F");
                l.codvet = 1;
                // The flags vary so that different courses show up: the first and third returns
                // have load, unload and order, the second load and order, the fourth only the
                // load.
                l.carico = true;
                l.scarico = i % 2 == 0;
                l.ordine = i != 3;
                // A line that is refused keeps the return from being saved.
                ok = r.Aggiungi_riga(l) && r.Salva();
                if (!ok)
                    *error = QStringLiteral("reso del %1 non registrato").arg(r.testata.data.toString(u"dd.MM.yyyy"));
            }
        }
        if (ok) {
            // Kind, customer, crates and pallets: "I" counted at the opening,
            // "E" handed to the customer, "V" sold to him, "U" taken back.
            struct Imballi_demo
            {
                const char *tipo;
                int cliente, casse, pallet;
            };
            // In the first year customer 0 opens with 10 crates and 2 pallets and is handed as
            // many again, so the later sale of 15 and 3 is covered by 20 and 4. Customer 3 opens
            // with 25 crates and gives back 10. Check these sums before changing a number or the
            // order.
            static const Imballi_demo apertura[] = {{"I", 0, 10, 2}, {"I", 1, 15, 0}, {"I", 2, 20, 4}, {"I", 3, 25, 0}};
            static const Imballi_demo anno_imballi[] = {{"E", 0, 10, 2}, {"V", 1, 5, 0},  {"E", 2, 20, 4},
                                                        {"U", 3, 10, 0}, {"V", 0, 15, 3}, {"E", 1, 35, 0}};
            Movimento_imballi m;
            ok = m.Apri();
            // Registers one movement and leaves the outcome in the outer ok, which both loops test
            // before the next call.
            auto movimento = [&](const Imballi_demo &x, const QDate &data) {
                const Conto c = clienti[size_t(x.cliente) % clienti.size()];
                m.Nuovo();
                m.testata.data = data;
                m.testata.tipo = QString::fromLatin1(x.tipo);
                m.testata.mmcc = c.mmcc;
                m.testata.ssss = c.ssss;
                // Crates are in every movement; a pallet line is added only when there are
                // pallets, so no line has quantity zero.
                ok = m.Aggiungi_riga(QStringLiteral("CAS"), x.casse) &&
                     (x.pallet == 0 || m.Aggiungi_riga(QStringLiteral("PAL"), x.pallet)) && m.Salva();
                if (!ok)
                    *error =
                        QStringLiteral("movimento imballi del %1 non registrato").arg(data.toString(u"dd.MM.yyyy"));
            };
            for (const Imballi_demo &x : apertura)
                if (ok && primo)
                    movimento(x, inizio);
            for (size_t i = 0; ok && i < std::size(anno_imballi); ++i) {
                // Every 25 days from 11 January; the sixth falls 135 days after 1 January, in mid
                // May.
                const QDate previsto = inizio.addDays(10 + 25 * int(i));
                if (previsto > oggi)
                    break;
                movimento(anno_imballi[i], Giorno_lavoro_demo(previsto));
            }
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        ok = false;
    }
    // Reached after an exception too, so the messages gathered by the services are handed over in
    // every case.
    return Chiudi_corsa_demo(ok, servizi.prompts.texts(), error);
}

} // namespace

bool Riempi_resi_imballi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                              const std::filesystem::path &cartella, int anno, bool primo, bool con_resi,
                              QString *error)
{
    return resiImballiAnno(areas, company, cartella, anno, primo, con_resi, error);
}

// Makes returns that match real sales: article, customer, invoice number and date come from the
// year's invoices, which must therefore be entered beforehand.
bool Riempi_resi_venduti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                              const std::filesystem::path &anno, QString *error)
{
    ui::ScriptedServices servizi; // nothing to ask: a message is an error
    bool ok = true;
    Imposta_aree_demo(areas, company, anno);
    try {
        std::vector<Conto> clienti;
        QStringList articoli;
        // Called for the records it writes; the customers and articles it collects aren't used
        // here, though finding none still fails.
        ok = prepara(clienti, articoli, true, error);
        // Lines of the year's invoices, one in seven: the article came back
        // from the customer who bought it, ten days later.
        struct Venduto
        {
            QString articolo;
            Conto cliente;
            QDate data;
            double qta;
            int numero;
        };
        // Sales are copied here first, so the invoice tables are out of scope before the first
        // return is registered.
        std::vector<Venduto> venduti;
        if (ok) {
            Tabella catalogo(QStringLiteral("TABM2"));
            Tabella fat(QStringLiteral("FATTURE")), mov(QStringLiteral("FATMOV"));
            ok = Apri_archivi(false, {&fat, &mov}, {}, catalogo, true);
            if (!ok)
                *error = QStringLiteral("fatture dell'anno non apribili");
            fat.SetOrder(1);
            mov.SetOrder(1);
            int n = 0;
            for (mov.GoTop(); ok && !mov.Eof() && venduti.size() < 12; mov.Skip(1)) {
                // The counter moves only for lines that pass the first two tests, so the 1st, 8th,
                // 15th such line is taken. If every lookup succeeds, the twelfth sale is the 78th.
                if (mov.GetTrimString("TIPO") != u"A" || mov.GetDouble("QTA") <= 0 || n++ % 7 != 0)
                    continue;
                // The key joins number, date and causal at fixed widths of 6, 8 and 3. Invoice 42
                // of 5 March 2024 with causal 1 has four spaces before 42, then 20240305, then two
                // spaces and 1. Without the padding the lookup would miss.
                if (!fat.Seek(QString::number(mov.GetInteger("NUMERO")).rightJustified(6) +
                              mov.GetDate("DATA").toString(u"yyyyMMdd") +
                              QString::number(mov.GetInteger("CODCAUSA")).rightJustified(3)))
                    continue;
                // A third of the quantity sold comes back, rounded down but at least one piece: 10
                // sold give 3, 2 sold give 1.
                venduti.push_back({mov.GetTrimString("ARTICOLO"),
                                   {fat.GetInteger("MMCC"), fat.GetInteger("SSSS")},
                                   mov.GetDate("DATA"),
                                   std::max(1.0, std::floor(mov.GetDouble("QTA") / 3)),
                                   mov.GetInteger("NUMERO")});
            }
        }
        if (ok) {
            Reso_cliente r;
            ok = r.Apri(false);
            for (size_t i = 0; ok && i < venduti.size(); ++i) {
                const Venduto &v = venduti[i];
                const QDate fine(v.data.year(), 12, 31);
                r.Nuovo();
                // Kept within the year of the sale, whose folder is the one in use: goods sold on
                // 28 December come back on the 31st, not on 7 January.
                r.testata.data = std::min(fine, v.data.addDays(10));
                r.testata.mmcc = v.cliente.mmcc;
                r.testata.ssss = v.cliente.ssss;
                r.testata.pagamento = 1;
                r.testata.note = QStringLiteral("RECLAMO N. %1").arg(10 + i);
                Nuova_riga_reso l;
                l.articolo = v.articolo;
                l.qta = v.qta;
                // Defect changes by threes and cause by twos, so within six returns every pairing
                // of the two occurs.
                l.tipodif = i % 3 ? QStringLiteral("NFUN") : QStringLiteral("ROT");
                l.tipocau = i % 2 ? QStringLiteral("FAB") : QStringLiteral("TRA");
                l.numfat = v.numero;
                l.datfat = v.data;
                l.tipodoc = QStringLiteral("F");
                l.codvet = 1;
                // Only the load is asked for; the other two flags stay as a new line has them.
                l.carico = true;
                ok = r.Aggiungi_riga(l) && r.Salva();
                if (!ok)
                    *error = QStringLiteral("reso del %1 non registrato").arg(r.testata.data.toString(u"dd.MM.yyyy"));
            }
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        ok = false;
    }
    return Chiudi_corsa_demo(ok, servizi.prompts.texts(), error);
}

} // namespace vorn::demo
