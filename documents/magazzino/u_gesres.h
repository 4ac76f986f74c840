#pragma once
// TFM_GESRES: " Gestione Resi Clienti". The document frame with the header
// of a return (number, date, series mark, customer, reference, payment,
// destination) and the line grid DBG_RES over _RESIMOV; no causal, totals
// or print. A stored return is shown read-only and can only be deleted;
// closing asks nothing. The return itself (checks, posting, deletion, the
// search of the delivery documents) is Reso_cliente's.

#include "documents/comune/documento_semplice.h"

#include <memory>

class QGroupBox;
class QToolButton;

namespace vorn {

class DocumentLineGrid;
class Reso_cliente;

class TFM_GESRES : public DocumentoSemplice
{
public:
    explicit TFM_GESRES(QWidget *owner = nullptr);
    ~TFM_GESRES() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr, *AE_PAGAMENTO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_CLIENTE = nullptr, *ED_NOTE = nullptr, *ED_DESTI_CONS = nullptr,
              *ED_INDIR_CONS = nullptr, *ED_CAPLO_CONS = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr;
    QGroupBox *LMDGB_INPUT = nullptr, *LMDGB_DATI = nullptr;
    QToolButton *BTR_NUMERO = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr, *BTR_DESTI = nullptr;
    QWidget *LMDGB_INFO = nullptr;
    QLabel *LB_D_DESCRIZIONE = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_RIGA = nullptr, *LB_D_GENERA = nullptr,
           *LB_D_DIFETTO = nullptr, *LB_D_CAUSA = nullptr, *LB_D_NOTE = nullptr, *LB_D_VETTORE = nullptr;
    DocumentLineGrid *DBG_RES = nullptr;

    Reso_cliente &Reso();
    // Loads the stored return whose number and date are in the header.
    bool Carica_dati();
    void Dati_Cliente(bool scelta);
    void BTR_NUMEROClick();
    void BTR_CLIENTEClick();
    void BTR_PAGAMENTOClick();
    void BTR_DESTIClick();
    // Ctrl+F on the current line: the delivery documents and the choice.
    void Ricerca_documenti();
    // The information panel of the current line.
    void Info_riga();
    // The article column's caption follows the search mode.
    // Band 1's caption and the bands' colours on the lines page or off it.
    void Bande_righe(bool corpo);
    void Titolo_articolo();

protected:
    bool formShow() override;
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    void Salva() override;
    void Elimina() override;
    bool Puo_entrare_corpo() override;
    // F10 in the lines does nothing: the return is confirmed from the header.
    bool Salva_dalle_righe() const override { return false; }
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;

private:
    bool Tasto_griglia(QKeyEvent *e);
    bool Controlla_cella(uint32_t recno, const QString &campo, QString &testo);
    void Dopo_cella(uint32_t recno, const QString &campo);
    void Interruttore(const char *campo);
    void Sola_lettura(bool on);
    bool Pagamento_valido(int codice);
    // Shared with the closing hook, which runs after this object's members are gone.
    std::shared_ptr<Reso_cliente> m_reso;
    uint32_t m_articolo_scelto = 0;
    bool m_articolo_sostituito = false;
    int m_numero_proposto = 0;
    uint32_t m_record_cliente = 0;
    QString m_nome_cliente;
};

extern TFM_GESRES *FM_GESRES;

} // namespace vorn
