/*
 * Collects up to seven percentage changes, has them checked and runs them as one job on the
 * articles chosen in the shared selection panel. Lavoro turns the widgets into Riga_sconto_listino
 * rows, gathers the record numbers, asks for confirmation, takes the table locks and calls
 * Varia_sconti_listini. The combos are read by position, so the order of their items is part of
 * the logic. After the confirmation question every way out passes through Azzera_variabili, which
 * also unlocks LISTINI.
 */
#include "batch/u_seartvsl.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/variazione_sconti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace vorn {

TFM_SEARTVSL *FM_SEARTVSL = nullptr;

namespace {

// With the blank entry first, the index of a combo equals the list number: index 0 is no list,
// index 12 is list 12. Lavoro relies on this when it reads currentIndex directly.
QStringList listini(bool vuoto)
{
    QStringList v;
    if (vuoto)
        v << QString();
    for (int k = 1; k <= 30; ++k)
        v << QString::number(k);
    return v;
}

} // namespace

TFM_SEARTVSL::TFM_SEARTVSL(QWidget *owner)
    : Lavoro_articoli(owner,
                      {.nome = QStringLiteral("FM_SEARTVSL"),
                       .titolo = QStringLiteral(" Articoli - Variazione % Sconto / Provvigione Listini")},
                      {.mezzi = false, .ordini = 5}),
      m_listini(std::make_unique<Tabella>(QStringLiteral("LISTINI")))
{
    // The rows go on the same page as the shared selection panel, reached through the parent of
    // one of its combos.
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    // Lavoro takes index 1 as the commission and the rest as the discount, so the two items must
    // keep this order.
    CB_TIPO =
        Lista_riga(pagina, QStringLiteral("CB_TIPO"), {QStringLiteral("% di sconto"), QStringLiteral("% provvigione")});
    Riga(QStringLiteral("Variazione"), {CB_TIPO});
    auto *righe = new QWidget(pagina);
    righe->setObjectName(QStringLiteral("PN_RIGHE"));
    auto *g = new QGridLayout(righe);
    g->setContentsMargins(0, 0, 0, 0);
    const QStringList teste{QStringLiteral("aggiorna su\nlistino"),   QStringLiteral("nuova % da\nimpostare"),
                            QStringLiteral("preleva da\nlistino"),    QStringLiteral("valore di\nvariazione"),
                            QStringLiteral("% di\nvariaz."),          QStringLiteral("arrotondamento\ndecimali"),
                            QStringLiteral("tipo di\narrotondamento")};
    for (int c = 0; c < teste.size(); ++c)
        g->addWidget(new QLabel(teste[c], righe), 0, c);
    // The arrays count from 0 and the object names from 1: AE_NUOVO[0] is named "AE_NUOVO1".
    for (int k = 0; k < kRighe; ++k) {
        const QString n = QString::number(k + 1);
        CB_AGGIORNA[k] = Lista_riga(righe, QStringLiteral("CB_AGGIORNA") + n, listini(true));
        AE_NUOVO[k] = Numero_riga(righe, QStringLiteral("AE_NUOVO") + n, 2, 5);
        CB_LISTINO[k] = Lista_riga(righe, QStringLiteral("CB_LISTINO") + n, listini(true));
        AE_LISTINO[k] = Numero_riga(righe, QStringLiteral("AE_LISTINO") + n, 2, 6);
        AE_RICARICO[k] = Numero_riga(righe, QStringLiteral("AE_RICARICO") + n, 2, 6);
        // The index is itself the number of decimals, 0 to 2.
        CB_DECIMALI[k] = Lista_riga(righe, QStringLiteral("CB_DECIMALI") + n,
                                    {QStringLiteral("Zero"), QStringLiteral("1"), QStringLiteral("2")});
        // The index is cast to Arrotondamento in Lavoro, so these items must follow the order of
        // that enum.
        CB_ARROTONDA[k] =
            Lista_riga(righe, QStringLiteral("CB_ARROTONDA") + n,
                       {QStringLiteral("Matematico"), QStringLiteral("Per eccesso"), QStringLiteral("Per difetto")});
        int c = 0;
        // Same order as the headings in teste; row 0 of the grid holds them, hence k + 1.
        for (QWidget *w : std::initializer_list<QWidget *>{CB_AGGIORNA[k], AE_NUOVO[k], CB_LISTINO[k], AE_LISTINO[k],
                                                           AE_RICARICO[k], CB_DECIMALI[k], CB_ARROTONDA[k]})
            g->addWidget(w, k + 1, c++);
        QObject::connect(CB_AGGIORNA[k], &QComboBox::currentIndexChanged, this, [this, k] { CB_AGGIORNAChange(k); });
    }
    // The empty column after the last heading takes the spare width, so the fields stay packed to
    // the left.
    g->setColumnStretch(int(teste.size()), 1);
    Riga(QString(), {righe});
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Variazione"));
    // Locked whole by the job, ARTICOLI before LISTINI.
    Imposta_tabelle(Apertura::Condivisa, {}, {&Tabella_pannello(), m_listini.get()});
}

TFM_SEARTVSL::~TFM_SEARTVSL()
{
    if (FM_SEARTVSL == this)
        FM_SEARTVSL = nullptr;
}

std::vector<Tabella *> TFM_SEARTVSL::Tabelle()
{
    return {m_listini.get()};
}

