/*
 * Selects the collection movements of FATMIN that meet the user's criteria and writes them to a
 * work table, with a second one holding the total of each collection type. The archive is read
 * once from top to end, each row passes through one filter, and the accepted rows wait in memory
 * until they are sorted. Only then are they written, completed with customer name and type
 * description, while the totals grow alongside. Both work tables belong to the caller and are left
 * open on their first row.
 */
#include "lib/incassi/movimenti_incasso.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace vorn {

namespace {

// A limit of 0 is not set. An upper limit also refuses numbers below 1: with da 0 and a 50, 50
// passes and 0 does not, while without limits 0 passes.
bool numeroNeiLimiti(int n, int da, int a)
{
    if (da > 0 && n < da)
        return false;
    if (a > 0 && (n > a || n < 1))
        return false;
    return true;
}

// A last date alone lets the empty dates through.
bool dataNeiLimiti(const QDate &d, const QDate &dal, const QDate &al)
{
    // A first date refuses empty dates, so with both limits set no empty date reaches the second
    // test.
    if (dal.isValid() && (!d.isValid() || d < dal))
        return false;
    if (al.isValid() && d.isValid() && d > al)
        return false;
    return true;
}

// Empty when the account is incomplete or not in CLIENTI, so the movement is still listed, without
// a name.
QString nomeClienteMovimento(Tabella &clienti, int mmcc, int ssss)
{
    if (mmcc <= 0 || ssss <= 0)
        return {};
    clienti.SetOrder(1);
    clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    // The numbers are compared again on the row found, so another account's name is never taken.
    if (!clienti.Found() || clienti.GetInteger("MMCC") != mmcc || clienti.GetInteger("SSSS") != ssss)
        return {};
    // Each addition after one blank, its own trailing blanks dropped: an
    // empty first addition still leaves its blank.
    QString nome = clienti.GetTrimString("RAG_SOC");
    // "BAR", an empty first addition and "SEDE" give "BAR  SEDE", with two blanks.
    for (const char *campo : {"DE_AGG1", "DE_AGG2"}) {
        QString agg = clienti.GetString(campo);
        while (!agg.isEmpty() && agg.back() == u' ')
            agg.chop(1);
        nome += u' ' + agg;
    }
    // Two empty additions leave two blanks at the end, dropped here.
    while (!nome.isEmpty() && nome.back() == u' ')
        nome.chop(1);
    return nome;
}

} // namespace

// Every criterion that is set must hold. It works on plain values and touches no table, so the
// order of the tests does not change the result.
bool Movimento_selezionato(const Criteri_movimenti &c, int numope, const QDate &datareg, int numero, const QDate &data,
                           double incasso, int numreg, int mmcc, int ssss, const QString &tipoinc)
{
    if (numero < 1)
        return false;
    if (!numeroNeiLimiti(numope, c.ope_da, c.ope_a) || !numeroNeiLimiti(numero, c.num_da, c.num_a))
        return false;
    if (!dataNeiLimiti(datareg, c.reg_dal, c.reg_al) || !dataNeiLimiti(data, c.doc_dal, c.doc_al))
        return false;
    // Limits are compared with the amount without sign, to the cent: -50.00 falls within 50 to 100
    // just as 50.00 does.
    const double assoluto = Arrotonda(2, std::fabs(incasso));
    if (c.imp_da > 0 && assoluto < c.imp_da)
        return false;
    // An upper limit also drops zero amounts; a lower limit of 0 would not do it.
    if (c.imp_a > 0 && (assoluto > c.imp_a || assoluto < 0.01))
        return false;
    // 1 keeps movements without a registration number, 2 those with one; other values keep both.
    if ((c.stato == 1 && numreg > 0) || (c.stato == 2 && numreg <= 0))
        return false;
    // The customer counts only with both numbers above 0; one alone filters nothing.
    if (c.mmcc > 0 && c.ssss > 0 && (mmcc != c.mmcc || ssss != c.ssss))
        return false;
    if (!c.tipoinc.trimmed().isEmpty() && tipoinc.trimmed().toUpper() != c.tipoinc.trimmed().toUpper())
        return false;
    return true;
}

