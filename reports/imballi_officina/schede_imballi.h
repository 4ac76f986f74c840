#pragma once
// The packaging cards of a working year, two kinds on one frame:
//  - per customer (" Clienti - Schede Imballi"): a card per customer and
//    packaging code, a summary per customer with the customer's current
//    balance, the all-customer views and the hand-over of the customer's
//    packaging with a positive period balance to a new invoice and a new
//    packaging sale;
//  - per packaging code (" Imballi - Schede"): a card per code with the
//    movements of every customer, a summary per code with the packaging's
//    total stock, the complete list of every card.
// Both: the selection (year, code range, dates, numbers, customer,
// document, types), F5/F6 through the cards, the previous and next years of
// the shown card, the orderings by type or date, the prints (each with its
// built-in layout) and Excel.
//
// The run builds the work tables of Area_comune_2 by SQL (the first phase
// through Istruzione_imballi, so the balances follow the posting's signs)
// and browses them through their indexes: a card and a summary are index
// ranges, never new statements.
//
// Invariants:
//  1. The year's tables are opened from the year's own folder; the
//     session's areas are never changed.
//  2. The hand-over items are written by Voce_fattura_imballo and
//     Voce_movimento_imballo only (cut to width).
//  3. A run that fails or finds nothing ends in the reset.

#include "reports/imballi_officina/tipi_imballo.h"
#include "selezioni/lista_stampa.h"

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QSpinBox;

namespace vorn {

struct Selezione_imballi;

class Schede_imballi : public Lista_stampa
{
public:
    struct Impostazioni_imballi
    {
        bool clienti = true; // a card per customer and code (else per code)
        QString nome, titolo;
        QString modello_scheda, modello_riepilogo, modello_completo{};
    };
    Schede_imballi(QWidget *owner, Impostazioni_imballi imballi);
    ~Schede_imballi() override;

    void Azzera_variabili() override;
    void Esegui() override;
    void dxSE_ANNOChange();
    void CB_TIPOORDChange();
    void BTR_CODICEClick(bool fine);
    // F6 (avanti) and F5: the customer's next or previous card, wrapping.
    void TB_NEXTClick(bool avanti);
    // The shown year plus passo (+1, -1) for the current card.
    void TB_SUEGIUClick(int passo);
    void TB_TIPOClick();
    void TB_DATAClick();
    void TB_SELARTClick();
    void TB_DETTOTClick();
    void TB_RIETOTClick();
    void TB_REPORTClick();
    void TB_RIEPILOGOClick();
    void TB_FATVENClick();
    // tag 1: the list tab's grid, 2: the summary's.
    void TB_EXCELClick_tag(int tag);
    // The customer grids' current row moved.
    void _IMBXCLIAfterScroll();
    // Every card of the selected year printed (per packaging code).
    void TB_PRINTClick_completa();
    // The designer on the template chosen ("Selezionare il modello").
    void Image4DblClick() override;

    QSpinBox *dxSE_ANNO = nullptr;
    QComboBox *CB_TIPOORD = nullptr;
    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_DOCUMENTO = nullptr;
    Caselle_tipi_imballo Selezione_tipo;
    ui::ToolButton *TB_PREV = nullptr, *TB_NEXT = nullptr, *TB_SU = nullptr, *TB_GIU = nullptr, *TB_TIPO = nullptr,
                   *TB_DATA = nullptr, *TB_SELART = nullptr, *TB_REPORT = nullptr, *TB_RIEPILOGO = nullptr,
                   *TB_DETTOT = nullptr, *TB_RIETOT = nullptr, *TB_FATVEN = nullptr, *ToolButton3 = nullptr,
                   *JvImageSquare7 = nullptr;
    QLabel *LB_D_ARTICOLO = nullptr, *LB_D_ANNOSEL = nullptr, *LB_D_GIACENZA = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_RIEPILOGO = nullptr;

    Lista_selezione *DBG_LIS() const { return m_lis.get(); }
    Lista_selezione *DBG_IMB() const { return m_imb.get(); }
    // The customer grids (null per packaging code).
    Lista_selezione *DBG_RAG() const { return m_rag.get(); }
    Lista_selezione *DBG_CLI() const { return m_cli.get(); }
    int Anno_selezionato() const { return m_anno_selezionato; }
    int Anno_mostrato() const { return m_anno_mostrato; }
    bool Per_tipo() const { return m_per_tipo; }
    // The current card: the customer and the packaging code.
    int Mmcc_scheda() const { return m_mmcc; }
    int Ssss_scheda() const { return m_ssss; }
    const QString &Imballo_scheda() const { return m_imballo; }
    // The built-in layouts: the card, the summary, the complete list (per
    // packaging code).
    static QByteArray Layout_dettaglio(bool clienti);
    static QByteArray Layout_riepilogo(bool clienti);
    static QByteArray Layout_completo();

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The work table the template chosen prints (none before a run).
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;

private:
    struct Lavoro;
    Tabella &Sel();
    Tabella &Mov();
    Tabella &Rie();
    Tabella &Ann();
    QString Fase_clienti(const QString &into, const QString &da, const QString &cartella) const;
    bool Per_codice() const;
    Selezione_imballi Selezione(const QString &cartella) const;
    bool Calcola_Movimenti(QString &errore);
    bool Calcola_Movimenti_ANNI(int anno, const QString &cartella, QString &errore);
    void Carica_scheda();
    void Carica_riepilogo();
    void Mostra_scheda(Tabella &t);
    void Carica_clienti();
    void Aggiorna_comandi();
    bool Solo_singoli(bool riepilogo);
    bool Stampa_righe(report::Pipeline &righe, const QString &modello, std::function<QByteArray()> interno,
                      std::vector<std::pair<QString, QString>> etichette, int tag);
    QString Testo_periodo_selezione() const;
    QString Nome_cliente() const;

    Impostazioni_imballi m_kind;
    std::unique_ptr<Tabella> m_catalogo, m_areeedit, m_clienti, m_imballi;
    std::unique_ptr<Lavoro> m_lavoro;
    std::unique_ptr<Lista_selezione> m_lis, m_imb, m_rag, m_cli;
    QString m_cartella; // the selected year's folder
    QString m_imballo, m_descrizione;
    int m_mmcc = 0, m_ssss = 0;
    int m_anno_selezionato = 0, m_anno_mostrato = 0, m_minimo = 0;
    int m_riga_sel = 0; // the card's row among the customer's codes
    bool m_non_aperte = false, m_per_tipo = false, m_dettaglio_tutti = false, m_riepilogo_tutti = false;
    bool m_in_scelta = false;
    bool m_designer_riepilogo = false;
};

} // namespace vorn
