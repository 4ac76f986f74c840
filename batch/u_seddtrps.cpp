#include "batch/u_seddtrps.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/stato_ddt.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace vorn {

TFM_SEDDTRPS *FM_SEDDTRPS = nullptr;

TFM_SEDDTRPS::TFM_SEDDTRPS(QWidget *owner)
    : Ripristino_stato_base(owner, QStringLiteral("FM_SEDDTRPS"),
                            QStringLiteral(" DDT - Ripristino stato DDT fatturati"), false)
{
    QWidget *pagina = ME_DATAINI->parentWidget();
    AE_CODCAUSA = new ui::AlignEdit(pagina, QStringLiteral("AE_CODCAUSA"));
    AE_CODCAUSA->setMaxLength(3);
    AE_MMCC = new ui::AlignEdit(pagina, QStringLiteral("AE_MMCC"));
    AE_SSSS = new ui::AlignEdit(pagina, QStringLiteral("AE_SSSS"));
    for (ui::AlignEdit *e : {AE_CODCAUSA, AE_MMCC, AE_SSSS}) {
        e->setNegativo(false);
        if (e != AE_CODCAUSA)
            e->setMaxLength(4);
        ui::fitToData(e);
    }
    Campi()->addRow(QStringLiteral("Causale"), AE_CODCAUSA);
    auto *cliente = new QHBoxLayout();
    cliente->addWidget(AE_MMCC);
    cliente->addWidget(AE_SSSS);
    cliente->addStretch();
    Campi()->addRow(QStringLiteral("Cliente"), cliente);
    TB_CONF->setText(QStringLiteral(" F10 - Conferma il Ripristino"));
}

void TFM_SEDDTRPS::Azzera_variabili()
{
    Ripristino_stato_base::Azzera_variabili();
    if (!AE_CODCAUSA)
        return;
    AE_CODCAUSA->clear();
    AE_MMCC->clear();
    AE_SSSS->clear();
}

void TFM_SEDDTRPS::Lavoro(int)
{
    Selezione scelta;
    if (!Selezione_valida(scelta))
        return;
    const Selezione_ddt s{.numero_da = scelta.numero_da,
                          .numero_a = scelta.numero_a,
                          .data_da = scelta.data_da,
                          .data_a = scelta.data_a,
                          .causale = AE_CODCAUSA->text().trimmed().toInt(),
                          .sigla = scelta.sigla,
                          .mmcc = AE_MMCC->text().trimmed().toInt(),
                          .ssss = AE_SSSS->text().trimmed().toInt()};
    const Esito_ddt e = Ripristina_ddt_fatturati(s, Barra(), [this](int n) {
        return Conferma(QStringLiteral("ATTENZIONE !\n\nDDT FATTURATI : ") + QString::number(n) +
                            QStringLiteral("\n\nConfermi il ripristino dello stato dei DDT alla condizione "
                                           "\"Emesso\" ?"),
                        QStringLiteral(" Ripristino DDT ")) &&
               Password(QStringLiteral("ATTENZIONE !\n\nRipristino DDT "));
    });
    if (e.errore_sql) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + e.testo_errore);
        return;
    }
    if (e.righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        return;
    }
    if (e.fatturati > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT con fattura esistente non ripristinati : ") +
                         QString::number(e.fatturati));
    if (e.bloccato || e.errore || e.abbandonato || e.ripristinati == 0)
        return;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino terminato."));
}

} // namespace vorn
