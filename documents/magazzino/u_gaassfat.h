#pragma once
// TFM_GAASSFAT: " Assegnazione Fatture Autisti", the documents each driver
// takes out. The document frame: the driver and the date of the day list
// on the header page, the documents (DBG_FAT over _AUTFAT) on the lines
// page. The driver in hand is held (record lock) until the form is
// cleared; the save writes the assignments and, when asked, a day list of
// the documents not yet on one, in one posting, and prints the outcome;
// F7 prints the route.

#include "documents/magazzino/form_autisti.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vorn {

class TFM_GAASSFAT : public Form_autisti
{
public:
    explicit TFM_GAASSFAT(QWidget *owner = nullptr);
    ~TFM_GAASSFAT() override;

    ui::ToolButton *TB_STAMPA = nullptr;
    ui::WorkGrid *DBG_FAT = nullptr;

    bool Modifica() const { return Caricato; }

    void BTR_AUTISTAClick() override;
    void TB_CONFClick() override;
    void TB_DELClick();
    void TB_STAMPAClick();

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    void Pagina_cambiata(bool corpo) override;
    bool Autista_tenuto(const QString &nome) const override;
    void Scegli_autista(uint32_t record) override;
    void Elimina() override { TB_DELClick(); }

private:
    struct Stato;
    void Costruisci();
    bool Tipo_cella(uint32_t riga, QString &testo);
    bool Numero_cella(uint32_t riga, QString &testo);
    bool Cliente_cella(uint32_t riga, QString &testo);
    bool Totale_cella(uint32_t riga, QString &testo);
    std::unique_ptr<Stato> m;
};

extern TFM_GAASSFAT *FM_GAASSFAT;

} // namespace vorn
