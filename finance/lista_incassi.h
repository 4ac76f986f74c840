#pragma once
// The collection lists (by collection date, from the due dates): the date
// range, the template button, the print and workbook commands, the list
// page whose grid clears the form on F4, the print on the template of the
// models area (standard name only) or on the built-in layout, the designer
// on it.

#include "selezioni/form_selezione.h"

#include <memory>

namespace vorn {

class Lista_selezione;

namespace report {
class Report;
}

class Lista_incassi : public Form_selezione
{
public:
    struct Impostazioni_incassi
    {
        QString modello;         // the template's file name
        QByteArray (*interno)(); // the built-in layout
        QString excel;           // the workbook's title
    };
    Lista_incassi(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_incassi incassi);
    ~Lista_incassi() override;

    virtual bool TB_LISTAClick() = 0;
    void TB_EXCELClick();
    // The designer on the template; the form is cleared after it.
    void JvImageSquare1Click();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ToolButton *TB_LISTA = nullptr, *TB_EXCEL = nullptr, *JvImageSquare1 = nullptr;
    QWidget *dxTS_LISTA = nullptr;
    Lista_selezione &Lista();

protected:
    // The two rows of the collection dates.
    void Date_incasso(const QString &da, const QString &a);
    // The row of the template button; the print (its caption) and workbook commands.
    void Pulsante_modello_incassi();
    void Comandi_incassi(const QString &stampa);
    // The page "Lista" (dxTS_LISTA); the list on it, F4 on its grid clearing the form.
    QVBoxLayout *Pagina_incassi();
    void Imposta_lista(std::unique_ptr<Lista_selezione> lista, QVBoxLayout *pagina);
    // The template of the models area, else the built-in layout.
    void Carica_modello();

    std::unique_ptr<Lista_selezione> m_lista;
    std::unique_ptr<report::Report> m_stampa;
    std::unique_ptr<Tabella> m_ditta;

private:
    Impostazioni_incassi m_incassi;
};

} // namespace vorn
