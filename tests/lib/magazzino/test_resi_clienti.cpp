// Customer returns: the checks of a confirmation, the load, unload and
// replacement order it generates (numbers, stock, commitments), the
// deletion that undoes them, a confirmation killed mid-posting, and the
// search of the delivery documents over three years.

#include "lib/magazzino/resi_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../documenti/magazzino_fixture.h"
#include "../tabelle_prova.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives Reso_cliente against real table files in a scratch work area and judges it by what it
// leaves on disk. Each test builds an Ambiente_resi, fills the same two-line return through reso,
// queues answers for the scripted prompts, calls Salva or Elimina, and then reads the tables
// through the fixture's own handles. Competing workstations and killed processes are played by
// forked children that work on the same files and report back through their exit status. The date
// here belongs to the standard return and is also half of its lookup key.
const QDate Giorno(2025, 3, 10);

// Fixture with its own handle on each table a return touches, separate from those Reso_cliente
// opens, so the checks see the files and not the object's memory. Members are destroyed in reverse
// order, so the table handles go before the prompt services and the work area.
struct Ambiente_resi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, clienti, condpag, vettori, residif, resicau, movmag, movdet, ordcli, ordmovc,
        ordnotc, resi, resimov, depositi;
    // Record numbers given by aggiungi. For the causals the record number is also the code that
    // the settings and the generated documents carry, which is why the tests compare t.caureg with
    // e.carico.
    uint32_t carico = 0, scarico = 0, ordine = 0, a1 = 0, a2 = 0;

    // The one list pairing handles with file names. chiudi and riapri both walk it, so a table
    // added to the fixture must be added here too or it stays unopened.
    std::vector<std::pair<Tabella *, const char *>> tabelle()
    {
        return {{&tab_mag, "TAB_MAG"}, {&causali, "CAUSAMAG"}, {&articoli, "ARTICOLI"}, {&clienti, "CLIENTI"},
                {&condpag, "CONDPAG"}, {&vettori, "VETTORI"},  {&residif, "RESIDIF"},   {&resicau, "RESICAU"},
                {&movmag, "MOVMAG"},   {&movdet, "MOVDET"},    {&ordcli, "ORDCLI"},     {&ordmovc, "ORDMOVC"},
                {&ordnotc, "ORDNOTC"}, {&resi, "RESI"},        {&resimov, "RESIMOV"},   {&depositi, "DEPOSITI"}};
    }
    // Must run before the files are replaced on disk: a handle left open would go on reading the
    // file that was removed.
    void chiudi()
    {
        for (auto [t, n] : tabelle())
            t->Close();
    }
    void riapri()
    {
        for (auto [t, n] : tabelle())
            apriTabella(*t, QString::fromLatin1(n));
    }
    // The files a return writes (tables, indexes, the in-doubt file) copied
    // from one folder to another; journals left in the target go.
    static void copiaFile(const QString &da, const QString &a)
    {
        QDir().mkpath(a);
        for (const QString &f : QDir(a).entryList({QStringLiteral("_REG*")}, QDir::Files))
            QFile::remove(QDir(a).filePath(f));
        // Prefixes rather than full names, so that a table and its indexes are copied together; a
        // table restored without its indexes would no longer agree with them.
        const QStringList nomi = {QStringLiteral("RESI*"), QStringLiteral("MOVM*"),    QStringLiteral("MOVD*"),
                                  QStringLiteral("ORD*"),  QStringLiteral("OMC*"),     QStringLiteral("ART*"),
                                  QStringLiteral("DEPO*"), QStringLiteral("TAB_MAG*"), QStringLiteral("_SOSPREG*")};
        for (const QString &f : QDir(da).entryList(nomi, QDir::Files)) {
            // QFile::copy refuses to overwrite, so the old file has to go first.
            QFile::remove(QDir(a).filePath(f));
            EXPECT_TRUE(QFile::copy(QDir(da).filePath(f), QDir(a).filePath(f))) << f.toStdString();
        }
    }

    Ambiente_resi()
    {
        // The handles must be open before the first aggiungi below.
        riapri();
        // The signs tell what a causal does to the article: this one adds to the loaded quantity
        // and to the stock, while the unload adds to the unloaded quantity and lowers the stock.
        carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO RESO")},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"GIACENZA", QStringLiteral("+")}});
        scarico = aggiungi(causali, {{"DESC", QStringLiteral("SCARICO RESO")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")}});
        ordine = aggiungi(causali, {{"DESC", QStringLiteral("ORDINE RESO")}, {"TIPO", QStringLiteral("O")}});
        // Record 1 holds both counters and settings. The counters keep the last number used, so
        // the first return is 1 and the first movement tried is 6. DEPOSITI set to S turns the
        // deposits on; CAUSARIC, MMCC_RICAM and SSSS_RICAM hold the load, unload and order
        // causals.
        aggiungi(tab_mag, {{"N_REGISTRA", 5},
                           {"N_RESI", 0},
                           {"N_ORDCLI", 0},
                           {"DEPOSITI", QStringLiteral("S")},
                           {"CAUSARIC", int(carico)},
                           {"MMCC_RICAM", int(scarico)},
                           {"SSSS_RICAM", int(ordine)}});
        // The opening stocks, 10 for A1 and 4 for A2, are the base of every stock figure checked
        // in the tests.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("TRAPANO")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"GIACENZA", 10}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("FRESA")}, {"GIACENZA", 4}});
        // The customer is identified by the pair 1 and 7, which reso and the invoice fixtures
        // repeat; payment 1 is the record added on the next line.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"COD_PAG", 1}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("CORRIERE NORD")}});
        aggiungi(residif, {{"CODICE", QStringLiteral("ROT")}, {"DIFETTO", QStringLiteral("ROTTO")}});
        aggiungi(resicau, {{"CODICE", QStringLiteral("TRA")}, {"CAUSA", QStringLiteral("TRASPORTO")}});
        // Movement 6 is already taken: the generated ones skip it.
        aggiungi(movmag, {{"N_REGISTRA", 6}, {"DATA_REG", QDate(2025, 1, 2)}, {"TIPO", QStringLiteral("C")}});
    }

    // Refresh comes first because the value was usually written through another handle or by
    // another process.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    static int vivi(Tabella &t) { return Record_vivi(t); }
    // Every number of every live record of the tables a return writes,
    // its counters included.
    std::map<std::string, double> stato()
    {
        // Keys are made of table name, record number and field, so two snapshots can be compared
        // entry by entry and a difference names the exact cell.
        std::map<std::string, double> m;
        for (Tabella *t : {&articoli, &depositi, &movmag, &movdet, &ordcli, &ordmovc, &resi, &resimov, &tab_mag}) {
            t->Refresh();
            t->SetOrder(0);
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                // Deleted records are skipped, so a record appended and then deleted by an undo
                // compares equal to one that never existed.
                if (t->IsDeleted())
                    continue;
                // Only numeric fields are taken: a change limited to a text or a date does not
                // show in the comparison.
                for (const DbfField &f : t->Fields())
                    if (f.type == 'N')
                        m[t->TableName().toStdString() + "#" + std::to_string(r) + "." + f.name] = t->GetDouble(f.name);
            }
        }
        return m;
    }

    // A return of 3 A1 (all three documents, invoice 40) and 2 A2 (load
    // only, no document number).
    static void reso(Reso_cliente &r)
    {
        // Starting with Nuovo lets a test call this again on the same object and get the same
        // return each time, whatever the previous case had spoiled. A failed ASSERT in here leaves
        // only this function, not the calling test.
        r.Nuovo();
        r.testata.data = Giorno;
        r.testata.mmcc = 1;
        r.testata.ssss = 7;
        r.testata.pagamento = 1;
        r.testata.note = QStringLiteral("RIF 12");
        Nuova_riga_reso l;
        // Typed in lower case on purpose, like the defect code below; the messages and the order
        // lines later show the article as A1.
        l.articolo = QStringLiteral("a1");
        l.qta = 3;
        l.tipodif = QStringLiteral("rot");
        l.tipocau = QStringLiteral("TRA");
        l.numfat = 40;
        l.datfat = QDate(2025, 2, 1);
        l.tipodoc = QStringLiteral("F");
        l.codvet = 1;
        l.ordine = l.carico = l.scarico = true;
        ASSERT_TRUE(r.Aggiungi_riga(l));
        // The same struct is reused, so the second line keeps the defect, cause, document date,
        // kind and carrier of the first; only what is set again differs.
        l.articolo = QStringLiteral("A2");
        l.qta = 2;
        // The missing document number makes Salva ask a question, so each test that wants the
        // return stored must queue a Si for it.
        l.numfat = 0;
        l.ordine = l.scarico = false;
        ASSERT_TRUE(r.Aggiungi_riga(l));
    }
};

} // namespace

