#pragma once
// DocumentForm: the frame every document form repeats (stock movements,
// transport documents, invoices, orders, receipts, supplier documents, job
// sheets, contracts, production). A member states only how it differs.
//
//  - Single instance and the open-forms counter: FunctionForm/openForm.
//  - First show: Crea_tabelle_lavoro, Apri_tabelle (all or nothing),
//    Leggi_opzioni, Azzera_variabili(true); any failure closes the form.
//  - Two pages, the header ("TS_DATI") and the lines ("TS_CORPO"); the
//    change of page is vetoed by Puo_lasciare_pagina / Puo_entrare_corpo.
//  - F-keys from the header fields: F3 delete (a document loaded, no side
//    page), F4 clear, F5/F6 previous/next (loaded), F8 totals, F9 lines
//    page, F10 save; F4 and F10 are consumed.
//  - Line menu: each item sends the keystroke the line grid handles.
//  - Ok_Uscita asks before a document with unsaved changes is dropped (a
//    new one with lines, a stored one edited since it was loaded), or, with
//    the warehouse setting, before any document with lines is; closing the
//    form and F4 go through it. With Uscita_semplice only closing asks, the
//    plain question, whenever the setting names the form.
//  - After a save the status bar says what was saved (Registrato).
//  - The building blocks of a member: header rows and inner pages, the
//    deposits, the options file, the opening of the document's tables, the
//    clearing and the state of a new document. The controls they return
//    are declared here for the members' headers.

#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QDate;
class QFormLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class QLayout;
class QWidget;

namespace vorn::ui {
class AlignEdit;
class ComboBox;
class DateEdit;
class PageControl;
class StatusBar;
class ToolButton;
class WorkGrid;
struct GridColumn;
} // namespace vorn::ui

namespace vorn {

class IniFile;
class Tabella;

// The plain exit question ("ATTENZIONE ! Si è sicuri di uscire ?", caption
// " Uscita ", No preset) of the forms whose setting asks it; true for Yes.
bool Conferma_uscita();

class DocumentForm : public ui::FunctionForm
{
public:
    DocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~DocumentForm() override;

    // State flags of the frame.
    bool Caricato = false;        // a stored document is on screen
    bool Corpo_lasciabile = true; // the lines page may be left
    bool Salta_uscita = true;     // the next field exit runs no check
    bool Uscita_gestita = true;   // a field exit has run its checks
    bool Pagina_laterale = false; // a side page is in use (F-keys blocked)
    // Off: the form drops its document without asking.
    bool Domanda_uscita_attiva = true;
    // The warehouse setting's question (ATTESCMOV): asked whenever the form
    // holds lines, changed or not.
    bool Domanda_sempre = false;
    // Without that setting a changed document still asks (off: dropped at once).
    bool Domanda_se_modificato = true;
    // Closing asks the plain exit question (Conferma_uscita) exactly when the
    // setting names the form, whatever the document holds; F4 clears at once.
    bool Uscita_semplice = false;
    // The line grid takes the keyboard way of the document forms (new lines
    // on the code, Enter code -> quantity -> price -> next line, Insert
    // appends); set by the form before it is shown.
    bool Righe_da_tastiera = false;

    ui::PageControl *PC_DOCUMENTO = nullptr;
    // The header's inner pages, where the form has them (Pagina_interna).
    ui::PageControl *dxTE_DOCUMENTO = nullptr;
    // " altri dati ", where the form has it (Pagina_altri_dati): the order
    // the document refers to and the causal's notes.
    ui::ComboBox *CB_TIPODOC_ID = nullptr;
    QLineEdit *ED_ORD_ID = nullptr, *ED_ORD_CUP = nullptr, *ED_ORD_CIG = nullptr, *ED_ORD_COM = nullptr,
              *ED_NOTECAU1 = nullptr, *ED_NOTECAU2 = nullptr, *ED_NOTECAU3 = nullptr;
    ui::DateEdit *ME_ORD_DATA = nullptr;
    QWidget *TS_DATI = nullptr, *TS_CORPO = nullptr;
    QWidget *TB_TASTI = nullptr;
    ui::ToolButton *TB_CONF = nullptr, *TB_ELIMINA = nullptr, *TB_PULIZIA = nullptr, *TB_TOTALE = nullptr,
                   *TB_PREV = nullptr, *TB_NEXT = nullptr, *TB_EXIT = nullptr;
    // Where the form has them: save and send (Pulsante_email), reprint.
    ui::ToolButton *TB_EMAIL = nullptr, *TB_RISTAMPA = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    QMenu *MENU_RIGHE = nullptr;

