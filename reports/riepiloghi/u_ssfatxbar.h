#pragma once
// " Documenti - Etichette articoli da fatture": the invoices of the working
// year listed by number, date, abbreviation, causal and customer; one
// opened gives a row per article line with the code to print, the number of
// labels and the label price (the invoice's or a price list's, discounts,
// an increment, rounding); quantity and price can be corrected; the labels
// go to a sheet through the report, or as raw text to the port named by the
// text template "Documenti - Etichette.TXT", which the form also edits.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_griglie.h"

#include <memory>

class QPlainTextEdit;

namespace vorn {

class TFM_SSFATXBAR : public Lista_griglie
{
public:
    explicit TFM_SSFATXBAR(QWidget *owner = nullptr);
    ~TFM_SSFATXBAR() override;

    void Azzera_variabili() override;
    void Esegui() override;
    // The label rows of the focused invoice (double click, Enter).
    void Apri_documento();
    // F8, TB_PRINT: the printable rows to the sheet or to the port.
    void eseguelastampa();
    // The template editor: open, save, back to the selection.
    void TB_ETICHETTAClick();
    void TB_CONFETIClick();
    void TB_EXITETIClick();
    void BTR_CAUSALEClick();

    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_CODCAUSA = nullptr, *AE_INCREMENTO = nullptr,
                  *AE_INIZIO = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    ui::ComboBox *CB_LISTINO = nullptr, *CB_SCONTI = nullptr, *CB_DECIMALI = nullptr, *CB_ARROTONDA = nullptr,
                 *CB_CODICE = nullptr;
    ui::ToolButton *TB_ETICHETTA = nullptr, *TB_CONFETI = nullptr, *TB_EXITETI = nullptr;
    QPlainTextEdit *MM_STAMPA = nullptr;
    bool Modo_porta() const { return m_porta; }

    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Riga_modificabile(int riga) const;
    // Enter in the rows: the next column, from the price to the next row.
    void Invio_dettaglio();
    // Space: the cell's editor with the caret after its text.
    void Modifica_alla_fine();
    void Righe_del_documento();
    bool Stampa_porta(const QStringList &modello);
    void Stampa_foglio(int righe);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    bool m_porta = false;
    int m_causale = 0;
    int m_fattura = -1; // the list row of the invoice opened
};

extern TFM_SSFATXBAR *FM_SSFATXBAR;

} // namespace vorn
