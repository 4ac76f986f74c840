/*
 * Works out, in whole minutes, how each mechanic's available time compares with the time worked
 * and sold on job sheets, and fills two work tables with the result. Calcola_ore_lavorate walks
 * the mechanics and, within each, the days of the cut period; the times and sheet counts go into
 * three Totali at once, for the day, the mechanic and the run. Each level is written when its loop
 * closes, through Minuti_in_ore and the shared ratio helpers. Fields are addressed by names built
 * from a prefix and a kind, so the two layouts at the end must declare the same names.
 */
#include "lib/officina/ore_lavorate.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

namespace {

// Kinds are indexed 0 to 5 in one order shared by kSuffissi, kMedie, the arrays of Totali and
// Indice_tipo_intervento. Reordering one of them alone would put figures under another kind's
// fields.
constexpr int kTipi = 6;
const char kSuffissi[] = "GTRMUA";
// Endings of the average fields: index 0 gives M_GAR in both work tables and TM_GAR among the
// grand totals.
const char *const kMedie[kTipi] = {"GAR", "TAG", "RIP", "MES", "GES", "ALT"};

// A date that is not valid becomes eight blanks, so the part of a key after it keeps its place; 5
// March 2024 becomes 20240305, whose text order is also date order.
QString chiave_data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

// Builds a field name per kind: campo("TOTO", 2) is TOTOR. The index is not checked, so tipo must
// lie in 0 to 5.
std::string campo(const char *prefisso, int tipo)
{
    return std::string(prefisso) + kSuffissi[tipo];
}

// Times and amounts of a day, a mechanic or the whole run.
struct Totali
{
    // Times are whole minutes, so sums over many days carry no rounding; they become
    // hours-and-minutes numbers when written.
    int disponibile = 0, permesso = 0, presenza = 0, lavorato = 0, venduto = 0, schede = 0;
    double ricambi = 0, manodopera = 0;
    // Worked minutes, sold minutes and sheets by kind. The lambda tempo raises these together with
    // lavorato and venduto, so the kinds add up to the totals.
    std::array<int, kTipi> lav{}, ven{}, n{};
    std::array<double, kTipi> ric{}, man{};

