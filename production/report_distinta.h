#pragma once
// The frame of the bill-of-materials reports: the selection panel over the
// articles (range by code or description, category, product type, five
// statuses, group, usual supplier), its lookups, the common conditions of
// the statement, the heading lines and the preview. Each report gives its
// statement, its extra controls and its messages.

#include "lib/interfaccia/stampa_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vorn {

namespace report {
class Pipeline;
struct ReportTemplate;
} // namespace report
class Parametri_sql;
class Tabella;

// A row of a bill-of-materials selection: the widgets side by side, then
// the free space.
void Riga_distinta(QFormLayout *righe, const QString &titolo, std::initializer_list<QWidget *> w);
// The row " Tipo ordinamento" of form: CB_TIPOORD (by article code, by
// description) and the print model's design button IM_DISEGNA.
QComboBox *Riga_ordinamento_distinta(QWidget *form, QFormLayout *righe, const std::function<void()> &disegna);
// The row " Valorizzazione" of form: CB_COSTO, the bases of the cost.
QComboBox *Riga_valorizzazione(QWidget *form, QFormLayout *righe);
// The detail fields of campi printed once for repeated values: each only on
// the first row of a run of the same value (a group "GR_" + field each, the
// outer first).
void Valori_ripetuti_una_volta(report::ReportTemplate &t, std::initializer_list<const char *> campi);
// The row of a code filter (campo "ED_TIPO_PROD", "ED_STATUSA", ...): its
// edit, its lookup button BTR_… (ricerca gets the button's name) and its
// description LB_D_….
QLineEdit *Riga_filtro_distinta(QWidget *form, QFormLayout *righe, const char *campo,
                                const std::function<void(const QString &pulsante)> &ricerca);
// The code filter campo of form sought in its table with its description
// shown (an empty code clears it), else, or with lista, its lookup; false
// when nothing was chosen.
bool Cerca_codice_distinta(QWidget *form, const QString &campo, bool lista);
// The articles lookup of a range field by code (ordine 1) or description
// (2), opened at the typed value; the choice, cut to lunghezza, or empty.
bool Ricerca_articolo_distinta(QLineEdit *e, int ordine, int lunghezza);

struct Descrizione_report_distinta
{
    QString nome_form, titolo;
    QString modello;                // template file in Area_modelli
    QString errore_sql;             // message of a failing statement
    bool errore_con_testo = false;  // the engine's text after it
    QString vuoto;                  // message when no row
    int lunghezza_descrizione = 90; // range by description
    // The list forms: supplier as AE_MMCC_ART/AE_SSSS_ART (BTR_FORNITART,
    // LB_D_FORNITART), a new account clears the sub-account, and a start
    // code found or chosen in the lookup is copied into the end code.
    bool lista_articoli = false;
    // Tables opened at show (through TABM2); the form does not open
    // without them.
    QStringList tabelle{};
};

class Report_distinta : public Stampa_selezione
{
public:
    Report_distinta(QWidget *owner, Descrizione_report_distinta d);
    ~Report_distinta() override;

    bool Conferma() override; // TB_ELABORAClick
    void Pulizia() override;  // Azzera_variabili

    QComboBox *CB_TIPOORD = nullptr;
    QLineEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::AlignEdit *AE_MMCC_FORAB = nullptr, *AE_SSSS_FORAB = nullptr;
    int Ordine() const; // 1 by code, 2 by description

    // Lookups of the panel by the button's name ("BTR_STATUSA", ...).
    void Ricerca(const QString &pulsante);
    // The designer (not modal) on the report with the company record
    // (PP_DITTA) and, where the print reads them, the rows the panel
    // selects as it stands (PP_STAMPA), attached while its window is open.
    virtual void Disegna();

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

    // The panel's form layout, for a report's own controls (added before
    // Chiudi_pannello).
    class QFormLayout *Pannello() const { return m_pannello; }
    void Chiudi_pannello();

    // The statement of the report: the conditions of the panel on the
    // filtered article (alias) and its code column, built by Condizioni.
    virtual bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) = 0;
    // Whether the designer also gets the statement's rows as PP_STAMPA.
    virtual bool Righe_nel_disegno() const { return true; }
    // The report's tail of LBS_INTE3.
    virtual QString Coda_intestazione() const { return {}; }
    // The report's Tag: the order kind, 3 for a report grouped by supplier.
    virtual int Tag() const { return Ordine(); }
    // The conditions joined with AND: the range on the code (maiuscolo: the
    // upper-cased code) or on the upper-cased description, then the filters
    // (filtri_maiuscoli: on the upper-cased fields, else on them as stored).
    QString Condizioni(const QString &alias, const QString &codice, Parametri_sql &p, bool maiuscolo = true,
                       bool filtri_maiuscoli = true) const;
    QString Testo(const char *nome) const;

    void Intestazioni();
    const Descrizione_report_distinta &Descrizione() const { return m_d; }
    // The designer, modal, with the company (PP_DITTA) and, when given, the
    // rows (PP_STAMPA) attached while it is open; then the reset.
    void Disegno_modale(report::Pipeline *righe);
    // The designer's data off the report (before a print: the print
    // attaches its own; it reads them again when asked for once more);
    // chiudi also closes its window.
    void Stacca_disegno(bool chiudi = false);

private:
    void Cambia_ordine();
    bool Cerca_codice(const QString &campo, bool lista);
    void Ricerca_articolo(QLineEdit *e);
    void Ricerca_fornitore(bool lista);

    Descrizione_report_distinta m_d;
    class QFormLayout *m_pannello = nullptr;
    QString m_entrata;
    QLabel *m_fornitore = nullptr;
    struct Disegno;
    std::unique_ptr<Disegno> m_disegno; // attached while the designer is open
    QPointer<QWidget> m_finestra_disegno;
    QMetaObject::Connection m_chiusura_disegno;
    std::vector<std::unique_ptr<Tabella>> m_tabelle; // Descrizione().tabelle, open while shown
};

// A report over the articles ordered by article or grouped by their usual
// supplier (CB_TIPOLISTA "Articolo", "Fornitore"; Tag 3 by supplier), with
// its built-in layout.
class Report_distinta_fornitore : public Report_distinta
{
public:
    Report_distinta_fornitore(QWidget *owner, const char *nome, const char *titolo, const char *modello,
                              const char *layout, QStringList tabelle);
    QComboBox *CB_TIPOLISTA = nullptr; // "Articolo", "Fornitore"

protected:
    int Tag() const override;
    bool Per_fornitore() const;
};

} // namespace vorn
