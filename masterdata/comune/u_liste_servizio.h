#pragma once
// The service lists: four print-and-close forms that print a code table as
// a plain list in the preview and close themselves (bank operation kinds,
// job descriptions, VAT codes, ISO country codes).

#include "lib/stampa/stampa_codici.h"
#include "platform/ui/form.h"

namespace vorn {

class TFM_STAMPA_SERVIZIO : public ui::FunctionForm
{
public:
    TFM_STAMPA_SERVIZIO(QWidget *owner, const QString &nome, const QString &titolo, const QString &tabella,
                        bool con_indici, const QString &titolo_stampa, const QString &pipeline,
                        std::vector<Colonna_stampa> colonne);

protected:
    bool formShow() override;

private:
    QString m_tabella, m_titolo, m_pipeline;
    bool m_indici;
    std::vector<Colonna_stampa> m_colonne;
};

class TFM_SSBATO : public TFM_STAMPA_SERVIZIO
{
public:
    explicit TFM_SSBATO(QWidget *owner = nullptr);
};
class TFM_SSCODE : public TFM_STAMPA_SERVIZIO
{
public:
    explicit TFM_SSCODE(QWidget *owner = nullptr);
};
class TFM_SSTAIV : public TFM_STAMPA_SERVIZIO
{
public:
    explicit TFM_SSTAIV(QWidget *owner = nullptr);
};
class TFM_SSTACP : public TFM_STAMPA_SERVIZIO
{
public:
    explicit TFM_SSTACP(QWidget *owner = nullptr);
};

extern TFM_SSBATO *FM_SSBATO;
extern TFM_SSCODE *FM_SSCODE;
extern TFM_SSTAIV *FM_SSTAIV;
extern TFM_SSTACP *FM_SSTACP;

} // namespace vorn
