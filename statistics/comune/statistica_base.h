#pragma once
// The statistics form frame, on the list-and-print frame: the pages
// "Selezioni" and "Lista" (one shown at a time) or the grid over the
// selection, the states Selecting and Result, Enter / F4 / F10, field
// colouring, two status panels with the phase texts. The run is a chain of
// statements on the form's own read-only connection, each with its bound
// values and status text, run with the form disabled and the hourglass; Esc
// asks whether to leave and, confirmed, interrupts the running statement.
// The connection (and its "#" tables) lives until the form is cleared.
//
// Invariants:
//  1. Nothing typed reaches a statement's text: the member gives values
//     as bound parameters.
//  2. Selecting: the connection is closed and the grid empty. Result: the
//     last statement's rows are in the grid and the connection keeps the
//     run's "#" tables.
//  3. A failed step, an empty result, an interruption and the designer end
//     in the clearing.
//  4. The template is the personal copy "PER_" + name (where the form asks),
//     else the file itself, else the built-in layout registered under the
//     name.
//  5. A blank or zero field reads as NULL in the SQL layer: a statement that
//     tests IS NULL to find a row without match tests the join key (never
//     blank on a match), never a value that may be 0.
//  6. A result of more rows than the grid can hold (righe_massime, and
//     half the free memory) is refused, its row count named, before its
//     rows are kept: only the last statement's rows are read, packed
//     (SqlRowSet::setCompact), and the grid reads them in place.
//  7. Intermediates: a table expected above Soglia_tabella_lavoro rows is
//     a DBF work table (Tabella_intermedia), a smaller one a "#" table. A
//     blank or zero numeric field of a DBF reads as NULL (invariant 5): on
//     a work table IS NULL tests the join key only.

#include "selezioni/lista_stampa.h"
#include "statistics/comune/griglia_statistica.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QProgressBar;

namespace vorn {

class Caselle_anni;
class Filtri_conti;
struct Contratto_stampa_statistica;
struct Piano_statistica;

// DateEdit, DescLabel and LookupButton come with the selection form.

// A customer filter input with its lookup button and description label.
struct Campo_filtro_conti
{
    QLineEdit *edit;
    ui::LookupButton *pulsante;
    ui::DescLabel *etichetta;
};

// One statement of a run.
struct Passo_statistica
{
    QString stato;                     // status panel 0 while it runs
    std::vector<QString> righe;        // its text, line by line
    std::vector<SqlValue> valori{};    // bound to "?" / "?n"
    std::vector<SqlColumnHint> tipi{}; // column types of its INTO table
    int fase = 0;                      // its number in the error message (0: none)
    QString etichetta{};               // its label there in place of the number ("5-a")
    bool solo_stato = false;           // its status text alone: no statement
};

// How a form numbers a failed step: "Errore di apertura SQL. (3)",
// "Errore di apertura SQL 3." or not at all ("Errore di apertura SQL.").
enum class Stile_errore_sql { Parentesi, Numero, Senza_fase };

// A form's configuration.
struct Configurazione_statistica
{
    Form_selezione::Impostazioni form;
    QString modello;        // template file name
    bool personale = true;  // "PER_" + name first
    bool pagine = true;     // tabs "Selezioni" / "Lista"; false: the grid over the selection, no tabs
    bool griglia = true;    // the run shows the grid; false: it prints at once (then clears)
    QString titolo_excel{}; // heading of the workbook export of the grid
    QString didascalia_excel = QStringLiteral(" Esporta in Excel");   // caption of TB_EXCEL
    QString suggerimento_stampa = QStringLiteral("Esegue la stampa"); // hint of TB_STAMPA
    bool date_anno = true;                                            // the dates prefilled with the working year
    bool errore_esclusivo = false;                                    // a failed step shown as tables held elsewhere
    Stile_errore_sql errore_sql = Stile_errore_sql::Parentesi;
    bool errore_istruzione = false; // a failed step's message shows its statement before the engine's text
    bool margini = false;           // the workstation's margins on the print
    Lista_stampa::Caricamento_modello caricamento = Lista_stampa::Caricamento_modello::Ogni_stampa;
    bool designer_cerca = false; // Una_volta: the designer reads the file found when it is not the one held
    // The most result rows the grid takes: a larger result is refused, its
    // row count named, before the grid is built.
    int righe_massime = 500000;
    // Work tables created in Area_comune_2 at every show (file, fields).
    std::vector<Nuova_tabella_lavoro> tabelle_lavoro{};
};

// The refusal of a result too large to show.
QString Testo_troppe_righe(int righe);
// The most rows a result of that many columns may have with that much free
// memory (bytes; 0 unknown), never above tetto.
int64_t Righe_massime_statistica(int colonne, int64_t memoria_libera, int tetto);
// The free memory of the machine (bytes; 0 when not known).
int64_t Memoria_libera();

// The two message families of a failed step (its label, "" for none); the
// engine's text follows.
QString Testo_errore_statistica(const QString &fase, const QString &testo, bool esclusivo,
                                Stile_errore_sql stile = Stile_errore_sql::Parentesi);

class Statistica_base : public Lista_stampa
{
public:
    Statistica_base(QWidget *owner, Configurazione_statistica configurazione);
    ~Statistica_base() override;

