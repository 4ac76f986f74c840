#pragma once
// The documents-by-number frame on the paged kind of the grid lists: a year
// combo (CBX_ANNO, the working year down to the earliest of AREEDIT), the
// year's tables opened from the year's own folder (never by moving the
// session's areas), the causal grid of the selection year, the causal and
// payment work tables of the year listed (made from that year's CAUSAMAG
// and CONDPAG, so a causal number reads as the causal of its own year), one
// statement per year, the year buttons of the list page (TB_SU, TB_GIU,
// TB_RIP) and the hand-over of the focused row to its document form
// (TB_MODIFICA, the working year only; the form refuses while it edits
// another document).
//
// Invariants:
//  1. Anno_minimo <= Anno_lista <= Anno_lavoro; the ranges of the
//     selection apply only while Anno_lista is Anno_selezione.
//  2. The tables of Tabelle_anno() are those of Area_lista while a list is
//     shown, of the selection year otherwise.
//  3. In another year the causals ticked reach the statement as the causals
//     of that year with the same kind and description.

#include "selezioni/lista_griglie.h"

#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

class QSpinBox;

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vorn {

class Griglia_causali;

class Lista_numero : public Lista_griglie
{
public:
    struct Impostazioni_numero
    {
        QStringList file_anno{};  // the files a year's folder must hold
        QString oggetto{};        // "documenti" in the area message
        QString oggetto_anni{};   // the same from the year buttons (empty: oggetto)
        QString tipi_causali{};   // the causal kinds listed ("FARDHKNL")
        QString file_causali{};   // the causal work table file (empty: none, causals not read)
        QString file_pagamenti{}; // the payment work table file (empty: none)
        QString banda{};          // first band's caption before the year
        QString anno_vuoto{};     // the text of a year without rows, after "Anno : y"
        QString selezione{};      // " Selezione Documenti "
        bool attesa_anno = false; // the run's status text is selezione + the year listed + " in corso ..."
        // The lookups of carriers, statuses and jobs read the tables of the
        // year chosen (each from the first folder up from the year's that
        // holds it), else the working year's.
        bool ricerche_anno = false;
        // The causal grid's captions: tick, number, description and, when
        // given, the kind.
        QStringList colonne_causali{QStringLiteral("s"), QStringLiteral("n."), QStringLiteral("descrizione")};
        Lista_documenti documento{}; // the form the rows are handed to
        QString nome_documenti{};    // "Documenti" in the year buttons' hints
        int ordine_data = 3;         // the headers' order by date (the range's prefill)
        bool spin_anno = false;      // the year on a spin box (dxSE_ANNO) in place of CBX_ANNO
        // The causal grid on the selection page; without it the member
        // selects causals itself and the statement takes none from the grid.
        bool griglia_causali = true;
        // The year row, the year buttons and the year in the first band and
        // the print; false: the working year only, none of them.
        bool scelta_anno = true;
        // The packing list of the focused document (TB_PLIST, shown while
        // Packinglist.ini is in the program folder): the lines table, its
        // net amount field, the proposed file name, the widths A to G.
        struct Packing
        {
            QString righe{}; // "" = no packing list
            QString importo{};
            QString nome{};
            std::array<double, 7> larghezze{};
            QString suggerimento{};
            // A line whose article is missing: unit weight 0 (shown blank by
            // the format) rather than no value.
            bool peso_zero = false;
        } packing{};
    };
    // The built-in layout of a list: A4 landscape; the heading (title, "per
    // numero", the company, the two selection headings, the processing
    // date, the year, the page), the member's pipelines and detail band, a
    // "Totali" row summing three fields (x: the label's and the sums'
    // places).
    struct Layout_numero
    {
        QString titolo;
        QString pipeline;  // the pipelines besides PP_DITTA, as XML
        QString dettaglio; // the detail band, as XML
        QStringList totali;
        std::array<double, 4> x{};
        // Column headings under the heading (elements from y 27, as XML):
        // the heading then repeats on every page.
        QString intestazione{};
        double altezza_intestazione = 0;
        std::array<double, 3> larghezze{28, 25, 28}; // the sums'
        QString riepilogo{};                         // more of the summary band, as XML
        QString totale = QStringLiteral("Totali");   // the summary's caption
        double altezza_riepilogo = 8;
    };
    static QByteArray Layout_lista_numero(const Layout_numero &l);
    // The detail band of a document row: number, date, abbreviation,
    // account codes and name, the member's own fields (XML, from x 131),
    // the three totals; with causale the causal code and, under the row,
    // its description; the lines subreport on the lines pipeline (the VAT
    // code and the order as asked).
    struct Riga_layout
    {
        QString centro;
        QStringList totali;
        bool causale = false;
        QString righe;
        bool iva = false, ordine = false;
        // The words a line prints for its amount: "Garanzia" for a warranty
        // "S", sconto_merce for unit "SM", "Omaggio" for the gift units.
        bool garanzia = false;
        QString sconto_merce{};
        QStringList omaggi{};
        // The description followed by a line "Telaio : " and the frame.
        bool telaio = false;
        // A second line under the row for the member's own fields (y 5).
        bool due_righe = false;
        // The lines' boxes, their three discounts, the commission.
        bool colli = false, sconti = false, provvigione = false;
    };
    static QString Dettaglio_documento(const Riga_layout &r);
    // The text rule (escaped for XML) of a line's amount: the word of a
    // warranty where the condition garanzia holds, sconto_merce for unit
    // "SM", "Omaggio" for the gift units, else the amount; empty when no
    // word applies.
    static QString Regola_importo(const QString &righe, const QString &garanzia, const QString &sconto_merce,
                                  const QStringList &omaggi);
    // The text rule (escaped for XML) of a line's description: under it a
    // line "Telaio : " and the frame when the line has one, both trimmed;
    // only the description where the condition solo holds.
    static QString Regola_descrizione(const QString &righe, const QString &solo = {});
    // Column headings of a layout's page header (Layout_numero::intestazione):
    // bold 7 pt labels from y 27 + y, a rule under them at y 27 + altezza.
    struct Testa_colonna
    {
        const char *testo;
        double x, y, w;
        bool destra = false;
    };
    static QString Intestazione_colonne(std::initializer_list<Testa_colonna> colonne, double altezza);
    // The same labels from y + y of each, named prefisso + their place.
    static QString Etichette_colonne(std::initializer_list<Testa_colonna> colonne, double y, const char *prefisso);
    // The headings of a document's lines subreport over their usual places
    // ("Codice" at x 0 to "% Sc.L" at 227), from y.
    static QString Testa_righe_documento(double y);
    // The look of the document total: its cells on 10930928, its footer
    // bold on 15793151 (TColor values, blue green red).
    static void Colori_totale(ui::GridColumn &c, bool cella = true);
    // The key of a printed row's lines (order 1): NUMERO, DATA, CODCAUSA.
    static QString Chiave_righe(const SqlRowSet &riga);
    // The same without the causal (lines keyed by number and date).
    static QString Chiave_numero_data(const SqlRowSet &riga);

    Lista_numero(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista,
                 Impostazioni_griglie griglie, Impostazioni_numero numero);
    ~Lista_numero() override;

    void Azzera_variabili() override;
    void Senza_risultato() override;
    void Esegui() override;
    // The year chosen in the combo: its folder checked, its tables opened.
    void CBX_ANNOChange();
    // To the year given (TB_SU, TB_GIU, TB_RIP).
    void TB_SUEGIUClick(int anno);
    // The focused row to its document form.
    void TB_MODIFICAClick();
    // The packing-list workbook of the focused document.
    void TB_PLISTClick();

    // One of the two is made: the combo, or the spin box (no typing).
    ui::ComboBox *CBX_ANNO = nullptr;
    QSpinBox *dxSE_ANNO = nullptr;
    QWidget *Controllo_anno() const;
    // The selection fields the lists share (made by the Campi_ builders).
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_CODVET = nullptr, *AE_COMMESSA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr;
    ui::ComboBox *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;
    ui::DescLabel *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr, *LB_D_VETTO = nullptr, *LB_D_COMME = nullptr;
    ui::LookupButton *BTR_STATUS = nullptr, *BTR_CATEGORIA = nullptr, *BTR_VETTORE = nullptr, *BTR_COMMESSA = nullptr;
    ui::ToolButton *TB_SU = nullptr, *TB_GIU = nullptr, *TB_RIP = nullptr, *TB_MODIFICA = nullptr;
    ui::ToolButton *TB_PLIST = nullptr; // null without a packing list
    Griglia_causali *Causali() const { return m_causali.get(); }

    int Anno_minimo() const { return m_minimo; }
    int Anno_selezione() const { return m_selezione; }
    int Anno_lista() const { return m_lista; }
    const QString &Area_lista() const { return m_area_lista; }
    bool Tabelle_non_aperte() const { return m_non_aperte; }

protected:
    // Opens the catalogue tables, the work tables and the first year; false
    // closes the form. The member calls it from its formShow.
    bool Apertura();
    // The year's tables, reopened at each year (CAUSAMAG and CONDPAG among them).
    virtual std::vector<Tabella *> Tabelle_anno() = 0;
    virtual Tabella &Causamag() { return *m_causamag; }
    // The payment terms of the payment work table (none without one).
    virtual Tabella *Condpag() { return m_condpag; }
    // The headers (NUMERO in order 1, DATA in ordine_data).
    virtual Tabella &Testate() { return *m_testate; }
    // The member's headers, causals and payment terms, as the three above
    // give them unless the member gives its own.
    void Tabelle_lista(Tabella &testate, Tabella &causamag, Tabella *condpag = nullptr);
    // After the year choice with its tables open: the ranges prefilled from
    // the year's first and last header.
    virtual void Dopo_scelta_anno();
    // The causal grid just loaded for the year chosen (every causal ticked).
    virtual void Dopo_carica_causali() {}
    // The checks of the ranges, each end open: a range is refused only when
    // both its ends are given and out of order.
    virtual bool Controlli_selezione();

    ui::ComboBox *Combo(const char *nome, const QStringList &voci);
    // The builders of the shared fields, in the member's order.
    void Campi_intervalli(const QString &numero_iniziale, const QString &numero_finale);
    void Campi_sigla_stato(const QStringList &stati);
    void Campo_status();
    void Campo_categoria();
    void Campi_vettore_commessa(Tabella *vettori);
    // colonne: the job list's columns (empty: the lookup's own).
    void Campo_commessa(std::vector<Colonna_lista_generica> colonne = {});
    // "Tipo lista", "Tipo ordinamento" and the causal grid, last.
    void Campi_lista(const QStringList &ordini);
    void Cerca_codice(QWidget *w, bool lista);
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // The conditions every list takes: the ranges (in the selection year),
    // the abbreviation, the causals, the account, status and category of
    // the alias conti (categoria off: none), agent, carrier and job.
    void Condizioni_selezione(Condizioni_sql &c, const QString &documento, const QString &conti, bool categoria) const;
    // The two heading texts of the print (LBS_INTE1, LBS_INTE2, LBS_ANNO).
    std::vector<std::pair<QString, QString>> Etichette() const override;
    // The headings' period and number pieces, each with its " -  ", for a
    // list of the selected year only.
    QString Testo_periodo_numeri() const;
    int Tag() const override;
    bool Dettaglio_aperto() const override;
    // The lines of a row in righe (order 1 on NUMERO, DATA, CODCAUSA), a
    // line's amount as its kind reads ("Garanzia", "Sconto merce" ...).
    std::vector<ui::RowsetModel::Row> Righe_per_chiave(Tabella &righe, const ui::RowsetModel::Row &riga);
    using Lista_griglie::Righe_per_chiave;
    // The line grid's "Telaio" column: shown for a row whose causal selects
    // frames (SELARTICO "E" or "M").
    void Colonna_telaio(const ui::RowsetModel::Row &riga);
    // A document's lines from the line table given to Righe_lista, with the
    // "Telaio" column set for its row (none given: no lines).
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Righe_lista(Tabella &righe) { m_righe = &righe; }
    bool Controlli() final;
    QString Testo_vuoto() const override;
    QString Testo_attesa() const override;
    // "[folder/NAME]" of a table of the year listed; the work tables.
    QString Tabella_sql(const QString &nome) const;
    QString Causali_sql() const;
    QString Pagamenti_sql() const;
    // The causal codes of the year listed the statement takes; empty with
    // none ticked (no condition on the causal).
    std::vector<int64_t> Codici_causali() const;
    // Of those, the causals of one of these kinds (in the year listed).
    std::vector<int64_t> Codici_causali(const QString &tipi) const;
    // The selection's ranges apply (the year listed is the selection year).
    bool Intervalli() const { return m_lista == m_selezione; }
    // The record of the focused row (its ROWID), 0 on a group row.
    uint32_t Record_corrente() const;
    // The list page's commands of a member, shown or hidden with the year's.
    virtual void Comandi_lista() {}
    // Whether the focused row goes to the document form (all rows).
    virtual bool Consegnabile(const ui::RowsetModel::Row &) const { return true; }
    // " Modifica Documento" on a data row of the working year that goes to its form.
    void Riga_cambiata(const ui::RowsetModel::Row *riga) override;
    // The focused row's cells, null on a group row.
    const ui::RowsetModel::Row *Riga_focalizzata() const;
    // The list back on its first row (its lines shown), after a print or an export.
    void Prima_riga();
    void Fine_stampa() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    Tabella *m_testate = nullptr, *m_causamag = nullptr, *m_condpag = nullptr, *m_righe = nullptr;
    void Campo_codice(QLineEdit *e, const char *pulsante, const char *etichetta, ui::LookupButton *&b,
                      ui::DescLabel *&d, const QString &titolo);
    bool Riempi_tabelle_lavoro();
    void Comandi_anno();
    bool Apri_anno(const QString &cartella);
    int Anno_scelto() const;
    // The year control on the working year, its change handler not run.
    void Anno_al_lavoro();

    Impostazioni_numero m_num;
    std::unique_ptr<Griglia_causali> m_causali;
    // The lookups' tables of the year chosen (ricerche_anno), null when closed.
    std::unique_ptr<Tabella> m_vettori_anno, m_tipostat_anno, m_desccom_anno;
    void Apri_ricerche_anno(const QString &cartella);
    static Tabella *Se_aperta(const std::unique_ptr<Tabella> &t);
    std::unique_ptr<Tabella> m_tab_causali, m_tab_pagamenti;
    Tabella *m_vettori = nullptr;
    std::vector<Colonna_lista_generica> m_colonne_commessa;
    QString m_area_selezione, m_area_lista;
    int m_minimo = 0, m_selezione = 0, m_lista = 0;
    bool m_non_aperte = false;
    bool m_packing_ini = false; // Packinglist.ini found at the form's opening
    bool m_in_scelta = false;
    bool m_spostamento = false, m_anno_vuoto = false;
};

// Packinglist.ini of the program folder.
QString File_packing_list();

} // namespace vorn
