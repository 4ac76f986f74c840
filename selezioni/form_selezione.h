#pragma once
// The selection, list and batch frame of the collection, statement and
// bill forms and, through Lista_stampa, of the list-and-print forms: a tool
// bar (" Uscita", " F4 - Pulizia", the run and the
// result commands), a page control with the page "Selezioni" and the
// result pages, a status bar with two panels or one text. A member builds
// its fields with Riga, overrides Azzera_variabili where it departs and
// implements Esegui (F10) and, when it prints, Stampa.
//
// States: Selection (the run shown, the result commands hidden, the
// selection page in front) and Result (Mostra_risultato: the run hidden,
// the result commands and pages shown). Keys of every selection field:
// Enter the next field (from the last back to the first), F4 the reset,
// F10 the run; dates are completed and checked on leaving. A field left
// because of the reset is not checked.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include <initializer_list>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QFormLayout;
class QLabel;
class QHBoxLayout;
class QTabWidget;
class QProgressBar;
class QVBoxLayout;

namespace vorn {

class Avanzamento;
class Avanzamento_barra;
class Selezione_partner;
struct Aspetto_partner;
class Tabella;

class Form_selezione : public ui::FunctionForm
{
public:
    struct Impostazioni
    {
        QString nome;                                                 // "FM_SEFATINC"
        QString titolo;                                               // window caption
        QString esegui;                                               // caption of TB_CONF, " F10 - Conferma "
        bool pannelli = true;                                         // status bar with two panels (else one text)
        bool data_elaborazione = true;                                // the first row "Data elaborazione" (ME_DATAELAB)
        QString etichetta_data = QStringLiteral("Data elaborazione"); // that row's caption
        bool giro = true;                                             // Enter on the last field goes back to the first
        bool una_pagina = false;                     // the selection page hidden while the result is shown
        std::vector<int> larghezze_pannelli{320, 0}; // the panels' widths (the last takes the rest)
    };
    Form_selezione(QWidget *owner, const Impostazioni &impostazioni);
    ~Form_selezione() override;

    // Back to the empty selection.
    virtual void Azzera_variabili();
    // The run (F10, TB_CONF).
    virtual void Esegui() = 0;

    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    QTabWidget *DX_DOCUMENTO = nullptr;
    QWidget *dxTS_DATI = nullptr;
    ui::DateEdit *ME_DATAELAB = nullptr; // null without the processing date

