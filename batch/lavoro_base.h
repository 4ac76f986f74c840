#pragma once
// The frame of the batch jobs: a fixed window with the tool bar (" Uscita",
// then either the paired job buttons told apart by their Tag or " F4 -
// Pulizia" and the confirm button), the status bar and the progress bar.
// A member builds its selection fields (if any) in Corpo and implements
// Lavoro; the frame gives the confirmation, the administrator password, the
// progress of its loops (status at once, the bar at most every 100 ms, Esc
// polled at every step with "Si vuole abbandonare ?"), the form's tables
// (opened at show or for the job, locked whole in the global lock order),
// the SQL phase with its messages, the engine's gauge during a pack or
// reindex and the end messages.
//
// States: idle (the reset done: status empty, bar at 0, locks released) and
// running (inside Lavoro; input other than Esc is swallowed by the long
// operation). Every job ends in the reset, also after an error.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QProgressBar;
class QVBoxLayout;

namespace vorn {

class Avanzamento;
class SqlConnection;
class SqlRowSet;
struct SqlValue;
class Table;
class Tabella;

class Lavoro_base : public ui::FunctionForm
{
public:
    struct Pulsante
    {
        const char *nome; // "TB_AGGIORNA"
        QString testo;    // " RIPRISTINA"
        QString suggerimento;
        int tag;
    };
    struct Impostazioni
    {
        QString nome;                     // "FM_SEORDCAGIMAR"
        QString titolo;                   // window caption
        std::vector<Pulsante> pulsanti{}; // paired jobs; none: TB_PULIZIA and TB_CONF
        QString conferma = QStringLiteral(" F10 - Conferma");
        bool pannelli = false; // two status panels (phase, " Attendere ...")
        // The progress is the engine's gauge ("Gauge") of a pack or reindex.
        bool gauge = false;
    };
    // When the form's tables are opened: at show (shared or exclusive), or
    // exclusive for the length of each job (Apri_tabelle_lavoro).
    enum class Apertura { Condivisa, Esclusiva, Al_lavoro };
    Lavoro_base(QWidget *owner, const Impostazioni &impostazioni);
    ~Lavoro_base() override;

    // Screen and progress back to idle (show, F4, end of every job).
    virtual void Azzera_variabili();
    // The job of the button with this Tag (TB_CONF and F10: 0).
    virtual void Lavoro(int tag) = 0;
    // Runs the job of a button as its click does.
    void Esegui(int tag);

    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    std::vector<ui::ToolButton *> pulsanti; // the paired buttons, in order
    ui::StatusBar *SB_INFO = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // A button of the tool bar shown or hidden (the bar holds it through
    // its action); a member's own buttons are added with Aggiungi_pulsante.
    void Mostra_pulsante(QWidget *pulsante, bool visibile);
    void Aggiungi_pulsante(ui::ToolButton *pulsante);

    // The progress of the form's loops.
    Avanzamento *Barra();
    // The clock of the bar's repaints (milliseconds); tests replace it.
    void Imposta_orologio(std::function<qint64()> orologio);
    // Repaints of the progress bar since the last reset.
    int Ridisegni_barra() const;

    // The texts of the end of a restore or reset job; empty when none is
    // shown (abandoned).
    enum class Fine { Ripristino, Azzeramento };
    static QString Messaggio_fine(Fine fine, int righe, bool scritto, bool abbandonato);
    // The same table with the nouns of another job: righe < 0 when the
    // phase reported was no query; an empty vuoto shows nothing.
    struct Testi_fine
    {
        QString terminato, parziale, vuoto;
    };
    static Testi_fine Testi(Fine fine);
    static Testi_fine Testi_operazione();
    static QString Messaggio_fine(const Testi_fine &testi, int righe, bool scritto, bool abbandonato);

