#pragma once
// " Clienti - Fatturato per articolo a confronto con anno precedente": the
// turnover, quantities, average prices, cost and margins of a period per
// group of customer, article and document data against the same period or
// the whole previous year, with the latest line's price and discounts; the
// grouped grid with the quantities summed from the article level down, the
// print (with or without costs) and the workbook in its four column sets.

#include "statistics/fatturati/lista_clienti_fatturato.h"

namespace vorn {

class TFM_SSCLIFATPRODOTTO : public Lista_clienti_fatturato
{
public:
    explicit TFM_SSCLIFATPRODOTTO(QWidget *owner);
    ~TFM_SSCLIFATPRODOTTO() override;

    void Azzera_variabili() override;
    Piano_statistica Piano_cartella() const override;

    // The workbook's column set: 0 turnover, 1 with quantities, 2 with
    // costs, 3 with both (9, 18, 19, 28 columns).
    int Tipo_colonne() const;

protected:
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    int Tag() const override { return Anno_elaborazione; }
    std::vector<std::pair<QString, QString>> Etichette() const override;
    Contratto_stampa_statistica Contratto() const override;
    void Prepara_stampa(report::Report &r) override;
};

extern TFM_SSCLIFATPRODOTTO *FM_SSCLIFATPRODOTTO;

// The heading prefix of a level item in the print (1 "Cliente dati
// completi" .. 26 "Agente Documento"), its name over the detail column and
// its caption in the workbook.
QString Prefisso_livello_prodotto(int voce);
QString Descrizione_livello_prodotto(int voce);
QString Titolo_cartella_prodotto(int voce);

} // namespace vorn
