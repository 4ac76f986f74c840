/*
 * Takes a list from its selection fields to a grid or straight to paper. A run checks the fields,
 * queries into one shared row set, then either fills the grid and shows its page or prints at
 * once; printing from the grid and the designer reuse those rows, so the query has to come first.
 * One report object is kept for the life of the form, and how often its template is read depends
 * on the form's settings. Changes made to a kept template for one print are undone after it.
 */
#include "selezioni/lista_stampa.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include <algorithm>
#include <optional>

namespace vorn {

Lista_stampa::Lista_stampa(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista)
    : Form_selezione(owner, imp), m_imp(std::move(lista)), m_report(std::make_unique<report::Report>()),
      m_ditta(std::make_unique<Tabella>(QStringLiteral("DITTA"))), m_righe(std::make_unique<SqlRowSet>())
{
    // The list forms' two panels: the progress, then the line being read.
    if (imp.pannelli && imp.larghezze_pannelli == Impostazioni{}.larghezze_pannelli)
        SB_INFO->setPanels({400, 50});
    // A form that gives no label gets no direct print button, and inputKeyDown answers F9 just
    // when this button exists.
    if (!m_imp.stampa.isEmpty()) {
        TB_STAMPA = Comando_selezione("TB_STAMPA", m_imp.stampa, QStringLiteral("F9 - Stampa"));
        QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { Stampa_subito(); });
    }
    if (m_imp.griglia) {
        TB_PRINT = Comando(m_imp.nome_stampa.toLatin1().constData(), QStringLiteral(" Esegue la stampa"),
                           m_imp.suggerimento_stampa);
        QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });
        if (m_imp.excel) {
            TB_EXCEL = Comando("TB_EXCEL", m_imp.didascalia_excel, m_imp.suggerimento_excel);
            QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
        }
    } else {
        // One group of selection fields: no page tabs.
        DX_DOCUMENTO->setTabBarAutoHide(true);
    }
    Image4 = Pulsante_modello(dxTS_DATI, "Image4", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(Image4, &QToolButton::clicked, this, [this] { Image4DblClick(); });
}

Lista_stampa::~Lista_stampa()
{
    // A designer left open goes before the rows and tables it shows.
    m_report.reset();
}

int Lista_stampa::Tag() const
{
    return m_tag ? m_tag->currentIndex() : 0;
}

// A negative Tag_ditta means the company pipeline has no tag to set. Stampa applies this list
// twice, to the layout's declarations and to the attached pipelines.
std::vector<std::pair<QString, int>> Lista_stampa::Tag_pipeline() const
{
    if (const int t = Tag_ditta(); t >= 0)
        return {{QStringLiteral("PP_DITTA"), t}};
    return {};
}

std::unique_ptr<report::Pipeline> Lista_stampa::Pipeline_righe()
{
    m_righe->first();
    return report::rowsetPipeline(QStringLiteral("PP_STAMPA"), *m_righe);
}

// A null answer makes Image4DblClick fall back to the rows of the last query, when there is a
// result.
std::unique_ptr<report::Pipeline> Lista_stampa::Pipeline_designer()
{
    return {};
}

std::vector<std::unique_ptr<report::Pipeline>> Lista_stampa::Pipeline_stampa(report::Pipeline &)
{
    return {};
}

// Writes one field element of a layout. %1 is used twice: campo "TOT" with x 10.5 and w 20 gives
// name="DB_TOT", field="TOT", x="10.5" and w="20". The texts go in unescaped, so campo and formato
// must be valid inside an XML attribute.
QString Lista_stampa::Campo_dettaglio_layout(const char *campo, double x, double w, const char *formato)
{
    return QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4.5\" align=\"right\" "
                          "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"%4\" blankWhenZero=\"1\"/>\n")
        .arg(QString::fromLatin1(campo))
        .arg(x)
        .arg(w)
        .arg(QString::fromLatin1(formato));
}

