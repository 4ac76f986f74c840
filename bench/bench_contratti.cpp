// Vehicle sale contracts through the contract's own routines: the load of
// stored contracts (Contratto_vendita::Carica, under its record lock) and
// the free frames of a model (Telai_liberi_contratto).
//
//   bench_contratti [contracts] [lines] [frames] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first): a year of contracts, each with its accessory lines
// and six down payments, and one model with many frames of which one in 25
// is free, among the frames of other models. The references are the floor:
// the same seeks and index walks made directly through the engine, without
// locks, checks and the shared routines. Lines:
//   contratto_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> loads=<n> contracts=<n> lines=<n>
//   telai_liberi: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lists=<n> frames=<n> free=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per load, per list).

#include "area_bench.h"
#include "articoli_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/telai_contratto.h"
#include "lib/controlli/conversioni.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kAcconti = 6;
constexpr int kCaricamenti = 200;
constexpr int kListe = 20;
constexpr int kLibero_ogni = 25;
const QString kModello = QStringLiteral("SCOOTER125");

QString pad(const QString &s, int n)
{
    return s.leftJustified(n, u' ', true);
}

QString telaioContratto(long n)
{
    return QStringLiteral("ZCT%1").arg(n, 12, 10, QLatin1Char('0'));
}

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
        contraca{QStringLiteral("CONTRACA")};
    int causale = 0;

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

    Area(const fs::path &radice, long contratti, long righe, long telai)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(
                false, {&art, &cau, &iva, &cli, &pag, &mezzi, &tel, &dep, &con, &mag, &contratt, &contraac, &contraca},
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
        con.ReplaceDouble("N_CONTRA", double(contratti));
        con.Commit();
        dep.AppendBlank();
        dep.ReplaceString("DESC1", QStringLiteral("SALONE"));
        dep.ReplaceString("DESC2", QStringLiteral("MAGAZZINO"));
        dep.Commit();
        creaArticoli(art);
        for (int c = 1; c <= 400; ++c) {
            cli.AppendBlank();
            cli.ReplaceDouble("MMCC", 1101);
            cli.ReplaceDouble("SSSS", c);
            cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(c));
            cli.Commit();
        }
        for (const QString &m : {QStringLiteral("CICLOMOTORE50"), kModello, QStringLiteral("VENDUTI")}) {
            mezzi.AppendBlank();
            mezzi.ReplaceString("CODICE", m);
            mezzi.ReplaceString("DESC", m);
            mezzi.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            mezzi.ReplaceString("UNITA_MISU", QStringLiteral("NR"));
            mezzi.ReplaceString("IMMLIB", QStringLiteral("I"));
            mezzi.ReplaceDouble("PREZZO", 2868.85);
            mezzi.ReplaceDouble("PREZZOLOR", 3500);
            mezzi.Commit();
        }
        // The model's frames among those of the models on either side of it in order 1.
        for (long n = 0; n < telai; ++n) {
            telaio(QStringLiteral("CICLOMOTORE50"), QStringLiteral("ZCM%1").arg(n, 12, 10, QLatin1Char('0')),
                   n % 3 == 0, 1);
            telaio(kModello, QStringLiteral("ZSC%1").arg(n, 12, 10, QLatin1Char('0')), n % kLibero_ogni == 0,
                   int(1 + n % 40));
        }
        // Each contract holds a frame of its own, in stock and committed by it.
        for (long n = 0; n < contratti; ++n) {
            telaio(QStringLiteral("VENDUTI"), telaioContratto(n), true, 1);
            tel.ReplaceDouble("IMPECONTR", 1);
            tel.Commit();
        }
        for (long n = 0; n < contratti; ++n) {
            const QDate data = dataContratto(n);
            contratt.AppendBlank();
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
                const std::string i = std::to_string(k);
                contratt.ReplaceString("NOTE_D" + i, QStringLiteral("ACCONTO %1").arg(k));
                contratt.ReplaceDate("DATA_D" + i, data);
                contratt.ReplaceDouble("IMPO_D" + i, 100);
                contratt.ReplaceString("TIPO_D" + i, QStringLiteral("CO"));
            }
            contratt.Commit();
            for (long r = 0; r < righe; ++r) {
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
        for (Tabella *t :
             {&art, &cau, &iva, &cli, &pag, &mezzi, &tel, &dep, &con, &mag, &contratt, &contraac, &contraca})
            t->Unlock(0);
    }
};

// The floor of a load: the contract sought by its key and read field by
// field, its customer, model and frame sought, its lines and down payments
// walked with each line's article sought.
long caricaDiretto(Area &a, long n)
{
    const QDate data = dataContratto(n);
    const QString chiave = Chiave_contratto(int(n + 1), data, a.causale);
    Tabella &t = a.contratt;
    t.SetOrder(1);
    if (!t.Seek(chiave))
        return -1;
    double somma = 0;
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
    a.tel.Seek(pad(mezzo, 20) + pad(t.GetTrimString("TELAIO").toUpper(), 20));
    long letti = 0;
    Tabella &r = a.contraac;
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(chiave);
    a.art.SetOrder(1);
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
    return somma > 0 ? letti : -1;
}

// The floor of the list: the model's range of order 1 walked, the fields
// of the list read, the free frames counted.
long telaiDiretti(Tabella &tel)
{
    tel.SetOrder(1);
    tel.SetSoftSeek(true);
    tel.Seek(pad(kModello, 20));
    long liberi = 0;
    for (; !tel.Eof() && tel.GetTrimString("CODICE").toUpper() == kModello; tel.Skip(1)) {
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long contratti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    const long telai = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 5000;
    if (contratti <= 0 || contratti > 999999 || righe < 0 || righe > 500 || telai < kLibero_ogni) {
        std::fprintf(stderr, "uso: bench_contratti [contratti] [righe fino a 500] [telai da %d] [cartella]\n",
                     kLibero_ogni);
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        Area a(radice / "area", contratti, righe, telai);
        // The same contracts loaded by both, spread over the year.
        std::vector<long> scelti;
        for (long k = 0; k < kCaricamenti; ++k)
            scelti.push_back((k * 7919) % contratti);

        Contratto_vendita c;
        if (!c.Apri())
            return 1;
        auto t = Orologio::now();
        auto conta = fileCallCounts();
        for (long n : scelti) {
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

        Tabella tel{QStringLiteral("MEZZITEL")}, dep{QStringLiteral("TAB_DEP")}, iva{QStringLiteral("TAB_IVA")},
            catalogo{QStringLiteral("TABM2")};
        if (!Apri_archivi(false, {&tel, &dep, &iva}, {}, catalogo, true))
            return 1;
        const long attesi = (telai + kLibero_ogni - 1) / kLibero_ogni;
        const Regole_telaio_contratto regole{.iva_listino = QStringLiteral("22")};
        t = Orologio::now();
        conta = fileCallCounts();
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

        std::printf("contratto_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f loads=%d contracts=%ld lines=%ld%s\n",
                    carica, carica_rif, carica / carica_rif, peakMb(), kCaricamenti, contratti, righe,
                    campiChiamate(c_carica, c_carica_rif, kCaricamenti).c_str());
        std::printf("telai_liberi: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lists=%d frames=%ld free=%ld%s\n", liste,
                    liste_rif, liste / liste_rif, peakMb(), kListe, telai, attesi,
                    campiChiamate(c_liste, c_liste_rif, kListe).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
