#pragma once
// The orders by number, the customers' and the suppliers': the by-number
// frame without its causal grid, the delivery ranges beside the document
// ranges, the state's text made by the statement, the lines of an order
// read by its number and date.

#include "reports/per_numero/lista_numero.h"

#include <QDate>

#include <functional>

namespace vorn {

class Ordini_numero : public Lista_numero
{
public:
    // What tells the customers' list from the suppliers'; the rest of the
    // frame's settings the two share.
    struct Lato_ordini
    {
        QString nome;     // the form's object name
        QString soggetti; // "Clienti", "Fornitori": in the title, the model, the texts
        QChar lettera;    // of the work tables _CAUXOR?, _PAGXOR?
        QString pagina;   // caption of the list page
        QStringList file_anno{};
        Lista_documenti documento{};
        std::function<QByteArray()> interno{};
        QString invito{};    // the grouping panel's text, when not the usual one
        bool anno = true;    // the year row and buttons; false: the working year only
        bool causali = true; // the causals' work table (_CAUXOR?)
    };
    Ordini_numero(QWidget *owner, const Lato_ordini &lato);

    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;

    // The key of an order's lines, notes and down payments (their order 1).
    static QString Chiave_ordine(int numero, const QDate &data);
    static QString Chiave_ordine(const SqlRowSet &riga);
    // STATO as text: "Inserito", "Parz. evaso", "Evaso", any other letter
    // (blank included) "Errato".
    static QString Stato_ordine_sql(const QString &alias);

protected:
    // The printout's lines of an order (pipeline and subreport PP_ and
    // PSR_ with the lines' name), their account's and article's names.
    void Stampa_righe_ordine(Tabella &righe, const QString &nome_righe, Tabella &conti, const QString &nome_conti,
                             Tabella &articoli);
    // The company and the member's own table opened, then the year's.
    bool Apri_ordini(Tabella &propria);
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
    // The dates, the expected delivery (testo_consegna), the numbers, then
    // the member's own ranges.
    bool Controlli_selezione() override;
    virtual bool Controlli_ulteriori() { return true; }
    // The order lists by number only read: no editing from the list.
    void Comandi_lista() override;
    QString testo_consegna = QStringLiteral("ATTENZIONE ! Selezione date di consegna errata.");
    // The lines of the order of a list row.
    std::vector<ui::RowsetModel::Row> Righe_ordine(Tabella &righe, const ui::RowsetModel::Row &riga);
    // The list's orders: number, date, abbreviation, state, the account,
    // the delivery dates (consegne: their words), the total both ways.
    void Campi_lista_ordini(const QString &conto, const QStringList &consegne);
    // ORDER BY of the item chosen there (effettiva: with the actual delivery).
    QString Ordinamento_ordini(bool effettiva) const;
    // The list's columns: the order's head (number to state) and, in their
    // band, the seven totals; the footers and the grouping of a column list.
    static std::vector<ui::GridColumn> Colonne_testa(const QString &griglia);
    static void Colonne_totali(std::vector<ui::GridColumn> &colonne, const QString &griglia, int banda);
    static void Piedi_e_gruppi(std::vector<ui::GridColumn> &colonne, const QStringList &somme,
                               const QStringList &raggruppabili, const QStringList &nascoste);
    // The lines' columns: type, article, description, the member's own
    // (proprie), then measure, VAT, residual to list discount (its title and
    // width); the member adds its tail.
    static std::vector<ui::GridColumn> Colonne_righe(const QString &griglia, std::vector<ui::GridColumn> proprie,
                                                     const QString &titolo_listino, int larghezza_listino);
    // The lines' bands up to the discounts, then the member's own.
    static std::vector<ui::GridBand> Bande_righe(const QString &codici, std::vector<ui::GridBand> coda);
    // The residual of each line, from its ordered and delivered quantities.
    void Metti_residui(std::vector<ui::RowsetModel::Row> &righe) const;
    // The built-in layout: the detail band starts with the row's number,
    // date, abbreviation, state, account, payment and totals; the member
    // gives what follows them.
    // totale: the summary's caption; riepilogo: more of it (XML, a second
    // row from y 6).
    static QByteArray Layout_ordini(const QString &titolo, const QString &pipeline, const QString &seguito,
                                    const QString &totale, const QString &riepilogo = {});
    // NUMERO and DATA of a list row.
    int Numero_riga(const ui::RowsetModel::Row &riga) const;
    QDate Data_riga(const ui::RowsetModel::Row &riga) const;
};

} // namespace vorn
