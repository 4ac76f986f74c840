/*
 * Runs a form where attendance and leave are entered per mechanic for one selected day. Opening
 * the form fills a work table with one row per mechanic; showing a day copies the saved hours from
 * MECPRE and PERMESSI into those rows, and the grid edits the rows, not the archives. Confirmation
 * locks the archives and writes the rows back for the selected day, while cancelling reads the
 * archives again over whatever was typed. The focus drives the mode: entering the grid disables
 * the calendars, so the selected day cannot change under typed values, and confirm or cancel
 * enables them again. The selected day and the reference month are separate state, so turning the
 * months leaves the day as it was.
 */
#include "workshop/u_semecpre.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/officina/meccanici.h"
#include "platform/table/table_error.h"
#include "platform/ui/click_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/month_calendar.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

TFM_SEMECPRE *FM_SEMECPRE = nullptr;

namespace {

const QColor kSfondoOggiPresenze = QColor(255, 255, 0);     // clYellow
const QColor kSfondoSceltoPresenze = QColor(192, 220, 192); // clMoneyGreen
const QColor kTestoSegnatoPresenze = QColor(255, 0, 0);     // clRed
const char *const kIntestazioniSettimana[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
// Monday first, to match QDate::dayOfWeek(), which runs from 1 for Monday to 7 for Sunday;
// Visualizzainfo indexes it with that value less one.
const char *const kNomiGiorniPresenze[] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                           "Venerdi", "Sabato",  "Domenica"};

// A typed cell holds its text until the rows are read again.
QString testoPresenzaOZero(const QVariant &v, int decimali)
{
    // A value read from the table arrives as a number, one just typed as a string, so both forms
    // are converted. Zero gives an empty text, so mechanics with nothing entered show blank cells
    // instead of a column of zeros.
    const double x = v.typeId() == QMetaType::QString ? Stringa_in_numero(v.toString()) : v.toDouble();
    return x == 0 ? QString() : Arrotonda_testo(decimali, x);
}

// The days of a month with a record of any mechanic in a table keyed on
// code + day: one soft seek per mechanic on the month's first day.
void giorniConPresenze(Tabella &t, const char *campo_codice, const char *campo_data, const std::vector<int> &codici,
                       const QDate &primo, std::vector<bool> &segnati)
{
    // Expects primo to be the first of the month: 1 February 2024 plus 29 - 1 days gives 29
    // February.
    const QDate ultimo = primo.addDays(primo.daysInMonth() - 1);
    t.Refresh();
    t.SetOrder(1);
    for (const int codice : codici) {
        // If the mechanic has no record on the first, the soft seek stops at the next higher key,
        // such as the record of the 9th, instead of at end of file. That key may already belong to
        // another mechanic, hence the code test in the loop. Soft seek is switched off at once so
        // that later seeks on this table are exact again.
        t.SetSoftSeek(true);
        t.Seek(Chiave_giorno_meccanico(codice, primo));
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetInteger(campo_codice) == codice; t.Skip(1)) {
            const QDate d = t.GetDate(campo_data);
            // The index runs by day within a code, so the first date past the month ends this
            // mechanic's scan.
            if (!d.isValid() || d > ultimo)
                break;
            if (d >= primo)
                segnati[size_t(d.day())] = true;
        }
    }
}

} // namespace

