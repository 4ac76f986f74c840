/*
 * Builds two hundred household articles by crossing twenty base products with ten variants, and
 * stores each through Salva_articolo. The session folders are set first, then the archives are
 * opened and the general settings written, because the saves come after them. For every article
 * the header values go into a Dati_articolo as text, while suppliers, translations, alternatives,
 * components and customer prices go as rows into the grid buffers of the one archive object shared
 * by all articles. The flag ok links the stages: once it is false no further article is started,
 * but the closing and the session reset still run.
 */
#include "demo/articoli_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <cmath>
#include <iterator>

namespace vorn::demo {

namespace {

// Gives two decimals and a decimal comma, so 3.9 becomes "3,90". It serves the text values of the
// article and price list; the grid buffers take plain doubles.
QString Numero(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The description and the English name are read as UTF-8, the unit as Latin-1, so um should stay
// within Latin-1.
struct Voce
{
    const char *descrizione;
    const char *um;
    double prezzo;
    const char *inglese;
};

// Twenty shelves of ten articles each.
const Voce kVoci[] = {
    {"Secchio in plastica", "PZ", 3.90, "Plastic bucket"},
    {"Scopa per esterni", "PZ", 7.50, "Outdoor broom"},
    {"Paletta con manico lungo", "PZ", 5.20, "Long-handled dustpan"},
    {"Mocio in microfibra", "PZ", 6.80, "Microfibre mop"},
    {"Guanti in lattice", "CF", 2.40, "Latex gloves"},
    {"Spugna abrasiva", "CF", 1.90, "Scouring sponge"},
    {"Cesto portabiancheria", "PZ", 12.90, "Laundry basket"},
    {"Stendibiancheria da balcone", "PZ", 24.50, "Balcony clothes airer"},
    {"Lampadina LED", "PZ", 4.60, "LED bulb"},
    {"Prolunga elettrica", "PZ", 9.90, "Extension lead"},
    {"Ciabatta multipresa", "PZ", 11.50, "Power strip"},
    {"Nastro isolante", "PZ", 1.20, "Insulating tape"},
    {"Colla universale", "PZ", 3.30, "All-purpose glue"},
    {"Silicone sigillante", "PZ", 5.90, "Silicone sealant"},
    {"Pennello piatto", "PZ", 2.70, "Flat paintbrush"},
    {"Rullo per pittura", "PZ", 6.40, "Paint roller"},
    {"Cacciavite a taglio", "PZ", 3.10, "Flat screwdriver"},
    {"Pinza universale", "PZ", 8.90, "Combination pliers"},
    {"Metro a nastro", "PZ", 4.90, "Tape measure"},
    {"Lucchetto in ottone", "PZ", 7.20, "Brass padlock"},
};
const char *const kMisure[] = {"piccolo", "medio", "grande", "extra", "bianco",
                               "nero",    "rosso", "blu",    "verde", "confezione 3 pezzi"};

} // namespace

bool Riempi_articoli_scheda_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &year, QString *error)
{
    Imposta_aree_demo(areas, company, year);
    // No question may come up: a question is a failure.
    ui::ScriptedServices servizi;
    bool ok = true;
    {
        // The inner block ends the life of the archives before the session folders are cleared
        // below, while servizi outlives it because its prompt texts are still needed for the last
        // error message.
        Archivi_articolo a;
        try {
            ok = a.Apri();
            if (ok) {
                // Internal EAN-13 codes "200" + number + check digit.
                Tabella &m = a.tab_mag();
                // The settings are kept in record 1: an empty table gets that record, otherwise
                // the existing one is changed in place.
                if (m.RecCount() == 0)
                    m.AppendBlank();
                else
                    m.Go(1);
                m.ReplaceString("BARRE_AUT", QStringLiteral("S"));
                m.ReplaceString("BARRE_PRE", QStringLiteral("200"));
                m.ReplaceDouble("BARRE_LUN", 13);
                m.ReplaceString("DEPOSITI", QStringLiteral("S"));
                // Document lines start from the article code.
                m.ReplaceString("DISCOTRA", QStringLiteral("S"));
                m.Commit();
                m.Unlock(0);
            }
        } catch (const TableError &e) {
            ok = false;
            if (error)
                *error = QString::fromUtf8(e.what());
        }
        Opzioni_articolo o;
        int n = 0;
        // Both loops test ok, so a failure in the inner one ends the outer one too. n runs on
        // across shelves as v * 10 + k + 1, giving CASA0001 to CASA0200; the links between
        // articles below rely on this numbering.
        for (size_t v = 0; ok && v < std::size(kVoci); ++v)
            for (size_t k = 0; ok && k < std::size(kMisure); ++k) {
                ++n;
                const Voce &x = kVoci[v];
                const QString codice = QStringLiteral("CASA%1").arg(n, 4, 10, QLatin1Char('0'));
                // The variant raises the base price by 0, 15, 30 or 45 percent in turn, rounded to
                // cents. For the bucket at 3.90 and k = 2 this gives 5.07; the other prices derive
                // from it by multiplying with a percentage, rounding and dividing by 100, so
                // PREZZO_2 is round(456.3) / 100 = 4.56 and COSTO_ULT is 2.79.
                const double prezzo = std::round(x.prezzo * (1 + 0.15 * double(k % 4)) * 100) / 100;
                Dati_articolo s;
                // SSSS_FORAB cycles through 1 to 8 by shelf, so shelves 0, 8 and 16 share supplier
                // 4001/1. The supplier grid row below uses the same formula and the same 55
                // percent cost; change them together.
                s.articolo = {
                    {QStringLiteral("CODICE"), codice},
                    {QStringLiteral("DESC"),
                     QString::fromUtf8(x.descrizione) + QLatin1Char(' ') + QString::fromUtf8(kMisure[k])},
                    {QStringLiteral("UNITA_MISU"), QString::fromLatin1(x.um)},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("22")},
                    {QStringLiteral("GRUPPO"), QStringLiteral("CASA")},
                    {QStringLiteral("MMCC_FORAB"), QStringLiteral("4001")},
                    {QStringLiteral("SSSS_FORAB"), QString::number(1 + int(v % 8))},
                    {QStringLiteral("PREZZO_1"), Numero(prezzo)},
                    {QStringLiteral("PREZZO_2"), Numero(std::round(prezzo * 90) / 100)},
                    {QStringLiteral("PREZZO_3"), Numero(std::round(prezzo * 82) / 100)},
                    {QStringLiteral("SCONTOL_2"), QStringLiteral("5")},
                    {QStringLiteral("RICARICO1"), QStringLiteral("80")},
                    {QStringLiteral("COSTO_ULT"), Numero(std::round(prezzo * 55) / 100)},
                    {QStringLiteral("UBICAZIONE"), QStringLiteral("CASA-%1-%2").arg(v + 1).arg(k + 1)},
                    {QStringLiteral("STAMPA_LIS"), QStringLiteral("N")},
                    {QStringLiteral("CONSIDERA"), QStringLiteral("N")},
                };
                s.listini = {{QStringLiteral("PREZZO_8"), Numero(std::round(prezzo * 75) / 100)},
                             {QStringLiteral("SCONTOL_8"), QStringLiteral("10")}};
                // The stock comes in by the year's opening inventory.
                if (k == 0)
                    s.note = {{QStringLiteral("NOTE_A"), QStringLiteral("Disponibile in dieci varianti")}};
                try {
                    // Adds one row to a grid buffer: the blank record must exist before riempi
                    // sets its fields, and Commit closes the row.
                    auto riga = [&a](Griglia_articolo g, const std::function<void(Table &)> &riempi) {
                        Tabella &b = a.buffer(g);
                        b.AppendBlank();
                        riempi(b);
                        b.Commit();
                    };
                    // The buffers are reused from one article to the next, so all grids are
                    // emptied first; otherwise the rows of the previous article would still be
                    // there at the next save.
                    for (int gr = 0; gr < kGriglie_articolo; ++gr)
                        a.buffer(Griglia_articolo(gr)).Zap();
                    riga(Griglia_articolo::Fornitori, [&](Table &b) {
                        b.ReplaceDouble("MMCC", 4001);
                        b.ReplaceDouble("SSSS", double(1 + v % 8));
                        b.ReplaceDouble("COSTO", std::round(prezzo * 55) / 100);
                        b.ReplaceDouble("SCONTO1", 5);
                    });
                    riga(Griglia_articolo::Traduzioni, [&](Table &b) {
                        b.ReplaceString("CODLIN", QStringLiteral("EN"));
                        b.ReplaceString("DESC1", QString::fromUtf8(x.inglese));
                    });
                    if (k > 0)
                        riga(Griglia_articolo::Alternativi, [&](Table &b) {
                            // Each variant names the one before it, as CASA0012 names CASA0011.
                            // The first of a shelf is left out, since n - 1 would be the last
                            // article of the shelf before, or number 0 for the very first.
                            b.ReplaceString("CODICEALT", QStringLiteral("CASA%1").arg(n - 1, 4, 10, QLatin1Char('0')));
                        });
                    // The three-piece pack is a kit of the first three sizes.
                    if (k == 9)
                        for (int c = 0; c < 3; ++c)
                            riga(Griglia_articolo::Componenti, [&](Table &b) {
                                // With k = 9, n - 9 is the first article of the same shelf:
                                // CASA0010 is made of CASA0001, CASA0002 and CASA0003, which were
                                // saved earlier in the run.
                                b.ReplaceString("CODICECOM",
                                                QStringLiteral("CASA%1").arg(n - 9 + c, 4, 10, QLatin1Char('0')));
                                // The three quantities, 0.5, 0.25 and 0.25, add up to 1.
                                b.ReplaceDouble("QTACOM", c == 0 ? 0.5 : 0.25);
                                b.ReplaceDouble("COSTOCOM", std::round(prezzo * 50) / 100);
                                b.ReplaceDouble("LIVELLOCOM", c + 1);
                            });
                    if (v % 5 == 0)
                        riga(Griglia_articolo::Clienti, [&](Table &b) {
                            // Reached for shelves 0, 5, 10 and 15 only; there the ten variants go
                            // to customers 1101/1 to 1101/10, one each, at 85 percent of the
                            // price.
                            b.ReplaceDouble("MMCC", 1101);
                            b.ReplaceDouble("SSSS", double(1 + k));
                            b.ReplaceDouble("PREZZO", std::round(prezzo * 85) / 100);
                            b.ReplaceDouble("SCONTO1", 3);
                        });
                } catch (const TableError &e) {
                    ok = false;
                    if (error)
                        *error = QString::fromUtf8(e.what());
                    // Leaves before the save, so an article whose grid rows are incomplete is not
                    // stored.
                    break;
                }
                if (!Salva_articolo(a, s, o)) {
                    ok = false;
                    if (error)
                        *error = QStringLiteral("Articolo ") + codice + QStringLiteral(": ") +
                                 servizi.prompts.texts().join(QLatin1Char(' '));
                }
                // Runs after a failed save as well, so the locks are released before the archives
                // are closed.
                a.Sblocca_tabelle(true);
            }
        a.Chiudi();
    }
    // Covers failures that left no text, such as Apri returning false; a message already set is
    // kept because it is more precise.
    if (!ok && error && error->isEmpty())
        *error = QStringLiteral("Articoli dimostrativi: ") + servizi.prompts.texts().join(QLatin1Char(' '));
    // The session is shared state: the folders set at the start are cleared on success and on
    // failure alike.
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
