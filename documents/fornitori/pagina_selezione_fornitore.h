#pragma once
// The "Selezione articoli" page of the supplier order: the selection
// controls (range, codes, usual supplier, cost, list, VAT), the SQL search
// into the list buffer _ARTXORF shown in DBG_ART, where quantities, costs
// and discounts are typed; " Conferma" turns the rows with a quantity into
// lines of the order, and three tools change the articles at once. The
// rules live in lib (selezione_articoli_fornitore.h); the order form hands
// the page its order, its prices and its open tables through the bindings.

#include "lib/ordini/selezione_articoli_fornitore.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QColor;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vorn {

// Background of a list cell: the quantity, stock, available and sold
// columns in their own colours (a stock that differs from its deposits in
// its own), the other cells of the even rows in the button face.
QColor Colore_cella_selezione(const QString &campo, int linea, bool errore_giacenza);

struct Legami_selezione_fornitore
{
    std::function<Ordine_fornitore &()> ordine; // its supplier and its line buffer
    std::function<Prezzi_ordine &()> prezzi;    // the order's line pricing
    // The form's open tables; articoli is the prices' own.
    std::function<Tabelle_selezione_articoli()> tabelle;
    std::function<bool()> quantita_intere{};    // TAB_MAG MOD_CON2 "N"
    std::function<bool()> listini_ivati{};      // TAB_MAG SCORPORO "S"
    std::function<bool()> costo_da_fornitore{}; // TAB_MAG COSTODAFOR not "N"
    std::function<int()> anno_lavoro{};
    std::function<QString()> nome_fornitore{}; // the supplier's name shown in the header
    std::function<QString()> lingua{};         // the descriptions' translation language ("" none)
    // Lines were added: the form takes the totals and shows its detail page.
    std::function<void(const Esito_generazione_selezione &)> generate{};
    // Polled at every row of the long loops: true when Esc was pressed.
    std::function<bool()> esc{};
};

class Pagina_selezione_fornitore : public QWidget
{
public:
    Pagina_selezione_fornitore(Legami_selezione_fornitore legami, ui::StatusBar *barra = nullptr,
                               QWidget *parent = nullptr);
    ~Pagina_selezione_fornitore() override;

    ui::PageControl *dxTE_MULTIPLA = nullptr;
    QWidget *dxTS_SELEZIONE = nullptr, *dxTS_LISTA = nullptr;
    QComboBox *CB_TIPOORD = nullptr, *CB_SELART = nullptr, *CB_COSTO = nullptr, *CB_VERCOS = nullptr,
              *CB_LISTINO = nullptr, *CB_IVATI = nullptr;
    QLineEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr, *ED_CATEGORIA = nullptr, *ED_TIPO_PROD = nullptr,
              *ED_STATUS = nullptr, *ED_STATUSA = nullptr, *ED_STATUSB = nullptr, *ED_STATUSC = nullptr,
              *ED_STATUSD = nullptr, *ED_GRUPPO = nullptr, *AE_MMCC_ART = nullptr, *AE_SSSS_ART = nullptr;
    QLabel *LB_D_CATEGORIA = nullptr, *LB_D_TIPO_PROD = nullptr, *LB_D_STATUS = nullptr, *LB_D_STATUSA = nullptr,
           *LB_D_STATUSB = nullptr, *LB_D_STATUSC = nullptr, *LB_D_STATUSD = nullptr, *LB_D_GRUPPO = nullptr,
           *LB_D_FORNITART = nullptr;
    QPushButton *TB_PULMUL = nullptr, *TB_RICERCA = nullptr, *TB_NUOVARIC = nullptr, *TB_GENORD = nullptr,
                *TB_DELART = nullptr, *TB_BLOCCA = nullptr, *TB_ATDI_RIORDINO = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    ui::WorkGrid *DBG_ART = nullptr;

    // Creates the list buffer; false: shown.
    bool Crea();
    void Chiudi();
    Tabella &Lista();

    void Pul_multipla();
    void TB_PULMULClick() { Pul_multipla(); }
    void CB_TIPOORDChange();
    void BTR_CODICEClick(bool fine);
    void BTR_CATEGORIAClick();
    void BTR_TIPO_PRODClick();
    void BTR_STATUSClick(QLineEdit *edit, QLabel *etichetta);
    void BTR_GRUPPOClick();
    void BTR_FORNITARTClick();
    void TB_RICERCAClick();
    void TB_GENORDClick();
    void TB_DELARTClick() { Strumento(Strumento_selezione::Attiva_disattiva); }
    void TB_BLOCCAClick() { Strumento(Strumento_selezione::Blocca_sblocca); }
    void TB_ATDI_RIORDINOClick() { Strumento(Strumento_selezione::Riordino); }
    // The grid's keys; true when consumed.
    bool DBG_ARTKeyDown(QKeyEvent *e);
    // The exit check of a selection control, run by the form's field
    // handler when the control is left; false for a control not of the page.
    bool Uscita_campo(QWidget *campo);

    bool Editor_lista_chiuso() const;
    bool Lista_visibile() const;

private:
    void Imposta_colonne(const Esito_selezione_articoli *esito);
    void Strumento(Strumento_selezione s);
    void Mostra_lista();
    void Stato(int pannello, const QString &testo);

    struct Dati;
    std::unique_ptr<Dati> d;
    Legami_selezione_fornitore m_legami;
    ui::StatusBar *m_barra = nullptr;
};

} // namespace vorn
