#pragma once
// What the turnover statistics count: the UNION ALL over the chosen years
// and sources, at the level of document headers (invoices, retail sales,
// receipts with their causals) or of document lines (invoice, movement and
// receipt lines), with the six date windows, the sign and counting rules and
// every value bound. Each year's branch joins that year's own CAUSAMAG. The
// tables a year lacks give the "missing file" texts, gathered for one
// message per run. Widget-free.

#include "platform/sql/sql_connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vorn {

class Anni_precedenti;
class Parametri_sql;

enum class Documenti_fatturato { Tutti, Fatture, Vendite_dettaglio, Ricevute };
// The documents read for the turnover and their header tables, in the
// order their branches run.
struct Testate_fatturato
{
    Documenti_fatturato tipo;
    const char *tabella;
};
inline constexpr Testate_fatturato kTestate_fatturato[] = {{Documenti_fatturato::Fatture, "FATTURE"},
                                                           {Documenti_fatturato::Vendite_dettaglio, "MOVMAG"},
                                                           {Documenti_fatturato::Ricevute, "RICEVUTE"}};

// Rows of each branch summed before the union, on every column but the
// amounts, per month or per year of their date (DATA then the group's first
// date, which stays in its window, year and month).
enum class Raggruppa_fonti { No, Mese, Anno };

// The run window and the five earlier ones.
struct Periodo_fatturato
{
    QDate inizio{}, fine{}; // same calendar year
    bool stesso_periodo = false;

    int Anno_elaborazione() const { return fine.year(); }
    // True when the window is not the whole year (the same-period question).
    bool Parziale() const;
    // Window j (0 = the run's): the run's ends moved back j years with the
    // same period (29.02 -> 28.02), else the whole year Anno_elaborazione - j.
    std::pair<QDate, QDate> Finestra(int j) const;
    // The six windows, earliest first, those that touch joined into one
    // (without the same period the five whole years are one stretch).
    std::vector<std::pair<QDate, QDate>> Finestre() const;
};

struct Opzioni_fatturato
{
    Periodo_fatturato periodo{};
    // Calendar years whose areas are read; Anno_elaborazione from the
    // current area. The six windows are written whatever is read.
    QList<int> anni{};
    Documenti_fatturato documenti = Documenti_fatturato::Fatture;
    QString into{};         // target of the first select ("#FATXXX", "[path]"), "" for none
    int mmcc = 0, ssss = 0; // one customer when both are above 0
    int agente = 0;         // invoices of one agent only (the other sources carry none)
    // A table of the selected customers (MMCC, SSSS): every select kept to
    // the range of their codes (MMCC * 10000 + SSSS, 0 .. 0 when empty).
    QString intervallo_clienti{};
    Raggruppa_fonti raggruppa = Raggruppa_fonti::No;
    bool clienti = true; // false: the customer columns 0 (lines summed per article alone)
    // Grouped branches summed while their records are read (somme_fonti.h),
    // but with an article filter or a moved article; false: every branch an
    // SQL select.
    bool somme_in_lettura = true;

    // Lines with somme_in_lettura: every branch summed at once per calendar
    // year (the run's and the five before), one row per value set of the
    // columns in chiavi_anni (bits of Chiave_anni_somme in somme_fonti.h;
    // the others blank or 0) with IMPFAT1 .. 6 and QTAFAT1 .. 6 in place of
    // DATA, TNET, TLOR and QTA, sorted by the key (Somme_anni tells).
    bool somme_anni = false;
    int chiavi_anni = 255;

    // Headers: TIMP (goods + charges) in place of TNET.
    bool merce_e_spese = false;
    // A missing receipts table told with the retail sales' last sentence.
    bool avviso_ricevute_vendite = false;

