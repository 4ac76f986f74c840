// Drivers' day lists and assignments without their forms: the balance of a
// document in the accounting's due items (the partita rule of 31.05.2020),
// the collection causals' filter and the open items of a customer; a day
// list numbered by the counter (numbers in use skipped, a typed number
// checked), saved, edited and deleted; credit notes on both paths (typed on
// a list: negative; put on one by the assignment: 0); a document on a list
// refused by the assignment; the route summed per driver, article and unit;
// saves killed at every write; two workstations at once.

#include "lib/vendite/distinte_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"

#include "lib/area_fixture.h"
#include "lib/avanzamento_prova.h"
#include "lib/documenti/numeri_vivi.h"
#include "lib/documenti/salvataggi_prova.h"
#include "lib/tabelle_prova.h"
#include "support/autisti_prova.h"

#include "platform/ui/scripted_services.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <set>

static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vorn;
using namespace vorn::test;

namespace {

// Customer 3/12 "Ferramenta Lodi", supplier 40/2; causal 1 sale (customer),
// causal 2 credit note, causal 3 purchase (supplier). Invoice 45 of
// 10.06.2025 total 1,220.00 with 4 VITE10 and 2 DADO8 (PZ); credit note 45
// of 12.06.2025 (the same number) total 244.00 with 1 VITE10; DDT 7 with 3
// DADO8; order 9 with 5 VITE10. NUM_ULT_DG 3, list 4 already stored by hand.
// Driver "MARIO ROSSI" (MR), driver "LUCA BIANCHI" (LB).
struct Ambiente_autisti : Tabelle_autisti
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;

    Ambiente_autisti()
    {
        Riempi_autisti(AreaDiLavoro::q(area.anno()));
        // 2 VAT register (refused); 3 collection, deleted by a test.
        aggiungi(causali, {{"CA_DESCRIZ", "Fattura vendita"},
                           {"CA_DAREAVE", 1},
                           {"CA_REGIVA", 1},
                           {"CA_MCDARE", 3},
                           {"CA_SSDARE", 1}});
        aggiungi(causali, {{"CA_DESCRIZ", "Incasso assegno"},
                           {"CA_DAREAVE", 3},
                           {"CA_MCDARE", 20},
                           {"CA_SSDARE", 2},
                           {"CA_CAUEC", 2}});
        aggiungi(causamag, {{"DESC", "Reso a fornitore"}, {"CLI_FOR", "F"}});
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", "Viterie Nord"}});
        aggiungi(bolle, {{"NUMERO", 7},
                         {"DATA", QDate(2025, 6, 11)},
                         {"CODCAUSA", 3},
                         {"MMCC", 40},
                         {"SSSS", 2},
                         {"SIGLA", "B"},
                         {"TGEN", 90}});
        aggiungi(bolmov, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 6, 11)},
                          {"CODCAUSA", 3},
                          {"TIPO", "A"},
                          {"ARTICOLO", "DADO8"},
                          {"UM", "PZ"},
                          {"QTA", 3}});
        aggiungi(ordcli, {{"NUMERO", 9},
                          {"DATA", QDate(2025, 6, 9)},
                          {"CODCAUSA", 1},
                          {"MMCC", 3},
                          {"SSSS", 12},
                          {"SIGLA_ORD", "O"},
                          {"TGEN", 50}});
        aggiungi(ordmovc, {{"NUMERO", 9},
                           {"DATA", QDate(2025, 6, 9)},
                           {"TIPO", "A"},
                           {"ARTICOLO", "VITE10"},
                           {"UM", "PZ"},
                           {"QTAORD", 5}});
        aggiungi(tab_mag, {{"NUM_ULT_DG", 3}});
        aggiungi(giordist, {{"NUMERO", 4}, {"DATA", QDate(2025, 6, 1)}, {"SIGLA_AUTI", "LB"}});
    }
    ~Ambiente_autisti() { Chiudi_autisti(); }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("NUM_ULT_DG");
    }
    std::map<std::string, double> stato() { return vive({&giordist, &giodimov, &tab_mag, &autfattu}); }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    // The live GIODIMOV lines as "list kind number causal total collected".
    QStringList righe()
    {
        QStringList r;
        giodimov.Refresh();
        for (uint32_t i = 1; i <= giodimov.RecCount(); ++i) {
            giodimov.Go(i);
            if (!giodimov.IsDeleted())
                r << QStringLiteral("%1 %2%3/%4 %5 %6")
                         .arg(giodimov.GetLong("NUMERO"))
                         .arg(giodimov.GetTrimString("TIPODOC"))
                         .arg(giodimov.GetLong("NUMDOC"))
                         .arg(giodimov.GetLong("CODCAUSA"))
                         .arg(giodimov.GetDouble("TGEN"), 0, 'f', 2)
                         .arg(giodimov.GetDouble("SALDO"), 0, 'f', 2);
        }
        return r;
    }
};

