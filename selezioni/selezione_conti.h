#pragma once
// Selection kit of the list and batch forms over customers or suppliers (the
// range is lib/interfaccia/intervallo_conti.h): the partner filters with their lookups (ED_CODISO, AE_COD_AGE,
// ED_STATUS, AE_COD_ZON, ED_CATEGORIA, AE_COD_REG, ED_PROV) and description labels (LB_D_ + the name without its
// prefix). The form builds the controls with these names; a kit finds them by name and does the rules.

#include <QString>

#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;

namespace vorn {

class Filtri_conti
{
public:
    struct Filtro
    {
        const char *campo, *pulsante, *suggerimento;
    };
    // The filter of an input name, null when it is none.
    static const Filtro *Cerca_filtro(const QString &campo);

    explicit Filtri_conti(QWidget *form) : m_form(form) {}
    // The code lists of the form's own (titles, columns, positioning); a
    // zone, region or agent code 0 sought as any other (no record has it:
    // its list opens).
    void Liste_proprie() { m_proprie = true; }
    // The agents' list without the inactive ones; an inactive agent typed
    // is taken with a warning; agent, zone and region checked when changed.
    void Agenti_attivi() { m_agenti_attivi = true; }
    // Agent, zone and region checked only when changed, as every other code.
    void Codici_se_cambiati() { m_se_cambiati = true; }
    // The exit of a field; false when it is no filter.
    bool Uscita(QLineEdit *e, bool cambiato);
    // Silent (or with the list): the code and its description into the
    // form; true when found. A list left without a choice empties the code.
    bool Cerca(const QString &campo, bool lista);
    // The lookup button: the list, then the focus back on the input.
    void Lista(const QString &campo);

private:
    QWidget *m_form;
    bool m_proprie = false;
    bool m_agenti_attivi = false;
    bool m_se_cambiati = false;
};

} // namespace vorn
