#include "app/avvio.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/installation.h"
#include "platform/ini/ini_file.h"
#include "platform/table/collation.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace fs = std::filesystem;

namespace vorn {

bool Opzione_topmost = false, Opzione_setposwin = false, Opzione_listinicv = false;

namespace {

const QString kVornwin = QStringLiteral("Vornwin");

fs::path percorso(const QString &cartella, const char *file)
{
    return fs::path(cartella.toStdString()) / file;
}

bool cartellaEsiste(const QString &c)
{
    return !c.trimmed().isEmpty() && QFileInfo(c).isDir();
}

const Chiave_area kChiavi[11] = {
    {"AREA DATI", "Area Dati Principale", "DEA_DPM", &Sessione::Area_dati},
    {"AREA COMUNE 1", "Area Dati Comuni n° 1", "DEA_DC1", &Sessione::Area_comune_1},
    {"AREA COMUNE 2", "Area locale", "DEA_LOC", &Sessione::Area_comune_2},
    {"AREA COMUNE SERVER", "Area locale Server (Accesso Remoto)", "DEA_SER", &Sessione::Area_comune_server},
    {"AREA RIDOTTA", "Area trasferimento dati", "DEA_RID", &Sessione::Area_ridotta},
    {"AREA COPIE", "Area copie di salvataggio", "DEA_COP", &Sessione::Area_copie},
    {"AREA MODELLI", "Area modelli di stampa", "DEA_STA", &Sessione::Area_modelli},
    {"AREA IMMAGINI", "Area immagini", "DEA_IMM", &Sessione::Area_immagini},
    {"AREA ORDINI", "Area Import Ordini Agenti", "DEA_ORD", &Sessione::Area_ordini},
    {"AREA AGENTI", "Area trasferimento dati per Ordini Agenti", "DEA_AGE", &Sessione::Area_agenti},
    {"AREA XMLPDF", "Area documenti XML - PDF", "DEA_XML", &Sessione::Area_xmlpdf},
};

bool si(const IniFile &ini, const QString &sezione, const QString &chiave)
{
    return ini.readString(sezione, chiave).trimmed() == QLatin1String("S");
}

void leggiStrato(const IniFile &ini, bool conComune2)
{
    for (const Chiave_area &k : kChiavi) {
        if (!conComune2 && k.cartella == &Sessione::Area_comune_2)
            continue;
        Sessione_corrente().*k.cartella = Normalizza_cartella(ini.readString(kVornwin, QLatin1String(k.chiave)));
    }
    Sessione_corrente().Apertura_file = si(ini, QStringLiteral("Check"), QStringLiteral("APERTURA FILE"));
    Opzione_topmost = si(ini, QStringLiteral("TOPMOST"), QStringLiteral("ABILITA"));
    Opzione_setposwin = si(ini, QStringLiteral("SETPOSWIN"), QStringLiteral("ABILITA"));
    Opzione_listinicv = !Sessione_corrente().Codice_utente.trimmed().isEmpty() &&
                        si(ini, Sessione_corrente().Codice_utente.trimmed(), QStringLiteral("LISTINICV"));
}

} // namespace

const Chiave_area *Chiavi_aree()
{
    return kChiavi;
}

// One trailing separator off; a lone "\" or "/" (the root) stays.
QString Normalizza_cartella(const QString &valore)
{
    QString c = valore.trimmed();
    if (c.size() > 1 && (c.endsWith(QLatin1Char('\\')) || c.endsWith(QLatin1Char('/'))))
        c.chop(1);
    return c;
}

bool Applica_area_locale(QString *errore)
{
    if (!cartellaEsiste(Sessione_corrente().Area_comune_2) &&
        !Sessione_corrente().Area_comune_server.trimmed().isEmpty()) {
        Sessione_corrente().Area_comune_2.clear();
        if (cartellaEsiste(Sessione_corrente().Area_comune_server)) {
            const QString locale =
                QDir(Sessione_corrente().Area_comune_server).filePath(Sessione_corrente().Codice_utente.trimmed());
            if (!QDir().mkpath(locale)) {
                if (errore)
                    *errore = QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + locale;
                return false;
            }
            Sessione_corrente().Area_comune_2 = locale;
        }
    }
    return true;
}

bool Leggi_impostazioni_avvio(QString *errore)
{
    IniFile comune(percorso(Sessione_corrente().Cartella_programma, "Vorn.ini"));
    leggiStrato(comune, true);
    if (!Applica_area_locale(errore))
        return false;
    if (!Sessione_corrente().Area_comune_2.trimmed().isEmpty()) {
        const fs::path locale = percorso(Sessione_corrente().Area_comune_2, "Vorn.ini");
        std::error_code ec;
        if (fs::is_regular_file(locale, ec))
            leggiStrato(IniFile(locale), false);
    }
    return true;
}

void Leggi_margini()
{
    Sessione &sessione = Sessione_corrente();
    sessione.Margine_alto = QStringLiteral("6,35");
    sessione.Margine_destro = QStringLiteral("3");
    sessione.Margine_sinistro = QStringLiteral("3");
    sessione.Margine_basso = QStringLiteral("11,35");
    if (sessione.Area_comune_2.trimmed().isEmpty())
        return;
    const IniFile ini(percorso(sessione.Area_comune_2, "Margini.ini"));
    const QString s = QStringLiteral("Margini");
    sessione.Margine_alto = ini.readString(s, QStringLiteral("TOP"), sessione.Margine_alto);
    sessione.Margine_destro = ini.readString(s, QStringLiteral("RIGHT"), sessione.Margine_destro);
    sessione.Margine_sinistro = ini.readString(s, QStringLiteral("LEFT"), sessione.Margine_sinistro);
    sessione.Margine_basso = ini.readString(s, QStringLiteral("BOTTOM"), sessione.Margine_basso);
}

void Leggi_area_corrente()
{
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return;
    const IniFile ini(percorso(Sessione_corrente().Area_comune_2, "DITTAMAG.INI"));
    Sessione_corrente().Area_1 = ini.readString(kVornwin, QStringLiteral("AREA 1")).trimmed();
    Sessione_corrente().Area_2 = ini.readString(kVornwin, QStringLiteral("AREA 2")).trimmed();
}

bool Scrivi_area_corrente(const QString &area1, const QString &area2)
{
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return false;
    IniFile ini(percorso(Sessione_corrente().Area_comune_2, "DITTAMAG.INI"));
    ini.writeString(kVornwin, QStringLiteral("AREA 1"), area1);
    ini.writeString(kVornwin, QStringLiteral("AREA 2"), area2);
    return ini.save();
}

QString Titolo_senza_ditta()
{
    return QStringLiteral(" Magazzino");
}

Testi_ditta Carica_dati_ditta(Tabella &t, bool campi_rifilati)
{
    Sessione &sessione = Sessione_corrente();
    // Trailing blanks cut: the same text as GetTrimString.
    auto testo = [&t](const char *campo) {
        QString s = t.GetString(campo);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    auto data = [&t](const char *campo) {
        const QDate d = t.GetDate(campo);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
    };
    const int anno = int(t.GetLong("DI_ANNOLAV"));
    sessione.Anno_lavoro = anno;
    sessione.Data_inizio_esercizio = data("DI_DATAILA");
    sessione.Data_fine_esercizio = data("DI_DATAFLA");
    sessione.Data_inizio_fatture_elettroniche = data("DI_DATAIFE");
    sessione.Data_nuovo_tracciato_xml = data("DI_DATACHI");
    sessione.Ragione_sociale_ditta = testo("DI_RAGIONE");
    sessione.Indirizzo_ditta = testo("DI_INDIRIZ");
    sessione.Cap_citta_ditta = testo("DI_CAPCITT");
    const QString p = testo("DI_PARTITA").trimmed();
    const QString c = testo("DI_CODFISC").trimmed();
    sessione.Identificativo_fiscale_ditta = p.isEmpty() ? c : p;
    sessione.Partita_iva_ditta = p.isEmpty() ? QString() : QStringLiteral("P.IVA ") + p;
    sessione.Codice_fiscale_ditta = c.isEmpty() ? QString() : QStringLiteral("Codice Fiscale ") + c;
    sessione.Modo_scrittura_ditta = int(t.GetLong("DI_DECIMA"));

    auto campo = [&t, campi_rifilati](const char *nome) {
        return campi_rifilati ? t.GetTrimString(nome) : t.GetString(nome);
    };
    Testi_ditta r;
    r.pannelli[0] = QStringLiteral(" DITTA : ") + campo("DI_RAGIONE").toUpper();
    r.pannelli[1] = QStringLiteral(" ANNO : ") + Numero_con_zeri(anno, 4);
    r.pannelli[2] = QStringLiteral(" AREA : ") + sessione.Area_1;
    r.suggerimento = QStringLiteral("DITTA :\n\n") + campo("DI_RAGIONE") + QLatin1Char('\n') + campo("DI_INDIRIZ") +
                     QLatin1Char('\n') + campo("DI_CAPCITT") + QStringLiteral("\n\nPartita Iva ") +
                     campo("DI_PARTITA") + QStringLiteral("\nCodice Fiscale ") + campo("DI_CODFISC") +
                     QStringLiteral("\n\nEsercizio : ") + QString::number(anno) +
                     QStringLiteral("\n\nArea di lavoro : ") + sessione.Area_1.trimmed();
    r.titolo = QStringLiteral(" Magazzino    ") + sessione.Ragione_sociale_ditta + QStringLiteral(" - Operatore : ") +
               sessione.Nome_utente;
    return r;
}

QString Leggi_revisione(const QString &area)
{
    if (area.trimmed().isEmpty())
        return {};
    return IniFile::read(percorso(area.trimmed(), "RevVorn.ini"), kVornwin, QStringLiteral("REVISIONE")).trimmed();
}

bool Revisione_diversa()
{
    return Sessione_corrente().Revisione_programma.left(4) != Sessione_corrente().Revisione_archivi.left(4);
}

QString Messaggio_revisione()
{
    return QStringLiteral("ATTENZIONE !\n\nEffettuare l'adattamento alla revisione ") +
           Sessione_corrente().Revisione_programma +
           QStringLiteral(" prima di iniziare\na lavorare con la ditta selezionata");
}

std::string Password_tabella_utenti()
{
    std::string s;
    readInstallSecret(Sessione_corrente().Cartella_programma.toStdString(), QLatin1String(kSecretUsersTable), s);
    return s;
}

void Chiudi_tabella_utenti(Tabella &utenti)
{
    if (!utenti.IsOpen())
        return;
    const bool inChiaro = !utenti.Encrypted();
    const bool vecchiaCifratura = utenti.LegacyEncryption();
    const std::filesystem::path file = utenti.FilePath();
    utenti.Close();
    const std::string chiave = Password_tabella_utenti();
    if (chiave.empty() || !(inChiaro || vecchiaCifratura))
        return;
    try {
        Table::DbfEncrypt(file, chiave);
    } catch (const TableError &e) {
        // An older encryption is rewritten once nobody else has the table open.
        if (inChiaro || e.kind() != TableError::Kind::InUse)
            throw;
    }
}

QString Password_accesso_amministratore()
{
    return readInstallPassword(Sessione_corrente().Cartella_programma.toStdString(),
                               QLatin1String(kSecretAdministrator));
}

void Prepara_impostazioni_password()
{
    Impostazioni_password &p = Impostazioni_password_correnti();
    const fs::path home = Sessione_corrente().Cartella_programma.toStdString();
    p.cartellaProgramma = home;
    p.codiceUtente = Sessione_corrente().Codice_utente;
    // An installation of an older program keeps them reversibly: hashed now.
    upgradeInstallPasswords(home);
    p.passwordAccessoAmministratore = Password_accesso_amministratore();
    p.elencoUtenti = Sessione_corrente().Elenco_utenti;
    auto segreto = [&home](const char *nome) { return readInstallPassword(home, QLatin1String(nome)); };
    p.passwordAmministratoreIniziale = segreto(kSecretInitialAdministrator);
    p.passwordSecondoLivelloIniziale = segreto(kSecretSecondLevel);
    p.codiceServizioSql = segreto(kSecretSqlService);
    p.codiceServizioUtenti = segreto(kSecretUsersService);
}

bool Registra_schema_programma(QString *errore)
{
    std::vector<TableSchema> tabelle;
    if (!readSchemaFolder(kBuiltInSchema, tabelle, errore))
        return false;
    setProgramSchema(std::move(tabelle));
    return true;
}

bool Imposta_collazione()
{
    return setCollation(defaultCollation());
}

} // namespace vorn