Riga_distinta riga(Distinta_autisti &d, const char *tipo, int numero, double saldo = 0)
{
    Riga_distinta r;
    EXPECT_TRUE(Trova_documento_autista(d.Archivi_ricerca(), QString::fromLatin1(tipo), numero, r.doc)) << tipo;
    // Typed on a list, a credit note carries its total with the sign changed.
    if (r.doc.tipo == u"N")
        r.doc.tgen = -r.doc.totale;
    r.saldo = saldo;
    return r;
}

Dati_distinta giorno(int numero = 0)
{
    Dati_distinta d;
    d.numero = numero;
    d.data = QDate(2025, 6, 13);
    d.sigla = QStringLiteral("MR");
    d.nome = QStringLiteral("MARIO ROSSI");
    d.note1 = QStringLiteral("giro nord");
    return d;
}

} // namespace

// The partita of a document: its own number up to 31.05.2020, the year's two
// digits and six of number after; the balance debit minus credit; SESCA 1
// for an item with nothing open.
TEST(DistinteAutisti, TheBalanceOfADocumentFollowsItsPartita)
{
    Ambiente_autisti a;
    EXPECT_EQ(Partita_numero_documento(46, QDate(2020, 5, 31)), 46);
    EXPECT_EQ(Partita_numero_documento(46, QDate(2020, 6, 1)), 20000046);
    EXPECT_EQ(Partita_numero_documento(45, QDate(2025, 6, 10)), 25000045);
    // Invoice 45: 1,220.00 due, 500.00 paid: 720.00 open.
    a.Scadenza_autisti(25000045, "F", 0, 1220, 45, QDate(2025, 6, 10));
    a.Scadenza_autisti(25000045, "P", 1, 500, 45, QDate(2025, 6, 10));
    // Invoice 46 of 2020 under its plain number: 300 - 300 = 0, nothing open
    // but amounts met: SESCA 0.
    a.Scadenza_autisti(46, "F", 0, 300, 46, QDate(2020, 5, 31));
    a.Scadenza_autisti(46, "P", 1, 300, 46, QDate(2020, 5, 31));
    // Invoice 47 stored under partita 900 (not its rule's): found by number
    // and date; its item carries no amount: SESCA 1.
    a.Scadenza_autisti(900, "F", 0, 0, 47, QDate(2025, 6, 20));
    const struct
    {
        int numero;
        QDate data;
        double saldo;
        int sesca;
    } casi[] = {{45, QDate(2025, 6, 10), 720, 0},
                {46, QDate(2020, 5, 31), 0, 0},
                {47, QDate(2025, 6, 20), 0, 1},
                {48, QDate(2025, 6, 20), 0, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        const Saldo_documento_scadenze s = Saldo_documento_qel(&a.scadenze, c.numero, 3, 12, c.data);
        EXPECT_DOUBLE_EQ(s.saldo, c.saldo);
        EXPECT_EQ(s.sesca, c.sesca);
    }
}

// The collection causals: only live records that pass the filter; the open
// items of the customer, unpaid invoices and credit notes by date and number.
TEST(DistinteAutisti, CollectionCausalsAndOpenItems)
{
    Ambiente_autisti a;
    a.causali.Go(3);
    ASSERT_TRUE(a.causali.Rlock(3));
    a.causali.Delete();
    a.causali.Commit();
    a.causali.Unlock(0);
    const struct
    {
        int codice;
        bool valida;
    } causali[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto &c : causali)
        EXPECT_EQ(Causale_incasso_valida(a.causali, c.codice), c.valida) << c.codice;

    a.Scadenza_autisti(25000045, "F", 0, 1220, 45, QDate(2025, 6, 10));
    a.Scadenza_autisti(25000044, "N", 1, 61, 44, QDate(2025, 6, 3));
    a.Scadenza_autisti(25000043, "F", 0, 80, 43, QDate(2025, 6, 3));
    a.Scadenza_autisti(25000042, "F", 0, 99, 42, QDate(2025, 6, 2), "S"); // paid
    a.Scadenza_autisti(25000041, "P", 1, 10, 41, QDate(2025, 6, 1));      // not an invoice
    aggiungi(a.scadenze, {{"SOGGETTO", "F"},
                          {"MMCC", 3},
                          {"SSSS", 12},
                          {"PARTITA", 1},
                          {"NUM_DOC", 1},
                          {"DATA_DOC", QDate(2025, 6, 1)},
                          {"STATUS", "F"},
                          {"IMPORTO", 5}});
    aggiungi(a.scadenze, {{"SOGGETTO", "C"},
                          {"MMCC", 3},
                          {"SSSS", 13},
                          {"PARTITA", 2},
                          {"NUM_DOC", 2},
                          {"DATA_DOC", QDate(2025, 6, 1)},
                          {"STATUS", "F"},
                          {"IMPORTO", 5}});
    std::vector<Scadenza_aperta> r;
    ASSERT_TRUE(Scadenze_aperte(AreaDiLavoro::q(a.area.anno()), 3, 12, r));
    QStringList visti;
    for (const Scadenza_aperta &s : r)
        visti << QStringLiteral("%1 %2 %3 %4")
                     .arg(s.tipo)
                     .arg(s.numero)
                     .arg(s.data.toString(QStringLiteral("dd.MM.yyyy")))
                     .arg(s.importo, 0, 'f', 2);
    EXPECT_EQ(visti, QStringList({QStringLiteral("F 43 03.06.2025 80.00"), QStringLiteral("N 44 03.06.2025 61.00"),
                                  QStringLiteral("F 45 10.06.2025 1220.00")}));
}

// A new list takes NUM_ULT_DG + 1 = 4, in use, so 5; the typed number 2 is
// free and below the counter; 4 (in use) and 6 (above) are refused. The
// credit note typed on a list is -244.00; totals as given.
TEST(DistinteAutisti, TheOpenItemsQueryTextLineByLine)
{
    const std::vector<QString> righe = Istruzione_scadenze_aperte(QStringLiteral("/dati/qel"), 3, 12);
    const std::vector<QString> attese{
        QStringLiteral("SELECT NUM_DOC,DATA_DOC,IMPORTO,STATUS "),
        QStringLiteral("FROM [/dati/qel/SCADENZE] "),
        QStringLiteral("WHERE (UPPER(SOGGETTO)='C') AND  "),
        QStringLiteral("(UPPER(STATUS) IN ('F','N')) AND "),
        QStringLiteral("(PAGATO IS NULL) AND (NUM_DOC>0) AND (DATA_DOC IS NOT NULL) AND "),
        QStringLiteral("(MMCC=3) AND (SSSS=12) "),
        QStringLiteral("ORDER BY 2,1")};
    EXPECT_EQ(righe, attese);
}

TEST(DistinteAutisti, NumberedSavedEditedAndDeleted)
{
    Ambiente_autisti a;
    Distinta_autisti d;
    ASSERT_TRUE(d.Apri());
    EXPECT_EQ(d.Numero_disponibile(), 5);
    Esito_distinta e;
    ASSERT_TRUE(d.Salva(giorno(), {riga(d, "F", 45, 1000), riga(d, "N", 45), riga(d, "D", 7)}, e))
        << a.messaggi().toStdString();
    EXPECT_EQ(e.numero, 5);
    EXPECT_TRUE(e.da_contatore);
    EXPECT_EQ(a.contatore(), 5);
    EXPECT_EQ(a.righe(), QStringList({QStringLiteral("5 F45/1 1220.00 1000.00"), QStringLiteral("5 N45/2 -244.00 0.00"),
                                      QStringLiteral("5 D7/3 0.00 0.00")}));

    for (const auto &[numero, testo] :
         {std::pair{4, "ATTENZIONE !\n\nNumero Distinta già presente in archivio."},
          std::pair{6, "ATTENZIONE ! N° Distinta maggiore di quello esistente in tabella"}}) {
        a.servizi.prompts.calls.clear();
        EXPECT_FALSE(d.Salva(giorno(numero), {riga(d, "O", 9)}, e));
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(testo));
        EXPECT_EQ(e.campo, QStringLiteral("AE_NUMERO"));
    }
    ASSERT_TRUE(d.Salva(giorno(2), {riga(d, "O", 9)}, e));
    EXPECT_EQ(e.numero, 2);
    EXPECT_EQ(a.contatore(), 5);

    // Recalled: the invoice collected 1,220.00, the DDT marked removed.
    ASSERT_TRUE(d.Carica(5, QDate(2025, 6, 13)));
    EXPECT_FALSE(d.Sola_lettura());
    std::vector<Riga_distinta> righe = d.Righe();
    ASSERT_EQ(righe.size(), 3u);
    righe[0].saldo = 1220;
    righe[2].eliminato = true;
    ASSERT_TRUE(d.Salva(d.Dati(), righe, e));
    EXPECT_EQ(a.righe(), QStringList({QStringLiteral("5 F45/1 1220.00 1220.00"), QStringLiteral("5 N45/2 -244.00 0.00"),
                                      QStringLiteral("2 O9/1 0.00 0.00")}));
    ASSERT_TRUE(d.Carica(5, QDate(2025, 6, 13)));
    ASSERT_TRUE(d.Elimina(e));
    EXPECT_EQ(a.righe(), QStringList({QStringLiteral("2 O9/1 0.00 0.00")}));
    EXPECT_EQ(a.contatore(), 5);
}