void TFM_SEARTVSL::Azzera_variabili()
{
    if (m_listini->IsOpen())
        m_listini->Unlock(0);
    Lavoro_articoli::Azzera_variabili();
    CB_TIPO->setCurrentIndex(0);
    // The signal is blocked and the handler called by hand: a combo already at index 0 would emit
    // nothing, and one that changes would run the handler twice.
    for (int k = 0; k < kRighe; ++k) {
        {
            const QSignalBlocker b(CB_AGGIORNA[k]);
            CB_AGGIORNA[k]->setCurrentIndex(0);
        }
        CB_AGGIORNAChange(k);
    }
}

// A row is usable only with a target list chosen. Any change of target, also from one list to
// another, empties the row's numbers and puts the combos back to their defaults.
void TFM_SEARTVSL::CB_AGGIORNAChange(int k)
{
    const bool attiva = CB_AGGIORNA[size_t(k)]->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUOVO[k], CB_LISTINO[k], AE_LISTINO[k], AE_RICARICO[k],
                                                       CB_DECIMALI[k], CB_ARROTONDA[k]})
        w->setEnabled(attiva);
    for (ui::AlignEdit *e : {AE_NUOVO[k], AE_LISTINO[k], AE_RICARICO[k]})
        e->clear();
    // Index -1 shows an empty combo on an unused row; a used one starts with no source list, two
    // decimals and mathematical rounding.
    CB_LISTINO[k]->setCurrentIndex(attiva ? 0 : -1);
    CB_DECIMALI[k]->setCurrentIndex(attiva ? 2 : -1);
    CB_ARROTONDA[k]->setCurrentIndex(attiva ? 0 : -1);
}

void TFM_SEARTVSL::Lavoro(int)
{
    // Unused rows keep their place in the vector, so the row number given back by the check is
    // also the index of the widgets.
    std::vector<Riga_sconto_listino> righe(kRighe);
    QStringList testi;
    for (int k = 0; k < kRighe; ++k) {
        Riga_sconto_listino &r = righe[size_t(k)];
        r.bersaglio = std::max(CB_AGGIORNA[k]->currentIndex(), 0);
        // Added before the skip below, so that testi stays aligned with righe.
        testi << CB_AGGIORNA[k]->currentText();
        if (r.bersaglio == 0)
            continue;
        r.nuovo = AE_NUOVO[k]->value();
        r.origine = std::max(CB_LISTINO[k]->currentIndex(), 0);
        r.valore = AE_LISTINO[k]->value();
        r.variazione = AE_RICARICO[k]->value();
        r.decimali = std::max(CB_DECIMALI[k]->currentIndex(), 0);
        r.arrotonda = Arrotondamento(std::max(CB_ARROTONDA[k]->currentIndex(), 0));
    }
    const Controllo_sconti c = Controlla_righe_sconti(righe, testi);
    if (!c.messaggio.isEmpty()) {
        Ferma_senza_azzeramento();
        Mostra_messaggio(c.messaggio);
        const size_t k = size_t(c.riga);
        // The check's field number indexes this array: 0 is the target, 1 the new percentage, 2
        // the source list, 3 the variation value.
        QWidget *campi[] = {CB_AGGIORNA[k], AE_NUOVO[k], CB_LISTINO[k], AE_LISTINO[k]};
        campi[c.campo]->setFocus();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione dati in corso. Attendere ..."));
    std::vector<uint32_t> record;
    // Read before the question because the question states how many articles will be changed.
    if (!Record_lavoro(record, Errore_sql::Apertura))
        return;
    const auto tipo = CB_TIPO->currentIndex() == 1 ? Percentuale_listino::Provvigione : Percentuale_listino::Sconto;
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\n") +
                      (tipo == Percentuale_listino::Sconto ? QStringLiteral("**  % DI SCONTO  **")
                                                           : QStringLiteral("**  % PROVVIGIONE  **")) +
                      QStringLiteral("\n\nVerranno effettuate variazioni per ") + QString::number(record.size()) +
                      QStringLiteral(" articoli.\n\nConfermi ?\n\n\nN.B.\nE' consigliabile effettuare una copia di "
                                     "salvataggio prima\ndi procedere con la variazione."),
                  QStringLiteral(" Articoli "))) {
        Azzera_variabili();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Verifica LOCK Tabelle in corso. Attendere ..."));
    // Locked after the confirmation, so the tables are not held while the question waits for an
    // answer.
    if (!Ok_Lock(true)) {
        Azzera_variabili();
        return;
    }
    Esito_sconti e;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Variazione "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Variazione dati in corso. Attendere ..."));
        try {
            e = Varia_sconti_listini(Tabella_pannello(), *m_listini, record, righe, tipo, op);
        } catch (const TableError &x) {
            // The error is shown here and testo_errore stays empty, so the test further down does
            // not show a second message.
            Mostra_errore_tabella(x);
            e.errore = true;
        }
    }
    // Reached on success, on abandonment and after a TableError alike, so the locks are given back
    // in each case.
    Ok_Lock(false);
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else {
        Mostra_messaggio(e.abbandonato ? QStringLiteral("ATTENZIONE ! Variazione parzialmente effettuata.")
                                       : QStringLiteral("ATTENZIONE ! Variazione terminata."));
    }
    Azzera_variabili();
}

} // namespace vorn
