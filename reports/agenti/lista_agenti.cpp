/*
 * Puts the agents' range, the active-or-all choice and the processing date on the list frame's
 * panel, and names DITTA and AGENTI as the tables to open at show. Leaving a field is passed on to
 * the range, and derived forms ask Solo_attivi for the choice.
 */
#include "reports/agenti/lista_agenti.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

Lista_agenti::Lista_agenti(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista)
    : Lista_stampa(owner, impostazioni, std::move(lista)),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI")))
{
    Agenti = new Selezione_agenti(
        dxTS_DATI, *m_agenti, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); }, false,
        Image4, true, true);
    Primo_campo_da(Agenti->ED_CODICEINI);
    CB_ATTIVI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ATTIVI"));
    CB_ATTIVI->addItems({QStringLiteral("Attivi"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Selezione agenti"), {CB_ATTIVI});
    Data_elaborazione_dopo(CB_ATTIVI);
    Archivi_mostra({&Ditta(), m_agenti.get()}, *m_catalogo);
}

Lista_agenti::~Lista_agenti()
{
    // The range was given a reference to *m_agenti, so it goes here, before the members are
    // destroyed.
    delete Agenti;
}

void Lista_agenti::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Ditta().Refresh();
    Ditta().GoTop();
    // The range is emptied after the base's own reset, and the focus set last.
    Agenti->Azzera();
    CB_ATTIVI->setCurrentIndex(0);
    Agenti->ED_CODICEINI->setFocus();
}

void Lista_agenti::Uscita_campo(QWidget *w, bool cambiato)
{
    Agenti->Uscita(w, cambiato);
}

bool Lista_agenti::Solo_attivi() const
{
    // Index 0 is "Attivi", also the choice after a reset.
    return CB_ATTIVI->currentIndex() == 0;
}

} // namespace vorn
