/*
 * Lists the turnover per group of customers with the share each row and group has in its enclosing
 * groups and in the total, as a grid, a portrait print and a workbook. Controlli stores the
 * period, Catena builds the query steps from it, and Dopo_caricamento reads the grand totals and
 * fits the columns to the levels and to the cost choice. Piano_cartella relies on those totals, so
 * it has to follow a completed load. Print, grid and sheet show the level shares by one rule: a
 * share in a level appears only if a deeper level is in use.
 */
#include "statistics/fatturati/u_ssclifatpeso.h"

#include "selezioni/lista_selezione.h"

#include "lib/controlli/conversioni.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QVariant>

namespace vorn {

TFM_SSCLIFATPESO *FM_SSCLIFATPESO = nullptr;

namespace {

// The key that ties the configuration to the layout registered below; both must use this constant.
const QString kModelloPesoClienti = QStringLiteral("Clienti - Statistica Peso su Fatturato.rtm");
const QString kTitoloPesoClienti = QStringLiteral("Clienti - Statistica Peso su Fatturato");

Configurazione_statistica Configurazione_peso_clienti()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATPESO"),
              .titolo = QStringLiteral(" Clienti - Statistica % Peso su Fatturato"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloPesoClienti;
    c.titolo_excel = kTitoloPesoClienti;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.errore_esclusivo = true;
    c.margini = true;
    return c;
}

Pagina_clienti_fatturato Pagina_peso_clienti()
{
    Pagina_clienti_fatturato p;
    p.tipo_lista = p.merce = p.costo = p.ordina = p.costo_qta = true;
    p.file_excel = kTitoloPesoClienti;
    p.da_cap = QStringLiteral("Da C.a.p.");
    p.a_cap = QStringLiteral("a C.a.p.");
    p.messaggio_costi =
        QStringLiteral("ATTENZIONE !\n\nUtente non abilitato ad alcune operazioni.\n\nPer effettuare la "
                       "lista con la specifica della % di Margine\nbisogna inputare la Password.");
    return p;
}

// The built-in layout, A4 portrait: turnover, the mark of the goods
// without cost, margin and the shares; each group heading with its own
// turnover, mark, margin and its shares in the enclosing groups and in the
// total; the grand totals at the end.
void Registra_layout_peso_clienti()
{
    const QString peso = QStringLiteral("% Peso Fatturato sul livello");
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("Clienti - Statistica % Peso su Fatturato");
    l.descrizione = QStringLiteral("Cliente");
    l.orizzontale = false;
    l.piedi_gruppi = false;
    l.x_descrizione = 3.7;
    l.x_livello = 4.8;
    l.larghezza_livello = 86.5;
    // gruppi holds one expression or field for the headings of the groups A, B and C, in that
    // order, and totale the one of the closing row; whatever is left empty prints nothing there.
    auto colonna = [](const char *campo, const QString &titolo, const QString &formato, double x, double larghezza,
                      double x_titolo, const QString &fascia, std::array<QString, 3> gruppi = {},
                      const QString &totale = {}, const QString &etichetta = {}) {
        Colonna_layout_statistica c{QString::fromLatin1(campo), titolo, formato, false, etichetta};
        c.x = x;
        c.larghezza = larghezza;
        c.x_titolo = x_titolo;
        c.fascia = fascia;
        c.gruppi = std::move(gruppi);
        c.totale = totale;
        return c;
    };
    // Builds the name of a group's field from its letter and the datum: 'B' and "F" give BF, the
    // turnover of the second group.
    auto f = [](char livello, const char *dato) {
        return QStringLiteral("%1%2").arg(livello).arg(QLatin1String(dato));
    };
    // The share of a in b, 0 when either is 0.
    auto quota = [](const QString &a, const QString &b) {
        return QStringLiteral("IIF(PP_STAMPA.%1 == 0 .OR. PP_STAMPA.%2 == 0, 0, PP_STAMPA.%1 / PP_STAMPA.%2 * 100)")
            .arg(a, b);
    };
    auto segno = [](const QString &conta) { return QStringLiteral("IIF(PP_STAMPA.%1 > 0, \"*\", \"\")").arg(conta); };
    const QString quota_quote = QStringLiteral("#0.###");
    // The share columns adjoin: 134.9 + 16.4 = 151.3, then 167.7 and 184.2, so a new width means
    // moving those that follow. A group has no share in itself or in a deeper one: under PESOFA
    // heading A is empty, B prints BF / AF and C prints CF / AF.
    l.colonne = {colonna("IMPFAT1", QStringLiteral("Fatturato"), QStringLiteral("#,0.00"), 94.2, 24.5, 93.4,
                         QStringLiteral("TOTALE"), {f('A', "F"), f('B', "F"), f('C', "F")}, QStringLiteral("TF")),
                 colonna("SEGNOCOS", QString(), QString(), 119.1, 3, -1, QString(),
                         {segno(f('A', "W")), segno(f('B', "W")), segno(f('C', "W"))}, segno(QStringLiteral("TW"))),
                 colonna("MARGINE1", QStringLiteral("marg."), QStringLiteral("#0.##"), 122.2, 11.5, 118.5,
                         QStringLiteral("% di"), {f('A', "M"), f('B', "M"), f('C', "M")}, QStringLiteral("TM")),
                 colonna("PESOFC", {}, quota_quote, 134.9, 16.4, 134.1, peso, {}, {}, QStringLiteral("LBS_PESOF_C")),
                 colonna("PESOFB", {}, quota_quote, 151.3, 16.4, -1, peso,
                         {QString(), QString(), quota(f('C', "F"), f('B', "F"))}, {}, QStringLiteral("LBS_PESOF_B")),
                 colonna("PESOFA", {}, quota_quote, 167.7, 16.5, -1, peso,
                         {QString(), quota(f('B', "F"), f('A', "F")), quota(f('C', "F"), f('A', "F"))}, {},
                         QStringLiteral("LBS_PESOF_A")),
                 colonna("PESOFT", QStringLiteral("totale"), quota_quote, 184.2, 15.8, -1, peso,
                         {quota(f('A', "F"), QStringLiteral("TF")), quota(f('B', "F"), QStringLiteral("TF")),
                          quota(f('C', "F"), QStringLiteral("TF"))})};
    // Index 1 is SEGNOCOS and the level shares are at 3 to 5, so the order of the list above
    // matters to these lines.
    l.colonne[1].segno = true;
    // The level shares only while the levels reach them.
    for (int k = 3; k <= 5; ++k)
        l.colonne[size_t(k)].visibile = QStringLiteral("PP_STAMPA.TAG > %1").arg(6 - k);
    for (Colonna_layout_statistica &c : l.colonne)
        if (c.campo.startsWith(u"PESO"))
            c.formato_gruppi = QStringLiteral("#0.###;-#0.###; ");
    // The layout is captured by value, because the local variable ends with this function.
    Registra_layout_statistica(kModelloPesoClienti, [l] { return Layout_colonne(l); });
}

// The level shares' captions of the print (by the kind of the level).
QString Titolo_quota_peso_clienti(Livello l)
{
    switch (l) {
    case Livello::Cliente_dati_completi:
    case Livello::Cliente_ragione:
        return QStringLiteral("cliente");
    case Livello::Codice_iso:
        return QStringLiteral("cod.iso");
    case Livello::Regione:
    case Livello::Regione_provincia:
        return QStringLiteral("regione");
    case Livello::Cap:
        return QStringLiteral("c.a.p.");
    case Livello::Sigla_documento:
        return QStringLiteral("sigla doc.");
    case Livello::Agente_documento:
        return QStringLiteral("agente");
    default:
        return Tipo_di(l).voce.toLower();
    }
}

// Builds a share column for the second band, with cells and group sums going through the same text
// function. There is no footer sum: shares of a level reach 100 in each group, so three groups
// would add up to 300.
ui::GridColumn Quota_peso_clienti(const char *campo, const QString &titolo)
{
    ui::GridColumn c = Griglia_statistica::Importo(campo, titolo, 2, QStringLiteral("@ZE 999,999"));
    c.getText = [](const QVariant &v) { return Testo_quota_liste(v.toDouble()); };
    c.summaryText = Testo_quota_liste;
    c.footerSummary = ui::Summary::None;
    c.width = 90;
    return c;
}

} // namespace

// The layout is registered inside the base class argument, by way of the comma operator, so that
// it exists before the base constructor runs.
TFM_SSCLIFATPESO::TFM_SSCLIFATPESO(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_peso_clienti(), Configurazione_peso_clienti()),
                              Pagina_peso_clienti())
{
    Griglia_statistica::Impostazioni g;
    g.bande = {{QStringLiteral("FATTURATO")}, {QStringLiteral("% Peso su livello")}};
    // The value columns are 90 wide, narrower than the lists' amounts.
    g.colonne.push_back(Griglia_statistica::Importo("IMPFAT1", QStringLiteral("Totale"), 1));
    g.colonne.back().width = 90;
    ui::GridColumn margine = Griglia_statistica::Importo("MARGINE1", QStringLiteral("% di margine"), 1);
    margine.width = 90;
    margine.getText = [](const QVariant &v) { return Testo_percentuale_liste(v.toDouble()); };
    // Percentages cannot be added: rows of 10% and 30% do not make a group of 40%, so neither
    // groups nor footer sum them.
    margine.groupSummary = margine.footerSummary = ui::Summary::None;
    g.colonne.push_back(std::move(margine));
    ui::GridColumn senza =
        Griglia_statistica::Importo("SENCOS1", QStringLiteral("senza costo"), 1, QStringLiteral("@ZE 9999999"));
    senza.groupSummary = senza.footerSummary = ui::Summary::None;
    senza.width = 90;
    g.colonne.push_back(std::move(senza));
    // The shares go from the innermost level out to the total, the same order as in the print and
    // the workbook.
    g.colonne.push_back(Quota_peso_clienti("PESOFC", QStringLiteral("su Livello")));
    g.colonne.push_back(Quota_peso_clienti("PESOFB", QStringLiteral("su Livello")));
    g.colonne.push_back(Quota_peso_clienti("PESOFA", QStringLiteral("su Livello")));
    g.colonne.push_back(Quota_peso_clienti("PESOFT", QStringLiteral("Totale")));
    Griglia_risultato(std::move(g));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    resize(790, 590);
}

