#pragma once
// "Documenti - Riepilogo": the documents of a period of the working year -
// customer invoices and credit notes, receipts, retail sales, or the
// documents received from suppliers - gathered by a chain of statements
// into one table of signed rows (#FAT), then printed document by document
// or one line per causal, with the summary per ledger account.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

class QCheckBox;

namespace vorn {

class Griglia_causali;

class TFM_SSFATRIE : public Lista_stampa
{
public:
    explicit TFM_SSFATRIE(QWidget *owner = nullptr);
    ~TFM_SSFATRIE() override;

    void Azzera_variabili() override;
    // Customer or supplier documents.
    void CB_SELEZIONEChange();
    // The causals of the kinds ticked (all ticked).
    void selezionalecausali();
    // The designer on the template of the list type chosen.
    void Image4DblClick() override;

    ui::ComboBox *CB_SELEZIONE = nullptr, *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_COMMESSA = nullptr;
    ui::CodeEdit *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr, *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr;
    // Caption of the account row: "Cliente" or "Fornitore" by the side.
    QLabel *LB_D_CLIFOR = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr, *BTR_STATUS = nullptr, *BTR_CATEGORIA = nullptr;
    QCheckBox *RB_FATTURE = nullptr, *RB_RICEVUTE = nullptr, *RB_VENDITE = nullptr, *RB_RIEPILOGO = nullptr;
    Griglia_causali *Causali() const { return m_causali.get(); }
    // The account list of the last run.
    const SqlRowSet &Partite() const { return *m_partite; }

    static QByteArray Layout_dettagliata();
    static QByteArray Layout_riepilogativa();

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // The accounts' list captioned with the side, positioned on the typed pair.
    int Lista_clienti(Tabella &t) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Fornitori() const;
    void Cerca(QWidget *w, bool lista);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Griglia_causali> m_causali;
    std::unique_ptr<SqlRowSet> m_partite;
    QString m_elenco_causali;
    bool m_parziale = false;
};

extern TFM_SSFATRIE *FM_SSFATRIE;

} // namespace vorn
