// Saving a vehicle sale contract without its form: numbering (counted,
// typed, the last number), the customer typed by hand and its sub-account,
// the frames' commitment, accessory lines and down payments of a loaded
// contract, the checks that stop a save, a save killed at every write, and
// two workstations on one frame and on one typed number.

#include "lib/contratti/registrazione_contratto.h"

#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/scheda_contratto.h"
#include "lib/contratti/totali_contratto.h"
#include "lib/documenti/registrazione.h"

#include "lib/area_fixture.h"
#include "lib/documenti/numeri_vivi.h"
#include "lib/tabelle_prova.h"
#include "tests/platform/table/crash_files.h"

#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QLabel>

#include <QDir>

#include <gtest/gtest.h>

#include <deque>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Every contract in these tests carries this date, and the other dates are chosen around it: a
// down payment dated the day before is refused, and a cash closing on 20.03.2026 makes the down
// payment an old one.
const QDate Data_contratto(2026, 3, 14);
const QString Telaio_1 = QStringLiteral("ZFA31200000123456");
const QString Telaio_2 = QStringLiteral("ZFA31200000654321");

// Customer 1/7; the Panda with two frames in stock; TAB_CON N_CONTRA 5;
// TAB_AUT with the customers' master 1 and its last sub-account 41.
struct Ambiente_salvataggio
{
    // Declared first so that it is built before the tables and destroyed after them; the tables
    // are opened in the constructor's body, when the area already exists.
    AreaDiLavoro area;
    // Stands in for the user: prompts.answers holds the replies to give, in order, and
    // prompts.calls keeps each question or message with its text and caption.
    ui::ScriptedServices servizi;
    // These handles belong to the fixture and are apart from the contract's own. That is why the
    // helpers below call Refresh before reading what a save, perhaps in another process, has
    // written.
    Tabella contratt, contraac, contraca, mezzi, mezzitel, artvar, iva, clienti, condpag, tab_con, tab_aut, piacon;
    // Record numbers of the seeded customer and frames, as aggiungi returns them. Records count
    // from 1, so 0 means none.
    uint32_t cliente = 0, telaio1 = 0, telaio2 = 0;

