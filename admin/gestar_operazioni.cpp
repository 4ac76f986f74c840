// Table operations of the archive browser: copy to a DBF or to a text
// layout, and pack, reindex and empty of an outside file opened exclusively.
#include "admin/gestar_foglio.h"
#include "admin/u_gestar.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <filesystem>

namespace vorn {

namespace {

constexpr int kDomanda_operazioni = ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2;
const QString kTerminata = QStringLiteral("ATTENZIONE !\n\nOperazione terminata.");

// File types of the copy dialog, in their order: extension and engine layout
// (0 = DBF copy).
struct Tipo_copia
{
    const char *filtro;
    const char *estensione;
    int layout;
};
constexpr Tipo_copia kTipi_copia[] = {
    {"File DBF (*.dbf)", "dbf", 0},
    {"File Delimitato con virgola (*.txt)", "txt", TXT_DELIMITED},
    {"File SDF (*.txt)", "txt", TXT_SDF},
    {"File Delimitato con TAB (*.txt)", "txt", TXT_TAB},
    {"File Delimitato con spazio (*.txt)", "txt", TXT_BLANK},
};

QString filtri_copia()
{
    QStringList f;
    for (const Tipo_copia &t : kTipi_copia)
        f << QLatin1String(t.filtro);
    return f.join(QStringLiteral(";;")); // the dialog service's notation
}

bool stesso_file(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code ec;
    return std::filesystem::exists(a, ec) && std::filesystem::equivalent(a, b, ec);
}

} // namespace

void TFM_GESTAR::Avvia_progresso()
{
    Gauge->setValue(0);
    Gauge->setTextVisible(true);
    TABELLA.SetProgress([this](int percento) {
        Gauge->setValue(percento);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
}

void TFM_GESTAR::Ferma_progresso()
{
    TABELLA.SetProgress({});
    Gauge->setTextVisible(false);
    Gauge->setValue(0);
}

void TFM_GESTAR::TB_COPIAClick()
{
    if (!TABELLA.IsOpen())
        return;
    int tipo = 1;
    const QString iniziale = Sessione_corrente().Area_comune_2.trimmed().isEmpty()
                                 ? QString()
                                 : Sessione_corrente().Area_comune_2 + QLatin1Char('/');
    QString scelto = ui::fileDialogs().saveFile(QStringLiteral("Copia su"), iniziale, filtri_copia(), &tipo);
    if (scelto.trimmed().isEmpty())
        return;
    if (tipo < 1 || tipo > int(std::size(kTipi_copia)))
        tipo = 1;
    const Tipo_copia &t = kTipi_copia[tipo - 1];
    // A name without extension takes the chosen type's: "dbf" for a table, a
    // text copy ".txt" (under ".dbf" it would be taken for a table).
    if (QFileInfo(scelto).suffix().isEmpty())
        scelto += QLatin1Char('.') + QLatin1String(t.estensione);
    const std::filesystem::path destinazione = resolvePath(scelto.toStdString());
    std::error_code ec;
    if (std::filesystem::exists(destinazione, ec) &&
        !Richiesta_password_amministratore(
            {}, QStringLiteral("ATTENZIONE !\n\nspecificare la Password di Amministratore."), PSW_SECONDO_LIVELLO, {}))
        return;
    // Never over the table itself or one of its open index files.
    bool propria = stesso_file(destinazione, TABELLA.FilePath());
    for (int i = 1; i <= TABELLA.IndexCount() && !propria; ++i)
        propria = stesso_file(destinazione, resolvePath(TABELLA.IndexFile(i).toStdString()));
    if (propria) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di copia\n\n") +
                         QStringLiteral("Il file di destinazione è la tabella aperta o un suo indice."));
        return;
    }
    // The users table leaves only as an encrypted DBF: a text copy would
    // write its passwords in clear.
    if (t.layout != 0 && Table::IsEncrypted(TABELLA.FilePath())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di copia\n\n") +
                         QStringLiteral("Una tabella protetta da password si copia solo in formato DBF."));
        return;
    }
    const uint32_t rec = TABELLA.Eof() ? 0 : TABELLA.RecNo();
    {
        ui::BusyCursor attesa;
        Avvia_progresso();
        try {
            if (t.layout == 0)
                TABELLA.CopyFile(destinazione);
            else
                TABELLA.CopyFileText(destinazione, t.layout);
            Ferma_progresso();
        } catch (const TableError &e) {
            Ferma_progresso();
            if (rec)
                TABELLA.Go(rec);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di copia\n\n") + QString::fromStdString(e.what()));
            return;
        }
    }
    if (rec)
        TABELLA.Go(rec);
    Mostra_messaggio(QStringLiteral("Copia effettuata."));
}

