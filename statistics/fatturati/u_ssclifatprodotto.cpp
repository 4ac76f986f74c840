/*
 * Compares the turnover of customers per article between a year and the one before, grouped by the
 * levels picked on the form, with quantities, average prices, optional costs and the last
 * document's data. The constructor registers two print layouts and builds the grid, Catena turns
 * the form's fields into a request and its steps, and Dopo_caricamento adapts the grid to the
 * choices made. Print and workbook follow the same two switches, an article among the levels and a
 * cost choice, read from Livello_articolo and CB_COSTO. Each output applies them in its own code,
 * so a column added or renamed has to be carried through layout, grid, print and workbook plan.
 */
#include "statistics/fatturati/u_ssclifatprodotto.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/controlli/conversioni.h"
#include "lib/statistiche/fatturati/fatturato_prodotto.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace vorn {

// Null until it is assigned; the destructor puts it back to null when the form it points to goes
// away.
TFM_SSCLIFATPRODOTTO *FM_SSCLIFATPRODOTTO = nullptr;

namespace {

// The two model names are also the keys under which the layouts are registered.
// Configurazione_prodotto and Pagina_prodotto hand the same constants to the base, so a name
// changed in one place alone would no longer match its layout.
const QString kModelloProdotto =
    QStringLiteral("Clienti - Fatturato per prodotto a confronto con anno precedente SC.rtm");
const QString kModelloProdottoCosti =
    QStringLiteral("Clienti - Fatturato per prodotto a confronto con anno precedente.rtm");
const QString kFileProdotto = QStringLiteral("Clienti - Fatturato per prodotto a confronto con anno precedente");
// Shared by the Excel title in the configuration and by Piano_cartella, which appends the date
// typed on the form.
const QString kTitoloProdotto = QStringLiteral("Clienti - Fatturato per articolo a confronto con anno precedente");

// Per item (1 .. 26): the group prefix of the print, the detail heading.
struct Voce_prodotto
{
    // Plain pointers to string literals, valid for the whole run; the lookup functions turn them
    // into QString as UTF-8.
    const char *prefisso, *descrizione;
};
// Read by item number minus one, so the order is fixed by the numbering: item 13 is entry 12,
// "Codice e Descrizione". A row inserted in the middle shifts the texts of all the items after it,
// and the limit 26 is repeated in the three lookup functions.
const Voce_prodotto kVociProdotto[] = {
    {"Cliente : ", "Cliente"},
    {"Cliente : ", "Cliente"},
    {"Codice ISO : ", "Codice ISO"},
    {"Regione : ", "Regione"},
    {"Regione : ", "Regione"},
    {"Provincia : ", "Provincia"},
    {"C.a.p. : ", "C.a.p."},
    {"Status Cliente : ", "Status Cliente"},
    {"Zona : ", "Zona"},
    {"Gruppo Cliente : ", "Gruppo Cliente"},
    {"Categoria Cliente ", "Categoria Cliente"},
    {"Listino : ", "Listino"},
    {"Articolo : ", "Codice e Descrizione"},
    {"Articolo : ", "Descrizione Articolo"},
    {"Tipo Prodotto : ", "Tipo Prodotto"},
    {"Status : ", "Status"},
    {"Status A : ", "Status A"},
    {"Status B : ", "Status B"},
    {"Status C : ", "Status C"},
    {"Status D : ", "Status D"},
    {"Categoria : ", "Categoria"},
    {"Gruppo : ", "Gruppo"},
    {"Classe : ", "Classe"},
    {"Classe di sconto : ", "Classe di sconto"},
    {"Sigla Documento : ", "Sigla Documento"},
    {"Agente : ", "Agente"},
};

// Sets the form's captions and the default print model, the one without costs; the model with
// costs travels in the page settings instead.
Configurazione_statistica Configurazione_prodotto()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATPRODOTTO"),
              .titolo = QStringLiteral(" Clienti - Fatturato per articolo a confronto con anno precedente"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloProdotto;
    c.titolo_excel = kTitoloProdotto;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.errore_esclusivo = true;
    c.margini = true;
    return c;
}

// Describes the parts of the shared customer page that this form uses: the flags turn them on and
// the texts caption them. The items and their rules come from the library, and the item numbers
// must agree with kVociProdotto.
Pagina_clienti_fatturato Pagina_prodotto()
{
    Pagina_clienti_fatturato p;
    p.costo = p.costo_qta = p.altro_costo = p.articoli = p.compatta = true;
    p.da_data = QStringLiteral("Data iniziale");
    p.a_data = QStringLiteral("Data finale");
    p.da_cap = QStringLiteral("Cap iniziale");
    p.a_cap = QStringLiteral("Cap finale");
    p.titolo_documenti = QStringLiteral("Selezione");
    p.titolo_qta = QStringLiteral("Riporto Qtà");
    p.titolo_livelli = QStringLiteral(" Raggruppamento LIVELLO       ");
    // The position matters: Catena reads index 1, the second entry, as the request to leave out
    // the quantities with zero amount.
    p.voci_qta = {QStringLiteral("Normale"), QStringLiteral("Esclude le qtà ad importo Zero, Omaggi, Garanzie ...")};
    p.voci = Voci_fatturato_prodotto();
    p.regole = Regole_fatturato_prodotto();
    p.file_excel = kFileProdotto;
    p.modello_costi = kModelloProdottoCosti;
    return p;
}

// The built-in layouts: without costs, and with both years' costs.
void Registra_layout_prodotto()
{
    // Print formats. In the percentage the third section is a single space, so a zero change
    // prints as blank.
    const QString importo = QStringLiteral("#,0");
    const QString percento = QStringLiteral("#0.##%;-#0.##%; ");
    const QString qta = QStringLiteral("#0.#");
    const QString prezzo = QStringLiteral("#,0.##");
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("CLIENTI - Fatturato per articolo a confronto con anno precedente");
    l.descrizione = QStringLiteral("Cliente");
    l.intestazione = QStringLiteral("FATTURATO");
    l.zero_vuoto = true;
    // The group average prices from the group's sums.
    Colonna_layout_statistica media1{QStringLiteral("PREMED1"), {}, prezzo, false, QStringLiteral("LBS_PANNO_1")},
        media2{QStringLiteral("PREMED2"), {}, prezzo, false, QStringLiteral("LBS_PANNO_2")};
    // Dividing sums weights the price by quantity. Sales of 100 for 10 pieces and 300 for 20 give
    // 400 / 30 = 13.33, where the mean of the two prices 10 and 15 would give 12.50.
    media1.media_di = QStringLiteral("IMPFAT1");
    media1.media_su = QStringLiteral("QTAFAT1");
    media2.media_di = QStringLiteral("IMPFAT2");
    media2.media_su = QStringLiteral("QTAFAT2");
    // The order of this list is the print order, and the band captions below are given by
    // position: 0 to 2 turnover, 3 to 5 quantities, 6 and 7 average prices, from 8 on the last
    // movement. A column inserted here moves those limits. Headings that change with the year name
    // a label, such as LBS_QANNO_1, whose text Etichette supplies.
    l.colonne = {{QStringLiteral("IMPFAT1"), {}, importo, true, QStringLiteral("LBS_ANNO_1")},
                 {QStringLiteral("IMPFAT2"), {}, importo, true, QStringLiteral("LBS_ANNO_2")},
                 {QStringLiteral("MARGINEF"),
                  QStringLiteral("scostam."),
                  percento,
                  false,
                  {},
                  QStringLiteral("IMPFAT1"),
                  QStringLiteral("IMPFAT2")},
                 {QStringLiteral("QTAFAT1"), {}, qta, true, QStringLiteral("LBS_QANNO_1")},
                 {QStringLiteral("QTAFAT2"), {}, qta, true, QStringLiteral("LBS_QANNO_2")},
                 {QStringLiteral("QTADIF"), QStringLiteral("differenza"), qta, true},
                 media1,
                 media2,
                 {QStringLiteral("DATAULT"), QStringLiteral("data"), {}, false},
                 {QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), prezzo, false},
                 {QStringLiteral("SCONTO1"), QStringLiteral("sconto 1"), QStringLiteral("#0.##%"), false},
                 {QStringLiteral("SCONTO2"), QStringLiteral("sconto 2"), QStringLiteral("#0.##%"), false},
                 {QStringLiteral("SCONTOLIST"), QStringLiteral("sconto L"), QStringLiteral("#0.##%"), false}};
    // "FATTURATO", "Quantità", "Prezzo Medio" and "Ultimo movimento" over
    // their columns.
    for (size_t i = 0; i < l.colonne.size(); ++i)
        l.colonne[i].fascia = i < 3   ? QStringLiteral("FATTURATO")
                              : i < 6 ? QStringLiteral("Quantità")
                              : i < 8 ? QStringLiteral("Prezzo Medio")
                                      : QStringLiteral("Ultimo movimento");
    // The lambda holds its own copy of the description, because l is gone by the time a layout is
    // built after this function returns.
    Registra_layout_statistica(kModelloProdotto, [l] { return Layout_colonne(l); });
    // The layout with costs starts as a full copy of the plain one, taken after the bands are set,
    // so the first columns stay identical in both.
    Layout_colonne_statistica c = l;
    Colonne_costi_layout(c, importo);
    // Starts at the old size, so only the columns that Colonne_costi_layout has just appended get
    // the cost band.
    for (size_t i = l.colonne.size(); i < c.colonne.size(); ++i)
        c.colonne[i].fascia = QStringLiteral("COSTI");
    Registra_layout_statistica(kModelloProdottoCosti, [c] { return Layout_colonne(c); });
}

