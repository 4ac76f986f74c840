#include "exchange/u_searttrli.h"

#include "exchange/sito_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scambio/pacchetto_listini.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

TFM_SEARTTRLI *FM_SEARTTRLI = nullptr;

namespace {

const QString kTitoloListini = QStringLiteral(" Trasferimento Listini ");

} // namespace

struct TFM_SEARTTRLI::Impl
{
    Tabella listini{QStringLiteral("LISTINI")}, artagg{QStringLiteral("ARTAGG")}, artnote{QStringLiteral("ARTNOTE")},
        gruppi{QStringLiteral("GRUPPI")}, tipostma{QStringLiteral("TIPOSTMA")}, tipoprod{QStringLiteral("TIPOPROD")},
        classi{QStringLiteral("CLASSI")};
    bool in_corso = false;  // an FTP transfer runs
    bool abbandona = false; // " Abbandona" pressed
    Operazione_lunga *compressione = nullptr;
};

TFM_SEARTTRLI::TFM_SEARTTRLI(QWidget *owner)
    : Lavoro_articoli(owner,
                      {.nome = QStringLiteral("FM_SEARTTRLI"),
                       .titolo = QStringLiteral(" Articoli - Trasferimento Listini / Lavagne"),
                       .conferma = QStringLiteral(" F10 - Trasferimento LISTINI")},
                      {.ordini = 4,
                       .fornitore_forab = true,
                       .intervallo_memorizzato = false,
                       .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
                       .lista_articoli_generica = true,
                       .liste_codice_descrizione = true}),
      m(std::make_unique<Impl>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il trasferimento dei LISTINI"));
    TB_LAVAGNA = new ui::ToolButton(QStringLiteral(" F12 - Trasferimento LAVAGNA"), this, QStringLiteral("TB_LAVAGNA"));
    TB_LAVAGNA->setToolTip(QStringLiteral("F12 - Conferma il trasferimento deii dati della LAVAGNA"));
    TB_ABORT = new ui::ToolButton(QStringLiteral(" Abbandona"), this, QStringLiteral("TB_ABORT"));
    TB_ABORT->setToolTip(QStringLiteral("Abbondona il trasferimento"));
    Aggiungi_pulsante(TB_LAVAGNA);
    Aggiungi_pulsante(TB_ABORT);
    connect(TB_LAVAGNA, &QToolButton::clicked, this, [this] { TB_LAVAGNAClick(); });
    connect(TB_ABORT, &QToolButton::clicked, this, [this] { TB_ABORTClick(); });

    PN_ZIP = new QGroupBox(QStringLiteral("Compressione dati"), this);
    PN_ZIP->setObjectName(QStringLiteral("PN_ZIP"));
    auto *z = new QVBoxLayout(PN_ZIP);
    gOverall = new QProgressBar(PN_ZIP);
    gOverall->setObjectName(QStringLiteral("gOverall"));
    gOverall->setRange(0, 100);
    z->addWidget(gOverall);
    PN_SITO = new QGroupBox(QStringLiteral("Trasferimento nel Sito"), this);
    PN_SITO->setObjectName(QStringLiteral("PN_SITO"));
    auto *s = new QVBoxLayout(PN_SITO);
    LB_OPERAZIONE = new QLabel(QStringLiteral("Pronto"), PN_SITO);
    LB_OPERAZIONE->setObjectName(QStringLiteral("LB_OPERAZIONE"));
    BARRA = new QProgressBar(PN_SITO);
    BARRA->setObjectName(QStringLiteral("BARRA"));
    BARRA->setRange(0, 100);
    s->addWidget(LB_OPERAZIONE);
    s->addWidget(BARRA);
    Corpo()->addWidget(PN_ZIP);
    Corpo()->addWidget(PN_SITO);
}

TFM_SEARTTRLI::~TFM_SEARTTRLI()
{
    finishClose();
}

std::vector<Tabella *> TFM_SEARTTRLI::Tabelle()
{
    return {&m->artagg, &m->artnote, &m->classi, &m->gruppi, &m->listini, &m->tipoprod, &m->tipostma};
}

QString TFM_SEARTTRLI::Cartella_pacchetto() const
{
    return QDir(Area_trasferimento_listini()).filePath(QStringLiteral("LISTINI"));
}

