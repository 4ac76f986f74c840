// The number of a new customer order or quote, checked under the counter's
// lock: a typed number must be free and not above the counter, else the
// counter + 1 skipping the numbers already stored.
#include "lib/documenti/righe_cliente.h"

#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <QDate>

using namespace vorn;
using namespace vorn::test;

TEST(NumeroCliente, TypedNumberCheckedOrTheNextFreeOne)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, ordcli;
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    // The counter is left at 5 while number 6 is already stored, so that the number after the
    // counter is taken. The record number is kept because the counter is rewritten at the end of
    // the test.
    const uint32_t contatore = aggiungi(tab_mag, {{"N_ORDCLI", 5}});
    aggiungi(ordcli, {{"NUMERO", 3}, {"DATA", QDate(2025, 3, 10)}});
    aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", QDate(2025, 2, 1)}});

    const QString presente = QStringLiteral("ATTENZIONE ! Ordine già presente in archivio");
    const QString oltre = QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella");
    // In these cases the number comes back as typed when it is refused as well as when it is
    // accepted. The assigned flag is true only when the number was derived from the counter.
    const struct
    {
        int digitato;
        QDate data;
        bool ok;
        int numero;
        bool assegnato;
        const char *campo_errore;
        QString messaggio;
    } casi[] = {
        {3, QDate(2025, 3, 10), false, 3, false, "AE_NUMERO", presente},
        {3, QDate(2025, 3, 11), true, 3, false, "", {}}, // the same number on another day
        {7, QDate(2025, 3, 10), false, 7, false, "AE_NUMERO", oltre},
        {0, QDate(2025, 3, 10), true, 7, true, "", {}}, // 5 + 1 = 6 is stored (any day): 7
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        // The parameters go in and come back in the same object: a number of 0 asks for one to be
        // assigned, and the call overwrites it.
        Parametri_numero_cliente p{.contatore = "N_ORDCLI",
                                   .data = c.data,
                                   .documento = QStringLiteral("Ordine"),
                                   .campo_sigla = QStringLiteral("AE_SIGLA"),
                                   .numero = c.digitato};
        EXPECT_EQ(Conferma_numero_cliente(tab_mag, ordcli, p), c.ok) << c.digitato;
        EXPECT_EQ(p.numero, c.numero) << c.digitato;
        EXPECT_EQ(p.assegnato, c.assegnato) << c.digitato;
        EXPECT_EQ(p.campo_errore, QString::fromLatin1(c.campo_errore)) << c.digitato;
        // The whole list of prompts is compared, so an accepted case must show none at all and a
        // refused one exactly one. This is why the list is cleared before each case.
        EXPECT_EQ(servizi.prompts.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio})
            << c.digitato;
    }

    // No number left after 999999: the sign's control is blamed.
    modifica(tab_mag, contatore, {{"N_ORDCLI", 999999}});
    servizi.prompts.calls.clear();
    // With no number given the call takes the assigning path: 999999 + 1 = 1000000 is refused.
    // That figure appears in the message only, while the number in the parameters stays 0. No
    // number was typed, so the control blamed is the one passed in campo_sigla.
    Parametri_numero_cliente p{.contatore = "N_ORDCLI",
                               .data = QDate(2025, 3, 10),
                               .documento = QStringLiteral("Ordine"),
                               .campo_sigla = QStringLiteral("AE_SIGLA")};
    EXPECT_FALSE(Conferma_numero_cliente(tab_mag, ordcli, p));
    EXPECT_EQ(p.numero, 0);
    EXPECT_FALSE(p.assegnato);
    EXPECT_EQ(p.campo_errore, QStringLiteral("AE_SIGLA"));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (1000000) è inferiore o superiore al "
                                         "massimo consentito.\nImpossibile confermare il documento.")});
}