// A quantity: three decimals, their trailing zeros dropped; zero blank.
QString Testo_quantita_prodotto(double x)
{
    return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

// Same rules as the quantities but with four decimals, for the unit price of the last document.
QString Testo_prezzo_prodotto(double x)
{
    return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4, .strip = true});
}

// Begins as an ordinary amount column in band 2 and swaps the text functions. Cells and group sums
// use the same formatter, otherwise a footer would show other decimals than the rows above it.
ui::GridColumn Quantita_prodotto(const char *campo, const QString &titolo)
{
    ui::GridColumn c = Griglia_statistica::Importo(campo, titolo, 2);
    c.getText = [](const QVariant &v) { return Testo_quantita_prodotto(v.toDouble()); };
    c.summaryText = Testo_quantita_prodotto;
    c.footerSummary = ui::Summary::None; // group footers only
    return c;
}

// A numeric column without a sum, for prices and discounts, which make no sense added up. The
// formatter is copied into the lambda and so lives as long as the column does.
ui::GridColumn Valore_prodotto(const char *campo, const QString &titolo, int banda,
                               std::function<QString(double)> testo)
{
    ui::GridColumn c = Colonna_lista(QString(), campo, titolo, banda, 'N', 90);
    c.headerAlignment = Qt::AlignCenter;
    c.getText = [testo](const QVariant &v) { return testo(v.toDouble()); };
    return c;
}

} // namespace

