#pragma once
// Suppliers (FORNITOR): the account pair MMCC+SSSS with the next free
// sub-account under a master code of TAB_AUT, the chart-of-accounts row,
// note lines, the import of a customer's data and the hand-over to the
// document forms.

#include "masterdata/anagrafica_base.h"

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace vorn {

class Registrazione;

namespace ui {
class WorkGrid;
}

class TFM_GESFOR : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESFOR(QWidget *owner = nullptr);
    ~TFM_GESFOR() override;

    // Hand-over with the main menu: the record to load when shown (above 0),
    // -1 / -2 a new supplier; while not 0 each save calls Salvato with the
    // saved record number (the menu keeps it for the document).
    int Rec_da_caricare = 0;
    std::function<void(int record)> Salvato;
    // Called after each table of a save is written ("FORNITOR", "PIACON",
    // "FORNOTE"), inside the save's posting bracket: a table error thrown
    // here undoes the whole save (tests stop a save there).
    std::function<void(const QString &tabella)> Dopo_passo;
    QWidget *Panel_GESFOR = nullptr;
    // An existing supplier is shown for change.
    bool In_modifica() const { return Record_caricato && Abilita_salvataggio; }

    void Azzera_scheda_fornitore(bool solo_pulizia);
    void Carica_scheda_fornitore(uint32_t record);
    void TB_INSCLIClick();
    void BTR_FORNITOREClick();

    ui::ComboBox *CB_MMCC = nullptr;
    ui::ToolButton *TB_INSCLI = nullptr;
    ui::LookupButton *BTR_FORNITORE = nullptr;
    ui::WorkGrid *DBG_NOT = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    int Aggiungi_record() override;
    bool Prima_della_scrittura(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    bool Dopo_eliminazione() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    int Ricerca_codice(bool con_lista) override;
    QString Testo_stato(const QString &stato) const override;
    QWidget *Fuoco_inserimento() const override;

private:
    int Mastro() const;
    void Stato_inserimento();
    void Riempi_mastri();
    void Descrizioni();
    void Progressivi();
    void Carica_note();
    bool Scrivi_note();
    bool Apri_registrazione(bool immagine);

    std::shared_ptr<Tabella> m_note; // _MFONOT
    QLineEdit *m_ragione = nullptr, *m_codiso = nullptr, *m_nazione = nullptr, *m_status = nullptr,
              *m_aliquota = nullptr, *m_pagamento = nullptr, *m_mmcc_costi = nullptr, *m_ssss_costi = nullptr;
    ui::DescLabel *m_d_codiso = nullptr, *m_d_nazione = nullptr, *m_d_status = nullptr, *m_d_aliquota = nullptr,
                  *m_d_pagamento = nullptr, *m_d_costi = nullptr;
    // "Progressivi Contabili": rows total, year, previous year; columns
    // debit, credit, balance. "Progressivi IVA": rows of PROCFIVA, columns
    // previous, working, next year.
    ui::DescLabel *m_contabili[3][3] = {}, *m_iva[6][3] = {};
    QLabel *m_anni_contabili[2] = {}, *m_anni_iva[3] = {};
    std::shared_ptr<Tabella> m_procfiva, m_propre;
    ui::ComboBox *m_allega = nullptr, *m_persona = nullptr, *m_percipiente = nullptr;
    uint32_t m_riga_piacon = 0;
    bool m_movimentato = false;
    bool m_chiudi = false;
    // The save's posting bracket: the supplier, its chart row and its notes
    // are written all or none.
    std::unique_ptr<Registrazione> m_registrazione;
    QString m_sottoconto_digitato; // put back when a new supplier's save is undone
};

extern TFM_GESFOR *FM_GESFOR;

} // namespace vorn
