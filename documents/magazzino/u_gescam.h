#pragma once
// TFM_GESCAM: " Gestione Campagne", the sales campaigns. The document frame
// with the pages "Dati" (number, period, customer, notes) and "Dettaglio "
// (the article lines DBG_CAM over _CAMPADET with the information box under
// them). The campaign itself is Campagna_vendita's: a loaded campaign is
// held (record lock) until the form is cleared; its save and deletion are
// one posting each.

#include "documents/comune/documento_form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace vorn {

class Campagna_vendita;
class Tabella;

class TFM_GESCAM : public DocumentForm
{
public:
    explicit TFM_GESCAM(QWidget *owner = nullptr);
    ~TFM_GESCAM() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_CLIENTE = nullptr, *ED_NOTE1 = nullptr, *ED_NOTE2 = nullptr, *ED_NOTE3 = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_CLIENTE = nullptr, *BTR_INFOCLI = nullptr;
    ui::ToolButton *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr;
    QLabel *LB_D_TELEFONI = nullptr;
    ui::WorkGrid *DBG_CAM = nullptr;
    QLabel *LB_D_RIGA = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_IMPEGNATO = nullptr, *LB_D_ORDINATO = nullptr,
           *LB_D_GIACENZA = nullptr, *LB_D_QTADIS = nullptr, *LB_D_VTOTQTA = nullptr;
    QWidget *PN_QTADIS = nullptr;
    ui::ToolButton *PN_TERMINALE = nullptr;

    // The customer form through the main menu (record -1 for a new one;
    // the record saved, 0 for none).
    std::function<int(int record)> Apri_cliente;
    // The committed (genere 1) or ordered (2) summary of an article, and the
    // article card (with the campaign's customer when mmcc is above 0).
    std::function<void(const QString &codice, int genere)> Apri_riepilogo;
    std::function<void(const QString &codice, int mmcc, int ssss)> Apri_scheda_articolo;

    Campagna_vendita &Campagna();
    // The running total of the quantities of the lines not marked removed.
    double Totale_quantita() const;
    // The status text of the campaign on the form.
    QString Testo_modo() const;

    void Carica_campagna(uint32_t record);
    void Dati_Cliente(uint32_t record, bool interattiva);
    void BTR_NUMEROClick();
    void BTR_CLIENTEClick();
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);
    void PN_TERMINALEClick();
    // The information box's panels: committed, ordered, the article card,
    // the card with the customer.
    void IMPARTClick();
    void ORDARTClick();
    void ARTSTAMOVClick();
    void CLIARTSTAMOV();
    // The first band's click: the code kind of the article column.
    void DBG_CAMBandClick(int banda);
    // The code column's header: a line found by code or description.
    void DBG_CAMColumnClick(int colonna);
    void TB_CONFClick();
    void TB_ELIMINAClick();
    // The rows of _LAVDET selected become lines; the count.
    int ImportaLavagna();
    // The information box for the grid's current line.
    void Mostra_riga();

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    void Salva() override { TB_CONFClick(); }
    void Elimina() override { TB_ELIMINAClick(); }
    bool canClose() override;

private:
    struct Stato;
    void Costruisci();
    void Costruisci_griglia();
    bool Articolo_cella(uint32_t riga, QString &testo, bool per_descrizione);
    bool Quantita_cella(uint32_t riga, QString &testo);
    void Ricalcola_totale();
    void Componenti(uint32_t riga, double quantita);
    // The article on which ARTICOLI stands, taken unless the customer buys
    // only under sale conditions and has none for it (asked).
    bool Articolo_ammesso(Tabella &articoli);
    // The article of the current line for the panels ("" when none or while
    // a cell is being edited).
    QString Articolo_pannello();
    void Pannelli_pagina(bool corpo);
    void Dimentica_cliente();
    void Fuoco_esito(const QString &campo);
    std::unique_ptr<Stato> m;
};

extern TFM_GESCAM *FM_GESCAM;

} // namespace vorn
