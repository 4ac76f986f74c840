#include "app/u_ripcopia.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_RIPCOPIA *FM_RIPCOPIA = nullptr;

namespace {
enum Colonna { ORDINE, DITTA, ESERCIZIO, GIORNO, ORA, NOME };

QString Zeri(const QString &parte, int larghezza)
{
    // Not a whole number: all zeros.
    return Numero_con_zeri(Stringa_in_intero(parte.trimmed()), larghezza);
}
} // namespace

bool Analizza_nome_copia(const QString &file, Copia_salvataggio &c)
{
    if (!file.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return false;
    const QString n = file.left(file.size() - 4);
    if (n.startsWith(QLatin1String("VORNWIN-SALVATAGGIO-"), Qt::CaseInsensitive) ||
        n.startsWith(QLatin1String("QELWIN-SALVATAGGIO-"), Qt::CaseInsensitive))
        return false;
    const QString t = n.right(16);
    auto at = [&t](int i) { return i <= t.size() ? t.at(i - 1) : QChar(); };
    if (!(at(1) == QLatin1Char('-') || at(2) == QLatin1Char('-')) ||
        !(at(10) == QLatin1Char('-') || at(11) == QLatin1Char('-')))
        return false;
    const int u = n.lastIndexOf(QLatin1Char('-'));
    const int p = u > 0 ? n.lastIndexOf(QLatin1Char('-'), u - 1) : -1;
    const int a = p > 0 ? n.lastIndexOf(QLatin1Char('-'), p - 1) : -1;
    if (a < 0)
        return false;
    c.ditta = n.left(a);
    c.anno = n.mid(a + 1, p - a - 1);
    c.data = n.mid(p + 1, u - p - 1);
    c.ora = n.mid(u + 1);
    if (!c.ora.trimmed().isEmpty())
        c.ora = Zeri(c.ora, 6);
    if (!c.data.trimmed().isEmpty())
        c.data = Zeri(c.data, 8);
    if (!c.anno.trimmed().isEmpty())
        c.anno = Zeri(c.anno, 4);
    if (c.ditta.isEmpty() || c.anno.trimmed().isEmpty() || c.data.trimmed().isEmpty() || c.ora.trimmed().isEmpty())
        return false;
    c.file = file;
    const QString yyyymmdd = c.data.mid(4, 4) + c.data.mid(2, 2) + c.data.left(2);
    c.ordine = c.ditta.leftJustified(30, QLatin1Char(' ')) + c.anno + yyyymmdd + c.ora;
    return true;
}

TFM_RIPCOPIA::TFM_RIPCOPIA(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_RIPCOPIA"))
{
    setWindowTitle(QStringLiteral("Ripristino Copia di Salvataggio"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    auto *hb = new QHBoxLayout(bar);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    hb->addWidget(exit);
    hb->addStretch();
    v->addWidget(bar);
    connect(exit, &QToolButton::clicked, this, [this] { close(); });

    v->addWidget(new QLabel(
        QStringLiteral(
            " Lista Copie di Salvataggio da Ripristinare  - [ENTER] o doppio Click del Mouse per confermare"),
        this));
    DTL_DITTE = new QTreeWidget(this);
    DTL_DITTE->setObjectName(QStringLiteral("DTL_DITTE"));
    DTL_DITTE->setRootIsDecorated(false);
    DTL_DITTE->setHeaderLabels({QStringLiteral("Ordine"), QStringLiteral("Ditta"), QStringLiteral("Esercizio"),
                                QStringLiteral("Data della copia"), QStringLiteral("Ora della copia"),
                                QStringLiteral("Nome")});
    DTL_DITTE->setColumnHidden(ORDINE, true);
    DTL_DITTE->setColumnHidden(NOME, true);
    DTL_DITTE->header()->resizeSection(DITTA, 220);
    v->addWidget(DTL_DITTE, 1);
    connect(DTL_DITTE, &QTreeWidget::itemDoubleClicked, this, [this] { Ripristina(); });

    m_boxFile = new QGroupBox(QStringLiteral(" Decompressione File "), this);
    auto *fl = new QVBoxLayout(m_boxFile);
    lbFile = new QLabel(m_boxFile);
    lbFile->setObjectName(QStringLiteral("lbFile"));
    gFile = new QProgressBar(m_boxFile);
    gFile->setObjectName(QStringLiteral("gFile"));
    fl->addWidget(lbFile);
    fl->addWidget(gFile);
    m_boxTotale = new QGroupBox(QStringLiteral(" Decompressione Totale "), this);
    auto *tl = new QVBoxLayout(m_boxTotale);
    gOverall = new QProgressBar(m_boxTotale);
    gOverall->setObjectName(QStringLiteral("gOverall"));
    tl->addWidget(gOverall);
    v->addWidget(m_boxFile);
    v->addWidget(m_boxTotale);
    auto *memo = new QGroupBox(QStringLiteral(" Memo "), this);
    auto *ml = new QVBoxLayout(memo);
    ml->addWidget(new QLabel(QStringLiteral("Prima di effettuare il ripristino è consigliabile \neffettuare una copia "
                                            "di salvataggio dell'area di \nlavoro. Dopo il ripristino non sarà più "
                                            "possibile \nrecuperare i dati precedenti."),
                             memo));
    v->addWidget(memo);
    auto *sb = new ui::StatusBar(this);
    sb->setPanels({220, 200});
    v->addWidget(sb);
    resize(640, 520);
    keys().watch(DTL_DITTE);
}

bool TFM_RIPCOPIA::formShow()
{
    Tabella ditta(QStringLiteral("DITTA")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(true, {&ditta}, {}, tabm2, false))
        return false;
    ditta.GoTop();
    m_descrizione = ditta.GetTrimString("DI_RAGIONE").toUpper() + QStringLiteral("\nESERCIZIO : ") +
                    Numero_con_zeri(ditta.GetInteger("DI_ANNOLAV"), 4);
    ditta.Close();
    tabm2.Close();
    Azzera_variabili();
    return DTL_DITTE->topLevelItemCount() > 0;
}

void TFM_RIPCOPIA::Azzera_variabili()
{
    m_abbandonato = false;
    m_boxFile->hide();
    m_boxTotale->hide();
    ui::StatusBar *sb = statusBar();
    {
        ui::BusyCursor busy;
        sb->setPanelText(0, QStringLiteral(" Verifica copie di salvataggio in corso"));
        sb->setPanelText(1, QStringLiteral(" Attendere prego ..."));
        DTL_DITTE->clear();
        const QDir dir(Sessione_corrente().Area_copie);
        const QStringList files =
            Sessione_corrente().Area_copie.trimmed().isEmpty() ? QStringList() : dir.entryList(QDir::Files);
        for (const QString &f : files) {
            Copia_salvataggio c;
            if (!Analizza_nome_copia(f, c))
                continue;
            auto *item = new QTreeWidgetItem(DTL_DITTE);
            item->setText(ORDINE, c.ordine);
            item->setText(DITTA, c.ditta.toLower());
            item->setText(ESERCIZIO, c.anno);
            item->setText(GIORNO, c.data.left(2) + QLatin1Char(' ') + Nome_mese(c.data.mid(2, 2).toInt()) +
                                      QLatin1Char(' ') + c.data.mid(4, 4));
            item->setText(ORA, c.ora.left(2) + QLatin1Char('.') + c.ora.mid(2, 2) + QLatin1Char('.') + c.ora.mid(4, 2));
            item->setText(NOME, c.file);
        }
        sb->setPanelText(0, QString());
        sb->setPanelText(1, QString());
    }
    if (DTL_DITTE->topLevelItemCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Copie di salvataggio da ripristinare inesistenti"));
        closeLater();
        return;
    }
    sb->setPanelText(0, QStringLiteral(" Ordinamento in corso ..."));
    DTL_DITTE->sortItems(ORDINE, Qt::AscendingOrder);
    DTL_DITTE->setCurrentItem(DTL_DITTE->topLevelItem(0));
    sb->setPanelText(0, QStringLiteral(" Selezionare la copia da ripristinare"));
    DTL_DITTE->setFocus();
}

bool TFM_RIPCOPIA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DTL_DITTE && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Ripristina();
        return true;
    }
    return false;
}

void TFM_RIPCOPIA::Ripristina()
{
    QTreeWidgetItem *riga = DTL_DITTE->currentItem();
    if (!riga)
        return;
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore({}, QStringLiteral("ATTENZIONE !\n\nRipristino Copia di Salvataggio"),
                                           PSW_AMMINISTRATORE, {}))
        return;
    const QString file = riga->text(NOME);
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nPrima di effettuare il ripristino dei dati precedentemente salvati,\nchiudere "
                       "l'applicazione nelle varie postazioni di lavoro, se sono\nposizionate nella stessa ditta da "
                       "ripristinare.\n\nI dati salvati presenti nell'area comune verranno posizionati nella\nstessa "
                       "cartella dell'area di lavoro.\n\nI DATI VERRANNO RIPRISTINATI NELLA SEGUENTE DITTA :\n\n") +
        m_descrizione + QStringLiteral("\n\nIL FILE DI SALVATAGGIO E' RIFERITO ALLA SEGUENTE DITTA :\n\n") +
        riga->text(DITTA) + QStringLiteral("\nEsercizio : ") + riga->text(ESERCIZIO) +
        QStringLiteral("\nSalvataggio del : ") + riga->text(GIORNO) + QLatin1Char(' ') + riga->text(ORA) +
        QStringLiteral("\n\nIMPORTANTE !!!\n\nUNA VOLTA RIPRISTINATI I DATI NON SARA' PIU' POSSIBILE ANNULLARE\n"
                       "L'OPERAZIONE.\n\nSi è sicuri di voler continuare ?");
    const QString titolo = QStringLiteral(" Ripristino ");
    if (Chiedi_conferma(domanda, titolo, 292) != ui::IDYES ||
        Chiedi_conferma(QStringLiteral("Ripristino copia di salvataggio. Confermi ?"), titolo, 292) != ui::IDYES)
        return;

    bool riuscito = false;
    bool annullato = false;
    {
        ui::LongOperation op(titolo, statusBar());
        op.setStatus(QStringLiteral(" Ripristino in corso"), 0);
        op.setStatus(QStringLiteral(" Attendere prego ..."), 1);
        op.setQuestion(QStringLiteral("Si vuole abbandonare il Ripristino ?"));
        zip::Progress p;
        p.onFile = [this, &op, &titolo](const QString &f, int pct, bool &cancel) {
            gFile->setValue(pct);
            lbFile->setText(f);
            if (op.escPressed() &&
                Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSe si decide di abbandonare l'operazione, non tutti i "
                                               "file\nverranno ripristinati, questo comporterà dei problemi "
                                               "nell'utilizzo\ndei programmi per l'area ripristinata.\n\nSi è sicuri "
                                               "di voler abbandonare il Ripristino ?"),
                                titolo, 292) == ui::IDYES) {
                m_abbandonato = true;
                cancel = true;
            }
        };
        p.onOverall = [this, &op](int pct, bool inizio, bool &cancel) {
            if (inizio) {
                m_boxFile->show();
                m_boxTotale->show();
                op.setStatus(QStringLiteral(" Riprstino in corso ..."), 0);
            }
            gOverall->setValue(pct);
            if (op.step()) {
                m_abbandonato = true;
                cancel = true;
            }
        };
        QString errore;
        const auto archivio = std::filesystem::path(QDir(Sessione_corrente().Area_copie).filePath(file).toStdString());
        riuscito = zip::extractFlat(archivio, std::filesystem::path(Sessione_corrente().Area_1.toStdString()), p,
                                    &annullato, &errore);
        op.setStatus(QString(), 0);
        op.setStatus(QString(), 1);
    }
    if (!riuscito && !annullato)
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nErrore nel ripristino della copia.\n\nIl file potrebbe essere danneggiato oppure "
            "qualche\nutente sta lavorando nell'area di ripristino.\n\nIl ripristino non è stato effettuato "
            "completamente,\nquesto comporterà dei problemi nell'utilizzo dei programmi.\nper l'area "
            "ripristinata.\n\nContattare l'assistenza per eventuali specifiche."));
    else if (riuscito && !m_abbandonato)
        Mostra_messaggio(QStringLiteral("Ripristino terminato."));
    m_boxFile->hide();
    m_boxTotale->hide();
    DTL_DITTE->setFocus();
}

} // namespace vorn
