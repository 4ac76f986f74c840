#include "admin/u_adatta.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace vorn {

TFM_ADATTA *FM_ADATTA = nullptr;

namespace {

const QColor kEsclusa(251, 213, 202);

// Tool bar whose double click is the forced adaptation.
class Barra_tasti : public QWidget
{
public:
    explicit Barra_tasti(QWidget *parent, std::function<void()> doppio) : QWidget(parent), m_doppio(std::move(doppio))
    {
        setObjectName(QStringLiteral("TB_TASTI"));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { m_doppio(); }

private:
    std::function<void()> m_doppio;
};

bool Area_valida(const QDir &d)
{
    const std::filesystem::path p = d.absolutePath().toStdString();
    for (const char *f : {"ARTICOLI.DBF", "FATTURE.DBF", "BOLLE.DBF", "DITTA.DBF"})
        if (!findInFolder(p, f))
            return false;
    return true;
}

QLabel *Pannello(QWidget *parent, const char *nome)
{
    auto *l = new ui::DescPanel(parent, QString::fromLatin1(nome));
    return l;
}

} // namespace

TFM_ADATTA::TFM_ADATTA(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_ADATTA")), m_motore(this)
{
    setWindowTitle(QStringLiteral(" Adattamento revisione"));
    auto *v = new QVBoxLayout(this);
    TB_TASTI = new Barra_tasti(this, [this] { TB_TASTIDblClick(); });
    auto *hb = new QHBoxLayout(TB_TASTI);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), TB_TASTI, QStringLiteral("TB_EXIT"));
    TB_CONF = new ui::ToolButton(QStringLiteral(" Conferma l'adattamento"), TB_TASTI, QStringLiteral("TB_CONF"));
    TB_CONF->setToolTip(QStringLiteral("Conferma adattamento"));
    TB_DISATTIVA = new ui::ToolButton(QStringLiteral(" Attiva/Disattiva tutte le Ditte"), TB_TASTI,
                                      QStringLiteral("TB_DISATTIVA"));
    hb->addWidget(exit);
    hb->addWidget(TB_CONF);
    hb->addWidget(TB_DISATTIVA);
    hb->addStretch();
    v->addWidget(TB_TASTI);
    keys().setToolBar(TB_TASTI);
    connect(exit, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    connect(TB_DISATTIVA, &QToolButton::clicked, this, [this] { TB_DISATTIVAClick(); });

    v->addWidget(new QLabel(
        QStringLiteral(" Lista Aree di Lavoro  - [ENTER] o doppio Click del Mouse per Attivare/Disattivare"), this));
    DTL_DITTE = new QTreeWidget(this);
    DTL_DITTE->setObjectName(QStringLiteral("DTL_DITTE"));
    DTL_DITTE->setRootIsDecorated(false);
    DTL_DITTE->setHeaderLabels({QStringLiteral("Ordine"), QStringLiteral("s"), QStringLiteral("ditta"),
                                QStringLiteral("anno"), QStringLiteral("Area"), QStringLiteral("area su disco")});
    DTL_DITTE->setColumnHidden(ORDINE, true);
    DTL_DITTE->setColumnHidden(NOME, true);
    DTL_DITTE->header()->resizeSection(SELEZIONA, 30);
    DTL_DITTE->header()->resizeSection(DITTA, 260);
    DTL_DITTE->setStyleSheet(
        QStringLiteral("QTreeWidget::item:selected { background: rgb(192,220,192); color: black; }"));
    v->addWidget(DTL_DITTE, 1);
    connect(DTL_DITTE, &QTreeWidget::itemDoubleClicked, this, [this] { DTL_DITTEClick(); });
    connect(DTL_DITTE, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *r, int c) {
        if (c == SELEZIONA)
            Colora(r);
    });

    PN_D_DITTA = Pannello(this, "PN_D_DITTA");
    PN_D_EXP = Pannello(this, "PN_D_EXP");
    PN_D_INDICE = Pannello(this, "PN_D_INDICE");
    v->addWidget(PN_D_DITTA);
    v->addWidget(PN_D_EXP);
    v->addWidget(PN_D_INDICE);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setRange(0, 100);
    v->addWidget(m_gauge);
    v->addWidget(new ui::StatusBar(this));
    resize(720, 520);
    keys().watch(DTL_DITTE);
    onClose([this] {
        m_motore.Chiudi();
        TABM1W.Close();
        TABM2W.Close();
    });
}

TFM_ADATTA::~TFM_ADATTA()
{
    finishClose();
}

