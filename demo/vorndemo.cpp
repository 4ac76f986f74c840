// vorndemo <home>: creates the demo installation (program folder, catalogue,
// one company with two working years, its company record, the users).

#include "demo/agenti_demo.h"
#include "demo/anagrafiche_demo.h"
#include "demo/anni_demo.h"
#include "demo/aperture_demo.h"
#include "demo/arrivi_demo.h"
#include "demo/articoli_demo.h"
#include "demo/autisti_demo.h"
#include "demo/campagne_demo.h"
#include "demo/clienti_demo.h"
#include "demo/contabilita_demo.h"
#include "demo/contratti_demo.h"
#include "demo/ddt_demo.h"
#include "demo/ean_demo.h"
#include "demo/effetti_assegni_demo.h"
#include "demo/fatture_demo.h"
#include "demo/fornitori_mezzi_demo.h"
#include "demo/incassi_demo.h"
#include "demo/liste_documenti_demo.h"
#include "demo/listini_demo.h"
#include "demo/modelli_demo.h"
#include "demo/movimenti_demo.h"
#include "demo/negozi_demo.h"
#include "demo/officina_demo.h"
#include "demo/ordini_demo.h"
#include "demo/ordini_fornitori_demo.h"
#include "demo/presenze_demo.h"
#include "demo/preventivi_demo.h"
#include "demo/produzione_demo.h"
#include "demo/provvigioni_demo.h"
#include "demo/regole_documenti_demo.h"
#include "demo/resi_imballi_demo.h"
#include "demo/ricevute_demo.h"
#include "demo/tabelle_codici_demo.h"
#include "demo/vendite_banco_demo.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/trasporto_agenti.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/password_utenti.h"
#include "lib/schema/schema.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef VORN_MODELS_DIR
#define VORN_MODELS_DIR "models"
#endif
#ifndef VORN_CONTROLS_DIR
#define VORN_CONTROLS_DIR "app/controlli"
#endif
#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// The offscreen platform has no window to pass size hints to, and says so
// at every layout of the forms the demo fills: that one warning is dropped,
// every other message goes on as before.
QtMessageHandler previousMessageHandler = nullptr;

void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "default") == 0 &&
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, text);
}

int fail(const QString &text)
{
    std::fprintf(stderr, "ERRORE: %s\n", text.toStdString().c_str());
    return 1;
}

// The demo company: a hardware wholesaler in Romagna.
void fillCompany(Table &t, int year)
{
    const QString name = QStringLiteral("Ferramenta Bellini S.r.l.");
    t.ReplaceString("DI_RAGIONE", name);
    t.ReplaceString("DI_DENOMIN", name);
    t.ReplaceString("DI_INDIRIZ", QStringLiteral("Via Emilia per Cesena, 112"));
    t.ReplaceString("DI_CAPCITT", QStringLiteral("47121 Forlì (FC)"));
    t.ReplaceString("DI_PARTITA", QStringLiteral("01987654322"));
    t.ReplaceString("DI_CODFISC", QStringLiteral("01987654322"));
    t.ReplaceLong("DI_ANNOLAV", year);
    t.ReplaceDate("DI_DATAILA", QDate(year, 1, 1));
    t.ReplaceDate("DI_DATAFLA", QDate(year, 12, 31));
    t.ReplaceLong("DI_DECIMA", 0);
    t.ReplaceString("DI_CODFITR", QStringLiteral("01987654322"));
    t.ReplaceString("DI_PERSONA", QStringLiteral("N"));
    t.ReplaceString("DI_REGIME", QStringLiteral("RF01"));
    t.ReplaceString("DI_INDSEDE", QStringLiteral("Via Emilia per Cesena, 112"));
    t.ReplaceString("DI_CAPSEDE", QStringLiteral("47121"));
    t.ReplaceString("DI_COMSEDE", QStringLiteral("Forlì"));
    t.ReplaceString("DI_PROSEDE", QStringLiteral("FC"));
    t.ReplaceString("DI_ISCRUFF", QStringLiteral("FO"));
    t.ReplaceString("DI_NUMESAT", QStringLiteral("231457"));
    t.ReplaceDouble("DI_CAPVERS", 50000.0);
    t.ReplaceString("DI_SOCIO", QStringLiteral("SM"));
    t.ReplaceString("DI_LIQUIDA", QStringLiteral("LN"));
    t.ReplaceString("DI_CATDIT", QStringLiteral("SRL"));
    t.ReplaceString("DI_EMAIL", QStringLiteral("info@ferramentabellini.it"));
    t.ReplaceString("DI_TELEF", QStringLiteral("0543 721450"));
    t.ReplaceString("DI_FAX", QStringLiteral("0543 721451"));
    t.ReplaceString("DI_PDFXML", QStringLiteral("S"));
    t.ReplaceLong("DI_NEGOZIO", 0);
    t.ReplaceDate("DI_DATAIFE", QDate(2019, 1, 1));
    t.ReplaceDate("DI_DATACHI", QDate(2020, 10, 1));
    t.ReplaceString("DI_CONCHI", QStringLiteral("N"));
    t.ReplaceString("DI_INDPA", QStringLiteral("0000000"));
    t.ReplaceString("DI_EMAPEC", QStringLiteral("ferramentabellini@pec.it"));
}

