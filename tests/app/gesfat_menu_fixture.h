/*
 * Drives the invoice form by keys, mouse events and its grid model, on top of the users and
 * session of AppFixture. A test opens the form through the menu, fills it with the helpers and
 * ends with chiudi. The helpers that change something pump events before returning, so their
 * effects can be checked at once.
 */
#pragma once
// The invoice form opened from the main menu, with the helpers its tests
// drive it by: a header field typed and left with Enter, a grid cell, a new
// line, the last message.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/liste/liste.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace vorn::test {

class MenuGesfat : public AppFixture
{
protected:
    // A line edit is cleared first, or the new text would be added to what it holds; other widgets
    // get the keys as they are.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    // Writes through the model without opening an editor. The column is given without its prefix,
    // so "NLOTTO" means DBG_FATNLOTTO. Returns whether the model accepted the value.
    bool cella(TFM_GESFAT *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_FAT->model();
        const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    QString testoCella(TFM_GESFAT *f, int riga, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_FAT->model();
        const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        return m->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // Return on the last row's DBG_FATNLOTTO column asks for a new line; an empty grid gets the
    // key alone. With two rows it returns 2 if one was added, but 1 if not.
    int nuovaRiga(TFM_GESFAT *f)
    {
        f->DBG_FAT->setFocus();
        const int n = f->DBG_FAT->rowCount();
        if (n > 0)
            f->DBG_FAT->goToRow(n - 1, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATNLOTTO")));
        press(f->DBG_FAT, Qt::Key_Return);
        pump();
        return f->DBG_FAT->rowCount() - 1;
    }
    // A click (button released) and a double click on a widget.
    void clic(QWidget *w)
    {
        // Only the release is sent, without a press before it. The button counts as already up, so
        // the set of held buttons is empty.
        const QPointF p(2, 2);
        QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        pump();
    }
    void doppioClic(QWidget *w)
    {
        const QPointF p(2, 2);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        pump();
    }
    // Gives an empty string when nothing was asked yet.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // May return null if the menu did not open the form, so callers should check.
    TFM_GESFAT *apri(TFM_MENU &m)
    {
        m.Clic_voce(QStringLiteral("gesfat"));
        TFM_GESFAT *f = FM_GESFAT;
        if (f)
            showActive(f);
        return f;
    }
    // Turns off the question on leaving, which would otherwise use up a scripted reply. Do not use
    // f afterwards.
    void chiudi(TFM_GESFAT *f)
    {
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
};

} // namespace vorn::test
