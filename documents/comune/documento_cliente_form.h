#pragma once
// The frame customer orders and quotes share on the line document form
// (documento_righe_form.h): the customer panel, the " dati documento " and
// " destinatario " fields both carry, the customer's defaults and credit
// shown, the header's shared fields read and shown, the totals summary
// (F8), the list prices of a line. Each form adds its own fields and keys;
// the document is Documento_cliente's.

#include "documents/comune/documento_righe_form.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Documento_cliente;
struct Colonna_lista_generica;
struct Documento_lavagna;
struct Modello_cliente;
struct Tasti_righe_documento;
struct Testata_cliente;
class IniFile;

class CustomerDocumentForm : public LineDocumentForm
{
public:
    CustomerDocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~CustomerDocumentForm() override;

    ui::AlignEdit *AE_NUMERO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;

    // The customer at that CLIENTI record taken (interattivo: typed or
    // chosen by the user); false when dead or refused.
    virtual bool Dati_Cliente(uint32_t record, bool interattivo) = 0;
    // Customer.
    QWidget *PN_CLIENTE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_CLIENTE = nullptr;
    QLineEdit *ED_CFIDELITY = nullptr; // the fidelity card (F2), under the customer
    QLabel *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr, *LB_D_SCADUTO = nullptr,
           *LB_D_OLDFATDAINC = nullptr;
    // " dati documento "
    ui::ComboBox *CB_LISTINO = nullptr;
    ui::AlignEdit *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_PAGAMENTO = nullptr, *AE_SCONTOPAG = nullptr,
                  *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr, *AE_COMMESSA = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr;
    QLineEdit *ED_NOTE = nullptr;
    // " destinatario "
    QLineEdit *ED_DESTI_CONS = nullptr, *ED_INDIR_CONS = nullptr, *ED_CAPLO_CONS = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr;
    // Transport, Cobat and lead charges (the line page's button and F8 in
    // the grid): one miscellaneous line per charge code at the end.
    ui::ToolButton *TB_COSTI = nullptr;
    void TB_COSTIClick();

    // Line grid commands (documento_cliente_form_righe.cpp).
    // Ctrl+L and the price button: the line article's price lists.
    void DBG_ORDPREZZOButtonClick();
    // Ctrl+B: an alternative article into the article cell.
    void RicercaAlternativo();

    // The rows waiting in _LAVDET become document lines (the count).
    int ImportaLavagna() override;

    // The customer's hand-overs, the same on orders and quotes: the
    // information sheet, the customer form for a new (-1) or a stored
    // customer (the record saved there, 0 when none), the statement of
    // account from the overdue labels, the destination list.
    QWidget *BTR_INFOCLI = nullptr, *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr, *BTR_DESTI = nullptr;
    std::function<int(int record)> Apri_cliente;
    std::function<void(int mmcc, int ssss)> Apri_estratto_conto;
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);
    void LB_D_SCADUTODblClick();

    // The report designer on the document's template (Image3) and, on
    // orders, on the picking list's (JvImageSquare2).
    ui::ToolButton *Image3 = nullptr, *JvImageSquare2 = nullptr;
    void Image3DblClick();
    void JvImageSquare2Click();

