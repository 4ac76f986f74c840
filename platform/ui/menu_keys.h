#pragma once
// Keyboard letters (mnemonics) of menus. Each entry of one menu gets a letter
// of its own caption, marked by '&' in the action's text: Alt+letter opens a
// menu of the bar, the letter alone picks an entry of an open menu.

#include <QString>
#include <QStringList>

#include <vector>

class QMenu;
class QMenuBar;

namespace vorn::ui {

// The index in each caption of its letter. Candidates are the caption's
// letters and digits (A-Z, 0-9, case ignored), the first letter of a word
// before the others; a letter is given once per menu, and entries are
// re-seated on another of their letters when that frees one for an entry
// left without. Only when the captions hold fewer letters than there are
// entries does an entry share a letter (pressed again, the key moves to the
// next entry with it); -1 for a caption without any letter.
std::vector<int> mnemonicPositions(const QStringList &captions);

// The caption with '&' before its letter at position (a '&' of the caption
// written as "&&"); position -1 leaves it without a letter.
QString withMnemonic(const QString &caption, int position);
// The caption as it reads: the '&' marks removed, "&&" read as '&'.
QString withoutMnemonic(const QString &text);

// Gives the entries of the bar, and of every menu below it, their letters.
void assignMnemonics(QMenuBar *bar);
void assignMnemonics(QMenu *menu);

} // namespace vorn::ui
