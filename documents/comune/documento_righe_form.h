#pragma once
// LineDocumentForm: the half of a document form with a line grid that does
// not depend on the party (customer or supplier). Customer orders and quotes
// (CustomerDocumentForm) and supplier orders and quotes
// (SupplierDocumentForm) derive from it.
//
// What it owns:
//  - the line grid DBG_ORD on the document's buffer and the running totals
//    under it (merce, spese, quantità), kept as lines are removed and
//    restored (Crea_righe, Collega_righe, Aggiorna_totali);
//  - the outputs: the "Email" page, the " allegati " page, the PDF panel,
//    and what a save (print, F11 mail, attachments) and a deletion (stored
//    copies) do once the document is written;
//  - the save's and deletion's screen states, the exit question, the
//    option file with the exit letter of TAB_MAG;
//  - the Ctrl keys of the grid at rest (dispatched to Comando_ctrl), the
//    suppliers' catalogue, select-all, the board, clipboard and terminal
//    imports (rows then added by ImportaLavagna).
//
// What a member answers: the document behind the form (Documento_righe,
// its running totals and line amount), where its copies go (Archivio), its
// number and date, its print, the party record the mail page offers.

#include "documents/comune/documento_form.h"
#include "documents/comune/pagina_email.h"
#include "lib/interfaccia/riepilogo_totali.h"

#include <QDate>
#include <QStringList>

#include <functional>

class QTreeWidget;

namespace vorn {

class DocumentLineGrid;
class Documento_base;
class IniFile;
struct Email_documento;
struct Tasti_righe_documento;
struct Totali_correnti;
struct Totali_ordine;

class LineDocumentForm : public DocumentForm
{
public:
    LineDocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~LineDocumentForm() override;

    // Lines and their running totals.
    DocumentLineGrid *DBG_ORD = nullptr;
    QLabel *LB_D_VTOTALE = nullptr, *LB_D_VSPESE = nullptr, *LB_D_VTOTQTA = nullptr;

    // The mode text of the status bar's first panel, put back after every
    // operation that shows its progress there.
    QString Testo_documento;
    // The row panel follows the current line (off around bulk work).
    bool Visualizza_riga = true;
    // Ctrl+A on an article line: the article form (set by the main menu).
    std::function<void(int record_articolo)> Apri_articolo;

    bool Griglia_non_in_modifica() const;
    // The running totals into their labels.
    void Aggiorna_totali();
    // Ctrl+I (boards), Ctrl+W (clipboard), Ctrl+F (terminal file): the rows
    // become document lines (ImportaLavagna). chiedi false: the clipboard
    // holds articles chosen already, no question.
    void Importa_righe(int tasto, bool chiedi = true);
    // The rows waiting in _LAVDET become document lines (the count).
    virtual int ImportaLavagna() = 0;

    // Outputs (documento_righe_uscite.cpp).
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

protected:
    // A save's check begins, the bar held: the PDF area looked at and, for
    // F11, the addresses checked before anything is written (false: refused,
    // the bar given back); the grid off its buffer, the status line saying
    // verifica. invia and invia_pec: the mails to send.
    bool Avvia_verifica(bool email, const QString &verifica, bool &invia, bool &invia_pec,
                        const std::function<bool()> &testata = {});
    // A stored document's load begins: the form cleared, the bar held, the
    // status line telling it, the grid off its buffer.
    void Avvia_caricamento();
    // The document behind the form: its tables and line buffer.
    virtual Documento_base &Documento_righe() const = 0;
    virtual Totali_correnti &Totali_righe() const = 0;
    // The current buffer line out of ('-') or into ('+') the running totals.
    virtual void Importo_riga(char segno) = 0;
    // The control a refused save names ("" for none).
    virtual QString Campo_errore() const = 0;
    // The document's tables closed (their locks released) and opened again;
    // false when one cannot be (shown).
    virtual bool Riapri_documento() = 0;
    // Number and date of the document on screen (its copies' names).
    virtual int Numero_documento() const = 0;
    virtual QDate Data_documento() const = 0;

