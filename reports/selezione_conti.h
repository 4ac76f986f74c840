#pragma once
// Selection kits of the list and batch forms over customers or suppliers:
// the partner range by code (AE_DAMMCC AE_DASSSS .. AE_AMMCC AE_ASSSS) or by
// name (ED_DA<campo> .. ED_A<campo>) with its lookup buttons, and the
// partner filters with their lookups (ED_CODISO, AE_COD_AGE, ED_STATUS,
// AE_COD_ZON, ED_CATEGORIA, AE_COD_REG, ED_PROV) and description labels
// (LB_D_ + the name without its prefix). The form builds the controls with
// these names; a kit finds them by name and does the rules.

#include <QString>

#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;

namespace vorn {

class Intervallo_conti
{
public:
    struct Estremo
    {
        int mmcc = 0, ssss = 0;
        uint32_t record = 0;
        QString nome;
    };
    // tabella: CLIENTI or FORNITOR; campo: the name fields' suffix; plurale:
    // the lookup list's title; per_nome: the range goes by name.
    Intervallo_conti(QWidget *form, QString tabella, QString campo, QString plurale, std::function<bool()> per_nome);

    // Both ends from the first and the last account in the order chosen;
    // the fields of the other order disabled.
    void Estremi_tabella();
    // The exit of a field; false when it is none of the range's.
    bool Uscita(QLineEdit *e, bool cambiato);
    // The accounts list of an end (true: the lower one).
    void Lista(bool da);
    const Estremo &Da() const { return m_da; }
    const Estremo &A() const { return m_a; }
    // "C" customers, "F" suppliers.
    QString Tipo_conto() const;

private:
    void Metti(bool da, const Estremo &e);
    void Uscita_mastro(bool da);
    void Uscita_sottoconto(bool da);
    void Uscita_nome(bool da);
    QLineEdit *Campo(const QString &nome) const;

    QWidget *m_form;
    QString m_tabella, m_campo, m_plurale;
    std::function<bool()> m_per_nome;
    Estremo m_da, m_a;
};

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
    // The exit of a field; false when it is no filter.
    bool Uscita(QLineEdit *e, bool cambiato);
    // Silent (or with the list): the code and its description into the
    // form; true when found.
    bool Cerca(const QString &campo, bool lista);
    // The lookup button: the list, then the focus back on the input.
    void Lista(const QString &campo);

private:
    QWidget *m_form;
};

} // namespace vorn
