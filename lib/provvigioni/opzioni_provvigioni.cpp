/*
 * Turns the commission settings into one set of options that no longer contradict each other. The
 * form taking only the year finds and loads the file, then hands over to the form taking an
 * IniFile, which reads the raw values first and applies the exclusions afterwards.
 * Verifica_area_agenti is a separate, later call, because the folder it tests comes from the
 * caller.
 */
#include "lib/provvigioni/opzioni_provvigioni.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

bool attivaProvvigioni(const IniFile &ini, const char *sezione, const char *chiave)
{
    return ini.readInteger(QString::fromLatin1(sezione), QString::fromLatin1(chiave), 0) == 1;
}

bool cartellaEsistente(const QString &cartella)
{
    const QString c = cartella.trimmed();
    return !c.isEmpty() && QFileInfo(c).isDir();
}

} // namespace

Opzioni_provvigioni Leggi_opzioni_provvigioni(const IniFile &ini, int anno_lavoro, const QString &programma)
{
    Opzioni_provvigioni o;
    o.maturato = attivaProvvigioni(ini, "MATURATO", "ATTIVA");
    o.pagato = attivaProvvigioni(ini, "MATURATO", "ATTIVA PAGATO");
    o.anno_inizio = ini.readInteger(QStringLiteral("MATURATO"), QStringLiteral("ANNO INIZIO"), 0);
    o.percentuale_scaduto = Stringa_in_numero(ini.readString(QStringLiteral("MATURATO"), QStringLiteral("PERXSCA")));
    o.supplemento = attivaProvvigioni(ini, "SUPPLEMENTO", "ATTIVA");
    o.solo_uno = attivaProvvigioni(ini, "SUPPLEMENTO", "SOLOUNO");
    o.consolida = attivaProvvigioni(ini, "CONSOLIDA", "ATTIVA");
    o.modo_scaduto = ini.readInteger(QStringLiteral("CONSOLIDA"), QStringLiteral("SCADUTO"), 0);
    o.area_report = ini.readString(QStringLiteral("CONSOLIDA"), QStringLiteral("AREAREPORT")).trimmed();
    // Slashes are unified before the relative test, so "REPORT\AGENTI" under "C:/APP" becomes
    // "C:/APP/REPORT/AGENTI".
    o.area_report.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A folder named without its root is the program folder's.
    if (!o.area_report.isEmpty() && !programma.isEmpty() && QDir::isRelativePath(o.area_report))
        o.area_report = QDir::cleanPath(QDir(programma).filePath(o.area_report));

    // The order matters, because pagato is tested against the maturato just reduced: with
    // anno_inizio 2024 and anno_lavoro 2023 both go off.
    o.maturato = o.maturato && anno_lavoro >= o.anno_inizio;
    o.pagato = o.pagato && o.maturato;
    if (o.maturato && o.supplemento)
        o.maturato = o.pagato = o.supplemento = false;
    // With all three options on, the supplement clash has already cleared maturato, so this test
    // fails and consolida survives to the folder check.
    if (o.maturato && o.consolida)
        o.maturato = o.pagato = o.consolida = false;
    o.consolida = o.consolida && cartellaEsistente(o.area_report);
    if (o.modo_scaduto < 0)
        o.modo_scaduto = 0;
    return o;
}

Opzioni_provvigioni Leggi_opzioni_provvigioni(int anno_lavoro)
{
    const QString file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini"));
    IniFile ini;
    ini.load(file.toStdString());
    return Leggi_opzioni_provvigioni(ini, anno_lavoro, Sessione_corrente().Cartella_programma);
}

void Verifica_area_agenti(Opzioni_provvigioni &o, const QString &area_agenti)
{
    o.supplemento = o.supplemento && cartellaEsistente(area_agenti);
}

} // namespace vorn
