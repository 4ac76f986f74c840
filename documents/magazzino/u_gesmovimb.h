#pragma once
// TFM_GESMOVIMB: " Gestione Movimenti Imballi". The document frame on one
// page: the header (number, date, kind, document, customer, notes) and the
// line grid DBG_MOV over _IMBDET on the same window; F9 moves between them;
// no totals and no print. The movement itself (checks, posting, deletion)
// is Movimento_imballi's.

#include "documents/comune/documento_semplice.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QToolButton;

namespace vorn {

class DocumentLineGrid;
class Movimento_imballi;

class TFM_GESMOVIMB : public DocumentoSemplice
{
public:
    explicit TFM_GESMOVIMB(QWidget *owner = nullptr);
    ~TFM_GESMOVIMB() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_NUMDOC = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::DateEdit *ME_DATA = nullptr, *ME_DATDOC = nullptr;
    ui::ComboBox *CB_TIPO = nullptr;
    QLineEdit *ED_NOTE = nullptr;
    ui::Memo *DATI_CLI = nullptr;
    QToolButton *BTR_NUMERO = nullptr, *BTR_CLIENTE = nullptr;
    DocumentLineGrid *DBG_MOV = nullptr;

    Movimento_imballi &Movimento();
    bool Carica_movimento(uint32_t record);
    // Takes the customer on CLIENTI record rec (0 clears it).
    void Dati_Cliente(uint32_t rec, bool caricamento);
    void BTR_CLIENTEClick();
    void BTR_NUMEROClick();
    // The packaging list handed over by the main menu.
    void Genera_Movimento_Imballi(const QString &lista);
    void Nuovo() { Azzera_variabili(true); }
    // The exit check of AE_SSSS as on leaving it: reads the customer typed.
    void Uscita_sottoconto();
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool formShow() override;
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    void Salva() override;
    void Elimina() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;

private:
    bool Controlla_cella(uint32_t recno, const QString &campo, QString &testo);
    void Focus(const QString &nome);
    void Griglia_attiva(bool on);
    // Shared with the closing hook, which runs after this object's members are gone.
    std::shared_ptr<Movimento_imballi> m_mov;
    uint32_t m_imballo_scelto = 0;
    int m_numero_proposto = 0;
};

extern TFM_GESMOVIMB *FM_GESMOVIMB;

} // namespace vorn
