#pragma once
// TFM_GESART: the article card. Opens an article in view mode; " Edita"
// reloads it for change with its record locks. The records themselves are
// read and written by Archivi_articolo.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTabWidget;
class QLineEdit;
class QComboBox;
class QLabel;

namespace vorn {

class Archivi_articolo;
class Tabella;
struct Opzioni_articolo;
struct Impostazioni_ordini_web;
struct Dati_articolo;
struct Impostazioni_magazzino;
enum class Griglia_articolo;

class TFM_GESART : public ui::FunctionForm
{
public:
    explicit TFM_GESART(QWidget *owner = nullptr);
    ~TFM_GESART() override;

    // Form state.
    bool Record_caricato = false;
    bool Scheda_modificabile = true;
    bool Scheda_bloccata = true;
    // No cell editor of a side grid is open.
    bool Griglia_chiusa() const;
    // The administrator unlocked every panel; kept across resets.
    bool Abilitazione_totale = false;
    uint32_t Record_corrente = 0;
    int Ordine_articoli = 1;

    void Azzera_scheda_articolo(bool aggiorna);
    void Carica_scheda_articolo(uint32_t record, bool modifica);
    // The save; bottone: "TB_CONF", "TB_CONART" (F9) or "TB_CONRIC" (F11).
    bool TB_CONFClick(const QString &bottone = QStringLiteral("TB_CONF"));
    bool TB_DELClick();
    void TB_PREVClick() { Naviga(-1); }
    void TB_NEXTClick() { Naviga(1); }
    void TB_MODINPUTClick();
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
                   *TB_MODINPUT = nullptr;

    // Lookups (the click of a BTR_ button by name), the supplier's data,
    // the code links and the catalogue import.
    void Ricerca(const QString &pulsante);
    void dati_fornitore(int record);
    void Carica_collegato(bool precedente);
    void Catena_sostituti();
    void BTR_CATALOGOClick();
    ui::LookupButton *BTR_CODICE = nullptr, *BTR_CATALOGO = nullptr;

    // Tools of page "componenti".
    void TB_FORMULAClick();
    void TB_RICALCOLAFORClick();
    void TB_VERGIAClick();
    // Cell rules of the side grids beyond the number checks: language
    // lookup, supplier and customer accounts. False refuses the value.
    bool Controllo_cella(Griglia_articolo g, uint32_t record, const QString &campo, QString &testo);
    // The article list for an alternative, package or component code: the
    // row takes the chosen article's data; no choice refuses.
    bool Articolo_cella(Griglia_articolo g, uint32_t record, const QString &campo, QString &testo);
    // Keys of the side grids (true consumes) and of their numeric cells.
    bool Tasto_griglia(Griglia_articolo g, QKeyEvent *e);
    bool Tasto_numerico(Griglia_articolo g, QChar &tasto);
    // Tab captions in red while their list holds rows.
    void Didascalie_griglie();
    // The display picture of a side-grid field; where Enter goes from a column.
    static void Formato_cella(ui::GridColumn &c);
    static int Colonna_seguente(const ui::WorkGrid &grid, Griglia_articolo g, int colonna);
    // Side grids may be edited now (not in view mode; suppliers only while
    // costs may be changed).
    bool Griglia_modificabile(Griglia_articolo g) const;
    // Variation columns of the customer conditions from the card's list
    // CONVENDLIS and discounts; the export of that grid.
    void Aggiorna_variazioni();
    // The customer conditions' variation columns written into the work copy;
    // true when a row changed (or on a table error). Right after a load the
    // customers' price lists it read are used.
    bool Calcola_variazioni(bool dopo_il_caricamento = false);
    void TB_EXCCVAClick();
    // Items of the component stock popup (an empty one is the separator).
    QStringList Voci_giacenza_componente();
    // Administrator enabling of the protected panels (password asked).
    void Abilitazione(bool totale);
    // Report buttons: movement card, committed / ordered / campaigns (genere
    // 1, 2, 3), average sale prices and purchase costs.
    void Report_articolo(const QString &pulsante);
    // Handed over by the main menu: the movement card of a code, and the
    // committed/ordered summary (code, kind, date, genere).
    std::function<void(const QString &)> Apri_scheda_movimenti;
    std::function<void(const QString &, const QString &, const QString &, int)> Apri_riepilogo;

    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // Where Enter on w goes when the card sends it somewhere of its own
    // (null: on in tab order).
    QWidget *Campo_dopo_invio(const QWidget *w) const;

