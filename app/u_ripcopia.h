#pragma once
// Restore of an area backup (archives of TFM_SALVADIT in AREA COPIE) into
// the current year area.

#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace vorn {

// One area backup as its file name describes it.
struct Copia_salvataggio
{
    QString ditta;  // company part as written
    QString anno;   // 4 digits
    QString data;   // ddmmyyyy
    QString ora;    // hhmmss
    QString file;   // file name
    QString ordine; // sort key
};
// False for names that are no area backup (total backups, other shapes).
bool Analizza_nome_copia(const QString &file, Copia_salvataggio &copia);

class TFM_RIPCOPIA : public ui::FunctionForm
{
public:
    explicit TFM_RIPCOPIA(QWidget *owner = nullptr);

    void Azzera_variabili(); // loads the list
    // Restores the selected row (double click, Enter).
    void Ripristina();
    QTreeWidget *lista() const { return DTL_DITTE; }

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    QString m_descrizione;
    bool m_abbandonato = false;
    QTreeWidget *DTL_DITTE;
    QGroupBox *m_boxFile, *m_boxTotale;
    QLabel *lbFile;
    QProgressBar *gFile, *gOverall;
};

extern TFM_RIPCOPIA *FM_RIPCOPIA;

} // namespace vorn
