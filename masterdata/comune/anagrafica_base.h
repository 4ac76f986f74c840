#pragma once
// Base of every master-data window: one life cycle, one key map, one
// locking rule and one set of messages for the code tables.
//
// Invariants (checked in debug builds where they can be):
//  1. A window holds at most one record lock on its table: the shown
//     record's, taken with a single Rlock when it is loaded and released by
//     Azzera_variabili, by F5/F6 before moving, or by closing the table.
//  2. Record_caricato is false exactly in new entry; Abilita_salvataggio and
//     Abilita_eliminazione are true only in new entry (saving) or when the
//     shown record's lock was granted.
//  3. Record-number codes are the record's physical number and are never
//     reused: deletion leaves a tombstone (every field but the first
//     blanked, the name "."), new records are always appended.
//  4. Typed codes are unique among the records without the delete mark: the
//     duplicate check and the append run under the code guard lock, so two
//     workstations cannot add the same code.
//  5. Values reach the table only through the bound fields (Campo_anagrafica) and
//     the members' Scrivi_altri_campi, always on the shown record.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QComboBox;

namespace vorn {

class Registrazione;
class Tabella;
struct Coppia_prezzi;

// Options of a window, as letters ("EFKMRS"):
//  M exit handlers act only on changed controls; N F5/F6 start from the
//  shown record; R the window goes back to Record_corrente before writing;
//  B a refused lock disables the save button instead of hiding it; D the
//  delete button is hidden in new entry; E the reset puts the engine
//  settings back; F F6 always moves on; K clearing by Pulisci_form; P list
//  print; S two-panel status bar; T Tab acts as Enter; U the code lookup
//  goes through a shared lookup routine.
struct Opzioni_scheda
{
    bool M = false, N = false, R = false, B = false, D = false, E = false, F = false, K = false, P = false, S = false,
         T = false, U = false;
    static Opzioni_scheda Da_lettere(const QString &lettere);
};

enum class Tipo_codice { Numero_record, Digitato };

// A field of the edited table bound to its control.
struct Campo_anagrafica
{
    enum Tipo { Testo, Numero, Intero, Data, Elenco, Password };
    Campo_anagrafica(QString campo_, QWidget *controllo_, Tipo tipo_)
        : campo(std::move(campo_)), controllo(controllo_), tipo(tipo_)
    {
    }
    QString campo;
    QWidget *controllo = nullptr;
    Tipo tipo = Testo;
    // Lists: the (i+1)-th character of the coding string is stored for item
    // i; empty = the item index is stored as a number.
    QString codifica;
    bool codifica_esatta = false; // the stored letter matched as it stands, not upper-cased
    bool taglia = false;          // stored trimmed
    bool scrivi = true;           // false: shown only (totals written elsewhere)
    bool solo_nuovo = false;      // written only when the record is created
};

// One column of the code list.
struct Colonna_elenco
{
    QString campo; // "RECORD" = the record number
    QString titolo;
    int larghezza = 100;
    int ordine = 0;
    QString chiave;
};

// What a member tells the skeleton: its table, its code, its texts.
struct Descrizione_scheda
{
    QString nome_form; // "FM_GESVET"
    QString titolo;    // caption
    QString tabella;   // edited table
    QStringList altre_tabelle;
    Tipo_codice tipo = Tipo_codice::Digitato;
    QString opzioni;
    // Code: the field and its width (typed codes); a numeric typed code is
    // right-aligned in its key.
    QString campo_codice = QStringLiteral("CODICE");
    int larghezza_codice = 10;
    bool codice_numerico = false;
    // Record-number coded: the name field ("." in a tombstone) and whether
    // CODICE is rewritten with the record number.
    QString campo_nome = QStringLiteral("NOMINATIVO");
    bool codice_in_record = true;
    // The tombstone's CODICE written again with the record number (drivers:
    // left blank).
    bool codice_in_eliminazione = true;
    // Deletion blanks every field instead of leaving the "." tombstone
    // (payment terms, causals).
    bool svuota_in_eliminazione = false;
    // Record-number table whose records have no code of their own (cheques):
    // deletion sets the delete mark.
    bool elimina_con_segno = false;
    // The use check runs before the delete question (frames): only a free
    // record is asked about.
    bool verifica_prima_della_domanda = false;
    // Option M keeps the changed mark on leaving: a control changed once is
    // handled on every later exit until the form fills it again (agents).
    bool segno_persistente = false;
    QString campo_descrizione = QStringLiteral("DESC"); // panel 1 of two-panel bars
    // Texts.
    QString bloccato;  // " Vettore bloccato da altro utente"
    QString vuoto;     // "Attenzione ! Archivio Vettori vuoto." ("" = no message)
    QString duplicato; // typed code already present
    QString elimina;   // delete question
    QString titolo_elimina;
    QString senza_codice = QStringLiteral("ATTENZIONE ! Inserire il codice");
    QString salvataggio;          // status while a save writes (" Salvataggio dati in corso ...")
    QString caricamento;          // status while a record loads (" Caricamento dati in corso ...")
    QString caricamento_pannello; // panel 1 meanwhile (two panels only)
    // The first field (name or description) is required with this message.
    QString senza_nome;
    bool spazi_iniziali = true;  // refuse a code beginning with a blank
    bool fuoco_duplicato = true; // a duplicate code takes the focus
    // Code list (lookup button, F6 in new entry); its button's name.
    QString nome_ricerca = QStringLiteral("BTR_CODICE");
    // F5/F6 and their buttons open the code list in new entry (agents).
    bool lista_in_inserimento = false;
    QString titolo_lista;
    std::vector<Colonna_elenco> lista;
    // List print (option P).
    QString titolo_stampa, sottotitolo_stampa;
    std::vector<Colonna_elenco> stampa;
    double margine_alto = 6.35, margine_basso = 11.35, margine_sinistro = 3, margine_destro = 3;
    bool stampa_solo_nuovo = false;
    bool azzera_dopo_stampa = false; // the print ends in a new entry (job descriptions)
    // Toolbar order " Uscita", " F4 - Nuovo", " F10 - Salva", " F5", " F6" (VAT codes, general table).
    bool salva_prima_di_f5 = false;
    bool margini_programma = false; // the report margins of the program's settings
    // A master account chosen in the chart-of-accounts list ("" = the usual message).
    QString solo_sottoconti;
    // Two-panel bars: a loaded record fills panel 1 (code/description).
    bool pannello_record = true;
};

class TFM_ANAGRAFICA : public ui::FunctionForm
{
public:
    TFM_ANAGRAFICA(QWidget *owner, Descrizione_scheda descrizione);
    ~TFM_ANAGRAFICA() override;