    Ambiente_salvataggio()
    {
        // Only the first entry spells std::pair: the list's element type is deduced from it and
        // the other braces convert to that type. Taking that std::pair away would leave the loop
        // with nothing to deduce from.
        for (auto [t, n] : {std::pair{&contratt, "CONTRATT"},
                            {&contraac, "CONTRAAC"},
                            {&contraca, "CONTRACA"},
                            {&mezzi, "MEZZI"},
                            {&mezzitel, "MEZZITEL"},
                            {&artvar, "ARTVAR"},
                            {&iva, "TAB_IVA"},
                            {&clienti, "CLIENTI"},
                            {&condpag, "CONDPAG"},
                            {&tab_con, "TAB_CON"},
                            {&tab_aut, "TAB_AUT"},
                            {&piacon, "PIACON"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        cliente = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Rossi Mario"}});
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        // The only MEZZI record, hence number 1, which Contratto_prova repeats as record_mezzo.
        // Another vehicle added before it would break that match.
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda 1.2"}});
        telaio1 = aggiungi(mezzitel, {{"CODICE", "PANDA"}, {"TELAIO", Telaio_1}, {"GIACENZA", 1}});
        telaio2 = aggiungi(mezzitel, {{"CODICE", "PANDA"}, {"TELAIO", Telaio_2}, {"GIACENZA", 1}});
        // The counter holds the last number given, not the next one: from 5 the first counted
        // contract is 6.
        aggiungi(tab_con, {{"N_CONTRA", 5}});
        // As with the contract counter, 41 is the last sub-account given, so the search for a free
        // one starts at 42.
        aggiungi(tab_aut, {{"AU_MCC1", 1}, {"AU_PROMCC1", 41}});
    }

    // Reads N_CONTRA afresh from TAB_CON's single record; it moves the fixture's handle only.
    int contatore()
    {
        tab_con.Refresh();
        tab_con.Go(1);
        return tab_con.GetLong("N_CONTRA");
    }
    // The frame's commitment as stored in MEZZITEL: 1 once a contract holds the frame, 0 when it
    // is free. The argument is a record number, not the frame's code.
    double impegno(uint32_t telaio)
    {
        mezzitel.Refresh();
        mezzitel.Go(telaio);
        return mezzitel.GetDouble("IMPECONTR");
    }
    // Snapshot taken before and after an operation and compared whole, to prove that a refused or
    // undone one left nothing behind. MEZZI, ARTVAR, TAB_IVA and CONDPAG are not in it, so a
    // change there would go unnoticed.
    std::map<std::string, double> stato()
    {
        return vive({&contratt, &contraac, &contraca, &mezzitel, &clienti, &piacon, &tab_con, &tab_aut});
    }
    // The live CONTRATT record with that number, 0 for none.
    uint32_t contratto(int numero)
    {
        contratt.Refresh();
        // A plain scan from record 1, without an index. On a match the handle stays on the record
        // found; otherwise it stays on the last one visited.
        for (uint32_t r = 1; r <= contratt.RecCount(); ++r) {
            contratt.Go(r);
            // A deleted record still counts in RecCount and can still be reached with Go, so it
            // has to be skipped here or a removed contract would seem alive.
            if (!contratt.IsDeleted() && contratt.GetLong("NUMERO") == numero)
                return r;
        }
        return 0;
    }
};

// A contract for customer 1/7 on the Panda at 10.000,00 + 22 % with a down
// payment of 1.000,00.
struct Contratto_prova
{
    // The form's values by field name, as the save receives them; numbers travel as double. The
    // test changes single entries here to build a wrong contract.
    QHash<QString, QVariant> v;
    // What the form has already looked up for those values: the customer's and the frame's
    // records, the causal, the payment. It must agree with v, because a value changed in v alone
    // is refused as wrong, such as SSSS 8 against ssss 7.
    Stato_contratto s;

    // record_telaio and telaio must name the same frame. The number 0 asks the save to count one;
    // any other value is a typed number or that of a loaded contract.
    explicit Contratto_prova(uint32_t cliente, uint32_t record_telaio, const QString &telaio, int numero = 0)
    {
        // A complete contract that passes all the checks, so a test that spoils one entry meets
        // just the check for that entry. PREZZOLOR is PREZZO with its VAT: 10.000,00 x 1,22 =
        // 12.200,00.
        v = {{QStringLiteral("NUMERO"), double(numero)},
             {QStringLiteral("DATA"), Data_contratto},
             {QStringLiteral("CODCAUSA"), 7.0},
             {QStringLiteral("MMCC"), 1.0},
             {QStringLiteral("SSSS"), 7.0},
             {QStringLiteral("CLIENTE"), QStringLiteral("Rossi Mario")},
             {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
             {QStringLiteral("COD_FISCAL"), QStringLiteral("RSSMRA70A01H501S")},
             {QStringLiteral("PAGAMENTO"), 1.0},
             {QStringLiteral("MEZZO"), QStringLiteral("PANDA")},
             {QStringLiteral("TELAIO"), telaio},
             {QStringLiteral("MTARGA"), QStringLiteral("GA123BC")},
             {QStringLiteral("PREZZO"), 10000.0},
             {QStringLiteral("PREZZOLOR"), 12200.0},
             {QStringLiteral("ALQLIS"), QStringLiteral("22")},
             {QStringLiteral("DATA_D1"), Data_contratto},
             {QStringLiteral("IMPO_D1"), 1000.0},
             {QStringLiteral("NOTE_D1"), QStringLiteral("Assegno")},
             {QStringLiteral("TIPO_D1"), QStringLiteral("AS")},
             {QStringLiteral("PROPRIETA"), QStringLiteral("")},
             {QStringLiteral("INDIRIZZOINC"), QStringLiteral("Via Po 3")}};
        // From here the state repeats the values above one by one; a test that changes the causal
        // or the customer has to change both sides, as a_mano does.
        s.causale = 7;
        s.mmcc = 1;
        s.ssss = 7;
        s.record_cliente = cliente;
        s.nome_cliente = QStringLiteral("Rossi Mario");
        s.pagamento = 1;
        s.mezzo = QStringLiteral("PANDA");
        s.record_mezzo = 1;
        s.telaio = telaio;
        s.record_telaio = record_telaio;
        s.iva_listino = QStringLiteral("22");
        s.cassa_attiva = true;
    }

    // Turns the contract into one for a customer not yet in CLIENTI: account and sub-account go to
    // 0 in the values and in the state, and no customer record is set. The address stays "Via Roma
    // 1" and ends up in the new customer's record.
    void a_mano()
    {
        v.insert(QStringLiteral("MMCC"), 0.0);
        v.insert(QStringLiteral("SSSS"), 0.0);
        v.insert(QStringLiteral("CLIENTE"), QStringLiteral("Bianchi Luca"));
        v.insert(QStringLiteral("COGNOME"), QStringLiteral("Bianchi"));
        v.insert(QStringLiteral("NOME"), QStringLiteral("Luca"));
        v.insert(QStringLiteral("SESSO"), QStringLiteral("M"));
        v.insert(QStringLiteral("COD_FISCAL"), QStringLiteral("BNCLCU80A01H501Q"));
        s.mmcc = s.ssss = 0;
        s.record_cliente = 0;
    }
};

// Adds an accessory line to the contract's buffer, not to CONTRAAC: the record is created there
// only by the save. Call it after Apri. The amount is computed here, so 2 pieces at 40,00 give
// 80,00.
void riga(Contratto_vendita &c, const char *codice, double qta, double prezzo)
{
    Tabella &b = c.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", "A");
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceString("IVA", "22");
    b.ReplaceDouble("QTA", qta);
    b.ReplaceDouble("PREZZO", prezzo);
    b.ReplaceDouble("IMPORTO", qta * prezzo);
    b.Commit();
}

// Shortens the call for the tests. A false result means the save was refused: the reason is then
// the last prompt, and e.campo names the control to go back to.
bool salva(Contratto_vendita &c, const Contratto_prova &p, Esito_contratto &e)
{
    return Salva_contratto(c, p.v, p.s, false, e);
}

} // namespace

// The number a new contract gets, and the ones refused, with what the
// counter holds afterwards.
TEST(RegistrazioneContratto, NumbersANewContract)
{
    // One row is a counter, a number already stored and a typed number, with what must come out.
    // The two counter fields differ only when the number is counted.
    struct Caso
    {
        const char *nome;
        int contatore;
        int gia_usato; // a contract stored with that number (0 none)
        int digitato;
        int atteso; // 0: refused
        int contatore_dopo;
        const char *messaggio;
    };
    // A counted number goes on until a free one: with 5 in the counter and 6 stored, 6 is skipped
    // and both contract and counter become 7. A typed number may not exceed the counter and leaves
    // it alone. From 999999 the next would be 1000000, which is refused.
    const Caso casi[] = {
        {"counted", 5, 0, 0, 6, 6, nullptr},
        {"counted past a typed one", 5, 6, 0, 7, 7, nullptr},
        {"typed below the counter", 5, 0, 3, 3, 5, nullptr},
        {"typed equal to the counter", 5, 0, 5, 5, 5, nullptr},
        {"typed above the counter", 5, 0, 6, 0, 5, "ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"},
        {"typed and taken", 5, 3, 3, 0, 5, "ATTENZIONE ! Contratto già presente in archivio"},
        {"last number", 999999, 0, 0, 0, 999999,
         "ATTENZIONE ! N° Contratto calcolato maggiore di 999999. Impossibile confermare il Contratto."},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // A new area for each row, so that the contract saved by one row neither holds the frame
        // nor takes a number in the next.
        Ambiente_salvataggio a;
        modifica(a.tab_con, 1, {{"N_CONTRA", k.contatore}});
        // The stored contract is dated 11.03.2026, three days before the new one, so the clash
        // must be found on the number even though the dates differ.
        if (k.gia_usato)
            aggiungi(a.contratt, {{"NUMERO", k.gia_usato}, {"DATA", Data_contratto.addDays(-3)}, {"CODCAUSA", 7}});
        // Taken after the row's own counter and contract are in place, so the comparison covers
        // the save alone.
        const auto prima = a.stato();
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1, k.digitato);
        Esito_contratto e;
        const bool ok = salva(c, p, e);
        EXPECT_EQ(ok, k.atteso != 0);
        EXPECT_EQ(a.contatore(), k.contatore_dopo);
        if (!ok) {
            // Stops here when nothing was shown, since back() on an empty list is undefined
            // behaviour.
            ASSERT_FALSE(a.servizi.prompts.calls.empty());
            EXPECT_EQ(a.servizi.prompts.calls.back().text, QString::fromUtf8(k.messaggio));
            // A refusal found while numbering must leave counter, frame and customer as they were,
            // not just avoid the contract's record.
            EXPECT_EQ(a.stato(), prima);
            continue;
        }
        EXPECT_EQ(e.numero, k.atteso);
        // The record is searched by number and then compared with e.record, so the result handed
        // back to the caller is checked against the table itself.
        const uint32_t r = a.contratto(k.atteso);
        ASSERT_GT(r, 0u);
        EXPECT_EQ(e.record, r);
        a.contratt.Go(r);
        EXPECT_EQ(a.contratt.GetDate("DATA"), Data_contratto);
        EXPECT_EQ(a.contratt.GetLong("CODCAUSA"), 7);
        EXPECT_EQ(a.contratt.GetLong("MMCC"), 1);
        EXPECT_EQ(a.contratt.GetLong("SSSS"), 7);
        EXPECT_EQ(a.contratt.GetTrimString("TELAIO"), Telaio_1);
        // The contract's INDIRIZZO takes the form's INDIRIZZOINC, "Via Po 3", while the form's
        // INDIRIZZO, "Via Roma 1", goes to CLIENTI. The two different streets show that they are
        // not swapped.
        EXPECT_EQ(a.contratt.GetTrimString("INDIRIZZO"), QStringLiteral("Via Po 3"));
        // 10.000,00 + 22 % = 12.200,00; less 1.000,00 paid: 11.200,00.
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("PREZZO"), 10000.00);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPIVA"), 2200.00);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPTOT"), 12200.00);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPVER"), 1000.00);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPSAL"), 11200.00);
        EXPECT_EQ(a.contratt.GetTrimString("STATO"), QString());
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio1), 1);
        // One row, because only the first down payment has an amount; the unused ones leave no row
        // in CONTRACA.
        EXPECT_EQ(Record_vivi(a.contraca), 1);
        // The customer's address went back to the customer.
        a.clienti.Go(a.cliente);
        EXPECT_EQ(a.clienti.GetTrimString("INDIRIZZO"), QStringLiteral("Via Roma 1"));
    }
}

