// Vehicle sale contracts through the contract's own routines: the load of
// stored contracts (Contratto_vendita::Carica, under its record lock), the
// free frames of a model (Telai_liberi_contratto) and the save of new
// contracts with a customer typed by hand (Salva_contratto).
//
//   bench_contratti [contracts] [lines] [frames] [folder] [saves]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): a year of contracts, each with its accessory lines
// and six down payments, and one model with many frames of which one in 25
// is free, among the frames of other models. The references are the floor:
// the same seeks and index walks made directly through the engine, without
// locks, checks and the shared routines; for the save, the same records
// appended and rewritten directly (CONTRATT, CONTRAAC, CONTRACA, CLIENTI,
// PIACON, MEZZITEL, TAB_CON, TAB_AUT), without checks, document locks and
// journal. Each saved contract has 30 accessory lines, six down payments
// and a new customer. Lines:
//   contratto_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> loads=<n> contracts=<n> lines=<n>
//   telai_liberi: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lists=<n> frames=<n> free=<n>
//   contratto_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> saves=<n> lines=<n> payments=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per load, per list, per save). The save's time
// and calls are those of Salva_contratto alone, not of typing the lines.

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/registrazione_contratto.h"
#include "lib/contratti/telai_contratto.h"
#include "lib/controlli/conversioni.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#ifndef VORN_SCHEMA_DIR
// One Area holds every table the floor functions use, while the contract routines work through
// tables they open themselves on the same files. The run goes from loads to free frame lists to
// saves, and in each step the routine comes first and its floor second. Codes, dates and prices
// are computed from a running number n, so the routine side, the floor and the checks in main
// derive the same values without passing them around. The saves consume frames, contract numbers
// and customer numbers, so each side gets its own range of n. Any result that differs from the
// computed one stops the run with code 1.
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// The number also builds the header field names NOTE_D1 to NOTE_D6 and their companions, so it can
// grow only as far as CONTRATT has such fields.
constexpr int kAcconti = 6;
constexpr int kCaricamenti = 200;
constexpr int kListe = 20;
// This sets which frames are free, the lowest number of frames main accepts and the count expected
// from each list.
constexpr int kLibero_ogni = 25;
// Must stay in capitals: telaiDiretti compares it with the code turned to upper case.
const QString kModello = QStringLiteral("SCOOTER125");
// The model of the frames the saved contracts take.
const QString kModello_nuovi = QStringLiteral("SCOOTER300");
// The article and the price of a new line both come from n * kRighe_nuove + r, in righeNuove and
// in salvaDiretto alike.
constexpr int kRighe_nuove = 30;
// The stored contracts write 1101 and 1 + n % 400 as plain numbers, so a change to this constant
// or to kClienti must be repeated there.
constexpr int kMastro_clienti = 1101;
constexpr int kClienti = 400;
// One day after the last date dataContratto can give, so the new contracts are later than all the
// stored ones.
const QDate kData_nuovi(2025, 12, 27);

// Cuts as well as pads, so the result is always n characters wide and key parts joined one after
// the other keep their places.
QString pad(const QString &s, int n)
{
    return s.leftJustified(n, u' ', true);
}

