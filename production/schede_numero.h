#pragma once
// What the two lists of cards by number (production and filling) share:
// the two print buttons after the confirmation, the selection fields of the
// panel, the check of the ranges, F9 and F10 on the panel.

#include <functional>

class QAction;
class QFormLayout;
class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace vorn {

namespace ui {
class AlignEdit;
class DateEdit;
class ToolButton;
} // namespace ui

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

} // namespace vorn
