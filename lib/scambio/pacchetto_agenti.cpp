/*
 * Fills one exchange folder with the DBF tables a sales agent needs, then hands each agent's own
 * subfolder to a transport function supplied by the caller. Prepara has to come first: it creates
 * the empty package tables and opens the masters, which stay open in the shared Impl for Esegui to
 * read. Esegui checks the selected agents, writes the common tables once, then rewrites the
 * per-agent tables in the same files for one agent after another, so the transport must finish
 * with one agent before the next begins. Progress and requests to stop pass through the observer.
 */
#include "lib/scambio/pacchetto_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scambio/blocco_area.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

Osservatore_pacchetto::~Osservatore_pacchetto() = default;
void Osservatore_pacchetto::testo(Testo, const QString &) {}
void Osservatore_pacchetto::misura(int64_t, int64_t) {}
void Osservatore_pacchetto::misura_totale(int64_t, int64_t) {}
// False means carry on: without an observer of its own, a run cannot be interrupted.
bool Osservatore_pacchetto::abbandona(const QString &, const QString &)
{
    return false;
}

namespace {

// The package tables made by structure of a master: source, package name.
struct Copia_struttura
{
    const char *sorgente, *pacchetto;
};
// Each source name must be one that Impl::sorgente finds among its masters, because Prepara uses
// the returned pointer without testing it.
constexpr Copia_struttura kStrutture[] = {
    {"AGENTI", "S_AGENTI"},   {"ARTICOLI", "S_ARTICO"}, {"CLIENTI", "S_CLIENT"},
    {"CLIDESTI", "S_CLIDES"}, {"CLSTOFAT", "S_STOFAT"}, {"CLINOTE", "S_CLINOT"},
    {"CONDGRU", "S_CONDGR"},  {"CONDVEND", "S_CONDVE"}, {"LISTINI", "S_LISTIN"},
};

// File copies of the common part: source, package, label, description.
struct Copia_file
{
    // A null etichetta makes copie_comuni show a status line instead of a file label; descrizione
    // goes into the failure message.
    const char *sorgente, *pacchetto, *etichetta, *descrizione;
};
constexpr Copia_file kCopie[] = {
    {"ARTVAR", "S_ARTVAR", "ARTICOLI VARI", "Articoli Vari"},
    {"CONDPAG", "S_CONDPA", nullptr, "Condizioni di Pagamento"},
    {"FASCEOR", "S_FASCEO", "FASCE ORDINI", "Fasce Ordini"},
    {"FASCEPR", "S_FASCEP", "FASCE PROVVIGIONE", "Fasce Provvigioni"},
    {"TAB_CLS", "S_TABCLS", "CLASSI DI SCONTO", "Tabella Classi di Sconto"},
    {"TAB_ISO", "S_TABISO", "CODICI ISO", "Tabella ISO"},
    {"TAB_IVA", "S_TABIVA", "TABELLA IVA", "Tabella IVA"},
    {"TAB_REG", "S_TABREG", "TABELLA REGIONI", "Tabella Regioni"},
};

// The agent's tables with the index file the run builds (empty: none).
struct Tabella_agente
{
    // An empty indice is recognised by its first character being the terminator; chiave is then
    // not used.
    const char *nome, *indice, *chiave;
};
// STR pads on the left, so each part keeps its four places: 12 and 7 give "  12   7", and the keys
// sort as numbers do.
constexpr const char *kChiaveCliente = "STR(MMCC,4)+STR(SSSS,4)";
// The order matters: tabelle_agente binds its table references by position, t[0] to t[7], so an
// entry added or moved here has to be matched there.
constexpr Tabella_agente kTabelleAgente[] = {
    {"S_AGENTI", "", ""},
    {"S_CLIENT", "", ""},
    {"S_CLIDES", "S_CLIDES.NTX", kChiaveCliente},
    {"S_CLINOT", "S_CLINOT.NTX", kChiaveCliente},
    {"S_CONDGR", "S_CONDGR.NTX", kChiaveCliente},
    {"S_CONDVE", "S_CONDVE.NTX", kChiaveCliente},
    {"S_DITTA", "", ""},
    {"S_STOFAT", "S_STOFAT.NTX", "STR(MMCC,4)+STR(SSSS,4)+STR(ANNO,4)"},
};

// Stock, cost and progressive figures that never leave for the agents.
constexpr const char *kArticoloZero[] = {
    "GIACENZA_I", "VALORE_I",   "GIACENZA",   "IMPEGNATO", "ORDINATO",  "PRO_CAR_QU", "PRO_CAR_QC",
    "PRO_CAR_VA", "PRO_SCA_QU", "PRO_SCA_VA", "ROTAZIONE", "MEDIASETT", "SCA_ULT_PE", "IMPE_PROD",
    "COS_MED_PO", "COSTO_ULT",  "COSTO_ORD",  "COSTO_OLD", "COSTO_LAV", "COSTO_ALT",
};
// Kept apart from the figures above because a date is blanked, not set to zero.
constexpr const char *kArticoloDate[] = {"DATA_U_CAR", "DATA_U_SCA", "DATAAGG",   "DATA_U_COS",
                                         "DATA_C_OLD", "DATA_C_ORD", "DATA_O_CON"};

const QString kNonCreate = QStringLiteral("ATTENZIONE ! Impossibile creare la struttura dei file da trasferire. "
                                          "Fine Lavoro.");

QString testo_pacchetto(const char *t)
{
    return QString::fromLatin1(t);
}

// A field absent from the table is skipped, so the lists above may name fields that a given
// structure does not have.
void azzera_campo_pacchetto(Table &t, const char *campo)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceDouble(campo, 0);
}

