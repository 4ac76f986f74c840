/*
 * Runs one of three maintenance jobs on the catalogue's tables: rebuilding indexes, packing or
 * emptying. Esegui asks for confirmation and calls Esegueoperazione for the focused row or, in a
 * complete run, row by row; a false result stops that run. Packing comes after a backup, made of
 * the table's own files for a single run and of a Zip of the work areas for a complete one. The
 * flags m_fallito and m_parziale collect the outcome and choose the closing message, after which
 * Azzera_variabili clears them.
 */
#include "admin/u_rigene.h"

#include "admin/catalogo_indici.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/installation.h"
#include "lib/stampa/nomi_copie.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/zip/zip_archive.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vorn {

TFM_RIGENE *FM_RIGENE = nullptr;

namespace {

// The second column is hidden and holds the upper-case table name the operations work with; the
// user sees only the description.
enum Colonna { TABELLA_COL, NOME_COL };

const QString kRiga = QStringLiteral(" Revisione indici ");

fs::path Percorso(const QString &cartella, const QString &file)
{
    return resolvePath(cartella.toStdString() + "/" + file.toStdString());
}

// With the error code form of exists, a path that cannot be examined counts as absent and no
// exception is thrown.
bool esisteRigenera(const fs::path &p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

} // namespace

// Values other than the two listed get the index revision title, in line with Esegueoperazione,
// whose last branch rebuilds indexes.
QString TFM_RIGENE::Titolo(int modo)
{
    switch (modo) {
    case COMPRESSIONE:
        return QStringLiteral("Compressione Archivi");
    case AZZERAMENTO:
        return QStringLiteral("Azzeramento Archivi");
    default:
        return QStringLiteral("Revisione Indici");
    }
}

// To be set before the form is created: the constructor copies it into Modo_operazione, so a later
// change does not affect a form that already exists.
int TFM_RIGENE::Modo_richiesto = TFM_RIGENE::REVISIONE;

TFM_RIGENE::TFM_RIGENE(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_RIGENE")), Modo_operazione(Modo_richiesto)
{
    setWindowTitle(QStringLiteral(" Revisione indici"));
    auto *v = new QVBoxLayout(this);
    TB_TASTI = new QWidget(this);
    TB_TASTI->setObjectName(QStringLiteral("TB_TASTI"));
    auto *hb = new QHBoxLayout(TB_TASTI);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), TB_TASTI, QStringLiteral("TB_EXIT"));
    TB_COMPLETA = new ui::ToolButton(QStringLiteral(" Completa"), TB_TASTI, QStringLiteral("TB_COMPLETA"));
    TB_COMPLETA->setToolTip(QStringLiteral("Revisione Indici Completa"));
    hb->addWidget(exit);
    hb->addWidget(TB_COMPLETA);
    hb->addStretch();
    v->addWidget(TB_TASTI);
    keys().setToolBar(TB_TASTI);
    connect(exit, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(TB_COMPLETA, &QToolButton::clicked, this, [this] { TB_COMPLETAClick(); });

    v->addWidget(new QLabel(QStringLiteral("Selezionare la Tabella"), this));
    DTL_TAB1 = new QTreeWidget(this);
    DTL_TAB1->setObjectName(QStringLiteral("DTL_TAB1"));
    DTL_TAB1->setRootIsDecorated(false);
    DTL_TAB1->setHeaderHidden(true);
    DTL_TAB1->setHeaderLabels({QStringLiteral("Tabella"), QStringLiteral("Nome File")});
    DTL_TAB1->setColumnHidden(NOME_COL, true);
    v->addWidget(DTL_TAB1, 1);
    connect(DTL_TAB1, &QTreeWidget::itemDoubleClicked, this, [this] { DTL_TAB1DblClick(); });

    LMDGB_EXP = new QGroupBox(this);
    LMDGB_EXP->setObjectName(QStringLiteral("LMDGB_EXP"));
    auto *gl = new QVBoxLayout(LMDGB_EXP);
    LB_INDICE = new QLabel(LMDGB_EXP);
    LB_INDICE->setObjectName(QStringLiteral("LB_INDICE"));
    gFile = new QProgressBar(LMDGB_EXP);
    gFile->setObjectName(QStringLiteral("gFile"));
    gFile->setRange(0, 100);
    gl->addWidget(LB_INDICE);
    gl->addWidget(gFile);
    v->addWidget(LMDGB_EXP);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    v->addWidget(Gauge);
    v->addWidget(new ui::StatusBar(this));
    resize(560, 560);
    keys().watch(DTL_TAB1);
    onClose([this] {
        for (Tabella *t : {&TABM1, &TABM2, &TABELLA, &DITTA})
            t->Close();
    });
}

TFM_RIGENE::~TFM_RIGENE()
{
    finishClose();
}

bool TFM_RIGENE::formShow()
{
    if (!Apri_archivi(false, {&DITTA, &TABM1}, {}, TABM2, false))
        return false;
    // The company name is read once, while DITTA is open, because EsegueSalvataggio later needs it
    // for the name of the archive.
    DITTA.GoTop();
    m_ragione = DITTA.GetTrimString("DI_RAGIONE");
    DITTA.Close();
    DTL_TAB1->clear();
    for (TABM1.GoTop(); !TABM1.Eof(); TABM1.Skip(1)) {
        const QString nome = TABM1.GetTrimString("NOME").toUpper();
        // Emptying takes all the catalogue rows, packing those with TRASF_SI at 1 and index
        // revision those with KEY_SI at 1. Whatever the mode, UTENTIMA is then left out unless the
        // user code is ADMIN.
        const bool preso =
            Modo_operazione == AZZERAMENTO ||
            (Modo_operazione == COMPRESSIONE ? TABM1.GetInteger("TRASF_SI") == 1 : TABM1.GetInteger("KEY_SI") == 1);
        if (!preso || (nome == u"UTENTIMA" && Sessione_corrente().Codice_utente != u"ADMIN"))
            continue;
        auto *r = new QTreeWidgetItem(DTL_TAB1);
        r->setText(TABELLA_COL, TABM1.GetTrimString("DESC_ACHO"));
        r->setText(NOME_COL, nome);
    }
    TABM1.Close();
    // Esegui does nothing without a current row, even for a complete run, so the first row is made
    // current at once.
    if (DTL_TAB1->topLevelItemCount() > 0)
        DTL_TAB1->setCurrentItem(DTL_TAB1->topLevelItem(0));
    setWindowTitle(Titolo(Modo_operazione));
    Azzera_variabili();
    return true;
}

// Brings the form back to its idle state. It clears the outcome flags, so Esegui may call it only
// after choosing the closing message.
void TFM_RIGENE::Azzera_variabili()
{
    Ripristina_ambiente_tabelle();
    TABELLA.Close();
    statusBar()->setSimpleText(QString());
    m_completa = m_fallito = m_parziale = m_abbandonato = false;
    TB_TASTI->setEnabled(true);
    TB_COMPLETA->setVisible(Modo_operazione != AZZERAMENTO);
    LMDGB_EXP->setTitle(QString());
    LMDGB_EXP->hide();
    LB_INDICE->clear();
    Gauge->setValue(0);
    Gauge->hide();
    gFile->setValue(0);
    gFile->hide();
    DTL_TAB1->setFocus();
}

bool TFM_RIGENE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DTL_TAB1 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        DTL_TAB1DblClick();
        return true;
    }
    return false;
}

