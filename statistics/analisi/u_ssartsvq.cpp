#include "statistics/analisi/u_ssartsvq.h"

#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SSARTSVQ *FM_SSARTSVQ = nullptr;

namespace {

const QStringList kOrdina_svq{QStringLiteral("Articolo"),  QStringLiteral("Gruppo"),   QStringLiteral("Tipo prodotto"),
                              QStringLiteral("Categoria"), QStringLiteral("Status"),   QStringLiteral("Status A"),
                              QStringLiteral("Status B"),  QStringLiteral("Status C"), QStringLiteral("Status D")};

QString Quantita_svq(const QVariant &v)
{
    return Formatta_picture(v.toDouble(),
                            {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

std::function<QString(const QVariant &)> Picture_svq(const char *picture, int decimali)
{
    return [p = QString::fromLatin1(picture), decimali](const QVariant &v) {
        return Formatta_picture(v.toDouble(), {.picture = p, .decimali = decimali, .strip = true});
    };
}

std::vector<ui::GridColumn> Colonne_svq()
{
    const QString g = QStringLiteral("DBG_LIS");
    std::vector<ui::GridColumn> c{Colonna_lista(g, "CODICE", QStringLiteral("codice"), 0, 'C', 120),
                                  Colonna_lista(g, "DESCART", QStringLiteral("descrizione"), 0, 'C', 240),
                                  Colonna_lista(g, "GR1", QStringLiteral("."), 0, 'C', 160),
                                  Colonna_lista(g, "QTACOR", QStringLiteral("corrente"), 1, 'N', 90),
                                  Colonna_lista(g, "QTAPRE", QStringLiteral("precedente"), 1, 'N', 90),
                                  Colonna_lista(g, "PERCVAR", QStringLiteral("% variazione"), 1, 'N', 80),
                                  Colonna_lista(g, "QTATOTPRE", QString(), 2, 'N', 90),
                                  Colonna_lista(g, "INCFIRST", QStringLiteral("1° periodo"), 3, 'N', 70),
                                  Colonna_lista(g, "INCLAST", QStringLiteral("2° periodo"), 3, 'N', 70),
                                  Colonna_lista(g, "PROSPSP", QStringLiteral("2° periodo"), 4, 'N', 90),
                                  Colonna_lista(g, "PROSPTO", QStringLiteral("TOTALE"), 4, 'N', 90),
                                  Colonna_lista(g, "PROSPSM", QStringLiteral("soglia 6 mesi"), 4, 'N', 90),
                                  Colonna_lista(g, "GIACENZA", QStringLiteral("giacenza attuale"), 5, 'N', 90),
                                  Colonna_lista(g, "GIORNIFIN", QStringLiteral("giorni in giacenza"), 5, 'N', 80),
                                  Colonna_lista(g, "ORDINATO", QStringLiteral("ordinato"), 5, 'N', 90),
                                  Colonna_lista(g, "DATA_C_ORD", QStringLiteral("data ultimo ordine"), 5, 'D', 92)};
    c[0].footerSummary = ui::Summary::Count;
    c[0].summaryText = [](double n) { return QStringLiteral("Codici : ") + QString::number(qint64(n)); };
    c[0].canGroup = c[1].canGroup = false;
    c[2].groupColor = QColor(ui::kColorMoneyGreen);
    for (ui::GridColumn &x : c) {
        if (x.type != 'N')
            continue;
        x.alignment = Qt::AlignRight | Qt::AlignVCenter;
        x.getText = &Quantita_svq;
        if (x.field == u"QTACOR" || x.field == u"QTAPRE" || x.field == u"QTATOTPRE" || x.field == u"PROSPSP" ||
            x.field == u"PROSPTO") {
            Piede_somma(x);
            // "#,0.##;-#,0.##; ": grouped, up to two decimals, blank for 0.
            x.summaryText = [](double s) {
                return s == 0 ? QString()
                              : QLocale(QLocale::Italian)
                                    .toString(s, 'f', 2)
                                    .remove(QRegularExpression(QStringLiteral(",?0+$")));
            };
        }
    }
    c[5].getText = Picture_svq("@ZE 99999,99", 2);
    c[7].getText = c[8].getText = Picture_svq("@ZE 999,99", 2);
    c[13].getText = Picture_svq("@ZE 999999", 0);
    // The variation: light red below 0, light green above.
    c[5].rowColor = [](const ui::GridRow &r) {
        const double v = r.value(QStringLiteral("PERCVAR")).toDouble();
        return v < 0 ? QColor(251, 213, 202) : v > 0 ? QColor(192, 220, 192) : QColor();
    };
    c[15].alignment = Qt::AlignCenter;
    c[15].getText = [](const QVariant &v) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    return c;
}

// The bands, with the working year's captions after a run (anno 0: the
// design's).
std::vector<ui::GridBand> Bande_svq(int anno = 0)
{
    return {{QString()},
            {QStringLiteral("QTA' PERIODO")},
            {QStringLiteral("QTA' TOTALE")},
            {anno ? QStringLiteral("% INCIDENZA ") + QString::number(anno - 1) : QStringLiteral("% INCIDENZA")},
            {QStringLiteral("PROSPETTIVA ") + (anno ? QString::number(anno) : QString())},
            {QStringLiteral("ALTRI DATI")}};
}

} // namespace

TFM_SSARTSVQ::TFM_SSARTSVQ(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSARTSVQ"),
                    .titolo = QStringLiteral(" Articoli - Analisi qtà venduta per riordino"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QStringLiteral("Articoli - Analisi qtà venduta per riordino.rtm"),
                    .personale = false,
                    .griglia = true,
                    .didascalia_excel = QStringLiteral(" Esporta Excel"),
                    .suggerimento_excel = QStringLiteral("Esporta Excel"),
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                    .titolo_excel = QStringLiteral("Articoli - Analisi qtà venduta per riordino"),
                    .margini = true,
                    .interno = &TFM_SSARTSVQ::Layout_interno,
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))), m_sql(std::make_unique<SqlConnection>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma l'elaborazione"));
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori,
        Selezione_articoli::Impostazioni{.mezzi = false,
                                         .ordini = 2,
                                         .fornitore_forab = true,
                                         .intervallo_memorizzato = false,
                                         .chiavi_maiuscole = false,
                                         .lista_fornitori =
                                             Selezione_articoli::Impostazioni::Lista_fornitori::Codici_contabili},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    ME_ADATA = Data("ME_ADATA");
    Riga(QStringLiteral("FINO A DATA"), {ME_ADATA});
    ED_ZFORN = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ZFORN"), 5);
    BTR_ZFORN = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ZFORN"));
    BTR_ZFORN->setToolTip(QStringLiteral("Ricerca la sigla fornitore"));
    BTR_ZFORN->setFocusPolicy(Qt::NoFocus);
    LB_D_ZFORN = Descrizione("LB_D_ZFORN");
    Riga(QStringLiteral("Sigla fornitore"), {ED_ZFORN, BTR_ZFORN, LB_D_ZFORN});
    QObject::connect(BTR_ZFORN, &QToolButton::clicked, this, [this] { BTR_ZFORNClick(); });
    CB_RAGGRUPPA = new QComboBox(dxTS_DATI);
    CB_RAGGRUPPA->setObjectName(QStringLiteral("CB_RAGGRUPPA"));
    CB_RAGGRUPPA->addItems(kOrdina_svq);
    Riga(QStringLiteral("Ordina per"), {CB_RAGGRUPPA});
    ED_AGESTA = new QLineEdit(dxTS_DATI);
    ED_AGESTA->setObjectName(QStringLiteral("ED_AGESTA"));
    ED_AGESTA->setMaxLength(800);
    ED_AGESTA->setReadOnly(true);
    BTR_AGESTA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_AGESTA"));
    BTR_AGESTA->setToolTip(QStringLiteral("Selezione agenti"));
    BTR_AGESTA->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Agenti esclusi"), {ED_AGESTA, BTR_AGESTA});
    QObject::connect(BTR_AGESTA, &QToolButton::clicked, this, [this] { BTR_AGESTAClick(); });
    Accanto(ME_DATAELAB, Image4);
    // Enter and Tab: the dates after the range, the group before the
    // supplier; the rows in that order.
    Ordine_campi({"CB_TIPOORD", "ED_CODICEINI", "ED_CODICEFIN", "ME_DATAELAB", "ME_ADATA", "ED_CATEGORIA",
                  "ED_TIPO_PROD", "ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD", "ED_GRUPPO",
                  "AE_MMCC_FORAB", "AE_SSSS_FORAB", "ED_ZFORN", "CB_RAGGRUPPA", "ED_AGESTA"});
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    Sposta_riga("ME_ADATA", "ME_DATAELAB");
    Sposta_riga("AE_MMCC_FORAB", "ED_GRUPPO");
    Albero = new Albero_codici(dxTS_DATI, Lista_codici(4, QLatin1Char(',')));
    Albero->dxTL_STA->headerItem()->setText(2, QStringLiteral("Nominativo"));
    Albero->Su_chiusura = [this] { Mostra_comando(TB_CONF, true); };
    std::tie(TB_RAGGRUPPA, TB_ESPANDE) = Comandi_gruppi("TB_RAGGRUPPA", "TB_ESPANDE");
    // The result grid goes on the selection frame's own "Lista" page, as in
    // every selection form.
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_LIS"), Colonne_svq(),
                                                   Bande_svq());
    lista->griglia->setFooterVisible(true);
    lista->griglia->setBandStyle(QColor::fromRgb(ui::kColorMoneyGreen), QColor(), false);
    pagina->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), pagina->parentWidget());
    resize(1000, 620);
}

