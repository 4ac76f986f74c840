/*
 * Brings a received price-list package, a folder of DBF tables, into the company's own tables. The
 * archive is first extracted and checked for completeness, then one of two updates reads the
 * folder: the price lists with their code tables, or the blackboards. Each update opens the
 * package first, takes hold of the stored tables next, and then writes them inside one
 * Registrazione bracket that is undone on failure. The price update also fills the _ARTMOD work
 * table with old and new prices, which stands outside the bracket and is therefore emptied by hand
 * when the update fails. Progress goes through passo, whose false answer means Esc, and the
 * outcome through esito.
 */
#include "lib/scambio/aggiorna_listini.h"

#include "lib/archivi/apertura_esclusiva.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/ricerche.h"
#include "lib/scambio/codici_letti.h"
#include "lib/scambio/consegne_negozi.h"
#include "lib/scambio/pacchetto_listini.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>

namespace vorn {

namespace {

// A package entry is at most this big (a package of 100,000 articles is
// about 90 MB of _ARTTRA).
constexpr int64_t kLimite_voce_listini = int64_t(1) << 30;

// Field name with its list number unpadded: ("PREZZO_", 7) gives PREZZO_7, not PREZZO_07.
std::string numerato(const char *radice, int n)
{
    return radice + std::to_string(n);
}

// Leaves the table in order 1 and, when true, standing on the record found; callers read and
// rewrite that record without another seek. The code must arrive trimmed and in upper case,
// because it is compared as it is with the stored one.
bool codiceEsiste(Tabella &t, const QString &codice, int larghezza)
{
    t.SetOrder(1);
    // The key is cut to the index width, so a longer code could land on a record that only shares
    // its beginning; comparing the whole code rejects that match.
    return t.Seek(codice.leftJustified(larghezza, u' ').left(larghezza)) &&
           t.GetTrimString("CODICE").toUpper() == codice;
}

// A stored table without the field counts as holding 0, so any nonzero value of the package then
// shows up as a change.
double numeroSe(const Table &t, const std::string &campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

// The package table nome of cartella open exclusive; false (errore) when it
// cannot be read or lacks one of the fields: a broken package is named
// before the update stops, not left to fail on a later field.
bool apriPacchetto(Tabella &t, const QString &cartella, const QString &nome, const std::vector<const char *> &campi,
                   QString &errore)
{
    t.Imposta_nome(QFileInfo(nome).completeBaseName());
    if (!Apri_file_tabella(t, true, nome, {}, cartella, false)) {
        errore = QStringLiteral("ATTENZIONE ! File ") + nome + QStringLiteral(" non leggibile. Fine Lavoro");
        return false;
    }
    for (const char *c : campi)
        if (t.FieldNum(c) < 1) {
            errore = QStringLiteral("ATTENZIONE ! File ") + nome + QStringLiteral(" non valido: manca il campo ") +
                     QString::fromLatin1(c) + QStringLiteral(". Fine Lavoro");
            return false;
        }
    return true;
}

// The tables an update writes, locked whole in the global order and read
// again under the locks; false with the message when another workstation
// holds one of them.
bool bloccaTabelle(Blocchi_documento &b, std::initializer_list<Tabella *> tabelle, QString &errore)
{
    for (Tabella *t : tabelle)
        b.Tabella_intera(*t);
    if (!b.Prendi()) {
        errore = QStringLiteral("ATTENZIONE ! Archivi in uso da altri utenti. Impossibile proseguire.");
        return false;
    }
    for (Tabella *t : tabelle)
        t->Refresh();
    return true;
}

// Prezzo_ivato with TAB_MAG's SCORPORO and each VAT code's rate read once
// for the run.
class Ivato_letto
{
public:
    // A closed or empty TAB_MAG leaves m_scorporo false, and prices are then taken as already net.
    Ivato_letto(Tabella &tab_iva, Tabella &tab_mag) : m_tab_iva(tab_iva)
    {
        if (tab_mag.IsOpen()) {
            tab_mag.Refresh();
            tab_mag.GoTop();
            m_scorporo = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
        }
    }
    // Price with VAT, rounded to 2 decimals. Without SCORPORO a price of 10 at 22% gives 10 + 2.20
    // = 12.20; with it the VAT is first taken out of the price and then added again.
    double operator()(const QString &codice_iva, double prezzo)
    {
        auto it = m_codici.constFind(codice_iva);
        if (it == m_codici.cend()) {
            Codice c;
            c.trovato = Cerca_codice_iva(codice_iva, &m_tab_iva) != 0;
            c.aliquota = c.trovato ? m_tab_iva.GetDouble("ALIQUOTA") : 0.0;
            // Kept apart from aliquota because the two steps have different conditions: a blank
            // code is charged nothing even if the search finds a record for it, and a negative
            // rate counts as zero.
            c.addebito = codice_iva.trimmed().isEmpty() || !c.trovato ? 0.0 : std::max(0.0, c.aliquota);
            it = m_codici.insert(codice_iva, c);
        }
        // As Prezzo_scorporato (not forced), then the VAT of Aliquota_iva;
        // an unknown code adds none.
        const double netto =
            m_scorporo && it->trovato && it->aliquota > 0 ? Scorporo_iva(4, prezzo, it->aliquota, 0.000049) : prezzo;
        return Arrotonda(2, netto + Calcola_percentuale(2, netto, it->addebito));
    }

private:
    struct Codice
    {
        bool trovato = false;
        double aliquota = 0, addebito = 0;
    };
    Tabella &m_tab_iva;
    bool m_scorporo = false;
    QHash<QString, Codice> m_codici;
};

} // namespace

// Structure of the variation table. For list n, PREZZO_n holds the old price and PREZZO_nV the new
// one, and the discounts follow the same scheme. The names must stay in step with those built in
// Aggiorna_da_pacchetto_listini.
Nuova_tabella_lavoro Struttura_artmod(const QString &cartella)
{
    // The four lists of n are parallel, so a field has to be added through the lambda, which
    // extends them together.
    Nuova_tabella_lavoro n{.cartella = cartella, .file = QStringLiteral("_ARTMOD.DBF")};
    auto campo = [&n](const std::string &nome, char tipo, int larghezza, int decimali) {
        n.nomi << QString::fromStdString(nome);
        n.tipi.push_back(tipo);
        n.larghezze.push_back(larghezza);
        n.decimali.push_back(decimali);
    };
    campo("CODICE", 'C', 20, 0);
    campo("DESC", 'C', 90, 0);
    campo("NUOVO", 'C', 1, 0);
    for (int k = 1; k <= 30; ++k)
        campo(numerato("PREZZO_", k), 'N', 15, 4);
    for (int k = 1; k <= 30; ++k)
        campo(numerato("PREZZO_", k) + "V", 'N', 15, 4);
    for (int k = 1; k <= 30; ++k)
        campo(numerato("SCONTOL_", k), 'N', 5, 2);
    for (int k = 1; k <= 7; ++k)
        campo(numerato("SCONTOL_", k) + "V", 'N', 5, 2);
    // New discounts from list 8 on drop the L: SCONTOL_10V would have 11 characters, and a DBF
    // field name holds at most 10. The old discounts keep SCONTOL_ for all thirty lists.
    for (int k = 8; k <= 30; ++k)
        campo(numerato("SCONTO_", k) + "V", 'N', 5, 2);
    // These last fields concern the watched list alone: old price, new price and difference, all
    // with VAT, then the stock and the VAT code. They stay blank when that difference is zero.
    campo("PREZZO_N", 'N', 15, 4);
    campo("PREZZO_I", 'N', 15, 2);
    campo("PREZZO_D", 'N', 15, 2);
    campo("GIACENZA", 'N', 13, 3);
    campo("CODIVA", 'C', 4, 0);
    return n;
}

// Lavagna selects which files are required: the blackboard ones, or those of the price lists with
// the blackboard ones optional. False always comes with a text in errore.
bool Estrai_pacchetto_listini(const QString &archivio, const QString &cartella, bool lavagna, QString &errore)
{
    if (!QDir().mkpath(cartella)) {
        errore = QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + QDir::toNativeSeparators(cartella) +
                 QStringLiteral(". Fine Lavoro");
        return false;
    }
    // A price-list package may carry the blackboard copies too. The files of
    // the mode go first, so that one the archive lacks is not taken from an
    // earlier run; then each is looked for in its order.
    const QStringList attesi = lavagna ? Voci_facoltative_listini() : Voci_pacchetto_listini();
    const QStringList facoltativi = lavagna ? QStringList{} : Voci_facoltative_listini();
    const QDir dir(cartella);
    for (const QString &f : attesi)
        QFile::remove(dir.filePath(f));
    if (!Estrai_archivio_controllato(archivio, cartella, {}, kLimite_voce_listini, errore, attesi + facoltativi))
        return false;
    for (const QString &f : attesi)
        if (!QFileInfo::exists(dir.filePath(f))) {
            errore = QStringLiteral("ATTENZIONE ! File ") + f + QStringLiteral(" inesistente. Fine Lavoro");
            // An incomplete package leaves none of its required files in the folder, so a later
            // run cannot mix them with those of another package.
            for (const QString &g : attesi)
                QFile::remove(dir.filePath(g));
            return false;
        }
    return true;
}

// Single-call form of Ivato_letto, reading the tables each time. Both must give the same figure,
// so a change to the arithmetic here belongs there too.
double Prezzo_ivato(Tabella &tab_iva, Tabella &tab_mag, const QString &codice_iva, double prezzo)
{
    const double netto = Prezzo_scorporato(tab_iva, tab_mag, codice_iva, prezzo, false);
    // An unknown code (-1) adds no VAT.
    const double aliquota = std::max(0.0, Aliquota_iva(tab_iva, codice_iva));
    return Arrotonda(2, netto + Calcola_percentuale(2, netto, aliquota));
}

bool Aggiorna_da_pacchetto_listini(const Tabelle_aggiorna_listini &t, const QString &cartella,
                                   Esito_aggiorna_listini &esito,
                                   const std::function<bool(const QString &stato)> &passo)
{
    esito = {};
    for (const QString &f : Voci_pacchetto_listini())
        if (!QFileInfo::exists(QDir(cartella).filePath(f))) {
            esito.errore = QStringLiteral("ATTENZIONE ! File ") + f + QStringLiteral(" inesistente. Fine Lavoro");
            return false;
        }
    Tabella arttra, grutra, tsttra, ttptra, clatra, artagg, artnot;
    std::vector<const char *> campi_art;
    for (const Campo_pacchetto &c : Campi_arttra())
        campi_art.push_back(c.nome.c_str());
    // Opened before any stored table is held, so a broken package stops the run without getting in
    // other users' way. The first failure ends the chain and its message is the one reported.
    if (!apriPacchetto(arttra, cartella, QStringLiteral("_ARTTRA.DBF"), campi_art, esito.errore) ||
        !apriPacchetto(grutra, cartella, QStringLiteral("_GRUTRA.DBF"), {"CODICE"}, esito.errore) ||
        !apriPacchetto(tsttra, cartella, QStringLiteral("_TSTTRA.DBF"), {"CODICE"}, esito.errore) ||
        !apriPacchetto(ttptra, cartella, QStringLiteral("_TTPTRA.DBF"), {"CODICE"}, esito.errore) ||
        !apriPacchetto(clatra, cartella, QStringLiteral("_CLATRA.DBF"), {"CODICE"}, esito.errore) ||
        !apriPacchetto(artagg, cartella, QStringLiteral("_ARTAGG.DBF"), {"CODICE", "CODAGG"}, esito.errore) ||
        !apriPacchetto(artnot, cartella, QStringLiteral("_ARTNOT.DBF"), {"CODICE"}, esito.errore))
        return false;

    Tabella &mod = t.artmod;
    // Held exclusive where nobody else has them open (the appends stay in
    // memory until the bracket flushes them), else locked whole.
    std::unique_ptr<Apertura_esclusiva> esclusiva;
    try {
        esclusiva = std::make_unique<Apertura_esclusiva>(std::vector<Tabella *>{
            &t.articoli, &t.listini, &t.gruppi, &t.tipostma, &t.tipoprod, &t.classi, &t.artnote, &t.artagg});
    } catch (const TableError &e) {
        esito.errore = QStringLiteral("ATTENZIONE ! Aggiornamento non effettuato.\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    Blocchi_documento blocchi;
    if (!esclusiva->Presa() &&
        !bloccaTabelle(blocchi,
                       {&t.articoli, &t.listini, &t.gruppi, &t.tipostma, &t.tipoprod, &t.classi, &t.artnote, &t.artagg},
                       esito.errore))
        return false;
    // Declared after esclusiva and blocchi, so it is destroyed before them and the tables are
    // still held when the bracket goes. It stands outside the try because the catch has to undo
    // it.
    Registrazione reg;
    try {
        mod.Zap();
        // The indexes rebuilt first when the run holds the tables (a
        // rebuild replaces each file whole); under the locks of a shared
        // open the engine keeps them as it writes.
        for (Tabella *x :
             {&t.listini, &t.gruppi, &t.tipostma, &t.tipoprod, &t.classi, &t.artagg, &t.artnote, &t.articoli}) {
            if (esclusiva->Presa())
                x->Reindex();
            x->SetOrder(1);
        }
        t.tab_mag.GoTop();
        // Number of the watched list, the one whose price changes are worked out with VAT. Zero,
        // also used when TAB_MAG has no record or lacks the field, watches no single list: every
        // changed list is then recorded, without VAT figures.
        const int w = t.tab_mag.Eof() || t.tab_mag.FieldNum("STA_CON1") < 1 ? 0 : t.tab_mag.GetInteger("STA_CON1");
        esito.listino = w;
        if (!reg.Inizia(QStringLiteral("Aggiornamento listini"), Sessione_corrente().Area_1)) {
            esito.errore = QStringLiteral("Registrazione non avviata");
            return false;
        }
        // Each article's records are set in memory and written once their
        // before-images are journalled, in one line.
        reg.Trattieni_giornale(true);
        Ivato_letto ivato(t.tab_iva, t.tab_mag);
        // Forse screens out codes that are not in the table and so spares a seek; a positive
        // answer is still confirmed by codiceEsiste.
        Codici_letti in_articoli(&t.articoli, arttra.RecCount(), Codici_letti::Codice),
            in_listini(&t.listini, arttra.RecCount(), Codici_letti::Codice);

        for (arttra.GoTop(); !arttra.Eof(); arttra.Skip()) {
            const QString codice = arttra.GetTrimString("CODICE").toUpper();
            const QString desc = arttra.GetTrimString("DESC").toUpper();
            const QString iva = arttra.GetTrimString("ALIQUOTA").toUpper();
            if (passo && !passo(QStringLiteral(" Aggiornamento in corso ... Articolo ") + codice)) {
                esito.abbandonato = true;
                break;
            }
            // A blank code names no article: nothing to create or update.
            if (codice.isEmpty())
                continue;
            // 31 places so that the index is the list number; place 0 is unused.
            double nuovo_p[31] = {}, nuovo_s[31] = {};
            for (int n = 1; n <= 30; ++n) {
                nuovo_p[n] = arttra.GetDouble(numerato("PREZZO_", n));
                nuovo_s[n] = arttra.GetDouble(numerato("SCONTOL_", n));
            }
            // For the watched list: k the old price with VAT, l the new one, d their difference; g
            // is the article's stock. They are reset for each article and stay 0 where nothing
            // sets them, as g does for a new article.
            double k = 0, l = 0, d = 0, g = 0;
            bool variazione = false;
            // The article's variation record, appended at its first use.
            auto apri_variazione = [&] {
                if (variazione)
                    return;
                // Both calls of liste for an article, lists 1 to 7 and 8 to 30, write into this
                // one record, so the table must not be moved before the article is finished.
                mod.AppendBlank();
                mod.ReplaceString("CODICE", codice);
                mod.ReplaceString("DESC", desc);
                variazione = true;
            };
            // Lists da..a of the stored record vecchio (null: a record the
            // package creates) against the package's: whether a change is
            // recorded (and then written into the variation record), and
            // whether any differs. The watched list gives K, L and D.
            auto liste = [&](const Table *vecchio, int da, int a) {
                const char *sconto_nuovo = da == 1 ? "SCONTOL_" : "SCONTO_";
                bool registra = false, diverso = false;
                if (!vecchio) {
                    // A new record is recorded if no list is watched, or if the watched list is in
                    // this range and has a price. The whole price then counts as difference: 10 at
                    // 22% gives k = 0 and l = d = 12.20.
                    registra = w == 0 || (w >= da && w <= a && nuovo_p[w] != 0);
                    if (w >= da && w <= a)
                        d = l = ivato(iva, nuovo_p[w]);
                }
                for (int n = da; vecchio && n <= a; ++n) {
                    const double p = numeroSe(*vecchio, numerato("PREZZO_", n)),
                                 s = numeroSe(*vecchio, numerato("SCONTOL_", n));
                    // Exact comparison: the smallest difference in price or discount makes the
                    // list a changed one.
                    if (p == nuovo_p[n] && s == nuovo_s[n])
                        continue;
                    diverso = true;
                    // With VAT at 22%, a price going from 10 to 12 gives k = 12.20, l = 14.64 and
                    // d = 2.44. If only the discount changed, d is 0 but the variation is still
                    // recorded.
                    if (n == w) {
                        k = ivato(iva, p);
                        l = ivato(iva, nuovo_p[n]);
                        d = Arrotonda(2, l - k);
                    }
                    // With list 3 watched and only list 5 changed, diverso becomes true and
                    // registra stays false: the stored lists must be rewritten, yet no variation
                    // is kept.
                    registra = registra || n == w || w == 0;
                }
                if (!registra)
                    return std::pair{false, diverso};
                apri_variazione();
                for (int n = da; n <= a; ++n) {
                    const double p = vecchio ? numeroSe(*vecchio, numerato("PREZZO_", n)) : 0,
                                 s = vecchio ? numeroSe(*vecchio, numerato("SCONTOL_", n)) : 0;
                    // Once a variation is recorded, every changed list of the range goes in, not
                    // just the watched one. Unchanged lists stay blank, and a new record gets new
                    // values with no old ones.
                    if (!vecchio || p != nuovo_p[n]) {
                        mod.ReplaceDouble(numerato("PREZZO_", n) + "V", nuovo_p[n]);
                        if (vecchio)
                            mod.ReplaceDouble(numerato("PREZZO_", n), p);
                    }
                    if (!vecchio || s != nuovo_s[n]) {
                        mod.ReplaceDouble(numerato(sconto_nuovo, n) + "V", nuovo_s[n]);
                        if (vecchio)
                            mod.ReplaceDouble(numerato("SCONTOL_", n), s);
                    }
                }
                mod.Commit();
                if (vecchio) {
                    esito.fatto = true;
                    // Counted per range, so with no watched list an article that changed in both
                    // ranges counts twice.
                    ++esito.listini_variati;
                }
                return std::pair{true, diverso};
            };
            // The record of tab set from the package: appended when new.
            auto riscrivi = [&](Tabella &tab, bool nuovo) {
                // The bracket must know of the record before its fields change, otherwise there
                // would be no earlier state to go back to.
                if (nuovo)
                    reg.Accoda(tab);
                else
                    reg.Prima_di_modificare(tab);
                Copia_record(tab, arttra, false);
                if (nuovo)
                    tab.ReplaceString("CODICE", codice);
            };
            bool listino_scritto = true;
            if (in_articoli.Forse(codice) && codiceEsiste(t.articoli, codice, 20)) {
                g = numeroSe(t.articoli, "GIACENZA");
                ++esito.articoli_aggiornati;
                // Has to come before riscrivi, which overwrites the old prices it compares. The
                // article is rewritten even when no price differs, since its other fields may have
                // changed.
                liste(&t.articoli, 1, 7);
                riscrivi(t.articoli, false);
            } else {
                liste(nullptr, 1, 7);
                riscrivi(t.articoli, true);
                // Makes a code repeated later in the package find the record just appended, and
                // update it instead of adding a second one.
                in_articoli.Aggiungi(codice);
                ++esito.articoli_nuovi;
                esito.fatto = true;
            }
            if (in_listini.Forse(codice) && codiceEsiste(t.listini, codice, 20)) {
                // Rule 3: the lists follow the package also when their
                // change is not recorded.
                listino_scritto = liste(&t.listini, 8, 30).second;
                if (listino_scritto)
                    riscrivi(t.listini, false);
            } else {
                liste(nullptr, 8, 30);
                riscrivi(t.listini, true);
                in_listini.Aggiungi(codice);
                ++esito.listini_nuovi;
                esito.fatto = true;
            }
            // The journal goes out before the commits, so that the earlier state is on record by
            // the time the tables change.
            reg.Scrivi_giornale();
            t.articoli.Commit();
            if (listino_scritto)
                t.listini.Commit();
            // The difference is between rounded prices: without VAT, 10.0010 against 10.0030 is a
            // recorded change, but both round to 10.00 and these fields stay blank.
            if (variazione && d != 0) {
                mod.ReplaceDouble("PREZZO_N", k);
                mod.ReplaceDouble("PREZZO_I", l);
                mod.ReplaceDouble("PREZZO_D", d);
                mod.ReplaceDouble("GIACENZA", g);
                mod.ReplaceString("CODIVA", iva);
                mod.Commit();
                ++esito.differenze;
            }
        }

        // The code passes: each ends on its own Esc.
        struct Passata
        {
            Tabella *pacchetto, *destinazione;
            int larghezza;
            const char *stato;
            bool riscrivi; // an existing code takes the package's values
            int *nuovi;
        };
        // Takes the count of new article notes, which esito does not report, so that the loop can
        // increment through the pointer in every pass.
        int nessuno = 0;
        // The number is the width of the code in the table's index, to which codiceEsiste pads.
        // Only groups overwrite a code that already exists; the other passes leave it as the
        // company has it.
        const Passata passate[] = {
            {&grutra, &t.gruppi, 10, " Elaborazione in corso ... Gruppo ", true, &esito.gruppi_nuovi},
            {&tsttra, &t.tipostma, 5, " Elaborazione in corso ... Status ", false, &esito.status_nuovi},
            {&ttptra, &t.tipoprod, 5, " Elaborazione in corso ... Tipo Prodotto ", false, &esito.tipi_nuovi},
            {&clatra, &t.classi, 10, " Elaborazione in corso ... Classe ", false, &esito.classi_nuove},
            {&artnot, &t.artnote, 20, " Elaborazione in corso ... Classe ", false, &nessuno},
        };
        for (const Passata &p : passate) {
            for (p.pacchetto->GoTop(); !p.pacchetto->Eof(); p.pacchetto->Skip()) {
                const QString codice = p.pacchetto->GetTrimString("CODICE").toUpper();
                if (passo && !passo(QString::fromLatin1(p.stato) + codice)) {
                    esito.abbandonato = true;
                    // Leaves this table only; the next pass starts and asks passo again.
                    break;
                }
                // A blank code is no code to add.
                if (codice.isEmpty())
                    continue;
                if (codiceEsiste(*p.destinazione, codice, p.larghezza)) {
                    if (!p.riscrivi)
                        continue;
                    reg.Prima_di_modificare(*p.destinazione);
                } else {
                    reg.Accoda(*p.destinazione);
                    ++*p.nuovi;
                }
                Copia_record(*p.destinazione, *p.pacchetto, false);
                reg.Scrivi_giornale();
                p.destinazione->Commit();
            }
        }
        // Additional codes: those the article lacks.
        for (artagg.GoTop(); !artagg.Eof(); artagg.Skip()) {
            const QString codice = artagg.GetTrimString("CODICE").toUpper();
            if (passo && !passo(QStringLiteral(" Elaborazione in corso ... Classe ") + codice)) {
                esito.abbandonato = true;
                break;
            }
            const QString agg = artagg.GetTrimString("CODAGG").toUpper();
            if (agg.isEmpty() || codice.isEmpty())
                continue;
            Tabella &a = t.artagg;
            a.SetOrder(1);
            // Soft seek stops at the first key not below the article's code, from which the loop
            // walks that article's codes. It is switched off at once so that later searches on
            // this table are exact again.
            a.SetSoftSeek(true);
            a.Seek(codice.leftJustified(20, u' ').left(20));
            a.SetSoftSeek(false);
            bool c_e = false;
            for (; !a.Eof() && a.GetTrimString("CODICE").toUpper() == codice; a.Skip())
                if (a.GetTrimString("CODAGG").toUpper() == agg) {
                    c_e = true;
                    break;
                }
            if (c_e)
                continue;
            reg.Accoda(a);
            Copia_record(a, artagg, false);
            a.Commit();
        }
        if (!reg.Termina()) {
            reg.Annulla(false);
            // Undoing the bracket does not touch the work table, and its variations would describe
            // changes that no longer exist.
            mod.Zap();
            esito = {};
            esito.errore = QStringLiteral("ATTENZIONE ! Aggiornamento non registrato. Fine Lavoro");
            return false;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        const QString testo = QString::fromUtf8(e.what());
        // A second failure while emptying is swallowed, so that the caller gets the error that
        // stopped the update.
        try {
            mod.Zap();
        } catch (const TableError &) {
        }
        esito = {};
        esito.errore = QStringLiteral("ATTENZIONE ! Aggiornamento non effettuato.\n\n") + testo;
        return false;
    }
    return true;
}

// Makes both blackboard tables equal to the package by record position, not by code. With 5 stored
// records and 3 in the package, 1 to 3 are overwritten and 4 and 5 deleted; with 3 stored and 5
// received, the last two are appended. Unlike the price update, Esc returns false, with errore
// empty and abbandonato set.
bool Aggiorna_da_pacchetto_lavagna(Tabella &lavagna, Tabella &lavadet, const QString &cartella,
                                   Esito_aggiorna_listini &esito,
                                   const std::function<bool(const QString &stato)> &passo)
{
    esito = {};
    for (const QString &f : Voci_facoltative_listini())
        if (!QFileInfo::exists(QDir(cartella).filePath(f))) {
            esito.errore = QStringLiteral("ATTENZIONE ! File ") + f + QStringLiteral(" inesistente. Fine Lavoro");
            return false;
        }
    Tabella pl, pd;
    if (!apriPacchetto(pl, cartella, QStringLiteral("_LAVAGNA.DBF"), {"CODICE"}, esito.errore) ||
        !apriPacchetto(pd, cartella, QStringLiteral("_LAVADET.DBF"), {"CODICE"}, esito.errore))
        return false;
    Blocchi_documento blocchi;
    if (!bloccaTabelle(blocchi, {&lavagna, &lavadet}, esito.errore))
        return false;
    Registrazione reg;
    try {
        if (!reg.Inizia(QStringLiteral("Aggiornamento lavagna"), Sessione_corrente().Area_1)) {
            esito.errore = QStringLiteral("Registrazione non avviata");
            return false;
        }
        for (const auto &[pacchetto, destinazione] : {std::pair{&pl, &lavagna}, std::pair{&pd, &lavadet}}) {
            Tabella &dst = *destinazione;
            // Read before anything is appended, so it separates the positions to reuse from those
            // to add. Deleted records count too, and their places are reused.
            const uint32_t vecchi = dst.RecCount();
            uint32_t r = 0;
            for (pacchetto->GoTop(); !pacchetto->Eof(); pacchetto->Skip()) {
                if (passo && !passo(QStringLiteral(" Aggiornamento Lavagna in corso ... "))) {
                    // Rule 4: Esc leaves the blackboards as they were.
                    reg.Annulla(false);
                    esito = {};
                    esito.abbandonato = true;
                    return false;
                }
                ++r;
                if (r <= vecchi) {
                    dst.Go(r);
                    // Comes before Recall, because the deletion mark is part of the state to
                    // restore.
                    reg.Prima_di_modificare(dst);
                    if (dst.IsDeleted())
                        dst.Recall();
                    // Emptied first, so that a field the package does not carry cannot keep the
                    // value of the record that stood here before.
                    Azzera_record(dst, r, 0, 0);
                } else {
                    reg.Accoda(dst);
                }
                Copia_record(dst, *pacchetto, false);
                dst.Commit();
                // Only records copied into the first table set it; a run that merely deletes, or
                // copies only into the second, leaves it false.
                esito.fatto = esito.fatto || destinazione == &lavagna;
            }
            // After the walk r is the number of package records, so this covers the stored
            // positions beyond them; an empty package deletes them all.
            for (uint32_t x = r + 1; x <= vecchi; ++x) {
                dst.Go(x);
                if (dst.IsDeleted())
                    continue;
                reg.Prima_di_modificare(dst);
                dst.Delete();
                dst.Commit();
            }
        }
        if (!reg.Termina()) {
            reg.Annulla(false);
            esito = {};
            esito.errore = QStringLiteral("ATTENZIONE ! Aggiornamento non registrato. Fine Lavoro");
            return false;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito = {};
        esito.errore = QStringLiteral("ATTENZIONE ! Aggiornamento non effettuato.\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn
