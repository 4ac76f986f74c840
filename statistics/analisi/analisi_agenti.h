#pragma once
// The agents' analyses on the analysis frame: the range of agents' names
// (the designer's button beside it), "Selezione agenti", the two reference
// dates of the current and of the previous year with their defaults and
// checks, and the previous year's tables found through AREEDIT, each with
// its message when missing or not opened.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/analisi_base.h"

#include <QDate>

#include <memory>
#include <vector>

class QComboBox;

namespace vorn {

class Selezione_agenti;

class Analisi_agenti : public Analisi_base
{
public:
    Analisi_agenti(QWidget *owner, Configurazione_analisi configurazione);
    ~Analisi_agenti() override;

    void Azzera_variabili() override;

    Selezione_agenti *Agenti = nullptr;
    QComboBox *CB_ATTIVI = nullptr;
    ui::DateEdit *ME_DATA = nullptr, *ME_DATAPRE = nullptr;

protected:
    // The two reference-date rows (where the member puts them).
    void Campi_date();
    // The reference dates (and the limit date when given): valid, and of
    // consecutive years; false with the message and the focus on the field.
    bool Controlla_date(ui::DateEdit *limite = nullptr);
    // The previous year's tables (name, the word of its messages), opened
    // shared from the folder of the year before ME_DATA's; all or none
    // (the first failure shown). True when all opened.
    struct Precedente
    {
        const char *tabella, *nome;
    };
    bool Apri_precedenti(const std::vector<Precedente> &tabelle);
    void Chiudi_precedenti();
    Tabella *Precedente_aperta(size_t i) const { return i < m_precedenti.size() ? m_precedenti[i].get() : nullptr; }
    bool Solo_attivi() const;
    // "Agente non attivo." on an inactive agent found by name.
    bool Avviso_non_attivi = false;

    void Uscita_campo(QWidget *w, bool cambiato) override;
    QWidget *Primo_campo() const override;

private:
    std::vector<std::unique_ptr<Tabella>> m_precedenti;
};

// "dd.mm." of the day in the year, 29 February as 28.
QDate Giorno_in_anno(const QDate &giorno, int anno);

} // namespace vorn
