/*
 * Resets or updates the customers' article deposits, one class serving both forms according to
 * m_aggiornamento. Showing the form opens the tables its variant needs, then the frame's reset
 * prepares the fields. Lavoro first checks that deposit handling is active, then goes to Azzera or
 * Aggiorna, which ask for confirmation, pass the panel's selection to the library function and
 * turn its result into a message. Paths that call Ferma_senza_azzeramento keep the typed
 * selection; after the others the frame clears it.
 */
#include "batch/lavoro_depositi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_depositi.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "selezioni/pannello_clienti.h"
#include "selezioni/selezione_partner.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_SECLIAZZDEP *FM_SECLIAZZDEP = nullptr;
TFM_SECLIAGGDEP *FM_SECLIAGGDEP = nullptr;

namespace {

// Shown both by the check at the start of Lavoro and when the library function itself reports the
// handling as not active.
const QString kNon_attiva = QStringLiteral(
    "ATTENZIONE !\n\nLa Gestione dei Depositi Articoli Clienti non è attivata.\n\nImpossibile proseguire.");

// No paired buttons are given, so both forms get F4 and the F10 confirm button from the frame.
// Only the update has the two status panels.
Lavoro_base::Impostazioni impostazioni(bool aggiornamento)
{
    return {.nome = aggiornamento ? QStringLiteral("FM_SECLIAGGDEP") : QStringLiteral("FM_SECLIAZZDEP"),
            .titolo = aggiornamento ? QStringLiteral(" Clienti - Aggiornamento Deposito Articoli")
                                    : QStringLiteral(" Clienti - Azzeramento Deposito Articoli"),
            .pannelli = aggiornamento};
}

} // namespace

// The Tabella objects are created here but opened in formShow. The form layout must exist before
// the panel is built, because the panel adds its rows through Riga, which writes to m_campi.
Lavoro_depositi::Lavoro_depositi(QWidget *owner, bool aggiornamento)
    : Lavoro_base(owner, impostazioni(aggiornamento)), m_aggiornamento(aggiornamento),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_tab_mag(std::make_unique<Tabella>(QStringLiteral("TAB_MAG"))),
      m_clidepar(std::make_unique<Tabella>(QStringLiteral("CLIDEPAR")))
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    m_campi = new QFormLayout(pagina);
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
    m_pannello = Pannello_clienti(
        pagina, this, [this](const QString &titolo, std::initializer_list<QWidget *> c) { Riga(titolo, c); });
    // The chosen position is cast to Parte_depositi, so both lists must keep the order of that
    // enum; inserting or moving an entry would make the job work on another part.
    CB_TIPOLISTA = new ui::ComboBox(pagina, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems(aggiornamento ? QStringList{QStringLiteral("Progressivi"),
                                                       QStringLiteral("Giacenza iniziale"), QStringLiteral("Totale")}
                                         : QStringList{QStringLiteral("Entrate e Uscite"),
                                                       QStringLiteral("Giacenza iniziale"), QStringLiteral("Totale")});
    CB_TIPOLISTA->setMinimumWidth(180);
    Riga(aggiornamento ? QStringLiteral("Tipo aggiornamento") : QStringLiteral("Tipo azzeramento"), {CB_TIPOLISTA});
    // The reset form has no area field, hence the null test on DE_AREAPRE in Azzera_variabili.
    if (aggiornamento) {
        m_pannello->Agenti_attivi();
        Campo_area_prelevamento(pagina, DE_AREAPRE, BTR_AREAPRE, [this] { Scegli_area(); });
        Riga(QStringLiteral("Area prelevamento"), {DE_AREAPRE, BTR_AREAPRE});
    }
    resize(760, 470);
}

Lavoro_depositi::~Lavoro_depositi() = default;

// Puts the controls side by side on one labelled row; the stretch at the end keeps them to the
// left.
void Lavoro_depositi::Riga(const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *c : controlli)
        h->addWidget(c);
    h->addStretch();
    m_campi->addRow(titolo, h);
}

