#pragma once
// Vehicle models (MEZZI): the model's data and stock like an article's, the
// price pair with and without VAT, the stock per deposit (row "M" of
// DEPOSITI), the list of its frames, and F9 keeping part of the data for the
// next model.

#include "masterdata/articoli_mezzi/anagrafica_mezzi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

namespace vorn {

class TFM_GESMEZ : public Anagrafica_mezzi
{
public:
    explicit TFM_GESMEZ(QWidget *owner = nullptr);
    ~TFM_GESMEZ() override;

    void Azzera_scheda_mezzo() { Azzera_variabili(); }
    bool TB_CONARTClick() override;
    void BTR_TELAIOClick();
    void Elenca_telai();
    void Mostra_telai();
    // Pages "impegnato" (customers) and "ordinato" (suppliers): the open
    // order lines against the model's IMPEGNATO / ORDINATO, and the restore.
    void Pagina_ordini(bool clienti);
    bool Ripristina_ordini(bool clienti);

    QLineEdit *ED_CODICE = nullptr, *ED_DESC = nullptr;
    ui::ToolButton *TB_CONART = nullptr;
    ui::LookupButton *BTR_TELAIO = nullptr;
    ui::WorkGrid *DBG_TELAI = nullptr, *DBG_IMPCLI = nullptr, *DBG_ORDFOR = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    bool Salvataggio_con_righe() const override { return true; }
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    int Ricerca_codice(bool con_lista) override;
    QWidget *Fuoco_caricamento() const override;
    // The revenue account in the accounts list of the chart (kind "P").
    bool Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool solo_sottoconti,
                     const QString &titolo) override;
    bool Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta) override;

private:
    bool Codice_laterale(QLineEdit *e, bool lista, bool tipo_libero);
    struct Coppia_ricordata
    {
        int mastro = 0, conto = 0;
    };
    static Coppia_ricordata Coppia_mostrata(const QLineEdit *mmcc, const QLineEdit *ssss);
    bool Uscita_coppia(QWidget *w);
    Coppia_ricordata m_for_ricordato, m_ric_ricordato; // supplier, revenue account

    struct Pagina_ordine
    {
        QWidget *pagina = nullptr;
        ui::WorkGrid *griglia = nullptr;
        std::shared_ptr<Tabella> lavoro;
        ui::DescLabel *calcolato = nullptr, *archivio = nullptr, *avviso = nullptr;
        ui::ToolButton *ripristina = nullptr;
        double totale = 0;
    };
    void Crea_pagina_ordini(bool clienti);

    std::shared_ptr<Tabella> m_telai; // _TELAI
    Pagina_ordine m_ordini[2];        // 0 customers, 1 suppliers
    std::vector<QLineEdit *> m_qta;
    std::vector<ui::DescLabel *> m_nomi_depositi;
    QWidget *m_pagina_telai = nullptr, *m_pagina_depositi = nullptr, *m_pagina_altri = nullptr;
    ui::DescLabel *m_costo_ultimo = nullptr; // "Ultimo" of "altri dati": COSTO again
    uint32_t m_riga_deposito = 0;
    QString m_telai_di;
    QWidget *m_pagina_vista = nullptr; // the page in view before the current one
};

extern TFM_GESMEZ *FM_GESMEZ;

} // namespace vorn