bool TFM_ADATTA::formShow()
{
    // The refresh files must be there; they are opened again by the refresh.
    if (!Apri_file_tabella(TABM1W, true, QStringLiteral("TABM1W.DBF"), {}, Sessione_corrente().Cartella_programma,
                           true) ||
        !Apri_file_tabella(TABM2W, true, QStringLiteral("TABM2W.DBF"), {}, Sessione_corrente().Cartella_programma,
                           true)) {
        TABM1W.Close();
        TABM2W.Close();
        return false;
    }
    Azzera_variabili();
    return true;
}

void TFM_ADATTA::Stato(const QString &t)
{
    statusBar()->setSimpleText(t);
}

void TFM_ADATTA::Pannello_ditta(const QString &t)
{
    PN_D_DITTA->setText(t);
    PN_D_DITTA->repaint();
}

void TFM_ADATTA::Pannello_exp(const QString &t)
{
    PN_D_EXP->setText(t);
    PN_D_EXP->repaint();
}

void TFM_ADATTA::Pannello_indice(const QString &t)
{
    PN_D_INDICE->setText(t);
    PN_D_INDICE->repaint();
}

void TFM_ADATTA::Azzera_variabili()
{
    statusBar()->setSimpleText(QString());
    TABM1W.Close();
    TABM2W.Close();
    m_motore.Chiudi();
    m_motore.Fallito = false;
    m_motore.Elenco_tabelle_modificate.clear();
    Adattamento_forzato = false;
    PN_D_DITTA->clear();
    PN_D_EXP->clear();
    PN_D_INDICE->clear();
    m_gauge->setValue(0);
    Leggeleditte();
    statusBar()->setSimpleText(QStringLiteral(" Ordinamento in corso ..."));
    DTL_DITTE->sortItems(ORDINE, Qt::AscendingOrder);
    if (DTL_DITTE->topLevelItemCount() > 0)
        DTL_DITTE->setCurrentItem(DTL_DITTE->topLevelItem(0));
    statusBar()->setSimpleText(QStringLiteral(" Area Dati : ") + Sessione_corrente().Area_dati);
    DTL_DITTE->setFocus();
}

void TFM_ADATTA::Leggeleditte()
{
    ui::BusyCursor busy;
    statusBar()->setSimpleText(QStringLiteral(" Selezione aree in corso. Attendere ..."));
    DTL_DITTE->clear();
    const QString dati = Sessione_corrente().Area_dati.trimmed();
    const QDir radice(dati);
    auto aggiungi = [this](const QDir &cartella, const QString &relativa) {
        if (!Area_valida(cartella))
            return false;
        Tabella ditta(QStringLiteral("DITTA"));
        if (!Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), {}, cartella.absolutePath(), false))
            return false;
        const QString ragione = ditta.GetTrimString("DI_RAGIONE").toLower();
        const QString anno = Numero_con_zeri(ditta.GetInteger("DI_ANNOLAV"), 4);
        ditta.Close();
        auto *r = new QTreeWidgetItem;
        const QString mostrata = QDir::toNativeSeparators(relativa).replace(QLatin1Char('/'), QLatin1Char('\\'));
        r->setText(ORDINE, ragione.leftJustified(30, QLatin1Char(' ')) + anno +
                               mostrata.toLower().leftJustified(50, QLatin1Char(' ')));
        r->setCheckState(SELEZIONA, Qt::Checked);
        r->setText(DITTA, ragione);
        r->setText(ESERCIZIO, anno);
        r->setText(NOME, mostrata.toUpper());
        r->setText(AREA, mostrata.toLower());
        r->setData(NOME, Qt::UserRole, relativa); // the folder as it is on disk
        DTL_DITTE->addTopLevelItem(r);
        return true;
    };
    if (!dati.isEmpty()) {
        for (const QString &c : radice.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir ditta(radice.filePath(c));
            bool trovata = false;
            for (const QString &y : ditta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                trovata = aggiungi(QDir(ditta.filePath(y)), c + QLatin1Char('/') + y) || trovata;
            if (!trovata)
                aggiungi(ditta, c);
        }
    }
    statusBar()->setSimpleText(QStringLiteral(" Area Dati : ") + Sessione_corrente().Area_dati);
}

void TFM_ADATTA::Colora(QTreeWidgetItem *r)
{
    const bool escluso = r->checkState(SELEZIONA) != Qt::Checked;
    for (int c = 0; c < DTL_DITTE->columnCount(); ++c)
        r->setBackground(c, escluso ? QBrush(kEsclusa) : QBrush());
}

void TFM_ADATTA::DTL_DITTEClick()
{
    QTreeWidgetItem *r = DTL_DITTE->currentItem();
    if (!r)
        return;
    r->setCheckState(SELEZIONA, r->checkState(SELEZIONA) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TFM_ADATTA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DTL_DITTE && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        DTL_DITTEClick();
        return true;
    }
    return false;
}

