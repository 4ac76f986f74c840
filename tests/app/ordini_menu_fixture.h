#pragma once
// The customer order and quote forms opened from the main menu, with the
// helpers their tests drive them by: a header field typed and left with
// Enter, the customer MARIO BIANCHI on a new document, a line cell, a new
// line, the last message and an option file of the CONTROLLI folder. Forms
// a test leaves open are closed without their question.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "lists/u_listaarticoli.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace vorn::test {

class MenuDocumentiCliente : public AppFixture
{
protected:
    void TearDown() override
    {
        chiudi_forme();
        AppFixture::TearDown();
    }
    static void chiudi_forme()
    {
        for (DocumentForm *d : {static_cast<DocumentForm *>(FM_GESORC), static_cast<DocumentForm *>(FM_GESPRE)})
            if (d) {
                d->Domanda_uscita_attiva = false;
                d->close();
            }
        pump();
    }
    // The main menu on the test area; Dati_ordini goes after it.
    std::unique_ptr<TFM_MENU> menu()
    {
        auto m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        return m;
    }
    // The form of the menu item, shown and active (forma: its global).
    template <class F> static F *apri(TFM_MENU &m, const char *voce, F *const &forma)
    {
        m.Clic_voce(QString::fromLatin1(voce));
        if (forma)
            showActive(forma);
        return forma;
    }
    static void campo(QWidget *w, const QString &testo) { enterField(w, testo); }
    // The date, the order causal and MARIO BIANCHI on a new order's header.
    static void testata_ordine(TFM_GESORC *f, const Dati_ordini &e, const QDate &data = QDate(2025, 3, 10))
    {
        f->ME_DATA->setDate(data);
        campo(f->AE_CODCAUSA, QString::number(e.causale));
        testata_cliente(f);
    }
    // The date and MARIO BIANCHI on a new quote's header.
    static void testata_preventivo(TFM_GESPRE *p, const QDate &data = QDate(2025, 3, 10))
    {
        p->ME_DATA->setDate(data);
        testata_cliente(p);
    }
    static void testata_cliente(CustomerDocumentForm *f)
    {
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    }
    static bool cella(CustomerDocumentForm *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Enter on the last visible column of the last line: a new line, its row.
    static int nuovaRiga(CustomerDocumentForm *f)
    {
        DocumentLineGrid *g = f->DBG_ORD;
        g->setFocus();
        const int n = g->rowCount();
        if (n > 0) {
            int c = g->model()->columnCount() - 1;
            while (c > 0 && !g->columnVisible(c))
                --c;
            g->goToRow(n - 1, c);
        }
        press(g, Qt::Key_Return);
        pump();
        return g->rowCount() - 1;
    }
    // An unknown code typed on a line opens the article list, left with Esc
    // (refused) or by taking the row it opened on (the first article, A1).
    // True when the list was shown.
    static bool codice_dalla_lista(CustomerDocumentForm *f, int riga, bool scegli,
                                   const QString &codice = QStringLiteral("ZZ"))
    {
        bool mostrata = false;
        driveModal({[&](QWidget *) {
            mostrata = FM_LISTAARTICOLI && QApplication::activeModalWidget() == FM_LISTAARTICOLI;
            if (FM_LISTAARTICOLI)
                press(FM_LISTAARTICOLI->DBG_LIS, scegli ? Qt::Key_Return : Qt::Key_Escape);
        }});
        EXPECT_EQ(cella(f, riga, "ARTICOLO", codice), scegli);
        return mostrata;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // CONTROLLI/<file> of the program folder with testo.
    static void opzioni(const char *file, const char *testo)
    {
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(QDir(Sessione_corrente().Cartella_programma)
                      .filePath(QStringLiteral("CONTROLLI/") + QString::fromLatin1(file)));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(testo);
    }
};

} // namespace vorn::test
