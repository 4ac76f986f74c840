#pragma once
// " Articoli - Aggiornamento Listini / Lavagne": the packages of the price
// lists (" Aggiorna LISTINI") and of the blackboards (" Aggiorna LAVAGNA")
// taken from the firm's site or from the transfer folder, checked by their
// shape and applied to the master tables, each package in one posting
// bracket under whole-table locks. After a price-list update the variation report of
// _ARTMOD is previewed and, when the watched list had VAT-inclusive
// differences, the differences workbook is offered.

#include "batch/lavoro_base.h"

class QLabel;

namespace vorn {

struct Esito_aggiorna_listini;

class TFM_SEARTAGLI : public Lavoro_base
{
public:
    explicit TFM_SEARTAGLI(QWidget *owner);
    ~TFM_SEARTAGLI() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;
    void TB_ABORTClick();
    void TB_CARTELLAClick();
    // The report of _ARTMOD; the designer instead with disegno.
    void eseguelastampa(bool disegno = false);
    void File_Excel();

    Tabella &Variazioni(); // _ARTMOD
    QString Cartella_pacchetto() const;

    ui::ToolButton *TB_LAVAGNA = nullptr, *TB_ABORT = nullptr, *TB_CARTELLA = nullptr;
    QLabel *PN_D_ARTNEW = nullptr, *PN_D_ARTAGG = nullptr, *PN_D_LISAGG = nullptr, *PN_D_LISNEW = nullptr,
           *PN_D_GRUNEW = nullptr, *PN_D_STANEW = nullptr, *PN_D_TPRNEW = nullptr, *PN_D_CLANEW = nullptr;
    QLabel *PN_OPERAZIONE = nullptr;
    QProgressBar *BARRA = nullptr, *gOverall = nullptr;

    // The report's built-in layout.
    static QByteArray Layout_variazioni();

protected:
    bool formShow() override;
    bool canClose() override;

private:
    void Mostra_contatori(const Esito_aggiorna_listini &e);
    struct Impl;
    std::unique_ptr<Impl> m;
};

extern TFM_SEARTAGLI *FM_SEARTAGLI;

} // namespace vorn
