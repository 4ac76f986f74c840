#include "exchange/u_seddttdn.h"

#include "exchange/stampa_scambi.h"
#include "exchange/tasti_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/scambio/consegne_negozi.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "selezioni/selezione_documenti.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SEDDTTDN *FM_SEDDTTDN = nullptr;

struct TFM_SEDDTTDN::Impl
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, classi{QStringLiteral("CLASSI")}, clienti{QStringLiteral("CLIENTI")},
        ditta{QStringLiteral("DITTA")}, gruppi{QStringLiteral("GRUPPI")}, listini{QStringLiteral("LISTINI")},
        negozi{QStringLiteral("NEGOZI")}, tipoprod{QStringLiteral("TIPOPROD")}, tipostma{QStringLiteral("TIPOSTMA")};
    Tabella negtra{QStringLiteral("_NEGTRA")}, negddt{QStringLiteral("_NEGDDT")}, negrep{QStringLiteral("_NEGREP")};
    int di_negozio = 0;
};

TFM_SEDDTTDN::TFM_SEDDTTDN(QWidget *owner)
    : Form_scambi(owner, QStringLiteral("FM_SEDDTTDN")), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" DDT - Trasferimento documenti a negozi"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Barra_scambi(this,
                              {.exit = &TB_EXIT,
                               .pulizia = &TB_PULIZIA,
                               .conf = &TB_CONF,
                               .azzera = [this] { Azzera_variabili(); },
                               .conferma = [this] { TB_ELABORAClick(); }},
                              {{&TB_GENERA, "TB_GENERA", QStringLiteral(" Conferma il trasferimento"),
                                QStringLiteral("Conferma il trasferimento"), [this] { TB_GENERAClick(); }}}));

    PN_PAGINE = new QStackedWidget(this);
    v->addWidget(PN_PAGINE, 1);
    PN_SELEZIONE = new QWidget(PN_PAGINE);
    PN_SELEZIONE->setObjectName(QStringLiteral("PN_SELEZIONE"));
    PN_PAGINE->addWidget(PN_SELEZIONE);
    auto *sv = new QVBoxLayout(PN_SELEZIONE);
    auto *gruppo = new QGroupBox(QStringLiteral(" Selezione documenti "), PN_SELEZIONE);
    auto *f = new QFormLayout(gruppo);
    const auto riga = Righe_scambi(f);
    selezione = std::make_unique<Selezione_documenti>(gruppo, riga);
    ED_SIGLA = new ui::CodeEdit(gruppo, QStringLiteral("ED_SIGLA"), 3);
    riga(QStringLiteral("Sigla"), {ED_SIGLA});
    sv->addWidget(gruppo);
    sv->addStretch();

    DBG_NEG = new ui::WorkGrid(PN_PAGINE, QStringLiteral("DBG_NEG"));
    PN_PAGINE->addWidget(DBG_NEG);
    DBG_NEG->markField.clear();
    DBG_NEG->removable = false;
    DBG_NEG->appendRows = false;
    DBG_NEG->setBands(
        {{QStringLiteral("Selezionare i Negozi per il trasferimento dei documenti - Click con il Mouse")}});
    auto col = [](const char *campo, const char *titolo, int larghezza, char tipo) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_NEG") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.checkColumn = tipo == 'L';
        return c;
    };
    DBG_NEG->setColumns({col("SELEZIONE", "Seleziona", 80, 'L'), col("DESC", "Negozio", 300, 'C')});
    DBG_NEG->canEdit = [](uint32_t, const QString &) { return false; };
    connect(DBG_NEG, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { DBG_NEGClick(); });
    DBG_NEG->onKeyDown = [this](QKeyEvent *e) {
        return Tasti_lista_scambi(
            e, [this] { DBG_NEGClick(); }, {}, {}, [this] { Azzera_variabili(); });
    };

    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({360, 200});
    v->addWidget(SB_INFO);
    resize(760, 420);
    Tasti_scambi([this] { Azzera_variabili(); }, [this] { TB_ELABORAClick(); }, {DBG_NEG});
    onClose([this] {
        DBG_NEG->attachTable(nullptr);
        for (Tabella *t : {&m->negtra, &m->negddt, &m->negrep})
            t->Close();
    });
}

