// The agents' data package: what each agent's S_ tables hold, and the run's
// checks and refusals.

#include "lib/archivi/archivi.h"
#include "lib/area_fixture.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// "FIELD=value" of every record of an S_ table of the area, in file order.
QStringList righe(const QString &area, const QString &tabella, const QStringList &campi)
{
    Tabella t;
    QStringList out;
    if (!Apri_file_tabella(t, false, tabella + QStringLiteral(".DBF"), QString(), area, true))
        return {QStringLiteral("<non aperta>")};
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        QStringList r;
        for (const QString &c : campi)
            r << c + QLatin1Char('=') + t.GetTrimString(c.toStdString()).trimmed();
        out << r.join(QLatin1Char(' '));
    }
    return out;
}

std::string j(const QStringList &l)
{
    return l.join(QLatin1Char('|')).toStdString();
}

class PacchettoAgenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Imposta_chiave_password(QByteArray(32, 'k'));
        area_agenti = AreaDiLavoro::q(area.dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(area_agenti);
        area.sessione().Area_agenti = area_agenti;

        Tabella agenti, clienti, destinazioni, note, fatturati, articoli, listini, ditta;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"NOMINATIVO", "Bianchi Mario"}, {"CODICE", 1}, {"PSWAGE", "x"}});
        aggiungi(agenti, {{"NOMINATIVO", "Alfa & Beta"}, {"CODICE", 2}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 10}, {"COD_AGE", 1}, {"COD_PARTIV", "01234567890"}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 11}, {"COD_AGE", 1}}); // no tax code: stays home
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 12}, {"COD_AGE", 2}, {"COD_FISCAL", "RSSMRA80A01H501U"}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 13}, {"COD_AGE", 1}, {"COD_FISCAL", "VRDLGI70B02F205X"}});
        apriTabella(destinazioni, QStringLiteral("CLIDESTI"));
        aggiungi(destinazioni, {{"MMCC", 1}, {"SSSS", 10}, {"DESTI_CONS", "Magazzino Nord"}});
        aggiungi(destinazioni, {{"MMCC", 1}, {"SSSS", 11}, {"DESTI_CONS", "Non va"}});
        aggiungi(destinazioni, {{"MMCC", 1}, {"SSSS", 10}, {"DESTI_CONS", "Cantiere"}});
        apriTabella(note, QStringLiteral("CLINOTE"));
        aggiungi(note, {{"MMCC", 1}, {"SSSS", 10}, {"NOTE", "Consegna al mattino"}});
        apriTabella(fatturati, QStringLiteral("CLSTOFAT"));
        aggiungi(fatturati, {{"MMCC", 1}, {"SSSS", 10}, {"ANNO", 2025}, {"GEN_1", 1200.5}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "VITE8"},
                            {"STATUS", "a"},
                            {"PREZZO_1", 2.5},
                            {"PREZZO_2", 2.2},
                            {"SCONTOL_2", 5},
                            {"GIACENZA", 40},
                            {"COSTO_ULT", 1.1},
                            {"DATA_U_CAR", QDate(2025, 3, 4)}});
        aggiungi(articoli, {{"CODICE", "DADO8"}, {"STATUS", "AB"}, {"PREZZO_1", 0.4}});
        aggiungi(articoli, {{"CODICE", "RONDELLA"}, {"STATUS", "A"}, {"PREZZO_1", 0.1}});
        apriTabella(listini, QStringLiteral("LISTINI"));
        aggiungi(listini, {{"CODICE", "VITE8"}, {"PREZZO_8", 2.0}, {"PREZZO_12", 1.9}});
        apriTabella(ditta, QStringLiteral("DITTA"));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", "Ferramenta Rossi Srl"}, {"DI_PARTITA", "09876543210"}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", "Ferramenta Rossi Srl"}, {"DI_PARTITA", "09876543210"}});
    }

    std::vector<Agente_pacchetto> elenco()
    {
        return {{1, QStringLiteral("BIANCHI MARIO"), QStringLiteral("mario@esempio.it"), QStringLiteral("qz47"), true},
                {2, QStringLiteral("ALFA & BETA"), QString(), QStringLiteral("Pwd"), true}};
    }

    // Lists 1 and 8 go into the package.
    void scegli_listini(Pacchetto_agenti &p)
    {
        Tabella &o = p.Omaggi();
        for (uint32_t n : {1u, 8u}) {
            o.Go(n);
            o.ReplaceLogical("SELEZIONA", true);
            o.Commit();
        }
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString area_agenti;
};

