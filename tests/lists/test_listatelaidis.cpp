// Available-frames list over the caller's MEZZITEL: the frames of the model
// that fit the movement, the frame check on Enter in both grids, the Ctrl+S
// search restricted to available frames and the deposit names.

#include "lib/documenti/base/mezzi.h"
#include "liste_fixture.h"
#include "lists/u_filtroricerche.h"
#include "lists/u_listatelaidis.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QMenuBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// One seeded MEZZITEL record. SetUp copies each member into the column of the same name, with
// codice as the model and telaio as the frame that the tests read back from the grids.
struct Telaio
{
    const char *codice, *telaio;
    double giacenza, impegnato;
    int usato;
    const char *aliquota;
    // 0 leaves the deposit cell empty. 3 is shown as "3 / SEDE", the text coming from DESC3 of the
    // single TAB_DEP record.
    int deposito;
};

// Record numbers follow this order.
const Telaio kTelai[] = {
    {"M1", "T1", 1, 0, 0, "22", 0},   {"M1", "T2", 1, 1, 0, "22", 0}, // committed by a customer order
    {"M1", "T3", 0, 0, 0, "22", 0},                                   // not in stock
    {"M2", "T4", 1, 0, 0, "22", 0},                                   // another model
    {"M1", "T5", 1, 0, 1, "MV", 3},                                   // used, sale margin code
    {"M'1", "T6", 1, 0, 0, "22", 40},
};

class ListaTelai : public ListeFixture
{
protected:
    // The base SetUp runs before any table is opened. Every test then starts from the same six
    // frames, three VAT codes and one deposit record.
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(telai);
        // Appending in array order ties each frame to its record number, so the values expected
        // from the opener are plain positions: T1 is 1, T3 is 3 and T6 is 6.
        for (const Telaio &t : kTelai) {
            telai.AppendBlank();
            telai.ReplaceString("CODICE", QString::fromLatin1(t.codice));
            telai.ReplaceString("TELAIO", QString::fromLatin1(t.telaio));
            telai.ReplaceString("DESC", QStringLiteral("VEICOLO ") + QString::fromLatin1(t.telaio));
            telai.ReplaceDouble("GIACENZA", t.giacenza);
            telai.ReplaceDouble("IMPEGNATO", t.impegnato);
            // The same 0 for every frame, so a refusal for commitment can come only from
            // IMPEGNATO.
            telai.ReplaceLong("IMPECONTR", 0);
            telai.ReplaceLong("USATO", t.usato);
            telai.ReplaceString("ALIQUOTA", QString::fromLatin1(t.aliquota));
            telai.ReplaceLong("DEPOSITO", t.deposito);
            telai.Commit();
        }
        telai.Unlock(0);
        apri(iva);
        // MV and MA are the two codes that apri_lista hands over as margin codes. 22 stands for
        // ordinary VAT and must not trigger the margin check.
        for (auto [codice, aliquota] : {std::pair{"22", 22.0}, {"MV", 0.0}, {"MA", 0.0}}) {
            iva.AppendBlank();
            iva.ReplaceString("CODICE", QString::fromLatin1(codice));
            iva.ReplaceDouble("ALIQUOTA", aliquota);
            iva.Commit();
        }
        iva.Unlock(0);
        apri(depositi);
        depositi.AppendBlank();
        depositi.ReplaceString("DESC3", QStringLiteral("SEDE"));
        depositi.Commit();
        depositi.Unlock(0);
    }
    // Returns the record number of the chosen frame, or 0 when the list is left with Esc. The
    // steps have to be handed to nella_lista first, because this call comes back only after the
    // list has closed.
    int apri_lista(const char *modello, const char *segno)
    {
        return Apri_lista_telai_disponibili(telai, {.tab_iva = &iva,
                                                    .tab_dep = &depositi,
                                                    .codice_mezzo = QString::fromLatin1(modello),
                                                    .segno = QString::fromLatin1(segno),
                                                    .iva_margine_vendita = QStringLiteral("MV"),
                                                    .iva_margine_acquisto = QStringLiteral("MA")});
    }
    static ui::DataGrid *griglia() { return FM_LISTATELAIDIS->DBG_LIS; }
    static ui::DataGrid *risultato() { return FM_LISTATELAIDIS->DBG_SQL; }
    // Reads one column as shown text from either grid, since both have DBG_LISTELAIO. Rows whose
    // frame cell is empty are skipped, which keeps surplus rows of an estimated count out of the
    // result.
    static QStringList colonna(ui::DataGrid *g, const char *nome)
    {
        QStringList r;
        const int c = g->columnByName(QString::fromLatin1(nome));
        const int t = g->columnByName(QStringLiteral("DBG_LISTELAIO"));
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (!g->model()->index(i, t).data().toString().isEmpty())
                r << g->model()->index(i, c).data().toString();
        return r;
    }
    // The list's rows as the table walks them (the live model's row count
    // is an estimate until both ends have been met).
    static QStringList telai_mostrati(ui::DataGrid *g) { return colonna(g, "DBG_LISTELAIO"); }
    // Ctrl+S on the frame column, the text, Enter.
    static void cerca_telaio(const char *testo)
    {
        ui::DataGrid *g = griglia();
        // Ctrl+S filters on the current column, so the frame column has to be current before the
        // key is sent.
        g->setCurrentIndex(g->model()->index(0, g->columnByName(QStringLiteral("DBG_LISTELAIO"))));
        focusOn(g);
        // The text "\x13" is the control character a keyboard produces for Ctrl+S.
        press(g, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        type(nullptr, QString::fromLatin1(testo));
        press(nullptr, Qt::Key_Return);
    }
    // Makes row n current and focuses the list, so that a following key press without a named
    // widget reaches the grid.
    static void riga(int n)
    {
        griglia()->setCurrentIndex(griglia()->model()->index(n, 0));
        focusOn(griglia());
    }

    Tabella telai{QStringLiteral("MEZZITEL")};
    Tabella iva{QStringLiteral("TAB_IVA")};
    Tabella depositi{QStringLiteral("TAB_DEP")};
};

} // namespace

