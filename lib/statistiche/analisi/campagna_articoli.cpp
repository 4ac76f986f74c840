/*
 * Fills a work table with one row per chosen article, from stock, order, campaign and invoice
 * sums, list prices, texts and components, and derives three stock hypotheses. The calculation
 * first walks the articles to see whether one is taken, then sums the phases in memory, loads the
 * lookups, and writes the rows in a second walk. Components come last, because pricing them moves
 * the article table away from the scan. The sums wait in fasi (grouped statements) or lette
 * (direct reading) until a row takes them. The functions at the end supply what a run needs
 * beforehand: the list of chosen articles, its import from a document, and the invoice tables by
 * year.
 */
#include "lib/statistiche/analisi/campagna_articoli.h"

#include "lib/statistiche/piattaforma/anni_precedenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace vorn {

namespace {

// Up to this many chosen articles the statements are limited to their codes.
constexpr int kLista_campagna = 5000;

// Pads a code with blanks to the 20 characters of CODICE for the seeks, so that "AB12" gets 16
// blanks and is not just the beginning of a longer code. A code over 20 characters is not cut.
QString Chiave_campagna(const QString &codice)
{
    return codice.leftJustified(20, QLatin1Char(' '));
}

// Price and discount of a list (1..30; 0: none) for a code; lists 1..7 on
// the row the table stands on when riga.
std::pair<double, double> Listino_campagna(Tabella &articoli, Tabella *listini, int listino, const QString &codice,
                                           bool riga)
{
    // List 0 means that no list was chosen, so price and discount are both 0 and no table is read.
    if (listino < 1 || listino > 30)
        return {0, 0};
    // Only correct while articoli stands on the article of codice: the fields are read from the
    // current row and the code is not checked against it.
    if (listino <= 7 && riga) {
        // PREZZO_n and SCONTOL_n of the article's own lists.
        static const auto campi = [] {
            // Built once for the whole run, since this is called several times per article.
            // Element 0 stays empty so that the list number is the index.
            std::array<std::pair<std::string, std::string>, 8> c;
            for (size_t n = 1; n < c.size(); ++n)
                c[n] = {"PREZZO_" + std::to_string(n), "SCONTOL_" + std::to_string(n)};
            return c;
        }();
        const auto &[prezzo, sconto] = campi[size_t(listino)];
        return {articoli.GetDouble(prezzo), articoli.GetDouble(sconto)};
    }
    // The same parameters serve two calls, tipo 1 for the price and tipo 2 for the discount. The
    // price is put aside and valore set back to 0 in between, so that it cannot pass for a
    // discount if the second call leaves valore as it is.
    Parametri_valore_listino p;
    p.listino = listino;
    p.codice = codice;
    p.tipo = 1;
    Valore_listino_articolo(&articoli, listini, p);
    const double prezzo = p.valore;
    p.tipo = 2;
    p.valore = 0;
    Valore_listino_articolo(&articoli, listini, p);
    return {prezzo, p.valore};
}

// The figures the phases add into a row.
struct Fasi_campagna
{
    // Quantities, not amounts: impdat is what is still to deliver on order lines from the
    // commitment date on, imptot the same for all dates, preven what was ordered in the window a
    // year back, pezpro the campaign pieces, venpre the invoiced pieces net of returns.
    double impdat = 0, preven = 0, imptot = 0, pezpro = 0, venpre = 0;
};

// The table the article scan stands on, put back where it was.
struct Posizione_campagna
{
    // Record 0 stands for a table at its end, which has no row to go back to. The table is held by
    // reference and must outlive this object.
    explicit Posizione_campagna(Tabella &t) : tabella(t), record(t.Eof() ? 0 : t.RecNo()) {}
    ~Posizione_campagna()
    {
        if (record > 0)
            tabella.Go(record);
    }
    Tabella &tabella;
    uint32_t record;
};

// The lookups of a run read once: the lists beyond 7 (price and discount by
// code), the groups' descriptions, the language's translations.
struct Letture_campagna
{
    // Not owned, and null when the run has no list table. Leggi_listini uses it without a test
    // once there are lists to read, so the caller checks it first.
    Tabella *listini = nullptr;
    // The position here is also the position in each vector of prezzi: with lists 9 and 12 read,
    // the pair of list 12 is element 1.
    std::vector<int> numeri; // the lists read
    QHash<QString, std::vector<std::pair<double, double>>> prezzi;
    // These tell "read, and the code is not there" from "not read yet", which an empty map alone
    // could not.
    bool listini_letti = false, gruppi_letti = false, traduzioni_lette = false;
    std::map<QString, QString> gruppi;
    QHash<QString, std::pair<QString, QString>> traduzioni;

    // Reads the table once from top to end in the order set by the caller. The flag is set even
    // when no list is wanted, so nothing is sought later.
    void Leggi_listini(const std::vector<int> &n)
    {
        numeri = n;
        listini_letti = true;
        if (numeri.empty())
            return;
        std::vector<std::pair<std::string, std::string>> campi;
        for (const int l : numeri)
            campi.emplace_back("PREZZO_" + std::to_string(l), "SCONTOL_" + std::to_string(l));
        for (listini->GoTop(); !listini->Eof(); listini->Skip(1)) {
            const QString c = listini->GetTrimString("CODICE").toUpper();
            // The first row of a code counts and later duplicates are passed over, so the order of
            // the walk decides which one is kept.
            if (c.isEmpty() || prezzi.contains(c))
                continue;
            std::vector<std::pair<double, double>> v;
            for (const auto &[p, sc] : campi)
                v.emplace_back(listini->GetDouble(p), listini->GetDouble(sc));
            prezzi.insert(c, std::move(v));
        }
    }
    // chiave: the code trimmed and upper-cased when the caller has it.
    std::pair<double, double> Listino(Tabella &articoli, int listino, const QString &codice, const QString &chiave = {})
    {
        // Once the lists are in memory, a list or code not found there means 0 and 0, with no seek
        // as a second try. Lists 1..7 never come this way, since their prices are on the article's
        // row.
        if (listino > 7 && listino <= 30 && listini_letti) {
            const auto n = std::find(numeri.begin(), numeri.end(), listino);
            const auto it = prezzi.constFind(chiave.isEmpty() ? codice.trimmed().toUpper() : chiave);
            if (n == numeri.end() || it == prezzi.constEnd())
                return {0, 0};
            return (*it)[size_t(n - numeri.begin())];
        }
        // Passing true promises that articoli stands on the article of codice. The scan keeps this
        // by itself, the component step by seeking the component first.
        return Listino_campagna(articoli, listini, listino, codice, true);
    }
};

} // namespace

