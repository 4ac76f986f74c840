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
    const QString n = t.Alias().toUpper();
    if (n == QLatin1String("ARTICOLI") || n == QLatin1String("_ARTXINV"))
        return QStringLiteral("A");
    if (n == QLatin1String("MEZZI"))
        return QStringLiteral("M");
    return {};
}

QString segno(const Table &c, const char *campo)
{
    return c.FieldNum(campo) > 0 ? c.GetTrimString(campo) : QString();
}

bool flag(const Table &c, const char *campo)
{
    return segno(c, campo).toUpper() == QLatin1String("S");
}

// A figure with a sign moves by its effect; any other non-empty text writes
// the value back unchanged.
void muovi(Riga_progressivi &r, const Table &t, const char *campo, const QString &s, double delta, int dec)
{
    if (s.isEmpty() || t.FieldNum(campo) == 0)
        return;
    r.Somma(campo, delta, dec);
}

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
    e.car_qc = v != 0 ? Effetto_segno(s.car_qta_co, q) : 0.0;
    e.sca_ult_pe = Effetto_segno(s.sca_qtaper, q);
    return e;
}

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

QString Segno_sql(const QString &campo)
{
    return QStringLiteral("(CASE WHEN %1='+' THEN 1 WHEN %1='-' THEN -1 ELSE 0 END)").arg(campo);
}

Effetto_riga_sql Effetto_causale_sql(const QString &c, const QString &q, const QString &v)
{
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
    if (!valido(d))
        return QStringLiteral("0");
    const QString g = c + QStringLiteral(".GIACENZA");
    // Blank sign with both deposits valid: a transfer.
    const QString vuoto = QStringLiteral("(TRIM(COALESCE(%1,''))='')").arg(g);
    const QString carico = QStringLiteral("((%1)=%2 AND ((%3='+') OR (%4 AND (%5) BETWEEN 1 AND 32)))")
                               .arg(entrata)
                               .arg(d)
                               .arg(g, vuoto, uscita);
    const QString scarico = QStringLiteral("((%1)=%2 AND ((%3='-') OR (%4 AND (%5) BETWEEN 1 AND 32)))")
                                .arg(uscita)
                                .arg(d)
                                .arg(g, vuoto, entrata);
    return QStringLiteral("(IIF(%1,%3,0)-IIF(%2,%3,0))").arg(carico, scarico, q);
}