TFM_SSCLIFATPESO::~TFM_SSCLIFATPESO() = default;

// The checks stop at the first refusal, so the right to see costs is not asked for while dates or
// levels are wrong. The members are written after all of them have passed, and a refused run
// leaves the previous period in place.
bool TFM_SSCLIFATPESO::Controlli()
{
    if (!Date_selezionate())
        return false;
    if (!Controlla_livelli_pagina() || !Diritto_costi())
        return false;
    // Any period: only the current area's tables are read.
    Data_iniziale = ME_DATAINI->date();
    Data_finale = ME_DATAFIN->date();
    Anno_elaborazione = Anno_lavoro();
    return true;
}

bool TFM_SSCLIFATPESO::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_liste_clienti r = Richiesta();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    return Passi(Catena_peso_clienti(r), passi);
}

// Reads the totals Piano_cartella will need and shows the columns that apply to this run.
void TFM_SSCLIFATPESO::Dopo_caricamento()
{
    SqlRowSet &righe = Righe_esecuzione();
    righe.first();
    // The grand totals as summed, before the rows got them rounded.
    SqlRowSet totali;
    SqlRowSet &t = Connessione().open(QStringLiteral("SELECT TF,TC,TN,TW FROM #TOTALI "), totali) && totali.first()
                       ? totali
                       : righe;
    Totale_fatturato = t.getDouble("TF");
    Totale_senza_costo = int(t.getDouble("TW"));
    // The overall margin is worked out from the summed amounts, since the margins of the rows
    // cannot be added up.
    Margine_totale = Margine_totale_quote(t.getDouble("TN"), t.getDouble("TC"));
    const bool costo = CB_COSTO->currentIndex() > 0;
    Griglia().Intesta_colonna(QStringLiteral("MARGINE1"), QStringLiteral("% di margine"), costo);
    Griglia().Intesta_colonna(QStringLiteral("SENCOS1"), QStringLiteral("senza costo"), costo);
    // With three levels PESOFA and PESOFB are shown and PESOFC is hidden: the deepest level has no
    // groups within it, so a share in it would have no meaning.
    Griglia().Intesta_colonna(QStringLiteral("PESOFA"), CB_RAG[0]->currentText(), Numero_livelli > 1);
    Griglia().Intesta_colonna(QStringLiteral("PESOFB"), CB_RAG[1]->currentText(), Numero_livelli > 2);
    Griglia().Intesta_colonna(QStringLiteral("PESOFC"), CB_RAG[2]->currentText(), Numero_livelli > 3);
}

