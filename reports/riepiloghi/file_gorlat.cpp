/*
 * Builds and writes three monthly text files from the archive: the sale lines of one producer's
 * articles, the litres sold per day and category, and the stock on the eve of the month.
 * Righe_gorlat runs a one-shot engine that loads the lookup tables into hashes, walks the month's
 * documents to fill the first two lists, then sums the movements for the third. Both passes
 * resolve articles and causals through those hashes, so the loading comes first.
 * Scrivi_file_gorlat pairs the lists with the paths of File_gorlat by position alone, so the two
 * must keep the same order.
 */
#include "reports/riepiloghi/file_gorlat.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/scrittori/file_fisso.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn {

namespace {

// Closes every field of a record, the last one included.
const QString kSepGorlat = QStringLiteral("|#|");
// Searched with a bar on both sides of the category, so that a part of an entry does not match:
// "|GO-AN|" is found, "|GO|" is not. A new entry must keep the bars around it and stay within five
// characters, the width that scriviConsumi cuts from the key.
const QString kCategorieGorlat = QStringLiteral(
    "|GO-AN|ANA|GO-BI|BD|BP|GO-BO|BU|GO-CA|CAC|GO-LD|LIQ|GO-ME|MEZ|GO-RU|RUM|GO-TE|TEQ|GO-VE|VER|GO-VO|VOD|GO-WH|WH|"
    "GO-GI|GIN|");
// Upper bound on the distinct keys held for one day.
constexpr int kVociGorlat = 40;

// The separator goes out of the value first, then control characters such as tabs and line ends
// become spaces, because a line end inside a description would split the record in two.
QString pulitoGorlat(QString s)
{
    s.remove(kSepGorlat);
    for (QChar &c : s)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return s;
}

// An empty field still writes its separator, so the position of the following ones holds: {"A",
// "", "B"} gives "A|#||#|B|#|".
QString recordGorlat(const QStringList &campi)
{
    QString r;
    for (const QString &c : campi)
        r += pulitoGorlat(c) + kSepGorlat;
    return r;
}

// 5 March 2024 gives "05032024"; an invalid date gives an empty text.
QString gmaGorlat(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// Pads each number to four digits and joins them: 12 and 345 give "00120345". The same form is the
// key of m_clienti, the customer field of the sales and the supplier field, so changing it changes
// the written files too.
QString coppiaGorlat(int64_t a, int64_t b)
{
    return QStringLiteral("%1%2").arg(a, 4, 10, QLatin1Char('0')).arg(b, 4, 10, QLatin1Char('0'));
}

struct ArticoloGorlat
{
    QString codice, um;
    // litri is the factor from one unit of the article to litres, read from IMPPUNTO; zero means
    // it was not filled in, which righe refuses for articles in a listed category.
    double litri = 0, giacenza_iniziale = 0;
    // Checked against kCategorieGorlat and also used as the TIPOSTMA code that gives the
    // description.
    QString categoria;
    bool gorlat = false; // marked GOR (a product of the producer)
    QString fornitore;
};

struct CausaleGorlat
{
    // tipo is a letter in upper case; segno is "+" or "-", where "+" brings goods in and "-" takes
    // them out. Another segno leaves the stock as it is.
    QString tipo, segno;
};

struct ClienteGorlat
{
    QString localita, cap;
};

// Good for one run: esegui moves the result out of m_e, and the hashes are filled once by carica.
class MotoreGorlat
{
public:
    // The last day comes from the first of the next month less one day, which handles month
    // lengths and leap years: February 2024 gives 1 March, then 29 February.
    explicit MotoreGorlat(const Richiesta_gorlat &r)
        : m_r(r), m_inizio(r.anno, r.mese, 1), m_fine(m_inizio.addMonths(1).addDays(-1))
    {
    }

    Esito_gorlat esegui(const std::function<bool(int, int)> &abbandona)
    {
        Prepara_connessione_archivi(m_c);
        // The chain stops at the first step that returns false. A step that has set its own
        // message, or that was abandoned, keeps that outcome; otherwise the generic message is
        // built with the connection's last error. The lists are emptied in each of these cases, so
        // the caller never receives a partial month.
        if (!m_c.connect() || !carica() || !documenti(abbandona) || !giacenze(abbandona)) {
            if (m_e.errore.isEmpty() && !m_e.abbandonato)
                m_e.errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                             m_c.lastError();
            m_e.vendite.clear();
            m_e.consumi.clear();
            m_e.stock.clear();
        }
        return std::move(m_e);
    }

private:
    bool apri(const QString &sql, SqlRowSet &rs, const std::vector<SqlValue> &v = {}) { return m_c.open(sql, rs, v); }

    // Reads the four lookup tables. Articles are limited to TIPO_PROD 'L', so lines of other
    // articles find no match later and are skipped.
    bool carica()
    {
        SqlRowSet a;
        if (!apri(QStringLiteral("SELECT CODICE,UNITA_MISU,IMPPUNTO,STATUSB,STATUSC,STATUSD,MMCC_FORAB,SSSS_FORAB,"
                                 "GIACENZA_I FROM ") +
                      m_r.tabella(QStringLiteral("ARTICOLI")) + QStringLiteral(" WHERE UPPER(TIPO_PROD)='L'"),
                  a))
            return false;
        for (bool ok = a.first(); ok; ok = a.next()) {
            ArticoloGorlat x;
            x.codice = a.getString("CODICE").trimmed();
            x.um = a.getString("UNITA_MISU").trimmed().toUpper();
            if (x.um.isEmpty())
                x.um = QStringLiteral("UV");
            x.litri = a.getDouble("IMPPUNTO");
            x.giacenza_iniziale = a.getDouble("GIACENZA_I");
            x.categoria = a.getString("STATUSB").trimmed().toUpper();
            x.gorlat = a.getString("STATUSC").trimmed().toUpper() == u"GOR" ||
                       a.getString("STATUSD").trimmed().toUpper() == u"GOR";
            x.fornitore = coppiaGorlat(a.getInteger("MMCC_FORAB"), a.getInteger("SSSS_FORAB"));
            // Keyed in upper case because document lines may spell the code differently; x.codice
            // keeps the stored spelling for the stock records. If two codes differ only in case,
            // the later row replaces the earlier.
            m_articoli.insert(x.codice.toUpper(), x);
        }
        SqlRowSet c;
        if (!apri(QStringLiteral("SELECT TIPO,GIACENZA,ROWID FROM ") + m_r.tabella(QStringLiteral("CAUSAMAG")), c))
            return false;
        // The CODCAUSA and CAUSALE of the movements are record numbers of CAUSAMAG, not a code
        // column, hence this key.
        for (bool ok = c.first(); ok; ok = c.next())
            m_causali.insert(int(c.recordNumber()),
                             {c.getString("TIPO").trimmed().toUpper(), c.getString("GIACENZA").trimmed()});
        SqlRowSet k;
        if (!apri(QStringLiteral("SELECT MMCC,SSSS,SWIFT,LOCALITA,CAP FROM ") + m_r.tabella(QStringLiteral("CLIENTI")) +
                      QStringLiteral(" WHERE MMCC>0 AND SSSS>0"),
                  k))
            return false;
        // Only customers with exactly "GORLAT" in SWIFT are kept, so being in the hash is what
        // admits a document in documenti.
        for (bool ok = k.first(); ok; ok = k.next())
            if (k.getString("SWIFT").trimmed() == u"GORLAT")
                m_clienti.insert(coppiaGorlat(k.getInteger("MMCC"), k.getInteger("SSSS")),
                                 {k.getString("LOCALITA"), k.getString("CAP")});
        SqlRowSet t;
        if (!apri(QStringLiteral("SELECT CODICE,[DESC] AS DESCR FROM ") + m_r.tabella(QStringLiteral("TIPOSTMA")), t))
            return false;
        for (bool ok = t.first(); ok; ok = t.next()) {
            const QString codice = t.getString("CODICE").trimmed().toUpper();
            // With a repeated code the first description stays, the reverse of what insert does
            // for the articles.
            if (!m_stati.contains(codice))
                m_stati.insert(codice, t.getString("DESCR").trimmed());
        }
        return true;
    }

    // Gives the causal of an invoice line, or null when the number is not positive, is unknown or
    // has a type outside the six letters. The length test is needed because contains would also
    // accept an empty type or a run such as "FA". The types used by BOLMOV and MOVDET are not
    // among the letters, so giacenze looks those up directly.
    const CausaleGorlat *causale(int64_t codice) const
    {
        const auto c = m_causali.constFind(int(codice));
        if (codice <= 0 || c == m_causali.cend() || c->tipo.size() != 1 || !QStringLiteral("FARDHN").contains(c->tipo))
            return nullptr;
        return &*c;
    }

    // Takes the key built in righe apart by position: 0-4 category, 5-6 "LT", from 7 the
    // description, of which 20 characters are written. Any change to the key's widths must be made
    // in both places. A total of zero, as when returns cancel the sales, still writes a record,
    // with the quantity empty.
    void scriviConsumi(const QDate &giorno, const std::vector<std::pair<QString, double>> &voci)
    {
        for (const auto &[chiave, litri] : voci)
            m_e.consumi << recordGorlat({chiave.left(5).trimmed(), gmaGorlat(giorno), Numero_gorlat(litri, 3),
                                         QStringLiteral("LT"), chiave.mid(7, 20).trimmed()});
    }

    // Walks the month's documents by day, sending their lines to righe and writing the litres at
    // each change of day.
    bool documenti(const std::function<bool(int, int)> &abbandona)
    {
        SqlRowSet f;
        if (!apri(QStringLiteral("SELECT NUMERO,SEZIONALE,DATA,CODCAUSA,MMCC,SSSS,ROWID FROM ") +
                      m_r.tabella(QStringLiteral("FATTURE")) +
                      QStringLiteral(" WHERE NUMERO IS NOT NULL AND DATA BETWEEN ? AND ?"),
                  f, {SqlValue::date(m_inizio), SqlValue::date(m_fine)}))
            return false;
        // By date and causal, in record order within them.
        std::vector<std::tuple<QDate, int64_t, uint32_t, int>> ordine;
        for (int i = 0; i < f.recordCount(); ++i) {
            f.go(i);
            ordine.emplace_back(f.getDate("DATA"), f.getInteger("CODCAUSA"), f.recordNumber(), i);
        }
        // The sort on the date is what lets one running list serve for the litres: all documents
        // of a day come together, so each day is written once.
        std::sort(ordine.begin(), ordine.end());
        // The month's lines in one read, by document in record order.
        SqlRowSet m;
        if (!apri(QStringLiteral("SELECT NUMERO,DATA,CODCAUSA,TIPO,ARTICOLO,[DESC] AS DESCR,QTA,IMPORTO,ROWID FROM ") +
                      m_r.tabella(QStringLiteral("FATMOV")) + QStringLiteral(" WHERE DATA BETWEEN ? AND ?"),
                  m, {SqlValue::date(m_inizio), SqlValue::date(m_fine)}))
            return false;
        // Number, date and causal tie the lines to their document; each line keeps its record
        // number for the sort and its row index for go.
        std::map<std::tuple<int64_t, QDate, int64_t>, std::vector<std::pair<uint32_t, int>>> righe_di;
        for (int i = 0; i < m.recordCount(); ++i) {
            m.go(i);
            righe_di[{m.getInteger("NUMERO"), m.getDate("DATA"), m.getInteger("CODCAUSA")}].emplace_back(
                m.recordNumber(), i);
        }
        for (auto &[documento, r] : righe_di)
            std::sort(r.begin(), r.end());
        std::vector<std::pair<QString, double>> giorno_voci;
        QDate giorno;
        int n = 0;
        for (const auto &[data, cod, rec, i] : ordine) {
            // At the first document giorno is still invalid and the list is empty, so nothing is
            // written. Later the finished day must be written before the list is cleared and
            // giorno moves on.
            if (data != giorno) {
                scriviConsumi(giorno, giorno_voci);
                giorno_voci.clear();
                giorno = data;
            }
            // Counted before the filters, so the progress reaches the total even when documents
            // are skipped.
            if (abbandona && abbandona(++n, int(ordine.size()))) {
                m_e.abbandonato = true;
                return false;
            }
            f.go(i);
            const CausaleGorlat *c = causale(cod);
            // Type R passes without a sign; the other accepted types need "+" or "-".
            if (!c || data < m_inizio || data > m_fine || (c->segno != u"+" && c->segno != u"-" && c->tipo != u"R"))
                continue;
            const QString conto = coppiaGorlat(f.getInteger("MMCC"), f.getInteger("SSSS"));
            const auto cliente = m_clienti.constFind(conto);
            if (f.getInteger("MMCC") <= 0 || f.getInteger("SSSS") <= 0 || cliente == m_clienti.cend())
                continue;
            const auto r = righe_di.find({f.getInteger("NUMERO"), data, cod});
            if (r != righe_di.end() && !righe(f, m, r->second, *c, conto, *cliente, giorno_voci))
                return false;
        }
        // The loop writes a day only when the next one begins, so the last day is written here.
        scriviConsumi(giorno, giorno_voci);
        return true;
    }

    // The document's lines: rows of m in record order.
    bool righe(const SqlRowSet &f, SqlRowSet &m, const std::vector<std::pair<uint32_t, int>> &ordine,
               const CausaleGorlat &c, const QString &conto, const ClienteGorlat &cliente,
               std::vector<std::pair<QString, double>> &voci)
    {
        const QDate data = f.getDate("DATA");
        QString numero = QString::number(f.getInteger("NUMERO"));
        // Number 125 with SEZIONALE "B" becomes "125/B"; without it, plain "125".
        if (!f.getString("SEZIONALE").trimmed().isEmpty())
            numero += QLatin1Char('/') + f.getString("SEZIONALE").trimmed();
        int posizione = 0;
        for (const auto &[rec, i] : ordine) {
            m.go(i);
            // Raised before any line is skipped, so the number written is the line's place in the
            // document: if the first line is descriptive, the article after it is 2.
            ++posizione;
            const QString codice = m.getString("ARTICOLO").trimmed();
            double qta = m.getDouble("QTA"), importo = m.getDouble("IMPORTO");
            if (m.getString("TIPO").trimmed().toUpper() != u"A" || codice.isEmpty() || qta == 0)
                continue;
            const auto a = m_articoli.constFind(codice.toUpper());
            if (a == m_articoli.cend())
                continue;
            if (c.segno == u"+") { // goods coming back
                qta = -qta;
                importo = -importo;
            }
            // Twelve units at 0.75 give 9 litres; on a return the quantity is already negative, so
            // the litres are subtracted from the day.
            const double litri = Arrotonda(2, qta * a->litri);
            // Sale records take the producer's articles only, while the litres below take any
            // loaded article in a listed category. The record has 30 fields known by position, so
            // the empty ones must stay.
            if (a->gorlat)
                m_e.vendite << recordGorlat({numero,
                                             QString::number(posizione),
                                             codice.toUpper().left(18),
                                             m.getString("DESCR").left(50),
                                             a->fornitore,
                                             {},
                                             {},
                                             Numero_gorlat(qta, 3),
                                             a->um,
                                             {},
                                             {},
                                             Numero_gorlat(importo, 2),
                                             gmaGorlat(data),
                                             QString::number(m_r.anno),
                                             conto,
                                             {},
                                             {},
                                             {},
                                             {},
                                             cliente.localita.left(50),
                                             cliente.cap.left(5),
                                             {},
                                             {},
                                             {},
                                             {},
                                             {},
                                             {},
                                             QStringLiteral("HR"),
                                             {},
                                             QStringLiteral("HORECA")});
            if (!kCategorieGorlat.contains(QLatin1Char('|') + a->categoria + QLatin1Char('|')) ||
                a->categoria.isEmpty())
                continue;
            // Without the factor the litres would silently count as zero, so the whole run stops
            // and names the article to complete.
            if (a->litri == 0) {
                m_e.errore = QStringLiteral("ATTENZIONE !\n\nProdotto ") + a->codice +
                             QStringLiteral(" con la conversione in litri nel campo IMPORTO PER PUNTO non "
                                            "specificata.\n\nRisolvere il problema e rilanciare la generazione dei "
                                            "file per Gorlat");
                return false;
            }
            QString descrizione = m_stati.value(a->categoria);
            if (descrizione.isEmpty())
                descrizione = QStringLiteral("***");
            const QString chiave =
                a->categoria.leftJustified(5) + QStringLiteral("LT") + descrizione.toUpper().leftJustified(30);
            // A linear search over a short list, which keeps the day's records in the order the
            // categories first appear.
            auto v = std::find_if(voci.begin(), voci.end(), [&chiave](const auto &x) { return x.first == chiave; });
            if (v == voci.end()) {
                if (int(voci.size()) < kVociGorlat) {
                    voci.emplace_back(chiave, 0);
                    // Taken again because emplace_back may reallocate the vector and invalidate v.
                    v = voci.end() - 1;
                } else {
                    v = voci.end() - 1;
                    v->first = chiave;
                }
            }
            // Rounded at each addition so that binary fractions do not build up over the day.
            v->second = Arrotonda(2, v->second + litri);
        }
        return true;
    }

    // The goods lines before the month's end of the producer's articles.
    bool movimenti(const QString &tabella, const char *data, const char *causale, SqlRowSet &rs)
    {
        return apri(QStringLiteral("SELECT ARTICOLO,") + QString::fromLatin1(data) + QStringLiteral(" AS GIORNO,") +
                        QString::fromLatin1(causale) + QStringLiteral(" AS CAUSA,QTA FROM ") + m_r.tabella(tabella) +
                        QStringLiteral(" WHERE UPPER(TIPO)='A' AND ") + QString::fromLatin1(data) +
                        QStringLiteral("<=?"),
                    rs, {SqlValue::date(m_fine)});
    }

    // Stock is o less u: o starts from the opening stock and takes the M and C movements, u
    // gathers what went out. With 100 at the opening, 20 loaded and 30 sold before the month, o is
    // 120, u is 30 and the record says 90.
    bool giacenze(const std::function<bool(int, int)> &abbandona)
    {
        struct Conto
        {
            double o = 0, u = 0;
            // Set by an invoice line within the month, whoever the customer is; articles without
            // one get no stock record.
            bool mosso = false;
        };
        std::map<QString, Conto> conti; // by upper-case code: the order of the articles' index
        for (auto a = m_articoli.cbegin(); a != m_articoli.cend(); ++a)
            if (a->gorlat)
                conti[a.key()].o = a->giacenza_iniziale;
        SqlRowSet f, b, d;
        if (!movimenti(QStringLiteral("FATMOV"), "DATA", "CODCAUSA", f) ||
            !movimenti(QStringLiteral("BOLMOV"), "DATA", "CODCAUSA", b) ||
            !movimenti(QStringLiteral("MOVDET"), "DATA_REG", "CAUSALE", d))
            return false;
        auto scorri = [&conti](SqlRowSet &rs, const std::function<void(Conto &, const QDate &, int64_t, double)> &fa) {
            for (bool ok = rs.first(); ok; ok = rs.next()) {
                const auto k = conti.find(rs.getString("ARTICOLO").trimmed().toUpper());
                const double q = rs.getDouble("QTA");
                if (k != conti.end() && q != 0)
                    fa(k->second, rs.getDate("GIORNO"), rs.getInteger("CAUSA"), q);
            }
        };
        scorri(f, [this](Conto &k, const QDate &g, int64_t cod, double q) {
            const CausaleGorlat *c = causale(cod);
            if (!c)
                return;
            // Lines before the month change the quantity, lines within it only mark the article.
            // Type R never changes the stock but does count as a mark.
            if (g < m_inizio && c->tipo != u"R") {
                if (c->segno == u"+")
                    k.u -= q;
                else if (c->segno == u"-")
                    k.u += q;
            } else if (g >= m_inizio && (c->segno == u"+" || c->segno == u"-" || c->tipo == u"R")) {
                k.mosso = true;
            }
        });
        scorri(b, [this](Conto &k, const QDate &g, int64_t cod, double q) {
            const auto c = m_causali.constFind(int(cod));
            if (g >= m_inizio || cod <= 0 || c == m_causali.cend() || c->tipo != u"B")
                return;
            // Only type B counts from BOLMOV. A "+" lowers what went out, which raises the stock.
            k.u += c->segno == u"+" ? -q : c->segno == u"-" ? q : 0;
        });
        scorri(d, [this](Conto &k, const QDate &g, int64_t cod, double q) {
            const auto c = m_causali.constFind(int(cod));
            if (g >= m_inizio || cod <= 0 || c == m_causali.cend())
                return;
            const int s = c->segno == u"+" ? 1 : c->segno == u"-" ? -1 : 0;
            // Both branches move the stock the same way, as u is subtracted at the end: "+" with 5
            // adds 5 to o or takes 5 from u. Without a sign s is 0 and nothing changes.
            if (c->tipo == u"M" || c->tipo == u"C")
                k.o += s * q;
            else if (c->tipo == u"S" || c->tipo == u"V" || c->tipo == u"J")
                k.u -= s * q;
        });
        const QString vigilia = gmaGorlat(m_inizio.addDays(-1));
        int n = 0;
        // The progress starts again from 1 here, with the number of articles as its total.
        for (const auto &[codice, k] : conti) {
            if (abbandona && abbandona(++n, int(conti.size()))) {
                m_e.abbandonato = true;
                return false;
            }
            if (!k.mosso)
                continue;
            // The keys of conti come from m_articoli, so this operator[] finds an existing entry
            // and adds none.
            const ArticoloGorlat &a = m_articoli[codice];
            m_e.stock << recordGorlat(
                {QStringLiteral("SEDE"), a.codice, Numero_gorlat(k.o - k.u, 4), a.um, {}, {}, vigilia, {}});
        }
        return true;
    }

    // A reference, not a copy: the request must outlive the engine.
    const Richiesta_gorlat &m_r;
    // m_inizio must stay declared before m_fine, which is computed from it; members are
    // initialised in declaration order.
    const QDate m_inizio, m_fine;
    SqlConnection m_c;
    QHash<QString, ArticoloGorlat> m_articoli; // by upper-case code
    QHash<int, CausaleGorlat> m_causali;       // by record number
    QHash<QString, ClienteGorlat> m_clienti;   // the customers taking part, by MMCC SSSS
    QHash<QString, QString> m_stati;           // TIPOSTMA code -> description
    Esito_gorlat m_e;
};

} // namespace

// Tests for zero after rounding, so 0.0004 with three decimals also gives an empty field. Dots are
// taken out of the text before Senza_zeri_decimali sees it.
QString Numero_gorlat(double v, int decimali)
{
    const double x = Arrotonda(decimali, v);
    if (x == 0)
        return {};
    QString t = Arrotonda_testo(decimali, x);
    t.remove(QLatin1Char('.'));
    return Senza_zeri_decimali(t);
}

// abbandona receives the current step and the total, and returns true to stop; an empty function
// is accepted and means no interruption.
Esito_gorlat Righe_gorlat(const Richiesta_gorlat &r, const std::function<bool(int, int)> &abbandona)
{
    return MotoreGorlat(r).esegui(abbandona);
}

// March 2024 gives the subfolder "202403" of area. It only composes the path and creates nothing.
QString Cartella_gorlat(const QString &area, int anno, int mese)
{
    return QDir(area).filePath(
        QStringLiteral("%1%2").arg(anno, 4, 10, QLatin1Char('0')).arg(mese, 2, 10, QLatin1Char('0')));
}

// The order is sales, litres, stock, as in the array of Scrivi_file_gorlat.
QStringList File_gorlat(const QString &cartella, const QString &ditta, int anno, int mese)
{
    QString c = ditta.toUpper();
    for (const QChar x : QStringLiteral("./\\&%$£\"'?=()"))
        c.remove(x);
    // Trimmed after the removal, because taking out a character at either end can leave a space
    // there.
    c = Nome_file_sicuro(c.trimmed());
    const QString am = QStringLiteral("%1%2").arg(anno, 4, 10, QLatin1Char('0')).arg(mese, 2, 10, QLatin1Char('0'));
    QStringList f;
    for (const char *parte : {".GORLAT.", ".CONSUMOPERCATEGORIA.GORLAT.", ".STOCKSWHOLESALER.GORLAT."})
        f << QDir(cartella).filePath(c + QString::fromLatin1(parte) + am + QStringLiteral(".TXT"));
    return f;
}

// Tries each file even after one fails, so the message lists every path not written. errore is
// touched only on failure.
bool Scrivi_file_gorlat(const QStringList &file, const Esito_gorlat &e, QString &errore)
{
    const QStringList *righe[] = {&e.vendite, &e.consumi, &e.stock};
    QStringList mancati;
    for (int i = 0; i < 3 && i < file.size(); ++i) {
        // An empty list writes no file, and one already at that path stays as it was; this does
        // not count as a failure.
        if (righe[i]->isEmpty())
            continue;
        QByteArray b;
        // Every record ends with CR LF, the last one too.
        for (const QString &r : *righe[i])
            b += Codifica_testo_fisso(r, Codifica_fisso::Cp1252) + "\r\n";
        QString dettaglio;
        if (!Scrivi_file_atomico(file.at(i), b, dettaglio))
            mancati << file.at(i);
    }
    if (mancati.isEmpty())
        return true;
    errore = QStringLiteral("ATTENZIONE !\n\nFile non generati :\n\n") + mancati.join(QLatin1Char('\n'));
    return false;
}

} // namespace vorn
