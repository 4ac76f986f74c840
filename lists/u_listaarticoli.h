#pragma once
// TFM_LISTAARTICOLI (" Articoli di Magazzino"): the article lookup list over
// the caller's ARTICOLI table. Created at its first use and kept until the
// program ends. Beyond the skeleton: price and discounts of a price list,
// stock of a deposit, supplier names and notes from side tables (the
// caller's, or the form's own opened for the visible columns), the stock of
// the other shops from the web-orders database, the rules that refuse a
// blocked, deactivated or out-of-mode article, and the multiple selection
// (F5) handed back to the opener.

#include "lists/lista_base.h"

#include <memory>

class QLabel;
class QPlainTextEdit;

namespace vorn {

struct Parametri_lista_articoli;

class TFM_LISTAARTICOLI : public Lista_base
{
public:
    explicit TFM_LISTAARTICOLI(QWidget *owner = nullptr);
    ~TFM_LISTAARTICOLI() override;

    // The caller's arguments for the next showing.
    void Imposta_parametri(const Parametri_lista_articoli &p);

    int Listino_lista = 1;
    int Deposito_lista = 0;
    bool Scelta_multipla = false;
    bool Senza_controlli = false;
    QString Modo_selezione;
    QString Codici_scelti;
    QString Record_scelti;
    int Negozio_lista = 0;

    ui::ToolButton *TB_MUL = nullptr;
    ui::ToolButton *TB_NEGGIA = nullptr;
    QLabel *PN_CODICE = nullptr;
    QLabel *PN_DESC = nullptr;
    QWidget *PN_G_NOT = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void TB_MULClick();
    void TB_NEGGIAClick();
    // Drops the grid's view of the previous showing (the form is kept).
    void Libera_vista();
    // Whether the code is in the multiple selection.
    bool Selezionato(const QString &codice) const;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    void Mostra_form() override;
    void Chiudi_form() override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    bool Accetta_record() override;
    void Riga_corrente() override;
    void Dopo_scelta_colonne() override;
    bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e) override;

private:
    struct Stato;
    std::unique_ptr<Stato> s;
    bool Visibile(const char *colonna) const;
    void Nascondi(const char *colonna);
    void Prepara_tabelle(bool scelta);
    void Prepara_negozi();
    QVariant Valore_calcolato(const QString &campo, const QString &codice, uint32_t record) const;
};

extern TFM_LISTAARTICOLI *FM_LISTAARTICOLI;

// The hook behind Apri_lista_articoli.
int Mostra_lista_articoli(Tabella &articoli, Parametri_lista_articoli &p);
// Frees the kept form (end of the program, tests).
void Libera_lista_articoli();

} // namespace vorn
