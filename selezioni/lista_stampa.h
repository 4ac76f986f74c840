#pragma once
// The list-and-print forms on the selection frame: a run that turns the
// selection into one read-only statement (every typed value bound), the
// result shown in a grid (F10) or printed at once (F9, or F10 of a
// print-only form), the template looked for by name (the personal copy
// "PER_" first where the form asks), heading labels filled by name, the
// workstation's margins, the report's Tag, the designer on the template,
// the Excel export of the grid.
//
// Invariants:
//  1. Nothing typed reaches a statement's text: a member gives its values
//     as bound parameters.
//  2. A run that fails, finds nothing or prints ends in the reset; a run to
//     the grid leaves the result shown until F4 or the next run.
//  3. The result commands (TB_PRINT, TB_EXCEL) are visible only while a
//     result is shown.

#include "selezioni/form_selezione.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;

namespace vorn {

class Catena_sql;
class Condizioni_sql;
class Lista_selezione;
class Parametri_sql;
class SqlConnection;
class SqlRowSet;
struct SqlValue;

namespace report {
class Pipeline;
class Report;
} // namespace report

class Lista_stampa : public Form_selezione
{
public:
    // When the template is read: at every print and designer opening; once,
    // the first time it is asked for (the form's show); or at every print,
    // only when the file found is not the one the report holds, the layout
    // held staying when none is found.
    enum class Caricamento_modello { Ogni_stampa, Una_volta, Se_cambia };
    struct Impostazioni_lista
    {
        QString modello;       // template file name ("Imballi - Lista.RTM")
        bool personale = true; // the personal copy "PER_" first
        bool griglia = true;   // the run shows a grid (else it prints)
        bool excel = true;     // the grid's Excel export (TB_EXCEL)
        QString didascalia_excel = QStringLiteral(" Esporta in Excel");
        QString suggerimento_excel = QStringLiteral("Esporta i dati in Excel");
        QString stampa{};                                 // caption of the F9 button TB_STAMPA; none when empty
        QString nome_stampa = QStringLiteral("TB_PRINT"); // object name of the grid's print button
        QString suggerimento_stampa = QStringLiteral("Esegue la stampa"); // its hint
        QString attesa{}; // status text of the run (" Selezione Imballi in corso ...")
        QString vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
        QString errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");
        // The form's failure text names tables held elsewhere: a failure of
        // another kind (a missing or damaged table) is told in the frame's
        // words. Tables held elsewhere are always told so.
        bool errore_esclusivo = false;
        bool vuoto_dopo_errore = false; // a failed query is followed by the empty-result text
        QString titolo_excel{};         // heading of the Excel export
        QString modello_mancante{};     // the missing template's message, when not the frame's
        bool margini = false;           // the workstation's margins on the print
        // After the print the grid comes back under the hourglass with
        // " Ripristino griglia in corso ..." (off: quietly).
        bool ripristino = true;
        std::function<QByteArray()> interno{}; // the built-in layout when no template file exists
        std::vector<int> gruppi{};             // grid columns the result is grouped by, groups ascending
        // The designer: modal, or left open beside the form; the form
        // cleared after it (when it closes, or at once when left open).
        bool designer_aperto = false;
        bool designer_azzera = true;
        // Also when there is no template file to design (off: the form stays).
        bool designer_azzera_senza_modello = true;
        // Without a template file the designer opens on the built-in layout
        // (else it opens only on a template file).
        bool designer_interno = false;
        // After TB_PRINT every group is opened again (else the groups stay
        // as they were).
        bool espandi_dopo_stampa = true;
        Caricamento_modello caricamento = Caricamento_modello::Ogni_stampa;
        // Una_volta: the designer looks for the file again and reads it only
        // when it is not the one held (none found: the layout held stays).
        bool designer_cerca = false;
    };
    Lista_stampa(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista);
    ~Lista_stampa() override;

    // F10 (TB_CONF): to the grid, or printed by a print-only form.
    void Esegui() override;
    // F9 (TB_STAMPA) and the print-only run: printed, then the reset.
    void Stampa_subito();
    // TB_PRINT: the result shown, printed; the grid shown again.
    void TB_PRINTClick();
    // TB_EXCEL: the grid as the user sees it (a form with a workbook of its
    // own replaces it).
    virtual void TB_EXCELClick();
    // The designer on the template (Image4).
    virtual void Image4DblClick();

