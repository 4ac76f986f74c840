/*
 * Carries delivery notes between shops as one-table packages. On the sending side each note is
 * checked against the masters and written to a DBF of its own, which is then zipped and uploaded.
 * On the receiving side packages are downloaded, checked, and loaded as a warehouse movement
 * together with the articles and codes they bring. Both sides share one field layout and one file
 * name form, so a change to either has to suit sender and receiver alike. Loading takes all its
 * locks before its first write and deletes the package last.
 */
#include "lib/scambio/consegne_negozi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/net/ftp_client.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>
#include <map>
#include <set>

namespace vorn {

namespace fs = std::filesystem;

namespace {

fs::path percorso(const QString &p)
{
    return fs::path(p.toStdString());
}

QString percorsoIn(const QString &cartella, const QString &file)
{
    return QDir(cartella).filePath(file);
}

std::vector<Campo_pacchetto> faiCampi()
{
    // This list is the single definition of the package: the writer's table, the structure check
    // and the positions inside Riga_pacchetto all come from it. Fields starting with A mostly
    // carry the article, those starting with G its group.
    std::vector<Campo_pacchetto> c = {
        {"NUMERO", 'N', 6, 0},      {"DATA", 'D', 8, 0},       {"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},
        {"ARTICOLO", 'C', 20, 0},   {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},        {"QTA", 'N', 13, 3},
        {"PREZZO", 'N', 15, 4},     {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},    {"IMPORTO", 'N', 15, 2},
        {"SCONTOLIST", 'N', 5, 2},  {"ADESC", 'C', 90, 0},     {"AGRUPPO", 'C', 10, 0},   {"ASTATUS", 'C', 5, 0},
        {"ASTATUSA", 'C', 5, 0},    {"ASTATUSB", 'C', 5, 0},   {"ASTATUSC", 'C', 5, 0},   {"ASTATUSD", 'C', 5, 0},
        {"ATIPO_PROD", 'C', 5, 0},  {"AUM", 'C', 2, 0},        {"AALIQUOTA", 'C', 4, 0},  {"ACOSTO_ULT", 'N', 15, 4},
        {"ACLASSE", 'C', 10, 0},    {"AMMCC_RICA", 'N', 4, 0}, {"ASSSS_RICA", 'N', 4, 0}, {"GDESC", 'C', 30, 0},
        {"GSTATUS", 'C', 5, 0},     {"GUM", 'C', 2, 0},        {"GCLASSE", 'C', 10, 0},   {"SSDESC", 'C', 30, 0},
        {"SADESC", 'C', 30, 0},     {"SBDESC", 'C', 30, 0},    {"SCDESC", 'C', 30, 0},    {"SDDESC", 'C', 30, 0},
        {"TPDESC", 'C', 30, 0},     {"CLDESC", 'C', 30, 0},    {"GSSDESC", 'C', 30, 0},   {"GCLDESC", 'C', 30, 0},
        {"COD_ART_FO", 'C', 20, 0}, {"ASCONTO_1", 'N', 5, 2},  {"ASCONTO_2", 'N', 5, 2},  {"ACODICEBAR", 'C', 20, 0},
    };
    for (int n = 1; n <= 30; ++n)
        c.push_back({"APREZZO_" + std::to_string(n), 'N', 15, 4});
    // A dBASE field name holds at most 10 characters. ASCONTOL30 fills them, so these names lack
    // the underscore that SCONTOL_30 has in the masters, and the copying loops must build the two
    // names separately.
    for (int n = 1; n <= 30; ++n)
        c.push_back({"ASCONTOL" + std::to_string(n), 'N', 5, 2});
    for (char l = 'A'; l <= 'G'; ++l)
        c.push_back({std::string("ANOTE_") + l, 'C', 75, 0});
    const std::vector<Campo_pacchetto> coda = {
        {"PEZZIXCONF", 'N', 4, 0}, {"PESOLORDO", 'N', 11, 3}, {"PESONETTO", 'N', 11, 3}, {"LARGHEZZA", 'N', 7, 3},
        {"LUNGHEZZA", 'N', 7, 3},  {"ALTEZZA", 'N', 7, 3},    {"TIMP", 'N', 15, 2},      {"TIVA", 'N', 15, 2},
        {"TGEN", 'N', 15, 2},      {"AMMCC_FORA", 'N', 4, 0}, {"ASSSS_FORA", 'N', 4, 0},
    };
    c.insert(c.end(), coda.begin(), coda.end());
    return c;
}

const QString kFineDocumento = QStringLiteral("\n\nDocumento non trasferito.");

// A code found in a code table (order 1, key UPPER(CODICE)) with the same code.
// Sought, and a new record stored, in capitals: under that key "ab1" and
// "AB1" are one record.
bool trovaCodice(Tabella &t, const QString &codice, int larghezza)
{
    // leftJustified pads but does not cut, so a code longer than larghezza is sought at its full
    // length. The comparison after the seek makes sure the record carries exactly this code. On
    // success the table stays on that record and in order 1, and the callers read or change it
    // straight away.
    const QString c = codice.trimmed().toUpper();
    t.SetOrder(1);
    return t.Seek(c.leftJustified(larghezza, u' ')) && t.GetTrimString("CODICE").toUpper() == c;
}

QString descrizioneCodice(Tabella &t, const QString &codice, int larghezza, bool &trovato)
{
    // An empty code counts as found with an empty description, because these codes are optional.
    // In that case the table is not moved, so its current record says nothing about the code and
    // must not be read.
    trovato = codice.trimmed().isEmpty() || trovaCodice(t, codice, larghezza);
    return codice.trimmed().isEmpty() || !trovato ? QString() : t.GetTrimString("DESC");
}

bool causaleDdtValida(Tabella &causamag, int codice)
{
    // The causal's code is its record number in causamag, so the range is tested before Go: with
    // 40 records, codes 0 and 41 are refused without moving the table. A deleted record, or one
    // whose SELARTICO is not A, is refused as well.
    if (codice < 1 || uint32_t(codice) > causamag.RecCount())
        return false;
    causamag.Go(uint32_t(codice));
    return !causamag.Eof() && !causamag.IsDeleted() && causamag.GetTrimString("SELARTICO").toUpper() == u"A";
}

QString chiaveMovimentoDocumento(int numero, const QDate &data, int causale, int mmcc, int ssss)
{
    // The parts have fixed widths (6 for the number, 3 for the causal, 4 and 4 for the supplier)
    // and must line up with the key of order 2 of movmag. Changing a width or the order of the
    // parts would make the search for an already loaded document miss it.
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3) + Numero_con_spazi(mmcc, 4) +
           Numero_con_spazi(ssss, 4);
}

// The movement that loaded the document, 0 when none.
int movimentoCaricato(Tabella &movmag, int numero, const QDate &data, int causale, int mmcc, int ssss)
{
    movmag.SetOrder(2);
    if (!movmag.Seek(chiaveMovimentoDocumento(numero, data, causale, mmcc, ssss)))
        return 0;
    // On a hit movmag stays on the movement found, and the callers rely on that to read its
    // DATA_REG for their message.
    return movmag.GetInteger("N_REGISTRA");
}

// The values of one package line, by field position.
struct Riga_pacchetto
{
    std::vector<QString> testi;
    std::vector<double> numeri;
    QDate data;
};

// Reads package rows into memory and finds their values by field name. The name index is built
// once in the constructor, so reading a value costs a map search and not a scan of the layout.
class Lettore_pacchetto
{
public:
    Lettore_pacchetto()
    {
        const auto &campi = Campi_pacchetto_negozio();
        for (size_t i = 0; i < campi.size(); ++i)
            m_indice[campi[i].nome] = i;
    }
    // at() throws on a name that is not in the layout, so a mistyped field name in the code fails
    // at its first use and does not pass as an empty value.
    QString s(const Riga_pacchetto &r, const std::string &campo) const { return r.testi[m_indice.at(campo)]; }
    double n(const Riga_pacchetto &r, const std::string &campo) const { return r.numeri[m_indice.at(campo)]; }

