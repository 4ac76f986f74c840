#pragma once
// The letter mailing forms of customers, agents and suppliers on one base
// over the batch frame. Two pages share the window: the selection page
// (LMDGB_INPUT: the recipients' range and filters, the letter's subject,
// text, own HTML file, attachments and read receipt) and the letter grid
// of the work table, one row per recipient. " F10 - Conferma" checks the
// mail account and the letter, asks one mail per recipient or one for all,
// tests the connection and fills the work table by a statement whose typed
// values are all bound; " F10 - Invio Email" tests the selected rows and
// sends, one message per row or one per batch of at most 50 addresses in
// blind copy with nobody in To or Cc, marking each row sent.
//
// A form of one kind differs only by its Descrittore: its tables, work
// table, texts, filters and grid columns.

#include "batch/lavoro_base.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/posta/lettere.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPlainTextEdit;
class QLineEdit;
class QStackedWidget;
class QFormLayout;
class QMenu;

namespace vorn {

class Selezione_agenti;
class Selezione_partner;

class Lettere_base : public Lavoro_base
{
public:
    struct Descrittore
    {
        Destinatari_lettera tipo;
        QString nome, titolo;       // "FM_SSCLIINVLET", " Clienti - Invio EMAIL"
        QString griglia;            // "DBG_CLI"
        QString file_lavoro;        // the work table's file, in Area_comune_2
        QString tabella;            // "CLIENTI"
        QString plurale, singolare; // "Clienti", "Cliente"
        QString complemento;        // "il Cliente" (selection refused)
        QString successivo;         // "Passa al cliente successivo"
        QString una, tutti;         // the buttons of the mode question
        QString testo_modo;         // the mode question
        QString incompleto;         // the account is incomplete
        QString filtro_allegati;    // the attachments' file dialog
        std::vector<Campo_tracciato> campi;
    };

    Lettere_base(QWidget *owner, const Descrittore &d);
    ~Lettere_base() override;

    void Azzera_variabili() override;
    // 0: the confirm step; 1: the sending run.
    void Lavoro(int tag) override;
    void TB_CONFClick() { Esegui(0); }
    void TB_INVIOClick();

    const Descrittore &Tipo() const { return m_d; }
    Tabella &Lavoro_email();
    Tabella &Archivio(); // CLIENTI, AGENTI or FORNITOR
    bool Griglia_in_vista() const;

    // Selection page.
    QWidget *LMDGB_INPUT = nullptr;
    Selezione_partner *Partner = nullptr;                       // customers and suppliers
    Selezione_agenti *Agenti = nullptr;                         // agents
    ui::ComboBox *CB_SELEZIONE = nullptr;                       // CB_CLIENTI or CB_AGENTI
    ui::ComboBox *CB_EMAIL = nullptr, *CB_EMAILALTRA = nullptr; // customers
    ui::ComboBox *CB_TIPOEMA = nullptr;                         // suppliers
    QLineEdit *ED_OGGETTO = nullptr, *ED_CORPOHTM = nullptr;
    ui::ComboBox *CB_CONFERMA = nullptr;
    QPlainTextEdit *RC_CORPOTXT = nullptr, *RC_ALLEGATI = nullptr, *RC_DESTINATARI = nullptr;
    ui::LookupButton *BTR_ALLEGATO = nullptr, *BTR_CORPOHTM = nullptr;
    // The grid.
    ui::WorkGrid *Griglia = nullptr;
    ui::ToolButton *TB_INVIO = nullptr;
    QMenu *MENUEMAIL = nullptr; // customers

    void BTR_ALLEGATOClick();
    void BTR_CORPOHTMClick();
    // The grid's handlers.
    void Seleziona_riga();       // double click or Enter on "S"
    void Seleziona_tutti();      // click on the header of "S"
    void Apri_menu_email();      // customers: the address menu at the cell
    void Scegli_email(int voce); // customers: item 1..4 of the menu

    bool Una_per_destinatario = false, Corpo_da_file = false;
    bool Invio_interrotto = false;
    int Tentativi_invio = 0;
    // Pause between two attempts of one message (tests shorten it).
    int Pausa_tentativi_ms = 200;

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    Descrittore m_d;

    void Riga(const QString &titolo, std::initializer_list<QWidget *> controlli);
    void Costruisci_griglia();
    void Mostra_griglia(bool griglia);
    void Stato_riga();
    // The grid bound again on its first row, the status of that row.
    void Riattacca_griglia();
    bool Conferma_fasi();
    bool Selezione_destinatari();
    void Invio();
    bool Griglia_tasto(QKeyEvent *e);
    bool Valida_cella(uint32_t rec, const QString &campo, QString &testo);
    bool Scrivi_archivio(uint32_t rec, const QString &campo, const QString &valore, const QString &rifiuto);
    bool Invia_email(const QString &allegati, const QString &destinatario, const QString &oggetto);
    void Aggiungi_allegato(QPlainTextEdit *box);
};

} // namespace vorn
