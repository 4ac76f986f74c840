#include "admin/gestar_libero.h"

#include "admin/filtro_campi.h"
#include "admin/u_gestar.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/result_model.h"
#include "platform/ui/services.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

const QString kNomePaginaLibero = QStringLiteral("PN_FILTRO_LIBERO");
const QString kFiltroScript = QStringLiteral("File Script SQL (*.sqt)");
constexpr uint32_t kColoreDeletato = 13293051; // light salmon

// Result grid: cells of rows whose record carries the delete mark are
// painted light salmon.
class Modello_libero : public ui::ResultSetModel
{
public:
    Modello_libero(std::vector<ui::GridColumn> colonne, const SqlRowSet *righe, Cell cella,
                   const std::vector<bool> &deletate, QObject *parent)
        : ui::ResultSetModel(std::move(colonne), righe, std::move(cella), -1, parent), m_deletate(deletate)
    {
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() && size_t(index.row()) < m_deletate.size() &&
            m_deletate[size_t(index.row())])
            return ui::bgrColor(kColoreDeletato);
        return ui::ResultSetModel::data(index, role);
    }

private:
    const std::vector<bool> &m_deletate;
};

// Its own name: the unity build would take the tool-bar routine of the
// filter page, which adds the button to the bar a second time.
QToolButton *Bottone_libero(QWidget *parent, const QString &testo, const QString &nome, const QString &suggerimento)
{
    auto *b = new QToolButton(parent);
    b->setText(testo);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    return b;
}

std::filesystem::path Percorso(const QString &s)
{
    return std::filesystem::path(s.toStdString());
}

bool Leggi_testo(const QString &file, QString &testo, QString &errore)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errore = f.errorString();
        return false;
    }
    testo = QString::fromUtf8(f.readAll());
    while (testo.endsWith(QLatin1Char('\n')))
        testo.chop(1);
    return true;
}

bool Scrivi_testo(const QString &file, const QString &testo, QString &errore)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errore = f.errorString();
        return false;
    }
    QByteArray b;
    for (const QString &riga : testo.split(QLatin1Char('\n')))
        b += riga.toUtf8() + "\r\n";
    if (f.write(b) != b.size()) {
        errore = f.errorString();
        return false;
    }
    return true;
}

} // namespace