// Follows one return through its whole life: confirmation, a check of each table written,
// reloading in a fresh object, and deletion back to the opening figures.
TEST(ResiClienti, ConfirmationGeneratesLoadUnloadAndOrderAndDeletionUndoesThem)
{
    Ambiente_resi e;
    Reso_cliente r;
    ASSERT_TRUE(r.Apri());
    EXPECT_TRUE(e.servizi.prompts.texts().isEmpty()); // the three causals are valid
    EXPECT_EQ(r.Prossimo_numero(), 1);
    Ambiente_resi::reso(r);
    // The line without a document number asks; Yes accepts it.
    e.servizi.prompts.answers.push_back(Si);
    // On failure the texts of all prompts are printed, since they tell which check refused.
    ASSERT_TRUE(r.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Articolo A2 con N° Documento non specificato. Accetti lo stesso ?"));

    const Testata_reso &t = r.testata;
    EXPECT_EQ(t.numero, 1);
    // Movement 6 is taken: load 7, unload 8.
    EXPECT_EQ(t.numreg, 7);
    EXPECT_EQ(t.caureg, int(e.carico));
    // Load and unload are separate movements and draw consecutive numbers from the same counter.
    EXPECT_EQ(t.numsca, 8);
    EXPECT_EQ(t.causca, int(e.scarico));
    EXPECT_EQ(t.numord, 1);
    EXPECT_EQ(t.cauord, int(e.ordine));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_RESI"), 1);
    // The counter ends on the last number given, 8, having passed over the taken 6.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 8);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 1);

    // Stock: A1 in by 3 and out by 3, A2 in by 2; deposit 1 follows.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 10);
    // A1's stock is 10 + 3 - 3 = 10, the same as if nothing had been posted, so the loaded and
    // unloaded totals are what prove that both movements reached the article.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_QU"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_SCA_QU"), 3);
    // A2 is only loaded: 4 + 2 = 6.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 6);
    // Only lines flagged for the order raise the commitment, so A2 stays at zero.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 0);

    // The movements: headers with the return as document, lines by flag.
    e.movmag.Refresh();
    e.movmag.SetOrder(1);
    // The index key is the number right-aligned on six characters followed by the date as
    // yyyymmdd; without the five leading spaces the seek would miss.
    ASSERT_TRUE(e.movmag.Seek(QStringLiteral("     7") + QStringLiteral("20250310")));
    EXPECT_EQ(e.movmag.GetTrimString("TIPO"), QStringLiteral("C"));
    EXPECT_EQ(e.movmag.GetInteger("N_DOCUMENT"), 1);
    // A load names only the entering deposit, and the unload below names the leaving one.
    EXPECT_EQ(e.movmag.GetInteger("DEP_ENTRA"), 1);
    EXPECT_EQ(e.movmag.GetInteger("DEP_ESCE"), 0);
    ASSERT_TRUE(e.movmag.Seek(QStringLiteral("     8") + QStringLiteral("20250310")));
    EXPECT_EQ(e.movmag.GetTrimString("TIPO"), QStringLiteral("S"));
    EXPECT_EQ(e.movmag.GetInteger("DEP_ESCE"), 1);
    // Two load lines, A1 and A2, and one unload line, A1.
    EXPECT_EQ(Ambiente_resi::vivi(e.movdet), 3);

    // The order: the reference, the document line, the article.
    e.ordcli.Refresh();
    e.ordcli.GoTop();
    EXPECT_EQ(e.ordcli.GetTrimString("NOTE"), QStringLiteral("NS. Rif. Reso n. 1 del 10.03.2025"));
    EXPECT_EQ(e.ordcli.GetTrimString("SIGLA_ORD"), QStringLiteral("B"));
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_EQ(e.ordcli.GetInteger("PAGAMENTO"), 1);
    QStringList righe;
    e.ordmovc.Refresh();
    e.ordmovc.SetOrder(1);
    for (e.ordmovc.GoTop(); !e.ordmovc.Eof(); e.ordmovc.Skip())
        righe << QString::number(e.ordmovc.GetInteger("DETTAGLIO")) + QLatin1Char(' ') +
                     e.ordmovc.GetTrimString("ARTICOLO") + QLatin1Char(' ') + e.ordmovc.GetTrimString("DESC") +
                     QLatin1Char(' ') + QString::number(e.ordmovc.GetDouble("QTAORD"));
    // The rows coded .3 carry text with quantity zero: the note of the return, then the reference
    // to invoice 40. The article row follows them, and A2 is absent because its order flag is off.
    EXPECT_EQ(righe, QStringList({QStringLiteral("1 .3 RIF 12 0"),
                                  QStringLiteral("2 .3 NS. Rif. Fattura N. 40 del 01.02.2025 0"),
                                  QStringLiteral("3 A1 TRAPANO 3")}));

    // The return and its lines.
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 1);
    EXPECT_EQ(Ambiente_resi::vivi(e.resimov), 2);

    // Loaded again: the display fields come back, then F3 undoes it all.
    r.Chiudi();
    // A fresh object, so what it shows has to come from the files and not from the one that saved
    // the return.
    Reso_cliente s;
    ASSERT_TRUE(s.Apri());
    // The lookup needs both number and date, and gives 0 when no return matches.
    const uint32_t rec = s.Trova(1, Giorno);
    ASSERT_GT(rec, 0u);
    EXPECT_EQ(s.Trova(1, Giorno.addDays(1)), 0u); // another date is another return
    ASSERT_TRUE(s.Carica_record(rec));
    Tabella &b = s.Buffer();
    b.GoTop();
    // The descriptions are looked up again from the codes ROT, TRA and carrier 1 when the return
    // is loaded.
    EXPECT_EQ(b.GetTrimString("DESCDIF"), QStringLiteral("ROTTO"));
    EXPECT_EQ(b.GetTrimString("DESCCAU"), QStringLiteral("TRASPORTO"));
    EXPECT_EQ(b.GetTrimString("VETTORE"), QStringLiteral("CORRIERE NORD"));
    EXPECT_EQ(b.GetInteger("RECART"), int(e.a1));
    // The status says so once the return is locked.
    QString stato;
    // The locks are sampled inside the status callback, that is while Elimina is still running; a
    // check made after it returns could not show that they were held.
    bool bloccato = false;
    s.stato = [&](const QString &testo) {
        stato = testo;
        bloccato = e.resi.LockedByAnyone(rec) && e.resimov.LockedByAnyone(0);
    };
    ASSERT_TRUE(s.Elimina());
    // The callback refers to locals declared after s, which are destroyed before it, so it is
    // detached as soon as it has served.
    s.stato = nullptr;
    EXPECT_EQ(stato, QStringLiteral(" Eliminazione Reso in corso"));
    EXPECT_TRUE(bloccato);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 10);
    // A1's stock is 10 with or without the undo; the loaded total falling from 3 to 0 is what
    // shows that the load was taken back.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_QU"), 0);
    // The load of 2 is taken back: 6 - 2 = 4.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.movmag), 1); // movement 6 stays
    EXPECT_EQ(Ambiente_resi::vivi(e.movdet), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.ordcli), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.ordmovc), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.resimov), 0);
}