TEST_F(ListaTelai, UnloadListsTheModelsFramesInStockAndRefusesACommittedOne)
{
    QStringList mostrati, depositi_visti;
    QString stato, titolo, automatico;
    bool aperta = false;
    // The steps only collect values. They are compared after the opener has returned, when the
    // form can no longer be read.
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        stato = FM_LISTATELAIDIS->SB_INFO->simpleText();
        automatico = FM_LISTATELAIDIS->Voce_menu(QStringLiteral("MENU_FILAUT"))->text();
        mostrati = telai_mostrati(griglia());
        depositi_visti = colonna(griglia(), "DBG_LISDEPOSITO");
        // T2 has one piece in stock and one committed, so it is listed but refused. The form must
        // still be visible afterwards for the second Enter to choose T1.
        riga(1); // T2
        press(nullptr, Qt::Key_Return);
        aperta = m->isVisible();
        riga(0); // T1
        press(nullptr, Qt::Key_Return);
    }});
    // The model is given with a leading blank and in lower case, yet must match M1.
    EXPECT_EQ(apri_lista(" m1", "-"), 1);
    EXPECT_EQ(titolo, QStringLiteral(" Telai Disponibili"));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona - [CTRL+S] Filtro su campi carattere"));
    EXPECT_EQ(automatico, QStringLiteral("Automatico  (CTRL+S)"));
    // T3 drops out for having no stock, T4 and T6 for belonging to other models. T2 stays in
    // although it is committed, because here that is checked only on Enter.
    EXPECT_EQ(mostrati, (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T5")}));
    ASSERT_EQ(depositi_visti.size(), 3);
    EXPECT_EQ(depositi_visti[0], QString());
    EXPECT_EQ(depositi_visti[2], QStringLiteral("3 / SEDE"));
    EXPECT_TRUE(aperta);
    // Exactly one message: T2 gives it, and T1 passes without any.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral(
                              "ATTENZIONE !\n\nIl Telaio selezionato è stato impegnato da un Ordine Cliente.")});
    EXPECT_EQ(telai.RecNo(), 1u);
    EXPECT_EQ(telai.IndexOrd(), 4); // order and scope stay
}