void TFM_RIGENE::DTL_TAB1DblClick()
{
    Esegui(false);
}

// The button is hidden when emptying; the test also covers a call that does not come from the
// button, so the whole list cannot be emptied in one run.
void TFM_RIGENE::TB_COMPLETAClick()
{
    if (Modo_operazione != AZZERAMENTO)
        Esegui(true);
}

void TFM_RIGENE::TB_EXITClick()
{
    close();
}

void TFM_RIGENE::Esegui(bool completa)
{
    // No focused row: nothing, for the complete run too.
    QTreeWidgetItem *riga = DTL_TAB1->currentItem();
    if (!riga)
        return;
    const QString titolo = Titolo(Modo_operazione);
    const QString nome = riga->text(NOME_COL).trimmed();
    const QString descrizione = riga->text(TABELLA_COL);
    if (!completa && nome.isEmpty()) {
        Azzera_variabili();
        return;
    }
    QString domanda;
    if (completa)
        domanda = Modo_operazione == COMPRESSIONE
                      ? QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare il compattamento completo delle tabelle ?")
                      : QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la revisione indici completa ?");
    else if (Modo_operazione == COMPRESSIONE)
        domanda = QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la compressione del file \"") + descrizione +
                  QStringLiteral("\" ?");
    else if (Modo_operazione == AZZERAMENTO)
        domanda =
            QStringLiteral("ATTENZIONE !\n\nSi vuole azzerare la tabella \"") + descrizione + QStringLiteral("\" ?");
    else
        domanda = QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la revisione indici del file \"") + descrizione +
                  QStringLiteral("\" ?");
    if (Chiedi_conferma(domanda, titolo, 292) != ui::IDYES) {
        Azzera_variabili();
        return;
    }
    // Emptying asks a second time with the answer reversed: here Yes abandons. Users who are not
    // administrators must also give the password. These returns need no reset, since the controls
    // have not been changed yet.
    if (Modo_operazione == AZZERAMENTO) {
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nDopo l'azzeramento non sarà più possibile recuperare i "
                                           "dati.\n\nSi vuole abbandonare l'operazione ?"),
                            titolo, 36) == ui::IDYES)
            return;
        if (!Sessione_corrente().Amministratore &&
            !Richiesta_password_amministratore(QString(),
                                               QStringLiteral("ATTENZIONE !\n\nAzzeramento Tabella ") + descrizione,
                                               PSW_AMMINISTRATORE, QString()))
            return;
    }

    m_completa = completa;
    // The complete run processes events between tables, so the buttons are disabled to keep a
    // second run from starting inside the first. Azzera_variabili enables them again.
    TB_TASTI->setEnabled(false);
    {
        ui::LongOperation op(titolo, statusBar());
        op.setStatus(QStringLiteral(" ") + titolo + QStringLiteral(" in corso ..."));
        // Zap is given no progress callback, so the gauge stays hidden when emptying. The group
        // box names the index being built or the file being zipped, and a single packing has
        // neither.
        Gauge->setVisible(Modo_operazione != AZZERAMENTO);
        LMDGB_EXP->setVisible(Modo_operazione == REVISIONE || (completa && Modo_operazione == COMPRESSIONE));
        if (completa) {
            // The Zip must be complete before the first Pack. If it fails or the user abandons it,
            // no table is touched.
            if (Modo_operazione == COMPRESSIONE && !EsegueSalvataggio()) {
                m_fallito = true;
            } else {
                for (int i = 0; i < DTL_TAB1->topLevelItemCount(); ++i) {
                    QApplication::processEvents();
                    const QTreeWidgetItem *r = DTL_TAB1->topLevelItem(i);
                    // Left out of complete runs only; choosing its row still works on it.
                    if (r->text(NOME_COL) == u"ARTCATA")
                        continue;
                    if (!Esegueoperazione(r->text(NOME_COL), r->text(TABELLA_COL), false))
                        break;
                }
            }
        } else {
            Esegueoperazione(nome, descrizione, true);
        }
    }
    // A single run that failed gets no closing message, because the step that failed has already
    // shown one. In a complete index revision, one index built and another failed gives the
    // partial message, while a failure with none built gives the last one.
    if (!m_fallito)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione completata."));
    else if (completa && m_parziale)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione parzialmente completata."));
    else if (completa)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione non effettuata."));
    Azzera_variabili();
}

