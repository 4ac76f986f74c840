/*
 * Sets up the page that compares customer turnover in the processing year with the year before,
 * optionally with costs and margins. The constructor registers the two print layouts and builds a
 * grid whose year captions are provisional; Catena hands the checked period to the query steps,
 * and Dopo_caricamento writes the real years once rows are loaded. Piano_cartella lays out the
 * same figures for the workbook. Throughout, suffix 1 means Anno_elaborazione and suffix 2 the
 * year before it, an order that captions, percentages and column positions all depend on.
 */
#include "statistics/fatturati/u_ssclifatconfronto.h"

#include "statistics/comune/etichette_clienti.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>

namespace vorn {

TFM_SSCLIFATCONFRONTO *FM_SSCLIFATCONFRONTO = nullptr;

namespace {

// Each template name is used twice, to register a layout and to select it in the configuration or
// the page, so both uses must keep sharing the constant.
const QString kModelloConfronto = QStringLiteral("Clienti - Fatturato a confronto con anno precedente SC.rtm");
const QString kModelloConfrontoCosti = QStringLiteral("Clienti - Fatturato a confronto con anno precedente.rtm");
const QString kTitoloConfronto = QStringLiteral("Clienti - Fatturato a confronto con anno precedente");

Configurazione_statistica Configurazione_confronto()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATCONFRONTO"),
              .titolo = QStringLiteral(" Clienti - Fatturato a confronto con anno precedente"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloConfronto;
    c.titolo_excel = kTitoloConfronto;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.suggerimento_stampa.clear(); // the print button shows no hint
    c.errore_esclusivo = true;
    c.margini = true;
    return c;
}

// Besides the cost choice this page switches on the list type, goods and cost quantity options;
// the C.a.p. captions and the date settings keep their defaults.
Pagina_clienti_fatturato Pagina_confronto()
{
    Pagina_clienti_fatturato p;
    p.tipo_lista = p.merce = p.costo = p.costo_qta = true;
    p.file_excel = kTitoloConfronto;
    p.modello_costi = kModelloConfrontoCosti;
    p.suffisso_livelli = QStringLiteral(" Livello");
    p.suggerimento_cliente = QStringLiteral("Ricerca il codice contabile");
    return p;
}

// The built-in layouts: the turnover alone, and with the costs.
void Registra_layout_confronto()
{
    const QString importi = QStringLiteral("#,0.00;-#,0.00; "), percento = QStringLiteral("#0.##%;-#0.##%; ");
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("CLIENTI - Fatturato a confronto con anno precedente");
    l.descrizione = QStringLiteral("Cliente");
    l.intestazione = QStringLiteral("FATTURATO");
    // The two turnover columns have no fixed title, because the years are known only at run time;
    // they carry the names LBS_ANNO_1 and LBS_ANNO_2 instead. The lines below address these
    // columns by index, so their order matters.
    l.colonne = {{QStringLiteral("IMPFAT1"), {}, importi, true, QStringLiteral("LBS_ANNO_1")},
                 {QStringLiteral("IMPFAT2"), {}, importi, true, QStringLiteral("LBS_ANNO_2")},
                 {QStringLiteral("MARGINEF"),
                  QStringLiteral(" % scostam."),
                  percento,
                  false,
                  {},
                  QStringLiteral("IMPFAT1"),
                  QStringLiteral("IMPFAT2")},
                 {QStringLiteral("DATAULT"), QStringLiteral("Ultimo\ndocumento al"), {}, false}};
    l.colonne[2].rosso_su_maggiore = true; // red when last year's turnover is the larger
    // The two years' turnover on the lines printed as they are, a zero too.
    l.colonne[0].formato_dettaglio = l.colonne[1].formato_dettaglio = QStringLiteral("#,0.00");
    Registra_layout_statistica(kModelloConfronto, [l] { return Layout_colonne(l); });
    Layout_colonne_statistica c = l;
    // The layout with costs starts as a copy of the plain one, and here drops the special detail
    // format of the two turnover columns.
    c.colonne[0].formato_dettaglio = c.colonne[1].formato_dettaglio = {};
    // Removes DATAULT, which must therefore stay last in the list above, and must go before the
    // cost columns are added. The print with costs thus has no last document date, while the
    // workbook keeps it in both cases.
    c.colonne.pop_back();
    Colonne_costi_layout(c, importi);
    c.colonne.push_back({QStringLiteral("MARGINEC"),
                         QStringLiteral("% scostam. costi"),
                         percento,
                         false,
                         {},
                         QStringLiteral("COSFAT1"),
                         QStringLiteral("COSFAT2")});
    Registra_layout_statistica(kModelloConfrontoCosti, [c] { return Layout_colonne(c); });
}

} // namespace

// As the base class argument is evaluated, the comma operator registers the layouts before the
// configuration naming them is built, and both happen before the base constructor runs.
TFM_SSCLIFATCONFRONTO::TFM_SSCLIFATCONFRONTO(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_confronto(), Configurazione_confronto()), Pagina_confronto())
{
    Griglia_statistica::Impostazioni g;
    // The second and third captions are equal only until the first load, when Dopo_caricamento
    // adds the year to each. Columns count these bands from 1, as 0 is the levels' band.
    g.bande = {{QStringLiteral("FATTURATO")},
               {QStringLiteral("COSTO DEL FATTURATO")},
               {QStringLiteral("COSTO DEL FATTURATO")},
               {QStringLiteral("COSTI")}};
    // The titles "1" and "2" are placeholders that Dopo_caricamento replaces with the years.
    g.colonne.push_back(Griglia_statistica::Importo("IMPFAT1", QStringLiteral("1"), 1));
    g.colonne.push_back(Griglia_statistica::Importo("IMPFAT2", QStringLiteral("2"), 1));
    g.colonne.push_back(
        Colonna_percentuale_liste("MARGINEF", QStringLiteral("% di scostamento"), 1, "IMPFAT1", "IMPFAT2"));
    // The cost columns start from band 2 and cover one band per year, which leaves band 4 for the
    // deviation between the two costs.
    Colonne_costi_griglia(g, 2, QStringLiteral("% di Margine"), QStringLiteral("Senza Costo"));
    g.colonne.push_back(
        Colonna_percentuale_liste("MARGINEC", QStringLiteral("% di scostamento"), 4, "COSFAT1", "COSFAT2"));
    // 90 pixels each, the two deviations of the years 107.
    for (ui::GridColumn &c : g.colonne)
        c.width = c.field == u"MARGINEF" || c.field == u"MARGINEC" ? 107 : 90;
    Griglia_risultato(std::move(g));
    resize(900, 700);
}