// The checks before a save stop at the first failing row, naming it.
TEST(DistinteAutisti, TheChecksBeforeASave)
{
    Ambiente_autisti a;
    Distinta_autisti d;
    ASSERT_TRUE(d.Apri());
    Riga_distinta libera;
    libera.doc.tipo = QStringLiteral("L");
    libera.doc.mmcc = 3;
    libera.doc.ssss = 12;
    Dati_distinta fuori = giorno();
    fuori.data = QDate(2026, 1, 2);
    Dati_distinta senza = giorno();
    senza.sigla.clear();
    const struct
    {
        Dati_distinta dati;
        std::vector<Riga_distinta> righe;
        const char *messaggio;
    } casi[] = {
        {fuori, {riga(d, "F", 45)}, "ATTENZIONE ! Data Distinta inferiore o superiore al periodo di lavoro"},
        {senza, {riga(d, "F", 45)}, "ATTENZIONE ! Selezionare l'Autista"},
        {giorno(),
         {riga(d, "F", 45), libera},
         "ATTENZIONE ! Numero documento non specificato o errato, alla Riga N° 2"},
        {giorno(), {}, "ATTENZIONE ! Distinta senza dettagli"},
    };
    for (const auto &c : casi) {
        a.servizi.prompts.calls.clear();
        Esito_distinta e;
        EXPECT_FALSE(d.Salva(c.dati, c.righe, e));
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(c.messaggio));
    }
    EXPECT_EQ(a.contatore(), 3);
    EXPECT_TRUE(a.righe().isEmpty());
}