namespace {

// Runs a maintenance operation of the engine on the browsed table with the
// sheet detached, the status text and the gauge, and its error text.
template <class F>
void manutenzione(TFM_GESTAR &f, const QString &stato, const QString &errore, bool progresso, F operazione)
{
    ui::StatusBar *barra = f.Barra_stato();
    const QString salvato = barra ? barra->simpleText() : QString();
    {
        ui::BusyCursor attesa;
        f.Stato(stato);
        f.Collega_foglio(false);
        if (progresso)
            f.Avvia_progresso();
        try {
            operazione();
        } catch (const TableError &e) {
            if (progresso)
                f.Ferma_progresso();
            Mostra_messaggio(errore + QString::fromStdString(e.what()));
        }
        if (progresso)
            f.Ferma_progresso();
        f.Stato(salvato);
        f.TABELLA.GoTop();
        f.Collega_foglio(true);
    }
    Mostra_messaggio(kTerminata);
}

} // namespace

void TFM_GESTAR::TB_PACKClick()
{
    if (!TABELLA.IsOpen() || !File_esterno || !Esclusivo_file_esterno)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la compressione del file \"") +
                            TABELLA.TableName() + QStringLiteral("\" ?"),
                        QStringLiteral(" Pack "), kDomanda_operazioni) != ui::IDYES)
        return;
    manutenzione(*this, QStringLiteral(" Compressione archivio in corso. Attendere ..."),
                 QStringLiteral("ATTENZIONE !\n\nErrore Pack\n\n"), true, [this] { TABELLA.Pack(); });
    Posiziona_griglia(0);
}

void TFM_GESTAR::TB_REINDEXClick()
{
    if (!TABELLA.IsOpen() || !File_esterno || !Esclusivo_file_esterno)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la revisione indice del file \"") +
                            TABELLA.TableName() + QStringLiteral("\" ?"),
                        QStringLiteral(" Reindex "), kDomanda_operazioni) != ui::IDYES)
        return;
    manutenzione(*this, QStringLiteral(" Reindex archivio in corso. Attendere ..."),
                 QStringLiteral("ATTENZIONE !\n\nErrore Reindex\n\n"), true, [this] { TABELLA.Reindex(); });
    Posiziona_griglia(0);
}

void TFM_GESTAR::TB_ZAPClick()
{
    if (!TABELLA.IsOpen() || !File_esterno || !Esclusivo_file_esterno)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole azzerare la tabella \"") + TABELLA.TableName() +
                            QStringLiteral("\" ?"),
                        QStringLiteral(" Zap "), kDomanda_operazioni) != ui::IDYES)
        return;
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nDopo l'azzeramento non sarà più possibile recuperare i dati.\n\n"
                           "Si vuole abbandonare l'operazione ?"),
            QStringLiteral(" Zap "), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        return;
    manutenzione(*this, QStringLiteral(" Azzeramento archivio in corso. Attendere ..."),
                 QStringLiteral("ATTENZIONE !\n\nErrore Zap\n\n"), false, [this] { TABELLA.Zap(); });
    Posiziona_griglia(0);
}

} // namespace vorn
