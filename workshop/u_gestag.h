#pragma once
// TFM_GESTAG: " Gestione Tagliandi di Accettazione". The customer-document
// frame with a header page (number, date, operator, state, the document
// that collected the coupon, the total, the optional customer and the inner
// page " dati documento " with the price list, the person, the object, the
// problems, the notes and the dates) and the line grid DBG_ORD over
// _TAGLIDET; the coupon itself is Tagliando's. A coupon is held (record
// lock) from its load until the form is cleared; one held elsewhere shows
// read-only.

#include "workshop/documento_officina_form.h"

#include <memory>

namespace vorn {

class Tagliando;

class TFM_GESTAG : public WorkshopDocumentForm
{
public:
    explicit TFM_GESTAG(QWidget *owner = nullptr);
    ~TFM_GESTAG() override;

    ui::AlignEdit *AE_OPERATORE = nullptr;
    QLabel *LB_D_OPERATORE = nullptr;
    ui::ComboBox *CB_STATO = nullptr;
    QLabel *PN_D_INTEDOC = nullptr, *PN_D_NDOC = nullptr, *PN_D_DDOC = nullptr, *PN_D_TOTALE = nullptr,
           *PN_D_GIORNI = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_CLIENTE = nullptr, *BTR_PERSONA = nullptr;
    // " dati documento "
    QLineEdit *ED_NOMINATIVO = nullptr, *ED_TELEFONO = nullptr, *ED_EMAIL = nullptr, *ED_OGGETTO = nullptr,
              *ED_PROBLEMI1 = nullptr, *ED_PROBLEMI2 = nullptr, *ED_NOTE1 = nullptr, *ED_NOTE2 = nullptr,
              *ED_ADDETTO = nullptr;
    ui::DateEdit *ME_DATACON = nullptr, *ME_DATARIT = nullptr;

    Tagliando &Coupon();
    bool Dati_Cliente(uint32_t record, bool interattivo) override;

    // Loads the coupon at that TAGLIAND record.
    bool Carica_dati(uint32_t record);
    void BTR_NUMEROClick();
    void BTR_PERSONAClick();
    void TB_CONFClick();
    void TB_ABILITAClick();
    // F5 (-1) and F6 (+1) on a loaded coupon.
    void TB_PREVNETXClick(int verso);
    // PN_D_GIORNI: the days from the coupon date to the delivery date.
    void Mostra_giorni();
    // The total of the live lines into PN_D_TOTALE.
    void Mostra_totale();
    // The toolbar of the header (righe false) or of the lines page.
    void Barra_pagina(bool righe);

protected:
    Documento_cliente &Documento() const override;
    void Leggi_testata() override;
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Salva() override { TB_CONFClick(); }
    void Elimina() override;
    void Scorri(int verso) override { TB_PREVNETXClick(verso); }
    void Totale() override {}
    bool Puo_entrare_corpo() override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Tasto_righe(QKeyEvent *e) override;
    // The current line's panel (after every move and write of a line).
    void Mostra_riga_corrente() override;
    void Riga_rimessa() override { Mostra_riga_corrente(); }

private:
    void Mostra_testata();
    void Stampa(bool nuovo, bool email) override;
    Archivio_copie Archivio() const override;
    Modello_cliente Modello_documento() override;
    void Prepara_lavagna(Documento_lavagna &d) override;
    void Cambia_listino_righe(int listino) override;
    // The tools of the line page: the terminal choice, the article panels.
    void Crea_strumenti_righe();
    // MENU_PREZZO: the alternatives on Ctrl+A; no article notes, image or form.
    void Adatta_menu_righe();
    // A click on a column heading: the article column finds a line, the
    // description column chooses the language of the descriptions.
    void DBG_ORDColumnClick(int colonna);
    QString m_lingua, m_nome_lingua;
    // A comment's VAT code as a coupon line takes it (no customer, no split
    // payment).
    QString Iva_commento(const QString &aliquota) override;
    uint32_t Cliente_dopo_scheda(bool nuovo, uint32_t corrente, int salvato) override;
    QString Sigla_documento() const override { return {}; }
    QString Tipo_lavagna() const override { return QStringLiteral("P"); }
    void Cerca_operatore(bool lista);

    std::unique_ptr<Tagliando> m_tag;
};

extern TFM_GESTAG *FM_GESTAG;

} // namespace vorn
