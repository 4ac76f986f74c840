#include "batch/u_seimbape.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/apertura_imballi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

TFM_SEIMBAPE *FM_SEIMBAPE = nullptr;

namespace {

const QString kTitolo_imballi = QStringLiteral(" Imballi ");

QDate Data_sessione(const QString &testo)
{
    return QDate::fromString(testo.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

struct TFM_SEIMBAPE::Tabelle
{
    Tabella areedit{QStringLiteral("AREEDIT")}, imballi{QStringLiteral("IMBALLI")}, imbcli{QStringLiteral("IMBCLI")},
        imbdet{QStringLiteral("IMBDET")}, imbmov{QStringLiteral("IMBMOV")}, tab_mag{QStringLiteral("TAB_MAG")};
};

TFM_SEIMBAPE::TFM_SEIMBAPE(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEIMBAPE"),
                          .titolo = QStringLiteral(" Imballi - Generazione movimenti di apertura"),
                          .conferma = QStringLiteral(" F10 - Conferma la Generazione"),
                          .pannelli = true,
                          .gauge = true}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle &t = *m_t;
    Imposta_tabelle(Apertura::Esclusiva, {&t.areedit, &t.imballi, &t.imbcli, &t.imbdet, &t.imbmov, &t.tab_mag});
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *campi = new QFormLayout(pagina);
    ME_DATA = new ui::DateEdit(pagina, QStringLiteral("ME_DATA"));
    ME_DATA->setCalendarTitle(QStringLiteral("Selezionare la data"));
    auto *riga = new QHBoxLayout();
    riga->addWidget(ME_DATA);
    riga->addStretch();
    campi->addRow(QStringLiteral("Data movimento"), riga);
    LB_AREA = new QLabel(pagina);
    LB_AREA->setObjectName(QStringLiteral("LB_AREA"));
    LB_AREA->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LB_AREA->setMinimumWidth(420);
    campi->addRow(QStringLiteral("Area anno precedente"), LB_AREA);
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
}

TFM_SEIMBAPE::~TFM_SEIMBAPE()
{
    if (FM_SEIMBAPE == this)
        FM_SEIMBAPE = nullptr;
}

bool TFM_SEIMBAPE::formShow()
{
    // The previous year's folder, once: silently, kept only when it exists.
    QString cartella;
    if (Area_anno(Sessione_corrente().Anno_lavoro - 1, cartella, nullptr, false) && QDir(cartella).exists())
        m_precedente = cartella;
    return Lavoro_base::formShow();
}

void TFM_SEIMBAPE::Azzera_variabili()
{
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    LB_AREA->setText(m_precedente);
    ME_DATA->setDateText(QStringLiteral("01.01.") +
                         QString::number(Sessione_corrente().Anno_lavoro).rightJustified(4, QLatin1Char('0')));
    ME_DATA->setFocus();
    m_azzeramento = prima;
}

void TFM_SEIMBAPE::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SEIMBAPE::exitEdit(QWidget *w)
{
    if (!Uscita_cambiata(w) || w != ME_DATA || m_azzeramento)
        return;
    ME_DATA->setDateText(Completa_data(ME_DATA->dateText()));
    if (!ME_DATA->date().isValid()) {
        ME_DATA->setDateText(ui::DateEdit::kEmpty);
        ME_DATA->setFocus();
    }
}

void TFM_SEIMBAPE::Lavoro(int)
{
    Tabelle &t = *m_t;
    auto ferma = [this](const QString &testo) {
        Mostra_messaggio(testo);
        Ferma_senza_azzeramento();
        ME_DATA->setFocus();
    };
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        ferma(QStringLiteral("ATTENZIONE ! Inserire la data dei movimenti"));
        return;
    }
    if (Completa_data(ME_DATA->dateText()) != ME_DATA->dateText()) {
        ferma(QStringLiteral("ATTENZIONE ! La data per i movimenti è errata."));
        return;
    }
    const QDate data = ME_DATA->date();
    const QDate inizio = Data_sessione(Sessione_corrente().Data_inizio_esercizio),
                fine = Data_sessione(Sessione_corrente().Data_fine_esercizio);
    if ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine)) {
        ferma(QStringLiteral("ATTENZIONE ! Data dei movimenti inferiore o superiore al periodo di lavoro"));
        return;
    }
    if (m_precedente.isEmpty()) {
        ferma(QStringLiteral("ATTENZIONE ! Area ") + QString::number(Sessione_corrente().Anno_lavoro - 1) +
              QStringLiteral(" inesistente."));
        return;
    }
    const struct
    {
        const char *file, *messaggio;
    } file[] = {{"IMBALLI.DBF", "ATTENZIONE ! File Imballi inesistente in area precedente"},
                {"IMBCOD.NTX", "ATTENZIONE ! File Imballi \"IMBCOD.NTX\" inesistente in area precedente"},
                {"IMBCLI.DBF", "ATTENZIONE ! File Imballi Clienti inesistente in area precedente"},
                {"IMBCLIC.NTX", "ATTENZIONE ! File Imballi Clienti \"IMBCLIC.NTX\" inesistente in area precedente"}};
    QString cartelle[4];
    QString indice_imballi = QStringLiteral("IMBCOD.NTX");
    for (int i = 0; i < 4; ++i) {
        cartelle[i] = Cerca_file_percorso(QString::fromLatin1(file[i].file), m_precedente);
        // A previous area written by this program while the index was named
        // IMBALCOD.NTX is still read (the index is rebuilt below).
        if (i == 1 && cartelle[i].isEmpty()) {
            cartelle[i] = Cerca_file_percorso(QStringLiteral("IMBALCOD.NTX"), m_precedente);
            if (!cartelle[i].isEmpty())
                indice_imballi = QStringLiteral("IMBALCOD.NTX");
        }
        if (cartelle[i].isEmpty()) {
            ferma(QString::fromUtf8(file[i].messaggio));
            return;
        }
    }
    Tabella imbpre(QStringLiteral("IMBALLI")), clipre(QStringLiteral("IMBCLI"));
    if (!Apri_file_tabella(imbpre, true, QStringLiteral("IMBALLI.DBF"), indice_imballi, cartelle[0], true) ||
        !Apri_file_tabella(clipre, true, QStringLiteral("IMBCLI.DBF"), QStringLiteral("IMBCLIC.NTX"), cartelle[2],
                           true))
        return;
    Messaggio_info(QStringLiteral("ATTENZIONE ! Il programma legge le giacenze degli Imballi Clienti in area\nin "
                                  "precedente e genera dei movimenti di inventario iniziale.\n\nNOTA BENE !\n"
                                  "Verranno considerati solo dati con giacenza maggiore di zero."));
    if (!Conferma(QStringLiteral("ATTENZIONE ! Generazione Movimenti di Apertura. Confermi ?"), kTitolo_imballi))
        return;
    // The hourglass from the checks to the end of the generation.
    std::optional<Clessidra> clessidra(std::in_place);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifiche in corso. Attendere ... "));
    const struct
    {
        Tabella *tabella;
        const char *stato, *errore;
    } indici[] = {
        {&t.imballi, " Reindex Imballi ", "ATTENZIONE ! Impossibile effettuare il reindex degli Imballi. Fine Lavoro."},
        {&t.imbcli, " Reindex Imballi Clienti",
         "ATTENZIONE ! Impossibile effettuare il reindex degli Imballi Clienti. Fine Lavoro."},
        {&imbpre, " Reindex Imballi Precedenti",
         "ATTENZIONE ! Impossibile effettuare il reindex degli Imballi Precedenti. Fine Lavoro."},
        {&clipre, " Reindex Imballi Clienti Precedenti",
         "ATTENZIONE ! Impossibile effettuare il reindex degli Imballi Clienti Precedenti. Fine Lavoro."}};
    for (const auto &x : indici) {
        try {
            // Once started the job runs to its end: Esc asks nothing.
            Gauge_tabella g(*this, *x.tabella, QString::fromLatin1(x.stato), kTitolo_imballi, false);
            SB_INFO->setPanelText(1, QString::fromLatin1(x.stato));
            x.tabella->Reindex();
        } catch (const TableError &) {
            Mostra_messaggio(QString::fromUtf8(x.errore));
            return;
        }
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione in corso. Attendere ... "));
    const Esito_apertura_imballi e = Genera_apertura_imballi(
        {t.imballi, t.imbcli, t.imbdet, t.imbmov, t.tab_mag, imbpre, clipre}, data,
        [this](const QString &testo) { SB_INFO->setPanelText(1, testo); }, Barra());
    clessidra.reset();
    using Stato = Esito_apertura_imballi::Stato;
    if (e.stato == Stato::Errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione non effettuata.\n\n") + e.messaggio);
        return;
    }
    if (e.stato == Stato::Bloccato)
        return;
    if (e.stato == Stato::Nulla)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun dato selezionato è in giacenza.\n\nMovimenti di "
                                        "apertura non generati."));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata.\n\nMovimenti "
                                        "generati ") +
                         QString::number(e.movimenti));
}

} // namespace vorn
