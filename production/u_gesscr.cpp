/*
 * Runs the entry form of a filling sheet: a product, up to three of its productions, and five
 * lines of articles with their packaging. The figures live in the Scheda_riempimento inside Stato;
 * the fields feed it and are written again from it. Leaving a field leads through exitEdit to
 * Uscita_campo or straight to Calcola, which reads the quantities, lets the sheet compute and
 * redraws the totals. Number and date together load an existing sheet, whose lines are then
 * locked. Salva and Elimina hand the work to the sheet, and Azzera_variabili brings the form back
 * to a new one.
 */
#include "production/u_gesscr.h"

#include "production/ditta_stampa.h"
#include "production/report_distinta.h"
#include "production/u_gesscp_movimenti.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "lib/produzione/scheda_riempimento.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <tuple>

namespace vorn {

// Set back to null by the destructor when it points to the form being destroyed.
TFM_GESSCR *FM_GESSCR = nullptr;

namespace {

// Blank for a magnitude below 0.0005, so zeros leave the cell empty. 12.5 with three decimals
// gives "12,500"; the threshold does not follow the decimals, so 0.001 with two of them gives
// "0,00".
QString testoRiempimento(double v, int decimali)
{
    return std::abs(v) < 0.0005 ? QString() : QString::number(v, 'f', decimali).replace(u'.', u',');
}

// F5 copies these twelve entries by position into ED_MEZZO. The fields take 25 characters, so a
// longer text would be cut.
const char *const Mezzi_riempimento[12] = {"COPRICAPO",
                                           "GUANTI",
                                           "MASCHERA SEMIFACCIALE",
                                           "MASCHERA LEGGERA",
                                           "GREMBIULE",
                                           "STIVALI",
                                           "TUTA IN TYVEK",
                                           "OCCHIALI",
                                           "",
                                           "",
                                           "",
                                           ""};

} // namespace

struct TFM_GESSCR::Stato
{
    // The single source of the figures: the Mostra_ methods draw from it, and it is reset by
    // Nuova, filled by Carica and written by Conferma.
    Scheda_riempimento scheda;
    Tabella catalogo{QStringLiteral("TABM2")};
    // The form's own tables for lookups, lists and prints, opened apart from those of the sheet.
    // Several methods move them, so a caller must not count on a record position after calling
    // another method.
    Tabella articoli{QStringLiteral("ARTICOLI")}, riempime{QStringLiteral("RIEMPIME")},
        tab_mag{QStringLiteral("TAB_MAG")}, produzio{QStringLiteral("PRODUZIO")};
    report::Report stampa, stampa_movimenti;
    // True when the template came from a file. Disegna refuses to open the designer on a built-in
    // layout.
    bool modello = false, modello_movimenti = false;
    // Governs the print of the sheet after a save, not that of the movements.
    bool stampa_attiva = true;
    bool uscita_tab = false; // the field is being left with Tab
};

namespace {

} // namespace

TFM_GESSCR::TFM_GESSCR(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESSCR"), QStringLiteral(" Distinta Base - Scheda Riempimento")),
      m(std::make_unique<Stato>())
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Tab only moves on: the field rules are Enter's (exitEdit below).
    keys().setTabAsEnter(false);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_ELIMINA"),
                     QStringLiteral("TB_CONF"), QStringLiteral("TB_ATTIVASTAMPA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia"));
    TB_ELIMINA->setText(QStringLiteral(" F3 - Elimina"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Attiva la stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    // The button asks instead of toggling: Yes turns the print on, and a different answer turns it
    // off for the following saves.
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] {
        m->stampa_attiva = Chiedi_conferma(QStringLiteral("Si vuole attivare la stampa della scheda ?"),
                                           QStringLiteral(" Stampa "), 292) == Si;
    });
    for (QWidget *w : std::initializer_list<QWidget *>{TB_PREV, TB_NEXT, TB_TOTALE})
        w->setVisible(false);
    PC_DOCUMENTO->setObjectName(QStringLiteral("dxPC_INPUT"));
    // The lines are fixed fields on the data page, so the inherited body page has no use here.
    PC_DOCUMENTO->setPageVisible(TS_CORPO, false);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati Scheda"));

