#pragma once
// The document lists' tests: a work area, customers and suppliers "L'APE SRL", "ROSSI SPA" and
// "BIANCHI" (4101/1..3), the customers' and suppliers' lists answering
// with the record they open on, and helpers that drive the list shown.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lists/lista_documenti.h"
#include "lists/u_listacampagne.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/services.h"

#include <QLineEdit>

namespace vorn::test {

const QDate kGennaio(2025, 1, 10), kFebbraio(2025, 2, 20), kMarzo(2025, 3, 30);

// Font and colour dialogs that answer with fixed choices.
struct Colore_fisso : ui::ScriptedFileDialogs
{
    bool colour(QColor &c) override
    {
        c = QColor(200, 10, 20);
        return true;
    }
};

class ListeDocumenti : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        clienti.Imposta_nome(QStringLiteral("CLIENTI"));
        fornitori.Imposta_nome(QStringLiteral("FORNITOR"));
        apri(clienti);
        apri(fornitori);
        const char *nomi[] = {"L'APE SRL", "ROSSI SPA", "BIANCHI"};
        for (int i = 0; i < 3; ++i) {
            aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", i + 1}, {"RAG_SOC", nomi[i]}});
            aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", i + 1}, {"RAG_SOC", nomi[i]}});
        }
        // The customers and suppliers lists choose the name they open on.
        auto scegli = [](Tabella &t) { return t.Eof() ? 0 : int(t.RecNo()); };
        Ganci_lib().liste.clienti = scegli;
        Ganci_lib().liste.fornitori = scegli;
        Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) { return t.Eof() ? 0 : int(t.RecNo()); };
    }
    static Lista_documenti_base *lista()
    {
        return dynamic_cast<Lista_documenti_base *>(QApplication::activeModalWidget());
    }
    static ui::DataGrid *griglia() { return lista()->DBG_LIS; }
    static void su_colonna(const char *nome)
    {
        ui::DataGrid *g = griglia();
        const int c = g->columnByName(QString::fromLatin1(nome));
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        if (!lista()->isActiveWindow()) // back from a dialog of its own
            showActive(lista());
        focusOn(g);
    }
    static QString cella(const char *nome)
    {
        ui::DataGrid *g = griglia();
        return g->currentIndex().siblingAtColumn(g->columnByName(QString::fromLatin1(nome))).data().toString();
    }
    static void invio(QWidget *w = nullptr) { press(w, Qt::Key_Return); }
    // A table of the test body (closed by its own destructor).
    static void locale(Tabella &t) { apriTabella(t, t.Nome()); }
    // Ctrl+S on a column, the text in the box, Enter.
    static void cerca_testo(const char *colonna, const QString &testo)
    {
        su_colonna(colonna);
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        if (QLineEdit *box = griglia()->inputBox())
            box->setText(testo);
        invio();
    }
    static int righe_di(QAbstractItemView *g) { return g && g->model() ? g->model()->rowCount() : -1; }
    static void cerca(const char *colonna, const QString &testo)
    {
        su_colonna(colonna);
        type(nullptr, testo);
        invio();
    }

    // Ctrl+S on each column named: the refusal told, or "" when the search
    // box opened (closed again with Esc).
    QStringList ricerca_per_colonna(std::initializer_list<const char *> colonne) const
    {
        QStringList v;
        for (const char *c : colonne) {
            const qsizetype prima = servizi.prompts.texts().size();
            su_colonna(c);
            press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
            if (QLineEdit *box = griglia()->inputBox()) {
                press(box, Qt::Key_Escape);
                v << QString();
            } else {
                const QStringList t = servizi.prompts.texts();
                v << (t.size() > prima ? t.last() : QStringLiteral("?"));
            }
        }
        return v;
    }

    Tabella clienti, fornitori;
};

} // namespace vorn::test