TEST_F(PacchettoAgenti, EachAgentGetsTheCommonPartAndOnlyItsOwnCustomers)
{
    // An agent's password left in the area by an older version.
    {
        QFile vecchio(area_agenti + QStringLiteral("/S_DATIAG.DBF"));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("[Dati]\r\nWeb=\x8e\x85\xcb\xc8\r\n");
    }
    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara()) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(area_agenti + QStringLiteral("/S_DATIAG.DBF")));
    EXPECT_EQ(p.Omaggi().RecCount(), 30u);
    scegli_listini(p);

    QStringList inviati;
    QMap<int, QStringList> visti;
    auto trasporto = [&](const Agente_pacchetto &a, const QString &cartella) {
        inviati << QDir(cartella).dirName();
        visti[a.codice] = righe(area_agenti, "S_CLIENT", {"SSSS"}) + righe(area_agenti, "S_CLIDES", {"DESTI_CONS"}) +
                          righe(area_agenti, "S_CLINOT", {"NOTE"}) + righe(area_agenti, "S_STOFAT", {"ANNO", "GEN_1"}) +
                          righe(area_agenti, "S_AGENTI", {"NOMINATIVO", "PSWAGE"}) +
                          righe(area_agenti, "S_DITTA", {"DI_RAGIONE", "DI_AGENTE"});
        // The password goes into the archive only (the transport's), never here.
        EXPECT_FALSE(QFile::exists(area_agenti + QStringLiteral("/S_DATIAG.DBF")));
        EXPECT_EQ(a.password, a.codice == 1 ? QStringLiteral("qz47") : QStringLiteral("Pwd"));
        return a.codice == 1;
    };
    std::vector<Agente_pacchetto> agenti = elenco();
    servizi.prompts.answers = {ui::IDYES};
    Filtri_articoli_agenti filtri;
    filtri.status = QStringLiteral("A");
    Opzioni_ordini_agenti opzioni;
    opzioni.modifica_prezzi = false;
    opzioni.listino_fisso = 8;
    ASSERT_TRUE(p.Esegui(agenti, true, filtri, opzioni, trasporto)) << servizi.prompts.texts().join("|").toStdString();

    EXPECT_EQ(inviati, (QStringList{"0001-BIANCHI MA", "0002-ALFA  BET"}));
    EXPECT_TRUE(agenti[0].inviata);
    EXPECT_FALSE(agenti[0].seleziona);
    EXPECT_FALSE(agenti[1].inviata);
    EXPECT_TRUE(agenti[1].seleziona) << "an agent not sent stays selected";

    // Agent 1: customers 10 and 13 (11 has no tax code), 10's records only.
    EXPECT_EQ(j(visti[1]),
              j(QStringList{"SSSS=10", "SSSS=13", "DESTI_CONS=Magazzino Nord", "DESTI_CONS=Cantiere",
                            "NOTE=Consegna al mattino", "ANNO=2025 GEN_1=1200.50",
                            "NOMINATIVO=Bianchi Mario PSWAGE=", "DI_RAGIONE=Ferramenta Rossi Srl DI_AGENTE=1"}));
    EXPECT_EQ(j(visti[2].mid(0, 1)), "SSSS=12");

    // The common part: status "A" exactly (the lower-case "a" passes, "AB"
    // not); list 2 zeroed, list 1 kept; stock and cost emptied.
    EXPECT_EQ(j(righe(area_agenti, "S_ARTICO",
                      {"CODICE", "PREZZO_1", "PREZZO_2", "SCONTOL_2", "GIACENZA", "COSTO_ULT", "DATA_U_CAR"})),
              j(QStringList{"CODICE=VITE8 PREZZO_1=2.5000 PREZZO_2=0.0000 SCONTOL_2=0.00 GIACENZA=0.000 "
                            "COSTO_ULT=0.0000 DATA_U_CAR=",
                            "CODICE=RONDELLA PREZZO_1=0.1000 PREZZO_2=0.0000 SCONTOL_2=0.00 GIACENZA=0.000 "
                            "COSTO_ULT=0.0000 DATA_U_CAR="}));
    EXPECT_EQ(j(righe(area_agenti, "S_LISTIN", {"CODICE", "PREZZO_8", "PREZZO_12"})),
              "CODICE=VITE8 PREZZO_8=2.0000 PREZZO_12=0.0000");
    EXPECT_EQ(j(righe(area_agenti, "S_TABMAG", {"MODPREZZI", "LISTINOFIS", "TIPOVORN"})),
              "MODPREZZI=N LISTINOFIS=8 TIPOVORN=");
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("Operazione completata."));
    EXPECT_TRUE(servizi.prompts.texts().join('|').contains(
        QStringLiteral("Impossibile creare e/o inviare il file compresso\nall'Agente ALFA & BETA / 0002")));
    EXPECT_TRUE(p.Omaggi().IsOpen()) << "the gift table is back for the form";
}

