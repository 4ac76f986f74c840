// Vorn: start-up. Collation, login, then the main menu until it closes.
#include "admin/ganci_amministrazione.h"
#include "app/avvio.h"
#include "app/ganci_programma.h"
#include "app/giro_form.h"
#include "app/u_menu.h"
#include "app/u_splash.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/sql_indici.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/u_listaarticoli.h"
#include "platform/ui/app_hooks.h"

#include "platform/ui/controls.h"
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>

#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

void Uso()
{
    std::fputs("Uso: vorn [opzioni di Qt]\n"
               "\n"
               "Avvia Vorn sull'installazione della cartella VORN_HOME (senza: la cartella\n"
               "del programma). Le opzioni di Qt (-platform, -style, ...) valgono come sempre;\n"
               "ogni altro argomento non viene letto.\n"
               "\n"
               "  -h, --help    questo aiuto\n",
               stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The program reads no arguments of its own: Qt takes its options, the
    // rest is left alone. The help needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Uso();
            return 0;
        }
    QApplication app(argc, argv);
    // The program's one session, in use until the program ends.
    vorn::Sessione sessione;
    vorn::Sessione_in_uso in_uso(sessione);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    vorn::ui::installApplicationStyle();
    QFont f(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(f);
    // The standard dialogs in Italian (Qt's own translations).
    QTranslator qtItaliano;
    if (qtItaliano.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtItaliano);

    vorn::Imposta_collazione();
    // Without it a damaged table would be refused only at its first read.
    if (QString errore; !vorn::Registra_schema_programma(&errore))
        std::fprintf(stderr, "%s\n", qPrintable(errore));
    vorn::Installa_indici_sql();
    vorn::Installa_ganci_lib(vorn::Ganci_lib());
    vorn::Installa_ganci_admin(vorn::Ganci_admin());
    vorn::Installa_ganci_app(vorn::Ganci_app());
    vorn::Sessione_corrente().Cartella_programma = vorn::Cartella_programma_predefinita();

    bool accesso = false;
    {
        vorn::TFM_Splash splash;
        vorn::FM_Splash = &splash;
        splash.exec();
        accesso = splash.Accesso_consentito;
        vorn::FM_Splash = nullptr;
    }
    if (!accesso)
        return 0;

    vorn::Prepara_impostazioni_password();
    vorn::Installa_ganci_interfaccia(vorn::ui::appHooks());
    QApplication::setApplicationDisplayName(QStringLiteral("VORNWIN - Quadra"));
    auto *menu = new vorn::TFM_MENU;
    if (!menu->Creazione_riuscita()) {
        vorn::Mostra_messaggio(menu->Errore_creazione());
        delete menu;
        return 1;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The whole screen: the menu bar's last menus stay in sight.
    menu->showMaximized();
    // The gallery for review (scripts/screenshots): a picture of every form
    // and page of the menu, then the end.
    const QString galleria = qEnvironmentVariable("VORN_SCREENSHOTS");
    if (!galleria.isEmpty())
        QTimer::singleShot(1500, menu, [menu, galleria] {
            const int foto = vorn::Fotografie_form(*menu, galleria);
            std::printf("%d immagini in %s\n", foto, qPrintable(galleria));
            menu->close();
        });
    const int esito = QApplication::exec();
    // The article list is kept between uses; it goes with the program.
    vorn::Libera_lista_articoli();
    return esito;
}
