// Where a list window goes when its result shows: taller by what its grids
// lack, within the screen's free area, moved up rather than past its bottom.
#include "selezioni/geometria_risultato.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(GeometriaRisultato, GrowsWithinTheFreeAreaAndMovesUp)
{
    // A frame of 30 above the client area and 5 below it.
    struct Caso
    {
        const char *nome;
        QRect finestra;
        int manca;
        QRect area, attesa;
    } casi[] = {
        // 640 + 400 is more than 768 - 35: 733 high, moved up to the top.
        {"oltre il fondo", {115, 70, 868, 640}, 400, {0, 0, 1366, 768}, {115, 30, 868, 733}},
        // 690 high still ends above the bottom: it stays where it is.
        {"entra", {115, 70, 868, 640}, 50, {0, 0, 1366, 768}, {115, 70, 868, 690}},
        {"nulla manca", {115, 70, 868, 640}, 0, {0, 0, 1366, 768}, {115, 70, 868, 640}},
        // Already taller than the area allows: never shrinks.
        {"già alta", {115, 30, 868, 740}, 100, {0, 0, 1366, 768}, {115, 30, 868, 740}},
        // A bar on top: the area starts at 40, the frame's top stays inside it.
        {"barra in alto", {115, 100, 868, 640}, 1000, {0, 40, 1366, 728}, {115, 70, 868, 693}},
    };
    for (const Caso &c : casi) {
        const QRect g = Geometria_risultato(c.finestra, 30, 5, c.manca, c.area);
        EXPECT_EQ(g, c.attesa) << c.nome << ": " << g.y() << " " << g.height();
        if (g != c.finestra) {
            EXPECT_GE(g.top() - 30, c.area.top()) << c.nome;
            EXPECT_LE(g.bottom() + 5, c.area.bottom()) << c.nome;
        }
    }
}