// This overload takes ownership and then registers the list through the other one, which just
// borrows the pointer: a list passed there has to stay alive as long as the form uses it.
void Lista_stampa::Imposta_griglia(std::unique_ptr<Lista_selezione> lista, QWidget *pagina)
{
    m_lista_propria = std::move(lista);
    Imposta_griglia(m_lista_propria.get(), pagina);
}

void Lista_stampa::Imposta_griglia(Lista_selezione *lista, QWidget *pagina)
{
    m_lista = lista;
    m_pagina = pagina;
}

// For Una_volta two flags are kept: m_modello_tenuto says that a load was tried, m_modello_pronto
// that it worked. A failed load is not tried again; a later call just repeats the message if asked
// to. So a silent failure from the designer button is still reported by the next print.
bool Lista_stampa::Carica_modello(bool messaggio)
{
    using C = Caricamento_modello;
    if (m_imp.caricamento == C::Ogni_stampa)
        return Carica_file_modello(messaggio);
    if (m_imp.caricamento == C::Una_volta) {
        if (!m_modello_tenuto) {
            m_modello_pronto = Carica_file_modello(messaggio);
            m_modello_tenuto = true;
            m_nome_tenuto = m_imp.modello;
        } else if (!m_modello_pronto && messaggio) {
            Modello_mancante();
        }
        return m_modello_pronto;
    }
    return Carica_se_cambia(messaggio);
}

bool Lista_stampa::Carica_se_cambia(bool messaggio)
{
    // The file found, read only when it is not the one held, once (a
    // failure is the report's own error); none found, the layout held stays
    // (at first the built-in one) when it was read for this template: a
    // form that changes template gets the new one's built-in layout.
    const QString nome = m_imp.modello.trimmed();
    const QString f = nome.isEmpty()    ? QString()
                      : m_imp.personale ? File_modello_report(nome, true)
                                        : File_modello_stampa(m_imp.modello, false);
    m_modello_tenuto = true;
    // With a file found, its path is compared with the one loaded. With none found, the template
    // name decides: after a change from A to B the held name is still A, so B's built-in layout
    // gets loaded instead of keeping A's.
    if (m_modello_pronto && (f.isEmpty() ? m_nome_tenuto == m_imp.modello : f == m_report->templateFileName))
        return true;
    m_nome_tenuto = m_imp.modello;
    if (f.isEmpty()) {
        m_modello_pronto = Carica_file_modello(messaggio);
        return m_modello_pronto;
    }
    QString errore;
    m_modello_pronto = m_report->loadFromFile(f, &errore);
    // Clearing the path on failure also tells Image4DblClick that there is no template file to
    // design.
    m_report->templateFileName = m_modello_pronto ? f : QString();
    if (!m_modello_pronto && !errore.isEmpty())
        Mostra_messaggio(errore);
    return m_modello_pronto;
}

void Lista_stampa::Modello_mancante()
{
    if (!m_imp.modello_mancante.isEmpty())
        Mostra_messaggio(m_imp.modello_mancante);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : \" ") + m_imp.modello +
                         QStringLiteral(" \"\n\nIl modello non è installato.\n\nImpossibile effettuare la lista."));
}

// Tries the file first, then the built-in layout, then gives the message. The built-in one is
// skipped when personale is set and a file exists under the template's name, with or without PER_
// in front: a file that fails to load must not be silently replaced.
bool Lista_stampa::Carica_file_modello(bool messaggio)
{
    const bool ok = m_imp.personale ? Carica_modello_report(*m_report, m_imp.modello) : [this] {
        const QString f = File_modello_stampa(m_imp.modello, false);
        if (f.isEmpty() || !m_report->loadFromFile(f))
            return false;
        m_report->templateFileName = f;
        return true;
    }();
    // A template file there that would not load has said so: nothing
    // prints in its place.
    const QDir area(Sessione_corrente().Area_modelli);
    const QString nome = m_imp.modello.trimmed();
    if (!ok && m_imp.personale && !nome.isEmpty() &&
        (QFileInfo(area.filePath(QStringLiteral("PER_") + nome)).isFile() || QFileInfo(area.filePath(nome)).isFile()))
        return false;
    if (!ok && m_imp.interno) {
        // The path is emptied because the built-in layout comes from no file, and other methods
        // read an empty path in just that sense.
        m_report->templateFileName.clear();
        return m_report->loadFromXml(m_imp.interno());
    }
    if (!ok && messaggio)
        Modello_mancante();
    return ok;
}

