/*
 * Walks the lines of one of four document tables, by item, by account and item, or by customer,
 * and returns those that count as movements. A Per_ call picks an index by its key, stores the
 * limits and seeks; Prossima is then called until it returns false. Lines within the limits go
 * through accettata, which checks the causal and looks up the header. The position is kept in the
 * line table itself, so it must not be moved or given another order between two calls.
 */
#include "lib/documenti/base/fonti_righe.h"

#include "lib/archivi/archivi.h"

namespace vorn {

namespace {

// Descrizione_fonte uses the enum value as the row number, so the rows must stay in the order of
// Fonte_righe.
const Descrizione_fonte_righe kFonti_righe[] = {
    {"MOVDET", "MOVMAG", "N_REGISTRA", "DATA_REG", "CAUSALE", "IMPORTONET", "DEP_ENTRA", "DEP_ESCE", "MCSVJ", "MCS",
     false},
    {"FATMOV", "FATTURE", "NUMERO", "DATA", "CODCAUSA", "IMPXFAT", "DEPENTRATA", "DEPUSCITA", "FARDHKNL", "FARDHKNL",
     true},
    {"BOLMOV", "BOLLE", "NUMERO", "DATA", "CODCAUSA", "IMPNETTO", "DEPENTRATA", "DEPUSCITA", "B", "B", true},
    {"RICMOV", "RICEVUTE", "NUMERO", "DATA", "CODCAUSA", "IMPXFAT", "", "DEPOSITO", "I", "", true},
};

// No date gives an empty piece: the key then ends before the date, and the soft seek lands on the
// item's first line.
QString chiaveDataRiga(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Pads like STR() in the index keys: 12 on four places becomes two blanks and "12".
QString numeroChiaveRiga(int n, int larghezza)
{
    return QString::number(n).rightJustified(larghezza, QLatin1Char(' '));
}

int interoRiga(const Tabella &t, const char *campo)
{
    return *campo && t.FieldNum(campo) > 0 ? int(t.GetDouble(campo)) : 0;
}

QString chiaveIndiceNormale(const QString &k)
{
    QString s = k.toUpper();
    s.remove(QLatin1Char(' '));
    return s;
}

} // namespace

const Descrizione_fonte_righe &Descrizione_fonte(Fonte_righe f)
{
    return kFonti_righe[int(f)];
}

Righe_fonte::Righe_fonte(Fonte_righe fonte, Tabella &righe, Tabella &causali, Tabella *testate)
    : m_fonte(fonte), m_d(Descrizione_fonte(fonte)), m_righe(righe), m_causali(causali), m_testate(testate)
{
}

// The index whose key leads with the item (then the date) or with the
// customer, as the catalogue opened it: found by its key, not its number.
int Righe_fonte::ordine(bool cliente) const
{
    const QString data = QStringLiteral("DTOS(") + QLatin1String(m_d.data) + QLatin1Char(')');
    for (int n = 1; n <= m_righe.IndexCount(); ++n) {
        const QString k = chiaveIndiceNormale(m_righe.IndexKey(n));
        if (cliente ? k.startsWith(QStringLiteral("STR(MMCC,4)+STR(SSSS,4)+TIPO+"))
                    : (k.startsWith(QStringLiteral("TIPO+UPPER(ARTICOLO)+") + data) ||
                       k.startsWith(QStringLiteral("TIPO+ARTICOLO+") + data)))
            return n;
    }
    return 0;
}

bool Righe_fonte::ordina(bool cliente)
{
    // Cleared first, so that after a failed search Prossima returns false instead of reading on
    // from the previous one.
    m_aperta = false;
    const int o = ordine(cliente);
    if (o == 0)
        return false;
    if (m_righe.IndexOrd() != o)
        m_righe.SetOrder(o);
    return true;
}

// True even when nothing matches: the soft seek then stops on a later key, and Prossima finds the
// mismatch.
bool Righe_fonte::cerca(const QString &chiave, const QDate &da, const QDate &a)
{
    m_da = da;
    m_a = a;
    m_righe.SetSoftSeek(true);
    m_righe.Seek(chiave);
    m_aperta = true;
    return true;
}

bool Righe_fonte::Per_articolo(const QString &tipo, const QString &articolo, const QDate &da, const QDate &a)
{
    if (!ordina(false))
        return false;
    // Codes are kept in upper case; an index without UPPER() (RICMOV) is
    // sought the same way.
    const QString codice = articolo.trimmed().toUpper();
    // The code is cut or filled to 20 characters: "AB12" gets 16 blanks, so that the date falls in
    // its place in the key.
    m_prefisso = tipo.trimmed().toUpper() + codice.leftJustified(20, QLatin1Char(' '), true);
    m_per_cliente = false;
    m_conto_articolo = false;
    return cerca(m_prefisso + chiaveDataRiga(da), da, a);
}

bool Righe_fonte::Per_conto_articolo(int mmcc, int ssss, const QString &tipo, const QString &articolo, const QDate &da,
                                     const QDate &a)
{
    if (!ordina(true))
        return false;
    // The account goes into the sought key but not into m_prefisso, because Prossima compares it
    // through m_mmcc and m_ssss.
    m_prefisso = tipo.trimmed().toUpper() + articolo.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
    m_per_cliente = false;
    m_conto_articolo = true;
    m_mmcc = mmcc;
    m_ssss = ssss;
    return cerca(numeroChiaveRiga(mmcc, 4) + numeroChiaveRiga(ssss, 4) + m_prefisso + chiaveDataRiga(da), da, a);
}

bool Righe_fonte::Per_cliente(int mmcc, int ssss, const QDate &da, const QDate &a)
{
    if (!ordina(true))
        return false;
    m_prefisso = numeroChiaveRiga(mmcc, 4) + numeroChiaveRiga(ssss, 4);
    m_per_cliente = true;
    m_conto_articolo = false;
    m_mmcc = mmcc;
    m_ssss = ssss;
    // The dates stay out of the key, since the kind follows the account in this index; Prossima
    // filters them line by line.
    return cerca(m_prefisso, da, a);
}

bool Righe_fonte::Prossima(Riga_fonte &r)
{
    if (!m_aperta)
        return false;
    for (; !m_righe.Eof(); m_righe.Skip(1)) {
        r = {};
        r.record = m_righe.RecNo();
        r.tipo = m_righe.GetTrimString("TIPO").toUpper();
        r.articolo = m_righe.GetTrimString("ARTICOLO");
        r.data = m_righe.GetDate(m_d.data);
        r.mmcc = interoRiga(m_righe, "MMCC");
        r.ssss = interoRiga(m_righe, "SSSS");
        if (m_per_cliente) {
            if (r.mmcc != m_mmcc || r.ssss != m_ssss)
                break;
            // The dates of a customer's lines are not in one ascending run, so a line outside the
            // limits is skipped and the scan goes on.
            if ((m_da.isValid() && (!r.data.isValid() || r.data < m_da)) || (m_a.isValid() && r.data > m_a))
                continue;
        } else {
            if (m_conto_articolo && (r.mmcc != m_mmcc || r.ssss != m_ssss))
                break;
            if (r.tipo + r.articolo.toUpper().leftJustified(20, QLatin1Char(' '), true) != m_prefisso)
                break;
            // Here the dates ascend within the item, so the first one past the end closes the
            // scan.
            if (m_a.isValid() && r.data.isValid() && r.data > m_a)
                break;
            if (m_da.isValid() && (!r.data.isValid() || r.data < m_da))
                continue;
        }
        if (accettata(r)) {
            // m_leggi has to run while the table is still on the line. The return then bypasses
            // the loop's own step, so the table is moved on by hand, and afterwards r.record tells
            // which line it was.
            if (m_leggi)
                m_leggi(m_righe);
            m_righe.Skip(1);
            return true;
        }
    }
    m_aperta = false;
    return false;
}

bool Righe_fonte::accettata(Riga_fonte &r)
{
    // Miscellaneous lines ("V") take the articles' kinds.
    const char *tipi = r.tipo == u"A" || r.tipo == u"V" ? m_d.tipi_articoli : r.tipo == u"M" ? m_d.tipi_mezzi : "";
    r.causale = interoRiga(m_righe, m_d.causale);
    // The causals' count is read once: reading it per line costs a read of
    // the file header each time.
    if (m_causali_n == 0)
        m_causali_n = m_causali.RecCount();
    if (!*tipi)
        return false;
    auto scartata = [this, &r](Scarto s) {
        if (m_scarto) {
            r.numero = interoRiga(m_righe, m_d.numero);
            r.quantita = m_righe.GetDouble("QTA");
            m_scarto(s, r);
        }
        return false;
    };
    // The causal is a record number, so it is checked against the count before Go.
    if (r.causale <= 0 || uint32_t(r.causale) > m_causali_n)
        return scartata(Scarto::Causale);
    m_causali.Go(uint32_t(r.causale));
    if (m_causali.Eof() || m_causali.IsDeleted())
        return scartata(Scarto::Causale);
    const QString tipo_causale = m_causali.GetTrimString("TIPO").toUpper();
    // The length test is needed because contains() would accept an empty kind.
    if (tipo_causale.size() != 1 || !QLatin1String(tipi).contains(tipo_causale))
        return false;
    r.numero = interoRiga(m_righe, m_d.numero);
    r.quantita = m_righe.GetDouble("QTA");
    r.valore = m_righe.GetDouble(m_d.valore);

    // Without a header table the line is accepted with no header data and no depots.
    if (!m_testate)
        return true;
    // Number 45 of 5 March 2024 with causal 7 gives "    45", "20240305" and, where the header key
    // includes the causal, "  7".
    QString chiave = numeroChiaveRiga(r.numero, 6) + chiaveDataRiga(r.data);
    if (m_d.causale_in_testata_chiave)
        chiave += numeroChiaveRiga(r.causale, 3);
    if (m_testate->IndexOrd() != 1)
        m_testate->SetOrder(1);
    m_testate->SetSoftSeek(false);
    const bool trovata = m_testate->Seek(chiave) && interoRiga(*m_testate, m_d.numero) == r.numero &&
                         m_testate->GetDate(m_d.data) == r.data &&
                         (!m_d.causale_in_testata_chiave || interoRiga(*m_testate, m_d.causale) == r.causale);
    const bool ricevuta = m_fonte == Fonte_righe::Ricevute;
    if (!trovata)
        return ricevuta ? scartata(Scarto::Testata) : true; // a receipt without its header is not posted
    r.testata = true;
    // Dropped without telling m_scarto, which hears of unusable causals and of receipts with no
    // header.
    if (ricevuta && interoRiga(*m_testate, "STATO") == 1) // cancelled
        return false;
    r.deposito_entrata = interoRiga(*m_testate, m_d.deposito_entrata);
    r.deposito_uscita = interoRiga(*m_testate, m_d.deposito_uscita);
    return true;
}

} // namespace vorn
