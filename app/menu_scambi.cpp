// The handlers of the menu items of the data exchanges with agents and the
// web.
#include "app/apertura_form.h"
#include "app/u_menu.h"
#include "exchange/u_seagetra.h"
#include "exchange/u_seartagli.h"
#include "exchange/u_seartimport.h"
#include "exchange/u_searttrli.h"
#include "exchange/u_seddtcar.h"
#include "exchange/u_seddttdn.h"
#include "exchange/u_seddttdv.h"
#include "exchange/u_seordcage.h"
#include "exchange/u_seordwage.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

// An exchange area of the agents must be set, exist and be none of the work
// areas; refused with the message of the area named (nome: "di
// trasferimento dati per Ordini Agenti", "Ordini Agenti").
bool Area_scambio_valida(const QString &valore, const QString &nome)
{
    const Sessione &s = Sessione_corrente();
    const QString area = valore.trimmed();
    const QString testa = QStringLiteral("ATTENZIONE ! Area ") + nome;
    if (area.isEmpty()) {
        Mostra_messaggio(testa + QStringLiteral(" non inizializzata"));
        return false;
    }
    if (!QFileInfo(area).isDir()) {
        Mostra_messaggio(testa + QStringLiteral(" inesistente"));
        return false;
    }
    // The same folder written otherwise counts as the same.
    const QString propria = QDir(area).canonicalPath();
    for (const QString *altra : {&s.Area_1, &s.Area_2, &s.Area_dati, &s.Area_comune_1, &s.Area_comune_2, &s.Area_copie,
                                 &s.Area_ridotta, &s.Area_immagini})
        if (!altra->trimmed().isEmpty() &&
            (altra->trimmed().toUpper() == area.toUpper() || QDir(altra->trimmed()).canonicalPath() == propria)) {
            Mostra_messaggio(testa + QStringLiteral(" errata"));
            return false;
        }
    return true;
}

// The common opening with the area checked after the existing-instance step
// and before the opening check.
template <class T> void Apertura_con_area(T *&slot, const QString *area, const QString &nome)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::openForm(slot, FM_MENU,
                 [area, nome] { return Area_scambio_valida(*area, nome) && !Verifica_apertura_form(true); });
    QApplication::restoreOverrideCursor();
}

} // namespace

void Registra_form_scambi(TFM_MENU &m)
{
    const QString agenti = QStringLiteral("di trasferimento dati per Ordini Agenti");
    const QString ordini = QStringLiteral("Ordini Agenti");
    m.Registra_gestore(QStringLiteral("SEAGETRA"),
                       [agenti] { Apertura_con_area(FM_SEAGETRA, &Sessione_corrente().Area_agenti, agenti); });
    m.Registra_gestore(QStringLiteral("SEORDCAGE"),
                       [ordini] { Apertura_con_area(FM_SEORDCAGE, &Sessione_corrente().Area_ordini, ordini); });
    m.Registra_gestore(QStringLiteral("SEORDWAGE"),
                       [ordini] { Apertura_con_area(FM_SEORDWAGE, &Sessione_corrente().Area_ordini, ordini); });
    m.Registra_gestore(QStringLiteral("SEDDTCAR"), [] { Apertura_comune(FM_SEDDTCAR, QStringLiteral("SEDDTCAR")); });
    m.Registra_gestore(QStringLiteral("SEDDTTDV"), [] { Apertura_comune(FM_SEDDTTDV, QStringLiteral("SEDDTTDV")); });
    m.Registra_gestore(QStringLiteral("SEDDTTDN"), [] { Apertura_comune(FM_SEDDTTDN, QStringLiteral("SEDDTTDN")); });
    m.Registra_gestore(QStringLiteral("SEARTTRLI"), [] { Apertura_comune(FM_SEARTTRLI, QStringLiteral("SEARTTRLI")); });
    m.Registra_gestore(QStringLiteral("SEARTIMPORT"),
                       [] { Apertura_comune(FM_SEARTIMPORT, QStringLiteral("SEARTIMPORT")); });
    m.Registra_gestore(QStringLiteral("SEARTAGLI"), [] { Apertura_comune(FM_SEARTAGLI, QStringLiteral("SEARTAGLI")); });
}

} // namespace vorn
