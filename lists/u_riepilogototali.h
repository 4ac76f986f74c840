#pragma once
// TFM_RIEPILOGOTOTALI: the document's total lines (label, amount, optional
// second amount, sign code) in a small modal window. Cost lines coded "ZF"
// stay unreadable until the administrator password unlocks them.

#include <QDialog>
#include <QStringList>

#include <vector>

class QTreeWidget;
class QToolButton;

namespace vorn {

class TFM_RIEPILOGOTOTALI : public QDialog
{
public:
    explicit TFM_RIEPILOGOTOTALI(QWidget *parent = nullptr);

    // Fills the list; the third band shows only with a caption.
    void Carica(const QString &didascalia_terza, const QStringList &etichette, const std::vector<double> &importi,
                const QStringList &codici, const std::vector<double> &importi2);
    // Asks the administrator password and shows the hidden cost lines.
    void JCB_PCOSTIClick();

    QTreeWidget *DTL_TOTALI = nullptr;
    QToolButton *JCB_PCOSTI = nullptr;

private:
    void Disegna();
};

extern TFM_RIEPILOGOTOTALI *FM_RIEPILOGOTOTALI;

// Shows the summary modally and frees it. Codes: "+", "-", "=", "T" main
// total, "C" section title, "" plain, "ZF" hidden cost line, "Z?" visible
// cost line. Labels, amounts and codes have one entry per line; the second
// amounts are read only with a third-band caption.
void Apri_riepilogo_totali(const QString &didascalia_terza, const QStringList &etichette,
                           const std::vector<double> &importi, const QStringList &codici,
                           const std::vector<double> &importi2);

} // namespace vorn
