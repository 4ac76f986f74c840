// Deleting a code still named elsewhere: where a window checks, a master
// record that names it refuses the delete and documents only ask (No keeps
// the code); statuses, product types, job descriptions and carriers are not
// checked.

#include "anagrafiche_fixture.h"

#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/codici/u_gesalb.h"
#include "masterdata/codici/u_gestru.h"
#include "masterdata/codici/u_gesvet.h"
#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segesstacf.h"
#include "masterdata/regole/u_segesstamag.h"
#include "masterdata/regole/u_segestippro.h"

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

class UsoCodici : public AnagraficheFixture
{
protected:
    void TearDown() override
    {
        for (QWidget *w : std::initializer_list<QWidget *>{FM_GESVET, FM_SEGESSTACF, FM_SEGESCOM, FM_GESARTVAR,
                                                           FM_SEGESSTAMAG, FM_SEGESTIPPRO, FM_GESALB, FM_GESTRU})
            if (w)
                w->close();
        AnagraficheFixture::TearDown();
    }
    bool cancellato(const char *file, uint32_t n)
    {
        Table t;
        t.Open(anno(file));
        t.SetDeleted(false);
        t.Go(n);
        return t.IsDeleted();
    }
    // Shows the first record of the window's table and asks to delete it.
    template <class T> bool elimina(T *f, std::initializer_list<int> risposte)
    {
        f->TB_NEXTClick();
        EXPECT_TRUE(f->Record_caricato);
        for (int r : risposte)
            servizi.prompts.answers.push_back(r);
        return f->TB_DELClick();
    }
};

// A carrier is not checked for use: customers and documents keep its code,
// which names the tombstone afterwards.
TEST_F(UsoCodici, ACarrierNamedElsewhereBecomesATombstoneAtOnce)
{
    aggiungi(QStringLiteral("VETTORI"), {{"NOMINATIVO", "Trasporti Rapidi"}, {"CODICE", "1"}});
    aggiungi(QStringLiteral("FATTURE"), {{"NUMERO", "1"}, {"CODVET", "1"}});
    aggiungi(QStringLiteral("CLIENTI"), {{"MMCC", "1101"}, {"SSSS", "1"}, {"RAG_SOC", "Rossi"}, {"COD_VET", "1"}});
    TFM_GESVET *f = apri(FM_GESVET);
    const qsizetype prima = messaggi().size();
    EXPECT_TRUE(elimina(f, {ui::IDYES}));
    EXPECT_EQ(messaggi().mid(prima), QStringList{QStringLiteral("Eliminazione vettore. Confermi ?")});
    Table v;
    v.Open(anno("VETTORI.DBF"));
    v.Go(1);
    EXPECT_EQ(v.GetTrimString("NOMINATIVO"), QStringLiteral("."));
    EXPECT_EQ(v.GetLong("CODICE"), 1);
}

// Statuses and job descriptions are deleted whoever names them: the
// carriers and the documents keep the code.
TEST_F(UsoCodici, AStatusOrAJobStillNamedIsDeletedAndTheNamesStay)
{
    aggiungi(QStringLiteral("TIPOSTAT"), {{"CODICE", "BL"}, {"DESC", "Bloccato"}});
    aggiungi(QStringLiteral("VETTORI"), {{"NOMINATIVO", "Trasporti Rapidi"}, {"STATUS", "BL"}});
    aggiungi(QStringLiteral("CLIENTI"), {{"RAG_SOC", "Rossi"}, {"CATEGORIA", "BL"}});
    TFM_SEGESSTACF *s = apri(FM_SEGESSTACF);
    EXPECT_TRUE(elimina(s, {ui::IDYES}));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Eliminazione Status/Categoria. Confermi ?")});
    EXPECT_TRUE(cancellato("TIPOSTAT.DBF", 1));
    EXPECT_FALSE(s->Record_caricato);
    EXPECT_EQ(letto("VETTORI.DBF", 1, "STATUS"), QStringLiteral("BL"));
    EXPECT_EQ(letto("CLIENTI.DBF", 1, "CATEGORIA"), QStringLiteral("BL"));

    servizi.prompts.calls.clear();
    aggiungi(QStringLiteral("DESCCOM"), {{"COMMESSA", "120"}, {"DESCRIZION", "Cantiere Nord"}});
    aggiungi(QStringLiteral("BOLLE"), {{"NUMERO", "5"}, {"COMMESSA", "120"}});
    TFM_SEGESCOM *j = apri(FM_SEGESCOM);
    EXPECT_TRUE(elimina(j, {ui::IDYES}));
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nEliminazione codice.\n\nConfermi ?")});
    EXPECT_TRUE(cancellato("DESCCOM.DBF", 1));
    EXPECT_EQ(letto("BOLLE.DBF", 1, "COMMESSA"), QStringLiteral("120"));
}

