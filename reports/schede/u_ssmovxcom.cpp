/*
 * Collects the selections for a summary of loaded and unloaded stock by job, runs the SQL and lays
 * the resulting rows out as a grid, a print and an Excel sheet. Controlli checks the fields and
 * resolves the earlier years into the folders of m_precedenti; Interroga needs those folders to
 * build its statements and then drops the rows the selection excludes. Carica_griglia and
 * Prepara_stampa arrange the same rows on screen and on paper. The ordering index 0 to 10 and the
 * date detail flag steer the query, the grid and the print alike, so a change to one ordering has
 * to be made in all of them.
 */
#include "reports/schede/u_ssmovxcom.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/analisi/riepilogo_commesse.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <string_view>

namespace vorn {

TFM_SSMOVXCOM *FM_SSMOVXCOM = nullptr;

namespace {

// The position in this list is the ordering number. It is sent to Istruzioni_commesse, indexes the
// table in Carica_griglia and is compared with literals in Prepara_stampa, so an entry inserted in
// the middle would shift the meaning of those after it. Entries 9 and 10, for instance, are the
// ones that lose their value columns. The text itself is also printed in the heading.
const QStringList kOrdinamenti_commesse = {QStringLiteral("Commessa,SottoCommessa,Articolo"),
                                           QStringLiteral("Commessa,SottoCommessa,Descrizione articolo"),
                                           QStringLiteral("Commessa,SottoCommessa"),
                                           QStringLiteral("Commessa"),
                                           QStringLiteral("Commessa,Articolo"),
                                           QStringLiteral("Commessa,Descrizione articolo"),
                                           QStringLiteral("Commessa,Fornitore"),
                                           QStringLiteral("Commessa,Fornitore,Articolo"),
                                           QStringLiteral("Commessa,Fornitore,Descrizione Articolo"),
                                           QStringLiteral("Commessa,Articolo e Fornitore solo Qtà"),
                                           QStringLiteral("Commessa,Descrizione Articolo e Fornitore solo Qtà")};

// The same condition is written twice, for xBase and for SQL, and both go to Cerca_causale, so
// they must be changed together. In xBase the $ operator asks whether the left text occurs in the
// right one: a TIPO of "s" is raised to "S" and found in "SC", as the SQL form accepts it by
// equality.
const QString kFiltro_causali_commesse_xbase =
    QStringLiteral("UPPER(TIPO) $ \"SC\" .AND. GIACENZA $ \"-+\" .AND. CONTA_DC<=30");
const QString kFiltro_causali_commesse_sql =
    QStringLiteral("(UPPER(TIPO)='S' OR UPPER(TIPO)='C') AND (GIACENZA='-' OR GIACENZA='+') AND CONTA_DC<=30");

// Gives the bracketed name under which the SQL reads a table: with MOVDET.DBF found in /dati/2024
// the result is [/dati/2024/MOVDET]. The brackets keep the path together as one name, and the
// extension is used for the search only.
QString tabellaSqlCommesse(const QString &file)
{
    return QStringLiteral("[") + Cerca_cartella_file(file + QStringLiteral(".DBF")) + QLatin1Char('/') + file +
           QLatin1Char(']');
}

} // namespace

// The tables that formShow opens and the lookups read. They live as long as the form because the
// supplier field is given the address of one of them and the lookups take the others at any later
// moment.
struct TFM_SSMOVXCOM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, causamag{QStringLiteral("CAUSAMAG")},
        desccom{QStringLiteral("DESCCOM")}, fornitor{QStringLiteral("FORNITOR")}, persona{QStringLiteral("PERSONA")},
        ssssscom{QStringLiteral("SSSSCOM")};
};

