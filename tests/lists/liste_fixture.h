#pragma once
// A fresh work area, the user MARIO and scripted services (the lists
// installed by the shared fixture): the start of the tests that open a list
// from a caller's table and drive it as a user would.

#include "../lib/area_fixture.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <functional>
#include <memory>

namespace vorn::test {

class ListeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    }
    void TearDown() override
    {
        for (Tabella *t : aperte)
            t->Close();
        Sessione_corrente().Codice_utente.clear();
        area.reset();
    }
    // Opens a table of the work area through the catalogue.
    void apri(Tabella &t)
    {
        Tabella tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, tabm2, true)) << servizi.prompts.texts().join('|').toStdString();
        tabm2.Close();
        aperte.push_back(&t);
    }
    QString config(const QString &finale) const
    {
        return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONFIG/MARIO") + finale);
    }
    QStringList messaggi() const { return servizi.prompts.texts(); }

    ui::ScriptedServices servizi;
    std::unique_ptr<AreaDiLavoro> area;
    std::vector<Tabella *> aperte;
};

// Runs the steps on the modal list the next call shows (see driveModal).
inline void nella_lista(std::vector<std::function<void(QWidget *)>> passi)
{
    driveModal(std::move(passi));
}

// The colour painted near a cell's left edge, or just right of the cell
// (the next cell of the row).
inline QColor Colore_cella(ui::DataGrid *g, const QModelIndex &i, bool accanto = false)
{
    const QRect r = g->visualRect(i);
    return g->viewport()->grab().toImage().pixelColor(accanto ? r.right() + 4 : r.left() + 2, r.center().y());
}

// Colours as painted: the focused cell may be shaded a little by the style.
inline bool Vicino(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace vorn::test