    auto [dati, f] = Pagina_interna("TS_SCHEDA", "Dati Scheda");
    AE_NUMERO = Riga_numero(f, dati, "AE_NUMERO", "Numero");
    // Six characters, the width that the number has in the RIEMPIME key built by Carica_dati.
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le schede", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(f, dati, "ME_DATA", "Data");
    // The two pictures: the designers of the sheet's and the movements'
    // templates.
    for (auto [campo, nome, movimenti] : {std::tuple{static_cast<QWidget *>(AE_NUMERO), "IM_SCHEDA", false},
                                          std::tuple{static_cast<QWidget *>(ME_DATA), "IM_MOVIMENTI", true}}) {
        auto *l = new QLabel(QStringLiteral("\u270E"), dati);
        l->setObjectName(QString::fromLatin1(nome));
        l->setToolTip(QStringLiteral("Doppio Click per modificare la stampa"));
        ui::placeBeside(campo, l);
        // The flag is captured by value, since the loop variable is gone by the time of the double
        // click.
        ui::onEvent(l, QEvent::MouseButtonDblClick, [this, movimenti] { Disegna(movimenti); });
    }
    ED_SIGLA = Riga_testo(f, dati, "ED_SIGLA", "Sigla", 3);
    ED_PRODOTTO = Riga_testo(f, dati, "ED_PRODOTTO", "Prodotto", 20);
    BTR_PRODOTTO =
        Pulsante_ricerca(ED_PRODOTTO, "BTR_PRODOTTO", "Ricerca il prodotto", [this] { BTR_PRODOTTOClick(); });
    LB_D_DESCPRO = Riga_etichetta(f, dati, "LB_D_DESCPRO");
    DTL_PRODUZIONI = new QTreeWidget(dati);
    DTL_PRODUZIONI->setObjectName(QStringLiteral("DTL_PRODUZIONI"));
    DTL_PRODUZIONI->setRootIsDecorated(false);
    // Nine columns, in the order in which Mostra_produzioni fills them by index from 0 to 8; the
    // two must change together.
    DTL_PRODUZIONI->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Numero"), QStringLiteral("Data"),
                                     QStringLiteral("Qtà Prodotta"), QStringLiteral("Qtà Utilizzata"),
                                     QStringLiteral("Qtà Dispon."), QStringLiteral("Totale Costo"),
                                     QStringLiteral("Costo a KG."), QStringLiteral("Qta' Ripartita")});
    auto *banda = new QLabel(
        QStringLiteral(
            " Lista Produzioni  - [ENTER] o doppio Click del Mouse per selezionare   [F9] Esce dalla Griglia"),
        dati);
    banda->setObjectName(QStringLiteral("LB_BANDA_PRODUZIONI"));
    f->addRow(banda);
    DTL_PRODUZIONI->setMaximumHeight(130);
    // The row's position in the list is taken as the index into the sheet's productions, so the
    // list must not be sorted or filtered on its own.
    QObject::connect(DTL_PRODUZIONI, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem *it) { Seleziona_produzione(DTL_PRODUZIONI->indexOfTopLevelItem(it)); });
    f->addRow(DTL_PRODUZIONI);
    ui::onEvent(DTL_PRODUZIONI, QEvent::FocusOut, [this] { DTL_PRODUZIONIExit(); });

    auto *righe = new QGroupBox(dati);
    // Modificabile finds the group by this name in order to lock the five lines together.
    righe->setObjectName(QStringLiteral("LMDGB_INFO"));
    auto *g = new QGridLayout(righe);
    const char *titoli[] = {"CODICE", "N° Conf.", "Conf. da Kg.", "Totale Kg.", "IMBALLO", "Altro Imballo", "Qtà"};
    for (int c = 0; c < 7; ++c)
        g->addWidget(new QLabel(QString::fromUtf8(titoli[c]), righe), 0, c);
    auto testo = [righe](const QString &nome, int lunghezza) {
        auto *e = new QLineEdit(righe);
        e->setObjectName(nome);
        e->setMaxLength(lunghezza);
        return e;
    };
    auto numero = [righe](const QString &nome, int lunghezza, int dec) {
        auto *e = new ui::AlignEdit(righe, nome);
        e->setMaxLength(lunghezza);
        e->setNumDec(dec);
        return e;
    };
    // The fields of a line are created from left to right, which gives Qt's default Tab order.
    for (int n = 0; n < 5; ++n) {
        const QString k = QString::number(n + 1);
        ED_CODICE[n] = testo(QStringLiteral("ED_CODICE") + k, 20);
        AE_TOTCON[n] = numero(QStringLiteral("AE_TOTCON") + k, 8, 0);
        AE_QTAXCONF[n] = numero(QStringLiteral("AE_QTAXCONF") + k, 13, 3);
        // This figure comes from the article's record, so it is shown but cannot be typed or
        // reached by focus.
        AE_QTAXCONF[n]->setReadOnly(true);
        AE_QTAXCONF[n]->setFocusPolicy(Qt::NoFocus);
        AE_TOTKG[n] = numero(QStringLiteral("AE_TOTKG") + k, 13, 3);
        ED_IMBALLO[n] = testo(QStringLiteral("ED_IMBALLO") + k, 20);
        ED_ALTRO[n] = testo(QStringLiteral("ED_IMBALLO") + k + QStringLiteral("1"), 20);
        AE_TOTIMB[n] = numero(QStringLiteral("AE_TOTIMB") + k, 6, 0);
        QWidget *riga[] = {ED_CODICE[n],  AE_TOTCON[n], AE_QTAXCONF[n], AE_TOTKG[n],
                           ED_IMBALLO[n], ED_ALTRO[n],  AE_TOTIMB[n]};
        for (int c = 0; c < 7; ++c)
            g->addWidget(riga[c], n + 1, c);
    }
    for (int n = 0; n < 5; ++n) {
        const std::string k = std::to_string(n + 1);
        BTR_CODICE[n] = Pulsante_ricerca(ED_CODICE[n], ("BTR_CODICE" + k).c_str(), "Ricerca il codice",
                                         [this, n] { BTR_CODICEClick(n); });
        BTR_IMBALLO[n] = Pulsante_ricerca(ED_IMBALLO[n], ("BTR_IMBALLO" + k).c_str(), "Ricerca l'imballo",
                                          [this, n] { BTR_IMBALLOClick(n, 1); });
        BTR_ALTRO[n] = Pulsante_ricerca(ED_ALTRO[n], ("BTR_IMBALLO" + k + "1").c_str(), "Ricerca l'imballo",
                                        [this, n] { BTR_IMBALLOClick(n, 2); });
    }
    // Row 0 holds the titles and rows 1 to 5 the lines, so the totals go on row 6, under the
    // packages (column 1) and the kilograms (column 3).
    g->addWidget(new QLabel(QStringLiteral("TOTALI "), righe), 6, 0);
    LB_D_TCON = new QLabel(righe);
    LB_D_TCON->setObjectName(QStringLiteral("LB_D_TCON"));
    LB_D_TQTA = new QLabel(righe);
    LB_D_TQTA->setObjectName(QStringLiteral("LB_D_TQTA"));
    g->addWidget(LB_D_TCON, 6, 1);
    g->addWidget(LB_D_TQTA, 6, 3);
    f->addRow(righe);
    LB_D_TOTDIS = Riga_etichetta(f, dati, "LB_D_TOTDIS", "Totale Qtà selezionata");

    auto [altri, fa] = Pagina_interna("TS_ALTRI", "Altri Dati");
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i] = Riga_testo(fa, altri, ("ED_MEZZO" + std::to_string(i + 1)).c_str(),
                                 i == 0 ? " Mezzi di Protezione " : "", 25);
    // The keys of the means, told under them.
    for (auto [nome, testo] :
         {std::pair{"LB_F5", "F5 - Carica Mezzi di Protezione di default"}, std::pair{"LB_F6", "F6 - Pulizia"}}) {
        auto *l = new QLabel(QString::fromLatin1(testo), altri);
        l->setObjectName(QString::fromLatin1(nome));
        fa->addRow(QString(), l);
    }
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i] = Riga_testo(fa, altri, ("ED_NOTE" + std::to_string(i + 1)).c_str(), i == 0 ? " Note " : "", 40);
    ED_ADDCON = Riga_testo(fa, altri, "ED_ADDCON", " Addetto al Controllo ", 30);
    ED_ADDSIC = Riga_testo(fa, altri, "ED_ADDSIC", " Addetto alla Sicurezza ", 30);
    ED_ADDPRO = Riga_testo(fa, altri, "ED_ADDPRO", " Addetto alla Produzione ", 30);
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);
}

