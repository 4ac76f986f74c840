/*
 * Builds a customer turnover list by month of the fiscal year, with the previous year's figures
 * beside it. The constructor registers the print layouts and describes the grid. For a run,
 * Controlli settles the dates, the month titles and the reference year, Catena turns them into SQL
 * steps, and Dopo_caricamento titles the grid and sums the months for the chart. Etichette and
 * Piano_cartella then read the same loaded rows and members for the printout and the workbook.
 * They rely on Mesi, Anno_elaborazione and Con_precedente, so the checks and the chain have to
 * come first.
 */
#include "statistics/u_ssclifatmensile.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/cartella_statistica.h"
#include "lib/statistiche/percentuali.h"
#include "lib/statistiche/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/xlsx/workbook.h"

#include <QComboBox>
#include <QLocale>

namespace vorn {

TFM_SSCLIFATMENSILE *FM_SSCLIFATMENSILE = nullptr;

namespace {

// These strings are also the keys under which the layouts are registered, so registration and
// configuration share the constants and cannot drift apart.
const QString kModelloMensile = QStringLiteral("Clienti - Fatturato su Base Mensile.rtm");
const QString kModelloMensileConfronto = QStringLiteral("Clienti - Fatturato su Base Mensile a confronto.rtm");
const QString kTitoloMensile = QStringLiteral("Clienti - Fatturato su Base Mensile");

Configurazione_statistica Configurazione_mensile()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATMENSILE"),
              .titolo = QStringLiteral(" Clienti - Fatturato su base Mensile"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloMensile;
    c.titolo_excel = kTitoloMensile;
    c.margini = true;
    c.date_anno = false;
    return c;
}

Pagina_clienti_fatturato Pagina_mensile()
{
    Pagina_clienti_fatturato p;
    p.merce = p.riporto = true;
    p.tab_mag = false;
    p.da_data = QStringLiteral("Data iniziale");
    p.a_data = QStringLiteral("Data finale");
    p.da_cap = QStringLiteral("Cap iniziale");
    p.a_cap = QStringLiteral("Cap finale");
    p.file_excel = kTitoloMensile;
    // Whatever the field's name suggests, it carries the comparison layout here, and the string
    // has to match the key used in Registra_layout_mensile.
    p.modello_costi = kModelloMensileConfronto;
    return p;
}

// The built-in layouts: the months with the previous year's totals, and
// also the previous year's months. The chart of the months goes on the
// comparison's layout.
void Registra_layout_mensile()
{
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("CLIENTI - Fatturato su Base Mensile");
    l.descrizione = QStringLiteral("Cliente");
    l.intestazione = QStringLiteral("FATTURATO");
    // The third section of the mask is the one for zero and holds just a space, so a month without
    // turnover prints blank instead of 0.
    const QString intero = QStringLiteral("#,0;-#,0; ");
    for (int n = 1; n <= 12; ++n)
        l.colonne.push_back({QStringLiteral("MESE%1").arg(n), QString::number(n), intero});
    l.colonne.push_back({QStringLiteral("TOTALE"), QStringLiteral("TOTALE"), intero});
    // LBS_ANNOPRE is the label that Etichette fills with the year before the processed one; the
    // text given here is fixed.
    l.colonne.push_back(
        {QStringLiteral("TPRE"), QStringLiteral("Anno prec."), intero, true, QStringLiteral("LBS_ANNOPRE")});
    l.righe_finali = {QStringLiteral("LBS_NUOVI"), QStringLiteral("LBS_PERSI")};
    // The lambda captures its own copy of the description, because the local variable is gone once
    // this function returns.
    Registra_layout_statistica(kModelloMensile, [l] { return Layout_colonne(l); });
    // The comparison layout is a copy of the first with another title and one more column,
    // TPREPER. The first lambda already holds its copy, so the additions don't reach it.
    Layout_colonne_statistica c = l;
    c.titolo = QStringLiteral("CLIENTI - Fatturato su Base Mensile (a confronto)");
    c.colonne.push_back({QStringLiteral("TPREPER"), QStringLiteral("Stesso periodo"), intero});
    Registra_layout_statistica(kModelloMensileConfronto, [c] { return Layout_colonne(c); });
}

// Reads a session date written as dd.MM.yyyy, ignoring surrounding spaces. Empty or malformed text
// gives the fallback: "01.07.2024" becomes 1 July 2024, while "2024-07-01" returns altrimenti.
QDate Data_esercizio(const QString &testo, const QDate &altrimenti)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : altrimenti;
}

} // namespace