// Loads nothing itself. Resetting m_modello_tenuto makes the next Carica_modello read again under
// Una_volta; Carica_se_cambia notices the change by comparing the names.
void Lista_stampa::Cambia_modello(const QString &modello, std::function<QByteArray()> interno, const QString &mancante)
{
    m_imp.modello = modello;
    m_imp.interno = std::move(interno);
    m_imp.modello_mancante = mancante;
    m_modello_tenuto = false;
}

std::pair<ui::ToolButton *, ui::ToolButton *> Lista_stampa::Comandi_gruppi(const char *raggruppa, const char *espande,
                                                                           const QString &stato, int pannello)
{
    ui::ToolButton *r = Comando(raggruppa, QStringLiteral(" Raggruppa"), QStringLiteral("Raggruppa"));
    ui::ToolButton *e = Comando(espande, QStringLiteral(" Espande"), QStringLiteral("Espande"));
    // Either way the first row's first cell is the current one, on top and
    // focused: the cell current before may lie in a group now closed.
    auto tutti = [this, stato, pannello](bool espandi) {
        // The buttons can exist before Imposta_griglia has supplied a list, so a click without one
        // does nothing.
        if (!m_lista)
            return;
        ui::DataGrid *g = m_lista->griglia;
        const auto avviso = [this, pannello](const QString &t) {
            if (SB_INFO->panelCount() > pannello)
                SB_INFO->setPanelText(pannello, t);
            else
                SB_INFO->setSimpleText(t);
        };
        avviso(stato);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (espandi)
            g->expandAll();
        else
            g->collapseAll();
        g->scrollToTop();
        if (QAbstractItemModel *m = g->model(); m && m->rowCount() > 0 && m->columnCount() > 0)
            g->setCurrentIndex(m->index(0, 0));
        g->setFocus();
        QApplication::restoreOverrideCursor();
        avviso(QString());
    };
    QObject::connect(r, &QToolButton::clicked, this, [tutti] { tutti(false); });
    QObject::connect(e, &QToolButton::clicked, this, [tutti] { tutti(true); });
    return {r, e};
}

bool Lista_stampa::Carica_depositi(QComboBox *combo)
{
    combo->clear();
    Tabella catalogo(QStringLiteral("TABM2")), tab_mag(QStringLiteral("TAB_MAG")), tab_dep(QStringLiteral("TAB_DEP"));
    bool gestione = false;
    if (Apri_archivi(false, {&tab_mag, &tab_dep}, {}, catalogo, false)) {
        tab_mag.GoTop();
        gestione = !tab_mag.Eof() && tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        if (gestione) {
            tab_dep.GoTop();
            combo->addItem(QStringLiteral(" "));
            // All 32 entries are added, described or not, after a blank one at index 0, so the
            // combo index equals the deposit number. Deposit 3 without a description reads "3" and
            // sits at index 3.
            for (int n = 1; n <= 32; ++n) {
                const std::string campo = QStringLiteral("DESC%1").arg(n).toStdString();
                const QString d =
                    !tab_dep.Eof() && tab_dep.FieldNum(campo) > 0 ? tab_dep.GetTrimString(campo) : QString();
                combo->addItem(QStringLiteral("%1 %2").arg(n).arg(d).trimmed());
            }
        }
    }
    combo->setEnabled(gestione);
    return gestione;
}