    // Every line of the open package table.
    std::vector<Riga_pacchetto> leggi(Table &t) const
    {
        const auto &campi = Campi_pacchetto_negozio();
        std::vector<Riga_pacchetto> righe;
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            Riga_pacchetto r;
            r.testi.resize(campi.size());
            r.numeri.resize(campi.size());
            for (size_t i = 0; i < campi.size(); ++i) {
                if (campi[i].tipo == 'C')
                    r.testi[i] = t.GetTrimString(campi[i].nome);
                else if (campi[i].tipo == 'N')
                    r.numeri[i] = t.GetDouble(campi[i].nome);
            }
            // DATA is the one date field of the layout, which is why it has its own member and is
            // not handled in the loop above.
            r.data = t.GetDate("DATA");
            righe.push_back(std::move(r));
        }
        return righe;
    }

    bool valida(const Riga_pacchetto &r) const
    {
        // Rows without supplier, article, VAT code or quantity cannot become movement rows. The
        // quantity is only tested against 0, so a return with QTA -2 is valid.
        return n(r, "MMCC") > 0 && n(r, "SSSS") > 0 && !s(r, "ARTICOLO").isEmpty() && !s(r, "IVA").isEmpty() &&
               n(r, "QTA") != 0;
    }

private:
    std::map<std::string, size_t> m_indice;
};

} // namespace

