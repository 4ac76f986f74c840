#pragma once
// TFM_GESRIC: " Gestione Ricevute Fiscali". The document frame with a
// header page (number, date, sigla, causal, deposit, job, sheet, customer
// and the inner page " dati documento " with list, discounts, cash payment
// kind and note) and the line grid DBG_FAT over _RICMOV with the running
// totals; the receipt itself is Ricevuta_fiscale's. F10 saves, F3 deletes,
// " Annulla" cancels, F8 shows the totals.

#include "documents/comune/documento_form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QToolButton;

namespace vorn {

class DocumentLineGrid;
class Ricevuta_fiscale;

class TFM_GESRIC : public DocumentForm
{
public:
    explicit TFM_GESRIC(QWidget *owner = nullptr);
    ~TFM_GESRIC() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_CODCAUSA = nullptr, *AE_COMMESSA = nullptr, *AE_N_LAVOFFIC = nullptr,
                  *AE_MMCC = nullptr, *AE_SSSS = nullptr, *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_CLIENTE = nullptr, *ED_TIPOPAGCAS = nullptr, *ED_NOTE = nullptr;
    // PN_SCHEDA: the caption of the sheet number, by the causal's letter.
    QLabel *PN_SCHEDA = nullptr;
    QLabel *PN_D_SEZIONALE = nullptr, *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr, *LB_D_TIPOPAGCAS = nullptr,
           *LB_D_VTOTALE = nullptr, *LB_D_VSPESE = nullptr, *LB_D_VTOTQTA = nullptr, *LB_D_ELIMINATO = nullptr,
           *LB_D_RIGA = nullptr;
    ui::ComboBox *CB_DEPOSITO = nullptr, *CB_LISTINO = nullptr;
    ui::ToolButton *TB_ANNULLA = nullptr, *TB_PRELIEVO = nullptr, *TB_ABILITA = nullptr;
    // The report designer on the receipt's model, beside the number.
    ui::ToolButton *Image3 = nullptr;
    ui::ToolButton *Image9 = nullptr; // the picking list's model
    QWidget *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_TIPOPAG = nullptr,
            *BTR_COMMESSA = nullptr, *BTR_OFFICINA = nullptr, *BTR_INFOCLI = nullptr;
    ui::ToolButton *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr;
    DocumentLineGrid *DBG_FAT = nullptr;
    // Orders into the receipt: the command on the lines page and the
    // picking page over _ORDRIC.
    // Plain buttons: their F-key captions must not take the form's keys.
    QToolButton *TB_ORDINI = nullptr, *TB_OFFERTE = nullptr, *TB_ORD_PRE = nullptr, *TB_ORD_ESC = nullptr,
                *TB_ORD_SEL = nullptr, *TB_ORD_ART = nullptr;
    QPushButton *PN_TERMINALE = nullptr;
    QWidget *dxTS_ORDINE = nullptr;
    QLabel *PN_ORDINT = nullptr, *PN_ORDRES = nullptr;
    ui::WorkGrid *DBG_ORD = nullptr;
    // The customer's open orders list; the chosen ORDCLI record, 0 none.
    std::function<uint32_t()> Lista_ordini;
    // The customer's open quotes list; the chosen PREVENTI record, 0 none.
    std::function<uint32_t()> Lista_preventivi;

    Ricevuta_fiscale &Ricevuta();

    // The list hooks (the lookup lists of the menu's libraries); each gives
    // the chosen record, 0 for none.
    std::function<uint32_t()> Lista_ricevute, Lista_clienti;
    // The job sheets still open (OFFICINA) or the coupons (TAGLIAND), by
    // the causal's letter; the chosen record, 0 for none.
    std::function<uint32_t(bool tagliandi)> Lista_schede;
    // The customer form on a new customer (-1) or on that CLIENTI record;
    // the record it saved, 0 for none.
    std::function<int(int record)> Apri_cliente;
    // Ctrl+A on an article line: the article form (record in ARTICOLI).
    std::function<void(int record)> Apri_articolo;
    // After a save, the print of the receipt (record in RICEVUTE).
    std::function<void(uint32_t)> Stampa_ricevuta;

