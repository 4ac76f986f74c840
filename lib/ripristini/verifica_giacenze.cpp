/*
 * Works out each article's stock and committed quantity again from the archive and, on request,
 * brings the article cards and the stock into line. Esegui walks the articles, drops those outside
 * the selection, has Ricalcola sum movements, job sheets and coupons, and hands each result to the
 * caller. Correggi_giacenze takes the rows built from those results, queues the cards that
 * disagree and prepares an unload and a load movement valued by Valore_rettifica, then writes them
 * together. The functions share the open tables and their current records, so the order of seeks
 * and reads matters throughout.
 */
#include "lib/ripristini/verifica_giacenze.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/fonti_righe.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/lista_codici.h"
#include "lib/registrazioni/schede_officina.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// Same order as the five status lists of the selection: list i is tested against field i.
constexpr const char *kCampi_status[5] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"};

// " Registrazione N° 12 del 03.02.2025" and the message's words per source.
struct Nomi_fonte
{
    const char *stato, *messaggio;
};
// Indexed by the number of the Fonte_righe value, so the order must stay that of the tables in
// Ricalcola: movements, documents, delivery notes, receipts.
constexpr Nomi_fonte kNomi[] = {{" Registrazione N° ", " della Registrazione n° "},
                                {" Documento N° ", " del Documento n° "},
                                {" DDT N° ", " del DDT n° "},
                                {" Ricevuta N° ", " della Ricevuta n° "}};

} // namespace

// The position of an entry is the number Passa_filtro_giacenza switches on; adding or moving one
// means changing both.
QStringList Voci_filtro_giacenza()
{
    return {QStringLiteral("Tutti"),
            QStringLiteral("Giacenza <>  Zero"),
            QStringLiteral("Giacenza =   Zero"),
            QStringLiteral("Giacenza >   Zero"),
            QStringLiteral("Giacenza >= Zero"),
            QStringLiteral("Giacenza <   Zero"),
            QStringLiteral("Giacenza <= Zero")};
}

// Compares exactly with zero, so the caller passes a figure already rounded: Esegui rounds to 3
// decimals first. Entry 0 and numbers outside the list let everything through.
bool Passa_filtro_giacenza(int voce, double g)
{
    switch (voce) {
    case 1:
        return g != 0;
    case 2:
        return g == 0;
    case 3:
        return g > 0;
    case 4:
        return g >= 0;
    case 5:
        return g < 0;
    case 6:
        return g <= 0;
    default:
        return true;
    }
}

// Stock and committed quantity are compared apart, not their difference: a card with 10 and 2
// against a recomputed 12 and 4 gives 8 both ways and is still reported. The equality is exact and
// relies on Ricalcola's rounding. Esegui reads the card's figures only when there is no limit
// date.
bool Articolo_verificato::Incongruente() const
{
    return qtaart != qtacal || impart != impcal;
}

Verifica_giacenze::Verifica_giacenze(const Tabelle_verifica_giacenze &t, Selezione_verifica_giacenze s)
    : m_t(t), m_s(std::move(s))
{
}

// Tests the article on the current record of t. An empty filter is no filter, and the four plain
// codes are compared without regard to case.
bool Verifica_giacenze::Nei_filtri(const Tabella &t) const
{
    const std::pair<const char *, const QString *> uguali[] = {
        {"CATEGORIA", &m_s.categoria}, {"TIPO_PROD", &m_s.tipo_prod}, {"GRUPPO", &m_s.gruppo}, {"ZFORN", &m_s.zforn}};
    for (const auto &[campo, valore] : uguali)
        if (!valore->isEmpty() && t.GetTrimString(campo).toUpper() != valore->toUpper())
            return false;
    for (int i = 0; i < 5; ++i)
        if (!Codice_in_lista(m_s.status[size_t(i)], t.GetTrimString(kCampi_status[i])))
            return false;
    // Both zero means no filter; otherwise both must match, so 5 and 0 accepts only articles
    // holding exactly 5 and 0.
    if (m_s.mmcc != 0 || m_s.ssss != 0)
        return t.GetInteger("MMCC_FORAB") == m_s.mmcc && t.GetInteger("SSSS_FORAB") == m_s.ssss;
    return true;
}

