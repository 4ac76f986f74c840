/*
 * Builds the fixed-width text records of a bank receipt file, along with its support name, file
 * name and progressive time. Each bill passed to Aggiungi appends its records and updates the
 * count and total, the first one also writing the header. Record then returns a copy closed by a
 * trailer computed from those running values. Fields have no separators, only positions, so every
 * helper must return exactly the width it is asked for.
 */
#include "lib/effetti/riba.h"

#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"

#include <QTime>

namespace vorn {

namespace {

constexpr int kLunghezza = 120;

// Left-aligned, filled with blanks or cut to n.
QString fisso(const QString &s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '), true);
}

QString zeri(int64_t n, int larghezza)
{
    return Numero_con_zeri(n, larghezza);
}

// The record as written: plain ASCII, blanks up to 120, cut beyond.
QString record(const QString &s)
{
    return fisso(Testo_ascii_riba(s), kLunghezza);
}

QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Fills its 20 characters exactly: "RB", the 10 of the date and 8 of the progressive, as in
// "RB05.03.202414253007". Header and trailer both call it, so they carry the same name.
QString supporto(const Dati_riba &d)
{
    return fisso(QStringLiteral("RB") + d.data_elaborazione + d.progressivo.left(8), 20);
}

QString contoBanca(const Dati_riba &d)
{
    return fisso(rtrim(d.conto).toUpper().left(12), 12);
}

} // namespace

// Picks day, month and the last two year digits by position: "05.03.2024" gives "050324". Padding
// to 10 first means that an empty date gives six blanks and keeps the field's width.
QString Data_riba(const QString &data)
{
    const QString t = fisso(data, 10);
    return t.mid(0, 2) + t.mid(3, 2) + t.mid(8, 2);
}

QString Centesimi_riba(double importo, int larghezza)
{
    // Dropping the separators of the two-decimal text leaves cents: "1234,50" becomes "123450",
    // and at width 13 "0000000123450".
    QString t = Arrotonda_testo(2, importo);
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    if (t.size() > larghezza)
        return t.right(larghezza);
    return t.rightJustified(larghezza, QLatin1Char('0'));
}

QString Testo_ascii_riba(const QString &testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        // Works on single UTF-16 units, so a character stored as a surrogate pair becomes two
        // blanks and the length stays that of the input.
        if (c.unicode() >= 32 && c.unicode() < 127) {
            r += c;
            continue;
        }
        // The base letter of a decomposable one (NFD: letter, then marks).
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = d.isEmpty() ? QChar() : d.at(0);
        r += base.unicode() >= 32 && base.unicode() < 127 && base.isLetter() ? base : QLatin1Char(' ');
    }
    return r;
}

QString Progressivo_riba()
{
    static QTime ultimo;
    QTime ora = Adesso().time();
    // Cut to hundredths, the resolution of the text returned; otherwise two different times could
    // print alike.
    ora = ora.addMSecs(-(ora.msec() % 10));
    // A second call within the same hundredth, or after the clock went back by less than an hour,
    // gets the last time plus 10 ms. A larger step back is accepted as it is, which lets the
    // sequence restart after midnight: 23:59:59.99 may be followed by 00:00:00.01.
    if (ultimo.isValid() && ora <= ultimo && ultimo.msecsTo(ora) > -3600 * 1000)
        ora = ultimo.addMSecs(10);
    ultimo = ora;
    return ora.toString(QStringLiteral("hhmmss")) + QStringLiteral("%1").arg(ora.msec() / 10, 2, 10, QLatin1Char('0'));
}

QString Nome_file_riba(const QString &conto)
{
    QString nome;
    // "12/34*5" gives "RB 12345": forbidden and control characters are removed, not replaced.
    for (QChar c : rtrim(conto).toUpper())
        if (c.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(c))
            nome += c;
    return QStringLiteral("RB ") + nome.trimmed();
}

