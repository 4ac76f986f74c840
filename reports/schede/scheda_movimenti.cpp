/*
 * Computes the movement card of articles, vehicles, miscellaneous codes or groups, then shows or
 * prints it as detail or summary. A year choice opens that year's tables in m_anno; a run packs
 * them with the form's selections into a request, and the calculation fills the work tables XMOV
 * (lines) and SELS (items). The detail grid then walks SELS one item at a time, reading XMOV for
 * the selected year and XANN for another year; the summary comes from a query on XMOV. Apertura
 * has to succeed before a year choice, and a year's tables must be open before a run. The built-in
 * layouts are XML text written for articles and reworked by text replacement for the other cards.
 */
#include "reports/schede/scheda_movimenti.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/causali_selezione.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace vorn {

namespace {

// The files looked for in a year's folder when the settings give no list of their own. The same
// names decide which tables Tutte(file) keeps, so a name dropped here also leaves its table
// closed.
const QStringList kFile_anno_scheda = {
    QStringLiteral("MOVMAG.DBF"),   QStringLiteral("FORNITOR.DBF"), QStringLiteral("CLIENTI.DBF"),
    QStringLiteral("CLIDESTI.DBF"), QStringLiteral("MOVDET.DBF"),   QStringLiteral("CAUSAMAG.DBF"),
    QStringLiteral("FATMOV.DBF"),   QStringLiteral("FATTURE.DBF"),  QStringLiteral("BOLMOV.DBF"),
    QStringLiteral("BOLLE.DBF"),    QStringLiteral("RICMOV.DBF"),   QStringLiteral("RICEVUTE.DBF"),
    QStringLiteral("ARTICOLI.DBF")};

// The work table's index by item, then year, date and number.
const QString kChiave_articolo_scheda = QStringLiteral("UPPER(ARTICOLO)+STR(ANNO,4)+DTOS(DATA_REG)+STR(N_REGISTRA,6)");
// The same on a record without the year (the vehicle card's).
const QString kChiave_voce_scheda = QStringLiteral("UPPER(ARTICOLO)+DTOS(DATA_REG)+STR(N_REGISTRA,6)");
// The detail print's order.
const QString kChiave_stampa_scheda =
    QStringLiteral("GRUPPOLIS+STR(ANNO,4)+PERIODOPRE+DTOS(DATA_REG)+STR(N_REGISTRA,6)");
// STR pads on the left to a fixed width and DTOS gives year, month and day, so the text order of
// these keys is also the order of dates and numbers: 9 becomes "     9" and sorts before "    10".
const QString kChiave_stampa_voce = QStringLiteral("GRUPPOLIS+PERIODOPRE+DTOS(DATA_REG)+STR(N_REGISTRA,6)");

// Serves both the quantity sums in the grid footer and the stock label above the grid, so that the
// two show a quantity in the same way.
QString testoQuantitaScheda(double v)
{
    Formato_picture f;
    f.picture = QStringLiteral("@ZE 999.999.999,999");
    f.decimali = 3;
    f.strip = true;
    return Formatta_picture(v, f);
}

// A card column: the values keep their decimals, the other decimal
// numbers drop their trailing zeros.
ui::GridColumn Colonna_scheda(const QString &griglia, const char *campo, const QString &titolo, int banda, char tipo,
                              int larghezza, const QString &picture)
{
    // A comma in the picture marks a number with decimals. PREZZO, "@ZE 999.999.999,9999", takes
    // the first way; VALCAR is kept out by its name and CAUSALE, "@ZE 999", by having no comma, so
    // both go to Colonna_lista.
    if (tipo == 'N' && picture.contains(u',') && !QLatin1String(campo).startsWith(QLatin1String("VAL")))
        return Colonna_senza_zeri(griglia, campo, titolo, banda, larghezza, picture);
    return Colonna_lista(griglia, campo, titolo, banda, tipo, larghezza, picture);
}

} // namespace

// A list in the settings is returned as it stands, so it has to name the item table itself where
// the card needs one. Otherwise the standard list is used, with the item table added on cards
// other than the article card.
QStringList Scheda_movimenti::File_anno() const
{
    if (!m_scheda.file_anno.isEmpty())
        return m_scheda.file_anno;
    QStringList f = kFile_anno_scheda;
    if (m_scheda.descrittore->voci != Voci_scheda::Articoli)
        f << m_scheda.descrittore->tabella_voci + QStringLiteral(".DBF");
    return f;
}

