#pragma once
// The "Email" page of a document form: the buttons beside the address
// fields offer the addresses of the document's customer or supplier in the
// popup MENUEMAIL; the headers "EMAIL" and "EMAIL PEC" toggle their check
// boxes and show their state in colour. The addresses themselves are
// checked again by the save (Controllo_email).

#include <QObject>

#include <functional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace vorn {

class Tabella;

class Email_pagina_documento : public QObject
{
public:
    struct Campi
    {
        QLineEdit *email[5] = {};
        QLineEdit *cortese = nullptr, *pec = nullptr;
        QCheckBox *invia = nullptr, *invia_pec = nullptr;
    };
    // anagrafica: the customer or supplier table on the document's party,
    // null while the document has none; cliente: which of the two.
    Email_pagina_documento(QWidget *pagina, const Campi &campi, std::function<Tabella *()> anagrafica,
                           std::function<bool()> cliente);

    QPushButton *BTR_EMA[5] = {};
    QPushButton *PN_EMAIL = nullptr, *PN_EMAILPEC = nullptr;
    QMenu *MENUEMAIL = nullptr;

    // The button of address field n (1..5): the popup of the addresses.
    void BTR_EMAClick(int n);
    // The popup item i (0..4) chosen.
    void EMAIL_MENUClick(int i);
    // The headers' colours after a change of the boxes.
    void Colori();

private:
    Campi m_campi;
    std::function<Tabella *()> m_anagrafica;
    std::function<bool()> m_cliente;
    int m_campo = 1;
};

} // namespace vorn