// Reads campo on the first and last record in the given order, so the two are its lowest and
// highest values just when ordine sorts by campo. An empty table or a numeric zero gives an empty
// text. The table is left in that order, on its last record.
void Lista_stampa::Estremi(Tabella &t, int ordine, const char *campo, QLineEdit *da, QLineEdit *a, bool numero)
{
    auto chiave = [&t, campo, numero] {
        if (t.Eof() || t.Bof())
            return QString();
        if (!numero)
            return t.GetTrimString(campo);
        const double v = t.GetDouble(campo);
        return v == 0 ? QString() : QString::number(v, 'f', 0);
    };
    t.Refresh();
    t.SetOrder(ordine);
    t.GoTop();
    da->setText(chiave());
    t.GoBottom();
    a->setText(chiave());
}

void Lista_stampa::Date_come_scritte(Condizioni_sql &c, Parametri_sql &p, const QString &campo, const QDate &da,
                                     const QDate &a)
{
    if (da.isValid() && a.isValid()) {
        // Taken in a statement of its own so that da reaches p before a does; inside one
        // expression the order of the two calls would not be guaranteed.
        const QString inizio = p.Data(da);
        c.Fissa(campo + QStringLiteral(" BETWEEN ") + inizio + QStringLiteral(" AND ") + p.Data(a));
    } else if (a.isValid()) {
        // With just an end date, records without a date are let in explicitly. With just a start
        // date they drop out, since a comparison with NULL is not true in SQL.
        c.Fissa(QStringLiteral("(") + campo + QStringLiteral("<=") + p.Data(a) + QStringLiteral(") OR (") + campo +
                QStringLiteral(" IS NULL)"));
    } else if (da.isValid()) {
        c.Fissa(campo + QStringLiteral(">=") + p.Data(da));
    }
}

QString Testo_errore_lista(const SqlConnection &c, const Lista_stampa::Impostazioni_lista &imp)
{
    using K = SqlConnection::ErrorKind;
    const K kind = c.lastErrorKind();
    // Tables held by another workstation are told so; any other failure
    // (a missing or damaged table, a statement refused) in its own words,
    // after the frame's opening text when the form's own names held tables.
    if (kind == K::InUse || kind == K::Locked)
        return QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    const QString prima = imp.errore_esclusivo ? Lista_stampa::Impostazioni_lista{}.errore_sql : imp.errore_sql;
    return prima + c.lastError();
}

// The connection lasts for this call, while the rows stay in m_righe for the grid, the print and
// the designer. The wait cursor is restored before any message is shown. An empty result counts as
// a failure, through Righe_trovate.
bool Lista_stampa::Interroga()
{
    QString sql;
    std::vector<SqlValue> valori;
    Istruzione(sql, valori);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString attesa = Testo_attesa();
    SB_INFO->setSimpleText(attesa);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, attesa);
    SqlConnection c;
    Prepara_connessione_archivi(c);
    // Emptied before connecting, so a failed query does not leave the rows of the previous run to
    // be printed.
    m_righe->clear();
    const bool ok = c.connect() && c.open(sql, *m_righe, valori);
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(Testo_errore_lista(c, m_imp));
        if (m_imp.vuoto_dopo_errore)
            Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return Righe_trovate(*m_righe);
}