// The assignment: its save makes a day list with every document not yet on
// one, the credit note at total 0; a document on a list is refused by the
// assignment and only warned by a day list; the route per driver, article
// and unit, the credit note lowering the quantity.
TEST(DistinteAutisti, TheAssignmentMakesADayListAndTheRoute)
{
    Ambiente_autisti a;
    Assegnazione_autisti s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica_autista(1));
    EXPECT_FALSE(s.Modifica());
    std::vector<Riga_assegnazione> righe;
    QString chiavi;
    for (auto [tipo, numero] : {std::pair{"F", 45}, {"N", 45}, {"O", 9}}) {
        Riga_assegnazione r;
        ASSERT_TRUE(Trova_documento_autista(s.Archivi_ricerca(), QString::fromLatin1(tipo), numero, r.doc));
        ASSERT_TRUE(s.Controllo_documento(r.doc, chiavi));
        chiavi += Chiave_documento_autista(r.doc.tipo, r.doc.numero, r.doc.data, r.doc.codcausa);
        righe.push_back(r);
    }
    EXPECT_EQ(righe[1].doc.tgen, 0);
    EXPECT_EQ(righe[1].doc.cliente, QStringLiteral("Ferramenta Lodi"));
    // The same invoice typed again.
    EXPECT_FALSE(s.Controllo_documento(righe[0].doc, chiavi));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Documento già assegnato"));

    QStringList avvisi;
    const std::vector<Riga_giro> giro = s.Giro(&righe, avvisi);
    QStringList g;
    for (const Riga_giro &x : giro)
        g << x.sigla + u' ' + x.articolo + u' ' + x.um + u' ' + QString::number(x.qta, 'f', 3);
    // VITE10: 4 - 1 + 5 = 8; DADO8: 2.
    EXPECT_EQ(g, QStringList({QStringLiteral("MR DADO8 PZ 2.000"), QStringLiteral("MR VITE10 PZ 8.000")}));
    // The same rows in the route's work table, in its index order; a new
    // driver empties it.
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_GIRO.DBF"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_GIRO.NTX"))));
    {
        Tabella &t = s.Giro_lavoro();
        QStringList scritte;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            scritte << t.GetTrimString("SIGLA_AUTI") + u' ' + t.GetTrimString("ARTICOLO") + u' ' +
                           t.GetTrimString("UM") + u' ' + QString::number(t.GetDouble("QTA"), 'f', 3) + u' ' +
                           t.GetTrimString("NOME_AUTIS");
        EXPECT_EQ(scritte, QStringList({QStringLiteral("MR DADO8 PZ 2.000 MARIO ROSSI"),
                                        QStringLiteral("MR VITE10 PZ 8.000 MARIO ROSSI")}));
    }

    Esito_assegnazione e;
    ASSERT_TRUE(s.Salva(righe, true, QDate(2025, 6, 13), e)) << a.messaggi().toStdString();
    EXPECT_EQ(e.distinta, 5);
    ASSERT_EQ(e.righe.size(), 3u);
    EXPECT_EQ(e.righe[0].note, QStringLiteral("Carico il documento nella Distinta n° 5 del 13.06.2025"));
    EXPECT_EQ(a.righe(), QStringList({QStringLiteral("5 F45/1 1220.00 0.00"), QStringLiteral("5 N45/2 0.00 0.00"),
                                      QStringLiteral("5 O9/1 0.00 0.00")}));
    EXPECT_EQ(Record_vivi(a.autfattu), 3);
    EXPECT_EQ(s.Giro_lavoro().RecCount(), 0u);

    // The other driver: the invoice is assigned to MARIO ROSSI; the DDT is
    // free but, once on a day list by the day-list form, refused here.
    ASSERT_TRUE(s.Carica_autista(2));
    a.servizi.prompts.calls.clear();
    Riga_assegnazione fattura;
    ASSERT_TRUE(Trova_documento_autista(s.Archivi_ricerca(), QStringLiteral("F"), 45, fattura.doc));
    EXPECT_FALSE(s.Controllo_documento(fattura.doc, {}));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Documento già assegnato all'Autista MARIO ROSSI"));
    {
        Distinta_autisti d;
        ASSERT_TRUE(d.Apri());
        Esito_distinta ed;
        ASSERT_TRUE(d.Salva(giorno(), {riga(d, "D", 7)}, ed));
        EXPECT_EQ(ed.numero, 6);
    }
    a.servizi.prompts.calls.clear();
    Riga_assegnazione ddt;
    ASSERT_TRUE(Trova_documento_autista(s.Archivi_ricerca(), QStringLiteral("D"), 7, ddt.doc));
    EXPECT_EQ(ddt.doc.cliente, QStringLiteral("Viterie Nord"));
    EXPECT_FALSE(s.Controllo_documento(ddt.doc, {}));
    EXPECT_EQ(a.messaggi(), QStringLiteral("Documento già caricato nella Distinta n° 6 del 13.06.2025"));
    // The day list warns only: the DDT stands on list 6 and goes on a second.
    EXPECT_EQ(Distinta_del_documento(a.giodimov, QStringLiteral("D"), 7, QDate(2025, 6, 11), 3).numero, 6);

    // Loaded again, the first driver's rows carry their list's note and the
    // form is in modify mode; the route of every driver sums the same.
    ASSERT_TRUE(s.Carica_autista(1));
    EXPECT_TRUE(s.Modifica());
    ASSERT_EQ(s.Righe().size(), 3u);
    EXPECT_EQ(s.Righe()[0].note, QStringLiteral("Documento già caricato nella Distinta n° 5 del 13.06.2025"));
    EXPECT_EQ(s.Giro(nullptr, avvisi).size(), 2u);
    ASSERT_TRUE(s.Elimina_tutte(e));
    EXPECT_EQ(Record_vivi(a.autfattu), 0);
    EXPECT_EQ(a.righe().size(), 4);
}

