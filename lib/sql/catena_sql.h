#pragma once
// A chain of SQL statements through "#" temp tables, run in order on one
// connection: each step has its status text (shown before it runs), its
// lines, its bound values and the text a failure of it shows. The last
// step that reads rows leaves them in the caller's row set. A failure
// stops the chain and says what failed: a table held by another user by
// the lock text, anything else by the step's text with the engine's own
// (and the statement, when the form shows it). Optionally asked between
// statements whether to stop. Widget-free.

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

class SqlConnection;
class SqlRowSet;
struct SqlColumnHint;
struct SqlValue;

inline constexpr char16_t Testo_tabelle_in_uso[] =
    u"ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire";

class Catena_sql
{
public:
    enum class Esito { Fatto, Errore, Abbandonato };

    explicit Catena_sql(SqlConnection &connessione);
    ~Catena_sql();
    Catena_sql(const Catena_sql &) = delete;
    Catena_sql &operator=(const Catena_sql &) = delete;

    // A statement that makes a table (INTO #...) or changes rows. errore
    // empty: "ATTENZIONE !\n\nErrore SQL: " + the status text trimmed.
    Catena_sql &Passo(const QString &stato, const QString &errore, const std::vector<QString> &righe,
                      const std::vector<SqlValue> &valori);
    Catena_sql &Passo(const QString &stato, const QString &errore, const std::vector<QString> &righe);
    // A statement whose rows go into the result.
    Catena_sql &Risultato(const QString &stato, const QString &errore, const std::vector<QString> &righe,
                          const std::vector<SqlValue> &valori);
    Catena_sql &Risultato(const QString &stato, const QString &errore, const std::vector<QString> &righe);
    // A step that shows its status text alone (its work done by a later
    // statement).
    Catena_sql &Stato(const QString &stato);
    // A step done in code between two statements (a work table mended
    // through the table engine); false stops the chain as a failed
    // statement would, with errore followed by the text it gives.
    Catena_sql &Lavoro(const QString &errore, std::function<bool(QString &testo)> lavoro);
    // The step added last asks Su_interruzione even as the chain's last.
    Catena_sql &Esc_dopo();

    // Column types of the table the last step makes (INTO), where the
    // engine cannot tell them from the values.
    Catena_sql &Tipi(const std::vector<SqlColumnHint> &tipi);

    // The statement (its lines joined by line breaks) goes into the failure text, before the engine's text;
    // passi: only for that many first steps.
    void Mostra_istruzione(bool si, int passi = 1 << 30)
    {
        m_istruzione = si;
        m_passi_istruzione = passi;
    }
    // Called with each step's status text before it runs.
    void Su_stato(std::function<void(const QString &)> fn) { m_stato = std::move(fn); }
    // Asked after each step but the last (and after a last one marked by
    // Esc_dopo): true stops the chain.
    void Su_interruzione(std::function<bool()> fn) { m_interrompi = std::move(fn); }
    // Called while a statement runs (0..100), for the forms that ask no
    // question to keep their window painted; the connection's own
    // callback is cleared when the chain ends.
    void Su_avanzamento(std::function<void(int)> fn) { m_avanzamento = std::move(fn); }

    int Numero() const;
    // Step n's statement as it runs (its lines joined by spaces), its bound
    // values and whether its rows are the result.
    QString Istruzione(int n) const;
    const std::vector<SqlValue> &Valori(int n) const;
    bool Da_risultato(int n) const;
    Esito Esegui(SqlRowSet &risultato);
    // The connection opened first; its failure is an Errore whose text
    // says so ("Errore di apertura SQL", or the lock text).
    Esito Connetti_ed_esegui(SqlRowSet &risultato);
    // After Errore: the text to show and the step (0-based) that failed.
    const QString &Messaggio() const { return m_messaggio; }
    int Passo_fallito() const { return m_fallito; }

private:
    struct Passo_sql;
    Catena_sql &aggiungi(bool risultato, const QString &stato, const QString &errore, const std::vector<QString> &righe,
                         const std::vector<SqlValue> *valori);

    SqlConnection &m_c;
    std::unique_ptr<std::vector<Passo_sql>> m_passi;
    bool m_istruzione = false;
    int m_passi_istruzione = 1 << 30;
    std::function<void(const QString &)> m_stato;
    std::function<bool()> m_interrompi;
    std::function<void(int)> m_avanzamento;
    QString m_messaggio;
    int m_fallito = -1;
};

// Hints of a step's computed columns typed as their values would type
// them, so that its rows go straight into its table: the comma lists of
// number (N 20.4), date and text (C of the width given) columns.
std::vector<SqlColumnHint> Tipi_calcolati(const QString &numeri, const QString &date = {}, const QString &testi = {},
                                          int larghezza = 20);

// The text of a failed statement: the lock text when a table is held by
// another user (or a record locked), else testo + (the statement + "\n\n"
// when given) + the engine's text.
QString Testo_errore_sql(const SqlConnection &c, const QString &testo, const QString &istruzione = {});

} // namespace vorn
