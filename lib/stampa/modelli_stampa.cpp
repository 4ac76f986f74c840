/*
 * Reads and saves a print model whose data is split between a table record and an ini file.
 * Reading touches the ini file alone, so the description stays empty. Saving commits the record
 * first and writes the ini file after it, so a locked record or a table error leaves the settings
 * file as it was.
 */
#include "lib/stampa/modelli_stampa.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"

#include <QDir>

namespace vorn {

namespace {

constexpr int kLungNome = 10;
const QString kSezione = QStringLiteral("Modello");

std::filesystem::path File_modello(const QString &nome)
{
    return std::filesystem::path(
        QDir(Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".ini")).toStdString());
}

} // namespace

Dati_modello_stampa Leggi_modello_stampa(const QString &nome)
{
    Dati_modello_stampa m;
    m.nome = nome;
    // A name that is not valid never becomes a path in the folder; the reads then work on an empty
    // path.
    const IniFile ini(Nome_modello_valido(nome) ? File_modello(nome) : std::filesystem::path());
    m.modulo = ini.readString(kSezione, QStringLiteral("Modulo"));
    m.alternativo = ini.readString(kSezione, QStringLiteral("Alternativo"));
    m.copie = ini.readString(kSezione, QStringLiteral("Copie"));
    m.stampante = ini.readString(kSezione, QStringLiteral("Stampante"));
    // Values other than 0 count as 1, so a 5 in the file comes back as 1.
    m.device = ini.readInteger(kSezione, QStringLiteral("Device"), 0) == 0 ? 0 : 1;
    m.dialogo = ini.readInteger(kSezione, QStringLiteral("Dialogo"), 0) == 0 ? 0 : 1;
    return m;
}

Esito_modello_stampa Salva_modello_stampa(Tabella &modelli, const Dati_modello_stampa &m, uint32_t &record,
                                          QString &errore)
{
    const QString nome = m.nome.trimmed();
    try {
        modelli.Refresh();
        if (record == 0) {
            // A name that exists already (saved meanwhile by another
            // workstation) updates that model.
            modelli.SetOrder(1);
            // The key is brought to exactly ten characters: "FATT" is followed by six blanks, and
            // a longer name is cut.
            if (modelli.Seek(nome.leftJustified(kLungNome, QLatin1Char(' '), true))) {
                if (!modelli.Rlock())
                    return Esito_modello_stampa::Bloccato;
            } else {
                modelli.AppendBlank();
                modelli.ReplaceString("NOME", nome);
            }
            // Handed back to the caller, so that the next save of the same model goes to this
            // record instead of searching or adding again.
            record = modelli.RecNo();
        } else {
            modelli.Go(record);
        }
        modelli.ReplaceString("DESC", m.descrizione);
        modelli.Commit();
    } catch (const TableError &e) {
        errore = QString::fromUtf8(e.what());
        return Esito_modello_stampa::Errore;
    }
    IniFile ini(File_modello(nome));
    ini.writeString(kSezione, QStringLiteral("Modulo"), m.modulo);
    ini.writeString(kSezione, QStringLiteral("Alternativo"), m.alternativo);
    ini.writeString(kSezione, QStringLiteral("Copie"), m.copie);
    ini.writeString(kSezione, QStringLiteral("Stampante"), m.stampante);
    // A negative value is stored as 0.
    ini.writeInteger(kSezione, QStringLiteral("Device"), qMax(0, m.device));
    ini.writeInteger(kSezione, QStringLiteral("Dialogo"), qMax(0, m.dialogo));
    QString e;
    if (!ini.save(&e)) {
        // The table record is already committed here; as record holds its number, saving again
        // updates it and adds no second one.
        errore = QStringLiteral("ATTENZIONE !\n\n") + e;
        return Esito_modello_stampa::Errore;
    }
    return Esito_modello_stampa::Salvato;
}

} // namespace vorn
