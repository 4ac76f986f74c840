// TFM_GESFTR: set-up, options, the selection page and its field checks.

#include "documents/vendite/u_gesftr.h"

#include "documents/comune/documento_form.h"
#include "documents/vendite/gesftr_interno.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/filtro_conti.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/numerazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/vendite/differite_selezione.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vorn {

// Runs the deferred-invoicing form up to the point where invoices can be generated: it builds the
// pages, opens the archives, reads the option files and checks each selection field as it is left.
// Showing the form opens the tables, then reads the options, then clears the screen, and each step
// relies on the one before. Typed values are compared with those last accepted, held in the shared
// state m, in Causale and in Cliente_fisso; a mismatch leads to a lookup and, when that fails,
// usually to a search list. The option files are looked for in the CONTROLLI folder that this
// first function returns.
QString Cartella_controlli_gesftr()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
}

TFM_GESFTR *FM_GESFTR = nullptr;

// The same condition is kept in two notations, and Cerca_causale is handed both, so a change to
// one must be made to the other. A causale qualifies with TIPO R, CLI_FOR C, an empty USATO and a
// counter from 1 to 30: CONTA_DC 0 or 31 leaves it out.
const QString kFiltro_causali_gesftr = QStringLiteral(
    "UPPER(TIPO)= \"R\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30 AND EMPTY(USATO)");
const QString kFiltro_causali_gesftr_sql =
    QStringLiteral("(UPPER(TIPO)='R') AND UPPER(CLI_FOR)='C' AND CONTA_DC>=1 AND CONTA_DC<=30 AND (USATO IS NULL)");

namespace {

// The archives opened whatever the options say. The names also serve as the keys of the tabelle
// map, so Tabella_di must be asked for exactly these spellings. Tables that depend on a setting
// (CLIDEPAR, FATEST, IMBALLI, IMBCLI) are added to the map later, by formShow and Leggi_opzioni.
const char *const kTabelle_gesftr[] = {"AGENTI",   "ARTICOLI", "ARTVAR",   "BOLALT",  "BOLLE",    "BOLMOV",  "CAUSAMAG",
                                       "CLIDESTI", "CLIENTI",  "CLSTOFAT", "CONDPAG", "CONDVEND", "DITTA",   "EFFETTI",
                                       "FATALT",   "FATMOV",   "FATTURE",  "LISTINI", "MATURATO", "MEZZI",   "MEZZITEL",
                                       "PIACON",   "TAB_AGG",  "TAB_AUT",  "TAB_AUV", "TAB_IVA",  "TAB_MAG", "TOTFAT"};

// An older option file takes the current name, never over an existing one.
QString File_opzioni_gesftr(const QString &vecchio, const QString &nuovo)
{
    // The result is the path to read, or an empty string when neither file exists, which callers
    // take as "leave the defaults". With both files present the current one wins and the older is
    // left untouched.
    const QDir c(Cartella_controlli_gesftr());
    if (QFile::exists(c.filePath(vecchio)) && !QFile::exists(c.filePath(nuovo)))
        QFile::rename(c.filePath(vecchio), c.filePath(nuovo));
    if (QFile::exists(c.filePath(nuovo)))
        return c.filePath(nuovo);
    // Reached with the older file only when the rename did not succeed, for example in a read-only
    // folder; its options are then read under the old name.
    if (QFile::exists(c.filePath(vecchio)))
        return c.filePath(vecchio);
    return {};
}

// Only the value 1 switches an option on: a missing key reads as 0, and a 2 counts as off too.
bool Uno_gesftr(const IniFile &ini, const char *sezione, const char *chiave)
{
    return ini.readInteger(QString::fromLatin1(sezione), QString::fromLatin1(chiave), 0) == 1;
}

} // namespace

// Puts a new Tabella in the map for each fixed name and opens them all in one call. The vector and
// the name list are filled in the same loop, so position n in one matches position n in the other.
// The vector holds plain pointers: the map stays the owner, and chiudi later finds the tables
// there.
bool TFM_GESFTR::Stato::apri()
{
    std::vector<Tabella *> t;
    QStringList nomi;
    for (const char *n : kTabelle_gesftr) {
        const QString nome = QString::fromLatin1(n);
        auto &p = tabelle[nome];
        p = std::make_unique<Tabella>(nome);
        t.push_back(p.get());
        nomi << nome;
    }
    return Apri_archivi(false, t, nomi, catalogo, true);
}

// Releases the run's work tables first, then each archive, then the catalogue. The IsOpen tests
// let it run after an opening that stopped halfway, when some map entries exist but were not
// opened, and let it run a second time without effect on tables already closed.
void TFM_GESFTR::Stato::chiudi()
{
    lavoro.Chiudi();
    for (auto &[nome, t] : tabelle)
        if (t && t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
    if (catalogo.IsOpen())
        catalogo.Close();
}

// Builds the whole window but touches no archive: the tables are opened in formShow, so nothing
// called from here may read one. The state is held by a shared pointer because the closing
// callback keeps its own copy of it.
TFM_GESFTR::TFM_GESFTR(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("TFM_GESFTR")), RP_STAMPA(std::make_unique<report::Report>()),
      m(std::make_shared<Stato>())
{
    setWindowTitle(QStringLiteral(" Fatturazione Differita"));
    // The generation goes through a replaceable function object, and TB_GENERAClick calls whatever
    // it holds at that moment.
    Genera = [this] { Esegui_generazione(); };
    setStayOnTop(true);
    setWindowFlag(Qt::Window, true);
    // The namespace is spelled out because inside the class the plain name means the member Oggi,
    // which hides the function.
    Oggi = vorn::Oggi();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TB_TASTI = new QWidget(this);
    TB_TASTI->setObjectName(QStringLiteral("TB_TASTI"));
    auto *riga = new ui::ToolRowLayout(TB_TASTI);
    auto bottone = [this, riga](const char *nome, const char *testo, const char *hint) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), TB_TASTI, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(hint));
        // Without keyboard focus a click leaves the cursor in the field being edited, so pressing
        // a button does not by itself run that field's exit check.
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        return b;
    };
    TB_EXIT = bottone("TB_EXIT", " Uscita", "Uscita");
    TB_PULIZIA = bottone("TB_PULIZIA", " F4 Pulizia video", "F4 - Pulizia video");
    TB_CONF = bottone("TB_CONF", " F10 Conferma", "F10 - Conferma l'elaborazione dei dati");
    TB_GENERA = bottone("TB_GENERA", " Generazione Fatture", "Conferma la generazione delle fatture");
    ui::markToolBar(TB_TASTI);
    layout->addWidget(TB_TASTI);
    connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(); });

    DX_DOCUMENTO = new ui::PageControl(this, QStringLiteral("DX_DOCUMENTO"));
    DX_DOCUMENTO->setTabPosition(QTabWidget::West);
    layout->addWidget(DX_DOCUMENTO, 1);
    // The pages are added to DX_DOCUMENTO by these calls, so it must already exist, and the order
    // of the calls is the order of the tabs.
    Crea_pagina_selezioni();
    Crea_pagina_lista();
    Crea_pagina_stampa();

    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({400, 50});
    layout->addWidget(SB_INFO);
    // The progress display writes on the status bar, so it can be created only after SB_INFO.
    m->avanzamento = std::make_unique<Avanzamento_barra>(SB_INFO);

    keys().setTabAsEnter(true);
    // The callback captures the shared state and not the form, so the tables can still be closed
    // whatever has become of the form's own members by then.
    onClose([s = m] {
        s->chiudi();
        Ripristina_ambiente_tabelle();
    });
}

