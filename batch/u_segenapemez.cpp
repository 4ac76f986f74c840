/*
 * Runs the form that opens a year's vehicle stock, working from the frames recorded in a previous
 * area. Lavoro checks date, area and causal, asks once for confirmation, opens the previous tables
 * it needs and passes everything to the library generator, whose outcome it turns into a message.
 * The chosen cost decides how much is read: the frame's own cost needs only MEZZITEL, the others
 * MEZZI as well. The current tables belong to the form through m_t, the previous ones to the
 * single run.
 */
#include "batch/u_segenapemez.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/apertura_mezzi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

namespace vorn {

TFM_SEGENAPEMEZ *FM_SEGENAPEMEZ = nullptr;

namespace {

// Both spellings must select the same causals. With M or E accepted here and A or E in the article
// form, a causal marked E is offered by both, one marked M only here.
const char kFiltro_mezzi_xbase[] = "UPPER(TIPO) $ \"M\" .AND. UPPER(SELARTICO) $ \"ME\" .AND. CONTA_DC<=30";
const char kFiltro_mezzi_sql[] = "UPPER(TIPO)='M' AND (UPPER(SELARTICO) IN ('M','E')) AND CONTA_DC<=30";

// A constant is enough, since this form does not ask about negative stock and the notice never
// varies.
const QString kInformazioni_mezzi = QStringLiteral(
    "ATTENZIONE ! Il programma legge le giacenze dei mezzi\nnell'area di prelevamento e genera i progressivi nell' "
    "area in\ncorso, sviluppando anche i movimenti di magazzino come inventario\niniziale.\nSe è attivata la "
    "gestione dei depositi, verrà generato un movimento di\nmagazzino per ogni deposito del mezzo in cui è presente "
    "una giacenza.\nSe esiste una  differenza tra la giacenza del mezzo e la somma\ndelle giacenze dei depositi il "
    "programma genererà un solo movimento\ndi magazzino riportando come valore la giacenza del mezzo sia\nsulla "
    "scheda che sul primo deposito.");

} // namespace

struct TFM_SEGENAPEMEZ::Tabelle
{
    Tabella areedit{QStringLiteral("AREEDIT")}, causamag{QStringLiteral("CAUSAMAG")},
        depositi{QStringLiteral("DEPOSITI")}, ditta{QStringLiteral("DITTA")}, gruppi{QStringLiteral("GRUPPI")},
        mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")}, movdet{QStringLiteral("MOVDET")},
        movmag{QStringLiteral("MOVMAG")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")};
};

// Lavoro converts the combo index straight to Costo_mezzo, so the cost labels must stay in the
// order of that enumeration. Inserting or moving one here without the other would silently price
// the movements on a different cost.
TFM_SEGENAPEMEZ::TFM_SEGENAPEMEZ(QWidget *owner)
    : Apertura_base(
          owner,
          {.nome = QStringLiteral("FM_SEGENAPEMEZ"),
           .titolo = QStringLiteral("Generazione Movimenti di Apertura Giacenze Mezzi"),
           .conferma = QStringLiteral(" F10 Conferma")},
          {.filtro_xbase = kFiltro_mezzi_xbase,
           .filtro_sql = kFiltro_mezzi_sql,
           .etichetta_costo = QStringLiteral("Calcolo valore per"),
           .costi = {QStringLiteral("Costo Telaio"), QStringLiteral("Costo Medio"), QStringLiteral("Costo Ultimo"),
                     QStringLiteral("Costo Vecchio"), QStringLiteral("Costo Ordinato")}}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle &t = *m_t;
    // Registered in the body because the tables exist only after the base has been constructed.
    Imposta_tabelle(Apertura::Esclusiva, {&t.areedit, &t.causamag, &t.depositi, &t.ditta, &t.gruppi, &t.mezzi,
                                          &t.mezzitel, &t.movdet, &t.movmag, &t.tab_iva, &t.tab_mag});
    Tabelle_apertura(t.causamag, t.tab_mag);
}

TFM_SEGENAPEMEZ::~TFM_SEGENAPEMEZ()
{
    // Another instance being destroyed must not reset a global that points elsewhere.
    if (FM_SEGENAPEMEZ == this)
        FM_SEGENAPEMEZ = nullptr;
}

// The tag is ignored because this form has a single job.
void TFM_SEGENAPEMEZ::Lavoro(int)
{
    Tabelle &t = *m_t;
    // 1. The date.
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        Ferma(QStringLiteral("ATTENZIONE ! Inserire la data di registrazione"), ME_DATA);
        return;
    }
    const QDate data = ME_DATA->date();
    if (!Data_nel_periodo(t.ditta, data))
        return;
    // 2. The previous area.
    const QString cartella = Cartella();
    if (!Area_diversa_dalla_corrente())
        return;
    // Only the data file is required, no index, because the table is opened below with an empty
    // index name. The empty folder is tested first, as QDir would take it for the current
    // directory.
    if (cartella.isEmpty() || !QFileInfo::exists(QDir(cartella).filePath(QStringLiteral("MEZZITEL.DBF")))) {
        Ferma(QStringLiteral("ATTENZIONE ! File Mezzi inesistente in area di prelevamento"), DE_AREAPRE);
        return;
    }
    // 3. The causal.
    bool causale_valida = Causale() > 0 && Stringa_in_intero(AE_CODCAUSA->text()) == Causale();
    if (causale_valida) {
        // Reached only with a positive code that matches the visible text, which makes the
        // unsigned cast valid. The code is used as a record number, so a record past the end,
        // deleted or of another TIPO turns the flag back to false and shares the same message.
        t.causamag.Go(uint32_t(Causale()));
        causale_valida =
            !t.causamag.Eof() && !t.causamag.IsDeleted() && t.causamag.GetTrimString("TIPO").toUpper() == u"M";
    }
    if (!causale_valida) {
        Ferma(QStringLiteral("ATTENZIONE ! Causale errata"), AE_CODCAUSA);
        return;
    }
    if (!Movimenti_apertura_assenti(t.movmag, QStringLiteral(" Mezzi ")))
        return;
    // 4. The notice and the question.
    Messaggio_info(kInformazioni_mezzi);
    if (!Conferma(QStringLiteral("Generazione Movimenti di Apertura. Confermi ?"), QStringLiteral(" Mezzi ")))
        return;
    // 5. The previous year's frames and, for a cost of the model, models.
    const auto costo = Costo_mezzo(std::max(0, CB_COSTO->currentIndex()));
    Tabella telpre(QStringLiteral("MEZZITEL")), mezpre(QStringLiteral("MEZZI")), movpre(QStringLiteral("MOVDET"));
    // The short circuit keeps MEZZI closed when the cost is that of the frame, and the same
    // condition later passes a null mezpre. The two tests must change together, or the generator
    // would receive a table that was never opened. With no selection in the combo, index -1 has
    // been raised to 0, the first cost.
    if (!Apri_file_tabella(telpre, false, QStringLiteral("MEZZITEL.DBF"), QString(), cartella, false) ||
        (costo != Costo_mezzo::Telaio &&
         !Apri_file_tabella(mezpre, false, QStringLiteral("MEZZI.DBF"), QString(), cartella, false))) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
        return;
    }
    // Created once the last check has passed, and handed to the generator as its progress channel.
    // It stays in scope until the method returns, so it is still alive while the final messages
    // are shown.
    Operazione_lunga op(Barra(), QStringLiteral(" Generazione Movimenti di Apertura "));
    const Esito_apertura_mezzi e =
        Genera_apertura_mezzi({.mezzi = t.mezzi,
                               .mezzitel = t.mezzitel,
                               .gruppi = t.gruppi,
                               .causali = t.causamag,
                               .depositi = t.depositi,
                               .ditta = t.ditta,
                               .movdet = t.movdet,
                               .movmag = t.movmag,
                               .tab_iva = t.tab_iva,
                               .tab_mag = t.tab_mag,
                               .areedit = t.areedit,
                               .telpre = telpre,
                               .mezpre = costo != Costo_mezzo::Telaio ? &mezpre : nullptr,
                               .movpre = &movpre},
                              {.data = data, .causale = Causale(), .costo = costo, .depositi = Depositi()}, op);
    using Stato = Esito_apertura_mezzi::Stato;
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a state is added.
    switch (e.stato) {
    case Stato::Scritto:
        Mostra_messaggio(QStringLiteral("Fine Generazione Movimenti di Apertura"));
        break;
    case Stato::Nulla:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Telai inesistenti in giacenza."));
        break;
    case Stato::Errore:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione non effettuata.\n\n") + e.messaggio);
        break;
    // A generation abandoned or blocked ends with no message from this form.
    case Stato::Abbandonato:
    case Stato::Bloccato:
        break;
    }
}

} // namespace vorn
