// The demo made on a given day holds what a shop's files hold that day:
// nothing dated after it, the open year's first invoices, DDTs by carrier
// and agents' invoices already there on 2 January, the new year opened from
// the closed one through the openings of articles, vehicles, packaging and
// the customers' deposits, no stock below zero, and drivers' lists of
// documents with an amount.
#include "platform/table/table.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace fs = std::filesystem;
using namespace vorn;

namespace {

QString testo(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

std::string campo(const QString &nome)
{
    return nome.toStdString();
}

// Every live record of a table.
template <class F> void Ogni_record(const fs::path &dbf, F f)
{
    Table t;
    t.Open(dbf);
    for (t.GoTop(); !t.Eof(); t.Skip())
        if (!t.IsDeleted())
            f(t);
}

// Dates that lie ahead by nature: due dates and expected collections,
// delivery dates, the ends of periods, a price list's scheduled change, the
// planned periods of campaigns and trips.
bool Data_futura_ammessa(const QString &tabella, const QString &nome)
{
    static const QStringList campi{QStringLiteral("SCADENZA"),   QStringLiteral("INCASSO"),
                                   QStringLiteral("DATACON"),    QStringLiteral("CONSEGNA"),
                                   QStringLiteral("DATA_O_CON"), QStringLiteral("DI_DATAFLA"),
                                   QStringLiteral("DATAFIN"),    QStringLiteral("DATAAGG")};
    static const QStringList periodi{QStringLiteral("CAMPAGNE.DBF"), QStringLiteral("CAMPADET.DBF"),
                                     QStringLiteral("TRU_TRAS.DBF")};
    return campi.contains(nome) || nome.startsWith(QStringLiteral("SCA_DATA")) ||
           (nome == u"DATAINI" && periodi.contains(tabella));
}

// "table.field record: date" of every date after oggi in the folder's tables.
QStringList Date_dopo(const fs::path &cartella, const QDate &oggi)
{
    QStringList dopo;
    for (const auto &f : fs::directory_iterator(cartella)) {
        const QString nome = QString::fromStdString(f.path().filename().string()).toUpper();
        if (!nome.endsWith(QStringLiteral(".DBF")) || nome.startsWith(u'_'))
            continue;
        Table t;
        t.Open(f.path());
        std::vector<QString> date;
        for (int n = 1; n <= t.FieldCount(); ++n)
            if (t.FieldType(n) == 'D' && !Data_futura_ammessa(nome, t.FieldName(n)))
                date.push_back(t.FieldName(n));
        for (t.GoTop(); !date.empty() && !t.Eof(); t.Skip())
            for (const QString &d : date)
                if (!t.IsDeleted() && t.GetDate(campo(d)) > oggi)
                    dopo << QStringLiteral("%1.%2 %3: %4")
                                .arg(nome, d)
                                .arg(t.RecNo())
                                .arg(t.GetDate(campo(d)).toString(QStringLiteral("dd.MM.yyyy")));
    }
    return dopo;
}

// "table key: quantity" of every stock below zero in a year's area.
QStringList Giacenze_negative(const fs::path &anno)
{
    QStringList negative;
    auto sotto = [&](const QString &dove, double qta) {
        if (qta < 0)
            negative << dove + QStringLiteral(": ") + QString::number(qta);
    };
    Ogni_record(anno / "ARTICOLI.DBF", [&](Table &t) {
        sotto(QStringLiteral("ARTICOLI ") + t.GetTrimString("CODICE"), t.GetDouble("GIACENZA"));
    });
    Ogni_record(anno / "DEPOSITI.DBF", [&](Table &t) {
        for (int n = 1; n <= 32; ++n)
            sotto(QStringLiteral("DEPOSITI %1 %2 deposito %3")
                      .arg(t.GetTrimString("TIPO"), t.GetTrimString("CODICE"))
                      .arg(n),
                  t.GetDouble(campo(QStringLiteral("QTA%1").arg(n))));
    });
    Ogni_record(anno / "MEZZI.DBF", [&](Table &t) {
        sotto(QStringLiteral("MEZZI ") + t.GetTrimString("CODICE"), t.GetDouble("GIACENZA"));
    });
    Ogni_record(anno / "MEZZITEL.DBF", [&](Table &t) {
        sotto(QStringLiteral("MEZZITEL ") + t.GetTrimString("TELAIO"), t.GetDouble("GIACENZA"));
        if (t.GetDouble("GIACENZA") > 1)
            negative << QStringLiteral("MEZZITEL %1 più di un pezzo").arg(t.GetTrimString("TELAIO"));
    });
    Ogni_record(anno / "IMBALLI.DBF", [&](Table &t) {
        sotto(QStringLiteral("IMBALLI ") + t.GetTrimString("CODICE"), t.GetDouble("GIACENZA"));
    });
    Ogni_record(anno / "IMBCLI.DBF", [&](Table &t) {
        sotto(QStringLiteral("IMBCLI %1/%2 %3")
                  .arg(t.GetLong("MMCC"))
                  .arg(t.GetLong("SSSS"))
                  .arg(t.GetTrimString("IMBALLO")),
              t.GetDouble("GIACENZA"));
    });
    return negative;
}

class DemoDelGiorno : public ::testing::TestWithParam<QDate>
{
};

// The openings read back against the closed year, as the jobs carry it:
// every article's positive stock loaded on 1 January and set as its opening
// stock, every frame in stock one unit of its model, every customer's
// positive packaging balance a movement of kind "I", every article's
// positive quantity in deposit at a customer its opening quantity there.
void Aperture_lette(const fs::path &chiuso, const fs::path &aperto, int anno)
{
    const QDate primo(anno, 1, 1);
    std::map<QString, double> articoli_chiusi, caricati, inizio_anno;
    Ogni_record(chiuso / "ARTICOLI.DBF", [&](Table &t) {
        if (t.GetDouble("GIACENZA") > 0)
            articoli_chiusi[t.GetTrimString("CODICE")] = t.GetDouble("GIACENZA");
    });
    std::set<QString> telai_chiusi, telai_caricati;
    Ogni_record(chiuso / "MEZZITEL.DBF", [&](Table &t) {
        if (t.GetDouble("GIACENZA") > 0)
            telai_chiusi.insert(t.GetTrimString("TELAIO"));
    });
    Ogni_record(aperto / "MOVDET.DBF", [&](Table &t) {
        if (t.GetDate("DATA_REG") != primo)
            return;
        if (t.GetTrimString("TIPO") == u"M") {
            EXPECT_DOUBLE_EQ(t.GetDouble("QTA"), 1) << t.GetTrimString("TELAIO").toStdString();
            telai_caricati.insert(t.GetTrimString("TELAIO"));
        } else
            caricati[t.GetTrimString("ARTICOLO")] += t.GetDouble("QTA");
    });
    ASSERT_FALSE(articoli_chiusi.empty());
    ASSERT_FALSE(telai_chiusi.empty());
    EXPECT_EQ(caricati, articoli_chiusi);
    EXPECT_EQ(telai_caricati, telai_chiusi);
    Ogni_record(aperto / "ARTICOLI.DBF", [&](Table &t) {
        if (t.GetDouble("GIACENZA_I") != 0)
            inizio_anno[t.GetTrimString("CODICE")] = t.GetDouble("GIACENZA_I");
    });
    EXPECT_EQ(inizio_anno, articoli_chiusi);
    double mezzi_inizio = 0;
    Ogni_record(aperto / "MEZZI.DBF", [&](Table &t) { mezzi_inizio += t.GetDouble("GIACENZA_I"); });
    EXPECT_DOUBLE_EQ(mezzi_inizio, double(telai_chiusi.size()));

    using Saldo = std::tuple<long, long, QString>;
    std::map<Saldo, double> imballi_chiusi, imballi_aperti, giaini;
    std::map<QString, double> tipi_chiusi, tipi_giaini;
    auto saldo = [](Table &t) { return Saldo{t.GetLong("MMCC"), t.GetLong("SSSS"), t.GetTrimString("IMBALLO")}; };
    Ogni_record(chiuso / "IMBCLI.DBF", [&](Table &t) {
        if (t.GetDouble("GIACENZA") > 0) {
            imballi_chiusi[saldo(t)] = t.GetDouble("GIACENZA");
            tipi_chiusi[t.GetTrimString("IMBALLO")] += t.GetDouble("GIACENZA");
        }
    });
    Ogni_record(aperto / "IMBDET.DBF", [&](Table &t) {
        if (t.GetTrimString("TIPO") == u"I") {
            EXPECT_EQ(t.GetDate("DATA"), primo);
            imballi_aperti[saldo(t)] += t.GetDouble("QTA");
        }
    });
    Ogni_record(aperto / "IMBCLI.DBF", [&](Table &t) {
        if (t.GetDouble("GIAINI") != 0)
            giaini[saldo(t)] = t.GetDouble("GIAINI");
    });
    Ogni_record(aperto / "IMBALLI.DBF", [&](Table &t) {
        if (t.GetDouble("GIAINI") != 0)
            tipi_giaini[t.GetTrimString("CODICE")] = t.GetDouble("GIAINI");
    });
    ASSERT_FALSE(imballi_chiusi.empty());
    EXPECT_EQ(imballi_aperti, imballi_chiusi);
    EXPECT_EQ(giaini, imballi_chiusi);
    EXPECT_EQ(tipi_giaini, tipi_chiusi);

    // The articles in deposit at the customers: the closed year's final
    // quantity (opening + loaded - unloaded), when above zero, as the
    // opening one.
    std::map<Saldo, double> depositi_chiusi, depositi_aperti;
    auto deposito = [](Table &t) { return Saldo{t.GetLong("MMCC"), t.GetLong("SSSS"), t.GetTrimString("ARTICOLO")}; };
    Ogni_record(chiuso / "CLIDEPAR.DBF", [&](Table &t) {
        const double q = t.GetDouble("QTAINI") + t.GetDouble("QTACAR") - t.GetDouble("QTASCA");
        if (q > 0)
            depositi_chiusi[deposito(t)] = q;
    });
    Ogni_record(aperto / "CLIDEPAR.DBF", [&](Table &t) {
        if (t.GetDouble("QTAINI") != 0)
            depositi_aperti[deposito(t)] = t.GetDouble("QTAINI");
    });
    ASSERT_FALSE(depositi_chiusi.empty());
    EXPECT_EQ(depositi_aperti, depositi_chiusi);
}

} // namespace

TEST_P(DemoDelGiorno, HoldsWhatAShopsFilesHoldThatDay)
{
    const QDate oggi = GetParam();
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"),
            {testo(home), QStringLiteral("--ridotta"), QStringLiteral("--data"),
             oggi.toString(QStringLiteral("dd.MM.yyyy"))});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const fs::path ditta = home / "dati" / "BELLINI", aperto = ditta / std::to_string(oggi.year()),
                   chiuso = ditta / std::to_string(oggi.year() - 1);