TFM_GESSCR::~TFM_GESSCR()
{
    // The pointer is cleared only if it still refers to this form, so that destroying one instance
    // does not hide another.
    if (FM_GESSCR == this)
        FM_GESSCR = nullptr;
}

void TFM_GESSCR::Disegna(bool movimenti)
{
    Stato &s = *m;
    // TB_TASTI is disabled while a save is running, which keeps the designer from opening over a
    // report about to be printed.
    if (!TB_TASTI->isEnabled() || !(movimenti ? s.modello_movimenti : s.modello))
        return;
    if (movimenti) {
        Disegna_movimenti_scheda(s.stampa_movimenti, this, false);
        return;
    }
    // The company and the first sheet; then back on the sheet in hand.
    report::Report &r = s.stampa;
    const Ditta_in_stampa azienda(r);
    Tabella &t = s.riempime;
    t.Refresh();
    // The designer needs the table on the first sheet, so position and order are noted here and
    // restored at the end. 0 stands for no current record, and then there is nothing to return to.
    const uint32_t corrente = t.Eof() ? 0 : t.RecNo();
    const int ordine = t.IndexOrd();
    t.SetOrder(1);
    t.GoTop();
    auto scheda = report::tablePipeline(QStringLiteral("PP_RIEMPIME"), t, true);
    r.attach(scheda.get());
    r.parentWidget = this;
    r.showDesigner(true);
    // The report stays in Stato while this pipeline dies with the method, so it must be detached
    // first.
    r.detach(scheda.get());
    t.SetOrder(ordine);
    if (corrente > 0)
        t.Go(corrente);
}

Scheda_riempimento &TFM_GESSCR::Scheda()
{
    return m->scheda;
}

// Returns false as soon as the sheet or one of the form's tables does not open. The templates are
// loaded here once and reused by the prints that follow.
bool TFM_GESSCR::Apri_tabelle()
{
    Stato &s = *m;
    if (!s.scheda.Apri(false) ||
        !Apri_archivi(false, {&s.articoli, &s.riempime, &s.tab_mag, &s.produzio}, {}, s.catalogo, true))
        return false;
    // The callback holds a bare pointer to Stato, which must therefore still exist when the form
    // closes.
    onClose([st = m.get()] {
        for (Tabella *t : {&st->articoli, &st->riempime, &st->tab_mag, &st->produzio})
            t->Close();
    });
    if (const QString t = File_modello_stampa(QStringLiteral("Scheda riempimento.RTM"), false); !t.isEmpty())
        s.modello = s.stampa.loadFromFile(t);
    // Covers both a template that was not found and one that did not load; modello stays false, so
    // printing works but designing does not.
    if (!s.modello)
        s.stampa.loadFromXml(Layout_interno());
    s.modello_movimenti =
        Carica_modello_movimenti_scheda(s.stampa_movimenti, QStringLiteral("Scheda riempimento movimenti.RTM"));
    s.stampa_attiva = true;
    return true;
}

// True for a new sheet, false for a loaded one. What stays editable on a loaded sheet is what
// Salva collects in both cases: initials, equipment, notes and attendants.
void TFM_GESSCR::Modificabile(bool si)
{
    ED_PRODOTTO->setEnabled(si);
    BTR_PRODOTTO->setEnabled(si);
    DTL_PRODUZIONI->setEnabled(si);
    // Disabling the group is enough: in Qt a child stays disabled while its parent is, even if
    // Mostra_riga enables the field itself.
    if (auto *g = findChild<QGroupBox *>(QStringLiteral("LMDGB_INFO")))
        g->setEnabled(si);
    // A loaded sheet keeps its key: shown read-only, still reached by Enter.
    AE_NUMERO->setReadOnly(!si);
    ME_DATA->setReadOnly(!si);
    BTR_NUMERO->setVisible(si);
}

// The argument is ignored; the reset is the same for every caller. The sheet is emptied first
// because Mostra_riga draws the lines from it.
void TFM_GESSCR::Azzera_variabili(bool)
{
    m->scheda.Nuova();
    Pulisci_campi(ME_DATA, true, true);
    DTL_PRODUZIONI->clear();
    for (int n = 0; n < 5; ++n)
        Mostra_riga(n);
    Modificabile(true);
    Azzera_stato();
    TB_ELIMINA->setVisible(false);
    TB_CONF->setVisible(true);
    TB_CONF->setEnabled(true);
    TB_TASTI->setEnabled(true);
    m->tab_mag.Refresh();
    m->tab_mag.Go(1);
    // N_RIEMPI on record 1 of TAB_MAG is the last number used: 41 shows 42, and an empty table
    // shows 1. Nothing is reserved here, it is just what the status bar tells the user.
    const int prossimo = m->tab_mag.Eof() ? 1 : m->tab_mag.GetInteger("N_RIEMPI") + 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Inserimento. N° Scheda disponibile : ") + QString::number(prossimo));
    SB_INFO->setPanelText(1, QString());
    m->scheda.Avvisa_causali();
    ED_PRODOTTO->setFocus();
}