// The year tables of a card (opened on the year's folder).
struct Scheda_movimenti::Tabelle_anno
{
    // On the article card ARTICOLI is itself the item table, so con_voci is false and voci is left
    // out of Tutte() and of Scheda(). It is still constructed, and Voci_anno() still returns it.
    explicit Tabelle_anno(const Descrittore_scheda &d) : voci(d.tabella_voci), con_voci(d.voci != Voci_scheda::Articoli)
    {
    }
    Tabella voci;
    bool con_voci;
    Tabella articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, clidesti{QStringLiteral("CLIDESTI")},
        depositi{QStringLiteral("DEPOSITI")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        fornitor{QStringLiteral("FORNITOR")}, movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")},
        ricevute{QStringLiteral("RICEVUTE")}, ricmov{QStringLiteral("RICMOV")};
    std::vector<Tabella *> Tutte();
    // Those whose files are in the list (DEPOSITI and the item table
    // always).
    std::vector<Tabella *> Tutte(const QStringList &file);
    Tabelle_scheda Scheda(int anno);
};

// This and the four accessors below return tables of m_anno, the set of the selected year.
// Apri_anno closes and reopens these same objects, so a reference stays valid across a change of
// year while the file behind it changes.
Tabella &Scheda_movimenti::Articoli_anno()
{
    return m_anno->articoli;
}

Tabella &Scheda_movimenti::Voci_anno()
{
    return m_anno->voci;
}

Tabella &Scheda_movimenti::Clienti_anno()
{
    return m_anno->clienti;
}

Tabella &Scheda_movimenti::Fornitori_anno()
{
    return m_anno->fornitor;
}

Tabella &Scheda_movimenti::Destinazioni_anno()
{
    return m_anno->clidesti;
}

std::vector<Tabella *> Scheda_movimenti::Tabelle_anno::Tutte()
{
    std::vector<Tabella *> t{&articoli, &bolle,   &bolmov,   &causamag, &clienti, &clidesti, &depositi,
                             &fatmov,   &fatture, &fornitor, &movdet,   &movmag,  &ricevute, &ricmov};
    if (con_voci)
        t.push_back(&voci);
    return t;
}

// Starts from the full set and drops the tables whose name plus ".DBF" is not in the list,
// whatever the case. A list without CLIDESTI.DBF, as TB_SUEGIUClick passes, therefore leaves
// clidesti out of what gets opened.
std::vector<Tabella *> Scheda_movimenti::Tabelle_anno::Tutte(const QStringList &file)
{
    std::vector<Tabella *> t = Tutte();
    std::erase_if(t, [&](Tabella *x) {
        return x != &depositi && x != &voci && !file.contains(x->Nome() + QStringLiteral(".DBF"), Qt::CaseInsensitive);
    });
    return t;
}

// The result holds pointers into this object, so the set must outlive any request that carries it.
// Tables that are not open, such as a source absent from an earlier year, are passed as null; the
// causals and the deposits are passed without that test.
Tabelle_scheda Scheda_movimenti::Tabelle_anno::Scheda(int anno)
{
    Tabelle_scheda t{
        .anno = anno, .articoli = articoli.IsOpen() ? &articoli : nullptr, .causali = &causamag, .depositi = &depositi};
    if (con_voci)
        t.voci = &voci;
    // Lines and headers are paired by position: movements, invoices, delivery notes, receipts.
    // Calcola and TB_SUEGIUClick fill r.leggi in the same order, so a change here has to be made
    // there too.
    Tabella *righe[] = {&movdet, &fatmov, &bolmov, &ricmov};
    Tabella *testate[] = {&movmag, &fatture, &bolle, &ricevute};
    for (int i = 0; i < 4; ++i) {
        t.righe[i] = righe[i]->IsOpen() ? righe[i] : nullptr;
        t.testate[i] = testate[i]->IsOpen() ? testate[i] : nullptr;
    }
    return t;
}

// The work tables of one form: sels lists the items found and is what F5 and F6 walk, xmov holds
// the lines of the run, xann those of one item in another year, and causali the ticks of the
// causal grid.
struct Scheda_movimenti::Lavoro
{
    Tabella sels, xmov, xann, causali;
};

// The base is built before the members, so scheda.modello and scheda.titolo_excel are still whole
// when read there, although scheda is moved afterwards. The year sets read the descriptor through
// m_scheda, so m_scheda has to be declared before them in the class.
Scheda_movimenti::Scheda_movimenti(QWidget *owner, const Impostazioni &imp, Impostazioni_scheda scheda)
    : Lista_stampa(owner, imp,
                   {.modello = scheda.modello + QStringLiteral(".RTM"),
                    .excel = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Attendere prego ..."),
                    .titolo_excel = scheda.titolo_excel,
                    .margini = true}),
      m_scheda(std::move(scheda)), m_anno(std::make_unique<Tabelle_anno>(*m_scheda.descrittore)),
      m_altro(std::make_unique<Tabelle_anno>(*m_scheda.descrittore)), m_lavoro(std::make_unique<Lavoro>())
{
    const bool maiuscole = m_scheda.didascalie_maiuscole;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
    // Drops what the base class connected from this button to the form, so that one click runs
    // Esegui_scheda(true) and nothing else. TB_PRINT gets the same treatment below.
    QObject::disconnect(TB_STAMPA, nullptr, this, nullptr);
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { Esegui_scheda(true); });
    TB_PRINT->setText(maiuscole ? QStringLiteral(" Esegue la stampa della scheda")
                                : QStringLiteral(" Stampa la Scheda"));
    if (maiuscole)
        TB_PRINT->setToolTip(QStringLiteral("Esegue la stampa della scheda"));
    QObject::disconnect(TB_PRINT, nullptr, this, nullptr);
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick_scheda(); });
    TB_PREV = Comando("TB_PREV", QStringLiteral(" F5"), QStringLiteral("F5 - Articolo precedente"));
    TB_NEXT = Comando("TB_NEXT", QStringLiteral(" F6"), QStringLiteral("F6 - Articolo successivo"));
    QObject::connect(TB_PREV, &QToolButton::clicked, this, [this] { TB_NEXTClick(false); });
    QObject::connect(TB_NEXT, &QToolButton::clicked, this, [this] { TB_NEXTClick(true); });

    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // Just one of the two year controls is created. The rest of the class tells which by testing
    // the pointer, so both must be null before this point.
    if (m_scheda.spin_anno) {
        dxSE_ANNO = Spin_anno(dxTS_DATI);
        QObject::connect(dxSE_ANNO, &QSpinBox::valueChanged, this, [this] { dxSE_ANNOChange(); });
    } else {
        // The combo gets its first entry before the signal is connected, so that entry does not
        // start a year change while the form is still being built. Apertura replaces it with the
        // real years.
        CBX_ANNO = combo("CBX_ANNO", {QStringLiteral("2099")});
        QObject::connect(CBX_ANNO, &QComboBox::currentIndexChanged, this, [this] { CBX_ANNOChange(); });
    }
    CB_ANNIPRE = combo(
        "CB_ANNIPRE", {QStringLiteral("No"), QStringLiteral("1°"), QStringLiteral("1° e 2°"), QStringLiteral("Tutti")});
    CB_TIPOLISTA =
        combo("CB_TIPOLISTA", maiuscole ? QStringList{QStringLiteral("Dettagliata"), QStringLiteral("Riepilogativa")}
                                        : QStringList{QStringLiteral("dettagliata"), QStringLiteral("riepilogativa")});
    CB_DEPOSITO = combo("CB_DEPOSITO", {});
    m_causali = maiuscole ? std::make_unique<Griglia_causali>(
                                dxTS_DATI,
                                Griglia_causali::Didascalie{.banda = QStringLiteral("Selezione Causali da Considerare"),
                                                            .seleziona = QStringLiteral("Sel."),
                                                            .numero = QStringLiteral("N°"),
                                                            .descrizione = QStringLiteral("Descrizione")})
                          : std::make_unique<Griglia_causali>(dxTS_DATI);

    // Detail page.
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    m_pagina_lista = lista->parentWidget();
    auto *testa = new QHBoxLayout();
    LB_D_ARTICOLO = new QLabel(m_pagina_lista);
    LB_D_ARTICOLO->setObjectName(QStringLiteral("LB_D_ARTICOLO"));
    TB_GIU = new ui::ToolButton(QStringLiteral("<"), m_pagina_lista, QStringLiteral("TB_GIU"));
    TB_GIU->setToolTip(QStringLiteral("Anno precedente"));
    LB_D_ANNOSEL = new QLabel(m_pagina_lista);
    LB_D_ANNOSEL->setObjectName(QStringLiteral("LB_D_ANNOSEL"));
    TB_SU = new ui::ToolButton(QStringLiteral(">"), m_pagina_lista, QStringLiteral("TB_SU"));
    TB_SU->setToolTip(QStringLiteral("Anno seguente"));
    auto *giacenza = new QLabel(QStringLiteral(" Giacenza Attuale "), m_pagina_lista);
    LB_D_GIACENZA = new QLabel(m_pagina_lista);
    LB_D_GIACENZA->setObjectName(QStringLiteral("LB_D_GIACENZA"));
    // Reserves room for a long amount, so that the year buttons to the left do not move as the
    // stock changes from item to item.
    LB_D_GIACENZA->setMinimumWidth(LB_D_GIACENZA->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,999")));
    testa->addWidget(LB_D_ARTICOLO, 1);
    testa->addWidget(TB_GIU);
    testa->addWidget(LB_D_ANNOSEL);
    testa->addWidget(TB_SU);
    testa->addWidget(giacenza);
    testa->addWidget(LB_D_GIACENZA);
    // The miscellaneous codes have no stock.
    if (m_scheda.descrittore->voci == Voci_scheda::Vari) {
        giacenza->setVisible(false);
        LB_D_GIACENZA->setVisible(false);
    }
    lista->addLayout(testa);
    QObject::connect(TB_GIU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(-1); });
    QObject::connect(TB_SU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(1); });
    auto *altri = new QHBoxLayout();
    auto pulsante = [this, altri](const char *nome, const QString &testo, const QString &suggerimento) {
        auto *b = new ui::ToolButton(testo, m_pagina_lista, QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        altri->addWidget(b);
        return b;
    };
    TB_TIPO = pulsante("TB_TIPO", QStringLiteral(" per Tipoplogia"),
                       QStringLiteral("ordina il dettaglio per tipologia movimento"));
    TB_DATA =
        pulsante("TB_DATA", QStringLiteral(" per Data"), QStringLiteral("ordina il dettaglio per data movimento"));
    TB_EXCEL_LIS = pulsante("TB_EXCEL", QStringLiteral(" esporta in Excel"), QStringLiteral("Esporta i dati in Excel"));
    TB_REPORT = pulsante("TB_REPORT", QStringLiteral(" lista"), QStringLiteral("Esegue la lista dei movimenti"));
    TB_SELART = pulsante("TB_SELART", QStringLiteral(" Selezione articolo"), QStringLiteral("Selezione articolo"));
    altri->addStretch();
    lista->addLayout(altri);
    QObject::connect(TB_TIPO, &QToolButton::clicked, this, [this] { TB_TIPOClick(); });
    QObject::connect(TB_DATA, &QToolButton::clicked, this, [this] { TB_DATAClick(); });
    QObject::connect(TB_EXCEL_LIS, &QToolButton::clicked, this, [this] { TB_EXCELClick_scheda(); });
    QObject::connect(TB_REPORT, &QToolButton::clicked, this, [this] { TB_REPORTClick(); });
    QObject::connect(TB_SELART, &QToolButton::clicked, this, [this] { TB_SELARTClick(); });

    const QString g = QStringLiteral("DBG_LIS");
    // Titles contain accented letters such as "qtà" and are decoded as UTF-8; field names and
    // pictures are plain ASCII.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_scheda(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza,
                              QString::fromLatin1(picture));
    };
    const char *q = "@ZE 999.999.999,999", *v = "@ZE 9.999.999.999,99";
    // The third argument is the index of the band in titoli_bande, from 0 to 13; the variants
    // below add columns for a band 14. Righe_articolo reads the work table by these field names
    // and keeps its values in this column order.
    std::vector<ui::GridColumn> det{col("CAUSALE", "n.", 0, 'N', 35, "@ZE 999"),
                                    col("DESCCAU", "descrizione", 0, 'C', 170),
                                    col("ANNO", "Anno", 0, 'N', 40, "@ZE 9999"),
                                    col("DESCCLIFOR", "ragione sociale", 1, 'C', 170),
                                    col("N_DOCUMENT", "numero", 2, 'N', 55, "@ZE 999999"),
                                    col("DATA_DOC", "data", 2, 'D', 80),
                                    col("QTAGIA", "x giacenza", 3, 'N', 85, q),
                                    col("QTAINI", "iniziale", 3, 'N', 85, q),
                                    col("QTACAR", "caricata", 3, 'N', 85, q),
                                    col("QTASCA", "scaricata", 3, 'N', 85, q),
                                    col("VALINI", "iniziale", 4, 'N', 95, v),
                                    col("VALCAR", "caricato", 4, 'N', 95, v),
                                    col("VALSCA", "scaricato", 4, 'N', 95, v),
                                    col("N_REGISTRA", "numero", 5, 'N', 55, "@ZE 999999"),
                                    col("DATA_REG", "data", 5, 'D', 80),
                                    col("NUMFAT", "numero", 6, 'N', 55, "@ZE 999999"),
                                    col("DATFAT", "data", 6, 'D', 80),
                                    col("UM", "um", 7, 'C', 30),
                                    col("GARANZIA", "garanzia", 7, 'C', 25),
                                    col("QTA", "qtà", 7, 'N', 85, q),
                                    col("PREZZO", "prezzo", 7, 'N', 95, "@ZE 999.999.999,9999"),
                                    col("IMPODS", "importo", 7, 'C', 95),
                                    col("DSC1", "1", 8, 'N', 45, "@ZE 99,99"),
                                    col("DSC2", "2", 8, 'N', 45, "@ZE 99,99"),
                                    col("DSC3", "listino", 8, 'N', 45, "@ZE 99,99"),
                                    col("MSC1", "1", 9, 'N', 45, "@ZE 99,99"),
                                    col("MSC2", "2", 9, 'N', 45, "@ZE 99,99"),
                                    col("MSC3", "pagamento", 9, 'N', 45, "@ZE 99,99"),
                                    col("PNETTO", "netto", 10, 'N', 95, "@ZE 999.999.999,9999"),
                                    col("N_LAVOFFIC", "n° scheda", 11, 'N', 55, "@ZE 999999"),
                                    col("QTACARCO", "qtà x costo", 12, 'N', 85, q),
                                    col("MMCCMOV", "mmcc", 12, 'N', 40, "@ZE 9999"),
                                    col("SSSSMOV", "ssss", 12, 'N', 40, "@ZE 9999"),
                                    col("TIPOMOV", "Tipo", 12, 'C', 170),
                                    col("PERIODOPRE", "Periodo", 12, 'C', 150),
                                    col("DEP_ENTRA", "entrata", 13, 'N', 40, "@ZE 99"),
                                    col("DEP_ESCE", "uscita", 13, 'N', 40, "@ZE 99"),
                                    col("ARTICOLO", "articolo", 13, 'C', 10),
                                    col("ARTGIA", "giacenza", 13, 'N', 10, q),
                                    col("GRUPPOLIS", "intestazione", 13, 'C', 10),
                                    col("COD_ART_FO", "fornitore", 13, 'C', 10),
                                    col("DESCART", "descrizione", 13, 'C', 10)};
    // The variants' own fields of the line.
    switch (m_scheda.descrittore->voci) {
    case Voci_scheda::Mezzi:
        // Position 2 puts the frame after the causal's number and description, still in band 0,
        // and pushes ANNO one place to the right.
        det.insert(det.begin() + 2, col("TELAIO", "telaio", 0, 'C', 150));
        break;
    case Voci_scheda::Vari:
        det.push_back(col("DESCPUN", "descrizione", 14, 'C', 250));
        break;
    case Voci_scheda::Gruppi:
        // Band 14 does not exist yet: the 14 titles below take indexes 0 to 13, and the title
        // "ARTICOLO" appended for groups becomes index 14.
        det.push_back(col("ARTCOD", "codice", 14, 'C', 150));
        det.push_back(col("ARTDES", "descrizione", 14, 'C', 250));
        break;
    case Voci_scheda::Articoli:
        break;
    }
    for (ui::GridColumn &c : det) {
        // The line's own quantity is not summed.
        if (c.field.startsWith(u"QTA") && c.field != u"QTA") {
            Piede_somma(c);
            c.summaryText = [](double x) { return testoQuantitaScheda(x); };
        } else if (c.field.startsWith(u"VAL")) {
            Piede_somma(c);
        }
        if (c.field == u"QTAGIA")
            c.color = QColor(240, 202, 166);
        // Hidden, but they must stay in the list: sorting, grouping, the item heading, the stock
        // label and the status text find them through Colonna(), and a print of the shown rows
        // takes its data from this grid.
        if (c.field == u"ANNO" || c.field == u"PERIODOPRE" || c.field == u"TIPOMOV" || c.field == u"ARTICOLO" ||
            c.field == u"ARTGIA" || c.field == u"GRUPPOLIS" || c.field == u"COD_ART_FO" || c.field == u"DESCART")
            c.visible = false;
    }
    // The position of a title is the band number used by the columns above, so both lists must
    // keep the same 14 entries in the same order.
    const QStringList titoli_bande = maiuscole ? QStringList{QStringLiteral("Causale"),
                                                             QStringLiteral("Cliente / Fornitore"),
                                                             QStringLiteral("Documento"),
                                                             QStringLiteral("QUANTITA'"),
                                                             QStringLiteral("VALORE"),
                                                             QStringLiteral("Registrazione"),
                                                             QStringLiteral("Altro riferimento"),
                                                             QStringLiteral("Dati Dettaglio"),
                                                             QStringLiteral("% Sconti Dettaglio"),
                                                             QStringLiteral("% Sconti Movimento"),
                                                             QStringLiteral("Prezzo"),
                                                             QStringLiteral("Officina"),
                                                             QStringLiteral("Altri dati"),
                                                             QStringLiteral("DEPOSITO")}
                                               : QStringList{QStringLiteral("causale"),
                                                             QStringLiteral("cliente o fornitore"),
                                                             QStringLiteral("documento"),
                                                             QStringLiteral("QUANTITA'"),
                                                             QStringLiteral("VALORE"),
                                                             QStringLiteral("registrazione"),
                                                             QStringLiteral("altro riferimento"),
                                                             QStringLiteral("dati dettaglio movimento"),
                                                             QStringLiteral("% sconti dettaglio"),
                                                             QStringLiteral("% sconti movimento"),
                                                             QStringLiteral("prezzo"),
                                                             QStringLiteral("officina"),
                                                             QStringLiteral("altri dati"),
                                                             QStringLiteral("DEPOSITO")};
    std::vector<ui::GridBand> bande;
    for (const QString &t : titoli_bande)
        bande.push_back({t});
    // The vehicle's frame in an untitled band of its own after the causal.
    if (maiuscole && m_scheda.descrittore->voci == Voci_scheda::Mezzi) {
        // Makes room for the new band at index 1: TELAIO goes from 0 to 1, DESCCLIFOR from 1 to 2
        // and DEP_ENTRA from 13 to 14, while the causal's columns stay at 0. The title inserted
        // below has to match this shift.
        for (ui::GridColumn &c : det)
            if (c.band >= 1 || c.field == u"TELAIO")
                ++c.band;
        bande.insert(bande.begin() + 1, ui::GridBand{QString()});
    }
    if (m_scheda.descrittore->voci == Voci_scheda::Vari) {
        // The code's own description after the account.
        for (ui::GridColumn &c : det)
            if (c.field == u"DESCPUN")
                c.band = 2;
            else if (c.band >= 2)
                ++c.band;
        // The loop moved DESCPUN from 14 to 2 and, for example, N_DOCUMENT from 2 to 3, so the new
        // title belongs at index 2. Testing DESCPUN first matters, since the general shift would
        // send it to 15.
        bande.insert(bande.begin() + 2, ui::GridBand{QStringLiteral("Dettaglio")});
    } else if (m_scheda.descrittore->voci == Voci_scheda::Gruppi)
        bande.push_back({QStringLiteral("ARTICOLO")});
    m_dettaglio = std::make_unique<Lista_selezione>(m_pagina_lista, g, std::move(det), std::move(bande));
    lista->addWidget(m_dettaglio->griglia, 1);

    // Summary page.
    QVBoxLayout *riep = Pagina("dxTS_RIEPILOGO", QStringLiteral("Lista Riepilogativa"));
    m_pagina_riepilogo = riep->parentWidget();
    TB_EXCEL_ART =
        new ui::ToolButton(QStringLiteral(" esporta in Excel"), m_pagina_riepilogo, QStringLiteral("TB_EXCELART"));
    TB_EXCEL_ART->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    QObject::connect(TB_EXCEL_ART, &QToolButton::clicked, this, [this] { TB_EXCELClick_scheda(); });
    riep->addWidget(TB_EXCEL_ART, 0, Qt::AlignLeft);
    const QString a = QStringLiteral("DBG_ART");
    auto cola = [&a](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                     const char *picture = "") {
        return Colonna_scheda(a, campo, QString::fromUtf8(titolo), banda, tipo, larghezza,
                              QString::fromLatin1(picture));
    };
    // The other cards' captions.
    auto cola2 = [&cola, maiuscole](const char *campo, const char *titolo, const char *titolo_voci, int banda,
                                    char tipo, int larghezza, const char *picture = "") {
        return cola(campo, maiuscole ? titolo_voci : titolo, banda, tipo, larghezza, picture);
    };
    // Two bands are used: 0 for the item's code and description, 1 for its figures. The fields
    // match the columns that Istruzione selects, except UM, which the query does not return.
    std::vector<ui::GridColumn> art{cola2("ARTICOLO", "codice", "Codice", 0, 'C', 140),
                                    cola2("DESCART", "descrizione", "Descrizione", 0, 'C', 240),
                                    cola2("QTAINI", "qtà iniziale", "Qtà iniziale", 1, 'N', 85, q),
                                    cola2("QTACAR", "qtà caricata", "Qtà Caricata", 1, 'N', 85, q),
                                    cola2("QTASCA", "qtà scaricata", "Qtà Scaricata", 1, 'N', 85, q),
                                    cola2("QTAGIA", "qtà x giacenza", "Qtà x Giacenza", 1, 'N', 85, q),
                                    cola2("ARTGIA", "giacenza attuale", "Giacenza attuale", 1, 'N', 85, q),
                                    cola2("VALINI", "valore iniziale", "Valore iniziale", 1, 'N', 95, v),
                                    cola2("VALCAR", "valore caricato", "Valore Caricato", 1, 'N', 95, v),
                                    cola2("VALSCA", "valore scaricato", "Valore Scaricato", 1, 'N', 95, v),
                                    cola2("QTACARCO", "qtà x costo", "Qtà x costo", 1, 'N', 85, q),
                                    cola2("UM", "um", "Um", 1, 'C', 30),
                                    cola2("COD_ART_FO", "articolo fornitore", "Articolo Fornitore", 1, 'C', 140),
                                    cola2("DESCCLIFOR", "fornitore abituale", "fornitore abituale", 1, 'C', 10)};
    for (ui::GridColumn &c : art) {
        if (c.field.startsWith(u"VAL"))
            Piede_somma(c);
        if (c.field == u"DESCCLIFOR")
            c.visible = false;
        // The unit on the miscellaneous and group cards only (left empty).
        if (c.field == u"UM" &&
            (m_scheda.descrittore->voci != Voci_scheda::Vari && m_scheda.descrittore->voci != Voci_scheda::Gruppi))
            c.visible = false;
        // The miscellaneous codes have no stock.
        if (m_scheda.descrittore->voci == Voci_scheda::Vari &&
            (c.field == u"QTAGIA" || c.field == u"ARTGIA" || c.field == u"QTACARCO"))
            c.visible = false;
        // Only articles and groups carry the supplier's code.
        if (c.field == u"COD_ART_FO" &&
            (m_scheda.descrittore->voci == Voci_scheda::Mezzi || m_scheda.descrittore->voci == Voci_scheda::Vari))
            c.visible = false;
        if (c.field == u"QTAGIA")
            // The stock the card works out against the article's.
            c.rowColor = [](const ui::GridRow &r) {
                const double qtagia = r.value(QStringLiteral("QTAGIA")).toDouble();
                const double artgia = r.value(QStringLiteral("ARTGIA")).toDouble();
                // The two stocks are compared through Arrotonda with 3, and just when neither is
                // 0. A worked-out stock of -3 against 5 gets this first colour; -3 against -3, or
                // against 0, falls through to the colour for negative stock.
                if (qtagia != 0 && artgia != 0 && Arrotonda(3, qtagia) != Arrotonda(3, artgia))
                    return QColor(255, 232, 198);
                if (qtagia < 0)
                    return QColor(251, 213, 202);
                return QColor();
            };
    }
    // The first band takes the summary's own title, or the article band's title when the settings
    // leave it empty.
    m_riepilogo = std::make_unique<Lista_selezione>(
        m_pagina_riepilogo, a, std::move(art),
        std::vector<ui::GridBand>{
            {m_scheda.banda_riepilogo.isEmpty() ? m_scheda.banda_articolo : m_scheda.banda_riepilogo, true},
            {QStringLiteral(" ")}});
    riep->addWidget(m_riepilogo->griglia, 1);
    // The detail grid is the current one until a run decides; Esegui_scheda sets the grid again
    // for the kind of list it shows. The form keeps ownership of both lists and passes plain
    // pointers.
    Imposta_griglia(m_dettaglio.get(), m_pagina_lista);
}

