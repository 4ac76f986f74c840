#pragma once
// The tool bars, rows and keys of the exchange forms: one row of buttons
// (none takes the focus), each wired to its action; the rows of their
// settings; the keys of their lists and of the form.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include <QString>

class QFormLayout;
class QWidget;

namespace vorn {

struct Tasto_scambi
{
    ui::ToolButton **pulsante; // where the form keeps it
    const char *nome;
    QString testo;
    QString suggerimento{};
    std::function<void()> azione{};
};
// The bar (TB_TASTI) with the buttons in their order.
QWidget *Barra_scambi(QWidget *form, std::initializer_list<Tasto_scambi> tasti);
// The usual first three: TB_EXIT closes the form, TB_PULIZIA " F4 - Pulizia"
// clears it, TB_CONF " F10 - Conferma" confirms; then the form's own.
struct Conferma_scambi
{
    ui::ToolButton **exit, **pulizia, **conf;
    std::function<void()> azzera, conferma;
};
QWidget *Barra_scambi(QWidget *form, const Conferma_scambi &c, std::initializer_list<Tasto_scambi> altri);

// The rows of form (Riga_modulo), as Selezione_documenti takes them.
std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)> Righe_scambi(QFormLayout *form);

// The keys on a list: Enter chooses, Delete removes (when elimina is
// given), Esc goes back (when esci is given), F4 clears, F10 and Insert do
// nothing there. The keys elsewhere: F4 clears, F10 confirms. True when the
// key is taken.
bool Tasti_lista_scambi(QKeyEvent *e, const std::function<void()> &scegli, const std::function<void()> &elimina,
                        const std::function<void()> &esci, const std::function<void()> &azzera);
bool Tasti_form_scambi(QKeyEvent *e, const std::function<void()> &azzera, const std::function<void()> &conferma);

// A column of the work grid griglia (numbers to the right, L a tick).
ui::GridColumn Colonna_scambi(const QString &griglia, const char *campo, const char *titolo, int larghezza, char tipo,
                              int banda = 0);

// Entering a field: its colour, and its text kept for the exit's check.
void Entrata_campo_scambi(QWidget *w, QString &entrata);

// A form of the exchanges whose fields colour on entering, their text kept
// for the exit's check.
class Form_campi_scambi : public ui::FunctionForm
{
public:
    using ui::FunctionForm::FunctionForm;

protected:
    void enterEdit(QWidget *w) override;
    // The keys of the form as Tasti_form_scambi takes them (F4 azzera, F10
    // conferma), but on the grids of passanti, which keep their own.
    void Tasti_scambi(std::function<void()> azzera, std::function<void()> conferma,
                      std::initializer_list<QWidget *> passanti = {});
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The text of the field last entered.
    QString m_entrata;

private:
    std::function<void()> m_azzera, m_conferma;
    std::vector<QWidget *> m_passanti;
};

// A form of the exchanges whose fields do no more than colour on entering
// and leaving, a date field completed and checked when it changed.
class Form_scambi : public Form_campi_scambi
{
public:
    using Form_campi_scambi::Form_campi_scambi;

    // The bar's buttons and the status bar, as both forms name them.
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr, *TB_GENERA = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

protected:
    void exitEdit(QWidget *w) override;
};

} // namespace vorn
