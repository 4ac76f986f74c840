#include "demo/provvigioni_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/provvigioni/calcolo_provvigioni.h"
#include "lib/provvigioni/opzioni_provvigioni.h"
#include "lib/provvigioni/periodi_provvigioni.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDir>

#include <map>

namespace vorn::demo {

namespace {

// An open instalment of the accounting program for one customer of each
// agent: the agent's first invoice of the year, due a month after it, so
// the consolidated statement holds part of the commission back.
bool scaduto_anno(Tabella &clienti, Tabella &catalogo, QString *error)
{
    Tabella fatture{QStringLiteral("FATTURE")}, scadenze{QStringLiteral("SCADENZE")};
    if (!Apri_archivi(false, {&fatture, &scadenze}, {}, catalogo, true)) {
        *error = QStringLiteral("Provvigioni: scadenze non aperte");
        return false;
    }
    try {
        if (scadenze.RecCount() > 0)
            return true;
        std::map<std::pair<int, int>, int> agente_cliente;
        for (clienti.GoTop(); !clienti.Eof(); clienti.Skip(1))
            if (!clienti.IsDeleted() && clienti.GetInteger("COD_AGE") > 0)
                agente_cliente[{clienti.GetInteger("MMCC"), clienti.GetInteger("SSSS")}] =
                    clienti.GetInteger("COD_AGE");
        std::map<int, std::pair<QDate, uint32_t>> prima; // agent: his customers' first invoice
        for (fatture.GoTop(); !fatture.Eof(); fatture.Skip(1)) {
            if (fatture.IsDeleted() || fatture.GetTrimString("TIPO_CAUSA") != u"F" || fatture.GetDouble("TGEN") <= 0)
                continue;
            const auto c = agente_cliente.find({fatture.GetInteger("MMCC"), fatture.GetInteger("SSSS")});
            if (c == agente_cliente.end())
                continue;
            const auto [p, nuova] = prima.try_emplace(c->second, fatture.GetDate("DATA"), fatture.RecNo());
            if (!nuova && fatture.GetDate("DATA") < p->second.first)
                p->second = {fatture.GetDate("DATA"), fatture.RecNo()};
        }
        for (const auto &[agente, fattura] : prima) {
            (void)agente;
            fatture.Go(fattura.second);
            const QDate data = fatture.GetDate("DATA");
            scadenze.AppendBlank();
            scadenze.ReplaceString("SOGGETTO", QStringLiteral("C"));
            scadenze.ReplaceDouble("MMCC", fatture.GetInteger("MMCC"));
            scadenze.ReplaceDouble("SSSS", fatture.GetInteger("SSSS"));
            scadenze.ReplaceDouble("PARTITA", double(fatture.GetLong("NUMERO")));
            scadenze.ReplaceDouble("NUM_DOC", double(fatture.GetLong("NUMERO")));
            scadenze.ReplaceDate("DATA_DOC", data);
            scadenze.ReplaceString("DATA_SCAD", data.addMonths(1).toString(QStringLiteral("dd.MM.yyyy")));
            scadenze.ReplaceDouble("IMPORTO", fatture.GetDouble("TGEN"));
            scadenze.ReplaceDouble("D_A", 0);
            scadenze.ReplaceString("STATUS", QStringLiteral("I"));
            scadenze.ReplaceDouble("TIPO_SCAD", 2);
            scadenze.ReplaceString("CAUSALE", QStringLiteral("FATTURA"));
            scadenze.Commit();
        }
    } catch (const TableError &e) {
        *error = QStringLiteral("Provvigioni: scadenze non scritte: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The first two months of the year with agents' invoices consolidated,
// when at least minimo months have them; 0 when fewer do (nothing written),
// -1 on a failure (error).
int consolida_anno(const InstallAreas &areas, const std::filesystem::path &company, const std::filesystem::path &anno,
                   int anno_lavoro, int minimo, QString *error)
{
    ui::ScriptedServices servizi;
    Imposta_aree_demo(areas, company, anno);
    Sessione &s = Sessione_corrente();
    // The statement reads the invoices of the session's working year.
    const Anno_lavoro_demo lavoro(anno_lavoro);
    const QString cartella = QDir(s.Area_comune_2).filePath(QStringLiteral("REPORT AGENTI"));
    QDir().mkpath(cartella);
    QDir().mkpath(QDir(s.Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    IniFile ini(QDir(s.Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")).toStdString());
    ini.writeInteger(QStringLiteral("CONSOLIDA"), QStringLiteral("ATTIVA"), 1);
    ini.writeInteger(QStringLiteral("CONSOLIDA"), QStringLiteral("SCADUTO"), 1);
    // Named inside the program folder, so the installation moves whole.
    const QString relativa = QDir(s.Cartella_programma).relativeFilePath(cartella);
    ini.writeString(QStringLiteral("CONSOLIDA"), QStringLiteral("AREAREPORT"),
                    relativa.startsWith(QStringLiteral("..")) ? cartella : relativa);
    if (!ini.save(error))
        return -1;

    Tabella agenti{QStringLiteral("AGENTI")}, clienti{QStringLiteral("CLIENTI")}, causamag{QStringLiteral("CAUSAMAG")},
        agetot{QStringLiteral("AGETOT")}, catalogo{QStringLiteral("TABM2")};
    if (!Apri_archivi(false, {&agenti, &clienti, &causamag, &agetot}, {}, catalogo, true)) {
        *error = QStringLiteral("Provvigioni: archivi non aperti");
        return -1;
    }
    Richiesta_provvigioni r;
    r.opzioni = Leggi_opzioni_provvigioni(anno_lavoro);
    // Every agent: from the first name to the last.
    for (agenti.GoTop(); !agenti.Eof(); agenti.Skip(1)) {
        const QString n = agenti.GetTrimString("NOMINATIVO").toUpper();
        if (agenti.IsDeleted() || n.isEmpty())
            continue;
        if (r.agenti.da.isEmpty() || n < r.agenti.da)
            r.agenti.da = n;
        if (n > r.agenti.a)
            r.agenti.a = n;
    }
    r.anno_lavoro = anno_lavoro;
    r.estratto = true;
    const Tabelle_provvigioni t{&agenti, &clienti, &causamag, &agetot, nullptr};
    // The months with agents' invoices, before anything is written.
    auto calcola = [&](int mese) {
        r.mese = mese;
        r.elaborazione = Fine_mese(anno_lavoro, mese);
        Risultato_provvigioni ris = Calcola_provvigioni(r, t);
        if (ris.esito != Risultato_provvigioni::Esito::Fatto)
            ris.agenti.clear();
        return ris;
    };
    int mesi = 0;
    for (int mese = 1; mese <= 12 && mesi < minimo; ++mese)
        mesi += calcola(mese).agenti.empty() ? 0 : 1;
    if (mesi < minimo)
        return 0;
    int consolidati = 0;
    for (int mese = 1; mese <= 12 && consolidati < 2; ++mese) {
        // Worked out again: a month consolidated leaves its residual to the next.
        const Risultato_provvigioni ris = calcola(mese);
        if (ris.agenti.empty())
            continue;
        // The first month paid in part: its residual goes to the next one.
        std::vector<Periodo_provvigioni> periodi;
        for (const Agente_provvigioni &a : ris.agenti) {
            Periodo_provvigioni p = a;
            p.tpag = consolidati == 0 ? Arrotonda(2, p.tg_prn / 2) : p.tg_prn;
            p.tres = Arrotonda(2, p.tgen - p.tpag);
            periodi.push_back(p);
        }
        QString errore;
        if (Consolida_periodi(agetot, periodi, errore) != int(periodi.size())) {
            *error = QStringLiteral("Provvigioni: ") + errore;
            return -1;
        }
        ++consolidati;
    }
    if (consolidati > 0 && !scaduto_anno(clienti, catalogo, error))
        return -1;
    return consolidati;
}

} // namespace

bool Riempi_provvigioni_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::vector<std::filesystem::path> &anni, const std::vector<int> &numeri,
                             QString *error)
{
    // The working year once two of its months have agents' invoices, else
    // (early in the year) the one before.
    for (size_t i = anni.size(); i-- > 0;) {
        const int n = consolida_anno(areas, company, anni[i], numeri[i], i > 0 ? 2 : 1, error);
        if (n < 0)
            return false;
        if (n > 0)
            return true;
    }
    *error = QStringLiteral("Provvigioni: nessun mese con documenti di agenti");
    return false;
}

} // namespace vorn::demo