// A customer typed by hand takes the first sub-account above AU_PROMCC1 that
// neither CLIENTI nor PIACON holds; at 9999 nothing is written.
TEST(RegistrazioneContratto, ACustomerTypedByHandTakesTheNextFreeSubAccount)
{
    {
        // Sub-account 42 is taken in CLIENTI only and 43 in PIACON only, so reaching 44 proves
        // that both tables are looked at. Checking just one of them would stop at 43 or at 42.
        Ambiente_salvataggio a;
        aggiungi(a.clienti, {{"MMCC", 1}, {"SSSS", 42}, {"RAG_SOC", "Verdi"}});
        aggiungi(a.piacon, {{"PC_MMCC", 1}, {"PC_SSSS", 43}, {"PC_DESCRIZ", "Neri"}});
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        p.a_mano();
        QStringList avanzamento;
        // Collects the progress texts in the order they are sent. The list is captured by
        // reference, so it has to be alive during the save.
        p.s.avanzamento = [&avanzamento](const QString &t) { avanzamento << t; };
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        // The status bar follows the save.
        EXPECT_EQ(avanzamento, (QStringList{QStringLiteral(" Controllo inserimento Cliente in corso ..."),
                                            QStringLiteral(" Controllo assegnazione numero in corso ..."),
                                            QStringLiteral(" Aggiornamento Contratto n° ") + QString::number(e.numero) +
                                                QStringLiteral(" del ") + Data_contratto.toString("dd.MM.yyyy") +
                                                QStringLiteral(" in corso...")}));
        a.tab_aut.Refresh();
        a.tab_aut.Go(1);
        // The master keeps the sub-account actually given, not the old value plus one: it jumps
        // from 41 to 44 over the two taken ones.
        EXPECT_EQ(a.tab_aut.GetLong("AU_PROMCC1"), 44);
        a.contratt.Go(e.record);
        EXPECT_EQ(a.contratt.GetLong("MMCC"), 1);
        EXPECT_EQ(a.contratt.GetLong("SSSS"), 44);
        a.clienti.Refresh();
        a.clienti.SetOrder(1);
        // The key is account and sub-account, each right-aligned in four characters: 1 and 44 make
        // "   1  44". Without the padding the search would not match.
        ASSERT_TRUE(a.clienti.Seek(QStringLiteral("   1  44")));
        EXPECT_EQ(a.clienti.GetTrimString("RAG_SOC"), QStringLiteral("Bianchi Luca"));
        EXPECT_EQ(a.clienti.GetTrimString("COGNOME"), QStringLiteral("Bianchi"));
        EXPECT_EQ(a.clienti.GetTrimString("SESSO"), QStringLiteral("M"));
        EXPECT_EQ(a.clienti.GetTrimString("INDIRIZZO"), QStringLiteral("Via Roma 1"));
        a.piacon.Refresh();
        a.piacon.SetOrder(1);
        // The new customer must also be in the chart of accounts, under the same pair and name;
        // the next search for a free sub-account relies on both tables.
        ASSERT_TRUE(a.piacon.Seek(QStringLiteral("   1  44")));
        EXPECT_EQ(a.piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Bianchi Luca"));
    }
    {
        Ambiente_salvataggio a;
        // With 9999 already given the next would be 10000, past the limit. The save stops there,
        // and the comparison below shows that neither a customer nor a contract was begun.
        modifica(a.tab_aut, 1, {{"AU_PROMCC1", 9999}});
        const auto prima = a.stato();
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        p.a_mano();
        Esito_contratto e;
        EXPECT_FALSE(salva(c, p, e));
        EXPECT_EQ(a.servizi.prompts.texts().back(),
                  QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti per l'inserimento di un nuovo "
                                 "Cliente.\nImpossibile proseguire."));
        EXPECT_EQ(a.stato(), prima);
    }
}

// The fiscal code of a customer typed by hand is compared with the one
// computed from the personal data (Bianchi Luca, male, born in Rome, H501):
// born 01.01.1980 it is BNCLCU80A01H501Q and nothing is asked; born
// 02.01.1980 the code is BNCLCU80A02H501V and the user cancels, keeps the
// typed code or takes the computed one, which is given back and saved.
TEST(RegistrazioneContratto, ACustomersFiscalCodeIsComparedWithTheComputedOne)
{
    // The number of answers is also the number of questions expected, so an empty list states that
    // the code must be accepted in silence.
    struct Caso
    {
        const char *nome;
        QDate nascita;
        std::deque<int> risposte; // of " Controllo Codice Fiscale "
        bool salvato;
        const char *codice; // given back and saved
    };
    // The answers are button numbers: 1 cancels, 2 goes on with the typed code, 3 takes the
    // computed one. The last three rows share the same birth date, so only the answer makes the
    // difference.
    const Caso casi[] = {
        {"codice giusto", QDate(1980, 1, 1), {}, true, "BNCLCU80A01H501Q"},
        {"riporta il calcolato", QDate(1980, 1, 2), {3}, true, "BNCLCU80A02H501V"},
        {"prosegui", QDate(1980, 1, 2), {2}, true, "BNCLCU80A01H501Q"},
        {"annulla", QDate(1980, 1, 2), {1}, false, "BNCLCU80A01H501Q"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_salvataggio a;
        const auto prima = a.stato();
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        p.a_mano();
        // One day later than the typed code says. The day is part of the code (A01 against A02)
        // and the final check letter follows it, hence Q becomes V.
        p.v.insert(QStringLiteral("DATANA"), k.nascita);
        p.v.insert(QStringLiteral("LOCANA"), QStringLiteral("Roma"));
        // The birthplace is needed twice: its name in the values and its code in the state; H501
        // is the part that enters the computed code.
        p.s.comune_nascita = QStringLiteral("H501");
        a.servizi.prompts.answers = k.risposte;
        Esito_contratto e;
        EXPECT_EQ(salva(c, p, e), k.salvato) << a.servizi.prompts.texts().join(u'|').toStdString();
        int domande = 0;
        // Only prompts with this caption are counted, so any other message would not alter the
        // number of questions.
        for (const auto &call : a.servizi.prompts.calls)
            if (call.caption == u" Controllo Codice Fiscale ")
                ++domande;
        EXPECT_EQ(domande, int(k.risposte.size()));
        // The code comes back even when the save is cancelled, so the form can always be refilled
        // from the result; on a cancel it is still the typed one.
        EXPECT_EQ(e.codice_fiscale, QString::fromLatin1(k.codice));
        if (!k.salvato) {
            EXPECT_EQ(e.campo, QStringLiteral("ED_COD_FISCAL"));
            EXPECT_EQ(a.stato(), prima);
            continue;
        }
        a.clienti.Refresh();
        a.clienti.SetOrder(1);
        // 42 is the first sub-account after the seeded 41, and each row starts from a new area, so
        // the customer is always found here.
        ASSERT_TRUE(a.clienti.Seek(QStringLiteral("   1  42")));
        EXPECT_EQ(a.clienti.GetTrimString("COD_FISCAL"), QString::fromLatin1(k.codice));
    }
}

// Checks that stop the save before anything is written, with the control
// they name.
TEST(RegistrazioneContratto, ChecksStopTheSaveWithTheirMessageAndField)
{
    // Each row replaces one value of a contract that is otherwise good, and gives the message and
    // the control the save must answer with.
    struct Caso
    {
        const char *campo_valore;
        QVariant valore;
        const char *messaggio;
        const char *campo;
    };
    // Some rows are wrong in themselves, others against the state: causal 8, sub-account 8 and
    // frame ALTRO do not match what the state has looked up. The 20.000,00 down payment exceeds
    // the total of 12.200,00, so the balance would be -7.800,00. A group half filled, as a VAT
    // code without the rest, is refused too.
    const Caso casi[] = {
        {"DATA", QDate(), "ATTENZIONE ! Inserire la data del Contratto", "ME_DATA"},
        {"CODCAUSA", 8.0, "ATTENZIONE ! Selezionare la causale", "AE_CODCAUSA"},
        {"SSSS", 8.0, "ATTENZIONE ! Cliente errato", "AE_MMCC"},
        {"PAGAMENTO", 0.0, "ATTENZIONE ! Selezionare il tipo di pagamento", "AE_PAGAMENTO"},
        {"TELAIO", QStringLiteral("ALTRO"), "ATTENZIONE ! Telaio errato", "ED_TELAIO"},
        {"PREZZO", 0.0, "ATTENZIONE ! Selezionare il prezzo del mezzo", "AE_PREZZO"},
        {"ALQTAR", QStringLiteral("22"), "ATTENZIONE ! Dati per Targhetta (Parte Iva) non corretti", "ED_CODTAR"},
        {"CODROT3", QStringLiteral("ROT"), "ATTENZIONE ! Dati per la Rottamazione (Parte Statale) non corretti",
         "ED_CODROT3"},
        {"NOTE_D1", QString(), "ATTENZIONE ! Dati per Deposito/Saldo non corretti", "ED_TIPO_D1"},
        {"DATA_D1", Data_contratto.addDays(-1), "ATTENZIONE ! Data Deposito/Saldo minore della data del Contratto",
         "ME_DATA_D1"},
        {"IMPO_D1", 20000.0, "ATTENZIONE ! Importo a Saldo del Contratto minore di Zero", "ED_SIGLA"},
        {"CODICE_P", QStringLiteral("PANDA"), "ATTENZIONE ! Dati per la Permuta non corretti", "ED_CODICE_P"},
        {"COD_FISCALINC", QStringLiteral("00743110157"),
         "ATTENZIONE !\n\nNel Conferimento di Incarico la Partita Iva è stata caricata sul Codice Fiscale. "
         "Impossibile confermare.",
         "ED_COD_FISCALINC"},
    };
    // One area serves every row here, because none may write; the first one that did would make
    // all the later comparisons fail as well.
    Ambiente_salvataggio a;
    const auto prima = a.stato();
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.campo_valore);
        // The contract object is opened anew for each row, so nothing kept from a refused save
        // reaches the next.
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        p.v.insert(QString::fromLatin1(k.campo_valore), k.valore);
        Esito_contratto e;
        EXPECT_FALSE(salva(c, p, e));
        EXPECT_EQ(a.servizi.prompts.texts().back(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(e.campo, QString::fromLatin1(k.campo));
        EXPECT_EQ(a.stato(), prima);
    }
    // A trade-in complete but for a frame already in stock.
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        // All five trade-in values are given, because a half-filled trade-in stops earlier with
        // another message, as CODICE_P alone does above. Only then is the frame looked for in
        // stock.
        p.v.insert(QStringLiteral("CODICE_P"), QStringLiteral("PANDA"));
        p.v.insert(QStringLiteral("TELAIO_P"), Telaio_2);
        p.v.insert(QStringLiteral("DESC_P"), QStringLiteral("Panda usata"));
        p.v.insert(QStringLiteral("IMPORTO_P"), 2000.0);
        p.v.insert(QStringLiteral("IVA_P"), QStringLiteral("22"));
        Esito_contratto e;
        EXPECT_FALSE(salva(c, p, e));
        EXPECT_EQ(a.servizi.prompts.texts().back(),
                  QStringLiteral("ATTENZIONE ! Il telaio Permuta è già in giacenza. Impossibile selezionarlo"));
        EXPECT_EQ(e.campo, QStringLiteral("ED_TELAIO_P"));
        // The result names the page as well as the control, since the trade-in's fields are on a
        // page of their own.
        EXPECT_EQ(e.pagina, QStringLiteral("dxTS_PERMUTA"));
    }
    // An invoice asked for a contract with 11.200,00 still to pay: No stops it.
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        // The total is 12.200,00 and 1.000,00 is paid, so the balance is not zero and the invoice
        // has to be confirmed first.
        p.s.fattura_richiesta = true;
        a.servizi.prompts.answers = {ui::IDNO};
        Esito_contratto e;
        EXPECT_FALSE(salva(c, p, e));
        EXPECT_EQ(a.servizi.prompts.texts().back(),
                  QStringLiteral("ATTENZIONE !\n\nIl Contratto non è completamente saldato.\n\nSi vuole emettere la "
                                 "Fattura ?"));
        EXPECT_EQ(e.campo, QStringLiteral("ME_DATA"));
    }
    EXPECT_EQ(a.stato(), prima);
    // An accessory line without a price.
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    // One piece at 0,00. The rest of the contract is good, so the accessory line alone is what
    // stops the save.
    riga(c, "TAPPETI", 1, 0);
    Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
    Esito_contratto e;
    EXPECT_FALSE(salva(c, p, e));
    EXPECT_EQ(a.servizi.prompts.texts().back(),
              QStringLiteral("ATTENZIONE ! Codice TAPPETI con prezzo non specificato o minore di zero."));
    EXPECT_EQ(a.stato(), prima);
}

