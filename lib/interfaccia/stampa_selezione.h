#pragma once
// The frame of the list prints that select with a panel, read with one
// read-only SQL statement (or a short chain of them) and print a template:
// the customer and supplier lists, the bill-of-materials reports and the
// list and statistics forms after them.
//
// Invariants:
//  1. Nothing typed reaches a statement's text: values go in through
//     Parametri_sql as bound parameters; tables are named bare and found by
//     the SQL layer (Interroga_archivi).
//  2. A template is looked for by name in Area_modelli, the personal copy
//     "PER_" + name first where the form asks for it; a missing file leaves
//     the built-in layout.
//  3. Every run that passed its checks ends with the form's reset.

#include "lib/sql/condizioni_sql.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QFormLayout;
class QVBoxLayout;

namespace vorn {

struct SqlValue;
class SqlRowSet;

namespace report {
class Pipeline;
class Report;
} // namespace report

// A built-in layout of columns: the company heading with "P.IVA ", the
// title, LBS_INTESTAZIONE and LBS_INTE1..3, the captions, one detail line
// of the pipeline's fields; optional group break and sum of a column.
struct Colonna_layout
{
    QString didascalia, campo;
    double larghezza = 20; // mm
    QString formato{};     // picture or display format
    bool destra = false;
    bool zero_vuoto = false;
    bool immagine = false; // the field holds the picture file of the row
};
struct Layout_stampa
{
    QString titolo;
    std::vector<Colonna_layout> colonne;
    bool orizzontale = false;
    QString pipeline = QStringLiteral("PP_STAMPA");
    QString totale{};        // field summed at the end
    QString sotto_colonna{}; // the column it prints under (else its own)
    // A group header per value of the break expression, with these columns
    // and their captions; the page header then titles the detail columns.
    QString gruppo{};
    std::vector<Colonna_layout> colonne_gruppo{};
    // Or one heading line, an expression over the row.
    QString testa_gruppo{};
    // An outer group around it, its heading line and the title of its
    // column sums expressions over the row.
    QString gruppo_esterno{}, testa_esterno{}, piede_esterno{};
    // Titles over the group header's columns: a title over that many columns.
    std::vector<std::pair<QString, int>> bande_gruppo{};
    bool gruppo_pagina = false; // each group on a new page, numbered from 1
    // The total printed at each group's end instead of the report's, with
    // the group's row count in this format beside "Totale" ("di 0 Fatture/a").
    bool totale_gruppo = false;
    QString conteggio_gruppo{};
    // Sums at each group's end, on one line after their title, each with
    // its caption ("Totale Peso"); the fields need not be columns.
    struct Somma
    {
        QString didascalia, campo, formato;
    };
    QString titolo_somme_gruppo{};
    std::vector<Somma> somme_gruppo{};
    // Or sums of these columns under the columns themselves, at each
    // group's end after titolo_somme_gruppo and at the report's end after
    // titolo_somme (no such line when it is empty).
    QStringList somme_colonne{};
    QString titolo_somme{};
    // Lines under the report's sums (somme_colonne with titolo_somme): a
    // label each, its name and fixed text (empty: the form fills it).
    std::vector<std::pair<QString, QString>> piede{};
    bool contatore = false; // each detail line numbered, left of the columns
    // The heading labels, one a line under the title, and those left out.
    QStringList etichette{QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("LBS_INTE1"), QStringLiteral("LBS_INTE2"),
                          QStringLiteral("LBS_INTE3")};
    QStringList senza_etichette{};
    // Column groups over the captions: a title over that many columns.
    std::vector<std::pair<QString, int>> bande{};
    bool data = false; // the current date under the page number
    // Or the label LBS_DATAELAB there, the form's processing date.
    bool data_elaborazione = false;
    double altezza_dettaglio = 0; // mm of a detail line (0: 5, or 15 with pictures)
    QString legenda{};            // a key to the codes, right of the last heading line
    // The group's header prints only while this rule holds (always when
    // empty); the page heading then shows this expression, on the right of
    // the last heading line, while the rule does not hold.
    QString regola_testa_gruppo{};
    QString gruppo_in_pagina{};
};
QByteArray Layout_stampa_xml(const Layout_stampa &l);

// The file of a template in Area_modelli (names matched without regard to
// case), the personal copy first with personale; "" when none.
QString File_modello_stampa(const QString &nome, bool personale);

class Stampa_selezione : public ui::FunctionForm
{
public:
    Stampa_selezione(QWidget *owner, const QString &nome_form, const QString &titolo);
    ~Stampa_selezione() override;

    ui::StatusBar *SB_INFO = nullptr;
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    report::Report &Report() { return *m_report; }

    // F10 and F4 (also from the tool bar).
    virtual bool Conferma() = 0;
    virtual void Pulizia() = 0;

protected:
    // The window's column: the tool bar is in it; the form adds its panel
    // and then calls Chiudi_corpo, which puts the status bar at the end.
    QVBoxLayout *Corpo() const { return m_corpo; }
    void Chiudi_corpo();
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // Loads the template by name (see File_modello_stampa); manca when no
    // file exists, the built-in layout stays then.
    bool Carica_modello(const QString &nome, bool personale, QString &errore, bool &manca);
    // The caption of every label of the layout with that name.
    void Metti_etichetta(const char *nome, const QString &testo);
    bool Ha_etichetta(const char *nome);
    // One read-only statement over the company's tables.
    static bool Interroga(const QString &sql, const Parametri_sql &p, SqlRowSet &righe, QString &errore);
    // The rows as the report's pipeline, with the company record (PP_DITTA),
    // the workstation's margins and the layout's tag; the report's device.
    bool Stampa_righe(report::Pipeline &righe, int tag, QString &errore);
    // The designer, modal, on the report with the company record and the
    // rows (when given) attached while it is open.
    void Disegna_righe(report::Pipeline *righe);

private:
    std::unique_ptr<report::Report> m_report;
    QVBoxLayout *m_corpo = nullptr;
};

} // namespace vorn