// The coupons' committed parts, summed once a run: TAGLIDET has no index by
// article, and the open coupons are few.
void Verifica_giacenze::Carica_tagliandi()
{
    // Set before the tables are looked at, so when either is absent the coupons count as none and
    // are not tried again for the next article.
    m_tagliandi_letti = true;
    if (!m_t.tagliand || !m_t.taglidet)
        return;
    Tabella &h = *m_t.tagliand;
    Tabella &r = *m_t.taglidet;
    // Both read in natural order, once: the coupons' states by number and
    // date, then their committed parts.
    std::vector<std::pair<QString, bool>> stati;
    // Number and date together identify a coupon. A missing date becomes eight blanks, so an
    // undated line still meets its undated coupon.
    auto chiave = [](const Tabella &t) {
        const QDate d = t.GetDate("DATA");
        return Numero_con_spazi(t.GetInteger("NUMERO"), 6) +
               (d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        "));
    };
    h.Refresh();
    h.SetOrder(0);
    for (h.GoTop(); !h.Eof(); h.Skip())
        if (!h.IsDeleted())
            stati.emplace_back(chiave(h), Stato_impegna_officina(h.GetTrimString("STATO").toUpper(), true));
    // Pairs sort by key and then false before true. The search below lands on the first pair of a
    // key, so if two coupons share number and date, one that does not commit stock decides for
    // both.
    std::sort(stati.begin(), stati.end());
    r.Refresh();
    r.SetOrder(0);
    std::vector<std::pair<QString, double>> somme;
    for (r.GoTop(); !r.Eof(); r.Skip()) {
        if (r.IsDeleted() || r.GetTrimString("TIPO").toUpper() != u"A" || r.GetDouble("QTA") == 0)
            continue;
        const QString k = chiave(r);
        const auto it = std::lower_bound(stati.begin(), stati.end(), std::pair<QString, bool>{k, false});
        if (it == stati.end() || it->first != k || !it->second)
            continue;
        somme.emplace_back(r.GetTrimString("ARTICOLO").toUpper(), r.GetDouble("QTA"));
    }
    std::sort(somme.begin(), somme.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Equal articles are now neighbours and are merged: A 2, A 3, B 1 becomes A 5, B 1. The result
    // stays sorted with one entry per article, which the binary search in Ricalcola needs.
    for (const auto &s : somme) {
        if (!m_tagliandi.empty() && m_tagliandi.back().first == s.first)
            m_tagliandi.back().second += s.second;
        else
            m_tagliandi.push_back(s);
    }
}

// Fills qtacal, impcal and giacal for a.codice, which must be trimmed and in upper case because it
// is compared with upper-cased fields. Returns false as soon as stato does, leaving the sums
// partial and unrounded, so the caller must discard them. The source tables and the causals are
// left on other records.
bool Verifica_giacenze::Ricalcola(Articolo_verificato &a,
                                  const std::function<bool(const QString &, const QString &)> &stato)
{
    const QString codice = a.codice;
    a.qtacal = a.impcal = 0;
    Tabella *righe[] = {&m_t.movdet, &m_t.fatmov, &m_t.bolmov, &m_t.ricmov};
    for (int f = 0; f < 4; ++f) {
        const auto fonte = Fonte_righe(f);
        // Only receipts are given a header table; for them a line whose header is not found is
        // reported through Scarti.
        Righe_fonte r(fonte, *righe[f], m_t.causali, fonte == Fonte_righe::Ricevute ? &m_t.ricevute : nullptr);
        // A rejected line adds nothing to the stock, but it leaves a warning, kept in m_avvisi and
        // passed on at once if a listener is set.
        r.Scarti([this, f](Righe_fonte::Scarto s, const Riga_fonte &l) {
            if (s == Righe_fonte::Scarto::Testata)
                m_avvisi << QStringLiteral("ATTENZIONE ! Ricevuta n° ") + QString::number(l.numero) +
                                QStringLiteral(" del ") + Data_testo(l.data) + QStringLiteral(" inesistente.");
            else
                m_avvisi << QStringLiteral("ATTENZIONE ! Causale ") + QString::number(l.causale) +
                                QString::fromUtf8(kNomi[f].messaggio) + QString::number(l.numero) +
                                QStringLiteral(" del ") + Data_testo(l.data) + QStringLiteral(" inesistente o errata");
            if (m_al_avviso)
                m_al_avviso(m_avvisi.back());
        });
        if (!r.Per_articolo(QStringLiteral("A"), codice, {}, m_s.fino_a))
            continue;
        Riga_fonte l;
        while (r.Prossima(l)) {
            if (stato && !stato({}, QString::fromUtf8(kNomi[f].stato) + QString::number(l.numero) +
                                        QStringLiteral(" del ") + Data_testo(l.data)))
                return false;
            // Righe_fonte leaves CAUSAMAG on the line's causal.
            const QString segno = m_t.causali.GetTrimString("GIACENZA");
            // The line's causal decides the direction; a value other than + or - leaves the stock
            // alone. Lines of 10 with + and 3 with - give 7.
            if (segno == u"+")
                a.qtacal += l.quantita;
            else if (segno == u"-")
                a.qtacal -= l.quantita;
        }
    }
    // Committed quantities are read only without a limit date. With one, impcal stays 0 and giacal
    // equals the moved quantity.
    if (!m_s.fino_a.isValid()) {
        // Job sheets by their article order, each sheet's state by its key.
        Tabella &m = m_t.offmov;
        Tabella &o = m_t.officina;
        m.SetOrder(2);
        o.SetOrder(1);
        // The soft seek stops at the nearest following key when the article has no lines, so the
        // test at the top of the loop both ends the walk and catches that case.
        m.SetSoftSeek(true);
        m.Seek(QStringLiteral("A") + codice);
        m.SetSoftSeek(false);
        for (; !m.Eof(); m.Skip()) {
            if (m.GetTrimString("TIPO") != u"A" || m.GetTrimString("ARTICOLO").toUpper() != codice)
                break;
            const int numero = m.GetInteger("NUMERO");
            const QDate data = m.GetDate("DATA");
            const int causale = m.GetInteger("CODCAUSA");
            if (stato && !stato({}, QStringLiteral(" Scheda N° ") + QString::number(numero) + QStringLiteral(" del ") +
                                        Data_testo(data)))
                return false;
            if (numero <= 0)
                continue;
            const QString chiave = Numero_con_spazi(numero, 6) +
                                   (data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString()) +
                                   Numero_con_spazi(causale, 3);
            // The sheet found is compared field by field as well: without a date the key is
            // shorter, and a partial match must not bring in another sheet's state.
            if (o.Seek(chiave) && o.GetInteger("NUMERO") == numero && o.GetDate("DATA") == data &&
                o.GetInteger("CODCAUSA") == causale &&
                Stato_impegna_officina(o.GetTrimString("STATO").toUpper(), false))
                a.impcal += m.GetDouble("QTA");
        }
        // Loaded at the first article that needs it; later articles only search the sums.
        if (!m_tagliandi_letti)
            Carica_tagliandi();
        const auto it = std::lower_bound(m_tagliandi.begin(), m_tagliandi.end(), codice,
                                         [](const auto &p, const QString &c) { return p.first < c; });
        if (it != m_tagliandi.end() && it->first == codice)
            a.impcal += it->second;
    }
    // Sums of decimals carry binary residue: 0.1 + 0.2 is not exactly 0.3. Without this rounding
    // the exact comparison in Incongruente would report differences that do not exist.
    a.qtacal = Arrotonda(3, a.qtacal);
    a.impcal = Arrotonda(3, a.impcal);
    a.giacal = Arrotonda(3, a.qtacal - a.impcal);
    return true;
}

// Returns the number of articles handed to riga, 0 also when the single article is not found, or
// -1 when stato stops the run; rows already handed over are not taken back.
int Verifica_giacenze::Esegui(const std::function<void(const Articolo_verificato &)> &riga,
                              const std::function<bool(const QString &, const QString &)> &stato)
{
    Tabella &art = m_t.articoli;
    for (Tabella *t : {&m_t.articoli, &m_t.causali, &m_t.movdet, &m_t.fatmov, &m_t.bolmov, &m_t.ricmov, &m_t.ricevute,
                       &m_t.offmov, &m_t.officina})
        t->Refresh();
    m_avvisi.clear();
    const QString singolo = m_s.articolo.trimmed().toUpper();
    const QString da = m_s.da.toUpper(), a = m_s.a.toUpper();
    if (!singolo.isEmpty()) {
        art.SetOrder(1);
        art.SetSoftSeek(false);
        // A single article outranks the location range. Its code is padded with blanks, or cut, to
        // the 20 characters of the key.
        if (!art.Seek(singolo.leftJustified(20, QLatin1Char(' '), true)))
            return 0;
    } else {
        // Walks by location, starting from the first one not below the lower bound.
        art.SetOrder(4);
        art.SetSoftSeek(true);
        art.Seek(da);
        art.SetSoftSeek(false);
    }
    int dati = 0;
    for (; !art.Eof(); art.Skip()) {
        const QString codice = art.GetTrimString("CODICE").toUpper();
        const QString ubicazione = art.GetTrimString("UBICAZIONE").toUpper();
        if (!singolo.isEmpty()) {
            if (codice != singolo)
                break;
        } else {
            // Locations compare as text, not as numbers: from A1 to A2, A10 is inside the range.
            // The bounds are trimmed because the field is.
            if (ubicazione > a.trimmed())
                break;
            if (ubicazione < da.trimmed())
                continue;
        }
        // Asked before the filters, so the run can be stopped even through a long stretch of
        // excluded articles.
        if (stato && !stato(singolo.isEmpty() ? QStringLiteral(" Elaborazione ... Codice ") + ubicazione +
                                                    QStringLiteral(" - ") + codice
                                              : QStringLiteral(" Elaborazione ... Codice ") + codice,
                            {}))
            return -1;
        if (!Nei_filtri(art))
            continue;
        Articolo_verificato v;
        v.codice = codice;
        v.zforn = art.GetTrimString("ZFORN").toUpper();
        v.descrizione = art.GetTrimString("DESC");
        v.ubicazione = art.GetTrimString("UBICAZIONE");
        // The record number is what a correction later uses to get back to this card.
        v.record = art.RecNo();
        // The stock filter looks at the card's figure, not the recomputed one, and spares the
        // recalculation: a card at 0 whose lines give 5 is left out by the "not zero" entry. With
        // a limit date the card is not read and the filter does not apply.
        if (!m_s.fino_a.isValid()) {
            v.qtaart = art.GetDouble("GIACENZA");
            v.impart = art.GetDouble("IMPE_PROD");
            v.giaart = Arrotonda(3, v.qtaart - v.impart);
            if (!Passa_filtro_giacenza(m_s.giacenza, v.giaart))
                continue;
        }
        const uint32_t qui = art.RecNo();
        if (!Ricalcola(v, stato))
            return -1;
        // Puts the walk back on its article before the next Skip, whatever the recalculation
        // moved.
        art.Go(qui);
        // At a limit date, articles whose stock comes out at zero are neither listed nor counted.
        if (m_s.fino_a.isValid() && v.giacal == 0)
            continue;
        // The walk resumes from wherever the article table stands after this call, so the receiver
        // must not leave it on another record.
        riga(v);
        ++dati;
    }
    return dati;
}

// New stock less the recomputed net stock; positive calls for a load, negative for an unload. With
// a new stock of 10, qtacal 12 and impcal 3 the result is 10 - 9 = 1, a load of 1.
double Differenza_correzione(const Riga_correzione &r)
{
    return Arrotonda(3, r.nuova - (r.qtacal - r.impcal));
}

// Unit value for the article on art's current record: the last cost, then COS_MED_PO, then the
// first list price less the discounts of its class. Without a cost and without a usable class
// discount the value is 0, not the full list price. Moves tab_mag and tab_cls.
double Valore_rettifica(Tabella &art, Tabella &tab_mag, Tabella &tab_iva, Tabella &tab_cls)
{
    double costo = art.GetDouble("COSTO_ULT");
    if (costo <= 0)
        costo = art.GetDouble("COS_MED_PO");
    const QString classe = art.GetTrimString("CLASCONTI").toUpper();
    const double listino = art.GetDouble("PREZZO_1");
    if (!classe.isEmpty() && listino > 0 && costo <= 0) {
        double base = listino;
        const QString iva = art.GetTrimString("ALIQUOTA").toUpper();
        tab_mag.Go(1);
        // With SCORPORO at S the VAT is taken out of the list price before the discounts: 122 at
        // 22 per cent becomes 100. A rate of zero leaves the price as it is.
        if (!iva.isEmpty() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S") {
            const double aliquota = Aliquota_iva(tab_iva, iva);
            if (aliquota > 0)
                base = Scorporo_iva(4, base, aliquota, 0.000049);
        }
        tab_cls.SetOrder(1);
        tab_cls.SetSoftSeek(false);
        // Only an explicit N switches a class off; a blank ATTIVA counts as active.
        if (tab_cls.Seek(classe.leftJustified(5, QLatin1Char(' '), true)) &&
            tab_cls.GetTrimString("ATTIVA").toUpper() != u"N") {
            // Only positive discounts are kept, closing the gaps: 10, 0, 5 becomes 10, 5.
            std::vector<double> sconti;
            for (int i = 1; i <= 6; ++i) {
                const double s = tab_cls.GetDouble("SCONTOA_" + std::to_string(i));
                if (s > 0)
                    sconti.push_back(s);
            }
            // The line amount below takes three discounts, so four or more are first reduced to
            // one equivalent. The list is filled to six because the function wants six: 10, 5, 3,
            // 2 becomes 10, 5, 3, 2, 0, 0.
            if (sconti.size() > 3) {
                sconti.resize(6, 0);
                sconti = {Sconto_equivalente(sconti[0], sconti[1], sconti[2], sconti[3], sconti[4], sconti[5]), 0, 0};
            }
            if (!sconti.empty()) {
                sconti.resize(3, 0);
                Parametri_importo_riga p;
                p.modo = 1;
                p.articolo = art.GetTrimString("CODICE");
                // With a quantity of one, the line amount is the unit value.
                p.quantita = 1;
                p.prezzo = base;
                p.sconto1 = sconti[0];
                p.sconto2 = sconti[1];
                p.sconto3 = sconti[2];
                costo = Importo_riga(p);
            }
        }
    }
    return costo < 0 ? 0 : costo;
}

// Checks, locks, prepares and only then writes: until Scrivi is called, card changes and movements
// exist only in memory, so a refusal on the way leaves the archive untouched. A causal of zero or
// less turns off its side of the adjustment.
Esito_correzione_giacenze Correggi_giacenze(const Tabelle_correzione_giacenze &t,
                                            const Parametri_correzione_giacenze &p,
                                            const std::vector<Riga_correzione> &righe)
{
    using Stato = Esito_correzione_giacenze::Stato;
    Esito_correzione_giacenze esito;
    const bool con_data = p.fino_a.isValid();
    // A limit date gives the stock at that date: an article whose counted
    // quantity was not typed would be unloaded whole.
    if (con_data && (p.causale_scarico > 0 || p.causale_carico > 0))
        for (const Riga_correzione &r : righe)
            if (r.record > 0 && !r.contata && Differenza_correzione(r) != 0) {
                esito.stato = Stato::Rifiutato;
                esito.messaggio = QStringLiteral("ATTENZIONE ! Con la data limite la nuova giacenza va indicata per "
                                                 "ogni articolo.\n\nArticolo ") +
                                  r.codice + QStringLiteral(" senza giacenza contata.");
                return esito;
            }

    const Tabelle_movimento_generato tm{.movmag = t.movmag,
                                        .movdet = t.movdet,
                                        .causali = t.causali,
                                        .articoli = t.articoli,
                                        .depositi = t.depositi,
                                        .tab_mag = t.tab_mag};
    Blocchi_documento blocchi;
    Blocchi_movimento_generato(blocchi, tm);
    // The locks come before the Refresh and the reads, so the figures compared are those nobody
    // else can change until the write.
    if (!blocchi.Prendi()) {
        esito.stato = Stato::Bloccato;
        return esito;
    }
    try {
        for (Tabella *x : {&t.articoli, &t.movmag, &t.movdet, &t.tab_mag, &t.tab_iva, &t.causali})
            x->Refresh();
        // Phase 1: the recomputed figures where the card disagrees, read
        // again under the lock.
        Scrittura_calcolata scrittura(
            {Tabella_calcolata{.tabella = &t.articoli, .numeri = {"GIACENZA", "IMPE_PROD"}, .decimali = {3, 3}}});
        if (!con_data && p.fase)
            p.fase(1);
        const int quante = int(righe.size());
        const auto passo = [&p, quante](int n) {
            if (p.passo)
                p.passo(n, quante);
        };
        // With a limit date the recomputed figures describe an earlier day and must not replace
        // the card's current ones; only the movements are made.
        if (!con_data) {
            passo(0);
            for (int n = 0; n < quante; ++n) {
                const Riga_correzione &r = righe[size_t(n)];
                passo(n + 1);
                if (r.record == 0)
                    continue;
                t.articoli.Go(r.record);
                // The record may be gone or hold another article since the check; its code must
                // still match before its figures are touched.
                if (t.articoli.Eof() || t.articoli.GetTrimString("CODICE").toUpper() != r.codice.toUpper())
                    continue;
                // Leggi works on the record just reached by Go. Only cards that differ are queued,
                // so esito.articoli counts real changes.
                const Figure ora = scrittura.Leggi(0);
                const Figure nuove{{r.qtacal, r.impcal}, {}};
                if (!(ora == nuove)) {
                    scrittura.Cambia(0, r.record, nuove);
                    ++esito.articoli;
                }
            }
        }
        // Phases 2 and 3: the adjustment lines, each VAT code in its slot.
        struct Movimento
        {
            int causale;
            Testata_movimento_generato h;
            std::vector<Riga_movimento_generato> righe;
        };
        std::vector<Movimento> movimenti;
        // Unload first, then load, each with its own causal, lines and VAT summary. The sign of
        // the difference puts a row in at most one of them, and a zero difference in neither.
        for (const bool carico : {false, true}) {
            const int causale = carico ? p.causale_carico : p.causale_scarico;
            if (causale <= 0)
                continue;
            if (p.fase)
                p.fase(carico ? 3 : 2);
            Movimento m{causale, {}, {}};
            Riepilogo_iva riepilogo;
            passo(0);
            for (int n = 0; n < quante; ++n) {
                const Riga_correzione &r = righe[size_t(n)];
                passo(n + 1);
                const double d = Differenza_correzione(r);
                if (r.record == 0 || (carico ? d <= 0 : d >= 0))
                    continue;
                // The fields below and Valore_rettifica read the article from this record.
                t.articoli.Go(r.record);
                Riga_movimento_generato l;
                l.articolo = r.codice;
                l.descrizione = r.descrizione;
                l.um = t.articoli.GetTrimString("UNITA_MISU");
                l.iva = t.articoli.GetTrimString("ALIQUOTA").toUpper();
                l.gruppo = t.articoli.GetTrimString("GRUPPO");
                l.classe = t.articoli.GetTrimString("CLASSE");
                // Quantities are written without sign; the direction lies in the movement's causal
                // and type.
                l.quantita = std::fabs(d);
                l.prezzo = Valore_rettifica(t.articoli, t.tab_mag, t.tab_iva, t.tab_cls);
                // The amount is rounded line by line to cents: 3 at 1.3333 is 3.9999 and becomes
                // 4.00. There is no line discount, so the net is the same.
                l.importo = Arrotonda(2, l.quantita * l.prezzo);
                l.netto = l.importo;
                // Only a load carries a cost; an unload leaves it at zero.
                l.costo = carico ? l.prezzo : 0;
                l.record_articolo = r.record;
                Parametri_ripartizione_iva pi;
                pi.codice_riga = l.iva;
                // No document discount applies, so the amounts before and after it are equal.
                // Messages are off because the outcome is read from pi.stato.
                pi.importo_prima = pi.importo_dopo = l.importo;
                pi.messaggi = false;
                Ripartizione_iva_riga(t.tab_iva, riepilogo, pi);
                // The summary has a limited number of VAT slots. One code too many refuses the
                // whole correction, not just this line or this movement.
                if (pi.stato == IVA_TROPPI_CODICI) {
                    esito.stato = Stato::Rifiutato;
                    esito.messaggio = QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                                     "Impossibile confermare il documento\n\nArticolo ") +
                                      r.codice + QStringLiteral(", codice IVA ") + l.iva;
                    return esito;
                }
                m.righe.push_back(l);
            }
            if (m.righe.empty())
                continue;
            Testata_movimento_generato &h = m.h;
            h.data = p.data;
            h.causale = causale;
            h.tipo_movimento = h.tipo = carico ? QStringLiteral("C") : QStringLiteral("S");
            // Header totals come from the VAT slots in use, not from the lines, and are rounded at
            // each addition so that no residue builds up.
            for (int i = 0; i < riepilogo.usate; ++i) {
                const Riga_riepilogo_iva &s = riepilogo.righe[i];
                h.tmer = Arrotonda(2, h.tmer + s.merce);
                h.tsco = Arrotonda(2, h.tsco + s.sconto);
                h.tnet = Arrotonda(2, h.tnet + s.merce_netta);
                h.timp = Arrotonda(2, h.timp + s.imponibile);
                h.tiva = Arrotonda(2, h.tiva + s.iva);
            }
            h.tgen = Arrotonda(2, h.timp + h.tiva);
            movimenti.push_back(std::move(m));
        }
        if (scrittura.Cambi() == 0 && movimenti.empty()) {
            blocchi.Rilascia();
            return esito;
        }
        Operazione_lunga op(nullptr, QStringLiteral(" Verifica Giacenze "), false);
        QString errore;
        // The movements are written inside Scrivi's callback, after being fully prepared, so that
        // cards and movements go through the same operation; false from the callback reports a
        // movement that could not be written.
        const auto scritto =
            scrittura.Scrivi(QStringLiteral("Rettifica giacenze del ") + Data_testo(p.data), op, &errore, [&] {
                for (Movimento &m : movimenti) {
                    int64_t numero = 0;
                    if (!Scrivi_movimento_generato(tm, m.h, m.righe, numero))
                        return false;
                    // The type is tested too, because the same causal may be given for both sides
                    // and would not tell a load from an unload.
                    if (m.causale == p.causale_carico && m.h.tipo == u"C") {
                        esito.carico = numero;
                        esito.righe_carico = int(m.righe.size());
                    } else {
                        esito.scarico = numero;
                        esito.righe_scarico = int(m.righe.size());
                    }
                }
                return true;
            });
        blocchi.Rilascia();
        if (scritto != Scrittura_calcolata::Esito::Scritto) {
            // Numbers and counts may already be filled in by the callback; they are cleared so
            // that a failed write never shows movements as made.
            esito = {};
            esito.stato = scritto == Scrittura_calcolata::Esito::Bloccato ? Stato::Bloccato : Stato::Errore;
            esito.messaggio = errore;
        }
    } catch (const TableError &e) {
        // An error from a table, in preparing or in writing, ends here: the locks are released and
        // the caller receives only the error state and its text.
        blocchi.Rilascia();
        esito = {};
        esito.stato = Stato::Errore;
        esito.messaggio = QString::fromUtf8(e.what());
    }
    return esito;
}

} // namespace vorn
