// The order confirmations' rules: the totals of stored lines on the
// customer's and on the supplier's rules (figures worked by hand), the
// slot's VAT on its whole taxable against the sum of its lines', the
// recipient of a customer, the model names a folder accepts, and a write to
// a row of the list from two workstations and under a kill at every write.

#include "lib/ordini/conferme_ordini.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Righe_prova
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_iva{QStringLiteral("TAB_IVA")};
    Tabella righe{QStringLiteral("_RIGHE")};

    Righe_prova()
    {
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"DESCRIZION", "IVA 22%"}});
        aggiungi(tab_iva, {{"CODICE", "E15"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Esente art. 15"}});
        creaTabellaLavoro(righe, QStringLiteral("_RIGHE.DBF"),
                          {"ARTICOLO", "TIPO", "UM", "IVA", "QTAORD", "PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST",
                           "IMPORTO", "TIPOCODICE", "TIPOINP", "ELIMINATO"},
                          {'C', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'},
                          {20, 1, 2, 4, 13, 15, 5, 5, 5, 15, 1, 1, 1}, {0, 0, 0, 0, 3, 4, 2, 2, 2, 2, 0, 0, 0});
    }
    void riga(const char *articolo, const char *tipo, const char *um, double qta, double prezzo, double importo,
              const char *iva = "22")
    {
        aggiungi(righe, {{"ARTICOLO", articolo},
                         {"TIPO", tipo},
                         {"UM", um},
                         {"IVA", iva},
                         {"QTAORD", qta},
                         {"PREZZO", prezzo},
                         {"IMPORTO", importo}});
    }
    // The lines of both rules' cases: goods, a charge, two gifts, a goods
    // discount, a descriptive line and a ".2" line of quantity only.
    void miste()
    {
        riga("VITE", "A", "PZ", 10, 2, 20);
        riga(".1", "V", "", 0, 0, 5);
        riga("OMAGGIO", "V", "OM", 1, 10, 10);
        riga("COSTO", "V", "IM", 1, 10, 10);
        riga("SCONTO", "V", "SM", 1, 3, 3);
        riga(".3", "V", "", 0, 0, 7);
        riga(".2", "V", "", 3, 0, 0);
    }
};

TEST(Conferme_ordini, ThreeLinesOfTenCentsTakeTheRateOnTheirSum)
{
    for (Regole_totali regole : {Regole_totali::conferma_cliente, Regole_totali::conferma_fornitore}) {
        Righe_prova p;
        for (int i = 0; i < 3; ++i)
            p.riga("VITE", "A", "PZ", 1, 0.10, 0.10);
        Totali_ordine t;
        if (regole == Regole_totali::conferma_fornitore) {
            Totali_righe_fornitore(p.righe, p.tab_iva, {}, regole, false, t, nullptr);
        } else {
            Dati_totali_cliente d;
            d.campo_qta = "QTAORD";
            d.regole = regole;
            Calcola_totali_cliente(p.righe, p.tab_iva, d, false, t, nullptr);
        }
        // 22 % of 0.30 is 0.066: 0.07; each line's 0.022 would give 0.06.
        EXPECT_DOUBLE_EQ(t.timp, 0.30);
        EXPECT_DOUBLE_EQ(t.tiva, 0.07);
        EXPECT_DOUBLE_EQ(t.tgen, 0.37);
        ASSERT_EQ(t.riepilogo.usate, 1);
        EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].iva, 0.07);
    }
    // The lines' own VAT, as the routine gives it per line.
    Righe_prova p;
    Riepilogo_iva r;
    double per_riga = 0;
    for (int i = 0; i < 3; ++i) {
        Parametri_ripartizione_iva x{
            .codice_riga = QStringLiteral("22"), .importo_prima = 0.10, .importo_dopo = 0.10, .fornitore = true};
        per_riga += Ripartizione_iva_riga(p.tab_iva, r, x);
    }
    EXPECT_NEAR(per_riga, 0.06, 1e-9);
    EXPECT_DOUBLE_EQ(r.righe[0].iva, 0.07);
}