// The four fields of price list n set to 0.
void azzera_listino(Table &t, int n)
{
    const std::string k = std::to_string(n);
    // The last name has no underscore: for list 3 the fields are PREZZO_3, SCONTOL_3, PROV_3 and
    // FASCIA3.
    for (const std::string &campo : {"PREZZO_" + k, "SCONTOL_" + k, "PROV_" + k, "FASCIA" + k})
        if (t.FieldNum(campo) > 0)
            t.ReplaceDouble(campo, 0);
}

// The names, types, widths and decimals are parallel lists and need the same length. The table
// object is local, so callers open the file again by name when they want to write to it.
bool crea_tabella_pacchetto(const QString &area, const QString &file, const QStringList &nomi,
                            const std::vector<char> &tipi, const std::vector<int> &larghezze,
                            const std::vector<int> &decimali)
{
    Tabella t;
    Nuova_tabella_lavoro n;
    n.cartella = area;
    n.file = file;
    n.nomi = nomi;
    n.tipi = tipi;
    n.larghezze = larghezze;
    n.decimali = decimali;
    return Crea_tabella_lavoro(t, n);
}

} // namespace

// The name is cut to ten characters before the filter, so it can end up shorter: "Alfa & Beta srl"
// is cut to "ALFA & BET" and loses the "&", leaving "ALFA  BET" with two spaces. Accented letters
// are dropped too. If nothing is left, the code in front still tells one agent's folder from
// another's.
QString Cartella_agente(int codice, const QString &ragione)
{
    const QString dieci = ragione.trimmed().left(10).toUpper();
    QString nome;
    for (QChar c : dieci)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char(' '))
            nome += c;
    return Numero_con_zeri(codice, 4) + QLatin1Char('-') + nome.trimmed();
}

struct Pacchetto_agenti::Impl
{
    QString area;
    // Opened once by Prepara and left open between runs. The names given here are also what
    // sorgente compares with.
    Tabella agenti{QStringLiteral("AGENTI")}, clienti{QStringLiteral("CLIENTI")},
        destinazioni{QStringLiteral("CLIDESTI")}, note{QStringLiteral("CLINOTE")}, condvend{QStringLiteral("CONDVEND")},
        condgru{QStringLiteral("CONDGRU")}, articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        fatturati{QStringLiteral("CLSTOFAT")}, tab_mag{QStringLiteral("TAB_MAG")}, ditta{QStringLiteral("DITTA")};
    Tabella omaggi;
    Osservatore_pacchetto nessuno;
    // Never null: Esegui points it at the caller's observer for the length of one run, then sets
    // it back to nessuno so that no pointer to a finished observer remains.
    Osservatore_pacchetto *oss = &nessuno;

    fs::path percorso(const QString &file) const { return fs::path(area.toStdString()) / file.toStdString(); }

    // Returns null for a name that is none of the masters above.
    Tabella *sorgente(const char *nome)
    {
        for (Tabella *t : {&agenti, &clienti, &destinazioni, &note, &condvend, &condgru, &articoli, &listini,
                           &fatturati, &tab_mag, &ditta})
            if (t->Nome() == QLatin1String(nome))
                return t;
        return nullptr;
    }

