#include "demo/contratti_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/comodato.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "masterdata/u_gesartvar.h"
#include "masterdata/u_gescau.h"
#include "masterdata/u_gesmez.h"
#include "masterdata/u_gestel.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <utility>
#include <vector>

namespace vorn::demo {

namespace {

// The scooter dealer the frames come from (a generated brand supplier).
constexpr int kMastro_fornitore = 4001, kConto_fornitore = 1;

struct Telaio_demo
{
    const char *modello, *telaio, *motore;
    double costo;
    int deposito;
    bool usato = false;
    const char *targa = "";
    double prezzo = 0; // sale price of a used frame
};

const Telaio_demo kTelai[] = {
    {"SH125ABS", "ZDCJF7700R5100231", "JF77E5100231", 3150, 1},
    {"SH125ABS", "ZDCJF7700R5100232", "JF77E5100232", 3150, 1},
    {"SH125ABS", "ZDCJF7700R5100245", "JF77E5100245", 3150, 2},
    {"SH125ABS", "ZDCJF7700R5100263", "JF77E5100263", 3150, 2},
    {"BEVERLY300", "ZAPMD3100P5004417", "MD31M5004417", 4380, 1},
    {"BEVERLY300", "ZAPMD3100P5004422", "MD31M5004422", 4380, 1},
    {"BEVERLY300", "ZAPMD3100K5001178", "MD31M5001178", 2600, 2, true, "FZ418KP", 3400},
};

// The charges' codes, the used-vehicle causal, the models and the frames.
bool Anagrafiche(ui::ScriptedServices &servizi, QString *errore)
{
    auto codice = [](const char *c, const char *desc, const char *iva) {
        return Valori{{"ED_CODICE", QString::fromLatin1(c)},     {">ED_CODICE", {}},
                      {"ED_DESC", QString::fromUtf8(desc)},      {"ED_UNITA_MISU", QStringLiteral("NR")},
                      {"ED_ALIQUOTA", QString::fromLatin1(iva)}, {"CB_TIPOCODICE", QStringLiteral("1")}};
    };
    Valori sconto = codice("SCONTOMEZZO", "Sconto sul mezzo", "22");
    sconto.back().second = QStringLiteral("0");
    const QString tipo_q = QString::number(QByteArray(kTipi_causale).indexOf('Q'));
    if (!Inserisci(FM_GESARTVAR,
                   {sconto, codice("IMMIVA", "Immatricolazione - parte IVA", "22"),
                    codice("IMMESE", "Immatricolazione - parte esente", "E15"),
                    codice("LIBIVA", "Libretto di circolazione - parte IVA", "22"),
                    codice("LIBESE", "Libretto di circolazione - parte esente", "E15"),
                    codice("TARIVA", "Targa - parte IVA", "22"), codice("TARESE", "Targa - parte esente", "E15"),
                    codice("PASSESE", "Passaggio di proprietà - parte esente", "E15")},
                   servizi, errore) ||
        // A used vehicle sold under the margin scheme.
        !Inserisci(FM_GESCAU,
                   {{{"ED_DESC", QStringLiteral("Contratto di vendita usato")},
                     {"CB_TIPO", tipo_q},
                     {"CB_USATO", QStringLiteral("1")}}},
                   servizi, errore) ||
        !Inserisci(FM_GESMEZ,
                   {{{"ED_CODICE", "SH125ABS"},
                     {"ED_DESC", "Scooter 125 ABS ruota alta"},
                     {"ED_MARCA", "Honda"},
                     {"ED_MODELLO", "SH 125i ABS"},
                     {"ED_COLORE", "Bianco"},
                     {"AE_CILINDRATA", "125"},
                     {"AE_ANNO", "2025"},
                     {"ED_ALIQUOTA", "22"},
                     {"ED_UNITA_MISU", "NR"},
                     {"AE_PREZZO", "3770,49"},
                     {"AE_COSTO", "3150"},
                     {"AE_MAXSCONTO", "8"},
                     {"CB_IMMLIB", "1"},
                     {"AE_MMCC_FORAB", QString::number(kMastro_fornitore)},
                     {"AE_SSSS_FORAB", QString::number(kConto_fornitore)}},
                    {{"ED_CODICE", "BEVERLY300"},
                     {"ED_DESC", "Scooter 300 hpe ABS/ASR"},
                     {"ED_MARCA", "Piaggio"},
                     {"ED_MODELLO", "Beverly 300"},
                     {"ED_COLORE", "Nero"},
                     {"AE_CILINDRATA", "278"},
                     {"AE_ANNO", "2025"},
                     {"ED_ALIQUOTA", "22"},
                     {"ED_UNITA_MISU", "NR"},
                     {"AE_PREZZO", "5327,87"},
                     {"AE_COSTO", "4380"},
                     {"AE_MAXSCONTO", "5"},
                     {"CB_IMMLIB", "1"},
                     {"AE_MMCC_FORAB", QString::number(kMastro_fornitore)},
                     {"AE_SSSS_FORAB", QString::number(kConto_fornitore)}}},
                   servizi, errore))
        return false;
    TFM_GESTEL *t = ui::openForm(FM_GESTEL);
    QApplication::processEvents();
    bool ok = FM_GESTEL != nullptr;
    for (const Telaio_demo &x : kTelai) {
        if (!ok)
            break;
        t->Scegli_mezzo(QString::fromLatin1(x.modello));
        Valori v{{"ED_TELAIO", QString::fromLatin1(x.telaio)}, {"ED_MOTORE", QString::fromLatin1(x.motore)}};
        if (x.usato)
            v.insert(v.end(), {{"CB_USATO", QStringLiteral("1")},
                               {"ED_TARGA", QString::fromLatin1(x.targa)},
                               {"AE_ANNO", QStringLiteral("2019")},
                               {"AE_KM", QStringLiteral("21400")},
                               {"ED_ALIQUOTA", QStringLiteral("M41")},
                               {"AE_PREZZO", QString::number(x.prezzo, 'f', 0)},
                               {"AE_PREZZOLOR", QString::number(x.prezzo, 'f', 0)}});
        Compila(t, v);
        ok = t->TB_CONFClick();
    }
    if (!ok && t)
        *errore = Errore(t, servizi);
    if (FM_GESTEL)
        FM_GESTEL->close();
    QApplication::processEvents();
    return ok;
}

// The settings records the contract reads (no window edits them): the
// contract settings with the charges' codes, the warehouse's margin-scheme
// code for used vehicles.
bool Impostazioni(QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), con(QStringLiteral("TAB_CON")), mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&con, &mag}, {}, catalogo, true)) {
        *errore = QStringLiteral("impostazioni dei contratti non apribili");
        return false;
    }
    con.GoTop();
    if (con.Eof())
        con.AppendBlank();
    else
        con.Rlock(con.RecNo());
    con.ReplaceLong("N_CONTRA", 0);
    con.ReplaceString("SIGLA", QStringLiteral("VN"));
    const std::pair<const char *, const char *> codici[] = {
        {"CODICESCOM", "SCONTOMEZZO"}, {"CODICEIMM1", "IMMESE"},  {"CODICEIMM2", "IMMIVA"},
        {"CODICELIB1", "LIBIVA"},      {"CODICELIB2", "LIBESE"},  {"CODICETC1", "TARIVA"},
        {"CODICETC2", "TARESE"},       {"CODICEPP", "PASSAGGIO"}, {"CODICEPPE", "PASSESE"}};
    for (const auto &[campo, codice] : codici)
        con.ReplaceString(campo, QString::fromLatin1(codice));
    con.Commit();
    con.Unlock(0);
    mag.GoTop();
    if (!mag.Eof() && mag.GetTrimString("ESESCAUSA").isEmpty()) {
        mag.Rlock(mag.RecNo());
        mag.ReplaceString("ESESCAUSA", QStringLiteral("M41"));
        mag.Commit();
        mag.Unlock(0);
    }
    return true;
}