TEST(Conferme_ordini, SupplierRules)
{
    Righe_prova p;
    p.miste();
    Totali_ordine t;
    Totali_righe_fornitore(p.righe, p.tab_iva, {.scontopag = 5}, Regole_totali::conferma_fornitore, false, t, nullptr);
    ASSERT_EQ(t.riepilogo.usate, 1);
    const Riga_riepilogo_iva &s = t.riepilogo.righe[0];
    // VITE 20 less 5 %: 19; the charge 5; taxable 24, VAT 5.28; the "OM"
    // gift only its VAT 2.20; the "IM" gift nothing.
    EXPECT_DOUBLE_EQ(s.merce, 20);
    EXPECT_DOUBLE_EQ(s.sconto, 1);
    EXPECT_DOUBLE_EQ(t.tspe, 5);
    EXPECT_DOUBLE_EQ(t.timp, 24);
    EXPECT_DOUBLE_EQ(t.tiva, 7.48);
    EXPECT_DOUBLE_EQ(t.tgen, 31.48);
    EXPECT_DOUBLE_EQ(t.omaggi, 0);
    EXPECT_DOUBLE_EQ(t.iva_non_detraibile, 0);
    EXPECT_DOUBLE_EQ(t.sconto_merce, 3);
    EXPECT_EQ(s.etichetta, QStringLiteral("22,00"));
    EXPECT_EQ(s.sconti, QStringLiteral("5"));
}

// A supplier order being entered or saved with a payment discount of 10:
// goods 100 less 10 % give taxable 90 and VAT 19.80. An "OM" gift keeps its
// amount (VAT 22.00 on 100); an "IM" gift is valued less the discount too,
// 90, so its non-deductible VAT is 19.80. The summary and the save agree.
TEST(Conferme_ordini, SupplierGiftsAndThePaymentDiscount)
{
    struct Caso
    {
        const char *um;
        double tiva, non_detraibile, tgen, omaggi;
    };
    const Caso casi[] = {{"IM", 39.60, 19.80, 129.60, 90}, {"OM", 41.80, 0, 131.80, 100}};
    for (const Caso &c : casi) {
        for (const bool conferma : {true, false}) {
            SCOPED_TRACE(std::string(c.um) + (conferma ? " save" : " summary"));
            Righe_prova p;
            p.riga("VITE", "A", "PZ", 10, 10, 100);
            p.riga("REGALO", "V", c.um, 1, 100, 100);
            Totali_ordine t;
            Totali_righe_fornitore(p.righe, p.tab_iva, {.scontopag = 10}, Regole_totali::documento, conferma, t,
                                   nullptr);
            EXPECT_DOUBLE_EQ(t.tmer, 100);
            EXPECT_DOUBLE_EQ(t.tsco, 10);
            EXPECT_DOUBLE_EQ(t.tnet, 90);
            EXPECT_DOUBLE_EQ(t.timp, 90);
            EXPECT_DOUBLE_EQ(t.tiva, c.tiva);
            EXPECT_DOUBLE_EQ(t.iva_non_detraibile, c.non_detraibile);
            EXPECT_DOUBLE_EQ(t.tgen, c.tgen);
            EXPECT_DOUBLE_EQ(t.omaggi, c.omaggi);
            EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
        }
    }
}

// A supplier document's "++" charge (a charge code of unit "++", 5.00)
// enters the taxable but not the expenses: goods 100 and the transport
// ".1" of 3.00 give TSPE 3, taxable 108, VAT 23.76, total 131.76.
TEST(Conferme_ordini, SupplierPlusPlusChargesStayOutOfTheExpenses)
{
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "save" : "summary");
        Righe_prova p;
        p.riga("VITE", "A", "PZ", 10, 10, 100);
        p.riga(".1", "V", "", 0, 0, 3);
        aggiungi(p.righe, {{"ARTICOLO", "ECO"},
                           {"TIPO", "V"},
                           {"UM", "++"},
                           {"IVA", "22"},
                           {"QTAORD", 1},
                           {"PREZZO", 5},
                           {"IMPORTO", 5},
                           {"TIPOCODICE", 1},
                           {"TIPOINP", 1}});
        Totali_ordine t;
        Totali_righe_fornitore(p.righe, p.tab_iva, {}, Regole_totali::documento, conferma, t, nullptr);
        EXPECT_DOUBLE_EQ(t.tmer, 100);
        EXPECT_DOUBLE_EQ(t.tspe, 3);
        EXPECT_DOUBLE_EQ(t.timp, 108);
        EXPECT_DOUBLE_EQ(t.tiva, 23.76);
        EXPECT_DOUBLE_EQ(t.tgen, 131.76);
    }
}

