/*
 * Fills the demo's agents area and orders area by running the program's own agent exchange on the
 * demo company. Riempi_agenti_demo sets up scripted prompt answers, the session's folders and the
 * package password, then calls agenti_demo, which needs them in place. That picks a causal,
 * customers, articles and agents from the open tables, has a data package made per agent, and
 * writes two return packages through ritorno. The older one is opened and imported; today's stays
 * in the orders area as a file still to be handled. A table error is caught at the outer level and
 * becomes the error text.
 */
#include "demo/agenti_demo.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/orologio.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace vorn::demo {

namespace {

// One column of a DBF table: type letter N for numbers, C for text, D for dates. In a numeric
// column the width counts the decimals and the point too, so 15 with 4 decimals leaves ten places
// before the point and 5 with 2 holds at most 99.99.
struct Campo_demo
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// Creates the table nome.DBF in the folder with these columns and leaves it open in t for the
// caller to fill. The four lists of the description run in parallel, so entry i of each belongs to
// the same column.
bool tabella_agente(const QString &cartella, const char *nome, const std::vector<Campo_demo> &campi, Tabella &t)
{
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
    for (const Campo_demo &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    Tabella vuota;
    return Crea_tabella_lavoro(vuota, n) && Apri_file_tabella(t, true, n.file, QString(), cartella, true);
}

// A customer copied out of CLIENTI, so that the return packages can be written without depending
// on where that table is positioned.
struct Cliente_demo
{
    int mmcc, ssss;
    QString nome, piva, indirizzo, localita;
};
// An article as an order line needs it: its code, text, VAT code and first list price.
struct Riga_demo
{
    QString codice, desc, iva;
    double prezzo;
};

// A return package as the agents' program writes it: orders of the given
// customers (the agent's own codes 1, 2, ...), three or four lines each.
bool ritorno(const QString &file, const QString &password, const QDate &giorno,
             const std::vector<Cliente_demo> &clienti, const std::vector<Riga_demo> &articoli, int primo_numero)
{
    // The tables are built in a temporary folder that is deleted on every return; just the
    // finished ZIP, written to the path in file, outlives the call. The folder is declared before
    // the tables, so on an early return it is destroyed after them.
    QTemporaryDir d;
    const QString c = d.path();
    Tabella o, m, k, x, y;
    if (!tabella_agente(c, "A_ORDINI",
                        {{"NUMERO", 'N', 6, 0},
                         {"DATA", 'D', 8, 0},
                         {"SIGLA_ORD", 'C', 3, 0},
                         {"MMCC", 'N', 4, 0},
                         {"SSSS", 'N', 4, 0},
                         {"PAGAMENTO", 'N', 4, 0},
                         {"LISTINO", 'N', 2, 0},
                         {"DATACON", 'D', 8, 0},
                         {"NOTE", 'C', 60, 0},
                         {"DESTI_CONS", 'C', 30, 0},
                         {"INDIR_CONS", 'C', 40, 0},
                         {"CAPLO_CONS", 'C', 40, 0},
                         {"SCONTO1", 'N', 5, 2},
                         {"SCONTO2", 'N', 5, 2},
                         {"SCONTOPAG", 'N', 5, 2},
                         {"PROVAGE", 'N', 5, 2}},
                        o) ||
        !tabella_agente(c, "A_ORDMOV",
                        {{"NUMERO", 'N', 6, 0},
                         {"DATA", 'D', 8, 0},
                         {"ARTICOLO", 'C', 20, 0},
                         {"DESC", 'C', 90, 0},
                         {"UM", 'C', 2, 0},
                         {"IVA", 'C', 4, 0},
                         {"QTAORD", 'N', 13, 3},
                         {"OMAGGI", 'N', 13, 3},
                         {"PREZZO", 'N', 15, 4},
                         {"SCONTO1", 'N', 5, 2},
                         {"SCONTO2", 'N', 5, 2},
                         {"PROVV", 'N', 5, 2},
                         {"SCONTOLIST", 'N', 5, 2},
                         {"IMPORTO", 'N', 15, 2},
                         {"TIPO", 'C', 1, 0}},
                        m) ||
        !tabella_agente(c, "A_CLIENT",
                        {{"MMCC", 'N', 4, 0},
                         {"SSSS", 'N', 4, 0},
                         {"RAG_SOC", 'C', 30, 0},
                         {"COD_PARTIV", 'C', 11, 0},
                         {"COD_FISCAL", 'C', 16, 0},
                         {"INDIRIZZO", 'C', 40, 0},
                         {"LOCALITA", 'C', 40, 0},
                         {"COD_PAG", 'N', 4, 0}},
                        k) ||
        !tabella_agente(c, "A_CLIDES", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}}, x) ||
        !tabella_agente(c, "A_CLINOT", {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}}, y))
        return false;
    // Orders are numbered in sequence from primo_numero, one per customer: three customers from
    // 101 give 101, 102 and 103.
    int numero = primo_numero;
    for (size_t i = 0; i < clienti.size(); ++i) {
        const Cliente_demo &cl = clienti[i];
        k.AppendBlank();
        // The customer's code here is its position in this package plus one, not its code in
        // CLIENTI. The order header below must repeat the same pair, since that is what ties the
        // order to its customer.
        k.ReplaceLong("MMCC", 1);
        k.ReplaceLong("SSSS", int(i) + 1);
        k.ReplaceString("RAG_SOC", cl.nome);
        k.ReplaceString("COD_PARTIV", cl.piva);
        k.ReplaceString("INDIRIZZO", cl.indirizzo);
        k.ReplaceString("LOCALITA", cl.localita);
        k.ReplaceLong("COD_PAG", 1);
        k.Commit();
        o.AppendBlank();
        o.ReplaceLong("NUMERO", numero);
        o.ReplaceDate("DATA", giorno);
        o.ReplaceString("SIGLA_ORD", QStringLiteral("AGE"));
        o.ReplaceLong("MMCC", 1);
        o.ReplaceLong("SSSS", int(i) + 1);
        o.ReplaceLong("PAGAMENTO", 1);
        o.ReplaceLong("LISTINO", 1);
        o.ReplaceDate("DATACON", giorno.addDays(7));
        o.ReplaceString("NOTE", QStringLiteral("Ordine raccolto in visita"));
        o.Commit();
        // Even positions get three lines and odd ones four. The steps of 5 and 3 spread the
        // articles: with 20 of them, the second customer (i = 1) takes entries 5, 8, 11 and 14, in
        // quantities 3, 4, 5 and 6. Quantities stay between 2 and 7.
        const size_t quante = 3 + i % 2;
        // The test for an empty list also protects the remainder below from a division by zero.
        for (size_t r = 0; r < quante && !articoli.empty(); ++r) {
            const Riga_demo &a = articoli[(i * 5 + r * 3) % articoli.size()];
            const double qta = double(2 + (i + r) % 6);
            m.AppendBlank();
            // Number and date repeat those of the header; together they are the key by which the
            // lines of an order are found.
            m.ReplaceLong("NUMERO", numero);
            m.ReplaceDate("DATA", giorno);
            m.ReplaceString("ARTICOLO", a.codice);
            m.ReplaceString("DESC", a.desc);
            m.ReplaceString("IVA", a.iva);
            m.ReplaceDouble("QTAORD", qta);
            // One free piece on the first line of every second customer, and a 5 discount on the
            // second line of each order, so that the imported orders are not all alike. A package
            // with a single customer has no free piece.
            m.ReplaceDouble("OMAGGI", r == 0 && i % 2 == 1 ? 1 : 0);
            m.ReplaceDouble("PREZZO", a.prezzo);
            m.ReplaceDouble("SCONTO1", r == 1 ? 5 : 0);
            m.ReplaceDouble("PROVV", 3);
            m.ReplaceString("TIPO", QStringLiteral("A"));
            m.Commit();
        }
        ++numero;
    }
    const std::filesystem::path cart(c.toStdString());
    // STR pads the number on the left to six characters, so 101 becomes three blanks and 101, and
    // the text keys sort in numeric order. DTOS adds the date as yyyymmdd, which sorts by day.
    m.Index(cart / "A_ORDMOV.NTX", QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
    k.Index(cart / "A_CLIENT.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    x.Index(cart / "A_CLIDES.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    y.Index(cart / "A_CLINOT.NTX", QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
    // The tables are closed before the archive reads their files, so that records and indexes are
    // complete on disk.
    for (Tabella *t : {&o, &m, &k, &x, &y})
        t->Close();
    zip::ZipWriter w;
    if (!w.create(file.toStdString()))
        return false;
    // The password is set before the files are added, so that it applies to them. The pattern
    // A_*.* takes the tables and their indexes together.
    w.setPassword(password.toStdString());
    return w.addFiles(cart, {QStringLiteral("A_*.*")}, false) && w.close();
}

// Runs the exchange in its real order: agents' packages out, return packages in, one of them
// imported. Each step uses what the one before left in the areas.
bool agenti_demo(const InstallAreas &areas, const QString &password, QString *errore)
{
    auto q = [](const std::filesystem::path &p) { return QString::fromStdString(p.string()); };
    const QString area_agenti = q(areas.agents), area_ordini = q(areas.orders);
    QDir().mkpath(area_agenti);
    QDir().mkpath(area_ordini);

    // The order causal, the customers with a VAT number, priced articles.
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), cli(QStringLiteral("CLIENTI")), art(QStringLiteral("ARTICOLI")),
        age(QStringLiteral("AGENTI")), ordcli(QStringLiteral("ORDCLI"));
    if (!Apri_archivi(false, {&cau, &cli, &art, &age, &ordcli}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle degli agenti non apribili");
        return false;
    }
    // The causal is identified by its record number in CAUSAMAG, so zero can stand for none found.
    // The first undeleted record of type O with a MODULO wins.
    int causale = 0;
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"O" && !cau.GetTrimString("MODULO").isEmpty())
            causale = int(cau.RecNo());
    // At most five customers are taken. The length test on the VAT number matches the 11
    // characters of COD_PARTIV in the return package, and customers with an ESE_IVA code are
    // passed over.
    std::vector<Cliente_demo> clienti;
    cli.SetOrder(1);
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 5; cli.Skip(1))
        if (cli.GetInteger("MMCC") > 0 && cli.GetTrimString("NOTE2").isEmpty() &&
            cli.GetTrimString("COD_PARTIV").size() == 11 && cli.GetTrimString("ESE_IVA").isEmpty())
            clienti.push_back({cli.GetInteger("MMCC"), cli.GetInteger("SSSS"), cli.GetTrimString("RAG_SOC"),
                               cli.GetTrimString("COD_PARTIV"), cli.GetTrimString("INDIRIZZO"),
                               cli.GetTrimString("LOCALITA")});
    std::vector<Riga_demo> articoli;
    art.SetOrder(1);
    for (art.GoTop(); !art.Eof() && articoli.size() < 20; art.Skip(1))
        if (art.GetDouble("PREZZO_1") > 0 && !art.GetTrimString("ALIQUOTA").isEmpty())
            articoli.push_back({art.GetTrimString("CODICE"), art.GetTrimString("DESC"), art.GetTrimString("ALIQUOTA"),
                                art.GetDouble("PREZZO_1")});
    std::vector<Agente_pacchetto> agenti;
    for (age.SetOrder(0), age.GoTop(); !age.Eof(); age.Skip(1))
        if (!age.IsDeleted() && !age.GetTrimString("NOMINATIVO").isEmpty()) {
            Agente_pacchetto a;
            // The agent's code is the record number in AGENTI, so deleted or unnamed records leave
            // gaps in the codes. The password is built from it: agent 3 gets AG03.
            a.codice = int(age.RecNo());
            a.ragione = age.GetTrimString("NOMINATIVO");
            a.email = age.GetTrimString("EMAIL");
            a.password = QStringLiteral("AG%1").arg(a.codice, 2, 10, QLatin1Char('0'));
            a.seleziona = true;
            agenti.push_back(a);
        }
    // CLIENTI and ORDCLI stay open because opening the return package further down needs them.
    for (Tabella *t : {&cau, &art, &age})
        t->Close();
    // A company with too little data is not an error: the demo simply goes without agents'
    // packages, and no error text is set.
    if (causale == 0 || clienti.size() < 2 || articoli.size() < 4 || agenti.empty())
        return true;

    // Each agent's data package, kept in the agent's folder of the area.
    {
        Pacchetto_agenti p(area_agenti);
        if (!p.Prepara()) {
            *errore = QStringLiteral("pacchetto agenti non preparato");
            return false;
        }
        // Stands in for the sending of a package: instead of leaving the machine, the S_ files of
        // the agents' area are zipped into the folder handed over, as 0003.ZIP for agent 3. The
        // result goes back to Esegui, so a failed write counts as a failed delivery. The archive
        // is locked with the common package password, not with the agent's own.
        const Trasporto_pacchetto in_cartella = [&](const Agente_pacchetto &a, const QString &cartella) {
            zip::ZipWriter w;
            if (!w.create(
                    (cartella + QLatin1Char('/') + QStringLiteral("%1.ZIP").arg(a.codice, 4, 10, QLatin1Char('0')))
                        .toStdString()))
                return false;
            w.setPassword(password.toStdString());
            return w.addFiles(std::filesystem::path(area_agenti.toStdString()), {QStringLiteral("S_*.*")}, false) &&
                   w.close();
        };
        Opzioni_ordini_agenti opzioni;
        opzioni.pagamento_automatico = 1;
        if (!p.Esegui(agenti, true, {}, opzioni, in_cartella)) {
            *errore = QStringLiteral("pacchetto agenti non creato");
            return false;
        }
    }

    // Two return packages of the first agent: last week's imported, today's waiting.
    const QDate oggi = vorn::Oggi(), settimana_scorsa = Giorno_lavoro_demo(oggi.addDays(-7));
    // agenti is not empty here, thanks to the check above, so the first entry can be taken.
    const int agente = agenti.front().codice;
    const QString nome_agente = agenti.front().ragione;
    // The name starts with the agent's code on four digits and carries the day as ddMMyyyy, so
    // agent 3 gives a name beginning with 0003-demo00-. The day is the same one written into the
    // orders inside.
    const QString settimana = QStringLiteral("%1-demo00-%2-093000.ZIP")
                                  .arg(agente, 4, 10, QLatin1Char('0'))
                                  .arg(settimana_scorsa.toString(QStringLiteral("ddMMyyyy")));
    const QString di_oggi = QStringLiteral("%1-demo00-%2-173000.ZIP")
                                .arg(agente, 4, 10, QLatin1Char('0'))
                                .arg(oggi.toString(QStringLiteral("ddMMyyyy")));
    const std::vector<Cliente_demo> primi(clienti.begin(),
                                          clienti.begin() + 3 > clienti.end() ? clienti.end() : clienti.begin() + 3);
    // Last week's orders start at 101 and today's single one, for the last customer chosen, is
    // 201, so the numbers of the two packages do not overlap.
    if (!ritorno(area_ordini + QLatin1Char('/') + settimana, password, settimana_scorsa, primi, articoli, 101) ||
        !ritorno(area_ordini + QLatin1Char('/') + di_oggi, password, oggi, {clienti.back()}, articoli, 201)) {
        *errore = QStringLiteral("pacchetti di ritorno degli agenti non scritti");
        return false;
    }
    Pacchetto_ritorno p;
    p.file = settimana;
    p.agente = agente;
    // Code and name joined and put in lower case, for example 0003- followed by the agent's name.
    p.agente_testo = (QStringLiteral("%1-").arg(agente, 4, 10, QLatin1Char('0')) + nome_agente).toLower();
    if (!Apri_ritorno_agente(area_ordini, p, cli, ordcli)) {
        *errore = QStringLiteral("pacchetto di ritorno non aperto");
        return false;
    }
    const QString dati = Cartella_dati_ritorni(area_ordini);
    Esito_import_agenti esito;
    {
        Tabella w;
        if (!Apri_file_tabella(w, true, QStringLiteral("W_ORDCLI.DBF"), QString(), dati, true))
            return false;
        Impostazioni_import_agenti imp;
        imp.area_ordini = area_ordini;
        imp.causale = causale;
        imp.agente = agente;
        imp.nome_zip = p.descrizione();
        imp.file_pacchetto = p.file;
        // The import asks for confirmation, which the scripted prompts of Riempi_agenti_demo
        // answer with yes. Called without them, this step would wait on another answer.
        esito = Importa_ordini_agenti(imp, dati, w);
    }
    Elimina_file_ritorno(dati);
    // The workstation's unpacking folder is made again when a package opens.
    QDir().rmdir(dati);
    // rmdir removes a folder only when it is empty, so the inner one has to go first, and anything
    // else kept there is left alone.
    QDir().rmdir(area_ordini + QStringLiteral("/DATI"));
    // Each customer in the package has exactly one order, so the count must equal the number of
    // customers: three customers, three orders. The check comes after the cleaning up, so the
    // unpacked files are removed even when it fails.
    if (esito.importati != int(primi.size())) {
        *errore = QStringLiteral("ordini degli agenti non importati");
        return false;
    }
    return true;
}

} // namespace