// Returns the number of movements written, 0 when none matches, or -1 after showing a message.
int Seleziona_movimenti_incasso(const Criteri_movimenti &c, Tabella &fnminc, Tabella &riminc)
{
    // The caller may pass tables still open from an earlier selection; they are closed before
    // being opened again.
    for (Tabella *t : {&fnminc, &riminc})
        if (t->IsOpen())
            t->Close();
    Tabella fatmin{QStringLiteral("FATMIN")}, clienti{QStringLiteral("CLIENTI")}, tab_tpa{QStringLiteral("TAB_TPA")};
    Tabella catalogo{QStringLiteral("TABM2")};
    const QString fallita = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n");
    // An archive or work file that cannot be opened is told as the selection's
    // failure, with what the opener found.
    QString causa;
    bool aperte = false;
    {
        // The chain stops at the first failure, so work tables are opened only after the archives.
        // The text is read before the holder goes out of scope, and the block ends before the
        // final message is shown.
        const Messaggi_trattenuti apertura;
        aperte = Apri_archivi(false, {&fatmin, &clienti, &tab_tpa}, {}, catalogo, true) &&
                 Apri_tabella_lavoro(fnminc, QStringLiteral("_FNMINC"),
                                     {{"NUMERO", 'N', 6, 0},
                                      {"DATA", 'D', 8, 0},
                                      {"CODCAUSA", 'N', 3, 0},
                                      {"MMCC", 'N', 4, 0},
                                      {"SSSS", 'N', 4, 0},
                                      {"TGEN", 'N', 15, 2},
                                      {"INCASSO", 'N', 12, 2},
                                      {"DATAREG", 'D', 8, 0},
                                      {"CAUSAMC", 'N', 3, 0},
                                      {"DESCMOV", 'C', 50, 0},
                                      {"TIPOINC", 'C', 2, 0},
                                      {"MMCCDA", 'N', 4, 0},
                                      {"SSSSDA", 'N', 4, 0},
                                      {"TREG", 'N', 12, 2},
                                      {"NUMOPE", 'N', 6, 0},
                                      {"NUMREG", 'N', 6, 0},
                                      {"TIPOFN", 'C', 1, 0},
                                      {"RAG_SOC", 'C', 90, 0},
                                      {"DINC", 'C', 40, 0}}) &&
                 Apri_tabella_lavoro(riminc, QStringLiteral("_RIMINC"),
                                     {{"TIPOINC", 'C', 2, 0}, {"DINC", 'C', 40, 0}, {"INCASSO", 'N', 15, 2}});
        causa = apertura.Testo();
    }
    if (!aperte) {
        Mostra_messaggio(fallita + causa);
        return -1;
    }
    try {
        // The selected rows kept in memory, then written in registration
        // date and operation order.
        static const char *const kNumeri[] = {"NUMERO",  "CODCAUSA", "MMCC",   "SSSS", "TGEN",   "INCASSO",
                                              "CAUSAMC", "MMCCDA",   "SSSSDA", "TREG", "NUMOPE", "NUMREG"};
        struct Riga
        {
            QString chiave;
            // Same positions as kNumeri. Below, 2 and 3 are read as the account and 5 as INCASSO,
            // so reordering that list means changing those indexes.
            std::array<double, std::size(kNumeri)> numeri;
            QDate data, datareg;
            QString descmov, tipoinc;
        };
        std::vector<Riga> righe;
        fatmin.SetOrder(0);
        for (fatmin.GoTop(); !fatmin.Eof(); fatmin.Skip(1)) {
            if (fatmin.IsDeleted())
                continue;
            const int numope = int(fatmin.GetLong("NUMOPE"));
            const QDate datareg = fatmin.GetDate("DATAREG");
            if (!Movimento_selezionato(c, numope, datareg, int(fatmin.GetLong("NUMERO")), fatmin.GetDate("DATA"),
                                       fatmin.GetDouble("INCASSO"), int(fatmin.GetLong("NUMREG")),
                                       fatmin.GetInteger("MMCC"), fatmin.GetInteger("SSSS"),
                                       fatmin.GetTrimString("TIPOINC")))
                continue;
            // Date first, then the operation number padded to six characters, so that comparing
            // text puts 9 before 10.
            Riga r{Data_chiave(datareg) + Numero_con_spazi(numope, 6),
                   {},
                   fatmin.GetDate("DATA"),
                   datareg,
                   fatmin.GetTrimString("DESCMOV"),
                   fatmin.GetTrimString("TIPOINC")};
            for (size_t i = 0; i < std::size(kNumeri); ++i)
                r.numeri[i] = fatmin.GetDouble(kNumeri[i]);
            righe.push_back(std::move(r));
        }
        // Stable, so movements with the same date and operation keep the order in which they were
        // read.
        std::stable_sort(righe.begin(), righe.end(), [](const Riga &x, const Riga &y) { return x.chiave < y.chiave; });
        // The key holds the type as stored, so "ab" and "AB" are totalled apart although they
        // share one description. The map's order is also the order of the totals' rows.
        std::map<std::pair<QString, QString>, double> per_tipo;
        // Names and descriptions read once each.
        std::map<std::pair<int, int>, QString> nomi;
        std::map<QString, QString> descrizioni;
        for (const Riga &r : righe) {
            const QString tipo = r.tipoinc.toUpper();
            auto d = descrizioni.find(tipo);
            // Unknown codes are remembered with an empty description too, so each is sought only
            // once.
            if (d == descrizioni.end()) {
                QString testo;
                if (!tipo.isEmpty()) {
                    tab_tpa.SetOrder(1);
                    tab_tpa.Seek(tipo);
                    if (tab_tpa.Found() && tab_tpa.GetTrimString("CODICE").toUpper() == tipo)
                        testo = tab_tpa.GetTrimString("DESC");
                }
                d = descrizioni.emplace(tipo, testo).first;
            }
            const QString &dinc = d->second;
            const std::pair<int, int> conto{int(r.numeri[2]), int(r.numeri[3])};
            auto n = nomi.find(conto);
            if (n == nomi.end())
                n = nomi.emplace(conto, nomeClienteMovimento(clienti, conto.first, conto.second)).first;
            fnminc.AppendBlank();
            for (size_t i = 0; i < std::size(kNumeri); ++i)
                fnminc.ReplaceDouble(kNumeri[i], r.numeri[i]);
            fnminc.ReplaceDate("DATA", r.data);
            fnminc.ReplaceDate("DATAREG", r.datareg);
            fnminc.ReplaceString("DESCMOV", r.descmov);
            fnminc.ReplaceString("TIPOINC", r.tipoinc);
            const double incasso = r.numeri[5];
            // Negative amounts are marked N; zero counts as F.
            fnminc.ReplaceString("TIPOFN", incasso < 0 ? QStringLiteral("N") : QStringLiteral("F"));
            fnminc.ReplaceString("RAG_SOC", n->second);
            fnminc.ReplaceString("DINC", dinc);
            fnminc.Commit();
            double &somma = per_tipo[{r.tipoinc, dinc}];
            // Rounded at each addition, so binary remainders do not pile up: 0.10 + 0.20 is kept
            // as 0.30.
            somma = Arrotonda(2, somma + incasso);
        }
        for (const auto &[tipo, somma] : per_tipo) {
            riminc.AppendBlank();
            riminc.ReplaceString("TIPOINC", tipo.first);
            riminc.ReplaceString("DINC", tipo.second);
            riminc.ReplaceDouble("INCASSO", somma);
            riminc.Commit();
        }
        // Appending leaves each table on its last row; the caller starts reading from the first.
        fnminc.GoTop();
        riminc.GoTop();
        return int(righe.size());
    } catch (const TableError &e) {
        // Reached from any table operation above, in reading or in writing. Rows already committed
        // are not removed, so the work tables may hold only part of the selection after -1.
        Mostra_messaggio(fallita + QString::fromStdString(e.what()));
        return -1;
    }
}

} // namespace vorn
