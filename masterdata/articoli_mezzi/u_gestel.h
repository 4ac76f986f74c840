#pragma once
// Vehicle frames (MEZZITEL): one physical vehicle of a model, keyed by model
// code and frame number, with the model's data copied in, the price pair,
// the owner of a consignment, the deletion test over every year's documents
// and the frame's history with its margins.

#include "masterdata/articoli_mezzi/anagrafica_mezzi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <utility>

namespace vorn {

namespace report {
class Report;
}

class TFM_GESTEL : public Anagrafica_mezzi
{
public:
    explicit TFM_GESTEL(QWidget *owner = nullptr);
    ~TFM_GESTEL() override;

    void Azzera_scheda_telaio() { Azzera_variabili(); }
    bool TB_CONARTClick() override;
    // The history over every working year into the "Movimentazione" page.
    void TB_STORIAClick();
    // The total cost (vehicle, other, workshop) in a message.
    void TB_COSTOClick();
    void Dati_mezzo(bool svuota);
    // The print menu's items: "CONFERIMENTO" prints the consignment mandate
    // of the frame shown from its template (PER_ first); nothing without one.
    void StampaClick(const QString &voce);
    // The mandate template in the report designer, on the frame shown.
    void Image18Click();
    // The cost fields shown, and the cost button with a frame shown.
    void IMG_DESCClick() override;
    // The model typed or chosen for a new frame: its data are copied in.
    void Scegli_mezzo(const QString &codice);

    QLineEdit *ED_CODICE = nullptr, *ED_TELAIO = nullptr, *ED_DESC = nullptr, *AE_COSTO = nullptr,
              *AE_COSTOALT = nullptr;
    ui::ToolButton *TB_CONART = nullptr, *TB_STORIA = nullptr, *TB_COSTO = nullptr, *IMG_CODICE = nullptr,
                   *IMG_DESC = nullptr, *Image18 = nullptr;
    ui::WorkGrid *DBG_MOV = nullptr;
    ui::ComboBox *CB_DEPOSITO = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    int Aggiungi_record() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    int Ricerca_codice(bool con_lista) override;
    QWidget *Fuoco_inserimento() const override;
    QWidget *Fuoco_caricamento() const override;
    // The frame's own suppliers list.
    bool Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta) override;

private:
    void Proprietario(bool apri_lista);
    // A frame stored with the typed model and frame number.
    bool Coppia_presente();
    // The save's own search of the pair: no warning of other models then.
    bool m_senza_avviso = false;
    bool Modello_incarico(report::Report &r);

    std::shared_ptr<Tabella> m_storia; // _STOTEL
    QLineEdit *m_mmcc_cli = nullptr, *m_ssss_cli = nullptr;
    QWidget *m_pagina_storia = nullptr, *m_pagina_incarico = nullptr;
    QString m_mezzo;                        // the model whose data are shown
    std::pair<long, long> m_proprietario{}; // the owner pair last taken (MMCC, SSSS)
    QMetaObject::Connection m_fuoco_storia; // the history grid's focus watch
};

extern TFM_GESTEL *FM_GESTEL;

} // namespace vorn
