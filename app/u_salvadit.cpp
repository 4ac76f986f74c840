/*
 * Writes a ZIP backup into the session's Area_copie folder, either of the current work area or of
 * the whole installation; both kinds share one form, and m_totale tells them apart. The archive
 * name is built from the moment taken at construction, so the name on screen is the one
 * TB_CONFClick writes to. After the user confirms, the archive is created, Aggiungi_passi hands
 * the folders to the writer, and closing the writer reports progress through two callbacks that
 * also answer Esc. A run that fails has its archive removed, and the form closes after the run
 * whatever the result.
 */
#include "app/u_salvadit.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/nomi_copie.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

TFM_SALVADIT *FM_SALVADIT = nullptr;
TFM_SALVATOT *FM_SALVATOT = nullptr;

namespace {

// File masks for the data and program folders; CONTROLLI and MODELLI are taken with *.* instead. A
// file type that is not listed here is left out when those folders are added.
const QStringList kMaschere = {QStringLiteral("*.DBF"), QStringLiteral("*.NTX"), QStringLiteral("*.DBT"),
                               QStringLiteral("*.INI"), QStringLiteral("*.RTM")};

fs::path P(const QString &s)
{
    return fs::path(s.toStdString());
}

// A sub-folder of the program folder, found without regard to case.
fs::path Sottocartella_programma(const QString &nome)
{
    const QDir dir(Sessione_corrente().Cartella_programma);
    // The first entry that matches wins: "Controlli" on disk is found for "CONTROLLI".
    for (const QString &e : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return P(dir.filePath(e));
    // Without a match the name is used as given, so the result may be a folder that does not
    // exist.
    return P(dir.filePath(nome));
}

} // namespace

// Holds the ZIP writer. The header only names this class in the declaration of Aggiungi_passi, so
// it needs no ZIP include. The class must stay directly in vorn: in the unnamed namespace it would
// be a different type from the one declared there.
class ZipPassi
{
public:
    zip::ZipWriter writer;
};

// m_momento is fixed here, before the form is shown, and showing the same object again keeps it
// unless Imposta_momento is called. The object names matter too, since TB_CONFClick looks its
// button up as TB_CONF.
TFM_SALVACOPIA::TFM_SALVACOPIA(QWidget *owner, bool totale)
    : ui::FunctionForm(owner, totale ? QStringLiteral("FM_SALVATOT") : QStringLiteral("FM_SALVADIT")), m_totale(totale),
      m_momento(Adesso())
{
    setWindowTitle(totale ? QStringLiteral("Copia di salvataggio Totale")
                          : QStringLiteral(" Copia di salvataggio area di lavoro"));
    // A title and no system buttons: the form closes through its toolbar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("TB_TASTI"));
    auto *hb = new QHBoxLayout(bar);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    auto *conf = new ui::ToolButton(QStringLiteral(" Conferma"), bar, QStringLiteral("TB_CONF"));
    conf->setToolTip(QStringLiteral("Conferma salvataggio"));
    auto *area = new ui::ToolButton(QStringLiteral(" Area Copie"), bar, QStringLiteral("TB_AREA"));
    hb->addWidget(exit);
    hb->addWidget(conf);
    hb->addWidget(area);
    hb->addStretch();
    v->addWidget(bar);
    keys().setToolBar(bar);
    connect(exit, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(conf, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    connect(area, &QToolButton::clicked, this, [this] { TB_AREAClick(); });

    auto panel = [this, v](const QString &caption, const QString &name) {
        v->addWidget(new QLabel(caption, this));
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        v->addWidget(l);
        return l;
    };
    PN_CARTELLA = panel(QStringLiteral("Cartella di salvataggio"), QStringLiteral("PN_CARTELLA"));
    PN_NOME = panel(QStringLiteral("Nome File di copia generato"), QStringLiteral("PN_NOME"));
    PN_FILE = panel(QString(), QStringLiteral("PN_FILE"));
    auto gauge = [this, v](const QString &caption, const QString &name) {
        v->addWidget(new QLabel(caption, this));
        auto *g = new QProgressBar(this);
        g->setObjectName(name);
        // The callbacks deliver percentages, which go to setValue unchanged.
        g->setRange(0, 100);
        v->addWidget(g);
        return g;
    };
    gFile = gauge(QStringLiteral("stato compressione file"), QStringLiteral("gFile"));
    gOverall = gauge(QStringLiteral("stato compressione totale"), QStringLiteral("gOverall"));
    auto *note = new QGroupBox(QStringLiteral("NOTE"), this);
    auto *nl = new QVBoxLayout(note);
    nl->addWidget(new QLabel(QStringLiteral("\nPrima di effettuare la copia di salvataggio chiudere l'applicazione "
                                            "sulle varie\npostazioni di lavoro."),
                             note));
    v->addWidget(note);
    auto *sb = new ui::StatusBar(this);
    sb->setPanels({220, 200});
    v->addWidget(sb);
    resize(560, 420);
}

// Rebuilds the name at once. Until formShow has read the DITTA table, an area backup is named with
// an empty company and year 0; formShow then builds the name again with the same moment.
void TFM_SALVACOPIA::Imposta_momento(const QDateTime &momento)
{
    m_momento = momento;
    Costruisci_nome();
}

void TFM_SALVACOPIA::Costruisci_nome()
{
    m_nome = m_totale ? Nome_copia_totale(m_momento) : Nome_copia_ditta(m_ragione, m_anno, m_momento);
    // Shown as written: file names differ by case here.
    PN_CARTELLA->setText(Sessione_corrente().Area_copie);
    // m_nome has no extension. TB_CONFClick appends the same ".Zip", so the two places must change
    // together.
    PN_NOME->setText(m_nome + QStringLiteral(".Zip"));
}

bool TFM_SALVACOPIA::formShow()
{
    // Only the area backup has company and year in its name, so the total one opens no table here.
    if (!m_totale) {
        Tabella ditta(QStringLiteral("DITTA")), tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&ditta}, {}, tabm2, false))
            return false;
        ditta.GoTop();
        m_ragione = ditta.GetTrimString("DI_RAGIONE");
        m_anno = ditta.GetInteger("DI_ANNOLAV");
        ditta.Close();
        tabm2.Close();
    }
    Costruisci_nome();
    PN_FILE->clear();
    gFile->setValue(0);
    gFile->setTextVisible(false);
    gOverall->setValue(0);
    gOverall->setTextVisible(false);
    // Cleared at each showing, or an earlier cancelled run would make the next one end with the
    // "interrotta" message.
    m_abbandonata = false;
    return true;
}

