/*
 * Sets up a work area with the records the bill tests start from, and wraps the library's
 * selection and generation in short helpers. The constructor opens the tables and fills them;
 * seleziona then fills the work table and ticks its usable rows, and genera writes the file from
 * those ticks, so it has to come after seleziona. The helpers share one set of open tables, and
 * stato reads a bill back from them to show whether a run marked it.
 */
#pragma once
// A company with its bank account "12/34/5", customer 1/7 with its bank,
// invoice 5 of 10.02.2025 on two bank receipts and a bill of another kind;
// the bank file those two bills give, written by hand.

#include "lib/archivi/sessione.h"
#include "lib/effetti/effetti.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"
#include "tests/lib/area_fixture.h"
#include "tests/lib/tabelle_prova.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

namespace vorn::test {

// A file that cannot be opened gives the same empty array as an empty file, so tests that need to
// tell them apart also ask QFile::exists.
inline QByteArray leggi(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray attesa()
{
    return leggi(QStringLiteral(VORN_SOURCE_DIR "/tests/lib/effetti/riba_due_effetti.txt"));
}

// Waits while another workstation holds the lock, as a user in front of the
// lock window would.
class Attesa_blocco : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    // Ignores the time it is given, sleeps 2 ms so that the process holding the lock can run, and
    // answers true from call 20001 on. That is at least 40 seconds of waiting before the answer
    // changes.
    bool Attendi(int) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return ++m_giri > 20000;
    }

private:
    int m_giri = 0;
};

struct Effetti_prova
{
    // Members are built in this order and destroyed in reverse, so the work area exists before the
    // tables are opened in it and outlives them.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Archivi_effetti a;
    Tabella lavoro, riba;
    uint32_t banca = 0, rata1 = 0, rata2 = 0, bonifico = 0;

    Effetti_prova()
    {
        // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor
        // does not allow. A failed opening is recorded and the filling goes on.
        EXPECT_TRUE(a.Apri());
        EXPECT_TRUE(Apri_lavoro_effetti(lavoro));
        EXPECT_TRUE(Apri_riba(riba));
        const Valori ditta{{"DI_RAGIONE", QStringLiteral("ROSSI RICAMBI SRL")},
                           {"DI_INDIRIZ", QStringLiteral("VIA ROMA 1")},
                           {"DI_CAPCITT", QStringLiteral("20100 MILANO")},
                           {"DI_PARTITA", QStringLiteral("01234567890")}};
        // The company is read from one record, so record 1 is overwritten if the table already has
        // it, and a second one is not added.
        if (a.ditta.RecCount() == 0)
            aggiungi(a.ditta, ditta);
        else
            modifica(a.ditta, 1, ditta);
        banca = aggiungi(a.banche, {{"NUM_CC", QStringLiteral("12/34/5")},
                                    {"BANCA", QStringLiteral("BANCA DI PROVA")},
                                    {"DIPENDENZA", QStringLiteral("AG. 3")},
                                    {"CABI", 3069},
                                    {"CAB", 1600}});
        aggiungi(a.clienti, {{"MMCC", 1},
                             {"SSSS", 7},
                             {"RAG_SOC", QStringLiteral("BIANCHI D'ANGELO GIOVANNI")},
                             {"DE_AGG1", QStringLiteral("RICAMBI AUTO")},
                             {"COD_PARTIV", QStringLiteral("09876543210")},
                             {"INDIRIZZO", QStringLiteral("  VIA VERDI 22")},
                             {"CAP", QStringLiteral("10100")},
                             {"LOCALITA", QStringLiteral("TORINO")},
                             {"PROVINCIA", QStringLiteral("TO")},
                             {"BANCAAPPO", QStringLiteral("CASSA RURALE")},
                             {"DIPENDENZA", QStringLiteral("FILIALE 2")},
                             {"CABI", 8000},
                             {"CAB", 1234}});
        // The second instalment is stored before the first, so a test that expects 5/1 before 5/2
        // cannot pass on record order alone. The last bill is of kind 1 and must stay out of the
        // selection.
        rata2 = effetto(5, QDate(2025, 2, 10), 2, QDate(2025, 4, 30), 500.00);
        rata1 = effetto(5, QDate(2025, 2, 10), 1, QDate(2025, 3, 31), 500.50);
        bonifico = effetto(6, QDate(2025, 2, 11), 1, QDate(2025, 3, 31), 80, 1);
    }

    // The defaults make a bank receipt (kind 3) of customer 1/7. STATUS is not written and reads
    // as 0, unpresented, until a test or a final run sets it to 1.
    uint32_t effetto(int numero, const QDate &data, int rata, const QDate &scadenza, double importo, int tipo = 3,
                     int mmcc = 1, int ssss = 7)
    {
        return aggiungi(a.effetti, {{"NUMERO", numero},
                                    {"DATA", data},
                                    {"CAUSAM", 1},
                                    {"MMCC_CLI", mmcc},
                                    {"SSSS_CLI", ssss},
                                    {"N_RATA", rata},
                                    {"SCADENZA", scadenza},
                                    {"T_RATA", importo},
                                    {"T_FATTURA", 1000.50},
                                    {"TIPOEFFE", tipo}});
    }

    // Returns the count from the selection, which includes rows with incomplete bank data. Those
    // have ERRBAN other than 0 and stay unticked, so fewer bills may be generated than the number
    // returned.
    int seleziona(const Criteri_effetti &c = {})
    {
        const int n = Seleziona_effetti(a, lavoro, c, nullptr);
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            if (lavoro.GetInteger("ERRBAN") == 0) {
                lavoro.ReplaceLogical("SELEZIONA", true);
                lavoro.Commit();
            }
        return n;
    }

    Dati_riba dati()
    {
        // The code is given in lower case here; the test that kills the run gives it in upper case
        // and expects the same bytes.
        Dati_riba d = Dati_file_riba(a.ditta, Leggi_conto_banca(a.banche, banca), "ab12c", "15.03.2025", false);
        d.progressivo = QStringLiteral("14301500"); // the expected files' time
        return d;
    }

    // Generation of every bill offered into file.
    bool genera(const QString &file, bool definitiva)
    {
        Generazione_effetti g(a, lavoro, riba);
        return g.Prepara(dati(), nullptr) && g.Scrivi(file, definitiva, nullptr);
    }

    QString file(const QString &nome) const { return QDir(Sessione_corrente().Area_comune_2).filePath(nome); }

    int stato(uint32_t r)
    {
        // The status may have been written by another process, so the table is refreshed before
        // the record is read.
        a.effetti.Refresh();
        a.effetti.Go(r);
        return a.effetti.GetInteger("STATUS");
    }
};

} // namespace vorn::test