TFM_SSMOVXCOM::TFM_SSMOVXCOM(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSMOVXCOM"),
                    .titolo = QStringLiteral(" Carico e Scarico - Riepilogo per Commessa"),
                    .esegui = QStringLiteral(" F10 - Visualizza"),
                    .pannelli = true,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Movimenti - Lista riepilogo per commesse.RTM"),
                    .personale = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Riepilogo Commesse"),
                    .margini = true,
                    .interno = &TFM_SSMOVXCOM::Layout_interno,
                    // The designer stays open beside the form, the selections kept.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    SB_INFO->setPanels({400, 0}); // progress and hints in the first panel
    Riga(QString(), {Image4});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"),
         {ME_DATAINI, new QLabel(QStringLiteral("Data finale"), dxTS_DATI), ME_DATAFIN});
    // This can take the address of a table because m_t is built in the initialiser list, before
    // the constructor body runs.
    Campi_fornitore(&m_t->fornitor);
    // Only the Qt object names change here; the code goes on using the members AE_MMCC_FOR and
    // AE_SSSS_FOR.
    AE_MMCC_FOR->setObjectName(QStringLiteral("AE_MMCCF"));
    AE_SSSS_FOR->setObjectName(QStringLiteral("AE_SSSSF"));
    Campo_persona();
    // Builds one lookup row: number field, button and description label. The last three parameters
    // are references to the form's members, so the call itself fills AE_CODCAUSA, BTR_CAUSALE and
    // the like, and Cerca_codice can later recognise a field by comparing pointers.
    auto codice = [this](const char *campo, int cifre, const char *pulsante, const char *etichetta,
                         const QString &titolo, const QString &suggerimento, ui::AlignEdit *&e, ui::LookupButton *&b,
                         ui::DescLabel *&l) {
        e = Numero(campo, cifre);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setToolTip(suggerimento);
        // Without focus of its own the button is skipped by Tab, and a click on it does not take
        // the focus out of the edit.
        b->setFocusPolicy(Qt::NoFocus);
        l = Descrizione(etichetta);
        // The capture copies the pointer that e refers to at this moment, so the field has to be
        // created before this line. The reference itself ends with the call, while the handler
        // lives on with the button.
        QObject::connect(b, &QToolButton::clicked, this, [this, e] { Cerca_codice(e, true); });
        Riga(titolo, {e, b, l});
    };
    codice("AE_CODCAUSA", 3, "BTR_CAUSALE", "LB_D_CAUSALE", QStringLiteral("Causale"),
           QStringLiteral("Ricerca la causale"), AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE);
    codice("AE_COMMESSAINI", 7, "BTR_COMMESSAINI", "LB_D_COMMESSAINI", QStringLiteral("Da Commessa"),
           QStringLiteral("Ricerca la commessa"), AE_COMMESSAINI, BTR_COMMESSAINI, LB_D_COMMESSAINI);
    codice("AE_COMMESSAFIN", 7, "BTR_COMMESSAFIN", "LB_D_COMMESSAFIN", QStringLiteral("a Commessa"),
           QStringLiteral("Ricerca la commessa"), AE_COMMESSAFIN, BTR_COMMESSAFIN, LB_D_COMMESSAFIN);
    codice("AE_SOTTOCOM", 4, "BTR_SOTTOCOM", "LB_D_SOTTOCOM", QStringLiteral("SottoCommessa"),
           QStringLiteral("Ricerca la sottocommessa"), AE_SOTTOCOM, BTR_SOTTOCOM, LB_D_SOTTOCOM);
    // The width of 20 is also the length to which Cerca_codice pads the code for its exact search;
    // the two must stay equal.
    ED_ARTICOLO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ARTICOLO"), 20);
    BTR_ARTICOLO = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ARTICOLO"));
    BTR_ARTICOLO->setToolTip(QStringLiteral("Ricerca il codice"));
    BTR_ARTICOLO->setFocusPolicy(Qt::NoFocus);
    LB_D_ARTICOLO = Descrizione("LB_D_ARTICOLO");
    QObject::connect(BTR_ARTICOLO, &QToolButton::clicked, this, [this] { Cerca_codice(ED_ARTICOLO, true); });
    Riga(QStringLiteral("Articolo"), {ED_ARTICOLO, BTR_ARTICOLO, LB_D_ARTICOLO});
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // The index chosen here is passed on as r.valore, so the order is part of the request. The
    // four costs take 0 to 3 and the loop appends the price lists behind them: Listino 1 gets
    // index 4 and Listino 7 gets index 10.
    QStringList costi{QStringLiteral("Costo Ultimo"), QStringLiteral("Costo Medio"), QStringLiteral("Costo Vecchio"),
                      QStringLiteral("Costo Ordinato")};
    for (int n = 1; n <= 7; ++n)
        costi << QStringLiteral("Listino %1").arg(n);
    CB_COSTO = combo("CB_COSTO", costi);
    Riga(QStringLiteral("Calcolo valore per"), {CB_COSTO});
    CB_DATA = combo("CB_DATA", {QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Dettaglio per data movimento"), {CB_DATA});
    CB_ORDINAMENTO = combo("CB_ORDINAMENTO", kOrdinamenti_commesse);
    Tag_da(CB_ORDINAMENTO);
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO});
    CB_SELEZIONE =
        combo("CB_SELEZIONE",
              {QStringLiteral("Tutti"), QStringLiteral("Qtà caricata maggiore della Qtà scaricata"),
               QStringLiteral("Qtà scaricata maggiore della Qtà caricata"), QStringLiteral("Saldo Qtà uguale a zero")});
    Riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    // Both year boxes start empty, since the years depend on the working year; formShow fills them
    // each time.
    TD_AREAP = combo("TD_AREAP", {});
    Riga(QStringLiteral("Area esercizio precedente 1"), {TD_AREAP});
    TD_AREAP2 = combo("TD_AREAP2", {});
    Riga(QStringLiteral("Area esercizio precedente 2"), {TD_AREAP2});

    const QString g = QStringLiteral("DBG_LIS");
    // Titles go through fromUtf8 because some contain accented letters, as in "Qtà"; field names
    // and pictures are plain ASCII, for which fromLatin1 is enough.
    auto col = [&g](const char *campo, const char *titolo, char tipo, int larghezza, const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), 0, tipo, larghezza, QString::fromLatin1(picture));
    };
    // In these xBase pictures @Z blanks a zero and @E writes the decimal comma, so a row without
    // loads shows empty cells instead of 0,00.
    const char *q = "@ZE 999999999,999", *v = "@ZE 9.999.999.999,99";
    // The columns of all orderings are declared together. Carica_griglia hides the lot and shows
    // those its ordering needs, looking them up by field name, so a name used in its table must
    // exist here.
    std::vector<ui::GridColumn> c{col("COMMESSA", "Commessa", 'N', 100, "@ZE 9999999"),
                                  col("DESCCOM", "Descrizione", 'C', 422),
                                  col("SSSSCOMMES", "Codice", 'N', 60, "@ZE 9999"),
                                  col("DESCSCOM", "Sotto Commessa", 'C', 430),
                                  col("ARTICOLO", "Articolo", 'C', 150),
                                  col("DESCART", "Descrizione", 'C', 240),
                                  col("MMCC_FORAB", "MMCC", 'N', 50),
                                  col("SSSS_FORAB", "SSSS", 'N', 50),
                                  col("DESCFOR", "Fornitore", 'C', 200),
                                  col("DATA_REG", "In Data", 'D', 80),
                                  col("QTASCA", "Qtà Scaricata", 'N', 100, q),
                                  col("COSSCA", "Valore Scaricato", 'N', 120, v),
                                  col("QTACAR", "Qtà Caricata", 'N', 100, q),
                                  col("COSCAR", "Valore Caricato", 'N', 120, v),
                                  col("QTAMOV", "Saldo Quantità", 'N', 100, q)};
    auto testo = [](const ui::GridRow &r, const char *campo) {
        return r.value(QString::fromLatin1(campo)).toString().trimmed();
    };
    // Numbers arrive as double and are cut to whole ones, which suits codes such as job and
    // supplier; it must not be used for quantities or values, whose decimals would be lost.
    auto numero = [](const ui::GridRow &r, const char *campo) {
        return qint64(r.value(QString::fromLatin1(campo)).toDouble());
    };
    // The helpers are captured by value because these functions are stored in the columns and
    // called when group rows are drawn, long after the constructor's locals are gone.
    auto fornitore = [numero, testo](const ui::GridRow &r) {
        return Numero_con_zeri(numero(r, "MMCC_FORAB"), 4) + QLatin1Char('/') +
               Numero_con_zeri(numero(r, "SSSS_FORAB"), 4) + QStringLiteral(" - ") + testo(r, "DESCFOR");
    };
    // Orderings 9 and 10 name the supplier on the article's group row.
    auto con_fornitore = [this, fornitore](const ui::GridRow &r) {
        // m_ordinamento is read when the text is asked for, not now, so Carica_griglia has to set
        // it before it loads the rows.
        return m_ordinamento == 9 || m_ordinamento == 10 ? QStringLiteral("   ") + fornitore(r) : QString();
    };
    for (ui::GridColumn &k : c) {
        // These fields cannot be grouped on their own: the groups on COMMESSA, DESCSCOM and
        // DESCFOR already carry them in their row text.
        if (k.field == u"DESCCOM" || k.field == u"SSSSCOMMES" || k.field == u"MMCC_FORAB" || k.field == u"SSSS_FORAB")
            k.canGroup = false;
        if (k.field == u"DATA_REG")
            k.alignment = Qt::AlignCenter;
        // Only the two value columns get a footer sum; the quantities are left without one.
        if (k.field == u"COSSCA" || k.field == u"COSCAR")
            Piede_somma(k);
        // The prefixes pick QTASCA, QTACAR and QTAMOV, and COSSCA and COSCAR. The colour function
        // reads m_evidenzia at each call, so switching the flag affects rows already loaded.
        if (k.field.startsWith(u"QTA") || k.field.startsWith(u"COS"))
            // A positive balance of the row stands out while the balance is shown.
            k.rowColor = [this](const ui::GridRow &r) {
                return m_evidenzia && r.value(QStringLiteral("QTAMOV")).toDouble() > 0 ? ui::bgrColor(0x00CAD5FB)
                                                                                       : QColor();
            };
        if (k.field == u"COMMESSA")
            k.groupRowText = [this, numero, testo](const QVariant &, const ui::GridRow &r) {
                const QString n = QString::number(numero(r, "COMMESSA"));
                // Ordering 3 prints the bare job number. In the table of Carica_griglia it groups
                // by job only with the date detail; without it each job is a plain row and this
                // text is not used.
                return m_ordinamento == 3 ? n : n + QStringLiteral(" - ") + testo(r, "DESCCOM");
            };
        else if (k.field == u"DESCSCOM")
            k.groupRowText = [numero, testo](const QVariant &, const ui::GridRow &r) {
                return QString::number(numero(r, "SSSSCOMMES")) + QStringLiteral(" - ") + testo(r, "DESCSCOM");
            };
        else if (k.field == u"DESCFOR")
            k.groupRowText = [fornitore](const QVariant &, const ui::GridRow &r) { return fornitore(r); };
        else if (k.field == u"ARTICOLO")
            k.groupRowText = [testo, con_fornitore](const QVariant &, const ui::GridRow &r) {
                return testo(r, "ARTICOLO") + QStringLiteral(" / ") + testo(r, "DESCART") + con_fornitore(r);
            };
        else if (k.field == u"DESCART")
            k.groupRowText = [testo, con_fornitore](const QVariant &, const ui::GridRow &r) {
                // This group is formed on the description, so the description leads and the code
                // follows, the reverse of the ARTICOLO group.
                return testo(r, "DESCART") + QStringLiteral(" / ") + testo(r, "ARTICOLO") + con_fornitore(r);
            };
    }
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral(" Riepilogo"));
    auto lista = std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c),
                                                   std::vector<ui::GridBand>{{QStringLiteral(" Riepilogo")}});
    // The grid has to enter the layout now, because the next line moves the list away and leaves
    // the local pointer null.
    p->addWidget(lista->griglia, 1);
    Imposta_griglia(std::move(lista), p->parentWidget());
    resize(900, 640);
}