// A loaded contract saved again: a changed frame frees the old one and
// commits the new one, a removed accessory line deletes its record, a down
// payment set to 0 deletes its row; the same frame again changes nothing.
TEST(RegistrazioneContratto, ALoadedContractRewritesOnlyWhatChanged)
{
    // The three blocks below work on the same contract in sequence: it is created on frame 1,
    // moved to frame 2, then refused a move back. Each one starts from what the block before has
    // stored.
    Ambiente_salvataggio a;
    uint32_t record = 0;
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        riga(c, "TAPPETI", 2, 40);
        // The second line appended; the next block counts on this order when it removes record 2
        // of the loaded buffer.
        riga(c, "PORTAPACCHI", 1, 150);
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        // A second down payment, which together with the first makes 1.500,00 and two rows in
        // CONTRACA.
        p.v.insert(QStringLiteral("DATA_D2"), Data_contratto);
        p.v.insert(QStringLiteral("IMPO_D2"), 500.0);
        p.v.insert(QStringLiteral("NOTE_D2"), QStringLiteral("Bonifico"));
        p.v.insert(QStringLiteral("TIPO_D2"), QStringLiteral("BO"));
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        record = e.record;
        EXPECT_EQ(e.numero, 6);
        EXPECT_EQ(Record_vivi(a.contraac), 2);
        EXPECT_EQ(Record_vivi(a.contraca), 2);
        a.contratt.Go(record);
        // 10.000,00 + 80,00 + 150,00 = 10.230,00; VAT 22 % 2.250,60;
        // total 12.480,60; paid 1.500,00; balance 10.980,60.
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPACC"), 230.00);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPTOT"), 12480.60);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPSAL"), 10980.60);
    }
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        // Loading takes number, date and causal together, and fills the buffer with the stored
        // accessory lines.
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        Tabella &b = c.Buffer();
        b.Go(2); // PORTAPACCHI removed
        // The deletion is in the buffer only; CONTRAAC still has both lines until the save carries
        // it over.
        b.Delete();
        b.Commit();
        // Number 6 is below or equal to the counter and already stored. It would be refused for a
        // new contract, but here it is the loaded contract's own number.
        Contratto_prova p(a.cliente, a.telaio2, Telaio_2, 6);
        // The first down payment is emptied in all of its four fields: leaving a date or a note
        // without an amount would make it an incomplete one.
        p.v.insert(QStringLiteral("IMPO_D1"), 0.0);
        p.v.insert(QStringLiteral("DATA_D1"), QDate());
        p.v.insert(QStringLiteral("NOTE_D1"), QString());
        p.v.insert(QStringLiteral("TIPO_D1"), QString());
        p.v.insert(QStringLiteral("DATA_D2"), Data_contratto);
        p.v.insert(QStringLiteral("IMPO_D2"), 700.0);
        p.v.insert(QStringLiteral("NOTE_D2"), QStringLiteral("Bonifico"));
        p.v.insert(QStringLiteral("TIPO_D2"), QStringLiteral("BO"));
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        // The same record is rewritten rather than replaced by a new one, and the counter stays at
        // 6 because no number was drawn.
        EXPECT_EQ(e.record, record);
        EXPECT_EQ(a.contatore(), 6);
        // Both frames are checked, since moving a contract takes two writes: forgetting the first
        // would leave a frame committed to nobody.
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio1), 0);
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio2), 1);
        a.contraac.Refresh();
        EXPECT_EQ(Record_vivi(a.contraac), 1);
        a.contraca.Refresh();
        ASSERT_EQ(Record_vivi(a.contraca), 1);
        for (uint32_t r = 1; r <= a.contraca.RecCount(); ++r) {
            a.contraca.Go(r);
            if (a.contraca.IsDeleted())
                continue;
            // The remaining down payment keeps its own number 2 although the first is gone; rows
            // are not renumbered.
            EXPECT_EQ(a.contraca.GetLong("NUMVER"), 2);
            EXPECT_DOUBLE_EQ(a.contraca.GetDouble("IMPORTO"), 700.00);
        }
        a.contratt.Go(record);
        EXPECT_EQ(a.contratt.GetTrimString("TELAIO"), Telaio_2);
        // 10.080,00 + 22 % = 12.297,60, less 700,00: 11.597,60.
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPTOT"), 12297.60);
        EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPSAL"), 11597.60);
    }
    {
        // The same frame again: nothing moves; a frame taken elsewhere is refused.
        modifica(a.mezzitel, a.telaio1, {{"IMPECONTR", 1}});
        const auto prima = a.stato();
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1, 6);
        Esito_contratto e;
        EXPECT_FALSE(salva(c, p, e));
        EXPECT_EQ(a.servizi.prompts.texts().back(),
                  QStringLiteral("ATTENZIONE ! Telaio con giacenza a zero o già impegnato"));
        EXPECT_EQ(e.campo, QStringLiteral("ED_TELAIO"));
        EXPECT_EQ(a.stato(), prima);
        // The refusal comes before the old frame is freed, so the contract still holds frame 2.
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio2), 1);
    }
}

