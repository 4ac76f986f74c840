#pragma once
// The list-and-print forms driven as the user drives them: the last message
// shown, a grid column as it reads, a table of selections each run with F10
// against the rows it must list (then F4), and the workbook read back with
// openpyxl (/usr/bin/python3).

#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/lista_stampa.h"
#include "support/ui_helpers.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorn::test {

inline QString ultimoTesto(const ui::ScriptedPrompts &p)
{
    const QStringList t = p.texts();
    return t.isEmpty() ? QString() : t.last();
}

// A column of the grid's top rows, as shown, trimmed.
inline QStringList colonnaLista(Lista_selezione *l, const char *campo)
{
    QStringList c;
    ui::DataGrid *g = l->griglia;
    const int k = l->Colonna(QString::fromLatin1(campo));
    for (int r = 0; r < g->gridModel()->rowCount(); ++r)
        c << g->gridModel()->index(r, k).data().toString().trimmed();
    return c;
}

struct Caso_selezione
{
    const char *nome;
    std::function<void()> imposta;
    QStringList attesi; // the column's rows
};

// Each case from the cleared form: set, F10 on campo, the column compared,
// F4.
inline void provaSelezioni(Lista_stampa *f, QWidget *campo, const char *colonna,
                           const std::vector<Caso_selezione> &casi, const ui::ScriptedPrompts &p)
{
    for (const Caso_selezione &k : casi) {
        SCOPED_TRACE(k.nome);
        k.imposta();
        press(campo, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->Risultato()) << ultimoTesto(p).toStdString();
        EXPECT_EQ(colonnaLista(f->Lista(), colonna), k.attesi);
        press(f->Lista()->griglia, Qt::Key_F4);
        pump();
    }
}

// The cells of the workbook's active sheet that hold a value, row by row,
// joined by "|".
inline QString celleCartella(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print('|'.join(str(c.value) for row in ws.iter_rows() for c in "
                            "row if c.value is not None))\n"),
             file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace vorn::test
