#pragma once
// What the statistics forms' fixtures share: a working area with scripted
// services, the prints as PDF files in a folder of their own, the folders of
// two years; the last message, F10 and F4 on a statistics form; a table of
// a year opened, and the sales causals (invoice, credit note, counter sale,
// its return, receipt) numbered 1 to 5.

#include "statistics/comune/statistica_base.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace vorn::test {

// The frame of the level boxes reads titolo and their rows the captions given.
inline void Titoli_livelli(const QWidget &f, const QString &titolo, std::initializer_list<const char *> righe)
{
    QStringList titoli;
    for (const QLabel *l : f.findChildren<QLabel *>())
        titoli << l->text();
    EXPECT_TRUE(titoli.contains(titolo)) << titolo.toStdString();
    for (const char *n : righe)
        EXPECT_TRUE(titoli.contains(QString::fromUtf8(n))) << n;
}

// The toolbar commands read their captions and hints.
inline void
Comandi_statistica(std::initializer_list<std::tuple<const ui::ToolButton *, const char *, const char *>> comandi)
{
    for (const auto &[b, testo, suggerimento] : comandi) {
        ASSERT_NE(b, nullptr) << testo;
        EXPECT_EQ(b->text().toStdString(), testo);
        EXPECT_EQ(b->toolTip().toStdString(), suggerimento) << testo;
    }
}

// The list a click on the button opens, left without a choice: its title
// and each column as "caption=field", width and index order.
struct Lista_aperta
{
    QString titolo;
    std::vector<std::tuple<QString, int, int>> colonne;
};
inline Lista_aperta Lista_del_pulsante(QAbstractButton *b)
{
    Lista_aperta l;
    Ganci_lib().liste.lista = [&l](Tabella &, const Parametri_lista &p) {
        l.titolo = p.titolo;
        for (const Colonna_lista_generica &c : p.colonne)
            l.colonne.emplace_back(c.didascalia + QLatin1Char('=') + c.campo, c.larghezza, c.ordine);
        return 0;
    };
    b->click();
    pump();
    Ganci_lib().liste.lista = {};
    return l;
}

struct Area_statistica
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    QString a24, a25;

    static void apri(Tabella &t, const QString &c)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, c, true));
    }
    // The text of the last message shown.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // F10 and F4 on the page shown (the grid of a result, else the selection).
    static void F10(Statistica_base &f)
    {
        press(f.Risultato() ? static_cast<QWidget *>(f.Lista()->griglia) : f.ME_DATAINI, Qt::Key_F10);
        pump();
    }
    static void F4(Statistica_base &f)
    {
        press(f.Risultato() ? static_cast<QWidget *>(f.Lista()->griglia) : f.ME_DATAINI, Qt::Key_F4);
        pump();
    }
    static void causali_vendita(const QString &c)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, c);
        const char *righe[][4] = {{"FATTURA", "F", "-", "S"},
                                  {"NOTA DI CREDITO", "N", "+", "S"},
                                  {"VENDITA AL BANCO", "V", "-", ""},
                                  {"RESO VENDITA AL BANCO", "J", "+", ""},
                                  {"RICEVUTA FISCALE", "I", "-", "S"}};
        for (const auto &r : righe) {
            const uint32_t n = aggiungi(t, {{"DESC", r[0]}, {"TIPO", r[1]}, {"GIACENZA", r[2]}, {"FATTURATO1", r[3]}});
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
};

} // namespace vorn::test
