#pragma once
// The committed and ordered summaries of open order lines, per article or
// vehicle model (customer orders: what is committed; supplier orders: what
// is on order): one statement over the order lines, their headers, the
// items and the partners, summed per item (and per partner in the detailed
// list), the value by the order-line rule of the item kind
// (lib/ordini/residui_righe.h), the item's stock figures beside it and, for
// customer articles, the availability. Shown in a grid or printed at once.
//
// Invariants:
//  1. Nothing typed reaches the statement's text: ranges, filters, dates,
//     series and partners are bound parameters.
//  2. No table of the company is written. The customer residual summary by
//     article keeps its rows in the workstation's work table _ORREAR
//     (with the lines' notes in NOTE when they are carried), the others
//     read the statement's rows.
//  3. Article lines ("A") only in the article forms, vehicle lines ("M")
//     only in the vehicle forms; a line whose item is missing is summed in
//     the code order with empty item figures.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

class QModelIndex;

namespace vorn {

class Selezione_articoli;

class Riepilogo_residui : public Lista_stampa
{
public:
    struct Impostazioni_riepilogo
    {
        bool cliente = true; // customer orders (committed), else supplier orders (ordered)
        bool mezzi = false;  // vehicle models (MEZZI), else articles
        QString titolo;      // the built-in layout's title
        // The residual summary: ordered, delivered and residual per item,
        // ordered by residual value or quantity; no detailed list, no agent,
        // no availability.
        bool residuo = false;
    };
    Riepilogo_residui(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista,
                      Impostazioni_riepilogo riepilogo);
    // The settings most summaries share: no personal template, no workbook,
    // the print button, the run's texts naming the vehicles or the articles
    // listed, the built-in layout of riepilogo.
    Riepilogo_residui(QWidget *owner, const QString &nome, const QString &titolo, const QString &modello,
                      const Impostazioni_riepilogo &riepilogo);
    ~Riepilogo_residui() override;

    void Azzera_variabili() override;
    // The partner of the orders looked up (BTR_CLIENTE / BTR_FORNITORE).
    void BTR_PARTNERClick();

    // The note of the line row i (the Note column of a detailed customer
    // summary by article), shown when not blank.
    void Mostra_nota(const QModelIndex &i);
    // The grid's columns in the order of the list kind (by article).
    void Disponi_colonne();
    // The work table _ORREAR of the customer residual summary by article.
    Tabella &Lavoro() { return *m_orrear; }

    // The layout printed when the form's template is not in the models area.
    static QByteArray Layout(const Impostazioni_riepilogo &r);

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::LookupButton *BTR_PARTNER = nullptr; // BTR_CLIENTE / BTR_FORNITORE
    ui::DescLabel *LB_D_PARTNER = nullptr;   // LB_D_CLIENTE / LB_D_FORNITORE
    ui::ComboBox *CB_TIPOORDINE = nullptr, *CB_TIPOLISTA = nullptr, *CB_DISPONIBILITA = nullptr;
    // The residual summary by article: "Normale" or one of the six detailed
    // orders of article, delivery date and partner.
    ui::ComboBox *CB_DETTAGLIO = nullptr;
    // "Riporto note" (customer summary by article): the lines' notes carried
    // into the detailed list and printed under the description.
    ui::ComboBox *CB_NOTE = nullptr;
    // A detailed kind enables CB_NOTE; "Normale" disables it on "No".
    void CB_DETTAGLIOChange();
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Carica_griglia() override;
    void Prepara_stampa(report::Report &r) override;
    // By article: the list kind (CB_DETTAGLIO) for a template of the user's.
    int Tag_ditta() const override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Dettaglio() const;
    bool Note_riportate() const;
    // The customer residual summary by article runs into _ORREAR.
    bool Lavoro_residui() const { return m_rie.cliente && m_rie.residuo && !m_rie.mezzi; }
    // _ORREAR closed and its files (with the earlier helper files) removed.
    void Elimina_lavoro_residui();
    // The residual summary by article's print: the detailed kind's frames
    // and group, the notes.
    void Prepara_stampa_articoli(report::Report &r);
    // The residual summary by article's statement.
    void Istruzione_articoli(QString &sql, std::vector<SqlValue> &valori) const;
    // The partner's name into its label; false when the code is not found.
    bool Cerca_partner();
    // ARTICOLI (MEZZI) on the code, else on no record.
    bool Posiziona_articolo(const QString &codice);

    Impostazioni_riepilogo m_rie;
    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_fornitori, m_partner, m_testate, m_agenti, m_note, m_orrear;
    std::vector<std::unique_ptr<Tabella>> m_altre; // the vehicle lists' lookup tables
};

} // namespace vorn