    bool Ok_Uscita();
    // F4 and " Nuovo": the question before a new document (the exit's, where
    // a member's own reset asks none).
    virtual bool Ok_Pulizia() { return Uscita_semplice || Ok_Uscita(); }
    // Lines typed or loaded on the form (what the exit question guards).
    bool Righe_in_corso() { return Righe_presenti(); }
    // Unsaved changes: a new document with lines, or a stored one the user
    // has typed into since it was loaded.
    virtual bool Documento_modificato();
    // Lines page on (F9) or back to the header.
    bool Vai_al_corpo(bool corpo);
    bool Nel_corpo() const;
    // Focus on a control by name: the line grid's name opens the lines page;
    // any other control brings its header page forward (in pagine, if given).
    void Focus_controllo(const QString &nome, ui::PageControl *pagine = nullptr);

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void exitEdit(QWidget *w) override;

    // A column of a line grid named after the grid and its field (numeric
    // ones right-aligned).
    static ui::GridColumn Colonna_griglia(const QString &griglia, const char *campo, const char *titolo, int larghezza,
                                          char tipo);

protected:
    bool formShow() override;
    bool canClose() override;

    // What the member supplies.
    virtual bool Crea_tabelle_lavoro() { return true; }
    virtual bool Apri_tabelle() = 0;
    virtual void Leggi_opzioni() {}
    // Tables the options ask for; false closes the form.
    virtual bool Apri_tabelle_opzioni() { return true; }
    virtual void Azzera_variabili(bool completo) = 0;
    virtual bool Righe_presenti() = 0; // deleted lines count
    // The question before a document with lines is dropped; titled as the
    // form.
    virtual QString Testo_uscita() const;
    virtual QString Titolo_uscita() const;
    virtual void Salva() {}
    virtual void Elimina() {}
    virtual void Scorri(int) {}
    virtual void Totale() {}
    virtual bool Puo_entrare_corpo() { return true; }
    // The control a page shown gives the focus to (the lines: the grid).
    virtual QWidget *Primo_campo(QWidget *) const { return nullptr; }
    virtual ui::WorkGrid *Griglia() const = 0;
    // Header field exits (Enter or Tab only, one per key).
    virtual void Uscita_campo(QWidget *) {}
    // Keys of the line grid the member handles before the frame's own
    // (F9, F10); true consumes the key.
    virtual bool Tasto_righe(QKeyEvent *) { return false; }
    // F10 pressed in the line grid saves (the movement form: retail only).
    virtual bool Salva_dalle_righe() const { return true; }
    // The lines page hides the toolbar's commands (the workshop forms): F10
    // there saves through the key.
    bool Righe_senza_barra = false;
    // The keys a member's line grid ends with (Tasto_righe): F4 clears the
    // form, F9 goes back to the header unless a cell is being edited, F10
    // is swallowed. True when e was one of them.
    bool Tasti_fine_righe(QKeyEvent *e);

    // A member that keeps its own loaded state marks it here: a stored
    // document loaded (true) or a new one (false); typed changes are
    // counted again from this point.
    void Segna_caricato(bool caricato);
    // Keys that edit a stored document typed since it was loaded.
    bool Modifiche_digitate() const { return Caricato && m_modifiche; }