    // Nothing after the day, in both years and in the company's tables.
    for (const fs::path &cartella : {chiuso, aperto, ditta}) {
        const QStringList dopo = Date_dopo(cartella, oggi);
        EXPECT_TRUE(dopo.isEmpty()) << cartella.string() << "\n" << dopo.join(u'\n').toStdString();
    }

    // The open year's invoices (an agent's among them) and a DDT by
    // carrier; the invoices, DDTs and supplier orders of both years on days
    // the shop is open (not Sunday, not New Year's Day).
    {
        int fatture = 0, di_agenti = 0, con_vettore = 0;
        auto aperto_il = [](const QDate &d) {
            return d.dayOfWeek() != Qt::Sunday && !(d.month() == 1 && d.day() == 1);
        };
        for (const fs::path &anno : {chiuso, aperto}) {
            Ogni_record(anno / "FATTURE.DBF", [&](Table &t) {
                EXPECT_TRUE(aperto_il(t.GetDate("DATA"))) << anno.string() << " fattura " << t.GetLong("NUMERO");
                if (anno == aperto) {
                    ++fatture;
                    di_agenti += t.GetLong("CODAGE") > 0 && t.GetDouble("TPROV") > 0;
                }
            });
            Ogni_record(anno / "BOLLE.DBF", [&](Table &t) {
                EXPECT_TRUE(aperto_il(t.GetDate("DATA"))) << anno.string() << " DDT " << t.GetLong("NUMERO");
                if (anno == aperto && t.GetLong("CODVET") > 0) {
                    ++con_vettore;
                    EXPECT_FALSE(t.GetTrimString("VETTORE").isEmpty()) << t.GetLong("NUMERO");
                    EXPECT_EQ(t.GetTrimString("CONSEGNA"), QStringLiteral("Vettore")) << t.GetLong("NUMERO");
                    EXPECT_EQ(t.GetDate("DATARITIRO"), t.GetDate("DATA")) << t.GetLong("NUMERO");
                }
            });
            Ogni_record(anno / "ORDFOR.DBF", [&](Table &t) {
                EXPECT_TRUE(aperto_il(t.GetDate("DATA")))
                    << anno.string() << " ordine fornitore " << t.GetLong("NUMERO");
            });
        }
        EXPECT_GE(fatture, 2);
        EXPECT_GE(di_agenti, 1);
        EXPECT_GE(con_vettore, 1);
    }