// Defined here because the unique_ptr members need the complete types Tabelle_anno and Lavoro to
// destroy them, and those are defined in this source.
Scheda_movimenti::~Scheda_movimenti() = default;

// Creates and opens the work tables, opens the company table, then loads the deposits and the
// years. It returns false at the first step that fails. No year table is opened here: that is left
// to CBX_ANNOChange.
bool Scheda_movimenti::Apertura()
{
    const Sessione &s = Sessione_corrente();
    const QString area = s.Area_comune_2;
    Lavoro &l = *m_lavoro;
    // The card's sigla keeps the work files of different cards apart: a sigla "ABC" gives
    // _ABCSELS.DBF. Istruzione builds the XMOV name again by the same rule, so the two places must
    // change together.
    const QString sels = QLatin1Char('_') + m_scheda.sigla + QStringLiteral("SELS.DBF");
    const QString xmov = QLatin1Char('_') + m_scheda.sigla + QStringLiteral("XMOV.DBF");
    const QString xann = QLatin1Char('_') + m_scheda.sigla + QStringLiteral("XANN.DBF");
    const Descrittore_scheda &d = *m_scheda.descrittore;
    const QString causali = m_scheda.causali + QStringLiteral(".DBF");
    Nuova_tabella_lavoro tracciato_sels = Tracciato_articoli_scheda(area, sels);
    if (d.voci == Voci_scheda::Mezzi) {
        // The vehicles processed: code and description only.
        tracciato_sels.nomi.removeLast();
        // The four lists describe the fields by position, so the last entry has to go from each of
        // them or names, types and widths no longer match.
        tracciato_sels.tipi.pop_back();
        tracciato_sels.larghezze.pop_back();
        tracciato_sels.decimali.pop_back();
    }
    // The tests run from left to right and stop at the first failure: the tables are created
    // before any of them is opened again under its file name. The causal table is made and opened
    // when the settings name one; without it l.causali stays closed and Carica_causali leaves the
    // grid unlinked.
    if (!Crea_tabella_lavoro(l.sels, tracciato_sels) ||
        (!m_scheda.causali.isEmpty() &&
         !Crea_tabella_lavoro(l.causali, {.cartella = area,
                                          .file = causali,
                                          .nomi = {"CODICE", "DESCCAU", "SELEZIONA", "TIPO"},
                                          .tipi = {'N', 'C', 'L', 'C'},
                                          .larghezze = {3, 30, 1, 1},
                                          .decimali = {0, 0, 0, 0}})) ||
        !Crea_tabella_lavoro(l.xmov, Tracciato_scheda(area, xmov, d)) ||
        !Crea_tabella_lavoro(l.xann, Tracciato_scheda(area, xann, d)) ||
        (!m_scheda.causali.isEmpty() && !Apri_file_tabella(l.causali, true, causali, {}, area, true)) ||
        !Apri_file_tabella(l.sels, true, sels, {}, area, true) ||
        !Apri_file_tabella(l.xmov, true, xmov, {}, area, true) ||
        !Apri_file_tabella(l.xann, true, xann, {}, area, true))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true))
        return false;
    m_gestione_depositi = Carica_depositi(CB_DEPOSITO);
    m_minimo = vorn::Anno_minimo(s.Anno_lavoro);
    if (CBX_ANNO) {
        // Clearing and filling the combo moves its index. With the signals let through,
        // CBX_ANNOChange would run on a half-filled list.
        const QSignalBlocker b(CBX_ANNO);
        CBX_ANNO->clear();
        CBX_ANNO->addItems(Anni_lista(s.Anno_lavoro, m_minimo));
    }
    // -1 stands for no year open, so the next year choice finds a difference and opens its tables.
    m_anno_aperte = -1;
    return true;
}

// The position in the combo is taken as the deposit number, so the order of its entries matters. 0
// means no single deposit; an index of -1, nothing chosen, is raised to 0.
int Scheda_movimenti::Deposito() const
{
    return m_gestione_depositi ? std::max(0, CB_DEPOSITO->currentIndex()) : 0;
}

void Scheda_movimenti::Campi_date_numeri()
{
    Righe_intervalli(ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN);
}

void Scheda_movimenti::Campi_documento()
{
    AE_DOCUMENTO = Numero("AE_DOCUMENTO", 6);
    Riga(QStringLiteral("N° documento"), {AE_DOCUMENTO});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    // The deposit combo was created in the constructor, before the document field, and Qt's
    // default tab order follows creation. These two calls put it between the document and the job
    // fields, as they are seen.
    QWidget::setTabOrder(AE_DOCUMENTO, CB_DEPOSITO);
    QWidget::setTabOrder(CB_DEPOSITO, AE_COMMESSA);
}

// Returns true when the field left is AE_COMMESSA and its lookup has run. A form that did not
// build that field gets false.
bool Scheda_movimenti::Uscita_commessa(QWidget *w)
{
    if (!AE_COMMESSA || w != AE_COMMESSA)
        return false;
    Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
    return true;
}

// A form without the date fields gives an invalid QDate here, as does Data_finale. Calcola turns
// an invalid date into the first or last day of the year, and Periodo_stampa leaves it out of the
// text.
QDate Scheda_movimenti::Data_iniziale() const
{
    return ME_DATAINI ? ME_DATAINI->date() : QDate();
}

QDate Scheda_movimenti::Data_finale() const
{
    return ME_DATAFIN ? ME_DATAFIN->date() : QDate();
}

// Copies numbers, accounts, document and job from the form into the request. It reads the fields
// without testing the pointers, so Campi_date_numeri and Campi_documento must have built them
// first.
void Scheda_movimenti::Selezione_conto(Richiesta_scheda &r) const
{
    r.numero_iniziale = Stringa_in_intero(AE_NUMEROINI->text());
    r.numero_finale = Stringa_in_intero(AE_NUMEROFIN->text());
    // An upper number below 1 means no upper limit: from 10 to 0 becomes 10 to 999999, the largest
    // number that fits the six digits of the registration keys.
    if (r.numero_finale < 1)
        r.numero_finale = 999999;
    // An account counts when both its codes are at least 1; one code alone leaves the request
    // without it.
    if (Mmcc() >= 1 && Ssss() >= 1) {
        r.mmcc_cliente = Mmcc();
        r.ssss_cliente = Ssss();
        r.nome_conto = LB_D_CLIENTE->text().trimmed();
    }
    const int mf = Stringa_in_intero(AE_MMCC_FOR->text()), sf = Stringa_in_intero(AE_SSSS_FOR->text());
    if (mf >= 1 && sf >= 1) {
        r.mmcc_fornitore = mf;
        r.ssss_fornitore = sf;
        // With a customer and a supplier both selected the customer's name stays, and the
        // supplier's fills in when no name has been set.
        if (r.nome_conto.isEmpty())
            r.nome_conto = LB_D_FORNITORE->text().trimmed();
    }
    r.documento = Stringa_in_intero(AE_DOCUMENTO->text());
    r.commessa = Stringa_in_intero(AE_COMMESSA->text());
}

// Words the number range by which ends are above 0: 5 and 20 give "da Numero 5 a Numero 20", 5 and
// 0 give "da Numero 5", 0 and 0 an empty text. The two trailing spaces separate it from what is
// joined after it.
QString Scheda_movimenti::Stampa_numeri() const
{
    const int da = Stringa_in_intero(AE_NUMEROINI->text()), a = Stringa_in_intero(AE_NUMEROFIN->text());
    if (da > 0 && a > 0)
        return QStringLiteral("da Numero %1 a Numero %2  ").arg(da).arg(a);
    if (a > 0)
        return QStringLiteral("fino a Numero %1  ").arg(a);
    if (da > 0)
        return QStringLiteral("da Numero %1  ").arg(da);
    return {};
}

// Prints the dates as typed, even when empty, and needs both date fields to exist. Periodo_stampa
// instead words the period by which dates are valid.
QString Scheda_movimenti::Periodo_digitato() const
{
    return QStringLiteral("Periodo elaborato dal ") + ME_DATAINI->dateText() + QStringLiteral(" al ") +
           ME_DATAFIN->dateText();
}

QString Scheda_movimenti::Date_e_numeri_digitati() const
{
    return QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
           ME_DATAFIN->dateText() + QString(6, QLatin1Char(' ')) + QStringLiteral("Da Numero : ") +
           AE_NUMEROINI->text() + QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text() + QString(5, QLatin1Char(' ')) +
           Stampa_conto();
}

// Uses the same conditions as Selezione_conto, so the printed line names an account when it really
// took part in the selection. Each part ends with two spaces, so the parts can be joined in any
// combination.
QString Scheda_movimenti::Stampa_conto() const
{
    QString t;
    if (Mmcc() > 0 && Ssss() > 0)
        t += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text().trimmed() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_MMCC_FOR->text()) > 0 && Stringa_in_intero(AE_SSSS_FOR->text()) > 0)
        t += QStringLiteral("Fornitore : ") + LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_DOCUMENTO->text()) > 0)
        t += QStringLiteral("N. Documento : ") + AE_DOCUMENTO->text().trimmed() + QStringLiteral("  ");
    return t;
}

// Brings the form back to its starting state: no result, empty work tables, the working year
// selected. It also runs after a print, after an empty result and after a run that failed, so it
// must cope with tables that are not open.
void Scheda_movimenti::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    m_dettaglio->Svuota();
    m_riepilogo->Svuota();
    Lavoro &l = *m_lavoro;
    for (Tabella *t : {&l.xmov, &l.xann, &l.sels})
        if (t->IsOpen()) {
            // Indexes are closed before the records are removed, so an index of the last run does
            // not stay attached; Esegui_scheda builds a new one when it shows a detail.
            t->CloseIndexes();
            t->Zap();
        }
    // Cleared before CBX_ANNOChange below, which sets it again if the working year's tables cannot
    // be opened.
    m_non_aperte = false;
    const Sessione &s = Sessione_corrente();
    m_anno_selezionato = m_anno_scheda = s.Anno_lavoro;
    m_prima = true;
    m_per_tipo = false;
    m_articolo.clear();
    if (dxSE_ANNO) {
        // From the earliest year to the working year, set with the handler
        // disarmed; the year choice then runs once.
        m_minimo = vorn::Anno_minimo(s.Anno_lavoro);
        const QSignalBlocker b(dxSE_ANNO);
        dxSE_ANNO->setRange(m_minimo, s.Anno_lavoro);
        dxSE_ANNO->setValue(s.Anno_lavoro);
        dxSE_ANNO->setEnabled(m_minimo != s.Anno_lavoro);
    } else if (CBX_ANNO->count() > 0) {
        const QSignalBlocker b(CBX_ANNO);
        CBX_ANNO->setCurrentIndex(0);
    }
    // Called by hand because the controls above were set with their signals blocked. That way the
    // year is opened and the page cleared once, even when the value did not change.
    CBX_ANNOChange();
    CB_ANNIPRE->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    // Comes after the year choice, which clears the controls of the data page. Entry 0 stands for
    // no single deposit, and -1 leaves the combo blank where deposits are not kept.
    CB_DEPOSITO->setCurrentIndex(m_gestione_depositi ? 0 : -1);
    if (ME_DATAELAB)
        ME_DATAELAB->setFocus();
}

// Opens the tables of a year in m_anno and records the year in m_anno_aperte. False means the year
// could not be opened; messaggi tells whether the folder lookup may speak to the user, and is
// false for the silent return to the working year.
bool Scheda_movimenti::Apri_anno(int anno, bool messaggi)
{
    // The year choice checks the year's area for the documents; the
    // working year's tables come from Area_1 whatever its check says.
    const QString oggetto = QStringLiteral("documenti");
    if (messaggi && m_scheda.controlla_anno_lavoro && anno == Sessione_corrente().Anno_lavoro)
        Controlla_area_anno(anno, File_anno(), oggetto, true);
    // An empty folder ends the method before any table is touched, so the year that was open stays
    // open.
    const QString cartella = Cartella_anno_lista(anno, File_anno(), oggetto, messaggi);
    if (cartella.isEmpty())
        return false;
    // Tried on the spare set first: a year that fails to open leaves the
    // open year's tables as they were.
    std::vector<Tabella *> prova = m_altro->Tutte(File_anno());
    if (!Apri_tabelle_anno(cartella, prova))
        return false;
    // The trial set has done its work once the folder proved readable, and it is closed before the
    // same files are opened through m_anno.
    for (Tabella *t : prova)
        t->Close();
    // The whole set is closed, not just the tables of the list, so none of them is left open on
    // the folder of the former year.
    for (Tabella *x : m_anno->Tutte())
        x->Close();
    std::vector<Tabella *> t = m_anno->Tutte(File_anno());
    const bool ok = Apri_tabelle_anno(cartella, t);
    // If the second opening fails the former tables are already closed, so the year becomes -1 and
    // no later choice takes the set for a usable one.
    m_anno_aperte = ok ? anno : -1;
    return ok;
}

