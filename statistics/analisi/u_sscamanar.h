#pragma once
// " Campagna - Analisi Articoli": the sheet of articles for a sales
// campaign offered to a customer, its internal figures in a band to remove
// before sending, exported to Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>
#include <vector>

class QComboBox;
class QMenu;

namespace vorn {

class Selezione_articoli;
class SqlConnection;

class TFM_SSCAMANAR : public Lista_stampa
{
public:
    explicit TFM_SSCAMANAR(QWidget *owner);
    ~TFM_SSCAMANAR() override;

    void Azzera_variabili() override;
    void BTR_CODTRAClick();
    // On the memo note: the row's note shown whole.
    void DBG_LISDblClick();
    // " Documento": the kinds' menu at the mouse.
    void TB_IMPDOCClick();
    // The list replaced by the article lines of a document of the kind
    // (1 .. 8) chosen in its list.
    void MENUClick(int tipo);
    // The typed code of a row of the list: the article found or chosen.
    bool DBG_CVACODICEValidate(uint32_t recno, QString &testo);
    Tabella &Lista_articoli() { return *m_lavoro[1]; }

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::CodeEdit *ED_CODTRA = nullptr;
    ui::LookupButton *BTR_CODTRA = nullptr;
    ui::DescLabel *LB_D_CODTRA = nullptr;
    QLineEdit *ED_LINK = nullptr;
    QComboBox *CB_LISTINO_1 = nullptr, *CB_LISTINO_2 = nullptr, *CB_LISTINO_3 = nullptr, *CB_LISTINO_C = nullptr;
    ui::DateEdit *ME_DATAIMP = nullptr, *ME_DATAICAM = nullptr, *ME_DATAFCAM = nullptr;
    ui::AlignEdit *AE_PERSCA = nullptr, *AE_QTAMIN = nullptr;
    QWidget *dxTS_LISTAART = nullptr;
    ui::ToolButton *TB_IMPDOC = nullptr;
    QMenu *MENUDOC = nullptr;
    ui::WorkGrid *DBG_CVA = nullptr;

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    int Lista_clienti(Tabella &t) override;
    void Cliente_cercato(bool trovato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    void Carica_griglia() override;
    void Dopo_risultato() override;

private:
    std::vector<std::unique_ptr<Tabella>> m_archivi, m_lavoro;
    std::unique_ptr<Tabella> m_catalogo, m_areedit;
    std::unique_ptr<SqlConnection> m_sql;
    Tabella &Archivio(const char *nome);
};

extern TFM_SSCAMANAR *FM_SSCAMANAR;

} // namespace vorn