void TFM_SALVACOPIA::TB_EXITClick()
{
    close();
}

void TFM_SALVACOPIA::TB_AREAClick()
{
    // QDir of an empty path means the current directory, which exists, so the blank test is what
    // keeps an unset Area_copie from opening an unrelated folder.
    if (QDir(Sessione_corrente().Area_copie).exists() && !Sessione_corrente().Area_copie.trimmed().isEmpty())
        ui::desktop().openFolder(Sessione_corrente().Area_copie);
}

// The first folder that fails ends the work with false, and the caller then discards the whole
// archive.
bool TFM_SALVACOPIA::Aggiungi_passi(ZipPassi &passi, QString *errore)
{
    Sessione &sessione = Sessione_corrente();
    auto &w = passi.writer;
    const QStringList tutto{QStringLiteral("*.*")};
    if (m_totale) {
        return w.addFiles(P(sessione.Area_dati), kMaschere, true, errore) &&
               w.addFiles(P(sessione.Cartella_programma), kMaschere, true, errore) &&
               w.addFiles(Sottocartella_programma(QStringLiteral("CONTROLLI")), tutto, true, errore) &&
               w.addFiles(Sottocartella_programma(QStringLiteral("MODELLI")), tutto, true, errore);
    }
    auto vuota = [](const QString &s) { return s.trimmed().isEmpty(); };
    // The areas may be set to the same folder, and these tests avoid adding it twice. With
    // Area_comune_1 equal to Area_dati, this block skips it and the next adds it once; what equals
    // Area_1 is left to the last statement. Paths are compared as exact text.
    if (!vuota(sessione.Area_comune_1) && sessione.Area_comune_1 != sessione.Area_1 &&
        sessione.Area_comune_1 != sessione.Area_dati &&
        !w.addFiles(P(sessione.Area_comune_1), kMaschere, false, errore))
        return false;
    if (!vuota(sessione.Area_dati) && sessione.Area_dati != sessione.Area_1 &&
        !w.addFiles(P(sessione.Area_dati), kMaschere, false, errore))
        return false;
    if (!vuota(sessione.Area_2) && sessione.Area_2 != sessione.Area_1 &&
        !w.addFiles(P(sessione.Area_2), kMaschere, false, errore))
        return false;
    return w.addFiles(P(sessione.Area_1), kMaschere, false, errore) &&
           w.addFiles(P(sessione.Cartella_programma), kMaschere, false, errore) &&
           w.addFiles(Sottocartella_programma(QStringLiteral("CONTROLLI")), tutto, false, errore) &&
           w.addFiles(Sottocartella_programma(QStringLiteral("MODELLI")), tutto, false, errore);
}