// Each check stops the confirmation with its own words and writes nothing.
TEST(ResiClienti, ChecksRefuseWithTheirOwnWords)
{
    // All the cases share one environment and one object, which works because a refused
    // confirmation must leave the tables untouched.
    Ambiente_resi e;
    // One way to spoil a valid return and the exact message expected for it; nome appears in the
    // failure trace.
    struct Caso
    {
        const char *nome;
        std::function<void(Reso_cliente &)> guasta;
        QString messaggio;
    };
    // Spoils a field of the first buffer row, the A1 line. The write is chosen by the variant's
    // type and not by its validity, so an empty QString or QDate() still reaches the text or date
    // branch and blanks the field.
    auto riga = [](Reso_cliente &r, const char *campo, const QVariant &v) {
        Tabella &b = r.Buffer();
        b.GoTop();
        if (v.typeId() == QMetaType::QString)
            b.ReplaceString(campo, v.toString());
        else if (v.typeId() == QMetaType::QDate)
            b.ReplaceDate(campo, v.toDate());
        else
            b.ReplaceDouble(campo, v.toDouble());
        b.Commit();
    };
    // Each entry breaks one thing in a return that is otherwise valid. Payment 9 has no record in
    // CONDPAG, number 5 is above the counter at 0, and 31.02.2025 is not a day of the calendar.
    const std::vector<Caso> casi = {
        {"no customer", [](Reso_cliente &r) { r.testata.ssss = 0; },
         QStringLiteral("ATTENZIONE ! Selezionare il cliente")},
        {"customer not chosen", [](Reso_cliente &r) { r.cliente_confermato = false; },
         QStringLiteral("ATTENZIONE ! Cliente errato")},
        {"no payment", [](Reso_cliente &r) { r.testata.pagamento = 9; },
         QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento")},
        {"number above the counter", [](Reso_cliente &r) { r.testata.numero = 5; },
         QStringLiteral("ATTENZIONE ! N° Reso maggiore di quello esistente in tabella")},
        {"wrong date text", [](Reso_cliente &r) { r.testata.data_testo = QStringLiteral("31.02.2025"); },
         QStringLiteral("ATTENZIONE ! Inserire la data del reso")},
        {"quantity", [&](Reso_cliente &r) { riga(r, "QTA", 0.0); },
         QStringLiteral("ATTENZIONE ! Articolo A1 con qtà non specificata.")},
        {"defect", [&](Reso_cliente &r) { riga(r, "TIPODIF", QString()); },
         QStringLiteral("ATTENZIONE ! Articolo A1 con Codice Difetto non specificato.")},
        {"cause", [&](Reso_cliente &r) { riga(r, "TIPOCAU", QString()); },
         QStringLiteral("ATTENZIONE ! Articolo A1 con Codice Causa Difetto non specificato.")},
        {"document date", [&](Reso_cliente &r) { riga(r, "DATFAT", QDate()); },
         QStringLiteral("ATTENZIONE ! Articolo A1 con Data Documento non specificata.")},
        {"document kind", [&](Reso_cliente &r) { riga(r, "TIPODOC", QString()); },
         QStringLiteral("ATTENZIONE ! Articolo A1 con Tipo Documento non specificato.")},
        {"no live line",
         [&](Reso_cliente &r) {
             // The rows stay in the buffer with ELIMINATO set to 1; the check has to count live
             // rows, not records.
             Tabella &b = r.Buffer();
             for (uint32_t i = 1; i <= b.RecCount(); ++i) {
                 b.Go(i);
                 b.ReplaceDouble("ELIMINATO", 1);
                 b.Commit();
             }
         },
         QStringLiteral("ATTENZIONE ! Reso senza dettagli")},
    };
    Reso_cliente r;
    ASSERT_TRUE(r.Apri());
    // Taken once, before the loop: since no case may write, every case is compared with the same
    // starting state.
    const auto prima = e.stato();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_resi::reso(r);
        c.guasta(r);
        // Covers the question about A2 in the cases that get that far.
        e.servizi.prompts.answers.push_back(Si);
        EXPECT_FALSE(r.Salva());
        // An answer left unused by a case that stopped earlier would otherwise be consumed by the
        // next one.
        e.servizi.prompts.answers.clear();
        EXPECT_EQ(e.servizi.prompts.texts().last(), c.messaggio);
        EXPECT_EQ(e.stato(), prima);
    }
    // A line without document number refused by No: nothing written either.
    Ambiente_resi::reso(r);
    // No answer is queued here, and the question about A2 then counts as refused.
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(e.stato(), prima);
    // No line marked for a document: the question, then only the return.
    Ambiente_resi::reso(r);
    Tabella &b = r.Buffer();
    // Clears the three document flags on both rows, so that no load, unload or order is asked for.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        for (const char *f : {"GENORD", "GENCAR", "GENSCA"})
            b.ReplaceDouble(f, 0);
        b.Commit();
    }
    // Two questions this time, in this order: A2 without a document number, then no article
    // selected for any document.
    e.servizi.prompts.answers = {Si, Si};
    ASSERT_TRUE(r.Salva());
    EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("Nessun Articolo selezionato")));
    // The numbers and the causals must all stay zero: a causal without its number would point to a
    // document that does not exist.
    EXPECT_EQ(r.testata.numreg + r.testata.caureg + r.testata.numsca + r.testata.causca + r.testata.numord +
                  r.testata.cauord,
              0);
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 1);
    // Only movement 6 of the fixture.
    EXPECT_EQ(Ambiente_resi::vivi(e.movmag), 1);
}

