#pragma once
// TFM_LISTACODICI (" Selezione Codice Contabile"): the accounts selection
// list. It shows one of the customers, suppliers and chart tables at a time;
// the buttons JCB_CLIENTI, JCB_FORNITORI and JCB_PCONTI switch among those
// the opener allows. A code is chosen only when the selection mode allows
// its level (sub-account, account, master).

#include "lists/lista_base.h"

class QToolButton;

namespace vorn {

struct Parametri_lista_codici;

class TFM_LISTACODICI : public Lista_base
{
public:
    TFM_LISTACODICI(QWidget *owner, Parametri_lista_codici &parametri);

    QToolButton *JCB_CLIENTI = nullptr;
    QToolButton *JCB_FORNITORI = nullptr;
    QToolButton *JCB_PCONTI = nullptr;

    // The table shown.
    Tabella *Corrente() const { return m_corrente; }
    // Shows another of the three tables (only while the list is in use).
    void Cambia_tabella(Tabella *tabella);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    bool Accetta_record() override;

private:
    Parametri_lista_codici &m_p;
    Tabella *m_corrente = nullptr;
    void Aggiorna_pulsanti();
    void Imposta_filtri();
};

extern TFM_LISTACODICI *FM_LISTACODICI;

// The hook behind Apri_lista_codici_contabili.
int Mostra_lista_codici(Parametri_lista_codici &parametri);
// Installs it.
void Registra_lista_codici();

} // namespace vorn