// A driver held on another workstation is refused.
TEST(DistinteAutisti, ADriverHeldElsewhereIsRefused)
{
    Ambiente_autisti a;
    Tabella altra(QStringLiteral("AUTISTI"));
    apriTabella(altra, QStringLiteral("AUTISTI"));
    ASSERT_TRUE(altra.Rlock(1));
    Assegnazione_autisti s;
    ASSERT_TRUE(s.Apri());
    EXPECT_FALSE(s.Carica_autista(1));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Autista utilizzato da altro utente. Impossibile proseguire."));
    altra.Unlock(0);
}

// A new list and an assignment with its list, killed at every write: the
// next start gives back exactly the state before, counter included.
TEST(DistinteAutisti, SavesKilledAtEveryWriteAreUndone)
{
    for (const bool assegnazione : {false, true}) {
        SCOPED_TRACE(assegnazione ? "assignment" : "day list");
        Ambiente_autisti a;
        const int uccisioni = Uccidi_a_ogni_scrittura(
            [&a] { return a.stato(); },
            [assegnazione](const std::function<void(bool)> &arma) {
                if (assegnazione) {
                    Assegnazione_autisti s;
                    if (!s.Apri() || !s.Carica_autista(1))
                        return false;
                    Riga_assegnazione r;
                    if (!Trova_documento_autista(s.Archivi_ricerca(), QStringLiteral("F"), 45, r.doc))
                        return false;
                    Esito_assegnazione e;
                    arma(true);
                    const bool ok = s.Salva({r}, true, QDate(2025, 6, 13), e);
                    arma(false);
                    return ok;
                }
                Distinta_autisti d;
                if (!d.Apri())
                    return false;
                Esito_distinta e;
                const std::vector<Riga_distinta> righe{riga(d, "F", 45), riga(d, "N", 45)};
                arma(true);
                const bool ok = d.Salva(giorno(), righe, e);
                arma(false);
                return ok;
            });
        if (HasFailure())
            return;
        EXPECT_GT(uccisioni, 3);
        EXPECT_EQ(a.contatore(), 5);
        EXPECT_EQ(Record_vivi(a.giordist), 2);
        EXPECT_EQ(a.righe().size(), assegnazione ? 1 : 2);
    }
}