TFM_SSMOVXCOM::~TFM_SSMOVXCOM()
{
    // Cleared only while it still points here, so that another instance shown later keeps its
    // registration.
    if (FM_SSMOVXCOM == this)
        FM_SSMOVXCOM = nullptr;
}

bool TFM_SSMOVXCOM::formShow()
{
    FM_SSMOVXCOM = this;
    Tabella catalogo(QStringLiteral("TABM2"));
    // When the archives cannot be opened the form reports failure at once, before the year boxes
    // and the defaults are touched.
    if (!Apri_archivi(
            false,
            {&m_t->articoli, &m_t->causamag, &m_t->desccom, &Ditta(), &m_t->fornitor, &m_t->persona, &m_t->ssssscom},
            {}, catalogo, true))
        return false;
    // The earlier years the company has: chosen, never typed.
    const int lavoro = Sessione_corrente().Anno_lavoro;
    // The blank first entry stands for "no earlier year": Area_precedente converts it to 0 and
    // returns no folder, and Azzera_variabili falls back on it.
    QStringList anni{QString()};
    anni << Anni_lista(lavoro - 1, vorn::Anno_minimo(lavoro));
    for (ui::ComboBox *c : {TD_AREAP, TD_AREAP2}) {
        c->clear();
        c->addItems(anni);
    }
    // This must follow the filling of the year boxes, since it searches them for the years to
    // propose; on empty boxes nothing could be selected.
    Azzera_variabili();
    return true;
}

void TFM_SSMOVXCOM::Azzera_variabili()
{
    // The base clears the common fields first, so the defaults set below are not wiped out again.
    Lista_stampa::Azzera_variabili();
    // The company's working year heads the print.
    Tabella &d = Ditta();
    // The year stays 0 when the company table is closed or has no row, which also prevents the
    // year of an earlier reset from lingering.
    m_anno_esercizio = 0;
    if (d.IsOpen()) {
        d.Refresh();
        d.GoTop();
        if (!d.Eof())
            m_anno_esercizio = d.GetInteger("DI_ANNOLAV");
    }
    // Only the final date gets a default. Controlli accepts a final date without an initial one,
    // so a fresh form covers everything up to today.
    ME_DATAFIN->setDateText(Oggi().toString(QStringLiteral("dd.MM.yyyy")));
    // The two years before the working one, each only when it has an area.
    const int lavoro = Sessione_corrente().Anno_lavoro;
    // Selects a year only if its area is found and has a folder. findText gives -1 for a year
    // missing from the box, and max turns that into 0, the blank entry. With working year 2024 the
    // proposals are 2023 and 2022; if 2022 has no area, the second box stays blank.
    const auto proponi = [](ui::ComboBox *c, int anno) {
        QString cartella;
        const bool area = Area_anno(anno, cartella, nullptr, false) && !cartella.isEmpty();
        c->setCurrentIndex(area ? std::max(0, c->findText(QString::number(anno))) : 0);
    };
    proponi(TD_AREAP, lavoro - 1);
    proponi(TD_AREAP2, lavoro - 2);
    // The field is tested because its creation lies outside this constructor and the pointer may
    // be null.
    if (ME_DATAELAB)
        ME_DATAELAB->setFocus();
}

void TFM_SSMOVXCOM::Uscita_campo(QWidget *w, bool cambiato)
{
    // An unedited field keeps its description, so tabbing through the form neither searches again
    // nor opens a list.
    if (!cambiato)
        return;
    if (w == AE_CODCAUSA || w == AE_COMMESSAINI || w == AE_COMMESSAFIN || w == AE_SOTTOCOM || w == ED_ARTICOLO)
        Cerca_codice(w, false);
}

// Checks a typed code or opens its list, depending on lista: the buttons pass true to go straight
// to the list, while leaving a field passes false and tries the code first. Articles are searched
// directly here because their code is text; the numeric codes share Cerca_codice_numerico.
void TFM_SSMOVXCOM::Cerca_codice(QWidget *w, bool lista)
{
    if (w == ED_ARTICOLO) {
        const QString c = ED_ARTICOLO->text().trimmed().toUpper();
        // Leaving the article empty is a valid choice, meaning no filter, so it just clears the
        // description. From the button an empty code goes on and opens the list.
        if (!lista && c.isEmpty()) {
            LB_D_ARTICOLO->clear();
            return;
        }
        Tabella &a = m_t->articoli;
        a.SetOrder(1);
        a.SetSoftSeek(false);
        // The key is padded to the full 20 characters because an xBase seek also matches on a
        // leading part: "AB" alone could stop at "AB12", while "AB" with 18 blanks finds only that
        // very code.
        if (!lista && a.Seek(c.leftJustified(20, QLatin1Char(' '), true))) {
            LB_D_ARTICOLO->setText(a.GetTrimString("DESC"));
            return;
        }
        // The list starts at the nearest code at or after the typed text.
        a.SetSoftSeek(true);
        // With soft seek on, a failed search rests on the next higher key. Only a code beyond the
        // last one ends at the end of the table, and then the list starts from the top. Soft seek
        // is switched off again afterwards because the table stays in use.
        if (!a.Seek(c) && a.Eof())
            a.GoTop();
        a.SetSoftSeek(false);
        const QString chiave = QStringLiteral("UPPER(\"°\")");
        if (Apri_lista(a, {.titolo = QStringLiteral("Articoli"),
                           .colonne = {{.campo = QStringLiteral("CODICE"),
                                        .didascalia = QStringLiteral("Codice"),
                                        .larghezza = 180,
                                        .ordine = 1,
                                        .chiave = chiave},
                                       {.campo = QStringLiteral("DESC"),
                                        .didascalia = QStringLiteral("Descrizione"),
                                        .larghezza = 400,
                                        .ordine = 2,
                                        .chiave = chiave}}})) {
            // The list leaves the table on the chosen row, so code and description are read from
            // there and nothing may move the table in between.
            ED_ARTICOLO->setText(a.GetTrimString("CODICE"));
            LB_D_ARTICOLO->setText(a.GetTrimString("DESC"));
        } else {
            // Closing the list without a choice also discards the typed code, so an unknown
            // article cannot remain as a filter.
            ED_ARTICOLO->clear();
            LB_D_ARTICOLO->clear();
        }
        ED_ARTICOLO->setFocus();
        return;
    }
    // The cast is unchecked and holds because the callers pass either ED_ARTICOLO, handled above,
    // or one of the four numeric fields. A lookup field of another type would need its own branch
    // before this line.
    auto *e = static_cast<ui::AlignEdit *>(w);
    // The last label is the fallback for whatever the tests do not name, so a further numeric
    // field has to be added to this chain as well as to the lambda below.
    ui::DescLabel *l = w == AE_CODCAUSA      ? LB_D_CAUSALE
                       : w == AE_COMMESSAINI ? LB_D_COMMESSAINI
                       : w == AE_COMMESSAFIN ? LB_D_COMMESSAFIN
                                             : LB_D_SOTTOCOM;
    // The shared routine decides when to search and when to list; this function tells it which
    // archive to use. It receives the code and hands back the description through d and the code
    // found through trovato.
    Cerca_codice_numerico(e, l, lista, [this, w](int codice, QString &d, int &trovato, bool elenco) {
        if (w == AE_CODCAUSA) {
            // Cerca_causale does not take trovato, so its result is stored there by hand; the
            // other two lookups receive it as an argument. The filters limit the choice to the
            // causals this summary accepts.
            trovato = Cerca_causale(codice, d, elenco, &m_t->causamag, kFiltro_causali_commesse_xbase,
                                    kFiltro_causali_commesse_sql);
            return trovato;
        }
        if (w == AE_SOTTOCOM)
            return Cerca_sottocommessa(codice, d, trovato, elenco, &m_t->ssssscom);
        return Cerca_commessa(codice, d, trovato, elenco, &m_t->desccom);
    });
}

