#include "lib/magazzino/controlli_riga_movimento.h"

#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorn;
using namespace vorn::test;

namespace {

Contesto_riga_movimento contesto(const char *tipo, const char *cli_for, const char *segno)
{
    Contesto_riga_movimento c;
    c.tipo = QString::fromLatin1(tipo);
    c.cli_for = QString::fromLatin1(cli_for);
    c.segno = QString::fromLatin1(segno);
    c.agg_tf = true;
    c.esecarusa = QStringLiteral("MC");
    c.esescausa = QStringLiteral("MS");
    c.iva_sconto_merce = QStringLiteral("SM");
    c.mmcc = 40;
    c.ssss = 3;
    c.mmcc_usati = 60;
    c.ssss_usati = 9;
    return c;
}

struct Telai
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella mezzitel, mezzi, tab_iva, tab_mag;
    uint32_t veicolo = 0, in_stock = 0, impegnato = 0;
    Telai()
    {
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        aggiungi(tab_mag, {{"N_REGISTRA", 0}});
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", "MS"}, {"ESENZIONE", "Margine art. 36"}});
        aggiungi(tab_iva, {{"CODICE", "MC"}, {"ESENZIONE", "Margine art. 36"}});
        veicolo = aggiungi(mezzi, {{"CODICE", "MOTO125"},
                                   {"DESC", "Scooter 125"},
                                   {"MODELLO", "SH"},
                                   {"MARCA", "HONDA"},
                                   {"COLORE", "BLU"},
                                   {"ANNO", 2025},
                                   {"CILINDRATA", 125},
                                   {"ALIQUOTA", "22"},
                                   {"PREZZO", 3000},
                                   {"PREZZOLOR", 3660},
                                   {"MMCC_RICAV", 70},
                                   {"SSSS_RICAV", 5}});
        in_stock = aggiungi(mezzitel, {{"CODICE", "MOTO125"},
                                       {"TELAIO", "T100"},
                                       {"DESC", "Scooter 125 T100"},
                                       {"ALIQUOTA", "22"},
                                       {"GIACENZA", 1},
                                       {"COSTO", 2000},
                                       {"PREZZO", 3100},
                                       {"PREZZOLOR", 3782}});
        impegnato = aggiungi(
            mezzitel,
            {{"CODICE", "MOTO125"}, {"TELAIO", "T200"}, {"ALIQUOTA", "22"}, {"GIACENZA", 1}, {"IMPEGNATO", 1}});
    }
    Riga_telaio riga(double prezzo = 0, bool da_ordine = false)
    {
        Riga_telaio r;
        r.veicolo = QStringLiteral("MOTO125");
        r.record_veicolo = veicolo;
        r.desc = QStringLiteral("Scooter 125");
        r.iva = QStringLiteral("22");
        r.prezzo = prezzo;
        r.da_ordine = da_ordine;
        return r;
    }
    // The frame typed on a line of the scooter, lista the list of the available ones.
    Parametri_telaio_riga telaio(const Riga_telaio &r, const QString &digitato, const std::function<uint32_t()> &lista)
    {
        return {.mezzitel = mezzitel,
                .mezzi = mezzi,
                .tab_iva = tab_iva,
                .tab_mag = tab_mag,
                .riga = r,
                .digitato = digitato,
                .lista = lista};
    }
};

const QString kEsiste = QStringLiteral(
    "ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei seguenti motivi :\n\n");

} // namespace

TEST(ControlliRigaMovimento, Units)
{
    ui::ScriptedServices servizi;
    struct
    {
        Contesto_riga_movimento c;
        const char *tipo, *digitata, *attesa, *iva, *messaggio;
    } casi[] = {
        {contesto("S", "C", "-"), "A", "sm", "SM", "SM", nullptr},
        {contesto("V", "", "-"), "A", "im", "  ", "22", nullptr},
        {contesto("S", "C", "-"), "A", "OM", nullptr, nullptr,
         "ATTENZIONE ! Impossibile selezionare Omaggi per la Vendita al Dettaglio"},
        {contesto("S", "C", "-"), "V", "SM", nullptr, nullptr,
         "ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"},
        {contesto("C", "F", "+"), "A", "SM", nullptr, nullptr,
         "ATTENZIONE ! Impossibile selezionare l'unita di misura SM"},
        {contesto("M", "", ""), "A", "OM", nullptr, nullptr,
         "ATTENZIONE ! Impossibile selezionare l'unita di misura OM"},
        {contesto("C", "F", "+"), "A", "PZ", "PZ", "22", nullptr},
    };
    for (const auto &k : casi) {
        servizi.prompts.calls.clear();
        QString unita, iva = QStringLiteral("22");
        const bool ok =
            Controlla_unita_riga(k.c, QString::fromLatin1(k.tipo), QString::fromLatin1(k.digitata), unita, iva);
        EXPECT_EQ(ok, k.attesa != nullptr) << k.digitata;
        if (k.attesa) {
            EXPECT_EQ(unita, QString::fromLatin1(k.attesa));
            EXPECT_EQ(iva, QString::fromLatin1(k.iva));
            EXPECT_TRUE(servizi.prompts.calls.empty());
        } else {
            ASSERT_EQ(servizi.prompts.calls.size(), 1u);
            EXPECT_EQ(servizi.prompts.calls[0].text, QString::fromUtf8(k.messaggio));
        }
    }
    Contesto_riga_movimento senza = contesto("V", "", "-");
    senza.iva_sconto_merce.clear();
    QString unita, iva;
    EXPECT_FALSE(Controlla_unita_riga(senza, QStringLiteral("A"), QStringLiteral("SM"), unita, iva));
}

