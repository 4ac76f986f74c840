#pragma once
// Base of the customer and supplier windows: the account pair MMCC+SSSS.
// The master combo from the five TAB_AUT slots of the party, the next free
// sub-account proposed in the status bar and taken under the TAB_AUT lock,
// the chart-of-accounts row locked with the shown record, the accounting
// and VAT progressives of the account, and the one posting bracket that
// every write of the window (save or deletion) runs in.
//
// Invariants:
//  1. Every write of a save or a deletion happens while m_registrazione is
//     open: the party's record, its chart row and its sub-table rows are
//     all written or all undone.
//  2. A loaded account whose chart row is held by another workstation is
//     read-only, like one whose own record is held.
//  3. A loaded account keeps its own master code in the combo, even when
//     that master is no longer one of TAB_AUT's.

#include "masterdata/comune/anagrafica_base.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QKeyEvent;
class QLabel;

namespace vorn {

class Registrazione;
struct Dati_fiscali;
enum class Parte_conto;

class TFM_ANAGRAFICA_CONTO : public TFM_ANAGRAFICA
{
public:
    TFM_ANAGRAFICA_CONTO(QWidget *owner, const Descrizione_scheda &d, Parte_conto parte);
    ~TFM_ANAGRAFICA_CONTO() override;

    // Hand-over with the main menu: the record to load when shown (above 0),
    // -1 / -2 a new account; while not 0 each save calls Salvato with the
    // saved record number (the menu keeps it for the document).
    int Rec_da_caricare = 0;
    std::function<void(int record)> Salvato;
    // An existing account is shown for change.
    bool In_modifica() const { return Record_caricato && Abilita_salvataggio; }

    ui::ComboBox *CB_MMCC = nullptr;
    // The save asks "Si è sicuri di confermare i dati ?" instead of refusing
    // a VAT number or fiscal code that fails its check; every reset sets it.
    bool Conferma_dati_fiscali = true;

    // Shows the account of that record (nothing past the end or deleted).
    virtual void Carica_scheda(uint32_t record);
    // What both parties' windows share: the sub-account code SSSS, the name
    // RAG_SOC, the options and the texts of a code taken.
    static Descrizione_scheda Descrizione_conto();

protected:
    // The header's code and name (RAG_SOC, stored trimmed) made the code and
    // the first field; the code control is returned.
    ui::AlignEdit *Codice_e_ragione();
    // The header's panel (the name's parent) named and filled; a new account
    // may be saved once it has a name.
    QWidget *Pannello_intestazione(const QString &nome);
    // A new account's save button by its name: disabled without one, or,
    // with Salva_nascosto_senza_nome, hidden.
    void Salvataggio_per_nome(bool ha_nome);
    bool Salva_nascosto_senza_nome = false;

    int Mastro() const;
    void Stato_inserimento();
    QString Testo_stato(const QString &stato) const override;
    int Aggiungi_record() override;

    // The progressives' rows ("Progressivi Contabili", "Progressivi IVA"),
    // laid out on the page being built.
    void Righe_progressivi();
    // A new account's typed sub-account already taken under its master:
    // the duplicate message shown, the focus on the code; false. Runs before
    // the fiscal checks and their questions.
    bool Sottoconto_digitato_libero(bool nuovo);
    // A refused save: the page shown (-1 leaves it), the message, the focus
    // on the field (when given); false.
    bool Ferma(const QString &messaggio, int pagina, QWidget *fuoco);
    // The save's first checks: the master, a sub-account not below zero,
    // the name, a typed sub-account still free. False stops (message shown,
    // first page, focus on the field).
    bool Controlli_conto(bool nuovo);
    // The save's check of the tax codes in the two edits (f holds the
    // party's own data; a non-resident person class skips it). With
    // f.calcola the fiscal code edit takes the code checked. False stops:
    // the first page shown, the focus on the VAT number, the fiscal code or
    // the name (a duplicate).
    bool Dati_fiscali_salvataggio(Dati_fiscali &f, bool nuovo, QLineEdit *partita, QLineEdit *fiscale);
    // Leaving the VAT number or the fiscal code: that code alone checked as
    // the party's, duplicates included, a warning only (nothing confirmed).
    void Uscita_codice_fiscale(QLineEdit *w) override;
    // The party's own data for the check on leaving (customers: the person,
    // and the computed fiscal code on the fiscal-code edit).
    virtual void Dati_persona_uscita(Dati_fiscali & /*f*/, bool /*codice_fiscale*/) const {}
    // At show: false (the window closes) without a master code in TAB_AUT
    // or when PROCFIVA is there but cannot be opened.
    bool Apri_conto();
    // At reset: undoes an unfinished bracket, releases the locks, refills
    // the masters and empties the progressives.
    void Azzera_conto();
    // At load: the master shown, the chart row locked (message when
    // missing), the progressives read; the delete button follows.
    void Carica_conto();
    // End of a reset: attachment "Si" and no person class, the save button
    // by the name, the search button shown, the table by name.
    void Azzera_intestazione(QWidget *ricerca);
    // At load: the attachment and person class of the record, the search
    // button hidden, the save button on, then Carica_conto.
    void Carica_intestazione(QWidget *ricerca);
    // A new account's import button: the other party's data (dopo runs
    // when they came), the save button on; the focus back on the name.
    void Importa_nel_nuovo(QWidget *pulsante, const std::function<void()> &dopo);
    // F3-F6, F10 and Ins without modifiers stay in a grid of rows (true).
    static bool Tasto_di_griglia(QKeyEvent *e);

