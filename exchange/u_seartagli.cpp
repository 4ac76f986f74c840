#include "exchange/u_seartagli.h"

#include "exchange/sito_scambi.h"
#include "exchange/stampa_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/scambio/aggiorna_listini.h"
#include "lib/scambio/aumenti_listini.h"
#include "lib/scambio/pacchetto_listini.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

TFM_SEARTAGLI *FM_SEARTAGLI = nullptr;

namespace {

// The value panel of "Articoli nuovi" opens the designer on a double click.
class Pannello_disegno : public QObject
{
public:
    Pannello_disegno(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_f();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

} // namespace

struct TFM_SEARTAGLI::Impl
{
    Tabella artagg{QStringLiteral("ARTAGG")}, articoli{QStringLiteral("ARTICOLI")}, artnote{QStringLiteral("ARTNOTE")},
        classi{QStringLiteral("CLASSI")}, ditta{QStringLiteral("DITTA")}, gruppi{QStringLiteral("GRUPPI")},
        lavagna{QStringLiteral("LAVAGNA")}, lavadet{QStringLiteral("LAVADET")}, listini{QStringLiteral("LISTINI")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")}, tipoprod{QStringLiteral("TIPOPROD")},
        tipostma{QStringLiteral("TIPOSTMA")};
    Tabella artmod{QStringLiteral("_ARTMOD")};
    Impostazioni_aumenti aumenti;
    int listino = 0, differenze = 0;
    bool in_corso = false, abbandona = false;
};

TFM_SEARTAGLI::TFM_SEARTAGLI(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEARTAGLI"),
                          .titolo = QStringLiteral(" Articoli - Aggiornamento Listini / Lavagne"),
                          .pulsanti = {{"TB_CONF", QStringLiteral(" Aggiorna LISTINI"),
                                        QStringLiteral("Aggiorna i Listini"), 0},
                                       {"TB_LAVAGNA", QStringLiteral(" Aggiorna LAVAGNA"),
                                        QStringLiteral("Aggiorna i dati della Lavagna"), 1}}}),
      m(std::make_unique<Impl>())
{
    TB_CONF = pulsanti[0];
    TB_LAVAGNA = pulsanti[1];
    TB_ABORT = new ui::ToolButton(QStringLiteral(" Abbandona"), this, QStringLiteral("TB_ABORT"));
    TB_ABORT->setToolTip(QStringLiteral("Abbondona il trasferimento"));
    TB_CARTELLA = new ui::ToolButton(QStringLiteral(" Cartella file aumenti"), this, QStringLiteral("TB_CARTELLA"));
    TB_CARTELLA->setToolTip(QStringLiteral(
        "Entra nella cartella dei file excel generati in aggiornamento listini \r\nper il calcolo aumenti"));
    Aggiungi_pulsante(TB_ABORT);
    Aggiungi_pulsante(TB_CARTELLA);
    connect(TB_ABORT, &QToolButton::clicked, this, [this] { TB_ABORTClick(); });
    connect(TB_CARTELLA, &QToolButton::clicked, this, [this] { TB_CARTELLAClick(); });

    auto *gruppo = new QGroupBox(QStringLiteral(" Aggiornamenti "), this);
    gruppo->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(gruppo);
    const std::pair<QLabel **, const char *> contatori[] = {
        {&PN_D_ARTNEW, "Articoli nuovi"},      {&PN_D_ARTAGG, "Articoli aggiornati"}, {&PN_D_LISAGG, "Listini variati"},
        {&PN_D_LISNEW, "Listini nuovi"},       {&PN_D_GRUNEW, "Gruppi nuovi"},        {&PN_D_STANEW, "Status nuovi"},
        {&PN_D_TPRNEW, "Tipo prodotti nuovi"}, {&PN_D_CLANEW, "Classi nuove"}};
    const char *nomi[] = {"PN_D_ARTNEW", "PN_D_ARTAGG", "PN_D_LISAGG", "PN_D_LISNEW",
                          "PN_D_GRUNEW", "PN_D_STANEW", "PN_D_TPRNEW", "PN_D_CLANEW"};
    int i = 0;
    for (const auto &[pannello, didascalia] : contatori) {
        auto *l = new QLabel(QString::fromUtf8(didascalia), gruppo);
        *pannello = new QLabel(gruppo);
        (*pannello)->setObjectName(QString::fromLatin1(nomi[i]));
        (*pannello)->setFrameShape(QFrame::Panel);
        (*pannello)->setFrameShadow(QFrame::Sunken);
        (*pannello)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*pannello)->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 12);
        g->addWidget(l, i % 4, (i / 4) * 2);
        g->addWidget(*pannello, i % 4, (i / 4) * 2 + 1);
        ++i;
    }
    PN_D_ARTNEW->installEventFilter(new Pannello_disegno(this, [this] {
        eseguelastampa(true);
        Azzera_variabili();
    }));
    Corpo()->addWidget(gruppo);
    PN_OPERAZIONE = new QLabel(QStringLiteral("Pronto"), this);
    PN_OPERAZIONE->setObjectName(QStringLiteral("PN_OPERAZIONE"));
    PN_OPERAZIONE->setFrameShape(QFrame::Panel);
    PN_OPERAZIONE->setFrameShadow(QFrame::Sunken);
    BARRA = new QProgressBar(this);
    BARRA->setObjectName(QStringLiteral("BARRA"));
    BARRA->setTextVisible(false);
    auto *z = new QHBoxLayout();
    auto *lz = new QLabel(QStringLiteral("Decompressioine "), this);
    gOverall = new QProgressBar(this);
    gOverall->setObjectName(QStringLiteral("gOverall"));
    gOverall->setRange(0, 100);
    z->addWidget(lz);
    z->addWidget(gOverall, 1);
    Corpo()->addWidget(PN_OPERAZIONE);
    Corpo()->addWidget(BARRA);
    Corpo()->addLayout(z);
    Corpo()->addStretch();