    // Adds one day's available time, leave and attendance. It must run once per day and level,
    // otherwise a day with several sheets would count its hours several times.
    void orari(int d, int p, int pr)
    {
        disponibile += d;
        permesso += p;
        presenza += pr;
    }
};

// A percentage, 0 when either side is 0 or negative, which also keeps the division from a zero
// divisor: 450 over 480 gives 93.75.
double rapporto(int numeratore, int denominatore)
{
    return numeratore > 0 && denominatore > 0 ? double(numeratore) / double(denominatore) * 100.0 : 0.0;
}

// The difference rule: time left over shows as a negative time, none as 0.
// The three ratios of t into the fields named: productivity, efficiency,
// yield.
void scrivi_rapporti(Tabella &w, const Totali &t, const char *produttivita, const char *efficienza,
                     const char *rendimento)
{
    // Leave is taken off the available time before two of the ratios: 480 minutes with 60 of leave
    // leave 420. A day wholly on leave gives 0 here and so a ratio of 0.
    const int netto = t.disponibile - t.permesso;
    w.ReplaceDouble(produttivita, rapporto(t.lavorato, netto));
    w.ReplaceDouble(efficienza, rapporto(t.venduto, t.lavorato));
    w.ReplaceDouble(rendimento, rapporto(t.venduto, netto));
}

// Unused time with its sign turned: 480 available, 400 worked and 30 of leave leave 50 minutes,
// returned as -0.50. Time worked beyond the available gives 0, not a positive figure.
double differenza(const Totali &t)
{
    const int d = t.disponibile - t.lavorato - t.permesso;
    return d > 0 ? -Minuti_in_ore(d) : 0.0;
}

// Average worked time per counted sheet of a kind. The division is between integers and drops the
// fraction: 100 minutes over 3 sheets are 33, stored as 0.33.
double media(const Totali &t, int tipo)
{
    return t.lav[size_t(tipo)] > 0 && t.n[size_t(tipo)] > 0 ? Minuti_in_ore(t.lav[size_t(tipo)] / t.n[size_t(tipo)])
                                                            : 0.0;
}

// What the calculation needs of one sheet, its three times already in minutes whatever unit the
// record uses. The default kind 5 is the one for any other letter.
struct Scheda_letta
{
    int numero = 0, tipo = 5, venduti = 0, propri = 0, lavorati = 0;
    double ricambi = 0, manodopera = 0;
};

// The state is compared trimmed and upper-cased. A blank state is neither F nor P, so such a sheet
// counts when tutte is set and is left out otherwise.
bool conta(const Tabella &officina, bool tutte)
{
    const QString stato = officina.GetTrimString("STATO").toUpper();
    return stato == u"F" || (tutte && stato != u"P");
}

Scheda_letta leggi_scheda(const Tabella &o, bool minuti)
{
    Scheda_letta s;
    s.numero = int(o.GetInteger("NUMERO"));
    s.tipo = Indice_tipo_intervento(o.GetTrimString("T_LAV"));
    // Parts are the taxable amount less labour: 250.00 less 80.00 gives 170.00.
    // Scheda_lavoro::Salva sums TMD from line amounts before the header discounts, so it can
    // exceed TIMP; the floor at 0 covers that.
    s.ricambi = std::max(0.0, Arrotonda(2, o.GetDouble("TIMP") - o.GetDouble("TMD")));
    s.manodopera = o.GetDouble("TMD");
    s.venduti = Minuti_scheda(o.GetDouble("TOREMD"), minuti);
    // The sheet's own labour time is held as separate hours and minutes, so the flag minuti does
    // not apply to it as it does to the two fields around it.
    s.propri = int(o.GetInteger("TOREMAN")) * 60 + int(o.GetInteger("TMINMAN"));
    s.lavorati = Minuti_scheda(o.GetDouble("TORELAV"), minuti);
    return s;
}

// Writes into the current record of w. It therefore has to run while the mechanic's last day is
// still current, before a row is appended for the next mechanic.
void scrivi_totali_periodo(Tabella &w, const Totali &m)
{
    for (int k = 0; k < kTipi; ++k) {
        w.ReplaceDouble(campo("STOTO", k), Minuti_in_ore(m.ven[size_t(k)]));
        w.ReplaceDouble(campo("STOTL", k), Minuti_in_ore(m.lav[size_t(k)]));
        w.ReplaceDouble(std::string("M_") + kMedie[k], media(m, k));
    }
    w.ReplaceDouble("STOREVEN", Minuti_in_ore(m.venduto));
    w.ReplaceDouble("STORELAV", Minuti_in_ore(m.lavorato));
    w.ReplaceDouble("SOREPRE", Minuti_in_ore(m.disponibile));
    w.ReplaceDouble("SOREPER", Minuti_in_ore(m.permesso));
    w.ReplaceDouble("SOREDIF", differenza(m));
    w.ReplaceDouble("SOREREA", Minuti_in_ore(m.presenza));
    scrivi_rapporti(w, m, "PPRO", "PEFF", "PREN");
}

} // namespace

double Minuti_in_ore(int minuti)
{
    if (minuti <= 0)
        return 0;
    // Both operations on minuti are integer ones: 450 gives 7 and 30, hence 7.30.
    return minuti / 60 + (minuti % 60) / 100.0;
}

int Ore_in_minuti(double ore)
{
    // Rounding to hundredths first matters because a value such as 7.30 may sit just below its
    // decimal in binary, and cutting it would lose a minute. Minutes of 60 or more are carried,
    // not refused: 1.75 gives 135.
    const long long centesimi = std::llround(ore * 100.0);
    return int(centesimi / 100) * 60 + int(centesimi % 100);
}