// Each field is name, type (C text, N number, M memo), width and decimals. The calculation writes
// the columns by these names, and reads some figures back, so widths and decimals here also bear
// on the hypotheses.
Tabella_analisi Tabella_campagna_articoli()
{
    std::vector<Campo_analisi> c{
        {"CODICE", 'C', 20, 0},     {"DESC", 'C', 90, 0},      {"CODICEBAR", 'C', 20, 0}, {"GRUPPO", 'C', 10, 0},
        {"GIACENZA", 'N', 13, 3},   {"IMPDAT", 'N', 13, 3},    {"PREVEN", 'N', 13, 3},    {"LOTTO_ECON", 'N', 13, 3},
        {"PEZPRO", 'N', 13, 3},     {"IPOTESI", 'N', 13, 3},   {"IPOESP", 'N', 13, 3},    {"IPOPRU", 'N', 13, 3},
        {"IPONOR", 'N', 13, 3},     {"VENPRE", 'N', 13, 3},    {"QTARIS", 'N', 13, 3},    {"LUNGHEZZA", 'N', 11, 3},
        {"ALTEZZA", 'N', 11, 3},    {"LARGHEZZA", 'N', 11, 3}, {"PESONETTO", 'N', 11, 3}, {"PESOLORDO", 'N', 11, 3},
        {"UBICAZIONE", 'C', 20, 0}, {"DTRA", 'C', 185, 0},     {"NOTE_C", 'C', 100, 0},   {"NOTE_D", 'C', 100, 0},
        {"NOTE_E", 'C', 100, 0},    {"NOTE_F", 'C', 100, 0},   {"NOTE_G", 'C', 100, 0},   {"DSTA", 'C', 50, 0},
        {"DSTA_A", 'C', 50, 0},     {"DSTA_B", 'C', 50, 0},    {"DSTA_C", 'C', 50, 0},    {"DSTA_D", 'C', 50, 0},
        {"DTPR", 'C', 50, 0},       {"DCAT", 'C', 50, 0},      {"DGRU", 'C', 50, 0},      {"PRE_1", 'N', 15, 4},
        {"PRE_2", 'N', 15, 4},      {"PRE_3", 'N', 15, 4},     {"PRE_C", 'N', 15, 4},     {"PRE_S", 'N', 15, 4},
        {"SCO_1", 'N', 6, 2},       {"SCO_2", 'N', 6, 2},      {"SCO_3", 'N', 6, 2},      {"SCO_C", 'N', 6, 2},
        {"LINKFOTO", 'C', 200, 0},  {"COS_C", 'N', 15, 2},     {"COLORE", 'C', 1, 0},     {"COMPONENTE", 'M', 10, 0},
        {"IMPTOT", 'N', 13, 3},     {"NOTE", 'M', 10, 0}};
    return {.nome = QStringLiteral("_ACAMANA"),
            .file = QStringLiteral("_ACAMANA.DBF"),
            .campi = std::move(c),
            .indici = {{QStringLiteral("_ACAMANA.NTX"), QStringLiteral("CODICE")}}};
}

// The share of the stock set aside, never below minimo and rounded to whole pieces. With a minimo
// of 30, a share of 25 gives 30 and a share of 45 stays 45; a share of 0 gives 30 too.
double Ipotesi_scarto(double giacenza, double percentuale, double minimo)
{
    const double s = Calcola_percentuale(0, giacenza, percentuale);
    return Arrotonda(0, s <= minimo ? minimo : s);
}