    // Large enough to show the tallest and widest page without scroll bars,
    // within the screen.
    QSize sizeHint() const override;

protected:
    bool formShow() override;
    void arrangeForm() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Costruisci();
    // per_caricare: the reset before a load, which sets the grids, the pages
    // and the status afterwards.
    void Azzera_scheda(bool aggiorna, bool per_caricare);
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
    // Taken from TAB_MAG at every reset, used by the save.
    int m_impmanodo = 0;
    bool m_condisfor = false;
    bool m_scorporo = false;
    void Aggiorna_aliquota();
    void Pannelli_prezzo(bool ritorno = false);
    void Pagina_mostrata(int indice);
    int m_pagina_precedente = 0;
    void Mostra_immagine();
    std::unique_ptr<Impostazioni_ordini_web> m_web;
    bool m_web_attivo = false;
    std::shared_ptr<Tabella> m_log_ean;
    std::unique_ptr<ui::TableCursor> m_cursore_ean;
    Stato_ean m_stato_ean = Stato_ean::Non_disponibile;
    bool Apri_log_ean(bool esclusivo, const QString &errore);
    void Pagina_ean(bool visibile);
    void Stacca_log_ean();
    void Costruisci_pannelli();
    // False when a table of the lots cannot be opened (the card closes).
    bool Didascalie_apertura(const Impostazioni_magazzino &m);
    void Pannelli_caricati(const Dati_articolo &s);
    void Pannelli_derivati();
    void Riepilogo_depositi();
    void Riepilogo_progressivi();
    void Carica_lotti(const QString &codice);
    ui::WorkGrid *DBG_LOTTI = nullptr;
    std::shared_ptr<Tabella> m_buffer_lotti;
    std::array<QString, 32> m_nomi_depositi;
    bool m_lotti = false, m_lotti_depositi = false;
    double m_qta_campagna = 0;
    bool m_momentanea = false;
    // Formula: the conversion factor the totals use and the highest level.
    double m_fattore_in_uso = 0;
    int m_livello_formula = 0;
    void Costruisci_ricerche();
    void Accanto(const QString &campo, QWidget *w);
    bool Uscita_codice(QWidget *w);
    void Descrizioni_caricate(const Dati_articolo &s);
    ui::DescLabel *Etichetta(const QString &nome) const;
    int Fornitore_della_coppia(int mmcc, int ssss, QString &nome);
    void Imposta_fornitore(int mmcc, int ssss, int record);
    void Sigla_scelta(const QString &sigla, const QString &fornitore, int mmcc, int ssss);
    int Cerca_codice_campo(const QString &campo, const QString &codice, QString &descrizione, bool tipo_libero);
    bool Lista_tabella(const QString &tabella, const QString &titolo, const QString &campo_desc, int larghezza,
                       const QString &codice, QString &scelto, QString &descrizione);
    void Riposiziona_articolo();
    QHash<QObject *, QString> m_ingresso;
    int m_mmcc_for = 0, m_ssss_for = 0, m_mmcc_ric = 0, m_ssss_ric = 0;
    uint32_t m_rec_precedente = 0, m_rec_seguente = 0;
    QString Testo(const QString &campo) const;
    // The number a field's text holds (0 when blank).
    double Numero_campo(const QString &campo) const;
    // A control of the card by name (null when none).
    QWidget *Controllo(const QString &nome) const;
    QHash<QString, QPointer<QWidget>> m_controlli;
    void Registra_controlli(bool completo = true);
    // Each numeric edit takes the width, decimals and sign of its field.
    void Formati_numerici();
    // What a reset blanks, found with the control table.
    struct Da_azzerare
    {
        QPointer<QWidget> controllo;
        enum Tipo { Data, Testo, Scelta, Nota, Etichetta, Righe } tipo;
    };
    std::vector<Da_azzerare> m_da_azzerare;
    // The captions of the edits (labels with a buddy).
    std::vector<QPointer<QLabel>> m_con_compagno;
    // A table read in passing (captions, VAT rates), opened through the
    // card's open catalogue; closed when released, null when it did not
    // open (shown).
    std::shared_ptr<Tabella> Tabella_da_catalogo(const QString &nome);
    // The registered controls whose name starts with prefisso.
    const std::vector<QPointer<QWidget>> &Controlli_con_prefisso(const QString &prefisso);
    QHash<QString, std::vector<QPointer<QWidget>>> m_per_prefisso;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_nomi_ordinati;
    // The edits (ED_, AE_, ME_) and the combo (CB_) of a field, found with
    // the control table.
    struct Controlli_campo
    {
        std::vector<QPointer<QLineEdit>> testi;
        QPointer<QComboBox> scelta;
    };
    const Controlli_campo &Controlli_del_campo(const QString &campo) const;
    QHash<QString, Controlli_campo> m_per_campo;
    // A named child of class T: from the control table when it is there,
    // else searched among the children.
    template <class T> T Figlio(const QString &nome) const
    {
        if (T t = dynamic_cast<T>(Controllo(nome)))
            return t;
        return findChild<T>(nome);
    }
    void Imposta_testo(const QString &campo, const QString &testo);
};

extern TFM_GESART *FM_GESART;

} // namespace vorn