// Records the failure, then returns whether a complete run should go on. A single run is only
// informed and gets false; a complete run is asked, and 2, the place of "Annulla" among the
// buttons, gives false. Choosing to continue leaves m_fallito set, so the closing message still
// tells of the failure.
bool TFM_RIGENE::Rifiuto(const QString &nome, const QString &descrizione, const QString &motivo, bool singola)
{
    m_fallito = true;
    const QString testo = QStringLiteral("ATTENZIONE !\n\nTabella : ") + descrizione + QStringLiteral("\nFile : ") +
                          nome + QStringLiteral(".DBF\n\n") + motivo + QStringLiteral("\n\n");
    if (singola) {
        Mostra_messaggio(testo + QStringLiteral("Operazione non effettuata."));
        return false;
    }
    return Messaggio_pulsanti(
               testo + QStringLiteral("Cosa fare ?"), kRiga,
               {QStringLiteral("Continua la Revisione per le altre Tabelle"), QStringLiteral("Annulla")}) != 2;
}

// The catalogue row and the folder are looked up before anything is copied or opened, so a refusal
// at those steps leaves the table as it was.
bool TFM_RIGENE::Esegueoperazione(const QString &nome, const QString &descrizione, bool singola)
{
    TABELLA.Close();
    if (!TABM2.IsOpen() && !Apri_tabella(TABM2, false))
        return Rifiuto(nome, descrizione, QStringLiteral("Il file non esiste nelle Tabelle Generali."), singola);
    if (!Trova_riga_catalogo(TABM2, nome))
        return Rifiuto(nome, descrizione, QStringLiteral("Il file non esiste nelle Tabelle Generali."), singola);
    const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".dbf"));
    if (cartella.isEmpty())
        return Rifiuto(nome, descrizione, QStringLiteral("Il file non esiste nelle aree della ditta."), singola);
    // The copy is made while TABELLA is closed and before it is opened for packing; if it fails,
    // Pack is never reached. A complete run skips this step because EsegueSalvataggio has already
    // made its archive.
    if (singola && Modo_operazione == COMPRESSIONE && !Copia_salvataggio(nome, cartella, descrizione)) {
        m_fallito = true;
        return false;
    }
    // The users table opens with the installation's users-table password.
    std::string password;
    if (nome == u"UTENTIMA")
        readInstallSecret(Sessione_corrente().Cartella_programma.toStdString(), QLatin1String(kSecretUsersTable),
                          password);
    // Set again for each table because the same TABELLA serves the whole run: otherwise the
    // password of UTENTIMA would still be set for the tables after it.
    TABELLA.Imposta_password(password);
    if (!Apri_archivi(true, {&TABELLA}, {nome}, TABM2, Modo_operazione != REVISIONE))
        return Rifiuto(nome, descrizione, QStringLiteral("File utilizzato da altro utente."), singola);

    bool esito = true;
    if (Modo_operazione == COMPRESSIONE) {
        LB_INDICE->setText(descrizione);
        Gauge->setTextVisible(true);
        TABELLA.SetProgress(Avanzamento_su(Gauge));
        try {
            TABELLA.Pack();
        } catch (const TableError &e) {
            // The kinds listed here get only the plain message below, and others have their
            // details shown first. Unlike a failed index, a failed Pack asks nothing and returns
            // false, so a complete run stops at this table.
            if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                       TableError::Kind::Corrupt}))
                Mostra_errore_tabella(e);
            m_fallito = true;
            esito = false;
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTabella : ") + descrizione + QStringLiteral("\nFile : ") +
                             nome + QStringLiteral(".DBF\nImpossibile effettuare la compressione"));
        }
    } else if (Modo_operazione == AZZERAMENTO) {
        try {
            TABELLA.Zap();
        } catch (const TableError &e) {
            // Recording the failure is enough here: emptying works on one table at a time, so
            // there is no loop for the result to stop.
            m_fallito = true;
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTabella : ") + descrizione + QStringLiteral("\nFile : ") +
                             nome + QStringLiteral(".DBF\n\n") + QString::fromStdString(e.what()));
        }
    } else {
        // TABM2 stays on the table's row while its slots are built.
        Trova_riga_catalogo(TABM2, nome);
        esito = Reindex_tabella(nome, descrizione);
    }
    LMDGB_EXP->setTitle(QString());
    LB_INDICE->clear();
    // Takes the gauge callback off, since TABELLA will be opened again for the next table.
    TABELLA.SetProgress({});
    Gauge->setValue(0);
    TABELLA.Close();
    return esito;
}

