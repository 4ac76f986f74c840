#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Lock window that gives up at once.
class Rinuncia : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

enum class Ferma { nessuno, controlli, blocchi, numero, scrivi, eccezione };

struct Caso
{
    Ferma ferma;
    const char *passi; // the steps that ran, in order
    bool riuscito;
    bool riga_rimasta; // the appended line survives
};

// The save order: checks, locks, number, the bracket, release, outputs; a
// step that stops leaves nothing written and no lock held.
TEST(Esegui_registrazione, OrdineDeiPassiEAnnullamento)
{
    const Caso casi[] = {
        {Ferma::nessuno, "CBNSU", true, true}, {Ferma::controlli, "C", false, false},
        {Ferma::blocchi, "CB", false, false},  {Ferma::numero, "CBN", false, false},
        {Ferma::scrivi, "CBNS", false, false}, {Ferma::eccezione, "CBNS", false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.passi);
        Magazzino m;
        const uint32_t art = m.articolo(QStringLiteral("ART1"));
        // Another workstation holds the article when the locks must fail.
        Tabella altra{QStringLiteral("ARTICOLI")};
        if (c.ferma == Ferma::blocchi) {
            ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, m.catalogo, true));
            ASSERT_TRUE(altra.Rlock(art));
        }
        QString passi;
        bool bloccato_in_scrittura = false, bloccato_in_uscita = true;
        Passi_registrazione p;
        p.controlli = [&] {
            passi += u'C';
            return c.ferma != Ferma::controlli;
        };
        p.blocchi = [&](Blocchi_documento &b) {
            passi += u'B';
            b.Record(m.articoli, art);
        };
        p.numero = [&] {
            passi += u'N';
            return c.ferma != Ferma::numero;
        };
        p.documento = QStringLiteral("Movimento n° 1 del 10.03.2025");
        p.scrivi = [&](Registrazione &reg) {
            passi += u'S';
            bloccato_in_scrittura = m.articoli.Locked(art);
            reg.Accoda(m.movdet);
            m.movdet.ReplaceDouble("QTA", 7);
            m.movdet.Commit();
            if (c.ferma == Ferma::eccezione)
                throw TableError(TableError::Kind::Io, "MOVDET.DBF", "scrittura fallita");
            return c.ferma != Ferma::scrivi;
        };
        p.uscite = [&] {
            passi += u'U';
            bloccato_in_uscita = m.articoli.Locked(art);
        };

        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        EXPECT_EQ(Esegui_registrazione(p), c.riuscito);
        EXPECT_EQ(passi, QString::fromLatin1(c.passi));
        if (passi.contains(u'S')) {
            EXPECT_TRUE(bloccato_in_scrittura);
        }
        if (passi.contains(u'U')) {
            EXPECT_FALSE(bloccato_in_uscita);
        }
        EXPECT_FALSE(m.articoli.Locked(art));
        m.movdet.Refresh();
        bool rimasta = false;
        for (uint32_t r = 1; r <= m.movdet.RecCount(); ++r) {
            m.movdet.Go(r);
            rimasta = rimasta || (!m.movdet.IsDeleted() && m.movdet.GetDouble("QTA") == 7);
        }
        EXPECT_EQ(rimasta, c.riga_rimasta);
    }
}

} // namespace

