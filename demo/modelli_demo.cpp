/*
 * Gathers the print-model names the demo's documents need and saves each one that MODELLI lacks.
 * Names come first from the causals and the warehouse table of every year folder, then from a
 * fixed list of known models, and a name already collected is not added again. The saving starts
 * only after all the years have been read, and it stops at the first model that fails. Prompts
 * raised while tables are opened are caught by scripted services, and their text becomes part of
 * the error message.
 */
#include "demo/modelli_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/stampa/modelli_report.h"
#include "lib/stampa/modelli_stampa.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vorn::demo {

namespace {

// One known model: nome is compared with upper-cased names and must fit ten characters, file is
// its template, and descrizione replaces whatever a causal gave.
struct Modello_noto
{
    const char *nome, *file, *descrizione;
};

// The models the demo's documents name, with their templates.
const Modello_noto kModelli[] = {
    {"FATTURA", "FATTURA_CLIENTE.rtm", "Fattura cliente"},
    {"DDT", "DDT.rtm", "Documento di trasporto"},
    {"ORDINE_CLI", "ORDINE_CLIENTE.rtm", "Conferma d'ordine cliente"},
    {"ORDFOR", "ORDINE_FORNITORE.rtm", "Conferma d'ordine fornitore"},
    {"OFFICINA", "SCHEDA_OFFICINA.rtm", "Scheda officina"},
    {"TAGLIANDO", "TAGLIANDO.rtm", "Ricevuta del tagliando"},
    {"TAGLIAFOG", "TAGLIAFOG.rtm", "Foglio di lavoro del tagliando"},
};

// Tells whether MODELLI already has the name. The key is padded to ten characters, so DDT is
// sought with seven blanks after it, and the field is compared again so that a near match does not
// count.
bool Registrato(Tabella &modelli, const QString &nome)
{
    modelli.Refresh();
    modelli.SetOrder(1);
    return modelli.Seek(nome.leftJustified(10, u' ')) && modelli.GetTrimString("NOME").toUpper() == nome;
}

} // namespace

bool Modello_stampa_demo(const QString &nome, const QString &file, const QString &descrizione, QString *errore)
{
    QString e;
    // The name is both a ten-character key and the stem of a settings file in Area_comune_2, so a
    // bad name or an unset folder is refused before any table is opened.
    if (nome.isEmpty() || nome.size() > 10 || !Nome_modello_valido(nome) ||
        Sessione_corrente().Area_comune_2.isEmpty()) {
        e = QStringLiteral("modello di stampa non valido: ") + nome;
    } else {
        Tabella catalogo(QStringLiteral("TABM2")), modelli(QStringLiteral("MODELLI"));
        ui::ScriptedServices servizi;
        if (!Apri_archivi(false, {&modelli}, {}, catalogo, true))
            e = QStringLiteral("MODELLI non apribile ") + servizi.prompts.texts().join(u' ');
        else if (Registrato(modelli, nome))
            return true;
        else {
            // Looked up before the settings are read and saved, since saving may create the file.
            // An existing file keeps its template, device and dialog choice; the defaults below
            // apply only without one.
            const bool impostato =
                QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".ini")));
            Dati_modello_stampa m = Leggi_modello_stampa(nome);
            if (!impostato) {
                m.modulo = file;
                m.device = 1;
                m.dialogo = 1;
            }
            // Set in both cases, so settings that already existed are saved again with this
            // description.
            m.descrizione = descrizione;
            uint32_t record = 0;
            const Esito_modello_stampa esito = Salva_modello_stampa(modelli, m, record, e);
            // Runs whatever the outcome of the save, so a failed save does not leave MODELLI
            // locked.
            modelli.Unlock(0);
            if (esito == Esito_modello_stampa::Salvato)
                return true;
            // Only the locked outcome gets its text here; for other failures the message is the
            // one the save put in e.
            if (esito == Esito_modello_stampa::Bloccato)
                e = QStringLiteral("modello bloccato: ") + nome;
        }
    }
    // Callers may pass null when they do not want the reason.
    if (errore)
        *errore = e;
    return false;
}

bool Riempi_modelli_stampa_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::vector<std::filesystem::path> &cartelle, QString *error)
{
    // The names met, with the description of the first causal naming each.
    std::vector<std::pair<QString, QString>> nomi;
    // Keeps the first description met for a name. A later causal with the same MODULO changes
    // nothing, even if the first description was empty.
    auto aggiungi = [&nomi](const QString &nome, const QString &descrizione) {
        // A name MODELLI cannot hold has no model to register.
        if (nome.isEmpty() || nome.size() > 10 || !Nome_modello_valido(nome))
            return;
        for (const auto &n : nomi)
            if (n.first == nome)
                return;
        nomi.emplace_back(nome, descrizione);
    };
    ui::ScriptedServices servizi;
    QString e;
    bool ok = true;
    try {
        for (const std::filesystem::path &cartella : cartelle) {
            // The areas are switched for each year and not set again afterwards, so the saving
            // loop works with those of the last folder.
            Imposta_aree_demo(areas, company, cartella);
            Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), mag(QStringLiteral("TAB_MAG"));
            if (!Apri_archivi(false, {&cau, &mag}, {}, catalogo, true)) {
                e = QStringLiteral("causali non apribili ") + servizi.prompts.texts().join(u' ');
                ok = false;
                break;
            }
            // Order 0 walks the causals in record order, which decides which description comes
            // first when several share a model.
            for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
                if (!cau.IsDeleted())
                    aggiungi(cau.GetTrimString("MODULO").toUpper(), cau.GetTrimString("DESC"));
            mag.GoTop();
            if (!mag.Eof())
                aggiungi(mag.GetTrimString("MOD_CON1").toUpper(), QString());
        }
        // Added after the causals' names, so the known models are registered even when no causal
        // mentions them.
        for (const Modello_noto &m : kModelli)
            aggiungi(QString::fromLatin1(m.nome), QString());
        // With ok false after a year that could not be opened, this loop makes no pass and no
        // model is saved.
        for (size_t i = 0; ok && i < nomi.size(); ++i) {
            // A copy of the pair, so the description can be replaced here without touching the
            // list.
            auto [nome, descrizione] = nomi[i];
            QString file = nome + QStringLiteral(".rtm");
            for (const Modello_noto &m : kModelli)
                if (nome == QLatin1String(m.nome)) {
                    file = QString::fromLatin1(m.file);
                    descrizione = QString::fromLatin1(m.descrizione);
                }
            // Happens for instance with a MOD_CON1 name outside the known list: model ABC gets the
            // file ABC.rtm and the description ABC.
            if (descrizione.isEmpty())
                descrizione = nome;
            ok = Modello_stampa_demo(nome, file, descrizione, &e);
        }
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    return Fine_anno_demo(ok, QStringLiteral("Modelli di stampa dimostrativi: "), e, error);
}

} // namespace vorn::demo