// Two workstations at once: two new day lists never share a number; two
// assignments of the same invoice by two drivers put it on one list only.
TEST(DistinteAutisti, TwoWorkstationsNeverShareANumberNorADocument)
{
    {
        Ambiente_autisti a;
        const int riusciti = Due_salvataggi_insieme(a.area, [](int) -> std::function<bool()> {
            auto d = std::make_shared<Distinta_autisti>();
            if (!d->Apri())
                return {};
            return [d] {
                Esito_distinta e;
                return d->Salva(giorno(), {riga(*d, "O", 9)}, e);
            };
        });
        EXPECT_EQ(riusciti, 2);
        EXPECT_EQ(a.contatore(), 6);
        std::set<int> numeri;
        a.giordist.Refresh();
        for (uint32_t r = 1; r <= a.giordist.RecCount(); ++r) {
            a.giordist.Go(r);
            numeri.insert(a.giordist.GetLong("NUMERO"));
        }
        EXPECT_EQ(numeri, std::set<int>({4, 5, 6}));
    }
    {
        Ambiente_autisti a;
        const int riusciti = Due_salvataggi_insieme(a.area, [](int postazione) -> std::function<bool()> {
            auto s = std::make_shared<Assegnazione_autisti>();
            if (!s->Apri() || !s->Carica_autista(uint32_t(postazione)))
                return {};
            Riga_assegnazione r;
            if (!Trova_documento_autista(s->Archivi_ricerca(), QStringLiteral("F"), 45, r.doc))
                return {};
            return [s, r] {
                Esito_assegnazione e;
                return s->Salva({r}, true, QDate(2025, 6, 13), e);
            };
        });
        EXPECT_EQ(riusciti, 1);
        EXPECT_EQ(Record_vivi(a.autfattu), 1);
        EXPECT_EQ(a.righe().size(), 1);
        EXPECT_EQ(a.contatore(), 5);
    }
}

