/*
 * Builds the customers' statement of account from the documents of the working year and of up to
 * seven earlier years. Seleziona_estratto opens the earlier years, then either walks the tables
 * for one customer through _FATXSIN or runs one SQL join per year for all customers. Both ways end
 * in one sorted list without duplicates, from which the customer totals are made.
 * Riempi_clienti_estratto comes next and needs the year tables still open, because it reads names
 * and addresses from them. Gruppi_estratto, Cliente_del_gruppo and Aggiungi_documenti_estratto
 * then copy the documents customer by customer, relying on the sorted order.
 */
#include "lib/incassi/estratto_conto.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace vorn {

namespace {

// How many years before the working one are looked at; it is also the size of the array that holds
// them, with the year n back at place n - 1.
constexpr int kAnni_estratto = 7;
const QString kTitolo_estratto = QStringLiteral(" Estratto Conto  ");

// The codes of a "A |  |" list, trailing blanks removed ("" for "senza
// codice"); empty for no filter.
std::set<QString> codiciLista(const QString &lista)
{
    // Splitting leaves one piece after the last bar, and the loop stops before it: "A |  |" gives
    // "A" and "", while a text with no bar gives an empty set. A last code without its closing bar
    // is therefore not taken.
    std::set<QString> s;
    const QStringList pezzi = lista.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < pezzi.size(); ++i)
        s.insert(pezzi.at(i).trimmed().toUpper());
    return s;
}

bool inListaEstratto(const std::set<QString> &lista, const QString &codice)
{
    // The code is trimmed and put in capitals just as the list's entries were, so a blank code
    // matches the "" entry and nothing else.
    return lista.empty() || lista.count(codice.trimmed().toUpper()) > 0;
}

QString fineMessaggio(int anno)
{
    return QString::number(anno) + QStringLiteral("\n\nImpossibile continuare.");
}

QString dataIsoEstratto(const QDate &d)
{
    // Year first and fixed widths make text order equal date order: "2024-02-01" comes before
    // "2024-10-01". An invalid date gives an empty text.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

void sommaEstratto(double &totale, double x)
{
    // Rounding at each addition keeps binary residues from piling up over many documents; the
    // later test of a balance against zero depends on it.
    totale = Arrotonda(2, totale + x);
}

} // namespace

QString Controllo_criteri_estratto(const Criteri_estratto &c, QString &campo)
{
    // An empty answer means the criteria can be used; otherwise the text is the message and campo
    // names the input it concerns. Clearing campo first keeps a name from an earlier check out of
    // the result.
    campo.clear();
    // An empty date is eight blanks: an initial date with no final date is
    // greater than it.
    if (c.dal.isValid() && (!c.al.isValid() || c.dal > c.al)) {
        campo = QStringLiteral("ME_DATAINI");
        return QStringLiteral("ATTENZIONE ! Selezione date errata.");
    }
    // The numbers are compared as given, before filtroDocumento replaces zeros by the widest
    // limits: from 5 to 0 is refused here, from 0 to 0 passes and later means 1 to 999999.
    if (c.numero_a < c.numero_da) {
        campo = QStringLiteral("AE_NUMEROINI");
        return QStringLiteral("ATTENZIONE ! Selezione numeri errata.");
    }
    return {};
}

bool Email_estratto_valida(const QString &indirizzo)
{
    // The plain tests come first and Controllo_email has the last word. Riempi_clienti_estratto
    // takes a false as "try the next address", so an empty text is an ordinary case.
    const QString a = indirizzo.trimmed();
    if (a.isEmpty() || !a.contains(QLatin1Char('@')) || !a.contains(QLatin1Char('.')) || a.contains(QLatin1Char(' ')) ||
        a.startsWith(QLatin1Char('@')))
        return false;
    return Controllo_email(a);
}

bool Documento_estratto::operator<(const Documento_estratto &o) const
{
    // The customer comes first, by name and then by the two codes, so namesakes stay apart and
    // each customer's documents lie together. ordinaDocumentiEstratto builds the same order from
    // ranks and must change along with this one.
    return std::tie(rag_soc, mmcc, ssss, data, numero, sigla, tipo_causa) <
           std::tie(o.rag_soc, o.mmcc, o.ssss, o.data, o.numero, o.sigla, o.tipo_causa);
}

// ---------------------------------------------------------------- tables

struct Archivi_estratto::Impl
{
    // One earlier year with table objects of its own, so several years can be open at once. The
    // folders of the two files are kept beside the year's folder because a table may be found
    // elsewhere than in it.
    struct Anno
    {
        int anno = 0;
        QString cartella, cartella_fatture, cartella_clienti;
        Tabella fatture{QStringLiteral("FATTURE")}, clienti{QStringLiteral("CLIENTI")};
        Tabella catalogo{QStringLiteral("TABM2")};
        bool aperto = false;
        void chiudi()
        {
            // Each table is asked whether it is open instead of trusting aperto, which is still
            // false when one of the two opened and the other failed.
            for (Tabella *t : {&fatture, &clienti, &catalogo})
                if (t->IsOpen())
                    t->Close();
            aperto = false;
        }
    };
    Tabella clienti{QStringLiteral("CLIENTI")}, fatture{QStringLiteral("FATTURE")}, ditta{QStringLiteral("DITTA")},
        agenti{QStringLiteral("AGENTI")}, tipostat{QStringLiteral("TIPOSTAT")}, areedit{QStringLiteral("AREEDIT")};
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella fatxsin; // the documents of one customer, in Area_comune_2
    std::array<Anno, kAnni_estratto> anni;

    // _FATXSIN made anew and opened exclusively; false shown.
    bool apriFatxsin();

    // Opens the earlier years taking part; false after the message.
    bool apriAnni(const Criteri_estratto &c);
};