TEST_F(ListaTelai, LoadListsOnlyFramesNotInStock)
{
    QStringList mostrati;
    nella_lista({[&](QWidget *) {
        mostrati = telai_mostrati(griglia());
        // T3 is the only row, so Enter needs no move before it and must return record 3.
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(apri_lista("M1", "+"), 3);
    EXPECT_EQ(mostrati, QStringList{QStringLiteral("T3")});
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaTelai, AModelWithoutFramesGivesAnEmptyListWhereEnterDoesNothing)
{
    bool aperta = false;
    nella_lista({[&](QWidget *m) {
        // With no row to choose, Enter must neither close the form nor show a message. Esc then
        // ends the list with 0.
        press(griglia(), Qt::Key_Return);
        aperta = m->isVisible();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista("M9", "-"), 0);
    EXPECT_TRUE(aperta);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaTelai, CtrlSFindsOnlyAvailableFramesAndARefusalGoesBackToTheList)
{
    QStringList trovati, con_apice;
    bool lista_attiva = false;
    nella_lista({[&](QWidget *) {
        // The text fits every frame name, so whatever the result leaves out was dropped by
        // availability or model and not by the text. T2, shown in the main list, is missing here.
        cerca_telaio("t");
        ASSERT_TRUE(FM_LISTATELAIDIS->Risultato_visibile());
        trovati = telai_mostrati(risultato());
        risultato()->setCurrentIndex(risultato()->model()->index(1, 0)); // T5: margin code
        press(risultato(), Qt::Key_Return);
        // Pending events are processed before the state is read, so that the return to the list
        // has taken place.
        pump();
        lista_attiva = !FM_LISTATELAIDIS->Risultato_visibile() && griglia()->isEnabled() && griglia()->hasFocus();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista("M1", "-"), 0);
    EXPECT_EQ(trovati, (QStringList{QStringLiteral("T1"), QStringLiteral("T5")}));
    EXPECT_TRUE(lista_attiva);
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].endsWith(
        QStringLiteral("- codice IVA relativo al Regime del Margine su un Documento soggetto ad IVA.")))
        << messaggi()[0].toStdString();

    // A quote in the model code is data in the search.
    nella_lista({[&](QWidget *) {
        cerca_telaio("t");
        con_apice = telai_mostrati(risultato());
        press(risultato(), Qt::Key_Return);
    }});
    // The message count below stays at 1 because messages add up over both openings: T6 has an
    // ordinary VAT code and is accepted silently.
    EXPECT_EQ(apri_lista("m'1", "-"), 6);
    EXPECT_EQ(con_apice, QStringList{QStringLiteral("T6")});
    EXPECT_EQ(messaggi().size(), 1);
}

TEST_F(ListaTelai, AdvancedFilterKeepsOnlyAvailableFrames)
{
    QString memo;
    QStringList trovati;
    nella_lista({[&](QWidget *) {
        // The dialog's steps are set up before the menu entry is triggered, because the trigger
        // returns only once the modal dialog has closed.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            // The condition holds for all six frames, so only the list's own conditions can reduce
            // them to T1 and T5.
            f->MEMO_FILTRO->setPlainText(QStringLiteral("TELAIO<>'X'"));
            ASSERT_TRUE(f->Applica_condizione());
            f->Cambia_posizione(0);
            f->Conferma();
        }});
        FM_LISTATELAIDIS->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        memo = FM_LISTATELAIDIS->MEMO_FILTRORET->toPlainText();
        // Without a visible result trovati stays empty and the comparison below fails.
        if (FM_LISTATELAIDIS->Risultato_visibile())
            trovati = telai_mostrati(risultato());
        // Two Esc are needed: the first leaves the result, the second the list.
        press(risultato(), Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista("M1", "-"), 0);
    EXPECT_TRUE(memo.startsWith(QStringLiteral("WHERE (TELAIO<>'X')"))) << memo.toStdString();
    // The committed, out-of-stock and other-model frames stay out.
    EXPECT_EQ(trovati, (QStringList{QStringLiteral("T1"), QStringLiteral("T5")}));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaTelai, TheColumnChooserLeavesTheMenusEnabled)
{
    QStringList spente;
    int menu = 0;
    nella_lista({[&](QWidget *) {
        FM_LISTATELAIDIS->Voce_menu(QStringLiteral("MENU_COLONNE"))->trigger();
        for (QAction *a : FM_LISTATELAIDIS->MENU_GRIGLIA->actions()) {
            ++menu;
            if (!a->isEnabled())
                spente << a->text();
        }
        press(FM_LISTATELAIDIS->TTLC_GRIGLIA, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(apri_lista("M1", "-"), 0);
    // The count guards the next check: with no menu entries at all, spente would be empty too.
    EXPECT_EQ(menu, 3);
    EXPECT_TRUE(spente.isEmpty()) << spente.join(u' ').toStdString();
}