TFM_SEMECPRE::TFM_SEMECPRE(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("TFM_SEMECPRE")),
      m_meccani(std::make_shared<Tabella>(QStringLiteral("MECCANI"))),
      m_mecpre(std::make_shared<Tabella>(QStringLiteral("MECPRE"))),
      m_permessi(std::make_shared<Tabella>(QStringLiteral("PERMESSI"))),
      m_lavoro(std::make_shared<Tabella>(QStringLiteral("_PREPER"))),
      m_tabm2(std::make_shared<Tabella>(QStringLiteral("TABM2")))
{
    setWindowTitle(QStringLiteral(" Meccanici - Gestione Presenze e Assenze"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("TB_TASTI"));
    auto *riga = new ui::ToolRowLayout(barra);
    auto bottone = [barra, riga](const char *nome, const char *testo) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), barra, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(testo).trimmed());
        // The buttons take no focus, so clicking confirm or cancel leaves it in the grid.
        // Otherwise the click itself would count as leaving the grid and Fuoco would hide the
        // button being pressed.
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        return b;
    };
    TB_EXIT = bottone("TB_EXIT", " Uscita");
    TB_CONF = bottone("TB_CONF", " F10 - Conferma i dati");
    TB_ANNULLA = bottone("TB_ANNULLA", " F4 - Annulla");
    TB_MODIFICA = bottone("TB_MODIFICA", " Inserimento/Modifica Presenze/Assenze");
    ui::markToolBar(barra);
    auto *alto = new QHBoxLayout;
    alto->addWidget(barra, 1);
    // Holds the focus while the grid is not in use: a dot at the bar's end.
    ED_INPUT = new QLineEdit(this);
    ED_INPUT->setObjectName(QStringLiteral("ED_INPUT"));
    // Tiny but visible, because in Qt a hidden widget cannot hold the focus, and the form needs
    // somewhere outside the grid to put it.
    ED_INPUT->setFixedSize(2, 2);
    ED_INPUT->setFrame(false);
    ED_INPUT->setReadOnly(true);
    alto->addWidget(ED_INPUT, 0, Qt::AlignBottom);
    layout->addLayout(alto);
    connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    connect(TB_ANNULLA, &QToolButton::clicked, this, [this] { TB_ANNULLAClick(); });
    connect(TB_MODIFICA, &QToolButton::clicked, this, [this] { TB_MODIFICAClick(); });

    QStringList settimana;
    for (const char *g : kIntestazioniSettimana)
        settimana << QString::fromLatin1(g);
    auto *mesi = new QHBoxLayout;
    mesi->setContentsMargins(4, 0, 4, 0);
    auto calendario = [this, &settimana, mesi](const char *gruppo, const char *pannello, const char *etichette) {
        auto *c = new ui::MonthCalendar(this, QString::fromLatin1(gruppo), QString::fromLatin1(pannello),
                                        QString::fromLatin1(etichette), settimana);
        // The calendar goes along with the day number, which alone would not tell which of the
        // three months was clicked.
        c->dayClicked = [this, c](int giorno) { LB_LABELClick(c, giorno); };
        mesi->addWidget(c, 1);
        return c;
    };
    LMDGB_MESEP = calendario("LMDGB_MESEP", "PN_MESE_P", "LB_P_");
    LMDGB_MESEC = calendario("LMDGB_MESEC", "PN_MESE_C", "LB_C_");
    LMDGB_MESES = calendario("LMDGB_MESES", "PN_MESE_S", "LB_S_");
    layout->addLayout(mesi);

    auto *spin = new QWidget(LMDGB_MESEC->titlePanel());
    spin->setObjectName(QStringLiteral("SB_MESE"));
    auto *frecce = new QVBoxLayout(spin);
    frecce->setContentsMargins(0, 0, 0, 0);
    frecce->setSpacing(0);
    auto freccia = [spin, frecce](const char *nome, Qt::ArrowType verso) {
        auto *b = new QToolButton(spin);
        b->setObjectName(QString::fromLatin1(nome));
        b->setArrowType(verso);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setFixedSize(18, 10);
        frecce->addWidget(b);
        return b;
    };
    SB_MESE_SU = freccia("SB_MESE_SU", Qt::UpArrow);
    SB_MESE_GIU = freccia("SB_MESE_GIU", Qt::DownArrow);
    LMDGB_MESEC->titleLayout()->addWidget(spin);
    connect(SB_MESE_SU, &QToolButton::clicked, this, [this] { SB_MESEUpClick(); });
    connect(SB_MESE_GIU, &QToolButton::clicked, this, [this] { SB_MESEDownClick(); });

    LB_OGGI = new ui::ClickLabel(LMDGB_MESEC, [this] { LB_OGGIClick(); });
    LB_OGGI->setObjectName(QStringLiteral("LB_OGGI"));
    LB_OGGI->setCursor(Qt::PointingHandCursor);
    {
        QPalette p = LB_OGGI->palette();
        p.setColor(QPalette::WindowText, kTestoSegnatoPresenze);
        LB_OGGI->setPalette(p);
        QFont f = LB_OGGI->font();
        f.setBold(true);
        LB_OGGI->setFont(f);
    }
    LMDGB_MESEC->boxLayout()->addWidget(LB_OGGI, 0, Qt::AlignCenter);

    DBG_ORE = new ui::WorkGrid(this, QStringLiteral("DBG_ORE"));
    DBG_ORE->markField.clear();
    // Rows and mechanics match one to one, so the grid may neither remove nor append any.
    DBG_ORE->removable = false;
    DBG_ORE->appendRows = false;
    // Tab does not lead into the grid; it is entered by a click or by TB_MODIFICA, since entering
    // it starts an edit and disables the calendars.
    DBG_ORE->setFocusPolicy(Qt::ClickFocus);
    auto colonna = [](const char *nome, const char *campo, const char *titolo, int larghezza, char tipo, int banda,
                      int ampiezza, int decimali) {
        ui::GridColumn c;
        c.name = QString::fromLatin1(nome);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.band = banda;
        c.fieldWidth = ampiezza;
        c.decimals = decimali;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.getText = [decimali](const QVariant &v) { return testoPresenzaOZero(v, decimali); };
        }
        return c;
    };
    ui::GridColumn codice = colonna("DBG_ORECODICE", "CODICE", "Codice", 60, 'N', 0, 4, 0);
    codice.readOnly = true;
    // Replaces the text function that colonna gives numeric columns, so the code is shown as a
    // plain integer without blanking or rounding.
    codice.getText = [](const QVariant &v) { return QString::number(v.toInt()); };
    ui::GridColumn nome = colonna("DBG_ORENOMINATIVO", "NOMINATIVO", "Meccanico", 280, 'C', 0, 30, 0);
    nome.readOnly = true;
    DBG_ORE->setColumns({codice, nome, colonna("DBG_OREORE", "ORE", "Ore", 60, 'N', 1, 2, 0),
                         colonna("DBG_OREMINUTI", "MINUTI", "Minuti", 60, 'N', 1, 2, 0),
                         colonna("DBG_OREOREPER", "OREPER", "Ore", 70, 'N', 2, 5, 2)});
    DBG_ORE->setBands({{QStringLiteral("MECCANICO"), false, true},
                       {QStringLiteral("Presenze"), false, true},
                       {QStringLiteral("Assenze"), false, true}});
    DBG_ORE->canEdit = [](uint32_t, const QString &campo) {
        return campo == QLatin1String("ORE") || campo == QLatin1String("MINUTI") || campo == QLatin1String("OREPER");
    };
    // Checks a typed cell by field: leave goes through OreOK, hours must lie in 0..23 and minutes
    // in 0..59. Zero is accepted and is how an entry is cleared; a refused value is reported
    // before false is returned.
    DBG_ORE->validate = [](uint32_t, const QString &campo, QString &testo) {
        if (campo == QLatin1String("OREPER"))
            return OreOK({}, 12, Stringa_in_numero(testo), QStringLiteral("ATTENZIONE !\n\n"));
        const int v = Stringa_in_intero(testo);
        if (v < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
            return false;
        }
        if (campo == QLatin1String("ORE") && v > 23) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ore possibili da 1 a 23."));
            return false;
        }
        if (campo == QLatin1String("MINUTI") && v > 59) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Minuti possibili da 1 a 59."));
            return false;
        }
        return true;
    };
    // Enter: hours, minutes, leave, then the next mechanic's hours (the
    // last mechanic's own hours again).
    DBG_ORE->nextColumn = [this](uint32_t, int colonna) {
        // Only the leave column needs a rule of its own. With three rows, leaving row 2 gives 2 +
        // 1 >= 3 and returns the hours column of that same row, while rows 0 and 1 return 0 to
        // move on to the next mechanic.
        if (colonna != DBG_ORE->columnByName(QStringLiteral("DBG_OREOREPER")))
            return -1;
        return DBG_ORE->currentIndex().row() + 1 >= DBG_ORE->rowCount()
                   ? DBG_ORE->columnByName(QStringLiteral("DBG_OREORE"))
                   : 0;
    };
    DBG_ORE->startColumn = [this] { return DBG_ORE->columnByName(QStringLiteral("DBG_OREORE")); };
    DBG_ORE->onKeyDown = [this](QKeyEvent *e) { return Tasto_griglia(e); };
    layout->addWidget(DBG_ORE, 1);

    SB_INFO = new ui::StatusBar(this);
    layout->addWidget(SB_INFO);

    // Listens to the whole application, so Fuoco is also told of focus changes in other windows
    // and has to filter them. With this as context, the connection ends with the form.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) { Fuoco(ora); });
    // The handler holds its own shares of the tables and does not use the form, so they stay alive
    // until it has closed them. The IsOpen test covers a formShow that failed after opening only
    // some of them.
    onClose([meccani = m_meccani, mecpre = m_mecpre, permessi = m_permessi, lavoro = m_lavoro, tabm2 = m_tabm2] {
        for (Tabella *t : {meccani.get(), mecpre.get(), permessi.get(), lavoro.get(), tabm2.get()})
            if (t->IsOpen()) {
                t->Unlock(0);
                t->Close();
            }
    });
    resize(1000, 640);
}

