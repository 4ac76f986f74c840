// The contract form's prints: the contract after a save (when printing is
// on), the attached forms and the reprint of the "Modelli vari" menu
// (PM_STAMPA on TB_STAMPA), the print switch " Tipo stampa", and the report
// designer on both layouts (the squares beside "Numero" and "Causale").

#include "contracts/u_gescon.h"

#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/stampa_contratto.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace vorn {

namespace {

} // namespace

// Builds the print menu with one item per entry of Moduli_contratto, plus the reprint. An item's
// voce is both its object name and the key STAMPEClick looks up, so the two methods must agree on
// it.
void TFM_GESCON::Costruisci_stampe()
{
    PM_STAMPA = new QMenu(this);
    PM_STAMPA->setObjectName(QStringLiteral("PM_STAMPA"));
    for (const Modulo_contratto &v : Moduli_contratto()) {
        QAction *a = PM_STAMPA->addAction(QString::fromUtf8(v.didascalia));
        a->setObjectName(QString::fromLatin1(v.voce));
        // The lambda keeps its own copy, as it runs long after the loop has ended.
        const QString voce = QString::fromLatin1(v.voce);
        QObject::connect(a, &QAction::triggered, this, [this, voce] { STAMPEClick(voce); });
    }
    PM_STAMPA->addSeparator();
    QAction *r = PM_STAMPA->addAction(QStringLiteral("Ristampa Contratto Fatturato"));
    r->setObjectName(QStringLiteral("RISTAMPA"));
    QObject::connect(r, &QAction::triggered, this, [this] { STAMPEClick(QStringLiteral("RISTAMPA")); });
    TB_STAMPA->setPopupMode(QToolButton::InstantPopup);
    TB_STAMPA->setMenu(PM_STAMPA);
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] { TB_ATTIVASTAMPAClick(); });
}

// Any answer other than Si switches the print off. TB_CONFClick reads the flag after each save.
void TFM_GESCON::TB_ATTIVASTAMPAClick()
{
    Stampa_attiva = Chiedi_conferma(QStringLiteral("Si vuole attivare la stampa del Contratto ?"),
                                    QStringLiteral(" Stampa "), 292) == Si;
}

// The contract's record comes from the caller, because after a save it is the one the save
// returned; customer, vehicle and chassis come from the form's state.
Posizioni_stampa_contratto TFM_GESCON::Posizioni_stampa(uint32_t record_contratto) const
{
    const Stato_contratto s = Stato_salvataggio();
    return {
        .contratto = record_contratto, .cliente = s.record_cliente, .mezzo = s.record_mezzo, .telaio = s.record_telaio};
}

void TFM_GESCON::Stampa_documento(uint32_t record_contratto, bool ristampa)
{
    Contratto_vendita &c = Contratto();
    Stampa_contratto(c, Modulo_causale_contratto(c, Stato_salvataggio().causale), Posizioni_stampa(record_contratto),
                     ristampa);
}

// Runs one item of the print menu. The reprint reloads the contract and leaves an empty form; the
// attached forms print from the contract's record and leave the form as it is.
void TFM_GESCON::STAMPEClick(const QString &voce)
{
    Contratto_vendita &c = Contratto();
    if (voce == u"RISTAMPA") {
        // Only an invoiced or cancelled contract, loaded again first.
        if (!c.Caricato() || !c.Chiuso())
            return;
        Carica_dati();
        // The reload can fail, so the contract is tested again before printing. The form is
        // cleared in both cases.
        if (c.Caricato())
            Stampa_documento(c.Record(), true);
        c.Nuovo();
        Azzera_variabili(true);
        return;
    }
    for (const Modulo_contratto &m : Moduli_contratto())
        if (voce == QLatin1String(m.voce)) {
            const QString file = Modello_allegato_contratto(QString::fromUtf8(m.nome));
            // Remembered for Image11DblClick, which opens the designer on this layout. An empty
            // name leaves the earlier one in place.
            if (!file.isEmpty())
                Ultimo_modulo = file;
            Stampa_modulo_contratto(c, m, Posizioni_stampa(c.Record()));
        }
}

// Opens the designer on the layout of the contract's causal, the same one Stampa_documento prints.
void TFM_GESCON::Image3DblClick()
{
    Contratto_vendita &c = Contratto();
    Disegna_stampa_contratto(c, Modulo_causale_contratto(c, Stato_salvataggio().causale), Posizioni_stampa(c.Record()));
}

void TFM_GESCON::Image11DblClick()
{
    Disegna_modulo_contratto(Contratto(), Ultimo_modulo, Posizioni_stampa(Contratto().Record()));
}

} // namespace vorn
