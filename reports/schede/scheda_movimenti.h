#pragma once
// The movement card frame of the article, vehicle, miscellaneous and group
// cards: a year combo (CBX_ANNO) or spin edit (dxSE_ANNO), the year's tables
// opened from its own folder, the earlier years (CB_ANNIPRE), the causal grid of the year, the
// list kind (CB_TIPOLISTA); the run through the card engine into the work
// tables (lib/statistiche/schede_movimenti.h); the detail page one item at
// a time (F5, F6, the item list), grouped by period or by movement kind, with
// the year arrows that compute the shown item in another year; the summary
// page; the three templates (detail, summary, kind list, each with its
// built-in layout) and the Excel export of the grid shown.
//
// Invariants:
//  1. The year tables are those of Anno_tabelle_aperte(); the session's
//     areas are never changed.
//  2. The detail page reads one item's rows through the work table's index
//     by item (no scan of the work table); a detail print walks the work
//     table through an index on the print order, never holding its rows.
//  3. A run that fails, is abandoned or finds nothing ends in the reset.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/analisi/schede_movimenti.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLabel;
class QSpinBox;

namespace vorn {

class Griglia_causali;

class Scheda_movimenti : public Lista_stampa
{
public:
    struct Impostazioni_scheda
    {
        QString sigla;          // work tables: "_" + sigla + "SELS", "XMOV", "XANN" ("ART")
        QString causali;        // the causal grid's work table ("_CAUXMAX"; empty: none)
        QString titolo_scheda;  // " Schede Articoli " (the Esc question's caption)
        QString modello;        // "Movimenti - Schede Articoli"
        QString titolo_excel;   // "Schede Articoli"
        QString banda_articolo; // "SCHEDA ARTICOLO"
        QString tipi_causali = QStringLiteral("FARDHKNLBMCSVJI");
        // The items and sources (the vehicle, miscellaneous and group cards).
        const Descrittore_scheda *descrittore = &Scheda_articoli();
        // The year choice checks the working year's AREEDIT area too.
        bool controlla_anno_lavoro = false;
        // The list kinds and the causal grid captioned in capitals (the
        // vehicle, miscellaneous and group cards).
        bool didascalie_maiuscole = false;
        // The designer left open beside the form, which keeps its result.
        bool designer_aperto = false;
        // The title of the list of the items of the run (" Selezione articolo").
        QString titolo_selezionati = QStringLiteral("Articoli selezionati");
        // The fixed band of the summary grid (empty: banda_articolo).
        QString banda_riepilogo{};
        // The list by kind's template: modello + " Tipologia" + this.
        QString estensione_tipologia = QStringLiteral(".RTM");
        // The files a year's folder must hold (empty: the article card's and
        // the item table); the year tables opened are those among them.
        QStringList file_anno{};
        // The year on the spin edit dxSE_ANNO (arrows only, from the earliest
        // AREEDIT year to the working year) in place of the combo CBX_ANNO.
        bool spin_anno = false;
    };
    Scheda_movimenti(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_scheda scheda);
    ~Scheda_movimenti() override;

    void Azzera_variabili() override;
    // F10 (view) and F9 (print): TB_ELABORAClick.
    void Esegui() override;
    void Esegui_scheda(bool stampa);
    void CBX_ANNOChange();
    // The spin edit's change: the same year choice (the combo's handler).
    void dxSE_ANNOChange() { CBX_ANNOChange(); }
    // F6 (avanti) and F5.
    void TB_NEXTClick(bool avanti);
    void TB_SELARTClick();
    // To the next (+1) or previous (-1) year.
    void TB_SUEGIUClick(int passo);
    void TB_TIPOClick();
    void TB_DATAClick();
    void TB_PRINTClick_scheda();
    void TB_REPORTClick();
    void TB_EXCELClick_scheda();
    void Image4DblClick() override;

    // One of CBX_ANNO and dxSE_ANNO is made (spin_anno).
    QSpinBox *dxSE_ANNO = nullptr;
    QWidget *Campo_anno() const;
    ui::ComboBox *CBX_ANNO = nullptr, *CB_ANNIPRE = nullptr, *CB_TIPOLISTA = nullptr, *CB_DEPOSITO = nullptr;
    ui::ToolButton *TB_PREV = nullptr, *TB_NEXT = nullptr, *TB_SU = nullptr, *TB_GIU = nullptr, *TB_TIPO = nullptr,
                   *TB_DATA = nullptr, *TB_REPORT = nullptr, *TB_SELART = nullptr, *TB_EXCEL_LIS = nullptr,
                   *TB_EXCEL_ART = nullptr;
    QLabel *LB_D_ARTICOLO = nullptr, *LB_D_ANNOSEL = nullptr, *LB_D_GIACENZA = nullptr;
    // The selection every card shares (Campi_date_numeri, Campi_documento).
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_DOCUMENTO = nullptr, *AE_COMMESSA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr;
    Griglia_causali *Causali() const { return m_causali.get(); }
    Lista_selezione *Dettaglio() const { return m_dettaglio.get(); }
    Lista_selezione *Riepilogo() const { return m_riepilogo.get(); }

