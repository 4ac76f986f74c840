#pragma once
// TFM_GESTAR: the archive browser. It lists the tables of the catalogue,
// opens the chosen one with its index files and shows it as a live sheet
// (order, quick xBase filter, jump, deleted records, editing after
// " Abilita", column panel, Excel), opens outside DBF files with an optional
// NTX, edits single-record tables in a generated record editor, and copies
// the table to a DBF or to text files.
//
// The filtered page and the free SQL page are built by their own classes as
// children of dxTS_FILTRO_FOGLIO and dxTS_LIBERO; they work on TABELLA, on
// AdsConnection/AQ_LISTA and on the state fields below, and come back to the
// sheet or the list through the public operations of the browser.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class SqlConnection;
class SqlRowSet;
class Tabella;

struct Gestar_foglio; // live model and editing of the sheet
struct Gestar_scheda; // generated controls of the record editor

class TFM_GESTAR : public ui::FunctionForm
{
public:
    explicit TFM_GESTAR(QWidget *owner = nullptr);
    ~TFM_GESTAR() override;

    // Tables: the catalogue TABM1 (TAB1), the index catalogue TABM2 and
    // the one table browsed.
    Tabella &TAB1;
    Tabella &TABM2;
    Tabella &TABELLA;

    // Local SQL of the filtered and free SQL pages, and the statement last
    // opened on AQ_LISTA.
    SqlConnection &AdsConnection;
    SqlRowSet &AQ_LISTA;
    QString Istruzione_query;

    // State.
    QString Descrizione_tabella;
    QString Nome_tabella; // NOME of the catalogue row, trimmed (file name for an outside file)
    bool Tabella_indicizzata = false;
    bool Tabella_singolo_record = false;
    int Numero_campi = 0;
    bool Amministratore_apertura = false;
    bool Diritti_amministratore = false;
    bool Input_abilitato = false;
    bool Modifica_in_corso = false;
    bool File_esterno = false;
    QString Cartella_file_esterno;
    bool Vista_deletati_armata = false;
    bool Filtro_attivo = false;
    QString Istruzione_filtro;
    bool Pagina_sql_attiva = false;
    bool Esclusivo_file_esterno = false;
    bool Opzioni_input = false; // rows may be appended from the sheet grid

    // Pages.
    ui::PageControl *dxPC_DATI;
    QWidget *dxTS_SELEZIONA;     // "Lista tabelle"
    QWidget *dxTS_ACHO;          // "Tabella singolo record"
    QWidget *dxTS_FOGLIO;        // "Tabella foglio"
    QWidget *dxTS_FILTRO_FOGLIO; // "Tabella filtrata"
    QWidget *dxTS_LIBERO;        // "Filtro libero"
    // Shows only that page (the browser's states).
    void Mostra_pagina(QWidget *pagina);

    // List page.
    QTreeWidget *DTL_TAB1 = nullptr;

    // Sheet page.
    QLabel *PN_FILE_FOGLIO = nullptr;
    QWidget *TB_TASTI;
    QToolButton *TB_EXIT, *TB_DEL, *TB_RECUPERA, *TB_FIRST, *TB_LAST, *TB_EXCEL, *TB_FILTRO, *TB_STAMPA, *TB_ABILITA,
        *TB_PACK, *TB_REINDEX, *TB_ZAP, *TB_FILTROLIBERO;
    QTreeWidget *TTLC_GRIGLIA = nullptr;
    QSplitter *Splitter_griglia;
    ui::DataGrid *DB_EDIT;
    ui::DataGrid *DB_FILTRO = nullptr; // grid of the filtered page, set by that page
    QLabel *PN_RECTOT = nullptr, *PN_RECCOR = nullptr, *PN_NC_FOGLIO, *PN_LOCK_FOGLIO, *PN_DELETATI, *PN_ELIMINATO;
    QToolButton *TB_PUNTA, *TB_COPIA, *TB_APRI, *TB_APRINTX, *TB_QUERY;
    ui::AlignEdit *AE_PUNTA;
    QProgressBar *Gauge;
    ui::ComboBox *CB_INDICE;
    QLineEdit *ED_QUERY;

