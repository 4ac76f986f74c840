#pragma once
// A fresh area (company ROSSI, 2024 and 2025, 2025 current) with scripted
// services and an administrator logged in, plus helpers that write records,
// rebuild a table under another structure and photograph every table.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/area_fixture.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorn::test {

// Writes into a table opened exclusively (emptied first when zap), then closes it.
inline void Scrivi_tabella(const std::filesystem::path &dbf, const std::function<void(Table &)> &f, bool zap = false)
{
    Table::OpenOptions o;
    o.exclusive = true;
    Table t;
    t.Open(dbf, {}, o);
    if (zap)
        t.Zap();
    f(t);
    t.Commit();
    t.Close();
}

// Every record of a table as text by field name, with its deleted mark.
struct Riga_foto
{
    bool cancellata = false;
    std::map<QString, QString> campi;
};
using Foto_tabella = std::vector<Riga_foto>;

inline Foto_tabella Fotografa(const std::filesystem::path &dbf)
{
    Foto_tabella foto;
    Table t;
    t.Open(dbf);
    t.SetDeleted(false);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        Riga_foto r;
        r.cancellata = t.IsDeleted();
        for (int n = 1; n <= t.FieldCount(); ++n) {
            const std::string nome = t.FieldName(n).toStdString();
            r.campi[t.FieldName(n)] = t.FieldType(n) == 'M' ? t.GetMemo(nome) : t.GetTrimString(nome).trimmed();
        }
        foto.push_back(std::move(r));
    }
    t.Close();
    return foto;
}

// The company record of each year of the area (2024, 2025, ...).
inline void Scrivi_ditte(const AreaDiLavoro &area)
{
    for (size_t i = 0; i < area.anni.size(); ++i)
        Scrivi_tabella(area.anni[i] / "DITTA.DBF", [i](Table &t) {
            t.AppendBlank();
            t.ReplaceString("DI_RAGIONE", QStringLiteral("Rossi S.r.l."));
            t.ReplaceLong("DI_ANNOLAV", 2024 + int(i));
        });
}

// Every DBF of a folder by upper-case name.
inline std::map<QString, Foto_tabella> Fotografa_cartella(const std::filesystem::path &cartella)
{
    std::map<QString, Foto_tabella> m;
    for (const auto &e : std::filesystem::directory_iterator(cartella)) {
        const QString nome = QString::fromStdString(e.path().filename().string()).toUpper();
        if (e.is_regular_file() && nome.endsWith(QLatin1String(".DBF")) && nome != u"UTENTIMA.DBF")
            m[nome.chopped(4)] = Fotografa(e.path());
    }
    return m;
}

class AdminTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>(
            Area_sessione{.utente = QStringLiteral("ADMIN"), .anno_lavoro = 2025, .amministratore = true});
        Scrivi_ditte(*area);
    }
    void TearDown() override { area.reset(); }

    std::filesystem::path anno() const { return area->anno(); }
    std::filesystem::path ditta() const { return area->ditta; }

    static void scrivi(const std::filesystem::path &dbf, const std::function<void(Table &)> &f, bool zap = false)
    {
        Scrivi_tabella(dbf, f, zap);
    }
    // Replaces a table by an empty one whose fields were edited.
    static void rifai(const std::filesystem::path &dbf, const std::function<void(std::vector<DbfFieldDef> &)> &f)
    {
        std::vector<DbfFieldDef> campi;
        {
            Table t;
            t.Open(dbf);
            for (const DbfField &c : t.Fields())
                campi.push_back({c.name, c.type, c.width, c.decimals});
            t.Close();
        }
        f(campi);
        DbfFile::create(dbf, campi);
    }
    static void togli(std::vector<DbfFieldDef> &campi, const std::string &nome)
    {
        std::erase_if(campi, [&](const DbfFieldDef &c) { return c.name == nome; });
    }
    static int conta(const std::filesystem::path &dbf, bool anche_cancellati = false)
    {
        Table t;
        t.Open(dbf);
        t.SetDeleted(!anche_cancellati);
        int n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            ++n;
        t.Close();
        return n;
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
};

} // namespace vorn::test