protected:
    // The print description of the document on screen.
    virtual Modello_cliente Modello_documento() = 0;
    // What a form changes in the import of _LAVDET rows (ImportaLavagna).
    virtual void Prepara_lavagna(Documento_lavagna &) {}
    // The designer buttons on the header page (prelievo: the picking list's too).
    void Crea_modelli(bool prelievo);

    virtual Documento_cliente &Documento() const = 0;
    Documento_base &Documento_righe() const override;
    Totali_correnti &Totali_righe() const override;
    void Importo_riga(char segno) override;
    QString Campo_errore() const override;
    bool Riapri_documento() override;
    int Numero_documento() const override;
    QDate Data_documento() const override;
    Tabella *Anagrafica_email() override;
    void Completa_email(Email_documento &e) override;
    // Adds TB_COSTI with its caption, shown on the line page only.
    void Crea_pulsante_costi(const QString &testo);
    // At a change of page: the header shows its commands, the "Email" tab
    // and its status texts; the other pages hide them.
    void Pulsanti_pagina();

    // The customer panel on the header page.
    void Crea_pannello_cliente();
    // BTR_INFOCLI beside ED_CLIENTE, BTR_NEWCLI and BTR_MODCLI under it,
    // and the double click of the overdue labels.
    void Crea_pulsanti_cliente();
    // The letter of the document in TAB_MAG's NOTECLIFAT and SCADUTO: "O"
    // orders, "P" quotes.
    char16_t Lettera_cliente = u'O';
    // The job and payment lists' columns of this form (none: the lists' own).
    const std::vector<Colonna_lista_generica> *Colonne_commesse = nullptr;
    const std::vector<Colonna_lista_generica> *Colonne_pagamenti = nullptr;
    // The list combo (its change re-prices the lines) on pagina.
    void Crea_listino(QWidget *pagina, QFormLayout *f);
    // CB_LISTINO changed to listino: the lines re-priced after the question.
    virtual void Cambia_listino_righe(int listino);
    // The destination page with its three fields; the page and its layout.
    std::pair<QWidget *, QFormLayout *> Crea_destinatario();
    // The exit question of TAB_MAG's letter, the option file (the legacy
    // name renamed first) into ini, and its LISDEF, SALDOEC, [ESCLUDI] and
    // the user's NOVALORI and NOLISTINO.
    void Leggi_opzioni_comuni(char16_t lettera, const char *file, const char *vecchio, IniFile &ini,
                              const QString &ripiego = QString());
    // A new document's screen: the list back to the default, the shared
    // fields enabled, the status line.
    void Azzera_comuni(const QString &testo_numero);
    // The customer's name and address lines.
    void Mostra_cliente();
    // A cell's check begins: the buffer on row r, TAB_MAG read again on its
    // first record (returned).
    Tabella &Magazzino_per_riga(uint32_t r);
    // A loaded document's customer, when it has one: its lines and its
    // mail addresses.
    void Mostra_cliente_caricato();
    // The payment, its discount, the agent and its commission on the
    // header's data page.
    void Righe_pagamento_agente(QFormLayout *fd, QWidget *dati);
    // The customer list on the typed code or name; scelto gets the chosen
    // record (nothing after Esc).
    void Lista_clienti(const std::function<void(uint32_t)> &scelto);
    // AE_SSSS or ED_CLIENTE left: the customer sought by code or name, else
    // chosen in the list (an empty name too when nome_vuoto_lista); false
    // when w is neither.
    bool Cerca_cliente_digitato(QWidget *w, bool nome_vuoto_lista);
    // The payment and job lists on the typed code.
    void Lista_pagamenti();
    // The payment numero (looked up, or chosen in its list when lista)
    // applied to the document and shown with its description and discount.
    void Scegli_pagamento(int numero, bool lista);
    void Lista_commesse();
    // The agent list on the typed code, its choice applied.
    void Lista_agenti();
    // AE_CODAGE left: the agent in force goes on, a code of no agent opens
    // the list.
    void Uscita_agente_digitato();
    // The fidelity card field of the customer panel, and its exit: the card
    // names the customer.
    void Crea_carta_fedelta();
    void Uscita_cfidelity();
    // A refused customer: its fields emptied, the focus on AE_MMCC.
    void Cliente_rifiutato();
    // The header defaults a chosen customer brought.
    void Mostra_predefiniti_cliente();
    // The customer's price list into CB_LISTINO, the lines re-priced after
    // the question.
    void Listino_del_cliente();
    // The customer's credit and overdue labels; giorni and testo of the check.
    void Mostra_fido(uint32_t record, int &giorni, QString &testo);
    // A chosen customer's warnings: its VAT number and fiscal code; the
    // information sheet (lettera: the document's letter in NOTECLIFAT) and
    // the data-processing consent.
    void Controllo_partita_iva();
    void Avvisi_cliente(uint32_t record, char16_t lettera);
    // An invoice open longer than the option GGAOLFATDAINC allows needs the
    // administrator's password; false (the form reset) without it.
    bool Controllo_scaduto(int giorni, const QString &testo);
    // The shared header fields from the screen and onto it.
    void Leggi_testata_comune(Testata_cliente &t);
    void Mostra_testata_comune(const Testata_cliente &t);
    // Payment, agent and job of a stored header as read, found or not.
    void Mostra_codici_letti();
    void Mostra_pagamento_agente();
    // AE_CODAGE's exit.
    void Uscita_agente();
    // The customer and the required sigla before the lines page.
    bool Testata_pronta(QLineEdit *sigla, const QString &testo_cliente);
    // UM and IVA cells; true when campo was one of them (ok: accepted).
    bool Controlla_um_iva(const QString &campo, QString &valore, bool &ok);
    // The IVA cell of the current line (the buffer on it); false: refused.
    bool Controlla_iva_riga_cliente(QString &valore);
    // A line's quantity q: not below zero, whole where the article's
    // warehouse (mag, on its record or at Eof) sells no fractions; false
    // refused (said).
    static bool Quantita_riga_ammessa(Tabella &mag, double q);
    // " Abilita": the administrator, or the administrator's password given.
    static bool Abilitazione_concessa();
    // F8: the summary rows (those of extra appended) with the discounts
    // label; TGEN.
    double Mostra_totali(const QString &documento, bool togli_decimali,
                         const std::function<Riepilogo_totali()> &extra = {}, bool mostra = true);
    // The header from the screen into the document.
    virtual void Leggi_testata() = 0;

    // The Ctrl keys of the line grid at rest.
    bool Comando_ctrl(int tasto) override;
    Tasti_righe_documento Tasti_comuni() override;
    bool Controllo_contratto(double prezzo, double sconto1, double sconto2, double scontolist, double provv);
    // The popup menu of the grid (gruppi: the F6 item; sblocca: the item
    // that unlocks a delivered line).
    void Crea_menu_righe(bool gruppi, const std::function<void()> &sblocca = {});
    // What the commands read of the document: its sigla.
    virtual QString Sigla_documento() const = 0;

    int m_listino_predefinito = 1;
    int m_gg_scaduto = 0;
    bool m_novalori = false, m_nolistino = false;
    bool m_in_listino = false;
};

} // namespace vorn