// An item outside 1 to 26 gives an empty prefix, so the table is not read past its ends.
QString Prefisso_livello_prodotto(int voce)
{
    return voce >= 1 && voce <= 26 ? QString::fromUtf8(kVociProdotto[voce - 1].prefisso) : QString();
}

// Unlike the prefix, an item out of range falls back to "Agente" rather than to an empty text.
QString Descrizione_livello_prodotto(int voce)
{
    return voce >= 1 && voce <= 26 ? QString::fromUtf8(kVociProdotto[voce - 1].descrizione) : QStringLiteral("Agente");
}

// The workbook title is the detail heading, apart from items 3 and 24, which differ in capitals.
// The range is tested again here because Descrizione_livello_prodotto would answer "Agente" for an
// unknown item, while the workbook wants an empty title.
QString Titolo_cartella_prodotto(int voce)
{
    if (voce == 3)
        return QStringLiteral("Codice Iso");
    if (voce == 24)
        return QStringLiteral("Classe di Sconto");
    return voce >= 1 && voce <= 26 ? Descrizione_livello_prodotto(voce) : QString();
}

// The comma operator registers the layouts before the configuration that names them is built, and
// so before the base constructor runs. Registration is repeated for each form created.
TFM_SSCLIFATPRODOTTO::TFM_SSCLIFATPRODOTTO(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_prodotto(), Configurazione_prodotto()), Pagina_prodotto())
{
    Griglia_statistica::Impostazioni g;
    // Columns refer to these bands from 1, in this order. The two cost bands start with the same
    // caption; Dopo_caricamento tells them apart by adding the year.
    g.bande = {{QStringLiteral("FATTURATO")},           {QStringLiteral("QUANTITA'")},
               {QStringLiteral("PREZZO MEDIO")},        {QStringLiteral("COSTO DEL FATTURATO")},
               {QStringLiteral("COSTO DEL FATTURATO")}, {QStringLiteral("DATI ULTIMO DOCUMENTO ARTICOLO")}};
    // The captions "1" and "2" are placeholders until Dopo_caricamento replaces them with the two
    // years.
    g.colonne.push_back(Griglia_statistica::Importo("IMPFAT1", QStringLiteral("1"), 1));
    g.colonne.push_back(Griglia_statistica::Importo("IMPFAT2", QStringLiteral("2"), 1));
    g.colonne.push_back(
        Colonna_percentuale_liste("MARGINEF", QStringLiteral("% di scostamento"), 1, "IMPFAT1", "IMPFAT2"));
    g.colonne.push_back(Quantita_prodotto("QTAFAT1", QStringLiteral("1")));
    g.colonne.push_back(Quantita_prodotto("QTAFAT2", QStringLiteral("2")));
    g.colonne.push_back(Quantita_prodotto("QTADIF", QStringLiteral("Differenza")));
    g.colonne.push_back(Valore_prodotto("PREMED1", QStringLiteral("1"), 3, Testo_importo_statistica));
    g.colonne.push_back(Valore_prodotto("PREMED2", QStringLiteral("2"), 3, Testo_importo_statistica));
    // The cost columns start at band 4, the first of the two cost bands.
    Colonne_costi_griglia(g, 4, QStringLiteral("% di margine"), QStringLiteral("senza costo"));
    ui::GridColumn data = Colonna_lista(QString(), "DATAULT", QStringLiteral("Data"), 6, 'D', 80);
    data.alignment = Qt::AlignCenter;
    g.colonne.push_back(data);
    g.colonne.push_back(Valore_prodotto("PREZZO", QStringLiteral("Prezzo"), 6, Testo_prezzo_prodotto));
    g.colonne.push_back(Valore_prodotto("SCONTO1", QStringLiteral("% Sconto 1"), 6, Testo_percentuale_liste));
    g.colonne.push_back(Valore_prodotto("SCONTO2", QStringLiteral("% Sconto 2"), 6, Testo_percentuale_liste));
    g.colonne.push_back(Valore_prodotto("SCONTOLIST", QStringLiteral("% Sconto Listino"), 6, Testo_percentuale_liste));
    // The levels 155 wide, the value columns 90, the change 107, the date 80.
    g.larghezza_livelli = 155;
    // Runs after all the columns are in, cost columns included, and overrides the widths given
    // when each one was made.
    for (ui::GridColumn &c : g.colonne)
        c.width = c.field == u"MARGINEF" ? 107 : c.field == u"DATAULT" ? 80 : 90;
    // The description is moved into the grid, so g must not be used after this call; any further
    // column belongs above it.
    Griglia_risultato(std::move(g));
    // Codes resolved as the article forms do; statuses whatever their kind.
    Articoli()->Ricerca_estesa();
    Articoli()->Stati_senza_tipo();
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    // No hints of their own: "Ricerca " and the row's caption, given at show.
    for (QToolButton *b : findChildren<QToolButton *>())
        if (b->objectName().startsWith(u"BTR_"))
            b->setToolTip(QString());
    resize(900, 700);
}