// Turns a chosen earlier year into the folder of its movement files, or into an empty string when
// no year is chosen or the area cannot be used. A refusal is shown to the user but does not stop
// the run, which goes on without that year.
QString TFM_SSMOVXCOM::Area_precedente(ui::ComboBox *c, int numero, const QString &altra)
{
    const int anno = c->currentText().toInt();
    if (anno <= 0)
        return {};
    QString cartella;
    Area_anno(anno, cartella, nullptr, false);
    const QString n = QString::number(numero);
    // Both files are required because Interroga reads the lines of each earlier year together with
    // that year's own causals. The empty folder is tested first, so the searches are not made
    // without a place to look in.
    if (cartella.isEmpty() || Cerca_file_percorso(QStringLiteral("MOVDET.DBF"), cartella).isEmpty() ||
        Cerca_file_percorso(QStringLiteral("CAUSAMAG.DBF"), cartella).isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Movimenti Dettagli inesistente in area esercizio "
                                        "precedente ") +
                         n + QStringLiteral(".\n\nL'area non verrà considerata."));
        return {};
    }
    const QString d = QDir(Cerca_file_percorso(QStringLiteral("MOVDET.DBF"), cartella)).absolutePath();
    // Choosing the folder of the current data would count the same movements twice. The paths are
    // compared as QDir objects rather than as text, so a difference in how the path is written
    // matters less.
    if (QDir(d) == QDir(Cerca_cartella_file(QStringLiteral("MOVDET.DBF")))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nL'area selezionata per l'esercizio precedente ") + n +
                         QStringLiteral(" è la\nstessa dell'esercizio corrente.\n\nL'area non verrà considerata."));
        return {};
    }
    // Only the call for the second area passes a folder in altra, which is why this message can
    // name areas 2 and 1 outright. If the first area was refused, altra is empty and there is
    // nothing to compare.
    if (!altra.isEmpty() && QDir(d) == QDir(altra)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nL'area selezionata per l'esercizio precedente 2 è la\n"
                                        "stessa dell'esercizio precedente 1.\n\nL'area non verrà considerata."));
        return {};
    }
    return d;
}

// Validates the selections before the query and, as a side effect, prepares m_precedenti and the
// two area flags. Interroga and Etichette depend on these, so this has to run before them on every
// execution.
bool TFM_SSMOVXCOM::Controlli()
{
    // A final date alone is accepted, and so are two empty dates or two equal ones. An initial
    // date without a final one is refused, as is a reversed pair such as 10.03 to 05.03 of the
    // same year.
    const QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    if ((da.isValid() && !a.isValid()) || (da.isValid() && a.isValid() && da > a)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    // The bounds are compared as numbers, so 900 to 1000 is in order although the text "900" sorts
    // after "1000".
    if (Stringa_in_intero(AE_COMMESSAINI->text()) > Stringa_in_intero(AE_COMMESSAFIN->text())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione commesse errata."));
        AE_COMMESSAINI->setFocus();
        return false;
    }
    // The list is rebuilt from scratch; otherwise the folders of the previous run would be added
    // to the new ones and counted again.
    m_precedenti.clear();
    const QString p1 = Area_precedente(TD_AREAP, 1, {});
    const QString p2 = Area_precedente(TD_AREAP2, 2, p1);
    // The flags remember which of the two areas was accepted, something m_precedenti cannot tell:
    // with the first refused and the second accepted it holds one folder, just as in the opposite
    // case.
    m_area1 = !p1.isEmpty();
    m_area2 = !p2.isEmpty();
    for (const QString &p : {p1, p2})
        if (!p.isEmpty())
            m_precedenti.push_back(p);
    return true;
}

// Returns the text of the second batch only, built from a reduced request: the two description
// tables, the ordering and the date detail. The complete request with selections and earlier years
// is made in Interroga, and a new option that alters the second batch must be set in both places.
void TFM_SSMOVXCOM::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    Richiesta_riepilogo_commesse r;
    r.ssssscom = tabellaSqlCommesse(QStringLiteral("SSSSCOM"));
    r.fornitor = tabellaSqlCommesse(QStringLiteral("FORNITOR"));
    r.ordinamento = CB_ORDINAMENTO->currentIndex();
    r.dettaglio_data = CB_DATA->currentIndex() == 1;
    sql = Istruzioni_commesse(r).seconda.join(QLatin1Char('\n'));
}

// Runs the summary in two batches on one connection, the first with the selection values and the
// second giving the rows to show, then filters those rows in memory. It returns false after
// telling the user when the query fails or nothing is left.
bool TFM_SSMOVXCOM::Interroga()
{
    Richiesta_riepilogo_commesse r;
    r.movdet = tabellaSqlCommesse(QStringLiteral("MOVDET"));
    r.causamag = tabellaSqlCommesse(QStringLiteral("CAUSAMAG"));
    r.articoli = tabellaSqlCommesse(QStringLiteral("ARTICOLI"));
    r.desccom = tabellaSqlCommesse(QStringLiteral("DESCCOM"));
    r.ssssscom = tabellaSqlCommesse(QStringLiteral("SSSSCOM"));
    r.fornitor = tabellaSqlCommesse(QStringLiteral("FORNITOR"));
    // Each earlier year contributes a pair of table names, its movement lines and its own causals.
    // For the folder /dati/2023 the first is [/dati/2023/MOVDET]; the causals are located by a
    // search from the same folder.
    for (const QString &p : m_precedenti)
        r.precedenti.push_back({QStringLiteral("[") + p + QStringLiteral("/MOVDET]"),
                                QStringLiteral("[") +
                                    QDir(Cerca_file_percorso(QStringLiteral("CAUSAMAG.DBF"), p)).absolutePath() +
                                    QStringLiteral("/CAUSAMAG]")});
    r.data_iniziale = ME_DATAINI->date();
    r.data_finale = ME_DATAFIN->date();
    const int ja = Stringa_in_intero(AE_COMMESSAINI->text()), jb = Stringa_in_intero(AE_COMMESSAFIN->text());
    // A missing bound opens that side of the range: nothing typed gives 1 to 9999999, the largest
    // number the seven-digit fields can hold, and only 50 in the second field gives 1 to 50.
    r.commessa_da = ja > 0 ? ja : 1;
    r.commessa_a = jb > 0 ? jb : 9999999;
    r.causale = Stringa_in_intero(AE_CODCAUSA->text());
    r.persona = Stringa_in_intero(AE_CODPER->text());
    r.sottocommessa = Stringa_in_intero(AE_SOTTOCOM->text());
    // Trimmed and raised to capitals exactly as in Cerca_codice, so the query looks for the same
    // code that the lookup confirmed.
    r.articolo = ED_ARTICOLO->text().trimmed().toUpper();
    r.mmcc = Stringa_in_intero(AE_MMCC_FOR->text());
    r.ssss = Stringa_in_intero(AE_SSSS_FOR->text());
    r.valore = CB_COSTO->currentIndex();
    r.ordinamento = CB_ORDINAMENTO->currentIndex();
    r.dettaglio_data = CB_DATA->currentIndex() == 1;
    const Istruzioni_riepilogo_commesse s = Istruzioni_commesse(r);

    // Qt stacks override cursors, so this call needs exactly one restore. It stands before the
    // error branch below so that both outcomes pass through it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, Impostazioni_stampa().attesa);
    SqlConnection c;
    Prepara_connessione_archivi(c);
    SqlRowSet appoggio;
    SqlRowSet &righe = Righe_esecuzione();
    // Emptied before connecting, so that a failed run does not leave the rows of the previous one
    // behind.
    righe.clear();
    // The steps run from left to right and stop at the first failure. The comma expression lets
    // setIntoHints take part in the chain without its result counting, and it has to come before
    // the first batch. The rows of that batch go to appoggio and are not used afterwards.
    const bool ok = c.connect() && (c.setIntoHints(s.tipi_prima), true) &&
                    c.open(std::vector<QString>(s.prima.begin(), s.prima.end()), appoggio, s.valori_prima) &&
                    c.open(std::vector<QString>(s.seconda.begin(), s.seconda.end()), righe);
    QApplication::restoreOverrideCursor();
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(Testo_errore_lista(c, Impostazioni_stampa()));
        return false;
    }
    // The positions are looked up once for all rows. The second batch must return both columns in
    // every ordering, because the filter below indexes each row with them unconditionally.
    const int iq = righe.columnIndex("QTASCA"), im = righe.columnIndex("QTAMOV");
    const int sel = CB_SELEZIONE->currentIndex();
    auto &v = righe.rows();
    // The selection on quantities is applied here, to the finished rows, and not in the SQL.
    // remove_if drops what the function answers true for, hence the negation of
    // Riga_commesse_tenuta, which says what to keep.
    v.erase(
        std::remove_if(v.begin(), v.end(),
                       [&](const std::vector<SqlValue> &x) {
                           // Accepts either numeric type the query may deliver: an Integer 5
                           // becomes 5.0, a Real is taken as it is, and a value of another type
                           // counts as 0.
                           auto num = [](const SqlValue &y) {
                               return y.type == SqlValue::Integer ? double(y.i) : y.type == SqlValue::Real ? y.r : 0.0;
                           };
                           return !Riga_commesse_tenuta(r.ordinamento, r.dettaglio_data, sel, num(x[size_t(iq)]),
                                                        num(x[size_t(im)]));
                       }),
        v.end());
    // Counted after the filter, so a query that found rows but lost them all to the selection
    // gives the same message as one that found none.
    if (righe.recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    righe.first();
    return true;
}