// Twelve digits with leading zeros after the prefix: n = 7 gives ZCT000000000007. The frame record
// and the contract header both take the number from here, which ties them together.
QString telaioContratto(long n)
{
    return QStringLiteral("ZCT%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The date is part of the contract key, so writing and seeking must both use this function. It
// repeats every 360 contracts: n = 0 and n = 360 both fall on 1 January.
QDate dataContratto(long n)
{
    return QDate(2025, 1, 1).addDays(int(n % 360));
}

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, iva{QStringLiteral("TAB_IVA")},
        cli{QStringLiteral("CLIENTI")}, pag{QStringLiteral("CONDPAG")}, mezzi{QStringLiteral("MEZZI")},
        tel{QStringLiteral("MEZZITEL")}, dep{QStringLiteral("TAB_DEP")}, con{QStringLiteral("TAB_CON")},
        mag{QStringLiteral("TAB_MAG")}, contratt{QStringLiteral("CONTRATT")}, contraac{QStringLiteral("CONTRAAC")},
        contraca{QStringLiteral("CONTRACA")}, piacon{QStringLiteral("PIACON")}, aut{QStringLiteral("TAB_AUT")};
    // The record number of the sales contract causal in CAUSAMAG. It is stored as CODCAUSA and is
    // part of every contract key, so it must be set before any contract is written.
    int causale = 0;
    // Kept while the models are written, because the state of a new contract names its model by
    // record as well as by code.
    uint32_t record_modello_nuovi = 0;
    // Free frames of kModello_nuovi: the first half for the routine, the
    // second for the floor.
    std::vector<uint32_t> telai_nuovi;

    // Leaves tel on the record just written. The constructor relies on this to read its number or
    // to add a field straight afterwards.
    void telaio(const QString &modello, const QString &numero, bool libero, int deposito)
    {
        tel.AppendBlank();
        tel.ReplaceString("CODICE", modello);
        tel.ReplaceString("TELAIO", numero);
        tel.ReplaceString("DESC", QStringLiteral("Scooter 125 ") + numero.right(4));
        tel.ReplaceString("MOTORE", QStringLiteral("M") + numero.right(9));
        tel.ReplaceDouble("GIACENZA", libero ? 1 : 0);
        tel.ReplaceDouble("DEPOSITO", deposito);
        tel.ReplaceDouble("PREZZO", 2868.85);
        tel.ReplaceDouble("PREZZOLOR", 3500);
        tel.Commit();
    }

    // Builds the whole area before any clock starts. The single records of the small tables come
    // first, since the contracts refer to them by code or record number, and a failure to create
    // or open the area ends the process.
    Area(const fs::path &radice, long contratti, long righe, long telai, long salvataggi)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false,
                          {&art, &cau, &iva, &cli, &pag, &mezzi, &tel, &dep, &con, &mag, &contratt, &contraac,
                           &contraca, &piacon, &aut},
                          {}, catalogo, true))
            std::exit(1);
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        pag.AppendBlank();
        pag.ReplaceString("PAGAMENTO", QStringLiteral("CONTANTI"));
        pag.ReplaceDouble("TIPO1", 1);
        pag.Commit();
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QStringLiteral("Q"));
        cau.ReplaceString("DESC", QStringLiteral("CONTRATTO DI VENDITA"));
        cau.Commit();
        causale = int(cau.RecNo());
        mag.AppendBlank();
        mag.Commit();
        con.AppendBlank();
        // The counter holds the last number in use. With 2000 stored contracts the first one saved
        // must get 2001, and main checks exactly that.
        con.ReplaceDouble("N_CONTRA", double(contratti));
        con.Commit();
        dep.AppendBlank();
        dep.ReplaceString("DESC1", QStringLiteral("SALONE"));
        dep.ReplaceString("DESC2", QStringLiteral("MAGAZZINO"));
        dep.Commit();
        creaArticoli(art);
        aut.AppendBlank();
        aut.ReplaceDouble("AU_MCC1", kMastro_clienti);
        // The last customer number in use, so the first customer created by a save gets 401.
        aut.ReplaceDouble("AU_PROMCC1", kClienti);
        aut.Commit();
        for (int c = 1; c <= kClienti; ++c) {
            cli.AppendBlank();
            cli.ReplaceDouble("MMCC", kMastro_clienti);
            cli.ReplaceDouble("SSSS", c);
            cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(c));
            cli.Commit();
        }
        for (const QString &m :
             {QStringLiteral("CICLOMOTORE50"), kModello, QStringLiteral("VENDUTI"), kModello_nuovi}) {
            mezzi.AppendBlank();
            mezzi.ReplaceString("CODICE", m);
            mezzi.ReplaceString("DESC", m);
            mezzi.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            mezzi.ReplaceString("UNITA_MISU", QStringLiteral("NR"));
            mezzi.ReplaceString("IMMLIB", QStringLiteral("I"));
            mezzi.ReplaceDouble("PREZZO", 2868.85);
            mezzi.ReplaceDouble("PREZZOLOR", 3500);
            mezzi.Commit();
            // The only model whose record is kept, because the new contracts are all for it.
            if (m == kModello_nuovi)
                record_modello_nuovi = mezzi.RecNo();
        }
        // Twice the saves, because a frame can be taken once: with 200 saves the routine uses
        // frames 0 to 199 and the floor 200 to 399. The position in telai_nuovi equals the n in
        // the frame number, and Contratto_nuovo depends on that match.
        for (long n = 0; n < 2 * salvataggi; ++n) {
            telaio(kModello_nuovi, QStringLiteral("ZSN%1").arg(n, 12, 10, QLatin1Char('0')), true, 1);
            telai_nuovi.push_back(tel.RecNo());
        }
        // The model's frames among those of the models on either side of it in order 1.
        for (long n = 0; n < telai; ++n) {
            // These frames sort before kModello, so a walk that started too early would count
            // frames of another model. One in three is free, against one in 25 of the model asked
            // for.
            telaio(QStringLiteral("CICLOMOTORE50"), QStringLiteral("ZCM%1").arg(n, 12, 10, QLatin1Char('0')),
                   n % 3 == 0, 1);
            // Free frames are n = 0, 25, 50 and so on, and the warehouse goes round from 1 to 40.
            telaio(kModello, QStringLiteral("ZSC%1").arg(n, 12, 10, QLatin1Char('0')), n % kLibero_ogni == 0,
                   int(1 + n % 40));
        }
        // Each contract holds a frame of its own, in stock and committed by it.
        for (long n = 0; n < contratti; ++n) {
            telaio(QStringLiteral("VENDUTI"), telaioContratto(n), true, 1);
            // Written as a second change to the record telaio has just stored. The frame is in
            // stock but committed, so it does not meet the free frame test of telaiDiretti.
            tel.ReplaceDouble("IMPECONTR", 1);
            tel.Commit();
        }
        for (long n = 0; n < contratti; ++n) {
            const QDate data = dataContratto(n);
            contratt.AppendBlank();
            // Numbers start at 1 while n starts at 0. Every seek and check on a stored contract
            // has to add the one.
            contratt.ReplaceLong("NUMERO", n + 1);
            contratt.ReplaceDate("DATA", data);
            contratt.ReplaceLong("CODCAUSA", causale);
            contratt.ReplaceString("SIGLA", QStringLiteral("VN"));
            contratt.ReplaceLong("MMCC", 1101);
            contratt.ReplaceLong("SSSS", 1 + n % 400);
            contratt.ReplaceLong("PAGAMENTO", 1);
            contratt.ReplaceLong("LISTINO", 1);
            contratt.ReplaceString("MEZZO", QStringLiteral("VENDUTI"));
            contratt.ReplaceString("TELAIO", telaioContratto(n));
            contratt.ReplaceString("TIPO", QStringLiteral("I"));
            contratt.ReplaceDouble("PREZZO", 2868.85);
            contratt.ReplaceDouble("PREZZOLOR", 3500);
            contratt.ReplaceDouble("PREZZOAPP", 3500);
            contratt.ReplaceString("ALQLIS", QStringLiteral("22"));
            contratt.ReplaceString("ALQSCO", QStringLiteral("22"));
            for (int k = 1; k <= kAcconti; ++k) {
                // The suffix makes the field names: k = 2 writes NOTE_D2, DATA_D2, IMPO_D2 and
                // TIPO_D2. The same payments are stored again as CONTRACA records below.
                const std::string i = std::to_string(k);
                contratt.ReplaceString("NOTE_D" + i, QStringLiteral("ACCONTO %1").arg(k));
                contratt.ReplaceDate("DATA_D" + i, data);
                contratt.ReplaceDouble("IMPO_D" + i, 100);
                contratt.ReplaceString("TIPO_D" + i, QStringLiteral("CO"));
            }
            contratt.Commit();
            for (long r = 0; r < righe; ++r) {
                // Each contract starts 13 articles after the one before and then takes consecutive
                // ones, wrapping at kArticoli. Contract n = 2 starts from article 26.
                const long a = (n * 13 + r) % kArticoli;
                contraac.AppendBlank();
                contraac.ReplaceLong("NUMERO", n + 1);
                contraac.ReplaceDate("DATA", data);
                contraac.ReplaceLong("CODCAUSA", causale);
                contraac.ReplaceString("TIPO", QStringLiteral("A"));
                contraac.ReplaceString("ARTICOLO", codiceArticolo(a));
                contraac.ReplaceString("DESC", QStringLiteral("ACCESSORIO %1").arg(a));
                contraac.ReplaceString("UM", QStringLiteral("PZ"));
                contraac.ReplaceString("IVA", QStringLiteral("22"));
                contraac.ReplaceDouble("QTA", 1);
                // Prices go from 5 to 44. With a quantity of 1 the amount equals the price.
                contraac.ReplaceDouble("PREZZO", 5 + a % 40);
                contraac.ReplaceDouble("IMPORTO", 5 + a % 40);
                contraac.Commit();
            }
            for (int k = 1; k <= kAcconti; ++k) {
                contraca.AppendBlank();
                contraca.ReplaceLong("NUMERO", n + 1);
                contraca.ReplaceDate("DATA", data);
                contraca.ReplaceLong("CODCAUSA", causale);
                contraca.ReplaceLong("NUMVER", k);
                contraca.ReplaceDate("DATAVER", data);
                contraca.ReplaceDouble("IMPORTO", 100);
                contraca.ReplaceString("NOTE", QStringLiteral("ACCONTO %1").arg(k));
                contraca.ReplaceString("TIPO", QStringLiteral("CO"));
                contraca.Commit();
            }
        }
        // Appends leave their records locked, and these tables stay open for the whole run.
        // Without this release, Carica, which locks the contract it loads, would meet the locks
        // still held here.
        for (Tabella *t : {&art, &cau, &iva, &cli, &pag, &mezzi, &tel, &dep, &con, &mag, &contratt, &contraac,
                           &contraca, &piacon, &aut})
            t->Unlock(0);
    }
};