// The shared tables come first, then those of the variant: CLIDEPAR exclusively for the reset, the
// movement tables shared for the update. The frame's formShow goes last because its reset clears
// the panel, which needs CLIENTI open. A failure at any point ends the show with false.
bool Lavoro_depositi::formShow()
{
    if (!Apri_archivi(false, {m_articoli.get(), m_clienti.get(), m_tab_mag.get()}, {}, *m_catalogo, true))
        return false;
    if (!m_aggiornamento && !Apri_archivi(true, {m_clidepar.get()}, {}, *m_catalogo, true))
        return false;
    if (m_aggiornamento) {
        // Emptied first, or a second show would add the same five tables again.
        m_sorgenti.clear();
        std::vector<Tabella *> sorgenti;
        for (const char *n : {"BOLMOV", "CAUSAMAG", "CLIDEPAR", "FATMOV", "MOVDET"}) {
            m_sorgenti.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
            // This address stays good while m_sorgenti grows, since the vector moves the owning
            // pointers and not the tables.
            sorgenti.push_back(m_sorgenti.back().get());
        }
        if (!Apri_archivi(false, sorgenti, {}, *m_catalogo, true))
            return false;
    }
    return Lavoro_base::formShow();
}

// The frame decides first: a refused close leaves everything open for the form to go on. CLIDEPAR,
// held exclusively by the reset form, is closed explicitly, while the source tables are destroyed
// and made anew at the next show.
void Lavoro_depositi::closeEvent(QCloseEvent *e)
{
    Lavoro_base::closeEvent(e);
    if (!e->isAccepted())
        return;
    if (m_clidepar->IsOpen())
        m_clidepar->Close();
    m_sorgenti.clear();
}

// While m_azzeramento is up, exitEdit skips the panel's checks, so moving the focus during the
// reset does not validate fields being cleared. The earlier value is put back rather than false,
// so a nested reset does not lower the flag for the outer one.
void Lavoro_depositi::Azzera_variabili()
{
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    CB_TIPOLISTA->setCurrentIndex(0);
    if (DE_AREAPRE)
        DE_AREAPRE->clear();
    // The panel is reset only once CLIENTI is open.
    if (m_clienti->IsOpen())
        m_pannello->Azzera();
    m_pannello->CB_TIPOORD->setFocus();
    m_azzeramento = prima;
}

void Lavoro_depositi::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

// Uscita_cambiata runs before the early return because it also restores the field's colour, which
// is due during a reset as well.
void Lavoro_depositi::exitEdit(QWidget *w)
{
    const bool cambiato = Uscita_cambiata(w);
    if (!qobject_cast<QLineEdit *>(w) || m_azzeramento)
        return;
    m_pannello->Uscita(w, cambiato);
}

// Cancelling the picker gives an empty text and leaves the folder chosen before.
void Lavoro_depositi::Scegli_area()
{
    const QString scelta = ui::fileDialogs().folder(QStringLiteral("Area prelevamento"), Sessione_corrente().Area_1);
    if (!scelta.isEmpty())
        DE_AREAPRE->setText(scelta);
}

// The tag is not used, as the confirm button and F10 both pass 0. TAB_MAG is refreshed so that a
// setting changed since the form was shown is seen.
void Lavoro_depositi::Lavoro(int)
{
    m_tab_mag->Refresh();
    if (!Leggi_gestione_depositi(*m_tab_mag).attiva) {
        Mostra_messaggio(kNon_attiva);
        Ferma_senza_azzeramento();
        m_pannello->CB_TIPOORD->setFocus();
        return;
    }
    if (m_aggiornamento)
        Aggiorna();
    else
        Azzera();
}

// None of the exits here keeps the input, so even a No to the question ends in a cleared form.
// CLIDEPAR is passed already open, exclusively since the show.
void Lavoro_depositi::Azzera()
{
    if (!Conferma(QStringLiteral("Azzeramento Deposito Articoli. Confermi ?"), QStringLiteral(" Clienti ")))
        return;
    const auto parte = Parte_depositi(CB_TIPOLISTA->currentIndex());
    const Esito_depositi e = Azzera_depositi_clienti(Selezione_deposito(*m_pannello), parte, Barra(), m_clidepar.get());
    if (e.non_attiva) {
        Mostra_messaggio(kNon_attiva);
        return;
    }
    // Ends without a message of its own, unlike the other failures.
    if (e.bloccato)
        return;
    if (e.errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAzzeramento non effettuato.\n\n") + e.testo_errore);
        return;
    }
    // With 0 rows the text says that no customers match; with 8 rows written and Esc confirmed,
    // that the reset was partial; given up before writing, the text is empty and nothing is shown.
    const QString fine = Messaggio_fine(
        {QStringLiteral("Azzeramento terminato."), QStringLiteral("ATTENZIONE ! Azzeramento parzialmente effettuato."),
         QStringLiteral("ATTENZIONE ! Clienti inesistenti con le selezioni impostate.")},
        e.righe, e.scritto, e.abbandonato);
    if (!fine.isEmpty())
        Mostra_messaggio(fine);
}