// Appends to lavoro without emptying it. On failure errore holds the message, on a stop
// abbandonato is set, and in both cases the caller gets the result at once. Rows already written
// before a stop stay in the table. With no article taken the result is zero rows and no error.
Esito_campagna_articoli Calcola_campagna_articoli(const Archivi_campagna_articoli &a,
                                                  const Tabelle_campagna_articoli &t, SqlConnection &sql,
                                                  const Selezione_campagna_articoli &s, Tabella &lavoro,
                                                  Avanzamento *avanzamento)
{
    Esito_campagna_articoli esito;
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Articoli "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    Passo_operazione passo;
    // Any of these may be null or closed, and its columns then stay blank. Order 1 is the one the
    // single seeks further down rely on.
    for (Tabella *x : {a.listini, a.gruppi, a.arttra, a.artnote, a.artcom})
        if (x && x->IsOpen()) {
            x->Refresh();
            x->SetOrder(1);
        }
    // The scan's status; an article taken (the walk stops at the first)
    // or the phases are not run: nothing to analyse.
    const QString elaborazione = QStringLiteral(" Elaborazione in corso. Attendere ...");
    QString chiave;
    // Keeps the key outside the lambda because the message is composed only when asked for.
    // Returning false ends the walk, and both article walks use it.
    const auto passo_scansione = [&](const QString &k) {
        chiave = k;
        return !passo.abbandonato(
            op, [&chiave] { return QStringLiteral(" ") + chiave; }, 1);
    };
    op.mostra(elaborazione, 0);
    {
        bool preso = false;
        // The handler returns false on the first article taken, which stops the walk. With no
        // chosen records that is the first article of the range, so the check costs one row.
        const int primo = Scorri_articoli(
            *a.articoli, s.articoli,
            [&](Tabella &art) {
                preso = s.record.isEmpty() || s.record.contains(art.RecNo());
                return !preso;
            },
            passo_scansione);
        if (!preso) {
            // A negative result of the walk means that the user stopped it. It is looked at only
            // when nothing was taken, because stopping at a taken article is the normal end here.
            esito.abbandonato = primo < 0;
            return esito;
        }
    }
    // A chosen list: each grouped statement reads only its codes (the
    // articles outside it find no row); a long list reads all. Summed while
    // read, every code has its row and the scan takes the chosen ones.
    QStringList codici_lista;
    // An empty codici_lista means no restriction in the statements. That happens with no choice,
    // with direct reading, or with more than 5000 records: 5000 still go into the condition, 5001
    // do not.
    if (!s.somme_in_lettura && !s.record.isEmpty() && s.record.size() <= kLista_campagna) {
        // The jumps by record number below would leave the table on the last chosen article;
        // leaving this block puts it back.
        Posizione_campagna pos(*a.articoli);
        for (const uint32_t r : s.record) {
            a.articoli->Go(r);
            if (!a.articoli->Eof())
                codici_lista << a.articoli->GetTrimString("CODICE");
        }
    }
    // Adds its codes to p, so it has to be called after the values whose placeholders come earlier
    // in the statement. The text begins with AND and needs a WHERE before it.
    const auto della_lista = [&codici_lista](Parametri_sql &p, const QString &articolo) {
        if (codici_lista.isEmpty())
            return QString();
        Condizioni_sql w(p);
        w.In_testi(QStringLiteral("UPPER(TRIM(%1))").arg(articolo), codici_lista);
        return QStringLiteral(" AND (") + w.Testo() + QLatin1Char(')');
    };

    // The phases first: each code's figures kept in memory (by its text),
    // so that the scan writes every row once, whole. Summed while read, a
    // phase's grouped statement is only prepared (its tables, fields and
    // folders checked as it would run) and each of its line tables read
    // once, straight, its sums added into lette on columns of its own
    // (orders 0..2, campaigns 3, each year's invoices from 4 on). Else the
    // statement runs and the row handler takes the code and the figures of
    // the statement's columns (nomi) into fasi.
    std::unordered_map<std::string, Fasi_campagna> fasi;
    Somme_per_codice lette;
    constexpr int kColonna_campagne = 3, kColonna_fatture = 4;
    bool ordini_letti = false, campagne_lette = false;
    size_t anni_letti = 0;
    using Riga_fase = std::function<void(const std::string &codice, const double *v, size_t n)>;
    // False means that esito already holds the error or the stop, and the caller only has to
    // return it. With a piano the row handler is never called and the figures are found in lette;
    // without one, nothing goes into lette.
    const auto fase = [&](const QString &stato, const QString &errore, const QString &raggruppata,
                          const std::vector<SqlValue> &valori, const std::vector<const char *> &nomi,
                          const Piano_somme_codici *piano, const Riga_fase &riga) {
        op.mostra(stato, 0);
        if (piano) {
            if (!sql.prepare(raggruppata)) {
                esito.errore = errore + sql.lastError();
                return false;
            }
            QString e;
            // A stop by the user and a failed reading both come back as false, and this flag tells
            // them apart. Without it a stop would be shown as an error.
            bool fermata = false;
            // Deleted records are treated as the connection treats them, so that direct reading
            // and grouped statement count the same lines.
            const Lettura_somme_codici l{.cancellati = sql.showDeleted(), .avanzamento = [&](int percento) {
                                             op.progresso(percento, 100);
                                             fermata = op.abbandonato();
                                             return !fermata;
                                         }};
            if (!Leggi_somme_codici(*piano, l, lette, e)) {
                if (fermata)
                    esito.abbandonato = true;
                else
                    esito.errore = errore + e;
                return false;
            }
            return true;
        }
        SqlRowSet r;
        if (!sql.open(raggruppata, r, valori)) {
            esito.errore = errore + sql.lastError();
            return false;
        }
        int n = 0;
        const int totale = int(r.recordCount());
        // One buffer for all rows: the pointer given to riga is good only during that call, so the
        // handler must copy what it keeps.
        std::vector<double> v(nomi.size());
        for (bool ok = r.first(); ok; ok = r.next()) {
            op.progresso(++n, totale);
            if (passo.abbandonato(
                    op, [&stato] { return stato; }, 0)) {
                esito.abbandonato = true;
                return false;
            }
            for (size_t i = 0; i < nomi.size(); ++i)
                v[i] = r.getDouble(nomi[i]);
            riga(r.getString("ARTICOLO").trimmed().toStdString(), v.data(), v.size());
        }
        return true;
    };
    using C = Condizione_codici;
    // A date as one number that sorts like the date: 31 December 9999 becomes 99991231, the open
    // upper end used for the commitment date.
    const auto ymd = [](const QDate &d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    // A line table's branch: UPPER(TRIM(ARTICOLO)) the code.
    const auto ramo = [](const QString &tabella, std::vector<C> filtro) {
        Ramo_codici r;
        r.tabella = tabella;
        r.chiave = QStringLiteral("ARTICOLO");
        r.taglia = true;
        r.filtro = std::move(filtro);
        return r;
    };
    {
        Parametri_sql p;
        // Without a campaign end the year's last day closes the window. The campaign phase has no
        // such fallback and is left out unless both dates are given.
        const QDate fine = s.fine_campagna.isValid() ? s.fine_campagna : QDate(s.oggi.year(), 12, 31);
        // The commitment date is bound here, first, because its placeholder is the first in the
        // statement. Without that date RESIDUO and RESTOT are the same sum.
        const QString residuo =
            s.impegno.isValid()
                ? QStringLiteral("SUM(IIF((DATA>=%1) AND (QTAORD>QTACONS),QTAORD-QTACONS,0))").arg(p.Data(s.impegno))
                : QStringLiteral("SUM(IIF((QTAORD>QTACONS),QTAORD-QTACONS,0))");
        // The days from today to the campaign's end, moved back by 366 days. Both limits count: an
        // end 100 days ahead gives a window of 101 days.
        const QString da = p.Data(s.oggi.addDays(-366)), a_ = p.Data(fine.addDays(-366));
        const QString q = QStringLiteral("SELECT UPPER(TRIM(ARTICOLO)) AS ARTICOLO,") + residuo +
                          QStringLiteral(" AS RESIDUO,SUM(IIF((QTAORD>QTACONS),QTAORD-QTACONS,0)) AS RESTOT,"
                                         "SUM(IIF(DATA BETWEEN %1 AND %2,QTAORD,0)) AS QTAORD FROM ")
                              .arg(da, a_) +
                          t.ordmovc + QStringLiteral(" WHERE (TIPO='A') AND (QTAORD>0)") +
                          della_lista(p, QStringLiteral("ARTICOLO")) + QStringLiteral(" GROUP BY 1");
        // The plan says the same as the statement above, condition by condition. A change to one
        // has to be made in the other, or the figures would depend on the way of reading.
        Piano_somme_codici piano;
        piano.decimali = {3, 3, 3};
        Ramo_codici ordini = ramo(t.ordmovc, {C::Di_testo(QStringLiteral("TIPO"), QStringLiteral("A")),
                                              C::Di_numero(QStringLiteral("QTAORD"), QStringLiteral(">"), 0)});
        const C aperta = C::Di_campi(QStringLiteral("QTAORD"), QStringLiteral(">"), QStringLiteral("QTACONS"));
        std::vector<C> residua{aperta};
        if (s.impegno.isValid())
            residua.push_back(C::Di_date(QStringLiteral("DATA"), ymd(s.impegno), 99991231));
        // Columns 0, 1 and 2 are RESIDUO, RESTOT and QTAORD, the order in which both the row
        // handler and Prendi_fasi take them. With two fields the second is taken off the first: 10
        // ordered and 4 delivered add 6.
        ordini.somme = {{0, QStringLiteral("QTAORD"), QStringLiteral("QTACONS"), residua},
                        {1, QStringLiteral("QTAORD"), QStringLiteral("QTACONS"), {aperta}},
                        {2,
                         QStringLiteral("QTAORD"),
                         {},
                         {C::Di_date(QStringLiteral("DATA"), ymd(s.oggi.addDays(-366)), ymd(fine.addDays(-366)))}}};
        piano.rami = {ordini};
        // Prendi_fasi looks at columns 0..2 only if this is set. Without an order table the phase
        // is skipped and the three figures stay 0.
        ordini_letti = s.somme_in_lettura && !t.ordmovc.isEmpty();
        if (!t.ordmovc.isEmpty() &&
            !fase(QStringLiteral(" Calcolo dati ORDINI in corso. Attendere ..."),
                  QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n"), q, p.Valori(),
                  {"RESIDUO", "RESTOT", "QTAORD"}, s.somme_in_lettura ? &piano : nullptr,
                  [&](const std::string &codice, const double *v, size_t) {
                      // A code gets an entry only if one of its figures is above 0, so fasi holds
                      // no rows of zeros. The three are then copied together.
                      if (v[0] > 0 || v[1] > 0 || v[2] > 0) {
                          Fasi_campagna &f = fasi[codice];
                          f.impdat = v[0];
                          f.imptot = v[1];
                          f.preven = v[2];
                      }
                  }))
            return esito;
    }
    // Runs only with both campaign dates and a campaign table; otherwise PEZPRO stays blank and
    // counts as 0 in the hypotheses.
    if (s.inizio_campagna.isValid() && s.fine_campagna.isValid() && !t.campadet.isEmpty()) {
        Parametri_sql p;
        const QString da = p.Data(s.inizio_campagna);
        const QString a_ = p.Data(s.fine_campagna);
        // The same two dates are bound again because each placeholder takes a value of its own.
        const QString da2 = p.Data(s.inizio_campagna);
        const QString a2 = p.Data(s.fine_campagna);
        const QString q = QStringLiteral("SELECT UPPER(TRIM(ARTICOLO)) AS ARTICOLO,SUM(QTA) AS QTA FROM ") +
                          t.campadet +
                          QStringLiteral(" WHERE (QTA>0) AND ((DATAINI BETWEEN %1 AND %2) OR (DATAFIN BETWEEN %3 AND "
                                         "%4))")
                              .arg(da, a_, da2, a2) +
                          della_lista(p, QStringLiteral("ARTICOLO")) + QStringLiteral(" GROUP BY 1");
        // Starting in the period, or else ending in it: each line once.
        const C inizia = C::Di_date(QStringLiteral("DATAINI"), ymd(s.inizio_campagna), ymd(s.fine_campagna));
        const C finisce = C::Di_date(QStringLiteral("DATAFIN"), ymd(s.inizio_campagna), ymd(s.fine_campagna));
        Piano_somme_codici piano;
        piano.decimali = {3, 3, 3, 3};
        Ramo_codici campagne = ramo(t.campadet, {C::Di_numero(QStringLiteral("QTA"), QStringLiteral(">"), 0)});
        // Two sums into one column stand for the OR of the statement. A line of 10 pieces that
        // both starts and ends in the period fits the first only; without the negated condition in
        // the second it would add 20.
        campagne.somme = {{kColonna_campagne, QStringLiteral("QTA"), {}, {inizia}},
                          {kColonna_campagne, QStringLiteral("QTA"), {}, {inizia.Non(), finisce}}};
        piano.rami = {campagne};
        campagne_lette = s.somme_in_lettura;
        if (!fase(QStringLiteral(" Calcolo dati CAMPAGNE in corso. Attendere ..."),
                  QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 2.\nFine Lavoro.\n\n"), q, p.Valori(), {"QTA"},
                  s.somme_in_lettura ? &piano : nullptr, [&](const std::string &codice, const double *v, size_t) {
                      if (v[0] > 0)
                          fasi[codice].pezpro = v[0];
                  }))
            return esito;
    }
    // Needs both numbers above 0 and at least one invoice table; otherwise VENPRE stays blank.
    if (s.mmcc > 0 && s.ssss > 0 && !t.fatture.empty()) {
        Parametri_sql p;
        QStringList l;
        for (const auto &[fatmov, causamag] : t.fatture) {
            if (!l.isEmpty())
                l << QStringLiteral("UNION ALL");
            // One placeholder after the other: the values are bound in that order.
            const QString w1 = p.Data(s.oggi.addDays(-730));
            const QString w2 = p.Data(s.oggi.addDays(-1));
            const QString m = p.Intero(s.mmcc);
            const QString n = p.Intero(s.ssss);
            // Returns are taken off: 10 invoiced and 3 on a cause of type N or Z give 7. The outer
            // join keeps lines whose cause has no row. Each year is grouped by itself, so a code
            // can come back once per year.
            l << QStringLiteral("SELECT UPPER(TRIM(D.ARTICOLO)) AS ARTICOLO,"
                                "SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-D.QTA,D.QTA)) AS QTA FROM ") +
                     fatmov + QStringLiteral(" D LEFT OUTER JOIN ") + causamag +
                     QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) WHERE (D.TIPO='A') AND (D.QTA<>0) AND "
                                    "(D.DATA BETWEEN %1 AND %2) AND (D.MMCC=%3) AND (D.SSSS=%4)")
                         .arg(w1, w2, m, n) +
                     della_lista(p, QStringLiteral("D.ARTICOLO")) + QStringLiteral(" GROUP BY 1");
        }
        // Each year's lines into a column of their own, added year after
        // year as the union's rows come (more years than columns: grouped).
        const bool in_lettura =
            s.somme_in_lettura && t.fatture.size() <= size_t(Colonne_somme_codici - kColonna_fatture);
        Piano_somme_codici piano;
        // The condition is on the TIPO of the cause and not on that of the line, with N and Z as
        // alternatives.
        C rese = C::Di_testo(QStringLiteral("TIPO"), QStringLiteral("N")).Di(C::Causale);
        rese.altri = {QStringLiteral("Z")};
        for (const auto &[fatmov, causamag] : t.fatture) {
            // With too many years the plan stays empty, anni_letti becomes 0 and the phase goes
            // through the grouped statement, even if orders and campaigns were read directly.
            if (!in_lettura)
                break;
            // The columns follow the order of the years: the first goes to 4, the second to 5.
            const int k = kColonna_fatture + int(piano.rami.size());
            Ramo_codici r =
                ramo(fatmov, {C::Di_testo(QStringLiteral("TIPO"), QStringLiteral("A")),
                              C::Di_numero(QStringLiteral("QTA"), QStringLiteral("<>"), 0),
                              C::Di_date(QStringLiteral("DATA"), ymd(s.oggi.addDays(-730)), ymd(s.oggi.addDays(-1))),
                              C::Di_numero(QStringLiteral("MMCC"), QStringLiteral("="), s.mmcc),
                              C::Di_numero(QStringLiteral("SSSS"), QStringLiteral("="), s.ssss)});
            r.causali = causamag;
            r.campo_causale = QStringLiteral("CODCAUSA");
            // The two conditions exclude each other, so a line enters once, with the minus sign if
            // it is a return and with the plus sign otherwise.
            r.somme = {{k, QStringLiteral("QTA"), {}, {rese}, true}, {k, QStringLiteral("QTA"), {}, {rese.Non()}}};
            piano.rami.push_back(std::move(r));
        }
        piano.decimali.assign(size_t(Colonne_somme_codici), 3);
        anni_letti = piano.rami.size();
        if (!fase(QStringLiteral(" Calcolo dati FATTURE in corso. Attendere ..."),
                  QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 3.\nFine Lavoro.\n\n"), l.join(u' '),
                  p.Valori(), {"QTA"}, in_lettura ? &piano : nullptr,
                  [&](const std::string &codice, const double *v, size_t n) {
                      // A year whose net quantity is not above 0 is left out instead of lowering
                      // the others: years of 12 and -5 give 12. Prendi_fasi applies the same rule
                      // to the columns of lette.
                      for (size_t k = 0; k < n; ++k)
                          if (v[k] > 0) {
                              Fasi_campagna &f = fasi[codice];
                              // Rounding at each addition keeps binary remainders out of the third
                              // decimal.
                              f.venpre = Arrotonda(3, f.venpre + v[k]);
                          }
                  }))
            return esito;
    }

    // The lists, groups, translations and components read once into memory
    // when the run reads most of them; a short chosen list seeks them.
    const auto in_memoria = [&s](Tabella *x) {
        // Reading a whole table pays off when the chosen articles are at least a quarter of its
        // records: for 2000 records, 500 articles load it and 499 seek. The product is in 64 bits
        // so that it cannot overflow.
        return x && x->IsOpen() && (s.record.isEmpty() || uint64_t(s.record.size()) * 4 >= x->RecCount());
    };
    // Full reads go in record order, without the index. Order 1 has to be back before the scan,
    // because tables not held in memory are sought there.
    for (Tabella *x : {a.listini, a.gruppi, a.arttra, a.artcom})
        if (x && x->IsOpen())
            x->SetOrder(0);
    Letture_campagna letture;
    letture.listini = a.listini;
    if (in_memoria(a.listini)) {
        std::vector<int> numeri;
        // Only lists 8..30 need the list table, and one chosen twice is read once. If none is left
        // the table is not walked at all.
        for (const int l : {s.listini[0], s.listini[1], s.listini[2], s.listino_cliente})
            if (l > 7 && l <= 30 && std::find(numeri.begin(), numeri.end(), l) == numeri.end())
                numeri.push_back(l);
        letture.Leggi_listini(numeri);
    }
    // Loaded whatever the number of chosen articles, as the scan has no seek for groups.
    // try_emplace keeps the first description of a repeated code.
    if (a.gruppi && a.gruppi->IsOpen()) {
        letture.gruppi_letti = true;
        for (a.gruppi->GoTop(); !a.gruppi->Eof(); a.gruppi->Skip(1))
            letture.gruppi.try_emplace(a.gruppi->GetTrimString("CODICE").trimmed().toUpper(),
                                       a.gruppi->GetTrimString("DESC"));
    }
    const QString lingua = s.lingua.trimmed().toUpper();
    if (!lingua.isEmpty() && in_memoria(a.arttra)) {
        letture.traduzioni_lette = true;
        for (a.arttra->GoTop(); !a.arttra->Eof(); a.arttra->Skip(1))
            if (a.arttra->GetTrimString("CODLIN").toUpper() == lingua)
                if (const QString k = a.arttra->GetTrimString("ARTICOLO").toUpper(); !letture.traduzioni.contains(k))
                    letture.traduzioni.insert(
                        k, std::make_pair(a.arttra->GetString("DESC1"), a.arttra->GetString("DESC2")));
    }
    // The notes by code (upper-cased): the record of each, read when its
    // article comes.
    const bool note_lette = a.artnote && a.artnote->IsOpen() && in_memoria(a.artnote);
    QHash<QString, uint32_t> note;
    if (note_lette) {
        a.artnote->SetOrder(0);
        for (a.artnote->GoTop(); !a.artnote->Eof(); a.artnote->Skip(1))
            if (const QString k = a.artnote->GetTrimString("CODICE").toUpper(); !note.contains(k))
                note.insert(k, a.artnote->RecNo());
        a.artnote->SetOrder(1);
    }
    // In memory the components of a product keep their record order; when sought they come in the
    // order of the index.
    const bool componenti_letti = in_memoria(a.artcom);
    QHash<QString, std::vector<std::pair<QString, double>>> componenti;
    if (componenti_letti)
        for (a.artcom->GoTop(); !a.artcom->Eof(); a.artcom->Skip(1))
            if (!a.artcom->IsDeleted())
                componenti[a.artcom->GetTrimString("CODICEPRO").toUpper()].emplace_back(
                    a.artcom->GetTrimString("CODICECOM"), a.artcom->GetDouble("QTACOM"));
    for (Tabella *x : {a.listini, a.gruppi, a.arttra, a.artcom})
        if (x && x->IsOpen())
            x->SetOrder(1);

    // A code's figures, taken by the first row of the code; false: none.
    std::vector<bool> prese(lette.codici.size(), false);
    // Both stores are looked at because one run can have orders in lette and invoices in fasi. A
    // code gives its figures once: a second article with the same code gets false and keeps blank
    // figures, so that column totals are not doubled.
    const auto Prendi_fasi = [&](const QString &codice, Fasi_campagna &f) {
        const std::string k = codice.toStdString();
        bool trovate = false;
        if (const auto it = fasi.empty() ? fasi.end() : fasi.find(k); it != fasi.end()) {
            f = it->second;
            fasi.erase(it);
            trovate = true;
        }
        const auto it = lette.indice.find(k);
        if (it == lette.indice.end() || prese[it->second])
            return trovate;
        prese[it->second] = true;
        const double *v = lette.Di(it->second);
        // The tests here repeat those of the row handlers above, so that both ways of reading
        // leave the same figures in a row.
        if (ordini_letti && (v[0] > 0 || v[1] > 0 || v[2] > 0)) {
            f.impdat = v[0];
            f.imptot = v[1];
            f.preven = v[2];
            trovate = true;
        }
        if (campagne_lette && v[kColonna_campagne] > 0) {
            f.pezpro = v[kColonna_campagne];
            trovate = true;
        }
        for (size_t y = 0; y < anni_letti; ++y)
            if (const double q = v[size_t(kColonna_fatture) + y]; q > 0) {
                f.venpre = Arrotonda(3, f.venpre + q);
                trovate = true;
            }
        return trovate;
    };

    lavoro.SetOrder(0);
    // Record numbers of the written rows for the component step, which runs when the scan is over.
    std::vector<uint32_t> con_componenti;
    op.mostra(elaborazione, 0);
    const int scorsi = Scorri_articoli(
        *a.articoli, s.articoli,
        [&](Tabella &art) {
            // An article outside the choice is skipped; true only tells the walk to go on.
            if (!s.record.isEmpty() && !s.record.contains(art.RecNo()))
                return true;
            const QString codice = art.GetTrimString("CODICE");
            // Upper-cased, and trimmed on the left too, once for the lookups.
            const QString maiuscolo = codice.toUpper(), pulito = codice.trimmed();
            // Two keys are in use: lists and translations are stored fully trimmed, notes and
            // components with any leading blanks kept. If trimming took nothing away the
            // upper-cased text serves for both.
            const QString chiave_pulita = pulito.size() == codice.size() ? maiuscolo : pulito.toUpper();
            lavoro.AppendBlank();
            // The row is blank: an empty text leaves its field as it is.
            const auto testo = [&lavoro](const char *campo, const QString &v) {
                if (!v.isEmpty())
                    lavoro.ReplaceString(campo, v);
            };
            for (const char *c : {"CODICE", "DESC", "CODICEBAR", "GRUPPO", "UBICAZIONE"})
                testo(c, art.GetTrimString(c));
            for (const char *c :
                 {"GIACENZA", "LOTTO_ECON", "LUNGHEZZA", "ALTEZZA", "LARGHEZZA", "PESONETTO", "PESOLORDO"})
                lavoro.ReplaceDouble(c, art.GetDouble(c));
            // These columns take the article's codes as they stand, while DGRU below gets a
            // description.
            const std::pair<const char *, const char *> codici[] = {
                {"DSTA", "STATUS"},    {"DSTA_A", "STATUSA"}, {"DSTA_B", "STATUSB"}, {"DSTA_C", "STATUSC"},
                {"DSTA_D", "STATUSD"}, {"DCAT", "CATEGORIA"}, {"DTPR", "TIPO_PROD"}};
            for (const auto &[campo, sorgente] : codici)
                testo(campo, art.GetTrimString(sorgente));
            const double giacenza = art.GetDouble("GIACENZA");
            const double ipotesi = Ipotesi_scarto(giacenza, s.scarto, s.minimo);
            lavoro.ReplaceDouble("IPOTESI", ipotesi);
            static const char *const prezzi[] = {"PRE_1", "PRE_2", "PRE_3"}, *const sconti[] = {"SCO_1", "SCO_2",
                                                                                                "SCO_3"};
            for (int i = 0; i < 3; ++i) {
                const auto [p, sc] = letture.Listino(art, s.listini[size_t(i)], codice, chiave_pulita);
                lavoro.ReplaceDouble(prezzi[i], p);
                lavoro.ReplaceDouble(sconti[i], sc);
            }
            const auto [pc, sc] = letture.Listino(art, s.listino_cliente, codice, chiave_pulita);
            lavoro.ReplaceDouble("PRE_C", pc);
            lavoro.ReplaceDouble("SCO_C", sc);
            // The customer's price less its discount: 100 with 15 gives 85. Without a customer
            // list it is 0.
            lavoro.ReplaceDouble(
                "PRE_S", s.listino_cliente > 0 ? Applica_percentuali(QStringLiteral("-"), 2, pc, sc, 0, 0) : 0.0);
            // A group that is not in the map leaves DGRU blank and is no error.
            if (const QString gruppo = art.GetTrimString("GRUPPO"); letture.gruppi_letti && !gruppo.isEmpty()) {
                const auto ig = letture.gruppi.find(gruppo.trimmed().toUpper());
                if (ig != letture.gruppi.end())
                    lavoro.ReplaceString("DGRU", ig->second);
            }
            if (!s.lingua.isEmpty() && a.arttra && a.arttra->IsOpen()) {
                QString d1, d2;
                bool trovata = false;
                if (letture.traduzioni_lette) {
                    const auto it = letture.traduzioni.constFind(chiave_pulita);
                    if ((trovata = it != letture.traduzioni.constEnd())) {
                        d1 = it->first;
                        d2 = it->second;
                    }
                } else {
                    trovata = Trova_traduzione(codice, s.lingua, d1, d2, *a.arttra, false) > 0;
                }
                // The first description decides: if it is blank, the second alone is not written.
                // The outer trim removes the blank left at the end when the second is empty.
                if (trovata && !d1.trimmed().isEmpty())
                    lavoro.ReplaceString("DTRA", (d1.trimmed() + QLatin1Char(' ') + d2.trimmed()).trimmed());
            }
            // When this becomes true artnote stands on the article's record, by record number or
            // by seek, and the fields below are read from there.
            bool con_note = false;
            if (note_lette) {
                const auto in = note.constFind(maiuscolo);
                if ((con_note = in != note.constEnd()))
                    a.artnote->Go(*in);
            } else {
                con_note = a.artnote && a.artnote->IsOpen() && a.artnote->Seek(Chiave_campagna(codice.toUpper()));
            }
            if (con_note) {
                for (const char *c : {"NOTE_C", "NOTE_D", "NOTE_E", "NOTE_F", "NOTE_G"})
                    testo(c, a.artnote->GetTrimString(c));
                if (const QString memo = a.artnote->GetMemo("NOTE").trimmed(); !memo.isEmpty())
                    lavoro.ReplaceMemo("NOTE", memo);
            }
            // The two texts are simply joined, so link must bring its own separator: "foto/" and
            // A1 give foto/A1.jpg. Whether the picture exists is not looked at.
            lavoro.ReplaceString("LINKFOTO", s.link + codice + QStringLiteral(".jpg"));
            // The phases' figures (the first row of a code takes them) and
            // the three hypotheses.
            Fasi_campagna f;
            if (Prendi_fasi(codice, f)) {
                if (f.impdat != 0 || f.preven != 0 || f.imptot != 0) {
                    lavoro.ReplaceDouble("IMPDAT", f.impdat);
                    lavoro.ReplaceDouble("PREVEN", f.preven);
                    lavoro.ReplaceDouble("IMPTOT", f.imptot);
                }
                if (f.pezpro != 0)
                    lavoro.ReplaceDouble("PEZPRO", f.pezpro);
                if (f.venpre != 0)
                    lavoro.ReplaceDouble("VENPRE", f.venpre);
                // As stored: the hypotheses take the figures the row holds.
                f.impdat = lavoro.GetDouble("IMPDAT");
                f.imptot = lavoro.GetDouble("IMPTOT");
                f.pezpro = lavoro.GetDouble("PEZPRO");
                f.preven = lavoro.GetDouble("PREVEN");
            }
            const double g = lavoro.GetDouble("GIACENZA"), ip = lavoro.GetDouble("IPOTESI"),
                         lotto = lavoro.GetDouble("LOTTO_ECON");
            // With stock 100, share 10, campaigns 20, lot 50, orders since the date 40, all open
            // orders 60 and last year's orders 30: IPOESP is 100-20-10-20+50 = 100, IPOPRU
            // 100-60-10-20 = 10 and IPONOR 100-40-10-20-30 = 0. IPOESP counts only half of the
            // committed quantity and adds a lot. Results below 0 are kept.
            lavoro.ReplaceDouble("IPOESP", Arrotonda(0, g - f.impdat / 2 - ip - f.pezpro + lotto));
            lavoro.ReplaceDouble("IPOPRU", Arrotonda(0, g - f.imptot - ip - f.pezpro));
            lavoro.ReplaceDouble("IPONOR", Arrotonda(0, g - f.impdat - ip - f.pezpro - f.preven));
            lavoro.Commit();
            // With the components in memory only products that have some are noted. Otherwise
            // every row is, and the later seek finds out.
            if (!componenti_letti || componenti.contains(maiuscolo))
                con_componenti.push_back(lavoro.RecNo());
            ++esito.righe;
            return true;
        },
        passo_scansione);
    if (scorsi < 0) {
        esito.abbandonato = true;
        return esito;
    }
    if (esito.righe == 0)
        return esito;

    // The components of the rows that have them and their discounted price
    // on the customer's list, once the scan is done with the articles.
    const QString finale = QStringLiteral(" Calcolo FINALE in corso. Attendere ...");
    op.mostra(finale, 0);
    op.mostra(QString(), 1);
    if (a.artcom && a.artcom->IsOpen()) {
        // Component codes are sought in the article table, which is free to move now that the scan
        // has ended.
        a.articoli->SetOrder(1);
        int n = 0;
        for (const uint32_t rec : con_componenti) {
            op.progresso(++n, int(con_componenti.size()));
            if (passo.abbandonato(
                    op, [&finale] { return finale; }, 0)) {
                esito.abbandonato = true;
                return esito;
            }
            lavoro.Go(rec);
            const QString codice = lavoro.GetTrimString("CODICE").toUpper();
            std::vector<std::pair<QString, double>> letti;
            const std::vector<std::pair<QString, double>> *righe_componenti = &letti;
            if (componenti_letti) {
                // Points into the map to avoid a copy. The rows noted were tested against this
                // map, so the code is expected there; a missing one would just give an empty list.
                righe_componenti = &componenti[codice];
            } else {
                // Soft seek stops at the next key when none matches, and the test on CODICEPRO in
                // the loop then ends it at once. It is switched off straight away so that later
                // seeks on this table match exactly.
                a.artcom->SetSoftSeek(true);
                a.artcom->Seek(Chiave_campagna(codice));
                a.artcom->SetSoftSeek(false);
                for (; !a.artcom->Eof() && a.artcom->GetTrimString("CODICEPRO").toUpper() == codice; a.artcom->Skip(1))
                    if (!a.artcom->IsDeleted())
                        letti.emplace_back(a.artcom->GetTrimString("CODICECOM"), a.artcom->GetDouble("QTACOM"));
            }
            QStringList righe;
            double costo = 0;
            for (const auto &[c, qta] : *righe_componenti) {
                // A component without a quantity counts as one piece.
                const double q = qta == 0 ? 1 : qta;
                // A component that is not among the articles is missing from both the text and the
                // cost. The seek also puts articoli on the row that the description and lists 1..7
                // are read from, so it must come first.
                if (c.isEmpty() || !a.articoli->Seek(Chiave_campagna(c.toUpper())))
                    continue;
                righe << c + QLatin1Char('/') + a.articoli->GetTrimString("DESC");
                const auto [p, d] = letture.Listino(*a.articoli, s.listino_cliente, c);
                // The discount is applied to price times quantity: 3 pieces at 5 less 10 percent
                // add 13.50. The total is rounded to cents after each component.
                costo = Arrotonda(2, costo + Applica_percentuali(QStringLiteral("-"), 2, p * q, d, 0, 0));
            }
            // Without a component found the row keeps its blank COMPONENTE and COS_C.
            if (righe.isEmpty())
                continue;
            lavoro.ReplaceMemo("COMPONENTE", righe.join(QLatin1Char('\n')));
            lavoro.ReplaceDouble("COS_C", costo);
            lavoro.Commit();
        }
    }
    lavoro.GoTop();
    return esito;
}

} // namespace vorn