    // The layouts of the two pages and of the tool bar.
    QVBoxLayout *Pagina_dati() const { return m_dati; }
    QVBoxLayout *Pagina_corpo() const { return m_corpo; }
    ui::ToolButton *Aggiungi_pulsante(const QString &testo, const QString &nome);
    // The tool bar's buttons (by name) in the form's own order, set when it
    // is shown; those left out follow.
    void Ordina_pulsanti(const QStringList &nomi);
    // The " altri dati " page (Pagina_altri_dati) read into, and shown from,
    // a header with the fields of its order and causal notes.
    struct Altri_dati
    {
        int &tipodoc_id;
        QString &ord_id;
        QDate &ord_data;
        QString &ord_cup, &ord_cig, &ord_com;
        QString *notecau; // three
    };
    template <class Testata> static Altri_dati Altri_dati_di(Testata &t)
    {
        return {t.tipodoc_id, t.ord_id, t.ord_data, t.ord_cup, t.ord_cig, t.ord_com, t.notecau};
    }
    // A code typed in a line's code cell, trimmed and upper case; false
    // after the message when blank.
    static bool Codice_riga_digitato(QString &valore);
    // The archive of a line kind's codes (M vehicles, V sundries, else
    // articles) and a code looked up in it (read afresh with rileggi);
    // false after the message when missing.
    static QString Archivio_tipo_riga(const QString &tipo);
    static bool Codice_in_archivio(Tabella &t, const QString &valore, bool rileggi);
    // The dates of a save as typed: given, and complete (a text the
    // completion would change is wrong). The first wrong one's name after
    // its message; "" when all are right.
    struct Data_digitata
    {
        ui::DateEdit *data;
        const char *vuota, *errata;
    };
    static QString Date_digitate(std::initializer_list<Data_digitata> date);
    // A save refused on campo: the lines page for the grid griglia, else
    // the header with campo (or ripiego) focused.
    void Fuoco_rifiuto(const QString &campo, const QString &griglia, QWidget *ripiego);
    // A document date within the working period; else the message, the
    // field focused again and false.
    static bool Data_nel_periodo(ui::DateEdit *data);
    // A date typed in part completed to "dd.mm.yyyy"; one that is no date
    // emptied after the message (false).
    static bool Completa_data_digitata(ui::DateEdit *data);
    // The value shown, empty for 0.
    static void Valore_o_vuoto(ui::AlignEdit *campo, double valore);
    // d within the working year (either bound missing: open).
    static bool Nel_periodo(const QDate &d);
    void Leggi_altri_dati(const Altri_dati &a) const;
    void Mostra_altri_dati(const Altri_dati &a);
    template <class Testata> void Mostra_altri_dati(const Testata &t)
    {
        // Only read through the references.
        Mostra_altri_dati(Altri_dati_di(const_cast<Testata &>(t)));
    }
    // The words of the bar and the pages of a form without totals (TB_TOTALE
    // hidden) that asks at closing by its own rule: a null text leaves the
    // frame's word as it is; TB_PREV and TB_NEXT stay only with a text of
    // their own; una_pagina hides the lines page and the tabs.
    struct Testi_form
    {
        QString uscita{}, uscita_nota{}, pulizia{}, pulizia_nota{}, salva{}, salva_nota{}, elimina{}, elimina_nota{},
            precedente{}, successivo{}, pagina_dati{}, pagina_corpo{};
        bool una_pagina = false;
    };
    void Usa_testi_form(const Testi_form &t);
    // The form's last step of closing: the single instance pointer cleared.
    template <class Form> void Chiudi_istanza(Form *&istanza)
    {
        finishClose();
        if (istanza == this)
            istanza = nullptr;
    }
    // Adds a line-menu item sending key (with modifiers) to the grid.
    void Voce_menu(const QString &nome, const QString &testo, int tasto, Qt::KeyboardModifiers mod = {});
    // A line-menu item as Voce_menu takes it; no name: a separator.
    struct Voce_righe
    {
        const char *nome = nullptr, *testo = nullptr;
        int tasto = 0;
        Qt::KeyboardModifiers mod = {};
    };
    void Voci_menu(std::initializer_list<Voce_righe> voci);
    // The menu begun again: Ctrl+Ins, the row deletions, a separator, F9.
    void Voci_inizio_righe();
    // Ctrl+L and Ctrl+K: the price lists and the catalogue's articles.
    void Voci_listini_catalogo();
    // Ctrl+S and Ctrl+T (the selection), then Voci_lavagna.
    void Voci_selezione_lavagna(bool con_file);
    // Ctrl+E, Ctrl+I (the board), Ctrl+W, Ctrl+Q (the clipboard); con_file:
    // Ctrl+F and Ctrl+X (an external file, Excel) too.
    void Voci_lavagna(bool con_file);
    // Ctrl+P and Ctrl+R: the histories of average prices and costs.
    void Voci_storici();
    // The article commands (Ctrl+B, Ctrl+N, Ctrl+Y, Ctrl+A), the selection,
    // board and clipboard, the histories with Ctrl+O between them, the
    // external file and Excel, in the order the document menus list them.
    void Voci_articolo_righe();
    // " ESC - Annulla", the menu's last item.
    void Voce_annulla();
    // The line menu begun again with the row deletions (after Ctrl+Ins with
    // inserimento); ritorno ends it with F9 back to the header.
    void Voci_elimina_riga(bool inserimento, bool ritorno);
    void Voce_ritorno();