bool Apri_pacchetto_negozio(Table &t, const QString &dbf, QString &errore)
{
    try {
        t.Open(percorso(dbf));
    } catch (const TableError &e) {
        errore = QStringLiteral("ATTENZIONE ! File ") + QFileInfo(dbf).fileName() +
                 QStringLiteral(" non leggibile.\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    QString campo;
    // Struttura_pacchetto_valida gives back just the name of the failing field, and the full
    // message is built around it here. The table is closed again on this path, so a caller holds
    // an open table only when the result is true.
    if (!Struttura_pacchetto_valida(t, campo)) {
        errore = QStringLiteral("ATTENZIONE ! File ") + QFileInfo(dbf).fileName() +
                 QStringLiteral(" non valido : campo ") + campo + QStringLiteral(" mancante o di tipo errato.");
        t.Close();
        return false;
    }
    return true;
}

const std::vector<Campo_pacchetto> &Campi_pacchetto_negozio()
{
    // Built on the first call and kept for the life of the program, so the returned reference and
    // the positions in it stay good.
    static const std::vector<Campo_pacchetto> campi = faiCampi();
    return campi;
}

Nuova_tabella_lavoro Struttura_pacchetto_negozio(const QString &cartella, const QString &file)
{
    // The four lists of the new table run in parallel: entry i of each describes the same field,
    // so they must be filled together.
    Nuova_tabella_lavoro n{.cartella = cartella, .file = file};
    for (const Campo_pacchetto &c : Campi_pacchetto_negozio()) {
        n.nomi << QString::fromStdString(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    return n;
}

bool Struttura_pacchetto_valida(const Table &tabella, QString &errore)
{
    for (const Campo_pacchetto &c : Campi_pacchetto_negozio()) {
        const int n = tabella.FieldNum(c.nome);
        // Presence and type are compared, not width or position. A table with extra fields or
        // another field order passes, because the reader takes its values by name.
        if (n < 1 || tabella.FieldType(n) != c.tipo) {
            errore = QString::fromStdString(c.nome);
            return false;
        }
    }
    return true;
}

QString Nome_pacchetto_negozio(int negozio, int numero, const QDate &data)
{
    // Shop 3, note 45 of 5 March 2024 gives "03 DDT 000045 DEL 05.03.2024". The zeros are part of
    // the form: Leggi_nome_pacchetto_negozio accepts exactly 2 and 6 digits, and the download
    // picks a shop's files by the first two.
    return Numero_con_zeri(negozio, 2) + QStringLiteral(" DDT ") + Numero_con_zeri(numero, 6) +
           QStringLiteral(" DEL ") + data.toString(QStringLiteral("dd.MM.yyyy"));
}

bool Leggi_nome_pacchetto_negozio(const QString &nome, int &negozio, int &numero, QDate &data)
{
    static const QRegularExpression forma(
        QStringLiteral("^([0-9]{2}) DDT ([0-9]{6}) DEL ([0-9]{2})\\.([0-9]{2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch m = forma.match(nome);
    if (!m.hasMatch())
        return false;
    // The pattern only checks digits, so the calendar is tested here: 31.02.2024 fits the form but
    // is no valid date. The output arguments are set after the last test, so a false result leaves
    // the caller's values as they were.
    const QDate d(m.captured(5).toInt(), m.captured(4).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    negozio = m.captured(1).toInt();
    numero = m.captured(2).toInt();
    data = d;
    return true;
}

QString Negozio::Cartella() const
{
    QString a = area.trimmed();
    a.replace(u'\\', u'/');
    // The backslashes are turned first, so this test sees both spellings. An area that starts with
    // a slash is the whole path and disco is ignored. Otherwise disco D with area NEGOZI\N03 gives
    // D:/NEGOZI/N03.
    if (a.startsWith(u'/'))
        return a;
    return disco.trimmed() + QStringLiteral(":/") + a;
}

Negozio Leggi_negozio(const Tabella &negozi)
{
    Negozio n;
    n.numero = negozi.GetInteger("NUMERO");
    n.desc = negozi.GetTrimString("DESC");
    n.mmcc_cli = negozi.GetInteger("MMCC_CLI");
    n.ssss_cli = negozi.GetInteger("SSSS_CLI");
    n.mmcc_for = negozi.GetInteger("MMCC_FOR");
    n.ssss_for = negozi.GetInteger("SSSS_FOR");
    n.disco = negozi.GetTrimString("NEDISCOARC");
    n.area = negozi.GetTrimString("NEAREAARC");
    n.causale_carico = negozi.GetInteger("CAUSACARIC");
    // Updating the masters is the default: only N switches it off, and an empty field counts as
    // yes.
    n.aggiorna_anagrafiche = negozi.GetTrimString("NE_AGGRID").toUpper() != u"N";
    return n;
}

// Scans in record order, so the first of two records with the same number wins. When no record
// matches, negozio is left untouched. A record numbered 0 does fill it, but the result is still
// false, so 0 never stands for a real shop.
bool Trova_negozio(Tabella &negozi, int numero, Negozio &negozio)
{
    negozi.SetOrder(0);
    for (negozi.GoTop(); !negozi.Eof(); negozi.Skip())
        if (negozi.GetInteger("NUMERO") == numero) {
            negozio = Leggi_negozio(negozi);
            return numero > 0;
        }
    return false;
}

std::vector<Negozio> Negozi_destinazione(Tabella &negozi, int di_negozio)
{
    std::vector<Negozio> r;
    negozi.SetOrder(0);
    for (negozi.GoTop(); !negozi.Eof(); negozi.Skip()) {
        const Negozio n = Leggi_negozio(negozi);
        // A destination needs both pairs of codes, because the customer pair selects its delivery
        // notes and the supplier pair is what the package carries. The folder is looked up last,
        // so the disk is touched only for shops that pass the other tests.
        if (n.mmcc_cli > 0 && n.ssss_cli > 0 && n.mmcc_for > 0 && n.ssss_for > 0 && n.numero != di_negozio &&
            !n.disco.isEmpty() && !n.area.isEmpty() && QFileInfo(n.Cartella()).isDir())
            r.push_back(n);
    }
    return r;
}

// Judges an archive from its list of entries alone, before anything is unpacked. The path in front
// of a name is checked for absolute and parent forms, then dropped: the expected names are
// compared with the last part, without regard to case.
bool Controlla_forma_archivio(const QString &archivio, const QStringList &attesi, QString &errore,
                              const QStringList &facoltativi)
{
    const QString file = QFileInfo(archivio).fileName();
    const QString inizio = QStringLiteral("ATTENZIONE ! Archivio ") + file + QStringLiteral(" rifiutato : ");
    std::vector<std::string> voci;
    QString e;
    if (!zip::listEntries(percorso(archivio), voci, &e)) {
        errore = QStringLiteral("ATTENZIONE ! Archivio ") + file + QStringLiteral(" non leggibile.\n\n") + e;
        return false;
    }
    std::set<QString> visti;
    for (const std::string &v : voci) {
        QString nome = QString::fromStdString(v);
        nome.replace(u'\\', u'/');
        if (nome.endsWith(u'/'))
            continue; // a folder entry
        const QStringList parti = nome.split(u'/');
        if (nome.startsWith(u'/') || (nome.size() >= 2 && nome.at(1) == u':')) {
            errore = inizio + QStringLiteral("il nome ") + nome + QStringLiteral(" è assoluto.");
            return false;
        }
        // Only a whole path part equal to two dots is refused. A name such as A..B.DBF is not
        // caught here and goes on to the comparison with the expected names.
        if (parti.contains(QStringLiteral(".."))) {
            errore = inizio + QStringLiteral("il nome ") + nome + QStringLiteral(" esce dalla cartella.");
            return false;
        }
        const QString bare = parti.last().toUpper();
        bool previsto = false;
        for (const QString &a : attesi + facoltativi)
            previsto = previsto || a.toUpper() == bare;
        if (!previsto) {
            errore = inizio + QStringLiteral("il file ") + nome + QStringLiteral(" non è previsto.");
            return false;
        }
        // Compared by bare upper case name, so A/X.DBF and B/x.dbf count as the same file and the
        // second one is refused.
        if (!visti.insert(bare).second) {
            errore = inizio + QStringLiteral("il file ") + parti.last() + QStringLiteral(" compare più volte.");
            return false;
        }
    }
    // Only the required names are asked for at the end. An optional one may be absent, but it went
    // through the same tests above when present.
    for (const QString &a : attesi)
        if (!visti.count(a.toUpper())) {
            errore = inizio + QStringLiteral("manca il file ") + a + QStringLiteral(".");
            return false;
        }
    return true;
}

bool Estrai_archivio_controllato(const QString &archivio, const QString &cartella, const QStringList &attesi,
                                 int64_t max_voce, QString &errore, const QStringList &facoltativi)
{
    if (!Controlla_forma_archivio(archivio, attesi, errore, facoltativi))
        return false;
    zip::ExtractOptions o;
    o.masks = attesi + facoltativi;
    o.maxEntryBytes = max_voce;
    // The total follows from the number of names: with two names and a limit of 1000 bytes per
    // entry it is 2000. The lower bound of 1 keeps the total from falling to 0 when no names are
    // given.
    o.maxTotalBytes = max_voce * std::max<int64_t>(1, o.masks.size());
    o.maxEntries = int(o.masks.size());
    QString e;
    if (!zip::extractEntries(percorso(archivio), percorso(cartella), o, {}, nullptr, &e)) {
        errore = QStringLiteral("ATTENZIONE ! Archivio ") + QFileInfo(archivio).fileName() +
                 QStringLiteral(" rifiutato : ") + e;
        return false;
    }
    return true;
}

// Writes one DBF for each matching delivery note of one shop into that shop's folder. A note with
// a bad row is reported in esiti and skipped, and the run goes on with the next. The result is
// false only when abbandona asks to stop, and the packages written before that stay.
bool Scrivi_pacchetti_negozio(const Tabelle_sede_negozi &t, Tabella &lavoro, const Negozio &negozio,
                              const Selezione_ddt_negozi &sel, std::vector<Ddt_negozio> &esiti,
                              const std::function<bool(int numero)> &abbandona,
                              const std::function<void(const QString &messaggio)> &errore_riga)
{
    // Bounds left out become the widest ones, notes 1 to 999999 and dates up to the end of 2099,
    // so the tests in the loop need no special case for them.
    const int da = sel.numero_da > 0 ? sel.numero_da : 1;
    const int a = sel.numero_a > 0 ? sel.numero_a : 999999;
    const QDate al = sel.al.isValid() ? sel.al : QDate(2099, 12, 31);
    const QString sigla = sel.sigla.trimmed().toUpper();
    const QString cartella = negozio.Cartella();

    t.bolle.SetOrder(5);
    t.bolmov.SetOrder(1);
    if (sel.dal.isValid()) {
        // The soft seek lands on the first later note when none has the starting day. It is
        // switched off again at once so that later seeks on this table match exactly.
        t.bolle.SetSoftSeek(true);
        t.bolle.Seek(Data_chiave(sel.dal));
        t.bolle.SetSoftSeek(false);
    } else {
        t.bolle.GoTop();
    }
    for (; !t.bolle.Eof(); t.bolle.Skip()) {
        const QDate data = t.bolle.GetDate("DATA");
        // Order 5 is sought by date above, so the notes come in date order and the first one past
        // the end closes the scan.
        if (data > al)
            break;
        const int numero = t.bolle.GetInteger("NUMERO");
        const int causa = t.bolle.GetInteger("CODCAUSA");
        const uint32_t testata = t.bolle.RecNo();
        if (abbandona && abbandona(numero))
            return false;
        // The callback may have moved the table, so the header record is set again before its
        // fields are read and before the loop skips from it.
        t.bolle.Go(testata);
        // The note is matched on the customer codes of the shop, while the package rows below
        // carry its supplier codes: the same delivery is a sale here and a purchase there.
        if (!causaleDdtValida(t.causamag, causa) || numero < da || numero > a ||
            (sel.dal.isValid() && data < sel.dal) || t.bolle.GetInteger("MMCC") != negozio.mmcc_cli ||
            t.bolle.GetInteger("SSSS") != negozio.ssss_cli ||
            (!sigla.isEmpty() && t.bolle.GetTrimString("SIGLA").toUpper() != sigla))
            continue;
        const double timp = t.bolle.GetDouble("TIMP"), tiva = t.bolle.GetDouble("TIVA"),
                     tgen = t.bolle.GetDouble("TGEN");

        // The work table is emptied for each note, so a package holds exactly one document and
        // nothing is left in it from a note that failed halfway.
        lavoro.Zap();
        QString errore;
        int righe = 0;
        const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causa, 3);
        for (bool ok = t.bolmov.Seek(chiave); ok && !t.bolmov.Eof() && errore.isEmpty(); t.bolmov.Skip()) {
            // The seek only finds the first row of the note. The scan ends as soon as number, date
            // or causal changes, or it would run on into the next document.
            if (t.bolmov.GetInteger("NUMERO") != numero || t.bolmov.GetDate("DATA") != data ||
                t.bolmov.GetInteger("CODCAUSA") != causa)
                break;
            const QString codice = t.bolmov.GetTrimString("ARTICOLO").toUpper();
            // Rows of another TIPO and rows without an article code are left out without an error,
            // so a note made up only of these ends with righe at 0.
            if (t.bolmov.GetTrimString("TIPO").toUpper() != u"A" || codice.isEmpty())
                continue;
            const QString testa = QStringLiteral("ATTENZIONE !\n\nDDT N° ") + QString::number(numero) +
                                  QStringLiteral(" del ") + Data_testo(data) + QStringLiteral("\n\nArticolo ") + codice;
            const QString iva = t.bolmov.GetTrimString("IVA").toUpper();
            const double qta = t.bolmov.GetDouble("QTA");
            if (iva.isEmpty()) {
                errore = testa + QStringLiteral("\n\nCodice IVA non specificato.") + kFineDocumento;
                break;
            }
            if (qta == 0) {
                errore = testa + QStringLiteral("\n\nQtà non specificata.") + kFineDocumento;
                break;
            }
            // Besides testing the code, this puts articoli on its record. The checks and copies
            // below read that record through art, so nothing in between may move the table.
            if (!trovaCodice(t.articoli, codice, 20)) {
                errore = testa + QStringLiteral(" inesistente.") + kFineDocumento;
                break;
            }
            Tabella &art = t.articoli;
            // The codes the article refers to, each found with its description.
            struct Codice
            {
                Tabella *tabella;
                const char *campo, *etichetta, *destinazione;
                int larghezza;
            };
            const Codice codici[] = {
                {&t.gruppi, "GRUPPO", "Gruppo ", "GDESC", 10},
                {&t.tipostma, "STATUS", "Status ", "SSDESC", 5},
                {&t.tipostma, "STATUSA", "Status A ", "SADESC", 5},
                {&t.tipostma, "STATUSB", "Status B ", "SBDESC", 5},
                {&t.tipostma, "STATUSC", "Status C ", "SCDESC", 5},
                {&t.tipostma, "STATUSD", "Status D ", "SDDESC", 5},
                {&t.tipostma, "CATEGORIA", "Categoria ", nullptr, 5},
                {&t.tipoprod, "TIPO_PROD", "Tipo Prodotto ", "TPDESC", 5},
                {&t.classi, "CLASSE", "Classe ", "CLDESC", 10},
            };
            std::vector<std::pair<const char *, QString>> descrizioni;
            QString g_status, g_um, g_classe;
            for (const Codice &c : codici) {
                const QString v = art.GetTrimString(c.campo);
                bool trovato = false;
                const QString d = descrizioneCodice(*c.tabella, v, c.larghezza, trovato);
                if (!trovato) {
                    errore = testa + QStringLiteral("\n\n") + QLatin1String(c.etichetta) + v +
                             QStringLiteral(" inesistente.") + kFineDocumento;
                    break;
                }
                if (c.destinazione)
                    descrizioni.push_back({c.destinazione, d});
                // The group's own fields are taken while gruppi is still on the right record. An
                // empty group code does not move the table, so without the second test the article
                // would inherit the group of an earlier row.
                if (c.tabella == &t.gruppi && !v.isEmpty()) {
                    g_status = t.gruppi.GetTrimString("STATUS");
                    g_um = t.gruppi.GetTrimString("UNITA_MISU");
                    g_classe = t.gruppi.GetTrimString("CLASSE");
                }
            }
            if (!errore.isEmpty())
                break;
            const QString gruppo = art.GetTrimString("GRUPPO").toUpper();
            // The group's status and class are known only once the group has been found, hence
            // this second pass. For an article without a group both codes are empty, which counts
            // as found, and their descriptions are written empty.
            for (const auto &[codice_gruppo, tabella, etichetta, destinazione, larghezza] :
                 {std::tuple{g_status, &t.tipostma, "Status Gruppo ", "GSSDESC", 5},
                  std::tuple{g_classe, &t.classi, "Classe Gruppo ", "GCLDESC", 10}}) {
                bool trovato = false;
                const QString d = descrizioneCodice(*tabella, codice_gruppo, larghezza, trovato);
                if (!trovato) {
                    errore = testa + QStringLiteral("\n\nGruppo ") + gruppo + QStringLiteral("\n\n") +
                             QLatin1String(etichetta) + codice_gruppo + QStringLiteral(" inesistente.") +
                             kFineDocumento;
                    break;
                }
                descrizioni.push_back({destinazione, d});
            }
            if (!errore.isEmpty())
                break;
            // A missing price-list record is no error: lists 8 to 30 then travel as 0. When found,
            // listini stays on the record for the price loop below.
            const bool con_listini = trovaCodice(t.listini, codice, 20);

            // The row is added only after all its codes have passed. A later bad row still
            // discards the whole note, because the table is copied out only when errore is empty.
            lavoro.AppendBlank();
            lavoro.ReplaceDouble("NUMERO", numero);
            lavoro.ReplaceDate("DATA", data);
            lavoro.ReplaceDouble("MMCC", negozio.mmcc_for);
            lavoro.ReplaceDouble("SSSS", negozio.ssss_for);
            lavoro.ReplaceString("ARTICOLO", codice);
            lavoro.ReplaceString("UM", t.bolmov.GetTrimString("UM"));
            lavoro.ReplaceString("IVA", iva);
            lavoro.ReplaceDouble("QTA", qta);
            for (const char *c : {"PREZZO", "SCONTO1", "SCONTO2", "IMPORTO", "SCONTOLIST"})
                lavoro.ReplaceDouble(c, t.bolmov.GetDouble(c));
            lavoro.ReplaceString("ADESC", art.GetTrimString("DESC"));
            for (const auto &[d, s] :
                 std::initializer_list<std::pair<const char *, const char *>>{{"AGRUPPO", "GRUPPO"},
                                                                              {"ASTATUS", "STATUS"},
                                                                              {"ASTATUSA", "STATUSA"},
                                                                              {"ASTATUSB", "STATUSB"},
                                                                              {"ASTATUSC", "STATUSC"},
                                                                              {"ASTATUSD", "STATUSD"},
                                                                              {"ATIPO_PROD", "TIPO_PROD"},
                                                                              {"AALIQUOTA", "ALIQUOTA"},
                                                                              {"ACLASSE", "CLASSE"},
                                                                              {"COD_ART_FO", "COD_ART_FO"},
                                                                              {"ACODICEBAR", "CODICEBAR"}})
                lavoro.ReplaceString(d, art.GetTrimString(s).toUpper());
            lavoro.ReplaceString("AUM", art.GetTrimString("UNITA_MISU"));
            for (const auto &[d, s] :
                 std::initializer_list<std::pair<const char *, const char *>>{{"ACOSTO_ULT", "COSTO_ULT"},
                                                                              {"AMMCC_RICA", "MMCC_RICAV"},
                                                                              {"ASSSS_RICA", "SSSS_RICAV"},
                                                                              {"ASCONTO_1", "SCONTO_1"},
                                                                              {"ASCONTO_2", "SCONTO_2"},
                                                                              {"PEZZIXCONF", "PEZZIXCONF"},
                                                                              {"PESOLORDO", "PESOLORDO"},
                                                                              {"PESONETTO", "PESONETTO"},
                                                                              {"LARGHEZZA", "LARGHEZZA"},
                                                                              {"LUNGHEZZA", "LUNGHEZZA"},
                                                                              {"ALTEZZA", "ALTEZZA"},
                                                                              {"AMMCC_FORA", "MMCC_FORAB"},
                                                                              {"ASSSS_FORA", "SSSS_FORAB"}})
                lavoro.ReplaceDouble(d, art.GetDouble(s));
            for (int n = 1; n <= 30; ++n) {
                const std::string p = "PREZZO_" + std::to_string(n), s = "SCONTOL_" + std::to_string(n);
                // Lists 1 to 7 live in the article and 8 to 30 in listini, so PREZZO_7 comes from
                // art and PREZZO_8 from listini. The loading side divides them at the same number.
                Tabella *sorgente = n <= 7 ? &art : (con_listini ? &t.listini : nullptr);
                lavoro.ReplaceDouble("APREZZO_" + std::to_string(n), sorgente ? sorgente->GetDouble(p) : 0);
                lavoro.ReplaceDouble("ASCONTOL" + std::to_string(n), sorgente ? sorgente->GetDouble(s) : 0);
            }
            lavoro.ReplaceString("GDESC", QString());
            for (const auto &[campo, d] : descrizioni)
                lavoro.ReplaceString(campo, d);
            if (!gruppo.isEmpty()) {
                lavoro.ReplaceString("GSTATUS", g_status);
                lavoro.ReplaceString("GUM", g_um);
                lavoro.ReplaceString("GCLASSE", g_classe);
            }
            // The note's totals are repeated on each row, so the receiver can take them from
            // whichever row it reads first.
            lavoro.ReplaceDouble("TIMP", timp);
            lavoro.ReplaceDouble("TIVA", tiva);
            lavoro.ReplaceDouble("TGEN", tgen);
            lavoro.Commit();
            ++righe;
        }
        // Puts the header table back on the note just handled, from which the for loop skips to
        // the next one.
        t.bolle.Go(testata);
        Ddt_negozio esito{
            .negozio = negozio.numero, .desc = negozio.desc, .numero = numero, .data = data, .tgen = tgen};
        if (!errore.isEmpty()) {
            esito.errore = errore;
            esiti.push_back(esito);
            if (errore_riga)
                errore_riga(errore);
            continue;
        }
        // A note without article rows yields no package and no entry in esiti.
        if (righe == 0)
            continue;
        const QString filegen = Nome_pacchetto_negozio(negozio.numero, numero, data);
        const QString dbf = percorsoIn(cartella, filegen + QStringLiteral(".DBF"));
        try {
            // A package left under the same name by an earlier run is removed before the copy.
            // filegen and trasferito are set only once the copy has finished, and a copy that
            // throws has its partial file deleted.
            QFile::remove(dbf);
            lavoro.CopyFile(percorso(dbf));
            esito.filegen = filegen;
            esito.trasferito = true;
        } catch (const TableError &) {
            QFile::remove(dbf);
        }
        esiti.push_back(esito);
    }
    return true;
}

bool Comprimi_pacchetto_negozio(const QString &cartella, const QString &filegen, QString &errore)
{
    const QString dbf = percorsoIn(cartella, filegen + QStringLiteral(".DBF"));
    const fs::path archivio = percorso(percorsoIn(cartella, filegen + QStringLiteral(".ZIP")));
    zip::ZipWriter w;
    QString e;
    const fs::path sorgente = fs::absolute(percorso(dbf));
    // The archive counts as made only after close has succeeded. Until then the DBF is kept, so a
    // failed compression can be run again from it.
    if (!w.create(archivio, &e) || !w.addFile(sorgente, zip::entryName(sorgente), &e) || !w.close({}, nullptr, &e)) {
        errore = QStringLiteral("Attenzione ! Errore nella generazione del file ") + filegen + QStringLiteral(".");
        return false;
    }
    QFile::remove(dbf);
    return true;
}

// Uploads the archives one after the other over a single connection and stops at the first
// refusal. Those already sent stay on the site, so a false result can mean a partial transfer.
// connesso lets the caller tell a failed connection from a failure later on.
bool Invia_pacchetti_negozi(const Impostazioni_trasporto_agenti &imp, const QStringList &archivi, QString &errore,
                            const std::function<bool()> &continua, bool *connesso)
{
    net::FtpClient client(Ftp_agenti(imp, QStringLiteral(" Trasferimento Documenti ")));
    QString e;
    const bool collegato = client.connect(&e);
    if (connesso)
        *connesso = collegato;
    if (!collegato) {
        client.disconnect();
        errore =
            e.trimmed().isEmpty()
                ? QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile. Documenti non inviati al sito")
                : e;
        return false;
    }
    const QString area = imp.area.trimmed();
    for (const QString &a : archivi) {
        // The date in the name holds dots: completeBaseName drops just the last extension and
        // keeps "03 DDT 000045 DEL 05.03.2024", where baseName would stop at "03 DDT 000045 DEL
        // 05".
        const QString base = QFileInfo(a).completeBaseName();
        // An archive that is not on disk is passed over without an error, and continua is not
        // asked about it.
        if (!QFileInfo::exists(a))
            continue;
        if (continua && !continua()) {
            errore = QStringLiteral("ATTENZIONE ! Non tutti i documenti sono stati inviati al sito.");
            client.disconnect();
            return false;
        }
        // A refused upload is told with the client's text, never passed over.
        if (!client.upload(a, area + QLatin1Char('/') + base + QStringLiteral(".Zip"), &e)) {
            errore = QStringLiteral("ATTENZIONE ! Non tutti i documenti sono stati inviati al sito.\n\n") + e;
            client.disconnect();
            return false;
        }
    }
    client.disconnect();
    return true;
}

// Fetches either the one package named in singolo or all the packages of a shop found in the
// site's listing. A download that fails does not end the run: it is added to presi with completo
// false and its own error, so the caller must look at each entry and not only at the result.
Esito_scarico Scarica_pacchetti_negozio(const Impostazioni_trasporto_agenti &imp, int negozio, const QString &cartella,
                                        const Scarico_negozio &scarico, std::vector<Pacchetto_scaricato> &presi,
                                        QString &errore)
{
    presi.clear();
    net::FtpClient client(Ftp_agenti(imp, QStringLiteral(" Carico automatico DDT ")));
    QString e;
    if (!client.connect(&e)) {
        client.disconnect();
        errore = e;
        return Esito_scarico::Senza_connessione;
    }
    if (scarico.connesso)
        scarico.connesso();
    const QString area = imp.area.trimmed();
    // Whole only when it arrived without error and has the site's size.
    const auto preleva = [&](Pacchetto_scaricato &p) {
        const QString remoto = area + QLatin1Char('/') + p.remoto;
        const qint64 atteso = client.size(remoto);
        const QString locale = percorsoIn(cartella, p.nome + QStringLiteral(".ZIP"));
        const bool preso = client.download(remoto, locale, &p.errore);
        // A site that gives no size, or 0, leaves the package incomplete even when the download
        // reported success, because there is nothing to compare the local file with.
        p.completo = preso && atteso > 0 && QFileInfo(locale).size() == atteso;
        presi.push_back(p);
    };
    int n = 0;
    if (!scarico.singolo.isEmpty()) {
        Pacchetto_scaricato p{.nome = scarico.singolo, .remoto = scarico.singolo + QStringLiteral(".Zip")};
        Leggi_nome_pacchetto_negozio(p.nome, n, p.numero, p.data);
        // Asking for the size doubles as the existence test: a negative answer means the file is
        // not there. An empty file passes this test but then comes out as not complete.
        const bool esiste = client.size(area + QLatin1Char('/') + p.remoto) >= 0;
        if (esiste)
            preleva(p);
        client.disconnect();
        return esiste ? Esito_scarico::Fatto : Esito_scarico::Mancante;
    }
    QStringList remoti;
    if (!client.list(area, remoti, &e)) {
        errore = e;
        client.disconnect();
        return Esito_scarico::Errore_cartella;
    }
    // Shop 3 gives the prefix 03, the same two digits that Nome_pacchetto_negozio puts in front.
    const QString prefisso = QStringLiteral("%1").arg(negozio, 2, 10, QLatin1Char('0'));
    QStringList del_negozio;
    // The shop's "NN*.Zip" names, matched here on the whole listing.
    for (const QString &r : remoti)
        if (const QString nome = r.trimmed();
            nome.startsWith(prefisso) && nome.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
            del_negozio << nome;
    QSet<QString> visti;
    for (int i = 0; i < del_negozio.size(); ++i) {
        const QString &nome = del_negozio[i];
        // Called for each name with the shop's prefix, before the name is examined, so the count
        // shown also includes names that are skipped afterwards.
        if (scarico.prima && !scarico.prima(i + 1, int(del_negozio.size()), nome)) {
            client.disconnect();
            return Esito_scarico::Abbandonato;
        }
        // Plain package names of this shop only, each once.
        Pacchetto_scaricato p{.nome = nome.left(nome.size() - 4), .remoto = nome};
        // Names that differ only in case would land in the same local file, so they are compared
        // in upper case. prendi comes last and is asked only about well formed names of this shop,
        // with number and date already read from the name.
        if (nome.contains(u'/') || nome.contains(u'\\') || visti.contains(nome.toUpper()) ||
            !Leggi_nome_pacchetto_negozio(p.nome, n, p.numero, p.data) || n != negozio ||
            (scarico.prendi && !scarico.prendi(p.numero, p.data)))
            continue;
        visti.insert(nome.toUpper());
        preleva(p);
    }
    client.disconnect();
    return Esito_scarico::Fatto;
}

// Tells two kinds of refusal apart. False with errore means the package cannot be read at all.
// True with a text in p.nota means it was read, but something about the document speaks against
// loading it. The data found so far stays in p, so the caller can still list the package.
bool Controlla_pacchetto_negozio(const Tabelle_negozio &t, const Negozio &negozio, const QString &cartella,
                                 const QString &nome, Pacchetto_negozio &p, QString &errore)
{
    p = {};
    p.nome = nome;
    int n = 0;
    if (!Leggi_nome_pacchetto_negozio(nome, n, p.numero, p.data)) {
        errore = QStringLiteral("ATTENZIONE ! Nome del file ") + nome + QStringLiteral(" non valido.");
        return false;
    }
    const QString zip = percorsoIn(cartella, nome + QStringLiteral(".ZIP"));
    const QString dbf = nome + QStringLiteral(".DBF");
    // Without a ZIP the check goes on with a DBF that is already in the folder. With one, the DBF
    // is taken from it first, and a refused archive ends the check.
    if (QFileInfo::exists(zip) && !Estrai_archivio_controllato(zip, cartella, {dbf}, Limite_pacchetto_negozio, errore))
        return false;
    const QString file_dbf = percorsoIn(cartella, dbf);
    if (!QFileInfo::exists(file_dbf)) {
        errore = QStringLiteral("File dati inesistente");
        return false;
    }
    Table pacchetto;
    try {
        pacchetto.Open(percorso(file_dbf));
    } catch (const TableError &) {
        errore = QStringLiteral("Impossibile aprire il file");
        return false;
    }
    // A package of another structure, unreadable, empty or of another
    // document is refused here rather than loaded wrong.
    if (QString campo; !Struttura_pacchetto_valida(pacchetto, campo)) {
        errore = QStringLiteral("ATTENZIONE ! File ") + dbf + QStringLiteral(" non valido : campo ") + campo +
                 QStringLiteral(" mancante o di tipo errato.");
        return false;
    }
    const Lettore_pacchetto l;
    std::vector<Riga_pacchetto> righe;
    try {
        righe = l.leggi(pacchetto);
    } catch (const TableError &e) {
        errore = QStringLiteral("ATTENZIONE ! File ") + dbf + QStringLiteral(" non leggibile.\n\n") +
                 QString::fromUtf8(e.what());
        return false;
    }
    if (righe.empty()) {
        p.nota = QStringLiteral("Documento senza righe");
        return true;
    }
    // The first row stands for the document, since the writer puts the same number, date and
    // supplier on each row of a package.
    const Riga_pacchetto &prima = righe.front();
    p.mmcc = int(l.n(prima, "MMCC"));
    p.ssss = int(l.n(prima, "SSSS"));
    // A renamed file is caught here: number and date inside the package must agree with those read
    // from its name, because the name is what the download and the list go by.
    if (int(l.n(prima, "NUMERO")) != p.numero || prima.data != p.data) {
        p.nota = QStringLiteral("Documento non corrispondente al nome del file");
        return true;
    }
    if (p.mmcc <= 0 || p.ssss <= 0) {
        p.nota = QStringLiteral("Fornitore non specificato");
        return true;
    }
    // Order 1 of fornitor is sought with both codes padded to 4 places. Supplier 40/7 must exist
    // as exactly that pair, or the document is noted as having no supplier.
    t.fornitor.SetOrder(1);
    if (t.fornitor.Seek(Numero_con_spazi(p.mmcc, 4) + Numero_con_spazi(p.ssss, 4)))
        p.fornitore = t.fornitor.GetTrimString("RAG_SOC");
    else {
        p.nota = QStringLiteral("Fornitore ") + QString::number(p.mmcc) + QLatin1Char('/') + QString::number(p.ssss) +
                 QStringLiteral(" inesistente");
        return true;
    }
    // Movements written by other workstations have to be visible before the search, or a document
    // loaded there would still look new here.
    t.movmag.Refresh();
    if (const int r = movimentoCaricato(t.movmag, p.numero, p.data, negozio.causale_carico, p.mmcc, p.ssss)) {
        p.registrazione = r;
        p.nota = QStringLiteral("Documento già caricato. Registrazione n. ") + QString::number(r) +
                 QStringLiteral(" del ") + t.movmag.GetDateString("DATA_REG");
        return true;
    }
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy")),
                fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // A session date that does not parse leaves that side of the period open. Both limits belong
    // to the period, so a document of the first or last day gets no note.
    if ((inizio.isValid() && p.data < inizio) || (fine.isValid() && p.data > fine))
        p.nota = QStringLiteral("Documento fuori periodo di lavoro");
    return true;
}

// Loads one unpacked package: masters first, then the movement, all inside one Registrazione. The
// reasons for a false result are kept apart in esito: senza_righe and bloccato come without a
// text, gia_caricato with the number of the earlier movement. presi is called once the locks are
// held, before any write.
bool Carica_pacchetto_negozio(const Tabelle_negozio &t, const Negozio &negozio, const QString &cartella,
                              const QString &nome, bool codici_ean, Esito_carico_negozio &esito,
                              const std::function<void()> &presi)
{
    esito = {};
    int n = 0, numero = 0;
    QDate data;
    if (!Leggi_nome_pacchetto_negozio(nome, n, numero, data)) {
        esito.errore = QStringLiteral("ATTENZIONE ! Nome del file ") + nome + QStringLiteral(" non valido.");
        return false;
    }
    const QString dbf = percorsoIn(cartella, nome + QStringLiteral(".DBF"));
    const Lettore_pacchetto l;
    std::vector<Riga_pacchetto> righe;
    {
        // The table lives only in this block. The rows are in memory from here on, and the file is
        // no longer open when it is deleted at the end.
        Table pacchetto;
        if (!Apri_pacchetto_negozio(pacchetto, dbf, esito.errore))
            return false;
        try {
            // Rows that fail valida are dropped without a message, so the movement can have fewer
            // rows than the package.
            for (Riga_pacchetto &r : l.leggi(pacchetto))
                if (l.valida(r))
                    righe.push_back(std::move(r));
        } catch (const TableError &e) {
            esito.errore = QStringLiteral("ATTENZIONE ! File ") + nome + QStringLiteral(".DBF non leggibile.\n\n") +
                           QString::fromUtf8(e.what());
            return false;
        }
    }
    if (righe.empty()) {
        esito.senza_righe = true;
        return false;
    }
    const int mmcc = int(l.n(righe.front(), "MMCC")), ssss = int(l.n(righe.front(), "SSSS"));
    const bool aggiorna = negozio.aggiorna_anagrafiche;

    const Tabelle_movimento_generato tm{.movmag = t.movmag,
                                        .movdet = t.movdet,
                                        .causali = t.causamag,
                                        .articoli = t.articoli,
                                        .depositi = t.depositi,
                                        .tab_mag = t.tab_mag,
                                        .areedit = t.areedit,
                                        .precedente = t.precedente,
                                        .ditta = t.ditta};
    Blocchi_documento blocchi;
    Blocchi_movimento_generato(blocchi, tm);
    // These masters are registered whole because the loop below may append to them, and which
    // records it will touch is not known before the rows are worked through. All locks are then
    // asked for together by Prendi, before the first write.
    for (Tabella *tab : {&t.articoli, &t.listini, &t.gruppi, &t.classi, &t.tipostma, &t.tipoprod, &t.depositi})
        blocchi.Tabella_intera(*tab);
    if (!blocchi.Prendi()) {
        esito.bloccato = true;
        return false;
    }
    if (presi)
        presi();
    try {
        // Rule 3: loaded meanwhile by another workstation?
        for (Tabella *tab : {&t.movmag, &t.tab_mag})
            tab->Refresh();
        if (const int r = movimentoCaricato(t.movmag, numero, data, negozio.causale_carico, mmcc, ssss)) {
            esito.gia_caricato = true;
            esito.registrazione = r;
            esito.data = data;
            esito.errore = QStringLiteral("Documento già caricato. Registrazione n. ") + QString::number(r) +
                           QStringLiteral(" del ") + t.movmag.GetDateString("DATA_REG");
            return false;
        }
        // The default payment is taken from the first record of tab_mag, read after the refresh
        // and under the locks.
        t.tab_mag.Go(1);
        const int pagamento = t.tab_mag.GetInteger("CODPAGAME");

        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Carico DDT n° ") + QString::number(numero) + QStringLiteral(" del ") +
                            Data_testo(data),
                        Sessione_corrente().Area_1)) {
            esito.errore = QStringLiteral("Registrazione non avviata");
            return false;
        }
        // The record of code in tab, appended when missing and crea; the
        // current record afterwards, its before-image taken.
        auto posiziona = [&reg](Tabella &tab, const QString &codice, int larghezza, bool crea) {
            if (trovaCodice(tab, codice, larghezza)) {
                reg.Prima_di_modificare(tab);
                return true;
            }
            if (!crea)
                return false;
            reg.Accoda(tab);
            tab.ReplaceString("CODICE", codice.trimmed().toUpper());
            return true;
        };
        // Closes the write of one record before the next code is sought. That next code can be in
        // the same table, as when STATUS and then STATUSA are both written to tipostma.
        auto conferma = [](Tabella &tab) {
            tab.Commit();
            Rileggi_dopo_commit(tab);
        };

        std::vector<Riga_movimento_generato> linee;
        for (const Riga_pacchetto &r : righe) {
            const QString codice = l.s(r, "ARTICOLO").toUpper();
            Tabella &art = t.articoli;
            const bool esiste = trovaCodice(art, codice, 20);
            // The movement needs its article, so a missing one is created even for a shop that
            // does not update its masters. An article that exists is left alone in that case.
            if (aggiorna || !esiste) {
                posiziona(art, codice, 20, true);
                for (const auto &[d, s] :
                     std::initializer_list<std::pair<const char *, const char *>>{{"DESC", "ADESC"},
                                                                                  {"GRUPPO", "AGRUPPO"},
                                                                                  {"STATUS", "ASTATUS"},
                                                                                  {"STATUSA", "ASTATUSA"},
                                                                                  {"STATUSB", "ASTATUSB"},
                                                                                  {"STATUSC", "ASTATUSC"},
                                                                                  {"STATUSD", "ASTATUSD"},
                                                                                  {"CLASSE", "ACLASSE"},
                                                                                  {"TIPO_PROD", "ATIPO_PROD"},
                                                                                  {"UNITA_MISU", "AUM"},
                                                                                  {"ALIQUOTA", "AALIQUOTA"},
                                                                                  {"COD_ART_FO", "COD_ART_FO"}})
                    art.ReplaceString(d, l.s(r, s));
                for (const auto &[d, s] :
                     std::initializer_list<std::pair<const char *, const char *>>{{"COSTO_ULT", "ACOSTO_ULT"},
                                                                                  {"MMCC_RICAV", "AMMCC_RICA"},
                                                                                  {"SSSS_RICAV", "ASSSS_RICA"},
                                                                                  {"MMCC_FORAB", "AMMCC_FORA"},
                                                                                  {"SSSS_FORAB", "ASSSS_FORA"},
                                                                                  {"SCONTO_1", "ASCONTO_1"},
                                                                                  {"SCONTO_2", "ASCONTO_2"},
                                                                                  {"PEZZIXCONF", "PEZZIXCONF"},
                                                                                  {"PESOLORDO", "PESOLORDO"},
                                                                                  {"PESONETTO", "PESONETTO"},
                                                                                  {"LARGHEZZA", "LARGHEZZA"},
                                                                                  {"LUNGHEZZA", "LUNGHEZZA"},
                                                                                  {"ALTEZZA", "ALTEZZA"}})
                    art.ReplaceDouble(d, l.n(r, s));
                for (int k = 1; k <= 7; ++k) {
                    art.ReplaceDouble("PREZZO_" + std::to_string(k), l.n(r, "APREZZO_" + std::to_string(k)));
                    art.ReplaceDouble("SCONTOL_" + std::to_string(k), l.n(r, "ASCONTOL" + std::to_string(k)));
                }
                // The barcode needs both settings. An article created for a shop that does not
                // update its masters therefore starts without one, even when codici_ean is set.
                if (codici_ean && aggiorna)
                    art.ReplaceString("CODICEBAR", l.s(r, "ACODICEBAR"));
                conferma(art);
            }
            // On either path art is on the right record here, found by trovaCodice or just
            // written. The number is kept now because the movement row needs it after art has
            // moved on to other articles.
            const uint32_t record_articolo = art.RecNo();
            if (aggiorna) {
                posiziona(t.listini, codice, 20, true);
                // The counterpart of the writer's split: lists 1 to 7 went into the article above,
                // 8 to 30 go here. A price list the sender did not have arrives as 0 and
                // overwrites the figure held here.
                for (int k = 8; k <= 30; ++k) {
                    t.listini.ReplaceDouble("PREZZO_" + std::to_string(k), l.n(r, "APREZZO_" + std::to_string(k)));
                    t.listini.ReplaceDouble("SCONTOL_" + std::to_string(k), l.n(r, "ASCONTOL" + std::to_string(k)));
                }
                conferma(t.listini);
                if (const QString g = l.s(r, "AGRUPPO"); !g.isEmpty()) {
                    posiziona(t.gruppi, g, 10, true);
                    t.gruppi.ReplaceString("DESC", l.s(r, "GDESC"));
                    t.gruppi.ReplaceString("STATUS", l.s(r, "GSTATUS"));
                    t.gruppi.ReplaceString("CLASSE", l.s(r, "GCLASSE"));
                    t.gruppi.ReplaceString("UNITA_MISU", l.s(r, "GUM"));
                    conferma(t.gruppi);
                }
                struct Descritto
                {
                    Tabella *tabella;
                    const char *codice, *desc;
                    int larghezza;
                };
                // Each code is created when missing and has its description replaced when present.
                // A code that occurs twice in a row, such as the same status on the article and on
                // its group, simply gets the later description.
                for (const Descritto &c :
                     {Descritto{&t.tipostma, "ASTATUS", "SSDESC", 5}, Descritto{&t.tipostma, "ASTATUSA", "SADESC", 5},
                      Descritto{&t.tipostma, "ASTATUSB", "SBDESC", 5}, Descritto{&t.tipostma, "ASTATUSC", "SCDESC", 5},
                      Descritto{&t.tipostma, "ASTATUSD", "SDDESC", 5},
                      Descritto{&t.tipoprod, "ATIPO_PROD", "TPDESC", 5}, Descritto{&t.classi, "ACLASSE", "CLDESC", 10},
                      Descritto{&t.tipostma, "GSTATUS", "GSSDESC", 5},
                      Descritto{&t.classi, "GCLASSE", "GCLDESC", 10}}) {
                    const QString v = l.s(r, c.codice);
                    if (v.isEmpty())
                        continue;
                    posiziona(*c.tabella, v, c.larghezza, true);
                    c.tabella->ReplaceString("DESC", l.s(r, c.desc));
                    conferma(*c.tabella);
                }
            }
            const double prezzo = l.n(r, "PREZZO");
            // Quantities and amounts are taken as the sender wrote them and are not worked out
            // again. Only costo is computed, from the price and the three discounts. ultimo_costo
            // follows the shop's update setting.
            linee.push_back({.articolo = codice,
                             .descrizione = l.s(r, "ADESC"),
                             .um = l.s(r, "UM"),
                             .iva = l.s(r, "IVA"),
                             .gruppo = l.s(r, "AGRUPPO"),
                             .classe = l.s(r, "ACLASSE"),
                             .quantita = l.n(r, "QTA"),
                             .prezzo = prezzo,
                             .importo = l.n(r, "IMPORTO"),
                             .sconto1 = l.n(r, "SCONTO1"),
                             .sconto2 = l.n(r, "SCONTO2"),
                             .sconto_listino = l.n(r, "SCONTOLIST"),
                             .netto = l.n(r, "IMPORTO"),
                             .costo = Applica_percentuali(QStringLiteral("-"), 4, prezzo, l.n(r, "SCONTO1"),
                                                          l.n(r, "SCONTO2"), l.n(r, "SCONTOLIST")),
                             .record_articolo = record_articolo,
                             .ultimo_costo = aggiorna,
                             .mmcc = int(l.n(r, "MMCC")),
                             .ssss = int(l.n(r, "SSSS"))});
        }
        const Riga_pacchetto &prima = righe.front();
        // The document's date serves as both the movement's date and its document date. The totals
        // come from the first valid row, where the sender repeats the header's figures, so rows
        // dropped as invalid do not lower them.
        Testata_movimento_generato h{.numerazione = Numero_movimento::Primo_libero,
                                     .data = data,
                                     .causale = negozio.causale_carico,
                                     .mmcc = mmcc,
                                     .ssss = ssss,
                                     .deposito_entrata = 1,
                                     .tipo_movimento = QStringLiteral("C"),
                                     .tipo = QStringLiteral("C"),
                                     .listino = 1,
                                     .timp = l.n(prima, "TIMP"),
                                     .tiva = l.n(prima, "TIVA"),
                                     .tgen = l.n(prima, "TGEN"),
                                     .n_documento = numero,
                                     .data_documento = data,
                                     .pagamento = pagamento,
                                     .conto_sempre = true,
                                     .scelta_cf = QStringLiteral("F"),
                                     .data_costo = true};
        int64_t registrazione = 0;
        // On failure the bracket is cancelled, because the articles and codes were already written
        // inside it and must not stay without their movement. A number of 1000000 or more handed
        // back tells the caller that the numbers have run out.
        if (!Scrivi_movimento_generato(tm, h, linee, registrazione)) {
            reg.Annulla(false);
            esito.numeri_esauriti = registrazione >= 1000000;
            esito.errore = QStringLiteral("Registrazione abbandonata");
            return false;
        }
        // The movement's number is known only after it has been written, so the bracket starts
        // under the note's name and gets its final one here, before it is closed.
        reg.Rinomina(QStringLiteral("Carico n. ") + QString::number(registrazione) + QStringLiteral(" del ") +
                     Data_testo(data));
        if (!reg.Termina()) {
            reg.Annulla(false);
            esito.errore = QStringLiteral("Registrazione abbandonata");
            return false;
        }
        // The locks are given back only after the bracket has closed, so another workstation
        // cannot lock these tables while the load is half done.
        blocchi.Rilascia();
        esito.registrazione = int(registrazione);
        esito.data = data;
    } catch (const TableError &e) {
        esito.errore = QString::fromUtf8(e.what());
        return false;
    }
    // Rule 4: the package goes only after its bracket.
    QFile::remove(percorsoIn(cartella, nome + QStringLiteral(".ZIP")));
    QFile::remove(dbf);
    return true;
}

} // namespace vorn