TFM_GESFTR::~TFM_GESFTR()
{
    // Closing is completed here, while the derived part of the object still exists; the base
    // destructor would run after the members of this class are gone.
    finishClose();
}

// Lays out the selection page through small local helpers, so that fields of one kind share the
// same set-up. The object names given here matter beyond the layout: exitEdit and Cerca_filtro
// derive the name of a field's description label from the name of the field itself.
void TFM_GESFTR::Crea_pagina_selezioni()
{
    dxTS_DATI = new QWidget;
    dxTS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *colonne = new QHBoxLayout(dxTS_DATI);
    auto *sinistra = new QVBoxLayout, *destra = new QVBoxLayout;
    colonne->addLayout(sinistra, 1);
    colonne->addLayout(destra, 1);
    QWidget *p = dxTS_DATI;
    // The digits become the maximum text length, so a sign or decimal separator takes up room too.
    // AE_PERC, with length 6, two decimals and a sign allowed, can hold -12.50 and no more.
    auto numero = [p](const char *nome, int cifre, int decimali = 0, bool negativo = false) {
        auto *e = new ui::AlignEdit(p, QString::fromLatin1(nome));
        e->setNumDec(decimali);
        e->setNegativo(negativo);
        e->setMaxLength(cifre);
        return e;
    };
    auto testo = [p](const char *nome, int larghezza) {
        return new ui::CodeEdit(p, QString::fromLatin1(nome), larghezza);
    };
    auto descrizione = [p](const char *nome) {
        auto *l = new ui::DescLabel(p, QString::fromLatin1(nome));
        l->setMinimumWidth(160);
        return l;
    };
    // The action is moved into the connection, so a lambda passed here must capture by value
    // anything local: it runs long after this method has returned. Capturing the form itself is
    // fine, since the connection ends with it.
    auto ricerca = [this, p](const char *nome, const char *hint, std::function<void()> azione) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), p, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    auto accanto = [](std::initializer_list<QWidget *> w) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : w)
            h->addWidget(x);
        h->addStretch();
        return h;
    };
    std::vector<QFormLayout *> gruppi;
    // Each group's form layout is also remembered in gruppi, because the rows are arranged in
    // columns only at the end, once all of them have been added.
    auto gruppo = [p, &gruppi](const QString &titolo, QVBoxLayout *dove) {
        auto *g = new QGroupBox(titolo, p);
        auto *f = new QFormLayout(g);
        dove->addWidget(g);
        gruppi.push_back(f);
        return f;
    };

    // Customers.
    QFormLayout *f = gruppo(QStringLiteral("Clienti"), sinistra);
    CB_TIPOORD = new ui::ComboBox(p, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems({QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    f->addRow(QStringLiteral("Tipo ordinamento"), CB_TIPOORD);
    AE_DAMMCC = numero("AE_DAMMCC", 4);
    AE_DASSSS = numero("AE_DASSSS", 4);
    BTR_DAMCSS = ricerca("BTR_DAMCSS", "Ricerca il codice contabile", [this] { BTR_MCSSClick(true); });
    f->addRow(QStringLiteral("Codice iniziale"), accanto({AE_DAMMCC, AE_DASSSS, BTR_DAMCSS}));
    AE_AMMCC = numero("AE_AMMCC", 4);
    AE_ASSSS = numero("AE_ASSSS", 4);
    BTR_AMCSS = ricerca("BTR_AMCSS", "Ricerca il codice contabile", [this] { BTR_MCSSClick(false); });
    f->addRow(QStringLiteral("Codice finale"), accanto({AE_AMMCC, AE_ASSSS, BTR_AMCSS}));
    ED_DACLIENTE = testo("ED_DACLIENTE", 30);
    f->addRow(QString(), ED_DACLIENTE);
    ED_ACLIENTE = testo("ED_ACLIENTE", 30);
    f->addRow(QString(), ED_ACLIENTE);
    // Adds one filter row: field, search button and description. The button pointer is passed by
    // reference because the button is created here and stored in the caller's member. The row goes
    // to whichever group f points to at the time of the call, so the filters must be added before
    // f moves on to the next group.
    auto filtro = [&](const QString &titolo, QWidget *campo, const char *pulsante, const char *hint,
                      ui::DescLabel *desc, ui::ToolButton *&b) {
        b = ricerca(pulsante, hint, [this, campo] { Lookup_filtro(campo); });
        f->addRow(titolo, accanto({campo, b, desc}));
    };
    ED_CODISO = testo("ED_CODISO", 2);
    LB_D_CODISO = descrizione("LB_D_CODISO");
    filtro(QStringLiteral("Codice Iso"), ED_CODISO, "BTR_CODISO", "Ricerca il codice iso", LB_D_CODISO, BTR_CODISO);
    AE_COD_AGE = numero("AE_COD_AGE", 4);
    LB_D_COD_AGE = descrizione("LB_D_COD_AGE");
    filtro(QStringLiteral("Agente"), AE_COD_AGE, "BTR_AGENTE", "Ricerca l'agente", LB_D_COD_AGE, BTR_AGENTE);
    ED_STATUS = testo("ED_STATUS", 2);
    LB_D_STATUS = descrizione("LB_D_STATUS");
    filtro(QStringLiteral("Status"), ED_STATUS, "BTR_STATUS", "Ricerca lo status", LB_D_STATUS, BTR_STATUS);
    ED_CATEGORIA = testo("ED_CATEGORIA", 2);
    LB_D_CATEGORIA = descrizione("LB_D_CATEGORIA");
    filtro(QStringLiteral("Categoria"), ED_CATEGORIA, "BTR_CATEGORIA", "Ricerca la categoria", LB_D_CATEGORIA,
           BTR_CATEGORIA);
    ED_GRUPPO = testo("ED_GRUPPO", 12);
    f->addRow(QStringLiteral("Gruppo"), ED_GRUPPO);
    AE_COD_ZON = numero("AE_COD_ZON", 4);
    LB_D_COD_ZON = descrizione("LB_D_COD_ZON");
    filtro(QStringLiteral("Zona"), AE_COD_ZON, "BTR_ZONA", "Ricerca la zona", LB_D_COD_ZON, BTR_ZONA);
    AE_COD_REG = numero("AE_COD_REG", 4);
    LB_D_COD_REG = descrizione("LB_D_COD_REG");
    filtro(QStringLiteral("Regione"), AE_COD_REG, "BTR_REGIONE", "Ricerca la regione", LB_D_COD_REG, BTR_REGIONE);

    // Invoice.
    f = gruppo(QStringLiteral("Fattura"), sinistra);
    AE_CODCAUSA = numero("AE_CODCAUSA", 3);
    BTR_CAUSALE = ricerca("BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = descrizione("LB_D_CAUSALE");
    f->addRow(QStringLiteral("Causale"), accanto({AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE}));
    ME_DATA = new ui::DateEdit(p, QStringLiteral("ME_DATA"));
    LB_D_DATAULTIMA = descrizione("LB_D_DATAULTIMA");
    f->addRow(QStringLiteral("Data"), accanto({ME_DATA, LB_D_DATAULTIMA}));
    AE_NUMEROPAR = numero("AE_NUMEROPAR", 6);
    f->addRow(QStringLiteral("N° di partenza manuale"), AE_NUMEROPAR);
    CB_FATTURE = new ui::ComboBox(p, QStringLiteral("CB_FATTURE"));
    // The position of an entry is its meaning: the "Riepilogo Cliente" option is used directly as
    // the index, so entries may not be reordered, and a fourth one would also need the 0 to 2
    // check in Leggi_opzioni widened.
    CB_FATTURE->addItems({QStringLiteral("nn fatture - nn ddt con mesi diversi (comp.za Iva DDT)"),
                          QStringLiteral("nn fatture - nn ddt con mesi diversi (comp.za Iva Fattura)"),
                          QStringLiteral("1 fattura per nn ddt (competenza Iva Fattura)")});
    f->addRow(QStringLiteral("Riepilogo Cliente"), CB_FATTURE);

    // Documents.
    f = gruppo(QStringLiteral("Selezione DDT"), destra);
    ME_DADATA = new ui::DateEdit(p, QStringLiteral("ME_DADATA"));
    f->addRow(QStringLiteral("Data iniziale"), ME_DADATA);
    ME_ADATA = new ui::DateEdit(p, QStringLiteral("ME_ADATA"));
    f->addRow(QStringLiteral("Data finale"), ME_ADATA);
    AE_DANUMERO = numero("AE_DANUMERO", 6);
    f->addRow(QStringLiteral("Numero iniziale"), AE_DANUMERO);
    AE_ANUMERO = numero("AE_ANUMERO", 6);
    f->addRow(QStringLiteral("Numero finale"), AE_ANUMERO);
    ED_SIGLA = testo("ED_SIGLA", 3);
    f->addRow(QStringLiteral("Sigla"), ED_SIGLA);
    AE_PERC = numero("AE_PERC", 6, 2, true);
    f->addRow(QStringLiteral("% di Incremento prezzi DDT"), AE_PERC);
    CB_LISTINO = new ui::ComboBox(p, QStringLiteral("CB_LISTINO"));
    CB_LISTINO->setMinimumWidth(ui::widthForChars(CB_LISTINO, 16));
    f->addRow(QStringLiteral("Listino applicato"), CB_LISTINO);

    auto *manuale = new QGroupBox(QStringLiteral("Selezione DDT manuale"), p);
    auto *griglia = new QGridLayout(manuale);
    // Thirty document numbers in five rows of six. With i = 7 the field is named AE_NUM8 and lands
    // in row 1, column 1, both counted from 0.
    for (int i = 0; i < 30; ++i) {
        AE_NUM[size_t(i)] = numero(QStringLiteral("AE_NUM%1").arg(i + 1).toLatin1().constData(), 6);
        // The helper creates the field as a child of the page; it is moved into the group box
        // whose grid lays it out.
        AE_NUM[size_t(i)]->setParent(manuale);
        griglia->addWidget(AE_NUM[size_t(i)], i / 6, i % 6);
    }
    destra->addWidget(manuale);

    f = gruppo(QStringLiteral("Cliente per Fatturazione se diverso dal Cliente DDT"), destra);
    AE_MMCCCLI = numero("AE_MMCCCLI", 4);
    AE_SSSSCLI = numero("AE_SSSSCLI", 4);
    BTR_MCSCLI = ricerca("BTR_MCSCLI", "Ricerca il cliente", [this] { BTR_MCSCLIClick(); });
    LB_D_CLIENTE = descrizione("LB_D_CLIENTE");
    f->addRow(QStringLiteral("Codice"), accanto({AE_MMCCCLI, AE_SSSSCLI, BTR_MCSCLI, LB_D_CLIENTE}));
    // Two columns of groups, each half the screen.
    for (QFormLayout *g : gruppi)
        ui::arrangeRows(g, 2, ui::kTargetScreen.width() / 2 - 80);
    ME_EDI = new ui::Memo(p, QStringLiteral("ME_EDI"));
    ME_EDI->hide();
    sinistra->addStretch();
    destra->addStretch();

    // Connected after the entries are added, and ignored while the form is not visible, because
    // the handler reads CLIENTI, which is not open during construction. Azzera_variabili calls the
    // handler itself when it needs the range.
    connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            CB_TIPOORDChange();
    });
    DX_DOCUMENTO->addPage(dxTS_DATI, QStringLiteral("Selezioni"));
}

void TFM_GESFTR::Crea_pagina_stampa()
{
    dxTS_STAMPA = new QWidget;
    dxTS_STAMPA->setObjectName(QStringLiteral("dxTS_STAMPA"));
    auto *v = new QVBoxLayout(dxTS_STAMPA);
    ToolBar1 = new QWidget(dxTS_STAMPA);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *riga = new ui::ToolRowLayout(ToolBar1);
    auto bottone = [this, riga](const char *nome, const char *testo) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), ToolBar1, QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        return b;
    };
    TB_STATUT = bottone("TB_STATUT", " Stampa le Fatture");
    TB_STAEMA = bottone("TB_STAEMA", " Invio EMAIL");
    TB_STAPDF = bottone("TB_STAPDF", " Genera i File PDF Mancanti");
    TB_GENXML = bottone("TB_GENXML", " Genera le Fatture Elettroniche Mancanti");
    ui::markToolBar(ToolBar1);
    v->addWidget(ToolBar1);
    ProgressBar1 = new QProgressBar(dxTS_STAMPA);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    v->addWidget(ProgressBar1);
    DBG_STA = new ui::WorkGrid(dxTS_STAMPA, QStringLiteral("DBG_STA"));
    v->addWidget(DBG_STA, 1);
    // The grid has to exist before its columns are prepared, and it is ready before the page joins
    // the tab control.
    Prepara_griglia_stampa();
    DX_DOCUMENTO->addPage(dxTS_STAMPA, QStringLiteral("Stampa / Email"));
}