// Lines name a miscellaneous code only with the kind "V" (sought through
// the lines' index); the contract settings refuse it.
TEST_F(UsoCodici, MiscellaneousCodesOnLinesAndInTheContractSettings)
{
    aggiungi(QStringLiteral("ARTVAR"), {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}});
    aggiungi(QStringLiteral("FATMOV"), {{"NUMERO", "1"}, {"TIPO", "A"}, {"ARTICOLO", "TRASP"}});
    TFM_GESARTVAR *f = apri(FM_GESARTVAR);
    // An article line with the same code does not count.
    EXPECT_TRUE(elimina(f, {ui::IDYES}));
    EXPECT_TRUE(cancellato("ARTVAR.DBF", 1));

    aggiungi(QStringLiteral("ARTVAR"), {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}});
    aggiungi(QStringLiteral("FATMOV"), {{"NUMERO", "2"}, {"TIPO", "V"}, {"ARTICOLO", "trasp"}});
    EXPECT_FALSE(elimina(f, {ui::IDYES, ui::IDNO}));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice presente nelle fatture.\n\nConfermi l'eliminazione ?"));

    aggiungi(QStringLiteral("TAB_CON"), {{"CODICETC1", "TRASP"}});
    EXPECT_FALSE(elimina(f, {ui::IDYES}));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice utilizzato nelle impostazioni dei contratti.\n\n"
                                       "Impossibile eliminarlo."));
    EXPECT_FALSE(cancellato("ARTVAR.DBF", 2));
}

// Statuses and product types are deleted whoever names them: the articles
// keep the code.
TEST_F(UsoCodici, StatusesAndProductTypesAreDeletedWhereverNamed)
{
    aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", "BL"}, {"DESC", "Bloccato"}});
    aggiungi(QStringLiteral("TIPOPROD"), {{"CODICE", "RIC"}, {"DESC", "Ricambi"}});
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "A1"}, {"STATUS", "BL"}, {"TIPO_PROD", "RIC"}});
    const struct
    {
        std::function<TFM_ANAGRAFICA *()> apri_finestra;
        const char *file, *domanda;
    } casi[] = {
        {[this] { return apri(FM_SEGESSTAMAG); }, "TIPOSTMA.DBF", "ATTENZIONE !\n\nEliminazione codice. Confermi ?"},
        {[this] { return apri(FM_SEGESTIPPRO); }, "TIPOPROD.DBF", "Eliminazione Tipo Prodotto. Confermi ?"},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        TFM_ANAGRAFICA *f = c.apri_finestra();
        EXPECT_TRUE(elimina(f, {ui::IDYES})) << c.file;
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(c.domanda)}) << c.file;
        EXPECT_TRUE(cancellato(c.file, 1)) << c.file;
    }
    EXPECT_EQ(letto("ARTICOLI.DBF", 1, "STATUS"), QStringLiteral("BL"));
    EXPECT_EQ(letto("ARTICOLI.DBF", 1, "TIPO_PROD"), QStringLiteral("RIC"));
}

// A hotel or a make-up artist named by a trip stays, shown and held: the
// check runs under the hourglass with its own status, and the refusal puts
// " Modifica" back. One no trip names is deleted.
TEST_F(UsoCodici, AHotelOrAMakeUpArtistOnATripIsRefused)
{
    aggiungi(QStringLiteral("TRU_ALBE"), {{"CODICE", "AL1"}, {"NOME", "Albergo Sole"}});
    aggiungi(QStringLiteral("TRU_ALBE"), {{"CODICE", "AL2"}, {"NOME", "Albergo Luna"}});
    aggiungi(QStringLiteral("TRU_NOMI"), {{"CODICE", "TR1"}, {"NOME", "Anna"}});
    aggiungi(QStringLiteral("TRU_NOMI"), {{"CODICE", "TR2"}, {"NOME", "Bice"}});
    aggiungi(QStringLiteral("TRU_TRAS"), {{"ALBERGO", "AL1"}, {"CODTRU", "TR1"}});
    const struct
    {
        std::function<TFM_ANAGRAFICA *()> apri_finestra;
        const char *file, *domanda, *rifiuto;
    } casi[] = {
        {[this] { return apri(FM_GESALB); }, "TRU_ALBE.DBF", "ATTENZIONE !\n\nEliminazione Albergo. Confermi ?",
         "ATTENZIONE !\n\nAlbergo movimentato.\n\nImpossibile eliminarlo."},
        {[this] { return apri(FM_GESTRU); }, "TRU_NOMI.DBF", "ATTENZIONE !\n\nEliminazione Nominativo. Confermi ?",
         "ATTENZIONE !\n\nTruccatore movimentato.\n\nImpossibile eliminarlo."},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        TFM_ANAGRAFICA *f = c.apri_finestra();
        int cursore = -1;
        QString durante;
        servizi.prompts.onCall = [&](const ui::PromptCall &) {
            cursore = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            durante = f->SB_INFO->panelText(0);
        };
        EXPECT_FALSE(elimina(f, {ui::IDYES})) << c.file;
        servizi.prompts.onCall = nullptr;
        EXPECT_EQ(messaggi(), (QStringList{QString::fromUtf8(c.domanda), QString::fromUtf8(c.rifiuto)})) << c.file;
        EXPECT_EQ(cursore, int(Qt::WaitCursor)) << c.file;
        EXPECT_EQ(durante, QStringLiteral(" Eliminazione dati in corso ...")) << c.file;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.file;
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica")) << c.file;
        EXPECT_TRUE(f->Record_caricato) << c.file;
        EXPECT_FALSE(cancellato(c.file, 1)) << c.file;

        EXPECT_TRUE(elimina(f, {ui::IDYES})) << c.file;
        EXPECT_TRUE(cancellato(c.file, 2)) << c.file;
    }
}

} // namespace
