/*
 * Removes the rows of CLSTOFAT for one year or for all, or recomputes them from the invoice and
 * order tables of the working years. Both jobs hold the table through a Blocchi_documento, queue
 * their changes in a Scrittura_calcolata and hand them to Scrivi_ripristino in one go. The rebuild
 * composes its statements first, then takes the locks, runs the statements, sums the groups into a
 * map keyed by customer and year, and compares that map with the rows as they stand. The name
 * list, the decimals and the figure vectors share one field order, so they must change together.
 * Packing comes last, once the locks are released.
 */
#include "lib/ripristini/ripristino_fatturato.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace vorn {

namespace {

const QString kTitolo_azzeramento_fatturato = QStringLiteral(" Azzeramento Progressivi ");
const QString kTitolo_ripristino_fatturato = QStringLiteral(" Ripristino Progressivi ");
const QString kEsclusivo_fatturato =
    QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");

// The figures of a row: the 24 months, the two series' totals, the points,
// the grand total and the collected amount; the two latest dates.
const std::vector<std::string> &numeriFatturato()
{
    // Built once, and its order fixes the positions used elsewhere: 0-11 the months of "_1", 12-23
    // those of "_2", 24 and 25 the series totals, then 26 TOTPUNTI, 27 TOTGEN and 28 TOTINC. A
    // field inserted before the end moves the constants below and the entry with four decimals.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (const char *serie : {"_1", "_2"})
            for (const char *m : {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"})
                v.push_back(std::string(m) + serie);
        for (const char *f : {"TOT_1", "TOT_2", "TOTPUNTI", "TOTGEN", "TOTINC"})
            v.emplace_back(f);
        return v;
    }();
    return n;
}

// One entry for each name of numeriFatturato, in the same order. The rebuild also rounds with
// these, so its figures have the precision given to the write.
std::vector<int> decimaliFatturato()
{
    std::vector<int> d(numeriFatturato().size(), 2);
    d[26] = 4; // TOTPUNTI
    return d;
}

// The field must be in the list: an unknown name gives the list's size, one past the last valid
// position of a figure vector.
size_t indiceFatturato(const char *campo)
{
    const auto &n = numeriFatturato();
    return size_t(std::find(n.begin(), n.end(), campo) - n.begin());
}

// Two separate index ranges: the first three are positions in Figure::numeri, the last two in
// Figure::date, where 0 is DATA_U_FAT and 1 is DATA_U_ORD as listed in tabellaFatturato.
enum : size_t { kFat_punti = 26, kFat_generale = 27, kFat_incassato = 28, kFat_data_fattura = 0, kFat_data_ordine = 1 };

Tabella_calcolata tabellaFatturato(Tabella &t)
{
    return {.tabella = &t,
            .numeri = numeriFatturato(),
            .decimali = decimaliFatturato(),
            .date = {"DATA_U_FAT", "DATA_U_ORD"}};
}

// Sized in full from the start, so the sums can be added by position without a check. An invalid
// date means that no invoice or order has been met yet.
Figure figuraFatturatoVuota()
{
    return {std::vector<double>(numeriFatturato().size(), 0.0), std::vector<QDate>(2)};
}

// One SELECT per working year over the year's table, joined by UNION ALL;
// a year listed twice stops (false, after its message). A table found
// above the year folders, shared by several years, is read once.
bool unioneAnniFatturato(const QString &file, const QString &nome,
                         const std::function<QString(const QString &sql)> &blocco, int anno, QStringList &righe,
                         std::vector<SqlValue> &valori, QStringList &usate)
{
    std::set<int> anni;
    std::set<QString> cartelle;
    for (const Anno_ditta &a : Leggi_aree_ditta().righe) {
        if (a.anno <= 0 || a.cartella.isEmpty())
            continue;
        const QString dove = Cartella_tabella_anno(file + QStringLiteral(".DBF"), a.cartella);
        if (dove.isEmpty()) {
            // A year without its file is reported and left out, the others go on. If no year is
            // left, righe stays empty and the caller stops on that.
            Mostra_messaggio(Messaggio_anno_senza_file(nome, a));
            continue;
        }
        // The year is tested before the folder, so two entries for the same year stop the job even
        // when they lead to the same file. Entries skipped above do not count.
        if (!anni.insert(a.anno).second) {
            Mostra_messaggio(Messaggio_anno_ripetuto(a.anno));
            return false;
        }
        const QString sql = Percorso_tabella_sql(dove, file);
        // The path is cleaned and put in upper case, so two spellings of one folder count as one.
        // With 2023 and 2024 both leading to one shared table, a single block reads it, and the
        // grouping by YEAR still keeps the two years apart.
        if (sql.isEmpty() || !cartelle.insert(QDir::cleanPath(dove).toUpper()).second)
            continue;
        // The joining words go before each block except the first, which leaves the end free for
        // the caller's single ORDER BY.
        if (!righe.isEmpty())
            righe << QStringLiteral("UNION ALL ");
        righe << blocco(sql);
        usate << dove;
        // Each block holds one "?" when a year is asked for, so one value is added per block. This
        // condition must stay the same as the one that puts the filter in the statements.
        if (anno > 0)
            valori.push_back(SqlValue::integer(anno));
    }
    return true;
}

// Rows of an empty date or one the date check refuses give an invalid date.
QDate dataValidaFatturato(const SqlRowSet &r, const char *campo)
{
    const QString t = r.getDateString(campo);
    return !t.isEmpty() && Controllo_data(t, false, true) ? QDate::fromString(t, QStringLiteral("dd.MM.yyyy"))
                                                          : QDate();
}

// Packs the table when this workstation can have it alone; otherwise the
// removed rows stay hidden until a later pack. avvisa: the status and the
// message of a failing pack (the reset's; the rebuild packs silently).
void compattaFatturato(Tabella &t, Operazione_lunga &op, bool avvisa = true)
{
    // Taken while the table is still open, so that the same file is opened again. The caller must
    // have released its locks, and must not read the table afterwards, since it is closed here.
    const QString cartella = QString::fromStdString(t.FilePath().parent_path().string());
    t.Close();
    try {
        t.Apri_in(cartella, QStringLiteral("CLSTOFAT.DBF"), {QStringLiteral("CLSTOFAT.NTX")}, true, false);
    } catch (const TableError &) {
        return;
    }
    if (avvisa)
        op.mostra(QStringLiteral(" Compressione dati in corso ..."), 0);
    try {
        t.Pack();
    } catch (const TableError &) {
        if (avvisa)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile comprimere il File dei Fatturati."));
    }
    t.Close();
}

// The lock set may already contain other tables: CLSTOFAT is added and Prendi then takes them all
// together. False covers both a table not opened and a lock refused, and the callers report either
// as bloccato.
bool apriFatturatoBloccato(Tabella &clstofat, Blocchi_documento &blocco)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clstofat}, {}, catalogo, true))
        return false;
    blocco.Tabella_intera(clstofat);
    return blocco.Prendi();
}

} // namespace