    Aperture_lette(chiuso, aperto, oggi.year());

    for (const fs::path &anno : {chiuso, aperto}) {
        const QStringList negative = Giacenze_negative(anno);
        EXPECT_TRUE(negative.isEmpty()) << anno.string() << "\n" << negative.join(u'\n').toStdString();
    }

    // The drivers' lists carry the documents the driver collects or
    // delivers: the invoices with their amount, no order (an order carries
    // none).
    {
        int righe = 0, fatture = 0;
        Ogni_record(aperto / "GIODIMOV.DBF", [&](Table &t) {
            ++righe;
            const QString tipo = t.GetTrimString("TIPODOC");
            EXPECT_NE(tipo, QStringLiteral("O")) << t.GetLong("NUMDOC");
            if (tipo == u"F") {
                ++fatture;
                EXPECT_GT(t.GetDouble("TGEN"), 0) << t.GetLong("NUMDOC");
            }
        });
        EXPECT_GT(righe, 0);
        EXPECT_GT(fatture, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(VornDemo, DemoDelGiorno, ::testing::Values(QDate(2026, 1, 2), QDate(2026, 6, 15)),
                         [](const ::testing::TestParamInfo<QDate> &i) {
                             return i.param.toString(QStringLiteral("'fatta_il_'dd_MM_yyyy")).toStdString();
                         });
