#pragma once
// TFM_GESDIS: "Autisti - Gestione Distinta", the drivers' day lists. The
// document frame with the header page " Estremi della Distinta " (number,
// date, driver, two note lines) and the lines page (DBG_DIS over _GIODIMO
// with the running totals under it). The list itself is Distinta_autisti's:
// a loaded list holds its header (read only when held elsewhere); its save
// and deletion are one posting each; every save prints the list.

#include "documents/magazzino/form_autisti.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;

namespace vorn {

struct Documento_autista;

class TFM_GESDIS : public Form_autisti
{
public:
    explicit TFM_GESDIS(QWidget *owner = nullptr);
    ~TFM_GESDIS() override;

    ui::AlignEdit *AE_NUMERO = nullptr;
    QLineEdit *ED_NOTE1 = nullptr, *ED_NOTE2 = nullptr;
    QWidget *BTR_NUMERO = nullptr;
    ui::WorkGrid *DBG_DIS = nullptr;
    QLabel *LB_D_VTOTFAT = nullptr, *LB_D_VTOTSAL = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_SCADENZE = nullptr,
           *LB_D_RIGA = nullptr;

    double Totale_documenti() const;
    double Totale_incassato() const;

    void BTR_NUMEROClick();
    void BTR_AUTISTAClick() override;
    void TB_CONFClick() override;
    void TB_ELIMINAClick();
    void Mostra_riga();

protected:
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    void Uscita_campo(QWidget *w) override;
    void Pagina_cambiata(bool corpo) override;
    bool Comando_dopo_modifica(int tasto, Qt::KeyboardModifiers mod) const override;
    bool Tasto_griglia(QKeyEvent *e) override;
    bool Puo_marcare(uint32_t r, Qt::KeyboardModifiers mod) override;
    bool Inserisce_righe() const override { return true; }
    void Elimina() override { TB_ELIMINAClick(); }

private:
    struct Stato;
    void Costruisci();
    void Costruisci_griglia();
    void Carica_distinta();
    // The frame's driver hooks.
    bool Autista_tenuto(const QString &nome) const override;
    void Scegli_autista(uint32_t record) override;
    bool Tipo_cella(uint32_t riga, QString &testo);
    bool Numero_cella(uint32_t riga, QString &testo);
    bool Causale_cella(uint32_t riga, QString &testo);
    bool Cliente_cella(uint32_t riga, QString &testo);
    bool Importo_cella(uint32_t riga, QString &testo, bool totale);
    bool Controllo_documento(const Documento_autista &doc);
    void Scrivi_documento(uint32_t riga, const Documento_autista &doc);
    void Fuoco_esito(const QString &campo);
    std::unique_ptr<Stato> m;
};

extern TFM_GESDIS *FM_GESDIS;

} // namespace vorn