bool Lista_stampa::Righe_trovate(SqlRowSet &righe) const
{
    if (righe.recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    righe.first();
    return true;
}

bool Lista_stampa::Righe_da_lavoro(Tabella &lavoro, const QString &nome)
{
    return Righe_da_lavoro(lavoro, nome, QStringLiteral("SELECT *"), QString(), {});
}

// Joins colonne, the table's path and resto: "SELECT *" with "ORDER BY X" gives "SELECT * FROM
// <path> ORDER BY X". The work table is opened again before the outcome is tested, so that happens
// after a failure too. No rows is not an error here, unlike in Interroga.
bool Lista_stampa::Righe_da_lavoro(Tabella &lavoro, const QString &nome, const QString &colonne, const QString &resto,
                                   const std::vector<SqlValue> &valori)
{
    // The work table is this workstation's own: let go for the read.
    lavoro.Close();
    SqlConnection c;
    Prepara_connessione_archivi(c);
    m_righe->clear();
    QString sql = colonne + QStringLiteral(" FROM ") + Percorso_tabella_sql(Sessione_corrente().Area_comune_2, nome);
    if (!resto.isEmpty())
        sql += QLatin1Char(' ') + resto;
    const bool letta = c.connect() && c.open(sql, *m_righe, valori);
    const QString errore = c.lastError();
    c.disconnect();
    Apri_tabella(lavoro, true);
    if (!letta) {
        Mostra_messaggio(m_imp.errore_sql + errore);
        return false;
    }
    m_righe->first();
    return true;
}

// Folder and file name are read before Close because they are needed to open the same file again
// afterwards. The qualified call runs this class's own Interroga, so an override that calls this
// method does not end up calling itself.
bool Lista_stampa::Interroga_lavoro(Tabella &lavoro)
{
    const QString cartella = lavoro.Cartella(), file = lavoro.NomeFile();
    lavoro.Close();
    const bool ok = Lista_stampa::Interroga();
    Apri_file_tabella(lavoro, true, file, {}, cartella, true);
    return ok;
}

// An invalid date is an open end and is not checked. The order of the two dates is tested first;
// then da is held against the start of the company's period and a against its end, and dates equal
// to those limits pass.
bool Lista_stampa::Controllo_periodo(const QDate &da, const QDate &a, QWidget *campo)
{
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    const QDate inizio = d.GetDate("DI_DATAILA"), fine = d.GetDate("DI_DATAFLA");
    QString errore;
    if (da.isValid() && a.isValid() && da > a)
        errore = QStringLiteral("ATTENZIONE ! Selezione date errata.");
    else if ((inizio.isValid() && da.isValid() && da < inizio) || (fine.isValid() && a.isValid() && a > fine))
        errore = QStringLiteral("ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro");
    if (errore.isEmpty())
        return true;
    Mostra_messaggio(errore);
    if (campo)
        campo->setFocus();
    return false;
}

// Both dates are required. Their texts are checked before date() is read, and the first one that
// fails gets the message and the focus; the period check comes after both have passed.
bool Lista_stampa::Controllo_date_lavoro(ui::DateEdit *da, ui::DateEdit *a)
{
    const std::pair<ui::DateEdit *, const char *> date[] = {{da, "ATTENZIONE ! Selezionare la data inziale."},
                                                            {a, "ATTENZIONE ! Selezionare la data finale."}};
    for (const auto &[campo, testo] : date)
        if (!Controllo_data(campo->text(), false, false)) {
            Mostra_messaggio(QString::fromUtf8(testo));
            campo->setFocus();
            return false;
        }
    return Controllo_periodo(da->date(), a->date(), da);
}

bool Lista_stampa::Stampa()
{
    if (!Carica_modello(true))
        return false;
    // A layout kept between prints takes this print's settings for its run
    // only.
    std::optional<report::ReportTemplate> tenuto;
    // Copied before the tags, labels and Prepara_stampa touch the layout. Under Ogni_stampa no
    // copy is needed, since the next print reads the template again.
    if (m_imp.caricamento != Caricamento_modello::Ogni_stampa)
        tenuto = m_report->layout();
    std::vector<std::pair<QString, QString>> etichette = Etichette();
    if (ME_DATAELAB)
        etichette.emplace_back(QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text());
    m_report->layout().tag = Tag();
    const std::vector<std::pair<QString, int>> tag = Tag_pipeline();
    std::vector<report::PipelineDecl> &v = m_report->layout().pipelines;
    for (const auto &[nome, t] : tag) {
        const auto d = std::find_if(v.begin(), v.end(), [&nome](const report::PipelineDecl &p) {
            return p.name.compare(nome, Qt::CaseInsensitive) == 0;
        });
        // A pipeline the layout does not declare is added with its tag, so that Stampa_lista can
        // find it: with Tag_ditta 2, PP_DITTA is declared with tag 2 and the company pipeline made
        // there takes 2 from it.
        if (d != v.end())
            d->tag = t;
        else
            v.push_back({.name = nome, .fields = {}, .tag = t});
    }
    Prepara_stampa(*m_report);
    auto righe = Pipeline_righe();
    std::vector<std::unique_ptr<report::Pipeline>> altre = Pipeline_stampa(*righe);
    // The attached pipelines carry the tags too (the company's takes its
    // declaration's in Stampa_lista).
    const auto assegna = [&tag](report::Pipeline &p) {
        for (const auto &[nome, t] : tag)
            if (p.name().compare(nome, Qt::CaseInsensitive) == 0)
                p.tag = t;
    };
    assegna(*righe);
    for (const auto &p : altre) {
        assegna(*p);
        m_report->attach(p.get());
    }
    const bool ok = Stampa_lista(*m_report, *righe, *m_ditta, etichette, m_imp.margini);
    for (const auto &p : altre)
        m_report->detach(p.get());
    // Reached after a failed print as well, so the kept layout goes back to its earlier state
    // either way.
    if (tenuto)
        m_report->setLayout(*tenuto);
    Fine_stampa();
    return ok;
}

// A form with a grid must have called Imposta_griglia first, because m_lista is used here without
// a test. The grid is filled before its page is shown, and a failed or empty query goes to
// Senza_risultato instead.
void Lista_stampa::Esegui()
{
    if (!m_imp.griglia) {
        Stampa_subito();
        return;
    }
    if (!Controlli())
        return;
    if (!Interroga()) {
        Senza_risultato();
        return;
    }
    Carica_griglia();
    Mostra_risultato(m_pagina);
    Dopo_risultato();
    m_lista->griglia->setFocus();
}

// The cells are copied into the grid, so a print can move through m_righe without disturbing what
// is shown.
void Lista_stampa::Carica_griglia()
{
    m_lista->Carica(*m_righe, m_imp.gruppi);
}

// Refused checks return before Azzera_variabili, which leaves the entries there to be corrected; a
// query that fails or finds nothing still goes through it.
void Lista_stampa::Stampa_subito()
{
    if (!Controlli())
        return;
    if (Interroga())
        Stampa();
    Azzera_variabili();
}

void Lista_stampa::TB_PRINTClick()
{
    if (!Risultato())
        return;
    // The outcome is not looked at: the grid and the panels are put back the same way whether or
    // not something was printed.
    Stampa();
    // Back on the first row, every group open where the form says so.
    if (m_lista) {
        if (m_imp.espandi_dopo_stampa)
            m_lista->griglia->expandAll();
        m_lista->Al_primo();
    }
    if (m_imp.ripristino)
        Ripristino_griglia(m_lista ? m_lista->griglia : nullptr);
    else {
        for (int i = 0; i < SB_INFO->panelCount(); ++i)
            SB_INFO->setPanelText(i, QString());
        if (m_lista)
            m_lista->griglia->setFocus();
    }
    Dopo_ripristino();
}

void Lista_stampa::TB_EXCELClick()
{
    if (Risultato() && m_lista)
        Esporta_griglia_excel(m_imp.titolo_excel, *m_lista->griglia, SB_INFO);
}

void Lista_stampa::Image4DblClick()
{
    // Under Una_volta a plain Carica_modello would stay with its first attempt; this looks for the
    // file again, so one that appeared since then is opened.
    if (m_imp.caricamento == Caricamento_modello::Una_volta && m_imp.designer_cerca)
        Carica_se_cambia(false);
    else
        Carica_modello(false);
    // Without a template there is nothing to design; the form is cleared
    // all the same unless the form says otherwise.
    if (m_report->templateFileName.trimmed().isEmpty() && !(m_imp.designer_interno && m_imp.interno)) {
        if (m_imp.designer_azzera && m_imp.designer_azzera_senza_modello)
            Azzera_variabili();
        return;
    }
    std::unique_ptr<report::Pipeline> righe = Pipeline_designer();
    // The form's own pipeline comes first, then the query's rows. With neither, righe stays null,
    // which both designer functions accept.
    if (!righe && Risultato())
        righe = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), *m_righe);
    if (m_imp.designer_aperto) {
        std::vector<std::unique_ptr<report::Pipeline>> v;
        v.push_back(std::move(righe));
        Disegna_lista_aperta(*m_report, std::move(v), *m_ditta);
    } else {
        Disegna_lista(*m_report, righe.get(), *m_ditta);
    }
    if (m_imp.designer_azzera)
        Azzera_variabili();
}