// Loads the rows and shapes the grid for the chosen ordering. It works in the order flags, rows
// with groups, then columns, because the group texts read the flags and the grid may still carry
// the layout of an earlier run.
void TFM_SSMOVXCOM::Carica_griglia()
{
    const int o = CB_ORDINAMENTO->currentIndex();
    const bool data = CB_DATA->currentIndex() == 1;
    Lista_selezione &l = *Lista();
    auto n = [&l](const char *campo) { return l.Colonna(QString::fromLatin1(campo)); };
    // Shown columns and groups by ordering (without / with the date detail).
    struct Disposizione
    {
        std::vector<const char *> mostrate, gruppi, mostrate_data, gruppi_data;
    };
    const std::vector<const char *> qta{"ARTICOLO", "DESCART", "QTASCA", "QTACAR", "QTAMOV"};
    // One entry for each ordering, in the order of kOrdinamenti_commesse. Ordering 7 without dates
    // shows article, description and the three quantities under job and supplier; with dates the
    // article becomes a third group and each row shows its date with the loaded and unloaded
    // quantity. The value columns are not listed, being added separately below.
    const Disposizione d[] = {
        {qta, {"COMMESSA", "DESCSCOM"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "DESCSCOM", "ARTICOLO"}},
        {qta, {"COMMESSA", "DESCSCOM"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "DESCSCOM", "DESCART"}},
        {{"SSSSCOMMES", "DESCSCOM"}, {"COMMESSA"}, {"DATA_REG"}, {"COMMESSA", "DESCSCOM"}},
        {{"COMMESSA", "DESCCOM"}, {}, {"DATA_REG"}, {"COMMESSA"}},
        {qta, {"COMMESSA"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "ARTICOLO"}},
        {qta, {"COMMESSA"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "DESCART"}},
        {{"MMCC_FORAB", "SSSS_FORAB", "DESCFOR"}, {"COMMESSA"}, {"DATA_REG"}, {"COMMESSA", "DESCFOR"}},
        {qta, {"COMMESSA", "DESCFOR"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "DESCFOR", "ARTICOLO"}},
        {qta, {"COMMESSA", "DESCFOR"}, {"DATA_REG", "QTASCA", "QTACAR"}, {"COMMESSA", "DESCFOR", "DESCART"}},
        {{"ARTICOLO", "DESCART", "MMCC_FORAB", "SSSS_FORAB", "DESCFOR", "QTASCA"},
         {"COMMESSA"},
         {"DATA_REG", "QTASCA"},
         {"COMMESSA", "ARTICOLO"}},
        {{"ARTICOLO", "DESCART", "MMCC_FORAB", "SSSS_FORAB", "DESCFOR", "QTASCA"},
         {"COMMESSA"},
         {"DATA_REG", "QTASCA"},
         {"COMMESSA", "DESCART"}},
    };
    // The clamp keeps the access within the table even at -1, which a combo box reports when
    // nothing is selected.
    const Disposizione &x = d[std::clamp(o, 0, 10)];
    m_ordinamento = o;
    // The highlight needs the balance on screen: it is on for ordering 0 without dates and off for
    // ordering 2, which does not list QTAMOV. The string_view makes find compare the characters;
    // two plain char pointers would be compared by address.
    m_evidenzia =
        !data && std::find(x.mostrate.begin(), x.mostrate.end(), std::string_view("QTAMOV")) != x.mostrate.end();
    std::vector<int> gruppi;
    for (const char *g : data ? x.gruppi_data : x.gruppi)
        gruppi.push_back(n(g));
    l.Carica(Righe_esecuzione(), gruppi);
    // Everything is hidden first, so columns shown by the previous ordering or by the CTRL+E
    // export do not remain.
    for (int i = 0; i < int(l.Righe().columns().size()); ++i)
        l.griglia->setColumnVisible(i, false);
    // The values belong to all orderings except 9 and 10, which deal with quantities only.
    if (o != 9 && o != 10) {
        l.griglia->setColumnVisible(n("COSSCA"), true);
        l.griglia->setColumnVisible(n("COSCAR"), true);
    }
    for (const char *m : data ? x.mostrate_data : x.mostrate)
        l.griglia->setColumnVisible(n(m), true);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel"));
}

