#pragma once
// Customers (CLIENTI): the account pair MMCC+SSSS with the next free
// sub-account under a master code of TAB_AUT, the chart-of-accounts row,
// the fiscal and e-invoice checks of the save, the sub-tables edited on work
// copies (destinations, notes, group, article and class conditions) and the
// hand-over to the document forms. A save writes every table inside one
// posting bracket: all or nothing.

#include "masterdata/clienti_fornitori/anagrafica_conto.h"
#include "masterdata/clienti_fornitori/cliente_archivi.h"
#include "platform/ui/widgets_fwd.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace vorn {

struct Dati_fiscali;

class TFM_GESCLI : public TFM_ANAGRAFICA_CONTO
{
public:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    explicit TFM_GESCLI(QWidget *owner = nullptr);
    ~TFM_GESCLI() override;

    // Hand-over with the main menu (Rec_da_caricare -2): a new customer
    // filled from the fifteen texts of the document.
    QStringList Dati_nuovo_cliente;
    QWidget *Panel_GESCLI = nullptr;

    void Azzera_scheda_cliente(bool solo_pulizia);
    // The customer of that record after a clear-only reset: the page in
    // front and CLIENTI's index order are kept.
    void Carica_scheda(uint32_t record) override;
    // The neighbour in CLIENTI's order, wrapping at both ends, loaded as
    // above (the previous customer's locks released first).
    void Carica_navigato() override;
    void Archivio_vuoto_navigato() override;
    // F10 (new entry after the save) or F11 (the saved customer again).
    bool Salva(bool continua);
    void BTR_CLIENTEClick();
    // Destinations from the sheet "DESTINATARI" of a workbook (.xls, .xlsx).
    void TB_EXCELClick();
    // The notes of the loaded customer with its data ("SCHEDA NOTE CLIENTE"),
    // or on the turnover page the turnover ("SCHEDA FATTURATO CLIENTE").
    void TB_STAMPANOTEClick();
    // Turnover page: the next series ("Totale", "Fatturato 1", "Fatturato
    // 2") over six years of CLSTOFAT.
    void PN_FATTURATIClick();
    // Article conditions: codes from the clipboard, prices from the
    // customer's price list, the grid to Excel, one discount on every row.
    void TB_PRELEVAClick();
    void TB_AGGIORNAClick();
    void TB_ESCCVAClick();
    void TB_RIPETEClick();
    // Offers each customer whose name, address or notes hold the typed name.
    void TB_RICERCAClick();
    // A new customer from a supplier's data.
    void TB_INSFORClick();
    // Web customers (ORDINIWEB.ini, IMPCLI = 1): a new customer from another
    // shop's row with the typed VAT number; this shop's rows rewritten.
    void TB_IMPCLIClick();
    void TB_EXPCLIClick();

    // The person class the save stores: "R", "G", "I", "E" or "F".
    static QString Classe_persona(const QString &iso, const QString &partita_iva, const QString &codice_fiscale);