    // Record editor page.
    QLabel *PN_FILE_ACHO, *PN_NC_ACHO, *PN_LOCK_ACHO;
    QToolButton *TB_AC_EXIT, *TB_CONFERMA, *TB_UNDO;
    QScrollArea *SB_EDIT = nullptr;

    ui::StatusBar *Barra_stato() const;

    // Operations (named as the buttons they serve).
    void DTL_TAB1DblClick();              // opens the focused row of the list
    bool Apri_riga(const QString &testo); // selects the list row with that text and opens it
    void LB_INFO();                       // information panels
    void CB_INDICEChange(int indice);
    void TB_FIRSTClick();
    void TB_LASTClick();
    void TB_PUNTAClick();
    void TB_QUERYClick();
    void TB_DELClick();
    void TB_RECUPERAClick();
    void TB_ABILITAClick();
    void PN_RECTOTDblClick();
    void PN_RECCORDblClick();
    void TB_APRIClick();
    void TB_APRINTXClick();
    void PN_FILE_FOGLIOClick(); // column panel
    // A row of the column panel dropped on another: inserted before it.
    void TTLC_GRIGLIADragDrop(int riga, int riga_destinazione);
    void TB_EXCELClick();
    void TB_EXITClick(); // sheet and filtered page: back to the list
    void TB_COPIAClick();
    void TB_STAMPAClick();
    void TB_PACKClick();
    void TB_REINDEXClick();
    void TB_ZAPClick();
    void TB_FILTROClick();
    void TB_FILTROLIBEROClick();
    // Record editor.
    void TB_UNDOClick();
    void TB_CONFERMAClick();
    void TB_AC_EXITClick(); // also " Uscita" of the free SQL page

    // Pieces the pages share.
    void Ripristina_ambiente();              // engine environment reset
    void Chiudi_query();                     // AQ_LISTA closed, statement cleared, connection closed
    void Collega_foglio(bool collegato);     // DS_TABELLA bound to TABELLA or detached
    void Imposta_input_griglia(bool attivo); // append/insert/navigation options of the sheet grid
    void Fuoco_prima_colonna();              // focus on the first column of the sheet grid
    // The sheet of a table just opened shown on its first record and column.
    void Mostra_foglio_dall_inizio();
    void Messaggio_modifica_in_corso(); // "Confermare l'inserimento del campo ..."
    void Stato(const QString &testo);   // status bar text
    // Engine progress on the gauge (copy, pack, reindex).
    void Avvia_progresso();
    void Ferma_progresso();

    // Controls of the record editor by field name ("ED_", "AE_", "ME_"), null when none.
    QWidget *Controllo_campo(const QString &campo) const;

    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool formShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Crea_pagina_lista();
    void Crea_pagina_foglio();
    void Crea_pagina_scheda();
    void Reset_apertura();
    void Costruisci_foglio();
    void Costruisci_colonne(bool nomi_campo);
    void Pulisci_colonne();
    void Abilita_pulsanti_foglio(bool esterno, bool esclusivo);
    void Sblocca();
    void Chiudi_tabella();
    void Torna_alla_lista();
    void Apri_scheda();
    void Carica_scheda();
    void Aggiorna_dati_ditta();
    void Tasto_griglia_enter();
    void Posiziona_griglia(int colonna = 0);
    void Ricarica_griglia();
    bool Scrivi_cella(int riga, int colonna, const QVariant &valore);
    void Riempi_pannello_colonne();
    void Libera_scheda();
    void Elimina_o_recupera(bool elimina);
    void Vai_estremo(bool ultimo);
    void Scheda_entrata(QWidget *w);
    void Scheda_uscita(QWidget *w);
    bool Scheda_tasto(QWidget *w, QKeyEvent *e);

    std::unique_ptr<Tabella> m_tab1, m_tabm2, m_tabella;
    std::unique_ptr<SqlConnection> m_sql;
    std::unique_ptr<SqlRowSet> m_query;
    std::unique_ptr<Gestar_foglio> m_foglio;
    std::unique_ptr<Gestar_scheda> m_scheda;
    QString m_statoSalvato;
};

extern TFM_GESTAR *FM_GESTAR;

} // namespace vorn