// A supplier document's summary goes by the save's rule: a code of kind 1
// keeps its typed amount as a charge without TIPOINP (the rent 7.00 of 2 x
// 5.00), and a line marked deleted with any value other than 0 is left
// out. Goods 100, charges 7, taxable 107, VAT 23.54, total 130.54.
TEST(Conferme_ordini, SupplierSummaryTakesTheSavesLines)
{
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "save" : "summary");
        Righe_prova p;
        p.riga("VITE", "A", "PZ", 10, 10, 100);
        aggiungi(p.righe, {{"ARTICOLO", "NOLO"},
                           {"TIPO", "V"},
                           {"IVA", "22"},
                           {"QTAORD", 2},
                           {"PREZZO", 5},
                           {"IMPORTO", 7},
                           {"TIPOCODICE", 1},
                           {"TIPOINP", 0}});
        aggiungi(p.righe, {{"ARTICOLO", "VITE"},
                           {"TIPO", "A"},
                           {"UM", "PZ"},
                           {"IVA", "22"},
                           {"QTAORD", 5},
                           {"PREZZO", 10},
                           {"IMPORTO", 50},
                           {"ELIMINATO", 2}});
        Totali_ordine t;
        Totali_righe_fornitore(p.righe, p.tab_iva, {}, Regole_totali::documento, conferma, t, nullptr);
        EXPECT_DOUBLE_EQ(t.tmer, 100);
        EXPECT_DOUBLE_EQ(t.tspe, 7);
        EXPECT_DOUBLE_EQ(t.timp, 107);
        EXPECT_DOUBLE_EQ(t.tiva, 23.54);
        EXPECT_DOUBLE_EQ(t.tgen, 130.54);
    }
}

// A supplier order with an exemption: the taxable lines (22 % and 10 %)
// go under the exemption's code, 150 without VAT; the line already exempt
// keeps its own code. Label of each slot: the exemption's text.
TEST(Conferme_ordini, SupplierExemptionTakesOnlyTheTaxableLines)
{
    Righe_prova p;
    aggiungi(p.tab_iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}, {"DESCRIZION", "IVA 10%"}});
    aggiungi(p.tab_iva, {{"CODICE", "E08"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Non imp. art. 8"}});
    p.riga("VITE", "A", "PZ", 10, 10, 100);
    p.riga("DADO", "A", "PZ", 10, 5, 50, "10");
    p.riga("LIBRO", "A", "PZ", 1, 20, 20, "E15");
    Totali_ordine t;
    Totali_righe_fornitore(p.righe, p.tab_iva, {.esenzione = QStringLiteral("e08")}, Regole_totali::conferma_fornitore,
                           false, t, nullptr);
    ASSERT_EQ(t.riepilogo.usate, 2);
    EXPECT_EQ(t.riepilogo.righe[0].codice.trimmed(), QStringLiteral("E08"));
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].imponibile, 150);
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[0].iva, 0);
    EXPECT_EQ(t.riepilogo.righe[0].etichetta, QStringLiteral("Non imp. art. 8"));
    EXPECT_EQ(t.riepilogo.righe[1].codice.trimmed(), QStringLiteral("E15"));
    EXPECT_DOUBLE_EQ(t.riepilogo.righe[1].imponibile, 20);
    EXPECT_EQ(t.riepilogo.righe[1].etichetta, QStringLiteral("Esente art. 15"));
    EXPECT_DOUBLE_EQ(t.tiva, 0);
    EXPECT_DOUBLE_EQ(t.tgen, 170);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
}

