#pragma once
// The Ctrl keys the document forms' line grids share: line marks for the
// board and the clipboard, the exports, the article's notes, picture and
// price or cost history. Each form states its grid and buffer.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

namespace ui {
class StatusBar;
class WorkGrid;
} // namespace ui

struct Tasti_righe_documento
{
    ui::WorkGrid *griglia = nullptr;
    Tabella *buffer = nullptr;
    ui::StatusBar *stato = nullptr;
    Tabella *note = nullptr;                    // ARTNOTE
    QString riferimento;                        // the board's reference: number and party
    QString tipo_lavagna = QStringLiteral("X"); // the board rows' kind
    // The row panel off (false) and on again around bulk work.
    std::function<void(bool)> pannello;
};

// Ctrl+S marks or unmarks the current "A"/"V" line, Ctrl+T every one as
// the opposite of the first, Ctrl+E the marked lines to the board, Ctrl+Q
// to the clipboard, Ctrl+X the grid to Excel, Ctrl+N and Ctrl+Y the notes
// and picture of the current line's article. False for any other key.
bool Tasto_ctrl_righe(int tasto, const Tasti_righe_documento &t);

// Ctrl+T alone: every eligible line takes the opposite of the first one's
// mark.
void Seleziona_tutte_righe(const Tasti_righe_documento &t);

// Ctrl+P (costi false) and Ctrl+R: the article's sales or cost history,
// with the party when mmcc/ssss are given. Costs need the administrator's
// password unless aperti; false when it was refused.
bool Storico_articolo(bool costi, bool aperti, const QString &codice, const QString &descrizione, ui::StatusBar *stato,
                      int mmcc, int ssss, const QString &nome);

} // namespace vorn
