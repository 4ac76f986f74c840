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

const char kFiltro_xbase[] = "UPPER(TIPO) $ \"M\" .AND. UPPER(SELARTICO) $ \"AE\" .AND. CONTA_DC<=30";
const char kFiltro_sql[] = "UPPER(TIPO)='M' AND (UPPER(SELARTICO) IN ('A','E')) AND CONTA_DC<=30";
const QString kTitolo_articoli = QStringLiteral(" Articoli ");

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

struct TFM_SEGENAPE::Tabelle
{
    Tabella areedit{QStringLiteral("AREEDIT")}, articoli{QStringLiteral("ARTICOLI")},
        causamag{QStringLiteral("CAUSAMAG")}, depositi{QStringLiteral("DEPOSITI")}, ditta{QStringLiteral("DITTA")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, tab_iva{QStringLiteral("TAB_IVA")},
        tab_mag{QStringLiteral("TAB_MAG")};
};

TFM_SEGENAPE::TFM_SEGENAPE(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEGENAPE"),
                          .titolo = QStringLiteral(" Generazione Movimenti di Apertura Giacenze Articoli"),
                          .conferma = QStringLiteral(" F10 - Conferma la Generazione"),
                          .pannelli = true,
                          .gauge = true}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle &t = *m_t;
    Imposta_tabelle(Apertura::Esclusiva, {&t.areedit, &t.articoli, &t.causamag, &t.depositi, &t.ditta, &t.movdet,
                                          &t.movmag, &t.tab_iva, &t.tab_mag});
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
    JvImageSquare1 = new ui::ToolButton(QStringLiteral(" Venduto"), pagina, QStringLiteral("JvImageSquare1"));
    JvImageSquare1->setToolTip(QStringLiteral("Riporto venduto anno precedente"));
    JvImageSquare1->setFocusPolicy(Qt::NoFocus);
    connect(JvImageSquare1, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
    DE_AREAPRE = new QLineEdit(pagina);
    DE_AREAPRE->setObjectName(QStringLiteral("DE_AREAPRE"));
    DE_AREAPRE->setReadOnly(true);
    DE_AREAPRE->setMinimumWidth(420);
    BTR_AREAPRE = new ui::LookupButton(pagina, QStringLiteral("BTR_AREAPRE"));
    BTR_AREAPRE->setToolTip(QStringLiteral("Seleziona l'area di prelevamento"));
    BTR_AREAPRE->setFocusPolicy(Qt::NoFocus);
    connect(BTR_AREAPRE, &QToolButton::clicked, this, [this] { BTR_AREAPREClick(); });
    riga(QStringLiteral("Area prelevamento"), {JvImageSquare1, DE_AREAPRE, BTR_AREAPRE});
    CB_COSTO = new ui::ComboBox(pagina, QStringLiteral("CB_COSTO"));
    CB_COSTO->addItems({QStringLiteral("Medio o Ultimo"), QStringLiteral("Ultimo o Medio")});
    riga(QStringLiteral("Calcolo valore per costo"), {CB_COSTO});
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
}

TFM_SEGENAPE::~TFM_SEGENAPE()
{
    if (FM_SEGENAPE == this)
        FM_SEGENAPE = nullptr;
}

void TFM_SEGENAPE::Azzera_variabili()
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

void TFM_SEGENAPE::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_testo_entrata = e->text();
}

void TFM_SEGENAPE::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || m_azzeramento || e->text() == m_testo_entrata)
        return;
    if (w == ME_DATA) {
        const QString completa = Completa_data(ME_DATA->dateText());
        ME_DATA->setDateText(completa);
        if (!ME_DATA->date().isValid()) {
            ME_DATA->setDateText(ui::DateEdit::kEmpty);
            ME_DATA->setFocus();
        }
    } else if (w == AE_CODCAUSA) {
        Cerca_causale_campo(false);
    }
}

int Causale_apertura(ui::AlignEdit *campo, ui::DescLabel *descrizione, int accettata, Tabella &causamag,
                     const char *filtro_xbase, const char *filtro_sql, bool lista)
{
    const int numero = Stringa_in_intero(campo->text());
    if (!lista) {
        if (numero == accettata && numero > 0)
            return accettata;
        if (numero <= 0) {
            campo->clear();
            descrizione->clear();
            return 0;
        }
        QString desc;
        const int r = Cerca_causale(numero, desc, false, &causamag, QString::fromLatin1(filtro_xbase),
                                    QString::fromLatin1(filtro_sql));
        if (r > 0 && !desc.trimmed().isEmpty()) {
            descrizione->setText(desc);
            return r;
        }
    }
    QString desc;
    const int r = Cerca_causale(numero, desc, true, &causamag, QString::fromLatin1(filtro_xbase),
                                QString::fromLatin1(filtro_sql));
    const int scelta = r > 0 ? r : 0;
    campo->setText(scelta > 0 ? QString::number(scelta) : QString());
    descrizione->setText(scelta > 0 ? desc : QString());
    campo->setFocus();
    return scelta;
}

void TFM_SEGENAPE::Cerca_causale_campo(bool lista)
{
    m_causale =
        Causale_apertura(AE_CODCAUSA, LB_D_CAUSALE, m_causale, m_t->causamag, kFiltro_xbase, kFiltro_sql, lista);
}

void TFM_SEGENAPE::BTR_CAUSALEClick()
{
    Cerca_causale_campo(true);
}

void TFM_SEGENAPE::BTR_AREAPREClick()
{
    const QString scelta = ui::fileDialogs().folder(QStringLiteral("Area prelevamento"), Sessione_corrente().Area_1);
    if (!scelta.isEmpty())
        DE_AREAPRE->setText(QDir::toNativeSeparators(scelta));
}

