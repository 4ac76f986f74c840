/*
 * Fills a working year with customer orders in two stages. The first completes the set-up, that is
 * the order causal's print model and two ini files, and collects the customers and articles an
 * order can use. The second walks the months and saves up to three orders in each through
 * Ordine_cliente, with days and lines drawn from a generator of fixed seed, so the same starting
 * data gives the same orders. Riempi_ordini_demo is the way in: it hands annoOrdini to
 * Riempi_anni_demo together with the test for the extra message a save may raise.
 */
#include "demo/ordini_demo.h"
#include "demo/demo_testi.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"
#include "demo/modelli_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/ordini_cliente.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdint>

namespace vorn::demo {

namespace {

// Every draw moves the state, so one added or removed in the middle changes all the orders after
// it.
struct Caso_ordine
{
    uint64_t s = 20250611;
    int tra(int a, int b)
    {
        // The unsigned product wraps at 64 bits, which is part of the generator. The shift drops
        // the low bits, the least random ones here. Both ends are included: tra(2, 4) takes the
        // remainder by 3 and gives 2, 3 or 4. b must not be below a, since b = a - 1 would divide
        // by zero.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return a + int((s >> 33) % uint64_t(b - a + 1));
    }
};

} // namespace

// Outside the unnamed namespace because the supplier orders call it too, with their own template.
bool Modello_conferma_demo(const QString &nome, const QString &file, const QString &descrizione)
{
    return Modello_stampa_demo(nome, file, descrizione, nullptr);
}

namespace {

bool annoOrdini(const std::filesystem::path &cartella, int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        iva(QStringLiteral("TAB_IVA"));
    if (!Apri_archivi(false, {&cau, &art, &cli, &iva}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle degli ordini non apribili in ") + q(cartella);
        return false;
    }
    int causale = 0;
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"O")
            causale = int(cau.RecNo());
    // The order confirmation prints on the template shipped with the program.
    if (causale > 0 && cau.GetTrimString("MODULO").isEmpty() && cau.Rlock(uint32_t(causale))) {
        cau.Go(uint32_t(causale));
        cau.ReplaceString("MODULO", QStringLiteral("ORDINE_CLIENTE"));
        cau.Commit();
        cau.Unlock(0);
    }
    // The order list's statistics by the three abbreviations.
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    // An existing file is left alone, so changed settings survive. The three abbreviations must
    // stay the same as those in sigle below, or the statistics would miss the orders.
    QFile statistica(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSORDCNUM.ini")));
    if (!Sessione_corrente().Cartella_programma.isEmpty() && !statistica.exists() &&
        statistica.open(QIODevice::WriteOnly))
        statistica.write("[ATTIVA]\r\nSTATISTICA=1\r\nSIGLA1=DEM\r\nSIGLA2=TEL\r\nSIGLA3=WEB\r\n");
    // The test for an empty folder matters: a QDir on an empty path stands for the current
    // directory, and the file would land there.
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("ORDINE_CLIENTE.ini")));
    if (!Sessione_corrente().Area_comune_2.isEmpty() && !modello.exists() && modello.open(QIODevice::WriteOnly))
        modello.write("[Modello]\r\nModulo=ORDINE_CLIENTE.rtm\r\nDevice=1\r\nDialogo=1\r\n");
    // The causal's model as stored (ten characters), with its print model
    // and its MODELLI entry, so that the confirmations list its orders.
    if (causale > 0) {
        cau.Go(uint32_t(causale));
        Modello_conferma_demo(cau.GetTrimString("MODULO").toUpper(), QStringLiteral("ORDINE_CLIENTE.rtm"),
                              QStringLiteral("Conferma d'ordine cliente"));
    }
    // Holds record numbers, which is what Applica_cliente is given. An empty CODISO counts as
    // Italian; other countries and customers with a code in ESE_IVA are passed over.
    std::vector<uint32_t> clienti;
    cli.SetOrder(1);
    // Customers whose orders end in a valid e-invoice.
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 12; cli.Skip(1))
        if (cli.GetInteger("SPLITPAY") != 1 && cli.GetInteger("MMCC") > 0 && cli.GetTrimString("NOTE2") != u"**" &&
            cli.GetTrimString("ARTSOLOCV") != u"1" && cli.GetTrimString("ESE_IVA").isEmpty() &&
            QStringList{QString(), QStringLiteral("IT")}.contains(cli.GetTrimString("CODISO").toUpper()) &&
            Cliente_fattura_valido(cli))
            clienti.push_back(cli.RecNo());
    std::vector<QString> articoli;
    art.SetOrder(1);
    iva.SetOrder(1);
    // An article needs a list price and a VAT code that TAB_IVA knows with a rate above zero, so
    // that each line bears both an amount and tax.
    for (art.GoTop(); !art.Eof() && articoli.size() < 30; art.Skip(1)) {
        const QString codice_iva = art.GetTrimString("ALIQUOTA");
        if (art.GetDouble("PREZZO_1") > 0 && !codice_iva.isEmpty() && iva.Seek(codice_iva) &&
            iva.GetDouble("ALIQUOTA") > 0)
            articoli.push_back(art.GetTrimString("CODICE"));
    }
    for (Tabella *t : {&cau, &art, &cli, &iva})
        t->Close();
    // An order asks for up to four lines, which fewer than four articles could not fill without
    // repeats. Too little data is no error: the year just gets no orders.
    if (causale == 0 || clienti.empty() || articoli.size() < 4)
        return true;