// A child process saves and is killed at its k-th write; the parent then runs the recovery and
// compares the tables with the snapshot. The kill point moves on by one until a save gets to its
// end, so that each write in between has been the last one once.
TEST(RegistrazioneContratto, ASaveKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    Ambiente_salvataggio a;
    bool completa = false;
    int uccisioni = 0;
    // The limit only prevents an endless run; completa tells afterwards whether a save did get
    // through.
    for (long k = 1; k < 5000 && !completa; ++k) {
        const auto prima = a.stato();
        const pid_t figlio = ::fork();
        // The child always leaves through _exit, which runs no destructors and no test teardown:
        // otherwise it would dismantle the area the parent is still using.
        if (figlio == 0) {
            Contratto_vendita c;
            if (!c.Apri())
                ::_exit(3);
            // The line and the values are prepared before the kill is armed, so k counts only the
            // writes made by the save.
            riga(c, "TAPPETI", 2, 40);
            Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
            // A hand-typed customer makes the save touch CLIENTI, PIACON and TAB_AUT too, so the
            // recovery has the widest set of tables to put back.
            p.a_mano();
            Esito_contratto e;
            crashsim::killAtWrite(k);
            const bool ok = salva(c, p, e);
            // A negative count disarms the kill once the save has returned.
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means that k was beyond the last write. The status tells the rest: 0
        // saved, 3 the contract did not open, 5 the save was refused.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        // Being ended by a signal is the only other outcome accepted; it is the mark of the
        // simulated kill.
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Stands for the next start of the program. It has to run before the snapshot is compared,
        // and before the next child saves on the same area.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        const auto dopo = a.stato();
        EXPECT_EQ(dopo, prima) << "after a kill at write " << k;
        // Leaves at the first mismatch, since the later rounds would start from tables already
        // spoiled.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards the test itself: if the kill stopped working, the first child would finish and the
    // loop would prove nothing.
    EXPECT_GT(uccisioni, 8);
    // One step only, from 5 to 6, however many saves were killed; a number or sub-account lost in
    // a killed round would show here as a higher value.
    EXPECT_EQ(a.contatore(), 6);
    EXPECT_DOUBLE_EQ(a.impegno(a.telaio1), 1);
    EXPECT_EQ(Record_vivi(a.contraac), 1);
    EXPECT_EQ(Record_vivi(a.contraca), 1);
    a.tab_aut.Refresh();
    a.tab_aut.Go(1);
    EXPECT_EQ(a.tab_aut.GetLong("AU_PROMCC1"), 42);
}

// Two workstations save at once: the same frame, then the same typed
// number. One of each pair is refused; the other is saved whole.
TEST(RegistrazioneContratto, TwoWorkstationsNeverShareAFrameOrATypedNumber)
{
    // Two rounds, each on a new area. In the first both ask for frame 1 and let the number be
    // counted; in the second the frames differ and both type number 4, which is allowed because it
    // is below the counter's 5.
    for (const bool stesso_telaio : {true, false}) {
        SCOPED_TRACE(stesso_telaio ? "one frame" : "one typed number");
        Ambiente_salvataggio a;
        pid_t figli[2];
        // Two pipes make a starting line: on pronto each child says that it is ready, on via the
        // parent lets them go.
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        for (int n = 0; n < 2; ++n) {
            figli[n] = ::fork();
            if (figli[n] == 0) {
                // Gives each child a workstation of its own, 1 and 2, before it opens the
                // contract.
                a.area.Postazione(n + 1);
                Contratto_vendita c;
                if (!c.Apri())
                    ::_exit(3);
                const bool primo_telaio = stesso_telaio || n == 0;
                Contratto_prova p(a.cliente, primo_telaio ? a.telaio1 : a.telaio2, primo_telaio ? Telaio_1 : Telaio_2,
                                  stesso_telaio ? 0 : 4);
                // Each child has its contract open and its values built when it writes this byte;
                // it then blocks in read until the parent answers. The two saves therefore start
                // together instead of one after the other.
                char k = 'x';
                // Both pass their checks before either writes.
                if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
                    ::_exit(4);
                Esito_contratto e;
                ::_exit(salva(c, p, e) ? 0 : 5);
            }
        }
        char k = 0;
        // One byte from each child: only after both have arrived does the parent write two bytes,
        // of which each child takes one.
        ASSERT_EQ(::read(pronto[0], &k, 1), 1);
        ASSERT_EQ(::read(pronto[0], &k, 1), 1);
        ASSERT_EQ(::write(via[1], "xx", 2), 2);
        int riusciti = 0;
        for (pid_t f : figli) {
            int st = 0;
            ::waitpid(f, &st, 0);
            ASSERT_TRUE(WIFEXITED(st)) << st;
            // A refused save (5) is as good as a successful one (0) at this point; 3 and 4 mean
            // that a child never got to save, which would make the count below meaningless.
            ASSERT_TRUE(WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 5) << WEXITSTATUS(st);
            riusciti += WEXITSTATUS(st) == 0;
        }
        EXPECT_EQ(riusciti, 1);
        // One contract and one down payment in all: the refused workstation has left no partial
        // record.
        EXPECT_EQ(Record_vivi(a.contratt), 1);
        EXPECT_EQ(Record_vivi(a.contraca), 1);
        // A counted number moves the counter from 5 to 6; the typed 4 leaves it at 5.
        EXPECT_EQ(a.contatore(), stesso_telaio ? 6 : 5);
        // Summed, because with two different frames either child may be the one that wins.
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio1) + a.impegno(a.telaio2), 1);
        for (int fd : {pronto[0], pronto[1], via[0], via[1]})
            ::close(fd);
    }
}

namespace {

// Contract 6 saved with a down payment of 1.000,00 by type "AS" and one
// accessory line, on frame 1.
void contrattoSalvato(Ambiente_salvataggio &a)
{
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    riga(c, "TAPPETI", 2, 40);
    Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
    Esito_contratto e;
    ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(e.numero, 6);
}

} // namespace

