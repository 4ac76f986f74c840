#pragma once
// TFM_GESFAT: the invoice made from another document and the trade-in.
// The header's job-sheet/coupon number AE_N_LAVOFFIC and contract number
// AE_NCONTRA with their lookups; the loading of a job sheet, a coupon
// (kept record-locked while it is on the form) or a vehicle-sale contract
// into a new invoice; the trade-in page "Permuta" with the data of the
// margin-register purchase; the packaging invoice of the packaging card.
// Before a save the form hands the sheet, the contract and the trade-in to
// the confirmation; after saving a used vehicle alone it proposes the
// invoice of its contract's fees and accessories. A contract handed over
// from outside comes in through Passa_contratto.

#include "lib/registrazioni/base/permuta_fattura.h"
#include "lib/vendite/fonti_fattura.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <cstdint>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vorn {

class Conferma_fattura;
class TFM_GESFAT;
struct Permuta_fattura;

class Fonti_gesfat
{
public:
    Fonti_gesfat(TFM_GESFAT &form, QFormLayout *documento);
    ~Fonti_gesfat();

    // Document panel.
    ui::AlignEdit *AE_N_LAVOFFIC = nullptr, *AE_NCONTRA = nullptr;
    ui::DateEdit *ME_DCONTRA = nullptr;
    QWidget *BTR_OFFICINA = nullptr, *BTR_CONTRATTI = nullptr;
    QLabel *PN_SCHEDA = nullptr; // caption of AE_N_LAVOFFIC, by the causal
    // " scontrino ": the stored receipts of the invoice's customer (all
    // without one); the one chosen gives number, date and, when the
    // workstation's register has one, its serial.
    QWidget *BTR_SC_NUMERO = nullptr;
    void BTR_SC_NUMEROClick();
    // "Permuta"
    QWidget *dxTS_PERMUTA = nullptr;
    QLineEdit *ED_P_CODICE = nullptr, *ED_P_DESC = nullptr, *ED_P_TELAIO = nullptr, *ED_P_CIVAACQ = nullptr,
              *ED_P_MARCA = nullptr, *ED_P_MODELLO = nullptr, *ED_P_COLORE = nullptr, *ED_P_TARGA = nullptr,
              *ED_P_CIVAVEN = nullptr, *ED_P_CIVAMAR = nullptr;
    ui::AlignEdit *AE_P_COSTO = nullptr, *AE_P_PREZZO = nullptr, *AE_P_PREZZOLOR = nullptr, *AE_P_CILIN = nullptr,
                  *AE_P_ANNO = nullptr, *AE_P_KM = nullptr, *AE_P_NUMERO = nullptr;
    ui::DateEdit *ME_P_DATA = nullptr;
    ui::ComboBox *CB_P_DEPOSITO = nullptr, *CB_CVEND = nullptr;
    QLabel *LB_D_IVAACQ = nullptr, *LB_D_IVAVEN = nullptr, *LB_D_IVAMAR = nullptr;
    QWidget *BTR_CODICE = nullptr, *BTR_IVAACQ = nullptr, *BTR_IVAVEN = nullptr, *BTR_IVAMAR = nullptr;

    // Form state.
    QString Tipo_scheda; // "S" job sheet, "T" coupon, "" none
    int Num_scheda = 0, Num_contratto = 0;
    uint32_t Rec_scheda = 0, Rec_contratto = 0;
    bool Contratto_passato = false, Resto_contratto_usato = false;
    QString Codice_permuta, Telaio_permuta;
    uint32_t Rec_mezzo_permuta = 0, Rec_telaio_permuta = 0;
    double Prezzo_permuta = 0, Prezzo_ivato_permuta = 0, Aliquota_acquisto_permuta = 0, Aliquota_vendita_permuta = 0;
    // A loaded invoice's trade-in purchase as loaded, and its N_REGUSA
    // (0 when no movement line was found).
    Permuta_salvata Permuta_caricata;
    int Numero_usato = 0;
    // GESIMB.ini [DOCUMENTO]: the packaging invoice's causal, account and
    // comments.
    int Causale_imballi = 0, Mmcc_imballi = 0, Ssss_imballi = 0;
    QStringList Commenti_imballi;
    // TAB_MAG CAUCONACC when usable: the causal of the invoice for the
    // remainder of a used-vehicle contract (0: none proposed).
    int Causale_resto = 0;