Archivi_estratto::Archivi_estratto() : d(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
Archivi_estratto::~Archivi_estratto()
{
    Chiudi();
}

bool Archivi_estratto::Apri()
{
    // Only the working year's tables are opened here. The earlier years wait for the dates of a
    // selection (apriAnni), and _FATXSIN is made when a single customer is asked for.
    return Apri_archivi(false, {&d->agenti, &d->areedit, &d->clienti, &d->ditta, &d->fatture, &d->tipostat}, {},
                        d->catalogo, true);
}

void Archivi_estratto::Chiudi()
{
    // Tables already closed are passed over, so the destructor may run this again after an
    // explicit call.
    Chiudi_anni_precedenti();
    for (Tabella *t :
         {&d->fatxsin, &d->clienti, &d->fatture, &d->ditta, &d->agenti, &d->tipostat, &d->areedit, &d->catalogo})
        if (t->IsOpen())
            t->Close();
}

void Archivi_estratto::Chiudi_anni_precedenti()
{
    for (Impl::Anno &a : d->anni)
        a.chiudi();
}

Tabella &Archivi_estratto::Clienti()
{
    return d->clienti;
}
Tabella &Archivi_estratto::Agenti()
{
    return d->agenti;
}
Tabella &Archivi_estratto::Tipostat()
{
    return d->tipostat;
}
Tabella &Archivi_estratto::Ditta()
{
    return d->ditta;
}

Tabella *Archivi_estratto::Clienti_anno(int anno)
{
    // The working year is answered from the main table without looking at the list of years. For
    // an earlier year the aperto test matters, since apriAnni writes the year number even into
    // places it then skips. Null means that the year took no part in the last selection, so
    // callers must test for it.
    if (anno == Sessione_corrente().Anno_lavoro)
        return &d->clienti;
    for (Impl::Anno &a : d->anni)
        if (a.aperto && a.anno == anno)
            return &a.clienti;
    return nullptr;
}

bool Archivi_estratto::Impl::apriFatxsin()
{
    // The file is about to be made anew, so this object's own hold on it has to go first.
    if (fatxsin.IsOpen())
        fatxsin.Close();
    Nuova_tabella_lavoro n;
    n.cartella = Sessione_corrente().Area_comune_2;
    n.file = QStringLiteral("_FATXSIN.DBF");
    // These four lists are parallel by position: NUMERO is 'N', 6 wide, no decimals; RAG_SOC, the
    // eleventh, is 'C', 30 wide. A field added or moved in one must be added or moved at the same
    // place in the others.
    n.nomi = {QStringLiteral("NUMERO"),   QStringLiteral("DATA"),    QStringLiteral("SIGLA"),
              QStringLiteral("MMCC"),     QStringLiteral("SSSS"),    QStringLiteral("TIPO_CAUSA"),
              QStringLiteral("TGEN"),     QStringLiteral("INCASSO"), QStringLiteral("ACCONTO"),
              QStringLiteral("PUNTACLI"), QStringLiteral("RAG_SOC"), QStringLiteral("ASCADERE"),
              QStringLiteral("DATAPA"),   QStringLiteral("SALDOTOT")};
    n.tipi = {'N', 'D', 'C', 'N', 'N', 'C', 'N', 'N', 'N', 'N', 'C', 'N', 'D', 'N'};
    n.larghezze = {6, 8, 3, 4, 4, 1, 15, 15, 15, 6, 30, 15, 8, 15};
    n.decimali = {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 2, 0, 2};
    return Crea_tabella_lavoro(fatxsin, n) && Apri_file_tabella(fatxsin, true, n.file, QString(), n.cartella, true);
}

bool Archivi_estratto::Impl::apriAnni(const Criteri_estratto &c)
{
    // Years left open by the previous selection would otherwise still count as taking part, even
    // where the new dates exclude them.
    for (Anno &a : anni)
        a.chiudi();
    const Aree_ditta elenco = Leggi_aree_ditta();
    const int lavoro = Sessione_corrente().Anno_lavoro;
    for (int n = 1; n <= kAnni_estratto; ++n) {
        Anno &a = anni[size_t(n - 1)];
        // With working year 2024 the places run from 2023 at index 0 to 2017 at index 6. The year
        // is stored before any of the skips below, so a place can carry a year and still be
        // closed.
        a.anno = lavoro - n;
        a.cartella = elenco.Cartella(a.anno);
        // A folder a query could not bracket safely is no folder.
        if (a.cartella.isEmpty() || a.cartella.contains(QLatin1Char(']')) || a.cartella.contains(QLatin1Char('"')) ||
            a.cartella.contains(QLatin1Char('\'')))
            continue;
        struct File_anno
        {
            const char *file, *nome;
        };
        static const File_anno kFile[] = {{"FATTURE", "Fatture"}, {"CLIENTI", "Clienti"}, {"DITTA", "Ditta"}};
        QString trovate[3];
        // A year without a usable folder is skipped in silence, but a folder lacking one of these
        // three files stops the whole selection with a message. The order of kFile decides what
        // trovate[0] and trovate[1] mean further down.
        for (size_t i = 0; i < std::size(kFile); ++i) {
            trovate[i] = Cartella_tabella_anno(QString::fromLatin1(kFile[i].file) + QStringLiteral(".DBF"), a.cartella);
            if (trovate[i].isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + QLatin1String(kFile[i].nome) +
                                 QStringLiteral(" inesistente in area ") + fineMessaggio(a.anno));
                return false;
            }
        }
        a.cartella_fatture = trovate[0];
        a.cartella_clienti = trovate[1];
        // DITTA of that year is needed just for its period dates, so it and its catalogue live no
        // longer than this pass of the loop.
        Tabella ditta_anno{QStringLiteral("DITTA")}, catalogo_anno{QStringLiteral("TABM2")};
        bool aperta = false;
        // A thrown TableError and a plain false are brought to the same result, so the user gets
        // one message naming the year in both cases.
        try {
            aperta = Apri_archivi(false, {&ditta_anno}, {}, catalogo_anno, true, a.cartella);
        } catch (const TableError &) {
            aperta = false;
        }
        if (!aperta) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file Ditta in area ") +
                             fineMessaggio(a.anno));
            return false;
        }
        ditta_anno.GoTop();
        if (!ditta_anno.Eof()) {
            const QDate inizio = ditta_anno.GetDate("DI_DATAILA"), fine = ditta_anno.GetDate("DI_DATAFLA");
            const QDate al = c.al.isValid() ? c.al : QDate(2099, 12, 31);
            // The year is left out when the requested period ends before it starts or begins after
            // it ends. A date missing on either side excludes nothing. For a year running from 1
            // January to 31 December 2022, an initial date of 1 February 2023 skips it, while no
            // initial date keeps it. A DITTA table with no record also keeps the year.
            if ((inizio.isValid() && al < inizio) || (c.dal.isValid() && fine.isValid() && c.dal > fine))
                continue;
        }
        // Both tables are opened against the year's own catalogue, not the working year's, so they
        // must not outlive the Anno that holds it.
        for (auto [t, nome] : {std::pair{&a.clienti, "Clienti"}, std::pair{&a.fatture, "Fatture"}}) {
            bool ok = false;
            try {
                ok = Apri_archivi(false, {t}, {}, a.catalogo, true, a.cartella);
            } catch (const TableError &) {
                ok = false;
            }
            if (!ok) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file ") + QLatin1String(nome) +
                                 QStringLiteral(" in area ") + fineMessaggio(a.anno));
                // A failure closes the years opened in earlier passes too: the selection goes on
                // with all the years that take part or not at all.
                for (Anno &x : anni)
                    x.chiudi();
                return false;
            }
        }
        // Set last, when both tables are open, because Clienti_anno and Seleziona_estratto use the
        // tables on the strength of this flag alone.
        a.aperto = true;
    }
    return true;
}