namespace vorn {

// The list of chosen articles. PUNTA is the record number of the article, which is what the
// calculation compares, while CODICE and DESC are copies. Its 6 digits hold numbers up to 999999.
Tabella_analisi Tabella_selezione_campagna()
{
    return {.nome = QStringLiteral("_ARTSAR"),
            .file = QStringLiteral("_ARTSAR.DBF"),
            .campi = {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 90, 0}, {"PUNTA", 'N', 6, 0}},
            .indici = {}};
}

// The record numbers of the chosen articles, without duplicates. An empty set used as the
// calculation's choice does not mean "none": there it takes every article of the range.
QSet<uint32_t> Record_selezione_campagna(Tabella &lista)
{
    QSet<uint32_t> r;
    lista.Refresh();
    // Goes by record number, which passes through deleted rows as well, so they are left out by
    // the test below.
    for (uint32_t i = 1; i <= lista.RecCount(); ++i) {
        lista.Go(i);
        if (!lista.IsDeleted() && lista.GetInteger("PUNTA") > 0)
            r.insert(uint32_t(lista.GetInteger("PUNTA")));
    }
    return r;
}

// Pairs the invoice table of each year with the causes of the current year, so one set of causes
// decides what is a return in all years.
std::vector<std::pair<QString, QString>> Fatture_campagna(const std::vector<Anno_area> &anni)
{
    std::vector<std::pair<QString, QString>> r;
    QString causali;
    for (const Anno_area &a : anni)
        if (a.corrente)
            causali = a.Sql(QStringLiteral("CAUSAMAG"));
    // Without causes the list is empty, and the calculation then leaves out the invoice phase.
    if (causali.isEmpty())
        return r;
    // A year without invoices is skipped and takes no column in the direct reading.
    for (const Anno_area &a : anni)
        if (a.Ha(QStringLiteral("FATMOV")))
            r.emplace_back(a.Sql(QStringLiteral("FATMOV")), causali);
    return r;
}