// After each agent's archive both gauges and the file label are cleared,
// whatever the transport left on them.
TEST_F(PacchettoAgenti, GaugesClearedAfterEachAgentsArchive)
{
    struct Registro : Osservatore_pacchetto
    {
        QString file = QStringLiteral("<nessuno>");
        std::pair<int64_t, int64_t> parziale{-1, -1}, totale{-1, -1};
        void testo(Testo dove, const QString &t) override
        {
            if (dove == File)
                file = t;
        }
        void misura(int64_t fatto, int64_t di) override { parziale = {fatto, di}; }
        void misura_totale(int64_t fatto, int64_t di) override { totale = {fatto, di}; }
    } registro;
    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara());
    auto trasporto = [&](const Agente_pacchetto &, const QString &) {
        registro.testo(Osservatore_pacchetto::File, QStringLiteral("S_TABREG.DBF"));
        registro.misura(100, 100);
        registro.misura_totale(100, 100);
        return true;
    };
    std::vector<Agente_pacchetto> agenti{elenco().front()};
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(p.Esegui(agenti, true, {}, {}, trasporto, &registro));
    EXPECT_EQ(registro.file, QString());
    EXPECT_EQ(registro.parziale, (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(registro.totale, (std::pair<int64_t, int64_t>{0, 0}));
}

TEST_F(PacchettoAgenti, ChecksStopTheRunBeforeAnythingIsWritten)
{
    struct Caso
    {
        const char *nome;
        bool ftp;
        std::function<void(std::vector<Agente_pacchetto> &)> cambia;
        std::deque<int> risposte;
        const char *messaggio; // the end of the last message
    } casi[] = {
        {"no password",
         true,
         [](auto &a) { a[1].password = QStringLiteral("  "); },
         {},
         "Agente : ALFA & BETA  2\n\nPassword non specificata. Impossibile proseguire."},
        {"mail without address",
         false,
         [](auto &) {},
         {},
         "Agente : ALFA & BETA  2\n\nEmail non specificata o errata. Impossibile proseguire."},
        {"nobody selected",
         true,
         [](auto &a) { a[0].seleziona = a[1].seleziona = false; },
         {},
         "ATTENZIONE ! Agenti non selezionati. Impossibile proseguire."},
        {"question answered no", true, [](auto &) {}, {ui::IDNO}, "Tabella Regioni.\n\nConfermi ?"},
    };
    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara());
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = c.risposte;
        std::vector<Agente_pacchetto> agenti = elenco();
        c.cambia(agenti);
        int chiamate = 0;
        EXPECT_FALSE(p.Esegui(agenti, c.ftp, {}, {}, [&](auto &, auto &) { return ++chiamate > 0; }));
        EXPECT_EQ(chiamate, 0);
        ASSERT_FALSE(servizi.prompts.calls.empty());
        EXPECT_TRUE(servizi.prompts.calls.back().text.endsWith(QString::fromUtf8(c.messaggio)))
            << servizi.prompts.calls.back().text.toStdString();
        EXPECT_EQ(j(righe(area_agenti, "S_ARTICO", {"CODICE"})), "");
    }

    // Nothing passes the filters.
    servizi.prompts.answers = {ui::IDYES};
    std::vector<Agente_pacchetto> agenti = elenco();
    Filtri_articoli_agenti filtri;
    filtri.gruppo = QStringLiteral("NESSUNO");
    EXPECT_FALSE(p.Esegui(agenti, true, filtri, {}, [](auto &, auto &) { return true; }));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nNessun articolo selezionato dai filtri impostati.")));
}

