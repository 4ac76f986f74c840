#pragma once
// The read-only lists of bank receipts over the frame of the selection
// forms: " Effetti - Distinta per scadenza" (grouped by the month of the
// due date, totals per month) and " Distinta effetti presentati" (the
// presentation list for a company account, for discount or collection).
// Both select by document date, document number and due date ranges.

#include "selezioni/form_selezione.h"

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QComboBox;

namespace vorn {

class Intervallo_conti;
class SqlRowSet;
struct Intervalli_effetti;

namespace report {
class MemoryPipeline;
}

// The three lists: grouped by month, one customer at a time, presented.
enum class Lista_effetti { per_scadenza, per_cliente, presentati };

class Form_lista_effetti : public Form_selezione
{
public:
    Form_lista_effetti(QWidget *owner, const Impostazioni &impostazioni, Lista_effetti tipo);
    ~Form_lista_effetti() override;

    void Azzera_variabili() override;
    // F10: the query and the list page.
    void Esegui() override;
    // " Esegue la stampa": true when printed.
    bool TB_STAMPAClick();
    // The image of the selection page: the designer on the template (none:
    // false), then the form is cleared.
    bool JvImageSquareClick();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::ToolButton *TB_STAMPA = nullptr, *JvImageSquare = nullptr;
    ui::DataGrid *DBG_EFF = nullptr;
    QWidget *dxTS_LISTA = nullptr;
    int Righe() const;

protected:
    bool formShow() override;
    void Campi_intervalli();
    Intervalli_effetti Intervalli() const;
    // A member's own checks before the query; false stops it.
    virtual bool Controlla_selezione() { return true; }
    // A member's own print (the rows are in the grid's model).
    virtual bool Stampa() = 0;
    // A member's template, loaded once; false when there is none.
    virtual bool Carica_modello() = 0;
    // The bank account the presented bills' print shows (0: the first).
    virtual uint32_t Conto_stampa() const { return 0; }
    // The designer's image on the selection page, named as the form's.
    void Pulsante_designer(const char *nome);
    // The query of the list; false with the engine's message.
    virtual bool Leggi(SqlRowSet &righe, QString &errore);
    // The rows read, before the list page is shown (default: all in the grid).
    virtual void Mostra_righe(std::vector<ui::RowsetModel::Row> righe);
    // The grid's rows from a query of EFFETTI's fields.
    static std::vector<ui::RowsetModel::Row> Righe_da_query(SqlRowSet &q);
    // The rows of a report from model rows, in their order.
    void Righe_stampa(const std::vector<ui::RowsetModel::Row> &righe, report::MemoryPipeline &p,
                      const QStringList &campi) const;
    // Those rows printed on the loaded template with the headings of the
    // ranges and the company; the print's message on a failure.
    bool Stampa_effetti(const std::vector<ui::RowsetModel::Row> &righe);

    struct Impl;
    std::unique_ptr<Impl> d;
    Lista_effetti m_tipo;
};

class TFM_EFXSCA : public Form_lista_effetti
{
public:
    explicit TFM_EFXSCA(QWidget *owner);
    ~TFM_EFXSCA() override;

protected:
    bool formShow() override;
    bool Stampa() override;
    bool Carica_modello() override;
};

class TFM_EFXCLI : public Form_lista_effetti
{
public:
    explicit TFM_EFXCLI(QWidget *owner);
    ~TFM_EFXCLI() override;
    void Azzera_variabili() override;
    // F10: the work tables _EFXCLI and _GFXCLI, then the first customer.
    void Esegui() override;
    // F5 / F6: the previous / next customer, round.
    void Cliente_precedente();
    void Cliente_successivo();
    // " Stampa distinta" (the customer shown) and " Stampa totale".
    bool TB_STAMPACLIClick();
    bool TB_STAMPATOTClick();
    void BTR_DAMCSSClick();
    void BTR_AMCSSClick();
    QString Cliente_corrente() const;
    int Clienti() const { return int(m_gruppi.size()); }

    QComboBox *CB_TIPOORD = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr;
    ui::CodeEdit *ED_DACLIENTE = nullptr, *ED_ACLIENTE = nullptr;
    ui::LookupButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr;
    ui::DescLabel *LB_D_CLIENTE = nullptr;
    ui::ToolButton *TB_F5 = nullptr, *TB_F6 = nullptr, *TB_STAMPATOT = nullptr;

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Stampa() override { return TB_STAMPACLIClick(); }
    bool Carica_modello() override;

private:
    void Ordinamento();
    void Mostra_cliente();
    bool Stampa_righe(const std::vector<ui::RowsetModel::Row> &righe);
    std::unique_ptr<Intervallo_conti> m_intervallo;
    std::vector<QString> m_gruppi; // _GFXCLI's keys
    int m_corrente = 0;
};

class TFM_EFPRES : public Form_lista_effetti
{
public:
    explicit TFM_EFPRES(QWidget *owner);
    ~TFM_EFPRES() override;
    void Azzera_variabili() override;
    void BTR_BANCAClick();
    uint32_t Conto_scelto() const { return m_conto_record; }

    ui::CodeEdit *ED_NUM_CC = nullptr;
    ui::LookupButton *BTR_BANCA = nullptr;
    ui::DescLabel *LB_D_BANCA = nullptr;
    QComboBox *CB_TIPO = nullptr;

protected:
    bool formShow() override;
    bool Controlla_selezione() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Stampa() override;
    bool Carica_modello() override;
    uint32_t Conto_stampa() const override { return m_conto_record; }

private:
    void Scegli_conto(uint32_t record);
    QString m_conto{};
    uint32_t m_conto_record = 0;
};

extern TFM_EFXSCA *FM_EFXSCA;
extern TFM_EFPRES *FM_EFPRES;
extern TFM_EFXCLI *FM_EFXCLI;

} // namespace vorn