    void Azzera_variabili() override;
    void Image4DblClick() override;

    // Shows a failed step's message.
    void Errore_statistica(int fase, const QString &testo);
    // The failure text of a step of this form (its label, else its number).
    QString Testo_errore_passo(int fase, const QString &etichetta = QString()) const;
    // The workbook of the result by the plan: the confirmation, the save
    // dialog on the folder of ExpExcel.ini with nome_file, the walk with
    // its progress and Esc, the messages.
    void Esporta_cartella(const Piano_statistica &piano, const QString &nome_file);

    const Configurazione_statistica &Configurazione() const { return m_conf; }
    SqlConnection &Connessione() { return *m_sql; }
    Griglia_statistica &Griglia() { return *m_griglia; }

    // Form state of the run (set by Controlla_selezioni).
    int Anno_elaborazione = 0;
    QDate Data_iniziale, Data_finale;
    bool Stesso_periodo = false;
    int Numero_livelli = 1;
    std::vector<int> Anni_scelti; // the years read, from the year boxes (year 1 first)
    std::array<Livello, 4> Livelli{Livello::Disattivato, Livello::Disattivato, Livello::Disattivato,
                                   Livello::Disattivato};

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    std::array<QComboBox *, 4> CB_RAG{};
    Caselle_anni *Anni = nullptr;
    QWidget *dxTS_LISTA = nullptr;

protected:
    // The result grid on the page "Lista" (made once, in the constructor).
    void Griglia_risultato(Griglia_statistica::Impostazioni imp);
    // The fields of the frame, where the member puts them.
    void Campi_periodo(const QString &da = QStringLiteral("Data iniziale"),
                       const QString &a = QStringLiteral("Data finale"));
    // The rows read "1°" .. "4°", each followed by the suffix (" Livello").
    void Campi_livelli(Voci_livelli voci, Regole_livelli regole,
                       const QString &titolo = QStringLiteral("livello raggruppamento"), const QString &suffisso = {});
    void Campi_anni(const QString &titolo = QStringLiteral("selezione anno"));

    // A customer filter of the selection kit (ED_CODISO, AE_COD_AGE ...) on
    // its row with its lookup button and its description label.
    QLineEdit *Campo_filtro(Filtri_conti &filtri, const char *nome, const QString &titolo, int larghezza,
                            ui::DescLabel **descrizione = nullptr);