// Returns false only when the user chooses "Annulla". A failed index that is passed over still
// gives true, so a complete run moves on to the next table while m_fallito keeps the failure. A
// table with no slots in use returns true with nothing built.
bool TFM_RIGENE::Reindex_tabella(const QString &nome, const QString &descrizione)
{
    TABELLA.SetProgress(Avanzamento_su(Gauge));
    Gauge->setTextVisible(true);
    // The slots are read from the row TABM2 stands on, which is why the caller positions it just
    // before. The loop then works on this list and no longer depends on that row.
    const std::vector<Slot_indice> slot = Slot_usati(TABM2);
    const int totale = int(slot.size());
    bool esito = true;
    for (const Slot_indice &s : slot) {
        LMDGB_EXP->setTitle(QStringLiteral(" ") + descrizione + QStringLiteral(" - Indice n° ") + QString::number(s.n) +
                            QStringLiteral(" di ") + QString::number(totale) + QStringLiteral(" "));
        LB_INDICE->setText(s.descrizione);
        try {
            Costruisci_indice(TABELLA, s);
            // Reached only when the build did not throw, so a single finished index is enough to
            // make a failed run count as partly done.
            m_parziale = true;
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                       TableError::Kind::Corrupt, TableError::Kind::BadExpression}))
                Mostra_errore_tabella(e);
            m_fallito = true;
            const QString testo = QStringLiteral("ATTENZIONE !\n\nTabella : ") + descrizione +
                                  QStringLiteral("\nFile : ") + nome + QStringLiteral(".DBF\nN° indice : ") +
                                  QString::number(s.n) + QStringLiteral("\nNome indice : ") + s.file +
                                  QStringLiteral("\nDescrizione indice : ") + s.descrizione +
                                  QStringLiteral("\n\nImpossibile generare il file indice.\n\nCosa fare ?");
            if (Messaggio_pulsanti(
                    testo, kRiga,
                    {QStringLiteral("Continua la Revisione per gli altri Indici"), QStringLiteral("Annulla")}) == 2) {
                esito = false;
                break;
            }
        }
    }
    LMDGB_EXP->setTitle(QString());
    LB_INDICE->clear();
    TABELLA.SetProgress({});
    Gauge->setTextVisible(false);
    Gauge->setValue(0);
    return esito;
}

