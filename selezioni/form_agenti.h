#pragma once
// The frame of the agents' lists: the selection frame with the range of
// agents' names first (the designer's button beside it) and "Selezione
// agenti" ("Attivi", "Tutti"), over the form's own AGENTI; the work grids
// of the result keep their own keys.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>
#include <vector>

class QComboBox;

namespace vorn {

class Selezione_agenti;

class Form_agenti : public Form_selezione
{
public:
    // copia_in_fine: a start agent typed or chosen becomes the end one too.
    Form_agenti(QWidget *owner, const Impostazioni &impostazioni, bool copia_in_fine = false);
    ~Form_agenti() override;

    Selezione_agenti *Agenti = nullptr;
    QComboBox *CB_ATTIVI = nullptr;
    ui::ToolButton *Image4 = nullptr;

    // The designer on the form's template.
    virtual void Image4DblClick() = 0;

    // A read-only column of a work field ("<grid><field>"), numbers on the
    // right.
    static ui::GridColumn Colonna_lavoro(const QString &griglia, const char *campo, const QString &titolo, int banda,
                                         char tipo, int larghezza, bool visibile = true);

protected:
    Tabella &Tabella_agenti();
    QComboBox *Scelta(const char *nome, const QStringList &voci);
    // A read-only grid over a work table in its current order; its keys are
    // left to it.
    ui::WorkGrid *Griglia_lavoro(QWidget *pagina, const QString &nome);
    bool Solo_attivi() const;
    // The keys a work grid keeps from the form: F10 and Insert do nothing,
    // F4 clears the form (with pulizia), Esc only closes an open editor.
    // True when the key is consumed.
    bool Tasto_griglia(ui::WorkGrid *g, QKeyEvent *e, bool pulizia);
    void Azzera_agenti();

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    std::unique_ptr<Tabella> m_agenti;
    std::vector<ui::WorkGrid *> m_griglie;
};

} // namespace vorn