TFM_SSCLIFATCONFRONTO::~TFM_SSCLIFATCONFRONTO() = default;

// This class never assigns the dates, Stesso_periodo or Anno_elaborazione that its other methods
// read; it relies on the base class for them.
bool TFM_SSCLIFATCONFRONTO::Controlli()
{
    return Controlli_con_costi();
}

bool TFM_SSCLIFATCONFRONTO::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_liste_clienti r = Richiesta();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    r.stesso_periodo = Stesso_periodo;
    return Passi(Catena_confronto_clienti(r), passi);
}

// With Anno_elaborazione 2020 the columns become 2020 and 2019. It belongs after each load, since
// the year may differ from one run to the next.
void TFM_SSCLIFATCONFRONTO::Dopo_caricamento()
{
    Griglia().Intesta_colonna(QStringLiteral("IMPFAT1"), QString::number(Anno_elaborazione));
    Griglia().Intesta_colonna(QStringLiteral("IMPFAT2"), QString::number(Anno_elaborazione - 1));
    // The cost bands carry their years (the levels' band is the first).
    std::vector<ui::GridBand> bande = Griglia().griglia()->bands();
    // The vector is a copy, so the captions reach the grid only through setBands. The size test
    // protects index 3, and rewriting the whole caption keeps years from piling up over repeated
    // runs.
    if (bande.size() >= 4) {
        bande[2].caption = QStringLiteral("COSTO DEL FATTURATO %1").arg(Anno_elaborazione);
        bande[3].caption = QStringLiteral("COSTO DEL FATTURATO %1").arg(Anno_elaborazione - 1);
        Griglia().griglia()->setBands(std::move(bande));
    }
}