    // The progress of the form's runs on its status bar (Esc asks).
    Avanzamento *Barra();
    // The progress bar the long runs move (none by default).
    void Barra_progresso(QProgressBar *barra);
    // The row of the selection page with the run's progress bar (ProgressBar).
    QProgressBar *Riga_progresso();
    // True while the result is shown.
    bool Risultato() const { return m_risultato; }

protected:
    // A row of the selection page: caption and controls side by side.
    void Riga(const QString &titolo, std::initializer_list<QWidget *> controlli);
    void Riga(const QString &titolo, const std::vector<QWidget *> &controlli);
    // Two fields on one row, each after its own caption ("Da data", "A data").
    void Riga_coppia(const QString &titolo_da, QWidget *da, const QString &titolo_a, QWidget *a);
    // The "Data elaborazione" row moved after the rows made so far, its
    // field after dopo in the Enter walk.
    void Data_elaborazione_dopo(QWidget *dopo);
    // w put on campo's row, just after it.
    void Accanto(QWidget *campo, QWidget *w);
    // A box of rows that stand one under another, in their order, however
    // the page puts its other rows in columns: a title, then each caption
    // beside its controls. The controls are made with the box (Blocco) as
    // their parent, before Righe_blocco lays them out.
    QWidget *Blocco();
    void Righe_blocco(QWidget *blocco, const QString &titolo,
                      const std::vector<std::pair<QString, std::vector<QWidget *>>> &righe);
    ui::AlignEdit *Numero(const char *nome, int cifre);
    ui::DateEdit *Data(const char *nome);
    ui::DescLabel *Descrizione(const char *nome);
    // A lookup button of the selection page: out of the focus chain, its
    // tooltip, azione on a click.
    ui::LookupButton *Pulsante_ricerca(const char *nome, const QString &suggerimento, std::function<void()> azione);
    // The two ends of a range on rows of their own, captioned
    // "<titolo> iniziale" and "<titolo> finale".
    void Righe_date(const QString &titolo, ui::DateEdit *&da, const char *nome_da, ui::DateEdit *&a,
                    const char *nome_a);
    void Righe_numeri(const QString &titolo, int cifre, ui::AlignEdit *&da, const char *nome_da, ui::AlignEdit *&a,
                      const char *nome_a);
    // The customers' (cliente) or suppliers' part of the selection page
    // (selezione_partner.h) on the page's rows, extra beside the ordering.
    std::unique_ptr<Selezione_partner> Pannello_partner(bool cliente, const QStringList &filtri, QWidget *extra);
    std::unique_ptr<Selezione_partner> Pannello_partner(bool cliente, const QStringList &filtri, QWidget *extra,
                                                        const Aspetto_partner &aspetto);
    // The dates row and the numbers row (ME_DATAINI, ME_DATAFIN,
    // AE_NUMEROINI, AE_NUMEROFIN).
    void Righe_intervalli(ui::DateEdit *&data_ini, ui::DateEdit *&data_fin, ui::AlignEdit *&numero_ini,
                          ui::AlignEdit *&numero_fin,
                          const QString &numero_iniziale = QStringLiteral("Numero iniziale"),
                          const QString &numero_finale = QStringLiteral("Numero finale"));
    // The job row (AE_COMMESSA, BTR_COMMESSA opening the jobs' list,
    // LB_D_COMMESSA).
    void Riga_commessa(ui::AlignEdit *&commessa, ui::LookupButton *&cerca, ui::DescLabel *&descrizione);
    // A tool button of the result state (hidden in the selection).
    ui::ToolButton *Comando(const char *nome, const QString &testo, const QString &suggerimento);
    // A tool button of the selection state (hidden with the result).
    ui::ToolButton *Comando_selezione(const char *nome, const QString &testo, const QString &suggerimento);
    // Both ends of a period given as valid dates, else "ATTENZIONE !
    // Specificare la data iniziale" (or "finale") with the focus there.
    bool Date_specificate(ui::DateEdit *iniziale, ui::DateEdit *finale);
    // A range compared only when both ends are given (an empty or zero
    // number is an open end): reversed, the message with the focus on its
    // start (false).
    // vuoto_minimo: an empty end is no open end but the lowest key (blanks,
    // zero), so a start with no end is refused.
    static bool Date_in_ordine(ui::DateEdit *da, ui::DateEdit *a,
                               const QString &messaggio = QStringLiteral("ATTENZIONE ! Selezione date errata."),
                               bool vuoto_minimo = false);
    static bool Numeri_in_ordine(QLineEdit *da, QLineEdit *a, bool vuoto_minimo = false);
    // A result page (hidden in the selection); its layout.
    QVBoxLayout *Pagina(const char *nome, const QString &titolo);
    // The customer pair with its lookup (AE_MMCC, AE_SSSS, BTR_CLIENTE,
    // LB_D_CLIENTE), looked up in clienti.
    void Campi_cliente(Tabella *clienti, const QString &titolo = QStringLiteral("Cliente"));
    // The pair looks up suppliers in fornitori (kind "F") while fornitori is
    // given, its row captioned didascalia, customers again with null (the
    // caption of Campi_cliente back); the pair is forgotten.
    void Lato_fornitori(Tabella *fornitori, const QString &didascalia = QStringLiteral("Fornitore"));
    // The pair of Campi_cliente as a supplier's ("Fornitore", BTR_FORNITORE,
    // LB_D_FORNITORE), on the supplier side.
    void Campi_cliente_fornitore(Tabella *fornitori);
    int Mmcc() const;
    int Ssss() const;
    // The typed customer pair is the one last looked up (both empty too).
    bool Cliente_convalidato() const { return Mmcc() == m_mmcc && Ssss() == m_ssss; }
    // The customer pair as the fields' exits left it (a ledger code alone
    // leaves the sub-account 0), whatever is typed since.
    int Cliente_mmcc() const { return m_mmcc; }
    int Cliente_ssss() const { return m_ssss; }

public:
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::DescLabel *LB_D_CLIENTE = nullptr;
    ui::LookupButton *BTR_CLIENTE = nullptr;

protected:
    void BTR_CLIENTEClick();
    // The accounts' list of BTR_CLIENTE on t (customers, or suppliers on
    // the suppliers' side), positioned on the typed pair: the record
    // chosen, 0 for none.
    virtual int Lista_clienti(Tabella &t);
    // The customers' and suppliers' lists in name order (else by code).
    void Liste_conti_per_nome(bool per_nome) { m_liste_per_nome = per_nome; }
    // On: leaving the customer's ledger code changes nothing (the
    // sub-account and its name stay).
    void Mastro_senza_controllo(bool si) { m_mastro_libero = si; }
    // After the customer pair was looked up, typed or chosen in the list:
    // found (the pair stored) or not (the pair cleared).
    virtual void Cliente_cercato(bool /*trovato*/) {}
    // The agent by its record number in agenti (AE_COD_AGE, LB_D_COD_AGE,
    // BTR_AGENTE): a number of no live record opens the list; with
    // solo_attivi an inactive agent is refused too (and left out of the list).
    void Campi_agente(Tabella *agenti, bool solo_attivi = false,
                      const QString &titolo = QStringLiteral("Agente Fattura"));
    // The agents' list by name ("Agente"), with the code after it or not,
    // in place of the code and name list.
    enum class Lista_agenti { Codice_nome, Nome, Nome_codice };
    Lista_agenti m_lista_agenti = Lista_agenti::Codice_nome;
    int Agente() const;

public:
    ui::AlignEdit *AE_COD_AGE = nullptr;
    ui::DescLabel *LB_D_COD_AGE = nullptr;
    ui::LookupButton *BTR_AGENTE = nullptr;

protected:
    void BTR_AGENTEClick();