// Goods discounts of a supplier confirmation: an "SM" line of goods counts,
// one of a charge code (TIPOCODICE 1) adds to nothing. A seventh VAT code
// is refused with its message and left out; the six slots stand.
TEST(Conferme_ordini, SupplierGoodsDiscountAndTheSeventhCode)
{
    {
        Righe_prova p;
        p.riga("VITE", "A", "PZ", 10, 10, 100);
        p.riga("SCONTO", "V", "SM", 1, 3, 3);
        aggiungi(p.righe, {{"ARTICOLO", "TRASP"},
                           {"TIPO", "V"},
                           {"UM", "SM"},
                           {"IVA", "22"},
                           {"QTAORD", 1},
                           {"PREZZO", 4},
                           {"IMPORTO", 4},
                           {"TIPOCODICE", 1},
                           {"TIPOINP", 1}});
        Totali_ordine t;
        Totali_righe_fornitore(p.righe, p.tab_iva, {}, Regole_totali::conferma_fornitore, false, t, nullptr);
        EXPECT_DOUBLE_EQ(t.sconto_merce, 3);
        EXPECT_DOUBLE_EQ(t.timp, 100);
        EXPECT_DOUBLE_EQ(t.tspe, 0);
        EXPECT_DOUBLE_EQ(t.tgen, 122);
    }
    Righe_prova p;
    // Codes A1..A7 at 1 % to 7 %, one line of 10,00 each.
    for (int k = 1; k <= 7; ++k) {
        const QByteArray codice = "A" + QByteArray::number(k);
        aggiungi(p.tab_iva, {{"CODICE", QString::fromLatin1(codice)}, {"ALIQUOTA", k}});
        p.riga("VITE", "A", "PZ", 1, 10, 10, codice.constData());
    }
    Totali_ordine t;
    Totali_righe_fornitore(p.righe, p.tab_iva, {}, Regole_totali::conferma_fornitore, false, t, nullptr);
    EXPECT_EQ(p.servizi.prompts.texts(),
              QStringList{QStringLiteral(
                  "ATTENZIONE ! Superato il numero massimo di ripartizione IVA. Impossibile confermare il documento")});
    EXPECT_EQ(t.riepilogo.usate, 6);
    // 60,00 taxable; VAT 0,10 + 0,20 + ... + 0,60 = 2,10.
    EXPECT_DOUBLE_EQ(t.timp, 60);
    EXPECT_DOUBLE_EQ(t.tiva, 2.10);
    EXPECT_DOUBLE_EQ(t.tgen, 62.10);
}

TEST(Conferme_ordini, CustomerRules)
{
    Righe_prova p;
    p.miste();
    Dati_totali_cliente d;
    d.campo_qta = "QTAORD";
    d.sconto1 = 10;
    d.sconto2 = 0;
    d.scontopag = 2;
    d.regole = Regole_totali::conferma_cliente;
    Totali_ordine t;
    Calcola_totali_cliente(p.righe, p.tab_iva, d, false, t, nullptr);
    ASSERT_EQ(t.riepilogo.usate, 1);
    const Riga_riepilogo_iva &s = t.riepilogo.righe[0];
    // VITE 20, less 10 % then 2 %: 17.64; the charge 5: taxable 22.64, VAT
    // 4.98; both gifts' VAT 2.20, the "IM" one not deductible.
    EXPECT_DOUBLE_EQ(s.merce, 20);
    EXPECT_DOUBLE_EQ(s.sconto, 2.36);
    EXPECT_DOUBLE_EQ(t.timp, 22.64);
    EXPECT_DOUBLE_EQ(t.tiva, 9.38);
    EXPECT_DOUBLE_EQ(t.tgen, 32.02);
    EXPECT_DOUBLE_EQ(t.iva_non_detraibile, 2.20);
    EXPECT_DOUBLE_EQ(t.omaggi, 20);
    EXPECT_DOUBLE_EQ(t.sconto_merce, 3);
    // The article and the ".2" line.
    EXPECT_DOUBLE_EQ(t.quantita, 13);
    EXPECT_EQ(s.sconti, QStringLiteral("10++2"));
    EXPECT_EQ(s.etichetta, QStringLiteral("22,00%"));
}

