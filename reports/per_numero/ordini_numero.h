#pragma once
// The orders by number, the customers' and the suppliers': the by-number
// frame without its causal grid, the delivery ranges beside the document
// ranges, the state's text made by the statement, the lines of an order
// read by its number and date.

#include "reports/per_numero/lista_numero.h"

#include <QDate>

namespace vorn {

class Ordini_numero : public Lista_numero
{
public:
    using Lista_numero::Lista_numero;

    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;

    // The key of an order's lines, notes and down payments (their order 1).
    static QString Chiave_ordine(int numero, const QDate &data);
    static QString Chiave_ordine(const SqlRowSet &riga);
    // STATO as text: "Inserito", "Parz. evaso", "Evaso", any other letter
    // (blank included) "Errato".
    static QString Stato_ordine_sql(const QString &alias);

protected:
    // A row of two dates.
    void Campi_date(ui::DateEdit *&da, ui::DateEdit *&a, const char *nome_da, const char *nome_a,
                    const QString &titolo_da, const QString &titolo_a);
    // The conditions both lists take: numbers and dates (in the selection
    // year), the expected delivery, the abbreviation, the state by its
    // item (aperti: the condition of the third item), the account pair
    // (both parts given) and the job.
    void Condizioni_ordini(Condizioni_sql &c, const QString &alias, const QString &aperti) const;
    // A date range on a field: from the start (when given) to the end; an
    // empty date comes first, so no start takes it too.
    static void Intervallo_data(Condizioni_sql &c, const QString &campo, const ui::DateEdit *da, const ui::DateEdit *a);
    // Both ends given and out of order: the message, the focus on the start.
    static bool Date_in_ordine(ui::DateEdit *da, ui::DateEdit *a, const QString &messaggio);
    // The dates, the expected delivery (testo_consegna), the numbers, then
    // the member's own ranges.
    bool Controlli_selezione() override;
    virtual bool Controlli_ulteriori() { return true; }
    QString testo_consegna = QStringLiteral("ATTENZIONE ! Selezione date di consegna errata.");
    // The lines of the order of a list row.
    std::vector<ui::RowsetModel::Row> Righe_ordine(Tabella &righe, const ui::RowsetModel::Row &riga);
    // NUMERO and DATA of a list row.
    int Numero_riga(const ui::RowsetModel::Row &riga) const;
    QDate Data_riga(const ui::RowsetModel::Row &riga) const;
};

} // namespace vorn