TFM_SSCLIFATPRODOTTO::~TFM_SSCLIFATPRODOTTO()
{
    // The test keeps the destruction of another instance from clearing a pointer that refers to a
    // form still alive.
    if (FM_SSCLIFATPRODOTTO == this)
        FM_SSCLIFATPRODOTTO = nullptr;
}

// Lets the base reset its fields first, then sets the defaults of this form, which would otherwise
// be overwritten. It stops there when the grouping combos do not exist yet.
void TFM_SSCLIFATPRODOTTO::Azzera_variabili()
{
    Lista_clienti_fatturato::Azzera_variabili();
    if (!CB_RAG[0])
        return;
    // "Cliente" then "Codice e Descrizione".
    CB_RAG[0]->setCurrentIndex(1);
    // The combo index equals the item number: 13 is "Codice e Descrizione" in kVociProdotto. A
    // change in the numbering must be repeated here.
    CB_RAG[1]->setCurrentIndex(13);
    ME_DATAELAB->setFocus();
}

bool TFM_SSCLIFATPRODOTTO::Controlli()
{
    return Controlli_con_costi();
}

// Copies the state of the form into one request, partly through the base's Richiesta and partly
// from fields read here, then has Passi fill the list of steps and returns its result.
bool TFM_SSCLIFATPRODOTTO::Catena(std::vector<Passo_statistica> &passi)
{
    const Richiesta_liste_clienti base = Richiesta();
    Richiesta_fatturato_prodotto r;
    r.livelli = Livelli;
    r.documenti = base.documenti;
    r.mmcc = base.mmcc;
    r.ssss = base.ssss;
    r.clienti = base.filtri;
    r.articoli = Articoli()->Valori();
    r.articolo_movimentato = ED_ARTMOV->text().trimmed();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    r.stesso_periodo = Stesso_periodo;
    r.escludi_qta_zero = CB_QTA->currentIndex() == 1;
    r.costo = base.costo;
    // A combo with nothing selected has index -1, which the clamp turns into 0, so the cast stays
    // within the values 0 to 3.
    r.altro = static_cast<Altro_costo>(std::clamp(CB_ALTROCOSTO->currentIndex(), 0, 3));
    r.prezzi_ivati = Prezzi_ivati;
    return Passi(Catena_fatturato_prodotto(r), passi);
}