// The floor of a load: the contract sought by its key and read field by
// field, its customer, model and frame sought, its lines and down payments
// walked with each line's article sought.
long caricaDiretto(Area &a, long n)
{
    const QDate data = dataContratto(n);
    // The same key serves the header, its accessory lines and its down payments, so it is built
    // once.
    const QString chiave = Chiave_contratto(int(n + 1), data, a.causale);
    Tabella &t = a.contratt;
    t.SetOrder(1);
    // The header must exist, so a failed seek gives -1, which cannot match the record count main
    // expects.
    if (!t.Seek(chiave))
        return -1;
    double somma = 0;
    // Fields are numbered from 1. Numbers go into the sum and all other types are read as text, so
    // every field of the header is read once.
    for (int f = 1; f <= t.FieldCount(); ++f) {
        const std::string nome = t.FieldName(f).toStdString();
        if (t.FieldType(f) == 'N')
            somma += t.GetDouble(nome);
        else
            (void)t.GetString(nome);
    }
    a.cli.SetOrder(1);
    a.cli.Seek(Numero_con_spazi(t.GetLong("MMCC"), 4) + Numero_con_spazi(t.GetLong("SSSS"), 4));
    const QString mezzo = t.GetTrimString("MEZZO").toUpper();
    a.mezzi.SetOrder(1);
    a.mezzi.Seek(pad(mezzo, 20));
    a.tel.SetOrder(1);
    // Model and frame each take 20 places in the key, the frame after the padded model.
    a.tel.Seek(pad(mezzo, 20) + pad(t.GetTrimString("TELAIO").toUpper(), 20));
    long letti = 0;
    Tabella &r = a.contraac;
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(chiave);
    a.art.SetOrder(1);
    // Number alone ends the walk, since in this area no two contracts share one. With no lines the
    // loop ends at once and only the down payments are counted.
    for (; !r.Eof() && r.GetLong("NUMERO") == n + 1; r.Skip(1)) {
        a.art.Seek(pad(r.GetTrimString("ARTICOLO").toUpper(), 20));
        somma += r.GetDouble("IMPORTO") + r.GetDouble("QTA");
        ++letti;
    }
    Tabella &c = a.contraca;
    c.SetOrder(1);
    c.SetSoftSeek(true);
    c.Seek(chiave);
    for (; !c.Eof() && c.GetLong("NUMERO") == n + 1; c.Skip(1)) {
        somma += c.GetDouble("IMPORTO") + c.GetDouble("NUMVER");
        ++letti;
    }
    // The count covers lines and down payments together: 10 lines and 6 payments give 16. A sum
    // that is not positive turns into -1, so a load that read no amounts does not pass.
    return somma > 0 ? letti : -1;
}