    int Anno_scheda() const { return m_anno_scheda; }
    int Anno_selezionato() const { return m_anno_selezionato; }
    int Anno_tabelle_aperte() const { return m_anno_aperte; }
    const QString &Articolo_corrente() const { return m_articolo; }
    bool Per_tipo() const { return m_per_tipo; }
    const Esito_scheda &Esito() const { return m_esito; }
    // The built-in layouts of the three templates.
    static QByteArray Layout_dettaglio();
    static QByteArray Layout_riepilogo();
    static QByteArray Layout_tipologia();
    // A built-in layout with the variant's titles and own field.
    QByteArray Layout_scheda(QByteArray interno, bool righe) const;

protected:
    // The year tables the member's fields look up (open on the year's
    // folder).
    Tabella &Articoli_anno();
    Tabella &Clienti_anno();
    Tabella &Fornitori_anno();
    Tabella &Destinazioni_anno();
    // The year's item table when the items are not articles (MEZZI,
    // ARTVAR, GRUPPI).
    Tabella &Voci_anno();

    // The files a year's folder must hold.
    QStringList File_anno() const;
    // Opens the work tables and the working year; false closes the form.
    bool Apertura();
    // The run's selection of items, account and filters (the member's
    // fields); the frame sets the rest.
    virtual void Selezione(Richiesta_scheda &r) const = 0;
    // After the year's tables opened (the member's range reset).
    virtual void Dopo_scelta_anno() {}
    // The heading of the shown item and its print lines.
    virtual QString Intestazione_articolo(const ui::RowsetModel::Row &riga) const;
    virtual QString Selezioni_stampa_1() const { return {}; }
    virtual QString Selezioni_stampa_2() const { return {}; }
    // The further lines of the cards that print four (LBS_INTE3, LBS_INTE4).
    virtual QString Selezioni_stampa_3() const { return {}; }
    virtual QString Selezioni_stampa_4() const { return {}; }
    virtual QString Periodo_stampa() const;
    int Ordine_articoli() const { return m_ordine; }
    void Imposta_ordine(int ordine) { m_ordine = ordine; }
    // The deposit chosen (0 none).
    int Deposito() const;
    bool Gestione_depositi() const { return m_gestione_depositi; }
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The summary statement.
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_ordine; }
    // The rows of the dates and the numbers.
    void Campi_date_numeri();
    // The rows of the document, the deposit and the job.
    void Campi_documento();
    // The numbers, the customer (else the supplier), the document and the
    // job into the run's selection.
    void Selezione_conto(Richiesta_scheda &r) const;
    // Their print lines: the numbers; the customer, supplier and document.
    QString Stampa_numeri() const;
    QString Stampa_conto() const;
    // The period and the dates and numbers as typed (empty dates included),
    // the accounts after them.
    QString Periodo_digitato() const;
    QString Date_e_numeri_digitati() const;
    // The job's lookup on leaving its edit: false for another edit.
    bool Uscita_commessa(QWidget *w);
    // The selection's dates (empty: the whole year).
    QDate Data_iniziale() const;
    QDate Data_finale() const;

private:
    struct Tabelle_anno;
    struct Lavoro;
    bool Apri_anno(int anno, bool messaggi);
    bool Apri_anno_precedente(const QString &cartella, Tabelle_anno &t, bool per_conto);
    void Carica_causali();
    bool Calcola();
    bool Mostra_dettaglio();
    std::vector<ui::RowsetModel::Row> Righe_articolo(Tabella &t, const QString &codice);
    void Carica_righe(std::vector<ui::RowsetModel::Row> righe);
    void Raggruppa();
    bool Stampa_modello(const QString &nome, const QByteArray &interno, report::Pipeline &righe, int tag,
                        std::vector<std::pair<QString, QString>> etichette);
    bool Stampa_dettaglio_tabella();
    bool Stampa_righe_mostrate(int tag);
    void Vai_anno_selezionato();

    Impostazioni_scheda m_scheda;
    std::unique_ptr<Tabelle_anno> m_anno, m_altro;
    std::unique_ptr<Lavoro> m_lavoro;
    std::unique_ptr<Griglia_causali> m_causali;
    std::unique_ptr<Lista_selezione> m_dettaglio, m_riepilogo;
    QWidget *m_pagina_lista = nullptr, *m_pagina_riepilogo = nullptr;
    Esito_scheda m_esito;
    QString m_articolo;
    int m_ordine = 1;
    int m_anno_scheda = 0, m_anno_selezionato = 0, m_anno_aperte = -1, m_minimo = 0;
    bool m_gestione_depositi = false, m_non_aperte = false, m_per_tipo = false, m_in_scelta = false;
    bool m_riepilogo_corrente = false, m_prima = true, m_anni_precedenti = false, m_codici_punto = false;
};

} // namespace vorn