    // The list of the party on the typed name, or the typed master and
    // sub-account.
    int Ricerca_codice(bool con_lista) override;
    // The revenue and cost accounts choose from the accounts selection list
    // on the chart.
    bool Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool solo_sottoconti,
                     const QString &titolo = QStringLiteral("Piano dei conti")) override;
    QWidget *Fuoco_inserimento() const override;

    // Opens the bracket with the image of the shown record when it is to
    // change; false (nothing open, message shown) on failure.
    bool Apri_registrazione(bool immagine);
    // A save's bracket opens before its first write: an existing account's
    // record is imaged, a new one is appended through it.
    bool Prima_della_scrittura(bool nuovo) override;
    // Ends the open bracket; false (everything undone) when it cannot.
    bool Chiudi_registrazione();
    void Annulla_registrazione();
    // Inside the bracket: the chart row of the shown account and the rows of
    // a sub-table (order 1 = STR(MMCC,4)+STR(SSSS,4)) deleted. Throws
    // TableError; false when a row is held by another workstation.
    void Elimina_riga_piano_conti();
    bool Elimina_righe_conto(Tabella &righe);
    // After the delete mark: the chart row and the rows of those sub-tables
    // deleted and the bracket ended; false (everything undone, a table
    // error named by its table) when that cannot be done.
    bool Elimina_conto_e_righe(std::initializer_list<const char *> sottotabelle);

    // A new account filled from the other party (customer <-> supplier)
    // chosen in its list: name, address, tax codes, contacts, attachment
    // and person class. False when none was chosen; a table that cannot be
    // opened closes the window.
    bool Importa_controparte();
    // "Codice Allegato" (No/Si) and "Tipo persona" (stored as one letter of
    // "FIGENR"; the last two are the non-resident kinds), bound to their
    // fields, kept as m_allega and m_persona; the items of stored values
    // (-1 = none).
    ui::ComboBox *Elenco_allegati();
    ui::ComboBox *Elenco_persone();
    static int Voce_allegati(const QString &allega);
    static int Voce_persona(const QString &persona);

    QLineEdit *m_ragione = nullptr;
    ui::ComboBox *m_allega = nullptr, *m_persona = nullptr;
    std::unique_ptr<Registrazione> m_registrazione;
    uint32_t m_riga_piacon = 0;
    // A new entry's typed pair last sought and not found (not sought again).
    int m_mmcc_cercato = 0, m_ssss_cercato = 0;
    bool m_movimentato = false; // amounts in the accounting progressives

private:
    void Riempi_mastri();
    void Leggi_anno_corrente();
    void Leggi_progressivi();
    void Copia_dati_controparte(Tabella &altra);

    Parte_conto m_parte;
    bool m_senza_mastri = false;
    QString m_sottoconto_digitato; // put back when a new account's save is undone
    // Rows total, working year, previous year; columns debit, credit,
    // balance. VAT: rows of PROCFIVA, columns previous, working, next year.
    ui::DescLabel *m_contabili[3][3] = {}, *m_iva[6][3] = {};
    QLabel *m_anni_contabili[2] = {}, *m_anni_iva[3] = {};
    std::shared_ptr<Tabella> m_procfiva, m_propre;
    int m_anno_corrente = 0; // the company's working year (DITTA)
};

} // namespace vorn