    // Form state.
    bool Record_caricato = false;
    bool Abilita_eliminazione = false;
    bool Abilita_salvataggio = true;
    uint32_t Record_corrente = 0;

    const Descrizione_scheda &Descrizione() const { return m_d; }
    // Texts that depend on the shown record (the delete question).
    Descrizione_scheda &Descrizione_variabile() { return m_d; }
    const Opzioni_scheda &Opzioni() const { return m_opz; }
    Tabella &Archivio() { return *m_tabella; }
    // Side tables by name (opened with the edited one), null when missing.
    Tabella *Tabella_laterale(const QString &nome) const;

    // The skeleton's routines.
    void Azzera_variabili();
    void Pul_var();
    // Shows the record the table stands on and takes its lock.
    void Carica_variabili();
    virtual void TB_PREVClick();
    virtual void TB_NEXTClick();
    // False when nothing was written (refused or not allowed).
    bool TB_CONFClick();
    bool TB_DELClick();
    void TB_PULIZIAClick() { Azzera_variabili(); }
    void TB_STAMPAClick();
    void BTR_CODICEClick();
    // F9: saves, then puts back the named controls (edits, lists, labels)
    // for the next record.
    bool Salva_e_mantieni(const QStringList &controlli);

    QLineEdit *Codice() const { return m_codice; }
    QWidget *Primo_campo() const { return m_primo; }
    ui::StatusBar *SB_INFO = nullptr;
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_PREV = nullptr, *TB_NEXT = nullptr,
                   *TB_CONF = nullptr, *TB_DEL = nullptr, *TB_STAMPA = nullptr;
    ui::LookupButton *BTR_CODICE = nullptr;
    // A button of the toolbar shown or hidden through its action, so that a
    // later layout pass of the toolbar never shows it again; other buttons
    // are set directly.
    void Mostra_pulsante(QWidget *pulsante, bool visibile);
    bool Pulsante_visibile(const QWidget *pulsante) const;

    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool formShow() override;