TEST(Conferme_ordini, RefusedCodesAreToldAndLeftOut)
{
    Righe_prova p;
    p.riga("VITE", "A", "PZ", 1, 10, 10);
    p.riga("DADO", "A", "PZ", 1, 5, 5, "XX");
    QStringList detti;
    Dati_totali_cliente d;
    d.campo_qta = "QTAORD";
    d.regole = Regole_totali::conferma_cliente;
    d.errore_iva = [&detti](int stato, const QString &codice) { detti << QString::number(stato) + u' ' + codice; };
    Totali_ordine t;
    Calcola_totali_cliente(p.righe, p.tab_iva, d, false, t, nullptr);
    EXPECT_EQ(detti, QStringList{QStringLiteral("-2 XX")});
    EXPECT_DOUBLE_EQ(t.timp, 10);
    // The supplier's routine tells it itself.
    Totali_righe_fornitore(p.righe, p.tab_iva, {}, Regole_totali::conferma_fornitore, false, t, nullptr);
    EXPECT_EQ(p.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE ! Codice Iva XX   inesistente in TABELLA IVA"));
    EXPECT_DOUBLE_EQ(t.timp, 10);
}

TEST(Conferme_ordini, RecipientAndModelNames)
{
    AreaDiLavoro area;
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    struct Caso
    {
        Valori campi;
        const char *email, *cortese;
    };
    const std::vector<Caso> casi{
        {{{"EMAILEC", " Conti@Rossi.it"}, {"CORTESEEC", "Sig. Verdi"}}, "conti@rossi.it", "Sig. Verdi"},
        {{{"EMAIL", "info@rossi.it"}, {"EMAILEC", "conti@rossi.it"}, {"CORTESEEC", "Sig. Verdi"}}, "info@rossi.it", ""},
        {{{"EMAILFT", "ft@rossi.it"}, {"CORTESEFT", "Amm."}, {"EMAIL", "info@rossi.it"}}, "ft@rossi.it", "Amm."},
        {{{"EMAILPR", "pr@rossi.it"}, {"CORTESEPR", "Ufficio"}}, "pr@rossi.it", "Ufficio"},
        {{}, "", ""}};
    for (const Caso &c : casi) {
        clienti.Go(aggiungi(clienti, c.campi));
        const Recapito_conferma r = Recapito_cliente(clienti);
        EXPECT_EQ(r.email, QString::fromLatin1(c.email));
        EXPECT_EQ(r.cortese, QString::fromLatin1(c.cortese));
    }
    EXPECT_TRUE(Nome_modello_valido(QStringLiteral("ORDCLI")));
    for (const char *n : {"", "..\\ORDCLI", "../x", "a/b", "C:\\x"})
        EXPECT_FALSE(Nome_modello_valido(QString::fromLatin1(n))) << n;
}

struct Lista_prova
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella lista{QStringLiteral("_ORCSTA")};
    const QDate data{2025, 3, 5};

    Lista_prova()
    {
        const QString comune = Sessione_corrente().Area_comune_2;
        EXPECT_TRUE(Crea_tabella_lavoro(lista, {.cartella = comune,
                                                .file = QStringLiteral("_ORCSTA.DBF"),
                                                .nomi = {"NUMERO", "DATA", "SELEZIONA", "EMAIL"},
                                                .tipi = {'N', 'D', 'L', 'C'},
                                                .larghezze = {6, 8, 1, 100},
                                                .decimali = {0, 0, 0, 0}}));
        apri(lista);
        for (int n : {7, 8}) {
            lista.AppendBlank();
            lista.ReplaceDouble("NUMERO", n);
            lista.ReplaceDate("DATA", data);
            lista.ReplaceLogical("SELEZIONA", false);
            lista.Commit();
        }
        lista.Unlock(0);
    }
    static void apri(Tabella &t)
    {
        ASSERT_TRUE(
            Apri_file_tabella(t, false, QStringLiteral("_ORCSTA.DBF"), {}, Sessione_corrente().Area_comune_2, true));
    }
    Scrittura_lista segna(uint32_t record, int numero, bool mostrato) const
    {
        return {.record = record,
                .numero = numero,
                .data = data,
                .campo = "SELEZIONA",
                .mostrato = Testo_logico(mostrato),
                .scrivi = [mostrato](Tabella &t) { t.ReplaceLogical("SELEZIONA", !mostrato); }};
    }
    bool segnato(uint32_t record)
    {
        lista.Refresh();
        lista.Go(record);
        return lista.GetLogical("SELEZIONA");
    }
};

