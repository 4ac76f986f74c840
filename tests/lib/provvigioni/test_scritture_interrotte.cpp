// The writes of the commission corrections and of the accrued instalments'
// save, killed at every write: after the recovery each invoice and each
// instalment holds its old values or its new ones whole.

#include "lib/provvigioni/gestione_maturato.h"
#include "lib/provvigioni/pagamento_documenti.h"

#include "lib/documenti/registrazione.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs scrivi in a child killed at its k-th write, for k = 1, 2 ... until a
// child ends by itself; after each child the interrupted postings are
// recovered and controlla reads the tables back (completa: the child ended);
// chiudi puts the old figures back and closes the tables first.
// Returns the kills.
int Uccidi_a_ogni_scrittura(const std::function<void()> &chiudi, const std::function<bool()> &scrivi,
                            const std::function<void(long k, bool completa)> &controlla)
{
    int uccisioni = 0;
    for (long k = 1; k < 500; ++k) {
        chiudi();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            crashsim::killAtWrite(k);
            const bool ok = scrivi();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        const bool completa = WIFEXITED(st);
        if (completa)
            EXPECT_EQ(WEXITSTATUS(st), 0);
        else
            ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        controlla(k, completa);
        if (completa || ::testing::Test::HasFatalFailure())
            break;
    }
    return uccisioni;
}

} // namespace

// Invoices 10 and 11 of 2025 (50,00 and the credit note's 10,00) and 90 of
// 2024 (20,00) corrected to 40,00, 12,50 and 25,00: each year's invoices
// change together, 2025's first.
TEST(ScrittureProvvigioni, CorrectionsKilledAtEveryWrite)
{
    Provvigioni_prova p;
    const uint32_t f10 = p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    const uint32_t f11 = p.documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10);
    const uint32_t f90 = p.documento(1, 90, QDate(2024, 11, 5), "F", 610, 500, 20, 1, true);
    const std::vector<Documento_da_segnare> correzioni{{1, f10, 10, QDate(2025, 3, 5), 40},
                                                       {1, f11, 11, QDate(2025, 3, 10), 12.5},
                                                       {2, f90, 90, QDate(2024, 11, 5), 25}};
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            // Every child starts from the old figures.
            for (auto [t, r, v] :
                 {std::tuple{&p.fatture, f10, 50.0}, {&p.fatture, f11, 10.0}, {&p.fatture24, f90, 20.0}}) {
                t->Go(r);
                t->ReplaceDouble("TPROV", v);
                t->Commit();
            }
            p.fatture.Close();
            p.fatture24.Close();
        },
        [&correzioni] { return Correggi_provvigioni_documenti(correzioni, 2025).scritti == 3; },
        [&](long k, bool completa) {
            apriTabella(p.fatture, QStringLiteral("FATTURE"));
            apriTabellaAnno(p.fatture24, QStringLiteral("FATTURE"), p.area.anni.at(0));
            p.fatture.Go(f10);
            const double a = p.fatture.GetDouble("TPROV");
            p.fatture.Go(f11);
            const double b = p.fatture.GetDouble("TPROV");
            p.fatture24.Go(f90);
            const double c = p.fatture24.GetDouble("TPROV");
            const bool nuovo25 = a == 40 && b == 12.5, vecchio25 = a == 50 && b == 10;
            ASSERT_TRUE(nuovo25 || vecchio25) << "kill at write " << k << ": " << a << " " << b;
            ASSERT_TRUE(c == 20 || (c == 25 && nuovo25)) << "kill at write " << k << ": " << c;
            if (completa) {
                EXPECT_TRUE(nuovo25);
                EXPECT_EQ(c, 25);
            }
        });
    EXPECT_GT(uccisioni, 2);
}

