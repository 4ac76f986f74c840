#pragma once
// The frame the workshop's customer documents (job sheet, acceptance
// coupon) share on the customer-document form: the article panels of the
// line page and the customer buttons, the typed code and description of a
// line looked up, the lines a filled line brings after it, the comments'
// further texts, the customer taken by code or name, the exit question.
// Each form overrides only where it departs.

#include "documents/comune/documento_cliente_form.h"
#include "workshop/strumenti_officina.h"

#include <QStringList>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace vorn {

class WorkshopDocumentForm : public CustomerDocumentForm
{
public:
    WorkshopDocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~WorkshopDocumentForm() override;

    // The terminal of the file import (Ctrl+F).
    QPushButton *PN_TERMINALE = nullptr;
    // Set by the main menu: the committed/ordered/campaigns summary of a
    // line's code (genere 1, 2, 3); the article card on a deposit (0 all)
    // and for a customer (0 none); the customers form on a record (-1 a new
    // one), answering the record saved there (0 none).
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;
    std::function<void(const QString &codice, int deposito, int mmcc, int ssss)> Apri_scheda_articolo;
    std::function<int(int record)> Apri_cliente;
    QWidget *BTR_INFOCLI = nullptr, *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr;
    void IMPARTClick();
    void ORDARTClick();
    void ARTSTAMOVClick();
    void CLIARTSTAMOVClick();
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);

protected:
    // Closing asks by the exit letters, with or without lines.
    bool canClose() override;
    // The import settings both forms share; each adds its own.
    void Prepara_lavagna(Documento_lavagna &d) override;

    // The customer buttons beside the customer panel.
    void Crea_pulsanti_cliente();
    // The exit deposit of the lines (0 when the form has none).
    virtual int Deposito_righe() const { return 0; }
    // Deposits kept (TAB_MAG DEPOSITI "S") and the campaign quantities shown
    // (option QTACAMPAGNA 1) in the line panel: none by default.
    virtual bool Depositi_righe() const { return false; }
    virtual bool Campagna_righe() const { return false; }
    // The customer to take again once the customers form closed on the
    // current customer or a new one (salvato: the record saved there); 0 none.
    virtual uint32_t Cliente_dopo_scheda(bool nuovo, uint32_t corrente, int salvato);
    // The record is a live customer; refused (rifiuto shown, the customer
    // emptied) when chosen by the user and marked "**".
    bool Cliente_ammesso(uint32_t record, bool interattivo, const QString &rifiuto);

    // The line grid of the job sheet (scheda: ORE and the sheet's widths and
    // bands) or of the coupon, made in Crea_righe: its columns by position,
    // the bands, the code column's caption by the search mode (TAB_MAG
    // CAR_CODI, changed by a click on the codes band).
    void Colonne_righe_officina(bool scheda);
    // The code column's caption and the search mode from TAB_MAG CAR_CODI.
    void Modo_ricerca_iniziale();
    // The rows' colours (deleted, blocked while blocco answers true,
    // selected, charges) and a warranty line's amount shown as "Garanzia".
    void Colori_righe_officina(std::function<bool()> blocco);

    // The code and description lookups of the line grid.
    virtual Ricerca_riga_officina Ricerca_righe();
    // Cell checks of the line grid both forms share.
    // TIPO: "A" or "V" (anything else told and made "A").
    static void Controlla_tipo_riga(QString &valore);
    // GARANZIA: blank or "S" (anything else told and emptied).
    static void Controlla_garanzia_riga(QString &valore);
    // A typed article code, found or chosen (several: the others follow).
    bool Controlla_articolo_riga(QString &valore);
    // DESC of line r: a special line's comment chosen when left blank; on a
    // line without code, the article or code found by the description.
    bool Controlla_descrizione_riga(uint32_t r, QString &valore);
    // The VAT code of a comment's rate on a line (the customer's).
    virtual QString Iva_commento(const QString &aliquota);

    // The line written: a code fills it, a chosen comment's further texts
    // follow the last line.
    void Collega_scritture_righe();
    // Fills line r from its code; after a new last line the article's
    // notes or the form's own further lines; the other articles chosen in
    // the list follow through the clipboard.
    void Riempi_riga(uint32_t r);
    // After a new last line r of a miscellaneous code, its additional
    // descriptions when the user wants them (true when added).
    bool Righe_aggiuntive(uint32_t r);
    // A comment line ".3" after the last line.
    void Accoda_commento(const QString &testo);
    // The grid shows the lines added under it, back on line r.
    void Ricarica_righe(uint32_t r);
    // A label named nome of the line page at row r, column c + 1 of g,
    // after its caption at column c (none when null).
    QLabel *Etichetta_pannello(QGridLayout *g, const char *nome, const char *didascalia, int r, int c);
    // The shared panel of the current line (data: the date of its
    // campaign figures) and the totals; false when no document is open
    // (the panel emptied). impegno_produzione: the workshop commitment is
    // part of the committed quantity (else shown apart by the form).
    bool Mostra_pannello_officina(const QString &data, bool impegno_produzione = true);

    bool m_scelta_multipla = false; // several articles chosen in the list
    int m_modo_ricerca = 1;         // article search mode 1..4 (0: band choice closed)
    QStringList m_testi_commento;   // a chosen comment's further texts
    QString m_note_articolo;        // option NOTEART

    // The committed (1), ordered (2) or campaigns (3) summary of the line.
    void Vista_impegnato(int genere);

    // The article card of the line: the customer's (cliente), else the
    // exit deposit's (deposito) or the whole stock's.
    void Vista_scheda(bool cliente, bool deposito = true);
};

} // namespace vorn