    // Header rows: a caption and its control on pagina, in the layout f.
    ui::AlignEdit *Riga_numero(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo, int decimali = 0);
    ui::DateEdit *Riga_data(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo);
    // maiuscolo: typed text becomes upper case as it is typed.
    QLineEdit *Riga_testo(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo, int lunghezza,
                          bool maiuscolo = false);
    QLabel *Riga_etichetta(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo = "");
    ui::ComboBox *Riga_scelta(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo,
                              const QStringList &voci);
    // A titled frame on pagina, a row of the form f or the next item of a
    // row of frames, with the layout of its own rows.
    std::pair<QGroupBox *, QFormLayout *> Cornice_campi(QLayout *f, QWidget *pagina, const char *nome,
                                                        const char *titolo);
    // A page of dxTE_DOCUMENTO (made on the first call) with its layout.
    std::pair<QWidget *, QFormLayout *> Pagina_interna(const char *nome, const char *titolo);
    // Enter on da (the widget w): its exit checks run, then the focus goes
    // to a, on the inner page pagina when given. False when w is not da.
    bool Salta_campo(QWidget *w, QWidget *da, QWidget *a, const char *pagina);
    // The inner page " altri dati " with its fields; the member may add more.
    std::pair<QWidget *, QFormLayout *> Pagina_altri_dati();
    // Whether ATTESCMOV of TAB_MAG (its current record) asks before a
    // document with lines is dropped: X for every form, lettera for this one.
    static bool Domanda_uscita(Tabella &mag, char16_t lettera);
    // A header's customer looked up as typed: by account (order 1; esatto:
    // the record found must carry that account) or by name (order 2, the
    // first at or after it). 0 for none.
    static uint32_t Cliente_per_conto(Tabella &clienti, int mmcc, int ssss, bool esatto);
    static uint32_t Cliente_per_nome(Tabella &clienti, const QString &nome);
    // The customer list of a header's lookup button over its fields
    // (account, sub-account, name): by name when the name typed is not the
    // current one (both empty: when the account is the current one), else by
    // account. The record chosen; 0 when left, the field searched focused.
    struct Cliente_testata
    {
        QString nome{};
        int mmcc = 0, ssss = 0;
    };
    struct Campi_cliente
    {
        ui::AlignEdit *mmcc, *ssss;
        QLineEdit *nome;
    };
    static int Lista_clienti_testata(Tabella &clienti, const Campi_cliente &campi, const Cliente_testata &attuale);
    // The name field left: nothing when it names the current customer
    // (caricato); else the first customer at or after it (mostra) or the
    // list (lista).
    static void Uscita_nome_cliente(Tabella &clienti, QLineEdit *nome, const QString &attuale, bool caricato,
                                    const std::function<void(uint32_t)> &mostra, const std::function<void()> &lista);
    // CONTROLLI/nome, the form's options; a file still under its older name
    // is renamed first. "" when there is none; ripiego: the older file when
    // it could not be renamed.
    static QString File_opzioni(const char *nome, const char *vecchio, bool ripiego);
    // "Aspetto esteriore" of the options ([ATTIVA] NUMASP, ASP1..n), else
    // the standard list; an empty item first.
    static void Aspetti_esteriori(QComboBox *aspetto, const IniFile &ini);
    // [ATTIVA] CODCAUMSCA kept only when it is a live CAUSAMAG record that
    // moves stock (TIPO "S", "V" or "SV", GIACENZA set); else 0.
    static int Causale_scarico_valida(Tabella &causali, int record);
    // F2 sends the focus to the fidelity card (when it can take it); true
    // when the key was F2.
    static bool Tasto_carta(QKeyEvent *e, QWidget *carta);
    // The lines page wants the causal typed in campo applied (codice);
    // otherwise it says so and sends the user there.
    bool Causale_applicata(int codice, ui::AlignEdit *campo);
    // The packages and weight of the lines not deleted, when any, into the
    // header's fields.
    static void Colli_peso_in_testata(Tabella &righe, ui::AlignEdit *colli, ui::AlignEdit *peso);
    // The deposits 1..32 as TAB_DEP names them ("n name"), after an empty item.
    static void Elenco_depositi(Tabella &dep, std::initializer_list<ui::ComboBox *> scelte);

    // Opens the document's tables; closing the form detaches the grid and
    // closes them.
    template <class Documento> bool Apri_documento(ui::WorkGrid *griglia, Documento &documento)
    {
        if (!documento.Apri())
            return false;
        Alla_chiusura(griglia, [&documento] { documento.Chiudi(); });
        return true;
    }
    void Alla_chiusura(ui::WorkGrid *griglia, std::function<void()> chiudi);