// Opens everything the form works on and returns false as soon as one step fails. Tables opened
// before the failure stay in the shared state, where chiudi finds them.
bool TFM_GESFTR::formShow()
{
    if (!m->apri())
        return false;
    // The work tables are created from the three open archives passed here, so this can't come
    // before apri.
    if (!m->lavoro.Crea(Tabella_di(QStringLiteral("FATTURE")), Tabella_di(QStringLiteral("FATMOV")),
                        Tabella_di(QStringLiteral("BOLMOV"))))
        return false;
    Tabella &tab_mag = Tabella_di(QStringLiteral("TAB_MAG"));
    try {
        tab_mag.Refresh();
        tab_mag.GoTop();
        const QString esci = tab_mag.GetTrimString("ATTESCMOV").toUpper();
        // The question on leaving is asked when ATTESCMOV contains an X or an F anywhere in its
        // text, in either case.
        Domanda_uscita = esci.contains(QLatin1Char('X')) || esci.contains(QLatin1Char('F'));
        const QString dep = tab_mag.GetTrimString("CLIDEP").toUpper();
        // S, T and ST all switch the deposits on, but Deposito_t is set for T alone: with ST the
        // first is true and the second false.
        Depositi = dep == u"S" || dep == u"T" || dep == u"ST";
        Deposito_t = dep == u"T";
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Registers the table in the map before it is opened, so that Tabella_di can find it and
    // chiudi releases it with the others. The test on Depositi comes first in the condition below,
    // so without deposits the entry is not even created.
    auto opzionale = [this](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        auto &p = m->tabelle[n];
        p = std::make_unique<Tabella>(n);
        return p.get();
    };
    if (Depositi && !Apri_archivi(false, {opzionale("CLIDEPAR")}, {QStringLiteral("CLIDEPAR")}, m->catalogo, true))
        return false;
    // The options must be read before the first clearing, which takes the summary type and the
    // price list from them.
    if (!Leggi_opzioni())
        return false;
    Azzera_variabili();
    return true;
}

// Loads the options from up to four files, starting from blank ones so that nothing survives from
// an earlier reading. A missing file is not an error: the result is false only when a table
// required by an option can't be opened.
bool TFM_GESFTR::Leggi_opzioni()
{
    Opzioni = {};
    const QDir controlli(Cartella_controlli_gesftr());
    const QString vecchio =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("FattureDifferite.ini"));
    const QString attuale = controlli.filePath(QStringLiteral("M_GESFTR.ini"));
    // The older file is taken over once, never copied over the options
    // saved since.
    if (QFile::exists(vecchio) && !QFile::exists(attuale)) {
        QDir().mkpath(controlli.path());
        // When the rename fails the content is copied, and the older file is removed only once the
        // copy has succeeded. If both fail it is still there, and the choice of the file to read
        // falls back on it.
        if (!QFile::rename(vecchio, attuale) && QFile::copy(vecchio, attuale))
            QFile::remove(vecchio);
    }
    const QString sezione = QStringLiteral("Fatture Differite");
    QString letto = QFile::exists(attuale) ? attuale : (QFile::exists(vecchio) ? vecchio : QString());
    // With neither file present, one is written with every key at its starting value, which gives
    // the user a complete file to edit.
    if (letto.isEmpty()) {
        QDir().mkpath(controlli.path());
        IniFile ini(attuale.toStdString());
        ini.writeInteger(sezione, QStringLiteral("Riepilogo Cliente"), 0);
        ini.writeInteger(sezione, QStringLiteral("Riporto Sigla"), 0);
        ini.writeInteger(sezione, QStringLiteral("Invio Email"), 0);
        ini.writeInteger(sezione, QStringLiteral("Listino"), 0);
        ini.writeString(sezione, QStringLiteral("Descrizione DDT"), QStringLiteral("DDT N."));
        ini.writeInteger(sezione, QStringLiteral("Considera Agenti"), 0);
        ini.save();
    } else {
        const IniFile ini(letto.toStdString());
        Opzioni.riepilogo_cliente = ini.readInteger(sezione, QStringLiteral("Riepilogo Cliente"), 0);
        // A value outside the three entries of CB_FATTURE falls back to the first: 3 or -1 becomes
        // 0. Without this the combo box could be left with no valid choice.
        if (Opzioni.riepilogo_cliente < 0 || Opzioni.riepilogo_cliente > 2)
            Opzioni.riepilogo_cliente = 0;
        Opzioni.riporto_sigla = Uno_gesftr(ini, "Fatture Differite", "Riporto Sigla");
        Opzioni.listino = ini.readInteger(sezione, QStringLiteral("Listino"), 0);
        const QString d =
            ini.readString(sezione, QStringLiteral("Descrizione DDT"), QStringLiteral("DDT N.")).trimmed();
        // A key that is present but blank gets the same text as a missing one, so a description
        // made only of spaces does not count.
        Opzioni.descrizione_ddt = d.isEmpty() ? QStringLiteral("DDT N.") : d;
        Opzioni.ignora_agenti = Uno_gesftr(ini, "Fatture Differite", "Considera Agenti");
    }

    // These options come from the ordinary invoice's file and are read only here. If that file
    // does not exist, they keep the values set by the reset at the top.
    if (const QString fat = File_opzioni_gesftr(QStringLiteral("GesFAT.ini"), QStringLiteral("M_GESFAT.ini"));
        !fat.isEmpty()) {
        const IniFile ini(fat.toStdString());
        Opzioni.fatest = Uno_gesftr(ini, "ATTIVA", "FATEST");
        Opzioni.utepsw = Uno_gesftr(ini, "ATTIVA", "UTEPSW");
        Opzioni.codice_ean = ini.readInteger(QStringLiteral("XML"), QStringLiteral("CODICEEAN"), 0);
        Opzioni.asso = ini.readInteger(QStringLiteral("XML"), QStringLiteral("ASSO"), 0);
    }
    auto opzionale = [this](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        auto &p = m->tabelle[n];
        p = std::make_unique<Tabella>(n);
        return p.get();
    };
    // FATEST is opened only when the option asks for it; code that uses the table must test
    // Opzioni.fatest first, since otherwise the map has no such entry.
    if (Opzioni.fatest && !Apri_archivi(false, {opzionale("FATEST")}, {QStringLiteral("FATEST")}, m->catalogo, true))
        return false;
    if (const QString imb = File_opzioni_gesftr(QStringLiteral("GesIMB.ini"), QStringLiteral("M_GESIMB.ini"));
        !imb.isEmpty()) {
        const IniFile ini(imb.toStdString());
        Opzioni.imballi = Uno_gesftr(ini, "ATTIVA", "IMBALLI");
        Opzioni.imballi_tutti = Uno_gesftr(ini, "ATTIVA", "IMBCLI");
        // The packaging summary depends on the packaging option: IMBFDR set to 1 has no effect
        // while IMBALLI is 0, so testing this one flag is enough to know that the tables are open.
        Opzioni.riepilogo_imballi = Opzioni.imballi && Uno_gesftr(ini, "ATTIVA", "IMBFDR");
    }
    if (Opzioni.imballi && !Apri_archivi(false, {opzionale("IMBALLI"), opzionale("IMBCLI")},
                                         {QStringLiteral("IMBALLI"), QStringLiteral("IMBCLI")}, m->catalogo, true))
        return false;
    if (const QString edi = controlli.filePath(QStringLiteral("DOC_EDI.ini")); QFile::exists(edi)) {
        const IniFile ini(edi.toStdString());
        if (Uno_gesftr(ini, "FATTURA", "ATTIVA")) {
            QString programma = Sessione_corrente().Cartella_programma.trimmed();
            // Trailing separators of either kind are removed so that the joined path has exactly
            // one: a folder ending in two backslashes gives the same result as one ending in none.
            while (programma.endsWith(QLatin1Char('\\')) || programma.endsWith(QLatin1Char('/')))
                programma.chop(1);
            const QString cartella = programma + QStringLiteral("/DOCUMENTI_EDI/FATTURE");
            QDir().mkpath(cartella);
            // EDI counts as active only if the folder is really there after the attempt to create
            // it. On a disk where it can't be created the option stays off, even with ATTIVA at 1,
            // and the folder name stays unset.
            Opzioni.edi = QDir(cartella).exists();
            if (Opzioni.edi)
                Opzioni.cartella_edi = cartella;
        }
        Opzioni.edi_mittente = ini.readString(QStringLiteral("FATTURA"), QStringLiteral("ID_MITT")).trimmed();
        Opzioni.edi_tipo = ini.readString(QStringLiteral("FATTURA"), QStringLiteral("ID_TIPO")).trimmed();
    }
    return true;
}