// A day list loaded on one workstation holds its header: a second load is
// read only, and its save and deletion are refused without writing.
TEST(DistinteAutisti, AListHeldElsewhereIsReadOnly)
{
    Ambiente_autisti a;
    // Two workstations, each with its own work tables.
    Distinta_autisti prima, seconda;
    ASSERT_TRUE(prima.Apri());
    a.area.Postazione(2);
    ASSERT_TRUE(seconda.Apri());
    Esito_distinta e;
    ASSERT_TRUE(prima.Salva(giorno(), {riga(prima, "F", 45)}, e));
    ASSERT_TRUE(prima.Carica(5, QDate(2025, 6, 13)));
    EXPECT_FALSE(prima.Sola_lettura());
    ASSERT_TRUE(seconda.Carica(5, QDate(2025, 6, 13)));
    EXPECT_TRUE(seconda.Sola_lettura());
    std::vector<Riga_distinta> righe = seconda.Righe();
    righe[0].saldo = 100;
    a.servizi.prompts.calls.clear();
    EXPECT_FALSE(seconda.Salva(seconda.Dati(), righe, e));
    EXPECT_FALSE(seconda.Elimina(e));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Distinta utilizzata da altro utente. Impossibile salvare.|"
                                           "ATTENZIONE ! Distinta utilizzata da altro utente. Impossibile eliminare."));
    EXPECT_EQ(a.righe(), QStringList({QStringLiteral("5 F45/1 1220.00 0.00")}));
    // Released by the first, the list can be taken.
    prima.Nuovo();
    ASSERT_TRUE(seconda.Carica(5, QDate(2025, 6, 13)));
    EXPECT_FALSE(seconda.Sola_lettura());
}

// The route of every driver shows its progress and, left on Esc, gives
// nothing.
TEST(DistinteAutisti, TheRouteStopsOnEsc)
{
    Ambiente_autisti a;
    aggiungi(a.autfattu, {{"NOME_AUTIS", "MARIO ROSSI"},
                          {"SIGLA_AUTI", "MR"},
                          {"NUMERO", 45},
                          {"DATA", QDate(2025, 6, 10)},
                          {"CODCAUSA", 1},
                          {"TIPODOC", "F"}});
    aggiungi(a.autfattu, {{"NOME_AUTIS", "LUCA BIANCHI"},
                          {"SIGLA_AUTI", "LB"},
                          {"NUMERO", 7},
                          {"DATA", QDate(2025, 6, 11)},
                          {"CODCAUSA", 3},
                          {"TIPODOC", "D"}});
    Assegnazione_autisti s;
    ASSERT_TRUE(s.Apri());
    QStringList avvisi;
    for (const int passo : {0, 1}) {
        SCOPED_TRACE(passo);
        Avanzamento_prova av;
        av.abbandona_al_passo = passo;
        bool abbandonato = true;
        const std::vector<Riga_giro> giro = s.Giro(nullptr, avvisi, &av, &abbandonato);
        EXPECT_EQ(abbandonato, passo != 0);
        // LB: DADO8 3; MR: VITE10 4, DADO8 2.
        EXPECT_EQ(giro.size(), passo ? 0u : 3u);
        EXPECT_EQ(av.operazioni, QStringList({QStringLiteral(" Giro Autisti |si|Si vuole abbandonare ?")}));
    }
}