    Ordine_cliente o;
    if (!o.Apri()) {
        *errore = QStringLiteral("ordini clienti non apribili in ") + q(cartella);
        return false;
    }
    Caso_ordine caso;
    const QDate oggi = vorn::Oggi();
    // Each month an order delivered by a transport document a few days
    // later and one invoiced directly; the last two months also leave one
    // open.
    int k = 0;
    for (int mese = 1; mese <= 12; ++mese) {
        // With today in June the test holds from month 5 on, so May and June get the third order;
        // later months are cut off by the date check below.
        const bool aperti = anno == oggi.year() && mese >= oggi.month() - 1;
        for (const int giorno_base : {1, 6, 14}) {
            if (giorno_base == 14 && !aperti)
                continue;
            // The highest day this can give is 15, valid in every month.
            const QDate previsto(anno, mese, giorno_base + caso.tra(0, 1));
            // The base days rise, so once one is past today the rest of the month is too.
            if (previsto > oggi)
                break;
            const QDate giorno = Giorno_lavoro_demo(previsto);
            o.Nuovo();
            // k rises as the customer is chosen, so from here on it counts from 1: the first order
            // takes clienti[0] but the abbreviation of 1 % 3, TEL.
            if (!o.Applica_causale(causale, false) || !o.Applica_cliente(clienti[size_t(k++) % clienti.size()], true)) {
                *errore = QStringLiteral("causale o cliente degli ordini non utilizzabile");
                return false;
            }
            o.testata.data = giorno;
            // Asked only after causal and customer have been applied, so terms already set by then
            // are kept.
            if (o.testata.pagamento == 0)
                o.testata.pagamento = o.Applica_pagamento(1);
            o.testata.datacon = giorno.addDays(giorno_base == 1 ? 3 : 10);
            // The abbreviations of the three-year statistics: shop, phone, web.
            static const char *const sigle[] = {"DEM", "TEL", "WEB"};
            o.testata.sigla = QString::fromLatin1(sigle[k % 3]);
            if (!Righe_a_caso<Nuova_riga_ordine>(o, caso, articoli, caso.tra(2, 4), 2, 12, errore))
                return false;
            // A down payment on every fourth order, as the form's page takes it.
            if (k % 4 == 0) {
                Tabella &a = o.Buffer_acconti();
                a.AppendBlank();
                a.ReplaceString("NOTE", QStringLiteral("Acconto alla conferma"));
                a.ReplaceDate("DATAINC", giorno);
                // The amount depends on the month alone: June gives 50 * (1 + 2) = 150, April 50 *
                // (1 + 0) = 50.
                a.ReplaceDouble("IMPORTO", 50.0 * (1 + giorno.month() % 4)); // no draw: the rest stays as it was
                a.Commit();
                o.Conta_acconto(a, 1);
            }
            if (!o.Salva()) {
                *errore = QStringLiteral("ordine del %1 non registrato").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool Riempi_ordini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &cartella, int anno, QString *error)
{
    // What a save may say besides the admitted warnings: another number
    // than the one announced.
    return Riempi_anni_demo(areas, company, {cartella}, {anno}, error, annoOrdini,
                            [](const QString &t) { return t.startsWith(QStringLiteral("Assegnazione Ordine")); });
}

} // namespace vorn::demo
