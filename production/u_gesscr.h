#pragma once
// TFM_GESSCR: " Distinta Base - Scheda Riempimento". One page of header,
// product with the list of its production sheets still available (up to
// three selected, Enter or a double click), and five lines of packed
// articles with their packagings; "Altri Dati" with the protection means,
// notes and attendants. The spread, the confirmation and the deletion are
// Scheda_riempimento's.

#include "documents/comune/documento_form.h"

#include <memory>
#include <utility>
#include <vector>

class QTreeWidget;

namespace vorn {

class Scheda_riempimento;

class TFM_GESSCR : public DocumentForm
{
public:
    explicit TFM_GESSCR(QWidget *owner = nullptr);
    ~TFM_GESSCR() override;

    ui::AlignEdit *AE_NUMERO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_PRODOTTO = nullptr, *ED_ADDCON = nullptr, *ED_ADDPRO = nullptr,
              *ED_ADDSIC = nullptr;
    QLineEdit *ED_NOTE[3] = {}, *ED_MEZZO[12] = {};
    QLineEdit *ED_CODICE[5] = {}, *ED_IMBALLO[5] = {}, *ED_ALTRO[5] = {};
    ui::AlignEdit *AE_TOTCON[5] = {}, *AE_QTAXCONF[5] = {}, *AE_TOTKG[5] = {}, *AE_TOTIMB[5] = {};
    QLabel *LB_D_DESCPRO = nullptr, *LB_D_TCON = nullptr, *LB_D_TQTA = nullptr, *LB_D_TOTDIS = nullptr;
    QTreeWidget *DTL_PRODUZIONI = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_PRODOTTO = nullptr;
    QWidget *BTR_CODICE[5] = {}, *BTR_IMBALLO[5] = {}, *BTR_ALTRO[5] = {};
    ui::ToolButton *TB_ATTIVASTAMPA = nullptr;

    Scheda_riempimento &Scheda();
    bool Carica_dati(int numero, const QDate &data);
    // Selects or deselects row i of the production list.
    void Seleziona_produzione(int i);
    // Leaving the production list.
    void DTL_PRODUZIONIExit();
    void BTR_PRODOTTOClick();
    void BTR_NUMEROClick();
    // The lookups of line n's article and of its packagings (parte 1 the
    // main one, 2 the other one).
    void BTR_CODICEClick(int n);
    void BTR_IMBALLOClick(int n, int parte);
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The designer on the sheet's template, modal with the company and the
    // first sheet (movimenti: on the movements', modeless without data),
    // only when it was loaded from the models area.
    void Disegna(bool movimenti);
    // The sheet's layout when no template is loaded.
    static QByteArray Layout_interno();

protected:
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override { return false; }
    void Salva() override;
    void Elimina() override;
    ui::WorkGrid *Griglia() const override { return nullptr; }
    void Uscita_campo(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    struct Stato;
    void Scegli_prodotto(const QString &codice);
    // dalla_lista: the code was chosen in the lookup (a refusal clears the
    // line instead of opening it again).
    void Articolo_riga(int n, const QString &codice, bool dalla_lista = false);
    void Imballo_riga(int n, int parte, const QString &codice, bool dalla_lista = false);
    void Mostra_riga(int n);
    void Mostra_produzioni();
    void Calcola();
    void Modificabile(bool si);
    // The sheet's print: its labels and date kept before the confirmation
    // clears it, printed after it.
    void Riempi_stampa();
    void Stampa_documento();
    void Stampa_movimenti(const std::vector<int64_t> &numeri, const QDate &data);
    QDate st_data;
    std::vector<std::pair<QString, QString>> st_etichette;
    std::unique_ptr<Stato> m;
};

extern TFM_GESSCR *FM_GESSCR;

} // namespace vorn
