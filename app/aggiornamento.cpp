#include "app/aggiornamento.h"

#include "app/avvio.h"
#include "app/ganci_programma.h"
#include "app/u_menu.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace vorn {

namespace {

bool avvia(const QString &programma, const QStringList &argomenti)
{
    if (const auto &avvio = Ganci_app().avvio_programma)
        return avvio(programma, argomenti);
    return Avvia_programma_esterno(programma, argomenti);
}

QString iniInVigore()
{
    const QString locale = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("Vorn.ini"));
    if (!Sessione_corrente().Area_comune_2.trimmed().isEmpty() && QFileInfo(locale).isFile())
        return locale;
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("Vorn.ini"));
}

} // namespace

bool Avvia_programma_esterno(const QString &programma, const QStringList &argomenti)
{
    return QProcess::startDetached(programma, argomenti, QFileInfo(programma).absolutePath());
}

QString Programma_esterno(const QString &chiave)
{
    const QString v = IniFile::read(iniInVigore().toStdString(), QStringLiteral("Programmi"), chiave).trimmed();
    if (v.isEmpty())
        return {};
    return QDir::isAbsolutePath(v) ? QDir::cleanPath(v)
                                   : QDir(Sessione_corrente().Cartella_programma).absoluteFilePath(v);
}

bool Sostituisci_programma(const QString &programma)
{
    const QFileInfo p(programma);
    const QString cartella = QDir(Sessione_corrente().Cartella_programma).canonicalPath();
    if (cartella.isEmpty() || QFileInfo(p.absolutePath()).canonicalFilePath() != cartella)
        return false;
    const QFileInfo nuovo(QDir(cartella).filePath(p.completeBaseName() + QStringLiteral(".NEW")));
    // Only a regular file beside the program: never a link or a folder.
    if (!nuovo.exists() || nuovo.isSymLink() || !nuovo.isFile())
        return false;
    const QString tmp = p.absoluteFilePath() + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(nuovo.absoluteFilePath(), tmp))
        return false;
    QFile::setPermissions(tmp, QFile::permissions(tmp) | QFile::ExeOwner | QFile::ReadOwner);
    QFile::remove(p.absoluteFilePath());
    return QFile::rename(tmp, p.absoluteFilePath());
}

void Sostituisci_programma_in_avvio()
{
    const QString programma = Programma_esterno(QStringLiteral("AGGIORNAMENTO"));
    if (programma.isEmpty() || !Sostituisci_programma(programma))
        return;
    const QFileInfo p(programma);
    QFile::remove(QDir(p.absolutePath()).filePath(p.completeBaseName() + QStringLiteral(".NEW")));
}

void ON_AGGIORNAMENTOClick()
{
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(QStringLiteral("Amministratore"),
                                           QStringLiteral("ATTENZIONE !\n\nAggiornamento Online"), PSW_AMMINISTRATORE,
                                           {}))
        return;
    const QString programma = Programma_esterno(QStringLiteral("AGGIORNAMENTO"));
    if (programma.isEmpty())
        return;
    Sostituisci_programma(programma);
    if (!QFileInfo(programma).isFile())
        return;
    if (Form_aperte() > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Chiudere prima tutte le applicazioni aperte"));
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! \n\nSI CONSIGLIA DI EFFETTUARE UNA COPIA DI SALVATAGGIO PRIMA DI "
                                       "AGGIORNARE\nLA PROCEDURA.\n\nLa Quadra verrà momentaneamente chiusa.\n"
                                       "Prima di effettuare l'aggiornamento chiudere l'applicazione su\n"
                                       "tutte le postazioni di lavoro.\n\nSi vuole procedere ?"),
                        QStringLiteral(" VornWin "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    avvia(programma, {QStringLiteral("KQ"), Sessione_corrente().Revisione_programma, QStringLiteral("VORN"),
                      QStringLiteral("REVVORN")});
    Sessione_corrente().Uscita_forzata = true;
    if (FM_MENU)
        FM_MENU->close();
}

void SEREMOTOClick()
{
    const QString programma = Programma_esterno(QStringLiteral("ASSISTENZA"));
    if (!programma.isEmpty())
        Sostituisci_programma(programma);
    if (programma.isEmpty() || !QFileInfo(programma).isFile()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il programma di Assistenza Telematica non è installato."));
        return;
    }
    if (FM_MENU)
        FM_MENU->showMinimized();
    avvia(programma, {});
}

void LBS_INFOFILEDblClick()
{
    if (!Richiesta_password_amministratore(QStringLiteral("Servizio"),
                                           QStringLiteral("ATTENZIONE !\n\nServizio utenti"), PSW_SERVIZIO_UTENTI, {}))
        return;
    const int scelta =
        Messaggio_pulsanti(QStringLiteral("Cosa fare ?"), QStringLiteral("Utenti"),
                           {QStringLiteral("Decripta"), QStringLiteral("Cripta"), QStringLiteral("Annulla")});
    if (scelta == 3)
        return;
    Tabella t(QStringLiteral("UTENTIMA"));
    const std::string chiave = Password_tabella_utenti();
    t.Imposta_password(chiave);
    if (!Apri_file_tabella(t, true, QStringLiteral("UTENTIMA.DBF"), {}, Sessione_corrente().Cartella_programma, true))
        return;
    const bool cifrata = t.Encrypted();
    t.Close();
    const std::string file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("UTENTIMA.DBF")).toStdString();
    // Without an installed table key there is nothing to encrypt with.
    try {
        if (scelta == 1) {
            if (cifrata)
                Table::DbfDecrypt(file, chiave);
        } else if (!cifrata && !chiave.empty()) {
            Table::DbfEncrypt(file, chiave);
        }
    } catch (const TableError &e) {
        // A failed rewrite is told, never passed over in silence.
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
    }
}

} // namespace vorn
