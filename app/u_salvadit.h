#pragma once
// Work-area backups: TFM_SALVADIT (the current company's area with the
// common data and the program's settings) and TFM_SALVATOT (everything
// under the data folder and the program folder), ZIP archives in AREA COPIE
// named by lib/nomi_copie.h. The menu opens them with Apertura_copia.

#include "platform/ui/form.h"

#include <QDateTime>

class QLabel;
class QProgressBar;

namespace vorn {

class TFM_SALVACOPIA : public ui::FunctionForm
{
public:
    TFM_SALVACOPIA(QWidget *owner, bool totale);

    // The moment the name is built from (the form's opening); tests fix it.
    void Imposta_momento(const QDateTime &momento);
    QString Nome_archivio() const { return m_nome; }

    void TB_CONFClick();
    void TB_EXITClick();
    void TB_AREAClick();

protected:
    bool formShow() override;

private:
    bool Aggiungi_passi(class ZipPassi &passi, QString *errore);
    void Costruisci_nome();

    bool m_totale;
    QDateTime m_momento;
    QString m_ragione;
    int m_anno = 0;
    QString m_nome;
    bool m_abbandonata = false;
    QLabel *PN_CARTELLA, *PN_NOME, *PN_FILE;
    QProgressBar *gFile, *gOverall;
};

class TFM_SALVADIT : public TFM_SALVACOPIA
{
public:
    explicit TFM_SALVADIT(QWidget *owner = nullptr) : TFM_SALVACOPIA(owner, false) {}
};
class TFM_SALVATOT : public TFM_SALVACOPIA
{
public:
    explicit TFM_SALVATOT(QWidget *owner = nullptr) : TFM_SALVACOPIA(owner, true) {}
};

extern TFM_SALVADIT *FM_SALVADIT;
extern TFM_SALVATOT *FM_SALVATOT;

} // namespace vorn
