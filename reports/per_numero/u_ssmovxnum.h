#pragma once
// " Movimenti - Lista per Numero": the stock movements of one year together
// with the stock-moving documents (invoices and credit notes, transport
// documents, receipts) in one list, by number, date, document number, other
// reference, customer, supplier, person, job, fidelity card and causal
// (ticked by document group); the lines of the row under the cursor, the
// other years by the year buttons, a movement handed to the stock-movement
// form, the printout and Excel.

#include "reports/per_numero/lista_numero.h"

#include <memory>

class QCheckBox;
class QProgressBar;

namespace vorn {

class TFM_SSMOVXNUM : public Lista_numero
{
public:
    explicit TFM_SSMOVXNUM(QWidget *owner = nullptr);
    ~TFM_SSMOVXNUM() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void Esegui() override;
    // The lines of every listed row to a blackboard, kind "Z" (a reference
    // row before each document's lines when asked). The lines copied.
    int TB_LAVAGNAClick();
    // A document group's box: its kinds ticked or unticked in the grid.
    void CC_Click(QCheckBox *box);

    ui::AlignEdit *AE_DOCUMENTO = nullptr, *AE_FATTURA = nullptr;
    QLineEdit *ED_CFIDELITY = nullptr;
    ui::ComboBox *CB_DEPOSITO = nullptr;
    ui::ToolButton *TB_LAVAGNA = nullptr;
    // The blackboard export's progress on the list page (hidden otherwise).
    QProgressBar *ProgressBar = nullptr;
    QCheckBox *CC_M = nullptr, *CC_F = nullptr, *CC_V = nullptr, *CC_L = nullptr, *CC_K = nullptr, *CC_D = nullptr,
              *CC_I = nullptr;

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    Tabella &Causamag() override;
    Tabella *Condpag() override;
    Tabella &Testate() override;
    void Dopo_scelta_anno() override;
    void Dopo_carica_causali() override;
    bool Controlli_selezione() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // The lines of each printed row (PP_MOVDET), read from the row kind's table.
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Fine_stampa() override;
    // Only the stock movements of kinds C, M, S, V go to their form.
    bool Consegnabile(const ui::RowsetModel::Row &riga) const override;
    // Enter on the last document group goes back to the processing date.
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    // The row's lines table scoped on its key (order 1); null for a kind
    // without lines.
    Tabella *Righe_riga(const ui::RowsetModel::Row &riga);
    Tabella *Righe_riga(const QString &tipo, int numero, const QDate &data, int causale);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSMOVXNUM *FM_SSMOVXNUM;

} // namespace vorn