void File_riba::Aggiungi(const Effetto_riba &e)
{
    const Dati_riba &d = m_dati;
    const QString sia = fisso(d.sia, 5);
    const QString abi = zeri(d.abi, 5), cab = zeri(d.cab, 5);
    // Written with the first bill, so a file without bills has no header either. The closing "E"
    // falls on position 114.
    if (m_effetti == 0)
        m_record << record(QStringLiteral(" IB") + sia + abi + Data_riba(d.data_elaborazione) + supporto(d) +
                           QString(74, QLatin1Char(' ')) + QStringLiteral("E"));
    ++m_effetti;
    const QString n = zeri(m_effetti, 7);
    // These fields add up to exactly 120 with "E" last; widening any of them would push it past
    // the cut.
    m_record << record(QStringLiteral(" 14") + n + QString(12, QLatin1Char(' ')) + Data_riba(Data_testo(e.scadenza)) +
                       QStringLiteral("30000") + Centesimi_riba(e.importo, 13) + QStringLiteral("-") + abi + cab +
                       contoBanca(d) + zeri(int64_t(e.abi), 5) + zeri(int64_t(e.cab), 5) +
                       QString(12, QLatin1Char(' ')) + sia + QStringLiteral("4") + zeri(e.mmcc, 12) + zeri(e.ssss, 4) +
                       QString(6, QLatin1Char(' ')) + QStringLiteral("E"));
    m_record << record(QStringLiteral(" 20") + n + fisso(d.ragione, 24) + QString(24, QLatin1Char(' ')) +
                       fisso(d.indirizzo, 24) + fisso(d.cap_citta, 24));
    m_record << record(QStringLiteral(" 30") + n + fisso(e.rag_soc, 30) + fisso(e.de_agg1, 30) +
                       fisso(e.partita_iva.left(11), 11));
    // The fields before the bank name end at position 70. The name is not padded, so the branch
    // follows it directly, and record cuts whatever passes 120.
    m_record << record(QStringLiteral(" 40") + n + fisso(e.indirizzo.trimmed(), 30) + fisso(e.cap, 5) +
                       fisso(e.localita.trimmed() + QStringLiteral(" ") + fisso(e.provincia, 2), 25) +
                       e.banca.trimmed() + QStringLiteral(" ") + fisso(e.dipendenza, 15));
    const QString riferimento =
        QStringLiteral("FATTURA N. ") + QString::number(e.numero) + QStringLiteral(" DEL ") + Data_testo(e.data);
    const QString note = rtrim(e.note).left(35);
    // Two fields of 40: the note takes the first and moves the invoice reference to the second;
    // without a note the reference comes first. Either way the VAT number starts at position 101.
    const QString riferimenti = d.note && !note.trimmed().isEmpty()
                                    ? fisso(note, 40) + fisso(riferimento, 40)
                                    : fisso(riferimento, 40) + QString(40, QLatin1Char(' '));
    m_record << record(QStringLiteral(" 50") + n + riferimenti + QString(10, QLatin1Char(' ')) + rtrim(d.partita_iva));
    m_record << record(QStringLiteral(" 51") + n + zeri(m_effetti, 10) + fisso(d.ragione, 20));
    m_record << record(QStringLiteral(" 70") + n);
    // Each amount is rounded before it is added, so the trailer's total is the sum of the cents
    // written in the bills.
    m_totale = Arrotonda(2, m_totale + Arrotonda(2, e.importo));
}

QStringList File_riba::Record() const
{
    if (m_effetti == 0)
        return {};
    const Dati_riba &d = m_dati;
    QStringList r = m_record;
    // The record count is seven per bill plus header and trailer: 3 bills give 23. The trailer
    // goes on the copy only, so bills can still be added after this call.
    r << record(QStringLiteral(" EF") + fisso(d.sia, 5) + zeri(d.abi, 5) + Data_riba(d.data_elaborazione) +
                supporto(d) + QString(6, QLatin1Char(' ')) + zeri(m_effetti, 7) + Centesimi_riba(m_totale, 15) +
                QString(15, QLatin1Char('0')) + zeri(7 * m_effetti + 2, 7) + QString(24, QLatin1Char(' ')) +
                QStringLiteral("E"));
    return r;
}

} // namespace vorn