// The frames bought from the dealer, through a stock load with a line per
// frame, as the movement window enters them.
bool Carico_telai(int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), tel(QStringLiteral("MEZZITEL"));
    if (!Apri_archivi(false, {&cau, &tel}, {}, catalogo, true)) {
        *errore = QStringLiteral("causali e telai non apribili");
        return false;
    }
    int carico = 0;
    cau.SetOrder(0);
    for (cau.GoTop(); !cau.Eof() && carico == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"C" &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"F" && cau.GetTrimString("GIACENZA") == u"+")
            carico = int(cau.RecNo());
    tel.SetOrder(2);
    std::vector<uint32_t> record;
    for (const Telaio_demo &x : kTelai) {
        if (!tel.Seek(QString::fromLatin1(x.telaio).leftJustified(20, u' ')) ||
            tel.GetTrimString("TELAIO") != QLatin1String(x.telaio)) {
            *errore = QStringLiteral("telaio %1 non trovato").arg(QLatin1String(x.telaio));
            return false;
        }
        record.push_back(tel.RecNo());
    }
    if (carico == 0) {
        *errore = QStringLiteral("causale di carico da fornitore assente");
        return false;
    }
    Movimento_magazzino m;
    if (!m.Apri()) {
        *errore = QStringLiteral("movimenti di magazzino non apribili");
        return false;
    }
    // One delivery note per deposit: the load puts each frame in its deposit.
    const QDate giorno = std::min(QDate(anno, 2, 14), QDate::currentDate());
    for (int deposito = 1; deposito <= 2; ++deposito) {
        m.Nuovo();
        bool ok = m.Applica_causale(carico, false);
        m.testata.data = giorno;
        m.testata.mmcc = kMastro_fornitore;
        m.testata.ssss = kConto_fornitore;
        m.testata.dep_entra = deposito;
        m.testata.n_document = 2416 + deposito;
        m.testata.data_doc = giorno;
        for (size_t i = 0; ok && i < std::size(kTelai); ++i) {
            const Telaio_demo &x = kTelai[i];
            if (x.deposito != deposito)
                continue;
            Nuova_riga_movimento r;
            r.tipo = QStringLiteral("M");
            r.articolo = QString::fromLatin1(x.modello);
            r.telaio = QString::fromLatin1(x.telaio);
            r.qta = 1;
            r.prezzo = x.costo;
            ok = m.Aggiungi_riga(r);
            if (ok) {
                // The frame chosen on the line, as the window records it.
                Tabella &b = m.Buffer();
                b.ReplaceDouble("RECTEL", record[i]);
                b.Commit();
            }
        }
        if (!ok || !m.Salva()) {
            *errore = QStringLiteral("carico dei telai nel deposito %1 non registrato").arg(deposito);
            return false;
        }
    }
    tel.Refresh();
    for (size_t i = 0; i < record.size(); ++i) {
        tel.Go(record[i]);
        if (tel.GetDouble("GIACENZA") != 1 || tel.GetInteger("DEPOSITO") != kTelai[i].deposito) {
            *errore = QStringLiteral("telaio %1 non in giacenza dopo il carico").arg(QLatin1String(kTelai[i].telaio));
            return false;
        }
    }
    return true;
}