TFM_SEDDTTDN::~TFM_SEDDTTDN()
{
    finishClose();
}

Tabella &TFM_SEDDTTDN::Negozi_offerti()
{
    return m->negtra;
}

Tabella &TFM_SEDDTTDN::Rapporto()
{
    return m->negrep;
}

bool TFM_SEDDTTDN::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella t;
    const auto lavoro = [&area](const char *file, QStringList nomi, std::vector<char> tipi, std::vector<int> larg,
                                std::vector<int> dec) {
        return Nuova_tabella_lavoro{.cartella = area,
                                    .file = QString::fromLatin1(file),
                                    .nomi = std::move(nomi),
                                    .tipi = std::move(tipi),
                                    .larghezze = std::move(larg),
                                    .decimali = std::move(dec)};
    };
    const Nuova_tabella_lavoro negtra = lavoro(
        "_NEGTRA.DBF",
        {"NUMERO", "DESC", "MMCC_CLI", "SSSS_CLI", "MMCC_FOR", "SSSS_FOR", "NEDISCOARC", "NEAREAARC", "SELEZIONE"},
        {'N', 'C', 'N', 'N', 'N', 'N', 'C', 'C', 'L'}, {2, 30, 4, 4, 4, 4, 1, 100, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Nuova_tabella_lavoro negrep = lavoro(
        "_NEGREP.DBF", {"NUMERO", "DESC", "NUMDDT", "DATADDT", "NOTE", "TGEN", "DISCO", "AREA", "TIPO", "FILEGEN"},
        {'N', 'C', 'N', 'D', 'C', 'N', 'C', 'C', 'C', 'C'}, {2, 30, 6, 8, 20, 15, 1, 100, 1, 30},
        {0, 0, 0, 0, 0, 2, 0, 0, 0, 0});
    if (!Crea_tabella_lavoro(t, negtra) || !Crea_tabella_lavoro(t, negrep) ||
        !Crea_tabella_lavoro(t, Struttura_pacchetto_negozio(area, QStringLiteral("_NEGDDT.DBF"))))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false,
                      {&m->articoli, &m->bolle, &m->bolmov, &m->causamag, &m->classi, &m->clienti, &m->ditta,
                       &m->gruppi, &m->listini, &m->negozi, &m->tipoprod, &m->tipostma},
                      {}, catalogo, true))
        return false;
    for (const auto &[tabella, file] : {std::pair{&m->negtra, "_NEGTRA.DBF"}, std::pair{&m->negddt, "_NEGDDT.DBF"},
                                        std::pair{&m->negrep, "_NEGREP.DBF"}})
        if (!Apri_file_tabella(*tabella, true, QString::fromLatin1(file), {}, area, true))
            return false;
    Azzera_variabili();
    return true;
}

