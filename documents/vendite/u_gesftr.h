#pragma once
// TFM_GESFTR " Fatturazione Differita": the transport documents still to
// invoice are chosen on the page "Selezioni" (customers, invoice causal and
// date, document ranges), F10 copies them into the work tables grouped and
// numbered per customer, and the page "Lista DDT da Fatturare per Cliente"
// lets the user untick documents, leave lines out and correct them before
// " Generazione Fatture" hands the work tables to the run.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QWidget;

namespace vorn {

class Tabella;
struct Tabelle_differite;

namespace report {
class Report;
}

// Options of M_GESFTR.ini, M_GESFAT.ini, M_GESIMB.ini and DOC_EDI.ini.
struct Opzioni_gesftr
{
    int riepilogo_cliente = 0;
    bool riporto_sigla = false;
    int listino = 0; // 1..30 counts
    QString descrizione_ddt = QStringLiteral("DDT N.");
    bool ignora_agenti = false;
    bool fatest = false, utepsw = false;
    int codice_ean = 0, asso = 0;
    bool imballi = false, imballi_tutti = false, riepilogo_imballi = false;
    bool edi = false;
    QString edi_mittente{}, edi_tipo{};
    QString cartella_edi{};
};

// The invoice causal loaded by Dati_causale.
struct Causale_gesftr
{
    int codice = 0;
    QString descrizione{}, modulo{}, tipo{}, agg_pre4{}, tipocau{}, selartico = QStringLiteral("A");
    int contatore = 0;
    bool agg_tf = false, agg_mat = false, merci = false;
    QString cs_contab{}, sezionale{};
    int fatturato = 0;
};

class TFM_GESFTR : public ui::FunctionForm
{
public:
    explicit TFM_GESFTR(QWidget *owner = nullptr);
    ~TFM_GESFTR() override;

    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr, *TB_GENERA = nullptr;
    QWidget *TB_TASTI = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    ui::PageControl *DX_DOCUMENTO = nullptr;
    QWidget *dxTS_DATI = nullptr, *dxTS_LISTA = nullptr, *dxTS_STAMPA = nullptr;

    // Selection page.
    ui::ComboBox *CB_TIPOORD = nullptr, *CB_FATTURE = nullptr, *CB_LISTINO = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr;
    ui::CodeEdit *ED_DACLIENTE = nullptr, *ED_ACLIENTE = nullptr, *ED_CODISO = nullptr, *ED_STATUS = nullptr,
                 *ED_CATEGORIA = nullptr, *ED_GRUPPO = nullptr, *ED_SIGLA = nullptr;
    ui::AlignEdit *AE_COD_AGE = nullptr, *AE_COD_ZON = nullptr, *AE_COD_REG = nullptr, *AE_CODCAUSA = nullptr,
                  *AE_NUMEROPAR = nullptr, *AE_DANUMERO = nullptr, *AE_ANUMERO = nullptr, *AE_PERC = nullptr,
                  *AE_MMCCCLI = nullptr, *AE_SSSSCLI = nullptr;
    std::array<ui::AlignEdit *, 30> AE_NUM{};
    ui::DateEdit *ME_DATA = nullptr, *ME_DADATA = nullptr, *ME_ADATA = nullptr;
    ui::DescLabel *LB_D_CODISO = nullptr, *LB_D_COD_AGE = nullptr, *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr,
                  *LB_D_COD_ZON = nullptr, *LB_D_COD_REG = nullptr, *LB_D_CAUSALE = nullptr, *LB_D_DATAULTIMA = nullptr,
                  *LB_D_CLIENTE = nullptr;
    ui::ToolButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr, *BTR_CODISO = nullptr, *BTR_AGENTE = nullptr,
                   *BTR_STATUS = nullptr, *BTR_CATEGORIA = nullptr, *BTR_ZONA = nullptr, *BTR_REGIONE = nullptr,
                   *BTR_CAUSALE = nullptr, *BTR_MCSCLI = nullptr;
    ui::Memo *ME_EDI = nullptr; // written by the EDI file of the run

    // Review page.
    QProgressBar *ProgressBar = nullptr;
    ui::WorkGrid *DBG_CLI = nullptr, *DBG_FTR = nullptr, *DBG_CLF = nullptr, *DBG_DET = nullptr;
    QLabel *PN_CLIENTE = nullptr;

    // Print and e-mail page.
    ui::WorkGrid *DBG_STA = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QWidget *ToolBar1 = nullptr;
    ui::ToolButton *TB_STATUT = nullptr, *TB_STAEMA = nullptr, *TB_STAPDF = nullptr, *TB_GENXML = nullptr;
    QMenu *MENU_STAMPA = nullptr; // items MS_STAMPA1..5, Tag 1..5
    QMenu *MENU_EMAIL = nullptr;  // of TB_STAEMA
    QAction *MS_EMA1 = nullptr, *MS_EMA2 = nullptr;