// ---------------------------------------------------------------- selection

namespace {

// The criteria with their open ends filled in, shared by the table walk and the SQL query so that
// both select by the same limits. An invalid dal, an empty sigla and an agente of 0 each mean no
// test.
struct Filtro_documento
{
    QDate dal, al;
    int numero_da = 1, numero_a = 999999;
    QString sigla;
    int agente = 0;
};

Filtro_documento filtroDocumento(const Criteri_estratto &c)
{
    Filtro_documento f;
    f.dal = c.dal;
    // A missing final date becomes a far one, so the code below can compare with it without asking
    // whether it is valid. The initial date stays invalid when missing, because its absence also
    // decides what happens to undated documents.
    f.al = c.al.isValid() ? c.al : QDate(2099, 12, 31);
    f.numero_da = c.numero_da > 0 ? c.numero_da : 1;
    // Zero or less means no upper limit; 999999 is the largest number that the six digits of
    // NUMERO in the work tables can hold.
    f.numero_a = c.numero_a > 0 ? c.numero_a : 999999;
    f.sigla = c.sigla.trimmed().toUpper();
    f.agente = c.agente;
    return f;
}

// One customer: its documents of one year through the customer order,
// appended to _FATXSIN.
bool documentiCliente(Tabella &fatture, int anno, const Criteri_estratto &c, const Filtro_documento &f,
                      const QString &nome, uint32_t puntacli, Operazione_lunga &op, Tabella &fatxsin)
{
    // The result is false only when the user gives up; a customer with no documents is a normal
    // true that adds no rows. Table errors go up to the caller's try block.
    op.mostra(QStringLiteral(" Selezione Documenti Anno ") + QString::number(anno) + QStringLiteral(" in corso ..."),
              0);
    fatture.Refresh();
    fatture.SetOrder(2);
    // With soft seek a missing key leaves the table on the next greater one, where the loop's
    // first test ends it at once. It is switched off again right after, so that later seeks on
    // this table are exact.
    fatture.SetSoftSeek(true);
    // The key is the two codes, each padded with blanks to four places: 12 and 3 give "  12   3".
    // The padding must match the index, or the seek lands on another customer.
    fatture.Seek(Numero_con_spazi(c.mmcc, 4) + Numero_con_spazi(c.ssss, 4));
    fatture.SetSoftSeek(false);
    // Stopping at the first different code is right only because order 2 keeps a customer's
    // documents together; under another order the walk would end too soon.
    for (; !fatture.Eof() && fatture.GetInteger("MMCC") == c.mmcc && fatture.GetInteger("SSSS") == c.ssss;
         fatture.Skip(1)) {
        if (op.abbandonato())
            return false;
        const QDate data = fatture.GetDate("DATA");
        const int numero = int(fatture.GetLong("NUMERO"));
        op.mostra(QStringLiteral(" Documento ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data),
                  1);
        // An undated document passes only when no initial date is set. The query in documentiAnno
        // has the same rule, so the two ways of selecting agree.
        if ((f.dal.isValid() && (!data.isValid() || data < f.dal)) || (data.isValid() && data > f.al))
            continue;
        if (numero < f.numero_da || numero > f.numero_a)
            continue;
        if (f.agente > 0 && fatture.GetInteger("CODAGE") != f.agente)
            continue;
        const QString sigla = fatture.GetTrimString("SIGLA").toUpper();
        if (!f.sigla.isEmpty() && sigla != f.sigla)
            continue;
        // A collection dated after the statement date waits as "a scadere":
        // the row keeps it apart as the amounts' rule tells.
        const double incasso = fatture.GetDouble("INCASSO");
        const Importi_estratto imp =
            Importi_estratto_conto(fatture.GetTrimString("TIPO_CAUSA"), fatture.GetDouble("TGEN"), incasso,
                                   fatture.GetDouble("ACCONTO"), fatture.GetDate("DATAINCEC"), c.data_elaborazione);
        // A valid datapa is the sign that the collection was put off. The row then gets 0 in
        // INCASSO and the amount in ASCADERE, together with the date.
        const bool dopo = imp.datapa.isValid();
        fatxsin.AppendBlank();
        fatxsin.ReplaceLong("NUMERO", numero);
        fatxsin.ReplaceDate("DATA", data);
        fatxsin.ReplaceString("SIGLA", sigla);
        fatxsin.ReplaceLong("MMCC", c.mmcc);
        fatxsin.ReplaceLong("SSSS", c.ssss);
        fatxsin.ReplaceString("TIPO_CAUSA", fatture.GetTrimString("TIPO_CAUSA"));
        fatxsin.ReplaceDouble("TGEN", fatture.GetDouble("TGEN"));
        fatxsin.ReplaceDouble("ACCONTO", fatture.GetDouble("ACCONTO"));
        // A pointer of 0 stands for a customer not found in the working year's master table.
        fatxsin.ReplaceLong("PUNTACLI", int(puntacli));
        // The name comes from the caller and is the working year's for documents of whatever year.
        // A customer renamed since then still ends up in one group.
        fatxsin.ReplaceString("RAG_SOC", nome);
        fatxsin.ReplaceDouble("INCASSO", dopo ? 0 : incasso);
        fatxsin.ReplaceDouble("ASCADERE", imp.ascadere);
        fatxsin.ReplaceDate("DATAPA", imp.datapa);
        fatxsin.Commit();
    }
    return true;
}

// The documents of _FATXSIN read back with their amounts, the open ones only
// unless "tutte". One customer takes its master data from the working year.
void documentiFatxsin(Tabella &fatxsin, const Criteri_estratto &c, std::vector<Documento_estratto> &out)
{
    // Order 0 is the order of appending: the working year first, then the earlier ones going back.
    // That order later decides which of two equal documents is kept.
    fatxsin.SetOrder(0);
    for (fatxsin.GoTop(); !fatxsin.Eof(); fatxsin.Skip(1)) {
        Documento_estratto d;
        d.numero = int(fatxsin.GetLong("NUMERO"));
        d.data = fatxsin.GetDate("DATA");
        d.sigla = fatxsin.GetTrimString("SIGLA");
        d.mmcc = fatxsin.GetInteger("MMCC");
        d.ssss = fatxsin.GetInteger("SSSS");
        d.tipo_causa = fatxsin.GetTrimString("TIPO_CAUSA");
        d.rag_soc = fatxsin.GetTrimString("RAG_SOC");
        // The rows do not carry their year, so each document is given the working one.
        // Riempi_clienti_estratto accordingly looks no further than the working year's master
        // table for a single customer.
        d.anno = Sessione_corrente().Anno_lavoro;
        // The amounts are worked out again from the stored row. INCASSO and ASCADERE are added
        // because one collection was split between them: 100 put off whole is stored as 0 and 100
        // and comes back as 100. DATAPA takes the place of the collection date and is blank when
        // nothing was put off.
        d.importi = Importi_estratto_conto(
            d.tipo_causa, fatxsin.GetDouble("TGEN"), fatxsin.GetDouble("INCASSO") + fatxsin.GetDouble("ASCADERE"),
            fatxsin.GetDouble("ACCONTO"), fatxsin.GetDate("DATAPA"), c.data_elaborazione);
        // Closed documents are dropped here and not while _FATXSIN is filled, so the work table
        // holds more than the result.
        if (!c.tutte && !d.importi.aperto)
            continue;
        out.push_back(std::move(d));
    }
}

// A name in capitals as the SQL engine's UPPER gives it: code point by
// code point.
QString maiuscoloEstratto(const QString &s)
{
    // QString::toUpper may lengthen a text, turning "ß" into "SS"; the mapping of single code
    // points keeps the length. UCS-4 is used so that a character made of two UTF-16 units is
    // handled as one.
    QList<uint> u = s.toUcs4();
    for (uint &c : u)
        c = QChar::toUpper(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(u.constData()), u.size());
}

// Every customer: the documents of one year joined with that year's
// customers, every typed value bound. A document the join gives twice is
// dropped once the documents are in order (Seleziona_estratto).
bool documentiAnno(const QString &cartella_fatture, const QString &cartella_clienti, int anno,
                   const Criteri_estratto &c, const Filtro_documento &f, std::vector<Documento_estratto> &out,
                   QString &errore)
{
    // The values are bound by number, in the order of the list passed below; only the two table
    // paths are put into the text. An empty ?5 or a zero ?6 switches its own test off, so one text
    // serves with and without those filters.
    QString sql = QStringLiteral("SELECT F.NUMERO AS NUMERO, F.DATA AS DATA, F.SIGLA AS SIGLA, F.MMCC AS MMCC, "
                                 "F.SSSS AS SSSS, F.TIPO_CAUSA AS TIPO_CAUSA, F.TGEN AS TGEN, F.INCASSO AS INCASSO, "
                                 "F.ACCONTO AS ACCONTO, F.DATAINCEC AS DATAINCEC, C.RAG_SOC AS NOME, "
                                 "C.STATUS AS STATUS, C.CATEGORIA AS CATEGORIA FROM ") +
                  Percorso_tabella_sql(cartella_fatture, QStringLiteral("FATTURE")) + QStringLiteral(" F JOIN ") +
                  Percorso_tabella_sql(cartella_clienti, QStringLiteral("CLIENTI")) +
                  QStringLiteral(" C ON C.MMCC = F.MMCC AND C.SSSS = F.SSSS WHERE F.NUMERO >= ?1 AND F.NUMERO <= ?2 "
                                 "AND (?5 = '' OR UPPER(TRIM(F.SIGLA)) = ?5) AND (?6 = 0 OR F.CODAGE = ?6) AND ");
    // Without an initial date ?3 drops out of the text, but its place in the list of values stays,
    // so ?4, ?5 and ?6 keep their meaning. NULL has to be let in by name, since a comparison with
    // NULL is never true in SQL.
    sql += f.dal.isValid() ? QStringLiteral("F.DATA >= ?3 AND F.DATA <= ?4")
                           : QStringLiteral("(F.DATA IS NULL OR F.DATA <= ?4)");
    SqlRowSet q;
    if (!Interroga_archivi(sql,
                           {SqlValue::integer(f.numero_da), SqlValue::integer(f.numero_a),
                            SqlValue::text(dataIsoEstratto(f.dal).toStdString()),
                            SqlValue::text(dataIsoEstratto(f.al).toStdString()), SqlValue::text(f.sigla.toStdString()),
                            SqlValue::integer(f.agente)},
                           q, errore))
        return false;
    // These two filters are applied to the rows read and not in the query, through the same
    // functions the single customer uses, so blank and lower-case codes are treated alike in both.
    const std::set<QString> status = codiciLista(c.status), categorie = codiciLista(c.categoria);
    // Each customer's name put in capitals once, shared by its documents.
    QHash<QString, QString> nomi;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        if (!inListaEstratto(status, q.getString("STATUS")) || !inListaEstratto(categorie, q.getString("CATEGORIA")))
            continue;
        Documento_estratto d;
        d.numero = int(q.getInteger("NUMERO"));
        d.data = q.getDate("DATA");
        d.sigla = q.getString("SIGLA").trimmed().toUpper();
        d.mmcc = int(q.getInteger("MMCC"));
        d.ssss = int(q.getInteger("SSSS"));
        d.tipo_causa = q.getString("TIPO_CAUSA").trimmed();
        const QString nome = q.getString("NOME").trimmed();
        auto n = nomi.constFind(nome);
        if (n == nomi.constEnd())
            n = nomi.insert(nome, maiuscoloEstratto(nome));
        d.rag_soc = *n;
        // Here the true year is kept, and the year's own customer name with it.
        // Riempi_clienti_estratto needs the year to find a customer missing from the working
        // year's master table.
        d.anno = anno;
        d.importi = Importi_estratto_conto(d.tipo_causa, q.getDouble("TGEN"), q.getDouble("INCASSO"),
                                           q.getDouble("ACCONTO"), q.getDate("DATAINCEC"), c.data_elaborazione);
        if (!c.tutte && !d.importi.aperto)
            continue;
        out.push_back(std::move(d));
    }
    return true;
}

bool stessoDocumento(const Documento_estratto &a, const Documento_estratto &b)
{
    // The year is not compared, so one document found in two years counts once, but two with
    // different amounts both stay. Every field tested here is also part of the sort in
    // ordinaDocumentiEstratto; std::unique looks at neighbours only, so a field added here must be
    // added there.
    return a.numero == b.numero && a.data == b.data && a.sigla == b.sigla && a.mmcc == b.mmcc && a.ssss == b.ssss &&
           a.tipo_causa == b.tipo_causa && a.rag_soc == b.rag_soc && a.importi.tgen == b.importi.tgen &&
           a.importi.incasso == b.importi.incasso && a.importi.ascadere == b.importi.ascadere &&
           a.importi.datapa == b.importi.datapa;
}

bool stessoCliente(const Documento_estratto &a, const Documento_estratto &b)
{
    // The name counts as well as the codes: with all customers selected, a code that bears two
    // names in two years makes two customers with separate totals.
    return a.mmcc == b.mmcc && a.ssss == b.ssss && a.rag_soc == b.rag_soc;
}

// The documents in their order (Documento_estratto::operator<), equal
// documents next to each other, equal keys in the order read. The names
// become ranks first: the sort compares numbers, not texts.
void ordinaDocumentiEstratto(std::vector<Documento_estratto> &documenti)
{
    // First the distinct names are gathered, then sorted, then numbered. ROSSI, BIANCHI, ROSSI
    // gives BIANCHI rank 0 and ROSSI rank 1, so comparing ranks gives the same answer as comparing
    // the names.
    QHash<QString, int> ranghi;
    for (const Documento_estratto &d : documenti)
        ranghi.insert(d.rag_soc, 0);
    std::vector<QString> nomi(ranghi.keyBegin(), ranghi.keyEnd());
    std::sort(nomi.begin(), nomi.end());
    for (size_t i = 0; i < nomi.size(); ++i)
        ranghi[nomi[i]] = int(i);
    // The small key that is sorted in place of the whole document; indice leads back to the
    // document for the fields not copied here.
    struct Chiave
    {
        int nome, mmcc, ssss;
        qint64 giorno;
        int numero;
        uint32_t indice;
    };
    std::vector<Chiave> chiavi;
    chiavi.reserve(documenti.size());
    for (size_t i = 0; i < documenti.size(); ++i) {
        const Documento_estratto &d = documenti[i];
        chiavi.push_back({ranghi.value(d.rag_soc), d.mmcc, d.ssss,
                          d.data.isValid() ? d.data.toJulianDay() : std::numeric_limits<qint64>::min(), d.numero,
                          uint32_t(i)});
    }
    std::sort(chiavi.begin(), chiavi.end(), [&documenti](const Chiave &a, const Chiave &b) {
        if (std::tie(a.nome, a.mmcc, a.ssss, a.giorno, a.numero) !=
            std::tie(b.nome, b.mmcc, b.ssss, b.giorno, b.numero))
            return std::tie(a.nome, a.mmcc, a.ssss, a.giorno, a.numero) <
                   std::tie(b.nome, b.mmcc, b.ssss, b.giorno, b.numero);
        // The documents themselves are read only when the numeric keys are equal, for instance for
        // two documents of one customer with the same day and number.
        const Documento_estratto &x = documenti[a.indice], &y = documenti[b.indice];
        const auto kx = std::tie(x.sigla, x.tipo_causa, x.importi.tgen, x.importi.incasso, x.importi.ascadere);
        const auto ky = std::tie(y.sigla, y.tipo_causa, y.importi.tgen, y.importi.incasso, y.importi.ascadere);
        if (kx != ky)
            return kx < ky;
        if (x.importi.datapa != y.importi.datapa)
            return x.importi.datapa < y.importi.datapa;
        // std::sort does not keep equal elements in their order, so the place of reading settles
        // the tie. As the working year is read first and the others going back, the copy from the
        // newest year comes first and is the one std::unique keeps.
        return a.indice < b.indice;
    });
    std::vector<Documento_estratto> ordinati;
    ordinati.reserve(documenti.size());
    // Moving has to wait until the sort is over, because the comparison reads the documents
    // through their index. Each index occurs once, so no document is moved twice.
    for (const Chiave &k : chiavi)
        ordinati.push_back(std::move(documenti[k.indice]));
    documenti = std::move(ordinati);
}

} // namespace

