#include "workshop/strumenti_officina.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vorn {

int Cambia_listino_officina(ui::StatusBar *sb, Documento_cliente &o, int listino, const Variazione_listino &v)
{
    Tabella &b = o.Buffer();
    if (v.fissa || b.RecCount() == 0 || listino == o.Testata().listino) {
        o.Testata().listino = listino;
        return 0;
    }
    const QString testo = sb->panelText(0);
    const uint32_t corrente = b.RecNo();
    sb->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
    int n = 0;
    {
        ui::BusyCursor attesa;
        o.Tabella_di(QStringLiteral("ARTICOLI")).Refresh();
        const uint32_t righe = b.RecCount();
        n = o.Cambia_listino(listino, v.domanda, [&](uint32_t i) {
            sb->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                    QString::number(righe));
        });
    }
    if (corrente >= 1 && corrente <= b.RecCount())
        b.Go(corrente);
    sb->setPanelText(0, testo);
    sb->setPanelText(1, v.dopo);
    return n;
}

QPushButton *Crea_pulsante_terminale(QWidget *pagina, QBoxLayout *layout, QBoxLayout **riga_terminale)
{
    auto *b = new QPushButton(QStringLiteral("T") + QString::number(Sessione_corrente().Terminale_import), pagina);
    b->setObjectName(QStringLiteral("PN_TERMINALE"));
    b->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, b, [b] { b->setText(Scegli_terminale_import(true)); });
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(b);
    layout->addLayout(riga);
    if (riga_terminale)
        *riga_terminale = riga;
    return b;
}

bool Uscita_officina(bool attiva)
{
    if (!attiva || Sessione_corrente().Chiusura_programma)
        return true;
    return Chiedi_conferma(QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"), QStringLiteral(" Uscita "), 292) ==
           Si;
}

} // namespace vorn
