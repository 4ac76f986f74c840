#pragma once
// TFM_LISTACLIENTI (" Clienti"): the customers lookup list over the
// caller's CLIENTI table. Beyond the customer/supplier list: the notes
// panel (NOTE1, NOTE2 and the customer's lines of CLINOTE, shown when a note
// column is visible) and the refusal of customers whose NOTE2 is "**".

#include "lists/lista_anagrafica.h"

#include <memory>

class QPlainTextEdit;

namespace vorn {

class TFM_LISTACLIENTI : public Lista_anagrafica
{
public:
    explicit TFM_LISTACLIENTI(QWidget *owner = nullptr);
    ~TFM_LISTACLIENTI() override;

    QWidget *PN_G_NOT = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // The notes table, open while the list uses it.
    Tabella *Note() const;

protected:
    void Mostra_form() override;
    void Chiudi_form() override;
    bool Accetta_record() override;
    void Riga_corrente() override;
    bool Campo_della_tabella(const ui::GridColumn &colonna) const override;
    void Dopo_scelta_colonne() override;

private:
    struct Stato;
    std::unique_ptr<Stato> s;
    bool Note_visibili();
    bool Apri_note();
    void Nascondi_note();
};

extern TFM_LISTACLIENTI *FM_LISTACLIENTI;

// The hook behind Apri_lista_clienti.
int Mostra_lista_clienti(Tabella &clienti);

} // namespace vorn