Esito_estratto Seleziona_estratto(Archivi_estratto &archivi, const Criteri_estratto &c, Estratto_conto &e,
                                  Avanzamento *avanzamento)
{
    // The result starts empty, but a selection broken off between two years may leave documents in
    // it without totals. The caller should use it only after Pronto.
    e = {};
    Archivi_estratto::Impl &d = archivi.Dati();
    if (!d.apriAnni(c))
        return Esito_estratto::Fermato;
    const Filtro_documento f = filtroDocumento(c);
    const int lavoro = Sessione_corrente().Anno_lavoro;
    Operazione_lunga op(avanzamento, kTitolo_estratto);
    // Both codes are needed to mean one customer; if either is zero, all customers are selected.
    e.singolo = c.mmcc > 0 && c.ssss > 0;
    if (e.singolo) {
        Tabella &clienti = d.clienti;
        clienti.Refresh();
        clienti.SetOrder(1);
        clienti.Seek(Numero_con_spazi(c.mmcc, 4) + Numero_con_spazi(c.ssss, 4));
        // The fields are compared as well as Found(), so the name and the filters below come from
        // exactly this customer's record.
        const bool trovato =
            clienti.Found() && clienti.GetInteger("MMCC") == c.mmcc && clienti.GetInteger("SSSS") == c.ssss;
        const QString nome = trovato ? clienti.GetTrimString("RAG_SOC").toUpper() : QString();
        // A customer not found counts as having blank status and category: it passes an empty list
        // or one containing the blank code, and is filtered out by any other.
        const bool filtrato =
            !inListaEstratto(codiciLista(c.status), trovato ? clienti.GetString("STATUS") : QString()) ||
            !inListaEstratto(codiciLista(c.categoria), trovato ? clienti.GetString("CATEGORIA") : QString());
        // Made even when the customer is filtered out: the reading back then finds an empty table,
        // and the call ends in the ordinary Vuoto message.
        if (!d.apriFatxsin())
            return Esito_estratto::Fermato;
        const uint32_t puntacli = trovato ? clienti.RecNo() : 0;
        try {
            if (!filtrato) {
                if (!documentiCliente(d.fatture, lavoro, c, f, nome, puntacli, op, d.fatxsin))
                    return Esito_estratto::Abbandonato;
                // Folders are not compared on this path. A table shared by several years gives its
                // documents more than once, and the std::unique after the sort removes the
                // repeats.
                for (Archivi_estratto::Impl::Anno &a : d.anni)
                    if (a.aperto && !documentiCliente(a.fatture, a.anno, c, f, nome, puntacli, op, d.fatxsin))
                        return Esito_estratto::Abbandonato;
            }
            op.mostra(QStringLiteral(" Riepilogo in corso ..."), 0);
            documentiFatxsin(d.fatxsin, c, e.documenti);
        } catch (const TableError &x) {
            Mostra_errore_tabella(x);
            return Esito_estratto::Errore;
        }
    } else {
        // Each folder once: a table kept above the year folders serves one year.
        std::set<QString> lette;
        const QString qui = Sessione_corrente().Area_1;
        const QString cf = Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), qui),
                      cc = Cartella_tabella_anno(QStringLiteral("CLIENTI.DBF"), qui);
        QString errore;
        // If either file of the working year is not found, that year is passed over without a
        // message, and the earlier ones are still read.
        if (!cf.isEmpty() && !cc.isEmpty()) {
            op.mostra(QStringLiteral(" Selezione Documenti Anno ") + QString::number(lavoro) +
                          QStringLiteral(" in corso ..."),
                      0);
            if (!documentiAnno(cf, cc, lavoro, c, f, e.documenti, errore)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 3.\nFine Lavoro.\n\n") +
                                 errore);
                return Esito_estratto::Errore;
            }
            // The path is cleaned before it is stored and looked up, so two spellings of one
            // folder count as the same.
            lette.insert(QDir::cleanPath(cf));
        }
        for (Archivi_estratto::Impl::Anno &a : d.anni) {
            if (!a.aperto || lette.count(QDir::cleanPath(a.cartella_fatture)))
                continue;
            op.mostra(QStringLiteral(" Selezione Documenti Anno ") + QString::number(a.anno) +
                          QStringLiteral(" in corso ..."),
                      0);
            // A request to stop is noticed between one year and the next; a query already started
            // runs to its end.
            if (op.abbandonato())
                return Esito_estratto::Abbandonato;
            if (!documentiAnno(a.cartella_fatture, a.cartella_clienti, a.anno, c, f, e.documenti, errore)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 4.\nFine Lavoro.\n\n") +
                                 errore);
                return Esito_estratto::Errore;
            }
            lette.insert(QDir::cleanPath(a.cartella_fatture));
        }
        op.mostra(QStringLiteral(" Riepilogo Finale in corso ..."), 0);
    }
    // The sort must come before std::unique, which compares neighbours only, and before the loop
    // below, which starts a new customer whenever the neighbour differs.
    ordinaDocumentiEstratto(e.documenti);
    e.documenti.erase(std::unique(e.documenti.begin(), e.documenti.end(), stessoDocumento), e.documenti.end());
    if (!e.singolo)
        op.mostra(QStringLiteral(" Riepilogo Clienti in corso ..."), 0);
    for (size_t i = 0; i < e.documenti.size(); ++i) {
        const Documento_estratto &x = e.documenti[i];
        // Documents of 100 and 50 for ROSSI followed by one of 30 for VERDI give two customers,
        // with 150 and 30. The customers come out in the documents' order, so they need no sort of
        // their own.
        if (i == 0 || !stessoCliente(x, e.documenti[i - 1])) {
            Cliente_estratto nuovo;
            nuovo.mmcc = x.mmcc;
            nuovo.ssss = x.ssss;
            nuovo.rag_soc = x.rag_soc;
            e.clienti.push_back(nuovo);
        }
        Cliente_estratto &k = e.clienti.back();
        sommaEstratto(k.tgen, x.importi.tgen);
        sommaEstratto(k.incasso, x.importi.incasso);
        sommaEstratto(k.saldo, x.importi.saldo);
        sommaEstratto(k.ascadere, x.importi.ascadere);
        sommaEstratto(k.saldotot, x.importi.saldotot);
        // The newest year in which the customer has a document; it is the second place where the
        // master record is looked for.
        k.anno_documenti = std::max(k.anno_documenti, x.anno);
    }
    // Empties both lines of the progress display before a message can appear.
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    if (e.documenti.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        return Esito_estratto::Vuoto;
    }
    return Esito_estratto::Pronto;
}