// The cast gives both branches of the conditional a common type: a spin box pointer and a combo
// pointer do not convert to each other.
QWidget *Scheda_movimenti::Campo_anno() const
{
    return dxSE_ANNO ? static_cast<QWidget *>(dxSE_ANNO) : CBX_ANNO;
}

// Opens the tables of the chosen year if they are not open yet, falls back on the working year
// when that fails, then clears the data page and reloads the causals. Azzera_variabili calls it
// directly, and the spin box reaches it through dxSE_ANNOChange or the combo through its signal.
void Scheda_movimenti::CBX_ANNOChange()
{
    // m_in_scelta is Cambio_anno_attivo off: a value put back below runs
    // nothing.
    if (m_in_scelta)
        return;
    m_in_scelta = true;
    int anno = dxSE_ANNO ? dxSE_ANNO->value() : CBX_ANNO->currentText().toInt();
    // An empty combo or a text that is not a number converts to 0, and then the working year is
    // used.
    if (anno <= 0)
        anno = Sessione_corrente().Anno_lavoro;
    // Pulisci_form below clears the data page, where the processing date may stand, so its text is
    // kept here and put back afterwards.
    const QString data = ME_DATAELAB ? ME_DATAELAB->text() : QString();
    if (anno != m_anno_aperte) {
        if (!Apri_anno(anno, true)) {
            // Back to the working year.
            anno = Sessione_corrente().Anno_lavoro;
            if (dxSE_ANNO) {
                const QSignalBlocker b(dxSE_ANNO);
                dxSE_ANNO->setValue(anno);
            } else {
                const QSignalBlocker b(CBX_ANNO);
                CBX_ANNO->setCurrentIndex(0);
            }
            // The failed year may have left the working year open, and then nothing needs opening.
            // If the working year cannot be opened either, m_non_aperte makes Esegui_scheda refuse
            // to run.
            if (anno != m_anno_aperte && !Apri_anno(anno, false))
                m_non_aperte = true;
        }
    }
    m_anno_selezionato = m_anno_scheda = anno;
    Pulisci_form(dxTS_DATI);
    if (ME_DATAELAB)
        ME_DATAELAB->setText(data);
    CB_ANNIPRE->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    m_ordine = 1;
    // Without open tables there is nothing to load: Carica_causali reads CAUSAMAG of the year set.
    if (!m_non_aperte) {
        Dopo_scelta_anno();
        Carica_causali();
    }
    LB_D_ANNOSEL->setText(QString::number(m_anno_scheda));
    m_in_scelta = false;
}

void Scheda_movimenti::Carica_causali()
{
    // The grid is unlinked from its work table while it is refilled, so loading does not write
    // into the rows of the former year. It is linked again at the end, when table and grid hold
    // the same rows.
    m_causali->Collega(nullptr);
    m_causali->Carica(m_anno->causamag, m_scheda.tipi_causali);
    // The grid's rows into its work table, every tick written back there.
    Tabella &t = m_lavoro->causali;
    // The table stays closed when the settings name no causal file; the grid then works alone, and
    // the run reads the ticks from its rows.
    if (!t.IsOpen())
        return;
    try {
        t.Zap();
        for (const Causale_griglia &c : m_causali->Righe()) {
            t.AppendBlank();
            t.ReplaceDouble("CODICE", c.codice);
            t.ReplaceString("DESCCAU", c.descrizione);
            t.ReplaceLogical("SELEZIONA", c.seleziona);
            t.ReplaceString("TIPO", c.tipo);
            t.Commit();
        }
    } catch (const TableError &e) {
        // The grid is left unlinked and the form marked as not ready, so no run starts on a causal
        // table that is half written.
        Errore_tabella(t, e);
        m_non_aperte = true;
        return;
    }
    m_causali->Collega(&t);
}

// Words the period by which of the two dates are valid. With neither, the text says the period is
// complete, and the run covers 1 January to 31 December of the selected year.
QString Scheda_movimenti::Periodo_stampa() const
{
    const QDate da = Data_iniziale(), a = Data_finale();
    if (da.isValid() && a.isValid())
        return QStringLiteral("Periodo elaborato dal ") + da.toString(QStringLiteral("dd.MM.yyyy")) +
               QStringLiteral(" al ") + a.toString(QStringLiteral("dd.MM.yyyy"));
    if (da.isValid())
        return QStringLiteral("Periodo elaborato dal ") + da.toString(QStringLiteral("dd.MM.yyyy"));
    if (a.isValid())
        return QStringLiteral("Periodo elaborato fino al ") + a.toString(QStringLiteral("dd.MM.yyyy"));
    return QStringLiteral("Periodo elaborato Completo");
}

// Gives the label texts of the prints as pairs of name and text. Each label appears twice, plain
// and with a final "R", because the built-in summary names its labels that way: LBS_INTE1 in the
// detail, LBS_INTE1R in the summary.
std::vector<std::pair<QString, QString>> Scheda_movimenti::Etichette() const
{
    std::vector<std::pair<QString, QString>> e;
    const QString deposito = Deposito() > 0 ? QStringLiteral("Deposito : ") + CB_DEPOSITO->currentText() : QString();
    const QString data = ME_DATAELAB ? ME_DATAELAB->text() : QString();
    for (const QString &suffisso : {QString(), QStringLiteral("R")}) {
        e.emplace_back(QStringLiteral("LBS_INTEPER") + suffisso, Periodo_stampa());
        e.emplace_back(QStringLiteral("LBS_INTE1") + suffisso, Selezioni_stampa_1());
        e.emplace_back(QStringLiteral("LBS_INTE2") + suffisso, Selezioni_stampa_2());
        e.emplace_back(QStringLiteral("LBS_INTE3") + suffisso, Selezioni_stampa_3());
        e.emplace_back(QStringLiteral("LBS_INTE4") + suffisso, Selezioni_stampa_4());
        e.emplace_back(QStringLiteral("LBS_DEPOSITO") + suffisso, deposito);
        e.emplace_back(QStringLiteral("LBS_DATAELAB") + suffisso, data);
    }
    return e;
}

void Scheda_movimenti::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    // The orders refer to columns by position: 1 is ARTICOLO, 2 DESCART, 3 COD_ART_FO. The first
    // three columns of the SELECT must therefore stay where they are. The value of m_ordine is the
    // one the reports receive as their tag.
    static const char *const ordini[] = {"ORDER BY 1,2,3 ", "ORDER BY 2,1,3 ", "ORDER BY 3,1,2 "};
    const QString da = QStringLiteral("FROM [") + Sessione_corrente().Area_comune_2 + QLatin1Char('/') +
                       QLatin1Char('_') + m_scheda.sigla + QStringLiteral("XMOV] ");
    // The vehicle query has no supplier's code, so its third column is ARTGIA and only two orders
    // exist: 2 sorts by description, any other value by code.
    if (m_scheda.descrittore->voci == Voci_scheda::Mezzi) {
        sql = QStringLiteral("SELECT ARTICOLO,DESCART,ARTGIA,ARTINI, "
                             "QTACAR,QTACARCO,QTASCA,QTAGIA,QTAINI,VALCAR,VALSCA,VALINI,RECART ") +
              da + QLatin1String(m_ordine == 2 ? "ORDER BY 2,1 " : "ORDER BY 1,2 ");
        return;
    }
    // The field names here are repeated in the pipeline of Layout_riepilogo, in the same order.
    // The clamp keeps the index inside the array: an order of 0 sorts like 1, and 7 like 3.
    sql = QStringLiteral("SELECT ARTICOLO,DESCART,COD_ART_FO,ARTGIA,ARTINI, "
                         "QTACAR,QTACARCO,QTASCA,QTAGIA,QTAINI,VALCAR,VALSCA,VALINI,RECART,DESCCLIFOR ") +
          da + QLatin1String(ordini[std::clamp(m_ordine, 1, 3) - 1]);
}

// An earlier year: its articles and causals, and each source whose header
// and line tables are there with the indexes the pass reads (a source
// without them is not read in that year).
bool Scheda_movimenti::Apri_anno_precedente(const QString &cartella, Tabelle_anno &t, bool per_conto)
{
    // Articles, causals and, where the card has one, the item table are required: if they do not
    // open, the year is dropped.
    std::vector<Tabella *> base{&t.articoli, &t.causamag};
    if (t.con_voci)
        base.push_back(&t.voci);
    if (!Apri_tabelle_anno(cartella, base))
        return false;
    // For each source: the line and header tables, their file names, the index of the headers, and
    // the two indexes of the lines, by account and by item. The last two are alternatives, chosen
    // by per_conto.
    const struct
    {
        Tabella *righe, *testate;
        const char *file_righe, *file_testate, *indice_testate, *per_conto, *per_articolo;
    } fonti[] = {{&t.movdet, &t.movmag, "MOVDET", "MOVMAG", "MOVMREG", "MOVDCLI", "MOVDART"},
                 {&t.fatmov, &t.fatture, "FATMOV", "FATTURE", "FATTURE", "FATMOVCL", "FATMOVAR"},
                 {&t.bolmov, &t.bolle, "BOLMOV", "BOLLE", "BOLLANUM", "BOLMOVCL", "BOLMOVAR"},
                 {&t.ricmov, &t.ricevute, "RICMOV", "RICEVUTE", "RICEVUTE", "RICMOVCL", "RICMOVAR"}};
    for (const auto &f : fonti) {
        const QStringList file{QString::fromLatin1(f.file_testate) + QStringLiteral(".DBF"),
                               QString::fromLatin1(f.indice_testate) + QStringLiteral(".NTX"),
                               QString::fromLatin1(f.file_righe) + QStringLiteral(".DBF"),
                               QString::fromLatin1(per_conto ? f.per_conto : f.per_articolo) + QStringLiteral(".NTX")};
        // All four files must be found. For movements by item these are MOVMAG.DBF, MOVMREG.NTX,
        // MOVDET.DBF and MOVDART.NTX. A source passed over keeps its tables closed, and Scheda()
        // then gives null for them.
        if (std::all_of(file.begin(), file.end(),
                        [&cartella](const QString &n) { return !Cerca_file_percorso(n, cartella).isEmpty(); }))
            Apri_tabelle_anno(cartella, {f.righe, f.testate});
    }
    return true;
}

// Empties the work tables, builds the request from the form and runs the calculation. The result
// stays in m_esito and in the tables xmov and sels. The return value tells whether the calculation
// was completed, not whether it found any line.
bool Scheda_movimenti::Calcola()
{
    const Sessione &s = Sessione_corrente();
    Lavoro &l = *m_lavoro;
    l.xmov.CloseIndexes();
    l.xmov.Zap();
    l.sels.Zap();
    Richiesta_scheda r;
    r.descrittore = m_scheda.descrittore;
    r.anno = m_anno->Scheda(m_anno_scheda);
    r.clienti = &m_anno->clienti;
    r.fornitori = &m_anno->fornitor;
    r.scheda = &l.xmov;
    r.selezionati = &l.sels;
    r.avanzamento = Barra();
    r.riepilogo = CB_TIPOLISTA->currentIndex() == 1;
    // A missing end of the period is filled from the year: with 2099 selected and no dates, the
    // run goes from 01.01.2099 to 31.12.2099.
    r.data_iniziale = Data_iniziale().isValid() ? Data_iniziale() : QDate(m_anno_scheda, 1, 1);
    r.data_finale = Data_finale().isValid() ? Data_finale() : QDate(m_anno_scheda, 12, 31);
    r.deposito = Deposito();
    r.gestione_depositi = m_gestione_depositi;
    const std::vector<Causale_griglia> righe = m_causali->Righe();
    r.causali_selezionate = Causali_selezionate(righe);
    // all_of is also true on an empty list, so a card without causals counts as having them all
    // ticked.
    r.tutte_le_causali = std::all_of(righe.begin(), righe.end(), [](const Causale_griglia &c) { return c.seleziona; });
    // The variant adds its own selections. It has to run before the sources are chosen below,
    // because the destination it may set is one of the things they depend on.
    Selezione(r);
    // Kept after the run because Carica_righe shows or hides the DESCPUN column by it on the
    // miscellaneous card.
    m_codici_punto = r.codici_punto;
    const Fonti_causali f = Fonti_delle_causali(righe, !r.destinazione.trimmed().isEmpty());
    r.leggi[0] = f.movimenti;
    r.leggi[1] = f.fatture;
    r.leggi[2] = f.ddt;
    r.leggi[3] = f.ricevute;

    // The earlier years, each opened once for the run.
    std::vector<std::unique_ptr<Tabelle_anno>> precedenti;
    const int scelta = CB_ANNIPRE->currentIndex();
    if (!r.riepilogo && scelta > 0) {
        // The choice gives the number of years to go back, and 3 means down to the earliest. With
        // 2099 selected, 2 reads 2098 and 2097; the loop also stops at m_minimo if that comes
        // first. A summary reads no earlier years.
        const int primo = scelta == 3 ? m_minimo : m_anno_scheda - scelta;
        for (int anno = m_anno_scheda - 1; anno >= primo && anno >= m_minimo; --anno) {
            QStringList file{QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"),
                             QStringLiteral("CAUSAMAG.DBF")};
            if (m_scheda.descrittore->voci != Voci_scheda::Articoli)
                file << m_scheda.descrittore->tabella_voci + QStringLiteral(".DBF");
            const QString cartella = Cartella_anno_lista(anno, file, QStringLiteral("movimenti"), false);
            // A year without a folder is passed over without a message. So is one that resolves to
            // Area_1, the working year's folder, whose data must not be counted as an earlier
            // year's.
            if (cartella.isEmpty() || cartella == s.Area_1)
                continue;
            auto t = std::make_unique<Tabelle_anno>(*m_scheda.descrittore);
            // The index by account only when an account is selected (both codes).
            const bool conto =
                (r.mmcc_cliente > 0 && r.ssss_cliente > 0) || (r.mmcc_fornitore > 0 && r.ssss_fornitore > 0);
            if (!Apri_anno_precedente(cartella, *t, conto))
                continue;
            // The request keeps plain pointers into *t. Moving the unique_ptr into precedenti does
            // not move the tables themselves, and that vector lives until after Calcola_scheda,
            // which is what keeps the pointers good.
            r.precedenti.push_back(t->Scheda(anno));
            precedenti.push_back(std::move(t));
        }
    }
    // True as soon as earlier years were asked for, even if none could be opened. It adds the
    // grouping by year and hides the footer sums.
    m_anni_precedenti = !r.precedenti.empty() || scelta > 0;
    m_esito = Calcola_scheda(r);
    const QString mancanti = Testo_testate_mancanti(m_esito);
    // The missing headers are reported whether or not the calculation was completed.
    if (!mancanti.isEmpty())
        Mostra_messaggio(mancanti);
    return m_esito.completata;
}

