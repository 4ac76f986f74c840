#pragma once
// " Ordini Clienti - Lista per Numero": the customer orders of one year by
// number, date, delivery date, abbreviation, state, customer, agent,
// causal, job and trip; under the list the lines of the order in focus
// (the arrived mark switched from there, the line notes shown), on their
// own page its down payments; the other years by the year buttons, the
// printout in four levels of detail and Excel.

#include "reports/per_numero/ordini_numero.h"

#include <memory>

class QLabel;

namespace vorn {

class TFM_SSORDCNUM : public Ordini_numero
{
public:
    explicit TFM_SSORDCNUM(QWidget *owner = nullptr);
    ~TFM_SSORDCNUM() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void BTR_CAUSALEClick();
    void BTR_NUMTRAClick();
    // Enter or a click on "A" of a line: the arrived mark switched.
    void Cambia_arrivato(const QModelIndex &i);
    // A click on "Note": the line's note shown.
    void Mostra_nota(const QModelIndex &i);
    // The page of the down payments (F7) and back to the list (F5).
    void Mostra_acconti();
    void Mostra_lista();
    void Esegui() override;
    // The three-year statistics by abbreviation (when the option file
    // enables it), on the page "Statistica"; Espandi / Raggruppa.
    void TB_STATISTICAClick();
    void Espandi_statistica(bool espandi);
    bool Statistica_attiva() const { return m_statistica_attiva; }
    ui::ToolButton *TB_STATISTICA = nullptr, *TB_ESPANDI = nullptr, *TB_RAGGRUPPA = nullptr, *TB_EXPEXC = nullptr;
    QWidget *dxTS_STATISTICA = nullptr;
    Lista_selezione *Statistica() const { return m_statistica.get(); }

    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_NUMTRA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_NUMTRA = nullptr;
    ui::DescLabel *LB_D_CAUSA = nullptr;
    QLabel *LB_D_NUMERO_1 = nullptr;
    QWidget *dxTS_ACCONTI = nullptr;
    Lista_selezione *Acconti() const { return m_acconti.get(); }

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    bool Dettaglio_aperto() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Fine_stampa() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The customers by name from the first.
    int Lista_clienti(Tabella &t) override;

private:
    void Uscita_causale();
    void Uscita_trasferta();
    void Carica_acconti(const ui::RowsetModel::Row *riga);
    void Costruisci_statistica();
    void Leggi_opzioni_statistica();
    void Togli_pagina(QWidget *pagina);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Lista_selezione> m_acconti, m_statistica;
    int m_causale = 0;
    bool m_statistica_attiva = false;
    QString m_sigle[3];
};

extern TFM_SSORDCNUM *FM_SSORDCNUM;

} // namespace vorn