bool TFM_SEARTTRLI::formShow()
{
    if (QString errore; !Controlla_area_trasferimento_listini(errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    if (!QDir().mkpath(Cartella_pacchetto())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") +
                         QDir::toNativeSeparators(Cartella_pacchetto()) + QStringLiteral(". Fine Lavoro"));
        return false;
    }
    return Lavoro_articoli::formShow();
}

void TFM_SEARTTRLI::Azzera_variabili()
{
    Lavoro_articoli::Azzera_variabili();
    PN_ZIP->hide();
    PN_SITO->hide();
    BARRA->hide();
    gOverall->setValue(0);
    BARRA->setValue(0);
    LB_OPERAZIONE->setText(QStringLiteral("Pronto"));
    m->in_corso = m->abbandona = false;
    Mostra_pulsante(TB_PULIZIA, true);
    Mostra_pulsante(TB_CONF, true);
    Mostra_pulsante(TB_LAVAGNA, true);
    Mostra_pulsante(TB_ABORT, false);
}

void TFM_SEARTTRLI::Lavoro(int tag)
{
    if (tag == 1)
        Lavagna();
    else
        Listini();
}

bool TFM_SEARTTRLI::Compressione(int percento)
{
    gOverall->setValue(percento);
    return !(m->compressione && m->compressione->abbandonato());
}

void TFM_SEARTTRLI::Listini()
{
    if (!Conferma(QStringLiteral("ATTENZIONE ! Trasferimento Lisitni. Confermi ?"), kTitoloListini))
        return;
    const Tabelle_pacchetto_listini t{Tabella_pannello(), m->listini,  m->artagg,   m->artnote,
                                      m->gruppi,          m->tipostma, m->tipoprod, m->classi};
    const QString archivio = QDir(Area_trasferimento_listini()).filePath(QStringLiteral("Listini.Zip"));
    Esito_pacchetto_listini esito;
    {
        Operazione_lunga op(Barra(), kTitoloListini);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        m->compressione = &op;
        Scrivi_pacchetto_listini(
            t, Pannello().Valori(), Cartella_pacchetto(), archivio, esito,
            [&op](const QString &chiave) {
                op.mostra(QStringLiteral(" Elaborazione in corso ... Codice ") + chiave);
                return !op.abbandonato();
            },
            [this](int p) {
                PN_ZIP->show();
                return Compressione(p);
            });
        m->compressione = nullptr;
    }
    if (esito.abbandonato)
        return;
    if (!esito.errore.isEmpty()) {
        Mostra_messaggio(esito.errore);
        return;
    }
    Mostra_messaggio(QStringLiteral("Trasferimento effettuato"));
    Sito(archivio, QStringLiteral("listini.zip"),
         QStringLiteral("Si vogliono riportare i listini nella cartella del Sito ?"), kTitoloListini,
         QStringLiteral("ATTENZIONE ! Errore nel trasferimento del file listini.zip.\n\nErrore : "));
}

void TFM_SEARTTRLI::Lavagna()
{
    if (!Conferma(QStringLiteral("ATTENZIONE ! Trasferimento Lavagna. Confermi ?"),
                  QStringLiteral(" Trasferimento Lavagna ")))
        return;
    const QString archivio = QDir(Area_trasferimento_listini()).filePath(QStringLiteral("lavagna.Zip"));
    QString errore;
    bool ok = false;
    {
        Operazione_lunga op(Barra(), kTitoloListini);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        m->compressione = &op;
        ok = Scrivi_pacchetto_lavagna(Cartella_pacchetto(), archivio, errore, [this](int p) {
            PN_ZIP->show();
            return Compressione(p);
        });
        m->compressione = nullptr;
    }
    if (!ok) {
        Mostra_messaggio(errore);
        return;
    }
    Mostra_messaggio(QStringLiteral("Trasferimento effettuato"));
    Sito(archivio, QStringLiteral("lavagna.zip"),
         QStringLiteral("ATTENZIONE ! Si vogliono riportare i dati della Lavagna nella cartella del Sito ?"),
         QStringLiteral(" Trasferimento "),
         QStringLiteral("ATTENZIONE ! Errore nel trasferimento del file lavagna.zip.\n\nErrore : "));
}

void TFM_SEARTTRLI::Sito(const QString &archivio, const QString &nome_remoto, const QString &domanda,
                         const QString &titolo, const QString &errore_invio)
{
    const Impostazioni_trasporto_agenti imp = Leggi_impostazioni_trasporto_agenti();
    if (imp.account.trimmed().isEmpty() || imp.password.trimmed().isEmpty() || imp.host.trimmed().isEmpty() ||
        imp.area.trimmed().isEmpty())
        return;
    if (!Conferma(domanda, titolo))
        return;
    Mostra_pulsante(TB_PULIZIA, false);
    Mostra_pulsante(TB_CONF, false);
    Mostra_pulsante(TB_LAVAGNA, false);
    Mostra_pulsante(TB_ABORT, true);
    PN_SITO->show();
    m->in_corso = true;
    m->abbandona = false;
    Esito_sito e;
    {
        Clessidra attesa;
        e = Invia_pacchetto_sito(imp, archivio, nome_remoto, errore_invio, titolo,
                                 Avanzamento_sito_scambi(SB_INFO, LB_OPERAZIONE, BARRA, m->abbandona));
    }
    m->in_corso = false;
    BARRA->hide();
    Mostra_pulsante(TB_ABORT, false);
    Fine_trasferimento_sito(SB_INFO, e);
}

void TFM_SEARTTRLI::TB_ABORTClick()
{
    m->abbandona = true;
}

bool TFM_SEARTTRLI::canClose()
{
    return !m->in_corso;
}

bool TFM_SEARTTRLI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        TB_LAVAGNAClick();
        return true;
    }
    return Lavoro_articoli::inputKeyDown(w, e);
}

} // namespace vorn
