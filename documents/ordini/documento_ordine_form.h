#pragma once
// The frame of the customer order and quote forms: F10 and F11
// (" Salva+Email") run one save, TB_CONFClick, without or with the mail;
// the row panel under the line grid with the stock side views, the cell
// texts and the column-header clicks (find a line, the description
// language), alike for both.

#include "documents/comune/documento_cliente_form.h"

#include <functional>

namespace vorn {

class OrderDocumentForm : public CustomerDocumentForm
{
public:
    // Closing asks exactly when the warehouse setting names the form,
    // whatever the document holds; F4 clears without a question.
    OrderDocumentForm(QWidget *owner, const QString &nome, const QString &titolo)
        : CustomerDocumentForm(owner, nome, titolo)
    {
        Uscita_semplice = true;
    }

    // The document checked and saved; then printed and, with email, mailed.
    virtual void TB_CONFClick(bool email) = 0;

    // The terminal whose file Ctrl+F reads ("T" + Terminale_import).
    ui::ToolButton *PN_TERMINALE = nullptr;
    void PN_TERMINALEClick();

    int Tipo_codice_articolo = 1; // article search: 1 code, 2 supplier code, 3 EAN, 4 all

    // Row panel under the line grid (pannello_ordine.cpp).
    QLabel *LB_D_DESCRIZIONE = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_CLASCONTI = nullptr,
           *LB_D_SCONTOMEDIO = nullptr, *LB_D_PROVV = nullptr, *LB_D_NOTEART = nullptr, *LB_D_NLOTTO = nullptr,
           *LB_D_SCONTI = nullptr, *LB_D_RIGA = nullptr, *LB_D_IMPEGNATO = nullptr, *LB_D_ORDINATO = nullptr,
           *LB_D_GIACENZA = nullptr, *LB_D_QTACAM = nullptr, *LB_D_QTADIS = nullptr;
    QWidget *PN_QTADIS = nullptr;
    QString Lingua_descrizioni, Nome_lingua;

    // What the main menu opens for the form (set when it creates it).
    std::function<void(const QString &codice, int mmcc, int ssss)> Apri_scheda_articolo;
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;

    void Pannello_riga();
    void IMPARTClick();
    void ORDARTClick();
    void CAMARTClick();
    void ARTSTAMOVClick();
    void CLIARTSTAMOV();
    void DBG_ORDColumnClick(int colonna);

protected:
    // The panel under the grid, the cell texts, the header clicks and the
    // panel following the current line.
    void Crea_pannello_riga();
    // Option QTACAMPAGNA: the campaign quantities in the panel.
    bool Qta_campagna = false;
    // Vehicle lines show their model's stock (the quote has none).
    virtual bool Mezzi_nel_pannello() const { return true; }
    // Every live article line described again in Lingua_descrizioni;
    // the frame's: the translation line keeps the buffer's last 2 fields.
    virtual void Ripristina_descrizioni();
    void Trova_riga();
    void Scegli_lingua();
    void Vista_impegnato(int genere);
    void Vista_scheda(bool cliente);
    void Riga_rimessa() override { Pannello_riga(); }
    void Mostra_riga_corrente() override { Pannello_riga(); }

    void Salva() override { TB_CONFClick(false); }
    void Crea_pulsante_terminale();
    // Board rows are looked up by their whole code.
    void Prepara_lavagna(Documento_lavagna &d) override;
    // A click on the codes band (0) chooses the kind of code the code column
    // searches by, and captions the column after it.
    void Banda_codici_articolo(int banda);
    // At show: the search kind of TAB_MAG.CAR_CODI (1..4, else 1), the code
    // column captioned after it.
    void Codici_articolo_da_magazzino();
    // The article of line r's typed code (valore) by Tipo_codice_articolo,
    // else chosen in the articles list (priced by the list in force);
    // valore becomes its code. False when none was found or chosen.
    // Several chosen in the list: Altri_scelti, the others on the clipboard.
    bool Articolo_riga(uint32_t r, QString &valore, Tabella &mag);
    bool Altri_scelti = false;
    // After the line of the first one is filled: the others chosen become
    // lines from the clipboard, without a question.
    void Altri_articoli_scelti(uint32_t r);
    // The line cells the order and quote grids check alike, after the code
    // and the quantity: UM, IVA, amount, price, discounts, commission,
    // colour, size, lots, arrival and notes (mag: Magazzino_per_riga(r));
    // false refused (said).
    bool Controlla_valori_riga(uint32_t r, const QString &campo, QString &valore, Tabella &mag);
    // A quantity above 100000 only after Yes to the question.
    static bool Quantita_confermata(double q);
    // The pack warning of quantity q on article line r: testo + the two
    // multiples around q. The article's PEZZIXCONF, -1 for no article line.
    double Avviso_confezione(uint32_t r, double q, const QString &testo);
};

} // namespace vorn
