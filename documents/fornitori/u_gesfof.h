#pragma once
// TFM_GESFOF: " Gestione Preventivi Fornitore". The twin of the supplier
// order form on the supplier document frame: a header page (number, date,
// sigla, state, job, the order the quote went into, the supplier block, and
// the inner pages " dati documento " and " note aggiuntive " with the head
// and tail notes that can be recalled and saved for later quotes) and the
// line grid DBG_OFF over _OFFFMOV; the quote itself is
// Preventivo_fornitore's. A quote taken into an order ("confermato") is
// shown without its save and delete buttons. F8 shows the totals; a save
// prints the lists of the print choice (without and with prices, their
// models MOD_OFS1 and MOD_OFF1 of TAB_MAG), keeps the last one's PDF and,
// from F11, mails it to the addresses of the "Email" page.

#include "documents/fornitori/documento_fornitore_form.h"

#include <memory>

namespace vorn {

class Preventivo_fornitore;
struct Totali_ordine;

class TFM_GESFOF : public SupplierDocumentForm
{
public:
    explicit TFM_GESFOF(QWidget *owner = nullptr);
    ~TFM_GESFOF() override;

    // The order the quote went into.
    ui::AlignEdit *AE_NUMORD = nullptr;
    ui::DateEdit *ME_DATORD = nullptr;
    // " note aggiuntive "
    QLineEdit *ED_NOTET1 = nullptr, *ED_NOTET2 = nullptr, *ED_NOTET3 = nullptr;
    QLineEdit *ED_NOTEC1 = nullptr, *ED_NOTEC2 = nullptr, *ED_NOTEC3 = nullptr;
    QWidget *BTR_CODTES = nullptr, *BTR_CODTESSAL = nullptr, *BTR_CODPIE = nullptr, *BTR_CODPIESAL = nullptr;
    ui::ToolButton *TB_ATTIVASTAMPA = nullptr;
    // The prints after a save: 1 none, 2 without prices, 3 with prices,
    // 4 both (option TIPOSTAMPA, changed by TB_ATTIVASTAMPA).
    int Tipo_stampa = 2;

    Preventivo_fornitore &Preventivo();

    // Loads the quote whose number and date stand in AE_NUMERO and ME_DATA.
    bool Carica_dati();
    void BTR_NUMEROClick() override;
    void TB_CONFClick(bool email) override;
    void TB_ATTIVASTAMPAClick();
    // Double click on the state of a loaded quote: under the administrator
    // password, the state chosen is written and the quote shown again.
    void PN_D_STATODblClick();
    // F8: the fifteen rows of the summary.
    void Totale_documento() override;
    // The saved quote's list: 2 without prices, 3 with prices; the archive
    // PDF when one is due ("" none).
    QString Stampa_documento(int tipo, bool nuovo, bool email);

protected:
    Documento_fornitore &Documento() const override;
    Regole_fornitore Regole() const override;
    bool Documento_caricato() const override { return Caricato; }
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Elimina() override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    int Numero_documento() const override;
    QDate Data_documento() const override;
    Archivio_copie Archivio() const override;
    void Stampa(bool nuovo, bool email) override;
    void Image3DblClick() override;
    void Mostra_pulsanti_dati() override;
    std::vector<QWidget *> Pulsanti_propri() const override;

private:
    // The screen into the quote's header and back.
    void Leggi_testata();
    void Mostra_testata();
    // Supplier and payment of a confirmed or suspended quote stay as stored.
    void Blocca_fornitore(bool bloccato);
    // The save's totals of the live lines (kept for the print), the taxable
    // and VAT into the quote (the save's checks refuse the VAT split).
    void Calcola_totali();
    bool Confermato() const;
    // The OFFFOR record of the quote's number and date (0: none).
    uint32_t Record_preventivo();

    std::unique_ptr<Preventivo_fornitore> m_pre;
    std::unique_ptr<Totali_ordine> m_totali;
    int m_tipo_stampa_opzione = 2;
    bool m_genera_pdf = false; // option GENERAPDF
};

extern TFM_GESFOF *FM_GESFOF;

} // namespace vorn
