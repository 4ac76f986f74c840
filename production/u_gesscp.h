#pragma once
// TFM_GESSCP: " Distinta Base - Scheda Produzione". The header on two inner
// pages ("Dati Scheda", "Altri Dati"), the lines on "Dettaglio Scheda"
// (DBG_ORD over the work table _PRODUMO, one row per line of the sheet, in
// the sheet's order). The calculations, the confirmation and the deletion
// are Scheda_produzione's; the grid edits the work table, and each accepted
// cell is applied to the sheet's line and the rows written back from it.

#include "documents/comune/documento_form.h"

#include "lib/produzione/scheda_produzione.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;

namespace vorn {

class DocumentLineGrid;
class Tabella;

class TFM_GESSCP : public DocumentForm
{
public:
    explicit TFM_GESSCP(QWidget *owner = nullptr);
    ~TFM_GESSCP() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_QTA = nullptr, *AE_QTAUTI = nullptr, *AE_COMMESSA = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_CODICE = nullptr, *ED_ADDCON = nullptr, *ED_ADDPRO = nullptr;
    QLineEdit *ED_NOTE[3] = {};
    QLineEdit *ED_MEZZO[12] = {};
    ui::ComboBox *CB_COSTO = nullptr, *CB_DEPENTRATA = nullptr, *CB_DEPUSCITA = nullptr;
    QCheckBox *RB_ANNCHI = nullptr;
    QLabel *LB_D_FATTORE = nullptr, *LB_D_DESCPRO = nullptr, *LB_D_QTADIF = nullptr, *LB_D_QTAUTI = nullptr,
           *LB_D_NUMCAR = nullptr, *LB_D_NUMSCA = nullptr, *LB_D_TOTALE = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr, *TB_ATTIVASTAMPA = nullptr, *TB_LISTA = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_CODICE = nullptr, *BTR_COMMESSA = nullptr;
    DocumentLineGrid *DBG_ORD = nullptr;
    // The first active lines on "Dati Scheda" (DTL_DETTAGLIO) and the
    // current line's figures beside the grid (LMDGB_INFO, one LB_I_ label
    // per figure).
    ui::DataGrid *DTL_DETTAGLIO = nullptr;
    QWidget *LMDGB_INFO = nullptr;
    QLabel *Etichetta_info(const QString &nome) const;

    Scheda_produzione &Scheda();
    Tabella &Buffer();
    bool Carica_scheda(int numero, const QDate &data);
    // The article on ARTICOLI record rec as product (0 clears it).
    bool Dati_Prodotto(uint32_t rec);
    void BTR_CODICEClick();
    void BTR_NUMEROClick();
    void BTR_MEZZIPROClick();
    void BTR_PULIZIAClick();
    void BTR_COMMESSAClick();
    // The status bar's double click: cost mode and quantity mode in turn.
    void SB_INFODblClick();
    // The pictures beside "Numero" and "Data": the designer of the sheet's
    // or the movements' template.
    void Disegna(bool movimenti);
    void TB_ABILITAClick();
    void TB_ATTIVASTAMPAClick();
    // The sheet for the shop floor (after a confirmation) and the
    // development list of a new sheet (" Lista" on the detail page).
    struct Copia_stampa
    {
        QString prodotto; // "code / description"
        QDate data;
        std::array<QString, 12> mezzi;
        QString addcon, addpro;
        std::vector<Riga_scheda_produzione> righe;
        std::array<QString, 3> note{};
    };
    void Stampa_documento(const Copia_stampa &copia);
    // The movements of the last confirmation (load first, then unload).
    void Stampa_movimenti(int64_t carico, int64_t scarico, const QDate &data);
    void TB_LISTAClick();
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool Crea_tabelle_lavoro() override;
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    void Salva() override;
    void Elimina() override;
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    bool Salva_dalle_righe() const override { return false; }

private:
    struct Stato;
    // The work table written again from the sheet's lines.
    // The work table written again from the sheet's lines (or, for a print,
    // from the active lines given).
    void Righe_in_buffer(const std::vector<Riga_scheda_produzione> *da_stampare = nullptr);
    void Testata_in_scheda();
    void Mostra_totali();
    bool Controlla_cella(uint32_t recno, const QString &campo, QString &testo);
    bool Lascia_corpo();
    void Stato_pulsanti();
    bool Tasto_ctrl_righe_scheda(QKeyEvent *e);
    void Mostra_info();
    void Mostra_anteprima();
    void Aggiorna_righe_dopo();
    std::unique_ptr<Stato> m;
};

extern TFM_GESSCP *FM_GESSCP;

} // namespace vorn