void Scheda_movimenti::Esegui()
{
    Esegui_scheda(false);
}

// Checks the form, runs Calcola and then takes one of four ways: summary or detail, each printed
// or shown. The printed ways and the failures end in Azzera_variabili; the shown ways leave the
// result open for the navigation, print and Excel commands.
void Scheda_movimenti::Esegui_scheda(bool stampa)
{
    if (m_non_aperte) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tabelle dati non selezionate."));
        if (ME_DATAELAB)
            ME_DATAELAB->setFocus();
        return;
    }
    // The summary has no place for earlier years, and Calcola would skip them without a word, so
    // the two choices together are refused here.
    if (CB_TIPOLISTA->currentIndex() == 1 && CB_ANNIPRE->currentIndex() > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare la lista Riepilogativa e\n"
                                        "Anno Precedenti."));
        CB_TIPOLISTA->setFocus();
        return;
    }
    if (!Calcola()) {
        Azzera_variabili();
        return;
    }
    Lavoro &l = *m_lavoro;
    m_riepilogo_corrente = CB_TIPOLISTA->currentIndex() == 1;
    if (m_riepilogo_corrente) {
        // The query of Istruzione reads the file by its path, so the table is closed around it. It
        // is opened again whatever the outcome, since Azzera_variabili and the next run work on
        // it.
        l.xmov.Close();
        const bool ok = Interroga();
        Apri_file_tabella(l.xmov, true, l.xmov.NomeFile(), {}, l.xmov.Cartella(), true);
        if (!ok) {
            Azzera_variabili();
            return;
        }
        if (stampa) {
            Stampa_modello(
                m_scheda.modello + QStringLiteral(" Riepilogativa.RTM"), Layout_scheda(Layout_riepilogo(), false),
                *report::rowsetPipeline(QStringLiteral("PP_STAMPA"), Righe_esecuzione()), m_ordine, Etichette());
            Azzera_variabili();
            return;
        }
        Imposta_griglia(m_riepilogo.get(), m_pagina_riepilogo);
        m_riepilogo->Carica(Righe_esecuzione());
        Mostra_risultato(m_pagina_riepilogo);
        // One result page is shown at a time, so the other tab is taken out. QTabWidget::removeTab
        // does not delete the page, and m_pagina_lista can be shown again by a later run.
        DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(m_pagina_lista));
        Mostra_comando(TB_PREV, false);
        Mostra_comando(TB_NEXT, false);
        m_riepilogo->griglia->setFocus();
        return;
    }
    // Asked of the detail before any page is shown; an empty result gives a message and resets the
    // form.
    if (l.xmov.RecCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        Azzera_variabili();
        return;
    }
    if (stampa) {
        Stampa_dettaglio_tabella();
        Azzera_variabili();
        return;
    }
    // The index the navigation reads one item through.
    try {
        // Has to be ready before the first TB_NEXTClick, because Righe_articolo uses the quick
        // scoped read when the table has an index. FieldNum counts from 1, so 0 means the record
        // has no ANNO and the key without the year is taken.
        l.xmov.Index(QDir(l.xmov.Cartella()).filePath(l.xmov.Alias() + QStringLiteral(".NTX")).toStdString(),
                     l.xmov.FieldNum("ANNO") > 0 ? kChiave_articolo_scheda : kChiave_voce_scheda);
    } catch (const TableError &e) {
        Errore_tabella(l.xmov, e);
        Azzera_variabili();
        return;
    }
    Imposta_griglia(m_dettaglio.get(), m_pagina_lista);
    Mostra_risultato(m_pagina_lista);
    DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(m_pagina_riepilogo));
    // With a single item there is nowhere to go, so the previous and next buttons are hidden;
    // inputKeyDown applies the same test to F5 and F6.
    const bool piu = m_esito.articoli > 1;
    Mostra_comando(TB_PREV, piu);
    Mostra_comando(TB_NEXT, piu);
    // With earlier years in the list the footer would add several years into one figure, so it is
    // hidden.
    m_dettaglio->griglia->setFooterVisible(!m_anni_precedenti);
    // Makes the call below stop on the first item instead of moving on to the second.
    m_prima = true;
    TB_NEXTClick(true);
    m_dettaglio->griglia->setFocus();
}

// Reads the lines of one item from xmov or xann and returns them sorted for the grid. The columns
// of the detail grid decide which fields are read, and a field the record lacks gets an empty
// value of its type.
std::vector<ui::RowsetModel::Row> Scheda_movimenti::Righe_articolo(Tabella &t, const QString &codice)
{
    std::vector<ui::RowsetModel::Row> righe;
    const std::vector<ui::GridColumn> &colonne = m_dettaglio->Righe().columns();
    std::vector<std::string> campi;
    std::vector<bool> presenti;
    for (const ui::GridColumn &c : colonne) {
        campi.push_back(c.field.toStdString());
        // Looked up once per column, so that the loop over the records does not search the field
        // names again.
        presenti.push_back(t.FieldNum(campi.back()) > 0);
    }
    auto leggi = [&] {
        ui::RowsetModel::Row r;
        r.recno = t.RecNo();
        for (size_t i = 0; i < campi.size(); ++i) {
            const char tipo = colonne[i].type;
            // A column the variant's record lacks (the vehicle's year).
            if (!presenti[i])
                r.values.emplace_back(tipo == 'N'   ? QVariant(0.0)
                                      : tipo == 'D' ? QVariant(QDate())
                                                    : QVariant(QString()));
            else if (tipo == 'N')
                r.values.emplace_back(t.GetDouble(campi[i]));
            else if (tipo == 'D')
                r.values.emplace_back(t.GetDate(campi[i]));
            else
                r.values.emplace_back(t.GetTrimString(campi[i]));
        }
        righe.push_back(std::move(r));
    };
    const QString chiave = codice.trimmed().toUpper();
    if (t.IndexCount() > 0) {
        t.SetOrder(1);
        // The code is padded, or cut, to 20 characters to match the first part of the index key.
        // With both ends of the scope set to "A1" and its 18 spaces, the lines of A1 are read and
        // those of A10 are not.
        t.SetScope(chiave.leftJustified(20, QLatin1Char(' '), true), chiave.leftJustified(20, QLatin1Char(' '), true));
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            leggi();
        // The scope is removed so that later readers of the table see its full contents again.
        t.ClearScope();
    } else {
        // Without an index the whole table is read in record order and compared code by code,
        // ignoring case.
        t.SetOrder(0);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetTrimString("ARTICOLO").toUpper() == chiave)
                leggi();
    }
    // By year, then kind (the view by kind) or period, date and number.
    const int anno = m_dettaglio->Colonna(QStringLiteral("ANNO")),
              tipo = m_dettaglio->Colonna(QStringLiteral("TIPOMOV")),
              periodo = m_dettaglio->Colonna(QStringLiteral("PERIODOPRE")),
              data = m_dettaglio->Colonna(QStringLiteral("DATA_REG")),
              numero = m_dettaglio->Colonna(QStringLiteral("N_REGISTRA"));
    const bool per_tipo = m_per_tipo;
    // Where the record has no year ANNO is 0 in each row, so that test decides nothing and the
    // next one does. Rows equal on every key keep the order in which they were read, thanks to the
    // stable sort.
    std::stable_sort(righe.begin(), righe.end(), [=](const auto &a, const auto &b) {
        auto v = [](const auto &r, int c) { return r.values[size_t(c)]; };
        if (v(a, anno).toDouble() != v(b, anno).toDouble())
            return v(a, anno).toDouble() < v(b, anno).toDouble();
        const int g = per_tipo ? tipo : periodo;
        if (v(a, g).toString() != v(b, g).toString())
            return v(a, g).toString() < v(b, g).toString();
        if (v(a, data).toDate() != v(b, data).toDate())
            return v(a, data).toDate() < v(b, data).toDate();
        return v(a, numero).toDouble() < v(b, numero).toDouble();
    });
    return righe;
}

// Groups the rows by year, when earlier years were asked for, and then by kind or period. This
// follows the sort of Righe_articolo; a change to one needs the same change to the other, or equal
// groups would no longer be adjacent.
void Scheda_movimenti::Carica_righe(std::vector<ui::RowsetModel::Row> righe)
{
    std::vector<int> gruppi;
    if (m_anni_precedenti)
        gruppi.push_back(m_dettaglio->Colonna(QStringLiteral("ANNO")));
    gruppi.push_back(m_dettaglio->Colonna(m_per_tipo ? QStringLiteral("TIPOMOV") : QStringLiteral("PERIODOPRE")));
    m_dettaglio->Carica(std::move(righe), gruppi);
    // The lines' own descriptions (band "Dettaglio") for the special codes only.
    if (m_scheda.descrittore->voci == Voci_scheda::Vari)
        m_dettaglio->griglia->setColumnVisible(m_dettaglio->Colonna(QStringLiteral("DESCPUN")), m_codici_punto);
}

// In the order by supplier's code that code comes first, so "F77" and "A1" give "F77 / A1"; in the
// other orders the item's code stands alone. The description goes on a second line in lower case.
QString Scheda_movimenti::Intestazione_articolo(const ui::RowsetModel::Row &r) const
{
    auto v = [&](const char *campo) {
        return r.values[size_t(m_dettaglio->Colonna(QString::fromLatin1(campo)))].toString().trimmed();
    };
    const QString codice = m_ordine == 3 ? v("COD_ART_FO") + QStringLiteral(" / ") + v("ARTICOLO") : v("ARTICOLO");
    return QLatin1Char(' ') + codice + QStringLiteral("\n ") + v("DESCART").toLower();
}

// Shows m_articolo in m_anno_scheda. The lines come from xmov when that is the selected year and
// from xann otherwise, so for another year TB_SUEGIUClick must have filled xann beforehand.
bool Scheda_movimenti::Mostra_dettaglio()
{
    Lavoro &l = *m_lavoro;
    const bool altro = m_anno_scheda != m_anno_selezionato;
    std::vector<ui::RowsetModel::Row> righe = Righe_articolo(altro ? l.xann : l.xmov, m_articolo);
    if (altro && righe.empty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAnno : %1\n\nNell'anno selezionato non esistono movimenti.")
                             .arg(m_anno_scheda));
    // With no lines the heading, stock and status text of the last item shown stay in place, while
    // the grid below is still emptied.
    if (!righe.empty()) {
        LB_D_ARTICOLO->setText(Intestazione_articolo(righe.front()));
        const double giacenza = righe.front().values[size_t(m_dettaglio->Colonna(QStringLiteral("ARTGIA")))].toDouble();
        LB_D_GIACENZA->setText(testoQuantitaScheda(giacenza));
        if (SB_INFO->panelCount() > 0)
            SB_INFO->setPanelText(
                0, QLatin1Char(' ') +
                       righe.front().values[size_t(m_dettaglio->Colonna(QStringLiteral("GRUPPOLIS")))].toString());
    }
    // Comes after the heading because it moves the rows away, and the lines above still read the
    // first one.
    Carica_righe(std::move(righe));
    LB_D_ANNOSEL->setText(QString::number(m_anno_scheda));
    return true;
}

// Used when the item changes or another year could not be shown. If the year recorded as open is
// not the selected one it is forgotten, and the next year choice opens its tables again.
void Scheda_movimenti::Vai_anno_selezionato()
{
    m_anno_scheda = m_anno_selezionato;
    if (m_anno_aperte != m_anno_selezionato)
        m_anno_aperte = -1;
}

// Moves through sels and shows the item it lands on. The movement is circular: with three items,
// next from the third goes to the first and previous from the first goes to the third. The first
// call after a run stays on the first record in either direction.
void Scheda_movimenti::TB_NEXTClick(bool avanti)
{
    if (!Risultato() || m_riepilogo_corrente)
        return;
    Tabella &s = m_lavoro->sels;
    if (s.RecCount() == 0)
        return;
    const Clessidra cursore;
    if (m_prima) {
        s.GoTop();
    } else if (avanti) {
        s.Skip(1);
        if (s.Eof())
            s.GoTop();
    } else {
        s.Skip(-1);
        if (s.Bof())
            s.GoBottom();
    }
    m_prima = false;
    // xann holds the lines of one item, so a year reached with the arrows is not valid for the
    // next item and the view returns to the selected year.
    Vai_anno_selezionato();
    m_articolo = s.GetTrimString("CODICE");
    if (SB_INFO->panelCount() > 1) {
        SB_INFO->setPanelText(1, QLatin1Char(' ') + m_articolo + QStringLiteral(" - ") + s.GetTrimString("DESC"));
        // A passing text: Mostra_dettaglio replaces it with the item's heading when it finds
        // lines.
        SB_INFO->setPanelText(0, QStringLiteral(" Caricamento dati in corso ..."));
    }
    Mostra_dettaglio();
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, QStringLiteral(" "));
}

void Scheda_movimenti::TB_SELARTClick()
{
    if (!Risultato() || m_riepilogo_corrente)
        return;
    Tabella &s = m_lavoro->sels;
    // Kept so that leaving the list without a choice puts sels back where it was. F5 and F6
    // continue from its current record.
    const uint32_t prima = s.RecNo();
    Parametri_lista p;
    p.titolo = m_scheda.titolo_selezionati;
    p.colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 150},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 350}};
    // On the vehicle card the field does not exist in sels, since Apertura takes it out of the
    // layout.
    if (m_scheda.descrittore->voci == Voci_scheda::Articoli)
        p.colonne.push_back({.campo = QStringLiteral("COD_ART_FO"),
                             .didascalia = QStringLiteral("Articolo Fornitore"),
                             .larghezza = 150});
    if (!Apri_lista(s, p) || s.Eof()) {
        s.Go(prima);
        m_dettaglio->Al_primo();
        return;
    }
    Vai_anno_selezionato();
    m_articolo = s.GetTrimString("CODICE");
    Mostra_dettaglio();
}

