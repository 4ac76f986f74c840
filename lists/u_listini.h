#pragma once
// TFM_LISTINI: an article's price lists, last prices and costs for a
// document line; Enter or a double click on a row chooses it.

#include <QDialog>

#include <vector>

class QTreeWidget;

namespace vorn {

struct Riga_listino;

class TFM_LISTINI : public QDialog
{
public:
    explicit TFM_LISTINI(QWidget *parent = nullptr);
    void Carica(const std::vector<Riga_listino> &righe);
    // The row chosen (from 0), -1 when none.
    int Riga_scelta() const;

    QTreeWidget *DTL_LISTINI = nullptr;
    bool Scelto = false;

    void DTL_LISTINIScegli();
};

extern TFM_LISTINI *FM_LISTINI;

// Shows the rows modally (the hook listini of lib/ganci.h): the row chosen,
// -1 after Esc.
int Mostra_listini(const std::vector<Riga_listino> &righe);

} // namespace vorn
