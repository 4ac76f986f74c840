#include "batch/u_segenapemez.h"

#include "batch/u_segenape.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/apertura_mezzi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace vorn {

TFM_SEGENAPEMEZ *FM_SEGENAPEMEZ = nullptr;

namespace {

const char kFiltro_mezzi_xbase[] = "UPPER(TIPO) $ \"M\" .AND. UPPER(SELARTICO) $ \"ME\" .AND. CONTA_DC<=30";
const char kFiltro_mezzi_sql[] = "UPPER(TIPO)='M' AND (UPPER(SELARTICO) IN ('M','E')) AND CONTA_DC<=30";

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

TFM_SEGENAPEMEZ::TFM_SEGENAPEMEZ(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEGENAPEMEZ"),
                          .titolo = QStringLiteral("Generazione Movimenti di Apertura Giacenze Mezzi"),
                          .conferma = QStringLiteral(" F10 Conferma")}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle &t = *m_t;
    Imposta_tabelle(Apertura::Esclusiva, {&t.areedit, &t.causamag, &t.depositi, &t.ditta, &t.gruppi, &t.mezzi,
                                          &t.mezzitel, &t.movdet, &t.movmag, &t.tab_iva, &t.tab_mag});
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *campi = new QFormLayout(pagina);
    auto riga = [campi](const QString &titolo, std::initializer_list<QWidget *> controlli) {
        auto *h = new QHBoxLayout();
        for (QWidget *c : controlli)
            h->addWidget(c);
        h->addStretch();
        campi->addRow(titolo, h);
    };
    ME_DATA = new ui::DateEdit(pagina, QStringLiteral("ME_DATA"));
    riga(QStringLiteral("Data registrazione"), {ME_DATA});
    AE_CODCAUSA = new ui::AlignEdit(pagina, QStringLiteral("AE_CODCAUSA"));
    AE_CODCAUSA->setMaxLength(3);
    AE_CODCAUSA->setNegativo(false);
    BTR_CAUSALE = new ui::LookupButton(pagina, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = new ui::DescLabel(pagina, QStringLiteral("LB_D_CAUSALE"));
    LB_D_CAUSALE->setMinimumWidth(ui::widthForChars(LB_D_CAUSALE, 30));
    riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    DE_AREAPRE = new QLineEdit(pagina);
    DE_AREAPRE->setObjectName(QStringLiteral("DE_AREAPRE"));
    DE_AREAPRE->setReadOnly(true);
    DE_AREAPRE->setMinimumWidth(420);
    BTR_AREAPRE = new ui::LookupButton(pagina, QStringLiteral("BTR_AREAPRE"));
    BTR_AREAPRE->setToolTip(QStringLiteral("Seleziona l'area di prelevamento"));
    BTR_AREAPRE->setFocusPolicy(Qt::NoFocus);
    connect(BTR_AREAPRE, &QToolButton::clicked, this, [this] { BTR_AREAPREClick(); });
    riga(QStringLiteral("Area prelevamento"), {DE_AREAPRE, BTR_AREAPRE});
    CB_COSTO = new ui::ComboBox(pagina, QStringLiteral("CB_COSTO"));
    CB_COSTO->addItems({QStringLiteral("Costo Telaio"), QStringLiteral("Costo Medio"), QStringLiteral("Costo Ultimo"),
                        QStringLiteral("Costo Vecchio"), QStringLiteral("Costo Ordinato")});
    riga(QStringLiteral("Calcolo valore per"), {CB_COSTO});
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
}

TFM_SEGENAPEMEZ::~TFM_SEGENAPEMEZ()
{
    if (FM_SEGENAPEMEZ == this)
        FM_SEGENAPEMEZ = nullptr;
}

void TFM_SEGENAPEMEZ::Azzera_variabili()
{
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    m_causale = 0;
    AE_CODCAUSA->clear();
    LB_D_CAUSALE->clear();
    DE_AREAPRE->clear();
    CB_COSTO->setCurrentIndex(0);
    m_depositi = false;
    if (m_t->tab_mag.IsOpen()) {
        try {
            m_t->tab_mag.Refresh();
            m_t->tab_mag.Go(1);
            m_depositi = !m_t->tab_mag.Eof() && m_t->tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        } catch (const TableError &) {
            m_depositi = false;
        }
    }
    ME_DATA->setDate(QDate::currentDate());
    ME_DATA->setFocus();
    m_azzeramento = prima;
}

void TFM_SEGENAPEMEZ::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_testo_entrata = e->text();
}