// Two loan-for-use contracts for the first two customers, with their
// interventions, through the contract's own save.
bool Comodati(int anno, QString *errore)
{
    Tabella clienti(QStringLiteral("CLIENTI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti}, {QStringLiteral("CLIENTI")}, catalogo, true)) {
        *errore = QStringLiteral("CLIENTI non aperto");
        return false;
    }
    std::vector<std::pair<int, int>> conti;
    clienti.SetOrder(1);
    for (clienti.GoTop(); !clienti.Eof() && conti.size() < 2; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") > 0 && clienti.GetLong("SSSS") > 0)
            conti.emplace_back(clienti.GetLong("MMCC"), clienti.GetLong("SSSS"));
    clienti.Close();
    struct Comodato_demo
    {
        QDate data;
        double bene, installazione;
        const char *durata, *note;
        int giorni;
        std::vector<Intervento_comodato> interventi;
    };
    const Comodato_demo righe[] = {
        {QDate(anno, 2, 3),
         1850,
         220,
         "36 mesi",
         "Macchina caffè professionale due gruppi con macinadosatore",
         15,
         {{QDate(anno, 2, 5), QStringLiteral("Installazione e taratura"), 120, 0, false},
          {QDate(anno, 4, 18), QStringLiteral("Sostituzione guarnizioni gruppo"), 45.50, 0, false}}},
        {QDate(anno, 3, 10),
         940,
         80,
         "24 mesi",
         "Vetrina frigorifera per bibite",
         30,
         {{QDate(anno, 3, 12), QStringLiteral("Consegna e collaudo"), 60, 0, false}}},
    };
    Contratto_comodato c;
    if (!c.Apri()) {
        *errore = QStringLiteral("tabelle dei comodati non aperte");
        return false;
    }
    for (size_t i = 0; i < conti.size() && i < std::size(righe); ++i) {
        const Comodato_demo &r = righe[i];
        Dati_comodato d;
        d.data = r.data;
        d.mmcc = conti[i].first;
        d.ssss = conti[i].second;
        d.costo_bene = r.bene;
        d.costo_installazione = r.installazione;
        d.durata = QString::fromLatin1(r.durata);
        d.giorni_ordini = r.giorni;
        d.note = QString::fromUtf8(r.note);
        d.penali = QStringLiteral("Mancata restituzione del bene: addebito del costo del bene.");
        Esito_comodato e;
        if (!c.Salva(d, r.interventi, e)) {
            *errore = QStringLiteral("contratto di comodato non salvato");
            return false;
        }
    }
    return true;
}

} // namespace

bool Riempi_contratti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error)
{
    Imposta_aree_demo(areas, company, year);
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;
    QString e;
    bool ok = false;
    try {
        ok = Anagrafiche(servizi, &e) && Impostazioni(&e) && Carico_telai(anno, &e) && Comodati(anno, &e);
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    if (!ok && error)
        *error = QStringLiteral("Impostazioni dei contratti dimostrative: ") + e;
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