// Rebuilds the list in the order of the sheet's productions, which Seleziona_produzione relies on,
// and refreshes the totals.
void TFM_GESSCR::Mostra_produzioni()
{
    const Scheda_riempimento &s = m->scheda;
    // Clearing the list loses the current row, so its index is kept. With no current row the index
    // is -1, which becomes 0.
    const int corrente = std::max(0, DTL_PRODUZIONI->indexOfTopLevelItem(DTL_PRODUZIONI->currentItem()));
    DTL_PRODUZIONI->clear();
    for (const Produzione_disponibile &p : s.produzioni) {
        auto *it = new QTreeWidgetItem(DTL_PRODUZIONI);
        // The number tells the order of selection; 0 means not selected and shows as blank.
        it->setText(0, p.selezione ? QString::number(p.selezione) : QString());
        it->setText(1, QString::number(p.numero));
        it->setText(2, p.data.toString(QStringLiteral("dd.MM.yyyy")));
        it->setText(3, testoRiempimento(p.qta, 3));
        it->setText(4, testoRiempimento(p.qtauti, 3));
        it->setText(5, testoRiempimento(p.qtadis, 3));
        it->setText(6, testoRiempimento(p.totcos, 2));
        it->setText(7, testoRiempimento(p.cosuni, 4));
        it->setText(8, testoRiempimento(p.qtarip, 3));
    }
    // If the new list is shorter than the old position there is no such row, and no row is made
    // current.
    if (QTreeWidgetItem *it = DTL_PRODUZIONI->topLevelItem(corrente))
        DTL_PRODUZIONI->setCurrentItem(it);
    LB_D_TOTDIS->setText(testoRiempimento(s.totale_selezionato, 3));
    LB_D_TCON->setText(s.totale_confezioni > 0 ? QString::number(qint64(s.totale_confezioni)) : QString());
    LB_D_TQTA->setText(testoRiempimento(s.totale_kg, 3));
}

// Writes line n from the sheet and opens the fields that suit its unit. An article in KG takes
// typed kilograms, one in another unit takes a number of packages. On an unused line just the code
// can be entered.
void TFM_GESSCR::Mostra_riga(int n)
{
    const Riga_riempimento &r = m->scheda.righe[size_t(n)];
    const bool uso = r.In_uso();
    const bool kg = r.articolo.um == u"KG";
    ED_CODICE[n]->setText(r.articolo.codice);
    AE_TOTCON[n]->setText(r.totcon > 0 ? QString::number(qint64(r.totcon)) : QString());
    AE_QTAXCONF[n]->setText(kg ? QString() : testoRiempimento(r.articolo.qtaxconf, 3));
    AE_TOTKG[n]->setText(testoRiempimento(r.totkg, 3));
    ED_IMBALLO[n]->setText(r.imballo.codice);
    ED_ALTRO[n]->setText(r.altro_imballo.codice);
    AE_TOTIMB[n]->setText(r.totimb > 0 ? QString::number(r.totimb) : QString());
    AE_TOTCON[n]->setEnabled(uso && !kg);
    AE_TOTKG[n]->setEnabled(uso && kg);
    for (QWidget *w : std::initializer_list<QWidget *>{ED_IMBALLO[n], ED_ALTRO[n], AE_TOTIMB[n]})
        w->setEnabled(uso);
    BTR_IMBALLO[n]->setVisible(uso);
    BTR_ALTRO[n]->setVisible(uso);
}

void TFM_GESSCR::BTR_CODICEClick(int n)
{
    if (n < 0 || n > 4 || m->scheda.Caricata())
        return;
    // A cancelled lookup clears the line.
    const QString codice = Articolo_dalla_lista(m->articoli, ED_CODICE[n]->text());
    // Choosing a different article starts from an empty line, so the old packaging and quantities
    // do not pass to it. Choosing the same one keeps them, since Articolo_riga then returns at
    // once.
    if (codice.isEmpty() || codice != m->scheda.righe[size_t(n)].articolo.codice)
        m->scheda.righe[size_t(n)] = Riga_riempimento();
    Articolo_riga(n, codice, true);
    // By now the fields show the new line, so reading them back does not bring in quantities of
    // the previous article.
    Calcola();
}

// Part 1 is the main packaging, 2 the additional one. A line without an article has neither, and a
// loaded sheet cannot be changed.
void TFM_GESSCR::BTR_IMBALLOClick(int n, int parte)
{
    if (n < 0 || n > 4 || m->scheda.Caricata() || !m->scheda.righe[size_t(n)].In_uso())
        return;
    QLineEdit *e = parte == 1 ? ED_IMBALLO[n] : ED_ALTRO[n];
    const QString codice = Articolo_dalla_lista(m->articoli, e->text());
    // Nothing chosen: the packaging emptied and forgotten.
    Riga_riempimento &r = m->scheda.righe[size_t(n)];
    (parte == 1 ? r.imballo : r.altro_imballo) = Articolo_riempimento();
    // The old packaging has just been emptied, so picking the same code again is not taken as
    // unchanged and the article is read afresh.
    Imballo_riga(n, parte, codice, true);
    Calcola();
    e->setFocus();
}

// Moves the typed quantities into the sheet, has it compute, then shows the results. Called on
// every field exit and before a save, so that the sheet agrees with the screen.
void TFM_GESSCR::Calcola()
{
    Scheda_riempimento &s = m->scheda;
    for (int n = 0; n < 5; ++n) {
        Riga_riempimento &r = s.righe[size_t(n)];
        // An unused line is skipped, so text left in its fields does not reach the sheet.
        if (!r.In_uso())
            continue;
        r.totcon = AE_TOTCON[n]->value();
        // Kilograms are input for an article in KG alone. For the other units the field is a
        // result, written back below, and must not be read as if typed.
        if (r.articolo.um == u"KG")
            r.totkg = AE_TOTKG[n]->value();
        r.totimb = int(AE_TOTIMB[n]->value());
    }
    s.Calcola_righe();
    for (int n = 0; n < 5; ++n)
        if (s.righe[size_t(n)].In_uso())
            AE_TOTKG[n]->setText(testoRiempimento(s.righe[size_t(n)].totkg, 3));
    Mostra_produzioni();
}

