#pragma once
// The quotes by number, the suppliers' and the customers': the paged kind
// of the grid lists over a header table and its lines (by NUMERO and
// DATA), the payment terms read through a work table of CONDPAG record
// numbers, the state's text made by the statement, printed summary or
// detailed. The customers' list adds the agent (filter, order, grouping).

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_griglie.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vorn {

class Selezione_documenti;

class Lista_preventivi : public Lista_griglie
{
public:
    struct Tipo
    {
        bool cliente = false;
        QString nome, titolo;
        QString testate, righe, conti; // "OFFFOR", "OFFFMOV", "FORNITOR"
        QString pagamenti;             // the payment work table's file
        QString modello, titolo_excel;
        QString stato_aperto, testo_aperto; // "D" and "Da confermare"
        QStringList stati;                  // CB_STATO's items
        QString imponibile;                 // "TOTIMPO"
    };
    Lista_preventivi(QWidget *owner, Tipo tipo);
    ~Lista_preventivi() override;

    void Azzera_variabili() override;
    // The built-in layout of the supplier's and the customer's list.
    static QByteArray Layout_fornitori();
    static QByteArray Layout_clienti();

    ui::CodeEdit *ED_SIGLA = nullptr;
    QComboBox *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;
    Selezione_documenti &Documenti() { return *m_documenti; }

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    bool Dettaglio_aperto() const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    void Carica_griglia() override;

private:
    QString Alias() const { return m_tipo.testate; }

    Tipo m_tipo;
    std::unique_ptr<Selezione_documenti> m_documenti;
    std::unique_ptr<Tabella> m_catalogo, m_testate, m_righe, m_conti, m_articoli, m_condpag, m_agenti, m_pagamenti;
};

} // namespace vorn
