#include "finance/u_efripr.h"

#include "lib/controlli/conversioni.h"
#include "lib/effetti/effetti.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QProgressBar>

namespace vorn {

TFM_EFRIPR *FM_EFRIPR = nullptr;

struct TFM_EFRIPR::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")}, effetti{QStringLiteral("EFFETTI")};
};

TFM_EFRIPR::TFM_EFRIPR(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_EFRIPR"),
                             .titolo = QStringLiteral(" Ripristino effetti"),
                             .esegui = QStringLiteral(" F10 - Conferma"),
                             .pannelli = false,
                             .data_elaborazione = false}),
      d(std::make_unique<Impl>())
{
    Righe_date(QStringLiteral("Data documento"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Righe_numeri(QStringLiteral("N° documento"), 6, AE_NUMEROINI, "AE_NUMEROINI", AE_NUMEROFIN, "AE_NUMEROFIN");
    Righe_date(QStringLiteral("Data scadenza"), ME_DATASCAINI, "ME_DATASCAINI", ME_DATASCAFIN, "ME_DATASCAFIN");
    ProgressBar = Riga_progresso();
    onClose([this] {
        for (Tabella *t : {&d->effetti, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
    Primo_campo_da(ME_DATAINI);
    Archivi_mostra({&d->effetti}, d->catalogo);
}

TFM_EFRIPR::~TFM_EFRIPR()
{
    finishClose();
}

void TFM_EFRIPR::Azzera_variabili()
{
    Form_selezione::Azzera_variabili();
    ProgressBar->setValue(0);
    ME_DATAINI->setFocus();
}

void TFM_EFRIPR::Esegui()
{
    m_ripristinati = -1;
    Testo_stato(QStringLiteral(" Selezione effetti in corso. Attendere ..."));
    Criteri_effetti c;
    c.da_data = ME_DATAINI->date();
    c.a_data = ME_DATAFIN->date();
    c.da_numero = Stringa_in_intero(AE_NUMEROINI->text());
    c.a_numero = Stringa_in_intero(AE_NUMEROFIN->text());
    c.da_scadenza = ME_DATASCAINI->date();
    c.a_scadenza = ME_DATASCAFIN->date();
    try {
        const std::vector<uint32_t> record = Effetti_presentati(d->effetti, c);
        Testo_stato(QString());
        if (record.empty()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Effetti da ripristinare inesistenti con le selezioni impostate."));
        } else if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nN° ") + QString::number(record.size()) +
                                       QStringLiteral(" Effetti selezionati per il ripristino.\n\nConfermi ?"),
                                   QStringLiteral(" Effetti "), 292) == Si) {
            bool interrotto = false;
            m_ripristinati = Ripristina_effetti(d->effetti, record, Barra(), interrotto);
            if (m_ripristinati > 0 && !interrotto)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino terminato."));
            else if (m_ripristinati > 0)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino parzialmente effettuato."));
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Azzera_variabili();
}

} // namespace vorn