// The deletion: without down payments (or without cash) the contract goes
// with its lines and cash rows; with down payments it is cancelled and the
// refund follows what the user accepts. The frame is freed either way.
TEST(RegistrazioneContratto, DeletionRemovesOrCancelsTheContract)
{
    // Crosses the three things a refund depends on: whether cash is managed, whether the payment
    // came before the last closing, and whether its type counts as cash within the limit.
    struct Caso
    {
        const char *nome;
        bool cassa;
        QDate chiusura;       // last cash closing
        const char *contanti; // OUCASSA of type "AS"
        double limite;        // TAB_MAG LIMITERES
        bool annullato;
        int storni; // refund rows
        double importo_storno;
        const char *nota_storno;
        const char *inizio_testo; // the refund question or message
    };
    // The down payment is dated 14.03.2026. Without a closing date it counts as later than the
    // closing and is simply reversed. After a closing on 20.03 only a cash type is refunded, and
    // only within the limit: 1.000,00 passes with 1.500,00 and not with 500,00. The contract is
    // cancelled in all four of these rows.
    const Caso casi[] = {
        {"no cash management", false, {}, "S", 0, false, 0, 0, nullptr, nullptr},
        {"paid after the closing",
         true,
         {},
         "N",
         0,
         true,
         1,
         -1000.00,
         "Assegno",
         "ATTENZIONE !\n\nDato che i Depositi/Saldo sono stati effettuati dopo l'ultima"},
        {"old cash payment within the limit", true, QDate(2026, 3, 20), "S", 1500, true, 1, -1000.00,
         "Storno Contratto n. 6 del 14.03.2026",
         "ATTENZIONE !\n\nL'importo da restituire al Cliente è pari ad €. 1.000,00.\n\nIl saldo della Cassa"},
        {"old cash payment above the limit", true, QDate(2026, 3, 20), "S", 500, true, 0, 0, nullptr,
         "ATTENZIONE !\n\nL'importo da restituire al Cliente è pari ad €. 1.000,00.\n\nTale importo è superiore"},
        {"old payment by cheque", true, QDate(2026, 3, 20), "N", 0, true, 0, 0, nullptr,
         "ATTENZIONE !\n\nL'importo da restituire al Cliente è pari ad €. 1.000,00.\n\nNon è possibile"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_salvataggio a;
        Tabella tab_tpa, tab_mag;
        apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        // The contract's down payment is of type "AS", so this record decides whether it counts as
        // cash.
        aggiungi(tab_tpa, {{"CODICE", "AS"}, {"OUCASSA", k.contanti}});
        aggiungi(tab_mag, {{"LIMITERES", k.limite}, {"TIPOPAGCAS", "ca"}});
        contrattoSalvato(a);
        const uint32_t record = a.contratto(6);
        ASSERT_DOUBLE_EQ(a.impegno(a.telaio1), 1);
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        // The deletion works on the contract loaded in c, so it has to be loaded first.
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        Stato_contratto s;
        s.cassa_attiva = k.cassa;
        s.data_chiusura_cassa = k.chiusura;
        s.data_proposta = QDate(2026, 4, 2);
        // Drops the prompts of the preparatory save; below, the first text has to be the
        // deletion's own question.
        a.servizi.prompts.calls.clear();
        // Yes to the deletion and, where it is asked, Yes to the refund. Rows without a second
        // prompt leave the second answer unused.
        a.servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        Esito_contratto e;
        ASSERT_TRUE(Elimina_contratto(c, s, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        const QStringList testi = a.servizi.prompts.texts();
        ASSERT_GE(testi.size(), 1);
        EXPECT_EQ(testi.front(), QStringLiteral("Eliminazione Contratto. Confermi ?"));
        if (k.inizio_testo) {
            ASSERT_EQ(testi.size(), 2);
            EXPECT_TRUE(testi.at(1).startsWith(QString::fromUtf8(k.inizio_testo))) << testi.at(1).toStdString();
        } else {
            EXPECT_EQ(testi.size(), 1);
        }
        EXPECT_DOUBLE_EQ(a.impegno(a.telaio1), 0);
        a.contratt.Refresh();
        // Reached by record number, because contratto() skips deleted records and would not find a
        // removed one.
        a.contratt.Go(record);
        if (!k.annullato) {
            EXPECT_TRUE(a.contratt.IsDeleted());
            EXPECT_EQ(Record_vivi(a.contraac), 0);
            EXPECT_EQ(Record_vivi(a.contraca), 0);
            continue;
        }
        EXPECT_FALSE(a.contratt.IsDeleted());
        EXPECT_EQ(a.contratt.GetTrimString("STATO"), QStringLiteral("A"));
        EXPECT_EQ(Record_vivi(a.contraac), 1);
        // The original payment stays beside the refund, so the two rows add up to zero: 1.000,00 -
        // 1.000,00.
        ASSERT_EQ(Record_vivi(a.contraca), 1 + k.storni);
        if (k.storni) {
            // The refund is appended after the payment, so it is the last record of the table.
            a.contraca.Go(a.contraca.RecCount());
            EXPECT_DOUBLE_EQ(a.contraca.GetDouble("IMPORTO"), k.importo_storno);
            // A payment not yet closed is reversed with its own note, "Assegno"; one from before
            // the closing gets a note that names the contract and its date.
            EXPECT_EQ(a.contraca.GetTrimString("NOTE"), QString::fromUtf8(k.nota_storno));
            EXPECT_EQ(a.contraca.GetLong("NUMVER"), 1);
            EXPECT_EQ(a.contraca.GetLong("NUMERO"), 6);
        }
        // A cancelled contract is neither deleted nor saved as open again.
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        EXPECT_EQ(c.Etichetta_stato(), QStringLiteral("** ANNULLATO **"));
    }
}

// The same scheme as for the save: one more write is allowed on each round, until a deletion
// completes.
TEST(RegistrazioneContratto, ADeletionKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    Ambiente_salvataggio a;
    // Saved once, outside the loop: every round needs contract 6 whole again, which only the
    // recovery of the round before can provide.
    contrattoSalvato(a);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const auto prima = a.stato();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // One answer is enough. With the state left at its defaults the contract is removed
            // outright, as the checks at the end show, and no refund is asked about.
            a.servizi.prompts.answers = {ui::IDYES};
            Contratto_vendita c;
            if (!c.Apri() || !c.Carica(6, Data_contratto, 7))
                ::_exit(3);
            Stato_contratto s;
            Esito_contratto e;
            // Armed after opening and loading, so the count starts from the deletion itself.
            crashsim::killAtWrite(k);
            const bool ok = Elimina_contratto(c, s, e);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(a.stato(), prima) << "after a kill at write " << k;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 4);
    // The completed deletion took the contract, its line and its payment, and freed the frame.
    // Together with the equal snapshots above, this shows that there is nothing in between.
    EXPECT_EQ(a.contratto(6), 0u);
    EXPECT_EQ(Record_vivi(a.contraac), 0);
    EXPECT_EQ(Record_vivi(a.contraca), 0);
    EXPECT_DOUBLE_EQ(a.impegno(a.telaio1), 0);
}

// An invoiced contract keeps its amounts and lines: only the after-sale
// fields and the frame's plate and engine are written.
TEST(RegistrazioneContratto, AnInvoicedContractSavesItsAfterSaleFieldsOnly)
{
    Ambiente_salvataggio a;
    contrattoSalvato(a);
    const uint32_t record = a.contratto(6);
    // The state is written straight into the record to close the contract without issuing an
    // invoice.
    modifica(a.contratt, record, {{"STATO", "F"}});
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
    // The rest of the test depends on this: an open contract would take the new price as well.
    ASSERT_TRUE(c.Chiuso());
    Contratto_prova p(a.cliente, a.telaio1, Telaio_1, 6);
    p.v.insert(QStringLiteral("SIGLA"), QStringLiteral("ZZ"));
    p.v.insert(QStringLiteral("NOTE1_R"), QStringLiteral("Ritiro in sede"));
    // Changed on purpose to a value that must not be stored; the save still succeeds and silently
    // keeps 10.000,00.
    p.v.insert(QStringLiteral("PREZZO"), 9000.0);
    p.v.insert(QStringLiteral("MTARGA"), QStringLiteral("GB456CD"));
    Esito_contratto e;
    ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
    a.contratt.Refresh();
    a.contratt.Go(record);
    EXPECT_EQ(a.contratt.GetTrimString("SIGLA"), QStringLiteral("ZZ"));
    EXPECT_EQ(a.contratt.GetTrimString("NOTE1_R"), QStringLiteral("Ritiro in sede"));
    EXPECT_EQ(a.contratt.GetTrimString("STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(a.contratt.GetDouble("PREZZO"), 10000.00);
    // Still 10.080,00 + 22 %, with the accessory line of 80,00 included; with the price of
    // 9.000,00 it would be 11.077,60.
    EXPECT_DOUBLE_EQ(a.contratt.GetDouble("TIMPTOT"), 12297.60);
    EXPECT_EQ(Record_vivi(a.contraac), 1);
    a.mezzitel.Refresh();
    a.mezzitel.Go(a.telaio1);
    // The plate goes to the frame's record in MEZZITEL even though the contract is closed, while
    // its commitment stays as it was.
    EXPECT_EQ(a.mezzitel.GetTrimString("TARGA"), QStringLiteral("GB456CD"));
    EXPECT_DOUBLE_EQ(a.mezzitel.GetDouble("IMPECONTR"), 1);
}

// A contract held on another workstation's screen does not stop a new
// contract from being saved here.
TEST(RegistrazioneContratto, AContractHeldElsewhereDoesNotStopANewOne)
{
    Ambiente_salvataggio a;
    contrattoSalvato(a);
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    // The child plays the other workstation: it loads contract 6 and keeps it open until the
    // parent tells it to go.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        a.area.Postazione(1);
        Contratto_vendita c;
        char k = 'x';
        // The child must be the one that holds the contract, so a read-only load counts as a
        // failure.
        if (!c.Apri() || !c.Carica(6, Data_contratto, 7) || c.Sola_lettura())
            ::_exit(3);
        // The object c lives on while this read blocks, and with it the hold on the contract. The
        // byte written first tells the parent that the hold is in place.
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    // The parent has closed its own copy of the writing end, so if the child dies early this read
    // returns 0 at end of file instead of waiting for ever.
    if (::read(pronto[0], &k, 1) != 1) {
        int st = 0;
        ::waitpid(figlio, &st, 0);
        FAIL() << "the other workstation stopped: " << st;
    }
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        Contratto_prova p(a.cliente, a.telaio2, Telaio_2);
        Esito_contratto e;
        EXPECT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        // 6 was drawn by the first contract, so the new one gets 7, although 6 is on the other
        // workstation's screen.
        EXPECT_EQ(e.numero, 7);
    }
    {
        // The held one is not saved over from here.
        Esito_contratto e;
        Contratto_vendita d;
        ASSERT_TRUE(d.Apri());
        ASSERT_TRUE(d.Carica(6, Data_contratto, 7));
        // Loading a held contract works, but read-only; the save is then refused even though its
        // values are good.
        EXPECT_TRUE(d.Sola_lettura());
        Contratto_prova q(a.cliente, a.telaio1, Telaio_1, 6);
        EXPECT_FALSE(salva(d, q, e));
    }
    // Releases the child only after both checks; sent earlier, contract 6 might no longer be held
    // while they run.
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::close(pronto[0]);
    ::close(via[1]);
}

namespace {

// An accessory line with defaults, so a case names only the fields that matter to it. Designated
// initializers must follow the order of declaration, so moving a field here can break the cases
// below.
struct Riga_accessorio_prova
{
    const char *tipo = "A", *articolo = "", *um = "";
    double qta = 1, prezzo = 0;
    // Record of the article in ARTICOLI, from which the cost is taken; 0 for a line not tied to
    // one, such as TAPPETI here.
    uint32_t recart = 0;
    // The line's goods account and sub-account; 0 and 0 when none is given.
    int mmcc = 0, ssss = 0;
};

// Fuller than riga: it also writes the description, unit, article record and goods account that
// the checks look at. Like riga, it fills only the contract's buffer.
void righe(Contratto_vendita &c, std::initializer_list<Riga_accessorio_prova> r)
{
    Tabella &b = c.Buffer();
    for (const Riga_accessorio_prova &x : r) {
        b.AppendBlank();
        b.ReplaceString("TIPO", x.tipo);
        b.ReplaceString("ARTICOLO", x.articolo);
        b.ReplaceString("DESC", QStringLiteral("Descrizione ") + QString::fromLatin1(x.articolo));
        b.ReplaceString("UM", x.um);
        b.ReplaceString("IVA", "22");
        b.ReplaceDouble("QTA", x.qta);
        b.ReplaceDouble("PREZZO", x.prezzo);
        b.ReplaceDouble("IMPORTO", x.qta * x.prezzo);
        b.ReplaceDouble("RECART", x.recart);
        b.ReplaceDouble("MMCC_MERCI", x.mmcc);
        b.ReplaceDouble("SSSS_MERCI", x.ssss);
        b.Commit();
    }
}

} // namespace

// The accessory lines' checks: the minimum markup over cost (10 % over a
// cost of 100,00 is 110,00, so 105,00 asks for the password), an article
// repeated (Annulla stops, Accetta and Accetta tutti go on), a goods
// discount line without the goods-discount VAT code, and the causal's goods
// accounts. Nothing is written by any of them.
TEST(RegistrazioneContratto, AccessoryLineChecks)
{
    Ambiente_salvataggio a;
    Tabella tab_mag, causamag, articoli, clienti;
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    const uint32_t mag = aggiungi(tab_mag, {{"MAGGSCOSTO", 10}});
    // The causals carry no code, so their position is their number: seven are added to reach
    // causal 7, the one contracts use. Only that one has MERCI "S"; causal 6 serves the case
    // without the accounts' check.
    for (int i = 1; i <= 7; ++i)
        aggiungi(causamag, {{"DESC", "Vendita"}, {"MERCI", i == 7 ? "S" : ""}});
    const uint32_t filtro = aggiungi(articoli, {{"CODICE", "FILTRO"}, {"COS_MED_PO", 100}});
    // The only goods account in the chart, 40/1. A line with 40/2 is therefore one whose account
    // does not exist.
    aggiungi(a.piacon, {{"PC_MMCC", 40}, {"PC_SSSS", 1}, {"PC_DESCRIZ", "Ricavi accessori"}});
    // Builds the whole expected question for a repeated article; only the line's number varies.
    const auto ripetuto = [](int riga) {
        return QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(riga) +
               QStringLiteral("\n\nArticolo movimentato più volte.\n\nCodice : TAPPETI\nDescrizione : Descrizione "
                              "TAPPETI\n\nCosa fare ?");
    };
    // The three flags at the end alter the surroundings rather than the lines: the customer's
    // note, the VAT code for goods discounts, and the causal.
    struct Caso
    {
        const char *nome;
        std::vector<Riga_accessorio_prova> righe;
        std::deque<int> risposte;
        bool esito;
        const char *messaggio; // the last text shown ("" when none is looked at)
        int domande = 0;       // " Verifica " questions asked
        bool senza_minimo = false, sconto_merce = false, causale_senza_conti = false;
    };
    // With three equal lines the question comes at the second and the third: answering 1 accepts
    // one line at a time and needs two answers, 3 accepts them all and needs one. A line of type
    // "V" must have a goods account under causal 7, while a line of type "A" may go without.
    const Caso casi[] = {
        {"sotto il ricarico", {{.articolo = "FILTRO", .prezzo = 105, .recart = filtro}}, {}, false, ""},
        {"al ricarico", {{.articolo = "FILTRO", .prezzo = 110, .recart = filtro}}, {}, true, ""},
        {"cliente senza minimo", {{.articolo = "FILTRO", .prezzo = 105, .recart = filtro}}, {}, true, "", 0, true},
        {"ripetuto, Annulla",
         {{.articolo = "TAPPETI", .prezzo = 50}, {.articolo = "TAPPETI", .prezzo = 50}},
         {2},
         false,
         "",
         1},
        {"ripetuto, Accetta",
         {{.articolo = "TAPPETI", .prezzo = 50},
          {.articolo = "TAPPETI", .prezzo = 50},
          {.articolo = "TAPPETI", .prezzo = 50}},
         {1, 1},
         true,
         "",
         2},
        {"ripetuto, Accetta tutti",
         {{.articolo = "TAPPETI", .prezzo = 50},
          {.articolo = "TAPPETI", .prezzo = 50},
          {.articolo = "TAPPETI", .prezzo = 50}},
         {3},
         true,
         "",
         1},
        {"sconto merce senza codice IVA",
         {{.articolo = "OMAGGIO", .um = "SM", .prezzo = 20}},
         {},
         false,
         "ATTENZIONE ! Codice \"OMAGGIO\" con Unità di Misura SM errata, alla Riga N° 1"},
        {"sconto merce con codice IVA",
         {{.articolo = "OMAGGIO", .um = "SM", .prezzo = 20}},
         {},
         true,
         "",
         0,
         false,
         true},
        {"codice vario senza conto",
         {{.tipo = "V", .articolo = "TRASPORTO", .prezzo = 30}},
         {},
         false,
         "ATTENZIONE ! Codice TRASPORTO con codice merci/spese non specificato"},
        {"conto inesistente",
         {{.articolo = "TAPPETI", .prezzo = 50, .mmcc = 40, .ssss = 2}},
         {},
         false,
         "ATTENZIONE ! Codice TAPPETI con codice merci/spese errato o inesistente"},
        {"conti giusti",
         {{.tipo = "V", .articolo = "TRASPORTO", .prezzo = 30, .mmcc = 40, .ssss = 1},
          {.articolo = "TAPPETI", .prezzo = 50}},
         {},
         true,
         ""},
        {"causale senza controllo conti",
         {{.tipo = "V", .articolo = "TRASPORTO", .prezzo = 30}},
         {},
         true,
         "",
         0,
         false,
         false,
         true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // Written for every case, with an empty note when the flag is off, because the area is
        // shared and the note of one case would otherwise carry over to the next.
        modifica(a.clienti, a.cliente, {{"NOTE2", k.senza_minimo ? "-- senza minimo" : ""}});
        modifica(tab_mag, mag, {{"SCO_MERCE", k.sconto_merce ? "22" : ""}});
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        for (const Riga_accessorio_prova &r : k.righe)
            righe(c, {r});
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        // The causal is changed in the state and in the values alike; changing only one would stop
        // at the causal's own check.
        if (k.causale_senza_conti) {
            p.s.causale = 6;
            p.v.insert(QStringLiteral("CODCAUSA"), 6.0);
        }
        a.servizi.prompts.calls.clear();
        a.servizi.prompts.answers = k.risposte;
        // The administrator's window of a price under the markup: its text read, then Esc.
        QString finestra;
        // Only the first case opens this window. It is modal and would block the call below, so
        // the step that reads and closes it has to be set up beforehand.
        if (!k.esito && k.righe.front().recart > 0)
            driveModal({[&](QWidget *w) {
                for (QLabel *l : w->findChildren<QLabel *>())
                    finestra += l->text();
                // Closing without a password refuses the price, which is why the case expects
                // false.
                press(w, Qt::Key_Escape);
            }});
        Totali_contratto t;
        Esito_contratto e;
        // Calls the checks directly instead of the whole save, so even the cases that pass write
        // nothing and can share one area.
        EXPECT_EQ(Ok_Documento_contratto(c, p.v, p.s, t, e), k.esito)
            << a.servizi.prompts.texts().join(u'|').toStdString();
        int domande = 0;
        for (const auto &call : a.servizi.prompts.calls)
            if (call.caption == u" Verifica ") {
                ++domande;
                EXPECT_EQ(call.text, ripetuto(domande + 1));
            }
        EXPECT_EQ(domande, k.domande);
        if (*k.messaggio) {
            ASSERT_FALSE(a.servizi.prompts.texts().isEmpty());
            EXPECT_EQ(a.servizi.prompts.texts().back(), QString::fromUtf8(k.messaggio));
        }
        if (!k.esito) {
            // Whatever the reason, a wrong line sends the user back to the same control, the grid
            // of the lines.
            EXPECT_EQ(e.campo, QStringLiteral("DBG_CON"));
        }
        if (!k.esito && k.righe.front().recart > 0) {
            EXPECT_TRUE(finestra.contains(QStringLiteral("Il prezzo impostato alla riga 1, pari ad € 105,00,")))
                << finestra.toStdString();
            EXPECT_TRUE(finestra.contains(QStringLiteral("Prezzo minimo consentito € 110,00")))
                << finestra.toStdString();
        }
    }
    // Holds after all the cases, including those whose checks passed: the number is still 5 and no
    // record was added.
    EXPECT_EQ(Record_vivi(a.contratt), 0);
    EXPECT_EQ(Record_vivi(a.contraac), 0);
    EXPECT_EQ(a.contatore(), 5);
}

// The road-setting job sheet: asked once the checks pass; Yes marks NOTE3_R
// (the note padded to 39 and a ".") and hands the contract's customer,
// frame, delivery and accessories to the sheet; a marked contract is not
// asked again and gives its plate to the frame's job sheets without one
// (a sheet with a plate keeps it); a used-vehicle sale is never asked.
TEST(RegistrazioneContratto, RoadSettingJobSheetAndThePlateOfItsSheets)
{
    Ambiente_salvataggio a;
    Tabella officina;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    // Details of the frame that the contract's form does not supply; the sheet must find them in
    // MEZZITEL.
    modifica(a.mezzitel, a.telaio1,
             {{"MARCA", "FIAT"}, {"MODELLO", "Panda"}, {"COLORE", "Bianco"}, {"MOTORE", "169A4000"}, {"ANNO", 2026}});
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nSi vuole generare la Scheda Officina per l'intervento "
                                           "di\nMessa su Strada del Telaio selezionato ?");
    // Counts over the whole test, as the prompts are never cleared here: 1 after the first save, 2
    // after the second, and still 2 to the end.
    const auto domande = [&] { return a.servizi.prompts.texts().count(domanda); };

    // No: saved without the mark.
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        riga(c, "TAPPETI", 2, 40);
        // The buffer is still on the line that riga has just appended, so the description goes to
        // that line.
        c.Buffer().ReplaceString("DESC", "Tappetini");
        c.Buffer().Commit();
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1);
        p.s.proponi_scheda_officina = true;
        p.v.insert(QStringLiteral("NOTE3_R"), QStringLiteral("Portare libretto"));
        a.servizi.prompts.answers = {ui::IDNO};
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(domande(), 1);
        EXPECT_FALSE(e.scheda_officina);
        a.contratt.Refresh();
        a.contratt.Go(e.record);
        EXPECT_EQ(a.contratt.GetString("NOTE3_R").trimmed(), QStringLiteral("Portare libretto"));
    }
    // Loaded again, Yes: the mark, and what the sheet takes.
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1, 6);
        p.s.proponi_scheda_officina = true;
        // The note is given again without the final mark, and the contract saved with No has none,
        // so the question is put once more.
        p.v.insert(QStringLiteral("NOTE3_R"), QStringLiteral("Portare libretto"));
        p.v.insert(QStringLiteral("DATA_R"), QDate(2026, 3, 20));
        p.v.insert(QStringLiteral("ORA_R"), QStringLiteral("10:30"));
        a.servizi.prompts.answers = {ui::IDYES};
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(domande(), 2);
        EXPECT_TRUE(e.scheda_officina);
        a.contratt.Refresh();
        a.contratt.Go(e.record);
        // "Portare libretto" has 16 characters: 23 blanks bring it to 39 and the dot is the 40th.
        // GetString is used, without trimming, so that the padding counts in the comparison.
        EXPECT_EQ(a.contratt.GetString("NOTE3_R"), QStringLiteral("Portare libretto").leftJustified(39, u' ') + u'.');
        Scheda_da_contratto d;
        // Reads by record number what the sheet needs, after the save: contract, customer, frame
        // and lines are taken as stored, not from the form's values.
        ASSERT_TRUE(Leggi_scheda_da_contratto(e.record, d));
        EXPECT_EQ(d.record_cliente, a.cliente);
        EXPECT_EQ(d.telaio, Telaio_1);
        EXPECT_TRUE(d.veicolo);
        EXPECT_EQ(d.marca, QStringLiteral("FIAT"));
        // The plate typed in the contract, not one seeded with the frame.
        EXPECT_EQ(d.targa, QStringLiteral("GA123BC"));
        EXPECT_EQ(d.anno, 2026);
        EXPECT_EQ(d.consegna, QStringLiteral("Estremi per la Consegna - Data 20.03.2026  Ora : 10:30"));
        EXPECT_EQ(d.accessori, (QStringList{QStringLiteral("TAPPETI / Tappetini")}));
    }
    // Marked: not asked again; the new plate goes to the frame's sheets
    // without one.
    const uint32_t senza = aggiungi(officina, {{"NUMERO", 1}, {"TELAIO", Telaio_1}});
    const uint32_t con = aggiungi(officina, {{"NUMERO", 2}, {"TELAIO", Telaio_1}, {"TARGA", "XX000XX"}});
    const uint32_t altro = aggiungi(officina, {{"NUMERO", 3}, {"TELAIO", Telaio_2}});
    // A sheet of the frame held on another workstation's screen.
    const uint32_t tenuta = aggiungi(officina, {{"NUMERO", 4}, {"TELAIO", Telaio_1}});
    Tabella altrove;
    apriTabella(altrove, QStringLiteral("OFFICINA"));
    // Locked through a second handle on the same table, so that the save finds the record taken.
    ASSERT_TRUE(altrove.Rlock(tenuta));
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6, Data_contratto, 7));
        // The mark in NOTE3_R is what the loaded contract is recognised by.
        ASSERT_TRUE(c.Scheda_officina_generata());
        Contratto_prova p(a.cliente, a.telaio1, Telaio_1, 6);
        p.s.proponi_scheda_officina = true;
        // The plate is passed on to the sheets only on this request; the proposal above is left on
        // to show that the mark alone silences it.
        p.s.aggiorna_targa_schede = true;
        p.v.insert(QStringLiteral("MTARGA"), QStringLiteral("GB456CD"));
        Esito_contratto e;
        // The save must succeed although one of the sheets is locked: that sheet is passed over,
        // it does not stop the contract.
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(domande(), 2);
        a.contratt.Refresh();
        a.contratt.Go(e.record);
        // This time the values hold no NOTE3_R at all, and the mark is still there after the save.
        EXPECT_TRUE(a.contratt.GetString("NOTE3_R").endsWith(u'.'));
    }
    officina.Refresh();
    altrove.Unlock(0);
    // Four sheets, one reason each: without a plate it takes the new one, with a plate it keeps
    // its own, on another frame it is left alone, and the locked one stays empty.
    for (auto [record, targa] :
         {std::pair{senza, "GB456CD"}, std::pair{con, "XX000XX"}, std::pair{altro, ""}, std::pair{tenuta, ""}}) {
        officina.Go(record);
        EXPECT_EQ(officina.GetTrimString("TARGA"), QString::fromLatin1(targa)) << record;
    }
    // A used-vehicle sale is never asked.
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        // A new contract on frame 2, still free; frame 1 is committed to contract 6 and would be
        // refused.
        Contratto_prova p(a.cliente, a.telaio2, Telaio_2);
        p.s.proponi_scheda_officina = true;
        // With the proposal on, as before, this flag is the only thing that can keep the question
        // away for an unmarked contract.
        p.s.vendita_usato = true;
        Esito_contratto e;
        ASSERT_TRUE(salva(c, p, e)) << a.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(domande(), 2);
        EXPECT_FALSE(e.scheda_officina);
    }
}