    // Layout helpers: the members build their controls with these, row by
    // row, on the current page (Pagina) or the main area.
    QWidget *Pagina(const QString &titolo, const QString &nome = {});
    // A titled group of the main area, in its column (0, 1 ...) under the
    // column's earlier groups; the next rows go into it.
    QGroupBox *Riquadro(const QString &titolo, const QString &nome, int colonna = 0);
    void Riga(const QString &etichetta, std::initializer_list<QWidget *> controlli);
    // A titled group as one row: headings over its columns (the first over
    // the captions), then one line per entry, its caption before its
    // controls; blocchi > 1 puts the lines in that many blocks side by side,
    // each headed alike and filled down. Tab runs across the lines as they
    // are read.
    struct Riga_gruppo
    {
        QString etichetta;
        std::vector<QWidget *> controlli;
    };
    QGroupBox *Gruppo(const QString &titolo, const QStringList &intestazioni, const std::vector<Riga_gruppo> &righe,
                      int blocchi = 1);
    // Bound controls (named ED_/AE_/ME_/CB_ + field).
    QLineEdit *Testo(const QString &campo, int larghezza, bool maiuscolo = false, bool minuscolo = false);
    ui::AlignEdit *Numero(const QString &campo, int decimali, int larghezza, bool negativo = false);
    ui::AlignEdit *Intero(const QString &campo, int larghezza);
    ui::DateEdit *Data(const QString &campo);
    ui::ComboBox *Elenco(const QString &campo, const QStringList &voci, const QString &codifica = {});
    QLineEdit *Password(const QString &campo, int larghezza);
    ui::DescLabel *Etichetta(const QString &nome);
    // A numeric code control (digits only, no sign), not bound to a field.
    ui::AlignEdit *Codice_numerico(const QString &nome, int cifre);
    ui::LookupButton *Pulsante_ricerca(const QString &nome, const QString &suggerimento, std::function<void()> azione);
    // The code control and the first field (name or description); called by
    // every member once its controls exist.
    void Imposta_codice(QLineEdit *codice, QWidget *primo);
    Campo_anagrafica *Campo(const QString &nome);
    // Controls whose exit is handled even when unchanged (option M).
    void Sempre_controllato(QWidget *w) { m_sempre.push_back(w); }
    // A sub-account left empty while its master code is not counts as changed
    // (option M).
    void Sottoconto_controllato(QLineEdit *ssss, QLineEdit *mmcc) { m_sottoconti.emplace_back(ssss, mmcc); }
    std::vector<Campo_anagrafica> &Campi() { return m_campi; }