TEST(Conferme_ordini, ARowIsWrittenOnlyAsItWasShown)
{
    Lista_prova l;
    EXPECT_EQ(Scrivi_riga_lista(l.lista, l.segna(1, 7, false)).esito, Esito_segno::Scritto);
    EXPECT_TRUE(l.segnato(1));
    EXPECT_FALSE(l.lista.Locked(1));
    // Another workstation's list showed it unmarked too: its switch is refused.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tabella t(QStringLiteral("_ORCSTA"));
        Lista_prova::apri(t);
        ::_exit(Scrivi_riga_lista(t, l.segna(1, 7, false), false).esito == Esito_segno::Cambiato ? 0 : 1);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_TRUE(l.segnato(1));
    // A row that is now another order is left alone.
    EXPECT_EQ(Scrivi_riga_lista(l.lista, l.segna(2, 7, false), false).esito, Esito_segno::Cambiato);
    EXPECT_FALSE(l.segnato(2));
}

TEST(Conferme_ordini, KilledAtEveryWriteLeavesTheOldRowOrTheNew)
{
    Lista_prova l;
    int uccisioni = 0;
    bool completa = false;
    for (long k = 1; k <= 60 && !completa; ++k) {
        const Scrittura_lista s = l.segna(2, 8, false);
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella t(QStringLiteral("_ORCSTA"));
            Lista_prova::apri(t);
            crashsim::killAtWrite(k);
            const bool ok = Scrivi_riga_lista(t, s, false).esito == Esito_segno::Scritto;
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            EXPECT_TRUE(l.segnato(2));
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_comune_2);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_comune_2).entryList({QStringLiteral("_REG*")}).isEmpty()) << k;
        l.lista.Refresh();
        l.lista.Go(2);
        EXPECT_EQ(l.lista.GetInteger("NUMERO"), 8) << k;
        EXPECT_EQ(l.lista.GetDate("DATA"), l.data) << k;
        // Marked or not, never torn; switched back from here when marked.
        if (l.segnato(2)) {
            ASSERT_EQ(Scrivi_riga_lista(l.lista, l.segna(2, 8, true), false).esito, Esito_segno::Scritto) << k;
        }
        EXPECT_FALSE(l.segnato(2)) << k;
        EXPECT_FALSE(l.segnato(1)) << k;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 0);
}

// Both rows of the list in one bracket: a kill at any write leaves both
// old or both new, never one of each.
TEST(Conferme_ordini, KilledWritingTwoRowsLeavesBothOldOrBothNew)
{
    Lista_prova l;
    int uccisioni = 0;
    bool completa = false;
    for (long k = 1; k <= 80 && !completa; ++k) {
        const std::vector<Scrittura_lista> s{l.segna(1, 7, false), l.segna(2, 8, false)};
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella t(QStringLiteral("_ORCSTA"));
            Lista_prova::apri(t);
            crashsim::killAtWrite(k);
            const bool ok = Scrivi_righe_lista(t, s, QStringLiteral("Prova"), false);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            EXPECT_TRUE(l.segnato(1));
            EXPECT_TRUE(l.segnato(2));
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_comune_2);
        const bool primo = l.segnato(1), secondo = l.segnato(2);
        EXPECT_EQ(primo, secondo) << k;
        EXPECT_FALSE(l.lista.LockedByAnyone(1)) << k;
        if (primo) {
            ASSERT_TRUE(
                Scrivi_righe_lista(l.lista, {l.segna(1, 7, true), l.segna(2, 8, true)}, QStringLiteral("Prova"), false))
                << k;
        }
        EXPECT_FALSE(l.segnato(1)) << k;
        EXPECT_FALSE(l.segnato(2)) << k;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 1);
}

} // namespace
