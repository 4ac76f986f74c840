#pragma once
// The customer selection panel of the deposit jobs and list: CB_TIPOORD
// ("per codice contabile" / "per ragione sociale"), the start and end
// customers with their lookups, and the filters Codice Iso, Gruppo, Zona,
// Regione, Categoria, Status, Agente with their lookups and descriptions.
// The panel builds its controls through riga, on the form's page.

#include "lib/documenti/depositi_clienti.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QLineEdit;
class QWidget;

namespace vorn {

class Filtri_conti;
class Intervallo_conti;
class Tabella;

namespace ui {
class AlignEdit;
class CodeEdit;
class ComboBox;
class LookupButton;
} // namespace ui

class Pannello_clienti
{
public:
    using Riga = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;
    // pagina: the parent of the controls; form: where the filters' lookups
    // find them by name.
    Pannello_clienti(QWidget *pagina, QWidget *form, const Riga &riga);
    ~Pannello_clienti();

    // CB_TIPOORD's change: the ends from the first and last customer in that
    // order, the fields of the other way disabled.
    void Tipo_cambiato();
    // Clears the filters and puts the range back to every customer by code.
    void Azzera();
    // An input left; false when it is not one of the panel's.
    bool Uscita(QWidget *w, bool cambiato);
    Selezione_clienti_deposito Valori() const;

    ui::ComboBox *CB_TIPOORD = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr;
    ui::CodeEdit *ED_DACLIENTE = nullptr, *ED_ACLIENTE = nullptr;
    ui::LookupButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr;

private:
    QLineEdit *campo(const char *nome) const;
    QWidget *m_form;
    std::unique_ptr<Intervallo_conti> m_intervallo;
    std::unique_ptr<Filtri_conti> m_filtri;
};

} // namespace vorn
