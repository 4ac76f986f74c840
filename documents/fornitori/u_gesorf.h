#pragma once
// TFM_GESORF: " Gestione Ordini Fornitore". The supplier document frame
// with the order's own header (state, quote reference, exchange rate,
// delivery dates, accounting page), its lines on _ORDMOVF, the save and
// deletion through Ordine_fornitore, the totals (F8) and the print with its
// PDF copy.
//
// The quote pick-up (BTR_OFFERTA) in gesorf_offerta.cpp; the article
// selection page and the parts-order file (TB_ESPORTA, F12) in
// gesorf_selezione.cpp.

#include "documents/fornitori/documento_fornitore_form.h"

#include <memory>

namespace vorn {

class Ordine_fornitore;
class Pagina_selezione_fornitore;
class Prezzi_ordine;
struct Esito_generazione_selezione;
struct Modello_cliente;

class TFM_GESORF : public SupplierDocumentForm
{
public:
    explicit TFM_GESORF(QWidget *owner = nullptr);
    ~TFM_GESORF() override;

    // The order's own header controls.
    QWidget *PN_PREVENTIVO = nullptr, *BTR_OFFERTA = nullptr;
    ui::AlignEdit *AE_OFFNUM = nullptr, *AE_CAMBIO = nullptr, *AE_ACCONTO = nullptr;
    ui::DateEdit *ME_OFFDAT = nullptr, *ME_DATACON = nullptr, *ME_DATAEFF = nullptr, *ME_DATAULT = nullptr;
    QLineEdit *ED_CORTESE = nullptr, *ED_NOTECON = nullptr;
    ui::ComboBox *CB_PAGATO = nullptr;
    ui::ToolButton *TB_ESPORTA = nullptr;
    // "Selezione articoli": reachable with a supplier, cleared on entry.
    Pagina_selezione_fornitore *dxTS_SELEARTI = nullptr;

    Ordine_fornitore &Ordine();
    // Loads the ORDFOR record (locked until the next clear).
    void Carica_dati(uint32_t record);
    // F10 (email false) and F11.
    void TB_CONFClick(bool email) override;
    // F12: saved as F10, then the parts-order file of the saved order.
    void TB_ESPORTAClick();
    // The parts-order file of the order just saved (ORDFOR and the lines).
    void EsportaOrdine();
    // F8: the fifteen rows of the summary.
    void Totale_documento() override;
    void BTR_NUMEROClick() override;
    // The quotes still to be confirmed (of the supplier when chosen); the
    // chosen one becomes the new order's header and lines.
    void BTR_OFFERTAClick();
    void Image3DblClick() override;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    // CAMPADET with QTACAMPAGNA.
    bool Apri_tabelle_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Elimina() override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    Documento_fornitore &Documento() const override;
    Regole_fornitore Regole() const override;
    bool Documento_caricato() const override { return Caricato; }
    double Cambio() const override;
    double Quantita_campagna(const QString &articolo) override;
    void Fornitore_scelto() override;
    void Mostra_pulsanti_dati() override;
    std::vector<QWidget *> Pulsanti_propri() const override;
    std::vector<QWidget *> Pagine_laterali() const override;
    void Verifica_fornitore(const QString &codice) override;
    int Numero_documento() const override;
    QDate Data_documento() const override;
    Archivio_copie Archivio() const override;
    void Stampa(bool nuovo, bool email) override;

private:
    // The state from the live lines' quantities, shown in PN_D_STATO.
    void Mostra_stato();
    // The header on screen into the order.
    void Leggi_testata();
    // The totals of the save (the save's line rule; its checks refuse the
    // VAT split).
    void Calcola_totali();
    Modello_cliente Modello_ordine();
    // The ORDFOR record of the number and date on screen (0: none).
    uint32_t Record_ordine();
    // The linked quote's number and date (0 and empty when none).
    std::pair<int, QDate> Preventivo_collegato();
    // The order's header and lines on screen after a quote pick-up.
    void Mostra_offerta();
    // Colours and sizes of TAB_DEP in the pick lists.
    void Imposta_colori_taglie();
    // The selection page (gesorf_selezione.cpp).
    void Crea_pagina_selezione();
    bool Puo_entrare_selezione();
    void Pagina_cambiata(QWidget *pagina);
    void Righe_generate(const Esito_generazione_selezione &e);
    Prezzi_ordine &Prezzi_selezione();
    // Keys of the selection page's controls; true when handled (consumato:
    // the key goes no further).
    bool Tasto_selezione(QWidget *w, QKeyEvent *e, bool &consumato);

    std::unique_ptr<Ordine_fornitore> m_ord;
    struct Totali_stampa;
    std::unique_ptr<Totali_stampa> m_totali;
    bool m_qta_campagna = false, m_genera_pdf = false;
    bool m_salva_con_email = false, m_invia_email = false, m_invia_pec = false, m_area_pdf = false;
    QString m_customer;                  // dealer code of the parts-order file
    bool m_esporta = false;              // the save came from TB_ESPORTA
    std::unique_ptr<Tabella> m_chiusa;   // the customer tables the selection's prices never read
    std::unique_ptr<Tabella> m_campadet; // the campaign quantities, with QTACAMPAGNA
    std::unique_ptr<Prezzi_ordine> m_prezzi_selezione;
};

extern TFM_GESORF *FM_GESORF;

} // namespace vorn
