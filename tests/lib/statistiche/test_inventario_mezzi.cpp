// The vehicle inventory: stock mode from the frames' records, period mode
// by replaying the frames' lines through the causal signs (equal to the
// stock mode when the period covers every line and the records were posted
// by them), the period counters, the value bases with the job sheets and
// the commitment reference. Figures worked by hand from the fixture.

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/statistiche/analisi/inventario_mezzi.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// The workshop total of 330.5 already contains the labour of 150. Basis 1 adds the other costs,
// basis 2 the workshop total, basis 3 both: 9500 + 300 + 330.5 = 10130.5. Counting labour on top
// of the total would give 9980.5 for basis 2.
TEST(ValoreTelaio, EachBasis)
{
    // Cost 9500, other 300, labour 150 of 330.50 in all.
    EXPECT_DOUBLE_EQ(Valore_telaio(9500, 300, 150, 330.5, 0), 9500);
    EXPECT_DOUBLE_EQ(Valore_telaio(9500, 300, 150, 330.5, 1), 9800);
    EXPECT_DOUBLE_EQ(Valore_telaio(9500, 300, 150, 330.5, 2), 9830.5);
    EXPECT_DOUBLE_EQ(Valore_telaio(9500, 300, 150, 330.5, 3), 10130.5);
}