    // The supplier pair besides the customer's (AE_MMCC_FOR, AE_SSSS_FOR,
    // BTR_FORNITORE, LB_D_FORNITORE), looked up in fornitori on every exit.
    void Campi_fornitore(Tabella *fornitori);
    void Cerca_fornitore(bool lista);
    // The staff member (AE_CODPER, BTR_PERSONA, LB_D_PERSONA).
    void Campo_persona();
    void Cerca_persona(bool lista);

public:
    ui::AlignEdit *AE_MMCC_FOR = nullptr, *AE_SSSS_FOR = nullptr, *AE_CODPER = nullptr;
    ui::DescLabel *LB_D_FORNITORE = nullptr, *LB_D_PERSONA = nullptr;
    ui::LookupButton *BTR_FORNITORE = nullptr, *BTR_PERSONA = nullptr;

protected:
    // Shows or hides a tool button of the bar.
    void Mostra_comando(ui::ToolButton *b, bool visibile);
    // The phase text of the status bar: its first panel, or its one text.
    void Testo_stato(const QString &testo);
    // After a print: " Ripristino griglia in corso ..." under the hourglass
    // while the result grid takes the focus again, then an empty bar.
    void Ripristino_griglia(QWidget *griglia);
    // The result state: the run hidden, the result commands and pages shown
    // (page made current).
    void Mostra_risultato(QWidget *pagina);
    // The first selection field (focus after the reset; Enter from the last
    // field goes back there): the one named by Primo_campo_da, else
    // ME_DATAELAB.
    virtual QWidget *Primo_campo() const;
    void Primo_campo_da(QWidget *campo) { m_primo_campo = campo; }
    // Where Enter from the last field goes when not the first field.
    void Giro_da(QWidget *campo) { m_giro_campo = campo; }
    // The Enter walk of the page, where it is not the page's Tab order.
    void Giro_invio(std::vector<QWidget *> campi) { m_giro_invio = std::move(campi); }
    // The Tab order (and so Enter's) through the fields given, in that
    // order, nulls skipped; the fields named on the page by their names.
    void Ordine_campi(const std::vector<QWidget *> &campi);
    void Ordine_campi(std::initializer_list<const char *> nomi);
    // The page's row holding campo moved right under the row holding dopo
    // (both by name on the page), so the rows read in the Tab order.
    void Sposta_riga(const char *campo, const char *dopo);
    // The tables the form opens at show (shared, through catalogo, with their
    // indexes), the form reset after them. A member with more to do at show
    // replaces formShow.
    void Archivi_mostra(std::vector<Tabella *> tabelle, Tabella &catalogo);
    bool formShow() override;
    QWidget *Ultimo_campo() const { return m_ultimo; }
    // The field whose Enter goes back to the first (else the last row's).
    void Ultimo_campo_da(QWidget *campo) { m_ultimo = campo; }
    // The last field in use is the first of campi that is enabled.
    void Ultimi_campi_da(std::vector<QWidget *> campi) { m_ultimi = std::move(campi); }
    // The account fields name a supplier (Lato_fornitori with a table).
    bool Lato_fornitore() const { return m_fornitori != nullptr; }
    // The caption label of the Campi_cliente row (null before it).
    QLabel *Didascalia_cliente() const { return m_didascalia_cliente; }

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    // A member's own exit rules, after the frame's (dates, customer).
    virtual void Uscita_campo(QWidget *, bool /*cambiato*/) {}
    // Fields checked only when left through Enter (the mouse, Tab and the
    // first exit after a reset check nothing), the codes even unchanged;
    // con_tab: Tab checks as Enter does.
    void Controlli_dopo_invio(bool con_tab = false)
    {
        m_solo_invio = true;
        m_invio_tab = con_tab;
    }

private:
    QWidget *m_primo_campo = nullptr;
    QWidget *m_giro_campo = nullptr;
    std::vector<QWidget *> m_giro_invio;
    std::vector<QWidget *> m_ultimi;
    std::vector<Tabella *> m_tabelle_mostra;
    Tabella *m_catalogo_mostra = nullptr;
    void Uscita_cliente(bool cambiato);
    void Uscita_agente();
    void Adatta_alla_griglia(QWidget *pagina);
    // The controls of a row side by side; the last that takes the focus
    // ends the page's Enter walk so far.
    QHBoxLayout *Fila(const std::vector<QWidget *> &controlli);

