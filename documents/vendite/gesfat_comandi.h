#pragma once
// TFM_GESFAT: the smaller commands of the invoice form. The line grid's
// Ctrl keys beyond the frame's (catalogue, board export, clipboard, Excel,
// article notes, picture, form and history), its popup menu, the groups
// page (F6), the search in the lines and the language of the descriptions
// (clicks on the headings), the switch of the stock check, the terminal
// of the file imports, the reprint and the accounting lock of a loaded
// invoice.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QLabel;
class QTreeWidget;
class QWidget;

namespace vorn {

class TFM_GESFAT;

class Comandi_fattura
{
public:
    explicit Comandi_fattura(TFM_GESFAT &form);

    QWidget *dxTS_GRUPPI = nullptr;
    QTreeWidget *DTL_GRUPPI = nullptr;
    ui::ToolButton *TB_GRUPPI = nullptr, *PN_TERMINALE = nullptr;
    QString Lingua_traduzione, Nome_lingua;
    // The main menu's hand-overs: the article form on a record (Ctrl+A),
    // the reprint of a stored invoice (number, causal).
    std::function<void(int record)> Apri_articolo;
    std::function<void(int numero, int causale)> Ristampa;

    // A key of the line grid; true when it was one of these commands.
    bool Tasto(QKeyEvent *e);
    // A key on the form's other controls (Esc on the groups).
    bool Tasto_pagina(QWidget *w, QKeyEvent *e);
    void TB_GRUPPIClick();
    // Clicks on the headings "articolo" and "descrizione".
    void Trova_riga();
    void Scegli_lingua();
    void Cerca_catalogo();
    void LB_D_VTOTQTADblClick();
    void PN_TERMINALEClick();
    void TB_RISTAMPAClick();
    void PN_D_CAUSALEDblClick();

private:
    void Crea_menu();
    TFM_GESFAT &f;
};

} // namespace vorn