void TFM_GESSCR::Scegli_prodotto(const QString &codice)
{
    Scheda_riempimento &s = m->scheda;
    // Leaving the field unchanged must not start a new search for productions, which would drop
    // the ones already selected.
    if (!codice.isEmpty() && codice == s.prodotto.codice)
        return;
    QString scelto = codice;
    // A blank or unknown code opens the article list instead of giving an error, which is also how
    // the lookup button works.
    if (scelto.isEmpty() || Trova_articolo(scelto, m->articoli) <= 0) {
        Tabella &a = m->articoli;
        a.SetOrder(1);
        // With soft seek on, a code that does not exist leaves the table at the next one, so the
        // list opens near what was typed. It is turned off at once because other searches use the
        // same table.
        a.SetSoftSeek(true);
        a.Seek(codice.trimmed().toUpper());
        a.SetSoftSeek(false);
        // Nothing chosen: the sheet keeps the product it had, and the cursor goes back to the
        // field.
        if (!Lista_articoli_distinta(a, false)) {
            ED_PRODOTTO->setFocus();
            return;
        }
        scelto = a.GetTrimString("CODICE").toUpper();
    }
    bool accettato = false;
    {
        const QString stato = SB_INFO->panelText(1);
        SB_INFO->setPanelText(1, QStringLiteral(" Verifica Produzioni ..."));
        ui::BusyCursor attesa;
        // The search runs in its own block, so the busy cursor is gone before the form is reset or
        // redrawn.
        accettato = s.Scegli_prodotto(scelto);
        SB_INFO->setPanelText(1, stato);
    }
    if (!accettato) {
        // Refused: everything but number, date and initials cleared.
        const int numero = int(AE_NUMERO->value());
        const QDate data = ME_DATA->date();
        const QString sigla = ED_SIGLA->text();
        Azzera_variabili(true);
        // A zero is not written back, so a number that was blank stays blank.
        if (numero)
            AE_NUMERO->setValue(numero);
        ME_DATA->setDate(data);
        ED_SIGLA->setText(sigla);
        return;
    }
    ED_PRODOTTO->setText(s.prodotto.codice);
    LB_D_DESCPRO->setText(s.prodotto.descrizione);
    Mostra_produzioni();
    ED_PRODOTTO->setFocus();
}

void TFM_GESSCR::Seleziona_produzione(int i)
{
    Scheda_riempimento &s = m->scheda;
    // A list without a current row passes -1, which must be caught before the conversion to an
    // unsigned index.
    if (i < 0 || size_t(i) >= s.produzioni.size() || s.Caricata())
        return;
    const int usate = int(std::count_if(s.produzioni.begin(), s.produzioni.end(), [](auto &p) { return p.selezione; }));
    // The limit is tested for a production not yet selected; one of the three in use still reaches
    // Seleziona, so the choice can be changed at the limit.
    if (s.produzioni[size_t(i)].selezione == 0 && usate >= 3) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' possibile selezionare un massimo di 3 Produzioni."));
        return;
    }
    s.Seleziona(size_t(i));
    // The kilograms and the share of each production depend on the selection, so the lines are
    // computed again.
    Calcola();
}

void TFM_GESSCR::DTL_PRODUZIONIExit()
{
    // A new sheet takes the equipment, notes and attendants of the last
    // production sheet selected.
    const Scheda_riempimento &s = m->scheda;
    if (s.Caricata())
        return;
    // The highest selection number is the latest choice: with 1, 3 and 2 on the list, the
    // production holding 3 is taken.
    const Produzione_disponibile *ultima = nullptr;
    for (const Produzione_disponibile &p : s.produzioni)
        if (p.selezione > 0 && (!ultima || p.selezione > ultima->selezione))
            ultima = &p;
    Tabella &t = m->produzio;
    // Without a selection, or with a record number outside the table, the fields keep what they
    // have.
    if (!ultima || ultima->record == 0 || ultima->record > t.RecCount())
        return;
    t.Go(ultima->record);
    t.Refresh();
    // Replaces what the fields hold each time the list loses the focus with a production selected.
    // The attendant for safety, ED_ADDSIC, is not copied and remains as typed.
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(t.GetTrimString(("MEZZO" + std::to_string(i + 1)).c_str()));
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i]->setText(t.GetTrimString(("NOTE" + std::to_string(i + 1)).c_str()));
    ED_ADDCON->setText(t.GetTrimString("ADDCON"));
    ED_ADDPRO->setText(t.GetTrimString("ADDPRO"));
}

// Puts the article on line n. An empty code clears the line and an unchanged one leaves it alone.
// With dalla_lista the code comes from the lookup, so a refusal ends with an empty line instead of
// opening the lookup again.
void TFM_GESSCR::Articolo_riga(int n, const QString &codice, bool dalla_lista)
{
    Scheda_riempimento &s = m->scheda;
    Riga_riempimento &r = s.righe[size_t(n)];
    if (codice.isEmpty()) {
        r = Riga_riempimento();
        s.Calcola_righe();
        Mostra_riga(n);
        Mostra_produzioni();
        return;
    }
    if (codice == r.articolo.codice)
        return;
    // A code typed that is not found, or refused, opens the lookup.
    if (!dalla_lista && Trova_articolo(codice, m->articoli) <= 0) {
        BTR_CODICEClick(n);
        return;
    }
    const QString &scelto = codice;
    // r refers to the line inside the sheet, so Scegli_articolo fills the same object that is
    // tested just after.
    r = Riga_riempimento();
    if (!scelto.isEmpty() && s.Scegli_articolo(n, scelto)) {
        // An article not in KG is loaded by packages, and without the quantity per package there
        // are no kilograms to compute. With quantity 0, one in KG is accepted and one in another
        // unit is refused.
        if (r.articolo.qtaxconf <= 0 && r.articolo.um != u"KG") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nNel codice selezionato l'Unità di Misura è diversa da \"KG\",\nquindi "
                               "verrà caricato a "
                               "Confezioni.\nLa Qtà per Confezione non è stata specificata nella scheda\ndell'articolo "
                               "selezionato.\n\nImpossibile selezionare il codice."));
            r = Riga_riempimento();
            if (!dalla_lista) {
                BTR_CODICEClick(n);
                return;
            }
        } else if (Trova_articolo(r.articolo.codice, m->articoli) > 0) {
            // The article's own packaging, when it has its kilograms.
            const QString imballo = m->articoli.GetTrimString("IMBALLO").toUpper();
            if (!imballo.isEmpty()) {
                // Trova_articolo leaves the table on the packaging found, and the quantity is read
                // from there. A packaging without a quantity gets a warning, while a code that is
                // not found is passed over in silence.
                if (Trova_articolo(imballo, m->articoli) > 0 && m->articoli.GetDouble("QTAXCONF") > 0)
                    s.Scegli_articolo(n, imballo, 1);
                else if (Trova_articolo(imballo, m->articoli) > 0)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNell'Imballo \"") + imballo +
                                     QStringLiteral("\" specificato nell'Articolo \"") + r.articolo.codice +
                                     QStringLiteral("\",\nla Qtà per Confezione non è stata specificata.\n\nL'imballo "
                                                    "non verrà selezionato."));
            }
        }
    }
    s.Calcola_righe();
    Mostra_riga(n);
    Mostra_produzioni();
    ED_CODICE[n]->setFocus();
}