    // Members' hooks.
    // Required fields and further checks, in order; false stops the save
    // (the member has shown its message and moved the focus). The skeleton
    // checks the typed code and the first field.
    virtual bool Controlli_salvataggio(bool nuovo);
    // Fields not bound to a control, on the record being written.
    virtual void Scrivi_altri_campi(bool /*nuovo*/) {}
    // Appends a new record with its code (the table left on it), instead of
    // the skeleton's guarded append of a typed code: 1 appended, 0 refused
    // (message shown), -1 not handled here.
    virtual int Aggiungi_record() { return -1; }
    // Before the record is written (table locks of side tables); false stops.
    virtual bool Prima_della_scrittura(bool /*nuovo*/) { return true; }
    // After the record is committed (sub-tables); false reports a failure.
    virtual bool Dopo_la_scrittura(bool /*nuovo_record*/) { return true; }
    // Always after a write attempt (side-table locks released).
    virtual void Fine_scrittura() {}
    // Set by a member when the save was refused for a cause it has shown
    // and that a second attempt cannot cure (no "Riprovare" after it).
    bool Rifiuto_mostrato = false;
    // A member whose save writes rows of side tables too: the skeleton
    // opens a posting bracket before Prima_della_scrittura and ends it after
    // Dopo_la_scrittura, so the record and its rows are written all or
    // nothing (the member journals its rows through Registrazione_scheda).
    virtual bool Salvataggio_con_righe() const { return false; }
    // The same for a deletion (the record and its side rows).
    virtual bool Eliminazione_con_righe() const { return Salvataggio_con_righe(); }
    // The open bracket of the save or the deletion, or null.
    Registrazione *Registrazione_scheda() const { return m_reg_scheda.get(); }
    // After a complete save: new entry (members that keep data override).
    virtual void Dopo_salvataggio() { Azzera_variabili(); }
    // Descriptions of side codes and sub-grids, after the fields were shown.
    virtual void Dopo_caricamento() {}
    virtual void Dopo_azzeramento() {}
    // Use check before a delete; false refuses (message shown).
    virtual bool Eliminazione_ammessa() { return true; }
    // After the delete mark or tombstone (sub-tables); false reports a failure.
    virtual bool Dopo_eliminazione() { return true; }
    // Exit of a member's own control (side codes).
    virtual void Uscita_campo(QWidget * /*w*/) {}
    // Exit of a VAT number or fiscal code edit holding a text.
    virtual void Uscita_codice_fiscale(QLineEdit *w);
    // Keys of the member before the skeleton's key map; true consumes.
    virtual bool Tasto(QWidget * /*w*/, QKeyEvent * /*e*/) { return false; }
    // Status text of a state (" Modifica" ...); members add their key hints.
    virtual QString Testo_stato(const QString &stato) const { return stato; }
    // The control a new entry starts from (default: the code, or the first
    // field of record-number tables).
    virtual QWidget *Fuoco_inserimento() const;
    // The control a loaded record starts from (default: the code, or the
    // first field of record-number tables).
    virtual QWidget *Fuoco_caricamento() const;
    // The control focused when the member's own lookup chose nothing
    // (default: the code).
    virtual QWidget *Fuoco_senza_scelta() const;
    // The member's own lookup instead of the generic list (option U).
    virtual int Ricerca_codice(bool /*con_lista*/) { return -1; }
    // List print: rows prepared by the member (one text per print column)
    // instead of the table's records; false leaves the table's records.
    virtual bool Righe_stampa(std::vector<QStringList> & /*righe*/) { return false; }