TFM_SSARTSVQ::~TFM_SSARTSVQ()
{
    if (FM_SSARTSVQ == this)
        FM_SSARTSVQ = nullptr;
}

bool TFM_SSARTSVQ::formShow()
{
    if (!Apri_archivi(false, {m_agenti.get(), m_areedit.get(), m_articoli.get(), &Ditta(), m_fornitori.get()}, {},
                      *m_catalogo, true))
        return false;
    // The agents' tree: TUTTI, then every agent by its four-digit code.
    std::vector<Voce_codice> righe;
    Tabella &a = *m_agenti;
    for (a.SetOrder(1), a.GoTop(); !a.Eof(); a.Skip(1))
        if (!a.IsDeleted() && a.GetInteger("CODICE") > 0)
            righe.push_back({Numero_con_zeri(a.GetInteger("CODICE"), 4), a.GetTrimString("NOMINATIVO").toUpper()});
    Albero->Imposta(QStringLiteral("Considera tutti gli Agenti"), std::move(righe));
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSARTSVQ::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSARTSVQ::Azzera_variabili()
{
    m_sql->disconnect();
    if (Albero)
        Albero->hide();
    Lista_stampa::Azzera_variabili();
    if (!m_articoli->IsOpen())
        return;
    ME_ADATA->setDate(Oggi());
    CB_RAGGRUPPA->setCurrentIndex(0);
    ED_ZFORN->clear();
    LB_D_ZFORN->clear();
    ED_AGESTA->clear();
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

void TFM_SSARTSVQ::Uscita_campo(QWidget *w, bool cambiato)
{
    if (Pannello->Uscita(w, cambiato))
        return;
    if (w == ED_ZFORN && cambiato) {
        QString fornitore, sigla;
        const QString testo = ED_ZFORN->text().trimmed();
        if (testo.isEmpty() || Cerca_sigla_fornitore(testo, fornitore, sigla, false, m_fornitori.get()) > 0)
            LB_D_ZFORN->setText(fornitore);
        else
            BTR_ZFORNClick();
    }
}

void TFM_SSARTSVQ::BTR_ZFORNClick()
{
    QString fornitore, sigla;
    if (Cerca_sigla_fornitore(ED_ZFORN->text().trimmed(), fornitore, sigla, true, m_fornitori.get()) > 0) {
        ED_ZFORN->setText(sigla);
        LB_D_ZFORN->setText(fornitore);
    } else {
        ED_ZFORN->clear();
        LB_D_ZFORN->clear();
    }
    ED_ZFORN->setFocus();
}

void TFM_SSARTSVQ::BTR_AGESTAClick()
{
    Mostra_comando(TB_CONF, false);
    Albero->Apri(ED_AGESTA, QStringLiteral("Selezionare i codici da non elaborare.  [ESC per uscire]"),
                 QStringLiteral("Codice"));
}

bool TFM_SSARTSVQ::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (Albero->isVisible() && (w == Albero->dxTL_STA || Albero->isAncestorOf(w)))
        return Albero->Tasto(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return Lista_stampa::inputKeyDown(w, e);
}

bool TFM_SSARTSVQ::Controlli()
{
    if (Albero->isVisible())
        return false;
    if (!Controllo_data(ME_ADATA->text(), false, false)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la data fine periodo."));
        ME_ADATA->setFocus();
        return false;
    }
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    const QDate fino = ME_ADATA->date();
    if (d.Eof() || fino < d.GetDate("DI_DATAILA") || fino > d.GetDate("DI_DATAFLA")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data selezionata è inferiore o superiore al periodo di "
                                        "lavoro"));
        ME_ADATA->setFocus();
        return false;
    }
    m_anno = Anno_lavoro_ditta(d);
    m_sel = {};
    m_sel.articoli = Pannello->Valori();
    m_sel.zforn = ED_ZFORN->text().trimmed();
    m_sel.raggruppa = std::max(0, CB_RAGGRUPPA->currentIndex());
    m_sel.fino_a = fino;
    for (const QString &c : ED_AGESTA->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int n = c.trimmed().toInt(); n > 0)
            m_sel.esclusi.push_back(n);
    return true;
}