    // The message of a failed statement: opened (with the engine's text and,
    // where the job shows it, the statement's), refused because another
    // workstation holds the tables exclusively, or run (data changed).
    enum class Errore_sql { Apertura, Esclusivo, Esecuzione };
    static QString Messaggio_sql(Errore_sql errore, const QString &eccezione, const QString &istruzione = {});
    // The SQL phase: the statement over the company's tables (typed values
    // bound, never in the text), the SQL-wait cursor while it runs; a
    // failure shows the message of its variant (with the statement's text
    // where mostra_istruzione) and gives false. Esegui_sql runs a statement
    // that changes data (its failure: Errore_sql::Esecuzione), only while the
    // job holds the locks of the tables it changes.
    bool Apri_sql(SqlConnection &sql, const QString &istruzione, SqlRowSet &righe, const std::vector<SqlValue> &valori,
                  Errore_sql errore = Errore_sql::Apertura, bool mostra_istruzione = false);
    bool Esegui_sql(SqlConnection &sql, const QString &istruzione, const std::vector<SqlValue> &valori,
                    int64_t *righe = nullptr);

    // The tables of the form (owned by the member), opened as apertura says,
    // and those its jobs lock whole, in the one global lock order.
    void Imposta_tabelle(Apertura apertura, std::vector<Tabella *> tabelle, std::vector<Tabella *> bloccate = {});
    // Locks (true) or releases (false) every table of the job; true when all
    // were obtained (the lock window given up: none is held).
    bool Ok_Lock(bool blocca);
    // The line the lock window shows while Ok_Lock waits for tabella.
    void Testo_blocco(const Tabella &tabella, const QString &testo);
    // Jobs that must own their tables: opened exclusive now, closed by the
    // reset at the job's end. False when they cannot be had.
    bool Apri_tabelle_lavoro();

    // Hands the gauge to the engine for one Pack or Reindex of tabella (the
    // status text shown meanwhile); Esc is asked while the engine still
    // leaves the files as they were (the first half of the work) and
    // interrupts it there. The engine's hook is detached on destruction.
    class Gauge_tabella
    {
    public:
        // Without esc, an Esc pressed meanwhile is dropped: the engine runs to its end.
        Gauge_tabella(Lavoro_base &form, Table &tabella, const QString &stato, const QString &titolo, bool esc = true);
        ~Gauge_tabella();
        Gauge_tabella(const Gauge_tabella &) = delete;
        Gauge_tabella &operator=(const Gauge_tabella &) = delete;
        // Esc answered Yes: the engine was told to stop.
        bool abbandonato() const { return m_abbandonato; }

    private:
        Table &m_tabella;
        struct Stato;
        std::unique_ptr<Stato> m_stato;
        bool m_abbandonato = false;
    };
    QProgressBar *Gauge = nullptr; // the progress bar of a gauge form

protected:
    // Yes/No, No preset; true on Yes.
    bool Conferma(const QString &domanda, const QString &titolo);
    // True for an administrator, else when the administrator password is
    // given for the job named in messaggio.
    bool Password(const QString &messaggio);
    // The job stopped at a check of its input: the input stays as typed (no
    // reset at the end of this run).
    void Ferma_senza_azzeramento() { m_senza_azzeramento = true; }
    // The field handlers' shared steps: the field (not a grid) coloured as
    // the focus enters and leaves it, a line edit's text kept at entry; Uscita_cambiata
    // tells whether that text changed since.
    void Entrata_campo(QWidget *w);
    bool Uscita_cambiata(QWidget *w);
    // A date field left with its text changed: completed and checked; an
    // invalid date is emptied and keeps the focus. False when w is no date
    // field.
    bool Uscita_data(QWidget *w, bool cambiato);
    // The previous year's folder: DE_AREAPRE, read-only, and its picker
    // BTR_AREAPRE on pagina, scegli run by the picker.
    void Campo_area_prelevamento(QWidget *pagina, QLineEdit *&area, ui::LookupButton *&pulsante,
                                 const std::function<void()> &scegli);
    // The column below the tool bar where a member puts its fields.
    QVBoxLayout *Corpo() const { return m_corpo; }
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool formShow() override;
    void closeEvent(QCloseEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QVBoxLayout *m_corpo = nullptr;
    bool m_in_corso = false;
    bool m_senza_azzeramento = false;
};

} // namespace vorn