// A wrong causal in the settings warns at the opening and its document is
// never generated.
TEST(ResiClienti, AWrongCausalWarnsAndSkipsItsDocument)
{
    Ambiente_resi e;
    e.tab_mag.Go(1);
    e.tab_mag.ReplaceDouble("CAUSARIC", double(e.scarico)); // an unload is no load causal
    e.tab_mag.Commit();
    Reso_cliente r;
    ASSERT_TRUE(r.Apri());
    // Exactly one warning: the other two causals are still valid and must not be mentioned.
    ASSERT_EQ(e.servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(e.servizi.prompts.texts().first().startsWith(
        QStringLiteral("ATTENZIONE !\n\nLa Causale per il Carico della Merce Resa è errata")));
    // Zeroing the causal at the opening is what later keeps Salva from generating the load.
    EXPECT_EQ(r.causale_carico, 0);
    Ambiente_resi::reso(r);
    e.servizi.prompts.answers.push_back(Si);
    ASSERT_TRUE(r.Salva());
    EXPECT_EQ(r.testata.numreg, 0);
    // With no load generated, the unload takes the first free number, 7, instead of 8.
    EXPECT_EQ(r.testata.numsca, 7);
    // Unloaded without having been loaded: 10 - 3 = 7. A2, which was marked for the load only,
    // keeps its 4.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 7);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
}

// Deleting a return whose order was partly delivered asks first, naming the
// delivered quantity; then it lowers the commitment by the residual only.
TEST(ResiClienti, DeletingAPartlyDeliveredOrderAsksAndTakesBackTheResidual)
{
    Ambiente_resi e;
    {
        // The inner scope destroys the saving object before the order is altered through the
        // fixture's handles.
        Reso_cliente r;
        ASSERT_TRUE(r.Apri());
        Ambiente_resi::reso(r);
        e.servizi.prompts.answers.push_back(Si);
        ASSERT_TRUE(r.Salva());
    }
    // One piece of the order delivered (and taken off the commitment).
    e.ordmovc.Refresh();
    // Plays the delivery by hand: 1 of the 3 ordered pieces goes to QTACONS, and the article's
    // commitment is lowered to match, from 3 to 2.
    for (e.ordmovc.GoTop(); !e.ordmovc.Eof(); e.ordmovc.Skip())
        if (e.ordmovc.GetTrimString("ARTICOLO") == u"A1") {
            e.ordmovc.ReplaceDouble("QTACONS", 1);
            e.ordmovc.Commit();
        }
    e.articoli.Go(e.a1);
    e.articoli.ReplaceDouble("IMPEGNATO", 2);
    e.articoli.Commit();

    Reso_cliente s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica_record(s.Trova(1, Giorno)));
    // This first answer gives the deletion up, and both the return and its order must still be
    // there.
    e.servizi.prompts.answers.push_back(7);
    EXPECT_FALSE(s.Elimina());
    EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("per una quantità di 1")));
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 1);
    EXPECT_EQ(Ambiente_resi::vivi(e.ordcli), 1);
    e.servizi.prompts.answers.push_back(Si);
    ASSERT_TRUE(s.Elimina());
    // The residual is 3 ordered - 1 delivered = 2, and 2 - 2 = 0; taking back the whole ordered
    // quantity would leave -1.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.ordcli), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 0);
}