double NV_ORE(double ore)
{
    const long long centesimi = std::llround(ore * 100.0);
    const long long intere = centesimi / 100;
    const int d = int(std::abs(centesimi % 100));
    // The sign is left out here and put back below, since for -0.50 the whole part is 0 and could
    // not carry it: the result is -0.30. The largest d, 99, gives 59, so no full hour arises from
    // rounding.
    const int minuti = std::min(59, int(std::floor(d * 0.6 + 0.5)));
    return double(intere) + (centesimi < 0 ? -minuti : minuti) / 100.0;
}

bool Ore_giornaliere_valide(double ore)
{
    if (ore < 0 || ore > 12)
        return false;
    // The minutes are judged on rounded hundredths: 7.60 becomes 760, whose last two digits are
    // 60, and is refused, while 7.59 passes.
    const long long centesimi = std::llround(ore * 100.0);
    return centesimi / 100 <= 12 && centesimi % 100 < 60;
}

int Minuti_scheda(double valore, bool in_minuti)
{
    if (in_minuti)
        return int(std::floor(valore + 0.5));
    // Decimal hours pass through the hours-and-minutes form: 1.50 becomes 1.30 and then 90
    // minutes.
    return Ore_in_minuti(NV_ORE(valore));
}

int Indice_tipo_intervento(const QString &t_lav)
{
    const QString t = t_lav.trimmed().toUpper();
    // The length test is needed because indexOf finds an empty text at 0, which would turn a blank
    // kind into G, and would find a pair such as TR at 1.
    const int i = t.size() == 1 ? int(QStringLiteral("GTRMU").indexOf(t)) : -1;
    return i < 0 ? 5 : i;
}

void Periodo_dati_ore(Tabelle_ore_lavorate &t, QDate &dal, QDate &al)
{
    QDate primo, ultimo;
    // The order passed must begin with the date. Rows without a valid date sort first, so the walk
    // from the top skips them and stops at the first dated row, while the last record alone gives
    // the latest date.
    const auto estremi = [&primo, &ultimo](Tabella &tab, int ordine) {
        tab.Refresh();
        tab.SetOrder(ordine);
        for (tab.GoTop(); !tab.Eof(); tab.Skip(1))
            if (const QDate d = tab.GetDate("DATA"); d.isValid()) {
                if (!primo.isValid() || d < primo)
                    primo = d;
                break;
            }
        tab.GoBottom();
        if (const QDate d = tab.Eof() ? QDate() : tab.GetDate("DATA"); d.isValid() && (!ultimo.isValid() || d > ultimo))
            ultimo = d;
    };
    estremi(*t.offtempo, 3);
    estremi(*t.officina, 9);
    // The period is cut, never widened, and a missing date stays missing. A period asked for
    // wholly after the last date ends up with dal beyond al, which the day loop takes as no days.
    if (primo.isValid() && dal.isValid() && dal < primo)
        dal = primo;
    if (ultimo.isValid() && al.isValid() && al > ultimo)
        al = ultimo;
}

