#pragma once
// " Schede officina - Lista per Numero": the workshop job sheets by number,
// dates, state, causal, customer, mechanic (his own sheets and those he has
// working time on), vehicle and kind of intervention, with the lines of the
// current one below; printed summary or detailed with an optional summary
// by kind, exported to Excel, and handed to the attendance procedure as
// OFFISCHE.TXT (the sheets of one selection, file replaced) and
// OFFICINA.TXT (closed sheets, appended).

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_griglie.h"

#include <memory>

namespace vorn {

class Selezione_documenti;

class TFM_SSOFFXNUM : public Lista_griglie
{
public:
    explicit TFM_SSOFFXNUM(QWidget *owner);
    ~TFM_SSOFFXNUM() override;

    void Azzera_variabili() override;
    void Esegui() override;
    static QByteArray Layout_interno();

    Selezione_documenti &Documenti() { return *m_documenti; }
    ui::CodeEdit *ED_SIGLA = nullptr, *ED_TELAIO = nullptr, *ED_TARGA = nullptr, *ED_MARCA = nullptr;
    QComboBox *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr, *CB_T_LAV = nullptr,
              *CB_REPORT = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_MECCANICO = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_MECCANICO = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_MECCANICO = nullptr;
    ui::DateEdit *ME_DATAINICON = nullptr, *ME_DATAFINCON = nullptr, *ME_DATAINIREV = nullptr, *ME_DATAFINREV = nullptr,
                 *ME_DATAINIDOC = nullptr, *ME_DATAFINDOC = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr, *TB_TARVIX = nullptr, *JvImageSquare15 = nullptr;
    // The attendance folder (empty: not configured or missing).
    const QString &Cartella_presenze() const { return m_cartella; }
    // The OFFISCHE.TXT switch (double click on "Tipo ordinamento", or a click
    // on the picture JvImageSquare15).
    void Label4DblClick();
    bool Genera_file_schede() const { return m_genera; }
    // " Esporta vs Tarvix": the closed sheets shown appended to OFFICINA.TXT.
    void TB_TARVIXClick();

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    bool Dettaglio_aperto() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Dopo_risultato() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Genera_offische();
    // The attendance lines of the result: the sheets of the selection, or
    // the closed ones (OFFICINA.TXT).
    QByteArray Righe_presenze(bool chiuse);
    void Cerca_meccanico(bool lista);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_documenti> m_documenti;
    QString m_cartella;
    bool m_genera = false, m_minuti = false;
    QDate m_chiusura_da, m_chiusura_a; // the closing range of the last run
};

extern TFM_SSOFFXNUM *FM_SSOFFXNUM;

} // namespace vorn
