#pragma once
// " Trasferte - Lista": the business trips of a range of numbers, dates,
// trip period, state, customer, agent, make-up artist, hotel, travel kind
// and marks, copied with their names into the work table _TRADET and shown
// in the grid with the notes of the current trip beside it; sorted by a
// double click on a column, printed grouped by that sort, exported to
// Excel. The list kind of the frame with a notes box in place of a detail
// grid.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

class QPlainTextEdit;

namespace vorn {

class Selezione_documenti;

class TFM_SSTRASFE : public Lista_stampa
{
public:
    explicit TFM_SSTRASFE(QWidget *owner);
    ~TFM_SSTRASFE() override;

    void Azzera_variabili() override;
    void Esegui() override;
    // The notes box for the grid's current row.
    void DBG_LISChangeNode();
    // The sort of the focused column (its key, sort text and report tag).
    void DBG_LISDblClick();
    void BTR_CODTRUClick();
    void BTR_CODALBClick();

    // The layout printed when "Trasferte - Lista.RTM" is not in the models
    // area.
    static QByteArray Layout_interno();

    std::unique_ptr<Selezione_documenti> documenti;
    QComboBox *CB_STATO = nullptr, *CB_TIPOTRA = nullptr, *CB_SELEZIONE = nullptr, *CB_PRENOTA = nullptr,
              *CB_MKDAGE = nullptr, *CB_MKDTRU = nullptr, *CB_SEPAGATO = nullptr, *CB_NOTE = nullptr;
    ui::DateEdit *ME_DATATRAINI = nullptr, *ME_DATATRAFIN = nullptr;
    ui::CodeEdit *ED_CODTRU = nullptr, *ED_CODALB = nullptr;
    ui::LookupButton *BTR_CODTRU = nullptr, *BTR_CODALB = nullptr;
    ui::DescLabel *LB_D_CODTRU = nullptr, *LB_D_CODALB = nullptr;
    QLineEdit *ED_NOTEAGE = nullptr, *ED_NOTETRA = nullptr, *ED_NOTEALB = nullptr;
    QPlainTextEdit *BE_NOTE = nullptr;
    // The sort text of the print heading ("per data inizio").
    QString Testo_ordinamento() const { return m_ordinamento; }

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    // "Riporto note in stampa" in PP_STAMPA's tag.
    std::vector<std::pair<QString, int>> Tag_pipeline() const override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    bool Copia_in_lavoro();
    bool Ordina(const QString &ordine);
    std::unique_ptr<Tabella> m_catalogo, m_agenti, m_clienti, m_condpag, m_albe, m_nomi, m_note, m_tras, m_tradet;
    QString m_ordinamento;
    int m_tag = 0;
};

extern TFM_SSTRASFE *FM_SSTRASFE;

} // namespace vorn