// Adapts the grid to the run just loaded. Years come from Anno_elaborazione: with 2024 the first
// column of each pair is headed 2024 and the second 2023.
void TFM_SSCLIFATPRODOTTO::Dopo_caricamento()
{
    const QString anno = QString::number(Anno_elaborazione), prima = QString::number(Anno_elaborazione - 1);
    // Livello_articolo is the position, from 1 to 4, of the level that holds the article; any
    // other value means the article is not among the levels. Quantities, average prices and last
    // prices depend on this flag.
    const bool articolo = Livello_articolo >= 1 && Livello_articolo <= 4;
    const bool costo = CB_COSTO->currentIndex() > 0;
    Griglia_statistica &g = Griglia();
    g.Intesta_colonna(QStringLiteral("IMPFAT1"), anno);
    g.Intesta_colonna(QStringLiteral("IMPFAT2"), prima);
    g.Intesta_colonna(QStringLiteral("QTAFAT1"), anno, articolo);
    g.Intesta_colonna(QStringLiteral("QTAFAT2"), prima, articolo);
    g.Intesta_colonna(QStringLiteral("QTADIF"), QStringLiteral("Differenza"), articolo);
    g.Intesta_colonna(QStringLiteral("PREMED1"), anno, articolo);
    g.Intesta_colonna(QStringLiteral("PREMED2"), prima, articolo);
    // The suffix 1 is the year processed and 2 the year before, as in the turnover columns.
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
        g.Intesta_colonna(QStringLiteral("COSFAT") + n, QStringLiteral("Costo"), costo);
        g.Intesta_colonna(QStringLiteral("MARGINE") + n, QStringLiteral("% di margine"), costo);
        g.Intesta_colonna(QStringLiteral("FATXCOS") + n, QStringLiteral("su Fatturato"), costo);
        g.Intesta_colonna(QStringLiteral("DIFFATCOS") + n, QStringLiteral("Differenza"), costo);
        g.Intesta_colonna(QStringLiteral("SENCOS") + n, QStringLiteral("senza costo"), costo);
    }
    g.Intesta_colonna(QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), articolo);
    g.Intesta_colonna(QStringLiteral("SCONTO1"), QStringLiteral("% Sconto 1"), articolo);
    g.Intesta_colonna(QStringLiteral("SCONTO2"), QStringLiteral("% Sconto 2"), articolo);
    g.Intesta_colonna(QStringLiteral("SCONTOLIST"), QStringLiteral("% Sconto Listino"), articolo);
    // Quantities of different articles are not added up: the group footers
    // of the article level and the levels below it only.
    for (const char *c : {"QTAFAT1", "QTAFAT2", "QTADIF"})
        g.Somme_da_livello(QString::fromLatin1(c), articolo ? Livello_articolo - 1 : 4);
    // The bands are changed in a local copy and take effect only with setBands. Index 0 comes
    // before the six bands of the constructor, which therefore sit at 1 to 6; the size test guards
    // the fixed indexes below.
    std::vector<ui::GridBand> bande = g.griglia()->bands();
    if (bande.size() >= 7) {
        bande[2].visible = bande[3].visible = articolo;
        bande[4].visible = bande[5].visible = costo;
        bande[4].caption = QStringLiteral("COSTO DEL FATTURATO ") + anno;
        bande[5].caption = QStringLiteral("COSTO DEL FATTURATO ") + prima;
        g.griglia()->setBands(std::move(bande));
    }
}

