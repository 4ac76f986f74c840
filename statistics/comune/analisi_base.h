#pragma once
// The analysis forms' frame, on the list-and-print frame: at show the work
// tables are made anew in Area_comune_2 with their indexes, the tables the
// form reads opened shared through the catalogue and the template loaded
// when its file exists (else the built-in layout stays); F10 runs the
// member's record walk (its long operation asks "Si vuole abbandonare ?"
// after an Esc, with the form's caption), then prints with every work
// table as a pipeline ("PP_" + its name without "_") and the company as
// PP_DITTA; an empty run says "Dati inesistenti"; every run ends in the
// clearing, which empties the work tables.
//
// Invariants:
//  1. The work tables are empty in the selection and after every run.
//  2. A failure at show (a table not made, not opened) closes the form.
//  3. The designer opens on the template file, or on the built-in layout
//     when there is none, with every table bound on its first record.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace vorn {

struct Configurazione_analisi
{
    Form_selezione::Impostazioni form;
    Lista_stampa::Impostazioni_lista lista;
    QStringList archivi;                 // tables read, opened through the catalogue
    std::vector<Tabella_analisi> lavoro; // work tables
};

class Analisi_base : public Lista_stampa
{
public:
    Analisi_base(QWidget *owner, Configurazione_analisi configurazione);
    ~Analisi_base() override;

    void Azzera_variabili() override;
    void Esegui() override;
    void Image4DblClick() override;

    // A table read, by its name; a work table by its component name.
    Tabella &Archivio(const QString &nome);
    Tabella &Lavoro(const QString &nome);
    const std::vector<std::unique_ptr<Tabella>> &Tabelle_lavoro() const { return m_lavoro; }

protected:
    enum class Esito {
        Dati,
        Vuoto,
        Abbandonato,
        Mostrato // the member shows something of its own: no print, no clearing
    };
    // The member's walk (after Controlli), on the form's progress.
    virtual Esito Elabora(Avanzamento *avanzamento) = 0;
    // The pipeline a work table prints through ("PP_" + its name without "_").
    virtual QString Pipeline_di(const QString &tabella) const;
    // The working year's first and last day (DI_DATAILA, DI_DATAFLA) into
    // the two fields.
    void Periodo_esercizio(ui::DateEdit *da, ui::DateEdit *a);
    // The window's checks against the working year, each with its message
    // and focus; then the dates the run reads: a start the date check
    // refuses is none, such an end 31.12.2099.
    bool Controlla_periodo(ui::DateEdit *da, ui::DateEdit *a, QDate &inizio, QDate &fine);
    bool formShow() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    void Istruzione(QString &, std::vector<SqlValue> &) const final {}
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_lavoro();

    Configurazione_analisi m_conf;
    std::unique_ptr<Tabella> m_catalogo;
    std::vector<std::unique_ptr<Tabella>> m_archivi, m_lavoro;
};

} // namespace vorn
