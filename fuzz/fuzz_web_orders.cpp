// The agents' web order files as their import reads them: the input is
// WEBORD.DBF, then WEBCLI.DBF, WEBNOT.DBF and WEBNOT.DBT (length-prefixed
// parts), written with their indexes into the web folder of an installation
// of its own; the verification lists them and the selected orders are
// imported as customer orders.
#include "fuzz/fuzz_target.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/scambio/ordini_web.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"

namespace {

namespace fs = std::filesystem;

QString q(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

void indice(const fs::path &dbf, const fs::path &ntx, const char *chiave)
{
    std::error_code ec;
    // The index of the previous input goes first, so a table that cannot be opened now is not
    // paired with old keys.
    fs::remove(ntx, ec);
    try {
        vorn::Table t;
        vorn::TableOpenOptions esclusiva;
        esclusiva.exclusive = true;
        t.Open(dbf, {}, esclusiva);
        t.Index(ntx, QString::fromLatin1(chiave));
    } catch (const vorn::TableError &) {
    }
}

// The installation the orders are imported into, with its session. It is built once per process
// and kept between inputs; only the web files are written anew for each one. Any step that fails
// here stops the process, since no input has been read yet.
struct Ambiente
{
    fs::path web;
    vorn::Sessione sessione;
    // Record numbers in CAUSAMAG and CONDPAG, filled in by the constructor and passed to the
    // import as its choices.
    int causale = 0, pagamento = 0;

    Ambiente()
    {
        const fs::path cartella = vorn::fuzz::workFolder() / "web_orders";
        const fs::path home = cartella / "vorn";
        web = cartella / "web";
        fs::create_directories(web);
        std::vector<vorn::TableSchema> tabelle;
        std::vector<fs::path> anni;
        QString errore;
        if (!vorn::readSchemaFolder(fs::path(VORN_SOURCE_DIR) / "schema", tabelle, &errore) ||
            !vorn::createInstallation(tabelle, home, {}, &errore))
            vorn::fuzz::fail("the installation");
        const vorn::InstallAreas aree = vorn::readInstallAreas(home);
        // The year folders come back in anni, and the session below takes the first, hence the
        // check that there is one.
        if (!vorn::createCompany(tabelle, aree, QStringLiteral("ROSSI"), {2025}, &anni, &errore) || anni.empty())
            vorn::fuzz::fail("the company");
        sessione.Cartella_programma = q(home);
        vorn::Aree_lavoro a;
        a.dati = q(aree.data);
        a.comune1 = q(aree.common1);
        a.comune2 = q(aree.common2);
        sessione.Imposta_aree_lavoro(a);
        sessione.Imposta_area_corrente(q(anni.front()), q(aree.data / "ROSSI"));
        sessione.Anno_lavoro = 2025;
        sessione.Data_inizio_esercizio = QStringLiteral("01.01.2025");
        sessione.Data_fine_esercizio = QStringLiteral("31.12.2025");
        // A causal of kind "O", an agent, articles.
        vorn::Sessione_in_uso uso(sessione);
        // These services and the session in use end with the constructor; the target sets up its
        // own pair for each input.
        vorn::ui::ScriptedServices servizi;
        vorn::Tabella causali(QStringLiteral("CAUSAMAG")), agenti(QStringLiteral("AGENTI")),
            articoli(QStringLiteral("ARTICOLI")), tab_aut(QStringLiteral("TAB_AUT")),
            clienti(QStringLiteral("CLIENTI")), condpag(QStringLiteral("CONDPAG")), tab_mag(QStringLiteral("TAB_MAG")),
            catalogo(QStringLiteral("TABM2"));
        if (!vorn::Apri_archivi(false, {&causali, &agenti, &articoli, &tab_aut, &clienti, &condpag, &tab_mag}, {},
                                catalogo, false))
            vorn::fuzz::fail("the causals");
        // Two articles and the ledger group of new customers.
        for (const char *codice : {"A1", "A2"}) {
            articoli.AppendBlank();
            articoli.ReplaceString("CODICE", QString::fromLatin1(codice));
            articoli.Commit();
        }
        tab_aut.AppendBlank();
        tab_aut.ReplaceLong("AU_MCC1", 1);
        tab_aut.ReplaceLong("AU_PROMCC1", 9);
        tab_aut.Commit();
        // A known customer and the payment of new ones.
        clienti.AppendBlank();
        clienti.ReplaceLong("MMCC", 1);
        clienti.ReplaceLong("SSSS", 20);
        clienti.ReplaceString("RAG_SOC", QStringLiteral("EDILNORD SRL"));
        clienti.ReplaceString("COD_PARTIV", QStringLiteral("01234567890"));
        clienti.Commit();
        condpag.AppendBlank();
        condpag.Commit();
        // Read after the append, while the table still stands on the new record. Its fields stay
        // blank: only its number is used here.
        pagamento = int(condpag.RecNo());
        // Adds a record only if the new installation has left the table empty.
        if (tab_mag.RecCount() == 0) {
            tab_mag.AppendBlank();
            tab_mag.Commit();
        }
        causali.AppendBlank();
        causali.ReplaceString("TIPO", QStringLiteral("O"));
        causali.ReplaceString("DESC", QStringLiteral("ORDINI WEB"));
        causali.Commit();
        causale = int(causali.RecNo());
        agenti.AppendBlank();
        agenti.ReplaceString("NOMINATIVO", QStringLiteral("Rossi Luca"));
        agenti.Commit();
    }
};

} // namespace

VORN_FUZZ_TARGET(web_orders)
{
    // Built at the first input rather than at program start, so a run that never reaches this
    // target creates no installation.
    static Ambiente a;
    // Each split takes a length prefix and its part off the front of what remains; the memo file
    // is the last remainder and has no prefix. The bytes 03 00 a b c 00 00 00 00 give three bytes
    // of orders and three empty files.
    const auto [ordini, resto] = vorn::fuzz::splitInput(data, size);
    const auto [clienti, resto2] =
        vorn::fuzz::splitInput(reinterpret_cast<const uint8_t *>(resto.data()), resto.size());
    const auto [note, memo] = vorn::fuzz::splitInput(reinterpret_cast<const uint8_t *>(resto2.data()), resto2.size());
    // All four files are replaced even when their part is empty, so nothing of the previous input
    // is left in them.
    vorn::fuzz::writeFile(a.web / "WEBORD.DBF", ordini);
    vorn::fuzz::writeFile(a.web / "WEBCLI.DBF", clienti);
    vorn::fuzz::writeFile(a.web / "WEBNOT.DBF", note);
    vorn::fuzz::writeFile(a.web / "WEBNOT.DBT", memo);
    // Number 17 of 5 March 2025 gives the key "    1720250305": six places for the number,
    // right-aligned, then the date as year, month and day.
    indice(a.web / "WEBORD.DBF", a.web / "WEBORD.NTX", "STR(NUMERO,6)+DTOS(DATA)");
    // The key has a fixed width of 16: an eleven-digit code is followed by five blanks.
    indice(a.web / "WEBCLI.DBF", a.web / "WEBCLI.NTX", "PADR(UPPER(COD_PARTIV),16)");
    indice(a.web / "WEBNOT.DBF", a.web / "WEBNOT.NTX", "STR(NUMERO,6)");

    vorn::Sessione_in_uso uso(a.sessione);
    vorn::ui::ScriptedServices servizi;
    // Nobody is there to reply, so the answers to the prompts are queued beforehand, all yes.
    servizi.prompts.answers = {vorn::ui::IDYES, vorn::ui::IDYES, vorn::ui::IDYES, vorn::ui::IDYES};
    vorn::Impostazioni_web_agenti imp;
    imp.area = q(a.web);
    vorn::Scelte_ordini_web scelte;
    // A date left blank, in the same ten-character layout as the session's dates.
    scelte.data_testo = QStringLiteral("  .  .    ");
    scelte.causale = a.causale;
    scelte.sigla = QStringLiteral("WEB");
    scelte.pagamento = a.pagamento;
    vorn::Ordini_web w(imp);
    if (!w.Apri())
        vorn::fuzz::fail("the master tables");
    // A refused verification is a normal end for a malformed input, so it is not reported. The
    // import runs only after a successful one, with the same choices.
    if (w.Verifica(scelte)) {
        const vorn::Esito_ordini_web e = w.Importa(scelte);
        if (e.importati > e.selezionati)
            vorn::fuzz::fail("more orders imported than selected");
    }
    // Reached whether or not the verification passed.
    w.Azzera();
    return 0;
}
