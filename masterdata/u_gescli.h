#pragma once
// Customers (CLIENTI): the account pair MMCC+SSSS with the next free
// sub-account under a master code of TAB_AUT, the chart-of-accounts row,
// the fiscal and e-invoice checks of the save, the sub-tables edited on work
// copies (destinations, notes, group, article and class conditions) and the
// hand-over to the document forms. A save writes every table inside one
// posting bracket: all or nothing.

#include "masterdata/anagrafica_base.h"
#include "masterdata/cliente_archivi.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QWidget;

namespace vorn {

class Registrazione;

namespace ui {
class WorkGrid;
}

class TFM_GESCLI : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESCLI(QWidget *owner = nullptr);
    ~TFM_GESCLI() override;

    // Hand-over with the main menu: the record to load when shown (above 0),
    // -1 a new customer, -2 a new customer filled from Dati_nuovo_cliente
    // (the fifteen texts of the document); while not 0 each save calls
    // Salvato with the saved record number.
    int Rec_da_caricare = 0;
    QStringList Dati_nuovo_cliente;
    std::function<void(int record)> Salvato;
    QWidget *Panel_GESCLI = nullptr;
    bool In_modifica() const { return Record_caricato && Abilita_salvataggio; }

    void Azzera_scheda_cliente(bool solo_pulizia);
    void Carica_scheda_cliente(uint32_t record);
    // F10 (new entry after the save) or F11 (the saved customer again).
    bool Salva(bool continua);
    void BTR_CLIENTEClick();
    // Destinations from the sheet "DESTINATARI" of a workbook (.xls, .xlsx).
    void TB_EXCELClick();

    // The person class the save stores: "R", "G", "I", "E" or "F".
    static QString Classe_persona(const QString &iso, const QString &partita_iva, const QString &codice_fiscale);

    ui::ComboBox *CB_MMCC = nullptr;
    ui::ToolButton *TB_CONFCON = nullptr, *TB_EXCEL = nullptr;
    ui::LookupButton *BTR_CLIENTE = nullptr;
    std::array<ui::WorkGrid *, kSottotabelle_cliente> Griglie{};
    ui::WorkGrid *Griglia(Sottotabella_cliente s) const { return Griglie[size_t(s)]; }
    Tabella &Copia(Sottotabella_cliente s) const { return *m_copie[size_t(s)]; }
    // Called before each table of a save is written (tests).
    std::function<void(const QString &tabella)> Prima_della_tabella;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    void Scrivi_altri_campi(bool nuovo) override;
    int Aggiungi_record() override;
    bool Prima_della_scrittura(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Fine_scrittura() override;
    void Dopo_salvataggio() override;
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
    void Carica_righe();
    void Codice_fiscale_calcolato();
    bool Codice_riga(Sottotabella_cliente s, uint32_t recno, QString &testo);
    void Costruisci_griglie();
    QString Sesso() const;
    bool Ferma(const QString &messaggio, int pagina, QWidget *fuoco);

    std::array<std::shared_ptr<Tabella>, kSottotabelle_cliente> m_copie;
    std::unique_ptr<Registrazione> m_reg;
    QLineEdit *m_ragione = nullptr, *m_nome = nullptr, *m_cognome = nullptr, *m_locana = nullptr, *m_provna = nullptr,
              *m_partita = nullptr, *m_fiscale = nullptr, *m_codiso = nullptr, *m_indicepa = nullptr, *m_pec = nullptr,
              *m_dic_intent = nullptr, *m_mmcc_ricav = nullptr, *m_ssss_ricav = nullptr;
    ui::DateEdit *m_datana = nullptr, *m_data_intent = nullptr;
    ui::ComboBox *m_sesso = nullptr, *m_persona = nullptr, *m_allega = nullptr, *m_listino = nullptr,
                 *m_ragg_bolle = nullptr, *m_trattamento = nullptr;
    ui::DescLabel *m_d_ricav = nullptr, *m_dare = nullptr, *m_avere = nullptr, *m_saldo = nullptr;
    struct Codice_laterale
    {
        QLineEdit *campo;
        ui::DescLabel *etichetta;
        std::function<int(bool lista, QString &desc, QString &codice)> cerca;
    };
    std::vector<Codice_laterale> m_codici;
    QString m_comune_nascita; // cadastral code of the birthplace
    QString m_classe;         // person class of the save under way
    uint32_t m_riga_piacon = 0;
    bool m_movimentato = false;
    bool m_chiudi = false;
    bool m_continua = false;
    uint32_t m_salvato = 0;
    int m_listino_predefinito = 0;
};

extern TFM_GESCLI *FM_GESCLI;

} // namespace vorn
