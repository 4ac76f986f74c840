#pragma once
// A fresh work area and scripted services (the lookup lists installed by the
// shared fixture): the start of the tests that drive the master-data windows.

#include "../lib/area_fixture.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {

class AnagraficheFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    }
    void TearDown() override
    {
        pump();
        Sessione_corrente().Codice_utente.clear();
        area.reset();
    }
    // A table file of the current year, opened alone (no catalogue).
    std::filesystem::path anno(const char *file) const { return area->anno() / file; }
    // A field of a record of a year's table, read back as text (trimmed).
    QString letto(const char *file, uint32_t record, const char *campo) const
    {
        Table t;
        t.Open(anno(file));
        t.SetDeleted(false);
        t.Go(record);
        return t.GetTrimString(campo).trimmed();
    }
    QStringList messaggi() const { return servizi.prompts.texts(); }
    QString ultimo() const { return messaggi().isEmpty() ? QString() : messaggi().last(); }

    static void scrivi(QWidget *form, const char *nome, const QString &testo)
    {
        auto *e = child<QLineEdit>(form, nome);
        ASSERT_TRUE(e) << nome;
        e->setText(testo);
    }
    static QString testo(QWidget *form, const char *nome)
    {
        auto *e = child<QLineEdit>(form, nome);
        return e ? e->text() : QStringLiteral("<manca>");
    }

    // Opens a window through its program-wide pointer, as the menu does.
    template <class T> T *apri(T *&slot)
    {
        ui::openForm(slot);
        showActive(slot);
        return slot;
    }
    // The plain appender of the table helpers, kept visible next to the one below.
    static uint32_t aggiungi(Tabella &t, Valori valori) { return vorn::test::aggiungi(t, valori); }
    // A record of a table of the year written through the catalogue (keys kept).
    void aggiungi(const QString &nome, const std::vector<std::pair<const char *, QString>> &campi)
    {
        Tabella t(nome);
        Tabella tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, tabm2, true));
        t.AppendBlank();
        for (const auto &[c, v] : campi)
            t.Replace(c, t.FieldType(t.FieldNum(c)) == 'N' ? R_DOUBLE : R_CHAR, v);
        t.Commit();
    }

    // The names of the controls the focus reaches from the named one (that
    // one first), pressing the key on the focused control that many times.
    static std::vector<std::string> giro_fuoco(QWidget *form, const char *da, size_t pressioni, int tasto,
                                               Qt::KeyboardModifiers modificatori = Qt::NoModifier)
    {
        auto nome = [] {
            QWidget *w = QApplication::focusWidget();
            return w ? w->objectName().toStdString() : std::string();
        };
        std::vector<std::string> giro;
        QWidget *primo = child<QWidget>(form, da);
        if (!primo)
            return giro;
        focusOn(primo);
        giro.push_back(nome());
        for (size_t i = 0; i < pressioni; ++i) {
            press(QApplication::focusWidget(), tasto, modificatori);
            pump();
            giro.push_back(nome());
        }
        return giro;
    }

    // Where a control stands in its titled group: the group's title, the
    // heading over its column and the caption before it on its line.
    struct Posto
    {
        QString gruppo, intestazione, didascalia;
        bool operator==(const Posto &) const = default;
        friend void PrintTo(const Posto &p, std::ostream *os)
        {
            *os << (p.gruppo + " | " + p.intestazione + " | " + p.didascalia).toStdString();
        }
    };
    static Posto posto(QWidget *form, const char *nome)
    {
        QWidget *w = child<QWidget>(form, nome);
        auto *box = w ? qobject_cast<QGroupBox *>(w->parentWidget()) : nullptr;
        auto *g = box ? qobject_cast<QGridLayout *>(box->layout()) : nullptr;
        if (!g || g->indexOf(w) < 0)
            return {QStringLiteral("<fuori>"), {}, {}};
        int riga, colonna, righe, colonne;
        g->getItemPosition(g->indexOf(w), &riga, &colonna, &righe, &colonne);
        auto etichetta = [g](int r, int c) {
            QLayoutItem *i = g->itemAtPosition(r, c);
            auto *l = i ? qobject_cast<QLabel *>(i->widget()) : nullptr;
            return l ? std::optional<QString>(l->text()) : std::nullopt;
        };
        Posto p{box->title(), riga > 0 ? etichetta(0, colonna).value_or(QString()) : QString(), {}};
        for (int c = colonna - 1; c >= 0; --c)
            if (const auto t = etichetta(riga, c)) {
                p.didascalia = *t;
                break;
            }
        return p;
    }

    ui::ScriptedServices servizi;
    std::unique_ptr<AreaDiLavoro> area;
};

} // namespace vorn::test