// Puts a packaging on line n, as part 1 or 2, with the same rules as Articolo_riga. It leaves the
// focus to the caller.
void TFM_GESSCR::Imballo_riga(int n, int parte, const QString &codice, bool dalla_lista)
{
    Scheda_riempimento &s = m->scheda;
    Riga_riempimento &r = s.righe[size_t(n)];
    Articolo_riempimento &a = parte == 1 ? r.imballo : r.altro_imballo;
    // An empty code goes on even when the packaging is already empty, so that the clearing below
    // also covers the count.
    if (codice == a.codice && !codice.isEmpty())
        return;
    // A code typed that is not found, or refused, opens the lookup.
    if (!dalla_lista && !codice.isEmpty() && Trova_articolo(codice, m->articoli) <= 0) {
        BTR_IMBALLOClick(n, parte);
        return;
    }
    a = Articolo_riempimento();
    // Just the main packaging must state a quantity; the additional one is accepted without it.
    if (!codice.isEmpty() && s.Scegli_articolo(n, codice, parte) && parte == 1 && a.qtaxconf <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Qtà per Confezione non è stata specificata nella "
                                        "scheda\ndell'Imballo selezionato.\n\nImpossibile selezionare il codice."));
        a = Articolo_riempimento();
        if (!dalla_lista) {
            BTR_IMBALLOClick(n, parte);
            return;
        }
    }
    // The count belongs to the additional packaging, so it goes to 0 with it; Mostra_riga then
    // blanks the field, and Calcola cannot read the old count back.
    if (parte == 2 && a.codice.isEmpty())
        r.totimb = 0;
    s.Calcola_righe();
    Mostra_riga(n);
}

void TFM_GESSCR::Uscita_campo(QWidget *w)
{
    Scheda_riempimento &s = m->scheda;
    if (w == ME_DATA) {
        const QString c = Completa_data(ME_DATA->dateText());
        // An empty date is allowed. A wrong one is blanked and the cursor returns to the field,
        // before a sheet can be looked up with it.
        if (!ME_DATA->isEmptyDate() && !Controllo_data(c, true, false)) {
            ME_DATA->setDateText(QStringLiteral("  .  .    "));
            ME_DATA->setFocus();
            return;
        }
        ME_DATA->setDateText(c);
    }
    // On a new sheet, number and date together are tried as the key of an existing one. If nothing
    // is found they simply stay as typed for the sheet being entered.
    if ((w == AE_NUMERO || w == ME_DATA) && !s.Caricata()) {
        const int n = int(AE_NUMERO->value());
        if (n > 0 && ME_DATA->date().isValid())
            Carica_dati(n, ME_DATA->date());
        return;
    }
    if (w == ED_PRODOTTO) {
        Scegli_prodotto(ED_PRODOTTO->text().trimmed().toUpper());
        return;
    }
    // At most one comparison matches; a quantity field matches none and goes straight to Calcola.
    for (int n = 0; n < 5; ++n) {
        if (w == ED_CODICE[n])
            Articolo_riga(n, ED_CODICE[n]->text().trimmed().toUpper());
        else if (w == ED_IMBALLO[n])
            Imballo_riga(n, 1, ED_IMBALLO[n]->text().trimmed().toUpper());
        else if (w == ED_ALTRO[n])
            Imballo_riga(n, 2, ED_ALTRO[n]->text().trimmed().toUpper());
    }
    Calcola();
}