Esito_ripristino Azzera_fatturato_clienti(int anno, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    Operazione_lunga op(avanzamento, kTitolo_azzeramento_fatturato);
    op.mostra(QStringLiteral(" Apertura File in corso ..."), 0);
    Tabella clstofat(QStringLiteral("CLSTOFAT"));
    Blocchi_documento blocco;
    if (!apriFatturatoBloccato(clstofat, blocco)) {
        esito.bloccato = true;
        return esito;
    }
    op.mostra(QStringLiteral(" Azzeramento Progressivi in corso ..."), 0);
    Scrittura_calcolata scrittura({tabellaFatturato(clstofat)});
    // Read again now that the lock is held, so rows posted while waiting are seen. Order 0 walks
    // the records in physical order, without depending on an index.
    clstofat.Refresh();
    clstofat.SetOrder(0);
    const int passi = int(clstofat.RecCount());
    int n = 0;
    // Every year goes at once; of one year, Esc keeps the rows taken
    // before it (removed and packed away).
    if (anno <= 0)
        op.senza_abbandono();
    for (clstofat.GoTop(); !clstofat.Eof(); clstofat.Skip(1)) {
        if (op.abbandonato()) {
            esito.abbandonato = true;
            // From here the rows already taken must be written, so a second Esc may not interrupt
            // the writing.
            op.senza_abbandono();
            break;
        }
        op.progresso(++n, passi);
        if (anno <= 0 || clstofat.GetInteger("ANNO") == anno) {
            // Only queued by record number: the table does not change under the walk, and nothing
            // is lost if the job ends before the write.
            scrittura.Elimina(0, clstofat.RecNo());
            ++esito.righe;
        }
    }
    if (!Scrivi_ripristino(scrittura, kTitolo_azzeramento_fatturato.trimmed(), op, esito))
        return esito;
    esito.scritto = esito.righe > 0;
    esito.modificati = esito.righe;
    if (esito.righe > 0) {
        // The rows are written by now. The locks go first because packing closes the table and
        // opens it again for exclusive use.
        blocco.Rilascia();
        compattaFatturato(clstofat, op);
    }
    return esito;
}

