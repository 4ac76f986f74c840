#pragma once
// The ways the main menu opens a function form: the common opening (single
// instance, opening check, counted, modeless), the modal uncounted dialogs,
// and the modal counted forms refused while another form is open.

#include "app/u_menu.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QString>

namespace vorn {

// Common opening; guard: the handler does nothing while its item is hidden.
// Items are hidden only by the user's rights, so every handler given its
// item keeps it closed to another form's request or a side-bar action too,
// not only the items whose forms take requests.
// aperta: whether the opening passed (an open form, or the check), also when
// the new form closed itself at once; a handler keeps its requests until then.
template <class T>
T *Apertura_comune(T *&slot, const QString &voce = {}, bool verifica_revisione = true, bool *aperta = nullptr)
{
    if (aperta)
        *aperta = false;
    if (!voce.isEmpty() && FM_MENU && !FM_MENU->Voce_visibile(voce))
        return nullptr;
    if (aperta)
        *aperta = slot != nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    T *f = ui::openForm(slot, FM_MENU, [verifica_revisione, aperta] {
        const bool passa = !Verifica_apertura_form(verifica_revisione);
        if (aperta)
            *aperta = passa;
        return passa;
    });
    QApplication::restoreOverrideCursor();
    return f;
}

// Modal, without the opening check and without counting. The hourglass
// covers the creation only: over the dialog it would tell the user that the
// program is busy while it waits for him.
template <class T> void Apertura_modale(T *&slot)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    T *f = ui::openUncounted(slot, FM_MENU);
    QApplication::restoreOverrideCursor();
    f->execModal();
}

// Modal and counted, without the opening check: the form created, prepared
// by the caller, then shown until it closes.
template <class T, class P> void Apertura_modale_contata(T *&slot, P prepara)
{
    T *f = new T(FM_MENU);
    slot = f;
    f->bindSlot([&slot] { slot = nullptr; }, true);
    prepara(*f);
    f->execModal();
}

// Modal and counted, refused while any function form is open.
template <class T> void Apertura_modale_esclusiva(T *&slot, const QString &rifiuto, bool verifica = true)
{
    if (Form_aperte() > 0) {
        Mostra_messaggio(rifiuto);
        return;
    }
    if (verifica && Verifica_apertura_form(true))
        return;
    Apertura_modale_contata(slot, [](T &) {});
}

// The header panel of a form opened modally for another form's request.
inline void Colore_richiesta(QWidget *pannello)
{
    QPalette p = pannello->palette();
    p.setColor(QPalette::Window, QColor(238, 176, 174));
    pannello->setPalette(p);
    pannello->setAutoFillBackground(true);
}

// Backups: refused while a form is open, then the common opening without
// the revision check.
template <class T> T *Apertura_copia(T *&slot)
{
    if (Form_aperte() > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Chiudere prima tutte le applicazioni aperte"));
        return nullptr;
    }
    return Apertura_comune(slot, {}, false);
}

} // namespace vorn