// With a result present F9 prints nothing, yet the key still counts as handled and does not reach
// the base form.
bool Lista_stampa::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F9 && TB_STAMPA) {
        if (!Risultato())
            Stampa_subito();
        return true;
    }
    return Form_selezione::inputKeyDown(w, e);
}

// Runs two chains of statements on one connection: the rows of the first are handed to seconda,
// which builds the second, and the second's rows are the result. The caller's connection is closed
// and pointed at Area_1 before it is opened again.
bool Lista_stampa::Esegui_catene(SqlConnection &c, const Catene_lista &catene)
{
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    c.disconnect();
    c.setConnectPath(Sessione_corrente().Area_1.toStdString());
    Prepara_connessione_archivi(c);
    if (!c.connect()) {
        Mostra_messaggio(c.lastError());
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Catena_sql::Esito e = Catena_sql::Esito::Errore;
    QString messaggio;
    {
        // Lives in this inner block, so the long operation has ended before the panels are cleared
        // and any message appears.
        Operazione_lunga op(Barra(), catene.esc, false);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        const auto prepara = [&](Catena_sql &k) {
            k.Su_stato([this, &catene](const QString &s) {
                if (SB_INFO->panelCount() > 0)
                    SB_INFO->setPanelText(0, s);
                if (!catene.attesa.isEmpty() && SB_INFO->panelCount() > 1)
                    SB_INFO->setPanelText(1, catene.attesa);
                // Lets the window repaint during the run while keeping clicks and keys out, so the
                // user cannot start another command from here.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            if (!catene.esc.isEmpty())
                k.Su_interruzione([&op] { return op.abbandonato(); });
            else
                k.Su_avanzamento([](int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        };
        Catena_sql k1(c);
        prepara(k1);
        catene.prima(k1);
        SqlRowSet prime;
        e = k1.Esegui(prime);
        messaggio = k1.Messaggio();
        // The second chain needs the first one's rows, so it is built after success alone;
        // otherwise the first outcome and its message stand.
        if (e == Catena_sql::Esito::Fatto) {
            prime.first();
            Catena_sql k2(c);
            prepara(k2);
            catene.seconda(prime, k2);
            e = k2.Esegui(righe);
            messaggio = k2.Messaggio();
        }
    }
    QApplication::restoreOverrideCursor();
    for (int p = 0; p < SB_INFO->panelCount(); ++p)
        SB_INFO->setPanelText(p, QString());
    // Giving up is the user's own choice, so it ends without a message, unlike an error.
    if (e == Catena_sql::Esito::Abbandonato)
        return false;
    if (e != Catena_sql::Esito::Fatto) {
        Mostra_messaggio(messaggio);
        return false;
    }
    return Righe_trovate(righe);
}

} // namespace vorn
