/*
 * Works out, for each selected agent, the turnover, commissions and orders of the year up to a
 * date, and lays them out as text rows with a value, grouped by a row type from 1 to 8. The
 * current year's invoice lines reach the sums by one of two paths: read ahead in one pass over the
 * lines' file, or sought invoice by invoice. Both paths apply the same tests and end in the same
 * summing step, so a change to the rules of one belongs in the other too. The previous year's
 * invoices and the monthly orders are then added agent by agent. The rows gather in memory, and a
 * separate step appends them to a work table.
 */
#include "lib/statistiche/fatturati/resoconto_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/documenti_agente.h"

#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vorn {

namespace calcolo_resoconto {

// Sums of one agent under one causal. The fields ending in a (totproa, totneta, totorda) take just
// the lines whose sigla passes the request's filter; totnetpre comes from the previous year's
// invoice totals and not from lines.
struct Per_causale
{
    QString descrizione;
    double totpro = 0, totnet = 0, totproa = 0, totneta = 0, totnetpre = 0;
    int totord = 0, totorda = 0;
};

// Sums of one agent under one causal and sigla pair. An entry exists once a line has been taken
// for it, so an empty map of these means that no current-year line counted.
struct Per_sigla
{
    QString descrizione;
    double totpro = 0, totnet = 0;
};

// A zero on either side gives 0 instead of a division by zero, so a missing previous year or an
// unknown number of inhabitants shows as 0 and not as infinity. With a turnover of 50000, 20000
// inhabitants and per 1000 the result is 2500.
double Quoziente(double a, double b, double per)
{
    return a != 0 && b != 0 ? a / b * per : 0;
}

// A causal code is a record number: a deleted record names no causal, as
// for every code kept by record number.
QString Descrizione_causale(Tabella &causamag, int codice)
{
    // The range is tested before Go, and codice < 1 first, because the cast to unsigned would turn
    // a negative code into a huge record number.
    if (codice < 1 || uint32_t(codice) > causamag.RecCount())
        return QStringLiteral("** Inesistente **");
    // Moves the record pointer of causamag: a caller can't count on its position afterwards.
    causamag.Go(uint32_t(codice));
    if (causamag.Eof() || causamag.IsDeleted())
        return QStringLiteral("** Inesistente **");
    return causamag.GetTrimString("DESC");
}

// TIPO_CAUSA "N" or "Z", in either case of letter, marks a credit note. Such invoices count with
// the sign reversed, and are left out altogether unless the request asks for them.
bool Nota_credito(const Tabella &f)
{
    const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
    return tipo == u"N" || tipo == u"Z";
}

// A field's number as the table reads it (GetDouble).
double Numero_letto(const char *rec, const DbfField &f)
{
    // Field types other than N and C read as 0, so a field of another type drops out of the sums
    // without an error.
    if (f.type == 'N')
        return fieldNumber(rec, f);
    if (f.type == 'C')
        return readNumber(fieldBytes(rec, f), true);
    return 0;
}

// A field's text trimmed on the right, as GetTrimString gives it.
QString Testo_letto(const char *rec, const DbfField &f)
{
    std::string_view b = fieldBytes(rec, f);
    while (!b.empty() && (b.back() == ' ' || b.back() == '\0'))
        b.remove_suffix(1);
    // The length is measured on the raw bytes and then applied to the decoded text, so it relies
    // on one character per byte. Trailing NUL bytes are cut as well as blanks.
    return fieldText(rec, f).left(qsizetype(b.size()));
}

// yyyymmdd of a date, 0 for none: ordered as Giorno_chiave's texts.
int Giorno_numero(const QDate &d)
{
    // 5 March 2024 gives 20240305. Comparing two of these as integers compares the dates, and 0
    // lies before every real date, so a line without an order date fails the lower bound of the
    // year.
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

// An invoice taken by the walk: its key and what its lines need.
struct Fattura_letta
{
    int numero = 0, giorno = 0, causale = 0;
    bool nota = false;
    double provage = 0;
    QDate data;
};

// A line of a taken invoice as the walk reads it.
struct Riga_letta
{
    double importo = 0, provv = 0;
    int ordine = 0, giorno_ordine = 0;
    uint32_t sigla = 0;    // into the siglas read
    bool articolo = false; // TIPO "A"
};

// What ties a line to its invoice: number, date and causal together, since the number alone may
// come back on another date or causal. The lines repeat all three fields.
struct Chiave_fattura
{
    int numero = 0, giorno = 0, causale = 0;
    bool operator==(const Chiave_fattura &) const = default;
};

struct Hash_fattura
{
    size_t operator()(const Chiave_fattura &k) const
    {
        // The shifted date reaches into the bits of the number, so different keys may share a
        // hash. That costs a comparison and no more, because operator== decides on the full
        // fields.
        return std::hash<uint64_t>{}((uint64_t(uint32_t(k.numero)) << 32) ^ (uint64_t(uint32_t(k.giorno)) << 8) ^
                                     uint64_t(uint32_t(k.causale)));
    }
};

// The taken invoices of every agent and their lines, read before the walk.
struct Letture_resoconto
{
    // per_agente keeps the order in which the walk met the invoices. chiavi gives the index into
    // righe of a key's lines, and two invoices with the same key share one list, which is then
    // summed for each of them, as seeking the lines twice would do.
    std::map<int, std::vector<Fattura_letta>> per_agente;              // by agent record
    std::unordered_map<Chiave_fattura, uint32_t, Hash_fattura> chiavi; // an invoice key's lines
    std::vector<std::vector<Riga_letta>> righe;
    std::vector<QString> sigle; // SIGLAORD trimmed and upper-cased
};

// The taken invoices of the selected agents, then every line of theirs in
// one pass over the lines' file in record order (deleted ones as the table
// shows them). False when the user left.
bool Leggi_resoconto(const Tabelle_resoconto_agenti_lette &t, const Richiesta_resoconto_agenti &r, Operazione_lunga &op,
                     Passo_operazione &passo, Letture_resoconto &l)
{
    // Two stages that must stay in this order: the invoices fill chiavi, then the pass over the
    // lines keeps those whose key is found there. A line costs one lookup, whatever the number of
    // agents.
    const int anno = r.data.year();
    const QString inizio = Giorno_chiave(QDate(anno, 1, 1));
    Tabella &f = *t.fatture;
    const bool fatture = Per_agenti_selezionati(*t.agenti, r.agenti, op, [&](int codage, const QString &) {
        // The reference stays valid while the invoices are added, as a std::map doesn't move its
        // elements. An agent without invoices is left with an empty list.
        std::vector<Fattura_letta> &v = l.per_agente[codage];
        return Per_documenti_agente(f, 4, codage, QDate(anno, 1, 1), r.data, [&](const QDate &data) {
            const auto testo_f = [&] { return QStringLiteral("Fattura") + Numero_e_data(f); };
            if (passo.abbandonato(op, testo_f, 1))
                return false;
            const bool nota = Nota_credito(f);
            // The same filter as in the walk that seeks the lines: before the first of January,
            // without commission (TPROV 0), or a credit note not asked for. Returning true here
            // goes on to the next invoice; false is kept for the user leaving.
            if (Giorno_chiave(data) < inizio || f.GetDouble("TPROV") == 0 || (nota && !r.note_credito))
                return true;
            Fattura_letta x;
            x.numero = f.GetInteger("NUMERO");
            x.giorno = Giorno_numero(data);
            x.causale = f.GetInteger("CODCAUSA");
            x.nota = nota;
            x.provage = f.GetDouble("PROVAGE");
            x.data = data;
            v.push_back(x);
            // The index offered is the current size of righe, so the new list must be added just
            // when the key is new. Adding it for a repeated key too would leave a list that no key
            // points to.
            const auto [it, nuova] =
                l.chiavi.try_emplace(Chiave_fattura{x.numero, x.giorno, x.causale}, uint32_t(l.righe.size()));
            if (nuova)
                l.righe.emplace_back();
            return true;
        });
    });
    if (!fatture)
        return false;

    Tabella &m = *t.fatmov;
    // The fields are resolved once by name, so the loop over the records works on raw bytes
    // without lookups. A missing field stops the calculation with an error instead of giving wrong
    // sums.
    const auto campo = [&m](const char *n) -> const DbfField & {
        for (const DbfField &f : m.Fields())
            if (f.name == n)
                return f;
        throw TableError(TableError::Kind::Corrupt, m.FilePath().string(),
                         std::string("Campo ") + n + " inesistente nella tabella " + m.FilePath().string() + ".");
    };
    const DbfField &numero = campo("NUMERO"), &data = campo("DATA"), &causale = campo("CODCAUSA"),
                   &tipo = campo("TIPO"), &importo = campo("IMPXFAT"), &provv = campo("PROVV"),
                   &sigla = campo("SIGLAORD"), &ordine = campo("ORDINE"), &data_ordine = campo("DATAORD");
    std::unordered_map<std::string, uint32_t> sigle;
    // Raw reading passes by the table's own hiding of deleted records, so its setting is taken
    // here and applied by hand to each record.
    const bool cancellati = !m.DeletedHidden();
    const uint32_t totale = m.RecCount();
    const size_t lunghezza = size_t(m.RecordLength());
    // As many whole records as fit in 256 KiB: 1310 for a record of 200 bytes. The inner max
    // avoids a division by zero, the outer one keeps at least one record per block when a record
    // is longer than that.
    const uint32_t blocco = uint32_t(std::max<size_t>(1, (256u << 10) / std::max<size_t>(1, lunghezza)));
    std::vector<char> buf(size_t(blocco) * lunghezza);
    int numero_letto = 0;
    QDate data_letta;
    const auto testo_m = [&] {
        return QStringLiteral("Fattura N° ") + QString::number(numero_letto) + QStringLiteral(" del ") +
               Data_testo_documento(data_letta);
    };
    for (uint32_t primo = 1; primo <= totale;) {
        // The count asked for stops at the last record: with 3000 records and blocks of 1310 the
        // reads are 1310, 1310 and 380. The loop goes forward by what was really read, so a short
        // read loses no record, and a read of nothing ends it.
        const uint32_t n = m.File().readRecords(primo, std::min(blocco, totale - primo + 1), buf.data());
        if (n == 0)
            break;
        primo += n;
        for (uint32_t j = 0; j < n; ++j) {
            const char *rec = buf.data() + size_t(j) * lunghezza;
            // The first byte of a DBF record is its deletion mark, an asterisk when deleted.
            if (!cancellati && rec[0] == '*')
                continue;
            // Kept outside the loop's scope because testo_m shows them in the progress text; they
            // must be set before the abandon test below.
            numero_letto = int(std::llround(Numero_letto(rec, numero)));
            data_letta = data.type == 'D' ? fieldDate(rec, data) : QDate();
            if (passo.abbandonato(op, testo_m, 1))
                return false;
            const auto it =
                l.chiavi.find({numero_letto, Giorno_numero(data_letta), int(std::llround(Numero_letto(rec, causale)))});
            // Lines of other years, of agents not selected or of invoices filtered out end here,
            // before the remaining fields are decoded.
            if (it == l.chiavi.end())
                continue;
            Riga_letta x;
            x.articolo = Testo_letto(rec, tipo).toUpper() == u"A";
            x.importo = Numero_letto(rec, importo);
            x.provv = Numero_letto(rec, provv);
            x.ordine = int(std::llround(Numero_letto(rec, ordine)));
            x.giorno_ordine = Giorno_numero(data_ordine.type == 'D' ? fieldDate(rec, data_ordine) : QDate());
            const std::string_view s = fieldBytes(rec, sigla);
            // Keyed by the raw bytes, so each different spelling is decoded once. Two spellings of
            // the same sigla, such as "ab" and "AB", get two indexes with equal text; they meet
            // again in the sums, whose key is the text.
            const auto [k, nuova] = sigle.try_emplace(std::string(s), uint32_t(l.sigle.size()));
            if (nuova)
                l.sigle.push_back(Testo_letto(rec, sigla).toUpper());
            x.sigla = k->second;
            l.righe[it->second].push_back(x);
        }
    }
    return true;
}

} // namespace calcolo_resoconto

// Layouts of the work tables: name, file, fields and index. The last one takes the rows of the
// report. Its index on name and TIPO brings the rows of a type together, so the calculation may
// add types 4 to 7 in turn for each causal and type 2 at the end. TIPO has one digit, which is
// enough for the types 1 to 8 in use.
std::vector<Tabella_analisi> Tabelle_resoconto_agenti()
{
    return {
        {QStringLiteral("_AGERED"),
         QStringLiteral("_AGERED.DBF"),
         {{"SIGLA", 'C', 3, 0},
          {"CODCAUSA", 'N', 3, 0},
          {"DESCCAU", 'C', 30, 0},
          {"TOTPRO", 'N', 15, 2},
          {"TOTNET", 'N', 15, 2}},
         {{QStringLiteral("_AGERED.NTX"), QStringLiteral("STR(CODCAUSA,3)+UPPER(SIGLA)")}}},
        {QStringLiteral("_AGEREDS"),
         QStringLiteral("_AGEREDS.DBF"),
         {{"CODCAUSA", 'N', 3, 0},
          {"DESCCAU", 'C', 30, 0},
          {"TOTPRO", 'N', 15, 2},
          {"TOTNET", 'N', 15, 2},
          {"TOTPROA", 'N', 15, 2},
          {"TOTNETA", 'N', 15, 2},
          {"TOTNETPRE", 'N', 15, 2},
          {"TOTORD", 'N', 6, 0},
          {"TOTORDA", 'N', 6, 0}},
         {{QStringLiteral("_AGEREDS.NTX"), QStringLiteral("STR(CODCAUSA,3)")}}},
        {QStringLiteral("_ORDRED"),
         QStringLiteral("_ORDRED.DBF"),
         {{"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}},
         {{QStringLiteral("_ORDRED.NTX"), QStringLiteral("STR(NUMERO,6)+DTOS(DATA)")}}},
        {QStringLiteral("_AGEREDT"),
         QStringLiteral("_AGEREDT.DBF"),
         {{"NOMINATIVO", 'C', 40, 0}, {"TIPO", 'N', 1, 0}, {"VALORE", 'N', 15, 2}, {"DESCTIPO", 'C', 100, 0}},
         {{QStringLiteral("_AGEREDT.NTX"), QStringLiteral("UPPER(NOMINATIVO)+STR(TIPO,1)")}}},
    };
}

// Rounded to cents before the formatting. The picture has room for nine digits before the decimal
// comma.
QString Importo_resoconto(double x)
{
    return Formatta_picture(Arrotonda(2, x), {.picture = QStringLiteral("@E 999.999.999,99"), .decimali = 2});
}

// The sigla in quotes for the headings, with "Tutti" when the filter is empty and so takes every
// sigla.
QString Etichetta_sigla(const QString &sigla)
{
    return u'"' + (sigla.isEmpty() ? QStringLiteral("Tutti") : sigla) + u'"';
}

// Returns false when the user leaves, and righe may by then hold rows of the agents already done,
// so the caller has to discard them. Rows are added to what righe already contains. The table
// fatpre may be null, and then the comparison with the previous year is left out; agenti,
// causamag, fatture, fatmov and ordcli are used without a test by the steps that need them.
bool Calcola_resoconto_agenti(const Tabelle_resoconto_agenti_lette &t, const Richiesta_resoconto_agenti &r,
                              std::vector<Riga_resoconto> &righe, Avanzamento *avanzamento)
{
    using namespace calcolo_resoconto;
    Operazione_lunga op(avanzamento, QStringLiteral(" Resoconto Produttività "));
    op.mostra(QStringLiteral(" Selezione Agenti in corso ... "), 0);
    const int anno = r.data.year();
    const QString inizio = Giorno_chiave(QDate(anno, 1, 1)), fine = Giorno_chiave(r.data);
    const QString inizio_pre = Giorno_chiave(QDate(anno - 1, 1, 1));
    const QString etichetta = Etichetta_sigla(r.sigla);
    // Compares the first letter of the line's sigla, upper-cased, with the filter as it stands:
    // the filter must therefore be a single upper-case letter. With "A", the siglas "AB" and "a1"
    // pass, while an empty one and the "***" put in its place don't.
    const auto ha_sigla = [&r](const QString &sigla) {
        return r.sigla.isEmpty() || sigla.left(1).toUpper() == r.sigla;
    };
    for (Tabella *x : {t.agenti, t.causamag, t.fatture, t.fatmov, t.ordcli, t.fatpre})
        if (x)
            x->Refresh();
    // Orders already counted, by number and date, for the path that seeks the lines; ordini_letti
    // does the same for the lines read ahead. Both live outside the walk over the agents, so an
    // order invoiced in several parts, even under different agents, counts once in the whole
    // report.
    std::set<std::pair<int, QString>> ordini_contati;
    Passo_operazione passo;
    Letture_resoconto letture;
    std::unordered_set<uint64_t> ordini_letti; // ORDINE and its yyyymmdd
    // Descriptions by causal, kept across the agents so that causamag is read once per code on the
    // read-ahead path.
    std::map<int, QString> descrizioni;
    const int inizio_numero = Giorno_numero(QDate(anno, 1, 1)), fine_numero = Giorno_numero(r.data);
    // Must be complete before the walk below: it makes its own pass over the selected agents, and
    // the lines of all of them are needed in memory when the first agent is summed.
    if (r.somme_in_lettura && !Leggi_resoconto(t, r, op, passo, letture))
        return false;
    Tabella &a = *t.agenti;
    return Per_agenti_selezionati(a, r.agenti, op, [&](int codage, const QString &nome) {
        const int abitanti = Stringa_in_intero(a.GetTrimString("NOTE2"));
        const QString etichetta_agente = nome + QStringLiteral(" (") + QString::number(codage) + u')';
        // T is the turnover of the lines taken and P their commissions, TA the part of T whose
        // sigla passes the filter, TP the previous year's turnover. K counts the orders and KA
        // those of the filter's sigla. All start again from zero for each agent.
        double T = 0, P = 0, TA = 0, TP = 0;
        int K = 0, KA = 0;
        // Set by any invoice that passes the filters, even one without a usable line. An agent for
        // whom it stays false gets no rows.
        bool dati = false;
        // Ordered maps on purpose of the rows, which come out by causal and then sigla; besides,
        // their elements don't move on insertion, and the read-ahead path keeps pointers to them.
        std::map<int, Per_causale> per_causale;
        std::map<QString, Per_sigla> per_sigla; // STR(CODCAUSA,3)+UPPER(SIGLA)

        // A line taken: its sums under its sigla, its causal and the
        // agent's totals; its order counted when ordine_nuovo says so.
        const auto somma_riga = [&](Per_sigla &s, Per_causale &c, const QString &descrizione, const QString &sigla,
                                    double importo, double provvigione, const auto &ordine_nuovo) {
            s.descrizione = descrizione;
            s.totnet += importo;
            s.totpro += provvigione;
            T += importo;
            P += provvigione;
            c.descrizione = descrizione;
            c.totnet += importo;
            c.totpro += provvigione;
            const bool propria = ha_sigla(sigla);
            if (propria) {
                c.totneta += importo;
                c.totproa += provvigione;
                TA += importo;
            }
            // ordine_nuovo also records the order as counted, so it must be called just once per
            // line. The first line that names an order thus decides the causal it counts under and
            // whether it belongs to the filter's sigla.
            if (ordine_nuovo()) {
                ++c.totord;
                ++K;
                if (propria) {
                    ++c.totorda;
                    ++KA;
                }
            }
        };

        // The current year's commissioned invoices: their lines read
        // before the walk, in the order the walk met them.
        const auto fatture_lette = [&] {
            const auto it = letture.per_agente.find(codage);
            if (it == letture.per_agente.end())
                return true;
            for (const Fattura_letta &x : it->second) {
                const auto testo_f = [&] {
                    return QStringLiteral("Fattura N° ") + QString::number(x.numero) + QStringLiteral(" del ") +
                           Data_testo_documento(x.data);
                };
                if (passo.abbandonato(op, testo_f, 1))
                    return false;
                auto d = descrizioni.find(x.causale);
                if (d == descrizioni.end())
                    d = descrizioni.emplace(x.causale, Descrizione_causale(*t.causamag, x.causale)).first;
                const QString &descrizione = d->second;
                // at() finds the key for every invoice here, since the reading that listed the
                // invoice entered its key in the same step, with an empty list when no line
                // follows.
                const std::vector<Riga_letta> &righe_f =
                    letture.righe[letture.chiavi.at(Chiave_fattura{x.numero, x.giorno, x.causale})];
                // One article line with an amount and a rate of its own is enough for the whole
                // invoice to use the lines' rates; otherwise all of them take the invoice's
                // PROVAGE. With PROVAGE 10, lines with PROVV 5 and 0 are reckoned at 5 and 0,
                // while lines with 0 and 0 both take 10. This needs a full pass before the first
                // commission can be worked out.
                bool proprie = false;
                for (const Riga_letta &m : righe_f)
                    if (m.articolo && m.importo != 0 && m.provv != 0)
                        proprie = true;
                Per_causale *pc = nullptr; // made by the first line taken, as the walk makes it
                // Where each sigla's sums are, by index, for this invoice's causal: the text key
                // is built once per sigla and invoice instead of once per line. It has to start
                // again empty for the next invoice, whose causal may differ.
                std::vector<Per_sigla *> sigle(letture.sigle.size(), nullptr);
                for (const Riga_letta &m : righe_f) {
                    if (passo.abbandonato(op, testo_f, 1))
                        return false;
                    const double importo = x.nota ? -m.importo : m.importo;
                    if (!m.articolo || importo == 0)
                        continue;
                    const QString &letta = letture.sigle[m.sigla];
                    // A line without sigla is gathered under "***", so its detail row still has a
                    // label.
                    const QString sigla = letta.isEmpty() ? QStringLiteral("***") : letta;
                    const double provvigione = Calcola_percentuale(2, importo, proprie ? m.provv : x.provage);
                    Per_sigla *&ps = sigle[m.sigla];
                    // The first three characters are the causal and the rest the sigla, padded to
                    // three: causal 7 with "AB" gives "  7AB ". The detail rows get the sigla back
                    // by cutting those three characters.
                    if (!ps)
                        ps = &per_sigla[Numero_con_spazi(x.causale, 3) + sigla.leftJustified(3)];
                    if (!pc)
                        pc = &per_causale[x.causale];
                    // Number in the high 32 bits, yyyymmdd in the low ones: no two pairs of number
                    // and date give the same value.
                    const uint64_t ordine = (uint64_t(uint32_t(m.ordine)) << 32) | uint32_t(m.giorno_ordine);
                    somma_riga(*ps, *pc, descrizione, sigla, importo, provvigione, [&] {
                        // The insertion comes last, so an order is marked as counted just when
                        // every other test holds. Placed earlier, a credit note naming the order
                        // would use it up and the invoice's line would no longer count it.
                        return !x.nota && m.ordine > 0 && m.giorno_ordine >= inizio_numero &&
                               m.giorno_ordine <= fine_numero && ordini_letti.insert(ordine).second;
                    });
                }
                dati = true;
            }
            return true;
        };
        Tabella &f = *t.fatture;
        // Else each invoice's lines sought on the lines' order.
        const auto cercate = [&](const QDate &data) {
            const QString giorno = Giorno_chiave(data);
            const auto testo_f = [&] { return QStringLiteral("Fattura") + Numero_e_data(f); };
            if (passo.abbandonato(op, testo_f, 1))
                return false;
            const bool nota = Nota_credito(f);
            if (giorno < inizio || f.GetDouble("TPROV") == 0 || (nota && !r.note_credito))
                return true;
            const int causale = f.GetInteger("CODCAUSA"), numero = f.GetInteger("NUMERO");
            const QString descrizione = Descrizione_causale(*t.causamag, causale);
            const double provage = f.GetDouble("PROVAGE");
            Tabella &m = *t.fatmov;
            // The seek and the loops need the lines sorted by number, date and causal, the three
            // parts of the key built below: they stop at the first line of another invoice.
            m.SetOrder(1);
            const QString chiave = Numero_con_spazi(numero, 6) + giorno + Numero_con_spazi(causale, 3);
            const auto stessa = [&] {
                return !m.Eof() && m.GetInteger("NUMERO") == numero && Giorno_chiave(m.GetDate("DATA")) == giorno &&
                       m.GetInteger("CODCAUSA") == causale;
            };
            // With soft seek an invoice without lines lands on the next key, where stessa() is
            // false at once and both loops are skipped. It is switched off straight away so that
            // later seeks on this table stay exact.
            m.SetSoftSeek(true);
            m.Seek(chiave);
            m.SetSoftSeek(false);
            // The first line is remembered because the lines are read twice: once to learn whether
            // any has its own rate, then from here again to sum them.
            const uint32_t prima = m.RecNo();
            bool proprie = false;
            for (; stessa(); m.Skip()) {
                if (passo.abbandonato(op, testo_f, 1))
                    return false;
                if (m.GetTrimString("TIPO").toUpper() == u"A" && m.GetDouble("IMPXFAT") != 0 &&
                    m.GetDouble("PROVV") != 0)
                    proprie = true;
            }
            m.Go(prima);
            for (; stessa(); m.Skip()) {
                if (passo.abbandonato(op, testo_f, 1))
                    return false;
                const double importo = nota ? -m.GetDouble("IMPXFAT") : m.GetDouble("IMPXFAT");
                if (m.GetTrimString("TIPO").toUpper() != u"A" || importo == 0)
                    continue;
                QString sigla = m.GetTrimString("SIGLAORD").toUpper();
                if (sigla.isEmpty())
                    sigla = QStringLiteral("***");
                const double provvigione = Calcola_percentuale(2, importo, proprie ? m.GetDouble("PROVV") : provage);
                Per_sigla &s = per_sigla[Numero_con_spazi(causale, 3) + sigla.leftJustified(3)];
                // per_causale[causale] makes the entry here, after the lines to skip have been
                // left out, so an invoice without usable lines creates no causal.
                somma_riga(s, per_causale[causale], descrizione, sigla, importo, provvigione, [&] {
                    const QString giorno_ordine = Giorno_chiave(m.GetDate("DATAORD"));
                    return !nota && m.GetInteger("ORDINE") > 0 && giorno_ordine >= inizio && giorno_ordine <= fine &&
                           ordini_contati.insert({m.GetInteger("ORDINE"), giorno_ordine}).second;
                });
            }
            dati = true;
            return true;
        };
        // Both ways return false just to say that the user left, and that false goes out through
        // the walk over the agents.
        const bool fatture = r.somme_in_lettura
                                 ? fatture_lette()
                                 : Per_documenti_agente(f, 4, codage, QDate(anno, 1, 1), r.data, cercate);
        if (!fatture)
            return false;

        // The previous year's.
        if (t.fatpre) {
            Tabella &p = *t.fatpre;
            const bool precedenti =
                Per_documenti_agente(p, 4, codage, QDate(anno - 1, 1, 1), r.data_pre, [&](const QDate &data) {
                    const auto testo_p = [&] { return QStringLiteral("Fattura") + Numero_e_data(p); };
                    if (passo.abbandonato(op, testo_p, 1))
                        return false;
                    const bool nota = Nota_credito(p);
                    if (Giorno_chiave(data) < inizio_pre || p.GetDouble("TPROV") == 0 || (nota && !r.note_credito))
                        return true;
                    // The previous year takes the invoice's total TMERA and reads no lines, so it
                    // has no division by sigla and no commissions.
                    const double valore = nota ? -p.GetDouble("TMERA") : p.GetDouble("TMERA");
                    TP += valore;
                    const int causale = p.GetInteger("CODCAUSA");
                    // Shares the map with the current year, so a causal used in the previous year
                    // alone still gets its rows: with 0 now and 500 then, the change is (0 - 500)
                    // / 500 * 100 = -100.
                    Per_causale &c = per_causale[causale];
                    if (c.descrizione.isEmpty())
                        c.descrizione = Descrizione_causale(*t.causamag, causale);
                    c.totnetpre += valore;
                    dati = true;
                    return true;
                });
            if (!precedenti)
                return false;
        }
        // Leaves before the orders are read: an agent without invoices in either year has no
        // section of monthly orders, even if orders exist.
        if (!dati)
            return true;

        // tipo chooses the section the row belongs to, not its position. An empty text makes a
        // blank separating row, and headings keep the value 0.
        const auto riga = [&](int tipo, const QString &testo, double valore = 0) {
            righe.push_back({etichetta_agente, tipo, valore, testo});
        };
        const bool pre = t.fatpre != nullptr;
        const auto I = [](double x) { return Importo_resoconto(x); };
        // Without a current-year line taken, the whole part on turnover is left out, the
        // comparison with the previous year included; the monthly orders still follow.
        if (!per_sigla.empty()) {
            riga(1, QStringLiteral("FATTURATO TOTALE"), T);
            riga(1, {});
            riga(1, QStringLiteral("-- Fatturato per Causale e Sigla Ordine"));
            riga(3, {});
            riga(3, QStringLiteral("-- Fatturato totale per abitante"));
            riga(3,
                 QStringLiteral("( ") + I(T) + QStringLiteral(" / ") + QString::number(abitanti) +
                     QStringLiteral(" * 1000 )"),
                 Quoziente(T, abitanti, 1000));
            if (pre) {
                riga(4, {});
                riga(4, QStringLiteral("-- Scostamento fatturati ( ( Corrente - Precedente ) / Precedente * 100 )"));
                // With 120000 this year and 100000 the year before the value is 20. The text shows
                // the figures rounded to cents, while the ratio is worked out on the unrounded
                // sums.
                riga(4,
                     QStringLiteral("Totale ( ( ") + I(T) + QStringLiteral(" - ") + I(TP) + QStringLiteral(" ) / ") +
                         I(TP) + QStringLiteral(" * 100 )"),
                     Quoziente(T - TP, TP, 100));
            }
            riga(5, {});
            riga(5, QStringLiteral("-- Costo Agente ( Provvigioni Agente / Fatturato Agente ") + etichetta +
                        QStringLiteral(" * 100 )"));
            // P covers all the lines taken, TA just those of the filter's sigla; with an empty
            // filter TA equals T. If no line has that sigla, TA is 0 and so is the value.
            riga(5, QStringLiteral("Totale ( ") + I(P) + QStringLiteral(" / ") + I(TA) + QStringLiteral(" * 100 )"),
                 Quoziente(P, TA, 100));
            riga(6, {});
            riga(6, QStringLiteral("-- Ordini Agente sul totale ( Ordini Agente ") + etichetta +
                        QStringLiteral(" / Ordini Totali * 100 )"));
            riga(6,
                 QStringLiteral("Totale ( ") + QString::number(KA) + QStringLiteral(" / ") + QString::number(K) +
                     QStringLiteral(" * 100 )"),
                 Quoziente(KA, K, 100));
            riga(7, {});
            riga(7, QStringLiteral("-- Fatturato Ordini Agente ( Fatturato Agente ") + etichetta +
                        QStringLiteral(" / Fatturato Totale * 100 )"));
            riga(7, QStringLiteral("Totale ( ") + I(TA) + QStringLiteral(" / ") + I(T) + QStringLiteral(" * 100 )"),
                 Quoziente(TA, T, 100));
            for (const auto &[causale, c] : per_causale) {
                const QString &d = c.descrizione;
                if (pre)
                    riga(4,
                         d + QStringLiteral(" ( ( ") + I(c.totnet) + QStringLiteral(" - ") + I(c.totnetpre) +
                             QStringLiteral(" ) / ") + I(c.totnetpre) + QStringLiteral(" * 100 )"),
                         Quoziente(c.totnet - c.totnetpre, c.totnetpre, 100));
                riga(5,
                     d + QStringLiteral(" ( ") + I(c.totpro) + QStringLiteral(" / ") + I(c.totneta) +
                         QStringLiteral(" * 100 )"),
                     Quoziente(c.totpro, c.totneta, 100));
                riga(6,
                     d + QStringLiteral(" ( ") + QString::number(c.totorda) + QStringLiteral(" / ") +
                         QString::number(c.totord) + QStringLiteral(" * 100 )"),
                     Quoziente(c.totorda, c.totord, 100));
                // Divided by the agent's whole turnover T and not by the causal's own, so the
                // causals add up to the "Totale" row: with T 200 and causals of 40 and 20 the
                // values are 20 and 10, the total 30.
                riga(7,
                     d + QStringLiteral(" ( ") + I(c.totneta) + QStringLiteral(" / ") + I(T) +
                         QStringLiteral(" * 100 )"),
                     Quoziente(c.totneta, T, 100));
            }
            for (const auto &[chiave, s] : per_sigla)
                riga(2, s.descrizione + QStringLiteral(" - ") + chiave.mid(3).trimmed(), s.totnet);
        }

        // The orders month by month.
        riga(8, {});
        riga(8, QStringLiteral("-- N° Ordini effettuati dall'Agente ") + etichetta +
                    QStringLiteral(" presso il Cliente per i mesi di"));
        // By month number, so the rows come in calendar order, and a month without orders gets
        // none. The month alone is enough as a key because the dates stay within the one year.
        std::map<int, std::pair<int, double>> mesi;
        int numero_anno = 0;
        double valore_anno = 0;
        Tabella &o = *t.ordcli;
        const bool ordini = Per_documenti_agente(o, 5, codage, QDate(anno, 1, 1), r.data, [&](const QDate &data) {
            const auto testo_o = [&] { return QStringLiteral("Ordine") + Numero_e_data(o); };
            if (passo.abbandonato(op, testo_o, 1))
                return false;
            const double tmera = o.GetDouble("TMERA");
            // An amount equal to the limit is kept, a smaller one is dropped. The sigla filter is
            // the same as for the lines, here on the order's own SIGLA_ORD.
            if (Giorno_chiave(data) < inizio || !ha_sigla(o.GetTrimString("SIGLA_ORD")) || tmera < r.limite)
                return true;
            auto &[n, v] = mesi[data.month()];
            ++n;
            // Rounded after each addition, so that the binary remainders of the cents don't build
            // up over many orders.
            v = Arrotonda(2, v + tmera);
            ++numero_anno;
            valore_anno = Arrotonda(2, valore_anno + tmera);
            return true;
        });
        if (!ordini)
            return false;
        for (const auto &[mese, nv] : mesi)
            riga(8, Nome_mese(mese) + QStringLiteral(" : ") + QString::number(nv.first), nv.second);
        // Written even when no order was found, with "Nessuno" in place of the count and a value
        // of 0.
        riga(8,
             QStringLiteral("TOTALE al ") + Data_testo_documento(r.data) + QStringLiteral(" :  ") +
                 (numero_anno ? QString::number(numero_anno) : QStringLiteral("Nessuno")),
             valore_anno);
        return true;
    });
}

// Appends the rows in the order given and leaves those already in the table, so a caller who wants
// just this report has to pass an empty table. Each row is committed on its own.
void Scrivi_resoconto_agenti(const std::vector<Riga_resoconto> &righe, Tabella &agaredt)
{
    for (const Riga_resoconto &r : righe) {
        agaredt.AppendBlank();
        agaredt.ReplaceString("NOMINATIVO", r.nominativo);
        agaredt.ReplaceLong("TIPO", r.tipo);
        agaredt.ReplaceDouble("VALORE", r.valore);
        agaredt.ReplaceString("DESCTIPO", r.descrizione);
        agaredt.Commit();
    }
}

} // namespace vorn
