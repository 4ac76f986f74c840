#pragma once
// " Clienti - Classificazione per Categoria e Fatturato": the customers of
// the company and of a contacts area sorted into five chosen categories
// (and "other") and three states (invoicing in the working year or the
// year before, not invoicing, contact); the customer list, grouped and
// sorted by ten attributes, the count per group regrouped by the same
// attributes, its rows, blocks and cells marked to list exactly those
// customers on a page of their own; the prints of the count, the lists and
// the address labels, the designer on the three templates, the export of
// the page's grid.
//
// Invariants:
//  1. The contacts folder is read (and kept in the option file) only as a
//     folder of this installation (inside Area_dati) holding CLIENTI.
//  2. The cell selection is emptied by every regrouping, so a key never
//     names another group's row.

#include "statistics/comune/statistica_base.h"

#include "lib/statistiche/fatturati/classificazione_clienti.h"
#include "platform/ui/widgets_fwd.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QMenu;
class QToolButton;

namespace vorn {

class Filtri_conti;
class Lista_selezione;
class Tabella;

class TFM_SSCLIFATCLASSIFICA : public Statistica_base
{
public:
    explicit TFM_SSCLIFATCLASSIFICA(QWidget *owner);
    ~TFM_SSCLIFATCLASSIFICA() override;

    void Azzera_variabili() override;
    void Image4DblClick() override;
    void TB_EXCELClick() override;

    void CE_CLICONClick();
    void BTR_REGPROVClick();
    void MENU_REGClick(int tag);
    void MENU_LISClick(int tag);
    void TB_EXPCOLClick(bool filtro, bool espandi);
    void TB_SELRIEClick();
    void DBG_CLAClick(int riga, int colonna);
    void TB_FILTROClick();
    void TB_STARIEClick();
    void TB_STALISClick(bool filtro);
    void MENU_ETIClick(int tag);

    // The option file CONTROLLI/clifatclassi.ini of the program folder.
    static QString File_opzioni();

    ui::CodeEdit *ED_STATUS = nullptr, *ED_GRUPPO = nullptr, *ED_CATEGORIA = nullptr, *ED_PROV = nullptr,
                 *ED_DACAP = nullptr, *ED_ACAP = nullptr, *ED_REGIONE = nullptr;
    std::array<ui::CodeEdit *, 5> ED_CAT{};
    std::array<ui::DescLabel *, 5> LB_D_CAT{};
    ui::AlignEdit *AE_COD_REG = nullptr, *AE_COD_ZON = nullptr;
    ui::DescLabel *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr, *LB_D_COD_REG = nullptr, *LB_D_COD_ZON = nullptr,
                  *LB_D_PROV = nullptr;
    QCheckBox *CT_STATUS = nullptr, *CT_CATEGORIA = nullptr;
    QCheckBox *CE_CLIATT = nullptr, *CE_CLINON = nullptr, *CE_CLICON = nullptr;
    QLineEdit *ED_AREACON = nullptr;
    QToolButton *BT_AREACON = nullptr;
    ui::LookupButton *BTR_REGPROV = nullptr;

    QWidget *dxTS_CLASSI = nullptr, *dxTS_ETICHE = nullptr;
    std::unique_ptr<Lista_selezione> DBG_LIS, DBG_CLA, DBG_ETI;
    // Page "Lista".
    ui::ToolButton *TB_XCLI = nullptr, *TB_XCAP = nullptr, *TB_STALIS = nullptr, *TB_ETILIS = nullptr,
                   *TB_EXPAND = nullptr, *TB_COLLAP = nullptr, *TB_LISEXCEL = nullptr;
    // Page "Classificazione".
    ui::ToolButton *TB_CLARAG = nullptr, *TB_STARIE = nullptr, *TB_SELRIE = nullptr, *TB_FILTRO = nullptr,
                   *TB_CLAEXCEL = nullptr;
    // Page "Lista Clienti da filtro".
    ui::ToolButton *TB_FILLIS = nullptr, *TB_FILETI = nullptr, *TB_FILEXPAND = nullptr, *TB_FILCOLLAP = nullptr,
                   *TB_FILEXCEL = nullptr;
    QMenu *PMENU_RAG = nullptr, *PMENU_LIS = nullptr, *PMENU_ETI = nullptr;

    // State of the results.
    std::array<QString, 5> Categorie{}; // the classification categories of the last run
    int Tag_classi = 1;                 // the count's grouping
    QString Titolo_classi;              // its caption (band 0)
    int Tag_lista = 11;                 // the list's grouping
    bool Ordina_per_cap = false;
    bool Selezione_attiva = false;
    Celle_classificazione Celle;
    SqlRowSet &Classi() { return *m_classi; }
    SqlRowSet &Etiche() { return *m_etiche; }

protected:
    bool Apri_tabelle() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    bool Interroga() override;
    void Carica_griglia() override;
    void Dopo_risultato() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Cerca_categoria(QLineEdit *e, bool lista);
    void Leggi_opzioni();
    // A statement of the results on the run's connection; false after the
    // message and the reset.
    bool Apri_risultato(const Fase_fatturati &f, SqlRowSet &righe);
    QString Tabella_risultato() const;
    QString Selezione_stampa() const;
    // The count's rows into its grid, with the band captions.
    void Carica_classi();
    // The rows the list shows (the run's, or those of its last grouping).
    SqlRowSet &Righe_lista();
    bool Stampa_classificazione(const QString &modello, Lista_selezione &griglia, SqlRowSet &righe,
                                const std::vector<std::pair<QString, QString>> &etichette, int tag_righe,
                                int tag_report, int salta, bool margini);

    std::unique_ptr<Filtri_conti> m_filtri;
    std::vector<std::unique_ptr<Tabella>> m_tabelle; // held open while the form is shown
    std::unique_ptr<SqlRowSet> m_classi, m_etiche, m_lista;
    bool m_lista_propria = false;                  // the list regrouped: its rows in m_lista
    QStringList m_gruppi_classi;                   // GR1 of each row of the count
    QString m_cartella_contatti;                   // the contacts folder read from the option file
    QString m_clienti_azienda, m_clienti_contatti; // the run's customer tables
    QString m_regione_provincia;                   // "Regione da provincia" at the run
    QStringList m_province;                        // its provinces
    bool m_escludi_status = false, m_escludi_categoria = false;
    QString m_status, m_categoria, m_gruppo, m_provincia, m_dacap, m_acap;
};

extern TFM_SSCLIFATCLASSIFICA *FM_SSCLIFATCLASSIFICA;

} // namespace vorn
