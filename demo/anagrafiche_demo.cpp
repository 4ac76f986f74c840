/*
 * Fills the master data of the demo company from random generators with fixed seeds, so the same
 * build draws the same data at each run. Articles, vehicles with their frames and the depot names
 * go straight into the year's tables; suppliers and customers are only returned, as lists of field
 * names and values for the caller to enter. The tables share one generator, so a draw added or
 * removed while the articles are made moves the articles and vehicles after it; suppliers and
 * customers have seeds of their own and stay put. Table failures travel as TableError up to
 * Riempi_anagrafiche_demo, which turns them into a false result.
 */
#include "demo/anagrafiche_demo.h"

#include "lib/controlli/controlli.h"
#include "lib/schema/catalogue.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <iterator>

#include <random>

namespace fs = std::filesystem;

namespace vorn::demo {

namespace {

// One town with the data that must agree with each other in an address: a customer or supplier
// takes postcode, province and dialling code from the same row.
struct Citta
{
    // prefisso opens the telephone number; catasto goes into the tax code of private customers as
    // the code of the birthplace. nome may hold accented letters and is read as UTF-8, the other
    // columns are plain ASCII.
    const char *nome, *prov, *cap, *prefisso, *catasto;
};
const Citta kCitta[] = {
    {"Forlì", "FC", "47121", "0543", "D704"},
    {"Cesena", "FC", "47521", "0547", "C573"},
    {"Forlimpopoli", "FC", "47034", "0543", "D705"},
    {"Bertinoro", "FC", "47032", "0543", "A809"},
    {"Meldola", "FC", "47014", "0543", "F097"},
    {"Cesenatico", "FC", "47042", "0547", "C574"},
    {"Savignano sul Rubicone", "FC", "47039", "0541", "I472"},
    {"Rimini", "RN", "47921", "0541", "H294"},
    {"Riccione", "RN", "47838", "0541", "H274"},
    {"Santarcangelo di Romagna", "RN", "47822", "0541", "I304"},
    {"Cattolica", "RN", "47841", "0541", "C357"},
    {"Ravenna", "RA", "48121", "0544", "H199"},
    {"Faenza", "RA", "48018", "0546", "D458"},
    {"Lugo", "RA", "48022", "0545", "E730"},
    {"Cervia", "RA", "48015", "0544", "C553"},
    {"Bagnacavallo", "RA", "48012", "0545", "A547"},
    {"Russi", "RA", "48026", "0544", "H642"},
    {"Imola", "BO", "40026", "0542", "E289"},
    {"Bologna", "BO", "40121", "051", "A944"},
    {"Casalecchio di Reno", "BO", "40033", "051", "B880"},
    {"Modena", "MO", "41121", "059", "F257"},
    {"Carpi", "MO", "41012", "059", "B819"},
    {"Reggio Emilia", "RE", "42121", "0522", "H223"},
    {"Parma", "PR", "43121", "0521", "G337"},
    {"Ferrara", "FE", "44121", "0532", "D548"},
    {"Pesaro", "PU", "61121", "0721", "G479"},
    {"Urbino", "PU", "61029", "0722", "L500"},
    {"Ancona", "AN", "60121", "071", "A271"},
    {"Arezzo", "AR", "52100", "0575", "A390"},
    {"Firenze", "FI", "50122", "055", "D612"},
};

// The name lists are drawn from with uno(), which takes the length from the array. A changed
// length or order changes what the same draws pick, and so the generated customers and suppliers.
const char *const kCognomi[] = {
    "Rossi",     "Bianchi",   "Ricci",    "Gardini",    "Casadei",   "Zanotti",   "Fabbri",   "Foschi",
    "Neri",      "Pasini",    "Mazzotti", "Rinaldi",    "Gualtieri", "Montanari", "Bertozzi", "Santucci",
    "Baldini",   "Benedetti", "Amadori",  "Zoffoli",    "Farneti",   "Guidi",     "Ravaioli", "Pieri",
    "Moretti",   "Bartolini", "Lombardi", "Conti",      "Marchetti", "Ferrari",   "Galli",    "Vitali",
    "Tassinari", "Golinelli", "Monti",    "Cicognani",  "Spada",     "Righini",   "Villa",    "Valli",
    "Sirri",     "Magnani",   "Lucchi",   "Battistini", "Pirini",    "Campana",   "Giunchi",  "Bazzocchi",
};
// The position decides the sex: even indexes are male, odd ones female. Names must be added in
// pairs, a male one and then a female one, or the tax codes after the insertion get the wrong sex.
const char *const kNomi[] = {"Marco",      "Giulia",  "Andrea",  "Francesca", "Luca",     "Chiara",
                             "Davide",     "Elena",   "Matteo",  "Sara",      "Stefano",  "Paola",
                             "Alessandro", "Roberta", "Giorgio", "Silvia",    "Federico", "Laura",
                             "Simone",     "Martina", "Enrico",  "Valentina", "Nicola",   "Anna"};
const char *const kAttivita[] = {"Edilizia",    "Impianti Elettrici", "Idraulica",   "Falegnameria",
                                 "Carpenteria", "Serramenti",         "Costruzioni", "Giardini",
                                 "Autofficina", "Termoidraulica",     "Colorificio", "Agraria",
                                 "Infissi",     "Lattoneria",         "Restauri",    "Impianti"};
const char *const kForme[] = {"S.r.l.", "S.n.c.", "S.p.A.", "S.a.s.", "& C. S.n.c.", "S.r.l.s."};
const char *const kVie[] = {"Via Roma",          "Via Garibaldi",        "Corso Mazzini",
                            "Via Emilia",        "Viale della Libertà",  "Via Cavour",
                            "Via Matteotti",     "Piazza Saffi",         "Via Ravegnana",
                            "Via Decio Raggi",   "Via dell'Artigianato", "Via dell'Industria",
                            "Via Enrico Mattei", "Via Bologna",          "Via Campo di Marte",
                            "Via Cervese"};

// Suppliers of the articles: sigla, name.
struct Marca
{
    // sigla is written to the article as its supplier and also begins the supplier's own article
    // code.
    const char *sigla, *nome;
};
// The order counts. An article stores the position in this list, from 1, as its supplier's number,
// and Fornitori_generati_demo gives its first twelve firms these names in the same order. The two
// agree as long as the suppliers are entered, and numbered, in the order returned.
const Marca kMarche[] = {{"WUR", "Würth Italia"},
                         {"FIS", "Fischer Italia"},
                         {"BOS", "Bosch Utensili"},
                         {"MAK", "Makita Italia"},
                         {"BRI", "Brico Forniture"},
                         {"ABR", "Abrasivi Romagna"},
                         {"STA", "Stanley Black"},
                         {"SAR", "Saratoga"},
                         {"ITA", "Italcolor"},
                         {"GEW", "Gewiss"},
                         {"RAC", "Raccorderie Emiliane"},
                         {"UPO", "Upower Sicurezza"}};

// A kind of article that articoli() expands into one record for each size in each of the three
// product lines.
struct Famiglia
{
    // prefisso begins the article code and need not be unique: SCA stands in two families, and the
    // running number after it keeps the codes apart. Two values carry rules of their own in
    // articoli(): TRA and VTR.
    const char *gruppo, *prefisso, *descrizione;
    // Sizes go from the cheapest to the dearest, since each step along the list adds 35% of the
    // base price.
    std::vector<const char *> misure;
    const char *um;
    double prezzo; // base price of the first size
};

// The list is built at the first call and then shared. Its order fixes the article numbers: the
// VTR family has to stay first, because articoli() later refers to VTR0001 and VTR0002 by their
// codes.
const std::vector<Famiglia> &famiglie()
{
    // clang-format off
    static const std::vector<Famiglia> f = {
        {"VITI", "VTR", "VITE TRUCIOLARE T.S. ZINCATA", {"3X16", "3X20", "3,5X30", "4X30", "4X40", "4X50", "5X50", "5X60", "5X70", "6X80", "6X100", "6X120"}, "CF", 3.9},
        {"VITI", "VMT", "VITE METRICA T.E. 8.8 ZINCATA", {"M6X20", "M6X30", "M8X20", "M8X30", "M8X40", "M10X30", "M10X50", "M12X40", "M12X60", "M14X60"}, "CF", 6.5},
        {"VITI", "VAU", "VITE AUTOFILETTANTE T.C. INOX", {"2,9X9,5", "3,5X13", "3,9X16", "4,2X19", "4,8X25", "5,5X32"}, "CF", 4.8},
        {"BULLON", "DAD", "DADO ESAGONALE ZINCATO", {"M4", "M5", "M6", "M8", "M10", "M12", "M14", "M16"}, "CF", 2.1},
        {"BULLON", "RON", "RONDELLA PIANA ZINCATA", {"4X12", "5X15", "6X18", "8X24", "10X30", "12X36"}, "CF", 1.6},
        {"TASSEL", "TNY", "TASSELLO NYLON UNIVERSALE", {"5X25", "6X30", "8X40", "10X50", "12X60", "14X70"}, "CF", 5.2},
        {"TASSEL", "TAC", "TASSELLO ACCIAIO PESANTE", {"M6X10", "M8X12", "M10X15", "M12X18"}, "CF", 14.9},
        {"TASSEL", "TCH", "ANCORANTE CHIMICO VINILESTERE", {"300ML", "410ML"}, "PZ", 11.5},
        {"CHIODI", "CHI", "CHIODI TESTA PIANA LUCIDI", {"1,4X25", "1,8X30", "2X40", "2,7X60", "3,1X70", "3,4X80", "4X100"}, "KG", 3.2},
        {"UTENSI", "PUN", "PUNTA FERRO HSS RETTIFICATA", {"2MM", "3MM", "4MM", "5MM", "6MM", "8MM", "10MM", "12MM"}, "PZ", 1.4},
        {"UTENSI", "PMU", "PUNTA MURO SDS-PLUS", {"5X110", "6X110", "6X160", "8X160", "10X160", "12X210", "14X260"}, "PZ", 3.1},
        {"UTENSI", "CAC", "CACCIAVITE TAGLIO", {"3X75", "4X100", "5,5X125", "6,5X150", "8X175"}, "PZ", 4.3},
        {"UTENSI", "CAS", "CACCIAVITE PHILLIPS", {"PH0", "PH1", "PH2", "PH3"}, "PZ", 4.5},
        {"UTENSI", "CHB", "CHIAVE COMBINATA CROMO-VANADIO", {"8MM", "10MM", "12MM", "13MM", "14MM", "17MM", "19MM", "22MM", "24MM"}, "PZ", 5.9},
        {"UTENSI", "PIN", "PINZA UNIVERSALE ISOLATA 1000V", {"160MM", "180MM", "200MM"}, "PZ", 12.8},
        {"UTENSI", "MAR", "MARTELLO CARPENTIERE MANICO FIBRA", {"300G", "500G", "800G", "1000G"}, "PZ", 11.9},
        {"UTENSI", "MET", "FLESSOMETRO PROFESSIONALE", {"3M", "5M", "8M", "10M"}, "PZ", 6.9},
        {"ELETTR", "TRA", "TRAPANO AVVITATORE A BATTERIA 18V", {"2AH", "4AH", "5AH"}, "PZ", 129.0},
        {"ELETTR", "TAS", "TASSELLATORE SDS-PLUS", {"800W", "1100W"}, "PZ", 169.0},
        {"ELETTR", "SMR", "SMERIGLIATRICE ANGOLARE", {"115MM", "125MM", "230MM"}, "PZ", 69.0},
        {"ABRASI", "DTA", "DISCO TAGLIO FERRO", {"115X1", "115X1,6", "125X1", "125X1,6", "230X1,9", "230X3"}, "PZ", 1.2},
        {"ABRASI", "DLA", "DISCO LAMELLARE ZIRCONIO", {"115 G40", "115 G60", "125 G40", "125 G80"}, "PZ", 3.8},
        {"ABRASI", "CAR", "CARTA ABRASIVA IN ROTOLO", {"G60", "G80", "G120", "G180", "G240"}, "RT", 9.5},
        {"COLLE", "SIL", "SILICONE ACETICO", {"TRASPARENTE", "BIANCO", "NERO", "GRIGIO"}, "PZ", 4.2},
        {"COLLE", "SCH", "SCHIUMA POLIURETANICA", {"500ML", "750ML PISTOLA"}, "PZ", 7.8},
        {"COLLE", "COL", "COLLA VINILICA PER LEGNO", {"250G", "750G", "5KG"}, "PZ", 3.5},
        {"VERNIC", "SMA", "SMALTO SINTETICO BRILLANTE", {"BIANCO 0,75L", "NERO 0,75L", "ROSSO 0,75L", "VERDE 0,75L", "BLU 0,75L", "GRIGIO 0,75L"}, "PZ", 11.4},
        {"VERNIC", "IDP", "IDROPITTURA TRASPIRANTE BIANCA", {"4L", "14L"}, "PZ", 18.9},
        {"VERNIC", "ANT", "ANTIRUGGINE AL MINIO", {"0,5L", "2,5L"}, "PZ", 9.6},
        {"IDRAUL", "RAC", "RACCORDO OTTONE GIUNTO DIRITTO", {"1/2\"", "3/4\"", "1\"", "1 1/4\""}, "PZ", 2.6},
        {"IDRAUL", "RCU", "CURVA OTTONE FF 90°", {"1/2\"", "3/4\"", "1\""}, "PZ", 2.9},
        {"IDRAUL", "VAS", "VALVOLA A SFERA LEVA ROSSA", {"1/2\"", "3/4\"", "1\"", "1 1/2\""}, "PZ", 7.4},
        {"IDRAUL", "TEF", "NASTRO TEFLON", {"12MMX10M", "19MMX15M"}, "PZ", 0.6},
        {"ELETTR", "CAV", "CAVO FS17 UNIPOLARE", {"1,5MMQ BLU", "1,5MMQ NERO", "2,5MMQ BLU", "2,5MMQ GIALLOVERDE", "4MMQ NERO"}, "MT", 0.35},
        {"ELETTR", "SCA", "SCATOLA DI DERIVAZIONE IP55", {"100X100", "150X110", "190X140"}, "PZ", 2.8},
        {"ELETTR", "NAS", "NASTRO ISOLANTE PVC", {"NERO", "BLU", "ROSSO", "GIALLOVERDE"}, "PZ", 0.9},
        {"GIARDI", "TUB", "TUBO IRRIGAZIONE RETINATO", {"1/2\" 25M", "1/2\" 50M", "5/8\" 25M", "3/4\" 50M"}, "PZ", 19.9},
        {"GIARDI", "FOR", "FORBICE DA POTATURA", {"BYPASS 20MM", "INCUDINE 25MM"}, "PZ", 16.5},
        {"SICURE", "GUA", "GUANTI NITRILE ANTITAGLIO", {"TG.7", "TG.8", "TG.9", "TG.10"}, "PA", 3.4},
        {"SICURE", "OCC", "OCCHIALI PROTETTIVI POLICARBONATO", {"TRASPARENTI", "FUME'"}, "PZ", 3.9},
        {"SICURE", "SCA", "SCARPE ANTINFORTUNISTICHE S3", {"N.39", "N.40", "N.41", "N.42", "N.43", "N.44", "N.45"}, "PA", 54.0},
        {"SICURE", "MAS", "MASCHERINA FFP2 CON VALVOLA", {"CF.10", "CF.20"}, "CF", 12.5},
    };
    // clang-format on
    return f;
}

// A vehicle model, from which mezzi() makes eight records: two model years in four colours each.
struct Modello
{
    const char *marca, *nome;
    int cilindrata;
    // Price of the 2024 model year with VAT included; mezzi() divides it by 1.22 to get the net
    // one.
    double prezzo;
};
// The vehicle code keeps three letters of the brand and at most nine characters of the name
// without spaces and hyphens. A new model that matches another one of its brand in those nine
// characters would get the same codes.
const Modello kModelli[] = {
    {"PIAGGIO", "LIBERTY 125", 125, 2790},    {"PIAGGIO", "BEVERLY 300", 278, 5490},
    {"PIAGGIO", "MEDLEY 125", 125, 3390},     {"VESPA", "PRIMAVERA 125", 125, 4490},
    {"VESPA", "GTS 300", 278, 6390},          {"VESPA", "SPRINT 50", 50, 3190},
    {"HONDA", "SH 125", 125, 3790},           {"HONDA", "SH 350", 330, 5990},
    {"HONDA", "FORZA 350", 330, 6490},        {"HONDA", "CB 650 R", 649, 9390},
    {"YAMAHA", "XMAX 300", 292, 6490},        {"YAMAHA", "TRACER 9", 890, 13490},
    {"YAMAHA", "MT-07", 689, 8190},           {"KYMCO", "AGILITY 125", 125, 2190},
    {"KYMCO", "PEOPLE S 200", 163, 2990},     {"SYM", "SYMPHONY 125", 125, 2090},
    {"BENELLI", "TRK 502", 500, 6490},        {"DUCATI", "MONSTER", 937, 12490},
    {"DUCATI", "SCRAMBLER ICON", 803, 10490}, {"APRILIA", "SR GT 125", 125, 3990},
};
// The first two letters of the colour go into the vehicle code, so they must differ from colour to
// colour, as BI and BL do.
const char *const kColori[] = {"BIANCO", "NERO", "ROSSO", "GRIGIO", "BLU", "VERDE"};

// Source of all the random values. It is passed by reference so that the sequence runs on from one
// function to the next; a copy would repeat draws already made.
class Generatore
{
public:
    explicit Generatore(unsigned seme) : m_rng(seme) {}
    // Both ends are included, and da must not be greater than a.
    int tra(int da, int a) { return std::uniform_int_distribution<int>(da, a)(m_rng); }
    // Returns a reference into the array itself, valid as long as the array is; here the arrays
    // are static.
    template <typename T, size_t N> const T &uno(const T (&v)[N]) { return v[size_t(tra(0, int(N) - 1))]; }
    // Takes a draw even when the caller ignores the answer, which some calls below rely on to keep
    // the sequence in step. With 0 it is never true, with 100 always.
    bool caso(int percento) { return tra(1, 100) <= percento; }
    // Digits are joined as text, not as a number, so leading zeros survive and the length is
    // always n.
    QString cifre(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + tra(0, 9));
        return s;
    }

private:
    std::mt19937 m_rng;
};

// A firm's name as the box of its mail address: its letters, lower case.
QString letterePosta(const QString &nome)
{
    QString posta = nome.toLower();
    // Lower case has to come first, since the pattern drops capitals too. Accented letters are
    // dropped and not turned into plain ones: "Forlì" would leave "forl".
    posta.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    return posta;
}

// Builds a VAT number of eleven digits with a valid check digit: seven drawn digits, the three of
// the office, then the check digit.
QString partitaIva(Generatore &g)
{
    // The first of the seven digits is 0..7 (8 and 9 begin the numbers of
    // bodies without a VAT position); the office code is Forlì-Cesena's.
    QString s = QString::number(g.tra(0, 7)) + g.cifre(6) + QStringLiteral("040");
    int somma = 0;
    // Every second digit is doubled, and 9 is taken off when the double has two digits. For
    // 1234567040 the terms are 1, 4, 3, 8, 5, 3, 7, 0, 4, 0, which add up to 35; the check digit
    // is then 5 and the number 12345670405.
    for (int i = 0; i < 10; ++i) {
        int d = s[i].digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten; without it
    // the number would get a twelfth digit.
    return s + QString::number((10 - somma % 10) % 10);
}

// Appends the check digit of an EAN-13 code. The argument must hold at least twelve digits, as the
// loop reads that many without looking at the length.
QString ean13(const QString &dodici)
{
    // Digits at odd indexes weigh 3, the others 1. For 801234567890 that is 33 + 3 * 20 = 93, so
    // the check digit is 7 and the code 8012345678907.
    int somma = 0;
    for (int i = 0; i < 12; ++i)
        somma += dodici[i].digitValue() * (i % 2 ? 3 : 1);
    return dodici + QString::number((10 - somma % 10) % 10);
}

// One table of the company opened for writing. The setters act on the current record, so a caller
// appends a blank record first, sets its fields and then commits it.
class Archivio
{
public:
    // Looks the table up by name in the schema and throws TableError when it is not described
    // there, the same type Riempi_anagrafiche_demo catches.
    Archivio(const std::vector<TableSchema> &tables, const fs::path &folder, const char *nome)
    {
        const TableSchema *s = findSchema(tables, QString::fromLatin1(nome));
        if (!s)
            throw TableError(TableError::Kind::Invalid, nome, std::string("Tabella ") + nome + " non descritta.");
        // All the indexes that the schema describes are handed over together with the table;
        // indexPath counts them from 1, not from 0.
        std::vector<fs::path> indici;
        for (int i = 1; i <= int(s->indexes.size()); ++i)
            indici.push_back(indexPath(folder, *s, i));
        Table::OpenOptions o;
        o.exclusive = true;
        t.Open(tablePath(folder, *s), indici, o);
    }
    // Fields the table lacks are skipped.
    void testo(const char *campo, const QString &v)
    {
        // A field number of 0 means that the table has no such field, so a misspelt field name is
        // passed over in silence as well.
        if (t.FieldNum(campo))
            t.ReplaceString(campo, v);
    }
    void numero(const char *campo, double v)
    {
        if (t.FieldNum(campo))
            t.ReplaceDouble(campo, v);
    }
    void data(const char *campo, const QDate &v)
    {
        if (t.FieldNum(campo))
            t.ReplaceDate(campo, v);
    }
    // Public because the callers append and commit on it directly.
    Table t;
};

QString indirizzo(Generatore &g)
{
    return QString::fromUtf8(g.uno(kVie)) + QStringLiteral(", ") + QString::number(g.tra(1, 180));
}

// Writes the articles to ARTICOLI and, for about one in ten, an additional code to ARTAGG. It
// appends without looking at what is already there, so it expects both tables to be empty.
void articoli(const std::vector<TableSchema> &tables, const fs::path &year, Generatore &g)
{
    Archivio a(tables, year, "ARTICOLI");
    Archivio agg(tables, year, "ARTAGG");
    // The number in the article code runs on through families and lines and never restarts, which
    // makes each code unique. k below restarts with each family and only drives the price.
    int n = 0;
    QString precedente;
    // Each family in the base line, the professional line and the saver packs.
    const char *const linee[] = {"", " LINEA PRO", " CONF. RISPARMIO"};
    // The line is the outer loop, so the whole base line is numbered before the professional one
    // begins.
    for (int linea = 0; linea < 3; ++linea)
        for (const Famiglia &f : famiglie()) {
            int k = 0;
            for (const char *misura : f.misure) {
                ++n;
                ++k;
                // One draw fixes the brand for the whole record: the supplier's article code,
                // ZFORN, the supplier number and the points below must all speak of the same
                // brand.
                const size_t m = size_t(g.tra(0, int(std::size(kMarche)) - 1));
                const QString codice =
                    QStringLiteral("%1%2").arg(QString::fromLatin1(f.prefisso)).arg(n, 4, 10, QChar(u'0'));
                const double prezzo = std::round(f.prezzo * (1 + 0.35 * (k - 1)) * (1 + 0.4 * linea) * 100) / 100;
                a.t.AppendBlank();
                a.testo("CODICE", codice);
                a.testo("DESC", QString::fromUtf8(f.descrizione) + QLatin1Char(' ') + QString::fromUtf8(misura) +
                                    QString::fromLatin1(linee[linea]));
                a.testo("COD_ART_FO", QString::fromLatin1(kMarche[m].sigla) + QLatin1Char('-') + g.cifre(6));
                // The saver packs are made up in the shop: their codes come
                // from the EAN assignment.
                const QString ean = ean13(QStringLiteral("80") + g.cifre(10));
                // The code has been drawn for the saver packs too, though it is not stored for
                // them, so that all three lines take the same draws here.
                if (linea < 2)
                    a.testo("CODICEBAR", ean);
                a.testo("UBICAZIONE", QStringLiteral("%1-%2-%3")
                                          .arg(QChar(u'A' + g.tra(0, 7)))
                                          .arg(g.tra(1, 20), 2, 10, QChar(u'0'))
                                          .arg(g.tra(1, 6)));
                a.testo("GRUPPO", QString::fromLatin1(f.gruppo));
                a.testo("ZFORN", QString::fromLatin1(kMarche[m].sigla));
                a.numero("MMCC_FORAB", 4001);
                // Position of the brand in kMarche counted from 1, the number its supplier has in
                // the list of Fornitori_generati_demo.
                a.numero("SSSS_FORAB", double(m + 1));
                a.testo("UNITA_MISU", QString::fromLatin1(f.um));
                a.testo("ALIQUOTA", QStringLiteral("22"));
                if (qstrcmp(f.prefisso, "TRA") == 0) // battery drills
                    a.testo("CODICECOB", QStringLiteral("COBAT"));
                a.numero("PREZZO_1", prezzo);
                // Gross weight: 40 g for each euro of price.
                a.numero("PESOLORDO", std::round(prezzo * 40) / 1000);
                // Percentages of the first price rounded to the cent: multiplying by 90 gives
                // cents at once. A price of 9.28 gives 835.2, so 8.35; the third price is 7.42 and
                // the last cost 5.10.
                a.numero("PREZZO_2", std::round(prezzo * 90) / 100);
                a.numero("PREZZO_3", std::round(prezzo * 80) / 100);
                a.numero("SCONTOL_2", 5);
                a.numero("COSTO_ULT", std::round(prezzo * 55) / 100);
                // A point for every 5 euros of the articles of two brands in three.
                a.numero("IMPPUNTO", m % 3 == 2 ? 0 : 5);
                // Committed quantities come only from the demo's orders,
                // posted by the order's own save.
                a.numero("IMPEGNATO", 0);
                // Ordered quantities come only from the demo's supplier
                // orders (the draw stays, so the data after it do not move).
                if (g.caso(15))
                    g.tra(10, 100);
                a.numero("ORDINATO", 0);
                // The wood screws of the base line are reordered by stock
                // level: boxes kept at 300, bought up to 500.
                if (linea == 0 && qstrcmp(f.prefisso, "VTR") == 0) {
                    a.numero("SCORTA_MIN", 300);
                    a.numero("LOTTO_ECON", 500);
                }
                // The shelf number is drawn only when the first draw succeeds, so articles with a
                // second location take one draw more than the others.
                a.testo("UBICAZIO_2", g.caso(20) ? QStringLiteral("SCAFFALE %1").arg(g.tra(1, 40)) : QString());
                // A few articles replaced by the next size, deactivated or blocked.
                if (!precedente.isEmpty() && g.caso(4))
                    a.testo("CODICESOS", precedente);
                // An article is deactivated or blocked, never both: the second draw is made only
                // when the first fails.
                if (g.caso(3))
                    a.numero("ATTIVO", 1);
                else if (g.caso(3))
                    a.testo("STATUSD", QStringLiteral("BL"));
                // The day stops at 28 so that the date exists in every month.
                a.data("DATAINS", QDate(2019 + g.tra(0, 5), g.tra(1, 12), g.tra(1, 28)));
                a.t.Commit();
                if (g.caso(10)) {
                    agg.t.AppendBlank();
                    agg.testo("CODICE", codice);
                    agg.testo("CODAGG", QStringLiteral("BRI") + g.cifre(5));
                    agg.t.Commit();
                }
                // Set only after the record is written, so an article can name the one before it
                // in CODICESOS but never itself. It carries over from one family to the next; for
                // the very first article it is empty and no draw is made.
                precedente = codice;
            }
        }
    // Additional code shared by two articles, to try the choice list.
    for (const char *c : {"VTR0001", "VTR0002"}) {
        // Both articles exist because the VTR family comes first in the base line and its first
        // two sizes take numbers 1 and 2. These rows come on top of any code the two articles drew
        // above.
        agg.t.AppendBlank();
        agg.testo("CODICE", QString::fromLatin1(c));
        agg.testo("CODAGG", QStringLiteral("PROMO-VITI"));
        agg.t.Commit();
    }
}

// Writes 160 vehicles to MEZZI (20 models, two years, four colours) and up to three frames for
// each to MEZZITEL, tied to the vehicle by CODICE. Like articoli() it only appends, so it expects
// empty tables.
void mezzi(const std::vector<TableSchema> &tables, const fs::path &year, Generatore &g)
{
    Archivio m(tables, year, "MEZZI");
    Archivio t(tables, year, "MEZZITEL");
    // Counts the frames over all vehicles and never restarts, so no two frame numbers are equal.
    int progressivo = 0;
    for (const Modello &mod : kModelli) {
        for (int anno : {2024, 2025}) {
            for (int c = 0; c < 4; ++c) {
                // The year shifts the start in the colour list: 2024 leaves 2 when divided by 6,
                // so its four colours run from ROSSO to VERDE; 2025 starts at GRIGIO and wraps
                // round to BIANCO.
                const QString colore = QString::fromLatin1(kColori[size_t((c + anno) % int(std::size(kColori)))]);
                QString nome = QString::fromLatin1(mod.nome);
                // The code has at most 16 characters: twelve of brand and name, two of colour, two
                // of year. remove() changes nome itself, which is why the fields below read
                // mod.nome again.
                QString codice = (QString::fromLatin1(mod.marca).left(3) + nome.remove(u' ').remove(u'-')).left(12) +
                                 colore.left(2) + QString::number(anno % 100);
                const double prezzo = mod.prezzo + (anno - 2024) * 150;
                m.t.AppendBlank();
                m.testo("CODICE", codice);
                m.testo("DESC", QStringLiteral("%1 %2 %3 MY%4")
                                    .arg(QString::fromLatin1(mod.marca), QString::fromLatin1(mod.nome), colore)
                                    .arg(anno));
                m.testo("MARCA", QString::fromLatin1(mod.marca));
                m.testo("MODELLO", QString::fromLatin1(mod.nome).left(15));
                m.testo("COLORE", colore);
                m.numero("ANNO", anno);
                m.numero("CILINDRATA", mod.cilindrata);
                m.numero("PREZZOLOR", prezzo);
                // Net price, with 22% VAT taken out and rounded to the cent: 2790 gives 2286.89.
                m.numero("PREZZO", std::round(prezzo / 1.22 * 100) / 100);
                m.numero("SCONTO_1", g.caso(30) ? 5 : 0);
                m.testo("ALIQUOTA", QStringLiteral("22"));
                m.testo("UNITA_MISU", QStringLiteral("NR"));
                m.numero("MMCC_FORAB", 4001);
                // Vehicles draw their supplier from number 13 on, after the twelve brands of the
                // articles. The numbers reach 40, so the company needs at least that many
                // suppliers for all of them to be found.
                m.numero("SSSS_FORAB", g.tra(13, 40));
                if (g.caso(3))
                    m.numero("ATTIVO", 1);
                else if (g.caso(3))
                    m.testo("STATUSD", QStringLiteral("BL"));
                // The frames come into stock through the movements (the first
                // year's inventory); the draw that once chose them stays, so
                // the data after it do not move.
                const int telai = g.tra(0, 3);
                for (int k = 0; k < telai; ++k) {
                    // Decides most of what follows for the frame: year, number plate, kilometres,
                    // VAT code and price, and which of the later draws are made at all.
                    const bool usato = g.caso(20);
                    g.caso(70);
                    t.t.AppendBlank();
                    t.testo("CODICE", codice);
                    // Three fixed letters, two of the brand and twelve digits make the 17
                    // characters of a frame number. The counter grows here, so the first frame
                    // ends in 000000340001 and the cost rule below already sees the new value.
                    t.testo("TELAIO", QStringLiteral("ZAP%1%2")
                                          .arg(QString::fromLatin1(mod.marca).left(2))
                                          .arg(++progressivo + 340000, 12, 10, QChar(u'0')));
                    t.testo("DESC", QStringLiteral("%1 %2 %3")
                                        .arg(QString::fromLatin1(mod.marca), QString::fromLatin1(mod.nome), colore));
                    t.testo("MARCA", QString::fromLatin1(mod.marca));
                    t.testo("MODELLO", QString::fromLatin1(mod.nome).left(15));
                    t.testo("COLORE", colore);
                    t.numero("ANNO", usato ? anno - g.tra(2, 8) : anno);
                    t.numero("CILINDRATA", mod.cilindrata);
                    t.testo("MOTORE", QStringLiteral("M%1").arg(g.cifre(9)));
                    t.numero("USATO", usato);
                    // The two flags here can be set only on new frames and CVEND only on used
                    // ones. The condition on usato also skips the draw, so swapping the operands
                    // would change the sequence.
                    t.numero("KMZERO", !usato && g.caso(10));
                    t.numero("CESPO", !usato && g.caso(10));
                    t.numero("CVEND", usato && g.caso(30));
                    if (usato) {
                        t.testo("TARGA", QStringLiteral("%1%2%3")
                                             .arg(QChar(u'A' + g.tra(0, 25)))
                                             .arg(QChar(u'A' + g.tra(0, 25)))
                                             .arg(g.cifre(5)));
                        t.numero("KM", g.tra(3000, 60000));
                        t.testo("ALIQUOTA", QStringLiteral("M41"));
                    } else {
                        t.testo("ALIQUOTA", QStringLiteral("22"));
                    }
                    // A used frame costs 60% of the new price of its model, in whole euros: 2790
                    // becomes 1674. The age drawn above has no effect on it.
                    const double p = usato ? std::round(prezzo * 0.6) : prezzo;
                    t.numero("PREZZOLOR", p);
                    // The cost below is 80% of the net price before rounding: 2790 gives 2286.89
                    // net and a cost of 1829.51.
                    t.numero("PREZZO", std::round(p / 1.22 * 100) / 100);
                    // Every fourth frame was loaded without its cost.
                    if (progressivo % 4 != 0)
                        t.numero("COSTO", std::round(p / 1.22 * 80) / 100);
                    t.numero("GIACENZA", 0);
                    t.numero("IMPEGNATO", 0);
                    // One of the three depots that tabelle() describes.
                    t.numero("DEPOSITO", g.tra(1, 3));
                    t.t.Commit();
                }
                m.numero("GIACENZA", 0);
                m.numero("IMPEGNATO", 0);
                // Nothing uses these two draws; they hold their place in the sequence, and without
                // them the vehicles that follow would change.
                if (g.caso(20))
                    g.tra(1, 3);
                m.numero("ORDINATO", 0);
                // The vehicle is committed after its frames, which were committed one by one to
                // the other table while this record was still open.
                m.t.Commit();
            }
        }
    }
}

// Names the three depots, all in one record of TAB_DEP. A table that already has a record is left
// as it is, and no random draw is made.
void tabelle(const std::vector<TableSchema> &tables, const fs::path &year)
{
    Archivio dep(tables, year, "TAB_DEP");
    if (dep.t.RecCount() == 0) {
        dep.t.AppendBlank();
        dep.testo("DESC1", QStringLiteral("Sede Forlì"));
        dep.testo("DESC2", QStringLiteral("Magazzino Cesena"));
        dep.testo("DESC3", QStringLiteral("Esposizione Rimini"));
        dep.t.Commit();
    }
    // VAT codes are entered through their window (regole_documenti_demo).
}

} // namespace

// Makes the suppliers as field names with their values, in the order in which they are to be
// entered. Each supplier depends only on the draws before it, so a larger quanti keeps the same
// first ones and adds others at the end; zero or less gives an empty list.
std::vector<std::vector<std::pair<const char *, QString>>> Fornitori_generati_demo(int quanti)
{
    Generatore g(20261219);
    std::vector<std::vector<std::pair<const char *, QString>>> fornitori;
    QSet<QString> codici;
    while (int(fornitori.size()) < quanti) {
        // Counts the suppliers accepted so far. A supplier refused for its code does not advance
        // it, so the next round tries the same brand again and none is lost.
        const size_t n = fornitori.size();
        const QString nome =
            (n < std::size(kMarche) ? QString::fromUtf8(kMarche[n].nome) + QStringLiteral(" S.p.A.")
                                    : QStringLiteral("%1 %2 %3")
                                          .arg(QString::fromUtf8(g.uno(kCognomi)), QString::fromUtf8(g.uno(kAttivita)),
                                               QString::fromUtf8(g.uno(kForme))))
                .left(30);
        const Citta &c = g.uno(kCitta);
        const QString piva = partitaIva(g);
        // A VAT number already used discards the whole supplier; the draws are not taken back, so
        // the next round gets other values.
        if (codici.contains(piva))
            continue;
        codici.insert(piva);
        const QString posta = letterePosta(nome);
        fornitori.push_back({{"ED_RAG_SOC", nome},
                             {"ED_INDIRIZZO", indirizzo(g)},
                             {"ED_CAP", QString::fromLatin1(c.cap)},
                             {"ED_LOCALITA", QString::fromUtf8(c.nome)},
                             {"ED_PROVINCIA", QString::fromLatin1(c.prov)},
                             {"ED_COD_PARTIV", piva},
                             {"ED_COD_FISCAL", piva},
                             {"ED_TELEFONO", QString::fromLatin1(c.prefisso) + QLatin1Char(' ') + g.cifre(6)},
                             {"ED_EMAIL", QStringLiteral("info@%1.it").arg(posta.left(20))},
                             {"CB_PERSONA_FG", QStringLiteral("2")}});
    }
    return fornitori;
}

// Makes the customers, about 60% firms and the rest private persons. The fields common to both are
// set first, and each branch then adds its own. As with the suppliers, a larger quanti only adds
// customers at the end.
std::vector<std::vector<std::pair<const char *, QString>>> Clienti_generati_demo(int quanti)
{
    Generatore g(20261218);
    std::vector<std::vector<std::pair<const char *, QString>>> clienti;
    // Holds VAT numbers of firms and tax codes of persons together; neither kind may occur twice.
    QSet<QString> codici; // a code already given would stop the save
    while (int(clienti.size()) < quanti) {
        const bool societa = g.caso(60);
        const Citta &c = g.uno(kCitta);
        const QString via = indirizzo(g);
        const QString telefono = QString::fromLatin1(c.prefisso) + QLatin1Char(' ') + g.cifre(6);
        const QString cellulare = QStringLiteral("3%1 %2").arg(g.cifre(2), g.cifre(7));
        // Built before the code is checked: when a branch below gives the customer up, this list
        // is simply dropped and the loop starts again with new draws.
        std::vector<std::pair<const char *, QString>> v{
            {"ED_INDIRIZZO", via},
            {"ED_CAP", QString::fromLatin1(c.cap)},
            {"ED_LOCALITA", QString::fromUtf8(c.nome)},
            {"ED_PROVINCIA", QString::fromLatin1(c.prov)},
            {"ED_CODISO", QStringLiteral("IT")},
            {"CB_DATITRATTA", QStringLiteral("0")},
            {"ED_CATEGORIA", societa ? QStringLiteral("IM") : QStringLiteral("PR")}};
        if (societa) {
            const QString nome = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(g.uno(kAttivita)), QString::fromUtf8(g.uno(kCognomi)),
                                          QString::fromUtf8(g.uno(kForme)))
                                     .left(30);
            const QString piva = partitaIva(g);
            if (codici.contains(piva))
                continue;
            codici.insert(piva);
            const QString posta = letterePosta(nome);
            v.insert(v.end(), {{"ED_RAG_SOC", nome},
                               {"ED_COD_PARTIV", piva},
                               {"ED_COD_FISCAL", piva},
                               {"ED_TELUFF", telefono},
                               {"ED_CELLULARE", cellulare},
                               {"ED_EMAIL", QStringLiteral("info@%1.it").arg(posta.left(20))}});
            // The e-invoice reaches it by its recipient code or, without
            // one, by certified mail.
            if (g.caso(70)) {
                static const char kAlfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789";
                QString indice;
                for (int i = 0; i < 7; ++i)
                    indice += QLatin1Char(kAlfabeto[g.tra(0, int(sizeof kAlfabeto) - 2)]);
                v.push_back({"ED_INDICEPA", indice});
            } else {
                v.push_back({"ED_INDICEPA", QStringLiteral("0000000")});
                v.push_back({"ED_EMAILPEC", QStringLiteral("%1@pec.it").arg(posta.left(20))});
            }
        } else {
            // The index is drawn by hand, not through uno(), because its parity is needed for the
            // sex.
            const int n = g.tra(0, int(std::size(kNomi)) - 1);
            const QString cognome = QString::fromUtf8(g.uno(kCognomi)), nome = QString::fromUtf8(kNomi[n]);
            // The names alternate male and female.
            const QString sesso = n % 2 ? QStringLiteral("F") : QStringLiteral("M");
            // Passed on as text in the form day.month.year. Again the day stops at 28, so the date
            // is valid in any month.
            const QString nascita = QDate(g.tra(1940, 2002), g.tra(1, 12), g.tra(1, 28)).toString(u"dd.MM.yyyy");
            // The town of residence serves as the birthplace too, so a person's tax code and
            // address point to the same town.
            const QString fiscale =
                Calcola_codice_fiscale(cognome, nome, nascita, sesso, QString::fromLatin1(c.catasto));
            // Two persons with the same name, birth date and town would share the tax code; the
            // second one is dropped and drawn again.
            if (codici.contains(fiscale))
                continue;
            codici.insert(fiscale);
            v.insert(v.end(), {{"ED_COGNOME", cognome},
                               {"ED_NOME", nome},
                               {"ED_RAG_SOC", cognome + QLatin1Char(' ') + nome},
                               {"ED_COD_FISCAL", fiscale},
                               {"ED_CELLULARE", cellulare}});
        }
        clienti.push_back(std::move(v));
    }
    return clienti;
}

// Fills the tables of the year and returns false, with the text in error if the caller gave one,
// when a table cannot be found, opened or written. Records committed before the failure stay where
// they are.
bool Riempi_anagrafiche_demo(const std::vector<TableSchema> &tables, const fs::path &year, QString *error)
{
    Generatore g(20261217);
    try {
        // The order of the last two calls is part of the result: both draw from g, so articles
        // made after the vehicles would change the data of both. tabelle() takes no generator and
        // could stand anywhere.
        tabelle(tables, year);
        articoli(tables, year, g);
        mezzi(tables, year, g);
    } catch (const TableError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn::demo
