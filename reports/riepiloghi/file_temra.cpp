/*
 * Builds the fixed-width records of an invoice export and refuses the whole set at the first
 * inconsistency. Righe_temra creates one MotoreTemra, whose prepara loads the VAT codes and the
 * customer's destinations before documento runs on the documents of kind "R". documento reads an
 * invoice's lines in record order, remembers the DDT reference last read, calls intestazione at
 * the first goods line after it and dettaglio for each goods line. Records gather in e.righe,
 * contatore ties a header to its details, and a false return leaves its reason in e.errore or
 * e.abbandonato. Dati_temra turns the records into bytes.
 */
#include "reports/riepiloghi/file_temra.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/scrittori/file_fisso.h"
#include "platform/sql/sql_connection.h"

#include "lib/archivi/anni_ditta.h"

#include <QHash>

#include <algorithm>
#include <set>

namespace vorn {

namespace {

using TipoTemra = Colonna_fissa::Tipo;
constexpr auto kDestraTemra = Allineamento_fisso::Destra;

const QString kFineTemra = QStringLiteral("Impossibile generare il file.");

Colonna_fissa colTesto(int l, bool destra = false)
{
    return {.larghezza = l, .allineamento = destra ? kDestraTemra : Allineamento_fisso::Sinistra, .tronca = true};
}
// Unlike colTesto it does not ask for cutting: dettaglio relies on Riga_fissa reporting a figure
// that does not fit.
Colonna_fissa colNumero(int l, int decimali = 0)
{
    return {.larghezza = l, .tipo = TipoTemra::Numero, .allineamento = kDestraTemra, .decimali = decimali};
}

// The header record "01". The widths add up to 128 (2+5+6+6+6+6+15+8+8+15+15+1+1+9+25) and must
// match the value list in intestazione one for one, empty values included.
const std::vector<Colonna_fissa> &piano01()
{
    static const std::vector<Colonna_fissa> p{colTesto(2),  colNumero(5), colNumero(6),       colTesto(6),
                                              colNumero(6), colTesto(6),  colTesto(15),       colTesto(8),
                                              colTesto(8),  colTesto(15), colTesto(15, true), colTesto(1),
                                              colTesto(1),  colTesto(9),  colTesto(25)};
    return p;
}

// The goods record "02", 128 characters too (2+5+15+30+2+7+9+9+4+3+1+1+40). dettaglio finds
// quantity, price and amount by position, 5 to 7, and the counter at 1, so a column inserted
// before them means changing those indexes as well.
const std::vector<Colonna_fissa> &piano02()
{
    static const std::vector<Colonna_fissa> p{colTesto(2), colNumero(5),    colTesto(15, true), colTesto(30, true),
                                              colTesto(2), colNumero(7, 2), colNumero(9, 3),    colNumero(9, 3),
                                              colTesto(4), colTesto(3),     colTesto(1),        colTesto(1),
                                              colTesto(40)};
    return p;
}

// "dd.mm.yyyy" as yymmdd.
QString aammggTemra(const QString &d)
{
    // The cut is by position and needs two-digit day and month: "05.03.2024" gives "24", "03" and
    // "05", that is 240305.
    return d.mid(8, 2) + d.mid(3, 2) + d.left(2);
}

QString dataTemra(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// A zero becomes an invalid QVariant, so Riga_fissa receives no value for the column rather than
// the number 0.
QVariant nonZeroTemra(double v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

struct DdtTemra
{
    int numero = 0;
    QDate data;
    QString stato, indirizzo;
};

// The state of one run. contatore and e last through all the documents, so the DDT numbering goes
// on from one invoice to the next. r is a reference: the request must outlive the engine.
struct MotoreTemra
{
    explicit MotoreTemra(const Richiesta_temra &rq) : r(rq) {}
    const Richiesta_temra &r;
    SqlConnection c{};
    QHash<QString, std::pair<double, QString>> iva{}; // code -> rate, ACC2
    QHash<QString, QString> destinazioni{};           // address (trimmed, upper) -> REFERENTE
    int contatore = 0;
    Esito_temra e{};

    bool apri(const QString &sql, SqlRowSet &rs, const std::vector<SqlValue> &v)
    {
        if (c.open(sql, rs, v))
            return true;
        e.errore =
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") + c.lastError();
        return false;
    }

    // Must succeed before documento is called, which looks up both maps without going back to the
    // database.
    bool prepara()
    {
        Prepara_connessione_archivi(c);
        if (!c.connect()) {
            e.errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n");
            return false;
        }
        SqlRowSet t;
        if (!apri(QStringLiteral("SELECT CODICE,ALIQUOTA,ACC2 FROM ") + r.tabella(QStringLiteral("TAB_IVA")), t, {}))
            return false;
        // Keys are trimmed and upper case, as documento makes them before looking up. If a code is
        // listed twice, QHash::insert keeps the later row; for the destinations below the first
        // row read wins.
        for (bool ok = t.first(); ok; ok = t.next())
            iva.insert(t.getString("CODICE").trimmed().toUpper(),
                       {t.getDouble("ALIQUOTA"), t.getString("ACC2").trimmed().toUpper()});
        SqlRowSet d;
        if (!apri(QStringLiteral("SELECT INDIR_CONS,REFERENTE FROM ") + r.tabella(QStringLiteral("CLIDESTI")) +
                      QStringLiteral(" WHERE MMCC=? AND SSSS=?"),
                  d, {SqlValue::integer(r.mmcc), SqlValue::integer(r.ssss)}))
            return false;
        for (bool ok = d.first(); ok; ok = d.next()) {
            const QString k = d.getString("INDIR_CONS").trimmed().toUpper();
            if (!destinazioni.contains(k))
                destinazioni.insert(k, d.getString("REFERENTE").trimmed());
        }
        return true;
    }

    // Turns one invoice into records. False means stop everything: either e.errore is set or
    // e.abbandonato is true.
    bool documento(const Documento_temra &doc, const std::function<bool(const QString &)> &abbandona)
    {
        const QString d = dataTemra(doc.data);
        const QString fattura =
            QStringLiteral("ATTENZIONE !\n\nFattura n. ") + QString::number(doc.numero) + QStringLiteral(" del ") + d;
        // The invoice's DDTs, in the order of their index (record order within it).
        SqlRowSet b;
        if (!apri(QStringLiteral("SELECT NUMERO,DATA,STATO,CONS_INDIR,ROWID FROM ") +
                      r.tabella(QStringLiteral("BOLLE")) + QStringLiteral(" WHERE NUMFAT=? AND DATAFAT=?"),
                  b, {SqlValue::integer(doc.numero), SqlValue::date(doc.data)}))
            return false;
        std::vector<std::pair<uint32_t, DdtTemra>> ddt;
        for (bool ok = b.first(); ok; ok = b.next())
            ddt.push_back({b.recordNumber(),
                           {int(b.getInteger("NUMERO")), b.getDate("DATA"), b.getString("STATO").trimmed().toUpper(),
                            b.getString("CONS_INDIR").trimmed()}});
        // The query has no ORDER BY, so the order by record number is made here. It counts in
        // intestazione, where the last matching DDT with an address decides the co-operative code.
        std::sort(ddt.begin(), ddt.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        std::set<int> numeri;
        for (const auto &x : ddt)
            numeri.insert(x.second.numero);

        SqlRowSet m;
        if (!apri(QStringLiteral("SELECT TIPO,ARTICOLO,[DESC] AS DESCR,UM,QTA,IMPXFAT,MMCC,SSSS,IVA,ROWID FROM ") +
                      r.tabella(QStringLiteral("FATMOV")) + QStringLiteral(" WHERE NUMERO=? AND DATA=? AND CODCAUSA=?"),
                  m, {SqlValue::integer(doc.numero), SqlValue::date(doc.data), SqlValue::integer(doc.causale)}))
            return false;
        // The row set itself is not rearranged: ordine holds row positions sorted by the record
        // number in rec. Rows at records 30, 10 and 20 give 1, 2, 0. The order is essential, since
        // a goods line belongs to the ".3" line before it.
        std::vector<int> ordine(size_t(m.recordCount()));
        std::vector<uint32_t> rec(ordine.size());
        for (int i = 0; i < int(ordine.size()); ++i) {
            m.go(i);
            ordine[size_t(i)] = i;
            rec[size_t(i)] = m.recordNumber();
        }
        std::sort(ordine.begin(), ordine.end(), [&rec](int x, int y) { return rec[size_t(x)] < rec[size_t(y)]; });

        int ddt_numero = 0;
        QString ddt_data, cooperativa;
        // True from the start, so an invoice whose first goods line has no DDT line before it
        // reaches intestazione with number 0 and is refused.
        bool nuovo = true;
        int riga = 0;
        for (int i : ordine) {
            m.go(i);
            // Descriptive lines are counted too, so the number in an error message is the position
            // among all the lines read, not among the goods.
            ++riga;
            if (abbandona && abbandona(fattura)) {
                e.abbandonato = true;
                return false;
            }
            const QString articolo = m.getString("ARTICOLO").trimmed().toUpper();
            const QString descr = m.getString("DESCR");
            if (Codice_riga_speciale(articolo) == u".3") {
                const QString u = descr.toUpper();
                const qsizetype p = u.indexOf(QStringLiteral("DDT N.")), q = u.indexOf(QStringLiteral("DEL"));
                // For "DDT N. 123 DEL 05.03.2024" p is 0 and q is 11: three characters from
                // position 7 give 123, ten from position 15 give the date. A line without both
                // marks in this order leaves the current DDT as it was.
                if (p >= 0 && q > p) {
                    ddt_numero = Stringa_in_intero(u.mid(p + 7, q - p - 8).trimmed());
                    ddt_data = u.mid(q + 4, 10);
                    nuovo = true;
                }
            }
            if (m.getString("TIPO").trimmed().toUpper() != u"A")
                continue;
            const QString codice_iva = m.getString("IVA").trimmed().toUpper();
            const auto aliquota = iva.constFind(codice_iva);
            if (aliquota == iva.cend()) {
                e.errore = QStringLiteral("ATTENZIONE !\n\nArticolo : ") + articolo + QStringLiteral(" - ") +
                           descr.trimmed() + QStringLiteral("\n\nCodice IVA : ") + codice_iva +
                           QStringLiteral("\n\nCodice IVA inesistente in Tabella.\n\n") + kFineTemra;
                return false;
            }
            // The header waits for a goods line: a DDT reference followed by none gives no record,
            // and of two in a row only the later one counts.
            if (nuovo && !intestazione(doc, fattura, ddt, numeri, ddt_numero, ddt_data, cooperativa, m))
                return false;
            nuovo = false;
            if (!dettaglio(fattura, riga, articolo, descr, m, aliquota->first, aliquota->second))
                return false;
        }
        return true;
    }

    // Writes the "01" record of a DDT once it agrees with the invoice's own: readable reference,
    // number and date linked, state "F", address known and with a code. cooperativa is passed by
    // reference, and an empty address leaves it unchanged.
    bool intestazione(const Documento_temra &doc, const QString &fattura,
                      const std::vector<std::pair<uint32_t, DdtTemra>> &ddt, const std::set<int> &numeri, int numero,
                      const QString &data, QString &cooperativa, const SqlRowSet &m)
    {
        const QDate giorno = QDate::fromString(data, QStringLiteral("dd.MM.yyyy"));
        if (numero <= 0 || !giorno.isValid()) {
            e.errore = fattura +
                       QStringLiteral("\n\nIncongruenza nel dettaglio del documento.\n\n"
                                      "Mancano i riferimenti al documento di trasporto.\n\n") +
                       kFineTemra;
            return false;
        }
        const QString T = fattura + QStringLiteral("\n\nDDT n. ") + QString::number(numero) + QStringLiteral(" del ") +
                          data + QStringLiteral("\n\n");
        const QString non_associato = T +
                                      QStringLiteral("Il documento di trasporto non risulta associato alla "
                                                     "fattura.\n\n") +
                                      kFineTemra;
        if (!numeri.count(numero)) {
            e.errore = non_associato;
            return false;
        }
        bool trovato = false;
        // There is no break on a match: each DDT with this number and date has to pass the checks.
        for (const auto &[record, b] : ddt) {
            if (b.numero != numero || b.data != giorno)
                continue;
            trovato = true;
            if (b.stato != u"F") {
                e.errore = T + QStringLiteral("Il documento di trasporto non risulta fatturato.\n\n") + kFineTemra;
                return false;
            }
            if (b.indirizzo.isEmpty())
                continue;
            const auto d = destinazioni.constFind(b.indirizzo.toUpper());
            if (d == destinazioni.cend()) {
                e.errore = T + QStringLiteral("Destinazione merce : ") + b.indirizzo +
                           QStringLiteral("\n\nLa destinazione non esiste in anagrafica Cliente.\n"
                                          "Impossibile selezionare il codice Cooperativa per FILTEMRA.\n\n") +
                           kFineTemra;
                return false;
            }
            if (d->isEmpty()) {
                e.errore = T + QStringLiteral("Destinazione merce : ") + b.indirizzo +
                           QStringLiteral("\n\nCodice Cooperativa per FILTEMRA non specificato nella "
                                          "destinazione.\n\n") +
                           kFineTemra;
                return false;
            }
            cooperativa = *d;
        }
        if (!trovato) {
            e.errore = non_associato;
            return false;
        }
        // Raised only after the checks; dettaglio repeats this value until the next header.
        ++contatore;
        // Both layouts fill 15 characters. "12345" becomes three blanks, the code and seven blanks
        // in the new one, ten blanks and the code in the old one.
        const QString gruppo = r.nuova ? QStringLiteral("   ") + r.gruppo.left(12).trimmed().leftJustified(12)
                                       : r.gruppo.left(15).trimmed().rightJustified(15);
        // Four digits each with leading zeros: 401 and 23 give "04010023", the eight columns of
        // the field.
        const QString cliente = QStringLiteral("%1%2")
                                    .arg(m.getInteger("MMCC"), 4, 10, QLatin1Char('0'))
                                    .arg(m.getInteger("SSSS"), 4, 10, QLatin1Char('0'));
        e.righe << Riga_fissa(piano01(),
                              {QStringLiteral("01"), contatore, doc.numero, aammggTemra(dataTemra(doc.data)), numero,
                               aammggTemra(data), gruppo, QString(), cliente, QString(), cooperativa.left(15).trimmed(),
                               QString(), r.nuova ? QStringLiteral("F") : QStringLiteral("0"),
                               r.nuova ? QStringLiteral("EUR      ") : QStringLiteral("      EUR"), QString()});
        return true;
    }

    bool dettaglio(const QString &fattura, int riga, const QString &articolo, const QString &descr, const SqlRowSet &m,
                   double aliquota, const QString &acc2)
    {
        const double qta = Arrotonda(2, m.getDouble("QTA")), importo = Arrotonda(3, m.getDouble("IMPXFAT"));
        // The price comes from the unrounded figures, so it is rounded once: 10 for 3 pieces gives
        // 3.333. If quantity or amount rounds to zero the price is 0, which also keeps a zero
        // quantity out of the division.
        const double prezzo = qta == 0 || importo == 0 ? 0 : Arrotonda(3, m.getDouble("IMPXFAT") / m.getDouble("QTA"));
        // Three characters in each case: 22 gives " 22" and 4 gives "  4". Without a positive
        // rate, ACC2 "S" gives "1  " and other values "2  ".
        const QString vat = aliquota > 0 ? QStringLiteral(" ") + QString::number(int(aliquota)).rightJustified(2)
                                         : (acc2 == u"S" ? QStringLiteral("1  ") : QStringLiteral("2  "));
        const QVariantList valori{QStringLiteral("02"),
                                  contatore,
                                  articolo.left(15).trimmed(),
                                  descr.left(30).trimmed(),
                                  m.getString("UM").left(2),
                                  nonZeroTemra(qta),
                                  nonZeroTemra(prezzo),
                                  nonZeroTemra(importo),
                                  QString(),
                                  vat,
                                  QString(),
                                  QStringLiteral("1"),
                                  QString()};
        bool traboccato = false;
        const QString record = Riga_fissa(piano02(), valori, &traboccato);
        // A figure its columns cannot hold refuses the file, never a starred
        // column; so does a negative one, which the unsigned columns of the
        // partner's layout cannot carry.
        if (traboccato || qta < 0 || prezzo < 0 || importo < 0) {
            // Riga_fissa only tells that something overflowed, so each figure is tried alone in
            // its own column to name the first one at fault. k from 0 to 2 picks columns 5 to 7, k
            // 3 the counter's column 1. A quantity of -2 fits the negative test and ends the
            // search at once.
            const std::pair<const char *, double> cifre[] = {
                {"Quantità", qta}, {"Prezzo", prezzo}, {"Importo", importo}, {"Contatore DDT", contatore}};
            QString cifra;
            for (size_t k = 0; k < 4 && cifra.isEmpty(); ++k) {
                bool fuori = false;
                Riga_fissa({piano02()[k < 3 ? 5 + k : 1]}, {cifre[k].second}, &fuori);
                if (fuori || cifre[k].second < 0)
                    cifra = QString::fromUtf8(cifre[k].first) + QStringLiteral(" ") +
                            (k < 3 ? Arrotonda_testo(3, cifre[k].second) : QString::number(contatore));
            }
            e.errore = fattura + QStringLiteral("\n\nRiga n. ") + QString::number(riga) +
                       QStringLiteral(" - Articolo : ") + articolo + QStringLiteral(" - ") + descr.trimmed() +
                       QStringLiteral("\n\n") + cifra + QStringLiteral(" non rappresentabile nel file FILTEMRA.\n\n") +
                       kFineTemra;
            return false;
        }
        e.righe << record;
        return true;
    }
};

} // namespace

Esito_temra Righe_temra(const Richiesta_temra &r, const std::function<bool(const QString &)> &abbandona,
                        const std::function<void(const QString &)> &documento)
{
    MotoreTemra m(r);
    // m.e is a member, not a local variable, so without std::move the result would be copied.
    if (!m.prepara())
        return std::move(m.e);
    for (const Documento_temra &d : r.documenti) {
        if (documento)
            documento(QStringLiteral(" Fattura n. ") + QString::number(d.numero) + QStringLiteral(" del ") +
                      dataTemra(d.data));
        // The progress text goes out before this test, so documents of other kinds are announced
        // but give no records.
        if (d.tipo_causa.trimmed().toUpper() != u"R")
            continue;
        if (!m.documento(d, abbandona)) {
            // Records of earlier invoices go as well, so the caller cannot write a partial file;
            // errore and abbandonato stay to tell why.
            m.e.righe.clear();
            return std::move(m.e);
        }
    }
    return std::move(m.e);
}

QByteArray Dati_temra(const QStringList &righe)
{
    QByteArray b;
    for (const QString &r : righe)
        b += Codifica_testo_fisso(r, Codifica_fisso::Cp1252) + "\r\n";
    return b;
}

QString Nome_file_temra(const QString &nome, int mmcc, int ssss, const QDate &data)
{
    const QString n = nome.trimmed().isEmpty() ? QStringLiteral("FILTEMRA") : nome.trimmed();
    return n + QStringLiteral("_%1%2_").arg(mmcc, 4, 10, QLatin1Char('0')).arg(ssss, 4, 10, QLatin1Char('0')) +
           data.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace vorn