// Shows the same item one year earlier or later. The selected year is still in xmov and is shown
// at once; any other year is opened in m_altro and calculated into xann, leaving xmov and m_anno
// untouched.
void Scheda_movimenti::TB_SUEGIUClick(int passo)
{
    if (!Risultato() || m_riepilogo_corrente || m_articolo.isEmpty())
        return;
    const int anno = m_anno_scheda + passo;
    // The move stops at the earliest year and at the working year, not at the year of the run: a
    // run on an earlier year can also go forward.
    if (anno < m_minimo || anno > Sessione_corrente().Anno_lavoro)
        return;
    m_anno_scheda = anno;
    LB_D_ANNOSEL->setText(QString::number(anno));
    if (anno == m_anno_selezionato) {
        Mostra_dettaglio();
        return;
    }
    const Clessidra cursore;
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, QStringLiteral(" Selezione Dati %1 in corso ...").arg(anno));
    // The destinations are not read for another year: its area needs no
    // CLIDESTI.
    QStringList file = File_anno();
    file.removeAll(QStringLiteral("CLIDESTI.DBF"));
    const QString cartella = Cartella_anno_lista(anno, file, QStringLiteral("movimenti"), true);
    // Closes the whole spare set, which may still hold the tables of the year visited before.
    for (Tabella *x : m_altro->Tutte())
        x->Close();
    std::vector<Tabella *> tutte = m_altro->Tutte(file);
    bool ok = !cartella.isEmpty() && Apri_tabelle_anno(cartella, tutte);
    if (ok) {
        // Much the same request as in Calcola, but on the spare set, with xann as its target and
        // no table for the selected items, so the place reached in sels is not disturbed.
        Richiesta_scheda r;
        r.descrittore = m_scheda.descrittore;
        r.anno = m_altro->Scheda(anno);
        r.clienti = &m_altro->clienti;
        r.fornitori = &m_altro->fornitor;
        r.scheda = &m_lavoro->xann;
        r.avanzamento = Barra();
        r.deposito = Deposito();
        r.gestione_depositi = m_gestione_depositi;
        const std::vector<Causale_griglia> righe = m_causali->Righe();
        r.tutte_le_causali =
            std::all_of(righe.begin(), righe.end(), [](const Causale_griglia &c) { return c.seleziona; });
        Selezione(r);
        // The ticks of the selected year stand for that year's causals of the
        // same kind and name.
        r.causali_selezionate.clear();
        // Codes may differ between years, so the match goes by kind and name, for instance
        // "S|VENDITA". If that was causal 5 in the selected year and is 12 in this one, the text
        // gets "| 12", the code right-aligned to three places.
        QSet<QString> nomi;
        for (const Causale_griglia &c : righe)
            if (c.seleziona)
                nomi.insert(c.tipo + QLatin1Char('|') + c.descrizione.trimmed().toUpper());
        for (const Causale_griglia &c : Causali_per_griglia(m_altro->causamag, m_scheda.tipi_causali))
            if (r.tutte_le_causali || nomi.contains(c.tipo + QLatin1Char('|') + c.descrizione.trimmed().toUpper()))
                r.causali_selezionate +=
                    QLatin1Char('|') + QString::number(c.codice).rightJustified(3, QLatin1Char(' '));
        // The sources come from the ticks of the selected year's grid, which does not change while
        // the arrows are used.
        const Fonti_causali f = Fonti_delle_causali(righe, !r.destinazione.trimmed().isEmpty());
        r.leggi[0] = f.movimenti;
        r.leggi[1] = f.fatture;
        r.leggi[2] = f.ddt;
        r.leggi[3] = f.ricevute;
        m_lavoro->xann.CloseIndexes();
        const Esito_scheda e = Calcola_scheda_anno(r, m_articolo);
        ok = e.completata;
        const QString mancanti = Testo_testate_mancanti(e);
        if (!mancanti.isEmpty())
            Mostra_messaggio(mancanti);
    }
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, QString());
    // A year that cannot be opened or completed sends the view back to the selected one, and
    // Mostra_dettaglio then reads xmov again.
    if (!ok) {
        Vai_anno_selezionato();
        LB_D_ANNOSEL->setText(QString::number(m_anno_scheda));
    }
    Mostra_dettaglio();
}

// Switching between kind and date, here and in TB_DATAClick, calculates nothing: the lines are
// read again from the work table with another sort and grouping. Nothing happens if the view asked
// for is already shown.
void Scheda_movimenti::TB_TIPOClick()
{
    if (m_per_tipo || !Risultato() || m_riepilogo_corrente)
        return;
    m_per_tipo = true;
    Mostra_dettaglio();
}

void Scheda_movimenti::TB_DATAClick()
{
    if (!m_per_tipo || !Risultato() || m_riepilogo_corrente)
        return;
    m_per_tipo = false;
    Mostra_dettaglio();
}

// Prints with the template file if it can be loaded, else with the built-in XML passed as interno.
// The caller keeps the pipeline alive for the whole call. False is returned at once when neither
// layout loads.
bool Scheda_movimenti::Stampa_modello(const QString &nome, const QByteArray &interno, report::Pipeline &righe, int tag,
                                      std::vector<std::pair<QString, QString>> etichette)
{
    report::Report &r = Report();
    // Read at each print, not once at show: a template changed in the
    // designer is used at the next print, and an unreadable file is
    // reported rather than silently replaced by the built-in layout.
    if (!Carica_modello_report(r, nome)) {
        // The name of a file that was not loaded must not remain on the report, which now carries
        // the built-in layout.
        r.templateFileName.clear();
        if (!r.loadFromXml(interno))
            return false;
    }
    // Set after loading, on the layout that will be printed. The built-in layouts read it as
    // REPORT.TAG to word the order, to choose the code shown and to print the totals by kind.
    r.layout().tag = tag;
    return Stampa_lista(r, righe, Ditta(), etichette, true);
}

// Prints the full run straight from xmov, item after item. The extra index, whose file name ends
// in "S", puts the lines in the order the report's groups expect; without it the groups would
// break in the wrong places.
bool Scheda_movimenti::Stampa_dettaglio_tabella()
{
    Tabella &t = m_lavoro->xmov;
    try {
        t.Index(QDir(t.Cartella()).filePath(t.Alias() + QStringLiteral("S.NTX")).toStdString(),
                t.FieldNum("ANNO") > 0 ? kChiave_stampa_scheda : kChiave_stampa_voce);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return false;
    }
    t.SetOrder(1);
    auto righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), t);
    const bool ok = Stampa_modello(m_scheda.modello + QStringLiteral(".RTM"), Layout_scheda(Layout_dettaglio(), true),
                                   *righe, m_ordine, Etichette());
    // The pipeline reads through this index while printing, so it is closed afterwards. The next
    // index on xmov is then again the first one.
    t.CloseIndexes();
    return ok;
}

// Prints the lines now in the grid, so a single item. A negative tag means the detail template
// with the order as its tag; 0 and 1 mean the kind list, where 1 adds the totals by kind.
bool Scheda_movimenti::Stampa_righe_mostrate(int tag)
{
    std::unique_ptr<report::MemoryPipeline> righe = m_dettaglio->Pipeline(QStringLiteral("PP_STAMPA"));
    std::vector<std::pair<QString, QString>> e = Etichette();
    // The item's heading is taken from the status bar, where Mostra_dettaglio puts GRUPPOLIS. That
    // text must therefore still be there when the print starts.
    e.emplace_back(QStringLiteral("LBS_ARTICOLO"), SB_INFO->panelCount() > 0 ? SB_INFO->panelText(0) : QString());
    e.emplace_back(QStringLiteral("LBS_DEPOSITOLIS"),
                   Deposito() > 0 ? QStringLiteral("DEPOSITO - ") + CB_DEPOSITO->currentText() : QString());
    e.emplace_back(QStringLiteral("LBS_INTEPERLIS"), QStringLiteral("ANNO ") + QString::number(m_anno_scheda));
    if (tag < 0)
        return Stampa_modello(m_scheda.modello + QStringLiteral(".RTM"), Layout_scheda(Layout_dettaglio(), true),
                              *righe, m_ordine, e);
    return Stampa_modello(m_scheda.modello + QStringLiteral(" Tipologia") + m_scheda.estensione_tipologia,
                          Layout_scheda(Layout_tipologia(), true), *righe, tag, e);
}

void Scheda_movimenti::TB_PRINTClick_scheda()
{
    if (!Risultato())
        return;
    // The status text is saved and put back after the print, since it also feeds the heading of
    // the next one.
    const QString prima = SB_INFO->panelCount() > 0 ? SB_INFO->panelText(0) : QString();
    if (m_riepilogo_corrente) {
        Stampa_modello(m_scheda.modello + QStringLiteral(" Riepilogativa.RTM"),
                       Layout_scheda(Layout_riepilogo(), false),
                       *report::rowsetPipeline(QStringLiteral("PP_STAMPA"), Righe_esecuzione()), m_ordine, Etichette());
    } else {
        // The detail layout breaks on the period, so a view sorted by kind is first returned to
        // the order by date.
        if (m_per_tipo)
            TB_DATAClick();
        Stampa_righe_mostrate(-1);
    }
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, prima);
}

void Scheda_movimenti::TB_REPORTClick()
{
    if (!Risultato() || m_riepilogo_corrente)
        return;
    Stampa_righe_mostrate(m_per_tipo ? 1 : 0);
}

void Scheda_movimenti::TB_EXCELClick_scheda()
{
    if (!Risultato())
        return;
    if (m_riepilogo_corrente)
        Esporta_griglia_excel(QStringLiteral("%1 - Riepilogativa %2").arg(m_scheda.titolo_excel).arg(m_anno_scheda),
                              *m_riepilogo->griglia, SB_INFO);
    else
        Esporta_griglia_excel(QStringLiteral("%1 - Scheda %2").arg(m_articolo.trimmed()).arg(m_anno_scheda),
                              *m_dettaglio->griglia, SB_INFO);
}

// Opens the report designer on the template of the list type now chosen. A template counts when it
// loads and the report has a file name. The open designer gets an empty list of pipelines and
// leaves the form as it is.
void Scheda_movimenti::Image4DblClick()
{
    report::Report &r = Report();
    const bool riep = CB_TIPOLISTA->currentIndex() == 1;
    const bool modello = Carica_modello_report(r, m_scheda.modello + (riep ? QStringLiteral(" Riepilogativa.RTM")
                                                                           : QStringLiteral(".RTM"))) &&
                         !r.templateFileName.trimmed().isEmpty();
    if (m_scheda.designer_aperto) {
        if (modello) {
            std::vector<std::unique_ptr<report::Pipeline>> righe;
            Disegna_lista_aperta(r, std::move(righe), Ditta());
        }
        return;
    }
    // The modal designer only on a template; the form is cleared either way.
    if (modello)
        Disegna_lista(r, nullptr, Ditta());
    Azzera_variabili();
}

// The causal grid sees the key first. F5 and F6 are consumed even with no item to move to, and F9
// even with a result on screen, so neither reaches the base class; other keys go on to it.
bool Scheda_movimenti::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (m_causali->DBG_CAU == w && m_causali->DBG_CAUKeyDown(e))
        return true;
    const bool piu = Risultato() && !m_riepilogo_corrente && m_esito.articoli > 1;
    if (e->key() == Qt::Key_F5 || e->key() == Qt::Key_F6) {
        if (piu)
            TB_NEXTClick(e->key() == Qt::Key_F6);
        return true;
    }
    if (e->key() == Qt::Key_F9 && TB_STAMPA) {
        if (!Risultato())
            Esegui_scheda(true);
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Layouts ---------------------------------------------------------------

namespace {

// The order heading of the article prints, by the report's Tag.
const QString kOrdine_stampa_scheda =
    QStringLiteral(" textRule=\"IIF(REPORT.TAG == 1, &quot;per Codice Articolo &quot;, IIF(REPORT.TAG == 2, "
                   "&quot;per Descrizione &quot;, &quot;per Codice Articolo Fornitore &quot;))\"");

// Places are %1 title, %2 label suffix, %3 column headings and %4 order rule. One arg() call fills
// them together, so a percent sign inside a value is not read as a place. Testata_voci_scheda and
// Layout_scheda search for pieces of this text exactly as written: changing a position, a size or
// the spacing here means changing them there.
QString testataStampaScheda(const QString &titolo, const QString &sfx, const QString &titoli = {})
{
    return QStringLiteral(R"~( <band kind="pageHeader" height="32">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="6" w="60" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="61" y="6" w="55" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <label name="LBS_PIVA" x="117" y="6" w="10" h="4.5"><text>P.IVA</text></label>
  <field name="DB_PARTITA" x="127" y="6" w="23" h="4.5" pipeline="PP_DITTA" field="DI_PARTITA"/>
  <label name="LBS_TITOLO" x="150" y="0" w="90" h="7" size="12" bold="1" align="center"><text>%1</text></label>
  <label name="LBS_ORDINE" x="150" y="7" w="90" h="5" align="center"%4><text></text></label>
  <label name="LBS_INTEPER%2" x="0" y="12" w="277" h="4.5"><text></text></label>
  <label name="LBS_INTE1%2" x="0" y="16.5" w="277" h="4.5"><text></text></label>
  <label name="LBS_INTE2%2" x="0" y="21" w="277" h="4.5"><text></text></label>
%3 </band>
 <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB%2" x="0" y="1" w="40" h="4.5"><text></text></label>
  <label name="LBS_DEPOSITO%2" x="60" y="1" w="120" h="4.5"><text></text></label>
  <sysvar name="SV_PAGINA" x="237" y="1" w="40" h="4.5" align="right"><text>pageofpages</text></sysvar>
 </band>
)~")
        .arg(titolo.toHtmlEscaped(), sfx, titoli, kOrdine_stampa_scheda);
}

// Opens the report and declares its two pipelines. The groups and cells added later refer to
// fields by name, so campi has to list them.
QString inizioStampaScheda(const QString &titolo, const QString &campi)
{
    return QStringLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="%2"/>
)~")
        .arg(titolo.toHtmlEscaped(), campi);
}

// One numeric cell of a row or a sum.
QString cellaStampaScheda(const char *nome, double x, double w, const char *campo, bool somma, const char *formato,
                          const QString &reset = QStringLiteral("report"))
{
    // A sum restarts at the group named in reset, or runs to the end with "report". Stampe_mezzi
    // finds some of these elements by pattern, which needs one element per line with reset as its
    // last attribute. QString::number writes a decimal point whatever the locale, as the XML
    // needs.
    return somma ? QStringLiteral("  <calc name=\"CT_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" align=\"right\" "
                                  "pipeline=\"PP_STAMPA\" field=\"%4\" calc=\"sum\" format=\"%5\" "
                                  "blankWhenZero=\"1\" reset=\"%6\"/>\n")
                       .arg(QLatin1String(nome), QString::number(x), QString::number(w), QLatin1String(campo),
                            QLatin1String(formato), reset)
                 : QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" align=\"right\" "
                                  "pipeline=\"PP_STAMPA\" field=\"%4\" format=\"%5\" blankWhenZero=\"1\"/>\n")
                       .arg(QLatin1String(nome), QString::number(x), QString::number(w), QLatin1String(campo),
                            QLatin1String(formato));
}