Esito_ripristino Ripristina_fatturato_clienti(int anno, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    Operazione_lunga op(avanzamento, kTitolo_ripristino_fatturato);
    // The rebuild runs to its end: Esc is taken off the queue and dropped.
    op.senza_abbandono();
    op.mostra(QStringLiteral(" Apertura File in corso"), 0);
    op.mostra(QStringLiteral(" Attendere ..."), 1);
    const auto fase = [&](int k) {
        op.mostra(QStringLiteral(" Selezione Fase %1/5 in corso").arg(k), 0);
        op.mostra({}, 1);
    };
    // The exit for the cases whose message has already been shown. A refused lock does not pass
    // here: it sets bloccato and not errore.
    const auto stop = [&] {
        esito.errore = true;
        return esito;
    };
    // One CAUSAMAG, found by the search, serves the invoices of every year. An empty path is
    // tested only after the invoice statement has been composed, but before it is run.
    const QString causali =
        Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("CAUSAMAG.DBF")), QStringLiteral("CAUSAMAG"));
    const QString filtro = anno > 0 ? QStringLiteral("AND (YEAR(D.DATA)=?) ") : QString();
    const QString senza_aree =
        QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire.");

    // Phases 1 and 2: the statements over every year.
    fase(1);
    QStringList righe_fatture, righe_ordini, cartelle_fatture, cartelle_ordini;
    std::vector<SqlValue> valori_fatture, valori_ordini;
    if (!unioneAnniFatturato(
            QStringLiteral("FATTURE"), QStringLiteral("Fatture"),
            [&](const QString &tabella) {
                // One row per customer, year, month and series, with the year taken from the
                // invoice date and not from the folder. A reason with both flags "S" counts in
                // series 1. The WHERE on S also drops invoices whose reason is not in CAUSAMAG,
                // despite the outer join. Types N and Z turn the sign of net, points and total,
                // but for the collected amount only that of ACCONTO: INCASSO 50 and ACCONTO 10
                // give 60 normally and 40 for N or Z.
                return QStringList{
                    QStringLiteral("SELECT D.MMCC,D.SSSS,YEAR(D.DATA) AS ANNO,MONTH(D.DATA) AS MESE, "),
                    QStringLiteral("IIF(S.FATTURATO1='S',1,2) AS TIPOFAT, "),
                    QStringLiteral("SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-D.TNET,D.TNET)) AS TFAT, "),
                    QStringLiteral("SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-D.TPUN,D.TPUN)) AS TPUN, "),
                    QStringLiteral("SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-D.TGEN,D.TGEN)) AS TGEN, "),
                    QStringLiteral(
                        "SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),D.INCASSO-D.ACCONTO,D.INCASSO+D.ACCONTO)) AS TINC, "),
                    QStringLiteral("MAX(D.DATA) AS DATAULT "),
                    QStringLiteral("FROM ") + tabella + QStringLiteral(" D "),
                    QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) "),
                    QStringLiteral("WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ") + filtro,
                    QStringLiteral("GROUP BY 1,2,3,4,5 ")}
                    .join(QString());
            },
            anno, righe_fatture, valori_fatture, cartelle_fatture))
        return stop();
    if (righe_fatture.isEmpty() || causali.isEmpty()) {
        Mostra_messaggio(senza_aree);
        return stop();
    }
    // Added once after the last block, so it sorts the whole union by column position.
    righe_fatture << QStringLiteral("ORDER BY 1,2,3,4,5 ");
    fase(2);
    if (!unioneAnniFatturato(
            QStringLiteral("ORDCLI"), QStringLiteral("Ordini Clienti"),
            [&](const QString &tabella) {
                // Orders give no amounts, only the latest date for each customer and year.
                return QStringLiteral("SELECT MMCC,SSSS,YEAR(DATA) AS ANNO, MAX(DATA) AS DATAULT FROM ") + tabella +
                       (anno > 0 ? QStringLiteral(" WHERE (YEAR(DATA)=?) ") : QStringLiteral(" ")) +
                       QStringLiteral("GROUP BY 1,2,3 ");
            },
            anno, righe_ordini, valori_ordini, cartelle_ordini))
        return stop();
    if (righe_ordini.isEmpty()) {
        Mostra_messaggio(senza_aree);
        return stop();
    }
    righe_ordini << QStringLiteral("ORDER BY 1,2,3 ");

    // CLSTOFAT and every invoice and order table read held whole in the one
    // lock order: a posting either ended before the statements or waits
    // for the end of the job, and is never counted twice.
    Tabella clstofat(QStringLiteral("CLSTOFAT"));
    Blocchi_documento blocco;
    // Held by pointer because the lock set is given references to these tables: their addresses
    // must not move when the vector grows.
    std::vector<std::unique_ptr<Tabella>> fonti;
    try {
        for (const auto &[cartelle, nome] :
             {std::pair{&cartelle_fatture, QStringLiteral("FATTURE")}, {&cartelle_ordini, QStringLiteral("ORDCLI")}})
            for (const QString &c : *cartelle) {
                fonti.push_back(std::make_unique<Tabella>(nome));
                fonti.back()->Apri_in(c, nome + QStringLiteral(".DBF"), {}, false, false);
                blocco.Tabella_intera(*fonti.back());
            }
    } catch (const TableError &) {
        Mostra_messaggio(kEsclusivo_fatturato);
        return stop();
    }
    // Takes in one request the source tables registered above and CLSTOFAT. The statements must
    // run after this, otherwise a posting could slip in between the sums and the rows read below.
    if (!apriFatturatoBloccato(clstofat, blocco)) {
        esito.bloccato = true;
        return esito;
    }
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet fatture, ordini;
    if (!sql.connect() ||
        !sql.open(std::vector<QString>(righe_fatture.begin(), righe_fatture.end()), fatture, valori_fatture) ||
        !sql.open(std::vector<QString>(righe_ordini.begin(), righe_ordini.end()), ordini, valori_ordini)) {
        Mostra_messaggio(kEsclusivo_fatturato);
        return stop();
    }
    esito.righe = fatture.recordCount() + ordini.recordCount();
    // With no invoice and no order the job ends without errore and leaves CLSTOFAT as it is; it
    // does not empty it.
    if (esito.righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));
        return esito;
    }

    // Phases 4 and 5 in memory: each group placed by the posting's rule.
    using Chiave = std::tuple<int, int, int>;
    std::map<Chiave, Figure> nuove;
    // Finds the figures of a customer and year, or creates them at zero. Several groups lead to
    // the same entry: the months, the two series, and the same customer found in more than one
    // year's table.
    const auto figura = [&](const Chiave &k) -> Figure & {
        auto it = nuove.find(k);
        if (it == nuove.end())
            it = nuove.emplace(k, figuraFatturatoVuota()).first;
        return it->second;
    };
    // Phase 3: the rows in the job's scope as they stand, under the lock.
    fase(3);
    struct Riga_letta
    {
        uint32_t record;
        Chiave chiave;
        Figure figure;
    };
    std::vector<Riga_letta> lette;
    {
        // Used only for reading: Leggi gives the current record's figures in the field order of
        // tabellaFatturato, ready to be compared position by position with the new ones. Nothing
        // is queued in it.
        Scrittura_calcolata lettura({tabellaFatturato(clstofat)});
        clstofat.Refresh();
        clstofat.SetOrder(0);
        int letti = 0;
        const int passi = int(clstofat.RecCount());
        for (clstofat.GoTop(); !clstofat.Eof(); clstofat.Skip(1)) {
            if (op.abbandonato()) {
                esito.abbandonato = true;
                return esito;
            }
            op.progresso(++letti, passi);
            const Chiave k{clstofat.GetInteger("MMCC"), clstofat.GetInteger("SSSS"), clstofat.GetInteger("ANNO")};
            if (anno <= 0 || std::get<2>(k) == anno)
                lette.push_back({clstofat.RecNo(), k, lettura.Leggi(0)});
        }
    }
    fase(4);
    int n = 0;
    const int passi_fatture = fatture.recordCount();
    for (bool ok = fatture.first(); ok && !fatture.eof(); ok = fatture.next()) {
        if (op.abbandonato()) {
            esito.abbandonato = true;
            return esito;
        }
        op.progresso(++n, passi_fatture);
        const int a = int(fatture.getDouble("ANNO")), mese = int(fatture.getDouble("MESE"));
        const double tfat = fatture.getDouble("TFAT"), tpun = fatture.getDouble("TPUN");
        // Groups without a real year and month are passed over. So is a group whose net amount and
        // points are both 0, for instance 100 invoiced and 100 credited in one month, together
        // with its total, collected amount and last date.
        if (!QDate(a, mese, 1).isValid() || (tfat == 0 && tpun == 0))
            continue;
        const QDate ultima = dataValidaFatturato(fatture, "DATAULT");
        // The group knows only year and month, so the first of the month stands for the document
        // date, a day every month has. The true latest date travels apart in data_ultima_fattura.
        const Parametri_fatturato_cliente p{
            .mmcc = int(fatture.getDouble("MMCC")),
            .ssss = int(fatture.getDouble("SSSS")),
            .data_documento = QDate(a, mese, 1).toString(QStringLiteral("dd.MM.yyyy")),
            .tipo_documento = QStringLiteral("F"),
            .serie = int(fatture.getDouble("TIPOFAT")),
            .importo = tfat,
            .punti = tpun,
            .totale = fatture.getDouble("TGEN"),
            .incassato = fatture.getDouble("TINC"),
            .data_ultima_fattura = ultima.isValid() ? ultima.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
        const Effetto_fatturato e = Effetto_fatturato_cliente(p);
        if (!e.conta)
            continue;
        // The year comes from the posting rule's answer, not from the group. The same answer names
        // the month and series total fields, which must be in numeriFatturato.
        Figure &f = figura({p.mmcc, p.ssss, e.anno});
        f.numeri[indiceFatturato(e.mese)] += e.importo;
        f.numeri[indiceFatturato(e.totale_serie)] += e.importo;
        f.numeri[kFat_punti] += e.punti;
        f.numeri[kFat_generale] += e.totale;
        f.numeri[kFat_incassato] += e.incassato;
        QDate &d = f.date[kFat_data_fattura];
        // The groups do not arrive in date order, as they are sorted by month before series and
        // may come from several tables, so only a later date replaces the one held.
        if (e.ultima_fattura.isValid() && (!d.isValid() || e.ultima_fattura > d))
            d = e.ultima_fattura;
    }
    fase(5);
    n = 0;
    const int passi_ordini = ordini.recordCount();
    for (bool ok = ordini.first(); ok && !ordini.eof(); ok = ordini.next()) {
        if (op.abbandonato()) {
            esito.abbandonato = true;
            return esito;
        }
        op.progresso(++n, passi_ordini);
        const int mmcc = int(ordini.getDouble("MMCC")), ssss = int(ordini.getDouble("SSSS"));
        const QDate d = dataValidaFatturato(ordini, "DATAULT");
        if (mmcc <= 0 || ssss <= 0 || !d.isValid())
            continue;
        // A customer with orders but no invoices in a year gets an entry here too: all its figures
        // are 0 and only the order date is set.
        QDate &u = figura({mmcc, ssss, d.year()}).date[kFat_data_ordine];
        if (!u.isValid() || d > u)
            u = d;
    }
    const std::vector<int> decimali = decimaliFatturato();
    // Rounded after the last sum and before the comparison, or binary remainders (0.1 + 0.2 is not
    // exactly 0.3) would make an unchanged row look different.
    for (auto &[k, f] : nuove)
        for (size_t i = 0; i < f.numeri.size(); ++i)
            f.numeri[i] = Arrotonda(decimali[i], f.numeri[i]);

    // The year's rows (every row without a year) that the figures do not
    // renew go, the renewed ones take the new figures, the customers and
    // years still missing are appended.
    Scrittura_calcolata scrittura({tabellaFatturato(clstofat)});
    std::set<Chiave> trovate;
    bool eliminati = false;
    for (const Riga_letta &r : lette) {
        const auto it = nuove.find(r.chiave);
        // The insert runs only for a key that has new figures, so trovate holds just the keys
        // already in the table. If two rows have the same customer and year, the first in physical
        // order is kept and the second is removed; otherwise both would receive the full figures.
        if (it == nuove.end() || !trovate.insert(r.chiave).second) {
            scrittura.Elimina(0, r.record);
            eliminati = true;
        } else if (Figure_diverse(it->second, r.figure))
            scrittura.Cambia(0, r.record, it->second);
    }
    for (const auto &[k, f] : nuove) {
        // Keys met in the table were renewed above or were already right; appending them again
        // would double the row.
        if (trovate.count(k))
            continue;
        // Copied out of the map key because the two functions below capture them by value and are
        // handed over to the write, after this loop has moved on.
        const auto [mmcc, ssss, a] = k;
        scrittura.Accoda(0,
                         {Chiave_conto(mmcc, ssss) + Numero_con_spazi(a, 4),
                          [&clstofat, mmcc, ssss, a] {
                              return clstofat.GetInteger("MMCC") == mmcc && clstofat.GetInteger("SSSS") == ssss &&
                                     clstofat.GetInteger("ANNO") == a;
                          },
                          [&clstofat, mmcc, ssss, a] {
                              clstofat.ReplaceLong("MMCC", mmcc);
                              clstofat.ReplaceLong("SSSS", ssss);
                              clstofat.ReplaceLong("ANNO", a);
                          }},
                         f);
    }
    esito.modificati = int(scrittura.Cambi());
    op.mostra(QStringLiteral(" Scrittura progressivi in corso"), 0);
    if (Scrivi_ripristino(scrittura, kTitolo_ripristino_fatturato.trimmed(), op, esito)) {
        // Set even when every row was already right and nothing had to change; modificati tells
        // how many changes there were.
        esito.scritto = true;
        // The rows removed go for good once the figures are written.
        if (eliminati) {
            blocco.Rilascia();
            compattaFatturato(clstofat, op, false);
        }
    }
    return esito;
}

} // namespace vorn