// Holds two frames of one vehicle: ZFA100, loaded and then sold, and ZFA200, loaded, worked on and
// committed by contract. The same story is told twice, in the frames' records and in the document
// lines, because the tests compare the result drawn from each. A change to one of the two needs
// the matching change to the other.
class InventarioMezzi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Apri_archivi(
            false, {&movmag, &fatmov, &fatture, &bolmov, &bolle, &mezzi, &telai, &officina, &contratti, &ordini}, {},
            m.catalogo, true));
        const QString area = Sessione_corrente().Area_comune_2;
        // The result table is created from its layout before it is opened. The tests read it back
        // through righe() and empty it with Zap between runs, so that rows of an earlier run
        // cannot be taken for new ones.
        ASSERT_TRUE(Crea_tabella_lavoro(inventario, Tracciato_inventario_mezzi(area, QStringLiteral("_MEZXINV.DBF"))));
        ASSERT_TRUE(Apri_file_tabella(inventario, true, QStringLiteral("_MEZXINV.DBF"), {}, area, true));
        carico = int(m.causale({{"TIPO", "C"},
                                {"CAR_QTA", "+"},
                                {"GIACENZA", "+"},
                                {"CAR_VALORE", "+"},
                                {"DATA_CAR", "S"},
                                {"DESC", "CARICO"}}));
        // GIACENZA is minus and SCA_QTA plus: a sale lowers the stock by one and raises the unload
        // counter by one. DATA_SCA lets it set the last unload date, as DATA_CAR does for the
        // load.
        vendita = int(m.causale({{"TIPO", "F"},
                                 {"SCA_QTA", "+"},
                                 {"GIACENZA", "-"},
                                 {"SCA_VALORE", "+"},
                                 {"DATA_SCA", "S"},
                                 {"DESC", "FATTURA"}}));
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}});
        // The frames as the postings of the lines below left them.
        aggiungi(telai, {{"CODICE", "PANDA"},
                         {"TELAIO", "ZFA100"},
                         {"DESC", "Panda rossa"},
                         {"COSTO", 9000},
                         {"PRO_CAR_QU", 1},
                         {"PRO_CAR_VA", 9000},
                         {"PRO_SCA_QU", 1},
                         {"PRO_SCA_VA", 12000},
                         {"DATA_U_CAR", QDate(2025, 1, 10)},
                         {"DATA_U_SCA", QDate(2025, 3, 10)},
                         {"USATO", 1},
                         {"KMZERO", 1}});
        // GIACENZA is 1 here and left out for ZFA100, whose one load and one unload cancel out.
        aggiungi(telai, {{"CODICE", "PANDA"},
                         {"TELAIO", "ZFA200"},
                         {"DESC", "Panda blu"},
                         {"TARGA", "GA123BC"},
                         {"COSTO", 9500},
                         {"COSTOALT", 300},
                         {"GIACENZA", 1},
                         {"IMPECONTR", 1},
                         {"PRO_CAR_QU", 1},
                         {"PRO_CAR_VA", 9500},
                         {"DATA_U_CAR", QDate(2025, 2, 5)}});
        riga(movmag, m.movdet, 1, {2025, 1, 10}, carico, "ZFA100", 9000, "N_REGISTRA", "DATA_REG", "CAUSALE",
             "IMPORTONET");
        riga(movmag, m.movdet, 2, {2025, 2, 5}, carico, "ZFA200", 9500, "N_REGISTRA", "DATA_REG", "CAUSALE",
             "IMPORTONET");
        // The frame is written in small letters on purpose: the sale must still reach ZFA100, or
        // the period mode would show that frame as unsold.
        riga(fatture, fatmov, 8, {2025, 3, 10}, vendita, "zfa100", 12000, "NUMERO", "DATA", "CODCAUSA", "IMPXFAT");
        // The two job sheets add up to labour 100 + 50 = 150 and a total of 250 + 80.5 = 330.5,
        // the figures used in the ValoreTelaio test. The second sheet also writes the frame in
        // small letters.
        aggiungi(officina, {{"NUMERO", 1}, {"TELAIOINT", "ZFA200"}, {"TMD", 100}, {"TIMP", 250}});
        aggiungi(officina, {{"NUMERO", 2}, {"TELAIOINT", "zfa200"}, {"TMD", 50}, {"TIMP", 80.5}});
        // Both contracts name the same frame and the one with STATO "A" comes first, so taking the
        // first contract found would give the wrong reference.
        aggiungi(contratti, {{"NUMERO", 11}, {"TELAIO", "ZFA200"}, {"MEZZO", "PANDA"}, {"STATO", "A"}});
        aggiungi(contratti, {{"NUMERO", 12}, {"TELAIO", "ZFA200"}, {"MEZZO", "PANDA"}});
    }

    // Writes one header and one line with the same number, date and causal. The field names are
    // parameters because the warehouse register and the invoices call them differently, for
    // instance N_REGISTRA against NUMERO. The frame's own record is not touched here; SetUp writes
    // its progressives separately.
    void riga(Tabella &testate, Tabella &righe, int n, QDate d, int c, const char *telaio, double valore,
              const char *numero, const char *data, const char *causale, const char *netto)
    {
        aggiungi(testate, {{numero, n}, {data, d}, {causale, c}});
        aggiungi(righe, {{numero, n},
                         {data, d},
                         {causale, c},
                         {"TIPO", "M"},
                         {"ARTICOLO", "PANDA"},
                         {"TELAIO", telaio},
                         {"DESC", "Panda"},
                         {"QTA", 1},
                         {netto, valore}});
    }

    // Without dates the request runs in stock mode; a test sets da and a to get the period mode.
    // The tables are passed as pointers to the fixture's members, and lines and headers must keep
    // the same index.
    Richiesta_inventario_mezzi richiesta()
    {
        Richiesta_inventario_mezzi r;
        r.mezzi = &mezzi;
        r.telai = &telai;
        r.causali = &m.causali;
        Tabella *righe[] = {&m.movdet, &fatmov, &bolmov};
        Tabella *testate[] = {&movmag, &fatture, &bolle};
        for (int i = 0; i < 3; ++i) {
            r.righe[i] = righe[i];
            r.testate[i] = testate[i];
        }
        r.officina = &officina;
        r.contratti = &contratti;
        r.ordini = &ordini;
        r.inventario = &inventario;
        // The lower end of the selection stays at its default and the upper end is set above
        // PANDA, so the one vehicle falls inside.
        r.selezione.a = QStringLiteral("ZZZ");
        // The fullest basis: cost, other costs and workshop. Tests that want the bare cost set it
        // to 0.
        r.costo = 3;
        return r;
    }

    // righe() fills this struct by position, so the order of the members must match the order of
    // the values there. Two members of the same type swapped on one side would still compile and
    // the checks would compare the wrong figures.
    struct Riga
    {
        QString descupp, telaio, tipousati, trif;
        double giacenza, pro_car_qu, pro_car_va, pro_sca_qu, pro_sca_va, costotel, entraper, esceper, esceval,
            giacenza_i;
        int senzacosto, impegtel, nrif;
        QDate data_u_car, data_u_sca;
    };
    // Copies the result table into memory, keyed by frame, so the rows of one run can still be
    // compared after the table is emptied. Two rows of the same frame would end up as one entry,
    // the later one; the tests therefore check the returned count as well.
    std::map<QString, Riga> righe()
    {
        std::map<QString, Riga> v;
        Tabella &t = inventario;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            v[t.GetTrimString("TELAIO")] = {
                t.GetTrimString("DESCUPP"), t.GetTrimString("TELAIO"), t.GetTrimString("TIPOUSATI"),
                t.GetTrimString("TRIF"),    t.GetDouble("GIACENZA"),   t.GetDouble("PRO_CAR_QU"),
                t.GetDouble("PRO_CAR_VA"),  t.GetDouble("PRO_SCA_QU"), t.GetDouble("PRO_SCA_VA"),
                t.GetDouble("COSTOTEL"),    t.GetDouble("ENTRAPER"),   t.GetDouble("ESCEPER"),
                t.GetDouble("ESCEVAL"),     t.GetDouble("GIACENZA_I"), t.GetInteger("SENZACOSTO"),
                t.GetInteger("IMPEGTEL"),   t.GetInteger("NRIF"),      t.GetDate("DATA_U_CAR"),
                t.GetDate("DATA_U_SCA")};
        return v;
    }

    Magazzino m;
    Tabella movmag{QStringLiteral("MOVMAG")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        bolmov{QStringLiteral("BOLMOV")}, bolle{QStringLiteral("BOLLE")}, mezzi{QStringLiteral("MEZZI")},
        telai{QStringLiteral("MEZZITEL")}, officina{QStringLiteral("OFFICINA")}, contratti{QStringLiteral("CONTRATT")},
        ordini{QStringLiteral("ORDMOVC")}, inventario{QStringLiteral("_MEZXINV")};
    int carico = 0, vendita = 0;
};

