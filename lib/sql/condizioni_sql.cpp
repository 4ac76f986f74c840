#include "lib/sql/condizioni_sql.h"

#include "platform/sql/sql_connection.h"

#include <algorithm>

namespace vorn {

QString Importo_firmato_sql(const QString &alias, const QString &campo, const QString &nome)
{
    const QString f = alias + QLatin1Char('.') + campo;
    return QStringLiteral("IIF(UPPER(") + alias + QStringLiteral(".TIPO_CAUSA) IN ('N','Z'),-") + f + QLatin1Char(',') +
           f + QStringLiteral(") AS ") + nome;
}

bool Nota_di_credito(const QString &tipo_causa)
{
    const QString t = tipo_causa.trimmed().toUpper();
    return t == u"N" || t == u"Z";
}

Parametri_sql::Parametri_sql() : m_valori(std::make_unique<std::vector<SqlValue>>()) {}
Parametri_sql::~Parametri_sql() = default;

QString Parametri_sql::Testo(const QString &valore)
{
    m_valori->push_back(SqlValue::text(valore));
    return QStringLiteral("?");
}

QString Parametri_sql::Intero(int64_t valore)
{
    m_valori->push_back(SqlValue::integer(valore));
    return QStringLiteral("?");
}

QString Parametri_sql::Reale(double valore)
{
    m_valori->push_back(SqlValue::real(valore));
    return QStringLiteral("?");
}

QString Parametri_sql::Data(const QDate &valore)
{
    m_valori->push_back(SqlValue::date(valore));
    return QStringLiteral("?");
}

const std::vector<SqlValue> &Parametri_sql::Valori() const
{
    return *m_valori;
}

Estremi_date Normalizza_intervallo_date(const QDate &da, const QDate &a)
{
    Estremi_date r{da.isValid() ? da : QDate(), a.isValid() ? a : QDate(), false};
    if (r.da.isValid() && r.a.isValid() && r.da > r.a) {
        std::swap(r.da, r.a);
        r.invertito = true;
    }
    return r;
}

Condizioni_sql::Condizioni_sql(Parametri_sql &parametri) : m_parametri(parametri) {}

namespace {
QString Maiuscola(const QString &espressione, bool maiuscolo)
{
    return maiuscolo ? QStringLiteral("UPPER(") + espressione + QLatin1Char(')') : espressione;
}
} // namespace

Condizioni_sql &Condizioni_sql::Intervallo_testi(const QString &espressione, const QString &da, const QString &a,
                                                 bool maiuscolo)
{
    const QString e = Maiuscola(espressione, maiuscolo);
    if (!da.isEmpty())
        m_elenco << e + QStringLiteral(" >= ") + m_parametri.Testo(maiuscolo ? da.toUpper() : da);
    if (!a.isEmpty())
        m_elenco << e + QStringLiteral(" <= ") + m_parametri.Testo(maiuscolo ? a.toUpper() : a);
    return *this;
}

Condizioni_sql &Condizioni_sql::Intervallo_testi_chiuso(const QString &espressione, const QString &da, const QString &a,
                                                        bool maiuscolo)
{
    const QString e = Maiuscola(espressione, maiuscolo);
    m_elenco << e + QStringLiteral(" >= ") + m_parametri.Testo(maiuscolo ? da.toUpper() : da);
    m_elenco << e + QStringLiteral(" <= ") + m_parametri.Testo(maiuscolo ? a.toUpper() : a);
    return *this;
}

Condizioni_sql &Condizioni_sql::Intervallo_interi(const QString &espressione, std::optional<int64_t> da,
                                                  std::optional<int64_t> a)
{
    if (da)
        m_elenco << espressione + QStringLiteral(" >= ") + m_parametri.Intero(*da);
    if (a)
        m_elenco << espressione + QStringLiteral(" <= ") + m_parametri.Intero(*a);
    return *this;
}

Condizioni_sql &Condizioni_sql::Intervallo_reali(const QString &espressione, std::optional<double> da,
                                                 std::optional<double> a)
{
    if (da)
        m_elenco << espressione + QStringLiteral(" >= ") + m_parametri.Reale(*da);
    if (a)
        m_elenco << espressione + QStringLiteral(" <= ") + m_parametri.Reale(*a);
    return *this;
}

Condizioni_sql &Condizioni_sql::Intervallo_date(const QString &espressione, const QDate &da, const QDate &a,
                                                Date_vuote vuote)
{
    const Estremi_date r = m_date_come_scritte
                               ? Estremi_date{da.isValid() ? da : QDate(), a.isValid() ? a : QDate(), false}
                               : Normalizza_intervallo_date(da, a);
    if (r.da.isValid() && r.a.isValid()) {
        const QString p1 = m_parametri.Data(r.da);
        m_elenco << espressione + QStringLiteral(" BETWEEN ") + p1 + QStringLiteral(" AND ") + m_parametri.Data(r.a);
    } else if (r.da.isValid()) {
        m_elenco << espressione + QStringLiteral(" >= ") + m_parametri.Data(r.da);
    } else if (r.a.isValid()) {
        const QString fine = espressione + QStringLiteral(" <= ") + m_parametri.Data(r.a);
        m_elenco << (vuote == Date_vuote::Prime ? QLatin1Char('(') + fine + QStringLiteral(") OR (") + espressione +
                                                      QStringLiteral(" IS NULL)")
                                                : fine);
    } else if (vuote == Date_vuote::Escluse) {
        m_elenco << espressione + QStringLiteral(" IS NOT NULL");
    }
    return *this;
}

Condizioni_sql &Condizioni_sql::Uguale_testo(const QString &espressione, const QString &valore, bool maiuscolo)
{
    if (!valore.isEmpty())
        m_elenco << Maiuscola(espressione, maiuscolo) + QStringLiteral(" = ") +
                        m_parametri.Testo(maiuscolo ? valore.toUpper() : valore);
    return *this;
}

Condizioni_sql &Condizioni_sql::Uguale_intero(const QString &espressione, int64_t valore)
{
    m_elenco << espressione + QStringLiteral(" = ") + m_parametri.Intero(valore);
    return *this;
}

Condizioni_sql &Condizioni_sql::In_testi(const QString &espressione, const QStringList &valori, bool maiuscolo)
{
    if (valori.isEmpty())
        return *this;
    QStringList posti;
    for (const QString &v : valori)
        posti << m_parametri.Testo(maiuscolo ? v.toUpper() : v);
    m_elenco << Maiuscola(espressione, maiuscolo) + QStringLiteral(" IN (") + posti.join(QLatin1Char(',')) +
                    QLatin1Char(')');
    return *this;
}

Condizioni_sql &Condizioni_sql::In_interi(const QString &espressione, const std::vector<int64_t> &valori)
{
    if (valori.empty())
        return *this;
    QStringList posti;
    for (int64_t v : valori)
        posti << m_parametri.Intero(v);
    m_elenco << espressione + QStringLiteral(" IN (") + posti.join(QLatin1Char(',')) + QLatin1Char(')');
    return *this;
}

Condizioni_sql &Condizioni_sql::Fissa(const QString &testo)
{
    if (!testo.trimmed().isEmpty())
        m_elenco << testo;
    return *this;
}

QString Condizioni_sql::Testo() const
{
    QStringList parti;
    for (const QString &c : m_elenco)
        parti << QLatin1Char('(') + c + QLatin1Char(')');
    return parti.join(QStringLiteral(" AND "));
}

QString Condizioni_sql::Where() const
{
    return m_elenco.isEmpty() ? QString() : QStringLiteral("WHERE ") + Testo();
}

Colonne_into::Colonne_into() : m_colonne(std::make_unique<std::vector<SqlColumnHint>>()) {}
Colonne_into::~Colonne_into() = default;

namespace {
SqlColumnHint Colonna_into(const QString &nome, char tipo, int larghezza, int decimali)
{
    SqlColumnHint h;
    h.name = nome.toStdString();
    h.type = tipo;
    h.width = larghezza;
    h.decimals = decimali;
    return h;
}
} // namespace

Colonne_into &Colonne_into::Testo(const QString &nome, int larghezza)
{
    m_colonne->push_back(Colonna_into(nome, 'C', std::clamp(larghezza, 1, 1000), 0));
    return *this;
}

Colonne_into &Colonne_into::Numero(const QString &nome, int larghezza, int decimali)
{
    m_colonne->push_back(Colonna_into(nome, 'N', std::clamp(larghezza, 1, 20), std::clamp(decimali, 0, 15)));
    return *this;
}

Colonne_into &Colonne_into::Data(const QString &nome)
{
    m_colonne->push_back(Colonna_into(nome, 'D', 8, 0));
    return *this;
}

Colonne_into &Colonne_into::Logico(const QString &nome)
{
    m_colonne->push_back(Colonna_into(nome, 'L', 1, 0));
    return *this;
}

const std::vector<SqlColumnHint> &Colonne_into::Elenco() const
{
    return *m_colonne;
}

} // namespace vorn