const std::vector<Documento_campagna> &Documenti_campagna()
{
    // Each entry names the head and line tables and the fields that make up the document's key.
    // The first flag adds CODCAUSA to that key, the second marks campaign lines, which are read
    // without a TIPO test. Being static, the entries can be pointed to for the whole run.
    static const std::vector<Documento_campagna> d{
        {4, "Preventivo Cliente", "PREVENTI", "PREVEMOV", "NUMERO", "DATA", false, false},
        {1, "Ordine Cliente", "ORDCLI", "ORDMOVC", "NUMERO", "DATA", false, false},
        {2, "Fattura", "FATTURE", "FATMOV", "NUMERO", "DATA", true, false},
        {3, "DDT", "BOLLE", "BOLMOV", "NUMERO", "DATA", true, false},
        {5, "Preventivo Fornitore", "OFFFOR", "OFFFMOV", "NUMERO", "DATA", false, false},
        {6, "Ordine Fornitore", "ORDFOR", "ORDMOVF", "NUMERO", "DATA", false, false},
        {7, "Movimento di Magazzino", "MOVMAG", "MOVDET", "N_REGISTRA", "DATA_REG", false, false},
        {8, "Campagna", "CAMPAGNE", "CAMPADET", "NUMERO", "", false, true}};
    return d;
}

