/*
 * Turns one movement line into changes of the stored stock figures, in two stages. The signs of
 * the causal are first combined with the line's quantity and value into lists of field moves,
 * without writing to a table. Aggiorna_progressivi then applies them to the item row, its DEPOSITI
 * row and the frame row, in that order. Undoing takes the same path with quantity and value
 * negated. Parallel functions express the sign and deposit rules as SQL text, so a rule changed in
 * one form must be changed in the other. The closing functions read deposit quantities back
 * through the same key.
 */
#include "lib/documenti/giacenze.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"

#include <QDate>

#include <cstring>
#include <string>
#include <string_view>

namespace vorn {

namespace {

// Kind of the item table in DEPOSITI, from the file that is open (not the
// component's name): "A" articles, "M" vehicle models, "" any other table
// (no deposit rows).
QString tipoTabella(const Tabella &t)
{
    // The file's name decides, the same for the whole open: the last open
    // asked keeps its answer.
    static uint64_t aperta = 0;
    static QString tipo;
    // An id of 0 means nothing is remembered yet, so a table whose OpenId is 0 is looked up by
    // name at each call.
    if (aperta != 0 && t.OpenId() == aperta)
        return tipo;
    const QString n = t.Alias().toUpper();
    tipo = n == QLatin1String("ARTICOLI") || n == QLatin1String("_ARTXINV") ? QStringLiteral("A")
           : n == QLatin1String("MEZZI")                                    ? QStringLiteral("M")
                                                                            : QString();
    aperta = t.OpenId();
    return tipo;
}

QString segno(const Table &c, const char *campo)
{
    return c.FieldNum(campo) > 0 ? c.GetTrimString(campo) : QString();
}

// The flag is compared in upper case, so a stored "s" counts too; a missing field reads blank and
// gives false.
bool flag(const Table &c, const char *campo)
{
    return segno(c, campo).toUpper() == QLatin1String("S");
}

// Seek key of DEPOSITI: the kind followed by the code in exactly 20 characters, padded with blanks
// or cut. "A" with code "ab1" gives "AAB1" and 17 blanks. Because a longer code is cut, finding
// the key is not proof of the right row, and the users of this key compare TIPO and CODICE again.
QString chiaveDeposito(const QString &tipo, const QString &codice)
{
    return tipo + codice.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
}

// Finds the row (or appends it) and adds the quantity to the field.
bool muoviDeposito(Tabella &d, const QString &tipo, const QString &codice, const std::string &campo, double q)
{
    const QString cod = codice.trimmed().toUpper();
    Riga_progressivi r;
    const uint32_t rec = Trova_o_accoda_riga(
        d, chiaveDeposito(tipo, cod),
        [&] { return d.GetTrimString("TIPO") == tipo && d.GetTrimString("CODICE").toUpper() == cod; },
        [&] {
            d.ReplaceString("TIPO", tipo);
            d.ReplaceString("CODICE", cod);
        },
        &r);
    // Only a missing row is a failure. When the table has no such column the row is kept, nothing
    // is added and the result is still true.
    if (rec == 0 || d.FieldNum(campo) == 0)
        return rec != 0;
    if (!r.Apri(d, rec))
        return false;
    r.Somma(campo, q, 3);
    r.Chiudi();
    return true;
}

bool valido(int n)
{
    return n >= 1 && n <= 32;
}

} // namespace

Segni_causale Segni_della_causale(const Table &c)
{
    // The record last read, as its file holds it, has the signs read then:
    // a posting asks for the same causal line after line.
    thread_local std::string file, byte;
    thread_local Segni_causale letti;
    // The whole record is compared, not its number, so a causal edited in place no longer matches
    // and is read again. The path is compared as well, because two files could hold identical
    // bytes. A closed table gives an empty view, which neither uses nor fills the memory.
    const std::string_view ora =
        c.IsOpen() ? std::string_view(c.RecordBuffer(), size_t(c.RecordLength())) : std::string_view();
    if (!ora.empty() && ora == byte && c.FilePath().native() == file)
        return letti;
    Segni_causale s;
    s.car_qta = segno(c, "CAR_QTA");
    s.sca_qta = segno(c, "SCA_QTA");
    s.giacenza = segno(c, "GIACENZA");
    s.giacenzain = segno(c, "GIACENZAIN");
    s.valorein = segno(c, "VALOREIN");
    s.impegnato = segno(c, "IMPEGNATO");
    s.ordinato = segno(c, "ORDINATO");
    s.rotazione = segno(c, "ROTAZIONE");
    s.car_valore = segno(c, "CAR_VALORE");
    s.sca_valore = segno(c, "SCA_VALORE");
    s.car_qta_co = segno(c, "CAR_QTA_CO");
    s.sca_qtaper = segno(c, "SCA_QTAPER");
    s.data_car = flag(c, "DATA_CAR");
    s.data_sca = flag(c, "DATA_SCA");
    s.costo_med = flag(c, "COSTO_MED");
    s.costo_ult = flag(c, "COSTO_ULT");
    if (!ora.empty()) {
        file = c.FilePath().native();
        byte.assign(ora);
        letti = s;
    }
    return s;
}

double Effetto_segno(const QString &segno, double valore)
{
    return segno == QLatin1String("+") ? valore : segno == QLatin1String("-") ? -valore : 0.0;
}

Effetto_riga Effetto_causale(const Segni_causale &s, double q, double v, bool applica)
{
    // Negating both inputs once reverses every figure below. The rotation does not depend on the
    // quantity, so it gets its own +1 or -1.
    if (!applica) {
        q = -q;
        v = -v;
    }
    Effetto_riga e;
    e.car_qu = Effetto_segno(s.car_qta, q);
    e.sca_qu = Effetto_segno(s.sca_qta, q);
    e.giacenza = Effetto_segno(s.giacenza, q);
    e.giacenza_i = Effetto_segno(s.giacenzain, q);
    e.valore_i = Effetto_segno(s.valorein, v);
    e.impegnato = Effetto_segno(s.impegnato, q);
    e.ordinato = Effetto_segno(s.ordinato, q);
    e.rotazione = Effetto_segno(s.rotazione, applica ? 1.0 : -1.0);
    e.car_va = Effetto_segno(s.car_valore, v);
    e.sca_va = Effetto_segno(s.sca_valore, v);
    // The quantity behind the average cost must stay paired with a value: 10 pieces at value 0
    // leave it alone, otherwise they would pull the average down.
    e.car_qc = v != 0 ? Effetto_segno(s.car_qta_co, q) : 0.0;
    e.sca_ult_pe = Effetto_segno(s.sca_qtaper, q);
    return e;
}

// With deposits 3 in and 5 out, "+" gives carico 3 only, "-" gives scarico 5 only, and a blank
// sign gives both. Blank with 3 and 0 moves nothing, since a transfer needs two valid sides. The
// sign must arrive trimmed, because a text of blanks is not empty here.
Depositi_riga Depositi_mossi(const QString &giacenza, int entrata, int uscita)
{
    Depositi_riga d;
    const bool entra = valido(entrata), esce = valido(uscita);
    d.trasferimento = giacenza.isEmpty() && entra && esce;
    if (entra && (giacenza == QLatin1String("+") || d.trasferimento))
        d.carico = entrata;
    if (esce && (giacenza == QLatin1String("-") || d.trasferimento))
        d.scarico = uscita;
    return d;
}

// A NULL sign matches neither WHEN and falls to 0, like a blank one.
QString Segno_sql(const QString &campo)
{
    return QStringLiteral("(CASE WHEN %1='+' THEN 1 WHEN %1='-' THEN -1 ELSE 0 END)").arg(campo);
}

// There is no applica here: the expressions give the effect of applying the line, with the
// rotation counted as +1 times its sign.
Effetto_riga_sql Effetto_causale_sql(const QString &c, const QString &q, const QString &v)
{
    // The operand is put in parentheses so that a compound expression such as a-b is multiplied as
    // a whole.
    const auto per = [&c](const char *campo, const QString &x) {
        return QStringLiteral("(%1*(%2))").arg(Segno_sql(c + QLatin1Char('.') + QLatin1String(campo)), x);
    };
    Effetto_riga_sql e;
    e.car_qu = per("CAR_QTA", q);
    e.sca_qu = per("SCA_QTA", q);
    e.giacenza = per("GIACENZA", q);
    e.giacenza_i = per("GIACENZAIN", q);
    e.valore_i = per("VALOREIN", v);
    e.impegnato = per("IMPEGNATO", q);
    e.ordinato = per("ORDINATO", q);
    e.rotazione = Segno_sql(c + QStringLiteral(".ROTAZIONE"));
    e.car_va = per("CAR_VALORE", v);
    e.sca_va = per("SCA_VALORE", v);
    e.car_qc = QStringLiteral("IIF((%1)<>0,%2,0)").arg(v, per("CAR_QTA_CO", q));
    e.sca_ult_pe = per("SCA_QTAPER", q);
    return e;
}

QString Quantita_deposito_sql(const QString &c, int d, const QString &entrata, const QString &uscita, const QString &q)
{
    // The text "0" keeps a larger sum valid SQL when the deposit is out of range.
    if (!valido(d))
        return QStringLiteral("0");
    const QString g = c + QStringLiteral(".GIACENZA");
    // Blank sign with both deposits valid: a transfer.
    const QString vuoto = QStringLiteral("(TRIM(COALESCE(%1,''))='')").arg(g);
    // Only the opposite deposit needs the 1 to 32 test: d has already passed it, and this side
    // must equal d. COALESCE makes a NULL sign count as blank.
    const QString carico = QStringLiteral("((%1)=%2 AND ((%3='+') OR (%4 AND (%5) BETWEEN 1 AND 32)))")
                               .arg(entrata)
                               .arg(d)
                               .arg(g, vuoto, uscita);
    const QString scarico = QStringLiteral("((%1)=%2 AND ((%3='-') OR (%4 AND (%5) BETWEEN 1 AND 32)))")
                                .arg(uscita)
                                .arg(d)
                                .arg(g, vuoto, entrata);
    // A transfer with the same deposit on both sides meets both conditions and gives q - q = 0,
    // the same net result as the two moves of the posting.
    return QStringLiteral("(IIF(%1,%3,0)-IIF(%2,%3,0))").arg(carico, scarico, q);
}

Mosse_riga Mosse_progressivi(bool applica, const Segni_causale &s, const QString &tipo, const Riga_magazzino &riga)
{
    // Effetto_causale negates by itself when applica is off, so it receives the line's own
    // figures; handing it q and v would negate them twice. The signed copies serve the deposit
    // moves and the zero tests.
    const double q = applica ? riga.quantita : -riga.quantita, v = applica ? riga.valore : -riga.valore;
    const Effetto_riga e = Effetto_causale(s, riga.quantita, riga.valore, applica);
    Mosse_riga m;
    // A blank sign adds no entry, while an unknown text adds one with delta 0. The twelve calls
    // below can fill numeri completely, so another figure needs a larger array.
    const auto numero = [&m](const char *campo, const QString &segno, double delta, int decimali = -1) {
        if (!segno.isEmpty())
            m.numeri[m.n_numeri++] = {campo, delta, decimali};
    };
    numero("PRO_CAR_QU", s.car_qta, e.car_qu);
    numero("PRO_SCA_QU", s.sca_qta, e.sca_qu);
    numero("GIACENZA", s.giacenza, e.giacenza);
    numero("GIACENZA_I", s.giacenzain, e.giacenza_i);
    numero("VALORE_I", s.valorein, e.valore_i);
    if (riga.impegni) {
        numero("IMPEGNATO", s.impegnato, e.impegnato);
        numero("ORDINATO", s.ordinato, e.ordinato);
    }
    numero("ROTAZIONE", s.rotazione, e.rotazione, 0);
    numero("PRO_CAR_VA", s.car_valore, e.car_va);
    numero("PRO_SCA_VA", s.sca_valore, e.sca_va);
    if (v != 0)
        numero("PRO_CAR_QC", s.car_qta_co, e.car_qc);
    // Any table but the vehicle models counts as an article table.
    if (tipo != QLatin1String("M"))
        numero("SCA_ULT_PE", s.sca_qtaper, e.sca_ult_pe);
    const bool articolo = tipo == QLatin1String("A");
    // Undoing a line leaves both dates as they stand, since the earlier ones are not known here.
    if (applica && riga.data.isValid()) {
        m.data_car = s.data_car;
        m.data_sca = s.data_sca;
    }
    m.costo_medio = s.costo_med && q != 0 && v != 0;

    const auto deposito = [&m](char quale, int n, double delta) { m.depositi[m.n_depositi++] = {quale, n, delta}; };
    // Applying 5 pieces with sign "-" from deposit 2 gives QTA2 a delta of -5; when undoing, q is
    // -5 and the delta becomes +5.
    if (riga.depositi) {
        const Depositi_riga d = Depositi_mossi(s.giacenza, riga.deposito_entrata, riga.deposito_uscita);
        if (d.carico)
            deposito('Q', d.carico, q);
        if (d.scarico)
            deposito('Q', d.scarico, -q);
    }
    // Colours and sizes have no deposit of their own, so a transfer, whose sign is blank, does not
    // touch them.
    if (articolo && (s.giacenza == QLatin1String("+") || s.giacenza == QLatin1String("-"))) {
        const double qc = s.giacenza == QLatin1String("+") ? q : -q;
        if (riga.colore_attivo && valido(riga.colore))
            deposito('C', riga.colore, qc);
        if (riga.taglia_attiva && valido(riga.taglia))
            deposito('T', riga.taglia, qc);
    }
    return m;
}

const char *Campo_costo_medio(const QString &tipo)
{
    return tipo == QLatin1String("M") ? "COSTOMEDIO" : "COS_MED_PO";
}

// With 100 + 50 of value over 10 + 5 pieces the result is 10. The test on the denominator also
// prevents a division by zero.
double Costo_medio_da_somme(double car_va, double valore_i, double car_qc, double giacenza_i)
{
    const double num = car_va + valore_i, den = car_qc + giacenza_i;
    return (num == 0 || den == 0) ? 0.0 : num / den;
}

Mosse_telaio Mosse_del_telaio(bool applica, const Segni_causale &s, const Riga_magazzino &riga)
{
    const Effetto_riga e = Effetto_causale(s, riga.quantita, riga.valore, applica);
    Mosse_telaio m;
    // Eight calls at most, exactly the size of numeri in Mosse_telaio.
    const auto numero = [&m](const char *campo, const QString &segno, double delta) {
        if (!segno.isEmpty())
            m.numeri[m.n_numeri++] = {campo, delta, -1};
    };
    numero("PRO_CAR_QU", s.car_qta, e.car_qu);
    numero("PRO_SCA_QU", s.sca_qta, e.sca_qu);
    numero("GIACENZA", s.giacenza, e.giacenza);
    numero("GIACENZA_I", s.giacenzain, e.giacenza_i);
    numero("VALORE_I", s.valorein, e.valore_i);
    if (riga.impegno_telaio < 1 && riga.impegni)
        numero("IMPEGNATO", s.impegnato, e.impegnato);
    numero("PRO_CAR_VA", s.car_valore, e.car_va);
    numero("PRO_SCA_VA", s.sca_valore, e.sca_va);
    // Cost and dates are overwritten rather than summed, so they are set only when applying;
    // undoing has no earlier value to put back.
    if (applica) {
        m.costo = s.costo_ult && riga.costo_riga > 0;
        m.data_car = riga.data.isValid() && s.data_car;
        m.data_sca = riga.data.isValid() && s.data_sca;
    }
    m.deposito = riga.depositi && valido(riga.deposito_entrata);
    return m;
}

bool Aggiorna_progressivi(bool applica, const Table &causale, Tabella &articoli, const Riga_magazzino &riga)
{
    const Segni_causale s = Segni_della_causale(causale);
    const QString tipo = tipoTabella(articoli);
    const QDate &data = riga.data;
    QString codice;

    if (riga.record_articolo > 0) {
        const Mosse_riga m = Mosse_progressivi(applica, s, tipo, riga);
        Riga_progressivi r;
        if (!r.Apri(articoli, riga.record_articolo))
            return false;
        // Read while the item's row is open and current; the deposit moves below need it after the
        // row is closed.
        codice = articoli.GetTrimString("CODICE");
        for (int i = 0; i < m.n_numeri; ++i)
            if (articoli.FieldNum(m.numeri[i].campo))
                r.Somma(m.numeri[i].campo, m.numeri[i].delta, m.numeri[i].decimali);
        if (m.data_car && articoli.FieldNum("DATA_U_CAR"))
            r.Scrivi_data("DATA_U_CAR", data);
        if (m.data_sca && articoli.FieldNum("DATA_U_SCA"))
            r.Scrivi_data("DATA_U_SCA", data);
        // Must follow the sums above, because the average is computed from the fields they have
        // just changed.
        if (m.costo_medio) {
            const char *campo = Campo_costo_medio(tipo);
            if (articoli.FieldNum(campo))
                r.Scrivi_derivato(campo, Costo_medio_progressivi(articoli), Ricalcolo::Costo_medio);
        }
        if (riga.con_la_riga)
            riga.con_la_riga(r);
        r.Chiudi();

        Tabella *d = riga.tabella_depositi;
        // The item's row is already closed here, so a false from this loop leaves its figures
        // moved and the caller has to undo the whole posting.
        if (d && !tipo.isEmpty() && !codice.isEmpty()) {
            for (int i = 0; i < m.n_depositi; ++i) {
                const Mosse_riga::Deposito &x = m.depositi[i];
                // The letter picks the column family and the number completes it: 'Q' with 3 is
                // QTA3, 'C' with 2 is COLORE2.
                const char *nome = x.quale == 'Q' ? "QTA" : x.quale == 'C' ? "COLORE" : "TAGLIA";
                if (!muoviDeposito(*d, tipo, codice, nome + std::to_string(x.numero), x.delta))
                    return false;
            }
        }
    }

    // Independent of the item block: a line with a frame but no item record still moves the frame.
    if (riga.record_telaio > 0 && riga.tabella_telai) {
        Tabella &t = *riga.tabella_telai;
        Riga_progressivi r;
        if (!r.Apri(t, riga.record_telaio))
            return false;
        const Mosse_telaio m = Mosse_del_telaio(applica, s, riga);
        for (int i = 0; i < m.n_numeri; ++i)
            if (t.FieldNum(m.numeri[i].campo))
                r.Somma(m.numeri[i].campo, m.numeri[i].delta, m.numeri[i].decimali);
        if (m.costo)
            r.Scrivi("COSTO", riga.costo_riga);
        if (m.data_car)
            r.Scrivi_data("DATA_U_CAR", data);
        if (m.data_sca)
            r.Scrivi_data("DATA_U_SCA", data);
        if (m.deposito && t.FieldNum("DEPOSITO"))
            r.Scrivi("DEPOSITO", riga.deposito_entrata);
        // A fixed value in each direction, 0 when applying and 1 when undoing, whatever the field
        // held before.
        if (riga.marca_contratto && t.FieldNum("IMPECONTR"))
            r.Scrivi("IMPECONTR", applica ? 0 : 1);
        r.Chiudi();
    }
    return true;
}

double Costo_medio_progressivi(const Table &t)
{
    auto campo = [&](const char *f) { return t.FieldNum(f) ? t.GetDouble(f) : 0.0; };
    return Costo_medio_da_somme(campo("PRO_CAR_VA"), campo("VALORE_I"), campo("PRO_CAR_QC"), campo("GIACENZA_I"));
}

namespace {
// On success the table is left positioned on the row, under order 1, so the callers read its
// fields directly.
bool trovaRiga(const QString &tipo, const QString &codice, Tabella &d, bool rileggi)
{
    if (!d.IsOpen())
        return false;
    const QString t = tipo.trimmed().toUpper();
    const QString c = codice.trimmed().toUpper();
    if (t.isEmpty() || !QStringLiteral("A|M").contains(t) || t == QLatin1String("|") || c.isEmpty())
        return false;
    if (rileggi) {
        d.Refresh();
        d.SetOrder(1);
    } else if (d.IndexOrd() != 1) {
        d.SetOrder(1);
    }
    // The seek relies on order 1 being built on the key of chiaveDeposito; the two comparisons
    // then confirm the full code.
    return d.Seek(chiaveDeposito(t, c)) && d.GetTrimString("TIPO") == t && d.GetTrimString("CODICE").toUpper() == c;
}
} // namespace

double Quantita_deposito(const QString &tipo, const QString &codice, int deposito, Tabella &depositi, bool rileggi)
{
    if (!valido(deposito) || !trovaRiga(tipo, codice, depositi, rileggi))
        return 0;
    return depositi.GetDouble("QTA" + std::to_string(deposito));
}

// One seek serves all 32 figures. quantita[0] holds QTA1, and a missing row fills the whole array
// with zeros, so no old content survives.
void Quantita_depositi(const QString &tipo, const QString &codice, Tabella &depositi, double quantita[32], bool rileggi)
{
    const bool c = trovaRiga(tipo, codice, depositi, rileggi);
    for (int i = 0; i < 32; ++i)
        quantita[i] = c ? depositi.GetDouble("QTA" + std::to_string(i + 1)) : 0.0;
}

} // namespace vorn