// The comma operator registers the layouts while the base class arguments are being evaluated, so
// they exist before the base constructor runs. The last number given to each Importo matches a
// position in the list of bands, counted from one: 1 current turnover, 2 previous year's months, 3
// earlier years. The month numbers used as titles are provisional; Dopo_caricamento replaces them
// after loading.
TFM_SSCLIFATMENSILE::TFM_SSCLIFATMENSILE(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_mensile(), Configurazione_mensile()), Pagina_mensile())
{
    Griglia_statistica::Impostazioni g;
    g.bande = {{QStringLiteral("FATTURATO")},
               {QStringLiteral("FATTURATO ANNO PRECEDENTE")},
               {QStringLiteral("ANNI PRECEDENTI")}};
    for (int n = 1; n <= 12; ++n)
        g.colonne.push_back(
            Griglia_statistica::Importo(QStringLiteral("MESE%1").arg(n).toLatin1().constData(), QString::number(n), 1));
    g.colonne.push_back(Griglia_statistica::Importo("TOTALE", QStringLiteral("TOTALE"), 1));
    for (int n = 1; n <= 12; ++n)
        g.colonne.push_back(Griglia_statistica::Importo(QStringLiteral("P_MESE%1").arg(n).toLatin1().constData(),
                                                        QString::number(n), 2));
    g.colonne.push_back(Griglia_statistica::Importo("TPRE", QStringLiteral("Totale anno"), 3));
    g.colonne.push_back(Griglia_statistica::Importo("TPREPER", QStringLiteral("Stesso periodo"), 3));
    g.colonne.push_back(Griglia_statistica::Importo("TPRE_1", QStringLiteral("Anno -1"), 3));
    g.colonne.push_back(Griglia_statistica::Importo("TPRE_2", QStringLiteral("Anno -2"), 3));
    Griglia_risultato(std::move(g));
    resize(900, 700);
}

TFM_SSCLIFATMENSILE::~TFM_SSCLIFATMENSILE() = default;

// Checks the levels first, then the period, and stores what the later steps read. The two date
// members are set before the period is checked, so after a refusal they hold the refused dates
// while Mesi and Anno_elaborazione keep their former values.
bool TFM_SSCLIFATMENSILE::Controlli()
{
    if (!Controlla_livelli_pagina())
        return false;
    const Sessione &s = Sessione_corrente();
    const int anno = Anno_lavoro();
    const QDate inizio = Data_esercizio(s.Data_inizio_esercizio, QDate(anno, 1, 1));
    const QDate fine = Data_esercizio(s.Data_fine_esercizio, QDate(anno, 12, 31));
    // Blank dates take the working year.
    Data_iniziale = ME_DATAINI->date().isValid() ? ME_DATAINI->date() : inizio;
    Data_finale = ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : fine;
    // An empty message means that the period is accepted. Otherwise the focus goes to the start
    // date, whichever of the two dates caused the refusal.
    if (const QString m = Controlla_periodo_mensile(Data_iniziale, Data_finale, inizio, fine); !m.isEmpty()) {
        Mostra_messaggio(m);
        ME_DATAINI->setFocus();
        return false;
    }
    Mesi = Mesi_esercizio(fine);
    // The year is that of the fiscal year's end: a year from 1 July 2024 to 30 June 2025 counts as
    // 2025, and its previous year is labelled 2024.
    Anno_elaborazione = fine.year();
    Stesso_periodo = false;
    return true;
}

bool TFM_SSCLIFATMENSILE::Catena(std::vector<Passo_statistica> &passi)
{
    const Sessione &s = Sessione_corrente();
    const int anno = Anno_lavoro();
    Richiesta_liste_clienti r = Richiesta();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    // The fiscal limits are worked out with the same fallbacks as in Controlli, so the chain runs
    // on the limits the period was checked against.
    r.inizio_esercizio = Data_esercizio(s.Data_inizio_esercizio, QDate(anno, 1, 1));
    r.fine_esercizio = Data_esercizio(s.Data_fine_esercizio, QDate(anno, 12, 31));
    r.anno_lavoro = anno;
    Catena_liste_clienti c = Catena_mensile_clienti(r);
    // Has to be read before c is moved into Passi. Dopo_caricamento and Piano_cartella use it to
    // decide on the previous year's figures.
    Con_precedente = c.precedente;
    return Passi(std::move(c), passi);
}