TEST_F(InventarioMezzi, StockModeTakesTheFramesRecords)
{
    const Esito_inventario_mezzi e = Calcola_inventario_mezzi(richiesta());
    EXPECT_EQ(e.telai, 2);
    // Not const, because the map's operator[] adds an empty row for a frame that is not there; the
    // checks then fail on its values. References to rows already found stay valid when another is
    // looked up.
    auto v = righe();
    const Riga &venduto = v[QStringLiteral("ZFA100")];
    EXPECT_EQ(venduto.descupp, QStringLiteral("PANDA - FIAT PANDA"));
    // One letter for each mark set on the frame: U from USATO and Z from KMZERO.
    EXPECT_EQ(venduto.tipousati, QStringLiteral("UZ"));
    EXPECT_DOUBLE_EQ(venduto.costotel, 0); // sold: no value in stock
    // Its value is zero because it was sold, which must not be reported as a missing cost.
    EXPECT_EQ(venduto.senzacosto, 0);
    const Riga &impegnato = v[QStringLiteral("ZFA200")];
    // 9500 + other workshop 180.50 + labour 150 + other costs 300.
    EXPECT_DOUBLE_EQ(impegnato.costotel, 10130.5);
    EXPECT_EQ(impegnato.impegtel, 1);
    EXPECT_EQ(impegnato.nrif, 12); // contract 11 is cancelled
    // The letter tells where the number comes from: C for a contract; the order test below expects
    // O.
    EXPECT_EQ(impegnato.trif, QStringLiteral("C"));

    // "in giacenza - impegnati": the committed frame is left out.
    inventario.Zap();
    Richiesta_inventario_mezzi r = richiesta();
    // Nothing is left: ZFA100 is sold, and ZFA200 is in stock but committed.
    r.giacenza = 2;
    EXPECT_EQ(Calcola_inventario_mezzi(r).telai, 0);
}