// One printed column, used for its heading, its cell and its totals. numero aligns it to the right
// and applies the format; somma gives it a place in the total rows.
struct Colonna_stampa_scheda
{
    const char *campo;
    const char *titolo;
    double x, w;
    bool numero, somma;
    const char *formato;
};

// A loaded or unloaded value of a line under warranty, given as discount or
// free: the word in its place, when its quantity (per_valore: the value)
// is not 0.
QString valoreParoleScheda(const char *campo, const char *sconto_merce, bool per_valore)
{
    const QString v = QStringLiteral("PP_STAMPA.") + QLatin1String(campo);
    // Takes the three letters after VAL: for VALCAR the quantity tested is QTACAR. The result goes
    // into an XML attribute, which is why the quotes and the comparison signs are written as
    // entities. Warranty is tested first, so it wins over discount and gift.
    const QString q = per_valore ? v : QStringLiteral("PP_STAMPA.QTA") + QLatin1String(campo).mid(3, 3);
    const QString um = QStringLiteral("UPPER(TRIM(PP_STAMPA.UM))");
    return QStringLiteral("IIF(%1 &lt;&gt; 0 .AND. UPPER(PP_STAMPA.GARANZIA) == &quot;S&quot;, &quot;Garanzia&quot;, "
                          "IIF(%1 &lt;&gt; 0 .AND. %2 == &quot;SM&quot;, &quot;%3&quot;, IIF(%1 &lt;&gt; 0 .AND. "
                          "(%2 == &quot;OM&quot; .OR. %2 == &quot;IM&quot;), &quot;Omaggio&quot;, "
                          "TRANSFORM(%4, &quot;@ZE 9.999.999.999,99&quot;))))")
        .arg(q, um, QLatin1String(sconto_merce), v);
}

// Writes one row of cells, or with somme one row of totals for the columns that have a sum. The
// prefix keeps names apart when several total rows share a report: "P_" gives CT_P_QTACAR and "A_"
// gives CT_A_QTACAR. A null sconto_merce prints the values as plain numbers.
QString righeStampaScheda(const std::vector<Colonna_stampa_scheda> &c, const char *prefisso, bool somme,
                          const QString &reset = QStringLiteral("report"), const char *sconto_merce = nullptr,
                          bool per_valore = false)
{
    QString s;
    for (const Colonna_stampa_scheda &k : c) {
        const QString nome = QLatin1String(prefisso) + QLatin1String(k.campo);
        const QLatin1String campo(k.campo);
        if (!somme && sconto_merce && (campo == QLatin1String("VALCAR") || campo == QLatin1String("VALSCA"))) {
            s += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" align=\"right\" "
                                "pipeline=\"PP_STAMPA\" expression=\"%4\"/>\n")
                     .arg(nome, QString::number(k.x), QString::number(k.w),
                          valoreParoleScheda(k.campo, sconto_merce, per_valore));
            continue;
        }
        if (somme) {
            if (k.somma)
                s += cellaStampaScheda(nome.toLatin1().constData(), k.x, k.w, k.campo, true, k.formato, reset);
        } else if (k.numero) {
            s += cellaStampaScheda(nome.toLatin1().constData(), k.x, k.w, k.campo, false, k.formato);
        } else {
            s += QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" pipeline=\"PP_STAMPA\" "
                                "field=\"%4\"/>\n")
                     .arg(nome, QString::number(k.x), QString::number(k.w), QLatin1String(k.campo));
        }
    }
    return s;
}

// Headings take their position and width from the same columns as the cells, so both stay aligned.
// Layout_scheda looks for the LBT_DESCCAU heading by its exact position and width.
QString titoliStampaScheda(const std::vector<Colonna_stampa_scheda> &c, double y)
{
    QString s;
    for (const Colonna_stampa_scheda &k : c)
        s += QStringLiteral("  <label name=\"LBT_%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\" bold=\"1\"%5><text>%6</text>"
                            "</label>\n")
                 .arg(QLatin1String(k.campo), QString::number(k.x), QString::number(y), QString::number(k.w),
                      k.numero ? QStringLiteral(" align=\"right\"") : QString(),
                      QString::fromUtf8(k.titolo).toHtmlEscaped());
    return s;
}

// The sections stand for positive, negative and zero; the last is a blank, so a zero quantity
// leaves its cell empty.
const char *const kQuantita_scheda = "#,0.###;-#,0.###; ";
const char *const kValore_scheda = "#,0.00;-#,0.00; ";

// The last column ends at 259 + 18 = 277, the full width between the margins of a landscape page:
// 297 - 10 - 10. DESCCAU at 46 with width 48 is the one Layout_scheda splits to fit the variant's
// own field.
std::vector<Colonna_stampa_scheda> colonneDettaglioScheda()
{
    return {{"DATA_REG", "Data", 0, 20, false, false, ""},
            {"N_REGISTRA", "N.reg.", 20, 14, true, false, "0"},
            {"CAUSALE", "Caus.", 35, 10, true, false, "0"},
            {"DESCCAU", "Descrizione", 46, 48, false, false, ""},
            {"DESCCLIFOR", "Cliente / Fornitore", 95, 36, false, false, ""},
            {"N_DOCUMENT", "N.doc.", 132, 13, true, false, "0"},
            {"QTAINI", "Iniziale", 146, 18, true, true, kQuantita_scheda},
            {"QTACAR", "Caricata", 165, 18, true, true, kQuantita_scheda},
            {"QTASCA", "Scaricata", 184, 18, true, true, kQuantita_scheda},
            {"QTAGIA", "x Giacenza", 203, 18, true, true, kQuantita_scheda},
            {"QTACARCO", "x Costo", 222, 17, true, true, kQuantita_scheda},
            {"VALCAR", "Val.caricato", 240, 18, true, true, kValore_scheda},
            {"VALSCA", "Val.scaricato", 259, 18, true, true, kValore_scheda}};
}

} // namespace

namespace {

// The vehicle, miscellaneous and group cards' header: four selection
// lines, the order by code or description.
QString Testata_voci_scheda(QString x)
{
    // Two more selection lines of 4.5 each need 9 more: the band goes from 32 to 41 and the
    // headings from 26.5 to 35.5. A replacement that finds no match does nothing, so the same
    // steps serve the three layouts.
    x.replace(QStringLiteral("<band kind=\"pageHeader\" height=\"32\">"),
              QStringLiteral("<band kind=\"pageHeader\" height=\"41\">"));
    x.replace(QStringLiteral("y=\"26.5\""), QStringLiteral("y=\"35.5\""));
    // The kind list names the year shown.
    x.replace(QStringLiteral("  <label name=\"LBS_DEPOSITOLIS\""),
              QStringLiteral("  <label name=\"LBS_INTEPERLIS\" x=\"240\" y=\"0\" w=\"37\" h=\"5\" align=\"right\">"
                             "<text></text></label>\n  <label name=\"LBS_DEPOSITOLIS\""));
    // The second group catches the suffix, empty or "R", so LBS_INTE2R is followed by LBS_INTE3R
    // and LBS_INTE4R, the names Etichette fills.
    static const QRegularExpression seconda(QStringLiteral(
        "(  <label name=\"LBS_INTE2(R?)\" x=\"0\" y=\"21\" w=\"277\" h=\"4.5\"><text></text></label>\n)"));
    x.replace(seconda,
              QStringLiteral(
                  "\\1  <label name=\"LBS_INTE3\\2\" x=\"0\" y=\"25.5\" w=\"277\" h=\"4.5\"><text></text></label>\n"
                  "  <label name=\"LBS_INTE4\\2\" x=\"0\" y=\"30\" w=\"277\" h=\"4.5\"><text></text></label>\n"));
    // Matches the label just when it has no rule yet, so Layout_scheda must have removed the
    // article's rule before calling this function.
    x.replace(
        QStringLiteral("<label name=\"LBS_ORDINE\" x=\"150\" y=\"7\" w=\"90\" h=\"5\" align=\"center\">"),
        QStringLiteral("<label name=\"LBS_ORDINE\" x=\"150\" y=\"7\" w=\"90\" h=\"5\" align=\"center\" "
                       "textRule=\"IIF(REPORT.TAG == 1, &quot;per Codice&quot;, &quot;per Descrizione&quot;)\">"));
    return x;
}

// The vehicle card's own prints: each vehicle headed with its current
// stock and no year, the grand total of the values; the summary without the
// opening value; the kind list's totals in its words.
QString Stampe_mezzi(QString x)
{
    // The layout is recognised by a label it alone contains: LBS_GIACENZA for the detail,
    // LBS_TOTTIPO for the kind list, neither for the summary. Renaming one of them would send a
    // layout down the wrong branch.
    if (x.contains(QStringLiteral("name=\"LBS_GIACENZA\""))) {
        static const QRegularExpression anno(
            QStringLiteral("  <label name=\"LBS_ANNOART\"[^\n]*\n  <field name=\"DB_ANNO\"[^\n]*\n"));
        x.remove(anno);
        // The name is narrowed from 180 to 150 so that the longer stock caption fits: it runs from
        // 151 to 196, and the figure starts at 197.
        x.replace(QStringLiteral("<field name=\"DB_GRUPPOLIS\" x=\"0\" y=\"1\" w=\"180\""),
                  QStringLiteral("<field name=\"DB_GRUPPOLIS\" x=\"0\" y=\"1\" w=\"150\""));
        x.replace(
            QStringLiteral("<label name=\"LBS_GIACENZA\" x=\"185\" y=\"1\" w=\"20\" h=\"5\"><text>Giacenza</text>"),
            QStringLiteral("<label name=\"LBS_GIACENZA\" x=\"151\" y=\"1\" w=\"45\" h=\"5\" bold=\"1\">"
                           "<text>   GIACENZA ATTUALE :  </text>"));
        x.replace(QStringLiteral("<field name=\"DB_GIAANN\" x=\"205\""),
                  QStringLiteral("<field name=\"DB_ARTGIA\" x=\"197\""));
        x.replace(QStringLiteral("field=\"GIAANN\""), QStringLiteral("field=\"ARTGIA\""));
        x.replace(QStringLiteral(",GIAANN,"), QStringLiteral(",ARTGIA,"));
        // The record has no year: the vehicle and the period break the list.
        x.replace(QStringLiteral("fields=\"ROTTURA,"), QStringLiteral("fields=\""));
        x.replace(QStringLiteral(",ANNO,"), QStringLiteral(","));
        // Replaced before the plain ROTTURA below. Afterwards the year group breaks on the vehicle
        // alone and the period group on period plus vehicle, so both keep working without the
        // year.
        x.replace(QStringLiteral("STR(PP_STAMPA.ANNO,4)+PP_STAMPA.GRUPPOLIS"), QStringLiteral("PP_STAMPA.GRUPPOLIS"));
        x.replace(QStringLiteral("PP_STAMPA.ROTTURA"), QStringLiteral("PP_STAMPA.GRUPPOLIS"));
        static const QRegularExpression valori(
            QStringLiteral("  <calc name=\"CT_A_(VALCAR|VALSCA)\"([^\n]*)reset=\"GR_ANNO\"/>\n"));
        QString totali;
        // Copies the vehicle's totals of VALCAR and VALSCA, from the footer of GR_ANNO, as report
        // totals: CT_A_VALCAR becomes CT_T_VALCAR with the same place and format. They are
        // collected here and inserted before the closing tag below.
        for (auto i = valori.globalMatch(x); i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            totali += QStringLiteral("  <calc name=\"CT_T_") + m.captured(1) + QLatin1Char('"') + m.captured(2) +
                      QStringLiteral("reset=\"report\"/>\n");
        }
        x.replace(QStringLiteral("</report>\n"),
                  QStringLiteral(" <band kind=\"summary\" height=\"7\">\n"
                                 "  <label name=\"LBS_TOTALE\" x=\"95\" y=\"0.5\" w=\"50\" h=\"4.5\" bold=\"1\">"
                                 "<text>Totale</text></label>\n") +
                      totali + QStringLiteral(" </band>\n</report>\n"));
    } else if (x.contains(QStringLiteral("name=\"LBS_TOTTIPO\""))) {
        x.replace(QStringLiteral("<text>Totale  </text>"), QStringLiteral("<text>Totale</text>"));
        x.replace(QStringLiteral("<text>Totale ANNO </text>"), QStringLiteral("<text>Totale Generale</text>"));
        // No year: the kinds break the list, the year's totals are the
        // report's.
        x.replace(QStringLiteral(",ANNO,"), QStringLiteral(","));
        x.remove(QStringLiteral(" <group name=\"GR_ANNO\" breakOn=\"STR(PP_STAMPA.ANNO,4)\"/>\n"));
        x.replace(QStringLiteral("STR(PP_STAMPA.ANNO,4)+PP_STAMPA.TIPOMOV"), QStringLiteral("PP_STAMPA.TIPOMOV"));
        // Its group was just removed, so the year's footer becomes the closing band of the report,
        // and its sums run over the whole report.
        x.replace(QStringLiteral("<band kind=\"groupFooter\" group=\"GR_ANNO\" height=\"6\">"),
                  QStringLiteral("<band kind=\"summary\" height=\"6\">"));
        x.replace(QStringLiteral("reset=\"GR_ANNO\""), QStringLiteral("reset=\"report\""));
    } else {
        // Removes the heading, the cell and the total of VALINI, three whole lines, and leaves the
        // space of that column empty.
        static const QRegularExpression iniziale(QStringLiteral("  <[a-z]+ name=\"(LBT|DB|CT_T)_VALINI\"[^\n]*\n"));
        x.remove(iniziale);
    }
    return x;
}

} // namespace