// Copies the .dbf, and the .dbt when there is one, into Area_comune_2. On false the caller must
// not pack, because no complete copy exists.
bool TFM_RIGENE::Copia_salvataggio(const QString &nome, const QString &cartella, const QString &descrizione)
{
    statusBar()->setSimpleText(QStringLiteral(" Copia di Salvataggio in corso ..."));
    bool fatta = false;
    bool errore = false;
    const fs::path dbf = Percorso(cartella, nome + QStringLiteral(".dbf"));
    const fs::path dbt = Percorso(cartella, nome + QStringLiteral(".dbt"));
    const bool conMemo = esisteRigenera(dbt);
    int n = 1;
    auto copia = [&](int i, const char *est) {
        return Percorso(Sessione_corrente().Area_comune_2,
                        QStringLiteral("_Z_%1%2.%3").arg(nome).arg(i).arg(QLatin1String(est)));
    };
    // Looks for the first number free for both extensions, so the pair shares it and no earlier
    // copy is overwritten. With _Z_ARTICOLI1.DBF and _Z_ARTICOLI2.DBT present, n ends at 3.
    while (esisteRigenera(copia(n, "DBF")) || esisteRigenera(copia(n, "DBT")))
        ++n;
    std::error_code ec;
    // If the free space cannot be read, fs::space sets its members to the largest value, so the
    // size test below passes and the copy itself decides. The file_size call then sets ec afresh,
    // and the check after it concerns the .dbf alone.
    const fs::space_info spazio = fs::space(resolvePath(Sessione_corrente().Area_comune_2.toStdString()), ec);
    uintmax_t dimensione = fs::file_size(dbf, ec);
    if (ec)
        errore = true;
    if (!errore && conMemo) {
        dimensione += fs::file_size(dbt, ec);
        errore = bool(ec);
    }
    // Space just equal to the size is enough: a .dbf of 30 MB and a .dbt of 12 MB need 42 MB
    // available. The memo is copied only once the .dbf has gone through, and an error in either
    // copy leaves fatta false.
    if (!errore && spazio.available >= dimensione) {
        fs::copy_file(dbf, copia(n, "DBF"), ec);
        if (!ec && conMemo)
            fs::copy_file(dbt, copia(n, "DBT"), ec);
        errore = bool(ec);
        fatta = !errore;
    }
    // An error shows both messages. Too little space leaves errore false, so only the second one
    // appears.
    if (errore)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Copia di salvataggio non riuscita"));
    if (!fatta) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare una copia di salvataggio "
                                        "della tabella\n") +
                         descrizione + QStringLiteral("\n\nImpossibile effettuare la compressione."));
        return false;
    }
    statusBar()->setSimpleText(QStringLiteral(" ") + Titolo(Modo_operazione) + QStringLiteral(" in corso ..."));
    return true;
}