// Codes the column set as 0 plain, 1 with article, 2 with costs, 3 with both. Piano_cartella
// decodes it and uses it as an array index, so the values must stay within 0 to 3.
int TFM_SSCLIFATPRODOTTO::Tipo_colonne() const
{
    const bool costo = CB_COSTO->currentIndex() > 0;
    const bool articolo = Livello_articolo >= 1 && Livello_articolo <= 4;
    return (costo ? 2 : 0) + (articolo ? 1 : 0);
}

// Starts from the base's labels, rewrites the two selection lines in place and appends the year
// labels that the quantity and price columns of the layouts name.
std::vector<std::pair<QString, QString>> TFM_SSCLIFATPRODOTTO::Etichette() const
{
    std::vector<std::pair<QString, QString>> e = Lista_clienti_fatturato::Etichette();
    auto testo = [](const QLineEdit *x) { return x->text().trimmed(); };
    // Gives one piece of the selection line, code and description joined by a slash: code 12 with
    // description Nord under "Zona : " becomes "Zona : 12/Nord" plus the spacing. An empty field
    // gives nothing, and with numero set neither does a code equal to 0.
    auto parte = [&](const QLineEdit *x, const char *titolo, const QLabel *l, const QString &spazi, bool numero) {
        const QString v = testo(x);
        if (v.isEmpty() || (numero && Stringa_in_intero(v) == 0))
            return QString();
        return QString::fromUtf8(titolo) + v + u'/' + l->text() + spazi;
    };
    const QString due = QStringLiteral("  "), tre = QStringLiteral("   ");
    QString inte1 = parte(ED_STATUS, "St.cliente : ", LB_D_STATUS, due, false) +
                    parte(ED_CATEGORIA, "Cat.cliente : ", LB_D_CATEGORIA, due, false) +
                    parte(ED_CODISO, "Cod.Iso : ", LB_D_CODISO, tre, false) +
                    parte(ED_PROV, "Prov. : ", LB_D_PROV, due, false);
    // The group has no description beside it, so it is written by hand instead of through parte.
    if (!testo(ED_GRUPPO).isEmpty())
        inte1 += QStringLiteral("Gruppo cliente : ") + testo(ED_GRUPPO) + tre;
    inte1 += parte(AE_COD_ZON, "Zona : ", LB_D_COD_ZON, tre, true) +
             parte(AE_COD_REG, "Regione : ", LB_D_COD_REG, tre, true) +
             parte(AE_COD_AGE, "Agente : ", LB_D_COD_AGE, tre, true);
    // The postcode range appears only when both ends are filled in.
    if (!testo(ED_DACAP).isEmpty() && !testo(ED_ACAP).isEmpty())
        inte1 += QStringLiteral("C.a.p. : ") + testo(ED_DACAP) + u'/' + testo(ED_ACAP) + due;
    const QString inte2 = Articoli()->Intestazione() + QStringLiteral("Sel.Doc. : ") + CB_DOC->currentText();
    const QString anno = QString::number(Anno_elaborazione), prima = QString::number(Anno_elaborazione - 1);
    // Bound by reference, so the assignment changes the list itself; a label that the base did not
    // supply is not added.
    for (auto &[nome, valore] : e) {
        if (nome == u"LBS_INTE1")
            valore = inte1;
        else if (nome == u"LBS_INTE2")
            valore = inte2;
    }
    for (const char *n : {"LBS_QANNO_1", "LBS_PANNO_1"})
        e.emplace_back(QString::fromLatin1(n), anno);
    for (const char *n : {"LBS_QANNO_2", "LBS_PANNO_2"})
        e.emplace_back(QString::fromLatin1(n), prima);
    return e;
}