// A variant's print: its titles, and its own field of the line beside the
// causal's description (the detail and the kind list).
QByteArray Scheda_movimenti::Layout_scheda(QByteArray interno, bool righe) const
{
    // Runs before the other replacements, since it looks for the article layout's own text.
    if (m_scheda.descrittore->voci == Voci_scheda::Mezzi)
        interno = Stampe_mezzi(QString::fromUtf8(interno)).toUtf8();
    const Voci_scheda voci = m_scheda.descrittore->voci;
    if (voci == Voci_scheda::Articoli)
        return interno;
    QString x = QString::fromUtf8(interno);
    // The article rule goes first, because Testata_voci_scheda looks for the order label without
    // it to give it a rule of its own.
    x.remove(kOrdine_stampa_scheda);
    x = Testata_voci_scheda(x);
    x.replace(QStringLiteral("SCHEDE ARTICOLI"), m_scheda.titolo_excel.toUpper());
    x.replace(QStringLiteral("SCHEDA ARTICOLO"), m_scheda.banda_articolo);
    const char *campo = voci == Voci_scheda::Mezzi ? "TELAIO" : voci == Voci_scheda::Vari ? "DESCPUN" : "ARTCOD";
    const char *titolo = voci == Voci_scheda::Mezzi ? "Telaio" : voci == Voci_scheda::Vari ? "Dettaglio" : "Articolo";
    // The summary stops here: it has no causal description to share the space with. The detail and
    // the kind list go on.
    if (!righe || !x.contains(QStringLiteral("field=\"DESCCAU\"")))
        return x.toUtf8();
    const QString c = QString::fromLatin1(campo);
    x.replace(QStringLiteral("<pipeline name=\"PP_STAMPA\" fields=\""),
              QStringLiteral("<pipeline name=\"PP_STAMPA\" fields=\"") + c + QLatin1Char(','));
    static const QRegularExpression titoli(
        QStringLiteral("<label name=\"LBT_DESCCAU\" x=\"46\" y=\"([0-9.]+)\" w=\"48\""));
    // The causal's 48 are split in two: its text keeps 46 to 70 and the new field takes 71 to 94,
    // just before the next column at 95. The backreference carries over the height of the heading,
    // which is 7 in the detail and 13 in the kind list.
    x.replace(titoli, QStringLiteral("<label name=\"LBT_%1\" x=\"71\" y=\"\\1\" w=\"23\" h=\"4.5\" bold=\"1\">"
                                     "<text>%2</text></label>\n  <label name=\"LBT_DESCCAU\" x=\"46\" y=\"\\1\" "
                                     "w=\"24\"")
                          .arg(c, QString::fromLatin1(titolo)));
    static const QRegularExpression righe_re(
        QStringLiteral("<field name=\"DB_DESCCAU\" x=\"46\" y=\"0.5\" w=\"48\"([^/]*)/>"));
    // The vehicle's frame in lower case.
    const QString minuscolo =
        voci == Voci_scheda::Mezzi ? QStringLiteral(" textRule=\"LOWER(PP_STAMPA.%1)\"").arg(c) : QString();
    // Splits the cell at the same positions as the heading. The first backreference keeps the
    // remaining attributes of the original field, and the smaller type helps the added text fit
    // its 23.
    x.replace(righe_re,
              QStringLiteral("<field name=\"DB_DESCCAU\" x=\"46\" y=\"0.5\" w=\"24\"\\1/>\n  <field name=\"DB_%1\" "
                             "x=\"71\" y=\"0.5\" w=\"23\" h=\"4.5\" size=\"7\" pipeline=\"PP_STAMPA\" field=\"%1\"%2/>")
                  .arg(c, minuscolo));
    return x.toUtf8();
}

// Builds the detail print from the shared header, an item header with its stock, the lines, and
// the totals by period and by item. The text must keep the shape that Stampe_mezzi and
// Layout_scheda search for when they adapt it to the other cards.
QByteArray Scheda_movimenti::Layout_dettaglio()
{
    const QString titolo = QStringLiteral("SCHEDE ARTICOLI ");
    const std::vector<Colonna_stampa_scheda> c = colonneDettaglioScheda();
    QString x =
        inizioStampaScheda(titolo, QStringLiteral("ROTTURA,GRUPPOLIS,GIAANN,ANNO,PERIODOPRE,DATA_REG,N_REGISTRA,"
                                                  "CAUSALE,DESCCAU,DESCCLIFOR,N_DOCUMENT,QTAINI,QTACAR,QTASCA,"
                                                  "QTAGIA,QTACARCO,VALCAR,VALSCA,GARANZIA,UM"));
    // The year and period groups also contain the item in their break, so two items in a row with
    // the same year or period still get separate totals. This relies on the order set by
    // Stampa_dettaglio_tabella.
    x += QStringLiteral(" <group name=\"GR_ROTTURA\" breakOn=\"PP_STAMPA.ROTTURA\"/>\n"
                        " <group name=\"GR_ANNO\" breakOn=\"STR(PP_STAMPA.ANNO,4)+PP_STAMPA.GRUPPOLIS\"/>\n"
                        " <group name=\"GR_PERIODO\" breakOn=\"PP_STAMPA.PERIODOPRE+PP_STAMPA.ROTTURA\"/>\n");
    x += testataStampaScheda(titolo, QString());
    x += QStringLiteral(" <band kind=\"groupHeader\" group=\"GR_ROTTURA\" height=\"12\">\n"
                        "  <field name=\"DB_GRUPPOLIS\" x=\"0\" y=\"1\" w=\"180\" h=\"5\" bold=\"1\" "
                        "pipeline=\"PP_STAMPA\" field=\"GRUPPOLIS\"/>\n"
                        "  <label name=\"LBS_GIACENZA\" x=\"185\" y=\"1\" w=\"20\" h=\"5\"><text>Giacenza</text>"
                        "</label>\n") +
         cellaStampaScheda("GIAANN", 205, 25, "GIAANN", false, kQuantita_scheda) +
         QStringLiteral("  <label name=\"LBS_ANNOART\" x=\"235\" y=\"1\" w=\"12\" h=\"5\"><text>Anno</text></label>\n"
                        "  <field name=\"DB_ANNO\" x=\"247\" y=\"1\" w=\"15\" h=\"5\" pipeline=\"PP_STAMPA\" "
                        "field=\"ANNO\" format=\"0\"/>\n") +
         titoliStampaScheda(c, 7) + QStringLiteral(" </band>\n");
    // Here the word for warranty, discount or gift depends on the quantity of the line; the kind
    // list below tests the value instead.
    x += QStringLiteral(" <band kind=\"detail\" height=\"5.5\">\n") +
         righeStampaScheda(c, "", false, QStringLiteral("report"), "Sconto merce") + QStringLiteral(" </band>\n");
    x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_PERIODO\" height=\"6\">\n"
                        "  <label name=\"LBS_TOTPER\" x=\"95\" y=\"0.5\" w=\"50\" h=\"4.5\" bold=\"1\">"
                        "<text>Totale periodo  </text></label>\n") +
         righeStampaScheda(c, "P_", true, QStringLiteral("GR_PERIODO")) + QStringLiteral(" </band>\n");
    x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_ANNO\" height=\"7\">\n"
                        "  <label name=\"LBS_TOTART\" x=\"95\" y=\"0.5\" w=\"50\" h=\"4.5\" bold=\"1\">"
                        "<text>Totale articolo  </text></label>\n") +
         righeStampaScheda(c, "A_", true, QStringLiteral("GR_ANNO")) + QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

// Builds the summary print, one row per item. Its fields are those Istruzione selects, and the
// suffix "R" matches the second set of labels from Etichette. Only the three value columns are
// summed at the end.
QByteArray Scheda_movimenti::Layout_riepilogo()
{
    const QString titolo = QStringLiteral("SCHEDE ARTICOLI RIEPILOGATIVA ");
    const std::vector<Colonna_stampa_scheda> c{{"ARTICOLO", "Codice", 0, 35, false, false, ""},
                                               {"DESCART", "Descrizione", 36, 70, false, false, ""},
                                               {"QTAINI", "Iniziale", 107, 19, true, false, kQuantita_scheda},
                                               {"QTACAR", "Caricata", 127, 19, true, false, kQuantita_scheda},
                                               {"QTASCA", "Scaricata", 147, 19, true, false, kQuantita_scheda},
                                               {"QTAGIA", "x Giacenza", 167, 19, true, false, kQuantita_scheda},
                                               {"ARTGIA", "Giacenza attuale", 187, 21, true, false, kQuantita_scheda},
                                               {"VALINI", "Val.iniziale", 209, 22, true, true, kValore_scheda},
                                               {"VALCAR", "Val.caricato", 232, 22, true, true, kValore_scheda},
                                               {"VALSCA", "Val.scaricato", 255, 22, true, true, kValore_scheda}};
    QString x =
        inizioStampaScheda(titolo, QStringLiteral("ARTICOLO,DESCART,COD_ART_FO,ARTGIA,ARTINI,QTACAR,QTACARCO,QTASCA,"
                                                  "QTAGIA,QTAINI,VALCAR,VALSCA,VALINI,RECART,DESCCLIFOR"));
    // The headings stand at 26.5 in the page header and end at 31, inside its height of 32.
    // Testata_voci_scheda moves them by this exact figure.
    x += testataStampaScheda(titolo, QStringLiteral("R"), titoliStampaScheda(c, 26.5));
    // The article by the supplier's code in that order.
    QString righe = righeStampaScheda(c, "", false);
    // Relies on the exact attribute text that righeStampaScheda writes; if that changes, the cell
    // keeps printing the plain code in every order.
    righe.replace(
        QStringLiteral("pipeline=\"PP_STAMPA\" field=\"ARTICOLO\""),
        QStringLiteral("pipeline=\"PP_STAMPA\" expression=\"IIF(REPORT.TAG == 3, TRIM(PP_STAMPA.COD_ART_FO) + "
                       "&quot; / &quot; + TRIM(PP_STAMPA.ARTICOLO), PP_STAMPA.ARTICOLO)\""));
    x += QStringLiteral(" <band kind=\"detail\" height=\"5.5\">\n") + righe + QStringLiteral(" </band>\n");
    x += QStringLiteral(" <band kind=\"summary\" height=\"7\">\n"
                        "  <label name=\"LBS_TOTALE\" x=\"150\" y=\"0.5\" w=\"30\" h=\"4.5\" bold=\"1\">"
                        "<text>Totale </text></label>\n") +
         righeStampaScheda(c, "T_", true) + QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

// Builds the list of the lines shown in the grid for one item, with totals by kind and by year.
// Its labels for item and deposit are filled by Stampa_righe_mostrate.
QByteArray Scheda_movimenti::Layout_tipologia()
{
    const QString titolo = QStringLiteral("SCHEDA ARTICOLO");
    const std::vector<Colonna_stampa_scheda> c = colonneDettaglioScheda();
    QString x = inizioStampaScheda(titolo, QStringLiteral("ANNO,TIPOMOV,PERIODOPRE,DATA_REG,N_REGISTRA,CAUSALE,DESCCAU,"
                                                          "DESCCLIFOR,N_DOCUMENT,QTAINI,QTACAR,QTASCA,QTAGIA,QTACARCO,"
                                                          "VALCAR,VALSCA,IMPODS,GARANZIA,UM"));
    // The kind's break includes the year, so the same kind in two years gives two totals. The rows
    // have to arrive sorted by year and then kind, which is the view that prints with tag 1.
    x += QStringLiteral(" <group name=\"GR_ANNO\" breakOn=\"STR(PP_STAMPA.ANNO,4)\"/>\n"
                        " <group name=\"GR_TIPO\" breakOn=\"STR(PP_STAMPA.ANNO,4)+PP_STAMPA.TIPOMOV\"/>\n");
    x += QStringLiteral(R"~( <band kind="pageHeader" height="18">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <label name="LBS_TITOLO" x="150" y="0" w="90" h="7" size="12" bold="1" align="center"><text>SCHEDA ARTICOLO</text></label>
  <label name="LBS_ARTICOLO" x="0" y="7" w="200" h="5" bold="1"><text></text></label>
  <label name="LBS_DEPOSITOLIS" x="200" y="7" w="77" h="5"><text></text></label>
)~") + titoliStampaScheda(c, 13) +
         QStringLiteral(" </band>\n");
    // With per_valore true the word replaces the figure when the value itself is not 0, so a gift
    // line with value 0 goes on to the numeric format, which leaves it blank.
    x += QStringLiteral(" <band kind=\"detail\" height=\"5.5\">\n") +
         righeStampaScheda(c, "", false, QStringLiteral("report"), "S.Merce", true) + QStringLiteral(" </band>\n");
    // Printed with tag 1 alone. With tag 0 the rows are sorted by period and not by kind, and
    // totals by kind would be broken into pieces.
    x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_TIPO\" height=\"6\" visibleRule=\"REPORT.TAG == 1\">\n"
                        "  <label name=\"LBS_TOTTIPO\" x=\"95\" y=\"0.5\" w=\"50\" h=\"4.5\" bold=\"1\">"
                        "<text>Totale  </text></label>\n") +
         righeStampaScheda(c, "K_", true, QStringLiteral("GR_TIPO")) + QStringLiteral(" </band>\n");
    x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_ANNO\" height=\"6\">\n"
                        "  <label name=\"LBS_TOTANNO\" x=\"95\" y=\"0.5\" w=\"50\" h=\"4.5\" bold=\"1\">"
                        "<text>Totale ANNO </text></label>\n") +
         righeStampaScheda(c, "Y_", true, QStringLiteral("GR_ANNO")) + QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

} // namespace vorn