    void Mostra_stato(const QString &testo);
    // Side-code helper: seeks the code in the side table (order 1, padded to
    // its key) and shows the description field in the label; a missing code
    // opens the list (lista) when asked. True when found or empty.
    bool Descrizione_laterale(const QString &tabella, QLineEdit *codice, int larghezza, const QString &campo_desc,
                              ui::DescLabel *etichetta, bool apri_lista, const QString &titolo_lista,
                              const std::vector<Colonna_elenco> &colonne);
    bool Lista_laterale(const QString &tabella, QLineEdit *codice, const QString &campo_codice,
                        const QString &campo_desc, ui::DescLabel *etichetta, const QString &titolo_lista,
                        const std::vector<Colonna_elenco> &colonne);
    // Ledger account pair of the chart of accounts (side table PIACON):
    // shows its description; a pair not found opens the accounts list when
    // asked. solo_sottoconti refuses master accounts (sub-account 0) in the
    // list, which opens again until a sub-account is chosen or it is left.
    bool Conto_laterale(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool apri_lista,
                        bool solo_sottoconti);
    // The accounts and suppliers lists (members may show their own).
    virtual bool Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool solo_sottoconti,
                             const QString &titolo = QStringLiteral("Piano dei conti"));
    // The accounts selection list on the chart (kind "P", by code) from the
    // pair typed: the pair chosen (empty for 0) and its name, the focus on the
    // sub-account; none empties the three, the focus on the master.
    bool Lista_codici_piano(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta);
    // Supplier pair of FORNITOR (side table): shows its name; a pair not
    // found opens the suppliers list when asked (a choice fills the pair,
    // leaving it empties both).
    bool Fornitore_laterale(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool apri_lista);
    virtual bool Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta);
    // The account or supplier chosen in a list (t positioned on it) into
    // the pair and the label, the focus on the second code; none (t null)
    // empties the three, the focus on the first. Neither counts as typed.
    void Mostra_conto_scelto(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, const Tabella *t,
                             const char *campo_mmcc, const char *campo_ssss, const char *campo_desc);
    // VAT code of TAB_IVA (side table) among the codes the filter admits:
    // shows its description; with apri_lista, or when the code is not found,
    // the VAT list opens (leaving it without a choice empties the code);
    // esenzione: the "Esenzione Iva" list.
    void Codice_iva_laterale(QLineEdit *codice, ui::DescLabel *etichetta, const QString &filtro,
                             const QString &filtro_sql, bool apri_lista, bool esenzione = false);
    // Rate of the VAT code in the edit (side table TAB_IVA), its description
    // in the label; 0 when empty or not found.
    double Aliquota_laterale(QLineEdit *codice, ui::DescLabel *etichetta);
    // The net/gross pair of the two edits at the rate (kinds of
    // Calcola_coppia_prezzi), both rewritten with 2 decimals.
    static void Prezzi_laterali(int tipo, double aliquota, QLineEdit *netto, QLineEdit *lordo, Coppia_prezzi &p);
    // The warehouse settings (side table TAB_MAG) want a VAT code on every
    // item sold at the till (T_SCONTRI holds "SE").
    bool Iva_obbligatoria();
    // A grid that only shows its rows.
    static void Griglia_sola_lettura(ui::WorkGrid *g);
    // F5/F6: the neighbour loaded, or the empty archive cleared (a form with
    // its own load or reset overrides them).
    virtual void Carica_navigato() { Carica_variabili(); }
    virtual void Archivio_vuoto_navigato() { Azzera_variabili(); }
    bool Pagine() const { return m_pagine != nullptr; }
    QTabWidget *Pagine_widget() const { return m_pagine; }
    // The typed code stored already (order 1, the code's width).
    bool Cerca_codice_digitato(const QString &codice);

private:
    void Costruisci();
    void Catena_fuoco(std::span<QWidget *const> controlli);
    void Naviga(int verso);
    void Scrivi_campi(bool nuovo);
    bool Salva_record(bool nuovo);
    QString Chiave_codice(const QString &codice) const;
    int Ordine_principale() const;

    bool Scrivi_con_registrazione(bool nuovo);
    void Recupera_scheda();
    bool Apri_registrazione_scheda();
    // The card's bracket, when open, ended: committed after a good write
    // (false when that fails), else undone. The write's outcome.
    bool Termina_registrazione_scheda(bool ok);
    // Undoes the card's bracket still running, if any.
    void Annulla_registrazione_scheda();

    Descrizione_scheda m_d;
    Opzioni_scheda m_opz;
    std::unique_ptr<Registrazione> m_reg_scheda;
    // Shared with the close handler, which may run after the members died.
    std::shared_ptr<Tabella> m_tabella;
    std::shared_ptr<Tabella> m_tabm2;
    std::vector<std::shared_ptr<Tabella>> m_laterali;
    std::vector<Campo_anagrafica> m_campi;
    QVBoxLayout *m_corpo = nullptr;
    QTabWidget *m_pagine = nullptr;
    QHBoxLayout *m_riquadri = nullptr;
    std::vector<QVBoxLayout *> m_colonne_riquadri;
    QGridLayout *m_griglia = nullptr;
    int m_riga = 0;
    // The last control placed by Riga: Tab and Enter go on from it.
    QPointer<QWidget> m_ultimo_riga;
    QLineEdit *m_codice = nullptr;
    QWidget *m_primo = nullptr;
    QString m_stato;
    std::vector<QWidget *> m_sempre;
    std::vector<std::pair<QLineEdit *, QLineEdit *>> m_sottoconti;
};

// Lock that serialises the duplicate check and the append of typed codes
// between workstations: a byte of the record-lock range that no record
// reaches, so it never conflicts with the records shown elsewhere.
inline constexpr uint32_t kSemaforo_codici = 999999999u;

} // namespace vorn
