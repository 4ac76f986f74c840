#pragma once
// TFM_LISTALAV: the lines of a board copied into _LAVDET, on which the user
// marks the rows to take into a document. Marks are written to the work
// table's SELEZIONA at once; the form counts them.

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

#include <memory>

class QLabel;
class QModelIndex;

namespace vorn {

class Tabella;
struct Parametri_lista_lavagna;

class TFM_LISTALAV : public QDialog
{
public:
    explicit TFM_LISTALAV(QWidget *parent = nullptr);
    ~TFM_LISTALAV() override;

    // The work table shown (on its first row) and the board's name.
    void Imposta(Tabella &tabella, const QString &descrizione);

    bool Abbandona = false;
    int Selezionati = 0;

    QLabel *PN_LAVAGNA = nullptr;
    ui::DataGrid *DBG_LAV = nullptr;
    ui::ToolButton *TB_EXIT = nullptr;
    ui::ToolButton *TB_SELTOT = nullptr;
    ui::ToolButton *TB_DISTOT = nullptr;
    ui::ToolButton *TB_SELCOD = nullptr;
    ui::ToolButton *ToolButton1 = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

    void TB_EXITClick();
    void TB_SELTOTClick();
    void TB_DISTOTClick();
    void TB_SELCODClick();
    void ToolButton1Click();

    // Background of a cell: highlight on the focused cell and the code of
    // the focused row, green on marked rows; invalid = the grid's own.
    QColor Colore_cella(const QModelIndex &indice) const;

    void reject() override; // Esc, closing the window: the user gives up

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
    bool Segnata_corrente(bool &segnata);
    void Segna_corrente(bool segna);
    void Segna_tutte(bool segna);
    void Ricarica();
    void Mostra_conteggio();
};

extern TFM_LISTALAV *FM_LISTALAV;

// Hook lavagna of Ganci_liste: shows the form modally over the work table.
void Mostra_lista_lavagna(Parametri_lista_lavagna &parametri);

} // namespace vorn