TFM_SEMECPRE::~TFM_SEMECPRE()
{
    finishClose();
}

QDate TFM_SEMECPRE::Oggi() const
{
    // The qualified name is needed: a plain Oggi() here would call this method again without end.
    // Orologio is static, so setting it changes today for every instance of the form.
    return Orologio ? Orologio() : vorn::Oggi();
}

// Builds and opens the work table, fills it with the mechanics and shows today. Returns false if a
// table cannot be created, opened or filled, before the grid is attached. The rows must exist
// before Azzera_variabili, because both the calendars and the day's hours are looked up from the
// codes in them.
bool TFM_SEMECPRE::formShow()
{
    Nuova_tabella_lavoro nuova;
    nuova.cartella = Sessione_corrente().Area_comune_2;
    nuova.file = QStringLiteral("_PREPER.DBF");
    // The four lists run in parallel, one position per field: the fifth entries make OREPER
    // numeric, 5 wide with 2 decimals. The grid columns repeat these widths and decimals, so
    // change both together.
    nuova.nomi = {QStringLiteral("CODICE"), QStringLiteral("NOMINATIVO"), QStringLiteral("ORE"),
                  QStringLiteral("MINUTI"), QStringLiteral("OREPER"),     QStringLiteral("PUNTAM"),
                  QStringLiteral("PUNTAP")};
    nuova.tipi = {'N', 'C', 'N', 'N', 'N', 'N', 'N'};
    nuova.larghezze = {4, 30, 2, 2, 5, 6, 6};
    nuova.decimali = {0, 0, 0, 0, 2, 0, 0};
    if (!Crea_tabella_lavoro(*m_lavoro, nuova))
        return false;
    if (!Apri_archivi(false, {m_meccani.get(), m_mecpre.get(), m_permessi.get()}, {}, *m_tabm2, true) ||
        !Apri_tabella(*m_lavoro, true, QStringLiteral("_PREPER")))
        return false;
    try {
        // Drops the rows of an earlier opening, which would otherwise show each mechanic twice.
        m_lavoro->Zap();
        m_meccani->Refresh();
        m_meccani->SetOrder(1);
        for (m_meccani->GoTop(); !m_meccani->Eof(); m_meccani->Skip(1)) {
            Togli_messaggio_in_coda(); // input typed meanwhile is lost
            m_lavoro->AppendBlank();
            // A mechanic's code is its record number in MECCANI, not a field of it. The same
            // number is the key into MECPRE and PERMESSI, so anything that renumbers the MECCANI
            // records breaks the link to the saved days.
            m_lavoro->ReplaceLong("CODICE", m_meccani->RecNo());
            m_lavoro->ReplaceString("NOMINATIVO", m_meccani->GetTrimString("NOMINATIVO"));
            m_lavoro->Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    DBG_ORE->attachTable(m_lavoro.get());
    Azzera_variabili();
    return true;
}

void TFM_SEMECPRE::Imposta_mesi(const QDate &riferimento)
{
    // Only month and year of these dates are used for display, so the day may shift: from 31 March
    // 2024, addMonths gives 29 February and 30 April. Repeated steps can therefore lower the day
    // of Data_corrente, but they do not skip a month.
    Data_corrente = riferimento;
    Data_precedente = riferimento.addMonths(-1);
    Data_successiva = riferimento.addMonths(1);
}

// Puts the form back to its resting state on today, dropping any open cell and typed values. The
// months and Giorno_selezionato must be set before Visualizzainfo, which reads them, and the locks
// are released table by table so that an error on one does not keep the others locked.
void TFM_SEMECPRE::Azzera_variabili()
{
    DBG_ORE->cancelEditor();
    TB_CONF->hide();
    TB_ANNULLA->hide();
    TB_MODIFICA->show();
    Ripristina_ambiente_tabelle();
    const QDate oggi = Oggi();
    Imposta_mesi(oggi);
    Giorno_selezionato = oggi;
    LB_OGGI->setText(QStringLiteral("Oggi : ") + oggi.toString(QStringLiteral("dd.MM.yyyy")));
    Abilita_calendari(true);
    Visualizzainfo();
    for (Tabella *t : {m_meccani.get(), m_mecpre.get(), m_permessi.get()})
        if (t->IsOpen())
            try {
                t->Unlock(0);
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
    // Moving the focus out of the grid also makes Fuoco clear m_in_griglia and restore the status
    // text.
    ED_INPUT->setFocus(Qt::OtherFocusReason);
}

// Repaints the three months from the reference dates. The codes are collected first from the work
// table, then each month is searched in both archives with one shared set of marks, so a day is
// marked by attendance or leave of at least one mechanic. After a table error the month is still
// painted, with the marks found until then.
void TFM_SEMECPRE::Calendario()
{
    const QDate oggi = Oggi();
    std::vector<int> codici;
    try {
        Tabella &l = *m_lavoro;
        for (uint32_t n = 1; n <= l.RecCount(); ++n) {
            l.Go(n);
            codici.push_back(l.GetInteger("CODICE"));
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    const std::pair<ui::MonthCalendar *, QDate> mesi[] = {
        {LMDGB_MESEP, Data_precedente}, {LMDGB_MESEC, Data_corrente}, {LMDGB_MESES, Data_successiva}};
    for (const auto &[c, data] : mesi) {
        c->setMonth(data.year(), data.month());
        c->setTitle(Nome_mese(data.month()) + QLatin1Char(' ') + QString::number(data.year()));
        const QDate primo(data.year(), data.month(), 1);
        // One entry more than the days, so the day number is the index: a 30-day month has 31
        // entries and entry 0 stays unused.
        std::vector<bool> segnati(size_t(primo.daysInMonth()) + 1, false);
        try {
            giorniConPresenze(*m_mecpre, "CODICE", "DATA", codici, primo, segnati);
            giorniConPresenze(*m_permessi, "MECCANICO", "DATAPER", codici, primo, segnati);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        for (int d = 1; d <= primo.daysInMonth(); ++d) {
            const QDate giorno(primo.year(), primo.month(), d);
            QColor sfondo = Qt::white;
            bool grassetto = false;
            // Today wins over the selected day, so selecting today leaves it yellow. The
            // background is independent of the marks: a selected day with records is green with
            // bold red text.
            if (giorno == oggi) {
                sfondo = kSfondoOggiPresenze;
                grassetto = true;
            } else if (giorno == Giorno_selezionato) {
                sfondo = kSfondoSceltoPresenze;
                grassetto = true;
            }
            if (segnati[size_t(d)])
                c->setDayStyle(d, sfondo, kTestoSegnatoPresenze, true);
            else
                c->setDayStyle(d, sfondo, Qt::black, grassetto);
        }
    }
}

// Repaints the calendars and loads the selected day into the work table. It overwrites the hours,
// minutes and leave of each row, so calling it while there are unconfirmed values discards them;
// cancelling relies on exactly that.
void TFM_SEMECPRE::Visualizzainfo()
{
    ui::BusyCursor clessidra;
    const QDate g = Giorno_selezionato;
    Calendario();
    // Needs a valid day: dayOfWeek() is 0 for an invalid date, which would index before the array.
    m_testo_giorno = QStringLiteral(" ") + QString::fromLatin1(kNomiGiorniPresenze[g.dayOfWeek() - 1]) +
                     QStringLiteral("  ") + g.toString(QStringLiteral("dd")) + QLatin1Char(' ') + Nome_mese(g.month()) +
                     QLatin1Char(' ') + QString::number(g.year());
    SB_INFO->setSimpleText(m_in_griglia ? m_testo_giorno + QStringLiteral("  - F10 per confermare i dati")
                                        : m_testo_giorno);
    try {
        Tabella &l = *m_lavoro;
        for (uint32_t n = 1; n <= l.RecCount(); ++n) {
            l.Go(n);
            const int codice = l.GetInteger("CODICE");
            // A nonzero result means the archive now stands on the record found, which is why its
            // fields can be read directly below. Zero means no record for that day, and the row
            // must then be zeroed or it would keep the hours of the day shown before.
            const uint32_t presenza = Trova_presenza(*m_mecpre, codice, g);
            l.ReplaceLong("ORE", presenza ? m_mecpre->GetInteger("ORE") : 0);
            l.ReplaceLong("MINUTI", presenza ? m_mecpre->GetInteger("MINUTI") : 0);
            l.ReplaceLong("PUNTAM", presenza);
            const uint32_t permesso = Trova_permesso(*m_permessi, codice, g);
            l.Replace("OREPER", R_DOUBLE, permesso ? m_permessi->GetDouble("ORE") : 0.0);
            l.ReplaceLong("PUNTAP", permesso);
            l.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // The grid has to read the rows again, since it may still hold the previous day's values or
    // typed text.
    DBG_ORE->reload();
    if (DBG_ORE->rowCount() > 0)
        DBG_ORE->goToRow(0, DBG_ORE->columnByName(QStringLiteral("DBG_OREORE")));
}

void TFM_SEMECPRE::SB_MESEDownClick()
{
    Imposta_mesi(Data_corrente.addMonths(1));
    Visualizzainfo();
    ED_INPUT->setFocus(Qt::OtherFocusReason);
}

void TFM_SEMECPRE::SB_MESEUpClick()
{
    Imposta_mesi(Data_corrente.addMonths(-1));
    Visualizzainfo();
    ED_INPUT->setFocus(Qt::OtherFocusReason);
}

void TFM_SEMECPRE::LB_OGGIClick()
{
    Imposta_mesi(Oggi());
    Giorno_selezionato = Oggi();
    Visualizzainfo();
    ED_INPUT->setFocus(Qt::OtherFocusReason);
}

void TFM_SEMECPRE::LB_LABELClick(ui::MonthCalendar *calendario, int giorno)
{
    // The selected day moves without recentring the months, so a day picked in the previous or
    // next month stays in that calendar.
    const QDate d(calendario->year(), calendario->month(), giorno);
    // The enabled test repeats what Abilita_calendari sets: a change of day during entry would
    // overwrite the typed hours and turn a later confirmation into a write for another date.
    if (!d.isValid() || !calendario->isEnabled())
        return;
    Giorno_selezionato = d;
    Visualizzainfo();
}

void TFM_SEMECPRE::Abilita_calendari(bool on)
{
    // The month arrows and LB_OGGI sit inside the middle calendar and are disabled along with it
    // in Qt. Their handlers make no test of their own, so moving them elsewhere would let them
    // reload the rows during entry.
    for (ui::MonthCalendar *c : {LMDGB_MESEP, LMDGB_MESEC, LMDGB_MESES})
        c->setEnabled(on);
}

void TFM_SEMECPRE::TB_MODIFICAClick()
{
    // Only the focus is moved; Fuoco sees it arrive in the grid and switches the buttons and
    // calendars, just as after a click on a cell.
    DBG_ORE->setFocus(Qt::OtherFocusReason);
}

// Entering the grid shows confirm and cancel and keeps the calendars off
// until one of them; leaving it shows the entry button again.
void TFM_SEMECPRE::Fuoco(QWidget *ora)
{
    // No focus at all, or focus in another window such as a message box, leaves the mode as it is,
    // so a warning during entry does not end the entry.
    if (!ora || ora->window() != this)
        return;
    // An open cell editor is a child of the grid, so passing between the grid and its editor is no
    // change of mode.
    const bool in_griglia = ora == DBG_ORE || DBG_ORE->isAncestorOf(ora);
    if (in_griglia == m_in_griglia)
        return;
    // Set before the calls below, because they can move the focus and bring control back here; the
    // test above then returns at once.
    m_in_griglia = in_griglia;
    if (in_griglia) {
        SB_INFO->setSimpleText(m_testo_giorno + QStringLiteral("  - F10 per confermare i dati"));
        Abilita_calendari(false);
        TB_CONF->show();
        TB_ANNULLA->show();
        TB_MODIFICA->hide();
        const int ore = DBG_ORE->columnByName(QStringLiteral("DBG_OREORE"));
        // Entry starts on the hours while keeping the current row. With no current cell row() is
        // -1, and max turns it into the first row.
        if (DBG_ORE->rowCount() > 0 && DBG_ORE->focusedColumn() != ore)
            DBG_ORE->goToRow(std::max(0, DBG_ORE->currentIndex().row()), ore);
        return;
    }
    // The calendars are deliberately not enabled here: the typed values are still unconfirmed in
    // the work table, and only confirm, cancel or a reset settles them.
    SB_INFO->setSimpleText(m_testo_giorno);
    TB_CONF->hide();
    TB_ANNULLA->hide();
    TB_MODIFICA->show();
}

// Returns true when the key is used up here and false to leave it to the grid. The Insert test
// comes before the modifier test so that it holds with modifiers too.
bool TFM_SEMECPRE::Tasto_griglia(QKeyEvent *e)
{
    // The mechanics are the rows: Insert in any form adds none.
    if (e->key() == Qt::Key_Insert ||
        (e->key() == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier) && (e->modifiers() & Qt::ControlModifier)))
        return true;
    // Ignores the keypad flag but passes on other combinations, so Shift+F10 or Ctrl+F4 do not
    // confirm or cancel.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F4:
        TB_ANNULLAClick();
        return true;
    case Qt::Key_F10:
        // With a cell open F10 is swallowed without confirming, where the button would show the
        // warning of TB_CONFClick.
        if (!DBG_ORE->editorOpen())
            TB_CONFClick();
        return true;
    default:
        return false;
    }
}

// Writes the rows for the selected day in a fixed order: refuse an open cell, recover interrupted
// journals, run the registration, release the locks, then refresh. The steps are only described in
// passi; locking and writing wait for Esegui_registrazione. The lambdas refer to this form and its
// work table, which outlive the call.
bool TFM_SEMECPRE::TB_CONFClick()
{
    // The text of an open cell is not yet in the work table, so confirming now would write the old
    // value.
    if (DBG_ORE->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Uscire dall'input prima di confermare i dati"));
        return false;
    }
    ui::BusyCursor clessidra;
    Tabella &l = *m_lavoro;
    const QDate g = Giorno_selezionato;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica in corso. Attendere ..."));
    // A journal a dead workstation left on these tables is undone first.
    Recupera_registrazioni_interrotte(Sessione_corrente().Area_1, Archivi());
    Passi_registrazione passi;
    passi.blocchi = [this](Blocchi_documento &b) {
        SB_INFO->setSimpleText(QStringLiteral(" Verifica Lock in corso. Attendere ..."));
        b.Tabella_intera(*m_meccani);
        b.Tabella_intera(*m_mecpre);
        b.Tabella_intera(*m_permessi);
    };
    passi.documento = QStringLiteral("Presenze e Assenze del ") + g.toString(QStringLiteral("dd.MM.yyyy"));
    passi.scrivi = [this, &l, g](Registrazione &reg) {
        SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento in corso. Attendere ..."));
        // Each day found again under the locks (a record another workstation
        // added since it was shown is written over, never doubled).
        for (uint32_t n = 1; n <= l.RecCount(); ++n) {
            Togli_messaggio_in_coda(); // input typed meanwhile is lost
            l.Go(n);
            Giorno_meccanico giorno;
            giorno.codice = l.GetInteger("CODICE");
            giorno.giorno = g;
            giorno.ore = l.GetInteger("ORE");
            giorno.minuti = l.GetInteger("MINUTI");
            giorno.permesso = l.GetDouble("OREPER");
            Scrivi_giorno_meccanico(reg, *m_mecpre, *m_permessi, giorno);
            l.Go(n);
            l.ReplaceLong("PUNTAM", giorno.record_presenza);
            l.ReplaceLong("PUNTAP", giorno.record_permesso);
            l.Commit();
        }
        return true;
    };
    const bool scritto = Esegui_registrazione(passi);
    // Runs whether or not the write succeeded. Each table has its own try, so a failure on one
    // still lets the others be unlocked.
    for (Tabella *t : Archivi())
        try {
            t->Unlock(0);
        } catch (const TableError &) {
            // What the disk refused is left to the journal's recovery.
            try {
                t->Discard();
                t->Unlock(0);
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
        }
    DBG_ORE->reload();
    SB_INFO->setSimpleText(m_in_griglia ? m_testo_giorno + QStringLiteral("  - F10 per confermare i dati")
                                        : m_testo_giorno);
    // After a failure the calendars stay disabled and Visualizzainfo is not called, since it would
    // replace the typed values with the archived ones; the user can correct them or confirm again
    // from the grid.
    if (!scritto) {
        DBG_ORE->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Abilita_calendari(true);
    // Reads the day back from the archives, which also updates the marks in the calendars for
    // records just written.
    Visualizzainfo();
    ED_INPUT->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFM_SEMECPRE::TB_ANNULLAClick()
{
    // The open cell is dropped first, so that its text cannot end up in the rows reloaded by
    // Visualizzainfo. The focus goes last and lets Fuoco hide confirm and cancel.
    DBG_ORE->cancelEditor();
    Abilita_calendari(true);
    Visualizzainfo();
    ED_INPUT->setFocus(Qt::OtherFocusReason);
}

} // namespace vorn