TEST(ControlliRigaMovimento, VatCodes)
{
    ui::ScriptedServices servizi;
    Contesto_riga_movimento scarico = contesto("S", "C", "-");
    Contesto_riga_movimento carico = contesto("C", "F", "+");
    Contesto_riga_movimento usati = contesto("S", "C", "-");
    usati.usato = true;
    EXPECT_FALSE(Controlla_codice_iva_riga(scarico, QStringLiteral("A"), QStringLiteral("MS"), 0));
    EXPECT_FALSE(Controlla_codice_iva_riga(carico, QStringLiteral("V"), QStringLiteral("mc"), 0));
    EXPECT_TRUE(Controlla_codice_iva_riga(scarico, QStringLiteral("A"), QStringLiteral("22"), 22));
    EXPECT_FALSE(Controlla_codice_iva_riga(usati, QStringLiteral("M"), QStringLiteral("22"), 22));
    EXPECT_TRUE(Controlla_codice_iva_riga(usati, QStringLiteral("M"), QStringLiteral("MS"), 0));
    // Another code without rate: a question, No refuses.
    servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    EXPECT_FALSE(Controlla_codice_iva_riga(usati, QStringLiteral("M"), QStringLiteral("E8"), 0));
    EXPECT_TRUE(Controlla_codice_iva_riga(usati, QStringLiteral("M"), QStringLiteral("E8"), 0));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Codice IVA Mezzo "));
    // An ordinary unload feeding the hand-over refuses its margin code on a vehicle.
    servizi.prompts.calls.clear();
    EXPECT_FALSE(Controlla_codice_iva_riga(scarico, QStringLiteral("M"), QStringLiteral("MS"), 0));
    EXPECT_EQ(servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei beni "
                             "Usati\nper questo movimento."));
    scarico.agg_tf = false;
    EXPECT_TRUE(Controlla_codice_iva_riga(scarico, QStringLiteral("M"), QStringLiteral("MS"), 0));

    EXPECT_TRUE(Condizione_iva_movimento(scarico).contains(QStringLiteral("INDETRA IS NULL")));
    EXPECT_FALSE(Condizione_iva_movimento(carico).contains(QStringLiteral("INDETRA")));
    AreaDiLavoro area;
    Tabella iva;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"ACC4", "v"}});
    EXPECT_TRUE(Codice_iva_offerto(scarico, iva));
    EXPECT_FALSE(Codice_iva_offerto(carico, iva));
    aggiungi(iva, {{"CODICE", "RA"}, {"ALIQUOTA", 20}, {"RIGA1", "rit."}});
    EXPECT_FALSE(Codice_iva_offerto(scarico, iva));
    EXPECT_TRUE(Codice_iva_offerto(carico, iva));
}

TEST(ControlliRigaMovimento, FrameOnAnUnload)
{
    Telai t;
    Contesto_riga_movimento c = contesto("S", "C", "-");
    int liste = 0;
    uint32_t dalla_lista = 0;
    auto lista = [&] {
        ++liste;
        return dalla_lista;
    };
    Telaio_scelto s;
    // In stock: taken at its price (gross set, so net as stored).
    ASSERT_TRUE(Scegli_telaio_riga(c, t.telaio(t.riga(), QStringLiteral("t100"), lista), s));
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(s.record, t.in_stock);
    EXPECT_EQ(s.telaio, QStringLiteral("T100"));
    EXPECT_DOUBLE_EQ(s.prezzo, 3100);
    EXPECT_DOUBLE_EQ(s.preiva, 3782);

    // Fulfilling an order: the line keeps its price.
    ASSERT_TRUE(Scegli_telaio_riga(c, t.telaio(t.riga(2500, true), QStringLiteral("T100"), lista), s));
    EXPECT_DOUBLE_EQ(s.prezzo, 2500);
    EXPECT_DOUBLE_EQ(s.preiva, 3050);

    // Committed by an order: the reason, then the list of available frames.
    dalla_lista = t.in_stock;
    ASSERT_TRUE(Scegli_telaio_riga(c, t.telaio(t.riga(), QStringLiteral("T200"), lista), s));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(s.record, t.in_stock);
    EXPECT_EQ(t.servizi.prompts.calls.back().text, kEsiste + QStringLiteral("- è già impegnato da Ordine"));

    // An empty cell opens the list at once; nothing chosen, no frame.
    dalla_lista = 0;
    t.servizi.prompts.calls.clear();
    EXPECT_FALSE(Scegli_telaio_riga(c, t.telaio(t.riga(), QString(), lista), s));
    EXPECT_EQ(liste, 2);
    EXPECT_TRUE(t.servizi.prompts.calls.empty());
    EXPECT_EQ(s.record, 0u);
}

