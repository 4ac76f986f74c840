#pragma once
// The "Email" page of a document form: the addresses a saved document's
// copy goes to (five addresses with the courtesy name, and the certified
// address), filled from the customer and checked before an F11 save.
// Optionally the buttons beside the address fields offer the addresses of
// the document's customer or supplier in the popup MENUEMAIL, and the
// headers "EMAIL" and "EMAIL PEC" toggle their boxes and show their state
// in colour.

#include "lib/anagrafiche/email_anagrafica.h"
#include "platform/ui/widgets_fwd.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace vorn {

class Table;
class Tabella;

// The popup MENUEMAIL (items EMAIL_01..EMAIL_05) of a document's address
// buttons. Menu_email_crea makes it; Menu_email_apri fills its items from
// the party's record and pops it up at the mouse (false: no address, the
// message shown and `primo` focused); Menu_email_scelta gives the address
// of item i, "" when it is not valid (message shown), and its contact.
QMenu *Menu_email_crea(QWidget *parent, std::function<void(int)> scelta);
bool Menu_email_apri(QMenu *menu, Tabella &anagrafica, bool cliente, const Testi_email_anagrafica &testi,
                     QLineEdit *primo);
QString Menu_email_scelta(QMenu *menu, int i, QString *contatto = nullptr);

struct Pagina_email
{
    QWidget *TS_EMAIL = nullptr;
    QCheckBox *CY_EMA_1 = nullptr, *CY_EMA_2 = nullptr;
    // The page's header (hidden while it has no text) and the courtesy
    // line's caption, coloured with PN_EMAIL.
    QLabel *PN_TITOLO = nullptr, *PN_CORTESE = nullptr;
    QLineEdit *ED_EMAIL[5] = {}, *ED_CORATT = nullptr, *ED_EMAIL_PEC = nullptr;
    // Made by Crea_pulsanti.
    QPushButton *BTR_EMA[5] = {};
    QPushButton *PN_EMAIL = nullptr, *PN_EMAILPEC = nullptr;
    QMenu *MENUEMAIL = nullptr;

    // Adds the page "Email" to pagine.
    void Crea(ui::PageControl *pagine);
    // The address buttons and the headers. anagrafica: the customer or
    // supplier table on the document's party, null while the document has
    // none; cliente: which of the two.
    // testi: the buttons' hint and the message of a party without any
    // address.
    void Crea_pulsanti(std::function<Tabella *()> anagrafica, std::function<bool()> cliente,
                       const Testi_email_anagrafica &testi = Testi_email(true));
    // The header: what the mail is for.
    void Titolo(const QString &testo);
    void Azzera();
    // The addresses and the contact only; the ticks stay.
    void Svuota_indirizzi();
    // A customer's addresses: the first of the invoice, general, statement
    // and practice addresses with its courtesy name, and the PEC; a
    // supplier's general address only.
    void Indirizzi(const Table &conti, bool cliente = true);
    // The F11 check: false (message shown, the page on the field to mend)
    // stops the save; invia / invia_pec say what goes out.
    // campo: the control refused (its name), when given.
    bool Controlla(ui::PageControl *pagine, bool &invia, bool &invia_pec, QString *campo = nullptr);

    // The button of address field n (1..5): the popup of the addresses.
    void BTR_EMAClick(int n);
    // The popup item i (0..4) chosen.
    void EMAIL_MENUClick(int i);
    // The headers' colours after a change of the boxes.
    void Colori();
    // Where Enter goes from an address field when the tab order is not the
    // way: the fifth address to the PEC, the PEC to the courtesy name, the
    // courtesy name back to the first address; null for any other field.
    QLineEdit *Dopo_invio(const QWidget *w) const;

private:
    std::function<Tabella *()> m_anagrafica;
    std::function<bool()> m_cliente;
    Testi_email_anagrafica m_testi;
    int m_campo = 1;
};

} // namespace vorn