// Two instalments saved from the accrued commissions' corrections: 10/1
// paid on 15.04.2025, 10/2 accrued and collected on 03.05.2025. Each keeps
// its old marks or carries every new one.
TEST(ScrittureProvvigioni, AccruedSaveKilledAtEveryWrite)
{
    Provvigioni_prova p;
    Tabella maturato, lavoro;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    for (int n : {1, 2})
        aggiungi(maturato, {{"AGENTE", 1},
                            {"NUMERO", 10},
                            {"DATA", QDate(2025, 3, 5)},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 7},
                            {"N_RATA", n},
                            {"SCADENZA", QDate(2025, 3 + n, 30)},
                            {"TIPOSCAD", 3},
                            {"DESCTIPO", QStringLiteral("RIC. BANCARIA")},
                            {"INCASSO", n == 1 ? QDate(2025, 4, 30) : QDate()},
                            {"T_FATTURA", 1220},
                            {"T_PROV", 50},
                            {"T_MERA", 1000},
                            {"T_RATA", 610},
                            {"T_PROVRATA", 25},
                            {"STAMPARE", n == 1 ? QString() : QStringLiteral("*")}});
    ASSERT_TRUE(Apri_lavoro_gestione_maturato(lavoro));
    ASSERT_EQ(Seleziona_gestione_maturato({}, maturato, p.agenti, p.clienti, lavoro), 2);
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip()) {
        if (lavoro.GetInteger("N_RATA") == 1) {
            lavoro.ReplaceString("PAGATA", QStringLiteral("S"));
            lavoro.ReplaceDate("DATAPAG", QDate(2025, 4, 15));
        } else {
            lavoro.ReplaceString("STAMPARE", QString());
            lavoro.ReplaceDate("INCASSO", QDate(2025, 5, 3));
        }
        lavoro.ReplaceDouble("MODIFICA", 1);
        lavoro.Commit();
    }
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&maturato] {
            maturato.Go(1);
            maturato.ReplaceString("PAGATA", QString());
            maturato.ReplaceDate("DATAPAG", QDate());
            maturato.Go(2);
            maturato.ReplaceString("STAMPARE", QStringLiteral("*"));
            maturato.ReplaceDate("INCASSO", QDate());
            maturato.Commit();
            maturato.Close();
        },
        [&lavoro] {
            Tabella m;
            apriTabella(m, QStringLiteral("MATURATO"));
            return Salva_gestione_maturato(m, lavoro).scritte == 2;
        },
        [&](long k, bool completa) {
            apriTabella(maturato, QStringLiteral("MATURATO"));
            maturato.Go(1);
            const QString pagata = maturato.GetTrimString("PAGATA");
            const QDate datapag = maturato.GetDate("DATAPAG");
            ASSERT_TRUE((pagata.isEmpty() && !datapag.isValid()) || (pagata == u"S" && datapag == QDate(2025, 4, 15)))
                << "kill at write " << k;
            maturato.Go(2);
            const QString stampare = maturato.GetTrimString("STAMPARE");
            const QDate incasso = maturato.GetDate("INCASSO");
            ASSERT_TRUE((stampare == u"*" && !incasso.isValid()) ||
                        (stampare.isEmpty() && incasso == QDate(2025, 5, 3)))
                << "kill at write " << k;
            if (completa) {
                EXPECT_EQ(pagata, QStringLiteral("S"));
                EXPECT_TRUE(stampare.isEmpty());
            }
        });
    EXPECT_GT(uccisioni, 1);
}

// A customer's selection walks that customer's instalments only: from
// 1/8 the walk reads document 12 and meets the end, never the four rows of
// 1/7 before it; an agent's walk stops at the next agent.
TEST(GestioneMaturatoSelezione, TheWalkFollowsTheCustomerOrTheAgent)
{
    Provvigioni_prova p;
    Tabella maturato, lavoro;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    const auto rata = [&](int agente, int numero, int ssss) {
        aggiungi(maturato, {{"AGENTE", agente},
                            {"NUMERO", numero},
                            {"DATA", QDate(2025, 3, 5)},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", ssss},
                            {"N_RATA", 1},
                            {"SCADENZA", QDate(2025, 4, 30)},
                            {"TIPOSCAD", 1}});
    };
    rata(1, 10, 7);
    rata(1, 11, 7);
    rata(2, 12, 8);
    rata(1, 13, 7);
    rata(2, 14, 7);
    ASSERT_TRUE(Apri_lavoro_gestione_maturato(lavoro));
    struct Caso
    {
        int agente, ssss;
        QStringList letti;
        int prese;
    };
    for (const Caso &k : {Caso{0, 8, {QStringLiteral("12")}, 1}, Caso{0, 7, {"10", "11", "13", "14", "12"}, 4},
                          Caso{1, 0, {"10", "11", "13", "12"}, 3}}) {
        Richiesta_gestione_maturato r;
        r.agente = k.agente;
        r.mmcc = k.ssss > 0 ? 1 : 0;
        r.ssss = k.ssss;
        QStringList letti;
        const int prese =
            Seleziona_gestione_maturato(r, maturato, p.agenti, p.clienti, lavoro, [&](int n, const QDate &) {
                letti << QString::number(n);
                return false;
            });
        EXPECT_EQ(prese, k.prese) << k.ssss;
        EXPECT_EQ(letti, k.letti) << k.ssss;
    }
}
