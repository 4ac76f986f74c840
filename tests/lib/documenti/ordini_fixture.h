/*
 * Prepares the tables and the order parts that tests of customer orders start from. Dati_ordini
 * opens and fills the tables in whatever area is current, and its helpers start an order header
 * and make rows without adding or saving them. Ambiente_ordini puts an area and the scripted
 * services in front of that data for tests that need nothing else. Attesa_ordini stands in for the
 * lock window, so a test decides how long a blocked save goes on waiting.
 */
#pragma once
// A fresh area with what customer orders need: the warehouse settings
// (order counter at 40), VAT codes 22, 10 and 22 under split payment, an
// order causal for articles, vehicles and codes with group discounts "S",
// payment terms with and without a surcharge, an agent with bands, three
// customers (one blocked), articles, a vehicle model with a frame and two
// miscellaneous codes (a charge typed as an amount and a charge priced).

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vorn::test {

// Holds no area of its own, so an AreaDiLavoro must exist before one is built. Ambiente_ordini
// ensures this by the order of its members.
struct Dati_ordini
{
    // The constructor adds no rows to CONDVEND, CONDGRU, TAB_CLS, FASCEOR, FASCEPR, CLIDESTI,
    // LISTINI, CLSTOFAT, PREVENTI or the order tables. A test that depends on them adds its own.
    Tabella tab_mag, tab_iva, causali, condpag, agenti, clienti, articoli, mezzi, mezzitel, artvar, condvend, condgru,
        tab_cls, fasceor, fascepr, clidesti, listini, ordcli, ordmovc, ordnotc, ordaccc, clstofat, preventi;
    uint32_t causale = 0, rimessa = 0, maggiorato = 0, agente = 0, cliente = 0;
    uint32_t a1 = 0, a2 = 0, m1 = 0, t1 = 0, trasporto = 0, spesa = 0;

    Dati_ordini()
    {
        // The first entry spells out std::pair because the element type is deduced from it; the
        // bare braces after it convert to that type. Each entry holds a pointer, so apriTabella
        // opens the member itself and not a copy.
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&causali, "CAUSAMAG"},
                               {&condpag, "CONDPAG"},
                               {&agenti, "AGENTI"},
                               {&clienti, "CLIENTI"},
                               {&articoli, "ARTICOLI"},
                               {&mezzi, "MEZZI"},
                               {&mezzitel, "MEZZITEL"},
                               {&artvar, "ARTVAR"},
                               {&condvend, "CONDVEND"},
                               {&condgru, "CONDGRU"},
                               {&tab_cls, "TAB_CLS"},
                               {&fasceor, "FASCEOR"},
                               {&fascepr, "FASCEPR"},
                               {&clidesti, "CLIDESTI"},
                               {&listini, "LISTINI"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&ordnotc, "ORDNOTC"},
                               {&ordaccc, "ORDACCC"},
                               {&clstofat, "CLSTOFAT"},
                               {&preventi, "PREVENTI"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"N_ORDCLI", 40}, {"SCO_MERCE", QStringLiteral("22")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // Same rate as code 22, told apart by IVANO. A VAT row must therefore be found by its
        // code, as the rate 22 fits two rows.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22S")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        causale = aggiungi(causali, {{"DESC", QStringLiteral("ORDINE CLIENTE")},
                                     {"TIPO", QStringLiteral("O")},
                                     {"CLI_FOR", QStringLiteral("C")},
                                     {"SELARTICO", QStringLiteral("E")},
                                     {"SCONTIGRUP", QStringLiteral("S")},
                                     {"MODULO", QStringLiteral("ORDINE")}});
        // Payment terms and agent must come before the customers, whose COD_PAG and COD_AGE store
        // the numbers returned here. In the opposite order they would store the initial 0.
        rimessa = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        // No customer below uses these terms, all three have rimessa; a test of the surcharge sets
        // them on the order itself.
        maggiorato =
            aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("DILAZIONATO +2%")}, {"TIPO1", 3}, {"MAGGIORAZI", 2}});
        agente = aggiungi(
            agenti, {{"NOMINATIVO", QStringLiteral("ROSSI LUCA")}, {"FASCEPR", QStringLiteral("F1")}, {"PROV03", 6}});
        // The agent's PROV03 is 6 and this customer's PROV_AGENT is 4, so the commission on an
        // order shows which of the two was taken.
        cliente = aggiungi(clienti, {{"MMCC", 1},
                                     {"SSSS", 7},
                                     {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                                     {"COD_PARTIV", QStringLiteral("01234567897")},
                                     {"COD_PAG", double(rimessa)},
                                     {"LISTINO", 1},
                                     {"COD_AGE", double(agente)},
                                     {"PROV_AGENT", 4},
                                     {"SOLLECITO", 2}});
        // The block lies in the "**" of NOTE2; the row has no other mark. Its record number isn't
        // kept, so tests find this customer by its key 1/9.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 9},
                           {"RAG_SOC", QStringLiteral("BLOCCATO SRL")},
                           {"NOTE2", QStringLiteral("**")},
                           {"COD_PAG", double(rimessa)}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 8},
                           {"RAG_SOC", QStringLiteral("SOLO CONDIZIONI SPA")},
                           {"ARTSOLOCV", 1},
                           {"COD_PAG", double(rimessa)}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"PREZZO_1", 9.5}});
        // A1 and A2 have different VAT codes, so an order with both must split its tax: one of
        // each gives 2.09 on 9.50 and 2.00 on 20.00, 4.09 in all.
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"ALIQUOTA", QStringLiteral("10")},
                                 {"PREZZO_1", 20}});
        // PREZZOLOR is PREZZO with 22 % VAT included: 2000 x 1.22 = 2440. Change one and the other
        // must follow.
        m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                              {"DESC", QStringLiteral("SCOOTER 125")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO", 2000},
                              {"PREZZOLOR", 2440}});
        // The frame belongs to the model through CODICE, which must stay equal to that of the
        // MEZZI row.
        t1 = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("T123")}});
        // This charge and the next share TIPOCODICE and differ in TIPOINP: 1 for the one typed as
        // an amount, 0 for the one priced per unit, where three IMBAL at 5 make 15.
        trasporto = aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                                      {"DESC", QStringLiteral("SPESE DI TRASPORTO")},
                                      {"ALIQUOTA", QStringLiteral("22")},
                                      {"PREZZO", 15},
                                      {"TIPOCODICE", 1},
                                      {"TIPOINP", 1}});
        spesa = aggiungi(artvar, {{"CODICE", QStringLiteral("IMBAL")},
                                  {"DESC", QStringLiteral("IMBALLO")},
                                  {"UNITA_MISU", QStringLiteral("NR")},
                                  {"ALIQUOTA", QStringLiteral("22")},
                                  {"PREZZO", 5},
                                  {"TIPOCODICE", 1},
                                  {"TIPOINP", 0}});
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        // Picks up what an order saved through another handle before reading. The table stays
        // positioned on rec.
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }

    // A new order of MARIO BIANCHI dated 10.03.2025.
    void testata(Ordine_cliente &o)
    {
        // The customer is passed by record number, not by its key 1/7. A failed ASSERT_TRUE leaves
        // only this helper, with the rest of the header unset.
        o.Nuovo();
        ASSERT_TRUE(o.Applica_causale(int(causale)));
        o.testata.data = QDate(2025, 3, 10);
        ASSERT_TRUE(o.Applica_cliente(cliente, true));
    }

    // Static, so rows can be made without building the tables. The defaults stand for "no price
    // given" and "no type".
    static Nuova_riga_ordine riga(const char *codice, double qta, double prezzo = -1, const char *tipo = "")
    {
        Nuova_riga_ordine r;
        r.articolo = QString::fromLatin1(codice);
        r.tipo = QString::fromLatin1(tipo);
        r.qta = qta;
        // Any negative price means not given and leaves prezzo_dato untouched. Zero counts as a
        // price: riga("A1", 2, 0) asks for a free row, riga("A1", 2) does not.
        if (prezzo >= 0) {
            r.prezzo_dato = true;
            r.prezzo = prezzo;
        }
        return r;
    }
};

// The lock window: waits a little, gives up after some rounds when asked.
class Attesa_ordini : public Finestra_blocco
{
public:
    // A negative giri, the default, never gives up, so the lock must be released by someone else
    // for the wait to end.
    explicit Attesa_ordini(int giri = -1) : m_giri(giri) {}
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        // Sleeps at least 5 ms even when asked for 0, so that repeated rounds don't spin and the
        // holder of the lock gets time to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        // True means give up. With giri = 2 the first two calls return false and the third true;
        // with 0 the first call already gives up. The test on m_giri >= 0 keeps the unlimited case
        // from counting down.
        return m_giri >= 0 && --m_giri < 0;
    }

private:
    int m_giri;
};

struct Ambiente_ordini
{
    // The order of these members matters: the tables in e are opened inside the area, and on
    // destruction they go before it.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_ordini e;
};

} // namespace vorn::test