// Composes the heading texts and pairs each with the name of the layout label that receives it.
// Optional selections appear only when set, using the description the lookup left in the label
// next to the field.
std::vector<std::pair<QString, QString>> TFM_SSMOVXCOM::Etichette() const
{
    QString uno = QStringLiteral("ANNO %1  - Da Data : ").arg(m_anno_esercizio) + ME_DATAINI->text() +
                  QStringLiteral(" a Data : ") + ME_DATAFIN->text() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_CODPER->text()) > 0)
        uno += QStringLiteral("Personale : ") + LB_D_PERSONA->text().trimmed() + QStringLiteral("    ");
    if (Stringa_in_intero(AE_SOTTOCOM->text()) > 0)
        uno += QStringLiteral("SottoCommessa : ") + LB_D_SOTTOCOM->text().trimmed() + QStringLiteral("   ");
    // The flags come from Controlli and not from the combo boxes, so a year that was chosen but
    // refused is printed as not considered.
    uno += QStringLiteral("   Esercizio Precedente : ") +
           (m_area1 ? QStringLiteral("N° 1 Considerato - ") : QStringLiteral("N° 1 non Considerato - ")) +
           (m_area2 ? QStringLiteral("N° 2 Considerato") : QStringLiteral("N° 2 non Considerato"));
    QString due;
    if (Stringa_in_intero(AE_MMCC_FOR->text()) > 0 && Stringa_in_intero(AE_SSSS_FOR->text()) > 0)
        due += QStringLiteral("Fornitore : ") + LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_CODCAUSA->text()) >= 1)
        due += QStringLiteral("Causale : ") + AE_CODCAUSA->text().trimmed() + QLatin1Char('/') +
               LB_D_CAUSALE->text().trimmed() + QStringLiteral("    ");
    if (!ED_ARTICOLO->text().trimmed().isEmpty())
        due += QStringLiteral("Articolo : ") + ED_ARTICOLO->text().trimmed() + QLatin1Char('/') +
               LB_D_ARTICOLO->text().trimmed() + QStringLiteral("  ");
    // With the date detail the quantity selection is left out of the heading.
    if (CB_DATA->currentIndex() != 1)
        due += QStringLiteral("Selezione : ") + CB_SELEZIONE->currentText();
    return {{QStringLiteral("LBS_INTE1"), uno},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per ") + CB_ORDINAMENTO->currentText()}};
}