// The line copy stores, byte for byte, what writing each value read from the
// source stores: the text as read, the number and the date as their values,
// a true logical; blank texts, invalid dates and false logicals stay blank.
TEST(Copia_riga_documento, StoresWhatTheTypedWritesStore)
{
    AreaDiLavoro area;
    Tabella src, copia, attesa;
    // The destination lists the fields in another order, so they lie at
    // other offsets; SOLO is the destination's own.
    creaTabellaLavoro(src, "_CSRC.DBF", {"T", "IMP", "QTA", "GRANDE", "DATA", "FLAG", "BYTE"},
                      {'C', 'N', 'N', 'N', 'D', 'L', 'C'}, {6, 8, 4, 15, 8, 1, 64}, {0, 2, 0, 0, 0, 0, 0});
    for (Tabella *d : {&copia, &attesa})
        creaTabellaLavoro(
            *d, d == &copia ? "_CDST.DBF" : "_CREF.DBF", {"SOLO", "BYTE", "FLAG", "DATA", "GRANDE", "QTA", "IMP", "T"},
            {'C', 'C', 'L', 'D', 'N', 'N', 'N', 'C'}, {3, 64, 1, 8, 15, 4, 8, 6}, {0, 0, 0, 0, 0, 0, 2, 0});
    struct Riga
    {
        const char *t, *imp, *qta, *grande, *data, *flag;
    };
    const Riga righe[] = {
        {"ab  c ", "    1.50", "  12", "            123", "20250310", "T"},
        {"      ", "    0.00", "   0", "              0", "        ", "F"},
        {" x    ", "   -0.50", "  -7", "123456789012345", "20250230", "t"},
        {"\x82\x85\x9a   ", "   01.00", "0012", "  1234567890123", "2025031 ", "Y"},
        {"\0\0\0\0\0\0", "1.5     ", "  -0", "-12345678901234", "00000000", " "},
        {"zz    ", "     1.5", "    ", "               ", "19991231", "?"},
        {"a     ", "        ", "  1.", "     -000000001", "20241301", "y"},
        {"b     ", "********", "1234", "           -0.0", "20240229", "T"},
        {"c     ", "   -0.00", "9999", "9999999999999  ", "        ", "F"},
        {"d     ", "-1234.56", "   5", "              5", "20250101", "T"},
        {"e     ", "1,50    ", "  +1", "  1e5          ", "20250101", "T"},
        {"f     ", " 1234.56", "-999", " 999999999999.9", "20250101", "T"},
    };
    int n = 0;
    for (const Riga &r : righe) {
        std::string byte(64, ' ');
        for (int k = 0; k < 64; ++k)
            byte[size_t(k)] = char((n * 64 + k) % 256); // every byte value, four rows over
        // The record image as another program may have stored it.
        const std::string immagine =
            std::string(" ") + std::string(r.t, 6) + r.imp + r.qta + r.grande + r.data + r.flag + byte;
        src.AppendBlank();
        std::vector<std::pair<int, uint32_t>> campi;
        for (const DbfField &f : src.Fields())
            campi.emplace_back(int(campi.size() + 1), f.offset);
        ASSERT_EQ(immagine.size(), size_t(src.RecordLength()));
        src.ReplaceFieldsBytes(immagine.data(), campi);
        src.Commit();
        ++n;
    }
    const Copia_riga_documento piano(copia, src);
    for (src.GoTop(); !src.Eof(); src.Skip(1)) {
        copia.AppendBlank();
        piano.Copia(copia, src);
        copia.Commit();
        // What the typed writes store.
        attesa.AppendBlank();
        const char *rec = src.RecordBuffer();
        for (const DbfField &f : src.Fields()) {
            const std::string_view b = fieldBytes(rec, f);
            if (f.type == 'C' && b.find_first_not_of(' ') != std::string_view::npos) {
                QString testo = fieldText(rec, f);
                while (testo.endsWith(QLatin1Char(' ')))
                    testo.chop(1);
                attesa.ReplaceString(f.name, testo);
            } else if (f.type == 'N') {
                attesa.ReplaceDouble(f.name, fieldNumber(rec, f));
            } else if (f.type == 'D' && fieldDate(rec, f).isValid()) {
                attesa.ReplaceDate(f.name, fieldDate(rec, f));
            } else if (f.type == 'L' && fieldLogical(rec, f)) {
                attesa.ReplaceLogical(f.name, true);
            }
        }
        attesa.Commit();
    }
    ASSERT_EQ(copia.RecCount(), attesa.RecCount());
    for (uint32_t r = 1; r <= copia.RecCount(); ++r) {
        copia.Go(r);
        attesa.Go(r);
        SCOPED_TRACE(r);
        EXPECT_EQ(std::string(copia.RecordBuffer(), size_t(copia.RecordLength())),
                  std::string(attesa.RecordBuffer(), size_t(attesa.RecordLength())));
    }
    // A spot check against plain values, not only against the typed path.
    copia.Go(1);
    EXPECT_EQ(copia.GetString("T"), QStringLiteral("ab  c "));
    EXPECT_EQ(copia.GetDouble("IMP"), 1.5);
    EXPECT_EQ(copia.GetDate("DATA"), QDate(2025, 3, 10));
    EXPECT_TRUE(copia.GetLogical("FLAG"));
    copia.Go(3);
    EXPECT_EQ(copia.GetDouble("IMP"), -0.5);
    EXPECT_TRUE(copia.IsBlank("DATA"));
    copia.Go(4);
    EXPECT_EQ(copia.GetDouble("IMP"), 1.0);
    EXPECT_EQ(std::string(fieldBytes(copia.RecordBuffer(), copia.Fields()[6])), "    1.00");
}