void TFM_ADATTA::TB_DISATTIVAClick()
{
    if (DTL_DITTE->topLevelItemCount() == 0)
        return;
    const Qt::CheckState nuovo =
        DTL_DITTE->topLevelItem(0)->checkState(SELEZIONA) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < DTL_DITTE->topLevelItemCount(); ++i)
        DTL_DITTE->topLevelItem(i)->setCheckState(SELEZIONA, nuovo);
}

void TFM_ADATTA::TB_TASTIDblClick()
{
    if (Richiesta_password_amministratore(QString(), QStringLiteral("ATTENZIONE !\n\nAdattamento revisione"),
                                          PSW_AMMINISTRATORE, QString()))
        Adattamento_forzato = true;
}

void TFM_ADATTA::Abilita(bool si)
{
    DTL_DITTE->setEnabled(si);
    TB_CONF->setEnabled(si);
    TB_DISATTIVA->setEnabled(si);
}

void TFM_ADATTA::TB_CONFClick()
{
    if (DTL_DITTE->topLevelItemCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aree di lavoro inesistenti."));
        return;
    }
    Mostra_messaggio(QStringLiteral(
        "ATTENZIONE !\n\nPrima di effettuare l'adattamento alla nuova revisione è obbligatorio uscire da\n"
        "tutte le altre postazioni di lavoro in rete, se esistenti, che utilizzano sia la\n"
        "Quadra VORNWIN sia Procedure legate agli stessi archivi quali\nContabilità e personalizzazioni"));
    const QString programma = Revisione_corrente();
    if (Chiedi_conferma(QStringLiteral("Adattamento alla revisione ") + programma + QStringLiteral(". Confermi ?"),
                        QStringLiteral(" Servizi "), 292) != ui::IDYES)
        return;

    const QString area1 = Sessione_corrente().Area_1, area2 = Sessione_corrente().Area_2;
    Abilita(false);
    bool adattata = false;
    {
        ui::LongOperation op(QStringLiteral(" Adattamento Revisione "), nullptr);
        op.setQuestion(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        const QString dati = Cartella_senza_separatore(Sessione_corrente().Area_dati.trimmed());
        for (int i = 0; i < DTL_DITTE->topLevelItemCount(); ++i) {
            if (op.step())
                break;
            QTreeWidgetItem *r = DTL_DITTE->topLevelItem(i);
            if (r->checkState(SELEZIONA) != Qt::Checked)
                continue;
            PN_D_DITTA->setText(QStringLiteral(" ") + r->text(DITTA) + QStringLiteral(" - Esercizio ") +
                                r->text(ESERCIZIO));
            const QString relativa = r->data(NOME, Qt::UserRole).toString();
            Sessione_corrente().Area_1 = dati + QLatin1Char('/') + relativa;
            Sessione_corrente().Area_2 = dati + QLatin1Char('/') + relativa.section(QLatin1Char('/'), 0, 0);
            m_motore.Chiudi();
            m_motore.Elenco_tabelle_modificate.clear();
            m_motore.Fallito = false;
            m_motore.Catalogo_articoli_modificato = false;
            const QString revisione = Leggi_revisione_area(Sessione_corrente().Area_1);
            if (revisione < QLatin1String("2.75")) {
                m_motore.Fallito = true;
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Ditta inferiore alla rev. 2.75\n\n"
                                                "Contattare l'assistenza per risolvere il problema."));
            } else if (revisione != programma || Adattamento_forzato) {
                m_motore.Adatta();
            }
            if (!m_motore.Fallito) {
                r->setCheckState(SELEZIONA, Qt::Unchecked);
                adattata = true;
            }
        }
    }
    Sessione_corrente().Area_1 = area1;
    Sessione_corrente().Area_2 = area2;
    PN_D_DITTA->clear();
    PN_D_EXP->clear();
    PN_D_INDICE->clear();
    m_gauge->setValue(0);
    statusBar()->setSimpleText(QString());
    m_motore.TABELLA.Close();
    m_motore.TABMOD.Close();
    std::error_code ec;
    std::filesystem::remove(resolvePath(Sessione_corrente().Area_comune_2.toStdString() + "/__STRUCT.DBF"), ec);
    if (adattata)
        Mostra_messaggio(
            QStringLiteral("ADATTAMENTO EFFETTUATO.\n\nLe Ditte rimaste contrassegnate non sono state Adattate"));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ADATTAMENTO NON EFFETTUATO."));
    Abilita(true);
    DTL_DITTE->setFocus();
}

void TFM_ADATTA::TB_EXITClick()
{
    close();
}

} // namespace vorn