void TFM_SSCLIFATMENSILE::Dopo_caricamento()
{
    // Month by month comparison needs both a chain that supplies the previous year and the third
    // entry of the combo box, index 2.
    const bool mensile = Con_precedente && CB_FATTURATO->currentIndex() == 2;
    for (int n = 1; n <= 12; ++n) {
        Griglia().Intesta_colonna(QStringLiteral("MESE%1").arg(n), Mesi[size_t(n - 1)].titolo);
        Griglia().Intesta_colonna(QStringLiteral("P_MESE%1").arg(n), Mesi[size_t(n - 1)].titolo_precedente, mensile);
    }
    Griglia().Intesta_colonna(QStringLiteral("TPRE"), QStringLiteral("Totale anno"), Con_precedente);
    Griglia().Intesta_colonna(QStringLiteral("TPREPER"), QStringLiteral("Stesso periodo"), Con_precedente);
    Griglia().Intesta_colonna(QStringLiteral("TPRE_1"), QString::number(Anno_elaborazione - 1));
    Griglia().Intesta_colonna(QStringLiteral("TPRE_2"), QString::number(Anno_elaborazione - 2));
    // The chart's monthly totals, month by month only.
    Totali_mesi = {};
    if (mensile) {
        SqlRowSet &righe = Righe_esecuzione();
        for (righe.first(); !righe.eof(); righe.next())
            for (int n = 1; n <= 12; ++n) {
                Totali_mesi[size_t(n - 1)].first += righe.getDouble(QStringLiteral("MESE%1").arg(n).toStdString());
                Totali_mesi[size_t(n - 1)].second += righe.getDouble(QStringLiteral("P_MESE%1").arg(n).toStdString());
            }
        // The loop leaves the shared row set past its end, so it goes back to the first row for
        // whoever reads it next.
        righe.first();
    }
}

std::vector<std::pair<QString, QString>> TFM_SSCLIFATMENSILE::Etichette() const
{
    std::vector<std::pair<QString, QString>> e = Lista_clienti_fatturato::Etichette();
    for (int n = 1; n <= 12; ++n)
        e.emplace_back(QStringLiteral("LBS_MESE%1").arg(n), Mesi[size_t(n - 1)].titolo);
    e.emplace_back(QStringLiteral("LBS_ANNOPRE"), QString::number(Anno_elaborazione - 1));
    // The new and lost customers, when the last level is the customer.
    const Livello ultimo = Livelli[size_t(Numero_livelli - 1)];
    if (Dati_completi && (ultimo == Livello::Cliente_dati_completi || ultimo == Livello::Cliente_ragione)) {
        // The method is const but Righe_esecuzione is called on a non-const object, hence the
        // cast.
        auto *self = const_cast<TFM_SSCLIFATMENSILE *>(this);
        const Clienti_nuovi_persi c = Conta_clienti_nuovi_persi(self->Righe_esecuzione());
        // The Italian locale is fixed whatever the system's settings: 12345.6 is written
        // 12.345,60.
        const QLocale it(QLocale::Italian);
        e.emplace_back(QStringLiteral("LBS_NUOVI"), QStringLiteral("N° Clienti nuovi %1   Fatturato %2")
                                                        .arg(c.nuovi)
                                                        .arg(it.toString(c.fatturato_nuovi, 'f', 2)));
        e.emplace_back(QStringLiteral("LBS_PERSI"), QStringLiteral("N° Clienti persi %1   Fatturato %2")
                                                        .arg(c.persi)
                                                        .arg(it.toString(c.fatturato_persi, 'f', 2)));
    }
    return e;
}