    QFormLayout *m_campi = nullptr;
    QVBoxLayout *m_selezione = nullptr;
    std::vector<ui::ToolButton *> m_comandi, m_comandi_selezione;
    QHash<QWidget *, QAction *> m_azioni;
    std::vector<QWidget *> m_pagine;
    QWidget *m_ultimo = nullptr;
    // The fields the frame built (Campi_cliente, Campi_agente,
    // Campi_fornitore, Campo_persona): only these take its exit checks, so a
    // member's own field put in AE_COD_AGE or AE_MMCC never reaches them.
    // Their tables are the form's when open, else opened for the lookup.
    struct Campi_propri
    {
        QWidget *mmcc = nullptr, *ssss = nullptr, *agente = nullptr, *mmcc_for = nullptr, *ssss_for = nullptr,
                *persona = nullptr;
    } m_propri;
    Tabella *m_clienti = nullptr;
    Tabella *m_fornitori = nullptr;
    Tabella *m_agenti = nullptr;
    Tabella *m_tab_fornitori = nullptr;
    int m_mmcc_for = 0, m_ssss_for = 0;
    bool m_agenti_attivi = false;
    bool m_liste_per_nome = false;
    QString m_testo_entrata;
    int m_mmcc = 0, m_ssss = 0;
    QString m_titolo_cliente;
    QPointer<QLabel> m_didascalia_cliente;
    bool m_risultato = false;
    std::unique_ptr<Avanzamento_barra> m_barra;
    QProgressBar *m_progresso = nullptr;
    bool m_giro = true;
    bool m_una_pagina = false;
    bool m_azzeramento = false; // the reset moves the focus: no exit checks
    bool m_solo_invio = false, m_invio = false, m_invio_tab = false, m_mastro_libero = false;
};

// A numeric code field and its description label looked up by cerca (the
// record found, the code and description given back): leaving it at 0
// empties the label, a code not found opens the list, the list's choice
// goes in and none empties both; the focus ends on the field.
using Ricerca_numero = std::function<int(int codice, QString &descrizione, int &trovato, bool lista)>;
void Cerca_codice_numerico(ui::AlignEdit *e, ui::DescLabel *l, bool lista, const Ricerca_numero &cerca);
// The supplier abbreviation (ZFORN) and its supplier looked up in artcasf:
// an empty field clears the label, one not found opens the list, the list's
// choice goes in and none empties both; the focus ends on the field.
void Cerca_sigla_campo(QLineEdit *e, ui::DescLabel *l, bool lista, Tabella *artcasf);
// The job (DESCCOM), as Cerca_codice_numerico does.
void Cerca_commessa_campo(ui::AlignEdit *e, ui::DescLabel *l, bool lista);

} // namespace vorn