    bool apri_omaggi(bool messaggi)
    {
        return Apri_file_tabella(omaggi, true, QStringLiteral("S_OMAGGI.DBF"), QString(), area, messaggi);
    }

    bool apri_pacchetto(Tabella &t, const char *nome)
    {
        return Apri_file_tabella(t, true, testo_pacchetto(nome) + QStringLiteral(".DBF"), QString(), area, true);
    }

    // False covers both ways of stopping, no article left by the filters and a request to abandon;
    // abbandonato is set only for the second.
    bool articoli_comuni(Tabella &s_art, Tabella &s_lis, const Filtri_articoli_agenti &filtri,
                         const std::array<bool, 31> &scelti, bool &abbandonato);
    bool copie_comuni();
    // false: the agent loop ends (Esc); esito tells whether the agent's
    // tables were written.
    bool tabelle_agente(const Agente_pacchetto &a, bool &scritte);
};

Pacchetto_agenti::Pacchetto_agenti(const QString &area) : d(std::make_unique<Impl>())
{
    d->area = area.trimmed();
}

Pacchetto_agenti::~Pacchetto_agenti() = default;

QString Pacchetto_agenti::Area() const
{
    return d->area;
}

Tabella &Pacchetto_agenti::Agenti()
{
    return d->agenti;
}

Tabella &Pacchetto_agenti::Omaggi()
{
    return d->omaggi;
}