// A frame typed on the scooter that is stored under another model: the
// already-loaded message, then, as for a frame not found, the list of the
// available ones; a load never stores the chassis a second time.
TEST(ControlliRigaMovimento, AFrameOfAnotherModel)
{
    Telai t;
    aggiungi(t.mezzitel, {{"CODICE", "AUTO900"}, {"TELAIO", "X900"}, {"ALIQUOTA", "22"}, {"GIACENZA", 1}});
    int liste = 0;
    uint32_t dalla_lista = 0;
    auto lista = [&] {
        ++liste;
        return dalla_lista;
    };
    const auto gia_caricato = [&] {
        return std::count_if(t.servizi.prompts.calls.begin(), t.servizi.prompts.calls.end(), [](const auto &p) {
            return p.text.contains(QStringLiteral("Il Telaio è stato già caricato al"));
        });
    };
    Telaio_scelto s;
    dalla_lista = t.in_stock;
    ASSERT_TRUE(Scegli_telaio_riga(contesto("S", "C", "-"), t.telaio(t.riga(), QStringLiteral("X900"), lista), s));
    EXPECT_EQ(gia_caricato(), 1);
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(s.record, t.in_stock);
    EXPECT_EQ(s.telaio, QStringLiteral("T100"));

    // Nothing chosen from the list: no frame on the line.
    dalla_lista = 0;
    EXPECT_FALSE(Scegli_telaio_riga(contesto("S", "C", "-"), t.telaio(t.riga(), QStringLiteral("X900"), lista), s));
    EXPECT_EQ(liste, 2);
    EXPECT_TRUE(s.svuota);

    // A supplier load: the message only, no generation question, no new record.
    t.servizi.prompts.calls.clear();
    const uint32_t prima = t.mezzitel.RecCount();
    EXPECT_FALSE(Scegli_telaio_riga(contesto("C", "F", "+"), t.telaio(t.riga(), QStringLiteral("X900"), lista), s));
    EXPECT_EQ(gia_caricato(), 1);
    EXPECT_EQ(t.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(t.mezzitel.RecCount(), prima);
    EXPECT_EQ(liste, 2);
}

TEST(ControlliRigaMovimento, FrameOnALoad)
{
    Telai t;
    Contesto_riga_movimento c = contesto("C", "F", "+");
    int liste = 0;
    auto lista = [&] {
        ++liste;
        return uint32_t(0);
    };
    Telaio_scelto s;
    EXPECT_FALSE(Scegli_telaio_riga(c, t.telaio(t.riga(), QStringLiteral("T100"), lista), s));
    EXPECT_EQ(t.servizi.prompts.calls.back().text, kEsiste + QStringLiteral("- è già in giacenza"));
    EXPECT_EQ(liste, 1);

    // A new frame: No leaves everything, Yes creates it from the vehicle
    // with the partner as supplier.
    t.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    const uint32_t prima = t.mezzitel.RecCount();
    EXPECT_FALSE(Scegli_telaio_riga(c, t.telaio(t.riga(1800), QStringLiteral("N300"), lista), s));
    EXPECT_EQ(t.mezzitel.RecCount(), prima);
    ASSERT_TRUE(Scegli_telaio_riga(c, t.telaio(t.riga(1800), QStringLiteral("n300"), lista), s));
    EXPECT_EQ(t.servizi.prompts.calls.back().caption, QStringLiteral(" Generazione nuovo Telaio "));
    ASSERT_EQ(t.mezzitel.RecCount(), prima + 1);
    EXPECT_EQ(s.record, prima + 1);
    t.mezzitel.Go(s.record);
    EXPECT_EQ(t.mezzitel.GetTrimString("TELAIO"), QStringLiteral("N300"));
    EXPECT_EQ(t.mezzitel.GetTrimString("MARCA"), QStringLiteral("HONDA"));
    EXPECT_EQ(t.mezzitel.GetInteger("CILINDRATA"), 125);
    EXPECT_EQ(t.mezzitel.GetInteger("MMCC_FOR"), 40);
    EXPECT_EQ(t.mezzitel.GetInteger("SSSS_FOR"), 3);
    EXPECT_EQ(t.mezzitel.GetTrimString("ALIQUOTA"), QStringLiteral("22"));
    // A supplier load takes the frame's cost, or keeps the line's price.
    EXPECT_DOUBLE_EQ(s.prezzo, 1800);
    EXPECT_EQ(s.mmcc_merci, 0);
    EXPECT_EQ(liste, 1);
}