Tabella &TFM_GESFTR::Tabella_di(const QString &nome)
{
    return m->t(nome);
}

Tabelle_differite &TFM_GESFTR::Lavoro()
{
    return m->lavoro;
}

// The run's settings, reloaded at every clearing.
void TFM_GESFTR::Leggi_impostazioni()
{
    Tabella &tab_mag = Tabella_di(QStringLiteral("TAB_MAG")), &tab_agg = Tabella_di(QStringLiteral("TAB_AGG")),
            &ditta = Tabella_di(QStringLiteral("DITTA")), &piacon = Tabella_di(QStringLiteral("PIACON"));
    try {
        for (Tabella *t : {&tab_mag, &tab_agg, &ditta}) {
            t->Refresh();
            t->GoTop();
        }
        // The two flags have opposite defaults: prices can be changed unless the field says N,
        // whereas Tipo_vorn needs an explicit S. A blank field therefore gives true for the first
        // and false for the second.
        Prezzi_modificabili = tab_mag.GetTrimString("MODPREZZI").toUpper() != u"N";
        Tipo_vorn = tab_mag.GetTrimString("TIPOVORN").toUpper() == u"S";
        const QString sm = tab_mag.GetTrimString("SCO_MERCE").toUpper();
        // Emptied first and filled only when the code is found in TAB_IVA, so a non-empty value
        // means a VAT code that existed when the settings were read.
        Iva_sconto_merce.clear();
        if (!sm.isEmpty()) {
            Codice_cercato c{.codice = sm, .tabella = &Tabella_di(QStringLiteral("TAB_IVA"))};
            if (Cerca_codice_iva(c) > 0)
                Iva_sconto_merce = sm;
        }
        // True only if both halves of the account are filled in and the account is found in
        // PIACON. A half left at 0 ends the test before any search, so an account that was never
        // set up simply gives false.
        auto conto = [&piacon](Tabella &t, const char *mm, const char *ss) {
            Conto_cercato c{.piacon = &piacon, .mmcc = int(t.GetLong(mm)), .ssss = int(t.GetLong(ss)), .tipo = "P"};
            return c.mmcc > 0 && c.ssss > 0 && Trova_conto(c) > 0;
        };
        Conto_omaggi = conto(tab_agg, "TA_MMCCCOS", "TA_SSSSCOS");
        Conto_split = conto(tab_agg, "TA_MMCCSPL", "TA_SSSSSPL");
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// Brings the form back to its starting state; it serves both the first showing and F4. The order
// matters: the controls are blanked first, then the run's state, and only afterwards are the
// defaults put in, since Pulisci_form would wipe them.
void TFM_GESFTR::Azzera_variabili()
{
    // Drops a wait cursor that an interrupted run may have left. Qt ignores the call when no
    // override cursor is set.
    QApplication::restoreOverrideCursor();
    // The selection page is made visible and current before the other two are hidden, so the tab
    // control is not left showing a page that is about to disappear.
    DX_DOCUMENTO->setPageVisible(dxTS_DATI, true);
    DX_DOCUMENTO->setCurrentPage(dxTS_DATI);
    DX_DOCUMENTO->setPageVisible(dxTS_LISTA, false);
    DX_DOCUMENTO->setPageVisible(dxTS_STAMPA, false);
    // The grids let go of their tables before the work tables are emptied further down.
    for (ui::WorkGrid *g : {DBG_CLI, DBG_FTR, DBG_CLF, DBG_DET, DBG_STA})
        g->attachTable(nullptr);
    ProgressBar->hide();
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);

    Causale = {};
    m->da = {};
    m->a = {};
    m->mmcc_fisso = 0;
    Cliente_fisso = {};
    m->selezione_fatta = false;
    m->generazione_finita = false;
    Numero_partenza = 0;
    Percentuale = 0;
    Sessione_corrente().Invio_email_interrotto = false;
    // The reset itself moves the focus, and this keeps exitEdit from checking the field being
    // left, which could otherwise open a search list over the cleared screen. Enter or Tab
    // switches the checks back on.
    m->salta_uscita = true;

    CB_LISTINO->clear();
    CB_LISTINO->addItem(QStringLiteral("quello del DDT"));
    // The second entry exists only for a configured price list from 1 to 30. With 5 the box offers
    // the document's own list and "listino n° 5"; with 0 or 31 it holds one entry and is disabled.
    // Index 1 therefore stands for the configured list, not for list number 1.
    const bool listino = Opzioni.listino >= 1 && Opzioni.listino <= 30;
    if (listino)
        CB_LISTINO->addItem(QStringLiteral("listino n° ") + QString::number(Opzioni.listino));
    CB_LISTINO->setCurrentIndex(0);
    CB_LISTINO->setEnabled(listino);

    if (!m->lavoro.Svuota()) {
        // shown by Svuota; the form stays usable on the selection page
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Leggi_impostazioni();
    ME_EDI->clear();

    TB_TASTI->setEnabled(true);
    TB_CONF->show();
    TB_GENERA->setEnabled(true);
    // Hidden until there is something to generate; TB_GENERAClick also refuses to run while the
    // button is hidden.
    TB_GENERA->hide();
    TB_GENXML->show();
    TB_STAPDF->hide();

    CB_FATTURE->setCurrentIndex(Opzioni.riepilogo_cliente);
    ME_DATA->setDate(Oggi);
    // Signals are blocked and the handler is called by hand because Qt emits nothing when the
    // index is already 0. This way the range is reloaded exactly once in both cases.
    CB_TIPOORD->blockSignals(true);
    CB_TIPOORD->setCurrentIndex(0);
    CB_TIPOORD->blockSignals(false);
    CB_TIPOORDChange();
    CB_TIPOORD->setFocus(Qt::OtherFocusReason);
    // Last of all, since the values written above may have marked fields as changed; only what the
    // user types from here on should count.
    keys().clearAllChanged();
}

// The single place where an end of the customer range is set: the stored values and the three
// fields change together. The exit checks rely on this, because they decide whether something was
// typed by comparing the fields with the stored values.
void TFM_GESFTR::Metti_estremo(bool inizio, int mmcc, int ssss, uint32_t record, const QString &nome)
{
    Stato::Estremo &e = inizio ? m->da : m->a;
    e = {mmcc, ssss, record, nome};
    (inizio ? AE_DAMMCC : AE_AMMCC)->setText(Intero_o_vuoto(mmcc));
    (inizio ? AE_DASSSS : AE_ASSSS)->setText(Intero_o_vuoto(ssss));
    (inizio ? ED_DACLIENTE : ED_ACLIENTE)->setText(nome);
    // Text written by the program is not an edit by the user, so the changed marks are removed;
    // otherwise leaving the name field would start a new search.
    for (QWidget *w :
         {static_cast<QWidget *>(inizio ? AE_DAMMCC : AE_AMMCC), static_cast<QWidget *>(inizio ? AE_DASSSS : AE_ASSSS),
          static_cast<QWidget *>(inizio ? ED_DACLIENTE : ED_ACLIENTE)})
        keys().clearChanged(w);
}

// The range from the first to the last customer in the chosen order.
void TFM_GESFTR::CB_TIPOORDChange()
{
    // Table order 2 goes with the name and order 1 with the account code. The first and last
    // records in that order become the two ends of the range, which therefore covers every
    // customer until it is narrowed.
    const bool per_nome = CB_TIPOORD->currentIndex() == 1;
    Tabella &clienti = Tabella_di(QStringLiteral("CLIENTI"));
    // Both ends are cleared first, so an empty customer archive or a read error does not leave the
    // range of the previous order on screen.
    Metti_estremo(true, 0, 0, 0, {});
    Metti_estremo(false, 0, 0, 0, {});
    try {
        clienti.Refresh();
        clienti.SetOrder(per_nome ? 2 : 1);
        clienti.GoTop();
        if (!clienti.Eof()) {
            Metti_estremo(true, clienti.GetLong("MMCC"), clienti.GetLong("SSSS"), clienti.RecNo(),
                          clienti.GetTrimString("RAG_SOC").toUpper());
            clienti.GoBottom();
            Metti_estremo(false, clienti.GetLong("MMCC"), clienti.GetLong("SSSS"), clienti.RecNo(),
                          clienti.GetTrimString("RAG_SOC").toUpper());
        }
        // Back to the order by code once the two ends have been read.
        clienti.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Only the fields matching the chosen order accept input; the other pair still shows the
    // values of the same two customers.
    for (QWidget *w : {AE_DAMMCC, AE_DASSSS, AE_AMMCC, AE_ASSSS})
        w->setEnabled(!per_nome);
    ED_DACLIENTE->setEnabled(per_nome);
    ED_ACLIENTE->setEnabled(per_nome);
}

bool TFM_GESFTR::canClose()
{
    // The question is put only if the settings ask for it and the whole program is not already
    // shutting down; the tests run in this order so that the dialog is the last resort.
    return !Domanda_uscita || Sessione_corrente().Chiusura_programma || Conferma_uscita();
}

// Keys are offered to the print grid first, then to the other grids, and only then treated as form
// keys. False means the key goes on to its normal handling, so Enter still moves to the next field
// after the flag has been changed here.
bool TFM_GESFTR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_STA && DBG_STAKeyDown(e))
        return true;
    if (Tasto_griglia(w, e))
        return true;
    const int k = e->key();
    if (k == Qt::Key_F4 || k == Qt::Key_F10) {
        // F4 and F10 are consumed even when the tool bar is disabled: they do nothing then, but no
        // other control receives them either.
        if (TB_TASTI->isEnabled()) {
            if (k == Qt::Key_F4)
                Azzera_variabili();
            else
                TB_CONFClick();
        }
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Tab && e->modifiers() == Qt::NoModifier)) {
        // Moving on with the keyboard is a deliberate exit, so the check of the field must run;
        // the flag has to be cleared before the focus moves.
        m->salta_uscita = false;
        // The last field of the page leads back to the first. The focus is set here and the key
        // consumed, otherwise the standard move would follow as well.
        if (w == AE_SSSSCLI) {
            CB_TIPOORD->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TFM_GESFTR::enterEdit(QWidget *w)
{
    if (w->parentWidget() && (dxTS_DATI->isAncestorOf(w)))
        Colora_campo(w, false);
}

// Checks a field of the selection page when the focus leaves it. Dates are completed and
// validated, range ends and accounts go to their own methods, and filter codes are looked up at
// once. Most failures end in a search list, so the user chooses instead of being left with an
// unknown code.
void TFM_GESFTR::exitEdit(QWidget *w)
{
    if (!dxTS_DATI->isAncestorOf(w))
        return;
    Colora_campo(w, true);
    // The flag covers one exit only: it is consumed here, and the next field left is checked in
    // the usual way.
    if (m->salta_uscita) {
        m->salta_uscita = false;
        keys().clearChanged(w);
        return;
    }
    // These fields are checked even when their text has not changed. For the accounts and the
    // causale the handlers do their own comparison with the accepted values, which also catches a
    // code left half complete; the remaining filters are skipped when untouched.
    const bool sempre = w == AE_DAMMCC || w == AE_DASSSS || w == AE_AMMCC || w == AE_ASSSS || w == AE_COD_ZON ||
                        w == AE_COD_REG || w == AE_COD_AGE || w == AE_CODCAUSA || w == ME_DATA || w == AE_MMCCCLI ||
                        w == AE_SSSSCLI;
    // The mark is read before it is removed, because the handlers below may write to the field or
    // move the focus.
    const bool cambiato = keys().changed(w);
    keys().clearChanged(w);
    if (!sempre && !cambiato)
        return;
    if (auto *d = dynamic_cast<ui::DateEdit *>(w)) {
        const QString t = Completa_data(d->dateText());
        d->setDateText(t);
        // An invalid date is emptied and the cursor goes back to it, and the last-invoice lookup
        // is not reached.
        if (!Controllo_data(t, true, false)) {
            d->setDateText(ui::DateEdit::kEmpty);
            d->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (w == ME_DATA)
            Ultima_fattura();
        return;
    }
    if (w == AE_DAMMCC || w == AE_AMMCC)
        Uscita_mmcc(w == AE_DAMMCC);
    else if (w == AE_DASSSS || w == AE_ASSSS)
        Uscita_ssss(w == AE_DASSSS);
    else if (w == ED_DACLIENTE || w == ED_ACLIENTE)
        Uscita_nome(w == ED_DACLIENTE);
    else if (w == ED_CODISO || w == ED_STATUS || w == ED_CATEGORIA || w == AE_COD_ZON || w == AE_COD_REG ||
             w == AE_COD_AGE) {
        auto *e = static_cast<QLineEdit *>(w);
        // In a numeric field a 0 means no filter, just as a blank does; in a text field "0" is a
        // code like any other and is searched.
        const bool numerico = dynamic_cast<ui::AlignEdit *>(w) != nullptr;
        const QString v = e->text().trimmed();
        if (v.isEmpty() || (numerico && Stringa_in_intero(v) == 0)) {
            e->clear();
            // The label shares the field's name after its three-letter prefix: for AE_COD_AGE the
            // part COD_AGE is kept, giving LB_D_COD_AGE. A new filter field must follow this
            // naming for its description to be cleared.
            if (auto *d = findChild<QLabel *>(QStringLiteral("LB_D_") + w->objectName().mid(3)))
                d->clear();
        } else if (!Cerca_filtro(w, false)) {
            Lookup_filtro(w);
        }
    } else if (w == AE_CODCAUSA) {
        const int c = Stringa_in_intero(AE_CODCAUSA->text());
        // The same code as the loaded causale needs no new reading. Zero is excluded from the
        // shortcut, so leaving the field blank opens the list even when no causale is loaded.
        if (c != 0 && c == Causale.codice)
            return;
        QString descrizione;
        if (c > 0 && Cerca_causale(c, descrizione, false, &Tabella_di(QStringLiteral("CAUSAMAG")),
                                   kFiltro_causali_gesftr, kFiltro_causali_gesftr_sql) > 0)
            Dati_causale(c);
        else
            BTR_CAUSALEClick();
    } else if (w == AE_MMCCCLI) {
        const int mmcc = Stringa_in_intero(AE_MMCCCLI->text());
        if (mmcc > 0 && mmcc == m->mmcc_fisso)
            return;
        // A different first half makes the rest of the account meaningless, so the second half,
        // the name and the loaded customer are dropped together. With 0 typed this is also how the
        // separate billing customer is removed.
        m->mmcc_fisso = mmcc;
        AE_SSSSCLI->clear();
        LB_D_CLIENTE->clear();
        Cliente_fisso = {};
    } else if (w == AE_SSSSCLI) {
        Uscita_cliente_fisso();
    }
}

// A new first half empties the second half, the record and the name at that end, because they
// belonged to the former account. The unchanged half is left alone, so passing through the field
// loses nothing.
void TFM_GESFTR::Uscita_mmcc(bool inizio)
{
    const Stato::Estremo &e = inizio ? m->da : m->a;
    const int mmcc = Stringa_in_intero((inizio ? AE_DAMMCC : AE_AMMCC)->text());
    if (mmcc > 0 && mmcc == e.mmcc)
        return;
    Metti_estremo(inizio, mmcc, 0, 0, {});
}

void TFM_GESFTR::Uscita_ssss(bool inizio)
{
    const Stato::Estremo &e = inizio ? m->da : m->a;
    const int mmcc = Stringa_in_intero((inizio ? AE_DAMMCC : AE_AMMCC)->text());
    const int ssss = Stringa_in_intero((inizio ? AE_DASSSS : AE_ASSSS)->text());
    // Two cases need no search: the complete account already stored, and both halves empty when
    // the stored ones are empty too. A half-filled account such as 12 and 0 fails the first
    // comparison and goes on to the lookup, even though Uscita_mmcc has just stored those same
    // values.
    if ((mmcc > 0) == (ssss > 0) && mmcc == e.mmcc && ssss == e.ssss)
        return;
    Conto_cercato conto{.clienti = &Tabella_di(QStringLiteral("CLIENTI")), .mmcc = mmcc, .ssss = ssss, .tipo = "C"};
    const int record = Trova_conto(conto);
    if (record <= 0) {
        BTR_MCSSClick(inizio);
        return;
    }
    const QString nome = conto.nome.trimmed().toUpper();
    Metti_estremo(inizio, mmcc, ssss, uint32_t(record), nome);
    // Setting the start also sets the end to the same customer, so choosing one customer takes a
    // single entry; a wider range is made by changing the end afterwards.
    if (inizio)
        Metti_estremo(false, mmcc, ssss, uint32_t(record), nome);
}

// Works like the account check, but by name, compared in capitals because the stored name is in
// capitals too. An empty name skips the search, leaves the record at 0 and so opens the list; a
// table error is shown and the range stays as it was.
void TFM_GESFTR::Uscita_nome(bool inizio)
{
    const Stato::Estremo &e = inizio ? m->da : m->a;
    const QString nome = (inizio ? ED_DACLIENTE : ED_ACLIENTE)->text().trimmed().toUpper();
    if (!nome.isEmpty() && nome == e.nome)
        return;
    int mmcc = 0, ssss = 0, record = 0;
    Tabella &clienti = Tabella_di(QStringLiteral("CLIENTI"));
    try {
        if (!nome.isEmpty())
            record = Trova_ragione_sociale(clienti, nome, mmcc, ssss);
    } catch (const TableError &x) {
        Mostra_errore_tabella(x);
        return;
    }
    if (record <= 0) {
        BTR_MCSSClick(inizio);
        return;
    }
    Metti_estremo(inizio, mmcc, ssss, uint32_t(record), nome);
    if (inizio)
        Metti_estremo(false, mmcc, ssss, uint32_t(record), nome);
}

// Opens the customer list for one end of the range, starting from what is on screen and in the
// order chosen on the page. If nothing is chosen the range is not touched.
void TFM_GESFTR::BTR_MCSSClick(bool inizio)
{
    const Stato::Estremo &e = inizio ? m->da : m->a;
    const bool per_nome = CB_TIPOORD->currentIndex() == 1;
    Codice_contabile_scelto scelta{.clienti = &Tabella_di(QStringLiteral("CLIENTI")),
                                   .ricerca =
                                       per_nome ? (inizio ? ED_DACLIENTE : ED_ACLIENTE)->text().trimmed() : QString(),
                                   .mmcc = Stringa_in_intero((inizio ? AE_DAMMCC : AE_AMMCC)->text()),
                                   .ssss = Stringa_in_intero((inizio ? AE_DASSSS : AE_ASSSS)->text()),
                                   .nome = e.nome,
                                   .ordine = per_nome ? 2 : 1,
                                   .tipo = QStringLiteral("C")};
    const int record = Apri_lista_codici_contabili(scelta);
    if (record > 0) {
        const QString nome = scelta.nome.trimmed().toUpper();
        Metti_estremo(inizio, scelta.mmcc, scelta.ssss, uint32_t(record), nome);
        if (inizio)
            Metti_estremo(false, scelta.mmcc, scelta.ssss, uint32_t(record), nome);
    }
    // The cursor goes to a field that is enabled in the current order: the name when ordering by
    // name, otherwise the second half after a choice and the first half when the account has still
    // to be typed.
    QWidget *fuoco = inizio ? AE_DAMMCC : AE_AMMCC;
    if (per_nome)
        fuoco = inizio ? ED_DACLIENTE : ED_ACLIENTE;
    else if (record > 0)
        fuoco = inizio ? AE_DASSSS : AE_ASSSS;
    fuoco->setFocus(Qt::OtherFocusReason);
    keys().clearChanged(fuoco);
}

// Serves both the direct check of a typed code (lista false) and the choice from a list (lista
// true). The name of the field tells Filtro_conto_cercato which kind of code is wanted, so
// renaming a control changes the search. The description follows the outcome, while the code is
// rewritten only on a match.
bool TFM_GESFTR::Cerca_filtro(QWidget *campo, bool lista)
{
    auto *e = static_cast<QLineEdit *>(campo);
    auto *desc = findChild<QLabel *>(QStringLiteral("LB_D_") + campo->objectName().mid(3));
    Filtro_conto_cercato f{.campo = campo->objectName(),
                           .valore = e->text(),
                           .lista = lista,
                           .agenti = &Tabella_di(QStringLiteral("AGENTI"))};
    const bool trovato = Cerca_filtro_conto(f);
    if (trovato)
        e->setText(f.codice);
    if (desc)
        desc->setText(trovato ? f.descrizione.trimmed() : QString());
    keys().clearChanged(campo);
    return trovato;
}

void TFM_GESFTR::Lookup_filtro(QWidget *campo)
{
    Cerca_filtro(campo, true);
    campo->setFocus(Qt::OtherFocusReason);
    keys().clearChanged(campo);
}

void TFM_GESFTR::Pulisci_causale()
{
    Causale = {};
    AE_CODCAUSA->clear();
    LB_D_CAUSALE->clear();
    keys().clearChanged(AE_CODCAUSA);
}

// Opens the list of causali limited by the two filters. Leaving it without a choice clears the
// loaded causale as well, so the code on screen and the data in Causale do not drift apart.
void TFM_GESFTR::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r =
        Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true,
                      &Tabella_di(QStringLiteral("CAUSAMAG")), kFiltro_causali_gesftr, kFiltro_causali_gesftr_sql);
    if (r > 0)
        Dati_causale(r);
    else
        Pulisci_causale();
    AE_CODCAUSA->setFocus(Qt::OtherFocusReason);
    keys().clearChanged(AE_CODCAUSA);
}

// Loads a causale, whose code is its record number in CAUSAMAG, and then decides whether it can be
// used here. Two refusals clear it again: an e-invoice type unsuited to deferred invoices and a
// missing document counter. Only an accepted causale goes on to the last-invoice lookup.
void TFM_GESFTR::Dati_causale(int record)
{
    Tabella &c = Tabella_di(QStringLiteral("CAUSAMAG"));
    try {
        c.Refresh();
        // The number may come straight from the keyboard, so it is held within 1 and the record
        // count before the table is moved to it.
        if (record <= 0 || uint32_t(record) > c.RecCount()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente in archivio"));
            AE_CODCAUSA->setFocus(Qt::OtherFocusReason);
            return;
        }
        c.Go(uint32_t(record));
        if (c.IsDeleted() || c.Eof()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente in archivio"));
            AE_CODCAUSA->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The fields are gathered in a local copy and assigned in one go at the end; a read error
        // halfway leaves the previous causale whole instead of a mixture of two.
        Causale_gesftr k;
        k.codice = record;
        k.descrizione = c.GetTrimString("DESC");
        k.modulo = c.GetTrimString("MODULO");
        k.tipo = c.GetTrimString("TIPO").toUpper();
        k.contatore = c.GetInteger("CONTA_DC");
        k.agg_pre4 = c.GetTrimString("AGG_PRE4").toUpper();
        k.agg_tf = c.GetTrimString("AGG_TF").toUpper() == u"S";
        k.agg_mat = c.GetTrimString("AGG_MAT").toUpper() == u"S";
        k.cs_contab = c.GetTrimString("CS_CONTAB");
        k.sezionale = c.GetTrimString("SEZIONALE");
        k.tipocau = c.GetTrimString("TIPOCAU").toUpper();
        // FATTURATO1 takes precedence: with S in both fields the result is 1, with S only in the
        // second it is 2, and with neither it is 0.
        k.fatturato = c.GetTrimString("FATTURATO1").toUpper() == u"S"   ? 1
                      : c.GetTrimString("FATTURATO2").toUpper() == u"S" ? 2
                                                                        : 0;
        k.merci = c.GetTrimString("MERCI").toUpper() == u"S";
        k.selartico = Selezione_articoli_causale(c.GetString("SELARTICO"));
        Causale = k;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    AE_CODCAUSA->setText(QString::number(Causale.codice));
    LB_D_CAUSALE->setText(Causale.descrizione);
    keys().clearChanged(AE_CODCAUSA);
    const QString &s = Causale.selartico;
    const int telaio = DBG_DET->columnByName(QStringLiteral("DBG_DETTELAIO"));
    // The column is shown only for the article selections M, E and ME; the position is tested
    // first because a column that isn't found gives a negative one.
    if (telaio >= 0)
        DBG_DET->setColumnVisible(telaio, s == u"M" || s == u"E" || s == u"ME");
    const QString &tc = Causale.tipocau;
    // From working year 2021 the type must be TD24 or TD25, the e-invoice codes for deferred
    // invoices, or XXXX. A causale with TD01 is thus refused in 2022 but passes in 2020. The
    // message is built before the clearing because tc refers to a field inside Causale.
    if (Sessione_corrente().Anno_lavoro >= 2021 && tc != u"TD24" && tc != u"TD25" && tc != u"XXXX") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCAUSALE N. ") + QString::number(Causale.codice) +
                         QStringLiteral(" - ") + Causale.descrizione + QStringLiteral("\n\nTipo Documento : ") +
                         Causale.tipo + QStringLiteral("\nTipo Documento XML : ") + Causale.tipocau +
                         QStringLiteral("\n\nDati incongruenti tra i due riferimenti."));
        Pulisci_causale();
        return;
    }
    if (Causale.contatore != 0) {
        Ultima_fattura();
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"));
    Pulisci_causale();
}

// Shows the last document issued on the causale's counter. It needs both the counter and a valid
// date and is called when either changes, so the fields can be filled in any order; until both are
// there the label stays empty.
void TFM_GESFTR::Ultima_fattura()
{
    LB_D_DATAULTIMA->clear();
    if (Causale.contatore <= 0 || !ME_DATA->date().isValid())
        return;
    QString testo;
    Data_ultima_fattura(Causale.contatore, ME_DATA->dateText(), false, testo);
    if (!testo.isEmpty())
        LB_D_DATAULTIMA->setText(QStringLiteral("Ultimo Documento n°\n") + testo);
}

void TFM_GESFTR::Uscita_cliente_fisso()
{
    const int mmcc = Stringa_in_intero(AE_MMCCCLI->text());
    const int ssss = Stringa_in_intero(AE_SSSSCLI->text());
    // Leaving both halves empty is a valid answer when no separate customer is loaded. A
    // half-filled account always goes on to the lookup, as it does for the range ends.
    if ((mmcc > 0) == (ssss > 0) && mmcc == Cliente_fisso.mmcc && ssss == Cliente_fisso.ssss)
        return;
    Conto_cercato conto{.clienti = &Tabella_di(QStringLiteral("CLIENTI")), .mmcc = mmcc, .ssss = ssss, .tipo = "C"};
    const int record = Trova_conto(conto);
    if (record <= 0) {
        BTR_MCSCLIClick();
        return;
    }
    Carica_cliente_fisso(uint32_t(record));
}

// Copies from the customer record what the invoices will need when they are billed to this one
// customer. The copy is completed locally before it replaces Cliente_fisso, so a read error keeps
// the former customer.
void TFM_GESFTR::Carica_cliente_fisso(uint32_t record)
{
    Tabella &c = Tabella_di(QStringLiteral("CLIENTI"));
    try {
        c.Go(record);
        Cliente_fatturazione f;
        f.record = record;
        f.mmcc = c.GetLong("MMCC");
        f.ssss = c.GetLong("SSSS");
        f.nome = Nome_cliente_differite(c);
        f.raggruppamento = c.GetInteger("RAGG_BOLLE");
        f.email = c.GetTrimString("EMAILFT");
        f.cortese = c.GetString("CORTESEFT");
        f.codiso = c.GetTrimString("CODISO").toUpper();
        // A customer without a country code is treated as Italian, so later code always finds a
        // value here.
        if (f.codiso.isEmpty())
            f.codiso = QStringLiteral("IT");
        f.indicepa = c.GetTrimString("INDICEPA");
        f.pec = c.GetTrimString("EMAILPEC");
        Cliente_fisso = f;
        // Kept equal to the field, so that passing through the first half again is not taken for a
        // new account and does not clear the customer just loaded.
        m->mmcc_fisso = f.mmcc;
        AE_MMCCCLI->setText(QString::number(f.mmcc));
        AE_SSSSCLI->setText(QString::number(f.ssss));
        LB_D_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    keys().clearChanged(AE_MMCCCLI);
    keys().clearChanged(AE_SSSSCLI);
}

void TFM_GESFTR::BTR_MCSCLIClick()
{
    Codice_contabile_scelto scelta{.clienti = &Tabella_di(QStringLiteral("CLIENTI")),
                                   .mmcc = Stringa_in_intero(AE_MMCCCLI->text()),
                                   .ssss = Stringa_in_intero(AE_SSSSCLI->text()),
                                   .ordine = 1,
                                   .tipo = QStringLiteral("C")};
    const int record = Apri_lista_codici_contabili(scelta);
    // Giving up the list leaves the loaded customer unchanged and returns to the first half of the
    // account, where the code can be typed again.
    if (record <= 0) {
        AE_MMCCCLI->setFocus(Qt::OtherFocusReason);
        keys().clearChanged(AE_MMCCCLI);
        return;
    }
    Carica_cliente_fisso(uint32_t(record));
    AE_SSSSCLI->setFocus(Qt::OtherFocusReason);
    keys().clearChanged(AE_SSSSCLI);
}

void TFM_GESFTR::TB_GENERAClick()
{
    // The method can also be reached without a click on the button, so it repeats the button's own
    // conditions: nothing is generated while it is hidden or disabled.
    if (!TB_GENERA->isVisible() || !TB_GENERA->isEnabled())
        return;
    // Because the buttons take no focus, a cell may still be open for editing when this one is
    // pressed; its value would not have been stored yet, so the generation waits until the field
    // has been left.
    if (!Nessun_editor_aperto()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di confermare la generazione."));
        return;
    }
    if (Genera)
        Genera();
}

} // namespace vorn
