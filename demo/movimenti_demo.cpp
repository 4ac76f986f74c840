/*
 * Fills the demo's years with warehouse movements, entered through the same movement object for
 * stock counts, supplier loads, customer unloads and transfers. Prepara_magazzino_demo writes the
 * settings and causals; Riempi_movimenti_demo then records the year's movements and a requirement
 * calculation; Rifornisci_demo reads the resulting stock and loads what went below zero, so it has
 * to come last. Quantities, partners and articles are drawn from one seeded generator handed along
 * by reference, so the order of the draws is part of the result. Each step closes its own tables
 * before it opens the movements.
 */
#include "demo/movimenti_demo.h"
#include "demo/demo_testi.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/distinta/movimenti_fabbisogno.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace vorn::demo {

namespace {

// Key of a customer or supplier account; the two numbers are used together, as in 4001 and 1 for
// the first invented supplier.
struct Conto
{
    int mmcc, ssss;
};

// Small deterministic generator.
struct Caso
{
    // Fixed start, to which Riempi_movimenti_demo adds the year. The same year and data repeat the
    // same draws, while adding or removing one draw shifts all that follow it.
    uint64_t s = 20250317;
    int tra(int a, int b)
    {
        // The product wraps modulo 2 to the 64th, which is well defined for unsigned numbers. The
        // result uses the high bits, as the low ones of such a generator repeat quickly.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // Both ends are included: tra(1, 12) takes a remainder from 0 to 11 and adds 1. b must not
        // be less than a, since b equal to a - 1 would divide by zero; callers drawing an index
        // need a list that is not empty.
        return a + int((s >> 33) % uint64_t(b - a + 1));
    }
};

// Appends one record with the given text and number fields, then commits and unlocks it, so the
// caller holds no lock afterwards.
void aggiungi(Tabella &t, std::initializer_list<std::pair<const char *, QString>> testi,
              std::initializer_list<std::pair<const char *, double>> numeri = {})
{
    t.AppendBlank();
    for (const auto &[f, v] : testi)
        t.ReplaceString(f, v);
    for (const auto &[f, v] : numeri)
        t.ReplaceDouble(f, v);
    t.Commit();
    t.Unlock(0);
}

// Causal of the kind, partner kind and stock sign, appended when the year has none.
int causale(Tabella &c, const QString &tipo, const QString &cli_for, const QString &desc,
            std::initializer_list<std::pair<const char *, QString>> segni)
{
    // The stock sign is taken from the signs passed in and is part of the match. Without a
    // GIACENZA entry it stays empty and matches only causals with a blank sign, which keeps the
    // transfer apart from the inventory causals, also of kind M but with a plus.
    QString giacenza;
    for (const auto &[f, v] : segni)
        if (qstrcmp(f, "GIACENZA") == 0)
            giacenza = v;
    c.SetOrder(0);
    // The first match in record order wins, and its description and other signs are left as they
    // are; desc and segni are written only to a new causal.
    for (c.GoTop(); !c.Eof(); c.Skip(1))
        if (c.GetTrimString("TIPO").toUpper() == tipo && c.GetTrimString("CLI_FOR").toUpper() == cli_for &&
            c.GetTrimString("GIACENZA") == giacenza)
            return int(c.RecNo());
    c.AppendBlank();
    Scrivi_codice_record(c);
    c.ReplaceString("DESC", desc);
    c.ReplaceString("TIPO", tipo);
    c.ReplaceString("CLI_FOR", cli_for);
    for (const auto &[f, v] : segni)
        c.ReplaceString(f, v);
    c.Commit();
    c.Unlock(0);
    // The record number stands for the causal from here on: it is what Applica_causale and the
    // warehouse defaults receive.
    return int(c.RecNo());
}

// A requirement calculation of the first kit in the middle of the year,
// with its unload of the components and load of the kit, through the
// calculation's own routines; its causals become the warehouse defaults.
bool fabbisognoDemo(int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), artcom(QStringLiteral("ARTCOM")), artdbase(QStringLiteral("ARTDBASE")),
        cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&artcom, &artdbase, &cau, &art, &mag}, {}, catalogo, true))
        return true; // a year without bills of materials
    artcom.SetOrder(1);
    artcom.GoTop();
    if (artcom.Eof())
        return true;
    // The production causals by their description, appended when missing.
    auto produzione = [&cau](const QString &desc, const QString &tipo,
                             std::initializer_list<std::pair<const char *, QString>> segni) {
        // Matched by description alone, because the general search by kind and partner would not
        // tell these causals from others. A causal found this way keeps its own kind and signs.
        cau.SetOrder(0);
        for (cau.GoTop(); !cau.Eof(); cau.Skip(1))
            if (cau.GetTrimString("DESC").toUpper() == desc)
                return int(cau.RecNo());
        cau.AppendBlank();
        Scrivi_codice_record(cau);
        cau.ReplaceString("DESC", desc);
        cau.ReplaceString("TIPO", tipo);
        for (const auto &[f, v] : segni)
            cau.ReplaceString(f, v);
        cau.Commit();
        cau.Unlock(0);
        return int(cau.RecNo());
    };
    const int scarico = produzione(
        QStringLiteral("SCARICO PRODUZIONE"), QStringLiteral("S"),
        {{"SCA_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("-")}, {"SCA_VALORE", QStringLiteral("+")}});
    const int carico = produzione(
        QStringLiteral("CARICO PRODUZIONE"), QStringLiteral("C"),
        {{"CAR_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("+")}, {"CAR_VALORE", QStringLiteral("+")}});
    // The defaults go into the first TAB_MAG record, locked for the change; impostazioniAnno
    // appends that record when the table is empty.
    mag.GoTop();
    mag.Rlock(mag.RecNo());
    mag.ReplaceDouble("CAUSASCAR", scarico);
    mag.ReplaceDouble("CAUSACARP", carico);
    mag.Commit();
    mag.Unlock(0);
    // Four pieces of the first product in ARTCOM's order. The cursor is still on that record,
    // since the steps in between move only the causals and the warehouse table.
    Sviluppo_distinta s = Sviluppa_distinta({.articoli = art,
                                             .artcom = artcom,
                                             .artdbase = artdbase,
                                             .prodotto = artcom.GetTrimString("CODICEPRO"),
                                             .quantita = 4});
    if (s.esito != Esito_sviluppo::Ok) {
        *errore = QStringLiteral("calcolo fabbisogni: ") + Messaggio_sviluppo_fabbisogno(s);
        return false;
    }
    // Done before the movements are generated, because they are built from this same calculation.
    Ricalcola_costi_fabbisogno(s);
    Esito_movimenti_fabbisogno esito;
    if (!Genera_movimenti_fabbisogno({.sviluppo = s,
                                      .data = Giorno_lavoro_demo(QDate(anno, 6, 15)),
                                      .causale_scarico = scarico,
                                      .causale_carico = carico,
                                      .deposito_scarico = 1,
                                      .deposito_carico = 1},
                                     esito)) {
        *errore = QStringLiteral("movimenti del calcolo fabbisogni non registrati ") + esito.errore;
        return false;
    }
    return true;
}

// The warehouse settings of a year (deposits kept, their names, the 22 %
// VAT) and the causals the movements take, appended when the year has none.
struct Causali_movimenti
{
    int carico = 0, scarico = 0, trasferimento = 0, inventario = 0, inventario_mezzi = 0;
};

// Finds or appends the five causals and returns their record numbers. A causal appended by one
// call satisfies the search of the next, so the settings, the movements and the supplies of a year
// share the same ones.
Causali_movimenti causaliMovimenti(Tabella &cau)
{
    Causali_movimenti c;
    c.carico = causale(cau, QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("CARICO DA FORNITORE"),
                       {{"CAR_QTA", QStringLiteral("+")},
                        {"GIACENZA", QStringLiteral("+")},
                        {"CAR_VALORE", QStringLiteral("+")},
                        {"CAR_QTA_CO", QStringLiteral("+")},
                        {"COSTO_MED", QStringLiteral("S")},
                        {"COSTO_ULT", QStringLiteral("S")},
                        {"DATA_CAR", QStringLiteral("S")},
                        {"AGG_TF", QStringLiteral("S")}});
    c.scarico = causale(cau, QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("SCARICO A CLIENTE"),
                        {{"SCA_QTA", QStringLiteral("+")},
                         {"GIACENZA", QStringLiteral("-")},
                         {"SCA_VALORE", QStringLiteral("+")},
                         {"SCA_QTAPER", QStringLiteral("+")},
                         {"DATA_SCA", QStringLiteral("S")}});
    c.trasferimento = causale(cau, QStringLiteral("M"), QString(), QStringLiteral("TRASFERIMENTO TRA DEPOSITI"), {});
    c.inventario = Causale_inventario_demo(cau, false);
    c.inventario_mezzi = Causale_inventario_demo(cau, true);
    return c;
}

// Needs the year's areas already set, as the tables are opened by name. Existing rows are kept:
// only DEPOSITI is overwritten, while deposit names and the VAT code are added just when missing.
bool impostazioniAnno(const std::filesystem::path &cartella, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), mag(QStringLiteral("TAB_MAG")), dep(QStringLiteral("TAB_DEP")),
        iva(QStringLiteral("TAB_IVA"));
    if (!Apri_archivi(false, {&cau, &mag, &dep, &iva}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle di magazzino non apribili in ") + q(cartella);
        return false;
    }
    mag.GoTop();
    if (mag.Eof())
        aggiungi(mag, {{"DEPOSITI", QStringLiteral("S")}});
    else {
        mag.Rlock(mag.RecNo());
        mag.ReplaceString("DEPOSITI", QStringLiteral("S"));
        mag.Commit();
        mag.Unlock(0);
    }
    dep.GoTop();
    if (dep.Eof())
        aggiungi(dep, {{"DESC1", QStringLiteral("MAGAZZINO CENTRALE")}, {"DESC2", QStringLiteral("NEGOZIO")}});
    iva.SetOrder(1);
    if (!iva.Seek(QStringLiteral("22")))
        aggiungi(iva, {{"CODICE", QStringLiteral("22")}, {"DESCRIZION", QStringLiteral("IVA 22%")}},
                 {{"ALIQUOTA", 22}});
    // Called for its effect of appending the missing causals; the numbers are looked up again when
    // movements are recorded.
    causaliMovimenti(cau);
    return true;
}

// The frames counted into stock when the company's first year opened: most
// of the frames known, each in its deposit, at its own cost.
struct Telaio_inventario
{
    QString modello, telaio;
    // Record number of the frame in MEZZITEL, later written to the movement line as RECTEL.
    uint32_t record;
    double costo;
    int deposito;
};

std::vector<Telaio_inventario> telaiInventario(Caso &caso)
{
    Tabella catalogo(QStringLiteral("TABM2")), tel(QStringLiteral("MEZZITEL"));
    std::vector<Telaio_inventario> telai;
    // A frame table that cannot be opened means no frames to count, and does not fail the year.
    if (!Apri_archivi(false, {&tel}, {}, catalogo, true))
        return telai;
    for (uint32_t r = 1; r <= tel.RecCount(); ++r) {
        tel.Go(r);
        // The draw comes last, so deleted records and those without a frame number use none.
        // Values 1 to 70 keep the frame, about seven in ten.
        if (tel.IsDeleted() || tel.GetTrimString("TELAIO").isEmpty() || caso.tra(1, 100) > 70)
            continue;
        // Deposits are forced into 1 to 3, the range the inventory loop covers: 0 becomes 1 and 5
        // becomes 3. Without this a frame could be chosen and never counted.
        telai.push_back({tel.GetTrimString("CODICE"), tel.GetTrimString("TELAIO"), r, tel.GetDouble("COSTO"),
                         std::clamp(tel.GetInteger("DEPOSITO"), 1, 3)});
    }
    return telai;
}

// Records one year: collects accounts and articles, inventing a few where a table is empty, then
// enters the opening count if inventario is set, twelve months of movements and the requirement
// calculation. It returns at the first refusal, leaving the movements saved before it in place.
bool annoDemo(const std::filesystem::path &cartella, int anno, bool inventario, Caso &caso, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), forn(QStringLiteral("FORNITOR")),
        cli(QStringLiteral("CLIENTI"));
    if (!Apri_archivi(false, {&cau, &art, &forn, &cli}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle di magazzino non apribili in ") + q(cartella);
        return false;
    }
    const Causali_movimenti causali = causaliMovimenti(cau);

    // The codes the movements use; a year without them gets a few.
    auto conti = [](Tabella &t) {
        // The first thirty accounts in key order are enough to draw from; the articles below are
        // likewise capped at eighty.
        std::vector<Conto> v;
        t.SetOrder(1);
        for (t.GoTop(); !t.Eof() && v.size() < 30; t.Skip(1))
            v.push_back({t.GetInteger("MMCC"), t.GetInteger("SSSS")});
        return v;
    };
    std::vector<Conto> fornitori = conti(forn), clienti = conti(cli);
    if (fornitori.empty())
        for (int i = 1; i <= 5; ++i) {
            aggiungi(forn, {{"RAG_SOC", QStringLiteral("FORNITORE DEMO %1").arg(i)}}, {{"MMCC", 4001}, {"SSSS", i}});
            fornitori.push_back({4001, i});
        }
    if (clienti.empty())
        for (int i = 1; i <= 10; ++i) {
            aggiungi(cli, {{"RAG_SOC", QStringLiteral("CLIENTE DEMO %1").arg(i)}}, {{"MMCC", 1101}, {"SSSS", i}});
            clienti.push_back({1101, i});
        }
    struct Articolo
    {
        QString codice;
        double prezzo;
    };
    std::vector<Articolo> articoli;
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof() && articoli.size() < 80; art.Skip(1))
        articoli.push_back({art.GetTrimString("CODICE"), art.GetDouble("PREZZO_1")});
    if (articoli.empty())
        for (int i = 1; i <= 20; ++i) {
            const QString codice = QStringLiteral("DEMO%1").arg(i, 3, 10, QChar(u'0'));
            aggiungi(art,
                     {{"CODICE", codice},
                      {"DESC", QStringLiteral("ARTICOLO DIMOSTRATIVO %1").arg(i)},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"UNITA_MISU", QStringLiteral("PZ")}},
                     {{"PREZZO_1", 5.0 + i}});
            articoli.push_back({codice, 5.0 + i});
        }
    // The company's first year opens with the stock counted into each
    // deposit (the household shelves keep a few pieces in the shop as
    // well); a later year opens with the previous one's, through the year
    // openings.
    struct Giacenza_iniziale
    {
        QString codice;
        double costo, qta[2];
    };
    std::vector<Giacenza_iniziale> iniziali;
    art.SetOrder(1);
    // Covers every article and not just the eighty drawn from. Without inventario it makes no pass
    // and uses no draws.
    for (art.GoTop(); inventario && !art.Eof(); art.Skip(1)) {
        const QString codice = art.GetTrimString("CODICE");
        // COSTO_ULT prices the counted line; qta[0] is for deposit 1 and qta[1] for deposit 2.
        Giacenza_iniziale g{codice, art.GetDouble("COSTO_ULT"), {0, 0}};
        if (codice.startsWith(u"CASA")) {
            // Worked out from the code's number, without a draw. For number 12, 444 modulo 120
            // gives 84 pieces in total; 12 modulo 7 puts 5 in deposit 2 and the other 79 stay in
            // deposit 1. The minimum keeps deposit 1 from going negative when the total is small.
            const int n = codice.mid(4).toInt(), totale = (n * 37) % 120;
            g.qta[1] = std::min(totale, n % 7);
            g.qta[0] = totale - g.qta[1];
        } else if (caso.tra(1, 100) <= 85) {
            // The articles that miss the 85 in 100 chance keep zero, and zero quantities get no
            // inventory line.
            g.qta[0] = caso.tra(0, 400);
        }
        iniziali.push_back(g);
    }
    // Closed before the movement object opens its own tables; what the movements need has been
    // copied into the lists above.
    for (Tabella *t : {&cau, &art, &forn, &cli})
        t->Close();
    const std::vector<Telaio_inventario> telai = inventario ? telaiInventario(caso) : std::vector<Telaio_inventario>{};

    Movimento_magazzino m;
    if (!m.Apri()) {
        *errore = QStringLiteral("movimenti di magazzino non apribili in ") + q(cartella);
        return false;
    }
    const QDate oggi = vorn::Oggi();
    int documento = 1000;
    // Adds up to quante lines to the movement already started in m. With costo set they are
    // purchase lines, larger and at a discounted cost; otherwise they are at the sale price. False
    // means a line was refused and the movement must not be saved.
    auto righe = [&](int quante, bool costo) {
        QStringList usati; // one line per article, as the form asks
        // The second condition ends the loop once every article is used. With 3 articles and 8
        // lines wanted it stops after 3, where the redraw below would otherwise never find an
        // unused one.
        for (int i = 0; i < quante && usati.size() < qsizetype(articoli.size()); ++i) {
            const Articolo *scelto;
            do
                scelto = &articoli[size_t(caso.tra(0, int(articoli.size()) - 1))];
            while (usati.contains(scelto->codice));
            const Articolo &a = *scelto;
            usati << a.codice;
            Nuova_riga_movimento r;
            r.articolo = a.codice;
            r.qta = caso.tra(1, costo ? 40 : 8);
            // An article without a price counts as 10.00. The purchase price is 58 % of the base
            // rounded to cents: 7.35 gives 4.263 and so 4.26, with a discount of 5 on the line.
            const double base = a.prezzo > 0 ? a.prezzo : 10.0;
            r.prezzo = costo ? std::round(base * 0.58 * 100) / 100 : base;
            r.sconto1 = costo ? 5 : 0;
            if (!m.Aggiungi_riga(r))
                return false;
        }
        return true;
    };
    // The counted stock, one movement per deposit: the articles, then the
    // vehicle frames on the vehicles' causal.
    for (const bool mezzi : {false, true})
        for (int deposito = 1; inventario && deposito <= 3; ++deposito) {
            // Each movement here follows the same order: start a new one, apply the causal, fill
            // the header, add the lines, save.
            m.Nuovo();
            bool ok = m.Applica_causale(mezzi ? causali.inventario_mezzi : causali.inventario, false);
            m.testata.data = QDate(anno, 1, 1);
            m.testata.dep_entra = deposito;
            m.testata.dep_esce = deposito == 1 ? 2 : 1; // a movement of kind M names both
            int righe_inventario = 0;
            for (const Giacenza_iniziale &g : iniziali) {
                // Articles are counted only in deposits 1 and 2. The test on the deposit must stay
                // before the quantity, because qta has two elements and deposit 3 would read past
                // them.
                if (!ok || mezzi || deposito > 2 || g.qta[deposito - 1] <= 0)
                    continue;
                Nuova_riga_movimento r;
                r.articolo = g.codice;
                r.qta = g.qta[deposito - 1];
                r.prezzo = g.costo;
                ok = m.Aggiungi_riga(r);
                ++righe_inventario;
            }
            for (const Telaio_inventario &t : telai) {
                if (!ok || !mezzi || t.deposito != deposito)
                    continue;
                ok = Aggiungi_telaio_demo(m, t.modello, t.telaio, t.record, t.costo);
                ++righe_inventario;
            }
            // A deposit with nothing to count is not saved; the next Nuovo starts over.
            if (!ok || (righe_inventario > 0 && !m.Salva())) {
                *errore = QStringLiteral("inventario iniziale del deposito %1 non registrato").arg(deposito);
                return false;
            }
        }
    for (int mese = 1; mese <= 12; ++mese) {
        for (int k = 0; k < 12; ++k) {
            // The remainder keeps the day between 1 and 28, valid in every month. For k = 6 and a
            // draw of 1, 31 modulo 28 is 3, so the day is the 4th; days therefore do not rise
            // steadily with k.
            const QDate previsto(anno, mese, 1 + (k * 5 + caso.tra(0, 2)) % 28);
            // The first date past today ends the month's movements. A month wholly in the future
            // uses one draw and records nothing.
            if (previsto > oggi)
                break;
            const QDate giorno = Giorno_lavoro_demo(previsto);
            bool ok;
            // In a full month k gives three loads (0, 4, 8), three transfers (3, 7, 11) and six
            // unloads to customers.
            if (k % 4 == 0) {
                const Conto f = fornitori[size_t(caso.tra(0, int(fornitori.size()) - 1))];
                // Document numbers rise across the whole year, the first being 1001. The lines are
                // added only if the causal was applied.
                ok = Nuovo_carico_demo(m, {.causale = causali.carico,
                                           .giorno = giorno,
                                           .mmcc = f.mmcc,
                                           .ssss = f.ssss,
                                           .deposito = 1,
                                           .documento = ++documento}) &&
                     righe(8, true);
            } else if (k % 4 == 3) {
                m.Nuovo();
                ok = m.Applica_causale(causali.trasferimento, false);
                m.testata.dep_esce = 1;
                m.testata.dep_entra = 2;
                ok = ok && righe(3, false);
            } else {
                const Conto c = clienti[size_t(caso.tra(0, int(clienti.size()) - 1))];
                m.Nuovo();
                ok = m.Applica_causale(causali.scarico, false);
                m.testata.mmcc = c.mmcc;
                m.testata.ssss = c.ssss;
                // Odd k unloads deposit 1, even k deposit 2. In the tests below k = 1 and 10 get a
                // job from 1 to 3 and k = 2 and 5 a staff code of 1 or 2, both by month; k = 6 and
                // 9 get neither.
                m.testata.dep_esce = k % 2 ? 1 : 2;
                // Some goods go to the jobs of the job summary.
                if (k % 3 == 1)
                    m.testata.commessa = 1 + mese % 3;
                // And some are handed to a member of staff (the staff card).
                if (k % 3 == 2)
                    m.testata.codper = 1 + mese % 2;
                ok = ok && righe(4, false);
            }
            // Set for all three kinds at once; for a load it repeats the date Nuovo_carico_demo
            // already gave.
            m.testata.data = giorno;
            if (!ok || !m.Salva()) {
                *errore = QStringLiteral("movimento del %1 non registrato").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
        }
    }
    // Comes after the year's movements, and its result decides that of the whole year.
    return fabbisognoDemo(anno, errore);
}

// The loads of the goods sold beyond the stock: for each deposit an article
// ends below zero in, its supplier's delivery of what is missing rounded up
// to ten more, at the article's last cost, on the last open day of the year
// up to today.
bool rifornimentoAnno(const std::filesystem::path &cartella, int anno, QString *errore)
{
    // Works in two passes: the first reads the stock and groups the shortages, the second records
    // one load per group. Nothing is written to the movements until every article has been read.
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), dep(QStringLiteral("DEPOSITI")),
        forn(QStringLiteral("FORNITOR"));
    if (!Apri_archivi(false, {&cau, &art, &dep, &forn}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle di magazzino non apribili in ") + q(cartella);
        return false;
    }
    const int carico = causaliMovimenti(cau).carico;
    forn.SetOrder(1);
    forn.GoTop();
    // Stands in for articles whose own supplier is unset or not in FORNITOR.
    const Conto primo{forn.GetInteger("MMCC"), forn.GetInteger("SSSS")};
    struct Mancante
    {
        QString codice;
        double qta, costo;
    };
    // By deposit and supplier.
    std::map<std::tuple<int, int, int>, std::vector<Mancante>> carichi;
    // The map is sorted by deposit and then supplier, so the loads and their document numbers come
    // out in the same order on each run with the same data.
    dep.SetOrder(1);
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof(); art.Skip(1)) {
        const QString codice = art.GetTrimString("CODICE");
        if (art.IsDeleted() || codice.isEmpty())
            continue;
        Conto f{art.GetInteger("MMCC_FORAB"), art.GetInteger("SSSS_FORAB")};
        if (f.mmcc <= 0 || f.ssss <= 0 || !forn.Seek(Chiave_conto(f.mmcc, f.ssss)))
            f = primo;
        // Pieces the article lacks overall, positive when GIACENZA is below zero. Each load
        // planned below is taken off, so what the deposits already cover is not ordered twice.
        double mancante_articolo = -art.GetDouble("GIACENZA");
        auto manca = [&](int deposito, double qta) {
            // 12 missing pieces become 30 and exactly 10 become 20, so the deposit ends with at
            // least ten pieces and fewer than twenty.
            const double q = std::ceil(qta / 10) * 10 + 10;
            carichi[{deposito, f.mmcc, f.ssss}].push_back({codice, q, art.GetDouble("COSTO_ULT")});
            mancante_articolo -= q;
        };
        // The key is an A followed by the code padded to twenty characters. The code is compared
        // again so that another article's record is not read.
        if (dep.Seek(QStringLiteral("A") + codice.leftJustified(20, u' ')) && dep.GetTrimString("CODICE") == codice)
            for (int n = 1; n <= 32; ++n) {
                const double qta = dep.GetDouble(QStringLiteral("QTA%1").arg(n).toLatin1().constData());
                if (qta < 0)
                    manca(n, -qta);
            }
        // Whatever the deposits do not explain goes to deposit 1. With GIACENZA at -25 and deposit
        // 2 at -5, deposit 2 gets 20; 5 are still missing, so deposit 1 gets 20 as well.
        if (mancante_articolo > 0)
            manca(1, mancante_articolo);
    }
    for (Tabella *t : {&cau, &art, &dep, &forn})
        t->Close();
    // Nothing below zero is a success, and no movement is opened.
    if (carichi.empty())
        return true;
    Movimento_magazzino m;
    if (!m.Apri()) {
        *errore = QStringLiteral("movimenti di magazzino non apribili in ") + q(cartella);
        return false;
    }
    const QDate giorno = Giorno_lavoro_demo(QDate(anno, 12, 31));
    // Starts well above the numbers annoDemo gives its loads, which begin at 1001 and reach 1036
    // at most, so the two series do not meet.
    int documento = 9000;
    for (const auto &[chiave, righe] : carichi) {
        const auto [deposito, mmcc, ssss] = chiave;
        bool ok = Nuovo_carico_demo(m, {.causale = carico,
                                        .giorno = giorno,
                                        .mmcc = mmcc,
                                        .ssss = ssss,
                                        .deposito = deposito,
                                        .documento = ++documento});
        // After a refused line the rest are skipped, and the check below leaves the movement
        // unsaved.
        for (const Mancante &x : righe) {
            Nuova_riga_movimento r;
            r.articolo = x.codice;
            r.qta = x.qta;
            r.prezzo = x.costo;
            ok = ok && m.Aggiungi_riga(r);
        }
        if (!ok || !m.Salva()) {
            *errore = QStringLiteral("carico di rifornimento del deposito %1 non registrato").arg(deposito);
            return false;
        }
    }
    return true;
}

} // namespace

// Returns the record number of the opening-stock causal for vehicles or for articles, appending
// one when none fits. The caller keeps cau open; its order is changed and its cursor moved.
int Causale_inventario_demo(Tabella &cau, bool mezzi)
{
    // Selection E is accepted for both, so the two calls may return the same causal.
    const QString kinds = mezzi ? QStringLiteral("ME") : QStringLiteral("AE");
    cau.SetOrder(0);
    for (cau.GoTop(); !cau.Eof(); cau.Skip(1)) {
        const QString sel = cau.GetTrimString("SELARTICO").toUpper();
        // The length test matters: an empty selection is contained in any string, and ME as a
        // whole is contained in kinds, so either would pass without it.
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"M" &&
            cau.GetTrimString("GIACENZAIN") == u"+" && sel.size() == 1 && kinds.contains(sel) &&
            cau.GetInteger("CONTA_DC") <= 30)
            return int(cau.RecNo());
    }
    cau.AppendBlank();
    Scrivi_codice_record(cau);
    cau.ReplaceString("DESC",
                      mezzi ? QStringLiteral("INVENTARIO INIZIALE MEZZI") : QStringLiteral("INVENTARIO INIZIALE"));
    cau.ReplaceString("TIPO", QStringLiteral("M"));
    cau.ReplaceString("SELARTICO", mezzi ? QStringLiteral("M") : QStringLiteral("A"));
    // GIACENZAIN is the sign the search above looks for, so the appended causal can be found by
    // the next call.
    for (const char *campo : {"GIACENZAIN", "VALOREIN", "GIACENZA"})
        cau.ReplaceString(campo, QStringLiteral("+"));
    cau.Commit();
    cau.Unlock(0);
    return int(cau.RecNo());
}

// Starts a supplier's load and fills its header, with the same day as movement and document date.
// Adding lines and saving are left to the caller. The header is filled even when the causal is
// refused, so the result must be checked before saving.
bool Nuovo_carico_demo(Movimento_magazzino &m, const Carico_demo &c)
{
    m.Nuovo();
    const bool ok = m.Applica_causale(c.causale, false);
    m.testata.data = c.giorno;
    m.testata.mmcc = c.mmcc;
    m.testata.ssss = c.ssss;
    m.testata.dep_entra = c.deposito;
    m.testata.n_document = c.documento;
    m.testata.data_doc = c.giorno;
    return ok;
}

// Adds one vehicle frame to the movement in progress as a line of type M with quantity 1. record
// is the frame's number in MEZZITEL; false means the line was refused and nothing was linked.
bool Aggiungi_telaio_demo(Movimento_magazzino &m, const QString &modello, const QString &telaio, uint32_t record,
                          double costo)
{
    Nuova_riga_movimento r;
    r.tipo = QStringLiteral("M");
    r.articolo = modello;
    r.telaio = telaio;
    r.qta = 1;
    r.prezzo = costo;
    if (!m.Aggiungi_riga(r))
        return false;
    // The frame chosen on the line, as the window records it.
    Tabella &b = m.Buffer();
    // Written to the buffer's current record, which has to be the line just added, so nothing that
    // moves the buffer may come in between.
    b.ReplaceDouble("RECTEL", record);
    b.Commit();
    return true;
}

// To be run before the movements of the years given, so that deposits, VAT code and causals are
// there. The year number is not needed by this step.
bool Prepara_magazzino_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                            QString *error)
{
    return Riempi_anni_demo(
        areas, company, cartelle, anni, error,
        [](const std::filesystem::path &cartella, int, QString *errore) { return impostazioniAnno(cartella, errore); });
}

bool Riempi_movimenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &cartella, int anno, bool inventario, QString *error)
{
    // Lives here, outside the callback, which captures it by reference and draws from it while
    // Riempi_anni_demo runs.
    Caso caso;
    // Gives each year its own sequence: 2024 starts from 20252341.
    caso.s += uint64_t(anno);
    // Nothing to ask: a message is an error, save the admitted warnings (the
    // refusal a movement showed says why).
    return Riempi_anni_demo(areas, company, {cartella}, {anno}, error,
                            [&](const std::filesystem::path &c, int a, QString *errore) {
                                return annoDemo(c, a, inventario, caso, errore);
                            });
}

// Run after the year's movements, as it works from the stock figures they leave. Deposits already
// at zero or above get no load of their own.
bool Rifornisci_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::filesystem::path &cartella, int anno, QString *error)
{
    return Riempi_anni_demo(areas, company, {cartella}, {anno}, error, rifornimentoAnno);
}

} // namespace vorn::demo