    ui::ToolButton *TB_STAMPA = nullptr, *TB_PRINT = nullptr, *TB_EXCEL = nullptr;
    ui::ToolButton *Image4 = nullptr;
    report::Report &Report() { return *m_report; }
    // The company record of the heading, opened by the member at show.
    Tabella &Ditta() { return *m_ditta; }
    // The rows of the last run (none in the selection).
    const SqlRowSet &Righe() const { return *m_righe; }
    // The result grid (null in print-only forms).
    Lista_selezione *Lista() const { return m_lista; }

protected:
    // The member's checks before the statement (message shown, focus set;
    // false stops the run).
    virtual bool Controlli() { return true; }
    // The statement and its values.
    virtual void Istruzione(QString &sql, std::vector<SqlValue> &valori) const = 0;
    // Header labels of the print (each set only when the template has it).
    virtual std::vector<std::pair<QString, QString>> Etichette() const { return {}; }
    // The report's Tag: the item of the combo named by Tag_da, else 0.
    virtual int Tag() const;
    void Tag_da(QComboBox *combo) { m_tag = combo; }
    // The Tag of the company pipeline PP_DITTA; below 0 the layout's own.
    virtual int Tag_ditta() const { return -1; }
    // The tags the print hands its pipelines by name (a template of the
    // user's reads them as PP_x.TAG): by default PP_DITTA's from Tag_ditta.
    virtual std::vector<std::pair<QString, int>> Tag_pipeline() const;
    // The loaded layout just before it prints (a member's own settings).
    virtual void Prepara_stampa(report::Report &) {}
    // The rows the print reads as PP_STAMPA: by default those of the last
    // run; a form whose result is a work table gives that table.
    virtual std::unique_ptr<report::Pipeline> Pipeline_righe();
    // The pipeline the designer shows (the table the list reads); none: the
    // rows of the last run.
    virtual std::unique_ptr<report::Pipeline> Pipeline_designer();
    // Further pipelines of the print (detail and lookup tables), with the
    // traversal of the rows set where they follow them; after the print.
    virtual std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe);
    virtual void Fine_stampa() {}
    // After TB_PRINT's print, once the grid is shown again.
    virtual void Dopo_ripristino() {}
    // Grid forms: the grid, made once by the member, with its result page.
    void Imposta_griglia(std::unique_ptr<Lista_selezione> lista, QWidget *pagina);
    // The same over a grid the member keeps.
    void Imposta_griglia(Lista_selezione *lista, QWidget *pagina);
    // Loads the template, else the built-in layout; false when there is
    // neither (messaggio: the frame's message "Il modello non è installato").
    // A layout kept (Una_volta, Se_cambia) stays as loaded or as the
    // designer left it: each print edits it only for its own run.
    bool Carica_modello(bool messaggio);
    // The result commands " Raggruppa" and " Espande" (names given): every
    // group of the grid collapsed or expanded, the status text on its panel
    // (the first, or the simple text) under the hourglass meanwhile.
    std::pair<ui::ToolButton *, ui::ToolButton *>
    Comandi_gruppi(const char *raggruppa, const char *espande,
                   const QString &stato = QStringLiteral(" Ripristino griglia in corso ..."), int pannello = 0);
    // The deposit combo: a blank item and the 32 deposits of TAB_DEP when
    // TAB_MAG manages deposits (item n is deposit n), else empty and
    // disabled. True when deposits are managed.
    static bool Carica_depositi(QComboBox *combo);
    // A date range as typed: both ends "BETWEEN" (a reversed range takes
    // nothing), only the end also the empty dates, only the start from it.
    static void Date_come_scritte(Condizioni_sql &c, Parametri_sql &p, const QString &campo, const QDate &da,
                                  const QDate &a);
    // The first and last key of a table's order into a range's two fields
    // (numbers without leading blanks, zero as empty).
    static void Estremi(Tabella &tabella, int ordine, const char *campo, QLineEdit *da, QLineEdit *a,
                        bool numero = false);
    // A detail field of a built-in layout over PP_STAMPA: on the right,
    // blank when zero.
    static QString Campo_dettaglio_layout(const char *campo, double x, double w, const char *formato);

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // The run's rows: the statement opened, its message shown on a failure
    // or an empty result (false). A member with a chain of its own replaces it.
    virtual bool Interroga();
    // A run that failed or found nothing (its message already shown): the
    // form cleared, unless the member keeps its selection.
    virtual void Senza_risultato() { Azzera_variabili(); }
    // The message of a run that found nothing.
    virtual QString Testo_vuoto() const { return m_imp.vuoto; }
    // The status text while the run's statement is open.
    virtual QString Testo_attesa() const { return m_imp.attesa; }
    // The rows into the grid (after a successful run).
    virtual void Carica_griglia();
    // The result shown: the member's own choice of result commands.
    virtual void Dopo_risultato() {}
    SqlRowSet &Righe_esecuzione() { return *m_righe; }
    // A run's rows on their first, or false with the empty-run message shown.
    bool Righe_trovate(SqlRowSet &righe) const;
    // The run's rows read back from the member's work table of Area_comune_2
    // (nome, without extension), held exclusive again after the read; false
    // with the message shown.
    bool Righe_da_lavoro(Tabella &lavoro, const QString &nome);
    // The same with the member's columns ("SELECT ...") and the rest of the
    // statement after the table (conditions, ordering) with its values.
    bool Righe_da_lavoro(Tabella &lavoro, const QString &nome, const QString &colonne, const QString &resto,
                         const std::vector<SqlValue> &valori);
    // Interroga over the member's work table, let go while the statement
    // reads it and held exclusive again after.
    bool Interroga_lavoro(Tabella &lavoro);
    // The run's statements in two chains on the member's connection, opened
    // on Area_1: prima fills the first, whose rows seconda reads to fill the
    // second; the second's rows are the run's. The phase on panel 0 (and
    // attesa on panel 1); with esc, Esc between statements asks "Si vuole
    // abbandonare ?" so captioned, else the window only keeps painted. False
    // with the failure, the empty result or the leaving shown.
    struct Catene_lista
    {
        std::function<void(Catena_sql &)> prima;
        std::function<void(const SqlRowSet &, Catena_sql &)> seconda;
        QString esc{}, attesa{};
    };
    bool Esegui_catene(SqlConnection &connessione, const Catene_lista &catene);
    // A period within the working year (DITTA): else its message, the focus
    // on campo and false. An empty end is not checked.
    bool Controllo_periodo(const QDate &da, const QDate &a, QWidget *campo);
    // Both ends given as dates ("ATTENZIONE ! Selezionare la data inziale."
    // or "... finale.", the focus there), then Controllo_periodo.
    bool Controllo_date_lavoro(ui::DateEdit *da, ui::DateEdit *a);
    const Impostazioni_lista &Impostazioni_stampa() const { return m_imp; }
    // The template of the next print, with its built-in layout (none: the
    // template is required) and the message of a missing one.
    void Cambia_modello(const QString &modello, std::function<QByteArray()> interno, const QString &mancante);
    bool Stampa();

private:
    bool Carica_file_modello(bool messaggio);
    bool Carica_se_cambia(bool messaggio);
    void Modello_mancante();
    QComboBox *m_tag = nullptr;
    Impostazioni_lista m_imp;
    // Una_volta: the template was asked for; a layout is in the report.
    bool m_modello_tenuto = false, m_modello_pronto = false;
    // The template name the layout held was read for (Se_cambia).
    QString m_nome_tenuto;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<Tabella> m_ditta;
    std::unique_ptr<SqlRowSet> m_righe;
    std::unique_ptr<Lista_selezione> m_lista_propria;
    Lista_selezione *m_lista = nullptr;
    QWidget *m_pagina = nullptr;
};

// The message of a failed statement by the failure's kind: a table held
// elsewhere as held exclusively, a missing table named by the engine's
// text after the form's heading, any other failure by the form's wording.
QString Testo_errore_lista(const SqlConnection &c, const Lista_stampa::Impostazioni_lista &imp);

} // namespace vorn
