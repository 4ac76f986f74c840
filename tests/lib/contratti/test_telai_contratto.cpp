// The frame of a sale contract: the fit with the kind of sale, a typed
// frame (free, the contract's own, refused, another model's, unknown) and
// the list of the frames a contract may choose.

#include "lib/contratti/telai_contratto.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// area stands before the tables because members are built in the order declared and destroyed in
// reverse: it exists before a table is opened and outlives them all.
struct Telai
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella mezzitel, mezzi, iva, depositi;
    Telai()
    {
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(depositi, QStringLiteral("TAB_DEP"));
        // The two rows set up three situations: 22 carries VAT, ESU is a known code at rate 0, and
        // a code such as ZZ has no row at all.
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(iva, {{"CODICE", "ESU"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Regime del margine"}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda 1.2"}});
        // One row holds the descriptions in numbered columns: a frame with DEPOSITO 2 is listed
        // with DESC2, "Piazzale".
        aggiungi(depositi, {{"DESC1", "Sede"}, {"DESC2", "Piazzale"}});
    }
    // Adds a frame with GIACENZA 1 and returns its record number. The fields in altri are written
    // afterwards, so they win over the starting values: {"GIACENZA", 0} gives a frame out of
    // stock.
    uint32_t telaio(const char *modello, const char *telaio, Valori altri = {})
    {
        const uint32_t r = aggiungi(mezzitel, {{"CODICE", modello}, {"TELAIO", telaio}, {"GIACENZA", 1}});
        mezzitel.Go(r);
        mezzitel.Rlock(r);
        for (const auto &[campo, v] : altri) {
            if (v.typeId() == QMetaType::QString)
                mezzitel.ReplaceString(campo, v.toString());
            else
                mezzitel.ReplaceDouble(campo, v.toDouble());
        }
        mezzitel.Commit();
        mezzitel.Unlock(0);
        return r;
    }
};

} // namespace

TEST(TelaiContratto, FitWithTheKindOfSale)
{
    Telai t;
    // A message is expected only when a used sale finds no valid VAT code: ZZ or a blank one. The
    // same ZZ on a new-vehicle sale is refused silently. In the last row the frame's code is blank
    // too, but the list price's ESU takes its place and the frame fits.
    struct Caso
    {
        bool vendita_usato, mezzo_usato;
        const char *aliquota;
        int usato;
        const char *iva_listino;
        bool adatto, messaggio;
    } casi[] = {
        {false, false, "", 0, "22", true, false},   // new frame, the list price's code
        {false, false, "ZZ", 0, "22", true, false}, // a new frame is not judged by its code
        {false, false, "22", 1, "", true, false},   // a used frame with VAT
        {false, false, "ESU", 1, "", false, false}, // a used frame without VAT
        {false, false, "ZZ", 1, "", false, false},  {true, false, "ESU", 1, "", true, false},
        {true, false, "ESU", 0, "", false, false}, // a new frame of a new model
        {true, true, "ESU", 0, "", true, false},   // ... of a used model
        {true, false, "22", 1, "", false, false},  // a frame with VAT
        {true, false, "ZZ", 1, "", false, true},    {true, false, "", 1, "", false, true},
        {true, false, "", 1, "ESU", true, false},
    };
    int n = 0;
    for (const Caso &k : casi) {
        // Earlier rows stay in the table, so each case gets a frame name of its own, T1 to T12; n
        // also identifies the case when a check fails.
        const QByteArray nome = QByteArray("T") + QByteArray::number(++n);
        const uint32_t r = t.telaio("PANDA", nome.constData(), {{"ALIQUOTA", k.aliquota}, {"USATO", k.usato}});
        // The check receives no record number: it judges the record on which MEZZITEL stands.
        t.mezzitel.Go(r);
        QString messaggio;
        const Regole_telaio_contratto regole{.vendita_usato = k.vendita_usato,
                                             .mezzo_usato = k.mezzo_usato,
                                             .iva_listino = QString::fromLatin1(k.iva_listino)};
        EXPECT_EQ(Telaio_adatto_contratto(t.iva, t.mezzitel, regole, &messaggio), k.adatto) << n;
        EXPECT_EQ(!messaggio.isEmpty(), k.messaggio) << n << messaggio.toStdString();
        if (k.messaggio) {
            EXPECT_TRUE(messaggio.startsWith(QStringLiteral("ATTENZIONE !\n\nTelaio ") + QString::fromLatin1(nome) +
                                             QStringLiteral(" con Codice Iva ")))
                << messaggio.toStdString();
        }
    }
}

