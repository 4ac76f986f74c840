#pragma once
// TFM_FILTRORICERCHE (" Filtro Manuale"): the advanced filter of the lookup
// lists. The user builds an SQL condition over the fields of the list's
// table from lists of fields, operators, functions and connectors (or types
// it), has the SQL engine check it, then picks the sort order among the
// list's columns. On confirmation the dialog adds "WHERE (cond) " and the
// optional "\nORDER BY ..." to the list's result memo; leaving adds nothing.
// Values typed in the value boxes go in as literals with their quotes
// doubled, so they cannot change the condition.

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;

namespace vorn {

class Tabella;

class TFM_FILTRORICERCHE : public QDialog
{
public:
    explicit TFM_FILTRORICERCHE(QWidget *owner);
    ~TFM_FILTRORICERCHE() override;

    // Given by the list before showing.
    Tabella *Tabella_lista = nullptr;
    QPlainTextEdit *Memo_ritorno = nullptr; // the list's MEMO_FILTRORET
    // One row of the order list: the column's caption and its sort expression.
    void Aggiungi_ordine(const QString &campo, const QString &espressione);

    // False when the dialog closed at once (no table, no catalogue).
    bool Prepara();

    QString Condizione_where;

    // Components.
    QPlainTextEdit *MEMO_FILTRO = nullptr;
    QListWidget *LBOX_DATI = nullptr;  // "campo dati"
    QListWidget *LBOX_CAMPI = nullptr; // hidden: the field names
    QListWidget *LBOX_FILTRI = nullptr;
    QListWidget *LBOX_ALTRO = nullptr;
    QListWidget *LBOX_AGGUINGE = nullptr;
    QWidget *ED_DATO = nullptr; // QLineEdit
    ui::AlignEdit *AE_DATOINT = nullptr;
    ui::AlignEdit *AE_DATOVAL = nullptr;
    ui::DateEdit *ME_DATO = nullptr;
    QWidget *PN_CONDIZIONE = nullptr;
    QWidget *PN_ORDINE = nullptr;
    QTreeWidget *dxTL_ORDINE = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

    // Steps of the dialog (also driven by its keys and double clicks).
    void Scegli_campo();
    void Scegli_operatore();
    bool Inserisci_valore(QWidget *box);
    void Scegli_funzione();
    void Scegli_connettore();
    void Pulisci();
    bool Applica_condizione();
    void Cambia_posizione(int riga);
    void Conferma();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
    void Aggiungi(const QString &testo);
    void Nascondi_valori();
    QWidget *Valore_visibile() const;
    void Torna_ai_campi();
};

} // namespace vorn
