/*
 * Runs the form that opens a year's article stock from the tables of a previous area, with two
 * jobs sharing one entry point. Lavoro receives a tag: 1, sent by the extra button, carries over
 * only the sold quantity, and other values start the full generation. Both validate, open the
 * previous tables, ask for confirmation and reindex before handing over to the library routine
 * that writes. The current tables live in m_t as long as the form does, while the previous year's
 * are locals of a single run. The generator calls back into the form, through a set of lambdas,
 * for its questions and progress.
 */
#include "batch/u_segenape.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/apertura_giacenze.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_SEGENAPE *FM_SEGENAPE = nullptr;

namespace {

// One condition written twice, in xBase and in SQL, so a change to one must be made in the other.
// The $ operator asks whether the left string is contained in the right one, so a SELARTICO of A
// or E passes, in either case, just as with IN. CONTA_DC is accepted up to and including 30.
const char kFiltro_xbase[] = "UPPER(TIPO) $ \"M\" .AND. UPPER(SELARTICO) $ \"AE\" .AND. CONTA_DC<=30";
const char kFiltro_sql[] = "UPPER(TIPO)='M' AND (UPPER(SELARTICO) IN ('A','E')) AND CONTA_DC<=30";
const QString kTitolo_articoli = QStringLiteral(" Articoli ");

// The last sentence depends on the user's answer about negative stock, so the text can be built
// only after that question has been asked.
QString Testo_informazioni(bool negative)
{
    return QStringLiteral(
               "ATTENZIONE ! Il programma legge le giacenze degli articoli\nnell'area di prelevamento e genera i "
               "progressivi nell' area in\ncorso, sviluppando anche i movimenti di magazzino come inventario\n"
               "iniziale.\nSe è attivata la gestione dei depositi, verrà generato un movimento di\nmagazzino per ogni "
               "deposito dell'articolo in cui è presente una giacenza.\nSe esiste una  differenza tra la giacenza "
               "dell'articolo e la somma\ndelle giacenze dei depositi il programma genererà un solo movimento\ndi "
               "magazzino riportando come valore la giacenza dell'articolo sia\nsulla scheda che sul primo deposito."
               "\n\nNOTA BENE !\n\n") +
           (negative ? QStringLiteral("Verranno considerati gli articoli con GIACENZA DIVERSA DA ZERO")
                     : QStringLiteral("Verranno considerati gli articoli GIACENZA MAGGIORE DA ZERO."));
}

} // namespace