void TFM_SEDDTTDN::Azzera_variabili()
{
    QApplication::restoreOverrideCursor();
    Ripristina_ambiente_tabelle();
    DBG_NEG->attachTable(nullptr);
    try {
        for (Tabella *t : {&m->negtra, &m->negddt, &m->negrep})
            t->Zap();
        m->ditta.GoTop();
        m->di_negozio = m->ditta.Eof() || m->ditta.FieldNum("DI_NEGOZIO") < 1 ? 0 : m->ditta.GetInteger("DI_NEGOZIO");
        Pulisci_form(this);
        selezione->Azzera(m->bolle);
        selezione->Date_da_testate(m->bolle, 5);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    PN_PAGINE->setCurrentWidget(PN_SELEZIONE);
    TB_CONF->show();
    TB_GENERA->hide();
    selezione->ME_DATAINI->setFocus();
}

bool TFM_SEDDTTDN::TB_ELABORAClick()
{
    if (!selezione->Controlli())
        return false;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Negozi in corso ..."));
    try {
        m->negtra.Zap();
        for (const Negozio &n : Negozi_destinazione(m->negozi, m->di_negozio)) {
            Tabella &t = m->negtra;
            t.AppendBlank();
            t.ReplaceDouble("NUMERO", n.numero);
            t.ReplaceString("DESC", n.desc);
            t.ReplaceDouble("MMCC_CLI", n.mmcc_cli);
            t.ReplaceDouble("SSSS_CLI", n.ssss_cli);
            t.ReplaceDouble("MMCC_FOR", n.mmcc_for);
            t.ReplaceDouble("SSSS_FOR", n.ssss_for);
            t.ReplaceString("NEDISCOARC", n.disco);
            t.ReplaceString("NEAREAARC", n.area);
            t.ReplaceLogical("SELEZIONE", false);
            t.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    SB_INFO->setPanelText(0, QString());
    if (m->negtra.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Negozi non specificati per il trasferimento dei documenti."));
        Azzera_variabili();
        return false;
    }
    m->negtra.GoTop();
    DBG_NEG->attachTable(&m->negtra);
    DBG_NEG->goToRow(0, 0);
    PN_PAGINE->setCurrentWidget(DBG_NEG);
    TB_CONF->hide();
    TB_GENERA->show();
    DBG_NEG->setFocus();
    return true;
}

void TFM_SEDDTTDN::DBG_NEGClick()
{
    const uint32_t r = DBG_NEG->currentRecNo();
    if (r == 0)
        return;
    Tabella &t = m->negtra;
    t.Go(r);
    t.ReplaceLogical("SELEZIONE", !t.GetLogical("SELEZIONE"));
    t.Commit();
    DBG_NEG->reload();
}

void TFM_SEDDTTDN::TB_GENERAClick()
{
    std::vector<Negozio> scelti;
    Tabella &t = m->negtra;
    for (t.GoTop(); !t.Eof(); t.Skip())
        if (t.GetLogical("SELEZIONE")) {
            Negozio n;
            if (Trova_negozio(m->negozi, t.GetInteger("NUMERO"), n))
                scelti.push_back(n);
        }
    if (scelti.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un Negozio."));
        DBG_NEG->setFocus();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("Trasferimento documenti a negozi. Confermi ?"), QStringLiteral(" DDT "), 292) !=
        Si) {
        Azzera_variabili();
        return;
    }
    const Selezione_documenti::Limiti l = selezione->Limiti_effettivi();
    const Selezione_ddt_negozi sel{
        .dal = l.dal, .al = l.al, .numero_da = l.da, .numero_a = l.a, .sigla = ED_SIGLA->text().trimmed()};
    bool abbandonato = false;
    int righe = 0;
    try {
        m->negrep.Zap();
        Avanzamento_barra barra(SB_INFO);
        Operazione_lunga op(&barra, QStringLiteral(" Trasferimento DDT "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        const Tabelle_sede_negozi tabelle{m->bolle,  m->bolmov,   m->causamag, m->articoli, m->listini,
                                          m->gruppi, m->tipostma, m->tipoprod, m->classi};
        for (const Negozio &n : scelti) {
            if (op.abbandonato()) {
                abbandonato = true;
                break;
            }
            SB_INFO->setPanelText(0, QStringLiteral(" Selezione Negozio ") + n.desc);
            std::vector<Ddt_negozio> esiti;
            // A line error is shown when met, before the next document.
            const bool completo = Scrivi_pacchetti_negozio(
                tabelle, m->negddt, n, sel, esiti,
                [&](int numero) {
                    SB_INFO->setPanelText(1, QStringLiteral(" DDT N° ") + QString::number(numero));
                    return op.abbandonato();
                },
                [](const QString &messaggio) { Mostra_messaggio(messaggio); });
            for (const Ddt_negozio &e : esiti) {
                if (!e.errore.isEmpty())
                    continue;
                Tabella &r = m->negrep;
                r.AppendBlank();
                r.ReplaceDouble("NUMERO", n.numero);
                r.ReplaceString("DESC", n.desc);
                r.ReplaceDouble("NUMDDT", e.numero);
                r.ReplaceDate("DATADDT", e.data);
                r.ReplaceString("NOTE", e.trasferito ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasferito"));
                r.ReplaceDouble("TGEN", e.tgen);
                r.ReplaceString("DISCO", n.disco);
                r.ReplaceString("AREA", n.area);
                if (e.trasferito) {
                    r.ReplaceString("TIPO", QStringLiteral("X"));
                    r.ReplaceString("FILEGEN", e.filegen);
                }
                r.Commit();
                ++righe;
            }
            if (!completo) {
                abbandonato = true;
                break;
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Azzera_variabili();
        return;
    }
    if (righe > 0) {
        Stampa();
        const bool chiuso = ZipDati();
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        if (chiuso)
            Mostra_messaggio(QStringLiteral("Trasferimento Documenti terminato."));
    } else if (!abbandonato) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Documenti da trasferire inesistenti con le selezioni impostate."));
    }
    Azzera_variabili();
}

Layout_stampa TFM_SEDDTTDN::Layout_trasferimento()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("TRASFERIMENTO DDT A NEGOZI");
    l.gruppo = QStringLiteral("STR(PP_STAMPA.NUMERO,2)");
    l.colonne_gruppo = {{QStringLiteral("NEGOZIO"), QStringLiteral("DESC"), 70}};
    l.colonne = {{QStringLiteral("numero"), QStringLiteral("NUMDDT"), 20, {}, true, true},
                 {QStringLiteral("data"), QStringLiteral("DATADDT"), 24},
                 {QStringLiteral("TOTALE"), QStringLiteral("TGEN"), 30, QStringLiteral("#,0.00"), true},
                 {QStringLiteral("Note"), QStringLiteral("NOTE"), 40}};
    l.bande = {{QStringLiteral("DDT"), 2}};
    return l;
}

void TFM_SEDDTTDN::Stampa()
{
    const Layout_stampa l = Layout_trasferimento();
    Stampa_lavoro_scambi({.righe = m->negrep,
                          .layout = l,
                          .modello = QStringLiteral("DDT - Trasferimento.RTM"),
                          .intestazione = QString(),
                          .documento = QStringLiteral("Trasferimento DDT a negozi")});
}

bool TFM_SEDDTTDN::ZipDati()
{
    SB_INFO->setPanelText(0, QStringLiteral(" Compressione dati in corso ... "));
    QStringList archivi;
    Avanzamento_barra barra(SB_INFO);
    {
        Operazione_lunga op(&barra, QStringLiteral(" Trasferimento DDT "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        Tabella &r = m->negrep;
        for (r.GoTop(); !r.Eof(); r.Skip()) {
            if (r.GetTrimString("TIPO") != u"X")
                continue;
            if (op.abbandonato()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Non tutti i documenti sono stati compressi."));
                return true;
            }
            SB_INFO->setPanelText(1, QStringLiteral(" DDT N° ") + QString::number(r.GetInteger("NUMDDT")));
            Negozio n;
            n.disco = r.GetTrimString("DISCO");
            n.area = r.GetTrimString("AREA");
            const QString filegen = r.GetTrimString("FILEGEN");
            QString errore;
            if (!Comprimi_pacchetto_negozio(n.Cartella(), filegen, errore)) {
                Mostra_messaggio(errore);
                break;
            }
            archivi << QDir(n.Cartella()).filePath(filegen + QStringLiteral(".ZIP"));
        }
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Fine Compressione dati."));
    const Impostazioni_trasporto_agenti imp = Leggi_impostazioni_trasporto_agenti();
    if (imp.account.trimmed().isEmpty() || imp.password.trimmed().isEmpty() || imp.host.trimmed().isEmpty() ||
        imp.area.trimmed().isEmpty())
        return true;
    if (Chiedi_conferma(QStringLiteral("Si vogliono riportare i documenti nella cartella del Sito ?"),
                        QStringLiteral(" Trasferimento Documenti "), 292) != Si)
        return true;
    SB_INFO->setPanelText(0, QStringLiteral(" Collegamento al Sito in corso ... "));
    Operazione_lunga op(&barra, QStringLiteral(" Trasferimento DDT "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    QString errore;
    bool connesso = true;
    if (!Invia_pacchetti_negozi(
            imp, archivi, errore,
            [&] {
                SB_INFO->setPanelText(0, QStringLiteral(" Trasferimento documenti al sito in corso ... "));
                return !op.abbandonato();
            },
            &connesso))
        Mostra_messaggio(errore);
    // Without the site the command ends on its message alone.
    return connesso;
}

} // namespace vorn
