#pragma once
// The tour of the main menu: every enabled item is clicked in menu order,
// each window it opens (modeless or modal) is shown with every page of its
// page controls in turn, then closed. The layout test of the forms and the
// screenshot gallery walk the menu with it.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vorn {

class TFM_MENU;

struct Tappa_giro
{
    QString voce; // item name ("gesfat")
    // The item's caption under its menus ("Documenti - Fatture -
    // Inserimento/Modifica").
    QString didascalia;
    QString titolo; // the window's caption
    QWidget *finestra = nullptr;
    QString pagina; // "" for the window as it opens, else "PC_DOCUMENTO/Dettaglio"
    int numero = 0; // running number of the stop
};

// Runs visita at every stop; saltate: item names left out.
void Giro_form(TFM_MENU &menu, const std::function<void(const Tappa_giro &)> &visita, const QStringList &saltate = {});

// Clicks every enabled item in menu order and leaves each modeless window
// it opens standing (modal ones are dismissed); the windows left open.
QList<QWidget *> Apri_tutte_form(TFM_MENU &menu, const QStringList &saltate = {});

// The picture's file name of a stop, without extension: its number, the
// item's name, its caption under its menus and the page
// ("012_gesfat_Documenti-Fatture_Note_di_Credito-Inserimento_Modifica_
// PC_DOCUMENTO_Dettaglio"), in letters, digits, "_" and "-" only.
QString Nome_fotografia(const Tappa_giro &tappa);

// The part of the screen a stop's picture takes: the window with its frame
// (cornice, the frame geometry), or an empty rectangle while the window
// manager has not framed the window yet (the frame not around finestra,
// its geometry), when the picture is the window's own drawing.
QRect Riquadro_fotografia(const QRect &cornice, const QRect &finestra);

// Writes a PNG of every stop into cartella (the window with its frame
// when a window system draws it); the number of pictures written.
int Fotografie_form(TFM_MENU &menu, const QString &cartella);

} // namespace vorn
