/*
 * Imports article data from a spreadsheet in two steps, with the user's column mapping in between.
 * Primo_passo checks the choices on the Selezioni page, reads the sheet into memory and fills the
 * work table _ARTIMP with the fields that can be imported; the grid then ties Excel columns to
 * those rows. Importazione turns the rows back into a field list, has it checked, backs up,
 * reopens the target tables exclusively and runs the import. Impl carries the sheet, the starting
 * row and the last confirmed codes from one step to the next, and the first step refuses supplier
 * texts that differ from those confirmed values.
 */
#include "exchange/u_seartimport.h"

#include "batch/u_seartvci.h"
#include "exchange/tasti_scambi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/scelta_file.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/scambio/import_articoli.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"
#include "platform/xlsx/sheet_reader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SEARTIMPORT *FM_SEARTIMPORT = nullptr;

namespace {

// Selects the search made by Uscita_codice and, in CB_SELEZIONEChange, when the field is enabled:
// Iva and Sconto follow import types 0, 1 and 4, the others type 0 alone. The category field uses
// Status too, so it is looked up in the same table as the five status fields.
enum class Genere_codice { Status, Tipo, Gruppo, Iva, Sconto };

// Ties a code field to its lookup button and description so that one routine can serve them all.
// The widgets are created with the Selezioni page as parent; the pointers here own nothing.
struct Campo_codice
{
    ui::CodeEdit *edit;
    ui::LookupButton *pulsante;
    ui::DescLabel *etichetta; // none for the discount class
    Genere_codice genere;
};

} // namespace

struct TFM_SEARTIMPORT::Impl
{
    // Lookup tables, opened shared by formShow and kept open until the form closes, because
    // leaving a field may search them at any moment.
    Tabella artcasf{QStringLiteral("ARTCASF")}, fornitor{QStringLiteral("FORNITOR")}, gruppi{QStringLiteral("GRUPPI")},
        tab_cls{QStringLiteral("TAB_CLS")}, tipoprod{QStringLiteral("TIPOPROD")}, tipostma{QStringLiteral("TIPOSTMA")},
        tab_iva{QStringLiteral("TAB_IVA")}, tabm1{QStringLiteral("TABM1")};
    // Tables the import writes to. They are open only for short spells: shared while Primo_passo
    // reads their fields, exclusive while Importazione runs.
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        artnote{QStringLiteral("ARTNOTE")}, artcata{QStringLiteral("ARTCATA")};
    // One row per field or section title. The user's choice of columns lives here, not in the
    // grid, and Campi reads it back.
    Tabella artimp{QStringLiteral("_ARTIMP")};
    std::vector<Campo_codice> codici;
    QString sigla; // confirmed by the last lookup
    // Supplier account as last confirmed; 0 and 0 mean no supplier. Whatever clears the two edit
    // fields must zero these too, or Primo_passo finds text and stored values apart and stops.
    int mmcc = 0, ssss = 0;
    // Starting row in the sheet, set by Primo_passo and greater than zero from then on. The
    // samples in the grid and the import itself both use this value, not the text of AE_RIGA.
    int riga = 0;
    // The whole sheet stays in memory, so the samples shown during the mapping and the import work
    // on the same data even if the file changes meanwhile.
    xlsx::SheetBlock foglio;
    // Text the field had when it got the focus; exitEdit compares with it to skip lookups on
    // fields left unchanged.
    QString entrata;
    // True while Azzera_variabili runs. It silences the combo's signal and the checks in exitEdit,
    // which would otherwise react to the reset's own changes and could open lookup lists.
    bool azzeramento = false;
    // Builds the grid columns again for a given starting row, because the caption of the sample
    // column quotes that row.
    std::function<std::vector<ui::GridColumn>(int riga)> colonne;

    // Tests each table first, so it can be called in any state, also after an opening that stopped
    // half-way.
    void chiudi_articoli()
    {
        for (Tabella *t : {&articoli, &listini, &artnote, &artcata})
            if (t->IsOpen())
                t->Close();
    }
    // Shared to read the fields of the mapping, exclusive for the run.
    bool apri_articoli(const Tipo_importazione &k, bool esclusivo)
    {
        // Only the tables the import type works on are opened, so an exclusive run on the
        // catalogue alone leaves the article tables free for others. A type with both switches
        // opens all four.
        std::vector<Tabella *> t;
        if (k.catalogo)
            t.push_back(&artcata);
        if (k.articoli)
            for (Tabella *x : {&articoli, &artnote, &listini})
                t.push_back(x);
        Tabella catalogo(QStringLiteral("TABM2"));
        return Apri_archivi(esclusivo, t, {}, catalogo, true);
    }
};

// Builds both pages, connects the fields and sets the editing rules of the grid. No table is
// opened here; that waits for formShow.
TFM_SEARTIMPORT::TFM_SEARTIMPORT(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEARTIMPORT"),
                          .titolo = QStringLiteral(" Articoli - Importazione"),
                          .pannelli = true}),
      m(std::make_unique<Impl>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    TB_IMPORTA = new ui::ToolButton(QStringLiteral(" F10 - Conferma Importazione"), this, QStringLiteral("TB_IMPORTA"));
    TB_IMPORTA->setToolTip(QStringLiteral("F10 - Conferma Importazione"));
    Aggiungi_pulsante(TB_IMPORTA);
    connect(TB_IMPORTA, &QToolButton::clicked, this, [this] { TB_IMPORTAClick(); });

    DX_DOCUMENTO = new QTabWidget(this);
    DX_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    DX_DOCUMENTO->setTabPosition(QTabWidget::West);
    dxTS_DATI = new QWidget(DX_DOCUMENTO);
    dxTS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    dxTS_LISTA = new QWidget(DX_DOCUMENTO);
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    DX_DOCUMENTO->addTab(dxTS_DATI, QStringLiteral("Selezioni"));
    DX_DOCUMENTO->addTab(dxTS_LISTA, QStringLiteral("Lista"));
    Corpo()->addWidget(DX_DOCUMENTO, 1);

    auto *f = new QFormLayout();
    auto riga = Righe_scambi(f);
    CB_SELEZIONE = new QComboBox(dxTS_DATI);
    CB_SELEZIONE->setObjectName(QStringLiteral("CB_SELEZIONE"));
    CB_SELEZIONE->addItems(Voci_tipo_importazione());
    riga(QStringLiteral("Tipo aggiornamento"), {CB_SELEZIONE});
    // Azzera_variabili calls the handler itself, since setCurrentIndex(0) sends no signal when the
    // index is already 0. The flag keeps the handler from running twice when the index does
    // change.
    connect(CB_SELEZIONE, &QComboBox::currentIndexChanged, this, [this] {
        if (!m->azzeramento)
            CB_SELEZIONEChange();
    });
    AE_RIGA = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_RIGA"));
    AE_RIGA->setMaxLength(4);
    riga(QStringLiteral("Riga di Partenza del foglio excel\n - 1° Codice Articolo"), {AE_RIGA});
    ED_ZFORN = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ZFORN"), 5);
    auto *btr_zforn = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ZFORN"));
    btr_zforn->setToolTip(QStringLiteral("Ricerca la sigla fornitore"));
    LB_D_FORNITORE = new ui::DescLabel(dxTS_DATI, QStringLiteral("LB_D_FORNITORE"));
    connect(btr_zforn, &QToolButton::clicked, this, [this] { BTR_ZFORNClick(); });
    riga(QStringLiteral("Sigla fornitore"), {ED_ZFORN, btr_zforn, LB_D_FORNITORE});
    AE_MMCC = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_MMCC"));
    AE_SSSS = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_SSSS"));
    AE_MMCC->setMaxLength(4);
    AE_SSSS->setMaxLength(4);
    auto *btr_forn = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_MCSSFORAB"));
    btr_forn->setToolTip(QStringLiteral("Ricerca il fornitore"));
    LB_D_MCSS = new ui::DescLabel(dxTS_DATI, QStringLiteral("LB_D_MCSS"));
    connect(btr_forn, &QToolButton::clicked, this, [this] { BTR_MCSSFORABClick(); });
    riga(QStringLiteral("Fornitore"), {AE_MMCC, AE_SSSS, btr_forn, LB_D_MCSS});

    // The values written only into the records the import creates.
    auto *nuovi = new QGroupBox(QStringLiteral("Dati da aggiornare per i nuovi codici importati"), dxTS_DATI);
    nuovi->setObjectName(QStringLiteral("GB_NUOVI"));
    auto *fn = new QFormLayout(nuovi);
    auto *pagina = new QVBoxLayout();
    pagina->addLayout(f);
    pagina->addWidget(nuovi);
    pagina->addStretch();
    dxTS_DATI->setLayout(pagina);
    // From here on riga adds its rows to the form inside the group box, no longer to the upper
    // one.
    riga = Righe_scambi(fn);
    ED_UNITA_MISU = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_UNITA_MISU"), 2);
    riga(QStringLiteral("Unità di misura"), {ED_UNITA_MISU});
    // Creates the field, its button and, if a name is given, its label, then records them in
    // codici. The field is passed as a reference to the member pointer, so the call also sets
    // members such as ED_ALIQUOTA.
    auto codice = [&](ui::CodeEdit *&e, const char *nome, int lun, const char *bottone, const char *suggerimento,
                      const char *etichetta, Genere_codice g, const QString &titolo_riga) {
        e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), lun);
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(bottone));
        b->setToolTip(QString::fromUtf8(suggerimento));
        ui::DescLabel *l = etichetta ? new ui::DescLabel(dxTS_DATI, QString::fromLatin1(etichetta)) : nullptr;
        // The click handler outlives this call, so it captures its own copy of the pointer rather
        // than the reference parameter.
        ui::CodeEdit *campo = e;
        connect(b, &QToolButton::clicked, this, [this, campo] { BTR_CodiceClick(campo); });
        m->codici.push_back({e, b, l, g});
        if (l)
            riga(titolo_riga, {e, b, l});
        else
            riga(titolo_riga, {e, b});
    };
    codice(ED_ALIQUOTA, "ED_ALIQUOTA", 4, "BTR_ALIQUOTA", "Ricerca il codice iva", "LB_D_ALIQUOTA", Genere_codice::Iva,
           QStringLiteral("Codice IVA"));
    // Has to follow the ED_ALIQUOTA call directly: back() is the entry added last, and a call
    // placed in between would hand over another field's label.
    LB_D_ALIQUOTA = m->codici.back().etichetta;
    codice(ED_CLASCONTI, "ED_CLASCONTI", 5, "BTR_SCONTI", "Ricerca la Classe di Sconto", nullptr, Genere_codice::Sconto,
           QStringLiteral("Classe di sconto"));
    codice(ED_CATEGORIA, "ED_CATEGORIA", 5, "BTR_CATEGORIA", "Ricerca la categoria", "LB_D_CATEGORIA",
           Genere_codice::Status, QStringLiteral("Categoria"));
    codice(ED_TIPO_PROD, "ED_TIPO_PROD", 5, "BTR_TIPO_PROD", "Ricerca il tipo prodotto", "LB_D_TIPO_PROD",
           Genere_codice::Tipo, QStringLiteral("Tipo prodotto"));
    const char *status[] = {"ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD"};
    const char *bottoni[] = {"BTR_STATUS", "BTR_STATUSA", "BTR_STATUSB", "BTR_STATUSC", "BTR_STATUSD"};
    const char *etichette[] = {"LB_D_STATUS", "LB_D_STATUSA", "LB_D_STATUSB", "LB_D_STATUSC", "LB_D_STATUSD"};
    const char *titoli[] = {"Status", "Status A", "Status B", "Status C", "Status D"};
    // The array order, Status and then A to D, is also the order in which Importazione passes the
    // five codes on.
    for (int k = 0; k < 5; ++k)
        codice(ED_STATUS[k], status[k], 5, bottoni[k], "Ricerca lo status", etichette[k], Genere_codice::Status,
               QString::fromLatin1(titoli[k]));
    codice(ED_GRUPPO, "ED_GRUPPO", 10, "BTR_GRUPPO", "Ricerca il gruppo merceologico", "LB_D_GRUPPO",
           Genere_codice::Gruppo, QStringLiteral("Gruppo"));

    auto *lv = new QVBoxLayout(dxTS_LISTA);
    DTL_ARTICOLI = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DTL_ARTICOLI"));
    DTL_ARTICOLI->markField.clear();
    DTL_ARTICOLI->removable = false;
    DTL_ARTICOLI->appendRows = false;
    DTL_ARTICOLI->setBands({{QStringLiteral("selezione colonne")}});
    // Only COLONNA can be written, with at most 2 characters; in Excel's lettering that reaches
    // ZZ, the 702nd column. For example col("COLONNA", ...) gives the name DTL_ARTICOLICOLONNA,
    // readOnly false and maxLength 2, while CAMPO gets readOnly true and maxLength 0.
    auto col = [](const char *campo, const QString &titolo, int larghezza, bool visibile) {
        ui::GridColumn c;
        c.name = QStringLiteral("DTL_ARTICOLI") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = titolo;
        c.width = larghezza;
        c.visible = visibile;
        c.readOnly = qstrcmp(campo, "COLONNA") != 0;
        c.upperCase = true;
        c.maxLength = qstrcmp(campo, "COLONNA") == 0 ? 2 : 0;
        return c;
    };
    // With 0 the caption ends after "n°", as there is no starting row yet; with 5 it ends in "n°
    // 5". The columns from NOME on are created hidden.
    m->colonne = [col](int riga) {
        const QString esempio = QStringLiteral("descrizione letta dal file Excel nella riga n° ") +
                                (riga > 0 ? QString::number(riga) : QString());
        return std::vector<ui::GridColumn>{col("CAMPO", QStringLiteral("campo articolo"), 260, true),
                                           col("COLONNA", QStringLiteral("colonna Excel"), 90, true),
                                           col("DESC", esempio, 360, true),
                                           col("NOME", QStringLiteral("NOME"), 10, false),
                                           col("NUMCOL", QStringLiteral("N° Colonna"), 10, false),
                                           col("TIPO", QStringLiteral("TIPO"), 10, false),
                                           col("LUNGO", QStringLiteral("LUNGO"), 10, false),
                                           col("DECIMALI", QStringLiteral("DECIMALI"), 10, false),
                                           col("QUALE", QStringLiteral("Articoli o Articoli Catalogo"), 10, false)};
    };
    DTL_ARTICOLI->setColumns(m->colonne(0));
    // Moves the work table to the row asked about before reading it. Rows with a negative QUALE
    // take no Excel column.
    DTL_ARTICOLI->canEdit = [this](uint32_t r, const QString &campo) {
        if (campo != u"COLONNA")
            return false;
        m->artimp.Go(r);
        return m->artimp.GetInteger("QUALE") >= 0;
    };
    // Checks the typed column against the sheet in memory. On success the accepted form goes back
    // through testo, while DESC and NUMCOL are written here, so the sample and the column number
    // change along with the letters. On error it returns before writing, and both keep their
    // earlier values.
    DTL_ARTICOLI->validate = [this](uint32_t r, const QString &, QString &testo) {
        Tabella &t = m->artimp;
        t.Go(r);
        Campo_importazione c;
        c.quale = t.GetInteger("QUALE");
        const QString errore = Imposta_colonna(c, testo, m->foglio, m->riga);
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            return false;
        }
        testo = c.colonna;
        t.ReplaceString("DESC", c.esempio);
        t.ReplaceDouble("NUMCOL", c.numero_colonna);
        t.Commit();
        return true;
    };
    // The caption cell of a section title row, money green and bold; the
    // focused row in the info colour.
    const auto titolo = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        return campo == u"CAMPO" && v(QStringLiteral("QUALE")).toInt() == Campo_importazione::Titolo;
    };
    DTL_ARTICOLI->cellColor = [titolo](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        return titolo(campo, v) ? QColor::fromRgb(ui::kColorMoneyGreen) : QColor();
    };
    DTL_ARTICOLI->cellBold = titolo;
    DTL_ARTICOLI->currentRowColor = ui::bgrColor(0xE1FFFF); // clInfoBk
    DTL_ARTICOLI->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_F4:
            Azzera_variabili();
            return true;
        case Qt::Key_F10:
            TB_IMPORTAClick();
            return true;
        default:
            return false;
        }
    };
    lv->addWidget(DTL_ARTICOLI);
    resize(900, 640);
    // The grid lets go of the work table before that table is closed, so it never shows rows of a
    // closed table. The lookup tables are tested first because formShow may have stopped before
    // all were open.
    onClose([this] {
        DTL_ARTICOLI->attachTable(nullptr);
        m->artimp.Close();
        m->chiudi_articoli();
        for (Tabella *t :
             {&m->artcasf, &m->fornitor, &m->gruppi, &m->tab_cls, &m->tipoprod, &m->tipostma, &m->tab_iva, &m->tabm1})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SEARTIMPORT::~TFM_SEARTIMPORT()
{
    // Belongs in this destructor: the closing steps registered with onClose use m, which no longer
    // exists when the base class destructor runs.
    finishClose();
}

// Hands out the live work table, not a copy: moving its record pointer or writing to it acts on
// the form's own mapping.
Tabella &TFM_SEARTIMPORT::Mappatura()
{
    return m->artimp;
}

// Opens the lookup tables, then creates and opens the work table in the common area. The first
// failure returns false, before the base class gets its turn.
bool TFM_SEARTIMPORT::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(
            false,
            {&m->artcasf, &m->fornitor, &m->gruppi, &m->tab_cls, &m->tipoprod, &m->tipostma, &m->tab_iva, &m->tabm1},
            {}, catalogo, true))
        return false;
    const QString area = Sessione_corrente().Area_comune_2;
    // The four lists run in parallel, nine entries each: the second of each describes COLONNA,
    // type C, width 2, no decimals. A new column needs an entry at the same position in all of
    // them.
    const Nuova_tabella_lavoro n{
        .cartella = area,
        .file = QStringLiteral("_ARTIMP.DBF"),
        .nomi = {"CAMPO", "COLONNA", "DESC", "NOME", "NUMCOL", "TIPO", "LUNGO", "DECIMALI", "QUALE"},
        .tipi = {'C', 'C', 'C', 'C', 'N', 'C', 'N', 'N', 'N'},
        .larghezze = {60, 2, 100, 10, 5, 1, 3, 2, 3},
        .decimali = {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    if (!Crea_tabella_lavoro(m->artimp, n) ||
        !Apri_file_tabella(m->artimp, true, QStringLiteral("_ARTIMP.DBF"), {}, area, true))
        return false;
    return Lavoro_base::formShow();
}

// Brings the form back to the first page with no file, no mapping and no confirmed supplier.
void TFM_SEARTIMPORT::Azzera_variabili()
{
    // The former value is put back at the end instead of false, so a reset started inside another
    // one does not lift the outer one's guard.
    const bool prima = m->azzeramento;
    m->azzeramento = true;
    Lavoro_base::Azzera_variabili();
    DX_DOCUMENTO->setTabVisible(1, false);
    DX_DOCUMENTO->setTabVisible(0, true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    m->chiudi_articoli();
    // Detached before the Zap, so the grid is not left on rows that are about to vanish.
    DTL_ARTICOLI->attachTable(nullptr);
    try {
        if (m->artimp.IsOpen())
            m->artimp.Zap();
    } catch (const TableError &e) {
        // A failed Zap is reported and the reset goes on; Primo_passo empties the table again
        // before filling it.
        Mostra_errore_tabella(e);
    }
    m->foglio = {};
    m->sigla.clear();
    m->mmcc = m->ssss = 0;
    Mostra_pulsante(TB_CONF, true);
    Mostra_pulsante(TB_IMPORTA, false);
    CB_SELEZIONE->setCurrentIndex(0);
    CB_SELEZIONEChange();
    CB_SELEZIONE->setFocus();
    m->azzeramento = prima;
}

// Enables the fields the import type can use and empties the rest. Type 0 uses them all; 1 and 4
// keep supplier, unit, VAT code and discount class; 2, 3 and 5 leave the starting row and the
// supplier initials.
void TFM_SEARTIMPORT::CB_SELEZIONEChange()
{
    const int k = CB_SELEZIONE->currentIndex();
    const bool fornitore = k == 0 || k == 1 || k == 4, articoli = k == 0;
    for (QWidget *w :
         {static_cast<QWidget *>(AE_MMCC), static_cast<QWidget *>(AE_SSSS), static_cast<QWidget *>(ED_UNITA_MISU),
          static_cast<QWidget *>(ED_ALIQUOTA), static_cast<QWidget *>(ED_CLASCONTI)})
        w->setEnabled(fornitore);
    // No member holds this button, so it is found by its object name. The name must stay equal to
    // the one given in the constructor, or the result is null.
    findChild<QWidget *>(QStringLiteral("BTR_MCSSFORAB"))->setEnabled(fornitore);
    for (const Campo_codice &c : m->codici) {
        const bool attivo = c.genere == Genere_codice::Iva || c.genere == Genere_codice::Sconto ? fornitore : articoli;
        c.edit->setEnabled(attivo);
        c.pulsante->setEnabled(attivo);
        // VAT code and discount class are left out because the block below clears them. Going from
        // type 0 to 4 therefore empties category, product type, group and status but keeps those
        // two.
        if (!attivo && c.genere != Genere_codice::Iva && c.genere != Genere_codice::Sconto) {
            c.edit->clear();
            if (c.etichetta)
                c.etichetta->clear();
        }
    }
    // Exactly the types for which fornitore is false. The stored account is zeroed together with
    // the text, so the empty fields still count as a valid "no supplier".
    if (k == 2 || k == 3 || k == 5) {
        AE_MMCC->clear();
        AE_SSSS->clear();
        LB_D_MCSS->clear();
        m->mmcc = m->ssss = 0;
        ED_UNITA_MISU->clear();
        ED_ALIQUOTA->clear();
        LB_D_ALIQUOTA->clear();
        ED_CLASCONTI->clear();
    }
}

// Checks a typed code, or with lista lets the user choose one. False means that a typed code was
// not found or that nothing was chosen; exitEdit answers the first case by opening the list.
bool TFM_SEARTIMPORT::Uscita_codice(QWidget *campo, bool lista)
{
    for (const Campo_codice &c : m->codici) {
        if (c.edit != campo)
            continue;
        const QString testo = c.edit->text().trimmed();
        // These codes are optional, so an empty field is accepted when left. With lista the search
        // goes on even without text, because the button must open the list from an empty field.
        if (!lista && testo.isEmpty()) {
            if (c.etichetta)
                c.etichetta->clear();
            return true;
        }
        QString desc, trovato;
        int r = 0;
        switch (c.genere) {
        case Genere_codice::Status: {
            Codice_cercato x{.codice = testo, .lista = lista, .tabella = &m->tipostma};
            r = Cerca_status_articolo(x);
            desc = x.descrizione;
            trovato = x.codice_trovato;
            break;
        }
        case Genere_codice::Tipo:
            r = Cerca_tipo_prodotto(testo, desc, trovato, lista, &m->tipoprod, false);
            break;
        case Genere_codice::Gruppo:
            r = Cerca_gruppo(testo, desc, trovato, lista, &m->gruppi, 1);
            break;
        case Genere_codice::Iva: {
            // Uses the VAT filter of TFM_SEARTVCI, handed over in both its xBase and its SQL form.
            Codice_cercato x{.codice = testo,
                             .lista = lista,
                             .tabella = &m->tab_iva,
                             .filtro_xbase = TFM_SEARTVCI::Filtro_iva_vendite(),
                             .filtro_sql = TFM_SEARTVCI::Filtro_iva_vendite_sql()};
            r = Cerca_codice_iva(x);
            desc = x.descrizione;
            trovato = x.codice_trovato;
            break;
        }
        case Genere_codice::Sconto:
            r = Cerca_classe_sconto(testo, desc, trovato, lista, false, &m->tab_cls);
            break;
        }
        // A code chosen from the list replaces the text, trimmed and in upper case. A typed code
        // that was found stays as typed and only its description is refreshed.
        if (r > 0) {
            if (lista)
                c.edit->setText(trovato.trimmed().toUpper());
            if (c.etichetta)
                c.etichetta->setText(desc);
            return true;
        }
        // Leaving the list without a choice empties the field, so an unknown code does not stay in
        // it. After a failed typed check the text is kept, since the list opened next searches
        // from it.
        if (lista) {
            c.edit->clear();
            if (c.etichetta)
                c.etichetta->clear();
        }
        return false;
    }
    // Fields that are not in codici, such as AE_RIGA and ED_UNITA_MISU, count as accepted, so
    // exitEdit opens no list for them.
    return true;
}

// The result can be ignored: with lista, Uscita_codice has already filled or emptied the field.
void TFM_SEARTIMPORT::BTR_CodiceClick(QWidget *campo)
{
    Uscita_codice(campo, true);
    campo->setFocus();
}

// Confirms the supplier initials when the field is left. Removing them drops the supplier account
// too, and unknown initials open the list.
void TFM_SEARTIMPORT::Uscita_sigla()
{
    const QString testo = ED_ZFORN->text().trimmed().toUpper();
    // Compared after trimming and upper-casing, so "abc" typed over a confirmed "ABC" starts no
    // new search.
    if (testo == m->sigla)
        return;
    if (testo.isEmpty()) {
        // No initials: no supplier either.
        m->sigla.clear();
        LB_D_FORNITORE->clear();
        m->mmcc = m->ssss = 0;
        AE_MMCC->clear();
        AE_SSSS->clear();
        LB_D_MCSS->clear();
        return;
    }
    QString fornitore, sigla;
    if (Cerca_sigla_fornitore(testo, fornitore, sigla, false, &m->artcasf) > 0) {
        m->sigla = testo;
        LB_D_FORNITORE->setText(fornitore);
    } else {
        BTR_ZFORNClick();
    }
}

void TFM_SEARTIMPORT::BTR_ZFORNClick()
{
    QString fornitore, sigla;
    // A chosen record with blank initials counts as no choice. Field and stored value are then
    // both emptied, a state Primo_passo accepts unless the import type works on the catalogue.
    if (Cerca_sigla_fornitore(ED_ZFORN->text().trimmed(), fornitore, sigla, true, &m->artcasf,
                              QStringLiteral(" Sigla Fornitore ")) > 0 &&
        !sigla.trimmed().isEmpty()) {
        m->sigla = sigla.trimmed().toUpper();
        ED_ZFORN->setText(m->sigla);
        LB_D_FORNITORE->setText(fornitore);
    } else {
        m->sigla.clear();
        ED_ZFORN->clear();
        LB_D_FORNITORE->clear();
    }
    ED_ZFORN->setFocus();
}

// Handles the account in two stages. Leaving AE_MMCC only stores a changed main code and empties
// the rest; leaving AE_SSSS looks up the pair. With 40 and 12 confirmed, typing 41 stores 41 and
// 0, and then typing 7 searches for 41 and 7.
void TFM_SEARTIMPORT::Uscita_fornitore(bool sottoconto)
{
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    if (!sottoconto) {
        if (mmcc != m->mmcc || mmcc == 0) {
            m->mmcc = mmcc;
            m->ssss = 0;
            AE_SSSS->clear();
            LB_D_MCSS->clear();
        }
        return;
    }
    // Two empty fields match the stored 0 and 0, so they can be passed without a list opening. A
    // new main code with no second part, 41 and 0, matches as well and is turned down later by
    // Primo_passo.
    if (mmcc == m->mmcc && ssss == m->ssss)
        return;
    Conto_cercato c{.fornitor = &m->fornitor, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("F")};
    if (Trova_conto(c) > 0) {
        m->mmcc = mmcc;
        m->ssss = ssss;
        LB_D_MCSS->setText(c.nome);
    } else {
        BTR_MCSSFORABClick();
    }
}

void TFM_SEARTIMPORT::BTR_MCSSFORABClick()
{
    Tabella &f = m->fornitor;
    const int r =
        Apri_lista_fornitori(f, QString(), Stringa_in_intero(AE_MMCC->text()), 2, Stringa_in_intero(AE_SSSS->text()));
    // A positive result is the record number in FORNITOR. The record is taken only if both account
    // parts are above zero; in every other case the supplier is cleared and the focus returns to
    // the first part.
    if (r > 0) {
        f.Go(uint32_t(r));
        if (f.GetInteger("MMCC") > 0 && f.GetInteger("SSSS") > 0) {
            m->mmcc = f.GetInteger("MMCC");
            m->ssss = f.GetInteger("SSSS");
            AE_MMCC->setText(QString::number(m->mmcc));
            AE_SSSS->setText(QString::number(m->ssss));
            LB_D_MCSS->setText(f.GetTrimString("RAG_SOC"));
            AE_SSSS->setFocus();
            return;
        }
    }
    m->mmcc = m->ssss = 0;
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_MCSS->clear();
    AE_MMCC->setFocus();
}

void TFM_SEARTIMPORT::enterEdit(QWidget *w)
{
    Entrata_campo_scambi(w, m->entrata);
}

// Sends the field just left to its own check.
void TFM_SEARTIMPORT::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || m->azzeramento)
        return;
    const bool cambiato = e->text() != m->entrata;
    // These two come before the test for a change, because Uscita_fornitore makes its own
    // comparison with the confirmed account.
    if (w == AE_MMCC || w == AE_SSSS) {
        Uscita_fornitore(w == AE_SSSS);
        return;
    }
    if (!cambiato)
        return;
    if (w == ED_ZFORN) {
        Uscita_sigla();
        return;
    }
    if (!Uscita_codice(w, false))
        BTR_CodiceClick(w);
}

bool TFM_SEARTIMPORT::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    switch (e->key()) {
    // F10 runs the step that belongs to the page in view, the same choice the visible button
    // offers.
    case Qt::Key_F10:
        if (DX_DOCUMENTO->currentWidget() == dxTS_LISTA)
            TB_IMPORTAClick();
        else
            TB_CONFClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the last usable field goes back to the top of the page. That field is ED_GRUPPO
        // for type 0, ED_CLASCONTI for 1 and 4, and ED_ZFORN for 2, 3 and 5, so a change to the
        // enabling rules must be matched here.
        if (w == ED_GRUPPO || (w == ED_CLASCONTI && !ED_CATEGORIA->isEnabled()) ||
            (w == ED_ZFORN && !AE_MMCC->isEnabled())) {
            CB_SELEZIONE->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return Lavoro_base::inputKeyDown(w, e);
}

// Tag 1 runs the import; any other value runs the first step.
void TFM_SEARTIMPORT::Lavoro(int tag)
{
    if (tag == 1)
        Importazione();
    else
        Primo_passo();
}

// Reads the mapping back in table order, title rows included, and leaves the work table at its
// end. An empty TIPO becomes '\0', since at(0) is not allowed on an empty string; Primo_passo
// stores that character as an empty string in turn.
std::vector<Campo_importazione> TFM_SEARTIMPORT::Campi() const
{
    std::vector<Campo_importazione> campi;
    Tabella &t = m->artimp;
    for (t.GoTop(); !t.Eof(); t.Skip())
        campi.push_back({.campo_articolo = t.GetTrimString("CAMPO"),
                         .nome = t.GetTrimString("NOME"),
                         .tipo = t.GetTrimString("TIPO").isEmpty() ? '\0' : t.GetTrimString("TIPO").at(0).toLatin1(),
                         .lunghezza = t.GetInteger("LUNGO"),
                         .decimali = t.GetInteger("DECIMALI"),
                         .quale = t.GetInteger("QUALE"),
                         .colonna = t.GetTrimString("COLONNA"),
                         .numero_colonna = t.GetInteger("NUMCOL"),
                         .esempio = t.GetTrimString("DESC")});
    return campi;
}

// Checks the choices, collects the importable fields, reads the sheet and fills the work table.
// The page changes only at the very end, so any earlier return leaves the user on the selections
// with the values still there.
void TFM_SEARTIMPORT::Primo_passo()
{
    Ferma_senza_azzeramento();
    // F10 can start this step while the cursor is still in the field, before exitEdit has looked
    // the text up. Comparing with the confirmed value catches initials that were typed but never
    // checked.
    if (ED_ZFORN->text().trimmed().toUpper() != m->sigla) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Sigla Fornitore non selezionata in modo corretto."));
        ED_ZFORN->setFocus();
        return;
    }
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    // The account must be missing or complete, and confirmed: 0 and 0 or a looked-up 41 and 7
    // pass, while 41 and 0 does not.
    if (!((mmcc == 0 && ssss == 0) || (mmcc > 0 && ssss > 0)) || mmcc != m->mmcc || ssss != m->ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fornitore non selezionato in modo corretto."));
        AE_MMCC->setFocus();
        return;
    }
    m->riga = Stringa_in_intero(AE_RIGA->text());
    if (m->riga <= 0) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Selezionare il N° Riga di Partenza dei Codici dal Foglio Excel."));
        AE_RIGA->setFocus();
        return;
    }
    const int tipo = CB_SELEZIONE->currentIndex();
    const Tipo_importazione k = Interruttori_importazione(tipo);
    if (k.catalogo && m->sigla.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPer importare/aggiornare i dati nel catalogo bisogna\n"
                                        "selezionare la sigla fornitore."));
        ED_ZFORN->setFocus();
        return;
    }
    // Asked only for types that create records, because the initials decide how a code that
    // already exists is stored.
    if (k.nuovi_articoli || k.nuovi_catalogo) {
        const QString domanda =
            QStringLiteral("ATTENZIONE !\n\nSigla Fornitore selezionata : ") +
            (m->sigla.isEmpty() ? QStringLiteral("*** NESSUNA ***") : m->sigla) +
            QStringLiteral("\n\nNell' importazione di un nuovo articolo il programma controlla la sigla fornitore."
                           "\n\nSe un codice articolo e' già presente in archivio ma con\nuna sigla fornitore "
                           "diversa, nel nuovo articolo importato il\ncampo \"Codice\" assumerà il valore \"Codice "
                           "Articolo + Sigla\" ed\nil campo \"Codice Articolo Fornitore\" assumerà il valore "
                           "\"Codice Articolo\" :\n\nquesto perchè non possono esistere due articoli con lo stesso "
                           "codice.\n\nSi è sicuri di continuare ?");
        if (Chiedi_conferma(domanda, QStringLiteral(" Importazione "), 292) != Si)
            return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    std::vector<Campo_importazione> righe;
    try {
        // An earlier attempt may have stopped while adding rows; without this its rows would stay
        // and fields would appear twice.
        m->artimp.Zap();
        if (!m->apri_articoli(k, false)) {
            m->chiudi_articoli();
            return;
        }
        // A null pointer stands for a table this import type does not use, and which apri_articoli
        // has therefore not opened.
        righe = Righe_importazione(k, k.articoli ? &m->articoli : nullptr, k.articoli ? &m->listini : nullptr,
                                   k.articoli ? &m->artnote : nullptr, k.catalogo ? &m->artcata : nullptr, m->tabm1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        m->chiudi_articoli();
        return;
    }
    // Closed before the file dialog, so the tables are not held open while the user is choosing.
    m->chiudi_articoli();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    const QString file = Scegli_file_apertura(
        QStringLiteral("Selezionare il file Articoli da Importare"), QString(),
        QStringLiteral(
            "File Excel/Csv (*.xls *.xlsx *.csv);;File Excel (*.xlsx);;File Excel (*.xls);;File Csv (*.csv)"));
    if (file.isEmpty())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Apertura file in corso."));
    QString errore;
    // Read into a local block first: a file that cannot be read or has no cells never replaces the
    // sheet in m->foglio.
    xlsx::SheetBlock foglio;
    {
        Clessidra c;
        if (!xlsx::readSheet(file, foglio, &errore)) {
            SB_INFO->setPanelText(0, QString());
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
            return;
        }
    }
    SB_INFO->setPanelText(0, QString());
    if (foglio.rows <= 0 || foglio.cols <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Excel vuoto."));
        return;
    }
    m->foglio = std::move(foglio);
    try {
        Tabella &t = m->artimp;
        // COLONNA, NUMCOL and DESC stay blank here; the grid's validate fills them when the user
        // assigns a column.
        for (const Campo_importazione &c : righe) {
            t.AppendBlank();
            t.ReplaceString("CAMPO", c.campo_articolo);
            t.ReplaceString("NOME", c.nome);
            t.ReplaceString("TIPO", c.tipo ? QString(QChar::fromLatin1(c.tipo)) : QString());
            t.ReplaceDouble("LUNGO", c.lunghezza);
            t.ReplaceDouble("DECIMALI", c.decimali);
            t.ReplaceDouble("QUALE", c.quale);
            t.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    Mostra_pulsante(TB_CONF, false);
    Mostra_pulsante(TB_IMPORTA, true);
    // The new page is shown and made current before the old one is hidden, so a visible page is
    // current throughout.
    DX_DOCUMENTO->setTabVisible(1, true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_LISTA);
    DX_DOCUMENTO->setTabVisible(0, false);
    DTL_ARTICOLI->setColumns(m->colonne(m->riga));
    m->artimp.GoTop();
    DTL_ARTICOLI->attachTable(&m->artimp);
    DTL_ARTICOLI->goToRow(0, 1);
    DTL_ARTICOLI->setFocus();
    SB_INFO->setPanelText(0, QStringLiteral(" Associare al Campo Articolo la Colonna Excel."));
}

// Runs the checks and questions first, then the backup, and opens the target tables exclusively
// only when the user has nothing left to decide. The mapping is read once at the start, so the
// check and the import see the same list.
void TFM_SEARTIMPORT::Importazione()
{
    const std::vector<Campo_importazione> campi = Campi();
    const int tipo = CB_SELEZIONE->currentIndex();
    // Takes the form back to the mapping: target tables closed and the hint shown again, with
    // page, sheet and chosen columns untouched, so the user can correct and retry.
    auto ferma = [this] {
        Ferma_senza_azzeramento();
        m->chiudi_articoli();
        SB_INFO->setPanelText(0, QStringLiteral(" Associare al Campo Articolo la Colonna Excel."));
        SB_INFO->setPanelText(1, QString());
    };
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica in corso."));
    if (const QString e = Controlla_mappatura(campi, tipo); !e.isEmpty()) {
        Mostra_messaggio(e);
        ferma();
        return;
    }
    if (Chiedi_conferma(Domanda_importazione(tipo, m->foglio.rows, m->riga), QStringLiteral(" Importazione "), 292) !=
        Si) {
        ferma();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Copia di Salvataggio in corso ..."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    QStringList messaggi;
    // The copies are made while this form has the target tables closed. If they fail, the messages
    // are shown and the user may still go on without a backup; any answer but yes stops before a
    // table is opened.
    if (!Copie_salvataggio_articoli(Sessione_corrente().Area_comune_2, messaggi,
                                    [this](const QString &testo) { SB_INFO->setPanelText(0, testo); })) {
        for (const QString &x : messaggi)
            Mostra_messaggio(x);
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare una copia di "
                                           "salvataggio del file Articoli.\n\nSi vuole continuare lo stesso ?"),
                            QStringLiteral(" Importazione "), 292) != Si) {
            ferma();
            return;
        }
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Apertura file in corso"));
    const Tipo_importazione k = Interruttori_importazione(tipo);
    if (!m->apri_articoli(k, true)) {
        ferma();
        return;
    }
    // Initials and account come from the confirmed values, the other codes from the text of their
    // fields. A field emptied by CB_SELEZIONEChange arrives here as an empty string.
    const Dati_importazione d{.tipo = tipo,
                              .sigla = m->sigla,
                              .mmcc = m->mmcc,
                              .ssss = m->ssss,
                              .unita_misura = ED_UNITA_MISU->text().trimmed(),
                              .aliquota = ED_ALIQUOTA->text().trimmed(),
                              .classe_sconto = ED_CLASCONTI->text().trimmed(),
                              .categoria = ED_CATEGORIA->text().trimmed(),
                              .tipo_prod = ED_TIPO_PROD->text().trimmed(),
                              .gruppo = ED_GRUPPO->text().trimmed(),
                              .status = {ED_STATUS[0]->text().trimmed(), ED_STATUS[1]->text().trimmed(),
                                         ED_STATUS[2]->text().trimmed(), ED_STATUS[3]->text().trimmed(),
                                         ED_STATUS[4]->text().trimmed()},
                              .riga = m->riga};
    const Tabelle_importazione t{k.articoli ? &m->articoli : nullptr, k.articoli ? &m->listini : nullptr,
                                 k.articoli ? &m->artnote : nullptr, k.catalogo ? &m->artcata : nullptr};
    const auto stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    QStringList errori;
    {
        Clessidra attesa;
        // An error at this stage ends the run before a row is imported. value(0) yields an empty
        // string, not a failure, if the list holds no text.
        if (!Reindex_importazione(t, false, errori, stato)) {
            Mostra_messaggio(errori.value(0));
            return;
        }
    }
    Esito_importazione esito;
    bool ok = false;
    {
        SB_INFO->setPanelText(0, QStringLiteral(" Importazione in corso."));
        Operazione_lunga op(Barra(), QStringLiteral(" Importazione "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        // The callback reports the row reached and returns false once the user has chosen to give
        // up.
        ok = Importa_articoli(t, d, m->foglio, campi, esito, [&op](int r, int ultima) {
            op.progresso(r, ultima);
            return !op.abbandonato();
        });
    }
    // Skipped after a failed run and when nothing was written, with 0 new and 0 updated articles.
    if (ok && esito.articoli_nuovi + esito.articoli_aggiornati > 0) {
        Clessidra attesa;
        // Each table that cannot be rebuilt is told; the run goes on.
        if (!Reindex_importazione(t, true, errori, stato))
            for (const QString &e : errori)
                Mostra_messaggio(e);
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // The reason is shown first, then ferma brings back the mapping for another try.
    if (!ok) {
        Mostra_messaggio(esito.errore);
        ferma();
        return;
    }
    Mostra_messaggio(Messaggio_importazione(tipo, esito));
}

} // namespace vorn
