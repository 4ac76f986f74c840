/*
 * Saves four job sheets through Scheda_lavoro, on the last days before today or, for a past year,
 * before 31 December. The lookup tables are read first for a causal, payment terms and up to four
 * customers and four priced articles; if one of these is lacking the run ends in success with no
 * sheet. Each sheet then goes through Nuovo, its header, two lines, the mechanic's time and Salva.
 * The first refusal stops the run, and the sheets saved before it are not undone.
 */
#include "demo/officina_demo.h"
#include "demo/giorni_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/officina/scheda_lavoro.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorn::demo {

bool Riempi_officina_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error)
{
    Imposta_aree_demo(areas, company, year);
    ui::ScriptedServices servizi;
    // Both success and failure leave through fine, so Fine_anno_demo closes the run under one
    // message prefix.
    auto fine = [error](bool ok, const QString &e) {
        return Fine_anno_demo(ok, QStringLiteral("Schede officina dimostrative: "), e, error);
    };
    Tabella clienti(QStringLiteral("CLIENTI")), articoli(QStringLiteral("ARTICOLI")),
        causamag(QStringLiteral("CAUSAMAG")), condpag(QStringLiteral("CONDPAG")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti, &articoli, &causamag, &condpag}, {}, tabm2, true))
        return fine(false, servizi.prompts.texts().join(QLatin1Char(' ')));
    // Causal and payment terms are kept as record numbers, which start at 1, so 0 can stand for
    // not found.
    int causale = 0;
    for (causamag.GoTop(); !causamag.Eof() && causale == 0; causamag.Skip(1))
        if (!causamag.IsDeleted() && causamag.GetTrimString("TIPO").toUpper() == u"T")
            causale = int(causamag.RecNo());
    // Payment terms without cash instalments, as the invoices' demo takes.
    int pagamento = 0;
    for (condpag.GoTop(); !condpag.Eof() && pagamento == 0; condpag.Skip(1))
        if (!condpag.IsDeleted() && condpag.GetInteger("TIPO1") > 1)
            pagamento = int(condpag.RecNo());
    std::vector<std::pair<int, int>> conti;
    for (clienti.GoTop(); !clienti.Eof() && conti.size() < 4; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetInteger("MMCC") > 0 && clienti.GetInteger("SSSS") > 0)
            conti.emplace_back(int(clienti.GetInteger("MMCC")), int(clienti.GetInteger("SSSS")));
    std::vector<QString> parti;
    for (articoli.GoTop(); !articoli.Eof() && parti.size() < 4; articoli.Skip(1))
        if (!articoli.IsDeleted() && articoli.GetDouble("PREZZO_1") > 0)
            parti.push_back(articoli.GetTrimString("CODICE"));
    // The empty lists must be caught here: the picks below take n modulo the list size, and a size
    // of 0 would divide by zero.
    if (causale == 0 || pagamento == 0 || conti.empty() || parti.empty())
        return fine(true, {});

    Scheda_lavoro s;
    if (!s.Apri())
        return fine(false, servizi.prompts.texts().join(QLatin1Char(' ')));
    Tabella &meccani = s.Tabella_di(QStringLiteral("MECCANI"));
    meccani.Refresh();
    // Bounds the mechanic numbers given below. With two mechanics the sheets get 1, 2, 1, 2; with
    // none they get 0 and no time is added.
    const int quanti = int(meccani.RecCount());
    // The workshop's last days of the year up to today.
    const QDate oggi = std::min(vorn::Oggi(), QDate(anno, 12, 31));
    // The clamp keeps the sheets inside the year: on 5 January, eight days back would be 28
    // December, so the first sheet starts from 1 January.
    QDate giorno = std::max(oggi.addDays(-8), QDate(anno, 1, 1));
    const struct
    {
        const char *stato, *tipo, *marca, *modello, *lavoro;
    } schede[] = {{"S", "R", "GRILLO", "G 55", "Riparazione motozappa"},
                  {"S", "T", "STIHL", "FS 55", "Tagliando decespugliatore"},
                  {"S", "G", "HONDA", "HRX 476", "Sostituzione in garanzia"},
                  {"A", "R", "GRILLO", "G 85", "Revisione motocoltivatore"}};
    int n = 0;
    for (const auto &x : schede) {
        // Moves on to an open day but stops at oggi even if that day is closed, so the loop ends
        // and no sheet lies in the future.
        while (!Giorno_apertura_demo(giorno) && giorno < oggi)
            giorno = giorno.addDays(1);
        s.Nuovo();
        Testata_scheda_lavoro &t = s.testata;
        const auto [mmcc, ssss] = conti[size_t(n) % conti.size()];
        t.data = giorno;
        t.causale = causale;
        t.mmcc = mmcc;
        t.ssss = ssss;
        t.stato = QString::fromLatin1(x.stato);
        t.sigla = QStringLiteral("OF");
        t.pagamento = pagamento;
        t.listino = 1;
        t.datacar = giorno;
        t.oracar = QStringLiteral("08:30");
        t.t_lav = QString::fromLatin1(x.tipo);
        t.marca = QString::fromLatin1(x.marca);
        t.modello = QString::fromLatin1(x.modello);
        // numero_proposto is read after Nuovo has started the sheet. Three letters of the make and
        // six digits give, for HONDA and number 12, HON000012.
        t.telaio = QStringLiteral("%1%2").arg(t.marca.left(3)).arg(s.numero_proposto, 6, 10, QChar(u'0'));
        t.meccanico = quanti > 0 ? 1 + n % quanti : 0;
        t.lavori[0] = QString::fromLatin1(x.lavoro);
        // Article .3 is a text line, the kind totaliRighe leaves out of its sums for supplier
        // documents; the quantity is on the second line.
        Riga_scheda descrizione;
        descrizione.tipo = QStringLiteral("V");
        descrizione.articolo = QStringLiteral(".3");
        descrizione.desc = QString::fromLatin1(x.lavoro);
        Riga_scheda parte;
        parte.articolo = parti[size_t(n) % parti.size()];
        parte.qta = 1;
        parte.prezza = true;
        bool ok = s.Aggiungi_riga(descrizione) && s.Aggiungi_riga(parte);
        // The hours follow n: 1, 2, 3 and again 1, with 30 minutes added each time.
        if (ok && t.meccanico > 0)
            ok = s.Aggiungi_tempo({.meccanico = t.meccanico, .data = giorno, .ore = 1 + n % 3, .minuti = 30});
        if (!ok || !s.Salva())
            return fine(false, QStringLiteral("scheda del ") + giorno.toString(QStringLiteral("dd.MM.yyyy")) +
                                   QStringLiteral(" non registrata ") + servizi.prompts.texts().join(QLatin1Char(' ')));
        // The cap at oggi means that late sheets may share a day when the run starts close to it,
        // as in the first days of January.
        giorno = std::min(giorno.addDays(1), oggi);
        ++n;
    }
    s.Chiudi();
    return fine(true, {});
}

} // namespace vorn::demo