// Keeps the base's print contract and replaces its texts with those of kVociProdotto. The detail
// heading follows the last level, the innermost one; without levels the base's heading stays.
Contratto_stampa_statistica TFM_SSCLIFATPRODOTTO::Contratto() const
{
    Contratto_stampa_statistica c = Lista_clienti_fatturato::Contratto();
    for (Livello_stampa &l : c.livelli)
        l.prefisso = Prefisso_livello_prodotto(l.tipo);
    if (!c.livelli.empty())
        c.descrizione = Descrizione_livello_prodotto(c.livelli.back().tipo);
    return c;
}

// The base prepares the report first, so the visibility set here is what remains. Elements are
// found by name, built from a prefix and the field.
void TFM_SSCLIFATPRODOTTO::Prepara_stampa(report::Report &r)
{
    Lista_clienti_fatturato::Prepara_stampa(r);
    // Quantities in the detail with an article level, in the footer of
    // group g when the article is grouped at g or above; never in the total.
    const int t = Livello_articolo;
    for (const char *c :
         {"QTAFAT1", "QTAFAT2", "QTADIF", "PREMED1", "PREMED2", "PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST"})
        for (report::Element *e : r.elements(QStringLiteral("DB_") + QLatin1String(c), report::ElementKind::Field))
            e->visible = t >= 1 && t <= 4;
    for (const char *c : {"QTAFAT1", "QTAFAT2", "QTADIF"}) {
        // With the article at level 2, the footer of group 1 is hidden because it mixes articles,
        // while groups 2 and 3 show their sums.
        for (int g = 1; g <= 3; ++g)
            for (report::Element *e :
                 r.elements(QStringLiteral("DBC_GR%1_").arg(g) + QLatin1String(c), report::ElementKind::Calc))
                e->visible = t >= 1 && t <= g;
        // A grand total would add pieces of different articles, so it stays hidden whatever the
        // grouping.
        for (report::Element *e : r.elements(QStringLiteral("DBC_TOT_") + QLatin1String(c), report::ElementKind::Calc))
            e->visible = false;
    }
}