// Zips the work areas into the COPIENV folder under Area_comune_2. True means a complete archive
// is on disk; on failure or abandonment the archive is removed and Esegui packs nothing.
bool TFM_RIGENE::EsegueSalvataggio()
{
    Sessione &sessione = Sessione_corrente();
    // A valid Momento takes the place of the current time in the archive's name.
    const QString file = Nome_copia_ditta(m_ragione, sessione.Anno_lavoro, Momento.isValid() ? Momento : Adesso()) +
                         QStringLiteral(".Zip");
    m_abbandonato = false;
    const QString cartella = Cartella_senza_separatore(sessione.Area_comune_2) + QStringLiteral("/COPIENV");
    std::error_code errore;
    fs::create_directories(fs::path(cartella.toStdString()), errore);
    // Covers a path that is present but is not a folder: it is turned into an error so that the
    // same message can explain it.
    if (!errore && !QFileInfo(cartella).isDir())
        errore = std::make_error_code(std::errc::not_a_directory);
    if (errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare la cartella per i salvataggi.\n\n") +
                         QString::fromStdString(errore.message()));
        return false;
    }
    const fs::path archivio = Percorso(cartella, file);
    gFile->setValue(0);
    gFile->setTextVisible(true);
    gFile->show();
    Gauge->setValue(0);
    Gauge->setTextVisible(true);
    LMDGB_EXP->setTitle(QStringLiteral(" Compressione file "));
    statusBar()->setSimpleText(QStringLiteral(" Copia di salvataggio in corso ..."));

    const QStringList maschere = {QStringLiteral("*.DBF"), QStringLiteral("*.NTX"), QStringLiteral("*.DBT"),
                                  QStringLiteral("*.INI"), QStringLiteral("*.RTM")};
    auto vuota = [](const QString &s) { return s.trimmed().isEmpty(); };
    auto uguale = [](const QString &a, const QString &b) {
        return Cartella_senza_separatore(a).compare(Cartella_senza_separatore(b), Qt::CaseInsensitive) == 0;
    };
    std::vector<QString> cartelle;
    // Blank areas are left out, and so are those that coincide with an area added later, to avoid
    // adding the same files twice. If Area_comune_1 and Area_dati are one folder and Area_1 is
    // another, that folder goes in once, as Area_dati. Area_1 is always added, and last.
    if (!vuota(sessione.Area_comune_1) && !uguale(sessione.Area_comune_1, sessione.Area_1) &&
        !uguale(sessione.Area_comune_1, sessione.Area_dati))
        cartelle.push_back(sessione.Area_comune_1);
    if (!vuota(sessione.Area_dati) && !uguale(sessione.Area_dati, sessione.Area_1))
        cartelle.push_back(sessione.Area_dati);
    if (!vuota(sessione.Area_2) && !uguale(sessione.Area_2, sessione.Area_1))
        cartelle.push_back(sessione.Area_2);
    cartelle.push_back(sessione.Area_1);

    zip::ZipWriter w;
    // Once riuscita is false, the && in the loops skips addFiles for the remaining folders and
    // masks, and the block that calls close is skipped too.
    bool riuscita = w.create(archivio);
    // One mask at a time over each folder keeps the order of the masks.
    for (const QString &c : cartelle)
        for (const QString &m : maschere)
            riuscita = riuscita && w.addFiles(resolvePath(c.toStdString()), {m}, false);
    bool annullato = false;
    if (riuscita) {
        ui::LongOperation op(QStringLiteral(" Operazione Salvataggio "), nullptr, false);
        // Asks only after Esc was pressed, and both progress callbacks use it so that a request is
        // noticed during a long file as well. It refers to op, so the callbacks must not outlive
        // this block; close returns before the block ends.
        auto chiedi = [this, &op](bool &cancel) {
            if (op.escPressed() && Chiedi_conferma(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"),
                                                   QStringLiteral(" Operazione Salvataggio "), 292) == ui::IDYES) {
                m_abbandonato = true;
                cancel = true;
            }
        };
        zip::Progress p;
        p.onFile = [this, chiedi](const QString &f, int percento, bool &cancel) {
            gFile->setValue(percento);
            LB_INDICE->setText(f);
            chiedi(cancel);
        };
        p.onOverall = [this, chiedi](int percento, bool, bool &cancel) {
            Gauge->setValue(percento);
            chiedi(cancel);
        };
        // The only call that gets the callbacks, so this is where the user can abandon. annullato
        // separates that case from a real failure.
        riuscita = w.close(p, &annullato);
    }
    // An abandoned copy shows no error message, because the user has just confirmed the choice.
    if (!riuscita && !annullato) {
        w.discard();
        Mostra_messaggio(QStringLiteral("Attenzione ! Errore nella generazione della copia. Fine Lavoro"));
    }
    statusBar()->setSimpleText(QString());
    gFile->hide();
    // m_abbandonato is checked as well, so an archive the user gave up is removed even if close
    // reported success. Errors of the removal are ignored, since the result is false in either
    // case.
    if (!riuscita || m_abbandonato) {
        std::error_code ec;
        fs::remove(archivio, ec);
        return false;
    }
    // Assigned only here, so a failed or abandoned copy leaves the path of the previous archive in
    // place.
    Ultimo_archivio = QString::fromStdString(archivio.string());
    return true;
}

} // namespace vorn