// Runs the same request without and with dates and compares the rows frame by frame. The two can
// agree because the period covers each line written in SetUp and the frames' records were filled
// with the totals of those lines.
TEST_F(InventarioMezzi, ThePeriodModeOverTheYearEqualsTheStockMode)
{
    Calcola_inventario_mezzi(richiesta());
    const auto giacenze = righe();
    inventario.Zap();
    Richiesta_inventario_mezzi r = richiesta();
    r.da = {2025, 1, 1};
    r.a = {2025, 12, 31};
    Calcola_inventario_mezzi(r);
    const auto periodo = righe();
    // Checked before the loop because at() throws for a frame that is not there.
    ASSERT_EQ(periodo.size(), 2u);
    for (const auto &[telaio, s] : giacenze) {
        const Riga &p = periodo.at(telaio);
        EXPECT_DOUBLE_EQ(p.giacenza, s.giacenza) << telaio.toStdString();
        EXPECT_DOUBLE_EQ(p.pro_car_qu, s.pro_car_qu) << telaio.toStdString();
        EXPECT_DOUBLE_EQ(p.pro_car_va, s.pro_car_va) << telaio.toStdString();
        EXPECT_DOUBLE_EQ(p.pro_sca_qu, s.pro_sca_qu) << telaio.toStdString();
        EXPECT_DOUBLE_EQ(p.pro_sca_va, s.pro_sca_va) << telaio.toStdString();
        EXPECT_EQ(p.data_u_car, s.data_u_car) << telaio.toStdString();
        EXPECT_EQ(p.data_u_sca, s.data_u_sca) << telaio.toStdString();
        EXPECT_DOUBLE_EQ(p.costotel, s.costotel) << telaio.toStdString();
    }

    // From 01.03: the sold frame was held the day before (opening 0 + 1 -
    // 1 - 0 + 1 = 1), went out once for 12000; the other did not move.
    inventario.Zap();
    // Just the start moves; the end stays at 31 December. The loads of January and February now
    // lie before the period and the sale of 10 March inside it.
    r.da = {2025, 3, 1};
    Calcola_inventario_mezzi(r);
    auto v = righe();
    const Riga &venduto = v[QStringLiteral("ZFA100")];
    EXPECT_DOUBLE_EQ(venduto.entraper, 0);
    EXPECT_DOUBLE_EQ(venduto.esceper, 1);
    EXPECT_DOUBLE_EQ(venduto.esceval, 12000);
    // The same sum that Istruzione_inventario_mezzi writes for GIACENZA_I: the counted movements
    // are undone and those of the period put back. The table itself holds the parts, not the
    // opening stock.
    EXPECT_DOUBLE_EQ(venduto.giacenza_i + venduto.pro_car_qu - venduto.pro_sca_qu - venduto.entraper + venduto.esceper,
                     1);
    const Riga &fermo = v[QStringLiteral("ZFA200")];
    EXPECT_DOUBLE_EQ(fermo.entraper + fermo.esceper, 0);

    // The replay leaves the frames' records as they were.
    telai.GoTop();
    // The first record is ZFA100, and it must still hold the 12000 given in SetUp. A replay that
    // added the sale to the record would change it on each run.
    EXPECT_DOUBLE_EQ(telai.GetDouble("PRO_SCA_VA"), 12000);
}

TEST_F(InventarioMezzi, TheResultStatement)
{
    // The two flags ask for the summary and for the period, the last number for the stock choice.
    // Here it is the detail of a period for frames in stock, so both the stock and the movement
    // conditions must appear.
    const QString d = Istruzione_inventario_mezzi(QStringLiteral("/c"), false, true, 1);
    EXPECT_TRUE(d.contains(QStringLiteral("FROM [/c/_MEZXINV] ")));
    EXPECT_TRUE(d.contains(QStringLiteral("(GIACENZA_I+PRO_CAR_QU-PRO_SCA_QU-ENTRAPER+ESCEPER) AS GIACENZA_I")));
    EXPECT_TRUE(d.contains(QStringLiteral(" WHERE (GIACENZA>0)  AND  ((ENTRAPER<>0)")));
    EXPECT_TRUE(d.endsWith(QStringLiteral("ORDER BY DESCUPP,TELAIO ")));
    const QString s = Istruzione_inventario_mezzi(QStringLiteral("/c"), true, false, 0);
    // With no period and stock choice 0 there is nothing to filter, so the clause must be absent
    // altogether.
    EXPECT_FALSE(s.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(s.contains(QStringLiteral("GROUP BY DESCUPP")));
    // The summary's columns in their order: each date beside its own progressives.
    const QString giacenze = QString(s).remove(QLatin1Char(' '));
    EXPECT_TRUE(giacenze.contains(
        QStringLiteral("SUM(PRO_CAR_QU)ASPRO_CAR_QU,SUM(PRO_CAR_VA)ASPRO_CAR_VA,MAX(DATA_U_CAR)ASDATA_U_CAR,"
                       "SUM(PRO_SCA_QU)ASPRO_SCA_QU,SUM(PRO_SCA_VA)ASPRO_SCA_VA,MAX(DATA_U_SCA)ASDATA_U_SCA,"
                       "SUM(SENZACOSTO)ASSENZACOSTOFROM")))
        << qPrintable(s);
    const QString periodo =
        QString(Istruzione_inventario_mezzi(QStringLiteral("/c"), true, true, 0)).remove(QLatin1Char(' '));
    // In the period summary the value that went out, ESCEVAL, is given under the name PRO_SCA_VA,
    // and the two dates stand together after the progressives instead of each beside its own.
    EXPECT_TRUE(periodo.contains(QStringLiteral(
        "SUM(ESCEVAL)ASPRO_SCA_VA,MAX(DATA_U_CAR)ASDATA_U_CAR,MAX(DATA_U_SCA)ASDATA_U_SCA,SUM(SENZACOSTO)")))
        << qPrintable(periodo);
}

TEST_F(InventarioMezzi, AFrameCommittedByOrderNamesItsFirstOpenOrderLine)
{
    // ZFA300 held and committed by a customer order: the delivered line of
    // order 20 does not count, the open one of order 21 does.
    aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA300"}, {"COSTO", 8000}, {"GIACENZA", 1}, {"IMPEGNATO", 1}});
    aggiungi(ordini, {{"NUMERO", 20}, {"TELAIO", "ZFA300"}, {"ARTICOLO", "PANDA"}, {"QTAORD", 1}, {"QTACONS", 1}});
    // Frame and article are in small letters here, so the search for the order line must ignore
    // case for both.
    aggiungi(ordini, {{"NUMERO", 21}, {"TELAIO", "zfa300"}, {"ARTICOLO", "panda"}, {"QTAORD", 1}});
    // A committed frame no longer held: no commitment and no reference.
    aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA400"}, {"COSTO", 7000}, {"IMPEGNATO", 1}});
    // An open line does exist for ZFA400. The empty reference expected below therefore comes from
    // the frame not being held, not from a search that found nothing.
    aggiungi(ordini, {{"NUMERO", 22}, {"TELAIO", "ZFA400"}, {"ARTICOLO", "PANDA"}, {"QTAORD", 1}});
    Richiesta_inventario_mezzi r = richiesta();
    r.costo = 0;
    // The two frames of SetUp plus the two added here; with the default stock choice a frame that
    // is not held is listed too.
    EXPECT_EQ(Calcola_inventario_mezzi(r).telai, 4);
    auto v = righe();
    EXPECT_EQ(v[QStringLiteral("ZFA300")].impegtel, 1);
    EXPECT_EQ(v[QStringLiteral("ZFA300")].nrif, 21);
    EXPECT_EQ(v[QStringLiteral("ZFA300")].trif, QStringLiteral("O"));
    EXPECT_DOUBLE_EQ(v[QStringLiteral("ZFA300")].costotel, 8000);
    EXPECT_EQ(v[QStringLiteral("ZFA400")].impegtel, 0);
    EXPECT_EQ(v[QStringLiteral("ZFA400")].nrif, 0);
    EXPECT_TRUE(v[QStringLiteral("ZFA400")].trif.isEmpty());
    EXPECT_DOUBLE_EQ(v[QStringLiteral("ZFA400")].costotel, 0);
    EXPECT_EQ(v[QStringLiteral("ZFA400")].senzacosto, 0);
}

} // namespace

