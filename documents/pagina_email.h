#pragma once
// The "Email" page of a document form: the addresses a saved document's
// copy goes to (five addresses with the courtesy name, and the certified
// address), filled from the customer and checked before an F11 save.

class QCheckBox;
class QLineEdit;
class QWidget;

namespace vorn {

class Table;
namespace ui {
class PageControl;
}

struct Pagina_email
{
    QWidget *TS_EMAIL = nullptr;
    QCheckBox *CY_EMA_1 = nullptr, *CY_EMA_2 = nullptr;
    QLineEdit *ED_EMAIL[5] = {}, *ED_CORATT = nullptr, *ED_EMAIL_PEC = nullptr;

    // Adds the page "Email" to pagine.
    void Crea(ui::PageControl *pagine);
    void Azzera();
    // A customer's addresses: the first of the invoice, general, statement
    // and practice addresses with its courtesy name, and the PEC; a
    // supplier's general address only.
    void Indirizzi(const Table &conti, bool cliente = true);
    // The F11 check: false (message shown, the page on the field to mend)
    // stops the save; invia / invia_pec say what goes out.
    bool Controlla(ui::PageControl *pagine, bool &invia, bool &invia_pec);
};

} // namespace vorn