void TFM_SEGENAPEMEZ::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || m_azzeramento || e->text() == m_testo_entrata)
        return;
    if (w == ME_DATA) {
        ME_DATA->setDateText(Completa_data(ME_DATA->dateText()));
        if (!ME_DATA->date().isValid()) {
            ME_DATA->setDateText(ui::DateEdit::kEmpty);
            ME_DATA->setFocus();
        }
    } else if (w == AE_CODCAUSA) {
        m_causale = Causale_apertura(AE_CODCAUSA, LB_D_CAUSALE, m_causale, m_t->causamag, kFiltro_mezzi_xbase,
                                     kFiltro_mezzi_sql, false);
    }
}

void TFM_SEGENAPEMEZ::BTR_CAUSALEClick()
{
    m_causale = Causale_apertura(AE_CODCAUSA, LB_D_CAUSALE, m_causale, m_t->causamag, kFiltro_mezzi_xbase,
                                 kFiltro_mezzi_sql, true);
}

void TFM_SEGENAPEMEZ::BTR_AREAPREClick()
{
    const QString scelta = ui::fileDialogs().folder(QStringLiteral("Area prelevamento"), Sessione_corrente().Area_1);
    if (!scelta.isEmpty())
        DE_AREAPRE->setText(QDir::toNativeSeparators(scelta));
}

void TFM_SEGENAPEMEZ::Lavoro(int)
{
    Tabelle &t = *m_t;
    auto ferma = [this](const QString &testo, QWidget *fuoco) {
        Mostra_messaggio(testo);
        Ferma_senza_azzeramento();
        fuoco->setFocus();
    };
    // 1. The date.
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        ferma(QStringLiteral("ATTENZIONE ! Inserire la data di registrazione"), ME_DATA);
        return;
    }
    const QDate data = ME_DATA->date();
    try {
        t.ditta.Refresh();
        t.ditta.GoTop();
        if (data < t.ditta.GetDate("DI_DATAILA") || data > t.ditta.GetDate("DI_DATAFLA")) {
            ferma(QStringLiteral("ATTENZIONE ! Data di registrazione inferiore o superiore al periodo di lavoro"),
                  ME_DATA);
            return;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    // 2. The previous area.
    const QString cartella = DE_AREAPRE->text().trimmed();
    if (cartella.isEmpty() || !QFileInfo::exists(QDir(cartella).filePath(QStringLiteral("MEZZITEL.DBF")))) {
        ferma(QStringLiteral("ATTENZIONE ! File Mezzi inesistente in area di prelevamento"), DE_AREAPRE);
        return;
    }
    // 3. The causal.
    bool causale_valida = m_causale > 0 && Stringa_in_intero(AE_CODCAUSA->text()) == m_causale;
    if (causale_valida) {
        t.causamag.Go(uint32_t(m_causale));
        causale_valida =
            !t.causamag.Eof() && !t.causamag.IsDeleted() && t.causamag.GetTrimString("TIPO").toUpper() == u"M";
    }
    if (!causale_valida) {
        ferma(QStringLiteral("ATTENZIONE ! Causale errata"), AE_CODCAUSA);
        return;
    }
    // 4. The notice and the question.
    Messaggio_info(kInformazioni_mezzi);
    if (!Conferma(QStringLiteral("Generazione Movimenti di Apertura. Confermi ?"), QStringLiteral(" Mezzi ")))
        return;
    // 5. The previous year's frames and, for a cost of the model, models.
    const auto costo = Costo_mezzo(std::max(0, CB_COSTO->currentIndex()));
    Tabella telpre(QStringLiteral("MEZZITEL")), mezpre(QStringLiteral("MEZZI")), movpre(QStringLiteral("MOVDET"));
    if (!Apri_file_tabella(telpre, false, QStringLiteral("MEZZITEL.DBF"), QString(), cartella, false) ||
        (costo != Costo_mezzo::Telaio &&
         !Apri_file_tabella(mezpre, false, QStringLiteral("MEZZI.DBF"), QString(), cartella, false))) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
        return;
    }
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
                              {.data = data, .causale = m_causale, .costo = costo, .depositi = m_depositi}, op);
    using Stato = Esito_apertura_mezzi::Stato;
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
    case Stato::Abbandonato:
    case Stato::Bloccato:
        break;
    }
}

} // namespace vorn