bool TFM_SSARTSVQ::Interroga()
{
    const int y = m_anno;
    const QStringList nomi{QStringLiteral("MOVDET"),   QStringLiteral("FATMOV"),  QStringLiteral("FATTURE"),
                           QStringLiteral("BOLMOV"),   QStringLiteral("BOLLE"),   QStringLiteral("RICMOV"),
                           QStringLiteral("RICEVUTE"), QStringLiteral("CAUSAMAG")};
    Anni_precedenti anni;
    anni.Carica({.anno = y,
                 .anni = {y, y - 1},
                 .tabelle = QStringList{QStringLiteral("ARTICOLI"), QStringLiteral("GRUPPI"),
                                        QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")} +
                            nomi});
    Tabelle_venduto t;
    const auto anno_di = [&](const Anno_area &a) {
        return Anno_venduto{a.Sql(nomi[0]), a.Sql(nomi[1]), a.Sql(nomi[2]), a.Sql(nomi[3]),
                            a.Sql(nomi[4]), a.Sql(nomi[5]), a.Sql(nomi[6]), a.Sql(nomi[7])};
    };
    for (const Anno_area &a : anni.Anni()) {
        if (a.corrente) {
            t.articoli = a.Sql(QStringLiteral("ARTICOLI"));
            t.gruppi = a.Sql(QStringLiteral("GRUPPI"));
            t.tipoprod = a.Sql(QStringLiteral("TIPOPROD"));
            t.tipostma = a.Sql(QStringLiteral("TIPOSTMA"));
            t.corrente = anno_di(a);
        } else if (a.anno == y - 1 && a.Ha(QStringLiteral("MOVDET"))) {
            t.con_precedente = true;
            t.precedente = anno_di(a);
        }
    }
    if (!t.con_precedente) {
        QString cartella;
        Area_anno(y - 1, cartella, m_areedit.get(), true);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Ditta ") + QString::number(y - 1) +
                         QStringLiteral(" inesistente oppure\nnon tutte le tabelle sono presenti.\n\nL'anno non verrà "
                                        "considerato."));
    }
    // No question: a run cannot be abandoned; the window keeps painted.
    return Esegui_catene(*m_sql, {.prima = [&](Catena_sql &k) { Catena_venduto_articoli(k, m_sel, t); },
                                  .seconda =
                                      [&](const SqlRowSet &n, Catena_sql &k) {
                                          const QString solo = !n.eof() && n.getDouble("N") == 1
                                                                   ? n.getString("CODICE").trimmed()
                                                                   : QString();
                                          Catena_venduto_quantita(k, m_sel, t, solo);
                                      },
                                  .attesa = QStringLiteral(" Attendere ...")});
}