// Can be called again: the package tables are set up anew, while masters already open and the
// saved price list choices are kept. The order of the steps counts, since the structures are
// copied from the open masters and S_OMAGGI has to exist before it is opened.
bool Pacchetto_agenti::Prepara()
{
    // The empty text is tested first because an empty QDir means the current directory, which
    // exists and would pass the second test.
    if (d->area.isEmpty() || !QDir(d->area).exists()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area trasferimento dati per Ordini Agenti non impostata "
                                        "o inesistente : ") +
                         QDir::toNativeSeparators(d->area));
        return false;
    }
    // The agent's password goes straight into the archive: a copy left here
    // by an older version goes.
    QFile::remove(d->area + QStringLiteral("/S_DATIAG.DBF"));
    // The second table is not attempted if the first fails. DI_AGENTE receives the code of the
    // agent being served, written later by tabelle_agente.
    const bool tabelle =
        crea_tabella_pacchetto(d->area, QStringLiteral("S_DITTA.DBF"),
                               {testo_pacchetto("DI_RAGIONE"), testo_pacchetto("DI_INDIRIZ"),
                                testo_pacchetto("DI_CAPCITT"), testo_pacchetto("DI_PARTITA"),
                                testo_pacchetto("DI_CODFISC"), testo_pacchetto("DI_AGENTE")},
                               {'C', 'C', 'C', 'C', 'C', 'N'}, {70, 40, 40, 11, 16, 4}, {0, 0, 0, 0, 0, 0}) &&
        crea_tabella_pacchetto(d->area, QStringLiteral("S_TABMAG.DBF"),
                               {testo_pacchetto("SCORPORO"), testo_pacchetto("SCO_MERCE"), testo_pacchetto("SMORZAMEN"),
                                testo_pacchetto("SIGLAORDIN"), testo_pacchetto("CODPAGAME"),
                                testo_pacchetto("MODPREZZI"), testo_pacchetto("DISCOTRA"), testo_pacchetto("TIPOVORN"),
                                testo_pacchetto("MOD_CON2"), testo_pacchetto("SCONTIGRUP"),
                                testo_pacchetto("ATTSELART"), testo_pacchetto("LISTINOFIS"),
                                testo_pacchetto("PAGAMENFIS")},
                               {'C', 'C', 'N', 'C', 'N', 'C', 'C', 'C', 'C', 'C', 'C', 'N', 'N'},
                               {1, 4, 5, 1, 3, 1, 1, 1, 8, 1, 1, 2, 3}, {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (!tabelle) {
        Mostra_messaggio(kNonCreate);
        return false;
    }
    // Unlike the other package tables, this one is created only when missing: it holds the user's
    // price list choices, which have to survive from one run to the next.
    if (!fs::exists(resolvePath(d->percorso(QStringLiteral("S_OMAGGI.DBF"))))) {
        QStringList nomi{testo_pacchetto("NUMERO"), testo_pacchetto("SELEZIONA"), testo_pacchetto("NOME")};
        std::vector<char> tipi{'N', 'L', 'C'};
        std::vector<int> larghezze{2, 1, 20}, decimali{0, 0, 0};
        // Adds three groups of quantity, gift and limit fields, QTA1, OMAGGI1, LIMITE1 up to 3,
        // giving twelve fields in all; the four lists must grow together.
        for (int k = 1; k <= 3; ++k) {
            nomi << QStringLiteral("QTA%1").arg(k) << QStringLiteral("OMAGGI%1").arg(k)
                 << QStringLiteral("LIMITE%1").arg(k);
            tipi.insert(tipi.end(), {'N', 'N', 'N'});
            larghezze.insert(larghezze.end(), {15, 15, 15});
            decimali.insert(decimali.end(), {3, 3, 2});
        }
        if (!crea_tabella_pacchetto(d->area, QStringLiteral("S_OMAGGI.DBF"), nomi, tipi, larghezze, decimali)) {
            Mostra_messaggio(kNonCreate);
            return false;
        }
    }
    // AGENTI answers for all the masters, which are opened together in one call.
    if (!d->agenti.IsOpen()) {
        const std::vector<Tabella *> sorgenti{&d->agenti,    &d->clienti, &d->destinazioni, &d->note,
                                              &d->condvend,  &d->condgru, &d->articoli,     &d->listini,
                                              &d->fatturati, &d->tab_mag, &d->ditta};
        QStringList nomi;
        for (const Tabella *t : sorgenti)
            nomi << t->Nome();
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, sorgenti, nomi, catalogo, true))
            return false;
    }
    // Copying the structure from the master means that a field added there also reaches the
    // package table, with no list of fields to maintain here.
    try {
        for (const Copia_struttura &c : kStrutture)
            d->sorgente(c.sorgente)->CopyStructure(d->percorso(testo_pacchetto(c.pacchetto) + QStringLiteral(".DBF")));
    } catch (const TableError &) {
        Mostra_messaggio(kNonCreate);
        return false;
    }
    if (!d->apri_omaggi(true))
        return false;
    try {
        // Record n has to be price list n, because Listini_selezionati goes to records by number.
        // With any other record count the table is emptied and numbered again from 1 to 30, which
        // loses the choices saved in it.
        if (d->omaggi.RecCount() != 30) {
            d->omaggi.Zap();
            for (int n = 1; n <= 30; ++n) {
                d->omaggi.AppendBlank();
                d->omaggi.ReplaceLong("NUMERO", n);
                d->omaggi.Commit();
            }
        }
        d->omaggi.GoTop();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Element n stands for list n and element 0 is unused. A closed table yields all false, the same
// as nothing selected, so the call must come while S_OMAGGI is open. It also moves the table's
// current record.
std::array<bool, 31> Pacchetto_agenti::Listini_selezionati()
{
    std::array<bool, 31> scelti{};
    if (!d->omaggi.IsOpen())
        return scelti;
    for (uint32_t n = 1; n <= 30 && n <= d->omaggi.RecCount(); ++n) {
        d->omaggi.Go(n);
        scelti[n] = !d->omaggi.Eof() && d->omaggi.GetLogical("SELEZIONA");
    }
    return scelti;
}

bool Pacchetto_agenti::Impl::articoli_comuni(Tabella &s_art, Tabella &s_lis, const Filtri_articoli_agenti &filtri,
                                             const std::array<bool, 31> &scelti, bool &abbandonato)
{
    // All the filters that are not empty must match, and each is an exact comparison, not a
    // prefix. They are trimmed but not put in upper case, whereas the field values are, so a
    // filter has to arrive in upper case to match.
    const std::pair<const char *, QString> condizioni[] = {
        {"CATEGORIA", filtri.categoria.trimmed()}, {"TIPO_PROD", filtri.tipo_prod.trimmed()},
        {"STATUS", filtri.status.trimmed()},       {"STATUSA", filtri.statusa.trimmed()},
        {"STATUSB", filtri.statusb.trimmed()},     {"STATUSC", filtri.statusc.trimmed()},
        {"STATUSD", filtri.statusd.trimmed()},     {"GRUPPO", filtri.gruppo.trimmed()},
    };
    int passati = 0;
    // Physical order, so that the record number rises steadily towards the total shown on the
    // gauge.
    articoli.SetOrder(0);
    const int64_t totale = articoli.RecCount();
    for (articoli.GoTop(); !articoli.Eof(); articoli.Skip()) {
        oss->misura(articoli.RecNo(), totale);
        if (oss->abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Invio Dati "))) {
            abbandonato = true;
            return false;
        }
        bool passa = true;
        for (const auto &[campo, filtro] : condizioni) {
            if (filtro.isEmpty())
                continue;
            // Fields may come padded to their width: "ab  " becomes "AB" before it is compared
            // with the trimmed filter.
            QString v = articoli.GetString(campo).toUpper();
            while (v.endsWith(QLatin1Char(' ')))
                v.chop(1);
            if (v != filtro) {
                passa = false;
                break;
            }
        }
        if (!passa)
            continue;
        ++passati;
        s_art.AppendBlank();
        Copia_record(s_art, articoli);
        // Lists 1 to 7 are held in the article record itself and lists 8 to 30 in LISTINI. A list
        // that was not chosen is sent with zeros, so its prices stay in the house while the table
        // keeps its structure.
        for (int n = 1; n <= 7; ++n)
            if (!scelti[size_t(n)])
                azzera_listino(s_art, n);
        for (const char *campo : kArticoloZero)
            azzera_campo_pacchetto(s_art, campo);
        for (const char *campo : kArticoloDate)
            if (s_art.FieldNum(campo) > 0)
                s_art.ReplaceBlank(campo);
        s_art.Commit();
        const QString codice = articoli.GetString("CODICE").toUpper();
        // The code is padded to 20 characters for the search and then compared again, so a record
        // with a different code is not taken for this article's. An article without a LISTINI
        // record simply gets no S_LISTIN row.
        if (listini.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
            listini.GetString("CODICE").toUpper() == codice) {
            s_lis.AppendBlank();
            Copia_record(s_lis, listini);
            for (int n = 8; n <= 30; ++n)
                if (!scelti[size_t(n)])
                    azzera_listino(s_lis, n);
            s_lis.Commit();
        }
    }
    // An empty article archive ends here as well. By now the common tables have already been
    // emptied.
    if (passati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun articolo selezionato dai filtri impostati.\n\n"
                                        "Impossibile proseguire."));
        return false;
    }
    return true;
}

