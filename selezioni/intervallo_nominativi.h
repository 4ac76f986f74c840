#pragma once
// Selection kit of a range of names (NOMINATIVO, order 1) over a table whose
// code is the record number (agents, carriers): ED_CODICEINI and
// ED_CODICEFIN, upper case, with BTR_CODICEINI and BTR_CODICEFIN ("Ricerca
// il codice"). The reset puts in them the first and the last name of the
// table; a changed name that is not found opens the list of that edit (a
// choice gives its name, no choice empties the edit). Selezione_agenti is
// the kit on AGENTI, with the agents' values (lib/liste/selezione_agenti.h).

#include "lib/liste/selezione_agenti.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

namespace vorn {

class Intervallo_nominativi
{
public:
    struct Impostazioni
    {
        QString titolo_lista; // caption of the list ("Vettore")
        QString da = QStringLiteral("Codice iniziale"), a = QStringLiteral("Codice finale");
        int lunghezza = 30;
        bool copia_in_fine = false; // a start name found or chosen is copied to the end
        // The list's columns "Agente" (NOMINATIVO, 240) then "Codice"
        // (CODICE, 60), else "Codice" (record) then "Nominativo".
        bool nome_e_codice = false;
        QString didascalia_nome = QStringLiteral("Agente"); // the name column's caption then
    };
    using Riga = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;
    // extra: controls put at the end of the first row (the designer's button).
    Intervallo_nominativi(QWidget *pagina, Tabella &tabella, Impostazioni impostazioni, const Riga &riga,
                          QWidget *extra = nullptr);

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;

    void Azzera();
    // A field left; false when it is not one of the two.
    bool Uscita(QWidget *w, bool cambiato);
    void BTR_CODICEClick(bool fine);
    // The start's list left without a choice empties the end too.
    void Svuota_entrambi(bool si) { m_svuota_entrambi = si; }
    // Called on the record of a name typed and found (a warning about it).
    void Trovato(std::function<void(const Tabella &)> f) { m_trovato = std::move(f); }
    // An xBase condition the records of the list meet (none: every record).
    void Filtro_lista(const QString &condizione) { m_filtro = condizione; }
    QString Da() const;
    QString A() const;

private:
    Tabella &m_tabella;
    Impostazioni m_imp;
    QString m_filtro;
    bool m_svuota_entrambi = false;
    std::function<void(const Tabella &)> m_trovato;
};

class Selezione_agenti : public Intervallo_nominativi
{
public:
    // con_codice: the rows are "Codice iniziale" and "Codice finale" (else
    // "Agente iniziale" and "Agente finale").
    Selezione_agenti(QWidget *pagina, Tabella &agenti, const Riga &riga, bool copia_in_fine = false,
                     QWidget *extra = nullptr, bool nome_e_codice = false, bool con_codice = false);
    Valori_selezione_agenti Valori(bool solo_attivi = false) const { return {Da(), A(), solo_attivi}; }
};

} // namespace vorn