Piano_statistica TFM_SSCLIFATCONFRONTO::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = kTitoloConfronto + QStringLiteral(" AL ") + ME_DATAELAB->text();
    p.titolo_importi = QStringLiteral("FATTURATO");
    p.orizzontale = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_livello(l),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    const QString percento = QStringLiteral("0,00;-0,00;");
    auto importo = [](const QString &titolo, const QString &campo) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.campo = campo;
        return c;
    };
    // The operands a and b are column positions counted from 1, with the processing year or the
    // turnover with cost given first.
    auto margine = [&percento](const QString &titolo, const QString &campo, int a, int b) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.campo = campo;
        c.formato = percento;
        c.calcolo = Calcolo_colonna::Percentuale;
        c.colonna_a = a;
        c.colonna_b = b;
        return c;
    };
    p.colonne.push_back(importo(QString::number(Anno_elaborazione), QStringLiteral("IMPFAT1")));
    p.colonne.push_back(importo(QString::number(Anno_elaborazione - 1), QStringLiteral("IMPFAT2")));
    p.colonne.push_back(margine(QStringLiteral("% scostam."), QStringLiteral("MARGINEF"), 1, 2));
    Colonna_statistica ultimo = importo(QStringLiteral("Ultimo documento al"), QStringLiteral("DATAULT"));
    // A date cannot be added up, so the column is written as text and left out of the subtotals.
    // It is always present as column 4, which is why the costs begin at 5.
    ultimo.testo = true;
    ultimo.centrata = true;
    ultimo.subtotale = false;
    ultimo.spazio_testata = ultimo.spazio_totale = true;
    p.colonne.push_back(ultimo);
    if (CB_COSTO->currentIndex() > 0) {
        for (int k = 1; k <= 2; ++k) {
            // Taken before the five columns of the year are pushed. For k = 1 it is 4, so COSFAT1
            // is column 5 and the margin uses 7 and 5; for k = 2 it is 9, giving COSFAT2 at 10 and
            // a margin from 12 and 10.
            const int base = int(p.colonne.size()); // COSFATk is column base + 1
            p.colonne.push_back(importo(QStringLiteral("Costo"), QStringLiteral("COSFAT%1").arg(k)));
            p.colonne.push_back(
                margine(QStringLiteral("% di Margine"), QStringLiteral("MARGINE%1").arg(k), base + 3, base + 1));
            p.colonne.push_back(importo(QStringLiteral("su Fatturato"), QStringLiteral("FATXCOS%1").arg(k)));
            p.colonne.push_back(importo(QStringLiteral("Differenza"), QStringLiteral("DIFFATCOS%1").arg(k)));
            Colonna_statistica s = importo(QStringLiteral("Senza Costo"), QStringLiteral("SENCOS%1").arg(k));
            s.formato = QStringLiteral("0;-0;");
            p.colonne.push_back(s);
        }
        // Compares COSFAT1 in column 5 with COSFAT2 in column 10 and lands in column 15. Unlike
        // the margins in the loop, these positions and the band starts below are fixed numbers, to
        // be adjusted by hand if a column is added before them.
        p.colonne.push_back(margine(QStringLiteral("% scostam."), QStringLiteral("MARGINEC"), 5, 10));
        p.bande = {{1, QStringLiteral("FATTURATO")},
                   {5, QStringLiteral("COSTO DEL FATTURATO %1").arg(Anno_elaborazione)},
                   {10, QStringLiteral("COSTO DEL FATTURATO %1").arg(Anno_elaborazione - 1)},
                   {15, QStringLiteral("COSTI")}};
    }
    return p;
}

} // namespace vorn