    // Where a document's copies go and how its mail is written.
    struct Archivio_copie
    {
        QString cartella;     // kind folder of the documents archive
        QString parola_pdf;   // "<yy>_<nnnnnn>_<parola>.pdf"
        QString tipo_email;   // kind letter of the mail texts
        QString impostazioni; // mail settings name
        QString modello;      // HTML body name
    };
    virtual Archivio_copie Archivio() const = 0;
    // The print of the document just written; sets Pdf_generato.
    virtual void Stampa(bool nuovo, bool email) = 0;
    // The party's record for the address buttons of the mail page (null
    // while the document has none); cliente: a customer, else a supplier.
    virtual Tabella *Anagrafica_email() = 0;
    virtual bool Email_cliente() const { return true; }
    // What the mail of a saved document adds (the template's placeholders).
    virtual void Completa_email(Email_documento &) {}

    // The pages and the panel (after the form's own pages).
    void Crea_uscite();
    // The loaded document's PDF panel and stored attachments; a new
    // document's none.
    void Mostra_allegati();
    void Azzera_allegati();
    // After a save: print, the PDF by mail and certified mail (F11), the
    // new attachments stored and the removed ones deleted.
    void Uscite_salvataggio(bool nuovo, bool email, bool invia, bool invia_pec);
    // After a deletion: the document's stored attachments and PDF.
    void Elimina_file_documento();

    bool Righe_presenti() override;
    QString Testo_uscita() const override;
    QString Titolo_uscita() const override;
    ui::WorkGrid *Griglia() const override;

    // The line grid on the lines page, the running totals under it
    // (prima: called between the two, e.g. to set the columns); nome: the
    // grid's control name.
    void Crea_righe(const std::function<void()> &prima = {}, const QString &nome = QStringLiteral("DBG_ORD"));
    // The grid's running totals kept as lines are removed and restored;
    // its cell checks go to Controlla_cella.
    void Collega_righe();
    virtual bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) = 0;
    // After a removed line came back.
    virtual void Riga_rimessa() {}
    // The exit question of TAB_MAG's letter, and the option file (the
    // legacy name renamed first) into ini, else the file ripiego when it
    // exists; no file: ini empty.
    void Leggi_file_opzioni(char16_t lettera, const char *file, const char *vecchio, IniFile &ini,
                            const QString &ripiego = QString());

    // The save's buttons off or on again.
    void Abilita_pulsanti(bool abilita);
    // A refused save: the lines back on screen, the buttons on, the focus
    // on the control the document names.
    void Salvataggio_fallito();
    // The tables opened again after a save or deletion; when they cannot
    // be, the form closes without its question and the answer is false.
    bool Riapri_archivi();
    // The deletion after its question; false when refused or failed.
    // domanda: the question, when not the usual one naming documento.
    bool Conferma_eliminazione(const QString &documento, const QString &campo_sigla,
                               const std::function<bool()> &elimina, const QString &domanda = {});
    // The rows of a document's F8 summary, from the goods to the free
    // goods; sconti: the header discounts as shown in the caption ("5+2",
    // empty: none).
    static Riepilogo_totali Righe_totali(const Totali_ordine &t, const QString &sconti);
    // A line's COLORE or TAGLIA typed or picked (a pick-list item begins
    // with the number): the number 0..32 it begins with; false, shown,
    // outside.
    static bool Colore_taglia_riga(const QString &campo, QString &valore);

    // Ctrl + a letter in the line grid: Comando_ctrl at rest; true when the
    // key was one (consumed either way).
    bool Tasto_ctrl_documento(QKeyEvent *e);
    // Down on the grid's last row, or on an empty grid: a blank row
    // appended, true; elsewhere false (the grid moves).
    bool Nuova_riga_in_fondo();
    // F4 in the line grid, an open cell editor included: the form cleared,
    // true; any other key false.
    bool Pulizia_dalle_righe(QWidget *w, QKeyEvent *e);
    virtual bool Comando_ctrl(int tasto) = 0;
    // What the shared line keys work on (tasti_righe.h).
    virtual Tasti_righe_documento Tasti_comuni() = 0;
    void Seleziona_tutte();
    // Ctrl+K: an article of the suppliers' catalogue into the article cell.
    void Cerca_catalogo();
    // The current line posted and not removed (eliminata_ammessa: marked
    // lines too); the buffer on it.
    bool Riga_valida(bool eliminata_ammessa = false);
    // The line kinds the grid takes, the kind of its board rows; the row
    // panel after a command.
    virtual QString Tipi_riga_griglia() const { return QStringLiteral("AV"); }
    virtual QString Tipo_lavagna() const { return QStringLiteral("X"); }
    virtual void Mostra_riga_corrente() {}

    QStringList m_allegati_rimossi; // stored copies, deleted when saved
};

} // namespace vorn
