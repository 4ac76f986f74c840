#pragma once
// TFM_GESPRE: " Gestione Preventivi Clienti". The twin of the order form on
// the document frame: a header page (document panel with the state the user
// chooses and the order that took the quote, customer, and the inner pages
// " dati documento " and " destinatario " with the reference, courtesy and
// description lines) and the line grid DBG_ORD over _PREVEMOV with the
// running totals; the quote itself is Preventivo_cliente's.

#include "documents/ordini/documento_ordine_form.h"

#include <memory>

namespace vorn {

class Preventivo_cliente;
class Tabella;

class TFM_GESPRE : public OrderDocumentForm
{
public:
    explicit TFM_GESPRE(QWidget *owner = nullptr);
    ~TFM_GESPRE() override;

    // Document panel.
    QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_STATO = nullptr;
    QLabel *PN_D_NUMORD = nullptr, *PN_D_DATORD = nullptr;
    QWidget *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr, *BTR_COMMESSA = nullptr, *BTR_NUMERO = nullptr,
            *BTR_AGENTE = nullptr;
    // Saved head and tail notes: recalled and saved for later quotes.
    QWidget *BTR_CODTES = nullptr, *BTR_CODTESSAL = nullptr, *BTR_CODPIE = nullptr, *BTR_CODPIESAL = nullptr;
    // " dati documento "
    QLineEdit *ED_VSRIF = nullptr, *ED_CORTESE = nullptr;
    QLineEdit *ED_NOTET1 = nullptr, *ED_NOTET2 = nullptr, *ED_NOTET3 = nullptr;
    QLineEdit *ED_NOTEC1 = nullptr, *ED_NOTEC2 = nullptr, *ED_NOTEC3 = nullptr;

    Preventivo_cliente &Preventivo();

    bool Dati_Cliente(uint32_t record, bool completo) override;
    // Loads the quote whose number and date stand in AE_NUMERO and ME_DATA.
    bool Carica_dati();
    // The quotes list; the chosen quote is loaded.
    void BTR_NUMEROClick();
    // A destination of the customer's CLIDESTI rows; none empties the three fields.
    void BTR_DESTIClick();
    void TB_CONFClick(bool email) override;
    void TB_ABILITAClick();
    // Prints the stored quote again as it is on disk; nothing is written.
    void TB_RISTAMPAClick();
    // F8: the summary (mostra) and TGEN.
    double Totale_documento(bool mostra = true);

protected:
    Documento_cliente &Documento() const override;
    void Leggi_testata() override;
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    // The frame's hooks.
    void Elimina() override;
    // F8: the charges from the lines, the totals from the header.
    void Totale() override;
    bool Puo_entrare_corpo() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    void Mostra_testata();
    void Blocca_cliente(bool bloccato);
    void Stampa(bool nuovo, bool email) override;
    Archivio_copie Archivio() const override;
    Modello_cliente Modello_documento() override;
    // The grid's Enter moves and popup menu.
    void Imposta_righe();
    QString Sigla_documento() const override;
    QString Tipo_lavagna() const override { return QStringLiteral("P"); }
    // A quote has no vehicle lines.
    bool Mezzi_nel_pannello() const override { return false; }

private:
    std::unique_ptr<Preventivo_cliente> m_pre;
    bool m_genera_pdf = false, m_firma = false;
};

extern TFM_GESPRE *FM_GESPRE;

} // namespace vorn