// Runs mechanic by mechanic and day by day. When passo stops it, the rows written so far stay in
// both tables without the grand totals, so the caller should use them only after Fatto.
Esito_ore_lavorate Calcola_ore_lavorate(Tabelle_ore_lavorate &t, const Selezione_ore_lavorate &s, Tabella &w,
                                        Tabella &r, const std::function<bool(const QString &)> &passo)
{
    w.Zap();
    r.Zap();
    for (Tabella *x : {t.meccani, t.mecpre, t.permessi, t.offtempo, t.officina, t.festivi})
        x->Refresh();
    // Holidays are kept as day and month without a year, 25 December as 2512, so one row holds for
    // each year of the period. Rows with day or month 0 are skipped.
    QSet<QString> festivi;
    t.festivi->SetOrder(0);
    for (t.festivi->GoTop(); !t.festivi->Eof(); t.festivi->Skip(1)) {
        const int g = int(t.festivi->GetInteger("GIORNO_F")), m = int(t.festivi->GetInteger("MESE_F"));
        if (g > 0 && m > 0)
            festivi.insert(Numero_con_zeri(g, 2) + Numero_con_zeri(m, 2));
    }
    QDate dal = s.dal, al = s.al;
    Periodo_dati_ore(t, dal, al);
    // Bounds of the cut period, used below for a mechanic who has no start or end date of his own.
    const QDate primo_dato = dal, ultimo_dato = al;
    // The limits are compared as plain text, so a longer name lies after its own beginning: with
    // an upper limit of C, a name starting with C and going on is left out.
    const QString da = s.da_nome.trimmed().toUpper(), a = s.a_nome.trimmed().toUpper();
    const char *const orari[6] = {"ORELUN", "OREMAR", "OREMER", "OREGIO", "OREVEN", "ORESAB"};

    Totali totale;
    bool righe = false;
    Tabella &mec = *t.meccani;
    mec.SetOrder(1);
    t.mecpre->SetOrder(1);
    t.permessi->SetOrder(1);
    for (mec.GoTop(); !mec.Eof(); mec.Skip(1)) {
        if (!passo(QString()))
            return Esito_ore_lavorate::Abbandonato;
        const QString nome = mec.GetTrimString("NOMINATIVO").toUpper();
        if (nome < da || nome > a)
            continue;
        // The mechanic's record number is his code in the other tables; added to the name it also
        // keeps two mechanics of the same name apart in the output.
        const int codice = int(mec.RecNo());
        const QString testo_meccanico = nome + QStringLiteral(" / ") + QString::number(codice);
        std::array<double, 7> settimana{}; // Monday = 1, Sunday none
        // Shifted by one to match QDate::dayOfWeek, where Monday is 1 and Saturday 6. Sunday is 7,
        // outside the array, hence the guard where the schedule is read.
        for (int i = 0; i < 6; ++i)
            settimana[size_t(i + 1)] = mec.GetDouble(orari[i]);
        QDate inizio = mec.GetDate("DATAINI"), fine = mec.GetDate("DATAFIN");
        if (!inizio.isValid())
            inizio = primo_dato;
        if (!fine.isValid())
            fine = ultimo_dato;
        Totali meccanico;
        // Kept over the mechanic's whole period and filled even for sheets whose state does not
        // count, so the pass for sheets without rows leaves them out.
        QSet<int> con_tempi; // the sheets met in working time
        bool righe_meccanico = false;
        for (QDate d = dal; d.isValid() && al.isValid() && d <= al; d = d.addDays(1)) {
            if (!passo(QString()))
                return Esito_ore_lavorate::Abbandonato;
            const int giorno_settimana = d.dayOfWeek();
            const double previste = giorno_settimana <= 6 ? settimana[size_t(giorno_settimana)] : 0.0;
            // A schedule that fails the check, such as 7.75, counts as no scheduled time rather
            // than being carried to 8.15.
            const int programmati = Ore_giornaliere_valide(previste) ? Ore_in_minuti(previste) : 0;
            // Attendance, leave and the sheets by mechanic are all keyed on
            // STR(MECCANICO,4): the leave and those sheets are sought with the
            // code in 4 characters too, since 2 would find none of them (and
            // for a mechanic from 100 on, another's).
            const QString chiave = Numero_con_spazi(codice, 4) + chiave_data(d);
            int presenza = 0, permesso = 0;
            if (t.mecpre->Seek(chiave) && t.mecpre->GetInteger("CODICE") == codice && t.mecpre->GetDate("DATA") == d)
                presenza = std::max(0, int(t.mecpre->GetInteger("ORE")) * 60 + int(t.mecpre->GetInteger("MINUTI")));
            if (t.permessi->Seek(chiave) && t.permessi->GetInteger("MECCANICO") == codice &&
                t.permessi->GetDate("DATAPER") == d)
                permesso = std::max(0, Ore_in_minuti(t.permessi->GetDouble("ORE")));
            // The schedule holds while it covers the attendance: 480 scheduled and 450 present
            // give 480. With 500 present and 60 of leave the result is 560, because the leave is
            // subtracted again in the difference and the ratios. Without schedule or attendance it
            // is 0.
            const int disponibile = programmati > 0 && programmati >= presenza ? programmati
                                    : presenza > 0                             ? presenza + permesso
                                                                               : programmati;
            Totali giorno;
            bool contata = false;
            // A counting sheet of the day: its amounts and count once, the
            // day's hours into the mechanic's and the grand totals with the
            // first one.
            const auto conta_scheda = [&](const Scheda_letta &sc) {
                if (!contata) {
                    contata = true;
                    meccanico.orari(disponibile, permesso, presenza);
                    totale.orari(disponibile, permesso, presenza);
                }
                const auto k = size_t(sc.tipo);
                giorno.ric[k] += sc.ricambi;
                giorno.man[k] += sc.manodopera;
                giorno.ricambi += sc.ricambi;
                giorno.manodopera += sc.manodopera;
                meccanico.ricambi += sc.ricambi;
                meccanico.manodopera += sc.manodopera;
                // Sheet counts reach all three levels, the amounts stop at the mechanic: the
                // report has no fields for grand totals of amounts.
                for (Totali *x : {&giorno, &meccanico, &totale}) {
                    ++x->n[k];
                    ++x->schede;
                }
            };
            // The sheet numero at the current OFFICINA record counted after
            // its step is shown; nothing when the run is left.
            const auto leggi = [&](Tabella &of, int numero) -> std::optional<Scheda_letta> {
                if (!passo(QStringLiteral(" Numero ") + QString::number(numero) + QStringLiteral(" del ") +
                           d.toString(QStringLiteral("dd.MM.yyyy"))))
                    return std::nullopt;
                const Scheda_letta sc = leggi_scheda(of, s.manodopera_minuti);
                conta_scheda(sc);
                return sc;
            };
            const auto tempo = [&](int tipo, int lavorati, int venduti) {
                for (Totali *x : {&giorno, &meccanico, &totale}) {
                    x->lav[size_t(tipo)] += lavorati;
                    x->ven[size_t(tipo)] += venduti;
                    x->lavorato += lavorati;
                    x->venduto += venduti;
                }
            };

            // The day's working-time rows of the mechanic, sheet by sheet in
            // the order first met.
            std::vector<std::pair<int, std::vector<int>>> tempi;
            Tabella &ot = *t.offtempo;
            ot.SetOrder(3);
            // A soft seek stops at the next key when this one is absent; the loop condition then
            // tells whether the row belongs to the mechanic and day. It is switched off at once
            // because the later seeks on this table must be exact.
            ot.SetSoftSeek(true);
            ot.Seek(chiave_data(d) + Numero_con_spazi(codice, 4));
            ot.SetSoftSeek(false);
            for (; !ot.Eof() && ot.GetInteger("MECCANICO") == codice && ot.GetDate("DATA") == d; ot.Skip(1)) {
                const int numero = int(ot.GetInteger("NUMERO"));
                const int lavorati = int(ot.GetInteger("ORE")) * 60 + int(ot.GetInteger("MINUTI"));
                con_tempi.insert(numero);
                auto it =
                    std::find_if(tempi.begin(), tempi.end(), [numero](const auto &x) { return x.first == numero; });
                if (it == tempi.end())
                    tempi.push_back({numero, {lavorati}});
                else
                    it->second.push_back(lavorati);
            }
            Tabella &of = *t.officina;
            for (const auto &[numero, righe_tempo] : tempi) {
                // The sheet is sought by number alone, since its own date may differ from the day
                // worked. A number without a record, or a sheet whose state does not count, adds
                // nothing.
                of.SetOrder(1);
                if (numero <= 0 || !of.Seek(Numero_con_spazi(numero, 6)) || of.GetInteger("NUMERO") != numero)
                    continue;
                if (!conta(of, s.tutte_le_schede))
                    continue;
                const std::optional<Scheda_letta> letta = leggi(of, numero);
                if (!letta)
                    return Esito_ore_lavorate::Abbandonato;
                const Scheda_letta &sc = *letta;
                // With 120 minutes on the sheet, a row of 30 and 90 sold, the row takes 25
                // percent, 22.5, rounded to 23. A row as long as the sheet's own time or longer
                // takes all the sold time.
                for (int lavorati : righe_tempo) {
                    // A row shorter than the sheet's own labour time takes
                    // its share of the sold time.
                    const int venduti =
                        sc.propri > lavorati
                            ? int(std::floor(sc.venduti * (double(lavorati) / sc.propri * 100.0) / 100.0 + 0.5))
                            : sc.venduti;
                    tempo(sc.tipo, lavorati, venduti);
                }
            }
            if (s.anche_senza_tempi) {
                of.SetOrder(2);
                of.SetSoftSeek(true);
                of.Seek(chiave);
                of.SetSoftSeek(false);
                // Record numbers are gathered first and visited afterwards, so nothing done for a
                // single sheet can disturb the walk along the index.
                std::vector<uint32_t> record;
                for (; !of.Eof() && of.GetInteger("MECCANICO") == codice && of.GetDate("DATA") == d; of.Skip(1))
                    record.push_back(of.RecNo());
                ot.SetOrder(1);
                for (uint32_t rec : record) {
                    of.Go(rec);
                    const int numero = int(of.GetInteger("NUMERO"));
                    // The seek finds a time row of any mechanic on any day. Such a sheet is
                    // counted through its rows, and taking it here as well would count its time
                    // twice.
                    if (numero <= 0 || con_tempi.contains(numero) || !conta(of, s.tutte_le_schede) ||
                        ot.Seek(Numero_con_spazi(numero, 6)))
                        continue;
                    const std::optional<Scheda_letta> sc = leggi(of, numero);
                    if (!sc)
                        return Esito_ore_lavorate::Abbandonato;
                    tempo(sc->tipo, sc->lavorati, sc->venduti);
                }
            }
            bool lavorativo = false;
            // A day without counted sheets still gets a row when it is scheduled, no holiday and
            // within the mechanic's own dates; its worked and sold times are 0, so the whole
            // available time net of leave shows as unused.
            if (!contata && s.giorni_lavorativi && programmati > 0 &&
                !festivi.contains(Numero_con_zeri(d.day(), 2) + Numero_con_zeri(d.month(), 2)) && d >= inizio &&
                d <= fine) {
                lavorativo = true;
                meccanico.orari(disponibile, permesso, presenza);
                totale.orari(disponibile, permesso, presenza);
            }
            if (!contata && !lavorativo)
                continue;
            // The day's own hours are set here, once it is known that the row is written;
            // differenza reads them further down.
            giorno.orari(disponibile, permesso, presenza);
            w.AppendBlank();
            w.ReplaceString("MECCANICO", testo_meccanico);
            w.ReplaceDate("DATA", d);
            for (int k = 0; k < kTipi; ++k) {
                const auto i = size_t(k);
                w.ReplaceDouble(campo("TOTO", k), Minuti_in_ore(giorno.ven[i]));
                w.ReplaceDouble(campo("TOTL", k), Minuti_in_ore(giorno.lav[i]));
                w.ReplaceDouble(campo("TOTI", k), giorno.ric[i]);
                w.ReplaceDouble(campo("TOTM", k), giorno.man[i]);
                w.ReplaceLong(campo("TOTN", k), giorno.n[i]);
            }
            w.ReplaceDouble("TOREVEN", Minuti_in_ore(giorno.venduto));
            w.ReplaceDouble("TORELAV", Minuti_in_ore(giorno.lavorato));
            w.ReplaceDouble("TOTI", giorno.ricambi);
            w.ReplaceDouble("TOTM", giorno.manodopera);
            w.ReplaceLong("TOTN", giorno.schede);
            w.ReplaceDouble("TOREPRE", Minuti_in_ore(disponibile));
            w.ReplaceDouble("TOREPER", Minuti_in_ore(permesso));
            w.ReplaceDouble("TOREDIF", differenza(giorno));
            w.ReplaceDouble("TOREREA", Minuti_in_ore(presenza));
            w.ReplaceString("DESCGIO", Numero_con_zeri(d.day(), 2) + u' ' + Nome_giorno_settimana(giorno_settimana));
            // Year first and a two-digit month make the text order of this description the order
            // of the months.
            w.ReplaceString("DESCMES", QString::number(d.year()) + u'.' + Numero_con_zeri(d.month(), 2) + u' ' +
                                           Nome_mese(d.month()));
            w.Commit();
            righe_meccanico = righe = true;
        }
        // Besides leaving the mechanic out of the report, this keeps the period totals from being
        // written over the last day of the mechanic before him.
        if (!righe_meccanico)
            continue;
        // The period totals into the mechanic's last day.
        scrivi_totali_periodo(w, meccanico);
        w.Commit();
        r.AppendBlank();
        r.ReplaceString("MECCANICO", testo_meccanico);
        r.ReplaceDouble("OREPRE", Minuti_in_ore(meccanico.disponibile));
        r.ReplaceDouble("OREREA", Minuti_in_ore(meccanico.presenza));
        r.ReplaceDouble("ORELAV", Minuti_in_ore(meccanico.lavorato));
        r.ReplaceDouble("OREVEN", Minuti_in_ore(meccanico.venduto));
        r.ReplaceLong("TOTIN", meccanico.schede);
        scrivi_rapporti(r, meccanico, "PER_PROD", "PER_EFFI", "PER_REND");
        r.ReplaceDouble("IMPRIC", meccanico.ricambi);
        r.ReplaceDouble("IMPMAN", meccanico.manodopera);
        for (int k = 0; k < kTipi; ++k)
            r.ReplaceDouble(std::string("M_") + kMedie[k], media(meccanico, k));
        r.ReplaceDouble("OREPER", Minuti_in_ore(meccanico.permesso));
        r.ReplaceDouble("OREDIF", differenza(meccanico));
        r.Commit();
    }
    // From here on at least one mechanic has a report row, so the last record can take the grand
    // totals.
    if (!righe)
        return Esito_ore_lavorate::Vuoto;
    // The grand totals into the last mechanic's row.
    r.GoBottom();
    r.ReplaceDouble("TOREPRE", Minuti_in_ore(totale.disponibile));
    r.ReplaceDouble("TORELAV", Minuti_in_ore(totale.lavorato));
    r.ReplaceDouble("TOREPER", Minuti_in_ore(totale.permesso));
    r.ReplaceDouble("TOREDIF", differenza(totale));
    r.ReplaceDouble("TOREVEN", Minuti_in_ore(totale.venduto));
    r.ReplaceDouble("TOREREA", Minuti_in_ore(totale.presenza));
    scrivi_rapporti(r, totale, "TPPRO", "TPEFF", "TPREN");
    for (int k = 0; k < kTipi; ++k)
        r.ReplaceDouble(std::string("TM_") + kMedie[k], media(totale, k));
    r.Commit();
    return Esito_ore_lavorate::Fatto;
}