// Takes the labels of the base class, drops the previous period, which this list does not compare,
// and rewrites the current one with its own wording.
std::vector<std::pair<QString, QString>> TFM_SSCLIFATPESO::Etichette() const
{
    std::vector<std::pair<QString, QString>> e;
    const QString periodo = Periodo_dal_al(QStringLiteral("Periodo "));
    for (auto &[nome, testo] : Lista_clienti_fatturato::Etichette()) {
        if (nome == u"LBS_PERIODOPRE")
            continue;
        e.emplace_back(nome, nome == u"LBS_PERIODO" ? periodo : testo);
    }
    // The captions of the level shares in use.
    const char *const quote[] = {"LBS_PESOF_A", "LBS_PESOF_B", "LBS_PESOF_C"};
    // Every caption is sent, the unused ones as empty text, so no label is left without a value.
    // With three levels A and B get the names of the first two levels and C stays empty.
    for (int i = 0; i < 3; ++i)
        e.emplace_back(QString::fromLatin1(quote[i]),
                       i < Numero_livelli - 1 ? Titolo_quota_peso_clienti(Livelli[size_t(i)]) : QString());
    return e;
}

// Describes the sheet with a fixed set of columns, hiding those not in use instead of leaving them
// out. That keeps the shares in columns 8 to 11 whatever the number of levels.
Piano_statistica TFM_SSCLIFATPESO::Piano_cartella() const
{
    const int n = Numero_livelli;
    const bool costo = CB_COSTO->currentIndex() > 0;
    Piano_statistica p;
    p.titolo = QStringLiteral("CLIENTI - Statistica % Peso su Fatturato al ") + ME_DATAELAB->text();
    // The title and the bands boxed up to the total share, the captions
    // over the margin and the shares smaller; frames and fills on the
    // columns up to the margin and on the shares in use.
    p.bande = {{1, QString()}, {2, QStringLiteral("% di")}, {7 - n, QStringLiteral("% Peso a livello")}};
    p.ultima_intestazione = 11;
    p.bande_minute = {{7, 11}};
    p.campate = {{1, 7}, {12 - n, 11}};
    p.campate_totali = {{6, 7}};
    p.orizzontale = true;
    for (int i = 0; i < n; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_livello(l),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    // Every value from the row's own fields: a group row (level k < n)
    // takes its group's totals, the totals row (level 0) the grand ones.
    const double tf = Totale_fatturato, tm = Margine_totale;
    const int tw = Totale_senza_costo;
    auto colonna = [](const QString &titolo, const QString &formato, bool nascosta,
                      std::function<QVariant(const SqlRowSet &, int)> valore) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.formato = formato;
        c.nascosta = nascosta;
        // Each row, group rows included, gets its figure from valore, so the sheet must not add
        // subtotals of its own: sums of margins and shares would be wrong.
        c.subtotale = false;
        c.valore = std::move(valore);
        return c;
    };
    // k picks the letter, so 1 with "F" reads AF and 3 reads CF. It is valid from 1 to 3 only; the
    // callers deal with the totals row, k 0, and the detail row, k n, before they come here.
    auto campo = [](const SqlRowSet &r, int k, const char *lettera) {
        return r.getDouble(std::string(1, "ABC"[k - 1]) + lettera);
    };
    const QString importo = QStringLiteral("#.##0,00;-#.##0,00;#");
    const QString quota = QStringLiteral("#.##0,000;-#.##0,000;#");
    p.colonne.push_back(
        colonna(QStringLiteral("Fatturato"), importo, false, [n, tf, campo](const SqlRowSet &r, int k) -> QVariant {
            if (k == 0)
                return tf;
            return k == n ? r.getDouble("IMPFAT1") : campo(r, k, "F");
        }));
    p.colonne.push_back(
        colonna(QStringLiteral("Margine"), importo, !costo, [n, tm, campo](const SqlRowSet &r, int k) -> QVariant {
            if (k == 0)
                return tm;
            return k == n ? r.getDouble("MARGINE1") : campo(r, k, "M");
        }));
    // The shares of a group row in the enclosing groups and in the total.
    auto quota_di = [n, tf, campo](const char *dettaglio, int livello) {
        return [n, tf, campo, dettaglio, livello](const SqlRowSet &r, int k) -> QVariant {
            if (k == 0)
                return {};
            if (k == n)
                return r.getDouble(dettaglio);
            if (livello > 0 && k <= livello)
                return 0.0;
            const double base = livello == 0 ? tf : campo(r, livello, "F");
            return base == 0 ? 0.0 : campo(r, k, "F") / base * 100;
        };
    };
    // The tests on n choose the caption and hide the column together, so a hidden share carries no
    // level name.
    p.colonne.push_back(colonna(n > 3 ? CB_RAG[2]->currentText() : QString(), quota, n < 4, quota_di("PESOFC", 3)));
    p.colonne.push_back(colonna(n > 2 ? CB_RAG[1]->currentText() : QString(), quota, n < 3, quota_di("PESOFB", 2)));
    p.colonne.push_back(colonna(n > 1 ? CB_RAG[0]->currentText() : QString(), quota, n < 2, quota_di("PESOFA", 1)));
    p.colonne.push_back(colonna(QStringLiteral("Totale"), quota, false, quota_di("PESOFT", 0)));
    // A sheet finished full shows the shares with two decimals.
    for (size_t i = p.colonne.size() - 4; i < p.colonne.size(); ++i)
        p.colonne[i].formato_pagine = importo;
    // The mark stands for goods without cost: any count above zero gives an asterisk, taken from
    // the totals, the detail row or the group according to k. It is hidden, like the margin, when
    // costs are not asked for.
    p.colonne.push_back(colonna(QString(), QString(), !costo, [n, tw, campo](const SqlRowSet &r, int k) -> QVariant {
        const double senza = k == 0 ? tw : k == n ? r.getDouble("SENCOS1") : campo(r, k, "W");
        return senza > 0 ? QStringLiteral("*") : QString();
    }));
    return p;
}

} // namespace vorn
