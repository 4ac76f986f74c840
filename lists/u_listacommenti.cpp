/*
 * Lets the user pick one stored comment of a given code and hands its fields back to the caller.
 * Mostra_lista_commenti drives it: it opens COMMENTI, narrows it by scope and query, creates the
 * form, runs it on that table, frees it and only then reads the chosen record into the pack. The
 * form itself just lays out the columns and swallows a few keys. A positive result is the record
 * number chosen; failures are reported where they occur and give 0.
 */
#include "lists/u_listacommenti.h"

#include "lib/anagrafiche/commenti.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lists/colonne_liste.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace vorn {

TFM_LISTACOMMENTI *FM_LISTACOMMENTI = nullptr;

const QString TFM_LISTACOMMENTI::Testo_stato_commenti = QStringLiteral(" [Invio] Conferma - [Esc] Abbandona");

TFM_LISTACOMMENTI::TFM_LISTACOMMENTI(QWidget *owner)
    : Lista_base(owner, {QStringLiteral("TFM_LISTACOMMENTI"), QStringLiteral(" Commenti"),
                         QStringLiteral("_DBCOMMENTI.INI"), QString(), Testo_stato_commenti})
{
    TB_BARRE->hide();
    resize(800, 600);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Only fonts, colours and the layout save.
    Voce_menu(QStringLiteral("MENU_COLONNE"))->setVisible(false);
    // A submenu appears in its parent through its menuAction, so hiding that action removes the
    // entry; the QMenu object stays.
    for (QMenu *m : MENU_GRIGLIA->findChildren<QMenu *>())
        if (m->objectName() == QLatin1String("MENU_FIL"))
            m->menuAction()->setVisible(false);
    // Needed for eventFilter below to see the grid's keys before the grid does.
    DBG_LIS->installEventFilter(this);
}

std::vector<ui::GridColumn> TFM_LISTACOMMENTI::Colonne() const
{
    // The code in a band of its own; the three texts stacked on the three
    // lines of the second band.
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista("CODICE", "Codice", 50, 3));
    c.push_back(Colonna_lista("DESC", "Descrizione", 588, 3));
    c.push_back(Colonna_lista("DESC1", ".", 588, 3));
    c.push_back(Colonna_lista("DESC2", ".", 588, 3));
    // Column 0 goes to band 0, row 0; columns 1, 2 and 3 go to band 1, rows 0, 1 and 2.
    for (size_t i = 0; i < c.size(); ++i) {
        c[i].canHide = false;
        c[i].band = i == 0 ? 0 : 1;
        c[i].bandRow = i == 0 ? 0 : int(i) - 1;
    }
    return c;
}

bool TFM_LISTACOMMENTI::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBG_LIS && e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const int k = ke->key();
        // No text search here; Enter on an empty list does nothing.
        if (k == Qt::Key_S && (ke->modifiers() & Qt::ControlModifier))
            return true;
        // Returning true ends the key here, so Enter cannot confirm a row that does not exist.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Tabella_lista && Tabella_lista->Eof())
            return true;
    }
    return Lista_base::eventFilter(o, e);
}

int Mostra_lista_commenti(Parametri_lista_commenti &p)
{
    Tabella commenti(QStringLiteral("COMMENTI"));
    {
        // TABM2 serves only the opening: the inner block destroys it before the list runs.
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&commenti}, {}, tabm2, true))
            return 0;
    }
    // The code's comments: the scope of the upper-case key finds them, the
    // filter keeps those whose trimmed code is exactly the code (bound as data).
    const QString chiave = p.codice.toUpper().leftJustified(20, QLatin1Char(' '), true);
    // The code "ab" gives the key "AB" plus 18 blanks, and a code longer than 20 characters is cut
    // to 20. The filter compares p.codice as passed, so there the case still counts.
    try {
        commenti.SetOrder(1);
        commenti.SetScope(chiave, chiave);
        QString errore;
        if (!commenti.Query(QStringLiteral("TRIM(CODICE)==?1"), {XValue::text(p.codice)}, &errore)) {
            Mostra_messaggio(errore);
            return 0;
        }
    } catch (const TableError &e) {
        Errore_tabella(commenti, e);
        return 0;
    }
    Crea_lista(FM_LISTACOMMENTI)->Codice_commento = p.codice;
    const int scelto = Esegui_lista(*FM_LISTACOMMENTI, commenti);
    // The form was run on the local table, so it has to go before this function returns and the
    // table with it.
    ui::freeForm(FM_LISTACOMMENTI);
    // Without a choice the pack keeps what the caller put in it.
    if (scelto > 0) {
        try {
            commenti.Go(uint32_t(scelto));
            p.desc = commenti.GetTrimString("DESC");
            p.desc1 = commenti.GetTrimString("DESC1");
            p.desc2 = commenti.GetTrimString("DESC2");
            p.aliquota = commenti.GetTrimString("ALIQUOTA").toUpper();
            p.qta = commenti.GetDouble("QTA");
            p.prezzo = commenti.GetDouble("PREZZO");
            p.importo = commenti.GetDouble("IMPORTO");
            p.mmcc_merci = commenti.GetInteger("MMCC_MERCI");
            p.ssss_merci = commenti.GetInteger("SSSS_MERCI");
        } catch (const TableError &e) {
            Errore_tabella(commenti, e);
            commenti.Close();
            return 0;
        }
    }
    commenti.Close();
    return scelto;
}

} // namespace vorn
