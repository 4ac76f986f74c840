#pragma once
// Cheques (ASSEGNI) of one section at a time: received from customers ("C")
// or given to suppliers ("F"); the section decides the party table, the
// texts and which records the window reaches.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESCLIASS : public TFM_ANAGRAFICA
{
public:
    // The section of the next window created (set by the menu item).
    static void Sezione_iniziale(QChar sezione);
    explicit TFM_GESCLIASS(QWidget *owner = nullptr);
    QChar Sezione() const { return m_sezione; }

    void TB_PREVClick() override;
    void TB_NEXTClick() override;
    // Shows a party (a record of the section's table) or clears it (null).
    void Dati_Cliente(Tabella *parte);
    void BTR_CLIENTEClick();

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    void Scrivi_altri_campi(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    void Uscita_campo(QWidget *w) override;
    int Ricerca_codice(bool con_lista) override;
    QWidget *Fuoco_caricamento() const override;
    QWidget *Fuoco_senza_scelta() const override;

private:
    Tabella *Parti() const;
    QString Parola_parte() const;
    void Sposta(int verso);
    bool Cerca_coppia(int mmcc, int ssss);
    void Controlla_numero();

    QChar m_sezione;
    int m_mmcc = 0, m_ssss = 0; // pair last validated
    QString m_nome;             // upper-case name last validated
    bool m_dalla_lista = false; // the cheque shown was chosen in the list
};

extern TFM_GESCLIASS *FM_GESCLIASS;

} // namespace vorn
