#pragma once
// The selection page and the frame shared by the customer turnover lists
// (the comparison with the previous year, the code types, the months):
// the customer and its attribute filters with their lookups, the period,
// the document kinds, the per-list options, the fifteen level items with
// their checks, the administrator's password for the costs, the print's
// labels and contract, and the workbook export through a column plan.

#include "statistics/comune/statistica_base.h"

#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Filtri_articoli_statistica;
class Filtri_conti;
struct Contratto_stampa_statistica;
struct Layout_colonne_statistica;
struct Piano_statistica;

// What a list shows of the shared page.
struct Pagina_clienti_fatturato
{
    bool tipo_lista = false; // "Tipo lista"
    bool merce = false;      // "Considera fatturato"
    bool costo = false;      // "Costo del fatturato"
    bool ordina = false;     // "Ordina per" (turnover or margin)
    bool costo_qta = false;  // "Costo su Qtà"
    bool riporto = false;    // "Riporto Fatturato"
    bool tab_mag = true;     // the flags of TAB_MAG read at the opening
    QString da_data = QStringLiteral("Da data"), a_data = QStringLiteral("A data");
    QString da_cap = QStringLiteral("C.a.p. iniziale"), a_cap = QStringLiteral("C.a.p. finale");
    QString file_excel{};      // the workbook's proposed name
    QString modello_costi{};   // the template with costs or months compared ("" none: the form's)
    QString messaggio_costi{}; // the password's request for the costs ("" the lists' own)
    // The level boxes' items and rules.
    Voci_livelli voci = Voci_liste_clienti();
    Regole_livelli regole = Regole_liste_clienti();
    QString titolo_documenti = QStringLiteral("Selezione documenti");
    QString titolo_qta = QStringLiteral("Costo su Qtà");
    QString titolo_livelli = QStringLiteral(" Raggruppamenti "); // the level boxes' frame
    QStringList voci_qta{QStringLiteral("Totale"),
                         QStringLiteral("Esclude le qtà ad importo Zero, Omaggi, Garanzie ...")};
    bool altro_costo = false; // "Altro costo", enabled while a cost is chosen
    // After the post codes: "Articolo movimentato" and the article selection panel.
    bool articoli = false;
    // The customer filters two a row.
    bool compatta = false;
    // After "1°" .. "4°" in the level rows.
    QString suffisso_livelli{};
    // The hint of BTR_CLIENTE ("" the frame's).
    QString suggerimento_cliente{};
};

// The percentage text of the grids: "@ZE 99999,99%" with the trailing
// zeros of the decimals dropped (12,5% and 10%), blank for 0.
QString Testo_percentuale_liste(double x);
// The share text: "@ZE 999,999%" likewise (33,333%).
QString Testo_quota_liste(double x);
// The deviation of a against b rounded half up to 2 decimals.
double Percentuale_liste(double a, double b);
// A grid column of that deviation: its group and overall summaries from
// the sums of fields a and b, coloured by sign.
ui::GridColumn Colonna_percentuale_liste(const char *campo, const QString &titolo, int banda, const char *a,
                                         const char *b);

// The cost columns of each of the two years compared (COSFATn, MARGINEn,
// FATXCOSn, DIFFATCOSn, SENCOSn) after the layout's own, the amounts in
// the format given.
void Colonne_costi_layout(Layout_colonne_statistica &l, const QString &importo);
// The same in a result grid, the year k in the band prima + k - 1, with
// the captions of the margin and of the lines without cost.
void Colonne_costi_griglia(Griglia_statistica::Impostazioni &g, int prima, const QString &margine,
                           const QString &senza);

class Lista_clienti_fatturato : public Statistica_base
{
public:
    Lista_clienti_fatturato(QWidget *owner, Configurazione_statistica conf, Pagina_clienti_fatturato pagina);
    ~Lista_clienti_fatturato() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;
    void Image4DblClick() override;

    // The workbook plan of the last run.
    virtual Piano_statistica Piano_cartella() const = 0;

    ui::ComboBox *CB_DOC = nullptr, *CB_TIPOLISTA = nullptr, *CB_MERCE = nullptr, *CB_COSTO = nullptr,
                 *CB_QTA = nullptr, *CB_FATTURATO = nullptr, *CB_ALTROCOSTO = nullptr, *CB_ORDINA = nullptr;
    ui::CodeEdit *ED_ARTMOV = nullptr;
    ui::LookupButton *BTR_ARTMOV = nullptr;
    // The article panel (pagina.articoli), else null.
    Filtri_articoli_statistica *Articoli() const { return m_articoli.get(); }
    ui::CodeEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *ED_GRUPPO = nullptr, *ED_CATEGORIA = nullptr,
                 *ED_PROV = nullptr, *ED_DACAP = nullptr, *ED_ACAP = nullptr;
    ui::AlignEdit *AE_COD_REG = nullptr, *AE_COD_AGE = nullptr, *AE_COD_ZON = nullptr;
    ui::DescLabel *LB_D_CODISO = nullptr, *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr, *LB_D_COD_REG = nullptr,
                  *LB_D_COD_AGE = nullptr, *LB_D_COD_ZON = nullptr, *LB_D_PROV = nullptr;

    // TAB_MAG: list prices with VAT (SCORPORO) and costs for every user (ATINPTOT).
    bool Prezzi_ivati = false, Costi_per_tutti = false;

protected:
    bool Apri_tabelle() override;
    QWidget *Primo_campo() const override;
    // "Clienti": the codes and the name only.
    int Lista_clienti(Tabella &t) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;

    // The level checks of the page; false after the message.
    bool Controlla_livelli_pagina();
    // The costs' right: true without costs, for every user, for the
    // administrator, or with the password typed.
    bool Diritto_costi();
    // The checks of a list on two years with costs: the dates, the levels,
    // the costs' right, the selections.
    bool Controlli_con_costi();
    // The request of the page (levels, filters, options) for the chain.
    Richiesta_liste_clienti Richiesta() const;
    // The chain's phases into the run's steps; the missing tables said once.
    bool Passi(Catena_liste_clienti c, std::vector<Passo_statistica> &passi);
    // The labels with one filter line of short captions and the period
    // without its year.
    std::vector<std::pair<QString, QString>> Etichette_una_riga() const;
    // "dal " + start + " al " + end, "dal " + start or "fino al " + end
    // after the prefix; empty without dates.
    QString Periodo_dal_al(const QString &prefisso) const;
    // The print contract of the run.
    virtual Contratto_stampa_statistica Contratto() const;
    // The customer's detail columns stand beside "Cliente dati completi".
    bool Dati_completi = false;
    // The template of the run: with costs or the one without (" SC"); the
    // months compared one by one.
    void Scegli_modello();
    // The level item number n of the page (1 "Cliente dati completi" ..).
    int Numero_voce(Livello l) const;
    // The position (1..4) of the level by article code or description, 0 none.
    int Livello_articolo = 0;
    // The caption of a level's column in the workbook; di_cliente names the
    // customer's status, group and category as the customer's.
    static QString Titolo_livello(Livello l, bool di_cliente = false);

    Pagina_clienti_fatturato m_pagina;

private:
    // The page's rows, two a row when compatta.
    void Righe_pagina(const std::vector<std::pair<QString, std::vector<QWidget *>>> &righe);
    struct Dati;
    std::unique_ptr<Dati> d;
    std::unique_ptr<Filtri_conti> m_filtri;
    std::unique_ptr<Filtri_articoli_statistica> m_articoli;
};

} // namespace vorn
