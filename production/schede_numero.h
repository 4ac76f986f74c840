#pragma once
// What the two lists of cards by number (production and filling) share:
// the two print buttons after the confirmation, the selection fields of the
// panel, the check of the ranges, F9 and F10 on the panel.

#include "lib/interfaccia/stampa_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QWidget;

namespace vorn {

// The fields and print buttons both forms show, as they name them.
struct Campi_schede
{
    ui::DateEdit *ME_DATAELAB = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::ToolButton *TB_STAMPA = nullptr, *TB_PRINT = nullptr;
};

// TB_STAMPA (the run printed) and TB_PRINT (the list shown printed) after
// conf on its tool bar; the actions of the three, to show or hide them.
struct Azioni_schede
{
    QAction *conf = nullptr, *stampa = nullptr, *print = nullptr;
};
Azioni_schede Pulsanti_stampa_schede(QWidget *form, ui::ToolButton *conf, Campi_schede &c, const QString &testo_stampa,
                                     const QString &testo_print, const std::function<void()> &fai_stampa,
                                     const std::function<void()> &fai_print);

// The processing date, the date and number ranges and the abbreviation, in
// rows of f; a number field of six digits in a row of its own.
void Crea_campi_schede(QWidget *pannello, QFormLayout *f, Campi_schede &c);
ui::AlignEdit *Numero_schede(QWidget *pannello, QFormLayout *f, const char *nome, const char *titolo);

// The date range (a start wants an end not before it) and the number range
// checked, the message and the focus on a wrong one; n1, n2 the numbers
// (1 and 999999 for none).
bool Intervalli_schede(const Campi_schede &c, int &n1, int &n2);

// F9 and F10 (the run printed or shown) while the panel shows; taken
// either way.
bool Tasti_schede(QKeyEvent *e, bool pannello, const std::function<void(bool stampa)> &esegui);
// A date field left: completed, an invalid one emptied and kept focused
// (false); true for any other control.
bool Data_lista_schede(QWidget *w);

// The frame of both lists: the panel (PN_INPUT) with the common fields, the
// print buttons after conf, F9 and F10 on the panel, the ranges checked and
// the cards read. The member adds its own fields and grids.
class Lista_schede_numero : public Stampa_selezione, public Campi_schede
{
public:
    // The tool bar's conf shows testo_conf; testo_stampa and testo_print
    // are the two print buttons' captions.
    Lista_schede_numero(QWidget *owner, const QString &nome_form, const QString &titolo, const QString &testo_conf,
                        const QString &testo_stampa, const QString &testo_print);
    ~Lista_schede_numero() override;

    // F10: the grid; F9 (stampa): the print.
    bool Conferma() override { return TB_ELABORAClick(false); }
    virtual bool TB_ELABORAClick(bool stampa) = 0;
    virtual void TB_PRINTClick() = 0;

protected:
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // Every field green while it is entered.
    void enterEdit(QWidget *w) override;
    // A date field checked as it is left; a good one, or any other
    // control, then goes to Campo_lasciato.
    void exitEdit(QWidget *w) override;
    virtual void Campo_lasciato(QWidget *) {}

    QWidget *Pannello_schede() const { return m_pannello; }
    QFormLayout *Campi_pannello() const { return m_campi; }
    // The panel's buttons (conf and TB_STAMPA shown, TB_PRINT hidden) or
    // the grid's (TB_PRINT alone, the panel hidden).
    void Pulsanti_pannello();
    void Pulsanti_griglia();
    void Mostra_print(bool si);

    // The panel's selection checked: numbers 1..999999 when empty, the end
    // date 31.12.2099 when empty, the abbreviation upper-cased.
    struct Selezione_schede
    {
        int n1 = 0, n2 = 0;
        QDate da, fine;
        QString sigla;
    };
    bool Leggi_selezione(Selezione_schede &s) const;
    // The statement's cards into righe under the hourglass: false after its
    // message and Pulizia when the tables are held or no card is found;
    // with stampa then printed and the panel cleared (the print's result);
    // none when the member is to show its grid.
    std::optional<bool> Leggi_schede(const QString &sql, const Parametri_sql &p, SqlRowSet &righe, bool stampa);
    virtual bool Esegui_stampa() = 0;

private:
    QWidget *m_pannello = nullptr;
    QFormLayout *m_campi = nullptr;
    Azioni_schede m_azioni;
};

} // namespace vorn
