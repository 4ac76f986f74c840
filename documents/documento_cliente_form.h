#pragma once
// The frame customer orders and quotes share on the document form: the
// customer panel, the " dati documento " and " destinatario " fields both
// carry, the line grid DBG_ORD with its running totals, the customer's
// defaults and credit shown, the header's shared fields read and shown,
// the totals summary (F8), the save's and deletion's screen states. Each
// form adds its own fields and keys; the document is Documento_cliente's.

#include "documents/documento_form.h"
#include "documents/pagina_email.h"

#include <QStringList>

#include <functional>

class QTreeWidget;

namespace vorn {

class DocumentLineGrid;
class Documento_cliente;
struct Modello_cliente;
struct Tasti_righe_documento;
struct Testata_cliente;
class IniFile;

class CustomerDocumentForm : public DocumentForm
{
public:
    CustomerDocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~CustomerDocumentForm() override;

    ui::AlignEdit *AE_NUMERO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    // Customer.
    QWidget *PN_CLIENTE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_CLIENTE = nullptr;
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
    // Lines and their running totals.
    DocumentLineGrid *DBG_ORD = nullptr;
    QLabel *LB_D_TOTMERCE = nullptr, *LB_D_TOTSPESE = nullptr, *LB_D_TOTQTA = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr;
    // Transport, Cobat and lead charges (the line page's button and F8 in
    // the grid): one miscellaneous line per charge code at the end.
    ui::ToolButton *TB_COSTI = nullptr;
    void TB_COSTIClick();

    QString Testo_documento;
    // The row panel follows the current line (off around bulk work).
    bool Visualizza_riga = true;
    // Ctrl+A on an article line: the article form (set by the main menu).
    std::function<void(int record_articolo)> Apri_articolo;

    // Line grid commands (documento_cliente_form_righe.cpp).
    bool Griglia_non_in_modifica() const;
    // Ctrl+L and the price button: the line article's price lists.
    void DBG_ORDPREZZOButtonClick();
    // Ctrl+B: an alternative article into the article cell.
    void RicercaAlternativo();

    void Aggiorna_totali();
    // Ctrl+I (boards), Ctrl+W (clipboard), Ctrl+F (terminal file): the rows
    // become document lines.
    void Importa_righe(int tasto);
    // The rows waiting in _LAVDET become document lines (the count).
    int ImportaLavagna();

    // Outputs (documento_cliente_uscite.cpp): the "Email" page, the
    // " allegati " page, the PDF panel, and what a save does once the
    // document is written: print with its PDF copy, F11 mail, attachments.
    Pagina_email Email;
    QWidget *dxTE_ALLE = nullptr;
    QTreeWidget *DTL_ALL = nullptr; // name, folder, source path, stored copy
    ui::ToolButton *TB_AGGALL = nullptr, *TB_ELIALL = nullptr, *PN_PDF = nullptr;
    QString Pdf_generato; // the archive PDF of the last print
    QString Percorso_pdf; // the loaded document's archive PDF
    void TB_AGGALLClick();
    void TB_ELIALLClick();
    void DTL_ALLDblClick();
    void PN_PDFClick();
    // The report designer on the document's template (Image3) and, on
    // orders, on the picking list's (JvImageSquare2).
    ui::ToolButton *Image3 = nullptr, *JvImageSquare2 = nullptr;
    void Image3DblClick();
    void JvImageSquare2Click();

protected:
    // Where a document's copies go and how its mail is written.
    struct Archivio_cliente
    {
        QString cartella;     // kind folder of the documents archive
        QString parola_pdf;   // "<yy>_<nnnnnn>_<parola>.pdf"
        QString tipo_email;   // kind letter of the mail texts
        QString impostazioni; // mail settings name
        QString modello;      // HTML body name
    };
    virtual Archivio_cliente Archivio() const = 0;
    // The print of the document just written; sets Pdf_generato.
    virtual void Stampa(bool nuovo, bool email) = 0;
    // The pages and the panel (after the form's own pages).
    void Crea_uscite();
    // The print description of the document on screen.
    virtual Modello_cliente Modello_documento() = 0;
    // The designer buttons on the header page (prelievo: the picking list's too).
    void Crea_modelli(bool prelievo);
    // The loaded document's PDF panel and stored attachments; a new
    // document's none.
    void Mostra_allegati();
    void Azzera_allegati();
    // After a save: print, the PDF by mail and certified mail (F11), the
    // new attachments stored and the removed ones deleted.
    void Uscite_salvataggio(bool nuovo, bool email, bool invia, bool invia_pec);
    // After a deletion: the document's stored attachments and PDF.
    void Elimina_file_documento();

    virtual Documento_cliente &Documento() const = 0;
    // Adds TB_COSTI with its caption, shown on the line page only.
    void Crea_pulsante_costi(const QString &testo);

    bool Righe_presenti() override;
    QString Testo_uscita() const override;
    QString Titolo_uscita() const override;
    ui::WorkGrid *Griglia() const override;

