#pragma once
// TFM_LISTACODICI (" Selezione Codice Contabile"): the accounts selection
// list. It shows one of the customers, suppliers and chart tables at a time;
// the buttons JCB_CLIENTI, JCB_FORNITORI and JCB_PCONTI switch among those
// the opener allows. A code is chosen only when the selection mode allows
// its level (sub-account, account, master).

#include "lists/lista_base.h"

#include <memory>

class QToolButton;

namespace vorn {

struct Parametri_lista_codici;

class TFM_LISTACODICI : public Lista_base
{
public:
    TFM_LISTACODICI(QWidget *owner, Parametri_lista_codici &parametri);
    ~TFM_LISTACODICI() override;

    QToolButton *JCB_CLIENTI = nullptr;
    QToolButton *JCB_FORNITORI = nullptr;
    QToolButton *JCB_PCONTI = nullptr;

    // The table shown.
    Tabella *Corrente() const { return m_corrente; }
    // Shows another of the three tables (only while the list is in use).
    void Cambia_tabella(Tabella *tabella);
    // The chart's balance columns ("Saldo", "Dare", "Avere") can be shown:
    // the progressives were opened.
    bool Saldi_disponibili() const;
    // Key prefix of a table's grid in the layout file ("C_", "F_", "P_").
    QString Prefisso(const Tabella *tabella) const;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    bool Accetta_record() override;
    void Mostra_form() override;
    void Chiudi_form() override;
    void Dopo_scelta_colonne() override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    void Leggi_impostazioni(bool finestra) override;
    bool Scrivi_impostazioni(QString &errore) override;

private:
    struct Saldi;
    Parametri_lista_codici &m_p;
    Tabella *m_corrente = nullptr;
    std::unique_ptr<Saldi> m_saldi;
    void Aggiorna_pulsanti();
    void Imposta_filtri();
    bool Saldo_visibile() const;
    bool Apri_saldi();
    void Chiudi_saldi();
    void Nascondi_saldi();
    QVariant Saldo(const QString &campo, int mmcc, int ssss) const;
};

extern TFM_LISTACODICI *FM_LISTACODICI;

// The hook behind Apri_lista_codici_contabili.
int Mostra_lista_codici(Parametri_lista_codici &parametri);

} // namespace vorn
