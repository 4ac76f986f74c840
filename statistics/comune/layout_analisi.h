#pragma once
// Pieces of the analysis forms' built-in layouts: labels, fields and calcs
// in millimetres, a table's two heading lines and its detail line from one
// column list, the margin of two (or three) figures as a report expression.

#include "platform/report/report_model.h"

#include <QString>

#include <memory>
#include <optional>

#include <vector>

namespace vorn::layout_analisi {

// The model's names every built-in layout uses.
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;
using report::ReportTemplate;

constexpr double kRiga = 4;
constexpr double kCorpo = 7; // points
inline const QString kImporto = QStringLiteral("#,0.00");

report::Element Etichetta(const QString &nome, double x, double y, double w, double h, const QString &testo,
                          double punti = kCorpo, bool grassetto = false, report::Align a = report::Align::Left);
report::Element Campo(const QString &nome, double x, double y, double w, const QString &pipeline, const QString &campo,
                      const QString &formato, bool zero_vuoto, report::Align a);
// A figure of a row: its field, format, left edge and width.
struct Cifra_riga
{
    const char *campo, *formato;
    double x, w;
};
// The bold sum of a figure over the pipeline's rows, restarted by reset,
// blank when zero.
report::Element Somma(const QString &nome, const Cifra_riga &c, double y, const QString &pipeline,
                      const QString &reset);

// A column: two heading lines, its field, width and format; text columns
// keep a little space from the figures before them.
struct Colonna
{
    QString titolo1, titolo2, campo;
    double larghezza;
    QString formato{};
    bool testo = false;
    bool somma = false;     // summed on the totals lines
    bool conta = false;     // counted on the totals lines
    QString espressione1{}; // the upper heading as an expression of the row
};
double Margine_testo(const Colonna &c);
void Intestazioni(report::Band &b, const std::vector<Colonna> &colonne, double y, const QString &prefisso);
void Righe(report::Band &b, const std::vector<Colonna> &colonne, const QString &pipeline, const QString &prefisso);

// The markup of revenue r on cost c plus p: 0 unless r > 0 and c > 0 (c + p
// > 0 with su_totale); r > c + p gives 100 - (c + p) / r x 100, less gives
// -(100 - r / (c + p) x 100).
QString Margine(const QString &r, const QString &c, const QString &p = {}, bool su_totale = false);

report::Element Linea(const QString &nome, double y, double w);
// PP_DITTA: the company's name, address, postcode and town, VAT number.
report::PipelineDecl Pipeline_ditta();
// "Pagina n di m", right-aligned, 8 points.
report::Element Numero_pagina(const QString &nome, double x, double y, double w);

// A summary printed as one section: its groups (each with a header text
// and a footer label), its columns, the grand total's label and the
// margin of the totals.
// How the totals' margin is made: revenue, cost and the addition fields.
struct Margine_sommario
{
    QString ricavo, costo, aggiunta;
    bool mezzi = false;
};

struct Gruppo_sommario
{
    QString nome;    // "GR_TIPO"
    QString campo;   // the break field
    QString testata; // the header's text as an expression ("" none)
    QString piede;   // the footer's label as an expression ("" no footer)
    // Header texts chosen by rule (labels keep accented letters whole).
    std::vector<std::pair<QString, QString>> scelte{};
    bool intestazioni = false; // the column headings under this header's text
};

struct Sommario
{
    QString nome;     // "XFAT": SR_XFAT over PP_XFAT
    QString pipeline; // when it is not "PP_" + nome
    int tag = 1;      // 1 sales, 2 purchases
    QString titolo;
    QString legenda{};
    std::vector<Gruppo_sommario> gruppi;
    std::vector<Colonna> colonne;
    QString totale; // the summary's label ("" no summary)
    std::optional<Margine_sommario> margine{};
};

QString s(const char *t);
Colonna testo(const char *t1, const char *t2, const char *campo, double w);
Colonna numero(const char *t1, const char *t2, const char *campo, double w);
Colonna importo(const char *t1, const char *t2, const char *campo, double w = 24);
Colonna ricarico();
// The section's subreport over its pipeline.
std::shared_ptr<report::ReportTemplate> Sezione(const Sommario &m);
// A text of the row's TIPO: "A" articles, "M" vehicles, else the misc text.
QString per_tipo(const QString &pipe, const char *articoli, const char *mezzi, const char *vari = nullptr);
// The status letter of the row's GRUPPO ("", " A" .. " D").
QString lettera_status(const QString &pipe);
extern const char *const kLegenda;
// The company heading: name, address, town, VAT number; LBS_TITOLO (the
// title), LBS_INTESTAZIONE (the subtitle), LBS_DATAELAB, the page number,
// LBS_PERIODO and the rule under them.
// The company's name, address, town and VAT line at the top left of a page
// header (element names "DB_" + field + suffisso).
void Ditta_testata(report::Band &testata, const QString &suffisso = {});
report::Band Testata_analisi(const QString &titolo, const QString &intestazione);
// The detail band holding one section subreport per summary.
report::Band Sezioni_analisi(const std::vector<Sommario> &sommari);

// Nested grouping levels over PP_STAMPA (TAG = levels - 1): the header of
// group n, shown from TAG n on and only on the row that opens its own
// group, with LIVELLOn in bold (the caller adds the figures); the footer, a
// rule on the deepest group only; the detail's text, the deepest LIVELLO.
report::Band Testata_livello(int n, double larghezza_testo);
report::Band Piede_livello(int n, double larghezza);
QString Testo_livello_dettaglio();

} // namespace vorn::layout_analisi