// Defined here so that the header needs only a forward declaration. That is also why the
// destructor is in this file: unique_ptr must see the complete type to delete it.
struct TFM_SEGENAPE::Tabelle
{
    Tabella areedit{QStringLiteral("AREEDIT")}, articoli{QStringLiteral("ARTICOLI")},
        causamag{QStringLiteral("CAUSAMAG")}, depositi{QStringLiteral("DEPOSITI")}, ditta{QStringLiteral("DITTA")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, tab_iva{QStringLiteral("TAB_IVA")},
        tab_mag{QStringLiteral("TAB_MAG")};
};

// The order of the two costs matters: Lavoro reads index 0 of the combo as "average first", so
// swapping the labels here would reverse the calculation without any error.
TFM_SEGENAPE::TFM_SEGENAPE(QWidget *owner)
    : Apertura_base(owner,
                    {.nome = QStringLiteral("FM_SEGENAPE"),
                     .titolo = QStringLiteral(" Generazione Movimenti di Apertura Giacenze Articoli"),
                     .conferma = QStringLiteral(" F10 - Conferma la Generazione"),
                     .pannelli = true,
                     .gauge = true},
                    {.filtro_xbase = kFiltro_xbase,
                     .filtro_sql = kFiltro_sql,
                     .etichetta_costo = QStringLiteral("Calcolo valore per costo"),
                     .costi = {QStringLiteral("Medio o Ultimo"), QStringLiteral("Ultimo o Medio")}}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle &t = *m_t;
    // The base is constructed before m_t, so the tables cannot be passed to its constructor and
    // are registered in the body instead.
    Imposta_tabelle(Apertura::Esclusiva, {&t.areedit, &t.articoli, &t.causamag, &t.depositi, &t.ditta, &t.movdet,
                                          &t.movmag, &t.tab_iva, &t.tab_mag});
    Tabelle_apertura(t.causamag, t.tab_mag);
    // Created under the same parent widget as the area field, which owns it, so the form never
    // deletes it. Inserting it at position 0 of the row puts it ahead of what the base has already
    // placed there.
    JvImageSquare1 =
        new ui::ToolButton(QStringLiteral(" Venduto"), DE_AREAPRE->parentWidget(), QStringLiteral("JvImageSquare1"));
    JvImageSquare1->setToolTip(QStringLiteral("Riporto venduto anno precedente"));
    // Without focus a click leaves the keyboard in the field being edited, and Tab skips the
    // button.
    JvImageSquare1->setFocusPolicy(Qt::NoFocus);
    connect(JvImageSquare1, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
    Riga_area()->insertWidget(0, JvImageSquare1);
}

TFM_SEGENAPE::~TFM_SEGENAPE()
{
    // Clears the global only if it points to this instance, so destroying another form of the
    // class does not detach the registered one.
    if (FM_SEGENAPE == this)
        FM_SEGENAPE = nullptr;
}

// Tests for existence only and reports the first file missing, in the order data then index,
// articles then deposits. With depositi false, an area lacking DEPOSITI.DBF is still accepted.
// Opening the files is left to Lavoro, where it can still fail.
bool TFM_SEGENAPE::Area_valida(bool depositi)
{
    const QString cartella = Cartella();
    // An empty folder counts as missing everything. The test is needed because QDir takes an empty
    // path as the current directory, and a file of the same name found there would pass.
    const auto manca = [&cartella](const char *file) {
        return cartella.isEmpty() || !QFileInfo::exists(QDir(cartella).filePath(QString::fromLatin1(file)));
    };
    QString testo;
    if (manca("ARTICOLI.DBF"))
        testo = QStringLiteral("ATTENZIONE ! File Articoli inesistente in area di prelevamento");
    else if (manca("ARTCOD.NTX"))
        testo = QStringLiteral("ATTENZIONE ! File Articoli \"ARTCOD.NTX\" inesistente in area di prelevamento");
    else if (depositi && manca("DEPOSITI.DBF"))
        testo = QStringLiteral("ATTENZIONE ! File Depositi inesistente in area di prelevamento");
    else if (depositi && manca("DEPOART.NTX"))
        testo = QStringLiteral("ATTENZIONE ! File Depositi \"DEPOART.NTX\" inesistente in area di prelevamento");
    if (testo.isEmpty())
        return true;
    Ferma(testo, DE_AREAPRE);
    return false;
}

void TFM_SEGENAPE::Azzera_variabili()
{
    Apertura_base::Azzera_variabili();
    ProgressBar->setVisible(false);
}

void TFM_SEGENAPE::JvImageSquare1Click()
{
    // 1 is the tag Lavoro compares to choose the sold-quantity branch.
    Esegui(1);
}

// Each check that fails returns at once, and everything is asked before the reindexes, so a
// refusal or a wrong field costs no long work. The generator is called last, when no question of
// this method is left open.
void TFM_SEGENAPE::Lavoro(int tag)
{
    Tabelle &t = *m_t;
    // A reindex with the engine's gauge; false (shown) when it failed.
    auto reindex = [this](Tabella &tabella, const QString &stato, const QString &errore) {
        try {
            // The gauge lives inside the try block, so it is already destroyed when the catch
            // shows its message. Only TableError is turned into false; other exceptions go on to
            // the caller.
            Gauge_tabella g(*this, tabella, stato, kTitolo_articoli);
            SB_INFO->setPanelText(1, stato);
            tabella.Reindex();
            return true;
        } catch (const TableError &) {
            Mostra_messaggio(errore);
            return false;
        }
    };
    const QString cartella = Cartella();
    if (tag == 1) {
        // Only the sold quantity.
        if (!Area_valida(false))
            return;
        Tabella artpre(QStringLiteral("ARTICOLI"));
        // Opened before the question, so the user is not asked to confirm a run that could not
        // start.
        if (!Apri_file_tabella(artpre, true, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"), cartella,
                               true))
            return;
        if (!Conferma(QStringLiteral("ATTENZIONE !\n\nRiporto Venduto Anno Precedente. Confermi ?"), kTitolo_articoli))
            return;
        SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento in corso. Attendere ... "));
        ProgressBar->setVisible(true);
        if (!reindex(artpre, QStringLiteral(" Reindex Articoli Precedenti"),
                     QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli Precedenti. Fine "
                                    "Lavoro.")))
            return;
        // A negative result ends the job without the closing message, while zero rows written
        // still counts as finished. The bar is hidden first in both cases.
        const int scritti = Riporta_venduto(t.articoli, artpre, Barra());
        ProgressBar->setVisible(false);
        if (scritti < 0)
            return;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
        return;
    }

    // 1. The date.
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        Ferma(QStringLiteral("ATTENZIONE ! Inserire la data di registrazione"), ME_DATA);
        return;
    }
    // The text must come through completion unchanged. A date that Completa_data would rewrite is
    // refused, even though the control has already parsed it as valid.
    if (Completa_data(ME_DATA->dateText()) != ME_DATA->dateText()) {
        Ferma(QStringLiteral("ATTENZIONE ! La data di registrazione è errata."), ME_DATA);
        return;
    }
    const QDate data = ME_DATA->date();
    if (!Data_nel_periodo(t.ditta, data))
        return;
    // 2. The previous area.
    if (!Area_diversa_dalla_corrente() || !Area_valida(Depositi()))
        return;
    // 3. The causal.
    if (Causale() <= 0 || Stringa_in_intero(AE_CODCAUSA->text()) != Causale()) {
        Ferma(QStringLiteral("ATTENZIONE ! Selezionare la Causale in modo corretto."), AE_CODCAUSA);
        return;
    }
    // The causal code is the record number in CAUSAMAG: code 12 is record 12. The cast to unsigned
    // relies on the positive check above. A direct Go can land past the end or on a deleted
    // record, so both are tested before TIPO is trusted.
    t.causamag.Go(uint32_t(Causale()));
    if (t.causamag.Eof() || t.causamag.IsDeleted() || t.causamag.GetTrimString("TIPO").toUpper() != u"M") {
        Ferma(QStringLiteral("ATTENZIONE ! Causale incongruente."), AE_CODCAUSA);
        return;
    }
    if (!Movimenti_apertura_assenti(t.movmag, kTitolo_articoli))
        return;
    // 4. The previous year's tables, exclusive.
    Tabella artpre(QStringLiteral("ARTICOLI")), depopre(QStringLiteral("DEPOSITI")), movpre(QStringLiteral("MOVDET"));
    if (!Apri_file_tabella(artpre, true, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"), cartella, true))
        return;
    // Deposits are opened only when their management is on. movpre is not opened here at all: it
    // goes to the generator as declared.
    if (Depositi() && !Apri_file_tabella(depopre, true, QStringLiteral("DEPOSITI.DBF"), QStringLiteral("DEPOART.NTX"),
                                         cartella, true))
        return;
    // 5.-7. The questions.
    const bool negative = Conferma(QStringLiteral("ATTENZIONE !\n\nConsiderare Articoli con Giacenza minore di Zero ?"),
                                   kTitolo_articoli);
    // The first answer only chooses between stock other than zero and stock above zero; a no does
    // not cancel. The notice repeats that choice, and the next question is the one that can stop
    // the run.
    Messaggio_info(Testo_informazioni(negative));
    if (!Conferma(QStringLiteral("Generazione Apertura. Confermi ?"), kTitolo_articoli))
        return;
    // 8.-9. The reindexes.
    SB_INFO->setPanelText(0, QStringLiteral(" Verifiche in corso. Attendere ... "));
    // The engine's gauge through the reindexes, then the progress of the
    // generation, on the one bar.
    ProgressBar->setVisible(true);
    // The current tables come first, then the previous ones, and deposits are skipped when not
    // managed. A failure at any of the four returns before the generator is called, so no movement
    // has been generated.
    if (!reindex(t.articoli, QStringLiteral(" Reindex Articoli "),
                 QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli. Fine Lavoro.")))
        return;
    if (Depositi() && !reindex(t.depositi, QStringLiteral(" Reindex Depositi "),
                               QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex dei Depositi. Fine "
                                              "Lavoro.")))
        return;
    if (!reindex(artpre, QStringLiteral(" Reindex Articoli Precedenti"),
                 QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli Precedenti. Fine "
                                "Lavoro.")))
        return;
    if (Depositi() && !reindex(depopre, QStringLiteral(" Reindex Depositi Precedenti "),
                               QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex dei Depositi "
                                              "Precedenti. Fine Lavoro.")))
        return;

    Domande_apertura_giacenze d;
    // Only an explicit yes imports the article; any other way of leaving the dialog counts as no.
    d.importa = [this](const QString &codice, const QString &descrizione) {
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nARTICOLO\nCodice : ") + codice +
                                   QStringLiteral("\nDescrizione : ") + descrizione +
                                   QStringLiteral("\n\nIl codice non esiste nell'area corrente.\n\nSi vuole "
                                                  "importare automaticamente il codice dall'area di prelevamento\n"
                                                  "generando il movimento di apertura ?"),
                               QStringLiteral(" Inserimento Articolo "), 292) == Si;
    };
    d.differenza = [](const QString &codice, const QString &descrizione, double giacenza, double somma) {
        const int b = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nARTICOLO\nCodice : ") + codice + QStringLiteral("\nDescrizione : ") +
                descrizione + QStringLiteral("\n\nQtà in Giacenza : ") + Arrotonda_testo(3, giacenza) +
                QStringLiteral("\nQtà in Depositi : ") + Arrotonda_testo(3, somma) +
                QStringLiteral("\n\nLa qtà in giacenza e quella dei depositi non corrisponde.\n\nGenerando "
                               "l'apertura la qtà in giacenza verrà associata al deposito n° 1.\n\nCosa fare ?"),
            QStringLiteral("Apertura Giacenze"),
            {QStringLiteral("Associa al deposito n° 1"), QStringLiteral("Non generare l'apertura per l'articolo"),
             QStringLiteral("Abbandona")});
        // Buttons are numbered from 1 in the order of the list above. Whatever is not 1 or 2, the
        // third button included, abandons the generation, so the fallback is the choice that goes
        // no further.
        return b == 1   ? Scelta_differenza::Deposito_1
               : b == 2 ? Scelta_differenza::Salta
                        : Scelta_differenza::Abbandona;
    };
    d.avanzamento = Barra();
    // An empty first text keeps what the left panel shows, while the second panel is always
    // rewritten, even with an empty text.
    d.stato = [this](const QString &a, const QString &b) {
        if (!a.isEmpty())
            SB_INFO->setPanelText(0, a);
        SB_INFO->setPanelText(1, b);
    };
    // A null depopre goes together with depositi false; both come from Depositi() and must stay in
    // step. The current tables are passed by the form, already opened for it, and the previous
    // ones are the locals above, which outlive the call.
    const Esito_apertura_giacenze e = Genera_apertura_giacenze({.articoli = t.articoli,
                                                                .causali = t.causamag,
                                                                .depositi = t.depositi,
                                                                .ditta = t.ditta,
                                                                .movdet = t.movdet,
                                                                .movmag = t.movmag,
                                                                .tab_iva = t.tab_iva,
                                                                .tab_mag = t.tab_mag,
                                                                .areedit = t.areedit,
                                                                .artpre = artpre,
                                                                .depopre = Depositi() ? &depopre : nullptr,
                                                                .movpre = &movpre},
                                                               {.data = data,
                                                                .causale = Causale(),
                                                                .costo_medio_prima = CB_COSTO->currentIndex() == 0,
                                                                .negative = negative,
                                                                .depositi = Depositi()},
                                                               d);
    ProgressBar->setVisible(false);
    using Stato = Esito_apertura_giacenze::Stato;
    if (e.stato == Stato::Errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione non effettuata.\n\n") + e.messaggio);
        return;
    }
    // These two outcomes close without a message from here, unlike an error, which shows the
    // generator's own text.
    if (e.stato == Stato::Abbandonato || e.stato == Stato::Bloccato)
        return;
    // The final else takes the one outcome still possible after the returns above: nothing in
    // stock was found. A new state added to the result would also end there, so it needs its own
    // branch first.
    if (e.stato == Stato::Scritto)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata.\n\nArticoli "
                                        "aggiornati ") +
                         QString::number(e.righe) + QStringLiteral("\n\nMovimenti generati ") +
                         QString::number(e.movimenti));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun articolo selezionato è in giacenza.\n\nMovimenti di "
                                        "apertura non generati."));
}

} // namespace vorn