void TFM_SSARTSVQ::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    const bool gruppi = m_sel.raggruppa > 0;
    l.Modifica_colonna(l.Colonna(QStringLiteral("QTACOR")),
                       [this](ui::GridColumn &c) { c.caption = QString::number(m_anno); });
    for (const char *campo : {"QTAPRE", "QTATOTPRE"})
        l.Modifica_colonna(l.Colonna(QString::fromLatin1(campo)),
                           [this](ui::GridColumn &c) { c.caption = QString::number(m_anno - 1); });
    l.griglia->setBands(Bande_svq(m_anno));
    l.Carica(Righe_esecuzione(), gruppi ? std::vector<int>{l.Colonna(QStringLiteral("GR1"))} : std::vector<int>{});
    l.griglia->setColumnVisible(l.Colonna(QStringLiteral("GR1")), gruppi);
}

void TFM_SSARTSVQ::Dopo_risultato()
{
    Mostra_comando(TB_RAGGRUPPA, m_sel.raggruppa > 0);
    Mostra_comando(TB_ESPANDE, m_sel.raggruppa > 0);
}

std::vector<std::pair<QString, QString>> TFM_SSARTSVQ::Etichette() const
{
    QString filtri = Pannello->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD"),
                                             QStringLiteral("ED_STATUS"), QStringLiteral("ED_STATUSA"),
                                             QStringLiteral("ED_STATUSB"), QStringLiteral("ED_STATUSC"),
                                             QStringLiteral("ED_STATUSD"), QStringLiteral("ED_GRUPPO")});
    if (m_sel.articoli.mmcc > 0 && m_sel.articoli.ssss > 0)
        filtri += QStringLiteral("Fornitore : ") + Pannello->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTEPER"), QStringLiteral(" Periodo fino al ") + ME_ADATA->text()},
            {QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + Pannello->ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") +
                                              Pannello->ED_CODICEFIN->text().trimmed()},
            {QStringLiteral("LBS_INTE2"), filtri},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}};
}