bool Riempi_agenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, const QString &password_pacchetto, QString *error)
{
    // Must exist before the exchange starts and until the collected prompt texts are read at the
    // end.
    ui::ScriptedServices servizi;
    // Yes to the package's question and to the import's.
    servizi.prompts.onCall = [&servizi](const ui::PromptCall &c) {
        if (c.text.endsWith(QStringLiteral("Confermi ?")) ||
            c.text.endsWith(QStringLiteral("Confermi l'Importazione degli Ordini selezionati ?")))
            servizi.prompts.answers.push_front(ui::IDYES);
    };
    bool ok = true;
    try {
        Imposta_aree_demo(areas, company, anno);
        Aree_lavoro a;
        a.dati = QString::fromStdString(areas.data.string());
        a.comune1 = QString::fromStdString(areas.common1.string());
        a.comune2 = QString::fromStdString(areas.common2.string());
        a.modelli = QString::fromStdString(areas.models.string());
        a.ordini = QString::fromStdString(areas.orders.string());
        a.agenti = QString::fromStdString(areas.agents.string());
        // The session must know the areas and the user before agenti_demo runs, since the library
        // functions it calls work in the current session.
        Sessione_corrente().Imposta_aree_lavoro(a);
        Sessione_corrente().Codice_utente = QStringLiteral("DEMO");
        // The same password is passed to agenti_demo to lock the return packages; if the two
        // differed, the program could not open them.
        Imposta_password_pacchetto_agenti(password_pacchetto);
        ok = agenti_demo(areas, password_pacchetto, error);
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        ok = false;
    }
    // Reached after a table error as well, so the demo user does not remain in the session for
    // whatever runs next.
    Sessione_corrente().Codice_utente.clear();
    // The function passed lists the messages expected in a good run. Those with counts or other
    // changing text are recognised by their beginning, the fixed ones by the whole text, so
    // rewording a message in the program means changing it here too.
    return Fine_corsa_demo(ok, servizi.prompts.texts(), error, [](const QString &t) {
        return t.startsWith(QStringLiteral("ATTENZIONE !\n\nTrasferimento dati per la gestione")) ||
               t.startsWith(QStringLiteral("ATTENZIONE !\n\nOrdini Totali")) ||
               t == u"Importazione Ordini effettuata." || t == u"Operazione completata.";
    });
}

} // namespace vorn::demo