// Builds the workbook plan column by column. Bands and percentages point to columns by number, so
// the order of the insertions below is part of the result.
Piano_statistica TFM_SSCLIFATPRODOTTO::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = kTitoloProdotto + QStringLiteral(" al ") + ME_DATAELAB->text();
    p.titolo_importi = QStringLiteral("FATTURATO");
    p.orizzontale = true;
    // Livelli counts from 0 while the group fields count from GR1. The last value is true only for
    // a customer level with complete data when Dati_completi is also set.
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_cartella_prodotto(Numero_voce(l)),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    const QString anno = QString::number(Anno_elaborazione), prima = QString::number(Anno_elaborazione - 1);
    // Sections stand for positive, negative and zero; the empty third section of p2 leaves zero
    // cells blank.
    const QString p2 = QStringLiteral("0,00;-0,00;"), f3 = QStringLiteral("#.##0,000;-#.##0,000;#");
    auto colonna = [](const QString &titolo, const QString &campo) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.campo = campo;
        return c;
    };
    // The number, counted from 1, that the next column will get. It must be read before that
    // column is added: after the three turnover columns it gives 4, where the next band starts.
    auto indice = [&p]() { return int(p.colonne.size()) + 1; };
    // A percentage worked out from two other columns, given by their numbers, so that it can also
    // be computed on the subtotal rows instead of being summed.
    auto margine = [&](const QString &titolo, const QString &campo, int a, int b) {
        Colonna_statistica c = colonna(titolo, campo);
        c.formato = p2;
        c.calcolo = Calcolo_colonna::Percentuale;
        c.colonna_a = a;
        c.colonna_b = b;
        p.colonne.push_back(c);
    };
    // Not summed: blank on the heading and total rows.
    auto riga = [&](const QString &titolo, const QString &campo, const QString &formato) {
        Colonna_statistica c = colonna(titolo, campo);
        c.formato = formato;
        c.subtotale = c.totale = false;
        p.colonne.push_back(c);
    };
    const int tipo = Tipo_colonne();
    const bool articolo = tipo == 1 || tipo == 3, costo = tipo >= 2;
    // Group rows framed and filled over their subtotals only (the last
    // line's data and the average prices left plain); the boxes of the
    // detail rows end at the set's last summed column.
    p.campate_dai_valori = true;
    // Each value is five more than the position of the last summed column in p.colonne: 3, 6, 13
    // and 18 give 8, 11, 18 and 23. Adding or removing a column before that point means changing
    // these numbers too.
    p.ultima_cornice = std::array{8, 11, 18, 23}[size_t(tipo)];
    p.bande.push_back({1, QStringLiteral("FATTURATO")});
    p.colonne.push_back(colonna(anno, QStringLiteral("IMPFAT1")));
    p.colonne.push_back(colonna(prima, QStringLiteral("IMPFAT2")));
    margine(QStringLiteral("% scostam."), QStringLiteral("MARGINEF"), 1, 2);
    if (articolo) {
        // The quantities of a group that holds one article: the article's
        // level and the levels below it; never in the totals.
        p.bande.push_back({indice(), QStringLiteral("QUANTITA'")});
        for (const auto &[titolo, campo] :
             {std::pair{anno, QStringLiteral("QTAFAT1")}, std::pair{prima, QStringLiteral("QTAFAT2")},
              std::pair{QStringLiteral("differenza"), QStringLiteral("QTADIF")}}) {
            Colonna_statistica c = colonna(titolo, campo);
            c.formato = f3;
            c.decimali = 3;
            // Counted from 1, while the grid's Somme_da_livello takes the same level counted from
            // 0: an article at level 2 is 2 here and 1 there.
            c.da_livello = Livello_articolo;
            c.totale = false;
            c.zero_testata = true;
            c.spazio_totale = costo;
            p.colonne.push_back(c);
        }
        p.bande.push_back({indice(), QStringLiteral("Prezzo Medio")});
        // These two must be the last columns added when the loop below runs, since it reaches them
        // as the final two of the list.
        riga(anno, QStringLiteral("PREMED1"), Colonna_statistica().formato);
        riga(prima, QStringLiteral("PREMED2"), Colonna_statistica().formato);
        // With costs the group rows hold 0 and the totals row a blank there.
        for (size_t i = p.colonne.size() - 2; costo && i < p.colonne.size(); ++i)
            p.colonne[i].zero_testata = p.colonne[i].spazio_totale = true;
    }
    if (costo) {
        for (int k = 1; k <= 2; ++k) {
            // Fixed before the five columns of the year are added: cost at base, margin at base +
            // 1, turnover with cost at base + 2. The margin thus reads base + 2 and base. With
            // costs and no article the two years start at 4 and 9, with an article at 9 and 14.
            const int base = indice(); // COSFATk
            p.bande.push_back({base, QStringLiteral("COSTO DEL FATTURATO ") + (k == 1 ? anno : prima)});
            p.colonne.push_back(colonna(QStringLiteral("Costo"), QStringLiteral("COSFAT%1").arg(k)));
            margine(QStringLiteral("% di Margine"), QStringLiteral("MARGINE%1").arg(k), base + 2, base);
            p.colonne.push_back(colonna(QStringLiteral("su Fatturato"), QStringLiteral("FATXCOS%1").arg(k)));
            p.colonne.push_back(colonna(QStringLiteral("Differenza"), QStringLiteral("DIFFATCOS%1").arg(k)));
            Colonna_statistica s = colonna(QStringLiteral("s.costo"), QStringLiteral("SENCOS%1").arg(k));
            // Counts the lines without cost, hence no decimals, and a blank where there are none.
            s.formato = QStringLiteral("0;-0;");
            s.decimali = 0;
            p.colonne.push_back(s);
        }
    }
    // Present in every set, since the date does not need an article level; the price and discounts
    // join it only when there is one.
    p.bande.push_back({indice(), QStringLiteral("Ultimo Movimento")});
    Colonna_statistica data = colonna(QStringLiteral("Data"), QStringLiteral("DATAULT"));
    // Written as text, so the number format is emptied and the column is kept out of subtotals and
    // totals.
    data.testo = true;
    data.formato.clear();
    data.subtotale = data.totale = false;
    p.colonne.push_back(data);
    if (articolo) {
        riga(QStringLiteral("Prezzo"), QStringLiteral("PREZZO"), Colonna_statistica().formato);
        riga(QStringLiteral("% Sconto 1"), QStringLiteral("SCONTO1"), p2);
        riga(QStringLiteral("% Sconto 2"), QStringLiteral("SCONTO2"), p2);
        riga(QStringLiteral("% Sconto list."), QStringLiteral("SCONTOLIST"), p2);
    }
    return p;
}

} // namespace vorn
