/*
 * Gives the entries of a menu their keyboard letters. The captions are read without their old
 * marks, mnemonicPositions picks a position in each, and the marked texts are written back,
 * submenus included. Since the old marks go first, a second run does not pile them up. Each menu
 * is handled by itself, so two menus may use the same letter.
 */
#include "platform/ui/menu_keys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>

namespace vorn::ui {

namespace {

bool isMnemonicChar(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// The positions of a caption's letters, word starts first, one per letter.
std::vector<int> mnemonicCandidates(const QString &caption)
{
    std::vector<int> starts, others;
    for (int i = 0; i < caption.size(); ++i) {
        if (!isMnemonicChar(caption.at(i)))
            continue;
        // The character before is tested as any Unicode letter, not just an ASCII one: in "Èlite"
        // the È is no candidate, and the l after it is still no word start.
        const bool start = i == 0 || !caption.at(i - 1).isLetterOrNumber();
        (start ? starts : others).push_back(i);
    }
    // "Salva con nome" gives the positions 0, 6, 10 (S, c, n) and then 1, 2, 3, 7, 12, 13 (a, l,
    // v, o, m, e); repeated letters are dropped.
    starts.insert(starts.end(), others.begin(), others.end());
    std::vector<int> result;
    QString seen;
    for (int i : starts) {
        const QChar c = caption.at(i).toUpper();
        if (!seen.contains(c)) {
            seen += c;
            result.push_back(i);
        }
    }
    return result;
}

} // namespace

std::vector<int> mnemonicPositions(const QStringList &captions)
{
    const int n = int(captions.size());
    std::vector<std::vector<int>> candidates(size_t(n), std::vector<int>{});
    for (int i = 0; i < n; ++i)
        candidates[size_t(i)] = mnemonicCandidates(captions.at(i));
    std::vector<int> positions(size_t(n), -1);
    std::map<QChar, int> owner; // letter -> entry holding it
    auto letter = [&](int entry, int position) { return captions.at(entry).at(position).toUpper(); };
    // In menu order, the first letter still free.
    for (int i = 0; i < n; ++i)
        for (int p : candidates[size_t(i)])
            if (!owner.count(letter(i, p))) {
                owner[letter(i, p)] = i;
                positions[size_t(i)] = p;
                break;
            }
    // An entry left without: an entry holding one of its letters moves to
    // another of its own, as far as the chain goes.
    std::function<bool(int, QString &)> seat = [&](int entry, QString &visited) {
        for (int p : candidates[size_t(entry)]) {
            const QChar c = letter(entry, p);
            if (visited.contains(c))
                continue;
            // The visited letters are shared by the whole chain, so each is tried once and the
            // recursion ends even when entries want each other's letters.
            visited += c;
            const auto it = owner.find(c);
            if (it == owner.end() || seat(it->second, visited)) {
                // Written only after the holder has found another seat, so a failed search leaves
                // the earlier choices as they were.
                owner[c] = entry;
                positions[size_t(entry)] = p;
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < n; ++i) {
        // A caption without candidates keeps -1 and gets no mark.
        if (positions[size_t(i)] >= 0 || candidates[size_t(i)].empty())
            continue;
        QString visited;
        // owner is not changed for a shared letter, so a later search still moves its first
        // holder.
        if (!seat(i, visited))
            positions[size_t(i)] = candidates[size_t(i)].front(); // no letter left: shared
    }
    return positions;
}

QString withMnemonic(const QString &caption, int position)
{
    QString text;
    text.reserve(caption.size() + 2);
    for (int i = 0; i < caption.size(); ++i) {
        if (i == position)
            text += QLatin1Char('&');
        // "R&D" with position 0 becomes "&R&&D"; a plain '&' left single would be read as a mark.
        if (caption.at(i) == QLatin1Char('&'))
            text += QLatin1Char('&');
        text += caption.at(i);
    }
    return text;
}

QString withoutMnemonic(const QString &text)
{
    QString caption;
    caption.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // A single '&' at the very end marks nothing and is dropped.
            if (i + 1 >= text.size())
                break;
            ++i; // "&&" is one '&', "&x" is x
        }
        caption += text.at(i);
    }
    return caption;
}

namespace {

void assignActions(const QList<QAction *> &actions)
{
    QList<QAction *> entries;
    QStringList captions;
    for (QAction *a : actions)
        if (!a->isSeparator() && !a->text().isEmpty()) {
            entries << a;
            captions << withoutMnemonic(a->text());
        }
    const std::vector<int> positions = mnemonicPositions(captions);
    for (int i = 0; i < entries.size(); ++i) {
        // entries and captions were filled together, so one index serves both, whatever separators
        // and empty texts were skipped.
        entries.at(i)->setText(withMnemonic(captions.at(i), positions[size_t(i)]));
        if (QMenu *m = entries.at(i)->menu())
            assignMnemonics(m);
    }
}

} // namespace

void assignMnemonics(QMenuBar *bar)
{
    assignActions(bar->actions());
}

void assignMnemonics(QMenu *menu)
{
    assignActions(menu->actions());
}

} // namespace vorn::ui