// The order is folder check, reminder, question, update, so an unusable folder stops the job
// before the user is asked anything.
void Lavoro_depositi::Aggiorna()
{
    const auto parte = Parte_depositi(CB_TIPOLISTA->currentIndex());
    // The previous year's CLIDEPAR files are opened under this separate name. The object lives to
    // the end of the function, so the pointer passed to the update stays valid.
    Tabella precedente(QStringLiteral("CLIDEPST"));
    // Movimenti alone needs no previous year: the folder is not looked at and the update gets a
    // null pointer.
    if (parte != Parte_depositi::Movimenti) {
        QString cartella;
        const QString rifiuto = Rifiuto_area_depositi(DE_AREAPRE->text(), cartella);
        // An empty rifiuto means the folder was accepted; only then is the file opened, in
        // cartella.
        const bool aperta = rifiuto.isEmpty() && Apri_file_tabella(precedente, false, QStringLiteral("CLIDEPAR.DBF"),
                                                                   QStringLiteral("CLIDEPAR.NTX"), cartella, true);
        if (!rifiuto.isEmpty() || !aperta) {
            Mostra_messaggio(!rifiuto.isEmpty()
                                 ? rifiuto
                                 : QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file Clienti Deposito "
                                                  "Articoli.\nnell'area selezionata.\n\nImpossibile Proseguire."));
            Ferma_senza_azzeramento();
            DE_AREAPRE->setFocus();
            return;
        }
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrima di effettuare l'aggiornamento dei depositi articoli,\n"
                                    "ricordarsi di effettuare l'azzeramento altrimenti i dati \npotrebbero essere "
                                    "duplicati"));
    if (!Conferma(QStringLiteral("Aggiornamento Deposito Articoli. Confermi ?"), QStringLiteral(" Clienti ")))
        return;
    // Asked by the update for a negative final quantity. Buttons 1 to 4 become answers 0 to 3, so
    // the third, all negatives, gives 2. Any other value gives 1, the same as not updating this
    // one, so leaving the window without a choice does not write a negative quantity.
    const Risposta_negativo negativo = [this](const QString &cliente, const QString &articolo) {
        const int b = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nCliente : ") + cliente + QStringLiteral("\nArticolo : ") + articolo +
                QStringLiteral("\n\nLa quantità finale nell'esercizio precedente è negativa.\n\nCosa fare ?"),
            QStringLiteral(" Verifica "),
            {QStringLiteral("Aggiorna"), QStringLiteral("Non aggiornare"), QStringLiteral("Aggiorna tutti i negativi"),
             QStringLiteral("Non aggiornare tutti i negativi")});
        return b >= 1 && b <= 4 ? b - 1 : 1;
    };
    const Esito_depositi e =
        Aggiorna_depositi_clienti(Selezione_deposito(*m_pannello), parte,
                                  parte != Parte_depositi::Movimenti ? &precedente : nullptr, negativo, Barra());
    if (e.non_attiva) {
        Mostra_messaggio(kNon_attiva);
        return;
    }
    if (e.bloccato) {
        // Nothing was done: the selection stays as typed.
        Ferma_senza_azzeramento();
        // The field is found by its object name, so renaming ED_CODISO in the panel means changing
        // it here too.
        findChild<QWidget *>(QStringLiteral("ED_CODISO"))->setFocus();
        return;
    }
    // Unlike the blocked case, an error lets the frame clear the selection afterwards.
    if (e.errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAggiornamento non effettuato.\n\n") + e.testo_errore);
        return;
    }
    const QString fine =
        Messaggio_fine({QStringLiteral("Aggiornamento terminato."),
                        QStringLiteral("ATTENZIONE ! Aggiornamento parzialmente effettuato."),
                        QStringLiteral("ATTENZIONE ! Clienti inesistenti con le selezioni impostate.")},
                       e.righe, e.scritto, e.abbandonato);
    if (!fine.isEmpty())
        Mostra_messaggio(fine);
}

} // namespace vorn