    // A complete clearing: the edits (AlignEdit, ED_, dates), the combos when
    // asked, the LB_D_ and PN_D_ labels when asked; data today, the header
    // and its first inner page in front.
    void Pulisci_campi(ui::DateEdit *data, bool scelte, bool etichette);
    // The status bar: stato, and how to reach the lines (or, right after a
    // save, what was saved); without the hint the second panel stays empty.
    void Stato_documento(const QString &stato, bool suggerimento = true);
    // A save went through: "<documento> n° <numero> del <data> registrato"
    // (registrata) in the status bar's second panel, kept there by the
    // clearing that follows until the form shows the next hint.
    void Registrato(const QString &documento, int numero, const QDate &data, bool femminile = false);
    // The frame's flags as for a new document.
    void Azzera_stato();
    // A new document: the frame's flags reset, Elimina and browsing hidden,
    // saving and the tool bar enabled, the grid on its buffer, the status.
    void Stato_nuovo(ui::WorkGrid *griglia, Tabella &buffer, const QString &stato, bool suggerimento = true);
    // A lookup button right beside campo (never a tab stop); a click
    // runs azione while the tool bar is enabled.
    QWidget *Pulsante_ricerca(QWidget *campo, const char *nome, const char *suggerimento, std::function<void()> azione);
    // The customer buttons of a header: BTR_INFOCLI beside campo (info),
    // BTR_NEWCLI and BTR_MODCLI on one row of f (nuovo_modifica with true
    // for a new customer); neither takes the focus.
    struct Pulsanti_cliente
    {
        QWidget *info = nullptr;
        ui::ToolButton *nuovo = nullptr, *modifica = nullptr;
    };
    Pulsanti_cliente Crea_pulsanti_cliente_testata(QWidget *campo, QFormLayout *f, std::function<void()> info,
                                                   std::function<void(bool nuovo)> nuovo_modifica);
    // Focus on a header control or the line grid (Focus_controllo over the
    // inner pages).
    void Focus(const QString &nome);
    // " F11 - Salva+Email" on the tool bar; F11 from the header runs
    // Salva_email when saving is enabled and shown.
    // With clic, a click on it runs Salva_email too while the bar is enabled.
    void Pulsante_email(std::function<void()> salva_email, bool clic = false);
    // A quote's head and tail notes (three lines each, kept for later
    // quotes): the look-up and save buttons beside their first lines; a
    // look-up puts the notes chosen onto the lines, a save keeps the lines.
    struct Pulsanti_note
    {
        QWidget *testa, *salva_testa, *coda, *salva_coda;
    };
    using Righe_note_form = std::array<QLineEdit *, 3>;
    Pulsanti_note Crea_pulsanti_note(Righe_note_form testa, Righe_note_form coda);
    static void Scegli_note(bool testa, const Righe_note_form &righe);
    static void Salva_note(bool testa, const Righe_note_form &righe);
    // The area of the XML and PDF files exists; else the word that no PDF
    // and no mail will be made, and false.
    static bool Area_pdf_pronta();
    // The same area checked for a document that also makes its e-invoice
    // XML: the word names it too; false when missing.
    static bool Area_xml_pdf_pronta();
    // Runs a save the frame starts and shows what it saved.
    void Esegui_salva(const std::function<void()> &salva);

private:
    // A key typed: a stored document's first edit is noted.
    void Osserva_tasto(QKeyEvent *e);
    // F10 in the lines: the save from the header, where the member allows it.
    void Salva_dalle_righe_f10();

    bool m_modifiche = false, m_visto_caricato = false, m_in_salva = false;
    QString m_registrato; // waiting for the clearing after the save
    std::function<void()> m_salva_email;
    QVBoxLayout *m_dati = nullptr, *m_corpo = nullptr;
    QLayout *m_tasti = nullptr; // one row, an overflow menu for what does not fit
    QStringList m_ordine_pulsanti;
};

// The administrator's password before an operation only it may do (a
// document's state changed by hand); false when not given.
bool Password_operazione();
// The question of a state change by hand: 1 to 3 for the first three of
// pulsanti, the fourth (or Esc) gives up.
int Scelta_cambio_stato(const QStringList &pulsanti);
// A stored document's accounting record (TOTFAT at record) marked posted or
// back to be posted, after the administrator's password and the question;
// true when STATUS was written (the caller loads the document again).
bool Cambia_stato_contabile(Tabella &totfat, uint32_t record);
// The customers' (or suppliers') list on the typed name (per_nome) or on the
// account: the account chosen goes into mmcc/ssss and true; no choice puts
// the focus back on the name or the sub-account and false.
bool Scelta_parte_da_lista(Tabella &t, bool cliente, QLineEdit *nome, ui::AlignEdit *mmcc, ui::AlignEdit *ssss,
                           bool per_nome);

} // namespace vorn