    // Lines.
    bool escludi_zero = false;                   // lines of amount 0 left out
    bool tlor = false;                           // the gross line amount as TLOR
    bool quantita_merce = false;                 // quantity 0 for units SM/OM/IM and warranty lines
    bool campi_documento = false;                // SIGLA, CODAGE and DESTINATAR from the header (joined)
    QString articolo{};                          // one article (upper-cased code)
    QString primo_articolo{}, ultimo_articolo{}; // a code range (upper-cased)
    // The code range of the articles of a work table of the run (its
    // column ARTICOLO): from the least to the greatest upper-cased code it
    // holds, none when it is empty.
    QString intervallo_di{};
    // Invoice and receipt lines counted only on causals with a turnover
    // flag (FATTURATO1 or FATTURATO2), not on the retail kinds.
    bool causale_fatturato = false;
    // The key of the latest line, PREULT: date, unit price and the three
    // discounts right-aligned in 10 + 15 + 6 + 6 + 6 characters, so that
    // its maximum is the latest line (ties: the higher price text). With
    // somme_anni each key's greatest one, its DATAULT and its counted
    // lines of each year (NRIGHE1 .. 6).
    bool prezzo_ultimo = false;
    // ARTMOVOK: 1 on the lines of this article (upper-cased code), else 0.
    QString articolo_movimentato{};
};

// The PREULT key of a line on alias D with its date column.
QString Chiave_prezzo_ultimo(const QString &data);

class Fonti_fatturato
{
public:
    // The tables each level reads.
    static QStringList Tabelle_testate();
    static QStringList Tabelle_righe();
    // The column types of the union's INTO table, so that its rows go
    // straight to it.
    static std::vector<SqlColumnHint> Tipi_testate();
    static std::vector<SqlColumnHint> Tipi_righe();

    // Whether Righe gives the yearly sums of somme_anni for these options.
    static bool Somme_anni(const Opzioni_fatturato &o);

    // The statement's lines, its values appended to parametri in "?" order.
    // With no source of any year left (the avvisi say why): summed while
    // read, the plan of no branch (no row); as SQL branches, empty.
    QStringList Testate(const Opzioni_fatturato &o, const Anni_precedenti &anni, Parametri_sql &parametri);
    QStringList Righe(const Opzioni_fatturato &o, const Anni_precedenti &anni, Parametri_sql &parametri);

    // The missing-table texts of the last statement, in order.
    const QStringList &Avvisi() const { return m_avvisi; }
    // The sources the last statement reads (0: every one of every year left out).
    int Rami() const { return m_rami; }
    // All of them in one message ("" when none).
    QString Messaggio() const;

private:
    QStringList m_avvisi;
    int m_rami = 0;
};

// Where an intermediate of a statistic goes: a table expected to hold more
// than soglia rows is a DBF work table in cartella
// ("[cartella/NOME.DBF]", an older one removed first), a smaller one the
// connection's "#NOME"; with no cartella always "#NOME". In a DBF a blank
// or zero number reads as NULL: IS NULL on it tests the join key only.
inline constexpr int64_t Soglia_tabella_lavoro = 100000;
QString Tabella_intermedia(const QString &nome, int64_t righe, const QString &cartella,
                           int64_t soglia = Soglia_tabella_lavoro);
// The records the tables of the years hold (from the DBF headers), the
// estimate of a union over them.
int64_t Righe_fonti(const Anni_precedenti &anni, const QStringList &tabelle);

// A line union with no source left: the select of no row with the
// columns given (a date NULL, a number 0, a text ''), INTO into when given.
std::vector<QString> Righe_senza_fonti(const std::vector<SqlColumnHint> &colonne, const QString &into = {});

// The missing-file text of a source ("Fatture", "Movimenti", "Ricevute")
// for a year and folder ("X" for the current area). ricevute_vendite: the
// receipts' text goes on as the retail sales' ("Il fatturato delle Vendite
// al Dettaglio ... non verrà considerato.").
QString Avviso_tabella_mancante(Documenti_fatturato fonte, int anno, const QString &cartella,
                                bool ricevute_vendite = false);

} // namespace vorn