// Record locks taken at once leave the table on its own record, read again
// after the locks: another workstation's commit to it shows at once; a lock
// the user gives up leaves nothing held.
TEST(Blocchi_documento, RecordLocksLeaveTheTableOnItsRecordAsNow)
{
    struct Caso_blocchi
    {
        const char *nome;
        uint32_t corrente;   // the table's record before the locks
        uint32_t tenuto = 0; // held by the other workstation
        bool presi;
    };
    const Caso_blocchi casi[] = {
        {"current among the locked", 2, 0, true},
        {"current outside the locked", 4, 0, true},
        {"a record held elsewhere", 4, 3, false},
    };
    for (const Caso_blocchi &c : casi) {
        SCOPED_TRACE(c.nome);
        Magazzino m;
        for (int i = 1; i <= 4; ++i)
            m.articolo(QStringLiteral("ART%1").arg(i), {{"GIACENZA", double(i)}});
        Tabella altra{QStringLiteral("ARTICOLI")};
        ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, m.catalogo, true));
        m.articoli.Go(c.corrente);
        ASSERT_EQ(m.articoli.GetDouble("GIACENZA"), double(c.corrente));
        // The other workstation changes the current record after it was read.
        altra.Go(c.corrente);
        altra.ReplaceDouble("GIACENZA", 40);
        altra.Commit();
        altra.Unlock(0);
        if (c.tenuto) {
            ASSERT_TRUE(altra.Rlock(c.tenuto));
        }
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        Blocchi_documento b;
        for (uint32_t r : {3u, 1u, 2u})
            b.Record(m.articoli, r);
        EXPECT_EQ(b.Prendi(), c.presi);
        EXPECT_EQ(m.articoli.RecNo(), c.corrente);
        EXPECT_EQ(m.articoli.GetDouble("GIACENZA"), 40.0);
        for (uint32_t r = 1; r <= 3; ++r) {
            EXPECT_EQ(m.articoli.Locked(r), c.presi) << r;
        }
        EXPECT_FALSE(m.articoli.Locked(4));
        b.Rilascia();
        altra.Unlock(0);
        for (uint32_t r = 1; r <= 4; ++r) {
            EXPECT_FALSE(m.articoli.Locked(r)) << r;
        }
    }
}

// The date of a document on confirming, as typed: a short year reads as a
// date not typed in full; the job sheet checks only the period's end.
TEST(Controllo_data_documento, TypedDateAndWorkingPeriod)
{
    ui::ScriptedServices servizi;
    Imposta_oggi(QDate(2025, 3, 10));
    Sessione &s = Sessione_corrente();
    const QString inizio = s.Data_inizio_esercizio, fine = s.Data_fine_esercizio;
    s.Data_inizio_esercizio = QStringLiteral("01.01.2025");
    s.Data_fine_esercizio = QStringLiteral("31.12.2025");
    const struct
    {
        const char *digitata;
        bool solo_fine;
        const char *messaggio; // "" accepted
    } casi[] = {
        {"10.03.2025", false, ""},
        {"10.03.25  ", false, "ATTENZIONE ! La data del Documento è errata."},
        {"10.03.    ", false, "ATTENZIONE ! La data del Documento è errata."},
        {"  .  .    ", false, "ATTENZIONE ! Inserire la data del Documento"},
        {"32.03.2025", false, "ATTENZIONE ! Inserire la data del Documento"},
        {"31.12.2024", false, "ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"},
        {"31.12.2024", true, ""},
        {"01.01.2026", true, "ATTENZIONE ! Data Documento superiore al periodo di lavoro"},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        const QString digitata = QString::fromLatin1(c.digitata);
        QString campo;
        const bool ok = Controllo_data_documento(QDate::fromString(digitata, QStringLiteral("dd.MM.yyyy")), campo,
                                                 digitata, c.solo_fine);
        const QString atteso = QString::fromUtf8(c.messaggio);
        EXPECT_EQ(ok, atteso.isEmpty()) << c.digitata;
        EXPECT_EQ(servizi.prompts.texts().join(u'|').toStdString(), atteso.toStdString()) << c.digitata;
        EXPECT_EQ(campo, ok ? QString() : QStringLiteral("ME_DATA")) << c.digitata;
    }
    s.Data_inizio_esercizio = inizio;
    s.Data_fine_esercizio = fine;
    Imposta_oggi(QDate());
}