namespace {

// Workstation B, a child process with its own work area, acts and at its
// first question (before its locks) lets A act (pronto, then via); exit
// 0 when B was refused with parole, 1 when it went through.
pid_t stazioneReso(Ambiente_resi &e, int pronto, int via, const std::function<bool(Reso_cliente &)> &agisci,
                   const QString &parole)
{
    // The child inherits a copy of the fixture and of the answers queued so far, so the caller
    // must set them before calling this.
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    e.area.Postazione(1);
    // Makes only the first question a meeting point. The caller sends a single byte, so a second
    // stop would block the child forever.
    bool fermato = false;
    e.servizi.prompts.onCall = [&](const ui::PromptCall &) {
        char c = 'r';
        // One byte on pronto says that B is waiting; the read on via then blocks until A has
        // finished. A broken exchange ends with status 3. _exit skips the destructors, so the
        // child does not tear down a fixture that the parent is still using.
        if (!std::exchange(fermato, true) && (::write(pronto, &c, 1) != 1 || ::read(via, &c, 1) != 1))
            ::_exit(3);
    };
    Reso_cliente r;
    if (!r.Apri() || agisci(r))
        ::_exit(1);
    // Status 2 means that B was refused but not as expected: without having asked anything, or
    // with other words at the end.
    const QStringList testi = e.servizi.prompts.texts();
    ::_exit(fermato && !testi.isEmpty() && testi.last().contains(parole) ? 0 : 2);
}

} // namespace