bool TFM_SEGENAPE::Area_valida(bool depositi)
{
    const QString cartella = DE_AREAPRE->text().trimmed();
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
    Mostra_messaggio(testo);
    Ferma_senza_azzeramento();
    DE_AREAPRE->setFocus();
    return false;
}

void TFM_SEGENAPE::JvImageSquare1Click()
{
    Esegui(1);
}

void TFM_SEGENAPE::Lavoro(int tag)
{
    Tabelle &t = *m_t;
    auto ferma = [this](const QString &testo, QWidget *fuoco) {
        Mostra_messaggio(testo);
        Ferma_senza_azzeramento();
        fuoco->setFocus();
    };
    // A reindex with the engine's gauge; false (shown) when it failed.
    auto reindex = [this](Tabella &tabella, const QString &stato, const QString &errore) {
        try {
            Gauge_tabella g(*this, tabella, stato, kTitolo_articoli);
            SB_INFO->setPanelText(1, stato);
            tabella.Reindex();
            return true;
        } catch (const TableError &) {
            Mostra_messaggio(errore);
            return false;
        }
    };
    const QString cartella = DE_AREAPRE->text().trimmed();
    if (tag == 1) {
        // Only the sold quantity.
        if (!Area_valida(false))
            return;
        Tabella artpre(QStringLiteral("ARTICOLI"));
        if (!Apri_file_tabella(artpre, true, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"), cartella,
                               true))
            return;
        if (!Conferma(QStringLiteral("ATTENZIONE !\n\nRiporto Venduto Anno Precedente. Confermi ?"), kTitolo_articoli))
            return;
        SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento in corso. Attendere ... "));
        if (!reindex(artpre, QStringLiteral(" Reindex Articoli Precedenti"),
                     QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli Precedenti. Fine "
                                    "Lavoro.")))
            return;
        if (Riporta_venduto(t.articoli, artpre) < 0)
            return;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
        return;
    }

    // 1. The date.
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        ferma(QStringLiteral("ATTENZIONE ! Inserire la data di registrazione"), ME_DATA);
        return;
    }
    if (Completa_data(ME_DATA->dateText()) != ME_DATA->dateText()) {
        ferma(QStringLiteral("ATTENZIONE ! La data di registrazione è errata."), ME_DATA);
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
    if (!Area_valida(m_depositi))
        return;
    // 3. The causal.
    if (m_causale <= 0 || Stringa_in_intero(AE_CODCAUSA->text()) != m_causale) {
        ferma(QStringLiteral("ATTENZIONE ! Selezionare la Causale in modo corretto."), AE_CODCAUSA);
        return;
    }
    t.causamag.Go(uint32_t(m_causale));
    if (t.causamag.Eof() || t.causamag.IsDeleted() || t.causamag.GetTrimString("TIPO").toUpper() != u"M") {
        ferma(QStringLiteral("ATTENZIONE ! Causale incongruente."), AE_CODCAUSA);
        return;
    }
    // 4. The previous year's tables, exclusive.
    Tabella artpre(QStringLiteral("ARTICOLI")), depopre(QStringLiteral("DEPOSITI")), movpre(QStringLiteral("MOVDET"));
    if (!Apri_file_tabella(artpre, true, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"), cartella, true))
        return;
    if (m_depositi && !Apri_file_tabella(depopre, true, QStringLiteral("DEPOSITI.DBF"), QStringLiteral("DEPOART.NTX"),
                                         cartella, true))
        return;
    // 5.-7. The questions.
    const bool negative = Conferma(QStringLiteral("ATTENZIONE !\n\nConsiderare Articoli con Giacenza minore di Zero ?"),
                                   kTitolo_articoli);
    Messaggio_info(Testo_informazioni(negative));
    if (!Conferma(QStringLiteral("Generazione Apertura. Confermi ?"), kTitolo_articoli))
        return;
    // 8.-9. The reindexes.
    SB_INFO->setPanelText(0, QStringLiteral(" Verifiche in corso. Attendere ... "));
    if (!reindex(t.articoli, QStringLiteral(" Reindex Articoli "),
                 QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli. Fine Lavoro.")))
        return;
    if (m_depositi && !reindex(t.depositi, QStringLiteral(" Reindex Depositi "),
                               QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex dei Depositi. Fine "
                                              "Lavoro.")))
        return;
    if (!reindex(artpre, QStringLiteral(" Reindex Articoli Precedenti"),
                 QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex degli Articoli Precedenti. Fine "
                                "Lavoro.")))
        return;
    if (m_depositi && !reindex(depopre, QStringLiteral(" Reindex Depositi Precedenti "),
                               QStringLiteral("ATTENZIONE ! Impossibile effettuare il reindex dei Depositi "
                                              "Precedenti. Fine Lavoro.")))
        return;

    Domande_apertura_giacenze d;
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
        return b == 1   ? Scelta_differenza::Deposito_1
               : b == 2 ? Scelta_differenza::Salta
                        : Scelta_differenza::Abbandona;
    };
    d.stato = [this](const QString &a, const QString &b) {
        if (!a.isEmpty())
            SB_INFO->setPanelText(0, a);
        SB_INFO->setPanelText(1, b);
    };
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
                                                                .depopre = m_depositi ? &depopre : nullptr,
                                                                .movpre = &movpre},
                                                               {.data = data,
                                                                .causale = m_causale,
                                                                .costo_medio_prima = CB_COSTO->currentIndex() == 0,
                                                                .negative = negative,
                                                                .depositi = m_depositi},
                                                               d);
    using Stato = Esito_apertura_giacenze::Stato;
    if (e.stato == Stato::Errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione non effettuata.\n\n") + e.messaggio);
        return;
    }
    if (e.stato == Stato::Abbandonato || e.stato == Stato::Bloccato)
        return;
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