// The common part opens its three tables before it writes: without the
// order options' table the run ends and the articles of the last run stay.
TEST_F(PacchettoAgenti, AMissingCommonTableEndsTheRunBeforeTheArticles)
{
    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara());
    servizi.prompts.answers = {ui::IDYES};
    std::vector<Agente_pacchetto> agenti = elenco();
    ASSERT_TRUE(p.Esegui(agenti, true, {}, {}, [](auto &, auto &) { return true; }));
    ASSERT_EQ(righe(area_agenti, "S_ARTICO", {"CODICE"}).size(), 3);
    ASSERT_TRUE(QFile::remove(QDir(area_agenti).filePath(QStringLiteral("S_TABMAG.DBF"))));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    agenti = elenco();
    Filtri_articoli_agenti filtri;
    filtri.status = QStringLiteral("AB");
    int chiamate = 0;
    EXPECT_FALSE(p.Esegui(agenti, true, filtri, {}, [&](auto &, auto &) { return ++chiamate > 0; }));
    EXPECT_EQ(chiamate, 0);
    EXPECT_EQ(righe(area_agenti, "S_ARTICO", {"CODICE"}).size(), 3);
    EXPECT_TRUE(servizi.prompts.texts().last().contains(u"S_TABMAG.DBF")) << j(servizi.prompts.texts());
}

TEST_F(PacchettoAgenti, ASecondWorkstationWaitsForTheRunInProgress)
{
    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara());
    // Another workstation's run holds the area.
    const int fd =
        ::open((area_agenti + QStringLiteral("/_PACCHETTO.LCK")).toLocal8Bit().constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    std::vector<Agente_pacchetto> agenti = elenco();
    int chiamate = 0;
    EXPECT_FALSE(p.Esegui(agenti, true, {}, {}, [&](auto &, auto &) { return ++chiamate > 0; }));
    EXPECT_EQ(chiamate, 0);
    EXPECT_TRUE(servizi.prompts.texts().last().contains(QStringLiteral("in preparazione su un'altra postazione")));
    ::close(fd);
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(p.Esegui(agenti, true, {}, {}, [&](auto &, auto &) { return ++chiamate > 0; }));
    EXPECT_EQ(chiamate, 2);
}

// The code tables go byte for byte; a table found in no folder leaves the
// copy of an earlier run as it was, without a message; an agent whose code
// is 0 is never sent, even when selected.
TEST_F(PacchettoAgenti, CodeTablesCopiedWholeAndAgentZeroPassedOver)
{
    {
        Tabella iva;
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
    }
    const QString cartella_iva = Cerca_cartella_file(QStringLiteral("TAB_IVA.DBF"));
    ASSERT_FALSE(cartella_iva.isEmpty());
    const QString regioni = Cerca_cartella_file(QStringLiteral("TAB_REG.DBF"));
    if (!regioni.isEmpty()) {
        ASSERT_TRUE(QFile::remove(QDir(regioni).filePath(QStringLiteral("TAB_REG.DBF"))));
    }
    ASSERT_TRUE(Cerca_cartella_file(QStringLiteral("TAB_REG.DBF")).isEmpty());
    const QByteArray vecchio("copia di un invio precedente");
    {
        QFile f(area_agenti + QStringLiteral("/S_TABREG.DBF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vecchio);
    }
    auto contenuto = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    };

    Pacchetto_agenti p(area_agenti);
    ASSERT_TRUE(p.Prepara());
    std::vector<Agente_pacchetto> agenti = elenco();
    agenti.push_back({0, QStringLiteral("NESSUNO"), QString(), QStringLiteral("pw"), true});
    QList<int> inviati;
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(p.Esegui(agenti, true, {}, {}, [&](const Agente_pacchetto &a, const QString &) {
        inviati << a.codice;
        return true;
    })) << servizi.prompts.texts().join('|').toStdString();

    EXPECT_EQ(inviati, (QList<int>{1, 2}));
    EXPECT_TRUE(agenti[2].seleziona);
    EXPECT_FALSE(agenti[2].inviata);
    EXPECT_EQ(contenuto(area_agenti + QStringLiteral("/S_TABIVA.DBF")),
              contenuto(QDir(cartella_iva).filePath(QStringLiteral("TAB_IVA.DBF"))));
    EXPECT_EQ(contenuto(area_agenti + QStringLiteral("/S_TABREG.DBF")), vecchio);
    // The confirmation, then the end: no message about the missing table.
    EXPECT_EQ(servizi.prompts.texts().size(), 2) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("Operazione completata."));
}

TEST(CartellaAgente, NameFromTheFirstTenCharacters)
{
    EXPECT_EQ(Cartella_agente(7, QStringLiteral("Alfa & Beta")), QStringLiteral("0007-ALFA  BET"));
    EXPECT_EQ(Cartella_agente(12, QStringLiteral("Müller Srl")), QStringLiteral("0012-MLLER SRL"));
    EXPECT_EQ(Cartella_agente(12345, QStringLiteral(" rossi ")), QStringLiteral("12345-ROSSI"));
}

} // namespace
} // namespace vorn::test