bool TFM_SSMOVXCOM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Reacts only inside the grid, with a result loaded, and to CTRL alone: the modifiers are
    // compared for equality, so CTRL+SHIFT+X goes on to the base.
    if (Risultato() && Lista() && w == Lista()->griglia && e->modifiers() == Qt::ControlModifier &&
        (e->key() == Qt::Key_X || e->key() == Qt::Key_E)) {
        // CTRL+E exports everything: it removes the groups and shows all columns before taking the
        // same path as CTRL+X. The grid stays that way until the next Carica_griglia. The
        // highlight is switched on because the balance column is now visible.
        if (e->key() == Qt::Key_E) {
            Lista()->griglia->groupBy({});
            for (int i = 0; i < int(Lista()->Righe().columns().size()); ++i)
                Lista()->griglia->setColumnVisible(i, true);
            m_evidenzia = true;
        }
        TB_EXCELClick();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Adapts the single layout to the ordering and the date detail by setting break expressions,
// rules, texts and visibility. Elements are recognised by name, so a renamed one would silently
// keep its static settings. Most properties are assigned for both outcomes, so an earlier print
// leaves no trace in them.
void TFM_SSMOVXCOM::Prepara_stampa(report::Report &r)
{
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 10);
    const bool data = CB_DATA->currentIndex() == 1;
    const bool solo_qta = o == 9 || o == 10;
    // These are the orderings whose rows stand for one article with all three quantities, the same
    // ones that use the qta columns in Carica_griglia; both places must agree.
    const bool quantita = o == 0 || o == 1 || o == 4 || o == 5 || o == 7 || o == 8;
    const QString commessa = QStringLiteral("STR(PP_STAMPA.COMMESSA,7)");
    // The fixed width keeps the two codes apart: 1 and 23 give "   1  23", while 12 and 3 give "
    // 12   3". Joined without padding both would read "123" and two suppliers would fall into one
    // group.
    const QString fornitore = QStringLiteral("STR(PP_STAMPA.MMCC_FORAB,4)+STR(PP_STAMPA.SSSS_FORAB,4)");
    const QString sotto = QStringLiteral("STR(PP_STAMPA.SSSSCOMMES,4)");
    // Level 2: the sub-job (0, 1) or the supplier (7, 8).
    QString livello2, testo2, piede2;
    if (o == 0 || o == 1) {
        livello2 = sotto;
        testo2 = QStringLiteral("LTRIM(STR(PP_STAMPA.SSSSCOMMES)) + \" - \" + TRIM(PP_STAMPA.DESCSCOM)");
        piede2 = QStringLiteral("Totale per SottoCommessa");
    } else if (o == 7 || o == 8) {
        livello2 = fornitore;
        testo2 = QStringLiteral("LTRIM(STR(PP_STAMPA.MMCC_FORAB)) + \"/\" + LTRIM(STR(PP_STAMPA.SSSS_FORAB)) + \" \" + "
                                "TRIM(PP_STAMPA.DESCFOR)");
        piede2 = QStringLiteral("Totale per Fornitore");
    }
    // Level 3 (date detail only): what the ordering lists, with its total.
    QString livello3, piede3;
    if (data) {
        // For these orderings the group key starts with the description and ends with the article
        // code, so two articles that share a description still get separate totals. Ordering 6
        // treats suppliers the same way, with name first and codes after.
        const bool descrizione = o == 1 || o == 5 || o == 8 || o == 10;
        if (o == 2) {
            livello3 = sotto;
            piede3 = QStringLiteral("Totale SottoCommessa");
        } else if (o == 3) {
            livello3 = commessa;
            piede3 = QStringLiteral("Totale Commessa");
        } else if (o == 6) {
            livello3 = QStringLiteral("PP_STAMPA.DESCFOR+") + fornitore;
            piede3 = QStringLiteral("Totale Fornitore");
        } else {
            livello3 = descrizione ? QStringLiteral("PP_STAMPA.DESCART+PP_STAMPA.ARTICOLO")
                                   : QStringLiteral("PP_STAMPA.ARTICOLO");
            piede3 = QStringLiteral("Totale Articolo");
        }
    }
    const bool una_commessa = o == 3 && !data; // every row in one group, no job page
    // An empty break expression leaves a group without breaks. GRUPPOA and GRUPPOB get theirs only
    // when the ordering has that level; GRUPPO normally starts a new page, numbered from one, for
    // each job.
    for (report::Group &g : r.layout().groups) {
        if (g.name == u"GRUPPO") {
            g.breakOn = una_commessa ? QString() : commessa;
            g.newPage = g.resetPageNo = !una_commessa;
        } else if (g.name == u"GRUPPOA") {
            g.breakOn = livello2;
        } else if (g.name == u"GRUPPOB") {
            g.breakOn = livello3;
        }
    }
    // .F. is the xBase false, a rule that hides the band in all cases; an empty rule puts no
    // condition on it.
    const QString nascosto = QStringLiteral(".F.");
    // The bands of GRUPPOA and GRUPPOB follow their level, headers and footers alike. The general
    // total belongs to ordering 3 only; without dates it replaces the job total, since all rows
    // then form one group. Orderings 9 and 10 drop the job total, which holds only values.
    for (report::Band &b : r.layout().bands) {
        if (b.group == u"GRUPPO" && b.kind == report::BandKind::GroupFooter)
            b.visibleRule = una_commessa || solo_qta ? nascosto : QString();
        else if (b.group == u"GRUPPOA")
            b.visibleRule = livello2.isEmpty() ? nascosto : QString();
        else if (b.group == u"GRUPPOB")
            b.visibleRule = livello3.isEmpty() ? nascosto : QString();
        else if (b.kind == report::BandKind::Summary)
            b.visibleRule = o == 3 ? QString() : nascosto;
    }
    // The code and description columns and the balance column by ordering.
    QString codice = QStringLiteral("PP_STAMPA.ARTICOLO"), descrizione = QStringLiteral("PP_STAMPA.DESCART"),
            titolo = QStringLiteral("ARTICOLO");
    // The first two columns name whatever a row stands for: the sub-job in ordering 2, the job in
    // 3, the supplier in 6 and the article in the others. The heading above them changes along
    // with it.
    if (o == 2) {
        codice = QStringLiteral("LTRIM(STR(PP_STAMPA.SSSSCOMMES))");
        descrizione = QStringLiteral("PP_STAMPA.DESCSCOM");
        titolo = QStringLiteral("SOTTOCOMMESSA");
    } else if (o == 3) {
        codice = QStringLiteral("LTRIM(STR(PP_STAMPA.COMMESSA))");
        descrizione = QStringLiteral("PP_STAMPA.DESCCOM");
        titolo = QStringLiteral("COMMESSA");
    } else if (o == 6) {
        codice = QStringLiteral("LTRIM(STR(PP_STAMPA.MMCC_FORAB)) + \"/\" + LTRIM(STR(PP_STAMPA.SSSS_FORAB))");
        descrizione = QStringLiteral("PP_STAMPA.DESCFOR");
        titolo = QStringLiteral("FORNITORE");
    }
    r.layout().forEachElement([&](report::Element &e) {
        const QString &n = e.name;
        // The layout binds elements such as DB_CODICE to a field. That binding has to be emptied
        // together with setting the expression, so that the expression becomes the element's only
        // source.
        auto campo = [&e](const QString &espressione) {
            e.pipeline.clear();
            e.field.clear();
            e.expression = espressione;
        };
        // This test stands apart from the chain below on purpose: the same elements are matched
        // there again for their content, and an else between the two would lose one of the
        // settings. Names are compared without regard to case.
        if (n.compare(u"DB_CODICE", Qt::CaseInsensitive) == 0 ||
            n.compare(u"DB_DESCRIZIONE", Qt::CaseInsensitive) == 0 ||
            n.compare(u"DB_DESCFOR", Qt::CaseInsensitive) == 0)
            // With the date detail only the first row of a group names it.
            e.visibleRule = data ? QStringLiteral("PP_RIGA.PRIMA") : QString();
        if (n.compare(u"DESCCOMMESSA", Qt::CaseInsensitive) == 0)
            e.visible = !una_commessa;
        else if (n.compare(u"LBD_RIEPILOGO", Qt::CaseInsensitive) == 0)
            e.text = titolo;
        else if (n.compare(u"DB_CODICE", Qt::CaseInsensitive) == 0)
            campo(codice);
        else if (n.compare(u"DB_DESCRIZIONE", Qt::CaseInsensitive) == 0)
            campo(descrizione);
        else if (n.compare(u"DB_QTASCA", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"DB_QTACAR", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_SCAQTA", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_CARQTA", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"CB_QTASCA", Qt::CaseInsensitive) == 0 || n.compare(u"CB_QTACAR", Qt::CaseInsensitive) == 0)
            e.visible = quantita;
        else if (n.startsWith(u"DB_COS", Qt::CaseInsensitive) || n.startsWith(u"CT_COS", Qt::CaseInsensitive) ||
                 n.startsWith(u"CA_COS", Qt::CaseInsensitive) || n.startsWith(u"CB_COS", Qt::CaseInsensitive) ||
                 n.startsWith(u"CG_COS", Qt::CaseInsensitive) || n.compare(u"LBS_SCARICO", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_CARICO", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_SCAVAL", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_CARVAL", Qt::CaseInsensitive) == 0)
            e.visible = !solo_qta;
        else if (n.compare(u"DB_DESCFOR", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_FORNITORE", Qt::CaseInsensitive) == 0)
            e.visible = solo_qta;
        else if (n.compare(u"DB_DATA", Qt::CaseInsensitive) == 0 || n.compare(u"LBS_DATA", Qt::CaseInsensitive) == 0 ||
                 n.compare(u"LBS_MOVIMENTO", Qt::CaseInsensitive) == 0)
            e.visible = solo_qta && data;
        else if (n.compare(u"DB_QTAMOV", Qt::CaseInsensitive) == 0) {
            // The balance column: the balance, the date, or the unloaded
            // quantity alone (9, 10).
            e.visible = quantita || solo_qta || data;
            // Ordering 9 prints the unloaded quantity here even with the date detail, as its date
            // has a column of its own, DB_DATA. Ordering 0 prints the balance, or the date when
            // the detail is on.
            campo(solo_qta ? QStringLiteral("PP_STAMPA.QTASCA")
                  : data   ? QStringLiteral("PP_STAMPA.DATA_REG")
                           : QStringLiteral("PP_STAMPA.QTAMOV"));
            // The number format is removed when the column holds a date, and set again otherwise
            // in case an earlier print had removed it.
            e.format = solo_qta || !data ? QStringLiteral("#,0.###") : QString();
        } else if (n.compare(u"LBS_SALDO", Qt::CaseInsensitive) == 0)
            e.text = solo_qta ? QStringLiteral("Scarico") : data ? QStringLiteral("Data") : QStringLiteral("Saldo");
        else if (n.compare(u"LBS_QTAMOV", Qt::CaseInsensitive) == 0)
            e.text = solo_qta ? QStringLiteral("QTA'") : data ? QStringLiteral("Movimento") : QStringLiteral("QTA'");
        else if (n.compare(u"FR_SALDO", Qt::CaseInsensitive) == 0)
            e.visible = quantita && !data;
        else if (n.compare(u"DB_TESTOA", Qt::CaseInsensitive) == 0)
            campo(testo2.isEmpty() ? QStringLiteral("\"\"") : testo2);
        else if (n.compare(u"LBS_DESCSUBTOT", Qt::CaseInsensitive) == 0)
            e.text = piede2;
        else if (n.compare(u"LBS_TOTGRUB", Qt::CaseInsensitive) == 0)
            e.text = piede3;
        else if (n.compare(u"CB_SCARICO", Qt::CaseInsensitive) == 0)
            e.visible = solo_qta;
    });
}

std::vector<std::pair<QString, int>> TFM_SSMOVXCOM::Tag_pipeline() const
{
    return {{QStringLiteral("PP_STAMPA"), CB_DATA->currentIndex() == 1 ? 1 : 0}};
}

// Adds the one-row pipeline PP_RIGA and hooks it to the traversal of the print rows, so that the
// rule PP_RIGA.PRIMA set in Prepara_stampa can blank the repeated code and description. Rows of a
// group must arrive next to each other, as only neighbours are compared.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSMOVXCOM::Pipeline_stampa(report::Pipeline &righe)
{
    // PP_RIGA.PRIMA: the row opens its group of the date detail (same
    // columns but the date and the sums as the row before it, or not).
    std::vector<std::unique_ptr<report::Pipeline>> p;
    p.push_back(
        std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_RIGA"), QStringList{QStringLiteral("PRIMA")}));
    // This plain pointer is kept by the traversal function, while ownership goes to the caller
    // with the returned vector; the vector has to stay alive as long as the rows are traversed.
    auto *riga = static_cast<report::MemoryPipeline *>(p.back().get());
    // A row is present from the start, so the field can be read before the first traversal call.
    riga->addRow({XValue::logical(true)});
    riga->first();
    // Date, quantities and values are left out because they differ between the lines of one group;
    // including them would make almost each row look like a new group.
    const QStringList chiave{QStringLiteral("COMMESSA"), QStringLiteral("SSSSCOMMES"), QStringLiteral("ARTICOLO"),
                             QStringLiteral("DESCART"),  QStringLiteral("MMCC_FORAB"), QStringLiteral("SSSS_FORAB"),
                             QStringLiteral("DESCFOR")};
    // Shared and on the heap because the function below outlives this call and must carry the
    // previous key from row to row.
    auto precedente = std::make_shared<QString>();
    *precedente = QStringLiteral("\x01"); // no row yet
    righe.traversal = [riga, chiave, precedente](report::Pipeline &r) {
        QString k;
        // The separator ends each value, so 1 followed by 23 cannot equal 12 followed by 3. It
        // also ensures that the first row counts as new: any real key contains it, while the
        // starting value does not.
        for (const QString &c : chiave)
            k += report::valueText(r.value(c)) + QLatin1Char('\x02');
        riga->clear();
        // Three lines of article A on different dates followed by one of B give true, false,
        // false, true. The pipeline is emptied first, so it holds exactly one row, the answer for
        // the current line.
        riga->addRow({XValue::logical(k != *precedente)});
        riga->first();
        *precedente = k;
    };
    return p;
}

// The built-in layout, handed to the base through the .interno setting. Its element, band and
// group names are the ones Prepara_stampa and Etichette address, and the empty breaks of GRUPPOA
// and GRUPPOB are filled in there.
QByteArray TFM_SSMOVXCOM::Layout_interno()
{
    // Some elements share the same space and rely on Prepara_stampa to show only one set:
    // DB_DESCFOR covers 96 to 158, where DB_COSSCA, DB_QTACAR and DB_COSCAR also stand. It appears
    // only in orderings 9 and 10, which hide those three. The columns fill the 190 left between
    // the side margins, DB_DATA ending at 176 + 14.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Movimenti - Lista riepilogo per commesse" pipeline="PP_STAMPA">
 <page width="210" height="297" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_RIGA" fields="PRIMA"/>
 <pipeline name="PP_STAMPA" fields="COMMESSA,DESCCOM,SSSSCOMMES,DESCSCOM,ARTICOLO,DESCART,MMCC_FORAB,SSSS_FORAB,DESCFOR,QTASCA,COSSCA,QTACAR,COSCAR,QTAMOV,DATA_REG"/>
 <group name="GRUPPO" breakOn="STR(PP_STAMPA.COMMESSA,7)" newPage="1" resetPageNo="1"/>
 <group name="GRUPPOA" breakOn=""/>
 <group name="GRUPPOB" breakOn=""/>
 <band kind="pageHeader" height="42">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="120" y="0" w="70" h="7" size="12" bold="1" align="right"><text>RIEPILOGO COMMESSE</text></label>
  <label name="LBS_INTESTAZIONE" x="100" y="7" w="90" h="5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="150" y="12" w="40" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_DATAELAB" x="150" y="16.5" w="40" h="4.5" align="right"><text></text></label>
  <label name="LBS_INTE1" x="0" y="21" w="190" h="4.5"><text></text></label>
  <label name="LBS_INTE2" x="0" y="25.5" w="190" h="4.5"><text></text></label>
  <field name="DESCCOMMESSA" x="0" y="30" w="120" h="4.5" bold="1" expression="LTRIM(STR(PP_STAMPA.COMMESSA)) + &quot; - &quot; + TRIM(PP_STAMPA.DESCCOM)"/>
  <label name="LBD_RIEPILOGO" x="0" y="34" w="78" h="4" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBS_SCARICO" x="78" y="34" w="40" h="4" bold="1" align="center"><text>Scarico</text></label>
  <label name="LBS_CARICO" x="118" y="34" w="40" h="4" bold="1" align="center"><text>Carico</text></label>
  <label name="LBS_SALDO" x="158" y="34" w="18" h="4" bold="1" align="right"><text>Saldo</text></label>
  <label name="LBS_DATA" x="176" y="34" w="14" h="4" bold="1" align="right"><text>Data</text></label>
  <label name="LBS_CODICE" x="0" y="38" w="28" h="4" bold="1"><text>CODICE</text></label>
  <label name="LBS_DESCRIZIONE" x="28" y="38" w="50" h="4" bold="1"><text>DESCRIZIONE</text></label>
  <label name="LBS_SCAQTA" x="78" y="38" w="18" h="4" bold="1" align="right"><text>QTA'</text></label>
  <label name="LBS_SCAVAL" x="96" y="38" w="22" h="4" bold="1" align="right"><text>VALORE</text></label>
  <label name="LBS_FORNITORE" x="96" y="38" w="62" h="4" bold="1"><text>Fornitore</text></label>
  <label name="LBS_CARQTA" x="118" y="38" w="18" h="4" bold="1" align="right"><text>QTA'</text></label>
  <label name="LBS_CARVAL" x="136" y="38" w="22" h="4" bold="1" align="right"><text>VALORE</text></label>
  <label name="LBS_QTAMOV" x="158" y="38" w="18" h="4" bold="1" align="right"><text>QTA'</text></label>
  <label name="LBS_MOVIMENTO" x="176" y="38" w="14" h="4" bold="1" align="right"><text>Movimento</text></label>
 </band>
 <band kind="groupHeader" group="GRUPPOA" height="5.5">
  <field name="DB_TESTOA" x="0" y="0.5" w="158" h="4.5" bold="1" expression="&quot;&quot;"/>
 </band>
 <band kind="detail" height="4.5" maxRows="41">
  <shape name="FR_SALDO" x="158" y="0" w="18" h="4.5" visibleRule="PP_STAMPA.QTAMOV &gt; 0"/>
  <field name="DB_CODICE" x="0" y="0" w="28" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCRIZIONE" x="28" y="0" w="50" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_QTASCA" x="78" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="QTASCA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_COSSCA" x="96" y="0" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="COSSCA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_DESCFOR" x="96" y="0" w="62" h="4.5" pipeline="PP_STAMPA" field="DESCFOR"/>
  <field name="DB_QTACAR" x="118" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACAR" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_COSCAR" x="136" y="0" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="COSCAR" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_QTAMOV" x="158" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAMOV" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_DATA" x="176" y="0" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="DATA_REG"/>
 </band>
 <band kind="groupFooter" group="GRUPPOB" height="5.5">
  <label name="LBS_TOTGRUB" x="28" y="0.5" w="50" h="4.5" bold="1"><text></text></label>
  <calc name="CB_QTASCA" x="78" y="0.5" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTASCA" calc="sum" format="#,0.###" reset="GRUPPOB"/>
  <calc name="CB_COSSCA" x="96" y="0.5" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSSCA" calc="sum" format="#,0.00" reset="GRUPPOB"/>
  <calc name="CB_QTACAR" x="118" y="0.5" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTACAR" calc="sum" format="#,0.###" reset="GRUPPOB"/>
  <calc name="CB_COSCAR" x="136" y="0.5" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSCAR" calc="sum" format="#,0.00" reset="GRUPPOB"/>
  <calc name="CB_SCARICO" x="158" y="0.5" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTASCA" calc="sum" format="#,0.###" reset="GRUPPOB"/>
 </band>
 <band kind="groupFooter" group="GRUPPOA" height="6">
  <label name="LBS_DESCSUBTOT" x="28" y="1" w="50" h="4.5" bold="1"><text></text></label>
  <calc name="CA_COSSCA" x="96" y="1" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSSCA" calc="sum" format="#,0.00" reset="GRUPPOA"/>
  <calc name="CA_COSCAR" x="136" y="1" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSCAR" calc="sum" format="#,0.00" reset="GRUPPOA"/>
 </band>
 <band kind="groupFooter" group="GRUPPO" height="6">
  <label name="LBS_TOTCOM" x="28" y="1" w="50" h="4.5" bold="1"><text>Totale Commessa</text></label>
  <calc name="CT_COSSCA" x="96" y="1" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSSCA" calc="sum" format="#,0.00" reset="GRUPPO"/>
  <calc name="CT_COSCAR" x="136" y="1" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSCAR" calc="sum" format="#,0.00" reset="GRUPPO"/>
 </band>
 <band kind="summary" height="7">
  <label name="LBS_TOTGEN" x="28" y="1.5" w="50" h="4.5" bold="1"><text>Totale Generale</text></label>
  <calc name="CG_COSSCA" x="96" y="1.5" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSSCA" calc="sum" format="#,0.00"/>
  <calc name="CG_COSCAR" x="136" y="1.5" w="22" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSCAR" calc="sum" format="#,0.00"/>
 </band>
</report>
)~");
}

} // namespace vorn
