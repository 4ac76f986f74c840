#pragma once
// TFM_GESPRE: " Gestione Preventivi Clienti". The twin of the order form on
// the document frame: a header page (document panel with the state the user
// chooses and the order that took the quote, customer, and the inner pages
// " dati documento " and " destinatario " with the reference, courtesy and
// description lines) and the line grid DBG_ORD over _PREVEMOV with the
// running totals; the quote itself is Preventivo_cliente's.

#include "documents/documento_form.h"

#include <memory>

namespace vorn {

class DocumentLineGrid;
class Preventivo_cliente;

class TFM_GESPRE : public DocumentForm
{
public:
    explicit TFM_GESPRE(QWidget *owner = nullptr);
    ~TFM_GESPRE() override;

    // Document panel.
    ui::AlignEdit *AE_NUMERO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_STATO = nullptr;
    QLabel *PN_D_NUMORD = nullptr, *PN_D_DATORD = nullptr;
    // Customer.
    QWidget *PN_CLIENTE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_CLIENTE = nullptr;
    QLabel *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr, *LB_D_SCADUTO = nullptr,
           *LB_D_OLDFATDAINC = nullptr;
    // " dati documento "
    ui::ComboBox *CB_LISTINO = nullptr;
    ui::AlignEdit *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_PAGAMENTO = nullptr, *AE_SCONTOPAG = nullptr,
                  *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr, *AE_COMMESSA = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr;
    QLineEdit *ED_NOTE = nullptr, *ED_VSRIF = nullptr, *ED_CORTESE = nullptr;
    QLineEdit *ED_NOTET1 = nullptr, *ED_NOTET2 = nullptr, *ED_NOTET3 = nullptr;
    QLineEdit *ED_NOTEC1 = nullptr, *ED_NOTEC2 = nullptr, *ED_NOTEC3 = nullptr;
    // " destinatario "
    QLineEdit *ED_DESTI_CONS = nullptr, *ED_INDIR_CONS = nullptr, *ED_CAPLO_CONS = nullptr;
    // Lines and their running totals.
    DocumentLineGrid *DBG_ORD = nullptr;
    QLabel *LB_D_TOTMERCE = nullptr, *LB_D_TOTSPESE = nullptr, *LB_D_TOTQTA = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr;

    Preventivo_cliente &Preventivo();
    QString Testo_documento;
    QString Pdf_generato; // the archive PDF of the last print

    bool Dati_Cliente(uint32_t record, bool completo);
    // Loads the quote whose number and date stand in AE_NUMERO and ME_DATA.
    bool Carica_dati();
    void TB_CONFClick(bool email);
    void TB_ABILITAClick();
    // Prints the stored quote again as it is on disk; nothing is written.
    void TB_RISTAMPAClick();
    // F8: the summary (mostra) and TGEN.
    double Totale_documento(bool mostra = true);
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
    void Totale() override { Totale_documento(true); }
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Tasto_righe(QKeyEvent *e) override;

public:
    // Ctrl+I (boards), Ctrl+W (clipboard), Ctrl+F (terminal file): the rows
    // become quote lines.
    void Importa_righe(int tasto);
    // The rows waiting in _LAVDET become quote lines (the count).
    int Importa_lavagna();

private:
    void Leggi_testata();
    void Mostra_testata();
    void Mostra_cliente();
    void Blocca_cliente(bool bloccato);
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore);
    void Stampa(bool nuovo, bool email);
    std::unique_ptr<Preventivo_cliente> m_pre;
    int m_listino_predefinito = 1;
    bool m_novalori = false, m_nolistino = false, m_genera_pdf = false, m_firma = false;
    bool m_in_listino = false;
};

extern TFM_GESPRE *FM_GESPRE;

} // namespace vorn