// While B waits on a question, before its locks, A stores a return with
// the number B typed, or deletes the return B is deleting: B is refused
// under its locks and nothing is written or taken back twice.
TEST(ResiClienti, AnotherWorkstationBetweenTheChecksAndTheLocks)
{
    Ambiente_resi e;
    // With the counter at 3, the typed number 2 passes the check against the counter, so only the
    // presence of the same return can refuse it.
    modifica(e.tab_mag, 1, {{"N_RESI", 3}});
    // The number is set after reso, because its Nuovo starts the return over. Returning true lets
    // the callers chain it with Salva.
    const auto digitato = [](Reso_cliente &r) {
        Ambiente_resi::reso(r);
        r.testata.numero = 2;
        return true;
    };
    // Two one-way channels: B writes on pronto when it reaches its question, and the parent writes
    // on via to let it go on.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    char c = 0;
    // B asks about A2's missing document number; A stores return 2 meanwhile.
    e.servizi.prompts.answers = {Si};
    pid_t b = stazioneReso(
        e, pronto[1], via[0], [&](Reso_cliente &r) { return digitato(r) && r.Salva(); },
        QStringLiteral("ATTENZIONE ! Reso già presente in archivio"));
    // From here B has passed its checks and holds no locks yet, which is the interval under test.
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    {
        Reso_cliente a;
        ASSERT_TRUE(a.Apri());
        digitato(a);
        // The child's copy of the queue is its own; A needs an answer for its own question about
        // A2.
        e.servizi.prompts.answers = {Si};
        ASSERT_TRUE(a.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    }
    // Only now does B get past its question, with return 2 already stored by A.
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    int st = 0;
    ::waitpid(b, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 1);
    EXPECT_EQ(Ambiente_resi::vivi(e.resimov), 2);
    EXPECT_EQ(Ambiente_resi::vivi(e.movmag), 3); // 6 and A's load and unload
    // Loaded once: 4 + 2 = 6. A second posting by B would give 8.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 6);
    // A typed number below the counter does not move it.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_RESI"), 3);

    // Its order partly delivered: B's deletion asks, A deletes meanwhile.
    e.ordmovc.Refresh();
    // The partial delivery is there to make Elimina ask, since the question is the only point
    // where B can be held.
    for (e.ordmovc.GoTop(); !e.ordmovc.Eof(); e.ordmovc.Skip())
        if (e.ordmovc.GetTrimString("ARTICOLO") == u"A1") {
            e.ordmovc.ReplaceDouble("QTACONS", 1);
            e.ordmovc.Commit();
        }
    e.servizi.prompts.answers = {Si};
    b = stazioneReso(
        e, pronto[1], via[0], [](Reso_cliente &r) { return r.Carica_record(r.Trova(2, Giorno)) && r.Elimina(); },
        QStringLiteral("ATTENZIONE !\n\nReso eliminato da altro utente."));
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    {
        // A deletes the same return in full while B, which has already loaded it, is still waiting
        // for its answer.
        Reso_cliente a;
        ASSERT_TRUE(a.Apri());
        ASSERT_TRUE(a.Carica_record(a.Trova(2, Giorno)));
        e.servizi.prompts.answers = {Si};
        ASSERT_TRUE(a.Elimina());
    }
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    ::waitpid(b, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    // Taken back once: A1's load and unload gone, A2 back to 4.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_QU"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_SCA_QU"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 0);
    EXPECT_EQ(Ambiente_resi::vivi(e.movmag), 1);
    for (int f : {pronto[0], pronto[1], via[0], via[1]})
        ::close(f);
}

// With deposits on, the deposit table is held whole with the movements, at
// the confirmation and at the deletion; the status names the number given.
TEST(ResiClienti, DepositsAreLockedWithTheMovementsAndTheStatusNamesTheNumber)
{
    Ambiente_resi e;
    {
        Reso_cliente r;
        ASSERT_TRUE(r.Apri());
        ASSERT_TRUE(r.depositi);
        Ambiente_resi::reso(r);
        e.servizi.prompts.answers.push_back(Si);
        // The checks and the locking step are called by hand, as two separate steps, so that the
        // locks can be seen between taking and releasing them; inside Salva they would be gone by
        // the time it returns.
        ASSERT_TRUE(r.Ok_Documento());
        ASSERT_TRUE(r.Ok_LockF10(true));
        EXPECT_TRUE(r.Tabella_di(QStringLiteral("MOVMAG")).FileLocked());
        EXPECT_TRUE(r.Tabella_di(QStringLiteral("DEPOSITI")).FileLocked());
        // The locks are released before the real confirmation, which takes them again itself.
        r.Ok_LockF10(false);
        EXPECT_FALSE(r.Tabella_di(QStringLiteral("DEPOSITI")).FileLocked());

        QStringList stati;
        r.stato = [&](const QString &testo) { stati << testo; };
        // Salva runs the checks again, so the question about A2 comes back and needs a second
        // answer.
        e.servizi.prompts.answers.push_back(Si);
        ASSERT_TRUE(r.Salva());
        EXPECT_EQ(stati, QStringList{QStringLiteral(" Aggiornamento Reso n° 1 del 10.03.2025 in corso...")});
    }
    // Another user holds the deposits: the deletion waits on the table
    // itself, is given up and leaves everything stored.
    struct Rinuncia_resi : Finestra_blocco
    {
        // A wait window without a screen: it records the lines it is asked to show, and its return
        // values make the waiter give up instead of trying again.
        QStringList *righe;
        explicit Rinuncia_resi(QStringList *r) : righe(r) {}
        void Imposta_righe(const QStringList &r) override { *righe << r; }
        bool Mostra() override { return true; }
        bool Attendi(int) override { return true; }
    };
    QStringList attese;
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Rinuncia_resi>(&attese); };
    // The hook is global and its lambda refers to the local attese. Resetting it in a destructor
    // also covers an ASSERT that leaves the test early, and this object, declared after attese, is
    // destroyed before it.
    struct Ripristino
    {
        ~Ripristino() { Ganci_lib().finestra_blocco = nullptr; }
    } ripristino;
    // The lock is held through the fixture's handle, which stands in for the other user.
    ASSERT_TRUE(e.depositi.Flock());
    Reso_cliente s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica_record(s.Trova(1, Giorno)));
    // Taken after the return is stored, so the comparison proves that the abandoned deletion took
    // nothing back.
    const auto prima = e.stato();
    EXPECT_FALSE(s.Elimina());
    EXPECT_TRUE(attese.join(u'|').contains(QStringLiteral("Tabella \"DEPOSITI\" non disponibile.")))
        << attese.join(u'|').toStdString();
    EXPECT_EQ(e.stato(), prima);
    // With the table free again, the same object can complete the deletion it had given up.
    e.depositi.UnlockFile();
    ASSERT_TRUE(s.Elimina());
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 0);
}