Piano_statistica TFM_SSCLIFATMENSILE::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = kTitoloMensile + QStringLiteral(" AL ") + ME_DATAELAB->text();
    p.titolo_importi = QStringLiteral("FATTURATO");
    p.orizzontale = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_livello(l),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    auto colonna = [](const QString &titolo, const QString &campo) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.campo = campo;
        c.larghezza = 12;
        return c;
    };
    const bool mensile = Con_precedente && CB_FATTURATO->currentIndex() == 2;
    // 6 and 7 the year before (whole, the period), 8 the period, 9 .. 20 the months.
    p.colonne.push_back(
        colonna(QStringLiteral("TOTALE ") + QString::number(Anno_elaborazione - 1), QStringLiteral("TPRE")));
    p.colonne.push_back(
        colonna(QStringLiteral("Periodo ") + QString::number(Anno_elaborazione - 1), QStringLiteral("TPREPER")));
    p.colonne.push_back(
        colonna(QStringLiteral("TOTALE ") + QString::number(Anno_elaborazione), QStringLiteral("TOTALE")));
    for (int n = 1; n <= 12; ++n)
        p.colonne.push_back(colonna(Mesi[size_t(n - 1)].titolo, QStringLiteral("MESE%1").arg(n)));
    // The numbers are positions among the amount columns, counted from one: TPRE is the first and
    // TOTALE the third. Inserting a column before them means changing these too.
    p.bande = {{1, QStringLiteral("ANNO PRECEDENTE")}, {3, QStringLiteral("FATTURATO")}};
    auto *self = const_cast<TFM_SSCLIFATMENSILE *>(this);
    const Clienti_nuovi_persi c = Conta_clienti_nuovi_persi(self->Righe_esecuzione());
    const Livello ultimo = Livelli[size_t(Numero_livelli - 1)];
    // Stricter than the test in Etichette, which also accepts Cliente_ragione as last level.
    const bool per_cliente = Dati_completi && ultimo == Livello::Cliente_dati_completi;
    const QString plurale = Titolo_livello(ultimo) == u"Cliente" ? QStringLiteral("Clienti") : Titolo_livello(ultimo);
    const int anno = Anno_elaborazione;
    // Captures values and not the form, so the closing rows don't depend on its later state. riga
    // belongs to the caller: it is moved forward before each new row and ends on the last one
    // written.
    p.righe_finali = [c, mensile, per_cliente, plurale, anno](xlsx::Sheet &foglio, int &riga) {
        auto valori = [&foglio](int r, int da, const std::vector<double> &v) {
            for (size_t i = 0; i < v.size(); ++i)
                foglio.setNumber(r, da + int(i), v[i]);
        };
        if (mensile) {
            riga += 2;
            foglio.setText(riga, 1, QStringLiteral("Totale %1 ").arg(anno));
            // Zeros keep the positions: from column 6 this gives 0, 0, the period total in 8 and
            // the months in 9 to 20. The previous year's row puts its total in 6 and its months
            // under the same columns.
            std::vector<double> v{0, 0, c.totale};
            for (double x : c.mese)
                v.push_back(x);
            valori(riga, 6, v);
            ++riga;
            foglio.setText(riga, 1, QStringLiteral("Totale %1 ").arg(anno - 1));
            v = {c.tpre, 0, 0};
            for (double x : c.mese_precedente)
                v.push_back(x);
            valori(riga, 6, v);
            ++riga;
            std::vector<double> s;
            for (int n = 0; n < 12; ++n)
                s.push_back(Scostamento_relativo(c.mese[n], c.mese_precedente[n]));
            valori(riga, 9, s);
            riga += 2;
            foglio.setText(riga, 6, QStringLiteral("annuo"));
            foglio.setText(riga, 7, QStringLiteral("periodo"));
            ++riga;
            foglio.setText(riga, 1, QStringLiteral("a valore  "));
            // Column 6 compares with the whole previous year, column 7 with its same period: 1200
            // against 1000 and 800 gives 200 and 400.
            valori(riga, 6, {c.totale - c.tpre, c.totale - c.tpreper});
            ++riga;
            foglio.setText(riga, 1, QStringLiteral("in percentuale  "));
            valori(riga, 6, {Scostamento_relativo(c.totale, c.tpre), Scostamento_relativo(c.totale, c.tpreper)});
        }
        riga += 2;
        foglio.setText(riga, 1, QStringLiteral("Totale ") + plurale + u' ');
        valori(riga, 6,
               {double(c.con_fatturato_precedente), 0, double(c.con_fatturato), 0, 0, 0,
                double(c.con_fatturato - c.con_fatturato_precedente),
                Scostamento_relativo(c.con_fatturato, c.con_fatturato_precedente)});
        // Written after valori, which has just put a 0 in column 11; the difference and its
        // relative value stand in 12 and 13.
        foglio.setText(riga, 11, QStringLiteral("differenza"));
        ++riga;
        foglio.setText(riga, 1, QStringLiteral("Media Importo Fatturato "));
        // A zero count or a zero total gives an average of 0 and avoids the division; 10000 over 4
        // customers gives 2500.
        const double a = c.tpre != 0 && c.con_fatturato_precedente != 0 ? c.tpre / c.con_fatturato_precedente : 0;
        const double b = c.totale != 0 && c.con_fatturato != 0 ? c.totale / c.con_fatturato : 0;
        valori(riga, 6, {a, 0, b});
        if (!per_cliente)
            return;
        ++riga;
        foglio.setText(riga, 1, QStringLiteral("N° Nuovi Clienti e relativo Fatturato "));
        // A share between 0 and 1, worked out just when the total exceeds the new customers' part:
        // 200 out of 1000 gives 0.2.
        const double quota_nuovi =
            c.totale != 0 && c.fatturato_nuovi != 0 && c.totale > c.fatturato_nuovi ? c.fatturato_nuovi / c.totale : 0;
        valori(riga, 6,
               {double(c.nuovi_precedenti), c.fatturato_nuovi_precedenti, double(c.nuovi), c.fatturato_nuovi,
                quota_nuovi});
        ++riga;
        foglio.setText(riga, 1, QStringLiteral("N° Clienti Persi e relativo Fatturato "));
        // Lost customers are measured against the previous year's total, unlike the new ones,
        // which are measured against the current total.
        const double quota_persi =
            c.tpre != 0 && c.fatturato_persi != 0 && c.tpre > c.fatturato_persi ? c.fatturato_persi / c.tpre : 0;
        valori(riga, 6, {0, 0, double(c.persi), c.fatturato_persi, quota_persi});
    };
    return p;
}

} // namespace vorn
