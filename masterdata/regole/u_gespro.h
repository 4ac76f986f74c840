#pragma once
// Vehicle promotions (PROMOZIO): a code, two description lines, the
// miscellaneous codes of the promotion shares and of the scrappage bonus,
// the validity period, the accessory articles given with it (PROMOACC) and
// the vehicle models it applies to (PROMOMEZ).
//
// The two line grids work on buffers filled the first time their page is
// entered for the promotion shown; a save writes a buffer back only when
// it belongs to the promotion saved (or the promotion is new), so lines
// never read stay as they are. A removed row carries the engine's delete
// mark (the buffers have no ELIMINATO).

#include "masterdata/comune/anagrafica_base.h"

#include <memory>

namespace vorn {

class TFM_GESPRO : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESPRO(QWidget *owner = nullptr);
    ~TFM_GESPRO() override;

    // Entering the pages "Accessori" and "Appartenenza Mezzi".
    void LMDSP_ACCEnter();
    void LMDSP_MEZEnter();
    // The lookup of one of the seven miscellaneous-code fields.
    void BTR_ARTVARClick(QLineEdit *codice);

    ui::WorkGrid *DBG_ACC = nullptr, *DBG_MEZ = nullptr;
    QWidget *Pagina_accessori = nullptr, *Pagina_mezzi = nullptr;

protected:
    bool formShow() override;
    void Dopo_azzeramento() override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    bool Prima_della_scrittura(bool nuovo) override;
    bool Salvataggio_con_righe() const override { return true; }
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    QWidget *Fuoco_caricamento() const override;

private:
    struct Codice_vario
    {
        QLineEdit *codice;
        ui::DescLabel *etichetta;
    };
    void Carica_righe(bool accessori);
    bool Scrivi_righe(bool accessori);
    // Seeks a miscellaneous code; a blocked or deactivated one is refused.
    bool Codice_vario_valido(const QString &codice, QString &descrizione) const;
    bool Controllo_articolo(uint32_t recno, QString &testo);
    bool Controllo_mezzo(uint32_t recno, QString &testo);
    bool Controllo_iva(uint32_t recno, QString &testo);
    bool Controllo_um(uint32_t recno, QString &testo);
    void Colonne_colore_taglia();
    void Sblocca_righe();

    std::shared_ptr<Tabella> m_acc, m_mez; // _PROART, _PROMEZ
    QString m_proprietario_acc, m_proprietario_mez;
    std::vector<Codice_vario> m_codici;
};

extern TFM_GESPRO *FM_GESPRO;

} // namespace vorn
