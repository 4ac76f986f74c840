#pragma once
// The grid kinds of the list-and-print frame: the result in a master grid of
// documents with a detail grid of the lines of one document.
//
// Paged kind: the selection page "Selezioni" and the list page take turns;
// the list page holds the master grid above the detail grid, and the detail
// follows the master's current row (a group row empties it). Enter on a
// document row goes to the detail, Enter in the detail back to the master.
//
// Panel kind: one panel; the grid comes in front of the selection with
// " F10 - Visualizza" (" F9 - Stampa" prints without it). A double click on
// a document row brings its details in front of the master grid (the
// master disabled, TB_PRINT hidden); a click on the detail's band header
// goes back.
//
// Invariants:
//  1. The detail grid holds the lines of one master row or nothing; it is
//     emptied by the reset and whenever its master row is left.
//  2. In the panel kind TB_PRINT is visible exactly while the master grid is
//     in front in the result state.

#include "selezioni/lista_stampa.h"

#include "platform/ui/grid_model.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QStackedWidget;

namespace vorn {

class Lista_griglie : public Lista_stampa
{
public:
    enum class Genere { Pagine, Pannello };
    struct Impostazioni_griglie
    {
        Genere genere = Genere::Pagine;
        QString pagina = QStringLiteral("Lista"); // caption of the list page (paged kind)
        QString raggruppa{};                      // noun of the grouping panel's text ("i Preventivi")
        QString senza_dettagli{};                 // panel kind: message of a row without details
        QString invito{};                         // the grouping panel's whole text, when not the usual one
    };
    Lista_griglie(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista,
                  Impostazioni_griglie griglie);
    ~Lista_griglie() override;

    void Azzera_variabili() override;
    void Esegui() override;

    // The detail of the current master row (paged kind).
    void DBG_LISChangeNode();
    // A member's commands that follow the current row (null on a group row).
    virtual void Riga_cambiata(const ui::RowsetModel::Row *) {}
    // The detail brought in front (panel kind).
    void DBG_LISDblClick();
    // Back to the master grid (panel kind).
    void DBG_DETBandClick();

    Lista_selezione *Dettaglio() const { return m_dettaglio.get(); }
    // True while the detail grid is in front (panel kind).
    bool Dettaglio_davanti() const;
    // The page the member's grids are made on.
    QWidget *Pagina_griglie() const { return m_pagina_griglie; }

protected:
    // The two grids, made once by the member on Pagina_griglie().
    void Imposta_griglie(std::unique_ptr<Lista_selezione> lista, std::unique_ptr<Lista_selezione> dettaglio);
    // The lines of one master row.
    virtual std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) = 0;
    // Status panel 0 while a row's details are in front (panel kind); empty
    // leaves the panel alone. Emptied when they go back.
    virtual QString Stato_dettaglio(const ui::RowsetModel::Row &) const { return {}; }
    // The lines in the print: the detail table as its own pipeline, scoped at
    // each printed row on the key the member gives (its current order), and
    // the drill-down subreport printed open or closed. The lookups: the
    // customer or supplier of each row (MMCC and SSSS of the row, order 1)
    // and the article of each line (its ARTICOLO, order 1), each printed
    // blank when the record is not there.
    struct Dettaglio_stampa
    {
        Tabella *tabella = nullptr;
        QString pipeline{}; // "PP_OFFFMOV"
        std::function<QString(const SqlRowSet &riga)> chiave{};
        QString sottoreport{}; // "PSR_OFFFMOV"
        Tabella *conti = nullptr;
        QString pipeline_conti{}; // "PP_FORNITOR"
        Tabella *articoli = nullptr;
        QString pipeline_articoli{}; // "PP_ARTICOLI"
        bool solo_articoli = false;  // only a line of kind "A" looks its article up
        // The line's article found by Trova_articolo (its other codes too),
        // not only by its own code.
        bool trova_articolo = false;
    };
    void Imposta_dettaglio_stampa(Dettaglio_stampa d) { m_stampa = std::move(d); }
    // The same for a list of customers' documents: the lines' subreport
    // PSR_DETTAGLIO, the customers on PP_CLIENTI, the articles of the goods
    // lines on PP_ARTICOLI.
    void Dettaglio_stampa_clienti(Tabella &righe, const QString &pipeline,
                                  std::function<QString(const SqlRowSet &riga)> chiave, Tabella &clienti,
                                  Tabella &articoli)
    {
        Imposta_dettaglio_stampa({.tabella = &righe,
                                  .pipeline = pipeline,
                                  .chiave = std::move(chiave),
                                  .sottoreport = QStringLiteral("PSR_DETTAGLIO"),
                                  .conti = &clienti,
                                  .pipeline_conti = QStringLiteral("PP_CLIENTI"),
                                  .articoli = &articoli,
                                  .pipeline_articoli = QStringLiteral("PP_ARTICOLI"),
                                  .solo_articoli = true});
    }
    // The detail grid's columns read from the lines of righe on a key of
    // its order 1 (fields the table lacks shown empty), a line's amount as
    // its unit reads ("Garanzia", "Sconto merce" ...).
    struct Campi_righe
    {
        bool omaggio_costo = true; // unit "IM" reads "Omaggio a costo" (else its amount)
        bool parole_unita = true;  // units "SM", "OM", "IM" read as words (else the amount)
        // A column's field read from another field of the table ("": none).
        std::vector<std::pair<QString, QString>> sostituti{};
    };
    std::vector<ui::RowsetModel::Row> Righe_per_chiave(Tabella &righe, const QString &chiave, const Campi_righe &campi);
    std::vector<ui::RowsetModel::Row> Righe_per_chiave(Tabella &righe, const QString &chiave);
    // A numeric column whose picture drops the trailing zero decimals.
    static ui::GridColumn Colonna_senza_zeri(const QString &griglia, const char *campo, const QString &titolo,
                                             int banda, int larghezza, const QString &picture);
    // The first columns of a detail grid of document lines: "T", "Articolo"
    // (band 0), "Descrizione", "Um", "Iva", "Qtà" (its picture), "Prezzo",
    // "Importo" as the line's unit reads it (band 1).
    static std::vector<ui::GridColumn> Colonne_righe(const QString &griglia,
                                                     const QString &quantita = QStringLiteral("@ZE 999.999.999,999"));
    // Whether the print shows every row's lines open ("Tipo lista").
    virtual bool Dettaglio_aperto() const { return true; }
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Fine_stampa() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // The master row of the grid's current index; null on a group row.
    const ui::RowsetModel::Row *Riga_corrente() const;

private:
    void Carica_dettaglio(const ui::RowsetModel::Row *riga);

    Impostazioni_griglie m_griglie;
    QWidget *m_pagina_griglie = nullptr;
    QStackedWidget *m_pila = nullptr;
    std::unique_ptr<Lista_selezione> m_dettaglio;
    Dettaglio_stampa m_stampa;
    std::vector<int> m_posizioni;   // a row's place in the grid's rows by its number
    bool m_stato_dettaglio = false; // panel 0 shows the details' text
};

} // namespace vorn