    Imposta_tabelle(Apertura::Esclusiva,
                    {&m->artagg, &m->articoli, &m->artnote, &m->classi, &m->ditta, &m->gruppi, &m->lavagna, &m->lavadet,
                     &m->listini, &m->tab_iva, &m->tab_mag, &m->tipoprod, &m->tipostma});
    onClose([this] { m->artmod.Close(); });
}

TFM_SEARTAGLI::~TFM_SEARTAGLI()
{
    finishClose();
}

Tabella &TFM_SEARTAGLI::Variazioni()
{
    return m->artmod;
}

QString TFM_SEARTAGLI::Cartella_pacchetto() const
{
    return QDir(Area_trasferimento_listini()).filePath(QStringLiteral("LISTINI"));
}

bool TFM_SEARTAGLI::formShow()
{
    if (QString errore; !Controlla_area_trasferimento_listini(errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    const QString comune = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(m->artmod, Struttura_artmod(comune)) ||
        !Apri_file_tabella(m->artmod, true, QStringLiteral("_ARTMOD.DBF"), {}, comune, true))
        return false;
    m->aumenti = Leggi_impostazioni_aumenti();
    return Lavoro_base::formShow();
}

void TFM_SEARTAGLI::Azzera_variabili()
{
    Lavoro_base::Azzera_variabili();
    for (QLabel *l :
         {PN_D_ARTNEW, PN_D_ARTAGG, PN_D_LISAGG, PN_D_LISNEW, PN_D_GRUNEW, PN_D_STANEW, PN_D_TPRNEW, PN_D_CLANEW})
        l->clear();
    BARRA->setValue(0);
    gOverall->setValue(0);
    m->in_corso = m->abbandona = false;
    try {
        if (m->artmod.IsOpen())
            m->artmod.Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Mostra_pulsante(TB_CONF, true);
    Mostra_pulsante(TB_LAVAGNA, true);
    Mostra_pulsante(TB_ABORT, false);
    const QString area = m->aumenti.area_generazione;
    Mostra_pulsante(TB_CARTELLA, !area.isEmpty() && QFileInfo(area).isDir());
    PN_OPERAZIONE->setText(QStringLiteral("Pronto"));
}

void TFM_SEARTAGLI::Mostra_contatori(const Esito_aggiorna_listini &e)
{
    auto v = [](int n) { return n == 0 ? QString() : QString::number(n); };
    PN_D_ARTNEW->setText(v(e.articoli_nuovi));
    PN_D_ARTAGG->setText(v(e.articoli_aggiornati));
    PN_D_LISAGG->setText(v(e.listini_variati));
    PN_D_LISNEW->setText(v(e.listini_nuovi));
    PN_D_GRUNEW->setText(v(e.gruppi_nuovi));
    PN_D_STANEW->setText(v(e.status_nuovi));
    PN_D_TPRNEW->setText(v(e.tipi_nuovi));
    PN_D_CLANEW->setText(v(e.classi_nuove));
}

void TFM_SEARTAGLI::Lavoro(int tag)
{
    const bool lavagna = tag == 1;
    const QString nome = lavagna ? QStringLiteral("lavagna.zip") : QStringLiteral("listini.zip");
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nAggiornamento ") +
                      (lavagna ? QStringLiteral("LAVAGNA") : QStringLiteral("LISTINI")) +
                      QStringLiteral(".\n\nConfermi ?"),
                  QStringLiteral(" Aggiornamento ")))
        return;
    m->differenze = 0;
    // The hourglass until the update is done; the report and the
    // questions after it under the normal cursor.
    std::optional<Clessidra> clessidra(std::in_place);
    const QString area = Area_trasferimento_listini();
    const Impostazioni_trasporto_agenti imp = Leggi_impostazioni_trasporto_agenti();
    if (!imp.account.trimmed().isEmpty() && !imp.password.trimmed().isEmpty() && !imp.host.trimmed().isEmpty() &&
        !imp.area.trimmed().isEmpty() &&
        Conferma(QStringLiteral("ATTENZIONE !\n\nSi vogliono aggiornare i dati via WEB ?"),
                 QStringLiteral(" Aggiornamento "))) {
        Mostra_pulsante(TB_CONF, false);
        Mostra_pulsante(TB_LAVAGNA, false);
        Mostra_pulsante(TB_ABORT, true);
        PN_OPERAZIONE->setText(QStringLiteral("Connessione in corso ..."));
        m->in_corso = true;
        const Esito_sito e =
            Preleva_pacchetto_sito(imp, nome, area, QStringLiteral(" Aggiornamento "),
                                   Avanzamento_sito_scambi(SB_INFO, PN_OPERAZIONE, BARRA, m->abbandona));
        m->in_corso = false;
        Mostra_pulsante(TB_ABORT, false);
        Fine_trasferimento_sito(SB_INFO, e);
        if (e != Esito_sito::Effettuato)
            return;
    }
    PN_OPERAZIONE->setText(QStringLiteral("Pronto"));
    const QString archivio = File_pacchetto(area, nome);
    if (archivio.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File ") + nome + QStringLiteral(" inesistente. Fine Lavoro"));
        return;
    }
    QString errore;
    if (!Estrai_pacchetto_listini(archivio, Cartella_pacchetto(), lavagna, errore)) {
        Mostra_messaggio(errore);
        return;
    }
    gOverall->setValue(100);
    Esito_aggiorna_listini esito;
    bool ok = false;
    {
        Operazione_lunga op(Barra(), lavagna ? QStringLiteral(" Aggiornamento Lavagna ")
                                             : QStringLiteral(" Aggiornamento Listini "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        auto passo = [&op](const QString &stato) {
            op.mostra(stato);
            return !op.abbandonato();
        };
        if (lavagna) {
            op.mostra(QStringLiteral(" Aggiornamento Lavagna in corso ... "));
            ok = Aggiorna_da_pacchetto_lavagna(m->lavagna, m->lavadet, Cartella_pacchetto(), esito, passo);
        } else {
            op.mostra(QStringLiteral(" Reindex dati in corso ... Attendere "));
            const Tabelle_aggiorna_listini t{m->articoli, m->listini, m->gruppi,  m->tipostma, m->tipoprod, m->classi,
                                             m->artnote,  m->artagg,  m->tab_iva, m->tab_mag,  m->artmod};
            ok = Aggiorna_da_pacchetto_listini(t, Cartella_pacchetto(), esito, passo);
        }
    }
    clessidra.reset();
    if (!ok) {
        if (!esito.errore.isEmpty())
            Mostra_messaggio(esito.errore);
        return;
    }
    Mostra_contatori(esito);
    m->listino = esito.listino;
    m->differenze = esito.differenze;
    SB_INFO->setSimpleText(QString());
    if (!esito.fatto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessun dato da aggiornare."));
        return;
    }
    if (!lavagna) {
        if (m->artmod.RecCount() > 0)
            eseguelastampa();
        if (m->differenze > 0 && m->listino >= 1 && m->listino <= 30)
            File_Excel();
    }
    Mostra_messaggio(QStringLiteral("Aggiornamento Terminato"));
}

QByteArray TFM_SEARTAGLI::Layout_variazioni()
{
    QString x;
    auto a = [&x](const QString &s) { x += s + QLatin1Char('\n'); };
    auto mm = [](double v) { return QString::number(v, 'f', 1); };
    auto etichetta = [&](const QString &nome, double px, double py, double w, const QString &testo, const char *al) {
        a(QStringLiteral(
              "  <label name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4\" bold=\"1\" align=\"%5\"><text>%6</text></label>")
              .arg(nome, mm(px), mm(py), mm(w), QString::fromLatin1(al), testo));
    };
    auto campo = [&](const QString &nome, double px, double py, double w, const QString &f, bool numero) {
        a(QStringLiteral(
              "  <field name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4\" pipeline=\"PP_STAMPA\" field=\"%5\"%6/>")
              .arg(nome, mm(px), mm(py), mm(w), f,
                   numero ? QStringLiteral(" format=\"#,0.00##\" align=\"right\" blankWhenZero=\"1\"") : QString()));
    };
    QStringList campi{QStringLiteral("CODICE"), QStringLiteral("DESC")};
    for (int n = 1; n <= 7; ++n)
        campi << QStringLiteral("PREZZO_%1").arg(n) << QStringLiteral("PREZZO_%1V").arg(n)
              << QStringLiteral("SCONTOL_%1").arg(n) << QStringLiteral("SCONTOL_%1V").arg(n);
    a(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    a(QStringLiteral(
        "<report version=\"1\" title=\"Articoli - Report Aggiornamento Listini\" pipeline=\"PP_STAMPA\">"));
    a(QStringLiteral(" <page width=\"210\" height=\"297\" orientation=\"landscape\" left=\"10\" top=\"10\" "
                     "right=\"10\" bottom=\"10\"/>"));
    a(QStringLiteral(" <pipeline name=\"PP_DITTA\" fields=\"DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA\"/>"));
    a(QStringLiteral(" <pipeline name=\"PP_STAMPA\" fields=\"%1\"/>").arg(campi.join(QLatin1Char(','))));
    a(QStringLiteral(" <band kind=\"pageHeader\" height=\"34\">"));
    a(QStringLiteral("  <field name=\"DB_DI_RAGIONE\" x=\"0\" y=\"0\" w=\"150\" h=\"6\" size=\"11\" bold=\"1\" "
                     "pipeline=\"PP_DITTA\" field=\"DI_RAGIONE\"/>"));
    // Leading blanks off each part; the trailing ones are the fields'
    // padding, off too, so that the VAT number stays on the line.
    a(QStringLiteral(
        "  <field name=\"DB_INDIRIZZO\" x=\"0\" y=\"6\" w=\"200\" h=\"4.5\" expression='TRIM(PP_DITTA.DI_INDIRIZ) "
        "+ \" \" + TRIM(PP_DITTA.DI_CAPCITT) + \"  P.IVA \" + TRIM(PP_DITTA.DI_PARTITA)'/>"));
    a(QStringLiteral("  <label name=\"LBS_TITOLO\" x=\"0\" y=\"13\" w=\"277\" h=\"7\" size=\"12\" bold=\"1\" "
                     "align=\"center\"><text>LISTA VARIAZIONE ARTICOLI E LISTINI</text></label>"));
    etichetta(QStringLiteral("LBS_ARTICOLO"), 0, 23, 87, QStringLiteral("ARTICOLO"), "center");
    etichetta(QStringLiteral("LBS_CODICE"), 0, 28, 28, QStringLiteral("codice"), "left");
    etichetta(QStringLiteral("LBS_DESC"), 29, 28, 58, QStringLiteral("descrizione"), "left");
    for (int n = 1; n <= 7; ++n) {
        const double px = 88 + (n - 1) * 27;
        etichetta(QStringLiteral("LBS_LISTINO%1").arg(n), px, 23, 26, QStringLiteral("LISTINO %1").arg(n), "center");
        etichetta(QStringLiteral("LBS_PREZZO%1").arg(n), px, 28, 17, QStringLiteral("prezzo"), "right");
        etichetta(QStringLiteral("LBS_SCONTO%1").arg(n), px + 17.5, 28, 8.5, QStringLiteral("% sc."), "right");
    }
    a(QStringLiteral("  <line name=\"LN_TESTA\" x=\"0\" y=\"33\" w=\"277\" h=\"0.3\"/>"));
    a(QStringLiteral(" </band>"));
    a(QStringLiteral(" <band kind=\"detail\" height=\"9\">"));
    campo(QStringLiteral("DB_CODICE"), 0, 0.5, 28, QStringLiteral("CODICE"), false);
    campo(QStringLiteral("DB_DESC"), 29, 0.5, 58, QStringLiteral("DESC"), false);
    for (int n = 1; n <= 7; ++n) {
        const double px = 88 + (n - 1) * 27;
        campo(QStringLiteral("DB_PREZZO_%1").arg(n), px, 0.5, 17, QStringLiteral("PREZZO_%1").arg(n), true);
        campo(QStringLiteral("DB_PREZZO_%1V").arg(n), px, 4.5, 17, QStringLiteral("PREZZO_%1V").arg(n), true);
        campo(QStringLiteral("DB_SCONTOL_%1").arg(n), px + 17.5, 0.5, 8.5, QStringLiteral("SCONTOL_%1").arg(n), true);
        campo(QStringLiteral("DB_SCONTOL_%1V").arg(n), px + 17.5, 4.5, 8.5, QStringLiteral("SCONTOL_%1V").arg(n), true);
    }
    a(QStringLiteral(" </band>"));
    a(QStringLiteral(" <band kind=\"pageFooter\" height=\"6\">"));
    a(QStringLiteral(
        "  <sysvar name=\"SV_PAGINA\" x=\"0\" y=\"1\" w=\"60\" h=\"4.5\"><text>pageofpages</text></sysvar>"));
    a(QStringLiteral(
        "  <label name=\"LBS_PIEDE\" x=\"90\" y=\"1\" w=\"97\" h=\"4.5\" align=\"center\"><text></text></label>"));
    a(QStringLiteral(
        "  <sysvar name=\"SV_DATA\" x=\"217\" y=\"1\" w=\"60\" h=\"4.5\" align=\"right\"><text>date</text></sysvar>"));
    a(QStringLiteral(" </band>"));
    a(QStringLiteral("</report>"));
    return x.toUtf8();
}

void TFM_SEARTAGLI::eseguelastampa(bool disegno)
{
    static const Layout_stampa righe;
    Stampa_lavoro_scambi({.righe = m->artmod,
                          .layout = righe,
                          .modello = QStringLiteral("Articoli - Report Aggiornamento Listini.RTM"),
                          .intestazione = QString(),
                          .documento = QStringLiteral("Variazione articoli e listini"),
                          .disegno = disegno,
                          .finestra = this,
                          .proprio = Layout_variazioni(),
                          .ditta = &m->ditta});
}

void TFM_SEARTAGLI::File_Excel()
{
    BARRA->setValue(0);
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la generazione del file Excel ?"),
                  QStringLiteral(" Excel ")))
        return;
    QString messaggio;
    Esito_aumenti e;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" File Excel "));
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Elaborazione struttura file in corso ..."));
        e = Scrivi_file_aumenti(m->artmod, m->aumenti, m->listino, Oggi(), messaggio, [&op](int n, int totale) {
            op.progresso(n, totale);
            return !op.abbandonato();
        });
    }
    BARRA->setValue(0);
    SB_INFO->setSimpleText(QString());
    if (!messaggio.isEmpty())
        Mostra_messaggio(messaggio);
    if (e == Esito_aumenti::Completato)
        ui::desktop().openFile(File_aumenti(m->aumenti, Oggi()));
}

void TFM_SEARTAGLI::TB_CARTELLAClick()
{
    const QString area = m->aumenti.area_generazione.trimmed();
    if (!area.isEmpty() && QFileInfo(area).isDir())
        ui::desktop().openFolder(area);
}

void TFM_SEARTAGLI::TB_ABORTClick()
{
    m->abbandona = true;
}

bool TFM_SEARTAGLI::canClose()
{
    return !m->in_corso;
}

} // namespace vorn