int TFM_SSARTSVQ::Tag() const
{
    return m_sel.raggruppa;
}

void TFM_SSARTSVQ::Prepara_stampa(report::Report &r)
{
    for (report::PipelineDecl &p : r.layout().pipelines) {
        if (p.name == u"PP_DITTA")
            p.tag = m_anno;
        if (p.name == u"PP_STAMPA")
            p.tag = m_sel.raggruppa;
    }
}

QByteArray TFM_SSARTSVQ::Layout_interno()
{
    struct Col
    {
        const char *campo;
        double x, w;
        bool somma;
        const char *formato;
    };
    const Col col[] = {
        {"QTACOR", 92, 17, true, "#,0;-#,0; "},           {"QTAPRE", 110, 17, true, "#,0;-#,0; "},
        {"PERCVAR", 128, 14, false, "#0.##%;-#0.##%; "},  {"QTATOTPRE", 143, 17, true, "#,0;-#,0; "},
        {"INCFIRST", 161, 13, false, "#0.##%;-#0.##%; "}, {"INCLAST", 175, 13, false, "#0.##%;-#0.##%; "},
        {"PROSPTO", 189, 17, true, "#,0;-#,0; "},         {"PROSPSM", 207, 15, true, "#,0;-#,0; "},
        {"PROSPSP", 223, 15, true, "#,0;-#,0; "},         {"GIACENZA", 239, 15, false, "#,0;-#,0; "},
        {"GIORNIFIN", 255, 10, false, "#,0;-#,0; "},      {"ORDINATO", 266, 12, false, "#,0;-#,0; "}};
    QString d, g, s;
    for (const Col &c : col) {
        d += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0.3\" w=\"%3\" h=\"4\" align=\"right\" size=\"7\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"%4\"/>\n")
                 .arg(QString::fromLatin1(c.campo))
                 .arg(c.x)
                 .arg(c.w)
                 .arg(QString::fromLatin1(c.formato));
        if (!c.somma)
            continue;
        for (QString *b : {&g, &s})
            *b +=
                QStringLiteral("  <calc name=\"%5_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4\" align=\"right\" size=\"7\" "
                               "bold=\"1\" pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"%4\"/>\n")
                    .arg(QString::fromLatin1(c.campo))
                    .arg(c.x)
                    .arg(c.w)
                    .arg(QString::fromLatin1(c.formato), b == &g ? QStringLiteral("CG") : QStringLiteral("CT"));
    }
    // The shares of a group and of the whole list from its sums.
    const auto quote = [](const QString &p) {
        const QString cor = p + QStringLiteral("_QTACOR.VALUE"), pre = p + QStringLiteral("_QTAPRE.VALUE"),
                      tot = p + QStringLiteral("_QTATOTPRE.VALUE");
        const QString f = QStringLiteral("#0.##%;-#0.##%; ");
        return QStringLiteral("  <field name=\"%1_PERCVAR\" x=\"128\" y=\"0.5\" w=\"14\" h=\"4\" align=\"right\" "
                              "size=\"7\" bold=\"1\" format=\"%2\" expression=\"%3\"/>\n"
                              "  <field name=\"%1_INCFIRST\" x=\"161\" y=\"0.5\" w=\"13\" h=\"4\" align=\"right\" "
                              "size=\"7\" bold=\"1\" format=\"%2\" expression=\"%4\"/>\n"
                              "  <field name=\"%1_INCLAST\" x=\"175\" y=\"0.5\" w=\"13\" h=\"4\" align=\"right\" "
                              "size=\"7\" bold=\"1\" format=\"%2\" expression=\"%5\"/>\n")
            .arg(p, f, QStringLiteral("IIF(%1 == 0, 0, (1 - %2 / %1) * 100)").arg(cor, pre).toHtmlEscaped(),
                 QStringLiteral("IIF(%1 == 0, 0, 100 - ((%1 - %2) / %1 * 100))").arg(tot, pre).toHtmlEscaped(),
                 QStringLiteral("IIF(%1 == 0, 0, (%1 - %2) / %1 * 100)").arg(tot, pre).toHtmlEscaped());
    };
    const QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="ANALISI QTA' VENDUTA CORRENTE/PRECEDENTE PER RIORDINO" pipeline="PP_STAMPA">
 <page width="297" height="210" left="5" top="5" right="5" bottom="5"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="GR1,CODICE,DESCART,GIACENZA,ORDINATO,DATA_C_ORD,GIACAL,QTACOR,QTAPRE,QTATOTPRE,PERCVAR,INCLAST,INCFIRST,PROSPSP,PROSPTO,PROSPSM,GIORNIFIN"/>
 <group name="GR_GR1" breakOn="PP_STAMPA.GR1"/>
 <band kind="pageHeader" height="40">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="150" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="150" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_PARTITA" x="0" y="13" w="150" h="4" expression="&quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA)"/>
  <label name="LBS_LISTA" x="0" y="18" w="200" h="6" size="12" bold="1"><text>ANALISI QTA' VENDUTA CORRENTE/PRECEDENTE PER RIORDINO</text></label>
  <label name="LBS_DATAELAB" x="240" y="0" w="47" h="4" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="240" y="5" w="47" h="4" align="right" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
  <label name="LBS_INTEPER" x="200" y="18" w="87" h="4" align="right"><text></text></label>
  <label name="LBS_INTE1" x="0" y="24" w="287" h="3.5" size="7"><text></text></label>
  <label name="LBS_INTE2" x="0" y="27.5" w="287" h="3.5" size="7"><text></text></label>
  <label name="LB_CODICE" x="0" y="35" w="25" h="4" bold="1" size="7"><text>CODICE</text></label>
  <label name="LB_DESC" x="26" y="35" w="65" h="4" bold="1" size="7"><text>DESCRIZIONE</text></label>
  <label name="LB_PERIODO" x="92" y="31" w="50" h="4" align="center" bold="1" size="7"><text>Quantità Periodo</text></label>
  <field name="LBS_QTACOR" x="92" y="35" w="17" h="4" align="right" bold="1" size="7" expression="STR(PP_DITTA.TAG,4)"/>
  <field name="LBS_QTAPRE" x="110" y="35" w="17" h="4" align="right" bold="1" size="7" expression="STR(PP_DITTA.TAG - 1,4)"/>
  <label name="LB_VARIAZ" x="128" y="35" w="14" h="4" align="right" bold="1" size="7"><text>variaz.</text></label>
  <label name="LB_TOTALE" x="143" y="31" w="17" h="4" align="center" bold="1" size="7"><text>Qtà Totale</text></label>
  <field name="LBS_QTATOTPRE" x="143" y="35" w="17" h="4" align="right" bold="1" size="7" expression="STR(PP_DITTA.TAG - 1,4)"/>
  <label name="LB_INCIDENZA" x="161" y="31" w="27" h="4" align="center" bold="1" size="7"><text>% Incidenza</text></label>
  <label name="LB_PRIMO" x="161" y="35" w="13" h="4" align="right" bold="1" size="7"><text>1° per.</text></label>
  <label name="LB_SECONDO" x="175" y="35" w="13" h="4" align="right" bold="1" size="7"><text>2° per.</text></label>
  <label name="LB_PROSPETTIVA" x="189" y="31" w="49" h="4" align="center" bold="1" size="7"><text>Prospettiva</text></label>
  <label name="LB_PTOT" x="189" y="35" w="17" h="4" align="right" bold="1" size="7"><text>TOTALE</text></label>
  <label name="LB_P6" x="207" y="35" w="15" h="4" align="right" bold="1" size="7"><text>6 mesi</text></label>
  <label name="LB_P2" x="223" y="35" w="15" h="4" align="right" bold="1" size="7"><text>2° per.</text></label>
  <label name="LB_ALTRI" x="239" y="31" w="48" h="4" align="center" bold="1" size="7"><text>Altri Dati</text></label>
  <label name="LB_GIAC" x="239" y="35" w="15" h="4" align="right" bold="1" size="7"><text>giacenza</text></label>
  <label name="LB_GG" x="255" y="35" w="10" h="4" align="right" bold="1" size="7"><text>gg in gic.</text></label>
  <label name="LB_ORD" x="266" y="35" w="12" h="4" align="right" bold="1" size="7"><text>ordinato</text></label>
  <label name="LB_ULT" x="279" y="35" w="13" h="4" align="center" bold="1" size="7"><text>ult. ord.</text></label>
 </band>
 <band kind="groupHeader" group="GR_GR1" height="5.5" visibleRule="PP_STAMPA.TAG &gt; 0">
  <field name="DB_GR1" x="0" y="0.5" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="GR1"/>
 </band>
 <band kind="detail" height="4.6">
  <field name="DB_CODICE" x="0" y="0.3" w="25" h="4" size="7" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESCART" x="26" y="0.3" w="65" h="4" size="7" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_DATA_C_ORD" x="279" y="0.3" w="13" h="4" align="center" size="7" pipeline="PP_STAMPA" field="DATA_C_ORD"/>
)X") + d + QStringLiteral(R"X( </band>
 <band kind="groupFooter" group="GR_GR1" height="5.5" visibleRule="PP_STAMPA.TAG &gt; 0">
  <label name="LB_TOTG" x="26" y="0.5" w="60" h="4" bold="1" size="7"><text>Totale</text></label>
)X") + g + quote(QStringLiteral("CG")) +
                      QStringLiteral(R"X( </band>
 <band kind="summary" height="6">
  <label name="LB_TOTGEN" x="26" y="0.5" w="60" h="4" bold="1" size="7"><text>Totale Generale</text></label>
)X") + s + quote(QStringLiteral("CT")) +
                      QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

} // namespace vorn
