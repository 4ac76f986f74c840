#pragma once
// "  Lista e Incasso assegni" for the customers' ("C") or the suppliers'
// ("F") section: F10 lists the cheques of ASSEGNI by dates, account, number
// and state in one of eight orders (three of them grouped); " Lista"
// prints, " Excel" exports the page shown; " Incasso Assegni" shows the
// cheques not collected, where the collected ones are marked with their
// date and recorded by " Conferma Incassi".

#include "lib/assegni/assegni.h"
#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>
#include <vector>

class QComboBox;

namespace vorn {

class TFM_SSCLIASS : public Form_selezione
{
public:
    // The section the next form is made for (the menu sets it first).
    static void Imposta_sezione(const QString &sezione);
    explicit TFM_SSCLIASS(QWidget *owner);
    ~TFM_SSCLIASS() override;

    const QString &Sezione_clifor() const { return m_sezione; }
    void Azzera_variabili() override;
    // F10: the list.
    void Esegui() override;
    bool TB_PRINTClick();
    void TB_EXCELClick();
    // The collection page and back.
    void TB_INCASSOClick();
    void TB_RITORNAClick();
    // " Conferma Incassi": true when recorded.
    bool TB_CONFINCClick();
    // Marks or unmarks a row of the collection page; all of them from the
    // heading's question.
    void Segna(int riga);
    void Segna_tutti();
    // The date typed for a marked row ("" clears it); false after the
    // message.
    bool Data_incasso(int riga, const QString &testo);
    // The keys of the collection page's grid with no editor open; true when
    // taken.
    bool Tasto_incasso(int tasto);

    int Righe_lista() const { return int(m_lista.size()); }
    int Righe_incasso() const { return int(m_incasso.size()); }
    double Totale_segnati() const { return m_totale; }
    // The work tables _ASSXCF (list order) and _ASSXINC.
    Tabella &Lavoro_lista();
    Tabella &Lavoro_incasso();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_SCADINI = nullptr, *ME_SCADFIN = nullptr,
                 *ME_INCINI = nullptr, *ME_INCFIN = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::LookupButton *BTR_CONTO = nullptr;
    ui::DescLabel *LB_D_CONTO = nullptr;
    ui::CodeEdit *ED_NUMERO = nullptr;
    QComboBox *CB_INCASSATI = nullptr, *CB_TIPOLISTA = nullptr;
    ui::ToolButton *TB_PRINT = nullptr, *TB_INCASSO = nullptr, *TB_EXCEL = nullptr, *TB_CONFINC = nullptr,
                   *TB_RITORNA = nullptr;
    ui::DataGrid *DBG_ASS = nullptr, *DBG_INC = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_INCASSO = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void BTR_CONTOClick();
    void Mostra_conto(Tabella &conti);
    void Mostra_lista();
    void Mostra_incasso();
    void Pulsanti(int pagina);
    void Avanti_incasso();

    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_sezione;
    Criteri_assegni m_criteri;
    std::vector<Assegno> m_lista;
    std::vector<Incasso_assegno> m_incasso; // the cheques not collected; data invalid = not marked
    std::vector<bool> m_segnati;
    double m_totale = 0;
    int m_mmcc_conto = 0, m_ssss_conto = 0; // the account last taken
};

extern TFM_SSCLIASS *FM_SSCLIASS;

} // namespace vorn