    // The customer panel on the header page.
    void Crea_pannello_cliente();
    // The list combo (its change re-prices the lines) on pagina.
    void Crea_listino(QWidget *pagina, QFormLayout *f);
    // The destination page with its three fields; the page and its layout.
    std::pair<QWidget *, QFormLayout *> Crea_destinatario();
    // The line grid on the lines page, the running totals under it
    // (prima: called between the two, e.g. to set the columns).
    void Crea_righe(const std::function<void()> &prima = {});
    // The grid's running totals kept as lines are removed and restored.
    void Collega_righe();
    // The exit question of TAB_MAG's letter, the option file (the legacy
    // name renamed first) into ini, and its LISDEF, SALDOEC, [ESCLUDI] and
    // the user's NOVALORI and NOLISTINO.
    void Leggi_opzioni_comuni(char16_t lettera, const char *file, const char *vecchio, IniFile &ini);
    // A new document's screen: the list back to the default, the shared
    // fields enabled, the status line.
    void Azzera_comuni(const QString &testo_numero);
    // The customer's name and address lines.
    void Mostra_cliente();
    // The customer list on the typed code or name; scelto gets the chosen
    // record (nothing after Esc).
    void Lista_clienti(const std::function<void(uint32_t)> &scelto);
    // The payment and job lists on the typed code.
    void Lista_pagamenti();
    // The payment numero (looked up, or chosen in its list when lista)
    // applied to the document and shown with its description and discount.
    void Scegli_pagamento(int numero, bool lista);
    void Lista_commesse();
    // A refused customer: its fields emptied, the focus on AE_MMCC.
    void Cliente_rifiutato();
    // The header defaults a chosen customer brought.
    void Mostra_predefiniti_cliente();
    // The customer's credit and overdue labels; giorni and testo of the check.
    void Mostra_fido(uint32_t record, int &giorni, QString &testo);
    // The shared header fields from the screen and onto it.
    void Leggi_testata_comune(Testata_cliente &t);
    void Mostra_testata_comune(const Testata_cliente &t);
    void Mostra_pagamento_agente();
    // AE_CODAGE's exit.
    void Uscita_agente();
    // The customer and the required sigla before the lines page.
    bool Testata_pronta(QLineEdit *sigla, const QString &testo_cliente);
    // UM and IVA cells; true when campo was one of them (ok: accepted).
    bool Controlla_um_iva(const QString &campo, QString &valore, bool &ok);
    // The IVA cell of the current line (the buffer on it); false: refused.
    bool Controlla_iva_riga_cliente(QString &valore);
    // The save's buttons off or on again.
    void Abilita_pulsanti(bool abilita);
    // A refused save: the lines back on screen, the buttons on, the focus
    // on the control the document names.
    void Salvataggio_fallito();
    // The tables opened again after a save or deletion; when they cannot
    // be, the form closes without its question and the answer is false.
    bool Riapri_archivi();
    // The deletion after its question; false when refused or failed.
    bool Conferma_eliminazione(const QString &documento, const QString &campo_sigla,
                               const std::function<bool()> &elimina);
    // F8: the summary rows (those of extra appended) with the discounts
    // label; TGEN.
    double Mostra_totali(const QString &documento, bool togli_decimali, const std::function<QStringList()> &extra = {},
                         bool mostra = true);
    // A summary row: caption, amount, sign.
    static QString Riga_totale(const QString &testo, double valore, const QString &segno);
    // The header from the screen into the document.
    virtual void Leggi_testata() = 0;
    virtual bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) = 0;
    // After a removed line came back.
    virtual void Riga_rimessa() {}

    // Ctrl + a letter in the line grid: the command at rest; true when the
    // key was one (consumed either way).
    bool Tasto_ctrl_documento(QKeyEvent *e);
    bool Comando_ctrl(int tasto);
    Tasti_righe_documento Tasti_comuni();
    void Seleziona_tutte();
    void Cerca_catalogo();
    // The current line posted and not removed (eliminata_ammessa: marked
    // lines too); the buffer on it.
    bool Riga_valida(bool eliminata_ammessa = false);
    bool Controllo_contratto(double prezzo, double sconto1, double sconto2, double scontolist, double provv);
    // The popup menu of the grid (gruppi: the F6 item; sblocca: the item
    // that unlocks a delivered line).
    void Crea_menu_righe(bool gruppi, const std::function<void()> &sblocca = {});
    // What the commands read of the document: its sigla, the line kinds it
    // takes, the kind of its board rows; the row panel after a command.
    virtual QString Sigla_documento() const = 0;
    virtual QString Tipi_riga_griglia() const { return QStringLiteral("AV"); }
    virtual QString Tipo_lavagna() const { return QStringLiteral("X"); }
    virtual void Mostra_riga_corrente() {}

    int m_listino_predefinito = 1;
    QStringList m_allegati_rimossi; // stored copies, deleted when saved
    bool m_novalori = false, m_nolistino = false;
    bool m_in_listino = false;
};

} // namespace vorn