// These tables travel whole, so the files are copied as they are, without opening them or
// filtering records.
bool Pacchetto_agenti::Impl::copie_comuni()
{
    for (const Copia_file &c : kCopie) {
        if (c.etichetta)
            oss->testo(Osservatore_pacchetto::File, testo_pacchetto(c.etichetta));
        else
            oss->testo(Osservatore_pacchetto::Stato, QStringLiteral(" Trasferimento Codici di Pagamento in corso ..."));
        const QString file = testo_pacchetto(c.sorgente) + QStringLiteral(".DBF");
        const QString cartella = Cerca_cartella_file(file);
        if (cartella.isEmpty())
            continue; // an earlier copy, if any, goes as it is
        std::error_code ec;
        const fs::path da = resolvePath(fs::path(cartella.toStdString()) / file.toStdString());
        const fs::path a = percorso(testo_pacchetto(c.pacchetto) + QStringLiteral(".DBF"));
        // A failed removal is not an error in itself: the code is cleared and only the outcome of
        // the copy decides.
        fs::remove(resolvePath(a), ec);
        ec.clear();
        fs::copy_file(da, a, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl File ") + testo_pacchetto(c.descrizione) +
                             QStringLiteral(" è inesistente. Impossibile Proseguire."));
            return false;
        }
    }
    return true;
}

