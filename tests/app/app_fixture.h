/*
 * Prepares the area, the session and the users table in SetUp, so a test can go straight to the
 * form it checks. The helpers open a table, write or read it and close it again, so nothing stays
 * open between calls. The work area must exist before they touch the users table, whose path comes
 * from it.
 */
#pragma once
// An installation with the company ROSSI (2024, 2025), two users in the
// encrypted users table and scripted services: the start of every test of
// the program's start-up, menu and work-area forms.

#include "../lib/area_fixture.h"
#include "app/avvio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include <QDir>

namespace vorn::test {

// One row of the users table. The text fields are plain pointers, so they should be string
// literals; attiva is left blank unless a test needs it.
struct Utente_prova
{
    const char *codice, *password, *nome;
    int deposito;
    const char *attiva = "";
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>(Area_sessione{.utente = QStringLiteral("MARIO")});
        Imposta_collazione();
        Sessione &s = area->sessione();
        // Menu creation reads Vorn.ini itself: start from a clean state.
        s.Imposta_area_corrente({}, {});
        s.Nome_utente = QStringLiteral("Mario Rossi");
        s.Password_utente = QStringLiteral("M1");
        // MARIO is written first below, so his record number is 1. Changing the order of that list
        // means changing this value as well.
        s.Record_utente = 1;
        scrivi_utenti({{"MARIO", "M1", "Mario Rossi", 3}, {"ANNA", "A2", "Anna Bianchi **", 40}});
    }
    // The area goes while servizi, a member, still exists, so closing down can still use the
    // scripted services.
    void TearDown() override { area.reset(); }
    // Replaces the whole table: after the Zap, record numbers follow the order of the vector,
    // starting at 1. The opening is exclusive, so no form may have the table open. Names are read
    // as UTF-8, the other texts as Latin-1.
    void scrivi_utenti(const std::vector<Utente_prova> &utenti)
    {
        Table::OpenOptions o;
        o.exclusive = true;
        o.password = Password_tabella_utenti();
        Table t;
        t.Open(area->home / "UTENTIMA.DBF", {}, o);
        t.Zap();
        for (const Utente_prova &u : utenti) {
            t.AppendBlank();
            t.ReplaceString("UTENTE", QLatin1String(u.codice));
            t.ReplaceString("PASSWORD", QLatin1String(u.password));
            t.ReplaceString("NOME", QString::fromUtf8(u.nome));
            t.ReplaceLong("DEPOSITO", u.deposito);
            t.ReplaceString("ATTIVA", QLatin1String(u.attiva));
            t.Commit();
        }
        t.Close();
    }
    // Leaves one company record in the given year folder, with annolav as its working year.
    static void scrivi_ditta(const std::filesystem::path &anno, int annolav)
    {
        Table::OpenOptions o;
        o.exclusive = true;
        Table t;
        t.Open(anno / "DITTA.DBF", {}, o);
        t.Zap();
        t.AppendBlank();
        t.ReplaceString("DI_RAGIONE", QStringLiteral("Rossi S.r.l."));
        t.ReplaceLong("DI_ANNOLAV", annolav);
        t.Commit();
        t.Close();
    }
    // Reads a field from disk, past any copy in the session. The record number starts at 1, and
    // the opening is not exclusive.
    QString campo_utente(int rec, const char *campo)
    {
        Table::OpenOptions o;
        o.password = Password_tabella_utenti();
        Table t;
        t.Open(area->home / "UTENTIMA.DBF", {}, o);
        t.Go(uint32_t(rec));
        const QString v = t.GetTrimString(campo);
        t.Close();
        return v;
    }
    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
};

} // namespace vorn::test