// ---------------------------------------------------------------- work tables

bool Apri_lavoro_estratto(Tabella &clixest, Tabella &fatxest)
{
    if (!Apri_tabella_lavoro(clixest, QStringLiteral("_CLIXEST"),
                             {{"MMCC", 'N', 4, 0},        {"SSSS", 'N', 4, 0},        {"TGEN", 'N', 15, 2},
                              {"INCASSO", 'N', 15, 2},    {"SALDO", 'N', 15, 2},      {"RAG_SOC", 'C', 30, 0},
                              {"EMAILSEL", 'C', 60, 0},   {"CORTESESEL", 'C', 30, 0}, {"EMAIL", 'C', 60, 0},
                              {"EMAILEC", 'C', 60, 0},    {"EMAILFT", 'C', 60, 0},    {"EMAILPR", 'C', 60, 0},
                              {"RESPONSABI", 'C', 30, 0}, {"CORTESEEC", 'C', 30, 0},  {"CORTESEFT", 'C', 30, 0},
                              {"CORTESEPR", 'C', 30, 0},  {"SELEZIONA", 'L', 1, 0},   {"INVIATA", 'L', 1, 0},
                              {"ANNO", 'N', 4, 0},        {"INDIRIZZO", 'C', 40, 0},  {"LOCALITA", 'C', 40, 0},
                              {"CAP", 'C', 5, 0},         {"PROVINCIA", 'C', 2, 0},   {"DE_AGG1", 'C', 30, 0},
                              {"DE_AGG2", 'C', 30, 0},    {"TELEFONO", 'C', 40, 0},   {"TELUFF", 'C', 40, 0},
                              {"CELLULARE", 'C', 40, 0},  {"TELEFAX", 'C', 40, 0},    {"ASCADERE", 'N', 15, 2},
                              {"SALDOTOT", 'N', 15, 2},   {"COD_FISCAL", 'C', 16, 0}, {"COD_PARTIV", 'C', 16, 0}}))
        return false;
    // The address fields have the same names and widths as in _CLIXEST, because
    // Aggiungi_documenti_estratto copies them by name. A width changed in one table must be
    // changed in the other, or texts may be cut.
    if (!Apri_tabella_lavoro(fatxest, QStringLiteral("_FATXEST"),
                             {{"NUMERO", 'N', 6, 0},     {"DATA", 'D', 8, 0},       {"SIGLA", 'C', 3, 0},
                              {"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},       {"TIPO_CAUSA", 'C', 1, 0},
                              {"TGEN", 'N', 15, 2},      {"INCASSO", 'N', 15, 2},   {"SALDO", 'N', 15, 2},
                              {"RAG_SOC", 'C', 30, 0},   {"INDIRIZZO", 'C', 40, 0}, {"LOCALITA", 'C', 40, 0},
                              {"CAP", 'C', 5, 0},        {"PROVINCIA", 'C', 2, 0},  {"DE_AGG1", 'C', 30, 0},
                              {"DE_AGG2", 'C', 30, 0},   {"TELEFONO", 'C', 40, 0},  {"TELUFF", 'C', 40, 0},
                              {"CELLULARE", 'C', 40, 0}, {"TELEFAX", 'C', 40, 0},   {"ASCADERE", 'N', 15, 2},
                              {"DATAPA", 'D', 8, 0},     {"SALDOTOT", 'N', 15, 2},  {"EMAILEC", 'C', 60, 0},
                              {"EMAILFT", 'C', 60, 0},   {"EMAIL", 'C', 60, 0},     {"COD_FISCAL", 'C', 16, 0},
                              {"COD_PARTIV", 'C', 16, 0}}))
        return false;
    try {
        // The key is 38 characters: 30 of name and 4 for each code. Cliente_del_gruppo puts
        // together the same key by hand, so the two must change together.
        clixest.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_CLIXEST.NTX")).toStdString(),
                      QStringLiteral("RAG_SOC+STR(MMCC,4)+STR(SSSS,4)"));
        // Order 0 shows the rows as they are appended, which is already the customers' order.
        clixest.SetOrder(0);
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

int Riempi_clienti_estratto(Archivi_estratto &archivi, const Estratto_conto &e, const Criteri_estratto &c, bool email,
                            Tabella &clixest, Totali_estratto &totali, Avanzamento *avanzamento)
{
    // Returns the number of rows written, or -1 if the user gives up. In that case the rows and
    // totals made so far remain, so the caller must look at the result before using either.
    Operazione_lunga op(avanzamento, kTitolo_estratto);
    op.mostra(QStringLiteral(" Selezione Clienti in corso ..."), 0);
    clixest.Zap();
    clixest.SetOrder(0);
    totali = {};
    const int lavoro = Sessione_corrente().Anno_lavoro;
    int righe = 0, passo = 0;
    for (const Cliente_estratto &k : e.clienti) {
        op.progresso(++passo, int(e.clienti.size()));
        if (op.abbandonato())
            return -1;
        // A customer whose balance is zero or in credit is left out unless everything is asked
        // for: balances of 100 and -100 add up to 0 and give no row. The totals below leave it out
        // as well.
        if (!c.tutte && !(k.saldo > 0))
            continue;
        // The master record: the working year's, else the newest year of
        // the customer's documents.
        Tabella *master = nullptr;
        int anno = 0;
        for (int y : {lavoro, k.anno_documenti}) {
            Tabella *t = archivi.Clienti_anno(y);
            if (!t || y <= 0)
                continue;
            t->Refresh();
            t->SetOrder(1);
            t->Seek(Numero_con_spazi(k.mmcc, 4) + Numero_con_spazi(k.ssss, 4));
            if (t->Found() && t->GetInteger("MMCC") == k.mmcc && t->GetInteger("SSSS") == k.ssss) {
                // The table stays on this record while the row is written, since campo reads from
                // wherever master stands; nothing in between may move it.
                master = t;
                anno = y;
                break;
            }
            // A single customer's documents all carry the working year, so a second try would
            // search the same table again.
            if (e.singolo)
                break;
        }
        // Without a master record each field reads as empty. The customer still gets its row and
        // amounts, with ANNO 0 and blank addresses.
        auto campo = [&](const char *nome) { return master ? master->GetTrimString(nome) : QString(); };
        QString emailsel, cortesesel;
        // The order of the pairs is the order of preference, from EMAILEC down to EMAILPR. The
        // person is taken from the same pair as the address, so the two belong together even when
        // the person is blank.
        static const std::pair<const char *, const char *> kIndirizzi[] = {
            {"EMAILEC", "CORTESEEC"}, {"EMAILFT", "CORTESEFT"}, {"EMAIL", "RESPONSABI"}, {"EMAILPR", "CORTESEPR"}};
        for (const auto &[indirizzo, persona] : kIndirizzi) {
            const QString a = campo(indirizzo).toLower();
            if (Email_estratto_valida(a)) {
                emailsel = a;
                cortesesel = campo(persona);
                break;
            }
        }
        clixest.AppendBlank();
        clixest.ReplaceDouble("MMCC", k.mmcc);
        clixest.ReplaceDouble("SSSS", k.ssss);
        clixest.ReplaceDouble("TGEN", k.tgen);
        clixest.ReplaceDouble("INCASSO", k.incasso);
        clixest.ReplaceDouble("SALDO", k.saldo);
        clixest.ReplaceDouble("ASCADERE", k.ascadere);
        clixest.ReplaceDouble("SALDOTOT", k.saldotot);
        clixest.ReplaceString("RAG_SOC", k.rag_soc);
        clixest.ReplaceString("EMAILSEL", emailsel);
        clixest.ReplaceString("CORTESESEL", cortesesel);
        clixest.ReplaceDouble("ANNO", anno);
        // For sending by e-mail, a customer with no valid address starts unselected; otherwise
        // every row starts selected.
        clixest.ReplaceLogical("SELEZIONA", !email || !emailsel.isEmpty());
        clixest.ReplaceLogical("INVIATA", false);
        for (const char *f : {"INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA", "DE_AGG1", "DE_AGG2", "TELEFONO", "TELUFF",
                              "CELLULARE", "TELEFAX", "COD_FISCAL", "COD_PARTIV"})
            clixest.ReplaceString(f, campo(f));
        // The separate addresses are copied only when sending by e-mail; in the other case those
        // columns stay blank, while EMAILSEL is filled in both.
        if (email)
            for (const char *f :
                 {"EMAIL", "EMAILEC", "EMAILFT", "EMAILPR", "RESPONSABI", "CORTESEEC", "CORTESEFT", "CORTESEPR"})
                clixest.ReplaceString(f, campo(f));
        clixest.Commit();
        sommaEstratto(totali.tgen, k.tgen);
        sommaEstratto(totali.incasso, k.incasso);
        sommaEstratto(totali.saldo, k.saldo);
        sommaEstratto(totali.ascadere, k.ascadere);
        sommaEstratto(totali.saldotot, k.saldotot);
        ++totali.clienti;
        ++righe;
    }
    op.mostra(QString(), 0);
    clixest.GoTop();
    return righe;
}

std::vector<Gruppo_estratto> Gruppi_estratto(const Estratto_conto &e)
{
    // A group is a half-open range, primo included and fine excluded. Documents of customers A, A,
    // B give {0, 2} and {2, 3}. The test is the one that builds e.clienti, so the groups match
    // those customers one for one and in the same order. An empty selection gives no groups.
    std::vector<Gruppo_estratto> g;
    for (size_t i = 0; i < e.documenti.size(); ++i) {
        if (i == 0 || !stessoCliente(e.documenti[i], e.documenti[i - 1]))
            g.push_back({i, i});
        g.back().fine = i + 1;
    }
    return g;
}

uint32_t Cliente_del_gruppo(Tabella &clixest, const Estratto_conto &e, const Gruppo_estratto &g, bool email)
{
    // The result is a record number, or 0 when there is nothing to do for this group: no
    // documents, no row in the table, a row not selected, or no address when sending by e-mail.
    if (g.primo >= g.fine)
        return 0;
    const Documento_estratto &x = e.documenti[g.primo];
    const int ordine = clixest.IndexOrd();
    clixest.SetOrder(1);
    // The name is padded, or cut, to the 30 characters it has in the index: "ROSSI" becomes ROSSI
    // and 25 blanks, then "  12" and "   3". Without the padding the codes would fall in the wrong
    // columns of the key.
    clixest.Seek(x.rag_soc.leftJustified(30, QLatin1Char(' '), true) + Numero_con_spazi(x.mmcc, 4) +
                 Numero_con_spazi(x.ssss, 4));
    uint32_t r = 0;
    if (clixest.Found() && clixest.GetInteger("MMCC") == x.mmcc && clixest.GetInteger("SSSS") == x.ssss &&
        clixest.GetTrimString("RAG_SOC") == x.rag_soc.trimmed() && clixest.GetLogical("SELEZIONA") &&
        (!email || !clixest.GetTrimString("EMAILSEL").isEmpty()))
        r = clixest.RecNo();
    // The caller's order is put back whatever the outcome. Only when a row was found is the table
    // then set on it, for Aggiungi_documenti_estratto to read; after a 0 its position means
    // nothing.
    clixest.SetOrder(ordine);
    if (r)
        clixest.Go(r);
    return r;
}

void Aggiungi_documenti_estratto(Tabella &fatxest, const Estratto_conto &e, const Gruppo_estratto &g,
                                 const Tabella &clixest)
{
    // clixest must already stand on this customer's row, as a non-zero answer of
    // Cliente_del_gruppo leaves it, because the addresses are read from the current record. Rows
    // are added without emptying fatxest, so several groups can be gathered in one table and
    // clearing it is the caller's task.
    for (size_t i = g.primo; i < g.fine; ++i) {
        const Documento_estratto &x = e.documenti[i];
        fatxest.AppendBlank();
        fatxest.ReplaceDouble("NUMERO", x.numero);
        fatxest.ReplaceDate("DATA", x.data);
        fatxest.ReplaceString("SIGLA", x.sigla);
        fatxest.ReplaceDouble("MMCC", x.mmcc);
        fatxest.ReplaceDouble("SSSS", x.ssss);
        fatxest.ReplaceString("TIPO_CAUSA", x.tipo_causa);
        fatxest.ReplaceDouble("TGEN", x.importi.tgen);
        fatxest.ReplaceDouble("INCASSO", x.importi.incasso);
        fatxest.ReplaceDouble("SALDO", x.importi.saldo);
        fatxest.ReplaceDouble("ASCADERE", x.importi.ascadere);
        fatxest.ReplaceDate("DATAPA", x.importi.datapa);
        fatxest.ReplaceDouble("SALDOTOT", x.importi.saldotot);
        fatxest.ReplaceString("RAG_SOC", x.rag_soc);
        for (const char *f : {"INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA", "DE_AGG1", "DE_AGG2", "TELEFONO", "TELUFF",
                              "CELLULARE", "TELEFAX", "COD_PARTIV", "COD_FISCAL"})
            fatxest.ReplaceString(f, clixest.GetTrimString(f));
        fatxest.Commit();
    }
}

} // namespace vorn