// Two results are reported: true with scritte false passes over this agent and lets the loop go
// on, while false means the user abandoned and the whole loop must end. Errors while opening are
// absorbed here; later ones reach Esegui as exceptions.
bool Pacchetto_agenti::Impl::tabelle_agente(const Agente_pacchetto &a, bool &scritte)
{
    scritte = false;
    Tabella t[std::size(kTabelleAgente)];
    try {
        for (size_t i = 0; i < std::size(kTabelleAgente); ++i) {
            if (!Apri_file_tabella(t[i], true, testo_pacchetto(kTabelleAgente[i].nome) + QStringLiteral(".DBF"),
                                   QString(), area, true))
                return true; // this agent is passed over
            // The files still hold the previous agent's rows. Without this, one agent would
            // receive another's customers.
            t[i].Zap();
            if (*kTabelleAgente[i].indice)
                t[i].Index(percorso(testo_pacchetto(kTabelleAgente[i].indice)),
                           testo_pacchetto(kTabelleAgente[i].chiave));
        }
    } catch (const TableError &) {
        return true;
    }
    Tabella &s_age = t[0], &s_cli = t[1], &s_des = t[2], &s_not = t[3], &s_cgr = t[4], &s_cve = t[5], &s_dit = t[6],
            &s_fat = t[7];

    agenti.SetOrder(0);
    // An agent's code is its record number in AGENTI: code 12 is record 12, hence the physical
    // order set just before. A code past the end leaves S_AGENTI empty.
    agenti.Go(uint32_t(a.codice));
    if (!agenti.Eof()) {
        s_age.AppendBlank();
        // The copy brings PSWAGE along with the other fields, so it has to be blanked before the
        // record is committed.
        Copia_record(s_age, agenti);
        s_age.ReplaceBlank("PSWAGE"); // the password travels in S_DATIAG only
        s_age.Commit();
    }

    struct Collegata
    {
        Tabella &sorgente, &pacchetto;
    };
    // All five masters are searched by customer in their order 1, whose key must begin with MMCC
    // and SSSS.
    const Collegata collegate[] = {
        {note, s_not}, {fatturati, s_fat}, {destinazioni, s_des}, {condvend, s_cve}, {condgru, s_cgr}};
    clienti.SetOrder(0);
    const int64_t totale = clienti.RecCount();
    for (clienti.GoTop(); !clienti.Eof(); clienti.Skip()) {
        oss->misura(clienti.RecNo(), totale);
        if (oss->abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Invio Dati ")))
            return false;
        if (clienti.GetInteger("COD_AGE") != a.codice)
            continue;
        // One of the two codes is enough; only a customer lacking both is left out, as the
        // question in Esegui announces.
        if (clienti.IsBlank("COD_FISCAL") && clienti.IsBlank("COD_PARTIV"))
            continue;
        s_cli.AppendBlank();
        Copia_record(s_cli, clienti);
        s_cli.Commit();
        const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
        // Has to match the index key character by character, with each number right-aligned in
        // four places.
        const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        for (const Collegata &c : collegate) {
            c.sorgente.SetOrder(1);
            // With soft seek a missing key leaves the table on the next higher one, so the loop
            // condition, not the result of Seek, decides what belongs to the customer. One without
            // linked rows makes no pass at all.
            c.sorgente.SetSoftSeek(true);
            c.sorgente.Seek(chiave);
            for (; !c.sorgente.Eof() && c.sorgente.GetInteger("MMCC") == mmcc && c.sorgente.GetInteger("SSSS") == ssss;
                 c.sorgente.Skip()) {
                c.pacchetto.AppendBlank();
                Copia_record(c.pacchetto, c.sorgente);
                c.pacchetto.Commit();
            }
        }
    }

    ditta.SetOrder(0);
    ditta.GoTop();
    // The row is added even when DITTA is empty, because it has to carry the agent's code.
    s_dit.AppendBlank();
    if (!ditta.Eof())
        Copia_record(s_dit, ditta);
    // Written after the copy, so that nothing coming from DITTA can replace it.
    s_dit.ReplaceLong("DI_AGENTE", a.codice);
    s_dit.Commit();
    // Closed by hand before returning, because the transport works on these files as soon as this
    // method reports success.
    for (Tabella &x : t)
        x.Close();
    scritte = true;
    return true;
}

// False means the run stopped before the agents' turn. True means the agent loop was reached, even
// if it was cut short or some agents failed: the outcome for each is in its inviata flag, changed
// in place in the caller's vector.
bool Pacchetto_agenti::Esegui(std::vector<Agente_pacchetto> &agenti, bool ftp, const Filtri_articoli_agenti &filtri,
                              const Opzioni_ordini_agenti &opzioni, const Trasporto_pacchetto &trasporto,
                              Osservatore_pacchetto *osservatore)
{
    d->oss = osservatore ? osservatore : &d->nessuno;
    Osservatore_pacchetto &oss = *d->oss;
    // Its destructor runs on every return, so the form finds S_OMAGGI open again whichever way the
    // run ends. When the lock is refused the table was never closed, and the test leaves it alone.
    struct Riapri
    {
        Impl *d;
        ~Riapri()
        {
            if (!d->omaggi.IsOpen())
                d->apri_omaggi(false);
            d->oss = &d->nessuno;
        }
    } riapri{d.get()};

    // Held until Esegui returns. Two workstations preparing data in the same folder would empty
    // and fill the same tables under each other.
    Blocco_area blocco(d->area, "_PACCHETTO.LCK");
    if (!blocco.preso()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! I dati per gli agenti sono in preparazione su un'altra "
                                        "postazione.\n\nRiprovare al termine dell'invio in corso."));
        return false;
    }
    // Read before the table is closed on the next line; afterwards every list would count as not
    // chosen.
    const std::array<bool, 31> scelti = Listini_selezionati();
    d->omaggi.Close();

    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica dati in corso. Attendere ..."));
    bool qualcuno = false;
    // All the selected agents are checked before anything is written, so one missing password
    // stops the run with the package untouched. The email address matters only when ftp is false.
    for (const Agente_pacchetto &a : agenti) {
        if (oss.abbandona(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"),
                          QStringLiteral(" Verifica Dati ")))
            return false;
        if (!a.seleziona)
            continue;
        qualcuno = true;
        const QString testa = QStringLiteral("ATTENZIONE !\n\nAgente : ") + a.ragione.trimmed() + QStringLiteral("  ") +
                              QString::number(a.codice) + QStringLiteral("\n\n");
        if (a.password.trimmed().isEmpty()) {
            Mostra_messaggio(testa + QStringLiteral("Password non specificata. Impossibile proseguire."));
            return false;
        }
        if (!ftp && (a.email.trimmed().isEmpty() || !Controllo_email(a.email))) {
            Mostra_messaggio(testa + QStringLiteral("Email non specificata o errata. Impossibile proseguire."));
            return false;
        }
    }
    if (!qualcuno) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agenti non selezionati. Impossibile proseguire."));
        return false;
    }
    const QString domanda = QStringLiteral(
        "ATTENZIONE !\n\nTrasferimento dati per la gestione degli Ordini Clienti all'Agente :\n\nVerranno trasferite "
        "le seguenti informazioni :\n\nCodici Articoli e Listini.\nCodici Articoli Vari.\nClienti (solo quelli "
        "dell'agente selezionato ed in presenza di Partita Iva e/o Codice Fiscale).\nDestinazione aggiuntive dei "
        "Clienti trasferiti.\nNote aggiuntive dei Clienti trasferiti.\nCondizioni di Vendita Articoli personalizzate "
        "per i Clienti trasferiti.\nCondizioni di Vendita Gruppi personalizzate per i Clienti trasferiti.\nFatturati "
        "per i Clienti trasferiti.\nFasce provvigioni.\nCondizioni di Pagamento.\nCodici IVA.\nTabella Classi di "
        "Sconto.\nTabella Codici ISO.\nTabella Regioni.\n\nConfermi ?");
    if (Chiedi_conferma(domanda, QStringLiteral(" Trasferimento Dati "), 292) != Si)
        return false;

    try {
        // The masters that are scanned from end to end use physical order; those searched by key
        // need order 1, LISTINI among them for the lookup by article code.
        for (Tabella *t : {&d->clienti, &d->articoli})
            t->SetOrder(0);
        for (Tabella *t : {&d->listini, &d->destinazioni, &d->note, &d->condgru, &d->condvend, &d->fatturati})
            t->SetOrder(1);

        // The three common tables open and emptied before anything is written.
        Tabella s_art, s_tab, s_lis;
        if (!d->apri_pacchetto(s_art, "S_ARTICO") || !d->apri_pacchetto(s_tab, "S_TABMAG") ||
            !d->apri_pacchetto(s_lis, "S_LISTIN"))
            return false;
        // Esegui can run again without a new Prepara, and the rows of the earlier run would
        // otherwise be sent twice.
        for (Tabella *t : {&s_art, &s_tab, &s_lis})
            t->Zap();
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Trasferimento Dati Comuni ..."));
        oss.testo(Osservatore_pacchetto::Agente, QStringLiteral("Trasferimento dati comuni ..."));
        oss.testo(Osservatore_pacchetto::File, QStringLiteral("ARTICOLI e LISTINI"));
        bool abbandonato = false;
        if (!d->articoli_comuni(s_art, s_lis, filtri, scelti, abbandonato))
            return false;

        oss.testo(Osservatore_pacchetto::File, QStringLiteral("TABELLA MAGAZZINO"));
        d->tab_mag.SetOrder(0);
        d->tab_mag.GoTop();
        s_tab.AppendBlank();
        if (!d->tab_mag.Eof())
            Copia_record(s_tab, d->tab_mag);
        // The options are written over the copied record, so the form's choices win over the
        // values in TAB_MAG. If that table is empty, the row holds the options alone.
        s_tab.ReplaceLong("CODPAGAME", opzioni.pagamento_automatico);
        // This flag works the other way round from those below: allowing price changes leaves it
        // blank and forbidding them writes "N", whereas the others write "S" when on.
        s_tab.ReplaceString("MODPREZZI", opzioni.modifica_prezzi ? QString() : QStringLiteral("N"));
        s_tab.ReplaceString("TIPOVORN", opzioni.controllo_pezzi ? QStringLiteral("S") : QString());
        s_tab.ReplaceString("MOD_CON2", opzioni.controllo_decimali ? QStringLiteral("S") : QString());
        s_tab.ReplaceString("SCONTIGRUP", opzioni.sconti_gruppi.trimmed());
        s_tab.ReplaceString("ATTSELART", opzioni.selezione_multipla ? QStringLiteral("S") : QString());
        s_tab.ReplaceLong("LISTINOFIS", opzioni.listino_fisso);
        s_tab.ReplaceLong("PAGAMENFIS", opzioni.pagamento_fisso);
        s_tab.Commit();
        // Closed before any agent is served, so that the transport finds the common files
        // complete.
        for (Tabella *t : {&s_art, &s_tab, &s_lis})
            t->Close();

        if (!d->copie_comuni())
            return false;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }

    // A8: the agent's folder and archive.
    const auto invia_agente = [&](Agente_pacchetto &a) {
        const QString nnnn = Numero_con_zeri(a.codice, 4);
        const QString cartella = d->area + QLatin1Char('/') + Cartella_agente(a.codice, a.ragione);
        // A folder that cannot be made costs only this agent its delivery: the message is shown
        // and the loop goes on.
        if (!QDir().mkpath(cartella)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare la cartella : ") +
                             QDir::toNativeSeparators(cartella) + QStringLiteral("\nper l'Agente ") +
                             a.ragione.trimmed() + QStringLiteral(" / ") + nnnn +
                             QStringLiteral("\n\nI dati all'Agente non verranno trasferiti."));
            return;
        }
        // A missing transport function counts as a failed delivery. On success the agent is
        // deselected, so those still selected afterwards are the ones left to send, and a second
        // run takes only them.
        if (trasporto && trasporto(a, cartella)) {
            a.inviata = true;
            a.seleziona = false;
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare e/o inviare il file compresso\n"
                                            "all'Agente ") +
                             a.ragione.trimmed() + QStringLiteral(" / ") + nnnn +
                             QStringLiteral("\n\nI dati all'Agente non verranno trasferiti."));
        }
    };
    oss.misura(0, d->clienti.RecCount());
    for (Agente_pacchetto &a : agenti) {
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Trasferimento Dati Agente in corso ..."));
        if (oss.abbandona(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"), QStringLiteral(" Invio Dati ")))
            break;
        oss.testo(Osservatore_pacchetto::Agente, QStringLiteral("Agente : ") + a.ragione.trimmed());
        oss.testo(Osservatore_pacchetto::File, QStringLiteral("CLIENTI"));
        // The code becomes an unsigned record number in tabelle_agente, where -1 would turn into
        // 4294967295.
        if (!a.seleziona || a.codice <= 0)
            continue;
        bool scritte = false;
        bool avanti = true;
        // A table error is shown and ends this agent only: avanti is still true, so the next one
        // gets its turn.
        try {
            avanti = d->tabelle_agente(a, scritte);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            scritte = false;
        }
        // Agents served before the interruption keep their inviata flag.
        if (!avanti)
            break;
        // Nothing is sent unless the tables were written to the end, so a half-filled package does
        // not leave.
        if (scritte)
            invia_agente(a);
        // Both gauges and the file label cleared for the next agent.
        oss.misura(0, 0);
        oss.misura_totale(0, 0);
        oss.testo(Osservatore_pacchetto::File, QString());
    }
    Mostra_messaggio(QStringLiteral("Operazione completata."));
    return true;
}

} // namespace vorn
