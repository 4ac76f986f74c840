#include "lib/sql/catena_sql.h"

#include "platform/sql/sql_connection.h"

#include <QStringList>

namespace vorn {

struct Catena_sql::Passo_sql
{
    bool risultato = false;
    bool solo_stato = false;
    bool esc_dopo = false;
    QString stato, errore;
    std::vector<QString> righe;
    std::vector<SqlValue> valori;
    std::vector<SqlColumnHint> tipi;
    std::function<bool(QString &)> lavoro;
};

Catena_sql::Catena_sql(SqlConnection &connessione)
    : m_c(connessione), m_passi(std::make_unique<std::vector<Passo_sql>>())
{
}

Catena_sql::~Catena_sql() = default;

Catena_sql &Catena_sql::aggiungi(bool risultato, const QString &stato, const QString &errore,
                                 const std::vector<QString> &righe, const std::vector<SqlValue> *valori)
{
    Passo_sql p;
    p.risultato = risultato;
    p.stato = stato;
    p.errore = errore.isEmpty()
                   ? QStringLiteral("ATTENZIONE !\n\nErrore SQL: ") + stato.trimmed() + QStringLiteral(".\n\n")
                   : errore;
    p.righe = righe;
    if (valori)
        p.valori = *valori;
    m_passi->push_back(std::move(p));
    return *this;
}

Catena_sql &Catena_sql::Passo(const QString &stato, const QString &errore, const std::vector<QString> &righe,
                              const std::vector<SqlValue> &valori)
{
    return aggiungi(false, stato, errore, righe, &valori);
}

Catena_sql &Catena_sql::Passo(const QString &stato, const QString &errore, const std::vector<QString> &righe)
{
    return aggiungi(false, stato, errore, righe, nullptr);
}

Catena_sql &Catena_sql::Risultato(const QString &stato, const QString &errore, const std::vector<QString> &righe,
                                  const std::vector<SqlValue> &valori)
{
    return aggiungi(true, stato, errore, righe, &valori);
}

Catena_sql &Catena_sql::Risultato(const QString &stato, const QString &errore, const std::vector<QString> &righe)
{
    return aggiungi(true, stato, errore, righe, nullptr);
}

Catena_sql &Catena_sql::Esc_dopo()
{
    if (!m_passi->empty())
        m_passi->back().esc_dopo = true;
    return *this;
}

Catena_sql &Catena_sql::Stato(const QString &stato)
{
    aggiungi(false, stato, {}, {}, nullptr);
    m_passi->back().solo_stato = true;
    return *this;
}

Catena_sql &Catena_sql::Lavoro(const QString &errore, std::function<bool(QString &testo)> lavoro)
{
    aggiungi(false, {}, errore, {}, nullptr);
    m_passi->back().lavoro = std::move(lavoro);
    return *this;
}

Catena_sql &Catena_sql::Tipi(const std::vector<SqlColumnHint> &tipi)
{
    if (!m_passi->empty())
        m_passi->back().tipi = tipi;
    return *this;
}

int Catena_sql::Numero() const
{
    return int(m_passi->size());
}

QString Catena_sql::Istruzione(int n) const
{
    QString testo;
    for (const QString &r : (*m_passi)[size_t(n)].righe)
        testo += r + QLatin1Char(' ');
    return testo;
}

const std::vector<SqlValue> &Catena_sql::Valori(int n) const
{
    return (*m_passi)[size_t(n)].valori;
}

bool Catena_sql::Da_risultato(int n) const
{
    return (*m_passi)[size_t(n)].risultato;
}

Catena_sql::Esito Catena_sql::Esegui(SqlRowSet &risultato)
{
    m_messaggio.clear();
    m_fallito = -1;
    if (m_avanzamento)
        m_c.setProgress(m_avanzamento);
    struct Ripristino
    {
        SqlConnection &c;
        bool attivo;
        ~Ripristino()
        {
            if (attivo)
                c.setProgress({});
        }
    } ripristino{m_c, bool(m_avanzamento)};
    for (size_t i = 0; i < m_passi->size(); ++i) {
        const Passo_sql &p = (*m_passi)[i];
        if (m_stato && !p.stato.isEmpty())
            m_stato(p.stato);
        if (p.solo_stato)
            continue;
        if (p.lavoro) {
            QString testo;
            if (!p.lavoro(testo)) {
                m_fallito = int(i);
                m_messaggio = p.errore + testo;
                return Esito::Errore;
            }
            if ((i + 1 < m_passi->size() || p.esc_dopo) && m_interrompi && m_interrompi())
                return Esito::Abbandonato;
            continue;
        }
        if (!p.tipi.empty())
            m_c.setIntoHints(p.tipi);
        bool ok;
        if (p.risultato) {
            ok = m_c.open(p.righe, risultato, p.valori);
        } else {
            ok = m_c.exec(p.righe, nullptr, p.valori);
        }
        if (!ok) {
            m_fallito = int(i);
            // The statement as the form built it, one line per line.
            QStringList righe;
            if (m_istruzione && int(i) < m_passi_istruzione)
                righe = QStringList(p.righe.begin(), p.righe.end());
            const QString testo = righe.join(QLatin1Char('\n'));
            m_messaggio = Testo_errore_sql(m_c, p.errore, testo);
            return m_c.lastErrorKind() == SqlConnection::ErrorKind::Interrupted ? Esito::Abbandonato : Esito::Errore;
        }
        if ((i + 1 < m_passi->size() || p.esc_dopo) && m_interrompi && m_interrompi())
            return Esito::Abbandonato;
    }
    return Esito::Fatto;
}

Catena_sql::Esito Catena_sql::Connetti_ed_esegui(SqlRowSet &risultato)
{
    if (m_c.connect())
        return Esegui(risultato);
    m_fallito = -1;
    m_messaggio = Testo_errore_sql(m_c, QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"));
    return Esito::Errore;
}

std::vector<SqlColumnHint> Tipi_calcolati(const QString &numeri, const QString &date, const QString &testi,
                                          int larghezza)
{
    std::vector<SqlColumnHint> t;
    const auto aggiungi = [&t](const QString &nomi, char tipo, int ampiezza, int decimali) {
        for (const QString &n : nomi.split(QLatin1Char(','), Qt::SkipEmptyParts))
            t.push_back({n.trimmed().toStdString(), tipo, ampiezza, decimali});
    };
    aggiungi(numeri, 'N', 20, 4);
    aggiungi(date, 'D', 8, 0);
    aggiungi(testi, 'C', larghezza, 0);
    return t;
}

QString Testo_errore_sql(const SqlConnection &c, const QString &testo, const QString &istruzione)
{
    using K = SqlConnection::ErrorKind;
    const K kind = c.lastErrorKind();
    if (kind == K::InUse || kind == K::Locked)
        return QString::fromUtf16(Testo_tabelle_in_uso);
    QString m = testo;
    if (!istruzione.isEmpty())
        m += istruzione + QStringLiteral("\n\n");
    return m + c.lastError();
}

} // namespace vorn
