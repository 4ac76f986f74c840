/*
 * Builds the selection page shared by the forms that list agents: the range of names, the choice
 * between live agents and the whole archive, then the processing date if the base class made one.
 * Grids made by Griglia_lavoro are remembered, and inputKeyDown consults that list before the base
 * class may act on a key. Leaving a field and clearing the range are passed on to Agenti.
 */
#include "selezioni/form_agenti.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QKeyEvent>

namespace vorn {

Form_agenti::Form_agenti(QWidget *owner, const Impostazioni &impostazioni, bool copia_in_fine)
    : Form_selezione(owner, impostazioni), m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI")))
{
    // Made before Agenti, whose constructor receives the button.
    Image4 = Pulsante_modello(dxTS_DATI, "Image4", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(Image4, &QToolButton::clicked, this, [this] { Image4DblClick(); });
    Agenti = new Selezione_agenti(
        dxTS_DATI, *m_agenti, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
        copia_in_fine, Image4, false, true);
    CB_ATTIVI = Scelta("CB_ATTIVI", {QStringLiteral("Attivi"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Selezione agenti"), {CB_ATTIVI});
    Primo_campo_da(Agenti->ED_CODICEINI);
    // The base constructor placed the date row first; here it moves below the rows just added.
    Data_elaborazione_dopo(CB_ATTIVI);
}

Form_agenti::~Form_agenti()
{
    // This runs before the members are destroyed, so the table handed to Agenti still exists while
    // it is deleted.
    delete Agenti;
}

Tabella &Form_agenti::Tabella_agenti()
{
    return *m_agenti;
}

QComboBox *Form_agenti::Scelta(const char *nome, const QStringList &voci)
{
    auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

ui::WorkGrid *Form_agenti::Griglia_lavoro(QWidget *pagina, const QString &nome)
{
    auto *g = new ui::WorkGrid(pagina, nome);
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    g->tableOrder = true;
    g->canEdit = [](uint32_t, const QString &) { return false; };
    m_griglie.push_back(g);
    return g;
}

ui::GridColumn Form_agenti::Colonna_lavoro(const QString &griglia, const char *campo, const QString &titolo, int banda,
                                           char tipo, int larghezza, bool visibile)
{
    ui::GridColumn c = Colonna_lista(griglia, campo, titolo, banda, tipo, larghezza);
    c.visible = visibile;
    return c;
}

bool Form_agenti::Tasto_griglia(ui::WorkGrid *g, QKeyEvent *e, bool pulizia)
{
    switch (e->key()) {
    case Qt::Key_F4:
        if (pulizia)
            Azzera_variabili();
        return true;
    case Qt::Key_F10:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_Escape:
        // With an editor open the key is left unconsumed for the grid; otherwise it is swallowed
        // and goes no further.
        return !g->editorOpen();
    default:
        return false;
    }
}

bool Form_agenti::Solo_attivi() const
{
    return CB_ATTIVI->currentIndex() == 0;
}

void Form_agenti::Azzera_agenti()
{
    Agenti->Azzera();
    CB_ATTIVI->setCurrentIndex(0);
}

bool Form_agenti::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The focus may be in a child of the grid, such as an open cell editor, hence the ancestor
    // test.
    for (ui::WorkGrid *g : m_griglie)
        if (w == g || g->isAncestorOf(w))
            return false;
    return Form_selezione::inputKeyDown(w, e);
}

void Form_agenti::Uscita_campo(QWidget *w, bool cambiato)
{
    Agenti->Uscita(w, cambiato);
}

} // namespace vorn