// Gives a pointer into the static list, not to be freed, or null for an unknown type, which the
// caller has to test.
const Documento_campagna *Documento_campagna_tipo(int tipo)
{
    for (const Documento_campagna &d : Documenti_campagna())
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

// Replaces the list with the articles of one document and returns how many rows were written.
// testata must already stand on that document, since number, date and cause are read from its
// current row. The list is emptied first, so a document without usable lines leaves it empty.
int Importa_documento_campagna(const Documento_campagna &d, Tabella &testata, Tabella &righe, Tabella &articoli,
                               Tabella &lista)
{
    const int64_t numero = testata.GetLong(d.numero);
    const bool con_data = *d.data != 0;
    const QDate data = con_data ? testata.GetDate(d.data) : QDate();
    const int causale = d.causale ? testata.GetInteger("CODCAUSA") : 0;
    // The key is built in fixed widths: 6 characters for the number, 8 for the date if there is
    // one, 3 for the cause if used, thus 17 with all three. The order of the parts has to be that
    // of the line table's order 1.
    QString chiave = Numero_con_spazi(numero, 6);
    if (con_data)
        chiave += data.toString(QStringLiteral("yyyyMMdd"));
    if (d.causale)
        chiave += Numero_con_spazi(causale, 3);
    lista.Zap();
    articoli.Refresh();
    righe.Refresh();
    righe.SetOrder(1);
    int n = 0;
    for (righe.Seek(chiave); !righe.Eof(); righe.Skip(1)) {
        // Compares the fields themselves, so the walk ends at the first line of another document
        // and also when the seek stopped elsewhere.
        if (righe.GetLong(d.numero) != numero || (con_data && righe.GetDate(d.data) != data) ||
            (d.causale && righe.GetInteger("CODCAUSA") != causale))
            break;
        // Deleted lines are passed over instead of ending the walk, as valid ones may follow.
        if (righe.IsDeleted())
            continue;
        const QString codice = righe.GetTrimString("ARTICOLO");
        if ((!d.campagna && righe.GetTrimString("TIPO").toUpper() != u"A") || codice.isEmpty())
            continue;
        // A code that is not among the articles gives no row, so the count can be lower than the
        // document's lines.
        const int record = Trova_articolo(codice, articoli);
        if (record <= 0)
            continue;
        lista.AppendBlank();
        lista.ReplaceString("CODICE", codice);
        // For a campaign the description is read from articoli, which relies on the search above
        // having left it on the article found.
        lista.ReplaceString("DESC", d.campagna ? articoli.GetTrimString("DESC") : righe.GetTrimString("DESC"));
        // An article on two lines of the document gives two rows with the same number;
        // Record_selezione_campagna makes them one.
        lista.ReplaceLong("PUNTA", record);
        lista.Commit();
        ++n;
    }
    return n;
}

} // namespace vorn