TEST_F(InventarioMezzi, ALineOfAMissingCausalIsNamedOnceAndSkipped)
{
    // No causal stands at record 99. The helper writes the number without checking it, so the line
    // reaches the calculation as it is.
    riga(movmag, m.movdet, 3, {2025, 4, 1}, 99, "ZFA200", 500, "N_REGISTRA", "DATA_REG", "CAUSALE", "IMPORTONET");
    Richiesta_inventario_mezzi r = richiesta();
    r.da = {2025, 1, 1};
    r.a = {2025, 12, 31};
    const Esito_inventario_mezzi e = Calcola_inventario_mezzi(r);
    EXPECT_EQ(e.errori, 1);
    EXPECT_EQ(e.messaggi, QStringList{QStringLiteral("ATTENZIONE ! Causale 99 della Registrazione n° 3 del 01.04.2025 "
                                                     "inesistente o errata")});
    // The frame's other line still counts: loaded once, in stock.
    EXPECT_DOUBLE_EQ(righe()[QStringLiteral("ZFA200")].giacenza, 1);
}

TEST_F(InventarioMezzi, TheMakeLimitsBothModes)
{
    // Record 2 is ZFA200, the second frame added in SetUp. ZFA100 keeps an empty make and must
    // drop out.
    modifica(telai, 2, {{"MARCA", "Fiat"}});
    Richiesta_inventario_mezzi r = richiesta();
    // Small letters and a trailing blank against the stored "Fiat": the comparison must ignore
    // both.
    r.marca = QStringLiteral("fiat ");
    EXPECT_EQ(Calcola_inventario_mezzi(r).telai, 1);
    EXPECT_EQ(righe().begin()->first, QStringLiteral("ZFA200"));
    inventario.Zap();
    // In the period ZFA100 has both its load and its sale, so having movements must not bring a
    // frame of another make back in.
    r.da = {2025, 1, 1};
    r.a = {2025, 12, 31};
    EXPECT_EQ(Calcola_inventario_mezzi(r).telai, 1);
    EXPECT_EQ(righe().begin()->first, QStringLiteral("ZFA200"));
}