void TFM_SALVACOPIA::TB_CONFClick()
{
    if (Sessione_corrente().Area_copie.trimmed().isEmpty() || !QDir(Sessione_corrente().Area_copie).exists()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area di salvataggio dati inesistente"));
        return;
    }
    const QString domanda = m_totale ? QStringLiteral("ATTENZIONE !\n\nSalvataggio Totale. Confermi ?")
                                     : QStringLiteral("ATTENZIONE !\n\nSalvataggio area di lavoro. Confermi ?");
    if (Chiedi_conferma(domanda, QStringLiteral(" VornWin "), 292) != ui::IDYES)
        return;

    auto *conf = findChild<QWidget *>(QStringLiteral("TB_CONF"));
    // Hidden only after the early returns, so answering No leaves the button usable; during the
    // run it cannot start a second copy.
    conf->hide();
    ui::StatusBar *sb = statusBar();
    bool riuscita = false;
    {
        // op lives in a block of its own, so it has ended before the final message and closeLater.
        ui::LongOperation op(QStringLiteral(" Copia di Salvataggio "), sb);
        op.setStatus(QStringLiteral(" Elaborazione dati in corso ..."), 0);
        op.setStatus(QStringLiteral(" [ESC] Abbandona la copia"), 1);
        gFile->setValue(0);
        gFile->setTextVisible(true);
        gOverall->setValue(0);
        gOverall->setTextVisible(true);

        // Esc asks before cancelling; No goes on.
        auto chiedi = [this, &op](bool &cancel) {
            // Esc is tested first, so the question appears only after that key. cancel is set to
            // true or left as it is, and m_abbandonata keeps the answer for the final message.
            if (op.escPressed() && Chiedi_conferma(QStringLiteral("Si vuole abbandonare la copia ?"),
                                                   QStringLiteral(" Copia di Salvataggio "), 292) == ui::IDYES) {
                m_abbandonata = true;
                cancel = true;
            }
        };
        zip::Progress p;
        p.onFile = [this, &chiedi](const QString &file, int pct, bool &cancel) {
            gFile->setValue(pct);
            PN_FILE->setText(m_totale ? file.toLower() : file);
            // Draws the name immediately instead of waiting for the event loop, to which this
            // method does not return until the copy is over.
            PN_FILE->repaint();
            chiedi(cancel);
        };
        p.onOverall = [this, &op, &chiedi](int pct, bool inizio, bool &cancel) {
            gOverall->setValue(pct);
            if (inizio)
                op.setStatus(QStringLiteral(" Copia in corso ..."), 0);
            op.step();
            chiedi(cancel);
        };

        const fs::path archivio = P(Sessione_corrente().Area_copie) / (m_nome + QStringLiteral(".Zip")).toStdString();
        ZipPassi passi;
        QString errore;
        if (!passi.writer.create(archivio, &errore)) {
            Mostra_messaggio(errore);
        } else if (!Aggiungi_passi(passi, &errore)) {
            passi.writer.discard();
            Mostra_messaggio(QStringLiteral("Attenzione ! Errore nella generazione della copia. Fine Lavoro"));
        } else {
            bool annullata = false;
            // The callbacks are passed only here, so the gauges move and Esc is answered during
            // close. annullata separates a cancelled run from a failed one, and only the failure
            // shows an error at this point.
            riuscita = passi.writer.close(p, &annullata, &errore);
            if (!riuscita && !annullata)
                Mostra_messaggio(QStringLiteral("Attenzione ! Errore nella generazione della copia. Fine Lavoro"));
        }
        op.setStatus(QString(), 0);
        op.setStatus(QString(), 1);
        if (!riuscita) {
            std::error_code ec;
            // The error_code form does not throw, so an archive that is not there or cannot be
            // deleted does not keep the form from closing.
            fs::remove(archivio, ec);
        }
    }
    // A plain failure enters neither branch, because its message has already been shown.
    if (m_abbandonata)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Copia interrotta."));
    else if (riuscita)
        Mostra_messaggio(QStringLiteral("Copia effettuata."));
    closeLater();
}

} // namespace vorn
