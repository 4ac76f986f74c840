#pragma once
// The residual lists of customer and supplier orders: the selection (the
// partner range by code or by name, the partner filters a list names, order
// dates, numbers and series, the list kind), the run that walks partners,
// orders and lines into the list's work table (lib/ordini/residui_righe.h)
// and reads it back sorted, the grid grouped by partner and order with its
// sums, the detail tree of an article's open lines in every order, the print
// on the list's template with the page break between partners.
//
// Invariants:
//  1. The work table is the form's own (Area_comune_2), created at show,
//     emptied by every run, and closed while the statement reads it.
//  2. Nothing typed reaches a statement: the run reads the tables record by
//     record and the statement has no value of the selection.
//  3. The order tables are only read.

#include "selezioni/lista_stampa.h"

#include "lib/ordini/residui_righe.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QLabel;
class QModelIndex;
class QTreeWidget;

namespace vorn {

class Saldi_conti_anno;
class Selezione_partner;

class Residui_base : public Lista_stampa
{
public:
    // The settings of a preparation printed at once: the template (no
    // personal copy), the orders' wait and empty texts, the workstation's
    // margins, the built-in layout; the designer modal or left open beside
    // the form, which it never clears.
    static Impostazioni_lista Preparazione_ordini(const QString &modello, std::function<QByteArray()> interno,
                                                  bool designer_aperto = false);
    // The customers' filters of the preparations.
    static QStringList Filtri_preparazione();

    struct Impostazioni_residui
    {
        bool cliente = true;
        QString lavoro;                                   // "_ORDXRFO"
        Nuova_tabella_lavoro (*tabella)(const QString &); // its fields
        QStringList filtri{};                             // partner filters, in the panel's order
        QString voce_lista{};                             // "Salto pagina tra fornitori"
        bool numeri = true;                               // the order-number range
        // Printed straight from a statement: no work table (tabella null), no
        // walk, no list kind, no grid.
        bool diretta = false;
        bool saldi = false; // the partners' balances of account (Saldo_partner)
        Regola_valore regola = Regola_valore::Ordine;
        // The list kinds of CB_TIPOLISTA and its caption, when not the
        // page break and "Normale".
        QStringList voci_lista{};
        QString titolo_lista = QStringLiteral("Tipo lista");
        QString titolo_agente = QStringLiteral("Agente ordine");
        // The lines of an order by code in the list by name (else in the
        // order they were walked).
        bool articolo_per_nome = true;
        // The designer gets the work table's rows (else the layout alone).
        bool designer_dati = true;
        // Tables of the lookups opened at show too.
        QStringList altre_tabelle{};
    };
    Residui_base(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista,
                 Impostazioni_residui residui);
    ~Residui_base() override;

    void Azzera_variabili() override;
    // Range by code (0) or by name (1).
    void CB_TIPOORDChange();
    // The partner lookup of one end (true: the start).
    void BTR_MCSSClick(bool da);
    // The open lines of an article in every order (Enter on the committed
    // or ordered column of an article row).
    void Apri_dettaglio(const QString &articolo);
    // TB_ESPANDE, TB_RAGGRUPPA: every group of the grid opened or closed.
    void Espandi(bool espandi);

    ui::ComboBox *CB_TIPOORD = nullptr, *CB_TIPOLISTA = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr;
    ui::CodeEdit *ED_DANOME = nullptr, *ED_ANOME = nullptr; // ED_DACLIENTE / ED_DAFORNITORE ...
    ui::LookupButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    QTreeWidget *DTL_DETTAGLIO = nullptr; // DTL_IMPEGNATO / DTL_ORDINATO
    QLabel *LB_BANDA_DETTAGLIO = nullptr; // its band: the article and "ESC per uscire"
    ui::ToolButton *TB_ESPANDE = nullptr, *TB_RAGGRUPPA = nullptr;

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    // The designer shows the work table.
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    // The partner, the order header, its payment terms and the article (or
    // vehicle) of each printed row, for a template that reads them.
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Prepara_stampa(report::Report &r) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // The member's own selection rows (after the order dates).
    virtual void Campi_propri() {}
    // The member's tests and fields of the row (lib/ordini/residui_righe.h).
    virtual bool Partner_ok(Tabella &partner) const;
    virtual bool Ordine_ok(Tabella &testata) const;
    virtual bool Riga_ok(Tabella &, Tabella &) const { return true; }
    virtual void Completa_riga(Tabella &, Tabella &, Tabella &) const {}
    // The member's texts of LBS_INTE3 after the order dates.
    virtual QString Testo_date_proprie() const { return {}; }
    // The member's grid columns (after the shared ones) and the statement's
    // partner and order fields.
    virtual std::vector<ui::GridColumn> Colonne_proprie() const;
    // The member's columns right after the description (first band).
    virtual std::vector<ui::GridColumn> Colonne_descrizione() const;
    // The member's fields of the line's article (alias A, joined on article
    // lines only), "" for none.
    virtual QString Campi_articolo() const { return {}; }
    // Enter or a click on a line row, before the detail tree: true when the
    // member took it.
    virtual bool Invio_riga(const QModelIndex &) { return false; }
    virtual QString Campi_partner() const { return QStringLiteral("P.INDIRIZZO, P.CAP, P.LOCALITA, P.PROVINCIA"); }
    virtual QString Campi_ordine() const { return QStringLiteral("O.STATO, O.DATAULT, O.PAGAMENTO"); }

    // Builds the selection page and the grid; called by the member's
    // constructor once its own members are set.
    void Costruisci();
    // The result grid and its page (the lines grouped by partner and order).
    virtual void Costruisci_griglia();
    // The walk of the run (Giro_residui); a member adds its own steps.
    virtual Esito_giro_residui Giro(Richiesta_giro_residui &r);
    // A filter's upper-case text ("" when not set), or its number (0).
    QString Filtro(const char *campo) const;
    int Filtro_numero(const char *campo) const;
    // "Da <parola> " + from + " a <parola> " + to + two blanks, or "Per
    // <parola> fino al " + to + two blanks, or "".
    static QString Testo_date(const QString &da_parola, const QString &a_parola, const QString &fino_parola,
                              const ui::DateEdit *da, const ui::DateEdit *a);
    Tabella &Partner() const { return *m_partner; }
    Tabella &Testate() { return *m_testate; }
    Tabella &Righe_ordini() { return *m_righe; }
    const Impostazioni_residui &Residui() const { return m_res; }
    Tabella &Articoli() const { return *m_articoli; }
    // The partner's balance of account, read once per run.
    double Saldo_partner(int mmcc, int ssss) const;
    // The member's series test (the typed series trimmed, upper case, not
    // empty) on the header's SIGLA_ORD.
    virtual bool Sigla_ok(const QString &sigla, Tabella &testata) const;

private:
    // Enter on a row of the grid.
    void Invio_griglia();
    void Chiudi_dettaglio();

    Impostazioni_residui m_res;
    std::unique_ptr<Tabella> m_catalogo, m_partner, m_testate, m_righe, m_articoli, m_mezzi, m_artvar, m_condpag;
    std::vector<std::unique_ptr<Tabella>> m_altre;
    std::unique_ptr<Tabella> m_lavoro;
    std::unique_ptr<Saldi_conti_anno> m_saldi;
    std::unique_ptr<Selezione_partner> m_selezione;
};

} // namespace vorn
