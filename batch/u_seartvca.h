#pragma once
// " Articoli - Variazione codifica di un codice o sostituzione nei
// documenti": one article code rewritten in the article and every table of
// the company-year that holds it (mode 0), or replaced by another existing
// article's code in the documents and the tables that use an article as a
// part or a product (mode 1). The tables of the mode are locked whole, every
// place is found first and all are written in one bracket
// (lib/ripristini/ricodifica_articolo.h).

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QFormLayout;
class QLabel;

namespace vorn {

class Tabella;

class TFM_SEARTVCA : public Lavoro_base
{
public:
    explicit TFM_SEARTVCA(QWidget *owner);
    ~TFM_SEARTVCA() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;
    void CB_TIPOChange();
    // The list of the old (false) or of the new code.
    void BTR_CODICEClick(bool nuovo);

    ui::ComboBox *CB_TIPO = nullptr;
    ui::CodeEdit *ED_CODICEOLD = nullptr, *ED_CODICENEW = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICENEW = nullptr;
    QLabel *LB_CODICENEW = nullptr;

    // The codes resolved so far.
    const QString &Codice_vecchio() const { return m_vecchio; }
    const QString &Codice_nuovo() const { return m_nuovo; }

protected:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    Tabella &Tavola(const QString &nome);
    bool Trova(const QString &testo, QString &codice);
    void Risolvi(bool nuovo);

    std::vector<std::unique_ptr<Tabella>> m_tabelle;
    QString m_vecchio, m_nuovo;
    bool m_azzeramento = false;
};

extern TFM_SEARTVCA *FM_SEARTVCA;

} // namespace vorn