// The floor of the list: the model's range of order 1 walked, the fields
// of the list read, the free frames counted.
long telaiDiretti(Tabella &tel)
{
    tel.SetOrder(1);
    tel.SetSoftSeek(true);
    // Only the model part of the key is given, so the walk starts at the model's first frame and
    // runs until the code changes.
    tel.Seek(pad(kModello, 20));
    long liberi = 0;
    for (; !tel.Eof() && tel.GetTrimString("CODICE").toUpper() == kModello; tel.Skip(1)) {
        // Free means exactly one in stock, not committed in either field and not used. For the
        // frames of kModello the generator varies only the stock, so the stock alone decides here.
        if (tel.GetDouble("GIACENZA") == 1 && tel.GetDouble("IMPEGNATO") == 0 && tel.GetDouble("IMPECONTR") == 0 &&
            tel.GetDouble("USATO") == 0) {
            (void)tel.GetString("TELAIO");
            (void)tel.GetString("DESC");
            (void)tel.GetString("TARGA");
            (void)tel.GetDouble("DEPOSITO");
            ++liberi;
        }
    }
    return liberi;
}

// A valid VAT number of a company, one per n.
QString partitaIva(long n)
{
    // Ten digits, a leading zero and n on nine places; the eleventh is the check digit computed
    // below.
    const QString base = QStringLiteral("0%1").arg(n, 9, 10, QLatin1Char('0'));
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        int d = base.at(i).unicode() - '0';
        // Every second digit is doubled, and a result above 9 loses 9: a 7 becomes 14 and counts
        // as 5.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    // The check digit brings the sum up to the next multiple of ten. For n = 1 the last digit is
    // doubled, the sum is 2 and the check digit 8, giving 00000000018. The outer remainder turns
    // 10 into 0 when the sum is already a multiple of ten.
    return base + QChar(u'0' + (10 - somma % 10) % 10);
}