bool Aggiorna_progressivi(bool applica, const Table &causale, Tabella &articoli, const Riga_magazzino &riga)
{
    const double q = applica ? riga.quantita : -riga.quantita, v = applica ? riga.valore : -riga.valore;
    const Segni_causale s = Segni_della_causale(causale);
    const Effetto_riga e = Effetto_causale(s, riga.quantita, riga.valore, applica);
    const QString tipo = tipoTabella(articoli);
    const QDate &data = riga.data;
    QString codice;

    if (riga.record_articolo > 0) {
        Riga_progressivi r;
        if (!r.Apri(articoli, riga.record_articolo))
            return false;
        codice = articoli.GetTrimString("CODICE");
        muovi(r, articoli, "PRO_CAR_QU", s.car_qta, e.car_qu, -1);
        muovi(r, articoli, "PRO_SCA_QU", s.sca_qta, e.sca_qu, -1);
        muovi(r, articoli, "GIACENZA", s.giacenza, e.giacenza, -1);
        muovi(r, articoli, "GIACENZA_I", s.giacenzain, e.giacenza_i, -1);
        muovi(r, articoli, "VALORE_I", s.valorein, e.valore_i, -1);
        if (riga.impegni) {
            muovi(r, articoli, "IMPEGNATO", s.impegnato, e.impegnato, -1);
            muovi(r, articoli, "ORDINATO", s.ordinato, e.ordinato, -1);
        }
        muovi(r, articoli, "ROTAZIONE", s.rotazione, e.rotazione, 0);
        muovi(r, articoli, "PRO_CAR_VA", s.car_valore, e.car_va, -1);
        muovi(r, articoli, "PRO_SCA_VA", s.sca_valore, e.sca_va, -1);
        if (v != 0)
            muovi(r, articoli, "PRO_CAR_QC", s.car_qta_co, e.car_qc, -1);
        if (tipo == QLatin1String("A"))
            muovi(r, articoli, "SCA_ULT_PE", s.sca_qtaper, e.sca_ult_pe, -1);
        if (applica && data.isValid()) {
            if (s.data_car && articoli.FieldNum("DATA_U_CAR"))
                r.Scrivi_data("DATA_U_CAR", data);
            if (s.data_sca && articoli.FieldNum("DATA_U_SCA"))
                r.Scrivi_data("DATA_U_SCA", data);
        }
        if (s.costo_med && q != 0 && v != 0) {
            const char *campo = tipo == QLatin1String("M") ? "COSTOMEDIO" : "COS_MED_PO";
            if (articoli.FieldNum(campo))
                r.Scrivi_derivato(campo, Costo_medio_progressivi(articoli), Ricalcolo::Costo_medio);
        }
        if (riga.con_la_riga)
            riga.con_la_riga(r);
        r.Chiudi();

        Tabella *d = riga.tabella_depositi;
        if (d && !tipo.isEmpty() && !codice.isEmpty()) {
            if (riga.depositi) {
                const Depositi_riga m = Depositi_mossi(s.giacenza, riga.deposito_entrata, riga.deposito_uscita);
                if (m.carico && !muoviDeposito(*d, tipo, codice, "QTA" + std::to_string(m.carico), q))
                    return false;
                if (m.scarico && !muoviDeposito(*d, tipo, codice, "QTA" + std::to_string(m.scarico), -q))
                    return false;
            }
            if (tipo == QLatin1String("A") && (s.giacenza == QLatin1String("+") || s.giacenza == QLatin1String("-"))) {
                const double qc = s.giacenza == QLatin1String("+") ? q : -q;
                if (riga.colore_attivo && valido(riga.colore))
                    if (!muoviDeposito(*d, tipo, codice, "COLORE" + std::to_string(riga.colore), qc))
                        return false;
                if (riga.taglia_attiva && valido(riga.taglia))
                    if (!muoviDeposito(*d, tipo, codice, "TAGLIA" + std::to_string(riga.taglia), qc))
                        return false;
            }
        }
    }

    if (riga.record_telaio > 0 && riga.tabella_telai) {
        Tabella &t = *riga.tabella_telai;
        Riga_progressivi r;
        if (!r.Apri(t, riga.record_telaio))
            return false;
        muovi(r, t, "PRO_CAR_QU", s.car_qta, e.car_qu, -1);
        muovi(r, t, "PRO_SCA_QU", s.sca_qta, e.sca_qu, -1);
        muovi(r, t, "GIACENZA", s.giacenza, e.giacenza, -1);
        muovi(r, t, "GIACENZA_I", s.giacenzain, e.giacenza_i, -1);
        muovi(r, t, "VALORE_I", s.valorein, e.valore_i, -1);
        if (riga.impegno_telaio < 1 && riga.impegni)
            muovi(r, t, "IMPEGNATO", s.impegnato, e.impegnato, -1);
        muovi(r, t, "PRO_CAR_VA", s.car_valore, e.car_va, -1);
        muovi(r, t, "PRO_SCA_VA", s.sca_valore, e.sca_va, -1);
        if (applica) {
            if (s.costo_ult && riga.costo_riga > 0)
                r.Scrivi("COSTO", riga.costo_riga);
            if (data.isValid()) {
                if (s.data_car)
                    r.Scrivi_data("DATA_U_CAR", data);
                if (s.data_sca)
                    r.Scrivi_data("DATA_U_SCA", data);
            }
        }
        if (riga.depositi && valido(riga.deposito_entrata) && t.FieldNum("DEPOSITO"))
            r.Scrivi("DEPOSITO", riga.deposito_entrata);
        if (riga.marca_contratto && t.FieldNum("IMPECONTR"))
            r.Scrivi("IMPECONTR", applica ? 0 : 1);
        r.Chiudi();
    }
    return true;
}

double Costo_medio_progressivi(const Table &t)
{
    auto campo = [&](const char *f) { return t.FieldNum(f) ? t.GetDouble(f) : 0.0; };
    const double num = campo("PRO_CAR_VA") + campo("VALORE_I");
    const double den = campo("PRO_CAR_QC") + campo("GIACENZA_I");
    return (num == 0 || den == 0) ? 0.0 : num / den;
}

namespace {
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
    return d.Seek(chiaveDeposito(t, c)) && d.GetTrimString("TIPO") == t && d.GetTrimString("CODICE").toUpper() == c;
}
} // namespace

double Quantita_deposito(const QString &tipo, const QString &codice, int deposito, Tabella &depositi, bool rileggi)
{
    if (!valido(deposito) || !trovaRiga(tipo, codice, depositi, rileggi))
        return 0;
    return depositi.GetDouble("QTA" + std::to_string(deposito));
}

void Quantita_depositi(const QString &tipo, const QString &codice, Tabella &depositi, double quantita[32], bool rileggi)
{
    const bool c = trovaRiga(tipo, codice, depositi, rileggi);
    for (int i = 0; i < 32; ++i)
        quantita[i] = c ? depositi.GetDouble("QTA" + std::to_string(i + 1)) : 0.0;
}

} // namespace vorn
