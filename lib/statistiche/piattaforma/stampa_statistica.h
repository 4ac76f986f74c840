#pragma once
// The print of a statistics result: the contract between the form and any
// template (pipeline and report tags, LBS_ labels set by name when the
// template has them, the group tags), the result pipeline with the texts
// of the group headings and of the detail computed per row, and the
// built-in layouts kept as template XML by name.
//
// Contract: PP_STAMPA.TAG = the number of levels, PP_DITTA.TAG = the kind
// of the last level, REPORT.TAG = the year of the run, groups GR1..GR3
// (and the memos GRUPPO1..GRUPPO3) tagged with the kinds of levels 1-3.
// A layout switches its groups by PP_STAMPA.TAG: group k breaks and shows
// only while the levels are more than k.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

class SqlRowSet;
class Table;

namespace report {
class Pipeline;
class Report;
} // namespace report

struct Livello_stampa
{
    int tipo = 0;         // the level's kind in the form's list
    QString prefisso{};   // before the value in a group heading ("Regione : ")
    bool cliente = false; // the customer: the three lines of name, address, phones
};

struct Contratto_stampa_statistica
{
    std::vector<Livello_stampa> livelli{}; // 1 to 4, outermost first
    int anno = 0;
    QString descrizione{};         // LBS_DESCRIZIONE: the name of the last level
    int livello_articolo = 0;      // LBS_LISTA.Tag: the level by article code (1-4), 0 none
    bool riporto_quantita = false; // LBS_RIPORTOQTA.Tag 1: quantities on every level
    // The turnover-by-years prints show quantities only where the rows do
    // not mix articles (livello_articolo, riporto_quantita); every other
    // print shows its quantity fields as its template has them.
    bool quantita_per_livello = false;
    // Further labels (LBS_INTESTAZIONE, LBS_INTE1, LBS_PERIODO...), set when present.
    std::vector<std::pair<QString, QString>> etichette{};
};

// Tags and labels on a report whose pipelines are attached; the year
// labels LBS_ANNO_1..6 and LBS_ANNO_Q1..6 get the year and the five before
// it; with quantita_per_livello the quantities (DB_QTAFATn, the footer
// sums DBC_GRg_Qn) show only where the rows do not mix articles.
void Applica_contratto_stampa(report::Report &report, const Contratto_stampa_statistica &contratto);

// The customer in three lines: the name in capitals; address " - " post
// code, town and province; the phones (the third line only when one is set).
QString Righe_cliente_stampa(const QString &ragione, const QString &indirizzo, const QString &cap,
                             const QString &localita, const QString &provincia, const QString &telefono,
                             const QString &ufficio, const QString &fax, const QString &cellulare);

// The result rows as PP_STAMPA, with TESTO_GR1..TESTO_GR3 (the group
// headings: prefix and value, "***" for an empty value) and LIVELLOC (the
// value of the last level, or the customer's lines) beside the fields.
std::unique_ptr<report::Pipeline> Pipeline_stampa_statistica(const QString &nome, SqlRowSet &righe,
                                                             const Contratto_stampa_statistica &contratto);

// The customer card's traversal: each row printed positions clienti on the
// record of the row's ROWID; the customer pipeline is disabled for a row
// without one, so it prints blank rather than another customer.
void Collega_clienti_scheda(report::Pipeline &stampa, Table &clienti, report::Pipeline &pp_clienti);

// The level kinds of the turnover-by-years forms (1 "Cliente" .. 14 "Mese"):
// the heading prefix and the name of the detail column.
QString Prefisso_livello_fatturati(int tipo);
QString Descrizione_livello_fatturati(int tipo);
// The same of the article forms (1 "Codice e Descrizione" .. 13 "Mese documento").
QString Prefisso_livello_articoli(int tipo);
QString Descrizione_livello_articoli(int tipo);