struct DemoUser
{
    const char *code, *password, *name;
    int deposit;
};

// Every administrator password and service code of the demo (and the login
// of the built-in ADMIN): a demo value, shown in the README.
const char *const kDemoPassword = "DEMO";

// Demo data, not installation secrets: the README shows them.
const DemoUser kUsers[] = {
    {"DEMO", "DEMO", "Amministratore demo **", 1},
    {"MAGAZZINO", "MAGAZZINO", "Luca Gardini", 1},
};

} // namespace

namespace {

void usage(std::FILE *out)
{
    std::fputs("Uso: vorndemo <cartella programma> [--ridotta] [--data GG.MM.AAAA]\n"
               "\n"
               "Crea l'installazione dimostrativa nella cartella indicata: la ditta\n"
               "Ferramenta Bellini S.r.l. con l'anno della data di oggi e il precedente.\n"
               "\n"
               "  --ridotta            pochi clienti generati invece delle centinaia del negozio\n"
               "  --data GG.MM.AAAA    l'installazione come fatta in quel giorno\n"
               "  -h, --help           questo aiuto\n",
               out);
}

} // namespace

int main(int argc, char **argv)
{
    // --ridotta: a few generated customers instead of the shop's hundreds
    // (for quick checks of the demo's rules).
    bool ridotta = false;
    QString cartella;
    QDate oggi;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            usage(stdout);
            return 0;
        }
        if (a == "--ridotta") {
            ridotta = true;
        } else if (a == "--data" && i + 1 < argc) {
            oggi = QDate::fromString(QString::fromLocal8Bit(argv[++i]), QStringLiteral("dd.MM.yyyy"));
            if (!oggi.isValid()) {
                std::fprintf(stderr, "ERRORE: data non valida: %s (GG.MM.AAAA)\n", argv[i]);
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "ERRORE: opzione sconosciuta %s\n\n", a.c_str());
            usage(stderr);
            return 2;
        } else if (cartella.isEmpty()) {
            cartella = QString::fromLocal8Bit(argv[i]);
        } else {
            usage(stderr);
            return 2;
        }
    }
    if (cartella.isEmpty()) {
        usage(stderr);
        return 2;
    }
    // The generator's day: every date of the demo follows it.
    if (oggi.isValid())
        Imposta_oggi(oggi);
    const fs::path home = cartella.toStdString();
    // The code tables are entered through their windows, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousMessageHandler = qInstallMessageHandler(dropSizeHintWarning);
    QApplication app(argc, argv);
    // The generator's session: each step points it at the folders it fills.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    std::vector<TableSchema> tables;
    QString error;
    if (!readSchemaFolder(schemaFolder(VORN_SCHEMA_DIR), tables, &error))
        return fail(error);
    // The tables as the program knows them: opening checks their fields and
    // takes every index of each.
    setProgramSchema(tables);
    InstallOptions installOptions;
    installOptions.modelsSource = VORN_MODELS_DIR;
    installOptions.controlsSource = VORN_CONTROLS_DIR;
    installOptions.configSource = VORN_CONFIG_DIR;
    // Demo values the README gives, so the protected pages can be tried.
    installOptions.passwords = {kDemoPassword, kDemoPassword, kDemoPassword, kDemoPassword, kDemoPassword};
    if (!createInstallation(tables, home, installOptions, &error))
        return fail(error);
    const InstallAreas areas = readInstallAreas(home);
    // The key that seals the demo's passwords, made in its program folder.
    sessione.Cartella_programma = QString::fromStdString(fs::absolute(home).string());
    if (!Verifica_chiave_password(&error))
        return fail(error);

    const int thisYear = Oggi().year();
    const std::vector<int> years = {thisYear - 1, thisYear};
    std::vector<fs::path> yearFolders;
    if (!createCompany(tables, areas, QStringLiteral("BELLINI"), years, &yearFolders, &error))
        return fail(error);
    const fs::path company = areas.data / "BELLINI";

    const TableSchema *ditta = findSchema(tables, QStringLiteral("DITTA"));
    const TableSchema *utenti = findSchema(tables, QStringLiteral("UTENTIMA"));
    fs::path current;
    try {
        Table::OpenOptions excl;
        excl.exclusive = true;
        for (size_t i = 0; i < years.size() && ditta; ++i) {
            current = tablePath(yearFolders[i], *ditta);
            Table t;
            t.Open(current, {}, excl);
            t.AppendBlank();
            fillCompany(t, years[i]);
            t.Commit();
            t.Close();
        }
        if (utenti) {
            Table::OpenOptions users = excl;
            if (!readInstallSecret(areas.home, QLatin1String(kSecretUsersTable), users.password, &error))
                return fail(error);
            current = tablePath(areas.home, *utenti);
            Table t;
            t.Open(current, {}, users);
            for (const DemoUser &u : kUsers) {
                t.AppendBlank();
                t.ReplaceString("UTENTE", QLatin1String(u.code));
                t.ReplaceString("PASSWORD", Impronta_password(QLatin1String(u.password)));
                t.ReplaceString("NOME", QLatin1String(u.name));
                t.ReplaceLong("DEPOSITO", u.deposit);
                t.Commit();
            }
            t.Close();
        }
    } catch (const TableError &e) {
        return fail(
            QStringLiteral("%1: %2").arg(QString::fromStdString(current.string()), QString::fromUtf8(e.what())));
    }
    if (!demo::Riempi_anagrafiche_demo(tables, yearFolders.back(), &error))
        return fail(error);
    if (!demo::Riempi_tabelle_codici_demo(areas, company, yearFolders.back(), &error))
        return fail(error);
    if (!demo::Riempi_presenze_demo(areas, company, yearFolders.back(), years.back(), &error))
        return fail(error);
    if (!demo::Riempi_regole_documenti_demo(areas, company, yearFolders, years, &error))
        return fail(error);
    if (!demo::Riempi_fornitori_mezzi_demo(areas, company, yearFolders.back(), ridotta ? 40 : 200, &error))
        return fail(error);
    if (!demo::Riempi_articoli_scheda_demo(areas, company, yearFolders.back(), &error))
        return fail(error);
    if (!demo::Riempi_clienti_demo(areas, company, yearFolders.back(), ridotta ? 20 : 400, &error))
        return fail(error);
    // The shop's first year had the same customers, suppliers and articles.
    if (!demo::Copia_anagrafiche_anni(tables, yearFolders, &error))
        return fail(error);
    // The warehouse settings of every year, before any year is opened.
    if (!demo::Prepara_magazzino_demo(areas, company, yearFolders, years, &error) ||
        !demo::Prepara_depositi_clienti_demo(areas, company, yearFolders, years, &error))
        return fail(error);
    // Each year's documents in turn, as the shop lived them: a year after
    // the first opens from the one before, closed by then.
    for (size_t i = 0; i < years.size(); ++i) {
        const bool primo = i == 0, ultimo = i + 1 == years.size();
        const fs::path &area = yearFolders[i];
        const int anno = years[i];
        const std::vector<fs::path> cartelle{area};
        const std::vector<int> anni{anno};
        if (!primo && !demo::Riempi_aperture_demo(areas, company, yearFolders[i - 1], area, anno, &error))
            return fail(error);
        // The main road of the year: stock loaded from suppliers, customer
        // orders, transport documents picked from them, invoices.
        if (!demo::Riempi_movimenti_demo(areas, company, area, anno, primo, &error))
            return fail(error);
        if (!demo::Riempi_resi_imballi_demo(areas, company, area, anno, primo, ultimo, &error))
            return fail(error);
        if (!demo::Riempi_produzione_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // Counter sales, through the counter sale's confirmation.
        if (!demo::Riempi_vendite_banco_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // Each user's counter sale opens on the causals of the working year.
        if (ultimo) {
            QStringList utenti;
            for (const DemoUser &u : kUsers)
                utenti << QLatin1String(u.code);
            utenti << QStringLiteral("ADMIN");
            if (!demo::Imposta_vendita_banco_demo(areas, company, area, utenti, &error))
                return fail(error);
        }
        if (!demo::Riempi_ordini_demo(areas, company, area, anno, &error) ||
            !demo::Riempi_ddt_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // A shop of the firm among the customers of those documents; the
        // price-list packages of the articles, a supplier's list to import;
        // the quotes.
        if (ultimo && (!demo::Riempi_negozi_demo(areas, company, area, &error) ||
                       !demo::Riempi_listini_demo(areas, company, area, &error) ||
                       !demo::Riempi_preventivi_demo(areas, company, area, anno, &error)))
            return fail(error);
        if (!demo::Riempi_fatture_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // The first year's returns of articles it sold.
        if (primo && !ultimo && !demo::Riempi_resi_venduti_demo(areas, company, area, &error))
            return fail(error);
        // The workshop's job sheets, with their mechanics; the document
        // lists' export settings and a customer of the TEMRA exchange among
        // those with deferred invoices; collections on the invoices of both
        // years and the balance register.
        if (ultimo && (!demo::Riempi_officina_demo(areas, company, area, anno, &error) ||
                       !demo::Riempi_liste_documenti_demo(areas, company, area, &error) ||
                       !demo::Riempi_incassi_demo(areas, company, area, anno, &error)))
            return fail(error);
        // Receipts; the accounting program's balances of the customers,
        // after the year's invoices.
        if (!demo::Riempi_ricevute_demo(areas, company, cartelle, anni, &error) ||
            !demo::Riempi_contabilita_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // The agents' first months of the year consolidated from their
        // statements (of the year before early in January).
        if (ultimo && !demo::Riempi_provvigioni_demo(areas, company, yearFolders, years, &error))
            return fail(error);
        // Supplier orders, and the stock loads that take them.
        if (!demo::Riempi_ordini_fornitori_demo(areas, company, cartelle, anni, &error))
            return fail(error);
        // Goods expected from those suppliers, in two arrival groups; the
        // agents' data packages and return packages, one imported; the
        // vehicle contracts' settings, the models and their frames in stock.
        if (ultimo && (!demo::Riempi_arrivi_demo(areas, company, area, &error) ||
                       !demo::Riempi_agenti_demo(areas, company, area, QString::fromLatin1(kDemoPassword), &error) ||
                       !demo::Riempi_contratti_demo(areas, company, area, anno, &error)))
            return fail(error);
        // Sales campaigns and business trips.
        if (!demo::Riempi_campagne_demo(areas, company, area, anno, &error) ||
            !demo::Riempi_trasferte_demo(areas, company, area, anno, &error))
            return fail(error);
        // Drivers with their documents and day lists, in the year the
        // installation opens on; cheques entered and partly collected, one
        // presentation of bank receipts; GORLAT's products and a customer
        // taking part, once nothing more is sold.
        if (ultimo && (!demo::Riempi_autisti_demo(areas, company, area, anno, &error) ||
                       !demo::Riempi_effetti_assegni_demo(areas, company, area, anno, &error) ||
                       !demo::Riempi_gorlat_demo(areas, company, area, &error)))
            return fail(error);
        // The goods sold beyond the stock, loaded before the year closes.
        if (!demo::Rifornisci_demo(areas, company, area, anno, &error))
            return fail(error);
    }
    // EAN codes given to articles sold to the EAN customers, and a
    // customer's special prices scheduled to the list's.
    if (!demo::Riempi_ean_demo(areas, company, yearFolders, &error))
        return fail(error);
    // The print models the documents name, so that their reprints find them.
    if (!demo::Riempi_modelli_stampa_demo(areas, company, yearFolders, &error))
        return fail(error);
    // The installation opens on the year of today, the one whose dates the
    // forms propose.
    const size_t anno_aperto = years.size() - 1;
    if (!selectWorkArea(areas, company, yearFolders[anno_aperto], &error))
        return fail(error);
    // The agents' packages open with the demo's documented password.
    sessione.Cartella_programma = QString::fromStdString(fs::absolute(home).string());
    Imposta_password_pacchetto_agenti(QString::fromLatin1(kDemoPassword));

    std::printf("Installazione dimostrativa creata in %s\n", fs::absolute(home).string().c_str());
    std::printf("Ditta: Ferramenta Bellini S.r.l., anni %d e %d\n", years.front(), years.back());
    std::printf("Accesso: utente DEMO, password DEMO (amministratore)\n");
    std::printf("Utente ADMIN, password di amministratore e codici di servizio: %s\n", kDemoPassword);
    return 0;
}
