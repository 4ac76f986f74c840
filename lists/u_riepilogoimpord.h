#pragma once
// TFM_RIEPILOGOIMPORD: an article's committed, ordered or campaign
// quantities by order, job sheet or campaign, with section totals.

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

class QTreeWidget;

namespace vorn {

struct Riga_impegnato;

class TFM_RIEPILOGOIMPORD : public QDialog
{
public:
    explicit TFM_RIEPILOGOIMPORD(QWidget *parent = nullptr);
    void Carica(const QString &articolo, int genere, const std::vector<Riga_impegnato> &righe);
    QTreeWidget *DTL_IMPEGNATO = nullptr;
};

extern TFM_RIEPILOGOIMPORD *FM_RIEPILOGOIMPORD;

// genere 1 committed, 2 ordered, 3 and above campaigns on the date. Shows
// the rows modally, or says that nothing was found; returns the committed
// or ordered total (0 for campaigns and when the tables cannot be opened).
double Apri_riepilogo_impegnato_ordinato(const QString &articolo, const QString &tipo, const QString &data, int genere,
                                         ui::StatusBar *barra);

} // namespace vorn