namespace {

// The four lists run in parallel, one entry per field in each; adding to them through this one
// function keeps their lengths equal.
void aggiungi(Nuova_tabella_lavoro &n, const std::string &nome, char tipo, int larghezza, int decimali)
{
    n.nomi << QString::fromStdString(nome);
    n.tipi.push_back(tipo);
    n.larghezze.push_back(larghezza);
    n.decimali.push_back(decimali);
}

} // namespace

// The day table. TOTI, TOTM and TOTN serve both as prefixes of the fields by kind and, bare, as
// the day's totals over all kinds.
Nuova_tabella_lavoro Tracciato_interventi_ore()
{
    Nuova_tabella_lavoro n{.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_INTERVE.DBF")};
    aggiungi(n, "MECCANICO", 'C', 40, 0);
    aggiungi(n, "DATA", 'D', 8, 0);
    for (const char *p : {"TOTO", "TOTL"})
        for (int k = 0; k < kTipi; ++k)
            aggiungi(n, campo(p, k), 'N', 11, 2);
    for (const char *p : {"TOTI", "TOTM"})
        for (int k = 0; k < kTipi; ++k)
            aggiungi(n, campo(p, k), 'N', 15, 2);
    for (int k = 0; k < kTipi; ++k)
        aggiungi(n, campo("TOTN", k), 'N', 8, 0);
    aggiungi(n, "TOREVEN", 'N', 11, 2);
    aggiungi(n, "TORELAV", 'N', 11, 2);
    aggiungi(n, "TOTI", 'N', 15, 2);
    aggiungi(n, "TOTM", 'N', 15, 2);
    aggiungi(n, "TOTN", 'N', 8, 0);
    for (const char *f : {"TOREPRE", "TOREPER", "TOREDIF"})
        aggiungi(n, f, 'N', 11, 2);
    for (const char *p : {"STOTO", "STOTL"})
        for (int k = 0; k < kTipi; ++k)
            aggiungi(n, campo(p, k), 'N', 11, 2);
    for (const char *f : {"STOREVEN", "STORELAV", "SOREPRE", "SOREPER", "SOREDIF", "PPRO", "PEFF", "PREN"})
        aggiungi(n, f, 'N', 11, 2);
    for (int k = 0; k < kTipi; ++k)
        aggiungi(n, std::string("M_") + kMedie[k], 'N', 11, 2);
    aggiungi(n, "DESCGIO", 'C', 30, 0);
    aggiungi(n, "DESCMES", 'C', 30, 0);
    aggiungi(n, "TOREREA", 'N', 11, 2);
    aggiungi(n, "SOREREA", 'N', 11, 2);
    return n;
}

// The report table. Names beginning with TORE, TP and TM_ hold the grand totals and are filled in
// the last row alone.
Nuova_tabella_lavoro Tracciato_riepilogo_ore()
{
    Nuova_tabella_lavoro n{.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_REPORT.DBF")};
    aggiungi(n, "MECCANICO", 'C', 40, 0);
    for (const char *f : {"OREPRE", "OREREA", "ORELAV", "OREVEN"})
        aggiungi(n, f, 'N', 11, 2);
    aggiungi(n, "TOTIN", 'N', 11, 0);
    // Wide enough for a ratio of 1000 % and more.
    for (const char *f : {"PER_PROD", "PER_EFFI", "PER_REND"})
        aggiungi(n, f, 'N', 11, 2);
    aggiungi(n, "IMPRIC", 'N', 15, 2);
    aggiungi(n, "IMPMAN", 'N', 15, 2);
    for (int k = 0; k < kTipi; ++k)
        aggiungi(n, std::string("M_") + kMedie[k], 'N', 11, 2);
    for (const char *f :
         {"OREPER", "OREDIF", "TOREPRE", "TORELAV", "TOREPER", "TOREDIF", "TOREVEN", "TPPRO", "TPEFF", "TPREN"})
        aggiungi(n, f, 'N', 11, 2);
    for (int k = 0; k < kTipi; ++k)
        aggiungi(n, std::string("TM_") + kMedie[k], 'N', 11, 2);
    aggiungi(n, "GRUPPO", 'C', 1, 0);
    aggiungi(n, "TOREREA", 'N', 11, 2);
    return n;
}

} // namespace vorn