    // The run's rows as PP_STAMPA, from the first, printed by the contract.
    std::unique_ptr<report::Pipeline> Pipeline_contratto(const Contratto_stampa_statistica &c);
    // "per " and the levels chosen, joined by " + ".
    QString Intestazione_livelli() const;
    // The print's labels of the years compared: LBS_PERIODO, LBS_PERIODOPRE
    // and LBS_DATAELAB, appended to etichette.
    void Etichette_periodo_anni(std::vector<std::pair<QString, QString>> &etichette) const;
    // The levels, the period and the years chosen into a chain's request.
    template <class Richiesta> void Periodo_richiesta(Richiesta &r) const
    {
        r.livelli = Livelli;
        r.periodo = {.inizio = Data_iniziale, .fine = Data_finale, .stesso_periodo = Stesso_periodo};
        for (int a : Anni_scelti)
            r.anni << a;
    }
    // A chain's phases into the run's steps (with their column types when
    // tipi), the tables the years lack said once; the run goes on.
    static bool Passi_fatturati(std::vector<Fase_fatturati> &fasi, const QString &avvisi,
                                std::vector<Passo_statistica> &passi, bool tipi);

    // Both dates of the period given, else "Selezionare la data iniziale."
    // (or "finale.") with the focus there.
    bool Date_selezionate();
    // The customer filters of the kit's fields the form has (ED_CODISO,
    // ED_STATUS, ED_GRUPPO, ED_CATEGORIA, ED_PROV, ED_DACAP, ED_ACAP,
    // AE_COD_REG, AE_COD_ZON, AE_COD_AGE), trimmed and in capitals.
    Filtri_fatturati_clienti Filtri_clienti() const;
    // A customer filter of Filtri_conti by its input's name ("ED_STATUS",
    // "AE_COD_ZON"): the input, its button (the list of filtri) and its
    // label LB_D_ + the name without its prefix.
    Campo_filtro_conti Filtro_conti(Filtri_conti &filtri, const char *nome, int larghezza);

    // "Regione da provincia" (BTR_REGPROV): the provinces' list from its
    // first record; the chosen one's region into the field, none empties
    // it; the focus to ED_PROV.
    void Regione_da_provincia(QLineEdit *regione);
    // Its row: ED_REGIONE, read-only, and the button BTR_REGPROV running
    // scegli.
    void Campo_regione_da_provincia(const QString &titolo, ui::CodeEdit *&regione, ui::LookupButton *&pulsante,
                                    const std::function<void()> &scegli);
    // The provinces of TAB_PRV in that region (codes in capitals; none for
    // an empty region).
    static QStringList Province_regione(const QString &regione);

    // Enter in da moves to a (the forms' fixed jumps), else to the next field.
    void Salto(QWidget *da, QWidget *a);
    // The bar (0 .. 100) that each statement of a run moves while it runs,
    // back to 0 between statements, after the run and at the clearing.
    void Barra_query(QProgressBar *barra) { m_barra_query = barra; }

    // The working year (DI_ANNOLAV of the company, else the session's).
    int Anno_lavoro();
    // The most rows the run's result may have.
    int64_t Righe_massime() const;
    // The period and level checks in the forms' order, the same-period
    // question for a partial window; the form state set. False: message
    // shown and focus set.
    bool Controlla_selezioni();
    // The captions of the levels in use.
    virtual QStringList Titoli_livelli() const;

    // Shown: the work tables, the member's tables (Apri_tabelle), the clearing.
    bool formShow() override;
    virtual bool Apri_tabelle() { return true; }
    // The member's statements (after its checks in Controlli); false (its
    // message shown) stops the run, which ends in the clearing.
    virtual bool Catena(std::vector<Passo_statistica> &passi) = 0;
    // After the grid is loaded: captions and columns of the run.
    virtual void Dopo_caricamento() {}
    // The status emptied, then the grid restored as after a print (the end
    // of a workbook export past the file choice).
    void Griglia_da_capo();

    bool Interroga() override;
    void Carica_griglia() override;
    // After a print: every group expanded, the first row current, the grid focused.
    void Dopo_ripristino() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    // The chain replaces the single statement of the list frame.
    void Istruzione(QString &, std::vector<SqlValue> &) const final {}

    Configurazione_statistica m_conf;
    std::unique_ptr<SqlConnection> m_sql;
    std::unique_ptr<Griglia_statistica> m_griglia;
    std::unique_ptr<Caselle_anni> m_anni;
    Voci_livelli m_voci;
    Regole_livelli m_regole;
    std::vector<std::pair<QWidget *, QWidget *>> m_salti;
    QProgressBar *m_barra_query = nullptr;
};

} // namespace vorn