TEST(TelaiContratto, TypedFrame)
{
    Telai t;
    const uint32_t libero = t.telaio("PANDA", "ZFA1");
    const uint32_t mio = t.telaio("PANDA", "ZFA2", {{"IMPECONTR", 1}});
    t.telaio("PANDA", "ZFA3", {{"IMPEGNATO", 1}});
    t.telaio("PUNTO", "ZFA4");
    t.telaio("BRAVO", "ZFA5");
    const Regole_telaio_contratto nuovo{.iva_listino = QStringLiteral("22")};
    // Same rules, but for a contract that already holds ZFA2. The lower case is deliberate: the
    // own frame must be recognised whatever the case.
    Regole_telaio_contratto caricato = nuovo;
    caricato.telaio_proprio = QStringLiteral("zfa2");

    // Model and frame are typed in lower case, the frame with blanks around it, and must still
    // find PANDA and ZFA1.
    Telaio_digitato c =
        Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("panda"), QStringLiteral(" zfa1 "), nuovo);
    EXPECT_EQ(c.esito, Telaio_digitato::Da_prendere);
    EXPECT_EQ(c.record, libero);

    // The contract's own frame goes to the list without a message; any other
    // contract is refused it with the reasons.
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFA2"), caricato);
    EXPECT_EQ(c.esito, Telaio_digitato::Proprio);
    EXPECT_EQ(c.record, mio);
    EXPECT_TRUE(c.messaggio.isEmpty());
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFA2"), nuovo);
    EXPECT_EQ(c.esito, Telaio_digitato::Non_ammesso);
    EXPECT_TRUE(c.messaggio.contains(QStringLiteral("- è già impegnato da Contratto")));
    // Holding ZFA2 opens only ZFA2: ZFA3, marked IMPEGNATO, stays refused to the same contract.
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFA3"), caricato);
    EXPECT_EQ(c.esito, Telaio_digitato::Non_ammesso);
    // A used frame without VAT code on a used sale: its own refusal, then
    // the reasons.
    t.telaio("PANDA", "ZFU1", {{"USATO", 1}});
    const Regole_telaio_contratto usato{.vendita_usato = true};
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFU1"), usato);
    EXPECT_EQ(c.esito, Telaio_digitato::Non_ammesso);
    // This refusal travels in avviso, apart from the reasons in messaggio. The frame's code is
    // blank, hence the two spaces before "nullo".
    EXPECT_EQ(c.avviso, QStringLiteral("ATTENZIONE !\n\nTelaio ZFU1 con Codice Iva  nullo o inesistente in Tabella "
                                       "Aliquote/Esenzioni.\n\nImpossibile selezionare il Telaio."));
    EXPECT_TRUE(c.messaggio.startsWith(QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato esiste")));

    // The frame is found although it belongs to PUNTO and PANDA was typed. PUNTO has no row in
    // MEZZI, so the text says "*** Inesistente ***" where the description would go.
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFA4"), nuovo);
    EXPECT_EQ(c.esito, Telaio_digitato::Altro_mezzo);
    EXPECT_EQ(c.messaggio, QStringLiteral("ATTENZIONE !\n\nIl Telaio ZFA4 è stato caricato al seguente Mezzo :\n\n"
                                          "PUNTO - *** Inesistente ***\n\n"
                                          "Selezionare un'altro Telaio o cambiare il Mezzo."));
    // Finding a frame under another model must leave MEZZITEL on index order 1.
    EXPECT_EQ(t.mezzitel.IndexOrd(), 1);
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QStringLiteral("ZFA9"), nuovo);
    EXPECT_EQ(c.esito, Telaio_digitato::Nessuno);
    c = Cerca_telaio_contratto(t.mezzitel, t.mezzi, t.iva, QStringLiteral("PANDA"), QString(), nuovo);
    EXPECT_EQ(c.esito, Telaio_digitato::Nessuno);
}

TEST(TelaiContratto, FreeFramesOfTheModelWithTheContractsOwn)
{
    Telai t;
    // ZFA3 goes in before ZFA1, so the lists expected below also prove the sorting by frame.
    t.telaio("PANDA", "ZFA3", {{"DEPOSITO", 2}});
    t.telaio("PANDA", "ZFA1", {{"DEPOSITO", 1}, {"TARGA", "GA123BC"}});
    t.telaio("PANDA", "ZFA2", {{"IMPECONTR", 1}, {"DEPOSITO", 33}});
    t.telaio("PANDA", "ZFA4", {{"IMPEGNATO", 1}});
    t.telaio("PANDA", "ZFA5", {{"GIACENZA", 0}});
    t.telaio("PANDA", "ZFA6", {{"USATO", 1}, {"ALIQUOTA", "ESU"}}); // no VAT: not for a new-vehicle sale
    // PANDAX begins with PANDA: a match on the start of the model code alone would let this frame
    // in.
    t.telaio("PANDAX", "ZFA7");
    t.telaio("PUNTO", "ZFA8");

    const auto telai = [&](const Regole_telaio_contratto &r) {
        QStringList s;
        for (const Riga_telaio_libero &x :
             Telai_liberi_contratto(t.mezzitel, t.depositi, t.iva, QStringLiteral("panda"), r))
            s << x.telaio + u'/' + x.deposito;
        return s;
    };
    Regole_telaio_contratto r{.iva_listino = QStringLiteral("22")};
    // ZFA2 and ZFA4 are taken, ZFA5 is out of stock, ZFA6 is without VAT and the last two belong
    // to other models.
    EXPECT_EQ(telai(r), QStringList({QStringLiteral("ZFA1/Sede"), QStringLiteral("ZFA3/Piazzale")}));
    // The own frame comes back in its sorted place; deposit 33 has no description, so nothing
    // follows the slash.
    r.telaio_proprio = QStringLiteral("ZFA2");
    EXPECT_EQ(telai(r),
              QStringList({QStringLiteral("ZFA1/Sede"), QStringLiteral("ZFA2/"), QStringLiteral("ZFA3/Piazzale")}));
    // Assigning the whole structure also clears the own frame and the list price's code. The new
    // frames now drop out and the used, exempt ZFA6 fits.
    r = {.vendita_usato = true};
    EXPECT_EQ(telai(r), QStringList{QStringLiteral("ZFA6/")});
}