    bool Apri();
    void Chiudi();
    void Leggi_opzioni();
    // Every reset: the sources cleared, the coupon released, the page closed.
    void Azzera();
    // The causal applied: the fields it opens, the trade-in page prepared.
    void Causale(bool caricamento);
    // A stored invoice: its sheet or coupon (locked), contract and trade-in.
    // False: the coupon is held elsewhere (shown; the form resets).
    bool Carica();
    // The header rules of the fields here; true when w is one of them.
    bool Uscita_campo(QWidget *w);
    // The lines page needs the sheet or coupon typed to be the loaded one.
    bool Puo_entrare_corpo();
    void BTR_OFFICINAClick();
    void BTR_CONTRATTIClick();
    void Carica_dati_officina(uint32_t record);
    void Carica_dati_tagliando(uint32_t record);
    bool Verifica_contratto(uint32_t record, bool chiedi);
    void Carica_dati_contratto(uint32_t record);
    // A contract handed over from outside (the contract form through the
    // main menu, the remainder after a save): a new invoice under causale
    // with the contract loaded, no administrator's password asked and no
    // warning that it was invoiced already. filtro and filtro_sql, when
    // given, replace the causal lookup's filter. False when the contract
    // was not loaded: the invoice is then empty, but for causal 0, where
    // the contract waits in the header for a causal to be chosen.
    bool Passa_contratto(uint32_t record, int causale, const QString &filtro = {}, const QString &filtro_sql = {});
    // What the causal's reset keeps of a contract handed over.
    struct Contratto_consegnato
    {
        bool passato = false;
        int numero = 0;
        QDate data;
        uint32_t record = 0;
    };
    Contratto_consegnato Consegnato() const;
    void Riconsegna(const Contratto_consegnato &c);
    // Before a save: the contract whose remainder the save will propose (a
    // new used-vehicle invoice leaving fees or accessories to invoice
    // apart, with a remainder causal configured); 0 none.
    uint32_t Resto_da_proporre() const;
    // After the save and its reset: the message, then the remainder invoice
    // under Causale_resto.
    void Proponi_resto(uint32_t record);
    // Off: the margin-register purchase data emptied and locked.
    void AttivaFatturaAcquisto(bool spento);
    void CB_CVENDChange();
    void BTR_CODICEClick();
    // The VAT lookups of the page (BTR_IVAACQ, BTR_IVAVEN, BTR_IVAMAR).
    void BTR_IVAACQMARClick(QWidget *pulsante);
    // The resale prices: modo 1 the gross was typed, 2 the net.
    void CalcoloprezzoUSA(int modo);
    // The trade-in as the page shows it.
    Permuta_fattura Permuta() const;
    // Before a save: sheet, contract and trade-in to the confirmation, the
    // coupon's lock handed over to it. After a refused save the lock is
    // taken again.
    void Prima_del_salvataggio(Conferma_fattura &c);
    void Salvataggio_rifiutato();
    void Genera_Fattura_Imballi(int mmcc, int ssss, const QString &testo);

private:
    void Pagina_permuta();
    // Shown and captioned "Dati Permuta" under a causal with a trade-in.
    void Apri_pagina_permuta();
    // ED_P_CODICE, ED_P_TELAIO and the three VAT codes: their rules run only
    // when changed since they got the focus.
    bool Campo_codice_permuta(const QWidget *w) const;
    void Svuota_mezzo();
    void Mostra_mezzo(Tabella &mezzi);
    void Mostra_telaio(Tabella &telai);
    void Permuta_modificabile(bool si);
    bool Codice_iva(QLineEdit *campo, QLabel *etichetta, bool vendita, double &aliquota);
    void Iva_acquisto_cambiata(double aliquota);
    void Mostra_permuta_contratto(const Permuta_contratto &p);
    void Carica_permuta(int numero, const QDate &data);
    bool Blocca_tagliando(uint32_t record);
    // A source (cosa: "una Scheda Officina", ...) loads under the causal
    // typed once it is the invoice's and read again; else the message, the
    // source's number (contract's or sheet's) emptied and false.
    bool Causale_per_fonte(const char *cosa, bool contratto);
    void Nessuna_scheda();
    // The sheet's or coupon's customer (cosa: "la Scheda Officina", ...):
    // none in the archive gives the message and an empty invoice.
    bool Cliente_fonte(const Testata_scheda &t, const char *cosa);
    // After a load the customer can no longer be changed (nor, with carta,
    // the fidelity card).
    void Cliente_bloccato(bool carta);
    void Carica_scheda(uint32_t record); // Carica_dati_officina past the causal
    QString Esecarusa() const;
    QString Esescausa() const;
    QString Permar() const;
    TFM_GESFAT &f;
    Archivi_fonti a;
    uint32_t m_tagliando_bloccato = 0;
};

} // namespace vorn