bool TFM_GESSCR::Carica_dati(int numero, const QDate &data)
{
    Scheda_riempimento &s = m->scheda;
    m->riempime.Refresh();
    m->riempime.SetOrder(1);
    // The number is right-aligned on six characters and followed by the date as eight digits: 42
    // gives four spaces and "42". If the key is not found, the screen is left untouched.
    if (!m->riempime.Seek(QStringLiteral("%1").arg(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"))))
        return false;
    // The record exists but the sheet could not be loaded, so the form goes back to a new sheet
    // instead of showing half of one.
    if (!s.Carica(numero, data)) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    AE_NUMERO->setValue(s.numero);
    ME_DATA->setDate(s.data);
    ED_SIGLA->setText(s.sigla);
    ED_PRODOTTO->setText(s.prodotto.codice);
    LB_D_DESCPRO->setText(s.prodotto.descrizione);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(s.mezzi[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i]->setText(s.note[size_t(i)]);
    ED_ADDCON->setText(s.addcon);
    ED_ADDPRO->setText(s.addpro);
    ED_ADDSIC->setText(s.addsic);
    for (int n = 0; n < 5; ++n)
        Mostra_riga(n);
    Mostra_produzioni();
    Modificabile(false);
    TB_ELIMINA->setVisible(true);
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica"));
    ED_SIGLA->setFocus();
    return true;
}

void TFM_GESSCR::BTR_PRODOTTOClick()
{
    // An empty code makes Scegli_prodotto open the article list.
    Scegli_prodotto(QString());
}

void TFM_GESSCR::BTR_NUMEROClick()
{
    if (m->scheda.Caricata())
        return;
    Tabella &t = m->riempime;
    Tabella *art = &m->articoli;
    t.Refresh();
    t.SetOrder(1);
    t.GoTop();
    // The description is not stored on the sheet, so it is looked up for the row. It is shown only
    // when the article found has exactly the code on the sheet.
    const auto descrizione = [art](Tabella &r) {
        const QString codice = r.GetTrimString("PRODOTTO");
        return Trova_articolo(codice, *art) > 0 && art->GetTrimString("CODICE") == codice ? art->GetTrimString("DESC")
                                                                                          : QString();
    };
    Parametri_lista p{
        .titolo = QStringLiteral("Schede Riempimento"),
        .colonne = {
            {.campo = QStringLiteral("NUMERO"),
             .didascalia = QStringLiteral("Numero"),
             .larghezza = 60,
             .ordine = 1,
             .chiave = QStringLiteral("STR(°,6)")},
            {.campo = QStringLiteral("DATA"), .didascalia = QStringLiteral("Data"), .larghezza = 80},
            {.campo = QStringLiteral("PRODOTTO"), .didascalia = QStringLiteral("Prodotto"), .larghezza = 140},
            {.campo = QStringLiteral("DESCPRO"),
             .didascalia = QStringLiteral("Descrizione"),
             .larghezza = 170,
             .calcolo = descrizione},
            {.campo = QStringLiteral("NUMPAR"), .didascalia = QStringLiteral("Partita"), .larghezza = 55},
            {.campo = QStringLiteral("NUMPAR2"), .didascalia = QStringLiteral("Partita"), .larghezza = 55},
            {.campo = QStringLiteral("NUMPAR3"), .didascalia = QStringLiteral("Partita"), .larghezza = 55},
            {.campo = QStringLiteral("TOTALEKG"), .didascalia = QStringLiteral("Totale Kg."), .larghezza = 75}}};
    if (Apri_lista(t, p)) {
        // Both values are copied before loading, because Carica_dati searches this same table and
        // moves it from the chosen row.
        const int numero = t.GetInteger("NUMERO");
        const QDate data = t.GetDate("DATA");
        if (numero <= 0) {
            Azzera_variabili(true);
            return;
        }
        Carica_dati(numero, data);
    }
    ED_SIGLA->setFocus();
}

void TFM_GESSCR::exitEdit(QWidget *w)
{
    // Every exit recomputes the lines; a field's own rule runs only when it
    // is left with Enter, not with Tab or the mouse.
    const bool invio = !Salta_uscita && !Uscita_gestita && !std::exchange(m->uscita_tab, false);
    if (!invio) {
        Salta_uscita = false;
        Uscita_gestita = true;
        Calcola();
        return;
    }
    DocumentForm::exitEdit(w);
}

bool TFM_GESSCR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Remembers which key is about to take the cursor out of the field, for exitEdit to read.
    // Other keys leave the mark unchanged.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        m->uscita_tab = e->key() == Qt::Key_Tab;
    // The shortcuts below need a key without modifiers, and they are off while Salva has the
    // buttons disabled.
    const bool tasti = TB_TASTI->isEnabled() && e->modifiers() == Qt::NoModifier;
    const bool invio =
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == 0;
    if (invio && w != DTL_PRODUZIONI) {
        // From line 5 back to line 1, from the last attendant to the first
        // equipment, from the initials of a loaded sheet to its number.
        const Riga_riempimento &r5 = m->scheda.righe[4];
        const bool riga5 = w == ED_CODICE[4] || w == AE_TOTCON[4] || w == AE_TOTKG[4] || w == ED_IMBALLO[4] ||
                           w == ED_ALTRO[4] || w == AE_TOTIMB[4];
        QWidget *dopo = nullptr;
        if ((riga5 && ED_CODICE[4]->text().trimmed().isEmpty()) || (w == AE_TOTCON[4] && r5.articolo.um != u"KG") ||
            w == AE_TOTIMB[4])
            dopo = ED_CODICE[0];
        else if (w == ED_ADDPRO)
            dopo = ED_MEZZO[0];
        else if (w == ED_SIGLA && m->scheda.Caricata())
            dopo = AE_NUMERO;
        if (dopo) {
            // The base class handles the Enter first; the focus is set afterwards, so that this
            // destination prevails over the usual next field.
            DocumentForm::inputKeyDown(w, e);
            dopo->setFocus();
            return true;
        }
    }
    if (w == DTL_PRODUZIONI && tasti) {
        if (Tasto_ignorato_griglia(e->key()))
            return true;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Seleziona_produzione(DTL_PRODUZIONI->indexOfTopLevelItem(DTL_PRODUZIONI->currentItem()));
            return true;
        case Qt::Key_F9:
            // Taking the focus from the list also triggers DTL_PRODUZIONIExit, which copies the
            // equipment and notes.
            ED_CODICE[0]->setFocus();
            return true;
        default:
            break;
        }
    }
    // Works from whichever field has the focus and overwrites the twelve entries, including those
    // typed by hand.
    if (tasti && e->key() == Qt::Key_F5) {
        for (int i = 0; i < 12; ++i)
            ED_MEZZO[i]->setText(QString::fromLatin1(Mezzi_riempimento[i]));
        return true;
    }
    if (tasti && e->key() == Qt::Key_F6) {
        for (QLineEdit *ed : ED_MEZZO)
            ed->clear();
        return true;
    }
    return DocumentForm::inputKeyDown(w, e);
}

void TFM_GESSCR::Salva()
{
    Scheda_riempimento &s = m->scheda;
    // The button is hidden while a confirmation runs, so a second request in the meantime stops
    // here.
    if (!TB_CONF->isVisible() || !TB_CONF->isEnabled())
        return;
    // Takes in a quantity still being typed, whose field has not been left yet.
    Calcola();
    // Key, product and codes are read from the screen for a new sheet alone; a loaded one keeps
    // those it was loaded with. The codes are passed as typed, beside the articles already
    // accepted on the lines.
    if (!s.Caricata()) {
        s.numero = int(AE_NUMERO->value());
        s.data = ME_DATA->date();
        s.prodotto_digitato = ED_PRODOTTO->text();
        for (int n = 0; n < 5; ++n)
            s.codici_digitati[size_t(n)] = {ED_CODICE[n]->text(), ED_IMBALLO[n]->text(), ED_ALTRO[n]->text()};
        PC_DOCUMENTO->setCurrentPage(TS_DATI);
    }
    s.sigla = ED_SIGLA->text().trimmed().toUpper();
    for (int i = 0; i < 12; ++i)
        s.mezzi[size_t(i)] = ED_MEZZO[i]->text().trimmed();
    for (int i = 0; i < 3; ++i)
        s.note[size_t(i)] = ED_NOTE[i]->text().trimmed();
    s.addcon = ED_ADDCON->text().trimmed();
    s.addpro = ED_ADDPRO->text().trimmed();
    s.addsic = ED_ADDSIC->text().trimmed();
    TB_TASTI->setEnabled(false);
    // Noted before the confirmation, so that the questions and prints after it depend on how the
    // sheet stood when the save began.
    const bool caricata = s.Caricata();
    const QDate data = s.data;
    // The descriptions for the print are collected now, from the sheet as it is being confirmed.
    Riempi_stampa();
    SB_INFO->setPanelText(1, QStringLiteral(" Verifica dati in corso ..."));
    TB_CONF->setVisible(false);
    TB_ELIMINA->setVisible(false);
    bool ok = false;
    {
        ui::BusyCursor attesa;
        ok = s.Conferma(
            [this, data](int numero) {
                SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento Scheda n° ") + QString::number(numero) +
                                             QStringLiteral(" del ") + Data_testo(data) +
                                             QStringLiteral(" in corso..."));
            },
            [this] { SB_INFO->setPanelText(1, QStringLiteral(" Verifica Lock File in corso ...")); });
    }
    TB_TASTI->setEnabled(true);
    if (!ok) {
        // The sheet stays on screen with its buttons.
        TB_CONF->setVisible(true);
        // Deletion comes back just for a sheet that was already stored. If the sheet names a field
        // as the cause, the cursor goes there.
        TB_ELIMINA->setVisible(caricata);
        SB_INFO->setPanelText(1, QString());
        if (!s.campo_errore.isEmpty())
            Focus(s.campo_errore);
        return;
    }
    // A new sheet prints without a question, a loaded one asks first. With the print turned off
    // neither happens.
    if (m->stampa_attiva && (!caricata || Chiedi_conferma(QStringLiteral("Si vuole ristampare la Scheda Riempimento ?"),
                                                          QStringLiteral(" Stampa "), 292) == Si))
        Stampa_documento();
    // Offered for a new sheet that generated at least one movement, even with the print of the
    // sheet turned off. Numbers left at 0 are skipped further on.
    if (!caricata && (s.movimento_carico > 0 || s.movimento_scarico > 0 || s.movimento_imballi > 0) &&
        Chiedi_conferma(QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?"),
                        QStringLiteral(" Sviluppo "), 292) == Si)
        Stampa_movimenti({s.movimento_carico, s.movimento_scarico, s.movimento_imballi}, data);
    // Comes last because it empties the sheet, from which the prints above still read the saved
    // number and the movements.
    Azzera_variabili(true);
}

void TFM_GESSCR::Stampa_movimenti(const std::vector<int64_t> &numeri, const QDate &data)
{
    Stampa_movimenti_scheda(m->stampa_movimenti, numeri, data, QStringLiteral("Scheda riempimento movimenti"));
}

void TFM_GESSCR::Elimina()
{
    // The question is the sheet's own; after its Yes the buttons go while
    // the locks are taken, and come back when the deletion fails.
    Scheda_riempimento &s = m->scheda;
    if (!s.Caricata())
        return;
    // Tells a refused question from a failed deletion: if the callback did not run, the buttons
    // were not touched and there is nothing to restore.
    bool chiesta = false;
    if (s.Elimina([&] {
            chiesta = true;
            TB_CONF->setVisible(false);
            TB_ELIMINA->setVisible(false);
            SB_INFO->setPanelText(1, QStringLiteral(" Verifica Lock File in corso ..."));
        })) {
        Azzera_variabili(true);
        return;
    }
    if (!chiesta)
        return;
    TB_CONF->setVisible(true);
    TB_ELIMINA->setVisible(true);
    SB_INFO->setPanelText(1, QString());
    ED_SIGLA->setFocus();
}

// Copies date and descriptions out of the sheet, so that the print does not depend on what happens
// to the lines after the confirmation.
void TFM_GESSCR::Riempi_stampa()
{
    const Scheda_riempimento &s = m->scheda;
    st_data = s.data;
    // The labels a template fills by name.
    st_etichette.clear();
    st_etichette.emplace_back(QStringLiteral("LBS_PRODOTTO"), s.prodotto.descrizione);
    for (int n = 0; n < 5; ++n) {
        const Riga_riempimento &r = s.righe[size_t(n)];
        const QString k = QString::number(n + 1);
        st_etichette.emplace_back(QStringLiteral("LBS_DESC") + k, r.articolo.descrizione);
        st_etichette.emplace_back(QStringLiteral("LBS_UM") + k, r.articolo.um);
        st_etichette.emplace_back(QStringLiteral("LBS_DESCIMB") + k, r.imballo.descrizione);
        st_etichette.emplace_back(QStringLiteral("LBS_DESCIMB") + k + QLatin1Char('1'), r.altro_imballo.descrizione);
    }
}

void TFM_GESSCR::Stampa_documento()
{
    Stato &st = *m;
    report::Report &r = st.stampa;
    // Sets every label with that name, so a template may repeat one or leave it out.
    const auto etichetta = [&r](const QString &nome, const QString &testo) {
        for (report::Element *e : r.elements(nome, report::ElementKind::Label))
            e->text = testo;
    };
    for (const auto &[nome, testo] : st_etichette)
        etichetta(nome, testo);
    const Ditta_in_stampa azienda(r);
    // A template reads the sheet's record.
    std::unique_ptr<report::Pipeline> scheda;
    st.riempime.Refresh();
    st.riempime.SetOrder(1);
    // Searches with the number under which the sheet was saved, not the one on screen. If the
    // record is not found, the report prints without the PP_RIEMPIME source.
    if (st.riempime.Seek(QStringLiteral("%1").arg(st.scheda.numero_salvato, 6) +
                         st_data.toString(QStringLiteral("yyyyMMdd")))) {
        scheda = report::tablePipeline(QStringLiteral("PP_RIEMPIME"), st.riempime, true);
        r.attach(scheda.get());
    }
    Margini_postazione(r);
    r.documentName = QStringLiteral("Scheda riempimento");
    QString errore;
    if (!r.print(&errore) && !errore.isEmpty())
        Mostra_messaggio(errore);
    // The report outlives this pipeline, so it must be detached before the method ends.
    if (scheda)
        r.detach(scheda.get());
}

} // namespace vorn