    ui::ToolButton *TB_PRELEVA = nullptr, *TB_AGGIORNA = nullptr, *TB_ESCCVA = nullptr, *TB_RIPETE = nullptr;
    ui::ToolButton *TB_CONFCON = nullptr, *TB_EXCEL = nullptr, *TB_RICERCA = nullptr, *TB_INSFOR = nullptr,
                   *PN_FATTURATI = nullptr, *TB_IMPCLI = nullptr, *TB_EXPCLI = nullptr;
    ui::LookupButton *BTR_CLIENTE = nullptr;
    // The fidelity-card code (no CLIENTI field): a typed code loads the
    // card's customer.
    QWidget *PN_FIDELITY = nullptr;
    QLineEdit *ED_CFIDELITY = nullptr;
    std::array<ui::WorkGrid *, kSottotabelle_cliente> Griglie{};
    ui::WorkGrid *DBG_IMB = nullptr; // packaging balances, read only
    ui::WorkGrid *Griglia(Sottotabella_cliente s) const { return Griglie[size_t(s)]; }
    Tabella &Copia(Sottotabella_cliente s) const { return *m_copie[size_t(s)]; }
    // Called before each table of a save is written (tests).
    std::function<void(const QString &tabella)> Prima_della_tabella;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    void Scrivi_altri_campi(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_salvataggio() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Uscita_campo(QWidget *w) override;
    void Uscita_codice_fiscale(QLineEdit *w) override;
    bool Uscita_dato(QWidget *w);
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    // The first field of the page in front; another page brings
    // "dati anagrafici" forward.
    QWidget *Fuoco_caricamento() const override;

private:
    void Descrizioni();
    void Carica_righe();
    void Codice_fiscale_calcolato();
    bool Codice_riga(Sottotabella_cliente s, uint32_t recno, QString &testo);
    bool Codice_carta(uint32_t recno, QString &testo);
    void Carica_imballi();
    void Blocchi_utente();
    void Stampa_fatturato();
    bool Stampa_note_modello();
    int Listino_cliente() const;
    bool Editor_chiuso() const;
    bool Celle_controllate();
    void Image13DblClick() { Conferma_dati_fiscali = true; }
    bool Strumenti_condizioni();
    // Price, list discount and commission of the article in the price list.
    void Valori_listino(int listino, const QString &articolo, double &prezzo, double &sconto, double &provvigione);
    bool Pagina_fatturato() const;
    bool Stampa_ammessa() const;
    // The focus entered a sub-grid (null: it left the one it was in).
    void Fuoco_griglia(ui::WorkGrid *g);
    void Costruisci_griglie();
    QString Sesso() const;
    // The person's data of the card (names, birth, sex) into the fiscal check.
    void Persona_fiscale(Dati_fiscali &f) const;
    void Dati_persona_uscita(Dati_fiscali &f, bool codice_fiscale) const override;
    void Carta_digitata();
    // The two revenue fields taken as the account on screen.
    void Ricavo_a_video();
    // The control, with its page shown first.
    void Fuoco_su(QWidget *w);

    QPointer<ui::WorkGrid> m_griglia_fuoco; // the sub-grid holding the focus
    bool m_su_fatturato = false;            // the turnover page is the current one
    QMetaObject::Connection m_fuoco;
    std::array<std::shared_ptr<Tabella>, kSottotabelle_cliente> m_copie;
    std::shared_ptr<Tabella> m_imballi; // _MIMBCLI
    QLineEdit *m_nome = nullptr, *m_cognome = nullptr, *m_locana = nullptr, *m_provna = nullptr, *m_partita = nullptr,
              *m_fiscale = nullptr, *m_codiso = nullptr, *m_indicepa = nullptr, *m_pec = nullptr,
              *m_dic_intent = nullptr, *m_mmcc_ricav = nullptr, *m_ssss_ricav = nullptr;
    ui::DateEdit *m_datana = nullptr, *m_data_intent = nullptr;
    ui::ComboBox *m_sesso = nullptr, *m_listino = nullptr, *m_ragg_bolle = nullptr, *m_trattamento = nullptr;
    ui::DescLabel *m_d_ricav = nullptr;
    struct Codice_laterale
    {
        QLineEdit *campo;
        ui::DescLabel *etichetta;
        std::function<int(bool lista, QString &desc, QString &codice)> cerca;
        ui::LookupButton *pulsante;
    };
    std::vector<Codice_laterale> m_codici;
    QString m_comune_nascita; // cadastral code of the birthplace
    // The revenue account on screen: leaving its master unchanged keeps it.
    int m_ricavo_mmcc = 0, m_ricavo_ssss = 0;
    QString m_classe; // person class of the save under way
    bool m_continua = false;
    int m_ordine_salvataggio = 0; // CLIENTI's order when the save began
    uint32_t m_salvato = 0;
    int m_listino_predefinito = 0;
    // GESCLI.ini, the user's section: NOVALORI locks the discounts and the
    // commission, NOLISTINO the price list.
    bool m_blocco_valori = false, m_blocco_listino = false;
    bool m_web = false; // the web tools are on
    // Turnover: rows newest year first; columns the twelve months, total,
    // average, last invoice, last order, points.
    int m_ultimo_anno_fatturato = 0;
    int m_tipo_fatturato = 0; // 0 both series, 1, 2
    ui::DescLabel *m_fatturato[6][17] = {};
    QLabel *m_anni_fatturato[6] = {};
    QString m_stampa_fatturato[6][14]; // the print's amounts ("@ZE 99.999.999,99")
    QWidget *m_pagina_fatturato = nullptr;
    // The page in front when a load began (-1: the current one).
    int m_pagina_caricamento = -1;
};

extern TFM_GESCLI *FM_GESCLI;

} // namespace vorn