// A confirmation killed at every write of its posting: the next start's
// recovery gives back the exact state before.
TEST(ResiClienti, ConfirmationKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    Ambiente_resi e;
    // Every kill starts from the same data.
    const QString copia = e.area.dir.filePath(QStringLiteral("copia"));
    // The handles are closed around the copy, so that the files on disk are complete and the
    // reopened tables read what is there.
    e.chiudi();
    Ambiente_resi::copiaFile(Sessione_corrente().Area_1, copia);
    e.riapri();
    bool completa = false;
    int uccisioni = 0;
    // k is the write at which the child dies. It grows by one at each round until it exceeds the
    // number of writes in the posting; then the child finishes and the loop ends. The upper bound
    // only stops a posting that would never complete.
    for (long k = 1; k < 3000 && !completa; ++k) {
        e.chiudi();
        Ambiente_resi::copiaFile(copia, Sessione_corrente().Area_1);
        e.riapri();
        // Taken anew at each round, from the files just restored.
        const auto prima = e.stato();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Reso_cliente r;
            if (!r.Apri(false))
                ::_exit(3);
            Ambiente_resi::reso(r);
            e.servizi.prompts.answers.push_back(Si);
            // Armed only after the return has been filled in, so the count starts with Salva and
            // every k falls inside the confirmation.
            crashsim::killAtWrite(k);
            const bool ok = r.Salva();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means that the posting needed fewer than k writes. It must have succeeded:
        // status 5 is a refused confirmation and 3 a failed opening.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Run by the surviving process, in place of the next start of the program. Afterwards no
        // journal file may remain in the folder.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
            << "at write " << k;
        const auto dopo = e.stato();
        confrontaFotografie(prima, dopo);
        // Looks for cells that existed before the kill and are now missing, as would happen if a
        // record had been left deleted.
        for (auto &[chiave, v] : prima)
            if (!dopo.count(chiave))
                ADD_FAILURE() << chiave << " gone after a kill at write " << k;
        // Stops at the first write that is not undone, so the messages concern a single kill
        // point.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards against a test that passes without testing: if the kills never fired, the first round
    // would complete and nothing would have been recovered.
    EXPECT_GT(uccisioni, 10);
    // The last round ran to the end, so its posting must be there in full: 4 + 2 = 6.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 6);
    EXPECT_EQ(Ambiente_resi::vivi(e.resi), 1);
}

namespace {

// The invoice and DDT tables of one year folder, with all their indexes.
struct Documenti_anno
{
    Tabella fatmov, fatture, bolmov, bolle;
    explicit Documenti_anno(const QString &cartella)
    {
        // Opens a table with every index file found by the pattern, so that the records added
        // below enter all of them and the searches can find them.
        auto apri = [&](Tabella &t, const char *file, const char *indici) {
            const QStringList ntx = QDir(cartella).entryList({QString::fromLatin1(indici)}, QDir::Files);
            t.Apri_in(cartella, QString::fromLatin1(file), ntx, false, false);
        };
        apri(fatmov, "FATMOV.DBF", "FATMOV*.NTX");
        apri(fatture, "FATTURE.DBF", "FATTURE*.NTX");
        apri(bolmov, "BOLMOV.DBF", "BOLMOV*.NTX");
        // The indexes of BOLLE are named BOLLA, hence a pattern that differs from the table's
        // name.
        apri(bolle, "BOLLE.DBF", "BOLLA*.NTX");
    }
    // The header is always made out to customer 1/7, while the line takes its own ssss_riga; this
    // lets a test give a line to another customer under an unchanged header. Several lines get
    // quantities 1, 2 and so on, so each can be told apart in the results.
    void fattura(int numero, const QDate &data, int ssss_riga, const char *tipo_causa, int righe = 1, int vettore = 0)
    {
        aggiungi(fatture, {{"NUMERO", numero},
                           {"DATA", data},
                           {"CODCAUSA", 3},
                           {"TIPO_CAUSA", QString::fromLatin1(tipo_causa)},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"SIGLA", QStringLiteral("ab")},
                           {"CODVET", vettore}});
        for (int i = 0; i < righe; ++i)
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", data},
                              {"CODCAUSA", 3},
                              {"MMCC", 1},
                              {"SSSS", ssss_riga},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("A1")},
                              {"QTA", 1 + i}});
    }
    // The reverse of fattura: the customer that counts is on the header, and the line carries 99.
    // A search that trusted the line of a DDT would never find it.
    void ddt(int numero, const QDate &data, int ssss_testata, int vettore)
    {
        aggiungi(bolle, {{"NUMERO", numero},
                         {"DATA", data},
                         {"CODCAUSA", 4},
                         {"MMCC", 1},
                         {"SSSS", ssss_testata},
                         {"CODVET", vettore}});
        aggiungi(bolmov, {{"NUMERO", numero},
                          {"DATA", data},
                          {"CODCAUSA", 4},
                          {"MMCC", 1},
                          {"SSSS", 99},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"QTA", 5}});
    }
};

} // namespace

