/*
 * Declares the form that edits eleven folder settings, giving callers each edit field by index,
 * the flag for the local layer and a save that answers with a bool.
 */
#pragma once
// Work-area settings: the eleven folders of Vorn.ini, common or local layer.

#include "platform/ui/form.h"

class QLineEdit;

namespace vorn {

class TFM_INIZIALIZZA : public ui::FunctionForm
{
public:
    explicit TFM_INIZIALIZZA(QWidget *owner = nullptr);
    // The index is not checked: i must stay within 0 to 10.
    QLineEdit *Campo(int i) const { return m_campi[i]; }
    bool Locale() const { return m_locale; }
    void Azzera_variabili();
    void Passa_a_comune();
    bool Salva();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    QLineEdit *m_campi[11];
    bool m_locale = false;
    bool m_comuneForzato = false;
};

extern TFM_INIZIALIZZA *FM_INIZIALIZZA;

} // namespace vorn