    bool Dati_causale(int codice);
    bool Dati_Cliente(int mmcc, int ssss);
    // Loads the stored receipt at that record of RICEVUTE.
    bool Carica_dati(uint32_t record);
    // A job sheet handed over: a new receipt under that causal and, when
    // the causal was taken, the sheet at that OFFICINA record.
    void Consegna_scheda_officina(int causale, uint32_t record);
    // The sheet at that OFFICINA record into the new receipt; false: shown.
    bool Carica_dati_officina(uint32_t record);
    void TB_CONFClick();
    // Delete (annulla false) or cancel the loaded receipt, after the question.
    void TB_ELIMINAClick(bool annulla);
    void TB_ABILITAClick();
    void BTR_OFFICINAClick();
    // The stock check off (administrator's password) or on again.
    void PN_QTADblClick();
    void BTR_COMMESSAClick();
    // The receipt causals' list (kind I, counters 1..30); the chosen one
    // is applied.
    void BTR_CAUSALEClick();
    // Double click on the causal's description: the accounting lock.
    void PN_D_CAUSALEDblClick();
    // The cash payment kinds' list (kind +, receipts among their uses).
    void BTR_TIPOPAGClick();
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);
    // F5: an open order of the customer onto the picking page.
    void TB_ORDINIClick();
    // F9 on the picking page: the chosen rows into the lines.
    void TB_ORD_PREClick();
    void TB_ORD_ESCClick();
    // " Selezione": every row chosen, or none, after the question.
    void TB_ORD_SELClick();
    // F8 on the picking page: the rows' order.
    void TB_ORD_ARTClick();
    // " Lista Prelievo": the article lines on the model PRELFAT.
    void TB_PRELIEVOClick();
    // F12: an open quote of the customer, all its lines at once.
    void TB_OFFERTEClick();
    // F8: the 13 rows of the summary.
    void Totale_documento();
    // The line panel's figures: committed, ordered, campaigns (1, 2, 3,
    // the date for 3) to their summary; stock and availability to the
    // article card (deposit index, customer).
    QLabel *LB_D_GIAATT = nullptr, *LB_D_GIATOT = nullptr, *LB_D_IMPEGNATO = nullptr, *LB_D_ORDINATO = nullptr,
           *LB_D_QTACAM = nullptr, *LB_D_QTADIS = nullptr;
    QWidget *PN_QTADIS = nullptr;
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;
    std::function<void(const QString &codice, int deposito, int mmcc, int ssss)> Apri_scheda_articolo;
    void Riepilogo_riga(int genere);
    // deposito: the click was on the deposit's stock.
    void ARTSTAMOVClick(bool deposito);
    void CLIARTSTAMOVClick();
    // How a typed article code is sought: 1 article code, 2 supplier's
    // code, 3 EAN code, 4 all three (the codes band's click).
    int Modo_ricerca_articolo = 1;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    ui::WorkGrid *Griglia() const override;
    void Salva() override { TB_CONFClick(); }
    void Elimina() override { TB_ELIMINAClick(false); }
    void Totale() override { Totale_documento(); }
    bool Puo_entrare_corpo() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The date is completed at every exit, checked or not.
    void exitEdit(QWidget *w) override;
    // Closing asks when the exit letters say so, lines or not.
    bool canClose() override;

private:
    // The header fields a stored receipt may still change (off when it is
    // reprint only).
    std::vector<QWidget *> Campi_modificabili() const;
    void Crea_pannello_riga();
    void Mostra_riga_corrente();
    // The current written line's code and kind, no cell in edit.
    bool Riga_articolo(QString &codice, QString &tipo);
    // The typed code of line r by the search kind: the article's own code.
    void Codice_di_ricerca(uint32_t r, QString &valore);
    // The kind, code and description columns: the typed value turned into
    // the line's item (its list when not found), false when refused.
    bool Controlla_voce(uint32_t r, const QString &campo, QString &valore);
    // The line r filled from its kind and code (codice: typed or found now,
    // so a miscellaneous code may bring its further descriptions).
    void Dati_voce(uint32_t r, bool codice);
    // A descriptive line (".3") after the lines.
    void Nota_riga(const QString &testo);
    // Ctrl + a letter in the grid at rest.
    void Comando_ctrl(int tasto);
    // The price-list window: Ctrl+L at rest or the price column's button.
    void DBG_FATPREZZOButtonClick();
    // Ctrl+I, Ctrl+W, Ctrl+F: board, clipboard or terminal rows into lines.
    // chiedi false: the rows were chosen already (the articles list).
    void Importa_righe(int tasto, bool chiedi = true);
    // The current line is a written one (articolo: a live article line);
    // the buffer on it.
    bool Riga_scritta(bool articolo);
    void Chiudi_prelievo();
    // The steps of the order commands on the status bar (false: no more).
    void Passi_stato(bool mostra);
    // Where Enter in a header field sends the focus; null: the next control.
    QWidget *Campo_dopo_invio(QWidget *w) const;
    // A receipt of the number, date and causal typed is loaded.
    void Carica_digitata();
    // The tool bar of the header page by the receipt's state and rights.
    void Mostra_pulsanti();
    void Leggi_testata();
    void Mostra_testata();
    void Aggiorna_totali();
    std::unique_ptr<Ricevuta_fiscale> m_ric;
    bool m_salva_negato = false, m_elimina_negato = false, m_data_errata = false;
    // Several articles were chosen (the others on the clipboard); lines
    // were added after the line being checked.
    bool m_altri_scelti = false, m_righe_aggiunte = false;
    QString m_note_articolo; // NOTEART of GESRIC.ini: the article notes copied as lines
    QString m_stato;
};

extern TFM_GESRIC *FM_GESRIC;

} // namespace vorn