// Ctrl+F: the invoices and DDTs that delivered the article to the customer,
// this year and the two before; credit notes and other customers' invoice
// lines left out; a year without the article index of its invoice lines
// still gives its DDTs.
TEST(ResiClienti, DeliveryDocumentsAreFoundOverThreeYears)
{
    Ambiente_resi e;
    // The search counts back from the working year, so 2025 makes it cover 2025, 2024 and 2023.
    Sessione_corrente().Anno_lavoro = 2025;
    const QString a2025 = Sessione_corrente().Area_1;
    const QString a2024 = AreaDiLavoro::q(e.area.anni.at(0));
    const QString a2023 = QDir(a2024).absoluteFilePath(QStringLiteral("../2023"));
    // 2023: a copy of the empty document tables, listed in AREEDIT.
    QDir().mkpath(a2023);
    // Copied before any document is added, so the 2023 folder starts empty but with the same
    // tables and indexes.
    for (const QString &f : QDir(a2025).entryList({QStringLiteral("FAT*"), QStringLiteral("BOL*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(a2025).filePath(f), QDir(a2023).filePath(f))) << f.toStdString();
    {
        Tabella areedit;
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        areedit.GoTop();
        QString area;
        // The 2023 entry is derived from the stored 2024 one by changing the year, so it keeps the
        // form in which AREEDIT writes its folders.
        for (; !areedit.Eof(); areedit.Skip())
            if (areedit.GetInteger("ANNO") == 2024)
                area = areedit.GetTrimString("AREA");
        ASSERT_FALSE(area.isEmpty());
        aggiungi(areedit, {{"ANNO", 2023}, {"AREA", area.replace(QStringLiteral("2024"), QStringLiteral("2023"))}});
    }
    // Becomes carrier 2, used by invoice 10 and by the DDTs.
    aggiungi(e.vettori, {{"NOMINATIVO", QStringLiteral("POSTE")}});
    {
        // The inner scope closes the tables of the three years before the index is removed and the
        // search opens them.
        Documenti_anno d25(a2025), d24(a2024), d23(a2023);
        d25.fattura(10, QDate(2025, 1, 15), 7, "", 1, 2);
        d25.fattura(11, QDate(2025, 1, 20), 7, "N"); // credit note
        d24.fattura(20, QDate(2024, 6, 1), 7, "F", 2);
        d24.fattura(21, QDate(2024, 6, 2), 8, "F"); // the line is another customer's
        d23.fattura(30, QDate(2023, 5, 5), 7, "F");
        d23.ddt(31, QDate(2023, 5, 6), 7, 2);
        d23.ddt(32, QDate(2023, 5, 7), 8, 2); // another customer's DDT
    }
    // Without its article index the 2023 invoice lines are not searched.
    for (const QString &f : QDir(a2023).entryList({QStringLiteral("FATMOVAR.NTX")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(a2023).filePath(f)));

    Reso_cliente r;
    ASSERT_TRUE(r.Apri());
    Ambiente_resi::reso(r);
    Tabella &b = r.Buffer();
    // The search works for the current buffer row, here A1.
    b.GoTop();
    Avanzamento_prova avanzamento;
    avanzamento.pannelli_barra = 2;
    // Found are invoice 10, the two lines of invoice 20 and DDT 31. Left out are credit note 11,
    // invoice 21 and DDT 32 for the customer, and invoice 30 because its year lacks the article
    // index.
    ASSERT_EQ(r.Cerca_documenti(&avanzamento), 4);
    // The year short of an index is left out without a word.
    EXPECT_TRUE(e.servizi.prompts.texts().isEmpty()) << e.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(avanzamento.operazioni, QStringList{QStringLiteral(" Verifica Fatture |si|")});
    EXPECT_TRUE(avanzamento.testi.contains(QStringLiteral("1: Documento N° 31 del 06.05.2023")))
        << avanzamento.testi.join(u'|').toStdString();
    Tabella &f = r.Ricerca();
    QStringList trovati;
    for (f.GoTop(); !f.Eof(); f.Skip())
        trovati << f.GetTrimString("TIPODOC") + QString::number(f.GetInteger("NUMERO")) + QLatin1Char('/') +
                       QString::number(f.GetDouble("QTA"));
    // By date, then number.
    EXPECT_EQ(trovati, QStringList({QStringLiteral("D31/5"), QStringLiteral("F20/1"), QStringLiteral("F20/2"),
                                    QStringLiteral("F10/1")}));
    // The DDT chosen overwrites the line's reference.
    f.GoTop();
    // Applying a document uses the current row of both tables: DDT 31, the oldest, on the results
    // side and the A1 line on the buffer side.
    b.GoTop();
    r.Applica_documento();
    b.GoTop();
    EXPECT_EQ(b.GetInteger("NUMFAT"), 31);
    EXPECT_EQ(b.GetDate("DATFAT"), QDate(2023, 5, 6));
    EXPECT_EQ(b.GetTrimString("TIPODOC"), QStringLiteral("D"));
    // The causal and the carrier come from the DDT as well: carrier 1 set by reso gives way to 2,
    // and its name is looked up again.
    EXPECT_EQ(b.GetInteger("CAUFAT"), 4);
    EXPECT_EQ(b.GetInteger("CODVET"), 2);
    EXPECT_EQ(b.GetTrimString("VETTORE"), QStringLiteral("POSTE"));
    // An article delivered to nobody: nothing found.
    b.Skip();
    // The second row is A2, which is on none of the documents. This call also shows that the
    // progress object can be omitted.
    EXPECT_EQ(r.Cerca_documenti(), 0);
}