// A layout of the customer lists: the heading with the company, the title
// and the labels, up to three groups over GR1..GR3 with their totals, the
// detail memo and one column per amount; every summed column totalled in
// each group footer and at the end.
struct Colonna_layout_statistica
{
    QString campo, titolo;
    QString formato = QStringLiteral("#,0.00;-#,0.00; ");
    bool somma = true;
    QString etichetta{}; // its heading label, "LBS_" + campo when empty
    // A deviation column: in the group footers and the totals the deviation
    // of the sums of these two columns (Scostamento_percentuale), red when
    // negative.
    QString scostamento_di{}, scostamento_su{};
    // On the lines and in the footers red when the second of the two is the
    // larger, in place of a negative deviation.
    bool rosso_su_maggiore = false;
    bool rosso_grassetto = false; // on the lines red also in bold
    // A second line under the column: this field, summed alike, its heading
    // label "LBS_" + the field.
    QString campo_sotto{};
    bool in_riepilogo = true; // its sum in the summary too (else in the group footers only)
    // Fields printed in this column on the headings of groups 1 .. 3 (the
    // group's own totals the rows carry), and in the totals in place of the
    // sum; one with a parenthesis is a report expression.
    std::array<QString, 3> gruppi{};
    QString formato_gruppi{}; // those fields' format ("" the column's)
    QString totale{};
    // An average column: in the group footers the sum of the first column
    // over the sum of the second, 0 when either is 0.
    QString media_di{}, media_su{};
    // The heading over this column and its neighbours of the same band
    // (in place of the layout's one heading over them all).
    QString fascia{};
    // Its left edge and width in millimetres (unset: spaced evenly after
    // the description), and its heading's own left edge.
    double x = -1, larghezza = 0, x_titolo = -1;
    bool segno = false;          // a mark: red, bold and centred
    QString visibile{};          // the rule that shows its heading and detail ("" always)
    QString formato_dettaglio{}; // the detail line's format ("" the column's)
};
// A value of a line under the totals, under the column of a field: a sum
// over the rows of an expression, or an expression over such sums
// (NAME.VALUE, the totals DBC_TOT_ + field).
struct Valore_riepilogo_statistica
{
    QString nome, colonna;
    QString somma{};
    QString espressione{};
    QString formato = QStringLiteral("#,0;-#,0; ");
};
struct Riga_riepilogo_statistica
{
    QString nome, testo;
    QString regola_testo{}, visibile{};
    std::vector<Valore_riepilogo_statistica> valori{};
};
struct Layout_colonne_statistica
{
    QString titolo, descrizione;
    QString intestazione{}; // over the amount columns
    std::vector<Colonna_layout_statistica> colonne;
    QStringList righe_finali{}; // labels under the totals, set by the form
    bool piedi_gruppi = true;   // the group footers with their sums
    bool zero_vuoto = false;    // the detail's numbers blank when zero
    std::vector<Riga_riepilogo_statistica> riepilogo{};
    // A line chart of that name with two series after the totals (the form fills it).
    QString grafico{};
    bool orizzontale = true;
    // The description's heading and the detail memo (unset: their defaults).
    double x_descrizione = -1, x_livello = -1, larghezza_livello = 0;
};
QByteArray Layout_colonne(const Layout_colonne_statistica &l);
// The report expression of the deviation of a against b (Scostamento_percentuale).
QString Scostamento_report(const QString &a, const QString &b);
// The plural name of the customer lists' level by its item number (1 and 2
// "Clienti", 3 "Codici ISO" .. 13 "Sigle Documento", else "Agenti"), and
// the report expression of it by the number the expression tag gives.
QString Plurale_livello_clienti(int voce);
QString Plurale_livello_report(const QString &tag);

// Built-in layouts by template name ("Fatturati Anni a confronto -
// Clienti.rtm"...); empty for a name without one.
QByteArray Layout_statistica(const QString &nome);
QStringList Nomi_layout_statistica();
// A form's own built-in layout, looked for before the shipped ones.
void Registra_layout_statistica(const QString &nome, std::function<QByteArray()> layout);
// The template nome of the models area ("PER_" + nome first) or, while the
// report holds no layout and neither file exists, the built-in layout of
// that name. False when the report has no layout after it.
bool Carica_layout_statistica(report::Report &report, const QString &nome);

} // namespace vorn
