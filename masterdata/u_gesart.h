#pragma once
// TFM_GESART: the article card. Opens an article in view mode; " Edita"
// reloads it for change with its record locks. The records themselves are
// read and written by Archivi_articolo.

#include "platform/ui/form.h"

#include <QString>

#include <memory>

class QTabWidget;
class QLineEdit;

namespace vorn {

class Archivi_articolo;
class Tabella;
struct Opzioni_articolo;
struct Impostazioni_ordini_web;
struct Dati_articolo;
enum class Griglia_articolo;

namespace ui {
class StatusBar;
class ToolButton;
class WorkGrid;
class Memo;
class TableCursor;
} // namespace ui

class TFM_GESART : public ui::FunctionForm
{
public:
    explicit TFM_GESART(QWidget *owner = nullptr);
    ~TFM_GESART() override;

    // Form state.
    bool Record_caricato = false;
    bool Scheda_modificabile = true;
    bool Scheda_bloccata = true;
    bool Griglia_chiusa = true;
    uint32_t Record_corrente = 0;
    int Ordine_articoli = 1;

    void Azzera_scheda_articolo(bool aggiorna);
    void Carica_scheda_articolo(uint32_t record, bool modifica);
    // The save; bottone: "TB_CONF", "TB_CONART" (F9) or "TB_CONRIC" (F11).
    bool TB_CONFClick(const QString &bottone = QStringLiteral("TB_CONF"));
    bool TB_DELClick();
    void TB_PREVClick() { Naviga(-1); }
    void TB_NEXTClick() { Naviga(1); }
    void TB_EDITAClick();
    // Price tools of page "listini".
    void TB_RICLISClick();
    void Converti_listino(int n);
    QStringList Voci_prezzo() const;
    double Aliquota() const { return m_aliquota; }
    // ARTICOLI.TXT for the handheld terminals.
    void Esporta_terminale();
    // Pictures of page "immagine".
    void TB_IMGVISClick();
    void TB_IMGASSClick();
    void TB_IMGMODClick();
    // Web stock of the other shops, and this shop's transfer.
    void VE_GiagenzaNEG();
    void PN_ATTNEGClick();
    void Trasferimento_giacenze();
    // Bar-code change log (page "codici EAN variati").
    enum class Stato_ean { Non_disponibile, Consultazione, Modifica };
    Stato_ean Stato_log_ean() const { return m_stato_ean; }
    void Entra_log_ean();
    void Esci_log_ean();
    void TB_EAN_EDITAClick();
    void TB_EAN_FINEClick();
    void TB_EAN_PACKClick();
    void TB_EAN_ZAPClick();
    bool Elimina_variazione_ean();

    Archivi_articolo &Archivi() { return *m_archivi; }
    ui::WorkGrid *Griglia(Griglia_articolo g) const;
    QTabWidget *PC_PAGINE = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    ui::ToolButton *TB_CONF = nullptr, *TB_CONART = nullptr, *TB_CONRIC = nullptr, *TB_DEL = nullptr,
                   *TB_EDITA = nullptr;

    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool formShow() override;

private:
    void Costruisci();
    void Naviga(int verso);
    void Scheda_da_controlli(Dati_articolo &s) const;
    void Controlli_da_scheda(const Dati_articolo &s, bool tutto);
    void Totali_componenti();
    void Abilita_pagine();
    void Mostra_stato(const QString &a, const QString &b = {});
    void Fuoco(const QString &pagina, const QString &campo);

    std::shared_ptr<Archivi_articolo> m_archivi;
    std::unique_ptr<Opzioni_articolo> m_opzioni;
    std::unique_ptr<Dati_articolo> m_scheda;
    ui::WorkGrid *m_griglie[7] = {};
    QLineEdit *m_codice = nullptr;
    double m_aliquota = 0;
    bool m_scorporo = false;
    void Aggiorna_aliquota();
    void Pannelli_prezzo();
    void Mostra_immagine();
    std::unique_ptr<Impostazioni_ordini_web> m_web;
    bool m_web_attivo = false;
    std::shared_ptr<Tabella> m_log_ean;
    std::unique_ptr<ui::TableCursor> m_cursore_ean;
    Stato_ean m_stato_ean = Stato_ean::Non_disponibile;
    bool Apri_log_ean(bool esclusivo, const QString &errore);
    void Pagina_ean(bool visibile);
    void Stacca_log_ean();
    QString Testo(const QString &campo) const;
    void Imposta_testo(const QString &campo, const QString &testo);
};

extern TFM_GESART *FM_GESART;

} // namespace vorn