QString targaNuova(long n)
{
    // Five digits are enough, because main allows 4000 saves at most and the two sides together
    // reach n = 7999.
    return QStringLiteral("GA%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The new contract as the form hands it over: a customer typed by hand
// (with the address the form sends back to it), the frame, the price and
// six down payments.
struct Contratto_nuovo
{
    // The field values by upper case field name, as both Salva_contratto and salvaDiretto receive
    // them. The floor looks up the names of CONTRATT here, so a key with another spelling would be
    // left out of its header.
    QHash<QString, QVariant> v;
    Stato_contratto s;

    // n picks the frame, the customer and the plate, and must be below twice the number of saves,
    // the length of telai_nuovi.
    Contratto_nuovo(const Area &a, long n)
    {
        // Rebuilds the text the Area constructor gave to frame n. The two formats must stay equal,
        // or the number would no longer belong to the record taken from telai_nuovi.
        const QString telaio = QStringLiteral("ZSN%1").arg(n, 12, 10, QLatin1Char('0'));
        // A different number for each n, so no two of the new customers share one.
        const QString piva = partitaIva(n + 1);
        // Contract number and customer are zero because the save assigns them. main later checks
        // the number returned and the customer counter.
        v = {{QStringLiteral("NUMERO"), 0.0},
             {QStringLiteral("DATA"), kData_nuovi},
             {QStringLiteral("CODCAUSA"), double(a.causale)},
             {QStringLiteral("SIGLA"), QStringLiteral("VN")},
             {QStringLiteral("MMCC"), 0.0},
             {QStringLiteral("SSSS"), 0.0},
             {QStringLiteral("CLIENTE"), QStringLiteral("NUOVO CLIENTE %1").arg(n + 1)},
             {QStringLiteral("COGNOME"), QStringLiteral("CLIENTE")},
             {QStringLiteral("NOME"), QStringLiteral("NUOVO %1").arg(n + 1)},
             {QStringLiteral("COD_PARTIV"), piva},
             {QStringLiteral("COD_FISCAL"), piva},
             {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma %1").arg(n % 200 + 1)},
             {QStringLiteral("LOCALITA"), QStringLiteral("Bologna")},
             {QStringLiteral("PROVINCIA"), QStringLiteral("BO")},
             {QStringLiteral("CAP"), QStringLiteral("40100")},
             {QStringLiteral("TELEFONO"), QStringLiteral("051 123456")},
             {QStringLiteral("PAGAMENTO"), 1.0},
             {QStringLiteral("LISTINO"), 1.0},
             {QStringLiteral("MEZZO"), kModello_nuovi},
             {QStringLiteral("TELAIO"), telaio},
             {QStringLiteral("MTARGA"), targaNuova(n)},
             {QStringLiteral("MMOTORE"), QStringLiteral("M") + telaio.right(9)},
             {QStringLiteral("PREZZO"), 2868.85},
             {QStringLiteral("PREZZOLOR"), 3500.0},
             {QStringLiteral("PREZZOAPP"), 3500.0},
             {QStringLiteral("ALQLIS"), QStringLiteral("22")},
             {QStringLiteral("ALQSCO"), QStringLiteral("22")}};
        for (const char *f : {"INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "COD_FISCAL", "COD_PARTIV"})
            v.insert(QString::fromLatin1(f) + QStringLiteral("INC"), v.value(QString::fromLatin1(f)));
        for (int k = 1; k <= kAcconti; ++k) {
            const QString i = QString::number(k);
            v.insert(QStringLiteral("NOTE_D") + i, QStringLiteral("ACCONTO %1").arg(k));
            v.insert(QStringLiteral("DATA_D") + i, kData_nuovi);
            v.insert(QStringLiteral("IMPO_D") + i, 100.0);
            v.insert(QStringLiteral("TIPO_D") + i, QStringLiteral("CO"));
        }
        // The state repeats part of the values above, such as model, frame and payment, and must
        // agree with them.
        s.causale = a.causale;
        s.nome_cliente = v.value(QStringLiteral("CLIENTE")).toString();
        s.pagamento = 1;
        s.mezzo = kModello_nuovi;
        s.record_mezzo = a.record_modello_nuovi;
        s.telaio = telaio;
        // The record of the same frame named above, so nobody has to seek it.
        s.record_telaio = a.telai_nuovi[size_t(n)];
        s.iva_listino = QStringLiteral("22");
        s.tipo_immatricolazione = QStringLiteral("I");
        s.cassa_attiva = true;
    }
};

// The accessory lines typed into the contract's buffer: distinct articles.
void righeNuove(Contratto_vendita &c, long n)
{
    Tabella &b = c.Buffer();
    for (long r = 0; r < kRighe_nuove; ++r) {
        // Contract n takes the 30 numbers from n * 30: n = 2 and r = 4 give 64, and a price of 5 +
        // 24 = 29. salvaDiretto repeats this formula for its lines and totals.
        const long a = n * kRighe_nuove + r;
        const double prezzo = double(5 + a % 40);
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceString("ARTICOLO", codiceArticolo(a));
        b.ReplaceString("DESC", QStringLiteral("ACCESSORIO %1").arg(a % kArticoli));
        b.ReplaceString("UM", QStringLiteral("PZ"));
        b.ReplaceString("IVA", QStringLiteral("22"));
        b.ReplaceDouble("QTA", 1);
        b.ReplaceDouble("PREZZO", prezzo);
        b.ReplaceDouble("IMPORTO", prezzo);
        b.Commit();
    }
}

// Rewrites one existing record. The lock is taken before moving to the record and released only
// after the commit, so the change is stored while the record is still held.
void aggiorna(Tabella &t, uint32_t record, const std::function<void(Tabella &)> &scrivi)
{
    t.Rlock(record);
    t.Go(record);
    scrivi(t);
    t.Commit();
    t.Unlock(record);
}

// The floor of a save: the same records written directly through the
// engine, the numbers given by the caller.
void salvaDiretto(Area &a, const Contratto_nuovo &k, int numero, int ssss, long n)
{
    const QHash<QString, QVariant> &v = k.v;
    // A field that is not among the values gives an empty text, as the hash returns an empty
    // variant for it.
    const auto testo = [&](const char *f) { return v.value(QString::fromLatin1(f)).toString(); };
    // The customer counter moves to the number the caller has chosen, so the floor rewrites the
    // same record the routine has to update.
    aggiorna(a.aut, 1, [&](Tabella &t) { t.ReplaceDouble("AU_PROMCC1", ssss); });
    a.piacon.AppendBlank();
    a.piacon.ReplaceDouble("PC_MMCC", kMastro_clienti);
    a.piacon.ReplaceDouble("PC_SSSS", ssss);
    a.piacon.ReplaceString("PC_DESCRIZ", testo("CLIENTE"));
    a.piacon.Commit();
    a.cli.AppendBlank();
    a.cli.ReplaceDouble("MMCC", kMastro_clienti);
    a.cli.ReplaceDouble("SSSS", ssss);
    // These names are the same in CLIENTI and among the contract's values. The business name is
    // not, being CLIENTE there and RAG_SOC here, so it is written apart.
    for (const char *f :
         {"COGNOME", "NOME", "COD_PARTIV", "COD_FISCAL", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "TELEFONO"})
        a.cli.ReplaceString(f, testo(f));
    a.cli.ReplaceString("RAG_SOC", testo("CLIENTE"));
    a.cli.ReplaceDouble("LISTINO", 1);
    a.cli.Commit();
    aggiorna(a.con, 1, [&](Tabella &t) { t.ReplaceDouble("N_CONTRA", numero); });

    // The header with every field the routine fills, totals included.
    double accessori = 0;
    // The net total of the lines, computed ahead because the header is written before them. It
    // needs no quantities, as each line has a quantity of 1. For n = 200 the prices run from 5 to
    // 34 and add up to 585.
    for (long r = 0; r < kRighe_nuove; ++r)
        accessori += double(5 + (n * kRighe_nuove + r) % 40);
    // The frame's 3.500,00 with VAT, the lines net of their 22 %.
    const double iva = std::round((3500 - 2868.85 + 0.22 * accessori) * 100) / 100;
    const double totale = std::round((3500 + 1.22 * accessori) * 100) / 100;
    Tabella &t = a.contratt;
    t.AppendBlank();
    // The number and the customer come from the parameters, because the values in v still hold
    // zero for them.
    t.ReplaceDouble("NUMERO", numero);
    t.ReplaceDate("DATA", kData_nuovi);
    t.ReplaceDouble("CODCAUSA", a.causale);
    t.ReplaceDouble("MMCC", kMastro_clienti);
    t.ReplaceDouble("SSSS", ssss);
    for (int f = 1; f <= t.FieldCount(); ++f) {
        const QString nome = t.FieldName(f).toUpper();
        // The five key and customer fields are skipped because they are already written. Copying
        // them from v would put the zeros back over the assigned numbers. Fields of the table that
        // v does not have are left as the append made them.
        if (!v.contains(nome) || nome == u"NUMERO" || nome == u"DATA" || nome == u"CODCAUSA" || nome == u"MMCC" ||
            nome == u"SSSS")
            continue;
        const QVariant x = v.value(nome);
        const std::string campo = nome.toStdString();
        // The value is converted according to the type of the field in the table, and types other
        // than date, number and text are passed over.
        if (t.FieldType(f) == 'D')
            t.ReplaceDate(campo, x.toDate());
        else if (t.FieldType(f) == 'N')
            t.ReplaceDouble(campo, x.toDouble());
        else if (t.FieldType(f) == 'C')
            t.ReplaceString(campo, x.toString());
    }
    t.ReplaceString("TIPO", QStringLiteral("I"));
    t.ReplaceDouble("TIMPACC", accessori);
    t.ReplaceDouble("TIMPIVA", iva);
    t.ReplaceDouble("TIMPTOT", totale);
    t.ReplaceDouble("TIMPVER", 100.0 * kAcconti);
    // The balance is the total less the six payments of 100: 4213.70 leaves 3613.70.
    t.ReplaceDouble("TIMPSAL", totale - 100.0 * kAcconti);
    t.ReplaceDouble("TIMPACCL", accessori);
    t.ReplaceDouble("TIMPTOTL", totale);
    t.Commit();

    for (long r = 0; r < kRighe_nuove; ++r) {
        // The same running number as in the sum above, so the stored lines add up to the TIMPACC
        // of the header.
        const long x = n * kRighe_nuove + r;
        const double prezzo = double(5 + x % 40);
        a.contraac.AppendBlank();
        a.contraac.ReplaceDouble("NUMERO", numero);
        a.contraac.ReplaceDate("DATA", kData_nuovi);
        a.contraac.ReplaceDouble("CODCAUSA", a.causale);
        a.contraac.ReplaceString("TIPO", QStringLiteral("A"));
        a.contraac.ReplaceString("ARTICOLO", codiceArticolo(x));
        a.contraac.ReplaceString("DESC", QStringLiteral("ACCESSORIO %1").arg(x % kArticoli));
        a.contraac.ReplaceString("UM", QStringLiteral("PZ"));
        a.contraac.ReplaceString("IVA", QStringLiteral("22"));
        a.contraac.ReplaceDouble("QTA", 1);
        a.contraac.ReplaceDouble("PREZZO", prezzo);
        a.contraac.ReplaceDouble("IMPORTO", prezzo);
        a.contraac.Commit();
    }
    // Payments are numbered from 1 in NUMVER, and their amounts add up to the TIMPVER written in
    // the header.
    for (int i = 1; i <= kAcconti; ++i) {
        a.contraca.AppendBlank();
        a.contraca.ReplaceDouble("NUMERO", numero);
        a.contraca.ReplaceDate("DATA", kData_nuovi);
        a.contraca.ReplaceDouble("CODCAUSA", a.causale);
        a.contraca.ReplaceDouble("NUMVER", i);
        a.contraca.ReplaceDate("DATAVER", kData_nuovi);
        a.contraca.ReplaceDouble("IMPORTO", 100);
        a.contraca.ReplaceString("NOTE", QStringLiteral("ACCONTO %1").arg(i));
        a.contraca.ReplaceString("TIPO", QStringLiteral("CO"));
        a.contraca.Commit();
    }
    // Appends leave their records locked: released once per table.
    for (Tabella *x : {&a.piacon, &a.cli, &a.contratt, &a.contraac, &a.contraca})
        x->Unlock(0);
    // The frame is reached by its record number, without a seek. Once IMPECONTR is 1 it no longer
    // counts as free, which is why each save needs a frame of its own.
    aggiorna(a.tel, k.s.record_telaio, [&](Tabella &m) {
        m.ReplaceDouble("IMPECONTR", 1);
        m.ReplaceString("TARGA", testo("MTARGA"));
        m.ReplaceString("MOTORE", testo("MMOTORE"));
    });
}

} // namespace

// Returns 2 for arguments out of range, 1 for a failed step or a wrong result, and 0 after the
// three result lines.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    // Declared after the session it refers to, so it is destroyed before it.
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long contratti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long telai = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 5000;
    // The saves come after the folder on the command line, so setting them means naming a folder
    // too.
    const long salvataggi = argc > 5 ? std::strtol(argv[5], nullptr, 10) : 200;
    // Both sides number their new contracts onward from the stored ones, hence twice the saves in
    // the last test: the highest number must stay within six digits. Text that is not a number
    // becomes 0, which is refused for contracts, frames and saves but is a valid number of lines.
    if (contratti <= 0 || contratti > 999999 || righe < 0 || righe > 500 || telai < kLibero_ogni || salvataggi <= 0 ||
        salvataggi > 4000 || contratti + 2 * salvataggi > 999999) {
        std::fprintf(stderr,
                     "uso: bench_contratti [contratti] [righe fino a 500] [telai da %d] [cartella] "
                     "[salvataggi da 1 a 4000]\n",
                     kLibero_ogni);
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    // The given folder is deleted with all it contains and made again, so it must not hold
    // anything to keep.
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        // The area goes in a folder below the root. It is destroyed at the end of the try block,
        // before the temporary folder outside it.
        Area a(radice / "area", contratti, righe, telai, salvataggi);
        // The same contracts loaded by both, spread over the year.
        std::vector<long> scelti;
        // Steps of 7919 spread the loads over the contracts: with 2000 of them the first are 0,
        // 1919 and 1838. With fewer than 200 contracts some are loaded more than once. The list is
        // built once so that both sides load the same ones in the same order.
        for (long k = 0; k < kCaricamenti; ++k)
            scelti.push_back((k * 7919) % contratti);

        // Opened before the clock starts and closed after the figures are taken, so the stretch
        // holds the loads alone.
        Contratto_vendita c;
        if (!c.Apri())
            return 1;
        auto t = Orologio::now();
        auto conta = fileCallCounts();
        for (long n : scelti) {
            // A load counts only if it is not read-only, has all its lines and has found its
            // frame. Otherwise the routine would be timed on less work than the floor.
            if (!c.Carica(int(n + 1), dataContratto(n), a.causale) || c.Sola_lettura() ||
                long(c.Righe_accessori().size()) != righe || c.Record_telaio() == 0) {
                std::fprintf(stderr, "contratto %ld non caricato: %s\n", n + 1, qPrintable(c.Avvisi().join(u'|')));
                return 1;
            }
        }
        const double carica = secondi(t);
        const FileCallCounts c_carica = chiamateDa(conta);
        c.Chiudi();

        t = Orologio::now();
        conta = fileCallCounts();
        for (long n : scelti)
            if (caricaDiretto(a, n) != righe + kAcconti)
                return 1;
        const double carica_rif = secondi(t);
        const FileCallCounts c_carica_rif = chiamateDa(conta);

        // The list routine gets tables of its own, opened here before the clock starts, while its
        // floor walks the one in the area.
        Tabella tel{QStringLiteral("MEZZITEL")}, dep{QStringLiteral("TAB_DEP")}, iva{QStringLiteral("TAB_IVA")},
            catalogo{QStringLiteral("TABM2")};
        if (!Apri_archivi(false, {&tel, &dep, &iva}, {}, catalogo, true))
            return 1;
        // Rounds up, because frame 0 is free as well: 5000 frames give 200 free ones, and 5001
        // give 201.
        const long attesi = (telai + kLibero_ogni - 1) / kLibero_ogni;
        // The same VAT code the models carry. The rules not named here keep their defaults.
        const Regole_telaio_contratto regole{.iva_listino = QStringLiteral("22")};
        t = Orologio::now();
        conta = fileCallCounts();
        // The size is checked on every round, so a list with a missing or extra frame ends the
        // run.
        for (int k = 0; k < kListe; ++k)
            if (long(Telai_liberi_contratto(tel, dep, iva, kModello, regole).size()) != attesi)
                return 1;
        const double liste = secondi(t);
        const FileCallCounts c_liste = chiamateDa(conta);

        t = Orologio::now();
        conta = fileCallCounts();
        for (int k = 0; k < kListe; ++k)
            if (telaiDiretti(a.tel) != attesi)
                return 1;
        const double liste_rif = secondi(t);
        const FileCallCounts c_liste_rif = chiamateDa(conta);

        // New contracts, each typed into the buffer (not timed) and saved.
        Contratto_vendita nuovo;
        if (!nuovo.Apri())
            return 1;
        // Taken before the first save, because the area already holds the lines and payments of
        // the stored contracts.
        const uint32_t righe_prima = a.contraac.RecCount(), acconti_prima = a.contraca.RecCount();
        // Time and calls are added up save by save, since typing the lines and preparing the
        // values happen between one measure and the next.
        double salva = 0;
        FileCallCounts c_salva{};
        for (long k = 0; k < salvataggi; ++k) {
            nuovo.Nuovo();
            // Typed into the buffer before the clock is read, like the values built on the next
            // line.
            righeNuove(nuovo, k);
            const Contratto_nuovo d(a, k);
            Esito_contratto e;
            t = Orologio::now();
            conta = fileCallCounts();
            const bool ok = Salva_contratto(nuovo, d.v, d.s, false, e);
            // The time is read first, so adding up the calls does not count in it.
            salva += secondi(t);
            sommaChiamate(c_salva, chiamateDa(conta));
            // The save must succeed, give the next number in order and ask the operator nothing. A
            // prompt would mean the data took another path than the plain save being measured.
            if (!ok || e.numero != contratti + k + 1 || !servizi.prompts.calls.empty()) {
                std::fprintf(stderr, "contratto nuovo %ld non salvato (%s): %s\n", k + 1, qPrintable(e.campo),
                             qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
        }
        nuovo.Chiudi();
        // Every line and down payment stored, every customer new.
        a.contraac.Refresh();
        // The area's tables were opened before these saves, which wrote through others, so they
        // are refreshed before their record counts are compared.
        a.contraca.Refresh();
        a.aut.Go(1);
        a.aut.Refresh();
        // With 200 saves this means 6000 more lines, 1200 more payments and a customer counter at
        // 600. A save that reused an existing customer would leave the counter short.
        if (a.contraac.RecCount() != righe_prima + uint32_t(salvataggi * kRighe_nuove) ||
            a.contraca.RecCount() != acconti_prima + uint32_t(salvataggi * kAcconti) ||
            a.aut.GetLong("AU_PROMCC1") != kClienti + salvataggi) {
            std::fprintf(stderr, "contratti nuovi incompleti\n");
            return 1;
        }

        t = Orologio::now();
        conta = fileCallCounts();
        for (long k = 0; k < salvataggi; ++k) {
            // The floor goes on from where the routine stopped. With 2000 contracts and 200 saves
            // it starts from n = 200, contract 2201 and customer 601, so it meets no frame, number
            // or customer already taken.
            const Contratto_nuovo d(a, salvataggi + k);
            salvaDiretto(a, d, int(contratti + salvataggi + k + 1), int(kClienti + salvataggi + k + 1), salvataggi + k);
        }
        const double salva_rif = secondi(t);
        const FileCallCounts c_salva_rif = chiamateDa(conta);

        // Results are printed only here, so a run that fails in any step prints none of them. The
        // peak memory in all three lines is read after the whole run.
        std::printf("contratto_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f loads=%d contracts=%ld lines=%ld%s\n",
                    carica, carica_rif, carica / carica_rif, peakMb(), kCaricamenti, contratti, righe,
                    campiChiamate(c_carica, c_carica_rif, kCaricamenti).c_str());
        std::printf("telai_liberi: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lists=%d frames=%ld free=%ld%s\n", liste,
                    liste_rif, liste / liste_rif, peakMb(), kListe, telai, attesi,
                    campiChiamate(c_liste, c_liste_rif, kListe).c_str());
        std::printf("contratto_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f saves=%ld lines=%d payments=%d%s\n",
                    salva, salva_rif, salva / salva_rif, peakMb(), salvataggi, kRighe_nuove, kAcconti,
                    campiChiamate(c_salva, c_salva_rif, double(salvataggi)).c_str());
    } catch (const TableError &e) {
        // A table error names the file it concerns, and the run ends with code 1.
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
