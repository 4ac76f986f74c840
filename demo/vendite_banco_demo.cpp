/*
 * Creates counter sales for each year and, separately, sets up the counter sale form for a list of
 * users. annoBanco, run through Riempi_anni_demo, picks a causal, a customer and articles, then
 * builds each sale as a Vendita_banco and confirms it through one shared Movimento_magazzino.
 * Imposta_vendita_banco_demo finds the sale and invoice causals, puts the rounding account and
 * code in place, then saves the form's settings once per user. That order matters, because the
 * settings name records the earlier steps find or create.
 */
#include "demo/vendite_banco_demo.h"

#include "demo/documenti_demo.h"
#include "demo/inserimento_demo.h"
#include "documents/banco/u_gesvfb.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/vendita_banco.h"
#include "lib/vendite/vendita_banco_memorizzata.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "platform/table/table_error.h"

#include <QPushButton>

namespace vorn::demo {

namespace {

// The chart account of the roundings.
constexpr int Mastro_arrotondamenti_demo = 70, Conto_arrotondamenti_demo = 90;

bool annoBanco(const std::filesystem::path &, int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")),
        iva(QStringLiteral("TAB_IVA")), cli(QStringLiteral("CLIENTI")), mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&cau, &art, &iva, &cli, &mag}, {}, catalogo, true)) {
        *errore = QStringLiteral("archivi della vendita al banco non apribili");
        return false;
    }
    int causale = 0;
    cau.SetOrder(0);
    for (cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"V")
            causale = int(cau.RecNo());
    const std::vector<QString> articoli = Articoli_documenti_demo(art, iva, 60);
    const std::vector<Cliente_demo> clienti = Clienti_documenti_demo(cli, 1);
    mag.GoTop();
    const bool depositi = !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    if (causale == 0 || articoli.size() < 5 || clienti.empty())
        return true; // a year without a retail causal sells nothing at the counter
    struct Prezzo
    {
        double netto, aliquota;
        QString iva;
    };
    // Reads prices through art and iva, which is why those two stay open when the other tables are
    // closed below. A negative result of Aliquota_iva counts as 0, which makes gross equal to net.
    auto prezzo = [&](const QString &codice) {
        art.Refresh();
        art.SetOrder(1);
        art.Seek(codice);
        const QString c = art.GetTrimString("ALIQUOTA");
        return Prezzo{art.GetDouble("PREZZO_1"), std::max(0.0, Aliquota_iva(iva, c)), c};
    };
    for (Tabella *t : {&cau, &cli, &mag})
        t->Close();

    // Opened once for the whole year. p keeps a pointer to it, so it has to stay open until the
    // last sale is confirmed or corrected.
    Movimento_magazzino movimento;
    if (!movimento.Apri()) {
        *errore = QStringLiteral("movimenti della vendita al banco non apribili");
        return false;
    }
    // The walk-in customer: the first one of the year.
    Conferma_banco p;
    p.causale = causale;
    p.mmcc = clienti.front().mmcc;
    p.ssss = clienti.front().ssss;
    p.deposito = depositi ? 1 : 0;
    p.movimento = &movimento;
    // Paid in cash, the kind the cash closing groups by.
    p.tipopagcas = QStringLiteral("CO");
    // The seed depends only on the year, 2024 giving 20252625, so a rerun draws the same numbers.
    // The draws share one sequence: adding or removing a call on caso changes the sales after it.
    // The discount is such a draw too, a one in five chance for each sale rather than a strict
    // fifth.
    Caso_demo caso;
    caso.s = 20250601 + uint64_t(anno);
    const QDate oggi = vorn::Oggi();
    // Sale days run 7, 13, 19, 25 and 31 January, then 6 February and so on, ending with the year
    // or today, whichever comes first.
    for (QDate giorno(anno, 1, 7); giorno.year() == anno && giorno <= oggi; giorno = giorno.addDays(6)) {
        for (int k = 0; k < 2; ++k) {
            Vendita_banco v(QLatin1Char('V'));
            QStringList usati;
            const int righe = caso.tra(1, 4);
            for (int i = 0; i < righe; ++i) {
                const QString codice = Articolo_a_caso(caso, articoli, usati);
                const Prezzo x = prezzo(codice);
                Riga_banco r;
                r.tipo = QStringLiteral("A");
                r.articolo = codice;
                r.iva = x.iva;
                r.aliquota = x.aliquota;
                r.qta = caso.tra(1, 3);
                r.prezzo = x.netto;
                // Gross price from the net one: 1.99 at 22 % gives 0.4378 of VAT, 2.4278 in sum
                // and 2.43 after rounding. The tax keeps four decimals so that only the sum is
                // rounded to two.
                r.preiva = r.prezzoiva = Arrotonda(2, x.netto + Calcola_percentuale(4, x.netto, x.aliquota));
                QString motivo;
                if (!v.Aggiungi_riga(r, &motivo)) {
                    *errore = motivo;
                    return false;
                }
            }
            // Every fifth sale to a regular gets 5 % off.
            if (caso.tra(1, 5) == 1 && !v.Sconto_percentuale(5, errore))
                return false;
            p.data = giorno;
            if (!Conferma_vendita_banco(v, p)) {
                *errore = QStringLiteral("vendita al banco del %1 non registrata").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
            // The second sale of each month's first week is corrected at the
            // counter: loaded back, one more piece on its first line, confirmed again.
            if (k == 1 && giorno.day() <= 6) {
                // A step of six days meets days 1 to 6 exactly once in each full month after
                // January, so at most one sale a month is corrected; in 2025 the first are on 6
                // February, 2 March and 1 April.
                Tabella &movmag = movimento.Tabella_di(QStringLiteral("MOVMAG"));
                // RecCount serves as the number of the newest movement, which is the sale just
                // confirmed as long as nothing else was appended in between. Refresh comes first
                // so that the count is current.
                movmag.Refresh();
                Vendita_banco w;
                Vendita_banco_memorizzata s;
                if (!s.Carica_vendita(movmag.RecCount(), QString(), w, &movimento) || w.Righe().empty()) {
                    *errore =
                        QStringLiteral("vendita al banco del %1 non ricaricata").arg(giorno.toString(u"dd.MM.yyyy"));
                    return false;
                }
                // The first line is changed between Togli and Metti on the same position, so a
                // quantity of 2 becomes 3. The rewrite then uses the object that loaded the sale,
                // and runs only if Metti succeeded.
                w.Togli(0);
                w.Righe()[0].qta += 1;
                if (!w.Metti(0, errore) || !s.Riscrivi_vendita(w, p)) {
                    *errore =
                        QStringLiteral("vendita al banco del %1 non corretta").arg(giorno.toString(u"dd.MM.yyyy"));
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

bool Riempi_vendite_banco_demo(const InstallAreas &areas, const std::filesystem::path &company,
                               const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                               QString *error)
{
    return Riempi_anni_demo(areas, company, cartelle, anni, error, annoBanco);
}

bool Imposta_vendita_banco_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::filesystem::path &cartella, const QStringList &utenti, QString *error)
{
    ui::ScriptedServices servizi;
    Imposta_aree_demo(areas, company, cartella);
    int vendita = 0, fattura = 0;
    try {
        Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG"));
        if (!Apri_archivi(false, {&cau}, {}, catalogo, true)) {
            *error = QStringLiteral("causali della vendita al banco non apribili");
            return false;
        }
        cau.SetOrder(0);
        // The scan covers the whole table, but the tests for 0 keep the first match of each kind.
        // An invoice causal also needs TIPOCAU TD01 and a CONTA_DC of at least 1.
        for (cau.GoTop(); !cau.Eof(); cau.Skip(1)) {
            if (cau.IsDeleted())
                continue;
            const QString tipo = cau.GetTrimString("TIPO").toUpper();
            if (vendita == 0 && tipo == u"V")
                vendita = int(cau.RecNo());
            if (fattura == 0 && tipo == u"F" && cau.GetTrimString("TIPOCAU").toUpper() == u"TD01" &&
                cau.GetInteger("CONTA_DC") >= 1)
                fattura = int(cau.RecNo());
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    if (vendita == 0 || fattura == 0) {
        *error = QStringLiteral("causali della vendita al banco mancanti");
        return false;
    }
    // The rounding code "arrotonda importo" posts: a charge given as an
    // amount, outside VAT, on the rounding account of the chart (kept by
    // the accounting program, so written here), saved through the
    // miscellaneous codes' form.
    try {
        Tabella catalogo(QStringLiteral("TABM2")), piacon(QStringLiteral("PIACON"));
        if (!Apri_archivi(false, {&piacon}, {}, catalogo, true)) {
            *error = QStringLiteral("piano dei conti non apribile");
            return false;
        }
        piacon.SetOrder(1);
        // Both numbers are padded to four characters, so 70 and 90 make an eight-character key. An
        // account already there is kept as it is.
        if (!piacon.Seek(Numero_con_spazi(Mastro_arrotondamenti_demo, 4) +
                         Numero_con_spazi(Conto_arrotondamenti_demo, 4))) {
            piacon.AppendBlank();
            piacon.ReplaceDouble("PC_MMCC", Mastro_arrotondamenti_demo);
            piacon.ReplaceDouble("PC_SSSS", Conto_arrotondamenti_demo);
            piacon.ReplaceString("PC_DESCRIZ", QStringLiteral("ABBUONI E ARROTONDAMENTI"));
            piacon.Commit();
            piacon.Unlock(0);
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!Inserisci(FM_GESARTVAR,
                   {{{"ED_CODICE", Codice_arrotondamento_demo},
                     {">ED_CODICE", {}},
                     {"ED_DESC", QStringLiteral("Arrotondamento")},
                     {"ED_UNITA_MISU", QStringLiteral("NR")},
                     {"ED_ALIQUOTA", QStringLiteral("E15")},
                     {"AE_MMCC_RICAV", QString::number(Mastro_arrotondamenti_demo)},
                     {"AE_SSSS_RICAV", QString::number(Conto_arrotondamenti_demo)},
                     {"CB_TIPOCODICE", QStringLiteral("1")},
                     {"CB_TIPOINP", QStringLiteral("1")},
                     {"CB_CODXML", QStringLiteral("3")}}},
                   servizi, error)) {
        Sessione_corrente().Imposta_area_corrente({}, {});
        Sessione_corrente().Imposta_aree_lavoro({});
        return false;
    }
    // Inside the loop a failure breaks instead of returning, so the message and the session
    // cleanup below still happen.
    bool ok = true;
    for (const QString &utente : utenti) {
        // Set before the form opens, so that it works as this user from the start.
        Sessione_corrente().Codice_utente = utente;
        // Before its settings the form tells that the causal is missing.
        TFM_GESVFB *f = ui::openForm(FM_GESVFB);
        QApplication::processEvents();
        if (!f || !FM_GESVFB) {
            ok = false;
            break;
        }
        f->PN_CONFIGURA->click();
        // The shop's counter staff may change prices and round the total.
        Compila(f, {{"AE_N_CAUVEN", QString::number(vendita)},
                    {"AE_N_CAUFAT", QString::number(fattura)},
                    {"ED_CODICEARR", Codice_arrotondamento_demo},
                    {"CB_PREZZO", QStringLiteral("1")}});
        // A successful save closes the form, and FM_GESVFB is null once events are processed,
        // which is what the next test looks at. f must not be used from here on, as it may point
        // to a destroyed form.
        f->findChild<QPushButton *>(QStringLiteral("PN_SALVA_CONF"))->click();
        QApplication::processEvents();
        if (FM_GESVFB) { // not saved: the form stays open
            ok = false;
            FM_GESVFB->close();
            QApplication::processEvents();
            break;
        }
    }
    // The warning about the causal is expected, since the form opens before its settings exist.
    // Any other text gathered by servizi turns the run into a failure, even if every form closed.
    QStringList altri;
    for (const QString &t : servizi.prompts.texts())
        if (!t.startsWith(QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento ")))
            altri << t;
    if (!ok || !altri.isEmpty()) {
        *error = QStringLiteral("impostazioni della vendita al banco non salvate");
        if (!altri.isEmpty())
            *error += QStringLiteral(": ") + altri.join(QLatin1Char('|'));
        ok = false;
    }
    // Clears the last user of the loop too, so later work in this session does not run under that
    // code.
    Sessione_corrente().Codice_utente.clear();
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