Gestar_libero::Gestar_libero(TFM_GESTAR &browser) : QWidget(browser.dxTS_LIBERO), g(browser)
{
    setObjectName(kNomePaginaLibero);
    if (!g.dxTS_LIBERO->layout())
        new QVBoxLayout(g.dxTS_LIBERO);
    g.dxTS_LIBERO->layout()->setContentsMargins(0, 0, 0, 0);
    g.dxTS_LIBERO->layout()->addWidget(this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    TB_FL_USCITA =
        Bottone_libero(barra, QStringLiteral(" Uscita"), QStringLiteral("TB_FL_USCITA"), QStringLiteral("Uscita"));
    TB_SQL_SALVA = Bottone_libero(barra, QStringLiteral(" Salva SQL"), QStringLiteral("TB_SQL_SALVA"),
                                  QStringLiteral("Salva la struttura SQL per un successivo riutilizzo"));
    TB_SQL_APRE = Bottone_libero(barra, QStringLiteral(" Apre SQL"), QStringLiteral("TB_SQL_APRE"),
                                 QStringLiteral("Apre una struttura SQL salvata"));
    for (QToolButton *b : {TB_FL_USCITA, TB_SQL_SALVA, TB_SQL_APRE})
        barra->addWidget(b);
    v->addWidget(barra);
    v->addWidget(new QLabel(QStringLiteral("ISTRUZIONI SQL"), this));

    auto *h = new QHBoxLayout;
    MEMO_LIBERO = new QPlainTextEdit(this);
    MEMO_LIBERO->setObjectName(QStringLiteral("MEMO_LIBERO"));
    h->addWidget(MEMO_LIBERO, 1);
    auto *destra = new QVBoxLayout;
    destra->addWidget(new QLabel(QStringLiteral("Area dati"), this));
    auto *area = new QHBoxLayout;
    AREA_DATI = new QLineEdit(this);
    AREA_DATI->setObjectName(QStringLiteral("AREA_DATI"));
    BT_AREA_DATI =
        Bottone_libero(this, QStringLiteral("..."), QStringLiteral("BT_AREA_DATI"), QStringLiteral("Area dati"));
    area->addWidget(AREA_DATI);
    area->addWidget(BT_AREA_DATI);
    destra->addLayout(area);
    TB_FL_VERIFICA = Bottone_libero(this, QStringLiteral(" Verifica "), QStringLiteral("TB_FL_VERIFICA"),
                                    QStringLiteral("Verifica se istruzioni sql corrette"));
    TB_FL_ESEGUI = Bottone_libero(this, QStringLiteral(" Esegui"), QStringLiteral("TB_FL_ESEGUI"),
                                  QStringLiteral("Esegue le istruzioni SQL impostate"));
    TB_FL_DISCONNETTE = Bottone_libero(this, QStringLiteral(" Disconnetti"), QStringLiteral("TB_FL_DISCONNETTE"),
                                       QStringLiteral("Disconnette la connessione locale"));
    for (QToolButton *b : {TB_FL_VERIFICA, TB_FL_ESEGUI, TB_FL_DISCONNETTE})
        destra->addWidget(b);
    MO_DELETATI = new QCheckBox(QStringLiteral("mostra i record deletati"), this);
    MO_DELETATI->setObjectName(QStringLiteral("MO_DELETATI"));
    destra->addWidget(MO_DELETATI);
    destra->addStretch();
    h->addLayout(destra);
    v->addLayout(h, 1);

    PC_RISPOSTA = new QTabWidget(this);
    PC_RISPOSTA->setObjectName(QStringLiteral("PC_RISPOSTA"));
    PC_RISPOSTA->setTabPosition(QTabWidget::West);
    TS_MESSAGGI = new QWidget;
    TS_MESSAGGI->setObjectName(QStringLiteral("TS_MESSAGGI"));
    auto *m = new QVBoxLayout(TS_MESSAGGI);
    MEMO_RISPOSTA = new QPlainTextEdit(TS_MESSAGGI);
    MEMO_RISPOSTA->setObjectName(QStringLiteral("MEMO_RISPOSTA"));
    MEMO_RISPOSTA->setReadOnly(true);
    m->addWidget(MEMO_RISPOSTA);
    TS_DATI = new QWidget;
    TS_DATI->setObjectName(QStringLiteral("TS_DATI"));
    auto *dv = new QVBoxLayout(TS_DATI);
    DBG_LIBERO = new ui::DataGrid(TS_DATI, QStringLiteral("DBG_LIBERO"));
    DBG_LIBERO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dv->addWidget(DBG_LIBERO);
    ToolButton3 = Bottone_libero(TS_DATI, QStringLiteral(" Esporta in Excel"), QStringLiteral("ToolButton3"),
                                 QStringLiteral("Esporta in Excel"));
    dv->addWidget(ToolButton3, 0, Qt::AlignLeft);
    PC_RISPOSTA->addTab(TS_MESSAGGI, QStringLiteral("messaggi"));
    PC_RISPOSTA->addTab(TS_DATI, QStringLiteral("dati"));
    v->addWidget(PC_RISPOSTA, 1);

    connect(TB_FL_USCITA, &QToolButton::clicked, this, [this] { TB_AC_EXITClick(); });
    connect(TB_SQL_SALVA, &QToolButton::clicked, this, [this] { TB_SQL_SALVAClick(); });
    connect(TB_SQL_APRE, &QToolButton::clicked, this, [this] { TB_SQL_APREClick(); });
    connect(TB_FL_VERIFICA, &QToolButton::clicked, this, [this] { TB_FL_VERIFICAClick(); });
    connect(TB_FL_ESEGUI, &QToolButton::clicked, this, [this] { TB_FL_ESEGUIClick(); });
    connect(TB_FL_DISCONNETTE, &QToolButton::clicked, this, [this] { TB_FL_DISCONNETTEClick(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(MO_DELETATI, &QCheckBox::clicked, this, [this] { MO_DELETATIClick(); });
    connect(BT_AREA_DATI, &QToolButton::clicked, this, [this] {
        const QString scelta = ui::fileDialogs().folder(QStringLiteral("Area dati"), AREA_DATI->text());
        if (!scelta.trimmed().isEmpty())
            AREA_DATI->setText(scelta.toLower());
    });
    connect(AREA_DATI, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toLower()) {
            const int p = AREA_DATI->cursorPosition();
            AREA_DATI->setText(t.toLower());
            AREA_DATI->setCursorPosition(p);
        }
    });
}

Gestar_libero::~Gestar_libero() = default;

Gestar_libero *Gestar_libero::Di(const TFM_GESTAR &browser)
{
    return dynamic_cast<Gestar_libero *>(browser.findChild<QWidget *>(kNomePaginaLibero));
}

QString Gestar_libero::Cartella_script()
{
    QString p = Sessione_corrente().Cartella_programma.trimmed();
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p + QStringLiteral("/scriptSQL");
}

bool Gestar_libero::Riga_deletata(int riga) const
{
    return riga >= 0 && size_t(riga) < m_deletate.size() && m_deletate[size_t(riga)];
}

void Gestar_libero::Svuota_griglia()
{
    DBG_LIBERO->setGridModel(nullptr);
    delete m_modello;
    m_modello = nullptr;
    m_deletate.clear();
}

void Gestar_libero::TB_FILTROLIBEROClick()
{
    if (!Richiesta_password_amministratore({}, {}, PSW_SERVIZIO_SQL, {}))
        return;
    g.Pagina_sql_attiva = true;
    g.AdsConnection.setShowDeleted(MO_DELETATI->isChecked());
    g.Stato(QString());
    g.Chiudi_query();
    g.AdsConnection.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Ripristina_ambiente_tabelle();
    g.Mostra_pagina(g.dxTS_LIBERO);
    PC_RISPOSTA->setCurrentWidget(TS_MESSAGGI);
    MEMO_LIBERO->clear();
    MEMO_RISPOSTA->clear();
    AREA_DATI->clear();
    Svuota_griglia();
    m_query_aperta = false;
    const QString s = Cartella_script();
    const QString ini = s + QStringLiteral("/sql.ini");
    if (QFileInfo::exists(ini))
        AREA_DATI->setText(IniFile::read(Percorso(ini), QStringLiteral("ULTIMO"), QStringLiteral("AREA DB")));
    QString testo, errore;
    if (QFileInfo::exists(s + QStringLiteral("/sql.sqt")) && Leggi_testo(s + QStringLiteral("/sql.sqt"), testo, errore))
        MEMO_LIBERO->setPlainText(testo);
    MEMO_LIBERO->setFocus();
}

bool Gestar_libero::salvadato()
{
    const QString s = Cartella_script();
    if (!QDir().mkpath(s)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + s);
        return false;
    }
    QString errore;
    IniFile::write(Percorso(s + QStringLiteral("/sql.ini")), QStringLiteral("ULTIMO"), QStringLiteral("AREA DB"),
                   AREA_DATI->text(), &errore);
    Scrivi_testo(s + QStringLiteral("/sql.sqt"), MEMO_LIBERO->toPlainText(), errore);
    return true;
}

bool Gestar_libero::Connetti()
{
    SqlConnection &c = g.AdsConnection;
    g.Chiudi_query();
    const QString f =
        AREA_DATI->text().trimmed().isEmpty() ? Sessione_corrente().Area_comune_2 : AREA_DATI->text().trimmed();
    c.setConnectPath(f.toStdString());
    c.setFreeSqlGuard(true);
    c.setReadOnly(false);
    // Any folder's DBF files: the guard keeps the dialect to them.
    c.clearAllowedFolders();
    c.setShowDeleted(MO_DELETATI->isChecked());
    return c.connect();
}

void Gestar_libero::TB_FL_VERIFICAClick()
{
    QString risposta = QStringLiteral("OK");
    if (!salvadato())
        return;
    SqlConnection &c = g.AdsConnection;
    if (!Connetti()) {
        Mostra_messaggio(c.lastError());
        return;
    }
    if (!c.prepare(MEMO_LIBERO->toPlainText()))
        risposta = c.lastError();
    MEMO_RISPOSTA->setPlainText(risposta);
    PC_RISPOSTA->setCurrentWidget(TS_MESSAGGI);
}

void Gestar_libero::TB_FL_ESEGUIClick()
{
    const QString testo = MEMO_LIBERO->toPlainText();
    const QString tipo = testo.trimmed().left(6).toUpper();
    const bool modifica = tipo == QLatin1String("DELETE") || tipo == QLatin1String("UPDATE");
    SqlConnection &c = g.AdsConnection;
    bool ok = false;
    int64_t righe = 0;
    {
        ui::BusyCursor attesa(Qt::BusyCursor);
        g.Stato(QStringLiteral(" elaborazione in corso. attendere ..."));
        if (!salvadato()) {
            g.Stato(QString());
            return;
        }
        Svuota_griglia();
        m_query_aperta = false;
        if (!Connetti()) {
            g.Stato(QString());
            Mostra_messaggio(c.lastError());
            return;
        }
        g.Istruzione_query = testo;
        // Esc stops a statement that runs too long: a recursive query may
        // never end, and the engine cannot be stopped otherwise.
        ui::LongOperation operazione;
        c.setProgress([&](int) {
            if (operazione.step())
                c.interrupt();
        });
        ok = modifica ? c.exec(testo, &righe) : c.open(testo, g.AQ_LISTA);
        c.setProgress({});
    }
    if (modifica || !ok) {
        MEMO_RISPOSTA->setPlainText(!ok ? c.lastError()
                                        : QStringLiteral("Operazione effettuata su ") + QString::number(righe) +
                                              QStringLiteral(" record."));
        PC_RISPOSTA->setCurrentWidget(TS_MESSAGGI);
    } else {
        const QString parola = testo.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
        m_query_aperta = parola == QLatin1String("SELECT") || parola == QLatin1String("WITH");
        Mostra_risultato();
        PC_RISPOSTA->setCurrentWidget(TS_DATI);
    }
    g.Stato(QString());
}

void Gestar_libero::Mostra_risultato()
{
    Svuota_griglia();
    SqlRowSet &q = g.AQ_LISTA;
    std::vector<ui::GridColumn> colonne;
    for (int i = 0; i < q.columnCount(); ++i) {
        const SqlColumn &k = q.column(i);
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_LIBERO") + QString::fromStdString(k.name).toUpper();
        c.field = QString::fromStdString(k.name);
        c.caption = c.field;
        c.type = k.type == '?' ? 'C' : k.type;
        c.fieldWidth = k.width;
        c.decimals = k.decimals;
        c.readOnly = true;
        c.alignment = (c.type == 'N' ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        c.headerAlignment = Qt::AlignCenter;
        c.width = std::clamp(std::max(int(c.caption.size()), k.width) * 8 + 12, 40, 400);
        colonne.push_back(c);
    }
    // The cells are read from the result when shown: no second copy of it.
    std::vector<char> tipi;
    for (const ui::GridColumn &c : colonne)
        tipi.push_back(c.type);
    for (int r = 0; r < q.recordCount(); ++r) {
        q.go(r);
        bool deletata = false;
        try {
            deletata = q.isRecordDeleted();
        } catch (...) {
            // The colour only informs: a record that cannot be read stays plain.
        }
        m_deletate.push_back(deletata);
    }
    q.first();
    auto cella = [tipi](const SqlRowSet &righe, int riga, int colonna) {
        return Valore_cella(righe.valueAt(riga, colonna), tipi[size_t(colonna)]);
    };
    m_modello = new Modello_libero(std::move(colonne), &q, std::move(cella), m_deletate, DBG_LIBERO);
    DBG_LIBERO->setGridModel(m_modello);
}

void Gestar_libero::MO_DELETATIClick()
{
    SqlConnection &c = g.AdsConnection;
    c.setShowDeleted(MO_DELETATI->isChecked());
    // Read again only a query: running a change statement again would repeat it.
    if (!m_query_aperta || !c.isConnected() || g.Istruzione_query.isEmpty())
        return;
    Svuota_griglia(); // the grid reads the result that the statement fills again
    if (c.open(g.Istruzione_query, g.AQ_LISTA))
        Mostra_risultato();
    DBG_LIBERO->viewport()->update();
}

void Gestar_libero::TB_FL_DISCONNETTEClick()
{
    g.Chiudi_query();
    Svuota_griglia();
    m_query_aperta = false;
    g.AdsConnection.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Ripristina_ambiente_tabelle();
    MEMO_RISPOSTA->clear();
    PC_RISPOSTA->setCurrentWidget(TS_MESSAGGI);
}

void Gestar_libero::TB_SQL_SALVAClick()
{
    const QString s = Cartella_script();
    if (!QDir().mkpath(s)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + s);
        return;
    }
    QString file = ui::fileDialogs().saveFile(QStringLiteral("Salva SQL"), s + QLatin1Char('/'), kFiltroScript);
    if (file.trimmed().isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".sqt");
    QString errore;
    if (!Scrivi_testo(file, MEMO_LIBERO->toPlainText(), errore))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di salvataggio\n\n") + errore);
}

void Gestar_libero::TB_SQL_APREClick()
{
    QString file = ui::fileDialogs().openFile(QStringLiteral("Apre SQL"), Cartella_script(), kFiltroScript);
    if (file.trimmed().isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".sqt");
    MEMO_LIBERO->clear();
    if (!QFileInfo::exists(file))
        return;
    QString testo, errore;
    if (Leggi_testo(file, testo, errore))
        MEMO_LIBERO->setPlainText(testo);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura\n\n") + errore);
}

void Gestar_libero::ToolButton3Click()
{
    if (DBG_LIBERO->gridModel())
        Esporta_griglia_excel(QStringLiteral("Dati SQL "), *DBG_LIBERO, g.Barra_stato());
}

void Gestar_libero::TB_AC_EXITClick()
{
    Svuota_griglia();
    g.TB_AC_EXITClick();
}

} // namespace vorn
