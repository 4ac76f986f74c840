#pragma once
// TFM_GESORC: " Gestione Ordini Clienti". The document frame with a header
// page (document panel, customer, and the inner pages " dati documento "
// and " destinatario ") and the line grid DBG_ORD over _ORDMOVC with the
// running totals; the order itself (pricing, check, numbering, saving with
// the commitments, deletion) is Ordine_cliente's.

#include "documents/documento_form.h"

#include <memory>

namespace vorn {

class DocumentLineGrid;
class Ordine_cliente;

class TFM_GESORC : public DocumentForm
{
public:
    explicit TFM_GESORC(QWidget *owner = nullptr);
    ~TFM_GESORC() override;

    // Document panel.
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_CODCAUSA = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA_ORD = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr;
    ui::ComboBox *CB_STATO = nullptr;
    // Customer.
    QWidget *PN_CLIENTE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_CLIENTE = nullptr;
    QLabel *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr, *LB_D_SCADUTO = nullptr,
           *LB_D_OLDFATDAINC = nullptr;
    // " dati documento "
    ui::ComboBox *CB_LISTINO = nullptr;
    ui::AlignEdit *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_NUMRFOR = nullptr, *AE_PAGAMENTO = nullptr,
                  *AE_SCONTOPAG = nullptr, *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr, *AE_COMMESSA = nullptr,
                  *AE_NUMTRA = nullptr, *AE_OFFNUM = nullptr;
    ui::DateEdit *ME_DATRFOR = nullptr, *ME_DATACON = nullptr, *ME_DATAULT = nullptr, *ME_OFFDAT = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr;
    QLineEdit *ED_NOTE = nullptr;
    // " destinatario "
    QLineEdit *ED_DESTI_CONS = nullptr, *ED_INDIR_CONS = nullptr, *ED_CAPLO_CONS = nullptr, *ED_REFERENTE = nullptr;
    // Lines and their running totals.
    DocumentLineGrid *DBG_ORD = nullptr;
    QLabel *LB_D_TOTMERCE = nullptr, *LB_D_TOTSPESE = nullptr, *LB_D_TOTQTA = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr;

    Ordine_cliente &Ordine();
    QString Testo_documento;

    bool Dati_causale(int codice);
    // The customer of CLIENTI record; completo: chosen by the user.
    bool Dati_Cliente(uint32_t record, bool completo);
    // Loads a stored order (the list and the main menu hand it over).
    bool Carica_dati(uint32_t record);
    // F10 (email false) or F11.
    void TB_CONFClick(bool email);
    void TB_ABILITAClick();
    void Totale_documento();
    void Aggiorna_totali();

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    QString Testo_uscita() const override;
    QString Titolo_uscita() const override;
    void Salva() override { TB_CONFClick(false); }
    void Elimina() override;
    void Totale() override { Totale_documento(); }
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;

private:
    void Leggi_testata();
    void Mostra_testata();
    void Mostra_cliente();
    void Mostra_stato();
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore);
    std::unique_ptr<Ordine_cliente> m_ord;
    int m_listino_predefinito = 1;
    bool m_novalori = false, m_nolistino = false, m_utesig = false;
    bool m_in_listino = false;
};

extern TFM_GESORC *FM_GESORC;

} // namespace vorn