    // The invoices' print, its model prepared by F10.
    std::unique_ptr<report::Report> RP_STAMPA;

    // The generation run, plugged in by whoever builds it.
    std::function<void()> Genera;

    Opzioni_gesftr Opzioni;
    Causale_gesftr Causale;
    // Warehouse settings.
    bool Domanda_uscita = false, Depositi = false, Deposito_t = false, Prezzi_modificabili = true;
    bool Tipo_vorn = false;
    QString Iva_sconto_merce{};
    bool Conto_omaggi = false, Conto_split = false;
    // The fixed invoicing customer (record 0: none).
    struct Cliente_fatturazione
    {
        uint32_t record = 0;
        int mmcc = 0, ssss = 0;
        QString nome{}, email{}, cortese{}, codiso{}, indicepa{}, pec{};
        int raggruppamento = 0;
    } Cliente_fisso;
    // Values of the selection kept for the run.
    int Numero_partenza = 0;
    double Percentuale = 0;
    uint32_t Record_anno = 0;
    bool Riepilogo_giacenze = false;
    QString Cartella_pdf{}, Cartella_xml{};
    // Today, unless a test sets it.
    QDate Oggi;

    void Azzera_variabili();
    // The generation run: the default of Genera.
    void Esegui_generazione();
    void TB_CONFClick();
    void TB_GENERAClick();
    // The run's end: the page "Stampa / Email" replaces the list, the
    // customers' grid stops following the invoices.
    void Fine_generazione();
    // The PDF copy of every invoice of the run into Cartella_pdf; the
    // customers' choice for mail follows their files. False when some
    // copy was not made or the user abandoned.
    bool Stampa_documento_pdf();
    void TB_STAPDFClick();
    // The print menu's item of that Tag: its invoices printed.
    void MS_STAMPAClick(int tag);
    // The e-invoices of the run; from the run itself without questions.
    void TB_GENXMLClick(bool dalla_generazione);
    // Mails each chosen customer's PDF copies: canale 1 ordinary, 2 certified.
    void MS_EMAILClick(int canale);
    // The customers' grid of the page: choosing one, choosing all, its
    // keys, the addresses typed.
    void DBG_STADblClick();
    void DBG_STAColumnClick(int colonna);
    bool DBG_STAKeyDown(QKeyEvent *e);
    bool DBG_STAEditing(uint32_t record, const QString &campo);
    bool DBG_STAValidate(uint32_t record, const QString &campo, QString &testo);
    bool RicercaTabella(int anno);
    void CB_TIPOORDChange();
    void Dati_causale(int record);
    void BTR_CAUSALEClick();
    void BTR_MCSSClick(bool inizio);
    void BTR_MCSCLIClick();
    void Lookup_filtro(QWidget *campo);

    // Review.
    void _CLISELAfterScroll();
    void _CLIFATAfterScroll();
    void _BOLFTRAfterScroll();
    void DBG_FTRClick();
    bool DBG_DETEditing(uint32_t record, const QString &campo);
    bool DBG_DETValidate(uint32_t record, const QString &campo, QString &testo);
    double Importo_dettaglio();
    void Escludi_riga();
    QString DBG_FTRVALORIGetText(const QString &campo, double valore, const QString &um = {}) const;

    // No cell editor open on the grids (the run refuses to start otherwise).
    bool Nessun_editor_aperto() const;

    Tabella &Tabella_di(const QString &nome);
    Tabelle_differite &Lavoro();
    bool Revisione_attiva() const;

protected:
    bool formShow() override;
    bool canClose() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Crea_pagina_selezioni();
    void Crea_pagina_lista();
    void Crea_pagina_stampa();
    void Prepara_griglia_stampa();
    void Prepara_menu_stampa();
    void Prepara_email();
    void Mostra_clienti_stampa();
    bool Leggi_opzioni();
    void Leggi_impostazioni();
    void Metti_estremo(bool inizio, int mmcc, int ssss, uint32_t record, const QString &nome);
    void Uscita_mmcc(bool inizio);
    void Uscita_ssss(bool inizio);
    void Uscita_nome(bool inizio);
    void Uscita_cliente_fisso();
    void Carica_cliente_fisso(uint32_t record);
    void Ultima_fattura();
    void Pulisci_causale();
    bool Cerca_filtro(QWidget *campo, bool lista);
    bool Controlli_conferma();
    bool Tasto_griglia(QWidget *w, QKeyEvent *e);
    void Mostra_revisione();

    struct Stato;
    std::shared_ptr<Stato> m;
};

extern TFM_GESFTR *FM_GESFTR;

} // namespace vorn
